// The ODBC layer against real drivers: SQLite through its ODBC driver (a file
// the test creates), the private MariaDB and PostgreSQL servers that
// scripts/test-servers starts, and FreeTDS against a port nobody listens on.
#include "platform/Odbc.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <unistd.h>

using namespace platform::odbc;

namespace {

// An unset variable and one set to an empty string both give nullopt, so an empty value skips a
// test just as a missing one does.
std::optional<QString> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return QString::fromLocal8Bit(v);
}

// A name of this test, unique among concurrently running test programs.
QString uniqueName(const char* prefix) {
    // current_test_info is only set while a test runs, so this is only called from a test body or
    // fixture. For prefix "odbc", test WrongPassword and pid 4242 the result is
    // "odbc_wrongpassword_4242"; the test name keeps fixtures apart and the pid keeps programs
    // apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1_%2_%3")
        .arg(QLatin1String(prefix), QString::fromLatin1(info->name()).toLower())
        .arg(getpid());
}

// Applies get to each row and keeps the rows' order, so the result can be compared directly with
// an expected QStringList.
template <class Row, class Get> QStringList collect(const std::vector<Row>& rows, Get get) {
    QStringList out;
    for (const auto& r : rows)
        out << get(r);
    return out;
}

// The connection fails for a reason the test cannot help: the driver is not
// installed or not registered.
bool driverMissing(const OdbcError& e) {
    // Any of these three results means the test should be skipped, not failed. The "Can't open
    // lib" form is the same 01000 result that FailuresCarryTheDriverManagerText expects for a
    // driver name that cannot be loaded.
    return e.state() == u"IM002" || e.state() == u"IM003" ||
           (e.state() == u"01000" && e.description().contains(u"Can't open lib"));
}

// Turns a value into std::string, so gtest prints it readably and can compare it with the plain
// char literals in the tables.
std::string str(const QString& s) {
    return s.toStdString();
}

} // namespace

// ---------------------------------------------------------------- connection strings

TEST(OdbcConnectionString, QuotesOnlyValuesThatNeedIt) {
    // Braces are added only for a semicolon, a brace, or a blank at either end; blanks inside, an
    // empty value and backslashes stay bare. A closing brace inside is doubled ("a}b" gives
    // "{a}}b}"), but an opening brace is not ("a{b" gives "{a{b}").
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"secret", "secret"},
        {"", ""},
        {"with blank inside", "with blank inside"},
        {"a;b", "{a;b}"},
        {"x;DATABASE=mysql", "{x;DATABASE=mysql}"},
        {"a}b", "{a}}b}"},
        {"a{b", "{a{b}"},
        {"}", "{}}}"},
        {" lead", "{ lead}"},
        {"trail ", "{trail }"},
        {"{braced}", "{{braced}}}"},
        {"C:\\data\\x.db", "C:\\data\\x.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The trace names the input, so a failing row in the loop can be told apart.
        EXPECT_EQ(str(QuoteConnectionValue(QString::fromUtf8(c.value))), c.quoted);
    }
}

// Builder and parser must agree on every value, so whatever a password holds, it comes back as
// exactly one attribute.
TEST(OdbcConnectionString, BuilderValuesSurviveParsing) {
    const QString values[] = {QStringLiteral("plain"),   QStringLiteral("a;b"),
                              QStringLiteral("a}b;c{d"), QStringLiteral(" x "),
                              QStringLiteral("}}"),      QStringLiteral(""),
                              QStringLiteral("p=q"),     QStringLiteral("ünï€ode")};
    for (const auto& v : values) {
        SCOPED_TRACE(str(v));
        // PWD sits between two other attributes, so a value that ended too early would show up as
        // a changed UID or as more than three attributes.
        const QString text =
            ConnectionStringBuilder().add("DSN", "x").add("PWD", v).add("UID", "u").toString();
        const auto attrs = ParseConnectionString(text);
        ASSERT_EQ(attrs.size(), 3u) << str(text);
        EXPECT_EQ(attrs[0], (ConnectionAttribute{"DSN", "x", {}}));
        EXPECT_EQ(attrs[1], (ConnectionAttribute{"PWD", v, {}}));
        EXPECT_EQ(attrs[2], (ConnectionAttribute{"UID", "u", {}}));
    }
}

