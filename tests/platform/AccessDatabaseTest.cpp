/*
 * Tests the reader of Access database files: the tables it lists with or without system tables,
 * each column's DAO type and size, each index and primary key, case-blind table look-up, moves,
 * and the DAO error number and wording for files it refuses. Most tests open fixture files from
 * the directory that VORN_REQUIRE_ACCESS_FIXTURES gives them as `dir`; others write their own
 * files or changed copies into a temporary directory. failureOf turns a thrown rt::Error into a
 * number and description to compare, and indexSummary flattens a table's indexes into one string,
 * so one EXPECT_EQ checks names, flags and columns at once. The later tests cover the reader
 * process started ahead, damaged copies that must end within a time bound, and a read ahead at
 * start-up that may serve only its own unchanged file.
 */
#include "platform/AccessDatabase.h"
#include "runtime/Error.h"
#include "support/DamagedCopies.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace platform {
// Declared in namespace platform so googletest finds it by argument-dependent lookup and prints a
// failing AccessField as {name, type, size} instead of its raw bytes.
void PrintTo(const AccessField& f, std::ostream* os) {
    *os << "{" << f.name.toStdString() << ", " << f.type << ", " << f.size << "}";
}
// Same for AccessIndex, with its columns shown through fieldList, so a failed comparison of index
// vectors names each index readably.
void PrintTo(const AccessIndex& x, std::ostream* os) {
    *os << "{" << x.name.toStdString() << ", primary " << x.primary << ", unique " << x.unique
        << ", " << x.fieldList().toStdString() << "}";
}
} // namespace platform

namespace {

using testenv::ScopedEnv;

using testenv::readBytes;
using testenv::text;

// Number 0 with an empty description means the call threw no rt::Error; the tests compare both
// parts against the DAO wording they expect.
struct Failure {
    long number = 0;
    QString description;
};

// Only rt::Error is caught; any other exception leaves the test. When f returns normally, the
// default Failure comes back.
Failure failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return {e.number(), e.description()};
    }
    return {};
}

// Binary mode writes the bytes as given, with no newline translation; the stream closes at the end
// of the function, so the file is complete before the caller opens it.
void writeFile(const fs::path& p, const QByteArray& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
}

// A table's indexes on one line: "Name [primary] [unique] +A;+B | ...".
QString indexSummary(const std::vector<AccessIndex>& indexes) {
    // Example: PrimaryKey, primary and unique over OrderID and ProductID, gives "PrimaryKey
    // [primary] [unique] +OrderID;+ProductID"; an index with neither flag gives "City +City"; no
    // indexes give an empty string.
    QStringList parts;
    for (const AccessIndex& x : indexes)
        parts << x.name + (x.primary ? " [primary]" : "") + (x.unique ? " [unique]" : "") + " " +
                     x.fieldList();
    return parts.join(" | ");
}

// Joins the column lists of every primary index with " / "; an empty string means the table has no
// primary key, which the Access 2007 test expects for tables missing from its map.
QString primaryKeyOf(const std::vector<AccessIndex>& indexes) {
    QStringList keys;
    for (const AccessIndex& x : indexes)
        if (x.primary)
            keys << x.fieldList();
    return keys.join(" / ");
}

} // namespace

// Each fixture is listed twice, without and with system tables; the name Umsätze is written as
// UTF-8 bytes so the comparison does not depend on how the source file is encoded.
TEST(AccessDatabase, ListsTablesInTableDefsOrder) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    struct Case {
        const char* file;
        bool includeSystem;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"nwind.mdb",
         false,
         {"Categories", "Customers", "Employees", "Order Details", "Orders", "Products", "Shippers",
          "Suppliers", QString::fromUtf8("Ums\xc3\xa4tze")}},
        {"nwind.mdb",
         true,
         {"Categories", "Customers", "Employees", "MSysAccessObjects", "MSysACEs", "MSysCmdbars",
          "MSysIMEXColumns", "MSysIMEXSpecs", "MSysModules", "MSysModules2", "MSysObjects",
          "MSysQueries", "MSysRelationships", "Order Details", "Orders", "Products", "Shippers",
          "Suppliers", QString::fromUtf8("Ums\xc3\xa4tze")}},
        // The hidden f_..._Data table is flagged as a system table.
        {"DateTestDatabase.mdb", false, {"DateTest"}},
        {"DateTestDatabase.mdb",
         true,
         {"DateTest", "f_75A72A8786B149369D90EB962DAB8A2C_Data", "MSysAccessStorage", "MSysACEs",
          "MSysNavPaneGroupCategories", "MSysNavPaneGroups", "MSysNavPaneGroupToObjects",
          "MSysNavPaneObjectIDs", "MSysObjects", "MSysQueries", "MSysRelationships"}},
        {"ASampleDatabase.accdb", false, {"Asset Items"}},
        {"ASampleDatabase.accdb",
         true,
         {"Asset Items",
          "MSysAccessStorage",
          "MSysAccessXML",
          "MSysACEs",
          "MSysComplexColumns",
          "MSysComplexType_Attachment",
          "MSysComplexType_Decimal",
          "MSysComplexType_GUID",
          "MSysComplexType_IEEEDouble",
          "MSysComplexType_IEEESingle",
          "MSysComplexType_Long",
          "MSysComplexType_Short",
          "MSysComplexType_Text",
          "MSysComplexType_UnsignedByte",
          "MSysNavPaneGroupCategories",
          "MSysNavPaneGroups",
          "MSysNavPaneGroupToObjects",
          "MSysNavPaneObjectIDs",
          "MSysObjects",
          "MSysQueries",
          "MSysRelationships"}},
    };
    // The trace names the file and whether system tables were asked for, since two cases share
    // each file.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.includeSystem ? " with system tables" : ""));
        // A fresh AccessDatabase per case, so no state from one listing carries into the next.
        const AccessDatabase db(dir / c.file);
        EXPECT_EQ(db.tableNames(c.includeSystem), c.expected);
    }
}

