// Access source: choosing the file and importing a table.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eGetFileName_Click() {}
void frmMain::eFilename_KeyPress(int&) {}
void frmMain::eDatabases_Click() {}

} // namespace workbench
