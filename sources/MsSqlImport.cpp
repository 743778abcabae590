// SQL Server import from the main window.
#include "sources/frmMSSql.h"
#include "workbench/frmMain.h"

namespace workbench {

// A fresh dialog at every opening: OK and Cancel unload it.
void frmMain::eSetupMSSQLLink_Click() {
    forms::Default<sources::frmMSSql>().Show(forms::vbModal);
}

} // namespace workbench
