/*
 * Tests how the program hands addresses and files to the desktop: the help menu links, the result
 * and server-test buttons, the design preview and the data-source tool. WebLinksTest installs a
 * RecordingLauncher that knows the opener by name, so each find, start or open is recorded instead
 * of run. Its programs, startResult, openResult and lastFailure decide what the program sees, and
 * the previous launcher comes back when the fixture ends. The stored server address is removed
 * before and after each test. Script notes every proposed input-box answer beside the scripted
 * replies, and opened() picks out the addresses the opener was started with. One test uses the
 * DesktopLauncher with a shell script on PATH instead, to show that a failure reported after the
 * call returned still reaches the user.
 */
#include "workbench/StartBrowser.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "project/Options.h"
#include "support/TestEnv.h"
#include "workbench/frmMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using forms::testing::ScriptedInteraction;
using platform::RecordingLauncher;
using Kind = platform::RecordingLauncher::Kind;
using workbench::frmMain;

namespace {

// The path the recording launcher gives back for the program name "xdg-open"; only starts with
// this target count as opened addresses.
const QString Opener = QStringLiteral("/usr/bin/xdg-open");
// The buttons and icon of every failure box these tests expect.
constexpr int Exclamation = forms::vbExclamation | forms::vbOKOnly;

// Removes the key from the settings file itself; sync writes the removal out at once rather than
// when `s` is destroyed.
void forgetServerUrl() {
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    s.remove(platform::SettingsSection + QStringLiteral("/SERVERURL"));
    s.sync();
}

// The script of the user's hands, which also notes the proposed answer of
// every input box.
class Script : public ScriptedInteraction {
public:
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override {
        // The default text is noted before the scripted reply is taken, so a test can check what
        // was proposed even when the reply is a cancel.
        proposals.push_back(defaultText);
        return ScriptedInteraction::inputBox(prompt, title, defaultText);
    }
    std::vector<QString> proposals;
};

class WebLinksTest : public ::testing::Test {
protected:
    WebLinksTest() {
        // The recorder is installed before the window loads, so anything the load launches is
        // recorded; the calls are then cleared, so each test starts with an empty list.
        auto rec = std::make_unique<RecordingLauncher>();
        launcher = rec.get();
        launcher->programs[QStringLiteral("xdg-open")] = Opener;
        previous = platform::setLauncher(std::move(rec));
        forgetServerUrl();
        forms::Load(m);
        launcher->calls.clear();
    }
    // The address is removed again and the launcher that was there before is put back.
    ~WebLinksTest() override {
        forgetServerUrl();
        platform::setLauncher(std::move(previous));
    }

    // The addresses handed to the opener, in order.
    std::vector<QString> opened() const {
        std::vector<QString> out;
        for (const auto& c : launcher->calls)
            if (c.kind == Kind::StartProgram && c.target == Opener) {
                // Each start of the opener must carry one argument; if it has none, value(0) still
                // adds an empty string, so the count stays right.
                EXPECT_EQ(c.arguments.size(), 1);
                out.push_back(c.arguments.value(0));
            }
        return out;
    }