// Keys are trimmed, but a value keeps its trailing blank (" Initial catalog =db " gives "db "),
// and empty segments are dropped. Inside braces "}}" reads as "}". An unclosed brace runs to the
// end of the text, text after a closing brace up to the next semicolon is dropped, and a segment
// without "=" becomes a key with an empty value.
TEST(OdbcConnectionString, ParsesWrittenStrings) {
    const struct {
        const char* text;
        std::vector<ConnectionAttribute> attrs;
    } cases[] = {
        {"", {}},
        {"DSN=a", {{"DSN", "a", {}}}},
        {"DSN=a;UID=;PWD=;", {{"DSN", "a", {}}, {"UID", "", {}}, {"PWD", "", {}}}},
        {" Initial catalog =db ;;", {{"Initial catalog", "db ", {}}}},
        {"PWD={a;b}}c};UID=u", {{"PWD", "a;b}c", {}}, {"UID", "u", {}}}},
        {"PWD={unterminated;UID=u", {{"PWD", "unterminated;UID=u", {}}}},
        {"PWD={a}junk;UID=u", {{"PWD", "a", {}}, {"UID", "u", {}}}},
        {"ODBC;DSN=x", {{"ODBC", "", {}}, {"DSN", "x", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseConnectionString(QString::fromUtf8(c.text)), c.attrs);
    }
}

// PROVIDER in any case, also with a suffix such as ".1", and Initial catalog are removed; the
// remaining attributes keep their order, each ending in ";", and braced values are written braced
// again. The catalog comes back unbraced ("{x;y}" gives "x;y"), and a Database attribute is not
// taken for the catalog.
TEST(OdbcConnectionString, SplitsAdoStrings) {
    const struct {
        const char* ado;
        const char* odbc;
        std::optional<const char*> catalog;
    } cases[] = {
        {"PROVIDER=MSDASQL;DSN=a;UID=u;PWD=p;", "DSN=a;UID=u;PWD=p;", std::nullopt},
        {"PROVIDER=MSDASQL;Initial catalog=shop;DSN=a;UID=u;PWD=;", "DSN=a;UID=u;PWD=;", "shop"},
        {"Provider=MSDASQL.1;INITIAL CATALOG={x;y};PWD={a;b};", "PWD={a;b};", "x;y"},
        {"DSN=a;Database =t;", "DSN=a;Database =t;", std::nullopt},
        {"UID=;PWD=;", "UID=;PWD=;", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ado);
        const auto split = SplitAdoConnectionString(QString::fromUtf8(c.ado));
        EXPECT_EQ(str(split.odbc), c.odbc);
        // Having a value is compared apart from the value itself, so a missing catalog and a wrong
        // one give different failures.
        EXPECT_EQ(split.initialCatalog.has_value(), c.catalog.has_value());
        if (c.catalog && split.initialCatalog) {
            EXPECT_EQ(str(*split.initialCatalog), *c.catalog);
        }
    }
}

// The name is wrapped in the quote string and every quote inside is doubled: "my `table`" gives
// "`my ``table```". An empty quote string leaves the name unchanged.
TEST(OdbcIdentifier, QuotesForTheDataSource) {
    const struct {
        const char* name;
        const char* quote;
        const char* quoted;
    } cases[] = {
        {"Orders", "`", "`Orders`"},
        {"my `table`", "`", "`my ``table```"},
        {"Order Details", "\"", "\"Order Details\""},
        {"a\"b", "\"", "\"a\"\"b\""},
        {"plain", "", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(QuoteIdentifier(QString::fromUtf8(c.name), QString::fromUtf8(c.quote))),
                  c.quoted);
    }
}

// ---------------------------------------------------------------- types and errors

// What the OLE DB provider for ODBC reports for each ODBC type, and the
// DefinedSize ADO shows (column size 30 where the size comes from the column).
TEST(OdbcTypes, AdoTypeFromSqlType) {
    using namespace ado;
    // The unsigned flag moves integers one size up: SMALLINT to adInteger, INTEGER to adBigInt,
    // BIGINT to adNumeric. BIT ignores the flag, and interval types as well as unknown numbers
    // give adEmpty.
    const struct {
        int sqlType;
        bool isUnsigned;
        int adoType;
        qint64 definedSize;
    } cases[] = {
        {SQL_CHAR, false, adChar, 30},
        {SQL_VARCHAR, false, adVarChar, 30},
        {SQL_LONGVARCHAR, false, adLongVarChar, 30},
        {SQL_WCHAR, false, adWChar, 30},
        {SQL_WVARCHAR, false, adVarWChar, 30},
        {SQL_WLONGVARCHAR, false, adLongVarWChar, 30},
        {SQL_DECIMAL, false, adNumeric, 19},
        {SQL_NUMERIC, false, adNumeric, 19},
        {SQL_SMALLINT, false, adSmallInt, 2},
        {SQL_SMALLINT, true, adInteger, 4},
        {SQL_INTEGER, false, adInteger, 4},
        {SQL_INTEGER, true, adBigInt, 8},
        {SQL_REAL, false, adSingle, 4},
        {SQL_FLOAT, false, adDouble, 8},
        {SQL_DOUBLE, false, adDouble, 8},
        {SQL_BIT, false, adBoolean, 2},
        {SQL_BIT, true, adBoolean, 2},
        {SQL_TINYINT, false, adTinyInt, 1},
        {SQL_TINYINT, true, adUnsignedTinyInt, 1},
        {SQL_BIGINT, false, adBigInt, 8},
        {SQL_BIGINT, true, adNumeric, 19},
        {SQL_BINARY, false, adBinary, 30},
        {SQL_VARBINARY, false, adVarBinary, 30},
        {SQL_LONGVARBINARY, false, adLongVarBinary, 30},
        {SQL_TYPE_DATE, false, adDBDate, 6},
        {SQL_DATE, false, adDBDate, 6},
        {SQL_TYPE_TIME, false, adDBTime, 6},
        {SQL_TIME, false, adDBTime, 6},
        {SQL_TYPE_TIMESTAMP, false, adDBTimeStamp, 16},
        {SQL_TIMESTAMP, false, adDBTimeStamp, 16},
        {SQL_GUID, false, adGUID, 16},
        {SQL_INTERVAL_DAY, false, adEmpty, 30},
        {-150, false, adEmpty, 30}, // a driver's own type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sql type " << c.sqlType << " unsigned " << c.isUnsigned);
        const int ado = AdoTypeFromSql(c.sqlType, c.isUnsigned);
        EXPECT_EQ(ado, c.adoType);
        // 30 is passed as the column's own size. Fixed-size types replace it with their own size
        // (19 for adNumeric, 16 for timestamps and GUIDs), while text, binary and adEmpty keep 30.
        EXPECT_EQ(AdoDefinedSize(ado, 30), c.definedSize);
    }
}

// Only the three wide text types change; all others, adBSTR included, come back as they went in.
TEST(OdbcTypes, WideTextTypesHaveNarrowTwins) {
    using namespace ado;
    const struct {
        int in;
        int out;
    } cases[] = {
        {adWChar, adChar},
        {adVarWChar, adVarChar},
        {adLongVarWChar, adLongVarChar},
        {adChar, adChar},
        {adVarChar, adVarChar},
        {adLongVarChar, adLongVarChar},
        {adBSTR, adBSTR},
        {adInteger, adInteger},
        {adVarBinary, adVarBinary},
        {adLongVarBinary, adLongVarBinary},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NarrowTextType(c.in), c.out) << c.in;
}

// adoNumberForState maps a state to an ADO error number. A state not in its map, the empty one
// included, gives AdoFail, and 42000 and 42S22 share AdoErrorsInCommand.
TEST(OdbcErrors, NumberDescriptionAndRecords) {
    const struct {
        const char* state;
        long number;
    } numbers[] = {
        {"28000", OdbcError::AdoAuthFailed},
        {"42S02", OdbcError::AdoNoTable},
        {"42000", OdbcError::AdoErrorsInCommand},
        {"42S22", OdbcError::AdoErrorsInCommand},
        {"08001", OdbcError::AdoFail},
        {"IM002", OdbcError::AdoFail},
        {"", OdbcError::AdoFail},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(OdbcError::adoNumberForState(QString::fromLatin1(c.state)), c.number) << c.state;

    // Three diagnostic records; the third repeats the first one's message with a different state
    // and native code.
    const OdbcError e(
        QStringLiteral("SQLDriverConnect"),
        {{"08S01", 0, "[drv]first"}, {"08001", 20009, "[drv]second"}, {"01000", 7, "[drv]first"}});
    // The number follows the first record's state 08S01, which falls through to AdoFail.
    EXPECT_EQ(e.number(), OdbcError::AdoFail);
    // The repeated "[drv]first" appears once in the joined description, but records() below still
    // holds all three.
    EXPECT_EQ(str(e.description()), "[drv]first\n[drv]second");
    EXPECT_EQ(str(e.state()), "08S01");
    // The first record has native code 0 and the last has 7, yet 20009 is expected, so nativeError
    // is neither simply the first record's nor the last record's.
    EXPECT_EQ(e.nativeError(), 20009);
    EXPECT_EQ(e.records().size(), 3u);
    EXPECT_EQ(str(e.operation()), "SQLDriverConnect");
}

TEST(OdbcErrors, StatementOnAClosedConnection) {
    // A default-constructed Connection is not open; Execute on it must throw an OdbcError with
    // state 08003 rather than return a result.
    Connection c;
    try {
        Execute(c, QStringLiteral("SELECT 1"));
        FAIL() << "no error";
    } catch (const OdbcError& e) {
        EXPECT_EQ(str(e.state()), "08003");
    }
}

// The driver manager itself rejects each of these: an unknown DSN, a string naming neither DSN nor
// Driver, and a driver that cannot be loaded. Each must keep the unixODBC prefix and map to
// AdoFail.
TEST(OdbcConnect, FailuresCarryTheDriverManagerText) {
    const struct {
        const char* connect;
        const char* state;
        const char* text;
    } cases[] = {
        {"DSN=vorn-no-such-source;UID=a;PWD=b;", "IM002", "Data source name not found"},
        {"UID=;PWD=;", "IM002", "Data source name not found"},
        {"Driver=vorn-no-such-driver;", "01000", "Can't open lib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect);
        Connection con;
        try {
            con.open(QString::fromUtf8(c.connect));
            FAIL() << "connected";
        } catch (const OdbcError& e) {
            EXPECT_EQ(str(e.state()), c.state);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.text)))
                << str(e.description());
            EXPECT_TRUE(e.description().contains(u"[unixODBC][Driver Manager]"));
            EXPECT_EQ(e.number(), OdbcError::AdoFail);
        }
        // A failed open must leave the object closed.
        EXPECT_FALSE(con.isOpen());
    }
}

// ---------------------------------------------------------------- SQLite

class OdbcSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a file database in a temporary directory; only a missing driver leads to
        // a skip, and any other error is rethrown so the test fails.
        path = QString::fromStdString(
            (testenv::tempDir(QStringLiteral("vorn-odbc")) / "t.db").string());
        try {
            con.open(ConnectionStringBuilder()
                         .add("Driver", "SQLite3")
                         .add("Database", path)
                         .toString());
        } catch (const OdbcError& e) {
            if (driverMissing(e))
                GTEST_SKIP() << "SQLite3 ODBC driver not available (package libsqliteodbc): "
                             << str(e.description());
            throw;
        }
        // The schema gives the tests below a composite key (a, b), a unique index on o, a plain
        // index on e, a neighbour table whose name differs only where "_" stands, a view, and two
        // rows, the first with c NULL.
        for (const char* sql : {
                 "CREATE TABLE order_items (a INTEGER NOT NULL, b VARCHAR(30) NOT NULL, c TEXT, "
                 "e DOUBLE, g DATE, i TIMESTAMP, j BLOB, k SMALLINT, m BIGINT, o CHAR(5), "
                 "PRIMARY KEY (a, b))",
                 "CREATE UNIQUE INDEX ux ON order_items (o)",
                 "CREATE INDEX ix ON order_items (e)",
                 "CREATE TABLE orderXitems (z INTEGER)",
                 "CREATE VIEW v_items AS SELECT a, b FROM order_items",
                 "INSERT INTO order_items (a, b, c) VALUES (1, 'one', NULL)",
                 "INSERT INTO order_items (a, b, c) VALUES (2, 'two', 'zwei')",
             })
            Execute(con, QString::fromLatin1(sql));
    }

    QString path;
    // The connection stays open for the whole test and is destroyed with the fixture after it.
    Connection con;
};

