// The style tab's commands: class choice, live preview, pickers, Apply,
// apply to the same kind and reset.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/ProgramFolder.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

using namespace styles;
using forms::FileDialogRequest;
using forms::testing::ScriptedInteraction;

namespace {

// Each test starts from a loaded form whose styles are initialised. fresh is a copy of the global
// style table taken right after that, so cases can restore it and compare every cell against it.
class StyleEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Load(frm);
        InitCSSStyles(frm);
        // Copied after both InitCSSStyles and Load, so fresh holds the table the form actually
        // works on.
        fresh = project::CSSStyle;
    }
    // Fails the test if a dialog or message box the script expects was never shown. Tests that
    // call verify mid-way do so to tie each dialog to the click before it.
    void TearDown() override { script.verify(); }

    // What a user's click on a node of the style tree does.
    void clickClass(const char* key) {
        // An ASSERT in a void helper returns from the helper only. The test goes on, with the
        // failure already recorded.
        forms::TreeNode* node = frm.eCSSTreeView.node(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr) << key;
        // The node is selected before the click event is raised, as a real click would do, so the
        // handler sees it as the selected item.
        frm.eCSSTreeView.setSelectedItem(node);
        frm.eCSSTreeView.NodeClick.raiseFromUser(*node);
    }

    // A linear search of the list items that returns -1 when the text is absent, for example for
    // an item the list lacks.
    static int indexOf(const forms::ComboBox& box, const QString& item) {
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == item)
                return i;
        return -1;
    }
    // What the user does when choosing an item of a list.
    static void choose(forms::ComboBox& box, const char* item) {
        const int i = indexOf(box, QString::fromLatin1(item));
        ASSERT_GE(i, 0) << item;
        // Sets the index, not the text, so the control reacts as it does to a choice from the
        // list.
        box.setListIndex(i);
    }

    // Reads the font of the underlying widget, so the test checks what is really drawn and not a
    // stored value.
    QFont previewFont() const { return frm.eTextPreview.widget()->font(); }

    ScriptedInteraction script;
    frmDesignMain frm;
    rt::Table fresh;
};

// An editor state that differs from the defaults in every one of the 22 slots.
struct EditedStyle {
    const char* font = "Courier";
    const char* style = "Bold";
    const char* size = "12";
    const char* colour = "#FF0000";
    const char* background = "#FFFF80";
    const char* border = "Custom";
    const char* lineStyle = "dashed";
    const char* boxWidth = "3";
    const char* sideWidth = "2";
    const char* sideColour = "#0000FF";
    const char* picture = "/pics/back ground.gif";
    const char* boxColour = "#808080";
};

void typeEditedStyle(frmDesignMain& f) {
    const EditedStyle e;
    f.eClassFontname.setText(e.font);
    f.eClassFontstyle.setText(e.style);
    f.eClassFontsize.setText(e.size);
    f.eClassFontColor.setText(e.colour);
    f.eClassBackgroundColor.setText(e.background);
    f.eClassBorder.setText(e.border);
    f.eClassBorderType.setText(e.lineStyle);
    f.eClassborderFixedSize.setText(e.boxWidth);
    // Every side is unticked, so Apply must store each side flag as integer 0. That differs from
    // the defaults the comment above relies on.
    for (forms::CheckBox* on :
         {&f.eClassTopborder, &f.eClassRightborder, &f.eClassLeftborder, &f.eClassButtomborder})
        on->setValue(0);
    for (forms::ComboBox* w : {&f.eClassTopborderSize, &f.eClassRightborderSize,
                               &f.eClassLeftborderSize, &f.eClassButtomborderSize})
        w->setText(e.sideWidth);
    for (ColorBox* c : {&f.eClassTopborderColor, &f.eClassRightborderColor,
                        &f.eClassLeftborderColor, &f.eClassButtombordercolor})
        c->setText(e.sideColour);
    f.eClassBackgroundPicName.setText(e.picture);
    f.eClassBorderColor.setText(e.boxColour);
}

