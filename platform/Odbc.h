#pragma once
// A thin layer over the unixODBC driver manager: handles with RAII, connection
// strings, diagnostics, data source listing, the catalog calls that stand in
// for the ADO schema rowsets, running a statement, and the ADO type numbers
// the importers' type maps are written in.
//
// Every failing call throws OdbcError with all diagnostic records of the
// handle. Strings go through the wide (UTF-16) entry points.

#include "runtime/Error.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace platform::odbc {

// A value that may be SQL NULL. As a catalog restriction, nullopt means "no
// restriction"; an empty text is a real value for ODBC (objects without a
// catalog or schema), so callers turn empty boxes into nullopt themselves.
using Cell = std::optional<QString>;

// One record of SQLGetDiagRec.
struct DiagRecord {
    QString state;        // SQLSTATE, five characters
    qint32 nativeError{}; // the data source's own error number
    QString message;      // "[vendor][driver]text" as the driver writes it
    bool operator==(const DiagRecord&) const = default;
};

// A failed ODBC call. number() is the error number ADO gives for the first
// record's SQLSTATE through the OLE DB provider for ODBC; description() holds
// the messages of all records, one per line.
class OdbcError : public rt::Error {
public:
    OdbcError(QString operation, std::vector<DiagRecord> records);

    const std::vector<DiagRecord>& records() const { return records_; }
    // The ODBC function that failed, e.g. "SQLDriverConnect".
    const QString& operation() const { return operation_; }
    // SQLSTATE of the first record ("" when the driver gave none).
    QString state() const;
    // The first non-zero native error number, else 0.
    qint32 nativeError() const;

    // ADO error numbers (HRESULTs) for the SQLSTATE classes that the ODBC
    // provider tells apart; every other state gives E_FAIL.
    static constexpr long AdoFail = -2147467259;            // E_FAIL 0x80004005
    static constexpr long AdoAuthFailed = -2147217843;      // DB_SEC_E_AUTH_FAILED, 28000
    static constexpr long AdoNoTable = -2147217865;         // DB_E_NOTABLE, 42S02
    static constexpr long AdoErrorsInCommand = -2147217900; // DB_E_ERRORSINCOMMAND, 42xxx
    static long adoNumberForState(const QString& state);

private:
    QString operation_;
    std::vector<DiagRecord> records_;
};

// ---------------------------------------------------------------- connection strings

// The value as it may stand after "KEY=": wrapped in braces (with "}" doubled)
// when it holds ; { } or starts or ends with a blank, so that it cannot end
// the attribute early or add attributes of its own; otherwise unchanged.
QString QuoteConnectionValue(const QString& value);

struct ConnectionAttribute {
    QString key;   // blanks around it removed
    QString value; // braces removed and "}}" undone
    QString raw;   // the element as written, without its ";"
    bool operator==(const ConnectionAttribute& o) const { return key == o.key && value == o.value; }
};

// Splits "KEY=value;KEY={va;lue};" into its attributes in order. An element
// without "=" becomes a key with an empty value.
std::vector<ConnectionAttribute> ParseConnectionString(const QString& text);

// Builds "KEY=value;" strings with each value quoted as needed.
class ConnectionStringBuilder {
public:
    ConnectionStringBuilder& add(const QString& key, const QString& value);
    // Appends text that is already a connection string, unchanged.
    ConnectionStringBuilder& addRaw(const QString& text);
    const QString& toString() const { return text_; }

private:
    QString text_;
};

// An ADO connection string for the OLE DB provider for ODBC taken apart:
// "Provider" is dropped, "Initial Catalog" becomes the catalog to switch to
// after connecting, every other element goes to the driver manager as written.
struct AdoConnectionString {
    QString odbc;
    Cell initialCatalog;
};
AdoConnectionString SplitAdoConnectionString(const QString& text);

// ---------------------------------------------------------------- handles

// An ODBC 3 environment.
class Environment {
public:
    Environment();
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    void* handle() const { return env_; }

    // One environment for the whole program.
    static std::shared_ptr<Environment> shared();

private:
    void* env_ = nullptr;
};

enum class DataSourceScope { All, User, System };

struct DataSource {
    QString name;
    QString description; // the driver's description as the driver manager gives it
};

