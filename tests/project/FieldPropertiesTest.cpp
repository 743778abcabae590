/*
 * Tests how SetDefaultFieldProperties turns the imported field table (OdbcFieldInfo: rows 1..n
 * holding name, size and type) into FieldInfo, which has one column per field and property slots
 * 1..37. It also tests how FieldColumnOf and the bounded cell accessors read that table. Each test
 * fills the imported table with importFields, calls SetDefaultFieldProperties with a column count
 * and the SQL Server boolean flag, then inspects cells. Both tables, their counts and three stored
 * options are process-wide or persisted, so the fixture clears them before and after every test.
 * Options must be saved before SetDefaultFieldProperties runs, because that call is the only point
 * where they are read.
 */
#include "project/FieldProperties.h"
#include "platform/Settings.h"
#include "project/OdbcFieldInfo.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <vector>

using namespace project;
using rt::Kind;
using rt::Value;

namespace {

// The stored options these tests change. forgetOptions removes each one, so a value left by
// another test or run never reaches an assertion.
const char* const OptionKeys[] = {"TEXTAREAWIDTH", "TEXTAREAHEIGHT", "currencyvar"};

void forgetOptions() {
    // Opens the INI file the application uses for its title and removes each key under its
    // section. sync writes the removal out before the next read.
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    for (const char* key : OptionKeys)
        s.remove(platform::SettingsSection + QLatin1Char('/') + QLatin1String(key));
    s.sync();
}

// Size is a Value rather than text, so a test can give a size of another kind, or none at all.
struct Field {
    const char* name;
    Value size;
    const char* type;
};

// The imported field table as an import leaves it: rows 1..n, slots 0..4.
void importFields(const std::vector<Field>& fields) {
    // Rows run 0..n with slots 0..4, and row 0 stays unused. Two fields, for example, give rows
    // 0..2.
    project::OdbcFieldInfo.redim(static_cast<int>(fields.size()), 4);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        project::SetOdbcFieldCell(row, project::OdbcSlot::Name, QString::fromUtf8(fields[i].name));
        project::SetOdbcFieldCell(row, project::OdbcSlot::Size, fields[i].size);
        project::SetOdbcFieldCell(row, project::OdbcSlot::Type, QString::fromUtf8(fields[i].type));
    }
    // The count is set separately from the rows. Code that scans the table reads it as the number
    // of valid rows.
    project::OdbcFieldInfoCount = static_cast<int16_t>(fields.size());
}

Value text(const char* s) {
    return Value(QString::fromUtf8(s));
}
// Flags are 16-bit integers, so the expected values must be built as integers and not as text.
Value flag(int on) {
    return Value::integer(on);
}

class FieldPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Erasing leaves both tables undimensioned, and the counts go back to 0 to match.
    static void reset() {
        forgetOptions();
        project::OdbcFieldInfo.erase();
        project::OdbcFieldInfoCount = 0;
        FieldInfo.erase();
        FieldInfoCount = 0;
    }
};

} // namespace

