// The advanced field properties dialog and the showing and loading of both
// field dialogs from the main window.
#include "FieldDialogTest.h"

#include "XServer.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "styles/frmProfiles.h"
#include "support/ScreenChild.h"
#include "support/TestEnv.h"
#include "workbench/FieldDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace fielddialogs;
namespace Slot = project::FieldSlot;

namespace {

const QString NoFields = QStringLiteral(
    "You have to select some fields before you can show the advance properties on the fields");
const QString NoFieldsValidation =
    QStringLiteral("You have to select some fields before you can show field validation window");

rt::Value text(const char* t) {
    return rt::Value(QString::fromUtf8(t));
}
rt::Value flag(int v) {
    return rt::Value::integer(v);
}

QString fileText(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Every control that an input kind switches, as "E<enabled> V<visible>"
// with its tick, entries and text.
using State = std::map<std::string, std::string>;

State kindState(const frmAdvanceFieldProperties& f) {
    State out;
    const auto set = [&out](const forms::Control& c, const QString& state) {
        out[c.Name().toStdString()] = state.toStdString();
    };
    const auto base = [](const forms::Control& c) {
        return QStringLiteral("E%1 V%2").arg(c.Enabled()).arg(c.Visible());
    };
    const auto box = [&](const forms::CheckBox& c) {
        set(c, base(c) + QStringLiteral(" tick=%1").arg(c.Value()));
    };
    const auto list = [&](const forms::ComboBox& c) {
        set(c, base(c) +
                   QStringLiteral(" [%1] \"%2\"").arg(itemsOf(c).join(QLatin1Char(',')), c.Text()));
    };
    const auto label = [&](const forms::Control& c) { set(c, base(c)); };
    box(f.eCreateAsScrollingTextBox);
    box(f.eDropdownTypeWithKey);
    box(f.eCresteAsDropbox);
    list(f.eKeyComboTableList);
    label(f.eKeyComboTableListLabel);
    list(f.eKeyComboyKeyField);
    label(f.eKeyComboyKeyFieldLabel);
    list(f.eKeyComboValueToShow);
    label(f.eKeyComboValueToShowLabel);
    box(f.eDropdowntype);
    box(f.eListType);
    set(f.eNumOfColums,
        base(f.eNumOfColums) + QStringLiteral(" \"%1\"").arg(f.eNumOfColums.Text()));
    box(f.eCheckboxType);
    box(f.eRadioboxeType);
    set(f.eValuesCOmesFrom,
        base(f.eValuesCOmesFrom) + QStringLiteral(" \"%1\"").arg(f.eValuesCOmesFrom.Text()));
    label(f.eValuesCOmesFromlabel);
    list(f.eValueTableList);
    label(f.eValueTableListlabel);
    list(f.eValueFieldToDropdown);
    label(f.eValueFieldToDropdownlabel);
    set(f.eDropdownvalues,
        base(f.eDropdownvalues) + QStringLiteral(" \"%1\"").arg(f.eDropdownvalues.Text()));
    label(f.eDropdownvalueslabel);
    return out;
}

// Everything on and filled, two kind boxes and a style ticked, the values
// taken from a table: nothing is where any kind would leave it.
void makeDirty(frmAdvanceFieldProperties& f) {
    f.setKindTicks(1, 1, 1);
    f.eValuesCOmesFrom.setListIndex(1);
    f.eValueTableList.setText(QStringLiteral("T2"));
    f.eValueFieldToDropdown.AddItem(QStringLiteral("F"));
    f.eValueFieldToDropdown.setText(QStringLiteral("F"));
    for (forms::ComboBox* c :
         {&f.eKeyComboTableList, &f.eKeyComboyKeyField, &f.eKeyComboValueToShow}) {
        c->Clear();
        c->AddItem(QStringLiteral("X"));
        c->setText(QStringLiteral("X"));
    }
    f.eListType.setValue(1);
    f.eNumOfColums.setListIndex(4);
    f.eDropdownvalues.setText(QStringLiteral("a,b"));
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.eKeyComboTableList, &f.eKeyComboTableListLabel, &f.eKeyComboyKeyField,
             &f.eKeyComboyKeyFieldLabel, &f.eKeyComboValueToShow, &f.eKeyComboValueToShowLabel,
             &f.eDropdowntype, &f.eListType, &f.eNumOfColums, &f.eCheckboxType, &f.eRadioboxeType,
             &f.eValuesCOmesFrom, &f.eValuesCOmesFromlabel, &f.eValueTableList,
             &f.eValueTableListlabel, &f.eValueFieldToDropdown, &f.eValueFieldToDropdownlabel,
             &f.eDropdownvalues, &f.eDropdownvalueslabel}) {
        c->setEnabled(true);
        c->setVisible(true);
    }
}

class AdvancedDialogTest : public FieldDialogTest {
protected:
    // Three text fields chosen, the advanced dialog showing the second.
    void showSecondOfThree() {
        importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}, {"Note", "0", "MEMO"}});
        choose({"Id", "Name", "Note"});
        showField(1);
        ASSERT_EQ(advanced().eArrayIndex.Text(), QStringLiteral("2"));
    }
};

} // namespace

// ---------------------------------------------------------------- Start-up and showing

TEST_F(FieldDialogTest, BothDialogsAreBuiltHiddenOnFirstUse) {
    EXPECT_FALSE(forms::IsLoaded<frmAdvanceFieldProperties>());
    EXPECT_FALSE(forms::IsLoaded<frmFieldvalidation>());
    EXPECT_FALSE(advanced().Visible());
    EXPECT_FALSE(validation().Visible());
    EXPECT_EQ(advanced().Width(), 3225);
}

TEST_F(FieldDialogTest, FixedListsOfAFreshDialog) {
    frmAdvanceFieldProperties& f = advanced();
    QStringList upTo24, upTo80;
    for (int i = 1; i <= 24; ++i)
        upTo24 << QString::number(i);
    for (int i = 1; i <= 80; ++i)
        upTo80 << QString::number(i);
    EXPECT_EQ(itemsOf(f.eNumOfColums), upTo24);
    EXPECT_EQ(itemsOf(f.eMemoFieldHeight), upTo24);
    EXPECT_EQ(itemsOf(f.eFieldLenght), upTo80);
    EXPECT_EQ(itemsOf(f.eMemoFieldwidth), upTo80);
    EXPECT_EQ(itemsOf(f.eYesNoTextType), QStringList({"True,False", "Yes,No", "Ja,Nein", "Oui,No",
                                                      "Si,No", "Ja,Nej", "Enabled,Disabled"}));
    EXPECT_EQ(itemsOf(f.eCurrencySymbol),
              QStringList({"DKK", "DM", "FFR", "STG", "USD", "SKK", "NKK", "$",
                           QString::fromUtf8("\u00A3"), "EUR"}));
    EXPECT_EQ(itemsOf(f.eDateTimeFIeldFormat),
              QStringList({"dd-mm-yy hh:mi:ss", "mm-dd-yy hh:mi:ss", "dd/mm/yy hh:mi:ss",
                           "mm/dd/yy hh:mi:ss", "mm/dd/yy", "dd/mm/yy", "mm-dd-yy", "dd-mm-yy",
                           "hh:mi:ss", "As normal textfield"}));
    EXPECT_EQ(itemsOf(f.eValuesCOmesFrom), QStringList({"Data from list", "Data from Table"}));
    for (const forms::ComboBox* c :
         {&f.eNumOfColums, &f.eMemoFieldHeight, &f.eFieldLenght, &f.eMemoFieldwidth,
          &f.eYesNoTextType, &f.eCurrencySymbol, &f.eDateTimeFIeldFormat, &f.eValuesCOmesFrom})
        EXPECT_EQ(c->ListIndex(), -1) << c->Name().toStdString();
    EXPECT_FALSE(f.eArrayIndex.Visible());
    EXPECT_EQ(f.eArrayIndex.Text(), QStringLiteral("Text1"));

    QStringList lengths = {"Do not check"};
    for (int i = 1; i <= 254; ++i)
        lengths << QString::number(i);
    EXPECT_EQ(itemsOf(validation().eFieldMustHaveAtLeast), lengths);
    EXPECT_EQ(itemsOf(validation().eFieldMustHaveMaximum), lengths);
}

TEST_F(FieldDialogTest, TickingABoxWithoutChosenFieldsIsRefused) {
    const struct {
        forms::CheckBox frmMain::*box;
        const QString* message;
        bool advancedDialog;
    } cases[] = {{&frmMain::eShowadvanceProperties, &NoFields, true},
                 {&frmMain::eShowFieldValidationOptions, &NoFieldsValidation, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message->toStdString());
        script->expectMsgBox(Title, *c.message, Warning);
        ((*m).*c.box).setValue(1);
        script->verify();
        EXPECT_EQ(((*m).*c.box).Value(), 0);
        EXPECT_FALSE(advanced().Visible());
        EXPECT_FALSE(validation().Visible());
    }
    // Unticking an empty list's box says nothing.
    m->eShowadvanceProperties.setValue(0);
}

TEST_F(FieldDialogTest, TickingShowsTheDialogBesideTheMainWindowWithTheFirstField) {
    importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}});
    choose({"Name", "Id"});
    // On the screen, as the user sees it, so its frame is known.
    m->window()->show();
    QApplication::processEvents();
    m->Move(600, 450, 12420, 7065);
    QApplication::processEvents();
    const struct {
        forms::CheckBox frmMain::*box;
        forms::Form* (*dialog)();
    } cases[] = {
        {&frmMain::eShowadvanceProperties, [] { return static_cast<forms::Form*>(&advanced()); }},
        {&frmMain::eShowFieldValidationOptions,
         [] { return static_cast<forms::Form*>(&validation()); }},
    };
    for (const auto& c : cases) {
        ((*m).*c.box).setValue(1);
        forms::Form& d = *c.dialog();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(m->eListOfFIeldsSelected.ListIndex(), 0);
        EXPECT_EQ(d.Caption(), QStringLiteral("Name"));
    }
    const QRect a(advanced().Left(), advanced().Top(), advanced().Width(), advanced().Height());
    const QRect v(validation().Left(), validation().Top(), validation().Width(),
                  validation().Height());
    const QRect px = QGuiApplication::primaryScreen()->availableGeometry();
    const int t = forms::TwipsPerPixel;
    const QRect screen(forms::fromScreen(px.x()), forms::fromScreen(px.y()),
                       forms::fromScreen(px.width()), forms::fromScreen(px.height()));
    const QRect beside(m->Left() + m->Width() + 100, m->Top(), a.width(), a.height());
    // The default offscreen screen (800x600) has no room beside the main
    // window; the larger ones the children run on have.
    EXPECT_EQ(screen.contains(beside), !testenv::childScreen().isEmpty())
        << "screen " << px.width() << "x" << px.height();
    if (screen.contains(beside)) {
        // Within a pixel: windows are placed on whole pixels.
        EXPECT_NEAR(a.x(), beside.x(), t);
        EXPECT_NEAR(a.y(), beside.y(), t);
        // The validation dialog does not cover the advanced one.
        EXPECT_FALSE(a.adjusted(0, 0, -t, -t).intersects(v.adjusted(0, 0, -t, -t)))
            << "advanced " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
            << " validation " << v.x() << "," << v.y() << " " << v.width() << "x" << v.height()
            << " screen " << screen.width() << "x" << screen.height();
    } else {
        // A screen too small for the place beside: the dialogs open on it.
        EXPECT_TRUE(screen.contains(a.adjusted(t, t, -t, -t)));
        EXPECT_TRUE(screen.contains(v.adjusted(t, t, -t, -t)));
    }
    EXPECT_EQ(advanced().eArrayIndex.Text(), QStringLiteral("2"));
    EXPECT_EQ(validation().eArrayIndex.Text(), QStringLiteral("2"));

    // Unticking hides.
    m->eShowadvanceProperties.setValue(0);
    EXPECT_FALSE(advanced().Visible());
    m->eShowFieldValidationOptions.setValue(0);
    EXPECT_FALSE(validation().Visible());
}

