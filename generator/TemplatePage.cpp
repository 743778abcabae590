/*
 * Splits a filled template into lines and writes each one after WritePageStart, expanding the
 * {HEAD} and {FRAMES} marker lines.
 */
#include "generator/TemplatePage.h"

#include "generator/PageHead.h"
#include "generator/Templates.h"

namespace generator {

void WriteTemplatePage(PageFile& out, const project::Generation& g, const QString& filled) {
    QStringList lines = filled.split(QLatin1Char('\n'));
    // A final LF leaves an empty last entry; dropping it keeps an extra blank line off the end of
    // the page.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    WritePageStart(out);
    for (const QString& line : lines) {
        if (line == QLatin1String("{HEAD}"))
            WriteHtmlHeader(out, g);
        else if (line == QLatin1String("{FRAMES}"))
            out.WriteLines(TemplateLines(QStringLiteral("eFrameHeaders.vbs")));
        else
            out.WriteLine(line);
    }
}

} // namespace generator