TEST_F(OdbcSqlite, ListsTablesAndViews) {
    const auto tables = Tables(con);
    QStringList seen;
    for (const auto& t : tables)
        seen << t.name + QLatin1Char(':') + t.type;
    // The list is sorted because the driver's row order is not relied on; with case-sensitive
    // sorting "orderXitems" comes before "order_items" because 'X' sorts before '_'.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"orderXitems:TABLE", "order_items:TABLE", "v_items:VIEW"}));
    EXPECT_EQ(str(con.dbmsName()), "SQLite");
    // No catalogs here: an empty list, not a failure.
    EXPECT_TRUE(Catalogs(con).isEmpty());
    // There is only one unnamed database here, so restricting to the current catalog must keep
    // every table.
    EXPECT_EQ(CurrentCatalogTables(con).size(), tables.size());
}

TEST_F(OdbcSqlite, ColumnsOfExactlyOneTable) {
    // "_" is a pattern character; the neighbour orderXitems must not leak in.
    const auto columns = Columns(con, {}, {}, QStringLiteral("order_items"));
    // Columns are expected in declaration order and numbered from 1 upwards.
    EXPECT_EQ(collect(columns, [](const ColumnRow& c) { return c.name; }),
              (QStringList{"a", "b", "c", "e", "g", "i", "j", "k", "m", "o"}));
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].ordinal, int(i) + 1);
    EXPECT_EQ(columns[0].nullable, SQL_NO_NULLS);
    EXPECT_EQ(columns[2].nullable, SQL_NULLABLE);
    EXPECT_EQ(columns[1].sqlType, SQL_VARCHAR);
    // The VARCHAR(30) declaration comes back as column size 30.
    EXPECT_EQ(columns[1].columnSize, 30);
}

TEST_F(OdbcSqlite, FieldsOfATableOpenedByName) {
    using namespace ado;
    // Unlike the fixed table in OdbcTypes, the sizes here come from the driver: TEXT is reported
    // with 65536, BLOB as SQL_BINARY with 255, and CHAR(5) as a VARCHAR of 5.
    const struct {
        const char* name;
        int sqlType;
        int adoType;
        qint64 definedSize;
    } cases[] = {
        {"a", SQL_INTEGER, adInteger, 4},
        {"b", SQL_VARCHAR, adVarChar, 30},
        {"c", SQL_LONGVARCHAR, adLongVarChar, 65536},
        {"e", SQL_DOUBLE, adDouble, 8},
        {"g", SQL_TYPE_DATE, adDBDate, 6},
        {"i", SQL_TYPE_TIMESTAMP, adDBTimeStamp, 16},
        {"j", SQL_BINARY, adBinary, 255},
        {"k", SQL_SMALLINT, adSmallInt, 2},
        {"m", SQL_BIGINT, adBigInt, 8},
        {"o", SQL_VARCHAR, adVarChar, 5},
    };
    const auto fields = DescribeTable(con, QStringLiteral("order_items"));
    // Asserted first, so the loop below can index cases with i without leaving the array.
    ASSERT_EQ(fields.size(), std::size(cases));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(str(fields[i].name), cases[i].name);
        EXPECT_EQ(fields[i].sqlType, cases[i].sqlType);
        EXPECT_EQ(fields[i].adoType, cases[i].adoType);
        EXPECT_EQ(fields[i].definedSize, cases[i].definedSize);
    }
}

