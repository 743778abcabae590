/*
 * Tests of rt::Table, a grid of rt::Value cells indexed from 0 up to ubound1 and ubound2. The
 * tests cover the never-dimensioned state, redim and redimPreserve, range errors with number 9,
 * the order of cells(), erase, and copying. labelled writes "i,j" into each cell, so a test can
 * tell which cells survived a resize.
 */
#include "runtime/Error.h"
#include "runtime/Value.h"

#include <gtest/gtest.h>

using rt::Table;
using rt::Value;

namespace {

template <typename F> long errorNumber(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return -1;
}

// A table whose cell (i, j) holds the text "i,j".
Table labelled(int u1, int u2) {
    Table t(u1, u2);
    for (int j = 0; j <= u2; ++j)
        for (int i = 0; i <= u1; ++i)
            t(i, j) = Value(QStringLiteral("%1,%2").arg(i).arg(j));
    return t;
}

TEST(Table, NeverDimensionedHasNoCells) {
    const Table t;
    EXPECT_FALSE(t.dimensioned());
    EXPECT_EQ(t.ubound1(), -1);
    EXPECT_EQ(t.ubound2(), -1);
    EXPECT_TRUE(t.cells().empty());
    // A default-built table reports -1 for both bounds and refuses even index 0,0.
    EXPECT_EQ(errorNumber([&] { (void)t.at(0, 0); }), 9);
}

TEST(Table, RedimGivesEmptyCellsWithinTheBounds) {
    Table t = labelled(1, 1);
    // redim drops the old contents even where the new bounds cover them: all (2+1)*(3+1) = 12
    // cells are empty.
    t.redim(2, 3);
    EXPECT_TRUE(t.dimensioned());
    EXPECT_EQ(t.ubound1(), 2);
    EXPECT_EQ(t.ubound2(), 3);
    EXPECT_EQ(t.count1(), 3);
    EXPECT_EQ(t.count2(), 4);
    ASSERT_EQ(t.cells().size(), 12u);
    for (const Value& v : t.cells())
        EXPECT_TRUE(v.isEmpty());
    EXPECT_NO_THROW(t.at(2, 3));
}

TEST(Table, OutOfRangeIsSubscriptError) {
    Table t(2, 3);
    const Table& ct = t;
    // Each pair is outside 0..ubound in at least one index. Both at and the const call operator
    // throw error 9, and inRange agrees.
    const std::pair<int, int> outside[] = {{3, 0}, {0, 4}, {-1, 0}, {0, -1}, {3, 4}};
    for (auto [i, j] : outside) {
        SCOPED_TRACE(testing::Message() << i << "," << j);
        EXPECT_FALSE(t.inRange(i, j));
        try {
            t.at(i, j);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 9);
            EXPECT_EQ(e.description(), "Subscript out of range");
        }
        EXPECT_EQ(errorNumber([&] { (void)ct(i, j); }), 9);
    }
}

// The first index runs fastest, so cell (i, j) is at i + j*count1. With count1 = 3: (1,0) is at 1,
// (0,1) at 3 and (2,1) at 5.
TEST(Table, FirstIndexRunsFastestInTheCells) {
    Table t(2, 1);
    t(1, 0) = Value("a");
    t(0, 1) = Value("b");
    t(2, 1) = Value("c");
    EXPECT_EQ(t.cells()[1], Value("a"));
    EXPECT_EQ(t.cells()[3], Value("b"));
    EXPECT_EQ(t.cells()[5], Value("c"));
}

TEST(Table, UpperBoundMinusOneGivesNoCells) {
    Table t;
    // A bound of -1 gives a dimensioned table with no cells, which is a different state from never
    // dimensioned.
    t.redim(-1, 4);
    EXPECT_TRUE(t.dimensioned());
    EXPECT_EQ(t.ubound1(), -1);
    EXPECT_EQ(t.ubound2(), 4);
    EXPECT_TRUE(t.cells().empty());
    EXPECT_EQ(errorNumber([&] { t.at(0, 0); }), 9);
}

TEST(Table, BoundBelowMinusOneIsRefusedAndChangesNothing) {
    Table t = labelled(1, 1);
    const Table before = t;
    // A bound below -1 throws before the table is touched, so the labelled contents still equal
    // the copy.
    EXPECT_EQ(errorNumber([&] { t.redim(-2, 0); }), 9);
    EXPECT_EQ(errorNumber([&] { t.redim(0, -2); }), 9);
    EXPECT_EQ(errorNumber([&] { t.redimPreserve(-2, 3); }), 9);
    EXPECT_EQ(t, before);
}

TEST(Table, RedimPreserveKeepsCellsInsideBothBounds) {
    // The targets grow, shrink or mix the two bounds, including -1. A cell keeps its text only if
    // both indexes are within 2; every other cell is empty.
    const std::pair<int, int> targets[] = {{3, 4}, {0, 0}, {1, 5}, {4, 1}, {2, 2}, {-1, 2}};
    for (auto [u1, u2] : targets) {
        SCOPED_TRACE(testing::Message() << "to " << u1 << "," << u2);
        Table t = labelled(2, 2);
        t.redimPreserve(u1, u2);
        EXPECT_TRUE(t.dimensioned());
        ASSERT_EQ(t.ubound1(), u1);
        ASSERT_EQ(t.ubound2(), u2);
        ASSERT_EQ(t.cells().size(), size_t(u1 + 1) * size_t(u2 + 1));
        for (int j = 0; j <= u2; ++j)
            for (int i = 0; i <= u1; ++i) {
                const Value want =
                    i <= 2 && j <= 2 ? Value(QStringLiteral("%1,%2").arg(i).arg(j)) : Value();
                EXPECT_EQ(t(i, j), want) << i << "," << j;
            }
    }
}

TEST(Table, RedimPreserveOfANewTableDimensionsIt) {
    Table t;
    // On a new table redimPreserve simply dimensions it: (1+1)*(2+1) = 6 empty cells.
    t.redimPreserve(1, 2);
    EXPECT_TRUE(t.dimensioned());
    EXPECT_EQ(t.cells().size(), 6u);
}

TEST(Table, EraseGoesBackToNotDimensioned) {
    Table t = labelled(2, 2);
    t.erase();
    EXPECT_FALSE(t.dimensioned());
    EXPECT_EQ(t.ubound1(), -1);
    EXPECT_EQ(t.ubound2(), -1);
    EXPECT_TRUE(t.cells().empty());
    EXPECT_EQ(errorNumber([&] { t.at(0, 0); }), 9);
    // After erase the table equals a default-built one and accepts redim again.
    EXPECT_EQ(t, Table());
    t.redim(0, 0);
    EXPECT_TRUE(t.at(0, 0).isEmpty());
}

TEST(Table, CopiesAreIndependent) {
    Table a = labelled(1, 1);
    // Copy construction and assignment copy the cells, so later changes to b, including erase, do
    // not reach a.
    Table b = a;
    b(0, 0) = Value::integer(1);
    EXPECT_EQ(a(0, 0), Value("0,0"));
    a = b;
    EXPECT_EQ(a, b);
    b.erase();
    EXPECT_TRUE(a.dimensioned());
}

} // namespace
