#pragma once
// The main of a benchmark that builds windows: an offscreen application with
// a settings store and program folder of its own, removed at the end.
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace bench {

// `prepare` gets the private home folder before the benchmarks run.
inline int runWindowBenchmarks(int argc, char** argv,
                               const std::function<void(const QString& home)>& prepare = {}) {
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("VORN_HOME", (home.path() + "/program").toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    platform::PrepareProgramFolder();
    if (prepare)
        prepare(home.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace bench
