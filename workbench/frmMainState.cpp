// The main window's load and unload: the project state kept between runs.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::Form_Load() {}
void frmMain::Form_Unload(int&) {}

} // namespace workbench
