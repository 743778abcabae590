// The helper library writer: which sections the library holds for a
// project, the connection argument of its own connections, the button
// pictures and the files and publish rows a Create gets.

#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/frmASPGrahpics.h"

#include "GeneratorFiles.h"
#include "forms/FormsTestSupport.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using project::Generation;
using project::Project;

namespace {

using generatortest::readBytes;
using generatortest::text;
using generatortest::writeBytes;

Generation project(const fs::path& folder) {
    Generation g;
    g.p.eOutputfile = text(folder / "shop.asp");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=Shop\"");
    g.p.eDateFormatUS = true;
    g.DEFAULTDOC = QStringLiteral("pdefault.asp");
    return g;
}

// Index of the first line that starts with the text (case-insensitive), -1.
int lineOf(const QStringList& lines, const QString& start) {
    // A linear scan, so with duplicates only the first match counts. Callers treat -1 as absent
    // and assert on it before indexing.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Counts every matching line, not just the first. A count of zero shows the prefix is absent
// anywhere in the library, and a count of one shows it is not repeated.
int countOf(const QStringList& lines, const QString& start) {
    int n = 0;
    for (const QString& l : lines)
        n += l.startsWith(start, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

// Runs 2 password settings × 5 date choices, which is ten generated libraries, each checked for
// framing, the session guard, function order, the single date block and duplicate functions.
TEST(GlobalSub, SectionsByProtectionAndDateOption) {
    using Option = bool Project::*;
    // Pairs a date option, given as a pointer to a Project bool member, with the comment line
    // expected to open that option's SqlDate block.
    struct DateCase {
        Option option;
        const char* first; // first line of the chosen block, nullptr: none
    };
    // The first entry sets no option. Because US dates are cleared below, it expects no SqlDate
    // function and no SqlDateChosen constant at all.
    const std::vector<DateCase> dates = {
        {nullptr, nullptr},
        {&Project::eDateFormatUS, "' #m/d/yyyy hh:mm:ss#"},
        {&Project::eDateFormatNonUS, "' #d Mon yyyy# or #d Mon yyyy hh:mm:ss#"},
        {&Project::eDateMSSQLserver, "' 'Mon d yyyy' or 'Mon d yyyy hh:mm:ss'"},
        {&Project::eDATEmySQLserver, "' 'yyyy-mm-dd hh:mm:ss'"},
    };
    // Function lines that must come in this order.
    const QStringList order = {
        "Response.Buffer = True",   "Const SqlNameOpen",
        "Function FillFromDb(",     "Function CreateSelectWithKey(",
        "Function FillEmpty(",      "Function FillEmptyNumber(",
        "Function LeadZero(",       "Function NumberText(",
        "Function ISThisADate(",    "Function FixDbField(",
        "Function FixDbFieldSave(", "Function FixDbFieldSaveNumber(",
        "Function SqlName(",        "Function HtmlText(",
        "Function UrlText(",
    };
    // The password flag decides only whether the session guard appears. Everything else is checked
    // the same way for both values.
    for (const bool password : {false, true}) {
        for (const DateCase& d : dates) {
            // Labels any failure with the case it came from, for example "password 1, date none".
            SCOPED_TRACE(testing::Message()
                         << "password " << password << ", date " << (d.first ? d.first : "none"));
            Generation g = project("/nowhere");
            // project() turns US dates on, so it is cleared here and only the option named by this
            // case chooses a date block.
            g.p.eDateFormatUS = false;
            g.p.eNameEnablePassword = password;
            if (d.option)
                g.p.*d.option = true;
            const QStringList lines = generator::GlobalSubLines(g);
            // Ensures at least three lines, so first(), last() and lines[1] below stay in range.
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines.first(), "<%");
            EXPECT_EQ(lines.last(), "%>");
            EXPECT_EQ(lines[1], "Response.Buffer = True");
            // The guard after the headers, which its redirect carries too.
            const int frames = lineOf(lines, "Response.AddHeader \"X-Frame-Options\"");
            // The X-Frame-Options header must follow Response.Buffer at index 1, so it is asserted
            // past that index before the guard is compared with it.
            ASSERT_GT(frames, 1);
            if (password) {
                // The session name must start with "accessok_"; the guard itself is built from
                // AccessSessionKey.
                ASSERT_TRUE(generator::AccessSessionName(g).startsWith("accessok_"));
                const QString key = generator::AccessSessionKey(g);
                const int guard = lineOf(lines, "If Session(");
                EXPECT_GT(guard, frames);
                // Expects exactly four lines: a test on the session key that catches both a
                // non-True and a Null value, then the redirect and End. The redirect goes to the
                // literal default.asp, not to DEFAULTDOC (pdefault.asp).
                EXPECT_EQ(lines.mid(guard, 4), QStringList({"If Session(" + key +
                                                                ") <> True Or "
                                                                "IsNull(Session(" +
                                                                key + ")) Then",
                                                            " Response.redirect \"default.asp\"",
                                                            " Response.End", "End if"}));
            } else {
                // Without password protection no line anywhere may start the guard.
                EXPECT_EQ(countOf(lines, "If Session("), 0);
            }
            // Starting from -1 means the first entry must exist. A missing entry gives -1 from
            // lineOf and fails EXPECT_GT, so absence is caught as well as a wrong order.
            int previous = -1;
            for (const QString& start : order) {
                const int at = lineOf(lines, start);
                EXPECT_GT(at, previous) << start.toStdString();
                previous = at;
            }
            // The SqlDate function and the SqlDateChosen flag appear exactly once when an option
            // is set, and never otherwise.
            EXPECT_EQ(countOf(lines, "Function SqlDate("), d.option ? 1 : 0);
            EXPECT_EQ(countOf(lines, "Const SqlDateChosen = True"), d.option ? 1 : 0);
            // previous now holds the index of UrlText, so the date block must come after the whole
            // ordered list. The line after the block's comment must begin the SqlDate function,
            // compared case-insensitively over its first 16 characters.
            if (d.first) {
                const int at = lineOf(lines, d.first);
                EXPECT_GT(at, previous);
                EXPECT_EQ(lines[at + 1].left(16).toLower(), "function sqldate");
            }
            // Every function of the library is there once.
            std::set<QString> seen;
            for (const QString& l : lines) {
                if (l.startsWith("Function ")) {
                    // section('(', 0, 0) keeps the text before the first parenthesis, lowercased.
                    // So "Function LeadZero(" and "function leadzero(x" count as the same
                    // function, and a second copy fails the insert.
                    EXPECT_TRUE(seen.insert(l.section('(', 0, 0).toLower()).second)
                        << l.toStdString();
                }
            }
        }
    }
}

// Each case switches the project to a database kind and checks the five constants that start at
// SqlNameOpen: the name quotes, the schema flag and the texts written for true and false.
TEST(GlobalSub, QuotingRulesFollowTheDatabase) {
    struct Case {
        const char* name;
        // A plain function pointer. The captureless lambdas in the table convert to it implicitly.
        void (*set)(Project&);
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"SQL Server: its table names hold the schema",
         [](Project& p) {
             // The Access radio must be cleared as well, since the "Access" case expects
             // project()'s defaults alone to produce Access constants.
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertMSSQLserverRadio = true;
         },
         {"Const SqlNameOpen = \"[\"", "Const SqlNameClose = \"]\"", "Const SqlSchemaTables = True",
          "Const SqlTrueText = \"1\"", "Const SqlFalseText = \"0\""}},
        {"Access",
         [](Project&) {},
         {"Const SqlNameOpen = \"[\"", "Const SqlNameClose = \"]\"",
          "Const SqlSchemaTables = False", "Const SqlTrueText = \"True\"",
          "Const SqlFalseText = \"False\""}},
        {"MySQL source",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertMYsqlRadio = true;
         },
         {"Const SqlNameOpen = \"`\"", "Const SqlNameClose = \"`\"",
          "Const SqlSchemaTables = False", "Const SqlTrueText = \"1\"",
          "Const SqlFalseText = \"0\""}},
        {"ODBC source on a MySQL connection",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertODBCdatabaseRadio = true;
             // Sets no SourceQuote, and names still take brackets. The MySQL connection flag shows
             // only in the 1/0 texts for true and false.
             p.eDSNisMYSql = true;
         },
         {"Const SqlNameOpen = \"[\"", "Const SqlNameClose = \"]\"",
          "Const SqlSchemaTables = False", "Const SqlTrueText = \"1\"",
          "Const SqlFalseText = \"0\""}},
        {"ODBC source whose driver quotes with double quotes, ISO dates",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertODBCdatabaseRadio = true;
             // A one-character double-quote SourceQuote becomes the VBScript literal """", which
             // is a string holding a single quote character.
             p.SourceQuote = "\"";
             // Also sets the ISO date option, yet the expected constants match the other ODBC
             // cases, so the date choice does not affect quoting.
             p.eDATEmySQLserver = true;
         },
         {"Const SqlNameOpen = \"\"\"\"", "Const SqlNameClose = \"\"\"\"",
          "Const SqlSchemaTables = False", "Const SqlTrueText = \"1\"",
          "Const SqlFalseText = \"0\""}},
        {"ODBC source whose driver quotes with back-quotes",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertODBCdatabaseRadio = true;
             p.SourceQuote = "`";
         },
         {"Const SqlNameOpen = \"`\"", "Const SqlNameClose = \"`\"",
          "Const SqlSchemaTables = False", "Const SqlTrueText = \"1\"",
          "Const SqlFalseText = \"0\""}},
        {"ODBC source whose driver has no quote",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertODBCdatabaseRadio = true;
             // A single-space SourceQuote means the driver has no quote, so both name delimiters
             // come out as empty strings.
             p.SourceQuote = " ";
         },
         {"Const SqlNameOpen = \"\"", "Const SqlNameClose = \"\"", "Const SqlSchemaTables = False",
          "Const SqlTrueText = \"1\"", "Const SqlFalseText = \"0\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g = project("/nowhere");
        c.set(g.p);
        const QStringList lines = generator::GlobalSubLines(g);
        // The five constants are compared as one consecutive block, which also fixes their order.
        const int at = lineOf(lines, "Const SqlNameOpen");
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.mid(at, 5), c.expected);
    }
}

