// The login page, the SQL page and the server test page: written by the
// generator, compiled and run in the VBScript engine of the test tier.

#include "generator/DebugPage.h"
#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/PageFile.h"
#include "generator/SqlPage.h"
#include "generator/Templates.h"
#include "project/Generation.h"
#include "runtime/TextFile.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QRegularExpression>

#include <sodium.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using project::Generation;

namespace {

using testenv::readBytes;
using testenv::text;

QString libsodiumHex(const QByteArray& bytes) {
    unsigned char d[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), sizeof d).toHex());
}

// The digest function alone, as a library the tier runs.
fs::path digestLibrary() {
    static const fs::path file = [] {
        const fs::path f = testenv::tempDir() / "sha256.vbs";
        generator::PageFile out(text(f));
        out.WriteLine(generator::DigestFunctionText());
        out.Close();
        return f;
    }();
    return file;
}

// A page function applied in the engine to each input, in one run; empty
// when the run fails.
QStringList inEngine(const fs::path& page, const QString& function, const QStringList& inputs) {
    asptier::RunInput runInput;
    runInput.page = page;
    for (int i = 0; i < inputs.size(); ++i)
        runInput.form.push_back({QStringLiteral("in%1").arg(i), inputs[i]});
    runInput.driver = QStringLiteral("For i = 0 To %1\r\n"
                                     " VornResult \"out\" & i, %2(Request.Form(\"in\" & i))\r\n"
                                     "Next\r\n")
                          .arg(inputs.size() - 1)
                          .arg(function);
    const asptier::RunResult r = asptier::run(runInput);
    EXPECT_TRUE(r.ok());
    QStringList results;
    for (int i = 0; i < inputs.size() && r.ok(); ++i)
        results << r.results.at(QStringLiteral("out%1").arg(i));
    return results;
}

TEST(LoginDigest, EngineAgreesWithLibsodium) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        QString input;
    };
    const std::vector<Case> cases = {
        {"empty", QStringLiteral("")},
        {"abc", QStringLiteral("abc")},
        {"55 bytes", QString(55, QLatin1Char('a'))},
        {"56 bytes", QString(56, QLatin1Char('b'))},
        {"63 bytes", QString(63, QLatin1Char('c'))},
        {"64 bytes", QString(64, QLatin1Char('d'))},
        {"65 bytes", QString(65, QLatin1Char('e'))},
        {"e acute", QStringLiteral("\u00e9")},
        {"euro", QStringLiteral("\u20ac")},
        {"y diaeresis", QStringLiteral("\u00ff")},
        {"salt and mixed",
         QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0P\u00c4SS \u0160\u20ac~")},
        {"high bits in every word",
         QStringLiteral("\u00ff\u00fe\u00fd\u00fc\u00fb\u00fa\u00f9\u00f8")},
    };
    QStringList inputs;
    for (const Case& c : cases)
        inputs << c.input;
    const QStringList engine = inEngine(digestLibrary(), QStringLiteral("Sha256Hex"), inputs);
    ASSERT_EQ(engine.size(), inputs.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString expected = libsodiumHex(rt::toWindows1252(cases[i].input));
        EXPECT_EQ(generator::Sha256Hex(cases[i].input), expected);
        EXPECT_EQ(engine[i], expected);
    }
}

} // namespace

