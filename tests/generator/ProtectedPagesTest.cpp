// The login page, the SQL page and the server test page: written by the
// generator, compiled and run in the VBScript engine of the test tier.

#include "GeneratorFiles.h"
#include "generator/DebugPage.h"
#include "generator/Encode.h"
#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/PageFile.h"
#include "generator/SqlPage.h"
#include "generator/Templates.h"
#include "pages/FormPage.h"
#include "project/Generation.h"
#include "runtime/TextFile.h"
#include "sources/ConnectLine.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QRegularExpression>

#include <sodium.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using project::Generation;

namespace {

using testenv::readBytes;
using testenv::text;

// Reference SHA-256 of the raw bytes from libsodium, as 64 lowercase hex digits; callers pass
// Windows-1252 bytes so that it matches what the page hashes.
QString libsodiumHex(const QByteArray& bytes) {
    unsigned char d[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), sizeof d).toHex());
}

// The digest function alone, as a library the tier runs.
fs::path digestLibrary() {
    // The static is set up on first use only, so the library is written once into a temp folder
    // and every later call returns the same path.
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
    // Posts the inputs as form fields in0, in1 and so on, and runs a driver that loops over them
    // and stores function(in_i) as result out_i, so one engine run serves all inputs. Callers
    // ASSERT on the size because a failed run gives fewer results than inputs.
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

// Checks both the tool's Sha256Hex and the engine's digest against libsodium on the same
// Windows-1252 bytes. The lengths 55/56 and 63/64/65 lie where SHA-256 padding needs a second
// 64-byte block (55 is the longest message whose padding still fits in one), and the non-ASCII
// cases check that each character counts as its one code-page byte.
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
        // The expected digest hashes code-page bytes, so e acute counts as one byte, not the two
        // it takes in UTF-8.
        const QString expected = libsodiumHex(rt::toWindows1252(cases[i].input));
        EXPECT_EQ(generator::Sha256Hex(cases[i].input), expected);
        EXPECT_EQ(engine[i], expected);
    }
}

} // namespace

namespace {

// Mixes an accented letter, the euro sign and a digit, so both the case rules and the code-page
// encoding come into play.
const QString Password = QStringLiteral("S\u00e9same\u20ac9");
// A protected project's menu is pdefault.asp because the login page itself is written as
// default.asp.
const QString Menu = QStringLiteral("pdefault.asp");
// The password in another case of the ASCII letters only: wine's UCase
// leaves the others.
const QString RightInWine = QStringLiteral("s\u00c9SAMe\u20ac9");

// A protected project on the table Shop with two fields, written into its
// own folder.
Generation project(const fs::path& folder, bool protect = true) {
    // Builds a project for the table Shop with one row per field in FieldsArray, holding name, a
    // number and a type in the first three columns. Only a protected project gets pdefault.asp as
    // its menu name, and the user name and password feed the login page.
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
    // Unprotected projects keep default.asp as the menu page name.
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

// The session variable the project's login sets and its guards test, for
// pages at the site's root.
const QString Key =
    appsession::login("/default.asp", generator::AccessSessionName(project("/any")));
// Where the SQL page of shop.asp keeps its token.
const QString SqlTokenName = appsession::kept("shopsql.asp", "sqltoken");

// A stand-in for the helper library with the functions these pages call
// from it, so the SQL page runs without the library writer.
void libraryStandIn(const fs::path& folder) {
    // Writes globalsub.asp holding only the three template blocks, inside a single pair of script
    // delimiters.
    generator::PageFile out(text(folder / "globalsub.asp"));
    out.WriteLines({"<%", generator::TemplateBlock(QStringLiteral("eTextEncoding.vbs")),
                    generator::TemplateBlock(QStringLiteral("eCodePage.vbs")),
                    generator::TemplateBlock(QStringLiteral("eRequestToken.vbs")), "%>"});
    out.Close();
}

// The salt and digest of a login page made fixed, for the golden file.
QByteArray withoutSecrets(QByteArray page) {
    // The salt is the 32 hex digits passed first to Sha256Hex and the digest the 64 compared in
    // the If; both change from one Create to the next, so fixed words replace them before the
    // golden comparison. The page is decoded from Windows-1252 and encoded back around the
    // replacement, so other bytes pass through unchanged.
    static const QRegularExpression salt(QStringLiteral("Sha256Hex\\(\"[0-9a-f]{32}\""));
    static const QRegularExpression digest(QStringLiteral("= \"[0-9a-f]{64}\" Then"));
    QString t = rt::fromWindows1252(page);
    t.replace(salt, QStringLiteral("Sha256Hex(\"SALT\""));
    t.replace(digest, QStringLiteral("= \"DIGEST\" Then"));
    return rt::toWindows1252(t);
}

// One request to a page; at the site's root unless its address is given.
asptier::RunResult request(const fs::path& page, const asptier::Items& form,
                           const asptier::Items& query, const asptier::Items& session,
                           const QString& method, std::vector<asptier::CannedTable> tables = {},
                           const QString& scriptName = QString()) {
    // Sets REQUEST_METHOD as the only server variable, and SCRIPT_NAME as well when scriptName is
    // given, for the tests that depend on the page's address.
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.form = form;
    runInput.query = query;
    runInput.session = session;
    runInput.serverVariables = {{"REQUEST_METHOD", method}};
    if (!scriptName.isEmpty())
        runInput.serverVariables.push_back({"SCRIPT_NAME", scriptName});
    runInput.tables = std::move(tables);
    return asptier::run(runInput);
}

// A protected project's SQL page beside the library stand-in.
fs::path writtenSqlPage() {
    // CreateSqlPage writes only for a protected project with eCreateSQLpage set, so project()
    // protects by default and the flag is set here.
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    g.p.eCreateSQLpage = true;
    generator::CreateSqlPage(g);
    libraryStandIn(out);
    return out / "shopsql.asp";
}

// Sends every byte from 32 to 255, read as Windows-1252, through the engine's UCase and compares
// the result with VbsUCase. Below 128 the two must agree; above it the engine leaves characters
// alone, and the tool's wider mapping is checked with the fixed cases below.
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
    // The sizes are checked first so that the loop below can index both strings at each position.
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
    // Lowercase letters map to their capitals, including those outside Latin-1 (s, oe and z with
    // caron, y with diaeresis); the division sign, sharp s, the euro and the trade mark sign stay
    // as they are.
    const std::vector<Case> cases = {
        {"azAZ09 ~", "AZAZ09 ~"},
        {"\u00e0\u00e9\u00fe\u00f7\u00df", "\u00c0\u00c9\u00de\u00f7\u00df"},
        {"\u0161\u0153\u017e\u00ff", "\u0160\u0152\u017d\u0178"},
        {"\u20ac\u00c9\u2122", "\u20ac\u00c9\u2122"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generator::VbsUCase(c.in), c.out) << c.in.toStdString();
}

// An unprotected project gets no login page: the folder stays empty and nothing is listed for
// publishing.
TEST(LoginPage, NothingWithoutProtection) {
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    generator::CreatePasswordPage(g);
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(g.FilesToPublish.empty());
}

// The login page is written as default.asp and compared to its golden file with salt and digest
// replaced; its browser scripts are checked only where node is available.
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

// The two pages differ, yet agree once salt and digest are replaced, so only those two parts
// change from one Create to the next.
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

// Runs the login page once per case and checks the redirect, the refusal text and the session mark
// under Key.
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
    // Names and passwords match regardless of ASCII case. A try with at least one of the two
    // filled in and wrong gets the refusal, and the mark becomes False even if it was True before;
    // both empty, or nothing posted, shows the form and leaves the mark unset. Values only in the
    // query string count as not posted.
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
        // An admitted post ends the response with a redirect to the menu and writes no body.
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
    // 93 copies of one Cyrillic letter make the password long enough for the bound that the
    // existing comment names.
    g.PASSWORD = QString::fromUtf8("ÓDŹ😀€1") + QString(93, QChar(0x416));
    generator::CreatePasswordPage(g);
    const fs::path page = out / "default.asp";
    ASSERT_TRUE(asptier::compiles(page));
    const QString key = appsession::login("/default.asp", generator::AccessSessionName(g));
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
        // Runs with the tier's iis option, which request() leaves at its default.
        in.iis = true;
        in.form = {{"UserInit", c.user}, {"Password", c.password}};
        in.serverVariables = {{"REQUEST_METHOD", "POST"}};
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        // A refused try leaves the redirect empty; the mark is set in every case, True only when
        // the try is admitted.
        EXPECT_EQ(r.redirect, c.admitted ? Menu : QString());
        const auto found = r.session.find(key);
        EXPECT_EQ(found == r.session.end() ? QString() : found->second,
                  c.admitted ? "True" : "False");
    }
}