// The data sources the driver manager knows, in its order.
std::vector<DataSource>
DataSources(DataSourceScope scope = DataSourceScope::All,
            const std::shared_ptr<Environment>& env = Environment::shared());

class Connection {
public:
    static constexpr int DefaultLoginTimeout = 15; // seconds, as ADO's ConnectionTimeout

    explicit Connection(std::shared_ptr<Environment> env = Environment::shared());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // SQLDriverConnect without prompting. Closes an open connection first.
    void open(const QString& connectionString, int loginTimeoutSeconds = DefaultLoginTimeout);
    // The same for an ADO connection string (see SplitAdoConnectionString).
    // A catalog that cannot be switched to fails the open.
    void openAdo(const QString& adoConnectionString, int loginTimeoutSeconds = DefaultLoginTimeout);
    void close() noexcept;
    bool isOpen() const { return connected_; }

    void* handle() const { return dbc_; }

    QString dbmsName() const;
    QString driverName() const;
    // The character that quotes identifiers in SQL text ("" when the data
    // source has none).
    QString identifierQuote() const;
    // The escape character for "_" and "%" in catalog search patterns.
    QString searchPatternEscape() const;
    // The catalog the connection works in, if the data source has catalogs.
    Cell currentCatalog() const;
    void setCurrentCatalog(const QString& catalog);

private:
    void allocate();
    QString info(unsigned short infoType) const;

    std::shared_ptr<Environment> env_;
    void* dbc_ = nullptr;
    bool connected_ = false;
};

// ---------------------------------------------------------------- results

struct ResultSet {
    QStringList columns;
    std::vector<std::vector<Cell>> rows;

    // Index of the named column (case-insensitive), or -1.
    int columnIndex(const QString& name) const;
    // The text of a cell; NULL reads as an empty text.
    QString text(std::size_t row, int column) const;
};

// A statement handle on an open connection; it must not outlive it.
class Statement {
public:
    explicit Statement(Connection& connection);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void* handle() const { return stmt_; }
    void execute(const QString& sql);
    // Reads the rest of the current result, every value as text, and closes
    // the cursor.
    ResultSet fetchAll();

private:
    void* stmt_ = nullptr;
};

// Runs one SQL statement and returns its result (no columns for a statement
// without one).
ResultSet Execute(Connection& connection, const QString& sql);

// ---------------------------------------------------------------- catalog calls

// The catalogs of the data source (SQLTables with SQL_ALL_CATALOGS), in the
// order the driver returns them.
QStringList Catalogs(Connection& connection);

struct TableRow {
    Cell catalog;
    Cell schema;
    QString name;
    QString type; // "TABLE", "VIEW", "SYSTEM TABLE", ... as the driver writes it
    Cell remarks;
};
// SQLTables. catalog, schema and name are search patterns; types is a comma
// separated list ("TABLE,VIEW"). Nothing is filtered out here.
std::vector<TableRow> Tables(Connection& connection, const Cell& catalog = {},
                             const Cell& schema = {}, const Cell& name = {},
                             const Cell& types = {});

// The tables of the catalog the connection works in (every table where the
// data source has no catalogs): what the unrestricted ADO schema query lists.
std::vector<TableRow> CurrentCatalogTables(Connection& connection);

struct ColumnRow {
    Cell catalog;
    Cell schema;
    QString table;
    QString name;
    int sqlType{};    // DATA_TYPE
    QString typeName; // TYPE_NAME, the data source's own name
    std::optional<qint64> columnSize;
    std::optional<int> decimalDigits;
    int nullable{}; // SQL_NO_NULLS, SQL_NULLABLE, SQL_NULLABLE_UNKNOWN
    int ordinal{};  // ORDINAL_POSITION, from 1
};
// SQLColumns of one table; the table name is matched exactly (its "_" and "%"
// are escaped).
std::vector<ColumnRow> Columns(Connection& connection, const Cell& catalog, const Cell& schema,
                               const QString& table);

