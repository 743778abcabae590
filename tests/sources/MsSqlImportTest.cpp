// The SQL Server import dialog against a stand-in server: a private
// PostgreSQL database with a "dbo" schema, reached through psqlODBC by a data
// source of its own. Also the dialog's checks, its stored sign-in values and
// the hand-over into the main window.
#include "project/OdbcFieldInfo.h"
#include "sources/MsSqlSchema.h"
#include "sources/ServerSignIn.h"
#include "sources/frmMSSql.h"

#include "OdbcTestSources.h"
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/Files.h"
#include "platform/Odbc.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "sources/CheckFieldName.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include "FieldTableRows.h"
#include "support/ControlText.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTableWidget>

#include <optional>
#include <set>

using forms::testing::ScriptedInteraction;
using platform::AppTitle;
using sources::frmMSSql;
namespace odbc = platform::odbc;

using testenv::gridRows;
using testenv::itemsOf;

namespace {

// Turns text into std::string so that EXPECT_EQ and streamed failure messages print the text
// itself.
std::string s(const QString& text) {
    return text.toStdString();
}

// Message of the first check made when Ok is pressed, shown while no field rows have been read.
const QString NoFieldsRead = QStringLiteral(
    "You have to load the fields from the ODBC source, before you can return to the Main form");
// Message of the second check made when Ok is pressed, shown once fields are present but the key
// count reads 0, as for a table with no index rows.
const QString NoKeyInTable = QStringLiteral("There must be a unique key in the database for VORN "
                                            "to work. Create a unique key in your database and "
                                            "try again");
// Message of the third check made when Ok is pressed, shown when key rows exist but none was
// clicked, so eKeySelected still reads 0.
const QString NoKeyChosen = QStringLiteral("There must be a unique key in the database for VORN "
                                           "to work. Select a key before importing the table "
                                           "definition");

// The field grid's heading as gridRows joins a row: the name, the imported size and type, then the
// size and type word the server reports.
const QString FieldHeading =
    QStringLiteral("Field name|VORN Fieldsize|VORN Fieldtype|Size|Fieldtype");
// The key grid's heading; data rows number themselves 1, 2, ... in the first column and carry the
// index name and its column in the other two.
const QString KeyHeading = QStringLiteral("0|Key name|Definition");

// Empties the imported field and key tables and zeroes their counters, so no test sees what an
// earlier one handed over; the fixture calls it in both SetUp and TearDown.
void resetImportedTables() {
    project::OdbcFieldInfo.erase();
    project::OdbcFieldInfoKey.erase();
    project::OdbcFieldInfoCount = 0;
    project::OdbcFieldInfoKeyCount = 0;
    project::FieldInfoCount = 0;
}

// A press of the left mouse button on a row of the key grid, as the user's
// hand gives it.
void pressKeyRow(frmMSSql& d, int row, Qt::MouseButton button = Qt::LeftButton) {
    // The cast expects the grid's widget to be a QTableWidget. An ASSERT here ends only this
    // helper, not the calling test, so callers check the effect afterward.
    auto* table = static_cast<QTableWidget*>(d.eKeysFlexGrid.widget());
    ASSERT_LT(row, table->rowCount());
    // Aims at the centre of column 1, the key name; row 0 is the heading row.
    const QPoint at = table->visualRect(table->model()->index(row, 1)).center();
    // Confirms the point lies over the wanted row, so a row out of view cannot send the click to
    // another row.
    ASSERT_EQ(table->indexAt(at).row(), row);
    // A press lists the button both as the cause and as held, as a real press does.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                      QPointF(table->viewport()->mapToGlobal(at)), button, button, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &press);
    // The release holds no buttons any more; both events go to the viewport, where an item view
    // takes its mouse input.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                        QPointF(table->viewport()->mapToGlobal(at)), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &release);
}

// The key grid's row that names this column.
int keyRowOf(const frmMSSql& d, const QString& column) {
    // Starts at 1 to pass the heading and compares column 2, the column name; the first matching
    // row wins when a column sits in several keys, and -1 means none, which readAndChooseKey's
    // ASSERT_GE reports with the grid's rows.
    for (int r = 1; r < d.eKeysFlexGrid.Rows(); ++r)
        if (d.eKeysFlexGrid.TextMatrix(r, 2) == column)
            return r;
    return -1;
}

// A database of its own on the private PostgreSQL server, with a "dbo"
// schema and a data source name that leads into it. The server's catalog
// calls know only the database a connection was opened in, so a stand-in
// database needs a data source of its own.
class MsSqlStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // Five settings describe the PostgreSQL server and an admin data source; all must be
        // present.
        host = odbctest::envValue("VORN_TEST_PG_HOST");
        port = odbctest::envValue("VORN_TEST_PG_PORT");
        user = odbctest::envValue("VORN_TEST_PG_USER");
        password = odbctest::envValue("VORN_TEST_PG_PASSWORD");
        adminDsn = odbctest::envValue("VORN_TEST_PG_DSN");
        // When any value is missing the test is skipped; gtest still runs TearDown, which then
        // finds created false and drops nothing.
        if (!host || !port || !user || !password || !adminDsn)
            GTEST_SKIP() << "private PostgreSQL server not running (VORN_TEST_PG_* not set; "
                            "scripts/test starts it through scripts/test-servers)";
        resetImportedTables();
        // Each test makes its own database, named from this prefix, and drops it again in
        // TearDown.
        database = odbctest::uniqueName("vorn_mssql");
        {
            // The admin connection lives only inside this block and closes before the data source
            // for the new database is written.
            odbc::Connection admin;
            admin.open(signIn(*adminDsn));
            // Quoting keeps the generated name exactly as given, case included; DROP in TearDown
            // quotes it the same way.
            odbc::Execute(admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
            // Set only after CREATE returns, so when open or CREATE throws TearDown skips the
            // drop.
            created = true;
        }
        dsn = odbctest::uniqueName("vorn-mssql-standin");
        // Booleans as the driver's bit type, as SQL Server has them.
        ini.emplace(QStringLiteral("[%1]\nDescription=SQL Server stand-in\nDriver=PostgreSQL "
                                   "Unicode\nServername=%2\nPort=%3\nDatabase=%4\n"
                                   "BoolsAsChar=0\n")
                        .arg(dsn, *host, *port, database));
        // Runs through the new data source, so it must come after the ini; every test table goes
        // into this schema unless a test names another.
        exec({QStringLiteral("CREATE SCHEMA dbo")});
    }