// fields gives the columns in table order, each with a DAO type constant and a size; memo and long
// binary columns report size 0, dates 8, booleans 1.
TEST(AccessDatabase, ReadsFieldsWithDaoTypesAndSizes) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    using F = AccessField;
    struct Case {
        const char* file;
        QString table;
        std::vector<AccessField> expected;
    };
    const std::vector<Case> cases = {
        {"nwind.mdb",
         "Customers",
         {F{"CustomerID", dbText, 5}, F{"CompanyName", dbText, 40}, F{"ContactName", dbText, 30},
          F{"ContactTitle", dbText, 30}, F{"Address", dbText, 60}, F{"City", dbText, 15},
          F{"Region", dbText, 15}, F{"PostalCode", dbText, 10}, F{"Country", dbText, 15},
          F{"Phone", dbText, 24}, F{"Fax", dbText, 24}}},
        {"nwind.mdb",
         "Employees",
         {F{"EmployeeID", dbLong, 4}, F{"LastName", dbText, 20}, F{"FirstName", dbText, 10},
          F{"Title", dbText, 30}, F{"TitleOfCourtesy", dbText, 25}, F{"BirthDate", dbDate, 8},
          F{"HireDate", dbDate, 8}, F{"Address", dbText, 60}, F{"City", dbText, 15},
          F{"Region", dbText, 15}, F{"PostalCode", dbText, 10}, F{"Country", dbText, 15},
          F{"HomePhone", dbText, 24}, F{"Extension", dbText, 4}, F{"Photo", dbLongBinary, 0},
          F{"Notes", dbMemo, 0}, F{"ReportsTo", dbLong, 4}}},
        {"nwind.mdb",
         "Order Details",
         {F{"OrderID", dbLong, 4}, F{"ProductID", dbLong, 4}, F{"UnitPrice", dbCurrency, 8},
          F{"Quantity", dbInteger, 2}, F{"Discount", dbSingle, 4}}},
        {"nwind.mdb",
         "Products",
         {F{"ProductID", dbLong, 4}, F{"ProductName", dbText, 40}, F{"SupplierID", dbLong, 4},
          F{"CategoryID", dbLong, 4}, F{"QuantityPerUnit", dbText, 20},
          F{"UnitPrice", dbCurrency, 8}, F{"UnitsInStock", dbInteger, 2},
          F{"UnitsOnOrder", dbInteger, 2}, F{"ReorderLevel", dbInteger, 2},
          F{"Discontinued", dbBoolean, 1}}},
        {"nwind.mdb",
         "Categories",
         {F{"CategoryID", dbLong, 4}, F{"CategoryName", dbText, 15}, F{"Description", dbMemo, 0},
          F{"Picture", dbLongBinary, 0}}},
        // Jet 4 and ACE store text sizes in bytes; DAO reports characters.
        {"DateTestDatabase.mdb",
         "DateTest",
         {F{"IDCol", dbLong, 4}, F{"DateTimeCol", dbDate, 8}, F{"DateCol", dbDate, 8},
          F{"TimeCol", dbDate, 8}, F{"LongTextCol", dbMemo, 0}, F{"ShortTextCol", dbText, 255}}},
        {"ASampleDatabase.accdb",
         "Asset Items",
         {F{"Asset No", dbText, 5}, F{"Asset Category", dbText, 20}, F{"Make", dbText, 25},
          F{"Model", dbText, 25}, F{"Description", dbText, 40}, F{"Owner", dbText, 20},
          F{"Serial No", dbText, 15}, F{"Acquired", dbDate, 8}, F{"Cost", dbCurrency, 8},
          F{"Warranty", dbLong, 4}, F{"Tax Scale", dbText, 1}, F{"Supplier No", dbText, 5},
          F{"Comments", dbMemo, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table.toStdString());
        const AccessDatabase db(dir / c.file);
        // Compares the whole vector, so a missing, extra or reordered column fails as well as a
        // wrong type or size.
        EXPECT_EQ(db.fields(c.table), c.expected);
    }
}

// indexes gives each index with its primary and unique flags and its signed column names; the
// expected lists are in name order, so the comparison also fixes that order.
TEST(AccessDatabase, ReadsIndexesWithPrimaryKey) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    using I = AccessIndex;
    struct Case {
        const char* file;
        QString table;
        std::vector<AccessIndex> expected;
    };
    const std::vector<Case> cases = {
        // Composite primary key; the relationship entries are not listed.
        {"nwind.mdb",
         "Order Details",
         {I{"OrderID", false, false, {"+OrderID"}},
          I{"PrimaryKey", true, true, {"+OrderID", "+ProductID"}},
          I{"ProductID", false, false, {"+ProductID"}}}},
        // Text key.
        {"nwind.mdb",
         "Customers",
         {I{"City", false, false, {"+City"}}, I{"CompanyName", false, false, {"+CompanyName"}},
          I{"PostalCode", false, false, {"+PostalCode"}},
          I{"PrimaryKey", true, true, {"+CustomerID"}}, I{"Region", false, false, {"+Region"}}}},
        // A unique index that is not the key.
        {"nwind.mdb",
         "Categories",
         {I{"CategoryName", false, true, {"+CategoryName"}},
          I{"PrimaryKey", true, true, {"+CategoryID"}}}},
        {"nwind.mdb",
         QString::fromUtf8("Ums\xc3\xa4tze"),
         {I{"CustomerID", false, false, {"+CustomerID"}},
          I{"EmployeeID", false, false, {"+EmployeeID"}},
          I{"OrderDate", false, false, {"+OrderDate"}}, I{"PrimaryKey", true, true, {"+OrderID"}},
          I{"ShippedDate", false, false, {"+ShippedDate"}},
          I{"ShipPostalCode", false, false, {"+ShipPostalCode"}}}},
        // No index at all, so no primary key.
        {"DateTestDatabase.mdb", "DateTest", {}},
        {"ASampleDatabase.accdb", "Asset Items", {I{"PrimaryKey", true, true, {"+Asset No"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table.toStdString());
        const AccessDatabase db(dir / c.file);
        EXPECT_EQ(db.indexes(c.table), c.expected);
    }
}

// The sign of each column is kept as stored and the columns are joined with ";"; an index with no
// columns gives an empty string.
TEST(AccessDatabase, IndexFieldListIsSignedNamesJoinedBySemicolons) {
    EXPECT_EQ((AccessIndex{"PrimaryKey", true, true, {"+OrderID", "+ProductID"}}.fieldList()),
              "+OrderID;+ProductID");
    EXPECT_EQ((AccessIndex{"ByDate", false, false, {"-Created"}}.fieldList()), "-Created");
    EXPECT_EQ(AccessIndex{}.fieldList(), "");
}

// Look-up ignores case beyond ASCII too: "UMSÄTZE" finds Umsätze, whose 14 fields begin with
// OrderID as a long.
TEST(AccessDatabase, FindsTablesWhateverTheCase) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const AccessDatabase db(dir / "nwind.mdb");
    const auto umlaut = db.fields(QString::fromUtf8("Ums\xc3\xa4tze"));
    ASSERT_EQ(umlaut.size(), 14u);
    EXPECT_EQ(umlaut.front(), (AccessField{"OrderID", dbLong, 4}));
    // Comparing with the result for the exact name shows the case-blind look-up reaches the same
    // table, not merely some table.
    EXPECT_EQ(db.fields(QString::fromUtf8("UMS\xc3\x84TZE")), umlaut);
    EXPECT_EQ(db.fields("order details"), db.fields("Order Details"));
    EXPECT_EQ(db.indexes("ORDER DETAILS"), db.indexes("Order Details"));
    // System tables can be read like any other.
    EXPECT_FALSE(db.fields("MSysObjects").empty());
}

// The two mdbtools variables are set for the scope to values other than the reader's own; the
// names must still come back as the same Unicode text for both an mdb and an accdb file.
TEST(AccessDatabase, NamesDoNotDependOnMdbtoolsEnvironment) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const ScopedEnv target("MDBICONV", "ISO-8859-1");
    const ScopedEnv jet3("MDB_JET3_CHARSET", "CP437");
    const AccessDatabase db(dir / "nwind.mdb");
    EXPECT_EQ(db.tableNames().last(), QString::fromUtf8("Ums\xc3\xa4tze"));
    const AccessDatabase ace(dir / "ASampleDatabase.accdb");
    EXPECT_EQ(ace.tableNames(), QStringList{"Asset Items"});
}

// After move construction b holds nwind's 9 tables; move assignment then replaces c's DateTest
// file with nwind, and c still reads fields through it. a and b are not used after they are moved
// from.
TEST(AccessDatabase, MovesOwnership) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    AccessDatabase a(dir / "nwind.mdb");
    AccessDatabase b(std::move(a));
    EXPECT_EQ(b.tableNames().size(), 9);
    AccessDatabase c(dir / "DateTestDatabase.mdb");
    c = std::move(b);
    EXPECT_EQ(c.tableNames().size(), 9);
    EXPECT_EQ(c.fields("Shippers").size(), 3u);
}

