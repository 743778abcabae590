#pragma once
// The printable record page (formprint.asp): the record the query's key
// names, as a plain table of labels and values that the browser prints as
// soon as the page has loaded, with a button back to the record form page.
// It leaves the record in the same session values the form page uses.

#include "project/Generation.h"

namespace pages {

// Writes B + "formprint.asp" and its publish row. Throws rt::Error naming
// the file when it cannot be written.
void CreateFormPrintPage(project::Generation& g);

} // namespace pages
