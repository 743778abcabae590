// Field lists, unique key and picture field commands of the main window.
#include "workbench/FieldLists.h"

#include "forms/Interaction.h"
#include "platform/Version.h"
#include "project/OdbcFieldInfo.h"
#include "workbench/frmMain.h"

namespace workbench {

namespace {

// The text of a list's current item; empty when nothing is current.
QString currentItem(const forms::ListBox& list) {
    return list.ListIndex() < 0 ? QString() : list.List(list.ListIndex());
}

// After a field left the available list: the focus goes back to it with its
// first field ready, and the search list gets a selection if it has none.
void afterFieldLeftAvailable(frmMain& frm) {
    frm.eListOfFields.SetFocus();
    if (frm.eListOfFields.ListCount() > 0)
        frm.eListOfFields.setListIndex(0);
    if (frm.eSearchField.ListCount() > 0 && frm.eSearchField.SelCount() == 0)
        frm.eSearchField.setSelected(0, true);
}

// Whether a field may hold the picture file names: a text field of at least
// 12 characters. Says why not when the field is found but unfit.
bool acceptedAsPictureField(const QString& name) {
    bool accepted = false;
    // Rows are read from 1 up to and including OdbcFieldInfoRows(), and the loop does not stop at
    // a match, so when several rows carry the same name the last one decides and each unfit one
    // shows its own message.
    for (int row = 1; row <= project::OdbcFieldInfoRows(); ++row) {
        if (project::OdbcFieldCell(row, project::OdbcSlot::Name).toString() != name)
            continue;
        if (project::OdbcFieldCell(row, project::OdbcSlot::Type).toString() ==
            QLatin1String("TEXT")) {
            accepted = true;
            // A size that is not a whole number cannot be shown to be big enough.
            bool ok = false;
            // The size is trimmed before parsing, so " 50 " reads as 50, while "12.5" or an empty
            // cell leave ok false and the field is rejected.
            const int size = project::OdbcFieldCell(row, project::OdbcSlot::Size)
                                 .toString()
                                 .trimmed()
                                 .toInt(&ok);
            // The bound is inclusive: a size of 12 is accepted and 11 is refused.
            if (!ok || size < 12) {
                forms::MsgBox(
                    QStringLiteral("The picture field name must be at least  >= 12 characters"),
                    forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
                accepted = false;
            }
        } else {
            accepted = false;
            forms::MsgBox(QStringLiteral("The picture field name must be a text field"),
                          forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
        }
    }
    return accepted;
}

} // namespace

// Disable turns the whole picture group off and shows the label that explains why; passing false
// turns the group back on and hides that label.
void DisablePictureOptions(frmMain& frm, bool Disable) {
    frm.ePictureOptions.setEnabled(!Disable);
    frm.eShowWhyPicIsDisabled.setVisible(Disable);
    const std::initializer_list<forms::Control*> options{&frm.ePictureRows,
                                                         &frm.ePictureCols,
                                                         &frm.eLocationOfPicfilesOnServer,
                                                         &frm.eFixPictureSize,
                                                         &frm.ePictureHeightInPixel,
                                                         &frm.ePictureWidhtInPixel,
                                                         &frm.eClickPictureForFUllScreen,
                                                         &frm.ePictureBorderSize};
    for (forms::Control* c : options)
        c->setEnabled(!Disable);
    // Re-enabling keeps height and width off while the fixed-size choice is "No", the same state
    // eFixPictureSize_Click leaves.
    if (!Disable && frm.eFixPictureSize.Text() == QLatin1String("No")) {
        frm.ePictureHeightInPixel.setEnabled(false);
        frm.ePictureWidhtInPixel.setEnabled(false);
    }
}

void frmMain::eAddField_Click() {
    const QString name = currentItem(eListOfFields);
    if (!name.isEmpty()) {
        // The index is taken before the adds so the same item can be removed afterwards; the adds
        // go to other lists and leave this list's indices as they were.
        const int from = eListOfFields.ListIndex();
        eListOfFIeldsSelected.AddItem(name);
        eSearchField.AddItem(name);
        eListOfFields.RemoveItem(from);
    }
    // This runs even when nothing was current, so the focus and the first item are still set up.
    afterFieldLeftAvailable(*this);
}

void frmMain::eAddAll_Click() {
    // Each field is copied to both the chosen and the search list in the available list's order,
    // and the available list is then emptied in one step.
    for (int i = 0; i < eListOfFields.ListCount(); ++i) {
        eListOfFIeldsSelected.AddItem(eListOfFields.List(i));
        eSearchField.AddItem(eListOfFields.List(i));
    }
    eListOfFields.Clear();
    if (eSearchField.ListCount() > 0 && eSearchField.SelCount() == 0)
        eSearchField.setSelected(0, true);
}

void frmMain::eDelFIeld_Click() {
    const QString name = currentItem(eListOfFIeldsSelected);
    if (!name.isEmpty()) {
        const int from = eListOfFIeldsSelected.ListIndex();
        // Only the first search-list entry with this name is removed.
        for (int i = 0; i < eSearchField.ListCount(); ++i) {
            if (eSearchField.List(i) == name) {
                eSearchField.RemoveItem(i);
                break;
            }
        }
        eListOfFields.AddItem(name);
        eListOfFIeldsSelected.RemoveItem(from);
    }
    // The focus returns to the chosen list even when nothing was removed.
    eListOfFIeldsSelected.SetFocus();
    if (eListOfFIeldsSelected.ListCount() > 0)
        eListOfFIeldsSelected.setListIndex(0);
}

void frmMain::eRemoveAll_Click() {
    // The loop counts down from the starting count and always moves item 0, so the order is kept:
    // [A,B,C] is appended to the available list as A, B, C.
    for (int n = eListOfFIeldsSelected.ListCount(); n > 0; --n) {
        eListOfFields.AddItem(eListOfFIeldsSelected.List(0));
        eListOfFIeldsSelected.RemoveItem(0);
    }
    // The search list holds only chosen fields, so it empties together with the chosen list.
    eSearchField.Clear();
}

void frmMain::eMoveFieldUp_Click() {
    const int i = eListOfFIeldsSelected.ListIndex();
    if (i <= 0)
        return;
    // A copy is inserted above the item, which pushes the original to i+1, where it is then
    // removed: with i=2 in [A,B,C], inserting C at 1 gives [A,C,B,C], and removing index 3 gives
    // [A,C,B].
    eListOfFIeldsSelected.AddItem(eListOfFIeldsSelected.List(i), i - 1);
    eListOfFIeldsSelected.RemoveItem(i + 1);
    eListOfFIeldsSelected.setListIndex(i - 1);
}

void frmMain::eMoveFieldDown_Click() {
    const int i = eListOfFIeldsSelected.ListIndex();
    // The last item has nothing below it, so it stays where it is.
    if (i < 0 || i >= eListOfFIeldsSelected.ListCount() - 1)
        return;
    // The copy goes in after the next item, and the original at i is then removed: with i=0 in
    // [A,B,C], inserting A at 2 gives [A,B,A,C], removing index 0 gives [B,A,C], and index 1 is
    // selected.
    eListOfFIeldsSelected.AddItem(eListOfFIeldsSelected.List(i), i + 2);
    eListOfFIeldsSelected.RemoveItem(i);
    eListOfFIeldsSelected.setListIndex(i + 1);
}

void frmMain::eAddKeyField_Click() {
    const QString key = eManuelUniqeKey.Text();
    if (key.isEmpty())
        return;
    // The box offers only OK, so the key is added right after the warning, whatever the user does.
    forms::MsgBox(QStringLiteral("This option is only for advance users. !!!") + QChar(u'\r') +
                      QStringLiteral("You are about to add a field that are not a unique field "
                                     "as the main key. This will only work if the field you have "
                                     "selected are of the type <TEXT> or <NUMBER> and the key "
                                     "properties on the field are set to <Yes (No Duplicates)> "
                                     "in MS-Access"),
                  forms::vbCritical | forms::vbOKOnly, platform::ProductName);
    eListOfIndex.AddItem(key);
}

void frmMain::eAddPictureField_Click() {
    const QString name = currentItem(eListOfFields);
    // Thanks to the short-circuit, the fitness check and its messages run only when a field is
    // current.
    if (!name.isEmpty() && acceptedAsPictureField(name)) {
        // Only one picture field: an earlier one goes back to the available fields.
        for (int i = 0; i < eGraphichFieldName.ListCount(); ++i)
            eListOfFields.AddItem(eGraphichFieldName.List(i));
        eGraphichFieldName.Clear();
        eGraphichFieldName.AddItem(name);
        eListOfFields.RemoveItem(eListOfFields.ListIndex());
    }
    afterFieldLeftAvailable(*this);
    // The picture options are enabled exactly when a picture field is set.
    DisablePictureOptions(*this, eGraphichFieldName.ListCount() == 0);
}

void frmMain::eRemovePictureField_Click() {
    // Every field in the picture list goes back to the available list before that list is cleared.
    for (int i = 0; i < eGraphichFieldName.ListCount(); ++i)
        eListOfFields.AddItem(eGraphichFieldName.List(i));
    eGraphichFieldName.Clear();
    DisablePictureOptions(*this, true);
}

void frmMain::eFixPictureSize_Click() {
    // Any text other than "No" enables the size boxes.
    if (eFixPictureSize.Text() != QLatin1String("No")) {
        ePictureHeightInPixel.setEnabled(true);
        ePictureWidhtInPixel.setEnabled(true);
    } else {
        ePictureHeightInPixel.setEnabled(false);
        ePictureWidhtInPixel.setEnabled(false);
        // Choosing "No" also resets both sizes to zero.
        ePictureHeightInPixel.setText(QStringLiteral("0"));
        ePictureWidhtInPixel.setText(QStringLiteral("0"));
    }
}

void frmMain::eLocationOfPicfilesOnServer_LostFocus() {
    QString folder = eLocationOfPicfilesOnServer.Text();
    if (folder.isEmpty())
        return;
    // For example, "C:\pics" becomes "C:/pics" and then "C:/pics/"; a typed trailing slash gives
    // "C:/pics//", which the pass below brings back to "C:/pics/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    folder += QLatin1Char('/');
    // One left-to-right pass: "///" becomes "//".
    folder.replace(QStringLiteral("//"), QStringLiteral("/"));
    eLocationOfPicfilesOnServer.setText(folder);
}

void frmMain::eIsFramePage_Click() {
    // Any nonzero Value enables both the frame name and its label.
    const bool on = eIsFramePage.Value() != 0;
    eFrameName.setEnabled(on);
    eFrameNameLabel.setEnabled(on);
}

} // namespace workbench
