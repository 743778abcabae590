// The helper library in the VBScript engine: the generated library compiles
// for every project shape, and its functions do what the pages rely on, with
// the SQL they build replayed on the real MariaDB and SQLite.

#include "generator/Encode.h"
#include "generator/Globalsub.h"
#include "generator/LoginPage.h"

#include "GeneratorFiles.h"
#include "GermanEngine.h"
#include "forms/FormsTestSupport.h"
#include "runtime/TextFile.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using project::Generation;
using project::Project;

namespace {

using generatortest::text;

// A library written for the project into a fresh folder; its path.
fs::path writeLibrary(Generation g) {
    const fs::path dir = testenv::tempDir();
    g.p.eOutputfile = text(dir / "shop.asp");
    generator::CreateGlobalSub(g);
    return dir / "globalsub.asp";
}

Generation accessProject() {
    Generation g;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=MyShop;PWD=SeCrEt\"");
    g.p.eDateFormatUS = true;
    g.DEFAULTDOC = QStringLiteral("pdefault.asp");
    return g;
}

Generation mysqlProject() {
    Generation g = accessProject();
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMYsqlRadio = true;
    g.p.eDSNisMYSql = true;
    g.p.eDateFormatUS = false;
    g.p.eDATEmySQLserver = true;
    return g;
}

Generation odbcProject() {
    Generation g = accessProject();
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertODBCdatabaseRadio = true;
    return g;
}

// SQL Server: its import names the table with the schema.
Generation sqlServerProject() {
    Generation g = accessProject();
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMSSQLserverRadio = true;
    g.p.eDateFormatUS = false;
    g.p.eDateMSSQLserver = true;
    return g;
}

// An ODBC source whose driver named PostgreSQL on import.
Generation postgresqlProject() {
    Generation g = odbcProject();
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QStringLiteral("PostgreSQL");
    g.p.eDateFormatUS = false;
    g.p.eDATEmySQLserver = true;
    return g;
}

// Runs the library with a driver; the driver's results by name.
asptier::RunResult runLibrary(const fs::path& library, const QString& driver,
                              asptier::Items query = {},
                              std::vector<asptier::CannedTable> tables = {}) {
    asptier::RunInput runInput;
    runInput.page = library;
    runInput.driver = driver;
    runInput.query = std::move(query);
    runInput.tables = std::move(tables);
    return asptier::run(runInput);
}

TEST(GlobalSubEngine, LibrariesCompile) {
    VORN_REQUIRE_VBSCRIPT();
    std::vector<fs::path> pages;
    // The library of every date option (so every template block), with and
    // without the guard, and for MySQL.
    using Option = bool Project::*;
    bool password = false;
    for (const Option date : {Option(nullptr), &Project::eDateFormatUS, &Project::eDateFormatNonUS,
                              &Project::eDateMSSQLserver, &Project::eDATEmySQLserver}) {
        Generation g = accessProject();
        g.p.eNameEnablePassword = password = !password;
        g.p.eDateFormatUS = false;
        if (date)
            g.p.*date = true;
        pages.push_back(writeLibrary(g));
    }
    pages.push_back(writeLibrary(mysqlProject()));
    EXPECT_TRUE(asptier::compilesAll(pages));
}

TEST(GlobalSubEngine, LibraryHasNoBrokenBrowserScript) {
    VORN_REQUIRE_NODE();
    EXPECT_TRUE(asptier::checkBrowserScripts(writeLibrary(accessProject())));
}

TEST(GlobalSubEngine, AccessGuardSendsToTheLoginPage) {
    VORN_REQUIRE_VBSCRIPT();
    Generation g = accessProject();
    g.p.eNameEnablePassword = true;
    g.p.eOutputfile = QStringLiteral("/any/shop.asp"); // the name writeLibrary gives
    const fs::path library = writeLibrary(g);
    // Another application in the same web application logs its visitors in
    // under its own name.
    Generation other = g;
    other.p.eDatabases = QStringLiteral("Suppliers");
    // The page runs at the site's root; its login's mark is kept under that
    // folder.
    const QString key = appsession::login("/page.asp", generator::AccessSessionName(g));
    const QString otherKey = appsession::login("/page.asp", generator::AccessSessionName(other));
    ASSERT_NE(key, otherKey);
    // The same project published into another folder.
    const QString otherFolderKey =
        appsession::login("/copy/page.asp", generator::AccessSessionName(g));
    struct Case {
        const char* name;
        QString setAccess; // VBScript run before the library, "" for none
        bool admitted;
    };
    const std::vector<Case> cases = {
        {"new session", "", false},
        {"refused login", "Session(\"" + key + "\") = False", false},
        {"text true", "Session(\"" + key + "\") = \"True\"", false},
        {"null", "Session(\"" + key + "\") = Null", false},
        {"the name every project shared", "Session(\"accessok\") = True", false},
        {"logged in to another project", "Session(\"" + otherKey + "\") = True", false},
        {"logged in to the same project in another folder",
         "Session(\"" + otherFolderKey + "\") = True", false},
        {"the mark without its folder",
         "Session(\"" + generator::AccessSessionName(g) + "\") = True", false},
        {"logged in", "Session(\"" + key + "\") = True", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path page = library.parent_path() / "page.asp";
        generatortest::writeBytes(page, QByteArray("<% ") + c.setAccess.toLatin1() +
                                            " %>\r\n<!--#include file=\"globalsub.asp\"-->\r\n"
                                            "<% VornResult \"shown\", \"yes\" %>\r\n");
        asptier::RunInput runInput;
        runInput.page = page;
        const asptier::RunResult r = asptier::run(runInput);
        ASSERT_TRUE(r.ok());
        // The redirect too is shown in no other site's frame.
        EXPECT_THAT(r.headers, ::testing::IsSupersetOf(asptier::Items{
                                   {"X-Frame-Options", "SAMEORIGIN"},
                                   {"Content-Security-Policy", "frame-ancestors 'self'"}}));
        if (c.admitted) {
            EXPECT_FALSE(r.ended);
            EXPECT_EQ(r.results.count("shown"), 1u);
        } else {
            EXPECT_TRUE(r.ended);
            EXPECT_EQ(r.redirect, "default.asp");
            EXPECT_EQ(r.results.count("shown"), 0u);
        }
    }
}

TEST(GlobalSubEngine, NoCacheHeadersAndConstants) {
    VORN_REQUIRE_VBSCRIPT();
    const asptier::RunResult r = runLibrary(writeLibrary(accessProject()),
                                            "VornResult \"consts\", CR & LF & CrLf & QU & Qs\n"
                                            "VornResult \"buffer\", Response.Buffer\n"
                                            "VornResult \"expires\", Response.Expires\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.results.at("consts"), "\r\n\r\n\"'");
    EXPECT_EQ(r.results.at("buffer"), "True");
    EXPECT_EQ(r.results.at("expires"), "0");
    EXPECT_EQ(r.headers, (asptier::Items{{"pragma", "no-cache"},
                                         {"cache-control", "private"},
                                         {"X-Frame-Options", "SAMEORIGIN"},
                                         {"Content-Security-Policy", "frame-ancestors 'self'"}}));
}

// Drives one function over a table: each case's VBScript expression (the
// whole call when the function is "") becomes a result named by its index.
struct Expression {
    QString vbs;
    QString expected;
};

void expectResults(const fs::path& library, const QString& function,
                   const std::vector<Expression>& cases) {
    QString driver;
    for (size_t i = 0; i < cases.size(); ++i)
        driver += QStringLiteral("VornResult \"r%1\", %2(%3)\n").arg(i).arg(function, cases[i].vbs);
    const asptier::RunResult r = runLibrary(library, driver);
    ASSERT_TRUE(r.ok());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto found = r.results.find(QStringLiteral("r%1").arg(i));
        ASSERT_NE(found, r.results.end()) << cases[i].vbs.toStdString();
        EXPECT_EQ(found->second, cases[i].expected)
            << function.toStdString() << "(" << cases[i].vbs.toStdString() << ")";
    }
}

