#pragma once
// Encoders for what the writers put into generated text. The helper library
// of the generated application has the same rules for what the pages put out
// at run time.

#include <QString>

namespace generator {

// Text inside HTML, element content or a quoted attribute: & < > " '.
QString HtmlEncode(const QString& text);
// Text inside a JavaScript string literal in either quote, also inside an
// HTML script block or attribute: backslash, quotes, line breaks, "<" and ">"
// as escapes.
QString JsEncode(const QString& text);
// A VBScript string literal: quotes doubled, line breaks (which a literal
// cannot hold) made blanks, enclosed in quotes.
QString VbsString(const QString& text);
// The inside of a VBScript string literal (no enclosing quotes).
QString VbsText(const QString& text);

// A name or value in an address: its Windows-1252 bytes (the pages' code
// page, which the server decodes a query with) percent-encoded, all but
// letters, digits and "-_.". Safe inside any quote of HTML or script.
QString UrlEncode(const QString& text);

} // namespace generator
