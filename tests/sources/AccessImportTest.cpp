/*
 * Tests of importing from an Access file through the main window frmMain. Enter in eFilename lists
 * the file's tables in eDatabases; a click on a table imports its fields into the window's lists
 * and into the project tables OdbcFieldInfo and FieldInfo. Each expected message box or file
 * dialog is queued on the ScriptedInteraction before the action that brings it, and verify
 * follows. Table and field names with blanks or reserved words are refused, missing and unreadable
 * files are reported, and damaged copies must finish within the reader's bound. The fixture saves
 * the project tables in SetUp and puts them back in TearDown.
 */
#include "forms/testing/ScriptedInteraction.h"
#include "platform/AccessDatabase.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "support/DamagedCopies.h"
#include "support/TestEnv.h"
#include "workbench/FieldLists.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using forms::testing::ScriptedInteraction;
using workbench::frmMain;

namespace {

using testenv::text;

// The title of the name-check boxes; the damaged-copy test uses it to tell a name check from an
// error box.
const QString Title = QStringLiteral("VORN 6.0");

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Reads any list control through ListCount and List(i), so that lists can be compared as a
// QStringList.
template <class List> QStringList items(const List& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// The exact text of the box shown while listing, once for each refused table, with the table name
// in it twice.
QString badTableMessage(const QString& table) {
    return QStringLiteral("You have a space[ ]in fieldname ") + table +
           QStringLiteral("\r\n\r\n VORN does NOT SQL convention and special characters in table "
                          "names !!\r\nPlease correct the problem.\r\nTable '") +
           table +
           QStringLiteral("'will not be added to the list of tables that can be convereted");
}

// The box for a name that finds no file shows the name exactly as typed, including empty text.
QString notFoundMessage(const QString& name) {
    return QStringLiteral("Database file :\r\n") + name + QStringLiteral("\r\nNot found !!!!");
}

// The text for a file the reader cannot open ends with the number 3049 after a space.
QString damagedMessage(const QString& name) {
    return "Cannot open database '" + name +
           "'.  It may not be a database that your application recognizes, or the file may be "
           "corrupt. 3049";
}

// A user who answers every message box with its first button, and what the
// boxes said.
class ClicksOk : public ScriptedInteraction {
public:
    // Records every box and answers vbOK without matching it against an expectation, so a test
    // whose boxes cannot be predicted can inspect them afterwards.
    int msgBox(const QString& prompt, int style, const QString& title) override {
        boxes.push_back({Kind::MsgBox, title, prompt, style});
        return forms::vbOK;
    }
    std::vector<Prompt> boxes;
};

// One row of the imported field table: name, display size, type word.
struct Row {
    QString name;
    QString size;
    QString type;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row by its three texts in failure messages.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.name.toStdString() << ", " << r.size.toStdString() << ", "
        << r.type.toStdString() << "}";
}

// Reads rows 1 up to OdbcFieldInfoCount - 1, columns 1 to 3; row 0 and column 0 are skipped. The
// count is one past the last field row, so 10 fields give a count of 11.
std::vector<Row> importedRows() {
    std::vector<Row> rows;
    for (int r = 1; r < project::OdbcFieldInfoCount; ++r)
        rows.push_back({project::OdbcFieldCell(r, 1).toString(),
                        project::OdbcFieldCell(r, 2).toString(),
                        project::OdbcFieldCell(r, 3).toString()});
    return rows;
}

QStringList namesOf(const std::vector<Row>& rows) {
    QStringList out;
    for (const Row& r : rows)
        out << r.name;
    return out;
}

// Everything an import leaves behind, to see that a refusal leaves it alone.
struct Imported {
    rt::Table fields;
    int16_t count;
    rt::Table properties;
    int16_t propertyCount;
    bool operator==(const Imported&) const = default;
};

// Copies of the four project globals that an import writes; comparing two snapshots shows whether
// anything changed.
Imported imported() {
    return {project::OdbcFieldInfo, project::OdbcFieldInfoCount, project::FieldInfo,
            project::FieldInfoCount};
}

class AccessImportTest : public ::testing::Test {
protected:
    // Each test gets a freshly loaded window with an empty file name and the Access radio clicked,
    // so the Access source is chosen and nothing is listed yet. verify after loading and after the
    // click catches any box those steps bring. The project tables are saved last, once this start
    // state is reached.
    void SetUp() override {
        script = std::make_unique<ScriptedInteraction>();
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        script->verify();
        // The Access source kind, with no file named yet.
        m->eFilename.setText(QString());
        m->eConveretAccessdatabaseRadio.click();
        script->verify();
        saved = imported();
    }
    void TearDown() override {
        // Destroyed without unloading: nothing of these tests goes into the
        // settings store that the next window restores from.
        m.reset();
        forms::collectUnloaded();
        // Imports overwrite these globals, so they are restored for the tests that follow.
        project::OdbcFieldInfo = saved.fields;
        project::OdbcFieldInfoCount = saved.count;
        project::FieldInfo = saved.properties;
        project::FieldInfoCount = saved.propertyCount;
        script.reset();
    }

    // Enter in the file name box.
    void openFile(const QString& name) {
        m->eFilename.setText(name);
        // KeyPress takes the key by reference, so the handler can change it; the key tests check
        // that it does not.
        int key = 13;
        m->eFilename.KeyPress.raise(key);
    }
    void openFile(const fs::path& file) { openFile(text(file)); }

    // A click on a table of the list.
    void chooseTable(const QString& table) {
        // Setting ListIndex to another entry is how the click is made. When the table is already
        // selected, Click is raised directly, so choosing it again still imports.
        const int i = items(m->eDatabases).indexOf(table);
        ASSERT_GE(i, 0) << table.toStdString();
        if (m->eDatabases.ListIndex() == i)
            m->eDatabases.Click.raise();
        else
            m->eDatabases.setListIndex(i);
    }

    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<frmMain> m;
    Imported saved;
};

} // namespace

TEST_F(AccessImportTest, ListsTheTablesWhoseNamesPass) {
    // The macro declares dir, the folder holding the Access fixture files.
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        const char* file;
        QStringList tables;
        QStringList refused;
    };
    // Each table name with a blank brings one box and is left out of the list. A non-ASCII name
    // passes. The .accdb file lists nothing, because Asset Items is refused.
    const Case cases[] = {
        {"nwind.mdb",
         {"Categories", "Customers", "Employees", "Orders", "Products", "Shippers", "Suppliers",
          u8("Ums\xc3\xa4tze")},
         {"Order Details"}},
        {"DateTestDatabase.mdb", {"DateTest"}, {}},
        {"ASampleDatabase.accdb", {}, {"Asset Items"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The refusal boxes are queued before the Enter that brings them.
        for (const QString& t : c.refused)
            script->expectMsgBox(Title, badTableMessage(t), forms::vbCritical | forms::vbOKOnly);
        openFile(dir / c.file);
        script->verify();
        EXPECT_EQ(items(m->eDatabases), c.tables);
        // The wait cursor was shown during the listing and taken down again: its depth is back to
        // 0 and its shown count is above 0.
        EXPECT_EQ(script->waitCursorDepth(), 0);
        EXPECT_GT(script->waitCursorShown(), 0);
    }
}

TEST_F(AccessImportTest, ImportsATableIntoTheListsAndTheFieldTables) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        const char* file;
        QString table;
        QString key; // empty: no primary key
        std::vector<Row> rows;
        int tableRows; // last row index of the field table
    };
    // rows leaves out the key field. tableRows is one more than the number of fields in the table,
    // counted before the key and OLE fields are dropped. Categories has four fields, so tableRows
    // is 5, but only two rows are filled and the count is 3. DateTest keeps all six fields and
    // gives 7.
    const Case cases[] = {
        {"nwind.mdb",
         "Customers",
         "CustomerID",
         {{"CompanyName", "40", "TEXT"},
          {"ContactName", "30", "TEXT"},
          {"ContactTitle", "30", "TEXT"},
          {"Address", "60", "TEXT"},
          {"City", "15", "TEXT"},
          {"Region", "15", "TEXT"},
          {"PostalCode", "10", "TEXT"},
          {"Country", "15", "TEXT"},
          {"Phone", "24", "TEXT"},
          {"Fax", "24", "TEXT"}},
         12},
        // An OLE object field is left out; memo and date fields are kept.
        {"nwind.mdb",
         "Employees",
         "EmployeeID",
         {{"LastName", "20", "TEXT"},
          {"FirstName", "10", "TEXT"},
          {"Title", "30", "TEXT"},
          {"TitleOfCourtesy", "25", "TEXT"},
          {"BirthDate", "16", "DATETIME"},
          {"HireDate", "16", "DATETIME"},
          {"Address", "60", "TEXT"},
          {"City", "15", "TEXT"},
          {"Region", "15", "TEXT"},
          {"PostalCode", "10", "TEXT"},
          {"Country", "15", "TEXT"},
          {"HomePhone", "24", "TEXT"},
          {"Extension", "4", "TEXT"},
          {"Notes", "1", "MEMO"},
          {"ReportsTo", "6", "NUMBER"}},
         18},
        {"nwind.mdb",
         "Products",
         "ProductID",
         {{"ProductName", "40", "TEXT"},
          {"SupplierID", "6", "NUMBER"},
          {"CategoryID", "6", "NUMBER"},
          {"QuantityPerUnit", "20", "TEXT"},
          {"UnitPrice", "8", "CURRENCY"},
          {"UnitsInStock", "5", "NUMBER"},
          {"UnitsOnOrder", "5", "NUMBER"},
          {"ReorderLevel", "5", "NUMBER"},
          {"Discontinued", "5", "BOOLEAN"}},
         11},
        // Four fields, one the key and one an OLE object: two rows, the
        // count one past them, the rows after it empty.
        {"nwind.mdb",
         "Categories",
         "CategoryID",
         {{"CategoryName", "15", "TEXT"}, {"Description", "1", "MEMO"}},
         5},
        {"nwind.mdb",
         u8("Ums\xc3\xa4tze"),
         "OrderID",
         {{"CustomerID", "5", "TEXT"},
          {"EmployeeID", "6", "NUMBER"},
          {"OrderDate", "16", "DATETIME"},
          {"RequiredDate", "16", "DATETIME"},
          {"ShippedDate", "16", "DATETIME"},
          {"ShipVia", "6", "NUMBER"},
          {"Freight", "8", "CURRENCY"},
          {"ShipName", "40", "TEXT"},
          {"ShipAddress", "60", "TEXT"},
          {"ShipCity", "15", "TEXT"},
          {"ShipRegion", "15", "TEXT"},
          {"ShipPostalCode", "10", "TEXT"},
          {"ShipCountry", "15", "TEXT"}},
         15},
        // Jet 4, no primary key: every field, nothing in the key list.
        {"DateTestDatabase.mdb",
         "DateTest",
         "",
         {{"IDCol", "6", "NUMBER"},
          {"DateTimeCol", "16", "DATETIME"},
          {"DateCol", "16", "DATETIME"},
          {"TimeCol", "16", "DATETIME"},
          {"LongTextCol", "1", "MEMO"},
          {"ShortTextCol", "255", "TEXT"}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table.toStdString());
        // Only nwind.mdb holds a refused table, so only listing it brings a box.
        if (QString(c.file) == "nwind.mdb")
            script->expectMsgBox(Title, badTableMessage("Order Details"),
                                 forms::vbCritical | forms::vbOKOnly);
        openFile(dir / c.file);
        script->verify();
        const QStringList tables = items(m->eDatabases);
        chooseTable(c.table);
        script->verify();

        const QStringList fields = namesOf(c.rows);
        // One past the last row: the 10 fields of Customers give 11 in both OdbcFieldInfoCount and
        // FieldInfoCount.
        const int count = static_cast<int>(c.rows.size()) + 1;
        EXPECT_EQ(items(m->eDatabases), tables);
        EXPECT_EQ(items(m->eListOfFields), fields);
        EXPECT_EQ(items(m->eManuelUniqeKey), fields);
        // With a key, the key list holds it and selects it (ListIndex 0); without one, it is empty
        // and ListIndex is -1. eKeysort offers "None", then the key, then the fields, with "None"
        // chosen and the sort ascending.
        const QStringList key = c.key.isEmpty() ? QStringList{} : QStringList{c.key};
        EXPECT_EQ(items(m->eListOfIndex), key);
        EXPECT_EQ(m->eListOfIndex.ListIndex(), c.key.isEmpty() ? -1 : 0);
        EXPECT_EQ(items(m->eKeysort), QStringList{"None"} + key + fields);
        EXPECT_EQ(m->eKeysort.Text(), "None");
        EXPECT_TRUE(m->eSortAscending.Value());
        // An import empties the selected, search and picture field lists.
        EXPECT_EQ(items(m->eListOfFIeldsSelected), QStringList{});
        EXPECT_EQ(items(m->eSearchField), QStringList{});
        EXPECT_EQ(items(m->eGraphichFieldName), QStringList{});
        EXPECT_EQ(m->eLabelFIeldsinTabel.Caption(), "Fields in table " + c.table);
        EXPECT_EQ(m->eLabelFIeldsInDatabaseselected.Caption(),
                  "Selected fields in table " + c.table);
        EXPECT_EQ(m->eLabelKeysIndatabase.Caption(), "Unique key fields in table " + c.table);

        EXPECT_EQ(project::OdbcFieldInfoCount, count);
        EXPECT_EQ(importedRows(), c.rows);
        EXPECT_EQ(project::OdbcFieldInfo.ubound1(), c.tableRows);
        EXPECT_EQ(project::OdbcFieldInfo.ubound2(), 3);
        // The rows from count up to tableRows exist in the table but stay empty.
        for (int r = count; r <= c.tableRows; ++r)
            for (int s = 0; s <= 3; ++s)
                EXPECT_TRUE(project::OdbcFieldInfo.at(r, s).isEmpty()) << r << "," << s;

        EXPECT_EQ(project::FieldInfoCount, count);
        // FieldInfo's first upper bound is count itself. Entries 1 to count - 1 name the fields in
        // list order, and the entry at count is empty.
        EXPECT_EQ(project::FieldInfo.ubound1(), count);
        for (int col = 1; col < count; ++col)
            EXPECT_EQ(project::FieldInfoCell(col, project::FieldSlot::FieldName).toString(),
                      fields[col - 1]);
        EXPECT_EQ(project::FieldInfoCell(count, project::FieldSlot::FieldName).toString(), "");
    }
}

TEST_F(AccessImportTest, CompositeKeyGivesItsFirstField) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // The second listing lists every table as it is, also the one whose
    // name the checked listing refuses.
    m->eFilename.setText(text(dir / "nwind.mdb"));
    // FillTableList called directly applies no name check, so Order Details is listed as well.
    m->FillTableList();
    EXPECT_EQ(items(m->eDatabases),
              (QStringList{"Categories", "Customers", "Employees", "Order Details", "Orders",
                           "Products", "Shippers", "Suppliers", u8("Ums\xc3\xa4tze")}));
    chooseTable("Order Details");
    // The key spans more than one field; only its first field, OrderID, goes into the key list.
    EXPECT_EQ(items(m->eListOfIndex), QStringList{"OrderID"});
    EXPECT_EQ(items(m->eListOfFields),
              (QStringList{"ProductID", "UnitPrice", "Quantity", "Discount"}));
    EXPECT_EQ(importedRows(), (std::vector<Row>{{"ProductID", "6", "NUMBER"},
                                                {"UnitPrice", "8", "CURRENCY"},
                                                {"Quantity", "5", "NUMBER"},
                                                {"Discount", "8", "NUMBER"}}));
    // Four field rows give a count of 5.
    EXPECT_EQ(project::OdbcFieldInfoCount, 5);

