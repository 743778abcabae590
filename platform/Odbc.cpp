/*
 * Wraps the ODBC driver manager's wide-character calls: one shared Environment, Connections that
 * own a connection handle, and Statements that own a statement handle and read every column as
 * text into a ResultSet. Every failing call goes through check() and fail(), which gather the
 * handle's diagnostic records into an OdbcError whose number follows the first record's SQLSTATE.
 * The catalog functions (Tables, Columns, PrimaryKeys, Indexes) each open a Statement, call the
 * catalog function, fetch all rows and pick result columns by position. Calls run in order:
 * Environment, Connection::open or openAdo, then statements. Connection strings are parsed, quoted
 * and split, and SQL types map to ADO type numbers and sizes.
 */
#include "platform/Odbc.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace platform::odbc {

namespace {

// wide() and fromWide() reinterpret QString's UTF-16 code units as SQLWCHAR in place, which holds
// only when both are the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use UTF-16 SQLWCHAR");

// The driver manager takes non-const pointers for input strings it never writes.
SQLWCHAR* wide(const QString& s) {
    // The pointer is into s's own buffer: it stays valid only while s lives unchanged, so callers
    // pass strings that outlive the call.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16()));
}

// Text of a buffer the driver filled: at most maxChars characters, ending at
// the first NUL (drivers behind a converting driver manager may report byte
// counts of the narrow text).
QString fromWide(const SQLWCHAR* p, qsizetype maxChars) {
    // Stops at maxChars or the first NUL, whichever comes first: a driver that reports 10 for a
    // buffer holding "abc" and a NUL yields "abc".
    qsizetype n = 0;
    while (n < maxChars && p[n] != 0)
        ++n;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n);
}

QString operationName(const char* op) {
    return QString::fromLatin1(op);
}

std::vector<DiagRecord> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::vector<DiagRecord> records;
    if (!handle)
        return records;
    // Records are numbered from 1; the loop ends at the first call that does not succeed
    // (SQL_NO_DATA once none are left) and reads at most 99 records.
    for (SQLSMALLINT i = 1; i < 100; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> message(1024);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length);
        // A longer message reports its full length in characters: the buffer grows to length + 1
        // (a 1500-character text gets 1501) and the same record is read again.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
            message.resize(std::size_t(length) + 1);
            rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message.data(),
                                SQLSMALLINT(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        // Some drivers end their text with a line break.
        QString text = fromWide(message.data(), qsizetype(message.size()));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        // A SQLSTATE is five characters, hence state[6] with its terminator and the limit of 5.
        records.push_back({fromWide(state, 5), qint32(native), text});
    }
    return records;
}

[[noreturn]] void fail(const char* op, SQLSMALLINT handleType, SQLHANDLE handle) {
    auto records = diagnostics(handleType, handle);
    // An OdbcError always has at least one record, so state() gives "HY000" and the number is
    // AdoFail when the driver said nothing.
    if (records.empty())
        records.push_back(
            {QStringLiteral("HY000"), 0,
             QStringLiteral("%1 failed without a diagnostic record").arg(operationName(op))});
    throw OdbcError(operationName(op), std::move(records));
}

void check(SQLRETURN rc, const char* op, SQLSMALLINT handleType, SQLHANDLE handle) {
    // SQL_SUCCEEDED accepts SQL_SUCCESS and SQL_SUCCESS_WITH_INFO, so warnings pass; SQL_NO_DATA
    // throws, which is why callers that expect it test for it first.
    if (!SQL_SUCCEEDED(rc))
        fail(op, handleType, handle);
}

// A catalog argument: NULL for "no restriction".
SQLWCHAR* restriction(const Cell& c) {
    // A missing Cell goes as a null pointer with length 0; a present one, even empty, goes as an
    // empty string rather than NULL.
    return c ? wide(*c) : nullptr;
}
SQLSMALLINT restrictionLength(const Cell& c) {
    return c ? SQLSMALLINT(SQL_NTS) : 0;
}

// "_" and "%" of a name taken literally in a search-pattern argument.
QString escapePattern(const QString& name, const QString& escape) {
    // Without an escape the name goes as is, so "_" and "%" in it still match any characters;
    // Columns filters its rows afterwards for this reason.
    if (escape.isEmpty())
        return name;
    QString out;
    for (QChar ch : name) {
        // With escape "\", "my_tab" becomes "my\_tab" and "a\b" becomes "a\\b".
        if (ch == u'_' || ch == u'%' || QString(ch) == escape)
            out += escape;
        out += ch;
    }
    return out;
}

