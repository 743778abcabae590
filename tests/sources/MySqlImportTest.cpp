// The MySQL import dialog against the private MariaDB server, the stored
// sign-in values, and the hand-over into the main window.
#include "project/OdbcFieldInfo.h"
#include "sources/MySqlSchema.h"
#include "sources/ServerSignIn.h"
#include "sources/frmMySql.h"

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

#include <QMainWindow>
#include <QRandomGenerator>

#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>

using forms::testing::ScriptedInteraction;
using platform::AppTitle;
using sources::frmMySql;
namespace odbc = platform::odbc;

using testenv::gridRows;
using testenv::itemsOf;

namespace {

// Runs the MySQL import dialog frmMySql against a private MariaDB server, reached through the data
// source and admin sign-in named by the VORN_TEST_MARIADB_* variables. The MySqlServer fixture
// opens an admin connection, creates databases and users under a base name unique to the process
// and test, and drops them again in TearDown. chooseTable drives the dialog through its buttons in
// the order the dialog needs: databases, then tables, then one table. The tests compare listings,
// grid rows and counters with what the server holds. They also check the refusals of unfit names,
// the failure text of bad sign-ins, the stored sign-in values and the hand-over into frmMain and
// the project::OdbcFieldInfo arrays.
std::string s(const QString& text) {
    return text.toStdString();
}

// An empty variable counts as unset, so SetUp skips rather than trying to connect with a blank
// value.
std::optional<QString> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return QString::fromLocal8Bit(v);
}

// The heading row of each grid in the form gridRows gives it, placed in front of the expected data
// rows.
const QStringList FieldHeading{QStringLiteral("FieldName |Type|Spec")};
const QStringList KeyHeading{QStringLiteral("KeyName |Type|Spec")};

// The texts Ok shows when the dialog holds no fields or no usable unique key; they are compared
// character for character.
const QString OkWithoutFields = QStringLiteral(
    "You have to load the fields from the ODBC source, before you can return to the Main form");
const QString OkWithoutKey = QStringLiteral("There must be a unique key in the database for VORN "
                                            "to work. Create a unique key in your database and "
                                            "try again");

// Clears the global arrays and counters that the hand-over fills, so each test starts from, and
// leaves behind, a project with nothing imported.
void resetImportedTables() {
    project::OdbcFieldInfo.erase();
    project::OdbcFieldInfoKey.erase();
    project::OdbcFieldInfoCount = 0;
    project::OdbcFieldInfoKeyCount = 0;
    project::FieldInfoCount = 0;
}

// A user that sees only the databases a test made for it, so that what
// other tests create on the same server never shows up in its listings.
struct Account {
    QString user;
    QString password;
};

// Each test works in databases of its own, under names no other test
// program running at the same time uses.
class MySqlServer : public ::testing::Test {
protected:
    // GTEST_SKIP here ends SetUp and the test body does not run. TearDown still runs, and it finds
    // the admin connection closed.
    void SetUp() override {
        dsn = envValue("VORN_TEST_MARIADB_DSN");
        adminUser = envValue("VORN_TEST_MARIADB_USER");
        adminPassword = envValue("VORN_TEST_MARIADB_PASSWORD");
        if (!dsn || !adminUser || !adminPassword)
            GTEST_SKIP() << "private MariaDB server not running (VORN_TEST_MARIADB_* not set; "
                            "scripts/test starts it through scripts/test-servers)";
        // ConnectionStringBuilder quotes each value, so a data source name or password with
        // separators cannot split into extra elements.
        admin.open(odbc::ConnectionStringBuilder()
                       .add(QStringLiteral("DSN"), *dsn)
                       .add(QStringLiteral("UID"), *adminUser)
                       .add(QStringLiteral("PWD"), *adminPassword)
                       .toString());
        // The serial counts fixture setups in this process, so pid 4321 on its second test gives
        // base "ms4321x2", and createDatabase("plain") then makes "ms4321x2plain".
        static int serial = 0;
        base = QStringLiteral("ms%1x%2").arg(getpid()).arg(++serial);
        resetImportedTables();
    }

