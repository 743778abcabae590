// The project survives a restart: the main and design windows' values go to
// the settings store at shut-down and come back at start-up.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/AccessDatabase.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/MenuTable.h"
#include "project/StyleTable.h"
#include "styles/CSSSytelmodules.h"
#include "styles/Savesettings.h"
#include "styles/frmDesignMain.h"
#include "support/TestEnv.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using forms::testing::ScriptedInteraction;
using workbench::frmMain;

namespace {

// Fixture for every test here: each test starts on an empty settings store in its own temporary
// folder, and main_ holds the single main window it opens. Closing that window is the shut-down
// step that writes values to the store, so tests read the store right after close().
class ProjectStateTest : public ::testing::Test {
protected:
    // Runs before each test, so no store or style file left by an earlier test is seen.
    void SetUp() override { freshStore(); }

    // Closes any window a test left open, so its shut-down save runs and no form stays loaded into
    // the next test.
    void TearDown() override {
        close();
        forms::collectUnloaded();
    }

    // Points both the settings location and the program folder at a new temporary folder,
    // overwriting any earlier value (the 1 argument), and only then prepares the program folder.
    // It does not close an open window, so tests that call it mid-way call close() first;
    // otherwise that window's save would land in the new store.
    void freshStore() {
        const auto dir = testenv::tempDir(QStringLiteral("vorn-state"));
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("VORN_HOME", (dir / "program").c_str(), 1);
        platform::PrepareProgramFolder();
    }

    // Builds a new main window and runs its load, which is where stored values are read into the
    // controls. Callers close an earlier window first; restart does this for them.
    frmMain& start() {
        main_ = std::make_unique<frmMain>();
        forms::Load(*main_);
        return *main_;
    }

    // Leaves the window alone when none is open, so TearDown and loops can call it more than once;
    // collectUnloaded runs in either case.
    void close() {
        if (main_) {
            forms::Unload(*main_);
            main_.reset();
        }
        forms::collectUnloaded();
    }

    // Close then start, so the new window reads exactly what the old one just stored.
    frmMain& restart() {
        close();
        return start();
    }

    // The design window is the shared default instance; calling this loads it, as the quit test
    // asserts right after a call.
    static styles::frmDesignMain& design() { return forms::Default<styles::frmDesignMain>(); }

    // The "<absent>" default tells a missing key apart from one stored as empty.
    static QString stored(const char* name) {
        return platform::GetAppSetting(QString::fromLatin1(name), QStringLiteral("<absent>"));
    }

