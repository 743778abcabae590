#pragma once
// A page written from a filled template: the page start, then one line of
// the template, one line of the page; a line that is just "{HEAD}" becomes the head block, one that
// is just "{FRAMES}" the headers that keep the page out of other sites'
// frames (inside a script block, before any output).

#include "generator/PageFile.h"
#include "project/Generation.h"

#include <QString>

namespace generator {

void WriteTemplatePage(PageFile& out, const project::Generation& g, const QString& filled);

} // namespace generator