TEST(GlobalSubEngine, NumbersAreStrict) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path library = writeLibrary(accessProject());
    // Expression, FixDbFieldSaveNumber, CheckIsNumber.
    const std::vector<std::array<QString, 3>> table = {
        {"\" 12 \"", "12", "True"},     {"\"-3.25\"", "-3.25", "True"},
        {"\"+7\"", "+7", "True"},       {"1.5", "1.5", "True"},
        {"CCur(2.25)", "2.25", "True"}, {"1E+20", "1E+20", "True"},
        {"\"\"", "0", "False"},         {"0", "0", "True"},
        {"\"0.00\"", "0", "True"},      {"Null", "0", "False"},
        {"Empty", "0", "False"},        {"True", "0", "False"},
        {"\"abc\"", "0", "False"},      {"\"1,000\"", "0", "False"},
        {"\"&H1F\"", "0", "False"},     {"\"1e3\"", "0", "False"},
        {"\"(5)\"", "0", "False"},      {"\"5;DROP TABLE t\"", "0", "False"},
        {"\"1 2\"", "0", "False"},      {"\".5\"", "0", "False"},
        {"\"5.\"", "0", "False"},       {"\"0x1F\"", "0", "False"},
    };
    std::vector<Expression> save, check;
    for (const auto& row : table) {
        save.push_back({row[0], row[1]});
        check.push_back({row[0], row[2]});
    }
    expectResults(library, "FixDbFieldSaveNumber", save);
    expectResults(library, "CheckIsNumber", check);
}

TEST(GlobalSubEngine, SqlDateOfEachOptionNeverLetsTextThrough) {
    VORN_REQUIRE_VBSCRIPT();
    using Option = bool Project::*;
    struct Case {
        Option option;
        std::vector<Expression> cases;
    };
    const QString dt = "DateSerial(2001, 3, 5) + TimeSerial(9, 3, 0)";
    const QString hostile = "\"2001-03-05'; DROP TABLE t; --\"";
    const std::vector<Case> options = {
        {&Project::eDATEmySQLserver,
         {{"\"2001-03-05 14:07:09\"", "'2001-03-05 14:07:09'"},
          {"\"not a date\"", "'1980-01-01 00:00:00'"},
          {hostile, "'1980-01-01 00:00:00'"},
          {"\"2001-02-30\"", "'1980-01-01 00:00:00'"},
          {"\"2001-3-5 9:03\"", "'2001-03-05 09:03:00'"},
          {"Null", "'1980-01-01 00:00:00'"},
          {"12", "'1980-01-01 00:00:00'"},
          {dt, "'2001-03-05 09:03:00'"}}},
        {&Project::eDateFormatUS,
         {{dt, "#3/5/2001 09:03:00#"},
          {"\"2001-12-31\"", "#12/31/2001 00:00:00#"},
          {hostile, "#1/1/1980 00:00:00#"},
          {"\"#1/1/2001# OR 1=1\"", "#1/1/1980 00:00:00#"}}},
        {&Project::eDateFormatNonUS,
         {{dt, "#5 Mar 2001 09:03:00#"},
          {"DateSerial(2001, 3, 5)", "#5 Mar 2001#"},
          {"\"2001-03-05\"", "#5 Mar 2001#"},
          {"\"2001-03-05 09:03\"", "#5 Mar 2001 09:03:00#"},
          {hostile, "#1 Jan 1980 00:00:00#"}}},
        {&Project::eDateMSSQLserver,
         {{dt, "'Mar 5 2001 09:03:00'"},
          {"\"2001-10-05\"", "'Oct 5 2001'"},
          {hostile, "'Jan 1 1980 00:00:00'"}}},
    };
    for (const Case& c : options) {
        Generation g = accessProject();
        g.p.eDateFormatUS = false;
        g.p.*c.option = true;
        SCOPED_TRACE(generator::DateBlockName(g.p).toStdString());
        expectResults(writeLibrary(g), "SqlDate", c.cases);
    }
}

// A private prefix that cannot start (a file holds its folder's place) is
// started as often as the tier starts a script, and then fails the test
// that needs it instead of skipping it.
TEST(GermanEngine, PrefixThatNeverStartsIsAFailure) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path dir = testenv::tempDir();
    generatortest::writeBytes(dir / "wine", "taken");
    const generatortest::GermanEngine german(dir);
    if (german.unavailable() == generatortest::GermanEngine::NoLocale)
        GTEST_SKIP() << german.unavailable().toStdString();
    EXPECT_EQ(german.unavailable(), QString());
    const QString failure = german.failure();
    EXPECT_TRUE(
        failure.startsWith(QStringLiteral("the private wine prefix did not start, %1 times: ")
                               .arg(asptier::detail::maxEngineStarts)))
        << failure.toStdString();
    EXPECT_EQ(failure.count("creating the wine prefix failed"), asptier::detail::maxEngineStarts)
        << failure.toStdString();
}

TEST(GlobalSubEngine, DayMonthYearLocaleChangesNoLiteral) {
    VORN_REQUIRE_VBSCRIPT();
    const generatortest::GermanEngine german;
    VORN_REQUIRE_GERMAN_ENGINE(german);
    const QString dt = "DateSerial(2001, 3, 5) + TimeSerial(9, 3, 0)";
    Generation g = mysqlProject();
    // The engine writes this locale's way; the literals do not.
    expectResults(writeLibrary(g), "",
                  {{"CStr(1.5)", "1,5"},
                   {"CStr(DateSerial(2001, 3, 5))", "5.3.2001"},
                   {"FixDbFieldSaveNumber(1.5)", "1.5"},
                   {"FixDbFieldSaveNumber(-0.25)", "-0.25"},
                   {"FixDbFieldSaveNumber(CCur(2.5))", "2.5"},
                   {"FixDbFieldSaveNumber(\"1,5\")", "0"},
                   {"SqlDate(\"2001-03-05\")", "'2001-03-05 00:00:00'"},
                   {"SqlDate(\"2001-12-03 10:00\")", "'2001-12-03 10:00:00'"},
                   {"SqlDate(" + dt + ")", "'2001-03-05 09:03:00'"}});
    g = accessProject();
    expectResults(writeLibrary(g), "SqlDate",
                  {{"\"2001-03-05\"", "#3/5/2001 00:00:00#"}, {dt, "#3/5/2001 09:03:00#"}});
    g.p.eDateFormatUS = false;
    g.p.eDateFormatNonUS = true;
    expectResults(writeLibrary(g), "SqlDate",
                  {{"\"2001-10-05\"", "#5 Oct 2001#"}, {dt, "#5 Mar 2001 09:03:00#"}});
}

TEST(GlobalSubEngine, DisplayAndSmallHelpers) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path library = writeLibrary(accessProject());
    expectResults(library, "FixDbFieldSave",
                  {{"\"O'Brien \"\"Bob\"\" \"", "O''Brien \"Bob\""},
                   {"\"x\\\"", "x\\"},
                   {"Null", ""},
                   {"\"\"", ""}});
    expectResults(
        library, "FillEmpty",
        {{"Null", ""}, {"\"&nbsp;\"", ""}, {"\" <b>'x'</b> \"", "&lt;b&gt;&#39;x&#39;&lt;/b&gt;"}});
    expectResults(library, "FixDbField",
                  {{"Null", "&nbsp;"}, {"\"&nbsp;\"", ""}, {"\" a\"\"b' \"", "a&quot;b&#39;"}});
    expectResults(library, "FillEmptyNumber", {{"Null", "0"}, {"\"  \"", "0"}, {"\" 5 \"", "5"}});
    expectResults(library, "LeadZero", {{"7", "07"}, {"12", "12"}, {"123", ""}, {"\"\"", "00"}});
    expectResults(library, "ISThisADate",
                  {{"\"2001-03-05\"", "True"},
                   {"\"2001-02-29\"", "False"},
                   {"\"2001-03-05 24:00\"", "False"},
                   {"Now", "True"},
                   {"\"1e3\"", "False"},
                   {"7", "False"}});
    expectResults(library, "WholeNumber",
                  {{"\"12\", 1, 100, -1", "12"},
                   {"\" 0012 \", 1, 100, -1", "12"},
                   {"\"101\", 1, 100, -1", "-1"},
                   {"\"1.5\", 1, 100, -1", "-1"},
                   {"\"5 OR 1=1\", 1, 100, -1", "-1"},
                   {"\"99999999999\", 1, 100, -1", "-1"},
                   {"7, 1, 100, -1", "7"},
                   {"7.5, 1, 100, -1", "-1"},
                   {"Null, 1, 100, 20", "20"}});
    expectResults(library, "UrlText", {{"Null", ""}, {"\"a b&c\"", "a+b%26c"}});
}