// The row that Apply stores from typeEditedStyle, with the cell kinds the
// style files keep: side flags as 16-bit integers, everything else as text.
void expectEditedRow(int r) {
    // Each row checked gets its own trace, so a failure names both the row and the slot.
    SCOPED_TRACE("row " + std::to_string(r));
    const EditedStyle e;
    // Checks both the cell kind and its text, because a String cell with the right text is not the
    // same as a cell of another kind.
    auto text = [r](int slot, const char* expected) {
        const rt::Value& v = project::CSSStyle.at(r, slot);
        EXPECT_EQ(v.kind(), rt::Kind::String) << "slot " << slot;
        EXPECT_EQ(v.toString(), QString::fromUtf8(expected)) << "slot " << slot;
    };
    text(project::FontName, e.font);
    text(project::FontStyle, e.style);
    text(project::FontSize, e.size);
    text(project::FontColor, e.colour);
    text(project::BackgroundColor, e.background);
    text(project::BorderMode, e.border);
    text(project::BorderLineStyle, e.lineStyle);
    text(project::BoxBorderWidth, e.boxWidth);
    for (int side : {project::TopBorderOn, project::RightBorderOn, project::LeftBorderOn,
                     project::BottomBorderOn}) {
        const rt::Value& on = project::CSSStyle.at(r, side);
        EXPECT_EQ(on.kind(), rt::Kind::Integer) << "slot " << side;
        EXPECT_EQ(on.toInt(), 0) << "slot " << side;
        // Relies on each side's width and colour slots following its On slot. With TopBorderOn at
        // s, the width sits at s+1 and the colour at s+2.
        text(side + 1, e.sideWidth);
        text(side + 2, e.sideColour);
    }
    text(project::BackgroundPicture, e.picture);
    text(project::BoxBorderColor, e.boxColour);
}

} // namespace

TEST_F(StyleEditorTest, TreeClickShowsTheClassAndDropsUnappliedChanges) {
    // Row 33 is edited straight in the table before the click, so the form must read the table
    // when a class is shown. The unapplied size 17 gives way to the row's stored empty size. The
    // preview name drops the part from the underscore on: "listpageresultlinehover_1-10" becomes
    // "listpageresultlinehover". The stored "Box" mode shows the top line and enables the box
    // width.
    project::CSSStyle.at(33, project::FontName) = QStringLiteral("Verdana");
    project::CSSStyle.at(33, project::BorderMode) = QStringLiteral("Box");
    frm.eClassFontsize.setText(QStringLiteral("17"));
    clickClass("listpageresultlinehover_1-10");
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("listpageresultlinehover_1-10"));
    EXPECT_EQ(frm.eClassnamePreview.Text(), QStringLiteral("listpageresultlinehover"));
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Verdana"));
    EXPECT_EQ(frm.eClassFontsize.Text(), QString());
    EXPECT_EQ(previewFont().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(frm.eborderTop.Visible());
    EXPECT_TRUE(frm.eClassborderFixedSize.Enabled());
}

