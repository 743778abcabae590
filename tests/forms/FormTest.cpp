// Windows: default instances, load and unload, modal showing, the keys that
// press the default and cancel buttons, drawing a window now.
#include "FormsTestSupport.h"

#include "forms/Controls.h"
#include "forms/testing/ScriptedInteraction.h"
#include "support/ScreenChild.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace forms;
using forms::testing::ScriptedInteraction;

namespace {

// Counts what happens to every instance of the window class.
struct Counts {
    // Each counter is raised by frmCounted's constructor, destructor or handlers. Tests reset the
    // whole struct with `= {}` so that one test's numbers never carry into the next.
    int created = 0;
    int destroyed = 0;
    int loads = 0;
    int unloads = 0;
    // Every UnloadMode passed to Form_QueryUnload, in call order, so a test can check both how
    // many queries ran and which mode each one had.
    std::vector<int> queryModes;
    // Copied into Cancel by Form_QueryUnload. A nonzero value refuses the unload before
    // Form_Unload runs.
    int cancelQuery = 0;
    // Copied into Cancel by Form_Unload. A nonzero value keeps the window loaded even though the
    // unload handler already ran, which is why that cancel case expects unloads 1.
    int cancelUnload = 0;
};

// Test window that records every lifetime event in one static Counts. Default and own instances
// alike write to the same struct, so tests reset it before counting.
class frmCounted : public Form {
public:
    static Counts counts;
    TextBox txtName{this, "txtName"};
    CheckBox chkFlag{this, "chkFlag"};

    frmCounted() : Form("frmCounted") { ++counts.created; }
    // destroyed lags behind unloads. An unloaded instance is deleted only when collectUnloaded
    // runs or an event loop turns, as the tests below check.
    ~frmCounted() override { ++counts.destroyed; }

protected:
    // Runs while the window is still hidden. The text set here lets a test tell a fresh instance
    // ("design") from a reused one that a test changed.
    void Form_Load() override {
        ++counts.loads;
        EXPECT_FALSE(Visible()) << "loads hidden";
        txtName.setText("design");
    }
    // Records the mode before deciding, so queryModes also grows on a query that cancels.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        counts.queryModes.push_back(UnloadMode);
        Cancel = counts.cancelQuery;
    }
    void Form_Unload(int& Cancel) override {
        ++counts.unloads;
        Cancel = counts.cancelUnload;
    }
};
Counts frmCounted::counts;

// Fixture for the default instance of frmCounted. Every test starts with zero counts and ends with
// no frmCounted loaded or waiting for destruction.
class DefaultInstance : public ::testing::Test {
protected:
    void SetUp() override { frmCounted::counts = {}; }
    // Clears both cancel switches first, or a test that left one set would have the teardown
    // Unload refused and the instance kept for the next test. collectUnloaded then destroys what
    // was unloaded, so a later test never sees destroyed rise on its own.
    void TearDown() override {
        frmCounted::counts.cancelQuery = frmCounted::counts.cancelUnload = 0;
        if (IsLoaded<frmCounted>())
            Unload(Default<frmCounted>());
        collectUnloaded();
    }
};

TEST_F(DefaultInstance, FirstTouchCreatesAndLoadsItHidden) {
    EXPECT_FALSE(IsLoaded<frmCounted>());
    // IsLoaded only looks and never creates. created staying at 0 proves that the query did not
    // touch the default instance.
    EXPECT_EQ(frmCounted::counts.created, 0) << "IsLoaded does not load";

    frmCounted& f = Default<frmCounted>();
    EXPECT_TRUE(IsLoaded<frmCounted>());
    EXPECT_TRUE(f.Loaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(frmCounted::counts.created, 1);
    EXPECT_EQ(frmCounted::counts.loads, 1);
    EXPECT_EQ(f.txtName.Text(), "design");

    // A second touch returns the same object, with neither a second construction nor a second
    // Form_Load.
    frmCounted& again = Default<frmCounted>();
    EXPECT_EQ(&again, &f);
    EXPECT_EQ(frmCounted::counts.created, 1);
    EXPECT_EQ(frmCounted::counts.loads, 1);
    // The loaded list holds the instance exactly once, so repeated touches do not register it
    // again.
    const auto loaded = LoadedForms();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), &f), 1);
}

