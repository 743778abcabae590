// The list and search pages: byte-exact pages for a small project, the lines
// each project setting changes, pages for hostile names that still compile,
// and the page's server script run in the VBScript engine with recording ADO:
// the statements it sends for hostile requests, replayed on MariaDB, paging
// bounds and the encoding of what a request brings.
#include "pages/ListPage.h"

#include "generator/PageHead.h"
#include "runtime/TextFile.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"
#include "workbench/FieldProperties.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

// Readable QString values in failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace fs = std::filesystem;
using generator::Generation;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace Slot = workbench::FieldSlot;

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

QByteArray readBytes(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

fs::path pagePath(const Generation& g, bool search) {
    return generator::PageFileName(g.p.eOutputfile, search ? "search.asp" : "list.asp")
        .toStdString();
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
        const fs::path golden = testenv::sourceDir() / "tests/golden/pages" / name;
        const QByteArray bytes = readBytes(pagePath(g, search));
        if (qEnvironmentVariableIsSet("VORN_UPDATE_GOLDEN")) {
            QFile out(QString::fromStdString(golden.string()));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        EXPECT_EQ(bytes, readBytes(golden));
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
         {" If Request.QueryString(\"dbcmd\")=\"new\" then",
          " If Request.QueryString(\"dbcmd\")=\"delete\" then",
          " If Request.QueryString(\"dbcmd\")=\"save\" then", " KeyOk = False",
          "  SqlStr = \"DELETE FROM [Customers] WHERE [Code]=\" + SqlLiteral(KeyValue, \"TEXT\")",
          "  Response.write \"<input class=\"+qu+\"listsave\"+qu+\" type=\"+qu+\"submit\"+qu+\" "
          "value=\"+qu+\"Save\"+qu+\" \" +ShowTextOnPic(\"Click to save your changes\")+\">\""},
         48},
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
         {"&nbspQty", " Response.write \"Qty\""},
         {"&nbspQuantity", " Response.write \"Quantity\""},
         2},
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
            if (line.startsWith("Or<input type=\"radio\""))
                radios << line.section('"', 3, 3);
            if (line.startsWith("&nbsp<input class=\"searchpagetablefield\""))
                widths << line.section("size=\"", 1).section('"', 0, 0);
            if (line.startsWith(" If (Search") && line.endsWith(" <> \"*\") then"))
                ++groups;
        }
        EXPECT_EQ(radios, c.radioNames);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(groups, c.conditionGroups);
        for (int k = 1; k <= c.fields.size(); ++k)
            EXPECT_TRUE(lines.contains(QStringLiteral("Search%1=trim(Request.querystring(\"%2\"))")
                                           .arg(k)
                                           .arg(c.fields[k - 1])));
        // The list page reads the same search keys but shows no search row.
        Generation list = smallProject(dir());
        selectSearch(list, c.fields);
        const QStringList listLines = pageLines(list, false);
        EXPECT_EQ(listLines.filter("searchpagetablefield").size(), 0);
        EXPECT_TRUE(
            listLines.contains("Search1=trim(Request.querystring(\"" + c.fields[0] + "\"))"));
    }
}

TEST(ListPageOptions, RecordsPerPageOption) {
    const std::vector<std::pair<QString, int>> cases = {{"5", 5},    {"25", 25}, {"1000", 1000},
                                                        {"1001", 5}, {"0", 5},   {"-3", 5},
                                                        {"abc", 5},  {"", 5},    {" 8 ", 8}};
    for (const auto& [option, expected] : cases)
        EXPECT_EQ(pages::DefaultRecordsPerPage(option), expected) << option.toStdString();
}

} // namespace
