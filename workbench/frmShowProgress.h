/*
 * Declares the progress window: its picture, a status label preset to a wait message, the progress
 * bar, the OK button and its click handler, and the load step that sets the caption.
 */
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

namespace workbench {

class frmShowProgress : public forms::Form {
public:
    frmShowProgress();

    forms::PictureBox Picture1{this, QStringLiteral("Picture1")};
    forms::Label eShowStatus{this, QStringLiteral("eShowStatus"),
                             QStringLiteral("Please wait while your VORN application is created")};
    forms::ProgressBar eProgressBar{this, QStringLiteral("eProgressBar")};
    forms::CommandButton eOk{this, QStringLiteral("eOk"), QStringLiteral("Ok")};

    void eOk_Click();

protected:
    void Form_Load() override;
};

} // namespace workbench