TEST_F(StyleEditorTest, ApplyStoresTheEditorIntoTheMatchingRows) {
    // Apply writes only the class in the name box. SameKind writes every row the expected set
    // lists for the selected node. An unknown typed class, or no selected node, leaves the whole
    // table untouched.
    enum Command { Apply, SameKind };
    struct Case {
        const char* name;
        const char* selected;   // nullptr: no node selected
        const char* typedClass; // nullptr: the class the click showed
        Command command;
        std::set<int> rows;
    };
    const Case cases[] = {
        {"one class", "menupagebutton_1-5", nullptr, Apply, {6}},
        {"every button", "menupagebutton_1-5", nullptr, SameKind, {6, 12, 19, 29, 39}},
        {"every page", "sqlpage_1", nullptr, SameKind, {1, 7, 14, 24, 34}},
        {"the one error class", "formpagetablefielderror_1-6", nullptr, SameKind, {13}},
        {"both hover lines", "listpageresultlinehover_1-10", nullptr, SameKind, {23, 33}},
        {"an unknown typed class", "formpage_1", "mycompanyheader", Apply, {}},
        {"no node selected", nullptr, nullptr, SameKind, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is restored before each case, so rows written by one case cannot pass or fail
        // the next.
        project::CSSStyle = fresh;
        if (c.selected)
            clickClass(c.selected);
        else
            frm.eCSSTreeView.setSelectedItem(nullptr);
        if (c.typedClass)
            frm.eClassname.setText(QString::fromLatin1(c.typedClass));
        typeEditedStyle(frm);

        (c.command == Apply ? frm.eApplyStyle : frm.eApplyStyleAllClass).setValue(true);

        // ubound1 and ubound2 are inclusive upper bounds, so the loops use <=.
        for (int r = 0; r <= project::CSSStyle.ubound1(); ++r) {
            if (c.rows.count(r)) {
                // Applying never rewrites the class key itself, even in rows the command writes.
                EXPECT_EQ(project::CSSStyle.at(r, project::ClassKey),
                          fresh.at(r, project::ClassKey))
                    << r;
                expectEditedRow(r);
            } else {
                // Every cell of every other row must equal the snapshot, so a command writing too
                // many rows fails here.
                for (int s = 0; s <= project::CSSStyle.ubound2(); ++s)
                    EXPECT_EQ(project::CSSStyle.at(r, s), fresh.at(r, s))
                        << "row " << r << " slot " << s;
            }
        }
        // Another copy of the tool reads what this one stores.
        EXPECT_TRUE(
            project::DecodeValueRecord(project::EncodeValueRecord(rt::Value(project::CSSStyle)))
                .table() == project::CSSStyle);
    }
}

TEST_F(StyleEditorTest, ApplyRefreshesThePreviewAndFocusesTheTree) {
    // The window is shown and events are processed first, because focusWidget only means something
    // for a shown window.
    frm.Show();
    QApplication::processEvents();
    clickClass("formpage_1");
    frm.eClassFontsize.setText(QStringLiteral("15"));
    frm.eApplyStyle.setValue(true);
    // Row 7 holds formpage_1, the class the click showed.
    EXPECT_EQ(project::CSSStyle.at(7, project::FontSize).toString(), QStringLiteral("15"));
    EXPECT_EQ(previewFont().pointSize(), 15);
    EXPECT_EQ(frm.window()->focusWidget(), frm.eCSSTreeView.widget());
    // An unchanged editor turns the empty size of a fresh row into empty text.
    clickClass("menupage_1");
    frm.eApplyStyle.setValue(true);
    // Row 1 is menupage_1. Applying it unchanged still rewrites its cells with the kinds the
    // editor stores: text for the size, an integer for the side flag.
    EXPECT_EQ(project::CSSStyle.at(1, project::FontSize).kind(), rt::Kind::String);
    EXPECT_EQ(project::CSSStyle.at(1, project::TopBorderOn).kind(), rt::Kind::Integer);
}

TEST_F(StyleEditorTest, EditorControlsRefreshThePreview) {
    // Each step acts on one control as the user would and sees the preview follow.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> shows;
    };
    forms::Control& top = frm.eborderTop;
    // The steps run in order on one form and each builds on the last. Ticking off the top side
    // only hides its line once "Custom" has shown the lines. Choosing "None" afterwards then hides
    // the remaining left line too.
    const Step steps[] = {
        {"font name typed", [&] { frm.eClassFontname.setText("Courier"); },
         [&] { return previewFont().family() == QStringLiteral("Courier"); }},
        {"font size typed", [&] { frm.eClassFontsize.setText("14"); },
         [&] { return previewFont().pointSize() == 14; }},
        {"font style typed", [&] { frm.eClassFontstyle.setText("Italic"); },
         [&] { return previewFont().italic(); }},
        {"border mode chosen", [&] { choose(frm.eClassBorder, "Custom"); },
         [&] { return top.Visible() && frm.eClassTopborderSize.Enabled(); }},
        {"side width chosen", [&] { choose(frm.eClassTopborderSize, "6"); },
         [&] { return frm.eborderTop.BorderWidth() == 6; }},
        {"side unticked", [&] { frm.eClassTopborder.setValue(0); },
         [&] { return !top.Visible() && frm.eborderleft.Visible(); }},
        {"border mode chosen again", [&] { choose(frm.eClassBorder, "None"); },
         [&] { return !frm.eborderleft.Visible(); }},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_TRUE(s.shows()) << s.name;
    }
}

TEST_F(StyleEditorTest, FixedSizeFillsTheFourSideWidths) {
    // Choosing a box width copies it into all four side-width lists before any border mode is
    // chosen.
    choose(frm.eClassborderFixedSize, "3");
    for (const forms::ComboBox* side : {&frm.eClassTopborderSize, &frm.eClassButtomborderSize,
                                        &frm.eClassLeftborderSize, &frm.eClassRightborderSize})
        EXPECT_EQ(side->Text(), QStringLiteral("3")) << side->Name().toStdString();
    choose(frm.eClassBorder, "Custom");
    // Once "Custom" shows the four lines, each one draws the width 3 copied above.
    for (const Line* l :
         {&frm.eborderTop, &frm.eBorderBottom, &frm.eborderleft, &frm.eBorderright}) {
        EXPECT_TRUE(l->Visible()) << l->Name().toStdString();
        EXPECT_EQ(l->BorderWidth(), 3) << l->Name().toStdString();
    }

    // Showing a class puts its stored side widths in place; the box width
    // it also sets does not overwrite them.
    project::CSSStyle.at(2, project::BoxBorderWidth) = QStringLiteral("5");
    project::CSSStyle.at(2, project::TopBorderWidth) = QStringLiteral("2");
    clickClass("menupagetableheader_1-1");
    EXPECT_EQ(frm.eClassborderFixedSize.Text(), QStringLiteral("5"));
    EXPECT_EQ(frm.eClassTopborderSize.Text(), QStringLiteral("2"));
    EXPECT_EQ(frm.eClassButtomborderSize.Text(), QStringLiteral("1"));
}