    void TearDown() override {
        // Tests point MainForm at a frmMain on their own stack, already gone here, so the pointer
        // is cleared before anything else can reach it.
        workbench::MainForm = nullptr;
        resetImportedTables();
        forms::collectUnloaded();
        // The data source goes before the database it names is dropped.
        ini.reset();
        // Nothing to drop when SetUp skipped or CREATE failed.
        if (!created)
            return;
        try {
            odbc::Connection admin;
            admin.open(signIn(*adminDsn));
            // WITH (FORCE) ends sessions still open on the database, such as one the dialog left,
            // which would otherwise stop the drop.
            odbc::Execute(admin, QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(database));
        } catch (const std::exception& e) {
            // A failed drop marks the test failed and lets the teardown finish rather than
            // throwing out of it.
            ADD_FAILURE() << "cannot drop " << s(database) << ": " << e.what();
        }
    }

    // Used both with the admin data source and with this test's own, under the same user and
    // password.
    QString signIn(const QString& source) const {
        return odbc::ConnectionStringBuilder()
            .add(QStringLiteral("DSN"), source)
            .add(QStringLiteral("UID"), *user)
            .add(QStringLiteral("PWD"), *password)
            .toString();
    }

    void exec(const QStringList& statements) {
        // Each call opens its own connection, runs the statements in the given order and closes it
        // on return, before the dialog connects.
        odbc::Connection own;
        own.open(signIn(dsn));
        for (const QString& sql : statements)
            odbc::Execute(own, sql);
    }

    void fillSignIn(frmMSSql& d) {
        // Fills the three sign-in boxes as typed text; none of these calls connects.
        d.ecboDSNList.setText(dsn);
        d.eUID.setText(*user);
        d.ePWD.setText(*password);
    }

    // Signs in, lists the databases, lists the tables and chooses one.
    void chooseTable(frmMSSql& d, const QString& table) {
        fillSignIn(d);
        // setValue(true) on a button presses it; this one lists the databases through the
        // filled-in data source.
        d.eDoListDatabases.setValue(true);
        // Only this test's database can be listed through its data source, so the list holds
        // exactly that one name.
        ASSERT_EQ(itemsOf(d.eListOfDatabase), QStringList{database});
        d.eListTables.setValue(true);
        // -1 when the table is not listed; the assertion then prints the whole list.
        const int t = itemsOf(d.eListOfTables).indexOf(table);
        ASSERT_GE(t, 0) << s(itemsOf(d.eListOfTables).join(","));
        // Choosing a row copies its name into eSelectedTable, checked next.
        d.eListOfTables.setListIndex(t);
        ASSERT_EQ(d.eSelectedTable.Text(), table);
    }

    // Reads the fields and presses the key grid's row of this column.
    void readAndChooseKey(frmMSSql& d, const QString& table, const QString& key) {
        // A failed assertion inside chooseTable ends only that helper, so the key lookup below
        // still runs and reports its own failure.
        chooseTable(d, table);
        // Reading the fields also fills the key grid that keyRowOf searches.
        d.eGetFields.setValue(true);
        const int row = keyRowOf(d, key);
        ASSERT_GE(row, 1) << s(gridRows(d.eKeysFlexGrid).join(","));
        pressKeyRow(d, row);
        // The dialog keeps the clicked row's number, as text, in eKeySelected.
        ASSERT_EQ(d.eKeySelected.Text(), QString::number(row));
    }

    // Filled by SetUp and dereferenced only after its check passed.
    std::optional<QString> host, port, user, password, adminDsn;
    QString database;
    QString dsn;
    // Tells TearDown whether a database exists to drop.
    bool created = false;
    // Empty until SetUp has created the database; reset first in TearDown.
    std::optional<odbctest::PrivateOdbcIni> ini;
};

} // namespace

// ---------------------------------------------------------------- listings