namespace {

const QString Password = QStringLiteral("S\u00e9same\u20ac9");
const QString Menu = QStringLiteral("pdefault.asp");
// The password in another case of the ASCII letters only: wine's UCase
// leaves the others.
const QString RightInWine = QStringLiteral("s\u00c9SAMe\u20ac9");

// A protected project on the table Shop with two fields, written into its
// own folder.
Generation project(const fs::path& folder, bool protect = true) {
    Generation g;
    g.p.eOutputfile = text(folder / "shop.asp");
    g.p.eDatabases = QStringLiteral("Shop");
    g.p.eListOfFIeldsSelected = {QStringLiteral("Name"), QStringLiteral("Note")};
    g.FieldsArray = rt::Table(2, 4);
    g.FieldsArray(1, 1) = QStringLiteral("Name");
    g.FieldsArray(1, 2) = QStringLiteral("50");
    g.FieldsArray(1, 3) = QStringLiteral("TEXT");
    g.FieldsArray(2, 1) = QStringLiteral("Note");
    g.FieldsArray(2, 2) = QStringLiteral("1");
    g.FieldsArray(2, 3) = QStringLiteral("MEMO");
    g.p.eNameEnablePassword = protect;
    g.DEFAULTDOC = protect ? Menu : QStringLiteral("default.asp");
    g.USERNAME = QStringLiteral("Admin");
    g.PASSWORD = Password;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"Shop\"");
    g.Progversion = QStringLiteral("VORN Version 6.0.0");
    g.p.eLoginFromheader = QStringLiteral("Please log in");
    g.p.eEntryFormHorizontalAlignment = QStringLiteral("Default");
    g.p.eEntryFormVerticalAlignment = QStringLiteral("top");
    return g;
}

// The session variable the project's login sets and its guards test.
const QString Key = generator::AccessSessionName(project("/any"));

// A stand-in for the helper library with the functions these pages call
// from it, so the SQL page runs without the library writer.
void libraryStandIn(const fs::path& folder) {
    generator::PageFile out(text(folder / "globalsub.asp"));
    out.WriteLines({"<%", generator::TemplateBlock(QStringLiteral("eTextEncoding.vbs")),
                    generator::TemplateBlock(QStringLiteral("eCodePage.vbs")),
                    generator::TemplateBlock(QStringLiteral("eRequestToken.vbs")), "%>"});
    out.Close();
}

// The salt and digest of a login page made fixed, for the golden file.
QByteArray withoutSecrets(QByteArray page) {
    static const QRegularExpression salt(QStringLiteral("Sha256Hex\\(\"[0-9a-f]{32}\""));
    static const QRegularExpression digest(QStringLiteral("= \"[0-9a-f]{64}\" Then"));
    QString t = rt::fromWindows1252(page);
    t.replace(salt, QStringLiteral("Sha256Hex(\"SALT\""));
    t.replace(digest, QStringLiteral("= \"DIGEST\" Then"));
    return rt::toWindows1252(t);
}

// One request to a page.
asptier::RunResult request(const fs::path& page, const asptier::Items& form,
                           const asptier::Items& query, const asptier::Items& session,
                           const QString& method, std::vector<asptier::CannedTable> tables = {}) {
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.form = form;
    runInput.query = query;
    runInput.session = session;
    runInput.serverVariables = {{"REQUEST_METHOD", method}};
    runInput.tables = std::move(tables);
    return asptier::run(runInput);
}

// A protected project's SQL page beside the library stand-in.
fs::path writtenSqlPage() {
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    g.p.eCreateSQLpage = true;
    generator::CreateSqlPage(g);
    libraryStandIn(out);
    return out / "shopsql.asp";
}

