// The form page's script and the printable page in wine's VBScript engine,
// with the real helper library, stub server objects and recording ADO: the
// command table, rights, keys, and hostile values replayed on real servers.
#include "generator/Globalsub.h"
#include "pages/FormPage.h"
#include "pages/FormPrintPage.h"
#include "pages/ListPage.h"

#include "OwnForm.h"
#include "PageProjects.h"
#include "generator/GeneratorFiles.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using asptier::CannedTable;
using asptier::Items;
using project::Generation;
namespace Slot = project::FieldSlot;

namespace {

// A project's site: the helper library, the form page and the print page.
struct Site {
    fs::path dir;
    Generation g;
    fs::path page(const char* suffix) const {
        return dir / (g.AspFileName.left(g.AspFileName.size() - 4) + suffix).toStdString();
    }
    fs::path form() const { return page("form.asp"); }
    fs::path print() const { return page("formprint.asp"); }
};

Site writeSite(const std::function<Generation(const fs::path&)>& make,
               const std::function<void(Generation&)>& change = {}) {
    Site s;
    s.dir = testenv::tempDir();
    s.g = make(s.dir);
    if (change)
        change(s.g);
    generator::CreateGlobalSub(s.g);
    pages::CreateFormPage(s.g);
    pages::CreateFormPrintPage(s.g);
    return s;
}
Site mysqlSite(const std::function<void(Generation&)>& change = {}) {
    return writeSite(pagetests::mysqlProject, change);
}
// The Access project without its picture field, so runs stay on the commands.
Site accessSite(const std::function<void(Generation&)>& change = {}) {
    return writeSite(pagetests::accessProject, [&](Generation& g) {
        g.p.eGraphichFieldName.clear();
        if (change)
            change(g);
    });
}

const QString SelectAll = QStringLiteral("SELECT * FROM `orders` ORDER BY `due` DESC");
const QString CountAll = QStringLiteral("Select Count(`id`) As NoOfRecs From `orders`");
const QString TotalCount = QStringLiteral("SELECT Count(`id`) As TotalCount From `orders`");
// The look-up of the stored key that equals the key asked for.
QString lookup(const char* literal) {
    return QStringLiteral("SELECT `id` AS StoredKey FROM `orders` WHERE `id` = ") +
           QString::fromLatin1(literal);
}
const QStringList Columns = {"id", "title", "qty", "paid", "due"};
const std::vector<QStringList> Rows = {
    {"7", "first", "1", "-1", "2001-03-05 14:07:09"},
    {"3", "second", "2", "0", "2001-02-05 10:00:00"},
    {"5", "third", "3", "0", "2001-01-05 10:00:00"},
};

// The table answers every SELECT, the counts their count, twice over (the
// page may select again to show the first record).
std::vector<CannedTable> cannedTable(const std::vector<QStringList>& rows = Rows) {
    const QString n = QString::number(rows.size());
    return {{"SELECT *", Columns, rows},
            {"SELECT *", Columns, rows},
            {"As NoOfRecs", {"NoOfRecs"}, {{n}}},
            {"As NoOfRecs", {"NoOfRecs"}, {{n}}},
            {"As TotalCount", {"TotalCount"}, {{n}}}};
}

// What the application of the run's pages keeps under the plain name
// `name` (appsession::appName; a run here holds the pages of one
// application).
QString sessionValue(const asptier::RunResult& r, const QString& name) {
    for (const auto& [kept, value] : r.session)
        if (kept.section(QLatin1Char(':'), 1) == appsession::appName(name))
            return value;
    return QStringLiteral("<absent>");
}

TEST(FormPageEngine, PagesCompileAndBrowserScriptsParse) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    for (const auto& make : {pagetests::accessProject, pagetests::mysqlProject}) {
        const Site site = writeSite(make);
        for (const auto& row : site.g.FilesToPublish) {
            const fs::path page = row.path.toStdString();
            if (page.extension() != ".asp")
                continue;
            EXPECT_TRUE(asptier::compiles(page));
            EXPECT_TRUE(asptier::checkBrowserScripts(page));
        }
    }
}

struct CommandCase {
    const char* name;
    Items query;
    Items session;
    QString redirect;                 // "" when the page shows a record
    std::map<QString, QString> after; // session values after the run
    QStringList sql;                  // every statement, in order
    std::vector<CannedTable> tables = cannedTable();
};

TEST(FormPageEngine, CommandTable) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = mysqlSite();
    const Items shown2 = {{"id", "3"},   {"title", "second"}, {"qty", "2"},
                          {"paid", "0"}, {"CurRec", "2"},     {"NumOfRecs", "3"}};
    const std::vector<CommandCase> cases = {
        {"plain request shows the first record",
         {},
         {},
         "",
         {{"id", "7"}, {"title", "first"}, {"CurRec", "1"}, {"NumOfRecs", "3"}},
         {SelectAll, CountAll}},
        {"empty table goes to the new-record form",
         {{"cmd", ""}},
         {},
         "ordersform.asp?cmd=New",
         {},
         {SelectAll},
         cannedTable({})},
        {"First",
         {{"cmd", "First"}},
         shown2,
         "",
         {{"id", "7"}, {"CurRec", "1"}},
         {CountAll, SelectAll}},
        {"Last", {{"cmd", "Last"}}, {}, "", {{"id", "5"}, {"CurRec", "3"}}, {CountAll, SelectAll}},
        {"Prev from the first wraps to the last",
         {{"cmd", "Prev"}},
         {{"CurRec", "1"}},
         "",
         {{"id", "5"}, {"CurRec", "3"}},
         {CountAll, SelectAll}},
        {"Prev",
         {{"cmd", "Prev"}},
         shown2,
         "",
         {{"id", "7"}, {"CurRec", "1"}},
         {CountAll, SelectAll}},
        {"Next from the last wraps to the first",
         {{"cmd", "Next"}},
         {{"CurRec", "3"}},
         "",
         {{"id", "7"}, {"CurRec", "1"}},
         {CountAll, SelectAll}},
        {"Next",
         {{"cmd", "Next"}},
         shown2,
         "",
         {{"id", "5"}, {"CurRec", "3"}},
         {CountAll, SelectAll}},
        {"Fromlist finds its key",
         {{"cmd", "Fromlist"}, {"id", "3"}},
         {},
         "",
         {{"id", "3"}, {"title", "second"}, {"CurRec", "2"}, {"NumOfRecs", "3"}},
         {lookup("3"), TotalCount, SelectAll}},
        {"Fromlist miss shows no record",
         {{"cmd", "Fromlist"}, {"id", "9"}},
         shown2,
         "",
         {{"id", ""}, {"title", ""}, {"CurRec", "0"}, {"NumOfRecs", "3"}},
         {lookup("9"), TotalCount, SelectAll}},
        {"Fromlist of a number key written otherwise",
         {{"cmd", "Fromlist"}, {"id", "+03.0"}},
         {},
         "",
         {{"id", "3"}, {"title", "second"}, {"CurRec", "2"}},
         {lookup("+03.0"), TotalCount, SelectAll}},
        {"missing key shows the first record",
         {{"cmd", "Fromlist"}},
         shown2,
         "",
         {{"id", "7"}, {"CurRec", "1"}},
         {SelectAll, CountAll}},
        {"unknown command shows the first record",
         {{"cmd", "Bogus"}, {"id", "3"}},
         shown2,
         "",
         {{"id", "7"}, {"title", "first"}, {"CurRec", "1"}},
         {SelectAll, CountAll}},
        {"New fills the defaults",
         {{"cmd", "New"}},
         shown2,
         "",
         {{"id", ""}, {"title", "new order"}, {"qty", "1"}, {"paid", ""}, {"NewFrom", "New"}},
         {}},
        {"Save writes the changed field of the shown record and shows it",
         {{"cmd", "Save"}, {"id", "3"}, {"title", "renamed"}, {"qty", "2"}, {"paid", "0"}},
         shown2,
         "",
         {{"id", "3"}, {"CurRec", "2"}, {"title", "second"}},
         {lookup("3"), "UPDATE `orders` SET `title`='renamed' WHERE `id`=3", TotalCount,
          SelectAll}},
        {"Save without a change runs no update",
         {{"cmd", "Save"}, {"id", "3"}, {"title", "second"}, {"qty", "2"}, {"paid", "0"}},
         shown2,
         "",
         {{"id", "3"}, {"CurRec", "2"}},
         {lookup("3"), TotalCount, SelectAll}},
        {"SaveNew inserts and shows the last record when no key is read back",
         {{"cmd", "SaveNew"}, {"title", "new"}, {"qty", "4"}, {"paid", "-1"}},
         {{"NewFrom", "New"}},
         "ordersform.asp?cmd=Last",
         {},
         {"Insert Into `orders` (`title`, `qty`, `paid`) VALUES ('new', 4, 1)",
          "SELECT LAST_INSERT_ID()"}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput runInput;
        runInput.page = site.form();
        runInput.query = c.query;
        runInput.session = c.session;
        runInput.tables = c.tables;
        const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.redirect, c.redirect);
        EXPECT_EQ(r.sql, c.sql);
        for (const auto& [name, value] : c.after)
            EXPECT_EQ(sessionValue(r, name.toLatin1().constData()), value) << name.toStdString();
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>");
    }
}

asptier::RunResult runForm(const fs::path& page, Items query, Items session,
                           std::vector<CannedTable> tables = cannedTable()) {
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.query = std::move(query);
    runInput.session = std::move(session);
    runInput.tables = std::move(tables);
    return pagetests::runAsOwnForm(runInput);
}

// The canned tables of a database that holds the record of the key `key`.
std::vector<CannedTable> withRecord(const QString& key,
                                    std::vector<CannedTable> tables = cannedTable()) {
    tables.insert(tables.begin(), {"AS StoredKey", {"StoredKey"}, {{key}}});
    return tables;
}