TEST_F(MsSqlStandIn, DatabasesAndTablesWithUnfitNamesRefused) {
    // dbo.items should list; "my table" has a name the dialog refuses, public.outside sits outside
    // dbo, and dbo.itemview is a view.
    exec({QStringLiteral("CREATE TABLE dbo.items (id int PRIMARY KEY, name varchar(20))"),
          QStringLiteral("CREATE TABLE dbo.\"my table\" (id int PRIMARY KEY)"),
          QStringLiteral("CREATE TABLE public.outside (id int PRIMARY KEY)"),
          QStringLiteral("CREATE VIEW dbo.itemview AS SELECT * FROM dbo.items")});

    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    fillSignIn(d);
    d.eDoListDatabases.setValue(true);
    EXPECT_EQ(itemsOf(d.eListOfDatabase), QStringList{database});
    // The only database is chosen at once and its name copied into eSelectedDatabaseName.
    EXPECT_EQ(d.eListOfDatabase.ListIndex(), 0);
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), database);
    // The shown connect string masks the password as ****; before tables are listed it names no
    // catalog.
    EXPECT_EQ(s(d.eTxtConnectStr.Text()),
              s(QStringLiteral("PROVIDER=MSDASQL;DSN=%1;UID=%2;PWD=****;").arg(dsn, *user)));

    // One box, for "my table"; its text is built with CheckFieldName, so it follows whatever that
    // function reports for the name.
    ui.expectMsgBox(AppTitle,
                    QStringLiteral("VORN does not support reserved word and SQL statements as "
                                   "field names\r\n") +
                        sources::CheckFieldName(QStringLiteral("my table")),
                    forms::vbCritical);
    d.eListTables.setValue(true);
    ui.verify();
    // The server's order is not fixed, so the first entry is noted before sorting; the result
    // shows that views and refused names stay out while a table from another schema is listed.
    QStringList tables = itemsOf(d.eListOfTables);
    const QString first = tables.value(0);
    tables.sort();
    EXPECT_EQ(tables, (QStringList{"items", "outside"}));
    EXPECT_EQ(d.eListOfTables.ListIndex(), 0);
    // Whichever table came first is chosen at once.
    EXPECT_EQ(d.eSelectedTable.Text(), first);
    // Once tables are listed the connect string also names the database as its Initial catalog.
    EXPECT_EQ(s(d.eTxtConnectStr.Text()),
              s(QStringLiteral("PROVIDER=MSDASQL;DSN=%1;Initial catalog=%2;UID=%3;PWD=****;")
                    .arg(dsn, database, *user)));
    // Listing reads no fields or keys; both grids stay without rows.
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
}

TEST_F(MsSqlStandIn, ADatabaseWithoutTablesListsNone) {
    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    fillSignIn(d);
    d.eDoListDatabases.setValue(true);
    // A stale selected table, to show that listing an empty schema clears it.
    d.eSelectedTable.setText(QStringLiteral("earlier"));
    d.eListTables.setValue(true);
    EXPECT_EQ(d.eListOfTables.ListCount(), 0);
    // -1: no row chosen, and the selected-table box is emptied below.
    EXPECT_EQ(d.eListOfTables.ListIndex(), -1);
    EXPECT_EQ(d.eSelectedTable.Text(), QString());
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
}