    // Declared first, so it is destroyed after the window.
    Script script;
    RecordingLauncher* launcher = nullptr;
    std::unique_ptr<platform::Launcher> previous;
    frmMain m;
};

TEST_F(WebLinksTest, ProductPagesCarryCommandAndVersion) {
    struct Case {
        const char* name;
        std::function<void(frmMain&)> act;
        QString address;
    };
    // The three product pages go through one redirect that carries the command and the version
    // 6.0.0 as major, minor and revision; the ASP help opens a fixed site.
    const std::vector<Case> cases = {
        {"help", [](frmMain& f) { f.mnuHelpContents.click(); },
         "http://www.ordwell.example/redirect.asp?cmd=help&major=6&minor=0&revision=0"},
        {"update", [](frmMain& f) { f.mnuprogramupdate.click(); },
         "http://www.ordwell.example/redirect.asp?cmd=checkupdate&major=6&minor=0&revision=0"},
        {"support", [](frmMain& f) { f.mnusupport.click(); },
         "http://www.ordwell.example/redirect.asp?cmd=support&major=6&minor=0&revision=0"},
        {"asp", [](frmMain& f) { f.mnuHelpOnAsp.click(); }, workbench::AspReferenceSite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that every case sees only its own two calls.
        launcher->calls.clear();
        c.act(m);
        // The browser is looked up and started with the address as its one
        // argument; nothing else happens (no probe file, no shell).
        const std::vector<RecordingLauncher::Call> expected = {
            {Kind::FindProgram, QStringLiteral("xdg-open"), {}},
            {Kind::StartProgram, Opener, {c.address}},
        };
        EXPECT_EQ(launcher->calls, expected);
    }
}

TEST_F(WebLinksTest, BrowserNotFound) {
    // With no programs known the lookup fails: only the FindProgram call is made, nothing is
    // started, and the not-found box follows.
    launcher->programs.clear();
    script.expectMsgBox(QStringLiteral("Browser Not Found, on start browser"),
                        QStringLiteral("Could not find associated Browser"), Exclamation);
    m.mnuHelpContents.click();
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls[0].kind, Kind::FindProgram);
}

TEST_F(WebLinksTest, BrowserNotStarted) {
    // The start is recorded but reported as failed, so the address reached the opener once and the
    // failure box follows.
    launcher->startResult = false;
    script.expectMsgBox(QStringLiteral("URL Failed, on start browser"),
                        QStringLiteral("Web Page not Opened"), Exclamation);
    m.mnusupport.click();
    EXPECT_EQ(opened().size(), 1u);
}

// The desktop's opener, stood in for by a script of that name on the search
// path that notes its address, waits until the test lets it go when asked
// to (as on a busy machine, long after the call returned) and ends with the
// given code. The call never waits for it; a failure is told when it comes,
// a success never.
TEST(StartBrowserOpener, AFailureIsToldWheneverItComes) {
    const std::filesystem::path dir = testenv::tempDir();
    const QByteArray path = qgetenv("PATH");
    // The temporary folder goes first on PATH, so the script named xdg-open there is found before
    // any installed one.
    qputenv("PATH", QByteArray::fromStdString(dir.string()) + ':' + path);
    // The real desktop launcher is installed; the one it replaces is held in `desktop` and put
    // back at the end.
    auto desktop = platform::setLauncher(std::make_unique<platform::DesktopLauncher>());
    const struct {
        const char* what;
        bool late;
        int exitCode;
        bool told;
    } cases[] = {
        {"opens late", true, 0, false},
        {"fails late", true, 4, true},
        {"opens at once", false, 0, false},
        {"fails at once", false, 4, true},
    };
    ScriptedInteraction script;
    // Counts the failure boxes expected so far over all cases, which is the number `seen` must
    // reach.
    size_t told = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Marker files from the previous case are removed, so each case's files prove its own run.
        for (const char* file : {"asked", "go", "ended"})
            std::filesystem::remove(dir / file);
        const QString folder = testenv::text(dir);
        // The script writes its first argument to "asked", waits for "go" when late (at most 1500
        // looks of 0.02 s, that is 30 s), touches "ended" and exits with the case's code.
        testenv::writeBytes(
            dir / "xdg-open",
            QStringLiteral("#!/bin/sh\n"
                           "printf '%s' \"$1\" > '%1/asked'\n"
                           "%2"
                           ": > '%1/ended'\n"
                           "exit %3\n")
                .arg(folder,
                     c.late ? QStringLiteral("n=0\n"
                                             "while [ ! -e '%1/go' ] && [ $n -lt 1500 ]; do\n"
                                             "  sleep 0.02; n=$((n + 1))\n"
                                             "done\n")
                                  .arg(folder)
                            : QString(),
                     QString::number(c.exitCode))
                .toUtf8());
        // owner_all makes the script executable for its owner.
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);

        const QString address = QStringLiteral("http://www.ordwell.example/a?x=1&y=2");
        EXPECT_TRUE(workbench::StartBrowser(address, nullptr));
        // Returned without waiting for the opener's end.
        EXPECT_EQ(script.seen().size(), told);

