#pragma once
// The two field property dialogs beside the main window: which field they
// show, and where their Apply may write.

#include <QRect>
#include <QString>

#include <vector>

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

// The room a field dialog leaves beside its neighbour, in twips.
inline constexpr int FieldDialogGap = 100;

// Where a field dialog of outer size `size` goes, in twips: wholly on
// `screen`, and first of all clear of `chooser` (the main window's list of
// chosen fields and its arrows, whose click picks the field the dialogs
// show), or covering as little of it as the screen allows; then clear of
// `other` (the other dialog when it shows, else an empty rectangle), or
// covering as little of it as can be; then clear of every place in
// `keepClear` (the main window's Create button and the boxes that open the
// dialogs), or of as many as the screen leaves room for; of those places the
// one that covers least of the main window `main`, then one that keeps the
// gap from `main`, `other` and the places in `keepClear`, then one of the
// `wanted` spots (best first), then the nearest to the first of them. A
// screen without room for it gets the first spot, which the window layer
// then pulls onto it.
QPoint FieldDialogPlace(const std::vector<QPoint>& wanted, const QSize& size, const QRect& screen,
                        const QRect& main, const std::vector<QRect>& chooser, const QRect& other,
                        const std::vector<QRect>& keepClear);

// Apply found that a new import took the dialog's column away: nothing is
// written, and the dialog shows the main window's current field instead.
// When the field itself is gone the user is told so; with no field chosen
// any more, the dialog is hidden and its box unticked.
void ShowCurrentFieldInstead(forms::Form& dialog, const QString& field);

} // namespace workbench
