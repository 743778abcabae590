#pragma once
// The record-command code window: shows the code that CreateSQLManuelly
// returns, for the user to copy.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace pages {

class frmCreateSQL : public forms::Form {
public:
    frmCreateSQL();

    forms::TextBox eSQLText{this, QStringLiteral("eSQLText"), forms::TextBox::MultiLine};
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("Close")};

    void eClose_Click();
};

} // namespace pages
