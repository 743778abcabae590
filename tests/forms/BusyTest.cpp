// The busy guard of long operations: no second entry, input to other windows
// swallowed, close requests held back, the wait cursor shown meanwhile.
#include "FormsTestSupport.h"

#include "forms/Busy.h"
#include "forms/Controls.h"
#include "forms/testing/ScriptedInteraction.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace forms;
using forms::testing::ScriptedInteraction;

namespace {

// A window with a button and a text box that counts clicks, text changes and unloads, so a test
// can see which input and which close reached it.
class frmWork : public Form {
public:
    CommandButton cmdGo{this, "cmdGo", "Go"};
    TextBox txtName{this, "txtName"};
    int clicks = 0;
    int changes = 0;
    int unloads = 0;

    explicit frmWork(const QString& name) : Form(name) {
        cmdGo.Move(150, 150, 1200, 450);
        txtName.Move(150, 750, 2400, 300);
        cmdGo.Click.connect([this] { ++clicks; });
        txtName.Change.connect([this] { ++changes; });
    }

protected:
    void Form_Unload(int&) override { ++unloads; }
};

// A guard made while another is held does not enter and adds no wait cursor level; its end leaves
// the first one in force, and only the first's end clears busy and the cursor, after which a new
// guard enters.
TEST(BusyGuard, ASecondOperationIsRefused) {
    ScriptedInteraction script;
    EXPECT_FALSE(BusyGuard::busy());
    {
        BusyGuard first;
        EXPECT_TRUE(first.entered());
        EXPECT_TRUE(BusyGuard::busy());
        EXPECT_EQ(script.waitCursorDepth(), 1);
        {
            BusyGuard second;
            EXPECT_FALSE(second.entered());
            EXPECT_EQ(script.waitCursorDepth(), 1) << "the refused guard shows nothing";
        }
        EXPECT_TRUE(BusyGuard::busy()) << "the refused guard does not end the first";
        EXPECT_EQ(script.waitCursorDepth(), 1);
    }
    EXPECT_FALSE(BusyGuard::busy());
    EXPECT_EQ(script.waitCursorDepth(), 0);
    // The wait cursor was shown once over the whole block, by the first guard only.
    EXPECT_EQ(script.waitCursorShown(), 1);

    BusyGuard next;
    EXPECT_TRUE(next.entered()) << "a new operation may start once the first ended";
}

// The guard adds its own wait cursor level on top of an outer WaitCursor and removes only that
// level: depths 1, 2, 1, 0.
TEST(BusyGuard, TheWaitCursorNestsWithOtherUsers) {
    ScriptedInteraction script;
    {
        WaitCursor outer;
        EXPECT_EQ(script.waitCursorDepth(), 1);
        {
            BusyGuard guard;
            EXPECT_EQ(script.waitCursorDepth(), 2);
        }
        EXPECT_EQ(script.waitCursorDepth(), 1);
    }
    EXPECT_EQ(script.waitCursorDepth(), 0);
}

// Close requests made while busy leave the window loaded and visible; when the guard ends they are
// carried out once.
TEST(BusyGuard, ACloseRequestWaitsUntilTheOperationEnds) {
    ScriptedInteraction script;
    frmWork form("frmWork");
    form.Show();
    {
        BusyGuard guard;
        form.window()->close();
        form.window()->close();
        EXPECT_TRUE(form.Loaded());
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.unloads, 0);
    }
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(form.unloads, 1) << "two requests, one unload";
}

// A close held back for a window that is unloaded and destroyed inside the guard must not act on
// it when the guard ends.
TEST(BusyGuard, AHeldCloseIsDroppedWhenTheWindowWasUnloadedMeanwhile) {
    ScriptedInteraction script;
    auto form = std::make_unique<frmWork>("frmWork");
    form->Show();
    {
        BusyGuard guard;
        form->window()->close();
        Unload(*form);
        EXPECT_EQ(form->unloads, 1);
        form.reset();
    }
    EXPECT_FALSE(BusyGuard::busy());
}

// While busy, mouse and keys to an ordinary window are swallowed, while a window marked to accept
// input while busy still gets them; each poke is one click and two changes, one per typed letter.
TEST(BusyGuard, OnlyWindowsThatAcceptInputWhileBusyGetMouseAndKeys) {
    ScriptedInteraction script;
    frmWork normal("frmNormal");
    frmWork progress("frmProgress");
    progress.setAcceptsInputWhileBusy(true);
    normal.Show();
    progress.Show();
    QApplication::processEvents();

    auto poke = [](frmWork& f) {
        formstest::clickAt(f.cmdGo.widget());
        formstest::typeText(f.txtName.widget(), "ab");
    };
    struct Expect {
        int clicks;
        int changes;
    };
    auto check = [](frmWork& f, Expect e) {
        EXPECT_EQ(f.clicks, e.clicks) << f.Name().toStdString();
        EXPECT_EQ(f.changes, e.changes) << f.Name().toStdString();
        f.clicks = f.changes = 0;
    };

    // Idle: both take input.
    poke(normal);
    poke(progress);
    check(normal, {1, 2});
    check(progress, {1, 2});

    {
        BusyGuard guard;
        poke(normal);
        poke(progress);
        check(normal, {0, 0});
        check(progress, {1, 2});
        // Code may still set the controls of any window.
        normal.cmdGo.setValue(true);
        normal.txtName.setText("from code");
        check(normal, {1, 1});
    }

    poke(normal);
    check(normal, {1, 2});
}

} // namespace
