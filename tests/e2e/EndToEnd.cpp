/*
 * Helpers for the end-to-end tests that list the files a build writes, pick out the file names its
 * pages refer to, run the external checkers and read colours from a style sheet. `render` feeds a
 * page to headless Chromium with two scripts added: an alert catcher placed at the very start, and
 * a probe placed before the last `</body>`. The probe measures the loaded page and writes its
 * findings as JSON into a `<pre>` element. `--dump-dom` prints the document with that element, and
 * `render` parses it into a `Rendered`. `validHtml` writes each page to a numbered file and maps
 * html-validate's file names back to the caller's page names.
 */
#include "e2e/EndToEnd.h"

#include "runtime/TextFile.h"
#include "support/ProcessWait.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace fs = std::filesystem;

namespace e2e {

namespace {

// Returns an empty string if the file cannot be opened, and otherwise decodes the bytes as
// Windows-1252.
QString readText(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? rt::fromWindows1252(f.readAll()) : QString();
}

// `&amp;` is replaced last. For example, "&amp;lt;" becomes "&lt;" and not "<", so text is never
// unescaped twice.
QString unescapeHtml(QString s) {
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00a0"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// Collects the controls and the computed colours and border widths of every
// class once the page has loaded, into an element that --dump-dom writes out.
// A message box would stop the headless browser; the probe lists them.
const char* AlertCatcher = R"(<script>
window.vornAlerts = [];
window.alert = function (m) { window.vornAlerts.push(String(m)); };
</script>)";

// With axe-core loaded, the probe waits for its findings first, and says
// whether it ran: a script that did not load finds nothing.
const char* Probe = R"(<script>
window.addEventListener('load', function () {
  var r = {controls: [], classes: {}, borders: {}, alerts: window.vornAlerts, text: document.body ? document.body.innerText : '',
           window: [window.innerWidth, window.innerHeight], violations: [], axe: false};
  document.querySelectorAll('input,select,textarea,button').forEach(function (e) {
    var b = e.getBoundingClientRect();
    r.controls.push([e.tagName.toLowerCase(), (e.type || '').toLowerCase(), e.name || '', e.value || '',
                     e.form ? (e.form.getAttribute('name') || e.form.id || 'form') : '',
                     b.left, b.top, b.right, b.bottom]);
  });
  document.querySelectorAll('[class]').forEach(function (e) {
    String(e.className).split(/\s+/).forEach(function (c) {
      if (c && !(c in r.classes)) {
        var s = getComputedStyle(e);
        r.classes[c] = [s.color, s.backgroundColor];
        r.borders[c] = [s.borderTopWidth, s.borderRightWidth, s.borderBottomWidth, s.borderLeftWidth];
      }
    });
  });
  var done = function () {
    var p = document.createElement('pre');
    p.id = 'vornprobe';
    p.textContent = JSON.stringify(r);
    document.documentElement.appendChild(p);
  };
  if (!window.axe)
    return done();
  window.axe.run(document, {resultTypes: ['violations']}).then(function (found) {
    found.violations.forEach(function (v) {
      r.violations.push([v.id, v.impact || '', v.nodes.map(function (n) { return n.target.join(' '); }).join(', ')]);
    });
    r.axe = true;
    done();
  }, function (e) {
    r.violations.push(['axe-failed', 'critical', String(e)]);
    done();
  });
});
</script>)";

fs::path checkersDir() {
    return testenv::sourceDir() / "tests" / "checkers";
}

// Turns "#1a2b3c" into v = 0x1A2B3C and then into "rgb(26, 43, 60)", the form `getComputedStyle`
// reports. Anything that is not seven characters long or not hex after the '#' is only lowercased.
QString rgb(const QString& hex) {
    bool ok = false;
    const uint v = hex.mid(1).toUInt(&ok, 16);
    if (!ok || hex.size() != 7)
        return hex.toLower();
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg((v >> 16) & 0xFF)
        .arg((v >> 8) & 0xFF)
        .arg(v & 0xFF);
}

} // namespace

