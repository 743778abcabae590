// The list and search pages: byte-exact pages for a small project, the lines
// each project setting changes, pages for hostile names that still compile,
// and the page's server script run in the VBScript engine with recording ADO:
// the statements it sends for hostile requests, replayed on MariaDB, paging
// bounds and the encoding of what a request brings.
#include "pages/ListPage.h"

#include "OwnForm.h"
#include "PageProjects.h"
#include "generator/CreateCommand.h"
#include "generator/Globalsub.h"
#include "generator/PageHead.h"
#include "project/FieldProperties.h"
#include "runtime/TextFile.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using project::Generation;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using testenv::readBytes;

namespace Slot = project::FieldSlot;

struct Field {
    QString name;
    QString size;
    QString type;
    QString label;  // no property entry when null
    QString length; // display length of the property entry
};

// The small project: a text key, a number, a date and a memo; Code and Qty
// are search fields.
std::vector<Field> smallFields() {
    return {{"Code", "10", "TEXT", "Customer code", "10"},
            {"Qty", "8", "NUMBER", "Quantity", "8"},
            {"Born", "19", "DATETIME", "Born on", "19"},
            {"Notes", "50", "MEMO", "<i>Notes</i>", "50"}};
}

void setFields(Generation& g, const std::vector<Field>& fields) {
    const int n = static_cast<int>(fields.size());
    g.FieldsArray = rt::Table(n, 4);
    g.p.FieldInfo = rt::Table(n, Slot::Last);
    g.p.FieldInfoCount = 0;
    g.p.eListOfFIeldsSelected.clear();
    g.p.eSearchField.clear();
    g.p.eSearchFieldSelected.assign(n, false);
    for (int i = 0; i < n; ++i) {
        const Field& f = fields[i];
        g.FieldsArray(i + 1, 1) = f.name;
        g.FieldsArray(i + 1, 2) = f.size;
        g.FieldsArray(i + 1, 3) = f.type;
        g.p.eListOfFIeldsSelected << f.name;
        g.p.eSearchField << f.name;
        if (!f.label.isNull()) {
            const int c = ++g.p.FieldInfoCount;
            g.p.FieldInfo(c, Slot::FieldName) = f.name;
            g.p.FieldInfo(c, Slot::Label) = f.label;
            g.p.FieldInfo(c, Slot::FieldLength) = f.length;
        }
    }
}

void selectSearch(Generation& g, const QStringList& names) {
    for (int i = 0; i < g.p.eSearchField.size(); ++i)
        g.p.eSearchFieldSelected[i] = names.contains(g.p.eSearchField[i]);
}

Generation smallProject(const fs::path& dir) {
    Generation g;
    g.p.eOutputfile = QString::fromStdString((dir / "Customers.asp").string());
    g.p.eDatabases = QStringLiteral("Customers");
    g.p.eListOfIndex = QStringLiteral("Code");
    g.MainKeyType = QStringLiteral("TEXT");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=shop\"");
    g.p.eKeysort = QStringLiteral("Code");
    g.p.eListFormHeader = QStringLiteral("Customer list");
    g.p.eSearchFormHeader = QStringLiteral("Find customers");
    g.p.eHeaderText = QStringLiteral("Shop");
    g.Progversion = QStringLiteral("VORN Version 6.0.0");
    setFields(g, smallFields());
    selectSearch(g, {"Code", "Qty"});
    generator::InitGlobalvarsbeforecreate(g);
    return g;
}

fs::path pagePath(const Generation& g, bool search) {
    return project::PageFileName(g.p.eOutputfile, search ? "search.asp" : "list.asp").toStdString();
}

// Writes the page and gives its lines.
QStringList pageLines(Generation& g, bool search) {
    pages::CreateListOrSearchPage(g, search);
    QString text = rt::fromWindows1252(readBytes(pagePath(g, search)));
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The lines of `after` that `before` lacks, and the other way round (as
// multisets, order kept).
std::pair<QStringList, QStringList> lineDiff(QStringList before, const QStringList& after) {
    QStringList added;
    for (const QString& line : after) {
        const auto i = before.indexOf(line);
        if (i >= 0)
            before.removeAt(i);
        else
            added << line;
    }
    return {added, before};
}

class ListPage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    fs::path dir() const { return dir_.path().toStdString(); }
    QTemporaryDir dir_;
};

// ---------------------------------------------------------------- golden pages

TEST_F(ListPage, GoldenListAndSearchPages) {
    for (const bool search : {false, true}) {
        const char* name = search ? "search.asp" : "list.asp";
        SCOPED_TRACE(name);
        Generation g = smallProject(dir());
        pages::CreateListOrSearchPage(g, search);
        testenv::expectGolden(QStringLiteral("pages/") + name, readBytes(pagePath(g, search)));
        ASSERT_EQ(g.FilesToPublish.size(), 1u);
        EXPECT_EQ(g.FilesToPublish[0].path.toStdString(), pagePath(g, search).string());
        EXPECT_EQ(g.FilesToPublish[0].description,
                  search ? "This is the searchpage where you can search in your records"
                         : "This is the page where you can list all your records in a listview");
    }
}

// ---------------------------------------------------------------- writer cases

struct WriterCase {
    const char* name;
    bool search;
    std::function<void(Generation&)> change;
    QStringList added;           // exactly these lines are new
    QStringList removedIncludes; // among the lines that go
    int removedCount;            // how many lines go
};

TEST_F(ListPage, SettingsChangeOnlyTheirLines) {
    const QString cellStart = QStringLiteral(
        "  Response.write \"<td align=\"+qu+\"left\"+qu+\" valign=\"+qu+\"top\"+qu+\">\"");
    const std::vector<WriterCase> cases = {
        {"no rights",
         false,
         [](Generation& g) {
             g.p.eAllowAddRecords = g.p.eAllowDeleterecs = g.p.eAllowSaveRecords = false;
         },
         {},
         {" If ListCmd=\"new\" then", " If ListCmd=\"delete\" then", " If ListCmd=\"save\" then",
          " KeyOk = IsKeyValid(KeyValue, \"TEXT\")",
          "  SqlStr = \"DELETE FROM [Customers] WHERE [Code]=\" + SqlKeyLiteral(KeyValue, "
          "\"TEXT\")",
          "  Response.write \"<input class=\"+qu+\"listsave\"+qu+\" type=\"+qu+\"submit\"+qu+\" "
          "value=\"+qu+\"Save\"+qu+\" form=\"+qu+\"db\"+CStr(countrecs)+qu+\" \" "
          "+ShowTextOnPic(\"Click to save your changes\")+\">\""},
         76},
        {"key column on",
         false,
         [](Generation& g) { g.p.eShowKeyInListView = true; },
         {"  Response.write \"<td align=\"+qu+\"left\"+qu+\" valign=\"+qu+\"top\"+qu+\">\"",
          "  Response.write \"Code\"", "  Response.write \"</td>\"", cellStart,
          "  Response.write FillEmpty(rs(\"Code\"))", "  Response.write \"</td>\""},
         {},
         0},
        {"field without property entry",
         true,
         [](Generation& g) {
             auto fields = smallFields();
             fields[1].label = QString();
             setFields(g, fields);
             selectSearch(g, {"Code", "Qty"});
         },
         // The label names the search box and the row's box too.
         {"&nbsp;Qty", " Response.write \"Qty\"",
          R"(&nbsp;<input class="searchpagetablefield" type="text" name="Qty" )"
          R"(value="<%=HtmlText(Search2)%>" size="8" aria-label="Qty">)",
          R"(Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" )"
          R"(name="+qu+"db_Qty"+qu+" value="+qu+HtmlText(FillEmptyNumber(rs("Qty")))+qu+" )"
          R"(size="+qu+"8"+qu+" aria-label="+qu+"Qty"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">")"},
         {"&nbsp;Quantity", " Response.write \"Quantity\""},
         4},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Generation base = smallProject(dir());
        const QStringList before = pageLines(base, c.search);
        Generation changed = smallProject(dir());
        c.change(changed);
        const QStringList after = pageLines(changed, c.search);
        const auto [added, removed] = lineDiff(before, after);
        QStringList expected = c.added;
        expected.sort();
        QStringList got = added;
        got.sort();
        EXPECT_EQ(got, expected);
        for (const QString& line : c.removedIncludes)
            EXPECT_TRUE(removed.contains(line)) << line.toStdString();
        EXPECT_EQ(removed.size(), c.removedCount) << removed.join("\n").toStdString();
    }
}

