/*
 * Writes the server test page by filling the "debugpage.asp" template with the project's
 * connection argument, its table name both as a VBScript literal and in the database's name
 * quoting, the picture folder, its own copy of the session-token functions and a True/False
 * protected flag. When the project has a password, the access guard goes first; the file is
 * closed, then its publish row is added.
 */
#include "generator/DebugPage.h"

#include "generator/Encode.h"
#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/PageFile.h"
#include "generator/TemplatePage.h"
#include "generator/Templates.h"

namespace generator {

void CreateDebugPage(project::Generation& g) {
    const QString path = project::OutputFolder(g.p.eOutputfile) + QStringLiteral("debug.asp");
    PageFile out(path);
    // The guard gets its own line end so that the template's first line is not joined onto it; an
    // unprotected project gets an empty string.
    const QString guard = g.p.eNameEnablePassword ? PageGuard(g) + QLatin1Char('\n') : QString();
    WriteTemplatePage(
        out, g,
        Fill(Template(QStringLiteral("debugpage.asp")),
             {{QStringLiteral("GUARD"), guard},
              {QStringLiteral("DSN"), ConnectionArgument(g.p.eFinalDSN)},
              {QStringLiteral("TABLE"), VbsString(g.p.eDatabases)},
              {QStringLiteral("IMAGEDIR"), VbsString(g.p.eLocationOfPicfilesOnServer)},
              {QStringLiteral("TABLESQL"), VbsString(g.quoteTable(g.p.eDatabases))},
              // The same session token as the library's pages; this page
              // stands alone, so it carries its own copy of the functions.
              {QStringLiteral("TOKEN"), TemplateBlock(QStringLiteral("eRequestToken.vbs"))},
              {QStringLiteral("PROTECTED"),
               g.p.eNameEnablePassword ? QStringLiteral("True") : QStringLiteral("False")}}));
    out.Close();
    g.Publish(path, QStringLiteral("This is the page where test that your server is correct "
                                   "setup for VORN"));
}

} // namespace generator
