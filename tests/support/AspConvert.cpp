// The page converter of the test tier: an .asp page turned into the script
// the server runs, with the few rewrites wine's engine needs.
#include "support/AspTierInternal.h"

#include "runtime/TextFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace asptier {
namespace detail {

// Splits one VBScript line into tokens that cover every character in order. The kinds are blank
// runs, strings, comments, #date# literals, colons, numbers, words, bracketed names and operators.
// Each token keeps its start and length, and joining the texts gives the line back, so later steps
// can edit the line by position. Any character not matched below becomes a one-character Op token.
std::vector<Token> tokenize(const QString& line) {
    std::vector<Token> out;
    const int n = line.size();
    // Used only to decide whether a "Rem" opens its statement, so blanks before it must be
    // skipped.
    auto lastSignificant = [&]() -> const Token* {
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->kind != Tok::Space)
                return &*it;
        return nullptr;
    };
    int i = 0;
    while (i < n) {
        const QChar c = line[i];
        int j = i + 1;
        Tok kind = Tok::Op;
        if (c == ' ' || c == '\t') {
            while (j < n && (line[j] == ' ' || line[j] == '\t'))
                ++j;
            kind = Tok::Space;
        } else if (c == '"') {
            kind = Tok::String;
            while (j < n) {
                if (line[j] == '"') {
                    if (j + 1 < n && line[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (c == '\'') {
            kind = Tok::Comment;
            j = n;
        } else if (c == '#') {
            kind = Tok::Date;
            const int close = line.indexOf('#', i + 1);
            j = close < 0 ? n : close + 1;
        } else if (c == ':') {
            kind = Tok::Colon;
        } else if (c.isDigit() || (c == '&' && j < n && QString("hHoO").contains(line[j]) &&
                                   j + 1 < n && line[j + 1].isLetterOrNumber())) {
            // A digit, or &H/&O followed by a letter or digit, starts a number. It runs over
            // letters, digits, dots and &, so "1.5", "&HFF" and "&HFF&" each stay one token.
            kind = Tok::Number;
            if (c == '&')
                ++j;
            while (j < n && (line[j].isLetterOrNumber() || line[j] == '.' || line[j] == '&'))
                ++j;
        } else if (c.isLetter() || c == '_') {
            kind = Tok::Word;
            while (j < n && (line[j].isLetterOrNumber() || line[j] == '_'))
                ++j;
            // "Rem" is a comment only as the first significant token of the line or right after a
            // colon; after a dot, as in "x.Rem", it stays a word.
            const Token* prev = lastSignificant();
            if (line.mid(i, j - i).compare("rem", Qt::CaseInsensitive) == 0 &&
                (!prev || prev->kind == Tok::Colon)) {
                kind = Tok::Comment;
                j = n;
            }
        } else if (c == '[') {
            // A [bracketed] name counts as one word, up to the closing bracket or the line's end.
            kind = Tok::Word;
            const int close = line.indexOf(']', i + 1);
            j = close < 0 ? n : close + 1;
        } else if ((c == '<' && j < n && (line[j] == '>' || line[j] == '=')) ||
                   (c == '>' && j < n && line[j] == '=')) {
            // Only "<>", "<=" and ">=" join two characters; "=", "(", "." and the rest stay
            // single.
            ++j;
        }
        out.push_back({kind, i, j - i, line.mid(i, j - i)});
        i = j;
    }
    return out;
}

namespace {

// Blanks and comments never decide where a statement starts or ends.
bool significant(const Token& t) {
    return t.kind != Tok::Space && t.kind != Tok::Comment;
}

// Index of the next significant token at or after i, or toks.size().
std::size_t nextSignificant(const std::vector<Token>& toks, std::size_t i) {
    while (i < toks.size() && !significant(toks[i]))
        ++i;
    return i;
}

// The statements of a line: [first, last] token indices, split at colons.
std::vector<std::pair<std::size_t, std::size_t>> statements(const std::vector<Token>& toks) {
    // first equal to toks.size() means no statement is open. This way empty statements between
    // colons, as in "a :: b", add nothing. For "a = 1 : b" the result is (0,4) and (8,8). A
    // trailing comment falls outside every range.
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t first = toks.size(), last = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Tok::Colon) {
            if (first < toks.size())
                out.emplace_back(first, last);
            first = toks.size();
        } else if (significant(toks[i])) {
            if (first == toks.size())
                first = i;
            last = i;
        }
    }
    if (first < toks.size())
        out.emplace_back(first, last);
    return out;
}

// Words that open a statement of their own, so a call statement never starts with one.
bool isKeyword(const Token& t) {
    static const std::set<QString> words = {
        "if",    "elseif",   "else",   "end",     "dim",      "set",     "call",         "redim",
        "const", "private",  "public", "option",  "on",       "exit",    "for",          "next",
        "do",    "loop",     "while",  "wend",    "select",   "case",    "with",         "function",
        "sub",   "property", "class",  "let",     "get",      "erase",   "randomize",    "rem",
        "each",  "to",       "step",   "until",   "then",     "and",     "or",           "not",
        "goto",  "resume",   "error",  "default", "preserve", "execute", "executeglobal"};
    // Compared in lower case, since VBScript keywords are case-insensitive.
    return t.kind == Tok::Word && words.count(t.text.toLower()) > 0;
}

// Operators and operator words that can follow a closing bracket when the bracketed group is only
// the start of a longer expression. "=" and "," are not among them, so "f (a), b" is left as it
// is.
bool continuesExpression(const Token& t) {
    static const std::set<QString> ops = {"&", "+", "-", "*",  "/",  "\\",
                                          "^", "<", ">", "<>", "<=", ">="};
    static const std::set<QString> words = {"mod", "and", "or", "xor", "eqv", "imp", "is"};
    return (t.kind == Tok::Op && ops.count(t.text)) ||
           (t.kind == Tok::Word && words.count(t.text.toLower()));
}

// Replace `remove` characters at `pos` with `insert`; pos always refers to the line before any
// edit.
struct Edit {
    int pos;
    int remove;
    QString insert;
};

QString applyEdits(QString line, std::vector<Edit> edits) {
    // Applied from the last position to the first, so each replacement leaves the positions of the
    // ones still to come unchanged.
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.pos > b.pos; });
    for (const auto& e : edits)
        line.replace(e.pos, e.remove, e.insert);
    return line;
}

// Declared ahead because splitAfter normalises the rest of a split line, which may split again.
QStringList normaliseLine(const QString& line);

// Splits the line after token t (dropping one colon that follows) when code
// follows it; nothing when the rest is empty or a comment.
std::optional<QStringList> splitAfter(const QString& line, const std::vector<Token>& toks,
                                      std::size_t t) {
    std::size_t k = t + 1;
    while (k < toks.size() && toks[k].kind == Tok::Space)
        ++k;
    if (k < toks.size() && toks[k].kind == Tok::Colon)
        ++k;
    // The rest starts at its first significant token. For "Else: x = 1" the result is "Else" and
    // "x = 1". A rest that is only a comment gives nullopt, so the line stays whole.
    const std::size_t rest = nextSignificant(toks, k);
    if (rest >= toks.size())
        return std::nullopt;
    QStringList out{line.left(toks[t].pos + toks[t].len)};
    out += normaliseLine(line.mid(toks[rest].pos));
    return out;
}

// "Dim a()" -> "Dim a": the brackets of an array declared without bounds.
void emptyArrayBrackets(const std::vector<Token>& toks, std::size_t first, std::size_t last,
                        std::vector<Edit>& edits) {
    // Only declaration statements can declare an array.
    if (!(toks[first].isWord("dim") || toks[first].isWord("private") ||
          toks[first].isWord("public")))
        return;
    // "Public Sub f()" and the like keep their empty parameter list.
    const std::size_t second = nextSignificant(toks, first + 1);
    if (second <= last && isKeyword(toks[second]))
        return; // Public Sub, Private Function, Public Default Property, ...
    // Every word followed directly by "(" ")" loses them, blanks between included. "Dim a(), b(3)"
    // becomes "Dim a, b(3)", because b's "(" is not followed by ")".
    for (std::size_t i = first + 1; i <= last; ++i) {
        if (toks[i].kind != Tok::Word)
            continue;
        const std::size_t open = nextSignificant(toks, i + 1);
        if (open > last || toks[open].text != "(")
            continue;
        const std::size_t close = nextSignificant(toks, open + 1);
        if (close > last || toks[close].text != ")")
            continue;
        const int from = toks[i].pos + toks[i].len;
        edits.push_back({from, toks[close].pos + 1 - from, QString()});
    }
}

// "f (a) & b" -> "f ((a) & b)": wine's parser takes "(a)" for the whole
// argument list and refuses what follows.
void bracketedFirstArgument(const std::vector<Token>& toks, std::size_t first, std::size_t last,
                            std::vector<Edit>& edits) {
    // A statement opening with a keyword (Set, Call, If, ...) is no bare call. "x = f(a) & b" also
    // fails below, because "=" follows the name instead of "(".
    if (toks[first].kind != Tok::Word || isKeyword(toks[first]))
        return;
    std::size_t i = first;
    // Walks a dotted name such as Response.Write or o.a.b. The word must follow the dot directly.
    while (true) { // name(.name)*
        const std::size_t dot = nextSignificant(toks, i + 1);
        if (dot <= last && toks[dot].text == "." && dot + 1 <= last &&
            toks[dot + 1].kind == Tok::Word) {
            i = dot + 1;
            continue;
        }
        break;
    }
    const std::size_t open = nextSignificant(toks, i + 1);
    if (open > last || toks[open].text != "(")
        return;
    // Finds the ")" matching the first "(", counting nested brackets.
    int depth = 0;
    std::size_t close = open;
    for (; close <= last; ++close) {
        if (toks[close].text == "(")
            ++depth;
        else if (toks[close].text == ")" && --depth == 0)
            break;
    }
    // Brackets still open at the statement's end leave the line unchanged.
    if (close > last)
        return;
    const std::size_t after = nextSignificant(toks, close + 1);
    if (after > last || !continuesExpression(toks[after]))
        return;
    // "Response.Write (a) & b" becomes "Response.Write ((a) & b)". The ")" goes after the
    // statement's last significant token, so a trailing comment stays outside.
    edits.push_back({toks[open].pos, 0, "("});
    edits.push_back({toks[last].pos + toks[last].len, 0, ")"});
}

QStringList normaliseLine(const QString& line) {
    const auto toks = tokenize(line);
    const auto stmts = statements(toks);
    // Blank and comment-only lines come back unchanged.
    if (stmts.empty())
        return {line};
    // A one-line If keeps its Else where it is.
    bool oneLineIf = false;
    // The If has a one-line form when code other than a colon follows Then. "If a Then b Else c"
    // counts; "If a Then" alone does not, since no token follows Then.
    if (toks[stmts[0].first].isWord("if")) {
        for (std::size_t i = stmts[0].first; i < toks.size(); ++i)
            if (toks[i].isWord("then")) {
                const std::size_t next = nextSignificant(toks, i + 1);
                oneLineIf = next < toks.size() && toks[next].kind != Tok::Colon;
                break;
            }
    }
    // In block form, "ElseIf x Then y" is split after Then and "Else: y" after Else. Only the
    // first such split is made here; the recursion in splitAfter handles the rest of the line.
    if (!oneLineIf) {
        for (const auto& [first, last] : stmts) {
            if (toks[first].isWord("elseif")) {
                for (std::size_t t = first; t <= last; ++t)
                    if (toks[t].isWord("then")) {
                        if (auto split = splitAfter(line, toks, t))
                            return *split;
                        break;
                    }
            } else if (toks[first].isWord("else") && first == last) {
                std::size_t k = last + 1;
                while (k < toks.size() && toks[k].kind == Tok::Space)
                    ++k;
                if (k < toks.size() && toks[k].kind == Tok::Colon)
                    if (auto split = splitAfter(line, toks, last))
                        return *split;
            }
        }
    }
    // Edits of all statements are collected first and applied together, since every position
    // refers to the unedited line.
    std::vector<Edit> edits;
    for (const auto& [first, last] : stmts) {
        emptyArrayBrackets(toks, first, last, edits);
        bracketedFirstArgument(toks, first, last, edits);
    }
    return {applyEdits(line, edits)};
}

// "\r\n" is tried first, so a CRLF counts as one break, not two.
const QRegularExpression& lineBreak() {
    static const QRegularExpression re(QStringLiteral("\r\n|\n|\r"));
    return re;
}

} // namespace

namespace {

// True when the call of the member at `member` has more than one argument:
// "c.Execute(a, b)" or "c.Execute a, b".
bool moreThanOneArgument(const std::vector<Token>& toks, std::size_t member) {
    // With brackets, a comma counts at depth 1 and the matching ")" ends the search; without them,
    // a comma counts at depth 0. "c.Execute(a, b)" gives true. "c.Execute f(a, b)" gives false,
    // since its comma is at depth 1. A colon outside brackets ends the statement.
    std::size_t k = nextSignificant(toks, member + 1);
    const bool bracketed = k < toks.size() && toks[k].text == "(";
    int depth = 0;
    for (; k < toks.size(); ++k) {
        const QString& t = toks[k].text;
        if (toks[k].kind == Tok::Colon && depth == 0)
            return false;
        if (t == "(") {
            ++depth;
        } else if (t == ")") {
            if (--depth == 0 && bracketed)
                return false;
        } else if (t == "," && depth == (bracketed ? 1 : 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Renames the members the stub objects provide in their own way. Works line by line on CRLF lines.
// Lines that hold none of the four words are skipped before tokenizing. A rewrite applies only
// where an object name is followed directly by "." and a word.
QString rewriteForStubs(const QString& script) {
    static const std::set<QString> collections = {"querystring", "form", "servervariables",
                                                  "cookies"};
    QStringList lines = script.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        if (!line.contains(QLatin1String("request"), Qt::CaseInsensitive) &&
            !line.contains(QLatin1String("response"), Qt::CaseInsensitive) &&
            !line.contains(QLatin1String("fields"), Qt::CaseInsensitive) &&
            !line.contains(QLatin1String("execute"), Qt::CaseInsensitive))
            continue;
        const auto toks = tokenize(line);
        std::vector<Edit> edits;
        for (std::size_t i = 0; i + 2 < toks.size(); ++i) {
            if (toks[i + 1].text != "." || toks[i + 2].kind != Tok::Word)
                continue;
            const Token& member = toks[i + 2];
            // rs.Fields.Count and rs.Fields.Item(k): the stub recordset's
            // Fields takes its index itself (the engine cannot index a
            // member's result), so the count is a property of its own.
            if (toks[i].isWord("fields") && member.isWord("count")) {
                // "rs.Fields.Count" becomes "rs.FieldCount": the span from Fields to the end of
                // Count is replaced.
                edits.push_back({toks[i].pos, member.pos + member.len - toks[i].pos,
                                 QStringLiteral("FieldCount")});
                continue;
            }
            if (toks[i].isWord("fields") && member.isWord("item")) {
                // "rs.Fields.Item(k)" becomes "rs.Fields(k)": the ".Item" is removed.
                edits.push_back(
                    {toks[i + 1].pos, member.pos + member.len - toks[i + 1].pos, QString()});
                continue;
            }
            // Connection.Execute with RecordsAffected: the stub's
            // ExecuteCounted (a script class has no optional arguments).
            if (member.isWord("execute") && moreThanOneArgument(toks, i + 2)) {
                edits.push_back({member.pos, member.len, QStringLiteral("ExecuteCounted")});
                continue;
            }
            if (toks[i].isWord("response") && member.isWord("end")) {
                edits.push_back({member.pos, member.len, QStringLiteral("EndResponse")});
                continue;
            }
            // A collection used whole, without an index, gets "All" appended to its name:
            // "Request.Form" becomes "Request.FormAll". After In, as in "For Each k In
            // Request.Form", it gets "All.Names" instead. An indexed use such as "Request.Form(k)"
            // is left unchanged.
            if (!toks[i].isWord("request") || !collections.count(member.text.toLower()))
                continue;
            const std::size_t next = nextSignificant(toks, i + 3);
            if (next < toks.size() && toks[next].text == "(")
                continue;
            bool afterIn = false;
            // Walks back from the token before the object to the nearest significant one.
            for (std::size_t p = i; p-- > 0;)
                if (significant(toks[p])) {
                    afterIn = toks[p].isWord("in");
                    break;
                }
            edits.push_back({member.pos + member.len, 0,
                             afterIn ? QStringLiteral("All.Names") : QStringLiteral("All")});
        }
        line = applyEdits(line, edits);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The page's bytes are read as Windows-1252, so every byte maps to one character; readIn later
// reads them in the page's real code page. A file that cannot be opened throws ConvertError.
QString readPageFile(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly))
        throw ConvertError("cannot read " + file.string());
    return rt::fromWindows1252(f.readAll());
}

} // namespace detail

using namespace detail;

// Accepts any line-break style and always joins with CRLF. One input line may give several output
// lines.
QString normaliseCode(const QString& code) {
    QStringList out;
    for (const QString& line : code.split(lineBreak()))
        out += normaliseLine(line);
    return out.join(QStringLiteral("\r\n"));
}

QString Script::where(int scriptLine) const {
    if (scriptLine < 1 || scriptLine > int(origin.size()) || origin[scriptLine - 1].first.isEmpty())
        return QStringLiteral("script line %1").arg(scriptLine);
    const auto& [file, line] = origin[scriptLine - 1];
    return QStringLiteral("%1 line %2").arg(file).arg(line);
}

namespace {

using Origin = std::pair<QString, int>;

// Page text with its includes inlined, and the file and line every line came from.
struct Expanded {
    QString text;
    // origins[k] is the file and line the k-th line of text began in.
    std::vector<Origin> origins;
    // Kept across appends: a chunk that continues a line adds no origin, so the joined line keeps
    // the origin of the chunk that began it.
    bool atLineStart = true;

    // An origin is recorded only when a character arrives at a line start, so an empty chunk
    // records nothing. `line` moves on with each newline inside the chunk.
    void append(const QString& chunk, const QString& file, int line) {
        for (const QChar c : chunk) {
            if (atLineStart) {
                origins.emplace_back(file, line);
                atLineStart = false;
            }
            text += c;
            if (c == '\n') {
                atLineStart = true;
                ++line;
            }
        }
    }
};

// Inlines includes recursively, at any depth, into out. stack holds the chain of files being
// expanded right now.
void expand(const QString& asp, const QString& name, const fs::path& folder,
            const fs::path& siteRoot, Expanded& out, std::vector<fs::path>& stack) {
    static const QRegularExpression include(
        QStringLiteral(R"re(<!--\s*#include\s+(file|virtual)\s*=\s*"([^"]*)"\s*-->)re"),
        QRegularExpression::CaseInsensitiveOption);
    int pos = 0;
    int line = 1;
    auto it = include.globalMatch(asp);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString before = asp.mid(pos, m.capturedStart() - pos);
        // line moves past the text before the include, so errors and later origins name the right
        // page line.
        out.append(before, name, line);
        line += before.count('\n');
        const QString target = m.captured(2).replace('\\', '/');
        fs::path file;
        // A virtual path with a leading slash is taken from the site root. Any other path, file or
        // virtual, is taken from the including file's folder.
        if (m.captured(1).compare("virtual", Qt::CaseInsensitive) == 0 && target.startsWith('/'))
            file = siteRoot / target.mid(1).toStdString();
        else
            file = folder / target.toStdString();
        // Normalised so that "a/../b" and "b" compare equal in the cycle check below.
        file = file.lexically_normal();
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            throw ConvertError(QStringLiteral("%1 line %2: include \"%3\" not found (%4)")
                                   .arg(name)
                                   .arg(line)
                                   .arg(m.captured(2), QString::fromStdString(file.string()))
                                   .toStdString());
        // Only files still on the current chain count. The same file included twice in a row is
        // allowed, because it is popped after each expansion.
        if (std::find(stack.begin(), stack.end(), file) != stack.end())
            throw ConvertError(QStringLiteral("%1 line %2: include \"%3\" includes itself")
                                   .arg(name)
                                   .arg(line)
                                   .arg(m.captured(2))
                                   .toStdString());
        stack.push_back(file);
        // An included file is named by its file name alone, and its own folder becomes the base
        // for its relative includes.
        expand(readPageFile(file), QString::fromStdString(file.filename().string()),
               file.parent_path(), siteRoot, out, stack);
        stack.pop_back();
        // Newlines inside the include directive itself still count as page lines.
        line += m.captured(0).count('\n');
        pos = m.capturedEnd();
    }
    out.append(asp.mid(pos), name, line);
}

class Converter {
public:
    Converter(const Expanded& source, int serverCodePage)
        : src_(source), serverCodePage_(serverCodePage) {
        // lineStarts_[k] is the offset where line k of the expanded text begins; k matches
        // src_.origins[k].
        lineStarts_.push_back(0);
        for (int i = 0; i < src_.text.size(); ++i)
            if (src_.text[i] == '\n')
                lineStarts_.push_back(i + 1);
    }

    // Alternates literal text and <% %> blocks. "<%=" becomes Response.Write of the expression,
    // "<%@" a directive, and anything else code. A "<%" with no "%>" throws, naming the page when
    // its position has no origin.
    Script run(const QString& name) {
        const QString& text = src_.text;
        int i = 0;
        while (i < text.size()) {
            const int open = text.indexOf(QLatin1String("<%"), i);
            literal(i, (open < 0 ? text.size() : open) - i);
            if (open < 0)
                break;
            const int close = text.indexOf(QLatin1String("%>"), open + 2);
            if (close < 0)
                throw ConvertError(
                    (origin(open).first.isEmpty() ? name : where(open)).toStdString() +
                    ": <% without %>");
            const QString body = text.mid(open + 2, close - open - 2);
            if (body.startsWith('='))
                put("Response.Write (" + readIn(body.mid(1).trimmed()) + ")", open);
            else if (body.startsWith('@'))
                directive(body.mid(1), open, name);
            else
                code(body, open + 2);
            i = close + 2;
        }
        // Option Explicit may appear in any block, but it is put first in the script. Its origin
        // is inserted at the front too, so script line k still matches origin[k-1].
        if (optionExplicit_) {
            script_.text.prepend(QStringLiteral("Option Explicit\r\n"));
            script_.origin.insert(script_.origin.begin(), *optionExplicit_);
        }
        return std::move(script_);
    }

private:
    // upper_bound finds the first line start past pos; its predecessor is pos's line. With starts
    // {0,10,25}, pos 12 hits 25 at index 2, so the line is index 1. A position past all origins
    // gives an empty Origin.
    Origin origin(int pos) const {
        const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
        const auto index = std::size_t(it - lineStarts_.begin() - 1);
        return index < src_.origins.size() ? src_.origins[index] : Origin{};
    }
    QString where(int pos) const {
        const auto o = origin(pos);
        return QStringLiteral("%1 line %2").arg(o.first).arg(o.second);
    }

    // The server takes one directive block, the first thing of the page file
    // itself; its CODEPAGE is the page's code page.
    void directive(const QString& body, int pos, const QString& name) {
        // Position 0 means it is the very first thing. An origin other than the page means it came
        // from an include. A second directive can never be at position 0.
        if (pos != 0 || origin(pos).first != name)
            throw ConvertError(
                where(pos).toStdString() +
                ": the @ directive must stand first in the page itself, and only once");
        // name=value pairs, the value quoted or a run of non-blanks. Only CODEPAGE is used; with
        // several, the last one wins. Quotes are removed and a positive integer is required.
        static const QRegularExpression attribute(
            QStringLiteral(R"re((\w+)\s*=\s*("[^"]*"|\S+))re"));
        for (auto it = attribute.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1).compare("codepage", Qt::CaseInsensitive) != 0)
                continue;
            bool number = false;
            script_.codePage = m.captured(2).remove('"').toInt(&number);
            if (!number || script_.codePage <= 0)
                throw ConvertError(where(pos).toStdString() +
                                   ": CODEPAGE is no code page: " + m.captured(2).toStdString());
        }
    }

    // Code as the server reads it: the file's bytes (here as Windows-1252) in
    // the page's code page, the directive's or else the server's. The script
    // file is Windows-1252 too, so a character it lacks stands in a string
    // as ChrW.
    QString readIn(const QString& code) const {
        // A code page of 0, meaning no directive set one, falls back to the server's.
        const int page = script_.codePage ? script_.codePage : serverCodePage_;
        static const QRegularExpression high(QStringLiteral("[^\\x00-\\x7f]"));
        // Pure ASCII reads the same in every code page handled here, as does all text under 1252.
        if (page == 1252 || !code.contains(high))
            return code;
        // The text goes back to its Windows-1252 bytes, the file's own, and is decoded in the
        // page's code page. Inside string literals, each character Windows-1252 lacks is then
        // spelled with ChrW. "a中" becomes "a" & ChrW(20013) & "". Characters outside strings stay
        // as they are.
        const QString read = decodeIn(page, rt::toWindows1252(code));
        std::vector<Edit> edits;
        for (const Token& t : tokenize(read)) {
            if (t.kind != Tok::String)
                continue;
            QString text;
            for (const QChar c : t.text)
                text += rt::toWindows1252(QString(c)) == "?" && c != '?'
                            ? QStringLiteral("\" & ChrW(%1) & \"").arg(c.unicode())
                            : QString(c);
            edits.push_back({t.pos, t.len, text});
        }
        return applyEdits(read, edits);
    }

    // Each script line records exactly one origin, keeping script.origin aligned with the script's
    // lines.
    void put(const QString& line, int pos) {
        script_.text += line + QStringLiteral("\r\n");
        script_.origin.push_back(origin(pos));
    }

    // Each line of literal text becomes one Response.WriteBlock with its quotes doubled, followed
    // by the exact break it had. He said "hi" with CRLF becomes Response.WriteBlock "He said
    // ""hi""" & vbCrLf. A break alone gives Response.WriteBlock vbCrLf.
    void literal(int from, int len) {
        const QString text = src_.text.mid(from, len);
        int p = 0;
        while (p < text.size()) {
            const auto m = lineBreak().match(text, p);
            const int end = m.hasMatch() ? int(m.capturedStart()) : int(text.size());
            QStringList parts;
            const QString seg = text.mid(p, end - p);
            if (!seg.isEmpty())
                parts << '"' + QString(seg).replace('"', QLatin1String("\"\"")) + '"';
            if (m.hasMatch())
                parts << (m.captured() == "\r\n" ? "vbCrLf"
                          : m.captured() == "\n" ? "vbLf"
                                                 : "vbCr");
            if (!parts.isEmpty())
                put("Response.WriteBlock " + parts.join(QLatin1String(" & ")), from + p);
            p = m.hasMatch() ? int(m.capturedEnd()) : int(text.size());
        }
    }

    void code(const QString& body, int from) {
        static const QRegularExpression optionExplicit(
            QStringLiteral(R"re(^\s*option\s+explicit\s*('.*)?$)re"),
            QRegularExpression::CaseInsensitiveOption);
        int p = 0;
        // "<=" so that the last line, even one after a final break, is still looked at; the break
        // below ends the loop.
        while (p <= body.size()) {
            const auto m = lineBreak().match(body, p);
            const int end = m.hasMatch() ? int(m.capturedStart()) : int(body.size());
            const QString line = body.mid(p, end - p);
            // Option Explicit lines are dropped here and only their origin is kept; run puts the
            // statement first.
            if (optionExplicit.match(line).hasMatch()) {
                optionExplicit_ = origin(from + p);
            } else if (!line.trimmed().isEmpty()) {
                // Each output line takes the origin of the source line it came from, even when
                // normaliseLine splits it.
                for (const QString& l : normaliseLine(readIn(line)))
                    put(l, from + p);
            }
            if (!m.hasMatch())
                break;
            p = int(m.capturedEnd());
        }
    }

    // Only a reference is held, so the Expanded must outlive the Converter.
    const Expanded& src_;
    int serverCodePage_;
    std::vector<int> lineStarts_;
    std::optional<Origin> optionExplicit_;
    Script script_;
};

} // namespace

Script convertText(const QString& asp, const QString& name, const fs::path& folder,
                   const fs::path& siteRoot, int serverCodePage) {
    Expanded expanded;
    std::vector<fs::path> stack;
    // With no site root given, the page's folder serves as root for virtual includes.
    expand(asp, name, folder, siteRoot.empty() ? folder : siteRoot, expanded, stack);
    return Converter(expanded, serverCodePage).run(name);
}

QString detail::inlineIncludes(const QString& asp, const QString& name, const fs::path& folder) {
    Expanded expanded;
    std::vector<fs::path> stack;
    expand(asp, name, folder, folder, expanded, stack);
    // Only the text is returned; the origins are dropped.
    return expanded.text;
}

QByteArray withCodeAhead(const QByteArray& page, const QByteArray& block) {
    // Code goes after a leading "<%@ ... %>" so the directive stays at position 0, as directive()
    // requires. Otherwise it goes at the very start.
    const qsizetype at = page.startsWith("<%@") ? page.indexOf("%>") + 2 : 0;
    return QByteArray(page).insert(at, block);
}

Script convertPage(const fs::path& page, const fs::path& siteRoot, int serverCodePage) {
    return convertText(readPageFile(page), QString::fromStdString(page.filename().string()),
                       page.parent_path(), siteRoot, serverCodePage);
}

} // namespace asptier
