#pragma once
// The texts the generated files copy (server-side functions, browser script
// blocks) live as real files under generator/templates/, built in as
// resources, so that they can be read and checked as the languages they are.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace generator {

// The text of templates/<name>, line ends made LF. Throws rt::Error when the
// program was built without it.
QString Template(const QString& name);
// The text without its final line end (for a block filled into a line of
// another template).
QString TemplateBlock(const QString& name);
// The same, one entry per line (no trailing empty entry for a final LF).
QStringList TemplateLines(const QString& name);
// The bytes of templates/<name> as they are (bitmaps).
QByteArray TemplateBytes(const QString& name);

// Replaces every "{KEY}" of the text by its value, in one pass, so a value
// that itself holds "{...}" is left alone.
QString Fill(const QString& text, std::initializer_list<std::pair<QString, QString>> values);

} // namespace generator
