/*
 * Runs the main window's Create command. First the window is checked, then a Generation is read
 * from it and the checks that CreateRefusal runs are applied. Next the chosen fields are resolved
 * to sizes and types, from an Access file or from the imported ODBC field tables. For a DSN-less
 * project the user is asked about the database name and the copy. The prepared Generation then
 * replaces the shared project::G, and each writer step that StepRuns allows runs in table order
 * against G. A step that throws is recorded and the remaining steps still run; the publish and
 * task grids are then filled from G. The preview path reads a Generation the same way but keeps
 * the start page options of the last Create.
 */
#include "generator/CreateCommand.h"

#include "forms/Busy.h"
#include "forms/Interaction.h"
#include "generator/CHeckFIeldOutIsCorrect.h"
#include "generator/CSSSheet.h"
#include "generator/DebugPage.h"
#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/MenuPage.h"
#include "generator/PageHead.h"
#include "generator/SqlPage.h"
#include "pages/FormPage.h"
#include "pages/FormPrintPage.h"
#include "pages/ListPage.h"
#include "platform/AccessDatabase.h"
#include "platform/Odbc.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/Options.h"
#include "runtime/Error.h"
#include "sources/ConnectLine.h"
#include "sources/DaoTypeMap.h"
#include "workbench/Main.h"
#include "workbench/ReadProject.h"
#include "workbench/StartBrowser.h"
#include "workbench/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <random>
#include <system_error>