Cell cell(const ResultSet& rs, std::size_t row, int column) {
    const auto& r = rs.rows[row];
    // A row shorter than the column asked for yields a missing cell rather than reading past its
    // end.
    return column < int(r.size()) ? r[std::size_t(column)] : Cell{};
}

int intCell(const ResultSet& rs, std::size_t row, int column, int fallback = 0) {
    const Cell c = cell(rs, row, column);
    bool ok = false;
    // The text is trimmed first, so " 12 " gives 12; a null, empty or non-numeric cell gives the
    // fallback.
    const int v = c ? c->trimmed().toInt(&ok) : 0;
    return ok ? v : fallback;
}

std::optional<qint64> int64Cell(const ResultSet& rs, std::size_t row, int column) {
    const Cell c = cell(rs, row, column);
    bool ok = false;
    const qint64 v = c ? c->trimmed().toLongLong(&ok) : 0;
    // Unlike intCell, a missing or non-numeric cell gives no value, so callers can tell an unknown
    // size from 0.
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- errors

namespace {
QString describeRecords(const std::vector<DiagRecord>& records) {
    // Identical messages of several records appear once, in the order of their first record.
    QStringList lines;
    for (const auto& r : records)
        if (!lines.contains(r.message))
            lines << r.message;
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// The number follows the first record's state; with no records the empty state maps to AdoFail.
OdbcError::OdbcError(QString operation, std::vector<DiagRecord> records)
    : rt::Error(adoNumberForState(records.empty() ? QString() : records.front().state),
                describeRecords(records)),
      operation_(std::move(operation)), records_(std::move(records)) {}

QString OdbcError::state() const {
    return records_.empty() ? QString() : records_.front().state;
}

qint32 OdbcError::nativeError() const {
    // The first record may carry 0, so the first nonzero native error of any record is taken.
    for (const auto& r : records_)
        if (r.nativeError != 0)
            return r.nativeError;
    return 0;
}

long OdbcError::adoNumberForState(const QString& state) {
    // 28000 is an authorization failure; 42S02 (table not found) is tested before the rest of
    // class 42, which gets the general command error.
    if (state == u"28000")
        return AdoAuthFailed;
    if (state == u"42S02")
        return AdoNoTable;
    if (state.startsWith(u"42"))
        return AdoErrorsInCommand;
    return AdoFail;
}

// ---------------------------------------------------------------- connection strings

QString QuoteConnectionValue(const QString& value) {
    // Values are wrapped only when ";", a brace, or leading or trailing space would otherwise
    // split or lose text: "a;b" becomes "{a;b}", "x}y" becomes "{x}}y}".
    const bool needs = value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                       (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needs)
        return value;
    QString v = value;
    v.replace(u'}', QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// Each entry runs to the next ";" outside braces. The key is trimmed; a plain value is kept
// untrimmed ("DSN= a " gives " a "), a braced one loses its braces with "}}" read as "}". "DSN=a;
// PWD={x;}}y}" gives DSN with "a" and PWD with "x;}y".
std::vector<ConnectionAttribute> ParseConnectionString(const QString& text) {
    std::vector<ConnectionAttribute> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        // An entry without "=", such as "Trusted", keeps its key with an empty value.
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        ConnectionAttribute a;
        a.key = text.mid(start, i - start).trimmed();
        if (i < n && text[i] == u'=') {
            ++i;
            if (i < n && text[i] == u'{') {
                ++i;
                while (i < n) {
                    if (text[i] == u'}') {
                        if (i + 1 < n && text[i + 1] == u'}') {
                            a.value += u'}';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A brace never closed takes the rest of the text, ";" included, into the
                    // value.
                    a.value += text[i++];
                }
                // Anything between the closing brace and the ";" is dropped.
                while (i < n && text[i] != u';')
                    ++i;
            } else {
                const qsizetype vs = i;
                while (i < n && text[i] != u';')
                    ++i;
                a.value = text.mid(vs, i - vs);
            }
        }
        // raw is the entry as written, from its first character up to its ";", spaces and text
        // after a closing brace included, so it can be passed on unchanged.
        a.raw = text.mid(start, i - start);
        if (i < n)
            ++i; // the ";"
        // Empty or blank entries, such as those of ";;" or a trailing ";", are skipped.
        if (!a.raw.trimmed().isEmpty())
            out.push_back(std::move(a));
    }
    return out;
}

ConnectionStringBuilder& ConnectionStringBuilder::add(const QString& key, const QString& value) {
    // Every pair ends with its own ";", so any number can follow one another; the key goes
    // unquoted.
    text_ += key + QLatin1Char('=') + QuoteConnectionValue(value) + QLatin1Char(';');
    return *this;
}

ConnectionStringBuilder& ConnectionStringBuilder::addRaw(const QString& text) {
    // The text goes in verbatim; the caller supplies its own ";".
    text_ += text;
    return *this;
}

AdoConnectionString SplitAdoConnectionString(const QString& text) {
    AdoConnectionString out;
    ConnectionStringBuilder odbc;
    // "Provider=X;DSN=d;Initial Catalog=c" gives odbc "DSN=d;" and catalog "c"; a repeated Initial
    // Catalog leaves the last one.
    for (const auto& a : ParseConnectionString(text)) {
        if (a.key.compare(u"Provider", Qt::CaseInsensitive) == 0)
            continue;
        if (a.key.compare(u"Initial Catalog", Qt::CaseInsensitive) == 0) {
            out.initialCatalog = a.value;
            continue;
        }
        // raw, not key and value, so quoting and spacing reach the driver as written.
        odbc.addRaw(a.raw + QLatin1Char(';'));
    }
    out.odbc = odbc.toString();
    return out;
}

// ---------------------------------------------------------------- environment

Environment::Environment() {
    SQLHENV env = SQL_NULL_HENV;
    // A failure here has no handle to ask for diagnostics, so a record with HY001 is made up.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw OdbcError(QStringLiteral("SQLAllocHandle"),
                        {{QStringLiteral("HY001"), 0,
                          QStringLiteral("The ODBC driver manager cannot allocate an "
                                         "environment")}});
    env_ = env;
    const SQLRETURN rc =
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(rc)) {
        auto records = diagnostics(SQL_HANDLE_ENV, env);
        // A constructor that throws runs no destructor, so the handle is freed here, after its
        // diagnostics are read and before env_ is cleared.
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        env_ = nullptr;
        throw OdbcError(QStringLiteral("SQLSetEnvAttr"), std::move(records));
    }
}

Environment::~Environment() {
    if (env_)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

std::shared_ptr<Environment> Environment::shared() {
    static std::mutex mutex;
    static std::shared_ptr<Environment> env;
    // The environment is made once per process under the mutex; each Connection holds a share of
    // it, so it lives at least as long as the connections made from it.
    std::lock_guard lock(mutex);
    if (!env)
        env = std::make_shared<Environment>();
    return env;
}

std::vector<DataSource> DataSources(DataSourceScope scope,
                                    const std::shared_ptr<Environment>& env) {
    std::vector<DataSource> out;
    // The first call picks user, system or all data sources; the calls after it continue with
    // SQL_FETCH_NEXT.
    SQLUSMALLINT direction = scope == DataSourceScope::User     ? SQL_FETCH_FIRST_USER
                             : scope == DataSourceScope::System ? SQL_FETCH_FIRST_SYSTEM
                                                                : SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[1024] = {};
        SQLWCHAR description[1024] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = SQLDataSourcesW(env->handle(), direction, name, 1024, &nameLength,
                                             description, 1024, &descriptionLength);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "SQLDataSources", SQL_HANDLE_ENV, env->handle());
        // Lengths are capped at 1023 characters, what the buffers hold beside their terminator,
        // since a longer name comes back cut.
        out.push_back({fromWide(name, std::min<qsizetype>(nameLength, 1023)),
                       fromWide(description, std::min<qsizetype>(descriptionLength, 1023))});
        direction = SQL_FETCH_NEXT;
    }
    return out;
}

// ---------------------------------------------------------------- connection

Connection::Connection(std::shared_ptr<Environment> env) : env_(std::move(env)) {}

Connection::~Connection() {
    // The connection is dropped before its handle is freed.
    close();
    if (dbc_)
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

void Connection::allocate() {
    // The handle is kept across close() and open() and reused; a failed open frees it, so the next
    // call allocates a new one.
    if (dbc_)
        return;
    SQLHDBC dbc = SQL_NULL_HDBC;
    check(SQLAllocHandle(SQL_HANDLE_DBC, env_->handle(), &dbc), "SQLAllocHandle", SQL_HANDLE_ENV,
          env_->handle());
    dbc_ = dbc;
}

void Connection::open(const QString& connectionString, int loginTimeoutSeconds) {
    close();
    allocate();
    // Not every driver knows the attribute; it is a wish, not a condition.
    SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(std::max(0, loginTimeoutSeconds))), 0);
    // SQL_DRIVER_NOPROMPT with no window handle: the driver shows no dialog, and the completed
    // string is not asked for.
    const SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, wide(connectionString), SQL_NTS, nullptr,
                                           0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // Diagnostics live on the handle, so they are read before it is freed.
        auto records = diagnostics(SQL_HANDLE_DBC, dbc_);
        // A fresh handle for the next attempt: some drivers keep state after a failure.
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = nullptr;
        if (records.empty())
            records.push_back({QStringLiteral("HY000"), 0,
                               QStringLiteral("SQLDriverConnect failed without a diagnostic "
                                              "record")});
        throw OdbcError(QStringLiteral("SQLDriverConnect"), std::move(records));
    }
    // Only a successful connect sets connected_, so close() disconnects only what was connected.
    connected_ = true;
}

void Connection::openAdo(const QString& adoConnectionString, int loginTimeoutSeconds) {
    const auto parts = SplitAdoConnectionString(adoConnectionString);
    open(parts.odbc, loginTimeoutSeconds);
    // The catalog is switched only when one is given, is not empty and differs from the one the
    // driver reports.
    if (parts.initialCatalog && !parts.initialCatalog->isEmpty() &&
        currentCatalog() != parts.initialCatalog) {
        try {
            setCurrentCatalog(*parts.initialCatalog);
        } catch (...) {
            // A connection left in the wrong catalog is closed before the error goes on to the
            // caller.
            close();
            throw;
        }
    }
}

void Connection::close() noexcept {
    // noexcept: the result of SQLDisconnect is ignored, and the handle stays for reuse.
    if (connected_ && dbc_)
        SQLDisconnect(dbc_);
    connected_ = false;
}

QString Connection::info(unsigned short infoType) const {
    if (!connected_)
        return {};
    SQLWCHAR buffer[512] = {};
    SQLSMALLINT length = 0;
    // SQLGetInfoW counts its buffer and the returned length in bytes, hence the division; a closed
    // connection or failed call gives an empty string, as does an empty answer.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc_, infoType, buffer, sizeof buffer, &length)))
        return {};
    return fromWide(buffer, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 511));
}

