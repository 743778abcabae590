#pragma once
// What the parts of the test tier share: a token scanner for VBScript lines,
// the engine process runner and the page-file reader.

#include "support/AspTier.h"

#include <QString>

#include <filesystem>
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

// The text of a page file, read as Windows-1252.
QString readPageFile(const std::filesystem::path& file);
// "Z:\tmp\x\y.vbs": the path as the engine's programs see it.
QString windowsPath(const std::filesystem::path& path);

struct EngineRun {
    QString out; // what the script echoed
    QString err; // the engine's messages (fixme lines of the vbscript channel)
    bool timedOut = false;
    bool started = true;
};

// Writes the script (Windows-1252, as the server reads a page) to `dir` and
// runs it in one cscript process, output to files.
EngineRun runEngine(const QString& script, const std::filesystem::path& dir, int timeoutSeconds);

// The engine's own messages from its error output, one per line, without the
// thread prefix ("parser_error L\"...\": \"syntax error\"").
QStringList engineMessages(const QString& err);

} // namespace asptier::detail