// One row of the indexes rowset, made from SQLStatistics: one row per index
// column, plus the table's statistics row (no index and no column name) where
// the driver reports one.
struct IndexRow {
    Cell tableCatalog;
    Cell tableSchema;
    QString tableName;
    Cell indexName;
    bool primaryKey{}; // the index is the table's primary key
    bool unique{};
    int type{};    // SQL_TABLE_STAT, SQL_INDEX_CLUSTERED, SQL_INDEX_HASHED, SQL_INDEX_OTHER
    int ordinal{}; // ORDINAL_POSITION of the column in the index, from 1
    Cell columnName;
};
// All indexes of one table (SQLStatistics, SQL_INDEX_ALL). primaryKey is
// worked out with SQLPrimaryKeys; a driver without it leaves primaryKey false.
std::vector<IndexRow> Indexes(Connection& connection, const Cell& catalog, const Cell& schema,
                              const QString& table);

struct PrimaryKeyRow {
    Cell catalog;
    Cell schema;
    QString table;
    QString column;
    int keySequence{}; // position of the column in the key, from 1
    Cell name;         // PK_NAME; many drivers have none
};
// SQLPrimaryKeys of one table, in the driver's order (ODBC asks for key order).
std::vector<PrimaryKeyRow> PrimaryKeys(Connection& connection, const Cell& catalog,
                                       const Cell& schema, const QString& table);
// The primary keys of every table (type "TABLE") of the current catalog, table
// by table, as the unrestricted ADO schema query gives them.
std::vector<PrimaryKeyRow> AllPrimaryKeys(Connection& connection);

// ---------------------------------------------------------------- tables opened by name

// A column of a table opened by name, with what ADO's Field shows for it.
struct FieldInfo {
    QString name;
    int sqlType{};
    qint64 columnSize{}; // ODBC column size: characters for text, digits for numbers
    int decimalDigits{};
    bool isUnsigned{};
    bool nullable{};
    int adoType{};        // AdoTypeFromSql
    qint64 definedSize{}; // AdoDefinedSize
};
// The columns of a table in their order, as a query of all its columns
// describes them. The name is quoted for the data source; it may not be
// qualified.
std::vector<FieldInfo> DescribeTable(Connection& connection, const QString& table);

// name in the data source's identifier quotes, embedded quotes doubled.
QString QuoteIdentifier(const QString& name, const QString& quote);

// ---------------------------------------------------------------- ADO type numbers

namespace ado {
// DataTypeEnum
constexpr int adEmpty = 0;
constexpr int adSmallInt = 2;
constexpr int adInteger = 3;
constexpr int adSingle = 4;
constexpr int adDouble = 5;
constexpr int adCurrency = 6;
constexpr int adDate = 7;
constexpr int adBSTR = 8;
constexpr int adBoolean = 11;
constexpr int adVariant = 12;
constexpr int adDecimal = 14;
constexpr int adTinyInt = 16;
constexpr int adUnsignedTinyInt = 17;
constexpr int adUnsignedSmallInt = 18;
constexpr int adUnsignedInt = 19;
constexpr int adBigInt = 20;
constexpr int adUnsignedBigInt = 21;
constexpr int adGUID = 72;
constexpr int adBinary = 128;
constexpr int adChar = 129;
constexpr int adWChar = 130;
constexpr int adNumeric = 131;
constexpr int adDBDate = 133;
constexpr int adDBTime = 134;
constexpr int adDBTimeStamp = 135;
constexpr int adVarNumeric = 139;
constexpr int adVarChar = 200;
constexpr int adLongVarChar = 201;
constexpr int adVarWChar = 202;
constexpr int adLongVarWChar = 203;
constexpr int adVarBinary = 204;
constexpr int adLongVarBinary = 205;
} // namespace ado

// The ADO type the OLE DB provider for ODBC reports for an ODBC SQL type.
// Unsigned integers widen to the next signed type (TINYINT stays one byte,
// unsigned). Types it has no number for give adEmpty.
int AdoTypeFromSql(int sqlType, bool isUnsigned = false);
// ADO's DefinedSize: the byte size of fixed-size types, the column size of
// text and binary types.
qint64 AdoDefinedSize(int adoType, qint64 columnSize);
// The narrow twin of a wide text type (adWChar, adVarWChar, adLongVarWChar);
// other types unchanged. Unicode drivers report every text column as wide.
int NarrowTextType(int adoType);

} // namespace platform::odbc