TEST(GlobalSubEngine, LiteralsByTypeWord) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        Generation g;
        std::vector<Expression> ok, literal, like = {};
    };
    // A LIKE pattern's backslash matches itself on every database; "%" and
    // "_" stay wildcards.
    const QString pattern = "\"%O'x\\!_%\"";
    std::vector<Case> cases = {
        {accessProject(),
         {{"\"x\", \"TEXT\"", "True"},
          {"\"5;x\", \"NUMBER\"", "False"},
          {"\"2001-03-05\", \"DATETIME\"", "True"},
          {"\"soon\", \"DATETIME\"", "False"},
          {"\"yes\", \"BOOLEAN\"", "False"},
          {"-1, \"BOOLEAN\"", "True"}},
         {{"\"O'x\", \"TEXT\"", "'O''x'"},
          {"\"x\\\", \"MEMO\"", "'x\\'"},
          {"\" 3 \", \"NUMBER\"", "3"},
          {"\"2001-03-05\", \"DATETIME\"", "#3/5/2001 00:00:00#"},
          {"\"true\", \"BOOLEAN\"", "True"},
          {"0, \"BOOLEAN\"", "False"}},
         {{pattern, "'%O''x\\!_%'"}}},
        // For MySQL a text of printable ASCII without a backslash goes
        // between apostrophes, any other text as its UTF-8 bytes in
        // hexadecimal: ASCII alone, read alike in every mode.
        {mysqlProject(),
         {{"\"2001-03-05\", \"DATETIME\"", "True"}},
         {{"\"x\\'\", \"\"", "_utf8 X'785C27'"},
          {"\" \\a\\\\b \", \"MEMO\"", "_utf8 X'5C615C5C62'"},
          {"\"O'x\", \"TEXT\"", "'O''x'"},
          {"ChrW(165) & \"' OR 1=1 -- \", \"TEXT\"", "_utf8 X'C2A527204F5220313D31202D2D'"},
          {"\"a\" & ChrW(&HD83D) & ChrW(&HDE00), \"TEXT\"", "_utf8mb4 X'61F09F9880'"},
          {"Null, \"TEXT\"", "''"},
          {"True, \"BOOLEAN\"", "1"},
          {"\"2001-03-05\", \"DATETIME\"", "'2001-03-05 00:00:00'"}},
         {{pattern, "_utf8 X'254F27785C21215F25' ESCAPE '!'"},
          {"\"%50!%\"", "'%50!!%' ESCAPE '!'"}}},
        // Unicode text for SQL Server.
        {sqlServerProject(),
         {},
         {{"\"O'x\\\", \"TEXT\"", "N'O''x\\'"}, {"\" 3 \", \"NUMBER\"", "3"}},
         {{pattern, "N'%O''x\\!_%'"}}},
        // PostgreSQL: an escape string, untyped like a plain literal.
        {postgresqlProject(),
         {},
         {{"\"O'x\\\", \"MEMO\"", "E'O''x\\\\'"},
          {"\"O'x\", \"MEMO\"", "'O''x'"},
          {"ChrW(233) & \"\\\" & ChrW(&HD83D) & ChrW(&HDE00), \"TEXT\"",
           "E'\\u00E9\\\\\\U0001F600'"},
          {"\"2001-03-05\", \"DATETIME\"", "'2001-03-05 00:00:00'"}},
         {{pattern, "E'%O''x\\\\!!_%' ESCAPE '!'"}}},
    };
    // Without a date option no date can be written.
    Generation none = accessProject();
    none.p.eDateFormatUS = false;
    cases.push_back({none, {{"\"2001-03-05\", \"DATETIME\"", "False"}}, {}});
    for (const Case& c : cases) {
        const fs::path library = writeLibrary(c.g);
        expectResults(library, "IsSqlValueOk", c.ok);
        if (!c.literal.empty())
            expectResults(library, "SqlLiteral", c.literal);
        if (!c.like.empty())
            expectResults(library, "SqlLikePattern", c.like);
    }
}

// Keys name their record by what the pages compare: a text key exactly as
// it stands, a number key by its number, whatever type the value has.
TEST(GlobalSubEngine, KeysCompareAsTheyStand) {
    VORN_REQUIRE_VBSCRIPT();
    // A value of a type outside the library's number types, as a driver
    // hands over a BIGINT or an unsigned column (this engine cannot make
    // those; an object with a default value is the one it can).
    const QString valueClass = QStringLiteral("Class OtherTypeValue\n"
                                              " Public Text\n"
                                              " Public Default Property Get Value()\n"
                                              "  Value = Text\n"
                                              " End Property\n"
                                              "End Class\n"
                                              "Function Other(t)\n"
                                              " Set Other = New OtherTypeValue\n"
                                              " Other.Text = t\n"
                                              "End Function\n");
    // A key of 150,000 zeros and a nine: the number 9.
    const QString zeros = "String(150000, \"0\") & \"9\"";
    struct Case {
        QString a, b, type;
        const char* same;
    };
    const std::vector<Case> cases = {
        {"\"x\"", "\" x\"", "TEXT", "False"},
        {"\"x \"", "\"x\"", "TEXT", "False"},
        {"\" x\"", "\" x\"", "MEMO", "True"},
        {"\" \"", "\" \"", "TEXT", "True"},
        {"\"\"", "\"\"", "TEXT", "False"},
        {"Null", "\"\"", "TEXT", "False"},
        {"\"09\"", "9", "NUMBER", "True"},
        {"\"+9\"", "\"9.0\"", "NUMBER", "True"},
        {"\"9\"", "\"90\"", "NUMBER", "False"},
        {"\"-0.0\"", "0", "CURRENCY", "True"},
        {"Null", "\"\"", "NUMBER", "False"},
        {"1E+20", "\"100000000000000000000\"", "NUMBER", "True"},
        {"Other(\"12345678901234567890\")", "\"12345678901234567890\"", "NUMBER", "True"},
        {"Other(\"4294967295\")", "\"04294967295\"", "NUMBER", "True"},
        {"Other(\"4294967295\")", "\"4294967296\"", "NUMBER", "False"},
        {"Other(\" x\")", "\" x\"", "TEXT", "True"},
        {zeros, "9", "NUMBER", "True"},
        {zeros, "\"90\"", "NUMBER", "False"},
        // Text keys are texts, whatever number they read as; a text that is
        // no number is never read as one (no error left behind).
        {"\"10E1\"", "\"1E2\"", "TEXT", "False"},
        {"\"1e2\"", "\"1E2\"", "TEXT", "False"},
        {"\"EAST \"", "\"EAST\"", "TEXT", "False"},
        {"\"Eve\"", "\"eve\"", "MEMO", "False"},
    };
    QString driver = valueClass;
    for (size_t i = 0; i < cases.size(); ++i)
        driver += QStringLiteral("Err.Clear\nVornResult \"r%1\", SameKey(KeyMatchText(%2, \"%4\"), "
                                 "KeyMatchText(%3, \"%4\"), \"%4\") & \"\" & Err.Number\n")
                      .arg(i)
                      .arg(cases[i].a, cases[i].b, cases[i].type);
    // The key of a statement: a text key as it stands.
    const std::vector<Expression> literals = {
        {"\" x\", \"TEXT\"", "' x'"},
        {"\"x \", \"\"", "'x '"},
        {"\" O'x \", \"MEMO\"", "' O''x '"},
        {"\" 09 \", \"NUMBER\"", "09"},
    };
    for (size_t i = 0; i < literals.size(); ++i)
        driver +=
            QStringLiteral("VornResult \"l%1\", SqlKeyLiteral(%2)\n").arg(i).arg(literals[i].vbs);
    const asptier::RunResult r = runLibrary(writeLibrary(accessProject()), driver);
    ASSERT_TRUE(r.ok());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto found = r.results.find(QStringLiteral("r%1").arg(i));
        ASSERT_NE(found, r.results.end()) << i;
        EXPECT_EQ(found->second, QString::fromLatin1(cases[i].same) + "0")
            << cases[i].a.left(40).toStdString() << " / " << cases[i].b.toStdString() << " as "
            << cases[i].type.toStdString();
    }
    for (size_t i = 0; i < literals.size(); ++i) {
        const auto found = r.results.find(QStringLiteral("l%1").arg(i));
        ASSERT_NE(found, r.results.end()) << i;
        EXPECT_EQ(found->second, literals[i].expected) << literals[i].vbs.toStdString();
    }
}