TEST_F(MsSqlStandIn, FieldsWithTypesAndSizesAndEveryIndexColumn) {
    // dbo.items has nineteen columns: bytea and uuid have no type word, "my col" and "date" have
    // refused names, and the two-column primary key plus the named unique constraint give three
    // index rows; dbo.logs has only a plain index, public.outside lies outside dbo.
    exec({QStringLiteral("CREATE TABLE dbo.items (id int NOT NULL, code varchar(10) NOT NULL, "
                         "name varchar(50), note varchar(300), body text, price numeric(10,2), "
                         "ok boolean, made date, at timestamp, t time, small smallint, big bigint, "
                         "r real, d double precision, ch char(3), pic bytea, guid uuid, "
                         "\"my col\" int, \"date\" date, PRIMARY KEY (id, code), "
                         "CONSTRAINT items_name_key UNIQUE (name))"),
          QStringLiteral("CREATE TABLE dbo.logs (at timestamp, msg varchar(40))"),
          QStringLiteral("CREATE INDEX logs_at ON dbo.logs (at)"),
          QStringLiteral("CREATE TABLE public.outside (id int PRIMARY KEY, v varchar(5))")});

    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    chooseTable(d, QStringLiteral("items"));
    // One critical box per refused name, in column order, "my col" before "date"; each also says
    // the field was not added.
    for (const QString& refused : {QStringLiteral("my col"), QStringLiteral("date")})
        ui.expectMsgBox(AppTitle,
                        QStringLiteral("VORN does not spport reserved word or characters as "
                                       "\r\n") +
                            sources::CheckFieldName(refused) +
                            QStringLiteral("\r\nField not added"),
                        forms::vbCritical);
    d.eGetFields.setValue(true);
    ui.verify();
    EXPECT_EQ(s(d.eTxtConnectStr.Text()),
              s(QStringLiteral("PROVIDER=MSDASQL;DSN=%1;Initial catalog=%2;UID=%3;PWD=****;")
                    .arg(dsn, database, *user)));

    QStringList rows = gridRows(d.eFieldsFlexGrid);
    // 16 rows: the heading plus 19 columns less pic, guid, "my col" and "date".
    ASSERT_EQ(rows.size(), 16) << s(rows.join("\n"));
    // The driver's own length for an unbounded text: only its cap is ours.
    const QStringList body = rows.takeAt(5).split(QLatin1Char('|'));
    EXPECT_EQ(body.mid(0, 3), (QStringList{"body", "255", "TEXT"}));
    EXPECT_GT(body.value(3).toLongLong(), 255);
    EXPECT_EQ(body.value(4), QStringLiteral("adLongVarChar"));
    // note varchar(300) exceeds 255, so it becomes adLongVarChar with an imported size of 255,
    // while name varchar(50) keeps 50 as adVarChar.
    EXPECT_EQ(rows,
              (QStringList{FieldHeading, "id|5|NUMBER|4|adInteger", "code|10|TEXT|10|adVarChar",
                           "name|50|TEXT|50|adVarChar", "note|255|TEXT|300|adLongVarChar",
                           "price|8|NUMBER|19|adNumeric", "ok|5|BOOLEAN|2|adBoolean",
                           "made|16|DATETIME|6|adDBDate", "at|16|DATETIME|16|adDBTimeStamp",
                           "t|16|DATETIME|6|adDBTime", "small|5|NUMBER|2|adSmallInt",
                           "big|5|NUMBER|8|adBigInt", "r|12|NUMBER|4|adSingle",
                           "d|12|NUMBER|8|adDouble", "ch|3|TEXT|3|adWChar"}));
    // 15 counts fields only, not the heading.
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("15"));
    EXPECT_EQ(d.eFieldsFlexGrid.FixedRows(), 1);
    EXPECT_EQ(d.eFieldsFlexGrid.FixedCols(), 0);
    // The expected widths take the same twips-to-pixels-to-twips round trip, so they carry the
    // same rounding as the grid's.
    for (const auto& [col, twips] : {std::pair{0, 1500}, {1, 1150}, {2, 1200}, {3, 500}})
        EXPECT_EQ(d.eFieldsFlexGrid.ColWidth(col), forms::toTwips(forms::toPixels(twips)));

    // The two-column primary key and the unique index, numbered in the
    // order the server gives them.
    const QStringList keys = gridRows(d.eKeysFlexGrid);
    // 4 rows: the heading, two rows for the two-column items_pkey and one for items_name_key.
    ASSERT_EQ(keys.size(), 4) << s(keys.join("\n"));
    EXPECT_EQ(keys.first(), KeyHeading);
    // A set ignores the order, so only the numbering 1 to 3 and the three name.column pairs are
    // checked.
    std::set<QString> pairs;
    for (int r = 1; r < 4; ++r) {
        const QStringList cells = keys[r].split(QLatin1Char('|'));
        EXPECT_EQ(cells.value(0), QString::number(r));
        pairs.insert(cells.value(1) + QLatin1Char('.') + cells.value(2));
    }
    EXPECT_EQ(pairs,
              (std::set<QString>{"items_pkey.id", "items_pkey.code", "items_name_key.name"}));
    // The count is of index rows, not of keys: items_pkey adds 2 and items_name_key 1, giving 3.
    EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("3"));
    // 0 means no key row was clicked yet, and the grid's current row is the heading.
    EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("0"));
    EXPECT_EQ(d.eKeysFlexGrid.Row(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.FixedRows(), 1);
    // Column 0, the row number, gets only 1 twip.
    for (const auto& [col, twips] : {std::pair{0, 1}, {1, 2550}, {2, 2550}})
        EXPECT_EQ(d.eKeysFlexGrid.ColWidth(col), forms::toTwips(forms::toPixels(twips)));

    // Without a clicked key row there is nothing to confirm.
    d.Show();
    ui.expectMsgBox(AppTitle, NoKeyChosen, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();
    // After the refusal focus goes to the key grid, where a key is to be chosen.
    EXPECT_EQ(d.window()->focusWidget(), d.eKeysFlexGrid.widget());
    // Another button on the heading leaves the current row where it was.
    pressKeyRow(d, 0, Qt::RightButton);
    EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("0"));
    // A left press on row 2 chooses it; the left press on the heading that follows keeps row 2.
    pressKeyRow(d, 2);
    EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("2"));
    pressKeyRow(d, 0);
    EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("2"));
    d.Hide();

    // A table with only a non-unique index lists its column.
    d.eListOfTables.setListIndex(itemsOf(d.eListOfTables).indexOf(QStringLiteral("logs")));
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    d.eGetFields.setValue(true);
    // A non-unique index gives a key row too.
    EXPECT_EQ(gridRows(d.eKeysFlexGrid), (QStringList{KeyHeading, "1|logs_at|at"}));
    EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("1"));

    // A table outside "dbo" gets no index rows, and is refused.
    d.eListOfTables.setListIndex(itemsOf(d.eListOfTables).indexOf(QStringLiteral("outside")));
    // public.outside is found by its name for the fields, but its index rows are not.
    d.eGetFields.setValue(true);
    EXPECT_EQ(gridRows(d.eFieldsFlexGrid),
              (QStringList{FieldHeading, "id|5|NUMBER|4|adInteger", "v|5|TEXT|5|adVarChar"}));
    EXPECT_EQ(gridRows(d.eKeysFlexGrid), QStringList{KeyHeading});
    // Only the heading remains, and it is no longer a fixed row.
    EXPECT_EQ(d.eKeysFlexGrid.FixedRows(), 0);
    EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("0"));
    // A key count of 0 gives the second check's message, and the dialog stays loaded.
    ui.expectMsgBox(AppTitle, NoKeyInTable, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();
    EXPECT_TRUE(d.Loaded());
}

