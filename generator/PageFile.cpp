#include "generator/PageFile.h"

#include "platform/Files.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"

#include <QStringList>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace generator {

namespace {

[[noreturn]] void writeFailed(const QString& path, int error) {
    throw rt::Error(
        rt::Error::PathFileAccess,
        QStringLiteral("Path/File access error: %1 (%2)").arg(path, platform::SystemReason(error)));
}

// A temporary file beside the target, renamed over it when complete. Pages
// are not synced to disk one by one: a Create writes many small files, and
// the rename alone already keeps a reader from seeing half a page.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    const std::filesystem::path target = path.toStdString();
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".vorn-XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        writeFailed(path, errno);
    // mkstemp makes the file private; a page must be readable like any file
    // the user writes.
    const mode_t mask = umask(0);
    umask(mask);
    int error = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (error == 0 &&
        !platform::WriteAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        writeFailed(path, error);
    }
}

} // namespace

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
    writeAtomically(path_, bytes);
}

void WritePageFile(const QString& path, const QByteArray& bytes) {
    PageFile file(path);
    file.WriteBytes(bytes);
    file.Close();
}

} // namespace generator