TEST_F(OdbcSqlite, IndexesAndPrimaryKey) {
    const auto keys = PrimaryKeys(con, {}, {}, QStringLiteral("order_items"));
    // Key columns come back in key sequence order, a first and b second, as in the PRIMARY KEY
    // clause.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(str(keys[0].column), "a");
    EXPECT_EQ(keys[0].keySequence, 1);
    EXPECT_EQ(str(keys[1].column), "b");
    EXPECT_EQ(keys[1].keySequence, 2);

    // SQLite names the key's index itself; the key is recognised by its columns.
    std::set<std::tuple<std::string, int, bool, bool>> rows;
    // Rows lacking an index name or a column name are left out, so only index columns are
    // compared. A set is used because the order of the indexes is not fixed.
    for (const auto& r : Indexes(con, {}, {}, QStringLiteral("order_items")))
        if (r.indexName && r.columnName)
            rows.emplace(str(*r.columnName), r.ordinal, r.unique, r.primaryKey);
    const std::set<std::tuple<std::string, int, bool, bool>> expected = {
        {"a", 1, true, true}, {"b", 2, true, true}, {"o", 1, true, false}, {"e", 1, false, false}};
    EXPECT_EQ(rows, expected);

    // Only order_items has a primary key, and it has two columns, so the whole file yields two
    // rows.
    EXPECT_EQ(AllPrimaryKeys(con).size(), 2u);
}

TEST_F(OdbcSqlite, RunsAStatement) {
    // Each row holds one optional Cell per column, and SQL NULL comes back as nullopt.
    const auto rs = Execute(con, QStringLiteral("SELECT a, b, c FROM order_items ORDER BY a"));
    EXPECT_EQ(rs.columns, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.rows[0][1], Cell(QStringLiteral("one")));
    EXPECT_EQ(rs.rows[0][2], std::nullopt);
    EXPECT_EQ(rs.rows[1][2], Cell(QStringLiteral("zwei")));
    // columnIndex ignores case ("B" finds b at index 1), and text() of a NULL cell is an empty
    // QString.
    EXPECT_EQ(rs.columnIndex(QStringLiteral("B")), 1);
    EXPECT_EQ(rs.text(0, 2), QString());
    // A statement without a result set gives an empty column list rather than an error.
    EXPECT_TRUE(
        Execute(con, QStringLiteral("DELETE FROM order_items WHERE a = 99")).columns.isEmpty());
}

TEST_F(OdbcSqlite, LongValuesAreReadWhole) {
    // 5003 characters; the trailing "end" shows that nothing after the first 5000 characters was
    // dropped when the value was read back.
    const QString longText = QString(5000, u'x') + QStringLiteral("end");
    Execute(con, QStringLiteral("INSERT INTO order_items (a, b, c) VALUES (3, 'three', '%1')")
                     .arg(longText));
    const auto rs = Execute(con, QStringLiteral("SELECT c FROM order_items WHERE a = 3"));
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(rs.rows[0][0], Cell(longText));
}

// Driver errors keep the driver's own "[SQLite]" tag and name the failing ODBC call as the
// operation.
TEST_F(OdbcSqlite, FailuresCarryTheDriverText) {
    const struct {
        const char* sql;
        const char* text;
    } cases[] = {
        {"SELEC nonsense", "syntax error"},
        {"SELECT * FROM no_such_table", "no such table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Execute(con, QString::fromLatin1(c.sql));
            FAIL() << "no error";
        } catch (const OdbcError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.text)))
                << str(e.description());
            EXPECT_TRUE(e.description().startsWith(u"[SQLite]"));
            EXPECT_EQ(str(e.operation()), "SQLExecDirect");
        }
    }
    // Describing a missing table throws as well, instead of giving an empty field list.
    EXPECT_THROW(DescribeTable(con, QStringLiteral("no_such_table")), OdbcError);
    // The connection stays usable.
    EXPECT_EQ(Execute(con, QStringLiteral("SELECT 1")).rows.size(), 1u);
}

TEST_F(OdbcSqlite, ANameWithAQuoteIsQuotedForTheDataSource) {
    // Inside double quotes SQL doubles a quote, so the table's real name is my "odd" table;
    // DescribeTable receives that raw name and must quote it itself.
    Execute(con, QStringLiteral("CREATE TABLE \"my \"\"odd\"\" table\" (x INTEGER)"));
    const auto fields = DescribeTable(con, QStringLiteral("my \"odd\" table"));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(str(fields[0].name), "x");
}

TEST(OdbcSqliteConnect, AFileThatCannotBeOpened) {
    Connection con;
    try {
        // The directory does not exist, so the SQLite driver refuses the file while connecting.
        con.open(QStringLiteral("Driver=SQLite3;Database=/nonexistent-dir/x.db"));
        FAIL() << "connected";
    } catch (const OdbcError& e) {
        // A missing driver is tested first, because its error has a different text and no
        // "[SQLite]" tag.
        if (driverMissing(e))
            GTEST_SKIP() << "SQLite3 ODBC driver not available";
        EXPECT_TRUE(e.description().startsWith(u"[SQLite]")) << str(e.description());
        EXPECT_EQ(str(e.operation()), "SQLDriverConnect");
    }
    // As with driver manager failures, the object stays closed.
    EXPECT_FALSE(con.isOpen());
}

// ---------------------------------------------------------------- data sources

TEST(OdbcDataSources, ListsTheTestDataSources) {
    // The test DSN variables are set only when the test servers run; the other DSNs are checked
    // only when their variables are present.
    const auto dsn = envValue("VORN_TEST_SQLITE_DSN");
    if (!dsn)
        GTEST_SKIP() << "no test ODBC data sources (run through scripts/test, which starts "
                        "scripts/test-servers)";
    const auto all = DataSources();
    QStringList names = collect(all, [](const DataSource& d) { return d.name; });
    EXPECT_TRUE(names.contains(*dsn)) << str(names.join(","));
    for (const auto& d : all) {
        if (d.name == *dsn) {
            // For the SQLite data source the description field is expected to hold "SQLite3".
            EXPECT_EQ(str(d.description), "SQLite3");
        }
    }
    for (const char* var : {"VORN_TEST_MARIADB_DSN", "VORN_TEST_PG_DSN"}) {
        if (const auto name = envValue(var)) {
            EXPECT_TRUE(names.contains(*name)) << var;
        }
    }
    // The file is both the user and the system list here.
    EXPECT_EQ(DataSources(DataSourceScope::System).size(), all.size());
}

// ---------------------------------------------------------------- MariaDB

