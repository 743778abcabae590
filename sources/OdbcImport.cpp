// ODBC import from the main window.
#include "sources/frmODBCLogon.h"
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eSetupODBCConnection_Click() {
    forms::Default<sources::frmODBCLogon>().Show(forms::vbModal);
}

} // namespace workbench
