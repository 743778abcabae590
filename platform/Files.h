#pragma once
// Whole-file reads and writes of the files the tool owns.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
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
// takes the place of `folder`. A failure, a full disk or a crash at any point
// leaves `folder` old or new, whole, never a mix. Throws rt::Error(75) naming
// the path and the reason.
//
// The fresh folder takes the place in one rename, exchanged with the old
// folder when it exists. Where the file system or kernel has no such renames
// (NFS, many FUSE file systems) it goes in steps, each of which leaves a
// state that the next change of the folder, or FinishFolderReplacements,
// puts right:
//   1. The old folder is renamed to its set-aside name ("." + name + ".old",
//      beside it). Folder missing, set-aside whole: the old is put back.
//   2. The fresh folder is renamed to `folder`, and that is made durable.
//      Folder new, set-aside present: the set-aside is removed.
//   3. The set-aside moves into the staging area to be removed there, so a
//      half-removed one is never taken back.
// Before step 1 the folder is old and untouched. A failure in a step puts
// right what it left at once, the same way (after step 2 the folder stays
// new, though the failure is reported). A change of the same folder in
// another process, between its steps 1 and 2, gets its old folder put back
// and fails whole.
//
// The old content is removed afterwards, without waiting for it. What runs
// that ended in the middle of a change left in `stagingArea` is removed; the
// folders of changes still running, in other processes too, stay (a file
// system without locks on folders, NFS, cannot tell them apart: there all of
// them are removed, and a change whose folder went fails whole).
void ReplaceFolderWhole(const std::filesystem::path& folder,
                        const std::filesystem::path& stagingArea,
                        const std::vector<NamedBytes>& files);

// Puts right what changes of ReplaceFolderWhole, stopped by a crash between
// its steps, left among the folders of `parent`; the profile lists call it
// before they read their folders.
void FinishFolderReplacements(const std::filesystem::path& parent);

// Whether `name` is the set-aside name of an old folder; lists of folders
// pass such names over.
bool IsSetAsideFolderName(const std::string& name);

namespace testing {
// Called before each file is written (0, 1, ...) and, with the file count n,
// before the folders are swapped; what it throws ends the change there. When
// the change goes in steps: n + 1 after step 1, n + 2 after step 2, n + 3
// after step 3.
extern std::function<void(std::size_t step)> beforeFolderStep;

// Under `under`, renames act as on a file system without renameat2's
// exchange and no-replace, and with `noFolderLocks` folders cannot be locked
// (as over NFS).
struct PlainFileSystem {
    std::filesystem::path under;
    bool noFolderLocks = false;
};
extern std::optional<PlainFileSystem> plainFileSystem;
} // namespace testing

// True when `path` names a regular file (or a link to one) whose first bytes
// are those of a GIF, JPEG, PNG or Windows bitmap picture. The name and its
// extension play no part.
bool IsPictureFile(const std::filesystem::path& path);

} // namespace platform
