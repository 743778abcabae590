#pragma once
// The start page of the generated application: a title bar and one button
// per entry of the menu.

#include "project/Generation.h"

namespace generator {

// The content cell's attributes for the alignment pair ("" for none).
QString ContentCellAttributes(const QString& horizontal, const QString& vertical);

// Writes DEFAULTDOC into the output folder from g.MenuArray and g.MenuCount,
// with its publish row. Throws rt::Error when the page cannot be written.
void CreateDefaultPage(project::Generation& g);

} // namespace generator
