/*
 * Saves, restores and deletes profiles, which are numbered folders under the list's root. Each
 * folder holds a header file named after the folder (quoted description, database and date) and
 * one ".dat" file per value, list or combo box. A save reads the project, builds every file in
 * memory in a ProfileWriter, and replaces the whole folder at once through a staging area. A
 * restore reads every file through a ProfileReader into a Restoring, then lets
 * workbench::ShowProject set the windows and run the queued table and generation puts. Values that
 * cannot be restored are collected and reported in restore order. Colour profiles go through the
 * same steps with the style table as their one value.
 */
#include "styles/Savesettings.h"

#include "forms/Controls.h"
#include "forms/Interaction.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"
#include "styles/CSSSytelmodules.h"
#include "workbench/ReadProject.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include <unistd.h>

namespace styles {

namespace fs = std::filesystem;

namespace {

const QString ProfileTitle = QStringLiteral("VORN Profile");
// NextProfileNumber ignores folders numbered above this and gives nothing once this number is
// taken.
constexpr int LastProfileNumber = 32767;
// Size cap handed to ReadWholeFile for list and combo box files.
constexpr qint64 MaxLineFileBytes = 4 * 1024 * 1024;

QString dat(const QString& name) {
    return name + QStringLiteral(".dat");
}

QString fileName(const fs::path& p) {
    return QString::fromStdString(p.filename().string());
}

// A folder name that can only mean a folder directly inside the root.
bool plainFolderName(const QString& d) {
    // Rejects the empty name, "." and "..", either slash and NUL, so Root() joined with the name
    // can neither be the root itself nor leave it.
    return !d.isEmpty() && d != QLatin1String(".") && d != QLatin1String("..") &&
           !d.contains(QLatin1Char('/')) && !d.contains(QLatin1Char('\\')) && !d.contains(QChar(0));
}

} // namespace

// Doubles each quote inside the text and wraps the whole in quotes: He said "hi" becomes "He said
// ""hi""". SplitProfileLine reads it back as it was.
QString QuotedField(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A quoted field keeps its commas and turns doubled quotes back into one; an unquoted field is
// trimmed. Examples: "a,b", #TRUE# gives a,b and #TRUE#; x, gives x and an empty field; an empty
// line gives one empty field. A quote that is never closed takes the rest of the line.
QStringList SplitProfileLine(const QString& line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    // The bound i <= n lets a comma at the very end yield a final empty field. The break below
    // ends the loop in every other case.
    while (i <= n) {
        while (i < n && line[i] == QLatin1Char(' '))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            for (; i < n; ++i) {
                if (line[i] != QLatin1Char('"')) {
                    field += line[i];
                } else if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Anything between the closing quote and the comma is passed over.
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields << field;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

// Decodes the file as Windows-1252 and splits it at line feeds, dropping a carriage return at each
// line's end, so CRLF and LF files read alike. The empty piece after a final line break is
// removed: a file of two terminated lines gives two lines, and an empty file gives none.
QStringList ReadProfileLines(const fs::path& file) {
    const QString text = rt::fromWindows1252(platform::ReadWholeFile(file, MaxLineFileBytes));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Prefers the exact name, then the first entry matching it in any case, so files written with
// other casing still open. With no match, the exact path is returned even though nothing is there.
// An unreadable folder lists as empty.
fs::path ProfileFile(const fs::path& folder, const QString& name) {
    const fs::path exact = folder / name.toStdString();
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (fileName(entry.path()).compare(name, Qt::CaseInsensitive) == 0)
            return entry.path();
    return exact;
}

// Only folders named by one to five digits count, and the next number is one past the highest of
// them up to LastProfileNumber. Example: folders 0, 3 and 12 and a file 20 give 13; a missing or
// empty root gives 0; a folder 40000 is ignored; a folder 32767 gives nothing. Leading zeros
// count, so 00012 is 12.
std::optional<int> NextProfileNumber(const fs::path& root) {
    int next = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const QString d = fileName(entry.path());
        if (d.isEmpty() || d.size() > 5 || !entry.is_directory(ec))
            continue;
        if (!std::all_of(d.begin(), d.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            continue;
        const int number = d.toInt();
        if (number <= LastProfileNumber)
            next = std::max(next, number + 1);
    }
    if (next > LastProfileNumber)
        return std::nullopt;
    return next;
}

// List keys are "KEY" followed by the folder name. A key without that prefix, a name that could
// reach outside the root, or a name the list does not call a profile folder gives nothing.
std::optional<fs::path> SelectedProfileFolder(ProfileList& frm) {
    const forms::ListItem* item = frm.Entries().SelectedItem();
    if (!item || !item->Key().startsWith(QLatin1String("KEY")))
        return std::nullopt;
    const QString d = item->Key().mid(3);
    if (!plainFolderName(d))
        return std::nullopt;
    if (!frm.IsProfileFolder(d))
        return std::nullopt;
    return frm.Root() / d.toStdString();
}

namespace {

// ---- Writing: every file of a profile is made in memory first.

class ProfileWriter {
public:
    // Encodes the value as a value record. Every string the file cannot keep as typed is noted for
    // the user, and a table's texts are noted with their row and column, as in CSSStyle(3, 5):
    // text.
    void value(const QString& name, const rt::Value& v) {
        add(name, project::EncodeValueRecord(v));
        if (v.kind() == rt::Kind::String && !project::KeptAsTyped(v.toString()))
            notKept << QStringLiteral("%1: %2").arg(name, v.toString());
        if (v.isTable())
            for (const project::TextNotKept& t : project::TextsNotKept(v.table()))
                notKept
                    << QStringLiteral("%1(%2, %3): %4").arg(name).arg(t.row).arg(t.col).arg(t.text);
    }
    // The clear text is protected with platform::ProtectText before encoding and is not added to
    // notKept.
    void secret(const QString& name, const QString& clear) {
        add(name, project::EncodeValueRecord(rt::Value(platform::ProtectText(clear))));
    }
    // Joins the prepared lines with CRLF, the last one included, and encodes them as Windows-1252.
    // The kept-as-typed test runs on texts, the raw item texts, not on the quoted lines.
    void lines(const QString& name, const QStringList& texts, const QStringList& lineTexts) {
        QString all;
        for (const QString& line : lineTexts)
            all += line + QStringLiteral("\r\n");
        add(name, rt::toWindows1252(all));
        for (const QString& t : texts)
            if (!project::KeptAsTyped(t))
                notKept << QStringLiteral("%1: %2").arg(name, t);
    }

    // Writes the files; a differently-cased file of the same name (a profile
    // made on Windows) is replaced, not left beside the new one.
    void writeInto(const fs::path& folder) const {
        // existing maps each lower-cased name in the folder to every file of that name. After each
        // file is written atomically, its other spellings are removed if they are plain files.
        // Symbolic links and folders are left, and listing or removal errors are ignored.
        std::map<QString, std::vector<fs::path>> existing;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            existing[fileName(entry.path()).toLower()].push_back(entry.path());
        for (const platform::NamedBytes& f : files) {
            const fs::path target = folder / f.name;
            platform::WriteFileAtomically(target, f.bytes);
            for (const fs::path& other : existing[QString::fromStdString(f.name).toLower()])
                if (other != target && fs::is_regular_file(fs::symlink_status(other, ec)))
                    fs::remove(other, ec);
        }
    }

    // Public so that saveProfileFiles can put the header file first. Each entry becomes one file
    // of the folder.
    std::vector<platform::NamedBytes> files;
    // Lines for ReportTextsNotKept. SaveColorProfile replaces them with the style table's own
    // list.
    QStringList notKept;

private:
    void add(const QString& name, QByteArray bytes) {
        // Each file is the value's name plus ".dat", the name ProfileReader looks up in any case.
        files.push_back({dat(name).toStdString(), std::move(bytes)});
    }
};

// Where a profile is made before it takes its folder's place: on the same
// file system as every profile root, and outside them.
fs::path StagingArea() {
    // A fixed folder inside the program folder, handed to ReplaceFolderWhole to build the new
    // folder in.
    return platform::ProgramFolder() / ".profile-saving";
}

// The header file's one line: description, database and date, each quoted so a comma in them
// survives SplitProfileLine.
QString headerLine(const QString& description, const QString& database, const QString& date) {
    return QuotedField(description) + QLatin1Char(',') + QuotedField(database) + QLatin1Char(',') +
           QuotedField(date);
}

QString todayText() {
    // Uses the system locale's short format, so the stored text depends on the machine that saved.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The common frame of a save: the folder (a new one for "NEW"), the header,
// the files; on failure a message, and a new profile is taken back whole.
void saveProfileFiles(ProfileList& frm, const QString& Description, const QString& Database,
                      const QString& Key, ProfileWriter& w) {
    forms::WaitCursor wait;
    // A profile that a crash left set aside takes its number back first.
    platform::FinishFolderReplacements(frm.Root());
    // "NEW" makes a new numbered folder dated today. Any other key saves over the selected profile
    // and keeps the date in its list column 2.
    const bool isNew = Key == QLatin1String("NEW");
    fs::path folder;
    QString number;
    QString date;
    if (isNew) {
        const auto n = NextProfileNumber(frm.Root());
        if (!n) {
            forms::MsgBox(QStringLiteral("No more profiles can be saved: the profile numbers end "
                                         "at %1. Delete a profile first.")
                              .arg(LastProfileNumber),
                          forms::vbExclamation, ProfileTitle);
            return;
        }
        number = QString::number(*n);
        folder = frm.Root() / number.toStdString();
        date = todayText();
    } else {
        const auto selected = SelectedProfileFolder(frm);
        if (!selected)
            return;
        folder = *selected;
        number = fileName(folder);
        // SelectedProfileFolder succeeded, so an item is selected here.
        date = frm.Entries().SelectedItem()->SubItem(2);
    }
    // The header file, named after the folder number, goes first. LoadProfile refuses a folder
    // without it.
    w.files.insert(w.files.begin(), {dat(number).toStdString(),
                                     rt::toWindows1252(headerLine(Description, Database, date) +
                                                       QStringLiteral("\r\n"))});
    // The files are made in a folder of their own, then take the profile's
    // place at once: a failure or a crash leaves the old profile whole, and a
    // new one that failed leaves no folder.
    try {
        std::error_code ec;
        // The root is created if it is missing, and its error is ignored. Any failure is left to
        // ReplaceFolderWhole, whose exception becomes the message below.
        fs::create_directories(frm.Root(), ec);
        platform::ReplaceFolderWhole(folder, StagingArea(), w.files);
    } catch (const std::exception& e) {
        forms::MsgBox(QStringLiteral("The profile was not saved: ") + rt::errorText(e),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    // The list changes only after the files are in place. A new profile gets an entry keyed "KEY"
    // plus its number, with the description, icon and date, and the entry is selected; an existing
    // one only gets its database column updated.
    forms::ListItem* item = nullptr;
    if (isNew) {
        item = &frm.Entries().addItem(QStringLiteral("KEY") + number, Description);
        item->setIcon(frm.EntryIcon());
        item->setSubItem(2, date);
        item->setSelected(true);
    } else {
        item = frm.Entries().SelectedItem();
    }
    item->setSubItem(1, Database);
    // The report names the profile folder as the file.
    ReportTextsNotKept(w.notKept, QString::fromStdString(folder.string()), ProfileTitle);
}

// An empty list or no selection returns silently. Each refusal names the entry and leaves both the
// folder and the list entry in place.
void deleteProfileFolder(ProfileList& frm) {
    if (frm.Entries().ItemCount() == 0)
        return;
    forms::ListItem* item = frm.Entries().SelectedItem();
    if (!item)
        return;
    // An old copy set aside by a save is never to come back once it is gone.
    platform::FinishFolderReplacements(frm.Root());
    const auto folder = SelectedProfileFolder(frm);
    const auto refuse = [&](const QString& why) {
        forms::MsgBox(
            QStringLiteral("The profile \"%1\" was not deleted: %2").arg(item->Text(), why),
            forms::vbExclamation, ProfileTitle);
    };
    if (!folder)
        return refuse(QStringLiteral("its entry names no profile folder"));
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link, even one to a folder, is refused
    // below as not a folder.
    const auto status = fs::symlink_status(*folder, ec);
    if (fs::is_directory(status)) {
        // Every entry is checked before the first goes: a delete that stopped
        // half-way would leave an entry without its header.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(*folder, ec)) {
            // A subfolder, a link or any other non-plain entry refuses the whole delete.
            if (!fs::is_regular_file(fs::symlink_status(entry.path(), ec)))
                return refuse(QStringLiteral("the folder %1 holds more than profile files (%2)")
                                  .arg(QString::fromStdString(folder->string()),
                                       QString::fromStdString(entry.path().filename().string())));
            files.push_back(entry.path());
        }
        // A listing error, or a missing write or search right on the folder or its parent, refuses
        // before any file is removed.
        if (ec || ::access(folder->c_str(), W_OK | X_OK) != 0 ||
            ::access(folder->parent_path().c_str(), W_OK | X_OK) != 0)
            return refuse(QStringLiteral("the folder %1 cannot be changed")
                              .arg(QString::fromStdString(folder->string())));
        // Single removal errors are not checked here; they show up as the folder failing to be
        // removed below.
        for (const fs::path& f : files)
            fs::remove(f, ec);
        ec.clear();
        // A false return with no error means the folder was still not empty, and that is reported
        // as holding more than profile files.
        if (!fs::remove(*folder, ec) || ec)
            return refuse(QStringLiteral("the folder %1 cannot be removed (%2)")
                              .arg(QString::fromStdString(folder->string()),
                                   ec ? QString::fromStdString(ec.message())
                                      : QStringLiteral("it holds more than profile files")));
    } else if (fs::exists(status)) {
        return refuse(
            QStringLiteral("%1 is not a folder").arg(QString::fromStdString(folder->string())));
    }
    // A folder already gone leaves only its entry to remove.
    frm.Entries().removeItem(item->Index());
}

// ---- Reading

// One profile folder being restored: its files by lower-case name, and the
// values that could not be put in place.
class ProfileReader {
public:
    // Lists the folder once, keyed by lower-cased name so every later lookup ignores case. An
    // unreadable folder gives no files, so each value then reads as missing.
    explicit ProfileReader(const fs::path& folder) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            files_[fileName(entry.path()).toLower()] = entry.path();
    }

    // Looks up the name plus ".dat" in any case.
    std::optional<fs::path> file(const QString& name) const {
        const auto it = files_.find(dat(name).toLower());
        if (it == files_.end())
            return std::nullopt;
        return it->second;
    }

    // The record, Empty for a missing file, nothing (and the name noted) for a
    // damaged one.
    std::optional<rt::Value> value(const QString& name) {
        const auto f = file(name);
        if (!f)
            return rt::Value();
        try {
            return project::LoadVarFromFile(*f);
        } catch (const std::exception&) {
            damaged << name;
            return std::nullopt;
        }
    }
    // Same rules as value: a missing file gives no lines, and a failed read names the file as
    // damaged and gives nothing.
    std::optional<QStringList> lines(const QString& name) {
        const auto f = file(name);
        if (!f)
            return QStringList();
        try {
            return ReadProfileLines(*f);
        } catch (const std::exception&) {
            damaged << name;
            return std::nullopt;
        }
    }

    // Names of the value files that could not be read or taken, in the order they were met.
    QStringList damaged;

private:
    std::map<QString, fs::path> files_;
};

// What a profile value is, for writing it and for checking what is read.
enum class VarKind { Text, Secret, Check, Option, Scratch, Int16, Flag, Table, Count };

// A profile being restored: the project read from its files, the controls
// to leave as they are (their values damaged), and the tables and
// generation values to put in place once the lists are back.
struct Restoring {
    // Filled from the files and handed to workbench::ShowProject in one piece.
    project::Project p;
    // Control names that ShowProject must leave as they are.
    QSet<QString> keep;
    // Puts queued with their value file names. LoadProfile runs them inside ShowProject's
    // callback, and a put that throws names its file as damaged.
    std::vector<std::pair<QString, std::function<void()>>> data;
    // The saved sort, which names the direction in profiles without its file.
    std::optional<QString> SqlSort;
};

// One value file. A value of the project's controls maps to a Project member
// (`member`, the control's name); a table or generation value is read from
// where it lives and put in place after the lists.
struct ProfileVar {
    // The value file name, without ".dat".
    QString name;
    VarKind kind;
    // Gives the value to save, from the project or from the live tables and generation values.
    std::function<rt::Value(const project::Project&)> get;
    // Receives a value already checked for the kind (a secret opened); throws
    // for a value that cannot be taken.
    std::function<void(Restoring&, rt::Value)> set;
    // The control's name for a Project member. It is empty for generation values, tables and
    // counts, which have no control to keep.
    QString member;
};

// The read value as the kind wants it, or nothing when it is of another kind.
// A missing file (Empty) is the kind's empty value; for a table, nothing to
// put in place (the table keeps what it has).
std::optional<rt::Value> asKind(VarKind kind, rt::Value v, bool& keep) {
    // keep is cleared on entry and set only for a missing table.
    keep = false;
    switch (kind) {
    case VarKind::Text:
    case VarKind::Secret:
        if (v.isEmpty())
            return rt::Value(QString());
        if (v.kind() != rt::Kind::String)
            return std::nullopt;
        if (kind == VarKind::Secret) {
            const auto clear = platform::UnprotectText(v.toString());
            if (!clear)
                return std::nullopt;
            return rt::Value(*clear);
        }
        return v;
    // Check boxes take integers 0 to 2: 1 passes, while 3, a string or a boolean is refused.
    case VarKind::Check:
        if (v.isEmpty())
            return rt::Value(int16_t(0));
        if (v.kind() != rt::Kind::Integer || v.toLong() < 0 || v.toLong() > 2)
            return std::nullopt;
        return v;
    case VarKind::Option:
    case VarKind::Flag:
        if (v.isEmpty())
            return rt::Value(false);
        if (v.kind() != rt::Kind::Boolean)
            return std::nullopt;
        return v;
    // A scratch value takes any kind except a table, Empty included.
    case VarKind::Scratch:
        if (v.isTable())
            return std::nullopt;
        return v;
    // Example: a Count of -1 is refused, while an Int16 of -1 passes.
    case VarKind::Int16:
    case VarKind::Count:
        if (v.isEmpty())
            return rt::Value(int16_t(0));
        if (v.kind() != rt::Kind::Integer || (kind == VarKind::Count && v.toLong() < 0))
            return std::nullopt;
        return v;
    case VarKind::Table:
        if (v.isEmpty()) {
            keep = true;
            return v;
        }
        if (!v.isTable())
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// Reads one value file into the restoring project; a damaged one is named
// and its control kept as it is.
void restore(ProfileReader& r, Restoring& out, const ProfileVar& var) {
    // Names the file as damaged and keeps the control, so the window shows what it had before the
    // restore.
    const auto damaged = [&] {
        r.damaged << var.name;
        if (!var.member.isEmpty())
            out.keep.insert(var.member);
    };
    auto read = r.value(var.name);
    // The reader has already named the damaged file, so only the control is kept here.
    if (!read) {
        if (!var.member.isEmpty())
            out.keep.insert(var.member);
        return;
    }
    bool keep = false;
    auto v = asKind(var.kind, std::move(*read), keep);
    if (!v)
        return damaged();
    // A missing table leaves the live table as it is; set is not called.
    if (keep)
        return;
    try {
        var.set(out, std::move(*v));
    } catch (const std::exception&) {
        damaged();
    }
}

using Project = project::Project;

// Builds get and set for a Project member by its type. A QString is saved as text, an int or
// CheckValue as a 16-bit integer, and any other type as a boolean. control is given when the
// control's name differs from the file name.
template <class M>
ProfileVar member(const char* name, VarKind kind, M Project::*m, const char* control = nullptr) {
    ProfileVar v{QString::fromLatin1(name), kind, nullptr, nullptr,
                 QString::fromLatin1(control ? control : name)};
    if constexpr (std::is_same_v<M, QString>) {
        v.get = [m](const Project& p) { return rt::Value(p.*m); };
        v.set = [m](Restoring& r, rt::Value x) { r.p.*m = x.toString(); };
    } else if constexpr (std::is_same_v<M, int>) {
        v.get = [m](const Project& p) { return rt::Value(int16_t(p.*m)); };
        v.set = [m](Restoring& r, rt::Value x) { r.p.*m = int(x.toLong()); };
    } else if constexpr (std::is_same_v<M, project::CheckValue>) {
        v.get = [m](const Project& p) { return rt::Value(int16_t((p.*m).value)); };
        v.set = [m](Restoring& r, rt::Value x) {
            r.p.*m = project::CheckValue::of(int(x.toLong()));
        };
    } else {
        v.get = [m](const Project& p) { return rt::Value(bool(p.*m)); };
        v.set = [m](Restoring& r, rt::Value x) { r.p.*m = x.toBool(); };
    }
    return v;
}
ProfileVar text(const char* name, QString Project::*m) {
    return member(name, VarKind::Text, m);
}
ProfileVar secret(const char* name, QString Project::*m) {
    return member(name, VarKind::Secret, m);
}
template <class M> ProfileVar checkBox(const char* name, M Project::*m) {
    return member(name, VarKind::Check, m);
}
ProfileVar option(const char* name, bool Project::*m, const char* control = nullptr) {
    return member(name, VarKind::Option, m, control);
}
// The value is first tried on a throwaway Generation, so a wrong kind is refused without touching
// project::G. The real Set is queued to run with the other puts. A SqlSort that passes is
// remembered for the sort direction.
ProfileVar state(const char* name, VarKind kind) {
    const QString n = QString::fromLatin1(name);
    return {n, kind, [n](const Project&) { return project::G.Get(n); },
            [n](Restoring& r, rt::Value v) {
                project::Generation scratch;
                if (!scratch.Set(n, v))
                    throw rt::Error(rt::Error::TypeMismatch, QStringLiteral("Type mismatch"));
                if (n == QLatin1String("SqlSort"))
                    r.SqlSort = scratch.SqlSort;
                r.data.emplace_back(n, [n, v] { project::G.Set(n, v); });
            },
            QString()};
}
// check may throw to refuse the table. put, when given, replaces the move into t. t is held by
// reference, so it must outlive every queued put.
ProfileVar table(const char* name, rt::Table& t, std::function<void(const rt::Table&)> check = {},
                 std::function<void(rt::Table)> put = {}) {
    const QString n = QString::fromLatin1(name);
    return {n, VarKind::Table, [&t](const Project&) { return rt::Value(t); },
            [&t, n, check, put](Restoring& r, rt::Value v) {
                if (check)
                    check(v.table());
                // Tables can be large: moved, never copied, into place.
                auto held = std::make_shared<rt::Value>(std::move(v));
                r.data.emplace_back(n, [&t, put, held] {
                    if (put)
                        put(std::move(held->table()));
                    else
                        t = std::move(held->table());
                });
            },
            QString()};
}
// restoreOrder lists each count after its table, so the queued put runs once that table is back
// and clamps to rows() at that time. Example: a saved 50 over a table ending at 40 gives 40.
ProfileVar count(const char* name, int16_t& n, std::function<int()> rows) {
    const QString file = QString::fromLatin1(name);
    return {file, VarKind::Count, [&n](const Project&) { return rt::Value(n); },
            [&n, file, rows](Restoring& r, rt::Value v) {
                const long saved = v.toLong();
                // Clamped to the table as it is once the tables are back.
                r.data.emplace_back(file, [&n, rows, saved] {
                    n = static_cast<int16_t>(std::min<long>(saved, rows()));
                });
            },
            QString()};
}

// The style table, checked and adopted as one loaded from a file: in a
// project profile and as the one value of a colour profile.
ProfileVar styleTable() {
    // AdoptLoadedStyleTable reports under the profile title any background pictures it clears.
    return table("CSSStyle", project::CSSStyle, project::CheckStyleTable,
                 [](rt::Table t) { AdoptLoadedStyleTable(std::move(t), ProfileTitle); });
}

// An undimensioned table, or a negative upper bound, counts as 0.
int lastIndex(const rt::Table& t) {
    return t.dimensioned() ? std::max(0, t.ubound1()) : 0;
}

// Every value file of a project profile, in the order saving writes them.
// The lists and combo boxes go between MenuArray and eEntryFormHeader; the
// sort direction, which the lists' handlers reset, comes last.
std::vector<ProfileVar> profileVars() {
    // Built anew on each call. The table and count entries refer to the global tables, and
    // SaveProfile writes in this order, with the list files just before eEntryFormHeader.
    std::vector<ProfileVar> v = {
        text("eOutputfile", &Project::eOutputfile),
        text("eFilename", &Project::eFilename),
        // A connect text with the password the pages sign in with.
        secret("eDSNName", &Project::eDSNName),
        checkBox("eIsFramePage", &Project::eIsFramePage),
        option("eDateFormatUS", &Project::eDateFormatUS),
        option("eDateFormatNonUS", &Project::eDateFormatNonUS),
        option("eDateMSSQLserver", &Project::eDateMSSQLserver),
        option("eDATEmySQLserver", &Project::eDATEmySQLserver),
        checkBox("eShowKeyInListView", &Project::eShowKeyInListView),
        option("eDSNIsVar", &Project::eDSNIsVar),
        option("eDSNIsASessionVar", &Project::eDSNIsASessionVar),
        option("eDSNIsDSNLess", &Project::eDSNIsDSNLess),
        option("eDSNisAString", &Project::eDSNisAString),
        secret("eFinalDSN", &Project::eFinalDSN),
        option("eDSNisMYSql", &Project::eDSNisMYSql),
        text("eMySqlDatabaseISP", &Project::eMySqlDatabaseISP),
        secret("eMySqlpasswordISP", &Project::eMySqlpasswordISP),
        text("eMySqlserveraddressISP", &Project::eMySqlserveraddressISP),
        text("eMySqlusernameISP", &Project::eMySqlusernameISP),
        checkBox("eNameEnablePassword", &Project::eNameEnablePassword),
        text("eHeaderText", &Project::eHeaderText),
        text("efootertext", &Project::efootertext),
        text("eWebmasterEmail", &Project::eWebmasterEmail),
        text("eWebmastertext", &Project::eWebmastertext),
        checkBox("eHeadrAsMarquee", &Project::eHeadrAsMarquee),
        checkBox("eFooterAsMarguee", &Project::eFooterAsMarguee),
        option("eConveretAccessdatabaseradio", &Project::eConveretAccessdatabaseRadio,
               "eConveretAccessdatabaseRadio"),
        option("eConvertODBCdatabaseradio", &Project::eConvertODBCdatabaseRadio,
               "eConvertODBCdatabaseRadio"),
        option("eConvertMYsqlRadio", &Project::eConvertMYsqlRadio),
        option("eConvertMSSQLserverRadio", &Project::eConvertMSSQLserverRadio),
        text("eODBCDSNName", &Project::eODBCDSNName),
        checkBox("eOwnMenuCreated", &Project::eOwnMenuCreated),
        text("eFrameName", &Project::eFrameName),
        text("eStyleSheetFilename", &Project::eStyleSheetFilename),
        checkBox("eAllowAddRecords", &Project::eAllowAddRecords),
        checkBox("eAllowCopyRecords", &Project::eAllowCopyRecords),
        checkBox("eAllowDeleterecs", &Project::eAllowDeleterecs),
        checkBox("eAllowSaveRecords", &Project::eAllowSaveRecords),
        checkBox("eAllowSearchInRecords", &Project::eAllowSearchInRecords),
        checkBox("eAllowHypelinkInListView", &Project::eAllowHypelinkInListView),
        checkBox("eUniqueKeyManuel", &Project::eUniqueKeyManuel),
        text("eGraphichFieldName", &Project::eGraphichFieldName),
        text("ePictureRows", &Project::ePictureRows),
        text("ePictureCols", &Project::ePictureCols),
        text("eLocationOfPicfilesOnServer", &Project::eLocationOfPicfilesOnServer),
        text("eFixPictureSize", &Project::eFixPictureSize),
        text("ePictureHeightInPixel", &Project::ePictureHeightInPixel),
        text("ePictureWidhtInPixel", &Project::ePictureWidhtInPixel),
        text("eClickPictureForFUllScreen", &Project::eClickPictureForFUllScreen),
        text("ePictureBorderSize", &Project::ePictureBorderSize),
        checkBox("eCreateCSSpage", &Project::eCreateCSSpage),
        checkBox("eCreateGlobalSub", &Project::eCreateGlobalSub),
        checkBox("eCreateDefaultform", &Project::eCreateDefaultform),
        checkBox("eCreateEntryform", &Project::eCreateEntryform),
        checkBox("eCreateListform", &Project::eCreateListform),
        checkBox("eCreateSearchForm", &Project::eCreateSearchForm),
        checkBox("eCreateSQLpage", &Project::eCreateSQLpage),
        checkBox("eCreateThePrintPage", &Project::eCreateThePrintPage),
        checkBox("EAllowToPrint", &Project::EAllowToPrint),
        state("ErrText", VarKind::Text),
        state("a", VarKind::Scratch),
        state("b", VarKind::Scratch),
        state("X", VarKind::Scratch),
        state("xx", VarKind::Int16),
        state("FieldsArray", VarKind::Table),
        state("SortArray", VarKind::Table),
        state("AddToArray", VarKind::Flag),
    };
    for (const char* name : {"QU", "TmpStr", "AspFileName", "Progversion", "tableStyleStr",
                             "TEXTAREAHEIGHT", "TEXTAREAWIDTH", "TABLEBORDER", "CELLPADDING",
                             "CELLSPACING", "FrameStr", "DEFAULTDOC", "SqlSort"})
        v.push_back(state(name, VarKind::Text));
    v.push_back(state("Firstrun", VarKind::Flag));
    v.push_back(state("MainKeyType", VarKind::Text));
    v.push_back(state("USERNAME", VarKind::Text));
    // The generation's password is saved protected, like the secret controls.
    v.push_back(state("PASSWORD", VarKind::Secret));
    for (const char* name :
         {"backgroundstr", "HeaderStr", "FooterStr", "RooloverStr", "backgroundsoundstr"})
        v.push_back(state(name, VarKind::Text));
    v.push_back(table("FieldInfo", project::FieldInfo));
    v.push_back(count("FieldInfoCount", project::FieldInfoCount,
                      [] { return lastIndex(project::FieldInfo); }));
    v.push_back(table("OdbcFieldInfo", project::OdbcFieldInfo));
    v.push_back(table("OdbcFieldInfoKey", project::OdbcFieldInfoKey));
    v.push_back(count("OdbcFieldInfoCount", project::OdbcFieldInfoCount,
                      [] { return lastIndex(project::OdbcFieldInfo); }));
    v.push_back(count("OdbcFieldInfoKeyCount", project::OdbcFieldInfoKeyCount,
                      [] { return lastIndex(project::OdbcFieldInfoKey); }));
    v.push_back(styleTable());
    // MenuArray has no check; AdoptMenuTable takes the loaded table.
    v.push_back(table("MenuArray", project::MenuArray, {},
                      [](rt::Table t) { project::AdoptMenuTable(t); }));
    v.push_back(text("eEntryFormHeader", &Project::eEntryFormHeader));
    v.push_back(text("eSearchFormHeader", &Project::eSearchFormHeader));
    v.push_back(text("eListFormHeader", &Project::eListFormHeader));
    v.push_back(text("ePrintformheader", &Project::ePrintformheader));
    v.push_back(text("eLoginFromheader", &Project::eLoginFromheader));
    v.push_back(text("eMenuFormHeader", &Project::eMenuFormHeader));
    v.push_back(option("eVORNmenulayout", &Project::eVORNmenulayout));
    v.push_back(option("eMSAccessMenuLayout", &Project::eMSAccessMenuLayout));
    v.push_back(text("eEntryFormHorizontalAlignment", &Project::eEntryFormHorizontalAlignment));
    v.push_back(text("eEntryFormVerticalAlignment", &Project::eEntryFormVerticalAlignment));
    // Saved last. restoreOrder reads it right after the lists and, when its file is missing,
    // derives it from SqlSort.
    v.push_back(option("eSortDescending", &Project::eSortDescending));
    return v;
}

// The profile's lists and combo boxes, by their controls' names.
struct ProfileLists {
    // Pairs of control name and member of Project::Lists, used the same way by save and restore.
    std::vector<std::pair<QString, Project::ListState Project::Lists::*>> lists;
    std::vector<std::pair<QString, Project::ComboState Project::Lists::*>> combos;
};

const ProfileLists& profileLists() {
    static const ProfileLists lists = {
        {{"eDatabases", &Project::Lists::eDatabases},
         {"eListOfFields", &Project::Lists::eListOfFields},
         {"eListOfFIeldsSelected", &Project::Lists::eListOfFIeldsSelected},
         {"eListOfIndex", &Project::Lists::eListOfIndex},
         {"eSearchField", &Project::Lists::eSearchField}},
        {{"eManuelUniqeKey", &Project::Lists::eManuelUniqeKey},
         {"eKeysort", &Project::Lists::eKeysort}}};
    return lists;
}

// The order of the files as the restore reads them: the source and its
// connect line first, the date option last (the order the windows are set
// in); the lists and combo boxes come before "eSortDescending".
const QStringList& restoreOrder() {
    // Built once. A file whose name is missing here is never read by LoadProfile, even though
    // SaveProfile writes it.
    static const QStringList order = [] {
        QStringList o = {"eFilename",
                         "eODBCDSNName",
                         "eDSNName",
                         "eConveretAccessdatabaseradio",
                         "eConvertODBCdatabaseradio",
                         "eConvertMYsqlRadio",
                         "eConvertMSSQLserverRadio",
                         "eDSNIsVar",
                         "eDSNIsASessionVar",
                         "eDSNIsDSNLess",
                         "eDSNisAString",
                         "eDSNisMYSql",
                         "eMySqlDatabaseISP",
                         "eMySqlpasswordISP",
                         "eMySqlserveraddressISP",
                         "eMySqlusernameISP",
                         "eFinalDSN",
                         "eOutputfile",
                         "eIsFramePage",
                         "eShowKeyInListView",
                         "eNameEnablePassword",
                         "eHeaderText",
                         "efootertext",
                         "eWebmasterEmail",
                         "eWebmastertext",
                         "eHeadrAsMarquee",
                         "eFooterAsMarguee",
                         "eOwnMenuCreated",
                         "eFrameName",
                         "eStyleSheetFilename",
                         "eAllowAddRecords",
                         "eAllowCopyRecords",
                         "eAllowDeleterecs",
                         "eAllowSaveRecords",
                         "eAllowSearchInRecords",
                         "eAllowHypelinkInListView",
                         "EAllowToPrint",
                         "eUniqueKeyManuel",
                         "eCreateCSSpage",
                         "eCreateGlobalSub",
                         "eCreateDefaultform",
                         "eCreateEntryform",
                         "eCreateListform",
                         "eCreateSearchForm",
                         "eCreateSQLpage",
                         "eCreateThePrintPage",
                         "ErrText",
                         "a",
                         "b",
                         "X",
                         "xx",
                         "QU",
                         "TmpStr",
                         "AspFileName",
                         "Progversion",
                         "tableStyleStr",
                         "TEXTAREAHEIGHT",
                         "TEXTAREAWIDTH",
                         "TABLEBORDER",
                         "CELLPADDING",
                         "CELLSPACING",
                         "FrameStr",
                         "DEFAULTDOC",
                         "SqlSort",
                         "Firstrun",
                         "MainKeyType",
                         "USERNAME",
                         "PASSWORD",
                         "backgroundstr",
                         "HeaderStr",
                         "FooterStr",
                         "RooloverStr",
                         "backgroundsoundstr"};
        // Lists first, then combo boxes, each in their profileLists order.
        for (const auto& [name, m] : profileLists().lists)
            o << name;
        for (const auto& [name, m] : profileLists().combos)
            o << name;
        o << QStringList{"eSortDescending",
                         "FieldsArray",
                         "SortArray",
                         "AddToArray",
                         "MenuArray",
                         "FieldInfo",
                         "FieldInfoCount",
                         "OdbcFieldInfo",
                         "OdbcFieldInfoKey",
                         "OdbcFieldInfoCount",
                         "OdbcFieldInfoKeyCount",
                         "CSSStyle",
                         "eEntryFormHeader",
                         "eSearchFormHeader",
                         "eListFormHeader",
                         "ePrintformheader",
                         "eLoginFromheader",
                         "eMenuFormHeader",
                         "eVORNmenulayout",
                         "eMSAccessMenuLayout",
                         "eEntryFormVerticalAlignment",
                         "eEntryFormHorizontalAlignment",
                         "eGraphichFieldName",
                         "ePictureRows",
                         "ePictureCols",
                         "eLocationOfPicfilesOnServer",
                         "eFixPictureSize",
                         "ePictureHeightInPixel",
                         "ePictureWidhtInPixel",
                         "eClickPictureForFUllScreen",
                         "ePictureBorderSize",
                         "eDateFormatUS",
                         "eDateFormatNonUS",
                         "eDateMSSQLserver",
                         "eDATEmySQLserver"};
        return o;
    }();
    return order;
}

// Writes one line per item: the quoted item, a comma, and #TRUE# or #FALSE# for its selection. An
// item past the end of selected counts as unselected. Example: items A and B with B selected give
// "A",#FALSE# and "B",#TRUE#.
void addList(ProfileWriter& w, const QString& name, const Project::ListState& s) {
    QStringList lines;
    for (qsizetype i = 0; i < s.items.size(); ++i)
        lines << QuotedField(s.items[i]) + QLatin1Char(',') +
                     (i < qsizetype(s.selected.size()) && s.selected[std::size_t(i)]
                          ? QStringLiteral("#TRUE#")
                          : QStringLiteral("#FALSE#"));
    w.lines(name, s.items, lines);
}

// Every line repeats the box's text as its second field, because readCombo takes the text from the
// last line. A box with no items writes an empty file, and its text is then neither written nor
// tested.
void addCombo(ProfileWriter& w, const QString& name, const Project::ComboState& s) {
    QStringList texts = s.items, lines;
    for (const QString& item : s.items)
        lines << QuotedField(item) + QLatin1Char(',') + QuotedField(s.text);
    if (!s.items.isEmpty())
        texts << s.text;
    w.lines(name, texts, lines);
}

// A selection is #TRUE# in any case, and a line without a second field is unselected. A missing
// file gives an empty list; a damaged file gives nothing.
std::optional<Project::ListState> readList(ProfileReader& r, const QString& name) {
    const auto lines = r.lines(name);
    if (!lines)
        return std::nullopt;
    Project::ListState s;
    for (const QString& line : *lines) {
        const QStringList fields = SplitProfileLine(line);
        s.items << fields.value(0);
        s.selected.push_back(
            fields.value(1).compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0);
    }
    return s;
}

// Example: the lines "A","B" and "B","B" give items A and B with text B. An empty file gives no
// items and an empty text.
std::optional<Project::ComboState> readCombo(ProfileReader& r, const QString& name) {
    const auto lines = r.lines(name);
    if (!lines)
        return std::nullopt;
    Project::ComboState s;
    for (const QString& line : *lines) {
        const QStringList fields = SplitProfileLine(line);
        s.items << fields.value(0);
        s.text = fields.value(1);
    }
    return s;
}

// Names in the order the restore meets them, whatever step found them
// damaged.
void sortByRestoreOrder(QStringList& names) {
    // A name not in restoreOrder gets index -1 and so sorts first. stable_sort keeps equal
    // positions in the order they were collected.
    const QStringList& order = restoreOrder();
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return order.indexOf(a) < order.indexOf(b);
    });
}

// The names are joined by commas into one message.
void reportDamaged(const QStringList& damaged) {
    if (damaged.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("These values of the profile are damaged or of the wrong kind "
                                 "and were not restored:\r\n") +
                      damaged.join(QStringLiteral(", ")),
                  forms::vbExclamation, ProfileTitle);
}

} // namespace

// Writes one value file directly into the selected folder, with no staging and no header. Does
// nothing when no profile is selected.
void SaveProfileVar(const QString& Name, const rt::Value& Value, ProfileList& frm) {
    if (const auto folder = SelectedProfileFolder(frm))
        project::SaveVarToFile(*folder / dat(Name).toStdString(), Value);
}

// The file is looked up in any case. With no selected profile, the result is Empty.
rt::Value LoadProfileVar(const QString& Name, ProfileList& frm) {
    const auto folder = SelectedProfileFolder(frm);
    return folder ? project::LoadVarFromFile(ProfileFile(*folder, dat(Name))) : rt::Value();
}

rt::Value LoadProfileGlobal(const QString& Name, ProfileList& frm) {
    return LoadProfileVar(Name, frm);
}

namespace {

// Runs f on the selected profile's folder; nothing when none is selected.
template <class F> void inSelectedFolder(ProfileList& frm, F f) {
    if (const auto folder = SelectedProfileFolder(frm))
        f(*folder);
}

} // namespace

// Rewrites only this box's file, named after the control, and removes any copy of it in other
// casing.
void SaveListBox(forms::ListBox& ListBox, ProfileList& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileWriter w;
        addList(w, ListBox.Name(), workbench::ReadList(ListBox));
        w.writeInto(folder);
    });
}

// A missing file shows an empty list; a damaged file leaves the box as it is.
void LoadListBox(forms::ListBox& ListBox, ProfileList& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileReader r(folder);
        if (const auto s = readList(r, ListBox.Name()))
            workbench::ShowList(ListBox, *s);
    });
}

void SaveComboBox(forms::ComboBox& ComboBox, ProfileList& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileWriter w;
        addCombo(w, ComboBox.Name(), workbench::ReadCombo(ComboBox));
        w.writeInto(folder);
    });
}

// As LoadListBox: a missing file shows an empty combo box, and a damaged one is left alone.
void LoadComboBox(forms::ComboBox& ComboBox, ProfileList& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileReader r(folder);
        if (const auto s = readCombo(r, ComboBox.Name()))
            workbench::ShowCombo(ComboBox, *s);
    });
}

