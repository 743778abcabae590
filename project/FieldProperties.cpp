/*
 * Fills and queries the shared FieldInfo table of per-field properties, with one column per field
 * numbered from 1 and one slot per FieldSlot entry. SetDefaultFieldProperties reads each field's
 * type, name and size from the ODBC field table for columns 1 to Count, so that table must be
 * filled first. It then writes a default for each property, taking memo size and currency symbol
 * from the application settings. FieldColumnOf finds a field's column by its name.
 */
#include "project/FieldProperties.h"

#include "platform/Settings.h"
#include "project/OdbcFieldInfo.h"

#include <algorithm>

namespace project {

// Shared program-wide; SetDefaultFieldProperties resizes it to the field count and rewrites each
// column.
rt::Table FieldInfo;
int16_t FieldInfoCount = 0;

int FieldInfoColumns() {
    return project::ScanLimit(FieldInfo, FieldInfoCount);
}

const rt::Value& FieldInfoCell(int column, int slot) {
    return project::CellOrEmpty(FieldInfo, column, slot);
}

bool SetFieldInfoCell(int column, int slot, const rt::Value& value) {
    return project::SetCellInside(FieldInfo, column, slot, value);
}

void SetDefaultFieldProperties(int16_t Count, bool SqlServerBooleans) {
    using namespace FieldSlot;
    // A negative Count is treated as 0, which gives an empty table.
    const int columns = std::max<int>(Count, 0);
    FieldInfo.redim(columns, Last);

    // Flags are stored as integer 1 or 0, not as text.
    const auto flag = [](bool on) { return rt::Value::integer(on ? 1 : 0); };
    for (int c = 1; c <= columns; ++c) {
        const QString type = project::OdbcFieldCell(c, project::OdbcSlot::Type).toString();
        // Type names are compared exactly, so only these upper-case spellings set the flags.
        const bool isBoolean = type == QLatin1String("BOOLEAN");
        const bool isMemo = type == QLatin1String("MEMO");
        const bool isCurrency = type == QLatin1String("CURRENCY");
        const bool isDateTime = type == QLatin1String("DATETIME");
        const rt::Value& name = project::OdbcFieldCell(c, project::OdbcSlot::Name);
        // Writes into column c; the bool that SetFieldInfoCell returns is not checked.
        auto set = [c](int slot, const rt::Value& v) { SetFieldInfoCell(c, slot, v); };

        set(FieldName, name);
        QString defaultValue;
        // Only booleans get a default: "0" with SqlServerBooleans, otherwise "False"; other fields
        // get empty text. The yes/no values below follow the same switch, giving -1/0 or
        // True/False.
        if (isBoolean)
            defaultValue = SqlServerBooleans ? QStringLiteral("0") : QStringLiteral("False");
        set(DefaultValue, defaultValue);
        set(Label, name);
        set(AsDropdown, flag(false));
        set(DropdownStyle, flag(false));
        set(ListStyle, flag(false));
        set(DropdownValues, QString());
        set(ListSize, QStringLiteral("3"));
        set(Tooltip, QString());
        set(CheckboxStyle, flag(false));
        set(FieldLength, project::OdbcFieldCell(c, project::OdbcSlot::Size));
        set(IsBoolean, flag(isBoolean));
        set(YesNoFirstValue, SqlServerBooleans ? QStringLiteral("-1") : QStringLiteral("True"));
        set(YesNoFirstChoice, QStringLiteral("True"));
        set(YesNoSecondValue, SqlServerBooleans ? QStringLiteral("0") : QStringLiteral("False"));
        set(YesNoSecondChoice, QStringLiteral("False"));
        set(IsMemo, flag(isMemo));
        // Read for every field, so a changed option reaches the next import.
        set(MemoWidth,
            platform::GetAppSetting(QStringLiteral("TEXTAREAWIDTH"), QStringLiteral("30")));
        set(MemoHeight,
            platform::GetAppSetting(QStringLiteral("TEXTAREAHEIGHT"), QStringLiteral("3")));
        set(IsCurrency, flag(isCurrency));
        // Only currency fields get a symbol, read from the currencyvar setting with EUR as the
        // fallback. Other columns get no write to this slot, and likewise to DateTimeFormat below.
        if (isCurrency)
            set(CurrencySymbol,
                platform::GetAppSetting(QStringLiteral("currencyvar"), QStringLiteral("EUR")));
        set(IsDateTime, flag(isDateTime));
        if (isDateTime)
            set(DateTimeFormat, QStringLiteral("dd-mm-yy hh:mi:ss"));
        set(ValuesComeFrom, QStringLiteral("Data from list"));
        set(ValueTable, QString());
        set(ValueField, QString());
        set(FillWithCurrentDate, flag(false));
        set(CanNotBeEmpty, flag(false));
        set(MinLength, QStringLiteral("Do not check"));
        set(MaxLength, QStringLiteral("Do not check"));
        set(MustBeEmail, flag(false));
        set(RadioStyle, flag(false));
        set(ScrollingTextBox, flag(false));
        set(DropdownWithKey, flag(false));
        set(KeyTable, QString());
        set(KeyField, QString());
        set(KeyFieldToShow, QString());
    }
}

// Returns the last column whose name matches exactly, or 0 when none does; with "Id" in columns 2
// and 5, the result is 5.
int FieldColumnOf(const QString& name) {
    int column = 0;
    const int last = FieldInfoColumns();
    for (int c = 1; c <= last; ++c)
        if (FieldInfoCell(c, FieldSlot::FieldName).toString() == name)
            column = c;
    return column;
}

} // namespace project
