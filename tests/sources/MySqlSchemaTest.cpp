// The MySQL type map and the texts a MySQL listing builds, without a server.
#include "sources/MySqlSchema.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "platform/Odbc.h"
#include "runtime/Error.h"
#include "sources/ConnectLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace sources;

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

} // namespace

// Each type text goes to MySQLTypeToFieldType with both outputs preset to "?". A row expecting "?"
// and "?" therefore shows that the call wrote neither output, not that it wrote "?". The rows also
// fix other rules. Case does not matter ("TinyInt(1)"). Empty parentheses fall back to the name's
// default size ("varchar()" gives "30"). A leading space makes the name unknown (" int(11)"). Text
// after the closing parenthesis is ignored ("int(11) unsigned"). A suffix with no parentheses is
// not ("int unsigned").
TEST(MySQLTypeToFieldType, TypeTable) {
    // One row: the column type as a MySQL listing gives it, then the type word and the size the
    // two outputs should hold afterwards.
    struct Case {
        const char* type;
        const char* word; // what the outputs held before: "?" and "?" when unknown
        const char* size;
    } const cases[] = {
        // Sizes in parentheses are taken as they stand.
        {"varchar(30)", "TEXT", "30"},
        {"varchar(255)", "TEXT", "255"},
        {"int(11) unsigned", "NUMBER", "11"},
        {"smallint(6)", "NUMBER", "6"},
        {"TinyInt(1)", "NUMBER", "1"},
        {"TINYINT(4)", "NUMBER", "4"},
        {"decimal(10,2)", "NUMBER", "10,2"},
        {"enum('y','n')", "MEMO", "'y','n'"},
        {"set('a','b')", "MEMO", "'a','b'"},
        {"timestamp(14)", "DATETIME", "14"},
        {"char(5)", "TEXT", "5"},
        {"year(4)", "NUMBER", "4"},
        {"bit(1)", "NUMBER", "1"},
        {"float(7,4)", "NUMBER", "7,4"},
        {"double(16,4) unsigned zerofill", "NUMBER", "16,4"},
        {"varchar()", "TEXT", "30"},
        // Without parentheses each name has its default size.
        {"tinyint", "NUMBER", "3"},
        {"smallint", "NUMBER", "6"},
        {"mediumint", "NUMBER", "8"},
        {"int", "NUMBER", "11"},
        {"integer", "NUMBER", "11"},
        {"bigint", "NUMBER", "20"},
        {"float", "NUMBER", "5"},
        {"double", "NUMBER", "24"},
        {"double precision", "NUMBER", "24"},
        {"real", "NUMBER", "24"},
        {"decimal", "NUMBER", "24"},
        {"numeric", "NUMBER", "24"},
        {"date", "DATETIME", "5"},
        {"datetime", "DATETIME", "10"},
        {"timestamp", "DATETIME", "10"},
        {"time", "DATETIME", "10"},
        {"year", "NUMBER", "4"},
        {"bit", "NUMBER", "1"},
        {"bool", "TEXT", "1"},
        {"char", "TEXT", "1"},
        {"tinyblob", "TEXT", "255"},
        {"tinytext", "TEXT", "255"},
        {"blob", "MEMO", "255"},
        {"text", "MEMO", "255"},
        {"mediumblob", "MEMO", "255"},
        {"mediumtext", "MEMO", "255"},
        {"longblob", "MEMO", "255"},
        {"longtext", "MEMO", "255"},
        {"enum", "MEMO", "255"},
        {"set", "MEMO", "5"},
        {"varchar", "TEXT", "30"},
        // Unknown base names leave both outputs alone.
        {"int unsigned", "?", "?"},
        {"geometry", "?", "?"},
        {"(5)", "?", "?"},
        {"", "?", "?"},
        {" int(11)", "?", "?"},
        {"varbinary(10)", "?", "?"},
        {"json", "?", "?"},
        // An opening parenthesis without its closing one runs to the end.
        {"varchar(12", "TEXT", "12"},
    };
    for (const auto& c : cases) {
        // The marker must be set before every call, because only a recognised base name overwrites
        // these outputs.
        QString word = QStringLiteral("?");
        QString size = QStringLiteral("?");
        MySQLTypeToFieldType(QString::fromUtf8(c.type), word, size);
        // Streaming c.type names the failing row in the gtest message, since one test covers the
        // whole table.
        EXPECT_EQ(s(word), c.word) << c.type;
        EXPECT_EQ(s(size), c.size) << c.type;
    }
}

