/*
 * Exercises the field-list handlers of frmMain: moving names between the available, chosen and
 * search lists, adding a manual key, choosing and validating the picture field, enabling the
 * picture options, and normalising the picture folder. Each test gets a freshly loaded frmMain
 * under a ScriptedInteraction, which must be told about every message box in advance and checked
 * with verify(). The global OdbcFieldInfo table and its count are saved in SetUp and restored in
 * TearDown, so tests that fill the table do not affect each other. Buttons are pressed with
 * setValue(true), and list state is written and checked as one Lists value.
 */
#include "workbench/FieldLists.h"
#include "forms/testing/ScriptedInteraction.h"
#include "project/OdbcFieldInfo.h"
#include "workbench/frmMain.h"

#include "support/ControlText.h"
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using forms::testing::ScriptedInteraction;
using testenv::itemsOf;
using workbench::frmMain;

namespace {

// Collects the indexes of every selected item, so the comparison ignores order and an empty or
// unselected list gives an empty set.
std::set<int> selectedOf(const forms::ListBox& list) {
    std::set<int> out;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            out.insert(i);
    return out;
}

// Clears first so no item from a previous case remains, then adds the names in order; the default
// index -1 leaves no current item.
void fill(forms::ListBox& list, const QStringList& names, int index = -1) {
    list.Clear();
    for (const QString& n : names)
        list.AddItem(n);
    list.setListIndex(index);
}

// The three lists that step 2 moves names between, and the search list.
struct Lists {
    // Each index is the list's ListIndex, where -1 means no current item.
    QStringList available;
    int availableIndex = -1;
    QStringList chosen;
    int chosenIndex = -1;
    QStringList search;
    // Indexes of the search list items marked as selected, in its multi-selection.
    std::set<int> searchSelected;
};

// The search list is filled with index -1, and its selection marks are applied after filling so
// they refer to the new items.
void set(frmMain& m, const Lists& l) {
    fill(m.eListOfFields, l.available, l.availableIndex);
    fill(m.eListOfFIeldsSelected, l.chosen, l.chosenIndex);
    fill(m.eSearchField, l.search);
    for (int i : l.searchSelected)
        m.eSearchField.setSelected(i, true);
}

// Uses EXPECT rather than ASSERT so every mismatching part of a case is reported, not just the
// first.
void expectLists(const frmMain& m, const Lists& l) {
    EXPECT_EQ(itemsOf(m.eListOfFields), l.available);
    EXPECT_EQ(m.eListOfFields.ListIndex(), l.availableIndex);
    EXPECT_EQ(itemsOf(m.eListOfFIeldsSelected), l.chosen);
    EXPECT_EQ(m.eListOfFIeldsSelected.ListIndex(), l.chosenIndex);
    EXPECT_EQ(itemsOf(m.eSearchField), l.search);
    EXPECT_EQ(selectedOf(m.eSearchField), l.searchSelected);
}

// One field of the imported field table.
struct Row {
    QString name;
    QString size;
    QString type;
};

// Row 0 of the table is left unused and rows start at 1, with columns 1 to 3 holding name, size
// and type. The count ends one above the number of rows, so 11 rows give 12.
void setImportedFields(const std::vector<Row>& rows) {
    project::OdbcFieldInfo.redim(static_cast<int>(rows.size()) + 1, 3);
    int r = 1;
    for (const Row& row : rows) {
        project::OdbcFieldInfo.at(r, 1) = row.name;
        project::OdbcFieldInfo.at(r, 2) = row.size;
        project::OdbcFieldInfo.at(r, 3) = row.type;
        ++r;
    }
    project::OdbcFieldInfoCount = static_cast<int16_t>(r);
}

// These are the eight controls whose Enabled state the picture-option tests check against
// DisablePictureOptions.
std::vector<forms::Control*> pictureOptions(frmMain& m) {
    return {&m.ePictureRows,
            &m.ePictureCols,
            &m.eLocationOfPicfilesOnServer,
            &m.eFixPictureSize,
            &m.ePictureHeightInPixel,
            &m.ePictureWidhtInPixel,
            &m.eClickPictureForFUllScreen,
            &m.ePictureBorderSize};
}

// "Yes" is item 0 and "No" is item 1, which the setListIndex calls below rely on. The text is set
// directly, so it can be a value outside the list, such as "" or "no".
void setFixedSizeChoice(frmMain& m, const QString& choice) {
    m.eFixPictureSize.Clear();
    m.eFixPictureSize.AddItem(QStringLiteral("Yes"));
    m.eFixPictureSize.AddItem(QStringLiteral("No"));
    m.eFixPictureSize.setText(choice);
}

// Message box title and texts that the picture-field checks expect. They must match character for
// character, including the double space in TooShort.
const QString Title = QStringLiteral("VORN 6.0");
const QString TooShort =
    QStringLiteral("The picture field name must be at least  >= 12 characters");
const QString NotText = QStringLiteral("The picture field name must be a text field");

class FieldListsTest : public ::testing::Test {
protected:
    // The script exists before the form loads, so any interaction during Load goes to it, and
    // verify() then confirms none is left outstanding.
    void SetUp() override {
        script = std::make_unique<ScriptedInteraction>();
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        script->verify();
        // Copies the global field table so setImportedFields in a test cannot leak into later
        // tests.
        savedFields = project::OdbcFieldInfo;
        savedCount = project::OdbcFieldInfoCount;
    }
    void TearDown() override {
        // Destroyed without unloading: nothing of these tests goes into the
        // settings store that the next window restores from.
        m.reset();
        // Collects the unloaded form before the globals are restored. The script is released last,
        // so any interaction during teardown still reaches it.
        forms::collectUnloaded();
        project::OdbcFieldInfo = savedFields;
        project::OdbcFieldInfoCount = savedCount;
        script.reset();
    }
    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<frmMain> m;
    rt::Table savedFields;
    int16_t savedCount = 0;
};

} // namespace

