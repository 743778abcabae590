// Start-up of the main window: create it and run its load handler, which
// restores the project from the settings store and builds the style tree.
#include "WindowBenchmark.h"
#include "forms/Form.h"
#include "workbench/frmMain.h"

#include <benchmark/benchmark.h>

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
    return bench::runWindowBenchmarks(argc, argv);
}
