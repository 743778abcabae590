// The test tier's IIS-like mode posts a form as a real browser posts one
// from a Windows-1252 page: headless Chromium sends a form whose value the
// writers' encoder wrote, and the tier sends the same value the same way;
// the page tests' browser sends the line breaks of a form's values as
// Chromium does.
#include "EndToEnd.h"

#include "generator/Encode.h"
#include "pages/BrowserVisit.h"
#include "pages/PageProjects.h"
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

// A folder with the page a form goes to.
fs::path targetFolder(const QString& name) {
    const fs::path dir = testenv::tempDir(name);
    QFile target(QString::fromStdString((dir / "target.html").string()));
    if (target.open(QIODevice::WriteOnly))
        target.write(Target);
    return dir;
}

// A Windows-1252 page that sends its form as soon as it is loaded.
QString sendingPage(const QString& form) {
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=windows-1252\"></head><body>") +
           form + QStringLiteral("<script>document.forms[0].submit();</script></body></html>");
}

TEST(WindowsBrowser, TierPostsAFormAsChromiumDoes) {
    VORN_REQUIRE_VBSCRIPT();
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    const QString text = QString::fromUtf8("Łódź Ωμέγα Жук 中文 😀 € é a+b&c=d 50%");
    const fs::path dir = targetFolder(QStringLiteral("vorn-browser-form"));
    const QString page =
        sendingPage(QStringLiteral("<form method=\"GET\" action=\"target.html\"><input "
                                   "type=\"text\" name=\"title\" value=\"%1\"></form>")
                        .arg(generator::HtmlEncode(text)));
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

// A one-line input drops the line breaks of its value, a text area the one
// at its start, and every value goes with its line breaks as CR LF: the
// page tests' browser (pagetests::controlsOf) sends what Chromium sends.
TEST(WindowsBrowser, LineBreaksOfAFormGoAsChromiumSendsThem) {
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    const fs::path dir = targetFolder(QStringLiteral("vorn-browser-lines"));
    const QString form =
        QStringLiteral("<form method=\"GET\" action=\"target.html\">"
                       "<input type=\"text\" name=\"line\" value=\" a\r\nb\rc\nd \">"
                       "<input name=\"untyped\" value=\"e\r\nf\">"
                       "<input type=\"hidden\" name=\"hidden\" value=\"g\nh\ri\">"
                       "<textarea name=\"area\">\r\nfirst\nsecond\rthird\r\n</textarea>"
                       "<textarea name=\"twice\">\n\nx</textarea>"
                       "<textarea name=\"blank\"> \nx</textarea>"
                       "</form>");
    const auto sent = e2e::render(sendingPage(form), dir, QStringLiteral("form"));
    ASSERT_TRUE(sent) << "the form was not sent";
    EXPECT_EQ(pagetests::serverQuery(sent->text), pagetests::controlsOf(form));
}

} // namespace
