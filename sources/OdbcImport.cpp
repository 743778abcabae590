// ODBC import from the main window.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eSetupODBCConnection_Click() {}

} // namespace workbench