// Two applications published into one web application share the visitor's
// session: a login to one must not open the other.
TEST(LoginPage, OneLoginOpensOnlyItsOwnProject) {
    // Both projects have the same user and password and differ only in their output file, shop.asp
    // and stock.asp, which is enough for AccessSessionName to give two keys.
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
    const QString keyA = appsession::login("/default.asp", generator::AccessSessionName(ga));
    const QString keyB = appsession::login("/default.asp", generator::AccessSessionName(gb));
    ASSERT_NE(keyA, keyB);

    // The session from the login to a is then sent to both SQL pages: a's page shows its form, and
    // b's page sends the visitor to default.asp.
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

// A page run in a session as the runs before left it: the tier hands values
// back as text, the login's mark is set again as the Boolean it was.
fs::path withSession(const fs::path& page, const asptier::Items& session) {
    // Writes visit- plus the page's name beside the page, with a script block ahead of it that
    // sets each session value; True and False are written unquoted as Booleans, every other value
    // as a VBScript string.
    QString code = QStringLiteral("<%\r\n");
    for (const auto& [name, value] : session) {
        const bool boolean = value == QLatin1String("True") || value == QLatin1String("False");
        code += QStringLiteral("Session(%1) = %2\r\n")
                    .arg(generator::VbsString(name), boolean ? value : generator::VbsString(value));
    }
    code += QStringLiteral("%>");
    const fs::path visit = page.parent_path() / ("visit-" + page.filename().string());
    testenv::writeBytes(visit, asptier::withCodeAhead(readBytes(page), rt::toWindows1252(code)));
    return visit;
}

// Two copies of one project (the same names, another password) published
// into two folders of one site share the visitor's session: signing in to
// one opens none of the other's pages. A new Create of the first, which
// writes every page again, keeps its visitor signed in.
TEST(LoginPage, TwoDeploymentsOfOneProjectAdmitApart) {
    VORN_REQUIRE_VBSCRIPT();
    // Writes every page a visit touches (the library, the login, SQL and form pages) under the
    // same names in each folder, so the two copies differ only in their password.
    auto deploy = [](const fs::path& folder, const QString& password) {
        Generation g = project(folder);
        g.PASSWORD = password;
        g.AspFileName = QStringLiteral("shop.asp");
        g.p.eListOfIndex = QStringLiteral("Name");
        g.MainKeyType = QStringLiteral("TEXT");
        g.p.eCreateSQLpage = true;
        generator::CreateGlobalSub(g);
        generator::CreatePasswordPage(g);
        generator::CreateSqlPage(g);
        pages::CreateFormPage(g);
    };
    const fs::path live = testenv::tempDir();
    const fs::path test = testenv::tempDir();
    deploy(live, Password);
    deploy(test, QStringLiteral("Other7"));

    // Logging in to the live copy under /shop/ gives the session that every case starts from.
    const asptier::RunResult login =
        request(live / "default.asp", {{"UserInit", "admin"}, {"Password", RightInWine}}, {}, {},
                "POST", {}, "/shop/default.asp");
    ASSERT_TRUE(login.ok());
    ASSERT_EQ(login.redirect, Menu);
    const asptier::Items session(login.session.begin(), login.session.end());

    struct Case {
        const char* name;
        fs::path folder;
        const char* page;
        QString address;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"its own SQL page", live, "shopsql.asp", "/shop/shopsql.asp", true},
        {"its own form page", live, "shopform.asp", "/shop/shopform.asp", true},
        {"the other copy's SQL page", test, "shopsql.asp", "/shop-test/shopsql.asp", false},
        {"the other copy's form page", test, "shopform.asp", "/shop-test/shopform.asp", false},
    };
    // The second round writes the live copy again and reruns the cases with the session from
    // before the rewrite.
    for (const bool recreated : {false, true}) {
        if (recreated)
            deploy(live, Password);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (recreated ? " after a new Create" : ""));
            const asptier::RunResult r =
                request(withSession(c.folder / c.page, session), {}, {}, {}, "GET", {}, c.address);
            ASSERT_TRUE(r.ok());
            // A refused page redirects to default.asp, and for those cases the run must also show
            // no connection and no SQL.
            EXPECT_EQ(r.redirect == "default.asp", !c.opens) << r.redirect.toStdString();
            if (!c.opens) {
                EXPECT_TRUE(r.connects.isEmpty());
                EXPECT_TRUE(r.sql.isEmpty());
            }
        }
    }
}

