/*
 * Visual Basic style string functions and number reading over QString. Left, Right, Mid and InStr
 * check their count or start, throw Invalid procedure call below the allowed range, and shift
 * 1-based positions onto QString's 0-based ones. Val and ParseNumber share one path: the text
 * becomes ASCII, numberPrefix measures the number at its start, and convert turns that prefix into
 * a double. The two differ in what they skip and in how they treat a partial or too-large number.
 */
#include "runtime/Strings.h"

#include "runtime/Error.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

namespace {

[[noreturn]] void invalidCall() {
    throw Error(Error::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the number at the start of a: [+-] digits [. digits] [E [+-] digits],
// at least one mantissa digit; 0 when there is none. An exponent without
// digits is not part of the number.
size_t numberPrefix(std::string_view a) {
    size_t i = 0;
    if (i < a.size() && (a[i] == '+' || a[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < a.size() && isDigit(a[i]))
        ++i, ++digits;
    if (i < a.size() && a[i] == '.') {
        ++i;
        while (i < a.size() && isDigit(a[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // end marks the mantissa and moves past the exponent only when digits follow it, so "1.5e"
    // gives 3 and "2E+" gives 1.
    size_t end = i;
    if (i < a.size() && (a[i] == 'e' || a[i] == 'E')) {
        size_t j = i + 1;
        if (j < a.size() && (a[j] == '+' || a[j] == '-'))
            ++j;
        const size_t first = j;
        while (j < a.size() && isDigit(a[j]))
            ++j;
        if (j > first)
            end = j;
    }
    return end;
}

// Converts a text that numberPrefix accepted whole; nothing when the number
// is too large for a double. Numbers too small for one become 0.
std::optional<double> convert(std::string_view num) {
    const bool negative = !num.empty() && num.front() == '-';
    // std::from_chars accepts no leading '+', so both signs are removed here and the minus is put
    // back on the result, giving -0 for "-0".
    if (!num.empty() && (num.front() == '+' || num.front() == '-'))
        num.remove_prefix(1);
    double d = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
        // Tell underflow from overflow by the size of the mantissa and the exponent.
        const size_t e = num.find_first_of("eE");
        double mantissa = 0;
        const auto rm = std::from_chars(num.data(), num.data() + std::min(e, num.size()), mantissa);
        // A mantissa too large by itself, such as 400 digits with no exponent, fails here and so
        // counts as overflow.
        if (rm.ec != std::errc() || mantissa == 0)
            return std::nullopt;
        long exponent = 0;
        if (e != std::string_view::npos) {
            std::string_view ex = num.substr(e + 1);
            if (!ex.empty() && ex.front() == '+')
                ex.remove_prefix(1);
            // An exponent too long for a long becomes ±100000, far beyond any double's range, so
            // its sign still decides.
            if (std::from_chars(ex.data(), ex.data() + ex.size(), exponent).ec != std::errc())
                exponent = ex.front() == '-' ? -100000 : 100000;
        }
        // The magnitude is judged as log10(mantissa) + exponent: "2.5e-400" gives about -399.6, so
        // 0; "1e400" gives 400, so nothing.
        if (std::log10(mantissa) + static_cast<double>(exponent) < 0)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != num.data() + num.size())
        return std::nullopt;
    return negative ? -d : d;
}

// The text as ASCII; any other character becomes a byte no number contains.
std::string ascii(const QString& s, qsizetype from, qsizetype to) {
    std::string a;
    a.reserve(static_cast<size_t>(to - from));
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = s[i].unicode();
        // Mapping non-ASCII to '\x01' makes numberPrefix stop there, so digits of other scripts
        // never count.
        a.push_back(c < 0x80 ? static_cast<char>(c) : '\x01');
    }
    return a;
}

} // namespace

QString Left(const QString& s, int n) {
    if (n < 0)
        invalidCall();
    return s.left(n);
}

QString Right(const QString& s, int n) {
    if (n < 0)
        invalidCall();
    return s.right(n);
}

QString Mid(const QString& s, int start, int n) {
    if (start < 1)
        invalidCall();
    // A start past the end gives an empty text, not an error: Mid("abc", 5) is empty, Mid("abc",
    // 2) is "bc".
    if (start > s.size())
        return QString();
    return s.mid(start - 1, n < 0 ? -1 : n);
}

int InStr(const QString& s, const QString& what, int start, Qt::CaseSensitivity cs) {
    if (start < 1)
        invalidCall();
    if (s.isEmpty())
        return 0;
    // An empty search text is found at start itself, up to one past the end: InStr("abc", "", 4)
    // is 4, with start 5 it is 0.
    if (what.isEmpty())
        return start <= s.size() + 1 ? start : 0;
    if (start > s.size())
        return 0;
    // indexOf's -1 for no match becomes 0; InStr("abcabc", "c", 4) searches from index 3 and gives
    // 6.
    return static_cast<int>(s.indexOf(what, start - 1, cs)) + 1;
}

int InStrRev(const QString& s, const QString& what) {
    if (s.isEmpty())
        return 0;
    if (what.isEmpty())
        return static_cast<int>(s.size());
    return static_cast<int>(s.lastIndexOf(what)) + 1;
}

QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString& s) {
    return LTrim(RTrim(s));
}

double Val(const QString& s) {
    std::string a;
    a.reserve(static_cast<size_t>(s.size()));
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        // A carriage return is not skipped; it stays in the text and ends the number there.
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        a.push_back(c < 0x80 ? static_cast<char>(c) : '\x01');
    }
    const size_t n = numberPrefix(a);
    if (n == 0)
        return 0;
    const auto d = convert(std::string_view(a).substr(0, n));
    // Only overflow throws here; convert has already turned a too-small number into 0.
    if (!d)
        throw Error(Error::Overflow, QStringLiteral("Overflow"));
    return *d;
}

bool ParseNumber(const QString& s, double* out) {
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0, to = s.size();
    // Only blanks and tabs are trimmed, and only at the ends, so "1 2" is not a number here though
    // Val reads it as 12.
    while (from < to && blank(s[from]))
        ++from;
    while (to > from && blank(s[to - 1]))
        --to;
    if (from == to)
        return false;
    const std::string a = ascii(s, from, to);
    // The prefix must cover the whole trimmed text: "12abc" and "1e" both fail.
    if (numberPrefix(a) != a.size())
        return false;
    const auto d = convert(a);
    if (!d)
        return false;
    if (out)
        *out = *d;
    return true;
}

bool IsNumeric(const QString& s) {
    return ParseNumber(s, nullptr);
}

} // namespace rt
