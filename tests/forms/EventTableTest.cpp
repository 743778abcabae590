// The event rules of the window layer: setting a control from code raises
// its event at once, inside the setter; a user's action raises it once.
#include "FormsTestSupport.h"

#include "forms/Controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace forms;
using formstest::errorNumber;
using formstest::typeText;

namespace {

// ---------------------------------------------------------------- TextBox

struct TextCase {
    // One table row: act changes a TextBox, changes is the number of Change events it must raise,
    // and text is the Text it must leave.
    const char* name;
    std::function<void(TextBox&)> act;
    int changes;
    QString text;
};

// Returns the control's widget, which the cases cast to QLineEdit for single-line and password
// boxes and to QPlainTextEdit for multi-line ones.
QWidget* editor(TextBox& t) {
    return t.widget();
}

// The common cases run for all three kinds. The extra rows depend on whether the kind's widget is
// a QLineEdit or a QPlainTextEdit. Each box starts with the text start and the cursor at its end.
TEST(EventTable, TextBoxRaisesChangeOnEveryDifferingText) {
    // Change follows text differences: setting x twice gives one event, and typing abc gives one
    // per key.
    const TextCase common[] = {
        {"code sets other text", [](TextBox& t) { t.setText("other"); }, 1, "other"},
        {"code sets the same text", [](TextBox& t) { t.setText("start"); }, 0, "start"},
        {"code empties it", [](TextBox& t) { t.setText(""); }, 1, ""},
        {"code sets the same text twice", [](TextBox& t) { t.setText("x"), t.setText("x"); }, 1,
         "x"},
        {"user types three keys", [](TextBox& t) { typeText(editor(t), "abc"); }, 3, "startabc"},
        {"user types a backspace",
         [](TextBox& t) { formstest::sendKey(editor(t), Qt::Key_Backspace); }, 1, "star"},
        {"locked box ignores typing",
         [](TextBox& t) {
             // A locked box ignores the typing, so neither Text nor Change moves.
             t.setLocked(true);
             typeText(editor(t), "abc");
         },
         0, "start"},
    };
    // The single-line rows also run for the Password kind, whose widget is cast to QLineEdit too.
    const TextCase singleLine[] = {
        {"user inserts text", [](TextBox& t) { static_cast<QLineEdit*>(editor(t))->insert("zz"); },
         1, "startzz"},
    };
    // A multi-line box reports line breaks as a CR LF pair. Typing a newline and x gives two
    // Changes, one per key.
    const TextCase multiLine[] = {
        {"code sets CR LF lines", [](TextBox& t) { t.setText("a\r\nb"); }, 1, "a\r\nb"},
        {"user types a line break", [](TextBox& t) { typeText(editor(t), "\nx"); }, 2,
         "start\r\nx"},
        {"user inserts text",
         [](TextBox& t) { static_cast<QPlainTextEdit*>(editor(t))->insertPlainText("zz"); }, 1,
         "startzz"},
    };

    // Each case gets its own window and box, so no state carries over between kinds or cases.
    auto run = [](TextBox::Kind kind, const TextCase& c) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ": " << c.name);
        formstest::Window form;
        TextBox box(&form, "txt", kind);
        // The start text is set before Change is connected, so it is not counted.
        box.setText("start");
        // The cursor goes to the end so typed keys append to start and Backspace removes its last
        // letter, giving star.
        if (kind != TextBox::MultiLine)
            static_cast<QLineEdit*>(box.widget())->end(false);
        else
            static_cast<QPlainTextEdit*>(box.widget())->moveCursor(QTextCursor::End);
        int changes = 0;
        box.Change.connect([&] { ++changes; });
        c.act(box);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(box.Text(), c.text);
    };
    for (auto kind : {TextBox::SingleLine, TextBox::MultiLine, TextBox::Password}) {
        for (const auto& c : common)
            run(kind, c);
        if (kind == TextBox::MultiLine)
            for (const auto& c : multiLine)
                run(kind, c);
        else
            for (const auto& c : singleLine)
                run(kind, c);
    }
}

// Inside the setter, Change already sees the new text. After setText the multi-line cursor sits at
// the start, so the typed ! lands before one.
TEST(EventTable, TextBoxChangeSeesTheNewTextInsideTheSetter) {
    formstest::Window form;
    TextBox box(&form, "txt", TextBox::MultiLine);
    QStringList seen;
    box.Change.connect([&] { seen << box.Text(); });
    box.setText("one\r\ntwo");
    typeText(box.widget(), "!");
    EXPECT_EQ(seen, (QStringList{"one\r\ntwo", "!one\r\ntwo"}));
}

