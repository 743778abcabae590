/*
 * Exercises the style editor behind frmDesignMain: the tree of style classes, the global style
 * table project::CSSStyle, the pick lists, loading one class into the editing controls, the
 * preview, colour text conversion, and the default template file. Each fixture test loads the form
 * and calls InitCSSStyles, which fills the tree and pick lists, resets the table to its defaults
 * and shows the first class. The table is global state shared by all tests; the re-initialisation
 * in SetUp is what returns it to defaults between tests. The remaining tests drive LoadCSSClass
 * and RefreshStylePreview through controls the tests set by hand.
 */
#include "styles/CSSSytelmodules.h"
#include "project/StyleTable.h"

#include "forms/Form.h"
#include "platform/ProgramFolder.h"
#include "project/ValueRecord.h"
#include "runtime/Error.h"
#include "styles/frmDesignMain.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace styles;
namespace fs = std::filesystem;

namespace {

class StyleModelTest : public ::testing::Test {
protected:
    // The form is loaded before InitCSSStyles fills it, and every test starts from a freshly
    // initialised table and window.
    void SetUp() override {
        forms::Load(frm);
        InitCSSStyles(frm);
    }

    // The preview font is read from the text preview's widget, which RefreshStylePreview sets.
    QFont previewFont() const { return frm.eTextPreview.widget()->font(); }
    // Reads one colour role straight from a control's widget palette, to check what is actually
    // painted rather than the control's own colour properties.
    static QColor paletteColour(const forms::Control& c, QPalette::ColorRole role) {
        return c.widget()->palette().color(role);
    }

    frmDesignMain frm;
};

// Builds a string Value from a UTF-8 literal, the form in which the table holds its texts.
rt::Value text(const char* s) {
    return rt::Value(QString::fromUtf8(s));
}

} // namespace

// ---------------------------------------------------------------- tree

TEST_F(StyleModelTest, TreeHoldsFivePagesWithTheirElements) {
    const forms::TreeView& tree = frm.eCSSTreeView;
    // 5 pages plus 5+6+9+9+5 = 34 elements gives 39 nodes, which is also the number of table rows
    // 1 to 39.
    ASSERT_EQ(tree.NodeCount(), project::StyleClassCount);

    struct Page {
        const char* key;
        const char* caption;
        int children;
    };
    const Page pages[] = {{"menupage_1", "Menu page", 5},
                          {"formpage_1", "Form page", 6},
                          {"searchpage_1", "Search page", 9},
                          {"listpage_1", "List view", 9},
                          {"sqlpage_1", "SQL page", 5}};
    // Tree nodes are numbered from 1.
    int row = 1;
    for (const Page& p : pages) {
        const forms::TreeNode& page = tree.node(row);
        EXPECT_EQ(page.Key(), QString::fromLatin1(p.key));
        EXPECT_EQ(page.Text(), QString::fromLatin1(p.caption));
        EXPECT_EQ(page.Parent(), nullptr);
        EXPECT_EQ(page.Children(), p.children) << p.key;
        for (int i = 1; i <= p.children; ++i) {
            const forms::TreeNode& child = tree.node(row + i);
            EXPECT_EQ(child.Parent(), &page) << child.Key().toStdString();
            // For example, every child of "menupage_1" must have a key starting with "menupage".
            EXPECT_TRUE(child.Key().startsWith(project::StyleClassName(page.Key())))
                << child.Key().toStdString();
        }
        // Each page follows the previous page's children: menupage at 1, formpage at 7, searchpage
        // at 14, listpage at 24, sqlpage at 34.
        row += p.children + 1;
    }

    struct Spot {
        int row;
        const char* key;
        const char* caption;
    };
    // Each spot is one child traced from the page rows: 3 = menupage + 2, 13 = formpage + 6, 23 =
    // searchpage + 9, 30 = listpage + 6, 39 = sqlpage + 5.
    const Spot spots[] = {{3, "menupagetable_1-2", "Tabel"},
                          {13, "formpagetablefielderror_1-6", "Error validation on input field"},
                          {23, "searchpageresultlinehover_1-10", "Result line hover"},
                          {30, "listpageresultheader_1-7", "List header"},
                          {39, "sqlpagebutton_1-5", "Button"}};
    for (const Spot& s : spots) {
        EXPECT_EQ(tree.node(s.row).Key(), QString::fromLatin1(s.key));
        EXPECT_EQ(tree.node(s.row).Text(), QString::fromLatin1(s.caption));
    }
    // Init leaves the first page selected.
    ASSERT_NE(tree.SelectedItem(), nullptr);
    EXPECT_EQ(tree.SelectedItem()->Key(), QStringLiteral("menupage_1"));
}

