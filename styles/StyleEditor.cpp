// The style tab of the design window: the editor controls are a working copy
// of one class that reaches the style table only through the two Apply
// commands; tree clicks, resets and loads overwrite it without asking.
#include "platform/Version.h"
#include "project/StyleTable.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"

namespace styles {

// Called once from the constructor. The typed font boxes refresh the preview on Change, so each
// keystroke shows at once. The list boxes and the side check boxes refresh on Click. The
// fixed-size list has its own handler because it must first copy its width to the four sides.
void frmDesignMain::connectStyleTab() {
    eCSSTreeView.NodeClick.connect(this, &frmDesignMain::eCSSTreeView_NodeClick);

    auto refresh = [this] { RefreshStylePreview(*this); };
    for (forms::ComboBox* typed : {&eClassFontname, &eClassFontsize, &eClassFontstyle})
        typed->Change.connect(refresh);
    for (forms::ComboBox* chosen :
         {&eClassBorder, &eClassBorderType, &eClassTopborderSize, &eClassRightborderSize,
          &eClassLeftborderSize, &eClassButtomborderSize})
        chosen->Click.connect(refresh);
    for (forms::CheckBox* side :
         {&eClassTopborder, &eClassRightborder, &eClassLeftborder, &eClassButtomborder})
        side->Click.connect(refresh);
    eClassborderFixedSize.Click.connect(this, &frmDesignMain::eClassborderFixedSize_Click);

    const std::pair<forms::CommandButton*, ColorBox*> pickers[] = {
        {&eClassSelectColor, &eClassFontColor},
        {&eClassSelectBGColor, &eClassBackgroundColor},
        {&eClassTopborderColorSelect, &eClassTopborderColor},
        {&eClassRightborderColorSelect, &eClassRightborderColor},
        {&eClassLeftborderColorSelect, &eClassLeftborderColor},
        {&eClassButtombordercolorselect, &eClassButtombordercolor},
        {&eClassBorderColorSelect, &eClassBorderColor},
    };
    for (const auto& [button, box] : pickers)
        button->Click.connect([this, box = box] { PickClassColor(*box); });

    eGetBackgroundpic.Click.connect(this, &frmDesignMain::eGetBackgroundpic_Click);
    eApplyStyle.Click.connect(this, &frmDesignMain::eApplyStyle_Click);
    eApplyStyleAllClass.Click.connect(this, &frmDesignMain::eApplyStyleAllClass_Click);
    eResetCSSStyle.Click.connect(this, &frmDesignMain::eResetCSSStyle_Click);
}

void frmDesignMain::eCSSTreeView_NodeClick(forms::TreeNode& Node) {
    // Overwrites whatever the editor holds with the clicked node's class, so edits that were not
    // applied are lost.
    LoadCSSClass(*this, Node.Key(), 0);
    RefreshStylePreview(*this);
}

void frmDesignMain::eClassborderFixedSize_Click() {
    // One width goes to all four side lists: choosing "3" sets top, bottom, left and right to "3"
    // before the preview redraws.
    const QString width = eClassborderFixedSize.Text();
    for (forms::ComboBox* side : {&eClassTopborderSize, &eClassButtomborderSize,
                                  &eClassLeftborderSize, &eClassRightborderSize})
        side->setText(width);
    RefreshStylePreview(*this);
}

void frmDesignMain::eApplyStyle_Click() {
    // A class name that no row has stores nothing.
    const QString key = eClassname.Text();
    // Rows run from 1 through StyleRows inclusive. Every row whose key equals the class name is
    // stored, so duplicate keys are all updated.
    for (int r = 1, last = StyleRows(*this); r <= last; ++r)
        if (project::CSSStyle.at(r, project::ClassKey).toString() == key)
            StoreEditorInRow(*this, r);
    RefreshStylePreview(*this);
    eCSSTreeView.SetFocus();
}

void frmDesignMain::eApplyStyleAllClass_Click() {
    const forms::TreeNode* selected = eCSSTreeView.SelectedItem();
    // With no tree node selected there is no kind to match, and nothing is stored.
    if (!selected)
        return;
    // Each row whose key has the same kind as the selected node gets the editor's values,
    // including the selected class itself.
    const QString kind = project::StyleClassKind(selected->Key());
    for (int r = 1, last = StyleRows(*this); r <= last; ++r)
        if (project::StyleClassKind(project::CSSStyle.at(r, project::ClassKey).toString()) == kind)
            StoreEditorInRow(*this, r);
}

void frmDesignMain::eResetCSSStyle_Click() {
    // Only OK goes on; Cancel or closing the box leaves both the table and the editor untouched.
    if (forms::MsgBox(QStringLiteral("Are you sure that you want to reset your CSS styles ?"),
                      forms::vbOKCancel | forms::vbQuestion, platform::AppTitle) != forms::vbOK)
        return;
    ResetCSSStyles(*this);
    LoadCSSClass(*this, QString(), -1);
}

void frmDesignMain::PickClassColor(ColorBox& box) {
    // An empty box starts the dialog at the colour it showed last.
    if (!box.Text().isEmpty())
        dlgCommonDialog.Color = box.BackColor();
    const auto chosen = forms::interaction().colorDialog(dlgCommonDialog.Color, QString());
    // Cancel leaves the box and the remembered dialog colour as they were.
    if (!chosen)
        return;
    dlgCommonDialog.Color = *chosen;
    // Back and fore get the same colour, so the box shows a solid swatch with its HTML text
    // painted in that same colour.
    box.setBackColor(*chosen);
    box.setForeColor(*chosen);
    box.setText(project::ColorToHtml(*chosen));
    RefreshStylePreview(*this);
}

void frmDesignMain::eGetBackgroundpic_Click() {
    // This is the shared request, so any field set here stays set for the next file dialog.
    forms::FileDialogRequest& d = dlgCommonDialog.file;
    d.kind = forms::FileDialogRequest::Open;
    d.fileName = QStringLiteral("*.gif");
    d.filter = QStringLiteral("Gif files (*.gif)|*.gif|Jpeg files (*.jpg)|*.jpg");
    d.title = QStringLiteral("Select background picture");
    const auto chosen = forms::interaction().fileDialog(d);
    if (!chosen)
        return;
    d.fileName = *chosen;
    // The chosen name is kept in the request even when it is rejected here. An empty result or a
    // bare pattern leaves eClassBackgroundPicName unchanged.
    if (chosen->isEmpty() || *chosen == QLatin1String("*.jpg") || *chosen == QLatin1String("*.gif"))
        return;
    eClassBackgroundPicName.setText(*chosen);
}

} // namespace styles