    // It adds without emptying the list first.
    m->FillTableList();
    // The second fill adds the nine names again: 9 + 9 = 18.
    EXPECT_EQ(m->eDatabases.ListCount(), 18);
}

TEST_F(AccessImportTest, RefusedNamesLeaveTheFieldTablesAsTheyWere) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        const char* what;
        const char* file;
        QString table;
        QString message;
    };
    // The key name is checked before the field names. A blank in the key of Asset Items and the
    // reserved word Order in a field of MSysQueries each refuse the table when it is chosen.
    const Case cases[] = {
        {"bad key name", "ASampleDatabase.accdb", "Asset Items",
         QStringLiteral("Illegal filename detected :\rYou have a space[ ]in fieldname Asset "
                        "No\r\n\rPlease correct the name and try again")},
        // A system table, reached only through a list filled from elsewhere:
        // its field Order is a reserved word.
        {"bad field name", "nwind.mdb", "MSysQueries",
         QStringLiteral("Illegal fieldname detected : \rYou have a reserver SQL name 'ORDER' in "
                        "Order\r\n\rPlease correct the name and try again")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good import first, with a picture field chosen.
        script->expectMsgBox(Title, badTableMessage("Order Details"),
                             forms::vbCritical | forms::vbOKOnly);
        openFile(dir / "nwind.mdb");
        chooseTable("Customers");
        // Making CompanyName the picture field enables ePictureOptions. Adding it to the selected
        // fields as well gives the refused import lists to empty.
        m->eListOfFields.setListIndex(0); // CompanyName, text of 40
        m->eAddPictureField.setValue(true);
        ASSERT_EQ(items(m->eGraphichFieldName), QStringList{"CompanyName"});
        ASSERT_TRUE(m->ePictureOptions.Enabled());
        m->eListOfFields.setListIndex(0);
        m->eAddField.setValue(true);
        script->verify();
        const Imported before = imported();

        // The list is filled by hand so that chooseTable can reach a table the checked listing
        // would not offer. The file name now points at the case's file.
        m->eFilename.setText(text(dir / c.file));
        m->eDatabases.Clear();
        m->eDatabases.AddItem("Kept");
        m->eDatabases.AddItem(c.table);
        script->expectMsgBox(Title, c.message, forms::vbCritical | forms::vbOKOnly);
        chooseTable(c.table);
        script->verify();

        // The refused table leaves the four project globals as the good import left them. The
        // window's field lists are emptied and the picture options disabled.
        EXPECT_TRUE(imported() == before);
        EXPECT_EQ(items(m->eDatabases), (QStringList{"Kept", c.table}));
        for (const forms::ListBox* l :
             {&m->eListOfFields, &m->eListOfIndex, &m->eListOfFIeldsSelected, &m->eSearchField,
              &m->eGraphichFieldName})
            EXPECT_EQ(items(*l), QStringList{}) << l->Name().toStdString();
        EXPECT_EQ(items(m->eManuelUniqeKey), QStringList{});
        EXPECT_EQ(items(m->eKeysort), QStringList{"None"});
        EXPECT_EQ(m->eKeysort.Text(), "None");
        EXPECT_TRUE(m->eSortAscending.Value());
        EXPECT_FALSE(m->ePictureOptions.Enabled());
        // The captions still name the table imported last.
        EXPECT_EQ(m->eLabelFIeldsinTabel.Caption(), "Fields in table Customers");
    }
}

