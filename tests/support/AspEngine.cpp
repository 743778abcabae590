// The engine side of the test tier: wine's cscript runs the compile gate and
// the behaviour runs. One process per script; output always goes to files,
// since wine's service processes keep a pipe open long after the script ends.
#include "support/AspTierInternal.h"
#include "support/ProcessWait.h"
#include "support/TestEnv.h"

#include "runtime/TextFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

#include <iconv.h>

namespace fs = std::filesystem;

namespace asptier {

namespace {

using testenv::readBytes;

// An unset variable gives a null QString.
QString envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QString();
}

// Throws runtime_error when the file cannot be opened or fewer bytes are written than given.
void writeFile(const fs::path& file, const QByteArray& bytes) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.string());
}

// UTF-16LE with the FF FE byte-order mark, low byte first: 'A' (0x41) is written as 41 00.
QByteArray utf16File(const QString& text) {
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16File(const QByteArray& bytes) {
    QString text;
    // The byte-order mark is skipped when present. An odd last byte is ignored.
    int i = bytes.startsWith("\xff\xfe") ? 2 : 0;
    for (; i + 1 < bytes.size(); i += 2)
        text += QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    return text;
}

// Counts restarts over the whole program. It is atomic, so runs on different threads can raise it.
std::atomic<int> restarts{0};

// What a run says when its script never began in any of its starts.
std::string neverStarted(const detail::EngineRun& run, const QString& why) {
    return QStringLiteral("the engine did not start, %1 times: %2")
        .arg(run.restartedAfter.size() + 1)
        .arg(why)
        .toStdString();
}

// One cscript process, started at once and waited for later, so that several
// can run side by side. `wine cscript.exe` is wine's launcher, which starts
// the script host as a process of its own and hands on its exit code.
class EngineProcess {
public:
    // Writes the script as Windows-1252 and starts cscript without waiting. records is a file
    // whose existence later shows that the script began.
    void start(const QString& script, const fs::path& dir, const fs::path& records = {}) {
        dir_ = dir;
        records_ = records;
        fs::create_directories(dir);
        writeFile(dir / "script.vbs", rt::toWindows1252(script));
        launch();
    }

    // A start that the script never got past is tried again, up to maxEngineStarts starts in all.
    // A run that began, or one that timed out, is not restarted. The reason for each failed start
    // ends up in restartedAfter.
    detail::EngineRun finish(int timeoutSeconds) {
        detail::EngineRun r = wait(timeoutSeconds);
        QStringList failed;
        for (int start = 1; start < detail::maxEngineStarts; ++start) {
            const auto why = detail::startupFailure(r);
            if (!why)
                break;
            failed << *why;
            // Each failed start's output stays beside the next one's.
            for (const char* f : {"stdout.txt", "stderr.txt"}) {
                std::error_code ec;
                // Earlier outputs become start1-stdout.txt and so on, so the next launch writes
                // fresh files. A failed rename is ignored.
                fs::rename(dir_ / f, dir_ / ("start" + std::to_string(start) + "-" + f), ec);
            }
            // Gives this restart its number in the program's count.
            const int n = ++restarts;
            std::cout << "[ ENGINE   ] the engine did not start (" << why->toStdString()
                      << "); starting it once more (restart " << n << " in this program)\n"
                      << std::flush;
            launch();
            r = wait(timeoutSeconds);
        }
        r.restartedAfter = failed;
        return r;
    }

    const fs::path& dir() const { return dir_; }

private:
    void launch() {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("WINEPREFIX", envValue("VORN_TEST_WINEPREFIX"));
        // The script host's channel says whether the script ran at all; the
        // err channel carries wine's own reasons for a process that ends.
        env.insert("WINEDEBUG", "-all,fixme+vbscript,fixme+wscript,err+all");
        // An empty setting turns these DLLs off in wine. They are appended to any overrides the
        // caller set.
        const QString overrides = QStringLiteral("mscoree,mshtml,winemenubuilder.exe=");
        const QString callers = env.value("WINEDLLOVERRIDES");
        env.insert("WINEDLLOVERRIDES", callers.isEmpty() ? overrides : callers + ";" + overrides);
        // With no display set, wine opens no windows.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        process_.setProcessEnvironment(env);
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardOutputFile(QString::fromStdString((dir_ / "stdout.txt").string()));
        process_.setStandardErrorFile(QString::fromStdString((dir_ / "stderr.txt").string()));
        testenv::ownProcessGroup(process_);
        process_.start("wine",
                       {"cscript.exe", "//nologo", detail::windowsPath(dir_ / "script.vbs")});
    }

    // A process that has not started within 30 s gives started false, with Qt's reason in err.
    // timedOut is the negation of testenv's wait result.
    detail::EngineRun wait(int timeoutSeconds) {
        detail::EngineRun r;
        if (!process_.waitForStarted(30000)) {
            r.started = false;
            r.err = process_.errorString();
            return r;
        }
        r.timedOut = !testenv::waitForWork(process_, timeoutSeconds);
        if (process_.exitStatus() == QProcess::CrashExit)
            r.signal = process_.exitCode(); // Qt gives the signal here
        else
            r.exitCode = process_.exitCode();
        // The script's output is Windows-1252, like its file; wine's messages are read in the
        // local 8-bit encoding.
        r.out = rt::fromWindows1252(readBytes(dir_ / "stdout.txt"));
        r.err = QString::fromLocal8Bit(readBytes(dir_ / "stderr.txt"));
        // recorded is true only when a records path was given and the file exists.
        r.recorded = !records_.empty() && fs::exists(records_);
        return r;
    }

    fs::path dir_;
    fs::path records_;
    QProcess process_;
};

// ---------------------------------------------------------------- gate

const QString gateMarker = QStringLiteral("vorn-gate-compiled");

// Where the parser stopped: wine prints the rest of the script from there.
std::optional<int> parserStopLine(const QString& script, const QStringList& messages) {
    // Reads wine's parser_error message, which holds the script text from where parsing stopped as
    // an escaped wide string. Backslash-n, -r and -t are unescaped, four hex digits give one unit,
    // and anything else is kept as written. The text is then found in the script as the engine saw
    // it.
    for (const QString& m : messages) {
        if (!m.startsWith(QLatin1String("parser_error L\"")))
            continue;
        QString rest;
        int i = int(qstrlen("parser_error L\""));
        bool closed = false;
        for (; i < m.size(); ++i) {
            QChar c = m[i];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i + 1 < m.size()) {
                const QChar e = m[++i];
                if (e == 'n')
                    c = '\n';
                else if (e == 'r')
                    c = '\r';
                else if (e == 't')
                    c = '\t';
                else if (e.isDigit() || (e >= 'a' && e <= 'f')) {
                    c = QChar(m.mid(i, 4).toUShort(nullptr, 16));
                    i += 3;
                } else
                    c = e;
            }
            rest += c;
        }
        // Text followed by "..." is cut short, so only its first occurrence can be searched for,
        // not the script's end.
        const bool truncated = closed && m.mid(i + 1).startsWith(QLatin1String("..."));
        // Round-tripped through Windows-1252 so that characters the file could not hold compare as
        // the engine read them.
        const QString seen = rt::fromWindows1252(rt::toWindows1252(script));
        int pos = -1;
        if (!truncated && seen.endsWith(rest))
            pos = int(seen.size() - rest.size());
        else if (!rest.isEmpty())
            pos = int(seen.indexOf(rest));
        if (pos >= 0)
            return int(seen.left(pos).count('\n')) + 1;
    }
    return std::nullopt;
}

