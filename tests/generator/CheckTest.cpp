#include "generator/CHeckFIeldOutIsCorrect.h"
#include "support/ControlText.h"

#include "forms/testing/ScriptedInteraction.h"
#include "styles/frmProfiles.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using forms::testing::ScriptedInteraction;
using generator::CHeckFIeldOutIsCorrect;
using workbench::frmMain;

namespace {

const QString Title = QStringLiteral("VORN, upon create");
const QString Hint = QStringLiteral(
    "You have to specifie a filename after the last backslash (Exp. C:\\temp\\myfile.asp)\r\n"
    "before you create/save the ASP file");

const QString NoDsnName =
    QStringLiteral("You have to enter the DSN name before you create/save a ASP file/profile");

// A project that passes every check.
void makeComplete(frmMain& m) {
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
    for (forms::OptionButton* o : {&m.eDSNIsVar, &m.eDSNIsASessionVar, &m.eDSNIsDSNLess,
                                   &m.eDSNisAString, &m.eDSNisMYSql, &m.eDATEmySQLserver})
        o->setValue(false);
}

class CheckTest : public ::testing::Test {
protected:
    CheckTest() {
        forms::Load(m);
        makeComplete(m);
        m.eTabcontrol.setTab(7);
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
             f.eFilename.setText(QStringLiteral("C:\\data\\shop.mdb"));
             f.eDSNIsDSNLess.setValue(true);
             f.eDSNName.setText(QString());
         },
         "", 7},
        {"DSN-less without a name, a folder but no file",
         [](frmMain& f) {
             f.eFilename.setText(QStringLiteral("C:\\data\\"));
             f.eDSNIsDSNLess.setValue(true);
             f.eDSNName.setText(QString());
         },
         "You have to enter the database name before you create/save a ASP file/profile", 4},
        {"string without a name, a source file picked",
         [](frmMain& f) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeComplete(m);
        m.eTabcontrol.setTab(7);
        c.change(m);
        if (!c.message.isEmpty())
            script.expectMsgBox(Title, c.message, forms::vbCritical);
        QString msg;
        CHeckFIeldOutIsCorrect(m, msg);
        script.verify();
        EXPECT_EQ(msg, c.message);
        EXPECT_EQ(m.eTabcontrol.Tab(), c.tab);
    }
}

TEST_F(CheckTest, PictureDefaultsFilledOnlyWhenEmpty) {
    m.ePictureRows.setText(QStringLiteral("3"));
    for (forms::ComboBox* box :
         {&m.eFixPictureSize, &m.ePictureHeightInPixel, &m.ePictureWidhtInPixel,
          &m.eClickPictureForFUllScreen, &m.ePictureBorderSize, &m.ePictureCols})
        box->setText(QString());
    testenv::setItems(m.eListOfFIeldsSelected, {}); // the defaults come first, also on a failure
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
    auto& manager = forms::Default<styles::frmProfiles>();
    manager.Show();
    testenv::setItems(m.eListOfFIeldsSelected, {});
    script.expectMsgBox(Title, QString(), forms::vbCritical);
    QString msg;
    CHeckFIeldOutIsCorrect(m, msg);
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_EQ(m.eTabcontrol.Tab(), 7);
    forms::Unload(manager);
}

} // namespace