// Sorting gives callers a stable order whatever order the directory lists its files in. The
// iterator throws if `dir` does not exist.
std::vector<fs::path> filesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Only .asp, .htm and .html files are scanned, and each reference records the file name without
// its directory. Include directives are collected first, then quoted names. A quoted include
// target matches both patterns, so it can appear twice.
std::vector<Reference> referencesOf(const fs::path& dir) {
    // A quoted file name of the application's kinds, optionally with a query.
    static const QRegularExpression quoted(
        QStringLiteral(
            R"(["']([A-Za-z0-9_./\\-]+\.(?:asp|css|html?|js|bmp|gif|jpe?g|png))(?=[?"']))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression include(
        QStringLiteral(R"re(<!--\s*#include\s+(?:file|virtual)\s*=\s*"([^"]+)")re"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Reference> refs;
    for (const fs::path& p : filesUnder(dir)) {
        const QString ext = QString::fromStdString(p.extension().string()).toLower();
        if (ext != ".asp" && ext != ".htm" && ext != ".html")
            continue;
        const QString page = readText(p);
        const QString name = QString::fromStdString(p.filename().string());
        // The lookahead in `quoted` requires a quote or '?' right after the extension, so
        // "page.asp?id=3" yields "page.asp".
        for (auto it = include.globalMatch(page); it.hasNext();)
            refs.push_back({it.next().captured(1), name});
        // Server code names files in VBScript string literals too (redirects,
        // the pages a menu opens); the markup in attributes.
        for (auto it = quoted.globalMatch(page); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (!target.contains(QLatin1String("://")))
                refs.push_back({target, name});
        }
    }
    return refs;
}

// Looks only for a `chromium` executable on the PATH. The returned text is used as the skip
// message.
std::optional<QString> chromiumUnavailable() {
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        return QStringLiteral("headless Chromium not installed (package chromium, scripts/setup)");
    return std::nullopt;
}

std::optional<Rendered> render(const QString& html, const fs::path& dir, const QString& name,
                               bool accessibility) {
    QString page = html;
    // The probe goes before the last `</body>`. If there is none, it is appended at the end of the
    // page.
    const int end = page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    QString probe = QString::fromUtf8(Probe);
    // The axe script comes before the probe, so it has loaded and `window.axe` exists when the
    // probe's load handler runs.
    if (accessibility)
        probe.prepend(QStringLiteral("<script src=\"file://%1\"></script>")
                          .arg(QString::fromStdString(
                              (checkersDir() / "node_modules/axe-core/axe.min.js").string())));
    page.insert(end >= 0 ? end : page.size(), probe);
    // Putting the catcher first replaces `window.alert` before any script on the page can call it.
    page.prepend(QString::fromUtf8(AlertCatcher));
    const fs::path file = dir / (name.toStdString() + ".html");
    {
        QFile f(QString::fromStdString(file.string()));
        if (!f.open(QIODevice::WriteOnly))
            return std::nullopt;
        // The page is written back in the same Windows-1252 encoding it was read in.
        f.write(rt::toWindows1252(page));
    }
    // A fresh profile directory keeps state from one run out of the next.
    const fs::path profile = testenv::tempDir(QStringLiteral("vorn-chromium"));
    QProcess p;
    testenv::ownProcessGroup(p);
    // The virtual time budget lets timers and promises, such as the axe run, settle before
    // `--dump-dom` prints the DOM.
    p.start(QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
             QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
             QStringLiteral("--window-size=%1,%2").arg(WindowWidth).arg(WindowHeight),
             QStringLiteral("--user-data-dir=") + QString::fromStdString(profile.string()),
             QStringLiteral("--virtual-time-budget=10000"), QStringLiteral("--dump-dom"),
             QStringLiteral("file://") + QString::fromStdString(file.string())});
    // If Chromium is still running after 60 seconds, or the probe element is missing, the result
    // is empty instead of a partial `Rendered`.
    if (!testenv::waitForWork(p, 60))
        return std::nullopt;
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    // The non-greedy match stops at the first `</pre>` after the probe's id.
    // `DotMatchesEverything` lets the JSON span lines, since the page's `innerText` can contain
    // newlines.
    static const QRegularExpression pre(QStringLiteral("<pre id=\"vornprobe\">(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const auto m = pre.match(dom);
    if (!m.hasMatch())
        return std::nullopt;
    // The dump escapes the `pre` element's text as HTML, so the text is unescaped before it is
    // parsed as JSON.
    const QJsonObject o = QJsonDocument::fromJson(unescapeHtml(m.captured(1)).toUtf8()).object();
    Rendered r;
    for (const QJsonValue& c : o.value(QStringLiteral("controls")).toArray()) {
        const QJsonArray a = c.toArray();
        // Array positions follow the probe's push order: tag, type, name, value, form, then left,
        // top, right and bottom as the rectangle's corners.
        r.controls.push_back({a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString(),
                              a[4].toString(),
                              QRectF(QPointF(a[5].toDouble(), a[6].toDouble()),
                                     QPointF(a[7].toDouble(), a[8].toDouble()))});
    }
    const QJsonObject classes = o.value(QStringLiteral("classes")).toObject();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        const QJsonArray a = it.value().toArray();
        // The probe records each class from the first element that carries it, so later elements
        // with the same class are not reflected.
        r.classes[it.key()] = {a[0].toString(), a[1].toString()};
    }
    const QJsonObject borders = o.value(QStringLiteral("borders")).toObject();
    for (auto it = borders.begin(); it != borders.end(); ++it)
        for (const QJsonValue& w : it.value().toArray())
            r.borders[it.key()] << w.toString();
    // This is false both when axe was not loaded and when `axe.run` rejected. In the second case
    // an 'axe-failed' violation is also listed.
    r.axeRan = o.value(QStringLiteral("axe")).toBool();
    for (const QJsonValue& v : o.value(QStringLiteral("violations")).toArray()) {
        const QJsonArray a = v.toArray();
        r.violations.push_back({a[0].toString(), a[1].toString(), a[2].toString()});
    }
    for (const QJsonValue& a : o.value(QStringLiteral("alerts")).toArray())
        r.alerts << a.toString();
    r.text = o.value(QStringLiteral("text")).toString();
    const QJsonArray window = o.value(QStringLiteral("window")).toArray();
    r.window = QSizeF(window[0].toDouble(), window[1].toDouble());
    return r;
}

// Requires node and both packages the checkers use: html-validate for `validHtml` and axe-core for
// `render`.
std::optional<QString> checkersUnavailable() {
    if (asptier::nodeProgram().isEmpty())
        return QStringLiteral("node not installed (package nodejs, scripts/setup)");
    for (const char* file :
         {"node_modules/html-validate/package.json", "node_modules/axe-core/axe.min.js"})
        if (!fs::is_regular_file(checkersDir() / file))
            return QStringLiteral("page checkers not installed in tests/checkers (scripts/setup)");
    return std::nullopt;
}

::testing::AssertionResult validHtml(const std::vector<std::pair<QString, QString>>& pages) {
    // Pages are written as 0.html, 1.html and so on. `names` maps each file path back to the
    // caller's page name for the report.
    const fs::path dir = testenv::tempDir(QStringLiteral("vorn-html"));
    QStringList args{QString::fromStdString((checkersDir() / "validate.mjs").string())};
    std::map<QString, QString> names; // file -> page
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString file = QString::fromStdString((dir / (std::to_string(i) + ".html")).string());
        testenv::writeBytes(file.toStdString(), rt::toWindows1252(pages[i].second));
        names[file] = pages[i].first;
        args << file;
    }
    QProcess p;
    testenv::ownProcessGroup(p);
    p.start(asptier::nodeProgram(), args);
    // Findings are read only after a normal zero exit. A timeout, a crash or a non-zero exit is
    // reported as the validator not running.
    if (!testenv::waitForWork(p, 120) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        return ::testing::AssertionFailure()
               << "html-validate did not run: " << p.readAllStandardError().toStdString();
    // "file:line:column: rule: message"
    static const QRegularExpression line(QStringLiteral(R"(^(.*\.html):(\d+):\d+: (.*)$)"));
    QStringList errors;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = line.match(l.trimmed());
        if (m.hasMatch())
            errors << QStringLiteral("%1 line %2: %3")
                          .arg(names[m.captured(1)], m.captured(2), m.captured(3));
    }
    if (errors.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << errors.size() << " HTML error(s):\n"
                                         << errors.join(QLatin1Char('\n')).toStdString();
}

// ".menu { color: #FF0000; background-color:#00ff00 }" gives out["menu"] = {"rgb(255, 0, 0)",
// "rgb(0, 255, 0)"}. A class name must be followed directly by '{', so ".a, .b {" records only b.
// Rules without a six-digit colour still create an entry with empty strings.
std::map<QString, std::pair<QString, QString>> sheetColours(const QString& css) {
    static const QRegularExpression rule(QStringLiteral(R"(\.([A-Za-z0-9_-]+)\s*\{([^}]*)\})"));
    // The required '^', ';', whitespace or '{' before the property name stops "color" from
    // matching inside "background-color".
    static const QRegularExpression colour(
        QStringLiteral(R"((?:^|[;\s{])(color|background-color)\s*:\s*(#[0-9A-Fa-f]{6}))"));
    std::map<QString, std::pair<QString, QString>> out;
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        const auto m = it.next();
        auto& entry = out[m.captured(1)];
        for (auto c = colour.globalMatch(m.captured(2)); c.hasNext();) {
            const auto cm = c.next();
            (cm.captured(1).toLower() == "color" ? entry.first : entry.second) =
                rgb(cm.captured(2));
        }
    }
    return out;
}

} // namespace e2e
