// The names the pages send and read for themselves, as the pre-generation
// check knows them (pages/RequestNames.h), against the names the helper
// library and the written pages really use: a writer or library function
// that takes another name must change the list too, or the check would pass
// fields that clash and refuse fields that do not.
#include "pages/RequestNames.h"

#include "generator/Globalsub.h"
#include "pages/FormPage.h"
#include "pages/ListPage.h"

#include "PageProjects.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using project::Generation;

namespace {

// The names of the inputs in HTML.
std::set<QString> inputNames(const QString& html) {
    static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
    std::set<QString> names;
    for (auto it = name.globalMatch(html); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

QString fileText(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return QString::fromLatin1(f.readAll());
}

TEST(RequestNames, LibraryWidgetsSendAndReadTheListedNames) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path dir = testenv::tempDir();
    Generation g = pagetests::mysqlProject(dir);
    generator::CreateGlobalSub(g);
    // The date box's parts, read back by the date function in the order
    // year, month, day, hour, minute, second.
    asptier::Items parts;
    const QStringList values = {"2001", "3", "5", "14", "7", "9"};
    for (int i = 0; i < pages::DatePartSuffixes().size(); ++i)
        parts.push_back({"born" + pages::DatePartSuffixes()[i], values[i]});
    asptier::RunInput in;
    in.page = dir / "globalsub.asp";
    in.query = parts;
    in.driver = QString::fromLatin1(
                    "VornResult \"parts\", CreateDateTimeBox(\"2001-03-05 14:07:09\", \"born\", "
                    "\"dd-mm-yy hh:mi:ss\", \"\")\n"
                    "VornResult \"text\", CreateDateTimeBox(\"2001-03-05\", \"born\", \"As normal "
                    "textfield\", \"\")\n"
                    "VornResult \"boxes\", CreateCheckBox(\"a;b\", \"tags\", \"\", \"\")\n"
                    "VornResult \"read\", GetDateTimeResponse(\"born\")\n"
                    "VornResult \"paging\", PagingQuery(\"a=1&") +
                pages::PagingNames().join("=2&").toUpper() + "=2&b=3\")\n";
    const asptier::RunResult r = asptier::run(in);
    ASSERT_TRUE(r.ok());
    std::set<QString> expected;
    for (const QString& suffix : pages::DatePartSuffixes())
        expected.insert("born" + suffix);
    EXPECT_EQ(inputNames(r.results.at("parts")), expected);
    EXPECT_EQ(inputNames(r.results.at("text")), (std::set<QString>{"born", pages::DateTextName}));
    EXPECT_EQ(inputNames(r.results.at("boxes")),
              (std::set<QString>{"tags", pages::BoxGroupName("tags")}));
    EXPECT_EQ(r.results.at("read"), "2001-03-05 14:07:09");
    // The paging bar drops every paging name from the query it carries.
    EXPECT_EQ(r.results.at("paging"), "&a=1&b=3");
}

TEST(RequestNames, WrittenPagesSendAndReadTheListedNames) {
    const fs::path dir = testenv::tempDir();
    Generation g = pagetests::mysqlProject(dir);
    g.p.eSearchFieldSelected = {false, true};
    g.p.eSearchField = {"id", "title"};
    pages::CreateFormPage(g);
    pages::CreateSearchPage(g);
    const QString form = fileText(dir / "ordersform.asp");
    const QString search = fileText(dir / "orderssearch.asp");
    for (const QString& name : {pages::CommandName, pages::TokenName})
        EXPECT_TRUE(form.contains("name=\"" + name + "\"")) << name.toStdString();
    EXPECT_TRUE(form.contains("RequestValue(\"" + pages::CommandName + "\")"));
    // The search form and its And/Or choice, the paging keys, the rows'
    // command and value names, and what the rows leave out of the query.
    for (const QString& text :
         {"name=\"" + pages::CommandName + "\" value=\"Find\"",
          "Request.Querystring(\"" + pages::CommandName + "\")", QStringLiteral("name=\"title\""),
          "Request.querystring(\"" + pages::SearchOperatorName("title") + "\")",
          "request.querystring(\"" + pages::PagingNames()[0] + "\")",
          "request.querystring(\"" + pages::PagingNames()[1] + "\")",
          "RequestValue(\"" + pages::RowCommandName + "\")",
          QStringLiteral("name=\"+qu+\"") + pages::RowValuePrefix + "title\"",
          "name=\"+qu+\"" + pages::RowShownPrefix + "title\"",
          "LCase(Item) <> \"" + pages::RowCommandName + "\"", "<>\"" + pages::RowValuePrefix + "\"",
          "<>\"" + pages::RowShownPrefix + "\""})
        EXPECT_TRUE(search.contains(text)) << text.toStdString();
}

} // namespace
