// The ODBC import dialog against real data sources: the data source list,
// the connection strings, the steps of listing and reading, the key choice,
// the checks of OK, the hand-over into a real main window and the stored
// sign-in values.
#include "sources/frmODBCLogon.h"

#include "OdbcTestSources.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "support/ControlText.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QFile>
#include <QMainWindow>
#include <gtest/gtest.h>

using forms::testing::ScriptedInteraction;
using sources::frmODBCLogon;
using testenv::choose;

namespace {

// Every message box the dialog raises in these tests carries the application title, so
// expectations are built from it.
const QString Title = platform::AppTitle;
// OK shows this when there is nothing to hand over. In the tests below that happens after a read
// with no importable field, after a failed read, when the table or string no longer matches the
// read, and when the only field became the key.
const QString LoadFieldsFirst = QStringLiteral(
    "You have to load the fields from the ODBC source, before you can return to the Main form");
// OK shows this when fields are loaded but the key list is empty.
const QString ChooseAKey =
    QStringLiteral("You have to select a unique key , before you can return to the Main form");
// Adding a field while the key list already holds one shows this, whatever field is chosen.
const QString OneKeyOnly = QStringLiteral(
    "You can only select on unique key. To select another pls. remove the selected first");
// The unixODBC driver manager's message for a connection string that names no data source, as it
// is with "(None)" chosen.
const QString NoDriverText =
    QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver "
                   "specified");

// Copies the entries, in order, of any list-like control that has ListCount and List(i), so whole
// lists compare in one EXPECT_EQ.
template <class List> QStringList itemsOf(const List& l) {
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        out << l.List(i);
    return out;
}

// The tests rely on setting a command button's value to true to run that button's click action, as
// a user's press would.
void press(forms::CommandButton& b) {
    b.setValue(true);
}

// Reads the raw bytes of the application's settings file so a test can search them for a password
// in clear. A missing or unreadable file gives an empty array, which contains nothing.
QByteArray settingsFileText() {
    QFile f(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------- sources

const QStringList SqliteTables = {
    "CREATE TABLE kinds (id INTEGER PRIMARY KEY, name VARCHAR(40), memo TEXT, d DATE, "
    "ts TIMESTAMP, f FLOAT, b BOOLEAN, bl BLOB, c CHAR(3), ti TINYINT, bi BIGINT, tm TIME)",
    "CREATE TABLE blobs (picture BLOB)",
    "CREATE TABLE single (only_one INTEGER)",
};

// Each item is "name;display size;type word;defined size;ADO name". The table has twelve columns
// but only eleven items, because the BLOB column bl is not imported.
const QStringList SqliteKindsItems = {
    "id;5;NUMBER;4;adInteger",
    "name;40;TEXT;40;adVarChar",
    "memo;65536;TEXT;65536;adLongVarChar",
    "d;16;DATETIME;6;adDBDate",
    "ts;16;DATETIME;16;adDBTimeStamp",
    "f;12;NUMBER;8;adDouble",
    "b;5;BOOLEAN;2;adBoolean",
    "c;3;TEXT;3;adVarChar",
    "ti;5;NUMBER;1;adTinyInt",
    "bi;5;NUMBER;8;adBigInt",
    "tm;16;DATETIME;6;adDBTime",
};

// The tables give a single-column key, a two-column key, a table with no key and a view. The view
// is listed among the tables like the others.
const QStringList MariaDbTables = {
    "CREATE TABLE people (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40) NOT NULL, "
    "code CHAR(3), notes TEXT, born DATE, seen DATETIME, height DOUBLE, weight FLOAT, "
    "active BOOLEAN, salary DECIMAL(10,2), photo BLOB, age TINYINT UNSIGNED, visits SMALLINT, "
    "big BIGINT, ubig BIGINT UNSIGNED, uid INT UNSIGNED, at TIME, raw VARBINARY(8))",
    "CREATE TABLE order_lines (order_no INT, line INT, qty INT, PRIMARY KEY (order_no, line))",
    "CREATE TABLE notes (body TEXT)",
    "CREATE VIEW big_orders AS SELECT * FROM order_lines WHERE qty > 10",
};

// Text columns come as the wide types from the Unicode driver; they are
// imported as text all the same.
const QStringList MariaDbPeopleItems = {
    "id;5;NUMBER;4;adInteger",
    "name;40;TEXT;40;adVarChar",
    "code;3;TEXT;3;adWChar",
    "notes;65535;TEXT;65535;adLongVarChar",
    "born;16;DATETIME;6;adDBDate",
    "seen;16;DATETIME;16;adDBTimeStamp",
    "height;12;NUMBER;8;adDouble",
    "weight;12;NUMBER;4;adSingle",
    "active;5;NUMBER;1;adTinyInt",
    "salary;8;NUMBER;19;adNumeric",
    "age;10;NUMBER;1;adUnsignedTinyInt",
    "visits;5;NUMBER;2;adSmallInt",
    "big;5;NUMBER;8;adBigInt",
    "ubig;8;NUMBER;19;adNumeric",
    "uid;5;NUMBER;8;adBigInt",
    "at;16;DATETIME;6;adDBTime",
};

// The string the dialog builds once a catalog is chosen and the tables are listed. Its attributes
// are PROVIDER, Initial catalog, DSN, UID and PWD, in that order, each ended by ";".
QString mariaDbTableString(const odbctest::MariaDbSource& db) {
    return QStringLiteral("PROVIDER=MSDASQL;Initial catalog=%1;DSN=%2;UID=%3;PWD=%4;")
        .arg(db.database, db.dsn, db.user, db.password);
}

// Signs in to the MariaDB data source, chooses the test's own catalog and
// lists its tables.
void listMariaDbTables(frmODBCLogon& d, const odbctest::MariaDbSource& db) {
    choose(d.cboDSNList, db.dsn);
    d.txtUID.setText(db.user);
    d.txtPWD.setText(db.password);
    // Catalogs are listed with the sign-in just typed, and choosing the test catalog fills
    // TxtCatalog. The table listing then puts that value into "Initial catalog".
    press(d.eListCatalogs);
    choose(d.TxtListCatalogs, db.database);
    press(d.eListTables);
}

// Tables of the SQLite source are listed without the catalog step and with empty sign-in values,
// so the string has no "Initial catalog" and reads "UID=;PWD=;".
void listSqliteTables(frmODBCLogon& d, const odbctest::SqliteSource& db) {
    choose(d.cboDSNList, db.dsn);
    d.txtUID.setText(QString());
    d.txtPWD.setText(QString());
    press(d.eListTables);
}

class OdbcImport : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts from an empty store and an empty project.
        platform::SaveAppSetting(QStringLiteral("cboDSNList"), QString());
        platform::SaveAppSetting(QStringLiteral("txtUID"), QString());
        platform::SaveProtectedAppSetting(QStringLiteral("txtPWD"), QString());
        // The project's import tables are global. Resetting them lets a count of 0 later in a test
        // prove that this test's dialog handed nothing over.
        project::OdbcFieldInfo.erase();
        project::OdbcFieldInfoCount = 0;
        project::OdbcFieldInfoKey.erase();
        project::OdbcFieldInfoKeyCount = 0;
        project::FieldInfoCount = 0;
    }
    // The fixture clears the global main-window pointer so no later test reaches a window that has
    // already been destroyed.
    void TearDown() override { workbench::MainForm = nullptr; }
};

} // namespace

