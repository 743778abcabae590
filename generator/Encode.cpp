#include "generator/Encode.h"

#include "runtime/TextFile.h"

namespace generator {

namespace {

// True when a Windows-1252 page holds the character (one UTF-16 unit, or a
// surrogate pair, which it never holds).
bool heldByCodePage(QStringView c) {
    if (c.size() == 1 &&
        (c[0].unicode() < 0x80 || (c[0].unicode() >= 0xA0 && c[0].unicode() <= 0xFF)))
        return true;
    return c == QLatin1String("?") || rt::toWindows1252(c.toString()) != "?";
}

// The text with every character a Windows-1252 page cannot hold written as
// `form` gives it (from the character's text); the rest as it is.
template <class Form> QString codePageSafe(const QString& text, Form form) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView c = QStringView(text).mid(i, pair ? 2 : 1);
        if (heldByCodePage(c))
            out += c;
        else
            out += form(c);
        if (pair)
            ++i;
    }
    return out;
}

// A numeric character reference of the character's code point (of the unit
// itself for a lone surrogate).
QString reference(QStringView c) {
    const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
    return QStringLiteral("&#%1;").arg(code);
}

} // namespace

QString CodePageReferences(const QString& text) {
    return codePageSafe(text, reference);
}

QString HtmlEncode(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return CodePageReferences(out);
}

QString JsEncode(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\x27");
            break;
        case '"':
            out += QLatin1String("\\x22");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '<':
            out += QLatin1String("\\x3C");
            break;
        case '>':
            out += QLatin1String("\\x3E");
            break;
        case '&':
            out += QLatin1String("\\x26");
            break;
        default:
            out += c;
        }
    }
    // Also the line and paragraph separators, which end a script line.
    return codePageSafe(out, [](QStringView c) {
        QString escapes;
        for (const QChar unit : c)
            escapes += QStringLiteral("\\u") +
                       QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return escapes;
    });
}

QString VbsText(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return out;
}

QString VbsString(const QString& text) {
    return QLatin1Char('"') + VbsText(text) + QLatin1Char('"');
}

QString UrlEncode(const QString& text) {
    // Letters, digits, "-", "_" and "." stay; "~" is encoded too.
    return QString::fromLatin1(
        rt::toWindows1252(CodePageReferences(text)).toPercentEncoding(QByteArray(), "~"));
}

} // namespace generator
