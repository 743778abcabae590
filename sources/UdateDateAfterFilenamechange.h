#pragma once
// The table listing of the Access source.

namespace workbench {
class frmMain;
}

namespace sources {

// Lists the tables of the Access file named in the window's eFilename into
// its eDatabases.
void UdateDateAfterFilenamechange(workbench::frmMain& frm);

} // namespace sources