// MySqlConnectText puts the four values, in the order DSN, database, uid, pwd, behind an "ODBC;"
// prefix. A value is wrapped in braces, with each "}" doubled, when it holds ";" or "}" or starts
// or ends with a space. HidePasswords then turns a non-empty pwd value into four stars, braces
// included, whatever its length. An empty password stays "pwd=".
TEST(MySqlConnectText, ValuesThatCouldEndTheirAttributeAreBraced) {
    // One row: the four inputs, the exact connect text expected, and that text as HidePasswords
    // shows it.
    struct Case {
        const char* dsn;
        const char* database;
        const char* uid;
        const char* pwd;
        const char* text;
        const char* shown;
    } const cases[] = {
        {"shop", "sales", "web", "secret", "ODBC;DSN=shop;database=sales;uid=web;pwd=secret",
         "ODBC;DSN=shop;database=sales;uid=web;pwd=****"},
        {"", "", "", "", "ODBC;DSN=;database=;uid=;pwd=", "ODBC;DSN=;database=;uid=;pwd="},
        {"(None)", "my db", "a`b", "x", "ODBC;DSN=(None);database=my db;uid=a`b;pwd=x",
         "ODBC;DSN=(None);database=my db;uid=a`b;pwd=****"},
        // A ";" in a password cannot add an attribute of its own.
        {"shop", "sales", "web", "a;DSN=other",
         "ODBC;DSN=shop;database=sales;uid=web;pwd={a;DSN=other}",
         "ODBC;DSN=shop;database=sales;uid=web;pwd=****"},
        {"shop", "sa;les", "w}e{b", "p}w",
         "ODBC;DSN=shop;database={sa;les};uid={w}}e{b};pwd={p}}w}",
         "ODBC;DSN=shop;database={sa;les};uid={w}}e{b};pwd=****"},
        {" shop", "sales", "web", "pw ", "ODBC;DSN={ shop};database=sales;uid=web;pwd={pw }",
         "ODBC;DSN={ shop};database=sales;uid=web;pwd=****"},
    };
    for (const auto& c : cases) {
        const QString text =
            MySqlConnectText(QString::fromUtf8(c.dsn), QString::fromUtf8(c.database),
                             QString::fromUtf8(c.uid), QString::fromUtf8(c.pwd));
        // Example from the fifth row: "w}e{b" needs braces because of its "}", which is doubled,
        // giving "{w}}e{b}". The "{" inside needs no escape.
        EXPECT_EQ(s(text), c.text);
        EXPECT_EQ(s(HidePasswords(text)), c.shown);

        // The driver manager reads back exactly the values given.
        const auto attributes = platform::odbc::ParseConnectionString(text.mid(5));
        // mid(5) drops the five characters of "ODBC;", so the parser sees only the attribute list.
        // Exactly four attributes show that no braced value split off one of its own, as
        // "a;DSN=other" would without braces.
        ASSERT_EQ(attributes.size(), 4u) << c.text;
        // Attributes come back in the order they were written, so the index fixes which value is
        // checked.
        EXPECT_EQ(s(attributes[0].value), c.dsn);
        EXPECT_EQ(s(attributes[1].value), c.database);
        EXPECT_EQ(s(attributes[2].value), c.uid);
        EXPECT_EQ(s(attributes[3].value), c.pwd);
    }
}