TEST(EventTable, TextBoxRaisesNoChangeWhenTheBoxKeepsItsText) {
    // A box that cannot take the whole text keeps what fits: setting the
    // same long text again changes nothing.
    formstest::Window form;
    TextBox box(&form, "txt");
    box.setMaxLength(3);
    int changes = 0;
    box.Change.connect([&] { ++changes; });
    // With MaxLength 3 only the part that fits is kept. That is a change from empty and raises one
    // Change.
    box.setText("abcdef");
    const QString kept = box.Text();
    // The second call ends with the same kept text as the first, so no second Change is raised.
    box.setText("abcdef");
    EXPECT_EQ(box.Text(), kept);
    EXPECT_EQ(changes, 1);
}

// KeyPress sees each typed character first; 0 swallows it, another code
// replaces it.
TEST(KeyPress, HandlersFilterAndReplaceTypedCharacters) {
    // Each handler gets the character code by reference before the control takes the character.
    struct Case {
        const char* name;
        std::function<void(int&)> handler;
        QString typed;
        QString text;
        int changes;
    };
    const Case cases[] = {
        {"untouched", [](int&) {}, "a1b", "a1b", 3},
        {"digits swallowed",
         [](int& k) {
             // Digits are set to 0 and so are dropped: a1b2 leaves ab and two Changes, though all
             // four keys reach KeyPress.
             if (k >= '0' && k <= '9')
                 k = 0;
         },
         "a1b2", "ab", 2},
        {"upper-cased",
         [](int& k) {
             // Subtracting 32 maps an ASCII lower-case letter to its capital, a (97) to A (65).
             if (k >= 'a' && k <= 'z')
                 k -= 32;
         },
         "ab", "AB", 2},
    };
    // make builds the control on a window, text reads its text, and change returns its Change
    // event, so one loop drives the text boxes and the combo box alike.
    struct Target {
        const char* name;
        std::function<std::unique_ptr<Control>(Form&)> make;
        std::function<QString(Control&)> text;
        std::function<Event<>&(Control&)> change;
    };
    // A ComboBox built with no kind is treated as editable here, since the loop types into its
    // line edit.
    const Target targets[] = {
        {"text box", [](Form& f) { return std::make_unique<TextBox>(&f, "txt"); },
         [](Control& c) { return static_cast<TextBox&>(c).Text(); },
         [](Control& c) -> Event<>& { return static_cast<TextBox&>(c).Change; }},
        {"multi-line text box",
         [](Form& f) { return std::make_unique<TextBox>(&f, "txt", TextBox::MultiLine); },
         [](Control& c) { return static_cast<TextBox&>(c).Text(); },
         [](Control& c) -> Event<>& { return static_cast<TextBox&>(c).Change; }},
        {"editable combo box", [](Form& f) { return std::make_unique<ComboBox>(&f, "cbo"); },
         [](Control& c) { return static_cast<ComboBox&>(c).Text(); },
         [](Control& c) -> Event<>& { return static_cast<ComboBox&>(c).Change; }},
    };
    for (const auto& t : targets) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << t.name << ": " << c.name);
            formstest::Window form;
            auto control = t.make(form);
            std::vector<int> seen;
            control->KeyPress.connect([&](int& k) {
                seen.push_back(k);
                c.handler(k);
            });
            int changes = 0;
            t.change(*control).connect([&] { ++changes; });
            QWidget* target = control->widget();
            // Keys for a combo box go to its line edit, where the text is typed.
            if (auto* combo = qobject_cast<QComboBox*>(target))
                target = combo->lineEdit();
            typeText(target, c.typed);
            EXPECT_EQ(t.text(*control), c.text);
            EXPECT_EQ(changes, c.changes);
            // Every typed character reaches KeyPress, swallowed ones included.
            EXPECT_EQ(static_cast<int>(seen.size()), c.typed.size());
        }
    }
}

// Return and Enter both report 13, Backspace 8 and Escape 27. Shift alone reports nothing, so five
// keys give four codes.
TEST(KeyPress, ReportsEnterBackspaceAndEscapeByTheirCodes) {
    formstest::Window form;
    TextBox box(&form, "txt");
    std::vector<int> seen;
    box.KeyPress.connect([&](int& k) { seen.push_back(k); });
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Escape})
        formstest::sendKey(box.widget(), key);
    formstest::sendKey(box.widget(), Qt::Key_Shift);
    EXPECT_EQ(seen, (std::vector<int>{13, 13, 8, 27}));
}

// ---------------------------------------------------------------- CheckBox

struct CheckCase {
    // initial is set before Click is connected. clicks and value are what act must produce.
    const char* name;
    int initial;
    std::function<void(CheckBox&)> act;
    int clicks;
    int value;
};

