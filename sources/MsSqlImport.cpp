// SQL Server import from the main window.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eSetupMSSQLLink_Click() {}

} // namespace workbench