TEST_F(StyleModelTest, KeysSplitIntoClassNameAndKind) {
    // A key splits at its underscore: the class name before it and the kind after it. A key
    // without one is all name with an empty kind.
    EXPECT_EQ(project::StyleClassName(QStringLiteral("listpageresultlinehover_1-10")),
              QStringLiteral("listpageresultlinehover"));
    EXPECT_EQ(project::StyleClassKind(QStringLiteral("listpageresultlinehover_1-10")),
              QStringLiteral("1-10"));
    EXPECT_EQ(project::StyleClassName(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(project::StyleClassKind(QStringLiteral("plain")), QString());
    // Every kind from "1" to "1-10" must have an icon.
    for (const char* kind :
         {"1", "1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7", "1-8", "1-9", "1-10"})
        EXPECT_FALSE(StyleKindIcon(QString::fromLatin1(kind)).isNull()) << kind;
}

// Init run twice must not append a second copy of the tree or of the font list, and it must reset
// the table: the changed slot 2 of row 1 goes back to its default.
TEST_F(StyleModelTest, SecondInitBuildsTheSameWindowAgain) {
    const int nodes = frm.eCSSTreeView.NodeCount();
    const int fonts = frm.eClassFontname.ListCount();
    project::CSSStyle(1, 2) = rt::Value(QStringLiteral("changed"));
    InitCSSStyles(frm);
    EXPECT_EQ(frm.eCSSTreeView.NodeCount(), nodes);
    EXPECT_EQ(frm.eClassFontname.ListCount(), fonts);
    EXPECT_NE(project::CSSStyle(1, 2).toString(), QStringLiteral("changed"));
}

// ---------------------------------------------------------------- table

TEST_F(StyleModelTest, ResetGivesEveryClassTheDefaults) {
    // Bounds are inclusive, so rows run 0 to 40 and slots 0 to 23. Row 0, row 40 and slot 0 stay
    // empty.
    ASSERT_TRUE(project::CSSStyle.dimensioned());
    EXPECT_EQ(project::CSSStyle.ubound1(), 40);
    EXPECT_EQ(project::CSSStyle.ubound2(), 23);
    for (int s = 0; s <= 23; ++s) {
        EXPECT_TRUE(project::CSSStyle(0, s).isEmpty()) << s;
        EXPECT_TRUE(project::CSSStyle(40, s).isEmpty()) << s;
    }
    for (int r = 1; r <= 39; ++r) {
        EXPECT_TRUE(project::CSSStyle(r, 0).isEmpty()) << r;
        // Row r of the table carries the key of tree node r, which ties the table rows to the
        // tree.
        EXPECT_EQ(project::CSSStyle(r, project::ClassKey),
                  rt::Value(frm.eCSSTreeView.node(r).Key()))
            << r;
    }

    // The defaults of row 13, whose key slot is the formpage child traced above. Slots 10, 13, 16
    // and 19 are the four side tick values, each a 16-bit 1.
    const rt::Value expected[24] = {
        rt::Value(),
        text("formpagetablefielderror_1-6"),
        text("Default font"),
        text("Normal"),
        rt::Value(),
        text("#000000"),
        text("#FFFFFF"),
        text("None"),
        text("solid"),
        text("1"),
        rt::Value(int16_t(1)),
        text("1"),
        text("#000000"),
        rt::Value(int16_t(1)),
        text("1"),
        text("#000000"),
        rt::Value(int16_t(1)),
        text("1"),
        text("#000000"),
        rt::Value(int16_t(1)),
        text("1"),
        text("#000000"),
        text(""),
        text("#000000"),
    };
    for (int s = 0; s <= 23; ++s)
        EXPECT_EQ(project::CSSStyle(13, s), expected[s]) << "slot " << s;

    // Every row carries the same defaults.
    for (int r = 1; r <= 39; ++r)
        for (int s = 2; s <= 23; ++s)
            EXPECT_EQ(project::CSSStyle(r, s), expected[s]) << r << "," << s;
}

TEST_F(StyleModelTest, DefaultTableEncodesToItsKnownSize) {
    const QByteArray record = project::EncodeValueRecord(project::CSSStyle);
    EXPECT_EQ(record.size(), 7662);
    EXPECT_EQ(record.left(20).toHex(), QByteArray("0c20"
                                                  "0200"
                                                  "2900000000000000"
                                                  "1800000000000000"));
    // The value record is the array body with two bytes in front. Both decoders must give back the
    // table unchanged.
    EXPECT_EQ(project::EncodeArrayBody(project::CSSStyle), record.mid(2));
    EXPECT_EQ(project::DecodeArrayBody(record.mid(2)), project::CSSStyle);
    EXPECT_EQ(project::DecodeValueRecord(record), rt::Value(project::CSSStyle));
}

// A table is accepted when it reaches at least row 39 and slot 23, so 39 by 23 passes and larger
// shapes pass too. Anything smaller in either bound, a transposed table or an undimensioned one is
// refused with BadFileFormat.
TEST(StyleTableShapeTest, OnlyTablesTheEditorCanIndexAreAccepted) {
    struct Case {
        const char* what;
        rt::Table table;
        bool accepted;
    };
    const Case cases[] = {
        {"the style table's own shape", rt::Table(40, 23), true},
        {"one row less than the tree needs", rt::Table(38, 23), false},
        {"just enough rows", rt::Table(39, 23), true},
        {"one slot missing", rt::Table(40, 22), false},
        {"transposed", rt::Table(23, 40), false},
        {"never dimensioned", rt::Table(), false},
        {"more rows and slots", rt::Table(60, 30), true},
    };
    for (const Case& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(project::CheckStyleTable(c.table)) << c.what;
        } else {
            // try/catch rather than EXPECT_THROW so the error number can be checked; an exception
            // of another type escapes and fails the test.
            try {
                project::CheckStyleTable(c.table);
                ADD_FAILURE() << c.what << " accepted";
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number(), rt::Error::BadFileFormat) << c.what;
            }
        }
    }
}

