#pragma once
// Whole-file reads and writes of the files the tool owns.

#include <QByteArray>

#include <filesystem>

namespace platform {

// Writes bytes to a temporary file in the same folder and renames it into
// place, so a reader sees either the old or the new content. Throws
// rt::Error(75) naming the path and the reason on failure.
void WriteFileAtomically(const std::filesystem::path& path, const QByteArray& bytes);

// The whole content of a file of at most maxBytes bytes. Throws rt::Error(53)
// when it is missing, rt::Error(321) when it is larger, rt::Error(75) when it
// cannot be read.
QByteArray ReadWholeFile(const std::filesystem::path& path, qint64 maxBytes);

} // namespace platform

namespace platform {

// True when `path` names a regular file (or a link to one) whose first bytes
// are those of a GIF, JPEG, PNG or Windows bitmap picture. The name and its
// extension play no part.
bool IsPictureFile(const std::filesystem::path& path);

} // namespace platform
