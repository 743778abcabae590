#pragma once
// The tip of the day window and its tip file.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>
#include <QStringList>

namespace workbench {

// The tip file in the program folder: one tip per line.
inline const QString TipFile = QStringLiteral("TIPOFDAY.TXT");
// Where the start-up choice is kept: under the program's executable name,
// not under the application title.
inline const QString TipSettingsApp = QStringLiteral("vorn");
inline const QString TipSettingsSection = QStringLiteral("Options");
inline const QString TipSettingsKey = QStringLiteral("Show Tips at Startup");

class frmTip : public forms::Form {
public:
    frmTip();

    forms::Image imgTip{this, QStringLiteral("imgTip")};
    forms::Label lblDidYouKnow{this, QStringLiteral("lblDidYouKnow"),
                               QStringLiteral("Did you know...")};
    forms::Label lblTipText{this, QStringLiteral("lblTipText")};
    forms::CheckBox chkLoadTipsAtStartup{this, QStringLiteral("chkLoadTipsAtStartup"),
                                         QStringLiteral("&Show Tips at Startup")};
    forms::CommandButton cmdNextTip{this, QStringLiteral("cmdNextTip"),
                                    QStringLiteral("&Next Tip")};
    forms::CommandButton cmdOK{this, QStringLiteral("cmdOK"), QStringLiteral("OK")};

    // Reads the tips of a file; false (and no tips) when the name is empty or
    // the file cannot be read. Blank lines are no tips.
    bool LoadTips(const QString& sFile);
    // A random tip becomes the current one and is shown.
    void DoNextTip();
    void DisplayCurrentTip();

    const QStringList& Tips() const { return tips_; }
    // 1-based; 0 before the first tip.
    int CurrentTip() const { return currentTip_; }

    void chkLoadTipsAtStartup_Click();
    void cmdNextTip_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    QStringList tips_;
    int currentTip_ = 0;
};

} // namespace workbench