// ---------------------------------------------------------------- pick lists

TEST_F(StyleModelTest, PickListsAreFilled) {
    // Collects a combo's entries by index, from 0 to ListCount() - 1.
    auto items = [](const forms::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i)
            out << box.List(i);
        return out;
    };
    EXPECT_EQ(items(frm.eClassFontsize), QStringList({"6", "7", "8", "9", "10", "11", "12", "13",
                                                      "14", "15", "16", "17", "18"}));
    EXPECT_EQ(items(frm.eClassFontstyle),
              QStringList({"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(items(frm.eClassBorder), QStringList({"None", "Box", "Custom"}));
    EXPECT_EQ(items(frm.eClassBorderType), QStringList({"solid", "dotted", "dashed", "double",
                                                        "groove", "ridge", "inset", "outset"}));
    for (const forms::ComboBox* box :
         {&frm.eClassborderFixedSize, &frm.eClassTopborderSize, &frm.eClassRightborderSize,
          &frm.eClassLeftborderSize, &frm.eClassButtomborderSize})
        EXPECT_EQ(items(*box), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}))
            << box->Name().toStdString();
    // The font list is whatever FontPickList makes of the installed families, so this holds on any
    // machine.
    EXPECT_EQ(items(frm.eClassFontname), FontPickList(QFontDatabase::families()));
}

TEST(FontPickListTest, FamilyNamesAsUsersKnowThem) {
    // A trailing " [..]" suffix is cut and the duplicates that result are dropped, with first-seen
    // order kept. Here "C059 [UKWN]" and "C059 [URW ]" both become "C059", and the second "DejaVu
    // Sans" goes.
    EXPECT_EQ(FontPickList({"C059 [UKWN]", "C059 [URW ]", "DejaVu Sans", "Nimbus Sans [URW]",
                            "DejaVu Sans"}),
              QStringList({"C059", "DejaVu Sans", "Nimbus Sans"}));
    // Only a closing bracketed suffix is the maker's.
    EXPECT_EQ(FontPickList({"Foo [a[b]", "Bar]", "[X] Baz", "Qux []", "[Only]", "A [b] c"}),
              QStringList({"Foo", "Bar]", "[X] Baz", "Qux", "A [b] c"}));
    QStringList twins;
    for (int i = 0; i < 250; ++i)
        twins << QStringLiteral("Font %1 [A]").arg(i) << QStringLiteral("Font %1 [B]").arg(i);
    const QStringList list = FontPickList(twins);
    // The 500 twins collapse to 250 names before the cap applies, so the cap yields exactly Font 0
    // to Font 200. Capping first would have left far fewer distinct names.
    ASSERT_EQ(list.size(), 201);
    EXPECT_EQ(list.back(), QStringLiteral("Font 200"));
}