TEST_F(DefaultInstance, ShowAndHideKeepItLoaded) {
    frmCounted& f = Default<frmCounted>();
    f.Show();
    EXPECT_TRUE(f.Visible());
    f.Hide();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(IsLoaded<frmCounted>());
    // setVisible(true) on a loaded window only shows it again; loads stays 1.
    f.setVisible(true);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(frmCounted::counts.loads, 1);
}

TEST_F(DefaultInstance, UnloadAndTheNextTouchGivesAFreshInstance) {
    frmCounted& f = Default<frmCounted>();
    f.txtName.setText("changed");
    f.chkFlag.setValue(1);
    f.Show();

    // Unload returns true when no handler cancelled. The single mode recorded is vbFormCode
    // because code, not the close box, asked for the unload.
    EXPECT_TRUE(Unload(f));
    EXPECT_EQ(frmCounted::counts.queryModes, std::vector<int>{vbFormCode});
    EXPECT_EQ(frmCounted::counts.unloads, 1);
    EXPECT_FALSE(IsLoaded<frmCounted>());
    // Checked through window(), since f is unloaded but still a live object until collection.
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_EQ(frmCounted::counts.created, 1);
    EXPECT_EQ(frmCounted::counts.destroyed, 0) << "alive until the event loop turns";

    // Destroys the instances that were unloaded but kept alive. After it, f is dangling and must
    // not be used.
    collectUnloaded();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);

    // The next touch builds and loads a new object. Its controls start from the Form_Load values,
    // so the changed text and check value of the old one are gone.
    frmCounted& fresh = Default<frmCounted>();
    EXPECT_EQ(frmCounted::counts.created, 2);
    EXPECT_EQ(frmCounted::counts.loads, 2);
    EXPECT_EQ(fresh.txtName.Text(), "design");
    EXPECT_EQ(fresh.chkFlag.Value(), 0);
    EXPECT_FALSE(fresh.Visible());
}

// An instance that was unloaded but not yet destroyed must not be revived by a touch. Default
// builds a second object, and collection destroys only the old one, leaving the fresh one loaded
// as the default.
TEST_F(DefaultInstance, TouchedAgainBeforeCollectionStillGivesAFreshOne) {
    frmCounted& f = Default<frmCounted>();
    f.txtName.setText("changed");
    Unload(f);
    frmCounted& fresh = Default<frmCounted>();
    EXPECT_EQ(frmCounted::counts.created, 2);
    EXPECT_EQ(fresh.txtName.Text(), "design");
    collectUnloaded();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
    EXPECT_TRUE(IsLoaded<frmCounted>());
    EXPECT_EQ(&Default<frmCounted>(), &fresh);
}

// One turn of a running event loop, as exec() or a modal message box runs it.
void spinEventLoop() {
    // A private loop that a zero timer quits runs the events already pending and returns. That is
    // enough for the deletion of unloaded windows to take place.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST_F(DefaultInstance, TheEventLoopDestroysUnloadedInstances) {
    Unload(Default<frmCounted>());
    spinEventLoop();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
}

// Deletion must wait while a handler of the window is still running, even when a nested loop turns
// inside that handler. Otherwise f would be dangling when the handler goes on to use txtName.
TEST_F(DefaultInstance, ANestedEventLoopInAHandlerKeepsTheUnloadedWindowAlive) {
    frmCounted& f = Default<frmCounted>();
    int destroyedInside = -1;
    f.chkFlag.Click.connect([&] {
        Unload(f);
        spinEventLoop(); // what a message box shown by the handler does
        // Read after the nested loop has turned. The text is set only when the object survived, so
        // a destroyed f is never touched.
        destroyedInside = frmCounted::counts.destroyed;
        if (destroyedInside == 0)
            f.txtName.setText("still usable");
    });
    // Delivered by the event loop, as the user's click would be.
    QEventLoop outer;
    // The click is raised from within a running loop, so the loop spun by the handler really is
    // nested inside another one.
    QTimer::singleShot(0, &outer, [&] {
        f.chkFlag.setValue(1);
        outer.quit();
    });
    outer.exec();
    EXPECT_EQ(destroyedInside, 0);
    // After the handler has returned, the next turn of the loop deletes the window: destroyed
    // becomes 1.
    spinEventLoop();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
}

