/*
 * Edits the advanced properties of one field: how it is entered, its dropdown style and value
 * source, its yes/no pair, its date format, currency symbol and memo size. The constructor sets
 * the tab captions and fixed items, then lays the controls out on a pixel grid, adds tooltips and
 * connects the handlers. Form_Load fills the choice lists. The lookup handlers read field names of
 * a chosen table from the Access file named in the main window. Apply finds the target column,
 * checks the entries, then writes every control into that column's field info cells. While
 * setKindTicks runs, settingKindTicks_ silences the three kind handlers.
 */
#include "workbench/frmAdvanceFieldProperties.h"

#include "forms/Interaction.h"
#include "platform/AccessDatabase.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "runtime/Error.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "workbench/FieldDialogs.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QCheckBox>
#include <QColor>
#include <QTabWidget>

#include <initializer_list>

namespace workbench {

namespace {

// The two items of eValuesCOmesFrom. entriesComplete and eValuesCOmesFrom_Click compare its text
// with these exactly, and store saves that text, so a change to either caption affects all three.
const QString DataFromList = QStringLiteral("Data from list");
const QString DataFromTable = QStringLiteral("Data from Table");

// The dialog is laid out on a grid of screen pixels; controls take twips.
constexpr int px(int pixels) {
    // Each grid pixel becomes forms::TwipsPerPixel twips, so the layout numbers below are pixels.
    return pixels * forms::TwipsPerPixel;
}

void place(forms::Control& c, int x, int y, int w, int h) {
    c.Move(px(x), px(y), px(w), px(h));
}

// off and on always change enabled and visible together, so the controls they handle are never
// shown disabled or hidden but enabled.
void off(forms::Control& c) {
    c.setEnabled(false);
    c.setVisible(false);
}

void on(forms::Control& c) {
    c.setEnabled(true);
    c.setVisible(true);
}

// Removes the items and also the edited text, so no leftover name can pass the emptiness checks in
// entriesComplete.
void empty(forms::ComboBox& c) {
    c.Clear();
    c.setText(QString());
}

// Adds every entry of the main window's eDatabases list, in its order. With no main window nothing
// is added.
void fillWithTables(forms::ComboBox& c) {
    if (!MainForm)
        return;
    const forms::ListBox& tables = MainForm->eDatabases;
    for (int i = 0; i < tables.ListCount(); ++i)
        c.AddItem(tables.List(i));
}

void warn(const QString& text) {
    forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
}

// A check box is stored as its integer value; the dialog treats 1 as ticked everywhere else.
rt::Value flag(const forms::CheckBox& c) {
    return rt::Value::integer(c.Value());
}

// The kinds of field a lookup offers: text and the plain numbers.
bool offeredForLookup(int daoType) {
    // Any other type code is left out, so fields of those kinds never show up in the lookup
    // pickers.
    switch (daoType) {
    case platform::dbText:
    case platform::dbByte:
    case platform::dbInteger:
    case platform::dbLong:
    case platform::dbSingle:
    case platform::dbDouble:
        return true;
    default:
        return false;
    }
}

// Fills the field pickers of a group with the lookup table's fields, read
// from the main window's Access file.
void lookUpFields(const QString& table, std::initializer_list<forms::ComboBox*> pickers) {
    // With an empty table name or no main window, the pickers keep what they hold. The same
    // happens when the main window is not set to import from Access: the user gets a note and the
    // earlier entries survive.
    if (table.isEmpty() || !MainForm)
        return;
    if (!MainForm->eConveretAccessdatabaseRadio.Value()) {
        forms::MsgBox(QStringLiteral("VORN can only import from MS-Access, enter the field name "
                                     "manuelly"),
                      forms::vbInformation | forms::vbOKOnly, platform::AppTitle);
        return;
    }
    // The pickers are emptied before the file is opened, so after an open error they stay empty
    // instead of listing the previous table's fields.
    for (forms::ComboBox* p : pickers)
        empty(*p);
    try {
        const platform::AccessDatabase db(sources::AccessFilePath(MainForm->eFilename.Text()));
        // Each offered field goes into every picker of the group, so the key picker and the
        // shown-field picker list the same names in the same order.
        for (const platform::AccessField& field : db.fields(table))
            if (offeredForLookup(field.type))
                for (forms::ComboBox* p : pickers)
                    p->AddItem(field.name);
    } catch (const std::exception& e) {
        // The error text is reported and the handler ends, so the dialog stays open and usable.
        forms::MsgBox(rt::errorText(e), forms::vbOKOnly,
                      QStringLiteral("Error when opening database, on eDatebase click in advance "
                                     "properties"));
    }
}

// The chosen picker's text may not be the other picker's.
void checkKeyPair(forms::ComboBox& chosen, const forms::ComboBox& other) {
    // Only the same non-empty name in both pickers is refused. The picker just chosen is then
    // cleared and the other one keeps its name.
    if (chosen.Text().isEmpty() || chosen.Text() != other.Text())
        return;
    warn(QStringLiteral("The key field and the field to show must be different"));
    chosen.setText(QString());
}

// Ticking one style box unticks the others, in this order.
void exclusiveStyle(forms::CheckBox& ticked, std::initializer_list<forms::CheckBox*> others) {
    // Only a tick acts; unticking a box changes nothing else. All four styles can therefore end up
    // unticked, and entriesComplete refuses that for a dropdown.
    if (ticked.Value() != 1)
        return;
    for (forms::CheckBox* c : others)
        c->setValue(0);
}

} // namespace

frmAdvanceFieldProperties::frmAdvanceFieldProperties()
    : forms::Form(QStringLiteral("frmAdvanceFieldProperties")) {
    // Above the main window, whose list of chosen fields it follows: the
    // click there must not hide it.
    setKeptAboveOwner(true);
    eFieldTypeTabs.setTabCaption(0, QStringLiteral("Text/Number field properties"));
    eFieldTypeTabs.setTabCaption(1, QStringLiteral("Boolean field type properties"));
    eFieldTypeTabs.setTabCaption(2, QStringLiteral("Date time field properties"));
    eFieldTypeTabs.setTabCaption(3, QStringLiteral("Currency field type properties"));
    eFieldTypeTabs.setTabCaption(4, QStringLiteral("Memo field type properties"));

    eValuesCOmesFrom.AddItem(DataFromList);
    eValuesCOmesFrom.AddItem(DataFromTable);
    // The hidden eArrayIndex holds the text that eApply_Click passes to ColumnToApply; it starts
    // as "Text1".
    eArrayIndex.setText(QStringLiteral("Text1"));
    eArrayIndex.setVisible(false);
    eFieldType.setBackColor(QColor(0xC0, 0xC0, 0xC0));

    layOut();
    setToolTips();
    connectHandlers();
}

void frmAdvanceFieldProperties::layOut() {
    setClientSize(px(207), px(548));
    setWidth(3225);

    // A narrow window: the tab of the field's kind shows beside tab 0, never
    // more, so two tabs share the row and their captions wrap.
    place(eFieldTypeTabs, 2, 4, 203, 352);
    eFieldTypeTabs.setTabsPerRow(2);
    // The frames start below the tab row, at the tab height in pixels plus 4, and end 6 pixels
    // above the tab control's 352-pixel bottom. For example, a 40-pixel tab height gives top 44
    // and a frame height of 352 - 44 - 6 = 302.
    const int top = forms::toPixels(eFieldTypeTabs.TabHeight()) + 4;
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame5, &Frame4})
        place(*f, 2, top, 197, 352 - top - 6);

    // Tab 0: the length, the three kinds, then the group of the kind chosen;
    // the key group and the choice group share the room below the kinds.
    place(eFieldLenghtLabel, 4, 20, 84, 20);
    place(eFieldLenght, 92, 18, 70, 22);
    place(eCreateAsScrollingTextBox, 4, 44, 189, 20);
    place(eDropdownTypeWithKey, 4, 64, 189, 20);
    place(eCresteAsDropbox, 4, 84, 189, 20);

    place(eKeyComboTableListLabel, 4, 108, 189, 16);
    place(eKeyComboTableList, 4, 124, 189, 22);
    place(eKeyComboyKeyFieldLabel, 4, 150, 189, 16);
    place(eKeyComboyKeyField, 4, 166, 189, 22);
    place(eKeyComboValueToShowLabel, 4, 192, 189, 16);
    place(eKeyComboValueToShow, 4, 208, 189, 22);

    place(eDropdowntype, 4, 108, 82, 20);
    place(eListType, 88, 108, 64, 20);
    place(eNumOfColums, 154, 107, 39, 22);
    place(eCheckboxType, 4, 130, 92, 20);
    place(eRadioboxeType, 98, 130, 95, 20);
    place(eValuesCOmesFromlabel, 4, 154, 189, 16);
    place(eValuesCOmesFrom, 4, 170, 189, 22);
    place(eDropdownvalueslabel, 4, 196, 189, 16);
    place(eDropdownvalues, 4, 212, 189, 22);
    // The table picker sits exactly where the list-values box is; eValuesCOmesFrom_Click shows one
    // of them and hides the other.
    place(eValueTableListlabel, 4, 196, 189, 16);
    place(eValueTableList, 4, 212, 189, 22);
    place(eValueFieldToDropdownlabel, 4, 238, 189, 16);
    place(eValueFieldToDropdown, 4, 254, 189, 22);
    place(eArrayIndex, 4, 266, 40, 22);

    // Tab 1: the pair, then the two choices with their stored values.
    place(eYesNoTextTypeLabel, 8, 20, 170, 16);
    place(eYesNoTextType, 8, 36, 174, 22);
    place(eYesNoFirstFrame, 8, 66, 174, 76);
    place(eYesNoFirstChoiceLabel, 8, 22, 48, 20);
    place(eYesNoFirstChoice, 58, 20, 108, 22);
    place(eYesNoFirstValueLabel, 8, 48, 48, 20);
    place(eYesNoFirstValue, 58, 46, 108, 22);
    place(eYesNoSecondFrame, 8, 150, 174, 76);
    place(eYesNoSecondChoiceLabel, 8, 22, 48, 20);
    place(eYesNoSecondChoice, 58, 20, 108, 22);
    place(eYesNoSecondValueLabel, 8, 48, 48, 20);
    place(eYesNoSecondValue, 58, 46, 108, 22);

    // Tab 2: date fields.
    place(eFillWithCurrentDateIfEmpty, 8, 20, 178, 40);
    // The caption is longer than the window is wide: shown on two lines.
    static_cast<QCheckBox*>(eFillWithCurrentDateIfEmpty.widget())
        ->setText(QStringLiteral("Fill date field with current date\nwhen creating a new record"));
    place(eDateTimeFIeldFormatLabel, 8, 68, 170, 16);
    place(eDateTimeFIeldFormat, 8, 84, 174, 22);

    // Tab 3: currency fields.
    place(eCurrencySymbolLabel, 8, 20, 170, 16);
    place(eCurrencySymbol, 8, 36, 100, 22);

    // Tab 4: memo fields.
    place(eMemoFieldwidthLabel, 8, 20, 170, 16);
    place(eMemoFieldwidth, 8, 36, 70, 22);
    place(eMemoFieldHeightLabel, 8, 66, 170, 16);
    place(eMemoFieldHeight, 8, 82, 70, 22);

    // Below the tabs.
    place(eFieldTypeLabel, 8, 364, 80, 20);
    place(eFieldType, 90, 362, 113, 22);
    place(eLabelOnFieldLabel, 8, 390, 195, 16);
    place(eLabelOnField, 8, 406, 195, 22);
    place(eDafaultvaluesLabel, 8, 432, 195, 16);
    place(eDafaultvalues, 8, 448, 195, 22);
    place(eTooltipOnFieldLabel, 8, 474, 195, 16);
    place(eTooltipOnField, 8, 490, 195, 22);
    // Close and Apply share the bottom row, inside the 548-pixel client height set above.
    place(eClose, 8, 518, 94, 26);
    place(eApply, 109, 518, 94, 26);
}

