#pragma once
// The one mapping between the project's controls (main and design windows)
// and a Project: ReadProject reads them once per command, so that the writers
// and the profile store never touch a window; ShowProject puts a Project back
// into them through the controls' setters, so every handler runs as when the
// user sets the value.

#include "project/Generation.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace forms {
class ListBox;
class ComboBox;
} // namespace forms
namespace styles {
class frmDesignMain;
}

namespace workbench {

class frmMain;

project::Project ReadProject(const frmMain& frm, const styles::frmDesignMain& design);
// With the design window's default instance.
project::Project ReadProject(const frmMain& frm);
// Whether the main window is open, with a project to read and show.
bool ProjectOpen();
// The open main window's project; nothing while it is not open.
std::optional<project::Project> ReadProject();

// Sets the open main window's and the design window's controls to p: the
// source and its connect line first, so that their handlers run before the
// values they would overwrite are put back; then the rest of the project and
// the lists; `between` runs after the lists and the sort direction (the
// tables and generation values go there, after the lists' handlers); the
// date option last, after every handler that sets a default one. Controls
// named in `keep` (by the Project member's name) are left as they are. Gives
// the names of the controls whose setting failed. Does nothing while the
// main window is not open.
QStringList ShowProject(const project::Project& p, const std::function<void()>& between = {},
                        const QSet<QString>& keep = {});

// One list or combo box whole. Showing puts the items in first, then the
// selection or the text, so that their handlers run with the whole list in
// place.
project::Project::ListState ReadList(const forms::ListBox& box);
void ShowList(forms::ListBox& box, const project::Project::ListState& s);
project::Project::ComboState ReadCombo(const forms::ComboBox& box);
void ShowCombo(forms::ComboBox& box, const project::Project::ComboState& s);

} // namespace workbench
