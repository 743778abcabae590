/*
 * Checks a name against three kinds of rule and returns one CR LF-ended line for each rule it
 * breaks. The rules are the listed forbidden characters, a leading digit, and a whole-name match
 * with a reserved SQL word. The character lines come in table order, then the digit line, then at
 * most one reserved-word line.
 */
#include "sources/CheckFieldName.h"

#include <array>

namespace sources {

namespace {

struct CharacterRule {
    QChar character;
    const char* line;
};

// In the order the lines are reported.
constexpr std::array<CharacterRule, 11> characterRules{{
    {u' ', "You have a space[ ]in fieldname "},
    {u'-', "You have a - character in "},
    {u']', "You have a ] character in "},
    {u'[', "You have a [ character in "},
    {u'*', "You have a * character in "},
    {u'%', "You have a % character in "},
    {u'$', "You have a $ character in "},
    {u'#', "You have a # character in "},
    {u'/', "You have a / character in "},
    {u'\\', "You have a \\ character in "},
    {u'!', "You have a ! character in "},
}};

constexpr std::array<const char*, 17> reservedWords{
    "SELECT", "DATE", "TIME",  "FROM", "WHERE", "INT", "SUM",   "MIN", "MAX",
    "COUNT",  "AS",   "FIRST", "LAST", "AVG",   "VAR", "ORDER", "BY"};

} // namespace

QString CheckFieldName(const QString& Name) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString result;
    for (const auto& rule : characterRules)
        if (Name.contains(rule.character))
            result += QLatin1String(rule.line) + Name + lineEnd;

    // Only the ASCII digits count here, and an empty name passes this test.
    if (!Name.isEmpty() && Name.at(0) >= u'0' && Name.at(0) <= u'9')
        result += QStringLiteral("You have a numnber as leading character in ") + Name + lineEnd;

    // The whole upper-cased name is compared, so "date" is refused but "DateOfBirth" is not.
    const QString upper = Name.toUpper();
    for (const char* word : reservedWords) {
        if (upper == QLatin1String(word)) {
            result += QStringLiteral("You have a reserver SQL name '") + QLatin1String(word) +
                      QStringLiteral("' in ") + Name + lineEnd;
            break;
        }
    }
    return result;
}

} // namespace sources
