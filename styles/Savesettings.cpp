#include "styles/Savesettings.h"

#include "forms/Interaction.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "workbench/FieldLists.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>

#include <unistd.h>

namespace styles {

namespace fs = std::filesystem;

namespace {

const QString ProfileTitle = QStringLiteral("VORN Profile");
constexpr int LastProfileNumber = 32767;
constexpr qint64 MaxLineFileBytes = 4 * 1024 * 1024;

QString dat(const QString& name) {
    return name + QStringLiteral(".dat");
}

QString fileName(const fs::path& p) {
    return QString::fromStdString(p.filename().string());
}

// A folder name that can only mean a folder directly inside the root.
bool plainFolderName(const QString& d) {
    return !d.isEmpty() && d != QLatin1String(".") && d != QLatin1String("..") &&
           !d.contains(QLatin1Char('/')) && !d.contains(QLatin1Char('\\')) && !d.contains(QChar(0));
}

} // namespace

QString QuotedField(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList SplitProfileLine(const QString& line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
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

std::optional<fs::path> SelectedProfileFolder(ProfileManager& frm) {
    const forms::ListItem* item = frm.eSavedFilesListView.SelectedItem();
    if (!item || !item->Key().startsWith(QLatin1String("KEY")))
        return std::nullopt;
    const QString d = item->Key().mid(3);
    if (!plainFolderName(d))
        return std::nullopt;
    // The colour profiles' folder is never a project profile.
    if (dynamic_cast<frmProfiles*>(&frm) && d == QLatin1String("colorset"))
        return std::nullopt;
    return frm.Root() / d.toStdString();
}

namespace {

// ---- Writing: every file of a profile is made in memory first.

struct ProfileFileBytes {
    QString name;
    QByteArray bytes;
};

class ProfileWriter {
public:
    void value(const QString& name, const rt::Value& v) {
        files.push_back({dat(name), EncodeValueRecord(v)});
        if (v.kind() == rt::Kind::String && !KeptAsTyped(v.toString()))
            notKept << QStringLiteral("%1: %2").arg(name, v.toString());
        if (v.isTable())
            for (const TextNotKept& t : TextsNotKept(v.table()))
                notKept
                    << QStringLiteral("%1(%2, %3): %4").arg(name).arg(t.row).arg(t.col).arg(t.text);
    }
    void secret(const QString& name, const QString& clear) {
        files.push_back({dat(name), EncodeValueRecord(rt::Value(platform::ProtectText(clear)))});
    }
    void lines(const QString& name, const QStringList& texts, const QStringList& lineTexts) {
        QString all;
        for (const QString& line : lineTexts)
            all += line + QStringLiteral("\r\n");
        files.push_back({dat(name), rt::toWindows1252(all)});
        for (const QString& t : texts)
            if (!KeptAsTyped(t))
                notKept << QStringLiteral("%1: %2").arg(name, t);
    }

    // Writes the files; a differently-cased file of the same name (a profile
    // made on Windows) is replaced, not left beside the new one.
    void writeInto(const fs::path& folder) const {
        std::map<QString, std::vector<fs::path>> existing;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            existing[fileName(entry.path()).toLower()].push_back(entry.path());
        for (const ProfileFileBytes& f : files) {
            const fs::path target = folder / f.name.toStdString();
            platform::WriteFileAtomically(target, f.bytes);
            for (const fs::path& other : existing[f.name.toLower()])
                if (other != target && fs::is_regular_file(fs::symlink_status(other, ec)))
                    fs::remove(other, ec);
        }
    }

    std::vector<ProfileFileBytes> files;
    QStringList notKept;
};

// Where a profile is made before it takes its folder's place: on the same
// file system as every profile root, and outside them.
fs::path StagingArea() {
    return platform::ProgramFolder() / ".profile-saving";
}

QString headerLine(const QString& description, const QString& database, const QString& date) {
    return QuotedField(description) + QLatin1Char(',') + QuotedField(database) + QLatin1Char(',') +
           QuotedField(date);
}

QString todayText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The common frame of a save: the folder (a new one for "NEW"), the header,
// the files; on failure a message, and a new profile is taken back whole.
void saveProfileFiles(ProfileManager& frm, const QString& Description, const QString& Database,
                      const QString& Key, ProfileWriter& w) {
    forms::WaitCursor wait;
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
        date = frm.eSavedFilesListView.SelectedItem()->SubItem(2);
    }
    w.files.insert(w.files.begin(),
                   {dat(number), rt::toWindows1252(headerLine(Description, Database, date) +
                                                   QStringLiteral("\r\n"))});
    // The files are made in a folder of their own, then take the profile's
    // place at once: a failure or a crash leaves the old profile whole, and a
    // new one that failed leaves no folder.
    std::vector<platform::NamedBytes> files;
    files.reserve(w.files.size());
    for (const ProfileFileBytes& f : w.files)
        files.push_back({f.name.toStdString(), f.bytes});
    try {
        std::error_code ec;
        fs::create_directories(frm.Root(), ec);
        platform::ReplaceFolderWhole(folder, StagingArea(), files);
    } catch (const std::exception& e) {
        forms::MsgBox(QStringLiteral("The profile was not saved: ") + rt::errorText(e),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    forms::ListItem* item = nullptr;
    if (isNew) {
        item = &frm.eSavedFilesListView.addItem(QStringLiteral("KEY") + number, Description);
        item->setIcon(frm.EntryIcon());
        item->setSubItem(2, date);
        item->setSelected(true);
    } else {
        item = frm.eSavedFilesListView.SelectedItem();
    }
    item->setSubItem(1, Database);
    ReportTextsNotKept(w.notKept, QString::fromStdString(folder.string()), ProfileTitle);
}

void deleteProfileFolder(ProfileManager& frm) {
    if (frm.eSavedFilesListView.ItemCount() == 0)
        return;
    forms::ListItem* item = frm.eSavedFilesListView.SelectedItem();
    if (!item)
        return;
    const auto folder = SelectedProfileFolder(frm);
    const auto refuse = [&](const QString& why) {
        forms::MsgBox(
            QStringLiteral("The profile \"%1\" was not deleted: %2").arg(item->Text(), why),
            forms::vbExclamation, ProfileTitle);
    };
    if (!folder)
        return refuse(QStringLiteral("its entry names no profile folder"));
    std::error_code ec;
    const auto status = fs::symlink_status(*folder, ec);
    if (fs::is_directory(status)) {
        // Every entry is checked before the first goes: a delete that stopped
        // half-way would leave an entry without its header.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(*folder, ec)) {
            if (!fs::is_regular_file(fs::symlink_status(entry.path(), ec)))
                return refuse(QStringLiteral("the folder %1 holds more than profile files (%2)")
                                  .arg(QString::fromStdString(folder->string()),
                                       QString::fromStdString(entry.path().filename().string())));
            files.push_back(entry.path());
        }
        if (ec || ::access(folder->c_str(), W_OK | X_OK) != 0 ||
            ::access(folder->parent_path().c_str(), W_OK | X_OK) != 0)
            return refuse(QStringLiteral("the folder %1 cannot be changed")
                              .arg(QString::fromStdString(folder->string())));
        for (const fs::path& f : files)
            fs::remove(f, ec);
        ec.clear();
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
    frm.eSavedFilesListView.removeItem(item->Index());
}

// ---- Reading

// One profile folder being restored: its files by lower-case name, and the
// values that could not be put in place.
class ProfileReader {
public:
    explicit ProfileReader(const fs::path& folder) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            files_[fileName(entry.path()).toLower()] = entry.path();
    }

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
            return LoadVarFromFile(*f);
        } catch (const std::exception&) {
            damaged << name;
            return std::nullopt;
        }
    }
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

    QStringList damaged;

private:
    std::map<QString, fs::path> files_;
};

// What a profile value is, for writing it and for checking what is read.
enum class VarKind { Text, Secret, Check, Option, Scratch, Int16, Flag, Table, Count };

struct ProfileVar {
    QString name;
    VarKind kind;
    std::function<rt::Value()> get;
    // Receives a value already checked for the kind (a secret opened).
    std::function<void(const rt::Value&)> set;
};

// The read value as the kind wants it, or nothing when it is of another kind.
// A missing file (Empty) is the kind's empty value; for a table, nothing to
// put in place (the table keeps what it has).
std::optional<rt::Value> asKind(VarKind kind, const rt::Value& v, bool& keep) {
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
    case VarKind::Scratch:
        if (v.isTable())
            return std::nullopt;
        return v;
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

void restore(ProfileReader& r, const ProfileVar& var) {
    const auto read = r.value(var.name);
    if (!read)
        return;
    bool keep = false;
    const auto v = asKind(var.kind, *read, keep);
    if (!v) {
        r.damaged << var.name;
        return;
    }
    if (keep)
        return;
    try {
        var.set(*v);
    } catch (const std::exception&) {
        r.damaged << var.name;
    }
}

ProfileVar textBox(const char* name, forms::TextBox& box, VarKind kind = VarKind::Text) {
    return {QString::fromLatin1(name), kind, [&box] { return rt::Value(box.Text()); },
            [&box](const rt::Value& v) { box.setText(v.toString()); }};
}
ProfileVar comboText(const char* name, forms::ComboBox& box) {
    return {QString::fromLatin1(name), VarKind::Text, [&box] { return rt::Value(box.Text()); },
            [&box](const rt::Value& v) { box.setText(v.toString()); }};
}
ProfileVar checkBox(const char* name, forms::CheckBox& box) {
    return {QString::fromLatin1(name), VarKind::Check,
            [&box] { return rt::Value(int16_t(box.Value())); },
            [&box](const rt::Value& v) { box.setValue(int(v.toLong())); }};
}
ProfileVar option(const char* name, forms::OptionButton& button) {
    return {QString::fromLatin1(name), VarKind::Option,
            [&button] { return rt::Value(button.Value()); },
            [&button](const rt::Value& v) {
                // Clearing one option of a group from code would leave the
                // group empty when the saved one is set later; only the set
                // one is put in place.
                if (v.toBool())
                    button.setValue(true);
            }};
}
ProfileVar state(const char* name, VarKind kind) {
    const QString n = QString::fromLatin1(name);
    return {n, kind, [n] { return generator::G.Get(n); },
            [n](const rt::Value& v) {
                if (!generator::G.Set(n, v))
                    throw rt::Error(rt::Error::TypeMismatch, QStringLiteral("Type mismatch"));
            }};
}
ProfileVar table(const char* name, rt::Table& t, std::function<void(rt::Table)> put = {}) {
    return {QString::fromLatin1(name), VarKind::Table, [&t] { return rt::Value(t); },
            [&t, put](const rt::Value& v) {
                if (put)
                    put(v.table());
                else
                    t = v.table();
            }};
}
ProfileVar count(const char* name, int16_t& n, std::function<int()> rows) {
    return {QString::fromLatin1(name), VarKind::Count, [&n] { return rt::Value(n); },
            [&n, rows](const rt::Value& v) {
                n = static_cast<int16_t>(std::min<long>(v.toLong(), rows()));
            }};
}

int lastIndex(const rt::Table& t) {
    return t.dimensioned() ? std::max(0, t.ubound1()) : 0;
}

bool sqlSortIsDescending() {
    return generator::G.SqlSort.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
}

// Every value file of a project profile, in the order saving writes them.
// The lists and combo boxes go between MenuArray and eEntryFormHeader; the
// sort direction, which the lists' handlers reset, comes last.
std::vector<ProfileVar> profileVars(workbench::frmMain& m, frmDesignMain& d) {
    using generator::G;
    std::vector<ProfileVar> v = {
        textBox("eOutputfile", m.eOutputfile),
        textBox("eFilename", m.eFilename),
        textBox("eDSNName", m.eDSNName),
        checkBox("eIsFramePage", m.eIsFramePage),
        option("eDateFormatUS", m.eDateFormatUS),
        option("eDateFormatNonUS", m.eDateFormatNonUS),
        option("eDateMSSQLserver", m.eDateMSSQLserver),
        option("eDATEmySQLserver", m.eDATEmySQLserver),
        checkBox("eShowKeyInListView", m.eShowKeyInListView),
        option("eDSNIsVar", m.eDSNIsVar),
        option("eDSNIsASessionVar", m.eDSNIsASessionVar),
        option("eDSNIsDSNLess", m.eDSNIsDSNLess),
        option("eDSNisAString", m.eDSNisAString),
        textBox("eFinalDSN", m.eFinalDSN, VarKind::Secret),
        option("eDSNisMYSql", m.eDSNisMYSql),
        textBox("eMySqlDatabaseISP", m.eMySqlDatabaseISP),
        textBox("eMySqlpasswordISP", m.eMySqlpasswordISP, VarKind::Secret),
        textBox("eMySqlserveraddressISP", m.eMySqlserveraddressISP),
        textBox("eMySqlusernameISP", m.eMySqlusernameISP),
        checkBox("eNameEnablePassword", m.eNameEnablePassword),
        textBox("eHeaderText", d.eHeaderText),
        textBox("efootertext", d.efootertext),
        textBox("eWebmasterEmail", d.eWebmasterEmail),
        textBox("eWebmastertext", d.eWebmastertext),
        checkBox("eHeadrAsMarquee", d.eHeadrAsMarquee),
        checkBox("eFooterAsMarguee", d.eFooterAsMarguee),
        option("eConveretAccessdatabaseradio", m.eConveretAccessdatabaseRadio),
        option("eConvertODBCdatabaseradio", m.eConvertODBCdatabaseRadio),
        option("eConvertMYsqlRadio", m.eConvertMYsqlRadio),
        option("eConvertMSSQLserverRadio", m.eConvertMSSQLserverRadio),
        textBox("eODBCDSNName", m.eODBCDSNName),
        checkBox("eOwnMenuCreated", d.eOwnMenuCreated),
        textBox("eFrameName", m.eFrameName),
        textBox("eStyleSheetFilename", m.eStyleSheetFilename),
        checkBox("eAllowAddRecords", m.eAllowAddRecords),
        checkBox("eAllowCopyRecords", m.eAllowCopyRecords),
        checkBox("eAllowDeleterecs", m.eAllowDeleterecs),
        checkBox("eAllowSaveRecords", m.eAllowSaveRecords),
        checkBox("eAllowSearchInRecords", m.eAllowSearchInRecords),
        checkBox("eAllowHypelinkInListView", m.eAllowHypelinkInListView),
        checkBox("eUniqueKeyManuel", m.eUniqueKeyManuel),
        {QStringLiteral("eGraphichFieldName"), VarKind::Text,
         [&m] {
             return rt::Value(m.eGraphichFieldName.ListCount() > 0 ? m.eGraphichFieldName.List(0)
                                                                   : QString());
         },
         [&m](const rt::Value& v) {
             m.eGraphichFieldName.Clear();
             if (!v.toString().isEmpty())
                 m.eGraphichFieldName.AddItem(v.toString());
         }},
        comboText("ePictureRows", m.ePictureRows),
        comboText("ePictureCols", m.ePictureCols),
        textBox("eLocationOfPicfilesOnServer", m.eLocationOfPicfilesOnServer),
        comboText("eFixPictureSize", m.eFixPictureSize),
        comboText("ePictureHeightInPixel", m.ePictureHeightInPixel),
        comboText("ePictureWidhtInPixel", m.ePictureWidhtInPixel),
        comboText("eClickPictureForFUllScreen", m.eClickPictureForFUllScreen),
        comboText("ePictureBorderSize", m.ePictureBorderSize),
        checkBox("eCreateCSSpage", m.eCreateCSSpage),
        checkBox("eCreateGlobalSub", m.eCreateGlobalSub),
        checkBox("eCreateDefaultform", m.eCreateDefaultform),
        checkBox("eCreateEntryform", m.eCreateEntryform),
        checkBox("eCreateListform", m.eCreateListform),
        checkBox("eCreateSearchForm", m.eCreateSearchForm),
        checkBox("eCreateSQLpage", m.eCreateSQLpage),
        checkBox("eCreateThePrintPage", m.eCreateThePrintPage),
        checkBox("EAllowToPrint", m.EAllowToPrint),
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
    v.push_back(state("PASSWORD", VarKind::Secret));
    for (const char* name :
         {"backgroundstr", "HeaderStr", "FooterStr", "RooloverStr", "backgroundsoundstr"})
        v.push_back(state(name, VarKind::Text));
    v.push_back(table("FieldInfo", workbench::FieldInfo));
    v.push_back(count("FieldInfoCount", workbench::FieldInfoCount,
                      [] { return lastIndex(workbench::FieldInfo); }));
    v.push_back(table("OdbcFieldInfo", sources::OdbcFieldInfo));
    v.push_back(table("OdbcFieldInfoKey", sources::OdbcFieldInfoKey));
    v.push_back(count("OdbcFieldInfoCount", sources::OdbcFieldInfoCount,
                      [] { return lastIndex(sources::OdbcFieldInfo); }));
    v.push_back(count("OdbcFieldInfoKeyCount", sources::OdbcFieldInfoKeyCount,
                      [] { return lastIndex(sources::OdbcFieldInfoKey); }));
    v.push_back(table("CSSStyle", CSSStyle,
                      [](rt::Table t) { AdoptLoadedStyleTable(std::move(t), ProfileTitle); }));
    v.push_back(table("MenuArray", generator::MenuArray,
                      [](rt::Table t) { generator::AdoptMenuTable(t); }));
    v.push_back(textBox("eEntryFormHeader", d.eEntryFormHeader));
    v.push_back(textBox("eSearchFormHeader", d.eSearchFormHeader));
    v.push_back(textBox("eListFormHeader", d.eListFormHeader));
    v.push_back(textBox("ePrintformheader", d.ePrintformheader));
    v.push_back(textBox("eLoginFromheader", d.eLoginFromheader));
    v.push_back(textBox("eMenuFormHeader", d.eMenuFormHeader));
    v.push_back(option("eVORNmenulayout", d.eVORNmenulayout));
    v.push_back(option("eMSAccessMenuLayout", d.eMSAccessMenuLayout));
    v.push_back(comboText("eEntryFormHorizontalAlignment", d.eEntryFormHorizontalAlignment));
    v.push_back(comboText("eEntryFormVerticalAlignment", d.eEntryFormVerticalAlignment));
    v.push_back({QStringLiteral("eSortDescending"), VarKind::Option,
                 [&m] { return rt::Value(m.eSortDescending.Value()); },
                 [&m](const rt::Value& x) {
                     (x.toBool() ? m.eSortDescending : m.eSortAscending).setValue(true);
                 }});
    return v;
}

// The restore order: the source and its connect line first, so that their
// handlers run before the values they would overwrite are put back; the
// date option last, after every handler that sets a default one.
const QStringList& restoreOrder() {
    static const QStringList order = {
        "eFilename", "eODBCDSNName", "eDSNName", "eConveretAccessdatabaseradio",
        "eConvertODBCdatabaseradio", "eConvertMYsqlRadio", "eConvertMSSQLserverRadio", "eDSNIsVar",
        "eDSNIsASessionVar", "eDSNIsDSNLess", "eDSNisAString", "eDSNisMYSql", "eMySqlDatabaseISP",
        "eMySqlpasswordISP", "eMySqlserveraddressISP", "eMySqlusernameISP", "eFinalDSN",
        "eOutputfile", "eIsFramePage", "eShowKeyInListView", "eNameEnablePassword", "eHeaderText",
        "efootertext", "eWebmasterEmail", "eWebmastertext", "eHeadrAsMarquee", "eFooterAsMarguee",
        "eOwnMenuCreated", "eFrameName", "eStyleSheetFilename", "eAllowAddRecords",
        "eAllowCopyRecords", "eAllowDeleterecs", "eAllowSaveRecords", "eAllowSearchInRecords",
        "eAllowHypelinkInListView", "EAllowToPrint", "eUniqueKeyManuel", "eCreateCSSpage",
        "eCreateGlobalSub", "eCreateDefaultform", "eCreateEntryform", "eCreateListform",
        "eCreateSearchForm", "eCreateSQLpage", "eCreateThePrintPage", "ErrText", "a", "b", "X",
        "xx", "QU", "TmpStr", "AspFileName", "Progversion", "tableStyleStr", "TEXTAREAHEIGHT",
        "TEXTAREAWIDTH", "TABLEBORDER", "CELLPADDING", "CELLSPACING", "FrameStr", "DEFAULTDOC",
        "SqlSort", "Firstrun", "MainKeyType", "USERNAME", "PASSWORD", "backgroundstr", "HeaderStr",
        "FooterStr", "RooloverStr", "backgroundsoundstr",
        // (the lists and combo boxes here)
        "eSortDescending", "FieldsArray", "SortArray", "AddToArray", "MenuArray", "FieldInfo",
        "FieldInfoCount", "OdbcFieldInfo", "OdbcFieldInfoKey", "OdbcFieldInfoCount",
        "OdbcFieldInfoKeyCount", "CSSStyle", "eEntryFormHeader", "eSearchFormHeader",
        "eListFormHeader", "ePrintformheader", "eLoginFromheader", "eMenuFormHeader",
        "eVORNmenulayout", "eMSAccessMenuLayout", "eEntryFormVerticalAlignment",
        "eEntryFormHorizontalAlignment", "eGraphichFieldName", "ePictureRows", "ePictureCols",
        "eLocationOfPicfilesOnServer", "eFixPictureSize", "ePictureHeightInPixel",
        "ePictureWidhtInPixel", "eClickPictureForFUllScreen", "ePictureBorderSize", "eDateFormatUS",
        "eDateFormatNonUS", "eDateMSSQLserver", "eDATEmySQLserver"};
    return order;
}

struct ProfileLists {
    std::vector<forms::ListBox*> lists;
    std::vector<forms::ComboBox*> combos;
};

ProfileLists profileLists(workbench::frmMain& m) {
    return {{&m.eDatabases, &m.eListOfFields, &m.eListOfFIeldsSelected, &m.eListOfIndex,
             &m.eSearchField},
            {&m.eManuelUniqeKey, &m.eKeysort}};
}

void addList(ProfileWriter& w, forms::ListBox& box) {
    QStringList texts, lines;
    for (int i = 0; i < box.ListCount(); ++i) {
        texts << box.List(i);
        lines << QuotedField(box.List(i)) + QLatin1Char(',') +
                     (box.Selected(i) ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    }
    w.lines(box.Name(), texts, lines);
}

void addCombo(ProfileWriter& w, forms::ComboBox& box) {
    QStringList texts, lines;
    for (int i = 0; i < box.ListCount(); ++i) {
        texts << box.List(i);
        lines << QuotedField(box.List(i)) + QLatin1Char(',') + QuotedField(box.Text());
    }
    if (box.ListCount() > 0)
        texts << box.Text();
    w.lines(box.Name(), texts, lines);
}

void restoreList(ProfileReader& r, forms::ListBox& box) {
    const auto lines = r.lines(box.Name());
    if (!lines)
        return;
    box.Clear();
    std::vector<bool> selected;
    for (const QString& line : *lines) {
        const QStringList fields = SplitProfileLine(line);
        box.AddItem(fields.value(0));
        selected.push_back(fields.value(1).compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) ==
                           0);
    }
    for (int i = 0; i < int(selected.size()); ++i)
        if (selected[std::size_t(i)])
            box.setSelected(i, true);
}

void restoreCombo(ProfileReader& r, forms::ComboBox& box) {
    const auto lines = r.lines(box.Name());
    if (!lines)
        return;
    box.Clear();
    QString text;
    for (const QString& line : *lines) {
        const QStringList fields = SplitProfileLine(line);
        box.AddItem(fields.value(0));
        text = fields.value(1);
    }
    box.setText(text);
}

void reportDamaged(const QStringList& damaged) {
    if (damaged.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("These values of the profile are damaged or of the wrong kind "
                                 "and were not restored:\r\n") +
                      damaged.join(QStringLiteral(", ")),
                  forms::vbExclamation, ProfileTitle);
}

} // namespace

void SaveProfileVar(const QString& Name, const rt::Value& Value, ProfileManager& frm) {
    if (const auto folder = SelectedProfileFolder(frm))
        SaveVarToFile(*folder / dat(Name).toStdString(), Value);
}

rt::Value LoadProfileVar(const QString& Name, ProfileManager& frm) {
    const auto folder = SelectedProfileFolder(frm);
    return folder ? LoadVarFromFile(ProfileFile(*folder, dat(Name))) : rt::Value();
}

rt::Value LoadProfileGlobal(const QString& Name, ProfileManager& frm) {
    return LoadProfileVar(Name, frm);
}

namespace {

// Runs f on the selected profile's folder; nothing when none is selected.
template <class F> void inSelectedFolder(ProfileManager& frm, F f) {
    if (const auto folder = SelectedProfileFolder(frm))
        f(*folder);
}

} // namespace

void SaveListBox(forms::ListBox& ListBox, ProfileManager& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileWriter w;
        addList(w, ListBox);
        w.writeInto(folder);
    });
}

void LoadListBox(forms::ListBox& ListBox, ProfileManager& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileReader r(folder);
        restoreList(r, ListBox);
    });
}

