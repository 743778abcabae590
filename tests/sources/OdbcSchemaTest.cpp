// Listing catalogs, tables and primary keys of real data sources into real
// list controls, and the messages of each listing when the source cannot be
// reached.
#include "sources/OdbcSchema.h"

#include "OdbcTestSources.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/Version.h"

#include "support/ControlText.h"
#include <gtest/gtest.h>

using forms::testing::ScriptedInteraction;
using namespace sources;

using testenv::itemsOf;

namespace {

// A form with a list box and a drop-down combo, so each listing can be aimed at either kind of
// control; ListODBCCatalogs and ListODBCPrimaryKeys take the list here and ListODBCTables takes
// the combo.
class ListWindow : public forms::Form {
public:
    ListWindow() : Form(QStringLiteral("frmLists")) {}
    forms::ListBox list{this, QStringLiteral("list")};
    forms::ComboBox combo{this, QStringLiteral("combo"), forms::ComboBox::DropdownList};
};

// Every message box expected below carries the application title.
const QString Title = platform::AppTitle;

// A source that is no data source at all.
const QString NoSuchSource = QStringLiteral("DSN=vorn-no-such-source;UID=;PWD=;");
// The failure tests need this driver manager text verbatim: catalogs add "\r\n" after it, tables
// wrap it in a number and a " List Tables in ODBC" suffix, and keys show it alone.
const QString NoSuchSourceText =
    QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver "
                   "specified");

// customers has a one-column key, order_lines a two-column key and notes none, so three key
// columns in all. The view is expected among the tables, and the table listing also expects
// sqlite_sequence right after customers.
const QStringList SqliteTables = {
    "CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40))",
    "CREATE TABLE order_lines (order_no INTEGER, line INTEGER, qty INTEGER, "
    "PRIMARY KEY (order_no, line))",
    "CREATE TABLE notes (body TEXT)",
    "CREATE VIEW big_orders AS SELECT * FROM order_lines WHERE qty > 10",
    "INSERT INTO customers (name) VALUES ('x')",
};

// Same shape as the SQLite statements, with people in place of customers and no insert: again
// three key columns and one view.
const QStringList MariaDbTables = {
    "CREATE TABLE people (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40))",
    "CREATE TABLE order_lines (order_no INT, line INT, qty INT, PRIMARY KEY (order_no, line))",
    "CREATE TABLE notes (body TEXT)",
    "CREATE VIEW big_orders AS SELECT * FROM order_lines WHERE qty > 10",
};

} // namespace

// The cases show that only the exact upper-case "SYSTEM TABLE" counts, with spaces allowed before
// or after. A tab, a trailing "\r\n", a doubled inner space or another case makes it an ordinary
// type.
TEST(OdbcSchemaTypes, OnlySystemTablesAreLeftOut) {
    const struct {
        const char* type;
        bool system;
    } cases[] = {
        {"SYSTEM TABLE", true},
        {" SYSTEM TABLE ", true},
        {"SYSTEM TABLE  ", true},
        {"system table", false},
        {"System Table", false},
        {"SYSTEM  TABLE", false},
        {"\tSYSTEM TABLE", false},
        {"SYSTEM TABLE\r\n", false},
        {"SYSTEM VIEW", false},
        {"TABLE", false},
        {"VIEW", false},
        {"", false},
        {"GLOBAL TEMPORARY", false},
    };
    for (const auto& c : cases) {
        // Tags any failing check with the type text, since several cases differ only in white
        // space.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(IsSystemTableType(QString::fromLatin1(c.type)), c.system);
    }
}

