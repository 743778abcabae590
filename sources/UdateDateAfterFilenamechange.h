#pragma once
// The table listing of the Access source.

#include <QString>

#include <filesystem>

namespace workbench {
class frmMain;
}

namespace sources {

// Lists the tables of the Access file named in the window's eFilename into
// its eDatabases, after emptying the lists of the earlier file. Tables whose
// names the generated pages could not use are left out with a message; a
// missing file is reported.
void UdateDateAfterFilenamechange(workbench::frmMain& frm);

// The file an Access file name stands for: "\" counts as a separator too, as
// names stored by older versions use it.
std::filesystem::path AccessFilePath(const QString& name);

// Whether at least one file matches the name, "*" and "?" in its last part
// acting as wildcards. Folders do not count.
bool AccessFileExists(const QString& name);

} // namespace sources
