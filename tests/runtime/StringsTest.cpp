/*
 * Table-driven tests of the rt string helpers: Left, Right and Mid, the trims, InStr and InStrRev,
 * and the number readers Val, IsNumeric and ParseNumber. Each row pairs a call or input with its
 * expected result and runs under SCOPED_TRACE, so a failure names its row. Refused arguments are
 * checked by rt::Error number and text.
 */
#include "runtime/Strings.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the number of the rt::Error that f throws, or -1 when f returns normally; exceptions of
// other types are not caught here.
template <typename F> long errorNumber(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return -1;
}

struct TextCase {
    const char* name;
    std::function<QString()> got;
    QString want;
};

TEST(Strings, CuttingAndTrimming) {
    const QString abc = QStringLiteral("abc");
    // Positions are 1-based: Mid(abc, 2) is "bc" and Mid(abc, 1, 2) is "ab". A count that runs
    // past the end is cut there, so Mid(abc, 3, 5) gives "c". A start past the end gives "" rather
    // than an error. Trim removes only spaces, so tabs and line ends stay.
    const TextCase cases[] = {
        {"Left", [&] { return rt::Left(abc, 2); }, "ab"},
        {"Left zero", [&] { return rt::Left(abc, 0); }, ""},
        {"Left beyond", [&] { return rt::Left(abc, 10); }, "abc"},
        {"Right", [&] { return rt::Right(abc, 2); }, "bc"},
        {"Right beyond", [&] { return rt::Right(abc, 10); }, "abc"},
        {"Mid to end", [&] { return rt::Mid(abc, 2); }, "bc"},
        {"Mid count", [&] { return rt::Mid(abc, 1, 2); }, "ab"},
        {"Mid count beyond", [&] { return rt::Mid(abc, 3, 5); }, "c"},
        {"Mid zero count", [&] { return rt::Mid(abc, 2, 0); }, ""},
        {"Mid start beyond", [&] { return rt::Mid(abc, 4); }, ""},
        {"Mid start far beyond", [&] { return rt::Mid(abc, 100, 2); }, ""},
        {"Mid of empty", [] { return rt::Mid(QString(), 1); }, ""},
        {"Trim", [] { return rt::Trim("  a b  "); }, "a b"},
        {"Trim keeps tabs and line ends", [] { return rt::Trim(" \ta\r\n "); }, "\ta\r\n"},
        {"Trim all blanks", [] { return rt::Trim("   "); }, ""},
        {"LTrim", [] { return rt::LTrim("  a  "); }, "a  "},
        {"RTrim", [] { return rt::RTrim("  a  "); }, "  a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got(), c.want);
    }
}

TEST(Strings, InvalidArgumentsAreError5) {
    // Starts below 1 and negative lengths are refused with error 5, while starts past the end are
    // not.
    const std::function<void()> calls[] = {
        [] { rt::Mid("abc", 0); },    [] { rt::Mid("abc", -1, 1); },    [] { rt::Left("abc", -1); },
        [] { rt::Right("abc", -1); }, [] { rt::InStr("abc", "a", 0); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(e.description(), "Invalid procedure call or argument");
        }
    }
}

TEST(Strings, Searching) {
    struct Case {
        const char* name;
        int got;
        int want;
    };
    // These calls run while the array is built, before any SCOPED_TRACE. InStr returns a 1-based
    // position, or 0 when there is no match; from start 3, "bc" in "abcabc" skips the match at 2
    // and finds 5. An empty search text matches at the start up to length + 1: start 4 in "abc"
    // gives 4 and start 5 gives 0. InStrRev gives the last match, or the text's length for an
    // empty search.
    const Case cases[] = {
        {"found", rt::InStr("abcabc", "bc"), 2},
        {"from start", rt::InStr("abcabc", "bc", 3), 5},
        {"start on match", rt::InStr("abcabc", "bc", 5), 5},
        {"absent", rt::InStr("abc", "x"), 0},
        {"longer than text", rt::InStr("ab", "abc"), 0},
        {"case sensitive", rt::InStr("ABC", "b"), 0},
        {"case insensitive", rt::InStr("ABC", "b", 1, Qt::CaseInsensitive), 2},
        {"start beyond", rt::InStr("abc", "c", 4), 0},
        {"empty what", rt::InStr("abc", "", 2), 2},
        {"empty what after end", rt::InStr("abc", "", 4), 4},
        {"empty what beyond", rt::InStr("abc", "", 5), 0},
        {"empty text", rt::InStr("", "a"), 0},
        {"both empty", rt::InStr("", ""), 0},
        {"last", rt::InStrRev("a/b/c", "/"), 4},
        {"last absent", rt::InStrRev("abc", "/"), 0},
        {"last longer", rt::InStrRev("abcbc", "bc"), 4},
        {"last empty what", rt::InStrRev("abc", ""), 3},
        {"last empty text", rt::InStrRev("", "a"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(Strings, ValTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double want;
    };
    // Val stops at the first character that cannot extend the number, so "1.2.3" reads as 1.2 and
    // "1e+" as 1. Blanks, tabs and line feeds are skipped even inside the number, so "1 2 3" is
    // 123 and "- 4" is -4. A CR ends the number, a comma is no decimal point, and 1e-400 reads as
    // 0.
    const Case cases[] = {
        {"", 0},        {"12abc", 12}, {"1.5e2", 150}, {"  42", 42},   {"-3.25", -3.25},
        {"+7", 7},      {".5", 0.5},   {"1.2.3", 1.2}, {"abc", 0},     {"1 2 3", 123},
        {"\t1\n2", 12}, {"1e", 1},     {"1e+", 1},     {"2E-1x", 0.2}, {"-", 0},
        {"- 4", -4},    {"1,5", 1},    {"1e-400", 0},  {"12\r3", 12},  {"0x10", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(rt::Val(c.text), c.want);
    }
}

TEST(Strings, ValOfANumberTooLargeIsOverflow) {
    // Only a result too large for a double raises Overflow, whether it comes from an exponent or
    // from four hundred digits.
    EXPECT_EQ(errorNumber([] { rt::Val("1e400"); }), rt::Error::Overflow);
    EXPECT_EQ(errorNumber([] { rt::Val(QString(400, QLatin1Char('9'))); }), rt::Error::Overflow);
}

TEST(Strings, IsNumericNeedsTheWholeText) {
    struct Case {
        const char* text;
        bool want;
    };
    // Unlike Val, IsNumeric fails on inner blanks and on trailing text. Spaces and tabs may
    // surround the number, but a line feed may not. 1e-400 counts as numeric and 1e400 does not.
    const Case cases[] = {
        {"12", true},    {" 12 ", true},   {"\t-1.5e2 ", true}, {"1.", true},   {".5", true},
        {"+0", true},    {"1e-400", true}, {"", false},         {"   ", false}, {"12abc", false},
        {"1 2", false},  {".", false},     {"1e", false},       {"e5", false},  {"1,5", false},
        {"True", false}, {"1e400", false}, {"--1", false},      {"1\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::IsNumeric(c.text), c.want);
    }
    double d = 0;
    // ParseNumber writes through the pointer only on success; after the failure, d still holds 7.
    ASSERT_TRUE(rt::ParseNumber(" 2.5 ", &d));
    EXPECT_EQ(d, 2.5);
    d = 7;
    EXPECT_FALSE(rt::ParseNumber("x", &d));
    EXPECT_EQ(d, 7);
}

} // namespace
