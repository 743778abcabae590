#pragma once
// The test tier of the generated application. Its pages run on a Windows web
// server that is not here; what can be checked here is checked with real
// engines: wine's VBScript engine (cscript) compiles and runs the server
// script, node parses the browser scripts, and the SQL a run records is
// replayed on the private MariaDB and on SQLite.
//
// Typical use in a page writer's test:
//
//     VORN_REQUIRE_VBSCRIPT();
//     EXPECT_TRUE(asptier::compiles(out / "orderform.asp"));
//     EXPECT_TRUE(asptier::checkBrowserScripts(out / "orderform.asp"));
//
//     asptier::RunInput runInput;
//     runInput.page = out / "orderform.asp";
//     runInput.query = {{"cmd", "Save"}, {"Name", "O'Brien"}};
//     runInput.session = {{"ID", "7"}};
//     runInput.tables = {{"SELECT", {"ID", "Name"}, {{"7", "Old"}}}};
//     const auto r = asptier::run(runInput);
//     ASSERT_TRUE(r.ok());
//     asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
//     db.exec("CREATE TABLE t (ID INTEGER, Name TEXT)"); ...
//     db.replay(r.sql);
//
// Wine's engine is not the server's. Its parser refuses a few forms the
// server accepts; convertPage() rewrites those (see "Normalisations" below),
// the page files themselves are never changed for it. It also lacks some
// functions (Execute, Eval, Escape, Join, DatePart, DateDiff, ...; the
// pinned list is tests/tier/EngineGapsTest.cpp): pages may use them, but a
// behaviour run of code that calls one stops with the function named in
// RunResult::diagnostic. ChrW and AscW, which it lacks too, the stubs of a
// behaviour run supply as IIS has them.
//
// Tests skip with a clear line when wine or node is not prepared; the
// environment comes from scripts/test-servers (scripts/test-wine):
// VORN_TEST_WINEPREFIX, VORN_TEST_NODE, VORN_TEST_MARIADB_*. Every engine or
// node process takes about half a second; many at once share the prefix
// safely, and compilesAll() runs several side by side. An engine that fails
// to start (wine's loader or the script host gives up before the script's
// first line) is started once more, and the test output says so; a script
// error never is. The stub server objects are tests/support/asp/stubs.vbs.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace asptier {

// ---------------------------------------------------------------- availability

// Why the VBScript engine cannot be used here, or nothing when it can.
std::optional<QString> vbscriptUnavailable();
// Why node cannot be used here, or nothing when it can.
std::optional<QString> nodeUnavailable();
// The node program ($VORN_TEST_NODE, else node or nodejs on the path); empty
// when there is none.
QString nodeProgram();

#define VORN_REQUIRE_VBSCRIPT()                                                                    \
    if (const auto why_ = ::asptier::vbscriptUnavailable())                                        \
    GTEST_SKIP() << "VBScript engine not available: " << why_->toStdString()
#define VORN_REQUIRE_NODE()                                                                        \
    if (const auto why_ = ::asptier::nodeUnavailable())                                            \
    GTEST_SKIP() << "node not available: " << why_->toStdString()

// ---------------------------------------------------------------- converter

// A page that cannot be converted (a missing or circular include, an
// unclosed <% block); what() names the page.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The script the server runs for a page, and where each of its lines came from.
struct Script {
    QString text;                                // lines end in CR LF
    int codePage = 0;                            // the page's CODEPAGE directive, 0 without
    std::vector<std::pair<QString, int>> origin; // per line: file name, 1-based line
    QString where(int scriptLine) const;         // "page.asp line 12" (1-based)
};

// Converts an .asp page as the server sees it:
// - <!--#include file="x"--> / virtual="x" (any case, blanks around "=") are
//   inlined, relative to the including file ("virtual" with a leading "/"
//   from siteRoot, default the page's folder); a missing include throws;
// - <%@ ... %>, which must stand first in the page file itself (else this
//   throws), gives Script::codePage and is dropped; <%= e %> becomes "Response.Write (e)"; <% code
//   %> is kept; literal text becomes Response.WriteBlock of string literals (quotes doubled, line
//   breaks as vbCrLf, vbLf or vbCr), one statement per line: its bytes go out as they stand,
//   whatever the response's code page;
// - Option Explicit, wherever the page has it, becomes the first line.
// Normalisations for wine's engine (code only, never literal text):
// - "ElseIf c Then statement" / "ElseIf c Then : statement" on one line, and
//   "Else : statement": the statement moves to its own line (wine's parser
//   refuses both, the server accepts them);
// - "Dim a()" becomes "Dim a" (wine crashes on the later ReDim of an array
//   declared with empty brackets);
// - a call statement whose first argument is in brackets and goes on,
//   "f (a) & b", gets brackets around the whole argument: "f ((a) & b)".
// The page bytes are read as Windows-1252, the code in them as the server
// reads it: in the directive's code page, else in the server's (a character
// the script's Windows-1252 lacks then stands in a string as ChrW).
Script convertPage(const std::filesystem::path& page, const std::filesystem::path& siteRoot = {},
                   int serverCodePage = 1252);