void frmAdvanceFieldProperties::setToolTips() {
    eLabelOnField.setToolTipText(QStringLiteral("If you want to change the field label from the "
                                                "field name, then enter the new label name here"));
    eDafaultvalues.setToolTipText(QStringLiteral("Here you can enter what default value the field "
                                                 "souhld have when you create a new record"));
    eApply.setToolTipText(QStringLiteral("Click here to apply the changes on the field settings, "
                                         "Warning if you don't press apply you settings will not "
                                         "be saved."));
    eFieldLenghtLabel.setToolTipText(
        QStringLiteral("Here you can set the lenght of the field in the ASP form"));
    eDropdownTypeWithKey.setToolTipText(
        QStringLiteral("This functiuon is used if you want to create a dropdown box with a key "
                       "that is different as the value you wan to show"));
    eCresteAsDropbox.setToolTipText(
        QStringLiteral("You can convert the field to a dropdown type, so you can control what the "
                       "user, can enter in the field"));
    eRadioboxeType.setToolTipText(
        QStringLiteral("Select this type if you want to have the values showen as Radio boxes"));
    eValuesCOmesFrom.setToolTipText(
        QStringLiteral("Select if you want fill your dropdown box with manually values, or they "
                       "should come from a table in your database"));
    eDropdownvalues.setToolTipText(
        QStringLiteral("Here you enter the dropdown values. To enter the different vaules, "
                       "seperate them with a comma, or semicolon. Exp. blue,white,green."));
    eValueTableList.setToolTipText(QStringLiteral(
        "Select the table from where you want to fetch the items for the dropwon box"));
    eValueFieldToDropdown.setToolTipText(QStringLiteral(
        "Select the field that contains the values you want to list in your dropdown box"));
    eYesNoTextType.setToolTipText(QStringLiteral("Select the type of yes now you want"));
}