// The login page as the server runs it, its digest counting its calls (the
// run's result "digests"), with VBScript `before` run ahead of the page.
fs::path countedLogin(const fs::path& page, const QString& before = QString()) {
    // Rewrites the page so that its digest counts its calls, then puts `before` as a script block
    // ahead of the page. The result is always written as counted.asp, so each call overwrites the
    // previous one.
    const QString text = generatortest::withCountedDigest(rt::fromWindows1252(readBytes(page)));
    const fs::path counted = page.parent_path() / "counted.asp";
    testenv::writeBytes(counted,
                        asptier::withCodeAhead(rt::toWindows1252(text),
                                               rt::toWindows1252("<%\r\n" + before + "\r\n%>")));
    return counted;
}

// One visitor's try at the login page: the session and the application as
// the tries before left them, carried on to the next.
struct LoginTry {
    asptier::RunResult r;
    // Digest calls made in the run; 0 when the run reported no count.
    int digests = 0;
    // True when the run redirected to the menu page.
    bool admitted = false;
};

// One login page plus the application values kept between tries. attempt reads and replaces the
// caller's session through its reference, so a test plays one visitor by reusing a session and a
// new visitor by clearing it.
struct LoginServer {
    fs::path page;
    asptier::Items application;

    LoginTry attempt(asptier::Items& session, const QString& user, const QString& password,
                     const QString& before = QString()) {
        asptier::RunInput runInput;
        runInput.page = countedLogin(page, before);
        runInput.form = {{"UserInit", user}, {"Password", password}};
        runInput.serverVariables = {{"REQUEST_METHOD", "POST"}};
        runInput.session = session;
        runInput.application = application;
        LoginTry t;
        t.r = asptier::run(runInput);
        EXPECT_TRUE(t.r.ok());
        // A run that never entered the digest has no "digests" result, which reads as 0.
        t.digests = t.r.results.count("digests") ? t.r.results.at("digests").toInt() : 0;
        t.admitted = t.r.redirect == Menu;
        // Session and application are replaced by what the run left, so the next try sees the
        // failures this one recorded.
        session.assign(t.r.session.begin(), t.r.session.end());
        application.assign(t.r.application.begin(), t.r.application.end());
        return t;
    }

    // VBScript that moves the clock: every failure kept so far happened
    // `seconds` before the try.
    QString lastFailureAgo(const asptier::Items& session, int seconds) const {
        // Only values whose names end in " failed at" are moved. Each is set to Now minus the
        // seconds converted to days (86400 per day); for example, 31 seconds gives Now - 31/86400.
        QString code = QStringLiteral("Application.Lock\r\n");
        auto move = [&](const char* object, const asptier::Items& items) {
            for (const auto& [name, value] : items)
                if (name.endsWith(QLatin1String(" failed at")))
                    code += QStringLiteral("%1(\"%2\") = CDbl(Now) - %3 / 86400\r\n")
                                .arg(QLatin1String(object), name)
                                .arg(seconds);
        };
        move("Session", session);
        move("Application", application);
        return code + QStringLiteral("Application.Unlock\r\n");
    }
};

// A new protected login page in a folder of its own, with no application values yet.
LoginServer loginServer() {
    const fs::path out = testenv::tempDir();
    Generation g = project(out);
    generator::CreatePasswordPage(g);
    return {out / "default.asp", {}};
}

const QString Sorry = QStringLiteral("Sorry !, wrong username and password");
const QString WaitText = QStringLiteral("Too many failed logins. Please try again in ");

// The wait a refusal names, in seconds; -1 when it names none.
int shownWait(const QString& output) {
    // Captures the number of seconds in the wait message and returns it.
    static const QRegularExpression shown(WaitText + QStringLiteral("(\\d+) seconds\\."));
    const auto m = shown.match(output);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Each try on its own, in a new session.
struct DigestCase {
    const char* name;
    QString user, password;
    // The number of digest calls this try should make.
    int digests;
    // Defaults to a refused try.
    bool admitted = false;
};

// The cases share one login page, but each runs in a new session with the application cleared, so
// failures from one case never make a later case wait. A refused case must show the refusal and
// set the mark to False.
void expectDigests(const std::vector<DigestCase>& cases) {
    LoginServer server = loginServer();
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.application.clear();
        asptier::Items session;
        const LoginTry t = server.attempt(session, c.user, c.password);
        EXPECT_EQ(t.digests, c.digests);
        EXPECT_EQ(t.admitted, c.admitted);
        if (!c.admitted) {
            EXPECT_TRUE(t.r.output.contains(Sorry));
            EXPECT_EQ(t.r.session.count(Key) ? t.r.session.at(Key) : QString(), "False");
        }
    }
}

