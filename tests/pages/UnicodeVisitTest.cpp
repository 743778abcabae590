// Text outside Windows-1252 through a visit, as IIS serves the pages (a
// Windows-1252 page, "?" for what the code page lacks) and a browser posts
// their forms (a reference "&#N;" for what it lacks), on servers whose own
// code page is Windows-1252, Central European 1250 or Japanese 932: each
// text holds a character of Windows-1252 that those read or write otherwise. A record whose key, a
// text and a memo hold such text is found by a search, opened from the
// result's link, saved with a change to another field, edited, added and
// saved from a list row, each form posted with the controls the page showed;
// every statement replays on SQLite, MariaDB and PostgreSQL, which read back
// exactly what was typed, byte for byte. The statements for MariaDB and
// PostgreSQL hold ASCII alone, which no code page on the way can change.
#include "generator/Globalsub.h"
#include "pages/FormPage.h"
#include "pages/ListPage.h"

#include "OwnForm.h"
#include "PageProjects.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using asptier::Items;
using project::Generation;

namespace {

const QString Typed = QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 € £ ¥\\");
const QString Edited = QString::fromUtf8("Żółw Ψυχή Ёж 汉字 🎉 ‰ à —");
const QString Added = QString::fromUtf8("Čaj Δέλτα Щи 日本 🍵 Š Æ");
const QString FromRow = QString::fromUtf8("Ősz Λάμδα Юг 한국 🚲 ß ñ");

// A database of the test and how its project reaches it.
struct Database {
    asptier::ReplayDatabase& db;
    // The hexadecimal UTF-8 bytes of a column as the database stores them.
    QString hexOf;
    std::function<void(Generation&)> dialect;
};

void odbcSource(Generation& g) {
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertODBCdatabaseRadio = true;
    g.p.SourceQuote = QStringLiteral("\"");
}

// An ODBC source whose driver named PostgreSQL on import.
void postgresqlSource(Generation& g) {
    odbcSource(g);
    g.p.SourceDbms = QStringLiteral("PostgreSQL");
}

void mysqlSource(Generation& g) {
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMYsqlRadio = true;
    g.p.eDSNisMYSql = true;
}

// Items: a text key typed by the visitor, a text, a memo and a number.
Generation itemsProject(const fs::path& out, const Database& d) {
    Generation g;
    pagetests::common(g, out, "items.asp");
    d.dialect(g);
    g.p.eDSNisAString = !g.p.eDSNisMYSql;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=items\"");
    g.p.eDatabases = QStringLiteral("items");
    g.p.eListOfIndex = QStringLiteral("code");
    g.MainKeyType = QStringLiteral("TEXT");
    g.p.eUniqueKeyManuel = true;
    g.p.eKeysort = QStringLiteral("code");
    g.SqlSort = " ORDER BY " + g.quoteName(QStringLiteral("code"));
    pagetests::setFields(g, {{"code", "60", "TEXT"},
                             {"title", "60", "TEXT"},
                             {"notes", "1", "MEMO"},
                             {"qty", "6", "NUMBER"}});
    for (const char* name : {"code", "title", "notes", "qty"})
        pagetests::addProperties(g, name, {{project::FieldSlot::Label, name}});
    g.p.eSearchField = g.p.eListOfFIeldsSelected;
    g.p.eSearchFieldSelected = {false, true, false, false};
    generator::CreateGlobalSub(g);
    pages::CreateFormPage(g);
    pages::CreateListPage(g);
    pages::CreateSearchPage(g);
    return g;
}

const QStringList Columns = {"code", "title", "notes", "qty"};

std::vector<QStringList> itemRows(asptier::ReplayDatabase& db) {
    return db.rows("SELECT code, title, notes, qty FROM items ORDER BY code");
}

// What ADO would give the pages: the table as it stands (or the rows a
// query finds), for the counts and the selects of one request.
std::vector<asptier::CannedTable> tablesOf(asptier::ReplayDatabase& db,
                                           const QString& select = QString()) {
    const auto rows = select.isEmpty() ? itemRows(db) : db.rows(select);
    const QStringList n = {QString::number(rows.size())};
    return {{"NoOfRecs", {"NoOfRecs"}, {n}},
            {"NoOfRecs", {"NoOfRecs"}, {n}},
            {"TotalCount", {"TotalCount"}, {n}},
            {"SELECT *", Columns, rows},
            {"SELECT *", Columns, rows}};
}