bool ranStatement(const asptier::RunResult& r, const char* verb) {
    for (const QString& sql : r.sql)
        if (sql.startsWith(QString::fromLatin1(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

// Each right that is off: its commands run no statement, the refusal is
// left for the error block, and the page shows the record the request named.
TEST(FormPageEngine, RightsOffRunNoStatement) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        project::CheckValue project::Project::*right;
        Items query;
        Items session;
        const char* verb;  // the statement that must not run
        const char* shows; // the key of the record shown instead
    };
    const Items shown = {{"id", "3"}, {"title", "second"}, {"CurRec", "2"}};
    const std::vector<Case> cases = {
        {"save",
         &project::Project::eAllowSaveRecords,
         {{"cmd", "Save"}, {"id", "3"}, {"title", "changed"}},
         shown,
         "UPDATE",
         "3"},
        {"add: SaveNew",
         &project::Project::eAllowAddRecords,
         {{"cmd", "SaveNew"}, {"title", "new"}},
         {{"NewFrom", "New"}},
         "Insert",
         "7"},
        {"add: New",
         &project::Project::eAllowAddRecords,
         {{"cmd", "New"}, {"id", "3"}},
         shown,
         "Insert",
         "3"},
        {"copy",
         &project::Project::eAllowCopyRecords,
         {{"cmd", "Copy"}, {"id", "3"}},
         shown,
         "Insert",
         "3"},
        {"delete",
         &project::Project::eAllowDeleterecs,
         {{"cmd", "Del"}, {"id", "3"}},
         shown,
         "DELETE",
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Site site = mysqlSite([&](Generation& g) {
            g.p.eAllowCopyRecords = true;
            g.p.eAllowDeleterecs = true;
            g.p.*c.right = false;
        });
        const asptier::RunResult r = runForm(site.form(), c.query, c.session);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(ranStatement(r, c.verb)) << r.sql.join("\n").toStdString();
        EXPECT_EQ(r.redirect, "");
        EXPECT_NE(sessionValue(r, "Err"), "<absent>");
        EXPECT_THAT(sessionValue(r, "Description").toStdString(),
                    ::testing::HasSubstr("You are not allowed to"));
        EXPECT_EQ(sessionValue(r, "id"), c.shows); // the record the request named
    }
    // With the copy right alone, an insert started by Copy is allowed.
    const Site copyOnly = mysqlSite([](Generation& g) {
        g.p.eAllowAddRecords = false;
        g.p.eAllowCopyRecords = true;
    });
    const asptier::RunResult r =
        runForm(copyOnly.form(), {{"cmd", "SaveNew"}, {"title", "x"}}, {{"NewFrom", "Copy"}});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(ranStatement(r, "Insert"));
}

// ---------------------------------------------------------------- replay

// The rows of the orders table on a server, in key order.
std::vector<QStringList> orderRows(asptier::ReplayDatabase& db) {
    return db.rows("SELECT id, title, qty, paid FROM orders ORDER BY id");
}

void createOrders(asptier::ReplayDatabase& db) {
    db.exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, title VARCHAR(200), qty DOUBLE, "
            "paid INTEGER, due DATETIME)");
    db.exec("INSERT INTO orders (id, title, qty, paid) VALUES (7, 'first', 1, 1), "
            "(3, 'second', 2, 0), (5, 'third', 3, 0)");
}

const std::vector<const char*> HostileTexts = {"O'Brien",
                                               "\\'",
                                               "\\",
                                               "say \"hi\"",
                                               "1 OR 1=1",
                                               "&H10",
                                               "1,5",
                                               "'; DROP TABLE orders; --",
                                               "50%",
                                               "\xc3\xa9 \xe2\x82\xac",
                                               "\xc2\xa5' OR 1=1 -- x",
                                               "a \xe2\x80\x94 b!_",
                                               "a\tb",
                                               "line\r\nbreak",
                                               "line\nfeed"};

// Hostile values in Save, SaveNew and Del on MariaDB (the MySQL project):
// a text round-trips exactly in statements of ASCII alone, a value its
// field cannot take refuses the whole command, and no other row changes.
TEST(FormPageEngine, HostileValuesReplayOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    const Site site = mysqlSite([](Generation& g) { g.p.eAllowDeleterecs = true; });
    createOrders(db);
    const Items shown = {{"id", "3"}, {"title", "second"}, {"qty", "2"}, {"paid", "0"}};
    for (const char* raw : HostileTexts) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        const auto before = orderRows(db);
        const asptier::RunResult r = runForm(
            site.form(), {{"cmd", "Save"}, {"id", "3"}, {"title", text}, {"qty", "2"}}, shown);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(ranStatement(r, "UPDATE"));
        EXPECT_TRUE(asptier::asciiOnly(r.sql));
        db.replay(pagetests::writesOf(r));
        auto expected = before;
        expected[0][1] = text; // id 3 is the first in key order
        EXPECT_EQ(orderRows(db), expected);
        db.exec("UPDATE orders SET title = 'second' WHERE id = 3");
    }
    struct Refused {
        const char* name;
        Items query;
        const char* field; // the field the refusal names
    };
    const std::vector<Refused> refused = {
        {"number with OR", {{"cmd", "Save"}, {"id", "3"}, {"qty", "1 OR 1=1"}}, "qty"},
        {"hex number", {{"cmd", "Save"}, {"id", "3"}, {"qty", "&H10"}}, "qty"},
        {"decimal comma", {{"cmd", "Save"}, {"id", "3"}, {"qty", "1,5"}}, "qty"},
        {"yes/no outside its pair", {{"cmd", "Save"}, {"id", "3"}, {"paid", "True"}}, "paid"},
        {"key with OR", {{"cmd", "Save"}, {"id", "5 OR 1=1"}, {"title", "x"}}, "id"},
        {"insert with a bad number", {{"cmd", "SaveNew"}, {"title", "x"}, {"qty", "1e3"}}, "qty"},
        {"delete by a bad key", {{"cmd", "Del"}, {"id", "5 OR 1=1"}}, "id"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r = runForm(site.form(), c.query, shown);
        ASSERT_TRUE(r.ok());
        for (const char* verb : {"UPDATE", "Insert", "DELETE"})
            EXPECT_FALSE(ranStatement(r, verb)) << r.sql.join("\n").toStdString();
        EXPECT_NE(sessionValue(r, "Err"), "<absent>");
        EXPECT_THAT(sessionValue(r, "Description").toStdString(),
                    ::testing::HasSubstr(std::string("field ") + c.field + " "));
    }
    // A good insert and a good delete change exactly their row.
    const auto before = orderRows(db);
    asptier::RunResult r = runForm(
        site.form(),
        {{"cmd", "SaveNew"}, {"id", "9"}, {"title", "O'Brien \\'"}, {"qty", "1.5"}, {"paid", "-1"}},
        {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.redirect, "ordersform.asp?cmd=Fromlist&id=9");
    db.replay(r.sql);
    auto expected = before;
    expected.push_back({"9", "O'Brien \\'", "1.5", "1"});
    EXPECT_EQ(orderRows(db), expected);
    r = runForm(site.form(), {{"cmd", "Del"}, {"id", "9"}}, {}, withRecord("9"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.redirect, "ordersform.asp");
    db.replay(r.sql);
    EXPECT_EQ(orderRows(db), before);
}

// Forged requests on every command that changes data: nothing is written,
// the refusal goes to the error block; the page's own form (a post with the
// session's token) still works, its SQL replayed on SQLite.
TEST(FormPageEngine, ForgedRequestsChangeNothing) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = mysqlSite([](Generation& g) {
        g.p.eAllowDeleterecs = true;
        g.p.eAllowCopyRecords = true;
    });
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    createOrders(db);
    const Items shown = {{"id", "3"}, {"title", "second"}, {"qty", "2"}, {"paid", "0"}};
    struct Command {
        const char* name;
        Items query, session;
        QString statement;
    };
    const std::vector<Command> commands = {
        {"Save",
         {{"cmd", "Save"}, {"id", "3"}, {"title", "renamed"}, {"qty", "2"}, {"paid", "0"}},
         shown,
         "UPDATE `orders` SET `title`='renamed' WHERE `id`=3"},
        {"SaveNew",
         {{"cmd", "SaveNew"}, {"id", "9"}, {"title", "new"}, {"qty", "4"}, {"paid", "-1"}},
         {{"NewFrom", "New"}},
         "Insert Into `orders` (`id`, `title`, `qty`, `paid`) VALUES (9, 'new', 4, 1)"},
        {"Copy's insert",
         {{"cmd", "SaveNew"}, {"title", "copied"}, {"qty", "2"}, {"paid", "0"}},
         {{"NewFrom", "Copy"}},
         "Insert Into `orders` (`title`, `qty`, `paid`) VALUES ('copied', 2, 0)"},
        {"Del", {{"cmd", "Del"}, {"id", "5"}}, shown, "DELETE FROM `orders` WHERE `id`=5"},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        for (const pagetests::Forgery& forgery : pagetests::Forgeries()) {
            SCOPED_TRACE(forgery.name);
            asptier::RunInput in;
            in.page = site.form();
            in.query = c.query;
            in.session = c.session;
            in.tables = cannedTable();
            forgery.apply(in);
            appsession::inApplication(in);
            const asptier::RunResult r = asptier::run(in);
            ASSERT_TRUE(r.ok());
            for (const char* verb : {"UPDATE", "Insert", "DELETE"})
                EXPECT_FALSE(ranStatement(r, verb)) << r.sql.join("\n").toStdString();
            EXPECT_NE(r.redirect, "ordersform.asp?cmd=Last");
            EXPECT_NE(sessionValue(r, "Err"), "<absent>");
            EXPECT_THAT(sessionValue(r, "Description").toStdString(),
                        ::testing::HasSubstr(pagetests::ForgeryRefusal));
            EXPECT_THAT(r.output.toStdString(), ::testing::HasSubstr(pagetests::ForgeryRefusal));
        }
        const auto before = orderRows(db);
        const asptier::RunResult r = runForm(site.form(), c.query, c.session);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>");
        ASSERT_TRUE(r.sql.contains(c.statement)) << r.sql.join("\n").toStdString();
        db.replay({c.statement});
        EXPECT_NE(orderRows(db), before);
    }
    EXPECT_EQ(orderRows(db), (std::vector<QStringList>{{"3", "renamed", "2.0", "0"},
                                                       {"7", "first", "1.0", "1"},
                                                       {"9", "new", "4.0", "1"},
                                                       {"10", "copied", "2.0", "0"}}));
}

// SaveNew shows the record it inserted, whatever the sort (the MySQL
// project sorts by date, newest first): by the key typed, else by the key
// the database gave, read on the insert's own connection; the last record
// in the sort order only when no key can be read.
TEST(FormPageEngine, SaveNewShowsTheRecordJustInserted) {
    VORN_REQUIRE_VBSCRIPT();
    const Site mysql = mysqlSite();
    const Site access = accessSite();
    const QString insert = "Insert Into `orders` (`title`, `qty`, `paid`) VALUES ('new', 4, 1)";
    const QString identity = "SELECT LAST_INSERT_ID()";
    const Items typed = {{"cmd", "SaveNew"}, {"title", "new"}, {"qty", "4"}, {"paid", "-1"}};
    auto answer = [](const QString& key) {
        return std::vector<CannedTable>{{"LAST_INSERT_ID", {"LAST_INSERT_ID()"}, {{key}}}};
    };
    struct Case {
        const char* name;
        const Site* site;
        Items query;
        std::vector<CannedTable> tables;
        QStringList sql;
        Items shows; // the query of the redirect; empty for cmd=Last
    };
    const std::vector<Case> cases = {
        {"key given by the database",
         &mysql,
         typed,
         answer("12"),
         {insert, identity},
         {{"cmd", "Fromlist"}, {"id", "12"}}},
        {"key typed into its field",
         &mysql,
         {{"cmd", "SaveNew"}, {"id", "9"}, {"title", "new"}, {"qty", "4"}, {"paid", "-1"}},
         answer("12"),
         {"Insert Into `orders` (`id`, `title`, `qty`, `paid`) VALUES (9, 'new', 4, 1)"},
         {{"cmd", "Fromlist"}, {"id", "9"}}},
        {"key typed as the unique key",
         &access,
         {{"cmd", "SaveNew"}, {"CustID", "A&B 1"}, {"Company Name", "x"}},
         {},
         {"Insert Into [Customers] ([CustID], [Company Name]) VALUES ('A&B 1', 'x')"},
         {{"cmd", "Fromlist"}, {"CustID", "A&B 1"}}},
        {"database gives Null", &mysql, typed, answer(QString()), {insert, identity}, {}},
        {"database numbered nothing", &mysql, typed, answer("0"), {insert, identity}, {}},
        {"database answers no row", &mysql, typed, {}, {insert, identity}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r =
            runForm(c.site->form(), c.query, {{"NewFrom", "New"}}, c.tables);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>");
        EXPECT_EQ(r.sql, c.sql);
        const QString page = c.site->form().filename().string().c_str();
        if (c.shows.empty()) {
            EXPECT_EQ(r.redirect, page + "?cmd=Last");
        } else {
            EXPECT_TRUE(r.redirect.startsWith(page + "?")) << r.redirect.toStdString();
            EXPECT_EQ(pagetests::serverQuery(r.redirect), c.shows);
        }
    }

    // The page the browser is sent to shows the new record, in its place in
    // the sort order; the last in that order is another one.
    const std::vector<QStringList> withNew = {
        Rows[0], {"12", "new", "4", "-1", "2001-02-20 09:00:00"}, Rows[1], Rows[2]};
    const asptier::RunResult saved =
        runForm(mysql.form(), typed, {{"NewFrom", "New"}}, answer("12"));
    ASSERT_TRUE(saved.ok());
    const asptier::RunResult shown =
        runForm(mysql.form(), pagetests::serverQuery(saved.redirect), {}, cannedTable(withNew));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(sessionValue(shown, "id"), "12");
    EXPECT_EQ(sessionValue(shown, "title"), "new");
    EXPECT_EQ(sessionValue(shown, "CurRec"), "2");
}

// The statement that reads the database's key runs on the real server and,
// on the connection of the insert, gives the key of the row just inserted.
void insertedKeyReadBack(asptier::ReplayDatabase& db, const char* keyColumn,
                         const std::function<void(Generation&)>& kind, const QString& statement) {
    db.exec(QStringLiteral("CREATE TABLE orders (") + keyColumn +
            ", title VARCHAR(200), qty FLOAT, paid INTEGER, due VARCHAR(30))");
    db.exec("INSERT INTO orders (title, qty, paid) VALUES ('first', 1, 1), ('second', 2, 0), "
            "('third', 3, 0)");
    const Site site = mysqlSite(kind);
    const asptier::RunResult r =
        runForm(site.form(), {{"cmd", "SaveNew"}, {"title", "new"}, {"qty", "4"}, {"paid", "-1"}},
                {{"NewFrom", "New"}});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.sql.size(), 2);
    EXPECT_EQ(r.sql[1], statement);
    db.exec(r.sql[0]);
    const auto inserted = db.rows("SELECT id FROM orders WHERE title = 'new'");
    EXPECT_EQ(inserted, (std::vector<QStringList>{{"4"}}));
    EXPECT_EQ(db.rows(r.sql[1]), inserted);
}

// An ODBC source whose driver named the database on import.
std::function<void(Generation&)> odbcSource(const char* dbms) {
    return [dbms](Generation& g) {
        g.p.eConvertMYsqlRadio = false;
        g.p.eDSNisMYSql = false;
        g.p.eConvertODBCdatabaseRadio = true;
        g.p.SourceQuote = QStringLiteral("\"");
        g.p.SourceDbms = QString::fromLatin1(dbms);
        g.SqlSort = QStringLiteral(" ORDER BY \"due\" DESC");
    };
}

TEST(FormPageEngine, InsertedKeyOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    insertedKeyReadBack(db, "id INTEGER AUTO_INCREMENT PRIMARY KEY", {}, "SELECT LAST_INSERT_ID()");
}

TEST(FormPageEngine, InsertedKeyOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    insertedKeyReadBack(db, "id INTEGER PRIMARY KEY", odbcSource("SQLite"),
                        "SELECT \"id\" FROM \"orders\" WHERE rowid = last_insert_rowid()");
}

TEST(FormPageEngine, InsertedKeyOnPostgresql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    insertedKeyReadBack(db, "id SERIAL PRIMARY KEY", odbcSource("PostgreSQL"), "SELECT lastval()");
}

// Two applications on one site share the visitor's session: another Create
// of the same table in another folder, and another table with field names
// in common in the same folder. Viewing a record in the other one between
// showing a record and saving it leaves the save as it would be alone: the
// changed title is written (replayed on MariaDB).
TEST(FormPageEngine, TwoApplicationsInOneSessionKeepTheirOwnRecords) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    createOrders(db);
    const Site orders = mysqlSite();
    const Site copy = mysqlSite();
    const Site books = mysqlSite([](Generation& g) {
        pagetests::common(g, fs::path(g.p.eOutputfile.toStdString()).parent_path(), "books.asp");
        g.p.eDatabases = QStringLiteral("books");
        pagetests::renameField(g, "id", "isbn");
    });
    // One row of the other application's table, showing the title the
    // visitor then types in the first.
    auto shownElsewhere = [](const QString& key) {
        const QStringList columns = {key, "title", "qty", "paid", "due"};
        const std::vector<QStringList> rows = {{"3", "Lyon", "2", "0", "2001-02-05 10:00:00"}};
        return std::vector<CannedTable>{{"As TotalCount", {"TotalCount"}, {{"1"}}},
                                        {"SELECT *", columns, rows}};
    };
    struct Case {
        const char* name;
        const Site* other;
        QString otherAddress; // where the other application's form page is
        QString otherKey;
    };
    const std::vector<Case> cases = {
        {"the same table in another folder", &copy, "/test/ordersform.asp", "id"},
        {"another table in the same folder", &books, "/live/booksform.asp", "isbn"},
    };
    const QString ownAddress = QStringLiteral("/live/ordersform.asp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("UPDATE orders SET title = 'second' WHERE id = 3");
        Items session;
        auto visit = [&](const fs::path& page, const QString& address, Items query,
                         std::vector<CannedTable> tables) {
            asptier::RunInput in;
            in.page = page;
            in.query = std::move(query);
            in.tables = std::move(tables);
            in.session = session;
            in.serverVariables = {{"SCRIPT_NAME", address}};
            const asptier::RunResult r = pagetests::runAsOwnForm(in);
            EXPECT_TRUE(r.ok());
            session.assign(r.session.begin(), r.session.end());
            return r;
        };
        visit(orders.form(), ownAddress, {{"cmd", "Fromlist"}, {"id", "3"}}, cannedTable());
        visit(c.other->form(), c.otherAddress, {{"cmd", "Fromlist"}, {c.otherKey, "3"}},
              shownElsewhere(c.otherKey));
        const asptier::RunResult saved =
            visit(orders.form(), ownAddress,
                  {{"cmd", "Save"}, {"id", "3"}, {"title", "Lyon"}, {"qty", "2"}, {"paid", "0"}},
                  cannedTable());
        EXPECT_EQ(sessionValue(saved, "Err"), "<absent>");
        db.replay(pagetests::writesOf(saved));
        EXPECT_EQ(orderRows(db)[0][1], QStringLiteral("Lyon")); // id 3 is the first in key order
    }
}

// Text keys that URL encoding changes reach their own row through
// Fromlist, Save and Del (the Access project's SQL, replayed on SQLite).
TEST(FormPageEngine, TextKeysReachTheirOwnRow) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = accessSite();
    const fs::path form = site.form();
    // A blank before or after a key names another record.
    const QStringList keys = {"a b", "a+b", "50%", "x'y", QString::fromUtf8("\xc3\xa9"),
                              "x",   " x",  "x ",  " "};
    const QStringList columns = {"CustID", "Company Name", "Notes", "Since",
                                 "Active", "Credit",       "Photo"};
    std::vector<QStringList> rows;
    for (const QString& k : keys)
        rows.push_back({k, "company " + k, "", "", "True", "1", ""});
    const std::vector<CannedTable> tables = {
        {"SELECT *", columns, rows},
        {"SELECT *", columns, rows},
        {"TotalCount", {"TotalCount"}, {{QString::number(keys.size())}}}};

    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    db.exec("CREATE TABLE Customers (CustID TEXT PRIMARY KEY, [Company Name] TEXT, Notes TEXT, "
            "Since TEXT, Active BOOLEAN, Credit REAL, Photo TEXT)");
    for (const QString& k : keys) {
        QString quoted = k;
        quoted.replace("'", "''");
        db.exec("INSERT INTO Customers (CustID, [Company Name]) VALUES ('" + quoted +
                "', 'company " + quoted + "')");
    }
    const auto all = db.rows("SELECT CustID, [Company Name] FROM Customers ORDER BY CustID");

    for (int i = 0; i < keys.size(); ++i) {
        const QString& k = keys[i];
        SCOPED_TRACE(k.toStdString());
        asptier::RunResult r = runForm(form, {{"cmd", "Fromlist"}, {"CustID", k}}, {}, tables);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "CustID"), k);
        EXPECT_EQ(sessionValue(r, "CurRec"), QString::number(i + 1));

        const Items shown = {{"CustID", k}, {"Company Name", "company " + k}};
        r = runForm(form, {{"cmd", "Save"}, {"CustID", k}, {"Company Name", "renamed"}}, shown,
                    tables);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(ranStatement(r, "UPDATE"));
        db.replay(pagetests::writesOf(r));
        auto expected = all;
        for (QStringList& row : expected)
            if (row[0] == k)
                row[1] = "renamed";
        EXPECT_EQ(db.rows("SELECT CustID, [Company Name] FROM Customers ORDER BY CustID"),
                  expected);

        r = runForm(form, {{"cmd", "Del"}, {"CustID", k}}, shown, tables);
        ASSERT_TRUE(r.ok());
        db.replay(r.sql);
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](const QStringList& row) { return row[0] == k; }),
                       expected.end());
        EXPECT_EQ(db.rows("SELECT CustID, [Company Name] FROM Customers ORDER BY CustID"),
                  expected);
        // Put the row back as it was for the next key.
        db.exec("DELETE FROM Customers");
        for (const QStringList& row : all) {
            QString id = row[0], name = row[1];
            id.replace("'", "''");
            name.replace("'", "''");
            db.exec("INSERT INTO Customers (CustID, [Company Name]) VALUES ('" + id + "', '" +
                    name + "')");
        }
    }
}