TEST(AccessDatabase, RefusesFilesItCannotOpenWithDaoErrors) {
    const fs::path tmp = testenv::tempDir();
    // 3000 bytes carrying the Jet signature at offset 4: enough to pass the format check, too
    // little to open, so this case gets 3049 and not the 3343 of the text file.
    QByteArray truncatedJet(3000, '\0');
    truncatedJet[1] = 1;
    truncatedJet.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    struct Case {
        const char* what;
        fs::path path;
        // An empty optional leaves the path absent, for the missing-file case; an empty QByteArray
        // instead writes a file of zero bytes.
        std::optional<QByteArray> content; // nothing: not created
        long number;
        QString description;
    };
    const std::vector<Case> cases = {
        {"missing file", tmp / "absent.mdb", std::nullopt, 3024,
         "Could not find file '" + text(tmp / "absent.mdb") + "'."},
        {"text file", tmp / "notes.mdb", QByteArray("just some text, not a database\r\n"), 3343,
         "Unrecognized database format '" + text(tmp / "notes.mdb") + "'."},
        {"empty file", tmp / "empty.mdb", QByteArray(), 3343,
         "Unrecognized database format '" + text(tmp / "empty.mdb") + "'."},
        {"truncated file", tmp / "cut.mdb", truncatedJet, 3049,
         "Cannot open database '" + text(tmp / "cut.mdb") +
             "'.  It may not be a database that your application recognizes, or the file may "
             "be corrupt."},
    };
    // Each description quotes the full path as text() renders it, so the expected strings are
    // built from the same temporary paths.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content)
            writeFile(c.path, *c.content);
        const Failure f = failureOf([&] { AccessDatabase db(c.path); });
        EXPECT_EQ(f.number, c.number);
        EXPECT_EQ(f.description, c.description);
    }
    // A directory is refused with CannotOpen; only the number is checked, not the wording.
    EXPECT_EQ(failureOf([&] { AccessDatabase db(tmp); }).number, AccessDatabase::CannotOpen);
}

