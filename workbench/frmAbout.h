#pragma once
// The about window: product, version, web site link and the system
// information tool.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace workbench {

class frmAbout : public forms::Form {
public:
    frmAbout();

    forms::Image Image1{this, QStringLiteral("Image1")};
    forms::Image Image2{this, QStringLiteral("Image2")};
    forms::Label lblTitle{this, QStringLiteral("lblTitle")};
    forms::Label lblVersion{this, QStringLiteral("lblVersion")};
    forms::Label lblDescription{this, QStringLiteral("lblDescription")};
    forms::Label Label1{this, QStringLiteral("Label1")};
    forms::Label Label2{this, QStringLiteral("Label2")};
    forms::CommandButton cmdOK{this, QStringLiteral("cmdOK"), QStringLiteral("OK")};
    forms::CommandButton cmdSysInfo{this, QStringLiteral("cmdSysInfo"),
                                    QStringLiteral("&System Info...")};

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label1_Click();
    void Label1_DblClick();

protected:
    void Form_Load() override;
};

// System information tools, in order of preference.
const QStringList& SysInfoToolNames();
// The full path of the first of them found on the search path, or empty.
QString FindSysInfoTool();
// How StartSysInfo finds the tool: FindSysInfoTool unless a test set another.
std::function<QString()>& SysInfoLookup();

// Starts the system information tool, or says that there is none.
void StartSysInfo();

} // namespace workbench