namespace generator {

namespace fs = std::filesystem;

// Holds the progress texts of the current Create. It is cleared by the call that marks the start,
// and each later text is appended.
QStringList ProgressLog;

// The table order is the order in which files are written. The default and password pages share
// the eCreateDefaultform flag. The debug step has a null flag, so StepRuns always lets it run. The
// table is built once, on first use.
const std::vector<WriterStep>& WriterSteps() {
    static const std::vector<WriterStep> steps = {
        {&project::Project::eCreateCSSpage, QStringLiteral("Creating the CSS file"),
         CreateCSSFileStep},
        {&project::Project::eCreateGlobalSub, QStringLiteral("Creating the globalsub file"),
         CreateGlobalSub},
        {&project::Project::eCreateEntryform, QStringLiteral("Creating the enter/edit form page"),
         pages::CreateFormPage},
        {&project::Project::eCreateListform, QStringLiteral("Creating the listview page"),
         pages::CreateListPage},
        {&project::Project::eCreateDefaultform, QStringLiteral("Creating the default page"),
         CreateDefaultPage},
        {&project::Project::eCreateSearchForm, QStringLiteral("Creating the search page"),
         pages::CreateSearchPage},
        {&project::Project::eCreateDefaultform, QStringLiteral("Creating the password page"),
         CreatePasswordPage},
        {&project::Project::eCreateSQLpage, QStringLiteral("Creating the SQL view page"),
         CreateSqlPage},
        {&project::Project::eCreateThePrintPage,
         QStringLiteral("Creating the form page print page"), pages::CreateFormPrintPage},
        {nullptr, QStringLiteral("Creating the debug page"), CreateDebugPage},
    };
    return steps;
}

// A step runs when it has no flag or its flag is set. For example, with eCreateGlobalSub cleared
// but password protection on, the globalsub step still runs, and so does the password page,
// whatever eCreateDefaultform says.
bool StepRuns(const WriterStep& step, const project::Project& p) {
    if (!step.flag || p.*step.flag)
        return true;
    // A protected project's guard sends every visitor through the helper
    // library to the login page: both must be there, whatever their boxes say.
    return p.eNameEnablePassword &&
           (step.flag == &project::Project::eCreateGlobalSub || step.write == CreatePasswordPage);
}

namespace {

// The log is cleared before the starting text is added, so a new Create never shows texts from the
// previous one.
void progress(const QString& text, bool finished = false, bool start = false) {
    if (start)
        ProgressLog.clear();
    ProgressLog << text;
    workbench::ShowProgress(text, finished, start);
}

// ---------------------------------------------------------------- fields

QString odbcText(const rt::Value& v) {
    // A cell that holds a table instead of a value reads as empty, so it never matches a field or
    // key name.
    return v.isTable() ? QString() : v.toString();
}

} // namespace

// Returns an L-by-4 table, indexed from 1, of name, size and type word for each chosen field, in
// list order, together with the key's type and the names that were not found. The Access branch
// fills rows in the table's own field order and sorts them afterwards. The ODBC branch fills rows
// in list order, and when field rows share a name, the last one wins.
FieldBuild BuildFieldsArray(const project::Project& p) {
    const QStringList& chosen = p.eListOfFIeldsSelected;
    const int L = static_cast<int>(chosen.size());
    const QString& K = p.eListOfIndex;
    rt::Table items(L, 4);
    FieldBuild result;

    if (p.isAccess()) {
        const platform::AccessDatabase db(p.eFilename.toStdString());
        const std::vector<platform::AccessField> fields = db.fields(p.eDatabases);
        result.tableFieldCount = static_cast<int>(fields.size());
        int n = 0;
        for (const platform::AccessField& f : fields) {
            const sources::DaoTypeMapping map = sources::DaoTypeMap(f.type, f.size, true);
            // The n < L bound keeps the table from overflowing when more table fields match than
            // there are list entries.
            if (chosen.contains(f.name) && n < L) {
                ++n;
                items(n, 1) = f.name;
                // The mapped size wins when DaoTypeMap gives one; otherwise the field's own size
                // is stored as a long.
                items(n, 2) = map.size ? rt::Value(*map.size) : rt::Value::longValue(f.size);
                items(n, 3) = map.word.value_or(QString());
            }
            if (f.name == K && map.word)
                result.MainKeyType = *map.word;
        }
    } else {
        for (int i = 0; i < L; ++i) {
            items(i + 1, 1) = chosen[i];
            bool found = false;
            for (int r = 1; r <= project::OdbcFieldInfoRows(); ++r) {
                if (odbcText(project::OdbcFieldCell(r, project::OdbcSlot::Name)) != chosen[i])
                    continue;
                found = true;
                // The size and type cells are copied as they stand from the imported table,
                // whatever kind of value they hold.
                items(i + 1, 2) = project::OdbcFieldCell(r, project::OdbcSlot::Size);
                items(i + 1, 3) = project::OdbcFieldCell(r, project::OdbcSlot::Type);
            }
            if (!found)
                result.missing << chosen[i];
        }
        // The key's type is looked up first in the key rows; a later matching row overwrites an
        // earlier one.
        for (int r = 1; r <= project::OdbcFieldInfoKeyRows(); ++r)
            if (odbcText(project::OdbcFieldKeyCell(r, project::OdbcSlot::Name)) == K)
                result.MainKeyType =
                    odbcText(project::OdbcFieldKeyCell(r, project::OdbcSlot::Type));
        // A key typed by hand that is one of the table's fields.
        if (!result.MainKeyType)
            for (int r = 1; r <= project::OdbcFieldInfoRows(); ++r)
                if (odbcText(project::OdbcFieldCell(r, project::OdbcSlot::Name)) == K)
                    result.MainKeyType =
                        odbcText(project::OdbcFieldCell(r, project::OdbcSlot::Type));
    }

    // Into list order; an entry that matched no field keeps an empty item.
    rt::Table sorted(L, 4);
    // For each list position X, this finds the item whose name equals chosen[X]. For example, with
    // list ["B","A"] and Access fields read in the order A, B, the items are A then B, and the
    // sorted rows become B then A.
    for (int X = 0; X < L; ++X)
        for (int x = 1; x <= L; ++x)
            if (items(x, 1).toString() == chosen[X] && !items(x, 1).isEmpty())
                for (int slot = 1; slot <= 3; ++slot)
                    sorted(X + 1, slot) = items(x, slot);
    // For Access, a name is missing when its sorted row stayed empty, that is, when no field of
    // the table had that name.
    if (p.isAccess())
        for (int X = 0; X < L; ++X)
            if (sorted(X + 1, 1).isEmpty())
                result.missing << chosen[X];
    result.FieldsArray = sorted;
    // An empty type word counts as unknown, so prepare refuses the key instead of writing pages
    // with no key type.
    if (result.MainKeyType && result.MainKeyType->isEmpty())
        result.MainKeyType.reset();
    return result;
}

namespace {

// ---------------------------------------------------------------- refusals

bool wholeNumberIn(const QString& text, long low, long high) {
    // Accepts one to nine digits with an optional minus, after trimming, so toLong cannot
    // overflow. " 12 " passes, while "+5", "1.0" and "" fail.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!digits.match(text.trimmed()).hasMatch())
        return false;
    const long n = text.trimmed().toLong();
    return n >= low && n <= high;
}

// Rejects an empty name, control characters, DEL, and any of " ' < > & % # ? / \.
bool plainPageName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("\"'<>&%#?/\\").contains(c))
            return false;
    return true;
}