// Unknown names, the empty name and the catalog container "Tables" all fail the same way, from
// fields and from indexes alike.
TEST(AccessDatabase, UnknownTableIsItemNotFound) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const AccessDatabase db(dir / "nwind.mdb");
    const std::vector<std::function<void()>> calls = {
        [&] { db.fields("No Such Table"); },
        [&] { db.indexes("No Such Table"); },
        [&] { db.fields(""); },
        // Only tables are table definitions, not the catalog's containers.
        [&] { db.fields("Tables"); },
    };
    // The trace gives the index of the call, as the lambdas have no names to print.
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        const Failure f = failureOf(calls[i]);
        EXPECT_EQ(f.number, 3265);
        EXPECT_EQ(f.description, "Item not found in this collection.");
    }
}

// daoField turns a stored column type and size into the DAO field, the jet3 flag choosing how text
// sizes count.
TEST(AccessDatabase, MapsJetColumnTypesToDao) {
    struct Case {
        int jetType;
        int storedSize;
        bool jet3;
        int type;
        int size;
    };
    // Worked examples: Jet 4 text of 510 bytes is 255 UTF-16 characters, while Jet 3 text of 50
    // stays 50; a decimal stored with 17 reports 16; binary keeps its byte count; a boolean
    // reports 1 though nothing is stored; type 0x12 passes through with its own code and size.
    const std::vector<Case> cases = {
        {1, 0, false, dbBoolean, 1}, // no stored size
        {2, 1, false, dbByte, 1},        {7, 8, true, dbDouble, 8},
        {9, 100, false, dbBinary, 100}, // bytes, also in Jet 4
        {10, 510, false, dbText, 255},  // UTF-16 bytes to characters
        {10, 50, true, dbText, 50},     // code-page characters
        {11, 0, false, dbLongBinary, 0}, {12, 0, true, dbMemo, 0},
        {15, 16, false, dbGUID, 16},     {16, 17, false, dbDecimal, 16}, // Jet's numeric type
        {0x13, 8, false, dbBigInt, 8},                                   // ACE large number
        {0x12, 4, false, 0x12, 4}, // complex: no DAO code known here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jetType);
        EXPECT_EQ(daoField("F", c.jetType, c.storedSize, c.jet3),
                  (AccessField{"F", c.type, c.size}));
    }
}