// A long text column (SQLite TEXT, 65536) keeps the row's and the search
// form's inputs inside the window; its size limits what can be typed.
TEST_F(ListPage, LongTextColumnCappedWidthAndLimit) {
    Generation g = smallProject(dir());
    setFields(g, {{"Code", "10", "TEXT", "Customer code", "10"},
                  {"Remark", "65536", "TEXT", "Remark", "65536"},
                  {"Big", "2147483647", "TEXT", QString(), ""},
                  {"Qty", "8", "NUMBER", "Quantity", "8"}});
    selectSearch(g, {"Remark", "Big"});
    const QString list = pageLines(g, false).join("\n");
    EXPECT_TRUE(
        list.contains("name=\"+qu+\"db_Remark\"+qu+\" value=\"+qu+FillEmpty(rs(\"Remark\"))+qu+\" "
                      "size=\"+qu+\"60\"+qu+\" maxlength=\"+qu+\"65536\"+qu+\" aria-label="));
    EXPECT_TRUE(
        list.contains("name=\"+qu+\"db_Big\"+qu+\" value=\"+qu+FillEmpty(rs(\"Big\"))+qu+\" "
                      "size=\"+qu+\"60\"+qu+\" aria-label="));
    EXPECT_TRUE(list.contains("value=\"+qu+HtmlText(FillEmptyNumber(rs(\"Qty\")))+qu+\" "
                              "size=\"+qu+\"8\"+qu+\" aria-label="));
    const QString search = pageLines(g, true).join("\n");
    EXPECT_TRUE(search.contains(
        "name=\"Remark\" value=\"<%=HtmlText(Search1)%>\" size=\"60\" aria-label="));
    EXPECT_TRUE(
        search.contains("name=\"Big\" value=\"<%=HtmlText(Search2)%>\" size=\"60\" aria-label="));
}

// A decimal column's size as the MySQL import keeps it ("8,2") gives the
// row's and the search form's inputs a whole-number width.
TEST_F(ListPage, DecimalSizeGivesAWholeNumberWidth) {
    Generation g = smallProject(dir());
    setFields(g, {{"Code", "10", "TEXT", "Customer code", "10"},
                  {"Price", "8,2", "NUMBER", "Price", "8,2"},
                  {"Rate", "5,0", "NUMBER", QString(), ""}});
    selectSearch(g, {"Price", "Rate"});
    const QString list = pageLines(g, false).join("\n");
    EXPECT_TRUE(list.contains("value=\"+qu+HtmlText(FillEmptyNumber(rs(\"Price\")))+qu+\" "
                              "size=\"+qu+\"10\"+qu+\" aria-label="));
    EXPECT_TRUE(list.contains("value=\"+qu+HtmlText(FillEmptyNumber(rs(\"Rate\")))+qu+\" "
                              "size=\"+qu+\"6\"+qu+\" aria-label="));
    const QString search = pageLines(g, true).join("\n");
    EXPECT_TRUE(
        search.contains("name=\"Price\" value=\"<%=HtmlText(Search1)%>\" size=\"10\" aria-label="));
    EXPECT_TRUE(
        search.contains("name=\"Rate\" value=\"<%=HtmlText(Search2)%>\" size=\"6\" aria-label="));
    EXPECT_FALSE(list.contains("8,2"));
    EXPECT_FALSE(search.contains("8,2"));
}

// The search rows and the server lines of the search fields for one, two and
// three fields: variables by position, the OR/AND pair on all but the last.
TEST_F(ListPage, SearchFieldsByPosition) {
    struct Case {
        QStringList fields;
        QStringList radioNames; // names of the OR radios, in page order
        QStringList widths;     // size of each search input
        int conditionGroups;
    };
    const std::vector<Case> cases = {
        {{"Qty"}, {}, {"8"}, 1},
        {{"Code", "Qty"}, {"Code_Operator"}, {"10", "8"}, 2},
        {{"Code", "Born", "Notes"}, {"Code_Operator", "Born_Operator"}, {"10", "19", "30"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.join(",").toStdString());
        Generation g = smallProject(dir());
        selectSearch(g, c.fields);
        const QStringList lines = pageLines(g, true);
        QStringList radios, widths;
        int groups = 0;
        for (const QString& line : lines) {
            if (line.startsWith("<label>Or<input type=\"radio\""))
                radios << line.section('"', 3, 3);
            if (line.startsWith("&nbsp;<input class=\"searchpagetablefield\""))
                widths << line.section("size=\"", 1).section('"', 0, 0);
            if (line.startsWith(" If (Search") && line.endsWith(" <> \"*\") then"))
                ++groups;
        }
        EXPECT_EQ(radios, c.radioNames);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(groups, c.conditionGroups);
        for (int k = 1; k <= c.fields.size(); ++k)
            EXPECT_TRUE(lines.contains(
                QStringLiteral("Search%1=trim(PostedText(Request.querystring(\"%2\")))")
                    .arg(k)
                    .arg(c.fields[k - 1])));
        // The list page reads the same search keys but shows no search row.
        Generation list = smallProject(dir());
        selectSearch(list, c.fields);
        const QStringList listLines = pageLines(list, false);
        EXPECT_EQ(listLines.filter("searchpagetablefield").size(), 0);
        EXPECT_TRUE(listLines.contains("Search1=trim(PostedText(Request.querystring(\"" +
                                       c.fields[0] + "\")))"));
    }
}

TEST(ListPageOptions, RecordsPerPageOption) {
    const std::vector<std::pair<QString, int>> cases = {{"5", 5},    {"25", 25}, {"1000", 1000},
                                                        {"1001", 5}, {"0", 5},   {"-3", 5},
                                                        {"abc", 5},  {"", 5},    {" 8 ", 8}};
    for (const auto& [option, expected] : cases)
        EXPECT_EQ(pages::DefaultRecordsPerPage(option), expected) << option.toStdString();
}

// ---------------------------------------------------------------- engine

// Writes the page with the project's helper library beside it.
fs::path writeRunnablePage(Generation& g, bool search) {
    pages::CreateListOrSearchPage(g, search);
    const QStringList lines = generator::GlobalSubLines(g);
    const fs::path folder = pagePath(g, search).parent_path();
    testenv::writeBytes(folder / "globalsub.asp", rt::toWindows1252(lines.join("\r\n") + "\r\n"));
    return pagePath(g, search);
}

// Names the import accepts that are VBScript words, page variables, non-ASCII
// or quote characters: the pages still compile and their scripts parse.
TEST_F(ListPage, HostileNamesCompile) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    Generation g = smallProject(dir());
    g.p.eDatabases = QStringLiteral("O'Shop");
    g.p.eListOfIndex = QStringLiteral("End");
    g.p.eShowKeyInListView = true;
    g.p.eKeysort = QStringLiteral("Option");
    setFields(g, {{"End", "10", "TEXT", "Say \"hi\" & <b>bye</b>", "10"},
                  {"Option", "8", "NUMBER", "Option", "8"},
                  {"Interval", "19", "DATETIME", "Interval", "19"},
                  {"Item", "50", "MEMO", "Item", "50"},
                  {"rs", "5", "BOOLEAN", "rs", "5"},
                  {QString::fromUtf8("Année"), "12", "CURRENCY", QString(), ""},
                  {"a\"b'c", "12", "", "Quote", "12"}});
    selectSearch(g, g.p.eSearchField);
    generator::InitGlobalvarsbeforecreate(g);
    for (const bool search : {false, true}) {
        const fs::path page = writeRunnablePage(g, search);
        EXPECT_TRUE(asptier::compiles(page));
        EXPECT_TRUE(asptier::checkBrowserScripts(page));
    }
    // The golden project's pages too.
    Generation small = smallProject(dir());
    EXPECT_TRUE(
        asptier::compilesAll({writeRunnablePage(small, false), writeRunnablePage(small, true)}));
    EXPECT_TRUE(asptier::checkBrowserScripts(pagePath(small, true)));
}

// A MySQL project: a key of the given type and one field of each kind.
Generation mysqlProject(const fs::path& dir, const QString& keyType) {
    Generation g = smallProject(dir);
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMYsqlRadio = true;
    g.p.eDATEmySQLserver = true;
    g.p.eDatabases = QStringLiteral("People");
    const QString key = keyType == QLatin1String("NUMBER") ? "ID" : "Code";
    g.p.eListOfIndex = key;
    g.MainKeyType = keyType;
    g.p.eKeysort = key;
    setFields(g, {{key, "10", keyType, key, "10"},
                  {"Name", "30", "TEXT", "Name", "30"},
                  {"Qty", "8", "NUMBER", "Qty", "8"},
                  {"Born", "19", "DATETIME", "Born", "19"},
                  {"Active", "5", "BOOLEAN", "Active", "5"},
                  {"Notes", "50", "MEMO", "Notes", "50"}});
    selectSearch(g, {"Name", "Qty"});
    generator::InitGlobalvarsbeforecreate(g);
    return g;
}

struct RequestCase {
    const char* name;
    const char* keyType;
    bool rights;
    asptier::Items query;
    QStringList sql;
    const char* refused = nullptr; // the field a refused row names
    const char* badKey = nullptr;  // the key a refused command names as not valid
};

