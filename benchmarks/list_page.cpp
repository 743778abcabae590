// The list and search pages of a 200-field project with 20 search fields,
// written by their writer alone (no window, no Create around it).
#include "WideProject.h"
#include "pages/ListPage.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every tenth field a search field, each with a length.
project::Generation wideProject(const QString& folder) {
    namespace Slot = project::FieldSlot;
    project::Generation g =
        bench::wideProject(folder + QStringLiteral("/wide.asp"), QStringLiteral("Field%1"));
    g.p.eDatabases = QStringLiteral("Wide");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"wide\"");
    g.p.eShowKeyInListView = true;
    for (int i = 1; i <= g.p.FieldInfoCount; ++i) {
        g.p.FieldInfo(i, Slot::FieldLength) = QStringLiteral("20");
        g.p.eSearchField << g.p.eListOfFIeldsSelected.value(i - 1);
        g.p.eSearchFieldSelected.push_back(i % 10 == 1);
    }
    return g;
}

void BM_ListAndSearchPages(benchmark::State& state) {
    QTemporaryDir dir;
    project::Generation g = wideProject(dir.path());
    for (auto _ : state) {
        g.FilesToPublish.clear();
        pages::CreateListOrSearchPage(g, false);
        pages::CreateListOrSearchPage(g, true);
    }
}
BENCHMARK(BM_ListAndSearchPages)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace
