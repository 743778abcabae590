/*
 * Tests the design window. Each case gets a freshly loaded frmDesignMain and checks several
 * things: its caption and six tabs, the values its page-look and style-editor controls start with,
 * and their tool tips. It also checks how the menu-layout state sets the two layout options and
 * raises one of two pictures, and how Return and the close box hide the window while keeping it
 * loaded. The raised helper reads the frame of the label widget behind a picture, so the layout
 * checks test what is drawn.
 */
#include "styles/frmDesignMain.h"

#include "forms/Form.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace styles;

namespace {

class DesignWindowTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each case loads its own window here and
    // unloads it in TearDown.
    void SetUp() override { forms::Load(frm); }
    void TearDown() override { forms::Unload(frm); }

    // A picture counts as raised when its QLabel has a raised frame shadow; the cast relies on an
    // Image's widget() being a QLabel.
    static bool raised(const forms::Image& picture) {
        return static_cast<const QLabel*>(picture.widget())->frameShadow() == QFrame::Raised;
    }

    frmDesignMain frm;
};

} // namespace

TEST_F(DesignWindowTest, CaptionAndTabs) {
    EXPECT_EQ(frm.Caption(), QStringLiteral("VORN 6.0.0 design window "));
    // ASSERT rather than EXPECT stops the test before the loop reads six captions from a tab strip
    // with another count.
    ASSERT_EQ(frm.eCSSStyleTab.Tabs(), 6);
    const char* captions[] = {"CSS Style on HTML pages", "Page Headers and Footers",
                              "Forms headers",           "Form alignment",
                              "HTML menu options",       "Label quick edit"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frm.eCSSStyleTab.TabCaption(i), QString::fromLatin1(captions[i]));
    // Tab indices are zero-based, so 4 is the tab captioned "HTML menu options".
    frm.eCSSStyleTab.setTab(4);
    EXPECT_EQ(frm.eCSSStyleTab.Tab(), 4);
    EXPECT_EQ(frm.eClose.Caption(), QStringLiteral("&Return"));
    EXPECT_EQ(frm.eClose.ToolTipText(),
              QStringLiteral("Click here to close and return to the main form"));
}

TEST_F(DesignWindowTest, PageLookControlsStartAtTheirDesignValues) {
    // The settings code restores and saves these by name.
    const char* texts[] = {"eHeaderText",     "efootertext",      "eWebmasterEmail",
                           "eWebmastertext",  "eEntryFormHeader", "eSearchFormHeader",
                           "eListFormHeader", "ePrintformheader", "eLoginFromheader",
                           "eMenuFormHeader"};
    for (const char* name : texts) {
        // dynamic_cast gives null both when no control has that name and when it is of another
        // kind; the ASSERT then reports the name.
        auto* box = dynamic_cast<forms::TextBox*>(frm.control(QString::fromLatin1(name)));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->Text(), QString()) << name;
    }
    for (const char* name : {"eHeadrAsMarquee", "eFooterAsMarguee", "eOwnMenuCreated"}) {
        auto* box = dynamic_cast<forms::CheckBox*>(frm.control(QString::fromLatin1(name)));
        ASSERT_NE(box, nullptr) << name;
        // A check box's Value is an integer, 0 for unchecked; the option buttons below use a bool.
        EXPECT_EQ(box->Value(), 0) << name;
    }
    for (const char* name : {"eVORNmenulayout", "eMSAccessMenuLayout"}) {
        auto* option = dynamic_cast<forms::OptionButton*>(frm.control(QString::fromLatin1(name)));
        ASSERT_NE(option, nullptr) << name;
        EXPECT_FALSE(option->Value()) << name;
    }
    // With neither layout option set, neither picture is raised and the menu edit button starts
    // disabled.
    EXPECT_FALSE(raised(frm.eVORNPicture));
    EXPECT_FALSE(raised(frm.eMSAccessPicture));
    EXPECT_FALSE(frm.eEditMenu.Enabled());

    // Collects the combo's entries in list order, indices 0 to ListCount()-1.
    auto items = [](const forms::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i)
            out << box.List(i);
        return out;
    };
    // Lookup by name must reach the member object itself, since the settings code works through
    // control().
    ASSERT_EQ(frm.control(QStringLiteral("eEntryFormHorizontalAlignment")),
              &frm.eEntryFormHorizontalAlignment);
    ASSERT_EQ(frm.control(QStringLiteral("eEntryFormVerticalAlignment")),
              &frm.eEntryFormVerticalAlignment);
    EXPECT_EQ(frm.eEntryFormHorizontalAlignment.Text(), QStringLiteral("Default"));
    EXPECT_EQ(items(frm.eEntryFormHorizontalAlignment),
              QStringList({"Default", "Left", "Right", "Center"}));
    EXPECT_EQ(frm.eEntryFormVerticalAlignment.Text(), QStringLiteral("Default"));
    // The vertical list has no Default entry although the box starts showing Default, which the
    // editable box allows.
    EXPECT_EQ(items(frm.eEntryFormVerticalAlignment), QStringList({"Top", "Middle", "Bottom"}));

    // Both are editable: a restored value outside the list stands as it is.
    frm.eEntryFormVerticalAlignment.setText(QStringLiteral("Middle"));
    // Middle is the second of Top, Middle, Bottom, so setting that text selects index 1.
    EXPECT_EQ(frm.eEntryFormVerticalAlignment.ListIndex(), 1);
    frm.eEntryFormHorizontalAlignment.setText(QStringLiteral("Justify"));
    EXPECT_EQ(frm.eEntryFormHorizontalAlignment.Text(), QStringLiteral("Justify"));
}