// Each listing empties its list and shows one message of its own form.
TEST(OdbcSchemaFailures, ASourceThatCannotBeOpened) {
    ListWindow w;
    ScriptedInteraction si;

    // Each control is seeded with an item first, so the count of 0 afterwards proves the listing
    // clears it even when it fails.
    w.list.AddItem(QStringLiteral("left over"));
    // Each box is scripted before the call that shows it. The catalog listing warns with the
    // exclamation icon.
    si.expectMsgBox(Title, NoSuchSourceText + QStringLiteral("\r\n"), forms::vbExclamation);
    ListODBCCatalogs(NoSuchSource, w.list);
    EXPECT_EQ(w.list.ListCount(), 0);

    w.combo.AddItem(QStringLiteral("left over"));
    // The tables message puts a number and a space before the driver text and the listing's name
    // after it, with only an OK button.
    si.expectMsgBox(Title,
                    QStringLiteral("-2147467259 ") + NoSuchSourceText +
                        QStringLiteral(" List Tables in ODBC"),
                    forms::vbOKOnly);
    ListODBCTables(NoSuchSource, w.combo);
    EXPECT_EQ(w.combo.ListCount(), 0);

    w.list.AddItem(QStringLiteral("left over"));
    si.expectMsgBox(Title, NoSuchSourceText, forms::vbOKOnly);
    ListODBCPrimaryKeys(NoSuchSource, w.list);
    EXPECT_EQ(w.list.ListCount(), 0);

    // Checks that all three scripted boxes were shown, in order.
    si.verify();
    // Every listing has to undo its wait cursor on the failure path as well.
    EXPECT_EQ(si.waitCursorDepth(), 0);
}

TEST(OdbcSchemaFailures, AWrongPasswordOnARealServer) {
    // Skips the test when the MariaDB variables are absent; {} runs no statements in the fresh
    // database.
    ODBCTEST_MARIADB(db, {});
    // Only the password is spoiled, by an appended "x", so the DSN and user still reach the server
    // and the refusal comes from the sign-in.
    const QString wrong = platform::odbc::ConnectionStringBuilder()
                              .add(QStringLiteral("DSN"), db.dsn)
                              .add(QStringLiteral("UID"), db.user)
                              .add(QStringLiteral("PWD"), db.password + QStringLiteral("x"))
                              .toString();
    ListWindow w;
    ScriptedInteraction si;
    // The texts come from the server and are checked piece by piece through seen() below, so only
    // title and buttons are scripted here.
    si.expectMsgBox(Title, QString(), forms::vbExclamation);
    si.expectMsgBox(Title, QString(), forms::vbOKOnly);
    si.expectMsgBox(Title, QString(), forms::vbOKOnly);
    ListODBCCatalogs(wrong, w.list);
    ListODBCTables(wrong, w.combo);
    ListODBCPrimaryKeys(wrong, w.list);
    si.verify();

    // Asserted rather than expected, because the checks below index seen() up to 2.
    ASSERT_EQ(si.seen().size(), 3u);
    const QString denied = QStringLiteral("Access denied for user");
    EXPECT_TRUE(si.seen()[0].text.contains(denied));
    EXPECT_TRUE(si.seen()[0].text.endsWith(QStringLiteral("\r\n")));
    // The number ADO gives a failed sign-in, then the driver's text.
    EXPECT_TRUE(si.seen()[1].text.startsWith(QStringLiteral("-2147217843 [")));
    EXPECT_TRUE(si.seen()[1].text.contains(denied));
    EXPECT_TRUE(si.seen()[1].text.endsWith(QStringLiteral(" List Tables in ODBC")));
    // The keys message has no leading number: it starts with the driver's bracketed prefix.
    EXPECT_TRUE(si.seen()[2].text.startsWith(QStringLiteral("[")));
    EXPECT_TRUE(si.seen()[2].text.contains(denied));
    EXPECT_EQ(w.list.ListCount(), 0);
    EXPECT_EQ(w.combo.ListCount(), 0);
}

TEST(OdbcSchemaSqlite, TablesAndKeysOfAFile) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ListWindow w;
    ScriptedInteraction si;

    // SQLite has no catalogs: an empty list and no message.
    w.list.AddItem(QStringLiteral("left over"));
    // The seeded item must be gone even though the driver returns nothing.
    ListODBCCatalogs(db.connectionString(), w.list);
    EXPECT_EQ(itemsOf(w.list), QStringList());

    // Its own bookkeeping table is an ordinary table to the driver.
    ListODBCTables(db.connectionString(), w.combo);
    EXPECT_EQ(itemsOf(w.combo),
              (QStringList{"customers", "sqlite_sequence", "order_lines", "notes", "big_orders"}));

    // The driver has no key names: one empty name per key column, the
    // two-column key twice.
    ListODBCPrimaryKeys(db.connectionString(), w.list);
    // notes has no key and so adds nothing.
    EXPECT_EQ(itemsOf(w.list), (QStringList{"", "", ""}));
    si.verify();
}