TEST_F(ListPage, RowCommandsSendOnlyCheckedValues) {
    VORN_REQUIRE_VBSCRIPT();
    const std::vector<RequestCase> cases = {
        {"delete",
         "NUMBER",
         true,
         {{"dbcmd", "delete"}, {"db_ID", "5"}},
         {"DELETE FROM `People` WHERE `ID`=5"}},
        {"delete without the right", "NUMBER", false, {{"dbcmd", "delete"}, {"db_ID", "5"}}, {}},
        {"save without the right",
         "NUMBER",
         false,
         {{"dbcmd", "save"}, {"db_ID", "5"}, {"db_Name", "x"}},
         {}},
        {"new without the right", "NUMBER", false, {{"dbcmd", "new"}}, {}},
        {"key with SQL",
         "NUMBER",
         true,
         {{"dbcmd", "delete"}, {"db_ID", "5 OR 1=1"}},
         {},
         nullptr,
         "ID"},
        {"empty key", "NUMBER", true, {{"dbcmd", "delete"}, {"db_ID", ""}}, {}, nullptr, "ID"},
        {"absent key", "NUMBER", true, {{"dbcmd", "delete"}}, {}, nullptr, "ID"},
        {"empty text key",
         "TEXT",
         true,
         {{"dbcmd", "delete"}, {"db_Code", ""}},
         {},
         nullptr,
         "Code"},
        {"save with a bad key",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "x"}, {"db_Name", "y"}},
         {},
         nullptr,
         "ID"},
        {"text key with apostrophe",
         "TEXT",
         true,
         {{"dbcmd", "delete"}, {"db_Code", "O'Brien"}},
         {"DELETE FROM `People` WHERE `Code`='O''Brien'"}},
        {"text key with backslash",
         "TEXT",
         true,
         {{"dbcmd", "save"}, {"db_Code", "a\\"}, {"db_Name", "b"}},
         {"UPDATE `People` SET `Name`='b' WHERE `Code`=_utf8 X'615C'"}},
        {"good values are written",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Name", "A SE B"}, {"db_Notes", "n"}},
         {"UPDATE `People` SET `Name`='A SE B', `Notes`='n' WHERE `ID`=7"}},
        // One value its field cannot take refuses the whole row.
        {"a decimal comma in a number",
         "NUMBER",
         true,
         {{"dbcmd", "save"},
          {"db_ID", "7"},
          {"db_Name", "A"},
          {"db_Qty", "7,5"},
          {"db_Notes", "n"}},
         {},
         "Qty"},
        {"letters in a number",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Qty", "12abc"}, {"db_Notes", "n"}},
         {},
         "Qty"},
        {"no date",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Name", "A"}, {"db_Born", "garbage"}},
         {},
         "Born"},
        {"no yes/no value",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Active", "maybe"}, {"db_Notes", "n"}},
         {},
         "Active"},
        {"the first bad field is named",
         "NUMBER",
         true,
         {{"dbcmd", "save"},
          {"db_ID", "7"},
          {"db_Name", "A SE B"},
          {"db_Qty", "12abc"},
          {"db_Born", "garbage"},
          {"db_Active", "maybe"},
          {"db_Notes", "n"}},
         {},
         "Qty"},
        {"accepted values",
         "NUMBER",
         true,
         {{"dbcmd", "save"},
          {"db_ID", "7"},
          {"db_Qty", "-12.5"},
          {"db_Born", "2001-03-05"},
          {"db_Active", "True"}},
         {"UPDATE `People` SET `Qty`=-12.5, `Born`='2001-03-05 00:00:00', `Active`=1 WHERE "
          "`ID`=7"}},
        {"all fields failing",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Qty", "x"}, {"db_Born", "garbage"}},
         {},
         "Qty"},
        // A control character (tab, CR and LF aside) never reaches a statement.
        {"a NUL in a text",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Name", QString("A") + QChar(0) + "B"}},
         {},
         "Name"},
        {"an escape character in a memo",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Name", "A"}, {"db_Notes", "\x1b[2J"}},
         {},
         "Notes"},
        {"a delete character in a text",
         "NUMBER",
         true,
         {{"dbcmd", "save"}, {"db_ID", "7"}, {"db_Name", "A\x7f"}},
         {},
         "Name"},
        {"a NUL in a text key",
         "TEXT",
         true,
         {{"dbcmd", "delete"}, {"db_Code", QString("a") + QChar(0)}},
         {},
         nullptr,
         "Code"},
        {"a control character in a text key",
         "TEXT",
         true,
         {{"dbcmd", "save"}, {"db_Code", "a\x01"}, {"db_Name", "b"}},
         {},
         nullptr,
         "Code"},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g = mysqlProject(dir(), c.keyType);
        if (!c.rights)
            g.p.eAllowAddRecords = g.p.eAllowDeleterecs = g.p.eAllowSaveRecords = false;
        asptier::RunInput runInput;
        runInput.page = writeRunnablePage(g, false);
        runInput.query = c.query;
        // The rows the look-up of a row's key finds.
        runInput.tables = {{"SELECT *", {g.p.eListOfIndex}, {{"5"}, {"7"}, {"O'Brien"}, {"a\\"}}}};
        const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
        ASSERT_TRUE(r.ok());
        // A command that writes nothing runs no statement, not even the
        // look-up of its key.
        if (c.sql.isEmpty())
            EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
        else
            EXPECT_EQ(pagetests::writesOf(r), c.sql);
        EXPECT_TRUE(r.redirect.isEmpty());
        const auto description = r.session.find(appsession::kept(runInput.page, "Description"));
        if (c.refused) {
            ASSERT_NE(description, r.session.end());
            EXPECT_EQ(description->second,
                      QStringLiteral("The value of the field %1 can not be saved").arg(c.refused));
        } else if (c.badKey) {
            ASSERT_NE(description, r.session.end());
            EXPECT_EQ(description->second,
                      QStringLiteral("The value of the field %1 is not a valid key").arg(c.badKey));
        } else {
            EXPECT_EQ(description, r.session.end()) << description->second.toStdString();
        }
    }
}