// Text literals as the database reads them: SQL Server takes Unicode text
// as N'...'; MySQL takes a text outside printable ASCII, or with a
// backslash, as the hexadecimal digits of its UTF-8 bytes (MySQL's utf8
// where it holds the text, else utf8mb4), PostgreSQL as an escape string.
// LIKE patterns name an escape character other than the backslash where
// LIKE would read it as one.
TEST(GlobalSub, TextLiteralsFollowTheDatabase) {
    // Same table idea as the quoting test, but the database can also be named through SourceDbms,
    // which is set only when dbms is non-null.
    struct Case {
        const char* name;
        void (*set)(Project&);
        const char* dbms; // what the ODBC driver named; nullptr for a source of another kind
        QStringList expected;
    };
    // Captureless, so it serves as the set pointer for every named ODBC case. Its double-quote
    // SourceQuote keeps the result from looking like the back-quote case, so any MySQL result
    // comes from the recorded name.
    const auto odbc = [](Project& p) {
        p.eConveretAccessdatabaseRadio = false;
        p.eConvertODBCdatabaseRadio = true;
        p.SourceQuote = "\"";
    };
    // The no-special-handling set: no N prefix, no hex wrapping, no escape strings, no LIKE escape
    // character.
    const QStringList plain = {"Const SqlTextPrefix = \"\"",      "Const SqlHexOpen = \"\"",
                               "Const SqlWideHexOpen = \"\"",     "Const SqlHexClose = \"\"",
                               "Const SqlUnicodeEscapes = False", "Const SqlLikeEscape = \"\""};
    const QStringList unicode = {"Const SqlTextPrefix = \"N\"",     "Const SqlHexOpen = \"\"",
                                 "Const SqlWideHexOpen = \"\"",     "Const SqlHexClose = \"\"",
                                 "Const SqlUnicodeEscapes = False", "Const SqlLikeEscape = \"\""};
    // Wraps text as the hexadecimal form of its UTF-8 bytes, in a narrow form and a 4-byte form,
    // closed by a single quote. LIKE patterns name "!" as their escape character.
    const QStringList mysql = {"Const SqlTextPrefix = \"\"",
                               "Const SqlHexOpen = \"_utf8 X'\"",
                               "Const SqlWideHexOpen = \"_utf8mb4 X'\"",
                               "Const SqlHexClose = \"'\"",
                               "Const SqlUnicodeEscapes = False",
                               "Const SqlLikeEscape = \"!\""};
    // Turns on escape strings and uses "!" for LIKE, with no prefix and no hex wrapping.
    const QStringList postgresql = {
        "Const SqlTextPrefix = \"\"",     "Const SqlHexOpen = \"\"",
        "Const SqlWideHexOpen = \"\"",    "Const SqlHexClose = \"\"",
        "Const SqlUnicodeEscapes = True", "Const SqlLikeEscape = \"!\""};
    const std::vector<Case> cases = {
        {"Access", [](Project&) {}, nullptr, plain},
        {"SQL Server source",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertMSSQLserverRadio = true;
         },
         nullptr, unicode},
        {"MySQL source",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertMYsqlRadio = true;
         },
         nullptr, mysql},
        {"SQL Server source on a MySQL connect line",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertMSSQLserverRadio = true;
             // A MySQL connect line wins over a SQL Server source: the constants follow the
             // connection, not the source kind.
             p.eDSNisMYSql = true;
         },
         nullptr, mysql},
        {"ODBC: SQL Server", odbc, "Microsoft SQL Server", unicode},
        {"ODBC: PostgreSQL", odbc, "PostgreSQL", postgresql},
        {"ODBC: MariaDB", odbc, "MariaDB", mysql},
        {"ODBC: MySQL", odbc, "MySQL", mysql},
        {"ODBC: SQLite", odbc, "SQLite", plain},
        {"ODBC: Access", odbc, "ACCESS", plain},
        {"ODBC: a database not known here", odbc, "Oracle", plain},
        // A project saved before the name was recorded.
        {"ODBC: no name, back-quotes",
         [](Project& p) {
             p.eConveretAccessdatabaseRadio = false;
             p.eConvertODBCdatabaseRadio = true;
             // Without a recorded name, a back-quote SourceQuote alone is taken to mean the MySQL
             // rules.
             p.SourceQuote = "`";
         },
         nullptr, mysql},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g = project("/nowhere");
        c.set(g.p);
        // Latin-1 is enough for these ASCII names. With nullptr, SourceDbms keeps whatever
        // project() left it as.
        if (c.dbms)
            g.p.SourceDbms = QString::fromLatin1(c.dbms);
        const QStringList lines = generator::GlobalSubLines(g);
        QStringList found;
        for (const char* start :
             {"Const SqlTextPrefix", "Const SqlHexOpen", "Const SqlWideHexOpen",
              "Const SqlHexClose", "Const SqlUnicodeEscapes", "Const SqlLikeEscape"}) {
            const int at = lineOf(lines, start);
            // A missing constant adds an empty string, so the list keeps its length and the
            // failure message shows which entry is absent.
            found << (at >= 0 ? lines[at] : QString());
        }
        EXPECT_EQ(found, c.expected);
    }
}

