// The four projects of the end-to-end check, each made from a real source
// through the real main window and the real Create, then checked as one
// application.
#include "e2e/EndToEnd.h"
#include "support/AspTier.h"
#include "support/ControlText.h"
#include "support/PasswordForms.h"

#include "forms/testing/ScriptedInteraction.h"
#include "generator/CreateCommand.h"
#include "generator/LoginPage.h"
#include "pages/KeyLookup.h"
#include "platform/Odbc.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "runtime/TextFile.h"
#include "sources/OdbcTestSources.h"
#include "sources/frmMySql.h"
#include "sources/frmODBCLogon.h"
#include "support/SavedFieldTables.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using forms::testing::ScriptedInteraction;
using workbench::frmMain;

namespace {

using testenv::choose;
using testenv::passwordForms;

using testenv::readBytes;
using testenv::text;

const QString LoginUser = QStringLiteral("Admin");
const QString LoginPassword = QStringLiteral("Quokka\u00e9Pass9");

class CreateEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        script = std::make_unique<ScriptedInteraction>();
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        workbench::MainForm = m.get();
        script->verify();
        out = testenv::tempDir(QStringLiteral("vorn-e2e"));
        platform::SaveAppSetting(QStringLiteral("USERNAME"), LoginUser);
        platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), LoginPassword);
    }
    void TearDown() override {
        m->eNameEnablePassword.setValue(0);
        workbench::MainForm = nullptr;
        m.reset();
        forms::collectUnloaded();
        script.reset();
    }

    void pageBoxes(int value) {
        for (forms::CheckBox* box :
             {&m->eCreateCSSpage, &m->eCreateGlobalSub, &m->eCreateDefaultform,
              &m->eCreateEntryform, &m->eCreateListform, &m->eCreateSearchForm, &m->eCreateSQLpage,
              &m->eCreateThePrintPage})
            box->setValue(value);
    }

    void create() {
        m->eCreate.setValue(true);
        script->verify();
        ASSERT_FALSE(generator::ProgressLog.isEmpty());
        ASSERT_EQ(generator::ProgressLog.last(), testenv::CreateSucceeded)
            << generator::ProgressLog.join(" / ").toStdString();
    }

    // Files beside the output that the Create did not write (the database
    // a DSN-less project uses).
    void checkWholeOutput(bool protectedOn, const std::set<QString>& homePages = {});
    // What each page sends a logged-in visitor, the list and form pages with
    // records and the list page also without: (name, HTML) per run. A page
    // runs once in a test: the checks after the first take its runs' HTML
    // again (a wide table's pages are the engine's dearest runs).
    std::vector<std::pair<QString, QString>> renderedPages(const std::vector<fs::path>& pages);
    // axe-core finds nothing critical or serious on the rendered pages
    // (files of the output) under the default style sheet.
    void expectAccessiblePages(const QStringList& files);

    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<frmMain> m;
    fs::path out;
    testenv::SavedFieldTables savedTables;
    std::map<fs::path, std::vector<std::pair<QString, QString>>> rendered;
};

