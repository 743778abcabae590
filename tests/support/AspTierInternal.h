#pragma once
// What the parts of the test tier share: a token scanner for VBScript lines,
// the engine process runner and the page-file reader.

#include "support/AspTier.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace asptier::detail {

// ---------------------------------------------------------------- VBScript lines

enum class Tok { Word, String, Date, Number, Op, Colon, Comment, Space };

struct Token {
    Tok kind;
    int pos; // in the line
    int len;
    QString text;
    bool isWord(const char* lower) const {
        return kind == Tok::Word && text.compare(QLatin1String(lower), Qt::CaseInsensitive) == 0;
    }
};

// The tokens of one line of VBScript (strings, date literals and comments kept
// whole, so nothing inside them is taken for code).
std::vector<Token> tokenize(const QString& line);

// The script adapted to the run's stubs: a bare Request collection becomes
// the stub's member for the whole collection, Response.End its EndResponse.
QString rewriteForStubs(const QString& script);

// ---------------------------------------------------------------- files and processes

// The text with its includes inlined (relative to `folder`).
QString inlineIncludes(const QString& asp, const QString& name,
                       const std::filesystem::path& folder);

// Bytes as a server of that code page reads them (U+FFFD for what it cannot).
QString decodeIn(int codePage, const QByteArray& bytes);

// The text of a page file, read as Windows-1252.
QString readPageFile(const std::filesystem::path& file);
// "Z:\tmp\x\y.vbs": the path as the engine's programs see it.
QString windowsPath(const std::filesystem::path& path);

struct EngineRun {
    QString out; // what the script echoed
    QString err; // the engine's messages and wine's own (vbscript, wscript, err channels)
    bool timedOut = false;
    bool started = true;
    int exitCode = 0; // the script host's, as wine hands it on
    int signal = 0;   // the signal that ended wine's launcher, 0 when it exited
    // The script's own record file was there after the run (the stubs make it
    // as the script begins).
    bool recorded = false;
    // Why each earlier start failed when the run had to be started again.
    QStringList restartedAfter;
};

// How often a run is started in all when the script never begins.
inline constexpr int maxEngineStarts = 4;

// Writes the script (Windows-1252, as the server reads a page) to `dir` and
// runs it in one cscript process, output to files. When the script leaves no
// sign of having begun (see startupFailure), it is started again, up to
// maxEngineStarts in all, and the test output says so. `records`, when given,
// is the file the script writes first: its presence shows the script began.
EngineRun runEngine(const QString& script, const std::filesystem::path& dir, int timeoutSeconds,
                    const std::filesystem::path& records = {});

// Why the run failed before the first line of the script ran, or nothing.
// A script that left no sign of having begun (no output, no record file, no
// engine message, no script error, no crash) did not start, whatever wine
// printed or returned; the reason names wine's own complaint where it made
// one. A run that timed out or showed any such sign is never one of these.
std::optional<QString> startupFailure(const EngineRun& run);

// What is known of a run that did not come to its end: exit code or signal,
// the starts that were repeated, wine's own messages.
QStringList endOfRun(const EngineRun& run);

// How many engine runs of this test program had to be started again.
int engineRestarts();

// The engine's own messages from its error output, one per line, without the
// thread prefix ("parser_error L\"...\": \"syntax error\"").
QStringList engineMessages(const QString& err);
// Wine's messages about the run itself: its err channel, the script host's
// complaints and the loader's "wine: ..." lines, without the process and
// thread prefix (which wine leaves out before a thread exists).
QStringList wineMessages(const QString& err);

} // namespace asptier::detail
