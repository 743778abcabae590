#pragma once
// The program folder: the tool's own data (default template, profiles, colour
// sets, preview pages, tips), per user.

#include <QString>

#include <filesystem>

namespace platform {

// $VORN_HOME when set, else $XDG_DATA_HOME/vorn, else ~/.local/share/vorn.
// Looked up at every call.
std::filesystem::path ProgramFolder();

// Creates the program folder with "profiles", "profiles/colorset" and
// "preview", and copies every file under the resource folder ":/programfolder"
// into it that is not there yet; files already there are never replaced.
// Throws rt::Error when a folder or file cannot be created.
void PrepareProgramFolder();
// The same, seeding from another folder (a resource path or a real folder).
void PrepareProgramFolder(const QString& seedRoot);

// The user's home folder; it stands in for the "C:\" defaults of stored paths.
std::filesystem::path UserHomeFolder();

} // namespace platform