// What is too long is refused before the digest is entered.
TEST(LoginPage, LongNamesAndPasswordsAreRefusedBeforeAnyDigest) {
    // Values one character over MaxLoginLength or far over it, and an empty name, are refused
    // without a digest, even when the password is right.
    VORN_REQUIRE_VBSCRIPT();
    const QString longest(generator::MaxLoginLength, QLatin1Char('x'));
    expectDigests({
        {"100,000-character password", "admin", QString(100000, QLatin1Char('p')), 0},
        {"100,000-character user name", QString(100000, QLatin1Char('u')), RightInWine, 0},
        {"password one longer than the bound", "admin", longest + "p", 0},
        {"the right password behind a long name", "admin" + longest, RightInWine, 0},
        {"an empty name", "", RightInWine, 0},
    });
}

// A wrong name costs the digest a wrong password costs, so the work done
// does not tell which names exist.
TEST(LoginPage, EveryNameWithinTheBoundCostsOneDigest) {
    // Every name up to the bound, right or wrong and including one of exactly MaxLoginLength
    // characters, costs exactly one digest.
    VORN_REQUIRE_VBSCRIPT();
    const QString longest(generator::MaxLoginLength, QLatin1Char('x'));
    expectDigests({
        {"right name and password", "admin", RightInWine, 1, true},
        {"right name, wrong password", "admin", "wrong", 1},
        {"wrong name, right password", "nobody", RightInWine, 1},
        {"wrong name and password", "nobody", "wrong", 1},
        {"wrong name with the longest password", "nobody", longest, 1},
        {"the longest name", longest, "wrong", 1},
    });
}

// Five failures in a row make the next try wait, counted per session and
// per user name over all sessions; once the wait is over a right login
// works again and clears the count.
TEST(LoginPage, RepeatedFailuresWaitThenARightLoginWorks) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        bool newSessions;     // each failure from a new session
        QStringList failures; // the names that failed, each with a wrong password
        bool rightNameWaitsInANewSession;
    };
    // The second case mixes the case of admin, so the per-name count ignores ASCII case. In the
    // first case only the session's count is full, so admin from a new session is still checked.
    const std::vector<Case> cases = {
        {"one session, five names", false, {"ann", "bob", "cy", "dan", "eve"}, false},
        {"one name, five sessions", true, {"admin", "Admin", "ADMIN", "admin", "admin"}, true},
        {"one session and one name", false, {"admin", "admin", "admin", "admin", "admin"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginServer server = loginServer();
        asptier::Items session;
        for (const QString& name : c.failures) {
            if (c.newSessions)
                session.clear();
            // Each of the five failures is checked, costs one digest and is refused.
            const LoginTry t = server.attempt(session, name, "wrong");
            EXPECT_TRUE(t.r.output.contains(Sorry));
            EXPECT_EQ(t.digests, 1);
        }
        // The sixth try waits, right or not, and costs no digest. (The page's
        // clock may tick once between the two readings of Now.)
        for (const QString& password : {QStringLiteral("wrong"), RightInWine}) {
            // Setting the recorded failure times to now makes the wait the full 30 seconds, or 29
            // if the clock ticks.
            const LoginTry t =
                server.attempt(session, "admin", password, server.lastFailureAgo(session, 0));
            EXPECT_FALSE(t.admitted);
            EXPECT_THAT(shownWait(t.r.output), testing::AnyOf(29, 30)) << t.r.output.toStdString();
            EXPECT_FALSE(t.r.output.contains(Sorry));
            EXPECT_EQ(t.digests, 0);
            // While a try waits, the mark stays False.
            EXPECT_EQ(t.r.session.at(Key), "False");
        }
        // Elsewhere: another name in a new session is checked; the right
        // name waits when its own count is full.
        asptier::Items other;
        // nobody from a new session is checked in every case, because neither its session nor its
        // name holds failures yet.
        EXPECT_EQ(server.attempt(other, "nobody", "wrong").digests, 1);
        other.clear();
        // In a new session only the per-name count can make admin wait.
        const LoginTry elsewhere =
            server.attempt(other, "admin", RightInWine, server.lastFailureAgo(other, 0));
        EXPECT_EQ(elsewhere.admitted, !c.rightNameWaitsInANewSession);
        EXPECT_EQ(elsewhere.r.output.contains(WaitText), c.rightNameWaitsInANewSession);

        // 31 seconds later the right login is let in and the count starts over.
        const LoginTry later =
            server.attempt(session, "admin", RightInWine, server.lastFailureAgo(session, 31));
        EXPECT_TRUE(later.admitted) << later.r.output.toStdString();
        EXPECT_EQ(later.digests, 1);
        // The wrong try on a copy of the session after the admitted login is checked instead of
        // made to wait, which shows the admission cleared the counts.
        asptier::Items again = session;
        const LoginTry wrongAgain = server.attempt(again, "admin", "wrong");
        EXPECT_TRUE(wrongAgain.r.output.contains(Sorry));
    }
}

// How long a try waits after a number of failures, the last some seconds
// ago; the wait doubles with each failure after the fifth, up to a quarter
// of an hour.
TEST(LoginPage, TheWaitGrowsWithEachFailure) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        int failures;
        int secondsAgo;
        int wait; // 0: the try is checked
    };
    // 30 seconds after the fifth failure, doubled per further failure: 6 gives 60, 9 gives 480, 10
    // would give 960 and stops at 900. The time already passed comes off (5 failures 10 s ago
    // leave 20), and a failure time an hour ahead still waits only 30.
    const std::vector<Case> cases = {
        {4, 0, 0},   {5, 0, 30},   {5, 10, 20},    {5, 31, 0},     {6, 0, 60}, {6, 45, 15},
        {9, 0, 480}, {10, 0, 900}, {1000, 0, 900}, {5, -3600, 30}, // a clock put back waits no
                                                                   // longer than the wait
    };
    LoginServer server = loginServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failures << " failures " << c.secondsAgo << " s ago");
        asptier::Items session;
        // Cleared so that per-name failures from earlier cases do not add to this one.
        server.application.clear();
        // Writes the session's failure count and time directly, under Key followed by " failures"
        // and " failed at", so no earlier tries are needed.
        const QString before = QStringLiteral("Session(\"%1 failures\") = %2\r\n"
                                              "Session(\"%1 failed at\") = CDbl(Now) - %3 / 86400")
                                   .arg(Key)
                                   .arg(c.failures)
                                   .arg(c.secondsAgo);
        const LoginTry t = server.attempt(session, "admin", "wrong", before);
        // A wait of 0 means the try goes through the normal check and is refused.
        if (c.wait == 0) {
            EXPECT_TRUE(t.r.output.contains(Sorry));
            EXPECT_EQ(t.digests, 1);
            continue;
        }
        EXPECT_EQ(t.digests, 0);
        // The page's clock may tick once between the two readings of Now.
        EXPECT_THAT(shownWait(t.r.output), testing::AnyOf(c.wait - 1, c.wait))
            << t.r.output.toStdString();
    }
}

} // namespace

