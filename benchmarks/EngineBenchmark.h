#pragma once
// The benchmarks that run a generated page in the test tier's VBScript
// engine (wine's cscript): each iteration is one engine run, timed by the
// engine's own Timer around the page, so that starting wine does not count.
// They need the engine that scripts/test-servers prepares
// (VORN_TEST_WINEPREFIX).
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace bench {

// A copy of `page` beside it that starts the clock first.
inline std::filesystem::path timedPage(const std::filesystem::path& page) {
    const std::filesystem::path timed = page.parent_path() / ("timed-" + page.filename().string());
    testenv::writeBytes(timed, asptier::withCodeAhead(testenv::readBytes(page),
                                                      "<% VornClockStart = Timer %>\r\n"));
    return timed;
}

// Runs the page of timedPage() once an iteration and reports the time the
// page took.
inline void runTimed(benchmark::State& state, asptier::RunInput runInput) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (const auto why = asptier::vbscriptUnavailable()) {
        state.SkipWithError(why->toStdString().c_str());
        return;
    }
    runInput.driver =
        QStringLiteral("VornResult \"ms\", CStr(CLng((Timer - VornClockStart) * 1000))\r\n");
    for (auto _ : state) {
        const asptier::RunResult r = asptier::run(runInput);
        if (!r.results.count(QStringLiteral("ms"))) {
            const std::string why =
                "the page did not run to its end: " + r.diagnostic.left(500).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(r.results.at(QStringLiteral("ms")).toDouble() / 1000);
    }
}

} // namespace bench
