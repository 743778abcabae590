// Saving and restoring a project profile of 200 fields, through the real main
// and design windows (offscreen), as the profile manager does.
#include "platform/ProgramFolder.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "styles/Savesettings.h"
#include "styles/frmProfiles.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int Fields = 200;

// Builds a rows × width table with 1-based indices, each cell holding "Field<row>_<column>"; for
// example, filled(2, 3) puts "Field2_3" in cell (2, 3).
rt::Table filled(int rows, int width) {
    rt::Table t(rows, width);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= width; ++j)
            t(i, j) = rt::Value(QStringLiteral("Field%1_%2").arg(i).arg(j));
    return t;
}

// One project of 200 fields and a manager whose selected entry is its profile.
styles::frmProfiles& manager() {
    // The lambda runs once, on the first call from either benchmark, so both time the same windows
    // and data. It first empties the scratch directory so that nothing stored by an earlier
    // process is read back.
    static styles::frmProfiles* frm = [] {
        const auto home = std::filesystem::temp_directory_path() / "bench_profile_store";
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "config");
        // The environment is set before the QApplication and the program folder are created, so
        // everything below reads the private paths. QT_QPA_PLATFORM is not overwritten, so a
        // platform the caller already chose is kept.
        setenv("VORN_HOME", (home / "program").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static because QApplication keeps using argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "bench_profile_store";
        static char* argv[] = {name, nullptr};
        // All live until the process ends: destroyed as statics, the
        // application's exit routines would run after the window layer's
        // own statics are gone, and hang there.
        new QApplication(argc, argv);
        std::filesystem::create_directories(platform::ProgramFolder());
        auto& m = *new workbench::frmMain;
        forms::Load(m);
        // The load benchmark reads the field list back through MainForm, so it must point at this
        // window.
        workbench::MainForm = &m;
        m.eConvertODBCdatabaseRadio.setValue(true);
        m.eDSNisAString.setValue(true);
        m.eOutputfile.setText(QStringLiteral("/srv/web/shop.asp"));
        m.eDatabases.AddItem(QStringLiteral("Orders"));
        for (int i = 1; i <= Fields; ++i) {
            const QString f = QStringLiteral("Field%1").arg(i);
            m.eListOfFields.AddItem(f);
            m.eListOfFIeldsSelected.AddItem(f);
            m.eSearchField.AddItem(f);
            m.eKeysort.AddItem(f);
        }
        m.eListOfIndex.AddItem(QStringLiteral("Field1"));
        // One row per field, as wide as the field slots, with the count kept beside the table.
        project::FieldInfo = filled(Fields, project::FieldSlot::Last);
        project::FieldInfoCount = Fields;
        project::OdbcFieldInfo = filled(Fields, 3);
        project::OdbcFieldInfoCount = Fields;
        auto& manager = *new styles::frmProfiles;
        forms::Load(manager);
        // This one save, with "NEW", runs before any timing, so both benchmarks start from a
        // stored "Bench" profile.
        styles::SaveProfile(manager, QStringLiteral("Bench"), QStringLiteral("dsn"),
                            QStringLiteral("NEW"));
        return &manager;
    }();
    return *frm;
}

void BM_SaveProfile200Fields(benchmark::State& state) {
    styles::frmProfiles& frm = manager();
    // Each iteration saves the same 200-field profile again, under the "KEY0" argument.
    for (auto _ : state)
        styles::SaveProfile(frm, QStringLiteral("Bench"), QStringLiteral("dsn"),
                            QStringLiteral("KEY0"));
}
BENCHMARK(BM_SaveProfile200Fields)->Unit(benchmark::kMillisecond);

void BM_LoadProfile200Fields(benchmark::State& state) {
    styles::frmProfiles& frm = manager();
    for (auto _ : state)
        styles::LoadProfile(frm);
    // Checked once, after the timed loop: the main window's field list must hold exactly Fields
    // entries again, or the run is reported as failed.
    if (workbench::MainForm->eListOfFields.ListCount() != Fields)
        state.SkipWithError("the profile did not come back");
}
BENCHMARK(BM_LoadProfile200Fields)->Unit(benchmark::kMillisecond);

} // namespace
