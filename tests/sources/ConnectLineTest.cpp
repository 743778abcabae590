/*
 * Tests how frmMain rebuilds the connection line in eFinalDSN from the chosen connection option,
 * the name box and the four MySQL boxes. They also check the side effects of a rebuild: the date
 * option, which caption over the name box is visible, and whether the MySQL boxes are enabled. The
 * source-kind radios are expected to clear the lists left by an earlier import and to pick a
 * connection and date option. Each case builds a fresh frmMain, and the fixture calls
 * forms::collectUnloaded after every test. The last tests check that the line's tooltip masks
 * passwords, and test HidePasswords directly.
 */
#include "sources/ConnectLine.h"
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <vector>

using workbench::frmMain;

namespace {

// Converts a UTF-8 literal so that quotes and non-ASCII bytes in the tables arrive unchanged.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The option of the date group that is set, by its caption.
QString dateOption(const frmMain& w) {
    // Joining every set option with "|" makes two set options fail the comparison instead of
    // passing as one; no set option gives an empty string.
    QStringList set;
    for (const forms::OptionButton* o :
         {&w.eDateFormatUS, &w.eDateFormatNonUS, &w.eDateMSSQLserver, &w.eDATEmySQLserver})
        if (o->Value())
            set << o->Caption();
    return set.join(QLatin1Char('|'));
}

// The four MySQL boxes and their four labels, which are always enabled or disabled together.
std::vector<forms::Control*> mySqlControls(frmMain& w) {
    return {&w.eMySqlserveraddressISP, &w.eMySqlDatabaseISP,           &w.eMySqlusernameISP,
            &w.eMySqlpasswordISP,      &w.eMySqlserveraddressISPLabel, &w.eMySqlDatabaseISPLabel,
            &w.eMySqlusernameISPLabel, &w.eMySqlpasswordISPLabel};
}

class ConnectLineTest : public ::testing::Test {
protected:
    // Runs after each test in this fixture, once the test's frmMain objects have gone out of
    // scope.
    void TearDown() override { forms::collectUnloaded(); }
};

} // namespace

TEST_F(ConnectLineTest, ConnectionOptionsWithName) {
    // The option is a pointer to member, so the same row can select the option on each fresh
    // frmMain.
    struct Case {
        forms::OptionButton frmMain::*option;
        const char* name;
        const char* line;
        bool databaseCaption; // lDatabasename shown instead of lDsnName
    } const cases[] = {
        {&frmMain::eDSNIsVar, "", "conntemp.open ", false},
        {&frmMain::eDSNIsVar, "DsnVar", "conntemp.open DsnVar", false},
        {&frmMain::eDSNIsASessionVar, "", "conntemp.open Session(\"\")", false},
        {&frmMain::eDSNIsASessionVar, "CUSTOMER", "conntemp.open Session(\"CUSTOMER\")", false},
        {&frmMain::eDSNIsASessionVar, "a\"b", "conntemp.open Session(\"a\"\"b\")", false},
        {&frmMain::eDSNisAString, "", "conntemp.open \"\"", false},
        {&frmMain::eDSNisAString, "MyDsn", "conntemp.open \"MyDsn\"", false},
        {&frmMain::eDSNisAString, "DSN=x;PWD=\"q\"", "conntemp.open \"DSN=x;PWD=\"\"q\"\"\"",
         false},
        {&frmMain::eDSNIsDSNLess, "",
         "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & Server.MapPath "
         "(\"\")",
         true},
        {&frmMain::eDSNIsDSNLess, "db/x.mdb",
         "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & Server.MapPath "
         "(\"db/x.mdb\")",
         true},
        {&frmMain::eDSNIsDSNLess, "d\"b.mdb",
         "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & Server.MapPath "
         "(\"d\"\"b.mdb\")",
         true},
    };
    // Each row is run twice, once with the name set before the option and once after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.line);
        // Name first, then the option; and option first, then the name.
        for (bool nameFirst : {true, false}) {
            // A fresh window for each order keeps state from the first run out of the second.
            frmMain w;
            // The MS SQL date is set first, so the US-format check below proves that the rebuild
            // reset it.
            w.eDateMSSQLserver.setValue(true);
            if (nameFirst) {
                w.eDSNName.setText(q(c.name));
                (w.*c.option).setValue(true);
            } else {
                (w.*c.option).setValue(true);
                // Every change of the name rebuilds, and resets the date.
                if (*c.name)
                    w.eDateFormatNonUS.setValue(true);
                w.eDSNName.setText(q(c.name));
            }
            EXPECT_EQ(w.eFinalDSN.Text(), q(c.line));
            // Whichever order is used, the rebuild leaves the date at MS-Access US Format.
            EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
            EXPECT_EQ(w.lDatabasename.Visible(), c.databaseCaption);
            EXPECT_EQ(w.lDsnName.Visible(), !c.databaseCaption);
            EXPECT_TRUE(w.eDSNName.Visible());
            // For any option other than MySQL, every MySQL box and label stays disabled.
            for (forms::Control* m : mySqlControls(w))
                EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        }
    }
}