void SaveColorProfileVar(const QString& Name, const rt::Value& Value, ProfileList& frm) {
    SaveProfileVar(Name, Value, frm);
}

rt::Value LoadColorProfileVar(const QString& Name, ProfileList& frm) {
    return LoadProfileVar(Name, frm);
}

// Every file is built before anything is touched. When ReadProject gives nothing, the save ends
// without writing. An exception while reading or encoding is reported and writes nothing. Secrets
// go through ProfileWriter::secret, and the list and combo files are added just before
// eEntryFormHeader.
void SaveProfile(ProfileList& frm, const QString& Description, const QString& Database,
                 const QString& Key) {
    ProfileWriter w;
    try {
        const std::optional<Project> p = workbench::ReadProject();
        if (!p)
            return;
        for (const ProfileVar& var : profileVars()) {
            if (var.name == QLatin1String("eEntryFormHeader")) {
                for (const auto& [name, m] : profileLists().lists)
                    addList(w, name, p->lists.*m);
                for (const auto& [name, m] : profileLists().combos)
                    addCombo(w, name, p->lists.*m);
            }
            if (var.kind == VarKind::Secret)
                w.secret(var.name, var.get(*p).toString());
            else
                w.value(var.name, var.get(*p));
        }
    } catch (const std::exception& e) {
        forms::MsgBox(QStringLiteral("The profile was not saved: ") + rt::errorText(e),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    saveProfileFiles(frm, Description, Database, Key, w);
}

// Needs a selected profile and an open project. Replacements left unfinished are completed first,
// as in a save, so the folder read is the one the last save finished.
void LoadProfile(ProfileList& frm) {
    const auto folder = SelectedProfileFolder(frm);
    if (!folder || !workbench::ProjectOpen())
        return;
    platform::FinishFolderReplacements(frm.Root());
    // A folder emptied or removed by hand would restore every value as empty.
    const QString header = dat(QString::fromStdString(folder->filename().string()));
    std::error_code ec;
    if (!fs::is_regular_file(ProfileFile(*folder, header), ec)) {
        forms::MsgBox(QStringLiteral("The profile \"%1\" was not opened: the folder %2 holds no "
                                     "file %3.")
                          .arg(frm.Entries().SelectedItem()->Text(),
                               QString::fromStdString(folder->string()), header),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    forms::WaitCursor wait;
    const std::vector<ProfileVar> vars = profileVars();
    // byName points into vars, which lives until the function returns.
    std::map<QString, const ProfileVar*> byName;
    for (const ProfileVar& var : vars)
        byName[var.name] = &var;

    // Every file is read into a Project first; the windows are then set from
    // it in one pass, the tables and generation values after the lists.
    ProfileReader r(*folder);
    Restoring out;
    for (const QString& name : restoreOrder()) {
        if (const auto it = byName.find(name); it != byName.end()) {
            // SqlSort comes earlier in restoreOrder, so a valid saved sort is known here;
            // otherwise the current generation's sort decides. Example: "Name DESC" sets
            // descending, and "Name ASC" does not.
            if (name == QLatin1String("eSortDescending") && !r.file(name)) {
                // Profiles without the direction file: the saved sort says it.
                out.p.eSortDescending = out.SqlSort.value_or(project::G.SqlSort)
                                            .endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
                continue;
            }
            restore(r, out, *it->second);
            continue;
        }
        // A name that is neither a value file nor a list is passed over. A damaged list file keeps
        // its control as it is.
        const auto readInto = [&](const auto& boxes, auto read) {
            for (const auto& [box, m] : boxes)
                if (box == name) {
                    if (const auto s = read(r, name))
                        out.p.lists.*m = *s;
                    else
                        out.keep.insert(name);
                }
        };
        readInto(profileLists().lists, readList);
        readInto(profileLists().combos, readCombo);
    }

    QStringList damaged = r.damaged;
    // ShowProject sets the windows from out.p and leaves the kept controls alone. Its callback
    // runs the queued puts, catching each throw so that one bad table does not stop the rest. It
    // returns the controls it could not set.
    const QStringList failed = workbench::ShowProject(
        out.p,
        [&] {
            for (const auto& [name, put] : out.data) {
                try {
                    put();
                } catch (const std::exception&) {
                    damaged << name;
                }
            }
        },
        out.keep);
    // Named by the control; reported by the value file.
    for (const QString& name : failed) {
        // Mapped back through member to the value file name. A control with no matching var is
        // reported under its own name.
        const auto var = std::find_if(vars.begin(), vars.end(),
                                      [&](const ProfileVar& v) { return v.member == name; });
        damaged << (var != vars.end() ? var->name : name);
    }
    sortByRestoreOrder(damaged);
    reportDamaged(damaged);
}

void DeleteProfile(ProfileList& frm) {
    deleteProfileFolder(frm);
}

void SaveColorProfile(ProfileList& frm, const QString& Description, const QString& Database,
                      const QString& Key) {
    ProfileWriter w;
    // Only the style table is written. The next line replaces what value() noted with the style
    // table's own not-kept list; saveProfileFiles then adds the header.
    w.value(QStringLiteral("CSSStyle"), rt::Value(project::CSSStyle));
    w.notKept = project::StyleTextsNotKept();
    saveProfileFiles(frm, Description, Database, Key, w);
}

// Unlike LoadProfile, needs neither a header file nor an open project. The style table is checked,
// then adopted at once, and a missing file leaves the table as it is.
void LoadColorProfile(ProfileList& frm) {
    const auto folder = SelectedProfileFolder(frm);
    if (!folder)
        return;
    forms::WaitCursor wait;
    platform::FinishFolderReplacements(frm.Root());
    ProfileReader r(*folder);
    Restoring out;
    restore(r, out, styleTable());
    for (const auto& [name, put] : out.data)
        put();
    reportDamaged(r.damaged);
}

void DeleteColorProfile(ProfileList& frm) {
    deleteProfileFolder(frm);
}

} // namespace styles
