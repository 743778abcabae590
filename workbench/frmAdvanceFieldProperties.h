/*
 * Declares the advanced field properties dialog as a form whose controls are all members, each
 * built by a default member initializer that names its parent control. Members are initialized in
 * declaration order, so the tab control must stay above the frames that take its pages, and each
 * frame must stay above the controls placed inside it; moving a member up past its parent would
 * hand it an unbuilt parent. The public handlers are named after their controls, and the private
 * helpers lay the dialog out, check the entries and write one column.
 */
#pragma once
// The advanced field properties dialog: label, default value, tooltip,
// input length and input kind of one chosen field, and the settings of its
// type (yes/no texts and values, date format, currency symbol, memo size).
// It edits only its own controls until Apply writes them into the field's
// column of FieldInfo.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>

#include <cstdint>

namespace workbench {

// Every control below is a plain member, so it lives and dies with the dialog, and the dialog's
// own lifetime decides when the controls go.
class frmAdvanceFieldProperties : public forms::Form {
public:
    frmAdvanceFieldProperties();

    // The field whose column eArrayIndex names; set when a field is loaded.
    const QString& EditedField() const { return editedField_; }
    // Plain setter: nothing here checks that this name and the column in eArrayIndex belong
    // together, so callers must set both when they load a field.
    void setEditedField(const QString& name) { editedField_ = name; }

    // Ticks the three kind boxes as a stored field has them without letting
    // each box's switch pick a kind of its own; the caller applies one kind
    // afterwards.
    void setKindTicks(int scrollingTextBox, int dropdownWithKey, int dropdown);

    // ---- The type tabs
    forms::TabControl eFieldTypeTabs{this, QStringLiteral("eFieldTypeTabs"), 5};

    // Tab 0: text and number fields, and the input kinds.
    forms::Frame Frame1{eFieldTypeTabs.page(0), QStringLiteral("Frame1")};
    // The first control of page 0; its parent Frame1 is built just above it from
    // eFieldTypeTabs.page(0), which must already exist.
    forms::Label eFieldLenghtLabel{&Frame1, QStringLiteral("eFieldLenghtLabel"),
                                   QStringLiteral("Field lenght")};
    forms::ComboBox eFieldLenght{&Frame1, QStringLiteral("eFieldLenght")};
    // The three input kind boxes, in the order of the arguments of setKindTicks: scrolling text
    // box, dropdown with key, dropdown.
    forms::CheckBox eCreateAsScrollingTextBox{
        &Frame1, QStringLiteral("eCreateAsScrollingTextBox"),
        QStringLiteral("Create field as a scrolling textbox")};
    forms::CheckBox eDropdownTypeWithKey{&Frame1, QStringLiteral("eDropdownTypeWithKey"),
                                         QStringLiteral("Create as dropdown box with key")};
    forms::CheckBox eCresteAsDropbox{&Frame1, QStringLiteral("eCresteAsDropbox"),
                                     QStringLiteral("Create field as a dropdownbox")};
    // The key lookup group.
    forms::Label eKeyComboTableListLabel{&Frame1, QStringLiteral("eKeyComboTableListLabel"),
                                         QStringLiteral("Select where data should come from")};
    // The key lookup lists: a table, then its key field, then the field whose value is shown; each
    // list has a Click handler of its own.
    forms::ComboBox eKeyComboTableList{&Frame1, QStringLiteral("eKeyComboTableList")};
    forms::Label eKeyComboyKeyFieldLabel{&Frame1, QStringLiteral("eKeyComboyKeyFieldLabel"),
                                         QStringLiteral("Select Key field")};
    forms::ComboBox eKeyComboyKeyField{&Frame1, QStringLiteral("eKeyComboyKeyField")};
    forms::Label eKeyComboValueToShowLabel{&Frame1, QStringLiteral("eKeyComboValueToShowLabel"),
                                           QStringLiteral("Select field that shows the value")};
    forms::ComboBox eKeyComboValueToShow{&Frame1, QStringLiteral("eKeyComboValueToShow")};
    // The choice group.
    forms::CheckBox eDropdowntype{&Frame1, QStringLiteral("eDropdowntype"),
                                  QStringLiteral("Dropdown")};
    forms::CheckBox eListType{&Frame1, QStringLiteral("eListType"), QStringLiteral("List type")};
    // eNumOfColums and eValuesCOmesFrom are the only combo boxes here built in DropdownList style;
    // every other combo box in the dialog takes the constructor's default style.
    forms::ComboBox eNumOfColums{&Frame1, QStringLiteral("eNumOfColums"),
                                 forms::ComboBox::DropdownList};
    forms::CheckBox eCheckboxType{&Frame1, QStringLiteral("eCheckboxType"),
                                  QStringLiteral("As Check boxes")};
    forms::CheckBox eRadioboxeType{&Frame1, QStringLiteral("eRadioboxeType"),
                                   QStringLiteral("As Radio boxes")};
    // Same caption as eKeyComboTableListLabel, but it belongs to the choice group rather than the
    // key lookup group.
    forms::Label eValuesCOmesFromlabel{&Frame1, QStringLiteral("eValuesCOmesFromlabel"),
                                       QStringLiteral("Select where data should come from")};
    forms::ComboBox eValuesCOmesFrom{&Frame1, QStringLiteral("eValuesCOmesFrom"),
                                     forms::ComboBox::DropdownList};
    forms::Label eDropdownvalueslabel{&Frame1, QStringLiteral("eDropdownvalueslabel"),
                                      QStringLiteral("Enter values manually here")};
    // The values typed by hand for the choice list, as opposed to values taken from
    // eValueTableList and eValueFieldToDropdown.
    forms::TextBox eDropdownvalues{&Frame1, QStringLiteral("eDropdownvalues")};
    forms::Label eValueTableListlabel{&Frame1, QStringLiteral("eValueTableListlabel"),
                                      QStringLiteral("Select table")};
    forms::ComboBox eValueTableList{&Frame1, QStringLiteral("eValueTableList")};
    forms::Label eValueFieldToDropdownlabel{&Frame1, QStringLiteral("eValueFieldToDropdownlabel"),
                                            QStringLiteral("Select field in table")};
    forms::ComboBox eValueFieldToDropdown{&Frame1, QStringLiteral("eValueFieldToDropdown")};
    // The column being edited; never shown.
    forms::TextBox eArrayIndex{&Frame1, QStringLiteral("eArrayIndex")};

