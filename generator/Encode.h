#pragma once
// Encoders for what the writers put into generated text. The helper library
// of the generated application has the same rules for what the pages put out
// at run time. The pages are Windows-1252: a character the code page lacks
// goes as a numeric character reference in HTML, an escape in script, and
// the reference percent-encoded in an address, which is what a Windows-1252
// form sends for it and what the pages read back as the character.

#include <QString>

namespace generator {

// Each character a Windows-1252 page cannot hold as "&#N;" (N its code
// point, one for a surrogate pair); the rest as it is.
QString CodePageReferences(const QString& text);
// Text inside HTML, element content or a quoted attribute: & < > " ', and
// characters outside Windows-1252 as references.
QString HtmlEncode(const QString& text);
// Text inside a JavaScript string literal in either quote, also inside an
// HTML script block or attribute: backslash, quotes, line breaks, "<", ">"
// and "&" as escapes, characters outside Windows-1252 as \uXXXX (a surrogate
// pair as two).
QString JsEncode(const QString& text);
// A VBScript string literal: quotes doubled, line breaks (which a literal
// cannot hold) made blanks, enclosed in quotes.
QString VbsString(const QString& text);
// The inside of a VBScript string literal (no enclosing quotes).
QString VbsText(const QString& text);

// A name or value in an address: its Windows-1252 bytes (the pages' code
// page, which the server decodes a query with) percent-encoded, all but
// letters, digits and "-_.", with CodePageReferences first. Safe inside any
// quote of HTML or script.
QString UrlEncode(const QString& text);

} // namespace generator
