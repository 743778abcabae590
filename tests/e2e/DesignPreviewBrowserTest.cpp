// The borders of the style table as a browser draws them on the design
// preview page, whose sheet is the one a Create writes.
#include "EndToEnd.h"

#include "generator/CSSSheet.h"
#include "project/Generation.h"
#include "project/StyleTable.h"
#include "runtime/TextFile.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Searches rows 1 to `StyleClassCount` for the one whose `ClassKey` cell equals `key`, and returns
// 0 if none matches.
int rowOf(const char* key) {
    for (int row = 1; row <= project::StyleClassCount; ++row)
        if (project::CSSStyle.at(row, project::ClassKey).toString() == QLatin1String(key))
            return row;
    return 0;
}

TEST(DesignPreviewInBrowser, BordersOfTheStyleTableAreDrawn) {
    if (const auto why = e2e::chromiumUnavailable())
        GTEST_SKIP() << why->toStdString();
    // The test edits the shared global table, so it keeps a copy and puts it back once the
    // generation holds the edited one.
    const rt::Table saved = project::CSSStyle;
    project::ResetStyleTable();
    struct Case {
        const char* key;
        std::vector<std::pair<int, QString>> cells;
        QStringList widths; // computed: top, right, bottom, left
    };
    using namespace project;
    const QString off = QStringLiteral("0");
    // The widths are what the browser should compute: a bare "1" is drawn as 1px, "thick" as 5px,
    // and a Custom border whose right side is switched off draws 0px on that side only.
    const std::vector<Case> cases = {
        {"menupage_1", {}, {"0px", "0px", "0px", "0px"}},
        {"menupagetable_1-2",
         {{BorderMode, "Box"}, {BoxBorderWidth, "1"}},
         {"1px", "1px", "1px", "1px"}},
        {"menupagetableheader_1-1",
         {{BorderMode, "Box"}, {BoxBorderWidth, "3px"}, {BorderLineStyle, "dashed"}},
         {"3px", "3px", "3px", "3px"}},
        {"menupagetablelabel_1-3",
         {{BorderMode, "Box"}, {BoxBorderWidth, "thick"}},
         {"5px", "5px", "5px", "5px"}},
        {"formpagetable_1-2",
         {{BorderMode, "Custom"},
          {TopBorderWidth, "2"},
          {RightBorderOn, off},
          {BottomBorderWidth, "1"},
          {LeftBorderWidth, "4"}},
         {"2px", "0px", "1px", "4px"}},
    };
    // Each listed cell is written into the row that holds that case's key.
    for (const Case& c : cases)
        for (const auto& [slot, value] : c.cells)
            CSSStyle.at(rowOf(c.key), slot) = value;
    project::Generation g;
    // The edited table must be copied into the generation before the next line restores the
    // global.
    g.p.CSSStyle = CSSStyle;
    project::CSSStyle = saved;

    const fs::path page = generator::CreatePreviewPage(g).toStdString();
    // The page is read back as Windows-1252 and rendered into its own directory, so the probed
    // copy sits beside the generated page.
    const auto seen = e2e::render(rt::fromWindows1252(testenv::readBytes(page)), page.parent_path(),
                                  QStringLiteral("seen"));
    ASSERT_TRUE(seen) << "the page did not render";
    for (const Case& c : cases) {
        const QString cls = project::StyleClassName(QString::fromLatin1(c.key));
        SCOPED_TRACE(cls.toStdString());
        // Checking that the class is present first keeps `at()` below from throwing.
        ASSERT_EQ(seen->borders.count(cls), 1u);
        EXPECT_EQ(seen->borders.at(cls), c.widths);
    }
}

} // namespace