TEST_F(MsSqlStandIn, ATableThatCannotBeOpenedIsReported) {
    exec({QStringLiteral("CREATE TABLE dbo.items (id int PRIMARY KEY)")});
    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    chooseTable(d, QStringLiteral("items"));
    d.eGetFields.setValue(true);
    // A first, good read sets the field count to 1.
    ASSERT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("1"));

    // A name typed by hand.
    d.eSelectedTable.setText(QStringLiteral("nosuch"));
    // The text comes from the driver, so after the call it is checked only for the missing name
    // and the closing line break.
    ui.expectMsgBox(AppTitle, QString(), forms::vbExclamation);
    d.eGetFields.setValue(true);
    ui.verify();
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_TRUE(ui.seen().front().text.contains(QStringLiteral("\"nosuch\" does not exist")))
        << s(ui.seen().front().text);
    EXPECT_TRUE(ui.seen().front().text.endsWith(QStringLiteral("\r\n")));
    // The grids are emptied, but the field count keeps the 1 from the earlier read.
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("1"));
}

// ---------------------------------------------------------------- hand-over

TEST_F(MsSqlStandIn, OkHandsTheTableOverToTheMainWindow) {
    // Primary key (num, code); pic is bytea and has no type word.
    exec({QStringLiteral("CREATE TABLE dbo.orders (num int NOT NULL, code varchar(10) NOT NULL, "
                         "made date, paid boolean, pic bytea, note text, "
                         "PRIMARY KEY (num, code))")});

    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    ui.verify();
    // The dialog's Ok writes into the window MainForm points at; TearDown clears the pointer.
    workbench::MainForm = &m;
    // The SQL Server choice enables the button that opens this dialog.
    m.eConvertMSSQLserverRadio.setValue(true);
    ASSERT_TRUE(m.eSetupMSSQLLink.Enabled());
    // What an earlier import left.
    m.eListOfFIeldsSelected.AddItem(QStringLiteral("old"));
    m.eSearchField.AddItem(QStringLiteral("old"));
    m.eDatabases.AddItem(QStringLiteral("oldtable"));
    m.eSortDescending.setValue(true);
    m.eDateFormatNonUS.setValue(true);
    m.eGraphichFieldName.AddItem(QStringLiteral("oldPhoto"));

    // Runs when the main window opens frmMSSql modally, driving the dialog in place of a user.
    ui.expectModal(QStringLiteral("frmMSSql"), [&](forms::Form& f) {
        auto& d = dynamic_cast<frmMSSql&>(f);
        EXPECT_EQ(d.Caption(), QStringLiteral("VORN MS-sql import 6.0.0"));
        // Only code becomes the key although num is in the primary key too; num stays among the
        // fields.
        readAndChooseKey(d, QStringLiteral("orders"), QStringLiteral("code"));
        d.eOk.setValue(true);
    });
    // Opens the dialog modally, which runs the script above.
    m.eSetupMSSQLLink.setValue(true);
    ui.verify();
    EXPECT_FALSE(forms::IsLoaded<frmMSSql>());

    // The key column left the fields; the others keep their order.
    const QStringList fields{"num", "made", "paid", "note"};
    // code left as the key and pic was dropped, so four of six columns remain.
    EXPECT_EQ(itemsOf(m.eListOfFields), fields);
    // eKeysort starts with a "None" entry and has it chosen.
    EXPECT_EQ(itemsOf(m.eKeysort), QStringList{"None"} + fields);
    EXPECT_EQ(m.eKeysort.Text(), QStringLiteral("None"));
    EXPECT_EQ(itemsOf(m.eManuelUniqeKey), fields);
    EXPECT_EQ(itemsOf(m.eListOfIndex), QStringList{"code"});
    EXPECT_EQ(m.eListOfIndex.ListIndex(), 0);
    EXPECT_EQ(m.eListOfFIeldsSelected.ListCount(), 0);
    EXPECT_EQ(m.eSearchField.ListCount(), 0);
    EXPECT_EQ(m.eGraphichFieldName.ListCount(), 0);
    // The table is named with its schema; the old entry is gone.
    EXPECT_EQ(itemsOf(m.eDatabases), QStringList{"dbo.orders"});
    EXPECT_EQ(m.eDatabases.ListIndex(), 0);
    // Ascending replaces the descending choice left earlier.
    EXPECT_TRUE(m.eSortAscending.Value());
    EXPECT_EQ(m.eLabelFIeldsinTabel.Caption(), QStringLiteral("Fields in table orders"));
    EXPECT_EQ(m.eLabelFIeldsInDatabaseselected.Caption(),
              QStringLiteral("Selected fields in table orders"));
    EXPECT_EQ(m.eLabelKeysIndatabase.Caption(),
              QStringLiteral("Unique key fields in table orders"));

    // Four rows and four columns, of which odbcRows reads three.
    EXPECT_EQ(project::OdbcFieldInfo.ubound1(), 4);
    EXPECT_EQ(project::OdbcFieldInfo.ubound2(), 4);
    EXPECT_EQ(odbcRows(project::OdbcFieldInfo, 4),
              (QStringList{"num|5|NUMBER", "made|16|DATETIME", "paid|5|BOOLEAN", "note|255|TEXT"}));
    // One row for the one chosen key column.
    EXPECT_EQ(project::OdbcFieldInfoKey.ubound1(), 1);
    EXPECT_EQ(project::OdbcFieldInfoKey.ubound2(), 4);
    EXPECT_EQ(odbcRows(project::OdbcFieldInfoKey, 1), QStringList{"code|10|TEXT"});
    EXPECT_EQ(project::OdbcFieldInfoCount, 4);
    EXPECT_EQ(project::OdbcFieldInfoKeyCount, 1);
    EXPECT_EQ(project::FieldInfoCount, 4);
    EXPECT_EQ(project::FieldInfoColumns(), 4);
    // SQL Server's yes/no values.
    using project::FieldSlot::DefaultValue;
    using project::FieldSlot::YesNoFirstValue;
    using project::FieldSlot::YesNoSecondValue;
    // Row 3 is paid, the one boolean field: default 0, then -1 and 0.
    EXPECT_EQ(project::FieldInfoCell(3, DefaultValue).toString(), QStringLiteral("0"));
    EXPECT_EQ(project::FieldInfoCell(3, YesNoFirstValue).toString(), QStringLiteral("-1"));
    EXPECT_EQ(project::FieldInfoCell(3, YesNoSecondValue).toString(), QStringLiteral("0"));

    // The connect line of the generated pages carries the password as typed.
    const QString connect =
        QStringLiteral("DSN=%1;Database=%2;UID=%3;PWD=%4;").arg(dsn, database, *user, *password);
    EXPECT_TRUE(m.eDSNisAString.Value());
    EXPECT_EQ(s(m.eDSNName.Text()), s(connect));
    EXPECT_TRUE(m.eFinalDSN.Text().contains(connect)) << s(m.eFinalDSN.Text());
    // The SQL Server date setting replaces the non-US one set earlier, and US stays off.
    EXPECT_TRUE(m.eDateMSSQLserver.Value());
    EXPECT_FALSE(m.eDateFormatUS.Value());

    // The sign-in is kept for the next opening of either server dialog,
    // the password not in clear.
    EXPECT_EQ(sources::LoadServerSignIn(), (sources::ServerSignIn{dsn, *user, *password}));
    // Reads at most 1 << 20 bytes, 1 MiB, of the settings file, then checks that the password's
    // bytes are not in it.
    const QByteArray file = platform::ReadWholeFile(platform::SettingsFile(AppTitle), 1 << 20);
    EXPECT_FALSE(file.contains(password->toUtf8()));
}

