#pragma once
// The login page of a password-protected application, and the access guard
// the protected pages carry. The page holds no password: only a random salt
// and the SHA-256 digest of the salt followed by the upper-cased password;
// it compares that with the digest of what the visitor typed, worked out by
// a digest function written into the page.

#include "project/Generation.h"

#include <QByteArray>
#include <QString>

namespace generator {

// Writes the login page (DEFAULTDOC less its first character) with its
// publish row; writes nothing without password protection. Throws rt::Error
// when the page cannot be written.
void CreatePasswordPage(project::Generation& g);

// The login page's file name.
QString LoginPageName(const project::Generation& g);

// The session variable that marks a visitor as admitted: "accessok" and a
// digest of what tells this application apart from another one published
// into the same web application (page name, table, connect line, user), so
// that one login opens only its own pages. The same for every Create of one
// project, so pages written by different Creates agree.
QString AccessSessionName(const project::Generation& g);

// The name the pages keep the admission under, as a VBScript expression:
// the folder of the page's address on the server, a colon and
// AccessSessionName, as "/shop/:accessok_0123456789abcdef". Copies of one
// project in two folders (another password, say) admit apart; a Create
// that rewrites the pages in place keeps its visitors signed in.
QString AccessSessionKey(const project::Generation& g);

// The longest user name and password the login page takes; longer ones are
// refused before any digest is worked out.
constexpr int MaxLoginLength = 100;

// The server lines that send a visitor who has not logged in to the login
// page and end the page (for pages that do not rely on the helper library's
// guard alone).
QString PageGuard(const project::Generation& g);

// Upper case as the pages' UCase gives it, for the letters of Windows-1252.
QString VbsUCase(const QString& text);

// SHA-256 of the text's Windows-1252 bytes, as 64 lower-case hex digits;
// the same as the page's Sha256Hex.
QString Sha256Hex(const QString& text);

// The page's digest function (VBScript).
QString DigestFunctionText();

// A fresh random salt as 32 lower-case hex digits.
QString NewSalt();

} // namespace generator