namespace {

// A token as the server's GUID component gives them.
const QString Token = QStringLiteral("5F0C2A9E-1B3D-4C5E-8F70-A1B2C3D4E5F6");

// One request to the SQL page and whether its statement should reach the database.
struct SqlRun {
    const char* name;
    asptier::Items form, query, session;
    QString method;
    bool runs;
};

// An unprotected project that asks for the SQL page gets none: a shopsql.asp left from before is
// removed, nothing is published, and the one task names password protection. SqlPageWritten is
// true only when both flags are set.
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

// Writes the page with a table border and header set, checks its publish row and golden file, and
// checks its browser scripts where node is available.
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

// A statement runs only from a POST that carries SqlStr and SqlToken in the form, with the token
// equal to the session's and the session marked as logged in. The one such case runs the DELETE
// once over one connection.
TEST(SqlPage, RunsOnlyAPostWithTheTokenOfALoggedInSession) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    ASSERT_TRUE(asptier::compiles(page));

    // The logged-in session with its current SQL token.
    const asptier::Items in = {{Key, "True"}, {SqlTokenName, Token}};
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
        EXPECT_FALSE(r.session.at(SqlTokenName).isEmpty());
    }
}

// Where the server lacks its GUID component there is no strong random
// source: the page takes no statement and says why.
TEST(SqlPage, RefusesStatementsWithoutAStrongRandomSource) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    const fs::path wrapper = page.parent_path() / "notypelib.asp";
    // Code ahead of the page replaces Server with an object that raises error 429 for
    // Scriptlet.TypeLib and passes every other CreateObject and HTMLEncode to the real Server, so
    // the page cannot make a GUID.
    testenv::writeBytes(
        wrapper,
        asptier::withCodeAhead(readBytes(page),
                               "<%\r\n"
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
                               "%>"));
    // Both no token and the right token are refused, and the session keeps no SQL token.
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
        EXPECT_EQ(r.session.count(SqlTokenName) ? r.session.at(SqlTokenName) : QString(),
                  QString());
    }
}

// Without the mark True the guard redirects to default.asp and ends the response with no output,
// even when the posted token matches a token held in the session.
TEST(SqlPage, GuardSendsAVisitorWithoutLoginToTheLoginPage) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    for (const asptier::Items& session : {asptier::Items{}, asptier::Items{{Key, "False"}},
                                          asptier::Items{{SqlTokenName, Token}}}) {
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

// Count as an int, so it can be compared with int literals.
int count(const QString& text, const QString& what) {
    return static_cast<int>(text.count(what));
}

// Posts through a logged-in session with a matching token, answering with canned tables, so each
// check is about what the page writes.
TEST(SqlPage, ResultsAreCappedAndEncoded) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path page = writtenSqlPage();
    auto post = [&](const QString& sql, std::vector<asptier::CannedTable> tables) {
        return request(page, {{"SqlStr", sql}, {"SqlToken", Token}}, {},
                       {{Key, "True"}, {SqlTokenName, Token}}, "POST", std::move(tables));
    };

    asptier::CannedTable many{"SELECT", {"ID", "Name"}, {}};
    for (int i = 1; i <= 250; ++i)
        many.rows.push_back({QString::number(i), QStringLiteral("n%1").arg(i)});
    const asptier::RunResult rows = post(QStringLiteral("SELECT ID, Name FROM Shop"), {many});
    ASSERT_TRUE(rows.ok());

    // One </Th> per column, ID and Name.
    EXPECT_EQ(count(rows.output, "</Th>"), 2);
    // and the field table: its heading, the column names and the two fields
    EXPECT_EQ(count(rows.output, "</td></tr>"), 100 + 4);
    // 250 rows come back but only the first 100 are shown.
    EXPECT_TRUE(rows.output.contains("<td>100</td>"));
    EXPECT_FALSE(rows.output.contains("<td>101</td>"));

    // No table is canned for the INSERT, so only the success line appears and no empty row follows
    // it.
    const asptier::RunResult insert =
        post(QStringLiteral("INSERT INTO Shop (Name) VALUES ('x')"), {});
    ASSERT_TRUE(insert.ok());
    EXPECT_EQ(count(insert.output, "</Th>"), 0);
    EXPECT_TRUE(insert.output.contains("<b>Sql excecuted without problems</b><br><hr>"));
    EXPECT_FALSE(insert.output.contains("<tr><td></td>"));

    // The statement, a column name and a cell hold markup, and each must come back HTML-encoded.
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

// A connect line whose password is in braces, with a doubled closing brace and a semicolon inside,
// and whose server and user names mix cases.
const QString MySqlLine = QStringLiteral(
    "conntemp.Open \"Driver={MySQL ODBC 3.51 Driver};Server=Db.Example;Database=Shop;"
    "Uid=Web;Pwd={Se;cRet}}x};Option=3\"");

// ConnectionArgument returns what follows conntemp.open, matched in any case and with the leading
// space kept, and returns the whole text when that prefix is absent.
TEST(DebugPage, ConnectionArgumentKeepsItsCase) {
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("conntemp.open \"MyDsn\"")),
              QStringLiteral(" \"MyDsn\""));
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("CONNTEMP.OPEN Session(\"Conn\")")),
              QStringLiteral(" Session(\"Conn\")"));
    EXPECT_EQ(generator::ConnectionArgument(QStringLiteral("connStr")), QStringLiteral("connStr"));
}

