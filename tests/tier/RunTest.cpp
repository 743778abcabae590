// Behaviour runs: a page or library runs in wine's engine against the stub
// server objects, and the test reads what it wrote, recorded and left behind.
#include "support/AspTier.h"
#include "support/AspTierInternal.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::filesystem::path writeFile(const std::string& name, const std::string& text) {
    const auto file = testenv::tempDir("vorn-run-page") / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(Run, InputsAndOutputRoundTripAnyCharacter) {
    VORN_REQUIRE_VBSCRIPT();
    const QString name = QString::fromUtf8("O\"Br<i>en é€ 漢\tx\r\ny");
    asptier::RunInput runInput;
    runInput.page = testenv::sourceDir() / "tests" / "tier" / "pages" / "good.asp";
    runInput.query = {{"name", name}};
    runInput.driver = "VornResult \"title\", title";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.results.at("title"), "Hello " + name);
    EXPECT_THAT(r.output.toStdString(),
                HasSubstr("value=\"Hello O&quot;Br&lt;i&gt;en &#233;€ 漢\tx\r\ny\" onchange"));
    EXPECT_THAT(r.output.toStdString(), HasSubstr("<p class=\"shown\">\"Hello O\"Br<i>en"));
}

TEST(Run, RedirectAndEndStopThePageEvenUnderOnErrorResumeNext) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.page =
        writeFile("redirect.asp", "<%\r\nOn Error Resume Next\r\n"
                                  "Set c = Server.CreateObject(\"ADODB.Connection\")\r\n"
                                  "c.Open \"DSN=shop\"\r\nc.Execute \"DELETE FROM a\"\r\n"
                                  "Response.Redirect \"next.asp\"\r\n"
                                  "c.Execute \"DELETE FROM b\"\r\n%>after");
    auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.redirect, "next.asp");
    EXPECT_THAT(r.connects, ElementsAre("DSN=shop"));
    EXPECT_THAT(r.sql, ElementsAre("DELETE FROM a"));
    EXPECT_EQ(r.output, "");

    runInput.page = writeFile("end.asp", "a<% Response.End %>b");
    runInput.driver = "VornResult \"driver\", \"ran\"";
    r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.output, "a");
    EXPECT_TRUE(r.results.empty());
}

TEST(Run, RequestCollectionsAndTheCombinedLookup) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.query = {{"a", "q"}, {"x", "1"}, {"x", "2 3"}};
    runInput.form = {{"a", "f"}, {"b", "f"}};
    runInput.cookies = {{"c", "k"}};
    runInput.serverVariables = {{"SERVER_NAME", "s"}};
    runInput.driver = R"(
VornResult "a", Request("A")
VornResult "b", Request("b")
VornResult "c", Request("c")
VornResult "server", Request("server_name")
VornResult "none", IsEmpty(Request("none")) And Request.QueryString("none") = ""
VornResult "x", Request.QueryString("x")
VornResult "form", Request.Form("a")
VornResult "raw", Request.QueryString
VornResult "count", Request.QueryString.Count
Dim names, item
For Each item In Request.QueryString
    names = names & item & "=" & Request.QueryString(item) & ";"
Next
VornResult "names", names
VornResult "querystring", Request.ServerVariables("QUERY_STRING")
VornResult "bytes", Request.TotalBytes
)";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    const std::map<QString, QString> expected = {{"a", "q"},
                                                 {"b", "f"},
                                                 {"c", "k"},
                                                 {"server", "s"},
                                                 {"none", "True"},
                                                 {"x", "1, 2 3"},
                                                 {"form", "f"},
                                                 {"raw", "a=q&x=1&x=2+3"},
                                                 {"count", "2"},
                                                 {"names", "a=q;x=1, 2 3;"},
                                                 {"querystring", "a=q&x=1&x=2+3"},
                                                 {"bytes", "7"}};
    EXPECT_EQ(r.results, expected);
}

TEST(Run, SessionValuesBeforeAndAfter) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.session = {{"ID", "7"}, {"Keep", "k"}};
    runInput.driver = R"(
