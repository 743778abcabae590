/*
 * Keeps the start page's menu buttons as a table indexed by attribute and button, with MenuCount
 * as the number shown, and builds a default menu from the output name. EnsureMenu rebuilds the
 * default while the menu is still the default and either the output base or the SQL-page choice
 * has changed. After AdoptMenuTable or MenuEdited the menu is the user's and is no longer rebuilt.
 */
#include "project/MenuTable.h"

#include "project/Generation.h"
#include "project/Options.h"

#include <algorithm>

namespace project {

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

// A table counts as a menu only if its first bound reaches ButtonTargetFrame. Its second bound is
// then the number of buttons; otherwise the count is zero.
int buttonsOf(const rt::Table& t) {
    return t.dimensioned() && t.ubound1() >= MenuAttr::ButtonTargetFrame ? t.ubound2() : 0;
}

// Out-of-range cells and nested tables read as Empty, so a short profile table can be read without
// checks.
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
    // Every default button is a normal link, not an e-mail link, and opens in the same frame.
    t(MenuAttr::ButtonIsNormal, button) = true;
    t(MenuAttr::ButtonIsEmail, button) = false;
    t(MenuAttr::ButtonTargetFrame, button) = QStringLiteral("_self");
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
    // The table has one column per button: four, or five with Manual SQL. n counts the buttons
    // set, so MenuCount matches the table.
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
    // Close links to the HOMEURL option as it stands when the menu is built.
    setButton(t, ++n, QStringLiteral("Close"), QStringLiteral("Close"),
              project::GetOption(QStringLiteral("HOMEURL")),
              QStringLiteral("Click here to end your VORN application"));
    MenuArray = t;
    MenuInitialised = true;
    MenuCount = static_cast<int16_t>(n);
    menuIsDefault = true;
    // What this default was built for is kept so that EnsureMenu can tell when it no longer fits.
    defaultFor = B;
    defaultWithSql = withSqlPage;
}

void EnsureMenu(const QString& AspFileName, bool withSqlPage) {
    const QString B = OutputBase(AspFileName);
    // An adopted or edited menu is kept when the output name changes, and only a default menu
    // follows it. For example, a default built for shop.asp is rebuilt with store links when
    // called with store.asp.
    if (!MenuInitialised || (menuIsDefault && (B != defaultFor || withSqlPage != defaultWithSql)))
        CreateDefaultMenu(AspFileName, withSqlPage);
    // The count is clamped to 0 through the number of buttons, so a count larger than the table
    // shows only the buttons that exist.
    MenuCount = static_cast<int16_t>(std::clamp<int>(MenuCount, 0, MenuButtons()));
}

void AdoptMenuTable(const rt::Table& table) {
    // A profile saved before any menu was built holds an empty table; taking
    // it would leave the start page without buttons for the rest of the run.
    if (buttonsOf(table) == 0)
        return;
    MenuArray = table;
    // The adopted count is every button in the table, capped at the 16-bit maximum.
    MenuCount = static_cast<int16_t>(std::min(MenuButtons(), 32767));
    MenuInitialised = true;
    menuIsDefault = false;
}

void MenuEdited() {
    menuIsDefault = false;
}

rt::Table CopyMenuButtons(const rt::Table& t, const std::vector<int>& order) {
    // Each entry of order becomes one column, copying attributes 1 to ButtonTargetFrame. An index
    // outside t gives an all-Empty button, and a repeated index copies that button twice.
    rt::Table out(MenuAttr::Last, static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        for (int a = 1; a <= MenuAttr::ButtonTargetFrame; ++a)
            out(a, static_cast<int>(i) + 1) = cellOf(t, a, order[i]);
    return out;
}

} // namespace project
