#pragma once
// The record-command code of the form page for the current project, for the
// code window: the form page's own server script, less its picture branch.

#include <QString>

namespace workbench {
class frmMain;
}

namespace pages {

// Runs the pre-generation check (which shows its own message) and builds the
// field table as the Create does; returns the script with CR LF line ends,
// or "" when the check fails. The sort is the current project's; the state
// of the last Create is left as it was. Throws rt::Error when the Access
// table cannot be read.
QString CreateSQLManuelly(workbench::frmMain& frm);

} // namespace pages