struct GateJob {
    QString name;
    Script script;
    QString gateText;
    int inserted = 0; // lines put before the page's own
    EngineProcess process;
};

// The probe echoes the marker and quits before any page code runs. The script host parses the
// whole script first, so the marker appears only if everything compiles. Option Explicit must stay
// first and so goes ahead of the probe.
void prepareGate(GateJob& job) {
    QString text = job.script.text;
    QString head;
    if (text.startsWith(QLatin1String("Option Explicit\r\n"))) {
        head = QStringLiteral("Option Explicit\r\n");
        text = text.mid(head.size());
    }
    const QString probe = "WScript.Echo \"" + gateMarker + "\"\r\nWScript.Quit\r\n";
    job.gateText = head + probe + text;
    job.inserted = 2;
}

::testing::AssertionResult gateOutcome(GateJob& job) {
    // Each gate run is allowed 60 s of the engine's work.
    const auto r = job.process.finish(60);
    if (!r.started)
        return ::testing::AssertionFailure()
               << job.name.toStdString() << ": the engine did not start: " << r.err.toStdString();
    if (r.out.contains(gateMarker))
        return ::testing::AssertionSuccess();
    // A start the script never got past is reported as such, not as a compile error.
    if (const auto why = detail::startupFailure(r)) {
        auto failure = ::testing::AssertionFailure();
        failure << job.name.toStdString() << ": " << neverStarted(r, *why);
        for (const QString& m : detail::endOfRun(r))
            failure << "\n  " << m.toStdString();
        return failure;
    }
    const QStringList messages = detail::engineMessages(r.err);
    QString where;
    const auto line = parserStopLine(job.gateText, messages);
    // A stop position past the script's last line means the parser hit the end.
    if (line && *line > int(job.gateText.count('\n'))) {
        where = " (it ends inside an open block: If, For, Select, Function, ...)";
    } else if (line) {
        const bool hoisted = job.gateText.startsWith(QLatin1String("Option Explicit"));
        int scriptLine = *line;
        if (hoisted && scriptLine > 1)
            scriptLine -= job.inserted;
        else if (scriptLine > job.inserted)
            scriptLine -= job.inserted;
        where = " at " + job.script.where(scriptLine);
    }
    auto failure = ::testing::AssertionFailure();
    failure << job.name.toStdString() << " does not compile" << where.toStdString();
    if (r.timedOut)
        failure << " (the engine did not end in time)";
    // The parser_error itself is replaced by the location given above; other messages are cut to
    // 300 characters.
    for (const QString& m : messages)
        if (!m.startsWith(QLatin1String("parser_error")))
            failure << "\n  " << m.left(300).toStdString();
    // With no engine messages, the process details and the kept script are all there is to go on.
    if (messages.isEmpty()) {
        failure << "\n  the engine printed nothing";
        for (const QString& m : detail::endOfRun(r))
            failure << "\n  " << m.toStdString();
        testenv::keepDirIfTestFails(job.process.dir());
        failure << "\n  script (kept when the test fails): "
                << (job.process.dir() / "script.vbs").string();
    }
    return failure;
}