// Text as a browser reads it from HTML: character references decoded.
QString browserReads(const QString& html) {
    static const QRegularExpression ref(
        QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|amp|lt|gt|quot|nbsp);"));
    QString out;
    qsizetype from = 0;
    for (auto it = ref.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        const QString what = m.captured(1);
        if (what.startsWith('#')) {
            const bool hex = what.size() > 1 && (what[1] == 'x' || what[1] == 'X');
            const char32_t code = what.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            out += QString::fromUcs4(&code, 1);
        } else {
            out += what == "amp"    ? QStringLiteral("&")
                   : what == "lt"   ? QStringLiteral("<")
                   : what == "gt"   ? QStringLiteral(">")
                   : what == "quot" ? QStringLiteral("\"")
                                    : QString(QChar(0xA0));
        }
        from = m.capturedEnd();
    }
    return out + html.mid(from);
}

QString attribute(const QString& tag, const char* name) {
    const QRegularExpression a(QStringLiteral("\\s%1\\s*=\\s*\"([^\"]*)\"").arg(name),
                               QRegularExpression::CaseInsensitiveOption);
    const auto m = a.match(tag);
    return m.hasMatch() ? browserReads(m.captured(1)) : QString();
}

// The controls a browser sends of a form: the named inputs that are no
// buttons, and the text areas, with the values the page gave them. `form`
// picks the controls tied to a row's form; empty: those tied to none.
Items controlsOf(const QString& html, const QString& form = {}) {
    static const QRegularExpression control(
        QStringLiteral("<input\\b[^>]*>|<textarea\\b([^>]*)>(.*?)</textarea>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Items items;
    for (auto it = control.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const bool area = m.captured(0).startsWith(QLatin1String("<textarea"), Qt::CaseInsensitive);
        const QString tag = area ? m.captured(1) : m.captured(0);
        const QString name = attribute(tag, "name");
        const QString type = attribute(tag, "type").toLower();
        if (name.isEmpty() || type == "button" || type == "submit" || type == "file" ||
            attribute(tag, "form") != form || name == "RequestToken")
            continue;
        items.emplace_back(name, area ? browserReads(m.captured(2)) : attribute(tag, "value"));
    }
    return items;
}

void set(Items& items, const QString& name, const QString& value) {
    for (auto& item : items)
        if (item.first == name) {
            item.second = value;
            return;
        }
    items.emplace_back(name, value);
}

QString valueOf(const Items& items, const QString& name) {
    for (const auto& item : items)
        if (item.first == name)
            return item.second;
    return QStringLiteral("<absent>");
}

// A browser's visit: one session, carried from page to page, on a server of
// the given code page.
class Visit {
public:
    Visit(const Generation& g, asptier::ReplayDatabase& db, int serverCodePage = 1252)
        : g_(g), db_(db), serverCodePage_(serverCodePage) {
        session_ = {{appsession::kept(page("form.asp"), "sqltoken"), pagetests::SessionToken}};
    }

    fs::path page(const char* suffix) const {
        return fs::path(
            project::PageFileName(g_.p.eOutputfile, QString::fromLatin1(suffix)).toStdString());
    }

    // A link followed or a form sent with GET; the selects answer with the
    // rows of `select` when it is given.
    asptier::RunResult get(const char* suffix, const Items& query,
                           const QString& select = QString()) {
        asptier::RunInput in;
        in.query = query;
        in.tables = tablesOf(db_, select);
        return run(suffix, in);
    }

    // A form posted with its token, to the address its action names.
    asptier::RunResult post(const char* suffix, const Items& query, const Items& form) {
        asptier::RunInput in;
        in.query = query;
        in.form = form;
        pagetests::postWithToken(in);
        in.tables = tablesOf(db_);
        return run(suffix, in);
    }

private:
    asptier::RunResult run(const char* suffix, asptier::RunInput& in) {
        in.page = page(suffix);
        in.iis = true;
        in.serverCodePage = serverCodePage_;
        in.session = session_;
        // The key look-up answered from the server's rows, as the selects are.
        pagetests::answerKeyLookup(in);
        asptier::RunResult r = asptier::run(in);
        // Where the database reads text from hexadecimal digits, no code page
        // on the way to it changes a statement.
        const project::SqlDatabase server = project::SourceDatabase(g_.p);
        if (server == project::SqlDatabase::MySql || server == project::SqlDatabase::PostgreSql) {
            EXPECT_TRUE(asptier::asciiOnly(r.sql)) << suffix;
        }
        session_.clear();
        for (const auto& [name, value] : r.session)
            session_.emplace_back(name, value);
        return r;
    }

    const Generation& g_;
    asptier::ReplayDatabase& db_;
    int serverCodePage_;
    Items session_;
};

::testing::AssertionResult noError(const asptier::RunResult& r) {
    if (!r.ok())
        return r.ok();
    // The pages of one application keep their values under one address.
    auto kept = [&](const char* name) {
        for (const auto& [key, value] : r.session)
            if (key.section(QLatin1Char(':'), 1) == QLatin1String(name))
                return value;
        return QString();
    };
    const QString err = kept("Err");
    if (err.isEmpty() || err == "0")
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "error " << err.toStdString() << ": " << kept("Description").toStdString();
}

void visit(const Database& d, int serverCodePage) {
    asptier::ReplayDatabase& db = d.db;
    const Generation g = itemsProject(testenv::tempDir(QStringLiteral("vorn-unicode")), d);
    auto q = [&](const char* name) { return g.quoteName(QString::fromLatin1(name)); };
    db.exec("CREATE TABLE items (code VARCHAR(100) PRIMARY KEY, title VARCHAR(100), notes TEXT, "
            "qty INTEGER)");
    // The test's own statements are written as the pages write theirs.
    const auto literal = [&](const QString& text) {
        return project::SqlTextLiteral(project::SourceDatabase(g.p), text);
    };
    db.exec("INSERT INTO items (code, title, notes, qty) VALUES (" + literal(Typed) + ", " +
            literal(Typed) + ", " + literal(Typed) + ", 7), ('plain', 'other', 'memo', 1)");
    // Every row reads back as expected, the text columns in the bytes of
    // their UTF-8 too.
    auto expectRows = [&](std::vector<QStringList> expected) {
        // In the order of the texts, whatever the database's collation.
        auto rows = itemRows(db);
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
        for (const QStringList& row : expected) {
            const auto hex = db.rows(QStringLiteral("SELECT %1, %2, %3 FROM items WHERE code = %4")
                                         .arg(d.hexOf.arg("code"), d.hexOf.arg("title"),
                                              d.hexOf.arg("notes"), literal(row[0])));
            ASSERT_EQ(hex.size(), 1u) << row[0].toStdString();
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(hex[0][c].toUpper(),
                          QString::fromLatin1(row[c].toUtf8().toHex().toUpper()))
                    << Columns[c].toStdString();
        }
    };
    Visit browser(g, db, serverCodePage);

    // Found by a search for part of its text; the page shows what the
    // database finds.
    const Items search = {
        {"cmd", "Find"}, {"title", QString::fromUtf8("Ωμέγα Жук")}, {"interval", "5"}};
    asptier::RunResult r = browser.get("search.asp", search);
    ASSERT_TRUE(noError(r));
    QString select;
    for (const QString& sql : r.sql)
        if (sql.startsWith(QLatin1String("SELECT *")))
            select = sql;
    ASSERT_FALSE(select.isEmpty()) << r.sql.join('\n').toStdString();
    const auto found = db.rows(select);
    ASSERT_EQ(found.size(), 1u) << select.toStdString();
    EXPECT_EQ(found[0][0], Typed);
    r = browser.get("search.asp", search, select);
    ASSERT_TRUE(noError(r));

    // Its link in the result opens it in the form.
    const QString link = pagetests::addressIn(r.output, "itemsform.asp?cmd=Fromlist&");
    ASSERT_FALSE(link.isEmpty()) << r.output.toStdString();
    r = browser.get("form.asp", pagetests::serverQuery(link));
    ASSERT_TRUE(noError(r));
    Items form = controlsOf(r.output);
    EXPECT_EQ(valueOf(form, "code"), Typed);
    EXPECT_EQ(valueOf(form, "title"), Typed);
    EXPECT_EQ(valueOf(form, "notes"), Typed);
    EXPECT_EQ(valueOf(form, "cmd"), "Save");

    // Saved with a change to another field: the text fields are not written.
    set(form, "qty", "8");
    r = browser.post("form.asp", {}, form);
    ASSERT_TRUE(noError(r));
    QStringList writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
    EXPECT_TRUE(writes[0].startsWith("UPDATE") && writes[0].contains(q("qty")) &&
                !writes[0].contains(q("title")) && !writes[0].contains(q("notes")))
        << writes[0].toStdString();
    db.replay(writes);
    expectRows({{"plain", "other", "memo", "1"}, {Typed, Typed, Typed, "8"}});

    // Edited to new such text: stored as typed.
    form = controlsOf(r.output);
    EXPECT_EQ(valueOf(form, "title"), Typed);
    set(form, "title", Edited);
    set(form, "notes", Edited + "\r\n" + Typed);
    r = browser.post("form.asp", {}, form);
    ASSERT_TRUE(noError(r));
    writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
    db.replay(writes);
    expectRows({{"plain", "other", "memo", "1"}, {Typed, Edited, Edited + "\r\n" + Typed, "8"}});

    // Added through the new-record form.
    r = browser.get("form.asp", {{"cmd", "New"}});
    ASSERT_TRUE(noError(r));
    form = controlsOf(r.output);
    EXPECT_EQ(valueOf(form, "cmd"), "SaveNew");
    set(form, "code", Added);
    set(form, "title", Added);
    set(form, "notes", Added);
    set(form, "qty", "3");
    r = browser.post("form.asp", {}, form);
    ASSERT_TRUE(noError(r));
    writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
    db.replay(writes);
    auto expected = std::vector<QStringList>{{"plain", "other", "memo", "1"},
                                             {Typed, Edited, Edited + "\r\n" + Typed, "8"},
                                             {Added, Added, Added, "3"}};
    expectRows(expected);

    // Saved from a row of the list: only the cell changed is written.
    r = browser.get("list.asp", {{"cmd", "Find"}});
    ASSERT_TRUE(noError(r));
    const auto listed = itemRows(db);
    int row = -1;
    for (int i = 0; i < int(listed.size()); ++i)
        if (listed[i][0] == Added)
            row = i;
    Items cells = controlsOf(r.output, QStringLiteral("db%1").arg(row));
    EXPECT_EQ(valueOf(cells, "db_code"), Added);
    EXPECT_EQ(valueOf(cells, "db_title"), Added);
    set(cells, "db_title", FromRow);
    static const QRegularExpression action(
        QStringLiteral("<form method=\"POST\" action=\"([^\"]*)\" name=\"db%1\"").arg(row));
    const auto m = action.match(r.output);
    ASSERT_TRUE(m.hasMatch());
    r = browser.post("list.asp", pagetests::serverQuery(browserReads(m.captured(1))), cells);
    ASSERT_TRUE(noError(r));
    writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1) << writes.join('\n').toStdString();
    EXPECT_TRUE(writes[0].contains(q("title")) && !writes[0].contains(q("notes")))
        << writes[0].toStdString();
    db.replay(writes);
    for (QStringList& e : expected)
        if (e[0] == Added)
            e[1] = FromRow;
    expectRows(expected);
}

// The server's own code page.
class UnicodeVisitOnServer : public ::testing::TestWithParam<int> {};

TEST_P(UnicodeVisitOnServer, Sqlite) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    visit({db, QStringLiteral("hex(%1)"), odbcSource}, GetParam());
}

