/*
 * Reads built-in template resources and fills their {KEY} markers. TemplateBytes reads the raw
 * bytes. Template, TemplateBlock and TemplateLines each build on the one before: decode as UTF-8
 * and drop every CR, then drop the last LF, then split into lines.
 */
#include "generator/Templates.h"

#include "runtime/Error.h"

#include <QFile>

namespace generator {

QByteArray TemplateBytes(const QString& name) {
    QFile file(QStringLiteral(":/templates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw rt::Error(rt::Error::FileNotFound,
                        QStringLiteral("File not found: template %1").arg(name));
    return file.readAll();
}

QString Template(const QString& name) {
    QString text = QString::fromUtf8(TemplateBytes(name));
    // Every CR is removed, not only those before an LF, so files with CR LF ends come out with LF
    // ends.
    text.remove(QLatin1Char('\r'));
    return text;
}

QString TemplateBlock(const QString& name) {
    QString text = Template(name);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QStringList TemplateLines(const QString& name) {
    return TemplateBlock(name).split(QLatin1Char('\n'));
}

// A '{' that has no later '}', or whose key is unknown, is copied as one character and the scan
// moves on. For example, "{A{B}" with only key B copies "{A", then replaces {B}, because the
// search starts again at the inner brace.
QString Fill(const QString& text, std::initializer_list<std::pair<QString, QString>> values) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close > i) {
                const QStringView key = QStringView(text).mid(i + 1, close - i - 1);
                bool replaced = false;
                for (const auto& [k, v] : values) {
                    if (key == k) {
                        out += v;
                        replaced = true;
                        break;
                    }
                }
                if (replaced) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text.at(i++);
    }
    return out;
}

} // namespace generator