// The placement beside the main window, on larger screens: at 1600x1100 the
// validation dialog has room below the advanced one only, at 1920x1200 beside it.
TEST(FieldDialogScreens, BesideTheMainWindowOnLargerScreens) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the placement test";
    for (const QSize size : {QSize(1600, 1100), QSize(1920, 1200)})
        EXPECT_TRUE(testenv::runOnScreen(
            size,
            QStringLiteral(
                "FieldDialogTest.TickingShowsTheDialogBesideTheMainWindowWithTheFirstField")));
}

namespace {

QString placeText(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect onScreen(const QWidget* w, const QRect& r) {
    return r.translated(w->mapToGlobal(QPoint(0, 0)));
}

QRect frameOf(const forms::Form& f) {
    return testenv::frameOnScreen(f.window());
}

// What the user needs of the main window while editing a field's
// properties, where it shows on the screen now (a smaller window cuts some
// of it off): the menus' titles, the step tabs, the list of chosen fields
// and its arrows, the boxes that open the dialogs and Create; with
// `spareToo`, also what is kept clear where there is room: the View result,
// Debug and Quit buttons.
std::vector<std::pair<QString, QRect>> neededOf(const frmMain& m, bool spareToo) {
    const QRect inside = onScreen(m.window(), m.window()->rect());
    std::vector<std::pair<QString, QRect>> out;
    const auto add = [&](const QString& what, const QRect& r) {
        if (r.intersects(inside))
            out.emplace_back(what, r & inside);
    };
    const auto* bar = qobject_cast<const QMenuBar*>(m.window()->menuWidget());
    for (QAction* a : bar ? bar->actions() : QList<QAction*>())
        add(QStringLiteral("menu ") + a->text(), onScreen(bar, bar->actionGeometry(a)));
    const auto* tabs = static_cast<const QTabWidget*>(m.eTabcontrol.widget())->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        add(QStringLiteral("tab ") + tabs->tabText(i), onScreen(tabs, tabs->tabRect(i)));
    std::vector<const forms::Control*> controls{&m.eListOfFIeldsSelected,
                                                &m.eMoveFieldUp,
                                                &m.eMoveFieldDown,
                                                &m.eShowadvanceProperties,
                                                &m.eShowFieldValidationOptions,
                                                &m.eCreate};
    if (spareToo)
        controls.insert(controls.end(), {&m.eViewResult, &m.eDebugServer, &m.eClose});
    for (const forms::Control* c : controls)
        add(c->Name(), onScreen(c->widget(), c->widget()->rect()));
    return out;
}

// What of the main window `frame` covers that the user needs (see
// neededOf), by name.
QStringList coveredBy(const QRect& frame, const frmMain& m, bool spareToo = true) {
    QStringList out;
    for (const auto& [what, place] : neededOf(m, spareToo))
        if (frame.intersects(place))
            out << what + QLatin1Char(' ') + placeText(place);
    return out;
}

// Fails for everything the user needs of the main window that `dialog`
// (where it stands, `frame`) covers, but what starts with one of the names
// in `unavoidable`.
void expectCoversOnly(const char* dialog, const QRect& frame, const frmMain& m,
                      const QStringList& unavoidable = {}, bool spareToo = true) {
    for (const QString& what : coveredBy(frame, m, spareToo))
        EXPECT_TRUE(std::any_of(unavoidable.begin(), unavoidable.end(),
                                [&what](const QString& p) { return what.startsWith(p); }))
            << dialog << " covers " << what.toStdString();
}

// Both dialogs, where they stand (`a` the advanced one, `v` the validation
// one), wholly on the screen, apart or not, each covering of what the user
// needs only what the names in its list start with.
void expectPlaced(const QRect& a, const QRect& v, const frmMain& m, bool apart,
                  const QStringList& advancedMay, const QStringList& validationMay, bool spareToo) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(a));
    EXPECT_TRUE(room.contains(v));
    EXPECT_EQ(a.intersects(v), !apart);
    expectCoversOnly("advanced", a, m, advancedMay, spareToo);
    expectCoversOnly("validation", v, m, validationMay, spareToo);
}

// Runs `check` on each of `cases` that is for the screen this child runs
// on; there is one at least.
template <class Case, std::size_t N, class Check>
void onThisScreen(const Case (&cases)[N], const Check& check) {
    int ran = 0;
    for (const Case& c : cases) {
        if (c.screen != testenv::childScreen())
            continue;
        ++ran;
        SCOPED_TRACE(c.what);
        check(c);
    }
    EXPECT_GT(ran, 0) << testenv::childScreen().toStdString();
}

// Lets the window manager take a move or resize of the main window, and
// the dialogs make way once it settled.
void settleMainWindow(const frmMain& m) {
    testenv::settleWindows();
    QDeadlineTimer hang(60000);
    while (workbench::MainWindowSettling(m) && !hang.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    testenv::settleWindows();
}

const struct Order {
    const char* what;
    forms::CheckBox frmMain::*first;
    forms::CheckBox frmMain::*second;
} Orders[] = {
    {"advanced first", &frmMain::eShowadvanceProperties, &frmMain::eShowFieldValidationOptions},
    {"validation first", &frmMain::eShowFieldValidationOptions, &frmMain::eShowadvanceProperties},
};

// Two fields chosen, the main window shown on the step with the two boxes,
// where it starts.
class FieldDialogScreenTest : public FieldDialogTest {
protected:
    void showTwoFields() {
        importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}});
        choose({"Id", "Name"});
        m->Show();
        m->eTabcontrol.setTab(1);
        testenv::settleWindows();
    }
};

} // namespace

// Runs in the children only: the main window at its first-start place on the
// step with the two boxes, as it starts or made smaller by the user; both
// dialogs shown, in either order. Both lie wholly on the screen, at the size
// they have there, and clear of everything the user needs of the main
// window while editing a field, as far as it shows, and, where the screen
// has room, apart. Where the screen has room beside the main window, the
// advanced dialog stands where it is meant to, 100 twips right of the main
// window at its top (or as high as the screen lets it); where it has not,
// the main window moves left to the screen's edge and the advanced dialog
// stands at the screen's right edge, the validation dialog over what of the
// main window is not needed then. On a screen lower than the advanced
// dialog and narrower than the main window, it crosses the row of step tabs
// and the menus wherever it goes, and stands over the least of them. Either
// order ends with the same places.
TEST_F(FieldDialogScreenTest, DialogsLeaveFreeWhatTheUserNeeds) {
    if (testenv::childScreen().isEmpty())
        GTEST_SKIP() << "run by FieldDialogScreens.ClearOfWhatTheUserNeedsAndOfEachOther";
    showTwoFields();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const int firstLeft = m->Left();
    const int firstTop = m->Top();
    const int firstWidth = m->Width();
    const int firstHeight = m->Height();
    const struct {
        QByteArray screen;
        const char* what;
        QSize inside; // the main window's, made so by the user; empty: as it starts
        bool besideMain;
        bool mainToTheEdge;
        // What the advanced dialog cannot help covering, by the start of its
        // name.
        QStringList advancedCovers;
        bool apart;
    } cases[] = {
        {"800x600",
         "a screen lower than the advanced dialog and narrower than the main window: no room "
         "for both apart either",
         {},
         false,
         false,
         {QStringLiteral("tab "), QStringLiteral("menu "), QStringLiteral("eClose")},
         false},
        {"1280x720", "no room beside the main window", {}, false, true, {}, true},
        {"1280x720",
         "the main window made smaller: room beside it",
         {700, 450},
         true,
         false,
         {},
         true},
        {"1600x1000", "room beside the main window", {}, true, false, {}, true},
    };
    onThisScreen(cases, [&](const auto& c) {
        m->Move(firstLeft, firstTop, firstWidth, firstHeight);
        if (c.inside.isValid())
            m->window()->resize(c.inside);
        testenv::settleWindows();
        const QRect first = frameOf(*m);
        std::optional<std::pair<QRect, QRect>> earlier;
        for (const Order& o : Orders) {
            SCOPED_TRACE(o.what);
            ((*m).*o.first).setValue(1);
            testenv::settleWindows();
            ((*m).*o.second).setValue(1);
            testenv::settleWindows();
            const QRect a = frameOf(advanced());
            const QRect v = frameOf(validation());
            const QRect main = frameOf(*m);
            SCOPED_TRACE(("main " + placeText(main) + ", advanced " + placeText(a) +
                          ", validation " + placeText(v) + ", screen " + placeText(room))
                             .toStdString());
            expectPlaced(a, v, *m, c.apart, c.advancedCovers, {}, true);
            // Windows stand on the pixels of the design grid: within one of
            // its steps.
            const int step = static_cast<int>(std::ceil(forms::designScale()));
            if (c.mainToTheEdge) {
                EXPECT_EQ(main.topLeft(), QPoint(room.x(), first.y()));
                EXPECT_NEAR(a.x() + a.width(), room.x() + room.width(), step);
            } else {
                EXPECT_EQ(main, first);
            }
            if (c.besideMain) {
                EXPECT_NEAR(advanced().Left(), m->Left() + m->Width() + 100, forms::TwipsPerPixel);
                EXPECT_NEAR(a.y(), std::min(main.y(), room.y() + room.height() - a.height()), step);
            }
            if (earlier) {
                EXPECT_EQ(a, earlier->first);
                EXPECT_EQ(v, earlier->second);
            }
            earlier = {a, v};
            m->eShowadvanceProperties.setValue(0);
            m->eShowFieldValidationOptions.setValue(0);
            testenv::settleWindows();
            EXPECT_EQ(frameOf(*m), first) << "the main window back where it was";
        }
    });
}