    void TearDown() override {
        // Users are dropped before the databases they were granted. Both loops run only when SetUp
        // got as far as opening the admin connection.
        if (admin.isOpen()) {
            for (const auto& u : users)
                exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(u));
            for (const auto& db : databases)
                exec(QStringLiteral("DROP DATABASE IF EXISTS ") + sources::QuoteMySqlName(db));
        }
        // Tests point MainForm at a frmMain on their own stack, so it is cleared before that
        // window goes away.
        workbench::MainForm = nullptr;
        resetImportedTables();
        forms::collectUnloaded();
    }

    // Runs one statement on the admin connection; any result rows are ignored.
    void exec(const QString& sql) { odbc::Execute(admin, sql); }

    // A database named base + suffix.
    QString createDatabase(const QString& suffix) {
        const QString name = base + suffix;
        exec(QStringLiteral("CREATE DATABASE ") + sources::QuoteMySqlName(name) +
             QStringLiteral(" CHARACTER SET utf8mb4"));
        // The name is recorded so that TearDown drops the database even when the test fails
        // partway.
        databases << name;
        return name;
    }

    void createTable(const QString& database, const QString& table, const QString& columns) {
        // Database and table names go through QuoteMySqlName, so names with blanks or backticks
        // work. The column list is inserted as written.
        exec(QStringLiteral("CREATE TABLE ") + sources::QuoteMySqlName(database) +
             QLatin1Char('.') + sources::QuoteMySqlName(table) + QStringLiteral(" (") + columns +
             QLatin1Char(')'));
    }

    Account createUser(const QStringList& granted) {
        // The user name is base + "u" + index, for example "ms4321x2u0". The password is a random
        // 64-bit number in hex, so both hold only letters and digits and fit between the single
        // quotes below.
        Account a{base + QStringLiteral("u%1").arg(users.size()),
                  QString::number(QRandomGenerator::global()->generate64(), 16)};
        exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(a.user, a.password));
        users << a.user;
        // The grants cover only the given databases, which is what keeps this user's listings to
        // its own databases.
        for (const auto& db : granted)
            exec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%'")
                     .arg(sources::QuoteMySqlName(db), a.user));
        return a;
    }

    void signIn(frmMySql& d, const Account& a, const QString& database) {
        d.ecboDSNList.setText(*dsn);
        d.eUID.setText(a.user);
        d.ePWD.setText(a.password);
        // The database goes into eDatabaseName, the typed sign-in value, and not into
        // eSelectedDatabaseName, which the list choice fills.
        d.eDatabaseName.setText(database);
    }

    // Signs in, lists the databases, chooses one, lists its tables and
    // chooses one.
    void chooseTable(frmMySql& d, const Account& a, const QString& database, const QString& table) {
        // The steps depend on each other: tables are listed for the chosen database, and fields
        // need a chosen table. An ASSERT failure here returns only from chooseTable, and the
        // calling test goes on with whatever the dialog then holds.
        signIn(d, a, database);
        d.eDoListDatabases.setValue(true);
        const int db = itemsOf(d.eListOfDatabase).indexOf(database);
        ASSERT_GE(db, 0) << s(itemsOf(d.eListOfDatabase).join(","));
        d.eListOfDatabase.setListIndex(db);
        d.eListTables.setValue(true);
        const int t = itemsOf(d.eListOfTables).indexOf(table);
        ASSERT_GE(t, 0) << s(itemsOf(d.eListOfTables).join(","));
        d.eListOfTables.setListIndex(t);
    }

    // Set in SetUp from the environment; dereferenced freely because a missing value skips the
    // test before the body runs.
    std::optional<QString> dsn, adminUser, adminPassword;
    odbc::Connection admin;
    QString base;
    QStringList databases;
    QStringList users;
};

} // namespace

// ---------------------------------------------------------------- listings

TEST_F(MySqlServer, DatabasesWithUnfitNamesAreRefusedOthersListed) {
    // The names with a leading blank and a leading hyphen are expected to be refused. The plain
    // name and the one starting with a backtick are expected to be listed.
    const QString plain = createDatabase(QStringLiteral("plain"));
    const QString blank = createDatabase(QStringLiteral(" blank"));
    const QString hyphen = createDatabase(QStringLiteral("-hyphen"));
    const QString backtick = createDatabase(QStringLiteral("`tick"));
    const Account a = createUser({plain, blank, hyphen, backtick});

    // What the server lists for this user, in its order.
    odbc::Connection own;
    // Asks the server as the test user for its own SHOW DATABASES order, so the expected listing
    // does not depend on which other databases the server shows every user.
    own.open(odbc::ConnectionStringBuilder()
                 .add(QStringLiteral("DSN"), *dsn)
                 .add(QStringLiteral("UID"), a.user)
                 .add(QStringLiteral("PWD"), a.password)
                 .add(QStringLiteral("DATABASE"), plain)
                 .toString());
    QStringList listed;
    ScriptedInteraction ui;
    // For each refused name, a critical box is expected in the order the server lists the names,
    // with CheckFieldName's text embedded. Every other name goes into the expected listing.
    for (const auto& row : odbc::Execute(own, QStringLiteral("SHOW DATABASES")).rows) {
        const QString name = row.at(0).value_or(QString());
        if (name == blank || name == hyphen)
            ui.expectMsgBox(AppTitle,
                            QStringLiteral("Illigal database name \r\n") +
                                sources::CheckFieldName(name) +
                                QStringLiteral("\r\nDatabase will not be added"),
                            forms::vbCritical);
        else
            listed << name;
    }
    ASSERT_TRUE(listed.contains(plain) && listed.contains(backtick)) << s(listed.join(","));

    frmMySql d;
    forms::Load(d);
    signIn(d, a, plain);
    d.eDoListDatabases.setValue(true);
    ui.verify();

    // The dialog lists the accepted names in server order and selects the first one, which also
    // fills eSelectedDatabaseName.
    EXPECT_EQ(itemsOf(d.eListOfDatabase), listed);
    EXPECT_EQ(d.eListOfDatabase.ListIndex(), 0);
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), listed.first());
    // The shown connect text takes the database from eDatabaseName, uses lower-case keys and masks
    // the password.
    EXPECT_EQ(
        s(d.eTxtConnectStr.Text()),
        s(QStringLiteral("ODBC;DSN=%1;database=%2;uid=%3;pwd=****").arg(*dsn, plain, a.user)));
}

