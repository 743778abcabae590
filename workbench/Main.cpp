#include "workbench/Main.h"

#include "forms/Busy.h"
#include "forms/Interaction.h"
#include "platform/Version.h"
#include "runtime/Error.h"
#include "workbench/frmMain.h"
#include "workbench/frmShowProgress.h"
#include "workbench/frmSplash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

namespace workbench {

frmMain* MainForm = nullptr;

namespace testing {
std::function<void()> splashLoadHook;
std::function<frmMain*()> createMainWindow = [] { return new frmMain; };
} // namespace testing

namespace {

// Runs one start-up or progress step; an error is shown (or, for the
// progress window, ignored) and the next step goes on.
template <class F> bool step(F&& f, const QString& failureTitle) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        if (!failureTitle.isEmpty())
            forms::MsgBox(rt::errorText(e), forms::vbOKOnly, failureTitle);
        return false;
    }
}

const QString OnLoadSplash = QStringLiteral("On load splash");

} // namespace

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("vorn"));
    QApplication::setQuitOnLastWindowClosed(false);
    forms::setApplicationTitle(platform::AppTitle);
}

void Main() {
    step(
        [] {
            auto& splash = forms::Default<frmSplash>();
            splash.Show();
            splash.Refresh();
        },
        OnLoadSplash);

    // Without a main window there is nothing to go on with.
    if (!step([] { MainForm = testing::createMainWindow(); }, OnLoadSplash)) {
        MainForm = nullptr;
        if (forms::IsLoaded<frmSplash>())
            forms::Unload(forms::Default<frmSplash>());
        return;
    }
    step([] { forms::Load(*MainForm); }, OnLoadSplash);
    step(
        [] {
            if (forms::IsLoaded<frmSplash>())
                forms::Unload(forms::Default<frmSplash>());
        },
        OnLoadSplash);
    step([] { MainForm->Show(); }, OnLoadSplash);
}

void ShowProgress(const QString& Text, bool Finished, bool Start) {
    const QString none;
    if (Start) {
        step(
            [] {
                auto& p = forms::Default<frmShowProgress>();
                p.eProgressBar.setValue(1);
                p.Show();
            },
            none);
    }
    step(
        [] {
            auto& bar = forms::Default<frmShowProgress>().eProgressBar;
            if (bar.Max() > bar.Value() + 1)
                bar.setValue(bar.Value() + 1);
        },
        none);
    if (Finished) {
        step(
            [] {
                auto& p = forms::Default<frmShowProgress>();
                p.eProgressBar.setValue(p.eProgressBar.Max());
                p.eOk.setEnabled(true);
                forms::Beep();
            },
            none);
    }
    step([&Text] { forms::Default<frmShowProgress>().eShowStatus.setCaption(Text); }, none);
    step(
        [] {
            forms::Default<frmShowProgress>().Refresh();
            // Repaints and the progress window's own clicks go through; a
            // long operation holds the busy guard, which keeps every other
            // window's input back. Without one, no user input is taken, so
            // nothing can start a second operation from here.
            const auto flags = forms::BusyGuard::busy() ? QEventLoop::AllEvents
                                                        : QEventLoop::ExcludeUserInputEvents;
            QCoreApplication::processEvents(flags);
        },
        none);
}

} // namespace workbench
