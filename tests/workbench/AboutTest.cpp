/*
 * Checks the about box's texts, its link and its system information button, and the tip window's
 * tip file, start-up setting and tip stepping. AboutTest installs a RecordingLauncher for each
 * test's lifetime. Program starts are then logged in launcher->calls, and program lookups are
 * answered from launcher->programs. It also saves and restores the SysInfoLookup hook that tests
 * reassign. TipTest removes the stored show-at-startup value before and after each test and writes
 * the tip file into the program folder, so every tip test starts with tips switched on and a file
 * of its own making.
 */
#include "workbench/frmAbout.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "support/TestEnv.h"
#include "workbench/StartBrowser.h"
#include "workbench/frmTip.h"

#include <QFile>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using forms::testing::ScriptedInteraction;
using platform::RecordingLauncher;
using Kind = platform::RecordingLauncher::Kind;
using workbench::frmAbout;
using workbench::frmTip;

namespace {

class AboutTest : public ::testing::Test {
protected:
    AboutTest() {
        // Ownership of the recorder moves into setLauncher; launcher keeps a plain pointer so
        // tests can read its log and change its answers afterwards.
        auto rec = std::make_unique<RecordingLauncher>();
        launcher = rec.get();
        // xdg-open is made findable at a fixed path, which TheLinkOpensTheProductSite expects as
        // the started program.
        launcher->programs[QStringLiteral("xdg-open")] = QStringLiteral("/usr/bin/xdg-open");
        // setLauncher hands back the launcher it replaced, kept in previous so the destructor can
        // put it back.
        previous = platform::setLauncher(std::move(rec));
        // SysInfoLookup returns the hook by reference. The copy taken here lets SystemInformation
        // assign a lookup per case without leaving its last lambda behind for later tests.
        savedLookup = workbench::SysInfoLookup();
    }
    // Undone in reverse order of setup: first the lookup hook, then the launcher that was in place
    // before.
    ~AboutTest() override {
        workbench::SysInfoLookup() = savedLookup;
        platform::setLauncher(std::move(previous));
    }

