#pragma once
// A private wine prefix under a German locale, for the tests that need one.

#include "GeneratorFiles.h"
#include "support/AspTierInternal.h"
#include "support/TestEnv.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

namespace generatortest {

// The engine under a German locale (day.month.year, decimal comma): the
// locale is built into a private folder and a private wine prefix is born
// with it, since a prefix that changes its locale rewrites its registry under
// every other test's runs. The runs of this test go there while it lives.
//
// A prefix that does not start is started again from scratch, as the tier
// starts a script again, up to the tier's number of starts; each start has
// the time scripts/test-wine allows itself on a loaded machine. Where wine is
// installed, a prefix that never starts is a failure of the test, not a skip.
class GermanEngine {
public:
    explicit GermanEngine(std::filesystem::path dir = testenv::tempDir()) : dir_(std::move(dir)) {
        const std::filesystem::path locales = dir_ / "locales";
        std::filesystem::create_directories(locales);
        QProcess def;
        def.start("localedef", {"-i", "de_DE", "-f", "UTF-8", text(locales / "de_DE.UTF-8")});
        if (!def.waitForFinished(120000) || !std::filesystem::exists(locales / "de_DE.UTF-8")) {
            why_ = NoLocale;
            return;
        }
        locale_.emplace("LOCPATH", locales.string());
        language_.emplace("LC_ALL", "de_DE.UTF-8");
        QStringList failed;
        for (int start = 1; start <= asptier::detail::maxEngineStarts; ++start) {
            const auto why = startPrefix();
            if (!why) {
                prefix_.emplace("VORN_TEST_WINEPREFIX", (dir_ / "wine/prefix").string());
                return;
            }
            failed << *why;
            wine("stop");
            std::error_code ec;
            std::filesystem::remove_all(dir_ / "wine/prefix", ec);
            if (start < asptier::detail::maxEngineStarts)
                std::cout << "[ ENGINE   ] the private wine prefix did not start ("
                          << why->toStdString() << "); starting it once more\n"
                          << std::flush;
        }
        failure_ = QStringLiteral("the private wine prefix did not start, %1 times: %2")
                       .arg(failed.size())
                       .arg(failed.join(QLatin1String(" | ")));
    }
    // Later runs of the test program go to the shared prefix again.
    ~GermanEngine() { wine("stop"); }
    GermanEngine(const GermanEngine&) = delete;
    GermanEngine& operator=(const GermanEngine&) = delete;

    // The one reason to skip: the locale cannot be built here.
    static constexpr const char* NoLocale = "locale sources for de_DE not found (package locales)";

    // Why the test cannot run here (no locale sources), "" when it can.
    const QString& unavailable() const { return why_; }
    // Why the prefix never started, "" when it started.
    const QString& failure() const { return failure_; }

private:
    // scripts/test-wine's own bounds: creating the prefix and its first script.
    static constexpr int startSeconds = 180 + 120 + 60;

    // Why this start gave no engine, nothing when it did.
    std::optional<QString> startPrefix() {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(text(std::filesystem::path(VORN_SOURCE_DIR) / "scripts/test-wine"),
                {"start", text(dir_)});
        if (!p.waitForFinished(startSeconds * 1000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("scripts/test-wine did not end in %1 s").arg(startSeconds);
        }
        // Its own verdicts, else the end of what it printed.
        const QString output = QString::fromLocal8Bit(p.readAll());
        QStringList verdicts;
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("test-wine: ")))
                verdicts << line.trimmed();
        const QString said = verdicts.isEmpty() ? output.simplified().right(300)
                                                : verdicts.join(QLatin1String("; "));
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("scripts/test-wine ended with %1: %2")
                .arg(p.exitCode())
                .arg(said);
        const QString env = QString::fromUtf8(readBytes(dir_ / "wine/env"));
        if (!env.contains("VORN_TEST_WINEPREFIX="))
            return said.isEmpty() ? QStringLiteral("no engine, and scripts/test-wine said nothing")
                                  : said;
        return std::nullopt;
    }
    void wine(const char* command) {
        QProcess p;
        p.start(text(std::filesystem::path(VORN_SOURCE_DIR) / "scripts/test-wine"),
                {command, text(dir_)});
        p.waitForFinished(120000);
    }
    std::filesystem::path dir_;
    QString why_, failure_;
    std::optional<testenv::ScopedEnv> locale_, language_, prefix_;
};

} // namespace generatortest

// Skips without the locale's sources; fails when wine is there and the
// prefix does not start.
#define VORN_REQUIRE_GERMAN_ENGINE(engine)                                                         \
    if (!(engine).unavailable().isEmpty())                                                         \
        GTEST_SKIP() << (engine).unavailable().toStdString();                                      \
    ASSERT_TRUE((engine).failure().isEmpty()) << (engine).failure().toStdString()
