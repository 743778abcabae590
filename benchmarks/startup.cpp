// Start-up of the main window: create it and run its load handler, which
// restores the project from the settings store and builds the style tree.
#include "forms/Form.h"
#include "platform/ProgramFolder.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

static void MainWindowLoad(benchmark::State& state) {
    for (auto _ : state) {
        workbench::frmMain m;
        forms::Load(m);
        benchmark::DoNotOptimize(m.Caption());
    }
    forms::collectUnloaded();
}
BENCHMARK(MainWindowLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("VORN_HOME", (home.path() + "/program").toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    platform::PrepareProgramFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