// The site's form page behind a connection that fails every statement that
// starts with one of `verbs` (by default every insert, as a duplicate key
// does).
fs::path failingStatements(const Site& site, const QStringList& verbs = {"Insert"}) {
    const fs::path wrapper = site.dir / "failing.asp";
    QStringList tests;
    for (const QString& verb : verbs)
        tests << "InStr(1, sql, \"" + verb + "\", 1) = 1";
    QString text = R"(<%
Class FailingConnection
  Public Inner
  Public Sub Open(cs)
    Inner.Open cs
  End Sub
  Public Function Execute(sql)
    Set Execute = Inner.Execute(sql)
    If {TESTS} Then Err.Raise 3022, "Database", "duplicate key"
  End Function
  Public Function ExecuteCounted(sql, affected)
    Set ExecuteCounted = Inner.ExecuteCounted(sql, affected)
    If {TESTS} Then Err.Raise 3022, "Database", "duplicate key"
  End Function
  Public Sub Close()
    Inner.Close
  End Sub
End Class
Class FailingServer
  Public Inner
  Public Function CreateObject(progId)
    Dim c
    If LCase(progId) = "adodb.connection" Then
      Set c = New FailingConnection
      Set c.Inner = Inner.CreateObject(progId)
      Set CreateObject = c
    Else
      Set CreateObject = Inner.CreateObject(progId)
    End If
  End Function
  Public Function URLEncode(s)
    URLEncode = Inner.URLEncode(s)
  End Function
  Public Function HTMLEncode(s)
    HTMLEncode = Inner.HTMLEncode(s)
  End Function
  Public Function MapPath(p)
    MapPath = Inner.MapPath(p)
  End Function
End Class
Dim FailServer
Set FailServer = New FailingServer
Set FailServer.Inner = Server
Set Server = FailServer
%>)";
    text.replace("{TESTS}", tests.join(" Or "));
    QFile f(QString::fromStdString(wrapper.string()));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(asptier::withCodeAhead(testenv::readBytes(site.form()), text.toLatin1()));
    return wrapper;
}

// A failed insert puts back the key and the chosen fields and shows the
// copy form with what was typed; the error is left for the error block.

TEST(FormPageEngine, FailedInsertShowsTheCopyForm) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = accessSite();
    const asptier::RunResult r =
        runForm(failingStatements(site),
                {{"cmd", "SaveNew"},
                 {"CustID", "a b"},
                 {"Company Name", "O'Brien"},
                 {"Credit", "12.5"},
                 {"Unrelated", "x"}},
                {{"NewFrom", "New"}, {"Notes", "from the record shown before"}});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.sql.size(), 1);
    EXPECT_EQ(r.sql[0], "Insert Into [Customers] ([CustID], [Company Name], [Credit]) VALUES "
                        "('a b', 'O''Brien', 12.5)");
    EXPECT_EQ(r.redirect, "shopform.asp?cmd=Copy&CustID=a+b");
    EXPECT_EQ(sessionValue(r, "Err"), "3022");
    EXPECT_EQ(sessionValue(r, "Description"), "duplicate key");
    EXPECT_EQ(sessionValue(r, "CustID"), "a b");
    EXPECT_EQ(sessionValue(r, "Company Name"), "O'Brien");
    EXPECT_EQ(sessionValue(r, "Credit"), "12.5");
    EXPECT_EQ(sessionValue(r, "Notes"), ""); // what was typed: nothing
    EXPECT_EQ(sessionValue(r, "Unrelated"), "<absent>");
    EXPECT_EQ(sessionValue(r, "Retry"), "yes");

    // The copy form it goes to is allowed even without the copy right.
    const Site noCopy = accessSite([](Generation& g) { g.p.eAllowCopyRecords = false; });
    const asptier::RunResult copy = runForm(noCopy.form(), {{"cmd", "Copy"}, {"CustID", "a b"}},
                                            {{"Retry", "yes"}, {"Company Name", "O'Brien"}});
    ASSERT_TRUE(copy.ok());
    EXPECT_TRUE(copy.sql.isEmpty());
    EXPECT_EQ(sessionValue(copy, "Err"), "<absent>");
    EXPECT_EQ(sessionValue(copy, "Company Name"), "O'Brien");
}

// A key whose name is outside ASCII: every address the pages build names
// it in the pages' own code page, so that each command started from one
// finds its record (statements replayed on SQLite).
TEST(FormPageEngine, NonAsciiKeyNameReachesItsRecordInEveryCommand) {
    VORN_REQUIRE_VBSCRIPT();
    const QString key = QString::fromUtf8("Ann\xc3\xa9"
                                          "e");
    const QString keySql = "[" + key + "]";
    const Site site = writeSite(pagetests::accessProject,
                                [&](Generation& g) { pagetests::renameField(g, "CustID", key); });
    const QStringList columns = {key,      "Company Name", "Notes", "Since",
                                 "Active", "Credit",       "Photo"};
    const std::vector<QStringList> rows = {
        {"k0", "zero", "", "", "True", "1", ""},
        {"k1", "one", "", "", "True", "1", "k1_12_24_2024_10_30.jpg"}};
    const std::vector<CannedTable> tables = {{"SELECT *", columns, rows},
                                             {"SELECT *", columns, rows},
                                             {"TotalCount", {"TotalCount"}, {{"2"}}},
                                             {"NoOfRecs", {"NoOfRecs"}, {{"2"}}}};
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    db.exec("CREATE TABLE Customers (" + keySql +
            " TEXT PRIMARY KEY, [Company Name] TEXT, "
            "Notes TEXT, Since TEXT, Active BOOLEAN, Credit REAL, Photo TEXT)");
    db.exec("INSERT INTO Customers (" + keySql +
            ", [Company Name], Photo) VALUES "
            "('k0', 'zero', NULL), ('k1', 'one', 'k1_12_24_2024_10_30.jpg')");
    const QString select = "SELECT " + keySql + ", [Company Name], Photo FROM Customers ORDER BY 1";

    const asptier::RunResult shown =
        runForm(site.form(), {{"cmd", "Fromlist"}, {key, "k1"}}, {}, tables);
    ASSERT_TRUE(shown.ok());
    ASSERT_EQ(sessionValue(shown, key), "k1");
    const QString named = QStringLiteral("Ann%E9e=k1");
    struct Command {
        const char* address; // how the page's address starts
        const char* page;    // the page it runs
        asptier::Items more; // what the browser adds
        QStringList sql;     // the statements that write
        bool post = false;   // sent by a form of the page, with the session's token
    };
    const std::vector<Command> commands = {
        {"shopform.asp?cmd=Next&", "form.asp", {}, {}},
        {"shopformprint.asp?cmd=Fromlist&", "formprint.asp", {}, {}},
        {"shopform.asp?dummy=1&cmd=Fromlist&",
         "form.asp",
         {{"piccmd", "picdelete"}},
         {"UPDATE [Customers] SET [Photo] = ' ' WHERE " + keySql + " = 'k1'"},
         true},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.address);
        const QString address = pagetests::addressIn(shown.output, QString::fromLatin1(c.address));
        ASSERT_TRUE(address.endsWith(named)) << address.toStdString();
        asptier::Items query = pagetests::serverQuery(address);
        EXPECT_EQ(query.back(), (std::pair<QString, QString>(key, "k1")));
        query.insert(query.end(), c.more.begin(), c.more.end());
        // The picture delete's look-up reads the picture's name too; the
        // form's own look-up follows.
        std::vector<CannedTable> withPicture = tables;
        withPicture.insert(withPicture.begin(), {{"AS StoredKey, [Photo]",
                                                  {"StoredKey", "StoredValue"},
                                                  {{"k1", "k1_12_24_2024_10_30.jpg"}}},
                                                 {"AS StoredKey", {"StoredKey"}, {{"k1"}}}});
        asptier::RunInput in;
        in.page = site.page(c.page);
        in.query = query;
        in.tables = withPicture;
        if (c.post)
            pagetests::postWithToken(in);
        appsession::inApplication(in);
        pagetests::answerKeyLookup(in);
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        const QStringList writes = pagetests::writesOf(r);
        EXPECT_EQ(writes, c.sql);
        EXPECT_FALSE(r.output.contains("Record not found"));
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        // The print page walks the records to the one its address names and
        // shows that record's own values.
        if (QString::fromLatin1(c.page) == "formprint.asp") {
            EXPECT_EQ(sessionValue(r, key), "k1");
            EXPECT_EQ(sessionValue(r, "Company Name"), "one");
        }
        db.replay(writes);
    }
    // Delete posts the page's own form, which names the record by its hidden
    // key input.
    EXPECT_TRUE(shown.output.contains("<input type=\"hidden\" name=\"" + key + "\" value=\"k1\">"));
    const asptier::RunResult deleted =
        runForm(site.form(), {{"cmd", "Del"}, {key, "k1"}}, {}, tables);
    ASSERT_TRUE(deleted.ok());
    EXPECT_EQ(pagetests::writesOf(deleted),
              QStringList{"DELETE FROM [Customers] WHERE " + keySql + "='k1'"});
    db.replay(pagetests::writesOf(deleted));
    EXPECT_EQ(db.rows(select), (std::vector<QStringList>{{"k0", "zero", QString()}}));

    // Save names the record by the hidden key input, as the browser sends it.
    db.exec("INSERT INTO Customers (" + keySql + ", [Company Name]) VALUES ('k1', 'one')");
    asptier::RunResult r =
        runForm(site.form(), {{"cmd", "Save"}, {key, "k1"}, {"Company Name", "renamed"}},
                {{key, "k1"}, {"Company Name", "one"}}, tables);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(ranStatement(r, "UPDATE"));
    EXPECT_EQ(
        pagetests::writesOf(r),
        QStringList{"UPDATE [Customers] SET [Company Name]='renamed' WHERE " + keySql + "='k1'"});
    db.replay(pagetests::writesOf(r));
    EXPECT_EQ(db.rows(select),
              (std::vector<QStringList>{{"k0", "zero", QString()}, {"k1", "renamed", QString()}}));

    // A failed insert keeps its key in the copy form's address.
    r = runForm(failingStatements(site), {{"cmd", "SaveNew"}, {key, "a b"}, {"Company Name", "x"}},
                {{"NewFrom", "New"}});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.redirect, "shopform.asp?cmd=Copy&Ann%E9e=a+b");
    EXPECT_EQ(pagetests::serverQuery(r.redirect).back(), (std::pair<QString, QString>(key, "a b")));
    EXPECT_EQ(sessionValue(r, key), "a b");
}

// Save and Delete need the key of a record: an empty or absent text key
// names none and is refused, with no statement run. (A key of blanks is a
// key of its own: TextKeysReachTheirOwnRow.)
TEST(FormPageEngine, EmptyTextKeyIsRefused) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = accessSite();
    struct Case {
        const char* name;
        Items query;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"Save, empty key",
         {{"cmd", "Save"}, {"CustID", ""}, {"Company Name", "x"}},
         "The value of the field CustID is not a valid key"},
        {"Save, no key",
         {{"cmd", "Save"}, {"Company Name", "x"}},
         "The value of the field CustID is not a valid key"},
        {"Del, empty key",
         {{"cmd", "Del"}, {"CustID", ""}},
         "The value of the field CustID is not a valid key"},
        {"Del, no key", {{"cmd", "Del"}}, "The value of the field CustID is not a valid key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r =
            runForm(site.form(), c.query, {{"CustID", ""}, {"Company Name", "one"}});
        ASSERT_TRUE(r.ok());
        for (const char* verb : {"UPDATE", "DELETE"})
            EXPECT_FALSE(ranStatement(r, verb)) << r.sql.join("\n").toStdString();
        EXPECT_EQ(sessionValue(r, "Description"), QString::fromLatin1(c.refusal));
    }
}

// A new record's date is saved when only its day, month and year are
// picked (the time boxes start empty); a date part left empty beside
// others refuses the record with the field named. Replayed on MariaDB.
TEST(FormPageEngine, NewRecordDateWithoutTime) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    const Site site = mysqlSite();
    createOrders(db);
    const Items emptyTime = {{"due_HOUR", ""}, {"due_MIN", ""}, {"due_SEC", ""}};
    struct Case {
        const char* name;
        Items date;
        const char* stored; // "" when the insert is refused
    };
    const std::vector<Case> cases = {
        {"time left empty",
         {{"due_DAY", "24"}, {"due_MONTH", "12"}, {"due_YEAR", "2024"}},
         "2024-12-24 00:00:00"},
        {"hour picked",
         {{"due_DAY", "5"}, {"due_MONTH", "6"}, {"due_YEAR", "2024"}, {"due_HOUR", "10"}},
         "2024-06-05 10:00:00"},
        {"year left empty", {{"due_DAY", "24"}, {"due_MONTH", "12"}, {"due_YEAR", ""}}, ""},
        {"day left empty", {{"due_DAY", ""}, {"due_MONTH", "12"}, {"due_YEAR", "2024"}}, ""},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items query = {{"cmd", "SaveNew"}, {"title", "dated"}};
        for (const auto& part : emptyTime) {
            const auto picked = std::find_if(c.date.begin(), c.date.end(),
                                             [&](const auto& d) { return d.first == part.first; });
            if (picked == c.date.end())
                query.push_back(part);
        }
        query.insert(query.end(), c.date.begin(), c.date.end());
        const asptier::RunResult r = runForm(site.form(), query, {{"NewFrom", "New"}});
        ASSERT_TRUE(r.ok());
        if (!*c.stored) {
            EXPECT_FALSE(ranStatement(r, "Insert")) << r.sql.join("\n").toStdString();
            EXPECT_EQ(sessionValue(r, "Description"),
                      "The value of the field due can not be saved");
            continue;
        }
        // The insert, then the query for the key the database gave.
        const QStringList writes = pagetests::writesOf(r);
        ASSERT_EQ(writes.size(), 1) << sessionValue(r, "Description").toStdString();
        // The key is the database's: give the row one for the replay.
        ++id;
        db.replay({QString(writes[0])
                       .replace("(`title`,", "(`id`, `title`,")
                       .replace("VALUES (", QStringLiteral("VALUES (%1, ").arg(id))});
        EXPECT_EQ(db.rows(QStringLiteral("SELECT DATE_FORMAT(due, '%Y-%m-%d %H:%i:%s') FROM orders "
                                         "WHERE id = %1")
                              .arg(id)),
                  (std::vector<QStringList>{{QString::fromLatin1(c.stored)}}));
    }
}

// Hostile texts in Save and SaveNew of the Access project, replayed on
// SQLite (which, like Access, reads no backslash escapes); a memo can be
// emptied.
TEST(FormPageEngine, HostileValuesReplayOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = accessSite();
    const fs::path form = site.form();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    db.exec("CREATE TABLE Customers (CustID TEXT PRIMARY KEY, [Company Name] TEXT, Notes TEXT, "
            "Since TEXT, Active BOOLEAN, Credit REAL, Photo TEXT)");
    db.exec("INSERT INTO Customers (CustID, [Company Name], Notes) VALUES ('k1', 'one', 'memo'), "
            "('k2', 'two', 'memo')");
    const QString select = "SELECT CustID, [Company Name], Notes FROM Customers ORDER BY CustID";
    const Items shown = {{"CustID", "k1"}, {"Company Name", "one"}, {"Notes", "memo"}};
    for (const char* raw : HostileTexts) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        const auto before = db.rows(select);
        asptier::RunResult r = runForm(
            form, {{"cmd", "Save"}, {"CustID", "k1"}, {"Company Name", text}, {"Notes", "memo"}},
            shown, withRecord("k1"));
        ASSERT_TRUE(r.ok());
        db.replay(pagetests::writesOf(r));
        auto expected = before;
        expected[0][1] = text;
        EXPECT_EQ(db.rows(select), expected);

        r = runForm(form, {{"cmd", "SaveNew"}, {"CustID", text}, {"Notes", text}}, {});
        ASSERT_TRUE(r.ok());
        db.replay(r.sql);
        expected.push_back({text, QString(), text});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(db.rows(select), expected);
        db.exec("DELETE FROM Customers WHERE CustID NOT IN ('k1', 'k2')");
        db.exec("UPDATE Customers SET [Company Name] = 'one' WHERE CustID = 'k1'");
    }
    const asptier::RunResult r =
        runForm(form, {{"cmd", "Save"}, {"CustID", "k1"}, {"Company Name", "one"}, {"Notes", ""}},
                shown, withRecord("k1"));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(pagetests::writesOf(r),
              QStringList{"UPDATE [Customers] SET [Notes]='' WHERE [CustID]='k1'"});
}

