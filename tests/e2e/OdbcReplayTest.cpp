// A Create from a table of an ODBC source whose names a database only takes
// in its own quotes (blanks, a quote, a reserved word, a letter outside
// ASCII, also in the key), on PostgreSQL and on SQLite: the pages' commands
// run in the engine, and every statement they record replays on the
// database the table lives in, dates reading back as saved.
#include "forms/testing/ScriptedInteraction.h"
#include "generator/CreateCommand.h"
#include "pages/OwnForm.h"
#include "platform/Odbc.h"
#include "sources/OdbcTestSources.h"
#include "sources/frmODBCLogon.h"
#include "support/AspTier.h"
#include "support/ControlText.h"
#include "support/SavedFieldTables.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
namespace odbc = platform::odbc;
using asptier::Items;
using forms::testing::ScriptedInteraction;
using testenv::choose;

namespace {

// The key column's name, with a letter outside ASCII; the import dialog must offer it as the only
// index, the pages get it as a query and form name, and the replay reads it back in double quotes.
const QString Key = QStringLiteral("Ann\u00e9e");

// The table, in the database's own quotes (both take double quotes).
const QStringList OrderItems = {
    QStringLiteral("CREATE TABLE \"Order Items\" (\"Ann\u00e9e\" INTEGER PRIMARY KEY, \"Select\" "
                   "VARCHAR(40), \"It's\" INTEGER, \"Notes\" TEXT, \"Ordered\" TIMESTAMP)"),
    QStringLiteral("INSERT INTO \"Order Items\" VALUES (1, 'one', 10, 'first note', "
                   "'2024-06-05 10:00:00')"),
    QStringLiteral("INSERT INTO \"Order Items\" VALUES (2, 'two', 20, 'second note', "
                   "'2023-01-31 08:15:00')"),
};
// The canned answer the test tier gives the pages' queries: the same columns and values the
// INSERTs put in the real table, dates as text, so the engine sees what the database holds.
const QStringList Columns = {Key, "Select", "It's", "Notes", "Ordered"};
// Two rows, so runPage answers every count query with "2".
const std::vector<QStringList> Rows = {
    {"1", "one", "10", "first note", "2024-06-05 10:00:00"},
    {"2", "two", "20", "second note", "2023-01-31 08:15:00"},
};

// A private PostgreSQL schema with a data source name of its own that works
// in it, dropped at the end.
class PostgresSource {
public:
    // Returns false before touching any server when one of the four VORN_TEST_PG_* variables is
    // missing, which makes the test skip. Otherwise it defines the DSN in a private ODBC ini whose
    // ConnSettings set the search path to the new schema, so any connection made by that DSN, the
    // workbench's and the replay's, finds "Order Items" there.
    bool create(const QStringList& statements) {
        const auto port = odbctest::envValue("VORN_TEST_PG_PORT");
        const auto u = odbctest::envValue("VORN_TEST_PG_USER");
        const auto p = odbctest::envValue("VORN_TEST_PG_PASSWORD");
        const auto d = odbctest::envValue("VORN_TEST_PG_DATABASE");
        if (!port || !u || !p || !d)
            return false;
        user = *u;
        password = *p;
        schema = odbctest::uniqueName("vorn_e2e");
        dsn = odbctest::uniqueName("vorn-pg-e2e");
        ini_.emplace(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                                    "Port=%2\nDatabase=%3\nConnSettings=SET search_path TO %4\n")
                         .arg(dsn, *port, *d, schema));
        odbc::Connection con;
        con.open(signIn());
        odbc::Execute(con, "CREATE SCHEMA " + schema);
        // Set as soon as the schema exists, before any further statement can throw, so the
        // destructor drops the schema even when the table could not be made.
        created_ = true;
        // The DSN set the search path on connect to a schema that did not yet exist, so it is set
        // again here before the table is created in it.
        odbc::Execute(con, "SET search_path TO " + schema);
        for (const QString& sql : statements)
            odbc::Execute(con, sql);
        return true;
    }
    // Drops nothing unless create got as far as the schema. A failed drop is reported as a test
    // failure and not thrown, since an exception leaving a destructor would end the program.
    ~PostgresSource() {
        if (!created_)
            return;
        try {
            odbc::Connection con;
            con.open(signIn());
            odbc::Execute(con, "DROP SCHEMA " + schema + " CASCADE");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot drop " << schema.toStdString() << ": " << e.what();
        }
    }
    // The connection string used both to manage the schema and by the tests to replay on the
    // table.
    QString signIn() const {
        return odbc::ConnectionStringBuilder()
            .add("DSN", dsn)
            .add("UID", user)
            .add("PWD", password)
            .toString();
    }

    // Filled by create; importAndCreate types them into the logon dialog.
    QString dsn, user, password, schema;

private:
    bool created_ = false;
    // Held for the object's whole life, and still alive in the destructor body, so the DSN stays
    // defined while the schema is dropped.
    std::optional<odbctest::PrivateOdbcIni> ini_;
};

