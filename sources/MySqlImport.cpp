// MySQL import from the main window.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eSetupmySQLLink_Click() {}

} // namespace workbench
