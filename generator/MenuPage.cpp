/*
 * Writes the start page in one pass: the include of the helper library, the head, and the fixed
 * markup of the frame and title bar. Then one block per menu button is filled from a row template
 * chosen by the layout option, and the footer closes the page. ContentCellAttributes gives the
 * alignment attributes that the login page also uses.
 */
#include "generator/MenuPage.h"

#include "generator/Encode.h"
#include "generator/PageFile.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "project/MenuTable.h"

#include <algorithm>

namespace generator {

// ("center","top") gives ` align="center" valign="top" `; ("Default","top") gives ` valign="top"
// `; ("Default","") gives "". The leading space lets the result follow "<td" directly.
QString ContentCellAttributes(const QString& horizontal, const QString& vertical) {
    QString a;
    if (horizontal != QLatin1String("Default"))
        a = QStringLiteral(" align=\"") + horizontal + QStringLiteral("\" ");
    if (!vertical.isEmpty()) {
        if (a.isEmpty())
            a = QStringLiteral(" ");
        a += QStringLiteral("valign=\"") + vertical + QStringLiteral("\" ");
    }
    return a;
}

void CreateDefaultPage(project::Generation& g) {
    const QString path = project::OutputFolder(g.p.eOutputfile) + g.DEFAULTDOC;
    PageFile out(path);
    WriteIncludeGlobalSub(out);
    WriteHtmlHeader(out, g);
    out.WriteLines({
        QStringLiteral("<body class=\"menupage\">"),
        QStringLiteral("<table  width=\"100%\" border=\"0\" height=\"100%\">"),
        QStringLiteral("<tr><td valign=\"top\" align=\"middle\">") + g.HeaderStr +
            QStringLiteral("</td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td") +
            ContentCellAttributes(g.p.eEntryFormHorizontalAlignment,
                                  g.p.eEntryFormVerticalAlignment) +
            QLatin1Char('>'),
        QStringLiteral("   <table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" "
                       "class=\"menupagetable\">"),
        QStringLiteral("    <tr>"),
        QStringLiteral("     <td class=\"menupagetableheader\" align=\"center\">"),
        QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"left\"><img border=\"0\" src=\"lefttop.bmp\" alt=\"\"></td>"),
        QStringLiteral("<td  align=\"center\" class=\"menupagetableheader\" style=\"border-style: "
                       "solid; border-width: 0\">"),
        g.p.eMenuFormHeader,
        QStringLiteral("</td>"),
        QStringLiteral("<td align=\"right\"><input type=\"button\" value=\"X\"  "
                       "style=\"font-family: Tahoma; font-weight: bold; font-size: 8pt\"></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("     </td>"),
        QStringLiteral("   </tr>"),
        QStringLiteral("<tr><td>&nbsp;</td></tr>"),
    });
    const QString rowTemplate =
        Template(g.p.eVORNmenulayout ? QStringLiteral("menu_button_vorn.html")
                                     : QStringLiteral("menu_button_access.html"));
    // Counts no buttons unless the table is dimensioned and its first bound reaches ButtonTooltip.
    const int buttons =
        g.MenuArray.dimensioned() && g.MenuArray.ubound1() >= project::MenuAttr::ButtonTooltip
            ? g.MenuArray.ubound2()
            : 0;
    // A negative MenuCount gives no buttons, and a count above the table's size is cut to that
    // size.
    const int count = std::clamp(g.MenuCount, 0, buttons);
    for (int i = 1; i <= count; ++i) {
        QString rows =
            Fill(rowTemplate,
                 {{QStringLiteral("L"),
                   HtmlEncode(project::CellText(g.MenuArray, project::MenuAttr::ButtonLabel, i))},
                  {QStringLiteral("U"), HtmlEncode(JsEncode(project::CellText(
                                            g.MenuArray, project::MenuAttr::ButtonUrl, i)))},
                  {QStringLiteral("T"),
                   HtmlEncode(project::CellText(g.MenuArray, project::MenuAttr::ButtonTooltip, i))},
                  {QStringLiteral("F"), g.FrameStr},
                  {QStringLiteral("sp"), QStringLiteral(" ")}});
        // Without the chop, a template ending in a newline would split into an extra empty line
        // and be written as a blank CR LF line.
        if (rows.endsWith(QLatin1Char('\n')))
            rows.chop(1);
        out.WriteLines(rows.split(QLatin1Char('\n')));
    }
    out.WriteLines({
        QStringLiteral("   </table>"),
        QStringLiteral("</td></tr>"),
        QStringLiteral("<tr><td valign=\"top\" align=\"middle\">") + g.FooterStr +
            QStringLiteral("</td></tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    });
    out.Close();
    // Publishes only after Close succeeds, so a failed write adds no row.
    g.Publish(path, QStringLiteral("This is the main menu page"));
}

} // namespace generator
