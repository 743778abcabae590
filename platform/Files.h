#pragma once
// Whole-file reads and writes of the files the tool owns.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Writes all `size` bytes to `fd`, again after an interrupted write. False
// when a write fails; errno then tells why.
bool WriteAll(int fd, const void* data, std::size_t size);

// The system's text for the errno value `error`.
QString SystemReason(int error);

// Writes bytes to a temporary file in the same folder and renames it into
// place, so a reader sees either the old or the new content. Throws
// rt::Error(75) naming the path and the reason on failure.
void WriteFileAtomically(const std::filesystem::path& path, const QByteArray& bytes);

// The whole content of a file of at most maxBytes bytes. Throws rt::Error(53)
// when it is missing, rt::Error(321) when it is larger, rt::Error(75) when it
// cannot be read.
QByteArray ReadWholeFile(const std::filesystem::path& path, qint64 maxBytes);

struct NamedBytes {
    std::string name;
    QByteArray bytes;
};

// Gives `folder` the files `files` as one change. They are written into a
// fresh folder in `stagingArea` (on the same file system), beside links to
// the old folder's regular files whose names (ignoring case) are not written
// again; all of them are made durable with one sync, and the fresh folder
// takes the place of `folder` in one rename (exchanged with it when it
// exists). A failure, a full disk or a crash at any point leaves `folder` as
// it was, whole. The old content is removed afterwards, without waiting for
// it. What runs that ended in the middle of a change left in `stagingArea`
// is removed; the folders of changes still running, in other processes too,
// stay. Throws rt::Error(75) naming the path and the reason.
void ReplaceFolderWhole(const std::filesystem::path& folder,
                        const std::filesystem::path& stagingArea,
                        const std::vector<NamedBytes>& files);

namespace testing {
// Called before each file is written (0, 1, ...) and, with the file count,
// before the folders are swapped; what it throws ends the change there.
extern std::function<void(std::size_t step)> beforeFolderStep;
} // namespace testing

// True when `path` names a regular file (or a link to one) whose first bytes
// are those of a GIF, JPEG, PNG or Windows bitmap picture. The name and its
// extension play no part.
bool IsPictureFile(const std::filesystem::path& path);

} // namespace platform
