#include "runtime/Value.h"

#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace rt {

namespace {

[[noreturn]] void typeMismatch() {
    throw Error(Error::TypeMismatch, QStringLiteral("Type mismatch"));
}

// The shortest text that reads back as the same double, laid out as the
// Visual Basic's CStr does: plain digits for exponents -4 to 14, else "1.5E-07".
QString doubleText(double d) {
    // Both +0 and -0 take this branch and print as "0".
    if (d == 0)
        return QStringLiteral("0");
    if (!std::isfinite(d))
        return QString::number(d);
    char buf[64];
    // Scientific form without a precision gives the shortest round-trip digits, e.g. 1234.5 as
    // "1.2345e+03": digits "12345", exponent 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits.push_back(c);
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        // 1e20 gives "1E+20" and 1.5e-7 gives "1.5E-07"; a lone digit takes no point.
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int mag = std::abs(exponent);
        if (mag < 10)
            out += '0';
        out += std::to_string(mag);
    } else if (exponent >= 0) {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        // Exponent 3 needs four integer digits, so 1234.5 gives "1234.5"; 100 ("1e+02") has one
        // digit and is padded to "100".
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    } else {
        // Exponent -4 (0.00015 as "1.5e-04") gives "0." then three zeros then "15".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// Rounds half to even, as CLng does; nothing when outside the 32-bit range.
std::optional<long> roundToLong(double d) {
    if (std::isnan(d))
        return std::nullopt;
    // std::round takes halves away from zero; an exact half is redone as twice the rounded half,
    // so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    double r = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5)
        r = 2.0 * std::round(d / 2.0);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<long>(r);
}

template <typename T> T report(bool* ok, bool good, T v) {
    if (ok)
        *ok = good;
    // A failure always returns T(), so callers that pass no ok still get 0.
    return good ? v : T();
}

} // namespace

Value::Value(const Table& t) : v_(std::make_unique<Table>(t)) {}
Value::Value(Table&& t) : v_(std::make_unique<Table>(std::move(t))) {}

Value::Value(const Value& o) {
    // A table is cloned; a null pointer, as a moved-from table Value holds, stays null.
    if (const auto* p = std::get_if<TablePtr>(&o.v_))
        v_ = *p ? std::make_unique<Table>(**p) : TablePtr();
    else
        std::visit(
            [this](const auto& x) {
                // This branch never runs for TablePtr but must still compile, and a unique_ptr
                // cannot be copy-assigned.
                if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, TablePtr>)
                    v_ = x;
            },
            o.v_);
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        Value copy(o);
        v_ = std::move(copy.v_);
    }
    return *this;
}

Value::~Value() = default;

QString Value::toString() const {
    switch (kind()) {
    case Kind::Empty:
        return QString();
    case Kind::Integer:
        return QString::number(std::get<int16_t>(v_));
    case Kind::Long:
        return QString::number(std::get<int32_t>(v_));
    case Kind::Double:
        return doubleText(std::get<double>(v_));
    case Kind::String:
        return std::get<QString>(v_);
    case Kind::Boolean:
        return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Table:
        break;
    }
    typeMismatch();
}

double Value::toDouble(bool* ok) const {
    switch (kind()) {
    case Kind::Empty:
        return report(ok, true, 0.0);
    case Kind::Integer:
        return report(ok, true, double(std::get<int16_t>(v_)));
    case Kind::Long:
        return report(ok, true, double(std::get<int32_t>(v_)));
    case Kind::Double:
        return report(ok, true, std::get<double>(v_));
    case Kind::Boolean:
        return report(ok, true, std::get<bool>(v_) ? -1.0 : 0.0);
    case Kind::String: {
        double d = 0;
        // Text must be wholly numeric, blanks and tabs around it allowed: " 12 " gives 12, while
        // "12abc" reports failure, unlike Val.
        const bool good = ParseNumber(std::get<QString>(v_), &d);
        return report(ok, good, d);
    }
    case Kind::Table:
        break;
    }
    return report(ok, false, 0.0);
}