TEST(LoginPage, UpperCaseAgreesWithTheEngine) {
    VORN_REQUIRE_VBSCRIPT();
    QByteArray bytes;
    for (int b = 32; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    const QString all = rt::fromWindows1252(bytes);
    asptier::RunInput runInput;
    runInput.form = {{QStringLiteral("all"), all}};
    runInput.driver = QStringLiteral("VornResult \"u\", UCase(Request.Form(\"all\"))\r\n");
    const asptier::RunResult r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    const QString engine = r.results.at(QStringLiteral("u"));
    const QString ours = generator::VbsUCase(all);
    ASSERT_EQ(engine.size(), ours.size());
    // Wine's UCase changes ASCII letters only; the server's also the other
    // letters of Windows-1252, as ours does (the table below).
    for (int i = 0; i < ours.size(); ++i)
        if (all[i].unicode() < 128)
            EXPECT_EQ(engine[i], ours[i]) << "for " << all[i].toLatin1();
        else
            EXPECT_EQ(engine[i], all[i])
                << "wine upper-cases U+" << std::hex << int(all[i].unicode()) << " now";
    struct Case {
        QString in, out;
    };
    const std::vector<Case> cases = {
        {"azAZ09 ~", "AZAZ09 ~"},
        {"\u00e0\u00e9\u00fe\u00f7\u00df", "\u00c0\u00c9\u00de\u00f7\u00df"},
        {"\u0161\u0153\u017e\u00ff", "\u0160\u0152\u017d\u0178"},
        {"\u20ac\u00c9\u2122", "\u20ac\u00c9\u2122"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generator::VbsUCase(c.in), c.out) << c.in.toStdString();
}

TEST(LoginPage, NothingWithoutProtection) {
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    generator::CreatePasswordPage(g);
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(g.FilesToPublish.empty());
}

TEST(LoginPage, GoldenPageAndPublishRow) {
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    generator::CreatePasswordPage(g);
    ASSERT_EQ(g.FilesToPublish.size(), 1u);
    EXPECT_EQ(g.FilesToPublish[0].path, text(out / "default.asp"));
    EXPECT_EQ(g.FilesToPublish[0].description,
              "This is the passwordpage where you have to enter your username and password to "
              "login");
    testenv::expectGolden(QStringLiteral("generator/loginpage.asp"),
                          withoutSecrets(readBytes(out / "default.asp")));
    if (!asptier::nodeUnavailable()) {
        EXPECT_TRUE(asptier::checkBrowserScripts(out / "default.asp"));
    }
}

TEST(LoginPage, HoldsNoPasswordAndAFreshSaltEachTime) {
    const fs::path a = testenv::tempDir();
    const fs::path b = testenv::tempDir();
    Generation ga = project(a);
    Generation gb = project(b);
    generator::CreatePasswordPage(ga);
    generator::CreatePasswordPage(gb);
    const QByteArray pa = readBytes(a / "default.asp");
    const QByteArray pb = readBytes(b / "default.asp");
    EXPECT_NE(pa, pb);
    EXPECT_EQ(withoutSecrets(pa), withoutSecrets(pb));
}

TEST(LoginPage, AdmitsExactlyTheConfiguredUser) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    generator::CreatePasswordPage(g);
    const fs::path page = out / "default.asp";
    ASSERT_TRUE(asptier::compiles(page));

    const QString right = RightInWine;
    const QString sorry = QStringLiteral("Sorry !, wrong username and password");
    struct Case {
        const char* name;
        asptier::Items form, query, session;
        bool admitted;
        QString accessok; // null: not set by the page
        bool refusalShown;
    };
    const std::vector<Case> cases = {
        {"right values in another case",
         {{"UserInit", "aDMIN"}, {"Password", right}},
         {},
         {},
         true,
         "True",
         false},
        {"wrong password",
         {{"UserInit", "admin"}, {"Password", "s\u00e9same9"}},
         {},
         {{Key, "True"}},
         false,
         "False",
         true},
        {"wrong user", {{"UserInit", "admins"}, {"Password", right}}, {}, {}, false, "False", true},
        {"empty name", {{"UserInit", ""}, {"Password", right}}, {}, {}, false, "False", true},
        {"both empty", {{"UserInit", ""}, {"Password", ""}}, {}, {}, false, QString(), false},
        {"first visit", {}, {}, {}, false, QString(), false},
        {"right values only in the query string",
         {},
         {{"UserInit", "admin"}, {"Password", right}},
         {},
         false,
         QString(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r = request(page, c.form, c.query, c.session, "POST");
        ASSERT_TRUE(r.ok());
        if (c.admitted) {
            EXPECT_TRUE(r.ended);
            EXPECT_EQ(r.redirect, Menu);
            EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
        } else {
            EXPECT_TRUE(r.redirect.isEmpty());
            EXPECT_TRUE(r.output.contains("name=\"UserInit\""));
            EXPECT_EQ(r.output.contains(sorry), c.refusalShown);
        }
        const auto found = r.session.find(Key);
        if (c.accessok.isNull()) {
            EXPECT_TRUE(found == r.session.end());
        } else {
            EXPECT_EQ(found == r.session.end() ? QString() : found->second, c.accessok);
        }
    }
}

// A user name and password outside Windows-1252, which the page holds as
// references and a Windows-1252 browser posts as references: typed as they
// are, they admit; typed as IIS would show them ("?"), they do not.
TEST(LoginPage, AdmitsANameAndPasswordOutsideTheCodePage) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    // Upper case already: wine's UCase changes ASCII letters only. As long
    // as the page takes (the pair counts twice), sent as 670 characters.
    g.USERNAME = QString::fromUtf8("ŁUKASZ ЖУК");
    g.PASSWORD = QString::fromUtf8("ÓDŹ😀€1") + QString(93, QChar(0x416));
    generator::CreatePasswordPage(g);
    const fs::path page = out / "default.asp";
    ASSERT_TRUE(asptier::compiles(page));
    const QString key = generator::AccessSessionName(g);
    struct Case {
        const char* name;
        QString user, password;
        bool admitted;
    };
    const std::vector<Case> cases = {
        {"as typed", g.USERNAME, g.PASSWORD, true},
        {"user in another case", QString::fromUtf8("ŁUkasz ЖУК"), g.PASSWORD, true},
        {"as IIS shows them", "?UKASZ ???", "?D??\u20ac1", false},
        {"another letter", QString::fromUtf8("ŁUKASZ ЖУК"),
         QString(g.PASSWORD).replace(2, 1, QString::fromUtf8("Ż")), false},
        {"one character longer", QString::fromUtf8("ŁUKASZ ЖУК"), g.PASSWORD + "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput in;
        in.page = page;
        in.iis = true;
        in.form = {{"UserInit", c.user}, {"Password", c.password}};
        in.serverVariables = {{"REQUEST_METHOD", "POST"}};
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.redirect, c.admitted ? Menu : QString());
        const auto found = r.session.find(key);
        EXPECT_EQ(found == r.session.end() ? QString() : found->second,
                  c.admitted ? "True" : "False");
    }
}

// Two applications published into one web application share the visitor's
// session: a login to one must not open the other.
TEST(LoginPage, OneLoginOpensOnlyItsOwnProject) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path a = testenv::tempDir();
    const fs::path b = testenv::tempDir();
    Generation ga = project(a);
    Generation gb = project(b);
    gb.p.eOutputfile = text(b / "stock.asp");
    for (Generation* g : {&ga, &gb}) {
        g->p.eCreateSQLpage = true;
        generator::CreatePasswordPage(*g);
        generator::CreateSqlPage(*g);
    }
    libraryStandIn(a);
    libraryStandIn(b);
    const QString keyA = generator::AccessSessionName(ga);
    const QString keyB = generator::AccessSessionName(gb);
    ASSERT_NE(keyA, keyB);

    const asptier::RunResult login = request(
        a / "default.asp", {{"UserInit", "admin"}, {"Password", RightInWine}}, {}, {}, "POST");
    ASSERT_TRUE(login.ok());
    ASSERT_EQ(login.redirect, Menu);
    asptier::Items session;
    for (const auto& [name, value] : login.session)
        session.push_back({name, value});
    EXPECT_EQ(login.session.count(keyA), 1u);
    EXPECT_EQ(login.session.count(keyB), 0u);

    const asptier::RunResult own = request(a / "shopsql.asp", {}, {}, session, "GET");
    ASSERT_TRUE(own.ok());
    EXPECT_TRUE(own.redirect.isEmpty());
    EXPECT_TRUE(own.output.contains("name=\"SqlStr\""));
    const asptier::RunResult other = request(b / "stocksql.asp", {}, {}, session, "GET");
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.redirect, "default.asp");
    EXPECT_FALSE(other.output.contains("name=\"SqlStr\""));
}

