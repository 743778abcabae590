// The SQL Server type map and connection strings, and the schema commands
// against a SQL Server that cannot be reached through the FreeTDS driver.
#include "sources/MsSqlSchema.h"
#include "sources/frmMSSql.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Odbc.h"
#include "platform/Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using forms::testing::ScriptedInteraction;
using platform::AppTitle;
using sources::frmMSSql;
namespace odbc = platform::odbc;

namespace {

// Tests the SQL Server helpers in three parts. A table of ADO field types and defined sizes is
// checked against the type word, shown size and type name that MsSqlFieldTypeOf returns. The two
// connect-string builders are checked, including the brace quoting of values that hold separators.
// The three listing commands of frmMSSql are run against data sources that never answer, and each
// must raise a single exclamation box that carries the driver's text. The helper s turns a QString
// into a std::string so that gtest prints mismatches as readable text.
std::string s(const QString& text) {
    return text.toStdString();
}

// An unset variable gives an empty QString, so the caller treats an unset variable and an empty
// one alike as a reason to skip.
QString envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QString();
}

} // namespace

TEST(MsSqlFieldTypes, TypeWordsSizesAndNames) {
    using namespace odbc::ado;
    // Each row pairs an ADO type and a defined size with the expected word, shown size and name.
    // Rows with three empty strings are types that get no type word.
    const struct Case {
        int type;
        qint64 defined;
        const char* word;
        const char* size;
        const char* name;
    } cases[] = {
        {adSmallInt, 2, "NUMBER", "5", "adSmallInt"},
        {adInteger, 4, "NUMBER", "5", "adInteger"},
        {adSingle, 4, "NUMBER", "12", "adSingle"},
        {adDouble, 8, "NUMBER", "12", "adDouble"},
        {adCurrency, 8, "CURRENCY", "8", "adCurrency"},
        {adDate, 8, "DATETIME", "16", "adDate"},
        {adBSTR, 40, "TEXT", "40", "adBSTR"},
        {adBoolean, 2, "BOOLEAN", "5", "adBoolean"},
        {adDecimal, 16, "NUMBER", "10", "adDecimal"},
        {adTinyInt, 1, "NUMBER", "5", "adTinyInt"},
        {adUnsignedTinyInt, 1, "NUMBER", "10", "adUnsignedTinyInt"},
        {adUnsignedSmallInt, 2, "NUMBER", "8", "adUnsignedSmallInt"},
        {adUnsignedInt, 4, "NUMBER", "8", "adUnsignedInt"},
        {adBigInt, 8, "NUMBER", "5", "adBigInt"},
        {adUnsignedBigInt, 8, "NUMBER", "12", "adUnsignedBigInt"},
        {adChar, 50, "TEXT", "50", "adChar"},
        {adWChar, 3, "TEXT", "3", "adWChar"},
        {adNumeric, 19, "NUMBER", "8", "adNumeric"},
        {adDBDate, 6, "DATETIME", "16", "adDBDate"},
        {adDBTime, 6, "DATETIME", "16", "adDBTime"},
        {adDBTimeStamp, 16, "DATETIME", "16", "adDBTimeStamp"},
        {adVarNumeric, 19, "NUMBER", "12", "adVarNumeric"},
        {adVarChar, 255, "TEXT", "255", "adVarChar"},
        // Text longer than 255 shows 255, however long.
        {adVarChar, 256, "TEXT", "255", "adVarChar"},
        {adChar, 300, "TEXT", "255", "adChar"},
        {adLongVarChar, 2147483647, "TEXT", "255", "adLongVarChar"},
        {adLongVarChar, 0, "TEXT", "0", "adLongVarChar"},
        // Unicode text (nvarchar, ntext) is text like its narrow twin.
        {adVarWChar, 40, "TEXT", "40", "adVarChar"},
        {adLongVarWChar, 1073741823, "TEXT", "255", "adLongVarChar"},
        // No type word: the field is not listed.
        {adVariant, 16, "", "", ""},
        {adGUID, 16, "", "", ""},
        {adBinary, 10, "", "", ""},
        {adVarBinary, 10, "", "", ""},
        {adLongVarBinary, 0, "", "", ""},
        {adEmpty, 0, "", "", ""},
    };
    // The trace names the type number and size, because adVarChar, adChar and adLongVarChar each
    // appear in several rows and the type alone cannot tell them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " size " << c.defined);
        // From the rows: text sizes up to 255 show as given, anything above shows 255 (adVarChar
        // 256 gives "255"), and size 0 stays "0". The wide types adVarWChar and adLongVarWChar
        // report the narrow names adVarChar and adLongVarChar.
        const sources::MsSqlFieldType t = sources::MsSqlFieldTypeOf(c.type, c.defined);
        EXPECT_EQ(s(t.typeWord), c.word);
        EXPECT_EQ(s(t.size), c.size);
        EXPECT_EQ(s(t.typeName), c.name);
    }
}

