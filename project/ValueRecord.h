#pragma once
// Value records: the one binary form of the style table files, the colour
// templates and the profile value files.
//
// A record is a 16-bit tag (the OLE variant type) and its payload, all
// little-endian and unpadded. A table's array body is the dimension count,
// one (element count, lower bound) entry per dimension in dimension order,
// then every cell as a record of its own with the first index running
// fastest (rt::Table::cells() order). A table that was never dimensioned is
// written with the dimension count 0 and nothing after it.

#include "runtime/Value.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace project {

enum ValueRecordTag : uint16_t {
    TagEmpty = 0x0000,
    TagInteger = 0x0002,
    TagLong = 0x0003,
    TagDouble = 0x0005,
    TagString = 0x0008,
    TagBoolean = 0x000B,
    TagTable = 0x200C,
};

// Readers refuse files and tables beyond these sizes; no file of this tool
// comes near them.
constexpr qint64 MaxValueFileBytes = 16 * 1024 * 1024;
constexpr qint64 MaxTableCells = 1 << 20;

// Texts are stored in Windows-1252 (characters it lacks become '?'). A text
// longer than 65,535 bytes, or a table inside a table cell, cannot be written:
// rt::Error 6 and 5.
QByteArray EncodeValueRecord(const rt::Value& value);
QByteArray EncodeArrayBody(const rt::Table& table);

// Whether a text comes back from a record as it was typed: Windows-1252
// lacks most scripts, and what it lacks is stored as '?'.
bool KeptAsTyped(const QString& text);
// The texts of a table that a record cannot keep as typed, with their cells.
struct TextNotKept {
    int row;
    int col;
    QString text;
};
std::vector<TextNotKept> TextsNotKept(const rt::Table& table);

// Read one record (or body) from the first byte; what follows it is ignored.
// An empty input is "no value". Damaged input (cut short, unknown tag, a table
// in a cell, a shape other than two dimensions from 0, counts beyond the
// input or the limits) throws rt::Error 321.
rt::Value DecodeValueRecord(const QByteArray& bytes);
rt::Table DecodeArrayBody(const QByteArray& bytes);

// Write one record into a file, replacing it whole (temporary file and
// rename). Errors go to the caller as rt::Error.
void SaveVarToFile(const std::filesystem::path& FileName, const rt::Value& Value);
// One record from the start of a file; a missing or empty file is "no value".
// A damaged file throws rt::Error 321 naming the file.
rt::Value LoadVarFromFile(const std::filesystem::path& FileName);

// The same for a table's array body without the tag (defaultemplate.dat).
// Reading a missing file throws rt::Error 53, an empty one 321.
void SaveArrayBodyToFile(const std::filesystem::path& FileName, const rt::Table& Table);
rt::Table LoadArrayBodyFromFile(const std::filesystem::path& FileName);

} // namespace project