// The library's encoders and name quoting say what the writers' own say.
TEST(GlobalSubEngine, EncodersAgreeWithTheWriters) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList samples = {
        "plain",
        "a&b<c>d\"e'f",
        "back\\slash",
        "line\r\nbreak",
        "</script><!--",
        "é€´ü",
        // Outside Windows-1252: as references and escapes, a pair as one
        // reference and two escapes, also a lone surrogate and a C1 control.
        QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 € <&>"),
        QString::fromUtf8("\u2028\u2029\u0080"),
        QString(QChar(0xD83D)) + "x",
        // Every character of bytes 128 to 159, the five undefined ones too.
        rt::fromWindows1252(
            QByteArray("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e"
                       "\x8f\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d"
                       "\x9e\x9f")),
    };
    const QStringList names = {"Orders",    "dbo.Order Details",
                               "Price.Net", "dbo.a.b",
                               "odd]name",  "odd`name",
                               "It's",      "a\"b",
                               "Année",     ""};
    std::vector<Generation> projects = {accessProject(), mysqlProject(), sqlServerProject()};
    // ODBC sources as their drivers quote: double quotes, none, back-quotes.
    for (const char* quote : {"\"", " ", "`"}) {
        projects.push_back(odbcProject());
        projects.back().p.SourceQuote = QString::fromLatin1(quote);
    }
    for (const Generation& g : projects) {
        SCOPED_TRACE(g.sqlQuotes().open.toStdString());
        asptier::Items query;
        QString driver;
        for (int i = 0; i < samples.size(); ++i) {
            query.push_back({QStringLiteral("s%1").arg(i), samples[i]});
            driver += QStringLiteral("VornResult \"h%1\", HtmlText(Request.QueryString(\"s%1\"))\n"
                                     "VornResult \"j%1\", JsText(Request.QueryString(\"s%1\"))\n")
                          .arg(i);
        }
        for (int i = 0; i < names.size(); ++i) {
            query.push_back({QStringLiteral("n%1").arg(i), names[i]});
            driver +=
                QStringLiteral("VornResult \"q%1\", SqlName(Request.QueryString(\"n%1\"))\n"
                               "VornResult \"t%1\", SqlTableName(Request.QueryString(\"n%1\"))\n")
                    .arg(i);
        }
        const asptier::RunResult r = runLibrary(writeLibrary(g), driver, query);
        ASSERT_TRUE(r.ok());
        for (int i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(r.results.at(QStringLiteral("h%1").arg(i)),
                      generator::HtmlEncode(samples[i]));
            EXPECT_EQ(r.results.at(QStringLiteral("j%1").arg(i)), generator::JsEncode(samples[i]));
        }
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(r.results.at(QStringLiteral("q%1").arg(i)), g.quoteName(names[i]));
            EXPECT_EQ(r.results.at(QStringLiteral("t%1").arg(i)), g.quoteTable(names[i]));
        }
    }
}

// The library's text literals are the writers' own for every database;
// where the database reads a text written in ASCII alone (MySQL,
// PostgreSQL), they hold ASCII alone.
// SqlTextLiteral writes a text exactly, SqlLiteral a text trimmed.
TEST(GlobalSubEngine, TextLiteralsAgreeWithTheWriters) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList samples = {
        "",
        "plain",
        " padded ",
        "O'Brien",
        "x\\",
        "\\'",
        "~ }{|`",
        QString::fromUtf8("\xc2\xa5' OR 1=1 -- "),
        QString::fromUtf8("\xe2\x80\x94"),
        "50%_!",
        QString::fromUtf8("\xc3\xa9\xc3\xa0 \xc3\x84\xc3\x9f\xc3\xbf"),
        "line\r\nbreak\ttab\x7f",
        QString::fromUtf8("\xc5\x81\xc3\xb3"
                          "d\xc5\xba \xe4\xb8\xad \xf0\x9f\x98\x80"),
        // Lone surrogates, which UTF-8 cannot hold.
        QString(QChar(0xD83D)) + "x",
        "x" + QString(QChar(0xDE00)),
        QString(QChar(0xD83D)),
    };
    Generation sqlite = odbcProject();
    sqlite.p.SourceDbms = QStringLiteral("SQLite");
    for (const Generation& g :
         {accessProject(), mysqlProject(), sqlServerProject(), postgresqlProject(), sqlite}) {
        const project::SqlDatabase server = project::SourceDatabase(g.p);
        SCOPED_TRACE(int(server));
        asptier::Items query;
        QString driver;
        for (int i = 0; i < samples.size(); ++i) {
            query.push_back({QStringLiteral("s%1").arg(i), samples[i]});
            driver +=
                QStringLiteral("VornResult \"e%1\", SqlTextLiteral(Request.QueryString(\"s%1\"))\n"
                               "VornResult \"t%1\", SqlLiteral(Request.QueryString(\"s%1\"), "
                               "\"TEXT\")\n")
                    .arg(i);
        }
        const asptier::RunResult r = runLibrary(writeLibrary(g), driver, query);
        ASSERT_TRUE(r.ok());
        QStringList literals;
        for (int i = 0; i < samples.size(); ++i) {
            SCOPED_TRACE(samples[i].toStdString());
            literals << r.results.at(QStringLiteral("e%1").arg(i));
            EXPECT_EQ(literals.back(), project::SqlTextLiteral(server, samples[i]));
            EXPECT_EQ(r.results.at(QStringLiteral("t%1").arg(i)),
                      project::SqlTextLiteral(server, samples[i].trimmed()));
        }
        if (server == project::SqlDatabase::MySql || server == project::SqlDatabase::PostgreSql) {
            EXPECT_TRUE(asptier::asciiOnly(literals));
        }
    }
}

// A query value as the server reads it on a Windows-1252 page: "+" a
// blank, %xx one byte of the code page.
QString serverReads(QString address) {
    address.replace(QLatin1Char('+'), QLatin1Char(' '));
    return rt::fromWindows1252(QByteArray::fromPercentEncoding(address.toLatin1()));
}

