#include "forms/Form.h"

#include "forms/Busy.h"
#include "forms/Interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

std::vector<Form*>& loadedForms() {
    static std::vector<Form*> v;
    return v;
}

std::map<std::type_index, std::unique_ptr<Form>>& defaultSlots() {
    static std::map<std::type_index, std::unique_ptr<Form>> m;
    return m;
}

std::map<std::type_index, std::function<void(Form&)>>& preparations() {
    static std::map<std::type_index, std::function<void(Form&)>> m;
    return m;
}

std::vector<std::unique_ptr<Form>>& graveyard() {
    static std::vector<std::unique_ptr<Form>> g;
    return g;
}

std::vector<Form*>& pendingCloses() {
    static std::vector<Form*> v;
    return v;
}

bool quitWhenLastUnloaded = false;

Form* theMainWindow = nullptr;

bool isLoaded(Form* f) {
    const auto& v = loadedForms();
    return std::find(v.begin(), v.end(), f) != v.end();
}

bool isDiscarded(const Form* f) {
    const auto& g = graveyard();
    return std::any_of(g.begin(), g.end(), [f](const auto& p) { return p.get() == f; });
}

bool destroyAtExit = false;

// How long Refresh waits for a window just shown to reach the screen; far
// longer than a window manager takes to frame and show one.
constexpr int ExposeWaitMs = 1000;

// The frame around a shown window's inside as the window system reports it
// now: the widget's own record of it may date from before the window
// manager framed the window again.
QMargins frameOf(const QWidget* w) {
    if (const QWindow* handle = w->windowHandle(); handle && w->isVisible())
        return handle->frameMargins();
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A window's place and size with its frame.
QRect outerRect(const QWidget* w) {
    return w->geometry().marginsAdded(frameOf(w));
}

void bury(const Form* f) {
    auto& g = graveyard();
    auto it = std::find_if(g.begin(), g.end(), [f](const auto& p) { return p.get() == f; });
    if (it == g.end())
        return;
    std::unique_ptr<Form> dead = std::move(*it);
    g.erase(it);
}

} // namespace

// The top-level widget of a window: routes the close box, Enter and Escape,
// activation and resizing to the window's handlers.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form* form) : form_(form) {
        setProperty("vornForm", QVariant::fromValue<void*>(form));
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        bool accept = false;
        userAction([&] { form_->closeRequested(accept); });
    }

    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool escape = e->key() == Qt::Key_Escape;
        if ((enter || escape) && e->modifiers() == Qt::NoModifier) {
            // A button that has the focus takes Enter itself, whichever
            // button is the default one.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            if (enter && focused && focused->isEnabled() && focused->isVisibleTo(this)) {
                focused->click();
                return;
            }
            const char* role = enter ? "vornDefault" : "vornCancel";
            for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
                if (b->property(role).toBool() && b->isEnabled() && b->isVisibleTo(this)) {
                    b->click();
                    return;
                }
            }
        }
        QMainWindow::keyPressEvent(e);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && form_->Loaded())
            form_->Form_Activate();
        const bool result = QMainWindow::event(e);
        // The window manager frames a window after it is shown; its first
        // move or resize tells the frame's size.
        if (form_->settlePending_ &&
            (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::Resize))
            form_->settleFrame();
        return result;
    }

    // The window's first showing on the screen since it was shown; a window
    // manager may frame the window without moving or resizing its inside,
    // and then this is the first news of the frame too.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
            form_->reachedScreen_ = true;
        if (e->type() == QEvent::Expose && form_->settlePending_ && watched == windowHandle())
            form_->settleFrame();
        return QMainWindow::eventFilter(watched, e);
    }

    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        if (form_->Loaded())
            form_->Form_Resize();
    }

private:
    Form* form_;
};

struct FormAccess {
    static void load(Form& f) { f.Form_Load(); }
    static void queryUnload(Form& f, int& cancel, int mode) { f.Form_QueryUnload(cancel, mode); }
    static void unload(Form& f, int& cancel) { f.Form_Unload(cancel); }
};

Form::Form(const QString& name) : name_(name) {
    window_ = new FormWindow(this);
    window_->setObjectName(name);
    client_ = new QWidget;
    window_->setCentralWidget(client_);
    window_->setWindowTitle(name);
}

Form::Form(const QString& name, const QFont& font) : Form(name) {
    window_->setFont(font);
}