void CreateEndToEnd::checkWholeOutput(bool protectedOn, const std::set<QString>& homePages) {
    const std::vector<fs::path> written = e2e::filesUnder(out);
    std::set<QString> listed;
    for (const project::PublishRow& row : project::G.FilesToPublish) {
        listed.insert(row.path);
        EXPECT_TRUE(fs::is_regular_file(row.path.toStdString()))
            << "listed to publish but not in place: " << row.path.toStdString();
    }
    std::set<QString> names;
    std::vector<fs::path> pages;
    for (const fs::path& p : written) {
        EXPECT_TRUE(listed.count(text(p))) << "written but not listed to publish: " << p;
        names.insert(QString::fromStdString(p.filename().string()).toLower());
        if (p.extension() == ".asp")
            pages.push_back(p);
    }
    ASSERT_FALSE(pages.empty());

    // Every page compiles, every browser script parses.
    EXPECT_TRUE(asptier::compilesAll(pages));
    for (const fs::path& p : pages)
        EXPECT_TRUE(asptier::checkBrowserScripts(p));

    // Every page a visitor gets parses into the structure its writer meant.
    if (const auto why = e2e::checkersUnavailable())
        ADD_FAILURE() << why->toStdString();
    else
        EXPECT_TRUE(e2e::validHtml(renderedPages(pages)));

    // Every name a page points at is a file of this Create or the home page.
    for (const e2e::Reference& r : e2e::referencesOf(out)) {
        const QString target = r.target.section(QLatin1Char('/'), -1).toLower();
        EXPECT_TRUE(names.count(target) || homePages.count(r.target))
            << r.page.toStdString() << " names " << r.target.toStdString()
            << ", which this Create did not write";
    }

    // The login password is in no file in any form.
    const std::vector<QByteArray> forms = passwordForms(LoginPassword);
    for (const fs::path& p : written) {
        const QByteArray bytes = readBytes(p);
        for (const QByteArray& f : forms)
            EXPECT_FALSE(bytes.contains(f)) << p << " holds the password as " << f.toStdString();
    }

    // With protection on, a visitor who has not logged in reaches nothing
    // but the login page.
    if (!protectedOn)
        return;
    const QString login = generator::LoginPageName(project::G);
    for (const fs::path& p : pages) {
        if (QString::fromStdString(p.filename().string()).compare(login, Qt::CaseInsensitive) == 0)
            continue;
        SCOPED_TRACE(p.filename().string());
        asptier::RunInput runInput;
        runInput.page = p;
        runInput.query = {{QStringLiteral("cmd"), QStringLiteral("Save")},
                          {QStringLiteral("SQL"), QStringLiteral("DELETE FROM Orders")}};
        const asptier::RunResult r = asptier::run(runInput);
        EXPECT_TRUE(r.ended) << r.diagnostic.toStdString();
        EXPECT_EQ(r.redirect.toLower(), login.toLower());
        EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join(" | ").toStdString();
        EXPECT_TRUE(r.connects.isEmpty());
    }
}

// A record of the Create's fields: a value of each field's type.
asptier::CannedTable recordsOf(const project::Generation& g) {
    QStringList columns, row;
    const QString key = g.p.eListOfIndex;
    if (!key.isEmpty()) {
        columns << key;
        row << QStringLiteral("1");
    }
    for (int i = 1; i <= g.fieldCount(); ++i) {
        if (g.fieldName(i) == key)
            continue;
        const QString t = g.fieldType(i);
        columns << g.fieldName(i);
        row << (t == "NUMBER" || t == "CURRENCY" ? QStringLiteral("12.5")
                : t == "DATETIME"                ? QString() // wine lacks the time parts' functions
                : t == "BOOLEAN"                 ? QStringLiteral("True")
                                                 : QStringLiteral("A & <b> \"c\""));
    }
    return {QStringLiteral("SELECT"), columns, {row, row}};
}