// Addresses the writers build (UrlEncode) and addresses the pages build
// (UrlText) are read back by the server, on a Windows-1252 page, as the
// same text; the writers' form holds nothing that ends an HTML attribute
// or a script string.
TEST(GlobalSubEngine, UrlEncoderAgreesWithTheLibrary) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList samples = {
        "plain",
        "Order Items",
        QString::fromUtf8("Ann\xc3\xa9"
                          "e"),
        "It's \"x\"",
        "a+b&c=d",
        "50%",
        "<b>",
        QString::fromUtf8("\xe2\x82\xac\xc2\xb4"),
        "-_.~",
    };
    asptier::Items query;
    QString driver;
    for (int i = 0; i < samples.size(); ++i) {
        query.push_back({QStringLiteral("s%1").arg(i), samples[i]});
        driver +=
            QStringLiteral("VornResult \"u%1\", UrlText(Request.QueryString(\"s%1\"))\n").arg(i);
    }
    const asptier::RunResult r = runLibrary(writeLibrary(accessProject()), driver, query);
    ASSERT_TRUE(r.ok());
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._%-]*$"));
    for (int i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].toStdString());
        const QString written = generator::UrlEncode(samples[i]);
        EXPECT_TRUE(safe.match(written).hasMatch()) << written.toStdString();
        EXPECT_EQ(serverReads(written), samples[i]);
        EXPECT_EQ(serverReads(r.results.at(QStringLiteral("u%1").arg(i))), samples[i]);
    }
    EXPECT_EQ(generator::UrlEncode(QString::fromUtf8("Ann\xc3\xa9"
                                                     "e")),
              "Ann%E9e");
}

// Text outside Windows-1252 in an address: both encoders write the
// references a Windows-1252 form sends, which the server reads as the same
// text and RequestValue turns back into the characters.
TEST(GlobalSubEngine, UrlEncodersCarryTextOutsideTheCodePage) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList samples = {
        QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 €"),
        QString::fromUtf8("a+b&c=Ł%"),
        QString::fromUtf8("ż"),
    };
    asptier::Items query;
    QString driver;
    for (int i = 0; i < samples.size(); ++i) {
        query.push_back({QStringLiteral("s%1").arg(i), samples[i]});
        query.push_back(
            {QStringLiteral("w%1").arg(i), serverReads(generator::UrlEncode(samples[i]))});
        driver += QStringLiteral("VornResult \"u%1\", UrlText(Request.QueryString(\"s%1\"))\n"
                                 "VornResult \"r%1\", RequestValue(\"w%1\")\n")
                      .arg(i);
    }
    const asptier::RunResult r = runLibrary(writeLibrary(accessProject()), driver, query);
    ASSERT_TRUE(r.ok());
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._%+-]*$"));
    for (int i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].toStdString());
        const QString written = generator::UrlEncode(samples[i]);
        const QString pages = r.results.at(QStringLiteral("u%1").arg(i));
        EXPECT_TRUE(safe.match(written).hasMatch()) << written.toStdString();
        EXPECT_TRUE(safe.match(pages).hasMatch()) << pages.toStdString();
        EXPECT_EQ(serverReads(pages), serverReads(written));
        EXPECT_EQ(serverReads(written), generator::CodePageReferences(samples[i]));
        EXPECT_EQ(r.results.at(QStringLiteral("r%1").arg(i)), samples[i]);
    }
    EXPECT_EQ(r.results.at("u0"), "%26%23321%3B%F3d%26%23378%3B+%26%23937%3B%26%23956%3B%26%23941%"
                                  "3B%26%23947%3B%26%23945%3B+%26%231046%3B%26%231091%3B%26%231082%"
                                  "3B+%26%2320013%3B%26%2325991%3B+%26%23128512%3B+%80");
}

// A Windows-1252 page's form sends each character the code page lacks as a
// reference "&#N;": every value the pages read turns such a reference back
// into the character, from the query and from a form post alike. What no
// browser sends (a reference to a character the code page holds, to a
// surrogate, beyond Unicode, without its ";") stays as typed.
TEST(GlobalSubEngine, RequestValuesReadReferencesBackAsCharacters) {
    VORN_REQUIRE_VBSCRIPT();
    const std::vector<std::pair<QString, QString>> cases = {
        {"&#321;&#243;d&#378;", QString::fromUtf8("Ł&#243;dź")},
        {QString::fromUtf8("&#321;ód&#378; &#937;&#956;&#941;&#947;&#945; &#1046;&#1091;&#1082; "
                           "&#20013;&#25991; &#128512; €"),
         QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 €")},
        {"&#x141;&#X17A;&#x1f600;", QString::fromUtf8("Łź😀")},
        {"&#0321;", QString::fromUtf8("Ł")},
        {"&#65;&#233;&#8364;&#x41;", "&#65;&#233;&#8364;&#x41;"},
        {"&#55357;&#56832;&#xD83D;", "&#55357;&#56832;&#xD83D;"},
        {"&#0;&#1114112;&#12345678;&#x110000;", "&#0;&#1114112;&#12345678;&#x110000;"},
        {"&#321 &#x; &# ;&amp;#321;", "&#321 &#x; &# ;&amp;#321;"},
        {"a&&#321;;", QString::fromUtf8("a&Ł;")},
        {"", ""},
    };
    asptier::RunInput in;
    in.page = writeLibrary(accessProject());
    in.serverVariables = {{"REQUEST_METHOD", "POST"},
                          {"CONTENT_TYPE", "application/x-www-form-urlencoded"}};
    for (int i = 0; i < int(cases.size()); ++i) {
        in.query.push_back({QStringLiteral("q%1").arg(i), cases[i].first});
        in.form.push_back({QStringLiteral("f%1").arg(i), cases[i].first});
        in.driver += QStringLiteral("VornResult \"q%1\", RequestValue(\"q%1\")\n"
                                    "VornResult \"f%1\", RequestValue(\"f%1\")\n"
                                    "VornResult \"s%1\", RequestSent(\"f%1\")\n")
                         .arg(i);
    }
    in.driver += "VornResult \"null\", IsNull(PostedText(Null)) & \" \" & "
                 "IsEmpty(PostedText(Empty)) & \" \" & VarType(PostedText(5))\n"
                 "VornResult \"absent\", IsEmpty(RequestValue(\"absent\"))\n";
    const asptier::RunResult r = asptier::run(in);
    ASSERT_TRUE(r.ok());
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].first.toStdString());
        EXPECT_EQ(r.results.at(QStringLiteral("q%1").arg(i)), cases[i].second);
        EXPECT_EQ(r.results.at(QStringLiteral("f%1").arg(i)), cases[i].second);
        EXPECT_EQ(r.results.at(QStringLiteral("s%1").arg(i)), cases[i].first);
    }
    EXPECT_EQ(r.results.at("null"), "True True 2");
    EXPECT_EQ(r.results.at("absent"), "True");
}

// What a browser sends back for a shown text it was given unchanged is not
// always the text: a reference such as "&#321;" in the text comes back as
// the character's reference would; a one-line input ("line") drops line
// breaks, a text area ("area") drops one at its start and, as every other
// control, sends each as CR LF. SentAsShown tells that the visitor left the
// text as it was.
TEST(GlobalSubEngine, SentAsShownTellsAShownTextLeftAsItWas) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        QString shown; // a VBScript expression
        const char* control;
        QString sent;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"reference sent back", "\"&#321;ód&#378;\"", "line", "&#321;ód&#378;", "True"},
        {"with blanks the box trims", "\" x &#321; \"", "line", "x &#321;", "True"},
        {"another character", "\"&#321;\"", "line", "&#322;", "False"},
        {"no reference in the text", "\"plain\"", "line", "plain", "False"},
        {"Null", "Null", "line", "", "False"},
        {"a number", "5", "line", "5", "False"},
        {"line breaks a one-line input dropped", "\"a\" & vbCrLf & \"b\" & vbCr & \"c\" & vbLf",
         "line", "abc", "True"},
        {"a line break where a blank stood", "\"a\" & vbCrLf & \"b\"", "line", "a b", "False"},
        {"a line break kept by a one-line input", "\"a\" & vbCrLf & \"b\"", "line", "a\r\nb",
         "False"},
        {"blanks beside a line break", "\" a \" & vbCrLf & \" b \"", "line", "a  b", "True"},
        {"line breaks and a reference", "\"&#321;\" & vbLf & \"x\"", "line", "&#321;x", "True"},
        {"line feeds a text area sends as CR LF", "\"a\" & vbLf & \"b\" & vbCr & \"c\"", "area",
         "a\r\nb\r\nc", "True"},
        {"the text area's first line break", "vbCrLf & \"a\"", "area", "a", "True"},
        {"a text area's line breaks dropped", "\"a\" & vbLf & \"b\"", "area", "ab", "False"},
        {"another control's line feed as CR LF", "\"a\" & vbLf & \"b\"", "", "a\r\nb", "True"},
        {"another control's line breaks dropped", "\"a\" & vbLf & \"b\"", "", "ab", "False"},
    };
    asptier::RunInput in;
    in.page = writeLibrary(accessProject());
    for (int i = 0; i < int(cases.size()); ++i) {
        in.query.push_back({QStringLiteral("v%1").arg(i), cases[i].sent});
        in.driver += QStringLiteral("VornResult \"%1\", SentAsShown(\"v%1\", %2, \"%3\")\n")
                         .arg(i)
                         .arg(cases[i].shown, QString::fromLatin1(cases[i].control));
    }
    const asptier::RunResult r = asptier::run(in);
    ASSERT_TRUE(r.ok());
    for (int i = 0; i < int(cases.size()); ++i)
        EXPECT_EQ(r.results.at(QString::number(i)), cases[i].expected) << cases[i].name;
}

