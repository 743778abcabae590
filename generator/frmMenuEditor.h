/*
 * Declares the menu editor form. Each control is created with this form, or for the two option
 * buttons with the type frame, as its parent, together with a control name and, for most, a
 * caption. The click handlers and the load and unload overrides are defined in frmMenuEditor.cpp,
 * where the constructor places the controls and connects them.
 */
#pragma once
// The menu editor: adds, edits, removes and reorders the buttons of the
// generated start page. It holds no data of its own; every command works on
// MenuArray through MenuModule.

#include "forms/Controls.h"
#include "forms/Form.h"

namespace generator {

class frmMenuEditor : public forms::Form {
public:
    frmMenuEditor();

    // Holds the buttons in table order; a row's index plus one is that button's column in
    // MenuArray.
    forms::ListBox eListOfButtons{this, QStringLiteral("eListOfButtons")};
    forms::Label lButtonName{this, QStringLiteral("lButtonName"), QStringLiteral("Name")};
    // The six text boxes, each with the label just above it, hold the selected button's fields
    // while it is edited.
    forms::TextBox eButtonName{this, QStringLiteral("eButtonName")};
    forms::Label lButtonLabel{this, QStringLiteral("lButtonLabel"), QStringLiteral("Button label")};
    forms::TextBox eButtonLabel{this, QStringLiteral("eButtonLabel")};
    forms::Label lUrl{this, QStringLiteral("lUrl"), QStringLiteral("Url")};
    forms::TextBox eUrl{this, QStringLiteral("eUrl")};
    forms::Label lParameter{this, QStringLiteral("lParameter"), QStringLiteral("Parameter")};
    forms::TextBox eParameter{this, QStringLiteral("eParameter")};
    forms::Label lTooltip{this, QStringLiteral("lTooltip"), QStringLiteral("Tool tip")};
    forms::TextBox eTooltip{this, QStringLiteral("eTooltip")};
    forms::Label lTargetFrame{this, QStringLiteral("lTargetFrame"), QStringLiteral("Taget Frame")};
    forms::TextBox eTargetFrame{this, QStringLiteral("eTargetFrame")};
    forms::Frame fButtonType{this, QStringLiteral("fButtonType"), QStringLiteral("Type of button")};
    // eNormal and eEmail are created inside fButtonType rather than on the form itself.
    forms::OptionButton eNormal{&fButtonType, QStringLiteral("eNormal"), QStringLiteral("Normal")};
    forms::OptionButton eEmail{&fButtonType, QStringLiteral("eEmail"), QStringLiteral("EMail")};
    forms::CommandButton eAddNew{this, QStringLiteral("eAddNew"), QStringLiteral("Add new")};
    forms::CommandButton eApply{this, QStringLiteral("eApply"), QStringLiteral("&Apply changes")};
    forms::CommandButton eRemove{this, QStringLiteral("eRemove"), QStringLiteral("Remove")};
    // The two move buttons have no caption; the constructor gives them standard arrow icons and
    // tool tips.
    forms::CommandButton eMoveFieldUp{this, QStringLiteral("eMoveFieldUp")};
    forms::CommandButton eMoveFieldDown{this, QStringLiteral("eMoveFieldDown")};
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("&Return")};

    void eListOfButtons_Click();
    void eAddNew_Click();
    void eApply_Click();
    void eRemove_Click();
    void eMoveFieldUp_Click();
    void eMoveFieldDown_Click();
    void eClose_Click();

protected:
    // Form_Load fills the list from the stored count; Form_Unload writes the list's length back as
    // that count.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

} // namespace generator
