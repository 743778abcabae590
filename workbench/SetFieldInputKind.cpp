// The input kinds of a field: which of the advanced dialog's controls each
// kind uses.
#include "workbench/Main.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmMain.h"

namespace workbench {

namespace {

void show(forms::Control& c, bool on) {
    c.setEnabled(on);
    c.setVisible(on);
}

void empty(forms::ComboBox& c) {
    c.Clear();
    c.setText(QString());
}

} // namespace

void SetFieldInputKind(uint8_t Kind, frmAdvanceFieldProperties& Frm) {
    if (Kind > 3)
        return;
    const bool withKey = Kind == 2;
    const bool dropdown = Kind == 3;

    // Ticking a box that was clear runs its switch, which comes back here
    // with the same kind; the inner call leaves the state this one goes on
    // to set, so the order of the steps matters.
    Frm.eCreateAsScrollingTextBox.setValue(Kind == 1 ? 1 : 0);
    Frm.eDropdownTypeWithKey.setValue(withKey ? 1 : 0);
    Frm.eCresteAsDropbox.setValue(dropdown ? 1 : 0);

    show(Frm.eKeyComboTableList, withKey);
    empty(Frm.eKeyComboTableList);
    if (withKey && MainForm) {
        const forms::ListBox& tables = MainForm->eDatabases;
        for (int i = 0; i < tables.ListCount(); ++i)
            Frm.eKeyComboTableList.AddItem(tables.List(i));
    }
    Frm.eKeyComboTableListLabel.setVisible(withKey);
    show(Frm.eKeyComboValueToShow, withKey);
    empty(Frm.eKeyComboValueToShow);
    Frm.eKeyComboValueToShowLabel.setVisible(withKey);
    show(Frm.eKeyComboyKeyField, withKey);
    empty(Frm.eKeyComboyKeyField);
    Frm.eKeyComboyKeyFieldLabel.setVisible(withKey);

    // A dropdown always starts with the "Dropdown" style; ticking it
    // unticks the other styles.
    Frm.eDropdowntype.setEnabled(dropdown);
    if (dropdown)
        Frm.eDropdowntype.setValue(1);
    Frm.eListType.setEnabled(dropdown);
    Frm.eNumOfColums.setEnabled(dropdown);
    Frm.eCheckboxType.setEnabled(dropdown);
    Frm.eRadioboxeType.setEnabled(dropdown);

    show(Frm.eValuesCOmesFrom, dropdown);
    if (dropdown)
        Frm.eValuesCOmesFrom.setListIndex(0);
    Frm.eValuesCOmesFromlabel.setVisible(dropdown);
    if (dropdown)
        Frm.eValuesCOmesFromlabel.setEnabled(true);

    show(Frm.eValueTableList, false);
    empty(Frm.eValueTableList);
    Frm.eValueTableListlabel.setVisible(false);
    show(Frm.eValueFieldToDropdown, false);
    empty(Frm.eValueFieldToDropdown);
    Frm.eValueFieldToDropdownlabel.setVisible(false);
    show(Frm.eDropdownvalues, dropdown);
    Frm.eDropdownvalues.setText(QString());
    Frm.eDropdownvalueslabel.setVisible(dropdown);
}

} // namespace workbench
