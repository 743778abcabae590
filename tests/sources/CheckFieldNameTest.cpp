/*
 * Table-driven tests of CheckFieldName, which returns one message ending in "\r\n" for each rule a
 * field name breaks, or an empty string when it breaks none. The Rules table pairs sample names
 * with their full expected report. EveryRuleInItsOrder shows that reports come in a fixed rule
 * order, not in the order the characters appear, and that a repeated character still gives one
 * line. EveryReservedWord checks each listed word in upper and lower case.
 */
#include "sources/CheckFieldName.h"

#include <gtest/gtest.h>

using sources::CheckFieldName;

namespace {

// Builds one expected report line as rule text, then the name, then CRLF; line(dash, "a--b") gives
// "You have a - character in a--b\r\n".
QString line(const QString& text, const QString& name) {
    return text + name + QStringLiteral("\r\n");
}

// One table row: the name as UTF-8 bytes, converted in the loop, and the whole report expected for
// it, empty when no rule applies.
struct Case {
    const char* name;
    QString expected;
};

} // namespace

TEST(CheckFieldName, Rules) {
    const QString space = QStringLiteral("You have a space[ ]in fieldname ");
    const QString dash = QStringLiteral("You have a - character in ");
    const QString digit = QStringLiteral("You have a numnber as leading character in ");
    // Where several rules apply, the rows expect the lines in rule order: "1st-Name" gives the
    // dash line before the digit line, and "a#b$" gives the $ line before the # line.
    const Case cases[] = {
        {"CustomerName", QString()},
        {"", QString()},
        {"Order Date", line(space, "Order Date")},
        {"1st-Name", line(dash, "1st-Name") + line(digit, "1st-Name")},
        {"a--b", line(dash, "a--b")},
        {"a#b$",
         line("You have a $ character in ", "a#b$") + line("You have a # character in ", "a#b$")},
        {"x!y", line("You have a ! character in ", "x!y")},
        {"a]b", line("You have a ] character in ", "a]b")},
        {"a[b", line("You have a [ character in ", "a[b")},
        {"a*b", line("You have a * character in ", "a*b")},
        {"a%b", line("You have a % character in ", "a%b")},
        {"a/b", line("You have a / character in ", "a/b")},
        {"a\\b", line("You have a \\ character in ", "a\\b")},
        {"0abc", line(digit, "0abc")},
        {"99", line(digit, "99")},
        // Only the first character counts, and only the ten digits.
        {"abc1", QString()},
        {"\u0661abc", QString()},
        // Letters outside A to Z, dots, quotes and length pass.
        {"Stra\u00dfe", QString()},
        {"a.b", QString()},
        {"it's \"q\"", line(space, "it's \"q\"")},
        {"a_very_long_field_name_that_goes_on_and_on_and_on_and_on", QString()},
        // Only the whole name is a reserved word.
        {"date", line("You have a reserver SQL name 'DATE' in ", "date")},
        {"Date", line("You have a reserver SQL name 'DATE' in ", "Date")},
        {"Dates", QString()},
        {"OrderNo", QString()},
        {"order by", line(space, "order by")},
    };
    // Streaming the raw name shows which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(CheckFieldName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

// The name holds every checked character twice, plus a leading digit and a trailing space, so all
// twelve rules fire at once.
TEST(CheckFieldName, EveryRuleInItsOrder) {
    // Characters in reverse order of the rules, each twice: one line per
    // rule, in rule order, the leading digit after the characters.
    const QString name = QStringLiteral("1!!\\\\//##$$%%**[[]]-- ");
    // The order of this list is the order the reports must come in, with the space rule first and
    // the leading-digit rule last.
    const char* const lines[] = {
        "You have a space[ ]in fieldname ", "You have a - character in ",
        "You have a ] character in ",       "You have a [ character in ",
        "You have a * character in ",       "You have a % character in ",
        "You have a $ character in ",       "You have a # character in ",
        "You have a / character in ",       "You have a \\ character in ",
        "You have a ! character in ",       "You have a numnber as leading character in ",
    };
    QString expected;
    for (const char* l : lines)
        expected += line(QString::fromLatin1(l), name);
    EXPECT_EQ(CheckFieldName(name), expected);
}

TEST(CheckFieldName, EveryReservedWord) {
    for (const char* word : {"SELECT", "DATE", "TIME", "FROM", "WHERE", "INT", "SUM", "MIN", "MAX",
                             "COUNT", "AS", "FIRST", "LAST", "AVG", "VAR", "ORDER", "BY"}) {
        const QString upper = QString::fromLatin1(word);
        // The report quotes the word in upper case but names the field as given, so "date" expects
        // "'DATE' in date".
        for (const QString& name : {upper, upper.toLower()}) {
            EXPECT_EQ(CheckFieldName(name), QStringLiteral("You have a reserver SQL name '") +
                                                upper + QStringLiteral("' in ") + name +
                                                QStringLiteral("\r\n"))
                << word;
        }
    }
}
