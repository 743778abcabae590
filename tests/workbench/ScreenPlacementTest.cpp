// Every window opens wholly on the screen that holds the main window, title
// bar included, and stays above its owner. Each screen size runs in a child
// process of this test program on the offscreen platform set to that size,
// with frames, and once on an X display whose window manager frames the
// windows after they are shown, as a desktop does.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "generator/frmMenuEditor.h"
#include "pages/frmCreateSQL.h"
#include "platform/Settings.h"
#include "project/MenuTable.h"
#include "sources/frmMSSql.h"
#include "sources/frmMySql.h"
#include "sources/frmODBCLogon.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "support/ScreenChild.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmAbout.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include "workbench/frmMain.h"
#include "workbench/frmOptions.h"
#include "workbench/frmShowProgress.h"
#include "workbench/frmTip.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

void expectInside(const forms::Form& f, const QRect& room) {
    const QRect frame = testenv::frameOnScreen(f.window());
    EXPECT_TRUE(room.contains(frame))
        << f.Name().toStdString() << " at " << frame.x() << "," << frame.y() << " " << frame.width()
        << "x" << frame.height() << " on " << room.width() << "x" << room.height();
}

} // namespace

// Runs in the child only: the screen is the size the parent set. The main
// window opens at its first-start place, then at a place stored on a larger
// screen than this one.
TEST(ScreenPlacement, EveryWindowOpensOnTheScreen) {
    const QByteArray size = testenv::childScreen();
    if (size.isEmpty())
        GTEST_SKIP() << "run by WindowsFitEveryScreenSize in a process of its own";
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(QString("%1x%2").arg(screen->size().width()).arg(screen->size().height()),
              QString::fromLatin1(size));
    const QRect room = screen->availableGeometry();

    for (const bool storedElsewhere : {false, true}) {
        SCOPED_TRACE(storedElsewhere ? "place stored on a larger screen" : "first start");
        forms::testing::ScriptedInteraction script;
        if (storedElsewhere) {
            platform::SaveAppSetting(QStringLiteral("MainLeft"), QStringLiteral("21000"));
            platform::SaveAppSetting(QStringLiteral("MainTop"), QStringLiteral("12000"));
        }
        workbench::frmMain m;
        workbench::MainForm = &m;
        forms::Load(m);
        m.Show();
        testenv::settleWindows();
        expectInside(m, room);

        // The field dialogs go beside the main window, the validation dialog
        // beside the advanced one.
        m.eListOfFIeldsSelected.AddItem(QStringLiteral("Name"));
        m.eShowadvanceProperties.setValue(1);
        m.eShowFieldValidationOptions.setValue(1);
        m.eEditStyle.setValue(true);
        project::CreateDefaultMenu(QStringLiteral("shop.asp"), true);
        const std::vector<std::function<forms::Form&()>> others = {
            []() -> forms::Form& { return forms::Default<workbench::frmOptions>(); },
            []() -> forms::Form& { return forms::Default<workbench::frmAbout>(); },
            []() -> forms::Form& { return forms::Default<workbench::frmTip>(); },
            []() -> forms::Form& { return forms::Default<workbench::frmShowProgress>(); },
            []() -> forms::Form& { return forms::Default<styles::frmProfiles>(); },
            []() -> forms::Form& { return forms::Default<styles::frmProfilesColor>(); },
            []() -> forms::Form& { return forms::Default<sources::frmODBCLogon>(); },
            []() -> forms::Form& { return forms::Default<sources::frmMySql>(); },
            []() -> forms::Form& { return forms::Default<sources::frmMSSql>(); },
            []() -> forms::Form& { return forms::Default<generator::frmMenuEditor>(); },
            []() -> forms::Form& { return forms::Default<pages::frmCreateSQL>(); },
        };
        for (const auto& window : others)
            window().Show(forms::vbModeless, &m);
        testenv::settleWindows();

        std::vector<forms::Form*> shown;
        for (forms::Form* f : forms::LoadedForms())
            if (f->Visible())
                shown.push_back(f);
        EXPECT_GE(shown.size(), 15u);
        for (forms::Form* f : shown) {
            SCOPED_TRACE(f->Name().toStdString());
            expectInside(*f, room);
            if (f != &m) {
                ASSERT_NE(f->window()->windowHandle(), nullptr);
                EXPECT_EQ(f->window()->windowHandle()->transientParent(),
                          m.window()->windowHandle());
            }
        }
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (*it != &m)
                forms::Unload(**it);
        forms::Unload(m);
        workbench::MainForm = nullptr;
        forms::collectUnloaded();
    }
}

TEST(ScreenPlacement, WindowsFitEveryScreenSize) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)})
        EXPECT_TRUE(testenv::runOnScreen(
            size, QStringLiteral("ScreenPlacement.EveryWindowOpensOnTheScreen")));
}

TEST(ScreenPlacement, WindowsFitUnderAWindowManager) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    if (const auto missing = testenv::windowManagerMissing())
        GTEST_SKIP() << missing->toStdString();
    EXPECT_TRUE(testenv::runUnderWindowManager(
        QSize(1600, 1000), QStringLiteral("ScreenPlacement.EveryWindowOpensOnTheScreen")));
}
