#pragma once
// Helpers of the connect line that the generated pages open their
// connection with (the main window's eFinalDSN).

#include <QString>

namespace sources {

// A text made fit to stand inside a VBScript string literal: every double
// quote doubled.
QString VbStringText(const QString& text);

// Whether a database name is the connection text that the ODBC import
// ("PROVIDER=MSDASQL;...") or the SQL Server import ("DSN=...;Database=...")
// leaves in the main window.
bool IsServerImportText(const QString& name);

// The line as it may be shown in a tip: the value of every pwd= or
// password= key replaced by asterisks.
QString HidePasswords(const QString& line);

} // namespace sources
