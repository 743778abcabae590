#pragma once
// Reading a MySQL server's databases, tables, columns and unique keys into
// the MySQL import dialog, and the map from MySQL column types to the
// project's type words.
//
// Every listing connects anew with the values it is given, runs the server's
// SHOW statements, fills the dialog and closes the connection. It returns a
// failure text, empty on success, for the dialog to show.

#include <QString>

#include <exception>

namespace forms {
class ComboBox;
class Form;
} // namespace forms

namespace sources {

class frmMySql;

// "(None)" and then every data source name the driver manager lists; the
// first entry selected. Nothing is reported: on failure "(None)" stands alone.
void GetDSNs(forms::ComboBox& ecboDSNList);
// The same on a dialog's box named ecboDSNList.
void GetDSNs(forms::Form& dialog);

// Signs in naming DatabaseName and lists the server's databases.
QString ListMySQLDatabases(frmMySql& dialog, const QString& DSN, const QString& UID,
                           const QString& PWD, const QString& DatabaseName);
// The tables of the dialog's eSelectedDatabaseName.
QString ListMySQLTables(frmMySql& dialog, const QString& DSN, const QString& UID,
                        const QString& PWD);
// The columns and unique key columns of eSelectedTable; key columns leave
// the field grid, their types stay with the dialog.
QString ListMySQLFieldsAndKeys(frmMySql& dialog, const QString& DSN, const QString& UID,
                               const QString& PWD);

// Type word and display size of a column type as the server writes it
// ("varchar(30)", "int(11) unsigned"). A base name the map does not know
// leaves both outputs as they were.
void MySQLTypeToFieldType(const QString& TypeText, QString& FieldType, QString& DisplaySize);

// The connect text of a listing, "ODBC;DSN=...;database=...;uid=...;pwd=...",
// every value brace-quoted where it could end its attribute early.
QString MySqlConnectText(const QString& DSN, const QString& Database, const QString& UID,
                         const QString& PWD);
// A database or table name as it goes into a SHOW statement: in backticks,
// embedded backticks doubled.
QString QuoteMySqlName(const QString& name);

// The failure text of a step that stopped: the error's description, CR LF,
// then the blocks of MySqlErrorBlocks.
QString MySqlFailureText(const std::exception& error);
// One block per diagnostic record: "Error number: ", its native number, CR,
// its message, CR LF.
QString MySqlErrorBlocks(const std::exception& error);

} // namespace sources
