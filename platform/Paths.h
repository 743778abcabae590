#pragma once
// Helpers for path texts that may use "/" or "\" as separator (values stored
// by older versions hold "\").

#include <QString>

namespace platform {

// Everything up to and including the last "/" or "\"; empty when there is none.
QString FolderPart(const QString& path);
// Everything after the last "/" or "\"; the whole text when there is none.
QString FilePart(const QString& path);
// The folder with "/" appended unless it already ends in "/" or "\"; empty
// stays empty.
QString WithTrailingSeparator(const QString& folder);
// What a file dialog's default extension does: a name whose file part has no
// "." gets "." and the extension.
QString WithDefaultExtension(const QString& path, const QString& extension);

} // namespace platform