// The same for ASP text that stands in a file called `name` in `folder`.
Script convertText(const QString& asp, const QString& name, const std::filesystem::path& folder,
                   const std::filesystem::path& siteRoot = {}, int serverCodePage = 1252);
// A page's text with a block of code run ahead of the page's own: after its
// directive, which must stay first.
QByteArray withCodeAhead(const QByteArray& page, const QByteArray& block);
// The normalisations alone, for one piece of VBScript code.
QString normaliseCode(const QString& code);

// ---------------------------------------------------------------- compile gate

// Compiles the converted page in the engine (one process, a marker printed by
// its first line, then Quit; no marker means it does not compile). The
// failure names the page, the line where the parser stopped when it says,
// and the engine's message. A page that cannot be converted fails too.
::testing::AssertionResult compiles(const std::filesystem::path& page);
// compiles() for many pages at once, several processes side by side; the
// failure lists every page that does not compile.
::testing::AssertionResult compilesAll(const std::vector<std::filesystem::path>& pages);
// The gate for VBScript text exactly as it is (a library file, a template;
// no normalisation: pass it through normaliseCode() first where wanted).
::testing::AssertionResult compilesScript(const QString& vbscript, const QString& name);

// ---------------------------------------------------------------- behaviour runs

using Items = std::vector<std::pair<QString, QString>>; // name, value in order

// A canned result: the first unused table whose `match` occurs in the SQL
// text (case-insensitive; an empty match takes any) answers an Execute; SQL
// that finds none gets an empty recordset.
struct CannedTable {
    QString match;
    QStringList columns;
    // Cells as text; a null QString is a Null value. The page sees text,
    // as with a text column.
    std::vector<QStringList> rows;
};

struct RunInput {
    // An .asp page (converted) or a .vbs library (as it is); may be empty
    // when the driver holds all the code.
    std::filesystem::path page;
    // VBScript run after the page (when the page did not end the response).
    // It may call VornResult "name", value to hand values back.
    QString driver;
    Items query;           // Request.QueryString
    Items form;            // Request.Form
    Items serverVariables; // Request.ServerVariables; QUERY_STRING is derived when absent
    Items cookies;         // Request.Cookies
    Items session;         // Session values before the page runs
    Items application;     // Application values before the page runs
    std::vector<CannedTable> tables;
    // The rows a statement run with RecordsAffected (Connection.Execute sql,
    // n) changed: the first unused entry whose match occurs in the SQL text
    // (case-insensitive; an empty match takes any); one when none does.
    std::vector<std::pair<QString, int>> rowsChanged;
    // Statements the server refuses: the first unused entry whose match
    // occurs in the SQL text (case-insensitive) makes Execute raise its
    // message, as ADO raises the driver's, in place of any answer. An entry
    // whose match is the name of a transaction call ("BeginTrans",
    // "CommitTrans", "RollbackTrans") refuses that call instead.
    std::vector<std::pair<QString, QString>> refused;
    // The engine's limit: seconds of CPU time its processes may use, not of
    // the clock, so that a busy machine does not cut a run short (see
    // support/ProcessWait.h).
    int timeoutSeconds = 60;
    // The IIS-like mode: the page is a Windows-1252 page on IIS. The query
    // and form values are what a Windows-1252 browser sends of them (each
    // character the code page lacks as a reference "&#N;"), as the server
    // decodes them; Response.Write, Response.Redirect, Server.HTMLEncode and
    // Server.URLEncode give Windows-1252, "?" for a character it lacks.
    // Without it every character goes in and out as it is.
    bool iis = false;
    // The IIS-like mode's server code page (its system code page or its
    // AspCodePage). The response's code page is Response.CodePage when the
    // page sets it, else Session.CodePage, which is this unless a page sets
    // it: the request's values are read in it, and what leaves the server is
    // written in it and read back as the Windows-1252 browser reads those
    // bytes ("?" where it lacks a character). The page's code is read in its
    // CODEPAGE directive's code page, else in this one; its literal text goes
    // out as it stands. A page may set 1252 or this one (iconv's "CP<n>").
    int serverCodePage = 1252;
};