// Golden files for the open and the protected server test page; the table name holds double
// quotes, so the golden files also record how a quoted name is written.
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

// One rule on both sides: the page's DebugMask and the tool's own masking
// (tips and boxes) agree on every text, and a connect line masks as the
// connection text in it.
TEST(DebugPage, MaskedConnectionTexts) {
    // Runs the page's DebugMask in the engine on every case and compares it with
    // MaskConnectionText, with HidePasswords, and with HidePasswords on the text inside a
    // conntemp.open line.
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    generator::CreateDebugPage(g);
    struct Case {
        QString in, out;
    };
    // A value is masked from its first character after any white space up to the next ; outside
    // braces or quotes. Inside braces }} is a brace, and inside quotes a doubled quote is a quote;
    // a quote with no closing quote masks to the end of the text, and white space after a closed
    // value is kept.
    const std::vector<Case> cases = {
        {"DSN=shop", "DSN=shop"},
        {"DSN=shop;PWD=abc", "DSN=shop;PWD=****"},
        {"uid=a; password = x y;z=1", "uid=a; password = ****;z=1"},
        {"Provider=Jet;Jet OLEDB:Database Password=geheim",
         "Provider=Jet;Jet OLEDB:Database Password=****"},
        {"pwd={a}}b;c};x=1", "pwd=****;x=1"},
        // An empty value hides nothing.
        {"pwd=", "pwd="},
        {"uid=u;PWD= ;x=1", "uid=u;PWD= ;x=1"},
        {"Password=\"se;cret2\";x=1", "Password=****;x=1"},
        {"Password='se;cret2'", "Password=****"},
        {"uid=a;pwd= \"a\"\"b;c\" ;x=1", "uid=a;pwd= **** ;x=1"},
        {"pwd='it''s;x';x=1", "pwd=****;x=1"},
        {"Password=\"unclosed;x=1", "Password=****"},
        {"pwd=\"'\";x='\"'", "pwd=****;x='\"'"},
        // Every name that holds pwd or password, in any case.
        {"OldPwd=keep;pwdx=keep", "OldPwd=****;pwdx=****"},
        {"DSN=s;UID=u;PWD1=one;PASSWORD2=two;sslpassword=three;x=1",
         "DSN=s;UID=u;PWD1=****;PASSWORD2=****;sslpassword=****;x=1"},
        // A quote in a plain value is part of it, to the ";".
        {"DSN=s;UID=u;PWD=Qx\"7-tail-secret;APP=a", "DSN=s;UID=u;PWD=****;APP=a"},
        {"pwd=Qx\"7-tail-secret", "pwd=****"},
        // What follows a closing brace or quote up to the ";" is the value's.
        {"pwd={a}b;c", "pwd=****;c"},
        {"Pwd = {a}} b} ;x=1", "Pwd = **** ;x=1"},
        // Any white space before a value, and a name that holds passwd.
        {"Pwd=\t{a;secret22};x=1", "Pwd=\t****;x=1"},
        {"pwd=\r\n \"se;cret\"\t;x=1", "pwd=\r\n ****\t;x=1"},
        {"Passwd=secret23;x=1", "Passwd=****;x=1"},
        {"DSN=s;SSLPASSWD={a;b};oldpasswd=c", "DSN=s;SSLPASSWD=****;oldpasswd=****"},
        {"Extended Properties=\"PASSWD=\t'x;y'\"", "Extended Properties=\"PASSWD=\t****\""},
        // Names that hold neither, whatever their value looks like.
        {"DSN=mypwd=;uid=u", "DSN=mypwd=;uid=u"},
        {"DSN=x;UID=pwd=tricky", "DSN=x;UID=pwd=tricky"},
        {"DSN=x;;novalue;UID=u", "DSN=x;;novalue;UID=u"},
        // The connection texts of each kind of source.
        {"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=C:\\web\\shop.mdb",
         "DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=C:\\web\\shop.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\web\\shop.mdb;"
         "Jet OLEDB:Database Password=Qx\"7-tail-secret",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\web\\shop.mdb;"
         "Jet OLEDB:Database Password=****"},
        {"DRIVER={MySql};server=db;database=shop;uid=web;pwd=Qx\"7-tail-secret",
         "DRIVER={MySql};server=db;database=shop;uid=web;pwd=****"},
        {"driver={MySql};server={d;b};database=shop;uid={w}}e};pwd={Se;cRet}}x}",
         "driver={MySql};server={d;b};database=shop;uid={w}}e};pwd=****"},
        {"PROVIDER=MSDASQL;DSN=shop;UID=web;PWD={a b;c}",
         "PROVIDER=MSDASQL;DSN=shop;UID=web;PWD=****"},
        {"DSN=shop;Database=sales;UID=sa;PWD=Qx\"7-tail-secret",
         "DSN=shop;Database=sales;UID=sa;PWD=****"},
        {"DRIVER={PostgreSQL Unicode};Server=db;Port=5432;Database=shop;Uid=web;Password=p\"w;"
         "sslmode=verify-full;sslpassword={k;ey}",
         "DRIVER={PostgreSQL Unicode};Server=db;Port=5432;Database=shop;Uid=web;Password=****;"
         "sslmode=verify-full;sslpassword=****"},
        {"DRIVER={SQLite3 ODBC Driver};Database=C:\\data\\shop.db",
         "DRIVER={SQLite3 ODBC Driver};Database=C:\\data\\shop.db"},
        // ADO's own connection string nests the driver's text in quotes.
        {"Provider=MSDASQL.1;Password=top;Persist Security Info=True;User ID=web;"
         "Extended Properties=\"DSN=shop;UID=web;PWD=Qx\"\"7-tail-secret;APP=x\"",
         "Provider=MSDASQL.1;Password=****;Persist Security Info=True;User ID=web;"
         "Extended Properties=\"DSN=shop;UID=web;PWD=****;APP=x\""},
        {"Provider=MSDASQL.1;Extended Properties=\"DRIVER={MySql};PWD=\"\"a;b\"\"\";x=1",
         "Provider=MSDASQL.1;Extended Properties=\"DRIVER={MySql};PWD=****\";x=1"},
        {"Provider=MSDASQL.1;Extended Properties='PWD=''x''';y=1",
         "Provider=MSDASQL.1;Extended Properties='PWD=****';y=1"},
        {"Extended Properties={PWD=a}}b;c}", "Extended Properties={PWD=****;c}"},
    };
    QStringList inputs;
    for (const Case& c : cases)
        inputs << c.in;
    const QStringList engine = inEngine(out / "debug.asp", QStringLiteral("DebugMask"), inputs);
    ASSERT_EQ(engine.size(), inputs.size());
    // Wraps a text as a conntemp.open line, doubling its quotes as a VBScript string needs, so
    // HidePasswords on the line must mask exactly as on the bare text.
    const auto inLine = [](QString text) {
        return QStringLiteral("conntemp.open \"") + text.replace('"', "\"\"") + '"';
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].in.toStdString());
        EXPECT_EQ(engine[i], cases[i].out);
        EXPECT_EQ(sources::MaskConnectionText(cases[i].in), cases[i].out);
        EXPECT_EQ(sources::HidePasswords(cases[i].in), cases[i].out);
        EXPECT_EQ(sources::HidePasswords(inLine(cases[i].in)), inLine(cases[i].out));
    }
}

