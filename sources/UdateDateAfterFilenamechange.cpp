#include "sources/UdateDateAfterFilenamechange.h"

#include "workbench/frmMain.h"

namespace sources {

// Comes with the Access-file reader.
void UdateDateAfterFilenamechange(workbench::frmMain&) {}

} // namespace sources