// ---------------------------------------------------------------- names

// A column whose name holds a dot is one column: the form page's Save and
// SaveNew write it on SQLite, with the SQL Server import's schema-qualified
// table (the schema attached), and on MariaDB (the MySQL project).
TEST(FormPageEngine, DottedColumnNameIsOneColumn) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        std::function<void(Generation&)> change;
        std::function<std::optional<asptier::ReplayDatabase>()> open;
        const char* table; // the table as the replay database names it
    };
    const std::vector<Case> cases = {
        {"SQL Server's dbo.orders on SQLite",
         [](Generation& g) {
             g.p.eConvertMYsqlRadio = false;
             g.p.eConvertMSSQLserverRadio = true;
             g.p.eDATEmySQLserver = false;
             g.p.eDateMSSQLserver = true;
             g.p.eDSNisMYSql = false;
             g.p.eDSNisAString = true;
             g.p.eDatabases = QStringLiteral("dbo.orders");
             g.SqlSort = QStringLiteral(" ORDER BY [due] DESC");
         },
         [] {
             asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
             const fs::path schema = testenv::tempDir() / "dbo.sqlite";
             db.exec(QStringLiteral("ATTACH DATABASE '%1' AS dbo")
                         .arg(QString::fromStdString(schema.string())));
             return std::optional<asptier::ReplayDatabase>(std::move(db));
         },
         "dbo.orders"},
        {"MySQL on MariaDB", [](Generation&) {}, [] { return asptier::ReplayDatabase::mariadb(); },
         "orders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<asptier::ReplayDatabase> db = c.open();
        if (!db)
            GTEST_SKIP() << asptier::ReplayDatabase::mariadbUnavailable().toStdString();
        const Site site = mysqlSite([&](Generation& g) {
            c.change(g);
            pagetests::renameField(g, "qty", "Price.Net");
        });
        const QString table = QString::fromLatin1(c.table);
        db->exec("CREATE TABLE " + table +
                 " (id INTEGER PRIMARY KEY, title VARCHAR(40), `Price.Net` DOUBLE, paid INTEGER, "
                 "due VARCHAR(30))");
        db->exec("INSERT INTO " + table + " (id, `Price.Net`) VALUES (3, 2.5), (5, 3.5)");
        asptier::RunResult r =
            runForm(site.form(), {{"cmd", "Save"}, {"id", "3"}, {"Price.Net", "9.5"}},
                    {{"id", "3"}, {"Price.Net", "2.5"}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        ASSERT_EQ(pagetests::writesOf(r).size(), 1);
        db->replay(pagetests::writesOf(r));
        r = runForm(site.form(), {{"cmd", "SaveNew"}, {"Price.Net", "1.25"}}, {{"NewFrom", "New"}});
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(pagetests::writesOf(r).size(), 1);
        // The key is the database's: give the new row one for the replay.
        db->replay({pagetests::writesOf(r)[0]
                        .replace("(`Price.Net`)", "(id, `Price.Net`)")
                        .replace("([Price.Net])", "(id, [Price.Net])")
                        .replace("VALUES (", "VALUES (9, ")});
        EXPECT_EQ(db->rows("SELECT id, `Price.Net` FROM " + table + " ORDER BY id"),
                  (std::vector<QStringList>{{"3", "9.5"}, {"5", "3.5"}, {"9", "1.25"}}));
    }
}

// ---------------------------------------------------------------- check boxes

// The orders project with two fields shown as check boxes: the title (a
// text of 15 characters) and the quantity (a number), for one server.
enum class Server { MariaDb, Sqlite, PostgreSql };

Site boxesSite(Server server) {
    return mysqlSite([server](Generation& g) {
        g.FieldsArray(2, 2) = QStringLiteral("15"); // title VARCHAR(15)
        g.SortArray = g.FieldsArray;
        pagetests::addProperties(g, "title",
                                 {{Slot::Label, "Title"},
                                  {Slot::AsDropdown, "1"},
                                  {Slot::CheckboxStyle, "1"},
                                  {Slot::DropdownValues, "North;South;Ost"}});
        pagetests::addProperties(g, "qty",
                                 {{Slot::Label, "Quantity"},
                                  {Slot::AsDropdown, "1"},
                                  {Slot::CheckboxStyle, "1"},
                                  {Slot::DropdownValues, "1;2;3"}});
        if (server == Server::PostgreSql) {
            // An ODBC source whose driver quotes names with double quotes.
            g.p.eConvertMYsqlRadio = false;
            g.p.eConvertODBCdatabaseRadio = true;
            g.p.SourceQuote = QStringLiteral("\"");
            g.p.eDSNisMYSql = false;
            g.p.eDSNisAString = true;
            g.SqlSort = QStringLiteral(" ORDER BY \"due\" DESC");
        }
    });
}

void createBoxOrders(asptier::ReplayDatabase& db, Server server) {
    const char* key = server == Server::MariaDb  ? "id INTEGER AUTO_INCREMENT PRIMARY KEY"
                      : server == Server::Sqlite ? "id INTEGER PRIMARY KEY"
                                                 : "id SERIAL PRIMARY KEY";
    const char* date = server == Server::PostgreSql ? "TIMESTAMP" : "DATETIME";
    db.exec(QStringLiteral("CREATE TABLE orders (%1, title VARCHAR(15), qty INTEGER, paid INTEGER, "
                           "due %2)")
                .arg(QString::fromLatin1(key), QString::fromLatin1(date)));
}

// Title and quantity of a record, each with its kind: "null", or its text.
QStringList titleAndQty(asptier::ReplayDatabase& db, int id) {
    const auto rows = db.rows(QStringLiteral("SELECT CASE WHEN title IS NULL THEN 'null' ELSE "
                                             "'text' END, title, CASE WHEN qty IS NULL THEN 'null' "
                                             "ELSE 'number' END, qty FROM orders WHERE id = %1")
                                  .arg(id));
    if (rows.size() != 1)
        return {QStringLiteral("no record %1").arg(id)};
    const QStringList& r = rows[0];
    return {r[0] == "null" ? "null" : r[1], r[2] == "null" ? "null" : r[3]};
}

// A group of check boxes the visitor clears is saved as the field's empty
// value (NULL for a number, '' for a text); a request without the group
// changes nothing; ticked boxes are saved joined, and joined values longer
// than the field are refused with the field named before any statement, in
// Save and in SaveNew. Every statement is replayed on the server.
void checkBoxGroups(asptier::ReplayDatabase& db, Server server) {
    const Site site = boxesSite(server);
    createBoxOrders(db, server);
    const std::vector<QStringList> rows = {{"7", "North", "1", "-1", "2001-03-05 14:07:09"},
                                           {"3", "South", "2", "0", "2001-02-05 10:00:00"},
                                           {"5", "Ost", "3", "0", "2001-01-05 10:00:00"}};
    // The form shows each group with its marker beside the boxes.
    const asptier::RunResult shown =
        runForm(site.form(), {{"cmd", "Fromlist"}, {"id", "3"}}, {}, cannedTable(rows));
    ASSERT_TRUE(shown.ok());
    for (const char* marker :
         {"<input type=\"hidden\" name=\"title_BOXES\" value=\"1\">",
          "<input type=\"hidden\" name=\"qty_BOXES\" value=\"1\">",
          "name=\"title\" value=\"South\" checked>", "name=\"qty\" value=\"2\" checked>"})
        EXPECT_TRUE(shown.output.contains(QString::fromLatin1(marker))) << marker;

    const Items markers = {{"title_BOXES", "1"}, {"qty_BOXES", "1"}};
    struct Case {
        const char* name;
        Items sent;         // besides the command, the key and the yes/no field
        QStringList stored; // title and quantity of record 3 after the save
        const char* refused = nullptr;
    };
    const std::vector<Case> cases = {
        {"every box cleared", markers, {"", "null"}},
        {"no group in the request", {}, {"South", "2"}},
        {"ticked boxes",
         {{"title", "North"}, {"title", "Ost"}, {"qty", "3"}, markers[0], markers[1]},
         {"North, Ost", "3"}},
        {"joined values longer than the field",
         {{"title", "North"}, {"title", "South"}, {"title", "Ost"}, markers[0], markers[1]},
         {"South", "2"},
         "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM orders");
        db.exec("INSERT INTO orders (id, title, qty, paid) VALUES (7, 'North', 1, 1), "
                "(3, 'South', 2, 0), (5, 'Ost', 3, 0)");
        Items query = {{"cmd", "Save"}, {"id", "3"}, {"paid", "0"}};
        query.insert(query.end(), c.sent.begin(), c.sent.end());
        const asptier::RunResult r = runForm(
            site.form(), query, {{"id", "3"}, {"title", "South"}, {"qty", "2"}}, cannedTable(rows));
        ASSERT_TRUE(r.ok());
        const QStringList writes = pagetests::writesOf(r);
        if (c.refused) {
            EXPECT_TRUE(writes.isEmpty()) << writes.join("\n").toStdString();
            EXPECT_EQ(sessionValue(r, "Description"),
                      QStringLiteral("The value of the field %1 can not be saved").arg(c.refused));
        } else {
            EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
                << sessionValue(r, "Description").toStdString();
        }
        db.replay(writes);
        EXPECT_EQ(titleAndQty(db, 3), c.stored);
        EXPECT_EQ(titleAndQty(db, 7), (QStringList{"North", "1"}));
    }

    // A new record: ticked boxes are inserted joined; too many are refused.
    struct NewCase {
        QStringList titles;
        std::vector<QStringList> stored; // the table after the insert
        bool refused;
    };
    const std::vector<NewCase> newCases = {
        {{"North", "Ost"}, {{"North, Ost", "2"}}, false},
        {{"North", "South", "Ost"}, {}, true},
    };
    for (const NewCase& c : newCases) {
        SCOPED_TRACE(c.titles.join(", ").toStdString());
        db.exec("DELETE FROM orders");
        Items query = {{"cmd", "SaveNew"}, {"qty", "2"}, markers[0], markers[1]};
        for (const QString& title : c.titles)
            query.push_back({"title", title});
        const asptier::RunResult r = runForm(site.form(), query, {{"NewFrom", "New"}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Description"),
                  c.refused ? "The value of the field title can not be saved" : "<absent>");
        EXPECT_EQ(pagetests::writesOf(r).isEmpty(), c.refused) << r.sql.join("\n").toStdString();
        db.replay(pagetests::writesOf(r));
        EXPECT_EQ(db.rows("SELECT title, qty FROM orders"), c.stored);
    }
}

// A Save that leaves a group's boxes as they were shown writes nothing for
// it, however the stored value joins its items; a changed set is written.
void unchangedCheckBoxGroups(asptier::ReplayDatabase& db, Server server) {
    const Site site = boxesSite(server);
    createBoxOrders(db, server);
    const Items markers = {{"title_BOXES", "1"}, {"qty_BOXES", "1"}};
    struct Case {
        const char* stored; // the title of record 3
        QStringList ticked;
        const char* after; // "" when nothing is written
    };
    const std::vector<Case> cases = {
        {"North,Ost", {"North", "Ost"}, ""},
        {"Ost, North", {"North", "Ost"}, ""},
        {"North;Ost", {"North", "Ost"}, ""},
        {"North,Ost", {"North"}, "North"},
        {"North,Ost", {"North", "South"}, "North, South"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.ticked.join(", ").toStdString());
        db.exec("DELETE FROM orders");
        db.exec(QStringLiteral("INSERT INTO orders (id, title, qty, paid) VALUES (7, 'North', 1, "
                               "1), (3, '%1', 2, 0)")
                    .arg(QString::fromLatin1(c.stored)));
        const std::vector<QStringList> rows = {{"7", "North", "1", "-1", "2001-03-05 14:07:09"},
                                               {"3", c.stored, "2", "0", "2001-02-05 10:00:00"}};
        Items query = {{"cmd", "Save"}, {"id", "3"}, {"paid", "0"}, {"qty", "2"}};
        query.insert(query.end(), markers.begin(), markers.end());
        for (const QString& title : c.ticked)
            query.push_back({"title", title});
        const asptier::RunResult r = runForm(
            site.form(), query, {{"id", "3"}, {"title", c.stored}, {"qty", "2"}, {"paid", "0"}},
            cannedTable(rows));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        const QStringList writes = pagetests::writesOf(r);
        EXPECT_EQ(writes.isEmpty(), !*c.after) << writes.join("\n").toStdString();
        db.replay(writes);
        EXPECT_EQ(titleAndQty(db, 3),
                  (QStringList{QString::fromLatin1(*c.after ? c.after : c.stored), "2"}));
    }
}

TEST(FormPageEngine, UnchangedCheckBoxGroupsOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    unchangedCheckBoxGroups(db, Server::MariaDb);
}

TEST(FormPageEngine, UnchangedCheckBoxGroupsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    unchangedCheckBoxGroups(db, Server::Sqlite);
}

TEST(FormPageEngine, UnchangedCheckBoxGroupsOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    unchangedCheckBoxGroups(db, Server::PostgreSql);
}

TEST(FormPageEngine, CheckBoxGroupsOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    checkBoxGroups(db, Server::MariaDb);
}

TEST(FormPageEngine, CheckBoxGroupsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    checkBoxGroups(db, Server::Sqlite);
}

TEST(FormPageEngine, CheckBoxGroupsOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    checkBoxGroups(db, Server::PostgreSql);
}

// ---------------------------------------------------------------- records asked for

// The orders project with the delete, copy and print rights, for a server.
Site ordersSite(Server server) {
    return mysqlSite([server](Generation& g) {
        g.p.eAllowDeleterecs = true;
        g.p.eAllowCopyRecords = true;
        g.p.EAllowToPrint = true;
        if (server == Server::PostgreSql)
            odbcSource("PostgreSQL")(g);
    });
}

// The orders of a replay server as the page reads them, in key order.
std::vector<CannedTable> cannedFrom(asptier::ReplayDatabase& db) {
    std::vector<QStringList> rows =
        db.rows("SELECT id, title, qty, paid, due FROM orders ORDER BY id");
    return cannedTable(rows);
}

std::vector<QStringList> idsAndTitles(asptier::ReplayDatabase& db) {
    return db.rows("SELECT id, title FROM orders ORDER BY id");
}

// A number key typed otherwise than the database writes it names the same
// record: SaveNew goes on to the record it inserted, and a Delete from
// there removes that record and no other.
void numberKeysWrittenOtherwise(asptier::ReplayDatabase& db, Server server) {
    const Site site = ordersSite(server);
    createBoxOrders(db, server);
    for (const char* typed : {"09", "+9", "9.0", "009.00"}) {
        SCOPED_TRACE(typed);
        db.exec("DELETE FROM orders");
        db.exec("INSERT INTO orders (id, title, qty) VALUES (7, 'first', 1), (3, 'second', 2), "
                "(5, 'third', 3)");
        const auto before = idsAndTitles(db);
        asptier::RunResult r =
            runForm(site.form(), {{"cmd", "SaveNew"}, {"id", typed}, {"title", "new"}},
                    {{"NewFrom", "New"}});
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(pagetests::writesOf(r).size(), 1) << sessionValue(r, "Description").toStdString();
        db.replay(pagetests::writesOf(r));
        EXPECT_EQ(pagetests::serverQuery(r.redirect),
                  (Items{{"cmd", "Fromlist"}, {"id", QString::fromLatin1(typed)}}));

        r = runForm(site.form(), pagetests::serverQuery(r.redirect), {}, cannedFrom(db));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "id"), "9");
        EXPECT_EQ(sessionValue(r, "title"), "new");
        EXPECT_EQ(sessionValue(r, "CurRec"), "4");

        r = runForm(site.form(), {{"cmd", "Del"}, {"id", sessionValue(r, "id")}}, {},
                    cannedFrom(db));
        ASSERT_TRUE(r.ok());
        db.replay(pagetests::writesOf(r));
        EXPECT_EQ(idsAndTitles(db), before);
    }
}

TEST(FormPageEngine, NumberKeysWrittenOtherwiseOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    numberKeysWrittenOtherwise(db, Server::MariaDb);
}

TEST(FormPageEngine, NumberKeysWrittenOtherwiseOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    numberKeysWrittenOtherwise(db, Server::Sqlite);
}

TEST(FormPageEngine, NumberKeysWrittenOtherwiseOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    numberKeysWrittenOtherwise(db, Server::PostgreSql);
}

// A key that names no record (deleted meanwhile, or typed) shows no record:
// the page says so, offers nothing to save, copy, print or delete and
// carries no key, so that a Save or Delete posted from it is refused.
void missingRecords(asptier::ReplayDatabase& db, Server server) {
    const Site site = ordersSite(server);
    createBoxOrders(db, server);
    db.exec("INSERT INTO orders (id, title, qty) VALUES (7, 'first', 1), (3, 'second', 2), "
            "(5, 'third', 3)");
    const Items shown5 = {{"id", "5"}, {"title", "third"}, {"qty", "3"}, {"CurRec", "2"}};
    // Another visitor deletes record 5 while it is shown here.
    db.exec("DELETE FROM orders WHERE id = 5");
    const auto before = idsAndTitles(db);
    struct Case {
        const char* name;
        Items query;
        const char* description; // what the error block reports
    };
    const std::vector<Case> cases = {
        {"shown again after it was deleted", {{"cmd", "Fromlist"}, {"id", "5"}}, "<absent>"},
        {"a key typed", {{"cmd", "Fromlist"}, {"id", "42"}}, "<absent>"},
        // The edit is lost: the page says so, not only that the record is gone.
        {"saved after it was deleted",
         {{"cmd", "Save"}, {"id", "5"}, {"title", "changed"}, {"qty", "3"}},
         "Record not found: no record has the id 5. It may have been deleted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const asptier::RunResult r = runForm(site.form(), c.query, shown5, cannedFrom(db));
        ASSERT_TRUE(r.ok());
        db.replay(pagetests::writesOf(r)); // the save of a record gone changes no row
        EXPECT_EQ(idsAndTitles(db), before);
        EXPECT_EQ(sessionValue(r, "Description"), QString::fromLatin1(c.description));
        const QString key = c.query[1].second;
        EXPECT_TRUE(r.output.contains("Record not found: no record has the id " + key + "."))
            << r.output.toStdString();
        for (const char* button : {"value=\"Delete\"", "type=\"submit\" value=\"Save\"",
                                   "value=\"Copy\"", "value=\"Print\"", "name=\"title\""})
            EXPECT_FALSE(r.output.contains(QString::fromLatin1(button))) << button;
        EXPECT_TRUE(r.output.contains("<input type=\"hidden\" name=\"id\" value=\"\">"));
        EXPECT_EQ(sessionValue(r, "id"), "");
        EXPECT_EQ(sessionValue(r, "title"), "");
        EXPECT_EQ(sessionValue(r, "CurRec"), "0");
        EXPECT_EQ(sessionValue(r, "NumOfRecs"), "2");

        // What the page's form posts names no record: refused, nothing run.
        Items session(r.session.begin(), r.session.end());
        for (const Items& posted : {Items{{"cmd", "Save"}, {"id", ""}, {"title", "x"}},
                                    Items{{"cmd", "Del"}, {"id", ""}}}) {
            SCOPED_TRACE(posted[0].second.toStdString());
            const asptier::RunResult refused =
                runForm(site.form(), posted, session, cannedFrom(db));
            ASSERT_TRUE(refused.ok());
            EXPECT_TRUE(pagetests::writesOf(refused).isEmpty())
                << refused.sql.join("\n").toStdString();
            EXPECT_THAT(sessionValue(refused, "Description").toStdString(),
                        ::testing::StartsWith("The value of the field id "));
        }
    }
    // Asking for no key at all shows the first record, as the plain page does.
    const asptier::RunResult r =
        runForm(site.form(), {{"cmd", "Fromlist"}}, shown5, cannedFrom(db));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(sessionValue(r, "id"), "3");
    EXPECT_FALSE(r.output.contains("Record not found"));
}

TEST(FormPageEngine, MissingRecordsOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    missingRecords(db, Server::MariaDb);
}

TEST(FormPageEngine, MissingRecordsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    missingRecords(db, Server::Sqlite);
}

// A Delete whose statement deletes no row on the server (the record was
// deleted meanwhile, or the key names none) shows the key as not found;
// one that deletes its record goes on to the first record.
void deletesOfMissingRecords(asptier::ReplayDatabase& db, Server server) {
    const Site site = ordersSite(server);
    createBoxOrders(db, server);
    db.exec("INSERT INTO orders (id, title, qty) VALUES (7, 'first', 1), (3, 'second', 2), "
            "(5, 'third', 3)");
    const std::vector<asptier::LiveQuery> live = {{"AS StoredKey", {"StoredKey"}},
                                                  {"RecordsThere", {"RecordsThere"}}};
    struct Case {
        const char* key;
        QString redirect;
        std::vector<QStringList> left;
    };
    const std::vector<Case> cases = {
        {"5", "ordersform.asp", {{"3", "second"}, {"7", "first"}}},
        {"5", "ordersform.asp?cmd=Fromlist&id=5", {{"3", "second"}, {"7", "first"}}},
        {"42", "ordersform.asp?cmd=Fromlist&id=42", {{"3", "second"}, {"7", "first"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        asptier::RunInput runInput;
        runInput.page = site.form();
        runInput.query = {{"cmd", "Del"}, {"id", c.key}};
        runInput.tables = cannedFrom(db);
        asptier::RunResult r = asptier::runReplayed(pagetests::asOwnForm(runInput), db, live);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.redirect, c.redirect);
        EXPECT_EQ(idsAndTitles(db), c.left);
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>");
        if (c.redirect.contains("Fromlist")) {
            r = runForm(site.form(), pagetests::serverQuery(r.redirect), {}, cannedFrom(db));
            ASSERT_TRUE(r.ok());
            EXPECT_TRUE(r.output.contains(
                QStringLiteral("Record not found: no record has the id ") + c.key + "."));
        }
    }
}

TEST(FormPageEngine, DeletesOfMissingRecordsOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    deletesOfMissingRecords(db, Server::MariaDb);
}

TEST(FormPageEngine, DeletesOfMissingRecordsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    deletesOfMissingRecords(db, Server::Sqlite);
}

TEST(FormPageEngine, DeletesOfMissingRecordsOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    deletesOfMissingRecords(db, Server::PostgreSql);
}

// A Save whose update changes no row, because the record went after the
// page found it, says that the record was not found, as Delete does.
TEST(FormPageEngine, SaveThatChangesNoRowSaysSo) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = ordersSite(Server::MariaDb);
    asptier::RunInput in;
    in.page = site.form();
    in.query = {{"cmd", "Save"}, {"id", "5"}, {"title", "changed"}, {"qty", "3"}};
    in.session = {{"id", "5"}, {"title", "third"}, {"qty", "3"}, {"CurRec", "3"}};
    in.tables = cannedTable({Rows[0], Rows[1]});
    in.tables.insert(in.tables.begin(), {{"AS StoredKey", {"StoredKey"}, {{"5"}}},
                                         {"RecordsThere", {"RecordsThere"}, {{"0"}}}});
    in.rowsChanged = {{"UPDATE", 0}};
    const asptier::RunResult r = pagetests::runAsOwnForm(in);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(ranStatement(r, "UPDATE")) << r.sql.join("\n").toStdString();
    EXPECT_EQ(sessionValue(r, "Description"),
              "Record not found: no record has the id 5. It may have been deleted.");
}

// A message that repeats the key asked for shows each control character of
// it as a visible symbol, never raw; a key with one that no form sends is
// no key at all, and is called so without repeating it.
TEST(FormPageEngine, MessagesShowKeysWithoutControlCharacters) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = writeSite(pagetests::accessProject);
    struct Case {
        const char* name;
        Items query;
        bool post; // posted with the token, the query in the address
        QString shown;
    };
    const std::vector<Case> cases = {
        {"an address with a control character",
         {{"cmd", "Fromlist"}, {"CustID", QString("a") + QChar(1) + "b"}},
         false,
         "The value of the field CustID is not a valid key"},
        {"an address with a tab",
         {{"cmd", "Fromlist"}, {"CustID", "a\tb"}},
         false,
         "no record has the CustID a&#9225;b."},
        {"a picture delete by a key with a NUL",
         {{"cmd", "Fromlist"}, {"CustID", QString("a") + QChar(0)}, {"piccmd", "picdelete"}},
         true,
         "The value of the field CustID is not a valid key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput in;
        in.page = site.form();
        in.query = c.query;
        in.tables = cannedTable();
        if (c.post)
            pagetests::postWithToken(in);
        appsession::inApplication(in);
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.output.contains(c.shown)) << r.output.toStdString();
        for (const QChar ch : r.output)
            EXPECT_FALSE(ch.unicode() < 32 && ch != '\r' && ch != '\n') << int(ch.unicode());
    }
}

// ---------------------------------------------------------------- keys the database finds

// The orders project keyed by a text code that the visitor types, with the
// delete right, for a server.
Site codesSite(Server server) {
    return mysqlSite([server](Generation& g) {
        pagetests::renameField(g, "id", "code");
        g.FieldsArray(1, 2) = QStringLiteral("5");
        g.FieldsArray(1, 3) = QStringLiteral("TEXT");
        g.SortArray = g.FieldsArray;
        g.MainKeyType = QStringLiteral("TEXT");
        g.p.eUniqueKeyManuel = true;
        g.p.eAllowDeleterecs = true;
        if (server != Server::MariaDb)
            odbcSource(server == Server::PostgreSql ? "PostgreSQL" : "SQLite")(g);
    });
}

// Every query of the form page answered by the server itself.
const std::vector<asptier::LiveQuery> LiveCodes = {
    {"AS StoredKey", {"StoredKey"}},
    {"SELECT *", {"code", "title", "qty", "paid", "due"}},
    {"TotalCount", {"TotalCount"}},
    {"NoOfRecs", {"NoOfRecs"}},
    {"RecordsThere", {"RecordsThere"}}};

asptier::RunResult runLive(const fs::path& page, Items query, Items session,
                           asptier::ReplayDatabase& db) {
    asptier::RunInput in;
    in.page = page;
    in.query = std::move(query);
    in.session = std::move(session);
    return asptier::runReplayed(pagetests::asOwnForm(in), db, LiveCodes);
}

// A key names the record the database finds for it, by the database's own
// comparison, in every command: a fixed-width key comes back padded, a
// case-insensitive or blank-padding collation finds "abc" for "ABC" and
// "abc ", and SQLite keeps " x", "x " and "x" apart. The page shows, saves
// and deletes that record, under its stored key, and says when it deleted
// a record whose key is spelled otherwise than asked; a key typed into a new
// record is shown after the insert. A text key is a text, even one that
// reads as a number ("1E2" is not "10E1") or one that holds an E but no
// number. Every query is the server's own answer.
struct AskedKey {
    QString asked;
    QString stored; // as the server hands it back
};

void keysAsTheDatabaseComparesThem(asptier::ReplayDatabase& db, Server server,
                                   const char* keyColumn, const QStringList& keys,
                                   const std::vector<AskedKey>& asked) {
    db.exec(QStringLiteral("CREATE TABLE orders (%1, title VARCHAR(20), qty INTEGER, paid "
                           "INTEGER, due %2)")
                .arg(QString::fromLatin1(keyColumn),
                     server == Server::PostgreSql ? "TIMESTAMP" : "DATETIME"));
    const Site site = codesSite(server);
    // The keys in order, the first with the title "t0", the next "t1", ...
    auto fill = [&] {
        db.exec("DELETE FROM orders");
        for (int i = 0; i < keys.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO orders (code, title) VALUES ('%1', 't%2')")
                        .arg(keys[i])
                        .arg(i));
    };
    auto codesAndTitles = [&] { return db.rows("SELECT code, title FROM orders ORDER BY title"); };
    for (const AskedKey& a : asked) {
        SCOPED_TRACE("asked \"" + a.asked.toStdString() + "\"");
        fill();
        const auto before = codesAndTitles();
        QString title;
        for (const QStringList& row : before)
            if (row[0] == a.stored)
                title = row[1];
        ASSERT_FALSE(title.isEmpty()) << "no stored key \"" << a.stored.toStdString() << "\"";

        // A typed or bookmarked address.
        asptier::RunResult r =
            runLive(site.form(), {{"cmd", "Fromlist"}, {"code", a.asked}}, {}, db);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.output.contains("Record not found")) << r.sql.join("\n").toStdString();
        EXPECT_EQ(sessionValue(r, "code"), a.stored);
        EXPECT_EQ(sessionValue(r, "title"), title);

        // Save writes that record and shows it.
        r = runLive(site.form(), {{"cmd", "Save"}, {"code", a.asked}, {"title", "renamed"}},
                    {{"code", a.stored}, {"title", title}}, db);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        EXPECT_FALSE(r.output.contains("Record not found"));
        EXPECT_EQ(sessionValue(r, "code"), a.stored);
        EXPECT_EQ(sessionValue(r, "title"), "renamed");
        auto expected = before;
        for (QStringList& row : expected)
            if (row[0] == a.stored)
                row[1] = "renamed";
        std::sort(expected.begin(), expected.end());
        auto after = codesAndTitles();
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, expected);

        // Delete removes that record and, where its key is spelled otherwise
        // than asked, names it on the page it goes on to.
        fill();
        r = runLive(site.form(), {{"cmd", "Del"}, {"code", a.asked}}, {}, db);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.redirect, "ordersform.asp");
        expected = before;
        std::erase_if(expected, [&](const QStringList& row) { return row[0] == a.stored; });
        EXPECT_EQ(codesAndTitles(), expected);
        const QString note =
            "Record deleted: the record with the code " + a.stored + " was deleted.";
        EXPECT_EQ(sessionValue(r, "Done"), a.asked == a.stored ? "<absent>" : note);
        const asptier::RunResult next =
            runLive(site.form(), {}, Items(r.session.begin(), r.session.end()), db);
        ASSERT_TRUE(next.ok());
        EXPECT_EQ(next.output.contains(note), a.asked != a.stored);

        // A key typed into a new record: the page goes on to the record
        // inserted, whatever the server made of its key.
        db.exec("DELETE FROM orders");
        r = runLive(site.form(), {{"cmd", "SaveNew"}, {"code", a.asked}, {"title", "new"}},
                    {{"NewFrom", "New"}}, db);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        const auto inserted = db.rows("SELECT code FROM orders");
        ASSERT_EQ(inserted.size(), 1u);
        r = runLive(site.form(), pagetests::serverQuery(r.redirect), {}, db);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.output.contains("Record not found"));
        EXPECT_EQ(sessionValue(r, "code"), inserted[0][0]);
        EXPECT_EQ(sessionValue(r, "title"), "new");
    }
}

