/*
 * Implements the interaction service on Qt dialogs and routes the Visual Basic style calls through
 * whichever service is installed. interaction() returns the service that `current` points at, or a
 * function-local QtInteraction when it is null. setInteraction hands the service over to this
 * file, while setInteractionRef only borrows it. MsgBox and InputBox put the application title in
 * place of an empty title before they delegate. The Qt service parents each dialog on the active
 * window, turns the style bit fields into Qt icons and buttons, and maps Qt's results back to
 * MsgBoxResult numbers.
 */
#include "forms/Interaction.h"

#include "forms/Form.h"
#include "runtime/Error.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>
#include <QWindow>

#include <algorithm>

namespace forms {

namespace {

// Turns "Access files|*.mdb;*.accdb|All files|*.*" into Qt's filter list.
QStringList qtFilters(const QString& filter) {
    // Descriptions and patterns alternate, so the parts are read in pairs and a trailing
    // description with no pattern is dropped. The sample gives "Access files (*.mdb *.accdb)" and
    // "All files (*.*)". An empty filter splits into one empty part, which yields no pairs and an
    // empty list.
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

// Null when no window of the application is active; the dialog then opens without a parent.
QWidget* activeParent() {
    return QApplication::activeWindow();
}

// The width a window needs for the whole of `title` in its title bar. The
// window manager draws titles in a font of its own, most often bold; Qt
// knows at best the desktop's title-bar fonts (the application's font when
// the desktop names none): the title is measured in the wider of them, bold.
// It shares the bar with the window's icon and its buttons, which are about
// as wide as the bar is high, and a margin at each end.
int titleWidth(const QString& title, const QWidget* parent) {
    int text = 0;
    int line = 0;
    for (const char* kind : {"QWorkspaceTitleBar", "QMdiSubWindowTitleBar"}) {
        QFont font = QApplication::font(kind);
        font.setBold(true);
        const QFontMetrics metrics(font);
        text = std::max(text, metrics.horizontalAdvance(title));
        line = std::max(line, metrics.height());
    }
    // The bar's height: that of a window the window manager has framed,
    // else a line of the title with some room.
    int bar = line + 10;
    if (parent && parent->windowHandle())
        bar = std::max(bar, parent->windowHandle()->frameMargins().top());
    // Four bar widths cover the icon and the buttons, and the extra one in the sum covers the two
    // end margins, so a 30-pixel bar adds 150 pixels to the text width.
    constexpr int iconAndButtons = 4;
    return text + (iconAndButtons + 1) * bar;
}

class QtInteraction : public Interaction {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override {
        QMessageBox box(activeParent());
        box.setWindowTitle(title);
        box.setText(prompt);
        switch (iconOf(style)) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // Kept in on-screen order so that the default-button bits can index into it and an answer
        // can be found from the Qt button that was clicked.
        std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
        switch (buttonsOf(style)) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes},
                       {QMessageBox::No, vbNo},
                       {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
        }
        for (const auto& b : buttons)
            box.addButton(b.first);
        // The default-button bits shifted down give a zero-based index: vbDefaultButton2 (256)
        // gives 1, the second button. An index past the last button, such as vbDefaultButton3 on a
        // Yes/No box, is ignored.
        const std::size_t def = static_cast<std::size_t>(defaultButtonOf(style) >> 8);
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].first);
        // The box sizes itself by its text and buttons; a row of the width
        // its title needs keeps the title from being cut in the title bar.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleWidth(title, box.parentWidget()), 0,
                                          QSizePolicy::Fixed, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto& b : buttons)
            if (b.first == clicked)
                return b.second;
        // Closed with Escape or the close box: the cancel answer, else the only one.
        for (const auto& b : buttons)
            if (b.second == vbCancel || b.second == vbNo)
                return b.second;
        // Only the OK-only and Abort/Retry/Ignore sets have neither a Cancel nor a No answer, so
        // they answer with their first button, OK or Abort.
        return buttons.front().second;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override {
        bool ok = false;
        QString text = QInputDialog::getText(activeParent(), title, prompt, QLineEdit::Normal,
                                             defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    std::optional<QString> fileDialog(const FileDialogRequest& r) override {
        QFileDialog dlg(activeParent(), r.title);
        setUpFileDialog(dlg, r);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().front();
    }

    std::optional<long> colorDialog(long initial, const QString& title) override {
        const QColor init(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
        const QColor c = QColorDialog::getColor(init, activeParent(), title);
        // A cancelled colour dialog returns an invalid colour.
        if (!c.isValid())
            return std::nullopt;
        return static_cast<long>(c.red() | (c.green() << 8) | (c.blue() << 16));
    }

    std::optional<QFont> fontDialog(const QFont& initial, const QString& title) override {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, initial, activeParent(), title);
        if (!ok)
            return std::nullopt;
        return f;
    }

    void beep() override { QApplication::beep(); }

    // Application modality blocks the other windows while the local loop runs, and Closed quits
    // that loop when the window is hidden or unloaded.
    void runModal(Form& form) override {
        QMainWindow* w = form.window();
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        const int id = form.Closed.connect([&loop] { loop.quit(); });
        w->show();
        // The offscreen platform used without a display gets no raise or activation.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            w->raise();
            w->activateWindow();
        }
        // Showing can already have hidden or unloaded the window. The loop is entered only while
        // there is still a Closed to wait for, since nothing else would end it.
        if (form.Loaded() && form.Visible())
            loop.exec(QEventLoop::DialogExec);
        // The handler captures the local loop, so it must not stay connected once this returns.
        form.Closed.disconnect(id);
        // Only a window that is still loaded has its modality put back to non-modal.
        if (form.Loaded())
            w->setWindowModality(Qt::NonModal);
    }

    void setWaitCursor(bool on) override {
        // Qt keeps override cursors on a stack, so nested WaitCursor objects each push one cursor
        // and pop one.
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
};

QtInteraction& qtInteraction() {
    static QtInteraction q;
    return q;
}

// Holds a service given by setInteraction. `current` is what interaction() uses, and null there
// means the Qt service.
std::unique_ptr<Interaction> owned;
Interaction* current = nullptr;
QString appTitle;

} // namespace

void setUpFileDialog(QFileDialog& dlg, const FileDialogRequest& r) {
    dlg.setAcceptMode(r.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
    // An open dialog accepts any name unless the request demands an existing file.
    dlg.setFileMode(r.kind == FileDialogRequest::Save || !r.fileMustExist
                        ? QFileDialog::AnyFile
                        : QFileDialog::ExistingFile);
    if (r.kind == FileDialogRequest::Save && !r.overwritePrompt)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex counts from 1, and an index outside the list keeps Qt's own choice.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.initDir.isEmpty())
        dlg.setDirectory(r.initDir);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    dlg.resize(dlg.sizeHint() * designScale());
    // Sizes, types and dates were cut short in columns of a fixed width.
    auto* view = dlg.findChild<QTreeView*>();
    auto* model = dlg.findChild<QFileSystemModel*>();
    // Either may be absent, for example when the platform supplies a native dialog, and then the
    // columns are left as they are.
    if (view && model)
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
            // Column 0 holds the names; the columns from 1 on hold the size, type and date.
            for (int c = 1; c < view->header()->count(); ++c)
                view->resizeColumnToContents(c);
        });
}