QString Connection::dbmsName() const {
    return info(SQL_DBMS_NAME);
}
QString Connection::driverName() const {
    return info(SQL_DRIVER_NAME);
}

QString Connection::identifierQuote() const {
    const QString q = info(SQL_IDENTIFIER_QUOTE_CHAR);
    // A driver that cannot quote identifiers reports a space; that, like an empty answer, becomes
    // empty, and QuoteIdentifier then leaves names as they are.
    return q.trimmed().isEmpty() ? QString() : q;
}

QString Connection::searchPatternEscape() const {
    return info(SQL_SEARCH_PATTERN_ESCAPE);
}

Cell Connection::currentCatalog() const {
    if (!connected_)
        return std::nullopt;
    SQLWCHAR buffer[512] = {};
    SQLINTEGER length = 0;
    // A closed connection or failed call gives no value, which callers tell apart from an empty
    // catalog name.
    if (!SQL_SUCCEEDED(
            SQLGetConnectAttrW(dbc_, SQL_ATTR_CURRENT_CATALOG, buffer, sizeof buffer, &length)))
        return std::nullopt;
    return fromWide(buffer, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 511));
}

void Connection::setCurrentCatalog(const QString& catalog) {
    // The made-up record carries 08003, the SQLSTATE for a connection that is not open.
    if (!connected_)
        throw OdbcError(QStringLiteral("SQLSetConnectAttr"),
                        {{QStringLiteral("08003"), 0, QStringLiteral("Connection not open")}});
    check(SQLSetConnectAttrW(dbc_, SQL_ATTR_CURRENT_CATALOG, wide(catalog), SQL_NTS),
          "SQLSetConnectAttr", SQL_HANDLE_DBC, dbc_);
}