TEST_P(UnicodeVisitOnServer, MariaDb) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    visit({db, QStringLiteral("HEX(%1)"), mysqlSource}, GetParam());
}

TEST_P(UnicodeVisitOnServer, PostgreSql) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_POSTGRESQL_REPLAY(db);
    visit({db, QStringLiteral("encode(convert_to(%1, 'UTF8'), 'hex')"), postgresqlSource},
          GetParam());
}

INSTANTIATE_TEST_SUITE_P(CodePage, UnicodeVisitOnServer, ::testing::Values(1252, 1250, 932),
                         [](const auto& info) { return "cp" + std::to_string(info.param); });

// A text stored with a reference in it, as the pages once stored what a
// browser sent for a character outside the code page: a visit that leaves
// it as it was writes only what the visitor changed, on the form and on a
// list row, though such a text reads back as the character.
TEST(UnicodeVisit, StoredReferencesAreNotRewrittenByAVisit) {
    VORN_REQUIRE_VBSCRIPT();
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    const Database d{db, QStringLiteral("hex(%1)"), odbcSource};
    const Generation g = itemsProject(testenv::tempDir(QStringLiteral("vorn-unicode")), d);
    const QString stored = QStringLiteral("&#321;&#243;d&#378; &#x1F600;");
    db.exec("CREATE TABLE items (code VARCHAR(100) PRIMARY KEY, title VARCHAR(100), notes TEXT, "
            "qty INTEGER)");
    db.exec("INSERT INTO items (code, title, notes, qty) VALUES ('k1', '" + stored + "', '" +
            stored + "', 7)");
    Visit browser(g, db);
    asptier::RunResult r = browser.get("form.asp", {{"cmd", "Fromlist"}, {"code", "k1"}});
    ASSERT_TRUE(noError(r));
    Items form = controlsOf(r.output);
    EXPECT_EQ(valueOf(form, "title"), stored);
    set(form, "qty", "8");
    r = browser.post("form.asp", {}, form);
    ASSERT_TRUE(noError(r));
    QStringList writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0], "UPDATE \"items\" SET \"qty\"=8 WHERE \"code\"='k1'");
    db.replay(writes);

    r = browser.get("list.asp", {{"cmd", "Find"}});
    ASSERT_TRUE(noError(r));
    Items cells = controlsOf(r.output, QStringLiteral("db0"));
    EXPECT_EQ(valueOf(cells, "db_title"), stored);
    set(cells, "db_qty", "9");
    r = browser.post("list.asp", {{"cmd", "Find"}}, cells);
    ASSERT_TRUE(noError(r));
    writes = pagetests::writesOf(r);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0], "UPDATE \"items\" SET \"qty\"=9 WHERE \"code\"='k1'");
    db.replay(writes);
    EXPECT_EQ(itemRows(db), (std::vector<QStringList>{{"k1", stored, stored, "9"}}));
}

} // namespace