::testing::AssertionResult gateAll(std::vector<std::unique_ptr<GateJob>>& jobs,
                                   ::testing::AssertionResult failure, bool failed) {
    // At least two processes at once, or one per hardware thread. A whole batch is started before
    // any of it is waited for, and each job gets its own directory.
    const std::size_t batch = std::max(2, QThread::idealThreadCount());
    for (std::size_t from = 0; from < jobs.size(); from += batch) {
        const std::size_t to = std::min(jobs.size(), from + batch);
        for (std::size_t i = from; i < to; ++i) {
            prepareGate(*jobs[i]);
            jobs[i]->process.start(jobs[i]->gateText, testenv::tempDir("vorn-asp-gate"));
        }
        for (std::size_t i = from; i < to; ++i) {
            const auto r = gateOutcome(*jobs[i]);
            if (!r) {
                // Failures from earlier pages come first, each on its own line.
                failure << (failed ? "\n" : "") << r.message();
                failed = true;
            }
        }
    }
    return failed ? failure : ::testing::AssertionSuccess();
}

// A code page of the server by its number, through iconv; 1252 is the
// runtime's own.
class CodePage {
public:
    // 1252 uses the runtime's own conversion and opens no iconv descriptors. Other numbers open
    // "CP<number>" in both directions and throw when iconv lacks the code page.
    explicit CodePage(int number) : number_(number) {
        if (number_ == 1252)
            return;
        const QByteArray name = "CP" + QByteArray::number(number_);
        decoder_ = iconv_open("UTF-16LE", name.constData());
        encoder_ = iconv_open(name.constData(), "UTF-16LE");
        if (decoder_ == iconv_t(-1) || encoder_ == iconv_t(-1))
            throw std::runtime_error("iconv lacks code page " + name.toStdString());
    }
    // The destructor closes the descriptors, so a copy would close them twice.
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    ~CodePage() {
        if (number_ != 1252) {
            iconv_close(decoder_);
            iconv_close(encoder_);
        }
    }

