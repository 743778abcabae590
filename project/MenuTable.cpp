#include "project/MenuTable.h"

#include "generator/frmMenuEditor.h"
#include "project/Generation.h"
#include "project/Options.h"

#include <algorithm>

namespace generator {

bool MenuInitialised = false;
rt::Table MenuArray;
rt::Table TmpMenuArray;
int16_t MenuCount = 0;

namespace {

// The default menu as last built, so that it can follow the output name
// until the user edits it.
bool menuIsDefault = false;
QString defaultFor;
bool defaultWithSql = false;

int buttonsOf(const rt::Table& t) {
    return t.dimensioned() && t.ubound1() >= MenuAttr::ButtonTargetFrame ? t.ubound2() : 0;
}

rt::Value cellOf(const rt::Table& t, int attribute, int button) {
    return t.dimensioned() && t.inRange(attribute, button) && !t.at(attribute, button).isTable()
               ? t.at(attribute, button)
               : rt::Value();
}

void setButton(rt::Table& t, int button, const QString& name, const QString& label,
               const QString& url, const QString& tooltip) {
    t(MenuAttr::ButtonName, button) = name;
    t(MenuAttr::ButtonLabel, button) = label;
    t(MenuAttr::ButtonUrl, button) = url;
    t(MenuAttr::ButtonTooltip, button) = tooltip;
    t(MenuAttr::ButtonIsNormal, button) = true;
    t(MenuAttr::ButtonIsEmail, button) = false;
    t(MenuAttr::ButtonTargetFrame, button) = QStringLiteral("_self");
}

// Buttons 1 to count of table t copied into a fresh table of that many buttons.
rt::Table copyButtons(const rt::Table& t, const std::vector<int>& order) {
    rt::Table out(MenuAttr::Last, static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        for (int a = 1; a <= MenuAttr::ButtonTargetFrame; ++a)
            out(a, static_cast<int>(i) + 1) = cellOf(t, a, order[i]);
    return out;
}

void rebuildList(frmMenuEditor& editor, int count) {
    editor.eListOfButtons.Clear();
    FillMenuButtonList(count, editor);
}

} // namespace

int MenuButtons() {
    return buttonsOf(MenuArray);
}

rt::Value MenuCell(int attribute, int button) {
    return cellOf(MenuArray, attribute, button);
}

void CreateDefaultMenu(const QString& AspFileName, bool withSqlPage) {
    const QString B = OutputBase(AspFileName);
    rt::Table t(MenuAttr::Last, withSqlPage ? 5 : 4);
    int n = 0;
    setButton(t, ++n, QStringLiteral("FormView"), QStringLiteral("Add/Edit delete records"),
              B + QStringLiteral("form.asp"),
              QStringLiteral("Click here to add/edit create and copy records"));
    setButton(t, ++n, QStringLiteral("ListView"), QStringLiteral("List view"),
              B + QStringLiteral("list.asp"), QStringLiteral("Click here to list all records"));
    setButton(t, ++n, QStringLiteral("SearchView"), QStringLiteral("Search records"),
              B + QStringLiteral("search.asp"),
              QStringLiteral("Click here to search in your database records"));
    if (withSqlPage)
        setButton(t, ++n, QStringLiteral("ManualSQL"), QStringLiteral("Manual SQL"),
                  B + QStringLiteral("sql.asp"),
                  QStringLiteral("Click here to execute manual SQl statements in your database"));
    setButton(t, ++n, QStringLiteral("Close"), QStringLiteral("Close"),
              workbench::GetOption(QStringLiteral("HOMEURL")),
              QStringLiteral("Click here to end your VORN application"));
    MenuArray = t;
    MenuInitialised = true;
    MenuCount = static_cast<int16_t>(n);
    menuIsDefault = true;
    defaultFor = B;
    defaultWithSql = withSqlPage;
}

void EnsureMenu(const QString& AspFileName, bool withSqlPage) {
    const QString B = OutputBase(AspFileName);
    if (!MenuInitialised || (menuIsDefault && (B != defaultFor || withSqlPage != defaultWithSql)))
        CreateDefaultMenu(AspFileName, withSqlPage);
    MenuCount = static_cast<int16_t>(std::clamp<int>(MenuCount, 0, MenuButtons()));
}

void AdoptMenuTable(const rt::Table& table) {
    // A profile saved before any menu was built holds an empty table; taking
    // it would leave the start page without buttons for the rest of the run.
    if (buttonsOf(table) == 0)
        return;
    MenuArray = table;
    MenuCount = static_cast<int16_t>(std::min(MenuButtons(), 32767));
    MenuInitialised = true;
    menuIsDefault = false;
}

void MenuEdited() {
    menuIsDefault = false;
}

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
    TmpMenuArray = copyButtons(MenuArray, keep);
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
    TmpMenuArray = copyButtons(MenuArray, order);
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
