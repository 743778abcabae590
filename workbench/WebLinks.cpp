// Browser commands of the main window: preview, result, server test, help links.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::ePreviewreult_Click() {}
void frmMain::eViewResult_Click() {}
void frmMain::eDebugServer_Click() {}
void frmMain::eStartControlPanel_Click() {}
void frmMain::mnuHelpContents_Click() {}
void frmMain::mnuHelpOnAsp_Click() {}
void frmMain::mnuprogramupdate_Click() {}
void frmMain::mnusupport_Click() {}

} // namespace workbench