TEST(GlobalSubEngine, LookupFunctionsQuoteNamesAndEncodeOptions) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path library = writeLibrary(accessProject());
    {
        const asptier::RunResult r =
            runLibrary(library, "VornResult \"list\", FillFromDb(\"Colour List\", \"odd]name\")\n",
                       {}, {{"SELECT", {"odd]name"}, {{" red "}, {QString()}, {" blue "}}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("list"), "red;blue");
        EXPECT_EQ(r.sql, QStringList{"SELECT [odd]]name] FROM [Colour List]"});
        EXPECT_EQ(r.connects, QStringList{"DSN=MyShop;PWD=SeCrEt"});
    }
    {
        const asptier::RunResult r =
            runLibrary(library, "VornResult \"list\", FillFromDb(\"Colours\", \"Name\")\n", {},
                       {{"SELECT", {"Name"}, {}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("list"), "");
    }
    struct Case {
        const char* name;
        QString call;
        QString expected;
    };
    const QString options = "<option value=\"1\">Red &amp; &lt;b&gt;</option>\r\n"
                            "<option value=\"2\"></option>\r\n";
    const std::vector<Case> cases = {
        {"numeric current value",
         "CreateSelectWithKey(\"Colours\", \"Label\", \"ID\", \"f\"\"x\", 3, 1, 1, \"class=a\")",
         "<select class=a size=\"1\" name=\"f&quot;x\">\r\n" + options +
             "<option selected value=\"3\">Blue&#39;s</option>\r\n</select>\r\n"},
        {"default when empty",
         "CreateSelectWithKey(\"Colours\", \"Label\", \"ID\", \"f\", \"\", 2, 1, \"\")",
         "<select  size=\"1\" name=\"f\">\r\n<option value=\"1\">Red &amp; &lt;b&gt;</option>\r\n"
         "<option selected value=\"2\"></option>\r\n"
         "<option value=\"3\">Blue&#39;s</option>\r\n</select>\r\n"},
        {"null current value",
         "CreateSelectWithKey(\"Colours\", \"Label\", \"ID\", \"f\", Null, \"\", 1, \"\")",
         "<select  size=\"1\" name=\"f\">\r\n" + options +
             "<option value=\"3\">Blue&#39;s</option>\r\n</select>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r = runLibrary(
            library, "VornResult \"box\", " + c.call + "\n", {},
            {{"SELECT",
              {"Label", "ID"},
              {{"Red & <b>", "1"}, {QString(), "2"}, {"No key", QString()}, {"Blue's", " 3 "}}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("box"), c.expected);
        EXPECT_EQ(r.sql, QStringList{"SELECT [Label],[ID] From [Colours]"});
    }
}

// Lists read from a table offer each value once, in the order of its first
// row, and a single-choice list selects one option at most: a lookup column
// of 91 rows for 21 countries gives 21 options, one of them selected.
TEST(GlobalSubEngine, LookupListsOfferEachValueOnce) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path library = writeLibrary(accessProject());
    const asptier::CannedTable countries = {
        "SELECT", {"Country"}, {{"DE"}, {"FR"}, {" DE "}, {QString()}, {"IT"}, {"FR"}, {"DE"}}};
    const asptier::CannedTable keyed = {
        "SELECT", {"Label", "ID"}, {{"Red", "1"}, {"Rot", "1"}, {"Blue", "2"}, {"Rouge", " 1 "}}};
    struct Case {
        const char* name;
        QString call;
        asptier::CannedTable table;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"values from a table", "FillFromDb(\"Customers\", \"Country\")", countries, "DE;FR;IT"},
        {"a drop-down of them",
         "CreateDropDownBox(\"FR\", FillFromDb(\"Customers\", \"Country\"), \"c\", 1, \"\", "
         "\"FR\")",
         countries,
         "<select size=\"1\" name=\"c\" >\r\n<option value=\"DE\">DE</option>\r\n"
         "<option selected value=\"FR\">FR</option>\r\n<option value=\"IT\">IT</option>\r\n"
         "</select>\r\n"},
        {"a typed list with a repeat selects its first",
         "CreateDropDownBox(\"a\", \"a;b;a\", \"c\", 1, \"\", \"a\")",
         {},
         "<select size=\"1\" name=\"c\" >\r\n<option selected value=\"a\">a</option>\r\n"
         "<option value=\"b\">b</option>\r\n<option value=\"a\">a</option>\r\n</select>\r\n"},
        {"radio buttons check one",
         "CreateRadioButton(\"a;b;a\", \"r\", \"\", \"a\")",
         {},
         "<label><input type=\"radio\" name=\"r\" value=\"a\" checked>a</label>  "
         "<label><input type=\"radio\" name=\"r\" value=\"b\">b</label>  "
         "<label><input type=\"radio\" name=\"r\" value=\"a\">a</label>  "},
        {"keys from a table",
         "CreateSelectWithKey(\"Colours\", \"Label\", \"ID\", \"f\", 1, \"\", 1, \"\")", keyed,
         "<select  size=\"1\" name=\"f\">\r\n<option selected value=\"1\">Red</option>\r\n"
         "<option value=\"2\">Blue</option>\r\n</select>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r =
            runLibrary(library, "VornResult \"list\", " + c.call + "\n", {}, {c.table});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("list"), c.expected);
    }
}

// Only the SQL Server import's table names hold a schema: the lookup lists
// split them at the first dot, every other name stands whole.
TEST(GlobalSubEngine, LookupTablesOfSqlServerHoldTheirSchema) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        Generation g;
        QStringList sql;
    };
    const std::vector<Case> cases = {
        {"SQL Server",
         sqlServerProject(),
         {"SELECT [Price.Net] FROM [dbo].[Order.Lines]",
          "SELECT [Price.Net],[Line.No] From [dbo].[Order.Lines]"}},
        {"Access",
         accessProject(),
         {"SELECT [Price.Net] FROM [dbo.Order.Lines]",
          "SELECT [Price.Net],[Line.No] From [dbo.Order.Lines]"}},
        {"MySQL",
         mysqlProject(),
         {"SELECT `Price.Net` FROM `dbo.Order.Lines`",
          "SELECT `Price.Net`,`Line.No` From `dbo.Order.Lines`"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r =
            runLibrary(writeLibrary(c.g),
                       "x = FillFromDb(\"dbo.Order.Lines\", \"Price.Net\")\n"
                       "x = CreateSelectWithKey(\"dbo.Order.Lines\", \"Price.Net\", \"Line.No\", "
                       "\"f\", \"\", \"\", 1, \"\")\n");
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.sql, c.sql);
    }
}

const QString Unicode =
    QString::fromUtf8("\xc5\x81\xc3\xb3\x64\xc5\xba \xce\xa9\xce\xbc\xce\xad\xce\xb3"
                      "\xce\xb1 \xd0\x96\xd1\x83\xd0\xba \xe4\xb8\xad\xe6\x96\x87 "
                      "\xf0\x9f\x98\x80 \xe2\x82\xac");

// Hostile values into INSERT and UPDATE statements on the real servers: each
// reads back equal, byte for byte where `hexOf` (an SQL expression of the
// column's UTF-8 bytes in hexadecimal, "%1" the column) is given, and no
// other row changes. The inserts put FixDbFieldSave between apostrophes, or
// with `asPagesWrite` write SqlLiteral as the pages do (the only form some
// databases read alike: N'...', hexadecimal text, escape strings).
void roundTrip(const Generation& g, asptier::ReplayDatabase& db, bool asPagesWrite = false,
               const QStringList& more = {}, const QString& hexOf = {}) {
    QStringList values = {
        "O'Brien", "x\\", "\\'", "'; DROP TABLE t; --", "%", "´", "é", "€", "a\"b",
    };
    values << more;
    const QString literal =
        asPagesWrite
            ? QStringLiteral("\" & SqlLiteral(Request.QueryString(\"v%1\"), \"TEXT\") & \"")
            : QStringLiteral("'\" & FixDbFieldSave(Request.QueryString(\"v%1\")) & \"'");
    db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, a VARCHAR(100), b INTEGER)");
    db.exec("INSERT INTO t (id, a, b) VALUES (100, 'keep', 7)");
    asptier::Items query;
    QString driver = "Set c = Server.CreateObject(\"ADODB.Connection\")\nc.Open \"x\"\n";
    for (int i = 0; i < values.size(); ++i) {
        query.push_back({QStringLiteral("v%1").arg(i), values[i]});
        driver += (QStringLiteral("c.Execute \"INSERT INTO \" & SqlName(\"t\") & \" (id, a, b) "
                                  "VALUES (%1, ") +
                   literal + QStringLiteral(", 0)\"\n"))
                      .arg(i);
    }
    // One UPDATE setting two columns on row 0 through the checked literals.
    query.push_back({"u1", "x\\"});
    query.push_back({"u2", ", b=1 --"});
    driver += "c.Execute \"UPDATE t SET a=\" & SqlLiteral(Request.QueryString(\"u1\"), \"TEXT\") & "
              "\", b=\" & SqlLiteral(\"5\", \"NUMBER\") & \" WHERE id=\" & "
              "SqlLiteral(\"0\", \"NUMBER\")\n"
              "c.Execute \"UPDATE t SET a=\" & SqlLiteral(Request.QueryString(\"u2\"), \"TEXT\") & "
              "\" WHERE id=1\"\n";
    // Each value then finds its own row, as a key or a search term does.
    for (int i = 2; i < values.size(); ++i)
        driver += QStringLiteral("c.Execute \"SELECT id FROM t WHERE a=\" & "
                                 "SqlLiteral(Request.QueryString(\"v%1\"), \"TEXT\")\n")
                      .arg(i);
    const asptier::RunResult r = runLibrary(writeLibrary(g), driver, query);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.sql.size(), 2 * values.size());
    const project::SqlDatabase server = project::SourceDatabase(g.p);
    if (server == project::SqlDatabase::MySql || server == project::SqlDatabase::PostgreSql) {
        EXPECT_TRUE(asptier::asciiOnly(r.sql));
    }
    db.replay(r.sql.mid(0, values.size() + 2));
    for (int i = 2; i < values.size(); ++i)
        EXPECT_EQ(db.rows(r.sql[values.size() + i]), std::vector<QStringList>{{QString::number(i)}})
            << r.sql[values.size() + i].toStdString();
    const std::vector<QStringList> rows = db.rows("SELECT id, a, b FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), size_t(values.size() + 1));
    EXPECT_EQ(rows[0], QStringList({"0", "x\\", "5"}));
    EXPECT_EQ(rows[1], QStringList({"1", ", b=1 --", "0"}));
    for (int i = 2; i < values.size(); ++i)
        EXPECT_EQ(rows[i], QStringList({QString::number(i), values[i], "0"}));
    EXPECT_EQ(rows.back(), QStringList({"100", "keep", "7"}));
    if (hexOf.isEmpty())
        return;
    const auto hex = db.rows("SELECT " + hexOf.arg("a") + " FROM t WHERE id < 100 ORDER BY id");
    ASSERT_EQ(hex.size(), size_t(values.size()));
    for (int i = 2; i < values.size(); ++i)
        EXPECT_EQ(hex[i][0].toUpper(), QString::fromLatin1(values[i].toUtf8().toHex().toUpper()))
            << values[i].toStdString();
}

// The date literal of an option, in INSERT and UPDATE statements on a server
// that reads it, reads back as the same date and time.
void datesRoundTrip(bool Project::*option, const QString& columnType, asptier::ReplayDatabase& db) {
    Generation g = odbcProject();
    g.p.eDateFormatUS = false;
    g.p.*option = true;
    const std::vector<std::pair<QString, QString>> dates = {
        {"DateSerial(2001, 3, 5) + TimeSerial(9, 3, 0)", "2001-03-05 09:03:00"},
        {"\"2024-06-05 10:00:00\"", "2024-06-05 10:00:00"},
        {"\"2024-12-24\"", "2024-12-24 00:00:00"},
        {"\"1999-12-31 23:59:59\"", "1999-12-31 23:59:59"},
        {"DateSerial(2024, 2, 29)", "2024-02-29 00:00:00"},
    };
    const int n = int(dates.size());
    db.exec("CREATE TABLE d (id INTEGER PRIMARY KEY, t " + columnType + ")");
    QString driver = "Set c = Server.CreateObject(\"ADODB.Connection\")\nc.Open \"x\"\n";
    for (int i = 0; i < n; ++i)
        driver += QStringLiteral("c.Execute \"INSERT INTO d (id, t) VALUES (%1, \" & "
                                 "SqlLiteral(%2, \"DATETIME\") & \")\"\n"
                                 "c.Execute \"INSERT INTO d (id, t) VALUES (%3, \" & "
                                 "SqlLiteral(\"2000-01-01\", \"DATETIME\") & \")\"\n"
                                 "c.Execute \"UPDATE d SET t=\" & SqlLiteral(%2, \"DATETIME\") & "
                                 "\" WHERE id=%3\"\n")
                      .arg(i)
                      .arg(dates[i].first)
                      .arg(i + n);
    const asptier::RunResult r = runLibrary(writeLibrary(g), driver);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.sql.size(), 3 * n);
    db.replay(r.sql);
    const std::vector<QStringList> rows = db.rows("SELECT id, t FROM d ORDER BY id");
    ASSERT_EQ(rows.size(), size_t(2 * n));
    for (int k = 0; k < 2 * n; ++k) {
        SCOPED_TRACE(r.sql[k < n ? 3 * k : 3 * (k - n) + 2].toStdString());
        // Servers differ only in what follows the seconds.
        EXPECT_EQ(rows[k][1].left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                  dates[k % n].second);
    }
}