// The cap keeps the first 201 names in their given order. A short list passes through unchanged.
TEST(FontPickListTest, TakesAtMostTheFirst201Fonts) {
    QStringList many;
    for (int i = 0; i < 250; ++i)
        many << QStringLiteral("Font %1").arg(i);
    const QStringList list = FontPickList(many);
    ASSERT_EQ(list.size(), 201);
    EXPECT_EQ(list.front(), QStringLiteral("Font 0"));
    EXPECT_EQ(list.back(), QStringLiteral("Font 200"));
    EXPECT_EQ(FontPickList(many.mid(0, 12)), many.mid(0, 12));
}

// ---------------------------------------------------------------- showing a class

TEST_F(StyleModelTest, FirstClassIsShownAfterInit) {
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("menupage_1"));
    // The preview name is the key's class part: "menupage_1" shows as "menupage".
    EXPECT_EQ(frm.eClassnamePreview.Text(), QStringLiteral("menupage"));
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Default font"));
    EXPECT_EQ(frm.eClassFontstyle.Text(), QStringLiteral("Normal"));
    EXPECT_EQ(frm.eClassFontsize.Text(), QString());
    EXPECT_EQ(frm.eClassBorder.Text(), QStringLiteral("None"));
    EXPECT_EQ(frm.eClassBorderType.Text(), QStringLiteral("solid"));
    EXPECT_EQ(frm.eClassBackgroundColor.Text(), QStringLiteral("#FFFFFF"));
    // The background box shows its colour both as text and as its back colour.
    EXPECT_EQ(frm.eClassBackgroundColor.BackColor(), 0xFFFFFF);
    EXPECT_EQ(frm.eClassTopborder.Value(), 1);
}

TEST_F(StyleModelTest, LoadCSSClassByIndexOrKey) {
    // With index 0 the class is looked up by the key given.
    LoadCSSClass(frm, QStringLiteral("listpageresultlinehover_1-10"), 0);
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("listpageresultlinehover_1-10"));
    EXPECT_EQ(frm.eClassnamePreview.Text(), QStringLiteral("listpageresultlinehover"));

    frm.eCSSTreeView.setSelectedItem(&frm.eCSSTreeView.node(20));
    // With -1 the key is ignored: the selection moves back to the first node and that class is
    // shown, even though node 20 was selected.
    LoadCSSClass(frm, QStringLiteral("ignored_1"), -1);
    EXPECT_EQ(frm.eCSSTreeView.SelectedItem(), &frm.eCSSTreeView.node(1));
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("menupage_1"));
    EXPECT_EQ(frm.eClassnamePreview.Text(), QStringLiteral("menupage"));
}