struct RunResult {
    bool finished = false; // the driver ran to its end
    bool ended = false;    // Response.End or Response.Redirect ended the page
    QString output;        // everything Response.Write wrote, in order
    QString redirect;      // the target of Response.Redirect
    QStringList connects;  // connect strings given to Connection.Open
    QStringList sql;       // every SQL text given to Connection.Execute, in order
    // Every transaction call (BeginTrans, CommitTrans, RollbackTrans), with
    // the number of statements of `sql` sent before it; a refused call is
    // none.
    std::vector<std::pair<int, QString>> transactions;
    Items headers; // Response.AddHeader
    Items cookies; // Response.Cookies(name) = value
    // Session values after the run (a null QString for Null).
    std::map<QString, QString> session;
    // Application values after the run; writing one outside Application.Lock
    // stops the run.
    std::map<QString, QString> application;
    // Values the driver handed back with VornResult (a null QString for Null).
    std::map<QString, QString> results;
    // Why the run stopped early: the engine's exit code or the signal, the
    // engine's and wine's messages, the last records, and the script (its
    // folder is left in place for reading when the test fails).
    QString diagnostic;
    std::filesystem::path scriptFile; // the script that ran

    // Success when the run finished or the page ended its response; the
    // failure text holds the diagnostic.
    ::testing::AssertionResult ok() const;
};

// Runs the page (or library) with the stubs: Request, Response (records
// Write, Redirect, End; after End nothing more is recorded), Session (a class
// with a default property), Application (the same, with Lock and Unlock),
// Server (HTMLEncode, URLEncode, MapPath to a folder of the run, CreateObject
// giving recording ADO stubs for "ADODB.Connection" / "ADODB.Recordset", the
// real scripting objects for "Scripting.*"), and ChrW and AscW. The stub
// recordset has EOF, BOF, MoveNext, MoveFirst, Close, RecordCount, rs("col")
// giving the value and rs.Fields(i or name) with Name and Value.
// A page without a SCRIPT_NAME in serverVariables runs at the site's root
// ("/orderform.asp").
// Four rewrites adapt the page to the stubs for the run (the gate compiles it
// unchanged): Connection.Execute with more than one argument becomes
// ExecuteCounted, since a script class cannot have optional arguments; a
// bare Request.QueryString / Form / ServerVariables / Cookies (the whole
// collection: as text, its Count, or For Each over its names)
// becomes the stub's member for the whole collection, since a script class
// cannot be both indexed and enumerated; Response.End becomes
// Response.EndResponse, since a script class cannot have a member called End;
// rs.Fields.Count becomes rs.FieldCount and rs.Fields.Item(k) rs.Fields(k),
// since the engine cannot index a member's result.
// Results travel through a UTF-16 file, so any character round-trips.
RunResult run(const RunInput& runInput);

// ---------------------------------------------------------------- SQL replay

// A scratch database on a real server: a fresh database on the private
// MariaDB (dropped at the end), or a fresh SQLite file through the SQLite ODBC
// driver. SQL texts that a run recorded are executed on it as they are.
class ReplayDatabase {
public:
    // Nothing when the private MariaDB is not running (VORN_TEST_MARIADB_*).
    static std::optional<ReplayDatabase> mariadb();
    static ReplayDatabase sqlite();
    // A fresh schema on the private PostgreSQL; nothing when it is not
    // running (VORN_TEST_PG_*). With an encoding ("LATIN1", "SQL_ASCII"): a
    // fresh database of that encoding (C locale) instead.
    static std::optional<ReplayDatabase> postgresql(const QString& encoding = {});
    // Why mariadb() / postgresql() give nothing, for a skip line.
    static QString mariadbUnavailable();
    static QString postgresqlUnavailable();

    ReplayDatabase(ReplayDatabase&&) noexcept;
    ReplayDatabase& operator=(ReplayDatabase&&) noexcept;
    ~ReplayDatabase();

