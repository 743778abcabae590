// Browser scripts of a page: which pieces node sees, and that a broken one
// fails naming the piece.
#include "support/AspTier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// One page case: its HTML, each script piece browserScripts should report, and whether every piece
// should parse.
struct Html {
    const char* name;
    const char* html;
    std::vector<const char*> found; // the `what` of every piece, in order
    bool parses;
};

// Prints only the case name, so failure output names the case instead of its HTML.
std::ostream& operator<<(std::ostream& os, const Html& h) {
    return os << h.name;
}

class BrowserScripts : public ::testing::TestWithParam<Html> {};

TEST_P(BrowserScripts, AreFoundAndParsed) {
    const auto& c = GetParam();
    // The pieces are compared ahead of VORN_REQUIRE_NODE, so that check does not depend on node.
    const auto scripts = asptier::browserScripts(QString::fromUtf8(c.html));
    std::vector<std::string> found;
    for (const auto& s : scripts)
        found.push_back(s.what.toStdString());
    EXPECT_EQ(found, std::vector<std::string>(c.found.begin(), c.found.end()));
    VORN_REQUIRE_NODE();
    // The result is true only when every piece parses, matching the parses flag of the case.
    EXPECT_EQ(bool(asptier::checkBrowserScriptsText(QString::fromUtf8(c.html), "page.asp")),
              c.parses);
}

// The cases show that server output and blocks inside a script, comment-wrapped blocks, entities
// in handlers and javascript: addresses still parse; VBScript, server-side, external and template
// scripts give no piece; and a tag inside a script string is no handler.
INSTANTIATE_TEST_SUITE_P(
    Pages, BrowserScripts,
    ::testing::Values(
        Html{"Block", "<p>\n<script>var a = 1;</script>", {"<script> block at line 2"}, true},
        Html{"CommentWrappedBlock",
             "<script language=\"JavaScript\">\n<!--\nalert(1);\n// -->\n</script>",
             {"<script> block at line 1"},
             true},
        Html{"ServerOutputInString",
             "<script>var s = '<%= Replace(x, \"'\", \"\\'\") %>'; var n = <%=n%>;</script>",
             {"<script> block at line 1"},
             true},
        Html{"ServerBlockAroundCode",
             "<script>\n<% If a Then %>\nvar b = 1;\n<% End If %>\n</script>",
             {"<script> block at line 1"},
             true},
        Html{"NotJavaScript",
             "<script language=\"VBScript\">Dim a</script><script runat=\"server\">x</script>"
             "<script src=\"x.js\"></script><script type=\"text/template\"><b></script>",
             {},
             true},
        Html{"Handlers",
             "<form onsubmit=\"if (!ok()) { return false; }\">\n"
             "<input type=button onClick='alert(&quot;a&amp;b&quot;)' value=\"<%= v %>\">\n"
             "<a href=\"javascript:go(<%= id %>)\">go</a></form>",
             {"onsubmit handler at line 1", "onclick handler at line 2",
              "javascript: address at line 3"},
             true},
        Html{"TagInsideScriptIsNoHandler",
             "<script>var t = \"<b onclick='>\";</script>",
             {"<script> block at line 1"},
             true},
        Html{"BrokenHandler", "<body onload=\"init(\">", {"onload handler at line 1"}, false},
        Html{"BrokenBlock", "<script>\nvar = 1;\n</script>", {"<script> block at line 1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowserScripts, FailureNamesPagePieceAndPageLine) {
    VORN_REQUIRE_NODE();
    const auto result = asptier::checkBrowserScriptsText(
        "<html>\n<body>\n<script>\nvar a = 1;\nvar b = ;\n</script>\n"
        "<input onchange=\"check(this)\">\n<input onblur=\"x(\">",
        "list.asp");
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(), HasSubstr("list.asp: <script> block at line 3 does not parse: "
                                            "SyntaxError: Unexpected token ';'"));
    EXPECT_THAT(result.message(), HasSubstr("script0.js:5"));
    EXPECT_THAT(result.message(), HasSubstr("list.asp: onblur handler at line 8 does not parse"));
    EXPECT_THAT(result.message(), ::testing::Not(HasSubstr("onchange")));
}

} // namespace
