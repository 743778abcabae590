// Field lists, unique key and picture field commands of the main window.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eAddField_Click() {}
void frmMain::eDelFIeld_Click() {}
void frmMain::eAddAll_Click() {}
void frmMain::eRemoveAll_Click() {}
void frmMain::eMoveFieldUp_Click() {}
void frmMain::eMoveFieldDown_Click() {}
void frmMain::eAddKeyField_Click() {}
void frmMain::eAddPictureField_Click() {}
void frmMain::eRemovePictureField_Click() {}
void frmMain::eFixPictureSize_Click() {}
void frmMain::eLocationOfPicfilesOnServer_LostFocus() {}
void frmMain::eIsFramePage_Click() {}

} // namespace workbench