// A request to the server test page: by default a post of its own form from
// the server itself.
struct DebugRequest {
    QString method = QStringLiteral("POST");
    // The form's token matches the session's sqltoken below, as when the page's own form is
    // posted.
    asptier::Items form = {{"RequestToken", Token}};
    asptier::Items query = {};
    asptier::Items session = {{"sqltoken", Token}};
    // REMOTE_ADDR equal to LOCAL_ADDR makes the request come from the server itself.
    asptier::Items where = {{"REMOTE_ADDR", "10.1.2.3"}, {"LOCAL_ADDR", "10.1.2.3"}};
};

// Adds a fixed server name, path and physical folder to the request's method and addresses, passes
// the input through appsession::inApplication, and runs it.
asptier::RunResult requestDebugPage(const fs::path& page, const DebugRequest& d) {
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.form = d.form;
    runInput.query = d.query;
    runInput.session = d.session;
    runInput.serverVariables = {{"REQUEST_METHOD", d.method},
                                {"SERVER_NAME", "shop.example"},
                                {"PATH_INFO", "/debug.asp"},
                                {"APPL_PHYSICAL_PATH", "C:\\inetpub\\wwwroot\\shop\\"}};
    runInput.serverVariables.insert(runInput.serverVariables.end(), d.where.begin(), d.where.end());
    appsession::inApplication(runInput);
    return asptier::run(runInput);
}

// A script tag in the server name, an ampersand in the server software and quotes in the table
// name must all come out HTML-encoded. The password is masked in the shown connection text, while
// the real connect keeps every character and its case.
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
                                {"APPL_PHYSICAL_PATH", "C:\\web\\"},
                                {"REMOTE_ADDR", "127.0.0.1"},
                                {"REQUEST_METHOD", "POST"}};
    runInput.form = {{"RequestToken", Token}};
    runInput.session = {{"sqltoken", Token}};
    appsession::inApplication(runInput);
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
    // The test statements put the quoted table name in brackets; the CREATE and DROP of VORNtestDB
    // follow the SELECT.
    EXPECT_EQ(r.sql,
              (QStringList{"SELECT * From [Order \"Details\"]",
                           "CREATE TABLE VORNtestDB ( Pubit char(4) )", "DROP TABLE VORNtestDB"}));
}