// Each name is wrapped in backticks, and every backtick inside is doubled. Example: "``" has two
// inner backticks, which become four, and the outer pair makes six. An empty name still yields the
// two outer backticks.
TEST(QuoteMySqlName, BackticksAroundAndDoubledInside) {
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"items", "`items`"},
        {"my table", "`my table`"},
        {"a`b", "`a``b`"},
        {"``", "``````"},
        {"x`; DROP TABLE y; --", "`x``; DROP TABLE y; --`"},
        {"", "``"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(QuoteMySqlName(QString::fromUtf8(c.name))), c.quoted);
}

// The error carries the calling function's name and two diagnostic records, each with a state, a
// native number and a message. Neither text includes the function name or the states.
// MySqlFailureText starts with the first record's message and a CRLF. Each record then follows as
// "Error number: N", a lone CR, its message and a CRLF. MySqlErrorBlocks gives just those blocks.
TEST(MySqlFailureText, DescriptionThenOneBlockPerRecord) {
    const platform::odbc::OdbcError error(
        QStringLiteral("SQLDriverConnect"),
        {{QStringLiteral("28000"), 1045,
          QStringLiteral("[ma-3.1.20][10.11.6-MariaDB]Access denied for user 'web'")},
         {QStringLiteral("01000"), 0, QStringLiteral("[ma-3.1.20]General warning")}});
    EXPECT_EQ(s(MySqlFailureText(error)),
              "[ma-3.1.20][10.11.6-MariaDB]Access denied for user 'web'\r\n"
              "Error number: 1045\r[ma-3.1.20][10.11.6-MariaDB]Access denied for user 'web'\r\n"
              "Error number: 0\r[ma-3.1.20]General warning\r\n");
    EXPECT_EQ(s(MySqlErrorBlocks(error)),
              "Error number: 1045\r[ma-3.1.20][10.11.6-MariaDB]Access denied for user 'web'\r\n"
              "Error number: 0\r[ma-3.1.20]General warning\r\n");

    // Errors of our own carry their number and description.
    const rt::Error own(380, QStringLiteral("Invalid property value"));
    // An rt::Error is treated as a single record: its description, then one block with its own
    // number.
    EXPECT_EQ(s(MySqlFailureText(own)),
              "Invalid property value\r\nError number: 380\rInvalid property value\r\n");
}

// GetDSNs gets only the form, so it reaches the list through the combo box created on that form
// under the name "ecboDSNList". The next test shows a form without that control makes it throw.
TEST(GetDSNs, NoneComesFirstAndIsSelected) {
    forms::Form dialog(QStringLiteral("frmDsnTest"));
    forms::ComboBox ecboDSNList(&dialog, QStringLiteral("ecboDSNList"));
    GetDSNs(dialog);
    ASSERT_GE(ecboDSNList.ListCount(), 1);
    EXPECT_EQ(s(ecboDSNList.List(0)), "(None)");
    EXPECT_EQ(ecboDSNList.ListIndex(), 0);
    EXPECT_EQ(s(ecboDSNList.Text()), "(None)");

    QStringList names;
    // Index 0 is "(None)", so the data source names start at 1, and none of them may be blank.
    for (int i = 1; i < ecboDSNList.ListCount(); ++i) {
        EXPECT_FALSE(ecboDSNList.List(i).trimmed().isEmpty());
        names << ecboDSNList.List(i);
    }
    // Every data source is offered, whatever its driver.
    for (const char* var : {"VORN_TEST_MARIADB_DSN", "VORN_TEST_SQLITE_DSN", "VORN_TEST_PG_DSN"})
        if (const char* dsn = std::getenv(var); dsn && *dsn) {
            // Only variables that are set and non-empty are checked, so a machine without these
            // test sources still passes. The environment bytes are read in the local 8-bit
            // encoding.
            EXPECT_TRUE(names.contains(QString::fromLocal8Bit(dsn))) << var;
        }
}

// Without a control of that name on the form, GetDSNs throws rt::Error rather than filling
// nothing.
TEST(GetDSNs, ADialogWithoutTheListIsAnError) {
    forms::Form dialog(QStringLiteral("frmNoList"));
    EXPECT_THROW(GetDSNs(dialog), rt::Error);
}
