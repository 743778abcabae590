/*
 * Tests the style-sheet generator: StyleRuleLines turns one row of the style table into CSS lines,
 * and CreateCSSFile and CreatePreviewPage write the sheet, copy background pictures and record the
 * files to publish. Every test starts from the table that defaultStyles builds by initialising and
 * then resetting the design form's styles, and changes cells of row 1 or a few more rows. A rule
 * is the selector line, one line for each setting that is not a default-like value, and a closing
 * line. The fixture points the output page into a fresh temporary folder, so each file written can
 * be read back byte by byte or compared with a golden file.
 */
#include "generator/CSSSheet.h"

#include "platform/ProgramFolder.h"
#include "project/Generation.h"
#include "project/StyleTable.h"
#include "runtime/Error.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"
#include "support/TestEnv.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using project::Generation;

namespace {

using testenv::readBytes;
using testenv::text;
using testenv::writeBytes;

// The default style table, as Reset leaves it.
rt::Table defaultStyles() {
    // Init fills the global project::CSSStyle and Reset sets its defaults; the function then
    // returns the global's value.
    auto& design = forms::Default<styles::frmDesignMain>();
    styles::InitCSSStyles(design);
    styles::ResetCSSStyles(design);
    return project::CSSStyle;
}

TEST(StyleRules, LinesOfOneRow) {
    const rt::Table defaults = defaultStyles();
    // A named change to row 1 and the lines it must add between the selector and the closing line.
    struct Case {
        const char* name;
        std::vector<std::pair<int, rt::Value>> cells;
        QStringList lines; // without the selector and closing lines
    };
    using namespace styles;
    // Border flags are also given as 16-bit numbers, to show that numbers and the texts "0" and
    // "1" are read alike.
    const rt::Value one = rt::Value(int16_t(1));
    const rt::Value zero = rt::Value(int16_t(0));
    // Indentation differs from line to line (four spaces for font lines, five for colours and
    // custom sides, none for the box border and the picture) and is compared exactly. A font name
    // matching the default in any case, Regular, a size of normal and a lower-case white
    // background add no line. In Custom mode the shared line style dotted is not used, so each
    // side comes out solid, and the bottom side, whose colour is left at its default, comes out
    // black. A picture goes into url() as its bare file name in lower case.
    const std::vector<Case> cases = {
        {"defaults", {}, {}},
        {"font name", {{project::FontName, "Verdana"}}, {"    font-family : Verdana;"}},
        {"default font in any case", {{project::FontName, "DEFAULT FONT"}}, {}},
        {"bold", {{project::FontStyle, "Bold"}}, {"    font-weight: bold;"}},
        {"italic", {{project::FontStyle, "Italic"}}, {"    font-style: italic;"}},
        {"bold italic",
         {{project::FontStyle, "Bold Italic"}},
         {"    font-weight: bold;", "    font-style: italic;"}},
        {"regular", {{project::FontStyle, "Regular"}}, {}},
        {"size", {{project::FontSize, "10"}}, {"    font-size: 10pt;"}},
        {"size normal", {{project::FontSize, "normal"}}, {}},
        {"off-palette colour", {{project::FontColor, "#000001"}}, {"     color: #000001;"}},
        {"white background in lower case", {{project::BackgroundColor, "#ffffff"}}, {}},
        {"black background",
         {{project::BackgroundColor, "#000000"}},
         {"     background-color: #000000;"}},
        {"box",
         {{project::BorderMode, "Box"},
          {project::BoxBorderWidth, "2"},
          {project::BorderLineStyle, "dashed"},
          {project::BoxBorderColor, "#FF0000"}},
         {"border: 2px dashed #FF0000;"}},
        {"custom right and bottom, flags as number and text",
         {{project::BorderMode, "Custom"},
          {project::BorderLineStyle, "dotted"},
          {project::TopBorderOn, zero},
          {project::RightBorderOn, one},
          {project::RightBorderWidth, "3"},
          {project::RightBorderColor, "#00FF00"},
          {project::LeftBorderOn, "0"},
          {project::BottomBorderOn, "1"},
          {project::BottomBorderWidth, "4"}},
         {"     border-right: 3px solid #00FF00;", "     border-bottom: 4px solid #000000;"}},
        {"none border", {{project::BorderMode, "None"}}, {}},
        {"picture",
         {{project::BackgroundPicture, "C:\\Pics\\Back.GIF"}},
         {"background-image: url('back.gif');"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the defaults, so cells set by one case do not reach the
        // next.
        rt::Table t = defaults;
        for (const auto& [slot, value] : c.cells)
            t(1, slot) = value;
        // The selector comes from the row's class key passed through StyleClassName, so the
        // expected text follows whatever name the defaults give row 1.
        const QString selector =
            "." + project::StyleClassName(t(1, project::ClassKey).toString()) + " {";
        EXPECT_EQ(generator::StyleRuleLines(t, 1),
                  QStringList{selector} + c.lines + QStringList{"    }"});
    }
}

// A width of a bare number is written in pixels, which browsers draw; any
// other width goes as typed.
TEST(StyleRules, BorderWidthsInPixelsUnlessTyped) {
    // Stored widths are trimmed before the number test, so " 2 " becomes 2px. A sign, a leading
    // dot or an exponent still counts as a number, while "1.", "1,5", "2 px", a unit or a keyword
    // is written unchanged, and an empty width stays empty.
    const rt::Table defaults = defaultStyles();
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"1", "1px"},     {"8", "8px"},         {"0", "0px"},       {" 2 ", "2px"},
        {"1.5", "1.5px"}, {".5", ".5px"},       {"+3", "+3px"},     {"1e1", "1e1px"},
        {"3px", "3px"},   {"2pt", "2pt"},       {"0.1em", "0.1em"}, {"2PX", "2PX"},
        {"thin", "thin"}, {"medium", "medium"}, {"thick", "thick"}, {"2 px", "2 px"},
        {"1,5", "1,5"},   {"1.", "1."},         {"", ""},           {"-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        const QString written = QString::fromUtf8(c.written);
        rt::Table t = defaults;
        t(1, project::BorderMode) = QStringLiteral("Box");
        t(1, project::BoxBorderWidth) = stored;
        // Index 1 is the line just after the selector: in Box mode the single shorthand border
        // line.
        EXPECT_EQ(generator::StyleRuleLines(t, 1).at(1),
                  QStringLiteral("border: ") + written + QStringLiteral(" solid #000000;"));
        // The same row switched to Custom writes a line for each side, and the stored width must
        // reach the top and the bottom line alike.
        t(1, project::BorderMode) = QStringLiteral("Custom");
        t(1, project::TopBorderWidth) = stored;
        t(1, project::BottomBorderWidth) = stored;
        const QStringList custom = generator::StyleRuleLines(t, 1);
        // In the default Custom rule, indexes 1 and 4 hold the top and bottom side lines.
        EXPECT_EQ(custom.at(1), QStringLiteral("     border-top: ") + written +
                                    QStringLiteral(" solid #000000;"));
        EXPECT_EQ(custom.at(4), QStringLiteral("     border-bottom: ") + written +
                                    QStringLiteral(" solid #000000;"));
    }
}

// Each test gets its own temporary output folder and starts from the default style table.
class CSSSheetTest : public ::testing::Test {
protected:
    CSSSheetTest() {
        out = testenv::tempDir();
        // The sheet is written into the folder of this output page, as globalcss.css.
        g.p.eOutputfile = text(out / "shop.asp");
        g.p.CSSStyle = defaultStyles();
    }
    fs::path out;
    Generation g;
};

TEST_F(CSSSheetTest, DefaultSheetBytesAndPublishRow) {
    generator::CreateCSSFile(g);
    // The default table must give a sheet identical to the golden file, and exactly one publish
    // row naming it.
    testenv::expectGolden("generator/globalcss_default.css", readBytes(out / "globalcss.css"));
    ASSERT_EQ(g.FilesToPublish.size(), 1u);
    EXPECT_EQ(g.FilesToPublish[0].path, text(out / "globalcss.css"));
    EXPECT_EQ(g.FilesToPublish[0].description,
              "This is CSS page that controls colors and layout of the pages");
}

TEST_F(CSSSheetTest, BackgroundPictures) {
    // Pictures sit in a second temporary folder, so a copy into the output folder can be told
    // apart from its source.
    const fs::path pics = testenv::tempDir();
    writeBytes(pics / "Back.GIF", "GIF89a picture");
    g.p.CSSStyle(1, project::BackgroundPicture) = text(pics / "Back.GIF");
    g.p.CSSStyle(2, project::BackgroundPicture) = text(pics / "Missing.png");
    // Row 3 gives a path that ends in "..", which the call must get through without throwing.
    g.p.CSSStyle(3, project::BackgroundPicture) = QStringLiteral("/pics/..");
    generator::CreateCSSFile(g);
    // The picture that exists is copied under its lower-cased name; for the missing one nothing is
    // copied, yet its url is still written.
    EXPECT_EQ(readBytes(out / "back.gif"), QByteArray("GIF89a picture"));
    EXPECT_FALSE(fs::exists(out / "missing.png"));
    const QByteArray sheet = readBytes(out / "globalcss.css");
    EXPECT_TRUE(sheet.contains("background-image: url('back.gif');"));
    EXPECT_TRUE(sheet.contains("background-image: url('missing.png');"));

    // A picture that already is the destination keeps its bytes.
    g.p.CSSStyle(1, project::BackgroundPicture) = text(out / "back.gif");
    // The source now is the destination itself, and the run must leave that file's bytes as they
    // were.
    generator::CreateCSSFile(g);
    EXPECT_EQ(readBytes(out / "back.gif"), QByteArray("GIF89a picture"));
}

TEST_F(CSSSheetTest, SheetThatCannotBeWrittenIsAnErrorWithoutRow) {
    // A folder standing where the sheet goes makes the write fail.
    fs::create_directories(out / "globalcss.css" / "blocker");
    EXPECT_THROW(generator::CreateCSSFile(g), rt::Error);
    // The publish row is only added after a successful write, so a failure leaves the list empty.
    EXPECT_TRUE(g.FilesToPublish.empty());
}

TEST_F(CSSSheetTest, PreviewPageAndSheet) {
    g.Progversion = QStringLiteral("VORN Version 6.0.0");
    g.p.eDatabases = QStringLiteral("Customers");
    // The preview goes into the program folder's preview subfolder, removed first so that the
    // golden checks see freshly written files.
    const fs::path folder = platform::ProgramFolder() / "preview";
    fs::remove_all(folder);
    // The page's path is returned, and the default sheet is written beside the page.
    const QString page = generator::CreatePreviewPage(g);
    EXPECT_EQ(page, text(folder / "preview.html"));
    testenv::expectGolden("generator/preview.html", readBytes(folder / "preview.html"));
    testenv::expectGolden("generator/globalcss_default.css", readBytes(folder / "globalcss.css"));
    // Both pages with input fields show an input in its error style, right
    // after the plain one.
    const QList<QByteArray> lines = readBytes(folder / "preview.html").split('\n');
    for (const char* pageClass : {"formpage", "searchpage"}) {
        SCOPED_TRACE(pageClass);
        const QByteArray plain =
            QByteArray("value=\"Input field\" class=\"") + pageClass + "tablefield\"";
        const QByteArray error =
            QByteArray("value=\"Error on Input field\" class=\"") + pageClass + "tablefielderror\"";
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const QByteArray& l) { return l.contains(plain); });
        // The plain field must be found and must not be the last line, or the next-line check
        // below has nothing to look at.
        ASSERT_LT(at + 1, lines.end());
        EXPECT_TRUE((at + 1)->contains(error)) << (at + 1)->toStdString();
    }
    // Nothing in the output folder.
    EXPECT_TRUE(fs::is_empty(out));

    // A second preview with other styles replaces both.
    g.p.CSSStyle(1, project::FontColor) = QStringLiteral("#FF0000");
    // The second preview overwrites the sheet, and the folder is then listed to show that it holds
    // just the page and the sheet.
    generator::CreatePreviewPage(g);
    EXPECT_TRUE(readBytes(folder / "globalcss.css").contains("color: #FF0000;"));
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<fs::path>{"globalcss.css", "preview.html"}));

    // A user's sheet is the preview's sheet; the output folder stays untouched.
    const fs::path mine = testenv::tempDir() / "mine.css";
    // The user's sheet is copied verbatim over the generated one.
    writeBytes(mine, "body { color: teal; }");
    g.p.eStyleSheetFilename = text(mine);
    generator::CreatePreviewPage(g);
    EXPECT_EQ(readBytes(folder / "globalcss.css"), QByteArray("body { color: teal; }"));
    EXPECT_TRUE(fs::is_empty(out));
}

} // namespace
