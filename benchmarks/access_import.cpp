// Listing the tables of nwind.mdb and importing its widest table, through the
// main window's own handlers, and the file reader alone for comparison; and
// what damaged copies of the fixtures cost, where a read may run to the
// reader's time bound.
#include "forms/Interaction.h"
#include "platform/AccessDatabase.h"
#include "project/OdbcFieldInfo.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "tests/support/DamagedCopies.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers every prompt at once (the listing reports the table whose name
// has a blank).
class SilentInteraction : public forms::Interaction {
public:
    int msgBox(const QString&, int, const QString&) override { return forms::vbOK; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> fileDialog(const forms::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<long> colorDialog(long, const QString&) override { return std::nullopt; }
    std::optional<QFont> fontDialog(const QFont&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void runModal(forms::Form&) override {}
    void setWaitCursor(bool) override {}
};

fs::path fixtures() {
    if (const char* env = std::getenv("VORN_FIXTURES"); env && *env)
        return fs::path(env) / "access";
    return fs::path(__FILE__).parent_path() / ".." / ".." / "shared" / "fixtures" / "access";
}

fs::path nwind() {
    return fixtures() / "nwind.mdb";
}

// The main window, loaded once, on a private settings store, with the
// Access source chosen and nwind.mdb named.
workbench::frmMain& window() {
    static workbench::frmMain* frm = [] {
        char dirTemplate[] = "/tmp/vorn-bench-XXXXXX";
        const fs::path home = mkdtemp(dirTemplate);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("VORN_HOME", (home / "program").c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_access_import";
        static char* argv[] = {name, nullptr};
        // Both live until the process ends: destroyed as statics, the
        // application's exit routines would run after the window layer's
        // own statics are gone, and hang there.
        new QApplication(argc, argv);
        forms::setInteraction(std::make_unique<SilentInteraction>());
        auto* m = new workbench::frmMain;
        forms::Load(*m);
        m->eFilename.setText(QString());
        m->eConveretAccessdatabaseRadio.click();
        m->eFilename.setText(QString::fromStdString(nwind().string()));
        return m;
    }();
    return *frm;
}

// The table with the most fields.
QString widestTable() {
    const platform::AccessDatabase db(nwind());
    QString widest;
    size_t most = 0;
    for (const QString& t : db.tableNames()) {
        const size_t n = db.fields(t).size();
        if (n > most) {
            most = n;
            widest = t;
        }
    }
    return widest;
}

bool haveFixture(benchmark::State& state) {
    if (fs::exists(nwind()))
        return true;
    state.SkipWithError("nwind.mdb not found (set VORN_FIXTURES)");
    return false;
}

void BM_ListTables(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    workbench::frmMain& m = window();
    for (auto _ : state)
        sources::UdateDateAfterFilenamechange(m);
    state.counters["tables"] = m.eDatabases.ListCount();
}
BENCHMARK(BM_ListTables)->Unit(benchmark::kMicrosecond);

void BM_ImportWidestTable(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    workbench::frmMain& m = window();
    sources::UdateDateAfterFilenamechange(m);
    const QString table = widestTable();
    for (int i = 0; i < m.eDatabases.ListCount(); ++i)
        if (m.eDatabases.List(i) == table)
            m.eDatabases.setListIndex(i);
    for (auto _ : state)
        m.eDatabases.Click.raise();
    state.SetLabel(table.toStdString());
    state.counters["fields"] = m.eListOfFields.ListCount();
}
BENCHMARK(BM_ImportWidestTable)->Unit(benchmark::kMicrosecond);

// The listing and the import together, as a user picking the file and the
// table does it.
void BM_ListAndImport(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    workbench::frmMain& m = window();
    const QString table = widestTable();
    for (auto _ : state) {
        sources::UdateDateAfterFilenamechange(m);
        for (int i = 0; i < m.eDatabases.ListCount(); ++i)
            if (m.eDatabases.List(i) == table)
                m.eDatabases.setListIndex(i);
    }
    state.counters["count"] = project::OdbcFieldInfoCount;
}
BENCHMARK(BM_ListAndImport)->Unit(benchmark::kMicrosecond);

// The file reader alone: open, every table name, the widest table's fields
// and indexes.
void BM_ReaderOnly(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    const QString table = widestTable();
    for (auto _ : state) {
        const platform::AccessDatabase db(nwind());
        benchmark::DoNotOptimize(db.tableNames());
        benchmark::DoNotOptimize(db.fields(table));
        benchmark::DoNotOptimize(db.indexes(table));
    }
}
BENCHMARK(BM_ReaderOnly)->Unit(benchmark::kMicrosecond);

// The damaged copies, written into a folder of their own that goes at the end.
std::vector<fs::path> damagedCopies(std::uint32_t seeds, bool scattered) {
    static const struct Folder {
        fs::path path = [] {
            char dirTemplate[] = "/tmp/vorn-bench-damaged-XXXXXX";
            return fs::path(mkdtemp(dirTemplate));
        }();
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    std::vector<fs::path> files;
    for (const testenv::DamagedCopy& c : testenv::damagedCopies(seeds, scattered))
        files.push_back(c.write(fixtures(), folder.path));
    return files;
}

void countOverruns(benchmark::State& state, const platform::testing::AccessReads& before) {
    const platform::testing::AccessReads after = platform::testing::AccessReadsSoFar();
    state.counters["reads"] = after.asked - before.asked;
    state.counters["overran"] = after.overran - before.overran;
}

// The reader alone on every damaged copy: open it, then each table's fields
// and indexes, as far as the copy lets it.
void BM_ReadDamagedCopies(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    const std::vector<fs::path> files = damagedCopies(6, true);
    const platform::testing::AccessReads before = platform::testing::AccessReadsSoFar();
    for (auto _ : state)
        for (const fs::path& file : files) {
            try {
                const platform::AccessDatabase db(file);
                for (const QString& table : db.tableNames(true)) {
                    try {
                        benchmark::DoNotOptimize(db.fields(table));
                        benchmark::DoNotOptimize(db.indexes(table));
                    } catch (const std::exception&) {
                    }
                }
            } catch (const std::exception&) {
            }
        }
    state.counters["copies"] = static_cast<double>(files.size());
    countOverruns(state, before);
}
BENCHMARK(BM_ReadDamagedCopies)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same through the main window: every damaged copy listed (as the start
// lists a remembered file), and each table it lists imported.
void BM_ListAndImportDamagedCopies(benchmark::State& state) {
    if (!haveFixture(state))
        return;
    workbench::frmMain& m = window();
    const std::vector<fs::path> files = damagedCopies(3, false);
    const platform::testing::AccessReads before = platform::testing::AccessReadsSoFar();
    for (auto _ : state)
        for (const fs::path& file : files) {
            m.eFilename.setText(QString::fromStdString(file.string()));
            sources::UdateDateAfterFilenamechange(m);
            for (int i = 0; i < m.eDatabases.ListCount(); ++i) {
                if (m.eDatabases.ListIndex() == i)
                    m.eDatabases.Click.raise();
                else
                    m.eDatabases.setListIndex(i);
            }
        }
    state.counters["copies"] = static_cast<double>(files.size());
    countOverruns(state, before);
    m.eFilename.setText(QString::fromStdString(nwind().string()));
}
BENCHMARK(BM_ListAndImportDamagedCopies)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
