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
#include <QPushButton>
#include <QWindow>

#include <algorithm>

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

std::vector<std::unique_ptr<Form>>& graveyard() {
    static std::vector<std::unique_ptr<Form>> g;
    return g;
}

std::vector<Form*>& pendingCloses() {
    static std::vector<Form*> v;
    return v;
}

bool quitWhenLastUnloaded = false;

bool isLoaded(Form* f) {
    const auto& v = loadedForms();
    return std::find(v.begin(), v.end(), f) != v.end();
}

bool isDiscarded(const Form* f) {
    const auto& g = graveyard();
    return std::any_of(g.begin(), g.end(), [f](const auto& p) { return p.get() == f; });
}

bool destroyAtExit = false;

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
        return QMainWindow::event(e);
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
    if (owner && owner != this) {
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
    return fromScreen(window_->frameGeometry().x());
}
int Form::Top() const {
    return fromScreen(window_->frameGeometry().y());
}
int Form::Width() const {
    return fromScreen(window_->frameGeometry().width());
}
int Form::Height() const {
    return fromScreen(window_->frameGeometry().height());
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
    window_->move(toScreen(left), toScreen(top));
    const QRect frame = window_->frameGeometry();
    const QRect inner = window_->geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    const int w = width >= 0 ? toScreen(width) - extraW : inner.width();
    const int h = height >= 0 ? toScreen(height) - extraH : inner.height();
    window_->resize(std::max(w, 1), std::max(h, 1));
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
    if (window_->isVisible())
        window_->repaint();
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