TEST_F(AccessImportTest, NewImportOrNewFileClearsAnEarlierPictureField) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // Lists nwind.mdb again, imports Customers and makes CompanyName the picture field, so each
    // use starts from the same state.
    const auto choosePicture = [this, &dir] {
        script->expectMsgBox(Title, badTableMessage("Order Details"),
                             forms::vbCritical | forms::vbOKOnly);
        openFile(dir / "nwind.mdb");
        chooseTable("Customers");
        m->eListOfFields.setListIndex(0);
        m->eAddPictureField.setValue(true);
        script->verify();
        ASSERT_EQ(items(m->eGraphichFieldName), QStringList{"CompanyName"});
        ASSERT_TRUE(m->ePictureOptions.Enabled());
    };

    choosePicture();
    // Importing another table clears the picture field, disables its options and shows
    // eShowWhyPicIsDisabled.
    chooseTable("Employees");
    EXPECT_EQ(items(m->eGraphichFieldName), QStringList{});
    EXPECT_FALSE(m->ePictureOptions.Enabled());
    EXPECT_TRUE(m->eShowWhyPicIsDisabled.Visible());

    choosePicture();
    // Opening another file clears the picture field as well, and lists the new file's table
    // without importing it.
    openFile(dir / "DateTestDatabase.mdb");
    EXPECT_EQ(items(m->eGraphichFieldName), QStringList{});
    EXPECT_FALSE(m->ePictureOptions.Enabled());
    EXPECT_EQ(items(m->eDatabases), QStringList{"DateTest"});
    EXPECT_EQ(items(m->eListOfFields), QStringList{});
}

