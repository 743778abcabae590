#include "generator/MenuModule.h"

#include "generator/frmMenuEditor.h"
#include "project/MenuTable.h"

#include <algorithm>
#include <vector>

namespace generator {

namespace {

void rebuildList(frmMenuEditor& editor, int count) {
    editor.eListOfButtons.Clear();
    FillMenuButtonList(count, editor);
}

} // namespace

void FillMenuButtonList(int Count, frmMenuEditor& editor) {
    const int last = std::min(Count, MenuButtons());
    for (int i = 1; i <= last; ++i)
        editor.eListOfButtons.AddItem(MenuCell(MenuAttr::ButtonName, i).toString());
}

void ShowMenuButton(int Index, frmMenuEditor& editor) {
    editor.eButtonName.setText(MenuCell(MenuAttr::ButtonName, Index).toString());
    editor.eButtonLabel.setText(MenuCell(MenuAttr::ButtonLabel, Index).toString());
    editor.eUrl.setText(MenuCell(MenuAttr::ButtonUrl, Index).toString());
    editor.eParameter.setText(MenuCell(MenuAttr::ButtonParameter, Index).toString());
    editor.eTooltip.setText(MenuCell(MenuAttr::ButtonTooltip, Index).toString());
    editor.eNormal.setValue(MenuCell(MenuAttr::ButtonIsNormal, Index).toBool());
    editor.eEmail.setValue(MenuCell(MenuAttr::ButtonIsEmail, Index).toBool());
    editor.eTargetFrame.setText(MenuCell(MenuAttr::ButtonTargetFrame, Index).toString());
}

void SaveMenuButton(int Index, frmMenuEditor& editor) {
    const int count = editor.eListOfButtons.ListCount();
    // Nothing selected, or a button the table does not hold: nothing to store.
    if (count == 0 || Index < 1 || Index > MenuButtons())
        return;
    const int selected = editor.eListOfButtons.ListIndex();
    MenuArray(MenuAttr::ButtonName, Index) = editor.eButtonName.Text();
    MenuArray(MenuAttr::ButtonLabel, Index) = editor.eButtonLabel.Text();
    MenuArray(MenuAttr::ButtonUrl, Index) = editor.eUrl.Text();
    MenuArray(MenuAttr::ButtonParameter, Index) = editor.eParameter.Text();
    MenuArray(MenuAttr::ButtonTooltip, Index) = editor.eTooltip.Text();
    MenuArray(MenuAttr::ButtonIsNormal, Index) = editor.eNormal.Value();
    MenuArray(MenuAttr::ButtonIsEmail, Index) = editor.eEmail.Value();
    MenuArray(MenuAttr::ButtonTargetFrame, Index) = editor.eTargetFrame.Text();
    MenuEdited();
    rebuildList(editor, count);
    editor.eListOfButtons.setListIndex(selected);
}

void RemoveMenuButton(frmMenuEditor& editor) {
    const int count = editor.eListOfButtons.ListCount();
    const int p = editor.eListOfButtons.ListIndex();
    if (count == 0 || p < 0)
        return;
    std::vector<int> keep;
    for (int b = 1; b <= count; ++b)
        if (b != p + 1)
            keep.push_back(b);
    TmpMenuArray = CopyMenuButtons(MenuArray, keep);
    MenuArray = TmpMenuArray;
    MenuEdited();
    rebuildList(editor, count - 1);
    if (editor.eListOfButtons.ListCount() > 0)
        editor.eListOfButtons.setListIndex(p - 1);
}

namespace {

// Swaps buttons a and b (1 based) and rebuilds the list, selecting position select.
void swapButtons(frmMenuEditor& editor, int a, int b, int select) {
    const int count = editor.eListOfButtons.ListCount();
    std::vector<int> order;
    for (int i = 1; i <= std::max(count, MenuButtons()); ++i)
        order.push_back(i == a ? b : i == b ? a : i);
    TmpMenuArray = CopyMenuButtons(MenuArray, order);
    MenuArray = TmpMenuArray;
    MenuEdited();
    rebuildList(editor, count);
    editor.eListOfButtons.setListIndex(select);
}

} // namespace

void MoveMenuButtonUp(frmMenuEditor& editor) {
    const int p = editor.eListOfButtons.ListIndex();
    if (p <= 0 || p >= editor.eListOfButtons.ListCount())
        return;
    swapButtons(editor, p, p + 1, p - 1);
}

void MoveMenuButtonDown(frmMenuEditor& editor) {
    const int count = editor.eListOfButtons.ListCount();
    const int p = editor.eListOfButtons.ListIndex();
    if (count == 0 || p < 0 || p >= count - 1)
        return;
    swapButtons(editor, p + 1, p + 2, p + 1);
}

} // namespace generator