// ---------------------------------------------------------------- field items

TEST(OdbcFieldTypes, MapOfAdoTypes) {
    // One row per ADO type number: the ADO name, the type word and the display size the mapping
    // should give.
    const struct {
        int adoType;
        const char* adoName;
        const char* typeWord;
        const char* displaySize; // "" for the defined size
    } cases[] = {
        {2, "adSmallInt", "NUMBER", "5"},
        {3, "adInteger", "NUMBER", "5"},
        {4, "adSingle", "NUMBER", "12"},
        {5, "adDouble", "NUMBER", "12"},
        {6, "adCurrency", "CURRENCY", "8"},
        {7, "adDate", "DATETIME", "16"},
        {8, "adBSTR", "TEXT", ""},
        {11, "adBoolean", "BOOLEAN", "5"},
        {14, "adDecimal", "NUMBER", "10"},
        {16, "adTinyInt", "NUMBER", "5"},
        {17, "adUnsignedTinyInt", "NUMBER", "10"},
        {18, "adUnsignedSmallInt", "NUMBER", "8"},
        {19, "adUnsignedInt", "NUMBER", "8"},
        {20, "adBigInt", "NUMBER", "5"},
        {21, "adUnsignedBigInt", "NUMBER", "12"},
        {129, "adChar", "TEXT", ""},
        {130, "adWChar", "TEXT", ""},
        {131, "adNumeric", "NUMBER", "8"},
        {133, "adDBDate", "DATETIME", "16"},
        {134, "adDBTime", "DATETIME", "16"},
        {135, "adDBTimeStamp", "DATETIME", "16"},
        {139, "adVarNumeric", "NUMBER", "12"},
        {200, "adVarChar", "TEXT", ""},
        {201, "adLongVarChar", "TEXT", ""},
        // The wide twins of the Unicode drivers.
        {202, "adVarChar", "TEXT", ""},
        {203, "adLongVarChar", "TEXT", ""},
        // Not imported.
        {0, "", "", ""},
        {12, "", "", ""},
        {72, "", "", ""},
        {128, "", "", ""},
        {204, "", "", ""},
        {205, "", "", ""},
        {64, "", "", ""},
        {-1, "", "", ""},
    };
    // Every call passes 77 as the defined size, so a display size of 77 shows that the mapping
    // took the defined size rather than a fixed one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adoType);
        const auto t = sources::OdbcFieldTypeOf(c.adoType, 77);
        EXPECT_EQ(t.typeWord, QString::fromLatin1(c.typeWord));
        EXPECT_EQ(t.adoName, QString::fromLatin1(c.adoName));
        // The expected display size is the row's fixed value if it has one, else 77 for any
        // imported type, else empty. Example: 200 has no fixed size and the word TEXT, so 77 is
        // expected. 12 has no word, so empty is expected.
        const QString size = *c.displaySize ? QString::fromLatin1(c.displaySize)
                             : *c.typeWord  ? QStringLiteral("77")
                                            : QString();
        EXPECT_EQ(t.displaySize, size);
        // No item for a type without a type word.
        EXPECT_EQ(sources::OdbcFieldItem(QStringLiteral("f"), c.adoType, 77).isEmpty(),
                  !*c.typeWord);
    }
    // The item puts the display size second and the defined size fourth. For adCurrency both are
    // 8. For 202 the display size is the given 255, and the wide type is named adVarChar.
    EXPECT_EQ(sources::OdbcFieldItem(QStringLiteral("Price"), 6, 8),
              QStringLiteral("Price;8;CURRENCY;8;adCurrency"));
    EXPECT_EQ(sources::OdbcFieldItem(QStringLiteral("Title"), 202, 255),
              QStringLiteral("Title;255;TEXT;255;adVarChar"));
}

