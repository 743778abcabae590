// A visitor's saves through the pages' own forms, each form sent back as a
// browser sends it, every statement replayed on a real server: what the
// visitor left as it was is not written, though the browser sends it back
// otherwise (a one-line input drops the line breaks of a long text that the
// import calls TEXT; a text area sends its line breaks as CR LF; a list row
// does not send a text with line breaks), what the visitor changed is
// written as typed, and a new record posted without any value sends no
// statement but tells the visitor why.
#include "generator/Globalsub.h"
#include "pages/FormPage.h"
#include "pages/ListPage.h"

#include "BrowserVisit.h"
#include "PageProjects.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace fs = std::filesystem;
using asptier::Items;
using pagetests::controlsOf;
using pagetests::noError;
using pagetests::set;
using pagetests::valueOf;
using pagetests::Visit;
using project::Generation;

namespace {

struct Server {
    const char* name;
    const char* keyColumn; // the key numbered by the database
    std::optional<asptier::ReplayDatabase> (*open)();
    QString (*unavailable)();
    void (*dialect)(Generation&);
};

std::ostream& operator<<(std::ostream& os, const Server& s) {
    return os << s.name;
}

std::optional<asptier::ReplayDatabase> openSqlite() {
    return asptier::ReplayDatabase::sqlite();
}
QString sqliteAlwaysThere() {
    return QString();
}

// An ODBC source whose driver named the database on import.
void odbcSource(Generation& g, const char* dbms) {
    g.p.eConvertODBCdatabaseRadio = true;
    g.p.eDSNisAString = true;
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QString::fromLatin1(dbms);
}

const Server Servers[] = {
    {"Sqlite", "id INTEGER PRIMARY KEY", openSqlite, sqliteAlwaysThere,
     [](Generation& g) { odbcSource(g, "SQLite"); }},
    {"MariaDb", "id INTEGER AUTO_INCREMENT PRIMARY KEY", asptier::ReplayDatabase::mariadb,
     asptier::ReplayDatabase::mariadbUnavailable,
     [](Generation& g) {
         g.p.eConvertMYsqlRadio = true;
         g.p.eDSNisMYSql = true;
     }},
    {"PostgreSql", "id SERIAL PRIMARY KEY", [] { return asptier::ReplayDatabase::postgresql(); },
     asptier::ReplayDatabase::postgresqlUnavailable,
     [](Generation& g) { odbcSource(g, "PostgreSQL"); }},
};

// Items of a table whose key the database numbers: a title and a note the
// import calls TEXT (the note a long text, as the ODBC and SQL Server
// imports give every text column), a memo and a quantity.
Generation itemsProject(const fs::path& out, const Server& server) {
    Generation g;
    pagetests::common(g, out, "items.asp");
    g.p.eConveretAccessdatabaseRadio = false;
    server.dialect(g);
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=items\"");
    g.p.eDatabases = QStringLiteral("items");
    g.p.eListOfIndex = QStringLiteral("id");
    g.MainKeyType = QStringLiteral("NUMBER");
    g.p.eKeysort = QStringLiteral("id");
    g.SqlSort = " ORDER BY " + g.quoteName(QStringLiteral("id"));
    pagetests::setFields(g, {{"id", "10", "NUMBER"},
                             {"title", "100", "TEXT"},
                             {"note", "2147483647", "TEXT"},
                             {"memo", "1", "MEMO"},
                             {"qty", "6", "NUMBER"}});
    for (const char* name : {"id", "title", "note", "memo", "qty"})
        pagetests::addProperties(g, name, {{project::FieldSlot::Label, name}});
    g.p.eSearchField = g.p.eListOfFIeldsSelected;
    g.p.eSearchFieldSelected = {false, true, false, false, false};
    generator::CreateGlobalSub(g);
    pages::CreateFormPage(g);
    pages::CreateListPage(g);
    return g;
}

const QStringList Columns = {"id", "title", "note", "memo", "qty"};

std::vector<QStringList> itemRows(asptier::ReplayDatabase& db) {
    return db.rows("SELECT id, title, note, memo, qty FROM items ORDER BY id");
}

class FormVisit : public ::testing::TestWithParam<Server> {
protected:
    void SetUp() override {
        VORN_REQUIRE_VBSCRIPT();
        db_ = GetParam().open();
        if (!db_)
            GTEST_SKIP() << GetParam().unavailable().toStdString();
        g_ = itemsProject(testenv::tempDir(QStringLiteral("vorn-formvisit")), GetParam());
        db_->exec(QStringLiteral("CREATE TABLE items (%1, title VARCHAR(100), note TEXT, memo "
                                 "TEXT, qty INTEGER)")
                      .arg(QString::fromLatin1(GetParam().keyColumn)));
    }

    // The table holds one item, with these texts and the quantity 7; its
    // key as the database numbered it.
    QString storeItem(const QString& title, const QString& note, const QString& memo) {
        const auto literal = [&](const QString& text) {
            return project::SqlTextLiteral(project::SourceDatabase(g_.p), text);
        };
        db_->exec("DELETE FROM items");
        db_->exec("INSERT INTO items (title, note, memo, qty) VALUES (" + literal(title) + ", " +
                  literal(note) + ", " + literal(memo) + ", 7)");
        return db_->rows("SELECT id FROM items").at(0).at(0);
    }

