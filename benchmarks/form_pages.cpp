// Writing the record form page's script and the printable page for a table
// of 200 chosen fields, as one Create does.
#include "pages/FormPage.h"
#include "pages/FormPrintPage.h"
#include "workbench/FieldProperties.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace Slot = workbench::FieldSlot;

// Every type word in turn, each field with a label and a default.
generator::Generation bigProject(const fs::path& out) {
    static const char* types[] = {"TEXT", "NUMBER", "MEMO", "DATETIME", "BOOLEAN", "CURRENCY"};
    const int n = 200;
    generator::Generation g;
    g.p.eOutputfile = QString::fromStdString((out / "big.asp").string());
    g.AspFileName = QStringLiteral("big.asp");
    g.p.eDatabases = QStringLiteral("Big Table");
    g.p.eListOfIndex = QStringLiteral("Field 1");
    g.MainKeyType = QStringLiteral("NUMBER");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=big\"");
    g.p.eGraphichFieldName = QStringLiteral("Field 3");
    g.SqlSort = QStringLiteral(" ORDER BY [Field 2]");
    g.FieldsArray = rt::Table(n, 4);
    g.p.FieldInfo = rt::Table(n, Slot::Last);
    g.p.FieldInfoCount = n;
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("Field %1").arg(i);
        g.FieldsArray(i, 1) = name;
        g.FieldsArray(i, 2) = QStringLiteral("20");
        g.FieldsArray(i, 3) = QString::fromLatin1(types[i % 6]);
        g.p.eListOfFIeldsSelected << name;
        g.p.FieldInfo(i, Slot::FieldName) = name;
        g.p.FieldInfo(i, Slot::Label) = QStringLiteral("Label %1").arg(i);
        g.p.FieldInfo(i, Slot::DefaultValue) = QStringLiteral("default \"%1\"").arg(i);
        g.p.FieldInfo(i, Slot::YesNoFirstValue) = QStringLiteral("True");
        g.p.FieldInfo(i, Slot::YesNoSecondValue) = QStringLiteral("False");
    }
    return g;
}

const fs::path& outputFolder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "bench_form_pages";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void BM_FormPage(benchmark::State& state) {
    generator::Generation g = bigProject(outputFolder());
    for (auto _ : state) {
        g.FilesToPublish.clear();
        pages::CreateFormPage(g);
    }
}
BENCHMARK(BM_FormPage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_FormPrintPage(benchmark::State& state) {
    generator::Generation g = bigProject(outputFolder());
    for (auto _ : state) {
        g.FilesToPublish.clear();
        pages::CreateFormPrintPage(g);
    }
}
BENCHMARK(BM_FormPrintPage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

} // namespace