// SplitOdbcFieldItem counts the last four ";" separators from the right, so the name keeps any ";"
// of its own. Example: "a;b;5;NUMBER;4;adInteger" gives the name "a;b". The parts are trimmed.
// Text with no separator becomes the name alone, with empty size and word.
TEST(OdbcFieldTypes, ItemsReadBack) {
    const struct {
        const char* item;
        const char* name;
        const char* size;
        const char* word;
    } cases[] = {
        {"Title;40;TEXT;40;adVarChar", "Title", "40", "TEXT"},
        {" Title ; 40 ; TEXT ;40;adVarChar", "Title", "40", "TEXT"},
        {"a;b;5;NUMBER;4;adInteger", "a;b", "5", "NUMBER"},
        {";;12;NUMBER;8;adDouble", ";", "12", "NUMBER"},
        // Not an item of a read: a key name as the primary-key listing adds it.
        {"PRIMARY", "PRIMARY", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto p = sources::SplitOdbcFieldItem(QString::fromLatin1(c.item));
        EXPECT_EQ(p.name, QString::fromLatin1(c.name));
        EXPECT_EQ(p.size, QString::fromLatin1(c.size));
        EXPECT_EQ(p.typeWord, QString::fromLatin1(c.word));
    }
}

// ---------------------------------------------------------------- data source list

TEST_F(OdbcImport, DataSourceListLeavesOutDriverEntries) {
    // The ini holds eleven sources, all with the SQLite3 driver and a database path that does not
    // exist. Only the listing is tested, so no connection is made.
    QString ini;
    // These are the names this test wrote, plus "(None)". Only these are compared against what the
    // dialog offers.
    QStringList ours{QStringLiteral("(None)")};
    for (const char* name : {"Alpha", "My Excel Files", "my excel files", "dBASE Files Archive",
                             "Old dBase Files", "MS Access Database", "FoxPro Files 2",
                             "Visual FoxPro Tables", "Visual FoxPro Database", "Excel", "Zeta"}) {
        ini += QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=/nonexistent/x.db\n\n")
                   .arg(QLatin1String(name));
        ours << QLatin1String(name);
    }
    odbctest::PrivateOdbcIni sources(ini, true);
    // The driver manager keeps the system folder it found first in this
    // process, so the test servers' data sources may be listed as well.
    const auto offeredOfOurs = [&](const forms::ComboBox& list) {
        QStringList out;
        for (const QString& item : itemsOf(list))
            if (ours.contains(item))
                out << item;
        return out;
    };
    // The ini order is kept, behind "(None)". One left-out name stays offered in its lower-case
    // spelling, so the exclusion compares names with case.
    const QStringList offered = {"(None)", "Alpha", "my excel files", "Excel", "Zeta"};

    // The stored setting of the last data source, and what the combo box shows after Load. A
    // stored name that is not offered, or that differs in case, falls back to "(None)".
    const struct {
        const char* stored;
        const char* chosen;
    } cases[] = {
        {"", "(None)"},
        {"Zeta", "Zeta"},
        {"my excel files", "my excel files"},
        {"zeta", "(None)"},           // compared with case
        {"My Excel Files", "(None)"}, // not offered
        {"Gone", "(None)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Saved before Load, because the dialog reads the stored name when it loads.
        platform::SaveAppSetting(QStringLiteral("cboDSNList"), QString::fromLatin1(c.stored));
        ScriptedInteraction si;
        frmODBCLogon d;
        forms::Load(d);
        EXPECT_EQ(offeredOfOurs(d.cboDSNList), offered);
        EXPECT_EQ(d.cboDSNList.Text(), QString::fromLatin1(c.chosen));
        // Unloading here means the next row's Load builds a fresh dialog from the new setting.
        forms::Unload(d);
    }
}

// ---------------------------------------------------------------- connection strings

TEST_F(OdbcImport, ConnectionStrings) {
    ODBCTEST_SQLITE(db, SqliteTables);
    const QString dsn = db.dsn;
    const struct {
        // An empty name makes the row keep "(None)" instead of choosing a source.
        QString dataSource; // "" for "(None)"
        QString uid, pwd, catalog;
        // The string after listing catalogs and after listing tables, each in full and as
        // eTxtConnectStr shows it with the password masked.
        QString catalogString, catalogShown, tableString, tableShown;
    } cases[] = {
        {"", "", "", "", "UID=;PWD=;", "UID=;PWD=;", "PROVIDER=MSDASQL;UID=;PWD=;",
         "PROVIDER=MSDASQL;UID=;PWD=;"},
        {"", "sa", "se;cret", "sales", "UID=sa;PWD={se;cret};", "UID=sa;PWD=****;",
         "PROVIDER=MSDASQL;Initial catalog=sales;UID=sa;PWD={se;cret};",
         "PROVIDER=MSDASQL;Initial catalog=sales;UID=sa;PWD=****;"},
        // Values that try to add attributes of their own stay one value.
        {"", "x;DSN=other", "", "c;DSN=evil", "UID={x;DSN=other};PWD=;", "UID={x;DSN=other};PWD=;",
         "PROVIDER=MSDASQL;Initial catalog={c;DSN=evil};UID={x;DSN=other};PWD=;",
         "PROVIDER=MSDASQL;Initial catalog={c;DSN=evil};UID={x;DSN=other};PWD=;"},
        {dsn, "u", "p}w", "", "DSN=" + dsn + ";UID=u;PWD={p}}w};",
         "DSN=" + dsn + ";UID=u;PWD=****;", "PROVIDER=MSDASQL;DSN=" + dsn + ";UID=u;PWD={p}}w};",
         "PROVIDER=MSDASQL;DSN=" + dsn + ";UID=u;PWD=****;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableString.toStdString());
        ScriptedInteraction si;
        frmODBCLogon d;
        forms::Load(d);
        if (!c.dataSource.isEmpty())
            choose(d.cboDSNList, c.dataSource);
        d.txtUID.setText(c.uid);
        d.txtPWD.setText(c.pwd);
        d.TxtCatalog.setText(c.catalog);
        // Only a named data source can be reached. With "(None)" both listings fail and raise the
        // driver manager's message, so those boxes are scripted before each press.
        const bool reachable = !c.dataSource.isEmpty();
        if (!reachable)
            si.expectMsgBox(Title, NoDriverText + QStringLiteral("\r\n"), forms::vbExclamation);
        press(d.eListCatalogs);
        // The string is built before connecting, so it stays set even when the connection fails.
        EXPECT_EQ(d.ConnectString(), c.catalogString);
        EXPECT_EQ(d.eTxtConnectStr.Text(), c.catalogShown);

        // The table failure box puts a number in front of the driver text and the step's name
        // after it.
        if (!reachable)
            si.expectMsgBox(Title,
                            QStringLiteral("-2147467259 ") + NoDriverText +
                                QStringLiteral(" List Tables in ODBC"),
                            forms::vbOKOnly);
        press(d.eListTables);
        EXPECT_EQ(d.ConnectString(), c.tableString);
        EXPECT_EQ(d.eTxtConnectStr.Text(), c.tableShown);
        QStringList keys;
        // Parsing the dialog's string back shows that braced values added no attributes. Example:
        // with catalog "c;DSN=evil" and no source, the keys are PROVIDER, Initial catalog, UID and
        // PWD, with no DSN.
        for (const auto& a : platform::odbc::ParseConnectionString(d.ConnectString()))
            keys << a.key;
        QStringList expectedKeys{"PROVIDER"};
        if (!c.catalog.isEmpty())
            expectedKeys << "Initial catalog";
        if (reachable)
            expectedKeys << "DSN";
        expectedKeys << "UID"
                     << "PWD";
        EXPECT_EQ(keys, expectedKeys);
        // The first table is chosen when there is one.
        EXPECT_EQ(d.txtDatabase.Text(), reachable ? QStringLiteral("kinds") : QString());
        si.verify();
        forms::Unload(d);
    }
}

// ---------------------------------------------------------------- the steps

TEST_F(OdbcImport, TheStepsOfAnImportOnMariaDb) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ScriptedInteraction si;
    frmODBCLogon d;
    forms::Load(d);
    choose(d.cboDSNList, db.dsn);
    d.txtUID.setText(db.user);
    d.txtPWD.setText(db.password);

    // Catalogs: the first one is chosen, which empties the string again.
    press(d.eListCatalogs);
    // This is an ASSERT because the choose below would fail if the test catalog were not listed.
    ASSERT_TRUE(itemsOf(d.TxtListCatalogs).contains(db.database));
    EXPECT_EQ(d.TxtCatalog.Text(), d.TxtListCatalogs.List(0));
    EXPECT_EQ(d.ConnectString(), QString());
    EXPECT_EQ(d.eTxtConnectStr.Text(), QString());

    choose(d.TxtListCatalogs, db.database);
    EXPECT_EQ(d.TxtCatalog.Text(), db.database);

    // Tables of that catalog, the first one chosen.
    press(d.eListTables);
    // The view is listed among the tables. MariaDB returns the names sorted here, while the SQLite
    // test below gets them in creation order.
    EXPECT_EQ(itemsOf(d.TxtListTables),
              (QStringList{"big_orders", "notes", "order_lines", "people"}));
    EXPECT_EQ(d.txtDatabase.Text(), QStringLiteral("big_orders"));
    EXPECT_EQ(d.ConnectString(), mariaDbTableString(db));
    EXPECT_EQ(d.eTxtConnectStr.Text(),
              QStringLiteral("PROVIDER=MSDASQL;Initial catalog=%1;DSN=%2;UID=%3;PWD=****;")
                  .arg(db.database, db.dsn, db.user));

    // Choosing a table changes only txtDatabase. The catalog and the string stay as the listing
    // built them.
    choose(d.TxtListTables, QStringLiteral("people"));
    EXPECT_EQ(d.txtDatabase.Text(), QStringLiteral("people"));
    EXPECT_EQ(d.TxtCatalog.Text(), db.database);
    EXPECT_EQ(d.ConnectString(), mariaDbTableString(db));

    press(d.eGetFields);
    EXPECT_EQ(itemsOf(d.eListOfFIeldsinTable), MariaDbPeopleItems);
    // FieldReadCount equals the items the read added, sixteen here, and the read counts as
    // complete.
    EXPECT_EQ(d.FieldReadCount(), MariaDbPeopleItems.size());
    EXPECT_TRUE(d.FieldReadComplete());
    // The project's count waits for OK.
    EXPECT_EQ(project::OdbcFieldInfoCount, 0);

    // The key: the chosen field moves, the first remaining one is chosen and
    // named in the list's tip.
    choose(d.eListOfFIeldsinTable, MariaDbPeopleItems[0]);
    press(d.eAddField);
    // The key list holds the moved item. The remaining list starts at the old second item, which
    // is now at index 0 and shown in the tip.
    EXPECT_EQ(itemsOf(d.eListOfKeys), QStringList{MariaDbPeopleItems[0]});
    EXPECT_EQ(itemsOf(d.eListOfFIeldsinTable), MariaDbPeopleItems.mid(1));
    EXPECT_EQ(d.eListOfFIeldsinTable.ListIndex(), 0);
    EXPECT_EQ(d.eListOfFIeldsinTable.ToolTipText(), MariaDbPeopleItems[1]);

    // Choosing another table empties fields and key; the string stays.
    choose(d.TxtListTables, QStringLiteral("notes"));
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);
    EXPECT_EQ(d.eListOfKeys.ListCount(), 0);
    EXPECT_EQ(d.txtDatabase.Text(), QStringLiteral("notes"));
    EXPECT_EQ(d.ConnectString(), mariaDbTableString(db));
    press(d.eGetFields);
    EXPECT_EQ(itemsOf(d.eListOfFIeldsinTable), QStringList{"body;65535;TEXT;65535;adLongVarChar"});

    // Choosing another catalog empties tables, string, fields and key.
    d.TxtListCatalogs.setListIndex(0);
    EXPECT_EQ(d.TxtCatalog.Text(), d.TxtListCatalogs.List(0));
    EXPECT_EQ(d.txtDatabase.Text(), QString());
    EXPECT_EQ(d.TxtListTables.ListCount(), 0);
    EXPECT_EQ(d.ConnectString(), QString());
    EXPECT_EQ(d.eTxtConnectStr.Text(), QString());
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);

    // Choosing another data source empties everything.
    press(d.eListTables);
    EXPECT_GT(d.TxtListTables.ListCount(), 0);
    // Index 0 is "(None)".
    d.cboDSNList.setListIndex(0);
    EXPECT_EQ(d.TxtCatalog.Text(), QString());
    EXPECT_EQ(d.TxtListCatalogs.ListCount(), 0);
    EXPECT_EQ(d.txtDatabase.Text(), QString());
    EXPECT_EQ(d.TxtListTables.ListCount(), 0);
    EXPECT_EQ(d.ConnectString(), QString());
    EXPECT_EQ(d.eTxtConnectStr.Text(), QString());
    si.verify();
    forms::Unload(d);
}

TEST_F(OdbcImport, FieldsOfASqliteTable) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ScriptedInteraction si;
    frmODBCLogon d;
    forms::Load(d);
    listSqliteTables(d, db);
    // SQLite returns the tables in the order the statements created them.
    EXPECT_EQ(itemsOf(d.TxtListTables), (QStringList{"kinds", "blobs", "single"}));
    press(d.eGetFields);
    EXPECT_EQ(itemsOf(d.eListOfFIeldsinTable), SqliteKindsItems);
    EXPECT_EQ(d.FieldReadCount(), SqliteKindsItems.size());

    // A table of fields that are not imported: nothing to hand over.
    choose(d.TxtListTables, QStringLiteral("blobs"));
    press(d.eGetFields);
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);
    EXPECT_EQ(d.FieldReadCount(), 0);
    si.expectMsgBox(Title, LoadFieldsFirst, forms::vbExclamation);
    press(d.eOk);
    EXPECT_TRUE(d.Loaded());
    si.verify();
    forms::Unload(d);
}

// A failed read says so, lists the source's key names instead and leaves
// nothing that OK would hand over.
TEST_F(OdbcImport, AReadThatFails) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ScriptedInteraction si;
    frmODBCLogon d;
    forms::Load(d);
    listMariaDbTables(d, db);
    choose(d.TxtListTables, QStringLiteral("people"));
    press(d.eGetFields);
    // A good read comes first, so the later checks show that the failure cleared its list.
    ASSERT_EQ(d.eListOfFIeldsinTable.ListCount(), MariaDbPeopleItems.size());

    d.txtDatabase.setText(QStringLiteral("no_such_table"));
    // This box's text depends on the driver, so it is checked piece by piece below from si.seen().
    si.expectMsgBox(Title, QString(), forms::vbOKOnly);
    press(d.eGetFields);
    si.verify();
    ASSERT_EQ(si.seen().size(), 1u);
    const QString text = si.seen()[0].text;
    // The text starts with a number and the driver's bracketed message, and ends with the name of
    // the step that failed.
    EXPECT_TRUE(text.startsWith(QStringLiteral("-2147217865 ["))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no_such_table' doesn't exist")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" List fields in ODBC"))) << text.toStdString();
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);
    // After the failed read, the key list holds what the key listing returned: three entries named
    // "PRIMARY".
    EXPECT_EQ(itemsOf(d.eListOfKeys), (QStringList{"PRIMARY", "PRIMARY", "PRIMARY"}));
    EXPECT_FALSE(d.FieldReadComplete());
    // The count still holds the earlier read's sixteen while the read is marked incomplete. OK
    // therefore decides by completeness, not by count.
    EXPECT_EQ(d.FieldReadCount(), MariaDbPeopleItems.size());

    si.expectMsgBox(Title, LoadFieldsFirst, forms::vbExclamation);
    press(d.eOk);
    EXPECT_TRUE(d.Loaded());

    // The key listing fails as well when the source cannot be reached.
    d.cboDSNList.setListIndex(0);
    d.txtDatabase.setText(QStringLiteral("people"));
    si.expectMsgBox(Title,
                    QStringLiteral("-2147467259 ") + NoDriverText +
                        QStringLiteral(" List fields in ODBC"),
                    forms::vbOKOnly);
    // The key listing's own failure follows the field read's box and shows the bare driver text.
    si.expectMsgBox(Title, NoDriverText, forms::vbOKOnly);
    press(d.eGetFields);
    si.verify();
    EXPECT_EQ(d.eListOfKeys.ListCount(), 0);
    forms::Unload(d);
}

// OK hands over only what the last complete read gave for the table and the
// connection string now in the dialog.
TEST_F(OdbcImport, OkRefusesListsOfAnotherRead) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ScriptedInteraction si;
    frmODBCLogon d;
    forms::Load(d);
    listMariaDbTables(d, db);
    choose(d.TxtListTables, QStringLiteral("people"));
    press(d.eGetFields);
    choose(d.eListOfFIeldsinTable, MariaDbPeopleItems[0]);
    press(d.eAddField);
    ASSERT_TRUE(d.FieldReadComplete());

    // Another table name typed in.
    d.txtDatabase.setText(QStringLiteral("notes"));
    EXPECT_FALSE(d.FieldReadComplete());
    si.expectMsgBox(Title, LoadFieldsFirst, forms::vbExclamation);
    press(d.eOk);
    // Typing the read's table back restores completeness. The check compares the current name with
    // the read's, and the lists are not cleared.
    d.txtDatabase.setText(QStringLiteral("people"));
    EXPECT_TRUE(d.FieldReadComplete());

    // A table listing that found nothing leaves the lists but not the table
    // and string they came from.
    d.TxtCatalog.setText(db.database + QStringLiteral("_gone"));
    si.expectMsgBox(Title, QString(), forms::vbOKOnly);
    press(d.eListTables);
    // The key chosen before survives the failed listing, but the read no longer counts as complete
    // because the string changed.
    EXPECT_EQ(d.eListOfKeys.ListCount(), 1);
    EXPECT_FALSE(d.FieldReadComplete());
    si.expectMsgBox(Title, LoadFieldsFirst, forms::vbExclamation);
    press(d.eOk);
    EXPECT_TRUE(d.Loaded());
    // The refused OK handed nothing to the project.
    EXPECT_EQ(project::OdbcFieldInfoCount, 0);
    si.verify();
    forms::Unload(d);
}