TEST_F(StyleEditorTest, EveryPickerSetsItsOwnColourBox) {
    struct Case {
        forms::CommandButton& button;
        ColorBox& box;
    };
    // Seven buttons, each paired with the box its picker must write.
    const Case cases[] = {
        {frm.eClassSelectColor, frm.eClassFontColor},
        {frm.eClassSelectBGColor, frm.eClassBackgroundColor},
        {frm.eClassTopborderColorSelect, frm.eClassTopborderColor},
        {frm.eClassRightborderColorSelect, frm.eClassRightborderColor},
        {frm.eClassLeftborderColorSelect, frm.eClassLeftborderColor},
        {frm.eClassButtombordercolorselect, frm.eClassButtombordercolor},
        {frm.eClassBorderColorSelect, frm.eClassBorderColor},
    };
    // Colours are longs with red in the low byte: 0x0000FF is the red of "#FF0000", and 0x00FF00
    // turns into "#00FF00".
    const long green = 0x00FF00, red = 0x0000FF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.Name().toStdString());
        project::CSSStyle = fresh;
        clickClass("menupage_1");
        c.box.setText(QStringLiteral("#FF0000"));
        c.box.setBackColor(red);
        // The dialog must open at the box's swatch (red) and answers green.
        script.expectColorDialog(green, red);
        c.button.setValue(true);
        // Verified inside the loop, so each expected dialog is tied to this case's button.
        script.verify();
        EXPECT_EQ(c.box.Text(), QStringLiteral("#00FF00"));
        EXPECT_EQ(c.box.BackColor(), green);
        EXPECT_EQ(c.box.ForeColor(), green);
        // The other six boxes and the table are untouched.
        for (const Case& other : cases)
            if (&other.box != &c.box) {
                EXPECT_NE(other.box.Text(), QStringLiteral("#00FF00"))
                    << other.box.Name().toStdString();
            }
        // A picker changes only the editor, never the table, until Apply.
        EXPECT_TRUE(project::CSSStyle == fresh);
        if (&c.box == &frm.eClassFontColor) {
            // Only the font colour picker also recolours the preview text.
            EXPECT_EQ(frm.eTextPreview.widget()->palette().color(QPalette::WindowText),
                      ToQColor(green))
                << "the preview follows the pick";
        }
    }
}