// First checks ConnectionArgument directly, then checks that a generated library copies the
// argument unchanged.
TEST(GlobalSub, ConnectionArgumentKeepsItsCase) {
    // Only a leading conntemp.open, matched without regard to case, is removed. The rest, with its
    // leading space and original case, is kept; for example "ConnTemp.Open \"DSN=MyShop\"" gives "
    // \"DSN=MyShop\"". A line without that statement, or an empty one, comes back unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"conntemp.open \"DSN=MyShop\"", " \"DSN=MyShop\""},
        {"ConnTemp.Open \"DSN=MyShop\"", " \"DSN=MyShop\""},
        {"conntemp.Open \"DRIVER={MySQL ODBC 3.51 Driver};SERVER=db;DATABASE=Shop;UID=Ann;"
         "PWD=SeCrEt\"",
         " \"DRIVER={MySQL ODBC 3.51 Driver};SERVER=db;DATABASE=Shop;UID=Ann;PWD=SeCrEt\""},
        // Only the leading statement goes, not a later occurrence.
        {"conntemp.open \"PWD=conntemp.open\"", " \"PWD=conntemp.open\""},
        {"Session(\"MyConn\")", "Session(\"MyConn\")"},
        {"", ""},
    };
    for (const auto& [line, argument] : cases)
        EXPECT_EQ(generator::ConnectionArgument(line), argument) << line.toStdString();

    Generation g = project("/nowhere");
    g.p.eFinalDSN = QStringLiteral("CONNTEMP.OPEN \"DSN=MixedCase\"");
    const QStringList lines = generator::GlobalSubLines(g);
    // The library's own connection line is " connFillFromDb.Open " followed by the argument, which
    // starts with a space; hence the two spaces. It must occur twice with "MixedCase" intact.
    EXPECT_EQ(countOf(lines, " connFillFromDb.Open  \"DSN=MixedCase\""), 2);
}