// Each test works in a database of its own, so test programs may run side by side.
class OdbcMariaDb : public ::testing::Test {
protected:
    void SetUp() override {
        // All three settings are needed; without them the test is skipped, database stays empty
        // and TearDown does nothing.
        dsn = envValue("VORN_TEST_MARIADB_DSN");
        user = envValue("VORN_TEST_MARIADB_USER");
        password = envValue("VORN_TEST_MARIADB_PASSWORD");
        if (!dsn || !user || !password)
            GTEST_SKIP() << "private MariaDB server not running (VORN_TEST_MARIADB_* not set; "
                            "scripts/test starts it through scripts/test-servers)";
        database = uniqueName("odbc");
        con.open(connectString());
        // A leftover database of the same name, for example from an aborted run with the same pid,
        // is dropped first so CREATE cannot fail.
        Execute(con, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        Execute(con, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(database));
        // Switching the catalog makes unqualified names such as order_items resolve in the test's
        // own database.
        con.setCurrentCatalog(database);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, hence the guard. Users go first, then the test
        // database and every extra database a test registered.
        if (con.isOpen() && !database.isEmpty()) {
            for (const auto& u : users)
                Execute(con, QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(u));
            for (const auto& db : QStringList{database} + extraDatabases)
                Execute(con, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        }
    }

    // The builder quotes the password, so any password text stays one value; the overload without
    // arguments uses the configured password.
    QString connectString(const QString& pwd) const {
        return ConnectionStringBuilder()
            .add("DSN", *dsn)
            .add("UID", *user)
            .add("PWD", pwd)
            .toString();
    }
    QString connectString() const { return connectString(*password); }

    // 23 columns of many types, a composite primary key, unique keys ux and ux2 (ux2 shares b with
    // the key), a plain index ix, the neighbour orderXitems, the keyless table nokey with only a
    // non-unique key, and a view.
    void createShopTables() {
        Execute(con, QStringLiteral(
                         "CREATE TABLE order_items (a INT NOT NULL, b VARCHAR(30) NOT NULL, "
                         "c TEXT, d DECIMAL(10,2), e DOUBLE, f FLOAT, g DATE, h TIME, "
                         "i TIMESTAMP NULL, s DATETIME, j BLOB, k SMALLINT, l TINYINT, "
                         "t TINYINT UNSIGNED, u SMALLINT UNSIGNED, q INT UNSIGNED, m BIGINT, "
                         "v BIGINT UNSIGNED, n BIT, o CHAR(5), aa VARBINARY(10), ab BINARY(4), "
                         "z LONGTEXT, "
                         "PRIMARY KEY (a, b), UNIQUE KEY ux (o), UNIQUE KEY ux2 (b, k), "
                         "KEY ix (e))"));
        Execute(con, QStringLiteral("CREATE TABLE orderXitems (id INT PRIMARY KEY)"));
        Execute(con, QStringLiteral("CREATE TABLE nokey (x INT, KEY kx (x))"));
        Execute(con, QStringLiteral("CREATE VIEW v_items AS SELECT a, b FROM order_items"));
    }

    std::optional<QString> dsn, user, password;
    QString database;
    QStringList extraDatabases;
    QStringList users;
    Connection con;
};

TEST_F(OdbcMariaDb, CatalogsAndTablesOfTheCurrentCatalog) {
    createShopTables();
    // A catalog whose name the current one matches as a search pattern ("_"
    // matches any character) must stay out.
    QString sibling = database;
    // For database "odbc_catalogsandtablesofthecurrentcatalog_4242" the sibling is
    // "odbcxcatalogsandtablesofthecurrentcatalogx4242", which the first name matches as a pattern
    // since "_" matches "x".
    sibling.replace(u'_', u'x');
    // Registered before it is created, so TearDown drops it even if a later step fails.
    extraDatabases << sibling;
    Execute(con, QStringLiteral("CREATE DATABASE `%1`").arg(sibling));
    Execute(con, QStringLiteral("CREATE TABLE `%1`.intruder (x INT)").arg(sibling));
    const QStringList catalogs = Catalogs(con);
    EXPECT_TRUE(catalogs.contains(database)) << str(catalogs.join(","));
    EXPECT_TRUE(catalogs.contains(u"mysql"));
    // currentCatalog must report the catalog SetUp switched to.
    EXPECT_EQ(con.currentCatalog(), Cell(database));

    QStringList seen;
    for (const auto& t : CurrentCatalogTables(con)) {
        // Every row must belong to the test database; a row from the sibling would fail here and
        // would also add intruder to seen.
        EXPECT_EQ(t.catalog, Cell(database));
        seen << t.name + QLatin1Char(':') + t.type;
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"nokey:TABLE", "orderXitems:TABLE", "order_items:TABLE",
                                 "v_items:VIEW"}));

    // Without a restriction this driver lists the tables of every catalog.
    const auto everything = Tables(con);
    EXPECT_GT(everything.size(), seen.size());
}

// The Unicode driver reports text as wide SQL types. The unsigned INT keeps SQL_INTEGER and size
// 10 like a, so only its type name tells them apart.
TEST_F(OdbcMariaDb, ColumnsWithTheirTypesAndSizes) {
    createShopTables();
    const struct {
        const char* name;
        int sqlType;
        const char* typeName;
        qint64 size;
        std::optional<int> digits;
        int nullable;
    } cases[] = {
        {"a", SQL_INTEGER, "INT", 10, 0, SQL_NO_NULLS},
        {"b", SQL_WVARCHAR, "VARCHAR", 30, std::nullopt, SQL_NO_NULLS},
        {"c", SQL_WLONGVARCHAR, "TEXT", 65535, std::nullopt, SQL_NULLABLE},
        {"d", SQL_DECIMAL, "DECIMAL", 10, 2, SQL_NULLABLE},
        {"o", SQL_WCHAR, "CHAR", 5, std::nullopt, SQL_NULLABLE},
        {"q", SQL_INTEGER, "INT UNSIGNED", 10, 0, SQL_NULLABLE},
    };
    const auto columns = Columns(con, database, {}, QStringLiteral("order_items"));
    // 23 matches the columns declared in createShopTables.
    ASSERT_EQ(columns.size(), 23u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only six of the 23 columns are checked, so each is looked up by name; decimal digits are
        // compared only where a case gives them.
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const auto& r) { return r.name == QLatin1String(c.name); });
        ASSERT_NE(it, columns.end());
        EXPECT_EQ(it->sqlType, c.sqlType);
        EXPECT_EQ(str(it->typeName), c.typeName);
        EXPECT_EQ(it->columnSize, c.size);
        if (c.digits) {
            EXPECT_EQ(it->decimalDigits, c.digits);
        }
        EXPECT_EQ(it->nullable, c.nullable);
        EXPECT_EQ(str(it->table), "order_items");
    }
}