// A plain TEXT field sits before the field under test. Column 1 thus shows that the SQL Server
// flag changes the yes/no values of every column, while the type word changes only its own column.
TEST_F(FieldPropertiesTest, DefaultsOfEachTypeWord) {
    using namespace FieldSlot;
    // What differs between type words; every other slot is the same for all.
    struct Case {
        const char* type;
        bool sqlServer;
        Value defaultValue;
        int isBoolean, isMemo, isCurrency, isDateTime;
        Value currencySymbol, dateTimeFormat;
    };
    const Value none;
    // Type words match exactly and case-sensitively, so "boolean", "Currency" and the empty word
    // all get plain defaults. BOOLEAN defaults to "False", or to "0" with the flag. CURRENCY takes
    // "EUR" because forgetOptions removed the stored symbol.
    const Case cases[] = {
        {"TEXT", false, text(""), 0, 0, 0, 0, none, none},
        {"NUMBER", false, text(""), 0, 0, 0, 0, none, none},
        {"MEMO", false, text(""), 0, 1, 0, 0, none, none},
        {"BOOLEAN", false, text("False"), 1, 0, 0, 0, none, none},
        {"BOOLEAN", true, text("0"), 1, 0, 0, 0, none, none},
        {"DATETIME", false, text(""), 0, 0, 0, 1, none, text("dd-mm-yy hh:mi:ss")},
        {"CURRENCY", false, text(""), 0, 0, 1, 0, text("EUR"), none},
        {"CURRENCY", true, text(""), 0, 0, 1, 0, text("EUR"), none},
        {"", false, text(""), 0, 0, 0, 0, none, none},
        {"", true, text(""), 0, 0, 0, 0, none, none},
        {"boolean", false, text(""), 0, 0, 0, 0, none, none},
        {"Currency", true, text(""), 0, 0, 0, 0, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.sqlServer ? " with SQL Server booleans" : ""));
        // Re-imported on each pass, so every case starts from two fresh rows.
        importFields({{"Before", text("10"), "TEXT"}, {"Field", text("25"), c.type}});
        SetDefaultFieldProperties(project::OdbcFieldInfoCount, c.sqlServer);

        // A count of 2 gives columns 0..2 and slots 0..37. Column 0 and slot 0 are spare.
        ASSERT_EQ(FieldInfo.ubound1(), 2);
        ASSERT_EQ(FieldInfo.ubound2(), 37);
        const std::vector<std::pair<int, Value>> expected = {
            {FieldName, text("Field")},
            {DefaultValue, c.defaultValue},
            {Label, text("Field")},
            {AsDropdown, flag(0)},
            {DropdownStyle, flag(0)},
            {ListStyle, flag(0)},
            {DropdownValues, text("")},
            {ListSize, text("3")},
            {Tooltip, text("")},
            {CheckboxStyle, flag(0)},
            {FieldLength, text("25")},
            {IsBoolean, flag(c.isBoolean)},
            {YesNoFirstValue, c.sqlServer ? text("-1") : text("True")},
            {YesNoFirstChoice, text("True")},
            {YesNoSecondValue, c.sqlServer ? text("0") : text("False")},
            {YesNoSecondChoice, text("False")},
            {IsMemo, flag(c.isMemo)},
            {MemoWidth, text("30")},
            {MemoHeight, text("3")},
            {IsCurrency, flag(c.isCurrency)},
            {CurrencySymbol, c.currencySymbol},
            {IsDateTime, flag(c.isDateTime)},
            {DateTimeFormat, c.dateTimeFormat},
            {ValuesComeFrom, text("Data from list")},
            {ValueTable, text("")},
            {ValueField, text("")},
            {FillWithCurrentDate, flag(0)},
            {CanNotBeEmpty, flag(0)},
            {MinLength, text("Do not check")},
            {MaxLength, text("Do not check")},
            {MustBeEmail, flag(0)},
            {RadioStyle, flag(0)},
            {ScrollingTextBox, flag(0)},
            {DropdownWithKey, flag(0)},
            {KeyTable, text("")},
            {KeyField, text("")},
            {KeyFieldToShow, text("")},
        };
        // Keeps this list in step with the 37 property slots.
        ASSERT_EQ(expected.size(), 37u);
        for (const auto& [slot, value] : expected)
            // The kind is part of the value: a flag is a 16-bit integer,
            // never the text "0" or a Boolean.
            EXPECT_EQ(FieldInfoCell(2, slot), value) << "slot " << slot;

        // Column 0 and slot 0 stay empty.
        for (int slot = 0; slot <= 37; ++slot)
            EXPECT_TRUE(FieldInfoCell(0, slot).isEmpty()) << "slot " << slot;
        EXPECT_TRUE(FieldInfoCell(1, 0).isEmpty());
        EXPECT_TRUE(FieldInfoCell(2, 0).isEmpty());
        // The column before is a plain text field whatever the option.
        EXPECT_EQ(FieldInfoCell(1, DefaultValue), text(""));
        // The flag reaches the TEXT column too. Only the default value depends on the type word.
        EXPECT_EQ(FieldInfoCell(1, YesNoFirstValue), c.sqlServer ? text("-1") : text("True"));
    }
}