    // What the server reads of bytes: a byte the code page cannot read as
    // U+FFFD.
    QString decode(QByteArray bytes) const {
        if (number_ == 1252)
            return rt::fromWindows1252(bytes);
        QString out;
        char* src = bytes.data();
        std::size_t left = std::size_t(bytes.size());
        iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
        while (left > 0) {
            char16_t buf[64];
            char* dst = reinterpret_cast<char*>(buf);
            std::size_t room = sizeof buf;
            const std::size_t done = iconv(decoder_, &src, &left, &dst, &room);
            out += QStringView(buf, qsizetype((sizeof buf - room) / 2));
            if (done == std::size_t(-1) && errno != E2BIG) {
                out += QChar(0xFFFD);
                ++src;
                --left;
                iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    // The bytes the server writes for one UTF-16 unit: "?" for one the code
    // page lacks.
    QByteArray encodeUnit(char16_t unit) const {
        if (number_ == 1252)
            return rt::toWindows1252(QString(QChar(unit)));
        // A lone surrogate cannot be encoded on its own.
        if (QChar::isSurrogate(unit))
            return "?";
        char* src = reinterpret_cast<char*>(&unit);
        std::size_t left = sizeof unit;
        char buf[8];
        char* dst = buf;
        std::size_t room = sizeof buf;
        iconv(encoder_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(encoder_, &src, &left, &dst, &room) == std::size_t(-1))
            return "?";
        // Returns as many bytes as the code page writes for the unit, up to the 8-byte buffer.
        return QByteArray(buf, qsizetype(sizeof buf - room));
    }

private:
    int number_;
    iconv_t decoder_{};
    iconv_t encoder_{};
};

} // namespace

namespace detail {

QString decodeIn(int codePage, const QByteArray& bytes) {
    // Opens the code page anew for each call.
    return CodePage(codePage).decode(bytes);
}

// Under Z:, the Unix root in a default wine prefix: /tmp/x/script.vbs becomes Z:\tmp\x\script.vbs.
QString windowsPath(const fs::path& path) {
    return "Z:" + QString::fromStdString(fs::absolute(path).lexically_normal().string())
                      .replace('/', '\\');
}

QStringList engineMessages(const QString& err) {
    static const QRegularExpression prefix(QStringLiteral("^[0-9a-f]+:fixme:vbscript:"));
    QStringList out;
    for (const QString& line : err.split('\n')) {
        const auto m = prefix.match(line);
        if (m.hasMatch())
            out << line.mid(m.capturedLength()).trimmed();
    }
    return out;
}

QStringList wineMessages(const QString& err) {
    // Process and thread ids come first once wine has them; the loader's
    // early lines have neither, and some no channel either.
    static const QRegularExpression ids(QStringLiteral("^(?:[0-9a-f]{4,8}:){1,2}"));
    static const QRegularExpression channel(
        QStringLiteral("^(err:[a-z0-9_]+:|fixme:wscript:|wine: )"));
    QStringList out;
    for (QString line : err.split('\n')) {
        // With the ids removed, lines can be matched by their channel whether or not wine had ids
        // for them yet.
        line = line.trimmed().remove(ids);
        if (!channel.match(line).hasMatch())
            continue;
        // Said by every run, and a script error says more elsewhere.
        if (!line.contains(QLatin1String("set_host_properties")) &&
            !line.contains(QLatin1String("ActiveScriptSite_OnScriptError")))
            out << line;
    }
    return out;
}

namespace {

// Wine's launcher's own words when it could not start the script host; they
// are not the script's output.
bool launcherFailed(const EngineRun& run) {
    // The launcher prints its failure to stdout, so that text is no sign that the script began.
    return run.exitCode != 0 && run.out.contains(QLatin1String("ShellExecuteEx failed"));
}

// What only a script that began leaves: its output or record file, the
// engine's messages, a script error or a crash while it ran.
bool scriptBegan(const EngineRun& run) {
    // Any one of these signs is enough.
    if (run.recorded || !engineMessages(run.err).isEmpty())
        return true;
    for (const char* sign : {"OnScriptError", "ParseScriptText failed", "Unhandled"})
        if (run.err.contains(QLatin1String(sign)))
            return true;
    return !launcherFailed(run) && !run.out.trimmed().isEmpty();
}

} // namespace

// nullopt means the script began or the run timed out, and neither is restarted. Otherwise it
// gives the most specific reason found, checked in order: host messages, loader messages, the
// launcher's failure, then a generic reason with the exit code or signal.
std::optional<QString> startupFailure(const EngineRun& run) {
    if (!run.started)
        return "wine did not start: " + run.err;
    if (run.timedOut || scriptBegan(run))
        return std::nullopt;
    // The script host's messages when it gives up before the script runs,
    // and the loader's when the host process itself cannot start ("failed to
    // map the shared user data" is an address clash while it is set up).
    static const char* const hostFailures[] = {"Could not get script text", "Could not find engine",
                                               "Could not create script engine",
                                               "Script initialization failed"};
    static const char* const loaderFailures[] = {"wine: could not load", "wine: failed to load",
                                                 "wine: failed to map",
                                                 "LdrInitializeThunk Importing dlls"};
    const QStringList messages = wineMessages(run.err);
    for (const QString& m : messages) {
        for (const char* f : hostFailures)
            if (m.contains(QLatin1String(f)))
                return "wscript: " + m.mid(m.lastIndexOf(':') + 1).trimmed();
        for (const char* f : loaderFailures)
            if (m.contains(QLatin1String(f)))
                return "wine's loader: " + m.left(200);
    }
    if (launcherFailed(run))
        return "wine's launcher: " + run.out.simplified();
    QString why = run.signal != 0
                      ? QStringLiteral("wine's launcher was ended by signal %1").arg(run.signal)
                      : QStringLiteral("exit code %1").arg(run.exitCode);
    why = "the script left no sign of having begun (" + why;
    if (!messages.isEmpty())
        why += ", wine: " + messages.first().left(200);
    return why + ")";
}

// Gives the signal or the exit code (nothing when the process never started), the earlier failed
// starts, and wine's messages cut to 300 characters.
QStringList endOfRun(const EngineRun& run) {
    QStringList what;
    if (run.signal != 0)
        what << QStringLiteral("wine's launcher was ended by signal %1 (%2)")
                    .arg(run.signal)
                    .arg(QString::fromLocal8Bit(strsignal(run.signal)));
    else if (run.started)
        what << QStringLiteral("exit code %1").arg(run.exitCode);
    if (!run.restartedAfter.isEmpty())
        what << QStringLiteral("started %1 times; the earlier starts: %2")
                    .arg(run.restartedAfter.size() + 1)
                    .arg(run.restartedAfter.join(QLatin1String(" | ")));
    for (const QString& m : wineMessages(run.err))
        what << "wine: " + m.left(300);
    return what;
}

int engineRestarts() {
    return restarts;
}

EngineRun runEngine(const QString& script, const fs::path& dir, int timeoutSeconds,
                    const fs::path& records) {
    // Starts one process and waits for it on the calling thread, restarts included.
    EngineProcess p;
    p.start(script, dir, records);
    return p.finish(timeoutSeconds);
}

} // namespace detail

// Returns why the tests must be skipped, or nullopt when wine and its prefix are ready.
std::optional<QString> vbscriptUnavailable() {
    if (envValue("VORN_TEST_WINEPREFIX").isEmpty())
        return QStringLiteral("VORN_TEST_WINEPREFIX is not set (scripts/test prepares it; by hand: "
                              "scripts/test-servers start DIR && . DIR/env)");
    if (QStandardPaths::findExecutable("wine").isEmpty())
        return QStringLiteral("wine is not installed (scripts/setup installs it)");
    return std::nullopt;
}

::testing::AssertionResult compiles(const fs::path& page) {
    return compilesAll({page});
}

::testing::AssertionResult compilesAll(const std::vector<fs::path>& pages) {
    // A page that fails to convert is reported at once. The rest go to the gate, and every failure
    // comes back in one result.
    auto failure = ::testing::AssertionFailure();
    bool failed = false;
    std::vector<std::unique_ptr<GateJob>> jobs;
    for (const auto& page : pages) {
        try {
            auto job = std::make_unique<GateJob>();
            job->name = QString::fromStdString(page.filename().string());
            job->script = convertPage(page);
            jobs.push_back(std::move(job));
        } catch (const ConvertError& e) {
            failure << (failed ? "\n" : "") << e.what();
            failed = true;
        }
    }
    return gateAll(jobs, failure, failed);
}

::testing::AssertionResult compilesScript(const QString& vbscript, const QString& name) {
    std::vector<std::unique_ptr<GateJob>> jobs;
    auto job = std::make_unique<GateJob>();
    job->name = name;
    const QString text = vbscript;
    // Ends with CRLF, so counting '\n' below gives one origin per line.
    job->script.text = text.endsWith(QLatin1String("\r\n")) ? text : text + "\r\n";
    for (int i = 1; i <= job->script.text.count('\n'); ++i)
        job->script.origin.emplace_back(name, i);
    jobs.push_back(std::move(job));
    return gateAll(jobs, ::testing::AssertionFailure(), false);
}

// ---------------------------------------------------------------- behaviour runs

namespace {

// A null string becomes "\N", kept apart from an empty one. Backslash, tab, CR and LF are escaped,
// so a record stays one tab-separated line: a tab inside a value is written as a backslash and t.
QString escapeField(const QString& s) {
    if (s.isNull())
        return QStringLiteral("\\N");
    QString out;
    for (const QChar c : s) {
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '\t')
            out += QLatin1String("\\t");
        else if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QString unescapeField(const QString& s) {
    if (s == QLatin1String("\\N"))
        return QString();
    // An unknown escape keeps its character, and a lone trailing backslash stays as it is.
    QString out = QLatin1String(""); // empty, not null
    for (int i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            const QChar e = s[++i];
            c = e == 't' ? QChar('\t') : e == 'r' ? QChar('\r') : e == 'n' ? QChar('\n') : e;
        }
        out += c;
    }
    return out;
}

QString record(const QStringList& fields) {
    QStringList escaped;
    for (const auto& f : fields)
        escaped << escapeField(f);
    // Fields are separated by tabs, and each record ends in CRLF.
    return escaped.join('\t') + "\r\n";
}

// The raw form of a query string or form body: cp1252 bytes percent-encoded,
// blanks as "+".
QString rawItems(const Items& items) {
    // Blanks become "+" and other bytes are percent-encoded: ("a b", "x&y") gives "a+b=x%26y", and
    // "é" gives "%E9".
    QStringList parts;
    for (const auto& [name, value] : items) {
        auto enc = [](const QString& s) {
            return QString::fromLatin1(
                rt::toWindows1252(s).toPercentEncoding(QByteArray(), " ").replace("%20", "+"));
        };
        parts << enc(name) + "=" + enc(value);
    }
    return parts.join('&');
}

// What a browser sends of a text from a Windows-1252 page: each character
// the code page lacks as a numeric reference of its code point.
QString browserSends(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts as one character with one code point.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);
        // A literal "?" is kept, and so is any character Windows-1252 has. "中" becomes "&#20013;"
        // and U+1F600 becomes "&#128512;".
        if (c == QLatin1String("?") || rt::toWindows1252(c) != "?")
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.toUcs4().value(0));
        if (pair)
            ++i;
    }
    return out;
}