TEST_F(DefaultInstance, CancelInAHandlerKeepsItLoaded) {
    struct Case {
        const char* name;
        int cancelQuery;
        int cancelUnload;
        int unloads;
    };
    // First case: the query cancels, so Form_Unload never runs (unloads 0). Second case: the query
    // allows it, Form_Unload runs once and then cancels (unloads 1). Either way the window stays
    // loaded and visible.
    const Case cases[] = {
        {"query unload cancels", 1, 0, 0},
        {"unload cancels", 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case. The second case gets back the instance kept loaded by the first one.
        frmCounted::counts = {};
        frmCounted& f = Default<frmCounted>();
        // Taken after the touch. It is 1 in the first case, and 0 in the second, where the kept
        // instance is returned without loading.
        const int loads = frmCounted::counts.loads;
        f.Show();
        f.txtName.setText("kept");
        frmCounted::counts.cancelQuery = c.cancelQuery;
        frmCounted::counts.cancelUnload = c.cancelUnload;
        EXPECT_FALSE(Unload(f));
        EXPECT_EQ(frmCounted::counts.unloads, c.unloads);
        EXPECT_TRUE(IsLoaded<frmCounted>());
        EXPECT_TRUE(f.Visible());
        // A window whose unload was cancelled is not queued for destruction, so it survives
        // collection.
        collectUnloaded();
        EXPECT_EQ(&Default<frmCounted>(), &f);
        EXPECT_EQ(f.txtName.Text(), "kept");
        EXPECT_EQ(frmCounted::counts.loads, loads) << "not loaded again";
        // Cleared here so that the next case and the teardown can unload normally.
        frmCounted::counts.cancelQuery = frmCounted::counts.cancelUnload = 0;
    }
}

TEST_F(DefaultInstance, TheCloseBoxUnloadsWithItsMode) {
    frmCounted& f = Default<frmCounted>();
    f.Show();
    // Closing the top-level widget runs the same query and unload path, with mode
    // vbFormControlMenu.
    f.window()->close();
    EXPECT_EQ(frmCounted::counts.queryModes, std::vector<int>{vbFormControlMenu});
    EXPECT_FALSE(IsLoaded<frmCounted>());

    frmCounted::counts.queryModes.clear();
    frmCounted& g = Default<frmCounted>();
    g.Show();
    // A cancelling query stops the close box too: the window stays loaded and shown.
    frmCounted::counts.cancelQuery = 1;
    g.window()->close();
    EXPECT_TRUE(IsLoaded<frmCounted>());
    EXPECT_TRUE(g.Visible());
}

TEST_F(DefaultInstance, UnloadFromItsOwnHandlerLeavesItUsableUntilTheHandlerEnds) {
    frmCounted& f = Default<frmCounted>();
    int clicks = 0;
    f.chkFlag.Click.connect([&] {
        Unload(f);
        // Still a live object inside its own handler.
        f.txtName.setText("after unload");
        ++clicks;
    });
    // setValue(1) raises Click at once, with no event loop turning. The unloaded f therefore stays
    // alive through the rest of the handler and is destroyed only by collectUnloaded.
    f.chkFlag.setValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsLoaded<frmCounted>());
    collectUnloaded();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
}