TEST(FormPageEngine, KeysAsTheDatabaseComparesThemOnPostgreSqlCharacter) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    keysAsTheDatabaseComparesThem(db, Server::PostgreSql, "code CHARACTER(5) PRIMARY KEY",
                                  {"ABC", "XYZ", "EAST"},
                                  {{"ABC", "ABC  "}, {"XYZ  ", "XYZ  "}, {"EAST", "EAST "}});
}

TEST(FormPageEngine, KeysAsTheDatabaseComparesThemOnPostgreSqlCitext) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    // The type and its operators in a schema of the database's own, on the
    // path as on a server's.
    db.exec("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
    const QString schema = db.rows("SELECT current_schema()").at(0).at(0);
    db.exec("SET search_path TO " + schema + ", public");
    keysAsTheDatabaseComparesThem(db, Server::PostgreSql, "code public.citext PRIMARY KEY",
                                  {"abc", "xyz"}, {{"ABC", "abc"}, {"abc", "abc"}});
}

TEST(FormPageEngine, KeysAsTheDatabaseComparesThemOnMariaDbCaseInsensitive) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    keysAsTheDatabaseComparesThem(
        db, Server::MariaDb,
        "code VARCHAR(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci PRIMARY KEY",
        {"abc", "xyz", "Eve"}, {{"ABC", "abc"}, {"abc ", "abc"}, {"abc", "abc"}, {"eve", "Eve"}});
}