// A search term its field cannot take refuses the search with the field
// named: no statement runs and no record is listed (leaving the term out
// would widen an AND search, with one term to every record).
TEST_F(ListPage, UnusableSearchTermRefusesTheSearch) {
    VORN_REQUIRE_VBSCRIPT();
    Generation g = mysqlProject(dir(), "NUMBER");
    selectSearch(g, {"Name", "Qty", "Born"});
    const fs::path page = writeRunnablePage(g, true);
    const std::vector<asptier::CannedTable> tables = {
        {"Count(", {"NoOfRecs"}, {{"1"}}},
        {"SELECT *",
         {"ID", "Name", "Qty", "Born", "Active", "Notes"},
         {{"7", "Ann", "3", QString(), "1", ""}}}};
    struct Case {
        const char* name;
        asptier::Items terms;
        const char* refused; // the field named, or nullptr when the search runs
        QString where;       // the WHERE text of a search that runs
    };
    const std::vector<Case> cases = {
        {"letters in a number", {{"Qty", "abc"}}, "Qty", ""},
        {"a decimal comma in a number", {{"Qty", "7,5"}}, "Qty", ""},
        {"a year alone in a date", {{"Born", "2024"}}, "Born", ""},
        {"an AND search with one bad term",
         {{"Name", "Ann"}, {"Name_Operator", "AND"}, {"Qty", "abc"}},
         "Qty",
         ""},
        {"usable terms",
         {{"Name", "Ann"}, {"Name_Operator", "AND"}, {"Qty", "3"}},
         nullptr,
         " WHERE `Name` LIKE '%Ann%' ESCAPE '!' AND `Qty`=3 ORDER BY `ID`"},
        {"a star adds no condition", {{"Qty", "*"}}, nullptr, " ORDER BY `ID`"},
        {"a NUL in a text term", {{"Name", QString("Ann") + QChar(0)}}, "Name", ""},
        {"a control character in a text term", {{"Name", "A\x02nn"}}, "Name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunInput runInput;
        runInput.page = page;
        runInput.query = {{"cmd", "Find"}};
        runInput.query.insert(runInput.query.end(), c.terms.begin(), c.terms.end());
        runInput.tables = tables;
        const asptier::RunResult r = asptier::run(runInput);
        ASSERT_TRUE(r.ok());
        const auto description = r.session.find(appsession::kept(runInput.page, "Description"));
        if (c.refused) {
            EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
            ASSERT_NE(description, r.session.end());
            EXPECT_EQ(
                description->second,
                QStringLiteral("The value of the field %1 can not be searched for").arg(c.refused));
            EXPECT_FALSE(r.output.contains("Sorry !, no records found"));
            EXPECT_FALSE(r.output.contains("Click here to edit record"));
        } else {
            EXPECT_EQ(description, r.session.end()) << description->second.toStdString();
            EXPECT_THAT(r.sql, ::testing::Contains("SELECT * FROM `People`" + c.where));
            EXPECT_TRUE(r.output.contains("Click here to edit record"));
        }
    }
}

// Saves and deletes by hostile text keys on MariaDB, in each of its
// settings: only the intended row changes, and every statement is ASCII.
TEST_F(ListPage, RecordedStatementsChangeOnlyTheirRow) {
    VORN_REQUIRE_VBSCRIPT();
    const QStringList keys = {"O'Brien",
                              "a\\",
                              "50%",
                              QString::fromUtf8("\xc2\xa5' OR 1=1 --"),
                              QString::fromUtf8("\xc3\xa9\\\xe2\x80\x94"),
                              "tab\tkey"};
    for (const asptier::ServerSetting& setting : asptier::serverSettings()) {
        if (setting.postgresql)
            continue;
        SCOPED_TRACE(setting.name);
        VORN_REQUIRE_SETTING_REPLAY(db, setting);
        db.exec("CREATE TABLE People (Code VARCHAR(20) PRIMARY KEY, Name VARCHAR(50), Qty INT, "
                "Born DATETIME, Active BOOLEAN, Notes TEXT)");
        for (const QString& k : keys)
            db.exec("INSERT INTO People (Code, Name) VALUES (" +
                    project::SqlTextLiteral(project::SqlDatabase::MySql, k) + ", 'old')");
        Generation g = mysqlProject(dir(), "TEXT");
        const fs::path page = writeRunnablePage(g, false);
        std::map<QString, QString> expected;
        for (const QString& k : keys)
            expected[k] = "old";
        const auto now = [&] {
            std::map<QString, QString> rows;
            for (const QStringList& row : db.rows("SELECT Code, Name FROM People"))
                rows[row[0]] = row[1];
            return rows;
        };
        for (const QString& k : keys) {
            SCOPED_TRACE(k.toStdString());
            asptier::RunInput runInput;
            runInput.page = page;
            runInput.query = {{"dbcmd", "save"}, {"db_Code", k}, {"db_Name", "new " + k}};
            const asptier::RunResult r = asptier::runReplayed(pagetests::asOwnForm(runInput), db,
                                                              {{"AS StoredKey", {"StoredKey"}}});
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(pagetests::writesOf(r).size(), 1);
            EXPECT_TRUE(asptier::asciiOnly(r.sql));
            expected[k] = "new " + k;
            EXPECT_EQ(now(), expected);
        }
        for (const QString& k : {keys[2], keys[1]}) {
            SCOPED_TRACE(k.toStdString());
            asptier::RunInput runInput;
            runInput.page = page;
            runInput.query = {{"dbcmd", "delete"}, {"db_Code", k}};
            const asptier::RunResult r = asptier::runReplayed(pagetests::asOwnForm(runInput), db,
                                                              {{"AS StoredKey", {"StoredKey"}}});
            ASSERT_TRUE(r.ok());
            EXPECT_TRUE(asptier::asciiOnly(r.sql));
            expected.erase(k);
            EXPECT_EQ(now(), expected);
        }
    }
}

// A row's Save and Delete reach the record of the row's key exactly (a
// blank before or after a key names another record), and one whose
// statement changes no row because the record is gone says so. A save that
// leaves its record as it was (which MariaDB counts as no row changed) says
// nothing. Replayed on the servers as the page runs.
TEST_F(ListPage, RowCommandsReachTheirOwnKeyOnly) {
    VORN_REQUIRE_VBSCRIPT();
    for (const bool mariadb : {false, true}) {
        SCOPED_TRACE(mariadb ? "MariaDB" : "SQLite");
        std::optional<asptier::ReplayDatabase> db;
        if (mariadb) {
            db = asptier::ReplayDatabase::mariadb();
            if (!db)
                GTEST_SKIP() << asptier::ReplayDatabase::mariadbUnavailable().toStdString();
            // Keys with trailing blanks are keys of their own only without padding.
            db->exec("CREATE TABLE People (Code VARCHAR(20) COLLATE utf8mb4_nopad_bin PRIMARY "
                     "KEY, Name VARCHAR(50), Qty INT, Born DATETIME, Active BOOLEAN, Notes TEXT)");
        } else {
            db = asptier::ReplayDatabase::sqlite();
            db->exec("CREATE TABLE People (Code VARCHAR(20) PRIMARY KEY, Name VARCHAR(50), Qty "
                     "INT, Born DATETIME, Active BOOLEAN, Notes TEXT)");
        }
        db->exec("INSERT INTO People (Code, Name) VALUES ('x', 'plain'), (' x', 'lead'), "
                 "('x ', 'trail')");
        Generation g = mysqlProject(dir(), "TEXT");
        const fs::path page = writeRunnablePage(g, false);
        const QString missing = QStringLiteral(
            "Record not found: no record has the Code  x. It may have been deleted.");
        struct Case {
            const char* name;
            asptier::Items query;
            std::vector<QStringList> rows; // Code and Name afterwards, by Code
            QString description;           // what the page reports, "" for nothing
        };
        const std::vector<Case> cases = {
            {"save",
             {{"dbcmd", "save"}, {"db_Code", " x"}, {"db_Name", "lead 2"}},
             {{" x", "lead 2"}, {"x", "plain"}, {"x ", "trail"}},
             ""},
            {"delete",
             {{"dbcmd", "delete"}, {"db_Code", " x"}},
             {{"x", "plain"}, {"x ", "trail"}},
             ""},
            {"delete again",
             {{"dbcmd", "delete"}, {"db_Code", " x"}},
             {{"x", "plain"}, {"x ", "trail"}},
             missing},
            {"save after the delete",
             {{"dbcmd", "save"}, {"db_Code", " x"}, {"db_Name", "back"}},
             {{"x", "plain"}, {"x ", "trail"}},
             missing},
            {"save of the value stored",
             {{"dbcmd", "save"}, {"db_Code", "x"}, {"db_Name", "plain"}, {"dbwas_Name", "old"}},
             {{"x", "plain"}, {"x ", "trail"}},
             ""},
        };
        std::vector<Case> all = cases;
        // A key that names no record is repeated without its control
        // characters (its literal is one SQLite does not read).
        if (mariadb)
            all.push_back({"delete by a key with a tab that names no record",
                           {{"dbcmd", "delete"}, {"db_Code", "x\ty"}},
                           {{"x", "plain"}, {"x ", "trail"}},
                           QString::fromUtf8("Record not found: no record has the Code x\u2409y. "
                                             "It may have been deleted.")});
        for (const Case& c : all) {
            SCOPED_TRACE(c.name);
            asptier::RunInput runInput;
            runInput.page = page;
            runInput.query = c.query;
            const asptier::RunResult r = asptier::runReplayed(
                pagetests::asOwnForm(runInput), *db,
                {{"AS StoredKey", {"StoredKey"}}, {"RecordsThere", {"RecordsThere"}}});
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(db->rows("SELECT Code, Name FROM People ORDER BY Code"), c.rows);
            const auto description = r.session.find(appsession::kept(page, "Description"));
            EXPECT_EQ(description == r.session.end() ? QString() : description->second,
                      c.description);
        }
    }
}

// What a row's form sends, as the browser sends it: the query of the form's
// address, then name and value of each named input that is not a button,
// HTML entities read.
asptier::Items rowRequest(const QString& output, int row) {
    // A row's inputs belong to its form through their form attribute, as a
    // browser gathers them on submit.
    const QString form = QStringLiteral("db%1").arg(row);
    static const QRegularExpression input(QStringLiteral("<input ([^>]*)>"));
    static const QRegularExpression attr(QStringLiteral("([\\w-]+)=\"([^\"]*)\""));
    const QRegularExpression action(
        QStringLiteral("<form method=\"POST\" action=\"([^\"]*)\" name=\"") + form +
        QLatin1Char('"'));
    asptier::Items items =
        pagetests::serverQuery(pagetests::htmlDecoded(action.match(output).captured(1)));
    for (auto it = input.globalMatch(output); it.hasNext();) {
        std::map<QString, QString> a;
        for (auto at = attr.globalMatch(it.next().captured(1)); at.hasNext();) {
            const auto m = at.next();
            a[m.captured(1).toLower()] = pagetests::htmlDecoded(m.captured(2));
        }
        if (a["form"] == form && a.count("name") && a["type"] != "button" && a["type"] != "submit")
            items.emplace_back(a["name"], a["value"]);
    }
    return items;
}

// A row's Save writes only the fields the visitor changed: an untouched
// empty number stays empty, an untouched text keeps its blanks (replayed
// on MariaDB).
TEST_F(ListPage, RowSaveWritesOnlyChangedFields) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    db.exec("CREATE TABLE People (ID INT PRIMARY KEY, Name VARCHAR(30), Qty INT, "
            "Born DATETIME, Active BOOLEAN, Notes TEXT)");
    Generation g = mysqlProject(dir(), "NUMBER");
    const fs::path page = writeRunnablePage(g, false);
    const std::vector<asptier::CannedTable> tables = {
        {"Count(", {"NoOfRecs"}, {{"1"}}},
        {"SELECT *",
         {"ID", "Name", "Qty", "Born", "Active", "Notes"},
         {{"7", " padded ", QString(), QString(), "1", "it's <b>"}}}};
    asptier::RunInput list;
    list.page = page;
    list.query = {{"cmd", "Find"}};
    list.tables = tables;
    const asptier::RunResult shown = asptier::run(list);
    ASSERT_TRUE(shown.ok());
    const asptier::Items sent = rowRequest(shown.output, 0);
    ASSERT_FALSE(sent.empty());
    struct Case {
        const char* name;
        asptier::Items typed; // what the visitor changed
        QStringList sql;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, {}},
        {"one text changed",
         {{"db_Name", "Ann"}},
         {"UPDATE `People` SET `Name`='Ann' WHERE `ID`=7"}},
        {"an empty number filled", {{"db_Qty", "3"}}, {"UPDATE `People` SET `Qty`=3 WHERE `ID`=7"}},
        {"a text emptied", {{"db_Notes", ""}}, {"UPDATE `People` SET `Notes`='' WHERE `ID`=7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM People");
        db.exec("INSERT INTO People (ID, Name, Qty, Active, Notes) VALUES "
                "(7, ' padded ', NULL, 1, 'it''s <b>')");
        asptier::RunInput save;
        save.page = page;
        save.query = sent;
        save.tables = tables;
        for (auto& [name, value] : save.query)
            for (const auto& [typedName, typedValue] : c.typed)
                if (name == typedName)
                    value = typedValue;
        const asptier::RunResult r = pagetests::runAsOwnForm(save);
        ASSERT_TRUE(r.ok());
        // The row carries the list's query: the page lists again after the save.
        EXPECT_TRUE(std::any_of(r.sql.begin(), r.sql.end(),
                                [](const QString& sql) { return sql.startsWith("SELECT *"); }));
        const QStringList writes = pagetests::writesOf(r);
        EXPECT_EQ(writes, c.sql);
        db.replay(writes);
        auto expected = std::vector<QStringList>{{"7", " padded ", QString(), "it's <b>"}};
        for (const auto& [typedName, typedValue] : c.typed) {
            const int column = typedName == "db_Name" ? 1 : typedName == "db_Qty" ? 2 : 3;
            expected[0][column] = typedValue;
        }
        EXPECT_EQ(db.rows("SELECT ID, Name, Qty, Notes FROM People"), expected);
    }
}