TEST_F(DefaultInstance, AStaleReferenceDoesNotBringAnUnloadedInstanceBack) {
    frmCounted& f = Default<frmCounted>();
    Unload(f);
    // Show and Load through the old reference of an unloaded default instance do nothing: loads
    // stays 1 and the window stays hidden.
    f.Show();
    Load(f);
    EXPECT_EQ(frmCounted::counts.loads, 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_FALSE(IsLoaded<frmCounted>());
    collectUnloaded();
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
    EXPECT_TRUE(LoadedForms().empty());
    // Only a new touch of Default loads again, which makes loads 2.
    Default<frmCounted>().Show();
    EXPECT_EQ(frmCounted::counts.loads, 2);
}

// A window whose Form_Load unloads it again (the first time only).
class frmRefuses : public Form {
public:
    // While true, each Form_Load unloads the window it is loading. The test below sets it back to
    // true at its end, so later touches refuse again.
    static inline bool refuse = true;
    static inline int loads = 0;
    frmRefuses() : Form("frmRefuses") {}

protected:
    void Form_Load() override {
        ++loads;
        if (refuse)
            Unload(*this);
    }
};

// The touch still returns the instance whose load unloaded it, but unloaded. Show on it neither
// shows it nor loads it again.
TEST(DefaultInstanceUnloadedInLoad, TheTouchReturnsAnUnloadedWindowThatStaysUnloaded) {
    frmRefuses::loads = 0;
    frmRefuses& f = Default<frmRefuses>();
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(IsLoaded<frmRefuses>());
    f.Show();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(frmRefuses::loads, 1) << "Show does not load it a second time";
    collectUnloaded();

    // With refusal off, the next touch builds a fresh instance that stays loaded.
    frmRefuses::refuse = false;
    frmRefuses& fresh = Default<frmRefuses>();
    EXPECT_TRUE(fresh.Loaded());
    EXPECT_EQ(frmRefuses::loads, 2);
    Unload(fresh);
    collectUnloaded();
    frmRefuses::refuse = true;
}

// Windows cannot outlive the application object: default instances that are
// still around when it goes away are destroyed with it, not after it.
TEST(DefaultInstanceDeathTest, DefaultInstancesGoWithTheApplication) {
    // The threadsafe style runs the death test in a newly started copy of the test binary, so the
    // child begins with no windows from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, one visible default frmCounted and one frmRefuses unloaded in its own load
    // exist. Destroying the application object must destroy the frmCounted, giving destroyed 1 and
    // exit code 0; _Exit skips static destructors, so nothing can change the count after the
    // check.
    EXPECT_EXIT(
        {
            Default<frmCounted>().Show();
            Unload(Default<frmRefuses>());
            QApplication::processEvents();
            QCoreApplication::instance()->~QCoreApplication();
            std::_Exit(frmCounted::counts.destroyed == 1 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Load, LoadRunsTheHandlerOnceAndUnloadOfAnUnloadedWindowIsHarmless) {
    frmCounted::counts = {};
    {
        frmCounted f;
        EXPECT_FALSE(f.Loaded());
        // The second Load of a loaded window is a no-op, so loads stays 1.
        Load(f);
        Load(f);
        EXPECT_EQ(frmCounted::counts.loads, 1);
        EXPECT_TRUE(Unload(f));
        // Unloading an already unloaded window still reports success but runs no handler: unloads
        // stays 1.
        EXPECT_TRUE(Unload(f));
        EXPECT_EQ(frmCounted::counts.unloads, 1);
        // An own instance is not a default one: it loads again when shown.
        f.Show();
        EXPECT_EQ(frmCounted::counts.loads, 2);
        EXPECT_TRUE(f.Visible());
        // An own instance is never the default one, even while it is loaded.
        EXPECT_FALSE(IsLoaded<frmCounted>());
    }
    // The own instance lives on the stack and is destroyed at the end of its scope, with no
    // collection needed.
    EXPECT_EQ(frmCounted::counts.destroyed, 1);
    EXPECT_TRUE(LoadedForms().empty());
}

// ---------------------------------------------------------------- modal showing

class frmAsk : public Form {
public:
    TextBox txtAnswer{this, "txtAnswer"};
    CommandButton cmdOK{this, "cmdOK", "OK"};
    CommandButton cmdCancel{this, "cmdCancel", "Cancel"};
    // Filled only by the OK button, before the window hides.
    QString answer;

    frmAsk() : Form("frmAsk") {
        cmdOK.Click.connect(this, &frmAsk::cmdOK_Click);
        cmdCancel.Click.connect(this, &frmAsk::cmdCancel_Click);
    }
    // OK only hides, which ends a modal Show while keeping the window loaded and answer readable.
    void cmdOK_Click() {
        answer = txtAnswer.Text();
        Hide();
    }
    // Cancel unloads, so after a modal Show the window is no longer loaded.
    void cmdCancel_Click() { Unload(*this); }
};

TEST(Modal, TheScriptActsInsideTheWindowAndShowReturnsWhenItCloses) {
    struct Case {
        const char* name;
        std::function<void(frmAsk&)> act;
        bool loadedAfter;
    };
    // Only OK leaves the window loaded; Cancel and the close box both unload it.
    const Case cases[] = {
        {"hidden by OK",
         [](frmAsk& f) {
             formstest::typeText(f.txtAnswer.widget(), "yes");
             f.cmdOK.setValue(true);
         },
         true},
        {"unloaded by Cancel", [](frmAsk& f) { f.cmdCancel.setValue(true); }, false},
        {"closed by the close box", [](frmAsk& f) { f.window()->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmAsk form;
        QStringList log;
        ScriptedInteraction script;
        // The callback runs while Show(vbModal) is blocked, once a modal window with that title
        // appears. The log proves it ran before Show returned.
        script.expectModal("frmAsk", [&](Form& shown) {
            log << "inside";
            EXPECT_EQ(&shown, &form);
            EXPECT_TRUE(form.Loaded());
            EXPECT_TRUE(form.Visible());
            c.act(form);
        });
        form.Show(vbModal);
        log << "returned";
        EXPECT_EQ(log, (QStringList{"inside", "returned"}));
        EXPECT_FALSE(form.Visible());
        EXPECT_EQ(form.Loaded(), c.loadedAfter);
        // done() is true only when every scripted prompt has been consumed.
        EXPECT_TRUE(script.done());
        if (c.loadedAfter) {
            EXPECT_EQ(form.answer, "yes");
        }
    }
}

TEST(Modal, TheModalWindowLoadsFirst) {
    frmCounted::counts = {};
    frmCounted form;
    ScriptedInteraction script;
    // Form_Load has already run when the modal window appears. Hiding it is what lets
    // Show(vbModal) return.
    script.expectModal("frmCounted", [](Form& f) {
        EXPECT_EQ(frmCounted::counts.loads, 1);
        f.Hide();
    });
    form.Show(vbModal);
    EXPECT_TRUE(form.Loaded());
}

// Runs in the child under the window manager only. A window just shown is
// on the screen once Refresh returns; one that was on the screen since it
// was shown and is minimised now is drawn at once, nothing else running
// meanwhile (a progress window minimised during a long operation).
TEST(Refresh, DrawsAWindowJustShownOnTheScreenAndWaitsForNoneThatWasThere) {
    if (!testenv::childUnderWindowManager())
        GTEST_SKIP() << "run by Refresh.UnderAWindowManager on an X display of its own";
    Form form("frmPlain");
    form.Show();
    form.Refresh();
    const QWindow* handle = form.window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    // Exposed means the window system reports the window as drawn on the screen, so Refresh did
    // not return before it got there.
    EXPECT_TRUE(handle->isExposed());

    testenv::settleWindows();
    form.window()->showMinimized();
    // Bounds the wait at 30 seconds, so a window manager that ignores the minimise request fails
    // the assertion instead of hanging the test.
    QDeadlineTimer hang(30000);
    while (handle->isExposed() && !hang.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(handle->isExposed()) << "the window manager did not minimise the window";
    bool ran = false;
    // A zero timer is queued before Refresh. If Refresh ran events while waiting, ran would become
    // true; staying false shows that it drew the minimised window without waiting.
    QTimer::singleShot(0, [&ran] { ran = true; });
    form.Refresh();
    EXPECT_FALSE(ran) << "events ran: the refresh waited for the minimised window";
    Unload(form);
}

TEST(Refresh, UnderAWindowManager) {
    // The child started below has a screen of its own and runs only the other test.
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    testenv::expectUnderWindowManager(
        {QSize(1280, 720)},
        QStringLiteral("Refresh.DrawsAWindowJustShownOnTheScreenAndWaitsForNoneThatWasThere"));
}

// Runs in the child on a display without a window manager only. This
// program takes the window manager's part and never answers, so a window
// shown never reaches the screen. The first refresh of each showing waits
// for it, the later ones draw at once: a progress window held back is
// stepped at every file. A wait lets events run; an event posted before
// each refresh tells which of them waited.
TEST(Refresh, WaitsOncePerShowingForAWindowThatNeverReachesTheScreen) {
    if (!testenv::childOnBareDisplay())
        GTEST_SKIP() << "run by Refresh.HeldBackByAWindowManagerThatNeverAnswers";
    // Takes the window manager's part by selecting substructure redirect on the root window. X
    // lets only one client hold it, so the checked request fails when another client already does.
    xcb_connection_t* wm = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(wm));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(wm)).data->root;
    const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // The error that xcb returns is freed with free, hence the deleter. A null value means the
    // redirect was granted.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
        xcb_request_check(
            wm, xcb_change_window_attributes_checked(wm, root, XCB_CW_EVENT_MASK, &redirect)),
        &std::free);
    ASSERT_EQ(refused, nullptr) << "another window manager runs";
    {
        Form form("frmPlain");
        for (const char* showing : {"first showing", "shown again"}) {
            SCOPED_TRACE(showing);
            form.Show();
            int waits = 0;
            // Three refreshes per showing. The first waits and runs the event queued before it
            // (waits becomes 1). The later two draw at once, so their events run only in the
            // processEvents after refreshing is false and add 0.
            for (int i = 0; i < 3; ++i) {
                bool refreshing = true;
                QTimer::singleShot(0, [&refreshing, &waits] { waits += refreshing ? 1 : 0; });
                form.Refresh();
                refreshing = false;
                QCoreApplication::processEvents(); // the event of a refresh that did not wait
            }
            EXPECT_FALSE(form.window()->windowHandle()->isExposed());
            EXPECT_EQ(waits, 1);
            // Hiding ends this showing, so the next Show starts a new one whose first refresh
            // waits again.
            form.Hide();
        }
        Unload(form);
    }
    // Disconnected only after the form is gone, so the window manager's part is held for the whole
    // life of the window.
    xcb_disconnect(wm);
}

TEST(Refresh, HeldBackByAWindowManagerThatNeverAnswers) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    if (const auto missing = testenv::windowManagerMissing())
        GTEST_SKIP() << missing->toStdString();
    EXPECT_TRUE(testenv::runOnXDisplay(
        QSize(1280, 720),
        QStringLiteral("Refresh.WaitsOncePerShowingForAWindowThatNeverReachesTheScreen"), true));
}

// The statements of EXPECT_NONFATAL_FAILURE may not use locals.
void leaveModalOpen() {
    frmAsk form;
    ScriptedInteraction script;
    // The callback does nothing, so the modal window stays open. The script reports this and hides
    // the window, which lets Show return.
    script.expectModal("frmAsk", [](Form&) {});
    form.Show(vbModal);
    EXPECT_FALSE(form.Visible()) << "the script hides what it failed on";
}

void unexpectedMsgBox() {
    ScriptedInteraction script;
    // A message box with no script entry fails the test and is answered vbCancel.
    EXPECT_EQ(MsgBox("Really?", vbYesNo | vbQuestion, "Title"), vbCancel);
}

void unexpectedModal() {
    frmAsk form;
    ScriptedInteraction script;
    form.Show(vbModal);
}

void promptNeverCame() {
    ScriptedInteraction script;
    // Nothing shows the scripted box. The failure can only be reported when the script goes out of
    // scope with the prompt unused.
    script.expectMsgBox("Title", "Done", vbOKOnly);
}

void inputBoxWhereAMessageBoxWasScripted() {
    ScriptedInteraction script;
    script.expectMsgBox("Title", "Name?", vbOKOnly);
    // An input box arrives where a message box was scripted, so the kinds do not match.
    InputBox("Name?", "Title");
}

TEST(ScriptedInteractionFails, OnAModalWindowLeftOpen) {
    EXPECT_NONFATAL_FAILURE(leaveModalOpen(), "modal window frmAsk was left open");
}

TEST(ScriptedInteractionFails, OnUnexpectedPrompts) {
    EXPECT_NONFATAL_FAILURE(unexpectedMsgBox(), "unexpected message box [title \"Title\", "
                                                "text \"Really?\", style 36]");
    EXPECT_NONFATAL_FAILURE(unexpectedModal(), "unexpected modal window [title \"frmAsk\"");
}

TEST(ScriptedInteractionFails, OnAScriptedPromptThatNeverCame) {
    EXPECT_NONFATAL_FAILURE(promptNeverCame(), "scripted prompt never came: message box");
}

TEST(ScriptedInteractionFails, OnAPromptOfAnotherKind) {
    EXPECT_NONFATAL_FAILURE(inputBoxWhereAMessageBoxWasScripted(), "but got input box");
}

// One scripted expectation that differs from the box actually shown in a single field.
struct Mismatch {
    const char* name;
    QString title;
    QString text;
    int style;
};

// The box shown is always ("Title", "Saved", vbOKCancel | vbInformation).
const Mismatch mismatches[] = {
    {"wrong title", "Other", "Saved", vbOKCancel | vbInformation},
    {"wrong text", "Title", "Not saved", vbOKCancel | vbInformation},
    {"wrong buttons", "Title", "Saved", vbOKOnly | vbInformation},
    {"wrong icon", "Title", "Saved", vbOKCancel | vbExclamation},
    {"wrong default button", "Title", "Saved", vbOKCancel | vbInformation | vbDefaultButton2},
};
// Global, because the statements of EXPECT_NONFATAL_FAILURE may not use locals; the loop below
// steps it through the table.
int mismatchIndex = 0;

void showMismatched() {
    const Mismatch& m = mismatches[mismatchIndex];
    ScriptedInteraction script;
    // The scripted answer is vbCancel, so the call returns vbCancel whatever the mismatch, and the
    // only failure is the mismatch itself.
    script.expectMsgBox(m.title, m.text, m.style, vbCancel);
    EXPECT_EQ(MsgBox("Saved", vbOKCancel | vbInformation, "Title"), vbCancel);
}

TEST(ScriptedInteractionFails, OnAWrongTitleTextOrStyle) {
    for (mismatchIndex = 0; mismatchIndex < static_cast<int>(std::size(mismatches));
         ++mismatchIndex) {
        SCOPED_TRACE(mismatches[mismatchIndex].name);
        // The message names the box actually shown, which is the same in all five cases, so one
        // expected text covers each of them.
        EXPECT_NONFATAL_FAILURE(showMismatched(), "but got message box [title \"Title\", text "
                                                  "\"Saved\", style 65]");
    }
}

TEST(ScriptedInteractionPasses, MatchingPromptsGetTheirAnswers) {
    // The message box shown without a title takes this application title, which the first
    // expectation matches.
    setApplicationTitle("App");
    ScriptedInteraction script;
    // Expectations are consumed in order. An empty title or text matches anything, as the second
    // box shows. A nullopt answer stands for a cancelled input box or dialog.
    script.expectMsgBox("App", "Save?", vbYesNoCancel | vbQuestion, vbNo)
        .expectMsgBox(QString(), QString(), vbOKOnly)
        .expectInputBox("Name", "Your name:", QString("Ann"))
        .expectInputBox("Name", QString(), std::nullopt)
        .expectFileDialog(QString("/tmp/x.mdb"),
                          [](const FileDialogRequest& r) {
                              EXPECT_EQ(r.kind, FileDialogRequest::Open);
                              EXPECT_EQ(r.filter, "Access|*.mdb");
                          })
        .expectColorDialog(0x0000FFL)
        .expectFontDialog(std::nullopt);
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel | vbQuestion), vbNo);
    EXPECT_EQ(MsgBox("anything", vbOKOnly, "any title"), vbOK);
    EXPECT_EQ(InputBox("Your name:", "Name"), QString("Ann"));
    EXPECT_EQ(InputBox("Other prompt", "Name"), std::nullopt);
    FileDialogRequest r;
    r.filter = "Access|*.mdb";
    EXPECT_EQ(interaction().fileDialog(r), QString("/tmp/x.mdb"));
    EXPECT_EQ(interaction().colorDialog(0, "Colour"), 0x0000FFL);
    EXPECT_EQ(interaction().fontDialog(QFont(), "Font"), std::nullopt);
    // Beeps are counted apart from prompts, so seen() holds 7: two message boxes, two input boxes
    // and three dialogs.
    Beep();
    Beep();
    EXPECT_EQ(script.beeps(), 2);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.seen().size(), 7u);
    // Puts back the empty title so that later tests see no application title.
    setApplicationTitle(QString());
}

