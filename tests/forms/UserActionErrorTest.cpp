// An error that a handler lets through is shown when the user set the event
// off, and reaches the code when code set the control.
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "runtime/Error.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Holds one command button and one check box, so the user-click path and the code path can each be
// tried on both kinds of control.
class ErrorWindow : public forms::Form {
public:
    ErrorWindow() : forms::Form(QStringLiteral("ErrorWindow")) {}
    forms::CommandButton eGo{this, QStringLiteral("eGo"), QStringLiteral("Go")};
    forms::CheckBox eTick{this, QStringLiteral("eTick"), QStringLiteral("Tick")};
};

// Raises error 53; the expected box text shows the description followed by the number.
void fail() {
    throw rt::Error(53, QStringLiteral("File not found"));
}

} // namespace

TEST(UserActionError, IsShownForTheUsersActionAndThrownForCode) {
    forms::setApplicationTitle(QStringLiteral("VORN 6.0"));
    ErrorWindow w;
    // Handlers run in the order connected, so fail runs before the counting handler added next.
    w.eGo.Click.connect(&fail);
    w.eTick.Click.connect(&fail);
    int after = 0;
    w.eGo.Click.connect([&] { ++after; });

    forms::testing::ScriptedInteraction script;
    // One critical box for each user click, titled with the application title set above.
    script.expectMsgBox(QStringLiteral("VORN 6.0"), QStringLiteral("File not found 53"),
                        forms::vbCritical);
    script.expectMsgBox(QStringLiteral("VORN 6.0"), QStringLiteral("File not found 53"),
                        forms::vbCritical);
    static_cast<QPushButton*>(w.eGo.widget())->click();
    static_cast<QCheckBox*>(w.eTick.widget())->click();
    EXPECT_EQ(after, 0) << "the handlers after the failing one do not run";
    // The click had already ticked the box when its handler threw, and the value stays ticked.
    EXPECT_EQ(w.eTick.Value(), 1);

    // Setting a value from code raises Click too, and there the handler's error reaches the caller
    // instead of a box.
    EXPECT_THROW(w.eGo.setValue(true), rt::Error);
    EXPECT_THROW(w.eTick.setValue(0), rt::Error);
}
