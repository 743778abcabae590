/*
 * Exercises the launcher layer in three ways. The recording launcher logs every openUrl,
 * startProgram and findProgram call in order and answers from fields the test sets. setLauncher
 * swaps the process-wide launcher and hands back the old one. DesktopLauncher really starts host
 * programs found on the search path. The desktop tests depend on touch, false, sleep and sh being
 * installed, and they skip or drop checks when a program is missing. The last test only sees
 * failure handlers because it turns the Qt event loop itself with processEvents.
 */
#include "platform/Launcher.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;
using Kind = RecordingLauncher::Kind;

// Arguments must be logged verbatim: blanks, query strings and semicolons stay as given, and the
// two StartProgram arguments stay two. findProgram answers from the programs map and gives an
// empty QString for a name not in it.
TEST(Launcher, RecordingLauncherRecordsCallsAndAnswersAsConfigured) {
    RecordingLauncher rec;
    rec.programs[QStringLiteral("firefox")] = QStringLiteral("/usr/bin/firefox");
    EXPECT_TRUE(rec.openUrl(QStringLiteral("http://example.com/a b?x=1&y=2")));
    // The result fields only affect later calls; the first openUrl already returned true, and both
    // calls still appear in calls.
    rec.openResult = false;
    rec.startResult = false;
    EXPECT_FALSE(rec.openUrl(QStringLiteral("/tmp/preview.asp")));
    EXPECT_FALSE(rec.startProgram(QStringLiteral("/usr/bin/firefox"),
                                  {QStringLiteral("a;b"), QStringLiteral("c d")}));
    EXPECT_EQ(rec.findProgram(QStringLiteral("firefox")), QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(rec.findProgram(QStringLiteral("iexplore")), QString());

    const std::vector<RecordingLauncher::Call> expected = {
        {Kind::OpenUrl, QStringLiteral("http://example.com/a b?x=1&y=2"), {}},
        {Kind::OpenUrl, QStringLiteral("/tmp/preview.asp"), {}},
        {Kind::StartProgram,
         QStringLiteral("/usr/bin/firefox"),
         {QStringLiteral("a;b"), QStringLiteral("c d")}},
        {Kind::FindProgram, QStringLiteral("firefox"), {}},
        {Kind::FindProgram, QStringLiteral("iexplore"), {}},
    };
    // The comparison is of the whole vector, so an extra, missing or reordered call fails the
    // test.
    EXPECT_EQ(rec.calls, expected);
}

TEST(Launcher, SetLauncherInstallsAndReturnsThePrevious) {
    // The default is expected to be a DesktopLauncher; the test puts it back at the end so later
    // tests in the same program still see it.
    Launcher* before = &launcher();
    EXPECT_NE(dynamic_cast<DesktopLauncher*>(before), nullptr);

    auto recording = std::make_unique<RecordingLauncher>();
    RecordingLauncher* rec = recording.get();
    // setLauncher returns ownership of the launcher it replaced, which must be the very object
    // launcher() returned before.
    auto previous = setLauncher(std::move(recording));
    EXPECT_EQ(previous.get(), before);
    EXPECT_EQ(&launcher(), rec);
    launcher().openUrl(QStringLiteral("x"));
    // A call through launcher() lands in the installed recorder, so exactly one call is logged.
    EXPECT_EQ(rec->calls.size(), 1u);

    // Installing the saved original returns the recorder, whose unique_ptr frees it when the test
    // ends.
    auto mine = setLauncher(std::move(previous));
    EXPECT_EQ(mine.get(), rec);
    EXPECT_EQ(&launcher(), before);

    // Nothing installed: the desktop launcher again.
    auto desktop = setLauncher(nullptr);
    EXPECT_NE(dynamic_cast<DesktopLauncher*>(&launcher()), nullptr);
    // setLauncher(nullptr) handed back the original launcher; reinstalling it leaves the global
    // state as the test found it.
    setLauncher(std::move(desktop));
}

TEST(Launcher, DesktopLauncherFindsAndStartsProgramsWithoutAShell) {
    DesktopLauncher desktop;
    const QString touch = desktop.findProgram(QStringLiteral("touch"));
    // Without touch nothing below can be checked, so the test is skipped rather than failed.
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program on the search path";
    EXPECT_TRUE(fs::path(touch.toStdString()).is_absolute());
    EXPECT_EQ(desktop.findProgram(QStringLiteral("no-such-program-vorn")), QString());
    // An empty name is expected to find nothing rather than match some file on the path.
    EXPECT_EQ(desktop.findProgram(QString()), QString());

    // Shell syntax in an argument stays part of the one file name.
    const fs::path dir = testenv::tempDir();
    const QString name = QString::fromStdString((dir / "a b;c $(x) 'q'.txt").string());
    ASSERT_TRUE(desktop.startProgram(touch, {name}));
    QElapsedTimer timer;
    timer.start();
    // startProgram returns without waiting for touch to finish, so the test polls every 20 ms for
    // up to 10 seconds before checking.
    while (!fs::exists(name.toStdString()) && timer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(fs::exists(name.toStdString()));
    // Exactly one directory entry shows the name reached touch as a single argument; splitting at
    // blanks or semicolons would have created several files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    EXPECT_FALSE(desktop.startProgram(QStringLiteral("/no/such/program"), {}));
    // A missing path and an empty program name must both fail at once instead of reporting a
    // start.
    EXPECT_FALSE(desktop.startProgram(QString(), {}));
    EXPECT_FALSE(desktop.openUrl(QString()));

    // An opener that ends at once with a failure: the browser did not start.
    const QString falseProgram = desktop.findProgram(QStringLiteral("false"));
    // Hosts without false or sleep just skip that check.
    if (!falseProgram.isEmpty()) {
        EXPECT_FALSE(desktop.startProgram(falseProgram, {QStringLiteral("http://x/")}));
    }
    // One that keeps running is taken as started.
    const QString sleepProgram = desktop.findProgram(QStringLiteral("sleep"));
    if (!sleepProgram.isEmpty()) {
        // sleep is still running when startProgram decides, so the call must count it as started.
        EXPECT_TRUE(desktop.startProgram(sleepProgram, {QStringLiteral("3")}));
    }
}

// With a failure handler the call returns once the program runs; the handler
// runs from the event loop when the program ends with a failure (a non-zero
// exit code or a crash), never for a success.
TEST(Launcher, DesktopLauncherTellsAFailureWhenTheProgramEnds) {
    DesktopLauncher desktop;
    const QString shell = desktop.findProgram(QStringLiteral("sh"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sh program on the search path";
    // Each case is a script for sh -c and the number of times its failure handler must run.
    const struct {
        const char* what;
        const char* script;
        int failures;
    } cases[] = {
        {"ends well", "exit 0", 0},
        {"exit code 4", "exit 4", 1},
        {"crashed", "kill -KILL $$", 1},
        // Last: once it is told, the ends before it have been seen.
        {"exit code 1", "exit 1", 1},
    };
    // One zeroed counter per case; each handler captures its own index, so a handler firing late
    // or twice shows up in the right slot.
    std::array<int, std::size(cases)> failures{};
    QElapsedTimer hang;
    // One timer for all cases, so a hanging case can cost at most 30 seconds in total.
    hang.start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(desktop.startProgram(
            shell, {QStringLiteral("-c"), QString::fromLatin1(cases[i].script)},
            [&failures, i] { ++failures[i]; }));
        // Not waited for.
        EXPECT_EQ(failures[i], 0);
        // The event loop is turned here because the handler only runs from it; with an expected
        // count of 0 the loop does not run at all, and the final check catches any late call.
        while (failures[i] < cases[i].failures && hang.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Checked after every case has finished, so a handler that fired while a later case was
    // waiting is counted too.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(failures[i], cases[i].failures) << cases[i].what;
}