void frmAdvanceFieldProperties::connectHandlers() {
    eApply.Click.connect(this, &frmAdvanceFieldProperties::eApply_Click);
    eClose.Click.connect(this, &frmAdvanceFieldProperties::eClose_Click);
    // With Cancel set, Escape also runs eClose_Click, so it unticks the main window's box as well.
    eClose.setCancel(true);
    eCreateAsScrollingTextBox.Click.connect(
        this, &frmAdvanceFieldProperties::eCreateAsScrollingTextBox_Click);
    eDropdownTypeWithKey.Click.connect(this,
                                       &frmAdvanceFieldProperties::eDropdownTypeWithKey_Click);
    eCresteAsDropbox.Click.connect(this, &frmAdvanceFieldProperties::eCresteAsDropbox_Click);
    eDropdowntype.Click.connect(this, &frmAdvanceFieldProperties::eDropdowntype_Click);
    eListType.Click.connect(this, &frmAdvanceFieldProperties::eListType_Click);
    eCheckboxType.Click.connect(this, &frmAdvanceFieldProperties::eCheckboxType_Click);
    eRadioboxeType.Click.connect(this, &frmAdvanceFieldProperties::eRadioboxeType_Click);
    eValuesCOmesFrom.Click.connect(this, &frmAdvanceFieldProperties::eValuesCOmesFrom_Click);
    eValueTableList.Click.connect(this, &frmAdvanceFieldProperties::eValueTableList_Click);
    eKeyComboTableList.Click.connect(this, &frmAdvanceFieldProperties::eKeyComboTableList_Click);
    eKeyComboyKeyField.Click.connect(this, &frmAdvanceFieldProperties::eKeyComboyKeyField_Click);
    eKeyComboValueToShow.Click.connect(this,
                                       &frmAdvanceFieldProperties::eKeyComboValueToShow_Click);
    // Both typing (Change) and picking (Click) split the pair again, so the choice boxes follow
    // the combo either way.
    eYesNoTextType.Change.connect(this, &frmAdvanceFieldProperties::eYesNoTextType_Change);
    eYesNoTextType.Click.connect(this, &frmAdvanceFieldProperties::eYesNoTextType_Click);
}

void frmAdvanceFieldProperties::Form_Load() {
    forms::AddNumbers(eNumOfColums, 1, 24);
    forms::AddNumbers(eMemoFieldHeight, 1, 24);
    forms::AddNumbers(eFieldLenght, 1, 80);
    forms::AddNumbers(eMemoFieldwidth, 1, 80);

    // Each pair holds one comma, which splitYesNoPair splits on; "Ja,Nein" gives the choices "Ja"
    // and "Nein".
    for (const char* pair :
         {"True,False", "Yes,No", "Ja,Nein", "Oui,No", "Si,No", "Ja,Nej", "Enabled,Disabled"})
        eYesNoTextType.AddItem(QString::fromUtf8(pair));
    for (const char* symbol :
         {"DKK", "DM", "FFR", "STG", "USD", "SKK", "NKK", "$", "\u00A3", "EUR"})
        eCurrencySymbol.AddItem(QString::fromUtf8(symbol));
    for (const char* format :
         {"dd-mm-yy hh:mi:ss", "mm-dd-yy hh:mi:ss", "dd/mm/yy hh:mi:ss", "mm/dd/yy hh:mi:ss",
          "mm/dd/yy", "dd/mm/yy", "mm-dd-yy", "dd-mm-yy", "hh:mi:ss", "As normal textfield"})
        eDateTimeFIeldFormat.AddItem(QString::fromUtf8(format));
}