TEST_F(ConnectLineTest, MySqlForms) {
    struct Case {
        const char* server;
        const char* database;
        const char* user;
        const char* password;
        // Both "conntemp.open " and "conntemp.Open " are 14 characters long, so one tail serves
        // both forms.
        const char* tail; // the line after its first 14 characters
    } const cases[] = {
        {"", "", "", "", "\"DRIVER={MySql};server=;database=;uid=;pwd=\""},
        {"10.0.0.5", "shop", "web", "s3cret",
         "\"DRIVER={MySql};server=10.0.0.5;database=shop;uid=web;pwd=s3cret\""},
        {"db.example.com", "a\"b", "o\"neil", "p\"w\"",
         "\"DRIVER={MySql};server=db.example.com;database=a\"\"b;uid=o\"\"neil;pwd=p\"\"w\"\"\""},
        // A ";" or a brace cannot end a value early or add an attribute.
        {"h;port=1", "{x}", "u", "a;b}\"c",
         "\"DRIVER={MySql};server={h;port=1};database={{x}}};uid=u;pwd={a;b}}\"\"c}\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        frmMain w;
        // A name is set so the test can show that the MySQL line never uses it.
        w.eDSNName.setText(QStringLiteral("ignored"));
        w.eDSNisMYSql.setValue(true);
        w.eMySqlserveraddressISP.setText(q(c.server));
        w.eMySqlDatabaseISP.setText(q(c.database));
        w.eMySqlusernameISP.setText(q(c.user));
        w.eMySqlpasswordISP.setText(q(c.password));
        QString tail = q(c.tail);
        // Typing into a box writes the other form, whatever the option.
        QString typed = tail;
        // The form written while typing differs only in "Open" and a lower-case "driver=".
        typed.replace(QStringLiteral("DRIVER="), QStringLiteral("driver="));
        // When every box stays empty, the typed form is not checked.
        if (*c.server || *c.database || *c.user || *c.password) {
            EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.Open ") + typed);
        }

        // Choosing the option again writes its own form from the same boxes.
        w.eDSNIsVar.setValue(true);
        w.eDSNisMYSql.setValue(true);
        EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open ") + tail);
        EXPECT_EQ(dateOption(w), QStringLiteral("mySQL server format"));
        // With MySQL chosen, the name box and both of its captions are hidden.
        EXPECT_FALSE(w.eDSNName.Visible());
        EXPECT_FALSE(w.lDsnName.Visible());
        EXPECT_FALSE(w.lDatabasename.Visible());
        for (forms::Control* m : mySqlControls(w))
            EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();

        // Another option disables the boxes again; a box set from code still
        // writes the MySQL line.
        w.eDSNisAString.setValue(true);
        for (forms::Control* m : mySqlControls(w))
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open \"ignored\""));
        // A MySQL box changed from code writes the typed MySQL form again, even though the string
        // option stays selected and the date keeps its US reset.
        w.eMySqlDatabaseISP.setText(QStringLiteral("other"));
        EXPECT_TRUE(w.eFinalDSN.Text().startsWith(QStringLiteral("conntemp.Open \"driver=")));
        EXPECT_TRUE(w.eDSNisAString.Value());
        EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
    }
}

// Both a change of option and a change of name reset the date to US format, while a change in a
// MySQL box leaves it alone.
TEST_F(ConnectLineTest, EveryRebuildResetsTheDateOption) {
    frmMain w;
    w.eDSNisAString.setValue(true);
    EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open \"\""));
    EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
    w.eDateMSSQLserver.setValue(true);
    w.eDSNName.setText(QStringLiteral("D"));
    EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
    EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open \"D\""));

    // A MySQL box leaves the date option alone.
    w.eDateMSSQLserver.setValue(true);
    w.eMySqlusernameISP.setText(QStringLiteral("u"));
    EXPECT_EQ(dateOption(w), QStringLiteral("MS SQL server format"));
}