bool plainIdentifier(const QString& name) {
    // Requires a letter or _ first, then only letters, digits and _.
    static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return id.match(name).hasMatch();
}

} // namespace

// Runs the checks in order and returns the first that fails, with the window tab that holds its
// setting. All pass when the returned text is empty. g must already hold USERNAME and PASSWORD,
// because the password checks read them from g, not from the options.
Refusal CreateRefusal(const project::Generation& g) {
    const project::Project& p = g.p;
    if (p.eDatabases.isEmpty())
        return {QStringLiteral("You have to select a table before you create the ASP files"), 1};
    if (p.eFinalDSN.trimmed().isEmpty())
        return {QStringLiteral("You have to set the connection line before you create the ASP "
                               "files"),
                4};
    const QString folder = project::OutputFolder(p.eOutputfile);
    // The output folder must be an absolute path to an existing directory. A relative folder is
    // refused even if it exists.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {QStringLiteral("The folder of the output file does not exist:\r\n") + folder, 0};
    if (!plainPageName(project::OutputFileName(p.eOutputfile)))
        return {QStringLiteral("The output file name may not hold \" ' < > & % # ? or a control "
                               "character: ") +
                    project::OutputFileName(p.eOutputfile),
                0};
    const QString defaultDoc = project::GetOption(QStringLiteral("DEFAULTDOC"));
    if (!plainPageName(defaultDoc))
        return {QStringLiteral("The start page name in the program options may not be empty nor "
                               "hold \" ' < > & % # ? / \\ or a control character: ") +
                    defaultDoc,
                6};
    // Each option must be a whole number inside its inclusive range. For example, TABLEBORDER "0"
    // passes, but DEFAULTSHOWRECS "0" is refused.
    const std::pair<const char*, std::pair<long, long>> numbers[] = {
        {"TEXTAREAHEIGHT", {1, 1000}}, {"TEXTAREAWIDTH", {1, 1000}}, {"TABLEBORDER", {0, 100}},
        {"CELLPADDING", {0, 100}},     {"CELLSPACING", {0, 100}},    {"DEFAULTSHOWRECS", {1, 1000}},
    };
    for (const auto& [key, range] : numbers) {
        const QString value = project::GetOption(QString::fromLatin1(key));
        if (!wholeNumberIn(value, range.first, range.second))
            return {QStringLiteral("The program option %1 must be a whole number from %2 to %3, "
                                   "not \"%4\"")
                        .arg(QString::fromLatin1(key))
                        .arg(range.first)
                        .arg(range.second)
                        .arg(value),
                    6};
    }
    // A user name made only of spaces counts as empty, but the password is not trimmed.
    if (p.eNameEnablePassword && (g.USERNAME.trimmed().isEmpty() || g.PASSWORD.isEmpty()))
        return {QStringLiteral("Password protection needs a user name and a password: set them "
                               "in the program options"),
                6};
    if (p.eNameEnablePassword &&
        (g.USERNAME.size() > MaxLoginLength || g.PASSWORD.size() > MaxLoginLength))
        return {QStringLiteral("The login page takes a user name and a password of at most %1 "
                               "characters: shorten them in the program options")
                    .arg(MaxLoginLength),
                6};
    // The frame name is checked only when the project uses a frame page.
    if (p.eIsFramePage && !plainIdentifier(p.eFrameName))
        return {QStringLiteral("The frame name must be a plain name of letters, digits and _: ") +
                    p.eFrameName,
                6};
    return {};
}

