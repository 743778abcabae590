// What a record form page with a picture field costs for the key a request
// names, in the test tier's VBScript engine: requests for a record whose
// key has 10, 1,000 and 10,000 characters, plain letters (97), capitals
// (65) and apostrophes (39; the picture name spells a capital as two
// characters, an apostrophe as four). The work grows with the key's length,
// and no faster.
#include "EngineBenchmark.h"

#include "generator/Globalsub.h"
#include "pages/FormPage.h"
#include "pages/PageProjects.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The Access project of the page tests (a text key and a picture field):
// its helper library and its form page.
const fs::path& timedFormPage() {
    static const fs::path page = [] {
        const fs::path out = testenv::tempDir(QStringLiteral("bench_form_page_keys"));
        project::Generation g = pagetests::accessProject(out);
        generator::CreateGlobalSub(g);
        pages::CreateFormPage(g);
        return bench::timedPage(out / "shopform.asp");
    }();
    return page;
}

// Arguments: the key's length and its character.
void BM_FormRequestKey(benchmark::State& state) {
    asptier::RunInput runInput;
    runInput.page = timedFormPage();
    runInput.query = {
        {QStringLiteral("cmd"), QStringLiteral("Fromlist")},
        {QStringLiteral("CustID"), QString(state.range(0), QChar(char16_t(state.range(1))))}};
    runInput.timeoutSeconds = 1200;
    bench::runTimed(state, runInput);
}

BENCHMARK(BM_FormRequestKey)
    ->ArgsProduct({{10, 1000, 10000}, {'a', 'A', '\''}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
