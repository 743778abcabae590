// The list and search pages of a 200-field project with 20 search fields,
// written by their writer alone (no window, no Create around it).
#include "generator/Generation.h"
#include "pages/ListPage.h"
#include "workbench/FieldProperties.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

generator::Generation wideProject(const QString& folder) {
    namespace Slot = workbench::FieldSlot;
    generator::Generation g;
    const int n = 200;
    const char* types[] = {"TEXT", "NUMBER", "MEMO", "DATETIME", "BOOLEAN", "CURRENCY"};
    g.p.eOutputfile = folder + QStringLiteral("/wide.asp");
    g.p.eDatabases = QStringLiteral("Wide");
    g.p.eListOfIndex = QStringLiteral("Field1");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"wide\"");
    g.p.eShowKeyInListView = true;
    g.MainKeyType = QStringLiteral("NUMBER");
    g.FieldsArray = rt::Table(n, 4);
    g.p.FieldInfo = rt::Table(n, Slot::Last);
    g.p.FieldInfoCount = n;
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("Field%1").arg(i);
        g.FieldsArray(i, 1) = name;
        g.FieldsArray(i, 2) = QStringLiteral("20");
        g.FieldsArray(i, 3) = QString::fromLatin1(types[i % 6]);
        g.p.FieldInfo(i, Slot::FieldName) = name;
        g.p.FieldInfo(i, Slot::Label) = QStringLiteral("Label %1").arg(i);
        g.p.FieldInfo(i, Slot::FieldLength) = QStringLiteral("20");
        g.p.eListOfFIeldsSelected << name;
        g.p.eSearchField << name;
        g.p.eSearchFieldSelected.push_back(i % 10 == 1);
    }
    return g;
}

void BM_ListAndSearchPages(benchmark::State& state) {
    QTemporaryDir dir;
    generator::Generation g = wideProject(dir.path());
    for (auto _ : state) {
        g.FilesToPublish.clear();
        pages::CreateListOrSearchPage(g, false);
        pages::CreateListOrSearchPage(g, true);
    }
}
BENCHMARK(BM_ListAndSearchPages)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace
