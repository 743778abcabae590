#pragma once
// The buttons of the generated start page.
//
// MenuArray is indexed (attribute, button): attributes 1 to 9 below, buttons
// from 1. A table restored from a profile may be short or damaged: every read
// goes through MenuCell, and the editor and the page never pass the table's
// last button.

#include "runtime/Value.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace project {

struct Project;

namespace MenuAttr {
enum : int {
    ButtonName = 1,
    ButtonLabel = 2,
    ButtonUrl = 3,
    ButtonParameter = 4,
    ButtonTooltip = 5,
    ButtonIsNormal = 6,
    ButtonIsEmail = 7,
    AddedInEditor = 8,
    ButtonTargetFrame = 9,
    Last = 10,
};
}

// True while MenuArray holds a menu built or restored in this run; never stored.
extern bool MenuInitialised;
extern rt::Table MenuArray;
extern rt::Table TmpMenuArray;
extern int16_t MenuCount;

// Buttons the table holds (its last button index; 0 for no table).
int MenuButtons();
// A cell; Empty outside the table.
rt::Value MenuCell(int attribute, int button);

// The five default buttons for the output file name AspFileName (its base is
// the name less its last four characters, "" when shorter). The SQL-page
// button only when the project writes an SQL page.
void CreateDefaultMenu(const QString& AspFileName, bool withSqlPage);
// The Create's and the own-menu command's menu: builds the default menu when
// none is built, or rebuilds it when it is the untouched default made for
// another output name or page set. An edited or restored menu is kept.
void EnsureMenu(const QString& AspFileName, bool withSqlPage);
// A menu table restored from a profile: kept as it is, counted, not rebuilt.
// A table without buttons is passed over, as if the profile held none.
void AdoptMenuTable(const rt::Table& table);
// Marks the menu as the user's own (the editor changed it).
void MenuEdited();

// Buttons `order` of table t (in that order) copied into a fresh table of
// that many buttons.
rt::Table CopyMenuButtons(const rt::Table& t, const std::vector<int>& order);

} // namespace project