std::vector<std::pair<QString, QString>>
CreateEndToEnd::renderedPages(const std::vector<fs::path>& pages) {
    const project::Generation& g = project::G;
    const asptier::CannedTable records = recordsOf(g);
    const asptier::CannedTable count{
        QStringLiteral("Count("), {"NoOfRecs", "TotalCount"}, {{"2", "2"}}};
    std::vector<std::pair<QString, QString>> out;
    for (const fs::path& p : pages) {
        if (const auto seen = rendered.find(p); seen != rendered.end()) {
            out.insert(out.end(), seen->second.begin(), seen->second.end());
            continue;
        }
        std::vector<std::pair<QString, QString>>& runs = rendered[p];
        const QString name = QString::fromStdString(p.filename().string());
        const QString lower = name.toLower();
        struct Visit {
            QString what;
            asptier::Items query;
            std::vector<asptier::CannedTable> tables;
        };
        std::vector<Visit> visits;
        if (lower.endsWith("list.asp")) {
            visits.push_back({name, {{"cmd", "Find"}}, {count, records}});
            visits.push_back({name + " (no records)", {{"cmd", "Find"}}, {}});
        } else if (lower.endsWith("formprint.asp") || lower.endsWith("form.asp")) {
            visits.push_back(
                {name, {{"cmd", "Fromlist"}, {g.p.eListOfIndex, "1"}}, {count, records, records}});
            if (lower.endsWith("form.asp"))
                visits.push_back({name + " (new)", {{"cmd", "New"}}, {count, records}});
        } else {
            visits.push_back({name, {}, {count, records}});
        }
        // Logged in: the guard lets the page through (it runs at the site's
        // root).
        const fs::path loggedIn = p.parent_path() / ("vorn-logged-in-" + p.filename().string());
        testenv::writeBytes(
            loggedIn,
            asptier::withCodeAhead(readBytes(p),
                                   "<% Session(\"/:" + generator::AccessSessionName(g).toUtf8() +
                                       "\") = True %>"));
        const bool loginPage = name.compare(generator::LoginPageName(g), Qt::CaseInsensitive) == 0;
        for (const Visit& v : visits) {
            asptier::RunInput runInput;
            runInput.page = loggedIn;
            runInput.query = v.query;
            runInput.tables = v.tables;
            runInput.timeoutSeconds = 300; // the engine's work on a page of 200 fields
            const asptier::RunResult r = asptier::run(runInput);
            EXPECT_TRUE(r.ok()) << v.what.toStdString();
            // Only the login page may send a visitor elsewhere.
            EXPECT_TRUE(loginPage || r.redirect.isEmpty())
                << v.what.toStdString() << " redirects to " << r.redirect.toStdString();
            if (r.redirect.isEmpty())
                runs.emplace_back(v.what, r.output);
        }
        fs::remove(loggedIn);
        out.insert(out.end(), runs.begin(), runs.end());
    }
    return out;
}

// No axe-core finding of the given impacts on the rendered page.
void expectAccessible(const e2e::Rendered& seen, const QStringList& impacts) {
    EXPECT_TRUE(seen.axeRan) << "axe-core did not run on the page";
    for (const e2e::Violation& v : seen.violations)
        EXPECT_FALSE(impacts.contains(v.impact))
            << v.id.toStdString() << " (" << v.impact.toStdString()
            << "): " << v.targets.toStdString();
}

void CreateEndToEnd::expectAccessiblePages(const QStringList& files) {
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    if (const auto why = e2e::checkersUnavailable())
        FAIL() << why->toStdString();
    std::vector<fs::path> pages;
    for (const QString& f : files)
        pages.push_back(out / f.toStdString());
    for (const auto& [name, html] : renderedPages(pages)) {
        SCOPED_TRACE(name.toStdString());
        const auto seen = e2e::render(html, out, QStringLiteral("visit"), true);
        ASSERT_TRUE(seen) << "the page did not render";
        expectAccessible(*seen, {QStringLiteral("critical"), QStringLiteral("serious")});
    }
}

#define REQUIRE_ENGINES()                                                                          \
    VORN_REQUIRE_VBSCRIPT();                                                                       \
    VORN_REQUIRE_NODE()

// ---------------------------------------------------------------- Access

TEST_F(CreateEndToEnd, NwindOrdersProtectedDsnLessWithAPicture) {
    REQUIRE_ENGINES();
    VORN_REQUIRE_ACCESS_FIXTURES(fixtures);
    m->eFilename.setText(QString());
    m->eConveretAccessdatabaseRadio.click();
    // Tables whose names hold blanks are refused when the file opens.
    script->expectMsgBox(platform::AppTitle, QString(), forms::vbCritical | forms::vbOKOnly);
    m->eFilename.setText(text(fixtures / "nwind.mdb"));
    int enter = 13;
    m->eFilename.KeyPress.raise(enter);
    script->verify();
    choose(m->eDatabases, QStringLiteral("Orders"));
    ASSERT_EQ(m->eListOfIndex.List(0), QStringLiteral("OrderID"));
    choose(m->eListOfFields, QStringLiteral("ShipName"));
    m->eAddPictureField.setValue(true);
    ASSERT_EQ(m->eGraphichFieldName.ListCount(), 1);
    m->eAddAll.setValue(true);
    pageBoxes(1);
    m->eNameEnablePassword.setValue(1);
    m->eDSNIsDSNLess.setValue(true);
    m->eDSNName.setText(QStringLiteral("nwind.mdb"));
    m->eDateFormatUS.setValue(true);
    m->eOutputfile.setText(text(out / "orders.asp"));
    // Copy the database? No. It is not there: copy it? No.
    script->expectMsgBox(platform::AppTitle, QString(), forms::vbYesNo | forms::vbQuestion,
                         forms::vbNo);
    script->expectMsgBox(platform::AppTitle, QString(), forms::vbYesNo | forms::vbExclamation,
                         forms::vbNo);
    create();
    checkWholeOutput(true);

    expectAccessiblePages({"orderslist.asp", "orderssearch.asp", "ordersform.asp",
                           generator::LoginPageName(project::G)});
}