void frmAdvanceFieldProperties::setKindTicks(int scrollingTextBox, int dropdownWithKey,
                                             int dropdown) {
    // Raised while the three boxes are set, so their click handlers do not call SetFieldInputKind
    // again. It is also lowered before an exception is rethrown, so a failed set does not leave
    // the handlers silenced.
    settingKindTicks_ = true;
    try {
        eCreateAsScrollingTextBox.setValue(scrollingTextBox);
        eDropdownTypeWithKey.setValue(dropdownWithKey);
        eCresteAsDropbox.setValue(dropdown);
    } catch (...) {
        settingKindTicks_ = false;
        throw;
    }
    settingKindTicks_ = false;
}

// ---------------------------------------------------------------- Apply

bool frmAdvanceFieldProperties::entriesComplete() {
    // Only a dropdown's style and value source are checked. The checks run in order (style, list
    // values, table, field) and the first gap warns and returns false, so the user sees one
    // message at a time.
    if (eCresteAsDropbox.Value() == 1) {
        if (eDropdowntype.Value() != 1 && eListType.Value() != 1 && eCheckboxType.Value() != 1 &&
            eRadioboxeType.Value() != 1) {
            warn(QStringLiteral("You have to select a dropdown type before you can save you "
                                "settings"));
            return false;
        }
        const QString source = eValuesCOmesFrom.Text();
        if (source == DataFromList && eDropdownvalues.Text().isEmpty()) {
            warn(QStringLiteral("You have to enter dropdown values, before you can save your "
                                "settings"));
            return false;
        }
        if (source == DataFromTable && eValueTableList.Text().isEmpty()) {
            warn(QStringLiteral("You have select a table, before you can save your settings"));
            eValuesCOmesFrom.SetFocus();
            return false;
        }
        if (source == DataFromTable && eValueFieldToDropdown.Text().isEmpty()) {
            warn(QStringLiteral("You have select a field, before you can save your settings"));
            eValuesCOmesFrom.SetFocus();
            return false;
        }
    }
    // A dropdown with a key needs a table, a key field and a field to show, checked in that order;
    // focus moves to the first empty one.
    if (eDropdownTypeWithKey.Value() == 1) {
        if (eKeyComboTableList.Text().isEmpty()) {
            warn(QStringLiteral("You have select a key table before you can save your settings"));
            eKeyComboTableList.SetFocus();
            return false;
        }
        if (eKeyComboyKeyField.Text().isEmpty()) {
            warn(QStringLiteral("You have select a key field before you can save your settings"));
            eKeyComboyKeyField.SetFocus();
            return false;
        }
        if (eKeyComboValueToShow.Text().isEmpty()) {
            warn(QStringLiteral("You have select a field to show before you can save your "
                                "settings"));
            eKeyComboValueToShow.SetFocus();
            return false;
        }
    }
    return true;
}