// Values 0, 1 and 2 map to unchecked, checked and partly checked. Every differing value raises one
// Click, and a same value raises none.
TEST(EventTable, CheckBoxRaisesClickWhenTheValueChanges) {
    // set(v) returns an action that sets v, so each table row can name its target value.
    auto set = [](int v) { return [v](CheckBox& c) { c.setValue(v); }; };
    auto userClick = [](CheckBox& c) { static_cast<QCheckBox*>(c.widget())->click(); };
    const CheckCase cases[] = {
        {"0 to 1", 0, set(1), 1, 1},         {"0 to 2", 0, set(2), 1, 2},
        {"1 to 0", 1, set(0), 1, 0},         {"1 to 2", 1, set(2), 1, 2},
        {"2 to 0", 2, set(0), 1, 0},         {"2 to 1", 2, set(1), 1, 1},
        {"0 to 0", 0, set(0), 0, 0},         {"1 to 1", 1, set(1), 0, 1},
        {"2 to 2", 2, set(2), 0, 2},         {"user ticks", 0, userClick, 1, 1},
        {"user clears", 1, userClick, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        CheckBox box(&form, "chk");
        box.setValue(c.initial);
        int clicks = 0;
        box.Click.connect([&] { ++clicks; });
        c.act(box);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(box.Value(), c.value);
        // The widget's check state must agree with Value.
        const auto state = static_cast<QCheckBox*>(box.widget())->checkState();
        EXPECT_EQ(state, c.value == 0   ? Qt::Unchecked
                         : c.value == 1 ? Qt::Checked
                                        : Qt::PartiallyChecked);
    }
}

// Only 0 to 2 are accepted. Both -1 and 3 fail with 380, leaving the default 0 and raising no
// Click.
TEST(EventTable, CheckBoxRefusesValuesOutsideTheRange) {
    formstest::Window form;
    CheckBox box(&form, "chk");
    int clicks = 0;
    box.Click.connect([&] { ++clicks; });
    for (int bad : {-1, 3}) {
        EXPECT_EQ(errorNumber([&] { box.setValue(bad); }), 380);
    }
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 0);
}

// A user click from the grey state raises one Click. The test asks only that the value leave 2,
// not which value it takes.
TEST(EventTable, CheckBoxGreyedThenClickedByTheUserRaisesOnce) {
    formstest::Window form;
    CheckBox box(&form, "chk");
    box.setValue(2);
    int clicks = 0;
    box.Click.connect([&] { ++clicks; });
    static_cast<QCheckBox*>(box.widget())->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(box.Value(), 2);
}

// ---------------------------------------------------------------- OptionButton

// Two groups: three options on the window, two in a frame.
struct OptionGroups {
    // Options a, b and c share the window as one group, and d and e inside the frame form another.
    formstest::Window form;
    OptionButton a{&form, "optA"};
    OptionButton b{&form, "optB"};
    OptionButton c{&form, "optC"};
    Frame frame{&form, "fraOther"};
    OptionButton d{&frame, "optD"};
    OptionButton e{&frame, "optE"};
    QStringList log;

    // Every option logs its Name when its Click is raised, so the log shows which options fired
    // and in what order.
    OptionGroups() {
        for (OptionButton* o : all())
            o->Click.connect([this, o] { log << o->Name(); });
    }
    std::vector<OptionButton*> all() { return {&a, &b, &c, &d, &e}; }
    // Builds one character per option in the order a b c d e, 1 for set, and checks each radio
    // widget against Value along the way.
    QString values() {
        QString s;
        for (OptionButton* o : all()) {
            s += o->Value() ? QLatin1Char('1') : QLatin1Char('0');
            EXPECT_EQ(static_cast<QRadioButton*>(o->widget())->isChecked(), o->Value())
                << o->Name().toStdString();
        }
        return s;
    }
};

struct OptionCase {
    const char* name;
    std::function<void(OptionGroups&)> setup;
    std::function<void(OptionGroups&)> act;
    QStringList clicks;
    QString values; // a b c d e
};