// Screens with and without room beside the main window, and one lower than
// the advanced dialog, offscreen and on an X display whose window manager
// frames the dialogs after they show.
TEST(FieldDialogScreens, ClearOfWhatTheUserNeedsAndOfEachOther) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the placement test";
    testenv::expectOnScreens(
        {QSize(800, 600), QSize(1280, 720), QSize(1600, 1000)},
        QStringLiteral("FieldDialogScreenTest.DialogsLeaveFreeWhatTheUserNeeds"));
}

// Runs in the children only: at 1280x720 the main window at its first-start
// place (or where the user put it) moves aside, to the screen's left edge
// and no higher or lower, for the advanced dialog. It is only lent: it comes
// back to the very pixel once no dialog shows, however they went, unless the
// user moved or resized it meanwhile; then it stays where the user put it.
TEST_F(FieldDialogScreenTest, TheMainWindowMovedAsideComesBack) {
    if (testenv::childScreen().isEmpty())
        GTEST_SKIP() << "run by FieldDialogScreens.TheMainWindowIsOnlyLent";
    showTwoFields();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect first = frameOf(*m);
    const QRect firstInside = m->window()->geometry();
    const auto untickBoth = [this] {
        m->eShowadvanceProperties.setValue(0);
        m->eShowFieldValidationOptions.setValue(0);
    };
    // A place right of the first-start one that the design grid reads a
    // pixel right of (`by` 1) or left of (-1) where it is; the first-start
    // place itself where the grid is the screen's.
    const auto offGrid = [&first](int by) {
        for (int x = first.x() + 1; x < first.x() + 200; ++x)
            if (forms::toScreen(forms::fromScreen(x)) == x + by)
                return QPoint(x - first.x(), 0);
        return QPoint();
    };
    const struct {
        const char* what;
        bool validationToo;
        std::function<void()> meanwhile; // what the user does while they show
        std::function<void()> hide;
        bool back;
        QPoint placedBy = {}; // the user's place before, from the first-start one
    } cases[] = {
        {"unticked, one after the other", true, nullptr,
         [&] {
             m->eShowadvanceProperties.setValue(0);
             testenv::settleWindows();
             EXPECT_EQ(frameOf(*m).x(), room.x()) << "lent while the validation dialog shows";
             m->eShowFieldValidationOptions.setValue(0);
         },
         true},
        {"closed with their Close buttons", true, nullptr,
         [&] {
             advanced().eClose.setValue(true);
             validation().eClose.setValue(true);
         },
         true},
        {"the advanced dialog hidden by a field click", false, nullptr,
         [&] {
             // With the list emptied its box can be unticked while it stays.
             m->eListOfFIeldsSelected.Clear();
             m->eShowadvanceProperties.setValue(0);
             choose({"Id", "Name"});
             m->eListOfFIeldsSelected.setListIndex(0);
             EXPECT_FALSE(advanced().Visible());
         },
         true},
        {"hidden by a profile menu, before its manager opens", true, nullptr,
         [&] {
             script->expectModal(QStringLiteral("frmProfiles"), [&](forms::Form& w) {
                 testenv::settleWindows();
                 EXPECT_EQ(frameOf(*m), first) << "back before the manager opens";
                 dynamic_cast<styles::ProfileManager&>(w).eToolbar.click(QStringLiteral("exit"));
             });
             m->Applicationprofile.click();
         },
         true},
        {"maximised and restored meanwhile", true,
         [&] {
             m->setWindowState(forms::vbMaximized);
             settleMainWindow(*m);
             m->setWindowState(forms::vbNormal);
         },
         untickBoth, true},
        {"moved by the user meanwhile", true,
         [&] { m->window()->move(m->window()->pos() + QPoint(20, 30)); }, untickBoth, false},
        {"made smaller by the user meanwhile", true,
         [&] { m->window()->resize(m->window()->size() - QSize(40, 20)); }, untickBoth, false},
        {"placed partly below the screen by the user before",
         true,
         nullptr,
         untickBoth,
         true,
         {0, 300}},
        {"placed by the user where the design grid reads it a pixel right of where it is", false,
         nullptr, untickBoth, true, offGrid(1)},
        {"placed by the user where the design grid reads it a pixel left of where it is", false,
         nullptr, untickBoth, true, offGrid(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->window()->setGeometry(firstInside.translated(c.placedBy));
        settleMainWindow(*m);
        const QRect start = frameOf(*m);
        ASSERT_EQ(start, first.translated(c.placedBy));
        m->eShowadvanceProperties.setValue(1);
        if (c.validationToo)
            m->eShowFieldValidationOptions.setValue(1);
        settleMainWindow(*m);
        EXPECT_EQ(frameOf(*m).topLeft(), QPoint(room.x(), start.y()));
        if (c.meanwhile) {
            c.meanwhile();
            settleMainWindow(*m);
        }
        const QRect users = frameOf(*m);
        c.hide();
        settleMainWindow(*m);
        EXPECT_FALSE(advanced().Visible());
        EXPECT_FALSE(validation().Visible());
        EXPECT_EQ(frameOf(*m), c.back ? start : users)
            << placeText(frameOf(*m)).toStdString() << " start " << placeText(start).toStdString();
        untickBoth();
    }
}

namespace {

// The main window's place as the settings file holds it.
QPoint storedMainPlace() {
    QFile f(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()));
    if (!f.open(QIODevice::ReadOnly))
        return {-1, -1};
    QPoint at(-1, -1);
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("MainLeft="))
            at.setX(l.mid(9).toInt());
        if (l.startsWith("MainTop="))
            at.setY(l.mid(8).toInt());
    }
    return at;
}

} // namespace

// Runs in the children only: quitting while the main window stands where a
// dialog moved it keeps the place the user had, for the next start; once
// the user moved it, the user's new place.
TEST_F(FieldDialogScreenTest, QuittingKeepsTheUsersPlaceNotTheLentOne) {
    if (testenv::childScreen().isEmpty())
        GTEST_SKIP() << "run by FieldDialogScreens.TheMainWindowIsOnlyLent";
    platform::PrepareProgramFolder();
    const struct {
        const char* what;
        QPoint userMoves; // pixels; none: not moved
    } cases[] = {
        {"the dialogs showing: the place before they moved it", {}},
        {"moved by the user since: there", {30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showTwoFields();
        const QPoint users(m->Left(), m->Top());
        m->eShowadvanceProperties.setValue(1);
        settleMainWindow(*m);
        ASSERT_EQ(frameOf(*m).x(), QGuiApplication::primaryScreen()->availableGeometry().x());
        QPoint kept = users;
        if (!c.userMoves.isNull()) {
            m->window()->move(m->window()->pos() + c.userMoves);
            settleMainWindow(*m);
            kept = {m->Left(), m->Top()};
        }
        ASSERT_TRUE(forms::Unload(*m));
        EXPECT_EQ(storedMainPlace(), kept);
        // The next start.
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        workbench::MainForm = m.get();
        EXPECT_EQ(QPoint(m->Left(), m->Top()), kept);
    }
}

// The main window at its first-start place on a screen without room beside
// it, offscreen and on an X display under a window manager.
TEST(FieldDialogScreens, TheMainWindowIsOnlyLent) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the lending tests";
    for (const char* name : {"FieldDialogScreenTest.TheMainWindowMovedAsideComesBack",
                             "FieldDialogScreenTest.QuittingKeepsTheUsersPlaceNotTheLentOne"})
        testenv::expectOnScreens({QSize(1280, 720)}, QString::fromLatin1(name));
}

// Runs in the children only: both dialogs shown, then the user moves the
// main window, or maximises it and brings it back. Once it stands still,
// every dialog that stands on what the user needs of it makes way, to where
// it covers nothing of it where the screen has room for that, the main
// window staying where the user put it; a dialog that stands on none of it
// stays where it is.
TEST_F(FieldDialogScreenTest, DialogsMakeWayWhenTheMainWindowMoves) {
    if (testenv::childScreen().isEmpty())
        GTEST_SKIP() << "run by FieldDialogScreens.MakingWayForTheMainWindow";
    showTwoFields();
    const QRect firstInside = m->window()->geometry();
    const auto tickBoth = [this] {
        m->eShowadvanceProperties.setValue(1);
        m->eShowFieldValidationOptions.setValue(1);
    };
    const auto moveBy = [this](QPoint by) {
        return [this, by] { m->window()->move(m->window()->pos() + by); };
    };
    const auto insideTo = [this](QPoint at) {
        return [this, at] { m->window()->setGeometry(QRect(at, m->window()->size())); };
    };
    const auto maximise = [this] { m->setWindowState(forms::vbMaximized); };
    const auto restore = [this] { m->setWindowState(forms::vbNormal); };
    const struct {
        QByteArray screen;
        const char* what;
        std::function<void()> before; // before the dialogs show
        std::function<void()> user;
        // What each dialog cannot help covering then, by the start of its
        // name, and whether they can stand apart.
        QStringList advancedCovers;
        QStringList validationCovers = {};
        bool apart = true;
    } cases[] = {
        {"1600x1000",
         "moved right: the advanced dialog beside it again",
         nullptr,
         moveBy({150, 0}),
         {}},
        {"1600x1000", "moved down and left", nullptr, moveBy({-30, 120}), {}},
        {"1600x1000", "maximised, then both shown, then brought back", maximise, restore, {}},
        {"1600x1000",
         "both shown, maximised and brought back",
         nullptr,
         [&] {
             maximise();
             settleMainWindow(*m);
             restore();
         },
         {}},
        // No room beside it: the advanced dialog, as high as the screen,
        // crosses the step tabs wherever it stands. Over the middle of the
        // main window it covers least of them, and leaves the list of chosen
        // fields, its arrows and Create free; the validation dialog finds no
        // place clear of both what is needed and the advanced dialog.
        {"1280x720",
         "moved right and down",
         nullptr,
         moveBy({150, 60}),
         {QStringLiteral("tab "), QStringLiteral("menu ")},
         {},
         false},
        // Wherever it stands it covers some of the tab row; at the screen's
        // left edge a tab, the menus and both boxes too.
        {"1280x720",
         "moved further right and down",
         nullptr,
         insideTo({200, 117}),
         {QStringLiteral("tab "), QStringLiteral("menu ")},
         {},
         false},
        {"1280x720",
         "maximised, then both shown, then brought back",
         maximise,
         restore,
         {QStringLiteral("tab "), QStringLiteral("eCreate")}},
    };
    onThisScreen(cases, [&](const auto& c) {
        m->window()->setGeometry(firstInside);
        settleMainWindow(*m);
        if (c.before) {
            c.before();
            settleMainWindow(*m);
        }
        tickBoth();
        settleMainWindow(*m);
        const QRect advancedWas = frameOf(advanced());
        const QRect validationWas = frameOf(validation());
        c.user();
        testenv::settleWindows();
        const QRect users = frameOf(*m);
        // Where the dialogs stood, against the main window where the user
        // put it.
        const QStringList advancedCovered = coveredBy(advancedWas, *m, false);
        const QStringList validationCovered = coveredBy(validationWas, *m, false);
        settleMainWindow(*m);
        const QRect a = frameOf(advanced());
        const QRect v = frameOf(validation());
        SCOPED_TRACE(("main " + placeText(users) + ", advanced " + placeText(advancedWas) +
                      " then " + placeText(a) + ", validation " + placeText(validationWas) +
                      " then " + placeText(v))
                         .toStdString());
        EXPECT_EQ(frameOf(*m), users) << "the main window stays where the user put it";
        // Only what is needed counts here: a dialog on no more than the
        // spare buttons needs not make way.
        expectPlaced(a, v, *m, c.apart, c.advancedCovers, c.validationCovers, false);
        if (advancedCovered.isEmpty()) {
            EXPECT_EQ(a, advancedWas) << "the advanced dialog, on nothing needed, stays";
        }
        if (validationCovered.isEmpty()) {
            EXPECT_EQ(v, validationWas) << "the validation dialog, on nothing needed, stays";
        }
        m->eShowadvanceProperties.setValue(0);
        m->eShowFieldValidationOptions.setValue(0);
        testenv::settleWindows();
    });
}

// A screen without room beside the main window and one with room, offscreen
// and under a window manager, which frames and moves the windows as a
// desktop does.
TEST(FieldDialogScreens, MakingWayForTheMainWindow) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the test of making way";
    testenv::expectOnScreens(
        {QSize(1280, 720), QSize(1600, 1000)},
        QStringLiteral("FieldDialogScreenTest.DialogsMakeWayWhenTheMainWindowMoves"));
}

