// Escape in a window that has a Close, Return or Cancel command runs it,
// wherever the focus is in the window.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "generator/frmMenuEditor.h"
#include "pages/frmCreateSQL.h"
#include "project/MenuTable.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

void pressEscape(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

template <class F> std::function<forms::Form&()> fresh() {
    return []() -> forms::Form& { return forms::Default<F>(); };
}

} // namespace

TEST(Escape, RunsTheWindowsCloseCommand) {
    forms::testing::ScriptedInteraction script;
    project::CreateDefaultMenu(QStringLiteral("shop.asp"), true);
    struct Case {
        const char* name;
        std::function<forms::Form&()> window;
    };
    const Case cases[] = {
        {"design window", fresh<styles::frmDesignMain>()},
        {"profiles", fresh<styles::frmProfiles>()},
        {"colour profiles", fresh<styles::frmProfilesColor>()},
        {"menu editor", fresh<generator::frmMenuEditor>()},
        {"advanced field properties", fresh<workbench::frmAdvanceFieldProperties>()},
        {"field validation", fresh<workbench::frmFieldvalidation>()},
        {"record-command code", fresh<pages::frmCreateSQL>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pressed on the window, then in a control that takes the focus.
        for (bool inControl : {false, true}) {
            forms::Form& f = c.window();
            f.window()->show();
            QApplication::processEvents();
            ASSERT_TRUE(f.Visible());
            QWidget* target = f.window();
            if (inControl)
                for (QWidget* w : f.window()->findChildren<QWidget*>())
                    if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton*>(w) &&
                        w->isVisible()) {
                        target = w;
                        break;
                    }
            if (inControl) {
                ASSERT_NE(target, f.window()) << "no control takes the focus";
            }
            pressEscape(target);
            EXPECT_FALSE(f.Visible()) << target->metaObject()->className();
            if (f.Loaded())
                forms::Unload(f);
            forms::collectUnloaded();
        }
    }
}
