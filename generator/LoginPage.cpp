/*
 * Builds the login page of a password-protected application and the names and guard that the
 * admitted pages test. CreatePasswordPage fills the loginpage.asp template with the upper-cased
 * user name, a fresh salt, and the digest of the salt and the upper-cased password. It also writes
 * in the page's own digest function and the session key. AccessSessionKey feeds both the login
 * page and PageGuard, so the page that sets the admission and the pages that test it use one name.
 * Sha256Hex and NewSalt start libsodium before each use.
 */
#include "generator/LoginPage.h"

#include "generator/Encode.h"
#include "generator/MenuPage.h"
#include "generator/PageFile.h"
#include "generator/TemplatePage.h"
#include "generator/Templates.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"

#include <sodium.h>

namespace generator {

namespace {

// sodium_init returns 0 on the first start and 1 when already started, so calling it before every
// use costs nothing; only a negative result is a failure.
void needSodium() {
    if (sodium_init() < 0)
        throw rt::Error(rt::Error::InvalidProcedureCall,
                        QStringLiteral("The random number source cannot be started"));
}

} // namespace

// Drops DEFAULTDOC's first character, so an empty DEFAULTDOC gives an empty name.
QString LoginPageName(const project::Generation& g) {
    return g.DEFAULTDOC.mid(1);
}

QString AccessSessionName(const project::Generation& g) {
    // The parts are joined with newlines so that text cannot move between neighbouring fields and
    // give the same digest: "ab","c" and "a","bc" differ. The user name is upper-cased, so
    // retyping it in another case keeps the name.
    const QString project =
        QStringList{QStringLiteral("VORN login"), project::OutputFileName(g.p.eOutputfile),
                    g.p.eDatabases, g.p.eFinalDSN, VbsUCase(g.USERNAME)}
            .join(QLatin1Char('\n'));
    // Keeps the first 16 hex digits, which are 64 bits of the digest.
    return QStringLiteral("accessok_") + Sha256Hex(project).left(16);
}

QString AccessSessionKey(const project::Generation& g) {
    // A VBScript expression: the script path up to its last slash ("/shop/list.asp" gives
    // "/shop/"), joined to a string literal that opens with ":" here and is closed by the quote
    // appended below.
    return QStringLiteral("Left(Request.ServerVariables(\"SCRIPT_NAME\"), "
                          "InStrRev(Request.ServerVariables(\"SCRIPT_NAME\"), \"/\")) & \":") +
           AccessSessionName(g) + QLatin1Char('"');
}

QString PageGuard(const project::Generation& g) {
    // KEY goes in unquoted because AccessSessionKey is already an expression, while LOGIN is made
    // into VBScript text.
    return Fill(TemplateBlock(QStringLiteral("pageguard.vbs")),
                {{QStringLiteral("LOGIN"), VbsText(LoginPageName(g))},
                 {QStringLiteral("KEY"), AccessSessionKey(g)}});
}

// Maps each UTF-16 unit alone, so the length never changes.
QString VbsUCase(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString Sha256Hex(const QString& text) {
    needSodium();
    // Hashes the Windows-1252 bytes rather than UTF-8, because those are the bytes the page's
    // digest function works on.
    const QByteArray bytes = rt::toWindows1252(text);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

QString DigestFunctionText() {
    // The characters of bytes 128 to 255, in byte order: the page finds a
    // typed character's byte by its place here.
    QByteArray high;
    for (int b = 128; b < 256; ++b)
        high.append(static_cast<char>(b));
    return Fill(TemplateBlock(QStringLiteral("sha256.vbs")),
                {{QStringLiteral("HIGHBYTES"), rt::fromWindows1252(high)}});
}

QString NewSalt() {
    needSodium();
    unsigned char salt[16];
    // A new salt on every Create, so the page's digest changes even when the password does not.
    randombytes_buf(salt, sizeof salt);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(salt), sizeof salt).toHex());
}

void CreatePasswordPage(project::Generation& g) {
    if (!g.p.eNameEnablePassword)
        return;
    const QString path = project::OutputFolder(g.p.eOutputfile) + LoginPageName(g);
    const QString salt = NewSalt();
    // Compared as a Windows-1252 page holds them: a character outside the
    // code page as its reference.
    const QString user = CodePageReferences(VbsUCase(g.USERNAME));
    // Both are upper-cased here, so the page's check can only match input that is upper-cased the
    // same way.
    const QString password = CodePageReferences(VbsUCase(g.PASSWORD));
    PageFile out(path);
    WriteTemplatePage(
        out, g,
        Fill(Template(QStringLiteral("loginpage.asp")),
             {{QStringLiteral("USER"), VbsString(user)},
              {QStringLiteral("SALT"), salt},
              {QStringLiteral("KEY"), AccessSessionKey(g)},
              {QStringLiteral("MAXLENGTH"), QString::number(MaxLoginLength)},
              {QStringLiteral("DIGEST"), Sha256Hex(salt + password)},
              {QStringLiteral("MENU"), VbsText(g.DEFAULTDOC)},
              {QStringLiteral("SHA256"), DigestFunctionText()},
              {QStringLiteral("TEXT"), TemplateBlock(QStringLiteral("eCodePage.vbs"))},
              {QStringLiteral("HEADER"), g.HeaderStr},
              {QStringLiteral("ALIGN"), ContentCellAttributes(g.p.eEntryFormHorizontalAlignment,
                                                              g.p.eEntryFormVerticalAlignment)},
              {QStringLiteral("LOGIN"), LoginPageName(g)},
              {QStringLiteral("TITLE"), g.p.eLoginFromheader},
              {QStringLiteral("FOOTER"), g.FooterStr}}));
    // The page is written before its publish row, so a failed write throws before any row is
    // added.
    out.Close();
    g.Publish(path, QStringLiteral("This is the passwordpage where you have to enter your "
                                   "username and password to login"));
}

} // namespace generator