// Setting True clears the others in its group without a Click for them. False from code raises
// nothing and can leave no option set. A user click, or click() from code, raises Click even on an
// option that is already set.
TEST(EventTable, OptionButtonRaisesClickAndClearsItsGroupSilently) {
    auto nothing = [](OptionGroups&) {};
    auto aSet = [](OptionGroups& g) { g.a.setValue(true); };
    // Takes a pointer to an option member so one helper can click any option of the given groups.
    auto userClick = [](OptionButton OptionGroups::*o) {
        return [o](OptionGroups& g) { static_cast<QRadioButton*>((g.*o).widget())->click(); };
    };
    const OptionCase cases[] = {
        {"none set at first", nothing, nothing, {}, "00000"},
        {"True while False", nothing, aSet, {"optA"}, "10000"},
        {"True while True", aSet, aSet, {}, "10000"},
        {"another of the group",
         aSet,
         [](OptionGroups& g) { g.b.setValue(true); },
         {"optB"},
         "01000"},
        {"False from code is silent and leaves none set",
         aSet,
         [](OptionGroups& g) { g.a.setValue(false); },
         {},
         "00000"},
        {"False while False", nothing, [](OptionGroups& g) { g.b.setValue(false); }, {}, "00000"},
        {"the frame is another group",
         aSet,
         [](OptionGroups& g) { g.d.setValue(true); },
         {"optD"},
         "10010"},
        {"within the frame",
         [](OptionGroups& g) { g.a.setValue(true), g.d.setValue(true); },
         [](OptionGroups& g) { g.e.setValue(true); },
         {"optE"},
         "10001"},
        {"user clicks an unset option", aSet, userClick(&OptionGroups::c), {"optC"}, "00100"},
        {"user clicks the set option again", aSet, userClick(&OptionGroups::a), {"optA"}, "10000"},
        {"click() from code acts as the user",
         aSet,
         [](OptionGroups& g) { g.a.click(); },
         {"optA"},
         "10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionGroups g;
        c.setup(g);
        // The log is cleared after setup so that only the Clicks raised by act are compared.
        g.log.clear();
        c.act(g);
        EXPECT_EQ(g.log, c.clicks);
        EXPECT_EQ(g.values(), c.values);
    }
}

TEST(EventTable, OptionButtonClearedInsideTheClickOfAnother) {
    // The other options are already False when Click runs.
    OptionGroups g;
    g.a.setValue(true);
    QString seen;
    // The handler records every option's value at the moment b's Click runs.
    g.b.Click.connect([&] { seen = g.values(); });
    g.b.setValue(true);
    EXPECT_EQ(seen, "01000");
}

// ---------------------------------------------------------------- ListBox

struct ListCase {
    // A listIndex of -2 or an empty selected skips that check. selected holds a 1 or a 0 for each
    // item.
    const char* name;
    std::function<void(ListBox&)> act;
    int clicks;
    int listIndex;
    QString selected; // one character per item
};

// One character per item, 1 when the item is Selected.
QString selection(ListBox& l) {
    QString s;
    for (int i = 0; i < l.ListCount(); ++i)
        s += l.Selected(i) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Trace of one row: removing item 0 moves b to index 0, so ListIndex follows it with no Click and
// the two items left read 10. Adding an item before the current one pushes the index to 2, also
// with no Click.
TEST(EventTable, ListBoxRaisesClickOnIndexAndSelectionChanges) {
    // Items a, b, c; b is the current item before each act.
    struct KindCase {
        ListBox::Kind kind;
        std::vector<ListCase> cases;
    };
    const std::vector<ListCase> common = {
        {"ListIndex to another", [](ListBox& l) { l.setListIndex(2); }, 1, 2, ""},
        {"ListIndex unchanged", [](ListBox& l) { l.setListIndex(1); }, 0, 1, ""},
        {"ListIndex to -1", [](ListBox& l) { l.setListIndex(-1); }, 1, -1, ""},
        {"AddItem", [](ListBox& l) { l.AddItem("d"); }, 0, 1, ""},
        {"AddItem before the current", [](ListBox& l) { l.AddItem("z", 0); }, 0, 2, ""},
        {"RemoveItem after the current", [](ListBox& l) { l.RemoveItem(2); }, 0, 1, ""},
        {"RemoveItem before the current", [](ListBox& l) { l.RemoveItem(0); }, 0, 0, "10"},
        {"RemoveItem of the current leaves none", [](ListBox& l) { l.RemoveItem(1); }, 0, -1, "00"},
        {"Clear", [](ListBox& l) { l.Clear(); }, 0, -1, ""},
        {"Selected of an unselected item", [](ListBox& l) { l.setSelected(0, true); }, 1, -2, ""},
        {"Selected unchanged", [](ListBox& l) { l.setSelected(1, l.Selected(1)); }, 0, 1, ""},
    };
    const KindCase kinds[] = {
        {ListBox::Single,
         {
             {"single: ListIndex selects", [](ListBox& l) { l.setListIndex(0); }, 1, 0, "100"},
             {"single: Selected moves the index", [](ListBox& l) { l.setSelected(2, true); }, 1, 2,
              "001"},
             {"single: deselecting the current", [](ListBox& l) { l.setSelected(1, false); }, 1, -2,
              "000"},
         }},
        {ListBox::MultiSimple,
         {
             {"multi: Selected adds", [](ListBox& l) { l.setSelected(2, true); }, 1, 1, "011"},
             {"multi: Selected removes", [](ListBox& l) { l.setSelected(1, false); }, 1, 1, "000"},
         }},
        {ListBox::MultiExtended,
         {
             {"extended: Selected adds", [](ListBox& l) { l.setSelected(0, true); }, 1, 1, "110"},
         }},
    };
    for (const auto& k : kinds) {
        std::vector<ListCase> all = common;
        all.insert(all.end(), k.cases.begin(), k.cases.end());
        for (const auto& c : all) {
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << ": " << c.name);
            formstest::Window form;
            ListBox list(&form, "lst", k.kind);
            for (const char* t : {"a", "b", "c"})
                list.AddItem(t);
            list.setListIndex(1);
            // For the multi kinds b is selected explicitly, so every kind starts with b current
            // and selected.
            if (k.kind != ListBox::Single)
                list.setSelected(1, true);
            int clicks = 0;
            list.Click.connect([&] { ++clicks; });
            c.act(list);
            EXPECT_EQ(clicks, c.clicks);
            // A value of -2 means ListIndex depends on the kind for this row, so it is not
            // checked.
            if (c.listIndex != -2) {
                EXPECT_EQ(list.ListIndex(), c.listIndex);
            }
            if (!c.selected.isEmpty()) {
                EXPECT_EQ(selection(list), c.selected);
            }
        }
    }
}

// After Clear there is no current item, no items, no selection and no text. A later AddItem still
// sets no current item.
TEST(EventTable, ListBoxClearLeavesNoCurrentItemAndRaisesNothing) {
    for (auto kind : {ListBox::Single, ListBox::MultiSimple, ListBox::MultiExtended}) {
        SCOPED_TRACE(kind);
        formstest::Window form;
        ListBox list(&form, "lst", kind);
        list.AddItem("a");
        list.AddItem("b");
        list.setSelected(1, true);
        int clicks = 0;
        list.Click.connect([&] { ++clicks; });
        list.Clear();
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(list.ListCount(), 0);
        EXPECT_EQ(list.SelCount(), 0);
        EXPECT_EQ(list.Text(), "");
        list.AddItem("c");
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(clicks, 0);
    }
}

// With one item, only -1 and 0 are valid for ListIndex. -2, 1 and removing item 1 fail with 381
// and raise nothing, while List of a missing index returns an empty string.
TEST(EventTable, ListBoxIndexOutOfRangeIsAnError) {
    formstest::Window form;
    ListBox list(&form, "lst");
    list.AddItem("a");
    int clicks = 0;
    list.Click.connect([&] { ++clicks; });
    EXPECT_EQ(errorNumber([&] { list.setListIndex(1); }), 381);
    EXPECT_EQ(errorNumber([&] { list.setListIndex(-2); }), 381);
    EXPECT_EQ(errorNumber([&] { list.setSelected(1, true); }), 381);
    EXPECT_EQ(errorNumber([&] { list.RemoveItem(1); }), 381);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.List(5), "");
}

