// Every window opens wholly on the screen that holds the main window, title
// bar included, and stays above its owner. Each screen size runs in a child
// process of this test program on the offscreen platform set to that size,
// with frames, and once on an X display whose window manager frames the
// windows after they are shown, as a desktop does.
#include "forms/Form.h"
#include "forms/Interaction.h"
#include "forms/testing/ScriptedInteraction.h"
#include "generator/frmMenuEditor.h"
#include "pages/frmCreateSQL.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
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

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The title the window manager shows for `w`: the _NET_WM_NAME the X server
// holds for its window.
QString windowManagerTitle(const QWidget* w) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    QString title;
    const auto atom = [c](const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
            &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    if (!xcb_connection_has_error(c)) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), atom("_NET_WM_NAME"),
                             atom("UTF8_STRING"), 0, 4096);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(c, cookie, nullptr), &std::free);
        if (r)
            title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                      xcb_get_property_value_length(r.get()));
    }
    xcb_disconnect(c);
    return title;
}

void expectInside(const forms::Form& f, const QRect& room) {
    const QRect frame = testenv::frameOnScreen(f.window());
    EXPECT_TRUE(room.contains(frame))
        << f.Name().toStdString() << " at " << frame.x() << "," << frame.y() << " " << frame.width()
        << "x" << frame.height() << " on " << room.width() << "x" << room.height();
}

// Shows every window of the program but the splash beside the main window
// `m`, which shows: the field dialogs through their boxes, the others with `m`
// as their owner.
void showEveryWindow(workbench::frmMain& m) {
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
}

std::vector<forms::Form*> shownWindows() {
    std::vector<forms::Form*> shown;
    for (forms::Form* f : forms::LoadedForms())
        if (f->Visible())
            shown.push_back(f);
    return shown;
}

// Unloads the windows shown, the main window `m` last.
void unloadAll(workbench::frmMain& m) {
    const std::vector<forms::Form*> shown = shownWindows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (*it != &m)
            forms::Unload(**it);
    forms::Unload(m);
    workbench::MainForm = nullptr;
    forms::collectUnloaded();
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

        showEveryWindow(m);
        const std::vector<forms::Form*> shown = shownWindows();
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
        unloadAll(m);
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

// Runs in the child under the window manager only: each window's title bar
// shows its caption and nothing after it, the message and input boxes their
// titles, once the application is set up as the program starts it.
TEST(ScreenPlacement, EachTitleIsTheCaptionAlone) {
    if (!testenv::childUnderWindowManager())
        GTEST_SKIP() << "run by TitlesUnderAWindowManager on an X display of its own";
    workbench::SetUpApplication();
    {
        forms::testing::ScriptedInteraction script;
        // The field as an import hands it over: the field dialogs carry its name.
        project::OdbcFieldInfo.redim(2, 3);
        project::OdbcFieldInfo.at(1, 1) = QStringLiteral("Name");
        project::OdbcFieldInfo.at(1, 2) = QStringLiteral("50");
        project::OdbcFieldInfo.at(1, 3) = QStringLiteral("TEXT");
        project::OdbcFieldInfoCount = 2;
        project::SetDefaultFieldProperties(1, false);
        project::FieldInfoCount = 1;
        workbench::frmMain m;
        workbench::MainForm = &m;
        forms::Load(m);
        m.Show();
        showEveryWindow(m);
        const std::pair<const forms::Form*, QString> captions[] = {
            {&m, QStringLiteral("VORN 6.0.0 Ordwell")},
            {&forms::Default<workbench::frmAdvanceFieldProperties>(), QStringLiteral("Name")},
            {&forms::Default<workbench::frmFieldvalidation>(), QStringLiteral("Name")},
            {&forms::Default<workbench::frmShowProgress>(),
             QStringLiteral("VORN Ordwell converter 6.0")},
        };
        for (const auto& [form, caption] : captions)
            EXPECT_EQ(windowManagerTitle(form->window()), caption) << form->Name().toStdString();
        for (const forms::Form* f : shownWindows())
            EXPECT_EQ(windowManagerTitle(f->window()), f->Caption()) << f->Name().toStdString();
        unloadAll(m);
    }

    // The boxes the real interaction shows; each is read once it shows, then
    // closed.
    const struct {
        const char* what;
        std::function<void()> show;
        QString title;
    } boxes[] = {
        {"message box without a title",
         [] { forms::MsgBox(QStringLiteral("Saved"), forms::vbOKOnly); }, platform::AppTitle},
        {"profile description",
         [] { forms::InputBox(QStringLiteral("Description"), platform::ProductName); },
         platform::ProductName},
    };
    for (const auto& b : boxes) {
        QString seen;
        testenv::readModalBox(b.show, [&seen](QWidget* box) { seen = windowManagerTitle(box); });
        EXPECT_EQ(seen, b.title) << b.what;
    }
}

TEST(ScreenPlacement, TitlesUnderAWindowManager) {
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    if (const auto missing = testenv::windowManagerMissing())
        GTEST_SKIP() << missing->toStdString();
    EXPECT_TRUE(testenv::runUnderWindowManager(
        QSize(1280, 720), QStringLiteral("ScreenPlacement.EachTitleIsTheCaptionAlone")));
}