// The most common first Create: a fresh window, an Access file picked, a
// table and its fields chosen, the search field as it comes, the output file
// set. Picking the file leaves the database name empty; the Create's rename
// question is where the name comes from.
TEST_F(CreateEndToEnd, FreshAccessProjectTakesItsNameFromTheCreate) {
    REQUIRE_ENGINES();
    VORN_REQUIRE_ACCESS_FIXTURES(fixtures);
    const QString file = text(fixtures / "nwind.mdb");
    const QString rename = "You have chosen a DSN less conection\r\nThe database name chosen in "
                           "the DSNless setting is not the same as you converting from\r\n\r\n"
                           "Date you are converting : " +
                           file +
                           "\r\nDSNLess database name : \r\n\r\nShould I change the name "
                           "for you";
    const QString noName = "No ASP files were created: the DSN less connection has no database "
                           "name.\r\nPress Create again and answer Yes to use nwind.mdb, or "
                           "enter the database name in Step 5 : Server options.";
    struct Case {
        const char* name;
        int answer;
        bool created;
    };
    const Case cases[] = {
        {"No: stopped, the reason said", forms::vbNo, false},
        {"Cancel: stopped", forms::vbCancel, false},
        {"Yes: the pages open the file", forms::vbYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::create_directories(out);
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        workbench::MainForm = m.get();
        m->eFilename.setText(QString());
        m->eConveretAccessdatabaseRadio.click();
        // Tables whose names hold blanks are refused when the file opens.
        script->expectMsgBox(platform::AppTitle, QString(), forms::vbCritical | forms::vbOKOnly);
        m->eFilename.setText(file);
        int enter = 13;
        m->eFilename.KeyPress.raise(enter);
        script->verify();
        choose(m->eDatabases, QStringLiteral("Shippers"));
        m->eAddAll.setValue(true);
        m->eOutputfile.setText(text(out / "shippers.asp"));
        ASSERT_TRUE(m->eDSNIsDSNLess.Value());
        ASSERT_EQ(m->eDSNName.Text(), QString());

        script->expectMsgBox(platform::AppTitle, rename,
                             forms::vbYesNoCancel | forms::vbExclamation, c.answer);
        if (c.answer == forms::vbNo)
            script->expectMsgBox("VORN, upon create", noName, forms::vbCritical);
        if (c.created) {
            // Copy the database? No. It is not there: copy it? No.
            script->expectMsgBox(platform::AppTitle, QString(), forms::vbYesNo | forms::vbQuestion,
                                 forms::vbNo);
            script->expectMsgBox(platform::AppTitle, QString(),
                                 forms::vbYesNo | forms::vbExclamation, forms::vbNo);
        }
        generator::ProgressLog.clear();
        m->eCreate.setValue(true);
        script->verify();

        const std::vector<fs::path> written = e2e::filesUnder(out);
        if (!c.created) {
            EXPECT_TRUE(written.empty());
            EXPECT_TRUE(generator::ProgressLog.isEmpty());
            EXPECT_EQ(m->eDSNName.Text(), QString());
            if (c.answer == forms::vbNo) {
                EXPECT_EQ(m->eTabcontrol.Tab(), 4); // where the name is entered
            }
            continue;
        }
        ASSERT_FALSE(generator::ProgressLog.isEmpty());
        EXPECT_EQ(generator::ProgressLog.last(), testenv::CreateSucceeded);
        EXPECT_EQ(m->eDSNName.Text(), "nwind.mdb");
        std::vector<fs::path> pages;
        int connecting = 0;
        for (const fs::path& p : written) {
            if (p.extension() != ".asp")
                continue;
            pages.push_back(p);
            const QString page = rt::fromWindows1252(readBytes(p));
            if (!page.contains(QLatin1String("Server.MapPath (")))
                continue;
            ++connecting;
            EXPECT_EQ(page.count(QLatin1String("Server.MapPath (")),
                      page.count(QLatin1String("Server.MapPath (\"nwind.mdb\")")))
                << p;
        }
        EXPECT_GE(connecting, 3);
        EXPECT_TRUE(asptier::compilesAll(pages));
    }
}

// ---------------------------------------------------------------- ODBC

const QStringList ShopTable = {
    "CREATE TABLE shop (id INTEGER PRIMARY KEY, name VARCHAR(40), note TEXT, born DATE, "
    "price FLOAT, active BOOLEAN)",
};

// The SQLite table read through the ODBC import dialog, key id, every other
// field chosen, under a fixed data source name.
#define IMPORT_SQLITE_SHOP()                                                                       \
    ODBCTEST_SQLITE(db, ShopTable);                                                                \
    script->expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {                      \
        auto& d = static_cast<sources::frmODBCLogon&>(f);                                          \
        choose(d.cboDSNList, db.dsn);                                                              \
        d.txtUID.setText(QString());                                                               \
        d.txtPWD.setText(QString());                                                               \
        d.eListTables.setValue(true);                                                              \
        d.eGetFields.setValue(true);                                                               \
        d.eListOfFIeldsinTable.setListIndex(0);                                                    \
        d.eAddField.setValue(true);                                                                \
        d.eOk.setValue(true);                                                                      \
    });                                                                                            \
    m->eConvertODBCdatabaseRadio.setValue(true);                                                   \
    m->eSetupODBCConnection.setValue(true);                                                        \
    script->verify();                                                                              \
    ASSERT_EQ(m->eListOfIndex.List(0), QStringLiteral("id"));                                      \
    m->eAddAll.setValue(true);                                                                     \
    m->eDSNisAString.setValue(true);                                                               \
    m->eDSNName.setText(QStringLiteral("shop"));                                                   \
    m->eDateFormatUS.setValue(true);                                                               \
    m->eOutputfile.setText(text(out / "shop.asp"))