// Width and height fill MemoWidth and MemoHeight in every column, not just in MEMO ones. The
// currency option fills CurrencySymbol only for CURRENCY fields and leaves column 1 empty.
TEST_F(FieldPropertiesTest, OptionsAreReadAtImportAndOnlyThen) {
    using namespace FieldSlot;
    platform::SaveAppSetting(QStringLiteral("TEXTAREAWIDTH"), QStringLiteral("60"));
    platform::SaveAppSetting(QStringLiteral("TEXTAREAHEIGHT"), QStringLiteral("8"));
    platform::SaveAppSetting(QStringLiteral("currencyvar"), QStringLiteral("USD"));
    importFields({{"Notes", text("1"), "MEMO"}, {"Price", text("8"), "CURRENCY"}});
    SetDefaultFieldProperties(2, false);
    for (int c : {1, 2}) {
        EXPECT_EQ(FieldInfoCell(c, MemoWidth), text("60"));
        EXPECT_EQ(FieldInfoCell(c, MemoHeight), text("8"));
    }
    EXPECT_TRUE(FieldInfoCell(1, CurrencySymbol).isEmpty());
    EXPECT_EQ(FieldInfoCell(2, CurrencySymbol), text("USD"));

    // A changed option reaches the next import, not the table there is.
    platform::SaveAppSetting(QStringLiteral("TEXTAREAWIDTH"), QStringLiteral("90"));
    platform::SaveAppSetting(QStringLiteral("currencyvar"), QStringLiteral("GBP"));
    EXPECT_EQ(FieldInfoCell(1, MemoWidth), text("60"));
    EXPECT_EQ(FieldInfoCell(2, CurrencySymbol), text("USD"));
    // Only a rebuild picks up the values saved above.
    SetDefaultFieldProperties(2, false);
    EXPECT_EQ(FieldInfoCell(1, MemoWidth), text("90"));
    EXPECT_EQ(FieldInfoCell(2, CurrencySymbol), text("GBP"));
}

// The count argument sizes FieldInfo, but FieldInfoCount is a separate variable that the rebuild
// leaves at 7. A rebuild also writes every slot again, which discards edits made through
// SetFieldInfoCell.
TEST_F(FieldPropertiesTest, RebuildDiscardsEditsAndLeavesTheCountAlone) {
    using namespace FieldSlot;
    importFields({{"Name", text("50"), "TEXT"}});
    FieldInfoCount = 7;
    SetDefaultFieldProperties(1, false);
    EXPECT_EQ(FieldInfoCount, 7);
    ASSERT_TRUE(SetFieldInfoCell(1, Label, text("Customer name")));
    ASSERT_TRUE(SetFieldInfoCell(1, CanNotBeEmpty, flag(1)));
    SetDefaultFieldProperties(1, false);
    EXPECT_EQ(FieldInfoCell(1, Label), text("Name"));
    EXPECT_EQ(FieldInfoCell(1, CanNotBeEmpty), flag(0));
}

// A row with an empty name gives an empty name and label. A missing size stays empty, and an
// integer size stays an integer. A count of 4 over two imported rows gives columns 3 and 4 with no
// name but with all the other defaults.
TEST_F(FieldPropertiesTest, SizeIsCopiedWithItsKindAndMissingRowsGiveEmptyColumns) {
    using namespace FieldSlot;
    // A row without a name, a size of another kind, and a count beyond the
    // imported rows (as an import that stopped half-way can leave it).
    importFields({{"", Value(), "TEXT"}, {"Qty", Value::integer(5), "NUMBER"}});
    SetDefaultFieldProperties(4, false);
    ASSERT_EQ(FieldInfo.ubound1(), 4);
    EXPECT_TRUE(FieldInfoCell(1, FieldName).toString().isEmpty());
    EXPECT_TRUE(FieldInfoCell(1, Label).toString().isEmpty());
    EXPECT_TRUE(FieldInfoCell(1, FieldLength).isEmpty());
    EXPECT_EQ(FieldInfoCell(2, FieldLength), Value::integer(5));
    for (int c : {3, 4}) {
        EXPECT_TRUE(FieldInfoCell(c, FieldName).isEmpty());
        EXPECT_EQ(FieldInfoCell(c, DefaultValue), text(""));
        EXPECT_EQ(FieldInfoCell(c, ListSize), text("3"));
    }
}