// ---------------------------------------------------------------- statements

int ResultSet::columnIndex(const QString& name) const {
    // Names compare without case; the first match wins, and -1 means none.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString ResultSet::text(std::size_t row, int column) const {
    // An out-of-range row or column and a NULL cell all give an empty string.
    if (row >= rows.size() || column < 0 || std::size_t(column) >= rows[row].size())
        return {};
    return rows[row][std::size_t(column)].value_or(QString());
}

Statement::Statement(Connection& connection) {
    if (!connection.isOpen())
        throw OdbcError(QStringLiteral("SQLAllocHandle"),
                        {{QStringLiteral("08003"), 0, QStringLiteral("Connection not open")}});
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &stmt), "SQLAllocHandle",
          SQL_HANDLE_DBC, connection.handle());
    stmt_ = stmt;
}

Statement::~Statement() {
    if (stmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void Statement::execute(const QString& sql) {
    const SQLRETURN rc = SQLExecDirectW(stmt_, wide(sql), SQL_NTS);
    // SQL_NO_DATA, such as from an UPDATE or DELETE that touched no row, is no error.
    if (rc != SQL_NO_DATA)
        check(rc, "SQLExecDirect", SQL_HANDLE_STMT, stmt_);
}

namespace {

QString columnName(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT* type, SQLULEN* size,
                   SQLSMALLINT* digits, SQLSMALLINT* nullable) {
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT length = 0;
    // The length comes back in characters; a name longer than 255 grows the buffer to length + 1
    // and the column is described again.
    SQLRETURN rc = SQLDescribeColW(stmt, column, name.data(), SQLSMALLINT(name.size()), &length,
                                   type, size, digits, nullable);
    if (SQL_SUCCEEDED(rc) && length >= SQLSMALLINT(name.size())) {
        name.resize(std::size_t(length) + 1);
        rc = SQLDescribeColW(stmt, column, name.data(), SQLSMALLINT(name.size()), &length, type,
                             size, digits, nullable);
    }
    check(rc, "SQLDescribeCol", SQL_HANDLE_STMT, stmt);
    // The length is capped at the buffer less its terminator.
    return fromWide(name.data(), std::min<qsizetype>(length, qsizetype(name.size()) - 1));
}

Cell readText(SQLHSTMT stmt, SQLUSMALLINT column) {
    constexpr std::size_t chunk = 2048;
    std::vector<SQLWCHAR> buffer(chunk);
    // SQLGetData takes the buffer length in bytes: 2048 characters are 4096 bytes.
    const SQLLEN bufferBytes = SQLLEN(chunk * sizeof(SQLWCHAR));
    QString out;
    for (;;) {
        SQLLEN indicator = 0;
        // Each call on the same column continues where the one before stopped, so the pieces
        // append to out in order.
        const SQLRETURN rc =
            SQLGetData(stmt, column, SQL_C_WCHAR, buffer.data(), bufferBytes, &indicator);
        // SQL_NO_DATA comes once every piece has been read; the text so far is the value.
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "SQLGetData", SQL_HANDLE_STMT, stmt);
        // A NULL value gives no Cell, unlike an empty string.
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // The buffer holds chunk - 1 characters and the terminator.
        const bool truncated =
            rc == SQL_SUCCESS_WITH_INFO &&
            (indicator == SQL_NO_TOTAL || indicator > bufferBytes - SQLLEN(sizeof(SQLWCHAR)));
        const qsizetype available = qsizetype(chunk) - 1;
        const qsizetype reported =
            truncated ? available
                      : std::min<qsizetype>(qsizetype(indicator) / qsizetype(sizeof(SQLWCHAR)),
                                            available);
        out += fromWide(buffer.data(), reported);
        if (!truncated)
            break;
    }
    return out;
}

} // namespace

ResultSet Statement::fetchAll() {
    ResultSet rs;
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(stmt_, &count), "SQLNumResultCols", SQL_HANDLE_STMT, stmt_);
    // A statement without a result, such as an UPDATE, gives a ResultSet with no columns and no
    // rows.
    if (count <= 0)
        return rs;
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
        SQLSMALLINT type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // Only the names are kept; the type, size and nullability read with them are dropped.
        rs.columns << columnName(stmt_, c, &type, &size, &digits, &nullable);
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt_);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "SQLFetch", SQL_HANDLE_STMT, stmt_);
        std::vector<Cell> row;
        row.reserve(std::size_t(count));
        // Columns are read in ascending order, the order SQLGetData needs for unbound columns on
        // most drivers.
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c)
            row.push_back(readText(stmt_, c));
        rs.rows.push_back(std::move(row));
    }
    // Closes the cursor after the last row so the handle could run another statement; an exception
    // leaves that to the destructor.
    SQLFreeStmt(stmt_, SQL_CLOSE);
    return rs;
}