VornResult "id", Session("id")
VornResult "missing", IsEmpty(Session("none"))
Session("ID") = Session("ID") + 1
Session("New") = "n"
Session("Nothing") = Null
)";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results, (std::map<QString, QString>{{"id", "7"}, {"missing", "True"}}));
    EXPECT_EQ(r.session, (std::map<QString, QString>{
                             {"ID", "8"}, {"Keep", "k"}, {"New", "n"}, {"Nothing", {}}}));
    EXPECT_TRUE(r.session.at("Nothing").isNull());
}

TEST(Run, RecordsetsAnswerFromCannedTablesAndSqlIsRecorded) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.tables = {{"from people", {"ID", "Name"}, {{"1", "Ann"}, {"2", QString()}}},
                       {"", {"n"}, {{"5"}}}};
    runInput.driver = R"(
Dim conn, rs, text
Set conn = Server.CreateObject("adodb.Connection")
conn.Open "DSN=people"
Set rs = conn.Execute("SELECT COUNT(*) AS n FROM things")
VornResult "count", rs("N")
Set rs = conn.Execute("SELECT * FROM People ORDER BY ID")
Do While Not rs.EOF
    text = text & rs(0) & ":" & rs("name") & ":" & IsNull(rs.Fields("Name").Value) & ";"
    rs.MoveNext
Loop
VornResult "rows", text
VornResult "field", rs.Fields(1).Name
Set rs = conn.Execute("SELECT * FROM people")
VornResult "unanswered", rs.EOF
conn.Execute "DELETE FROM people WHERE ID=2"
)";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results, (std::map<QString, QString>{{"count", "5"},
                                                     {"rows", "1:Ann:False;2::True;"},
                                                     {"field", "Name"},
                                                     {"unanswered", "True"}}));
    EXPECT_THAT(r.sql,
                ElementsAre("SELECT COUNT(*) AS n FROM things", "SELECT * FROM People ORDER BY ID",
                            "SELECT * FROM people", "DELETE FROM people WHERE ID=2"));
}

// A statement the server refuses raises its message in the page, as ADO
// raises the driver's: a canned refusal, and a live query the server
// refuses.
TEST(Run, RefusedStatementsRaiseTheServersMessage) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.driver = R"(
On Error Resume Next
Dim conn, rs
Set conn = Server.CreateObject("adodb.Connection")
conn.Open "DSN=people"
Set rs = Nothing
Set rs = conn.Execute("SELECT Name FROM people")
VornResult "answered", Not (rs Is Nothing)
VornResult "error", Err.Description
Err.Clear
Set rs = conn.Execute("SELECT Name FROM people")
VornResult "again", Err.Number
)";
    runInput.refused = {{"FROM people", "no such table: people"}};
    auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results.at("answered"), "False");
    EXPECT_EQ(r.results.at("error"), "no such table: people");
    // Each refusal is used once.
    EXPECT_EQ(r.results.at("again"), "0");

    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    runInput.refused.clear();
    r = asptier::runReplayed(runInput, db, {{"FROM people", {"Name"}}});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results.at("answered"), "False");
    EXPECT_THAT(r.results.at("error").toStdString(), HasSubstr("no such table: people"));
}

// Connection.Execute with RecordsAffected, in both call forms: the rows
// changed come from the canned counts (one when none matches); as a real
// server replays them in runReplayed, which answers the live queries too.
TEST(Run, StatementsTellTheRowsTheyChanged) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.driver = R"(
Dim conn, n, rs
Set conn = Server.CreateObject("adodb.Connection")
conn.Open "DSN=people"
n = -1
conn.Execute "DELETE FROM people WHERE ID=2", n
VornResult "delete", n
n = -1
Set rs = conn.Execute("UPDATE people SET Name='b' WHERE ID=1", n)
VornResult "update", n
conn.Execute ("UPDATE people SET Name='c' WHERE ID=1")
If n = 0 Then
 Set rs = conn.Execute("SELECT COUNT(*) AS Remaining FROM people")
 VornResult "left", rs("Remaining")