long Value::toLong(bool* ok) const {
    switch (kind()) {
    case Kind::Empty:
        return report(ok, true, 0L);
    case Kind::Integer:
        return report(ok, true, long(std::get<int16_t>(v_)));
    case Kind::Long:
        return report(ok, true, long(std::get<int32_t>(v_)));
    case Kind::Boolean:
        return report(ok, true, std::get<bool>(v_) ? -1L : 0L);
    case Kind::Double:
    case Kind::String: {
        bool good = false;
        // Doubles and text round half to even: "2.5" gives 2, while 3e10 is beyond 32 bits and
        // reports failure.
        const double d = toDouble(&good);
        const auto l = good ? roundToLong(d) : std::nullopt;
        return report(ok, l.has_value(), l.value_or(0));
    }
    case Kind::Table:
        break;
    }
    return report(ok, false, 0L);
}

bool Value::toBool() const {
    switch (kind()) {
    case Kind::Empty:
        return false;
    case Kind::Integer:
        return std::get<int16_t>(v_) != 0;
    case Kind::Long:
        return std::get<int32_t>(v_) != 0;
    case Kind::Double:
        return std::get<double>(v_) != 0;
    case Kind::Boolean:
        return std::get<bool>(v_);
    case Kind::String: {
        // Only blanks are trimmed; any nonzero number counts as true, so "-1" and " 0.5" are true.
        const QString t = Trim(std::get<QString>(v_));
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        return ParseNumber(t, &d) && d != 0;
    }
    case Kind::Table:
        break;
    }
    typeMismatch();
}

const Table& Value::table() const {
    const auto* p = std::get_if<TablePtr>(&v_);
    if (!p || !*p)
        typeMismatch();
    return **p;
}

Table& Value::table() {
    auto* p = std::get_if<TablePtr>(&v_);
    if (!p || !*p)
        typeMismatch();
    return **p;
}

bool Value::operator==(const Value& o) const {
    if (kind() != o.kind())
        return false;
    // The kinds already match, so both sides hold table pointers; Integer 1 and Long 1 were found
    // unequal above.
    if (isTable()) {
        const auto& a = std::get<TablePtr>(v_);
        const auto& b = std::get<TablePtr>(o.v_);
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    }
    return v_ == o.v_;
}

void Table::redim(int upper1, int upper2) {
    // The limit keeps upper + 1 from overflowing int; -1 is allowed and gives a dimension with no
    // cells.
    constexpr int maxUpper = std::numeric_limits<int>::max() - 1;
    if (upper1 < -1 || upper2 < -1 || upper1 > maxUpper || upper2 > maxUpper)
        throw Error(Error::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // The product is taken in size_t; redim(2, 3) gives 3 * 4 = 12 Empty cells, replacing the old
    // ones.
    std::vector<Value> fresh(static_cast<size_t>(upper1 + 1) * static_cast<size_t>(upper2 + 1));
    cells_.swap(fresh);
    n1_ = upper1 + 1;
    n2_ = upper2 + 1;
    dimensioned_ = true;
}

void Table::redimPreserve(int upper1, int upper2) {
    // Building the new table first means bad bounds throw before this table changes.
    Table grown(upper1, upper2);
    // Only the overlap moves: going from upper bounds (2, 3) to (4, 1) keeps i 0..2 and j 0..1; an
    // undimensioned table keeps nothing.
    const int keep1 = std::min(n1_, grown.n1_);
    const int keep2 = std::min(n2_, grown.n2_);
    for (int j = 0; j < keep2; ++j)
        for (int i = 0; i < keep1; ++i)
            grown.at(i, j) = std::move(at(i, j));
    *this = std::move(grown);
}

void Table::erase() {
    cells_.clear();
    // clear alone keeps the capacity; unlike redim(-1, -1), this returns the table to never
    // dimensioned.
    cells_.shrink_to_fit();
    n1_ = n2_ = 0;
    dimensioned_ = false;
}

Value& Table::at(int i, int j) {
    if (!inRange(i, j))
        throw Error(Error::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // First index fastest: with n1_ 3, cell (2, 1) is at 2 + 1 * 3 = 5.
    return cells_[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(n1_)];
}

const Value& Table::at(int i, int j) const {
    return const_cast<Table*>(this)->at(i, j);
}

bool Table::operator==(const Table& o) const {
    // Dimensioned state counts: a never-dimensioned table differs from one after redim(-1, -1),
    // though both have no cells.
    return dimensioned_ == o.dimensioned_ && n1_ == o.n1_ && n2_ == o.n2_ && cells_ == o.cells_;
}

} // namespace rt