TEST_F(MySqlServer, TablesOfDatabasesWithABlankOrABacktickInTheName) {
    // Both database names need quoting, so the table listing must quote the database it reads
    // from.
    for (const QString& suffix : {QStringLiteral(" blank"), QStringLiteral("`tick")}) {
        SCOPED_TRACE(s(suffix));
        const QString db = createDatabase(suffix);
        createTable(db, QStringLiteral("items"), QStringLiteral("id INT PRIMARY KEY, name TEXT"));
        createTable(db, QStringLiteral("t`q"), QStringLiteral("k INT PRIMARY KEY, `v` DATE"));
        createTable(db, QStringLiteral("my table"), QStringLiteral("x INT"));
        createTable(db, QStringLiteral("date"), QStringLiteral("x INT"));
        const Account a = createUser({db});

        ScriptedInteraction ui;
        // "date" and "my table" are expected to be refused in this order, while "t`q", whose
        // backtick needs quoting, is expected to be listed.
        for (const QString& refused : {QStringLiteral("date"), QStringLiteral("my table")})
            ui.expectMsgBox(AppTitle,
                            QStringLiteral("VORN does not support reserved words and character "
                                           "in table names\r\n") +
                                sources::CheckFieldName(refused) + QStringLiteral("\r\nTable '") +
                                refused + QStringLiteral("' will NOT be added to the table list"),
                            forms::vbCritical);
        frmMySql d;
        forms::Load(d);
        signIn(d, a, db);
        // The database typed in by hand rather than chosen from the list.
        d.eSelectedDatabaseName.setText(db);
        d.eListTables.setValue(true);
        ui.verify();

        EXPECT_EQ(itemsOf(d.eListOfTables),
                  (QStringList{QStringLiteral("items"), QStringLiteral("t`q")}));
        EXPECT_EQ(d.eSelectedTable.Text(), QStringLiteral("items"));

        // Index 1 is "t`q". Its primary key k appears only in the key grid, so the field grid
        // holds just v and the field counter reads 1.
        d.eListOfTables.setListIndex(1);
        d.eGetFields.setValue(true);
        EXPECT_EQ(gridRows(d.eFieldsFlexGrid), FieldHeading + QStringList{"v|date|"});
        EXPECT_EQ(gridRows(d.eKeysFlexGrid), KeyHeading + QStringList{"k|UNIQUE|PRIMARY"});
        EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("1"));
    }
}

TEST_F(MySqlServer, FieldsAndUniqueKeys) {
    const QString db = createDatabase(QStringLiteral("keys"));
    const struct Case {
        const char* table;
        const char* columns;
        QStringList fields;   // rows of the field grid under its heading
        QStringList keys;     // rows of the key grid under its heading
        // KeyColumnTypes is keyed by column name, so a column in two unique indexes gives one
        // entry. In "inboth", id yields two key rows but only "id=int(11)".
        const char* keyTypes; // kept types of the key columns, "name=type;..."
    } cases[] = {
        {"twokey",
         "a INT NOT NULL, b VARCHAR(20) NOT NULL, c DECIMAL(10,2), d DATE, PRIMARY KEY (a, b)",
         {"c|decimal(10,2)|", "d|date|"},
         {"a|UNIQUE|PRIMARY", "b|UNIQUE|PRIMARY"},
         "a=int(11);b=varchar(20)"},
        // The column stands in two unique indexes and leaves the fields once.
        {"inboth",
         "x INT, id INT NOT NULL, y VARCHAR(10), PRIMARY KEY (id), UNIQUE KEY ux (id)",
         {"x|int(11)|", "y|varchar(10)|utf8mb4_general_ci"},
         {"id|UNIQUE|PRIMARY", "id|UNIQUE|ux"},
         "id=int(11)"},
        // Non-unique indexes are passed over.
        {"nonunique",
         "x INT, y BIGINT UNSIGNED, KEY kx (x), KEY kxy (x, y)",
         {"x|int(11)|", "y|bigint(20) unsigned|"},
         {},
         ""},
        // Key columns next to each other, the last one in the last row.
        {"lastkeys",
         "p TINYINT(1), q INT NOT NULL, r CHAR(3) NOT NULL, PRIMARY KEY (q, r)",
         {"p|tinyint(1)|"},
         {"q|UNIQUE|PRIMARY", "r|UNIQUE|PRIMARY"},
         "q=int(11);r=char(3)"},
        {"allkey", "id INT PRIMARY KEY", {}, {"id|UNIQUE|PRIMARY"}, "id=int(11)"},
        {"uniqueonly",
         "code CHAR(4) NOT NULL, label ENUM('y','n'), shape GEOMETRY, UNIQUE KEY uc (code)",
         {"label|enum('y','n')|utf8mb4_general_ci", "shape|geometry|"},
         {"code|UNIQUE|uc"},
         "code=char(4)"},
    };
    // Every table is created before the user, and one grant on the database covers them all.
    for (const auto& c : cases)
        createTable(db, QString::fromUtf8(c.table), QString::fromUtf8(c.columns));
    const Account a = createUser({db});

    ScriptedInteraction ui;
    // One dialog serves all cases, so each chooseTable and field listing must replace what the
    // previous case left.
    frmMySql d;
    forms::Load(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        chooseTable(d, a, db, QString::fromUtf8(c.table));
        d.eGetFields.setValue(true);

        EXPECT_EQ(gridRows(d.eFieldsFlexGrid), FieldHeading + c.fields);
        EXPECT_EQ(gridRows(d.eKeysFlexGrid), KeyHeading + c.keys);
        EXPECT_EQ(d.eNumOfFIelds.Text(), QString::number(c.fields.size()));
        EXPECT_EQ(d.eNumOfKeys.Text(), QString::number(c.keys.size()));
        EXPECT_EQ(d.eNumOfKeysUInique.Text(), QString::number(c.keys.size()));
        // The grids keep a fixed heading row only when they hold data rows; with no fields or no
        // keys FixedRows is 0.
        EXPECT_EQ(d.eFieldsFlexGrid.FixedRows(), c.fields.isEmpty() ? 0 : 1);
        EXPECT_EQ(d.eKeysFlexGrid.FixedRows(), c.keys.isEmpty() ? 0 : 1);

        QStringList kept;
        for (auto it = d.KeyColumnTypes.cbegin(); it != d.KeyColumnTypes.cend(); ++it)
            kept << it.key() + QLatin1Char('=') + it.value();
        // Sorted so the comparison does not depend on the order in which the container yields its
        // entries.
        kept.sort();
        EXPECT_EQ(s(kept.join(QLatin1Char(';'))), c.keyTypes);
    }
    // Widths are given in twips and sent through pixels and back, so the expected value carries
    // the same rounding as the width the grid stores.
    for (const auto& [col, twips] : {std::pair{0, 3500}, {1, 1950}, {2, 450}})
        EXPECT_EQ(d.eFieldsFlexGrid.ColWidth(col), forms::toTwips(forms::toPixels(twips)));
    for (const auto& [col, twips] : {std::pair{0, 2500}, {1, 850}, {2, 1950}})
        EXPECT_EQ(d.eKeysFlexGrid.ColWidth(col), forms::toTwips(forms::toPixels(twips)));
}

