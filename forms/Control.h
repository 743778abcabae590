#pragma once
// Base of every control and of everything that holds controls.
//
// Setting a property from code raises the control's event at once, inside
// the setter, exactly as the user's change would; a user's action raises it
// once. Geometry is in twips (15 per pixel of the design), scaled on screen to
// the font in use: see designScale().

#include "forms/Event.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace forms {

// Twips and the pixels of the design grid.
constexpr int TwipsPerPixel = 15;
inline int toPixels(int twips) {
    return (twips + (twips >= 0 ? 7 : -7)) / TwipsPerPixel;
}
inline int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

// The windows were designed for Windows' 8 pt dialog font (MS Sans Serif),
// whose letters are 6 pixels wide on average and whose lines are 13 pixels
// high. The font in use is usually wider; every design size and position is
// multiplied by how much larger it is, one factor for both directions so a
// window keeps its proportions. Never below 1: the style's own parts (check
// marks, frames) do not shrink with the font, and at 1 or more a value on the
// design grid comes back from the screen unchanged.
double designScale();
// Fixes the factor (tests that check screen pixels); 0 measures the font again.
void setDesignScale(double scale);
// Twips to screen pixels and back.
int toScreen(int twips);
int fromScreen(int pixels);

class Form;
class Control;
class OptionButton;

// Something that controls sit in: a window's client area, a frame, a tab page.
class Container {
public:
    virtual ~Container() = default;
    virtual Form& form() = 0;
    virtual QWidget* containerWidget() = 0;
    // Where the container's twips origin lies in its widget, in pixels.
    virtual QPoint origin() const { return {}; }

    // The option buttons of this container: one group.
    const std::vector<OptionButton*>& optionButtons() const { return options_; }

private:
    friend class OptionButton;
    std::vector<OptionButton*> options_;
};

class Control {
public:
    Control(Container* parent, const QString& name, QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    Form& form() const { return *form_; }
    Container* container() const { return container_; }
    QWidget* widget() const { return widget_; }

    bool Enabled() const;
    virtual void setEnabled(bool on);
    // Its own flag: a control on a hidden window still reports True.
    bool Visible() const;
    void setVisible(bool on);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    // Position and size in twips; a negative size keeps the current one.
    void Move(int left, int top, int width = -1, int height = -1);

    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    void SetFocus();
    bool hasFocus() const;

    void setFontBold(bool bold);
    bool FontBold() const;
    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);

    Event<> GotFocus;
    Event<> LostFocus;
    // The typed character's code; a handler that sets it to 0 swallows the key.
    Event<int&> KeyPress;

protected:
    // Context object of the control's Qt connections: they die with it.
    QObject* ctx() const { return ctx_.get(); }
    // Watches a widget (the control's own or an inner editor) for focus and keys.
    void watchInput(QWidget* w);

    // True while a setter changes the widget, so the widget's own change
    // signals do not raise the event a second time.
    bool fromCode() const { return fromCode_ > 0; }
    class CodeChange {
    public:
        explicit CodeChange(Control& c) : c_(c) { ++c_.fromCode_; }
        ~CodeChange() { --c_.fromCode_; }

    private:
        Control& c_;
    };

private:
    class InputWatcher;
    QString name_;
    Form* form_;
    Container* container_;
    QWidget* widget_;
    std::unique_ptr<QObject> ctx_;
    std::unique_ptr<InputWatcher> watcher_;
    QString tag_;
    bool visible_ = true;
    int fromCode_ = 0;
};

} // namespace forms
