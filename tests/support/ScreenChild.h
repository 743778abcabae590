#pragma once
// Runs a test of this test program again in a child process whose offscreen
// screen has another size, with window frames: for code that places windows
// by the room the screen leaves.

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSize>

#include <gtest/gtest.h>

namespace testenv {

// The screen size ("1600x1000") the parent gave this child; empty in the
// parent, whose screen is the default offscreen one.
inline QByteArray childScreen() {
    return qgetenv("VORN_CHILD_SCREEN");
}

// Runs the one test `name` ("Suite.Test") in a child on a screen of `size`;
// fails unless it ran and passed there.
inline ::testing::AssertionResult runOnScreen(const QSize& size, const QString& name) {
    const QString screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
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
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("VORN_CHILD_SCREEN"), screen);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return ::testing::AssertionFailure()
               << name.toStdString() << " on " << screen.toStdString() << " did not finish";
    }
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        !out.contains(QLatin1String("[  PASSED  ] 1 test")))
        return ::testing::AssertionFailure()
               << name.toStdString() << " on " << screen.toStdString() << ":\n"
               << out.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace testenv
