// Main window commands: output file, style sheet, design window, publish grids, menus.
#include "forms/Interaction.h"
#include "platform/Paths.h"
#include "project/MenuTable.h"
#include "project/Options.h"
#include "styles/CSSSytelmodules.h"
#include "styles/ColorTemplates.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "workbench/frmAbout.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include "workbench/frmMain.h"
#include "workbench/frmOptions.h"

#include <QtGlobal>

// The files the tool ships into its program folder (the tip file). They are
// registered from this unit because it is always linked into the program,
// and before main() seeds the folder.
[[maybe_unused]] static const int programFolderFiles = [] {
    Q_INIT_RESOURCE(programfolder);
    return 0;
}();

namespace workbench {

namespace {

// Design window pages.
enum DesignPage : int {
    StylePage = 0,
    HeadersAndFootersPage = 1,
    FormHeadersPage = 2,
    FormAlignmentPage = 3,
    MenuOptionsPage = 4,
    LabelQuickEditPage = 5,
};

void showDesignPage(int page) {
    auto& design = forms::Default<styles::frmDesignMain>();
    design.Show(forms::vbModeless);
    design.eCSSStyleTab.setTab(page);
}

// The text of a grid's current cell; empty when the grid has no such cell.
QString currentCellText(const forms::Grid& grid) {
    if (grid.Row() < 0 || grid.Row() >= grid.Rows() || grid.Col() < 0 || grid.Col() >= grid.Cols())
        return QString();
    return grid.Text();
}

} // namespace

void frmMain::eGetAspFile_Click() {
    const QString current = eOutputfile.Text();
    const QString startName =
        current.isEmpty()
            ? platform::WithTrailingSeparator(project::GetOption(project::PathDestination)) +
                  QStringLiteral("*.asp")
            : platform::FolderPart(current) + QStringLiteral("*.asp");

    dlgCommonDialog.kind = forms::FileDialogRequest::Save;
    dlgCommonDialog.fileName = startName;
    dlgCommonDialog.filter = QStringLiteral("*.asp");
    dlgCommonDialog.title = QStringLiteral("Select ASP file where source should be created");
    const auto chosen = forms::interaction().fileDialog(dlgCommonDialog);
    if (!chosen)
        return;
    dlgCommonDialog.fileName = *chosen;
    if (chosen->isEmpty() || chosen->contains(QLatin1Char('*')) ||
        *chosen == QLatin1String("*.asp"))
        return;
    eOutputfile.setText(platform::WithDefaultExtension(*chosen, QStringLiteral("asp")));
}

void frmMain::eOutputfile_Change() {
    // Without an output file the start-page menu has to be built again.
    if (eOutputfile.Text().isEmpty())
        project::MenuInitialised = false;
}

void frmMain::eGetCSSfile_Click() {
    dlgCommonDialog.kind = forms::FileDialogRequest::Open;
    dlgCommonDialog.fileName = QStringLiteral("*.css");
    dlgCommonDialog.filter = QStringLiteral("CSS files (*.css)|*.css");
    dlgCommonDialog.title =
        QStringLiteral("Select the style sheet (CSS file) your pages should use");
    const auto chosen = forms::interaction().fileDialog(dlgCommonDialog);
    if (!chosen)
        return;
    dlgCommonDialog.fileName = *chosen;
    if (chosen->isEmpty() || *chosen == QLatin1String("*.css"))
        return;
    eStyleSheetFilename.setText(*chosen);
}

void frmMain::eEditStyle_Click() {
    showDesignPage(StylePage);
}

void frmMain::eShowPageheaderAndFooters_Click() {
    showDesignPage(HeadersAndFootersPage);
}

void frmMain::eSetformpagesheaders_Click() {
    showDesignPage(FormHeadersPage);
}

void frmMain::eSetFromAlignment_Click() {
    showDesignPage(FormAlignmentPage);
}

void frmMain::eSetmenuFormat_Click() {
    showDesignPage(MenuOptionsPage);
}

void frmMain::eQuickLabelEdit_Click() {
    showDesignPage(LabelQuickEditPage);
}

void frmMain::eFilesToPublish_Click() {
    eShowtext.setText(currentCellText(eFilesToPublish));
}

void frmMain::eTasktodo_Click() {
    eShowtext.setText(currentCellText(eTasktodo));
}

void frmMain::mnuProgramoptions_Click() {
    forms::Default<frmOptions>().Show(forms::vbModal, this);
}

namespace {

// Opens a profile manager modally; a profile loaded there may have replaced
// the style table, so the style editor shows it afresh afterwards.
template <class Manager> void showProfileManager(frmMain& m) {
    forms::Default<frmAdvanceFieldProperties>().Hide();
    forms::Default<frmFieldvalidation>().Hide();
    m.eShowadvanceProperties.setValue(0);
    m.eShowFieldValidationOptions.setValue(0);
    forms::Default<Manager>().Show(forms::vbModal, &m);
    styles::LoadCSSClass(forms::Default<styles::frmDesignMain>(), QString(), -1);
}

} // namespace

void frmMain::Applicationprofile_Click() {
    showProfileManager<styles::frmProfiles>(*this);
}

void frmMain::Colourprofile_Click() {
    showProfileManager<styles::frmProfilesColor>(*this);
}

void frmMain::Loadcolortemplate_Click() {
    styles::LoadColorTemplate(dlgCommonDialog, forms::Default<styles::frmDesignMain>());
}

void frmMain::mnuHelpAbout_Click() {
    forms::Default<frmAbout>().Show(forms::vbModal, this);
}

} // namespace workbench
