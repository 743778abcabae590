// Importing a 300-column table from the private MariaDB server through the
// ODBC import dialog, against the bare ODBC calls that the import is made of.
//
// Needs the servers of scripts/test-servers (VORN_TEST_MARIADB_*, ODBCINI,
// ODBCSYSINI in the environment); without them every benchmark is skipped.
#include "forms/Interaction.h"
#include "platform/Odbc.h"
#include "sources/frmODBCLogon.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>

namespace odbc = platform::odbc;

namespace {

constexpr int Columns = 300;

// No prompt is expected; any that comes is answered and counted.
class CountingInteraction : public forms::Interaction {
public:
    int prompts = 0;
    int msgBox(const QString& prompt, int, const QString& title) override {
        ++prompts;
        std::fprintf(stderr, "prompt: %s: %s\n", qPrintable(title), qPrintable(prompt));
        return forms::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        ++prompts;
        return std::nullopt;
    }
    std::optional<QString> fileDialog(const forms::FileDialogRequest&) override {
        ++prompts;
        return std::nullopt;
    }
    std::optional<long> colorDialog(long, const QString&) override { return std::nullopt; }
    std::optional<QFont> fontDialog(const QFont&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void runModal(forms::Form&) override {}
    void setWaitCursor(bool) override {}
};

struct Source {
    QString dsn, user, password, database;
    QString table = QStringLiteral("wide300");