TEST_F(OdbcImport, ChoosingTheKey) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ScriptedInteraction si;
    frmODBCLogon d;
    forms::Load(d);
    listSqliteTables(d, db);
    press(d.eGetFields);
    // Before anything is chosen, the tip shows a fixed text. Once a field is chosen, the tip shows
    // that field's item.
    EXPECT_EQ(d.eListOfFIeldsinTable.ToolTipText(),
              QStringLiteral("THis are the imported fields from the SQL server"));

    // Nothing chosen: nothing moves, the first field is chosen.
    ASSERT_EQ(d.eListOfFIeldsinTable.ListIndex(), -1);
    press(d.eAddField);
    EXPECT_EQ(d.eListOfKeys.ListCount(), 0);
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), SqliteKindsItems.size());
    EXPECT_EQ(d.eListOfFIeldsinTable.ListIndex(), 0);
    EXPECT_EQ(d.eListOfFIeldsinTable.ToolTipText(), SqliteKindsItems[0]);

    // Item 3 is the DATE column d. Choosing it puts its item into the tip.
    choose(d.eListOfFIeldsinTable, SqliteKindsItems[3]);
    EXPECT_EQ(d.eListOfFIeldsinTable.ToolTipText(), SqliteKindsItems[3]);
    press(d.eAddField);
    EXPECT_EQ(itemsOf(d.eListOfKeys), QStringList{SqliteKindsItems[3]});

    // One key only, whatever is chosen.
    si.expectMsgBox(Title, OneKeyOnly, forms::vbExclamation);
    press(d.eAddField);
    d.eListOfFIeldsinTable.setListIndex(-1);
    si.expectMsgBox(Title, OneKeyOnly, forms::vbExclamation);
    press(d.eAddField);
    EXPECT_EQ(d.eListOfKeys.ListCount(), 1);

    // "<" with nothing chosen moves nothing but chooses the first key.
    d.eListOfKeys.setListIndex(-1);
    press(d.eDelFIeld);
    EXPECT_EQ(d.eListOfKeys.ListCount(), 1);
    EXPECT_EQ(d.eListOfKeys.ListIndex(), 0);
    // The key goes back to the end of the field list.
    press(d.eDelFIeld);
    EXPECT_EQ(d.eListOfKeys.ListCount(), 0);
    QStringList expected = SqliteKindsItems;
    // The key returns at the end rather than at its old place. Example: of eleven items, "d;..."
    // moves from index 3 to index 10.
    expected.move(3, expected.size() - 1);
    EXPECT_EQ(itemsOf(d.eListOfFIeldsinTable), expected);

    // No key chosen.
    si.expectMsgBox(Title, ChooseAKey, forms::vbExclamation);
    press(d.eOk);
    EXPECT_TRUE(d.Loaded());

    // A table whose one field became the key has no fields left.
    choose(d.TxtListTables, QStringLiteral("single"));
    press(d.eGetFields);
    choose(d.eListOfFIeldsinTable, QStringLiteral("only_one;5;NUMBER;4;adInteger"));
    press(d.eAddField);
    EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);
    si.expectMsgBox(Title, LoadFieldsFirst, forms::vbExclamation);
    press(d.eOk);
    EXPECT_TRUE(d.Loaded());
    si.verify();
    forms::Unload(d);
}

// ---------------------------------------------------------------- the hand-over