// Writes each control into column c. The text helper stores the control's text; the tick helper
// stores the check box value as an integer.
void frmAdvanceFieldProperties::store(int c) {
    using namespace project::FieldSlot;
    const auto text = [c](int slot, const QString& t) { project::SetFieldInfoCell(c, slot, t); };
    const auto tick = [c](int slot, const forms::CheckBox& box) {
        project::SetFieldInfoCell(c, slot, flag(box));
    };
    const bool dropdown = eCresteAsDropbox.Value() == 1;

    text(DefaultValue, eDafaultvalues.Text());
    text(Label, eLabelOnField.Text());
    tick(AsDropdown, eCresteAsDropbox);
    tick(ScrollingTextBox, eCreateAsScrollingTextBox);
    // A field that is not a dropdown gets 0 in all four style slots whatever the boxes show, so no
    // stale style stays with it.
    if (dropdown) {
        tick(DropdownStyle, eDropdowntype);
        tick(ListStyle, eListType);
        tick(CheckboxStyle, eCheckboxType);
        tick(RadioStyle, eRadioboxeType);
    } else {
        for (int slot : {DropdownStyle, ListStyle, CheckboxStyle, RadioStyle})
            project::SetFieldInfoCell(c, slot, rt::Value::integer(0));
    }
    // The remaining slots are written whatever the field's kind, including text from controls that
    // are hidden at the moment.
    text(DropdownValues, eDropdownvalues.Text());
    text(ListSize, eNumOfColums.Text());
    text(Tooltip, eTooltipOnField.Text());
    text(FieldLength, eFieldLenght.Text());
    text(YesNoFirstValue, eYesNoFirstValue.Text());
    text(YesNoFirstChoice, eYesNoFirstChoice.Text());
    text(YesNoSecondValue, eYesNoSecondValue.Text());
    text(YesNoSecondChoice, eYesNoSecondChoice.Text());
    text(MemoWidth, eMemoFieldwidth.Text());
    text(MemoHeight, eMemoFieldHeight.Text());
    text(CurrencySymbol, eCurrencySymbol.Text());
    text(DateTimeFormat, eDateTimeFIeldFormat.Text());
    text(ValuesComeFrom, eValuesCOmesFrom.Text());
    text(ValueTable, eValueTableList.Text());
    text(ValueField, eValueFieldToDropdown.Text());
    tick(FillWithCurrentDate, eFillWithCurrentDateIfEmpty);
    tick(DropdownWithKey, eDropdownTypeWithKey);
    text(KeyTable, eKeyComboTableList.Text());
    text(KeyField, eKeyComboyKeyField.Text());
    text(KeyFieldToShow, eKeyComboValueToShow.Text());
}

void frmAdvanceFieldProperties::eApply_Click() {
    // A new import may have given the column to another field: show the
    // field as it now stands rather than write over someone else's column.
    const int column = ColumnToApply(eArrayIndex.Text(), editedField_);
    if (column < 0) {
        ShowCurrentFieldInstead(*this, editedField_);
        return;
    }

    // For a field that is not a dropdown, the dropdown and list ticks and the list values are
    // cleared in the dialog first, so store saves them empty. store also writes 0 for all four
    // styles.
    if (eCresteAsDropbox.Value() != 1) {
        eDropdowntype.setValue(0);
        eListType.setValue(0);
        eDropdownvalues.setText(QString());
    }
    // The checks run after that clearing, and when any check fails nothing at all is written.
    if (!entriesComplete())
        return;
    store(column);
}

void frmAdvanceFieldProperties::eClose_Click() {
    // Unticks the main window's advanced-properties box so it matches the closed dialog, then
    // unloads it.
    if (MainForm)
        MainForm->eShowadvanceProperties.setValue(0);
    forms::Unload(*this);
}

// ---------------------------------------------------------------- Kind and style switches

void frmAdvanceFieldProperties::eCreateAsScrollingTextBox_Click() {
    // Each kind handler acts only on a tick made by the user; an untick, or a change made through
    // setKindTicks, does nothing. The kinds passed are 1 for scrolling text box, 2 for dropdown
    // with key and 3 for dropdown.
    if (!settingKindTicks_ && eCreateAsScrollingTextBox.Value() == 1)
        SetFieldInputKind(1, *this);
}