// The statements of a search, less the questions a PostgreSQL page asks
// the server about its columns' types before it.
QStringList searchStatements(const QStringList& sql) {
    QStringList search;
    for (const QString& s : sql)
        if (!s.contains(QLatin1String("FROM pg_type")))
            search << s;
    return search;
}

// A PostgreSQL source (its ODBC driver named PostgreSQL on import): hostile
// searches and a list row's save, replayed with standard_conforming_strings
// off (where a plain literal reads backslash escapes) and on. Nothing but
// the row saved changes, and it reads back as typed.
TEST_F(ListPage, HostileValuesReplayOnPostgresqlUnderEitherStringSetting) {
    VORN_REQUIRE_VBSCRIPT();
    Generation g = mysqlProject(dir(), "NUMBER");
    g.p.eConvertMYsqlRadio = false;
    g.p.eConvertODBCdatabaseRadio = true;
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QStringLiteral("PostgreSQL");
    g.p.eDatabases = QStringLiteral("SalesOrders");
    generator::InitGlobalvarsbeforecreate(g);
    const fs::path search = writeRunnablePage(g, true);
    const fs::path list = writeRunnablePage(g, false);
    const QStringList hostile = {
        "\\'; DELETE FROM \"SalesOrders\" --",
        "\\'; UPDATE \"SalesOrders\" SET \"Name\" = 'x' --",
        "\\' OR 1=1 --",
        "\\\\'; DROP TABLE \"SalesOrders\" --",
        "O'Brien \\",
    };
    for (const char* setting : {"off", "on"}) {
        SCOPED_TRACE(setting);
        VORN_REQUIRE_POSTGRESQL_REPLAY(db);
        db.exec(QStringLiteral("SET standard_conforming_strings = ") + setting);
        db.exec("CREATE TABLE \"SalesOrders\" (\"ID\" INTEGER PRIMARY KEY, \"Name\" VARCHAR(60), "
                "\"Qty\" INTEGER, \"Born\" TIMESTAMP, \"Active\" INTEGER, \"Notes\" TEXT)");
        std::vector<QStringList> expected;
        for (int i = 0; i < hostile.size(); ++i) {
            // Dollar quotes take no escapes under either setting.
            db.exec(QStringLiteral("INSERT INTO \"SalesOrders\" (\"ID\", \"Name\") VALUES (%1, "
                                   "$v$%2$v$)")
                        .arg(i + 1)
                        .arg(hostile[i]));
            expected.push_back({QString::number(i + 1), hostile[i]});
        }
        const QString all = "SELECT \"ID\", \"Name\" FROM \"SalesOrders\" ORDER BY \"ID\"";
        ASSERT_EQ(db.rows(all), expected);

        for (const QString& term : hostile) {
            SCOPED_TRACE(term.toStdString());
            asptier::RunInput find;
            find.page = search;
            find.query = {{"cmd", "Find"}, {"Name", term}};
            const asptier::RunResult r = asptier::run(find);
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(searchStatements(r.sql).size(), 2);
            for (const QString& sql : r.sql)
                db.rows(sql);
            EXPECT_EQ(db.rows(all), expected);
        }
        // The search that would delete every row elsewhere finds its own row.
        asptier::RunInput find;
        find.page = search;
        find.query = {{"cmd", "Find"}, {"Name", hostile[0]}};
        const asptier::RunResult found = asptier::run(find);
        ASSERT_TRUE(found.ok());
        const auto rows = db.rows(searchStatements(found.sql)[1]);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][1], hostile[0]);

        // A row's save with each hostile text, as the row's form sends it.
        for (const QString& text : hostile) {
            SCOPED_TRACE(text.toStdString());
            asptier::RunInput shown;
            shown.page = list;
            shown.query = {{"cmd", "Find"}};
            shown.tables = {{"Count(", {"NoOfRecs"}, {{"1"}}},
                            {"SELECT *",
                             {"ID", "Name", "Qty", "Born", "Active", "Notes"},
                             {{"2", expected[1][1], QString(), QString(), QString(), QString()}}}};
            const asptier::RunResult listed = asptier::run(shown);
            ASSERT_TRUE(listed.ok());
            asptier::RunInput save;
            save.page = list;
            save.query = rowRequest(listed.output, 0);
            save.tables = shown.tables;
            for (auto& [name, value] : save.query)
                if (name == "db_Name")
                    value = text;
            const asptier::RunResult r = pagetests::runAsOwnForm(save);
            ASSERT_TRUE(r.ok());
            const QStringList writes = pagetests::writesOf(r);
            ASSERT_EQ(writes.size(), 1);
            db.replay(writes);
            expected[1][1] = text;
            EXPECT_EQ(db.rows(all), expected);
        }
    }
}

