/*
 * While a long operation runs, the first BusyGuard sets a file-level flag, shows the wait cursor
 * and installs an application-wide filter that drops user input to forms not marked as accepting
 * it. A guard made while the flag is set does nothing and reports entered() as false. Only the
 * guard that entered undoes these steps, and it then runs the closes that were held back.
 */
#include "forms/Busy.h"

#include "forms/Form.h"
#include "forms/Interaction.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

namespace detail {
// Called only after the flag is cleared, so closes held back during the operation run with busy()
// false.
void runPendingCloses();
}

namespace {

// Only these event types are treated as user input; paint, timer and other events always pass.
bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Swallows input meant for windows that must wait; dialogs that are not
// windows of ours (message boxes) and windows that accept input stay usable.
class InputBlocker : public QObject {
protected:
    // Input passes when its top-level window has no "vornForm" property, such as a message box.
    // Otherwise that property holds the Form's pointer, and the form's acceptsInputWhileBusy()
    // decides whether the input is dropped.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!isUserInput(e->type()) || !watched->isWidgetType())
            return false;
        QWidget* top = static_cast<QWidget*>(watched)->window();
        const QVariant v = top ? top->property("vornForm") : QVariant();
        if (!v.isValid())
            return false;
        const Form* form = static_cast<const Form*>(v.value<void*>());
        return !form->acceptsInputWhileBusy();
    }
};

bool running = false;
InputBlocker* blocker = nullptr;

} // namespace

BusyGuard::BusyGuard() {
    if (running)
        return;
    running = true;
    entered_ = true;
    // Without an application instance no filter is installed; only the cursor changes.
    if (QCoreApplication::instance()) {
        blocker = new InputBlocker;
        QCoreApplication::instance()->installEventFilter(blocker);
    }
    interaction().setWaitCursor(true);
}

BusyGuard::~BusyGuard() {
    if (!entered_)
        return;
    interaction().setWaitCursor(false);
    delete blocker;
    blocker = nullptr;
    running = false;
    // Runs after running is cleared, so a close carried out here is not held back again.
    detail::runPendingCloses();
}

bool BusyGuard::busy() {
    return running;
}

} // namespace forms
