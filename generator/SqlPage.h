#pragma once
// The SQL page: a protected visitor types any SQL statement, runs it against
// the project's database and sees the error or the first 100 rows, above a
// table of the page set's fields. Because it runs whatever it is given, it
// exists only in a password-protected application, carries its own access
// guard and runs a statement only from its own form: a POST that carries the
// session's token.

#include "project/Generation.h"

namespace generator {

// Writes B + "sql.asp" with its publish row when the project is protected;
// otherwise removes one an earlier Create left there and adds a task row
// saying why there is none. Throws rt::Error when the page cannot be written
// or the old one cannot be removed.
void CreateSqlPage(project::Generation& g);

// The task row of a Create that writes no SQL page for lack of protection.
inline const QString NoSqlPageTask =
    QStringLiteral("No SQL page was created: it runs any SQL statement, so it is only created "
                   "when the pages are password protected (Step 7)");

} // namespace generator