namespace {

// The tab is switched before the message box opens, so the setting is in view while the user reads
// it.
void refuse(workbench::frmMain& frm, const QString& text, int tab) {
    frm.eTabcontrol.setTab(tab);
    forms::MsgBox(text, forms::vbCritical, QStringLiteral("VORN, upon create"));
}

// ---------------------------------------------------------------- DSN-less copy

QString copyErrorText(const rt::Error& e) {
    // A non-negative number gets a leading space and a negative one shows its sign, so 53 reads
    // "Error #  53" and -5 reads "Error # -5".
    const QString number = e.number() >= 0 ? QLatin1Char(' ') + QString::number(e.number())
                                           : QString::number(e.number());
    return QStringLiteral("Error # ") + number + QStringLiteral(" was generated by ") +
           platform::AppTitle + QLatin1Char('\r') + e.description();
}

// Copies through a temporary file beside the destination and a rename, so
// a failed copy never leaves half a database under the destination name.
void copyDatabase(const QString& from, const QString& to) {
    // The temporary file ".<name>.vorn-<random>.tmp" lies in the target's folder. The rename
    // therefore stays within one file system and replaces an existing target. On any failure the
    // temporary file is removed and a PathFileAccess error carries the system message.
    const fs::path source = from.toStdString();
    const fs::path target = to.toStdString();
    std::random_device rd;
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".vorn-" +
                                                  std::to_string(rd()) + ".tmp");
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: %1 cannot be copied to %2 (%3)")
                            .arg(from, to, QString::fromStdString(ec.message())));
    }
}

// A failed copy is reported in a message box and then dropped, so the Create goes on without the
// copy.
void copyReporting(const QString& from, const QString& to) {
    try {
        copyDatabase(from, to);
    } catch (const rt::Error& e) {
        forms::MsgBox(copyErrorText(e), forms::vbOKOnly,
                      platform::AppTitle + QStringLiteral(" on DB Copy"));
    }
}

// Returns false when either path is missing or cannot be compared, so a missing destination leads
// on to the copy questions.
bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    return fs::equivalent(a.toStdString(), b.toStdString(), ec);
}

// The database copy lies in the web folder beside the pages, where a server
// that sends any file would hand it out whole.
constexpr const char* DatabaseFileTask =
    "Make sure your web server refuses to send .mdb, .ldb and .accdb files (IIS 7 and later do "
    "so by default), or move the database out of the web folder and change the connection line";

