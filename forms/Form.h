#pragma once
// Windows: load and unload with their handlers, showing modal and modeless,
// geometry in twips, and one default instance per window class that is
// loaded the first time anything touches it.

#include "forms/Control.h"

#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

class QMainWindow;
class QWidget;

namespace forms {

enum ShowMode { vbModeless = 0, vbModal = 1 };
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };
enum WindowStateKind { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class Form : public Container {
public:
    explicit Form(const QString& name);
    // A window font given here is the font its controls are built with;
    // set later, it would have to be passed down to every control again.
    Form(const QString& name, const QFont& font);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }
    Form& form() override { return *this; }
    QWidget* containerWidget() override { return client_; }
    QMainWindow* window() const { return window_; }

    QString Caption() const;
    void setCaption(const QString& caption);
    void setIcon(const QIcon& icon);

    bool Loaded() const { return loaded_; }
    bool Visible() const;
    // True shows modeless, False hides.
    void setVisible(bool visible);
    // Loads the window if needed and shows it; modal returns once it is
    // hidden or unloaded. The owner (the main window when none is given)
    // keeps the window above it. The window opens wholly on the screen that
    // holds its owner: a place that does not fit is moved inside.
    void Show(int mode = vbModeless, Form* owner = nullptr);
    void Hide();
    bool Enabled() const;
    void setEnabled(bool on);

    // Outer position and size in twips, frame included. A size set before
    // the window manager has framed the window is the outer size once it has.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);
    // The client area in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    void setClientSize(int widthTwips, int heightTwips);
    int WindowState() const;
    void setWindowState(int state);

    // Draws the window now. A window just shown is drawn by its first
    // showing on the screen, which is waited for, a short while at most and
    // once a showing: what is drawn before the window system shows it never
    // shows.
    void Refresh();

    // Kept above its owner by the window system while it shows, modeless
    // too, as an owned window is: a click on the owner does not hide it.
    // Set while the window is hidden.
    void setKeptAboveOwner(bool on);

    // A control of this window by its name; null when there is none.
    Control* control(const QString& name) const;

    // Windows that stay usable while a long operation runs (a progress window).
    bool acceptsInputWhileBusy() const { return acceptsInputWhileBusy_; }
    void setAcceptsInputWhileBusy(bool on) { acceptsInputWhileBusy_ = on; }

    // Raised when the window is hidden or unloaded; modal loops wait on it.
    Event<> Closed;

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}

private:
    friend class Control;
    friend void Load(Form&);
    friend bool Unload(Form&, int);
    friend class FormWindow;
    friend struct FormAccess;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void closeRequested(bool& accept);
    // The frame around the inner window, in pixels: this window's own once
    // it is framed, else the main window's as a guess (none for a window
    // without a frame); frameExtra is its width and height.
    QMargins frameGuess() const;
    QSize frameExtra() const;
    // The outer place and size in pixels as Left, Top, Width and Height
    // report them; before the window is framed, its inner size with
    // frameExtra.
    QPoint outerPos() const;
    QSize outerSize() const;
    // Puts the frame's corner at `at` (pixels), by the inner window's place.
    void moveFrameTo(const QPoint& at);
    void placeOnScreen(const Form* owner);
    // Once shown and framed: the outer size asked for, and the screen again.
    void settleFrame();

    QString name_;
    QMainWindow* window_;
    QWidget* client_;
    std::map<QString, Control*> controls_;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool acceptsInputWhileBusy_ = false;
    bool activatedOnce_ = false;
    // The outer size (pixels) set while hidden; the frame is not known yet.
    std::optional<QSize> wantOuter_;
    // Shown, the frame not yet known: what settleFrame still has to do.
    std::optional<QSize> settleOuter_;
    // Where the frame was asked to go while its size was not known yet.
    std::optional<QPoint> placedAt_;
    bool settlePending_ = false;
    // Shown, and put on the screen by the window system since.
    bool reachedScreen_ = false;
    // Refresh waited for this showing to reach the screen.
    bool waitedForScreen_ = false;
    const Form* placedBy_ = nullptr;
};

// The application's main window: the owner of windows shown without one,
// and the one whose screen they open on.
void setMainWindow(Form* form);

// Runs the load handler once; later calls do nothing. An unloaded default
// instance is not loaded again: the next touch of the default instance
// gives a fresh window instead.
void Load(Form& form);
// Runs the query-unload and unload handlers and hides the window; returns
// False when a handler cancelled. A default instance is then discarded, and
// the next touch creates a fresh one.
bool Unload(Form& form, int mode = vbFormCode);

// The loaded windows, oldest first.
std::vector<Form*> LoadedForms();
// Ends the application's event loop once no window is loaded any more.
void setQuitWhenLastUnloaded(bool on);
// Destroys default instances that were unloaded (also done by the event loop).
void collectUnloaded();

namespace detail {
std::unique_ptr<Form>& defaultSlot(std::type_index type);
void defaultCreated(Form& form);
void setPreparation(std::type_index type, std::function<void(Form&)> prepare);
void runPreparation(std::type_index type, Form& form);
// Destroys every default instance, loaded or not, without running handlers;
// done when the application object goes away, as windows cannot outlive it.
void destroyDefaults();
} // namespace detail

// Whether the default instance exists and is loaded, without touching it.
template <class F> bool IsLoaded() {
    auto& slot = detail::defaultSlot(std::type_index(typeid(F)));
    return slot && slot->Loaded();
}

// The default instance of a window class: created and loaded on first touch.
template <class F> F& Default() {
    const std::type_index type(typeid(F));
    auto& slot = detail::defaultSlot(type);
    const bool created = !slot;
    if (created) {
        slot = std::make_unique<F>();
        detail::defaultCreated(*slot);
    }
    // Form_Load may unload the window again, which empties the slot.
    F& form = static_cast<F&>(*slot);
    Load(form);
    if (created)
        detail::runPreparation(type, form);
    return form;
}

// Gives the default instance of F what `prepare` sets: at once when it is
// loaded, else right after it is next created and loaded, so that a window
// built on first use comes up as it would have when built now. A later
// preparation replaces one that has not run yet.
template <class F> void PrepareDefault(std::function<void(F&)> prepare) {
    if (IsLoaded<F>()) {
        prepare(Default<F>());
        return;
    }
    detail::setPreparation(std::type_index(typeid(F)), [prepare = std::move(prepare)](Form& f) {
        prepare(static_cast<F&>(f));
    });
}

} // namespace forms
