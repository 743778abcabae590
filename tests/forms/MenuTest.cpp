/*
 * Checks how forms::Menu members of a forms::Form appear on the window's menu bar. The test window
 * holds a top-level menu with no items, a File menu whose Open item is parented to it, and a
 * status bar. The tests trigger the bar's actions directly, and check that the client area keeps
 * the size that was set.
 */
#include "forms/Controls.h"
#include "forms/Form.h"

#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

class MenuWindow : public forms::Form {
public:
    MenuWindow() : forms::Form(QStringLiteral("MenuWindow")) { setClientSize(6000, 3000); }
    forms::Menu mnuReturn{this, QStringLiteral("mnuReturn"), QStringLiteral("&Return")};
    forms::Menu mnuFile{this, QStringLiteral("mnuFile"), QStringLiteral("&File")};
    forms::Menu mnuOpen{&mnuFile, QStringLiteral("mnuOpen"), QStringLiteral("&Open")};
    forms::StatusBar sbStatus{this, QStringLiteral("sbStatus")};
};

} // namespace

TEST(Menu, ItemlessTopMenuIsAClickableCommand) {
    MenuWindow w;
    int returns = 0, opens = 0;
    w.mnuReturn.Click.connect([&] { ++returns; });
    w.mnuOpen.Click.connect([&] { ++opens; });
    const auto actions = w.window()->menuBar()->actions();
    ASSERT_EQ(actions.size(), 2);
    // A top menu without child items gets no submenu, so its bar action fires the menu's own
    // Click.
    EXPECT_EQ(actions[0]->menu(), nullptr);
    actions[0]->trigger();
    EXPECT_EQ(returns, 1);
    ASSERT_NE(actions[1]->menu(), nullptr);
    actions[1]->menu()->actions().front()->trigger();
    EXPECT_EQ(opens, 1);
}

TEST(Menu, ClientAreaKeepsItsSizeBesideMenuAndStatusBars) {
    MenuWindow w;
    // The client size is set again after construction, before Show adds the bars, and the scale
    // must still report 6000 by 3000.
    w.setClientSize(6000, 3000);
    w.Show();
    EXPECT_EQ(w.ScaleWidth(), 6000);
    EXPECT_EQ(w.ScaleHeight(), 3000);
}
