/*
 * Carries out the menu editor's button commands against the shared project::MenuArray table.
 * Button numbers in the table are 1 based, while the list's ListIndex is 0 based, so each command
 * converts between them. Every change calls MenuEdited, rebuilds the list from the table, and then
 * selects an entry again. Remove and the two moves build a new order of button numbers and copy
 * the table through TmpMenuArray with CopyMenuButtons.
 */
#include "generator/MenuModule.h"

#include "generator/frmMenuEditor.h"
#include "project/MenuTable.h"

#include <algorithm>
#include <vector>

namespace generator {

namespace {

void rebuildList(frmMenuEditor& editor, int count) {
    // Cleared first, because FillMenuButtonList only appends.
    editor.eListOfButtons.Clear();
    FillMenuButtonList(count, editor);
}

} // namespace

void FillMenuButtonList(int Count, frmMenuEditor& editor) {
    // Capped at the table's size, so a larger Count never reads past it; a Count of zero or less
    // leaves the list empty.
    const int last = std::min(Count, project::MenuButtons());
    for (int i = 1; i <= last; ++i)
        editor.eListOfButtons.AddItem(
            project::MenuCell(project::MenuAttr::ButtonName, i).toString());
}

void ShowMenuButton(int Index, frmMenuEditor& editor) {
    editor.eButtonName.setText(project::MenuCell(project::MenuAttr::ButtonName, Index).toString());
    editor.eButtonLabel.setText(
        project::MenuCell(project::MenuAttr::ButtonLabel, Index).toString());
    editor.eUrl.setText(project::MenuCell(project::MenuAttr::ButtonUrl, Index).toString());
    editor.eParameter.setText(
        project::MenuCell(project::MenuAttr::ButtonParameter, Index).toString());
    editor.eTooltip.setText(project::MenuCell(project::MenuAttr::ButtonTooltip, Index).toString());
    editor.eNormal.setValue(project::MenuCell(project::MenuAttr::ButtonIsNormal, Index).toBool());
    editor.eEmail.setValue(project::MenuCell(project::MenuAttr::ButtonIsEmail, Index).toBool());
    editor.eTargetFrame.setText(
        project::MenuCell(project::MenuAttr::ButtonTargetFrame, Index).toString());
}

void SaveMenuButton(int Index, frmMenuEditor& editor) {
    // Taken before the store so the rebuilt list keeps the same length. The selection is saved
    // because the rebuild clears it.
    const int count = editor.eListOfButtons.ListCount();
    // Nothing selected, or a button the table does not hold: nothing to store.
    if (count == 0 || Index < 1 || Index > project::MenuButtons())
        return;
    const int selected = editor.eListOfButtons.ListIndex();
    project::MenuArray(project::MenuAttr::ButtonName, Index) = editor.eButtonName.Text();
    project::MenuArray(project::MenuAttr::ButtonLabel, Index) = editor.eButtonLabel.Text();
    project::MenuArray(project::MenuAttr::ButtonUrl, Index) = editor.eUrl.Text();
    project::MenuArray(project::MenuAttr::ButtonParameter, Index) = editor.eParameter.Text();
    project::MenuArray(project::MenuAttr::ButtonTooltip, Index) = editor.eTooltip.Text();
    project::MenuArray(project::MenuAttr::ButtonIsNormal, Index) = editor.eNormal.Value();
    project::MenuArray(project::MenuAttr::ButtonIsEmail, Index) = editor.eEmail.Value();
    project::MenuArray(project::MenuAttr::ButtonTargetFrame, Index) = editor.eTargetFrame.Text();
    project::MenuEdited();
    rebuildList(editor, count);
    editor.eListOfButtons.setListIndex(selected);
}

void RemoveMenuButton(frmMenuEditor& editor) {
    const int count = editor.eListOfButtons.ListCount();
    // p is 0 based, so button p + 1 is the one dropped: with 4 entries and p = 1 the kept order is
    // 1, 3, 4.
    const int p = editor.eListOfButtons.ListIndex();
    if (count == 0 || p < 0)
        return;
    std::vector<int> keep;
    for (int b = 1; b <= count; ++b)
        if (b != p + 1)
            keep.push_back(b);
    project::TmpMenuArray = project::CopyMenuButtons(project::MenuArray, keep);
    project::MenuArray = project::TmpMenuArray;
    project::MenuEdited();
    // The list is rebuilt one entry shorter, and the entry above the removed one is selected.
    rebuildList(editor, count - 1);
    if (editor.eListOfButtons.ListCount() > 0)
        editor.eListOfButtons.setListIndex(p - 1);
}

namespace {

// Swaps buttons a and b (1 based) and rebuilds the list, selecting position select.
void swapButtons(frmMenuEditor& editor, int a, int b, int select) {
    const int count = editor.eListOfButtons.ListCount();
    std::vector<int> order;
    // Runs to the larger of the list length and the table size, so buttons beyond the list keep
    // their place: with a = 2, b = 3 and 4 buttons the order is 1, 3, 2, 4.
    for (int i = 1; i <= std::max(count, project::MenuButtons()); ++i)
        order.push_back(i == a ? b : i == b ? a : i);
    project::TmpMenuArray = project::CopyMenuButtons(project::MenuArray, order);
    project::MenuArray = project::TmpMenuArray;
    project::MenuEdited();
    rebuildList(editor, count);
    editor.eListOfButtons.setListIndex(select);
}

} // namespace

void MoveMenuButtonUp(frmMenuEditor& editor) {
    const int p = editor.eListOfButtons.ListIndex();
    if (p <= 0 || p >= editor.eListOfButtons.ListCount())
        return;
    // The selection p is button p + 1, which swaps with button p above it. For example, p = 2
    // swaps buttons 2 and 3 and selects position 1, where the moved button now stands. The top
    // entry (p = 0) cannot move.
    swapButtons(editor, p, p + 1, p - 1);
}

void MoveMenuButtonDown(frmMenuEditor& editor) {
    const int count = editor.eListOfButtons.ListCount();
    const int p = editor.eListOfButtons.ListIndex();
    if (count == 0 || p < 0 || p >= count - 1)
        return;
    // Swaps the selected button p + 1 with button p + 2 below it and follows it to position p + 1.
    // The last entry (p = count − 1) stays.
    swapButtons(editor, p + 1, p + 2, p + 1);
}

} // namespace generator
