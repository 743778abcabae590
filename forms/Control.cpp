/*
 * Control ties a QWidget to a container and a form. It keeps positions and sizes in twips,
 * converting them to pixels relative to the container's origin and scaling by a design factor that
 * is measured once from the application font. An event filter on the widget turns focus changes
 * and key presses into the control's GotFocus, LostFocus and KeyPress events. A KeyPress handler
 * can swallow a key or replace its character.
 */
#include "forms/Control.h"

#include "forms/Form.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// Cached scale factor; zero or a negative value means it is not measured yet, so setDesignScale(0)
// makes the next designScale() measure again.
double fixedScale = 0;

// Compares the average letter width with 6 pixels and the line height with 13 pixels, and never
// returns less than 1. For example, a width of 7.2 and a height of 15.6 both give 1.2. Without a
// QApplication it returns 1.
double measuredScale() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 1;
    constexpr double DesignLetterWidth = 6;
    constexpr double DesignLineHeight = 13;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QFontMetricsF fm(QApplication::font());
    const double wider = fm.horizontalAdvance(letters) / letters.size() / DesignLetterWidth;
    const double taller = fm.height() / DesignLineHeight;
    return std::max({1.0, wider, taller});
}

} // namespace

double designScale() {
    if (fixedScale <= 0)
        fixedScale = measuredScale();
    return fixedScale;
}

void setDesignScale(double scale) {
    fixedScale = scale;
}

// Multiplies by the scale after converting to pixels, while fromScreen divides before converting
// back. Each direction rounds, so a round trip can shift a value by up to a pixel.
int toScreen(int twips) {
    return static_cast<int>(std::lround(toPixels(twips) * designScale()));
}

int fromScreen(int pixels) {
    return toTwips(static_cast<int>(std::lround(pixels / designScale())));
}

class Control::InputWatcher : public QObject {
public:
    explicit InputWatcher(Control& c) : c_(c) {}

protected:
    // Focus changes caused by a popup are ignored, so opening a drop-down or menu raises neither
    // GotFocus nor LostFocus. Key presses are taken over only when a KeyPress handler is connected
    // and the key is not the filter's own replacement.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                c_.GotFocus.raiseFromUser();
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                c_.LostFocus.raiseFromUser();
            break;
        case QEvent::KeyPress:
            if (!replaying_ && c_.KeyPress.connected())
                return keyPress(watched, static_cast<QKeyEvent*>(e));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Raises KeyPress with the character's code; 0 swallows the key, another
    // code replaces it.
    bool keyPress(QObject* watched, QKeyEvent* k) {
        // Return and Enter give 13, Backspace gives 8 and Escape gives 27. Any other key gives its
        // first UTF-16 unit, and keys without text, such as arrows, give 0 and reach the widget
        // untouched.
        int code = 0;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            code = 13;
            break;
        case Qt::Key_Backspace:
            code = 8;
            break;
        case Qt::Key_Escape:
            code = 27;
            break;
        default:
            if (!k->text().isEmpty())
                code = k->text().at(0).unicode();
            break;
        }
        if (code == 0)
            return false;
        const int original = code;
        // The handler can change code; the value is compared with the original afterwards to
        // decide what the widget gets.
        c_.KeyPress.raiseFromUser(code);
        if (code == 0)
            return true;
        // A changed code is sent at once as a new key event with that character, while replaying_
        // keeps the filter from raising KeyPress for it again. The original key is then swallowed.
        // For example, if the handler turns 97 ('a') into 65, the widget receives "A".
        if (code != original) {
            QKeyEvent replacement(QEvent::KeyPress, 0, k->modifiers(),
                                  QString(QChar(static_cast<char16_t>(code))));
            replaying_ = true;
            QCoreApplication::sendEvent(watched, &replacement);
            replaying_ = false;
            return true;
        }
        return false;
    }

    Control& c_;
    bool replaying_ = false;
};

// The form registers the control only after its widget is placed, named and watched.
Control::Control(Container* parent, const QString& name, QWidget* widget)
    : name_(name), form_(&parent->form()), container_(parent), widget_(widget),
      ctx_(std::make_unique<QObject>()) {
    // Widgets are made on their container, so that they are built with its
    // font; reparenting one sends it a font change, and a combo box answers
    // that by building its drop-down list.
    if (widget_->parentWidget() != parent->containerWidget())
        widget_->setParent(parent->containerWidget());
    widget_->setObjectName(name);
    const QPoint o = parent->origin();
    widget_->move(o);
    // A child of a window not yet shown is shown with it; showing it now
    // would polish and size it at once, which hidden windows never need.
    if (widget_->isHidden())
        widget_->show();
    watcher_ = std::make_unique<InputWatcher>(*this);
    watchInput(widget_);
    form_->registerControl(this);
}

Control::~Control() {
    form_->unregisterControl(this);
    // The connections and the event filter go with ctx_ and watcher_; the
    // widget itself goes with its window.
}

void Control::watchInput(QWidget* w) {
    w->installEventFilter(watcher_.get());
}

// Reads WA_ForceDisabled, which Qt sets only when this widget itself is disabled, so a disabled
// parent does not make this return false.
bool Control::Enabled() const {
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}
void Control::setEnabled(bool on) {
    widget_->setEnabled(on);
}

// Returns the stored flag rather than the widget's visibility, so a control stays Visible while
// its window is hidden.
bool Control::Visible() const {
    return visible_;
}
void Control::setVisible(bool on) {
    visible_ = on;
    widget_->setHidden(!on);
}

// Positions are measured from the container's origin and returned in twips.
int Control::Left() const {
    return fromScreen(widget_->x() - container_->origin().x());
}
int Control::Top() const {
    return fromScreen(widget_->y() - container_->origin().y());
}
int Control::Width() const {
    return fromScreen(widget_->width());
}
int Control::Height() const {
    return fromScreen(widget_->height());
}
// Each setter passes the other current values back through Move, so those values also go through a
// twips round trip.
void Control::setLeft(int twips) {
    Move(twips, Top());
}
void Control::setTop(int twips) {
    Move(Left(), twips);
}
void Control::setWidth(int twips) {
    Move(Left(), Top(), twips, Height());
}
void Control::setHeight(int twips) {
    Move(Left(), Top(), Width(), twips);
}

// A negative width or height keeps that side's current pixel size; when both are negative, the
// widget is only moved.
void Control::Move(int left, int top, int width, int height) {
    const QPoint o = container_->origin();
    widget_->move(toScreen(left) + o.x(), toScreen(top) + o.y());
    if (width >= 0 || height >= 0)
        widget_->resize(width >= 0 ? toScreen(width) : widget_->width(),
                        height >= 0 ? toScreen(height) : widget_->height());
}

QString Control::ToolTipText() const {
    return widget_->toolTip();
}
void Control::setToolTipText(const QString& text) {
    widget_->setToolTip(text);
}

void Control::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}
bool Control::hasFocus() const {
    return widget_->hasFocus();
}

void Control::setFontBold(bool bold) {
    QFont f = widget_->font();
    f.setBold(bold);
    widget_->setFont(f);
}
bool Control::FontBold() const {
    return widget_->font().bold();
}

// Setting all three roles makes labels, text boxes and buttons alike take the colour.
void Control::setForeColor(const QColor& color) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    widget_->setPalette(p);
}

void Control::setBackColor(const QColor& color) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    widget_->setPalette(p);
    // Needed so the Window colour is painted on widgets that do not fill their own background.
    widget_->setAutoFillBackground(true);
}

} // namespace forms