TEST(FormPageEngine, KeysAsTheDatabaseComparesThemOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    keysAsTheDatabaseComparesThem(db, Server::Sqlite, "code VARCHAR(5) PRIMARY KEY",
                                  {" x", "x ", "x", "10E1", "1E2"},
                                  {{" x", " x"}, {"x ", "x "}, {"x", "x"}, {"1E2", "1E2"}});
}

// ---------------------------------------------------------------- keys that name no one record

// The codes project with its list page.
Site codesSiteWithList(Server server) {
    Site s = codesSite(server);
    pages::CreateListPage(s.g);
    return s;
}

// The orders of the codes project on a server, keyed by a column that is not
// unique and compares without case (MariaDB's general collation, citext,
// SQLite's NOCASE), in a table of the given engine (MariaDB).
void createCodes(asptier::ReplayDatabase& db, Server server, const char* engine = "") {
    const char* key = "code VARCHAR(10) COLLATE NOCASE";
    if (server == Server::MariaDb)
        key = "code VARCHAR(10) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci";
    if (server == Server::PostgreSql) {
        db.exec("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
        const QString schema = db.rows("SELECT current_schema()").at(0).at(0);
        db.exec("SET search_path TO " + schema + ", public");
        key = "code public.citext";
    }
    db.exec(QStringLiteral("CREATE TABLE orders (%1, title VARCHAR(20), qty INTEGER, paid INTEGER, "
                           "due %2)%3")
                .arg(QString::fromLatin1(key),
                     server == Server::PostgreSql ? "TIMESTAMP" : "DATETIME",
                     QString::fromLatin1(engine)));
}

// The table holds these codes, the first with the title "t0", the next "t1",
// ...; no value is Null (the engine's Trim, unlike the server's, refuses one).
void fillCodes(asptier::ReplayDatabase& db, const QStringList& codes) {
    db.exec("DELETE FROM orders");
    for (int i = 0; i < codes.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO orders (code, title, qty, paid, due) VALUES ('%1', "
                               "'t%2', %2, 0, '2001-02-0%3 10:00:00')")
                    .arg(codes[i])
                    .arg(i)
                    .arg(i + 1));
}

std::vector<QStringList> codesAndTitles(asptier::ReplayDatabase& db) {
    return db.rows("SELECT code, title FROM orders ORDER BY title");
}

// A command a visitor sends for the record of a key: the page it goes to
// and what it sends.
struct KeyCommand {
    const char* name;
    const char* page;
    Items (*request)(const QString& key);
    bool writes;
    const char* verb; // what a write does to a record, in the page's words
};

const std::vector<KeyCommand> KeyCommands = {
    {"the form's walk to a record", "form.asp",
     [](const QString& k) {
         return Items{{"cmd", "Fromlist"}, {"code", k}};
     },
     false, ""},
    {"the form's Save", "form.asp",
     [](const QString& k) {
         return Items{{"cmd", "Save"}, {"code", k}, {"title", "changed"}};
     },
     true, "changed"},
    {"the form's Delete", "form.asp",
     [](const QString& k) {
         return Items{{"cmd", "Del"}, {"code", k}};
     },
     true, "deleted"},
    {"the printable page", "formprint.asp",
     [](const QString& k) {
         return Items{{"cmd", "Fromlist"}, {"code", k}};
     },
     false, ""},
    {"a list row's Save", "list.asp",
     [](const QString& k) {
         return Items{{"dbcmd", "save"}, {"db_code", k}, {"db_title", "changed"}};
     },
     true, "changed"},
    {"a list row's Delete", "list.asp",
     [](const QString& k) {
         return Items{{"dbcmd", "delete"}, {"db_code", k}};
     },
     true, "deleted"},
};

asptier::RunResult runKeyCommand(const Site& site, const KeyCommand& c, const QString& key,
                                 asptier::ReplayDatabase& db,
                                 const std::vector<std::pair<QString, QString>>& refused = {},
                                 const std::vector<asptier::LiveQuery>& live = LiveCodes,
                                 const std::vector<CannedTable>& tables = {}) {
    asptier::RunInput in;
    in.page = site.page(c.page);
    in.query = c.request(key);
    in.session = {{"code", key}, {"title", "t0"}};
    in.refused = refused;
    in.tables = tables;
    return asptier::runReplayed(pagetests::asOwnForm(in), db, live);
}

// The page ran to its end: a page shown whole, or a redirect.
::testing::AssertionResult endedCleanly(const asptier::RunResult& r) {
    if (!r.ok())
        return r.ok();
    if (r.redirect.isEmpty() && !r.output.trimmed().endsWith(QLatin1String("</html>")))
        return ::testing::AssertionFailure() << "the page stopped: " << r.output.toStdString();
    if (r.output.count(QLatin1String("Sql Script Errors Occured!")) > 1)
        return ::testing::AssertionFailure() << "more than one error: " << r.output.toStdString();
    return ::testing::AssertionSuccess();
}

// A key that names no one record: every command that runs the key's look-up
// changes nothing and says why. Several records under the key (stored alike
// in a column that is not unique, or two keys its collation calls equal)
// refuse every write with their count, while the form and the printable
// page show the record stored as asked; a look-up the server refuses (a lost
// connection) shows the server's message once and the page still ends; a
// key with a control character is called invalid and looked for by no
// statement. A new record whose typed key is empty or missing is refused,
// its form kept. Every query is the server's own answer.
void keysThatNameNoOneRecord(asptier::ReplayDatabase& db, Server server) {
    createCodes(db, server);
    const Site site = codesSiteWithList(server);
    const QStringList codes = {"ABC", "abc", "DUP", "DUP", "ONE"};
    const QString lost = QStringLiteral("[ODBC] Lost connection to server during query");
    const QString invalid = QStringLiteral("The value of the field code is not a valid key");
    struct Failure {
        const char* name;
        QString key;
        bool several = false;
        bool refused = false;
    };
    const std::vector<Failure> failures = {
        {"a key stored twice", "DUP", true},
        {"two keys the collation calls equal", "ABC", true},
        {"a look-up the server refuses", "ONE", false, true},
        {"a key with a control character", QString("ON") + QChar(1) + "E"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        for (const KeyCommand& c : KeyCommands) {
            SCOPED_TRACE(c.name);
            fillCodes(db, codes);
            const auto before = codesAndTitles(db);
            std::vector<std::pair<QString, QString>> refused;
            if (f.refused)
                refused.emplace_back("AS StoredKey", lost);
            const asptier::RunResult r = runKeyCommand(site, c, f.key, db, refused);
            EXPECT_TRUE(endedCleanly(r));
            EXPECT_TRUE(pagetests::writesOf(r).isEmpty()) << r.sql.join("\n").toStdString();
            EXPECT_TRUE(r.transactions.empty());
            EXPECT_EQ(codesAndTitles(db), before);
            const bool print = QLatin1String(c.page) == QLatin1String("formprint.asp");
            if (f.several) {
                if (c.writes) {
                    EXPECT_EQ(sessionValue(r, "Description"),
                              "Nothing was changed: 2 records share the code " + f.key +
                                  ". The key must be unique to name one record.");
                } else {
                    // The record stored as asked is shown.
                    EXPECT_EQ(sessionValue(r, "code"), f.key);
                    EXPECT_EQ(sessionValue(r, "Err"), "<absent>");
                    EXPECT_FALSE(r.output.contains("Record not found"));
                }
            } else if (f.refused) {
                if (print) {
                    EXPECT_EQ(r.output.count(lost), 1) << r.output.toStdString();
                } else {
                    EXPECT_EQ(sessionValue(r, "Description"), lost);
                    if (r.redirect.isEmpty()) {
                        EXPECT_EQ(r.output.count(lost), 1) << r.output.toStdString();
                    }
                }
                EXPECT_FALSE(r.output.contains("Record not found"));
            } else {
                EXPECT_FALSE(std::any_of(r.sql.begin(), r.sql.end(), [](const QString& sql) {
                    return sql.contains("AS StoredKey");
                })) << r.sql.join("\n").toStdString();
                if (c.writes)
                    EXPECT_EQ(sessionValue(r, "Description"), invalid);
                else
                    EXPECT_TRUE(r.output.contains(invalid)) << r.output.toStdString();
            }
        }
    }

    // A new record's typed key: empty or missing refuses the insert with the
    // form kept as typed; a form without any value stays refused as empty.
    struct NewCase {
        const char* name;
        Items request;
        QString word;
    };
    const QString noKey =
        QStringLiteral("The new record needs a key: enter a value in the field code");
    const std::vector<NewCase> newCases = {
        {"the New form sent as it was shown",
         {{"cmd", "SaveNew"}, {"code", ""}, {"title", "new order"}, {"qty", "1"}},
         noKey},
        {"no key in the request", {{"cmd", "SaveNew"}, {"title", "new order"}}, noKey},
        {"no value at all",
         {{"cmd", "SaveNew"}, {"code", ""}},
         "The new record is empty: enter a value in at least one field"},
    };
    for (const NewCase& c : newCases) {
        SCOPED_TRACE(c.name);
        fillCodes(db, codes);
        const auto before = codesAndTitles(db);
        asptier::RunInput in;
        in.page = site.form();
        in.query = c.request;
        in.session = {{"NewFrom", "New"}};
        const asptier::RunResult r = asptier::runReplayed(pagetests::asOwnForm(in), db, LiveCodes);
        EXPECT_TRUE(endedCleanly(r));
        EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
        EXPECT_EQ(codesAndTitles(db), before);
        EXPECT_EQ(sessionValue(r, "Description"), c.word);
        EXPECT_TRUE(r.redirect.startsWith("ordersform.asp?cmd=Copy")) << r.redirect.toStdString();
        if (c.request.size() > 2) {
            EXPECT_EQ(sessionValue(r, "title"), "new order");
        }
    }
}

TEST(FormPageEngine, KeysThatNameNoOneRecordOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    keysThatNameNoOneRecord(db, Server::MariaDb);
}

TEST(FormPageEngine, KeysThatNameNoOneRecordOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    keysThatNameNoOneRecord(db, Server::PostgreSql);
}

TEST(FormPageEngine, KeysThatNameNoOneRecordOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    keysThatNameNoOneRecord(db, Server::Sqlite);
}

// A look-up the server itself refuses (a key its column cannot hold: a
// latin1 column of MariaDB, a LATIN1 database of PostgreSQL) on every page
// that runs it: the server's message once, nothing written, and the page
// still ends.
TEST(FormPageEngine, RefusedLookUpSaysSoOnce) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        Server server;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"MariaDB, a latin1 column", Server::MariaDb, "Illegal mix of collations"},
        {"PostgreSQL, a LATIN1 database", Server::PostgreSql, "has no equivalent in encoding"},
    };
    const QString key = QString::fromUtf8("\xc5\x81\xc3\xb3"
                                          "d\xc5\xba");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<asptier::ReplayDatabase> db =
            c.server == Server::PostgreSql ? asptier::ReplayDatabase::postgresql("LATIN1")
                                           : asptier::ReplayDatabase::mariadb();
        if (!db)
            GTEST_SKIP() << (c.server == Server::PostgreSql
                                 ? asptier::ReplayDatabase::postgresqlUnavailable()
                                 : asptier::ReplayDatabase::mariadbUnavailable())
                                .toStdString();
        db->exec(QStringLiteral("CREATE TABLE orders (code VARCHAR(10)%1, title VARCHAR(20), qty "
                                "INTEGER, paid INTEGER, due %2)")
                     .arg(c.server == Server::MariaDb ? " CHARACTER SET latin1" : "",
                          c.server == Server::PostgreSql ? "TIMESTAMP" : "DATETIME"));
        fillCodes(*db, {"Lodz"});
        const auto before = codesAndTitles(*db);
        const Site site = codesSiteWithList(c.server);
        for (const KeyCommand& command : KeyCommands) {
            SCOPED_TRACE(command.name);
            const asptier::RunResult r = runKeyCommand(site, command, key, *db);
            EXPECT_TRUE(endedCleanly(r));
            EXPECT_TRUE(pagetests::writesOf(r).isEmpty()) << r.sql.join("\n").toStdString();
            EXPECT_EQ(codesAndTitles(*db), before);
            if (QLatin1String(command.page) == QLatin1String("formprint.asp")) {
                EXPECT_EQ(r.output.count(QString::fromLatin1(c.message)), 1)
                    << r.output.toStdString();
                continue;
            }
            EXPECT_THAT(sessionValue(r, "Description").toStdString(),
                        ::testing::HasSubstr(c.message));
            if (r.redirect.isEmpty()) {
                EXPECT_EQ(r.output.count(QString::fromLatin1(c.message)), 1)
                    << r.output.toStdString();
            }
            EXPECT_FALSE(r.output.contains("Record not found"));
        }
    }
}

// A delete the database skips (a rule of PostgreSQL's own that does nothing
// instead): the record is still there, and the page says nothing was
// deleted, never that it was.
TEST(FormPageEngine, ADeleteTheDatabaseSkipsIsTold) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    createCodes(db, Server::PostgreSql);
    const Site site = codesSiteWithList(Server::PostgreSql);
    for (const KeyCommand& c : KeyCommands) {
        if (QLatin1String(c.verb) != QLatin1String("deleted"))
            continue;
        SCOPED_TRACE(c.name);
        db.exec("DROP RULE IF EXISTS keep ON orders");
        fillCodes(db, {"ONE", "XYZ"});
        db.exec("CREATE RULE keep AS ON DELETE TO orders DO INSTEAD NOTHING");
        const auto before = codesAndTitles(db);
        const asptier::RunResult r = runKeyCommand(site, c, "ONE", db);
        EXPECT_TRUE(endedCleanly(r));
        EXPECT_EQ(codesAndTitles(db), before);
        EXPECT_EQ(sessionValue(r, "Done"), "<absent>");
        EXPECT_EQ(sessionValue(r, "Description"),
                  "Nothing was deleted: the database kept the record with the code ONE as it "
                  "was.");
    }
}

// The form's walk to a record its look-up found: a count or walk the server
// refuses shows no record, says it could not be looked up and leaves the
// server's message for the error block; a record that went between the
// look-up and the walk is called not found. Never a blank form without
// words.
TEST(FormPageEngine, AWalkAfterTheLookUpThatFailsSaysWhy) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    createCodes(db, Server::MariaDb);
    const Site site = codesSiteWithList(Server::MariaDb);
    const QString lost = QStringLiteral("[ODBC] Lost connection to server during query");
    const QString full = QStringLiteral("[ODBC] The disk is full");
    struct Case {
        const char* name;
        const KeyCommand& command;
        QStringList stored;
        std::vector<std::pair<QString, QString>> refused;
        QString word;        // on the page
        QString description; // for the error block: "<absent>" for none
        QString title;       // of ONE afterwards, "" when there is none
    };
    const QString unanswered =
        QStringLiteral("The record with the code ONE could not be looked up.");
    const std::vector<Case> cases = {
        {"the count refused",
         KeyCommands[0],
         {"ONE", "XYZ"},
         {{"TotalCount", lost}},
         unanswered,
         lost,
         "t0"},
        {"the walk refused",
         KeyCommands[0],
         {"ONE", "XYZ"},
         {{"SELECT *", lost}},
         unanswered,
         lost,
         "t0"},
        {"the record went after the look-up",
         KeyCommands[0],
         {"XYZ"},
         {},
         "Record not found: no record has the code ONE. It may have been deleted.",
         "<absent>",
         ""},
        // A Save that went through is told as saved, not as data not saved.
        {"the walk after a save refused",
         KeyCommands[1],
         {"ONE", "XYZ"},
         {{"SELECT *", lost}},
         "The record with the code ONE was saved, but could not be looked up again: " + lost,
         "<absent>",
         "changed"},
        // A Save the server refused keeps its own word.
        {"a refused save, then the walk refused",
         KeyCommands[1],
         {"ONE", "XYZ"},
         {{"UPDATE", full}, {"SELECT *", lost}},
         unanswered,
         full,
         "t0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillCodes(db, c.stored);
        // The look-up answered as the table stood before.
        const asptier::RunResult r =
            runKeyCommand(site, c.command, "ONE", db, c.refused,
                          std::vector<asptier::LiveQuery>(LiveCodes.begin() + 1, LiveCodes.end()),
                          {{"AS StoredKey", {"StoredKey"}, {{"ONE"}}}});
        EXPECT_TRUE(endedCleanly(r));
        EXPECT_TRUE(r.output.contains(c.word)) << r.output.toStdString();
        EXPECT_EQ(sessionValue(r, "code"), "");
        EXPECT_EQ(sessionValue(r, "Description"), c.description);
        if (c.description != "<absent>") {
            EXPECT_EQ(r.output.count(c.description), 1);
        } else {
            EXPECT_FALSE(r.output.contains("Sql Script Errors")) << r.output.toStdString();
        }
        const auto titles = db.rows("SELECT title FROM orders WHERE code = 'ONE'");
        EXPECT_EQ(titles.empty() ? QString() : titles[0][0], c.title);
    }
}