TEST_F(AccessImportTest, MissingFileIsReportedAndChangesNothing) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    script->expectMsgBox(Title, badTableMessage("Order Details"),
                         forms::vbCritical | forms::vbOKOnly);
    openFile(dir / "nwind.mdb");
    chooseTable("Shippers");
    script->verify();
    const QStringList tables = items(m->eDatabases);

    const fs::path tmp = testenv::tempDir();
    // The folder exists, the file does not; then neither does.
    for (const QString& name : {text(tmp / "absent.mdb"), text(tmp / "gone" / "absent.mdb"),
                                QStringLiteral("absent.mdb"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        script->expectMsgBox(Title, notFoundMessage(name), forms::vbExclamation | forms::vbOKOnly);
        openFile(name);
        script->verify();
        // The earlier import of Shippers stays in place, and the wait cursor is not left shown.
        EXPECT_EQ(items(m->eDatabases), tables);
        EXPECT_EQ(items(m->eListOfFields), (QStringList{"CompanyName", "Phone"}));
        EXPECT_EQ(items(m->eListOfIndex), QStringList{"ShipperID"});
        EXPECT_EQ(script->waitCursorDepth(), 0);
    }
}

TEST_F(AccessImportTest, OtherKeysThanEnterDoNothing) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    m->eFilename.setText(text(dir / "DateTestDatabase.mdb"));
    // Keys other than 13 list nothing and come back from the handler unchanged. Enter lists the
    // file and also comes back as 13.
    for (int key : {10, 27, 97, 0}) {
        int k = key;
        m->eFilename.KeyPress.raise(k);
        EXPECT_EQ(k, key);
    }
    EXPECT_EQ(m->eDatabases.ListCount(), 0);
    int enter = 13;
    m->eFilename.KeyPress.raise(enter);
    EXPECT_EQ(enter, 13);
    EXPECT_EQ(items(m->eDatabases), QStringList{"DateTest"});
}