TEST_F(MySqlServer, UnfitFieldAndKeyNamesAreRefused) {
    const QString db = createDatabase(QStringLiteral("names"));
    // "my col" holds a space and is a unique-key column. "Date" is expected to be refused as a
    // field name. k2 is not unique and is passed over.
    createTable(db, QStringLiteral("odd"),
                QStringLiteral("`my col` INT NOT NULL, `Date` DATE, ok VARCHAR(5), "
                               "UNIQUE KEY uk (`my col`), KEY k2 (ok)"));
    const Account a = createUser({db});

    ScriptedInteraction ui;
    frmMySql d;
    forms::Load(d);
    chooseTable(d, a, db, QStringLiteral("odd"));
    for (const QString& refused : {QStringLiteral("my col"), QStringLiteral("Date")})
        ui.expectMsgBox(AppTitle,
                        QStringLiteral("VORN does not reserved word and special characters in "
                                       "field names\r\n") +
                            sources::CheckFieldName(refused) + QStringLiteral("\r\nField '") +
                            refused + QStringLiteral("' will NOT be added to the field list"),
                        forms::vbCritical);
    // The key refusal is expected after the two field refusals, and it names the key column. The
    // key text says "field list" as the dialog shows it.
    ui.expectMsgBox(AppTitle,
                    QStringLiteral("VORN does not support spaces( ) in key names\r\nKey 'my col' "
                                   "will NOT be added to the field list"),
                    forms::vbCritical);
    d.eGetFields.setValue(true);
    ui.verify();

    EXPECT_EQ(gridRows(d.eFieldsFlexGrid),
              FieldHeading + QStringList{"ok|varchar(5)|utf8mb4_general_ci"});
    EXPECT_EQ(gridRows(d.eKeysFlexGrid), KeyHeading);
    EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("1"));
    // Refusing the only unique key column leaves the unique-key counter at 0, which is what Ok
    // checks.
    EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("0"));

    // Without a usable unique key nothing is handed over.
    ui.expectMsgBox(AppTitle, OkWithoutKey, forms::vbExclamation);
    // Ok with one field but no unique key shows OkWithoutKey and leaves the dialog loaded.
    d.eOk.setValue(true);
    EXPECT_TRUE(d.Loaded());
}