// The engine's time for the login page's own script, in milliseconds: the
// page runs inside a wrapper that reads the clock before and after it.
double loginMilliseconds(const fs::path& folder, const asptier::Items& form,
                         asptier::RunResult& r) {
    const fs::path wrapper = folder / "timed.asp";
    testenv::writeBytes(wrapper, "<% LoginClockStart = Timer %>\r\n"
                                 "<!--#include file=\"default.asp\"-->\r\n");
    asptier::RunInput runInput;
    runInput.page = wrapper;
    runInput.form = form;
    runInput.serverVariables = {{"REQUEST_METHOD", "POST"}};
    runInput.driver =
        QStringLiteral("VornResult \"ms\", CStr(CLng((Timer - LoginClockStart) * 1000))\r\n");
    r = asptier::run(runInput);
    return r.results.count("ms") ? r.results.at("ms").toDouble() : -1;
}

TEST(LoginPage, LongNamesAndPasswordsAreRefusedBeforeAnyDigest) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    generator::CreatePasswordPage(g);
    // The better of two runs, less that of a short wrong name (no digest,
    // the same page shown): the time the check itself takes.
    const auto refusal = [&](const QString& user, const QString& password) {
        double best = 1e9;
        for (int run = 0; run < 2; ++run) {
            asptier::RunResult r;
            const double ms =
                loginMilliseconds(out, {{"UserInit", user}, {"Password", password}}, r);
            EXPECT_TRUE(r.ok());
            EXPECT_GE(ms, 0) << r.diagnostic.toStdString();
            EXPECT_TRUE(r.redirect.isEmpty());
            EXPECT_TRUE(r.output.contains("Sorry !, wrong username and password"));
            EXPECT_EQ(r.session.count(Key) ? r.session.at(Key) : QString(), "False");
            best = std::min(best, ms);
        }
        return best;
    };
    const double baseline = refusal("nobody", "x");
    const QString longest(generator::MaxLoginLength, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString user, password;
    };
    const std::vector<Case> cases = {
        {"100,000-character password", "admin", QString(100000, QLatin1Char('p'))},
        {"100,000-character user name", QString(100000, QLatin1Char('u')), RightInWine},
        {"password one longer than the bound", "admin", longest + "p"},
        {"the right password behind a long name", "admin" + longest, RightInWine},
        {"wrong name with the longest password", "nobody", longest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(refusal(c.user, c.password) - baseline, 50);
    }
}

} // namespace