// With the password switched on and US dates left on from project(), the written bytes must match
// the stored generator/globalsub.asp exactly.
TEST(GlobalSub, GoldenLibrary) {
    const fs::path dir = testenv::tempDir();
    Generation g = project(dir);
    g.p.eNameEnablePassword = true;
    generator::CreateGlobalSub(g);
    const QByteArray written = readBytes(dir / "globalsub.asp");
    testenv::expectGolden(QStringLiteral("generator/globalsub.asp"), written);
}

TEST(GlobalSub, NineFilesAndPublishRowsInOrder) {
    const fs::path dir = testenv::tempDir();
    // An unrelated file in the output folder, which must survive the write unchanged.
    writeBytes(dir / "mine.txt", "mine");
    // An existing picture with other content. It must end up replaced by a real bitmap that starts
    // with "BM".
    writeBytes(dir / "search.bmp", "older");

    Generation g = project(dir);
    // With no date option set, the library is written without a SqlDate block.
    g.p.eDateFormatUS = false;
    generator::CreateGlobalSub(g);
    const QString form = QStringLiteral("This is the graphic needed for the search form");
    const std::vector<std::pair<QString, QString>> expected = {
        {"lefttop.bmp", "This is the graphic needed for the input form"},
        {"search.bmp", form},
        {"delete.bmp", form},
        {"new.bmp", form},
        {"notselect.bmp", form},
        {"select.bmp", form},
        {"save.bmp", form},
        {"listview.bmp", "This is the graphic needed for the list form"},
        {"globalsub.asp", "Here are all the programming functions for VORN stored"},
    };
    // The count is asserted before indexing, so a short list cannot read past its end. The eight
    // pictures come first and the library is last.
    ASSERT_EQ(g.FilesToPublish.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each row records the full path as text, built the same way project() builds eOutputfile.
        EXPECT_EQ(g.FilesToPublish[i].path, text(dir / expected[i].first.toStdString()));
        EXPECT_EQ(g.FilesToPublish[i].description, expected[i].second);
        EXPECT_TRUE(fs::is_regular_file(dir / expected[i].first.toStdString()));
    }
    EXPECT_TRUE(readBytes(dir / "search.bmp").startsWith("BM"));
    EXPECT_EQ(readBytes(dir / "mine.txt"), QByteArray("mine"));
}