TEST_F(MySqlServer, AWrongPasswordFailsWithEveryDiagnosticRecord) {
    const QString db = createDatabase(QStringLiteral("pw"));
    createTable(db, QStringLiteral("items"), QStringLiteral("id INT PRIMARY KEY, name TEXT"));
    const Account a = createUser({db});

    ScriptedInteraction ui;
    frmMySql d;
    forms::Load(d);
    chooseTable(d, a, db, QStringLiteral("items"));
    // A good listing first, so the test can show that the failed attempts below leave its results
    // in place.
    d.eGetFields.setValue(true);
    const QStringList fields = gridRows(d.eFieldsFlexGrid);
    const QStringList keys = gridRows(d.eKeysFlexGrid);
    const QStringList dbs = itemsOf(d.eListOfDatabase);
    const QStringList tables = itemsOf(d.eListOfTables);

    const QString wrong = a.password + QStringLiteral("x");
    const QString wrongShown =
        QStringLiteral("ODBC;DSN=%1;database=%2;uid=%3;pwd=****").arg(*dsn, db, a.user);
    // The three listing functions are called directly with the wrong password. Each returns its
    // failure text instead of showing it.
    struct Step {
        const char* name;
        std::function<QString()> list;
    } const steps[] = {
        {"databases", [&] { return ListMySQLDatabases(d, *dsn, a.user, wrong, db); }},
        {"tables", [&] { return ListMySQLTables(d, *dsn, a.user, wrong); }},
        {"fields and keys", [&] { return ListMySQLFieldsAndKeys(d, *dsn, a.user, wrong); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step so the check on the connect text proves that this step wrote
        // it.
        d.eTxtConnectStr.setText(QString());
        const QString failure = step.list();

        // For example "Access denied…\r\nError number: 1045\rAccess denied…\r\n" splits into the
        // message, one record line and a trailing empty element. That is why the loop stops one
        // short of the end.
        const QStringList lines = failure.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 3) << s(failure);
        EXPECT_TRUE(lines.first().contains(QStringLiteral("Access denied"))) << s(failure);
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Error number: 1045\r"))) << s(failure);
        // The text after the \r of the first record repeats the first line.
        EXPECT_EQ(lines.at(1).mid(lines.at(1).indexOf(u'\r') + 1), lines.first());
        for (int i = 1; i < lines.size() - 1; ++i)
            EXPECT_TRUE(lines.at(i).startsWith(QStringLiteral("Error number: "))) << s(lines.at(i));
        EXPECT_TRUE(failure.endsWith(QStringLiteral("\r\n")));
        EXPECT_FALSE(failure.contains(wrong));

        // Only the connect text shows the attempt.
        EXPECT_EQ(d.eTxtConnectStr.Text(), wrongShown);
        EXPECT_EQ(itemsOf(d.eListOfDatabase), dbs);
        EXPECT_EQ(itemsOf(d.eListOfTables), tables);
        EXPECT_EQ(gridRows(d.eFieldsFlexGrid), fields);
        EXPECT_EQ(gridRows(d.eKeysFlexGrid), keys);
        // The counters still hold the good listing of items: one field (name) and one unique key
        // (id).
        EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("1"));
        EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("1"));
    }

    // Through the button the text is shown with the stop icon.
    ui.expectMsgBox(AppTitle, QString(), forms::vbCritical);
    // Pressing the button with the wrong password shows the same kind of text, under a critical
    // icon.
    d.ePWD.setText(wrong);
    d.eDoListDatabases.setValue(true);
    ui.verify();
    ASSERT_FALSE(ui.seen().empty());
    EXPECT_TRUE(ui.seen().back().text.contains(QStringLiteral("Error number: 1045\r")));
}

TEST_F(MySqlServer, UnreachableSources) {
    const QString db = createDatabase(QStringLiteral("src"));
    const Account a = createUser({db});
    const Account adminAccount{*adminUser, *adminPassword};
    // The unknown database is tried with the admin account, so the server reports an unknown
    // database (1049) rather than denied access. The test user asking for "mysql" gets 1044,
    // access denied to that database.
    const struct {
        const char* name;
        QString dsn;
        Account account;
        QString database;
        const char* expected; // in the failure text
    } cases[] = {
        {"(None)", QStringLiteral("(None)"), a, db, "Data source name not found"},
        {"unknown database", *dsn, adminAccount, db + QStringLiteral("nope"),
         "Error number: 1049\r"},
        {"database of someone else", *dsn, a, QStringLiteral("mysql"), "Error number: 1044\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction ui;
        ui.expectMsgBox(AppTitle, QString(), forms::vbCritical);
        frmMySql d;
        forms::Load(d);
        signIn(d, c.account, c.database);
        // signIn set the fixture's data source; this line replaces it with the case's own.
        d.ecboDSNList.setText(c.dsn);
        d.eDoListDatabases.setValue(true);
        ui.verify();
        ASSERT_EQ(ui.seen().size(), 1u);
        EXPECT_TRUE(ui.seen().front().text.contains(QString::fromUtf8(c.expected)))
            << s(ui.seen().front().text);
        EXPECT_EQ(d.eListOfDatabase.ListCount(), 0);
    }
}

// ---------------------------------------------------------------- the dialog

TEST(frmMySqlDialog, ChoicesEmptyWhatDependsOnThem) {
    ScriptedInteraction ui;
    frmMySql d;
    forms::Load(d);
    EXPECT_EQ(d.ecboDSNList.List(0), QStringLiteral("(None)"));

    // Fills everything that depends on a chosen database or table, so each choice below can be
    // shown to empty it.
    const auto fillBelowDatabase = [&d] {
        d.eSelectedTable.setText(QStringLiteral("old"));
        d.eListOfTables.AddItem(QStringLiteral("old"));
        d.eFieldsFlexGrid.setRows(3);
        d.eKeysFlexGrid.setRows(2);
        d.eNumOfFIelds.setText(QStringLiteral("2"));
        d.eNumOfKeys.setText(QStringLiteral("1"));
        d.eNumOfKeysUInique.setText(QStringLiteral("1"));
        d.KeyColumnTypes.insert(QStringLiteral("id"), QStringLiteral("int(11)"));
    };
    const auto expectEmptyGrids = [&d] {
        EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
        EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
        EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("0"));
        EXPECT_EQ(d.eNumOfKeys.Text(), QStringLiteral("0"));
        EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("0"));
        EXPECT_TRUE(d.KeyColumnTypes.isEmpty());
    };

    d.eListOfDatabase.AddItem(QStringLiteral("shop"));
    d.eListOfDatabase.AddItem(QStringLiteral("stock"));
    fillBelowDatabase();
    // Choosing a database clears the chosen table, the table list, both grids, the counters and
    // KeyColumnTypes.
    d.eListOfDatabase.setListIndex(1);
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), QStringLiteral("stock"));
    EXPECT_EQ(d.eSelectedTable.Text(), QString());
    EXPECT_EQ(d.eListOfTables.ListCount(), 0);
    expectEmptyGrids();

    // An edit that names no entry leaves no database chosen.
    fillBelowDatabase();
    // "sto" only starts an entry and names none, so the chosen database is emptied along with
    // everything below it.
    d.eListOfDatabase.setText(QStringLiteral("sto"));
    EXPECT_EQ(d.eSelectedDatabaseName.Text(), QString());
    EXPECT_EQ(d.eListOfTables.ListCount(), 0);
    expectEmptyGrids();

    d.eListOfTables.AddItem(QStringLiteral("items"));
    d.eListOfTables.AddItem(QStringLiteral("orders"));
    fillBelowDatabase();
    d.eListOfTables.setListIndex(1);
    EXPECT_EQ(d.eSelectedTable.Text(), QStringLiteral("orders"));
    // Three entries: items, orders and the "old" that fillBelowDatabase added. Choosing a table
    // keeps the table list but empties the grids.
    EXPECT_EQ(d.eListOfTables.ListCount(), 3);
    expectEmptyGrids();
    d.eListOfTables.setText(QStringLiteral("x"));
    EXPECT_EQ(d.eSelectedTable.Text(), QString());

    // Nothing is listed without a database, or without a table.
    d.eSelectedDatabaseName.setText(QString());
    // Each box is expected before its button is pressed, since the message shows while the press
    // runs.
    ui.expectMsgBox(AppTitle,
                    QStringLiteral("You have to select a database before listing the tables"),
                    forms::vbCritical);
    d.eListTables.setValue(true);
    d.eSelectedTable.setText(QString());
    ui.expectMsgBox(AppTitle,
                    QStringLiteral("You have to select a table to list the definition from"),
                    forms::vbCritical);
    d.eGetFields.setValue(true);
    // Neither refused command reached the server, so no connect text was written.
    EXPECT_EQ(d.eTxtConnectStr.Text(), QString());
}

