/*
 * Writes the generated application's style sheet from the project's style table. Each row of the
 * table becomes one class rule, and the fixed list-button rules follow. Each row's background
 * picture is copied into the same folder as the sheet, so the rule's bare file name resolves
 * beside it. A real Create writes into the output folder and adds a publish row. The preview
 * writes into the program's "preview" folder, and CreatePreviewPage then adds preview.html there,
 * built from the page texts and header that g yields once g.QU is set.
 */
#include "generator/CSSSheet.h"

#include "generator/PageFile.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "project/StyleTable.h"
#include "runtime/Error.h"

#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace generator {

namespace fs = std::filesystem;

namespace {

// A flag stored as a number or as its text.
bool flagSet(const rt::Table& t, int row, int slot) {
    // The cell text is trimmed and compared with "1". So "1" or " 1 " turns the side on, while
    // "-1", "True" or an empty cell leave it off.
    return project::CellText(t, row, slot).trimmed() == QLatin1String("1");
}

// The comparison is made in upper case, so "normal", "Normal" and "NORMAL" all count as the
// standard and produce no line. `standard` must therefore be written in upper case, as "#FFFFFF"
// is.
bool setAndNot(const QString& value, const char* standard) {
    return !value.isEmpty() && value.toUpper() != QLatin1String(standard);
}

// A border width of a bare number is meant in pixels: browsers drop a length
// without a unit, and the whole border declaration with it. A width with a
// unit, a keyword or no width at all goes as typed.
QString cssWidth(const QString& width) {
    // Matches a signed integer, a decimal such as ".5" or "1.25", or one with an exponent. The
    // match is anchored, so "2px", "thin" or "1 px" do not match and pass through unchanged.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([+-]?([0-9]+|[0-9]*\.[0-9]+)([eE][+-]?[0-9]+)?)")));
    const QString bare = width.trimmed();
    // Only a matched value is returned trimmed: " 2 " becomes "2px". A value that does not match
    // keeps its spaces.
    return number.match(bare).hasMatch() ? bare + QStringLiteral("px") : width;
}

// The file name a background picture is copied under: the text after the
// last "/" or "\", lower-cased; empty for names that are no file.
QString pictureName(const QString& picture) {
    // Rejecting "." and ".." keeps the target from being the folder itself or its parent.
    const QString name = platform::FilePart(picture).toLower();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// Nothing is copied when the picture has no usable name or there is no folder to copy into.
void copyPicture(const QString& picture, const QString& folder) {
    const QString name = pictureName(picture);
    if (name.isEmpty() || folder.isEmpty())
        return;
    const QString target = folder + name;
    std::error_code ec;
    // With an error_code, equivalent() returns false when either path is missing, so a new target
    // still gets copied.
    if (fs::equivalent(picture.toStdString(), target.toStdString(), ec))
        return; // already in place: a copy onto itself would empty it
    try {
        // The read is capped at 64 MiB. Only an rt::Error from the read or the write is swallowed;
        // any other exception still reaches the caller.
        WritePageFile(target, platform::ReadWholeFile(picture.toStdString(), 64 * 1024 * 1024));
    } catch (const rt::Error&) {
        // A missing picture skips its copy; the rule still names it.
    }
}

} // namespace

// Builds the lines from the top down: the selector, then only the declarations whose cells differ
// from their standard. For example, a row with font "Arial", style "Bold Italic" and size "10"
// gives font-family, font-weight, font-style and "font-size: 10pt;" between the selector and the
// closing brace.
QStringList StyleRuleLines(const rt::Table& t, int row) {
    QStringList lines;
    lines << QLatin1Char('.') +
                 project::StyleClassName(project::CellText(t, row, project::ClassKey)) +
                 QStringLiteral(" {");
    const QString font = project::CellText(t, row, project::FontName);
    if (setAndNot(font, "DEFAULT FONT"))
        lines << QStringLiteral("    font-family : ") + font + QLatin1Char(';');
    const QString fontStyle = project::CellText(t, row, project::FontStyle);
    if (fontStyle == QLatin1String("Bold") || fontStyle == QLatin1String("Bold Italic"))
        lines << QStringLiteral("    font-weight: bold;");
    if (fontStyle == QLatin1String("Italic") || fontStyle == QLatin1String("Bold Italic"))
        lines << QStringLiteral("    font-style: italic;");
    const QString size = project::CellText(t, row, project::FontSize);
    // The size is taken as points: "12" becomes "12pt". A size that already carries a unit still
    // gets "pt" appended.
    if (setAndNot(size, "NORMAL"))
        lines << QStringLiteral("    font-size: ") + size + QStringLiteral("pt;");
    const QString color = project::CellText(t, row, project::FontColor);
    if (setAndNot(color, "#000000"))
        lines << QStringLiteral("     color: ") + color + QLatin1Char(';');
    const QString background = project::CellText(t, row, project::BackgroundColor);
    if (setAndNot(background, "#FFFFFF"))
        lines << QStringLiteral("     background-color: ") + background + QLatin1Char(';');
    const QString mode = project::CellText(t, row, project::BorderMode);
    // In "Box" mode one shorthand line uses the box width, the line style and the box colour. Any
    // other mode except "Custom" writes no border at all.
    if (mode == QLatin1String("Box")) {
        lines << QStringLiteral("border: ") +
                     cssWidth(project::CellText(t, row, project::BoxBorderWidth)) +
                     QLatin1Char(' ') + project::CellText(t, row, project::BorderLineStyle) +
                     QLatin1Char(' ') + project::CellText(t, row, project::BoxBorderColor) +
                     QLatin1Char(';');
    } else if (mode == QLatin1String("Custom")) {
        // Each side's slots follow its on-flag: on + 1 is the width and on + 2 is the colour. The
        // line style is always solid.
        const struct {
            const char* side;
            int on;
        } sides[] = {{"top", project::TopBorderOn},
                     {"right", project::RightBorderOn},
                     {"left", project::LeftBorderOn},
                     {"bottom", project::BottomBorderOn}};
        for (const auto& s : sides)
            if (flagSet(t, row, s.on))
                lines << QStringLiteral("     border-") + QLatin1String(s.side) +
                             QStringLiteral(": ") + cssWidth(project::CellText(t, row, s.on + 1)) +
                             QStringLiteral(" solid ") + project::CellText(t, row, s.on + 2) +
                             QLatin1Char(';');
    }
    // The URL uses the same lower-cased name that copyPicture gives the copy, so the sheet and the
    // picture match in its folder.
    const QString picture = project::CellText(t, row, project::BackgroundPicture);
    if (!picture.isEmpty())
        lines << QStringLiteral("background-image: url('") + pictureName(picture) +
                     QStringLiteral("');");
    lines << QStringLiteral("    }");
    return lines;
}

// Ends with "/" so callers can append a file name directly.
QString PreviewFolder() {
    return QString::fromStdString((platform::ProgramFolder() / "preview").string()) +
           QLatin1Char('/');
}

// The folder must end with a separator, because the sheet and pictures are named by appending file
// names to it.
void CreateCSSFile(project::Generation& g, bool IsPreview) {
    QString folder;
    if (IsPreview) {
        folder = PreviewFolder();
        std::error_code ec;
        // An error from creating the folder is ignored here. The write of the sheet below is what
        // fails when the folder is unusable.
        fs::create_directories(folder.toStdString(), ec);
    } else {
        folder = project::OutputFolder(g.p.eOutputfile);
    }
    // An output path with no folder part stops the write before any file is touched.
    if (folder.isEmpty())
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: no folder for %1 (%2)")
                            .arg(StyleSheetName, g.p.eOutputfile));
    const QString sheet = folder + StyleSheetName;
    PageFile out(sheet);
    // Style rows are numbered from 1 to StyleClassCount. Each rule is written before its picture
    // is copied, and a failed copy does not stop the loop.
    for (int row = 1; row <= project::StyleClassCount; ++row) {
        out.WriteLines(StyleRuleLines(g.p.CSSStyle, row));
        const QString picture = project::CellText(g.p.CSSStyle, row, project::BackgroundPicture);
        if (!picture.isEmpty())
            copyPicture(picture, folder);
    }
    // These fixed rules name select.bmp and notselect.bmp, which this function does not copy.
    out.WriteLines({
        QStringLiteral(".listbutselect   { background-image: url('select.bmp');cursor:pointer}"),
        QStringLiteral(
            ".listbutnotselect   { background-image: url('notselect.bmp');cursor:pointer}"),
        QStringLiteral(
            ".listbutnew   { cursor:pointer; font-family: Tahoma,Arial; font-size: 8pt;}"),
        QStringLiteral(
            ".listbutdelete   { cursor:pointer; font-family: Tahoma,Arial; font-size: 8pt;}"),
        QStringLiteral(".listsave   { cursor:pointer; font-family: Tahoma,Arial; font-size: 8pt;}"),
    });
    out.Close();
    // Only a real Create publishes the sheet, so the preview never adds a row to the publish list.
    if (!IsPreview)
        g.Publish(sheet, StyleSheetDescription);
}