    // Tab 1: yes/no fields.
    forms::Frame Frame2{eFieldTypeTabs.page(1), QStringLiteral("Frame2")};
    // Page 1 holds the yes/no settings: the pair type on top, and two nested frames for the first
    // and second choice with their stored values.
    forms::Label eYesNoTextTypeLabel{&Frame2, QStringLiteral("eYesNoTextTypeLabel"),
                                     QStringLiteral("Yes/No type")};
    // This list has both a Change and a Click handler, so typing into it and picking from it can
    // each react.
    forms::ComboBox eYesNoTextType{&Frame2, QStringLiteral("eYesNoTextType")};
    // A frame nested in Frame2; it is declared before its label and boxes so it is already built
    // when they take it as parent.
    forms::Frame eYesNoFirstFrame{&Frame2, QStringLiteral("eYesNoFirstFrame"),
                                  QStringLiteral("First value")};
    forms::Label eYesNoFirstChoiceLabel{&eYesNoFirstFrame, QStringLiteral("eYesNoFirstChoiceLabel"),
                                        QStringLiteral("Choice")};
    forms::TextBox eYesNoFirstChoice{&eYesNoFirstFrame, QStringLiteral("eYesNoFirstChoice")};
    forms::Label eYesNoFirstValueLabel{&eYesNoFirstFrame, QStringLiteral("eYesNoFirstValueLabel"),
                                       QStringLiteral("Value")};
    forms::TextBox eYesNoFirstValue{&eYesNoFirstFrame, QStringLiteral("eYesNoFirstValue")};
    forms::Frame eYesNoSecondFrame{&Frame2, QStringLiteral("eYesNoSecondFrame"),
                                   QStringLiteral("Second value")};
    forms::Label eYesNoSecondChoiceLabel{
        &eYesNoSecondFrame, QStringLiteral("eYesNoSecondChoiceLabel"), QStringLiteral("Choice")};
    forms::TextBox eYesNoSecondChoice{&eYesNoSecondFrame, QStringLiteral("eYesNoSecondChoice")};
    forms::Label eYesNoSecondValueLabel{
        &eYesNoSecondFrame, QStringLiteral("eYesNoSecondValueLabel"), QStringLiteral("Value")};
    forms::TextBox eYesNoSecondValue{&eYesNoSecondFrame, QStringLiteral("eYesNoSecondValue")};

    // Tab 2: date fields.
    forms::Frame Frame3{eFieldTypeTabs.page(2), QStringLiteral("Frame3")};
    // Page 2, date fields: a tick to prefill new records with today's date and the list of visual
    // date formats.
    forms::CheckBox eFillWithCurrentDateIfEmpty{
        &Frame3, QStringLiteral("eFillWithCurrentDateIfEmpty"),
        QStringLiteral("Fill date field with current date when creating a new record")};
    forms::Label eDateTimeFIeldFormatLabel{&Frame3, QStringLiteral("eDateTimeFIeldFormatLabel"),
                                           QStringLiteral("Visual date format")};
    forms::ComboBox eDateTimeFIeldFormat{&Frame3, QStringLiteral("eDateTimeFIeldFormat")};

    // Tab 3: currency fields.
    forms::Frame Frame5{eFieldTypeTabs.page(3), QStringLiteral("Frame5")};
    // Frame5 sits on page 3 and Frame4 on page 4: the frame names do not follow page order, so use
    // the page(n) index when looking for a tab's frame.
    forms::Label eCurrencySymbolLabel{&Frame5, QStringLiteral("eCurrencySymbolLabel"),
                                      QStringLiteral("Currency symbol")};
    forms::ComboBox eCurrencySymbol{&Frame5, QStringLiteral("eCurrencySymbol")};

    // Tab 4: memo fields.
    forms::Frame Frame4{eFieldTypeTabs.page(4), QStringLiteral("Frame4")};
    // Memo size is set by two lists, width and height, both children of Frame4 on page 4.
    forms::Label eMemoFieldwidthLabel{&Frame4, QStringLiteral("eMemoFieldwidthLabel"),
                                      QStringLiteral("Memo field width")};
    forms::ComboBox eMemoFieldwidth{&Frame4, QStringLiteral("eMemoFieldwidth")};
    forms::Label eMemoFieldHeightLabel{&Frame4, QStringLiteral("eMemoFieldHeightLabel"),
                                       QStringLiteral("Memo field height")};
    forms::ComboBox eMemoFieldHeight{&Frame4, QStringLiteral("eMemoFieldHeight")};

    // ---- Below the tabs: every field type.
    forms::Label eFieldTypeLabel{this, QStringLiteral("eFieldTypeLabel"),
                                 QStringLiteral("Field type")};
    // The field's type, shown below the tabs with the other settings that every field type shares.
    forms::TextBox eFieldType{this, QStringLiteral("eFieldType")};
    forms::Label eLabelOnFieldLabel{this, QStringLiteral("eLabelOnFieldLabel"),
                                    QStringLiteral("Label on field")};
    forms::TextBox eLabelOnField{this, QStringLiteral("eLabelOnField")};
    forms::Label eDafaultvaluesLabel{this, QStringLiteral("eDafaultvaluesLabel"),
                                     QStringLiteral("Default field value")};
    forms::TextBox eDafaultvalues{this, QStringLiteral("eDafaultvalues")};
    forms::Label eTooltipOnFieldLabel{this, QStringLiteral("eTooltipOnFieldLabel"),
                                      QStringLiteral("Tooltip text on field")};
    forms::TextBox eTooltipOnField{this, QStringLiteral("eTooltipOnField")};
    // The ampersand in each caption marks the following letter as the button's keyboard
    // accelerator.
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("&Close")};
    forms::CommandButton eApply{this, QStringLiteral("eApply"), QStringLiteral("A&pply")};

    // ---- Handlers
    void eApply_Click();
    void eClose_Click();
    void eCreateAsScrollingTextBox_Click();
    void eDropdownTypeWithKey_Click();
    void eCresteAsDropbox_Click();
    void eDropdowntype_Click();
    void eListType_Click();
    void eCheckboxType_Click();
    void eRadioboxeType_Click();
    void eValuesCOmesFrom_Click();
    void eValueTableList_Click();
    void eKeyComboTableList_Click();
    void eKeyComboyKeyField_Click();
    void eKeyComboValueToShow_Click();
    // Both the Change and the Click of the yes/no type list are handled.
    void eYesNoTextType_Change();
    void eYesNoTextType_Click();

protected:
    // Overrides the form's load hook; it runs on load, not in the constructor.
    void Form_Load() override;

private:
    void layOut();
    void setToolTips();
    void connectHandlers();
    // Splits the yes/no pair into the two choices; the values start over.
    void splitYesNoPair();
    // Checks the entries; false after a message.
    bool entriesComplete();
    // Takes the column number as an argument rather than reading eArrayIndex, so the caller
    // decides which column is written.
    void store(int column);

    // The name last given through setEditedField; empty until a field is loaded.
    QString editedField_;
    // Starts false; declared only for the dialog's own code, outside code reaches the kind boxes
    // through setKindTicks.
    bool settingKindTicks_ = false;
};

// Puts the dialog into the state of one input kind: 0 plain field, 1
// scrolling text box, 2 dropdown with key, 3 dropdown; any other kind
// changes nothing.
void SetFieldInputKind(uint8_t Kind, frmAdvanceFieldProperties& Frm);

} // namespace workbench
