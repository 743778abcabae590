#include "generator/PageFile.h"

#include "platform/Files.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"

#include <QStringList>

namespace generator {

PageFile::PageFile(QString path) : path_(std::move(path)) {}

void PageFile::WriteLine(const QString& text) {
    text_ += text;
    text_ += QLatin1String("\r\n");
}

void PageFile::WriteLines(const QStringList& lines) {
    for (const QString& line : lines)
        WriteLine(line);
}

void PageFile::Write(const QString& text) {
    text_ += text;
}

void PageFile::WriteBytes(const QByteArray& bytes) {
    binary_ = true;
    bytes_ += bytes;
}

void PageFile::Close() {
    if (path_.isEmpty())
        throw rt::Error(rt::Error::BadFileNameOrNumber,
                        QStringLiteral("Bad file name or number: no file name to write"));
    const QByteArray bytes = binary_ ? bytes_ + rt::toWindows1252(text_) : rt::toWindows1252(text_);
    platform::WriteFileAtomically(path_.toStdString(), bytes);
}

void WritePageFile(const QString& path, const QByteArray& bytes) {
    PageFile file(path);
    file.WriteBytes(bytes);
    file.Close();
}

} // namespace generator
