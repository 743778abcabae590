#pragma once
// The per-field property table: for every imported field how the generated
// pages label, size, fill, present and check it. Indexed (field column,
// slot); column c belongs to row c of the imported field table, column 0 is
// always empty. Entries are flags (16-bit 0 or 1), texts, or empty.
//
// Every read and write of a cell goes through the accessors below: the
// count may disagree with the table (a damaged profile), and a scan or an
// edit must then stay inside the table.

#include "runtime/Value.h"

#include <QString>

#include <cstdint>

namespace project {

extern rt::Table FieldInfo;
// Columns that hold fields; set by the import that rebuilds the table and by
// profile loading, never by SetDefaultFieldProperties.
extern int16_t FieldInfoCount;

namespace FieldSlot {
enum : int {
    FieldName = 1,
    DefaultValue = 2,
    Label = 3,
    AsDropdown = 4,
    DropdownStyle = 5,
    ListStyle = 6,
    DropdownValues = 7,
    ListSize = 8,
    Tooltip = 9,
    CheckboxStyle = 10,
    FieldLength = 11,
    IsBoolean = 12,
    YesNoFirstValue = 13,
    YesNoFirstChoice = 14,
    YesNoSecondValue = 15,
    YesNoSecondChoice = 16,
    IsMemo = 17,
    MemoWidth = 18,
    MemoHeight = 19,
    IsCurrency = 20,
    CurrencySymbol = 21,
    IsDateTime = 22,
    DateTimeFormat = 23,
    ValuesComeFrom = 24,
    ValueTable = 25,
    ValueField = 26,
    FillWithCurrentDate = 27,
    CanNotBeEmpty = 28,
    MinLength = 29,
    MaxLength = 30,
    MustBeEmail = 31,
    RadioStyle = 32,
    ScrollingTextBox = 33,
    DropdownWithKey = 34,
    KeyTable = 35,
    KeyField = 36,
    KeyFieldToShow = 37,
};
constexpr int Last = 37;
} // namespace FieldSlot

// The last column a scan visits: FieldInfoCount, but never past the table.
int FieldInfoColumns();
// A cell; empty when (column, slot) lies outside the table.
const rt::Value& FieldInfoCell(int column, int slot);
// Writes a cell; outside the table nothing is written and the result is false.
bool SetFieldInfoCell(int column, int slot, const rt::Value& value);

// Rebuilds the table with columns 0 to Count from rows 1 to Count of the
// imported field table, every field with the defaults of its type word;
// earlier edits are lost. SqlServerBooleans stores yes/no as "-1"/"0".
void SetDefaultFieldProperties(int16_t Count, bool SqlServerBooleans);

// The column whose FieldName equals name exactly; the last match wins, and
// 0 (the empty column) when none does.
int FieldColumnOf(const QString& name);

} // namespace project