TEST_F(OdbcMariaDb, FieldsOfATableOpenedByName) {
    using namespace ado;
    createShopTables();
    // The Unicode driver reports text as wide types; NarrowTextType gives the
    // types the importers' maps know.
    const struct {
        const char* name;
        int adoType;
        int narrow;
        qint64 definedSize; // -1: longer than any text the importers keep
    } cases[] = {
        {"a", adInteger, adInteger, 4},
        {"b", adVarWChar, adVarChar, 30},
        {"c", adLongVarWChar, adLongVarChar, 65535},
        {"d", adNumeric, adNumeric, 19},
        {"e", adDouble, adDouble, 8},
        {"f", adSingle, adSingle, 4},
        {"g", adDBDate, adDBDate, 6},
        {"h", adDBTime, adDBTime, 6},
        {"i", adDBTimeStamp, adDBTimeStamp, 16},
        {"s", adDBTimeStamp, adDBTimeStamp, 16},
        {"j", adLongVarBinary, adLongVarBinary, 65535},
        {"k", adSmallInt, adSmallInt, 2},
        {"l", adTinyInt, adTinyInt, 1},
        {"t", adUnsignedTinyInt, adUnsignedTinyInt, 1},
        {"u", adInteger, adInteger, 4},
        {"q", adBigInt, adBigInt, 8},
        {"m", adBigInt, adBigInt, 8},
        {"v", adNumeric, adNumeric, 19},
        {"n", adBoolean, adBoolean, 2},
        {"o", adWChar, adChar, 5},
        {"aa", adVarBinary, adVarBinary, 10},
        {"ab", adBinary, adBinary, 4},
        {"z", adLongVarWChar, adLongVarChar, -1},
    };
    // The unsigned integers move up one size as in the OdbcTypes table: SMALLINT UNSIGNED gives
    // adInteger, INT UNSIGNED adBigInt and BIGINT UNSIGNED adNumeric. DATETIME reads like
    // TIMESTAMP, and BLOB becomes adLongVarBinary with 65535.
    const auto fields = DescribeTable(con, QStringLiteral("order_items"));
    ASSERT_EQ(fields.size(), std::size(cases));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(fields[i].name), c.name);
        EXPECT_EQ(fields[i].adoType, c.adoType);
        EXPECT_EQ(NarrowTextType(fields[i].adoType), c.narrow);
        // The exact size of LONGTEXT is not pinned; it only has to exceed 255.
        if (c.definedSize < 0) {
            EXPECT_GT(fields[i].definedSize, 255);
        } else
            EXPECT_EQ(fields[i].definedSize, c.definedSize);
    }
}

TEST_F(OdbcMariaDb, IndexesAndPrimaryKeys) {
    createShopTables();
    using Row = std::tuple<std::string, std::string, int, bool, bool>;
    std::vector<Row> rows;
    // Rows without an index or column name are dropped, and sorting the tuples removes any
    // dependence on the driver's row order.
    for (const auto& r : Indexes(con, database, {}, QStringLiteral("order_items")))
        if (r.indexName && r.columnName)
            rows.emplace_back(str(*r.indexName), str(*r.columnName), r.ordinal, r.unique,
                              r.primaryKey);
    std::sort(rows.begin(), rows.end());
    // The server names the primary key "PRIMARY". b shows up twice, at position 2 in the key and
    // position 1 in ux2, because ordinals count within each index.
    const std::vector<Row> expected = {
        {"PRIMARY", "a", 1, true, true}, {"PRIMARY", "b", 2, true, true},
        {"ix", "e", 1, false, false},    {"ux", "o", 1, true, false},
        {"ux2", "b", 1, true, false},    {"ux2", "k", 2, true, false},
    };
    EXPECT_EQ(rows, expected);

    const auto keys = PrimaryKeys(con, database, {}, QStringLiteral("order_items"));
    EXPECT_EQ(collect(keys, [](const PrimaryKeyRow& k) { return k.column; }),
              (QStringList{"a", "b"}));
    // value_or("-") makes a missing key name visible as "-" instead of an empty string.
    EXPECT_EQ(collect(keys, [](const PrimaryKeyRow& k) { return k.name.value_or("-"); }),
              (QStringList{"PRIMARY", "PRIMARY"}));

    // Every key of every table of this catalog, one row per key column.
    QStringList all = collect(AllPrimaryKeys(con), [](const PrimaryKeyRow& k) {
        return k.table + QLatin1Char('.') + k.column + QLatin1Char('.') + k.name.value_or("-");
    });
    all.sort();
    // nokey and the view have no primary key, so only orderXitems and order_items contribute rows.
    EXPECT_EQ(all, (QStringList{"orderXitems.id.PRIMARY", "order_items.a.PRIMARY",
                                "order_items.b.PRIMARY"}));

    // nokey's non-unique kx must carry neither flag, and any other rows for the table must not
    // claim them either.
    for (const auto& r : Indexes(con, database, {}, QStringLiteral("nokey")))
        EXPECT_FALSE(r.unique || r.primaryKey);
}

TEST_F(OdbcMariaDb, ShowStatements) {
    createShopTables();
    const QString q = con.identifierQuote();
    // The identifier quote reported for this server is the backtick, which QuoteIdentifier uses
    // below.
    EXPECT_EQ(str(q), "`");

    const auto dbs = Execute(con, QStringLiteral("SHOW DATABASES"));
    QStringList names;
    for (std::size_t r = 0; r < dbs.rows.size(); ++r)
        names << dbs.text(r, 0);
    EXPECT_TRUE(names.contains(database));

    const auto tables =
        Execute(con, QStringLiteral("SHOW TABLES FROM %1").arg(QuoteIdentifier(database, q)));
    // The count of four includes the view v_items.
    EXPECT_EQ(tables.rows.size(), 4u);

    const auto columns = Execute(
        con, QStringLiteral("SHOW FULL COLUMNS FROM %1").arg(QuoteIdentifier("order_items", q)));
    ASSERT_GE(columns.rows.size(), 2u);
    // Column 1 of SHOW FULL COLUMNS holds the type text as the server prints it, checked for the
    // first two columns in declaration order.
    EXPECT_EQ(str(columns.text(1, 0)), "b");
    EXPECT_EQ(str(columns.text(1, 1)), "varchar(30)");
    EXPECT_EQ(str(columns.text(0, 1)), "int(11)");

    // By position: 1 non-unique flag, 2 index name, 4 column name.
    const auto index =
        Execute(con, QStringLiteral("SHOW INDEX FROM %1").arg(QuoteIdentifier("order_items", q)));
    ASSERT_GE(index.rows.size(), 2u);
    // The non-unique flag is read as text, so a unique primary key shows "0".
    EXPECT_EQ(str(index.text(0, 1)), "0");
    EXPECT_EQ(str(index.text(0, 2)), "PRIMARY");
    EXPECT_EQ(str(index.text(1, 4)), "b");
}

TEST_F(OdbcMariaDb, NamesOutsideAsciiAndWithQuotes) {
    // No shop tables are created, so this one table is the only one in the catalog.
    // QuoteIdentifier doubles the backticks: the table name becomes "`Bücher ``€```".
    const QString table = QStringLiteral("Bücher `€`");
    const QString column = QStringLiteral("Größe");
    Execute(con, QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(10), id INT PRIMARY KEY)")
                     .arg(QuoteIdentifier(table, "`"), QuoteIdentifier(column, "`")));
    // Each catalog call must hand back the exact non-ASCII names, not a changed or escaped form.
    const auto tables = CurrentCatalogTables(con);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, table);
    const auto fields = DescribeTable(con, table);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, column);
    EXPECT_EQ(Columns(con, database, {}, table).size(), 2u);
    const auto keys = PrimaryKeys(con, database, {}, table);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(str(keys[0].column), "id");
}

