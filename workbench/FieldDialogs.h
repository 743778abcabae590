#pragma once
// The two field property dialogs beside the main window: which field they
// show, and where their Apply may write.

#include <QRect>
#include <QString>

namespace forms {
class Form;
}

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

// Where the validation dialog goes, in twips, so that it does not cover the
// advanced dialog at `advanced`: to its right when the screen has room for
// it there, else below it.
QPoint ValidationDialogPlace(const QRect& advanced, const QSize& validation, const QRect& screen);

// Apply found that a new import took the dialog's column away: nothing is
// written, and the dialog shows the main window's current field instead.
// When the field itself is gone the user is told so; with no field chosen
// any more, the dialog is hidden and its box unticked.
void ShowCurrentFieldInstead(forms::Form& dialog, const QString& field);

} // namespace workbench
