/*
 * Works out the texts that all pages of a Create share, stores them on the Generation, and writes
 * the opening pieces of every server page. InitGlobalvarsbeforecreate runs SetPageTexts first and
 * then copies the user's style sheet. HeaderStr, FooterStr, FrameStr and SqlSort must therefore be
 * set before any page that reads them is written. WritePageStart has to be the first write into a
 * page file, and WriteIncludeGlobalSub builds on it. WriteHtmlHeader links the shared
 * StyleSheetName that copyUserStyleSheet fills.
 */
#include "generator/PageHead.h"

#include "generator/Encode.h"

#include "platform/Files.h"
#include "runtime/Error.h"

#include <filesystem>
#include <system_error>

namespace generator {

namespace fs = std::filesystem;

// Returns an empty string for the literal choice "None"; any other column goes through quoteName.
// For example, a sort column Name that is not ascending gives " ORDER BY ", then the quoted name,
// then " DESC". The leading blank lets callers append the result straight after a query.
QString SqlSortOf(const project::Generation& g) {
    if (g.p.eKeysort == QLatin1String("None"))
        return QString();
    QString s = QStringLiteral(" ORDER BY ") + g.quoteName(g.p.eKeysort);
    if (!g.p.eSortAscending)
        s += QStringLiteral(" DESC");
    return s;
}

namespace {

// An empty header text gives an empty string, so pages add nothing for it. When eHeadrAsMarquee is
// 0 the text goes into a centred bold table cell; any other value gives a marquee whose attribute
// is quoted with g.QU.
QString header(const project::Generation& g) {
    const QString& t = g.p.eHeaderText;
    if (t.isEmpty())
        return QString();
    if (g.p.eHeadrAsMarquee == 0)
        return QStringLiteral("<Center><table><tr><td><b>") + t +
               QStringLiteral("</b></td></tr></table></Center>");
    return QStringLiteral("<marquee align=") + g.QU + QStringLiteral("middle") + g.QU +
           QStringLiteral("><b>") + t + QStringLiteral("</b></marquee>");
}

// Follows the same empty rule as header. In the table form, a second row with a mailto link is
// added only when a webmaster address is set. Either branch then gets the one closing tail
// appended.
QString footer(const project::Generation& g) {
    const QString& f = g.p.efootertext;
    if (f.isEmpty())
        return QString();
    const QString& QU = g.QU;
    QString s;
    if (g.p.eFooterAsMarguee == 0) {
        s = QStringLiteral("<Center><table><tr><td align=") + QU + QStringLiteral("center") + QU +
            QStringLiteral("><b>") + f + QStringLiteral("</b></td></tr>");
        const QString& m = g.p.eWebmasterEmail;
        if (!m.isEmpty()) {
            s += QStringLiteral("<tr><td align=") + QU + QStringLiteral("center") + QU +
                 QLatin1Char('>');
            const QString& w = g.p.eWebmastertext;
            // The default phrase already ends in its colon; a text the user set gets ": " appended
            // instead.
            s += w.isEmpty() ? QStringLiteral("Comments, pls. Email : ") : w + QStringLiteral(": ");
            s += QStringLiteral("<a href=") + QU + QStringLiteral("mailto:") + m + QU +
                 QLatin1Char('>') + m + QStringLiteral("</a>");
        }
    } else {
        s = QStringLiteral("<Center><table><tr><td><marquee align=") + QU +
            QStringLiteral("middle") + QU + QStringLiteral("><b>") + f +
            QStringLiteral("</b></marquee>");
    }
    return s + QStringLiteral("</td></tr></table></Center>");
}

// The user's own sheet becomes the output folder's "globalcss.css", with one
// line holding a carriage return added. Without an output folder nothing is
// copied, and a sheet that already is that file is left alone (a copy onto
// itself would cut it).
void copyUserStyleSheet(project::Generation& g) {
    const QString& source = g.p.eStyleSheetFilename;
    // An empty folder means there is nowhere to copy to, which the early return below handles.
    const QString folder = project::OutputFolder(g.p.eOutputfile);
    if (source.isEmpty() || folder.isEmpty())
        return;
    const QString target = folder + StyleSheetName;
    std::error_code ec;
    // With an error code, equivalent reports failures through ec and returns false, so a failure
    // counts as two different files and the copy goes ahead.
    if (fs::equivalent(source.toStdString(), target.toStdString(), ec))
        return;
    QByteArray bytes;
    try {
        // The read is given a limit of 64 * 1024 * 1024 bytes. A failure keeps its error number
        // but is rethrown with the sheet's path in its text.
        bytes = platform::ReadWholeFile(source.toStdString(), 64 * 1024 * 1024);
    } catch (const rt::Error& e) {
        throw rt::Error(
            e.number(),
            QStringLiteral("The style sheet %1 cannot be read: %2").arg(source, e.description()));
    }
    PageFile out(target);
    out.WriteBytes(bytes);
    out.WriteLine(QStringLiteral("\r"));
    out.Close();
    // The publish row is added only after Close, so it names a finished file.
    g.Publish(target, StyleSheetDescription);
}

} // namespace

void InitGlobalvarsbeforecreate(project::Generation& g) {
    // Running SetPageTexts first means the Generation's texts are already set even if the sheet
    // copy then throws.
    SetPageTexts(g);
    copyUserStyleSheet(g);
}

void SetPageTexts(project::Generation& g) {
    // Each value depends only on the project settings and g.QU, so the order of these four
    // assignments does not matter.
    g.SqlSort = SqlSortOf(g);
    g.HeaderStr = header(g);
    g.FooterStr = footer(g);
    // A frame page targets the named frame of its parent; for example, frame name main gives
    // parent.main.location. Otherwise the whole parent window is navigated. Buttons write this
    // text in front of ='url'.
    g.FrameStr = g.p.eIsFramePage
                     ? QStringLiteral("parent.") + g.p.eFrameName + QStringLiteral(".location")
                     : QStringLiteral("parent.location");
}

void WritePageStart(PageFile& out) {
    // No line end: text between the blocks would be output before the
    // library sets the buffering and the headers. IIS 5.0 and Personal Web
    // Server have no Response.CodePage; there the directive alone sets the
    // code page of the whole request.
    out.Write(QStringLiteral("<%@ CODEPAGE=1252 %><% On Error Resume Next : "
                             "Response.CodePage = 1252 : Response.Charset = \"windows-1252\" : "
                             "On Error GoTo 0 %>"));
}

// The include line follows the page start directly, so the code-page directive stays the first
// thing in the file.
void WriteIncludeGlobalSub(PageFile& out) {
    WritePageStart(out);
    out.WriteLine(IncludeGlobalSubLine);
}

void WriteHtmlHeader(PageFile& out, const project::Generation& g) {
    const QString& QU = g.QU;
    // The pages' own texts are English.
    out.WriteLine(QStringLiteral("<html lang=\"en\">"));
    out.WriteLine(QStringLiteral("<head>"));
    out.WriteLine(QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    // The GENERATOR meta and the title both carry Progversion. In the title only the database name
    // goes through HtmlEncode.
    out.WriteLine(QStringLiteral("<meta name=") + QU + QStringLiteral("GENERATOR") + QU +
                  QStringLiteral(" content=") + QU + g.Progversion + QU + QLatin1Char('>'));
    out.WriteLine(QStringLiteral("<title>") + g.Progversion + QStringLiteral(", Database : ") +
                  HtmlEncode(g.p.eDatabases) + QStringLiteral("</title>"));
    out.WriteLine(QStringLiteral("<base target=\"_self\">"));
    out.WriteLine(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                  StyleSheetName + QStringLiteral("\">"));
    // Written as a line of its own, so an empty value still produces an empty line.
    out.WriteLine(g.backgroundsoundstr);
    out.WriteLine(QStringLiteral("</head>"));
}

} // namespace generator
