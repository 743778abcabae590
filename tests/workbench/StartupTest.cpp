/*
 * Tests the progress window and the start-up sequence. ProgressTest drives ShowProgress with a
 * status text, a finished flag and a start flag. A start shows the window and sets the bar to 2.
 * Each plain call adds one, up to 34. A finished call sets 35, enables Ok and beeps once.
 * StartupTest runs Main through two hooks in workbench::testing: splashLoadHook runs as the splash
 * loads, and createMainWindow builds the main window, so a test can throw from either or look at
 * the screen while the splash is up. The screen tests run twice: the parent starts child processes
 * at set screen sizes or under a window manager, and the child test skips unless it was started
 * that way.
 */
#include "XServer.h"
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "runtime/Error.h"
#include "support/ScreenChild.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"
#include "workbench/frmShowProgress.h"
#include "workbench/frmSplash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using forms::testing::ScriptedInteraction;
using namespace workbench;

namespace {

class ProgressTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Only if loaded: the Ok test has already unloaded it, and the next test must get a fresh
        // window in its design state.
        if (forms::IsLoaded<frmShowProgress>())
            forms::Unload(forms::Default<frmShowProgress>());
        forms::collectUnloaded();
    }
    static frmShowProgress& progress() { return forms::Default<frmShowProgress>(); }
};

} // namespace

// Checked before any ShowProgress call: the bar spans 0 to 35 and the window starts hidden.
TEST_F(ProgressTest, DesignStateAndCaption) {
    auto& p = progress();
    EXPECT_EQ(p.Caption(), QStringLiteral("VORN Ordwell converter 6.0"));
    EXPECT_EQ(p.eShowStatus.Caption(),
              QStringLiteral("Please wait while your VORN application is created"));
    EXPECT_EQ(p.eProgressBar.Min(), 0);
    EXPECT_EQ(p.eProgressBar.Max(), 35);
    EXPECT_EQ(p.eProgressBar.Value(), 0);
    EXPECT_EQ(p.eOk.Caption(), QStringLiteral("Ok"));
    EXPECT_TRUE(p.eOk.Enabled());
    EXPECT_FALSE(p.Visible());
}

TEST_F(ProgressTest, WholeCreateLikeSequence) {
    ScriptedInteraction script;
    // A start shows the window and puts the bar at 2.
    ShowProgress(QStringLiteral("Creating files"), false, true);
    ASSERT_TRUE(progress().Visible());
    EXPECT_EQ(progress().eProgressBar.Value(), 2);
    EXPECT_EQ(progress().eShowStatus.Caption(), QStringLiteral("Creating files"));

    // 32 plain steps from 2 reach 34, one below the maximum of 35.
    for (int i = 0; i < 32; ++i)
        ShowProgress(QStringLiteral("step %1").arg(i), false, false);
    EXPECT_EQ(progress().eProgressBar.Value(), 34);
    // Further plain steps stay at 34; only a finished call takes the bar to its maximum.
    ShowProgress(QStringLiteral("more"), false, false);
    ShowProgress(QStringLiteral("more"), false, false);
    EXPECT_EQ(progress().eProgressBar.Value(), 34);
    EXPECT_EQ(script.beeps(), 0);

    // Ok is disabled first so that the finished call can be seen enabling it again.
    progress().eOk.setEnabled(false);
    ShowProgress(QStringLiteral("VORN application ASP files succesfull created. :-)"), true, false);
    EXPECT_EQ(progress().eProgressBar.Value(), 35);
    EXPECT_TRUE(progress().eOk.Enabled());
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_EQ(progress().eShowStatus.Caption(),
              QStringLiteral("VORN application ASP files succesfull created. :-)"));
    EXPECT_TRUE(progress().Visible());

    // Ok closes it; the program never does.
    progress().eOk.setValue(true);
    // Pressing Ok unloads the window rather than just hiding it.
    EXPECT_FALSE(forms::IsLoaded<frmShowProgress>());
}