    void exec(const QString& sql);
    // Runs a statement and gives the number of rows it changed, as the
    // server reports it.
    long long change(const QString& sql);
    // Every statement in order; throws (naming the statement) at the first failure.
    void replay(const QStringList& sqlTexts);
    // A transaction on the connection: the statements after begin() are kept
    // or undone together by commit() or rollback(), each of which goes back
    // to a statement a transaction.
    void begin();
    void commit();
    void rollback();
    // The rows of a query, every value as text, a null QString for NULL.
    std::vector<QStringList> rows(const QString& query);

private:
    struct Impl;
    explicit ReplayDatabase(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Runs the page as run() does, with every statement that is no SELECT
// replayed on `db` where the page runs it: the rows it changed there is what
// the page reads as its RecordsAffected. A query whose text holds a match of
// `live` is answered by `db` at that point, with the given columns, or
// refused with the server's message when `db` refuses it. The page's
// transactions are the server's: its BeginTrans opens one on `db`, and its
// CommitTrans or RollbackTrans ends it there once the page decided on what
// the server answered inside it (the rows its writes changed, its queries'
// answers), so a rollback really undoes the writes before it. The page runs
// again until it sends what it sent the time before and each answer it
// read was read after the writes it sent before that query (at most six
// times); each statement is replayed once. A transaction the page leaves
// open is rolled back, as the server does when the connection closes.
struct LiveQuery {
    QString match;
    QStringList columns;
};
RunResult runReplayed(const RunInput& runInput, ReplayDatabase& db,
                      const std::vector<LiveQuery>& live = {});

// MariaDB's session takes NO_BACKSLASH_ESCAPES (a backslash in a literal is
// itself, LIKE has no default escape), the rest of its mode kept.
void noBackslashEscapes(ReplayDatabase& db);
// MariaDB's connection takes a collation of its character set other than
// the set's default (utf8mb4_unicode_ci, as many servers are set up), so
// that literals of the connection and of the set's default collation no
// longer join.
void otherConnectionCollation(ReplayDatabase& db);

// The settings under which a server could read one SQL text otherwise:
// MariaDB in its default mode, with NO_BACKSLASH_ESCAPES and with another
// connection collation; PostgreSQL with standard_conforming_strings off and
// on. A statement the pages write means the same under each.
struct ServerSetting {
    const char* name;
    bool postgresql; // else MariaDB
    void (*apply)(ReplayDatabase&);
};
const std::vector<ServerSetting>& serverSettings();
// A fresh scratch database on the setting's server, the setting taken;
// nothing when that server is not running (why: unavailable()).
std::optional<ReplayDatabase> replayDatabase(const ServerSetting& setting);
QString unavailable(const ServerSetting& setting);

// Every SQL text holds ASCII alone; the failure names the first that does
// not and its first other character.
::testing::AssertionResult asciiOnly(const QStringList& sqlTexts);

#define VORN_REQUIRE_MARIADB_REPLAY(var)                                                           \
    auto var##_opt = ::asptier::ReplayDatabase::mariadb();                                         \
    if (!var##_opt)                                                                                \
        GTEST_SKIP() << ::asptier::ReplayDatabase::mariadbUnavailable().toStdString();             \
    ::asptier::ReplayDatabase& var = *var##_opt

#define VORN_REQUIRE_SETTING_REPLAY(var, setting)                                                  \
    auto var##_opt = ::asptier::replayDatabase(setting);                                           \
    if (!var##_opt)                                                                                \
        GTEST_SKIP() << ::asptier::unavailable(setting).toStdString();                             \
    ::asptier::ReplayDatabase& var = *var##_opt

#define VORN_REQUIRE_POSTGRESQL_REPLAY(var)                                                        \
    auto var##_opt = ::asptier::ReplayDatabase::postgresql();                                      \
    if (!var##_opt)                                                                                \
        GTEST_SKIP() << ::asptier::ReplayDatabase::postgresqlUnavailable().toStdString();          \
    ::asptier::ReplayDatabase& var = *var##_opt

// ---------------------------------------------------------------- browser scripts

// One piece of browser script found in a page.
struct BrowserScript {
    QString what; // "<script> block at line 12", "onclick handler at line 30"
    QString code; // as node sees it (a handler wrapped in a function)
};

// The browser scripts of HTML or ASP text: every <script> block (not
// VBScript, not runat=server, not empty) and every on... handler and
// javascript: address; server parts replaced by a harmless value (<%= %>
// by 0, other blocks by nothing), includes inlined when `folder` is given.
std::vector<BrowserScript> browserScripts(const QString& html,
                                          const std::filesystem::path& folder = {});
// Every browser script of the page passes `node --check`; the failure names
// the page, the script and node's message.
::testing::AssertionResult checkBrowserScripts(const std::filesystem::path& page);
::testing::AssertionResult checkBrowserScriptsText(const QString& html, const QString& name);
::testing::AssertionResult checkBrowserScripts(const std::vector<BrowserScript>& scripts,
                                               const QString& name);

} // namespace asptier