TEST_F(MsSqlStandIn, TheKeyLeavesTheFieldsWhereverItStands) {
    // Each table puts key id at a different place among its columns.
    exec({QStringLiteral("CREATE TABLE dbo.kfirst (id int PRIMARY KEY, a int, b varchar(5))"),
          QStringLiteral("CREATE TABLE dbo.kmid (a int, id int PRIMARY KEY, b varchar(5))"),
          QStringLiteral("CREATE TABLE dbo.klast (a int, b varchar(5), id int PRIMARY KEY)"),
          QStringLiteral("CREATE TABLE dbo.konly (id int PRIMARY KEY)"),
          // A key of a type without a type word is not among the fields.
          QStringLiteral("CREATE TABLE dbo.kguid (id uuid PRIMARY KEY, a int, b varchar(5))"),
          // A tab in a column name stays in the name.
          QStringLiteral("CREATE TABLE dbo.ktab (\"a\tb\" varchar(7), id int PRIMARY KEY, "
                         "b varchar(5))")});
    // Expected rows of the imported field table and of its single key row, per table; kguid's key
    // keeps its name with empty size and type, "id||".
    const struct Case {
        const char* table;
        QStringList fields;
        const char* key; // the key row of the imported table
    } cases[] = {
        {"kfirst", {"a|5|NUMBER", "b|5|TEXT"}, "id|5|NUMBER"},
        {"kmid", {"a|5|NUMBER", "b|5|TEXT"}, "id|5|NUMBER"},
        {"klast", {"a|5|NUMBER", "b|5|TEXT"}, "id|5|NUMBER"},
        {"konly", {}, "id|5|NUMBER"},
        {"kguid", {"a|5|NUMBER", "b|5|TEXT"}, "id||"},
        {"ktab", {"a\tb|7|TEXT", "b|5|TEXT"}, "id|5|NUMBER"},
    };

    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    workbench::MainForm = &m;
    m.eConvertMSSQLserverRadio.setValue(true);
    // One main window serves all cases; each Ok replaces the previous import, so only the current
    // table's rows and name are found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // A fresh dialog per case, loaded but never shown; Ok unloads it without a modal loop.
        frmMSSql d;
        forms::Load(d);
        readAndChooseKey(d, QString::fromUtf8(c.table), QStringLiteral("id"));
        d.eOk.setValue(true);
        EXPECT_FALSE(d.Loaded());

        // 0 for konly, whose only column is the key: no field rows at all.
        const int n = int(c.fields.size());
        EXPECT_EQ(project::OdbcFieldInfo.ubound1(), n);
        EXPECT_EQ(odbcRows(project::OdbcFieldInfo, n), c.fields);
        // value(0) gives an empty string if the key table has no row, which then fails against
        // c.key.
        EXPECT_EQ(s(odbcRows(project::OdbcFieldInfoKey, 1).value(0)), c.key);
        EXPECT_EQ(project::OdbcFieldInfoCount, n);
        EXPECT_EQ(project::FieldInfoCount, n);
        EXPECT_EQ(m.eListOfFields.ListCount(), n);
        EXPECT_EQ(itemsOf(m.eListOfIndex), QStringList{"id"});
        EXPECT_EQ(itemsOf(m.eDatabases), QStringList{"dbo." + QString::fromUtf8(c.table)});
    }
}