// Every class of the style table gets a colour and a background of its own;
// the table headers a box border, the tables a top border.
struct ColouredStyles {
    ColouredStyles() : saved(project::CSSStyle) {
        for (int row = 1; row <= project::CSSStyle.ubound1(); ++row) {
            const QString key = project::CSSStyle(row, project::ClassKey).toString();
            const QString kind = project::StyleClassKind(key);
            if (kind == QLatin1String("1-1")) {
                project::CSSStyle(row, project::BorderMode) = QStringLiteral("Box");
                project::CSSStyle(row, project::BoxBorderWidth) = QStringLiteral("1");
                borders[project::StyleClassName(key)] = {"1px", "1px", "1px", "1px"};
            } else if (kind == QLatin1String("1-2")) {
                project::CSSStyle(row, project::BorderMode) = QStringLiteral("Custom");
                project::CSSStyle(row, project::TopBorderWidth) = QStringLiteral("2");
                for (int side :
                     {project::RightBorderOn, project::LeftBorderOn, project::BottomBorderOn})
                    project::CSSStyle(row, side) = rt::Value(int16_t(0));
                borders[project::StyleClassName(key)] = {"2px", "0px", "0px", "0px"};
            }
            project::CSSStyle(row, project::FontColor) =
                QStringLiteral("#%1")
                    .arg(0x200000 + row * 0x000301, 6, 16, QLatin1Char('0'))
                    .toUpper();
            project::CSSStyle(row, project::BackgroundColor) =
                QStringLiteral("#%1")
                    .arg(0xE00000 + row * 0x000103, 6, 16, QLatin1Char('0'))
                    .toUpper();
        }
    }
    ~ColouredStyles() { project::CSSStyle = saved; }
    rt::Table saved;
    // class name -> the border widths a browser draws: top, right, bottom, left
    std::map<QString, QStringList> borders;
};

