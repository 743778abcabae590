#pragma once
// The imported field table: one row per field of the source table (slot 1
// the name, slot 2 the display size as text, slot 3 the type word), and the
// key rows of the server sources in the same layout. Row 0 and slot 0 stay
// empty. Written by the import paths and by profile loading.
//
// The counts come from wherever the table came from (an import that stopped
// half-way, a damaged profile), so every read and write of a cell goes
// through the accessors below, which never reach outside the table.

#include "runtime/Value.h"

#include <QString>

#include <cstdint>

namespace project {

extern rt::Table OdbcFieldInfo;
extern int16_t OdbcFieldInfoCount;
extern rt::Table OdbcFieldInfoKey;
extern int16_t OdbcFieldInfoKeyCount;

// Slots of a row.
namespace OdbcSlot {
enum : int { Name = 1, Size = 2, Type = 3 };
}

// The last row a scan visits: the count, but never past the table's end.
int OdbcFieldInfoRows();
int OdbcFieldInfoKeyRows();

// A cell; empty when (row, slot) lies outside the table.
const rt::Value& OdbcFieldCell(int row, int slot);
const rt::Value& OdbcFieldKeyCell(int row, int slot);
// Writes a cell; outside the table nothing is written and the result is false.
bool SetOdbcFieldCell(int row, int slot, const rt::Value& value);
bool SetOdbcFieldKeyCell(int row, int slot, const rt::Value& value);

// The identifier quote the source's driver named when the table was read
// (" " when it has none), kept in the name slot of row 0 so that it goes
// wherever the table goes (a profile, a later load) and goes away with it
// when another import sizes the table afresh. A null text when there is none
// recorded. Setting it needs the table dimensioned.
QString SourceIdentifierQuote();
bool SetSourceIdentifierQuote(const QString& quote);
// The database the source's driver named (SQL_DBMS_NAME) when the table was
// read, kept beside the quote in the size slot of row 0, on the same terms;
// a null text when none is recorded (an older profile).
QString SourceDbmsName();
bool SetSourceDbmsName(const QString& name);

// The same rules for any table: a cell or empty, a checked write, and the
// scan limit of a count against the table's first dimension.
const rt::Value& CellOrEmpty(const rt::Table& table, int i, int j);
bool SetCellInside(rt::Table& table, int i, int j, const rt::Value& value);
int ScanLimit(const rt::Table& table, int count);

} // namespace project
