// Main window commands: output file, style sheet, design window, publish grids, menus.
#include "workbench/frmMain.h"

namespace workbench {

void frmMain::eGetAspFile_Click() {}
void frmMain::eOutputfile_Change() {}
void frmMain::eGetCSSfile_Click() {}
void frmMain::eCreateSQL_Click() {}
void frmMain::eEditStyle_Click() {}
void frmMain::eShowPageheaderAndFooters_Click() {}
void frmMain::eSetformpagesheaders_Click() {}
void frmMain::eSetFromAlignment_Click() {}
void frmMain::eSetmenuFormat_Click() {}
void frmMain::eQuickLabelEdit_Click() {}
void frmMain::eFilesToPublish_Click() {}
void frmMain::eTasktodo_Click() {}
void frmMain::mnuProgramoptions_Click() {}
void frmMain::Applicationprofile_Click() {}
void frmMain::Colourprofile_Click() {}
void frmMain::Loadcolortemplate_Click() {}
void frmMain::mnuHelpAbout_Click() {}

} // namespace workbench