const QStringList ShopColumns = {"id", "name", "note", "born", "price", "active"};
const std::vector<QStringList> ShopRows = {
    {"1", "Ann Apple", "first", "2024-01-31", "1.5", "True"},
    {"2", "Bob Berry", "second", "2023-12-01", "20", "False"},
    {"3", "Cy Cherry", QString(), "2022-06-15", "300.25", "True"},
};

TEST_F(CreateEndToEnd, SqliteTableThroughOdbc) {
    REQUIRE_ENGINES();
    IMPORT_SQLITE_SHOP();
    pageBoxes(1);
    ColouredStyles colours;
    create();
    checkWholeOutput(false);

    // The whole output, byte for byte.
    for (const fs::path& p : e2e::filesUnder(out))
        testenv::expectGolden(QStringLiteral("e2e/shop/") +
                                  QString::fromStdString(p.filename().string()),
                              readBytes(p));

    // What a visitor sees of the record pages, with the style sheet.
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    const auto sheet = e2e::sheetColours(rt::fromWindows1252(readBytes(out / "globalcss.css")));
    struct Page {
        const char* file;
        asptier::Items query;
        QStringList shown;   // texts the visitor reads
        QStringList buttons; // values of buttons that must be there, inside the window
        QStringList inputs;  // names of fields that must be there
    };
    // Every right is on: each record page offers what the project asked for,
    // and the long text column (SQLite TEXT) leaves its buttons in the window.
    const std::vector<Page> pages = {
        {"shoplist.asp",
         {{"cmd", "Find"}},
         {"Ann Apple", "Bob Berry", "Cy Cherry", "( 3 record(s) in total found )"},
         {"Save", "Delete", "New", "Back to menu"},
         {"db_name", "db_note", "db_born", "db_price", "db_active"}},
        {"shopsearch.asp", {}, {"name"}, {"Search", "Back to menu"}, {"name", "interval"}},
        {"shopsearch.asp",
         {{"cmd", "Find"}},
         {"Ann Apple", "Cy Cherry"},
         {"Search", "Save", "Delete", "New", "Back to menu"},
         {"name", "db_note"}},
        {"shopform.asp",
         {{"cmd", "Fromlist"}, {"id", "2"}},
         {"Bob Berry", "second", "20"},
         {"Save", "New", "Copy", "Delete", "Search", "Print", "ListView", "Back to menu",
          QString::fromUtf8("\u00a6<"), "<<", ">>", QString::fromUtf8(">\u00a6")},
         {"name", "note", "born_DAY", "born_MONTH", "born_YEAR", "price", "active", "id"}},
    };
    for (const Page& pg : pages) {
        SCOPED_TRACE(pg.file);
        asptier::RunInput runInput;
        runInput.page = out / pg.file;
        runInput.query = pg.query;
        runInput.tables = {{QStringLiteral("TotalCount"), {"TotalCount"}, {{"3"}}},
                           {QStringLiteral("Count("), {"NoOfRecs"}, {{"3"}}},
                           {QStringLiteral("SELECT *"), ShopColumns, ShopRows}};
        pagetests::answerKeyLookup(runInput);
        const asptier::RunResult r = asptier::run(runInput);
        ASSERT_TRUE(r.ok());
        const auto seen = e2e::render(r.output, out, QString::fromLatin1(pg.file), true);
        ASSERT_TRUE(seen) << "the page did not render";
        // Under its own colours a sheet may lack contrast; nothing else may fail.
        expectAccessible(*seen, {QStringLiteral("critical")});
        EXPECT_TRUE(seen->alerts.isEmpty()) << seen->alerts.join(" | ").toStdString();
        auto has = [&](auto pred) {
            return std::any_of(seen->controls.begin(), seen->controls.end(), pred);
        };
        // A value shows as text or in a box.
        for (const QString& t : pg.shown)
            EXPECT_TRUE(seen->text.contains(t) ||
                        has([&](const e2e::Control& c) { return c.value == t; }))
                << t.toStdString();
        for (const QString& b : pg.buttons)
            EXPECT_TRUE(has([&](const e2e::Control& c) { return c.value == b; }))
                << b.toStdString();
        // In a window of 1280 x 800, every one of them is drawn inside what the
        // window shows of the page, unscrolled.
        EXPECT_EQ(seen->window.width(), e2e::WindowWidth);
        EXPECT_LE(seen->window.height(), e2e::WindowHeight);
        EXPECT_GE(seen->window.height(), e2e::WindowHeight * 3 / 4);
        const QRectF window(QPointF(0, 0), seen->window);
        for (const e2e::Control& c : seen->controls) {
            if (c.type == "hidden" || !pg.buttons.contains(c.value))
                continue;
            EXPECT_TRUE(window.contains(c.box))
                << c.value.toStdString() << " drawn at " << c.box.left() << "," << c.box.top()
                << " to " << c.box.right() << "," << c.box.bottom();
        }
        for (const QString& n : pg.inputs)
            EXPECT_TRUE(has([&](const e2e::Control& c) {
                return c.name.compare(n, Qt::CaseInsensitive) == 0;
            })) << n.toStdString();
        // A list row's form is tied to its controls by their form attribute
        // (a form cannot enclose a table row): the second row sends its key,
        // the command and its own fields, in order, to the address of the
        // query it came with.
        if (QLatin1String(pg.file) == QLatin1String("shoplist.asp")) {
            EXPECT_TRUE(
                r.output.contains("<form method=\"POST\" action=\"?cmd=Find\" name=\"db1\""));
            QStringList sent;
            for (const e2e::Control& c : seen->controls)
                if (c.form == QLatin1String("db1") && !c.name.isEmpty())
                    sent << c.name + QLatin1Char('=') + c.value;
            // The session's token first; its value is new in every session.
            ASSERT_FALSE(sent.isEmpty());
            EXPECT_TRUE(sent.takeFirst().startsWith("RequestToken="));
            // Each box goes with the value it showed, so that a save writes
            // only what changed.
            EXPECT_EQ(sent, QStringList(
                                {"db_id=2", "dbcmd=save", "select_button=    ", "db_name=Bob Berry",
                                 "dbwas_name=Bob Berry", "db_note=second", "dbwas_note=second",
                                 "db_born=2023-12-01", "dbwas_born=2023-12-01", "db_price=20",
                                 "dbwas_price=20", "db_active=False", "dbwas_active=False"}));
        }
        // The style table's colours on the page's classes.
        int coloured = 0;
        for (const auto& [cls, computed] : seen->classes) {
            const auto rule = sheet.find(cls);
            if (rule == sheet.end() || rule->second.first.isEmpty())
                continue;
            ++coloured;
            EXPECT_EQ(computed.first, rule->second.first) << cls.toStdString();
            EXPECT_EQ(computed.second, rule->second.second) << cls.toStdString();
        }
        EXPECT_GE(coloured, 3);
        // And its borders.
        int bordered = 0;
        for (const auto& [cls, widths] : seen->borders) {
            const auto set = colours.borders.find(cls);
            if (set == colours.borders.end())
                continue;
            ++bordered;
            EXPECT_EQ(widths, set->second) << cls.toStdString();
        }
        EXPECT_GE(bordered, 1);
    }
}