namespace {

// A token as the server's GUID component gives them.
const QString Token = QStringLiteral("5F0C2A9E-1B3D-4C5E-8F70-A1B2C3D4E5F6");

struct SqlRun {
    const char* name;
    asptier::Items form, query, session;
    QString method;
    bool runs;
};

TEST(SqlPage, WrittenOnlyWhenProtected) {
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    g.p.eCreateSQLpage = true;
    EXPECT_FALSE(project::SqlPageWritten(g.p));
    generator::PageFile old(text(out / "shopsql.asp"));
    old.WriteLine(QStringLiteral("<% ' from an earlier Create %>"));
    old.Close();
    generator::CreateSqlPage(g);
    EXPECT_FALSE(fs::exists(out / "shopsql.asp"));
    EXPECT_TRUE(g.FilesToPublish.empty());
    ASSERT_EQ(g.Tasktodo.size(), 1);
    EXPECT_TRUE(g.Tasktodo[0].contains("password protected"));

    Generation p = project(out);
    p.p.eCreateSQLpage = true;
    EXPECT_TRUE(project::SqlPageWritten(p.p));
    p.p.eCreateSQLpage = false;
    EXPECT_FALSE(project::SqlPageWritten(p.p));
}

TEST(SqlPage, GoldenPageAndPublishRow) {
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    g.p.eCreateSQLpage = true;
    g.TABLEBORDER = QStringLiteral("2");
    g.HeaderStr = QStringLiteral("<b>Top</b>");
    generator::CreateSqlPage(g);
    ASSERT_EQ(g.FilesToPublish.size(), 1u);
    EXPECT_EQ(g.FilesToPublish[0].path, text(out / "shopsql.asp"));
    EXPECT_EQ(g.FilesToPublish[0].description,
              "This is the SQL page where you manuelly can excute SQL commands");
    testenv::expectGolden(QStringLiteral("generator/shopsql.asp"), readBytes(out / "shopsql.asp"));
    libraryStandIn(out);
    if (!asptier::nodeUnavailable()) {
        EXPECT_TRUE(asptier::checkBrowserScripts(out / "shopsql.asp"));
    }
}

TEST(SqlPage, RunsOnlyAPostWithTheTokenOfALoggedInSession) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    ASSERT_TRUE(asptier::compiles(page));