// The tests make and drop a table and write a file: a visit only shows what
// they would do, and they run from a post of the page's own form with the
// session's token, never from a link or another site's form.
TEST(DebugPage, TestsRunOnlyFromAPostWithTheToken) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path out = testenv::tempDir();
    Generation g = project(out, false);
    g.p.eLocationOfPicfilesOnServer = QString();
    generator::CreateDebugPage(g);
    const fs::path page = out / "debug.asp";
    struct Case {
        const char* name;
        DebugRequest request;
        bool runs;
        bool refused; // says that it took no command
    };
    // Each variant starts from DebugRequest's own-form POST and removes or changes one part of it.
    DebugRequest get;
    get.method = "GET";
    get.form = {};
    DebugRequest getWithToken = get;
    getWithToken.query = {{"RequestToken", Token}};
    DebugRequest withoutToken;
    withoutToken.form = {};
    DebugRequest wrongToken;
    wrongToken.form = {{"RequestToken", "5F0C2A9E-1B3D-4C5E-8F70-000000000000"}};
    DebugRequest tokenInQuery = withoutToken;
    tokenInQuery.query = {{"RequestToken", Token}};
    DebugRequest sessionWithout;
    sessionWithout.form = {{"RequestToken", ""}};
    sessionWithout.session = {};
    // Only a POST with the session's token in its form runs the tests. A GET never runs them and
    // is not refused, while a POST that fails the token check says that nothing was changed.
    const std::vector<Case> cases = {
        {"a visit", get, false, false},
        {"a link with the token", getWithToken, false, false},
        {"a post without the token", withoutToken, false, true},
        {"a post with a wrong token", wrongToken, false, true},
        {"a post with the token in the query only", tokenInQuery, false, true},
        {"an empty token to a session without one", sessionWithout, false, true},
        {"its own form's post", DebugRequest(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(out / "vorntest.dat");
        const asptier::RunResult r = requestDebugPage(page, c.request);
        ASSERT_TRUE(r.ok());
        // The tier's site folder is wwwroot beside the script it ran.
        const fs::path written = r.scriptFile.parent_path() / "wwwroot" / "vorntest.dat";
        EXPECT_EQ(fs::exists(written), c.runs);
        EXPECT_EQ(r.connects.size(), c.runs ? 1u : 0u);
        const QStringList tests = {"SELECT * From [Shop]",
                                   "CREATE TABLE VORNtestDB ( Pubit char(4) )",
                                   "DROP TABLE VORNtestDB"};
        EXPECT_EQ(r.sql, c.runs ? tests : QStringList());
        EXPECT_EQ(r.output.contains("You can upload pictures to"), c.runs);
        EXPECT_EQ(r.output.contains("nothing was changed"), c.refused);
        // What it would do, and the form that does it with a token to post.
        EXPECT_TRUE(r.output.contains("it makes the table VORNtestDB and drops it again"));
        EXPECT_TRUE(r.output.contains("it writes the file vorntest.dat there"));
        // Reads the page's sqltoken from the run's session; 36 characters is the length of a GUID
        // in the form Token uses.
        const QString token = appsession::value(r, page, "sqltoken", Token);
        EXPECT_EQ(token.size(), 36);
        EXPECT_TRUE(r.output.contains("<form method=\"POST\"><input type=\"hidden\" "
                                      "name=\"RequestToken\" value=\"" +
                                      token + "\">"))
            << r.output.toStdString();
    }
}

// The server's folders (its physical path, the connection text with the
// database file's place, error descriptions that name files) are shown
// behind the login or on the server itself, to no one else.
TEST(DebugPage, FoldersShownOnlyBehindTheLoginOrOnTheServer) {
    VORN_REQUIRE_VBSCRIPT();
    // A connect line with no DSN whose database path comes from Server.MapPath, so the connection
    // text holds the server's folder.
    const QString dsnLess = QStringLiteral(
        "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & Server.MapPath "
        "(\"shop.mdb\")");
    struct Case {
        const char* name;
        bool protect;
        asptier::Items where;
        bool shown;
    };
    // An open page shows folders only on the server itself, when the two addresses are equal or
    // the visitor is IPv4 or IPv6 loopback, and hides them when the addresses are missing. A
    // protected page shows them to a logged-in visitor from anywhere.
    const std::vector<Case> cases = {
        {"open, from elsewhere",
         false,
         {{"REMOTE_ADDR", "192.0.2.7"}, {"LOCAL_ADDR", "10.1.2.3"}},
         false},
        {"open, address unknown", false, {}, false},
        {"open, on the server",
         false,
         {{"REMOTE_ADDR", "10.1.2.3"}, {"LOCAL_ADDR", "10.1.2.3"}},
         true},
        {"open, on the server by loopback", false, {{"REMOTE_ADDR", "127.0.0.1"}}, true},
        {"open, on the server by IPv6 loopback", false, {{"REMOTE_ADDR", "::1"}}, true},
        {"protected, logged in, from elsewhere",
         true,
         {{"REMOTE_ADDR", "192.0.2.7"}, {"LOCAL_ADDR", "10.1.2.3"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = testenv::tempDir();
        Generation g = project(out, c.protect);
        g.p.eFinalDSN = dsnLess;
        // A folder that is not there: the write fails.
        g.p.eLocationOfPicfilesOnServer = QStringLiteral("missing/");
        generator::CreateDebugPage(g);
        DebugRequest d;
        d.where = c.where;
        // The protected case logs in with the key made for debug.asp's own path.
        if (c.protect)
            d.session.push_back(
                {appsession::login("/debug.asp", generator::AccessSessionName(g)), "True"});
        const asptier::RunResult r = requestDebugPage(out / "debug.asp", d);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.connects.size(), 1u);
        EXPECT_TRUE(r.connects[0].endsWith("\\shop.mdb")) << r.connects[0].toStdString();
        const bool hidden = r.output.contains("(shown after login or on the server itself)");
        EXPECT_EQ(r.output.contains("C:\\inetpub\\wwwroot\\shop\\"), c.shown);
        EXPECT_EQ(r.output.contains("shop.mdb"), c.shown) << r.output.toStdString();
        EXPECT_EQ(hidden, !c.shown);
        EXPECT_EQ(r.output.contains("Error Desc.= <b>(shown after login"), !c.shown);
        // What went right or wrong is told to everyone.
        EXPECT_TRUE(r.output.contains("DSN connection is OK<br>"));
        EXPECT_TRUE(r.output.contains("Table Shop exist and is OK<br>"));
        EXPECT_TRUE(r.output.contains("Could not write a file to the server"));
        EXPECT_TRUE(r.output.contains("Error Number= #<b>"));
    }
}

// Without a login the protected page only redirects: no connection, no SQL and no output.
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
