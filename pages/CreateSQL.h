#pragma once
// The record-command code of the form page for the current project.

#include <QString>

namespace workbench {
class frmMain;
}

namespace pages {

// The server-side code that adds, saves, deletes and walks the records of
// the chosen table, one text with CR LF line ends; empty when no field is
// chosen.
QString CreateSQLManuelly(workbench::frmMain& frm);

} // namespace pages