TEST_F(FieldListsTest, MovingFieldsBetweenTheLists) {
    struct Case {
        const char* what;
        forms::CommandButton frmMain::*button;
        Lists before;
        Lists after;
    };
    // In each case, before is written into the form, the button is pressed once, and the whole
    // state must equal after. Example: "> moves the current field" starts with A,B,C at index 1,
    // so B leaves available (A,C, index 0) and becomes both the chosen and search list, with
    // search item 0 selected.
    const Case cases[] = {
        {"> without a selection moves nothing and selects the first available field",
         &frmMain::eAddField,
         {{"A", "B"}, -1, {}, -1, {}, {}},
         {{"A", "B"}, 0, {}, -1, {}, {}}},
        {"> moves the current field and selects the first search field",
         &frmMain::eAddField,
         {{"A", "B", "C"}, 1, {}, -1, {}, {}},
         {{"A", "C"}, 0, {"B"}, -1, {"B"}, {0}}},
        {"> keeps an existing search selection",
         &frmMain::eAddField,
         {{"C"}, 0, {"A", "B"}, -1, {"A", "B"}, {1}},
         {{}, -1, {"A", "B", "C"}, -1, {"A", "B", "C"}, {1}}},
        {"> on an empty available list",
         &frmMain::eAddField,
         {{}, -1, {"A"}, -1, {"A"}, {}},
         {{}, -1, {"A"}, -1, {"A"}, {0}}},
        {">> moves every field in order, empty names too",
         &frmMain::eAddAll,
         {{"X", "", "Y"}, 1, {"A"}, -1, {"A"}, {}},
         {{}, -1, {"A", "X", "", "Y"}, -1, {"A", "X", "", "Y"}, {0}}},
        {">> keeps an existing search selection",
         &frmMain::eAddAll,
         {{"X"}, -1, {"A", "B"}, -1, {"A", "B"}, {1}},
         {{}, -1, {"A", "B", "X"}, -1, {"A", "B", "X"}, {1}}},
        {"< on the second of three keeps the others' search selection",
         &frmMain::eDelFIeld,
         {{"X"}, -1, {"A", "B", "C"}, 1, {"A", "B", "C"}, {0, 2}},
         {{"X", "B"}, -1, {"A", "C"}, 0, {"A", "C"}, {0, 1}}},
        {"< finds the search item by name, wherever it stands",
         &frmMain::eDelFIeld,
         {{}, -1, {"A", "B"}, 0, {"B", "A"}, {0}},
         {{"A"}, -1, {"B"}, 0, {"B"}, {0}}},
        {"< without a selection moves nothing and selects the first chosen field",
         &frmMain::eDelFIeld,
         {{"X"}, -1, {"A", "B"}, -1, {"A", "B"}, {1}},
         {{"X"}, -1, {"A", "B"}, 0, {"A", "B"}, {1}}},
        {"< on the last chosen field",
         &frmMain::eDelFIeld,
         {{}, -1, {"A"}, 0, {"A"}, {0}},
         {{"A"}, -1, {}, -1, {}, {}}},
        {"<< returns the fields in their chosen order after the available ones",
         &frmMain::eRemoveAll,
         {{"X"}, 0, {"A", "B"}, 1, {"B", "A"}, {0, 1}},
         {{"X", "A", "B"}, 0, {}, -1, {}, {}}},
        {"move down from the top",
         &frmMain::eMoveFieldDown,
         {{}, -1, {"A", "B", "C"}, 0, {"A", "B", "C"}, {1}},
         {{}, -1, {"B", "A", "C"}, 1, {"A", "B", "C"}, {1}}},
        {"move down in the middle",
         &frmMain::eMoveFieldDown,
         {{}, -1, {"A", "B", "C"}, 1, {"A", "B", "C"}, {}},
         {{}, -1, {"A", "C", "B"}, 2, {"A", "B", "C"}, {}}},
        {"move down on the last field",
         &frmMain::eMoveFieldDown,
         {{}, -1, {"A", "B", "C"}, 2, {"A", "B", "C"}, {}},
         {{}, -1, {"A", "B", "C"}, 2, {"A", "B", "C"}, {}}},
        {"move down without a selection",
         &frmMain::eMoveFieldDown,
         {{}, -1, {"A", "B", "C"}, -1, {"A", "B", "C"}, {}},
         {{}, -1, {"A", "B", "C"}, -1, {"A", "B", "C"}, {}}},
        {"move up from the bottom",
         &frmMain::eMoveFieldUp,
         {{}, -1, {"A", "B", "C"}, 2, {"A", "B", "C"}, {2}},
         {{}, -1, {"A", "C", "B"}, 1, {"A", "B", "C"}, {2}}},
        {"move up to the top",
         &frmMain::eMoveFieldUp,
         {{}, -1, {"A", "B", "C"}, 1, {"A", "B", "C"}, {}},
         {{}, -1, {"B", "A", "C"}, 0, {"A", "B", "C"}, {}}},
        {"move up on the first field",
         &frmMain::eMoveFieldUp,
         {{}, -1, {"A", "B", "C"}, 0, {"A", "B", "C"}, {}},
         {{}, -1, {"A", "B", "C"}, 0, {"A", "B", "C"}, {}}},
        {"move up without a selection",
         &frmMain::eMoveFieldUp,
         {{}, -1, {"A", "B"}, -1, {"A", "B"}, {}},
         {{}, -1, {"A", "B"}, -1, {"A", "B"}, {}}},
    };
    // The cases run on one form in sequence. set() rewrites all three lists each time, so no case
    // depends on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(*m, c.before);
        (m.get()->*c.button).setValue(true);
        expectLists(*m, c.after);
    }
}