namespace {

// A click on the main window as a user's hand gives it under a window
// manager: the window manager raises the window clicked (openbox's own
// binding does), then the window takes the click. The core protocol cannot
// press a button, so the raise is asked of the window manager as the
// binding asks it.
void clickOnMainWindow(frmMain& m, const std::function<void()>& click) {
    m.window()->raise();
    testenv::settleWindows();
    click();
    testenv::settleWindows();
}

// A left click on the item of the list at `index`.
void clickItem(forms::ListBox& list, int index) {
    auto* view = static_cast<QListWidget*>(list.widget());
    const QPoint at = view->visualItemRect(view->item(index)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }
}

} // namespace

// Runs in the children under the window manager only: the main window at
// its first-start place on the step with the two boxes; each box ticked and
// then a field picked in the list of chosen fields, each by a click on the
// main window, both orders. After every click each dialog shown stands above
// the main window in the window manager's stacking, so that none is hidden
// under it, while the main window took the clicks.
TEST_F(FieldDialogTest, DialogsStayAboveTheMainWindowAtItsClicks) {
    if (!testenv::childUnderWindowManager())
        GTEST_SKIP() << "run by FieldDialogScreens.AboveTheMainWindowUnderAWindowManager";
    importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}, {"Note", "0", "MEMO"}});
    choose({"Id", "Name", "Note"});
    m->Show();
    m->eTabcontrol.setTab(1);
    testenv::settleWindows();
    const auto expectAboveMain = [this](const char* after) {
        SCOPED_TRACE(after);
        const auto main = xserver::stackingPlace(m->window());
        ASSERT_TRUE(main.has_value());
        for (const forms::Form* f :
             std::initializer_list<const forms::Form*>{&advanced(), &validation()}) {
            if (!f->Visible())
                continue;
            const auto place = xserver::stackingPlace(f->window());
            ASSERT_TRUE(place.has_value()) << f->Name().toStdString();
            EXPECT_GT(*place, *main) << f->Name().toStdString() << " under the main window";
        }
    };
    const auto tick = [](forms::CheckBox& box) { static_cast<QCheckBox*>(box.widget())->click(); };
    const struct {
        const char* what;
        forms::CheckBox frmMain::*first;
        forms::CheckBox frmMain::*second;
    } orders[] = {
        {"advanced first", &frmMain::eShowadvanceProperties, &frmMain::eShowFieldValidationOptions},
        {"validation first", &frmMain::eShowFieldValidationOptions,
         &frmMain::eShowadvanceProperties},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.what);
        clickOnMainWindow(*m, [&] { tick((*m).*o.first); });
        expectAboveMain("first box ticked");
        clickOnMainWindow(*m, [&] { tick((*m).*o.second); });
        expectAboveMain("second box ticked");
        for (const int field : {2, 1}) {
            clickOnMainWindow(*m, [&] { clickItem(m->eListOfFIeldsSelected, field); });
            ASSERT_EQ(m->eListOfFIeldsSelected.ListIndex(), field);
            EXPECT_EQ(advanced().Caption(), m->eListOfFIeldsSelected.List(field));
            EXPECT_TRUE(advanced().Visible());
            EXPECT_TRUE(validation().Visible());
            expectAboveMain("field clicked");
        }
        // Still modeless: the main window takes input beside them.
        EXPECT_TRUE(m->window()->isEnabled());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        m->eShowadvanceProperties.setValue(0);
        m->eShowFieldValidationOptions.setValue(0);
        testenv::settleWindows();
    }
}

// Screens without and with room beside the main window.
TEST(FieldDialogScreens, AboveTheMainWindowUnderAWindowManager) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the stacking test";
    testenv::expectUnderWindowManager(
        {QSize(1280, 720), QSize(1600, 1000)},
        QStringLiteral("FieldDialogTest.DialogsStayAboveTheMainWindowAtItsClicks"));
}

TEST_F(FieldDialogTest, ClickingAFieldFollowsWithEveryTickedDialog) {
    importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}});
    choose({"Id", "Name"});
    showField(0, true, true);
    m->eListOfFIeldsSelected.setListIndex(1);
    EXPECT_EQ(advanced().Caption(), QStringLiteral("Name"));
    EXPECT_EQ(validation().Caption(), QStringLiteral("Name"));
    EXPECT_EQ(advanced().eLabelOnField.Text(), QStringLiteral("Name"));

    // With the list emptied the boxes can be unticked while the dialogs
    // stay up; a field click then hides only the advanced dialog.
    m->eListOfFIeldsSelected.Clear();
    m->eShowadvanceProperties.setValue(0);
    m->eShowFieldValidationOptions.setValue(0);
    ASSERT_TRUE(advanced().Visible());
    ASSERT_TRUE(validation().Visible());
    choose({"Id", "Name"});
    m->eListOfFIeldsSelected.setListIndex(0);
    EXPECT_FALSE(advanced().Visible());
    EXPECT_TRUE(validation().Visible());
    EXPECT_EQ(validation().Caption(), QStringLiteral("Name"));
}

TEST_F(FieldDialogTest, OneTableOverTheTypeWords) {
    struct Case {
        const char* type;
        std::set<int> tabs;
        int current; // -1: any visible tab
        bool email;
        bool lengths;
        int minimumItems;
        int maximumItems;
    };
    // FieldLength 5 everywhere; a memo's maximum runs to 30 x 3.
    const Case cases[] = {
        {"TEXT", {0}, 0, true, true, 5, 6},         {"BOOLEAN", {0, 1}, 1, false, false, 5, 6},
        {"NUMBER", {0}, 0, false, true, 5, 6},      {"DATETIME", {0, 2}, 2, false, false, 5, 6},
        {"CURRENCY", {0, 3}, 3, false, true, 5, 6}, {"MEMO", {0, 4}, 4, false, true, 5, 91},
        {"", {0}, -1, false, true, 5, 6},           {"text", {0}, -1, false, true, 5, 6},
        {"BINARY", {0}, -1, false, true, 5, 6},
    };
    std::vector<FieldRow> rows;
    QStringList names;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("F_") + QString::fromUtf8(c.type);
        rows.push_back({name, QStringLiteral("5"), QString::fromUtf8(c.type)});
        names << name;
    }
    importFields(rows);
    choose(names);
    showField(0, true, true);

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        m->eListOfFIeldsSelected.setListIndex(i);
        const frmAdvanceFieldProperties& a = advanced();
        const frmFieldvalidation& v = validation();
        std::set<int> shown;
        for (int t = 0; t < 5; ++t) {
            if (a.eFieldTypeTabs.TabVisible(t))
                shown.insert(t);
            EXPECT_EQ(a.eFieldTypeTabs.TabEnabled(t), shown.count(t) == 1) << "tab " << t;
        }
        EXPECT_EQ(shown, c.tabs);
        if (c.current >= 0) {
            EXPECT_EQ(a.eFieldTypeTabs.Tab(), c.current);
        }
        EXPECT_TRUE(shown.count(a.eFieldTypeTabs.Tab()));

        EXPECT_EQ(a.eFieldType.Text(), QString::fromUtf8(c.type));
        EXPECT_EQ(v.eFieldType.Text(), QString::fromUtf8(c.type));
        EXPECT_EQ(a.Caption(), names[i]);
        EXPECT_EQ(v.Caption(), names[i]);
        EXPECT_EQ(a.eArrayIndex.Text(), QString::number(i + 1));
        EXPECT_EQ(v.eArrayIndex.Text(), QString::number(i + 1));

        EXPECT_EQ(v.eMustbeAEmail.Enabled(), c.email);
        for (const forms::Control* ctl : std::initializer_list<const forms::Control*>{
                 &v.eCanNotBeEmpty, &v.eFieldMustHaveAtLeast, &v.eFieldMustHaveMaximum,
                 &v.eFieldMustHaveAtLeastLabel, &v.eFieldMustHaveMaximumLabel})
            EXPECT_EQ(ctl->Enabled(), c.lengths) << ctl->Name().toStdString();
        EXPECT_EQ(v.eFieldMustHaveAtLeast.ListCount(), c.minimumItems);
        EXPECT_EQ(v.eFieldMustHaveMaximum.ListCount(), c.maximumItems);
        EXPECT_EQ(v.eFieldMustHaveAtLeast.List(0), QStringLiteral("Do not check"));
        EXPECT_EQ(v.eFieldMustHaveMaximum.List(c.maximumItems - 1),
                  QString::number(c.maximumItems - 1));
        EXPECT_EQ(v.eFieldMustHaveAtLeast.Text(), QStringLiteral("Do not check"));
        EXPECT_EQ(v.eFieldMustHaveMaximum.Text(), QStringLiteral("Do not check"));
    }
}