// Each failure must carry its state, the server's native code, the ADO number from
// adoNumberForState and the server's text, tagged with the driver's "[ma-" prefix.
TEST_F(OdbcMariaDb, FailuresCarryNumberAndText) {
    const struct {
        const char* sql;
        const char* state;
        qint32 native;
        long number;
        const char* text;
    } cases[] = {
        {"SELEC nonsense", "42000", 1064, OdbcError::AdoErrorsInCommand, "SQL syntax"},
        {"SELECT * FROM no_such_table", "42S02", 1146, OdbcError::AdoNoTable, "doesn't exist"},
        {"SELECT no_such_column FROM mysql.db", "42S22", 1054, OdbcError::AdoErrorsInCommand,
         "Unknown column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Execute(con, QString::fromLatin1(c.sql));
            FAIL() << "no error";
        } catch (const OdbcError& e) {
            EXPECT_EQ(str(e.state()), c.state);
            EXPECT_EQ(e.nativeError(), c.native);
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QLatin1String(c.text))) << str(e.description());
            EXPECT_TRUE(e.description().startsWith(u"[ma-")) << str(e.description());
        }
    }
}

TEST_F(OdbcMariaDb, WrongPassword) {
    Connection other;
    try {
        // Only the password differs from the string SetUp connected with.
        other.open(connectString(*password + QStringLiteral("-wrong")));
        FAIL() << "connected";
    } catch (const OdbcError& e) {
        EXPECT_EQ(str(e.state()), "28000");
        EXPECT_EQ(e.nativeError(), 1045);
        EXPECT_EQ(e.number(), OdbcError::AdoAuthFailed);
        EXPECT_TRUE(
            e.description().contains(QStringLiteral("Access denied for user '%1'").arg(*user)))
            << str(e.description());
        // A single record means the description is exactly that record's message, with no newline
        // joining.
        ASSERT_EQ(e.records().size(), 1u);
        EXPECT_EQ(e.records()[0].message, e.description());
    }
    EXPECT_FALSE(other.isOpen());
    // The same object connects afterwards.
    other.open(connectString());
    EXPECT_TRUE(other.isOpen());
}