End If
)";
    runInput.rowsChanged = {{"delete from", 0}};
    auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results.at("delete"), "0");
    EXPECT_EQ(r.results.at("update"), "1");

    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    db.exec("CREATE TABLE people (ID INTEGER PRIMARY KEY, Name TEXT)");
    db.exec("INSERT INTO people VALUES (2, 'a')");
    runInput.rowsChanged.clear();
    r = asptier::runReplayed(runInput, db, {{"AS Remaining", {"Remaining"}}});
    ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
    EXPECT_EQ(r.results.at("delete"), "1");
    EXPECT_EQ(r.results.at("update"), "0");
    EXPECT_EQ(r.results.at("left"), "0");
    // Each statement ran once on the server.
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM people"), (std::vector<QStringList>{{"0"}}));
    EXPECT_THAT(r.sql, ElementsAre("DELETE FROM people WHERE ID=2",
                                   "UPDATE people SET Name='b' WHERE ID=1",
                                   "UPDATE people SET Name='c' WHERE ID=1",
                                   "SELECT COUNT(*) AS Remaining FROM people"));
}

// A page's transactions: the stubs record each call in its place among the
// statements and refuse one named in RunInput::refused; runReplayed carries
// them out on the server once the page decided on what the server answered,
// so that a rollback undoes the writes before it, on each server.
TEST(Run, TransactionsAreTheServersOwn) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.driver = R"(
On Error Resume Next
Dim conn, n, rs
Set conn = Server.CreateObject("adodb.Connection")
conn.Open "DSN=people"
conn.BeginTrans
VornResult "began", Err.Number
Err.Clear
n = -1
conn.Execute "DELETE FROM people WHERE Name='a'", n
VornResult "deleted", n
If n > 1 Then conn.RollbackTrans Else conn.CommitTrans
Set rs = conn.Execute("SELECT COUNT(*) AS Remaining FROM people")
VornResult "left", rs("Remaining")
)";
    auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.transactions,
              (std::vector<std::pair<int, QString>>{{0, "BeginTrans"}, {1, "CommitTrans"}}));
    runInput.refused = {{"BeginTrans", "transactions are not supported"}};
    r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_NE(r.results.at("began"), "0");
    EXPECT_EQ(r.transactions, (std::vector<std::pair<int, QString>>{{1, "CommitTrans"}}));
    runInput.refused.clear();

    struct Server {
        const char* name;
        std::function<std::optional<asptier::ReplayDatabase>()> open;
    };
    const std::vector<Server> servers = {
        {"SQLite", [] { return std::optional(asptier::ReplayDatabase::sqlite()); }},
        {"MariaDB", [] { return asptier::ReplayDatabase::mariadb(); }},
        {"PostgreSQL", [] { return asptier::ReplayDatabase::postgresql(); }},
    };
    for (const Server& server : servers) {
        SCOPED_TRACE(server.name);
        std::optional<asptier::ReplayDatabase> db = server.open();
        if (!db)
            GTEST_SKIP() << server.name << " is not running (scripts/test starts it)";
        db->exec("CREATE TABLE people (ID INTEGER PRIMARY KEY, Name VARCHAR(10))");
        // One row: the delete is kept.
        db->exec("INSERT INTO people VALUES (1, 'a'), (2, 'b')");
        r = asptier::runReplayed(runInput, *db, {{"AS Remaining", {"Remaining"}}});
        ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
        EXPECT_EQ(r.results.at("deleted"), "1");
        EXPECT_EQ(r.results.at("left"), "1");
        EXPECT_EQ(db->rows("SELECT ID FROM people"), (std::vector<QStringList>{{"2"}}));
        // Two rows: the delete is undone, and what follows reads them.
        db->exec("INSERT INTO people VALUES (3, 'a'), (4, 'a')");
        r = asptier::runReplayed(runInput, *db, {{"AS Remaining", {"Remaining"}}});
        ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
        EXPECT_EQ(r.results.at("deleted"), "2");
        EXPECT_EQ(r.results.at("left"), "3");
        EXPECT_EQ(r.transactions,
                  (std::vector<std::pair<int, QString>>{{0, "BeginTrans"}, {1, "RollbackTrans"}}));
        EXPECT_EQ(db->rows("SELECT ID FROM people ORDER BY ID"),
                  (std::vector<QStringList>{{"2"}, {"3"}, {"4"}}));
        // Statements after the transaction are kept as they run.
        db->exec("DELETE FROM people WHERE ID = 4");
        EXPECT_EQ(db->rows("SELECT ID FROM people ORDER BY ID"),
                  (std::vector<QStringList>{{"2"}, {"3"}}));
    }
}

