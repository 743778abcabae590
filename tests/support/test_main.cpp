// Test entry point: one offscreen QApplication for the whole test program and
// private config and program folders, so no test touches the user's files.
#include "support/TestEnv.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto home = testenv::tempDir(QStringLiteral("vorn-home"));
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("VORN_HOME", (home / "program").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(testenv::keptDirsListener());
    return RUN_ALL_TESTS();
}