// Adding at index 0 three times moves A, B and C in turn, so the chosen and search lists keep the
// original order. Only the first add sets a search selection.
TEST_F(FieldListsTest, ThreeAddsAndOneRemoveKeepSearchListInStep) {
    set(*m, {{"A", "B", "C"}, -1, {}, -1, {}, {}});
    for (int i = 0; i < 3; ++i) {
        m->eListOfFields.setListIndex(0);
        m->eAddField.setValue(true);
    }
    expectLists(*m, {{}, -1, {"A", "B", "C"}, -1, {"A", "B", "C"}, {0}});
    // Removing index 1 (B) returns B to available and leaves the chosen list current on index 0,
    // with the search selection still on A.
    m->eListOfFIeldsSelected.setListIndex(1);
    m->eDelFIeld.setValue(true);
    expectLists(*m, {{"B"}, -1, {"A", "C"}, 0, {"A", "C"}, {0}});
}

// Counts the chosen list's Click signal, to show that moving or removing a field selects the
// chosen list from code and so raises Click.
TEST_F(FieldListsTest, SelectingAChosenFieldFromCodeRaisesItsClick) {
    int clicks = 0;
    m->eListOfFIeldsSelected.Click.connect([&] { ++clicks; });
    struct Case {
        const char* what;
        forms::CommandButton frmMain::*button;
        int index;
        int clicks;
    };
    // Moving down from the last index changes nothing, so no click is expected.
    const Case cases[] = {
        {"move down", &frmMain::eMoveFieldDown, 0, 1},
        {"move up", &frmMain::eMoveFieldUp, 2, 1},
        {"remove", &frmMain::eDelFIeld, 1, 1},
        {"move down at the end", &frmMain::eMoveFieldDown, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(*m, {{}, -1, {"A", "B", "C"}, c.index, {"A", "B", "C"}, {}});
        clicks = 0;
        (m.get()->*c.button).setValue(true);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The warning text must match the message box exactly, including the carriage return before "You".
TEST_F(FieldListsTest, ManualKeyIsAddedAfterTheWarning) {
    const QString warning =
        QStringLiteral("This option is only for advance users. !!!\rYou are about to add a field "
                       "that are not a unique field as the main key. This will only work if the "
                       "field you have selected are of the type <TEXT> or <NUMBER> and the key "
                       "properties on the field are set to <Yes (No Duplicates)> in MS-Access");
    fill(m->eListOfIndex, {"ID"});
    m->eManuelUniqeKey.Clear();
    m->eManuelUniqeKey.AddItem("Name");

    // No text: no message, nothing added.
    m->eManuelUniqeKey.setText(QString());
    // With empty text the handler neither shows the message nor adds anything, so no message box
    // is scripted before this press.
    m->eAddKeyField.setValue(true);
    EXPECT_EQ(itemsOf(m->eListOfIndex), QStringList{"ID"});

    // Each non-empty press shows the critical warning first and then appends the typed name. The
    // name also stays in the key combo.
    script->expectMsgBox("VORN Ordwell converter", warning, forms::vbCritical | forms::vbOKOnly);
    m->eManuelUniqeKey.setText("Name");
    m->eAddKeyField.setValue(true);
    script->verify();
    EXPECT_EQ(itemsOf(m->eListOfIndex), (QStringList{"ID", "Name"}));
    EXPECT_EQ(itemsOf(m->eManuelUniqeKey), QStringList{"Name"});

    // A name already in the key list is added again.
    script->expectMsgBox("VORN Ordwell converter", warning, forms::vbCritical | forms::vbOKOnly);
    m->eAddKeyField.setValue(true);
    script->verify();
    EXPECT_EQ(itemsOf(m->eListOfIndex), (QStringList{"ID", "Name", "Name"}));
}

// The imported table covers each rule. A size under 12, including a non-numeric or blank one,
// gives TooShort, and a type other than TEXT gives NotText.
TEST_F(FieldListsTest, PictureFieldMustBeATextFieldOfTwelveCharacters) {
    setImportedFields({{"Short", "11", "TEXT"},
                       {"Photo", "12", "TEXT"},
                       {"Notes", "1", "MEMO"},
                       {"Price", "8", "CURRENCY"},
                       {"Odd", "abc", "TEXT"},
                       {"Blank", "", "TEXT"},
                       {"Typeless", "0", ""},
                       // The last row of a name decides.
                       {"Twice", "50", "TEXT"},
                       {"Twice", "6", "NUMBER"},
                       {"Again", "6", "NUMBER"},
                       {"Again", "40", "TEXT"}});
    struct Case {
        QString field;
        QStringList messages;
        bool accepted;
    };
    // messages lists every box expected for the field, in order. accepted says whether the field
    // moves to the picture list and the options turn on.
    const Case cases[] = {
        {"Short", {TooShort}, false},
        {"Photo", {}, true},
        {"Notes", {NotText}, false},
        {"Price", {NotText}, false},
        {"Odd", {TooShort}, false},
        {"Blank", {TooShort}, false},
        {"Typeless", {NotText}, false},
        {"Twice", {NotText}, false},
        {"Again", {NotText}, true},
        // Not in the imported table: refused without a word.
        {"Unknown", {}, false},
        // Names compare exactly.
        {"photo", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        // Empties the picture list and turns the options off before each case, so acceptance is
        // judged from a clean start.
        fill(m->eGraphichFieldName, {});
        workbench::DisablePictureOptions(*m, true);
        set(*m, {{"X", c.field}, 1, {"A"}, -1, {"A"}, {}});
        for (const QString& text : c.messages)
            script->expectMsgBox(Title, text, forms::vbExclamation | forms::vbOKOnly);
        m->eAddPictureField.setValue(true);
        script->verify();
        // Either way the available index ends at 0 and search item 0 ends selected. Only an
        // accepted field leaves the available list.
        if (c.accepted) {
            EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{c.field});
            expectLists(*m, {{"X"}, 0, {"A"}, -1, {"A"}, {0}});
        } else {
            EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{});
            expectLists(*m, {{"X", c.field}, 0, {"A"}, -1, {"A"}, {0}});
        }
        // Options are enabled exactly when the field was accepted, and the explanatory control
        // shows exactly when it was not.
        EXPECT_EQ(m->ePictureOptions.Enabled(), c.accepted);
        EXPECT_EQ(m->eShowWhyPicIsDisabled.Visible(), !c.accepted);
    }
}

// With no current available item, nothing is validated or moved and no message appears. Only the
// first available item becomes current.
TEST_F(FieldListsTest, PictureFieldChoiceWithoutSelectionDoesNothingButSelect) {
    setImportedFields({{"Photo", "50", "TEXT"}});
    set(*m, {{"Photo", "X"}, -1, {}, -1, {}, {}});
    m->eAddPictureField.setValue(true);
    EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{});
    expectLists(*m, {{"Photo", "X"}, 0, {}, -1, {}, {}});
    EXPECT_FALSE(m->ePictureOptions.Enabled());
}

// Only one picture field is kept. Choosing a second one sends the first back to the end of the
// available list.
TEST_F(FieldListsTest, SecondPictureFieldReturnsTheFirst) {
    setImportedFields({{"Photo", "50", "TEXT"}, {"Image", "255", "TEXT"}, {"Tiny", "5", "TEXT"}});
    set(*m, {{"Photo", "Image", "Tiny", "X"}, 0, {}, -1, {}, {}});
    m->eAddPictureField.setValue(true);
    EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{"Photo"});
    EXPECT_TRUE(m->ePictureOptions.Enabled());

    // After Photo leaves, the available list is Image, Tiny, X, so index 0 is Image.
    m->eListOfFields.setListIndex(0); // Image
    m->eAddPictureField.setValue(true);
    EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{"Image"});
    EXPECT_EQ(itemsOf(m->eListOfFields), (QStringList{"Tiny", "X", "Photo"}));

    // A refused choice leaves the picture field and its options as they were.
    m->eListOfFields.setListIndex(0); // Tiny
    script->expectMsgBox(Title, TooShort, forms::vbExclamation | forms::vbOKOnly);
    m->eAddPictureField.setValue(true);
    script->verify();
    EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{"Image"});
    EXPECT_EQ(itemsOf(m->eListOfFields), (QStringList{"Tiny", "X", "Photo"}));
    EXPECT_TRUE(m->ePictureOptions.Enabled());

    // Removing the picture field returns it to the end of the available list and turns the options
    // off again.
    m->eRemovePictureField.setValue(true);
    EXPECT_EQ(itemsOf(m->eGraphichFieldName), QStringList{});
    EXPECT_EQ(itemsOf(m->eListOfFields), (QStringList{"Tiny", "X", "Photo", "Image"}));
    EXPECT_FALSE(m->ePictureOptions.Enabled());
    EXPECT_TRUE(m->eShowWhyPicIsDisabled.Visible());
}