// Access 2007 files add hidden indexes for complex columns, after which a
// logical index's own number no longer names the stored index it uses.
TEST(AccessDatabase, Access2007FileGivesEveryTableItsRealKey) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // std::map iterates its keys in sorted order, so expectedTables comes out sorted and matches
    // the listing once that is sorted too.
    const std::map<QString, QString> keys = {
        {"Customers", "+ID"},
        {"Employee Privileges", "+Employee ID;+Privilege ID"},
        {"Employees", "+ID"},
        {"Inventory Transaction Types", "+ID"},
        {"Inventory Transactions", "+Transaction ID"},
        {"Invoices", "+Invoice ID"},
        {"Order Details", "+ID"},
        {"Order Details Status", "+Status ID"},
        {"Orders", "+Order ID"},
        {"Orders Status", "+Status ID"},
        {"Orders Tax Status", "+ID"},
        {"Privileges", "+Privilege ID"},
        {"Products", "+ID"},
        {"Purchase Order Details", "+ID"},
        {"Purchase Order Status", "+Status ID"},
        {"Purchase Orders", "+Purchase Order ID"},
        {"Sales Reports", "+Group By"},
        {"Shippers", "+ID"},
        {"Strings", "+String ID"},
        {"Suppliers", "+ID"},
    };
    const AccessDatabase db(dir / "Northwind2007.accdb");
    QStringList expectedTables;
    for (const auto& [table, key] : keys)
        expectedTables << table;
    QStringList tables = db.tableNames();
    tables.sort();
    EXPECT_EQ(tables, expectedTables);
    // Walking the file's own tables rather than the map makes any table the map leaves out expect
    // an empty key.
    for (const QString& table : db.tableNames()) {
        SCOPED_TRACE(table.toStdString());
        const auto key = keys.find(table);
        // An empty expected key for such a table means no index of it may be marked primary.
        EXPECT_EQ(primaryKeyOf(db.indexes(table)), key == keys.end() ? "" : key->second);
    }
    // An index shared by a key and a relationship gives both its column.
    EXPECT_EQ(indexSummary(db.indexes("Invoices")),
              "Order ID +Order ID | OrderInvoice +Order ID | PrimaryKey [primary] [unique] "
              "+Invoice ID");
    using F = AccessField;
    // The ID of Orders Tax Status is a one-byte column, so its reported size is 1.
    EXPECT_EQ(db.fields("Orders Tax Status"),
              (std::vector<AccessField>{F{"ID", dbByte, 1}, F{"Tax Status Name", dbText, 50}}));
}