TEST(GlobalSub, WriteFailuresNameTheFileAndKeepEarlierRows) {
    // No output folder: the first picture fails.
    {
        // The folder is never created, so the very first write, lefttop.bmp, throws. Nothing has
        // been listed yet, so no publish rows remain.
        Generation g = project(testenv::tempDir() / "missing");
        try {
            generator::CreateGlobalSub(g);
            FAIL() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.description().contains("lefttop.bmp")) << e.description().toStdString();
        }
        EXPECT_TRUE(g.FilesToPublish.empty());
    }
    // The library's place is taken by a folder: the pictures stay listed.
    {
        const fs::path dir = testenv::tempDir();
        // A non-empty folder stands where globalsub.asp would go, so all eight pictures are
        // written and listed before the library write throws.
        fs::create_directories(dir / "globalsub.asp" / "inside");
        Generation g = project(dir);
        EXPECT_THROW(generator::CreateGlobalSub(g), rt::Error);
        // The rows added before the failure stay in FilesToPublish; they are not rolled back.
        EXPECT_EQ(g.FilesToPublish.size(), 8u);
        // The write neither deletes nor replaces the folder that is in the way.
        EXPECT_TRUE(fs::is_directory(dir / "globalsub.asp" / "inside"));
    }
}

// Reads an unsigned 32-bit little-endian value at a byte offset. The caller must first make sure
// at+4 bytes exist, as the 54-byte assertion does for the header fields.
quint32 le32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The table's order must match ButtonPictures(), since entries are paired by index.
TEST(ButtonPictures, HeadersSizesAndPadding) {
    struct Case {
        const char* file;
        int width, height;
    };
    const std::vector<Case> cases = {{"lefttop.bmp", 13, 12},   {"search.bmp", 15, 13},
                                     {"delete.bmp", 16, 26},    {"new.bmp", 17, 24},
                                     {"notselect.bmp", 16, 26}, {"select.bmp", 16, 26},
                                     {"save.bmp", 16, 26},      {"listview.bmp", 12, 12}};
    const auto& pictures = generator::ButtonPictures();
    ASSERT_EQ(pictures.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(pictures[i].file, c.file);
        const QImage drawn = generator::DrawButtonPicture(pictures[i]);
        const QByteArray bmp = generator::Bmp24(drawn);
        // Each 24-bit row takes width×3 bytes, rounded up to a multiple of 4. Width 13 gives 39,
        // and (39+3)/4*4 = 40. Width 16 gives exactly 48 with no padding.
        const int rowSize = (c.width * 3 + 3) / 4 * 4;
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), "BM");
        // BMP file header: the signature at 0, the total file size at 2, and the pixel-data offset
        // at 10.
        EXPECT_EQ(le32(bmp, 2), quint32(bmp.size()));
        // For example, lefttop.bmp is 54 + 40×12 = 534 bytes.
        EXPECT_EQ(bmp.size(), 54 + rowSize * c.height);
        EXPECT_EQ(le32(bmp, 10), 54u); // pixels right after the headers
        // A BITMAPINFOHEADER is 40 bytes, then width at 18 and height at 22. A positive height
        // means rows are stored bottom-up.
        EXPECT_EQ(le32(bmp, 14), 40u);
        EXPECT_EQ(le32(bmp, 18), quint32(c.width));
        EXPECT_EQ(le32(bmp, 22), quint32(c.height));
        // One colour plane and 24 bits per pixel, as BMP requires for this layout.
        EXPECT_EQ(le16(bmp, 26), 1);
        EXPECT_EQ(le16(bmp, 28), 24);
        EXPECT_EQ(le32(bmp, 30), 0u); // uncompressed
        // Every padding byte at the end of every row must be zero.
        for (int y = 0; y < c.height; ++y)
            for (int pad = c.width * 3; pad < rowSize; ++pad)
                EXPECT_EQ(bmp[54 + y * rowSize + pad], '\0') << "row " << y;
        // A reader sees the picture that was drawn, rows in the right order.
        const QImage read = QImage::fromData(bmp, "BMP");
        ASSERT_FALSE(read.isNull());
        // The decoded image is converted to RGB32 before comparing, so a reader that returns
        // another format still compares equal when the pixels match.
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), drawn);
    }
}

