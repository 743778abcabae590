#pragma once
// The commands of the menu editor that change the start page's buttons.

#include "project/MenuTable.h"

namespace generator {

class frmMenuEditor;

// The editor's commands.
void FillMenuButtonList(int Count, frmMenuEditor& editor);
void ShowMenuButton(int Index, frmMenuEditor& editor);
void SaveMenuButton(int Index, frmMenuEditor& editor);
void RemoveMenuButton(frmMenuEditor& editor);
void MoveMenuButtonUp(frmMenuEditor& editor);
void MoveMenuButtonDown(frmMenuEditor& editor);

} // namespace generator
