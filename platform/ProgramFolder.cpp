/*
 * Resolves the per-user data folder from the environment at each call and fills it. The three
 * fixed subfolders are created first. Then every file of a seed tree, by default the Qt resource
 * folder, is written to the same relative place unless something already sits there. Any failure
 * surfaces as rt::Error with the path and the reason.
 */
#include "platform/ProgramFolder.h"

#include "platform/Files.h"
#include "runtime/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// create_directories reports no error when the folder already exists, so the is_directory check is
// what catches a plain file of that name; the message then reads "not a folder".
void makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw rt::Error(
            rt::Error::PathFileAccess,
            QStringLiteral("Path/File access error: cannot create the folder %1 (%2)")
                .arg(qpath(folder),
                     QString::fromStdString(ec ? ec.message() : std::string("not a folder"))));
}

} // namespace

fs::path UserHomeFolder() {
    return QDir::homePath().toStdString();
}

fs::path ProgramFolder() {
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* env = std::getenv("VORN_HOME"); env && *env)
        return fs::path(env);
    // Relative XDG paths are invalid and ignored.
    if (const char* env = std::getenv("XDG_DATA_HOME"); env && *env == '/')
        return fs::path(env) / "vorn";
    return UserHomeFolder() / ".local" / "share" / "vorn";
}

void PrepareProgramFolder() {
    PrepareProgramFolder(QStringLiteral(":/programfolder"));
}

void PrepareProgramFolder(const QString& seedRoot) {
    const fs::path root = ProgramFolder();
    for (const char* sub : {"profiles", "profiles/colorset", "preview"})
        makeFolder(root / sub);

    const QDir seedDir(seedRoot);
    QDirIterator it(seedRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Mirrors the seed layout, so ":/programfolder/profiles/a.ini" lands at the root's
        // profiles/a.ini.
        const fs::path target = root / seedDir.relativeFilePath(source).toStdString();
        std::error_code ec;
        // symlink_status: a link the user put there counts as their file too.
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw rt::Error(rt::Error::PathFileAccess,
                            QStringLiteral("Path/File access error: cannot read %1 (%2)")
                                .arg(source, in.errorString()));
        // Seed files may lie in subfolders other than the three made above, so each file's parent
        // is created here.
        makeFolder(target.parent_path());
        // Written rather than copied: resource files would arrive read-only.
        WriteFileAtomically(target, in.readAll());
    }
}

} // namespace platform