namespace {

// A main window as the program has it, the ODBC source kind chosen.
struct MainWindow {
    // The window is loaded and registered as the global main form, so the dialog's OK finds it.
    // The ODBC source kind is chosen, as a user would before opening the dialog.
    MainWindow() {
        forms::Load(m);
        workbench::MainForm = &m;
        m.eConvertODBCdatabaseRadio.setValue(true);
    }
    // The global pointer is cleared with the window, so it never outlives it.
    ~MainWindow() { workbench::MainForm = nullptr; }
    workbench::frmMain m;
};

// Keeps the part before the first ";" of each item. Example: "id;5;NUMBER;4;adInteger" gives "id".
QStringList namesOf(const QStringList& items) {
    QStringList out;
    for (const QString& item : items)
        out << item.section(QLatin1Char(';'), 0, 0);
    return out;
}

// What OK leaves in the main window and the project for a table whose
// first field item became the key.
void expectHandedOver(workbench::frmMain& m, const QString& table, const QStringList& items,
                      const QString& dataSource, const QString& connectString,
                      const QString& identifierQuote, const QString& dbmsName) {
    // The field names are every item but the first, which is the key. count includes the key.
    // Example: the eleven SQLite items give ten names and a count of 11.
    const QStringList fields = namesOf(items.mid(1));
    const int count = int(items.size());

    EXPECT_EQ(itemsOf(m.eListOfFields), fields);
    // The sort choice offers "None" ahead of the fields, and "None" is selected.
    EXPECT_EQ(itemsOf(m.eKeysort), QStringList{"None"} + fields);
    EXPECT_EQ(m.eKeysort.Text(), QStringLiteral("None"));
    EXPECT_EQ(itemsOf(m.eManuelUniqeKey), fields);
    // The index list holds only the key's name, and it is selected.
    EXPECT_EQ(itemsOf(m.eListOfIndex), namesOf(items.mid(0, 1)));
    EXPECT_EQ(m.eListOfIndex.ListIndex(), 0);
    EXPECT_EQ(m.eListOfFIeldsSelected.ListCount(), 0);
    EXPECT_EQ(m.eSearchField.ListCount(), 0);
    EXPECT_TRUE(m.eSortAscending.Value());
    EXPECT_EQ(itemsOf(m.eDatabases), QStringList{table});
    EXPECT_EQ(m.eDatabases.ListIndex(), 0);
    EXPECT_EQ(m.eLabelFIeldsinTabel.Caption(), "Fields in table " + table);
    EXPECT_EQ(m.eLabelFIeldsInDatabaseselected.Caption(), "Selected fields in table " + table);
    EXPECT_EQ(m.eLabelKeysIndatabase.Caption(), "Unique key fields in table " + table);

    // The field rows, then the empty row the key left.
    EXPECT_EQ(project::OdbcFieldInfoCount, count);
    EXPECT_EQ(project::OdbcFieldInfo.ubound1(), count);
    // Each row has slots 0 to 4. Slots 1 to 3 take the item's name, display size and type word.
    // Slot 4 stays empty.
    EXPECT_EQ(project::OdbcFieldInfo.ubound2(), 4);
    for (int i = 1; i < count; ++i) {
        const QStringList parts = items[i].split(QLatin1Char(';'));
        SCOPED_TRACE(items[i].toStdString());
        EXPECT_EQ(project::OdbcFieldCell(i, 1).toString(), parts[0]);
        EXPECT_EQ(project::OdbcFieldCell(i, 2).toString(), parts[1]);
        EXPECT_EQ(project::OdbcFieldCell(i, 3).toString(), parts[2]);
        EXPECT_TRUE(project::OdbcFieldCell(i, 4).isEmpty());
    }
    // The last row, where the key would have been, is empty in every slot.
    for (int slot = 0; slot <= 4; ++slot)
        EXPECT_TRUE(project::OdbcFieldCell(count, slot).isEmpty());
    // The key row takes the same three parts from the first item.
    const QStringList key = items[0].split(QLatin1Char(';'));
    EXPECT_EQ(project::OdbcFieldInfoKeyCount, 1);
    EXPECT_EQ(project::OdbcFieldInfoKey.ubound1(), 1);
    EXPECT_EQ(project::OdbcFieldKeyCell(1, 1).toString(), key[0]);
    EXPECT_EQ(project::OdbcFieldKeyCell(1, 2).toString(), key[1]);
    EXPECT_EQ(project::OdbcFieldKeyCell(1, 3).toString(), key[2]);

    // The property table has one column per row, the empty one included.
    EXPECT_EQ(project::FieldInfoCount, count);
    EXPECT_EQ(project::FieldInfo.ubound1(), count);
    // Property row i names field i - 1 of the list, because the rows start at 1.
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(project::FieldInfoCell(i, project::FieldSlot::FieldName).toString(),
                  fields[i - 1]);

    // The generated pages connect with the dialog's string, write ISO dates,
    // which both databases read, and quote names as the driver said.
    EXPECT_EQ(m.eODBCDSNName.Text(), dataSource);
    // The full connection string is handed over as text, and the final line opens it as a quoted
    // argument of conntemp.open.
    EXPECT_EQ(m.eDSNName.Text(), connectString);
    EXPECT_TRUE(m.eDSNisAString.Value());
    EXPECT_EQ(m.eFinalDSN.Text(), "conntemp.open \"" + connectString + "\"");
    EXPECT_TRUE(m.eDATEmySQLserver.Value());
    EXPECT_FALSE(m.eDateFormatUS.Value());
    EXPECT_EQ(project::SourceIdentifierQuote(), identifierQuote);
    // And the database the driver named, which decides how the pages write
    // text literals and read a new record's key.
    EXPECT_EQ(project::SourceDbmsName(), dbmsName);
}

} // namespace

// The script runs when pressing eSetupODBCConnection shows the dialog modally. It drives the
// dialog from sign-in to OK, with id as the key.
TEST_F(OdbcImport, HandOverFromMariaDb) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ScriptedInteraction si;
    MainWindow w;
    auto& m = w.m;
    si.expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
        auto& d = static_cast<frmODBCLogon&>(f);
        EXPECT_EQ(d.Caption(), QStringLiteral("ODBC Logon"));
        listMariaDbTables(d, db);
        choose(d.TxtListTables, QStringLiteral("people"));
        press(d.eGetFields);
        choose(d.eListOfFIeldsinTable, MariaDbPeopleItems[0]);
        press(d.eAddField);
        press(d.eOk);
    });
    press(m.eSetupODBCConnection);
    si.verify();
    // Every wait cursor set while listing and reading was released again.
    EXPECT_EQ(si.waitCursorDepth(), 0);
    // OK unloads the dialog after the hand-over.
    EXPECT_FALSE(forms::IsLoaded<frmODBCLogon>());
    expectHandedOver(m, QStringLiteral("people"), MariaDbPeopleItems, db.dsn,
                     mariaDbTableString(db), QStringLiteral("`"), QStringLiteral("MariaDB"));

    // The sign-in values are kept for the next opening, the password only
    // protected.
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("cboDSNList")), db.dsn);
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("txtUID")), db.user);
    EXPECT_EQ(platform::GetProtectedAppSetting(QStringLiteral("txtPWD")), db.password);
    // The raw settings file is searched for the password's bytes. The stored value must not hold
    // it in clear.
    EXPECT_FALSE(settingsFileText().contains(db.password.toUtf8()));
}

