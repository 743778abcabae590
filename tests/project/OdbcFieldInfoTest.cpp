/*
 * Tests the bounded accessors of the imported field table OdbcFieldInfo and its key table
 * OdbcFieldInfoKey. The row functions return the number of rows to scan: the smaller of the stored
 * count and the last row index, and 0 when the table is undimensioned or the count is negative.
 * Cell getters read empty outside the table and setters return false there, so no write lands
 * outside. The tables and counts are globals, so the fixture erases and zeroes them around each
 * test.
 */
#include "project/OdbcFieldInfo.h"

#include <gtest/gtest.h>

using namespace project;

namespace {

class OdbcFieldInfoTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        OdbcFieldInfo.erase();
        OdbcFieldInfoKey.erase();
        OdbcFieldInfoCount = 0;
        OdbcFieldInfoKeyCount = 0;
    }
};

} // namespace

TEST_F(OdbcFieldInfoTest, StartsWithoutRows) {
    // A fresh table is undimensioned, and reading even row 0 gives empty.
    EXPECT_FALSE(OdbcFieldInfo.dimensioned());
    EXPECT_EQ(OdbcFieldInfoRows(), 0);
    EXPECT_EQ(OdbcFieldInfoKeyRows(), 0);
    EXPECT_TRUE(OdbcFieldCell(0, 0).isEmpty());
    EXPECT_TRUE(OdbcFieldCell(1, 1).isEmpty());
}

TEST_F(OdbcFieldInfoTest, ScanStopsAtTheCountOrTheTableEnd) {
    struct Case {
        int rows;  // last row index of the table, -2 for no table
        int count; // the count as a damaged profile or a stopped import left it
        int scanned;
    } const cases[] = {
        {-2, 0, 0}, {-2, 5, 0}, {0, 0, 0},  {0, 3, 0}, {4, 4, 4},
        {4, 2, 2},  {4, 9, 4},  {4, -1, 0}, {6, 4, 4}, {3, 32767, 3},
    };
    for (const auto& c : cases) {
        OdbcFieldInfo.erase();
        if (c.rows >= -1)
            OdbcFieldInfo.redim(c.rows, 4);
        OdbcFieldInfoCount = static_cast<int16_t>(c.count);
        EXPECT_EQ(OdbcFieldInfoRows(), c.scanned) << c.rows << " " << c.count;

        // Copying the table and its count checks that the key rows follow the same rule.
        OdbcFieldInfoKey = OdbcFieldInfo;
        OdbcFieldInfoKeyCount = OdbcFieldInfoCount;
        EXPECT_EQ(OdbcFieldInfoKeyRows(), c.scanned) << c.rows << " " << c.count;
    }
}

TEST_F(OdbcFieldInfoTest, CellsOutsideTheTableReadEmptyAndTakeNoWrites) {
    OdbcFieldInfo.redim(2, 3);
    // The count, 5, exceeds the 2 rows on purpose. The checks below show that cell bounds come
    // from the table and not from the count.
    OdbcFieldInfoCount = 5;
    ASSERT_TRUE(SetOdbcFieldCell(1, OdbcSlot::Name, QStringLiteral("Name")));
    ASSERT_TRUE(SetOdbcFieldCell(1, OdbcSlot::Size, QStringLiteral("50")));
    ASSERT_TRUE(SetOdbcFieldCell(1, OdbcSlot::Type, QStringLiteral("TEXT")));
    EXPECT_EQ(OdbcFieldCell(1, OdbcSlot::Name).toString(), QStringLiteral("Name"));
    EXPECT_EQ(OdbcFieldCell(1, OdbcSlot::Type).toString(), QStringLiteral("TEXT"));

    const rt::Table before = OdbcFieldInfo;
    // Rows 3 and 5 lie within the count but past the table, slot 4 is past 3, and indices are
    // refused when negative or as large as 32767.
    for (auto [row, slot] : {std::pair{3, 1}, {5, 1}, {1, 4}, {-1, 1}, {1, -1}, {32767, 3}}) {
        EXPECT_TRUE(OdbcFieldCell(row, slot).isEmpty()) << row << "," << slot;
        EXPECT_FALSE(SetOdbcFieldCell(row, slot, QStringLiteral("x"))) << row << "," << slot;
    }
    EXPECT_EQ(OdbcFieldInfo, before);

    // The key table keeps its own bounds.
    OdbcFieldInfoKey.redim(1, 4);
    // The key table was dimensioned with one row, so row 2 is refused there whatever the main
    // table holds.
    EXPECT_TRUE(SetOdbcFieldKeyCell(1, OdbcSlot::Name, QStringLiteral("ID")));
    EXPECT_FALSE(SetOdbcFieldKeyCell(2, OdbcSlot::Name, QStringLiteral("ID")));
    EXPECT_EQ(OdbcFieldKeyCell(1, OdbcSlot::Name).toString(), QStringLiteral("ID"));
    EXPECT_TRUE(OdbcFieldKeyCell(2, OdbcSlot::Name).isEmpty());
}

// redim(0, 4) dimensions the table with only row 0. That gives zero rows to scan, yet the table
// still compares unequal to an undimensioned one.
TEST_F(OdbcFieldInfoTest, ATableOfOnlyRowZeroIsNotATableWithoutRows) {
    OdbcFieldInfo.redim(0, 4);
    EXPECT_TRUE(OdbcFieldInfo.dimensioned());
    EXPECT_EQ(OdbcFieldInfoRows(), 0);
    EXPECT_NE(OdbcFieldInfo, rt::Table());
}