TEST(Run, ServerEncodersAndMapPath) {
    VORN_REQUIRE_VBSCRIPT();
    const std::vector<std::tuple<const char*, QString, QString>> cases = {
        {"HTMLEncode", R"(<a href="x">&'</a>)", "&lt;a href=&quot;x&quot;&gt;&amp;'&lt;/a&gt;"},
        {"HTMLEncode", QString::fromUtf8("é ÿ"), "&#233; &#255;"},
        {"URLEncode", QString::fromUtf8("a b-c/ä?&=_."), "a+b%2Dc%2F%E4%3F%26%3D%5F%2E"},
    };
    asptier::RunInput runInput;
    int n = 0;
    for (const auto& [function, input, expected] : cases)
        runInput.query.emplace_back(QString::number(n++), input);
    n = 0;
    for (const auto& [function, input, expected] : cases) {
        runInput.driver +=
            QStringLiteral("VornResult \"%1\", Server.%2(Request.QueryString(\"%1\"))\r\n")
                .arg(n++)
                .arg(function);
    }
    runInput.driver += "VornResult \"path\", Server.MapPath(\"/app/x.asp\")";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    n = 0;
    for (const auto& [function, input, expected] : cases)
        EXPECT_EQ(r.results.at(QString::number(n++)), expected)
            << function << " " << input.toStdString();
    EXPECT_THAT(r.results.at("path").toStdString(), ::testing::EndsWith("\\wwwroot\\app\\x.asp"));
}

// The IIS-like mode is a Windows-1252 page on IIS: a browser sends what the
// code page lacks as references, and what leaves the server is Windows-1252,
// "?" for what it lacks. A page that writes a text as it is turns Łódź into
// ?ód? there; without the mode every character passes as it is.
TEST(Run, IisModeIsAWindows1252Page) {
    VORN_REQUIRE_VBSCRIPT();
    const QString text = QString::fromUtf8("Łódź 😀 €");
    struct Mode {
        bool iis;
        QString sent, written, html, url, raw;
    };
    const std::vector<Mode> modes = {
        {true, QString::fromUtf8("&#321;ód&#378; &#128512; €"), QString::fromUtf8("?ód? ? €"),
         QString::fromUtf8("?&#243;d? ? €"), "%3F%F3d%3F+%3F+%80",
         "q=%26%23321%3B%F3d%26%23378%3B+%26%23128512%3B+%80"},
        {false, text, text, QString::fromUtf8("Ł&#243;dź 😀 €"), "", ""},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.iis ? "IIS-like" : "every character");
        asptier::RunInput in;
        in.iis = m.iis;
        in.query = {{"q", text}};
        in.form = {{"f", text}};
        in.session = {{"s", text}};
        in.driver = R"(
VornResult "query", Request.QueryString("q")
VornResult "form", Request.Form("f")
VornResult "raw", Request.QueryString
VornResult "session", Session("s")
VornResult "html", Server.HTMLEncode(Session("s"))
VornResult "url", Server.URLEncode(Session("s"))
Response.Write Session("s")
Response.Redirect "x.asp?k=" & Session("s")
)";
        const auto r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("query"), m.sent);
        EXPECT_EQ(r.results.at("form"), m.sent);
        EXPECT_EQ(r.results.at("session"), text);
        EXPECT_EQ(r.output, m.written);
        EXPECT_EQ(r.redirect, "x.asp?k=" + m.written);
        EXPECT_EQ(r.results.at("html"), m.html);
        if (m.iis) {
            EXPECT_EQ(r.results.at("url"), m.url);
            EXPECT_EQ(r.results.at("raw"), m.raw);
        }
    }
}