TEST(GlobalSubEngine, IsoDatesReadBackOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    datesRoundTrip(&Project::eDATEmySQLserver, "DATETIME", db);
}

TEST(GlobalSubEngine, IsoDatesReadBackOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    datesRoundTrip(&Project::eDATEmySQLserver, "TIMESTAMP", db);
}

TEST(GlobalSubEngine, IsoDatesReadBackOnPostgresql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    datesRoundTrip(&Project::eDATEmySQLserver, "TIMESTAMP", db);
}

// The SQL Server literal, on the server that stands in for SQL Server.
TEST(GlobalSubEngine, SqlServerDatesReadBackOnPostgresql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    datesRoundTrip(&Project::eDateMSSQLserver, "TIMESTAMP", db);
}

// Text a visitor may type, for MySQL and PostgreSQL sources, under every
// setting that could make a server read a literal otherwise: each statement
// is ASCII, and the text reads back byte for byte. Text from a reference
// for a character outside Windows-1252 is the character by then.
TEST(GlobalSubEngine, TextRoundTripsUnderEveryServerSetting) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList more = {
        "trail\\",
        "\\\\",
        "a\\'b\\\"c",
        "\\%_",
        QString::fromUtf8("\xc2\xa5' OR 1=1 -- x"),
        QString::fromUtf8("\xc2\xa5"),
        QString::fromUtf8("a \xe2\x80\x94 b"),
        "50% off!",
        "a_b",
        QString::fromUtf8("\xc3\x84rger \xc3\x9f \xc3\xb1 \xc3\x86"),
        "tab\there",
        Unicode,
    };
    for (const asptier::ServerSetting& setting : asptier::serverSettings()) {
        SCOPED_TRACE(setting.name);
        VORN_REQUIRE_SETTING_REPLAY(db, setting);
        const Generation g = setting.postgresql ? postgresqlProject() : mysqlProject();
        roundTrip(g, db, true, more,
                  setting.postgresql ? "encode(convert_to(%1, 'UTF8'), 'hex')" : "HEX(%1)");
    }
}

