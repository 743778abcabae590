/*
 * Tests what InitGlobalvarsbeforecreate derives from a project's settings (the sort clause, the
 * header, footer and frame strings, the copied style sheet), how names are quoted for each source
 * database, how PageFile writes its bytes and fails, how an output path splits into names, and how
 * Generation's state is read and written by name. Most tests run a table of cases, each with a
 * fresh Generation or Project, set fields on its project p, call the function under test and
 * compare. SCOPED_TRACE labels each failure with its case. The file tests write into
 * testenv::tempDir() and compare whole files as bytes.
 */
#include "generator/PageFile.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "project/Generation.h"

#include "GeneratorFiles.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using generator::PageFile;
using project::Generation;

namespace {

using generatortest::readBytes;
using generatortest::writeBytes;

// Only the names of the entries directly inside dir, in directory_iterator's order, which is
// unspecified; the one caller expects a single entry, so order does not matter.
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename());
    return out;
}

// Only the exact text "None" gives no clause; any other sort key is one quoted name, its closing
// quote doubled ("a]b" becomes [a]]b]), with " DESC" appended when not ascending.
TEST(GenerationState, SortClauseByDialect) {
    struct Case {
        const char* sort;
        bool ascending;
        bool mysql;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"None", true, false, ""},
        {"None", false, true, ""},
        {"none", true, false, " ORDER BY [none]"}, // only "None" exactly means no sort
        {"Name", true, false, " ORDER BY [Name]"},
        {"Name", false, false, " ORDER BY [Name] DESC"},
        {"Name", false, true, " ORDER BY `Name` DESC"},
        {"Unit Price", true, false, " ORDER BY [Unit Price]"},
        {"a]b", true, false, " ORDER BY [a]]b]"},
        {"a`b", true, true, " ORDER BY `a``b`"},
        {"Price.Net", true, false, " ORDER BY [Price.Net]"}, // one column, dot and all
        {"Price.Net", true, true, " ORDER BY `Price.Net`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        // A fresh Generation per case, so nothing derived for one case carries into the next.
        Generation g;
        g.p.eKeysort = QString::fromUtf8(c.sort);
        g.p.eSortAscending = c.ascending;
        // The Access flag is the negation of the MySQL flag, so each case turns on one of the two
        // dialects.
        g.p.eConveretAccessdatabaseRadio = !c.mysql;
        g.p.eConvertMYsqlRadio = c.mysql;
        // SqlSort is derived here from eKeysort, eSortAscending and the dialect flags set above.
        generator::InitGlobalvarsbeforecreate(g);
        EXPECT_EQ(g.SqlSort, QString::fromUtf8(c.expected));
    }
}