// On a server of another code page a Windows-1252 page reads the request's
// values and writes its output in the server's code page unless it sets
// Response.CodePage, and reads its own code in the server's code page unless
// its directive names one; its literal text goes out as it stands. A posted
// and a stored "£" and one in the page's code, with each of the two or both.
TEST(Run, IisModeServerCodePage) {
    VORN_REQUIRE_VBSCRIPT();
    const std::string pound = "\xa3"; // in the page file: Windows-1252
    const std::string body =
        pound + "<% Response.Write \"|\" & \"" + pound + "\" & \"|\" & Session(\"s\") %>";
    const std::string directive = "<%@ CODEPAGE=1252 %>";
    const std::string codePage = "<% Response.CodePage = 1252 %>";
    const QString p = QString::fromUtf8("£"), unreadable = QString::fromUtf8("\u0081’");
    struct Case {
        int server;
        std::string start;
        QString read, output;
    };
    const std::vector<Case> cases = {
        {1252, "", p, "£|£|£"},
        {1250, "", QString::fromUtf8("Ł"), "£|£|?"},
        {1250, directive, QString::fromUtf8("Ł"), "£|?|?"},
        {1250, codePage, p, "£|?|£"},
        {1250, directive + codePage, p, "£|£|£"},
        {932, "", QString::fromUtf8("｣"), "£|£|" + unreadable},
        {932, directive, QString::fromUtf8("｣"), "£|" + unreadable + "|" + unreadable},
        {932, codePage, p, "£|?|£"},
        {932, directive + codePage, p, "£|£|£"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.server) + " " + c.start);
        asptier::RunInput in;
        in.iis = true;
        in.serverCodePage = c.server;
        in.page = writeFile("codepage.asp", c.start + body);
        in.form = {{"f", p}};
        in.session = {{"s", p}};
        in.driver = "VornResult \"read\", Request.Form(\"f\")";
        const auto r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("read"), c.read);
        EXPECT_EQ(r.output, QString(c.output));
    }
}

// Wine's engine lacks ChrW and AscW (error 445, pinned in EngineGapsTest),
// which pages use as IIS has them: the stubs of a run supply both. AscW of a
// unit from U+8000 on is negative, as on IIS, and ChrW takes either form.
TEST(Run, StubsSupplyChrWAndAscWAsIisHasThem) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput in;
    in.session = {{"pair", QString::fromUtf8("😀")}};
    in.driver = R"(
VornResult "A", AscW("A")
VornResult "321", AscW(ChrW(321))
VornResult "euro", AscW(ChrW(8364)) & " " & (ChrW(8364) = Chr(128))
VornResult "high", AscW(Session("pair")) & " " & AscW(Mid(Session("pair"), 2, 1))
VornResult "negative", (ChrW(-10179) = ChrW(55357)) & " " & (ChrW(55357) & ChrW(56832) = Session("pair"))
VornResult "nul", Len(ChrW(0)) & " " & AscW(ChrW(0))
On Error Resume Next
x = AscW("")
VornResult "empty", Err.Number
Err.Clear
x = ChrW(65536)
VornResult "beyond", Err.Number
)";
    const auto r = asptier::run(in);
    ASSERT_TRUE(r.ok());
    const std::map<QString, QString> expected = {
        {"A", "65"},
        {"321", "321"},
        {"euro", "8364 True"},
        {"high", "-10179 -8704"},
        {"negative", "True True"},
        {"nul", "1 0"},
        {"empty", "5"},
        {"beyond", "5"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(r.results.at(name), value) << name.toStdString();
}

// A library runs with its forms that wine refuses rewritten: the results
// show the rewritten code means what the library as written means.
TEST(Run, LibraryWithRewrittenFormsKeepsItsMeaning) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::RunInput runInput;
    runInput.page = writeFile("lib.vbs", R"(Function Grade(n)
    If n > 8 Then
        Grade = "good"
    ElseIf n > 4 Then Grade = "fair"
    Else : Grade = "poor"
    End If
End Function
Function Widths()
    Dim w()
    ReDim w(2)
    w(2) = 5
    Widths = UBound(w) + w(2)
End Function
Sub Cell(text)
    Response.Write "<td>" & text & "</td>"
End Sub
)");
    runInput.driver = R"(
VornResult "grades", Grade(9) & Grade(5) & Grade(1)
VornResult "widths", Widths()
Cell ("a") & "b"
)";
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results.at("grades"), "goodfairpoor");
    EXPECT_EQ(r.results.at("widths"), "7");
    EXPECT_EQ(r.output, "<td>ab</td>");
}

struct Stop {
    const char* name;
    const char* driver;
    const char* says;
    int timeoutSeconds = 60;    // short only where the run is meant not to end
    const char* dllOverrides{}; // WINEDLLOVERRIDES for the run, where it is meant not to start
};

std::ostream& operator<<(std::ostream& os, const Stop& s) {
    return os << s.name;
}

class RunStops : public ::testing::TestWithParam<Stop> {};