Items browserSends(const Items& items) {
    Items out;
    for (const auto& [name, value] : items)
        out.emplace_back(browserSends(name), browserSends(value));
    return out;
}

// What a Windows-1252 browser reads of each UTF-16 unit from 1 to 65535 as
// the server writes it in its code page: two units each, the second
// U+FFFF when the code page writes one byte.
const fs::path& writtenInFile(int codePage) {
    static const fs::path none;
    // The mutex guards the cache. References into a std::map stay valid as entries are added, so
    // the returned path may be held after unlocking.
    if (codePage == 1252)
        return none; // the stubs hold Windows-1252 themselves
    static std::mutex mutex;
    static std::map<int, fs::path> files;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = files.find(codePage);
    if (found != files.end())
        return found->second;
    const CodePage page(codePage);
    QString table;
    // A unit written as one byte gives one character plus U+FFFF. Two bytes give two characters;
    // more are cut to the first two.
    for (int u = 1; u <= 0xFFFF; ++u) {
        const QString read = rt::fromWindows1252(page.encodeUnit(char16_t(u)));
        table += read.left(2);
        if (read.size() < 2)
            table += QChar(0xFFFF);
    }
    const fs::path f = testenv::tempDir("vorn-asp-codepage") /
                       QStringLiteral("cp%1.txt").arg(codePage).toStdString();
    writeFile(f, utf16File(table));
    return files.emplace(codePage, f).first->second;
}