// False when the command stops.
bool settleDsnLess(workbench::frmMain& frm, project::Generation& g) {
    // S is the source database, N its file name, and D the same name in the output folder.
    const QString S = frm.eFilename.Text();
    const QString N = platform::FilePart(S);
    const QString D = project::OutputFolder(frm.eOutputfile.Text()) + N;
    // Publish adds no row when S is no longer a file.
    const std::size_t databaseRow = g.FilesToPublish.size();
    g.Publish(S, QStringLiteral("When you are using a DSNleds conection you also to copy the "
                                "datbase to the webserver"));
    const bool databasePublished = g.FilesToPublish.size() > databaseRow;
    // These tasks are added even when the source has no file name.
    for (const char* task : {"Copy your database to your webserver",
                             "Ensure that there are Read/write rights in the directory where the "
                             "database are located",
                             "Remember the rights must be set for the anonymous user the logon "
                             "on to the web-server",
                             "If you are using MS-Access 2000 remember also to set the rights on "
                             "the MS-Access file self",
                             DatabaseFileTask})
        g.Task(QString::fromLatin1(task));
    // With no file name there is nothing to rename or copy.
    if (N.isEmpty())
        return true;

    // Cancel stops the Create, Yes puts N into the window, and No keeps the name the user entered.
    if (frm.eDSNName.Text() != N) {
        const int answer = forms::MsgBox(
            QStringLiteral("You have chosen a DSN less conection\r\n"
                           "The database name chosen in the DSNless setting is not the same as "
                           "you converting from\r\n\r\nDate you are converting : ") +
                S + QStringLiteral("\r\nDSNLess database name : ") + frm.eDSNName.Text() +
                QStringLiteral("\r\n\r\nShould I change the name for you"),
            forms::vbYesNoCancel | forms::vbExclamation, platform::AppTitle);
        if (answer == forms::vbCancel)
            return false;
        if (answer == forms::vbYes)
            frm.eDSNName.setText(N);
    }
    // A project whose source file was just picked has no name yet: the
    // question above is where it gets one.
    if (sources::ConnectLineLacksName(frm)) {
        refuse(frm,
               QStringLiteral("No ASP files were created: the DSN less connection has no "
                              "database name.\r\nPress Create again and answer Yes to use ") +
                   N + QStringLiteral(", or enter the database name in Step 5 : Server options."),
               4);
        return false;
    }
    // The database already sits in the output folder, so no copy is offered.
    if (sameFile(S, D))
        return true;

    // An existing destination is overwritten only after a second Yes. A No to either question
    // leaves D as it is.
    if (forms::MsgBox(QStringLiteral("You have chosen a DSN less conection, should I also copy "
                                     "the database to the destination directory\r\n\r\nFrom : ") +
                          S + QStringLiteral("\r\nTo : ") + D,
                      forms::vbYesNo | forms::vbQuestion, platform::AppTitle) == forms::vbYes) {
        if (QFileInfo::exists(D)) {
            if (forms::MsgBox(QStringLiteral("Database ") + D +
                                  QStringLiteral(" already exist do you want to overwrite it !!"),
                              forms::vbYesNo | forms::vbExclamation,
                              platform::AppTitle) == forms::vbYes)
                copyReporting(S, D);
        } else {
            copyReporting(S, D);
        }
    }
    // This is asked only when D is still missing, for example after a refused or failed copy.
    if (!QFileInfo::exists(D) &&
        forms::MsgBox(QStringLiteral("Database ") + D +
                          QStringLiteral(" does NOT exist where you have created your VORN files "
                                         "!!\r\n When you are using DSN less connection the "
                                         "database must be in the same directory\r\n\r\nShould I "
                                         "copy the database for you ?"),
                      forms::vbYesNo | forms::vbExclamation, platform::AppTitle) == forms::vbYes)
        copyReporting(S, D);
    // The copy beside the pages is the one the connect line opens on the server.
    if (databasePublished && QFileInfo::exists(D))
        g.FilesToPublish[databaseRow].path = D;
    // Reaching here lets the Create continue even when no copy was made.
    return true;
}

// ---------------------------------------------------------------- grids

void resetGrids(workbench::frmMain& frm) {
    // Clearing both grids leaves each with only its header row, and the task grid also gets its
    // two fixed tasks, so rows from an earlier Create never remain.
    frm.eFilesToPublish.Clear();
    frm.eFilesToPublish.setRows(0);
    frm.eFilesToPublish.setCols(2);
    frm.eFilesToPublish.AddItem(QStringLiteral("Filename\tDescription"));
    frm.eTasktodo.Clear();
    frm.eTasktodo.setRows(0);
    frm.eTasktodo.setCols(1);
    for (const char* row :
         {"Task to do", "Publish the files to your webserver with a FTP client or Frontpage",
          "If you have direct access to the webserver you can do it as a "
          "filecopy"})
        frm.eTasktodo.AddItem(QString::fromLatin1(row));
}

