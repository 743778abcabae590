#pragma once
// Real data sources for the ODBC import tests: a SQLite file through its
// ODBC driver, reachable by a private data source name, and a private
// database on the MariaDB test server. Both are made fresh for each test and
// removed afterwards, so tests running side by side never see each other's
// tables.

#include "platform/Odbc.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace odbctest {

namespace odbc = platform::odbc;

inline std::optional<QString> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return QString::fromLocal8Bit(v);
}

// The connection failed because the driver is not installed or registered.
inline bool driverMissing(const odbc::OdbcError& e) {
    return e.state() == u"IM002" || e.state() == u"IM003" ||
           (e.state() == u"01000" && e.description().contains(u"Can't open lib"));
}

// A name no other test program running now uses.
inline QString uniqueName(const char* prefix) {
    static int counter = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(prefix)).arg(getpid()).arg(++counter);
}

// Points the driver manager's user data sources (and, with its own system
// folder, the system ones) at files of this test; the old settings come
// back when it goes.
class PrivateOdbcIni {
public:
    // userIni: the text of the user odbc.ini. With ownSystem the system
    // data sources are none, the drivers stay registered.
    explicit PrivateOdbcIni(const QString& userIni, bool ownSystem = false)
        : oldIni_(envValue("ODBCINI")), oldSysIni_(envValue("ODBCSYSINI")) {
        const auto dir = testenv::tempDir(QStringLiteral("vorn-odbcini"));
        write(dir / "user-odbc.ini", userIni);
        if (ownSystem) {
            const QString drivers = oldSysIni_ ? *oldSysIni_ + QStringLiteral("/odbcinst.ini")
                                               : QStringLiteral("/etc/odbcinst.ini");
            QFile in(drivers);
            QByteArray text;
            if (in.open(QIODevice::ReadOnly))
                text = in.readAll();
            write(dir / "odbcinst.ini", QString::fromUtf8(text));
            write(dir / "odbc.ini", QString());
            setenv("ODBCSYSINI", dir.c_str(), 1);
        }
        setenv("ODBCINI", (dir / "user-odbc.ini").c_str(), 1);
    }
    ~PrivateOdbcIni() {
        restore("ODBCINI", oldIni_);
        restore("ODBCSYSINI", oldSysIni_);
    }
    PrivateOdbcIni(const PrivateOdbcIni&) = delete;
    PrivateOdbcIni& operator=(const PrivateOdbcIni&) = delete;

private:
    static void write(const std::filesystem::path& path, const QString& text) {
        QFile f(QString::fromStdString(path.string()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << path;
        f.write(text.toUtf8());
    }
    static void restore(const char* name, const std::optional<QString>& value) {
        if (value)
            setenv(name, value->toLocal8Bit().constData(), 1);
        else
            unsetenv(name);
    }
    std::optional<QString> oldIni_;
    std::optional<QString> oldSysIni_;
};

// A SQLite database file with a data source name of its own.
class SqliteSource {
public:
    // Creates the file and runs the statements; false (with the reason) when
    // the SQLite ODBC driver is missing.
    bool create(const QStringList& statements, QString* whyNot) {
        path = QString::fromStdString(
            (testenv::tempDir(QStringLiteral("vorn-odbc-import")) / "source.db").string());
        dsn = uniqueName("vorn-sqlite-import");
        ini_.emplace(QStringLiteral("[%1]\nDescription=Import test\nDriver=SQLite3\nDatabase=%2\n")
                         .arg(dsn, path));
        try {
            odbc::Connection con;
            con.open(connectionString());
            for (const QString& sql : statements)
                odbc::Execute(con, sql);
        } catch (const odbc::OdbcError& e) {
            if (driverMissing(e)) {
                *whyNot = QStringLiteral("SQLite3 ODBC driver not available (package "
                                         "libsqliteodbc): ") +
                          e.description();
                return false;
            }
            throw;
        }
        return true;
    }
    // The file without a data source name.
    QString connectionString() const {
        return odbc::ConnectionStringBuilder()
            .add(QStringLiteral("Driver"), QStringLiteral("SQLite3"))
            .add(QStringLiteral("Database"), path)
            .toString();
    }

    QString path;
    QString dsn;

private:
    std::optional<PrivateOdbcIni> ini_;
};

#define ODBCTEST_SQLITE(var, ...)                                                                  \
    ::odbctest::SqliteSource var;                                                                  \
    {                                                                                              \
        QString whyNot_;                                                                           \
        if (!var.create(__VA_ARGS__, &whyNot_))                                                    \
            GTEST_SKIP() << whyNot_.toStdString();                                                 \
    }

// A database of its own on the private MariaDB server, dropped at the end.
class MariaDbSource {
public:
    // False when the server is not running (the variables are absent).
    bool create(const QStringList& statements) {
        const auto d = envValue("VORN_TEST_MARIADB_DSN");
        const auto u = envValue("VORN_TEST_MARIADB_USER");
        const auto p = envValue("VORN_TEST_MARIADB_PASSWORD");
        if (!d || !u || !p)
            return false;
        dsn = *d;
        user = *u;
        password = *p;
        database = uniqueName("vorn_import");
        odbc::Connection con;
        con.open(signIn());
        odbc::Execute(con,
                      QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(database));
        created_ = true;
        con.setCurrentCatalog(database);
        for (const QString& sql : statements)
            odbc::Execute(con, sql);
        return true;
    }
    ~MariaDbSource() {
        if (!created_)
            return;
        try {
            odbc::Connection con;
            con.open(signIn());
            odbc::Execute(con, QStringLiteral("DROP DATABASE `%1`").arg(database));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot drop " << database.toStdString() << ": " << e.what();
        }
    }
    QString signIn() const {
        return odbc::ConnectionStringBuilder()
            .add(QStringLiteral("DSN"), dsn)
            .add(QStringLiteral("UID"), user)
            .add(QStringLiteral("PWD"), password)
            .toString();
    }

    QString dsn;
    QString user;
    QString password;
    QString database;

private:
    bool created_ = false;
};

#define ODBCTEST_MARIADB(var, ...)                                                                 \
    ::odbctest::MariaDbSource var;                                                                 \
    if (!var.create(__VA_ARGS__))                                                                  \
    GTEST_SKIP() << "private MariaDB server not running (VORN_TEST_MARIADB_* not set; run "        \
                    "through scripts/test, which starts it)"

} // namespace odbctest