TEST_F(CreateEndToEnd, EveryPageBoxOff) {
    REQUIRE_ENGINES();
    IMPORT_SQLITE_SHOP();
    pageBoxes(0);
    create();
    checkWholeOutput(false);
}

// ---------------------------------------------------------------- MySQL

TEST_F(CreateEndToEnd, TwoHundredFieldsOnMariaDb) {
    REQUIRE_ENGINES();
    QString columns = QStringLiteral("id INT NOT NULL PRIMARY KEY");
    const char* types[] = {"VARCHAR(20)", "INT", "TEXT", "DATETIME", "DECIMAL(10,2)", "TINYINT(1)"};
    for (int i = 1; i < 200; ++i)
        columns += QStringLiteral(", f%1 %2").arg(i).arg(QLatin1String(types[i % 6]));
    ODBCTEST_MARIADB(db, {QStringLiteral("CREATE TABLE wide (") + columns + QLatin1Char(')')});
    script->expectModal(QStringLiteral("frmMySql"), [&](forms::Form& f) {
        auto& d = dynamic_cast<sources::frmMySql&>(f);
        d.ecboDSNList.setText(db.dsn);
        d.eUID.setText(db.user);
        d.ePWD.setText(db.password);
        d.eDatabaseName.setText(db.database);
        d.eDoListDatabases.setValue(true);
        choose(d.eListOfDatabase, db.database);
        d.eListTables.setValue(true);
        choose(d.eListOfTables, QStringLiteral("wide"));
        d.eGetFields.setValue(true);
        d.eOk.setValue(true);
    });
    m->eConvertMYsqlRadio.setValue(true);
    m->eSetupmySQLLink.setValue(true);
    script->verify();
    ASSERT_EQ(m->eListOfFields.ListCount(), 199);
    m->eAddAll.setValue(true);
    pageBoxes(1);
    m->eOutputfile.setText(text(out / "wide.asp"));
    create();
    EXPECT_EQ(project::G.fieldCount(), 199);
    checkWholeOutput(false);
    expectAccessiblePages({"widelist.asp", "widesearch.asp", "wideform.asp"});
}

} // namespace

