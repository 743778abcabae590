#pragma once
// The Create command: reads the project once, settles the DSN-less database
// copy, builds the generation state and runs the page writers in a fixed
// order, each under its box; then fills the two publish grids.

#include "project/Generation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace workbench {
class frmMain;
}

namespace generator {

// One writer of the Create, in driver order. A step without a flag always
// runs.
struct WriterStep {
    project::CheckValue project::Project::*flag;
    QString progressText;
    void (*write)(project::Generation& g);
};
const std::vector<WriterStep>& WriterSteps();
// Whether a step runs for the project: its box is set, it has none, or it is
// the helper library or login page of a protected project.
bool StepRuns(const WriterStep& step, const project::Project& p);

// The chosen fields as the pages see them.
struct FieldBuild {
    rt::Table FieldsArray;              // (0 To L, 0 To 4)
    std::optional<QString> MainKeyType; // unset when the key's type is unknown
    int tableFieldCount = 0;            // fields of the Access table (progress)
    QStringList missing;                // chosen fields the table does not have
};

// Builds FieldsArray and the key's type word from the Access table (Access
// source) or the imported field and key tables (other sources). Throws
// rt::Error when the Access file or table cannot be read.
FieldBuild BuildFieldsArray(const project::Project& p);

// What the project must also satisfy before anything is asked or written;
// returns the problem ("" when none) and the tab that holds it.
struct Refusal {
    QString text;
    int tab = 0;
};
Refusal CreateRefusal(const project::Generation& g);

// The progress texts of the last Create, in order (for tests and the log).
extern QStringList ProgressLog;

// The project and the program options as a Create reads them; the start
// page name and page size keep the last Create's values (the preview).
project::Generation ReadGeneration(const workbench::frmMain& frm);

// The design preview command's work: writes the preview and returns the page.
QString RunPreview(const workbench::frmMain& frm);

// The whole command; the main window's Create button runs it.
void RunCreate(workbench::frmMain& frm);

} // namespace generator
