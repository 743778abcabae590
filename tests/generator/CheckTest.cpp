/*
 * Tests CHeckFIeldOutIsCorrect, the check the main window runs on its settings before a Create or
 * a profile save. The fixture loads frmMain, fills it with makeComplete so that every check
 * passes, and shows tab 7. Each case changes one thing, and expectCheck scripts the expected
 * critical box, runs the check, and compares the returned message and the tab left shown. Where
 * two problems meet, the first failure is reported with its tab: the fields before the connection
 * kind and the key, and the DSN name before the key. Later tests cover picture defaults, a check
 * run while the profile manager is shown, and field names that collide with names the generated
 * pages use themselves.
 */
#include "generator/CHeckFIeldOutIsCorrect.h"
#include "support/ControlText.h"
#include "support/SavedFieldTables.h"

#include "forms/testing/ScriptedInteraction.h"
#include "project/FieldProperties.h"
#include "styles/frmProfiles.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using forms::testing::ScriptedInteraction;
using generator::CHeckFIeldOutIsCorrect;
using workbench::frmMain;

namespace {

// Title of every box the check shows.
const QString Title = QStringLiteral("VORN, upon create");
// Appended after a blank line to each message about the output file name.
const QString Hint = QStringLiteral(
    "You have to specifie a filename after the last backslash (Exp. C:\\temp\\myfile.asp)\r\n"
    "before you create/save the ASP file");

// One message shared by every connection kind whose DSN name is missing or blank.
const QString NoDsnName =
    QStringLiteral("You have to enter the DSN name before you create/save a ASP file/profile");

// A project that passes every check.
void makeComplete(frmMain& m) {
    // ID and Name chosen, Name selected as a search field, ID as the key, a quoted DSN named shop,
    // an absolute .asp output, and no source file, so no file name can be offered for a DSN-less
    // connection.
    testenv::setItems(m.eListOfFIeldsSelected, {"ID", "Name"});
    testenv::setItems(m.eSearchField, {"ID", "Name"});
    m.eSearchField.setSelected(1, true);
    testenv::setItems(m.eListOfIndex, {"ID"});
    m.eListOfIndex.setListIndex(0);
    m.eDSNisAString.setValue(true);
    m.eDSNName.setText(QStringLiteral("shop"));
    m.eOutputfile.setText(QStringLiteral("/srv/web/shop.asp"));
    m.eFilename.setText(QString());
}

void noConnectionKind(frmMain& m) {
    // Clears all six option buttons, the MySQL date option among them, so that no connection kind
    // is chosen.
    for (forms::OptionButton* o : {&m.eDSNIsVar, &m.eDSNIsASessionVar, &m.eDSNIsDSNLess,
                                   &m.eDSNisAString, &m.eDSNisMYSql, &m.eDATEmySQLserver})
        o->setValue(false);
}

class CheckTest : public ::testing::Test {
protected:
    CheckTest() {
        forms::Load(m);
        makeComplete(m);
        // A starting tab that no failure uses, so a passing check is seen to leave the tab alone.
        m.eTabcontrol.setTab(7);
    }
    // Runs the check: its message (empty: it passes, showing nothing) and
    // the tab it leaves shown.
    void expectCheck(const QString& message, int tab) {
        // An empty message means no box may appear at all.
        if (!message.isEmpty())
            script.expectMsgBox(Title, message, forms::vbCritical);
        QString msg;
        // The check writes its message into msg; it stays empty when every check passes.
        CHeckFIeldOutIsCorrect(m, msg);
        script.verify();
        EXPECT_EQ(msg, message);
        EXPECT_EQ(m.eTabcontrol.Tab(), tab);
    }
    ScriptedInteraction script;
    frmMain m;
};

TEST_F(CheckTest, FirstFailureWinsWithItsTab) {
    struct Case {
        const char* name;
        std::function<void(frmMain&)> change;
        QString message; // empty: passes
        int tab;
    };
    const std::vector<Case> cases = {
        {"complete", [](frmMain&) {}, "", 7},
        {"no fields, no kind, no key: fields only",
         [](frmMain& f) {
             // The field list is emptied while the kind and the key are missing too, and only the
             // field message must appear.
             testenv::setItems(f.eListOfFIeldsSelected, {});
             noConnectionKind(f);
             f.eListOfIndex.setListIndex(-1);
         },
         "You have to select fields to the ASP form before you create/save a ASP file/profile", 1},
        {"no connection kind", noConnectionKind,
         "You have to select a DSN type before you create/save a ASP file/profile", 4},
        {"MySQL date option counts as a kind",
         [](frmMain& f) {
             noConnectionKind(f);
             // The MySQL date option counts as a connection kind on its own.
             f.eDATEmySQLserver.setValue(true);
         },
         "", 7},
        {"DSN name empty", [](frmMain& f) { f.eDSNName.setText(QString()); }, NoDsnName, 4},
        {"DSN name blank", [](frmMain& f) { f.eDSNName.setText(QStringLiteral("  ")); }, NoDsnName,
         4},
        {"session variable without a name",
         [](frmMain& f) {
             f.eDSNIsASessionVar.setValue(true);
             f.eDSNName.setText(QString());
         },
         NoDsnName, 4},
        {"script variable without a name",
         [](frmMain& f) {
             f.eDSNIsVar.setValue(true);
             f.eDSNName.setText(QString());
         },
         NoDsnName, 4},
        {"DSN-less without a database name",
         [](frmMain& f) {
             f.eDSNIsDSNLess.setValue(true);
             f.eDSNName.setText(QString());
         },
         "You have to enter the database name before you create/save a ASP file/profile", 4},
        // The Create offers the source file's own name for the DSN-less
        // line; the other forms have no such offer.
        {"DSN-less without a name, the source file picked",
         [](frmMain& f) {
             // A full file path after the last backslash gives a name to offer for the DSN-less
             // connection.
             f.eFilename.setText(QStringLiteral("C:\\data\\shop.mdb"));
             f.eDSNIsDSNLess.setValue(true);
             f.eDSNName.setText(QString());
         },
         "", 7},
        {"DSN-less without a name, a folder but no file",
         [](frmMain& f) {
             // A trailing backslash leaves no file name to offer, so the missing name is reported.
             f.eFilename.setText(QStringLiteral("C:\\data\\"));
             f.eDSNIsDSNLess.setValue(true);
             f.eDSNName.setText(QString());
         },
         "You have to enter the database name before you create/save a ASP file/profile", 4},
        {"string without a name, a source file picked",
         [](frmMain& f) {
             // The offer of the source file's name is not made for a plain string connection.
             f.eFilename.setText(QStringLiteral("/data/shop.mdb"));
             f.eDSNName.setText(QString());
         },
         NoDsnName, 4},
        {"session variable without a name, a source file picked",
         [](frmMain& f) {
             f.eFilename.setText(QStringLiteral("/data/shop.mdb"));
             f.eDSNIsASessionVar.setValue(true);
             f.eDSNName.setText(QString());
         },
         NoDsnName, 4},
        {"script variable without a name, a source file picked",
         [](frmMain& f) {
             f.eFilename.setText(QStringLiteral("/data/shop.mdb"));
             f.eDSNIsVar.setValue(true);
             f.eDSNName.setText(QString());
         },
         NoDsnName, 4},
        {"no name, the line written by hand",
         [](frmMain& f) {
             f.eDSNName.setText(QString());
             // A connect line written by hand stands in for the missing name.
             f.eFinalDSN.setText(QStringLiteral("conntemp.open Application(\"conn\")"));
         },
         "", 7},
        {"MySQL needs no DSN name",
         [](frmMain& f) {
             f.eDSNName.setText(QString());
             f.eDSNisMYSql.setValue(true);
         },
         "", 7},
        {"no DSN name, no key: the name first",
         [](frmMain& f) {
             f.eDSNName.setText(QString());
             // The key is missing too, but the DSN name is checked first.
             f.eListOfIndex.setListIndex(-1);
         },
         NoDsnName, 4},
        {"no key", [](frmMain& f) { f.eListOfIndex.setListIndex(-1); },
         "You have to select a unique key before you create/save a ASP file/profile", 2},
        {"no search field", [](frmMain& f) { f.eSearchField.setSelected(1, false); },
         "You have to select minimum one field to search in before you create/save a ASP "
         "file/profile",
         2},
        {"no output file", [](frmMain& f) { f.eOutputfile.setText(QString()); },
         "You have to select a output file before you create/save a ASP file/profile", 0},
        {"star", [](frmMain& f) { f.eOutputfile.setText(QStringLiteral("/web/*.asp")); },
         "You have to select a output file name, and not just *.asp,  file before you "
         "create/save a ASP file/profile",
         0},
        {"folder only", [](frmMain& f) { f.eOutputfile.setText(QStringLiteral("C:\\web\\")); },
         "Output file name can not be empty !!!\r\n" + Hint, 0},
        {"five characters pass", [](frmMain& f) { f.eOutputfile.setText("C:\\web\\x.asp"); }, "",
         7},
        {"four characters", [](frmMain& f) { f.eOutputfile.setText("C:\\web\\.asp"); },
         "\".asp\" is not a valid ASP output filename !!!\r\n" + Hint, 0},
        {"upper case", [](frmMain& f) { f.eOutputfile.setText("/web/a.ASP"); },
         "\"a.ASP\" is not a valid ASP output filename !!!\r\n" + Hint, 0},
        {"aspx passes", [](frmMain& f) { f.eOutputfile.setText("/web/list.aspx"); }, "", 7},
        {"no folder passes", [](frmMain& f) { f.eOutputfile.setText("index.asp"); }, "", 7},
        {"no dot", [](frmMain& f) { f.eOutputfile.setText("/web/indexasp"); },
         "\"indexasp\" is not a valid ASP output filename !!!\r\n" + Hint, 0},
    };
    // Every case starts from the complete project on tab 7, so one case's change cannot leak into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeComplete(m);
        m.eTabcontrol.setTab(7);
        c.change(m);
        expectCheck(c.message, c.tab);
    }
}

