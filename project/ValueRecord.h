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

namespace styles {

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

} // namespace styles

// ---- Project and colour profiles
//
// A profile is a numbered folder under the profile root: a header line
// (description, database label, date), one value file per saved value, one
// line file per saved list or combo box. The operations act on the entry
// selected in the manager window's list; its key is "KEY" and the folder's
// number. Secrets (eMySqlpasswordISP, PASSWORD, eFinalDSN) are stored
// protected with the settings store's key; clear values of older profiles
// are read as they are.

namespace forms {
class ListBox;
class ComboBox;
} // namespace forms

namespace styles {

class ProfileManager;
class frmProfiles;
class frmProfilesColor;

// The line files' fields: each in double quotes, quotes inside doubled.
// Reading accepts bare tokens (#TRUE#) and tolerates lines that are cut or
// hand-made: an unclosed quote runs to the line's end.
QString QuotedField(const QString& text);
QStringList SplitProfileLine(const QString& line);
// The lines of a line file (Windows-1252, CR LF or LF), the last without
// its line end; an empty file has none.
QStringList ReadProfileLines(const std::filesystem::path& file);

// The file `name` in `folder`, whatever the case of its name on disk
// (profiles made on Windows); the exact-case path when there is none.
std::filesystem::path ProfileFile(const std::filesystem::path& folder, const QString& name);

// One more than the highest all-digit folder name in root ("colorset" and
// other names are passed over), 0 for none; nothing when it would pass 32767.
std::optional<int> NextProfileNumber(const std::filesystem::path& root);

// The folder of the selected entry; nothing when no entry is selected or its
// key does not name a plain folder.
std::optional<std::filesystem::path> SelectedProfileFolder(ProfileManager& frm);

void SaveProfileVar(const QString& Name, const rt::Value& Value, ProfileManager& frm);
rt::Value LoadProfileVar(const QString& Name, ProfileManager& frm);
rt::Value LoadProfileGlobal(const QString& Name, ProfileManager& frm);
void SaveListBox(forms::ListBox& ListBox, ProfileManager& frm);
void LoadListBox(forms::ListBox& ListBox, ProfileManager& frm);
void SaveComboBox(forms::ComboBox& ComboBox, ProfileManager& frm);
void LoadComboBox(forms::ComboBox& ComboBox, ProfileManager& frm);
void SaveColorProfileVar(const QString& Name, const rt::Value& Value, frmProfilesColor& frm);
rt::Value LoadColorProfileVar(const QString& Name, frmProfilesColor& frm);

// Key "NEW" makes a new profile, else the selected entry's key overwrites it.
// Every file is made before the first is written; a failure is reported with
// the file and its reason, and a new profile that failed leaves no folder
// and no entry.
void SaveProfile(frmProfiles& frm, const QString& Description, const QString& Database,
                 const QString& Key);
// Restores the selected profile into the windows, the generation state and
// the tables. A damaged or wrong-kind value is skipped; all of them are named
// in one message at the end.
void LoadProfile(frmProfiles& frm);
// Removes the selected entry's regular files, then its folder; a name that is
// not a plain profile folder, a link, or a folder that cannot be emptied is
// reported and the entry stays.
void DeleteProfile(frmProfiles& frm);

void SaveColorProfile(frmProfilesColor& frm, const QString& Description, const QString& Database,
                      const QString& Key);
void LoadColorProfile(frmProfilesColor& frm);
void DeleteColorProfile(frmProfilesColor& frm);

} // namespace styles
