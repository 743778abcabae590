#pragma once
// A private wine prefix under a German locale, for the tests that need one.

#include "GeneratorFiles.h"
#include "support/TestEnv.h"

#include <QProcess>
#include <QString>

#include <filesystem>
#include <optional>

namespace generatortest {

// The engine under a German locale (day.month.year, decimal comma): the
// locale is built into a private folder and a private wine prefix is born
// with it, since a prefix that changes its locale rewrites its registry under
// every other test's runs. The runs of this test go there while it lives.
class GermanEngine {
public:
    GermanEngine() {
        const std::filesystem::path locales = dir_ / "locales";
        std::filesystem::create_directories(locales);
        QProcess def;
        def.start("localedef", {"-i", "de_DE", "-f", "UTF-8", text(locales / "de_DE.UTF-8")});
        if (!def.waitForFinished(60000) || !std::filesystem::exists(locales / "de_DE.UTF-8")) {
            why_ = "locale sources for de_DE not found (package locales)";
            return;
        }
        locale_.emplace("LOCPATH", locales.string());
        language_.emplace("LC_ALL", "de_DE.UTF-8");
        if (!wine("start")) {
            why_ = "the private wine prefix did not start";
            return;
        }
        const QString env = QString::fromUtf8(generatortest::readBytes(dir_ / "wine/env"));
        if (!env.contains("VORN_TEST_WINEPREFIX=")) {
            why_ = "the private wine prefix did not start";
            return;
        }
        prefix_.emplace("VORN_TEST_WINEPREFIX", (dir_ / "wine/prefix").string());
    }
    // Later runs of the test program go to the shared prefix again.
    ~GermanEngine() { wine("stop"); }
    // Why it cannot be used, "" when it can.
    const QString& unavailable() const { return why_; }

private:
    bool wine(const char* command) {
        QProcess p;
        p.start(text(std::filesystem::path(VORN_SOURCE_DIR) / "scripts/test-wine"),
                {command, text(dir_)});
        return p.waitForFinished(240000) && p.exitCode() == 0;
    }
    std::filesystem::path dir_ = testenv::tempDir();
    QString why_;
    std::optional<testenv::ScopedEnv> locale_, language_, prefix_;
};

} // namespace generatortest
