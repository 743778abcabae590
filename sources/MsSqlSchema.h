#pragma once
// Reading a SQL Server database's schema into the SQL Server import dialog:
// its databases, the tables of one database, and one table's fields and
// index columns. Each command of the dialog opens its own connection through
// the data source, fills the dialog and closes the connection again.

#include <QString>

#include <exception>
#include <optional>

namespace sources {

// Sizes shown in the field grid never exceed this.
constexpr int MsSqlMaxFieldSize = 255;

// How a column of an ADO type is imported: its type word (empty: the column
// is left out), its size text and the type's name shown in the grid. Wide
// text types count as their narrow twins, so that the text columns of a
// Unicode driver are imported; the size is at most "255".
struct MsSqlFieldType {
    QString typeWord;
    QString size;
    QString typeName;
};
MsSqlFieldType MsSqlFieldTypeOf(int adoType, qint64 definedSize);

// "PROVIDER=MSDASQL;DSN=...;[Initial catalog=...;]UID=...;PWD=...;", each
// value brace-quoted where it could end its element early. Without a
// database the catalog element is left out.
QString MsSqlConnectString(const QString& DSN, const std::optional<QString>& Database,
                           const QString& UID, const QString& PWD);

// The connection text the generated pages open:
// "DSN=...;Database=...;UID=...;PWD=...;", values quoted as above.
QString MsSqlPageConnectText(const QString& DSN, const QString& Database, const QString& UID,
                             const QString& PWD);

// The message of a failed schema command: the error's description and a
// line break.
QString MsSqlFailureText(const std::exception& error);

} // namespace sources