TEST_F(FieldDialogTest, EmailCheckOnlyForTextFieldsThatAreNoChoiceField) {
    importFields({{"Name", "50", "TEXT"}});
    choose({"Name"});
    showField(0, false, true);
    EXPECT_TRUE(validation().eMustbeAEmail.Enabled());
    project::SetFieldInfoCell(1, Slot::AsDropdown, flag(1));
    m->eListOfFIeldsSelected.setListIndex(-1);
    m->eListOfFIeldsSelected.setListIndex(0);
    EXPECT_FALSE(validation().eMustbeAEmail.Enabled());
}

TEST_F(FieldDialogTest, LoadingEveryControlFromItsSlot) {
    importFields({{"Id", "10", "NUMBER"}, {"Paid", "2", "BOOLEAN"}});
    const int c = 2;
    const std::pair<int, rt::Value> stored[] = {
        {Slot::DefaultValue, text("No")},
        {Slot::Label, text("Paid?")},
        {Slot::Tooltip, text("Tick it")},
        {Slot::FieldLength, text("2")},
        {Slot::ListSize, text("7")},
        {Slot::YesNoFirstValue, text("Y")},
        {Slot::YesNoFirstChoice, text("Ja")},
        {Slot::YesNoSecondValue, text("N")},
        {Slot::YesNoSecondChoice, text("Nein")},
        {Slot::MemoWidth, text("44")},
        {Slot::MemoHeight, text("5")},
        {Slot::CurrencySymbol, text("DKK")},
        {Slot::DateTimeFormat, text("mm/dd/yy")},
        {Slot::FillWithCurrentDate, flag(1)},
        {Slot::CanNotBeEmpty, flag(1)},
        {Slot::MinLength, text("1")},
        {Slot::MaxLength, text("2")},
        {Slot::MustBeEmail, flag(1)},
    };
    for (const auto& [slot, value] : stored)
        project::SetFieldInfoCell(c, slot, value);
    choose({"Id", "Paid"});
    showField(1, true, true);

    const frmAdvanceFieldProperties& a = advanced();
    EXPECT_EQ(a.Caption(), QStringLiteral("Paid"));
    EXPECT_EQ(a.eDafaultvalues.Text(), QStringLiteral("No"));
    EXPECT_EQ(a.eLabelOnField.Text(), QStringLiteral("Paid?"));
    EXPECT_EQ(a.eTooltipOnField.Text(), QStringLiteral("Tick it"));
    EXPECT_EQ(a.eFieldLenght.Text(), QStringLiteral("2"));
    EXPECT_EQ(a.eNumOfColums.Text(), QStringLiteral("7"));
    EXPECT_EQ(a.eYesNoTextType.Text(), QStringLiteral("Ja,Nein"));
    EXPECT_EQ(a.eYesNoFirstChoice.Text(), QStringLiteral("Ja"));
    EXPECT_EQ(a.eYesNoFirstValue.Text(), QStringLiteral("Y"));
    EXPECT_EQ(a.eYesNoSecondChoice.Text(), QStringLiteral("Nein"));
    EXPECT_EQ(a.eYesNoSecondValue.Text(), QStringLiteral("N"));
    EXPECT_EQ(a.eMemoFieldwidth.Text(), QStringLiteral("44"));
    EXPECT_EQ(a.eMemoFieldHeight.Text(), QStringLiteral("5"));
    EXPECT_EQ(a.eCurrencySymbol.Text(), QStringLiteral("DKK"));
    EXPECT_EQ(a.eDateTimeFIeldFormat.Text(), QStringLiteral("mm/dd/yy"));
    EXPECT_EQ(a.eFillWithCurrentDateIfEmpty.Value(), 1);
    EXPECT_EQ(a.eValuesCOmesFrom.Text(), QStringLiteral("Data from list"));

    const frmFieldvalidation& v = validation();
    EXPECT_EQ(v.eCanNotBeEmpty.Value(), 1);
    EXPECT_EQ(v.eMustbeAEmail.Value(), 1);
    EXPECT_EQ(itemsOf(v.eFieldMustHaveAtLeast), QStringList({"Do not check", "1"}));
    EXPECT_EQ(itemsOf(v.eFieldMustHaveMaximum), QStringList({"Do not check", "1", "2"}));
    EXPECT_EQ(v.eFieldMustHaveAtLeast.Text(), QStringLiteral("1"));
    EXPECT_EQ(v.eFieldMustHaveMaximum.Text(), QStringLiteral("2"));
}

TEST_F(FieldDialogTest, AFieldWithoutAColumnLoadsEmpty) {
    importFields({{"Id", "10", "NUMBER"}});
    choose({"Id", "Ghost"});
    showField(1, true, true);
    const frmAdvanceFieldProperties& a = advanced();
    EXPECT_EQ(a.eArrayIndex.Text(), QStringLiteral("0"));
    EXPECT_EQ(validation().eArrayIndex.Text(), QStringLiteral("0"));
    EXPECT_EQ(a.Caption(), QString());
    EXPECT_EQ(a.eFieldType.Text(), QString());
    EXPECT_EQ(a.eLabelOnField.Text(), QString());
    EXPECT_EQ(a.eYesNoTextType.Text(), QStringLiteral(","));
    EXPECT_EQ(a.eNumOfColums.ListIndex(), -1);
    EXPECT_EQ(itemsOf(validation().eFieldMustHaveMaximum), QStringList({"Do not check"}));
}

TEST_F(FieldDialogTest, LengthListsForEveryLengthText) {
    struct Case {
        const char* what;
        const char* type;
        const char* length;
        const char* memoWidth;
        int minimumItems;
        int maximumItems;
    };
    const Case cases[] = {
        {"length 1", "TEXT", "1", "30", 1, 2},
        {"length 0: an imported field without size", "TEXT", "0", "30", 1, 1},
        {"no number", "TEXT", "abc", "30", 1, 1},
        {"negative", "TEXT", "-1", "30", 1, 1},
        {"a server's unlimited size is capped", "TEXT", "2147483647", "30", 32767, 32768},
        {"memo without a number for its width", "MEMO", "5", "wide", 5, 1},
        {"memo larger than the lists go", "MEMO", "5", "100000", 5, 32768},
    };
    std::vector<FieldRow> rows;
    QStringList names;
    for (const Case& c : cases) {
        names << QString::fromUtf8(c.what);
        rows.push_back({names.back(), QString::fromUtf8(c.length), QString::fromUtf8(c.type)});
    }
    importFields(rows);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        project::SetFieldInfoCell(i + 1, Slot::MemoWidth, text(cases[i].memoWidth));
    choose(names);
    showField(0, false, true);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        m->eListOfFIeldsSelected.setListIndex(i);
        EXPECT_EQ(validation().eFieldMustHaveAtLeast.ListCount(), c.minimumItems);
        EXPECT_EQ(validation().eFieldMustHaveMaximum.ListCount(), c.maximumItems);
    }
}

// ---------------------------------------------------------------- Input kinds