// The main window holds earlier results, which a refused Ok must leave untouched.
TEST(frmMySqlDialog, OkWithoutFieldsOrWithoutKeyChangesNothing) {
    resetImportedTables();
    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    workbench::MainForm = &m;
    m.eListOfFields.AddItem(QStringLiteral("earlier"));
    m.eFinalDSN.setText(QStringLiteral("conntemp.open \"earlier\""));

    frmMySql d;
    forms::Load(d);
    ui.expectMsgBox(AppTitle, OkWithoutFields, forms::vbExclamation);
    d.eOk.setValue(true);

    // The counters are what decides, whatever the grids show.
    d.eNumOfFIelds.setText(QStringLiteral("2"));
    ui.expectMsgBox(AppTitle, OkWithoutKey, forms::vbExclamation);
    d.eOk.setValue(true);
    ui.verify();

    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(itemsOf(m.eListOfFields), QStringList{QStringLiteral("earlier")});
    EXPECT_EQ(m.eFinalDSN.Text(), QStringLiteral("conntemp.open \"earlier\""));
    // Nothing was handed over, so the field array was never dimensioned.
    EXPECT_FALSE(project::OdbcFieldInfo.dimensioned());
    EXPECT_EQ(project::OdbcFieldInfoCount, 0);
    workbench::MainForm = nullptr;
}

// ---------------------------------------------------------------- stored sign-in values

TEST(ServerSignIn, StoredWithThePasswordProtected) {
    using namespace sources;
    // A store of its own, whatever other tests of this program stored.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The settings file lives under this directory, so the test reads and writes a store of its
    // own.
    qputenv("XDG_CONFIG_HOME", QByteArray(testenv::tempDir().c_str()));
    struct Restore {
        QByteArray value;
        // The destructor restores the previous value when the test ends, including after an ASSERT
        // returns early.
        ~Restore() { qputenv("XDG_CONFIG_HOME", value); }
    } restore{config};
    // An empty store reads as a default ServerSignIn.
    EXPECT_EQ(LoadServerSignIn(), ServerSignIn{});

    const ServerSignIn values{QStringLiteral("shop dsn"), QStringLiteral("web"),
                              QStringLiteral("pw;with}odd{chars")};
    SaveServerSignIn(values);
    EXPECT_EQ(LoadServerSignIn(), values);
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("ecboDSNList")), values.dataSource);
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("eUID")), values.userName);
    // The data source and user are stored as typed, but the stored password differs from the typed
    // one.
    EXPECT_NE(platform::GetAppSetting(QStringLiteral("ePWD")), values.password);
    // Reads at most 1 << 20 = 1048576 bytes of the settings file, more than enough to search it
    // for the password text.
    const QByteArray file = platform::ReadWholeFile(platform::SettingsFile(AppTitle), 1 << 20);
    EXPECT_FALSE(file.contains("pw;with")) << file.constData();

    // A password an earlier run stored in clear is still read.
    platform::SaveAppSetting(QStringLiteral("ePWD"), QStringLiteral("legacy"));
    EXPECT_EQ(LoadServerSignIn().password, QStringLiteral("legacy"));
}