void SaveComboBox(forms::ComboBox& ComboBox, ProfileManager& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileWriter w;
        addCombo(w, ComboBox);
        w.writeInto(folder);
    });
}

void LoadComboBox(forms::ComboBox& ComboBox, ProfileManager& frm) {
    inSelectedFolder(frm, [&](const fs::path& folder) {
        ProfileReader r(folder);
        restoreCombo(r, ComboBox);
    });
}

void SaveColorProfileVar(const QString& Name, const rt::Value& Value, frmProfilesColor& frm) {
    SaveProfileVar(Name, Value, frm);
}

rt::Value LoadColorProfileVar(const QString& Name, frmProfilesColor& frm) {
    return LoadProfileVar(Name, frm);
}

void SaveProfile(frmProfiles& frm, const QString& Description, const QString& Database,
                 const QString& Key) {
    if (!workbench::MainForm)
        return;
    workbench::frmMain& m = *workbench::MainForm;
    frmDesignMain& d = forms::Default<frmDesignMain>();
    ProfileWriter w;
    try {
        for (const ProfileVar& var : profileVars(m, d)) {
            if (var.name == QLatin1String("eEntryFormHeader")) {
                const ProfileLists lists = profileLists(m);
                for (forms::ListBox* box : lists.lists)
                    addList(w, *box);
                for (forms::ComboBox* box : lists.combos)
                    addCombo(w, *box);
            }
            if (var.kind == VarKind::Secret)
                w.secret(var.name, var.get().toString());
            else
                w.value(var.name, var.get());
        }
    } catch (const std::exception& e) {
        forms::MsgBox(QStringLiteral("The profile was not saved: ") + rt::errorText(e),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    saveProfileFiles(frm, Description, Database, Key, w);
}

void LoadProfile(frmProfiles& frm) {
    const auto folder = SelectedProfileFolder(frm);
    if (!folder || !workbench::MainForm)
        return;
    // A folder emptied or removed by hand would restore every value as empty.
    const QString header = dat(QString::fromStdString(folder->filename().string()));
    std::error_code ec;
    if (!fs::is_regular_file(ProfileFile(*folder, header), ec)) {
        forms::MsgBox(QStringLiteral("The profile \"%1\" was not opened: the folder %2 holds no "
                                     "file %3.")
                          .arg(frm.eSavedFilesListView.SelectedItem()->Text(),
                               QString::fromStdString(folder->string()), header),
                      forms::vbExclamation, ProfileTitle);
        return;
    }
    forms::WaitCursor wait;
    workbench::frmMain& m = *workbench::MainForm;
    frmDesignMain& d = forms::Default<frmDesignMain>();
    const std::vector<ProfileVar> vars = profileVars(m, d);
    std::map<QString, const ProfileVar*> byName;
    for (const ProfileVar& var : vars)
        byName[var.name] = &var;

    ProfileReader r(*folder);
    for (const QString& name : restoreOrder()) {
        if (name == QLatin1String("eSortDescending")) {
            const ProfileLists lists = profileLists(m);
            for (forms::ListBox* box : lists.lists)
                restoreList(r, *box);
            for (forms::ComboBox* box : lists.combos)
                restoreCombo(r, *box);
            // Profiles without the direction file: the saved sort says it.
            if (!r.file(name)) {
                (sqlSortIsDescending() ? m.eSortDescending : m.eSortAscending).setValue(true);
                continue;
            }
        }
        restore(r, *byName.at(name));
    }
    workbench::DisablePictureOptions(m, m.eGraphichFieldName.ListCount() == 0);
    reportDamaged(r.damaged);
}

void DeleteProfile(frmProfiles& frm) {
    deleteProfileFolder(frm);
}

void SaveColorProfile(frmProfilesColor& frm, const QString& Description, const QString& Database,
                      const QString& Key) {
    ProfileWriter w;
    w.value(QStringLiteral("CSSStyle"), rt::Value(CSSStyle));
    w.notKept = StyleTextsNotKept();
    saveProfileFiles(frm, Description, Database, Key, w);
}

void LoadColorProfile(frmProfilesColor& frm) {
    const auto folder = SelectedProfileFolder(frm);
    if (!folder)
        return;
    forms::WaitCursor wait;
    ProfileReader r(*folder);
    restore(r, table("CSSStyle", CSSStyle,
                     [](rt::Table t) { AdoptLoadedStyleTable(std::move(t), ProfileTitle); }));
    reportDamaged(r.damaged);
}

void DeleteColorProfile(frmProfilesColor& frm) {
    deleteProfileFolder(frm);
}

} // namespace styles