// The size boxes are on only when the options are enabled and the fixed-size text is not exactly
// "No". An empty text and lower-case "no" both leave them on.
TEST_F(FieldListsTest, PictureOptionsFollowDisableAndTheFixedSizeChoice) {
    struct Case {
        bool disable;
        QString fixedSize;
        bool optionsOn;
        bool sizeBoxesOn;
    };
    const Case cases[] = {
        {true, "Yes", false, false}, {true, "No", false, false}, {false, "Yes", true, true},
        {false, "No", true, false},  {false, "", true, true},    {false, "no", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disable ? "disable, " : "enable, ") + c.fixedSize.toStdString());
        setFixedSizeChoice(*m, c.fixedSize);
        m->ePictureHeightInPixel.setText("120");
        m->eLocationOfPicfilesOnServer.setText("images/");
        // Start from the opposite state.
        workbench::DisablePictureOptions(*m, !c.disable);
        workbench::DisablePictureOptions(*m, c.disable);
        EXPECT_EQ(m->ePictureOptions.Enabled(), c.optionsOn);
        EXPECT_EQ(m->eShowWhyPicIsDisabled.Visible(), !c.optionsOn);
        // The height and width boxes follow sizeBoxesOn, and the other six controls follow
        // optionsOn.
        for (forms::Control* ctl : pictureOptions(*m)) {
            SCOPED_TRACE(ctl->Name().toStdString());
            const bool sizeBox =
                ctl == &m->ePictureHeightInPixel || ctl == &m->ePictureWidhtInPixel;
            EXPECT_EQ(ctl->Enabled(), sizeBox ? c.sizeBoxesOn : c.optionsOn);
        }
        // No value changes.
        EXPECT_EQ(m->eFixPictureSize.Text(), c.fixedSize);
        EXPECT_EQ(m->ePictureHeightInPixel.Text(), "120");
        EXPECT_EQ(m->eLocationOfPicfilesOnServer.Text(), "images/");
    }
}