TEST(ServerSignIn, TheDialogRestoresAndStoresItsFourValues) {
    ScriptedInteraction ui;
    // The data source "not-offered" is none of the list entries, yet it is shown as the box's
    // text.
    sources::SaveServerSignIn(
        {QStringLiteral("not-offered"), QStringLiteral("reader"), QStringLiteral("s3cret")});
    platform::SaveAppSetting(QStringLiteral("eDatabaseName"), QStringLiteral("shop"));
    {
        frmMySql d;
        forms::Load(d);
        // A stored data source need not be among the entries.
        EXPECT_EQ(d.ecboDSNList.Text(), QStringLiteral("not-offered"));
        EXPECT_EQ(d.eUID.Text(), QStringLiteral("reader"));
        EXPECT_EQ(d.ePWD.Text(), QStringLiteral("s3cret"));
        // The password box masks what it shows.
        EXPECT_EQ(d.ePWD.kind(), forms::TextBox::Password);
        EXPECT_EQ(d.eDatabaseName.Text(), QStringLiteral("shop"));

        d.ecboDSNList.setText(QStringLiteral("(None)"));
        d.eUID.setText(QStringLiteral("writer"));
        d.ePWD.setText(QString());
        d.eDatabaseName.setText(QStringLiteral("stock"));
        // Cancel stores all four values and unloads the dialog; the empty password is stored
        // empty.
        d.cmdCancel.setValue(true);
        EXPECT_FALSE(d.Loaded());
    }
    EXPECT_EQ(sources::LoadServerSignIn(),
              (sources::ServerSignIn{QStringLiteral("(None)"), QStringLiteral("writer"), {}}));
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("eDatabaseName")), QStringLiteral("stock"));

    // The window's close box stores them as well.
    frmMySql d;
    forms::Load(d);
    d.Show();
    d.eUID.setText(QStringLiteral("closer"));
    // Closing the window stores the values as Cancel does.
    d.window()->close();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(sources::LoadServerSignIn().userName, QStringLiteral("closer"));
}

// ---------------------------------------------------------------- hand-over

TEST_F(MySqlServer, OkHandsTheTableOverToTheMainWindow) {
    const QString db = createDatabase(QStringLiteral("shop"));
    // The primary key is (id, code), the reverse of the column order, so the hand-over must follow
    // the key's order.
    createTable(db, QStringLiteral("items"),
                QStringLiteral("code VARCHAR(10) NOT NULL, name VARCHAR(30), "
                               "price DECIMAL(10,2), shape GEOMETRY, made DATETIME, note TEXT, "
                               "id INT NOT NULL, PRIMARY KEY (id, code)"));
    const Account a = createUser({db});

    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    ui.verify();
    workbench::MainForm = &m;
    // Choosing MySQL conversion enables the button that opens frmMySql.
    m.eConvertMYsqlRadio.setValue(true);
    ASSERT_TRUE(m.eSetupmySQLLink.Enabled());
    // What an earlier import left.
    m.eListOfFIeldsSelected.AddItem(QStringLiteral("old"));
    m.eSearchField.AddItem(QStringLiteral("old"));
    m.eDatabases.AddItem(QStringLiteral("oldtable"));
    m.eSortDescending.setValue(true);
    m.eDateFormatNonUS.setValue(true);

    // The lambda runs when the main window opens frmMySql modally and drives the whole import
    // inside it.
    ui.expectModal(QStringLiteral("frmMySql"), [&](forms::Form& f) {
        auto& d = dynamic_cast<frmMySql&>(f);
        chooseTable(d, a, db, QStringLiteral("items"));
        d.eGetFields.setValue(true);
        d.eOk.setValue(true);
    });
    m.eSetupmySQLLink.setValue(true);
    ui.verify();
    EXPECT_FALSE(forms::IsLoaded<frmMySql>());

    // Key columns code and id are left out; the other fields keep the table's column order.
    const QStringList fields{"name", "price", "shape", "made", "note"};
    EXPECT_EQ(itemsOf(m.eListOfFields), fields);
    EXPECT_EQ(itemsOf(m.eKeysort), QStringList{"None"} + fields);
    EXPECT_EQ(m.eKeysort.Text(), QStringLiteral("None"));
    EXPECT_EQ(itemsOf(m.eManuelUniqeKey), fields);
    // The index list follows the key's order, id then code, and its first entry is selected.
    EXPECT_EQ(itemsOf(m.eListOfIndex), (QStringList{"id", "code"}));
    EXPECT_EQ(m.eListOfIndex.ListIndex(), 0);
    EXPECT_EQ(m.eListOfFIeldsSelected.ListCount(), 0);
    EXPECT_EQ(m.eSearchField.ListCount(), 0);
    // Earlier selections and search fields are cleared, and the table list holds only the imported
    // table, selected.
    EXPECT_EQ(itemsOf(m.eDatabases), QStringList{"items"});
    EXPECT_EQ(m.eDatabases.ListIndex(), 0);
    EXPECT_TRUE(m.eSortAscending.Value());
    EXPECT_EQ(m.eLabelFIeldsinTabel.Caption(), QStringLiteral("Fields in table items"));
    EXPECT_EQ(m.eLabelFIeldsInDatabaseselected.Caption(),
              QStringLiteral("Selected fields in table items"));
    EXPECT_EQ(m.eLabelKeysIndatabase.Caption(), QStringLiteral("Unique key fields in table items"));

    // The geometry column has no type word, whatever stood before it.
    EXPECT_EQ(project::OdbcFieldInfo.ubound1(), 5);
    EXPECT_EQ(project::OdbcFieldInfo.ubound2(), 4);
    EXPECT_EQ(odbcRows(project::OdbcFieldInfo, 5),
              (QStringList{"name|30|TEXT", "price|10,2|NUMBER", "shape||", "made|10|DATETIME",
                           "note|255|MEMO"}));
    EXPECT_EQ(project::OdbcFieldInfoKey.ubound1(), 2);
    EXPECT_EQ(project::OdbcFieldInfoKey.ubound2(), 4);
    EXPECT_EQ(odbcRows(project::OdbcFieldInfoKey, 2),
              (QStringList{"id|11|NUMBER", "code|10|TEXT"}));
    EXPECT_EQ(project::OdbcFieldInfoCount, 5);
    EXPECT_EQ(project::OdbcFieldInfoKeyCount, 2);
    EXPECT_EQ(project::FieldInfoCount, 5);
    EXPECT_EQ(project::FieldInfoColumns(), 5);
    EXPECT_EQ(project::FieldInfoCell(5, project::FieldSlot::FieldName).toString(),
              QStringLiteral("note"));

    // The connect line of the generated pages, built from the four boxes.
    EXPECT_TRUE(m.eDSNisMYSql.Value());
    EXPECT_EQ(m.eMySqlserveraddressISP.Text(), *dsn);
    EXPECT_EQ(m.eMySqlDatabaseISP.Text(), db);
    EXPECT_EQ(m.eMySqlusernameISP.Text(), a.user);
    EXPECT_EQ(m.eMySqlpasswordISP.Text(), a.password);
    // The connect line of the generated pages carries the password in plain text, unlike the
    // dialog's masked connect text.
    EXPECT_EQ(s(m.eFinalDSN.Text()),
              s(QStringLiteral("conntemp.Open \"driver={MySql};server=%1;database=%2;uid=%3;"
                               "pwd=%4\"")
                    .arg(*dsn, db, a.user, a.password)));
    // The date option moves to MySQL server, and the US format is not set.
    EXPECT_TRUE(m.eDATEmySQLserver.Value());
    EXPECT_FALSE(m.eDateFormatUS.Value());

    // The sign-in is kept for the next opening of either server dialog.
    EXPECT_EQ(sources::LoadServerSignIn(), (sources::ServerSignIn{*dsn, a.user, a.password}));
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("eDatabaseName")), db);
}