// Each case is one table with its full index summary; an empty summary means the table has no
// index.
TEST(AccessDatabase, EarlierFixturesKeepEveryIndex) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const auto u8 = [](const char* s) { return QString::fromUtf8(s); };
    struct Case {
        const char* file;
        QString table;
        QString indexes;
    };
    // Every table of these files, system tables too.
    const std::vector<Case> cases = {
        {"nwind.mdb", "Categories",
         "CategoryName [unique] +CategoryName | PrimaryKey [primary] [unique] +CategoryID"},
        {"nwind.mdb", "Customers",
         "City +City | CompanyName +CompanyName | PostalCode +PostalCode | PrimaryKey [primary] "
         "[unique] +CustomerID | Region +Region"},
        {"nwind.mdb", "Employees",
         "LastName +LastName | PostalCode +PostalCode | PrimaryKey [primary] [unique] +EmployeeID"},
        {"nwind.mdb", "MSysAccessObjects", "AOIndex [primary] [unique] +ID"},
        {"nwind.mdb", "MSysACEs", "ObjectId +ObjectId"},
        {"nwind.mdb", "MSysCmdbars", "TbIndex [primary] [unique] +TbName"},
        {"nwind.mdb", "MSysIMEXColumns",
         "Index1 +SpecID;+Start | PrimaryKey [primary] [unique] +SpecID;+FieldName"},
        {"nwind.mdb", "MSysIMEXSpecs", "PrimaryKey [primary] [unique] +SpecName"},
        {"nwind.mdb", "MSysModules", ""},
        {"nwind.mdb", "MSysModules2", "Index1 +Name;+Type;-Version"},
        {"nwind.mdb", "MSysObjects",
         "Id [primary] [unique] +Id | ParentIdName [unique] +ParentId;+Name"},
        {"nwind.mdb", "MSysQueries",
         "ObjectIdAttribute [primary] [unique] +ObjectId;+Attribute;+Order"},
        {"nwind.mdb", "MSysRelationships",
         "szObject +szObject | szReferencedObject +szReferencedObject | szRelationship "
         "+szRelationship"},
        {"nwind.mdb", "Order Details",
         "OrderID +OrderID | PrimaryKey [primary] [unique] +OrderID;+ProductID | ProductID "
         "+ProductID"},
        {"nwind.mdb", "Orders",
         "CustomerID +CustomerID | EmployeeID +EmployeeID | OrderDate +OrderDate | PrimaryKey "
         "[primary] [unique] +OrderID | ShippedDate +ShippedDate | ShipPostalCode +ShipPostalCode"},
        {"nwind.mdb", "Products",
         "CategoryID +CategoryID | PrimaryKey [primary] [unique] +ProductID | ProductName "
         "+ProductName | SupplierID +SupplierID"},
        {"nwind.mdb", "Shippers", "PrimaryKey [primary] [unique] +ShipperID"},
        {"nwind.mdb", "Suppliers",
         "CompanyName +CompanyName | PostalCode +PostalCode | PrimaryKey [primary] [unique] "
         "+SupplierID"},
        {"nwind.mdb", u8("Ums\xc3\xa4tze"),
         "CustomerID +CustomerID | EmployeeID +EmployeeID | OrderDate +OrderDate | PrimaryKey "
         "[primary] [unique] +OrderID | ShippedDate +ShippedDate | ShipPostalCode +ShipPostalCode"},
        {"DateTestDatabase.mdb", "DateTest", ""},
        {"DateTestDatabase.mdb", "f_75A72A8786B149369D90EB962DAB8A2C_Data",
         "_Data +_Data | IdxFKPrimaryScalar [unique] +_Data;+FileName | MSysComplexPKIndex "
         "[primary] [unique] +MSysResources_Data"},
        {"DateTestDatabase.mdb", "MSysAccessStorage",
         "Id [primary] [unique] +Id | ParentIdId [unique] +ParentId;+Id | ParentIdName [unique] "
         "+ParentId;+Name"},
        {"DateTestDatabase.mdb", "MSysACEs", "ObjectId +ObjectId"},
        {"DateTestDatabase.mdb", "MSysNavPaneGroupCategories", "Id [primary] [unique] +Id"},
        {"DateTestDatabase.mdb", "MSysNavPaneGroups",
         "GroupCategoryID +GroupCategoryID | Id [primary] [unique] +Id"},
        {"DateTestDatabase.mdb", "MSysNavPaneGroupToObjects",
         "GroupID +GroupID | Id [primary] [unique] +Id"},
        {"DateTestDatabase.mdb", "MSysNavPaneObjectIDs", ""},
        {"DateTestDatabase.mdb", "MSysObjects",
         "Id [primary] [unique] +Id | ParentIdName [unique] +ParentId;+Name"},
        {"DateTestDatabase.mdb", "MSysQueries",
         "ObjectIdAttribute [primary] [unique] +ObjectId;+Attribute;+Order"},
        {"DateTestDatabase.mdb", "MSysRelationships",
         "szObject +szObject | szReferencedObject +szReferencedObject | szRelationship "
         "+szRelationship"},
        {"ASampleDatabase.accdb", "Asset Items", "PrimaryKey [primary] [unique] +Asset No"},
        {"ASampleDatabase.accdb", "MSysAccessStorage",
         "Id [primary] [unique] +Id | ParentIdId [unique] +ParentId;+Id | ParentIdName [unique] "
         "+ParentId;+Name"},
        {"ASampleDatabase.accdb", "MSysAccessXML",
         "Id [primary] [unique] +Id | ObjectGuidProperty [unique] +ObjectGuid;+Property | "
         "ObjectNameProperty [unique] +ObjectName;+Property"},
        {"ASampleDatabase.accdb", "MSysACEs", "ObjectId +ObjectId"},
        {"ASampleDatabase.accdb", "MSysComplexColumns",
         "IdxConceptualTableID +ConceptualTableID | IdxFlatTableID +FlatTableID | IdxID [primary] "
         "[unique] +ComplexID"},
        {"ASampleDatabase.accdb", "MSysComplexType_Attachment", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_Decimal", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_GUID", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_IEEEDouble", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_IEEESingle", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_Long", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_Short", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_Text", ""},
        {"ASampleDatabase.accdb", "MSysComplexType_UnsignedByte", ""},
        {"ASampleDatabase.accdb", "MSysNavPaneGroupCategories", "Id [primary] [unique] +Id"},
        {"ASampleDatabase.accdb", "MSysNavPaneGroups",
         "GroupCategoryID +GroupCategoryID | Id [primary] [unique] +Id"},
        {"ASampleDatabase.accdb", "MSysNavPaneGroupToObjects",
         "GroupID +GroupID | Id [primary] [unique] +Id"},
        {"ASampleDatabase.accdb", "MSysNavPaneObjectIDs", ""},
        {"ASampleDatabase.accdb", "MSysObjects",
         "Id [primary] [unique] +Id | ParentIdName [unique] +ParentId;+Name"},
        {"ASampleDatabase.accdb", "MSysQueries",
         "ObjectIdAttribute [primary] [unique] +ObjectId;+Attribute;+Order"},
        {"ASampleDatabase.accdb", "MSysRelationships",
         "szObject +szObject | szReferencedObject +szReferencedObject | szRelationship "
         "+szRelationship"},
    };
    // Groups the tables of each file in case order; comparing them with tableNames(true) proves
    // the cases cover every table of each file, in listing order.
    std::map<std::string, QStringList> tablesOf;
    for (const Case& c : cases)
        tablesOf[c.file] << c.table;
    for (const auto& [file, tables] : tablesOf) {
        const AccessDatabase db(dir / file);
        EXPECT_EQ(db.tableNames(true), tables) << file;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table.toStdString());
        // Each case reopens its file, so an index read never depends on an earlier read of the
        // same database.
        const AccessDatabase db(dir / c.file);
        EXPECT_EQ(indexSummary(db.indexes(c.table)), c.indexes);
    }
}

