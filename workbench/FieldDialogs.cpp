// Showing and loading the field property dialogs from the main window.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eListOfFIeldsSelected_Click() {}
void frmMain::eShowadvanceProperties_Click() {}
void frmMain::eShowFieldValidationOptions_Click() {}

} // namespace workbench