TEST_F(DesignWindowTest, StyleEditorListsStartAtTheirInitialTexts) {
    // What the window shows before the style tree is built.
    struct Case {
        // The reference ties each row to the form's own combo, so the rows read the live boxes.
        const forms::ComboBox& box;
        const char* text;
    };
    const Case cases[] = {
        {frm.eClassFontname, "Default font"}, {frm.eClassFontsize, ""},
        {frm.eClassFontstyle, "Regular"},     {frm.eClassBorder, "None"},
        {frm.eClassBorderType, "None"},       {frm.eClassborderFixedSize, "1"},
        {frm.eClassTopborderSize, "1"},       {frm.eClassRightborderSize, "1"},
        {frm.eClassLeftborderSize, "1"},      {frm.eClassButtomborderSize, "1"},
    };
    // Each failure carries the box's Name, so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(c.box.Text(), QString::fromLatin1(c.text)) << c.box.Name().toStdString();
}

TEST_F(DesignWindowTest, HeaderTabToolTips) {
    struct Case {
        const forms::Control& control;
        const char* tip;
    };
    const Case cases[] = {
        {frm.eHeaderText,
         "If your enter a text here, it will displayed at the top on every page as a header"},
        {frm.efootertext,
         "If your enter a text here, it will displayed at the buttom on every page as a footer"},
        {frm.eHeadrAsMarquee, "Clik here to enable the header as a marguee"},
        {frm.eFooterAsMarguee, "Clik here to enable the footer as a marguee"},
        {frm.eWebmasterEmail,
         "Enter the webmaster Email address here so people know who to contact"},
        {frm.eWebmastertext,
         "Enter text text that should be followed by the webmaster Email address"},
        {frm.eOwnMenuCreated, "Check this box if you want to edit the VORN created menu"},
        {frm.eEditMenu, "Press here to edit the VORN created menu"},
    };
    // Tips are compared character for character as the form holds them.
    for (const Case& c : cases)
        EXPECT_EQ(c.control.ToolTipText(), QString::fromLatin1(c.tip))
            << c.control.Name().toStdString();
}

// The steps run in order on one window, so each row checks what the rows before it left. State 1
// selects eMSAccessMenuLayout and raises its picture, and 2 selects eVORNmenulayout and its
// picture. 3 and 0 keep the previous row's result.
TEST_F(DesignWindowTest, MenuLayoutState) {
    struct Step {
        int state;
        bool access;
        bool vorn;
    };
    // 3 and 0 change nothing.
    const Step steps[] = {{1, true, false}, {3, true, false}, {2, false, true},
                          {0, false, true}, {2, false, true}, {1, true, false}};
    for (const Step& s : steps) {
        // The cast narrows the int step value to the uint8_t the setter is given.
        frm.SetMenuLayoutstate(uint8_t(s.state));
        EXPECT_EQ(frm.eMSAccessMenuLayout.Value(), s.access) << s.state;
        EXPECT_EQ(frm.eVORNmenulayout.Value(), s.vorn) << s.state;
        EXPECT_EQ(raised(frm.eMSAccessPicture), s.access) << s.state;
        EXPECT_EQ(raised(frm.eVORNPicture), s.vorn) << s.state;
    }
}

TEST_F(DesignWindowTest, SettingAnOptionRunsTheLayoutChange) {
    // As the start-up restore does: setting the option raises its click.
    frm.eVORNmenulayout.setValue(true);
    EXPECT_TRUE(raised(frm.eVORNPicture));
    EXPECT_FALSE(raised(frm.eMSAccessPicture));

    // click() selects the other option; the pair is exclusive, so eVORNmenulayout drops to false
    // and the raised picture moves.
    frm.eMSAccessMenuLayout.click();
    EXPECT_TRUE(frm.eMSAccessMenuLayout.Value());
    EXPECT_FALSE(frm.eVORNmenulayout.Value());
    EXPECT_TRUE(raised(frm.eMSAccessPicture));
    EXPECT_FALSE(raised(frm.eVORNPicture));

    // Clicking the option that is already set gives the same result.
    frm.eMSAccessMenuLayout.click();
    EXPECT_TRUE(frm.eMSAccessMenuLayout.Value());
    EXPECT_TRUE(raised(frm.eMSAccessPicture));

    // Clearing an option from code runs nothing.
    frm.eMSAccessMenuLayout.setValue(false);
    // The other option is not reselected and the picture stays raised, as no handler ran.
    EXPECT_FALSE(frm.eVORNmenulayout.Value());
    EXPECT_TRUE(raised(frm.eMSAccessPicture));
}

TEST_F(DesignWindowTest, ReturnHidesAndKeepsTheWindow) {
    // This text is checked after the close box hides the window, to show that hiding keeps control
    // values.
    frm.eHeaderText.setText(QStringLiteral("Welcome"));
    frm.Show();
    ASSERT_TRUE(frm.Visible());
    // Setting the Return button's value from code acts as a press and hides the window.
    frm.eClose.setValue(true);
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm.Loaded());

    frm.Show();
    // The eCloseWIndow button hides the window just as Return does.
    frm.eCloseWIndow.click();
    EXPECT_FALSE(frm.Visible());

    // The close box hides too: the page writers read the window all run long.
    frm.Show();
    // Unload returns false for a close from the control menu: the form refuses the unload and
    // hides instead.
    EXPECT_FALSE(forms::Unload(frm, forms::vbFormControlMenu));
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm.Loaded());
    EXPECT_EQ(frm.eHeaderText.Text(), QStringLiteral("Welcome"));

    // An unload started from code is not refused and leaves the form unloaded.
    EXPECT_TRUE(forms::Unload(frm, forms::vbFormCode));
    EXPECT_FALSE(frm.Loaded());
}
