#pragma once
// The two field property dialogs beside the main window: which field they
// show, where their Apply may write, and where they stand: clear of what
// the user needs of the main window, which they may move aside while they
// show.

#include <QPoint>
#include <QRect>
#include <QSize>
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

// What a field dialog is placed among, in screen pixels.
struct FieldDialogSurroundings {
    QRect screen; // the screen's free area
    QRect main;   // the main window, frame included
    // What the user needs while editing a field's properties, as far as it
    // shows in the main window: the list of chosen fields and its arrows,
    // the boxes that open the dialogs, the menus, the step tabs and the
    // Create button.
    std::vector<QRect> needed;
    // What stays clear where there is room (the View result, Debug and Quit
    // buttons).
    std::vector<QRect> spare;
    QRect other; // the other dialog when it shows, else empty
    int gap = 0; // the room kept beside a control
};

// Where a field dialog goes: the corner of its frame, the size it has there
// and how far the main window moves left to make room for it.
struct FieldDialogPlacement {
    QPoint at;
    QSize size;
    int mainShift = 0;
};

// Where a field dialog of outer size `size` goes, in screen pixels, at a place
// the window layer can put it, wholly on the screen; a dialog larger than the
// screen's free area is cut down to it there, and placed at that size. Standing
// on as few of the needed controls as the screen allows and on as little of
// them, then covering as little of the other dialog, then of the spare
// controls, then of the main window; of those places one of the `wanted` spots
// (best first), else one with the fewest controls and windows nearer than the
// gap, then the nearest to the first spot. The first spot lies beside the main
// window and moves with it: where the screen leaves no room beside the main
// window and `mainMayMove`, the main window moves left as far as the dialog
// needs (at most to the screen's edge) when the dialog then covers less.
FieldDialogPlacement FieldDialogPlace(const std::vector<QPoint>& wanted, const QSize& size,
                                      const FieldDialogSurroundings& around, bool mainMayMove);

// A field dialog that needs room the screen has only where the main window
// stands moves the main window aside while any of them shows; once none
// shows, the main window goes back, unless the user moved or resized it
// since. Where the user had it is the place to keep when the program ends.
QPoint MainWindowPlaceToKeep(const frmMain& m);

// Whether a move or resize of the main window is still to settle before
// the dialogs that now stand on what the user needs of it make way.
bool MainWindowSettling(const frmMain& m);

// Apply found that a new import took the dialog's column away: nothing is
// written, and the dialog shows the main window's current field instead.
// When the field itself is gone the user is told so; with no field chosen
// any more, the dialog is hidden and its box unticked.
void ShowCurrentFieldInstead(forms::Form& dialog, const QString& field);

} // namespace workbench
