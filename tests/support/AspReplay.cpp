// SQL replay of the test tier: what a run recorded, executed on a scratch
// database of the private MariaDB, a scratch schema of the private
// PostgreSQL or a SQLite file, through ODBC.
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include "platform/Odbc.h"

#include <QRandomGenerator>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace odbc = platform::odbc;

namespace asptier {

struct ReplayDatabase::Impl {
    odbc::Connection connection;
    // Text goes to the driver through its narrow entry points, in UTF-8.
    bool narrowUtf8 = false;
    // The scratch database (MariaDB) or schema (PostgreSQL), dropped at the end.
    QString dropDatabase;
    // Where a PostgreSQL database of its own is dropped from (it cannot be
    // dropped while this connection stands in it); empty for the others.
    QString dropFrom;
    ~Impl() {
        if (dropDatabase.isEmpty() || !connection.isOpen())
            return;
        try {
            if (dropFrom.isEmpty()) {
                odbc::Execute(connection, "DROP " + dropDatabase);
                return;
            }
            connection.close();
            odbc::Connection admin;
            admin.open(dropFrom);
            odbc::Execute(admin, "DROP " + dropDatabase);
        } catch (const std::exception&) {
            // The private server ends with the run and takes it along.
        }
    }
};

namespace {

QString env(const char* name) {
    const char* v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QString();
}

// The connection string of a private server, by the prefix of its
// environment names (VORN_TEST_MARIADB, VORN_TEST_PG); in `database` when
// one is named, else in the data source's own.
QString serverConnect(const QByteArray& prefix, const QString& database) {
    odbc::ConnectionStringBuilder b;
    b.add("DSN", env((prefix + "_DSN").constData()))
        .add("UID", env((prefix + "_USER").constData()))
        .add("PWD", env((prefix + "_PASSWORD").constData()));
    if (!database.isEmpty())
        b.add("DATABASE", database);
    return b.toString();
}

// SQL through the narrow entry points, text in UTF-8: the SQLite driver has
// no wide ones, and the driver manager's conversion of wide text to its
// narrow text knows no surrogate pairs, so a character above U+FFFF would
// spoil the statement. The rows of a result, if it has any.
std::vector<QStringList> narrowExecute(odbc::Connection& connection, const QString& sql,
                                       long long* changed = nullptr) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &stmt)))
        throw std::runtime_error("no statement handle");
    struct Free {
        SQLHSTMT h;
        ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    } freeLater{stmt};
    auto fail = [&](const char* what) {
        SQLCHAR state[6] = {0}, text[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRecA(SQL_HANDLE_STMT, stmt, 1, state, &native, text, sizeof text, &length);
        throw std::runtime_error(std::string(what) + ": [" + reinterpret_cast<char*>(state) + "] " +
                                 reinterpret_cast<char*>(text));
    };
    QByteArray text = sql.toUtf8();
    const SQLRETURN rc = SQLExecDirectA(stmt, reinterpret_cast<SQLCHAR*>(text.data()),
                                        static_cast<SQLINTEGER>(text.size()));
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
        fail("SQLExecDirect");
    if (changed) {
        SQLLEN n = 0;
        if (!SQL_SUCCEEDED(SQLRowCount(stmt, &n)))
            fail("SQLRowCount");
        *changed = n;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    std::vector<QStringList> rows;
    while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
        QStringList row;
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            QByteArray value;
            char part[4096];
            SQLLEN indicator = 0;
            SQLRETURN got;
            while (SQL_SUCCEEDED(
                got = SQLGetData(stmt, c, SQL_C_CHAR, part, sizeof part, &indicator))) {
                if (indicator == SQL_NULL_DATA)
                    break;
                const qsizetype n = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof part)
                                        ? qsizetype(sizeof part) - 1
                                        : qsizetype(indicator);
                value.append(part, n);
                if (got == SQL_SUCCESS)
                    break;
            }
            if (got != SQL_NO_DATA && !SQL_SUCCEEDED(got))
                fail("SQLGetData");
            row << (indicator == SQL_NULL_DATA ? QString()
                    : value.isEmpty()          ? QString("")
                                               : QString::fromUtf8(value));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

ReplayDatabase::ReplayDatabase(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ReplayDatabase::ReplayDatabase(ReplayDatabase&&) noexcept = default;
ReplayDatabase& ReplayDatabase::operator=(ReplayDatabase&&) noexcept = default;
ReplayDatabase::~ReplayDatabase() = default;

QString ReplayDatabase::mariadbUnavailable() {
    return QStringLiteral("private MariaDB server not running (VORN_TEST_MARIADB_* not set; "
                          "scripts/test starts it)");
}

std::optional<ReplayDatabase> ReplayDatabase::mariadb() {
    if (env("VORN_TEST_MARIADB_DSN").isEmpty() || env("VORN_TEST_MARIADB_USER").isEmpty())
        return std::nullopt;
    const QString name = QStringLiteral("vorn_replay_%1")
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    {
        odbc::Connection admin;
        admin.open(serverConnect("VORN_TEST_MARIADB", {}));
        odbc::Execute(admin, "CREATE DATABASE " + name + " CHARACTER SET utf8mb4");
    }
    auto impl = std::make_unique<Impl>();
    impl->connection.open(serverConnect("VORN_TEST_MARIADB", name));
    impl->dropDatabase = "DATABASE " + name;
    return ReplayDatabase(std::move(impl));
}

QString ReplayDatabase::postgresqlUnavailable() {
    return QStringLiteral("private PostgreSQL server not running (VORN_TEST_PG_* not set; "
                          "scripts/test starts it)");
}

std::optional<ReplayDatabase> ReplayDatabase::postgresql(const QString& encoding) {
    if (env("VORN_TEST_PG_DSN").isEmpty() || env("VORN_TEST_PG_USER").isEmpty())
        return std::nullopt;
    const QString name = QStringLiteral("vorn_replay_%1")
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    auto impl = std::make_unique<Impl>();
    impl->connection.open(serverConnect("VORN_TEST_PG", {}));
    if (!encoding.isEmpty()) {
        // Another encoding needs the C locale and an empty template.
        odbc::Execute(impl->connection, "CREATE DATABASE " + name + " ENCODING '" + encoding +
                                            "' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
        impl->connection.open(serverConnect("VORN_TEST_PG", name));
        impl->dropDatabase = "DATABASE " + name;
        impl->dropFrom = serverConnect("VORN_TEST_PG", {});
        return ReplayDatabase(std::move(impl));
    }
    odbc::Execute(impl->connection, "CREATE SCHEMA " + name);
    impl->dropDatabase = "SCHEMA " + name + " CASCADE";
    odbc::Execute(impl->connection, "SET search_path TO " + name);
    return ReplayDatabase(std::move(impl));
}

ReplayDatabase ReplayDatabase::sqlite() {
    const auto file = testenv::tempDir(QStringLiteral("vorn-replay")) / "replay.sqlite";
    auto impl = std::make_unique<Impl>();
    impl->connection.open(odbc::ConnectionStringBuilder()
                              .add("Driver", "SQLite3")
                              .add("Database", QString::fromStdString(file.string()))
                              .toString());
    impl->narrowUtf8 = true;
    return ReplayDatabase(std::move(impl));
}

void ReplayDatabase::exec(const QString& sql) {
    if (impl_->narrowUtf8)
        narrowExecute(impl_->connection, sql);
    else
        odbc::Execute(impl_->connection, sql);
}

long long ReplayDatabase::change(const QString& sql) {
    long long changed = 0;
    if (impl_->narrowUtf8) {
        narrowExecute(impl_->connection, sql, &changed);
        return changed;
    }
    odbc::Statement st(impl_->connection);
    st.execute(sql);
    SQLLEN n = 0;
    if (!SQL_SUCCEEDED(SQLRowCount(st.handle(), &n)))
        throw std::runtime_error("SQLRowCount failed after \"" + sql.toStdString() + "\"");
    return n;
}

void ReplayDatabase::replay(const QStringList& sqlTexts) {
    for (const QString& sql : sqlTexts) {
        try {
            exec(sql);
        } catch (const std::exception& e) {
            throw std::runtime_error("replaying \"" + sql.toStdString() + "\" failed: " + e.what());
        }
    }
}

namespace {

// Fails with the driver's words when an ODBC call on the connection did.
void checkConnectionCall(odbc::Connection& connection, SQLRETURN rc, const char* what) {
    if (SQL_SUCCEEDED(rc))
        return;
    SQLCHAR state[6] = {0}, text[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRecA(SQL_HANDLE_DBC, connection.handle(), 1, state, &native, text, sizeof text,
                   &length);
    throw std::runtime_error(std::string(what) + ": [" + reinterpret_cast<char*>(state) + "] " +
                             reinterpret_cast<char*>(text));
}

void setAutocommit(odbc::Connection& connection, bool on) {
    checkConnectionCall(connection,
                        SQLSetConnectAttr(connection.handle(), SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                              on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                          SQL_IS_UINTEGER),
                        on ? "autocommit on" : "autocommit off");
}

// Ends the connection's transaction, and goes back to autocommit.
void endTransaction(odbc::Connection& connection, SQLSMALLINT how) {
    checkConnectionCall(connection, SQLEndTran(SQL_HANDLE_DBC, connection.handle(), how),
                        how == SQL_COMMIT ? "commit" : "rollback");
    setAutocommit(connection, true);
}

} // namespace

void ReplayDatabase::begin() {
    setAutocommit(impl_->connection, false);
}

void ReplayDatabase::commit() {
    endTransaction(impl_->connection, SQL_COMMIT);
}

void ReplayDatabase::rollback() {
    endTransaction(impl_->connection, SQL_ROLLBACK);
}

std::vector<QStringList> ReplayDatabase::rows(const QString& query) {
    if (impl_->narrowUtf8)
        return narrowExecute(impl_->connection, query);
    const auto result = odbc::Execute(impl_->connection, query);
    std::vector<QStringList> out;
    for (const auto& row : result.rows) {
        QStringList cells;
        for (const auto& cell : row)
            cells << (!cell ? QString() : cell->isNull() ? QString("") : *cell);
        out.push_back(cells);
    }
    return out;
}

RunResult runReplayed(const RunInput& runInput, ReplayDatabase& db,
                      const std::vector<LiveQuery>& live) {
    using Sent = std::pair<QString, int>; // a statement's text and how often the run sent it before
    // What each statement did on the server.
    std::map<Sent, long long> changed;
    // A query's answer and the writes the run had sent before the query when
    // the server answered it: the answer holds for a run that sends the same
    // writes before it.
    struct Answer {
        CannedTable table;
        std::vector<Sent> after;
    };
    std::map<Sent, Answer> answered;
    std::map<Sent, QString> refused;
    // The page's transaction calls carried out on the server, each by its
    // name and how often the run made that call before.
    std::set<Sent> carriedOut;
    bool open = false; // a transaction the page began is open on the server
    const auto endOpen = [&] {
        if (open)
            db.rollback();
        open = false;
    };
    RunResult r;
    QStringList before;
    std::vector<std::pair<int, QString>> transactionsBefore;
    for (int round = 0; round < 6; ++round) {
        RunInput in = runInput;
        for (const auto& [sent, rows] : changed)
            in.rowsChanged.emplace_back(sent.first, int(rows));
        for (const auto& [sent, message] : refused)
            in.refused.emplace_back(sent.first, message);
        std::vector<CannedTable> tables;
        for (const auto& [sent, answer] : answered)
            tables.push_back(answer.table);
        in.tables.insert(in.tables.begin(), tables.begin(), tables.end());
        const std::map<Sent, long long> changedBefore = changed;
        r = run(in);
        if (!r.ok()) {
            endOpen();
            return r;
        }
        bool stale = false;
        // The page's decisions inside the open transaction rest on what the
        // server answered there, as far as the run knew it when it began.
        bool informed = true;
        std::map<QString, int> seen;
        std::vector<Sent> writes;
        size_t call = 0;
        // The page's transaction calls made before the statement `upTo`; false
        // when the page ended a transaction on what it did not know yet.
        const auto callsBefore = [&](int upTo) {
            for (; call < r.transactions.size() && r.transactions[call].first <= upTo; ++call) {
                const QString& name = r.transactions[call].second;
                const Sent made{name, seen[QLatin1Char('\0') + name]++};
                if (carriedOut.count(made))
                    continue;
                if (name == QLatin1String("BeginTrans")) {
                    endOpen();
                    db.begin();
                    open = true;
                    informed = true;
                } else if (!informed) {
                    return false;
                } else if (open) {
                    if (name == QLatin1String("CommitTrans"))
                        db.commit();
                    else
                        db.rollback();
                    open = false;
                }
                carriedOut.insert(made);
            }
            return true;
        };
        bool decided = true;
        for (int i = 0; i < r.sql.size() && decided; ++i) {
            decided = callsBefore(i);
            if (!decided)
                break;
            const QString& sql = r.sql[i];
            const Sent sent{sql, seen[sql]++};
            if (sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                for (const LiveQuery& q : live) {
                    if (refused.count(sent) || !sql.contains(q.match, Qt::CaseInsensitive))
                        continue;
                    const auto it = answered.find(sent);
                    if (it == answered.end() || it->second.after != writes) {
                        // The run read no answer of the server's here.
                        stale = true;
                        informed = false;
                        try {
                            answered[sent] =
                                Answer{CannedTable{sql, q.columns, db.rows(sql)}, writes};
                        } catch (const std::exception& e) {
                            answered.erase(sent);
                            refused[sent] = QString::fromStdString(e.what());
                        }
                    }
                    break;
                }
            } else {
                if (!changed.count(sent))
                    changed[sent] = db.change(sql);
                if (!changedBefore.count(sent))
                    stale = true;
                informed = informed && changedBefore.count(sent);
                writes.push_back(sent);
            }
        }
        if (decided)
            decided = callsBefore(int(r.sql.size()));
        stale = stale || !decided;
        if (r.sql == before && r.transactions == transactionsBefore && !stale) {
            endOpen();
            return r;
        }
        before = r.sql;
        transactionsBefore = r.transactions;
    }
    endOpen();
    r.diagnostic = QStringLiteral("the page sent other statements at each of six runs");
    r.finished = r.ended = false;
    return r;
}

void noBackslashEscapes(ReplayDatabase& db) {
    db.exec("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')");
    const auto mode = db.rows("SELECT @@SESSION.sql_mode");
    if (mode.empty() || !mode[0].value(0).contains(QLatin1String("NO_BACKSLASH_ESCAPES")))
        throw std::runtime_error("NO_BACKSLASH_ESCAPES was not taken");
}

void otherConnectionCollation(ReplayDatabase& db) {
    db.exec("SET collation_connection = 'utf8mb4_unicode_ci'");
    const auto now = db.rows("SELECT @@collation_connection, DEFAULT_COLLATE_NAME FROM "
                             "information_schema.CHARACTER_SETS WHERE CHARACTER_SET_NAME = "
                             "@@character_set_connection");
    if (now.size() != 1 || now[0].value(0) != "utf8mb4_unicode_ci" ||
        now[0].value(0) == now[0].value(1))
        throw std::runtime_error("the connection collation was not taken");
}

const std::vector<ServerSetting>& serverSettings() {
    static const std::vector<ServerSetting> settings = {
        {"MariaDB, default mode", false, [](ReplayDatabase&) {}},
        {"MariaDB, NO_BACKSLASH_ESCAPES", false, noBackslashEscapes},
        {"MariaDB, utf8mb4_unicode_ci connection", false, otherConnectionCollation},
        {"PostgreSQL, standard_conforming_strings off", true,
         [](ReplayDatabase& db) { db.exec("SET standard_conforming_strings = off"); }},
        {"PostgreSQL, standard_conforming_strings on", true,
         [](ReplayDatabase& db) { db.exec("SET standard_conforming_strings = on"); }},
    };
    return settings;
}

std::optional<ReplayDatabase> replayDatabase(const ServerSetting& setting) {
    auto db = setting.postgresql ? ReplayDatabase::postgresql() : ReplayDatabase::mariadb();
    if (db)
        setting.apply(*db);
    return db;
}

QString unavailable(const ServerSetting& setting) {
    return setting.postgresql ? ReplayDatabase::postgresqlUnavailable()
                              : ReplayDatabase::mariadbUnavailable();
}

::testing::AssertionResult asciiOnly(const QStringList& sqlTexts) {
    for (const QString& sql : sqlTexts)
        for (const QChar c : sql)
            if (c.unicode() > 0x7F)
                return ::testing::AssertionFailure()
                       << "U+" << QString::number(c.unicode(), 16).toUpper().toStdString()
                       << " in \"" << sql.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace asptier