// Choosing "No" disables both size boxes and writes "0" into them.
TEST_F(FieldListsTest, FixedPictureSizeChoice) {
    setFixedSizeChoice(*m, "Yes");
    m->ePictureHeightInPixel.setText("120");
    m->ePictureWidhtInPixel.setText("80");

    m->eFixPictureSize.setListIndex(1); // No
    EXPECT_FALSE(m->ePictureHeightInPixel.Enabled());
    EXPECT_FALSE(m->ePictureWidhtInPixel.Enabled());
    EXPECT_EQ(m->ePictureHeightInPixel.Text(), "0");
    EXPECT_EQ(m->ePictureWidhtInPixel.Text(), "0");

    // Choosing "Yes" enables the boxes again but does not bring back the earlier 120.
    m->eFixPictureSize.setListIndex(0); // Yes
    EXPECT_TRUE(m->ePictureHeightInPixel.Enabled());
    EXPECT_TRUE(m->ePictureWidhtInPixel.Enabled());
    EXPECT_EQ(m->ePictureHeightInPixel.Text(), "0");
}

// Any non-zero value, 2 included, enables the frame name and its label. Switching back and forth
// never changes the typed text.
TEST_F(FieldListsTest, FramePageSwitchesTheFrameName) {
    m->eFrameName.setText("main");
    for (int value : {1, 0, 2, 0, 1}) {
        SCOPED_TRACE(value);
        m->eIsFramePage.setValue(value);
        EXPECT_EQ(m->eFrameName.Enabled(), value != 0);
        EXPECT_EQ(m->eFrameNameLabel.Enabled(), value != 0);
        EXPECT_EQ(m->eFrameName.Text(), "main");
    }
}

// On leaving the box, backslashes become slashes, one left-to-right pass turns "//" into "/", and
// a slash is added unless the text already ends with one. Example: "\\srv\pics" becomes
// "//srv/pics", then "/srv/pics", then "/srv/pics/". An empty text stays empty, and spaces are
// kept.
TEST_F(FieldListsTest, PictureFolderIsNormalisedWhenLeft) {
    struct Case {
        QString typed;
        QString result;
    };
    const Case cases[] = {
        {"images", "images/"},
        {"images/", "images/"},
        {"pics\\big", "pics/big/"},
        {"pics\\big\\", "pics/big/"},
        {"\\\\srv\\pics", "/srv/pics/"},
        {"a//b", "a/b/"},
        // One pass: three slashes become two.
        {"a///b", "a//b/"},
        {"///", "//"},
        {"/", "/"},
        {"", ""},
        {" x ", " x /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m->eLocationOfPicfilesOnServer.setText(c.typed);
        // Raising LostFocus directly runs the normalisation without moving focus elsewhere.
        m->eLocationOfPicfilesOnServer.LostFocus.raise();
        EXPECT_EQ(m->eLocationOfPicfilesOnServer.Text(), c.result);
    }
}
