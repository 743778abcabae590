// SQL replay of the test tier: what a run recorded, executed on a scratch
// database of the private MariaDB, a scratch schema of the private
// PostgreSQL or a SQLite file, through ODBC.
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include "platform/Odbc.h"

#include <QRandomGenerator>

#include <cstdlib>

namespace odbc = platform::odbc;

namespace asptier {

struct ReplayDatabase::Impl {
    odbc::Connection connection;
    // The scratch database (MariaDB) or schema (PostgreSQL), dropped at the end.
    QString dropDatabase;
    ~Impl() {
        if (dropDatabase.isEmpty() || !connection.isOpen())
            return;
        try {
            odbc::Execute(connection, "DROP " + dropDatabase);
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

QString mariadbConnect(const QString& database) {
    odbc::ConnectionStringBuilder b;
    b.add("DSN", env("VORN_TEST_MARIADB_DSN"))
        .add("UID", env("VORN_TEST_MARIADB_USER"))
        .add("PWD", env("VORN_TEST_MARIADB_PASSWORD"));
    if (!database.isEmpty())
        b.add("DATABASE", database);
    return b.toString();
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
        admin.open(mariadbConnect({}));
        odbc::Execute(admin, "CREATE DATABASE " + name + " CHARACTER SET utf8mb4");
    }
    auto impl = std::make_unique<Impl>();
    impl->connection.open(mariadbConnect(name));
    impl->dropDatabase = "DATABASE " + name;
    return ReplayDatabase(std::move(impl));
}

QString ReplayDatabase::postgresqlUnavailable() {
    return QStringLiteral("private PostgreSQL server not running (VORN_TEST_PG_* not set; "
                          "scripts/test starts it)");
}

std::optional<ReplayDatabase> ReplayDatabase::postgresql() {
    if (env("VORN_TEST_PG_DSN").isEmpty() || env("VORN_TEST_PG_USER").isEmpty())
        return std::nullopt;
    const QString name = QStringLiteral("vorn_replay_%1")
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    auto impl = std::make_unique<Impl>();
    impl->connection.open(odbc::ConnectionStringBuilder()
                              .add("DSN", env("VORN_TEST_PG_DSN"))
                              .add("UID", env("VORN_TEST_PG_USER"))
                              .add("PWD", env("VORN_TEST_PG_PASSWORD"))
                              .toString());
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
    return ReplayDatabase(std::move(impl));
}

void ReplayDatabase::exec(const QString& sql) {
    odbc::Execute(impl_->connection, sql);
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

std::vector<QStringList> ReplayDatabase::rows(const QString& query) {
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

} // namespace asptier