TEST_F(StyleModelTest, LoadCSSClassPutsEverySlotIntoItsControl) {
    // Row 33 moved to row 2: rows are found by their key, not their place.
    const int r = 2;
    // Row 33 is given another key so that the loaded key is matched at row 2 alone, as set by the
    // loop below.
    project::CSSStyle(33, project::ClassKey) = text("menupagetableheader_1-1");
    const rt::Value row[24] = {
        rt::Value(),
        text("listpageresultlinehover_1-10"),
        text("Arial"),
        text("Bold Italic"),
        text("12"),
        text("#FF0000"),
        text("#00FF00"),
        text("Custom"),
        text("dashed"),
        text("3"),
        rt::Value(int16_t(0)),
        text("2"),
        text("#0000FF"),
        rt::Value(int16_t(1)),
        text("4"),
        text("#FFFF00"),
        rt::Value(int16_t(2)),
        text("5"),
        text("#808080"),
        rt::Value(true),
        text("6"),
        text("#C0C0C0"),
        text("/pictures/back.gif"),
        text("#400040"),
    };
    for (int s = 1; s <= 23; ++s)
        project::CSSStyle(r, s) = row[s];

    LoadCSSClass(frm, QStringLiteral("listpageresultlinehover_1-10"), 0);
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Arial"));
    EXPECT_EQ(frm.eClassFontstyle.Text(), QStringLiteral("Bold Italic"));
    EXPECT_EQ(frm.eClassFontsize.Text(), QStringLiteral("12"));
    EXPECT_EQ(frm.eClassBorder.Text(), QStringLiteral("Custom"));
    EXPECT_EQ(frm.eClassBorderType.Text(), QStringLiteral("dashed"));
    EXPECT_EQ(frm.eClassborderFixedSize.Text(), QStringLiteral("3"));
    // The side ticks take the stored values as they are: 0 for top, 1 for right and 2 for left.
    EXPECT_EQ(frm.eClassTopborder.Value(), 0);
    EXPECT_EQ(frm.eClassTopborderSize.Text(), QStringLiteral("2"));
    EXPECT_EQ(frm.eClassRightborder.Value(), 1);
    EXPECT_EQ(frm.eClassRightborderSize.Text(), QStringLiteral("4"));
    EXPECT_EQ(frm.eClassLeftborder.Value(), 2);
    EXPECT_EQ(frm.eClassLeftborderSize.Text(), QStringLiteral("5"));
    EXPECT_EQ(frm.eClassButtomborder.Value(), 1); // a yes counts as ticked
    EXPECT_EQ(frm.eClassButtomborderSize.Text(), QStringLiteral("6"));
    EXPECT_EQ(frm.eClassBackgroundPicName.Text(), QStringLiteral("/pictures/back.gif"));

    struct Swatch {
        const ColorBox& box;
        const char* text;
        long colour;
    };
    // Colour text puts red in the low byte, so "#FF0000" becomes 0x0000FF. Slot 23's "#400040"
    // goes to the box border swatch and slot 22 is the picture name.
    const Swatch swatches[] = {{frm.eClassFontColor, "#FF0000", 0x0000FF},
                               {frm.eClassBackgroundColor, "#00FF00", 0x00FF00},
                               {frm.eClassTopborderColor, "#0000FF", 0xFF0000},
                               {frm.eClassRightborderColor, "#FFFF00", 0x00FFFF},
                               {frm.eClassLeftborderColor, "#808080", 0x808080},
                               {frm.eClassButtombordercolor, "#C0C0C0", 0xC0C0C0},
                               {frm.eClassBorderColor, "#400040", 0x400040}};
    for (const Swatch& s : swatches) {
        EXPECT_EQ(s.box.Text(), QString::fromLatin1(s.text)) << s.box.Name().toStdString();
        // Each swatch sets both the back and the fore colour to the colour, as well as the palette
        // base.
        EXPECT_EQ(s.box.BackColor(), s.colour) << s.box.Name().toStdString();
        EXPECT_EQ(s.box.ForeColor(), s.colour) << s.box.Name().toStdString();
        EXPECT_EQ(paletteColour(s.box, QPalette::Base), ToQColor(s.colour));
    }

    // A key that no row has changes only the two name boxes.
    LoadCSSClass(frm, QStringLiteral("nosuchclass_1-4"), 0);
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("nosuchclass_1-4"));
    EXPECT_EQ(frm.eClassnamePreview.Text(), QStringLiteral("nosuchclass"));
    // Controls keep what the previous load put in them.
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Arial"));
    EXPECT_EQ(frm.eClassFontColor.Text(), QStringLiteral("#FF0000"));
}

TEST_F(StyleModelTest, LoadCSSClassSurvivesATableThatIsTooSmall) {
    const QString before = frm.eClassFontname.Text();
    // Neither the too-small table nor the undimensioned one may throw, and the controls must keep
    // their text.
    project::CSSStyle = rt::Table(5, 3);
    EXPECT_NO_THROW(LoadCSSClass(frm, QString(), -1));
    project::CSSStyle = rt::Table();
    EXPECT_NO_THROW(LoadCSSClass(frm, QString(), -1));
    EXPECT_EQ(frm.eClassFontname.Text(), before);
}

// ---------------------------------------------------------------- preview