// With no connection option chosen, a name change keeps a hand-written line but still resets the
// date; the name box shows with neither caption.
TEST_F(ConnectLineTest, WithoutAConnectionOptionTheLineStays) {
    frmMain w;
    w.eFinalDSN.setText(QStringLiteral("conntemp.open myOwnLine"));
    w.eDateFormatNonUS.setValue(true);
    w.eDSNName.setText(QStringLiteral("abc"));
    EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open myOwnLine"));
    EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
    EXPECT_TRUE(w.eDSNName.Visible());
    EXPECT_FALSE(w.lDsnName.Visible());
    EXPECT_FALSE(w.lDatabasename.Visible());
    for (forms::Control* m : mySqlControls(w))
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
}

// Each source kind must clear the import lists and reset the sort; some kinds also pick a
// connection option and date.
TEST_F(ConnectLineTest, SourceKinds) {
    struct Case {
        forms::OptionButton frmMain::*kind;
        // After the choice; null: as they were before it.
        forms::OptionButton frmMain::*connection;
        const char* date;
    };
    using F = frmMain;
    // Access picks DSN-less, MySQL picks MySQL, MS SQL picks the string form, and ODBC picks
    // nothing.
    const Case cases[] = {
        {&F::eConveretAccessdatabaseRadio, &F::eDSNIsDSNLess, "MS-Access US Format"},
        {&F::eConvertODBCdatabaseRadio, nullptr, nullptr},
        {&F::eConvertMYsqlRadio, &F::eDSNisMYSql, "mySQL server format"},
        {&F::eConvertMSSQLserverRadio, &F::eDSNisAString, "MS SQL server format"},
    };
    for (const auto& c : cases) {
        frmMain w;
        SCOPED_TRACE((w.*c.kind).Name().toStdString());
        // A project with lists filled by an earlier import, a line edited by
        // hand and options of the user's own.
        w.eDSNIsVar.setValue(true);
        w.eFinalDSN.setText(QStringLiteral("conntemp.open handMade"));
        w.eDateFormatNonUS.setValue(true);
        for (forms::ListBox* l : {&w.eListOfFields, &w.eListOfIndex, &w.eListOfFIeldsSelected,
                                  &w.eSearchField, &w.eDatabases})
            l->AddItem(QStringLiteral("Item"));
        for (forms::ComboBox* cb : {&w.eKeysort, &w.eManuelUniqeKey}) {
            cb->AddItem(QStringLiteral("Item"));
            cb->setText(QStringLiteral("Item"));
        }
        w.eSortDescending.setValue(true);
        w.eGraphichFieldName.AddItem(QStringLiteral("Photo"));

        (w.*c.kind).setValue(true);

        for (forms::ListBox* l : {&w.eListOfFields, &w.eListOfIndex, &w.eListOfFIeldsSelected,
                                  &w.eSearchField, &w.eDatabases})
            EXPECT_EQ(l->ListCount(), 0) << l->Name().toStdString();
        EXPECT_EQ(w.eManuelUniqeKey.ListCount(), 0);
        EXPECT_TRUE(w.eManuelUniqeKey.Text().isEmpty());
        // The key-sort combo is left with just "None", selected, and the sort goes back to
        // ascending.
        ASSERT_EQ(w.eKeysort.ListCount(), 1);
        EXPECT_EQ(w.eKeysort.List(0), QStringLiteral("None"));
        EXPECT_EQ(w.eKeysort.Text(), QStringLiteral("None"));
        EXPECT_TRUE(w.eSortAscending.Value());
        EXPECT_FALSE(w.eSortDescending.Value());
        // A picture field left from the previous source goes too, and the
        // picture options with it.
        EXPECT_EQ(w.eGraphichFieldName.ListCount(), 0);
        EXPECT_FALSE(w.ePictureOptions.Enabled());

        // Each kind's own controls, and only those, can be used.
        const bool access = c.kind == &F::eConveretAccessdatabaseRadio;
        const bool odbc = c.kind == &F::eConvertODBCdatabaseRadio;
        EXPECT_EQ(w.eFilename.Enabled(), access);
        EXPECT_EQ(w.eGetFileName.Enabled(), access);
        EXPECT_EQ(w.eODBCDSNName.Enabled(), odbc);
        EXPECT_EQ(w.eSetupODBCConnection.Enabled(), odbc);
        EXPECT_EQ(w.eSetupmySQLLink.Enabled(), c.kind == &F::eConvertMYsqlRadio);
        EXPECT_EQ(w.eSetupMSSQLLink.Enabled(), c.kind == &F::eConvertMSSQLserverRadio);

        // A kind that picks an option rebuilds the line, so the hand-made text is replaced; ODBC
        // keeps the option, line and non-US date.
        if (c.connection) {
            EXPECT_TRUE((w.*c.connection).Value());
            EXPECT_EQ(dateOption(w), q(c.date));
            EXPECT_NE(w.eFinalDSN.Text(), QStringLiteral("conntemp.open handMade"));
        } else {
            EXPECT_TRUE(w.eDSNIsVar.Value());
            EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open handMade"));
            EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access NON US Format"));
        }
        if (c.kind == &F::eConvertMYsqlRadio) {
            for (forms::Control* m : mySqlControls(w))
                EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
            EXPECT_FALSE(w.eDSNName.Visible());
        }
    }
}

