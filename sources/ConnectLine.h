#pragma once
// Helpers of the connect line that the generated pages open their
// connection with (the main window's eFinalDSN).

#include <QString>

#include <optional>

namespace workbench {
class frmMain;
}

namespace sources {

// A text made fit to stand inside a VBScript string literal: every double
// quote doubled.
QString VbStringText(const QString& text);

// Whether a database name is the connection text that the ODBC import
// ("PROVIDER=MSDASQL;...") or the SQL Server import ("DSN=...;Database=...")
// leaves in the main window.
bool IsServerImportText(const QString& name);

// A connection text as it may be shown: the whole value of every item whose
// name holds "pwd", "passwd" or "password" (any case) becomes "****"; an
// empty value hides nothing. White space around a value is not part of it.
// An item is name=value and ends at ";"; a value in braces
// ("}}" a brace inside) or in quotes (the quote doubled inside) runs to its
// closing mark, and what follows that up to the ";" still belongs to it. The
// braced or quoted value of another item is masked the same way (ADO nests
// the driver's text in one). The server test page masks with the same rule.
QString MaskConnectionText(const QString& text);

// A connect line or connection text as it may be shown in a tip or a box: a
// page's connect line ("conntemp.open ...") has the connection texts in its
// string literals masked, any other text is masked whole.
QString HidePasswords(const QString& line);

// The connect line that the chosen connection option builds from the name
// box eDSNName; nothing for the MySQL option, whose line comes from its own
// four boxes, nor when no option is chosen.
std::optional<QString> NamedConnectLine(const workbench::frmMain& m);

// Whether the connect line is the one built from an empty (or blank) name
// box: it opens no database. A line the user wrote in its place is the
// user's to judge.
bool ConnectLineLacksName(const workbench::frmMain& m);

} // namespace sources
