// The whole Create for a 200-field ODBC project with every page box on,
// against writing the same bytes into as many files with plain writes.
#include "WindowBenchmark.h"
#include "forms/Form.h"
#include "generator/CreateCommand.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "workbench/frmMain.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set by main's callback before any benchmark runs: WholeCreate writes wide.asp here, and
// PlainWrites puts its copies in a "plain" folder under it.
QString folder;

// Types cycle by i % 6, so Field1 is NUMBER, Field6 TEXT and Field200 DATETIME; the one key row
// names Field1 as NUMBER.
void project(workbench::frmMain& m) {
    m.eConvertODBCdatabaseRadio.click();
    const int n = 200;
    rt::Table fields(n, 3);
    const char* types[] = {"TEXT", "NUMBER", "MEMO", "DATETIME", "BOOLEAN", "CURRENCY"};
    m.eDatabases.AddItem(QStringLiteral("Wide"));
    m.eDatabases.setListIndex(0);
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("Field%1").arg(i);
        fields(i, 1) = name;
        fields(i, 2) = QStringLiteral("20");
        fields(i, 3) = QString::fromLatin1(types[i % 6]);
        m.eListOfFIeldsSelected.AddItem(name);
        m.eSearchField.AddItem(name);
    }
    project::OdbcFieldInfo = fields;
    project::OdbcFieldInfoCount = n;
    rt::Table keys(1, 3);
    keys(1, 1) = QStringLiteral("Field1");
    keys(1, 2) = QStringLiteral("6");
    keys(1, 3) = QStringLiteral("NUMBER");
    project::OdbcFieldInfoKey = keys;
    project::OdbcFieldInfoKeyCount = 1;
    project::SetDefaultFieldProperties(n, false);
    m.eListOfIndex.AddItem(QStringLiteral("Field1"));
    m.eListOfIndex.setListIndex(0);
    // Items were added from Field1 on, so index 1 selects Field2 as the only chosen search field.
    m.eSearchField.setSelected(1, true);
    m.eDSNisAString.setValue(true);
    m.eDSNName.setText(QStringLiteral("wide"));
    m.eDateFormatUS.setValue(true);
    m.eOutputfile.setText(folder + QStringLiteral("/wide.asp"));
    // All eight page boxes are set, so one Create writes every page kind.
    for (forms::CheckBox* box :
         {&m.eCreateCSSpage, &m.eCreateGlobalSub, &m.eCreateDefaultform, &m.eCreateEntryform,
          &m.eCreateListform, &m.eCreateSearchForm, &m.eCreateSQLpage, &m.eCreateThePrintPage})
        box->setValue(1);
}

void WholeCreate(benchmark::State& state) {
    workbench::frmMain m;
    forms::Load(m);
    project(m);
    // Each iteration sets the Create button again on the same loaded window, so every iteration is
    // a whole Create over the same project.
    for (auto _ : state)
        m.eCreate.setValue(true);
    // The count comes from the publish list of the last Create.
    state.counters["files"] = static_cast<double>(project::G.FilesToPublish.size());
    forms::collectUnloaded();
}
BENCHMARK(WholeCreate)->Unit(benchmark::kMillisecond);

// The bytes the Create wrote, written again with plain stdio into a folder
// of their own (so that a repetition never counts the copies of the last).
void PlainWrites(benchmark::State& state) {
    // This reads project::G.FilesToPublish, so it needs WholeCreate to have run first in the same
    // process; with an empty list, no file is copied and nothing is written.
    const fs::path plain = fs::path(folder.toStdString()) / "plain";
    fs::create_directories(plain);
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const project::PublishRow& row : project::G.FilesToPublish) {
        QFile f(row.path);
        // A published file that cannot be opened is left out. Only the file name is kept, so two
        // rows with the same name would write to one plain file.
        if (f.open(QIODevice::ReadOnly))
            files.emplace_back((plain / fs::path(row.path.toStdString()).filename()).string(),
                               f.readAll());
    }
    for (auto _ : state)
        for (const auto& [path, bytes] : files) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
            std::fclose(f);
        }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(PlainWrites)->Unit(benchmark::kMillisecond);

} // namespace

// The folder is made inside the private home before the benchmarks run, so the output never
// touches the real settings or program folder.
int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv, [](const QString& home) {
        folder = home + QStringLiteral("/out");
        fs::create_directories(folder.toStdString());
    });
}