// The user's mouse on the items of a shown list.
struct UserListCase {
    // Each click is a row and the modifiers held. raised, listIndex and selected are the results
    // expected after all the clicks.
    const char* name;
    ListBox::Kind kind;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> clicks;
    int raised;
    int listIndex;
    QString selected;
};

// MultiSimple trace: clicks on 0, 2, 0 select a, add c, then clear a. That leaves 001 with
// ListIndex 0, the last row clicked, and one Click per click.
TEST(EventTable, ListBoxUserClicksRaiseClickOncePerChange) {
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const UserListCase cases[] = {
        {"single: one click", ListBox::Single, {{1, none}}, 1, 1, "010"},
        {"single: two items", ListBox::Single, {{0, none}, {2, none}}, 2, 2, "001"},
        {"multi: each click toggles",
         ListBox::MultiSimple,
         {{0, none}, {2, none}, {0, none}},
         3,
         0,
         "001"},
        {"extended: plain clicks replace",
         ListBox::MultiExtended,
         {{0, none}, {2, none}},
         2,
         2,
         "001"},
        {"extended: ctrl adds", ListBox::MultiExtended, {{0, none}, {2, ctrl}}, 2, 2, "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        ListBox list(&form, "lst", c.kind);
        // A large size keeps all three rows on screen for the clicks.
        list.Move(0, 0, 3000, 3000);
        for (const char* t : {"a", "b", "c"})
            list.AddItem(t);
        formstest::showAndSettle(form);
        int raised = 0;
        list.Click.connect([&] { ++raised; });
        auto* w = static_cast<QListWidget*>(list.widget());
        // Each click lands at the centre of its row's rectangle in the viewport.
        for (const auto& [row, mods] : c.clicks)
            formstest::clickAt(w->viewport(), w->visualItemRect(w->item(row)).center(), mods);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(selection(list), c.selected);
    }
}

// ---------------------------------------------------------------- ComboBox

struct ComboCase {
    // changes and clicks count Change and Click events. listIndex and text are the values expected
    // after act.
    const char* name;
    std::function<void(ComboBox&)> act;
    int changes;
    int clicks;
    int listIndex;
    QString text;
};

// DropdownCombo is editable and DropdownList is not. Change follows the text and Click follows the
// index.
TEST(EventTable, ComboBoxRaisesChangeForTextAndClickForIndex) {
    // Items Red, Green, Blue; Green is current before each act.
    auto down = [](ComboBox& c) { formstest::sendKey(c.widget(), Qt::Key_Down); };
    const std::vector<ComboCase> common = {
        {"ListIndex to another", [](ComboBox& c) { c.setListIndex(2); }, 0, 1, 2, "Blue"},
        {"ListIndex unchanged", [](ComboBox& c) { c.setListIndex(1); }, 0, 0, 1, "Green"},
        {"AddItem", [](ComboBox& c) { c.AddItem("Cyan"); }, 0, 0, 1, "Green"},
        {"AddItem before the current", [](ComboBox& c) { c.AddItem("Cyan", 0); }, 0, 0, 2, "Green"},
        {"AddItems",
         [](ComboBox& c) {
             c.AddItems({"Cyan", "Pink"});
         },
         0, 0, 1, "Green"},
        {"RemoveItem after the current", [](ComboBox& c) { c.RemoveItem(2); }, 0, 0, 1, "Green"},
        {"user picks the next item", down, 0, 1, 2, "Blue"},
    };
    // In the editable kind, text matching an item in any case sets ListIndex to that item but
    // keeps the typed case, raising only Change. ListIndex -1 raises Click and empties the text
    // without a Change.
    const std::vector<ComboCase> editable = {
        {"Text to other text", [](ComboBox& c) { c.setText("Purple"); }, 1, 0, -1, "Purple"},
        {"Text to an item, any case", [](ComboBox& c) { c.setText("blue"); }, 1, 0, 2, "blue"},
        {"Text unchanged", [](ComboBox& c) { c.setText("Green"); }, 0, 0, 1, "Green"},
        {"ListIndex to -1 empties the text", [](ComboBox& c) { c.setListIndex(-1); }, 0, 1, -1, ""},
        {"Clear", [](ComboBox& c) { c.Clear(); }, 0, 0, -1, ""},
        {"AddItems keeps typed text",
         [](ComboBox& c) {
             c.setText("Purple");
             c.AddItems({"Cyan", "Pink"});
         },
         1, 0, -1, "Purple"},
        {"user types", [](ComboBox& c) { typeText(c.widget(), "ish"); }, 3, 0, -1, "Greenish"},
        {"user inserts",
         [](ComboBox& c) { static_cast<QComboBox*>(c.widget())->lineEdit()->insert("x"); }, 1, 0,
         -1, "Greenx"},
    };
    // In the list kind, text matching an item selects it with the item's own case and raises
    // Click, not Change. Removing the current item leaves no item chosen and raises nothing.
    const std::vector<ComboCase> dropdownList = {
        {"Text to an item selects it", [](ComboBox& c) { c.setText("blue"); }, 0, 1, 2, "Blue"},
        {"Text unchanged", [](ComboBox& c) { c.setText("Green"); }, 0, 0, 1, "Green"},
        {"ListIndex to -1", [](ComboBox& c) { c.setListIndex(-1); }, 0, 1, -1, ""},
        {"Clear", [](ComboBox& c) { c.Clear(); }, 0, 0, -1, ""},
        {"RemoveItem of the current", [](ComboBox& c) { c.RemoveItem(1); }, 0, 0, -1, ""},
    };
    for (auto kind : {ComboBox::DropdownCombo, ComboBox::DropdownList}) {
        std::vector<ComboCase> all = common;
        const auto& extra = kind == ComboBox::DropdownCombo ? editable : dropdownList;
        all.insert(all.end(), extra.begin(), extra.end());
        for (const auto& c : all) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ": " << c.name);
            formstest::Window form;
            ComboBox combo(&form, "cbo", kind);
            for (const char* t : {"Red", "Green", "Blue"})
                combo.AddItem(t);
            combo.setListIndex(1);
            // The cursor moves to the end so typed text appends to Green.
            if (kind == ComboBox::DropdownCombo)
                static_cast<QComboBox*>(combo.widget())->lineEdit()->end(false);
            int changes = 0, clicks = 0;
            combo.Change.connect([&] { ++changes; });
            combo.Click.connect([&] { ++clicks; });
            c.act(combo);
            EXPECT_EQ(changes, c.changes);
            EXPECT_EQ(clicks, c.clicks);
            EXPECT_EQ(combo.ListIndex(), c.listIndex);
            EXPECT_EQ(combo.Text(), c.text);
            auto* w = static_cast<QComboBox*>(combo.widget());
            // The widget's current text must match Text.
            EXPECT_EQ(w->currentText(), c.text);
        }
    }
}