TEST_F(AccessImportTest, OnlyTheAccessSourceListsAndImports) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    openFile(dir / "DateTestDatabase.mdb");
    ASSERT_EQ(items(m->eDatabases), QStringList{"DateTest"});

    // Choosing the ODBC source disables eFilename.
    m->eConvertODBCdatabaseRadio.setValue(true);
    ASSERT_FALSE(m->eFilename.Enabled());
    const Imported before = imported();
    // A table put in the list while another source kind is chosen is not read.
    m->eDatabases.AddItem("DateTest");
    // Selecting a table while the ODBC source is chosen imports nothing.
    m->eDatabases.setListIndex(0);
    EXPECT_EQ(m->eListOfFields.ListCount(), 0);
    EXPECT_TRUE(imported() == before);

    // With the box disabled an existing file is not listed and nothing is
    // cleared; a missing one is still reported.
    m->eListOfFields.AddItem("Kept");
    int enter = 13;
    m->eFilename.KeyPress.raise(enter);
    EXPECT_EQ(items(m->eDatabases), QStringList{"DateTest"});
    EXPECT_EQ(items(m->eListOfFields), QStringList{"Kept"});
    const QString absent = text(dir / "absent.mdb");
    script->expectMsgBox(Title, notFoundMessage(absent), forms::vbExclamation | forms::vbOKOnly);
    openFile(absent);
    script->verify();
    EXPECT_EQ(items(m->eListOfFields), QStringList{"Kept"});
}

