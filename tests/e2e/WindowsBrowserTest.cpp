// The test tier's IIS-like mode posts a form as a real browser posts one
// from a Windows-1252 page: headless Chromium sends a form whose value the
// writers' encoder wrote, and the tier sends the same value the same way.
#include "EndToEnd.h"

#include "generator/Encode.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Where the form goes: it shows the query it was sent as the text the
// rendering reads.
const char* Target = R"(<html><body><script>
var p = document.createElement('pre');
p.id = 'vornprobe';
p.textContent = JSON.stringify({text: location.search, controls: [], classes: {}, window: [0, 0]});
document.body.appendChild(p);
</script></body></html>)";

TEST(WindowsBrowser, TierPostsAFormAsChromiumDoes) {
    VORN_REQUIRE_VBSCRIPT();
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    const QString text = QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 € é a+b&c=d 50%");
    const fs::path dir = testenv::tempDir(QStringLiteral("vorn-browser-form"));
    {
        QFile target(QString::fromStdString((dir / "target.html").string()));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(Target);
    }
    const QString page =
        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=windows-1252\"></head><body>"
                       "<form method=\"GET\" action=\"target.html\"><input type=\"text\" "
                       "name=\"title\" value=\"%1\"></form>"
                       "<script>document.forms[0].submit();</script></body></html>")
            .arg(generator::HtmlEncode(text));
    const auto sent = e2e::render(page, dir, QStringLiteral("form"));
    ASSERT_TRUE(sent) << "the form was not sent";

    asptier::RunInput in;
    in.iis = true;
    in.query = {{QStringLiteral("title"), text}};
    in.driver = QStringLiteral("VornResult \"raw\", Request.QueryString\n"
                               "VornResult \"title\", Request.QueryString(\"title\")\n");
    const asptier::RunResult r = asptier::run(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ("?" + r.results.at(QStringLiteral("raw")), sent->text);
    EXPECT_EQ(r.results.at(QStringLiteral("title")), generator::CodePageReferences(text));
}

} // namespace