// Text that is not an item fails with 383, leaving Red in place and raising no event.
TEST(EventTable, ComboBoxDropdownListRefusesTextThatIsNoItem) {
    formstest::Window form;
    ComboBox combo(&form, "cbo", ComboBox::DropdownList);
    combo.AddItem("Red");
    combo.setListIndex(0);
    int raised = 0;
    combo.Change.connect([&] { ++raised; });
    combo.Click.connect([&] { ++raised; });
    EXPECT_EQ(errorNumber([&] { combo.setText("Purple"); }), 383);
    EXPECT_EQ(combo.Text(), "Red");
    EXPECT_EQ(raised, 0);
}

// Whatever fills the list, no item becomes current and no event is raised. NewIndex points to the
// last item added, and its ItemData is 0.
TEST(EventTable, ComboBoxStartsWithNoItemChosen) {
    const std::pair<const char*, std::function<void(ComboBox&)>> fills[] = {
        {"AddItem",
         [](ComboBox& c) {
             c.AddItem("Red");
             c.AddItem("Green");
         }},
        {"AddItems",
         [](ComboBox& c) {
             c.AddItems({"Red", "Green"});
         }},
        {"AddNumbers", [](ComboBox& c) { forms::AddNumbers(c, 0, 800); }},
    };
    for (auto kind : {ComboBox::DropdownCombo, ComboBox::DropdownList})
        for (const auto& [name, fill] : fills) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ": " << name);
            formstest::Window form;
            ComboBox combo(&form, "cbo", kind);
            int raised = 0;
            combo.Change.connect([&] { ++raised; });
            combo.Click.connect([&] { ++raised; });
            fill(combo);
            EXPECT_EQ(combo.ListIndex(), -1);
            EXPECT_EQ(combo.Text(), "");
            EXPECT_EQ(static_cast<QComboBox*>(combo.widget())->currentIndex(), -1);
            EXPECT_EQ(raised, 0);
            EXPECT_EQ(combo.NewIndex(), combo.ListCount() - 1);
            EXPECT_EQ(combo.ItemData(combo.ListCount() - 1), 0);
        }
}