TEST(MsSqlConnectStrings, ElementsInOrderWithOddValuesQuoted) {
    using sources::MsSqlConnectString;
    using sources::MsSqlPageConnectText;
    // A missing catalog (nullopt) drops the Initial catalog element entirely, while an empty
    // QString keeps it with an empty value.
    EXPECT_EQ(s(MsSqlConnectString("shop", std::nullopt, "web", "pw")),
              "PROVIDER=MSDASQL;DSN=shop;UID=web;PWD=pw;");
    EXPECT_EQ(s(MsSqlConnectString("shop", QStringLiteral("stock"), "web", "pw")),
              "PROVIDER=MSDASQL;DSN=shop;Initial catalog=stock;UID=web;PWD=pw;");
    // Empty values keep their element.
    EXPECT_EQ(s(MsSqlConnectString("(None)", QString(), "", "")),
              "PROVIDER=MSDASQL;DSN=(None);Initial catalog=;UID=;PWD=;");
    // A value cannot end its element early or add one of its own.
    EXPECT_EQ(s(MsSqlConnectString("a;b", QStringLiteral("x}y"), " u", "p;DSN=evil")),
              "PROVIDER=MSDASQL;DSN={a;b};Initial catalog={x}}y};UID={ u};PWD={p;DSN=evil};");
    // Parsing the quoted string back must give exactly the five elements PROVIDER, DSN, Initial
    // catalog, UID and PWD. Index 1 is DSN and index 4 is PWD, so "p;DSN=evil" stays one password
    // value. In the quoted form "x}y" became {x}}y} by doubling the closing brace, and " u" is
    // braced for its leading space.
    const auto parsed = odbc::ParseConnectionString(
        MsSqlConnectString("a;b", QStringLiteral("x}y"), " u", "p;DSN=evil"));
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[1].value, QStringLiteral("a;b"));
    EXPECT_EQ(parsed[4].value, QStringLiteral("p;DSN=evil"));

    // The page text has no PROVIDER element, names the catalog Database= and always includes it.
    // Only the password holding ';' is braced here.
    EXPECT_EQ(s(MsSqlPageConnectText("shop", "stock", "web", "pw")),
              "DSN=shop;Database=stock;UID=web;PWD=pw;");
    EXPECT_EQ(s(MsSqlPageConnectText("shop", "stock", "", "")),
              "DSN=shop;Database=stock;UID=;PWD=;");
    EXPECT_EQ(s(MsSqlPageConnectText("shop", "stock", "web", "a;b")),
              "DSN=shop;Database=stock;UID=web;PWD={a;b};");
}