// Index entries that do not fit together give no indexes at all, so the
// import asks for a key instead of taking a wrong one; the fields still read.
TEST(AccessDatabase, InconsistentIndexDataGivesNoKey) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // The fixture is read once; each case changes a fresh copy of these bytes.
    const QByteArray original = readBytes(dir / "ASampleDatabase.accdb");
    // The one logical index of "Asset Items": its 28-byte entry, then its
    // name; the table's one stored index sits 52 bytes before the entry.
    const QByteArray name =
        QByteArray("\x14\x00", 2) + QByteArray(reinterpret_cast<const char*>(u"PrimaryKey"), 20);
    // The needle is a two-byte length followed by "PrimaryKey" in UTF-16, so `at` is where the
    // index name's record begins.
    const qsizetype at = original.indexOf(name);
    // The stored index entry is 28 + 52 = 80 bytes before `at`, so this keeps every offset the
    // cases write inside the file.
    ASSERT_GT(at, 80);
    // The name occurs only once, so the offsets surely point at the one logical index of Asset
    // Items.
    ASSERT_EQ(original.indexOf(name, at + 1), -1);
    const qsizetype entry = at - 28;
    ASSERT_EQ(original[entry + 23], 1) << "a primary key entry";
    struct Case {
        const char* what;
        qsizetype offset;
        QByteArray bytes;
    };
    // Each case overwrites two bytes at an offset derived from `entry`; the descriptions say what
    // the change breaks.
    const std::vector<Case> cases = {
        {"stored index number out of range", entry + 8, QByteArray("\x07\x00", 2)},
        {"key column that names no column", entry - 52 + 4, QByteArray("\x23\x01", 2)},
    };
    const fs::path tmp = testenv::tempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from the original each time means only one change is ever in the file; the same
        // path is rewritten for each case.
        QByteArray changed = original;
        changed.replace(c.offset, c.bytes.size(), c.bytes);
        const fs::path file = tmp / "changed.accdb";
        writeFile(file, changed);
        const AccessDatabase db(file);
        // The index data is rejected as a whole, yet all 13 columns still read, so the import can
        // still list the fields.
        EXPECT_EQ(db.indexes("Asset Items"), std::vector<AccessIndex>{});
        EXPECT_EQ(db.fields("Asset Items").size(), 13u);
    }
}

