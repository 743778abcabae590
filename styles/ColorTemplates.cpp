/*
 * Loads and saves colour templates, files holding the whole style table as one value record,
 * through the caller's common dialog request. Loading reads and checks the whole file before
 * AdoptLoadedStyleTable puts it in place of CSSStyle, and then the design window shows its first
 * class again. Saving writes CSSStyle and then lists the texts the file could not keep as typed.
 * The two menu handlers at the end pass the design window's own dialog request.
 */
#include "styles/ColorTemplates.h"

#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "runtime/Error.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"

namespace styles {

namespace {

QString programFolderText() {
    return QString::fromStdString(platform::ProgramFolder().string());
}

// The style table a template file holds; throws rt::Error when the file is
// damaged or holds anything but a whole style table.
rt::Table readColorTemplate(const QString& file) {
    rt::Value value = project::LoadVarFromFile(file.toStdString());
    if (!value.isTable())
        throw rt::Error(rt::Error::BadFileFormat,
                        QStringLiteral("Bad file format: %1 holds no style table").arg(file));
    rt::Table table = value.table();
    try {
        project::CheckStyleTable(table);
    } catch (const rt::Error& e) {
        throw rt::Error(e.number(),
                        e.description() + QStringLiteral(" (") + file + QLatin1Char(')'));
    }
    return table;
}

} // namespace

void LoadColorTemplate(forms::FileDialogRequest& dialog, frmDesignMain& design) {
    dialog.kind = forms::FileDialogRequest::Open;
    dialog.fileName = QStringLiteral("*.vnt");
    dialog.filter = QStringLiteral("Vorn color templates (*.vnt)|*.vnt");
    dialog.title = QStringLiteral("Select VORN color template to open");
    dialog.initDir = programFolderText();
    // An empty optional means the dialog was cancelled. Otherwise the chosen name is stored in the
    // request, so the next dialog starts from it.
    const auto chosen = forms::interaction().fileDialog(dialog);
    if (!chosen)
        return;
    dialog.fileName = *chosen;
    // A name left empty, or at the "*.vnt" pattern in any case, names no file to read.
    if (chosen->isEmpty() || chosen->compare(QLatin1String("*.vnt"), Qt::CaseInsensitive) == 0)
        return;

    // The wait cursor lasts until the function returns, covering the read, the adoption and the
    // redisplay.
    forms::WaitCursor wait;
    rt::Table table;
    try {
        table = readColorTemplate(*chosen);
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Color template not loaded, on Loadcolortemplate"));
        return;
    }
    // Adoption happens only after a complete, checked read, so a refused file leaves CSSStyle
    // untouched.
    AdoptLoadedStyleTable(std::move(table),
                          QStringLiteral("Color template loaded, on Loadcolortemplate"));
    LoadCSSClass(design, QString(), -1);
}

void SaveColorTemplate(forms::FileDialogRequest& dialog) {
    dialog.kind = forms::FileDialogRequest::Save;
    dialog.filter = QStringLiteral("Template files (*.vnt)|*.vnt|");
    dialog.title = QStringLiteral("Select ASP color template should be saved");
    dialog.fileName =
        platform::WithTrailingSeparator(programFolderText()) + QStringLiteral("*.vnt");
    dialog.initDir = programFolderText();
    const auto chosen = forms::interaction().fileDialog(dialog);
    if (!chosen)
        return;
    dialog.fileName = *chosen;
    // A dialog left at the pattern names no file.
    if (chosen->isEmpty() || chosen->contains(QLatin1Char('*')))
        return;

    const QString file = platform::WithDefaultExtension(*chosen, QStringLiteral("vnt"));
    try {
        // The not-kept report comes only after the write returned. A write that throws goes to the
        // message below instead.
        project::SaveVarToFile(file.toStdString(), rt::Value(project::CSSStyle));
        ReportTextsNotKept(project::StyleTextsNotKept(), file,
                           QStringLiteral("Color template saved, on Savecurrentprofileastemplate"));
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Color template not saved, on Savecurrentprofileastemplate"));
    }
}

void frmDesignMain::Loadcolortemplate_Click() {
    LoadColorTemplate(dlgCommonDialog.file, *this);
}

void frmDesignMain::Savecurrentprofileastemplate_Click() {
    SaveColorTemplate(dlgCommonDialog.file);
}

} // namespace styles