// Every UTF-16 unit from 1 to 65535 in order, one file for the process: the
// stubs' ChrW and AscW find a unit by its place in it.
const fs::path& unitsFile() {
    // Built once per process. Unit u is the u-th character after the byte-order mark.
    static const fs::path file = [] {
        const fs::path f = testenv::tempDir("vorn-asp-units") / "units.txt";
        QString units;
        for (int u = 1; u <= 0xFFFF; ++u)
            units += QChar(char16_t(u));
        writeFile(f, utf16File(units));
        return f;
    }();
    return file;
}

// Builds the inputs file the stubs read. Query and form records carry a fourth field, the value as
// the server decodes it. The raw query and form come next, then QUERY_STRING and SCRIPT_NAME when
// the caller gave neither. Tables follow as a header record and their rows, then row counts and
// refusals, with "end" last.
QString inputsFile(const RunInput& runInput) {
    QString in;
    auto items = [&](const char* kind, const Items& list) {
        for (const auto& [k, v] : list)
            in += record({kind, k, v});
    };
    // A value as the server reads it in its own code page too: the bytes of
    // the Windows-1252 page's form, decoded in that code page.
    const CodePage server(runInput.iis ? runInput.serverCodePage : 1252);
    auto requestItems = [&](const char* kind, const Items& list) {
        for (const auto& [k, v] : list)
            in += record({kind, k, v, runInput.iis ? server.decode(rt::toWindows1252(v)) : v});
    };
    requestItems("query", runInput.query);
    requestItems("form", runInput.form);
    items("var", runInput.serverVariables);
    items("cookie", runInput.cookies);
    items("session", runInput.session);
    items("application", runInput.application);
    in += record({"queryraw", rawItems(runInput.query)});
    in += record({"formraw", rawItems(runInput.form)});
    const bool hasQueryString = std::any_of(
        runInput.serverVariables.begin(), runInput.serverVariables.end(),
        [](const auto& kv) { return kv.first.compare("QUERY_STRING", Qt::CaseInsensitive) == 0; });
    if (!hasQueryString)
        in += record({"var", "QUERY_STRING", rawItems(runInput.query)});
    const bool hasScriptName = std::any_of(
        runInput.serverVariables.begin(), runInput.serverVariables.end(),
        [](const auto& kv) { return kv.first.compare("SCRIPT_NAME", Qt::CaseInsensitive) == 0; });
    if (!hasScriptName && !runInput.page.empty())
        in +=
            record({"var", "SCRIPT_NAME",
                    QLatin1Char('/') + QString::fromStdString(runInput.page.filename().string())});
    for (const auto& t : runInput.tables) {
        in += record(QStringList{"table", t.match} + t.columns);
        for (const auto& row : t.rows)
            in += record(QStringList{"row"} + row);
    }
    for (const auto& [match, rows] : runInput.rowsChanged)
        in += record({"count", match, QString::number(rows)});
    for (const auto& [match, message] : runInput.refused)
        in += record({"refuse", match, message});
    return in + record({"end"});
}