TEST_F(AccessImportTest, WildcardNamesAreMatchedButNotOpened) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        QString name;
        bool exists;
    };
    // The same path with backslashes for slashes, which is still found.
    QString backslashed = text(dir / "nwind.mdb");
    backslashed.replace('/', '\\');
    // AccessFileExists takes * and ? in the file part and treats backslashes like slashes. It
    // compares names with case, so NWIND.MDB is not found. Only files count, so a folder gives
    // false with or without a trailing slash.
    const Case cases[] = {
        {text(dir / "nwind.mdb"), true},
        {text(dir / "nw*.mdb"), true},
        {text(dir / "*.accdb"), true},
        {text(dir / "nwind.md?"), true},
        {text(dir / "NWIND.MDB"), false},
        {text(dir / "*.xls"), false},
        {text(dir / "absent.mdb"), false},
        {text(dir), false}, // a folder is not a file
        {text(dir) + "/", false},
        {backslashed, true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(sources::AccessFileExists(c.name), c.exists);
    }

    // A matching pattern empties the lists but opens nothing.
    m->eListOfFields.AddItem("Old");
    // A matching pattern goes through the usual clearing of the lists but opens no file, so no
    // table is listed.
    openFile(dir / "Date*.mdb");
    EXPECT_EQ(m->eDatabases.ListCount(), 0);
    EXPECT_EQ(m->eListOfFields.ListCount(), 0);
}

TEST_F(AccessImportTest, BracketsInANameAreNoWildcards) {
    const fs::path dir = testenv::tempDir(QStringLiteral("vorn-access-brackets"));
    // Only the existence of these files matters, not their contents.
    std::ofstream(dir / "Copy [2].mdb") << "x";
    std::ofstream(dir / "b.mdb") << "x";
    struct Case {
        const char* name;
        bool exists;
    };
    // Brackets match themselves, not a set of characters: "Copy [2].mdb" is found, "[ab].mdb" does
    // not find b.mdb, and * and ? still work after brackets.
    const Case cases[] = {
        {"Copy [2].mdb", true},  {"Copy [2]*", true},   {"Copy [2]?mdb", true},
        {"Copy [3].mdb", false}, {"Copy 2.mdb", false}, {"[ab].mdb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sources::AccessFileExists(text(dir / c.name)), c.exists);
    }
}

TEST_F(AccessImportTest, UnreadableFilesAreReportedWithTheErrorText) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const fs::path tmp = testenv::tempDir();
    const fs::path notes = tmp / "notes.mdb";
    std::ofstream(notes) << "just some text, not a database\r\n";

    // While listing: the lists are already emptied.
    openFile(dir / "DateTestDatabase.mdb");
    chooseTable("DateTest");
    // The listing's error box has its own title and gives the description, the path and 3343. The
    // lists were emptied before the open failed.
    script->expectMsgBox("Error on opening database, on eFilename",
                         "Unrecognized database format '" + text(notes) + "'. 3343",
                         forms::vbOKOnly);
    openFile(notes);
    script->verify();
    EXPECT_EQ(m->eDatabases.ListCount(), 0);
    EXPECT_EQ(m->eListOfFields.ListCount(), 0);
    EXPECT_EQ(script->waitCursorDepth(), 0);

    // While importing: the file went away after the listing.
    const fs::path copy = tmp / "copy.mdb";
    fs::copy_file(dir / "DateTestDatabase.mdb", copy);
    openFile(copy);
    ASSERT_EQ(items(m->eDatabases), QStringList{"DateTest"});
    m->eListOfFields.AddItem("Kept");
    const Imported before = imported();
    // Removing the copy after it was listed makes the import's open fail with 3024, under a
    // different title. The Kept item and the project tables stay as they were.
    fs::remove(copy);
    script->expectMsgBox("Error when opening database, on eDatebase click",
                         "Could not find file '" + text(copy) + "'. 3024", forms::vbOKOnly);
    chooseTable("DateTest");
    script->verify();
    EXPECT_EQ(items(m->eListOfFields), QStringList{"Kept"});
    EXPECT_TRUE(imported() == before);
}

