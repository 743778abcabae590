// Browser scripts of the generated pages, parsed by node: every <script>
// block and every event handler, with the server parts taken out.
#include "support/AspTierInternal.h"
#include "support/ProcessWait.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <memory>

namespace fs = std::filesystem;

namespace asptier {

// Uses VORN_TEST_NODE when it is set and non-empty, else node or nodejs found on the PATH, else an
// empty string.
QString nodeProgram() {
    if (const char* v = std::getenv("VORN_TEST_NODE"); v && *v)
        return QString::fromLocal8Bit(v);
    for (const char* name : {"node", "nodejs"})
        if (const QString p = QStandardPaths::findExecutable(name); !p.isEmpty())
            return p;
    return {};
}

namespace {

int lineAt(const QString& text, qsizetype pos) {
    return int(text.left(pos).count('\n')) + 1;
}

// The same text with `from`..`to` blanked, line breaks kept, so that line
// numbers stay right.
void blank(QString& text, qsizetype from, qsizetype to, const QString& with = {}) {
    // The blanked range becomes with followed by one line break for each break it held.
    QString keep = with;
    for (qsizetype i = from; i < to; ++i)
        if (text[i] == '\n')
            keep += '\n';
    text.replace(from, to - from, keep);
}

QString decodeEntities(QString s) {
    // Numeric references are decoded first, decimal or hex by the x capture. &amp; is replaced
    // last, so &amp;lt; ends as &lt; and not <.
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QString out;
    qsizetype pos = 0;
    auto it = numeric.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(pos, m.capturedStart() - pos);
        out += QChar(m.captured(2).toUShort(nullptr, m.captured(1).isEmpty() ? 10 : 16));
        pos = m.capturedEnd();
    }
    out += s.mid(pos);
    return out.replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&nbsp;", QChar(0xa0))
        .replace("&amp;", "&");
}

bool isJavaScriptBlock(const QString& attributes) {
    static const QRegularExpression server(QStringLiteral(R"re(\brunat\s*=\s*["']?server)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression type(
        QStringLiteral(R"re(\b(type|language)\s*=\s*["']?([^"'\s>]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    // A block that runs at the server is never browser script. A block with no type or language
    // attribute counts as JavaScript; language="JavaScript1.2" counts, type="text/vbscript" does
    // not.
    if (server.match(attributes).hasMatch())
        return false;
    auto it = type.globalMatch(attributes);
    while (it.hasNext()) {
        const QString v = it.next().captured(2).toLower();
        if (!v.contains("javascript") && !v.contains("ecmascript") && !v.contains("jscript"))
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> nodeUnavailable() {
    // Gives the reason to skip when node cannot be found, nullopt when it can.
    if (nodeProgram().isEmpty())
        return QStringLiteral("node is not installed (scripts/setup installs nodejs)");
    return std::nullopt;
}

std::vector<BrowserScript> browserScripts(const QString& html, const fs::path& folder) {
    // An empty folder parses the html as given; otherwise included files are inlined first.
    QString text = folder.empty() ? html : detail::inlineIncludes(html, "page", folder);
    // Server parts: an output becomes 0 (a number, or a digit inside a string),
    // other blocks nothing.
    for (qsizetype open = text.indexOf("<%"); open >= 0; open = text.indexOf("<%", open)) {
        // An unclosed <% blanks to the end of the text. The next search starts at open, where the
        // replacement now stands.
        const qsizetype close = text.indexOf("%>", open + 2);
        const qsizetype end = close < 0 ? text.size() : close + 2;
        // <%= x %> becomes 0, so var n = <%= n %>; still parses as var n = 0;.
        blank(text, open, end, text.mid(open + 2, 1) == "=" ? "0" : "");
    }
    std::vector<BrowserScript> out;
    static const QRegularExpression block(
        QStringLiteral(R"re(<script\b([^>]*)>(.*?)</script\s*>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Every block's span is kept, skipped ones too, so all are blanked before the tag scan and
    // their content is not read as tags.
    std::vector<std::pair<qsizetype, qsizetype>> blocks;
    auto it = block.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        blocks.emplace_back(m.capturedStart(), m.capturedEnd());
        if (!isJavaScriptBlock(m.captured(1)) || m.captured(2).trimmed().isEmpty())
            continue;
        // Leading line breaks kept, so node's line numbers are the page's.
        const int line = lineAt(text, m.capturedStart(2));
        out.push_back({QStringLiteral("<script> block at line %1").arg(line),
                       QString(line - 1, '\n') + m.captured(2)});
    }
    // Blanking runs from the last span to the first, because blanking changes the length of the
    // text after each span.
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
        blank(text, b->first, b->second);

    static const QRegularExpression tag(QStringLiteral(
        R"re(<[a-zA-Z][^\s>/]*((?:\s+[^\s=>]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*/?>)re"));
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([^\s=>]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?)re"));
    static const QRegularExpression scheme(QStringLiteral(R"re(^\s*javascript:)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto tags = tag.globalMatch(text);
    while (tags.hasNext()) {
        const auto t = tags.next();
        auto attrs = attribute.globalMatch(t.captured(1));
        while (attrs.hasNext()) {
            const auto a = attrs.next();
            const QString name = a.captured(1).toLower();
            // Only one of the three value captures (double-quoted, single-quoted, bare) is filled,
            // so joining them gives the value.
            const QString value = decodeEntities(a.captured(2) + a.captured(3) + a.captured(4));
            // The attribute's offset inside capture 1, plus the start of capture 1, gives its
            // place in the text.
            const int line = lineAt(text, t.capturedStart(1) + a.capturedStart());
            // Handlers are wrapped as a function body taking event, so statements such as return
            // false; parse.
            if (name.startsWith("on") && name.size() > 2) {
                out.push_back({QStringLiteral("%1 handler at line %2").arg(name).arg(line),
                               "function vornHandler(event) {\n" + value + "\n}\n"});
            } else if ((name == "href" || name == "action") && scheme.match(value).hasMatch()) {
                // The address is checked with the javascript: scheme removed.
                out.push_back({QStringLiteral("javascript: address at line %1").arg(line),
                               QString(value).remove(scheme) + "\n"});
            }
        }
    }
    return out;
}

::testing::AssertionResult checkBrowserScriptsText(const QString& html, const QString& name) {
    // No folder is given, so includes are not inlined.
    return checkBrowserScripts(browserScripts(html), name);
}

::testing::AssertionResult checkBrowserScripts(const fs::path& page) {
    const QString name = QString::fromStdString(page.filename().string());
    try {
        // A page that cannot be read or inlined fails with the ConvertError's message instead of
        // throwing out of the test.
        return checkBrowserScripts(browserScripts(detail::readPageFile(page), page.parent_path()),
                                   name);
    } catch (const ConvertError& e) {
        return ::testing::AssertionFailure() << e.what();
    }
}

::testing::AssertionResult checkBrowserScripts(const std::vector<BrowserScript>& scripts,
                                               const QString& name) {
    const QString node = nodeProgram();
    const fs::path dir = testenv::tempDir("vorn-node");
    auto failure = ::testing::AssertionFailure();
    bool failed = false;
    // Scripts run in batches of the ideal thread count, at least two, each with its own node
    // --check process.
    const std::size_t batch = std::max(2, QThread::idealThreadCount());
    for (std::size_t from = 0; from < scripts.size(); from += batch) {
        const std::size_t to = std::min(scripts.size(), from + batch);
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = from; i < to; ++i) {
            // Script and error files are named by index, so a failure maps back to scripts[i]; all
            // standard output goes to one out.txt.
            const fs::path file = dir / ("script" + std::to_string(i) + ".js");
            QFile f(QString::fromStdString(file.string()));
            if (!f.open(QIODevice::WriteOnly))
                return ::testing::AssertionFailure() << "cannot write " << file.string();
            f.write(scripts[i].code.toUtf8());
            f.close();
            auto p = std::make_unique<QProcess>();
            p->setStandardInputFile(QProcess::nullDevice());
            p->setStandardOutputFile(QString::fromStdString((dir / "out.txt").string()));
            p->setStandardErrorFile(
                QString::fromStdString((dir / ("script" + std::to_string(i) + ".err")).string()));
            testenv::ownProcessGroup(*p);
            p->start(node, {"--check", QString::fromStdString(file.string())});
            running.push_back(std::move(p));
        }
        for (std::size_t i = from; i < to; ++i) {
            QProcess& p = *running[i - from];
            // A process that did not end within the wait is reported as node did not end.
            const bool done = testenv::waitForWork(p, 30);
            if (done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                continue;
            QFile err(
                QString::fromStdString((dir / ("script" + std::to_string(i) + ".err")).string()));
            err.open(QIODevice::ReadOnly);
            // The last line containing Error becomes the message, followed by the first four lines
            // of the error output.
            QStringList lines = QString::fromUtf8(err.readAll()).split('\n');
            QString message;
            for (const QString& l : lines)
                if (l.contains("Error"))
                    message = l.trimmed();
            // Failures are joined with line breaks into one result, so every script that fails is
            // reported.
            failure << (failed ? "\n" : "") << name.toStdString() << ": "
                    << scripts[i].what.toStdString() << " does not parse: "
                    << (done ? message : QStringLiteral("node did not end")).toStdString() << "\n  "
                    << lines.mid(0, 4).join("\n  ").toStdString();
            failed = true;
        }
    }
    return failed ? failure : ::testing::AssertionSuccess();
}

} // namespace asptier