// Every row is read into memory before the statement's handle is freed on return.
ResultSet Execute(Connection& connection, const QString& sql) {
    Statement st(connection);
    st.execute(sql);
    return st.fetchAll();
}

// ---------------------------------------------------------------- catalog calls

QStringList Catalogs(Connection& connection) {
    Statement st(connection);
    const QString all = QStringLiteral(SQL_ALL_CATALOGS);
    const QString empty;
    // SQL_ALL_CATALOGS with empty schema and table names is the form of SQLTables that lists only
    // catalogs.
    check(SQLTablesW(st.handle(), wide(all), SQL_NTS, wide(empty), SQL_NTS, wide(empty), SQL_NTS,
                     nullptr, 0),
          "SQLTables", SQL_HANDLE_STMT, st.handle());
    const ResultSet rs = st.fetchAll();
    QStringList out;
    for (std::size_t r = 0; r < rs.rows.size(); ++r)
        if (const Cell c = cell(rs, r, 0))
            out << *c;
    return out;
}

std::vector<TableRow> Tables(Connection& connection, const Cell& catalog, const Cell& schema,
                             const Cell& name, const Cell& types) {
    Statement st(connection);
    check(SQLTablesW(st.handle(), restriction(catalog), restrictionLength(catalog),
                     restriction(schema), restrictionLength(schema), restriction(name),
                     restrictionLength(name), restriction(types), restrictionLength(types)),
          "SQLTables", SQL_HANDLE_STMT, st.handle());
    const ResultSet rs = st.fetchAll();
    std::vector<TableRow> out;
    for (std::size_t r = 0; r < rs.rows.size(); ++r)
        out.push_back({cell(rs, r, 0), cell(rs, r, 1), cell(rs, r, 2).value_or(QString()),
                       cell(rs, r, 3).value_or(QString()), cell(rs, r, 4)});
    return out;
}