// Access builds the DSN-less line from the name box; switching to MS SQL keeps the name but quotes
// it as a plain string.
TEST_F(ConnectLineTest, AccessKindBuildsTheDsnLessLine) {
    frmMain w;
    w.eDSNName.setText(QStringLiteral("db/shop.mdb"));
    w.eConveretAccessdatabaseRadio.setValue(true);
    EXPECT_EQ(w.eFinalDSN.Text(),
              QStringLiteral("conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & "
                             "Server.MapPath (\"db/shop.mdb\")"));
    EXPECT_TRUE(w.lDatabasename.Visible());
    EXPECT_FALSE(w.lDsnName.Visible());

    // Switching kinds back and forth ends with each kind's own options.
    w.eConvertMSSQLserverRadio.setValue(true);
    EXPECT_EQ(w.eFinalDSN.Text(), QStringLiteral("conntemp.open \"db/shop.mdb\""));
    EXPECT_EQ(dateOption(w), QStringLiteral("MS SQL server format"));
    w.eConveretAccessdatabaseRadio.setValue(true);
    EXPECT_TRUE(w.eDSNIsDSNLess.Value());
    EXPECT_EQ(dateOption(w), QStringLiteral("MS-Access US Format"));
}

// Back on the Access kind, a server import's connection text does not stay
// as the database name that the DSN-less line maps; a name of the user's own
// does.
TEST_F(ConnectLineTest, AccessKindKeepsNoServerConnectionText) {
    // The path names no existing file, so switching to Access is expected to raise a not-found
    // message box.
    const QString missing = QStringLiteral("/nowhere/shop.mdb");
    // After an import, the name box holds connection text such as "PROVIDER=...;DSN=...;". Back on
    // Access, the rows expect that text to be replaced by the last part of the file name, or by
    // empty text when no file is named. A path, a DSN name or connection text typed by the user
    // stays.
    struct Case {
        const char* name;
        QString fileName;
        QString before;
        QString after;
    } const cases[] = {
        {"ODBC import", missing, "PROVIDER=MSDASQL;DSN=shop;UID=ann;PWD=x;", "shop.mdb"},
        {"SQL Server import", missing, "DSN=srv;Database=Shop;UID=;PWD=;", "shop.mdb"},
        {"no file named", QString(), "PROVIDER=MSDASQL;DSN=shop;", ""},
        {"a path of the user's own", missing, "db/old.mdb", "db/old.mdb"},
        {"a data source name", missing, "ShopDsn", "ShopDsn"},
        {"a connection text of the user's own", missing, "DSN=ShopDsn;", "DSN=ShopDsn;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is created before the window and lists the message boxes the switch is
        // expected to show; verify checks them after the switch.
        forms::testing::ScriptedInteraction script;
        frmMain w;
        w.eConvertODBCdatabaseRadio.setValue(true);
        w.eFilename.setText(c.fileName);
        w.eDSNName.setText(c.before);
        w.eDSNisAString.setValue(true);
        // The not-found box is expected only when a file name is set, with the path between CRLF
        // lines.
        if (!c.fileName.isEmpty())
            script.expectMsgBox(QString(),
                                "Database file :\r\n" + c.fileName + "\r\nNot found !!!!",
                                forms::vbExclamation);
        w.eConveretAccessdatabaseRadio.setValue(true);
        script.verify();
        EXPECT_EQ(w.eDSNName.Text(), c.after);
        EXPECT_EQ(w.eFinalDSN.Text(),
                  "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & "
                  "Server.MapPath (\"" +
                      c.after + "\")");
    }
}

// The tooltip follows the line's text but masks each password value with "****".
TEST_F(ConnectLineTest, TheTipFollowsTheLineWithoutThePassword) {
    frmMain w;
    w.eFinalDSN.setText(QStringLiteral("conntemp.open \"MyDsn\""));
    EXPECT_EQ(w.eFinalDSN.ToolTipText(), QStringLiteral("conntemp.open \"MyDsn\""));

    w.eDSNisMYSql.setValue(true);
    w.eMySqlusernameISP.setText(QStringLiteral("web"));
    // The quote in the password is doubled in the line, and the tooltip check below shows that no
    // part of the value leaks around the quote.
    w.eMySqlpasswordISP.setText(QStringLiteral("Top\"Secret"));
    // The line keeps the password as typed, for the generated pages...
    EXPECT_TRUE(w.eFinalDSN.Text().endsWith(QStringLiteral(";pwd=Top\"\"Secret\"")));
    // ...the tip never shows it.
    EXPECT_FALSE(w.eFinalDSN.ToolTipText().contains(QStringLiteral("Top")));
    EXPECT_FALSE(w.eFinalDSN.ToolTipText().contains(QStringLiteral("Secret")));
    EXPECT_EQ(
        w.eFinalDSN.ToolTipText(),
        QStringLiteral("conntemp.Open \"driver={MySql};server=;database=;uid=web;pwd=****\""));

    // An empty line gives an empty tooltip.
    w.eFinalDSN.setText(QString());
    EXPECT_TRUE(w.eFinalDSN.ToolTipText().isEmpty());
}

TEST(HidePasswords, Values) {
    // Only a value whose name holds pwd, password or passwd is masked, whatever its case, and
    // every such value is masked. A doubled quote or a braced value with ";" and "}}" is masked
    // whole. A value with no closing brace is masked to the end. An empty value stays empty.
    // "pwd=" inside another value, as in UID=pwd=tricky or DSN=mypwd=, is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"conntemp.open \"MyDsn\"", "conntemp.open \"MyDsn\""},
        {"conntemp.open \"DRIVER={MySql};server=s;database=d;uid=u;pwd=secret\"",
         "conntemp.open \"DRIVER={MySql};server=s;database=d;uid=u;pwd=****\""},
        {"conntemp.open \"DRIVER={MySql};uid=u;pwd=\"",
         "conntemp.open \"DRIVER={MySql};uid=u;pwd=\""},
        {"conntemp.open \"DSN=x;UID=u;PWD=a\"\"b;APP=y\"",
         "conntemp.open \"DSN=x;UID=u;PWD=****;APP=y\""},
        {"DSN=x;Pwd={a;b}}c};UID=u", "DSN=x;Pwd=****;UID=u"},
        {"DSN=x;Password = hush;UID=u", "DSN=x;Password = ****;UID=u"},
        {"PWD=one;DSN=x;pwd=two", "PWD=****;DSN=x;pwd=****"},
        // A user name is no password, whatever it looks like.
        {"DSN=x;UID=pwd=tricky", "DSN=x;UID=pwd=tricky"},
        // A quote in a box's text is part of the value; every name that
        // holds pwd or password is masked.
        {"DSN=x;UID=u;PWD=Qx\"7-tail-secret;APP=a", "DSN=x;UID=u;PWD=****;APP=a"},
        {"DSN=x;PWD1=a;PASSWORD2=b;sslpassword=c",
         "DSN=x;PWD1=****;PASSWORD2=****;sslpassword=****"},
        {"conntemp.open \"DSN=x;PWD=Qx\"\"7-tail;APP=y\"",
         "conntemp.open \"DSN=x;PWD=****;APP=y\""},
        {"DSN=mypwd=;uid=u", "DSN=mypwd=;uid=u"},
        {"pwd={unterminated", "pwd=****"},
        // White space before a braced value; a name that holds passwd.
        {"DSN=x;Pwd=\t{a;secret22};UID=u", "DSN=x;Pwd=\t****;UID=u"},
        {"conntemp.open \"DSN=x;Passwd=secret23\"", "conntemp.open \"DSN=x;Passwd=****\""},
    };
    // The raw line is streamed so a failure names its row.
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(sources::HidePasswords(q(line)), q(shown)) << line;
}