Form::~Form() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
    std::erase(loadedForms(), this);
    std::erase(pendingCloses(), this);
    delete window_;
}

void Form::registerControl(Control* c) {
    controls_[c->Name()] = c;
}

void Form::unregisterControl(Control* c) {
    auto it = controls_.find(c->Name());
    if (it != controls_.end() && it->second == c)
        controls_.erase(it);
}

Control* Form::control(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

QString Form::Caption() const {
    return window_->windowTitle();
}
void Form::setCaption(const QString& caption) {
    window_->setWindowTitle(caption);
}
void Form::setIcon(const QIcon& icon) {
    window_->setWindowIcon(icon);
}

bool Form::Visible() const {
    return loaded_ && window_->isVisible();
}

void Form::setVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Form::Show(int mode, Form* owner) {
    Load(*this);
    if (!loaded_)
        return;
    if (!owner && theMainWindow && theMainWindow->loaded_)
        owner = theMainWindow;
    if (owner == this)
        owner = nullptr;
    if (!window_->isVisible()) {
        // Placed before the window system has the window, if it has not yet.
        placeOnScreen(owner);
        settleOuter_ = wantOuter_;
        wantOuter_.reset();
        settlePending_ = true;
        reachedScreen_ = false;
        waitedForScreen_ = false;
        placedBy_ = owner;
        window_->winId();
        window_->windowHandle()->installEventFilter(window_);
    }
    if (owner) {
        window_->winId();
        owner->window_->winId();
        window_->windowHandle()->setTransientParent(owner->window_->windowHandle());
    }
    if (mode == vbModal) {
        interaction().runModal(*this);
        return;
    }
    window_->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window_->raise();
}

void Form::Hide() {
    const bool wasVisible = window_->isVisible();
    window_->hide();
    if (wasVisible)
        Closed.raise();
}

bool Form::Enabled() const {
    return window_->isEnabled();
}
void Form::setEnabled(bool on) {
    window_->setEnabled(on);
}

int Form::Left() const {
    return fromScreen(outerPos().x());
}
int Form::Top() const {
    return fromScreen(outerPos().y());
}
int Form::Width() const {
    return fromScreen(outerSize().width());
}
int Form::Height() const {
    return fromScreen(outerSize().height());
}

QPoint Form::outerPos() const {
    // Until the window manager has framed the window, the frame is where it
    // was asked to go.
    if (placedAt_ && (settlePending_ || !window_->isVisible()))
        return *placedAt_;
    return outerRect(window_).topLeft();
}

QSize Form::outerSize() const {
    if (wantOuter_ && !window_->isVisible())
        return *wantOuter_;
    // A window not framed yet (hidden, or just shown under a window manager
    // that frames it later) reads its inner size as its outer one; the frame
    // it is about to get counts.
    const QSize framed = outerRect(window_).size();
    if (framed != window_->size())
        return framed;
    const QMargins m = frameGuess();
    return framed + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize Form::frameExtra() const {
    const QMargins m = frameGuess();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

QMargins Form::frameGuess() const {
    if (window_->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QMargins own = frameOf(window_);
    if (!own.isNull() || !theMainWindow || theMainWindow == this)
        return own;
    const QMargins main = frameOf(theMainWindow->window_);
    return {std::max(main.left(), 0), std::max(main.top(), 0), std::max(main.right(), 0),
            std::max(main.bottom(), 0)};
}

void Form::moveFrameTo(const QPoint& at) {
    if (!window_->testAttribute(Qt::WA_WState_Created)) {
        // The window system puts the frame there when it creates the window.
        window_->move(at);
    } else {
        // Once created, the inside is placed, by the frame known or expected:
        // the window system would take a frame's place for the inside's.
        const QMargins m = frameGuess();
        window_->setGeometry(QRect(at + QPoint(m.left(), m.top()), window_->size()));
    }
    if (settlePending_ || !window_->isVisible())
        placedAt_ = at;
}

void Form::placeOnScreen(const Form* owner) {
    const Form* ref = owner && owner->window_->isVisible() ? owner : nullptr;
    const bool shown = window_->isVisible();
    QPoint at = outerPos();
    QSize outer = outerSize();
    QScreen* screen = ref ? ref->window_->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(QRect(at, outer).center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window never placed opens over its owner.
    if (ref && !window_->testAttribute(Qt::WA_Moved))
        at = outerRect(ref->window_).center() - QPoint(outer.width() / 2, outer.height() / 2);
    const QRect room = screen->availableGeometry();
    // A window larger than the screen is cut down to it rather than left
    // partly out of reach; the main window keeps the size its controls need
    // and opens at the screen's corner.
    if (this != theMainWindow && (outer.width() > room.width() || outer.height() > room.height())) {
        const QSize fits = outer.boundedTo(room.size());
        if (!shown && wantOuter_)
            wantOuter_ = fits;
        window_->resize((fits - frameExtra()).expandedTo(QSize(1, 1)));
        outer = fits;
    }
    const auto inside = [](int pos, int size, int from, int length) {
        return std::max(from, std::min(pos, from + length - size));
    };
    at = {inside(at.x(), outer.width(), room.x(), room.width()),
          inside(at.y(), outer.height(), room.y(), room.height())};
    if (at != outerPos() || !window_->testAttribute(Qt::WA_Moved))
        moveFrameTo(at);
}

void Form::settleFrame() {
    // A window manager frames the window before the window shows on the
    // screen; a frame known earlier may be the one of an earlier showing.
    const QWindow* handle = window_->windowHandle();
    if (!window_->isVisible() || !handle || !handle->isExposed())
        return;
    const std::optional<QPoint> asked = std::exchange(placedAt_, std::nullopt);
    const QSize extra = outerRect(window_).size() - window_->size();
    if (extra == QSize(0, 0))
        return; // never framed: the size and place stand as they were set
    settlePending_ = false;
    if (settleOuter_ && window_->windowState() == Qt::WindowNoState)
        window_->resize((*settleOuter_ - extra).expandedTo(QSize(1, 1)));
    settleOuter_.reset();
    // The frame goes where it was asked to, now that its size is known.
    if (asked && *asked != outerRect(window_).topLeft())
        moveFrameTo(*asked);
    placeOnScreen(placedBy_);
}

void Form::setLeft(int twips) {
    Move(twips, Top());
}
void Form::setTop(int twips) {
    Move(Left(), twips);
}
void Form::setWidth(int twips) {
    Move(Left(), Top(), twips, -1);
}
void Form::setHeight(int twips) {
    Move(Left(), Top(), -1, twips);
}

void Form::Move(int left, int top, int width, int height) {
    const QSize extra = frameExtra();
    const QSize was = outerSize();
    const QSize outer(width >= 0 ? toScreen(width) : was.width(),
                      height >= 0 ? toScreen(height) : was.height());
    // Before the window is shown the frame may be unknown: the outer size is
    // kept and the inner one put right once the frame is there.
    if (!window_->isVisible())
        wantOuter_ = outer;
    window_->resize((outer - extra).expandedTo(QSize(1, 1)));
    moveFrameTo({toScreen(left), toScreen(top)});
}

int Form::ScaleWidth() const {
    return fromScreen(client_->width());
}
int Form::ScaleHeight() const {
    return fromScreen(client_->height());
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    // The menu and status bars lie outside the client area; lay them out
    // first so their height is known before the window is shown.
    if (window_->layout())
        window_->layout()->activate();
    const int extra = window_->height() - client_->height();
    wantOuter_.reset();
    client_->setMinimumSize(0, 0);
    window_->resize(toScreen(widthTwips), toScreen(heightTwips) + std::max(extra, 0));
    client_->resize(toScreen(widthTwips), toScreen(heightTwips));
}

int Form::WindowState() const {
    const auto s = window_->windowState();
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state) {
    window_->setWindowState(state == vbMinimized   ? Qt::WindowMinimized
                            : state == vbMaximized ? Qt::WindowMaximized
                                                   : Qt::WindowNoState);
}

void Form::Refresh() {
    if (!window_->isVisible())
        return;
    // A window that was on the screen since it was shown (and may be
    // minimised now) is drawn at once.
    const auto onScreen = [this] {
        const QWindow* handle = window_->windowHandle();
        return reachedScreen_ || !window_->isVisible() || !handle || handle->isExposed();
    };
    // So is one whose showing was waited for already: one that never comes
    // (held back by the window manager) would cost the whole wait again at
    // every refresh.
    if (onScreen() || waitedForScreen_) {
        window_->repaint();
        return;
    }
    // One just shown reaches the screen some time after it was asked to go
    // there, and its first showing draws it: waited for, with only events
    // that are no user's input running meanwhile. The timer ends the wait,
    // also when nothing else comes (it may fire a little early).
    waitedForScreen_ = true;
    bool late = false;
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, [&late] { late = true; });
    wake.start(ExposeWaitMs);
    while (!onScreen() && !late)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

void Form::setKeptAboveOwner(bool on) {
    // The window system keeps a dialog above the window it is transient for;
    // a plain top-level window it does not.
    window_->setWindowFlags((window_->windowFlags() & ~Qt::WindowType_Mask) |
                            (on ? Qt::Dialog : Qt::Window));
}

void Form::closeRequested(bool& accept) {
    if (BusyGuard::busy()) {
        // The long operation finishes first; the guard closes us afterwards.
        if (std::find(pendingCloses().begin(), pendingCloses().end(), this) ==
            pendingCloses().end())
            pendingCloses().push_back(this);
        accept = false;
        return;
    }
    accept = Unload(*this, vbFormControlMenu);
}

void Load(Form& form) {
    if (form.loaded_ || form.loading_ || isDiscarded(&form))
        return;
    form.loading_ = true;
    form.loaded_ = true;
    loadedForms().push_back(&form);
    struct Done {
        Form& f;
        ~Done() { f.loading_ = false; }
    } done{form};
    FormAccess::load(form);
}

bool Unload(Form& form, int mode) {
    if (!form.loaded_ || form.unloading_)
        return true;
    form.unloading_ = true;
    struct Done {
        Form& f;
        ~Done() { f.unloading_ = false; }
    } done{form};
    int cancel = 0;
    FormAccess::queryUnload(form, cancel, mode);
    if (cancel)
        return false;
    FormAccess::unload(form, cancel);
    if (cancel)
        return false;
    form.window_->hide();
    form.window_->setWindowModality(Qt::NonModal);
    form.loaded_ = false;
    std::erase(loadedForms(), &form);
    std::erase(pendingCloses(), &form);
    form.Closed.raise();

    for (auto& [type, slot] : defaultSlots()) {
        if (slot.get() == &form) {
            graveyard().push_back(std::move(slot));
            if (auto* app = QCoreApplication::instance()) {
                // Deferred deletion waits until control is back in the event
                // loop that runs now, so a message box or modal window that a
                // handler of this window opens cannot destroy it under that
                // handler.
                auto* reaper = new QObject(app);
                QObject::connect(reaper, &QObject::destroyed, [dead = &form] { bury(dead); });
                reaper->deleteLater();
            }
            break;
        }
    }
    if (quitWhenLastUnloaded && loadedForms().empty())
        QCoreApplication::quit();
    return true;
}

void setMainWindow(Form* form) {
    theMainWindow = form;
}

std::vector<Form*> LoadedForms() {
    return loadedForms();
}

void setQuitWhenLastUnloaded(bool on) {
    quitWhenLastUnloaded = on;
}

void collectUnloaded() {
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
}

namespace detail {

std::unique_ptr<Form>& defaultSlot(std::type_index type) {
    return defaultSlots()[type];
}

void defaultCreated(Form&) {
    if (!destroyAtExit) {
        destroyAtExit = true;
        qAddPostRoutine(destroyDefaults);
    }
}

void setPreparation(std::type_index type, std::function<void(Form&)> prepare) {
    preparations()[type] = std::move(prepare);
}

void runPreparation(std::type_index type, Form& form) {
    const auto it = preparations().find(type);
    if (it == preparations().end())
        return;
    // Taken out first: it runs once, and may touch the window again.
    const auto prepare = std::move(it->second);
    preparations().erase(it);
    if (form.Loaded())
        prepare(form);
}

void destroyDefaults() {
    destroyAtExit = false;
    collectUnloaded();
    // Moved out first: a destructor may touch the slots.
    std::vector<std::unique_ptr<Form>> all;
    for (auto& [type, slot] : defaultSlots())
        if (slot)
            all.push_back(std::move(slot));
    all.clear();
}

void runPendingCloses() {
    auto pending = std::move(pendingCloses());
    pendingCloses().clear();
    for (Form* f : pending)
        if (isLoaded(f))
            Unload(*f, vbFormControlMenu);
}

} // namespace detail

} // namespace forms
