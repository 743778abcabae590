// SQL replay: what a run recorded, executed on the real servers, shows that a
// hostile value lands exactly in its row and nowhere else.
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// A page that saves one field the way a careful page does: quotes doubled,
// the key as a number.
const char* const savePage = R"(<%
Dim conn, sql
Set conn = Server.CreateObject("ADODB.Connection")
conn.Open "DSN=shop"
sql = "UPDATE people SET name='" & Replace(Request.QueryString("name"), "'", "''") & _
    "' WHERE id=" & CLng(Request.QueryString("id"))
conn.Execute sql
conn.Close
Response.Redirect "people.asp"
%>)";

enum class Server { SQLite, MariaDB };

class Replay : public ::testing::TestWithParam<Server> {};

TEST_P(Replay, HostileValueRoundTripsAndNoOtherRowChanges) {
    VORN_REQUIRE_VBSCRIPT();
    std::optional<asptier::ReplayDatabase> db;
    if (GetParam() == Server::MariaDB) {
        db = asptier::ReplayDatabase::mariadb();
        if (!db)
            GTEST_SKIP() << asptier::ReplayDatabase::mariadbUnavailable().toStdString();
    } else {
        db = asptier::ReplayDatabase::sqlite();
    }
    db->exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(200))");
    db->exec("INSERT INTO people (id, name) VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy')");

    const auto page = testenv::tempDir("vorn-replay-page") / "save.asp";
    std::ofstream(page, std::ios::binary) << savePage;
    // MariaDB also reads a backslash as an escape in a string literal; the
    // page's quote doubling alone does not cover it there, so the hostile
    // value here keeps to what that rule is meant for.
    const QString hostile = QString::fromUtf8("O'Brien'); DELETE FROM people; -- é €");
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.query = {{"name", hostile}, {"id", "2"}};
    const auto r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.redirect, "people.asp");
    ASSERT_EQ(r.sql.size(), 1);

    db->replay(r.sql);
    EXPECT_EQ(db->rows("SELECT id, name FROM people ORDER BY id"),
              (std::vector<QStringList>{{"1", "Ann"}, {"2", hostile}, {"3", "Cy"}}));
}

INSTANTIATE_TEST_SUITE_P(Servers, Replay, ::testing::Values(Server::SQLite, Server::MariaDB),
                         [](const auto& info) {
                             return info.param == Server::SQLite ? "SQLite" : "MariaDB";
                         });

// Each server setting of the tier takes effect: a text that it reads
// otherwise than the server's default does so, or fails where it fails.
TEST(Replay, ServerSettingsTakeEffect) {
    struct Case {
        const char* setting;
        const char* query;
        const char* result; // nullptr: the statement fails
    };
    const std::vector<Case> cases = {
        {"MariaDB, default mode", "SELECT 'a\\\\b'", "a\\b"},
        {"MariaDB, default mode", "SELECT 'a' LIKE CONCAT('a', _utf8mb4 X'5C', 'b')", "0"},
        {"MariaDB, NO_BACKSLASH_ESCAPES", "SELECT 'a\\\\b'", "a\\\\b"},
        {"MariaDB, utf8mb4_unicode_ci connection",
         "SELECT 'a' LIKE CONCAT('a', _utf8mb4 X'5C', 'b')", nullptr},
        {"PostgreSQL, standard_conforming_strings off", "SELECT 'a\\\\b'", "a\\b"},
        {"PostgreSQL, standard_conforming_strings on", "SELECT 'a\\\\b'", "a\\\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + ": " + c.query);
        const auto& settings = asptier::serverSettings();
        const auto setting =
            std::find_if(settings.begin(), settings.end(), [&](const asptier::ServerSetting& s) {
                return s.name == std::string(c.setting);
            });
        ASSERT_NE(setting, settings.end());
        VORN_REQUIRE_SETTING_REPLAY(db, *setting);
        if (c.result)
            EXPECT_EQ(db.rows(c.query), std::vector<QStringList>{{c.result}});
        else
            EXPECT_THROW(db.rows(c.query), std::exception);
    }
}

// A PostgreSQL scratch database of another encoding than the server's.
TEST(Replay, PostgresqlDatabaseOfAnotherEncoding) {
    for (const char* encoding : {"LATIN1", "SQL_ASCII"}) {
        SCOPED_TRACE(encoding);
        auto db = asptier::ReplayDatabase::postgresql(encoding);
        if (!db)
            GTEST_SKIP() << asptier::ReplayDatabase::postgresqlUnavailable().toStdString();
        EXPECT_EQ(db->rows("SHOW server_encoding"), std::vector<QStringList>{{encoding}});
    }
}

TEST(Replay, FailingStatementIsNamed) {
    auto db = asptier::ReplayDatabase::sqlite();
    EXPECT_THAT(
        [&] {
            db.replay({"CREATE TABLE t (a INTEGER)", "INSERT INTO nowhere VALUES (1)"});
        },
        ::testing::ThrowsMessage<std::runtime_error>(
            ::testing::HasSubstr("replaying \"INSERT INTO nowhere VALUES (1)\" failed")));
}

} // namespace