// Rows are appended after the headers written by resetGrids. Only the first row is fixed, and the
// task column is then fitted to the view.
void fillGrids(workbench::frmMain& frm, const project::Generation& g) {
    for (const project::PublishRow& row : g.FilesToPublish)
        frm.eFilesToPublish.AddItem(row.path + QLatin1Char('\t') + row.description);
    for (const QString& task : g.Tasktodo)
        frm.eTasktodo.AddItem(task);
    frm.eFilesToPublish.setFixedRows(1);
    frm.eFilesToPublish.setFixedCols(0);
    frm.eFilesToPublish.setColWidth(0, 3000);
    frm.eFilesToPublish.setColWidth(1, 3000);
    frm.eTasktodo.setFixedRows(1);
    frm.eTasktodo.setFixedCols(0);
    frm.eTasktodo.setColWidth(0, 16000);
    frm.eTasktodo.FitColumnToView(0);
}

// With pageOptions false, DEFAULTDOC and DefaultShowRecs are left as the caller set them. With
// password protection, the start page gets a "p" prefix: "default.asp" becomes "pdefault.asp".
void loadOptions(project::Generation& g, bool pageOptions = true) {
    g.TEXTAREAHEIGHT = project::GetOption(QStringLiteral("TEXTAREAHEIGHT"));
    g.TEXTAREAWIDTH = project::GetOption(QStringLiteral("TEXTAREAWIDTH"));
    g.TABLEBORDER = project::GetOption(QStringLiteral("TABLEBORDER"));
    g.CELLPADDING = project::GetOption(QStringLiteral("CELLPADDING"));
    g.CELLSPACING = project::GetOption(QStringLiteral("CELLSPACING"));
    g.USERNAME = project::GetOption(QStringLiteral("USERNAME"));
    g.PASSWORD = project::GetOption(QStringLiteral("PASSWORD"));
    g.Progversion = QStringLiteral("VORN Version %1.%2.%3")
                        .arg(platform::VersionMajor)
                        .arg(platform::VersionMinor)
                        .arg(platform::VersionRevision);
    if (!pageOptions)
        return;
    g.DEFAULTDOC = project::GetOption(QStringLiteral("DEFAULTDOC"));
    if (g.p.eNameEnablePassword)
        g.DEFAULTDOC = QLatin1Char('p') + g.DEFAULTDOC;
    g.DefaultShowRecs = project::GetOption(QStringLiteral("DEFAULTSHOWRECS"));
}

// Column 3 holds the type word, and only an exact, case-sensitive "DATETIME" counts.
bool hasDateField(const rt::Table& fields) {
    for (int i = 1; i <= fields.ubound1(); ++i)
        if (fields.at(i, 3).toString() == QLatin1String("DATETIME"))
            return true;
    return false;
}

// The data source the web server must offer, for the task list: the DSN=
// value of a connect text (an import's, which also holds the password), a
// plain name as it stands. Nothing for the MySQL line, which names its
// driver and server, nor for a text that names no data source.
std::optional<QString> dataSourceToCreate(const project::Project& p) {
    // Returns nothing for MySQL projects, because their connection line names a driver and server
    // instead of a data source.
    if (p.eDSNisMYSql)
        return std::nullopt;
    const QString& name = p.eDSNName;
    // A data source's name holds neither "=" nor ";".
    if (!name.contains(QLatin1Char('=')) && !name.contains(QLatin1Char(';')))
        return name.isEmpty() ? std::nullopt : std::optional(name);
    // The first DSN key wins, matched without regard to case. A DSN whose value is blank gives
    // nothing.
    for (const auto& a : platform::odbc::ParseConnectionString(name))
        if (a.key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0)
            return a.value.trimmed().isEmpty() ? std::nullopt : std::optional(a.value.trimmed());
    return std::nullopt;
}

