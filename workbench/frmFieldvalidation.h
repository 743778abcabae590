#pragma once
// The field validation dialog: the four input checks of one chosen field
// (a value required, a minimum and a maximum length, an e-mail address).
// It edits only its own controls until Apply writes them into the field's
// column of FieldInfo.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>

#include <optional>

namespace workbench {

class frmFieldvalidation : public forms::Form {
public:
    frmFieldvalidation();

    // The field whose column eArrayIndex names; set when a field is loaded.
    const QString& EditedField() const { return editedField_; }
    void setEditedField(const QString& name) { editedField_ = name; }

    forms::Frame eFrame{this, QStringLiteral("eFrame"), QStringLiteral("Field validation")};
    forms::CheckBox eCanNotBeEmpty{&eFrame, QStringLiteral("eCanNotBeEmpty"),
                                   QStringLiteral("Can not be empty")};
    forms::Label eFieldMustHaveAtLeastLabel{&eFrame, QStringLiteral("eFieldMustHaveAtLeastLabel"),
                                            QStringLiteral("Minimum lenght")};
    forms::ComboBox eFieldMustHaveAtLeast{&eFrame, QStringLiteral("eFieldMustHaveAtLeast")};
    forms::Label eFieldMustHaveMaximumLabel{&eFrame, QStringLiteral("eFieldMustHaveMaximumLabel"),
                                            QStringLiteral("Maximum lenght")};
    forms::ComboBox eFieldMustHaveMaximum{&eFrame, QStringLiteral("eFieldMustHaveMaximum")};
    forms::CheckBox eMustbeAEmail{&eFrame, QStringLiteral("eMustbeAEmail"),
                                  QStringLiteral("Validate field as a Email")};
    forms::Label Label1{&eFrame, QStringLiteral("Label1"), QStringLiteral("Input must be")};
    forms::TextBox eFieldType{&eFrame, QStringLiteral("eFieldType")};
    // The column being edited; never shown.
    forms::TextBox eArrayIndex{&eFrame, QStringLiteral("eArrayIndex")};
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("&Close")};
    forms::CommandButton eApply{this, QStringLiteral("eApply"), QStringLiteral("A&pply")};

    void eApply_Click();
    void eClose_Click();
    void eFieldMustHaveAtLeast_Click();
    void eFieldMustHaveMaximum_Click();

protected:
    void Form_Load() override;

private:
    // Keeps the minimum length not above the maximum.
    void checkLengths();

    QString editedField_;
};

// The length a length list's text stands for: a whole number that fits 16
// bits. "Do not check", and any other text, gives nothing: no length check.
std::optional<int> LengthChoice(const QString& text);

} // namespace workbench
