#pragma once
// The two field property dialogs beside the main window: which field they
// show, and where their Apply may write.

#include <QString>

namespace workbench {

class frmMain;

// Loads the field that is current in the main window's chosen-field list
// into both dialogs, creating a dialog that is not loaded.
void LoadFieldPropertiesForms(frmMain& MainFrm);

// The FieldInfo column a dialog's Apply writes into: the number in its
// eArrayIndex text, but only while that column is still the one its field
// has. A new import rebuilds the table under an open dialog; then the
// result is -1 and nothing may be written.
int ColumnToApply(const QString& arrayIndex, const QString& field);

} // namespace workbench
