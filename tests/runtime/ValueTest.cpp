/*
 * Tests of rt::Value, whose kind (Empty, Integer, Long, Double, String, Boolean or Table) is fixed
 * by how it is built, and of its loose conversions to text, double, long and bool. Each Conversion
 * row gives all four expected results for one value. Further tests check that doubles print as
 * text that reads back exactly, that tables refuse conversion, that equality needs the same kind,
 * that tables inside values copy deeply, and the format of rt::errorText.
 */
#include "runtime/Value.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using rt::Kind;
using rt::Table;
using rt::Value;

namespace {

// Runs f and returns the number of the rt::Error it throws, or -1.
template <typename F> long errorNumber(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return -1;
}

struct Conversion {
    const char* name;
    Value value;
    QString text;
    double number;
    bool numberOk;
    long whole;
    bool wholeOk;
    bool flag;
};

TEST(Value, ConversionsFollowTheLooseRules) {
    // Doubles round half to even into a long: 2.5 gives 2, 3.5 gives 4, 1.5 gives 2 and -2.5 gives
    // -2. 2147483647.4 rounds to the largest long and converts; 2147483647.5 would round past it
    // and fails. Text uses exponent form from 1E+15 up and below 0.0001, with two exponent digits
    // as in "1.5E-07", and as many digits as reading back needs. True converts to -1. Text
    // converts only when all of it is one number. "TRUE" and "false" are no numbers but still give
    // a flag, matched without case.
    const Conversion cases[] = {
        {"empty", Value(), "", 0, true, 0, true, false},
        {"integer", Value::integer(-5), "-5", -5, true, -5, true, true},
        {"integer zero", Value::integer(0), "0", 0, true, 0, true, false},
        {"long", Value::longValue(70000), "70000", 70000, true, 70000, true, true},
        {"long min", Value::longValue(-2147483647L - 1), "-2147483648", -2147483648.0, true,
         -2147483647L - 1, true, true},
        {"double half down", Value(2.5), "2.5", 2.5, true, 2, true, true},
        {"double half up", Value(3.5), "3.5", 3.5, true, 4, true, true},
        {"double 1.5", Value(1.5), "1.5", 1.5, true, 2, true, true},
        {"double negative half", Value(-2.5), "-2.5", -2.5, true, -2, true, true},
        {"double below half", Value(2.49), "2.49", 2.49, true, 2, true, true},
        {"double integral", Value(100000.0), "100000", 100000, true, 100000, true, true},
        {"double 15 digits", Value(123456789012345.0), "123456789012345", 123456789012345.0, true,
         0, false, true},
        {"double 1e15", Value(1e15), "1E+15", 1e15, true, 0, false, true},
        {"double large", Value(1e20), "1E+20", 1e20, true, 0, false, true},
        {"double small", Value(1.5e-7), "1.5E-07", 1.5e-7, true, 0, true, true},
        {"double 0.0001", Value(0.0001), "0.0001", 0.0001, true, 0, true, true},
        {"double 0.00001", Value(0.00001), "1E-05", 0.00001, true, 0, true, true},
        {"double round trip", Value(0.1 + 0.2), "0.30000000000000004", 0.1 + 0.2, true, 0, true,
         true},
        {"double negative zero", Value(-0.0), "0", 0, true, 0, true, false},
        {"double long max", Value(2147483647.4), "2147483647.4", 2147483647.4, true, 2147483647,
         true, true},
        {"double beyond long", Value(2147483647.5), "2147483647.5", 2147483647.5, true, 0, false,
         true},
        {"true", Value(true), "True", -1, true, -1, true, true},
        {"false", Value(false), "False", 0, true, 0, true, false},
        {"numeric text", Value(" 12 "), " 12 ", 12, true, 12, true, true},
        {"text with tab", Value("\t7"), "\t7", 7, true, 7, true, true},
        {"text half", Value("2.5"), "2.5", 2.5, true, 2, true, true},
        {"text exponent", Value("-1.5e2"), "-1.5e2", -150, true, -150, true, true},
        {"text leading point", Value(".5"), ".5", 0.5, true, 0, true, true},
        {"text plus", Value("+3"), "+3", 3, true, 3, true, true},
        {"text zero", Value("0"), "0", 0, true, 0, true, false},
        {"text beyond long", Value("3000000000"), "3000000000", 3e9, true, 0, false, true},
        {"text beyond double", Value("1e400"), "1e400", 0, false, 0, false, false},
        {"text empty", Value(""), "", 0, false, 0, false, false},
        {"text word", Value("abc"), "abc", 0, false, 0, false, false},
        {"text number then word", Value("12abc"), "12abc", 0, false, 0, false, false},
        {"text comma decimal", Value("1,5"), "1,5", 0, false, 0, false, false},
        {"text only sign", Value("-"), "-", 0, false, 0, false, false},
        {"text True", Value("TRUE"), "TRUE", 0, false, 0, false, true},
        {"text False", Value("false"), "false", 0, false, 0, false, false},
        {"text non-ASCII digit", Value(QString::fromUtf8("\u0663")), QString::fromUtf8("\u0663"), 0,
         false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toString(), c.text);
        // ok starts at the opposite of the expected flag, so a conversion that never sets ok fails
        // the next check.
        bool ok = !c.numberOk;
        EXPECT_DOUBLE_EQ(c.value.toDouble(&ok), c.number);
        EXPECT_EQ(ok, c.numberOk);
        ok = !c.wholeOk;
        EXPECT_EQ(c.value.toLong(&ok), c.whole);
        EXPECT_EQ(ok, c.wholeOk);
        EXPECT_EQ(c.value.toBool(), c.flag);
    }
}

TEST(Value, KindsFollowTheConstructor) {
    EXPECT_EQ(Value().kind(), Kind::Empty);
    EXPECT_EQ(Value::integer(1).kind(), Kind::Integer);
    EXPECT_EQ(Value::longValue(1).kind(), Kind::Long);
    EXPECT_EQ(Value(1.0).kind(), Kind::Double);
    EXPECT_EQ(Value("x").kind(), Kind::String);
    EXPECT_EQ(Value(QStringLiteral("x")).kind(), Kind::String);
    EXPECT_EQ(Value(true).kind(), Kind::Boolean);
    EXPECT_EQ(Value(Table(1, 1)).kind(), Kind::Table);
}

TEST(Value, DoubleTextReadsBackAsTheSameNumber) {
    // The samples include the smallest subnormal 5e-324, values near the top of the range, and
    // values on both sides of the 1e15 switch to exponent form. Each printed text must parse back
    // to the identical double, not merely a close one.
    const double samples[] = {1.0 / 3,  -2.0 / 3,  0.1,     1e-300, 5e-324,
                              1.7e308,  123.456,   1e14,    1e15,   99999999999999.9,
                              0.000123, -0.000012, 6.02e23, 1e-5,   4.35};
    for (double d : samples) {
        SCOPED_TRACE(d);
        const QString text = Value(d).toString();
        double back = 0;
        ASSERT_TRUE(rt::ParseNumber(text, &back)) << text.toStdString();
        EXPECT_EQ(back, d) << text.toStdString();
    }
}

TEST(Value, TableValuesDoNotConvert) {
    const Value t(Table(1, 1));
    EXPECT_EQ(errorNumber([&] { (void)t.toString(); }), rt::Error::TypeMismatch);
    EXPECT_EQ(errorNumber([&] { (void)t.toBool(); }), rt::Error::TypeMismatch);
    bool ok = true;
    EXPECT_EQ(t.toDouble(&ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(t.toLong(&ok), 0);
    EXPECT_FALSE(ok);
}

TEST(Value, TableOfANonTableIsATypeMismatch) {
    Value v("text");
    const Value& cv = v;
    // table() on any non-table value throws error 13 "Type mismatch", whether the value is text or
    // Empty and whether it is reached through a const reference or not.
    try {
        (void)v.table();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), "Type mismatch");
    }
    EXPECT_EQ(errorNumber([&] { (void)cv.table(); }), 13);
    EXPECT_EQ(errorNumber([] { (void)Value().table(); }), 13);
}

TEST(Value, EqualityNeedsSameKindAndContents) {
    Table a(1, 0);
    a(1, 0) = Value("x");
    Table b = a;
    Table c(1, 0);
    Table d(0, 1);
    struct Case {
        const char* name;
        Value x, y;
        bool equal;
    };
    // The kind must match first, so Integer 1, Long 1 and Double 1.0 all differ, Empty differs
    // from "", and True differs from Integer -1 although both convert to -1. Text compares with
    // case. Tables compare by shape and cells, so a never-dimensioned table differs from one
    // dimensioned to -1,-1 although neither has cells. Each pair is checked both ways round.
    const Case cases[] = {
        {"empty", Value(), Value(), true},
        {"empty vs empty text", Value(), Value(""), false},
        {"integer vs long", Value::integer(1), Value::longValue(1), false},
        {"integer vs double", Value::integer(1), Value(1.0), false},
        {"same long", Value::longValue(7), Value::longValue(7), true},
        {"different long", Value::longValue(7), Value::longValue(8), false},
        {"same text", Value("a"), Value("a"), true},
        {"text case", Value("a"), Value("A"), false},
        {"true vs -1", Value(true), Value::integer(-1), false},
        {"same booleans", Value(false), Value(false), true},
        {"equal tables", Value(a), Value(b), true},
        {"different cell", Value(a), Value(c), false},
        {"different shape", Value(c), Value(d), false},
        {"undimensioned vs empty shape", Value(Table()), Value(Table(-1, -1)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.x == c.y, c.equal);
        EXPECT_EQ(c.y == c.x, c.equal);
    }
}

TEST(Value, CopiesOfTablesAreIndependent) {
    Table source(1, 1);
    source(0, 0) = Value("original");
    // Building the Value copies the Table, so the later change to source does not show through v.
    Value v(source);
    source(0, 0) = Value("changed source");
    EXPECT_EQ(v.table()(0, 0), Value("original"));

    // Changing or resizing the copy's table leaves v with its original cell and an upper bound of
    // 1; assignment behaves the same way.
    Value copy(v);
    copy.table()(0, 0) = Value("changed copy");
    copy.table().redimPreserve(3, 3);
    EXPECT_EQ(v.table()(0, 0), Value("original"));
    EXPECT_EQ(v.table().ubound1(), 1);

    Value assigned;
    assigned = v;
    assigned.table()(1, 1) = Value(true);
    EXPECT_TRUE(v.table()(1, 1).isEmpty());

    // A table inside a cell is copied as well.
    Table outer(0, 0);
    outer(0, 0) = Value(Table(0, 0));
    Value o(outer);
    Value o2 = o;
    o2.table()(0, 0).table()(0, 0) = Value("inner");
    EXPECT_TRUE(o.table()(0, 0).table()(0, 0).isEmpty());

    // Self-assignment keeps the table.
    Value& self = v;
    v = self;
    EXPECT_EQ(v.table()(0, 0), Value("original"));
}

TEST(Value, MovingATableKeepsItsCells) {
    Table t(0, 0);
    t(0, 0) = Value("cell");
    // Moving the Table into a Value and then moving that Value keeps the cell reachable from the
    // last one.
    Value v(std::move(t));
    Value moved(std::move(v));
    EXPECT_EQ(moved.table()(0, 0), Value("cell"));
}

TEST(Error, TextOfAnyException) {
    // errorText puts a space and the error number after the description. A std exception that is
    // not an rt::Error gets 440, and its what() is read as UTF-8.
    EXPECT_EQ(rt::errorText(rt::Error(9, "Subscript out of range")), "Subscript out of range 9");
    EXPECT_EQ(rt::errorText(std::runtime_error("Something failed")), "Something failed 440");
    EXPECT_EQ(rt::errorText(std::runtime_error("caf\xc3\xa9")), QString::fromUtf8("café 440"));
}

} // namespace
