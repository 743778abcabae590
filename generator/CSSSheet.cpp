#include "generator/CSSSheet.h"

#include "platform/ProgramFolder.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"
#include "styles/CSSSytelmodules.h"

#include <filesystem>
#include <system_error>

namespace generator {

namespace {

QString cell(int row, int slot) {
    const rt::Table& t = styles::CSSStyle;
    if (!t.dimensioned() || !t.inRange(row, slot))
        return QString();
    const rt::Value& v = t.at(row, slot);
    return v.isTable() ? QString() : v.toString();
}

void writeStyleSheet(const std::filesystem::path& file) {
    rt::TextFileWriter out(file);
    for (int row = 1; row <= styles::StyleClassCount; ++row) {
        const QString name = styles::StyleClassName(cell(row, styles::ClassKey));
        if (name.isEmpty())
            continue;
        out.writeLine(QLatin1Char('.') + name + QStringLiteral(" {"));
        const QString font = cell(row, styles::FontName);
        if (!font.isEmpty() && font.toUpper() != QLatin1String("DEFAULT FONT"))
            out.writeLine(QStringLiteral("    font-family : ") + font + QLatin1Char(';'));
        const QString color = cell(row, styles::FontColor);
        if (!color.isEmpty())
            out.writeLine(QStringLiteral("     color: ") + color + QLatin1Char(';'));
        const QString background = cell(row, styles::BackgroundColor);
        if (!background.isEmpty())
            out.writeLine(QStringLiteral("     background-color: ") + background +
                          QLatin1Char(';'));
        out.writeLine(QStringLiteral("    }"));
    }
    out.close();
}

} // namespace

QString CreatePreviewPage(workbench::frmMain& frm) {
    (void)frm;
    const std::filesystem::path folder = platform::ProgramFolder() / "preview";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot create the folder %1")
                            .arg(QString::fromStdString(folder.string())));
    writeStyleSheet(folder / "globalcss.css");

    const std::filesystem::path page = folder / "preview.asp";
    rt::TextFileWriter out(page);
    out.writeLine(QStringLiteral("<html>"));
    out.writeLine(QStringLiteral("<head>"));
    out.writeLine(QStringLiteral("<title>VORN design preview</title>"));
    out.writeLine(
        QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"globalcss.css\">"));
    out.writeLine(QStringLiteral("</head>"));
    out.writeLine(QStringLiteral("<body>"));
    out.writeLine(QStringLiteral("<table>"));
    for (const auto& node : styles::StyleClassTree())
        out.writeLine(QStringLiteral("<tr><td class=\"") +
                      styles::StyleClassName(QString::fromLatin1(node.key)).toHtmlEscaped() +
                      QStringLiteral("\">") + QString::fromLatin1(node.caption).toHtmlEscaped() +
                      QStringLiteral("</td></tr>"));
    out.writeLine(QStringLiteral("</table>"));
    out.writeLine(QStringLiteral("</body>"));
    out.writeLine(QStringLiteral("</html>"));
    out.close();
    return QString::fromStdString(page.string());
}

} // namespace generator
