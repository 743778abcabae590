#pragma once
// The design preview: a page that shows the current style table in a
// browser without generating the application.

#include <QString>

namespace workbench {
class frmMain;
}

namespace generator {

// Writes "preview.asp" and its style sheet "globalcss.css" into the program
// folder's "preview" folder and returns the page's full path. Throws
// rt::Error when a file cannot be written.
QString CreatePreviewPage(workbench::frmMain& frm);

} // namespace generator
