// The compile gate and the browser-script check on small pages: a good page
// passes; each kind of broken page fails, naming the page.
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Resolves a fixture name to the checked-in pages under the source tree's tests/tier/pages
// directory, so each test reads the same page files.
std::filesystem::path page(const char* name) {
    return testenv::sourceDir() / "tests" / "tier" / "pages" / name;
}

TEST(Gate, GoodPageWithIncludeAndOutputInAttributePasses) {
    VORN_REQUIRE_VBSCRIPT();
    EXPECT_TRUE(asptier::compiles(page("good.asp")));
}

TEST(Gate, GoodPageBrowserScriptsParse) {
    VORN_REQUIRE_NODE();
    EXPECT_TRUE(asptier::checkBrowserScripts(page("good.asp")));
}

struct BrokenPage {
    const char* page;
    const char* says; // part of the failure text besides the page's name
};

class GateRefuses : public ::testing::TestWithParam<BrokenPage> {};

TEST_P(GateRefuses, NamingThePage) {
    VORN_REQUIRE_VBSCRIPT();
    // The result is tested as a bool and also carries a message; ASSERT_FALSE ends the test when a
    // broken page compiles, so message() is only read for a refusal.
    const auto result = asptier::compiles(page(GetParam().page));
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(), ::testing::HasSubstr(GetParam().page));
    EXPECT_THAT(result.message(), ::testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GateRefuses,
    ::testing::Values(BrokenPage{"unclosed_if.asp", "ends inside an open block"},
                      BrokenPage{"unclosed_string.asp", "at unclosed_string.asp line 2"},
                      BrokenPage{"select_html.asp", "at select_html.asp line 1"},
                      BrokenPage{"dim_twice.asp", "name redefined"},
                      BrokenPage{"missing_include.asp", "include \"inc/absent.inc\" not found"}),
    [](const auto& info) {
        // The test name is the page name up to its first dot, so "unclosed_if.asp" becomes
        // "unclosed_if", since gtest parameter names cannot hold a dot.
        std::string n = info.param.page;
        return n.substr(0, n.find('.'));
    });

TEST(Gate, BrokenBrowserScriptFailsNamingThePageAndTheBlock) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    // The page must pass the compile gate first, so the failure below comes only from the
    // browser-script check.
    EXPECT_TRUE(asptier::compiles(page("broken_script.asp")));
    const auto result = asptier::checkBrowserScripts(page("broken_script.asp"));
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(),
                ::testing::HasSubstr("broken_script.asp: <script> block at line 3 does not parse"));
    EXPECT_THAT(result.message(), ::testing::HasSubstr("SyntaxError"));
}

TEST(Gate, ManyPagesAtOnceListEveryFailure) {
    VORN_REQUIRE_VBSCRIPT();
    const auto result = asptier::compilesAll({page("good.asp"), page("unclosed_if.asp"),
                                              page("missing_include.asp"),
                                              page("broken_script.asp"), page("select_html.asp")});
    ASSERT_FALSE(result);
    for (const char* bad : {"unclosed_if.asp", "missing_include.asp", "select_html.asp"})
        EXPECT_THAT(result.message(), ::testing::HasSubstr(bad));
    // broken_script.asp compiles, so compilesAll must not name it: its browser script is outside
    // what this check reports, and good.asp must be absent too.
    for (const char* good : {"good.asp", "broken_script.asp"})
        EXPECT_THAT(result.message(), ::testing::Not(::testing::HasSubstr(good)));
}

} // namespace