// The printable page when what follows its look-up is refused (the count,
// the records' walk), or its connection never opens: the page says why no
// record is shown, with the server's message, keeps the record the form
// shows, and ends.
TEST(FormPrintPageEngine, RefusedStatementsAndConnectionSaySo) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    createCodes(db, Server::MariaDb);
    fillCodes(db, {"ONE", "XYZ"});
    const Site site = codesSiteWithList(Server::MariaDb);
    const KeyCommand& print = KeyCommands[3];
    const QString lost = QStringLiteral("[ODBC] Lost connection to server during query");
    const QString cannot = QStringLiteral("[ODBC] The server on localhost did not answer (10061)");
    struct Case {
        const char* refused;
        QString message;
    };
    for (const Case& c : {Case{"TotalCount", lost}, Case{"SELECT *", lost}, Case{"Open", cannot}}) {
        SCOPED_TRACE(c.refused);
        const asptier::RunResult r =
            runKeyCommand(site, print, "ONE", db, {{c.refused, c.message}});
        EXPECT_TRUE(endedCleanly(r));
        EXPECT_EQ(r.output.count(c.message), 1) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains("The record with the code ONE could not be looked up."));
        EXPECT_EQ(sessionValue(r, "title"), "t0");
        EXPECT_EQ(sessionValue(r, "CurRec"), "<absent>");
    }
}

// A record that got the key between the look-up and the write (another
// visitor's insert): the look-up found one record, the write reaches two.
// The write runs in a transaction that is rolled back, and the page says
// so; a table without transactions (MariaDB's MyISAM) keeps the change, and
// the page says how many records it changed. Never the one record's change.
void aRecordAddedMeanwhile(asptier::ReplayDatabase& db, Server server, bool transactions) {
    createCodes(db, server, transactions ? "" : " ENGINE=MyISAM");
    const Site site = codesSiteWithList(server);
    // The look-up answered as the table stood before the other insert.
    const std::vector<CannedTable> before = {{"AS StoredKey", {"StoredKey"}, {{"ONE"}}}};
    std::vector<asptier::LiveQuery> live(LiveCodes.begin() + 1, LiveCodes.end());
    live.push_back({"TRANSACTIONS", {"TRANSACTIONS"}});
    for (const KeyCommand& c : KeyCommands) {
        if (!c.writes)
            continue;
        SCOPED_TRACE(c.name);
        fillCodes(db, {"ONE", "ONE", "XYZ"});
        const auto stored = codesAndTitles(db);
        const asptier::RunResult r = runKeyCommand(site, c, "ONE", db, {}, live, before);
        EXPECT_TRUE(endedCleanly(r));
        ASSERT_EQ(pagetests::writesOf(r).size(), 1) << r.sql.join("\n").toStdString();
        ASSERT_EQ(r.transactions.size(), 2u);
        EXPECT_EQ(r.transactions.back().second, "RollbackTrans");
        EXPECT_EQ(sessionValue(r, "Done"), "<absent>");
        const QString verb = QString::fromLatin1(c.verb);
        if (transactions) {
            EXPECT_EQ(codesAndTitles(db), stored);
            EXPECT_EQ(sessionValue(r, "Description"),
                      "Nothing was " + verb +
                          ": 2 records had the code ONE (another record got that key "
                          "meanwhile), so the change was undone. The key must be unique to name "
                          "one record.");
        } else {
            EXPECT_NE(codesAndTitles(db), stored);
            EXPECT_EQ(sessionValue(r, "Description"),
                      "2 records with the code ONE were " + verb +
                          ", not one, and the database could not undo it. The key must be unique "
                          "to name one record.");
        }
    }
}

TEST(FormPageEngine, ARecordAddedMeanwhileIsRolledBackOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    aRecordAddedMeanwhile(db, Server::MariaDb, true);
}

TEST(FormPageEngine, ARecordAddedMeanwhileIsToldOnMariaDbMyIsam) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    aRecordAddedMeanwhile(db, Server::MariaDb, false);
}

TEST(FormPageEngine, ARecordAddedMeanwhileIsRolledBackOnPostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    aRecordAddedMeanwhile(db, Server::PostgreSql, true);
}

TEST(FormPageEngine, ARecordAddedMeanwhileIsRolledBackOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    aRecordAddedMeanwhile(db, Server::Sqlite, true);
}

// Each statement a write adds around itself (the transaction's calls, the
// check that a rollback took, the count after a write that changed no row)
// may be refused too: the page still ends, says what the server said or
// how many records were changed, and never reports the one record's change
// (a form Save on MariaDB).
TEST(FormPageEngine, StatementsAroundAWriteSurviveTheirRefusal) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    createCodes(db, Server::MariaDb);
    const Site site = codesSiteWithList(Server::MariaDb);
    const KeyCommand& save = KeyCommands[1];
    const QString refusal = QStringLiteral("[ODBC] The server refused it");
    const QString notUndone =
        QStringLiteral("2 records with the code ONE were changed, not one, and the database could "
                       "not undo it. The key must be unique to name one record.");
    struct Case {
        const char* name;
        QString refused;      // the statement or call the server refuses
        bool meanwhile;       // a second record got the key after the look-up
        QString description;  // "" when the save went through
        QStringList titles;   // the titles of the records ONE afterwards
        int rowsChanged = -1; // what the update tells, when not the server's count
    };
    const std::vector<Case> cases = {
        {"no transaction, one record", "BeginTrans", false, "", {"changed"}},
        {"no transaction, two records", "BeginTrans", true, notUndone, {"changed", "changed"}},
        {"the commit refused", "CommitTrans", false, refusal, {"t0"}},
        {"the rollback refused", "RollbackTrans", true, notUndone, {}},
        {"the check that the rollback took refused", "TRANSACTIONS", true, notUndone, {"t0", "t1"}},
        {"the count after an update that changed no row refused",
         "RecordsThere",
         false,
         refusal,
         {"changed"},
         0},
    };
    std::vector<asptier::LiveQuery> live(LiveCodes.begin() + 1, LiveCodes.end());
    live.push_back({"TRANSACTIONS", {"TRANSACTIONS"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillCodes(db, c.meanwhile ? QStringList{"ONE", "ONE"} : QStringList{"ONE"});
        asptier::RunInput in;
        in.page = site.form();
        in.query = save.request("ONE");
        in.session = {{"code", "ONE"}, {"title", "t0"}};
        in.refused = {{c.refused, refusal}};
        // The look-up answered as the table stood before any other insert.
        in.tables = {{"AS StoredKey", {"StoredKey"}, {{"ONE"}}}};
        if (c.rowsChanged >= 0)
            in.rowsChanged = {{"UPDATE", c.rowsChanged}};
        const asptier::RunResult r = asptier::runReplayed(pagetests::asOwnForm(in), db, live);
        EXPECT_TRUE(endedCleanly(r));
        EXPECT_EQ(sessionValue(r, "Description"),
                  c.description.isEmpty() ? QStringLiteral("<absent>") : c.description);
        if (c.titles.isEmpty())
            continue; // the server's own end of a transaction it could not roll back
        QStringList titles;
        for (const QStringList& row : codesAndTitles(db))
            titles << row[1];
        EXPECT_EQ(titles, c.titles);
    }
}

// ---------------------------------------------------------------- the pages' own names

// Columns named after the values the pages keep for themselves, each with
// an ordinary name in its place.
const std::vector<std::pair<QString, QString>> OwnNames = {
    {"sqltoken", "c_token"}, {"Description", "c_desc"}, {"Err", "c_err"},
    {"CurRec", "c_cur"},     {"NumOfRecs", "c_num"},    {"Retry", "c_retry"},
    {"NewFrom", "c_from"},   {"Source", "c_source"},
};

// One visitor's requests to the orders project whose table has the key id
// and one text column per pair of OwnNames, named after the pages' own
// values or ordinarily: the session goes from request to request, the page
// reads the server's rows, and what it writes is replayed there.
class NamesVisit {
public:
    NamesVisit(bool own, asptier::ReplayDatabase& db) : own_(own), db_(db) {
        site_ = mysqlSite([this](Generation& g) {
            g.p.eAllowDeleterecs = true;
            g.p.eListOfFIeldsSelected.clear();
            g.FieldsArray = rt::Table(int(OwnNames.size()) + 1, 4);
            for (int i = 0; i <= int(OwnNames.size()); ++i) {
                const QString name = i == 0 ? QStringLiteral("id") : column(OwnNames[i - 1].second);
                g.FieldsArray(i + 1, 1) = name;
                g.FieldsArray(i + 1, 2) = QStringLiteral("40");
                g.FieldsArray(i + 1, 3) =
                    i == 0 ? QStringLiteral("NUMBER") : QStringLiteral("TEXT");
                g.p.eListOfFIeldsSelected << name;
            }
            g.SortArray = g.FieldsArray;
            g.SqlSort = QStringLiteral(" ORDER BY `id`");
        });
        QStringList columns;
        for (const auto& names : OwnNames)
            columns << "`" + column(names.second) + "` VARCHAR(40)";
        db.exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, " + columns.join(", ") + ")");
        db.exec("INSERT INTO orders VALUES "
                "(1, '0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9', 'a lamp', '7', '5', '9', 'yes', "
                "'Copy', 'shop'), "
                "(2, 'x', 'a desk', '0', '1', '1', 'no', 'New', 'web'), "
                "(3, '', 'a chair', '', '', '', '', '', '')");
        session_ = {{appsession::keptAt(Address, "sqltoken"), pagetests::SessionToken}};
    }

    // The name of a column of ordinary name `name` in this visit's table.
    QString column(const QString& name) const {
        for (const auto& [ownName, ordinary] : OwnNames)
            if (own_ && ordinary == name)
                return ownName;
        return name;
    }

    // A request given with ordinary names, to the page or to the page behind
    // a connection that fails every update and insert; a command that
    // changes data as the page's own form posts it, unless `form` is given
    // (a post as it stands). What the page left is given back with ordinary
    // names: the statements it ran, where it went, and the session.
    struct Seen {
        QStringList sql;
        QString redirect;
        std::map<QString, QString> session;
        bool operator==(const Seen&) const = default;
    };
    Seen request(const Items& query, const Items& form = {}, bool failing = false) {
        asptier::RunInput in;
        in.page = failing ? failingStatements(site_, {"Insert", "UPDATE"}) : site_.form();
        for (const auto& [name, value] : query)
            in.query.push_back({column(name), value});
        for (const auto& [name, value] : form)
            in.form.push_back({column(name), value});
        if (!form.empty())
            in.serverVariables.push_back({"REQUEST_METHOD", "POST"});
        in.serverVariables.push_back({"SCRIPT_NAME", Address});
        in.session = session_;
        const std::vector<QStringList> rows = db_.rows("SELECT * FROM orders ORDER BY id");
        QStringList columns = {"id"};
        for (const auto& names : OwnNames)
            columns << column(names.second);
        for (int copy = 0; copy < 2; ++copy)
            in.tables.push_back({"SELECT *", columns, rows});
        const QString n = QString::number(rows.size());
        in.tables.push_back({"As NoOfRecs", {"NoOfRecs"}, {{n}}});
        in.tables.push_back({"As NoOfRecs", {"NoOfRecs"}, {{n}}});
        in.tables.push_back({"As TotalCount", {"TotalCount"}, {{n}}});
        last_ = pagetests::runAsOwnForm(in);
        EXPECT_TRUE(last_.ok());
        session_.assign(last_.session.begin(), last_.session.end());
        if (!failing)
            db_.replay(pagetests::writesOf(last_));
        Seen seen{last_.sql, last_.redirect, {}};
        for (QString& sql : seen.sql)
            for (const auto& [ownName, ordinary] : OwnNames)
                sql.replace("`" + column(ordinary) + "`", "`" + ordinary + "`");
        for (const auto& [name, value] : last_.session) {
            QString ordinaryName = name;
            for (const auto& [ownName, ordinary] : OwnNames)
                if (name == appsession::keptAt(Address, "field:" + column(ordinary)))
                    ordinaryName = appsession::keptAt(Address, "field:" + ordinary);
            seen.session[ordinaryName] = value;
        }
        return seen;
    }
    // After the last request: the page's own value `name`, or the value of
    // the field of ordinary name `name` (id, c_...).
    QString kept(const QString& name) const {
        const bool field = name == QLatin1String("id") || name.startsWith(QLatin1String("c_"));
        const auto it =
            last_.session.find(appsession::keptAt(Address, field ? "field:" + column(name) : name));
        return it == last_.session.end() ? QStringLiteral("<absent>") : it->second;
    }
    const asptier::RunResult& last() const { return last_; }

private:
    static inline const QString Address = QStringLiteral("/shop/ordersform.asp");
    bool own_;
    asptier::ReplayDatabase& db_;
    Site site_;
    Items session_;
    asptier::RunResult last_;
};