std::vector<TableRow> CurrentCatalogTables(Connection& connection) {
    const Cell catalog = connection.currentCatalog();
    if (!catalog || catalog->isEmpty())
        return Tables(connection);
    // With a current catalog, its escaped name restricts the listing to that catalog.
    return Tables(connection, escapePattern(*catalog, connection.searchPatternEscape()));
}

std::vector<ColumnRow> Columns(Connection& connection, const Cell& catalog, const Cell& schema,
                               const QString& table) {
    const QString escape = connection.searchPatternEscape();
    // Schema and table are search patterns in SQLColumns and are escaped; the catalog goes as
    // given.
    const Cell schemaPattern = schema ? Cell(escapePattern(*schema, escape)) : Cell{};
    const QString tablePattern = escapePattern(table, escape);
    Statement st(connection);
    check(SQLColumnsW(st.handle(), restriction(catalog), restrictionLength(catalog),
                      restriction(schemaPattern), restrictionLength(schemaPattern),
                      wide(tablePattern), SQL_NTS, nullptr, 0),
          "SQLColumns", SQL_HANDLE_STMT, st.handle());
    const ResultSet rs = st.fetchAll();
    std::vector<ColumnRow> out;
    for (std::size_t r = 0; r < rs.rows.size(); ++r) {
        ColumnRow c;
        c.catalog = cell(rs, r, 0);
        c.schema = cell(rs, r, 1);
        c.table = cell(rs, r, 2).value_or(QString());
        // A driver that cannot escape may match more than the one table.
        if (c.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        c.name = cell(rs, r, 3).value_or(QString());
        // SQLColumns places data type, type name, size, decimal digits, nullability and ordinal at
        // result positions 4, 5, 6, 8, 10 and 16.
        c.sqlType = intCell(rs, r, 4);
        c.typeName = cell(rs, r, 5).value_or(QString());
        c.columnSize = int64Cell(rs, r, 6);
        // A NULL digits cell, as for text columns, leaves decimalDigits at its default.
        if (const auto d = int64Cell(rs, r, 8))
            c.decimalDigits = int(*d);
        c.nullable = intCell(rs, r, 10, SQL_NULLABLE_UNKNOWN);
        // A missing ordinal becomes the position among the rows kept so far, counting from 1.
        c.ordinal = intCell(rs, r, 16, int(out.size()) + 1);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<PrimaryKeyRow> PrimaryKeys(Connection& connection, const Cell& catalog,
                                       const Cell& schema, const QString& table) {
    Statement st(connection);
    // SQLPrimaryKeys takes plain names, so nothing is escaped; its rows give catalog, schema,
    // table, column, key sequence and key name.
    check(SQLPrimaryKeysW(st.handle(), restriction(catalog), restrictionLength(catalog),
                          restriction(schema), restrictionLength(schema), wide(table), SQL_NTS),
          "SQLPrimaryKeys", SQL_HANDLE_STMT, st.handle());
    const ResultSet rs = st.fetchAll();
    std::vector<PrimaryKeyRow> out;
    for (std::size_t r = 0; r < rs.rows.size(); ++r)
        out.push_back({cell(rs, r, 0), cell(rs, r, 1), cell(rs, r, 2).value_or(QString()),
                       cell(rs, r, 3).value_or(QString()), intCell(rs, r, 4), cell(rs, r, 5)});
    return out;
}

std::vector<PrimaryKeyRow> AllPrimaryKeys(Connection& connection) {
    std::vector<PrimaryKeyRow> out;
    for (const auto& t : CurrentCatalogTables(connection)) {
        // Only entries of type TABLE are asked for keys, one SQLPrimaryKeys call each; views and
        // other types are skipped.
        if (t.type.trimmed().compare(u"TABLE", Qt::CaseInsensitive) != 0)
            continue;
        auto keys = PrimaryKeys(connection, t.catalog, t.schema, t.name);
        out.insert(out.end(), keys.begin(), keys.end());
    }
    return out;
}

std::vector<IndexRow> Indexes(Connection& connection, const Cell& catalog, const Cell& schema,
                              const QString& table) {
    // The statement lives in its own scope, so its handle is freed before PrimaryKeys opens
    // another on the same connection.
    ResultSet rs;
    {
        Statement st(connection);
        // SQL_INDEX_ALL lists non-unique indexes too; SQL_QUICK lets the driver return statistics
        // it already has.
        check(SQLStatisticsW(st.handle(), restriction(catalog), restrictionLength(catalog),
                             restriction(schema), restrictionLength(schema), wide(table), SQL_NTS,
                             SQL_INDEX_ALL, SQL_QUICK),
              "SQLStatistics", SQL_HANDLE_STMT, st.handle());
        rs = st.fetchAll();
    }
    std::vector<IndexRow> out;
    for (std::size_t r = 0; r < rs.rows.size(); ++r) {
        IndexRow row;
        row.tableCatalog = cell(rs, r, 0);
        row.tableSchema = cell(rs, r, 1);
        row.tableName = cell(rs, r, 2).value_or(QString());
        // Result positions: 3 non-unique flag, 5 index name, 6 type, 7 ordinal, 8 column name.
        row.type = intCell(rs, r, 6);
        const Cell nonUnique = cell(rs, r, 3);
        // A SQL_TABLE_STAT row describes the table, not an index; an index counts as unique only
        // when its flag is present and "0".
        row.unique = row.type != SQL_TABLE_STAT && nonUnique && nonUnique->trimmed() == u"0";
        row.indexName = cell(rs, r, 5);
        row.ordinal = intCell(rs, r, 7);
        row.columnName = cell(rs, r, 8);
        out.push_back(std::move(row));
    }

    // The primary key: the index of the key's name, else the first unique
    // index over exactly the key's columns.
    std::vector<PrimaryKeyRow> keys;
    try {
        keys = PrimaryKeys(connection, catalog, schema, table);
    } catch (const OdbcError&) {
        // Any OdbcError from PrimaryKeys returns the indexes as read, none marked.
        return out; // no primary-key support: no index is marked
    }
    if (keys.empty())
        return out;
    // Keys are put in key-sequence order so they compare with each index's columns sorted by
    // ordinal.
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return a.keySequence < b.keySequence; });
    QStringList keyColumns;
    for (const auto& k : keys)
        keyColumns << k.column;
    std::map<QString, std::vector<std::pair<int, QString>>> indexColumns;
    QStringList indexOrder;
    for (const auto& row : out) {
        if (!row.unique || !row.indexName || !row.columnName)
            continue;
        // indexOrder keeps the order in which unique indexes first appear, so the first matching
        // one wins.
        if (!indexOrder.contains(*row.indexName))
            indexOrder << *row.indexName;
        indexColumns[*row.indexName].emplace_back(row.ordinal, *row.columnName);
    }
    QString primary;
    // A key name that is a unique index's name decides at once; otherwise a key (a, b) matches an
    // index whose ordinals give b at 2 and a at 1, but not one over (a, b, c). Names compare with
    // case.
    if (keys.front().name && indexOrder.contains(*keys.front().name))
        primary = *keys.front().name;
    for (qsizetype i = 0; primary.isEmpty() && i < indexOrder.size(); ++i) {
        auto cols = indexColumns[indexOrder[i]];
        std::sort(cols.begin(), cols.end());
        QStringList names;
        for (const auto& c : cols)
            names << c.second;
        if (names == keyColumns)
            primary = indexOrder[i];
    }
    if (!primary.isEmpty())
        for (auto& row : out)
            row.primaryKey = row.indexName == primary;
    return out;
}

// ---------------------------------------------------------------- tables opened by name

QString QuoteIdentifier(const QString& name, const QString& quote) {
    if (quote.isEmpty())
        return name;
    QString inner = name;
    // The quote inside the name is doubled: with quote " the name a"b becomes "a""b". A dotted
    // name such as dbo.t is quoted as one identifier.
    inner.replace(quote, quote + quote);
    return quote + inner + quote;
}

std::vector<FieldInfo> DescribeTable(Connection& connection, const QString& table) {
    Statement st(connection);
    // WHERE 1=0 returns no rows, only the description of the result columns.
    st.execute(QStringLiteral("SELECT * FROM %1 WHERE 1=0")
                   .arg(QuoteIdentifier(table, connection.identifierQuote())));
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(st.handle(), &count), "SQLNumResultCols", SQL_HANDLE_STMT, st.handle());
    std::vector<FieldInfo> out;
    // A negative column count is taken as zero.
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(std::max<SQLSMALLINT>(count, 0)); ++c) {
        SQLSMALLINT type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        FieldInfo f;
        f.name = columnName(st.handle(), c, &type, &size, &digits, &nullable);
        SQLLEN isUnsigned = SQL_FALSE;
        if (!SQL_SUCCEEDED(SQLColAttributeW(st.handle(), c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr,
                                            &isUnsigned)))
            isUnsigned = SQL_FALSE;
        f.sqlType = type;
        f.columnSize = qint64(size);
        f.decimalDigits = digits;
        f.isUnsigned = isUnsigned == SQL_TRUE;
        // SQL_NULLABLE_UNKNOWN counts as nullable.
        f.nullable = nullable != SQL_NO_NULLS;
        f.adoType = AdoTypeFromSql(type, f.isUnsigned);
        f.definedSize = AdoDefinedSize(f.adoType, f.columnSize);
        out.push_back(std::move(f));
    }
    return out;
}