// Everything up to the first progress step; false when the command stops.
bool prepare(workbench::frmMain& frm, project::Generation& next, FieldBuild& fields) {
    // The wait cursor lasts for the whole of prepare, message boxes included. The grids are reset
    // first, so a stopped Create shows only what this run added.
    forms::WaitCursor wait;
    resetGrids(frm);
    QString Msg;
    // The check shows its own message and tab, so a failure here only stops the command.
    CHeckFIeldOutIsCorrect(frm, Msg);
    if (!Msg.isEmpty())
        return false;

    // The options are loaded before CreateRefusal, which reads the user name and password from
    // next.
    next.p = workbench::ReadProject(frm);
    loadOptions(next);
    if (const Refusal r = CreateRefusal(next); !r.text.isEmpty()) {
        refuse(frm, r.text, r.tab);
        return false;
    }
    // A table that cannot be read sends the user to the table tab with the reader's description.
    try {
        fields = BuildFieldsArray(next.p);
    } catch (const rt::Error& e) {
        refuse(frm,
               QStringLiteral("The table ") + next.p.eDatabases +
                   QStringLiteral(" cannot be read:\r\n") + e.description(),
               1);
        return false;
    }
    // Only the first missing field is named.
    if (!fields.missing.isEmpty()) {
        refuse(frm,
               QStringLiteral("The field ") + fields.missing.first() +
                   QStringLiteral(" is no longer in the table ") + next.p.eDatabases +
                   QStringLiteral(". Import the table again."),
               1);
        return false;
    }
    if (!fields.MainKeyType) {
        refuse(frm,
               QStringLiteral("The type of the unique key ") + next.p.eListOfIndex +
                   QStringLiteral(" is not known: choose a key field of the table."),
               2);
        return false;
    }
    // Any one of the four date options allows date fields.
    const bool anyDateOption = next.p.eDateFormatUS || next.p.eDateFormatNonUS ||
                               next.p.eDateMSSQLserver || next.p.eDATEmySQLserver;
    if (!anyDateOption && hasDateField(fields.FieldsArray)) {
        refuse(frm, QStringLiteral("The table has date fields: choose a date format first"), 4);
        return false;
    }

    // After the DSN-less questions, the project is read again, so this Create uses a name the user
    // just accepted.
    if (frm.eDSNIsDSNLess.Value()) {
        if (!settleDsnLess(frm, next))
            return false;
        // A Yes to the rename changes the name, the connect line and the date
        // option in the window; the pages of this Create follow the window.
        next.p = workbench::ReadProject(frm);
    } else if (const auto dsn = dataSourceToCreate(next.p)) {
        // The data source's name comes from dataSourceToCreate, so a connect text adds only its
        // DSN value to the task list, never the rest of it.
        next.Task(QStringLiteral("Remember to create a DSN on your webserver called ") + *dsn);
    }
    // Only an explicit No stops the Create. Focus goes to the output file box so the user can
    // change it.
    if (QFileInfo::exists(frm.eOutputfile.Text()) &&
        forms::MsgBox(frm.eOutputfile.Text() +
                          QStringLiteral(" exist !!, do you want to overwrite it"),
                      forms::vbYesNo | forms::vbQuestion, platform::AppTitle) == forms::vbNo) {
        frm.eOutputfile.SetFocus();
        return false;
    }
    return true;
}

} // namespace

// DEFAULTDOC and DefaultShowRecs come from the shared G, so the preview uses the values of the
// last Create, not the current options.
project::Generation ReadGeneration(const workbench::frmMain& frm) {
    project::Generation g;
    g.p = workbench::ReadProject(frm);
    g.DEFAULTDOC = project::G.DEFAULTDOC;
    g.DefaultShowRecs = project::G.DefaultShowRecs;
    loadOptions(g, false);
    return g;
}

// Writes only into the preview folder and returns the page to open.
QString RunPreview(const workbench::frmMain& frm) {
    project::Generation g = ReadGeneration(frm);
    return CreatePreviewPage(g);
}