// Each picture must contain its subject colours and must not contain the colours of other
// subjects, compared on the drawn image without BMP encoding.
TEST(ButtonPictures, EachShowsItsSubject) {
    const QRgb face = qRgb(192, 192, 192), navy = qRgb(0, 0, 128), red = qRgb(128, 0, 0),
               black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    struct Case {
        const char* file;
        std::set<QRgb> present;
        std::set<QRgb> absent;
    };
    const std::vector<Case> cases = {
        {"lefttop.bmp", {navy, white, face}, {red}},
        {"search.bmp", {black, face}, {navy, red, white}},
        {"delete.bmp", {red, face}, {black, navy}},
        {"new.bmp", {black, face}, {red, navy}},
        {"notselect.bmp", {face}, {black, red, navy, white}},
        {"select.bmp", {black, face}, {red, navy, white}},
        {"save.bmp", {black, white, face}, {red}},
        {"listview.bmp", {navy, white}, {red}},
    };
    const auto& pictures = generator::ButtonPictures();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        const QImage image = generator::DrawButtonPicture(pictures[i]);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) | 0xff000000u);
        for (const QRgb c : cases[i].present)
            EXPECT_TRUE(colours.count(c)) << std::hex << c;
        for (const QRgb c : cases[i].absent)
            EXPECT_FALSE(colours.count(c)) << std::hex << c;
        // The edges of the row buttons stay plain, so they line up in a grid.
        if (image.height() == 26) {
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, 0) | 0xff000000u, face);
        }
    }
    // The record pointer points right: its rows shorten away from the middle.
    const QImage select = generator::DrawButtonPicture(pictures[5]);
    const auto blackIn = [&](int y) {
        int n = 0;
        for (int x = 0; x < select.width(); ++x)
            n += (select.pixel(x, y) | 0xff000000u) == black ? 1 : 0;
        return n;
    };
    // Black counts grow from row 9 to row 11 to row 13, and row 12 has exactly one fewer than row
    // 13, so the shape widens toward row 13.
    EXPECT_GT(blackIn(13), blackIn(11));
    EXPECT_GT(blackIn(11), blackIn(9));
    EXPECT_EQ(blackIn(13), blackIn(13 - 1) + 1);
}

} // namespace
