// The design window's own-menu box and its menu editor button.
#include "styles/frmDesignMain.h"

#include "forms/Interaction.h"
#include "generator/frmMenuEditor.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "workbench/Main.h"
#include "workbench/ReadProject.h"
#include "workbench/frmMain.h"

namespace styles {

// When the main window names an output file other than the bare "*.asp" pattern, its file part
// becomes the generation's page name and EnsureMenu is called for it. The edit button then follows
// the box. Unticked disables it. Ticked with no menu initialised is refused with a message and the
// tick is cleared. Otherwise the button is enabled.
void frmDesignMain::eOwnMenuCreated_Click() {
    const workbench::frmMain* main = workbench::MainForm;
    const QString output = main ? main->eOutputfile.Text() : QString();
    if (!output.isEmpty() && output != QLatin1String("*.asp")) {
        project::G.AspFileName = platform::FilePart(output);
        const project::Project p = workbench::ReadProject(*main, *this);
        project::EnsureMenu(project::G.AspFileName, project::SqlPageWritten(p));
    }
    if (eOwnMenuCreated.Value() != 1) {
        eEditMenu.setEnabled(false);
    } else if (!project::MenuInitialised) {
        forms::MsgBox(QStringLiteral("You must first select as filename before you can edit the "
                                     "menu"),
                      forms::vbCritical | forms::vbOKOnly, platform::ProductName);
        eOwnMenuCreated.setValue(0);
    } else {
        eEditMenu.setEnabled(true);
    }
}

void frmDesignMain::eEditMenu_Click() {
    // Opens the menu editor modally, with this window as its owner.
    forms::Default<generator::frmMenuEditor>().Show(forms::vbModal, this);
}

} // namespace styles