// Count 0 still dimensions column 0 with all 37 slots. With FieldInfoCount at 0, no column is
// scanned, so every name, even an empty one, gives 0.
TEST_F(FieldPropertiesTest, CountZeroLeavesOnlyTheEmptyColumn) {
    importFields({{"A", text("1"), "TEXT"}});
    SetDefaultFieldProperties(0, false);
    EXPECT_EQ(FieldInfo.ubound1(), 0);
    EXPECT_EQ(FieldInfo.ubound2(), 37);
    FieldInfoCount = 0;
    EXPECT_EQ(FieldColumnOf(QStringLiteral("A")), 0);
    EXPECT_EQ(FieldColumnOf(QString()), 0);
}

// "Name" appears in columns 2 and 4, and the lookup answers 4, so the last match wins. Matching is
// exact: "NAME", "Nam" and "Name " with a trailing space all give 0, the not-found answer.
TEST_F(FieldPropertiesTest, FieldColumnOf) {
    importFields({{"ID", text("6"), "NUMBER"},
                  {"Name", text("50"), "TEXT"},
                  {"name", text("50"), "TEXT"},
                  {"Name", text("50"), "TEXT"},
                  {"Tail", text("5"), "TEXT"}});
    SetDefaultFieldProperties(5, false);
    FieldInfoCount = 5;
    struct Case {
        const char* name;
        int column;
    } const cases[] = {
        {"ID", 1}, {"Name", 4}, {"name", 3}, {"NAME", 0}, {"Nam", 0}, {"Name ", 0}, {"Tail", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldColumnOf(QString::fromUtf8(c.name)), c.column) << c.name;

    // The count bounds the scan...
    FieldInfoCount = 3;
    // With the count at 3, column 4 is out of reach, so the earlier duplicate in column 2 is
    // found. Tail in column 5 is not found.
    EXPECT_EQ(FieldColumnOf(QStringLiteral("Name")), 2);
    EXPECT_EQ(FieldColumnOf(QStringLiteral("Tail")), 0);
    // ...and a count beyond the table (a damaged profile) stops at its end.
    FieldInfoCount = 30000;
    // The scan is clamped to the real column count, 5, however large FieldInfoCount is.
    EXPECT_EQ(FieldInfoColumns(), 5);
    EXPECT_EQ(FieldColumnOf(QStringLiteral("Tail")), 5);
}

// Before any table exists there are no columns, so even column 0 refuses a write.
TEST_F(FieldPropertiesTest, CellsOutsideTheTableReadEmptyAndTakeNoWrites) {
    EXPECT_EQ(FieldInfoColumns(), 0);
    EXPECT_TRUE(FieldInfoCell(1, FieldSlot::Label).isEmpty());
    EXPECT_FALSE(SetFieldInfoCell(0, FieldSlot::Label, text("x")));

    importFields({{"A", text("1"), "TEXT"}});
    SetDefaultFieldProperties(1, false);
    // A count of 3 does not widen a table that has columns 0..1. Column 2, slot 38 and negative
    // indices are all outside, and the table compares equal to its copy after the attempted
    // writes.
    FieldInfoCount = 3;
    const rt::Table before = FieldInfo;
    for (auto [column, slot] : {std::pair{2, 3}, {1, 38}, {-1, 3}, {1, -1}}) {
        EXPECT_TRUE(FieldInfoCell(column, slot).isEmpty());
        EXPECT_FALSE(SetFieldInfoCell(column, slot, text("x")));
    }
    EXPECT_EQ(FieldInfo, before);
    // Column 0 is inside the table: a lookup that found nothing writes there.
    EXPECT_TRUE(SetFieldInfoCell(0, FieldSlot::Label, text("x")));
    // The write into column 0 succeeded, yet the lookup still answers 0, the same value it gives
    // when nothing is found.
    EXPECT_EQ(FieldColumnOf(QStringLiteral("x")), 0);
}