    ScriptedInteraction script;
    // Points at the installed recorder, so it is only usable until the destructor reinstalls
    // previous.
    RecordingLauncher* launcher = nullptr;
    std::unique_ptr<platform::Launcher> previous;
    std::function<QString()> savedLookup;
};

TEST_F(AboutTest, CaptionVersionAndTexts) {
    frmAbout about;
    forms::Load(about);
    EXPECT_EQ(about.Caption(), QStringLiteral("Ordwell form 6.0.0"));
    EXPECT_EQ(about.lblVersion.Caption(), QStringLiteral("Version 6.0.0"));
    EXPECT_EQ(about.lblTitle.Caption(), QStringLiteral("Ordwell form"));
    EXPECT_FALSE(about.lblDescription.Caption().isEmpty());
    EXPECT_EQ(about.Label1.Caption(), platform::ProductWebSite);
    EXPECT_FALSE(about.Label2.Caption().isEmpty());
    EXPECT_EQ(about.cmdOK.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(about.cmdSysInfo.Caption(), QStringLiteral("&System Info..."));
    // Each label must use Tahoma; the streamed object name tells which label failed.
    for (const forms::Label* l :
         {&about.lblTitle, &about.lblVersion, &about.lblDescription, &about.Label1, &about.Label2})
        EXPECT_EQ(l->widget()->font().family(), QStringLiteral("Tahoma"))
            << l->Name().toStdString();
    // Pressing OK unloads the form, so Loaded turns false.
    about.cmdOK.setValue(true);
    EXPECT_FALSE(about.Loaded());
}

TEST_F(AboutTest, TheLinkOpensTheProductSite) {
    frmAbout about;
    forms::Load(about);
    // A single click and a double click each open the site, so two identical starts of xdg-open,
    // with the site as the only argument, are expected.
    about.Label1.Click.raise();
    about.Label1_DblClick();
    const RecordingLauncher::Call opened = {
        Kind::StartProgram, QStringLiteral("/usr/bin/xdg-open"), {platform::ProductWebSite}};
    std::vector<RecordingLauncher::Call> starts;
    // Only StartProgram calls are compared, so other kinds of calls the recorder logs do not
    // change the count.
    for (const auto& c : launcher->calls)
        if (c.kind == Kind::StartProgram)
            starts.push_back(c);
    EXPECT_EQ(starts, (std::vector<RecordingLauncher::Call>{opened, opened}));
}

TEST_F(AboutTest, SystemInformation) {
    const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
    const QString title = QStringLiteral("VORN on start sysinfo");
    // startSucceeds is what the recorder reports for a start; started says whether a start of the
    // found path must appear in the log; message says whether the unavailable box must be shown.
    struct Case {
        const char* name;
        std::function<QString()> lookup;
        bool startSucceeds;
        bool started;
        bool message;
    };
    const std::vector<Case> cases = {
        {"found and started", [] { return QStringLiteral("/opt/tools/hardinfo"); }, true, true,
         false},
        // The tool is started from the path found, without checking it exists.
        {"found, not started", [] { return QStringLiteral("/opt/tools/hardinfo"); }, false, true,
         true},
        {"none found", [] { return QString(); }, true, false, true},
        {"lookup fails", []() -> QString { throw std::runtime_error("no access"); }, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty log and sets its own start result and lookup, so the
        // comparison below sees only this press.
        launcher->calls.clear();
        launcher->startResult = c.startSucceeds;
        workbench::SysInfoLookup() = c.lookup;
        // The expected box is scripted before the button is pressed; script.verify then checks
        // that the press produced it.
        if (c.message)
            script.expectMsgBox(title, unavailable, forms::vbOKOnly);
        frmAbout about;
        forms::Load(about);
        about.cmdSysInfo.setValue(true);
        script.verify();
        // A start is logged with the found path and no arguments. In the empty-path and
        // throwing-lookup cases, nothing may be logged at all.
        const std::vector<RecordingLauncher::Call> expected =
            c.started ? std::vector<RecordingLauncher::Call>{{Kind::StartProgram,
                                                              QStringLiteral("/opt/tools/hardinfo"),
                                                              {}}}
                      : std::vector<RecordingLauncher::Call>{};
        EXPECT_EQ(launcher->calls, expected);
    }
}

TEST_F(AboutTest, TheSystemInformationToolIsLookedUpByName) {
    // With only xdg-open known to the recorder, none of the tool names is found and the result is
    // empty.
    EXPECT_TRUE(workbench::FindSysInfoTool().isEmpty());
    launcher->programs[QStringLiteral("kinfocenter")] = QStringLiteral("/usr/bin/kinfocenter");
    EXPECT_EQ(workbench::FindSysInfoTool(), QStringLiteral("/usr/bin/kinfocenter"));
    // An earlier name of the list wins.
    launcher->programs[QStringLiteral("hardinfo")] = QStringLiteral("/usr/bin/hardinfo");
    EXPECT_EQ(workbench::FindSysInfoTool(), QStringLiteral("/usr/bin/hardinfo"));
    // Cleared so that calls.back() below belongs to StartSysInfo: whatever it looked up first, its
    // last call must start the preferred tool.
    launcher->calls.clear();
    workbench::StartSysInfo();
    ASSERT_FALSE(launcher->calls.empty());
    const RecordingLauncher::Call started = {
        Kind::StartProgram, QStringLiteral("/usr/bin/hardinfo"), {}};
    EXPECT_EQ(launcher->calls.back(), started);
}

// ---- Tip window

void forgetTipSetting() {
    // Works on the settings file directly. Removing the key and syncing writes the file at once,
    // so the next read finds no stored value.
    QSettings s(QString::fromStdString(platform::SettingsFile(workbench::TipSettingsApp).string()),
                QSettings::IniFormat);
    s.remove(workbench::TipSettingsSection + QLatin1Char('/') + workbench::TipSettingsKey);
    s.sync();
}

// Reads the stored value through platform::GetSetting, for comparing with the strings "0" and "1".
QString tipSetting() {
    return platform::GetSetting(workbench::TipSettingsApp, workbench::TipSettingsSection,
                                workbench::TipSettingsKey);
}

class TipTest : public ::testing::Test {
protected:
    TipTest() {
        // Forgetting the value first makes each test start with tips shown at start-up, whatever
        // an earlier run saved.
        forgetTipSetting();
        // The window reads TIPOFDAY.TXT from the program folder, so tests write it there.
        tipFile = platform::ProgramFolder() / "TIPOFDAY.TXT";
    }
    ~TipTest() override { forgetTipSetting(); }

    // Writes the bytes as given, with no text conversion, so tests control line ends and encoding
    // exactly.
    void writeTips(const QByteArray& bytes) {
        // create_directories does nothing when the folder already exists.
        std::filesystem::create_directories(tipFile.parent_path());
        QFile f(QString::fromStdString(tipFile.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    ScriptedInteraction script;
    std::filesystem::path tipFile;
};

TEST_F(TipTest, TheProgramShipsATipFile) {
    // Deleting the file first proves that PrepareProgramFolder puts it there, rather than a file
    // left by another test.
    std::filesystem::remove(tipFile);
    platform::PrepareProgramFolder();
    ASSERT_TRUE(std::filesystem::exists(tipFile));
    frmTip tip;
    forms::Load(tip);
    // At least ten tips, none of them blank, and the tip shown at load must be one of them.
    EXPECT_GE(tip.Tips().size(), 10);
    for (const QString& t : tip.Tips())
        EXPECT_FALSE(t.trimmed().isEmpty());
    EXPECT_TRUE(tip.Tips().contains(tip.lblTipText.Caption()));
}

TEST_F(TipTest, DesignAndStartUpChoice) {
    writeTips("First tip\r\nSecond tip\r\n");
    frmTip tip;
    forms::Load(tip);
    EXPECT_TRUE(tip.Loaded());
    EXPECT_EQ(tip.Caption(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(tip.lblDidYouKnow.Caption(), QStringLiteral("Did you know..."));
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Caption(), QStringLiteral("&Show Tips at Startup"));
    EXPECT_EQ(tip.cmdNextTip.Caption(), QStringLiteral("&Next Tip"));
    // 1 means ticked. It is what the window starts with here because the constructor removed any
    // stored value.
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Value(), 1);

    // Unticking is stored at once, under the executable's name.
    tip.chkLoadTipsAtStartup.setValue(0);
    // The stored value is the text "0" or "1", written on each change of the box, before the
    // window closes.
    EXPECT_EQ(tipSetting(), QStringLiteral("0"));
    tip.chkLoadTipsAtStartup.setValue(1);
    EXPECT_EQ(tipSetting(), QStringLiteral("1"));
    tip.cmdOK.setValue(true);
    EXPECT_FALSE(tip.Loaded());
}

TEST_F(TipTest, SwitchedOffItClosesItselfAtOnce) {
    writeTips("A tip\r\n");
    // With "0" stored, Load unloads the window again before it returns.
    platform::SaveSetting(workbench::TipSettingsApp, workbench::TipSettingsSection,
                          workbench::TipSettingsKey, QStringLiteral("0"));
    frmTip tip;
    forms::Load(tip);
    EXPECT_FALSE(tip.Loaded());
}

TEST_F(TipTest, TipsOnePerLine) {
    // Windows line ends, Unix ones, blank lines and a last line without an end.
    writeTips("One\r\n\r\nTwo\nThree \xe9t\xe9");
    frmTip tip;
    forms::Load(tip);
    EXPECT_EQ(tip.Tips(), (QStringList{QStringLiteral("One"), QStringLiteral("Two"),
                                       QStringLiteral("Three \u00e9t\u00e9")}));
    // Twenty presses give many chances to step past either end. CurrentTip counts from 1, and the
    // ASSERTs stop the loop before at() could get an index outside the list.
    for (int i = 0; i < 20; ++i) {
        tip.cmdNextTip.setValue(true);
        ASSERT_GE(tip.CurrentTip(), 1);
        ASSERT_LE(tip.CurrentTip(), 3);
        EXPECT_EQ(tip.lblTipText.Caption(), tip.Tips().at(tip.CurrentTip() - 1));
    }
}

TEST_F(TipTest, MissingTipFile) {
    std::filesystem::remove(tipFile);
    frmTip tip;
    forms::Load(tip);
    EXPECT_TRUE(tip.Tips().isEmpty());
    EXPECT_EQ(tip.lblTipText.Caption(),
              QStringLiteral("That the TIPOFDAY.TXT file was not found? \n\nCreate a text file "
                             "named TIPOFDAY.TXT using NotePad with 1 tip per line. Then place it "
                             "in the same directory as the application. "));
    // Next Tip with no tips keeps the not-found text instead of stepping.
    tip.cmdNextTip.setValue(true);
    EXPECT_TRUE(tip.lblTipText.Caption().startsWith(QStringLiteral("That the TIPOFDAY.TXT")));
    // LoadTips answers false for an empty file name.
    EXPECT_FALSE(tip.LoadTips(QString()));
}

} // namespace
