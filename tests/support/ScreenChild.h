#pragma once
// Runs a test of this test program again in a child process whose screen has
// another size, with window frames: for code that places windows by the room
// the screen leaves. The screen is the offscreen one, or a virtual X display
// (Xvfb) with a real window manager (openbox) that frames the windows as a
// desktop does, after they are shown.

#include "support/TestEnv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace testenv {

// The screen size ("1600x1000") the parent gave this child; empty in the
// parent, whose screen is the default offscreen one.
inline QByteArray childScreen() {
    return qgetenv("VORN_CHILD_SCREEN");
}

// Whether the child runs on an X display that no window manager manages:
// the test itself may take the window manager's part there.
inline bool childOnBareDisplay() {
    return qgetenv("VORN_CHILD_DISPLAY") == "bare";
}

// Whether the child runs under a window manager on an X display.
inline bool childUnderWindowManager() {
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && !childOnBareDisplay();
}

namespace detail {

inline QString screenName(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Runs the one test `name` in a child with `env`; fails unless it ran and
// passed there.
inline ::testing::AssertionResult runChild(QProcessEnvironment env, const QSize& size,
                                           const QString& name) {
    const QString screen = screenName(size);
    env.insert(QStringLiteral("VORN_CHILD_SCREEN"), screen);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return ::testing::AssertionFailure()
               << name.toStdString() << " on " << screen.toStdString() << " did not finish:\n"
               << QString::fromLocal8Bit(child.readAll()).toStdString();
    }
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        !out.contains(QLatin1String("[  PASSED  ] 1 test")))
        return ::testing::AssertionFailure()
               << name.toStdString() << " on " << screen.toStdString() << ":\n"
               << out.toStdString();
    return ::testing::AssertionSuccess();
}

// Waits (far longer than a start takes) until `ready` holds or `process`
// has ended.
inline bool awaitStart(const QProcess& process, const std::function<bool()>& ready) {
    QDeadlineTimer hang(60000);
    while (!ready()) {
        if (process.state() == QProcess::NotRunning || hang.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Ends a process this test started.
inline void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace detail

// Why the window manager runs cannot happen here; nothing when they can.
inline std::optional<QString> windowManagerMissing() {
    for (const char* program : {"Xvfb", "openbox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QStringLiteral("%1 is not installed (the xvfb and openbox packages, "
                                  "scripts/setup test)")
                .arg(QString::fromLatin1(program));
    return std::nullopt;
}

// Runs the one test `name` in a child on a virtual X display of `size`,
// managed by openbox unless `bare`; fails unless it ran and passed there.
// Check windowManagerMissing first.
inline ::testing::AssertionResult runOnXDisplay(const QSize& size, const QString& name, bool bare) {
    const std::filesystem::path dir = tempDir(QStringLiteral("vorn-x"));
    const QString displayFile = text(dir / "display");
    const QString readyFile = text(dir / "ready");
    // Xvfb picks a free display itself and names it once it accepts clients.
    QProcess xvfb;
    xvfb.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"),
                QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x24 -nolisten tcp "
                               "3>\"$0\" 2>/dev/null")
                    .arg(detail::screenName(size)),
                displayFile});
    QByteArray display;
    const bool started = detail::awaitStart(xvfb, [&] {
        display = readBytes(dir / "display");
        return display.endsWith('\n');
    });
    if (!started) {
        detail::end(xvfb);
        return ::testing::AssertionFailure() << "Xvfb did not start";
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"),
               QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ::testing::AssertionResult result = ::testing::AssertionFailure() << "openbox did not start";
    QProcess wm;
    if (bare) {
        env.insert(QStringLiteral("VORN_CHILD_DISPLAY"), QStringLiteral("bare"));
        result = detail::runChild(env, size, name);
    } else {
        // Openbox runs its start-up command once it manages the display.
        wm.setProcessEnvironment(env);
        wm.setStandardOutputFile(QProcess::nullDevice());
        wm.setStandardErrorFile(QProcess::nullDevice());
        wm.start(QStringLiteral("openbox"),
                 {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                  QStringLiteral("touch ") + readyFile});
        if (detail::awaitStart(wm, [&] { return std::filesystem::exists(dir / "ready"); }))
            result = detail::runChild(env, size, name);
    }
    detail::end(wm);
    detail::end(xvfb);
    return result;
}

// Runs the one test `name` in a child on a virtual X display of `size`
// managed by openbox; fails unless it ran and passed there. Check
// windowManagerMissing first.
inline ::testing::AssertionResult runUnderWindowManager(const QSize& size, const QString& name) {
    return runOnXDisplay(size, name, false);
}

// Where a shown window lies on the screen with its frame, as the window
// system reports it now.
inline QRect frameOnScreen(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && w->isVisible() ? handle->frameGeometry() : w->frameGeometry();
}

// Lets the window manager frame the windows shown: returns once every
// visible window has its frame and the windows stood still over a few
// rounds of events. Offscreen, frames are there at once.
inline void settleWindows() {
    QCoreApplication::processEvents();
    if (!childUnderWindowManager())
        return;
    const auto places = [] {
        QList<QRect> out;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out << frameOnScreen(w) << w->geometry();
        return out;
    };
    const auto framed = [] {
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && frameOnScreen(w) == w->geometry())
                return false;
        return true;
    };
    QDeadlineTimer hang(60000);
    QList<QRect> last;
    for (int still = 0; still < 3 && !hang.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(30);
        QCoreApplication::processEvents();
        const QList<QRect> now = places();
        still = framed() && now == last ? still + 1 : 0;
        last = now;
    }
}

// Runs the one test `name` ("Suite.Test") in a child on a screen of `size`;
// fails unless it ran and passed there.
inline ::testing::AssertionResult runOnScreen(const QSize& size, const QString& name) {
    const QString screen = detail::screenName(size);
    const QString config = text(tempDir() / "screen.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot write " << config.toStdString();
    f.write(QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"screen\", "
                           "\"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    return detail::runChild(env, size, name);
}

// Runs the one test `name` in a child under the window manager on a screen
// of each of `sizes`; skips, saying why, when the window manager cannot run
// here.
inline void expectUnderWindowManager(const std::vector<QSize>& sizes, const QString& name) {
    if (const auto missing = windowManagerMissing())
        GTEST_SKIP() << missing->toStdString();
    for (const QSize& size : sizes)
        EXPECT_TRUE(runUnderWindowManager(size, name));
}

// Runs the one test `name` in a child on a screen of each of `sizes`,
// offscreen, then under the window manager (see expectUnderWindowManager).
inline void expectOnScreens(const std::vector<QSize>& sizes, const QString& name) {
    for (const QSize& size : sizes)
        EXPECT_TRUE(runOnScreen(size, name));
    expectUnderWindowManager(sizes, name);
}

// Runs `show`, which opens a modal box and returns once it is closed, and
// `read` on the box once the window system has shown and framed it; then
// closes the box.
inline void readModalBox(const std::function<void()>& show,
                         const std::function<void(QWidget*)>& read) {
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        settleWindows();
        read(box);
        box->close();
    });
    poll.start();
    show();
}

} // namespace testenv