TEST_F(AccessImportTest, FilePickerStartsInTheFileFolderOrTheSourcePath) {
    // The picker starts in the current file's folder, keeping its separators, and adds *.mdb. With
    // no file it uses the DATABASEPATHSOURCE setting, adding a separator if missing, or else the
    // home folder. A bare name gives just *.mdb. The cases with a stored path come last, because a
    // saved setting stays for the cases after it.
    const QString home =
        QString::fromStdString(platform::UserHomeFolder().string()) + QStringLiteral("/");
    struct Case {
        const char* what;
        QString filename;
        std::optional<QString> sourcePath;
        QString initial;
    };
    const Case cases[] = {
        {"no file, no setting", "", std::nullopt, home + "*.mdb"},
        {"folder with backslashes", "C:\\data\\old.mdb", std::nullopt, "C:\\data\\*.mdb"},
        {"folder with slashes", "/srv/db/x.mdb", std::nullopt, "/srv/db/*.mdb"},
        {"no folder", "x.mdb", std::nullopt, "*.mdb"},
        {"no file, stored path", "", "/data/access/", "/data/access/*.mdb"},
        {"no file, stored path without separator", "", "/data/access", "/data/access/*.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sourcePath)
            platform::SaveAppSetting("DATABASEPATHSOURCE", *c.sourcePath);
        m->eFilename.setText(c.filename);
        m->eListOfFields.Clear();
        m->eListOfFields.AddItem("Kept");
        // A nullopt answer is a cancelled dialog; the callback checks the request.
        script->expectFileDialog(std::nullopt, [&](const forms::FileDialogRequest& r) {
            EXPECT_EQ(r.kind, forms::FileDialogRequest::Open);
            EXPECT_EQ(r.title, "Select Access source database");
            EXPECT_EQ(r.filter, "*.mdb|*.mdb");
            EXPECT_EQ(r.fileName, c.initial);
        });
        m->eGetFileName.setValue(true);
        script->verify();
        // Cancelled: nothing changes.
        EXPECT_EQ(m->eFilename.Text(), c.filename);
        EXPECT_EQ(items(m->eListOfFields), QStringList{"Kept"});
    }
}

TEST_F(AccessImportTest, FilePickerTakesAChosenFileAndListsIt) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        QString answer;
        QString taken; // empty: nothing taken
    };
    // A full path is taken as it is. A path without an extension gets .mdb. A wildcard answer or
    // an empty answer leaves the old name and the empty list.
    const Case cases[] = {
        {text(dir / "DateTestDatabase.mdb"), text(dir / "DateTestDatabase.mdb")},
        // Typed without extension: the default one is added.
        {text(dir / "DateTestDatabase"), text(dir / "DateTestDatabase.mdb")},
        {"*.mdb", ""},
        {text(dir / "*.mdb"), ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        m->eFilename.setText("/start/old.mdb");
        m->eDatabases.Clear();
        script->expectFileDialog(c.answer);
        m->eGetFileName.setValue(true);
        script->verify();
        if (c.taken.isEmpty()) {
            EXPECT_EQ(m->eFilename.Text(), "/start/old.mdb");
            EXPECT_EQ(m->eDatabases.ListCount(), 0);
        } else {
            EXPECT_EQ(m->eFilename.Text(), c.taken);
            EXPECT_EQ(items(m->eDatabases), QStringList{"DateTest"});
        }
    }
}