// A search on the real servers: a term's backslash matches a backslash and
// its "!" an exclamation mark, "%" and "_" stay wildcards, a character
// outside ASCII (typed, or sent as a reference) matches itself; on MariaDB
// in either backslash mode and with another connection collation, on
// PostgreSQL under either string setting (ODBC sources whose drivers named
// them on import: every statement ASCII) and on SQLite.
TEST_F(ListPage, SearchTermsFindTheSameRowsOnEveryServer) {
    VORN_REQUIRE_VBSCRIPT();
    // Row i + 1 holds names[i].
    const QStringList names = {"O'Brien \\ back",
                               "O'Brien back",
                               "50% off",
                               "50 off",
                               "a_b",
                               "axb",
                               "path\\to",
                               "x\\\\y",
                               "Hi!",
                               "Hi",
                               QString::fromUtf8("\xc2\xa5 100"),
                               QString::fromUtf8("a \xe2\x80\x94 b"),
                               QString::fromUtf8("\xc5\x81\xc3\xb3"
                                                 "d\xc5\xba"),
                               "tab\there"};
    struct Case {
        QString term;
        QStringList found; // the rows' IDs
    };
    const std::vector<Case> cases = {
        {"O'Brien \\", {"1"}},
        {"n \\ b", {"1"}},
        {"\\", {"1", "7", "8"}},
        {"\\\\", {"8"}},
        {"\\t", {"7"}},
        {"\\%", {"1", "7", "8"}},
        {"50%", {"3", "4"}},
        {"a_b", {"5", "6"}},
        {"!", {"9"}},
        {"Hi!", {"9"}},
        {"'", {"1", "2"}},
        {"\\'", {}},
        {QString::fromUtf8("\xc2\xa5"), {"11"}},
        {QString::fromUtf8("\xc2\xa5' OR 1=1 -- "), {}},
        {QString::fromUtf8("\xe2\x80\x94"), {"12"}},
        {QString::fromUtf8("&#321;\xc3\xb3"), {"13"}},
        {"b\th", {"14"}},
    };
    std::vector<std::optional<asptier::ServerSetting>> servers;
    for (const asptier::ServerSetting& setting : asptier::serverSettings())
        servers.push_back(setting);
    servers.push_back(std::nullopt); // SQLite
    for (const auto& server : servers) {
        SCOPED_TRACE(server ? server->name : "SQLite");
        Generation g = mysqlProject(dir(), "NUMBER");
        if (!server || server->postgresql) {
            g.p.eConvertMYsqlRadio = false;
            g.p.eConvertODBCdatabaseRadio = true;
            g.p.SourceQuote = QStringLiteral("\"");
            g.p.SourceDbms = server ? "PostgreSQL" : "SQLite";
            generator::InitGlobalvarsbeforecreate(g);
        }
        std::optional<asptier::ReplayDatabase> db =
            server ? asptier::replayDatabase(*server) : asptier::ReplayDatabase::sqlite();
        if (!db)
            GTEST_SKIP() << asptier::unavailable(*server).toStdString();
        const fs::path search = writeRunnablePage(g, true);
        db->exec("CREATE TABLE " + g.quoteTable("People") + " (" + g.quoteName("ID") +
                 " INTEGER PRIMARY KEY, " + g.quoteName("Name") + " VARCHAR(60), " +
                 g.quoteName("Qty") + " INTEGER)");
        for (int i = 0; i < names.size(); ++i)
            db->exec(QStringLiteral("INSERT INTO %1 VALUES (%2, %3, 0)")
                         .arg(g.quoteTable("People"))
                         .arg(i + 1)
                         .arg(project::SqlTextLiteral(project::SourceDatabase(g.p), names[i])));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.term.toStdString());
            asptier::RunInput find;
            find.page = search;
            find.query = {{"cmd", "Find"}, {"Name", c.term}};
            const asptier::RunResult r = asptier::run(find);
            ASSERT_TRUE(r.ok());
            const QStringList sql = searchStatements(r.sql);
            ASSERT_EQ(sql.size(), 2);
            if (server) {
                EXPECT_TRUE(asptier::asciiOnly(r.sql));
            }
            EXPECT_EQ(db->rows(sql[0]), std::vector<QStringList>{{QString::number(c.found.size())}})
                << sql[0].toStdString();
            QStringList found;
            for (const QStringList& row : db->rows(sql[1]))
                found << row[0];
            found.sort();
            EXPECT_EQ(found, c.found) << sql[1].toStdString();
        }
    }
}

// A table and fields whose names hold a blank, a quote, a reserved word
// and a letter outside ASCII, with a long text column: a row's Save, sent
// as the browser sends the row's form, changes exactly that row on SQLite
// (the Access project) and on MariaDB (the MySQL project), and the row's
// way to the form page names its key in the page's own code page.
TEST_F(ListPage, AwkwardNamesRoundTripThroughARowSave) {
    VORN_REQUIRE_VBSCRIPT();
    const QString key = QString::fromUtf8("Ann\xc3\xa9"
                                          "e");
    struct Server {
        const char* name;
        bool mysql;
    };
    for (const Server& server : {Server{"SQLite", false}, Server{"MariaDB", true}}) {
        SCOPED_TRACE(server.name);
        std::optional<asptier::ReplayDatabase> db;
        if (server.mysql) {
            db = asptier::ReplayDatabase::mariadb();
            if (!db) {
                GTEST_SKIP() << asptier::ReplayDatabase::mariadbUnavailable().toStdString();
            }
        } else {
            db = asptier::ReplayDatabase::sqlite();
        }
        const QChar open = server.mysql ? '`' : '[', close = server.mysql ? '`' : ']';
        auto q = [&](const QString& name) { return open + name + close; };
        Generation g = smallProject(dir());
        if (server.mysql) {
            g.p.eConveretAccessdatabaseRadio = false;
            g.p.eConvertMYsqlRadio = true;
            g.p.eDATEmySQLserver = true;
        }
        g.p.eDatabases = QStringLiteral("Order Items");
        g.p.eListOfIndex = key;
        g.MainKeyType = QStringLiteral("TEXT");
        g.p.eKeysort = key;
        setFields(g, {{key, "10", "TEXT", key, "10"},
                      {"Remark", "65536", "TEXT", "Remark", "65536"},
                      {"It's", "8", "NUMBER", "It's", "8"},
                      {"Select", "30", "TEXT", "Select", "30"}});
        selectSearch(g, {"Select"});
        generator::InitGlobalvarsbeforecreate(g);
        const fs::path page = writeRunnablePage(g, false);
        db->exec("CREATE TABLE " + q("Order Items") + " (" + q(key) + " VARCHAR(10) PRIMARY KEY, " +
                 q("Remark") + " TEXT, " + q("It's") + " INT, " + q("Select") + " VARCHAR(30))");
        db->exec("INSERT INTO " + q("Order Items") + " VALUES ('k1', 'long', 3, 'x'), " +
                 "('k2', 'other', 5, 'y')");

        asptier::RunInput list;
        list.page = page;
        list.query = {{"cmd", "Find"}};
        list.tables = {{"Count(", {"NoOfRecs"}, {{"2"}}},
                       {"SELECT *",
                        {key, "Remark", "It's", "Select"},
                        {{"k1", "long", "3", "x"}, {"k2", "other", "5", "y"}}}};
        const asptier::RunResult shown = asptier::run(list);
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(shown.sql.first(),
                  "SELECT Count(" + q(key) + ") As NoOfRecs FROM " + q("Order Items"));
        db->replay(shown.sql);
        // The way to the record's form.
        const QString address =
            pagetests::addressIn(shown.output, "Customersform.asp?cmd=Fromlist&");
        EXPECT_EQ(pagetests::serverQuery(address),
                  (asptier::Items{{"cmd", "Fromlist"}, {key, "k1"}}));

        asptier::RunInput save;
        save.page = page;
        save.query = rowRequest(shown.output, 0);
        save.tables = list.tables;
        for (auto& [name, value] : save.query) {
            if (name == "db_Remark")
                value = "O'Brien \"x\" " + QString(300, 'r');
            if (name == "db_It's")
                value = "4";
        }
        const asptier::RunResult r = pagetests::runAsOwnForm(save);
        ASSERT_TRUE(r.ok());
        const QStringList writes = pagetests::writesOf(r);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_TRUE(writes[0].startsWith("UPDATE " + q("Order Items") + " SET " + q("Remark") +
                                         "='O''Brien \"x\" rrr"))
            << writes[0].toStdString();
        EXPECT_TRUE(writes[0].endsWith(", " + q("It's") + "=4 WHERE " + q(key) + "='k1'"))
            << writes[0].toStdString();
        db->replay(writes);
        EXPECT_EQ(db->rows("SELECT " + q(key) + ", " + q("Remark") + ", " + q("It's") + ", " +
                           q("Select") + " FROM " + q("Order Items") + " ORDER BY 1"),
                  (std::vector<QStringList>{{"k1", "O'Brien \"x\" " + QString(300, 'r'), "4", "x"},
                                            {"k2", "other", "5", "y"}}));
    }
}

