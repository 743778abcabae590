#pragma once
// The server test page "debug.asp": opened on the web server after
// publishing, it reports the server and, from a post of its own form with the
// session's token, whether the project's connection opens, whether the table
// can be read and written, and whether the picture folder takes a new file.
// It stands alone (no helper library); connection texts it shows have their
// passwords masked, texts that may name the server's folders are shown only
// behind the login or on the server itself, and a protected project's page
// carries the access guard.

#include "project/Generation.h"
// ConnectionArgument, shared with the library's connections.
#include "generator/Globalsub.h"

#include <QString>

namespace generator {

// Writes F + "debug.asp" and its publish row. Throws rt::Error when the page
// cannot be written.
void CreateDebugPage(project::Generation& g);

} // namespace generator