    Visit visit() {
        return Visit(g_, [this](const QString&) {
            return pagetests::tableAnswers(Columns, itemRows(*db_));
        });
    }

    std::optional<asptier::ReplayDatabase> db_;
    Generation g_;
};

// The item opened in the form and saved with the changes `edits`: what the
// visitor left as it was keeps its line breaks, what was changed is written
// as typed.
TEST_P(FormVisit, SaveKeepsTheLineBreaksOfTextsLeftAsTheyWere) {
    struct Case {
        const char* name;
        QString note, memo; // as stored
        Items edits;        // besides the quantity
        QString noteAfter, memoAfter;
    };
    const QString lines = QStringLiteral("line1\r\nline2");
    const QString mixed = QString::fromUtf8("Łódź\r\nnext\rand\nlast");
    const std::vector<Case> cases = {
        {"a long text with CR LF, a memo with line feeds alone",
         lines,
         "one\ntwo",
         {},
         lines,
         "one\ntwo"},
        {"lone CR and LF beside a character outside Windows-1252, a memo starting with a line "
         "break",
         mixed,
         "\r\nsecond line",
         {},
         mixed,
         "\r\nsecond line"},
        {"both edited",
         lines,
         "one\ntwo",
         {{"note", "line1 and line2"}, {"memo", "one\r\nthree"}},
         "line1 and line2",
         "one\r\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = storeItem(QStringLiteral("title"), c.note, c.memo);
        Visit browser = visit();
        asptier::RunResult r = browser.get("form.asp", {{"cmd", "Fromlist"}, {"id", id}});
        ASSERT_TRUE(noError(r));
        Items form = controlsOf(r.output);
        EXPECT_EQ(valueOf(form, "cmd"), "Save");
        set(form, "qty", "8");
        for (const auto& [name, value] : c.edits)
            set(form, name, value);
        r = browser.post("form.asp", {}, form);
        ASSERT_TRUE(noError(r));
        const QStringList writes = pagetests::writesOf(r);
        ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
        db_->replay(writes);
        EXPECT_EQ(itemRows(*db_),
                  (std::vector<QStringList>{{id, "title", c.noteAfter, c.memoAfter, "8"}}));
    }
}

// A row of the list that shows a text with line breaks shows it read-only
// and does not send it: a save of the row's other cells keeps them.
TEST_P(FormVisit, ListRowSaveKeepsTheLineBreaksOfAText) {
    const QString lines = QStringLiteral("line1\r\nline2");
    const QString id = storeItem(lines, lines, QStringLiteral("memo"));
    Visit browser = visit();
    asptier::RunResult r = browser.get("list.asp", {{"cmd", "Find"}});
    ASSERT_TRUE(noError(r));
    Items cells = controlsOf(r.output, QStringLiteral("db0"));
    EXPECT_EQ(valueOf(cells, "db_title"), "<absent>");
    EXPECT_EQ(valueOf(cells, "db_note"), "<absent>");
    EXPECT_EQ(valueOf(cells, "db_memo"), "memo");
    set(cells, "db_qty", "9");
    static const QRegularExpression action(
        QStringLiteral("<form method=\"POST\" action=\"([^\"]*)\" name=\"db0\""));
    const auto m = action.match(r.output);
    ASSERT_TRUE(m.hasMatch());
    r = browser.post("list.asp", pagetests::serverQuery(pagetests::browserReads(m.captured(1))),
                     cells);
    ASSERT_TRUE(noError(r));
    const QStringList writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
    db_->replay(writes);
    EXPECT_EQ(itemRows(*db_), (std::vector<QStringList>{{id, lines, lines, "memo", "9"}}));
}

// The new-record form sent back as it was shown, with no value: no
// statement is sent (an insert that names no column is no statement), and
// the form it goes back to tells the visitor why.
TEST_P(FormVisit, EmptyNewRecordSendsNoStatement) {
    storeItem(QStringLiteral("title"), QStringLiteral("note"), QStringLiteral("memo"));
    const auto before = itemRows(*db_);
    Visit browser = visit();
    asptier::RunResult r = browser.get("form.asp", {{"cmd", "New"}});
    ASSERT_TRUE(noError(r));
    const Items form = controlsOf(r.output);
    EXPECT_EQ(valueOf(form, "cmd"), "SaveNew");
    r = browser.post("form.asp", {}, form);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(pagetests::writesOf(r).isEmpty()) << r.sql.join('\n').toStdString();
    db_->replay(pagetests::writesOf(r));
    EXPECT_EQ(itemRows(*db_), before);
    const QString word =
        QStringLiteral("The new record is empty: enter a value in at least one field");
    EXPECT_EQ(pagetests::serverQuery(r.redirect), (Items{{"cmd", "Copy"}, {"id", ""}}));
    r = browser.get("form.asp", pagetests::serverQuery(r.redirect));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.output.contains("Error Desc.= " + word)) << r.output.toStdString();
    EXPECT_EQ(valueOf(controlsOf(r.output), "cmd"), "SaveNew");

    // One value is enough for a record.
    Items typed = form;
    set(typed, "qty", "3");
    r = browser.post("form.asp", {}, typed);
    ASSERT_TRUE(noError(r));
    db_->replay(pagetests::writesOf(r));
    EXPECT_EQ(itemRows(*db_).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(On, FormVisit, ::testing::ValuesIn(Servers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