void frmAdvanceFieldProperties::eDropdownTypeWithKey_Click() {
    if (!settingKindTicks_ && eDropdownTypeWithKey.Value() == 1)
        SetFieldInputKind(2, *this);
}

void frmAdvanceFieldProperties::eCresteAsDropbox_Click() {
    if (!settingKindTicks_ && eCresteAsDropbox.Value() == 1)
        SetFieldInputKind(3, *this);
}

void frmAdvanceFieldProperties::eDropdowntype_Click() {
    // Each style box passes the other three, so after any click at most one of the four stays
    // ticked.
    exclusiveStyle(eDropdowntype, {&eListType, &eCheckboxType, &eRadioboxeType});
}

void frmAdvanceFieldProperties::eListType_Click() {
    exclusiveStyle(eListType, {&eDropdowntype, &eCheckboxType, &eRadioboxeType});
}

void frmAdvanceFieldProperties::eCheckboxType_Click() {
    exclusiveStyle(eCheckboxType, {&eListType, &eDropdowntype, &eRadioboxeType});
}

void frmAdvanceFieldProperties::eRadioboxeType_Click() {
    exclusiveStyle(eRadioboxeType, {&eListType, &eDropdowntype, &eCheckboxType});
}

// ---------------------------------------------------------------- Value source and lookups

void frmAdvanceFieldProperties::eValuesCOmesFrom_Click() {
    // A list source hides the table and field pickers and empties the table picker. Any other
    // text, even empty, takes the table branch, which refills the table picker from the main
    // window's list. The field picker is only refilled on the next table click.
    if (eValuesCOmesFrom.Text() == DataFromList) {
        off(eValueTableList);
        empty(eValueTableList);
        off(eValueTableListlabel);
        off(eValueFieldToDropdown);
        off(eValueFieldToDropdownlabel);
        on(eDropdownvalues);
        on(eDropdownvalueslabel);
    } else {
        on(eValueTableList);
        empty(eValueTableList);
        fillWithTables(eValueTableList);
        on(eValueTableListlabel);
        on(eValueFieldToDropdown);
        on(eValueFieldToDropdownlabel);
        off(eDropdownvalues);
        off(eDropdownvalueslabel);
    }
}

void frmAdvanceFieldProperties::eValueTableList_Click() {
    // A value table fills only the value field picker; a key table fills both key pickers below.
    lookUpFields(eValueTableList.Text(), {&eValueFieldToDropdown});
}

void frmAdvanceFieldProperties::eKeyComboTableList_Click() {
    lookUpFields(eKeyComboTableList.Text(), {&eKeyComboyKeyField, &eKeyComboValueToShow});
}

// The two key pickers check each other, and the one just picked is the one cleared.
void frmAdvanceFieldProperties::eKeyComboyKeyField_Click() {
    checkKeyPair(eKeyComboyKeyField, eKeyComboValueToShow);
}

void frmAdvanceFieldProperties::eKeyComboValueToShow_Click() {
    checkKeyPair(eKeyComboValueToShow, eKeyComboyKeyField);
}

// ---------------------------------------------------------------- Yes/no pair

void frmAdvanceFieldProperties::splitYesNoPair() {
    const QString pair = eYesNoTextType.Text();
    // Splits at the first comma only: "Yes,No" gives "Yes" and "No", "a,b,c" gives "a" and "b,c",
    // and "Yes" gives "Yes" and an empty second choice.
    const qsizetype comma = pair.indexOf(QLatin1Char(','));
    // While a pair is being typed it may have no comma yet: all of it is
    // the first choice so far.
    eYesNoFirstChoice.setText(comma < 0 ? pair : pair.left(comma));
    eYesNoSecondChoice.setText(comma < 0 ? QString() : pair.mid(comma + 1));
    // Every change of the pair resets the stored values to True and False, replacing any values
    // typed before.
    eYesNoFirstValue.setText(QStringLiteral("True"));
    eYesNoSecondValue.setText(QStringLiteral("False"));
}

void frmAdvanceFieldProperties::eYesNoTextType_Change() {
    splitYesNoPair();
}

void frmAdvanceFieldProperties::eYesNoTextType_Click() {
    splitYesNoPair();
}

} // namespace workbench
