#include "generator/TemplatePage.h"

#include "generator/PageHead.h"
#include "generator/Templates.h"

namespace generator {

void WriteTemplatePage(PageFile& out, const Generation& g, const QString& filled) {
    QStringList lines = filled.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        if (line == QLatin1String("{HEAD}"))
            WriteHtmlHeader(out, g);
        else
            out.WriteLine(line);
    }
}

QString TemplateBlock(const QString& name) {
    QString text = Template(name);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace generator