// ---------------------------------------------------------------- default and cancel keys

class frmKeys : public Form {
public:
    TextBox txtName{this, "txtName"};
    // Multi-line text box; no case sends a key to it.
    TextBox txtNotes{this, "txtNotes", TextBox::MultiLine};
    ComboBox cboColour{this, "cboColour"};
    CommandButton cmdOK{this, "cmdOK", "OK"};
    CommandButton cmdCancel{this, "cmdCancel", "Cancel"};
    CommandButton cmdOther{this, "cmdOther", "Other"};
    QStringList log;

    frmKeys() : Form("frmKeys") {
        // Default takes Enter and cancel takes Escape; a case may change either before sending its
        // key.
        cmdOK.setDefault(true);
        cmdCancel.setCancel(true);
        for (CommandButton* b : {&cmdOK, &cmdCancel, &cmdOther})
            b->Click.connect([this, b] { log << b->Name(); });
        cboColour.AddItem("Red");
        cboColour.Click.connect([this] { log << "cboColour"; });
    }
};

TEST(DefaultAndCancel, EnterAndEscapePressTheirButtons) {
    struct Case {
        const char* name;
        std::function<QWidget*(frmKeys&)> target;
        std::function<void(frmKeys&)> setup;
        int key;
        QStringList clicks;
    };
    auto window = [](frmKeys& f) -> QWidget* { return f.window(); };
    auto textBox = [](frmKeys& f) -> QWidget* { return f.txtName.widget(); };
    auto none = [](frmKeys&) {};
    // The line edit of the combo box's widget; the cases type into it before sending the key.
    auto comboEditor = [](frmKeys& f) -> QWidget* {
        return static_cast<QComboBox*>(f.cboColour.widget())->lineEdit();
    };
    auto typeItem = [comboEditor](frmKeys& f) { formstest::typeText(comboEditor(f), "red"); };
    auto otherButton = [](frmKeys& f) -> QWidget* { return f.cmdOther.widget(); };
    auto okButton = [](frmKeys& f) -> QWidget* { return f.cmdOK.widget(); };
    auto focusOther = [](frmKeys& f) { f.cmdOther.SetFocus(); };
    // A disabled, hidden or absent default button makes Enter press nothing. A focused button
    // takes Enter for itself, but Escape still presses the cancel button.
    const Case cases[] = {
        {"Enter on the window", window, none, Qt::Key_Return, {"cmdOK"}},
        {"keypad Enter on the window", window, none, Qt::Key_Enter, {"cmdOK"}},
        {"Escape on the window", window, none, Qt::Key_Escape, {"cmdCancel"}},
        {"Enter in a text box", textBox, none, Qt::Key_Return, {"cmdOK"}},
        {"Escape in a text box", textBox, none, Qt::Key_Escape, {"cmdCancel"}},
        {"Enter with the default disabled",
         window,
         [](frmKeys& f) { f.cmdOK.setEnabled(false); },
         Qt::Key_Return,
         {}},
        {"Enter with the default hidden",
         window,
         [](frmKeys& f) { f.cmdOK.setVisible(false); },
         Qt::Key_Return,
         {}},
        {"Enter with no default",
         window,
         [](frmKeys& f) { f.cmdOK.setDefault(false); },
         Qt::Key_Return,
         {}},
        {"Enter in a combo box holding an item's text",
         comboEditor,
         typeItem,
         Qt::Key_Return,
         {"cmdOK"}},
        {"Escape in a combo box", comboEditor, typeItem, Qt::Key_Escape, {"cmdCancel"}},
        {"Enter on a focused button presses that button",
         otherButton,
         focusOther,
         Qt::Key_Return,
         {"cmdOther"}},
        {"Enter on the focused default button",
         okButton,
         [](frmKeys& f) { f.cmdOK.SetFocus(); },
         Qt::Key_Return,
         {"cmdOK"}},
        {"Escape on a focused button still cancels",
         otherButton,
         focusOther,
         Qt::Key_Escape,
         {"cmdCancel"}},
        {"Enter with another default",
         window,
         [](frmKeys& f) {
             f.cmdOK.setDefault(false);
             f.cmdOther.setDefault(true);
         },
         Qt::Key_Return,
         {"cmdOther"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form per case, so a setup that changed the default or cancel button never
        // affects the next case.
        frmKeys form;
        form.Show();
        c.setup(form);
        // The key goes to the target widget, and the log then holds whatever buttons it pressed.
        formstest::sendKey(c.target(form), c.key);
        EXPECT_EQ(form.log, c.clicks);
    }
}

} // namespace