TEST_F(StyleModelTest, DefaultStylePreview) {
    RefreshStylePreview(frm);
    const QFont f = previewFont();
    // "Default font" maps to MS Sans Serif at 8 points. With the border "None", all four preview
    // lines are hidden.
    EXPECT_EQ(f.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(f.pointSize(), 8);
    EXPECT_EQ(paletteColour(frm.eTextPreview, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(paletteColour(frm.eFontPreview, QPalette::Window), QColor(Qt::white));
    for (const Line* l : {&frm.eborderTop, &frm.eBorderBottom, &frm.eborderleft, &frm.eBorderright})
        EXPECT_FALSE(l->Visible()) << l->Name().toStdString();
}

TEST_F(StyleModelTest, BorderModeEnablesItsControls) {
    const std::vector<const forms::Control*> boxControls = {
        &frm.eClassBorderType, &frm.eClassborderFixedSize, &frm.eClassBorderColor,
        &frm.eClassBorderColorSelect};
    const std::vector<const forms::Control*> sideControls = {
        &frm.eClassTopborder,         &frm.eClassTopborderSize,
        &frm.eClassTopborderColor,    &frm.eClassTopborderColorSelect,
        &frm.eClassButtomborder,      &frm.eClassButtomborderSize,
        &frm.eClassButtombordercolor, &frm.eClassButtombordercolorselect,
        &frm.eClassLeftborder,        &frm.eClassLeftborderSize,
        &frm.eClassLeftborderColor,   &frm.eClassLeftborderColorSelect,
        &frm.eClassRightborder,       &frm.eClassRightborderSize,
        &frm.eClassRightborderColor,  &frm.eClassRightborderColorSelect};
    struct Case {
        const char* mode;
        bool box;
        bool sides;
    };
    // The mode must match exactly: "box" in lower case and an empty mode both enable nothing.
    // "Box" enables the four box controls, "Custom" the sixteen side controls.
    const Case cases[] = {{"None", false, false},
                          {"Box", true, false},
                          {"Custom", false, true},
                          {"box", false, false},
                          {"", false, false}};
    for (const Case& c : cases) {
        frm.eClassBorder.setText(QString::fromLatin1(c.mode));
        RefreshStylePreview(frm);
        for (const forms::Control* ctl : boxControls)
            EXPECT_EQ(ctl->Enabled(), c.box) << c.mode << " " << ctl->Name().toStdString();
        for (const forms::Control* ctl : sideControls)
            EXPECT_EQ(ctl->Enabled(), c.sides) << c.mode << " " << ctl->Name().toStdString();
    }
}

// In Box mode all four lines take the box width 3 and the box colour; the untick of top and left
// and the top size of 7 are ignored.
TEST_F(StyleModelTest, BoxBorderShowsAllFourLinesInTheBoxWidthAndColour) {
    frm.eClassBorder.setText(QStringLiteral("Box"));
    frm.eClassborderFixedSize.setText(QStringLiteral("3"));
    frm.eClassBorderColor.setBackColor(0x0000FF);
    frm.eClassTopborder.setValue(0);
    frm.eClassLeftborder.setValue(0);
    frm.eClassTopborderSize.setText(QStringLiteral("7"));
    RefreshStylePreview(frm);
    for (const Line* l :
         {&frm.eborderTop, &frm.eBorderBottom, &frm.eborderleft, &frm.eBorderright}) {
        EXPECT_TRUE(l->Visible()) << l->Name().toStdString();
        EXPECT_EQ(l->BorderWidth(), 3) << l->Name().toStdString();
        EXPECT_EQ(l->BorderColor(), 0x0000FF) << l->Name().toStdString();
    }
    // The top line's height and the left line's width follow the border width through
    // forms::toTwips.
    EXPECT_EQ(frm.eborderTop.Height(), forms::toTwips(3));
    EXPECT_EQ(frm.eborderleft.Width(), forms::toTwips(3));
}

TEST_F(StyleModelTest, CustomBorderShowsTheTickedSides) {
    frm.eClassBorder.setText(QStringLiteral("Custom"));
    frm.eClassTopborder.setValue(1);
    frm.eClassLeftborder.setValue(1);
    frm.eClassButtomborder.setValue(0);
    frm.eClassRightborder.setValue(0);
    frm.eClassTopborderSize.setText(QStringLiteral("2"));
    frm.eClassTopborderColor.setBackColor(0x00FF00);
    frm.eClassLeftborderSize.setText(QStringLiteral("5"));
    frm.eClassLeftborderColor.setBackColor(0x808080);
    RefreshStylePreview(frm);
    EXPECT_TRUE(frm.eborderTop.Visible());
    EXPECT_TRUE(frm.eborderleft.Visible());
    EXPECT_FALSE(frm.eBorderBottom.Visible());
    EXPECT_FALSE(frm.eBorderright.Visible());
    // Each ticked side takes its own size and swatch colour.
    EXPECT_EQ(frm.eborderTop.BorderWidth(), 2);
    EXPECT_EQ(frm.eborderTop.BorderColor(), 0x00FF00);
    EXPECT_EQ(frm.eborderleft.BorderWidth(), 5);
    EXPECT_EQ(frm.eborderleft.BorderColor(), 0x808080);

    // A width that is no whole number above 0 keeps the line's width.
    frm.eClassTopborderSize.setText(QStringLiteral("wide"));
    frm.eClassLeftborderSize.setText(QStringLiteral("0"));
    RefreshStylePreview(frm);
    // "wide" is not a number and 0 is not above 0, so both lines keep the widths 2 and 5 from the
    // previous refresh.
    EXPECT_EQ(frm.eborderTop.BorderWidth(), 2);
    EXPECT_EQ(frm.eborderleft.BorderWidth(), 5);
}

TEST_F(StyleModelTest, PreviewFontFollowsNameStyleAndSize) {
    struct Case {
        const char* name;
        const char* style;
        const char* size;
        const char* family;
        bool bold;
        bool italic;
        int points;
    };
    // The cases run in order on one form. The empty name keeps Arial from the case before, a size
    // that is not a number gives 8, " 14 " is trimmed to 14, and the style must match exactly, so
    // "bold" is plain.
    const Case cases[] = {
        {"Default font", "Regular", "", "MS Sans Serif", false, false, 8},
        {"Arial", "Bold", "12", "Arial", true, false, 12},
        {"", "Italic", "6", "Arial", false, true, 6}, // empty name keeps the font
        {"Courier", "Bold Italic", "18", "Courier", true, true, 18},
        {"Courier", "Normal", "abc", "Courier", false, false, 8},
        {"Courier", "bold", " 14 ", "Courier", false, false, 14},
    };
    for (const Case& c : cases) {
        frm.eClassFontname.setText(QString::fromLatin1(c.name));
        frm.eClassFontstyle.setText(QString::fromLatin1(c.style));
        frm.eClassFontsize.setText(QString::fromLatin1(c.size));
        RefreshStylePreview(frm);
        const QFont f = previewFont();
        EXPECT_EQ(f.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(f.bold(), c.bold) << c.style;
        EXPECT_EQ(f.italic(), c.italic) << c.style;
        EXPECT_EQ(f.pointSize(), c.points) << c.size;
    }
}

TEST_F(StyleModelTest, PreviewColoursComeFromTheSwatches) {
    frm.eClassFontColor.setBackColor(0x0000FF);
    frm.eClassBackgroundColor.setBackColor(0xC0C0C0);
    RefreshStylePreview(frm);
    // The font swatch 0x0000FF shows as red, because the low byte is red.
    EXPECT_EQ(paletteColour(frm.eTextPreview, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(paletteColour(frm.eFontPreview, QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

// ---------------------------------------------------------------- colours

TEST(ColourTest, PaletteTextsConvertBothWays) {
    const char* palette[] = {
        "#FF8080", "#FFFF80", "#80FF80", "#00FF80", "#80FFFF", "#0080FF", "#FF80C0", "#FF80FF",
        "#FF0000", "#FFFF00", "#80FF00", "#00FF40", "#00FFFF", "#0080C0", "#8080C0", "#FF00FF",
        "#804040", "#FF8040", "#00FF00", "#008080", "#004080", "#8080FF", "#800040", "#FF0080",
        "#800000", "#FF8000", "#008000", "#008040", "#0000FF", "#0000A0", "#800080", "#8000FF",
        "#400000", "#804000", "#004000", "#004040", "#000080", "#000040", "#400040", "#400080",
        "#000000", "#808000", "#808040", "#808080", "#408080", "#C0C0C0", "#400040", "#FFFFFF",
        "#0F0F0F", "#1F1F1F", "#2F2F2F", "#3F3F3F", "#4F4F4F", "#5F5F5F", "#6F6F6F", "#7F7F7F",
        "#8F8F8F", "#9F9F9F", "#AFAFAF", "#BFBFBF", "#CFCFCF", "#DFDFDF", "#EFEFEF"};
    for (const char* t : palette) {
        const QString html = QString::fromLatin1(t);
        const long red = html.mid(1, 2).toLong(nullptr, 16);
        const long green = html.mid(3, 2).toLong(nullptr, 16);
        const long blue = html.mid(5, 2).toLong(nullptr, 16);
        // Builds the colour value with red in the low byte: "#FF8040" gives 0x4080FF. Each palette
        // text must convert to that value and back to the same text.
        const long colour = red | green << 8 | blue << 16;
        EXPECT_EQ(project::HtmlToColor(html), colour) << t;
        EXPECT_EQ(project::ColorToHtml(colour), html) << t;
    }
}

TEST(ColourTest, ColourValuesToText) {
    struct Case {
        long colour;
        const char* html;
    };
    // Values outside the palette follow the same byte rule: 0x3CAB12 gives "#12AB3C". Negative
    // values and values above 0xFFFFFF give "#000000".
    const Case cases[] = {
        {0xCFCFCF, "#CFCFCF"},  {0xFF0000, "#0000FF"},    {0x0000FF, "#FF0000"}, {0, "#000000"},
        {0xFFFFFF, "#FFFFFF"},  {0x101010, "#101010"},    // outside the palette: the general rule
        {0x3CAB12, "#12AB3C"},  {-1, "#000000"},          // not a colour value
        {0x1000000, "#000000"}, {0x80000005L, "#000000"}, // system colour numbers
    };
    for (const Case& c : cases)
        EXPECT_EQ(project::ColorToHtml(c.colour), QString::fromLatin1(c.html))
            << std::hex << c.colour;
}

TEST(ColourTest, TextsToColourValues) {
    struct Case {
        const char* html;
        long colour;
    };
    // Only "#" followed by exactly six hex digits, in either case, is read. A short or long text,
    // a missing "#", a non-hex digit, a space anywhere or a colour name all give 0.
    const Case cases[] = {
        {"#FFFFFF", 0xFFFFFF},
        {"#ffffff", 0xFFFFFF},
        {"#12AB3c", 0x3CAB12},
        {"#0000FF", 0xFF0000},
        {"", 0},
        {"#FFF", 0},
        {"FFFFFF", 0},
        {"#FFFFFFF", 0},
        {"#GG0000", 0},
        {" #FFFFFF", 0},
        {"#FF 000", 0},
        {"red", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project::HtmlToColor(QString::fromLatin1(c.html)), c.colour)
            << '"' << c.html << '"';
}

// ---------------------------------------------------------------- defaultemplate.dat

class DefaultTemplateTest : public StyleModelTest {
protected:
    void SetUp() override {
        StyleModelTest::SetUp();
        // The program folder must exist for the template file to be written, and removing the file
        // gives every test a start without one.
        fs::create_directories(platform::ProgramFolder());
        fs::remove(project::DefaultTemplateFile());
    }
    // Removes the file so no template written here is left for later tests.
    void TearDown() override { fs::remove(project::DefaultTemplateFile()); }
};

TEST_F(DefaultTemplateTest, MissingFileKeepsTheDefaults) {
    const rt::Table before = project::CSSStyle;
    // With no file, the read reports false and leaves the table untouched.
    EXPECT_FALSE(project::ReadDefaultTemplate());
    EXPECT_EQ(project::CSSStyle, before);
}

TEST_F(DefaultTemplateTest, WrittenTableComesBackWhole) {
    project::CSSStyle(6, project::FontName) = text("Verdana");
    project::CSSStyle(6, project::FontSize) = text("");
    // The table grows to 44 rows, with redimPreserve keeping the existing values, to show that
    // rows past 40 also survive a write and read.
    project::CSSStyle.redimPreserve(44, 23);
    project::CSSStyle(44, 1) = text("extra");
    const rt::Table saved = project::CSSStyle;
    project::WriteDefaultTemplate();

    std::ifstream in(project::DefaultTemplateFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file holds the bare array body, without the two leading bytes of a value record.
    EXPECT_EQ(QByteArray::fromStdString(bytes), project::EncodeArrayBody(saved));

    // The reset puts the defaults back, so only the read can bring back Verdana and the extra row.
    ResetCSSStyles(frm);
    ASSERT_TRUE(project::ReadDefaultTemplate());
    EXPECT_EQ(project::CSSStyle, saved);
    // menupagebutton_1-5 is the fifth menupage child, tree row 6, the row whose font name was
    // changed.
    LoadCSSClass(frm, QStringLiteral("menupagebutton_1-5"), 0);
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Verdana"));
}

TEST_F(DefaultTemplateTest, BadFilesAreRefusedAndTheTableKept) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut short", project::EncodeArrayBody(project::CSSStyle).left(500)},
        {"too few rows", project::EncodeArrayBody(rt::Table(10, 23))},
        {"not dimensioned", project::EncodeArrayBody(rt::Table())},
        {"a record instead of a body", project::EncodeValueRecord(project::CSSStyle)},
    };
    const rt::Table before = project::CSSStyle;
    for (const Case& c : cases) {
        {
            // The inner scope closes the stream, so the bytes are on disk before the read.
            std::ofstream out(project::DefaultTemplateFile(), std::ios::binary | std::ios::trunc);
            out.write(c.bytes.constData(), c.bytes.size());
        }
        try {
            project::ReadDefaultTemplate();
            ADD_FAILURE() << c.what << " accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::Error::BadFileFormat) << c.what;
        }
        // A refused file must leave the table exactly as it was before the read.
        EXPECT_EQ(project::CSSStyle, before) << c.what;
    }
}