// Read once from the source tree, with line endings made CRLF like the rest of the script. An
// empty file counts as unreadable.
const QString& stubs() {
    static const QString text = [] {
        const fs::path file = fs::path(VORN_SOURCE_DIR) / "tests" / "support" / "asp" / "stubs.vbs";
        const QByteArray bytes = readBytes(file);
        if (bytes.isEmpty())
            throw std::runtime_error("cannot read " + file.string());
        return QString::fromUtf8(bytes).replace(QRegularExpression("\r?\n"), "\r\n");
    }();
    return text;
}

// Each record is split on tabs and unescaped, then padded to three fields so f[1] and f[2] always
// exist. last keeps the latest five raw records, each cut to 200 characters. A transaction notes
// how many SQL statements came before it, and unknown kinds are ignored.
void readResults(const QString& text, RunResult& r, QStringList& last) {
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList f;
        for (const QString& part : line.split('\t'))
            f << unescapeField(part);
        while (f.size() < 3)
            f << QString("");
        const QString& kind = f[0];
        last << line.left(200);
        if (last.size() > 5)
            last.removeFirst();
        if (kind == "write")
            r.output += f[1];
        else if (kind == "redirect")
            r.redirect = f[1];
        else if (kind == "end")
            r.ended = true;
        else if (kind == "open")
            r.connects << f[1];
        else if (kind == "sql")
            r.sql << f[1];
        else if (kind == "transaction")
            r.transactions.emplace_back(int(r.sql.size()), f[1]);
        else if (kind == "header")
            r.headers.emplace_back(f[1], f[2]);
        else if (kind == "cookie")
            r.cookies.emplace_back(f[1], f[2]);
        else if (kind == "session")
            r.session[f[1]] = f[2];
        else if (kind == "abandon")
            r.session.clear();
        else if (kind == "application")
            r.application[f[1]] = f[2];
        else if (kind == "result")
            r.results[f[1]] = f[2];
        else if (kind == "done")
            r.finished = true;
    }
}

} // namespace

::testing::AssertionResult RunResult::ok() const {
    // The script counts as run when it reached its end or the page ended the response.
    if (finished || ended)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diagnostic.toStdString();
}