TEST_F(ProgressTest, StartAndFinishedTogether) {
    ScriptedInteraction script;
    // With both flags set the finished call wins: the bar is at 35, Ok is enabled and there is one
    // beep.
    ShowProgress(QStringLiteral("all at once"), true, true);
    EXPECT_TRUE(progress().Visible());
    EXPECT_EQ(progress().eProgressBar.Value(), 35);
    EXPECT_TRUE(progress().eOk.Enabled());
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(ProgressTest, PlainCallOnClosedWindowStaysHiddenUntilStart) {
    ScriptedInteraction script;
    // A plain call on a window that is not loaded loads it but keeps it hidden, and the bar goes
    // from 0 to 1.
    ShowProgress(QStringLiteral("Converting the the mainkey"), false, false);
    ASSERT_TRUE(forms::IsLoaded<frmShowProgress>());
    EXPECT_FALSE(progress().Visible());
    EXPECT_EQ(progress().eProgressBar.Value(), 1);
    EXPECT_EQ(progress().eShowStatus.Caption(), QStringLiteral("Converting the the mainkey"));

    // The later start shows it and sets the bar to 2, not 1 + 1.
    ShowProgress(QStringLiteral("Creating files"), false, true);
    EXPECT_TRUE(progress().Visible());
    EXPECT_EQ(progress().eProgressBar.Value(), 2);
}

TEST_F(ProgressTest, RestartWhileOpenReusesTheWindow) {
    ScriptedInteraction script;
    ShowProgress(QStringLiteral("first"), false, true);
    for (int i = 0; i < 10; ++i)
        ShowProgress(QStringLiteral("x"), false, false);
    frmShowProgress* before = &progress();
    // After ten steps the bar is at 12; a second start keeps the same instance and sets the bar
    // back to 2.
    ShowProgress(QStringLiteral("second"), false, true);
    EXPECT_EQ(&progress(), before);
    EXPECT_EQ(progress().eProgressBar.Value(), 2);
    EXPECT_EQ(progress().eShowStatus.Caption(), QStringLiteral("second"));
}

namespace {

class StartupTest : public ::testing::Test {
protected:
    // The hook is cleared and the main window is unloaded and deleted, because after Main returns
    // the test is the one holding it; the splash is unloaded in case a failure left it loaded.
    void TearDown() override {
        workbench::testing::splashLoadHook = nullptr;
        if (MainForm) {
            forms::Unload(*MainForm);
            delete MainForm;
            MainForm = nullptr;
        }
        if (forms::IsLoaded<frmSplash>())
            forms::Unload(forms::Default<frmSplash>());
        forms::collectUnloaded();
    }
};

} // namespace

TEST_F(StartupTest, SplashThenMainWindow) {
    ScriptedInteraction script;
    // Runs while the splash loads, so the version label is read as the splash shows it.
    workbench::testing::splashLoadHook = [&] {
        EXPECT_EQ(forms::Default<frmSplash>().lblVersion.Caption(),
                  QStringLiteral("Version 6.0.0"));
    };
    // Main returns with the main window loaded and shown and the splash gone.
    Main();
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->Loaded());
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_FALSE(forms::IsLoaded<frmSplash>());
}

TEST_F(StartupTest, SplashFailureIsShownAndStartUpGoesOn) {
    ScriptedInteraction script;
    // The box title names the splash load, and the text is the error's description followed by its
    // number 53.
    script.expectMsgBox(QStringLiteral("On load splash"), QStringLiteral("Artwork missing 53"),
                        forms::vbOKOnly);
    workbench::testing::splashLoadHook = [] {
        throw rt::Error(53, QStringLiteral("Artwork missing"));
    };
    Main();
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->Loaded());
    EXPECT_TRUE(MainForm->Visible());
}

// A main window that cannot be made ends start-up: the box reports error 7 under the same title,
// MainForm stays null and the splash is unloaded.
TEST_F(StartupTest, NoMainWindowStopsStartUp) {
    ScriptedInteraction script;
    script.expectMsgBox(QStringLiteral("On load splash"), QStringLiteral("Out of memory 7"),
                        forms::vbOKOnly);
    // The real factory is kept so that it can be put back after Main.
    const auto saved = workbench::testing::createMainWindow;
    workbench::testing::createMainWindow = []() -> frmMain* {
        throw rt::Error(7, QStringLiteral("Out of memory"));
    };
    Main();
    workbench::testing::createMainWindow = saved;
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_FALSE(forms::IsLoaded<frmSplash>());
}