TEST_F(CheckTest, PictureDefaultsFilledOnlyWhenEmpty) {
    // A value that is already there must survive the filling of defaults.
    m.ePictureRows.setText(QStringLiteral("3"));
    for (forms::ComboBox* box :
         {&m.eFixPictureSize, &m.ePictureHeightInPixel, &m.ePictureWidhtInPixel,
          &m.eClickPictureForFUllScreen, &m.ePictureBorderSize, &m.ePictureCols})
        box->setText(QString());
    // With no fields the check fails, which shows that the defaults are filled before the first
    // check.
    testenv::setItems(m.eListOfFIeldsSelected, {}); // the defaults come first, also on a failure
    // A null text lets the box show any message.
    script.expectMsgBox(Title, QString(), forms::vbCritical);
    QString msg;
    CHeckFIeldOutIsCorrect(m, msg);
    EXPECT_EQ(m.eFixPictureSize.Text(), "No");
    EXPECT_EQ(m.ePictureHeightInPixel.Text(), "0");
    EXPECT_EQ(m.ePictureWidhtInPixel.Text(), "0");
    EXPECT_EQ(m.eClickPictureForFUllScreen.Text(), "Yes");
    EXPECT_EQ(m.ePictureBorderSize.Text(), "0");
    EXPECT_EQ(m.ePictureRows.Text(), "3");
    EXPECT_EQ(m.ePictureCols.Text(), "Auto");
}

} // namespace