// AddNumbers includes both bounds. 0 to 20 gives 21 items after Auto, and 5 to 4 adds none, for 22
// in all.
TEST(EventTable, AddNumbersListsEveryNumberInOrder) {
    formstest::Window form;
    ComboBox combo(&form, "cbo");
    combo.AddItem("Auto");
    forms::AddNumbers(combo, 0, 20);
    forms::AddNumbers(combo, 5, 4);
    ASSERT_EQ(combo.ListCount(), 22);
    EXPECT_EQ(combo.List(0), "Auto");
    EXPECT_EQ(combo.List(1), "0");
    EXPECT_EQ(combo.List(21), "20");
}

// The editable box has no completer, either on itself or on its line edit, so partial text stays
// as typed.
TEST(EventTable, EditableComboBoxCompletesNothingAndScrollsItsList) {
    formstest::Window form;
    ComboBox combo(&form, "cbo");
    combo.AddItems({"Apple", "Banana"});
    forms::AddNumbers(combo, 1, 100);
    auto* w = static_cast<QComboBox*>(combo.widget());
    ASSERT_NE(w->lineEdit(), nullptr);
    EXPECT_EQ(w->lineEdit()->completer(), nullptr);
    EXPECT_EQ(w->completer(), nullptr);
    // Typing the start of an item leaves the text as typed.
    typeText(w, "Ap");
    EXPECT_EQ(combo.Text(), "Ap");
    EXPECT_EQ(w->lineEdit()->text(), "Ap");
    // A style that drops the list down as a popup (as desktop styles do)
    // gives a popup list no scroll bar unless the box asks for one.
    w->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 1; }"));
    // The assert confirms that the style sheet turned on popup mode; without it the scroll bar
    // check below would test nothing.
    ASSERT_TRUE(w->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, w));
    form.Show();
    // The list's scroll bar policy is read while the popup is shown.
    w->showPopup();
    EXPECT_EQ(w->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    w->hidePopup();
}

