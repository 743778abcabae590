// Writing the record form page's script and the printable page for a table
// of 200 chosen fields, as one Create does.
#include "WideProject.h"
#include "pages/FormPage.h"
#include "pages/FormPrintPage.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace Slot = project::FieldSlot;

// Each field with a default and yes/no values besides.
project::Generation bigProject(const fs::path& out) {
    // The pattern has a blank, so the names run "Field 1" to "Field 200", and the key is "Field
    // 1".
    project::Generation g = bench::wideProject(QString::fromStdString((out / "big.asp").string()),
                                               QStringLiteral("Field %1"));
    g.AspFileName = QStringLiteral("big.asp");
    g.p.eDatabases = QStringLiteral("Big Table");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=big\"");
    // With the types taken by i % 6, the picture field "Field 3" has the DATETIME type word.
    g.p.eGraphichFieldName = QStringLiteral("Field 3");
    // The field name needs brackets here because it holds a blank.
    g.SqlSort = QStringLiteral(" ORDER BY [Field 2]");
    // Every field gets a quoted default, for example default "7" for Field 7, and True/False
    // yes/no values, so every field has these settings to write.
    for (int i = 1; i <= g.p.FieldInfoCount; ++i) {
        g.p.FieldInfo(i, Slot::DefaultValue) = QStringLiteral("default \"%1\"").arg(i);
        g.p.FieldInfo(i, Slot::YesNoFirstValue) = QStringLiteral("True");
        g.p.FieldInfo(i, Slot::YesNoSecondValue) = QStringLiteral("False");
    }
    return g;
}

// Made once per process in the system temp folder and shared by both benchmarks.
const fs::path& outputFolder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "bench_form_pages";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void BM_FormPage(benchmark::State& state) {
    project::Generation g = bigProject(outputFolder());
    for (auto _ : state) {
        // Clearing the list first means each call starts from an empty publish list, as a single
        // Create would.
        g.FilesToPublish.clear();
        pages::CreateFormPage(g);
    }
}
// Nine repetitions, with only their mean, median and spread reported.
BENCHMARK(BM_FormPage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_FormPrintPage(benchmark::State& state) {
    project::Generation g = bigProject(outputFolder());
    for (auto _ : state) {
        g.FilesToPublish.clear();
        pages::CreateFormPrintPage(g);
    }
}
BENCHMARK(BM_FormPrintPage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

} // namespace
