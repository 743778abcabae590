#pragma once
// The pre-generation check: is the project on the main window complete enough
// to create pages from (or to save as a profile)?

#include <QString>

namespace workbench {
class frmMain;
}

namespace generator {

// Fills the empty picture settings with their defaults, then checks the
// project. On the first failure Msg receives its text, the main window shows
// the tab that holds the setting (not while the profile manager is showing)
// and a message box tells the user. Msg stays empty when all checks pass.
void CHeckFIeldOutIsCorrect(workbench::frmMain& frm, QString& Msg);

} // namespace generator