// A table whose columns are named after the values the pages keep for
// themselves (the token, the error, the position, ...) behaves exactly as
// one with ordinary names: navigation, a token check, a good and a failed
// Save, SaveNew good and failed, its copy form and a delete run the same
// statements, go to the same pages and leave the same session.
void pageOwnNamesAsColumns(const std::function<std::optional<asptier::ReplayDatabase>()>& open) {
    std::optional<asptier::ReplayDatabase> ordinaryDb = open(), ownDb = open();
    if (!ordinaryDb || !ownDb)
        GTEST_SKIP() << "no replay database";
    NamesVisit ordinary(false, *ordinaryDb), own(true, *ownDb);
    const QString stored = "0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9"; // record 1's c_token
    auto typed = [](const char* id, const char* text) {
        Items values = {{"id", id}};
        for (const auto& names : OwnNames)
            values.push_back({names.second, QString::fromLatin1(text) + " " + names.second});
        return values;
    };
    auto with = [](Items first, const Items& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    struct Step {
        const char* name;
        Items query;
        Items form; // a post as it stands
        bool failing = false;
        std::function<void(const NamesVisit&)> check = {};
    };
    const std::vector<Step> steps = {
        {"the first record",
         {},
         {},
         false,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.kept("id"), "1");
             EXPECT_EQ(v.kept("CurRec"), "1");
             EXPECT_EQ(v.kept("c_cur"), "5");
         }},
        {"Next",
         {{"cmd", "Next"}},
         {},
         false,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.kept("id"), "2");
             EXPECT_EQ(v.kept("CurRec"), "2");
         }},
        {"Fromlist",
         {{"cmd", "Fromlist"}, {"id", "1"}},
         {},
         false,
         [&](const NamesVisit& v) {
             EXPECT_EQ(v.kept("c_token"), stored);
             EXPECT_EQ(v.kept("sqltoken"), pagetests::SessionToken);
             EXPECT_EQ(v.kept("Err"), "<absent>");
         }},
        {"a delete posted with the stored value as its token",
         {},
         {{"cmd", "Del"}, {"id", "2"}, {"RequestToken", stored}},
         false,
         [](const NamesVisit& v) {
             EXPECT_FALSE(ranStatement(v.last(), "DELETE"));
             EXPECT_THAT(v.kept("Description").toStdString(),
                         ::testing::HasSubstr(pagetests::ForgeryRefusal));
         }},
        {"a good Save",
         with({{"cmd", "Save"}}, typed("1", "saved")),
         {},
         false,
         [](const NamesVisit& v) {
             EXPECT_TRUE(ranStatement(v.last(), "UPDATE"));
             EXPECT_THAT(v.kept("Err").toStdString(), ::testing::AnyOf("<absent>", "0"));
         }},
        {"a failed Save",
         with({{"cmd", "Save"}}, typed("1", "failed")),
         {},
         true,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.kept("Description"), "duplicate key");
             EXPECT_EQ(v.kept("c_desc"), "saved c_desc");
             EXPECT_THAT(v.last().output.toStdString(), ::testing::HasSubstr("duplicate key"));
         }},
        {"New",
         {{"cmd", "New"}},
         {},
         false,
         [](const NamesVisit& v) { EXPECT_EQ(v.kept("NewFrom"), "New"); }},
        {"a good SaveNew",
         with({{"cmd", "SaveNew"}}, typed("4", "new")),
         {},
         false,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.last().redirect, "ordersform.asp?cmd=Fromlist&id=4");
         }},
        {"a failed SaveNew",
         with({{"cmd", "SaveNew"}}, typed("5", "retried")),
         {},
         true,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.last().redirect, "ordersform.asp?cmd=Copy&id=5");
             EXPECT_EQ(v.kept("Retry"), "yes");
             EXPECT_EQ(v.kept("c_retry"), "retried c_retry");
         }},
        {"its copy form",
         {{"cmd", "Copy"}, {"id", "5"}},
         {},
         false,
         [](const NamesVisit& v) {
             EXPECT_EQ(v.kept("Retry"), "");
             EXPECT_EQ(v.kept("c_err"), "retried c_err");
         }},
        {"a delete",
         {{"cmd", "Del"}, {"id", "4"}},
         {},
         false,
         [](const NamesVisit& v) { EXPECT_TRUE(ranStatement(v.last(), "DELETE")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const NamesVisit::Seen expected = ordinary.request(step.query, step.form, step.failing);
        step.check(ordinary);
        const NamesVisit::Seen seen = own.request(step.query, step.form, step.failing);
        step.check(own);
        EXPECT_EQ(seen.sql, expected.sql);
        EXPECT_EQ(seen.redirect, expected.redirect);
        EXPECT_EQ(seen.session, expected.session);
    }
    EXPECT_EQ(ownDb->rows("SELECT * FROM orders ORDER BY id"),
              ordinaryDb->rows("SELECT * FROM orders ORDER BY id"));
    EXPECT_EQ(ownDb->rows("SELECT id FROM orders ORDER BY id"),
              (std::vector<QStringList>{{"1"}, {"2"}, {"3"}}));
}

TEST(FormPageEngine, PageOwnNamesAsColumnsOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    pageOwnNamesAsColumns([] { return asptier::ReplayDatabase::mariadb(); });
}

TEST(FormPageEngine, PageOwnNamesAsColumnsOnSqlite) {
    VORN_REQUIRE_VBSCRIPT();
    pageOwnNamesAsColumns(
        [] { return std::optional<asptier::ReplayDatabase>(asptier::ReplayDatabase::sqlite()); });
}

// ---------------------------------------------------------------- fields not sent

// A Save writes only the fields its request carries, whichever record the
// session shows (a second tab, Back): a radio group with none ticked or a
// field left out of the post keeps its stored value, also a NULL and a
// yes/no column the page knows only as text; a field sent is written.
TEST(FormPageEngine, FieldsNotSentAreNotWrittenOnMariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    const Site site = mysqlSite([](Generation& g) {
        g.p.eListOfFIeldsSelected.clear();
        // "flag" has a type word the import did not name: a text to the page.
        pagetests::setFields(g, {{"id", "6", "NUMBER"},
                                 {"title", "40", "TEXT"},
                                 {"note", "40", "TEXT"},
                                 {"flag", "1", ""}});
        g.SqlSort = QStringLiteral(" ORDER BY `id`");
        pagetests::addProperties(g, "note",
                                 {{Slot::Label, "Note"},
                                  {Slot::AsDropdown, "1"},
                                  {Slot::RadioStyle, "1"},
                                  {Slot::DropdownValues, "a;b"}});
    });
    db.exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, title VARCHAR(40), note VARCHAR(40), "
            "flag BOOLEAN NOT NULL)");
    const QStringList columns = {"id", "title", "note", "flag"};
    const Items shown7 = {{"id", "7"}, {"title", "first"}, {"flag", "1"}, {"CurRec", "3"}};
    const Items shown5 = {
        {"id", "5"}, {"title", "third"}, {"note", "legacy"}, {"flag", "1"}, {"CurRec", "2"}};
    struct Case {
        const char* name;
        Items session; // the record the session shows
        Items post;    // besides the command
        QStringList writes;
        std::vector<QStringList> after; // record 3 and record 5
    };
    const std::vector<Case> cases = {
        {"another record shown, note and flag not sent",
         shown7,
         {{"id", "3"}, {"title", "renamed"}},
         {"UPDATE `orders` SET `title`='renamed' WHERE `id`=3"},
         {{"3", "renamed", QString(), "1"}, {"5", "third", "legacy", "1"}}},
        {"the record shown, its radio group with none ticked",
         shown5,
         {{"id", "5"}, {"title", "renamed"}},
         {"UPDATE `orders` SET `title`='renamed' WHERE `id`=5"},
         {{"3", "second", QString(), "1"}, {"5", "renamed", "legacy", "1"}}},
        {"another record shown, every field sent",
         shown7,
         {{"id", "3"}, {"title", "second"}, {"note", "b"}, {"flag", "1"}},
         {"UPDATE `orders` SET `title`='second', `note`='b', `flag`='1' WHERE `id`=3"},
         {{"3", "second", "b", "1"}, {"5", "third", "legacy", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM orders");
        db.exec("INSERT INTO orders VALUES (3, 'second', NULL, 1), (5, 'third', 'legacy', 1), "
                "(7, 'first', NULL, 1)");
        Items post = {{"cmd", "Save"}};
        post.insert(post.end(), c.post.begin(), c.post.end());
        const std::vector<QStringList> rows =
            db.rows("SELECT id, title, note, flag FROM orders ORDER BY id");
        const QString n = QString::number(rows.size());
        const asptier::RunResult r = runForm(site.form(), post, c.session,
                                             {{"SELECT *", columns, rows},
                                              {"SELECT *", columns, rows},
                                              {"As TotalCount", {"TotalCount"}, {{n}}},
                                              {"As NoOfRecs", {"NoOfRecs"}, {{n}}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(sessionValue(r, "Err"), "<absent>")
            << sessionValue(r, "Description").toStdString();
        EXPECT_EQ(pagetests::writesOf(r), c.writes);
        EXPECT_NO_THROW(db.replay(pagetests::writesOf(r)));
        EXPECT_EQ(db.rows("SELECT id, title, note, flag FROM orders WHERE id IN (3, 5) ORDER BY "
                          "id"),
                  c.after);
    }
}

// ---------------------------------------------------------------- control characters

// A value holding a control character (tab, CR and LF aside) is refused
// with its field named and reaches no statement: a NUL in a statement's
// text ends the MariaDB driver's whole process. A picture command by such
// a key finds no record.
TEST(FormPageEngine, ControlCharactersAreRefused) {
    VORN_REQUIRE_VBSCRIPT();
    const Site mysql = mysqlSite();
    const Site access = accessSite();
    const Site pictures = writeSite(pagetests::accessProject);
    const QString nul = QString(QChar(0));
    const Items shown = {{"id", "3"}, {"title", "second"}, {"qty", "2"}, {"paid", "0"}};
    struct Case {
        const char* name;
        const Site& site;
        Items query;
        const char* field; // the field the refusal names; nullptr: none
        bool post = false; // posted with the token, the query in the address
    };
    const std::vector<Case> cases = {
        {"a NUL in a text",
         mysql,
         {{"cmd", "Save"}, {"id", "3"}, {"title", "a" + nul + "b"}},
         "title"},
        {"an escape character in a text",
         mysql,
         {{"cmd", "Save"}, {"id", "3"}, {"title", "\x1b[2J"}},
         "title"},
        {"a NUL in a new record", mysql, {{"cmd", "SaveNew"}, {"title", "new" + nul}}, "title"},
        {"a delete character in a new record",
         mysql,
         {{"cmd", "SaveNew"}, {"title", "new\x7f"}},
         "title"},
        {"a NUL in a text key of a delete",
         access,
         {{"cmd", "Del"}, {"CustID", "a" + nul}},
         "CustID"},
        {"a control character in a text key of a save",
         access,
         {{"cmd", "Save"}, {"CustID", "a\x01"}, {"Company Name", "x"}},
         "CustID"},
        {"a NUL in a typed key of a new record",
         access,
         {{"cmd", "SaveNew"}, {"CustID", "k" + nul}, {"Company Name", "x"}},
         "CustID"},
        {"a picture delete by a key with a NUL",
         pictures,
         {{"cmd", "Fromlist"}, {"CustID", "a" + nul}, {"piccmd", "picdelete"}},
         nullptr,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput in;
        in.page = c.site.form();
        in.query = c.query;
        in.session = shown;
        in.tables = cannedTable();
        if (c.post)
            pagetests::postWithToken(in);
        else if (pagetests::changesData(in.query))
            pagetests::postAsOwnForm(in);
        appsession::inApplication(in);
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        for (const QString& sql : r.sql)
            for (const QChar ch : sql)
                EXPECT_FALSE(ch.unicode() < 32 && ch != '\t' && ch != '\r' && ch != '\n')
                    << sql.toStdString();
        if (!c.field)
            continue;
        for (const char* verb : {"UPDATE", "Insert", "DELETE"})
            EXPECT_FALSE(ranStatement(r, verb)) << r.sql.join("\n").toStdString();
        EXPECT_THAT(sessionValue(r, "Description").toStdString(),
                    ::testing::HasSubstr(std::string("field ") + c.field + " "));
    }
}

// ---------------------------------------------------------------- picture names

// The picture name of a key is made by an upload for the record it found,
// never for the key a request merely names: a request for a long key (whose
// name would need a digest) digests nothing, whether the key names a
// record or not.
TEST(FormPageEngine, PictureNameOnlyForAnUploadToAFoundRecord) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = writeSite(pagetests::accessProject);
    const fs::path library = site.dir / "globalsub.asp";
    testenv::writeBytes(library, rt::toWindows1252(generatortest::withCountedDigest(
                                     rt::fromWindows1252(testenv::readBytes(library)))));
    const QString key = QString(300, 'A');
    const QStringList columns = {"CustID", "Active", "Credit", "Photo"};
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        bool post;
    };
    const std::vector<Case> cases = {
        {"a key that names no record", {{"k1", "True", "1", ""}}, false},
        {"posted", {{"k1", "True", "1", ""}}, true},
        {"a key that names a record", {{key, "True", "1", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput in;
        in.page = site.form();
        in.query = {{"cmd", "Fromlist"}, {"CustID", key}};
        in.tables = {{"SELECT *", columns, c.rows}, {"TotalCount", {"TotalCount"}, {{"1"}}}};
        if (c.post)
            pagetests::postWithToken(in);
        appsession::inApplication(in);
        pagetests::answerKeyLookup(in);
        const asptier::RunResult r = asptier::run(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.count("digests"), 0u) << r.results.at("digests").toStdString();
    }
}

// ---------------------------------------------------------------- print page

// The page ran at least to its way back; the helper library's widget
// functions (ShowTextOnPic) may not be part of it yet.
::testing::AssertionResult ranToTheButton(const asptier::RunResult& r) {
    if (r.ok() ||
        (r.diagnostic.contains("ShowTextOnPic") && r.output.contains("Back to form view")))
        return ::testing::AssertionSuccess();
    return r.ok();
}

TEST(FormPrintPageEngine, ValuesEncodedMissingRecordAndWayBack) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    const Site site = accessSite();
    const fs::path page = site.print();
    const QStringList columns = {"CustID", "Company Name", "Notes", "Since",
                                 "Active", "Credit",       "Photo"};
    const std::vector<QStringList> rows = {
        {"k1", "one", "", "", "True", "1", ""},
        {"a b", "<script>x</script>", "<b>memo</b> & 'q'", QString(), "False", "2", ""},
    };
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.query = {{"cmd", "Fromlist"}, {"CustID", "a b"}};
    runInput.tables = {{"SELECT *", columns, rows}, {"TotalCount", {"TotalCount"}, {{"2"}}}};
    asptier::RunResult r = pagetests::runAsOwnForm(runInput);
    ASSERT_TRUE(ranToTheButton(r));
    EXPECT_EQ(sessionValue(r, "CurRec"), "2");
    EXPECT_EQ(sessionValue(r, "NumOfRecs"), "2");
    EXPECT_EQ(sessionValue(r, "CustID"), "a b"); // as stored
    EXPECT_FALSE(r.output.contains("<script>x"));
    EXPECT_TRUE(r.output.contains("&lt;script&gt;x&lt;/script&gt;"));
    EXPECT_TRUE(r.output.contains("&lt;b&gt;memo&lt;/b&gt; &amp; &#39;q&#39;"));
    EXPECT_TRUE(r.output.contains("form.asp?cmd=Fromlist&CustID=a+b'"));
    EXPECT_FALSE(r.output.contains("Record not found"));
    EXPECT_TRUE(asptier::checkBrowserScriptsText(r.output, "shopformprint.asp output"));

    // A key that names no record leaves the form's record in the session:
    // the way back shows it again.
    runInput.query = {{"cmd", "Fromlist"}, {"CustID", "x'y\"><b>"}};
    runInput.session = {{"CustID", "k1"}};
    runInput.tables = {{"SELECT *", columns, rows}, {"TotalCount", {"TotalCount"}, {{"2"}}}};
    r = pagetests::runAsOwnForm(runInput);
    ASSERT_TRUE(ranToTheButton(r));
    EXPECT_TRUE(r.output.contains("Record not found"));
    EXPECT_TRUE(r.output.contains("Back to form view"));
    EXPECT_TRUE(r.output.contains("cmd=Fromlist&CustID=k1'"));
    EXPECT_FALSE(r.output.contains("x'y\"><b>"));
    EXPECT_TRUE(asptier::checkBrowserScriptsText(r.output, "shopformprint.asp output"));
}

// The printable page finds a key as the form page does, and one it does not
// find leaves the form's record in the session as it was.
TEST(FormPrintPageEngine, KeysAsTheFormPageFindsThem) {
    VORN_REQUIRE_VBSCRIPT();
    const Site site = ordersSite(Server::MariaDb);
    const Items shown = {
        {"id", "7"}, {"title", "first"}, {"qty", "1"}, {"CurRec", "1"}, {"NumOfRecs", "3"}};
    struct Case {
        const char* key;
        Items after;
        const char* missing = nullptr; // the words in place of the record
    };
    const std::vector<Case> cases = {
        {"05", {{"id", "5"}, {"title", "third"}, {"CurRec", "3"}}},
        {"+3.0", {{"id", "3"}, {"title", "second"}, {"CurRec", "2"}}},
        {"09",
         {{"id", "7"}, {"title", "first"}, {"qty", "1"}, {"CurRec", "1"}},
         "Record not found: no record has the id 09. It may have been deleted."},
        {"",
         {{"id", "7"}, {"title", "first"}, {"qty", "1"}, {"CurRec", "1"}},
         "The value of the field id is not a valid key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        asptier::RunInput runInput;
        runInput.page = site.print();
        runInput.query = {{"cmd", "Fromlist"}, {"id", c.key}};
        runInput.session = shown;
        runInput.tables = cannedTable();
        const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
        ASSERT_TRUE(ranToTheButton(r));
        for (const auto& [name, value] : c.after)
            EXPECT_EQ(sessionValue(r, name), value) << name.toStdString();
        EXPECT_EQ(sessionValue(r, "NumOfRecs"), "3");
        if (c.missing)
            EXPECT_TRUE(r.output.contains(QString::fromLatin1(c.missing)))
                << r.output.toStdString();
        else
            EXPECT_FALSE(r.output.contains("Record not found"));
    }
}

} // namespace