// The three commands against a SQL Server nobody answers for: the driver's
// text reaches the user, and nothing is listed.
TEST(MsSqlUnreachable, EveryCommandShowsTheDriversText) {
    // Needs a data source that points at a port where no SQL Server listens; without one the test
    // skips.
    const QString closedDsn = envText("VORN_TEST_MSSQL_CLOSED_DSN");
    if (closedDsn.isEmpty())
        GTEST_SKIP() << "VORN_TEST_MSSQL_CLOSED_DSN not set (scripts/test registers the "
                        "FreeTDS data source through scripts/test-servers)";
    // The second source is the literal "(None)" entry, which the driver manager cannot resolve to
    // any data source.
    const struct Source {
        const char* name;
        QString dsn;
        const char* expected;
    } sources[] = {
        {"FreeTDS on a closed port", closedDsn,
         "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not "
         "exist"},
        {"(None)", QStringLiteral("(None)"), "Data source name not found"},
    };
    // The shown connect strings mask the password as ****. Only the table and field commands add
    // Initial catalog, taken from eSelectedDatabaseName.
    const struct Command {
        const char* name;
        std::function<void(frmMSSql&)> press;
        const char* shown; // the connect string shown, with %1 for the data source
    } commands[] = {
        {"databases", [](frmMSSql& d) { d.eDoListDatabases.setValue(true); },
         "PROVIDER=MSDASQL;DSN=%1;UID=sa;PWD=****;"},
        {"tables", [](frmMSSql& d) { d.eListTables.setValue(true); },
         "PROVIDER=MSDASQL;DSN=%1;Initial catalog=shop;UID=sa;PWD=****;"},
        {"fields", [](frmMSSql& d) { d.eGetFields.setValue(true); },
         "PROVIDER=MSDASQL;DSN=%1;Initial catalog=shop;UID=sa;PWD=****;"},
    };
    for (const auto& source : sources) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(source.name) + ", " + command.name);
            // A fresh interaction script and dialog for each source/command pair keeps message
            // expectations and control state from leaking between pairs.
            ScriptedInteraction ui;
            frmMSSql d;
            forms::Load(d);
            d.ecboDSNList.setText(source.dsn);
            d.eUID.setText(QStringLiteral("sa"));
            d.ePWD.setText(QStringLiteral("s3cret"));
            d.eSelectedDatabaseName.setText(QStringLiteral("shop"));
            d.eSelectedTable.setText(QStringLiteral("items"));
            // What an earlier reading left.
            d.eNumOfFIelds.setText(QStringLiteral("4"));
            d.eNumOfKeysUInique.setText(QStringLiteral("2"));
            d.eKeySelected.setText(QStringLiteral("1"));
            d.eKeysFlexGrid.AddItem(QStringLiteral("0\tKey name\tDefinition"));

            // The box is expected by title and icon; its text is checked afterwards through
            // seen().
            ui.expectMsgBox(AppTitle, QString(), forms::vbExclamation);
            command.press(d);
            ui.verify();
            ASSERT_EQ(ui.seen().size(), 1u);
            const QString text = ui.seen().front().text;
            EXPECT_TRUE(text.contains(QString::fromUtf8(source.expected))) << s(text);
            EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << s(text);
            // The typed password must never reach the message text.
            EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

            // arg fills the %1 in the expected string with this pair's data source.
            EXPECT_EQ(s(d.eTxtConnectStr.Text()),
                      s(QString::fromUtf8(command.shown).arg(source.dsn)));
            EXPECT_EQ(d.eListOfDatabase.ListCount(), 0);
            EXPECT_EQ(d.eListOfTables.ListCount(), 0);
            EXPECT_EQ(d.eFieldsFlexGrid.Rows(), 0);
            // The key grid held one row before the command and is empty after the failure.
            EXPECT_EQ(d.eKeysFlexGrid.Rows(), 0);
            EXPECT_EQ(d.eNumOfFIelds.Text(), QStringLiteral("4"));
            EXPECT_EQ(d.eNumOfKeysUInique.Text(), QStringLiteral("2"));
            EXPECT_EQ(d.eKeySelected.Text(), QStringLiteral("1"));

            // The counters promise rows the grids no longer hold.
            ui.expectMsgBox(AppTitle,
                            QStringLiteral("You have to load the fields from the ODBC source, "
                                           "before you can return to the Main form"),
                            forms::vbExclamation);
            // Although eNumOfFIelds still reads 4, Ok refuses with the load-fields message and the
            // dialog stays loaded.
            d.eOk.setValue(true);
            ui.verify();
            EXPECT_TRUE(d.Loaded());
        }
    }
}