    const asptier::Items in = {{Key, "True"}, {"sqltoken", Token}};
    const std::vector<SqlRun> cases = {
        {"first request", {}, {}, in, "GET", false},
        {"statement in the query string", {}, {{"SqlStr", "DELETE FROM Shop"}}, in, "GET", false},
        {"posted without the token", {{"SqlStr", "DELETE FROM Shop"}}, {}, in, "POST", false},
        {"posted with a wrong token",
         {{"SqlStr", "DELETE FROM Shop"}, {"SqlToken", "guess"}},
         {},
         in,
         "POST",
         false},
        {"posted with an empty token to a session without one",
         {{"SqlStr", "DELETE FROM Shop"}, {"SqlToken", ""}},
         {},
         {{Key, "True"}},
         "POST",
         false},
        {"token as a query value",
         {{"SqlStr", "DELETE FROM Shop"}},
         {{"SqlToken", Token}},
         in,
         "POST",
         false},
        {"posted with the token",
         {{"SqlStr", "DELETE FROM Shop"}, {"SqlToken", Token}},
         {},
         in,
         "POST",
         true},
    };
    for (const SqlRun& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r = request(page, c.form, c.query, c.session, c.method);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.connects.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(r.sql, c.runs ? QStringList{"DELETE FROM Shop"} : QStringList{});
        EXPECT_EQ(r.output.contains("Sql excecuted without problems"), c.runs);
        // Every request has a token to post.
        EXPECT_FALSE(r.session.at(QStringLiteral("sqltoken")).isEmpty());
    }
}

// Where the server lacks its GUID component there is no strong random
// source: the page takes no statement and says why.
TEST(SqlPage, RefusesStatementsWithoutAStrongRandomSource) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    const fs::path wrapper = page.parent_path() / "notypelib.asp";
    testenv::writeBytes(wrapper, "<%\r\n"
                                 "Class ServerWithoutTypeLib\r\n"
                                 " Public Real\r\n"
                                 " Public Function CreateObject(progId)\r\n"
                                 "  If LCase(progId) = \"scriptlet.typelib\" Then Err.Raise 429\r\n"
                                 "  Set CreateObject = Real.CreateObject(progId)\r\n"
                                 " End Function\r\n"
                                 " Public Function HTMLEncode(t)\r\n"
                                 "  HTMLEncode = Real.HTMLEncode(t)\r\n"
                                 " End Function\r\n"
                                 "End Class\r\n"
                                 "Set Lacking = New ServerWithoutTypeLib\r\n"
                                 "Set Lacking.Real = Server\r\n"
                                 "Set Server = Lacking\r\n"
                                 "%>\r\n"
                                 "<!--#include file=\"shopsql.asp\"-->\r\n");
    for (const QString& sent : {QString(), Token}) {
        SCOPED_TRACE(sent.toStdString());
        const asptier::RunResult r =
            request(wrapper, {{"SqlStr", "DELETE FROM Shop"}, {"SqlToken", sent}}, {},
                    {{Key, "True"}}, "POST");
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.connects.isEmpty());
        EXPECT_TRUE(r.sql.isEmpty());
        EXPECT_TRUE(r.output.contains("no strong random source")) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains("Scriptlet.TypeLib"));
        EXPECT_FALSE(r.output.contains("Sql excecuted without problems"));
        EXPECT_EQ(r.session.count("sqltoken") ? r.session.at("sqltoken") : QString(), QString());
    }
}

TEST(SqlPage, GuardSendsAVisitorWithoutLoginToTheLoginPage) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    for (const asptier::Items& session :
         {asptier::Items{}, asptier::Items{{Key, "False"}}, asptier::Items{{"sqltoken", Token}}}) {
        const asptier::RunResult r = request(
            page, {{"SqlStr", "DELETE FROM Shop"}, {"SqlToken", Token}}, {}, session, "POST");
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.redirect, "default.asp");
        EXPECT_TRUE(r.connects.isEmpty());
        EXPECT_TRUE(r.sql.isEmpty());
        EXPECT_TRUE(r.output.trimmed().isEmpty()) << r.output.toStdString();
    }
}