TEST_F(FieldDialogTest, EveryInputKindFromADirtyState) {
    m->eDatabases.AddItem(QStringLiteral("T1"));
    m->eDatabases.AddItem(QStringLiteral("T2"));
    m->eDatabases.AddItem(QStringLiteral("T3"));
    frmAdvanceFieldProperties& f = advanced();

    // Kinds 0 and 1: everything of the other kinds off, the style boxes
    // disabled with their ticks, the value source hidden as selected.
    State plain = {
        {"eCreateAsScrollingTextBox", "E1 V1 tick=0"},
        {"eDropdownTypeWithKey", "E1 V1 tick=0"},
        {"eCresteAsDropbox", "E1 V1 tick=0"},
        {"eKeyComboTableList", "E0 V0 [] \"\""},
        {"eKeyComboTableListLabel", "E1 V0"},
        {"eKeyComboyKeyField", "E0 V0 [] \"\""},
        {"eKeyComboyKeyFieldLabel", "E1 V0"},
        {"eKeyComboValueToShow", "E0 V0 [] \"\""},
        {"eKeyComboValueToShowLabel", "E1 V0"},
        {"eDropdowntype", "E0 V1 tick=0"},
        {"eListType", "E0 V1 tick=1"},
        {"eNumOfColums", "E0 V1 \"5\""},
        {"eCheckboxType", "E0 V1 tick=0"},
        {"eRadioboxeType", "E0 V1 tick=0"},
        {"eValuesCOmesFrom", "E0 V0 \"Data from Table\""},
        {"eValuesCOmesFromlabel", "E1 V0"},
        {"eValueTableList", "E0 V0 [] \"\""},
        {"eValueTableListlabel", "E1 V0"},
        {"eValueFieldToDropdown", "E0 V0 [] \"\""},
        {"eValueFieldToDropdownlabel", "E1 V0"},
        {"eDropdownvalues", "E0 V0 \"\""},
        {"eDropdownvalueslabel", "E1 V0"},
    };
    auto scrolling = plain;
    scrolling["eCreateAsScrollingTextBox"] = "E1 V1 tick=1";
    auto withKey = plain;
    withKey["eDropdownTypeWithKey"] = "E1 V1 tick=1";
    withKey["eKeyComboTableList"] = "E1 V1 [T1,T2,T3] \"\"";
    withKey["eKeyComboTableListLabel"] = "E1 V1";
    withKey["eKeyComboyKeyField"] = "E1 V1 [] \"\"";
    withKey["eKeyComboyKeyFieldLabel"] = "E1 V1";
    withKey["eKeyComboValueToShow"] = "E1 V1 [] \"\"";
    withKey["eKeyComboValueToShowLabel"] = "E1 V1";
    // A dropdown starts over with the "Dropdown" style and a list of values.
    auto dropdown = plain;
    dropdown["eCresteAsDropbox"] = "E1 V1 tick=1";
    dropdown["eDropdowntype"] = "E1 V1 tick=1";
    dropdown["eListType"] = "E1 V1 tick=0";
    dropdown["eNumOfColums"] = "E1 V1 \"5\"";
    dropdown["eCheckboxType"] = "E1 V1 tick=0";
    dropdown["eRadioboxeType"] = "E1 V1 tick=0";
    dropdown["eValuesCOmesFrom"] = "E1 V1 \"Data from list\"";
    dropdown["eValuesCOmesFromlabel"] = "E1 V1";
    dropdown["eDropdownvalues"] = "E1 V1 \"\"";
    dropdown["eDropdownvalueslabel"] = "E1 V1";
    // Going back to the list of values also disables the table pickers' labels.
    dropdown["eValueTableListlabel"] = "E0 V0";
    dropdown["eValueFieldToDropdownlabel"] = "E0 V0";

    const struct {
        uint8_t kind;
        const State* expected; // null: nothing changes
    } cases[] = {{0, &plain},    {1, &scrolling}, {2, &withKey},
                 {3, &dropdown}, {7, nullptr},    {255, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        makeDirty(f);
        const auto before = kindState(f);
        workbench::SetFieldInputKind(c.kind, f);
        EXPECT_EQ(kindState(f), c.expected ? *c.expected : before);
        // A second call leaves the same state: nothing is added twice.
        workbench::SetFieldInputKind(c.kind, f);
        EXPECT_EQ(kindState(f), c.expected ? *c.expected : before);
    }
}

TEST_F(FieldDialogTest, KindSwitchesAndStyleExclusion) {
    frmAdvanceFieldProperties& f = advanced();
    // With an empty table list the lookup-table picker is on and empty.
    f.eDropdownTypeWithKey.setValue(1);
    EXPECT_TRUE(f.eKeyComboTableList.Enabled());
    EXPECT_TRUE(f.eKeyComboTableList.Visible());
    EXPECT_EQ(f.eKeyComboTableList.ListCount(), 0);
    // Ticking another kind moves over; unticking keeps the state.
    f.eCresteAsDropbox.setValue(1);
    EXPECT_EQ(f.eDropdownTypeWithKey.Value(), 0);
    EXPECT_FALSE(f.eKeyComboTableList.Visible());
    EXPECT_TRUE(f.eValuesCOmesFrom.Visible());
    f.eCresteAsDropbox.setValue(0);
    EXPECT_TRUE(f.eValuesCOmesFrom.Visible());
    EXPECT_TRUE(f.eDropdowntype.Enabled());

    const struct {
        forms::CheckBox frmAdvanceFieldProperties::*box;
    } styles[] = {{&frmAdvanceFieldProperties::eDropdowntype},
                  {&frmAdvanceFieldProperties::eListType},
                  {&frmAdvanceFieldProperties::eCheckboxType},
                  {&frmAdvanceFieldProperties::eRadioboxeType}};
    for (const auto& s : styles) {
        (f.*(s.box)).setValue(1);
        for (const auto& other : styles)
            EXPECT_EQ((f.*(other.box)).Value(), other.box == s.box ? 1 : 0)
                << (f.*(s.box)).Name().toStdString();
    }
    // Unticking the ticked style leaves none.
    f.eRadioboxeType.setValue(0);
    for (const auto& s : styles)
        EXPECT_EQ((f.*(s.box)).Value(), 0);
}

TEST_F(FieldDialogTest, TheFirstStoredKindBoxDecides) {
    struct Case {
        int scrolling, withKey, dropdown; // slots 33, 34, 4
        int kind;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3},
        {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 2}, {1, 1, 1, 1},
    };
    importFields({{"A", "10", "TEXT"}, {"B", "10", "TEXT"}});
    m->eDatabases.AddItem(QStringLiteral("T1"));
    choose({"A", "B"});
    showField(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scrolling << c.withKey << c.dropdown);
        project::SetFieldInfoCell(2, Slot::ScrollingTextBox, flag(c.scrolling));
        project::SetFieldInfoCell(2, Slot::DropdownWithKey, flag(c.withKey));
        project::SetFieldInfoCell(2, Slot::AsDropdown, flag(c.dropdown));
        m->eListOfFIeldsSelected.setListIndex(0);
        m->eListOfFIeldsSelected.setListIndex(1);
        const frmAdvanceFieldProperties& f = advanced();
        EXPECT_EQ(f.eCreateAsScrollingTextBox.Value(), c.kind == 1 ? 1 : 0);
        EXPECT_EQ(f.eDropdownTypeWithKey.Value(), c.kind == 2 ? 1 : 0);
        EXPECT_EQ(f.eCresteAsDropbox.Value(), c.kind == 3 ? 1 : 0);
        EXPECT_EQ(f.eKeyComboTableList.Visible(), c.kind == 2);
        EXPECT_EQ(f.eKeyComboTableList.ListCount(), c.kind == 2 ? 1 : 0);
        EXPECT_EQ(f.eDropdowntype.Enabled(), c.kind == 3);
        EXPECT_EQ(f.eValuesCOmesFrom.Enabled(), c.kind == 3);
    }
}

// ---------------------------------------------------------------- Yes/no pair

TEST_F(FieldDialogTest, TheYesNoPairSplitsIntoTheTwoChoices) {
    frmAdvanceFieldProperties& f = advanced();
    struct Case {
        const char* what;
        const char* pair;
        bool picked;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"picked from the list", "Yes,No", true, "Yes", "No"},
        {"typed with two commas", "a,b,c", false, "a", "b,c"},
        {"typed with a leading comma", ",rest", false, "", "rest"},
        {"typed without a comma yet", "Oui", false, "Oui", ""},
        {"emptied", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.eYesNoFirstValue.setText(QStringLiteral("-1"));
        f.eYesNoSecondValue.setText(QStringLiteral("0"));
        f.eYesNoTextType.setText(QStringLiteral("x,y"));
        f.eYesNoFirstValue.setText(QStringLiteral("-1"));
        f.eYesNoSecondValue.setText(QStringLiteral("0"));
        if (c.picked)
            pick(f.eYesNoTextType, QString::fromUtf8(c.pair));
        else
            f.eYesNoTextType.setText(QString::fromUtf8(c.pair));
        EXPECT_EQ(f.eYesNoFirstChoice.Text(), QString::fromUtf8(c.first));
        EXPECT_EQ(f.eYesNoSecondChoice.Text(), QString::fromUtf8(c.second));
        EXPECT_EQ(f.eYesNoFirstValue.Text(), QStringLiteral("True"));
        EXPECT_EQ(f.eYesNoSecondValue.Text(), QStringLiteral("False"));
    }
}

TEST_F(FieldDialogTest, SqlServerYesNoValuesSurviveLoadAndApply) {
    importFields({{"Paid", "1", "BOOLEAN"}}, true);
    choose({"Paid"});
    showField(0);
    const frmAdvanceFieldProperties& f = advanced();
    EXPECT_EQ(f.eYesNoTextType.Text(), QStringLiteral("True,False"));
    EXPECT_EQ(f.eYesNoFirstChoice.Text(), QStringLiteral("True"));
    EXPECT_EQ(f.eYesNoFirstValue.Text(), QStringLiteral("-1"));
    EXPECT_EQ(f.eYesNoSecondChoice.Text(), QStringLiteral("False"));
    EXPECT_EQ(f.eYesNoSecondValue.Text(), QStringLiteral("0"));
    EXPECT_EQ(f.eDafaultvalues.Text(), QStringLiteral("0"));

    advanced().eApply.setValue(true);
    EXPECT_EQ(project::FieldInfoCell(1, Slot::YesNoFirstValue), text("-1"));
    EXPECT_EQ(project::FieldInfoCell(1, Slot::YesNoSecondValue), text("0"));
    EXPECT_EQ(project::FieldInfoCell(1, Slot::DefaultValue), text("0"));
    // A second load shows the same again.
    m->eListOfFIeldsSelected.setListIndex(-1);
    m->eListOfFIeldsSelected.setListIndex(0);
    EXPECT_EQ(f.eYesNoFirstValue.Text(), QStringLiteral("-1"));
    EXPECT_EQ(f.eYesNoSecondValue.Text(), QStringLiteral("0"));
}

// ---------------------------------------------------------------- Apply

TEST_F(AdvancedDialogTest, EveryCheckOfApplyWithItsMessageAndFocus) {
    showSecondOfThree();
    m->eDatabases.AddItem(QStringLiteral("Orders"));
    frmAdvanceFieldProperties& f = advanced();
    struct Case {
        const char* message;
        std::function<void()> set;
        forms::Control* focus; // null: where it was
    };
    const Case cases[] = {
        {"You have to select a dropdown type before you can save you settings",
         [&] {
             f.eCresteAsDropbox.setValue(1);
             f.eDropdowntype.setValue(0);
         },
         nullptr},
        {"You have to enter dropdown values, before you can save your settings",
         [&] { f.eCresteAsDropbox.setValue(1); }, nullptr},
        {"You have select a table, before you can save your settings",
         [&] {
             f.eCresteAsDropbox.setValue(1);
             pick(f.eValuesCOmesFrom, QStringLiteral("Data from Table"));
         },
         &f.eValuesCOmesFrom},
        {"You have select a field, before you can save your settings",
         [&] {
             f.eCresteAsDropbox.setValue(1);
             pick(f.eValuesCOmesFrom, QStringLiteral("Data from Table"));
             f.eValueTableList.setText(QStringLiteral("Orders"));
         },
         &f.eValuesCOmesFrom},
        {"You have select a key table before you can save your settings",
         [&] { f.eDropdownTypeWithKey.setValue(1); }, &f.eKeyComboTableList},
        {"You have select a key field before you can save your settings",
         [&] {
             f.eDropdownTypeWithKey.setValue(1);
             f.eKeyComboTableList.setText(QStringLiteral("Orders"));
         },
         &f.eKeyComboyKeyField},
        {"You have select a field to show before you can save your settings",
         [&] {
             f.eDropdownTypeWithKey.setValue(1);
             f.eKeyComboTableList.setText(QStringLiteral("Orders"));
             f.eKeyComboyKeyField.setText(QStringLiteral("OrderID"));
         },
         &f.eKeyComboValueToShow},
    };
    const rt::Table before = project::FieldInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Back to a plain field, then the case's entries.
        m->eListOfFIeldsSelected.setListIndex(0);
        m->eListOfFIeldsSelected.setListIndex(1);
        c.set();
        f.eLabelOnField.SetFocus();
        script->expectMsgBox(Title, QString::fromUtf8(c.message), Warning);
        f.eApply.setValue(true);
        script->verify();
        EXPECT_EQ(focusOf(f), (c.focus ? c.focus : &f.eLabelOnField)->widget());
        EXPECT_TRUE(project::FieldInfo == before);
    }
}

