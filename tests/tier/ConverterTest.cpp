// The page converter: the script the server runs for a page, and the
// rewrites wine's engine needs (EngineGapsTest shows wine refusing each
// form as the page writers print it).
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// One case: the page text and the exact script convertText must give for it.
struct Conversion {
    const char* name;
    const char* asp;
    const char* script;
};

std::ostream& operator<<(std::ostream& os, const Conversion& c) {
    return os << c.name;
}

class Converts : public ::testing::TestWithParam<Conversion> {};

// The whole script is compared, CRLF line ends included, with an empty third argument.
TEST_P(Converts, ToTheServersScript) {
    const auto& c = GetParam();
    const auto script = asptier::convertText(QString::fromUtf8(c.asp), "page.asp", {});
    EXPECT_EQ(script.text.toStdString(), c.script);
}

// Literal text becomes Response.WriteBlock strings with quotes doubled and each break kept as
// vbCrLf, vbLf or vbCr; code keeps its lines but not blank ones; @ directives go; Option Explicit
// moves first; and %> in literal text stays text.
INSTANTIATE_TEST_SUITE_P(
    Pages, Converts,
    ::testing::Values(
        Conversion{"LiteralQuotesDoubled", "<p class=\"a\">it's</p>",
                   "Response.WriteBlock \"<p class=\"\"a\"\">it's</p>\"\r\n"},
        Conversion{"EachLineBreakKept", "a\r\nb\nc\rd\r\n\r\n",
                   "Response.WriteBlock \"a\" & vbCrLf\r\nResponse.WriteBlock \"b\" & vbLf\r\n"
                   "Response.WriteBlock \"c\" & vbCr\r\nResponse.WriteBlock \"d\" & vbCrLf\r\n"
                   "Response.WriteBlock vbCrLf\r\n"},
        Conversion{"OutputInAttribute", "<input value=\"<%= x & \"y\" %>\">",
                   "Response.WriteBlock \"<input value=\"\"\"\r\nResponse.Write (x & \"y\")\r\n"
                   "Response.WriteBlock \"\"\">\"\r\n"},
        Conversion{"DirectiveDropped", "<%@ Language=VBScript %><% x = 1 %>", " x = 1 \r\n"},
        Conversion{"CodeLinesKeptBlankLinesDropped",
                   "<%\r\nIf a Then\r\n\r\n  b = 1\r\nEnd If\r\n%>",
                   "If a Then\r\n  b = 1\r\nEnd If\r\n"},
        Conversion{
            "BlocksEachOnTheirOwnLine", "<% If a Then %>yes<% Else %>no<% End If %>",
            " If a Then \r\nResponse.WriteBlock \"yes\"\r\n Else \r\nResponse.WriteBlock \"no\"\r\n"
            " End If \r\n"},
        Conversion{"OptionExplicitFirst",
                   "<html>\r\n<% option   explicit ' all declared\r\nDim a %>",
                   "Option Explicit\r\nResponse.WriteBlock \"<html>\" & vbCrLf\r\nDim a \r\n"},
        Conversion{"DelimitersInLiteralTextAreText", "100% <b>%></b>",
                   "Response.WriteBlock \"100% <b>%></b>\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Converter, UnclosedBlockFailsNamingPageAndLine) {
    try {
        // Reaching the FAIL means the conversion did not throw.
        asptier::convertText("<p>\r\n<% x = 1\r\n", "open.asp", {});
        FAIL() << "converted";
    } catch (const asptier::ConvertError& e) {
        EXPECT_STREQ(e.what(), "open.asp line 2: <% without %>");
    }
}

struct Normalisation {
    const char* name;
    const char* code;
    const char* normalised;
};

std::ostream& operator<<(std::ostream& os, const Normalisation& n) {
    return os << n.name;
}

class Normalises : public ::testing::TestWithParam<Normalisation> {};

// Each split the normaliser adds shows up as a CRLF in the expected text.
TEST_P(Normalises, ForWinesEngine) {
    EXPECT_EQ(asptier::normaliseCode(QString::fromUtf8(GetParam().code)).toStdString(),
              GetParam().normalised);
}

// A one-line ElseIf, or an Else followed by a colon, is split after Then or Else; a call whose
// first argument starts in brackets gets the whole argument list bracketed, with a trailing
// comment left outside; empty array brackets go; strings, comments, Rem and forms that already
// parse stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Code, Normalises,
    ::testing::Values(
        // Wine's parser refuses these; the server runs them.
        Normalisation{"OneLineElseIf", "  ElseIf a = 2 Then b = 1 ' two",
                      "  ElseIf a = 2 Then\r\nb = 1 ' two"},
        Normalisation{"ElseIfThenColon", "ElseIf a Then : b = 1 : c = 2",
                      "ElseIf a Then\r\nb = 1 : c = 2"},
        Normalisation{"ElseColon", "Else : b = 1", "Else\r\nb = 1"},
        Normalisation{"StatementThenElseColon", "b = 1 : Else : b = 2", "b = 1 : Else\r\nb = 2"},
        Normalisation{"BracketedFirstArgument", "Response.Write (\"<td>\") & x ' cell",
                      "Response.Write ((\"<td>\") & x) ' cell"},
        Normalisation{"BracketedFirstArgumentOfMember", "obj.Add (a) + 1, b",
                      "obj.Add ((a) + 1, b)"},
        // Wine crashes on the ReDim that follows.
        Normalisation{"EmptyArrayBrackets", "Dim a(), b(3), c ( )", "Dim a, b(3), c"},
        // Left alone: these already parse, or are not code.
        Normalisation{"OneLineIfElse", "If a Then b = 1 Else c = 1", "If a Then b = 1 Else c = 1"},
        Normalisation{"ElseAlone", "Else", "Else"},
        Normalisation{"ElseIfBlock", "ElseIf a Then ' note", "ElseIf a Then ' note"},
        Normalisation{"InsideString", "x = \"ElseIf a Then b : Else : c\"",
                      "x = \"ElseIf a Then b : Else : c\""},
        Normalisation{"InComment", "' Else : x", "' Else : x"},
        Normalisation{"RemComment", "Rem ElseIf a Then b", "Rem ElseIf a Then b"},
        Normalisation{"WholeArgumentBracketed", "Response.Write (x)", "Response.Write (x)"},
        Normalisation{"TwoArguments", "f (a), b", "f (a), b"},
        Normalisation{"ArrayAssignment", "a(1) = 2", "a(1) = 2"},
        Normalisation{"Condition", "If (a) And b Then", "If (a) And b Then"},
        Normalisation{"Assignment", "x = (a) & b", "x = (a) & b"},
        Normalisation{"CallKeyword", "Call f((a) & b)", "Call f((a) & b)"},
        Normalisation{"PublicSub", "Public Sub F()", "Public Sub F()"}),
    [](const auto& info) { return std::string(info.param.name); });

// Includes, in files: relative to the including file, any spelling.
class Includes : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, with inc/deep for nested includes.
    void SetUp() override {
        root = testenv::tempDir("vorn-include");
        std::filesystem::create_directories(root / "inc" / "deep");
    }
    // Binary mode keeps CRLFs and single bytes as written; the temporary stream closes at the end
    // of the statement, so the file is complete before it is read.
    void write(const std::filesystem::path& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::filesystem::path root;
};

TEST_F(Includes, AreInlinedWhereTheyStandWithTheirOrigin) {
    // file= resolves from the including file, so deep/c.inc is found from inc/a.inc, while
    // virtual= resolves from the root; both work in any case and spacing.
    write("page.asp", "<p>\r\n<!-- #Include File = \"inc/a.inc\" -->\r\n"
                      "<!--#include virtual=\"/inc/b.inc\"-->\r\n<% z = 3 %>");
    write("inc/a.inc", "<% x = 1 %>\r\n<!--#INCLUDE file=\"deep/c.inc\"-->");
    write("inc/b.inc", "<% y = 2 %>");
    write("inc/deep/c.inc", "<% w = 0 %>");
    const auto script = asptier::convertPage(root / "page.asp");
    EXPECT_EQ(script.text.toStdString(),
              "Response.WriteBlock \"<p>\" & vbCrLf\r\n x = 1 \r\nResponse.WriteBlock vbCrLf\r\n w "
              "= 0 \r\n"
              "Response.WriteBlock vbCrLf\r\n y = 2 \r\nResponse.WriteBlock vbCrLf\r\n z = 3 \r\n");
    EXPECT_EQ(script.where(2).toStdString(), "a.inc line 1");
    EXPECT_EQ(script.where(4).toStdString(), "c.inc line 1");
    EXPECT_EQ(script.where(6).toStdString(), "b.inc line 1");
    EXPECT_EQ(script.where(8).toStdString(), "page.asp line 4");
}

TEST_F(Includes, MissingOrCircularIncludeFailsNamingThePage) {
    write("page.asp", "<p>\r\n<!--#include file=\"inc/none.inc\"-->");
    write("loop.asp", "<!--#include file=\"inc/loop.inc\"-->");
    write("inc/loop.inc", "<!--#include file=\"loop.inc\"-->");
    EXPECT_THAT([&] { asptier::convertPage(root / "page.asp"); },
                ::testing::ThrowsMessage<asptier::ConvertError>(
                    ::testing::HasSubstr("page.asp line 2: include \"inc/none.inc\" not found")));
    EXPECT_THAT(
        [&] { asptier::convertPage(root / "loop.asp"); },
        ::testing::ThrowsMessage<asptier::ConvertError>(::testing::HasSubstr("includes itself")));
}

// The server takes one directive block, first in the page file itself; its
// CODEPAGE is the code page the page's code is read in.
TEST_F(Includes, DirectiveStandsFirstInThePageItself) {
    // 0 stands for a page with no CODEPAGE.
    const std::vector<std::pair<std::string, int>> pages = {
        {"<%@ CODEPAGE=1252 %><% x = 1 %>", 1252},
        {"<%@ Language=\"VBScript\" CodePage = 932 %>\r\n<p>", 932},
        {"<%@ Language=VBScript %><p>", 0},
        {"<p>", 0},
    };
    for (const auto& [text, codePage] : pages) {
        write("page.asp", text);
        EXPECT_EQ(asptier::convertPage(root / "page.asp").codePage, codePage) << text;
    }
    // Each of these throws: a directive after text, a second directive block, a directive that
    // comes only from an include, and a CODEPAGE that is not a number.
    write("inc/a.inc", "<%@ CODEPAGE=1252 %><% x = 1 %>");
    for (const char* text :
         {"<p><%@ CODEPAGE=1252 %>", "<%@ CODEPAGE=1252 %><%@ LANGUAGE=VBScript %>",
          "<!--#include file=\"inc/a.inc\"-->", "<%@ CODEPAGE=ansi %>"}) {
        write("page.asp", text);
        EXPECT_THROW(asptier::convertPage(root / "page.asp"), asptier::ConvertError) << text;
    }
}

// The page's code is read in its directive's code page, else in the
// server's; its literal text goes out as the bytes it is.
TEST_F(Includes, CodeIsReadInThePagesCodePage) {
    // server is the code page given as the server's.
    struct Case {
        const char* text;
        int server;
        const char* script;
    };
    // The literal byte 0xA3 comes out the same in every case; only code depends on the code page:
    // under 1250 and 932 a code string gets ChrW calls, while a directive's CODEPAGE=1252 keeps
    // the 1252 reading on a 1250 server.
    const std::vector<Case> cases = {
        {"\xa3<% x = \"\xa3\" ' \xa3 %>", 1252,
         "Response.WriteBlock \"\xc2\xa3\"\r\n x = \"\xc2\xa3\" ' \xc2\xa3 \r\n"},
        {"\xa3<% x = \"\xa3\" %>", 1250,
         "Response.WriteBlock \"\xc2\xa3\"\r\n x = \"\" & ChrW(321) & \"\" \r\n"},
        {"<%@ CODEPAGE=1252 %>\xa3<%= \"\xa3\" %>", 1250,
         "Response.WriteBlock \"\xc2\xa3\"\r\nResponse.Write (\"\xc2\xa3\")\r\n"},
        {"<% x = \"\xe9\xa3\" %>", 932, " x = \"\" & ChrW(39711) & \"\" \r\n"},
    };
    for (const Case& c : cases) {
        write("page.asp", c.text);
        EXPECT_EQ(asptier::convertPage(root / "page.asp", {}, c.server).text.toStdString(),
                  c.script)
            << c.text << " on " << c.server;
    }
}

// Page bytes are read as Windows-1252, so 0xE9 and 0x80 come out as é and €.
TEST_F(Includes, PageBytesAreWindows1252) {
    write("page.asp", "caf\xe9 \x80");
    EXPECT_EQ(asptier::convertPage(root / "page.asp").text,
              QString::fromUtf8("Response.WriteBlock \"café €\"\r\n"));
}

} // namespace