TEST_F(StyleEditorTest, PickerStartsAtTheBoxOrTheLastColourAndKeepsCancels) {
    ColorBox& box = frm.eClassFontColor;
    struct Step {
        const char* name;
        const char* text; // the box's text before the click
        long back;        // and its swatch
        std::optional<long> answer;
        long opensAt;
        const char* after;
    };
    // The steps share one box and the dialog's memory, in order. Step 2 opens at 0x808080, picked
    // in step 1. Step 4 opens at 0xFFFFFF, where the cancelled step 3 opened. Its answer 0x123456
    // reads as red 0x56, green 0x34 and blue 0x12, giving "#563412".
    const Step steps[] = {
        {"a red box opens at red", "#FF0000", 0x0000FF, 0x808080, 0x0000FF, "#808080"},
        {"an empty box opens at the colour last chosen", "", 0xFFFFFF, std::nullopt, 0x808080, ""},
        {"a cancel changes nothing", "#FFFFFF", 0xFFFFFF, std::nullopt, 0xFFFFFF, "#FFFFFF"},
        {"after a cancel an empty box opens at the colour it was given", "", 0, 0x123456, 0xFFFFFF,
         "#563412"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        box.setText(QString::fromLatin1(s.text));
        box.setBackColor(s.back);
        box.setForeColor(s.back);
        script.expectColorDialog(s.answer, s.opensAt);
        frm.eClassSelectColor.setValue(true);
        script.verify();
        EXPECT_EQ(box.Text(), QString::fromLatin1(s.after));
        // On a cancel, the swatch and text colours stay as the step set them.
        const long shown = s.answer ? *s.answer : s.back;
        EXPECT_EQ(box.BackColor(), shown);
        EXPECT_EQ(box.ForeColor(), shown);
    }
}

TEST_F(StyleEditorTest, BackgroundPictureDialog) {
    struct Case {
        std::optional<QString> answer;
        const char* expected;
    };
    // Only a real path replaces the picture name. A cancel, an empty answer, or an answer that is
    // just one of the filter patterns keeps "/old.gif".
    const Case cases[] = {
        {std::nullopt, "/old.gif"},
        {QString(), "/old.gif"},
        {QStringLiteral("*.gif"), "/old.gif"},
        {QStringLiteral("*.jpg"), "/old.gif"},
        {QStringLiteral("/home/u/pics/sky.jpg"), "/home/u/pics/sky.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer->toStdString() : "cancel");
        frm.eClassBackgroundPicName.setText(QStringLiteral("/old.gif"));
        // Every case must open the same kind of dialog, with the same start name, filter and
        // title, whatever it answers.
        script.expectFileDialog(c.answer, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Open);
            EXPECT_EQ(r.fileName, QStringLiteral("*.gif"));
            EXPECT_EQ(r.filter, QStringLiteral("Gif files (*.gif)|*.gif|Jpeg files (*.jpg)|*.jpg"));
            EXPECT_EQ(r.title, QStringLiteral("Select background picture"));
        });
        frm.eGetBackgroundpic.setValue(true);
        script.verify();
        EXPECT_EQ(frm.eClassBackgroundPicName.Text(), QString::fromLatin1(c.expected));
        // Picking a picture changes only the editor field, never the table.
        EXPECT_TRUE(project::CSSStyle == fresh);
    }
}

TEST_F(StyleEditorTest, TheCommonDialogKeepsWhatTheLastCommandSet) {
    // The template load sets the start folder; the picture dialog, which
    // sets none, opens there too.
    script.expectFileDialog(std::nullopt);
    frm.Loadcolortemplate.click();
    script.expectFileDialog(std::nullopt, [](const FileDialogRequest& r) {
        // The picture dialog sets no folder of its own, so it opens in the program folder the
        // template load left set.
        EXPECT_EQ(r.initDir, QString::fromStdString(platform::ProgramFolder().string()));
    });
    frm.eGetBackgroundpic.setValue(true);
}

TEST_F(StyleEditorTest, ResetAsksFirst) {
    const QString question =
        QStringLiteral("Are you sure that you want to reset your CSS styles ?");
    const int style = forms::vbOKCancel | forms::vbQuestion;
    // changed differs from the defaults only in row 12. Restoring it later tells a refused reset
    // apart from one that was carried out.
    rt::Table changed = fresh;
    changed.at(12, project::FontName) = QStringLiteral("Arial");
    changed.at(12, project::FontSize) = QStringLiteral("9");

    project::CSSStyle = changed;
    clickClass("formpagebutton_1-5");
    frm.eClassFontColor.setText(QStringLiteral("#FF0000"));
    // Answering Cancel must leave both the table and the unapplied editor text as they were.
    script.expectMsgBox(QStringLiteral("VORN 6.0"), question, style, forms::vbCancel);
    frm.eResetCSSStyle.setValue(true);
    script.verify();
    EXPECT_TRUE(project::CSSStyle == changed);
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("formpagebutton_1-5"));
    EXPECT_EQ(frm.eClassFontColor.Text(), QStringLiteral("#FF0000"));

    // Answering OK restores the default table, selects the first node (menupage_1), and shows its
    // default font and colour in the editor.
    script.expectMsgBox(QStringLiteral("VORN 6.0"), question, style, forms::vbOK);
    frm.eResetCSSStyle.setValue(true);
    script.verify();
    EXPECT_TRUE(project::CSSStyle == fresh);
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("menupage_1"));
    // This is the index form of node(), unlike the key form used in clickClass.
    EXPECT_EQ(frm.eCSSTreeView.SelectedItem(), &frm.eCSSTreeView.node(1));
    EXPECT_EQ(frm.eClassFontname.Text(), QStringLiteral("Default font"));
    EXPECT_EQ(frm.eClassFontColor.Text(), QStringLiteral("#000000"));
}
