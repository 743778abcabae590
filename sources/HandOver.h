#pragma once
// The start that the server import dialogs share when they hand a table over
// to the main window.

#include <QString>

namespace workbench {
class frmMain;
}

namespace sources {

// Empties the field, key, chosen-field, sort, manual-key, search and picture
// lists, leaves "None" as the only sort choice with ascending sort, makes the
// table the only (selected) entry of the table list and names it in the
// captions of the three field lists.
void BeginServerHandOver(workbench::frmMain& m, const QString& table);

} // namespace sources