// ---------------------------------------------------------------- ADO type numbers

int AdoTypeFromSql(int sqlType, bool isUnsigned) {
    using namespace ado;
    // Unsigned integers take the next wider signed type: unsigned SMALLINT gives adInteger,
    // unsigned INTEGER adBigInt, and unsigned BIGINT, with none wider, adNumeric. Types not listed
    // give adEmpty.
    switch (sqlType) {
    case SQL_CHAR:
        return adChar;
    case SQL_VARCHAR:
        return adVarChar;
    case SQL_LONGVARCHAR:
        return adLongVarChar;
    case SQL_WCHAR:
        return adWChar;
    case SQL_WVARCHAR:
        return adVarWChar;
    case SQL_WLONGVARCHAR:
        return adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return adNumeric;
    case SQL_TINYINT:
        return isUnsigned ? adUnsignedTinyInt : adTinyInt;
    case SQL_SMALLINT:
        return isUnsigned ? adInteger : adSmallInt;
    case SQL_INTEGER:
        return isUnsigned ? adBigInt : adInteger;
    case SQL_BIGINT:
        return isUnsigned ? adNumeric : adBigInt;
    case SQL_REAL:
        return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_BIT:
        return adBoolean;
    case SQL_BINARY:
        return adBinary;
    case SQL_VARBINARY:
        return adVarBinary;
    case SQL_LONGVARBINARY:
        return adLongVarBinary;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return adDBTimeStamp;
    case SQL_GUID:
        return adGUID;
    default:
        return adEmpty;
    }
}

