/*
 * Holds the imported field table and its key table as globals with their counts, and sends every
 * cell read and write through bounds-checked helpers. CellOrEmpty gives a shared empty value
 * outside a table, SetCellInside refuses writes outside it, and ScanLimit trims a count to the
 * first dimension. Row 0 also stores two facts about the source's driver: the identifier quote and
 * the DBMS name.
 */
#include "project/OdbcFieldInfo.h"

#include <algorithm>

namespace project {

rt::Table OdbcFieldInfo;
int16_t OdbcFieldInfoCount = 0;
rt::Table OdbcFieldInfoKey;
int16_t OdbcFieldInfoKeyCount = 0;

const rt::Value& CellOrEmpty(const rt::Table& table, int i, int j) {
    // A function-local static, so the reference returned for an out-of-range cell stays valid
    // after the call returns.
    static const rt::Value empty;
    return table.inRange(i, j) ? table.at(i, j) : empty;
}

bool SetCellInside(rt::Table& table, int i, int j, const rt::Value& value) {
    if (!table.inRange(i, j))
        return false;
    table.at(i, j) = value;
    return true;
}

int ScanLimit(const rt::Table& table, int count) {
    // The max with 0 keeps clamp's upper bound at or above its lower bound when ubound1 is
    // negative. For example, count 12 with ubound1 8 gives 8, and count -3 gives 0.
    return std::clamp(count, 0, std::max(table.ubound1(), 0));
}

int OdbcFieldInfoRows() {
    return ScanLimit(OdbcFieldInfo, OdbcFieldInfoCount);
}

int OdbcFieldInfoKeyRows() {
    return ScanLimit(OdbcFieldInfoKey, OdbcFieldInfoKeyCount);
}

const rt::Value& OdbcFieldCell(int row, int slot) {
    return CellOrEmpty(OdbcFieldInfo, row, slot);
}

const rt::Value& OdbcFieldKeyCell(int row, int slot) {
    return CellOrEmpty(OdbcFieldInfoKey, row, slot);
}

bool SetOdbcFieldCell(int row, int slot, const rt::Value& value) {
    return SetCellInside(OdbcFieldInfo, row, slot, value);
}

bool SetOdbcFieldKeyCell(int row, int slot, const rt::Value& value) {
    return SetCellInside(OdbcFieldInfoKey, row, slot, value);
}

namespace {

// What an import recorded in a slot of row 0; null when nothing is there.
QString recorded(int slot) {
    const rt::Value& v = OdbcFieldCell(0, slot);
    // A table, an Empty value or an empty text all read back as a null QString, meaning nothing is
    // recorded.
    if (v.isTable() || v.isEmpty() || v.toString().isEmpty())
        return {};
    return v.toString();
}

} // namespace

QString SourceIdentifierQuote() {
    return recorded(OdbcSlot::Name);
}

bool SetSourceIdentifierQuote(const QString& quote) {
    // An empty quote is stored as " ", so a driver without a quote still leaves a non-empty text
    // that recorded() returns.
    return SetOdbcFieldCell(0, OdbcSlot::Name, quote.isEmpty() ? QStringLiteral(" ") : quote);
}

QString SourceDbmsName() {
    return recorded(OdbcSlot::Size);
}

bool SetSourceDbmsName(const QString& name) {
    return SetOdbcFieldCell(0, OdbcSlot::Size, name);
}

} // namespace project
