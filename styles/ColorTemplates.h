#pragma once
// Colour templates: the whole style table in one value-record file (".vnt")
// that the user keeps anywhere. The design window's menu and the main
// window's menu load them through the one command below.

#include "forms/Interaction.h"

namespace styles {

class frmDesignMain;

// Asks for a template file with the caller's common dialog and puts its
// table in place of CSSStyle, then shows the first class in the design
// window. A damaged file, or one that holds anything but a whole style
// table, is refused with a message and leaves the table as it was.
void LoadColorTemplate(forms::FileDialogRequest& dialog, frmDesignMain& design);

// Asks for a file name and writes CSSStyle to it; a name typed without an
// extension gets ".vnt". A failed write is reported and leaves no partial
// file.
void SaveColorTemplate(forms::FileDialogRequest& dialog);

} // namespace styles
