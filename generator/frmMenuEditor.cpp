/*
 * Builds and drives the menu editor window. The constructor sets control positions, sizes, tool
 * tips and click handlers. The handlers pass most work to MenuModule functions. Adding a button
 * instead extends project::MenuArray directly. List index p stands for button p + 1 of the table.
 * The list is filled from project::MenuCount on load, and its length is written back there on
 * unload.
 */
#include "generator/frmMenuEditor.h"

#include "generator/MenuModule.h"
#include "project/MenuTable.h"

#include <QApplication>
#include <QStyle>

namespace generator {

frmMenuEditor::frmMenuEditor() : forms::Form(QStringLiteral("frmMenuEditor")) {
    setCaption(QStringLiteral("Menu editor"));
    setClientSize(8400, 4680);
    eListOfButtons.Move(120, 120, 2640, 3720);
    const int labelLeft = 2940, boxLeft = 4440, boxWidth = 3120, row = 420;
    int top = 120;
    // Six label and box pairs go down in rows 420 apart, each label 45 lower than its box. After
    // the loop top is 120 + 6 * 420 = 2640, so the button-type frame starts at 2700.
    for (auto [label, box] : {std::pair{&lButtonName, &eButtonName},
                              {&lButtonLabel, &eButtonLabel},
                              {&lUrl, &eUrl},
                              {&lParameter, &eParameter},
                              {&lTooltip, &eTooltip},
                              {&lTargetFrame, &eTargetFrame}}) {
        label->Move(labelLeft, top + 45, 1440, 285);
        box->Move(boxLeft, top, boxWidth, 330);
        top += row;
    }
    fButtonType.Move(labelLeft, top + 60, 4620, 780);
    // These two option buttons have fButtonType as their parent, given in the header.
    eNormal.Move(240, 300, 1800, 330);
    eEmail.Move(2280, 300, 1800, 330);
    QStyle* style = QApplication::style();
    eMoveFieldUp.setPicture(style->standardIcon(QStyle::SP_ArrowUp));
    eMoveFieldDown.setPicture(style->standardIcon(QStyle::SP_ArrowDown));
    eMoveFieldUp.Move(7740, 120, 540, 540);
    eMoveFieldDown.Move(7740, 780, 540, 540);
    eMoveFieldUp.setToolTipText(
        QStringLiteral("Click here to move the field up in the view order of the Html pages"));
    eMoveFieldDown.setToolTipText(
        QStringLiteral("Click here to move the field down in the view order of the Html pages"));
    eAddNew.Move(120, 3960, 1320, 480);
    eAddNew.setToolTipText(QStringLiteral("Press here to add new button"));
    eRemove.Move(1560, 3960, 1200, 480);
    eRemove.setToolTipText(QStringLiteral("Press here to remove button"));
    eApply.Move(2940, 3960, 1800, 480);
    eClose.Move(6840, 3960, 1440, 480);
    eClose.setToolTipText(QStringLiteral("Click here to return to the design window"));

    eListOfButtons.Click.connect(this, &frmMenuEditor::eListOfButtons_Click);
    eAddNew.Click.connect(this, &frmMenuEditor::eAddNew_Click);
    eApply.Click.connect(this, &frmMenuEditor::eApply_Click);
    eRemove.Click.connect(this, &frmMenuEditor::eRemove_Click);
    eMoveFieldUp.Click.connect(this, &frmMenuEditor::eMoveFieldUp_Click);
    eMoveFieldDown.Click.connect(this, &frmMenuEditor::eMoveFieldDown_Click);
    eClose.Click.connect(this, &frmMenuEditor::eClose_Click);
    eClose.setCancel(true);
}

void frmMenuEditor::Form_Load() {
    // The list is filled from the stored count, the same value Form_Unload writes back.
    FillMenuButtonList(project::MenuCount, *this);
}

void frmMenuEditor::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Cancel is never set, so closing is not refused. The list's length, after any adds and
    // removes, becomes the stored count.
    project::MenuCount = static_cast<int16_t>(eListOfButtons.ListCount());
}

void frmMenuEditor::eListOfButtons_Click() {
    const int p = eListOfButtons.ListIndex();
    // A negative index means no row is selected, and nothing is shown.
    if (p >= 0)
        ShowMenuButton(p + 1, *this);
}

void frmMenuEditor::eAddNew_Click() {
    const int c = eListOfButtons.ListCount();
    const int n = c + 1;
    // The new name comes from the new count: with three buttons listed it is New4. The same text
    // becomes the list entry, the button's name and its label.
    const QString name = QStringLiteral("New") + QString::number(n);
    eListOfButtons.AddItem(name);
    // The table is resized in place only when it has rows up to MenuAttr::Last. Otherwise it is
    // rebuilt below.
    if (project::MenuArray.dimensioned() && project::MenuArray.ubound1() >= project::MenuAttr::Last)
        project::MenuArray.redimPreserve(project::MenuAttr::Last, n);
    else {
        // A damaged table is read as empty cells and rebuilt to the list's length.
        rt::Table fresh(project::MenuAttr::Last, n);
        // Only attributes up to ButtonTargetFrame are copied from MenuCell; rows after that start
        // empty in the fresh table.
        for (int b = 1; b <= c; ++b)
            for (int a = 1; a <= project::MenuAttr::ButtonTargetFrame; ++a)
                fresh(a, b) = project::MenuCell(a, b);
        project::MenuArray = fresh;
    }
    // The Email option sets the new button's starting URL and its two type flags, and those flags
    // are always each other's opposite.
    const bool email = eEmail.Value();
    project::MenuArray(project::MenuAttr::ButtonName, n) = name;
    project::MenuArray(project::MenuAttr::ButtonLabel, n) = name;
    project::MenuArray(project::MenuAttr::ButtonUrl, n) =
        email ? QStringLiteral("mailto:") : QStringLiteral("Http://");
    project::MenuArray(project::MenuAttr::ButtonParameter, n) = QString();
    project::MenuArray(project::MenuAttr::ButtonTooltip, n) = QString();
    project::MenuArray(project::MenuAttr::ButtonIsNormal, n) = !email;
    project::MenuArray(project::MenuAttr::ButtonIsEmail, n) = email;
    project::MenuArray(project::MenuAttr::AddedInEditor, n) = false;
    project::MenuArray(project::MenuAttr::ButtonTargetFrame, n) = QStringLiteral("_self");
    // MenuEdited is called only after every cell of column n has been set.
    project::MenuEdited();
}

void frmMenuEditor::eApply_Click() {
    const int p = eListOfButtons.ListIndex();
    // Saves the edit boxes into button p + 1, and only when a row is selected.
    if (p >= 0)
        SaveMenuButton(p + 1, *this);
}

void frmMenuEditor::eRemove_Click() {
    RemoveMenuButton(*this);
}

void frmMenuEditor::eMoveFieldUp_Click() {
    MoveMenuButtonUp(*this);
}

void frmMenuEditor::eMoveFieldDown_Click() {
    MoveMenuButtonDown(*this);
}

void frmMenuEditor::eClose_Click() {
    forms::Unload(*this);
}

} // namespace generator