// ---------------------------------------------------------------- the dialog alone

TEST(frmMSSqlDialog, ConfirmationChecksComeInOrder) {
    // No fixture here, so the imported tables are reset by hand and MainForm is cleared at the
    // end.
    resetImportedTables();
    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    workbench::MainForm = &m;
    // Main-window state that no refused Ok may change; checked at the end.
    m.eListOfFields.AddItem(QStringLiteral("earlier"));
    m.eFinalDSN.setText(QStringLiteral("conntemp.open \"earlier\""));

    frmMSSql d;
    forms::Load(d);
    d.Show();
    // A new dialog's field count reads 0, so the first check fails.
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("0"));
    ui.expectMsgBox(AppTitle, NoFieldsRead, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();

    // Fills the field grid by hand, tabs separating cells and the heading first; the count is set
    // to match.
    d.eFieldsFlexGrid.AddItem(QStringLiteral("Field name\tVORN Fieldsize\tVORN "
                                             "Fieldtype\tSize\tFieldtype"));
    d.eFieldsFlexGrid.AddItem(QStringLiteral("id\t5\tNUMBER\t4\tadInteger"));
    d.eFieldsFlexGrid.AddItem(QStringLiteral("name\t20\tTEXT\t20\tadVarChar"));
    d.eNumOfFIelds.setText(QStringLiteral("2"));
    // Fields present, key count still 0: the second check fails.
    ui.expectMsgBox(AppTitle, NoKeyInTable, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();

    // Key rows and a count of 1, but eKeySelected still 0: the third check fails.
    d.eKeysFlexGrid.AddItem(QStringLiteral("0\tKey name\tDefinition"));
    d.eKeysFlexGrid.AddItem(QStringLiteral("1\tpk\tid"));
    d.eNumOfKeysUInique.setText(QStringLiteral("1"));
    // Focus starts on Ok so that the move to the key grid can be seen.
    d.eOk.SetFocus();
    ui.expectMsgBox(AppTitle, NoKeyChosen, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();
    EXPECT_EQ(d.window()->focusWidget(), d.eKeysFlexGrid.widget());

    // Choosing a table empties the grids; the counters left behind promise
    // rows that are gone.
    d.eKeySelected.setText(QStringLiteral("1"));
    d.eListOfTables.AddItem(QStringLiteral("items"));
    d.eListOfTables.setListIndex(0);
    EXPECT_EQ(d.eSelectedTable.Text(), QStringLiteral("items"));
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
    // Field count 2 and key row 1 are left from before, yet the first check refuses again, so it
    // looks at the grid rows and not only at the counter.
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("2"));
    EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("1"));
    ui.expectMsgBox(AppTitle, NoFieldsRead, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();

    // Three refusals handed nothing over: the main window and the imported table are unchanged.
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(itemsOf(m.eListOfFields), QStringList{"earlier"});
    EXPECT_EQ(m.eFinalDSN.Text(), QStringLiteral("conntemp.open \"earlier\""));
    EXPECT_FALSE(project::OdbcFieldInfo.dimensioned());
    // No fixture TearDown clears it here.
    workbench::MainForm = nullptr;
}

TEST(frmMSSqlDialog, ListingsNeedADataSource) {
    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    // The data source list starts with "(None)"; the text is then emptied.
    EXPECT_EQ(d.ecboDSNList.List(0), QStringLiteral("(None)"));
    d.ecboDSNList.setText(QString());
    // Lists filled and chosen by hand, to show that a refused listing leaves them as they were.
    d.eListOfDatabase.AddItem(QStringLiteral("shop"));
    d.eListOfDatabase.setListIndex(0);
    d.eListOfTables.AddItem(QStringLiteral("items"));
    d.eListOfTables.setListIndex(0);

    ui.expectMsgBox(AppTitle,
                    QStringLiteral("You have to select a DSN before you can list the databases"),
                    forms::vbExclamation);
    d.eDoListDatabases.setValue(true);
    // The table listing speaks of catalogs.
    ui.expectMsgBox(AppTitle,
                    QStringLiteral("You have to select a DSN before you can list the catalogs"),
                    forms::vbExclamation);
    d.eListTables.setValue(true);
    ui.verify();
    EXPECT_EQ(itemsOf(d.eListOfDatabase), QStringList{"shop"});
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), QStringLiteral("shop"));
    EXPECT_EQ(itemsOf(d.eListOfTables), QStringList{"items"});
    EXPECT_EQ(d.eSelectedTable.Text(), QStringLiteral("items"));
    // No connection was made, so no connect string is shown.
    EXPECT_EQ(d.eTxtConnectStr.Text(), QString());

    // Choosing a database empties the table choice below it.
    d.eListOfDatabase.AddItem(QStringLiteral("stock"));
    // Choosing another database copies its name and empties the table list and choice.
    d.eListOfDatabase.setListIndex(1);
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), QStringLiteral("stock"));
    EXPECT_EQ(d.eSelectedTable.Text(), QString());
    EXPECT_EQ(d.eListOfTables.ListCount(), 0);
}