    // Raw bytes of the settings file, or an empty array when it cannot be opened; tests search
    // these bytes for text that must not appear in clear.
    static QByteArray settingsBytes() {
        QFile f(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Owns the main window between start() and close(); null otherwise.
    std::unique_ptr<frmMain> main_;
};

// Connect line for a DSN-less Access source; %1 takes the database path, so arg(QString()) gives
// the line for no file yet.
const QString DsnLessLine = QStringLiteral(
    "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & Server.MapPath (\"%1\")");

} // namespace

// With nothing stored, every control must show its design default. The script is given no expected
// message boxes.
TEST_F(ProjectStateTest, EmptyStoreGivesTheDefaultProject) {
    ScriptedInteraction script;
    frmMain& m = start();

    // Exactly one source option is on, the Access one.
    EXPECT_TRUE(m.eConveretAccessdatabaseRadio.Value());
    EXPECT_FALSE(m.eConvertODBCdatabaseRadio.Value());
    EXPECT_FALSE(m.eConvertMYsqlRadio.Value());
    EXPECT_FALSE(m.eConvertMSSQLserverRadio.Value());
    // The Access kind's own connection option and line, as at every later run.
    for (auto* o : {&m.eDSNIsVar, &m.eDSNIsASessionVar, &m.eDSNisAString, &m.eDSNisMYSql})
        EXPECT_FALSE(o->Value()) << o->Name().toStdString();
    // DSN-less is the connection option, and its line is built with an empty path.
    EXPECT_TRUE(m.eDSNIsDSNLess.Value());
    EXPECT_EQ(m.eFinalDSN.Text(), DsnLessLine.arg(QString()));
    // US is the date option; the three others are checked off together.
    EXPECT_TRUE(m.eDateFormatUS.Value());
    EXPECT_FALSE(m.eDateFormatNonUS.Value() || m.eDateMSSQLserver.Value() ||
                 m.eDATEmySQLserver.Value());
    // These check boxes start checked (value 1); the streamed name tells which one failed.
    for (auto* c :
         {&m.eAllowAddRecords, &m.eAllowCopyRecords, &m.eAllowDeleterecs, &m.eAllowSaveRecords,
          &m.eAllowSearchInRecords, &m.eAllowHypelinkInListView, &m.EAllowToPrint,
          &m.eCreateCSSpage, &m.eCreateGlobalSub, &m.eCreateDefaultform, &m.eCreateEntryform,
          &m.eCreateListform, &m.eCreateSearchForm, &m.eCreateSQLpage, &m.eCreateThePrintPage})
        EXPECT_EQ(c->Value(), 1) << c->Name().toStdString();
    // These check boxes start cleared.
    for (auto* c :
         {&m.eIsFramePage, &m.eShowKeyInListView, &m.eUniqueKeyManuel, &m.eNameEnablePassword})
        EXPECT_EQ(c->Value(), 0) << c->Name().toStdString();
    // The frame name keeps its default text, but it and its label are disabled while the
    // frame-page box is 0.
    EXPECT_EQ(m.eFrameName.Text(), QStringLiteral("main"));
    EXPECT_FALSE(m.eFrameName.Enabled());
    EXPECT_FALSE(m.eFrameNameLabel.Enabled());
    EXPECT_EQ(m.ePictureRows.Text(), QStringLiteral("Auto"));
    EXPECT_EQ(m.ePictureCols.Text(), QStringLiteral("Auto"));
    // The picture lists are filled at load with exactly these entry counts.
    EXPECT_EQ(m.ePictureRows.ListCount(), 13);
    EXPECT_EQ(m.ePictureCols.ListCount(), 101);
    EXPECT_EQ(m.ePictureHeightInPixel.ListCount(), 800);
    EXPECT_EQ(m.ePictureWidhtInPixel.ListCount(), 1024);
    EXPECT_EQ(m.ePictureBorderSize.ListCount(), 21);
    EXPECT_EQ(m.eLocationOfPicfilesOnServer.Text(), QStringLiteral("images/"));
    EXPECT_EQ(m.eFixPictureSize.Text(), QStringLiteral("No"));
    EXPECT_EQ(m.eClickPictureForFUllScreen.Text(), QStringLiteral("No"));
    EXPECT_EQ(m.ePictureBorderSize.Text(), QStringLiteral("0"));
    EXPECT_EQ(m.ePictureHeightInPixel.Text(), QStringLiteral("0"));
    EXPECT_EQ(m.ePictureWidhtInPixel.Text(), QStringLiteral("0"));
    EXPECT_FALSE(m.ePictureHeightInPixel.Enabled());
    EXPECT_FALSE(m.ePictureWidhtInPixel.Enabled());
    // The publish grid starts with no rows and two columns; the task grid with no rows and one
    // column.
    EXPECT_EQ(m.eFilesToPublish.Rows(), 0);
    EXPECT_EQ(m.eFilesToPublish.Cols(), 2);
    EXPECT_EQ(m.eTasktodo.Rows(), 0);
    EXPECT_EQ(m.eTasktodo.Cols(), 1);
    EXPECT_EQ(m.eTabcontrol.Tab(), 0);
    // Caption as built at load.
    EXPECT_EQ(m.Caption(), QStringLiteral("VORN 6.0.0 Ordwell"));
    // Positions land on whole pixels of 15 twips.
    EXPECT_NEAR(m.Left(), 500, 14);
    EXPECT_NEAR(m.Top(), 500, 14);
    // Minimum outer size is 12420 by 7065 twips.
    EXPECT_GE(m.Width(), 12420);
    EXPECT_GE(m.Height(), 7065);
    // The inner area is checked separately, since an outer size at the minimum could still leave
    // too little room inside.
    EXPECT_GE(m.ScaleWidth(), 12330) << "the bottom row would be cut off";
    EXPECT_GE(m.ScaleHeight(), 6405) << "the bottom row would be cut off";

    // Start-up does not show the design window, yet its titles already hold their defaults; the
    // print title shares the list view's text.
    auto& d = design();
    EXPECT_FALSE(d.Visible());
    const std::pair<forms::TextBox*, const char*> titles[] = {
        {&d.eEntryFormHeader, "VORN 6.0 Entry form"}, {&d.eSearchFormHeader, "VORN 6.0 Search"},
        {&d.eListFormHeader, "VORN 6.0 List view"},   {&d.ePrintformheader, "VORN 6.0 List view"},
        {&d.eLoginFromheader, "VORN 6.0 Login"},      {&d.eMenuFormHeader, "VORN 6.0 Menu"}};
    for (const auto& [box, text] : titles)
        EXPECT_EQ(box->Text(), QString::fromLatin1(text)) << box->Name().toStdString();
    EXPECT_EQ(d.eEntryFormHorizontalAlignment.Text(), QStringLiteral("Center"));
    EXPECT_EQ(d.eEntryFormVerticalAlignment.Text(), QStringLiteral("Middle"));
    EXPECT_TRUE(d.eVORNmenulayout.Value());
    EXPECT_FALSE(d.eMSAccessMenuLayout.Value());
    // No own menu has been made, so editing it is disabled.
    EXPECT_EQ(d.eOwnMenuCreated.Value(), 0);
    EXPECT_FALSE(d.eEditMenu.Enabled());
    // The menu table is not set up at start, but the style table has its size.
    EXPECT_FALSE(project::MenuInitialised);
    EXPECT_TRUE(project::CSSStyle.dimensioned());
}

// One source kind with its connection and date options, as a user left them.
struct SourceCase {
    // Names the instance; the generator's lambda returns it as the test name.
    const char* name;
    // Pointer to the source option this case turns on.
    forms::OptionButton frmMain::*source;
    // Pointer to the connection option this case turns on.
    forms::OptionButton frmMain::*connection;
    // Pointer to the date option this case turns on.
    forms::OptionButton frmMain::*date;
};

// Adds the SourceCase parameter to the fixture, so each case starts on its own empty store.
class SourceRoundTrip : public ProjectStateTest,
                        public ::testing::WithParamInterface<SourceCase> {};

// The first block sets every kept value away from its default, so a value dropped and reset to the
// default fails below. The block ends before restart(), so its script is gone before the closing
// save and the reload run.
TEST_P(SourceRoundTrip, EveryKeptValueComesBack) {
    // Taken by value; the members are pointers into frmMain, applied to whichever window is
    // current.
    const SourceCase c = GetParam();
    {
        ScriptedInteraction script;
        frmMain& m = start();
        (m.*c.source).setValue(true);
        m.eODBCDSNName.setText(QStringLiteral("Sales DSN"));
        m.eDSNName.setText(QStringLiteral("salesdb"));
        m.eMySqlserveraddressISP.setText(QStringLiteral("db.example.org"));
        m.eMySqlDatabaseISP.setText(QStringLiteral("shop"));
        m.eMySqlusernameISP.setText(QStringLiteral("web"));
        // A quote and a semicolon, characters that could break a stored line or the connect
        // string.
        m.eMySqlpasswordISP.setText(QStringLiteral("p\"w;d"));
        (m.*c.connection).setValue(true);
        // Set after the option and name fields, so the hand-edited line is the last text written
        // to the box and is what quit stores.
        m.eFinalDSN.setText(QStringLiteral("conntemp.open \"hand edited\""));
        (m.*c.date).setValue(true);
        m.eOutputfile.setText(QStringLiteral("/srv/www/shop/shop.asp"));
        m.eIsFramePage.setValue(1);
        m.eFrameName.setText(QStringLiteral("content"));
        m.eNameEnablePassword.setValue(1);
        m.eShowKeyInListView.setValue(1);
        m.eUniqueKeyManuel.setValue(1);
        // Two boxes cleared, away from their default of 1.
        m.eAllowDeleterecs.setValue(0);
        m.eCreateSQLpage.setValue(0);
        m.eStyleSheetFilename.setText(QStringLiteral("own.css"));
        m.ePictureRows.setText(QStringLiteral("4"));
        m.ePictureCols.setText(QStringLiteral("40"));
        m.eLocationOfPicfilesOnServer.setText(QStringLiteral("pics/"));
        m.eFixPictureSize.setText(QStringLiteral("Yes"));
        m.ePictureHeightInPixel.setText(QStringLiteral("120"));
        m.ePictureWidhtInPixel.setText(QStringLiteral("160"));
        m.eClickPictureForFUllScreen.setText(QStringLiteral("Yes"));
        m.ePictureBorderSize.setText(QStringLiteral("3"));
        // Loaded during this session, so its values go to the store when the main window closes.
        auto& d = design();
        d.eHeaderText.setText(QStringLiteral("Shop"));
        d.efootertext.setText(QStringLiteral("(c) Shop"));
        d.eWebmasterEmail.setText(QStringLiteral("web@example.org"));
        d.eWebmastertext.setText(QStringLiteral("Mail us"));
        d.eHeadrAsMarquee.setValue(1);
        d.eFooterAsMarguee.setValue(1);
        d.eEntryFormHeader.setText(QStringLiteral("Entry"));
        d.eMenuFormHeader.setText(QStringLiteral("Menu"));
        d.eEntryFormHorizontalAlignment.setText(QStringLiteral("Left"));
        d.eEntryFormVerticalAlignment.setText(QStringLiteral("Top"));
        d.eMSAccessMenuLayout.setValue(true);
    }
    ScriptedInteraction script;
    // The second window reads what the first one stored at its close.
    frmMain& m = restart();
    EXPECT_TRUE((m.*c.source).Value());
    EXPECT_TRUE((m.*c.connection).Value());
    EXPECT_TRUE((m.*c.date).Value()) << "the date option was lost";
    // Counts the date options that are on; it must be 1, so a stored date and the US default
    // cannot both come back on (that sum would be 2).
    int dates = 0;
    for (auto* o :
         {&m.eDateFormatUS, &m.eDateFormatNonUS, &m.eDateMSSQLserver, &m.eDATEmySQLserver})
        dates += o->Value();
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(m.eFinalDSN.Text(), QStringLiteral("conntemp.open \"hand edited\""));
    EXPECT_EQ(m.eODBCDSNName.Text(), QStringLiteral("Sales DSN"));
    EXPECT_EQ(m.eDSNName.Text(), QStringLiteral("salesdb"));
    EXPECT_EQ(m.eMySqlserveraddressISP.Text(), QStringLiteral("db.example.org"));
    EXPECT_EQ(m.eMySqlDatabaseISP.Text(), QStringLiteral("shop"));
    EXPECT_EQ(m.eMySqlusernameISP.Text(), QStringLiteral("web"));
    EXPECT_EQ(m.eMySqlpasswordISP.Text(), QStringLiteral("p\"w;d"));
    EXPECT_EQ(m.eOutputfile.Text(), QStringLiteral("/srv/www/shop/shop.asp"));
    EXPECT_EQ(m.eIsFramePage.Value(), 1);
    // The frame page came back as 1, so the name box is enabled again.
    EXPECT_TRUE(m.eFrameName.Enabled());
    EXPECT_EQ(m.eFrameName.Text(), QStringLiteral("content"));
    EXPECT_EQ(m.eNameEnablePassword.Value(), 1);
    EXPECT_EQ(m.eShowKeyInListView.Value(), 1);
    EXPECT_EQ(m.eUniqueKeyManuel.Value(), 1);
    EXPECT_EQ(m.eAllowDeleterecs.Value(), 0);
    // A box that was never touched keeps its default of 1.
    EXPECT_EQ(m.eAllowAddRecords.Value(), 1);
    EXPECT_EQ(m.eCreateSQLpage.Value(), 0);
    EXPECT_EQ(m.eStyleSheetFilename.Text(), QStringLiteral("own.css"));
    EXPECT_EQ(m.ePictureRows.Text(), QStringLiteral("4"));
    EXPECT_EQ(m.ePictureCols.Text(), QStringLiteral("40"));
    EXPECT_EQ(m.eLocationOfPicfilesOnServer.Text(), QStringLiteral("pics/"));
    EXPECT_EQ(m.eFixPictureSize.Text(), QStringLiteral("Yes"));
    // Enabled or not follows the picture field, which no start-up has.
    EXPECT_FALSE(m.ePictureHeightInPixel.Enabled());
    EXPECT_EQ(m.ePictureHeightInPixel.Text(), QStringLiteral("120"));
    EXPECT_EQ(m.ePictureWidhtInPixel.Text(), QStringLiteral("160"));
    EXPECT_EQ(m.eClickPictureForFUllScreen.Text(), QStringLiteral("Yes"));
    EXPECT_EQ(m.ePictureBorderSize.Text(), QStringLiteral("3"));
    auto& d = design();
    EXPECT_EQ(d.eHeaderText.Text(), QStringLiteral("Shop"));
    EXPECT_EQ(d.efootertext.Text(), QStringLiteral("(c) Shop"));
    EXPECT_EQ(d.eWebmasterEmail.Text(), QStringLiteral("web@example.org"));
    EXPECT_EQ(d.eWebmastertext.Text(), QStringLiteral("Mail us"));
    EXPECT_EQ(d.eHeadrAsMarquee.Value(), 1);
    EXPECT_EQ(d.eFooterAsMarguee.Value(), 1);
    EXPECT_EQ(d.eEntryFormHeader.Text(), QStringLiteral("Entry"));
    EXPECT_EQ(d.eMenuFormHeader.Text(), QStringLiteral("Menu"));
    // An untouched title keeps its default.
    EXPECT_EQ(d.eSearchFormHeader.Text(), QStringLiteral("VORN 6.0 Search"));
    EXPECT_EQ(d.eEntryFormHorizontalAlignment.Text(), QStringLiteral("Left"));
    EXPECT_EQ(d.eEntryFormVerticalAlignment.Text(), QStringLiteral("Top"));
    EXPECT_TRUE(d.eMSAccessMenuLayout.Value());
    EXPECT_FALSE(d.eVORNmenulayout.Value());

    // Neither the password nor the connect line that carries it is in clear.
    const QByteArray ini = settingsBytes();
    // Both texts are held through the protected store instead; the legacy-password test reads a
    // value back that way.
    EXPECT_FALSE(ini.contains("w;d")) << ini.constData();
    EXPECT_FALSE(ini.contains("hand edited")) << ini.constData();
}

// The five cases cover all four sources, all five connection options and all four date options;
// Access appears twice, with different connection and date options.
INSTANTIATE_TEST_SUITE_P(
    EachSourceAndDate, SourceRoundTrip,
    ::testing::Values(SourceCase{"AccessDsnLessNonUs", &frmMain::eConveretAccessdatabaseRadio,
                                 &frmMain::eDSNIsDSNLess, &frmMain::eDateFormatNonUS},
                      SourceCase{"OdbcStringUs", &frmMain::eConvertODBCdatabaseRadio,
                                 &frmMain::eDSNisAString, &frmMain::eDateFormatUS},
                      SourceCase{"MySqlMySql", &frmMain::eConvertMYsqlRadio, &frmMain::eDSNisMYSql,
                                 &frmMain::eDATEmySQLserver},
                      SourceCase{"MsSqlSessionMsSql", &frmMain::eConvertMSSQLserverRadio,
                                 &frmMain::eDSNIsASessionVar, &frmMain::eDateMSSQLserver},
                      SourceCase{"AccessVariableMsSql", &frmMain::eConveretAccessdatabaseRadio,
                                 &frmMain::eDSNIsVar, &frmMain::eDateMSSQLserver}),
    [](const auto& info) { return std::string(info.param.name); });

// A first run and a store in which every connection option is off must both end up DSN-less with
// the same line as a normal later run.
TEST_F(ProjectStateTest, AFirstRunBuildsTheConnectLineAsEveryLaterRun) {
    struct Case {
        const char* what;
        // When true, the store holds every connection option as "False" and an empty connect line.
        bool earlierStore; // left by a run that set no connection option
    };
    // Each case closes first, so the earlier window saves into the old store, and then starts on a
    // new one.
    for (const Case c : {Case{"first run", false}, Case{"store without an option", true}}) {
        SCOPED_TRACE(c.what);
        close();
        freshStore();
        if (c.earlierStore) {
            for (const char* name : {"eDSNIsVar", "eDSNIsASessionVar", "eDSNIsDSNLess",
                                     "eDSNisAString", "eDSNisMYSql"})
                platform::SaveAppSetting(QString::fromLatin1(name), QStringLiteral("False"));
            platform::SaveAppSetting(QStringLiteral("eFinalDSN"), QString());
        }
        ScriptedInteraction script;
        frmMain& first = start();
        // Everything after this depends on DSN-less being chosen, so the case stops here if it is
        // not.
        ASSERT_TRUE(first.eDSNIsDSNLess.Value());
        // Typing the database name rebuilds the line: "db/x.mdb" goes in place of %1.
        first.eDSNName.setText(QStringLiteral("db/x.mdb"));
        EXPECT_EQ(first.eFinalDSN.Text(), DsnLessLine.arg(QStringLiteral("db/x.mdb")));
        // The database-name label is shown for the DSN-less option.
        EXPECT_TRUE(first.lDatabasename.Visible());

        // The reload must show the same source, option, line and date as the first run produced.
        frmMain& later = restart();
        EXPECT_TRUE(later.eConveretAccessdatabaseRadio.Value());
        EXPECT_TRUE(later.eDSNIsDSNLess.Value());
        EXPECT_EQ(later.eFinalDSN.Text(), DsnLessLine.arg(QStringLiteral("db/x.mdb")));
        EXPECT_TRUE(later.eDateFormatUS.Value());
    }
}

// Stored left and top are used as they are; a stored width of 6000, below the 12420 minimum,
// grows, while a height of 9000, above the 7065 minimum, stays.
TEST_F(ProjectStateTest, WindowGeometryRules) {
    ScriptedInteraction script;
    platform::SaveAppSetting(QStringLiteral("MainLeft"), QStringLiteral("900"));
    platform::SaveAppSetting(QStringLiteral("MainTop"), QStringLiteral("600"));
    platform::SaveAppSetting(QStringLiteral("MainWidth"), QStringLiteral("6000"));
    platform::SaveAppSetting(QStringLiteral("MainHeight"), QStringLiteral("9000"));
    frmMain& m = start();
    EXPECT_EQ(m.Left(), 900);
    EXPECT_EQ(m.Top(), 600);
    EXPECT_GE(m.Width(), 12420) << "a narrow stored width grows to the minimum";
    EXPECT_EQ(m.Height(), 9000) << "a tall stored height stays";

    // Quit stores the moved geometry.
    m.Move(1200, 750, 13500, 8100);
    close();
    EXPECT_EQ(stored("MainLeft"), QStringLiteral("1200"));
    EXPECT_EQ(stored("MainWidth"), QStringLiteral("13500"));
    EXPECT_EQ(stored("MainHeight"), QStringLiteral("8100"));

    // While minimised, quit keeps the last normal geometry: 1200 and 13500 stay in the store
    // instead of 3000 and 14000.
    frmMain& again = start();
    again.Move(3000, 3000, 14000, 9000);
    again.setWindowState(forms::vbMinimized);
    close();
    EXPECT_EQ(stored("MainLeft"), QStringLiteral("1200")) << "a minimised window keeps its place";
    EXPECT_EQ(stored("MainWidth"), QStringLiteral("13500"));
}

// Each of ten runs shows the window, records its size, quits and checks that the store holds that
// size. The final check catches drift: if each save added the frame once more, every run would
// come up larger than the one before.
TEST_F(ProjectStateTest, TenStartsAndQuitsKeepTheWindowSize) {
    // Shown, the window gets its frame; what Quit stores must be what the
    // next start shows, frame included.
    ScriptedInteraction script;
    QStringList sizes;
    for (int run = 0; run < 10; ++run) {
        frmMain& m = start();
        m.Show();
        // Lets the shown window get its frame before its size is read.
        QApplication::processEvents();
        sizes << QStringLiteral("%1x%2").arg(m.Width()).arg(m.Height());
        close();
        EXPECT_EQ(QStringLiteral("%1x%2").arg(stored("MainWidth"), stored("MainHeight")),
                  sizes.last());
    }
    // Ten copies of the first size, so every run must match the first.
    EXPECT_EQ(sizes, QStringList(10, sizes.first()));
}

// Two stored values cannot be read as their control's type, so two identical OK-only boxes are
// expected at load; the frame name is good text and must still arrive.
TEST_F(ProjectStateTest, GarbageValueIsReportedAndTheOtherStepsStillRun) {
    platform::SaveAppSetting(QStringLiteral("eConvertMYsqlRadio"), QStringLiteral("perhaps"));
    platform::SaveAppSetting(QStringLiteral("eAllowAddRecords"), QStringLiteral("yes"));
    platform::SaveAppSetting(QStringLiteral("eFrameName"), QStringLiteral("side"));
    ScriptedInteraction script;
    script.expectMsgBox(QStringLiteral("On Init of mainform"), QStringLiteral("Type mismatch 13"),
                        forms::vbOKOnly);
    script.expectMsgBox(QStringLiteral("On Init of mainform"), QStringLiteral("Type mismatch 13"),
                        forms::vbOKOnly);
    frmMain& m = start();
    // Only the bad value's own control is left as it was: Access is set and
    // SQL Server, restored after the bad value, stays clear as stored.
    EXPECT_TRUE(m.eConveretAccessdatabaseRadio.Value());
    // The bad value left this option as designed, that is, off.
    EXPECT_FALSE(m.eConvertMYsqlRadio.Value());
    EXPECT_EQ(m.eAllowAddRecords.Value(), 0) << "the failed box keeps its design state";
    // A step after the failures still ran.
    EXPECT_EQ(m.eFrameName.Text(), QStringLiteral("side"));
    // The caption and the design window still get their values.
    EXPECT_EQ(m.Caption(), QStringLiteral("VORN 6.0.0 Ordwell"));
    EXPECT_TRUE(design().eVORNmenulayout.Value());
}

// Each case stores one bad value together with the other values of the same load step, set away
// from their defaults. After a start that reports the bad value and a quit, the good values must
// still be stored as written, not replaced by defaults.
TEST_F(ProjectStateTest, OneBadValueLeavesOnlyItsOwnControlAndQuitKeepsTheRest) {
    struct Value {
        const char* name;
        const char* text;
    };
    struct Case {
        Value bad;
        // Away from the defaults, so a quit that wrote defaults would be seen.
        std::vector<Value> good; // the rest of its step, away from the defaults
        // Non-number text gives this message; the number 3 for a check box gives "Invalid property
        // value 380" instead.
        const char* message = "Type mismatch 13";
    };
    const std::vector<Case> cases = {
        {{"eConvertODBCdatabaseRadio", "perhaps"},
         {{"eConveretAccessdatabaseRadio", "False"},
          {"eConvertMYsqlRadio", "False"},
          {"eConvertMSSQLserverRadio", "True"}}},
        {{"MainTop", "high"},
         {{"MainLeft", "900"}, {"MainWidth", "13500"}, {"MainHeight", "8100"}}},
        {{"eShowKeyInListView", "x"}, {{"eUniqueKeyManuel", "1"}}},
        {{"eDSNIsVar", "maybe"},
         {{"eDSNIsASessionVar", "False"},
          {"eDSNIsDSNLess", "True"},
          {"eDSNisAString", "False"},
          {"eDSNisMYSql", "False"}}},
        {{"eDateFormatUS", "??"},
         {{"eDateFormatNonUS", "False"},
          {"eDateMSSQLserver", "True"},
          {"eDATEmySQLserver", "False"}}},
        {{"eNameEnablePassword", "on"}, {{"eFrameName", "side"}}},
        {{"eHeadrAsMarquee", "on"}, {{"eHeaderText", "Top"}, {"eFooterAsMarguee", "1"}}},
        {{"eHeadrAsMarquee", "3"},
         {{"eHeaderText", "Top"}, {"eFooterAsMarguee", "1"}},
         "Invalid property value 380"},
        {{"eAllowAddRecords", "yes"},
         {{"eAllowCopyRecords", "0"},
          {"eAllowDeleterecs", "1"},
          {"eAllowSaveRecords", "0"},
          {"eAllowSearchInRecords", "1"},
          {"eAllowHypelinkInListView", "0"},
          {"EAllowToPrint", "1"}}},
        {{"eCreateGlobalSub", "yes"},
         {{"eCreateCSSpage", "0"},
          {"eCreateDefaultform", "1"},
          {"eCreateEntryform", "0"},
          {"eCreateListform", "1"},
          {"eCreateSearchForm", "0"},
          {"eCreateSQLpage", "1"},
          {"eCreateThePrintPage", "0"}}},
        {{"eVORNmenulayout", "x"}, {{"eMSAccessMenuLayout", "True"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad.name);
        // Close before the store is replaced, so no earlier window's save lands in it.
        close();
        freshStore();
        platform::SaveAppSetting(QString::fromLatin1(c.bad.name), QString::fromLatin1(c.bad.text));
        for (const Value& v : c.good)
            platform::SaveAppSetting(QString::fromLatin1(v.name), QString::fromLatin1(v.text));
        {
            // verify() runs after the load and before the close, so the expected box must come
            // from the load, not from quit.
            ScriptedInteraction script;
            script.expectMsgBox(QStringLiteral("On Init of mainform"),
                                QString::fromLatin1(c.message), forms::vbOKOnly);
            start();
            script.verify();
            close();
        }
        // Read straight from the store after quit.
        for (const Value& v : c.good)
            EXPECT_EQ(stored(v.name), QString::fromLatin1(v.text)) << v.name;
    }
}

// "True" is not a number for the frame-page box: load writes 0 back to the store, shows no
// message, and leaves the frame name and its label disabled.
TEST_F(ProjectStateTest, FramePageThatIsNotANumberIsResetQuietly) {
    platform::SaveAppSetting(QStringLiteral("eIsFramePage"), QStringLiteral("True"));
    ScriptedInteraction script;
    frmMain& m = start();
    EXPECT_EQ(stored("eIsFramePage"), QStringLiteral("0"));
    EXPECT_EQ(m.eIsFramePage.Value(), 0);
    EXPECT_FALSE(m.eFrameName.Enabled());
    EXPECT_FALSE(m.eFrameNameLabel.Enabled());
}

// A password stored in clear by the plain call is still read at load; quit then writes it
// protected, so it leaves the settings file but can be read back through the protected call.
TEST_F(ProjectStateTest, LegacyClearPasswordIsReadAndStoredProtected) {
    platform::SaveAppSetting(QStringLiteral("eMySqlpasswordISP"), QStringLiteral("oldsecret"));
    ScriptedInteraction script;
    frmMain& m = start();
    EXPECT_EQ(m.eMySqlpasswordISP.Text(), QStringLiteral("oldsecret"));
    close();
    EXPECT_FALSE(settingsBytes().contains("oldsecret"));
    EXPECT_EQ(platform::GetProtectedAppSetting(QStringLiteral("eMySqlpasswordISP")),
              QStringLiteral("oldsecret"));
}

// Each case spoils the key file in a different way and then checks that plain values are always
// stored, that the secret's bytes appear in no file under the settings folder, and whether
// protected values survive.
TEST_F(ProjectStateTest, AKeyFileThatCannotBeUsedNeverCostsThePlainValuesNorLeaksASecret) {
    namespace fs = std::filesystem;
    const QString secret = QStringLiteral("Secret-pw1");
    // A key file with too few bytes.
    const auto wrongSize = [] {
        fs::create_directories(platform::ProtectionKeyFile().parent_path());
        std::ofstream(platform::ProtectionKeyFile(), std::ios::binary) << "too short";
    };
    // A folder in place of the key file, so it cannot be read as a file.
    const auto aFolder = [] { fs::create_directories(platform::ProtectionKeyFile()); };
    struct Case {
        const char* what;
        std::function<void()> damage; // null: no key file yet
        std::optional<int> answer;    // null: no question
        // Whether protected values can be read back afterwards.
        bool secretsKept;
    };
    // A missing key asks nothing and keeps secrets. With a spoiled key, the close asks a yes/no
    // question: No keeps the file and stores no secret, Yes replaces it and keeps them.
    const std::vector<Case> cases = {
        {"missing", nullptr, std::nullopt, true},
        {"wrong size, kept", wrongSize, forms::vbNo, false},
        {"wrong size, replaced", wrongSize, forms::vbYes, true},
        {"unreadable, kept", aFolder, forms::vbNo, false},
        {"unreadable, replaced", aFolder, forms::vbYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        freshStore();
        // Damage is done before start, so the run meets the spoiled key.
        if (c.damage)
            c.damage();
        {
            ScriptedInteraction script;
            frmMain& m = start();
            // Plain values set next to the secrets; these must be stored whatever happens to the
            // key.
            m.eIsFramePage.setValue(1);
            m.eMySqlserveraddressISP.setText(QStringLiteral("db.example"));
            m.eMySqlpasswordISP.setText(secret);
            // The secret is also embedded in the connect line and the DSN name, both of which are
            // checked as protected below.
            m.eFinalDSN.setText(QStringLiteral("DRIVER={MySQL};PWD=") + secret);
            m.eNameEnablePassword.setValue(1);
            m.eDSNName.setText(QStringLiteral("DSN=x;PWD=") + secret);
            // The scripted answer stands for the user's choice at close.
            if (c.answer)
                script.expectMsgBox(QStringLiteral("On close of mainform"), QString(),
                                    forms::vbYesNo | forms::vbExclamation, *c.answer);
            close();
            script.verify();
        }
        EXPECT_EQ(stored("eIsFramePage"), QStringLiteral("1"));
        EXPECT_EQ(stored("eMySqlserveraddressISP"), QStringLiteral("db.example"));
        EXPECT_EQ(stored("eNameEnablePassword"), QStringLiteral("1"));
        // Every regular file, the key file included, is searched for the secret's UTF-8 bytes; the
        // folder made by aFolder is skipped.
        for (const auto& e : fs::recursive_directory_iterator(platform::SettingsFolder())) {
            if (!e.is_regular_file())
                continue;
            QFile f(QString::fromStdString(e.path().string()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains(secret.toUtf8())) << e.path();
        }
        const QString password = platform::GetProtectedAppSetting("eMySqlpasswordISP");
        // An empty string when secrets were not kept.
        EXPECT_EQ(password, c.secretsKept ? secret : QString());
        EXPECT_EQ(platform::GetProtectedAppSetting("eDSNName").contains(secret), c.secretsKept);
        EXPECT_EQ(platform::GetProtectedAppSetting("eFinalDSN").contains(secret), c.secretsKept);

        // Reported once: the next run finds nothing to protect and asks nothing.
        ScriptedInteraction script;
        frmMain& again = start();
        // No box is scripted, so this run shows whatever was kept (the secret or empty) without
        // asking.
        EXPECT_EQ(again.eMySqlpasswordISP.Text(), password);
        close();
    }
}

// The cell is changed in memory after quit, so only reading the style file at the next start can
// bring "Georgia" back.
TEST_F(ProjectStateTest, StyleTableGoesToItsFileAndComesBack) {
    {
        ScriptedInteraction script;
        start();
        project::CSSStyle(1, 2) = rt::Value(QStringLiteral("Georgia"));
    }
    close();
    // Quit has written the style file.
    ASSERT_TRUE(std::filesystem::exists(project::DefaultTemplateFile()));
    project::CSSStyle(1, 2) = rt::Value(QStringLiteral("changed in between"));
    ScriptedInteraction script;
    start();
    EXPECT_EQ(project::CSSStyle(1, 2).toString(), QStringLiteral("Georgia"));
}

// The picture path has seven characters outside Windows-1252; the font name's é and € are inside
// it. So the quit message names the style file, row 1's class key and only the picture, joined by
// CRLF.
TEST_F(ProjectStateTest, StyleTextsTheFileCannotKeepAreNamedAtQuit) {
    const QString picture =
        QStringLiteral("/home/\u0414\u043C\u0438\u0442\u0440\u0438\u0439/bg.png");
    {
        ScriptedInteraction script;
        start();
        project::CSSStyle(1, project::BackgroundPicture) = rt::Value(picture);
        project::CSSStyle(2, project::FontName) = rt::Value(QStringLiteral("Caf\u00E9 \u20AC"));
        const QString file = QString::fromStdString(project::DefaultTemplateFile().string());
        script.expectMsgBox(
            QStringLiteral("On close of mainform"),
            QStringLiteral("The file %1 keeps only the characters of Windows-1252; these values "
                           "cannot be kept as typed and are saved with \"?\" in place of the "
                           "others:\r\n%2, background picture: %3")
                .arg(file, project::CSSStyle(1, project::ClassKey).toString(), picture),
            forms::vbExclamation | forms::vbOKOnly);
        // The message must appear at close, and verify() checks that it was shown.
        close();
        script.verify();
    }
    // The file keeps its format; the next run has nothing more to report.
    ScriptedInteraction script;
    start();
    // The file stored a "?" for each of the seven characters.
    EXPECT_EQ(project::CSSStyle(1, project::BackgroundPicture).toString(),
              QStringLiteral("/home/") + QString(7, QLatin1Char('?')) + QStringLiteral("/bg.png"));
    // Characters inside Windows-1252 come back as typed.
    EXPECT_EQ(project::CSSStyle(2, project::FontName).toString(),
              QStringLiteral("Caf\u00E9 \u20AC"));
    close();
}

// The file holds bytes that are not a valid style file, so the load reports it in an OK-only box
// and must still end up with the default table.
TEST_F(ProjectStateTest, DamagedStyleFileGivesTheDefaultsAndAMessage) {
    std::ofstream(project::DefaultTemplateFile(), std::ios::binary) << "\x02\x00garbage";
    ScriptedInteraction script;
    script.expectMsgBox(QStringLiteral("On Init of mainform"), QString(), forms::vbOKOnly);
    start();
    // Copied before InitCSSStyles overwrites the global table with the defaults built for the
    // design window.
    const rt::Table loaded = project::CSSStyle;
    styles::InitCSSStyles(design());
    EXPECT_EQ(loaded, project::CSSStyle) << "not the default styles";
}

// The design window must look the same whether it was built before the main window's load or on
// first use after it. The snapshot lambda collects its caption, counts, texts and option values as
// strings.
TEST_F(ProjectStateTest, DesignWindowBuiltOnFirstUseComesUpAsAtStart) {
    const auto snapshot = [](styles::frmDesignMain& d) {
        QStringList s{d.Caption(), QString::number(d.eCSSTreeView.NodeCount()),
                      QString::number(d.eClassFontname.ListCount()),
                      QString::number(d.eEditMenu.Enabled())};
        for (forms::TextBox* t :
             {&d.eHeaderText, &d.efootertext, &d.eWebmasterEmail, &d.eWebmastertext,
              &d.eEntryFormHeader, &d.eSearchFormHeader, &d.eListFormHeader, &d.ePrintformheader,
              &d.eLoginFromheader, &d.eMenuFormHeader, &d.eClassname})
            s << t->Text();
        for (forms::ComboBox* c :
             {&d.eEntryFormHorizontalAlignment, &d.eEntryFormVerticalAlignment, &d.eClassFontname})
            s << c->Text();
        for (forms::CheckBox* c : {&d.eHeadrAsMarquee, &d.eFooterAsMarguee, &d.eOwnMenuCreated})
            s << QString::number(c->Value());
        s << QString::number(d.eMSAccessMenuLayout.Value())
          << QString::number(d.eVORNmenulayout.Value());
        return s;
    };
    // A store and a style file that differ from the defaults everywhere.
    ScriptedInteraction script;
    // The first session sets design values and a style cell away from the defaults; quit stores
    // them.
    start();
    styles::frmDesignMain& first = design();
    first.eHeaderText.setText(QStringLiteral("Head"));
    first.eWebmastertext.setText(QStringLiteral("Mail us"));
    first.eFooterAsMarguee.setValue(1);
    first.eMenuFormHeader.setText(QStringLiteral("Menu here"));
    first.eEntryFormVerticalAlignment.setText(QStringLiteral("Top"));
    first.eMSAccessMenuLayout.setValue(true);
    project::CSSStyle(1, project::FontName) = rt::Value(QStringLiteral("Courier"));
    close();

    // Built before the main window loads, it gets its values as the load runs.
    design();
    start();
    const QStringList atStart = snapshot(design());
    const rt::Table tableAtStart = project::CSSStyle;
    EXPECT_TRUE(atStart.contains(QStringLiteral("Head")));
    EXPECT_TRUE(atStart.contains(QStringLiteral("Courier")));
    close();
    // Quitting the main window also unloaded the design window.
    EXPECT_FALSE(forms::IsLoaded<styles::frmDesignMain>());

    // Built when first used, it comes up the same.
    start();
    // The main window's load does not build the design window.
    EXPECT_FALSE(forms::IsLoaded<styles::frmDesignMain>());
    // The style table is loaded even though the design window is not.
    EXPECT_EQ(project::CSSStyle, tableAtStart);
    EXPECT_EQ(snapshot(design()), atStart);
}

// A session that never opens the design window keeps every design value:
// the next start shows what the one before left, and the store and the style
// file hold what they held.
TEST_F(ProjectStateTest, QuitWithoutOpeningTheDesignWindowKeepsItsValues) {
    using D = styles::frmDesignMain;
    // Text, alignment, marquee and layout controls given as member pointers, so one list both sets
    // values and reads them back by control name.
    const std::pair<forms::TextBox D::*, const char*> texts[] = {
        {&D::eHeaderText, "Shop"},
        {&D::efootertext, "Foot"},
        {&D::eWebmasterEmail, "w@x.org"},
        {&D::eWebmastertext, "Write to us"},
        {&D::eEntryFormHeader, "Entry"},
        {&D::eSearchFormHeader, "Find"},
        {&D::eListFormHeader, "All"},
        {&D::ePrintformheader, "Print"},
        {&D::eLoginFromheader, "Log in \"here\""},
        {&D::eMenuFormHeader, "Start"}};
    const std::pair<forms::ComboBox D::*, const char*> alignments[] = {
        {&D::eEntryFormHorizontalAlignment, "Left"}, {&D::eEntryFormVerticalAlignment, "Top"}};
    forms::CheckBox D::*const marquees[] = {&D::eHeadrAsMarquee, &D::eFooterAsMarguee};
    forms::OptionButton D::*const layouts[] = {&D::eMSAccessMenuLayout, &D::eVORNmenulayout};
    // Every design value by its name, in the window and in the store.
    const auto values = [&](D& d) {
        std::map<QString, QString> v;
        for (const auto& [box, text] : texts)
            v[(d.*box).Name()] = (d.*box).Text();
        for (const auto& [box, text] : alignments)
            v[(d.*box).Name()] = (d.*box).Text();
        for (auto box : marquees)
            v[(d.*box).Name()] = QString::number((d.*box).Value());
        for (auto option : layouts)
            v[(d.*option).Name()] = QString::number((d.*option).Value());
        v[QStringLiteral("font")] = project::CSSStyle(1, project::FontName).toString();
        return v;
    };
    // Reads each named value from the store as "name=value", leaving out the font, which lives in
    // the style file.
    const auto store = [&](const std::map<QString, QString>& names) {
        QStringList s;
        for (const auto& [name, value] : names)
            if (name != QLatin1String("font")) // kept in the style file
                s << name + "=" + platform::GetAppSetting(name, QStringLiteral("<absent>"));
        return s;
    };
    // Raw bytes of the style file, or empty when it cannot be opened.
    const auto styleFile = [] {
        QFile f(QString::fromStdString(project::DefaultTemplateFile().string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ScriptedInteraction script;
    start();
    D& d = design();
    for (const auto& [box, text] : texts)
        (d.*box).setText(QString::fromLatin1(text));
    for (const auto& [box, text] : alignments)
        (d.*box).setText(QString::fromLatin1(text));
    for (auto box : marquees)
        (d.*box).setValue(1);
    d.eMSAccessMenuLayout.setValue(true);
    project::CSSStyle(1, project::FontName) = rt::Value(QStringLiteral("Courier"));
    // Taken before close, so it is what the first session left.
    const auto set = values(d);
    close();
    const QStringList storeBefore = store(set);
    const QByteArray styleBefore = styleFile();

    // A session that never opens the design window must rewrite neither the store nor the style
    // file.
    start();
    EXPECT_FALSE(forms::IsLoaded<D>());
    close();
    EXPECT_EQ(store(set), storeBefore);
    EXPECT_EQ(styleFile(), styleBefore);

    // Opened in a third session, the window shows the first session's values.
    start();
    EXPECT_EQ(values(design()), set);
}

// Setting the close option quits: the main window, the design window and every other form unload,
// and the main window's values are stored.
TEST_F(ProjectStateTest, QuitSavesAndClosesEveryOtherWindow) {
    ScriptedInteraction script;
    frmMain& m = start();
    design();
    ASSERT_TRUE(forms::IsLoaded<styles::frmDesignMain>());
    m.eOutputfile.setText(QStringLiteral("/tmp/out.asp"));
    m.eClose.setValue(true);
    EXPECT_FALSE(m.Loaded());
    EXPECT_FALSE(forms::IsLoaded<styles::frmDesignMain>());
    EXPECT_TRUE(forms::LoadedForms().empty());
    EXPECT_EQ(stored("eOutputfile"), QStringLiteral("/tmp/out.asp"));
}

// Whether start-up prepares the Access reader: only when the load handler
// will read a remembered file.
TEST_F(ProjectStateTest, RemembersAnAccessFileOnlyForAnAccessSource) {
    struct Case {
        const char* file;  // nullptr: not stored
        const char* radio; // nullptr: not stored
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},          {"", "True", false},
        {"/data/shop.mdb", nullptr, true},  {"/data/shop.mdb", "True", true},
        {"/data/shop.mdb", "False", false}, {"/data/shop.mdb", "0", false},
        {"/data/shop.mdb", "yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.file ? c.file : "-") << " / " << (c.radio ? c.radio : "-"));
        freshStore();
        if (c.file)
            platform::SaveAppSetting(QStringLiteral("eFilename"), QString::fromLatin1(c.file));
        if (c.radio)
            platform::SaveAppSetting(QStringLiteral("eConveretAccessdatabaseRadio"),
                                     QString::fromLatin1(c.radio));
        // Asked before any window exists, as start-up does before deciding to read ahead.
        EXPECT_EQ(workbench::RemembersAccessFile(), c.expected);
    }
    // The tests after this one start from an empty store, not its last case.
    freshStore();
}

// The remembered Access file is read ahead while the windows are built; the
// load handler lists it as it is when the handler runs, with its messages.
TEST_F(ProjectStateTest, ARememberedFileReadAheadIsListedAsItIsAtTheLoad) {
    // dir, the fixture folder used below, comes from this macro.
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    // The tables listed from nwind.mdb in list order; the last name is given as UTF-8 bytes.
    const QStringList nwind = {
        "Categories", "Customers", "Employees", "Orders",
        "Products",   "Shippers",  "Suppliers", QString::fromUtf8("Ums\xc3\xa4tze")};
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> then; // after the read ahead
        QStringList tables;
        // When true, load is expected to show a critical OK box titled with the program title.
        bool refusesOrderDetails;
    };
    const Case cases[] = {
        {"unchanged", nullptr, nwind, true},
        {"replaced",
         [&dir](const std::filesystem::path& file) {
             std::filesystem::copy_file(dir / "DateTestDatabase.mdb", file,
                                        std::filesystem::copy_options::overwrite_existing);
         },
         {"DateTest"},
         false},
        // Unreadable now: the tables are the read ahead's.
        {"zeroed, size and time kept", testenv::zeroKeepingStamp, nwind, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStore();
        // A copy in a temporary folder, so changing it never touches the fixture.
        const auto file = testenv::tempDir() / "shop.mdb";
        std::filesystem::copy_file(dir / "nwind.mdb", file);
        platform::SaveAppSetting(QStringLiteral("eFilename"), QString::fromStdString(file));
        // Starts the read ahead before any window is built, as start-up does.
        workbench::PrefetchRememberedAccessFile();
        if (c.then) {
            // After the read ahead has ended.
            platform::testing::AwaitAccessPrefetch();
            c.then(file);
        }
        ScriptedInteraction script;
        if (c.refusesOrderDetails)
            script.expectMsgBox(platform::AppTitle, QString(), forms::vbCritical | forms::vbOKOnly);
        frmMain& m = start();
        // Checked right after the load, where the box is expected.
        script.verify();
        QStringList tables;
        // Collects the listed tables in order.
        for (int i = 0; i < m.eDatabases.ListCount(); ++i)
            tables << m.eDatabases.List(i);
        EXPECT_EQ(tables, c.tables);
        close();
    }
    // Leaves an empty store for the tests after this one.
    freshStore();
}