// Builds one script of the stubs, a start call, the page and the driver. It runs the script in the
// engine and reads the results file back. In IIS mode, query and form values first go through what
// a browser would send. A page without the .asp extension is read as plain VBScript, and an empty
// page runs the driver alone.
RunResult run(const RunInput& given) {
    RunInput runInput = given;
    if (runInput.iis) {
        runInput.query = browserSends(runInput.query);
        runInput.form = browserSends(runInput.form);
    }
    RunResult r;
    const fs::path dir = testenv::tempDir("vorn-asp-run");
    fs::create_directories(dir / "wwwroot");
    const QString name = QString::fromStdString(runInput.page.filename().string());
    Script converted;
    try {
        if (QString::fromStdString(runInput.page.extension().string())
                .compare(".asp", Qt::CaseInsensitive) == 0) {
            converted =
                convertPage(runInput.page, {}, runInput.iis ? runInput.serverCodePage : 1252);
        } else if (!runInput.page.empty()) {
            converted.text = normaliseCode(detail::readPageFile(runInput.page)) + "\r\n";
            for (int i = 1; i <= converted.text.count('\n'); ++i)
                converted.origin.emplace_back(name, i);
        }
    } catch (const ConvertError& e) {
        r.diagnostic = QString::fromUtf8(e.what());
        return r;
    }
    QString page = converted.text;
    QString head;
    // Option Explicit must come ahead of the stubs. Its origin is dropped so the origins match the
    // page lines that follow.
    if (page.startsWith(QLatin1String("Option Explicit\r\n"))) {
        head = QStringLiteral("Option Explicit\r\n");
        page = page.mid(head.size());
        converted.origin.erase(converted.origin.begin());
    }
    // Results start with the given session and application values, so they show what the page
    // changed.
    for (const auto& [k, v] : runInput.session)
        r.session[k] = v;
    for (const auto& [k, v] : runInput.application)
        r.application[k] = v;
    const fs::path in = dir / "inputs.txt", out = dir / "results.txt";
    writeFile(in, utf16File(inputsFile(runInput)));
    const int serverCodePage = runInput.iis ? runInput.serverCodePage : 1252;
    const QString start =
        QStringLiteral("VornStart \"%1\", \"%2\", \"%3\", \"%4\", %5, %6, \"%7\"\r\n")
            .arg(detail::windowsPath(in), detail::windowsPath(out),
                 detail::windowsPath(dir / "wwwroot"), detail::windowsPath(unitsFile()),
                 runInput.iis ? QStringLiteral("True") : QStringLiteral("False"))
            .arg(serverCodePage)
            .arg(serverCodePage == 1252 ? QString()
                                        : detail::windowsPath(writtenInFile(serverCodePage)));
    // The head and the VornStart call come before the page; counting their lines is how a stop
    // line maps back to stubs, page or driver.
    const QString before = head + stubs() + start;
    const QString script = before + detail::rewriteForStubs(page) +
                           detail::rewriteForStubs(normaliseCode(runInput.driver)) +
                           "\r\nVornFinish\r\n";
    const auto er = detail::runEngine(script, dir, runInput.timeoutSeconds, out);
    r.scriptFile = dir / "script.vbs";
    QStringList last;
    readResults(fromUtf16File(readBytes(out)), r, last);
    // Either sign of a complete run makes the diagnostic unneeded.
    if (r.finished || r.ended)
        return r;
    QStringList why;
    why << QStringLiteral("%1 stopped before its end").arg(name.isEmpty() ? "the driver" : name);
    if (!er.started)
        why << "the engine did not start: " + er.err;
    else if (const auto failed = detail::startupFailure(er))
        why << QString::fromStdString(neverStarted(er, *failed));
    if (er.timedOut)
        why << QStringLiteral("it did not end within %1 s of the engine's work")
                   .arg(runInput.timeoutSeconds);
    else
        why << detail::endOfRun(er);
    const QStringList messages = detail::engineMessages(er.err);
    if (const auto line = parserStopLine(script, messages)) {
        const int pageFirst = int(before.count('\n')) + 1;
        const int driverFirst = pageFirst + int(page.count('\n'));
        if (*line < pageFirst)
            why << QStringLiteral("it does not compile: the stubs at their line %1")
                       .arg(*line - int(head.count('\n')));
        else if (*line < driverFirst)
            why << "it does not compile: " + converted.where(*line - pageFirst + 1);
        else
            why << QStringLiteral("it does not compile: the driver at its line %1")
                       .arg(*line - driverFirst + 1);
    }
    for (const QString& m : messages)
        if (!m.startsWith(QLatin1String("ActiveScriptSite")))
            why << "engine: " + m.left(300);
    // Checked first, since a crash also leaves no engine messages.
    const bool crashed = (er.out + er.err).contains(QLatin1String("Unhandled"));
    if (crashed)
        why << QStringLiteral("the engine crashed");
    else if (er.started && !er.timedOut && er.signal == 0 && messages.isEmpty() &&
             !er.err.contains(QLatin1String("OnScriptError")) && !detail::startupFailure(er))
        why << QStringLiteral("the script host ended with neither an error nor its end: it was "
                              "ended from outside (a signal, or a wine server out of resources)");
    // The stubs write "begin" when they have read the inputs and the page starts.
    if (last.isEmpty())
        why << QStringLiteral("no records: it stopped before the stubs had read the inputs");
    else if (last == QStringList{"begin\t\t"})
        why << QStringLiteral(
            "last record: begin (it stopped in the page before its first record)");
    else
        why << "last records: " + last.join(QLatin1String(" | "));
    // The directory is kept only when the test fails, so the script can be read afterwards.
    testenv::keepDirIfTestFails(dir);
    why << "script (kept when the test fails): " + QString::fromStdString(r.scriptFile.string());
    r.diagnostic = why.join(QLatin1String("\n  "));
    return r;
}

} // namespace asptier