int count(const QString& text, const QString& what) {
    return static_cast<int>(text.count(what));
}

TEST(SqlPage, ResultsAreCappedAndEncoded) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    auto post = [&](const QString& sql, std::vector<asptier::CannedTable> tables) {
        return request(page, {{"SqlStr", sql}, {"SqlToken", Token}}, {},
                       {{Key, "True"}, {"sqltoken", Token}}, "POST", std::move(tables));
    };

    asptier::CannedTable many{"SELECT", {"ID", "Name"}, {}};
    for (int i = 1; i <= 250; ++i)
        many.rows.push_back({QString::number(i), QStringLiteral("n%1").arg(i)});
    const asptier::RunResult rows = post(QStringLiteral("SELECT ID, Name FROM Shop"), {many});
    ASSERT_TRUE(rows.ok());

    EXPECT_EQ(count(rows.output, "</Th>"), 2);
    // and the field table: its heading, the column names and the two fields
    EXPECT_EQ(count(rows.output, "</td></tr>"), 100 + 4);
    EXPECT_TRUE(rows.output.contains("<td>100</td>"));
    EXPECT_FALSE(rows.output.contains("<td>101</td>"));

    const asptier::RunResult insert =
        post(QStringLiteral("INSERT INTO Shop (Name) VALUES ('x')"), {});
    ASSERT_TRUE(insert.ok());
    EXPECT_EQ(count(insert.output, "</Th>"), 0);
    EXPECT_TRUE(insert.output.contains("<b>Sql excecuted without problems</b><br><hr>"));
    EXPECT_FALSE(insert.output.contains("<tr><td></td>"));

    const QString hostile = QStringLiteral("</textarea><script>alert(1)</script>");
    const asptier::RunResult encoded =
        post(hostile, {{"", {"<b>col</b>"}, {{"<img src=x onerror=alert(1)>"}, {QString()}}}});
    ASSERT_TRUE(encoded.ok());
    EXPECT_FALSE(encoded.output.contains("<script>"));
    EXPECT_FALSE(encoded.output.contains("<img"));
    EXPECT_FALSE(encoded.output.contains("<b>col"));
    EXPECT_TRUE(encoded.output.contains("&lt;/textarea&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(encoded.output.contains("<td>&lt;img src=x onerror=alert(1)&gt;</td>"));
    EXPECT_TRUE(encoded.output.contains("<th>&lt;b&gt;col&lt;/b&gt;</Th>"));
    EXPECT_TRUE(encoded.output.contains("<tr><td></td></tr>")); // the Null
}

} // namespace

namespace {

const QString MySqlLine = QStringLiteral(
    "conntemp.Open \"Driver={MySQL ODBC 3.51 Driver};Server=Db.Example;Database=Shop;"
    "Uid=Web;Pwd={Se;cRet}}x};Option=3\"");

TEST(DebugPage, ConnectionArgumentKeepsItsCase) {
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("conntemp.open \"MyDsn\"")),
              QStringLiteral(" \"MyDsn\""));
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("CONNTEMP.OPEN Session(\"Conn\")")),
              QStringLiteral(" Session(\"Conn\")"));
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("connStr")), QStringLiteral("connStr"));
}

TEST(DebugPage, GoldenPagesAndPublishRow) {
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect);
        const fs::path out = testenv::tempDir();
        Generation g = project(out, protect);
        g.p.eFinalDSN = MySqlLine;
        g.p.eDatabases = QStringLiteral("Order \"Details\"");
        generator::CreateDebugPage(g);
        ASSERT_EQ(g.FilesToPublish.size(), 1u);
        EXPECT_EQ(g.FilesToPublish[0].path, text(out / "debug.asp"));
        EXPECT_EQ(g.FilesToPublish[0].description,
                  "This is the page where test that your server is correct setup for VORN");
        testenv::expectGolden(protect ? QStringLiteral("generator/debug_protected.asp")
                                      : QStringLiteral("generator/debug.asp"),
                              readBytes(out / "debug.asp"));
        if (!asptier::nodeUnavailable()) {
            EXPECT_TRUE(asptier::checkBrowserScripts(out / "debug.asp"));
        }
    }
}

