#pragma once
// Reads the project from the main and design windows into a Project, once
// per command, so that the writers never touch a window.

#include "project/Generation.h"

namespace workbench {
class frmMain;
}
namespace styles {
class frmDesignMain;
}

namespace generator {

Project ReadProject(const workbench::frmMain& frm, const styles::frmDesignMain& design);

} // namespace generator