        QDeadlineTimer hang(30000);
        // Once "asked" exists the opener is running, and "go" releases it well after StartBrowser
        // returned.
        if (c.late) {
            while (!std::filesystem::exists(dir / "asked") && !hang.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            testenv::writeBytes(dir / "go", {});
        }
        // A failure box is expected only after the call returns, so a box shown during the call
        // would not match.
        if (c.told) {
            ++told;
            script.expectMsgBox(QStringLiteral("URL Failed, on start browser"),
                                QStringLiteral("Web Page not Opened"), Exclamation);
        }
        // Until the failure is told and the opener is at its end; a success
        // taken for a failure shows at the latest with the next case's.
        while ((script.seen().size() < told || !std::filesystem::exists(dir / "ended")) &&
               !hang.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The address arrives as one argument, byte for byte, with its "?" and "&" untouched.
        EXPECT_EQ(testenv::readBytes(dir / "asked"), address.toUtf8());
        script.verify();
        EXPECT_EQ(script.seen().size(), told);
    }
    platform::setLauncher(std::move(desktop));
    qputenv("PATH", path);
}

TEST_F(WebLinksTest, WhatTheBrowserMayOpen) {
    const auto dir = testenv::tempDir();
    const QString file = QString::fromStdString((dir / "page.htm").string());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString address;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"http://www.example.com/app/", true},
        {"HTTPS://www.example.com/a b?x=1&y=2", true},
        {"http://localhost:8080/vorn/debug.asp", true},
        {file, true},
        {QString::fromStdString(dir.string()), true},
        {QStringLiteral("file://") + file, true},
        {"", false},
        {"http://", false},
        {"http:///path", false},
        {"javascript:alert(1)", false},
        {"ftp://www.example.com/", false},
        {"mailto:someone@example.com", false},
        {"www.example.com/app", false},
        {"-e http://www.example.com/", false},
        {"--help", false},
        {"C:\\Inetpub\\wwwroot\\app\\", false},
        {"/no/such/file.htm", false},
        {"file:///no/such/file.htm", false},
        {"http://www.example.com/\nrm -rf /", false},
        {"http://-x/debug.asp", false},
        {"http://a_b!/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workbench::IsOpenableAddress(c.address), c.openable) << c.address.toStdString();
}

TEST_F(WebLinksTest, RefusedAddressIsNotHandedToTheBrowser) {
    script.expectMsgBox(
        QStringLiteral("Address refused, on start browser"),
        QStringLiteral("The address \"javascript:alert(1)\" was not opened: only web addresses "
                       "(http:// or https://) and existing files can be opened in the browser."),
        Exclamation);
    // A refused address reaches no launcher call at all, not even the browser lookup, and the box
    // quotes it.
    workbench::StartBrowser(QStringLiteral("javascript:alert(1)"), &m);
    EXPECT_TRUE(launcher->calls.empty());
}

TEST_F(WebLinksTest, ViewResultNeedsTheServerAddress) {
    script.expectMsgBox(QStringLiteral("VORN, on eViewResult"),
                        QStringLiteral("You have to set the Http location of where you save you "
                                       "ASP files. This can be done under options\r\nExp. "
                                       "http://www.yourserver.example/Database/"),
                        Exclamation);
    // Without a stored server address the button explains where to set it and opens nothing.
    m.eViewResult_Click();
    EXPECT_TRUE(launcher->calls.empty());
    script.verify();

    platform::SaveAppSetting(QStringLiteral("SERVERURL"), QStringLiteral("http://srv/app/"));
    m.eViewResult_Click();
    EXPECT_EQ(opened(), std::vector<QString>{QStringLiteral("http://srv/app/")});
}

TEST_F(WebLinksTest, ViewResultTakesAServerAddressWithoutSchemeAndRefusesTheRest) {
    struct Case {
        const char* serverUrl;
        std::optional<QString> opened; // null: refused
    };
    const std::vector<Case> cases = {
        {"www.srv.example/app/", "http://www.srv.example/app/"},
        {"srv:8080/app", "http://srv:8080/app"},
        {"https://srv/app/", "https://srv/app/"},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://srv/app/", std::nullopt},
        {"-e srv", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverUrl);
        platform::SaveAppSetting(QStringLiteral("SERVERURL"), QString::fromLatin1(c.serverUrl));
        launcher->calls.clear();
        if (!c.opened)
            script.expectMsgBox(QStringLiteral("Address refused, on start browser"), QString(),
                                Exclamation);
        m.eViewResult_Click();
        script.verify();
        EXPECT_EQ(opened(), c.opened ? std::vector<QString>{*c.opened} : std::vector<QString>{});
    }
}

TEST_F(WebLinksTest, ServerTestAddress) {
    const QString prompt = QStringLiteral(
        "Enter where your VORN files is located on your webserver +'debug.asp' to run the debug "
        "script\r\nExp. http://www.yourserver.example/vornfiles/debug.asp");
    struct Case {
        const char* serverUrl; // null: not set
        QString proposal;
        std::optional<QString> answer; // null: cancelled
        std::optional<QString> opened;
    };
    const std::vector<Case> cases = {
        {"http://srv/app", "http://srv/app/debug.asp", "http://srv/app/debug.asp",
         "http://srv/app/debug.asp"},
        {"http://srv/app/", "http://srv/app/debug.asp", "http://srv/app/debug.asp",
         "http://srv/app/debug.asp"},
        {nullptr, "http://www.ordwell.example/debug.asp", "http://www.ordwell.example/debug.asp",
         "http://www.ordwell.example/debug.asp"},
        // Answers are opened in lower case; "debug.asp" is added by the slash rule.
        {"http://srv/app", "http://srv/app/debug.asp", "HTTP://Srv/Other",
         "http://srv/other/debug.asp"},
        {"http://srv/app", "http://srv/app/debug.asp", "http://Srv/Other/",
         "http://srv/other/debug.asp"},
        {"http://srv/app", "http://srv/app/debug.asp", "HTTP://srv/x/DEBUG.ASP?Run=1",
         "http://srv/x/debug.asp?run=1"},
        // Typed without a scheme: a web address all the same.
        {"http://srv/app", "http://srv/app/debug.asp", "www.Srv.example/App",
         "http://www.srv.example/app/debug.asp"},
        // Emptied or cancelled: nothing is opened.
        {"http://srv/app", "http://srv/app/debug.asp", "", std::nullopt},
        {"http://srv/app", "http://srv/app/debug.asp", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        if (c.serverUrl)
            platform::SaveAppSetting(QStringLiteral("SERVERURL"), QString::fromLatin1(c.serverUrl));
        else
            forgetServerUrl();
        launcher->calls.clear();
        script.proposals.clear();
        script.expectInputBox(QStringLiteral("VORN 6.0"), prompt, c.answer);
        m.eDebugServer_Click();
        script.verify();
        // Each click asks exactly once.
        ASSERT_EQ(script.proposals.size(), 1u);
        EXPECT_EQ(script.proposals[0], c.proposal);
        EXPECT_EQ(opened(), c.opened ? std::vector<QString>{*c.opened} : std::vector<QString>{});
    }
}

TEST_F(WebLinksTest, ServerTestRefusesAnswersThatAreNoWebAddress) {
    // Each answer is refused after the input box, with no opener started; "srv app/x" has no
    // scheme and holds a space.
    for (const char* answer : {"javascript:alert(1)//", "ftp://srv/app", "-x", "srv app/x"}) {
        SCOPED_TRACE(answer);
        script.expectInputBox(QStringLiteral("VORN 6.0"), QString(), QString::fromLatin1(answer));
        script.expectMsgBox(QStringLiteral("Address refused, on start browser"), QString(),
                            Exclamation);
        m.eDebugServer_Click();
        script.verify();
        EXPECT_TRUE(opened().empty());
    }
}

TEST_F(WebLinksTest, PreviewWritesThePageAndOpensIt) {
    const auto page = platform::ProgramFolder() / "preview" / "preview.html";
    // Removed first, so its existence afterwards proves the click wrote it.
    std::filesystem::remove(page);
    m.ePreviewreult.setValue(true);
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_TRUE(std::filesystem::exists(platform::ProgramFolder() / "preview" / "globalcss.css"));
    // The page is opened by its plain path; the wait cursor was shown at least once and popped
    // back to depth 0.
    EXPECT_EQ(opened(), std::vector<QString>{QString::fromStdString(page.string())});
    EXPECT_GE(script.waitCursorShown(), 1);
    EXPECT_EQ(script.waitCursorDepth(), 0);
}

TEST_F(WebLinksTest, PreviewWithoutABrowserNamesThePage) {
    const QString page =
        QString::fromStdString((platform::ProgramFolder() / "preview" / "preview.html").string());
    const QString named =
        "The preview page is " + page + "\r\nOpen it in your browser to see the design.";
    // NoBrowser finds no opener; NotStarted fails the start at once; FailsLate starts it, and its
    // failure comes later through lastFailure.
    enum class Opening { NoBrowser, NotStarted, FailsLate };
    for (Opening how : {Opening::NoBrowser, Opening::NotStarted, Opening::FailsLate}) {
        SCOPED_TRACE(static_cast<int>(how));
        launcher->programs.clear();
        // The failure callback of a previous round is cleared, so the check below proves this
        // round's click stored one.
        launcher->lastFailure = nullptr;
        if (how == Opening::NoBrowser) {
            script.expectMsgBox(QStringLiteral("Browser Not Found, on start browser"),
                                QStringLiteral("Could not find associated Browser"), Exclamation);
        } else {
            launcher->programs[QStringLiteral("xdg-open")] = Opener;
            launcher->startResult = how == Opening::FailsLate;
            if (how == Opening::FailsLate) {
                // The first click starts the opener and says nothing; the failure is only
                // delivered by calling lastFailure below.
                m.ePreviewreult_Click();
                // Nothing is said while the opener runs.
                script.verify();
                ASSERT_TRUE(launcher->lastFailure);
            }
            script.expectMsgBox(QStringLiteral("URL Failed, on start browser"),
                                QStringLiteral("Web Page not Opened"), Exclamation);
        }
        // Whichever way opening fails, the failure box is followed by one that names the page's
        // path.
        script.expectMsgBox(QStringLiteral("Preview design"), named,
                            forms::vbInformation | forms::vbOKOnly);
        if (how == Opening::FailsLate)
            launcher->lastFailure();
        else
            m.ePreviewreult_Click();
        script.verify();
    }
}

TEST_F(WebLinksTest, PreviewThatCannotBeWrittenIsReported) {
    const auto blocker = testenv::tempDir() / "blocker";
    {
        QFile f(QString::fromStdString(blocker.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray saved = qgetenv("VORN_HOME");
    // VORN_HOME is pointed at a plain file rather than a folder; the click must report the
    // failure, launch nothing and leave the wait cursor at depth 0. The old value is put back
    // after the click.
    qputenv("VORN_HOME", QByteArray::fromStdString(blocker.string()));
    script.expectMsgBox(QStringLiteral("Preview not created, on ePreviewreult"), QString(),
                        Exclamation);
    m.ePreviewreult_Click();
    qputenv("VORN_HOME", saved);
    EXPECT_TRUE(launcher->calls.empty());
    EXPECT_EQ(script.waitCursorDepth(), 0);
}

class OdbcAdministratorTest : public WebLinksTest {
protected:
    OdbcAdministratorTest() {
        // ODBCINI points at a file in a temporary folder that does not exist yet.
        odbcIni = QString::fromStdString((testenv::tempDir() / "odbc.ini").string());
        savedOdbcIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", odbcIni.toLocal8Bit());
    }
    ~OdbcAdministratorTest() override {
        // A null value means ODBCINI was unset before, so it is unset again rather than set to
        // empty.
        if (savedOdbcIni.isNull())
            qunsetenv("ODBCINI");
        else
            qputenv("ODBCINI", savedOdbcIni);
    }
    QString odbcIni;
    QByteArray savedOdbcIni;
};

TEST_F(OdbcAdministratorTest, TheDesktopToolWhenOneIsInstalled) {
    launcher->programs[QStringLiteral("ODBCManageDataSourcesQ4")] =
        QStringLiteral("/usr/bin/ODBCManageDataSourcesQ4");
    // With the desktop tool known, its program is started with no arguments and the data-source
    // file is not touched.
    m.eStartControlPanel.setValue(true);
    ASSERT_FALSE(launcher->calls.empty());
    const RecordingLauncher::Call started = {
        Kind::StartProgram, QStringLiteral("/usr/bin/ODBCManageDataSourcesQ4"), {}};
    EXPECT_EQ(launcher->calls.back(), started);
    EXPECT_FALSE(QFileInfo::exists(odbcIni));
}

TEST_F(OdbcAdministratorTest, ElseTheUsersDataSourceFileInTheEditor) {
    // Without the tool, the data-source file is handed over with OpenUrl, and it is created empty
    // first.
    m.eStartControlPanel_Click();
    const RecordingLauncher::Call openedFile = {Kind::OpenUrl, odbcIni, {}};
    ASSERT_FALSE(launcher->calls.empty());
    EXPECT_EQ(launcher->calls.back(), openedFile);
    // A missing file is created empty so that the editor can open it.
    EXPECT_TRUE(QFileInfo(odbcIni).isFile());

    // Without $ODBCINI it is the one in the home folder.
    qunsetenv("ODBCINI");
    launcher->calls.clear();
    m.eStartControlPanel_Click();
    ASSERT_FALSE(launcher->calls.empty());
    EXPECT_EQ(launcher->calls.back().target, QDir::homePath() + QStringLiteral("/.odbc.ini"));
}

TEST_F(OdbcAdministratorTest, Failures) {
    struct Case {
        const char* name;
        bool toolInstalled;
    };
    // With the tool known, its start fails; without it, the file's opening fails; either way the
    // same box is shown.
    for (const Case& c : {Case{"tool not started", true}, Case{"file not opened", false}}) {
        SCOPED_TRACE(c.name);
        if (c.toolInstalled)
            launcher->programs[QStringLiteral("ODBCManageDataSourcesQ5")] =
                QStringLiteral("/usr/bin/ODBCManageDataSourcesQ5");
        else
            launcher->programs.erase(QStringLiteral("ODBCManageDataSourcesQ5"));
        launcher->startResult = false;
        launcher->openResult = false;
        script.expectMsgBox(QStringLiteral("Path missing, on eStartControl panel"),
                            QStringLiteral("Controlpanel not Opened"), Exclamation);
        m.eStartControlPanel_Click();
        script.verify();
    }
}

} // namespace
