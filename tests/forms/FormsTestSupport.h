#pragma once
// Small helpers for the window-layer tests: a bare window, the user's hands
// (keys and mouse clicks sent through the application, as Qt delivers real
// input) and error numbers.

#include "forms/Form.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <ostream>

namespace formstest {

// A window with no controls of its own; tests put controls on it.
class Window : public forms::Form {
public:
    explicit Window(const QString& name = QStringLiteral("frmTest")) : Form(name) {}
};

// Runs f and returns the number of the rt::Error it throws, or -1.
template <typename F> long errorNumber(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return -1;
}

inline void sendKey(QWidget* w, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types the text one key at a time, as a user would.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            sendKey(w, Qt::Key_Return, QStringLiteral("\r"));
        else
            sendKey(w, c.toUpper().unicode(), QString(c));
    }
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, held, mods);
    QApplication::sendEvent(w, &e);
}

// A left-button press and release at pos (the widget's centre by default).
inline void clickAt(QWidget* w, QPoint pos = QPoint(-1, -1),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    sendMouse(w, QEvent::MouseButtonPress, pos, mods);
    sendMouse(w, QEvent::MouseButtonRelease, pos, mods);
}

// Shows the window and lets Qt lay it out.
inline void showAndSettle(forms::Form& form) {
    form.window()->show();
    QApplication::processEvents();
}

} // namespace formstest