TEST_P(RunStops, WithAReason) {
    VORN_REQUIRE_VBSCRIPT();
    const Stop& stop = GetParam();
    std::optional<testenv::ScopedEnv> overrides;
    if (stop.dllOverrides)
        overrides.emplace("WINEDLLOVERRIDES", stop.dllOverrides);
    asptier::RunInput runInput;
    runInput.driver = stop.driver;
    runInput.timeoutSeconds = stop.timeoutSeconds;
    const auto r = asptier::run(runInput);
    const auto ok = r.ok();
    ASSERT_FALSE(ok);
    EXPECT_THAT(ok.message(), HasSubstr("stopped before its end"));
    EXPECT_THAT(ok.message(), HasSubstr(stop.says));
    if (stop.timeoutSeconds == 60) {
        EXPECT_THAT(ok.message(), HasSubstr("exit code "));
    }
    EXPECT_THAT(ok.message(),
                HasSubstr("script (kept when the test fails): " + r.scriptFile.string()));
    EXPECT_TRUE(std::filesystem::exists(r.scriptFile));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, RunStops,
    ::testing::Values(
        Stop{"MissingFunction", "Response.Write \"x\"\r\nx = Join(Array(1), \",\")", "Global_Join"},
        Stop{"LastRecords", "Response.Write \"before\"\r\nErr.Raise 5", "write\tbefore"},
        Stop{"BeforeAnyRecord", "Err.Raise 5", "it stopped in the page before its first record"},
        // A page has no WScript; its host ending like this was ended from outside.
        Stop{"QuietEnd", "Response.Write \"x\"\r\nWScript.Quit",
             "ended with neither an error nor its end"},
        Stop{"SyntaxError", "x = 1\r\nIf x Then", "does not compile: the driver at its line"},
        Stop{"NoEnd", "Do\r\nLoop", "did not end within 5 s", 5},
        Stop{"EngineDoesNotStart", "Response.Write \"x\"",
             "the engine did not start, 4 times: wscript: wWinMain Could not create script engine",
             60, "vbscript=d"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run starts again, up to maxEngineStarts in all, only when its script
// left no sign of having begun: a script that prints nothing and writes no
// record looks like one that never ran. A script that records, stops at an
// error, is refused, crashes or runs out of time never starts again.
struct Start {
    const char* name;
    const char* script;         // %1: the run's record file
    const char* dllOverrides;   // nullptr: as inherited
    const char* restartedAfter; // why each start failed; "": not started again
    int timeoutSeconds = 60;
};

std::ostream& operator<<(std::ostream& os, const Start& s) {
    return os << s.name;
}

class EngineStart : public ::testing::TestWithParam<Start> {};

TEST_P(EngineStart, RepeatedOnlyWhenTheScriptNeverBegan) {
    VORN_REQUIRE_VBSCRIPT();
    const Start& start = GetParam();
    std::optional<testenv::ScopedEnv> overrides;
    if (start.dllOverrides)
        overrides.emplace("WINEDLLOVERRIDES", start.dllOverrides);
    const auto dir = testenv::tempDir("vorn-start");
    const auto records = dir / "records.txt";
    const QString script =
        QString::fromUtf8(start.script).replace("%1", asptier::detail::windowsPath(records));
    const int before = asptier::detail::engineRestarts();
    const auto r = asptier::detail::runEngine(script, dir, start.timeoutSeconds, records);
    const int restarts = *start.restartedAfter ? asptier::detail::maxEngineStarts - 1 : 0;
    EXPECT_EQ(r.restartedAfter, QStringList(restarts, start.restartedAfter));
    EXPECT_EQ(asptier::detail::engineRestarts() - before, restarts);
    EXPECT_EQ(asptier::detail::startupFailure(r).value_or(""), start.restartedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, EngineStart,
    ::testing::Values(
        Start{"NoEngine", "WScript.Echo 1", "vbscript=d",
              "wscript: wWinMain Could not create script engine"},
        Start{"QuietScript", "x = 1", nullptr,
              "the script left no sign of having begun (exit code 0)"},
        Start{"QuietScriptThatRecords",
              "CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"%1\").Close", nullptr,
              ""},
        Start{"ScriptError", "Err.Raise 5", nullptr, ""},
        Start{"MissingFunction", "x = Join(Array(1), \",\")", nullptr, ""},
        Start{"Refused", "If x Then", nullptr, ""},
        Start{"Crash", "x = TypeName(Nothing)", nullptr, ""},
        Start{"NoEnd", "Do\r\nLoop", nullptr, "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The classifier on what wine leaves. A start failure is any run without a
// sign of its script, named by wine's complaint where there is one (the
// launcher's, the loader's with or without thread id and channel, the script
// host's); a run with a sign of its script, or one that ran out of time, is
// never one.
TEST(EngineStart, FailedOnlyWithoutASignOfTheScript) {
    struct Case {
        const char* name;
        int exitCode;
        std::string out;
        std::string err;
        const char* failure; // a part of the failure found, nullptr for none
        bool recorded = false;
        bool timedOut = false;
        int signal = 0;
    };
    const char* const host = "0104:fixme:wscript:set_host_properties ignored L\"nologo\" switch\n";
    const std::string unmapped = "wine: failed to map the shared user data: c0000018\n";
    const std::string teb = "err:virtual:virtual_alloc_first_teb " + unmapped;
    const std::string hostAnd = std::string(host) + "0104:fixme:wscript:";
    const Case cases[] = {
        {"launcher", 1,
         "Application could not be started, or no application associated with the specified "
         "file.\r\nShellExecuteEx failed: File not found.\r\n",
         "", "wine's launcher: Application could not be started"},
        {"loader", 53, "",
         "0120:err:module:import_dll Loading library kernelbase.dll (which is needed by "
         "L\"C:\\windows\\system32\\kernel32.dll\") failed (error c000011f).\n"
         "wine: could not load kernel32.dll, status c0000135\n",
         "wine's loader: wine: could not load kernel32.dll"},
        {"unmapped", 1, "", unmapped, "wine's loader: wine: failed to map the shared user data"},
        {"unmapped without thread id", 1, "", teb,
         "wine's loader: err:virtual:virtual_alloc_first_teb wine: failed to map"},
        {"unmapped with thread id", 1, "", ("0024:" + teb),
         "wine's loader: err:virtual:virtual_alloc_first_teb wine: failed to map"},
        {"unmapped with process and thread id", 1, "", ("0020:0024:" + teb),
         "wine's loader: err:virtual:virtual_alloc_first_teb wine: failed to map"},
        {"unmapped with thread id, no channel", 1, "", ("0024:" + unmapped),
         "wine's loader: wine: failed to map"},
        {"silent", 0, "", "", "the script left no sign of having begun (exit code 0)"},
        {"host only", 0, "", host, "the script left no sign of having begun (exit code 0)"},
        {"killed before the script", 0, "", "", "ended by signal 11", false, false, 11},
        {"no script text", 0, "", (hostAnd + "run_script Could not get script text\n"),
         "wscript: run_script Could not get script text"},
        {"no engine", 1, "", (hostAnd + "wWinMain Could not create script engine\n"),
         "wscript: wWinMain Could not create script engine"},
        {"printed", 0, "vorn-gate-compiled\r\n",
         "0104:fixme:wscript:run_script Could not get script text\n", nullptr},
        {"recorded, then stopped", 0, "", host, nullptr, true},
        {"recorded, then the loader's line", 1, "", teb, nullptr, true},
        {"script error", 0, "", (hostAnd + "ActiveScriptSite_OnScriptError ()\n"), nullptr},
        {"refused", 0, "",
         "0194:fixme:vbscript:parser_error L\"\": \"syntax error\"\n"
         "0194:fixme:wscript:ActiveScriptSite_OnScriptError ()\n"
         "0194:fixme:wscript:run_script ParseScriptText failed: 80004005\n",
         nullptr},
        {"crash", 5, "",
         "wine: Unhandled page fault on read access to 0000000000000000 at address "
         "000000036923A50C (thread 02a0), starting debugger...\n"
         "02a0:err:seh:start_debugger Couldn't start debugger L\"\" (2)\n",
         nullptr},
        {"timeout", 0, "", "", nullptr, false, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::detail::EngineRun run;
        run.exitCode = c.exitCode;
        run.out = QString::fromStdString(c.out);
        run.err = QString::fromStdString(c.err);
        run.recorded = c.recorded;
        run.timedOut = c.timedOut;
        run.signal = c.signal;
        if (c.failure)
            EXPECT_THAT(asptier::detail::startupFailure(run).value_or("").toStdString(),
                        HasSubstr(c.failure));
        else
            EXPECT_FALSE(asptier::detail::startupFailure(run));
    }
}

} // namespace