Interaction& interaction() {
    return current ? *current : qtInteraction();
}

std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> service) {
    // Returns the previously owned service. It is null when the Qt service was in use or when the
    // current one was only borrowed through setInteractionRef.
    auto previous = std::move(owned);
    owned = std::move(service);
    current = owned.get();
    return previous;
}

void setInteractionRef(Interaction* service) {
    // Destroys any owned service before borrowing the new one.
    owned.reset();
    current = service;
}

void setApplicationTitle(const QString& title) {
    appTitle = title;
}
QString applicationTitle() {
    return appTitle;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return interaction().msgBox(prompt, style, title.isEmpty() ? appTitle : title);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    return interaction().inputBox(prompt, title.isEmpty() ? appTitle : title, defaultText);
}

void Beep() {
    interaction().beep();
}

void reportUserActionError(const std::exception& e) {
    try {
        // Showing the message can itself throw, so the error goes no further from here.
        MsgBox(rt::errorText(e), vbCritical, appTitle);
    } catch (...) {
        // Nothing more can be done for an error while showing an error.
    }
}

// Each construction is paired with its destructor's call, which keeps the nesting balanced.
WaitCursor::WaitCursor() {
    interaction().setWaitCursor(true);
}
WaitCursor::~WaitCursor() {
    interaction().setWaitCursor(false);
}

} // namespace forms