// When the busy guard is not entered, the command returns without doing anything.
void RunCreate(workbench::frmMain& frm) {
    forms::BusyGuard busy;
    if (!busy.entered())
        return;
    project::Generation next;
    FieldBuild fields;
    // Even when prepare stops, the grids show what next collected, such as the DSN-less tasks.
    if (!prepare(frm, next, fields)) {
        fillGrids(frm, next);
        return;
    }

    // This first call clears ProgressLog.
    progress(QStringLiteral("Creating files"), false, true);
    frm.eViewResult.setEnabled(true);
    frm.eDebugServer.setEnabled(true);
    progress(QStringLiteral("Loading default settings"));
    progress(QStringLiteral("Finding the filename"));
    next.AspFileName = project::OutputFileName(next.p.eOutputfile);
    progress(QStringLiteral("Caluculating the search fields"));
    // The unique key is always made searchable, both in the window and in the project copy the
    // pages are written from, because next.p was read before this change.
    for (int i = 0; i < frm.eSearchField.ListCount(); ++i)
        if (frm.eSearchField.List(i) == next.p.eListOfIndex && !frm.eSearchField.Selected(i))
            frm.eSearchField.setSelected(i, true);
    for (int i = 0; i < next.p.eSearchField.size(); ++i)
        if (next.p.eSearchField[i] == next.p.eListOfIndex)
            next.p.eSearchFieldSelected[i] = true;
    progress(QStringLiteral("Get information about selected fields Fields"));
    // These lines only add progress texts, one per table field, and do no conversion work.
    if (next.p.isAccess()) {
        progress(QStringLiteral("Converting the database"));
        for (int i = 0; i < fields.tableFieldCount; ++i)
            progress(QStringLiteral("Converting the the mainkey"));
    }
    // The sorted field table serves as both the field array and the sort array.
    next.FieldsArray = fields.FieldsArray;
    next.SortArray = fields.FieldsArray;
    // prepare returned false when MainKeyType was unset, so it holds a value here.
    next.MainKeyType = *fields.MainKeyType;

    progress(QStringLiteral("Creating the global variable"));
    try {
        // A failure here is recorded under the style sheet's file name, and the steps still run.
        InitGlobalvarsbeforecreate(next);
    } catch (const rt::Error& e) {
        next.Failures.push_back({next.p.eStyleSheetFilename, e.description()});
    }
    // The menu tables are copied into next only when the default page will be written.
    if (next.p.eCreateDefaultform) {
        project::EnsureMenu(next.AspFileName, project::SqlPageWritten(next.p));
        next.MenuArray = project::MenuArray;
        next.MenuCount = project::MenuCount;
    }
    // G is replaced before any step runs, and every step reads and writes G, not next.
    project::G = next;

    // An exception thrown by one step is recorded with that step's progress text, and the next
    // step still runs.
    for (const WriterStep& step : WriterSteps()) {
        if (!StepRuns(step, project::G.p))
            continue;
        progress(step.progressText);
        try {
            step.write(project::G);
        } catch (const std::exception& e) {
            project::G.Failures.push_back({step.progressText, rt::errorText(e)});
        }
    }

    // The grids are filled before the result is reported, and the window then switches to tab 7.
    fillGrids(frm, project::G);
    if (project::G.Failures.empty()) {
        progress(QStringLiteral("VORN application ASP files succesfull created. :-)"), true);
    } else {
        QString list;
        for (const project::WriteFailure& f : project::G.Failures)
            list += QStringLiteral("\r\n") + f.file + QStringLiteral(": ") + f.reason;
        progress(QStringLiteral("Some VORN files could not be created"), true);
        forms::MsgBox(QStringLiteral("These files could not be created:") + list, forms::vbCritical,
                      QStringLiteral("VORN, upon create"));
    }
    frm.eTabcontrol.setTab(7);
}

} // namespace generator

// The main window's Create and preview buttons.
namespace workbench {

// All of the work, including the checks and every message to the user, is done by RunCreate.
void frmMain::eCreate_Click() {
    generator::RunCreate(*this);
}

void frmMain::ePreviewreult_Click() {
    QString page;
    // A failure to create the preview is shown, and no browser is started.
    try {
        forms::WaitCursor wait;
        page = generator::RunPreview(*this);
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Preview not created, on ePreviewreult"));
        return;
    }
    // Without a browser the user can still open the page by hand; the
    // opener may say so only after it started.
    StartBrowser(page, this, [page] {
        // This runs only when the opener calls back, and then tells the user where the page is.
        forms::MsgBox(QStringLiteral("The preview page is ") + page +
                          QStringLiteral("\r\nOpen it in your browser to see the design."),
                      forms::vbInformation | forms::vbOKOnly, QStringLiteral("Preview design"));
    });
}

} // namespace workbench