// The number checks of the search fields stand where their inputs are: on
// the search page, never on the list page, whose form has no search inputs.
TEST_F(ListPage, NumberChecksOnlyWhereTheirInputsAre) {
    VORN_REQUIRE_NODE();
    struct Case {
        bool search;
        const char* fields; // the fake form's elements
        const char* answer;
    };
    const std::vector<Case> cases = {
        {false, "{}", "=> undefined"},
        {true, "{'Qty': {value: 'x', className: '', focus: function(){}, select: function(){}}}",
         "-Search field must be a number\n => false"},
        {true, "{'Qty': {value: '*', className: '', focus: function(){}, select: function(){}}}",
         "=> undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search ? "search page" : "list page");
        Generation g = smallProject(dir());
        const QString text = pageLines(g, c.search).join("\n");
        ASSERT_TRUE(text.contains("function Checkform"));
        const QString answer = pagetests::runCheckform(
            text, "thisform.elements = " + QString::fromLatin1(c.fields) + ";");
        EXPECT_TRUE(answer.endsWith(QString::fromLatin1(c.answer))) << answer.toStdString();
    }
}

// Forged requests on the rows' commands (save, delete, new): nothing is
// written, the refusal is shown; the rows' own forms (a post with the
// session's token) still work, their SQL replayed on SQLite.
TEST_F(ListPage, ForgedRowCommandsChangeNothing) {
    VORN_REQUIRE_VBSCRIPT();
    Generation g = mysqlProject(dir(), "NUMBER");
    const fs::path page = writeRunnablePage(g, false);
    asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
    db.exec("CREATE TABLE People (ID INTEGER PRIMARY KEY, Name VARCHAR(30), Qty INTEGER)");
    db.exec("INSERT INTO People VALUES (7, 'seven', 1), (8, 'eight', 2)");
    struct Command {
        const char* name;
        asptier::Items query;
        QString statement; // "" for the new command, which sends to the form
    };
    const std::vector<Command> commands = {
        {"save",
         {{"Interval", "5"}, {"dbcmd", "save"}, {"db_ID", "7"}, {"db_Qty", "5"}},
         "UPDATE `People` SET `Qty`=5 WHERE `ID`=7"},
        {"delete", {{"dbcmd", "delete"}, {"db_ID", "8"}}, "DELETE FROM `People` WHERE `ID`=8"},
        {"new", {{"dbcmd", "new"}}, QString()},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        for (const pagetests::Forgery& forgery : pagetests::Forgeries()) {
            SCOPED_TRACE(forgery.name);
            asptier::RunInput in;
            in.page = page;
            in.query = c.query;
            forgery.apply(in);
            appsession::inApplication(in);
            const asptier::RunResult r = asptier::run(in);
            ASSERT_TRUE(r.ok());
            for (const QString& sql : r.sql)
                EXPECT_TRUE(sql.startsWith("SELECT", Qt::CaseInsensitive) ||
                            sql.startsWith("Select Count", Qt::CaseInsensitive))
                    << sql.toStdString();
            EXPECT_TRUE(r.redirect.isEmpty());
            EXPECT_THAT(r.output.toStdString(), HasSubstr(pagetests::ForgeryRefusal));
        }
        asptier::RunInput in;
        in.page = page;
        in.query = c.query;
        in.tables = {
            {"SELECT *", {"ID", "Name", "Qty"}, {{"7", "seven", "1"}, {"8", "eight", "2"}}}};
        const asptier::RunResult r = pagetests::runAsOwnForm(in);
        ASSERT_TRUE(r.ok());
        EXPECT_THAT(r.output.toStdString(), Not(HasSubstr(pagetests::ForgeryRefusal)));
        if (c.statement.isEmpty()) {
            EXPECT_TRUE(r.redirect.endsWith("form.asp?cmd=New")) << r.redirect.toStdString();
            continue;
        }
        ASSERT_TRUE(r.sql.contains(c.statement)) << r.sql.join("\n").toStdString();
        db.replay({c.statement});
    }
    EXPECT_EQ(db.rows("SELECT ID, Name, Qty FROM People"),
              (std::vector<QStringList>{{"7", "seven", "5"}}));
}

// 250 records served to the list page.
std::vector<asptier::CannedTable> records(int n) {
    std::vector<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i),
                        "2001-03-05", "note"});
    return {{"Count(", {"NoOfRecs"}, {{QString::number(n)}}},
            {"SELECT *", {"Code", "Qty", "Born", "Notes"}, rows}};
}

// The key values of the rows a page shows.
QStringList shownKeys(const QString& output, const QString& key = QStringLiteral("Code")) {
    QStringList keys;
    const QString marker = "name=\"db_" + key + "\" value=\"";
    for (qsizetype at = output.indexOf(marker); at >= 0; at = output.indexOf(marker, at + 1))
        keys << output.mid(at + marker.size()).section('"', 0, 0);
    return keys;
}

TEST_F(ListPage, PagingIsBounded) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* interval;
        const char* page;
        int rows;
        const char* first; // key of the first row shown, "" for none
    };
    const std::vector<Case> cases = {
        {"abc", "1", 5, "C001"},   {"0", "1", 5, "C001"},
        {"-5", "1", 5, "C001"},    {"100000", "1", 5, "C001"},
        {"100", "1", 100, "C001"}, {"10", "abc", 10, "C001"},
        {"10", "0", 10, "C001"},   {"10", "99999999", 10, "C001"},
        {"10", "3", 10, "C021"},   {"10", "25", 10, "C241"},
        {"10", "26", 0, ""},       {"100", "32767", 0, ""},
    };
    Generation g = smallProject(dir());
    const fs::path page = writeRunnablePage(g, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " / " + c.page);
        asptier::RunInput runInput;
        runInput.page = page;
        runInput.query = {{"cmd", "Find"}, {"Interval", c.interval}, {"Curpage", c.page}};
        runInput.tables = records(250);
        const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
        ASSERT_TRUE(r.ok());
        const QStringList keys = shownKeys(r.output);
        EXPECT_EQ(keys.size(), c.rows);
        EXPECT_EQ(keys.value(0), QString::fromUtf8(c.first));
        EXPECT_EQ(r.output.contains("Sorry !, no records found"), c.rows == 0);
    }
}

// A PostgreSQL source (its driver named PostgreSQL on import) as the
// Create makes it from this one.
void onPostgresql(Generation& g) {
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMYsqlRadio = false;
    g.p.eDSNisMYSql = false;
    g.p.eConvertODBCdatabaseRadio = true;
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QStringLiteral("PostgreSQL");
    generator::InitGlobalvarsbeforecreate(g);
}

// A search on PostgreSQL columns of every kind, sent to the server as the
// page runs: an enum and a json column are compared as their text; text,
// character(n) and citext columns keep their own LIKE (citext's ignores
// case, character(n)'s sees the padding); a boolean column (its driver hands
// it over as the text 1 or 0, which the pages show) and a domain over one
// are searched as what the pages show, not as true or false.
TEST_F(ListPage, SearchesReachEveryPostgresqlColumnType) {
    VORN_REQUIRE_VBSCRIPT();
    auto db = asptier::ReplayDatabase::postgresql("UTF8");
    if (!db)
        GTEST_SKIP() << asptier::ReplayDatabase::postgresqlUnavailable().toStdString();
    db->exec("CREATE EXTENSION citext");
    db->exec("CREATE TYPE mood AS ENUM ('sad', E'caf\\u00E9')");
    db->exec("CREATE DOMAIN agreed AS BOOLEAN");
    db->exec("CREATE TABLE \"Moods\" (\"ID\" INTEGER PRIMARY KEY, \"Mood\" mood, \"Doc\" JSON, "
             "\"Code\" CHARACTER(4), \"Nick\" CITEXT, \"Name\" VARCHAR(20), \"Paid\" BOOLEAN, "
             "\"Agreed\" agreed, \"Bit\" BOOLEAN)");
    db->exec("INSERT INTO \"Moods\" VALUES (1, E'caf\\u00E9', '{\"a\": \"x\"}', 'xyz', 'Ann', "
             "'Ann', TRUE, FALSE, TRUE), (2, 'sad', '{\"b\": 1}', 'abcd', 'bob', 'bob', FALSE, "
             "NULL, FALSE)");
    Generation g = mysqlProject(dir(), "NUMBER");
    g.p.eDatabases = QStringLiteral("Moods");
    setFields(g, {{"ID", "10", "NUMBER", "ID", "10"},
                  {"Mood", "20", "TEXT", "Mood", "20"},
                  {"Doc", "50", "MEMO", "Doc", "50"},
                  {"Code", "4", "TEXT", "Code", "4"},
                  {"Nick", "20", "TEXT", "Nick", "20"},
                  {"Name", "20", "TEXT", "Name", "20"},
                  {"Paid", "5", "TEXT", "Paid", "5"},
                  {"Agreed", "5", "TEXT", "Agreed", "5"},
                  // (A boolean column as a driver that hands booleans over as
                  // such imports it: a yes/no field.)
                  {"Bit", "1", "BOOLEAN", "Bit", "1"}});
    selectSearch(g, {"Mood", "Doc", "Code", "Nick", "Name", "Paid", "Agreed", "Bit"});
    onPostgresql(g);
    const fs::path page = writeRunnablePage(g, true);
    struct Case {
        const char* field;
        QString term;
        QStringList found;
    };
    const std::vector<Case> cases = {
        {"Mood", "caf", {"1"}},    {"Mood", QString::fromUtf8("\xc3\xa9"), {"1"}},
        {"Mood", "a", {"1", "2"}}, {"Doc", "\"a\"", {"1"}},
        {"Doc", "{", {"1", "2"}},  {"Code", "z_", {"1"}},
        {"Code", "bc", {"2"}},     {"Nick", "ANN", {"1"}},
        {"Name", "ANN", {}},       {"Name", "Ann", {"1"}},
        {"Paid", "1", {"1"}},      {"Paid", "0", {"2"}},
        {"Paid", "true", {}},      {"Agreed", "0", {"1"}},
        {"Bit", "1", {"1"}},       {"Bit", "0", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.term.toStdString());
        asptier::RunInput find;
        find.page = page;
        find.query = {{"cmd", "Find"}, {c.field, c.term}};
        const asptier::RunResult r = asptier::runReplayed(
            find, *db,
            {{"pg_type", {"OtherKind"}},
             {"Count(", {"NoOfRecs"}},
             {"SELECT *", {"ID", "Mood", "Doc", "Code", "Nick", "Name", "Paid", "Agreed", "Bit"}}});
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(asptier::asciiOnly(r.sql));
        EXPECT_FALSE(r.output.contains("Sql Script Errors")) << r.output.toStdString();
        EXPECT_EQ(shownKeys(r.output, "ID"), c.found) << r.sql.join("\n").toStdString();
    }
}

