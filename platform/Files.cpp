#include "platform/Files.h"

#include "runtime/Error.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

[[noreturn]] void accessError(const fs::path& path, const QString& reason) {
    throw rt::Error(rt::Error::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(qpath(path), reason));
}

[[noreturn]] void tooLarge(const fs::path& path, qint64 maxBytes) {
    throw rt::Error(rt::Error::BadFileFormat,
                    QStringLiteral("Bad file format: %1 is larger than %2 bytes")
                        .arg(qpath(path))
                        .arg(maxBytes));
}

} // namespace

void WriteFileAtomically(const fs::path& path, const QByteArray& bytes) {
    QSaveFile file(qpath(path));
    if (!file.open(QIODevice::WriteOnly))
        accessError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        accessError(path, reason);
    }
    if (!file.commit())
        accessError(path, file.errorString());
}

QByteArray ReadWholeFile(const fs::path& path, qint64 maxBytes) {
    maxBytes = qMax<qint64>(maxBytes, 0);
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw rt::Error(rt::Error::FileNotFound, QStringLiteral("File not found"));
    QFile file(qpath(path));
    if (!file.open(QIODevice::ReadOnly))
        accessError(path, file.errorString());
    if (file.size() > maxBytes)
        tooLarge(path, maxBytes);
    // Read in chunks up to one byte past the limit: the file may have grown
    // since size().
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(qMin<qint64>(maxBytes - bytes.size(), 0xffff) + 1);
        if (file.error() != QFileDevice::NoError)
            accessError(path, file.errorString());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > maxBytes)
            tooLarge(path, maxBytes);
    }
    return bytes;
}

} // namespace platform

namespace platform {

bool IsPictureFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    static const char* const signatures[] = {"GIF87a", "GIF89a", "\xFF\xD8\xFF",
                                             "\x89PNG\r\n\x1A\n", "BM"};
    for (const char* s : signatures)
        if (head.startsWith(s))
            return true;
    return false;
}

} // namespace platform