// ---------------------------------------------------------------- CommandButton

TEST(EventTable, CommandButtonRaisesClickForValueTrueAndTheUser) {
    // setValue(true) raises Click and setValue(false) does not. A disabled button takes no mouse
    // click.
    struct Case {
        const char* name;
        std::function<void(CommandButton&)> act;
        int clicks;
    };
    const Case cases[] = {
        {"Value = True", [](CommandButton& b) { b.setValue(true); }, 1},
        {"Value = False", [](CommandButton& b) { b.setValue(false); }, 0},
        {"user click", [](CommandButton& b) { static_cast<QPushButton*>(b.widget())->click(); }, 1},
        {"user mouse click", [](CommandButton& b) { formstest::clickAt(b.widget()); }, 1},
        {"user click on a disabled button",
         [](CommandButton& b) {
             b.setEnabled(false);
             formstest::clickAt(b.widget());
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        CommandButton button(&form, "cmd", "Go");
        int clicks = 0;
        button.Click.connect([&] { ++clicks; });
        c.act(button);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// ---------------------------------------------------------------- nesting

// A window whose handlers set each other's controls, logging the order.
class Chain : public formstest::Window {
public:
    // Each handler sets the next control, from A through E, logging on entry and on exit so the
    // nesting shows in the log.
    TextBox txtA{this, "txtA"};
    CheckBox chkB{this, "chkB"};
    ListBox lstC{this, "lstC"};
    ComboBox cboD{this, "cboD"};
    OptionButton optE{this, "optE"};
    QStringList log;

    Chain() {
        // The list gets an item so that lstC.setListIndex(0) is a valid index.
        lstC.AddItem("one");
        cboD.AddItem("x");
        txtA.Change.connect(this, &Chain::txtA_Change);
        chkB.Click.connect(this, &Chain::chkB_Click);
        lstC.Click.connect(this, &Chain::lstC_Click);
        cboD.Change.connect(this, &Chain::cboD_Change);
        optE.Click.connect([this] { log << "E"; });
    }

    void txtA_Change() {
        log << "A in";
        // From the default 0, a Value of 1 differs, so chkB's Click is raised inside this call.
        chkB.setValue(1);
        log << "A out";
    }
    void chkB_Click() {
        log << "B in";
        lstC.setListIndex(0);
        log << "B out";
    }
    void lstC_Click() {
        log << "C in";
        // cboD is built with no kind, so its text can be set to one that is not an item, and
        // Change is raised.
        cboD.setText("typed");
        log << "C out";
    }
    void cboD_Change() {
        log << "D in";
        optE.setValue(true);
        log << "D out";
    }
};

// Each "in" is followed by the next handler's "in", and the "outs" come back in reverse order. So
// each setter returns only after the handlers it raised have finished, whether the chain starts
// from code or from a typed key.
TEST(NestedEvents, HandlersRunInsideTheSetterThatRaisedThem) {
    const QStringList expected = {"A in",  "B in",  "C in",  "D in",  "E",
                                  "D out", "C out", "B out", "A out", "after"};
    struct Case {
        const char* name;
        std::function<void(Chain&)> start;
    };
    const Case cases[] = {
        {"from code", [](Chain& c) { c.txtA.setText("go"); }},
        {"from the user", [](Chain& c) { typeText(c.txtA.widget(), "g"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        c.start(chain);
        chain.log << "after";
        EXPECT_EQ(chain.log, expected);
        EXPECT_EQ(chain.chkB.Value(), 1);
        EXPECT_EQ(chain.lstC.ListIndex(), 0);
        EXPECT_EQ(chain.cboD.Text(), "typed");
        EXPECT_TRUE(chain.optE.Value());
    }
}

// Trace: setting abc raises Change, which sets ABC and raises Change again. That handler sets ABC
// once more, which is no change, so the recursion stops after two events.
TEST(NestedEvents, AHandlerSettingItsOwnControlRecursesUntilNothingChanges) {
    formstest::Window form;
    TextBox box(&form, "txt");
    QStringList seen;
    box.Change.connect([&] {
        seen << box.Text();
        box.setText(box.Text().toUpper());
    });
    box.setText("abc");
    EXPECT_EQ(seen, (QStringList{"abc", "ABC"}));
    EXPECT_EQ(box.Text(), "ABC");
    // A typed d is upper-cased by the handler in the same way.
    typeText(box.widget(), "d");
    EXPECT_EQ(box.Text(), "ABCD");
}

} // namespace