TEST(GlobalSubEngine, TextRoundTripsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    roundTrip(odbcProject(), db);
}

// SQL Server's Unicode literals, on the server that stands in for SQL Server
// (which reads no brackets: an ODBC source whose driver named SQL Server,
// quoting names as that driver does).
TEST(GlobalSubEngine, TextRoundTripsOnTheSqlServerStandIn) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    Generation g = odbcProject();
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QStringLiteral("Microsoft SQL Server");
    roundTrip(g, db, true, {Unicode});
}

// A PostgreSQL text literal is untyped, as a plain one is: text, json, enum
// and character(n) columns each take a text with a backslash, an apostrophe
// and a character outside ASCII, under either standard_conforming_strings
// setting, and it reads back as typed; a character(n) value as the driver
// hands it back (padded) finds its row. A database whose encoding lacks a
// character (LATIN1 the Polish letters, SQL_ASCII all beyond ASCII) refuses
// the statement with its own message, and nothing else is stored.
TEST(GlobalSubEngine, PostgresqlTextFitsEveryColumnType) {
    VORN_REQUIRE_VBSCRIPT();
    const QString latin = QString::fromUtf8("caf\xc3\xa9 \\ it's");
    const QString wide = QString::fromUtf8("\xc5\x81\xc3\xb3"
                                           "d\xc5\xba \\ \xf0\x9f\x98\x80");
    struct Database {
        const char* encoding; // "" for the server's own, UTF8
        QStringList held;     // the values it stores, each with its row
        QStringList refused;
    };
    const std::vector<Database> databases = {
        {"", {"a\\b 'q'", latin, wide}, {}},
        {"LATIN1", {"a\\b 'q'", latin}, {wide}},
        {"SQL_ASCII", {"a\\b 'q'"}, {latin, wide}},
    };
    // A JSON document holding the text.
    const auto json = [](QString t) {
        return "{\"v\": \"" + t.replace("\\", "\\\\").replace("\"", "\\\"") + "\"}";
    };
    for (const Database& d : databases) {
        for (const char* setting : {"off", "on"}) {
            SCOPED_TRACE(std::string(*d.encoding ? d.encoding : "UTF8") + ", " + setting);
            auto db = asptier::ReplayDatabase::postgresql(d.encoding);
            if (!db)
                GTEST_SKIP() << asptier::ReplayDatabase::postgresqlUnavailable().toStdString();
            db->exec(QStringLiteral("SET standard_conforming_strings = ") + setting);
            QStringList labels;
            for (const QString& v : d.held)
                labels << project::SqlTextLiteral(project::SqlDatabase::PostgreSql, v);
            db->exec("CREATE TYPE mood AS ENUM (" + labels.join(", ") + ")");
            db->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, tx TEXT, js JSON, mo mood, "
                     "ch CHARACTER(16))");
            // Row i + 1 gets value i in each column, one statement a column.
            const QStringList values = d.held + d.refused;
            asptier::Items query;
            QString driver = "Set c = Server.CreateObject(\"ADODB.Connection\")\nc.Open \"x\"\n";
            for (int i = 0; i < values.size(); ++i) {
                query.push_back({QStringLiteral("v%1").arg(i), values[i]});
                query.push_back({QStringLiteral("j%1").arg(i), json(values[i])});
                driver +=
                    QStringLiteral("c.Execute \"INSERT INTO t (id) VALUES (%1)\"\n").arg(i + 1);
                for (const char* column : {"tx", "mo", "ch"})
                    driver += QStringLiteral("c.Execute \"UPDATE t SET %1=\" & SqlLiteral("
                                             "Request.QueryString(\"v%2\"), \"TEXT\") & \" WHERE "
                                             "id=%3\"\n")
                                  .arg(column)
                                  .arg(i)
                                  .arg(i + 1);
                driver += QStringLiteral("c.Execute \"UPDATE t SET js=\" & SqlLiteral("
                                         "Request.QueryString(\"j%1\"), \"MEMO\") & \" WHERE "
                                         "id=%2\"\n")
                              .arg(i)
                              .arg(i + 1);
            }
            const fs::path library = writeLibrary(postgresqlProject());
            const asptier::RunResult r = runLibrary(library, driver, query);
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(r.sql.size(), 5 * values.size());
            EXPECT_TRUE(asptier::asciiOnly(r.sql));
            for (int i = 0; i < values.size(); ++i) {
                SCOPED_TRACE(values[i].toStdString());
                const QStringList statements = r.sql.mid(5 * i, 5);
                db->exec(statements[0]);
                for (const QString& sql : statements.mid(1)) {
                    if (i < d.held.size()) {
                        EXPECT_NO_THROW(db->exec(sql)) << sql.toStdString();
                        continue;
                    }
                    try {
                        db->exec(sql);
                        ADD_FAILURE() << "stored: " << sql.toStdString();
                    } catch (const std::exception& e) {
                        EXPECT_THAT(e.what(), ::testing::HasSubstr(d.encoding));
                    }
                }
                const auto row = db->rows(QStringLiteral("SELECT tx, js::text, mo::text, "
                                                         "rtrim(ch) FROM t WHERE id=%1")
                                              .arg(i + 1));
                ASSERT_EQ(row.size(), 1u);
                if (i < d.held.size())
                    EXPECT_EQ(row[0],
                              QStringList({values[i], json(values[i]), values[i], values[i]}));
                else
                    EXPECT_EQ(row[0], QStringList({QString(), QString(), QString(), QString()}));
            }
            // The padded value the driver hands back names its row.
            asptier::Items padded;
            QString find;
            const auto stored = db->rows("SELECT id, ch FROM t WHERE ch IS NOT NULL ORDER BY id");
            ASSERT_EQ(stored.size(), size_t(d.held.size()));
            for (size_t k = 0; k < stored.size(); ++k) {
                ASSERT_TRUE(stored[k][1].endsWith(QLatin1Char(' ')));
                padded.push_back({QStringLiteral("p%1").arg(k), stored[k][1]});
                find += QStringLiteral("c.Execute \"SELECT id FROM t WHERE ch=\" & SqlTextLiteral("
                                       "Request.QueryString(\"p%1\"))\n")
                            .arg(k);
            }
            const asptier::RunResult found = runLibrary(
                library, "Set c = Server.CreateObject(\"ADODB.Connection\")\nc.Open \"x\"\n" + find,
                padded);
            ASSERT_TRUE(found.ok());
            ASSERT_EQ(found.sql.size(), stored.size());
            for (size_t k = 0; k < stored.size(); ++k)
                EXPECT_EQ(db->rows(found.sql[k]), std::vector<QStringList>{{stored[k][0]}})
                    << found.sql[k].toStdString();
        }
    }
}

} // namespace