// db.dsn is the private data source name that SqliteSource registers. The "PROVIDER=MSDASQL"
// prefix must be accepted, and the same five tables must be found as through the file.
TEST(OdbcSchemaSqlite, ThroughADataSourceName) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ListWindow w;
    ScriptedInteraction si;
    ListODBCTables(QStringLiteral("PROVIDER=MSDASQL;DSN=%1;UID=;PWD=;").arg(db.dsn), w.combo);
    EXPECT_EQ(w.combo.ListCount(), 5);
}

TEST(OdbcSchemaMariaDb, CatalogsTablesAndKeys) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ListWindow w;
    ScriptedInteraction si;

    ListODBCCatalogs(db.signIn(), w.combo);
    const QStringList catalogs = itemsOf(w.combo);
    // The system schemas and the test's own database must all be present.
    for (const QString& c : {QStringLiteral("information_schema"), QStringLiteral("mysql"),
                             QStringLiteral("vorn_test"), db.database})
        EXPECT_TRUE(catalogs.contains(c)) << c.toStdString();
    // The test's database must appear exactly once, not duplicated.
    EXPECT_EQ(catalogs.count(db.database), 1);

    // "Initial catalog" selects the fresh database; the sign-in part is appended after it.
    const QString inCatalog =
        QStringLiteral("PROVIDER=MSDASQL;Initial catalog=%1;").arg(db.database) + db.signIn();
    ListODBCTables(inCatalog, w.combo);
    // Here the tables come in name order, not in the order they were created as with SQLite.
    EXPECT_EQ(itemsOf(w.combo), (QStringList{"big_orders", "notes", "order_lines", "people"}));

    // Every key column of every table of the catalog, in table order.
    ListODBCPrimaryKeys(inCatalog, w.list);
    // The server names every primary key PRIMARY: one column for people and two for order_lines.
    EXPECT_EQ(itemsOf(w.list), (QStringList{"PRIMARY", "PRIMARY", "PRIMARY"}));

    // Without a catalog the data source's own database is the one listed.
    ListODBCTables(db.signIn(), w.combo);
    // The data source's default database is not the fresh one, so the fresh tables must be absent.
    EXPECT_FALSE(itemsOf(w.combo).contains(QStringLiteral("order_lines")));
    si.verify();
}

// The server's dictionary views are system views, not system tables.
TEST(OdbcSchemaMariaDb, SystemViewsAreListed) {
    ODBCTEST_MARIADB(db, {});
    ListWindow w;
    ScriptedInteraction si;
    // information_schema holds the server's dictionary, reached through the catalog keyword.
    ListODBCTables(QStringLiteral("Initial catalog=information_schema;") + db.signIn(), w.combo);
    const QStringList tables = itemsOf(w.combo);
    EXPECT_TRUE(tables.contains(QStringLiteral("TABLES")));
    EXPECT_TRUE(tables.contains(QStringLiteral("COLUMNS")));
}

TEST(OdbcSchemaMariaDb, ACatalogThatDoesNotExist) {
    ODBCTEST_MARIADB(db, {});
    ListWindow w;
    ScriptedInteraction si;
    si.expectMsgBox(Title, QString(), forms::vbOKOnly);
    // The "_gone" suffix gives a name next to the fresh database's that no database has.
    ListODBCTables(QStringLiteral("PROVIDER=MSDASQL;Initial catalog=%1_gone;").arg(db.database) +
                       db.signIn(),
                   w.combo);
    si.verify();
    ASSERT_EQ(si.seen().size(), 1u);
    EXPECT_TRUE(si.seen()[0].text.contains(QStringLiteral("Unknown database")))
        << si.seen()[0].text.toStdString();
    // A missing catalog is reported in the same form as the other table-listing failures.
    EXPECT_TRUE(si.seen()[0].text.endsWith(QStringLiteral(" List Tables in ODBC")));
    EXPECT_EQ(w.combo.ListCount(), 0);
}