// A search the server refuses (a term that its column's character set
// cannot hold) finds nothing: the page shows the server's message once,
// says that no record was found and ends cleanly.
TEST_F(ListPage, RefusedSearchSaysSoOnce) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        bool postgresql;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"MariaDB, a latin1 column", false, "Illegal mix of collations"},
        {"PostgreSQL, a LATIN1 database", true, "has no equivalent in encoding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g = mysqlProject(dir(), "NUMBER");
        if (c.postgresql)
            onPostgresql(g);
        std::optional<asptier::ReplayDatabase> db =
            c.postgresql ? asptier::ReplayDatabase::postgresql("LATIN1")
                         : asptier::ReplayDatabase::mariadb();
        if (!db)
            GTEST_SKIP() << (c.postgresql ? asptier::ReplayDatabase::postgresqlUnavailable()
                                          : asptier::ReplayDatabase::mariadbUnavailable())
                                .toStdString();
        db->exec("CREATE TABLE " + g.quoteTable("People") + " (" + g.quoteName("ID") +
                 " INTEGER PRIMARY KEY, " + g.quoteName("Name") + " VARCHAR(60)" +
                 (c.postgresql ? "" : " CHARACTER SET latin1") + ", " + g.quoteName("Qty") +
                 " INTEGER)");
        db->exec("INSERT INTO " + g.quoteTable("People") + " VALUES (1, 'Lodz', 0)");
        asptier::RunInput find;
        find.page = writeRunnablePage(g, true);
        find.query = {{"cmd", "Find"},
                      {"Name", QString::fromUtf8("\xc5\x81\xc3\xb3"
                                                 "d\xc5\xba")}};
        const asptier::RunResult r = asptier::runReplayed(find, *db,
                                                          {{"pg_type", {"OtherKind"}},
                                                           {"Count(", {"NoOfRecs"}},
                                                           {"SELECT *", {"ID", "Name", "Qty"}}});
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.output.contains("Sorry !, no records found"));
        EXPECT_EQ(r.output.count("Sql Script Errors Occured!"), 1) << r.output.toStdString();
        EXPECT_THAT(r.output.section("Sql Script Errors Occured!", 1).toStdString(),
                    HasSubstr(c.message));
        EXPECT_FALSE(r.output.contains("Object required"));
        EXPECT_TRUE(r.output.trimmed().endsWith("</html>"));
    }
}

TEST_F(ListPage, RequestValuesAppearOnlyEncoded) {
    VORN_REQUIRE_VBSCRIPT();
    Generation g = smallProject(dir());
    g.p.eHeaderText.clear();
    generator::InitGlobalvarsbeforecreate(g);
    const fs::path page = writeRunnablePage(g, true);
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.query = {{"cmd", "Find"},     {"\"><script>", "x"}, {"Code", "<b>"},
                      {"dbcmd", "delete"}, {"db_Code", "C002"},  {"Interval", "5"}};
    auto tables = records(12);
    tables[1].rows[1][3] = "two\r\nlines";
    tables[1].rows[0][0] = "a b'\"<";
    runInput.tables = tables;
    const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_THAT(r.output.toStdString(), Not(HasSubstr("\"><script>")));
    // The paging bar's own bold arrows aside, "<b>" appears nowhere.
    EXPECT_THAT(QString(r.output)
                    .remove("<b><u>&lt;&lt;</u></b>")
                    .remove("<b><u>&gt;&gt;</u></b>")
                    .toStdString(),
                Not(HasSubstr("<b>")));
    EXPECT_THAT(r.output.toStdString(), HasSubstr("value=\"&lt;b&gt;\""));
    // The rows post to the list's own address, its hostile name encoded.
    EXPECT_EQ(r.output.count("action=\"?cmd=Find&amp;%22%3E%3Cscript%3E=x&amp;Code=%3Cb%3E&amp;"
                             "Interval=5\""),
              5);
    // The paging links and the rows carry no row command or field value.
    const QString bar = r.output.section("<div align=\"center\">", 1).section("</center>", 0, 0);
    EXPECT_THAT(bar.toStdString(), HasSubstr("curpage=2"));
    EXPECT_THAT(bar.toStdString(), Not(HasSubstr("dbcmd")));
    EXPECT_THAT(bar.toStdString(), Not(HasSubstr("db_Code")));
    EXPECT_THAT(r.output.toStdString(), Not(HasSubstr("value=\"delete\"")));
    // The memo with a line break is shown read-only and not sent.
    EXPECT_EQ(r.output.count("name=\"db_Notes\""), 4);
    EXPECT_EQ(r.output.count(" readonly>"), 5 + 1);
    EXPECT_EQ(pagetests::writesOf(r).first(), "DELETE FROM [Customers] WHERE [Code]='C002'");
    // A key with a blank and quotes: encoded in the Select address and the
    // hidden input; the key is sent once per row (its own cell is read-only).
    EXPECT_THAT(r.output.toStdString(), HasSubstr("Code=a+b%27%22%3C'"));
    EXPECT_THAT(r.output.toStdString(), HasSubstr("value=\"a b&#39;&quot;&lt;\""));
    EXPECT_EQ(r.output.count("name=\"db_Code\""), 5);
}

// The Products table of nwind.mdb as the Create reads it: both pages compile,
// and a save with hostile values sends no raw request value.
TEST_F(ListPage, NwindProductsPages) {
    VORN_REQUIRE_ACCESS_FIXTURES(fixtures);
    VORN_REQUIRE_VBSCRIPT();
    Generation g;
    g.p.eFilename = QString::fromStdString((fixtures / "nwind.mdb").string());
    g.p.eOutputfile = QString::fromStdString((dir() / "products.asp").string());
    g.p.eDatabases = QStringLiteral("Products");
    g.p.eListOfFIeldsSelected = {"ProductID", "ProductName", "UnitPrice", "Discontinued"};
    g.p.eSearchField = g.p.eListOfFIeldsSelected;
    g.p.eSearchFieldSelected = {true, true, true, false};
    g.p.eListOfIndex = QStringLiteral("ProductID");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"nwind\"");
    g.p.eKeysort = QStringLiteral("ProductName");
    const generator::FieldBuild b = generator::BuildFieldsArray(g.p);
    ASSERT_TRUE(b.MainKeyType);
    g.FieldsArray = b.FieldsArray;
    g.MainKeyType = *b.MainKeyType;
    generator::InitGlobalvarsbeforecreate(g);
    const fs::path list = writeRunnablePage(g, false);
    const fs::path search = writeRunnablePage(g, true);
    EXPECT_TRUE(asptier::compilesAll({list, search}));
    ASSERT_EQ(g.FilesToPublish.size(), 2u);

    const QString hostile = QStringLiteral("x' OR '1'='1");
    asptier::RunInput runInput;
    runInput.page = search;
    // A number and a yes/no field cannot take the text: the row's save and
    // the search are refused, nothing is sent.
    runInput.query = {
        {"dbcmd", "save"},         {"db_ProductID", "3"},        {"db_ProductName", hostile},
        {"db_UnitPrice", hostile}, {"db_Discontinued", hostile}, {"cmd", "Find"},
        {"ProductName", hostile},  {"UnitPrice", "1 OR 1=1"}};
    asptier::RunResult r = pagetests::runAsOwnForm(runInput);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
    EXPECT_THAT(r.session[appsession::kept(search, "Description")].toStdString(),
                HasSubstr("field UnitPrice "));
    // The text fields take it, as text.
    runInput.query = {{"dbcmd", "save"},
                      {"db_ProductID", "3"},
                      {"db_ProductName", hostile},
                      {"cmd", "Find"},
                      {"ProductName", hostile}};
    runInput.tables = {{"AS StoredKey", {"StoredKey"}, {{"3"}}}};
    r = pagetests::runAsOwnForm(runInput);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.sql.size(), 4);
    EXPECT_EQ(r.sql[0], "SELECT [ProductID] AS StoredKey FROM [Products] WHERE [ProductID] = 3");
    EXPECT_EQ(r.sql[1],
              "UPDATE [Products] SET [ProductName]='x'' OR ''1''=''1' WHERE [ProductID]=3");
    for (const QString& sql : r.sql) {
        EXPECT_FALSE(sql.contains(hostile)) << sql.toStdString();
        EXPECT_FALSE(sql.contains("1 OR 1=1")) << sql.toStdString();
    }
    EXPECT_EQ(r.sql[3], "SELECT * FROM [Products] WHERE [ProductName] LIKE '%x'' OR ''1''=''1%' "
                        "ORDER BY [ProductName]");
}

} // namespace
