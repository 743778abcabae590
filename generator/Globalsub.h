#pragma once
// The server-side helper library "globalsub.asp" of the generated
// application and the button pictures beside it. The library is a list of
// sections: most copy whole blocks from generator/templates/, a few are
// generated from the project (the access guard, the database's quoting
// rules, the two lookup functions with the project's connection). A new
// block is a new template file named in the section table.

#include "project/Generation.h"

#include <QString>
#include <QStringList>

namespace generator {

// Writes the eight button pictures and "globalsub.asp" into the output
// folder, each followed by its publish row. Throws rt::Error naming the file
// that cannot be written; the files written before it stay.
void CreateGlobalSub(project::Generation& g);

// The library's lines, in file order.
QStringList GlobalSubLines(const project::Generation& g);

// The connection argument of the library's own connections: the connect
// line less one leading "conntemp.open" (any case), the rest as typed, so a
// password or a path keeps its case.
QString ConnectionArgument(const QString& finalDsn);

// The template of the one SqlDate of the project's date option; "" when no
// option is set.
QString DateBlockName(const project::Project& p);

inline const QString GlobalSubFile = QStringLiteral("globalsub.asp");
inline const QString GlobalSubDescription =
    QStringLiteral("Here are all the programming functions for VORN stored");

} // namespace generator