// Each source quotes names as its database reads them; an ODBC source as its
// driver said on import. A name is quoted whole, dot and all ("Price.Net" is
// one column); only the SQL Server import's table ("dbo.Orders") is split, at
// its first dot.
TEST(GenerationState, NamesQuotedForTheSource) {
    using project::Project;
    struct Case {
        const char* name;
        // A pointer to the Project's bool member that marks this case's source kind.
        bool Project::*kind;
        QString recorded; // null: nothing recorded
        bool mysqlDates;
        const char* column; // "Order Items.a]b" as a column
        const char* table;  // "dbo.Order.a]b" as a table
    };
    const std::vector<Case> cases = {
        {"Access", &Project::eConveretAccessdatabaseRadio, QString(), false, "[Order Items.a]]b]",
         "[dbo.Order.a]]b]"},
        {"Access, MySQL dates", &Project::eConveretAccessdatabaseRadio, QString(), true,
         "[Order Items.a]]b]", "[dbo.Order.a]]b]"},
        {"SQL Server", &Project::eConvertMSSQLserverRadio, QString(), false, "[Order Items.a]]b]",
         "[dbo].[Order.a]]b]"},
        {"MySQL", &Project::eConvertMYsqlRadio, QString(), false, "`Order Items.a]b`",
         "`dbo.Order.a]b`"},
        {"MySQL ignores a stale record", &Project::eConvertMYsqlRadio, "\"", false,
         "`Order Items.a]b`", "`dbo.Order.a]b`"},
        {"ODBC, nothing recorded", &Project::eConvertODBCdatabaseRadio, QString(), false,
         "[Order Items.a]]b]", "[dbo.Order.a]]b]"},
        {"ODBC, nothing recorded, MySQL dates", &Project::eConvertODBCdatabaseRadio, QString(),
         true, "`Order Items.a]b`", "`dbo.Order.a]b`"},
        {"ODBC, double quote", &Project::eConvertODBCdatabaseRadio, "\"", true,
         "\"Order Items.a]b\"", "\"dbo.Order.a]b\""},
        {"ODBC, back-quote", &Project::eConvertODBCdatabaseRadio, "`", false, "`Order Items.a]b`",
         "`dbo.Order.a]b`"},
        {"ODBC, bracket", &Project::eConvertODBCdatabaseRadio, "[", false, "[Order Items.a]]b]",
         "[dbo.Order.a]]b]"},
        {"ODBC, none", &Project::eConvertODBCdatabaseRadio, " ", false, "Order Items.a]b",
         "dbo.Order.a]b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        // Cleared first; the next line turns it back on for the Access cases, so the Access flag
        // stays on only there.
        p.eConveretAccessdatabaseRadio = false;
        p.*c.kind = true;
        // A null QString records no quote; for ODBC, " " records that the driver quotes nothing,
        // and MySQL quotes with back-quotes whatever is recorded.
        p.SourceQuote = c.recorded;
        p.eDATEmySQLserver = c.mysqlDates;
        // The quotes are derived once from the project; both quoting calls take them.
        const project::SqlQuotes q = project::SqlQuotesOf(p);
        EXPECT_EQ(project::QuoteSqlName(q, "Order Items.a]b"), QString::fromUtf8(c.column));
        // Under SQL Server, "dbo.Order.a]b" splits only at its first dot: [dbo].[Order.a]]b];
        // every other source quotes it whole.
        EXPECT_EQ(project::QuoteSqlTableName(q, "dbo.Order.a]b"), QString::fromUtf8(c.table));
        // A table name without a dot is quoted as any name.
        EXPECT_EQ(project::QuoteSqlTableName(q, "Order Items"),
                  project::QuoteSqlName(q, "Order Items"));
    }
    project::Project p;
    p.eConveretAccessdatabaseRadio = false;
    p.eConvertODBCdatabaseRadio = true;
    p.SourceQuote = "\"";
    // With a double quote recorded, a double quote inside the name is doubled: It"s becomes
    // "It""s".
    EXPECT_EQ(project::QuoteSqlName(project::SqlQuotesOf(p), "It\"s"), "\"It\"\"s\"");
}

// The header is empty without header text even when the marquee box is set; the webmaster line
// joins the footer only in its table form; the frame string names the frame only when eIsFramePage
// is set.
TEST(GenerationState, HeaderFooterAndFrame) {
    struct Case {
        const char* name;
        // Applied to the fresh project, so each case changes only the fields it names.
        std::function<void(project::Project&)> set;
        QString header, footer, frame;
    };
    const std::vector<Case> cases = {
        {"empty", [](auto&) {}, "", "", "parent.location"},
        {"header table", [](auto& p) { p.eHeaderText = "Welcome"; },
         "<Center><table><tr><td><b>Welcome</b></td></tr></table></Center>", "", "parent.location"},
        {"header marquee",
         [](auto& p) {
             p.eHeaderText = "Hi";
             p.eHeadrAsMarquee = 1;
         },
         "<marquee align=\"middle\"><b>Hi</b></marquee>", "", "parent.location"},
        {"marquee box without text", [](auto& p) { p.eHeadrAsMarquee = 1; }, "", "",
         "parent.location"},
        {"footer table, no webmaster", [](auto& p) { p.efootertext = "Thanks"; }, "",
         "<Center><table><tr><td align=\"center\"><b>Thanks</b></td></tr></td></tr></table>"
         "</Center>",
         "parent.location"},
        {"footer table, webmaster address",
         [](auto& p) {
             p.efootertext = "Thanks";
             p.eWebmasterEmail = "M";
         },
         "",
         "<Center><table><tr><td align=\"center\"><b>Thanks</b></td></tr><tr><td "
         "align=\"center\">Comments, pls. Email : <a href=\"mailto:M\">M</a></td></tr></table>"
         "</Center>",
         "parent.location"},
        {"footer table, webmaster text",
         [](auto& p) {
             p.efootertext = "Thanks";
             p.eWebmasterEmail = "M";
             p.eWebmastertext = "Write";
         },
         "",
         "<Center><table><tr><td align=\"center\"><b>Thanks</b></td></tr><tr><td "
         "align=\"center\">Write: <a href=\"mailto:M\">M</a></td></tr></table></Center>",
         "parent.location"},
        {"footer marquee ignores the webmaster",
         [](auto& p) {
             p.efootertext = "Bye";
             p.eFooterAsMarguee = 1;
             p.eWebmasterEmail = "M";
         },
         "",
         "<Center><table><tr><td><marquee align=\"middle\"><b>Bye</b></marquee></td></tr>"
         "</table></Center>",
         "parent.location"},
        {"frame page",
         [](auto& p) {
             p.eIsFramePage = true;
             p.eFrameName = "main";
         },
         "", "", "parent.main.location"},
        {"frame name without the box", [](auto& p) { p.eFrameName = "other"; }, "", "",
         "parent.location"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g;
        c.set(g.p);
        generator::InitGlobalvarsbeforecreate(g);
        EXPECT_EQ(g.HeaderStr, c.header);
        EXPECT_EQ(g.FooterStr, c.footer);
        EXPECT_EQ(g.FrameStr, c.frame);
    }
}

// The include line and the HTML head are written into one PageFile and compared byte for byte with
// a golden file; the second case adds a table name outside ASCII and a background sound.
TEST(GenerationState, HeadBlockAndIncludeLineBytes) {
    struct Case {
        const char* golden;
        QString table;
        QString sound;
    };
    const std::vector<Case> cases = {
        {"head_plain.txt", QStringLiteral("Customers"), QString()},
        {"head_sound.txt", QStringLiteral("Ums\u00e4tze"),
         QStringLiteral("<bgsound src=\"tune.mid\" loop=\"-1\">")},
    };
    const fs::path dir = testenv::tempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Generation g;
        g.Progversion = QStringLiteral("VORN Version 6.0.0");
        g.p.eDatabases = c.table;
        g.backgroundsoundstr = c.sound;
        const fs::path file = dir / c.golden;
        PageFile out(QString::fromStdString(file.string()));
        generator::WriteIncludeGlobalSub(out);
        generator::WriteHtmlHeader(out, g);
        // PageFile writes nothing to its path until Close; the failure test below shows that a
        // writer never closed leaves the earlier file.
        out.Close();
        // Asserted first so that an empty write fails here and not as a golden mismatch.
        ASSERT_FALSE(readBytes(file).isEmpty());
        testenv::expectGolden(QStringLiteral("generator/") + c.golden, readBytes(file));
    }
}

// "é" becomes byte E9 and "€" byte 80 in Windows-1252; "Ж", which the code page lacks, becomes
// "?"; WriteLine ends each line with CR LF, Write with nothing.
TEST(PageFileTest, Windows1252AndCrLf) {
    const fs::path file = testenv::tempDir() / "page.asp";
    PageFile out(QString::fromStdString(file.string()));
    out.WriteLine(QStringLiteral("caf\u00e9 \u20ac \u0416"));
    out.WriteLine();
    out.Write(QStringLiteral("end"));
    out.Close();
    EXPECT_EQ(readBytes(file), QByteArray("caf\xe9 \x80 ?\r\n\r\nend"));
}

TEST(PageFileTest, FailureKeepsTheEarlierFileAndLeavesNoTemporary) {
    const fs::path dir = testenv::tempDir();
    const fs::path file = dir / "list.asp";
    writeBytes(file, "earlier");
    {
        // A writer that fails half-way never reaches Close.
        PageFile out(QString::fromStdString(file.string()));
        // The writer goes out of scope without Close, so its text is dropped and the earlier bytes
        // stay.
        out.WriteLine(QStringLiteral("half"));
    }
    EXPECT_EQ(readBytes(file), QByteArray("earlier"));

    // A folder that cannot be written.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    PageFile out(QString::fromStdString(file.string()));
    out.WriteLine(QStringLiteral("new"));
    try {
        out.Close();
        // Root ignores permission bits, so a successful Close counts as a failure only for other
        // users.
        if (geteuid() != 0) { // root writes anyway
            ADD_FAILURE() << "Close succeeded in a read-only folder";
        }
    } catch (const rt::Error& e) {
        // The error names the target path, and the earlier bytes are still in place.
        EXPECT_TRUE(e.description().contains(QString::fromStdString(file.string())))
            << e.description().toStdString();
        EXPECT_EQ(readBytes(file), QByteArray("earlier"));
    }
    // Write permission restored before the listing, which then shows that no temporary is left
    // beside list.asp.
    fs::permissions(dir, fs::perms::owner_all);
    if (geteuid() != 0) {
        EXPECT_EQ(filesIn(dir), std::vector<fs::path>{"list.asp"});
    }

    // A path whose folder is missing.
    PageFile missing(QString::fromStdString((dir / "nofolder" / "x.asp").string()));
    missing.WriteLine(QStringLiteral("x"));
    // A missing folder is reported by Close, as rt::Error.
    EXPECT_THROW(missing.Close(), rt::Error);
}

// The path splits at its last separator, "/" or "\\" alike, so "/a\\b/c.asp" splits at the final
// "/". The folder keeps that separator, the base drops the extension, and PageFileName appends the
// given name to the base. "abc", with no dot, has an empty base, so its list page is plain
// "list.asp".
TEST(OutputNames, SplitAtEitherSeparator) {
    struct Case {
        QString output, folder, base, name, list;
    };
    const std::vector<Case> cases = {
        {"/srv/web/shop.asp", "/srv/web/", "/srv/web/shop", "shop.asp", "/srv/web/shoplist.asp"},
        {"C:\\web\\shop.asp", "C:\\web\\", "C:\\web\\shop", "shop.asp", "C:\\web\\shoplist.asp"},
        {"index.asp", "", "index", "index.asp", "indexlist.asp"},
        {"/a\\b/c.asp", "/a\\b/", "/a\\b/c", "c.asp", "/a\\b/clist.asp"},
        {"abc", "", "", "abc", "list.asp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        EXPECT_EQ(project::OutputFolder(c.output), c.folder);
        EXPECT_EQ(project::OutputBase(c.output), c.base);
        EXPECT_EQ(project::OutputFileName(c.output), c.name);
        EXPECT_EQ(project::PageFileName(c.output, "list.asp"), c.list);
    }
}

TEST(GenerationState, VariablesByName) {
    Generation g;
    // Set writes through to the member of that name; the next line reads it directly.
    EXPECT_TRUE(g.Set("SqlSort", rt::Value(QStringLiteral(" ORDER BY [x]"))));
    EXPECT_EQ(g.SqlSort, " ORDER BY [x]");
    // QU reads back as a single double-quote character.
    EXPECT_EQ(g.Get("QU").toString(), "\"");
    rt::Table t(2, 4);
    t(1, 1) = QStringLiteral("ID");
    // The table's cell (1, 1) becomes field 1's name, and this 2 by 4 table gives a field count of
    // 2.
    EXPECT_TRUE(g.Set("FieldsArray", rt::Value(t)));
    EXPECT_EQ(g.fieldName(1), "ID");
    EXPECT_EQ(g.fieldCount(), 2);
    // A text is refused for the table-valued FieldsArray, an unknown name is refused, and so is
    // 70000 for xx; each Set returns false.
    EXPECT_FALSE(g.Set("FieldsArray", rt::Value(QStringLiteral("text"))));
    EXPECT_FALSE(g.Set("NoSuchVariable", rt::Value(1.0)));
    // An unknown name reads back as an empty value, not an error.
    EXPECT_TRUE(g.Get("NoSuchVariable").isEmpty());
    EXPECT_FALSE(g.Set("xx", rt::Value(70000.0)));
    // Each name here must appear in StateNames.
    for (const char* name : {"QU",
                             "TmpStr",
                             "AspFileName",
                             "Progversion",
                             "tableStyleStr",
                             "TEXTAREAHEIGHT",
                             "TEXTAREAWIDTH",
                             "TABLEBORDER",
                             "CELLPADDING",
                             "CELLSPACING",
                             "FrameStr",
                             "DEFAULTDOC",
                             "SqlSort",
                             "MainKeyType",
                             "USERNAME",
                             "PASSWORD",
                             "backgroundstr",
                             "HeaderStr",
                             "FooterStr",
                             "RooloverStr",
                             "backgroundsoundstr",
                             "ErrText",
                             "a",
                             "b",
                             "X",
                             "xx",
                             "AddToArray",
                             "Firstrun",
                             "FieldsArray",
                             "SortArray"})
        EXPECT_TRUE(Generation::StateNames().contains(QString::fromLatin1(name))) << name;
}

TEST(UserStyleSheet, CopiedWithItsCarriageReturnLine) {
    const fs::path dir = testenv::tempDir();
    const fs::path sheet = dir / "mine.css";
    // The sheet ends in CR LF; its copy is the sheet's bytes followed by a line holding a lone CR,
    // ended with CR LF.
    writeBytes(sheet, "body { color: red; }\r\n");
    const fs::path out = dir / "site";
    fs::create_directories(out);

    Generation g;
    g.p.eOutputfile = QString::fromStdString((out / "shop.asp").string());
    g.p.eStyleSheetFilename = QString::fromStdString(sheet.string());
    // The sheet is copied even with the CSS-page box off.
    g.p.eCreateCSSpage = false; // copied whatever the box says
    generator::InitGlobalvarsbeforecreate(g);
    EXPECT_EQ(readBytes(out / "globalcss.css"), QByteArray("body { color: red; }\r\n\r\r\n"));
    // The copy is recorded once in FilesToPublish, under its full path.
    ASSERT_EQ(g.FilesToPublish.size(), 1u);
    EXPECT_EQ(g.FilesToPublish[0].path.toStdString(), (out / "globalcss.css").string());

    // The sheet already is the destination: left as it is.
    g.p.eStyleSheetFilename = QString::fromStdString((out / "globalcss.css").string());
    generator::InitGlobalvarsbeforecreate(g);
    EXPECT_EQ(readBytes(out / "globalcss.css"), QByteArray("body { color: red; }\r\n\r\r\n"));

    // No output folder: nothing is copied anywhere.
    Generation bare;
    // An output file without a folder: nothing is copied, not even into the current directory, and
    // nothing is listed to publish.
    bare.p.eOutputfile = QStringLiteral("shop.asp");
    bare.p.eStyleSheetFilename = QString::fromStdString(sheet.string());
    generator::InitGlobalvarsbeforecreate(bare);
    EXPECT_TRUE(bare.FilesToPublish.empty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("globalcss.css")));

    // A sheet that cannot be read names itself.
    g.p.eStyleSheetFilename = QString::fromStdString((dir / "missing.css").string());
    try {
        generator::InitGlobalvarsbeforecreate(g);
        ADD_FAILURE() << "a missing sheet was copied";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().contains("missing.css"));
    }
}

TEST(TemplatesFill, KeysReplacedOnce) {
    // Keys are replaced in one pass: the "{Y}" that X brings in stays as it is, while the original
    // {Y} becomes 2, and {Z}, with no value, stays.
    EXPECT_EQ(generator::Fill("a {X} {Y} {Z}", {{"X", "{Y}"}, {"Y", "2"}}), "a {Y} 2 {Z}");
}

} // namespace