namespace {

// The rule set: structure faults, pictures without alt and boxes without a
// name fail and are named; the period's presentational markup passes.
TEST(PageCheckers, HtmlValidateFailsStructureAndKeepsThePeriodLook) {
    if (const auto why = e2e::checkersUnavailable())
        GTEST_SKIP() << why->toStdString();
    struct Case {
        const char* name;
        const char* body;
        const char* error; // a part of the failure, "" when the page passes
        const char* html = "<html lang=\"en\">";
    };
    const std::vector<Case> cases = {
        {"period look",
         "<center><table bgcolor=\"#FFFFFF\" border=\"0\"><tr><td align=\"middle\" valign=\"top\">"
         "<font size=\"2\" color=\"#000000\">a</font></td></tr></table></center>",
         ""},
        {"form in a table", "<table><form><tr><td>a</td></tr></form></table>",
         "form in a table line 3: element-permitted-content"},
        {"stray end tag", "<div>a</span></div>", "stray end tag line 3: close-order"},
        {"attributes run together", "<input type=\"hidden\"name=\"cmd\">",
         "attributes run together line 3: attr-spacing"},
        {"unended entity", "<p>a&nbspb</p>", "unended entity line 3: unrecognized-char-ref"},
        {"no language", "<p>a</p>", "no language line 1: element-required-attributes", "<html>"},
        {"picture without alt", "<img src=\"a.bmp\">", "picture without alt line 3: wcag/h37"},
        {"box without a name", "<input type=\"text\" name=\"a\">",
         "box without a name line 3: input-missing-label"},
        {"named boxes and pictures",
         "<label for=\"a\">A</label><input type=\"text\" id=\"a\"><input type=\"text\" "
         "aria-label=\"B\"><input type=\"button\" value=\"C\"><img src=\"a.bmp\" alt=\"\">",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = QString::fromUtf8(c.html) +
                             QStringLiteral("<head><title>t</title></head>\n<body>\n") +
                             QString::fromUtf8(c.body) + QStringLiteral("\n</body></html>\n");
        const ::testing::AssertionResult r = e2e::validHtml({{QString::fromUtf8(c.name), page}});
        if (!*c.error) {
            EXPECT_TRUE(r);
        } else {
            EXPECT_FALSE(r);
            EXPECT_NE(std::string(r.message()).find(c.error), std::string::npos) << r.message();
        }
    }
}

// axe-core runs on a rendered page and names what it finds there.
TEST(PageCheckers, AxeFindsPicturesWithoutAltAndUnlabelledBoxes) {
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    if (const auto why = e2e::checkersUnavailable())
        FAIL() << why->toStdString();
    const fs::path dir = testenv::tempDir(QStringLiteral("vorn-axe"));
    const QString page =
        QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body><main>"
                       "<img src=\"a.bmp\"><input type=\"text\" name=\"a\"></main></body></html>");
    const auto seen = e2e::render(page, dir, QStringLiteral("axe"), true);
    ASSERT_TRUE(seen) << "the page did not render";
    EXPECT_TRUE(seen->axeRan);
    QStringList found;
    for (const e2e::Violation& v : seen->violations)
        found << v.id;
    EXPECT_TRUE(found.contains(QStringLiteral("image-alt"))) << found.join(", ").toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("label"))) << found.join(", ").toStdString();
}

} // namespace