    QString signIn() const {
        return odbc::ConnectionStringBuilder()
            .add(QStringLiteral("DSN"), dsn)
            .add(QStringLiteral("UID"), user)
            .add(QStringLiteral("PWD"), password)
            .toString();
    }
    QString tableString() const {
        return QStringLiteral("PROVIDER=MSDASQL;Initial catalog=") + database + QLatin1Char(';') +
               signIn();
    }
};

// The application, private settings and program folders, and the table; made
// once, the table dropped at exit.
const Source* source() {
    static std::unique_ptr<Source> s;
    static bool tried = false;
    if (tried)
        return s.get();
    tried = true;

    char dir[] = "/tmp/vorn-bench-odbc-XXXXXX";
    if (!mkdtemp(dir))
        return nullptr;
    const QString home = QString::fromLocal8Bit(dir);
    setenv("XDG_CONFIG_HOME", qPrintable(home + QStringLiteral("/config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(home + QStringLiteral("/data")), 1);
    setenv("VORN_HOME", qPrintable(home + QStringLiteral("/program")), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_odbc_import";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static CountingInteraction interaction;
    forms::setInteractionRef(&interaction);

    const char* dsn = std::getenv("VORN_TEST_MARIADB_DSN");
    const char* user = std::getenv("VORN_TEST_MARIADB_USER");
    const char* password = std::getenv("VORN_TEST_MARIADB_PASSWORD");
    if (!dsn || !user || !password)
        return nullptr;
    auto made = std::make_unique<Source>();
    made->dsn = QString::fromLocal8Bit(dsn);
    made->user = QString::fromLocal8Bit(user);
    made->password = QString::fromLocal8Bit(password);
    made->database = QStringLiteral("vorn_bench_%1").arg(getpid());

    // Every kind of column the type map knows, in turn.
    static const char* const kinds[] = {
        "VARCHAR(40)", "INT",     "DOUBLE",   "DATETIME", "TEXT",  "DECIMAL(10,2)",
        "DATE",        "CHAR(8)", "SMALLINT", "BIGINT",   "FLOAT", "TINYINT UNSIGNED"};
    QString create = QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY").arg(made->table);
    for (int i = 1; i < Columns; ++i)
        create += QStringLiteral(", c%1 %2").arg(i).arg(QLatin1String(kinds[i % std::size(kinds)]));
    create += QLatin1Char(')');
    try {
        odbc::Connection con;
        con.open(made->signIn());
        odbc::Execute(con, QStringLiteral("CREATE DATABASE `%1`").arg(made->database));
        con.setCurrentCatalog(made->database);
        odbc::Execute(con, create);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot create the table: %s\n", e.what());
        return nullptr;
    }
    s = std::move(made);
    std::atexit([] {
        try {
            odbc::Connection con;
            con.open(s->signIn());
            odbc::Execute(con, QStringLiteral("DROP DATABASE `%1`").arg(s->database));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "cannot drop the benchmark database: %s\n", e.what());
        }
    });
    return s.get();
}

#define REQUIRE_SOURCE(var)                                                                        \
    const Source* var = source();                                                                  \
    if (!var) {                                                                                    \
        state.SkipWithError("private MariaDB server not running (start scripts/test-servers "      \
                            "and source its env file)");                                           \
        return;                                                                                    \
    }

void choose(forms::ComboBox& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text)
            list.setListIndex(i);
}

// Signs in, names the catalog and lists its tables: the one table is chosen.
void prepare(sources::frmODBCLogon& d, const Source& s) {
    choose(d.cboDSNList, s.dsn);
    d.txtUID.setText(s.user);
    d.txtPWD.setText(s.password);
    d.TxtCatalog.setText(s.database);
    d.eListTables.setValue(true);
}

// The field read of the dialog: connect, open the table, fill the list.
void BM_DialogFieldRead(benchmark::State& state) {
    REQUIRE_SOURCE(s);
    sources::frmODBCLogon d;
    forms::Load(d);
    prepare(d, *s);
    for (auto _ : state) {
        d.eGetFields.setValue(true);
        benchmark::DoNotOptimize(d.eListOfFIeldsinTable.ListCount());
    }
    if (d.eListOfFIeldsinTable.ListCount() != Columns)
        state.SkipWithError("the read did not list every column");
    state.counters["fields"] = d.eListOfFIeldsinTable.ListCount();
    forms::Unload(d);
}
BENCHMARK(BM_DialogFieldRead)->Unit(benchmark::kMillisecond);

// The whole import: a fresh dialog, tables listed, fields read, the key
// chosen and OK handing everything to the main window.
void BM_Import300Columns(benchmark::State& state) {
    REQUIRE_SOURCE(s);
    workbench::frmMain m;
    forms::Load(m);
    workbench::MainForm = &m;
    m.eConvertODBCdatabaseRadio.setValue(true);
    for (auto _ : state) {
        sources::frmODBCLogon d;
        forms::Load(d);
        prepare(d, *s);
        d.eGetFields.setValue(true);
        d.eListOfFIeldsinTable.setListIndex(0);
        d.eAddField.setValue(true);
        d.eOk.setValue(true);
        benchmark::DoNotOptimize(m.eListOfFields.ListCount());
    }
    if (m.eListOfFields.ListCount() != Columns - 1)
        state.SkipWithError("the hand-over did not give every field");
    state.counters["fields"] = m.eListOfFields.ListCount();
    workbench::MainForm = nullptr;
}
BENCHMARK(BM_Import300Columns)->Unit(benchmark::kMillisecond);

// The ODBC calls alone, in the import's order: the data source list, the
// table listing and the table opened by name, each listing on its own
// connection as the import makes them.
void BM_BareCatalogCalls(benchmark::State& state) {
    REQUIRE_SOURCE(s);
    std::size_t fields = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(odbc::DataSources().size());
        {
            odbc::Connection con;
            con.openAdo(s->tableString());
            benchmark::DoNotOptimize(odbc::CurrentCatalogTables(con).size());
        }
        odbc::Connection con;
        con.openAdo(s->tableString());
        fields = odbc::DescribeTable(con, s->table).size();
    }
    state.counters["fields"] = double(fields);
}
BENCHMARK(BM_BareCatalogCalls)->Unit(benchmark::kMillisecond);

// The catalog's column listing of the same table, for comparison.
void BM_BareColumnsCall(benchmark::State& state) {
    REQUIRE_SOURCE(s);
    std::size_t fields = 0;
    for (auto _ : state) {
        odbc::Connection con;
        con.openAdo(s->tableString());
        fields = odbc::Columns(con, s->database, {}, s->table).size();
    }
    state.counters["fields"] = double(fields);
}
BENCHMARK(BM_BareColumnsCall)->Unit(benchmark::kMillisecond);

} // namespace