// The connection string handed over carries the password, and the main
// window keeps it between runs: never in clear.
TEST_F(OdbcImport, ThePasswordStaysProtectedInTheMainWindowsStore) {
    ODBCTEST_MARIADB(db, MariaDbTables);
    ScriptedInteraction si;
    MainWindow w;
    si.expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
        auto& d = static_cast<frmODBCLogon&>(f);
        listMariaDbTables(d, db);
        choose(d.TxtListTables, QStringLiteral("people"));
        press(d.eGetFields);
        // Setting the index chooses the first field as the key without matching its text.
        d.eListOfFIeldsinTable.setListIndex(0);
        press(d.eAddField);
        press(d.eOk);
    });
    press(w.m.eSetupODBCConnection);
    si.verify();
    // This is an ASSERT because, if the string carried no password, the check of the settings file
    // below would prove nothing.
    ASSERT_TRUE(w.m.eDSNName.Text().contains(db.password));

    std::filesystem::create_directories(platform::ProgramFolder());
    // Unloading the main window is when it stores its values. The settings file is then searched
    // for the password's bytes.
    forms::Unload(w.m);
    EXPECT_FALSE(settingsFileText().contains(db.password.toUtf8()))
        << "the main window stores the connection string with its password in clear";
}

TEST_F(OdbcImport, HandOverFromSqlite) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ScriptedInteraction si;
    MainWindow w;
    auto& m = w.m;
    // An earlier import's key, search and picture choices go.
    m.eSearchField.AddItem(QStringLiteral("old"));
    m.eListOfFIeldsSelected.AddItem(QStringLiteral("old"));
    // Descending sort is set here because the hand-over must reset it to ascending, as
    // expectHandedOver checks.
    m.eSortDescending.setValue(true);
    m.eGraphichFieldName.AddItem(QStringLiteral("oldPhoto"));
    si.expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
        auto& d = static_cast<frmODBCLogon&>(f);
        listSqliteTables(d, db);
        press(d.eGetFields);
        d.eListOfFIeldsinTable.setListIndex(0);
        press(d.eAddField);
        press(d.eOk);
    });
    press(m.eSetupODBCConnection);
    si.verify();
    // SQLite gets no catalog and empty sign-in values, and its driver names double quotes as the
    // identifier quote.
    expectHandedOver(m, QStringLiteral("kinds"), SqliteKindsItems, db.dsn,
                     QStringLiteral("PROVIDER=MSDASQL;DSN=%1;UID=;PWD=;").arg(db.dsn),
                     QStringLiteral("\""), QStringLiteral("SQLite"));
    EXPECT_EQ(m.eGraphichFieldName.ListCount(), 0);
    EXPECT_FALSE(m.ePictureOptions.Enabled());
}

// Cancel hands nothing over but keeps the sign-in values, which the next
// opening restores.
TEST_F(OdbcImport, CancelKeepsTheSignInOnly) {
    ODBCTEST_SQLITE(db, SqliteTables);
    ScriptedInteraction si;
    MainWindow w;
    auto& m = w.m;
    // The final line is saved first, to show that Cancel leaves it as it was.
    const QString finalDsn = m.eFinalDSN.Text();
    si.expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
        auto& d = static_cast<frmODBCLogon&>(f);
        listSqliteTables(d, db);
        d.txtUID.setText(QStringLiteral("reader"));
        // The password's ";" would need braces in a string. The next opening must restore it
        // exactly.
        d.txtPWD.setText(QStringLiteral("s3cret;pw"));
        press(d.eGetFields);
        d.eListOfFIeldsinTable.setListIndex(0);
        press(d.eAddField);
        press(d.cmdCancel);
    });
    press(m.eSetupODBCConnection);
    si.verify();
    EXPECT_EQ(m.eListOfFields.ListCount(), 0);
    EXPECT_EQ(m.eDatabases.ListCount(), 0);
    EXPECT_EQ(m.eFinalDSN.Text(), finalDsn);
    EXPECT_EQ(project::OdbcFieldInfoCount, 0);
    // The project's field table was never sized, so Cancel did not even start a hand-over.
    EXPECT_FALSE(project::OdbcFieldInfo.dimensioned());
    // Cancel still stores the sign-in values, but the password must not appear in clear.
    EXPECT_FALSE(settingsFileText().contains("s3cret"));

    si.expectModal(QStringLiteral("frmODBCLogon"), [&](forms::Form& f) {
        auto& d = static_cast<frmODBCLogon&>(f);
        // A fresh dialog with the stored values.
        EXPECT_EQ(d.cboDSNList.Text(), db.dsn);
        EXPECT_EQ(d.txtUID.Text(), QStringLiteral("reader"));
        EXPECT_EQ(d.txtPWD.Text(), QStringLiteral("s3cret;pw"));
        EXPECT_EQ(d.TxtListTables.ListCount(), 0);
        EXPECT_EQ(d.eListOfFIeldsinTable.ListCount(), 0);
        EXPECT_EQ(d.ConnectString(), QString());
        // The window's close box closes it like Cancel.
        d.window()->close();
    });
    press(m.eSetupODBCConnection);
    si.verify();
    EXPECT_EQ(m.eListOfFields.ListCount(), 0);
}

// The date option an ODBC import leaves, by the database's name.
TEST(OdbcDateOption, ByDatabase) {
    // The window is not loaded, since only the addresses of its option buttons are compared.
    workbench::frmMain m;
    const std::vector<std::pair<QString, forms::OptionButton*>> cases = {
        {"Microsoft SQL Server", &m.eDateMSSQLserver},
        {"ACCESS", &m.eDateFormatUS},
        {"SQLite", &m.eDATEmySQLserver},
        {"PostgreSQL", &m.eDATEmySQLserver},
        {"MySQL", &m.eDATEmySQLserver},
        {"", &m.eDATEmySQLserver},
    };
    // OdbcDateOption returns one of the window's own buttons by the database name. Two names have
    // their own buttons, and every other name, the empty one included, gets eDATEmySQLserver.
    for (const auto& [dbms, option] : cases)
        EXPECT_EQ(&sources::OdbcDateOption(m, dbms), option) << dbms.toStdString();
}
