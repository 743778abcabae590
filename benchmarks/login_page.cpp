// The login page's own script in the test tier's VBScript engine (wine's
// cscript), timed by the engine's Timer around the page: a refused try of
// each kind. A wrong name and a right name with a wrong password cost one
// digest each; a text over the length bound costs none. Needs the engine
// that scripts/test-servers prepares (VORN_TEST_WINEPREFIX); every try is
// one engine run in a new session.
#include "EngineBenchmark.h"

#include "generator/LoginPage.h"
#include "project/Generation.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A protected project's login page and a wrapper that times it.
const fs::path& timedLoginPage() {
    static const fs::path page = [] {
        const fs::path out = testenv::tempDir(QStringLiteral("bench_login_page"));
        project::Generation g;
        g.p.eOutputfile = QString::fromStdString((out / "shop.asp").string());
        g.p.eDatabases = QStringLiteral("Shop");
        g.p.eNameEnablePassword = true;
        g.DEFAULTDOC = QStringLiteral("pdefault.asp");
        g.USERNAME = QStringLiteral("Admin");
        g.PASSWORD = QStringLiteral("Secret9");
        g.p.eFinalDSN = QStringLiteral("conntemp.open \"Shop\"");
        g.Progversion = QStringLiteral("VORN Version 6.0.0");
        generator::CreatePasswordPage(g);
        return bench::timedPage(out / "default.asp");
    }();
    return page;
}

void BM_LoginRefusal(benchmark::State& state, const QString& user, const QString& password) {
    asptier::RunInput runInput;
    runInput.page = timedLoginPage();
    runInput.form = {{QStringLiteral("UserInit"), user}, {QStringLiteral("Password"), password}};
    runInput.serverVariables = {{QStringLiteral("REQUEST_METHOD"), QStringLiteral("POST")}};
    bench::runTimed(state, runInput);
}

const QString Longest(generator::MaxLoginLength, QLatin1Char('x'));

BENCHMARK_CAPTURE(BM_LoginRefusal, wrong_name, QStringLiteral("nobody"), QStringLiteral("wrong"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoginRefusal, wrong_password, QStringLiteral("admin"), QStringLiteral("wrong"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoginRefusal, wrong_name_longest_password, QStringLiteral("nobody"), Longest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoginRefusal, password_over_the_bound, QStringLiteral("admin"),
                  QString(100000, QLatin1Char('p')))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