TEST_F(AccessImportTest, Access2007OrdersTakeOrderIdAsTheKey) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // Listing refuses eleven tables with blanks, one box each.
    for (const char* refused :
         {"Employee Privileges", "Inventory Transaction Types", "Inventory Transactions",
          "Order Details", "Order Details Status", "Orders Status", "Orders Tax Status",
          "Purchase Order Details", "Purchase Order Status", "Purchase Orders", "Sales Reports"})
        script->expectMsgBox(Title, badTableMessage(refused), forms::vbCritical | forms::vbOKOnly);
    openFile(dir / "Northwind2007.accdb");
    script->verify();
    EXPECT_EQ(items(m->eDatabases),
              (QStringList{"Customers", "Employees", "Invoices", "Orders", "Privileges", "Products",
                           "Shippers", "Strings", "Suppliers"}));
    // The key is checked first, and its blank refuses the table.
    script->expectMsgBox(Title,
                         "Illegal filename detected :\rYou have a space[ ]in fieldname Order "
                         "ID\r\n\rPlease correct the name and try again",
                         forms::vbCritical | forms::vbOKOnly);
    chooseTable("Orders");
    script->verify();
}

// Whatever a damaged file holds, listing it and importing each table it
// lists ends within the reader's bound (listing waits for it once at most,
// an import twice: the catalog, then the table), and every box it brings is
// a name check or the import path's error text.
TEST_F(AccessImportTest, DamagedCopiesAreListedAndImportedWithinTheBound) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const fs::path tmp = testenv::tempDir();
    // The number of reads the reader has ended at its bound so far; the difference before and
    // after each action bounds that action's waits.
    const auto overran = [] { return platform::testing::AccessReadsSoFar().overran; };

    // The fixture's script is released before ClicksOk is made, and a new one is made after
    // ClicksOk goes, so only one interaction exists at a time. TearDown then finds a script again.
    script.reset();
    {
        ClicksOk user;
        for (const testenv::DamagedCopy& c : testenv::damagedCopies(3, false)) {
            SCOPED_TRACE(c.describe());
            // Each damaged copy is written into tmp from the fixture files in dir.
            const fs::path file = c.write(dir, tmp);
            int before = overran();
            openFile(file);
            EXPECT_LE(overran() - before, 1);
            for (const QString& table : items(m->eDatabases)) {
                before = overran();
                chooseTable(table);
                EXPECT_LE(overran() - before, 2);
            }
            // Name checks under Title are allowed. Any other box must have one of the two error
            // titles and either the damaged-file text or the unrecognized-format text for this
            // copy.
            for (const auto& box : user.boxes) {
                if (box.title == Title)
                    continue; // a name the pages could not use
                EXPECT_TRUE(box.title == "Error on opening database, on eFilename" ||
                            box.title == "Error when opening database, on eDatebase click")
                    << box.title.toStdString();
                EXPECT_TRUE(box.text == damagedMessage(text(file)) ||
                            box.text == "Unrecognized database format '" + text(file) + "'. 3343")
                    << box.text.toStdString();
            }
            // The boxes are cleared per copy, so each copy is judged only by its own boxes.
            user.boxes.clear();
        }
    }
    script = std::make_unique<ScriptedInteraction>();
}

// The main window lists the remembered file while it loads: a damaged one is
// reported and the window still comes up, within the reader's bound: the
// start waits for it once at most. (The copy keeps a fresh reader looping
// until the bound ends it; libmdb reads buffers it never filled, so a reader
// that has read other files before may instead get through it or refuse it
// at once.)
TEST(AccessStartup, DamagedRememberedFileIsReportedAndTheMainWindowOpens) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const fs::path file = testenv::tempDir() / "remembered.mdb";
    testenv::writeDamagedCopy(dir / "DateTestDatabase.mdb", testenv::EndlessCatalogSeed, 20, file);
    // The remembered name is saved here and put back at the end, so later tests start from the
    // same setting.
    const QString remembered = platform::GetAppSetting("eFilename");
    platform::SaveAppSetting("eFilename", text(file));
    {
        ClicksOk user;
        const int overran = platform::testing::AccessReadsSoFar().overran;
        // Main loads the window, which lists the remembered file; the overrun count may rise by
        // one at most.
        workbench::Main();
        EXPECT_LE(platform::testing::AccessReadsSoFar().overran - overran, 1);
        ASSERT_NE(workbench::MainForm, nullptr);
        EXPECT_TRUE(workbench::MainForm->Visible());
        EXPECT_EQ(workbench::MainForm->eFilename.Text(), text(file));
        for (const auto& box : user.boxes) {
            EXPECT_EQ(box.title, "Error on opening database, on eFilename");
            EXPECT_EQ(box.text, damagedMessage(text(file)));
        }
        if (!user.boxes.empty()) {
            EXPECT_EQ(workbench::MainForm->eDatabases.ListCount(), 0);
        }
        // Closed without unloading: the damaged name stays out of the
        // settings that later tests start from.
        delete workbench::MainForm;
        workbench::MainForm = nullptr;
        forms::collectUnloaded();
    }
    platform::SaveAppSetting("eFilename", remembered);
}