namespace {

TEST_F(CheckTest, FromTheProfileManagerTheTabStays) {
    // While the profile manager is shown, a failing check leaves tab 7 instead of switching to the
    // failure's tab.
    auto& manager = forms::Default<styles::frmProfiles>();
    manager.Show();
    testenv::setItems(m.eListOfFIeldsSelected, {});
    script.expectMsgBox(Title, QString(), forms::vbCritical);
    QString msg;
    CHeckFIeldOutIsCorrect(m, msg);
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_EQ(m.eTabcontrol.Tab(), 7);
    // Unloaded so that later tests do not run with the manager shown.
    forms::Unload(manager);
}

} // namespace

namespace {

// One imported field: its name, its type word and the property flag that
// chooses its input (0 for none).
struct Imported {
    // Name as imported, and as written into the field lists and tables.
    const char* name;
    // Type word, such as NUMBER, TEXT or DATETIME.
    const char* type;
    // Column of project::FieldInfo set to 1 for this field; 0 sets nothing.
    int flag = 0;
};

// Fills the imported field table and the property table as an import does.
void importFields(const std::vector<Imported>& fields) {
    // Rows are 1-based. Two fields give OdbcFieldInfo rows 1 to 3 and FieldInfo rows 1 to 2, and
    // the counts become 3 and 2.
    const int n = static_cast<int>(fields.size());
    project::OdbcFieldInfo.redim(n + 1, 3);
    project::FieldInfo.redim(n, project::FieldSlot::Last);
    for (int r = 1; r <= n; ++r) {
        const Imported& f = fields[static_cast<std::size_t>(r - 1)];
        // The name goes in column 1 and the type in column 3; column 2 is left unset.
        project::OdbcFieldInfo.at(r, 1) = QString::fromUtf8(f.name);
        project::OdbcFieldInfo.at(r, 3) = QString::fromUtf8(f.type);
        project::FieldInfo.at(r, project::FieldSlot::FieldName) = QString::fromUtf8(f.name);
        if (f.flag)
            project::FieldInfo.at(r, f.flag) = rt::Value::integer(1);
    }
    project::OdbcFieldInfoCount = static_cast<int16_t>(n + 1);
    project::FieldInfoCount = static_cast<int16_t>(n);
}

// A field whose name the pages would meet with a name of their own or with
// another field's in one request (without regard to case) is refused with
// the field and what it meets named, on the tab that chooses it; a name that
// meets nothing passes.
TEST_F(CheckTest, FieldNamesThePagesUseForThemselves) {
    // project::FieldInfo and its count are saved by hand here and put back after the loop.
    testenv::SavedFieldTables savedTables;
    const rt::Table savedInfo = project::FieldInfo;
    const int16_t savedCount = project::FieldInfoCount;
    const QString advice =
        " (the pages do not tell upper and lower case apart). Rename the column or choose "
        "another field before you create/save a ASP file/profile";
    struct Case {
        const char* name;
        std::vector<Imported> fields; // all chosen
        QStringList search;           // selected search fields besides ID
        const char* key;
        QString message; // empty: passes
        int tab;
    };
    using namespace project::FieldSlot;
    // The page's own names are matched in any case, yet the message quotes them in the page's own
    // spelling, such as RequestToken or datecmd. Date parts (_YEAR, _MIN) are only reserved for a
    // DATETIME field or a text shown as a date box, and the _BOXES marker only for a check-box
    // group, not for a drop-down. Paging and row-command names collide only as search fields. A
    // key that is not chosen is still checked and reported on tab 2. A name listed twice in the
    // same spelling passes, and an accented letter is not folded into its plain one.
    const std::vector<Case> cases = {
        {"the command",
         {{"ID", "NUMBER"}, {"cmd", "TEXT"}},
         {},
         "ID",
         "The field cmd has the same name as the form page's own value cmd" + advice,
         1},
        {"the token in another case",
         {{"ID", "NUMBER"}, {"requesttoken", "TEXT"}},
         {},
         "ID",
         "The field requesttoken has the same name as the form page's own value RequestToken" +
             advice,
         1},
        {"the marker of a date typed as text",
         {{"ID", "NUMBER"}, {"DateCmd", "TEXT"}},
         {},
         "ID",
         "The field DateCmd has the same name as the form page's own value datecmd" + advice,
         1},
        {"a part of a date field",
         {{"ID", "NUMBER"}, {"born", "DATETIME"}, {"born_YEAR", "NUMBER"}},
         {},
         "ID",
         "The field born_YEAR has the same name as the part born_YEAR of the date field born" +
             advice,
         1},
        {"a part of a text shown as a date box",
         {{"ID", "NUMBER"}, {"born", "TEXT", IsDateTime}, {"born_min", "NUMBER"}},
         {},
         "ID",
         "The field born_min has the same name as the part born_MIN of the date field born" +
             advice,
         1},
        {"a text beside a text named like its date part",
         {{"ID", "NUMBER"}, {"born", "TEXT"}, {"born_YEAR", "NUMBER"}},
         {},
         "ID",
         "",
         7},
        {"the marker of a check box group",
         {{"ID", "NUMBER"}, {"tags", "TEXT", CheckboxStyle}, {"tags_BOXES", "TEXT"}},
         {},
         "ID",
         "The field tags_BOXES has the same name as the marker tags_BOXES of the check box field "
         "tags" +
             advice,
         1},
        {"a drop-down beside a name like a group's marker",
         {{"ID", "NUMBER"}, {"tags", "TEXT", DropdownStyle}, {"tags_BOXES", "TEXT"}},
         {},
         "ID",
         "",
         7},
        {"a key that is not chosen",
         {{"ID", "NUMBER"}, {"Name", "TEXT"}},
         {},
         "CMD",
         "The field CMD has the same name as the form page's own value cmd" + advice,
         2},
        {"paging names as chosen fields only",
         {{"ID", "NUMBER"}, {"Interval", "NUMBER"}, {"curpage", "NUMBER"}, {"dbcmd", "TEXT"}},
         {},
         "ID",
         "",
         7},
        {"the page size as a search field",
         {{"ID", "NUMBER"}, {"interval", "NUMBER"}},
         {"interval"},
         "ID",
         "The search field interval has the same name as the search page's own value Interval" +
             advice,
         2},
        {"an older paging name as a search field",
         {{"ID", "NUMBER"}, {"OldCurPage", "NUMBER"}},
         {"OldCurPage"},
         "ID",
         "The search field OldCurPage has the same name as the search page's own value "
         "oldcurpage" +
             advice,
         2},
        {"the row command as a search field",
         {{"ID", "NUMBER"}, {"dbcmd", "TEXT"}},
         {"dbcmd"},
         "ID",
         "The search field dbcmd has the same name as the search page's own value dbcmd" + advice,
         2},
        {"the And/Or choice of another search field",
         {{"ID", "NUMBER"}, {"a", "TEXT"}, {"a_operator", "TEXT"}},
         {"a", "a_operator"},
         "ID",
         "The search field a_operator has the same name as the And/Or choice a_Operator of the "
         "search field a" +
             advice,
         2},
        {"a search field named like a row value",
         {{"ID", "NUMBER"}, {"DB_Name", "TEXT"}},
         {"DB_Name"},
         "ID",
         "The search field DB_Name starts like the list page's row values db_" + advice,
         2},
        {"ordinary search fields", {{"ID", "NUMBER"}, {"Name", "TEXT"}}, {"Name"}, "ID", "", 7},
        {"two chosen fields that differ only in case",
         {{"ID", "NUMBER"}, {"memo", "TEXT"}, {"title", "TEXT"}, {"Memo", "TEXT"}},
         {},
         "ID",
         "The field Memo has the same name as the field memo" + advice,
         1},
        {"two search fields that differ only in case",
         {{"ID", "NUMBER"}, {"memo", "TEXT"}, {"MEMO", "TEXT"}},
         {"memo", "MEMO"},
         "ID",
         "The field MEMO has the same name as the field memo" + advice,
         1},
        {"a chosen field and the key",
         {{"ID", "NUMBER"}, {"id", "NUMBER"}},
         {},
         "ID",
         "The field id has the same name as the field ID" + advice,
         2},
        {"a key that is not chosen, in another case",
         {{"Code", "TEXT"}, {"Name", "TEXT"}},
         {"Name"},
         "CODE",
         "The field CODE has the same name as the field Code" + advice,
         2},
        {"a field chosen twice",
         {{"ID", "NUMBER"}, {"memo", "TEXT"}, {"memo", "TEXT"}},
         {"memo"},
         "ID",
         "",
         7},
        {"names that differ in more than case",
         {{"ID", "NUMBER"}, {"memo", "TEXT"}, {"memo2", "TEXT"}, {"m\u00e9mo", "TEXT"}},
         {"memo", "memo2"},
         "ID",
         "",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeComplete(m);
        m.eTabcontrol.setTab(7);
        // The import tables are rebuilt for each case, so the check reads this case's types and
        // flags.
        importFields(c.fields);
        QStringList names;
        for (const Imported& f : c.fields)
            names << QString::fromUtf8(f.name);
        testenv::setItems(m.eListOfFIeldsSelected, names);
        testenv::setItems(m.eSearchField, names);
        for (int i = 0; i < names.size(); ++i)
            m.eSearchField.setSelected(i, names[i] == "ID" || c.search.contains(names[i]));
        // The key list holds only the case's key, which need not be one of the chosen fields.
        testenv::setItems(m.eListOfIndex, {QString::fromUtf8(c.key)});
        m.eListOfIndex.setListIndex(0);
        expectCheck(c.message, c.tab);
    }
    // Puts back the property table that the cases overwrote.
    project::FieldInfo = savedInfo;
    project::FieldInfoCount = savedCount;
}

} // namespace