qint64 AdoDefinedSize(int adoType, qint64 columnSize) {
    using namespace ado;
    // Fixed-width types get a fixed byte size; the rest, such as text and binary, keep the
    // driver's column size, so a VARCHAR of 50 gives 50.
    switch (adoType) {
    case adTinyInt:
    case adUnsignedTinyInt:
        return 1;
    case adSmallInt:
    case adUnsignedSmallInt:
    case adBoolean:
        return 2;
    case adInteger:
    case adUnsignedInt:
    case adSingle:
        return 4;
    case adBigInt:
    case adUnsignedBigInt:
    case adDouble:
    case adCurrency:
    case adDate:
        return 8;
    case adDBDate:
    case adDBTime:
        return 6;
    case adDBTimeStamp:
    case adGUID:
    case adDecimal:
        return 16;
    case adNumeric:
        return 19;
    default:
        return columnSize;
    }
}

int NarrowTextType(int adoType) {
    // Wide text types map to their narrow counterparts; every other type comes back unchanged.
    switch (adoType) {
    case ado::adWChar:
        return ado::adChar;
    case ado::adVarWChar:
        return ado::adVarChar;
    case ado::adLongVarWChar:
        return ado::adLongVarChar;
    default:
        return adoType;
    }
}

} // namespace platform::odbc