TEST_F(MySqlServer, CancelAfterAListingLeavesTheMainWindowAlone) {
    const QString db = createDatabase(QStringLiteral("cancel"));
    createTable(db, QStringLiteral("items"), QStringLiteral("id INT PRIMARY KEY, name TEXT"));
    const Account a = createUser({db});

    ScriptedInteraction ui;
    workbench::frmMain m;
    forms::Load(m);
    workbench::MainForm = &m;
    m.eListOfFields.AddItem(QStringLiteral("earlier"));
    m.eFinalDSN.setText(QStringLiteral("conntemp.open \"earlier\""));
    // Set so the test can show that Cancel leaves even the date option alone.
    m.eDateMSSQLserver.setValue(true);

    ui.expectModal(QStringLiteral("frmMySql"), [&](forms::Form& f) {
        auto& d = dynamic_cast<frmMySql&>(f);
        chooseTable(d, a, db, QStringLiteral("items"));
        d.eGetFields.setValue(true);
        d.cmdCancel.setValue(true);
    });
    // Calls the click handler directly rather than pressing the button.
    m.eSetupmySQLLink_Click();
    ui.verify();

    EXPECT_EQ(itemsOf(m.eListOfFields), QStringList{"earlier"});
    EXPECT_EQ(m.eFinalDSN.Text(), QStringLiteral("conntemp.open \"earlier\""));
    EXPECT_TRUE(m.eDateMSSQLserver.Value());
    EXPECT_EQ(project::OdbcFieldInfoCount, 0);
    EXPECT_FALSE(project::OdbcFieldInfo.dimensioned());

    // The next opening starts from the same sign-in, with nothing listed.
    forms::collectUnloaded();
    // The reopened dialog shows the stored sign-in, lists nothing and reads 0 fields.
    ui.expectModal(QStringLiteral("frmMySql"), [&](forms::Form& f) {
        auto& d = dynamic_cast<frmMySql&>(f);
        EXPECT_EQ(d.ecboDSNList.Text(), *dsn);
        EXPECT_EQ(d.eUID.Text(), a.user);
        EXPECT_EQ(d.ePWD.Text(), a.password);
        EXPECT_EQ(d.eDatabaseName.Text(), db);
        EXPECT_EQ(d.eListOfDatabase.ListCount(), 0);
        EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("0"));
        d.cmdCancel.setValue(true);
    });
    m.eSetupmySQLLink_Click();
    ui.verify();
}