void CreateCSSFileStep(project::Generation& g) {
    // The user's own sheet stands in for the generated one.
    if (!g.p.eStyleSheetFilename.isEmpty())
        return;
    CreateCSSFile(g, false);
}

// g is changed by this call: QU is set to a double quote and the page texts are set before the
// header is written from g.
QString CreatePreviewPage(project::Generation& g) {
    g.QU = QStringLiteral("\"");
    SetPageTexts(g);
    const QString folder = PreviewFolder();
    std::error_code ec;
    fs::create_directories(folder.toStdString(), ec);
    // Either way, the preview folder ends up holding a sheet under StyleSheetName. A user's sheet
    // is copied with the same 64 MiB cap, and a read failure throws to the caller.
    if (g.p.eStyleSheetFilename.isEmpty()) {
        CreateCSSFile(g, true);
    } else {
        // The user's own sheet is what the pages will use.
        WritePageFile(
            folder + StyleSheetName,
            platform::ReadWholeFile(g.p.eStyleSheetFilename.toStdString(), 64 * 1024 * 1024));
    }
    const QString page = folder + QStringLiteral("preview.html");
    PageFile out(page);
    // A file the browser opens as it is: no server page start.
    out.WriteLine(IncludeGlobalSubLine);
    WriteHtmlHeader(out, g);
    out.WriteLine(QStringLiteral("<body>"));
    out.WriteLines(TemplateLines(QStringLiteral("eHtmlpreview.html")));
    out.WriteLine(QStringLiteral("</body>"));
    out.WriteLine(QStringLiteral("</html>"));
    out.Close();
    return page;
}

} // namespace generator
