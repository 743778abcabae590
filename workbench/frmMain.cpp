#include "workbench/frmMain.h"

namespace workbench {

frmMain::frmMain() : forms::Form(QStringLiteral("frmMain")) {
    setClientSize(12330, 6405);
}

void frmMain::Form_Load() {}

void frmMain::Form_Unload(int&) {}

} // namespace workbench
