/*
 * Splits and completes path texts that may mix "/" and "\": the last separator of either kind
 * divides the folder from the file, and the extension rule looks only at the file part.
 */
#include "platform/Paths.h"

#include <algorithm>

namespace platform {

namespace {

// This is -1 when neither separator occurs, so the +1 below gives 0. For "a\b/c.txt" it gives 3,
// so the folder part is "a\b/" and the file part is "c.txt".
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString FolderPart(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString FilePart(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString WithTrailingSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    // A dot in a folder name does not count, so "v1.2/report" still gets "." and the extension
    // appended.
    if (FilePart(path).contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace platform