TEST(frmMSSqlDialog, SignInSharedWithTheMySqlDialogAndStoredOnEveryClose) {
    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    // As the MySQL dialog leaves them.
    sources::SaveServerSignIn(
        {QStringLiteral("not-offered"), QStringLiteral("reader"), QStringLiteral("s3cret")});

    // Three ways to close the dialog without Ok; each must store the sign-in.
    const struct Close {
        const char* name;
        std::function<void(frmMSSql&)> close;
    } closes[] = {
        {"Cancel", [](frmMSSql& d) { d.cmdCancel.setValue(true); }},
        {"Escape",
         [](frmMSSql& d) {
             // Escape goes to the dialog's window, as a key typed there would.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d.window(), &press);
         }},
        {"close box", [](frmMSSql& d) { d.window()->close(); }},
    };
    // Carried across openings: each opening expects the user the previous close stored, and the
    // first expects "reader".
    QString expectedUser = QStringLiteral("reader");
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        ui.expectModal(QStringLiteral("frmMSSql"), [&](forms::Form& f) {
            auto& d = dynamic_cast<frmMSSql&>(f);
            EXPECT_EQ(d.ecboDSNList.Text(), QStringLiteral("not-offered"));
            EXPECT_EQ(d.eUID.Text(), expectedUser);
            EXPECT_EQ(d.ePWD.Text(), QStringLiteral("s3cret"));
            // The password box hides what it shows.
            EXPECT_EQ(d.ePWD.kind(), forms::TextBox::Password);
            // Each opening starts empty: the 3 left in the field count on the last opening is gone
            // and the count is hidden.
            EXPECT_EQ(d.eListOfDatabase.ListCount(), 0);
            EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
            EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("0"));
            EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("0"));
            EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("0"));
            EXPECT_FALSE(d.eNumOfFIelds.Visible());
            expectedUser = QStringLiteral("user after ") + QString::fromUtf8(c.name);
            d.eUID.setText(expectedUser);
            // Leave something to forget.
            d.eNumOfFIelds.setText(QStringLiteral("3"));
            // Closes by this case's way; the modal call returns after it.
            c.close(d);
        });
        // Calls the main window's handler directly, which opens the dialog modally and runs the
        // script.
        m.eSetupMSSQLLink_Click();
        ui.verify();
        EXPECT_FALSE(forms::IsLoaded<frmMSSql>());
        // The user typed before closing is stored though Ok was never pressed.
        EXPECT_EQ(sources::LoadServerSignIn().userName, expectedUser);
        forms::collectUnloaded();
    }
}

// ---------------------------------------------------------------- a server with many databases

// MariaDB lists every database and switches to the chosen one, as SQL Server
// does; its driver refuses the owner that the index query names, which
// makes a failure after the connection opened.
TEST(MsSqlOnMariaDb, ChosenDatabaseListedAndALaterFailureReported) {
    // A MariaDB database with one table; db gives its data source, user, password and database
    // name.
    ODBCTEST_MARIADB(db, {QStringLiteral("CREATE TABLE items (id INT PRIMARY KEY, name "
                                         "VARCHAR(20))")});
    {
        odbc::Connection con;
        con.open(db.signIn());
        // Probes the driver: if it accepts owner "dbo" in the index query, the failure wanted here
        // cannot happen and the test is skipped; only OdbcError counts as the expected refusal.
        try {
            odbc::Indexes(con, db.database, QStringLiteral("dbo"), QStringLiteral("items"));
            GTEST_SKIP() << "this MariaDB driver accepts an owner in the index query";
        } catch (const odbc::OdbcError&) {
        }
    }

    ScriptedInteraction ui;
    frmMSSql d;
    forms::Load(d);
    d.ecboDSNList.setText(db.dsn);
    d.eUID.setText(db.user);
    d.ePWD.setText(db.password);
    d.eDoListDatabases.setValue(true);
    // A server with many databases lists them all, so this test's database is found by name.
    const int chosen = itemsOf(d.eListOfDatabase).indexOf(db.database);
    ASSERT_GE(chosen, 0) << s(itemsOf(d.eListOfDatabase).join(","));
    // Chosen by hand, since the dialog chooses the first listed.
    d.eListOfDatabase.setListIndex(chosen);
    // Listing tables uses the chosen database, where items is the only table.
    d.eListTables.setValue(true);
    EXPECT_EQ(itemsOf(d.eListOfTables), QStringList{"items"});
    EXPECT_EQ(d.eSelectedTable.Text(), QStringLiteral("items"));

    // The text comes from the driver's refusal, so it is checked after the call.
    ui.expectMsgBox(AppTitle, QString(), forms::vbExclamation);
    d.eGetFields.setValue(true);
    ui.verify();
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_TRUE(ui.seen().front().text.contains(QStringLiteral("Schemas are not supported")))
        << s(ui.seen().front().text);
    EXPECT_TRUE(ui.seen().front().text.endsWith(QStringLiteral("\r\n")));
    // No fields without their index columns.
    EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
    EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
    // Both counters read 0 as well.
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("0"));
    EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("0"));
}
