#pragma once
// The picture options of the main window follow its picture-field list.

namespace workbench {

class frmMain;

// Disable True: the picture options are switched off and the label that
// says why is shown. Disable False: they are switched on, except the two
// size boxes while the fixed-size choice is "No". No value is changed.
void DisablePictureOptions(frmMain& frm, bool Disable);

} // namespace workbench
