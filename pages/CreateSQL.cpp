/*
 * Builds the form page's record-command script for the code window without running a Create.
 * CreateSQLManuelly checks the fields, reads the project into a fresh Generation, builds the field
 * table, sets the sort clause and asks FormScriptLines for the code-window variant. The main
 * window's button shows the result in the modeless code window, which stays empty after a failure.
 */
#include "pages/CreateSQL.h"

#include "forms/Form.h"
#include "forms/Interaction.h"
#include "generator/CHeckFIeldOutIsCorrect.h"
#include "generator/CreateCommand.h"
#include "generator/PageHead.h"
#include "pages/FormPage.h"
#include "pages/frmCreateSQL.h"
#include "runtime/Error.h"
#include "workbench/Main.h"
#include "workbench/ReadProject.h"
#include "workbench/frmMain.h"

namespace pages {

QString CreateSQLManuelly(workbench::frmMain& frm) {
    QString Msg;
    generator::CHeckFIeldOutIsCorrect(frm, Msg);
    if (!Msg.isEmpty())
        return QString();

    project::Generation g;
    g.p = workbench::ReadProject(frm);
    g.AspFileName = project::OutputFileName(g.p.eOutputfile);
    const generator::FieldBuild fields = generator::BuildFieldsArray(g.p);
    // One progress call is made for each table field of such a database; the loop does nothing
    // else.
    if (g.p.isAccess())
        for (int i = 0; i < fields.tableFieldCount; ++i)
            workbench::ShowProgress(QStringLiteral("Converting the the mainkey"), false, false);
    g.FieldsArray = fields.FieldsArray;
    // The sort table starts as a copy of the field table.
    g.SortArray = fields.FieldsArray;
    // A key of unknown type keeps the type of the last Create.
    g.MainKeyType = fields.MainKeyType.value_or(project::G.MainKeyType);
    g.SqlSort = generator::SqlSortOf(g);

    return FormScriptLines(g, ScriptUse::CodeWindow).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n");
}

} // namespace pages

// The main window's button that opens the code window.
namespace workbench {

void frmMain::eCreateSQL_Click() {
    auto& window = forms::Default<pages::frmCreateSQL>();
    // The window is hidden before the build and shown again afterwards, also after a failure.
    window.Hide();
    QString code;
    try {
        code = pages::CreateSQLManuelly(*this);
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("VORN, on eCreateSQL"));
    }
    window.eSQLText.setText(code);
    window.Show(forms::vbModeless);
}

} // namespace workbench