TEST_F(AdvancedDialogTest, ApplyWritesItsSlotsWithTheirKinds) {
    showSecondOfThree();
    frmAdvanceFieldProperties& f = advanced();
    f.eDafaultvalues.setText(QStringLiteral("x"));
    f.eLabelOnField.setText(QStringLiteral("Full name"));
    f.eTooltipOnField.setText(QStringLiteral("tip"));
    f.eCresteAsDropbox.setValue(1);
    f.eListType.setValue(1);
    pick(f.eNumOfColums, QStringLiteral("5"));
    f.eDropdownvalues.setText(QStringLiteral("red,green"));
    f.eFieldLenght.setText(QStringLiteral("40"));
    pick(f.eYesNoTextType, QStringLiteral("Ja,Nein"));
    f.eYesNoSecondValue.setText(QStringLiteral("0"));
    f.eMemoFieldwidth.setText(QStringLiteral("60"));
    f.eMemoFieldHeight.setText(QStringLiteral("4"));
    f.eCurrencySymbol.setText(QStringLiteral("USD"));
    pick(f.eDateTimeFIeldFormat, QStringLiteral("mm/dd/yy"));
    f.eFillWithCurrentDateIfEmpty.setValue(1);
    // Disabled or hidden entries go in as they stand.
    f.eKeyComboTableList.setText(QStringLiteral("Stale"));

    const rt::Table before = project::FieldInfo;
    f.eApply.setValue(true);

    const std::map<int, rt::Value> written = {
        {Slot::DefaultValue, text("x")},
        {Slot::Label, text("Full name")},
        {Slot::AsDropdown, flag(1)},
        {Slot::DropdownStyle, flag(0)},
        {Slot::ListStyle, flag(1)},
        {Slot::DropdownValues, text("red,green")},
        {Slot::ListSize, text("5")},
        {Slot::Tooltip, text("tip")},
        {Slot::CheckboxStyle, flag(0)},
        {Slot::FieldLength, text("40")},
        {Slot::YesNoFirstValue, text("True")},
        {Slot::YesNoFirstChoice, text("Ja")},
        {Slot::YesNoSecondValue, text("0")},
        {Slot::YesNoSecondChoice, text("Nein")},
        {Slot::MemoWidth, text("60")},
        {Slot::MemoHeight, text("4")},
        {Slot::CurrencySymbol, text("USD")},
        {Slot::DateTimeFormat, text("mm/dd/yy")},
        {Slot::ValuesComeFrom, text("Data from list")},
        {Slot::ValueTable, text("")},
        {Slot::ValueField, text("")},
        {Slot::FillWithCurrentDate, flag(1)},
        {Slot::RadioStyle, flag(0)},
        {Slot::ScrollingTextBox, flag(0)},
        {Slot::DropdownWithKey, flag(0)},
        {Slot::KeyTable, text("Stale")},
        {Slot::KeyField, text("")},
        {Slot::KeyFieldToShow, text("")},
    };
    for (int column = 0; column <= 3; ++column)
        for (int slot = 0; slot <= Slot::Last; ++slot) {
            const auto it = written.find(slot);
            const rt::Value& expected =
                column == 2 && it != written.end() ? it->second : before.at(column, slot);
            EXPECT_TRUE(project::FieldInfoCell(column, slot) == expected)
                << "column " << column << " slot " << slot << ": "
                << project::FieldInfoCell(column, slot).toString().toStdString();
        }
}

TEST_F(AdvancedDialogTest, ApplyOfAFieldThatIsNoLongerAChoiceField) {
    showSecondOfThree();
    frmAdvanceFieldProperties& f = advanced();
    project::SetFieldInfoCell(2, Slot::AsDropdown, flag(1));
    project::SetFieldInfoCell(2, Slot::RadioStyle, flag(1));
    project::SetFieldInfoCell(2, Slot::DropdownValues, text("a,b"));
    m->eListOfFIeldsSelected.setListIndex(0);
    m->eListOfFIeldsSelected.setListIndex(1);
    ASSERT_EQ(f.eRadioboxeType.Value(), 1);
    ASSERT_EQ(f.eDropdownvalues.Text(), QStringLiteral("a,b"));

    f.eCresteAsDropbox.setValue(0);
    f.eApply.setValue(true);
    for (int slot : {Slot::AsDropdown, Slot::DropdownStyle, Slot::ListStyle, Slot::CheckboxStyle,
                     Slot::RadioStyle})
        EXPECT_TRUE(project::FieldInfoCell(2, slot) == flag(0)) << "slot " << slot;
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::DropdownValues) == text(""));
    EXPECT_EQ(f.eRadioboxeType.Value(), 1);
    EXPECT_EQ(f.eDropdowntype.Value(), 0);
    EXPECT_EQ(f.eListType.Value(), 0);
    EXPECT_EQ(f.eDropdownvalues.Text(), QString());
}

TEST_F(AdvancedDialogTest, ADropdownWithKeyIsStoredWithItsLookup) {
    showSecondOfThree();
    frmAdvanceFieldProperties& f = advanced();
    f.eDropdownTypeWithKey.setValue(1);
    f.eKeyComboTableList.setText(QStringLiteral("Shippers"));
    f.eKeyComboyKeyField.setText(QStringLiteral("ShipperID"));
    f.eKeyComboValueToShow.setText(QStringLiteral("CompanyName"));
    f.eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::DropdownWithKey) == flag(1));
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::AsDropdown) == flag(0));
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::KeyTable) == text("Shippers"));
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::KeyField) == text("ShipperID"));
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::KeyFieldToShow) == text("CompanyName"));

    // Loaded again, the lookup comes back.
    m->eListOfFIeldsSelected.setListIndex(0);
    m->eListOfFIeldsSelected.setListIndex(1);
    EXPECT_EQ(f.eDropdownTypeWithKey.Value(), 1);
    EXPECT_EQ(f.eKeyComboTableList.Text(), QStringLiteral("Shippers"));
    EXPECT_EQ(f.eKeyComboyKeyField.Text(), QStringLiteral("ShipperID"));
    EXPECT_EQ(f.eKeyComboValueToShow.Text(), QStringLiteral("CompanyName"));
}

