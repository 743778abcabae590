#pragma once
// Helpers of the connect line that the generated pages open their
// connection with (the main window's eFinalDSN).

#include <QString>

namespace sources {

// A text made fit to stand inside a VBScript string literal: every double
// quote doubled.
QString VbStringText(const QString& text);

// Whether a database name is a connection text ("key=value;..."), as the
// server imports leave it, rather than a data source, variable or file name.
bool IsConnectionText(const QString& name);

// The line as it may be shown in a tip: the value of every pwd= or
// password= key replaced by asterisks.
QString HidePasswords(const QString& line);

} // namespace sources
