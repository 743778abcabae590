/*
 * Implements the field validation dialog: the constructor places and connects the controls,
 * Form_Load fills both length lists, the two list Click handlers keep the minimum not above the
 * maximum, and Apply writes the four checks into the column that eArrayIndex names once
 * ColumnToApply accepts it. LengthChoice is the shared rule that turns a list's text into a length
 * or into no check.
 */
#include "workbench/frmFieldvalidation.h"

#include "forms/Interaction.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "runtime/Strings.h"
#include "workbench/FieldDialogs.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <cmath>

namespace workbench {

namespace {

// The first entry of both length lists and the text that LengthChoice reads as no check.
const QString DoNotCheck = QStringLiteral("Do not check");

// Converts dialog pixels to twips, the unit Move takes.
constexpr int px(int pixels) {
    return pixels * forms::TwipsPerPixel;
}

void place(forms::Control& c, int x, int y, int w, int h) {
    c.Move(px(x), px(y), px(w), px(h));
}

void warn(const QString& text) {
    forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
}

} // namespace

std::optional<int> LengthChoice(const QString& text) {
    double v = 0;
    if (text == DoNotCheck || !rt::ParseNumber(text, &v))
        return std::nullopt;
    // Rounds to the nearest whole number before the range test, so "12.6" gives 13 and "32767.4"
    // still fits.
    v = std::nearbyint(v);
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int>(v);
}

frmFieldvalidation::frmFieldvalidation() : forms::Form(QStringLiteral("frmFieldvalidation")) {
    // Above the main window, whose list of chosen fields it follows: the
    // click there must not hide it.
    setKeptAboveOwner(true);
    setClientSize(px(212), px(264));
    place(eFrame, 4, 4, 204, 218);
    place(eCanNotBeEmpty, 10, 22, 186, 20);
    place(eFieldMustHaveAtLeastLabel, 10, 48, 186, 16);
    place(eFieldMustHaveAtLeast, 10, 64, 120, 22);
    place(eFieldMustHaveMaximumLabel, 10, 92, 186, 16);
    place(eFieldMustHaveMaximum, 10, 108, 120, 22);
    place(eMustbeAEmail, 10, 138, 186, 20);
    place(Label1, 10, 164, 186, 16);
    place(eFieldType, 10, 180, 120, 22);
    place(eArrayIndex, 140, 180, 40, 22);
    // Holds only the column number for Apply, so it stays hidden.
    eArrayIndex.setVisible(false);
    place(eClose, 4, 230, 98, 28);
    place(eApply, 110, 230, 98, 28);

    eCanNotBeEmpty.setToolTipText(
        QStringLiteral("Click this box if the user have fill in a value for the field"));
    eApply.setToolTipText(QStringLiteral("Click here to apply the changes on the field settings, "
                                         "Warning if you don't press apply you settings will not "
                                         "be saved."));

    eApply.Click.connect(this, &frmFieldvalidation::eApply_Click);
    eClose.Click.connect(this, &frmFieldvalidation::eClose_Click);
    eClose.setCancel(true);
    eFieldMustHaveAtLeast.Click.connect(this, &frmFieldvalidation::eFieldMustHaveAtLeast_Click);
    eFieldMustHaveMaximum.Click.connect(this, &frmFieldvalidation::eFieldMustHaveMaximum_Click);
}

void frmFieldvalidation::Form_Load() {
    // Each list gets "Do not check" first, then the numbers forms::AddNumbers adds for 1 to 254.
    for (forms::ComboBox* list : {&eFieldMustHaveAtLeast, &eFieldMustHaveMaximum}) {
        list->AddItem(DoNotCheck);
        forms::AddNumbers(*list, 1, 254);
    }
}

void frmFieldvalidation::eApply_Click() {
    // A new import may have given the column to another field: show the
    // field as it now stands rather than write over someone else's column.
    const int c = ColumnToApply(eArrayIndex.Text(), editedField_);
    if (c < 0) {
        ShowCurrentFieldInstead(*this, editedField_);
        return;
    }
    // The check boxes are stored as integers, the length lists as their raw text, so "Do not
    // check" or typed text lands in the column as it stands.
    project::SetFieldInfoCell(c, project::FieldSlot::CanNotBeEmpty,
                              rt::Value::integer(eCanNotBeEmpty.Value()));
    project::SetFieldInfoCell(c, project::FieldSlot::MinLength, eFieldMustHaveAtLeast.Text());
    project::SetFieldInfoCell(c, project::FieldSlot::MaxLength, eFieldMustHaveMaximum.Text());
    project::SetFieldInfoCell(c, project::FieldSlot::MustBeEmail,
                              rt::Value::integer(eMustbeAEmail.Value()));
}

void frmFieldvalidation::eClose_Click() {
    // Unticks the main window's show box so it matches the closed dialog; skipped when there is no
    // main window.
    if (MainForm)
        MainForm->eShowFieldValidationOptions.setValue(0);
    forms::Unload(*this);
}

void frmFieldvalidation::checkLengths() {
    // Text that is no length (typed by the user) is taken as "Do not check".
    auto minimum = LengthChoice(eFieldMustHaveAtLeast.Text());
    auto maximum = LengthChoice(eFieldMustHaveMaximum.Text());
    if (!minimum || !maximum)
        return;
    // Example: minimum 200 and maximum 100 warns and resets the minimum to "1".
    if (*minimum > *maximum) {
        warn(QStringLiteral("Minimum lenght can not be bigger than maximum lenght"));
        eFieldMustHaveAtLeast.setText(QStringLiteral("1"));
        eFieldMustHaveAtLeast.SetFocus();
    }
    // Reads both lists again because the first step may have changed the minimum. Example: a typed
    // maximum of "0" with minimum 5 first resets the minimum to 1, then still fails here, so the
    // maximum becomes the last list entry.
    minimum = LengthChoice(eFieldMustHaveAtLeast.Text());
    maximum = LengthChoice(eFieldMustHaveMaximum.Text());
    if (minimum && maximum && *maximum < *minimum) {
        warn(QStringLiteral("Maximum lenght can not be less than minimum lenght"));
        eFieldMustHaveMaximum.setText(
            eFieldMustHaveMaximum.List(eFieldMustHaveMaximum.ListCount() - 1));
        eFieldMustHaveMaximum.SetFocus();
    }
}

void frmFieldvalidation::eFieldMustHaveAtLeast_Click() {
    checkLengths();
}

void frmFieldvalidation::eFieldMustHaveMaximum_Click() {
    checkLengths();
}

} // namespace workbench