TEST_F(AdvancedDialogTest, ApplyAfterANewImportWritesOnlyIntoItsFieldsColumn) {
    struct Case {
        const char* what;
        std::vector<FieldRow> newTable;
        bool writes;
        bool gone; // the field is no longer in the table
    };
    const Case cases[] = {
        {"the field moved to another column",
         {{"X", "5", "TEXT"}, {"Y", "5", "TEXT"}, {"Name", "50", "TEXT"}},
         false,
         false},
        {"another field took the column", {{"X", "5", "TEXT"}, {"Y", "5", "TEXT"}}, false, true},
        {"the table shrank below the column", {{"X", "5", "TEXT"}}, false, true},
        {"the field kept its column", {{"X", "5", "TEXT"}, {"Name", "50", "TEXT"}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showSecondOfThree();
        frmAdvanceFieldProperties& f = advanced();
        importFields(c.newTable);
        f.eLabelOnField.setText(QStringLiteral("edited"));
        const rt::Table before = project::FieldInfo;
        if (c.gone)
            script->expectMsgBox(Title, QString(), Warning);
        f.eApply.setValue(true);
        script->verify();
        if (c.writes) {
            EXPECT_TRUE(project::FieldInfoCell(2, Slot::Label) == text("edited"));
            EXPECT_EQ(f.eLabelOnField.Text(), QStringLiteral("edited"));
        } else {
            EXPECT_TRUE(project::FieldInfo == before);
            // Shown again as it now stands.
            EXPECT_EQ(f.eArrayIndex.Text(),
                      QString::number(project::FieldColumnOf(QStringLiteral("Name"))));
            EXPECT_NE(f.eLabelOnField.Text(), QStringLiteral("edited"));
        }
    }
}

// Where a field dialog goes, in screen pixels, on the design grid of the
// design font (one pixel a pixel): among the main window `left` pixels from
// the screen's edge and what the user needs of it, as they stand at the
// first-start place. The validation dialog is wanted beside the advanced
// one, else below it.
TEST(FieldDialogPlaceTest, WhatTheUserNeedsFirstThenTheOtherDialogThenTheMainWindow) {
    const double scale = forms::designScale();
    forms::setDesignScale(1);
    const QSize advanced(265, 700);
    const QSize validation(264, 351);
    const QRect advancedBeside(1067, 40, 265, 700);
    const struct {
        const char* what;
        QSize screen;
        int left;
        QSize size;
        QRect other; // the advanced dialog when the validation dialog goes
        bool mainMayMove;
        QRect place; // where it goes, at the size it has there
        int mainShift;
        int down = 0; // how far the user moved the main window down
    } cases[] = {
        {"room beside the main window",
         {1600, 1000},
         40,
         advanced,
         {},
         true,
         {1067, 40, 265, 700},
         0},
        {"no room beside it: the main window moves to the screen's edge, the dialog to the "
         "other edge, over the main window's margin",
         {1280, 720},
         40,
         advanced,
         {},
         true,
         {1015, 20, 265, 700},
         40},
        {"the main window moves only as far as the dialog needs",
         {1300, 720},
         40,
         advanced,
         {},
         true,
         {1035, 20, 265, 700},
         32},
        {"the main window may not move: over the least of the tabs and Create",
         {1280, 720},
         40,
         advanced,
         {},
         false,
         {1015, 20, 265, 700},
         0},
        {"the validation dialog beside the advanced one",
         {1920, 1080},
         40,
         validation,
         advancedBeside,
         true,
         {1339, 40, 264, 351},
         0},
        {"exactly wide enough",
         {1603, 1080},
         40,
         validation,
         advancedBeside,
         true,
         {1339, 40, 264, 351},
         0},
        {"no room beside the advanced dialog: below the main window, clear of both",
         {1600, 1000},
         40,
         validation,
         advancedBeside,
         true,
         {796, 627, 264, 351},
         0},
        {"no room beside either window: over what of the main window is not needed, clear "
         "of the buttons below",
         {1280, 720},
         0,
         validation,
         QRect(1015, 20, 265, 700),
         true,
         {339, 128, 264, 351},
         0},
        {"a screen lower than the dialog: cut down to it, over the least of what is needed "
         "rather than pulled over the list of chosen fields",
         {800, 600},
         0,
         advanced,
         {},
         true,
         {345, 0, 265, 600},
         0},
        {"then the validation dialog: no place is clear of both what is needed and the "
         "advanced dialog, over the least of the advanced dialog",
         {800, 600},
         0,
         validation,
         QRect(345, 0, 265, 600),
         true,
         {220, 128, 264, 351},
         0},
        {"no room at all: cut down to the screen",
         {1000, 600},
         40,
         QSize(1100, 700),
         {},
         true,
         {0, 0, 1000, 600},
         0},
        {"the main window moved right and down, no place clear of the tab row: over it and "
         "the end of the menus rather than over them and both boxes' check squares too",
         {1280, 720},
         199,
         advanced,
         {},
         false,
         {544, 20, 265, 700},
         0,
         57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = [&c](int x, int y, int w, int h) {
            return QRect(c.left + x, c.down + y, w, h);
        };
        const workbench::FieldDialogSurroundings around{
            QRect(QPoint(0, 0), c.screen),
            at(0, 40, 1020, 580),
            {at(610, 175, 285, 175), at(905, 205, 45, 45), at(905, 260, 45, 45),
             at(20, 405, 200, 25), at(20, 435, 200, 25), at(1, 60, 350, 18), at(1, 84, 1005, 37),
             at(905, 533, 100, 46)},
            {at(615, 533, 100, 46), at(725, 533, 100, 46), at(400, 533, 100, 46)},
            c.other,
            7};
        std::vector<QPoint> wanted{{c.left + 1020 + 7, c.down + 40}};
        if (c.other.isValid())
            wanted.insert(wanted.end(), {{c.other.right() + 1 + 7, c.other.y()},
                                         {c.other.x(), c.other.bottom() + 1 + 7}});
        const workbench::FieldDialogPlacement p =
            workbench::FieldDialogPlace(wanted, c.size, around, c.mainMayMove);
        const QRect place(p.at, p.size);
        EXPECT_EQ(place, c.place) << placeText(place).toStdString();
        EXPECT_EQ(p.mainShift, c.mainShift);
    }
    forms::setDesignScale(scale);
}

TEST_F(FieldDialogTest, ApplyAfterTheFieldWasImportedAwaySaysSoAndShowsTheCurrentField) {
    struct Case {
        const char* what;
        bool validationDialog;
        QStringList chosenAfterImport; // none: the import emptied the list
    };
    const Case cases[] = {
        {"advanced, list emptied", false, {}},
        {"validation, list emptied", true, {}},
        {"advanced, another field chosen", false, {"X"}},
        {"validation, another field chosen", true, {"X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        importFields({{"Id", "10", "NUMBER"}, {"Name", "50", "TEXT"}});
        choose({"Id", "Name"});
        showField(1, !c.validationDialog, c.validationDialog);
        forms::Form& dialog = c.validationDialog ? static_cast<forms::Form&>(validation())
                                                 : static_cast<forms::Form&>(advanced());
        forms::CheckBox& box =
            c.validationDialog ? m->eShowFieldValidationOptions : m->eShowadvanceProperties;
        ASSERT_TRUE(dialog.Visible());

        importFields({{"X", "5", "TEXT"}});
        choose(c.chosenAfterImport);
        const rt::Table before = project::FieldInfo;
        script->expectMsgBox(Title,
                             QStringLiteral("The field \"Name\" is no longer in the list of "
                                            "fields, so nothing was applied. The window shows "
                                            "the current field."),
                             Warning);
        (c.validationDialog ? validation().eApply : advanced().eApply).setValue(true);
        script->verify();
        EXPECT_TRUE(project::FieldInfo == before);
        if (c.chosenAfterImport.isEmpty()) {
            EXPECT_FALSE(dialog.Visible());
            EXPECT_EQ(box.Value(), 0);
        } else {
            EXPECT_TRUE(dialog.Visible());
            EXPECT_EQ(dialog.Caption(), QStringLiteral("X"));
            EXPECT_EQ(m->eListOfFIeldsSelected.ListIndex(), 0);
        }
        box.setValue(0);
    }
}

TEST_F(AdvancedDialogTest, CloseLosesUnappliedEntriesAndUnticksTheBox) {
    showSecondOfThree();
    advanced().eLabelOnField.setText(QStringLiteral("never applied"));
    const rt::Table before = project::FieldInfo;
    advanced().eClose.setValue(true);
    EXPECT_EQ(m->eShowadvanceProperties.Value(), 0);
    EXPECT_FALSE(forms::IsLoaded<frmAdvanceFieldProperties>());
    EXPECT_TRUE(project::FieldInfo == before);
    forms::collectUnloaded();

    // The next showing creates the dialog afresh.
    m->eShowadvanceProperties.setValue(1);
    ASSERT_TRUE(forms::IsLoaded<frmAdvanceFieldProperties>());
    EXPECT_TRUE(advanced().Visible());
    EXPECT_EQ(advanced().eNumOfColums.ListCount(), 24);
    EXPECT_EQ(advanced().eLabelOnField.Text(), QStringLiteral("Name"));
}

// ---------------------------------------------------------------- Value source and lookups

TEST_F(FieldDialogTest, ValueSourceSwitch) {
    for (const char* t : {"A", "B"})
        m->eDatabases.AddItem(QString::fromUtf8(t));
    frmAdvanceFieldProperties& f = advanced();
    f.eCresteAsDropbox.setValue(1);
    f.eDropdownvalues.setText(QStringLiteral("kept"));
    f.eValueFieldToDropdown.AddItem(QStringLiteral("kept too"));

    pick(f.eValuesCOmesFrom, QStringLiteral("Data from Table"));
    EXPECT_TRUE(f.eValueTableList.Visible() && f.eValueTableList.Enabled());
    EXPECT_EQ(itemsOf(f.eValueTableList), QStringList({"A", "B"}));
    EXPECT_TRUE(f.eValueFieldToDropdown.Visible() && f.eValueFieldToDropdownlabel.Visible());
    EXPECT_FALSE(f.eDropdownvalues.Visible() || f.eDropdownvalues.Enabled());
    EXPECT_EQ(f.eDropdownvalues.Text(), QStringLiteral("kept"));

    f.eValueTableList.setText(QStringLiteral("A"));
    pick(f.eValuesCOmesFrom, QStringLiteral("Data from list"));
    EXPECT_FALSE(f.eValueTableList.Visible() || f.eValueTableList.Enabled());
    EXPECT_EQ(f.eValueTableList.ListCount(), 0);
    EXPECT_EQ(f.eValueTableList.Text(), QString());
    EXPECT_FALSE(f.eValueFieldToDropdown.Visible());
    EXPECT_EQ(itemsOf(f.eValueFieldToDropdown), QStringList({"kept too"}));
    EXPECT_TRUE(f.eDropdownvalues.Visible() && f.eDropdownvalues.Enabled());
}

TEST_F(FieldDialogTest, LookupListsFromARealAccessTable) {
    VORN_REQUIRE_ACCESS_FIXTURES(dir);
    ASSERT_TRUE(m->eConveretAccessdatabaseRadio.Value());
    m->eFilename.setText(fileText(dir / "nwind.mdb"));
    for (const char* t : {"Products", "Shippers", "Order Details", "Employees", "Missing"})
        m->eDatabases.AddItem(QString::fromUtf8(t));
    frmAdvanceFieldProperties& f = advanced();

    // Only text and plain number fields: no currency, yes/no, date, memo or picture.
    const QStringList products = {"ProductID",    "ProductName",     "SupplierID",
                                  "CategoryID",   "QuantityPerUnit", "UnitsInStock",
                                  "UnitsOnOrder", "ReorderLevel"};
    const QStringList shippers = {"ShipperID", "CompanyName", "Phone"};

    f.eCresteAsDropbox.setValue(1);
    pick(f.eValuesCOmesFrom, QStringLiteral("Data from Table"));
    pick(f.eValueTableList, QStringLiteral("Products"));
    EXPECT_EQ(itemsOf(f.eValueFieldToDropdown), products);
    pick(f.eValueTableList, QStringLiteral("Order Details"));
    EXPECT_EQ(itemsOf(f.eValueFieldToDropdown),
              QStringList({"OrderID", "ProductID", "Quantity", "Discount"}));
    pick(f.eValueTableList, QStringLiteral("Employees"));
    EXPECT_EQ(itemsOf(f.eValueFieldToDropdown),
              QStringList({"EmployeeID", "LastName", "FirstName", "Title", "TitleOfCourtesy",
                           "Address", "City", "Region", "PostalCode", "Country", "HomePhone",
                           "Extension", "ReportsTo"}));

    // The key group: both pickers list only the last table's fields.
    f.eDropdownTypeWithKey.setValue(1);
    pick(f.eKeyComboTableList, QStringLiteral("Products"));
    f.eKeyComboyKeyField.setText(QStringLiteral("typed"));
    pick(f.eKeyComboTableList, QStringLiteral("Shippers"));
    EXPECT_EQ(itemsOf(f.eKeyComboyKeyField), shippers);
    EXPECT_EQ(itemsOf(f.eKeyComboValueToShow), shippers);
    EXPECT_EQ(f.eKeyComboyKeyField.Text(), QString());

    // The same field on both sides is refused for the one just chosen.
    pick(f.eKeyComboValueToShow, QStringLiteral("CompanyName"));
    script->expectMsgBox(
        Title, QStringLiteral("The key field and the field to show must be different"), Warning);
    pick(f.eKeyComboyKeyField, QStringLiteral("CompanyName"));
    script->verify();
    EXPECT_EQ(f.eKeyComboyKeyField.Text(), QString());
    EXPECT_EQ(f.eKeyComboValueToShow.Text(), QStringLiteral("CompanyName"));
    pick(f.eKeyComboyKeyField, QStringLiteral("ShipperID"));

    // A table the file does not have: the error, the pickers emptied.
    script->expectMsgBox(
        QStringLiteral("Error when opening database, on eDatebase click in advance properties"),
        QString(), forms::vbOKOnly);
    pick(f.eKeyComboTableList, QStringLiteral("Missing"));
    script->verify();
    EXPECT_EQ(f.eKeyComboyKeyField.ListCount(), 0);
    EXPECT_EQ(f.eKeyComboValueToShow.ListCount(), 0);
}

TEST_F(FieldDialogTest, LookupOnAnotherSourceAsksForTypedNames) {
    m->eConvertODBCdatabaseRadio.setValue(true);
    m->eDatabases.AddItem(QStringLiteral("orders"));
    frmAdvanceFieldProperties& f = advanced();
    f.eCresteAsDropbox.setValue(1);
    pick(f.eValuesCOmesFrom, QStringLiteral("Data from Table"));
    f.eValueFieldToDropdown.AddItem(QStringLiteral("before"));
    f.eValueFieldToDropdown.setText(QStringLiteral("before"));
    script->expectMsgBox(
        Title, QStringLiteral("VORN can only import from MS-Access, enter the field name manuelly"),
        forms::vbInformation | forms::vbOKOnly);
    pick(f.eValueTableList, QStringLiteral("orders"));
    script->verify();
    EXPECT_EQ(itemsOf(f.eValueFieldToDropdown), QStringList({"before"}));
    EXPECT_EQ(f.eValueFieldToDropdown.Text(), QStringLiteral("before"));
}
