// MySQL import from the main window.
#include "sources/frmMySql.h"
#include "workbench/frmMain.h"

namespace workbench {

// A fresh dialog at every opening: OK and Cancel unload it.
void frmMain::eSetupmySQLLink_Click() {
    forms::Default<sources::frmMySql>().Show(forms::vbModal);
}

} // namespace workbench