// The processes this one has started, as the kernel lists them.
QStringList childProcesses() {
    // The children file of the thread whose id equals the process id, the main thread, lists the
    // ids of the processes it started, separated by spaces.
    const fs::path list = fs::path("/proc/self/task") / std::to_string(getpid()) / "children";
    return QString::fromLatin1(readBytes(list)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(AccessDatabase, AReaderStartedAheadServesTheReads) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // An earlier test of this process may have started the reader already;
    // then nothing is started, else exactly one reader.
    const QStringList before = childProcesses();
    // Called twice: the second call must start no further reader, which the count below bounds to
    // at most one more child.
    PrepareAccessReader();
    PrepareAccessReader();
    const QStringList prepared = childProcesses();
    ASSERT_FALSE(prepared.isEmpty());
    ASSERT_LE(prepared.size(), before.size() + 1);
    // Opening and reading after the reader is prepared; the exact child list compared afterwards
    // shows no process was started for these reads.
    const AccessDatabase db(dir / "DateTestDatabase.mdb");
    EXPECT_EQ(db.tableNames(), QStringList{"DateTest"});
    EXPECT_FALSE(db.fields("DateTest").empty());
    EXPECT_TRUE(db.indexes("DateTest").empty());
    // The reads went to the reader started ahead; none was started for them.
    EXPECT_EQ(childProcesses(), prepared);
}

// Changed bytes may leave a file that still reads, or one refused as damaged
// or unknown; never one that keeps the reader busy beyond its bound: a read
// the reader leaves unanswered at the bound is not asked again, so one call
// waits for the bound once at most. What libmdb has to say about such files
// reaches no one.
TEST(AccessDatabase, DamagedCopiesEndWithinTheBoundWithAClearError) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    const fs::path tmp = testenv::tempDir();
    int refused = 0;
    int read = 0;
    ::testing::internal::CaptureStderr();
    for (const testenv::DamagedCopy& c : testenv::damagedCopies(6, true)) {
        SCOPED_TRACE(c.describe());
        const fs::path file = c.write(dir, tmp);
        const QString path = text(file);
        // Whether the call succeeded; a failure must be one the import path
        // words for the user.
        const auto bounded = [&](const std::function<void()>& f) {
            // The reader's count of reads that overran the bound, taken before the call, so the
            // difference below belongs to this call alone.
            const int overran = platform::testing::AccessReadsSoFar().overran;
            const Failure failure = failureOf(f);
            EXPECT_LE(platform::testing::AccessReadsSoFar().overran - overran, 1);
            // Number 0 means the call threw nothing.
            if (failure.number == 0)
                return true;
            ++refused;
            // Every refusal carries one of two wordings: UnrecognizedFormat with its own text, any
            // other number the "Cannot open database" text.
            if (failure.number == AccessDatabase::UnrecognizedFormat)
                EXPECT_EQ(failure.description, "Unrecognized database format '" + path + "'.");
            else
                EXPECT_EQ(failure.description,
                          "Cannot open database '" + path +
                              "'.  It may not be a database that your application recognizes, "
                              "or the file may be corrupt.");
            return false;
        };
        // The optional lets the constructor run inside the bounded lambda while the database stays
        // usable after it.
        std::optional<AccessDatabase> db;
        if (!bounded([&] { db.emplace(file); }))
            continue;
        // A failure on one table counts as a refusal but the other tables are still read; the file
        // counts as read once it opened.
        for (const QString& table : db->tableNames(true))
            bounded([&] {
                db->fields(table);
                db->indexes(table);
            });
        ++read;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Both counts above zero show the damaged copies reach both outcomes, so neither path goes
    // untested.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// The remembered file is read ahead at start-up; what the listing then gets
// must be the file named, as it is when listed.
TEST(AccessDatabase, APrefetchServesOnlyItsOwnUnchangedFile) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // The listing of nwind read directly, without any read ahead, is the expected result wherever
    // nwind is opened.
    const QStringList nwind = AccessDatabase(dir / "nwind.mdb").tableNames();
    const QStringList dateTest{"DateTest"};
    using Change = std::function<void(const fs::path&)>;
    // The returned Change captures dir by reference and the fixture name, then copies that fixture
    // over a.mdb.
    const auto replacedBy = [&](const char* fixture) -> Change {
        return [&dir, fixture](const fs::path& a) {
            fs::copy_file(dir / fixture, a, fs::copy_options::overwrite_existing);
        };
    };
    const Change removed = [](const fs::path& a) { fs::remove(a); };
    struct Case {
        const char* what;
        const char* prefetched; // the fixture at a.mdb when read ahead; null: no file
        Change then;            // done to a.mdb after the read ahead, before the open
        const char* opened;     // a.mdb, or b.mdb (a copy of DateTestDatabase.mdb)
        QStringList expected;
        long error;
        long errorAgain; // of a second open
    };
    // error and errorAgain are the failure numbers of the first and second open; 0 means it
    // succeeded.
    const std::vector<Case> cases = {
        {"unchanged", "nwind.mdb", nullptr, "a.mdb", nwind, 0, 0},
        {"replaced after", "nwind.mdb", replacedBy("DateTestDatabase.mdb"), "a.mdb", dateTest, 0,
         0},
        {"another file opened", "nwind.mdb", nullptr, "b.mdb", dateTest, 0, 0},
        {"missing when read ahead", nullptr, replacedBy("nwind.mdb"), "a.mdb", nwind, 0, 0},
        {"removed after",
         "nwind.mdb",
         removed,
         "a.mdb",
         {},
         AccessDatabase::FileNotFound,
         AccessDatabase::FileNotFound},
        // Only the read ahead has the tables: the open is served by it, once.
        {"zeroed after, size and time kept", "nwind.mdb", testenv::zeroKeepingStamp, "a.mdb", nwind,
         0, AccessDatabase::UnrecognizedFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path tmp = testenv::tempDir();
        const fs::path a = tmp / "a.mdb";
        fs::copy_file(dir / "DateTestDatabase.mdb", tmp / "b.mdb");
        if (c.prefetched)
            fs::copy_file(dir / c.prefetched, a);
        // The read ahead is asked for a.mdb even when no file exists there, as in the "missing
        // when read ahead" case.
        PrefetchAccessDatabase(a);
        // A change after the read ahead has ended is the one that could be
        // missed; one during it reads a changed file anyway.
        if (c.then) {
            // Waits for the read ahead to end so the change comes after it, the only timing in
            // which a stale result could be served.
            platform::testing::AwaitAccessPrefetch();
            c.then(a);
        }
        QStringList tables;
        // tables keeps its empty default when the open throws, which is what the "removed after"
        // case expects.
        const Failure f =
            failureOf([&] { tables = OpenAccessDatabase(tmp / c.opened).tableNames(); });
        EXPECT_EQ(f.number, c.error) << f.description.toStdString();
        EXPECT_EQ(tables, c.expected);
        // A second open of the same path shows whether the read ahead answered once and was then
        // dropped, as in the zeroed case.
        const Failure again = failureOf([&] { OpenAccessDatabase(tmp / c.opened); });
        EXPECT_EQ(again.number, c.errorAgain) << again.description.toStdString();
        // Removing the directory leaves no file of one case behind for the next.
        fs::remove_all(tmp);
    }
}
