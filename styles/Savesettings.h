#pragma once
// Project and colour profiles.
//
// A profile is a numbered folder under the profile root: a header line
// (description, database label, date), one value file per saved value, one
// line file per saved list or combo box. The operations act on the entry
// selected in the manager window's list; its key is "KEY" and the folder's
// number. Secrets (eMySqlpasswordISP, PASSWORD, eFinalDSN, and eDSNName,
// which holds a server import's whole connect text) are stored protected
// with the settings store's key; clear values of older profiles are read as
// they are.

#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

class QIcon;

namespace forms {
class ListBox;
class ComboBox;
class ListView;
} // namespace forms

namespace styles {

// What the store needs of a profile manager: the folder its profiles live
// in and the list of them, whose selected entry the operations act on. The
// project and colour managers provide it.
class ProfileList {
public:
    virtual ~ProfileList() = default;
    // The folder whose numbered sub-folders are the profiles.
    virtual std::filesystem::path Root() const = 0;
    virtual forms::ListView& Entries() = 0;
    // The picture of every entry.
    virtual QIcon EntryIcon() const = 0;
    // Whether a folder of the root is one of this list's profiles.
    virtual bool IsProfileFolder(const QString& name) const {
        (void)name;
        return true;
    }
};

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
std::optional<std::filesystem::path> SelectedProfileFolder(ProfileList& frm);

void SaveProfileVar(const QString& Name, const rt::Value& Value, ProfileList& frm);
rt::Value LoadProfileVar(const QString& Name, ProfileList& frm);
rt::Value LoadProfileGlobal(const QString& Name, ProfileList& frm);
void SaveListBox(forms::ListBox& ListBox, ProfileList& frm);
void LoadListBox(forms::ListBox& ListBox, ProfileList& frm);
void SaveComboBox(forms::ComboBox& ComboBox, ProfileList& frm);
void LoadComboBox(forms::ComboBox& ComboBox, ProfileList& frm);
void SaveColorProfileVar(const QString& Name, const rt::Value& Value, ProfileList& frm);
rt::Value LoadColorProfileVar(const QString& Name, ProfileList& frm);

// Key "NEW" makes a new profile, else the selected entry's key overwrites it.
// Every file is made before the first is written; a failure is reported with
// the file and its reason, and a new profile that failed leaves no folder
// and no entry.
void SaveProfile(ProfileList& frm, const QString& Description, const QString& Database,
                 const QString& Key);
// Restores the selected profile into the windows, the generation state and
// the tables. A damaged or wrong-kind value is skipped; all of them are named
// in one message at the end.
void LoadProfile(ProfileList& frm);
// Removes the selected entry's regular files, then its folder; a name that is
// not a plain profile folder, a link, or a folder that cannot be emptied is
// reported and the entry stays.
void DeleteProfile(ProfileList& frm);

void SaveColorProfile(ProfileList& frm, const QString& Description, const QString& Database,
                      const QString& Key);
void LoadColorProfile(ProfileList& frm);
void DeleteColorProfile(ProfileList& frm);

} // namespace styles
