#pragma once
// The style sheet of the generated application, and the design preview: a
// page that shows the current style table in a browser without generating
// the application.

#include "project/Generation.h"

#include <QString>

namespace generator {

// Writes "globalcss.css" from the project's style table, one rule per class
// of the style tree then the fixed list-button rules, and copies the classes'
// background pictures beside it: into the output folder (with its publish
// row), or into the preview folder. Throws rt::Error when the sheet cannot be
// written; a background picture that cannot be copied is passed over.
void CreateCSSFile(project::Generation& g, bool IsPreview = false);
// The Create's step: none when the user names a style sheet of their own.
void CreateCSSFileStep(project::Generation& g);

// The rule lines of one row of the style table (without the picture copy).
QStringList StyleRuleLines(const rt::Table& styles, int row);

// The program folder's "preview" folder.
QString PreviewFolder();

// Writes the preview page with its style sheet into the preview folder and
// returns the path of the page to open. The page is "preview.html": desktops
// hand ".asp" files to an editor. With a user style sheet named, that sheet
// is the preview's. Writes nothing outside the preview folder. Throws
// rt::Error when the page cannot be written.
QString CreatePreviewPage(project::Generation& g);

} // namespace generator
