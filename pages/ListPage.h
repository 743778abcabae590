#pragma once
// The list page and the search page of the generated application: one writer
// for both, since they differ only in a few texts and in the search rows.
// Every value a request or a record brings reaches SQL through the helper
// library's checks and literals, and HTML or script through its encoders;
// field names go into the page quoted for SQL, escaped for VBScript, HTML and
// JavaScript at the place they stand, and search values live in variables
// named by position, so any name the import accepts gives a page that runs.

#include "project/Generation.h"

namespace pages {

// Writes <base>list.asp (IsSearch false) or <base>search.asp, and its publish
// row. Throws rt::Error naming the file when it cannot be written.
void CreateListOrSearchPage(project::Generation& g, bool IsSearch);

// The two steps of the Create's writer table.
void CreateListPage(project::Generation& g);
void CreateSearchPage(project::Generation& g);

// The records per page a page starts with: the option when it is a whole
// number from 1 to 1000, else 5.
int DefaultRecordsPerPage(const QString& option);

} // namespace pages
