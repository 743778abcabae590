#include "pages/FormPrintPage.h"

#include "generator/Encode.h"
#include "generator/PageFile.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "pages/FormLayout.h"
#include "pages/FormPage.h"

namespace pages {

using generator::VbsText;
using project::Generation;

namespace {

// The server script: the record the database finds for the key the query
// names (as the form page finds it; of several, the one the form page
// shows), its position in the form page's order, and its values as stored in
// the session. A key that names no record (or is no key, or whose look-up
// the server refused) leaves Found false and the session as it was, so the
// form page still shows its record.
void writeScript(generator::PageFile& out, const Generation& g) {
    const QString& key = g.p.eListOfIndex;
    auto line = [&](const char* text, const QString& field = QString()) {
        out.WriteLine(
            generator::Fill(QString::fromLatin1(text),
                            {{QStringLiteral("KEY"), VbsText(key)},
                             {QStringLiteral("KEYSQL"), VbsText(g.quoteName(key))},
                             {QStringLiteral("TABLE"), VbsText(g.quoteTable(g.p.eDatabases))},
                             {QStringLiteral("SqlSort"), VbsText(g.SqlSort)},
                             {QStringLiteral("KT"), CheckedTypeWord(g.MainKeyType)},
                             {QStringLiteral("F"), VbsText(field)}}));
    };
    line("<%");
    line("");
    line("'On Error Resume Next");
    line("cmd = Request.QueryString(\"cmd\")");
    line("ReqKey = PostedText(Request.QueryString(\"{KEY}\"))");
    line(" CurRec = 1");
    line("Set conntemp = server.CreateObject(\"adodb.Connection\")");
    // Every statement from the connection on may be refused (a server gone,
    // a connection lost): the page then says why no record is shown, with
    // the server's message, and ends as any other.
    line("On Error Resume Next");
    line("Err.Clear");
    out.WriteLine(g.p.eFinalDSN);
    // The look-up of the key: a record found, or the words for why none is
    // shown; a look-up the server refuses runs no further statement.
    line("If Err.Number <> 0 Then");
    line(" Set Look = New KeyLookUp");
    line(" KeepLookUpRefusal Look");
    line(" If IsKeyValid(ReqKey, \"{KT}\") <> True Then Look.Outcome = \"invalid\"");
    line("Else");
    line(" Set Look = LookUpKey(conntemp, \"{TABLE}\", \"{KEYSQL}\", ReqKey, \"{KT}\")");
    line("End If");
    line("Err.Clear");
    line("Found = (Look.Outcome = \"found\" Or Look.Outcome = \"several\")");
    line("If Found Then");
    line(" KeyWanted = KeyMatchText(Look.StoredKey, \"{KT}\")");
    line(" SqlStr1 = \"SELECT Count({KEYSQL}) As TotalCount From {TABLE}\"");
    line(" Set Rs1 = conntemp.Execute(SqlStr1)");
    line(" If Err.Number = 0 Then NumOfRecs = CLng(Rs1(\"TotalCount\"))");
    line(" If Err.Number = 0 Then Rs1.Close");
    line(" Set Rs1 = Nothing");
    line(" SqlStr = \"SELECT * FROM {TABLE}{SqlSort}\"");
    line(" If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)");
    line(" If Err.Number = 0 Then");
    line("  Do While KeyDiffers(rs, \"{KEY}\", KeyWanted, \"{KT}\")");
    line("   CurRec = CurRec + 1");
    line("   rs.MoveNext");
    line("   If Err.Number <> 0 Then Exit Do");
    line("  Loop");
    line(" End If");
    line(" If Err.Number = 0 Then Found = Not rs.EOF");
    line("");
    line(" If Found And Err.Number = 0 Then");
    line("  Session(AppKey(\"CurRec\")) = CurRec");
    line("  Session(AppKey(\"NumOfRecs\")) = NumOfRecs");
    line("  Session(FieldKey(\"{KEY}\")) = rs(\"{KEY}\")");
    for (int i = 1; i <= g.fieldCount(); ++i)
        if (!g.fieldName(i).isEmpty())
            line("  Session(FieldKey(\"{F}\")) = rs(\"{F}\")", g.fieldName(i));
    line(" End If");
    line(" If Err.Number <> 0 Then");
    line("  Found = False");
    line("  KeepLookUpRefusal Look");
    line(" End If");
    line(" rs.Close");
    line(" Set rs = Nothing");
    line("End If");
    // In place of the record: why none is shown; the server's own message
    // where it refused the look-up (this page has no error block).
    line("MissingText = KeyLookUpText(Look, \"{KEY}\", ReqKey)");
    line("If Look.Outcome = \"refused\" Then MissingText = MissingText & \" \" & Look.Message");
    line("If Found = False And MissingText = \"\" Then MissingText = RecordNotFoundText(\"{KEY}\", "
         "ReqKey)");
    line("");
    line("conntemp.Close");
    line("Set conntemp = Nothing");
    line("Err.Clear");
    line("On Error GoTo 0");
    line("%>");
}

void writePage(generator::PageFile& out, const Generation& g) {
    const QString NAME = project::OutputBase(g.AspFileName);
    generator::WriteHtmlHeader(out, g);
    out.WriteLine(QStringLiteral(
        "<body class=\"formpage\" topmargin=\"5\" leftmargin=\"5\" onload=\"StartPrint();\">"));
    out.WriteLine(g.HeaderStr);
    out.WriteLine(QStringLiteral("<form method=\"GET\" action=\"") + NAME +
                  QStringLiteral("form.asp\" name=\"") + generator::HtmlEncode(g.p.eDatabases) +
                  QStringLiteral("\" onSubmit=\"return Checkform(this);\">"));
    out.WriteLine(QStringLiteral("<div align=\"left\">"));
    out.WriteLine(QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\">"));
    out.WriteLine(QStringLiteral("<tr><td align=\"center\" colspan=\"2\"><b>") +
                  g.p.ePrintformheader + QStringLiteral("</b></td></tr>"));
    out.WriteLine(QStringLiteral("<% If Found Then %>"));
    for (int i = 1; i <= g.fieldCount(); ++i) {
        const QString F = g.fieldName(i);
        if (F.isEmpty())
            continue;
        const QString label = FieldLabelHtml(g.p, F);
        out.WriteLine(QStringLiteral("  <tr>"));
        out.WriteLine(QStringLiteral("   <td>") + label + QStringLiteral("</td>"));
        // Every value is HTML-encoded, memo values too.
        out.WriteLine(QStringLiteral("   <td><%=FixDbField(") + FieldSessionValue(F) +
                      QStringLiteral(")%></td>"));
        out.WriteLine(QStringLiteral("  </tr>"));
    }
    out.WriteLine(QStringLiteral("<% Else %>"));
    out.WriteLine(QStringLiteral("<tr><td colspan=\"2\"><%=HtmlText(MissingText)%></td></tr>"));
    out.WriteLine(QStringLiteral("<% End If %>"));
    out.WriteLine(QStringLiteral("<tr><td colspan=\"2\">"));
    out.WriteLine(QStringLiteral("</td></tr>"));
    out.WriteLine(QStringLiteral(" </table>"));
    out.WriteLine(QStringLiteral("</div>"));
    out.WriteLine(QStringLiteral("</form>"));
    out.WriteLine(g.FooterStr);
    out.WriteLines(generator::TemplateLines(QStringLiteral("ePrint.js")));
    // The way back names the record by its key, URL-encoded (which leaves
    // nothing that could end the script string or the attribute).
    const QString keyName = generator::UrlEncode(g.p.eListOfIndex);
    out.WriteLine(QStringLiteral(" <input type=\"button\" value=\"Back to form view\" onClick=\"") +
                  g.FrameStr + QStringLiteral("='") + NAME +
                  QStringLiteral("form.asp?cmd=Fromlist&") + keyName +
                  QStringLiteral("=<%=UrlText(") + FieldSessionValue(g.p.eListOfIndex) +
                  QStringLiteral(")%>'\" <%=ShowTextOnPic(\"Click here to to go back to the form "
                                 "view\")%>>"));
    out.WriteLine(QStringLiteral("</body>"));
    out.WriteLine(QStringLiteral("</html>"));
}

} // namespace

void CreateFormPrintPage(Generation& g) {
    const QString path = project::PageFileName(g.p.eOutputfile, QStringLiteral("formprint.asp"));
    generator::PageFile out(path);
    generator::WriteIncludeGlobalSub(out);
    writeScript(out, g);
    writePage(out, g);
    out.Close();
    g.Publish(path, QStringLiteral("This is the page where you can print your database records"));
}

} // namespace pages