// A password is one value, whatever it holds: it cannot end the attribute
// early and add attributes of its own.
TEST_F(OdbcMariaDb, PasswordsWithSeparatorsAndBraces) {
    // rawFails marks the cases whose unquoted form is expected to fail to sign in; for the others
    // the unquoted open is not tried at all.
    const struct {
        const char* password;
        bool rawFails; // the unquoted string does not sign in
    } cases[] = {
        {"p;DATABASE=mysql", true},
        {"a}b", false},
        {"{x};y", true},
        {"plain", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const QString pwd = QString::fromLatin1(c.password);
        // pid plus a counter keeps user names unique; each name is listed before CREATE USER so
        // TearDown drops it even if the test fails after that.
        const QString name = QStringLiteral("u%1_%2").arg(getpid()).arg(i++);
        users << name;
        QString literal = pwd;
        // Doubling single quotes keeps the SQL literal intact whatever a password holds.
        literal.replace(u'\'', QStringLiteral("''"));
        Execute(con, QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(name, literal));
        Execute(con, QStringLiteral("GRANT ALL ON %1.* TO '%2'@'%'")
                         .arg(QuoteIdentifier(database, "`"), name));

        // DATABASE follows PWD, so a password that escaped its value could not override it;
        // currentCatalog below must be the test database.
        const QString quoted = ConnectionStringBuilder()
                                   .add("DSN", *dsn)
                                   .add("UID", name)
                                   .add("PWD", pwd)
                                   .add("DATABASE", database)
                                   .toString();
        Connection signedIn;
        signedIn.open(quoted);
        EXPECT_EQ(signedIn.currentCatalog(), Cell(database));

        Connection raw;
        const QString rawText =
            QStringLiteral("DSN=%1;UID=%2;PWD=%3;DATABASE=%4;").arg(*dsn, name, pwd, database);
        if (c.rawFails) {
            // Only the quoted string has to work; the raw one must throw an OdbcError instead of
            // opening.
            EXPECT_THROW(raw.open(rawText), OdbcError);
        }
    }
}

TEST_F(OdbcMariaDb, AdoStringWithInitialCatalog) {
    createShopTables();
    // The catalog is quoted with QuoteConnectionValue before it goes into the ADO string; openAdo
    // must split it off and switch to it after connecting.
    const QString ado = QStringLiteral("PROVIDER=MSDASQL;Initial catalog=%1;%2")
                            .arg(QuoteConnectionValue(database), connectString());
    Connection c;
    c.openAdo(ado);
    EXPECT_EQ(c.currentCatalog(), Cell(database));
    // The table can be opened by its bare name only because the catalog switch took effect.
    EXPECT_EQ(DescribeTable(c, QStringLiteral("order_items")).size(), 23u);

    try {
        // The object is created inside the try block, so it is destroyed before the catch block
        // runs. The error comes from switching to the catalog, so the server's native code and
        // text are expected.
        Connection bad;
        bad.openAdo(QStringLiteral("PROVIDER=MSDASQL;Initial catalog=no_such_db_%1;%2")
                        .arg(getpid())
                        .arg(connectString()));
        FAIL() << "switched to a missing catalog";
    } catch (const OdbcError& e) {
        EXPECT_EQ(e.nativeError(), 1049);
        EXPECT_TRUE(e.description().contains(u"Unknown database")) << str(e.description());
    }
}

// ---------------------------------------------------------------- PostgreSQL

// The stand-in for SQL Server: a database with a "dbo" schema. Each test
// creates a database of its own.
class OdbcPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        dsn = envValue("VORN_TEST_PG_DSN");
        user = envValue("VORN_TEST_PG_USER");
        password = envValue("VORN_TEST_PG_PASSWORD");
        if (!dsn || !user || !password)
            GTEST_SKIP() << "private PostgreSQL server not running (VORN_TEST_PG_* not set; "
                            "scripts/test starts it through scripts/test-servers)";
        // The database names appear unquoted in SQL; PostgreSQL folds unquoted names to lower
        // case, and uniqueName already gives a lowercase name, so the name stays the same.
        database = uniqueName("odbc");
        // admin connects without a Database attribute, because a database cannot be dropped or
        // recreated from a connection to itself.
        admin.open(connectString({}));
        Execute(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        Execute(admin, QStringLiteral("CREATE DATABASE %1").arg(database));
        con.open(connectString(database));
        // Tables go into the dbo schema, and public.outside gives a second schema to compare with.
        Execute(con, QStringLiteral("CREATE SCHEMA dbo"));
    }
    void TearDown() override {
        // con is closed first so that admin can drop the database; admin is open only if SetUp got
        // that far.
        con.close();
        if (admin.isOpen())
            Execute(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    }

    // An empty name omits the Database attribute, so the connection uses the DSN's default
    // database.
    QString connectString(const QString& db) const {
        ConnectionStringBuilder b;
        b.add("DSN", *dsn).add("UID", *user).add("PWD", *password);
        if (!db.isEmpty())
            b.add("Database", db);
        return b.toString();
    }

    std::optional<QString> dsn, user, password;
    QString database;
    Connection admin, con;
};

TEST_F(OdbcPostgres, CatalogTablesFieldsAndIndexes) {
    using namespace ado;
    for (const char* sql : {
             "CREATE TABLE dbo.\"Order Items\" (a INTEGER NOT NULL, b VARCHAR(30) NOT NULL, "
             "c TEXT, d NUMERIC(10,2), e DOUBLE PRECISION, f REAL, g DATE, i TIMESTAMP, "
             "k SMALLINT, m BIGINT, o CHAR(5), q UUID, PRIMARY KEY (a, b), "
             "CONSTRAINT ux UNIQUE (o))",
             "CREATE INDEX ix ON dbo.\"Order Items\" (e)",
             "CREATE TABLE public.outside (z INTEGER PRIMARY KEY)",
         })
        Execute(con, QString::fromLatin1(sql));

    // With this driver the catalog list holds only the database connected to.
    EXPECT_EQ(Catalogs(con), QStringList{database});
    EXPECT_EQ(con.currentCatalog(), Cell(database));

    QStringList tables;
    // The "TABLE" type filter leaves out views; a missing schema would show up as "-".
    for (const auto& t : Tables(con, database, {}, {}, QStringLiteral("TABLE")))
        tables << t.schema.value_or("-") + QLatin1Char('.') + t.name;
    tables.sort();
    EXPECT_EQ(tables, (QStringList{"dbo.Order Items", "public.outside"}));

    const struct {
        const char* name;
        int adoType;
        qint64 definedSize;
    } fields[] = {
        {"a", adInteger, 4},  {"b", adVarWChar, 30},    {"c", adLongVarWChar, -1},
        {"d", adNumeric, 19}, {"e", adDouble, 8},       {"f", adSingle, 4},
        {"g", adDBDate, 6},   {"i", adDBTimeStamp, 16}, {"k", adSmallInt, 2},
        {"m", adBigInt, 8},   {"o", adWChar, 5},        {"q", adGUID, 16},
    };
    // The name holds a blank and has no schema, so DescribeTable must quote it and still find it
    // in dbo.
    const auto described = DescribeTable(con, QStringLiteral("Order Items"));
    ASSERT_EQ(described.size(), std::size(fields));
    for (std::size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(str(described[i].name), fields[i].name);
        EXPECT_EQ(described[i].adoType, fields[i].adoType);
        // The size of TEXT is not pinned (-1 in the table), and UUID maps to adGUID.
        if (fields[i].definedSize >= 0) {
            EXPECT_EQ(described[i].definedSize, fields[i].definedSize);
        }
    }

    using Row = std::tuple<std::string, std::string, int, bool, bool>;
    std::vector<Row> rows;
    for (const auto& r :
         Indexes(con, database, QStringLiteral("dbo"), QStringLiteral("Order Items")))
        if (r.indexName && r.columnName)
            rows.emplace_back(str(*r.indexName), str(*r.columnName), r.ordinal, r.unique,
                              r.primaryKey);
    std::sort(rows.begin(), rows.end());
    // "Order Items_pkey" is the name the server gave the primary key constraint, and ux keeps the
    // name given in the CONSTRAINT clause.
    const std::vector<Row> expected = {
        {"Order Items_pkey", "a", 1, true, true},
        {"Order Items_pkey", "b", 2, true, true},
        {"ix", "e", 1, false, false},
        {"ux", "o", 1, true, false},
    };
    EXPECT_EQ(rows, expected);

    // A table outside "dbo" has no index rows under "dbo".
    EXPECT_TRUE(Indexes(con, database, QStringLiteral("dbo"), QStringLiteral("outside")).empty());
    // The same table under public does have index rows, so the empty result above comes from the
    // schema filter.
    EXPECT_FALSE(
        Indexes(con, database, QStringLiteral("public"), QStringLiteral("outside")).empty());
}

TEST_F(OdbcPostgres, WrongPassword) {
    Connection other;
    try {
        other.open(ConnectionStringBuilder()
                       .add("DSN", *dsn)
                       .add("UID", *user)
                       .add("PWD", *password + QStringLiteral("-wrong"))
                       .toString());
        FAIL() << "connected";
    } catch (const OdbcError& e) {
        // Unlike MariaDB's 28000, this driver reports 08001, which adoNumberForState maps to
        // AdoFail.
        EXPECT_EQ(str(e.state()), "08001");
        EXPECT_TRUE(e.description().contains(u"password authentication failed"))
            << str(e.description());
        // The description must not end with a newline, even when the server's message has one.
        EXPECT_FALSE(e.description().endsWith(u'\n'));
    }
}

TEST_F(OdbcPostgres, PasswordWithBlanksAndBraces) {
    // This driver keeps blanks at the ends of a braced value (MariaDB's trims them).
    const QString role = uniqueName("r");
    const QString pwd = QStringLiteral(" a;b}c{d ");
    // The password has no single quote, so it can be written straight into the SQL literal.
    Execute(con, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD ' a;b}c{d '").arg(role));
    Connection signedIn;
    try {
        signedIn.open(ConnectionStringBuilder()
                          .add("DSN", *dsn)
                          .add("UID", role)
                          .add("PWD", pwd)
                          .add("Database", database)
                          .toString());
    } catch (...) {
        Execute(con, QStringLiteral("DROP ROLE %1").arg(role));
        throw;
    }
    EXPECT_TRUE(signedIn.isOpen());
    // The session is closed before the role is dropped.
    signedIn.close();
    Execute(con, QStringLiteral("DROP ROLE %1").arg(role));
}

// ---------------------------------------------------------------- FreeTDS

TEST(OdbcFreeTds, AClosedPortIsReported) {
    // The test environment provides a port where nothing listens; without it the test is skipped.
    const auto port = envValue("VORN_TEST_MSSQL_CLOSED_PORT");
    if (!port)
        GTEST_SKIP() << "no closed test port (run through scripts/test, which starts "
                        "scripts/test-servers)";
    Connection con;
    try {
        con.open(ConnectionStringBuilder()
                     .add("Driver", "FreeTDS")
                     .add("Server", "127.0.0.1")
                     .add("Port", *port)
                     .add("TDS_Version", "7.4")
                     .add("UID", "sa")
                     .add("PWD", "x;y")
                     .toString(),
                 5);
        FAIL() << "connected";
    } catch (const OdbcError& e) {
        // A missing driver is checked first, because its error has a different state and text.
        if (driverMissing(e))
            GTEST_SKIP() << "FreeTDS ODBC driver not available (package tdsodbc)";
        EXPECT_EQ(str(e.state()), "08S01");
        EXPECT_TRUE(e.description().contains(u"[FreeTDS]")) << str(e.description());
        EXPECT_TRUE(e.description().contains(u"Unable to connect")) << str(e.description());
        // At least two records are expected, as the driver reports more than one message for this
        // failure.
        EXPECT_GE(e.records().size(), 2u);
    }
}