// Runs in the children only: while the main window loads, the splash shows
// in the middle of the screen.
TEST_F(StartupTest, SplashShowsCentredOnTheScreen) {
    if (testenv::childScreen().isEmpty())
        GTEST_SKIP() << "run by StartupScreens.SplashCentredOnEveryScreen";
    ScriptedInteraction script;
    std::optional<QRect> shown;
    const auto saved = workbench::testing::createMainWindow;
    // Runs in place of the factory while the splash is up, then calls the saved factory so that
    // start-up goes on as usual.
    workbench::testing::createMainWindow = [&shown, saved] {
        // Once the window system shows it and it stands still; it has no
        // frame to wait for.
        const QWidget* splash = forms::Default<frmSplash>().window();
        QDeadlineTimer hang(30000);
        // Three looks in a row must find the splash exposed and its frame unchanged; a move or an
        // unexposed window resets the count to 0. Each look handles events for up to 100 ms and
        // sleeps 30 ms, and the whole wait is capped at 30 s.
        for (int still = 0; still < 3 && !hang.hasExpired();) {
            const QRect was = testenv::frameOnScreen(splash);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(30);
            const bool exposed = splash->windowHandle() && splash->windowHandle()->isExposed();
            still = exposed && testenv::frameOnScreen(splash) == was ? still + 1 : 0;
        }
        // Recorded only if the splash is visible; otherwise `shown` stays empty and the assert
        // below fails.
        if (splash->isVisible())
            shown = testenv::frameOnScreen(splash);
        return saved();
    };
    Main();
    workbench::testing::createMainWindow = saved;
    ASSERT_TRUE(shown.has_value());
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(room.contains(*shown));
    // Within a pixel each way: windows lie on whole pixels.
    const QPoint off = shown->center() - room.center();
    EXPECT_LE(std::abs(off.x()), 1)
        << shown->x() << "," << shown->y() << " " << shown->width() << "x" << shown->height()
        << " on " << room.width() << "x" << room.height();
    EXPECT_LE(std::abs(off.y()), 1) << shown->x() << "," << shown->y();
}

TEST(StartupScreens, SplashCentredOnEveryScreen) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    // Each size runs in a child process of its own.
    testenv::expectOnScreens({QSize(1280, 720), QSize(1600, 1000)},
                             QStringLiteral("StartupTest.SplashShowsCentredOnTheScreen"));
}

// Runs in the children under the window manager only: when the main window
// is created, before its load, the X server already shows the splash as it
// is drawn. Nothing of the program's event handling runs in between, so only
// what start-up itself drew can be there.
TEST_F(StartupTest, SplashIsDrawnOnTheScreenBeforeTheMainWindowLoads) {
    if (!testenv::childUnderWindowManager())
        GTEST_SKIP() << "run by StartupScreens.SplashDrawnUnderAWindowManager";
    ScriptedInteraction script;
    std::optional<double> alike;
    QString seen;
    const auto saved = workbench::testing::createMainWindow;
    workbench::testing::createMainWindow = [&] {
        QWidget* splash = forms::Default<frmSplash>().window();
        // grab renders the widget as the program draws it; this is the image the server's pixels
        // are compared with.
        const QImage drawn = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The server draws what it was sent in its own time: a few looks.
        for (int look = 0; look < 10 && alike.value_or(0) < 0.99; ++look) {
            if (look)
                QThread::msleep(20);
            const QImage shown = xserver::shownPixels(splash);
            // A window the server does not have, or one of another size, is noted and looked at
            // again; `alike` stays unset if that never changes.
            if (shown.isNull() || shown.size() != drawn.size()) {
                seen = QStringLiteral("not on the screen");
                continue;
            }
            qint64 same = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    same += shown.pixel(x, y) == drawn.pixel(x, y);
            // The share of pixels that are equal; for example, 99 equal pixels in every 100 gives
            // 0.99.
            alike = double(same) / (qint64(drawn.width()) * drawn.height());
            // The note gives the percentage with one decimal and the middle pixel as six hex
            // digits; the 0xffffff mask keeps the red, green and blue bytes of the RGB32 value.
            seen = QStringLiteral("%1% of its pixels as drawn, the middle one #%2")
                       .arg(*alike * 100, 0, 'f', 1)
                       .arg(shown.pixel(shown.rect().center()) & 0xffffff, 6, 16, QLatin1Char('0'));
        }
        return saved();
    };
    Main();
    workbench::testing::createMainWindow = saved;
    // Unset means the splash never appeared at its drawn size, and `seen` says what was found
    // instead.
    ASSERT_TRUE(alike.has_value()) << seen.toStdString();
    EXPECT_GE(*alike, 0.99) << seen.toStdString();
    EXPECT_TRUE(MainForm && MainForm->Loaded());
}

TEST(StartupScreens, SplashDrawnUnderAWindowManager) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    testenv::expectUnderWindowManager(
        {QSize(1280, 720), QSize(1600, 1000)},
        QStringLiteral("StartupTest.SplashIsDrawnOnTheScreenBeforeTheMainWindowLoads"));
}