class OdbcCreateReplay : public ::testing::Test {
protected:
    // The scripted interaction comes first so any dialog or message raised while the main form
    // loads is caught by it; verify then checks nothing unexpected was asked during the load.
    void SetUp() override {
        script = std::make_unique<ScriptedInteraction>();
        m = std::make_unique<workbench::frmMain>();
        forms::Load(*m);
        workbench::MainForm = m.get();
        script->verify();
        out = testenv::tempDir(QStringLiteral("vorn-odbc-replay"));
    }
    // Reverse of SetUp: the global pointer is cleared before the form is destroyed so nothing
    // reaches a freed form, and the script goes last so teardown dialogs are still caught.
    void TearDown() override {
        workbench::MainForm = nullptr;
        m.reset();
        forms::collectUnloaded();
        script.reset();
    }

    // The table through the ODBC import dialog, key Année, every field
    // chosen, every page written.
    void importAndCreate(const QString& dsn, const QString& user, const QString& password) {
        // Answers the logon dialog the ODBC setup button opens: picks the DSN, types the
        // credentials, lists the tables, picks "Order Items", fetches its fields and adds the key
        // as the index before OK.
        script->expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
            auto& d = static_cast<sources::frmODBCLogon&>(f);
            choose(d.cboDSNList, dsn);
            d.txtUID.setText(user);
            d.txtPWD.setText(password);
            d.eListTables.setValue(true);
            choose(d.TxtListTables, QStringLiteral("Order Items"));
            d.eGetFields.setValue(true);
            choose(d.eListOfFIeldsinTable, Key);
            d.eAddField.setValue(true);
            d.eOk.setValue(true);
        });
        m->eConvertODBCdatabaseRadio.setValue(true);
        m->eSetupODBCConnection.setValue(true);
        // Fails when the logon dialog did not appear or the script was not fully used.
        script->verify();
        // The dialog added exactly one index field, and it is the key.
        ASSERT_EQ(m->eListOfIndex.ListCount(), 1);
        ASSERT_EQ(m->eListOfIndex.List(0), Key);
        m->eAddAll.setValue(true);
        // The key is no counter: the visitor types it.
        m->eUniqueKeyManuel.setValue(1);
        // Every page kind is turned on, so the list, search, form and print pages that
        // runAndReplay runs are written.
        for (forms::CheckBox* box :
             {&m->eCreateCSSpage, &m->eCreateGlobalSub, &m->eCreateDefaultform,
              &m->eCreateEntryform, &m->eCreateListform, &m->eCreateSearchForm, &m->eCreateSQLpage,
              &m->eCreateThePrintPage})
            box->setValue(1);
        m->eOutputfile.setText(testenv::text(out / "items.asp"));
        m->eCreate.setValue(true);
        script->verify();
        // The last progress entry must be the success line; otherwise the whole log is printed,
        // joined by slashes.
        ASSERT_EQ(generator::ProgressLog.last(), testenv::CreateSucceeded)
            << generator::ProgressLog.join(" / ").toStdString();
    }

    // `more` answers first.
    asptier::RunResult runPage(const char* file, Items query, Items session = {},
                               std::vector<asptier::CannedTable> more = {}) {
        asptier::RunInput in;
        in.page = out / file;
        in.query = std::move(query);
        in.session = std::move(session);
        // Rows.size() is 2, so each count query is answered "2".
        const QString n = QString::number(Rows.size());
        in.tables = std::move(more);
        // The defaults go after `more`: two answers for the SELECT * reads, two for NoOfRecs
        // counts and one for a TotalCount.
        in.tables.insert(in.tables.end(), {{"SELECT *", Columns, Rows},
                                           {"SELECT *", Columns, Rows},
                                           {"As NoOfRecs", {"NoOfRecs"}, {{n}}},
                                           {"As NoOfRecs", {"NoOfRecs"}, {{n}}},
                                           {"As TotalCount", {"TotalCount"}, {{n}}}});
        return pagetests::runAsOwnForm(in);
    }

    // Every command of the pages, recorded; then replayed on the database of
    // the table and checked there.
    void runAndReplay(odbc::Connection& db) {
        // Each run paired with a label that SCOPED_TRACE shows when one of its checks fails.
        std::vector<std::pair<std::string, asptier::RunResult>> runs;
        // The first row as the form showed it, passed to the save run as session values.
        const Items shown = {{Key, "1"},
                             {"Select", "one"},
                             {"It's", "10"},
                             {"Notes", "first note"},
                             {"Ordered", "2024-06-05 10:00:00"}};
        // The Ordered timestamp posted as six separate parts; the replay expects them back as
        // 2025-12-24 18:30:05 in both changed rows.
        const Items date = {{"Ordered_YEAR", "2025"}, {"Ordered_MONTH", "12"},
                            {"Ordered_DAY", "24"},    {"Ordered_HOUR", "18"},
                            {"Ordered_MIN", "30"},    {"Ordered_SEC", "05"}};
        runs.emplace_back("list", runPage("itemslist.asp", {{"cmd", "Find"}}));
        runs.emplace_back("search", runPage("itemssearch.asp", {}));
        runs.emplace_back("form from list",
                          runPage("itemsform.asp", {{"cmd", "Fromlist"}, {Key, "1"}}));
        // Changes row 1, with a quote and a backslash in Notes so the replay tests how the page
        // writes a literal.
        Items save = {{"cmd", "Save"},
                      {Key, "1"},
                      {"Select", "eins"},
                      {"It's", "11"},
                      {"Notes", "changed's \\ note"}};
        save.insert(save.end(), date.begin(), date.end());
        runs.emplace_back("form save", runPage("itemsform.asp", save, shown));
        Items add = {
            {"cmd", "SaveNew"}, {Key, "3"}, {"Select", "drei"}, {"It's", "30"}, {"Notes", "third"}};
        add.insert(add.end(), date.begin(), date.end());
        runs.emplace_back("form insert", runPage("itemsform.asp", add));
        runs.emplace_back("form delete", runPage("itemsform.asp", {{"cmd", "Del"}, {Key, "2"}}));
        runs.emplace_back("print", runPage("itemsformprint.asp", {{Key, "1"}}));
        // The row of the record the insert above made: the look-up finds it.
        runs.emplace_back("list row save",
                          runPage("itemslist.asp",
                                  {{"dbcmd", "save"}, {"db_" + Key, "3"}, {"db_Select", "drei!"}},
                                  {}, {{"AS StoredKey", {"StoredKey"}, {{"3"}}}}));
        // The statements of all runs in run order, which the replay keeps: row 2 is deleted, row 3
        // inserted before the list row save that changes it.
        QStringList all;
        for (const auto& [what, r] : runs) {
            SCOPED_TRACE(what);
            // Each run must succeed and leave no Err in the application's session.
            EXPECT_TRUE(r.ok());
            // Every page here is one of the application items.asp.
            EXPECT_TRUE(appsession::value(r, "itemsform.asp", "Err").isEmpty())
                << appsession::value(r, "itemsform.asp", "Err").toStdString() << " "
                << appsession::value(r, "itemsform.asp", "Description").toStdString();
            all += r.sql;
        }
        // Each data-changing command ran its statement.
        for (const char* verb : {"UPDATE", "INSERT", "DELETE"})
            EXPECT_TRUE(all.join('\n').contains(QLatin1String(verb), Qt::CaseInsensitive))
                << verb << " missing in\n"
                << all.join('\n').toStdString();
        // Replays each recorded statement on the real table in order; a statement that throws
        // fails the test and the replay goes on with the next one.
        for (const QString& sql : all) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_NO_THROW(odbc::Execute(db, sql));
        }
        // Read back in key order; with row 2 deleted, rows 1 and 3 remain.
        const auto rows = odbc::Execute(db, QStringLiteral("SELECT \"Ann\u00e9e\", \"Select\", "
                                                           "\"It's\", \"Notes\", \"Ordered\" FROM "
                                                           "\"Order Items\" ORDER BY 1"));
        ASSERT_EQ(rows.rows.size(), 2u);
        const auto cell = [&](size_t r, int c) { return rows.text(r, c); };
        EXPECT_EQ(cell(0, 0), "1");
        EXPECT_EQ(cell(0, 1), "eins");
        EXPECT_EQ(cell(0, 2), "11");
        // The quote and backslash arrive unchanged, so the literal the page wrote suits this
        // database.
        EXPECT_EQ(cell(0, 3), "changed's \\ note");
        // Only the first 19 characters are compared, date and time to the second, in case the
        // driver adds fractional seconds.
        EXPECT_EQ(cell(0, 4).left(19), "2025-12-24 18:30:05");
        EXPECT_EQ(cell(1, 0), "3");
        // "drei!" from the list row save, not "drei" from the insert.
        EXPECT_EQ(cell(1, 1), "drei!");
        EXPECT_EQ(cell(1, 3), "third");
        EXPECT_EQ(cell(1, 4).left(19), "2025-12-24 18:30:05");
    }

    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<workbench::frmMain> m;
    fs::path out;
    testenv::SavedFieldTables savedTables;
};

TEST_F(OdbcCreateReplay, PostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    // Outlives the whole test body, so the schema is dropped after the replay.
    PostgresSource src;
    if (!src.create(OrderItems))
        GTEST_SKIP() << "private PostgreSQL server not running (VORN_TEST_PG_* not set)";
    importAndCreate(src.dsn, src.user, src.password);
    odbc::Connection db;
    db.open(src.signIn());
    runAndReplay(db);
}

TEST_F(OdbcCreateReplay, Sqlite) {
    VORN_REQUIRE_VBSCRIPT();
    ODBCTEST_SQLITE(src, OrderItems);
    // The SQLite source takes no user or password, so the logon boxes stay empty.
    importAndCreate(src.dsn, QString(), QString());
    odbc::Connection db;
    db.open(src.connectionString());
    runAndReplay(db);
}

} // namespace