TEST(DebugPage, MasksPasswordsEncodesAndQuotes) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    g.p.eFinalDSN = MySqlLine;
    g.p.eDatabases = QStringLiteral("Order \"Details\"");
    g.p.eLocationOfPicfilesOnServer = QStringLiteral("pics/");
    generator::CreateDebugPage(g);
    const fs::path page = out / "debug.asp";
    ASSERT_TRUE(asptier::compiles(page));
    fs::create_directories(out / "run");

    asptier::RunInput runInput;
    runInput.page = page;
    runInput.serverVariables = {{"SERVER_NAME", "<script>alert(1)</script>"},
                                {"SERVER_SOFTWARE", "IIS & co"},
                                {"PATH_INFO", "/shop/debug.asp"},
                                {"APPL_PHYSICAL_PATH", "C:\\web\\"}};
    const asptier::RunResult r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    const QString full = QStringLiteral(
        "Driver={MySQL ODBC 3.51 Driver};Server=Db.Example;Database=Shop;Uid=Web;Pwd={Se;cRet}}x};"
        "Option=3");
    ASSERT_EQ(r.connects, QStringList{full}); // the case kept
    EXPECT_FALSE(r.output.contains("cRet"));
    EXPECT_FALSE(r.output.contains("Pwd={"));
    EXPECT_TRUE(r.output.contains("ADODB connectionstring : Driver={MySQL ODBC 3.51 Driver};"
                                  "Server=Db.Example;Database=Shop;Uid=Web;Pwd=****;Option=3<br>"))
        << r.output.toStdString();
    EXPECT_FALSE(r.output.contains("<script>"));
    EXPECT_TRUE(r.output.contains("http://&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(r.output.contains("IIS &amp; co"));
    EXPECT_TRUE(r.output.contains("Table Order &quot;Details&quot; exist and is OK<br>"));
    EXPECT_EQ(r.sql,
              (QStringList{"SELECT * From [Order \"Details\"]",
                           "CREATE TABLE VORNtestDB ( Pubit char(4) )", "DROP TABLE VORNtestDB"}));
}

TEST(DebugPage, MaskedConnectionTexts) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    generator::CreateDebugPage(g);
    struct Case {
        QString in, out;
    };
    const std::vector<Case> cases = {
        {"DSN=shop", "DSN=shop"},
        {"DSN=shop;PWD=abc", "DSN=shop;PWD=****"},
        {"uid=a; password = x y;z=1", "uid=a; password = ****;z=1"},
        {"Provider=Jet;Jet OLEDB:Database Password=geheim",
         "Provider=Jet;Jet OLEDB:Database Password=****"},
        {"pwd={a}}b;c};x=1", "pwd=****;x=1"},
        {"pwd=", "pwd=****"},
        {"OldPwd=keep;pwdx=keep", "OldPwd=keep;pwdx=keep"},
        {"Password=\"se;cret2\";x=1", "Password=****;x=1"},
        {"Password='se;cret2'", "Password=****"},
        {"uid=a;pwd= \"a\"\"b;c\" ;x=1", "uid=a;pwd= **** ;x=1"},
        {"pwd='it''s;x';x=1", "pwd=****;x=1"},
        {"Password=\"unclosed;x=1", "Password=****"},
        {"pwd=\"'\";x='\"'", "pwd=****;x='\"'"},
    };
    QStringList inputs;
    for (const Case& c : cases)
        inputs << c.in;
    const QStringList engine = inEngine(out / "debug.asp", QStringLiteral("DebugMask"), inputs);
    ASSERT_EQ(engine.size(), inputs.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(engine[i], cases[i].out) << cases[i].in.toStdString();
}

TEST(DebugPage, GuardWhenProtected) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    generator::CreateDebugPage(g);
    asptier::RunInput runInput;
    runInput.page = out / "debug.asp";
    const asptier::RunResult r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.redirect, "default.asp");
    EXPECT_TRUE(r.connects.isEmpty());
    EXPECT_TRUE(r.sql.isEmpty());
    EXPECT_TRUE(r.output.trimmed().isEmpty());
}

} // namespace
