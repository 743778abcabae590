// Encoding and decoding the full style table, as start-up, shut-down and the
// colour templates do.
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The default style table, built by the design window as the program does.
const rt::Table& defaultStyleTable() {
    static const rt::Table table = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_style_table";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        static styles::frmDesignMain frm;
        forms::Load(frm);
        styles::InitCSSStyles(frm);
        return project::CSSStyle;
    }();
    return table;
}

void BM_EncodeStyleTable(benchmark::State& state) {
    const rt::Value value(defaultStyleTable());
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray record = project::EncodeValueRecord(value);
        bytes = record.size();
        benchmark::DoNotOptimize(record.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeStyleTable);

void BM_DecodeStyleTable(benchmark::State& state) {
    const QByteArray record = project::EncodeValueRecord(defaultStyleTable());
    for (auto _ : state) {
        rt::Value v = project::DecodeValueRecord(record);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(state.iterations() * record.size());
}
BENCHMARK(BM_DecodeStyleTable);

// Through a file, as a colour template is saved and loaded.
void BM_TemplateFileRoundTrip(benchmark::State& state) {
    const rt::Value value(defaultStyleTable());
    const auto file = std::filesystem::temp_directory_path() / "bench_style_table.vnt";
    for (auto _ : state) {
        project::SaveVarToFile(file, value);
        rt::Value back = project::LoadVarFromFile(file);
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_TemplateFileRoundTrip);

} // namespace
