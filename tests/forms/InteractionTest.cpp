// The real interaction service: Qt message boxes, input boxes and modal
// windows, driven by a timer that plays the user inside their event loops.
#include "FormsTestSupport.h"

#include "forms/Controls.h"
#include "forms/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

using namespace forms;

namespace {

// Runs `user` on the modal dialog once the next event loop has opened it.
void whenModalOpens(std::function<void(QWidget*)> user) {
    // The try count sits in shared storage so every re-armed timer adds to the same counter. 200
    // tries five milliseconds apart give the dialog about a second to appear before the test
    // reports a failure.
    auto tries = std::make_shared<int>(0);
    // The poll function is held through a shared pointer so the lambda can capture it and schedule
    // itself again.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [user, tries, poll] {
        // activeModalWidget stays null until the blocking call has shown its dialog. The timer
        // fires inside that dialog's own event loop, because the call under test does not return
        // until the user answers.
        if (QWidget* w = QApplication::activeModalWidget()) {
            user(w);
            return;
        }
        if (++*tries < 200) {
            QTimer::singleShot(5, *poll);
        } else {
            ADD_FAILURE() << "no modal dialog opened";
        }
    };
    // A zero timeout only queues the first check. It runs once an event loop processes events,
    // which here is the modal loop opened by the next call.
    QTimer::singleShot(0, *poll);
}

// One row of the table: the style flags passed to MsgBox, the icon, buttons and default button the
// box must show, what the user does, and the value MsgBox must return.
struct BoxCase {
    const char* name;
    int style;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    // What the user does: press a button, or Escape when none.
    std::optional<QMessageBox::StandardButton> press;
    int answer;
};

TEST(QtInteraction, MessageBoxesShowTheStyleAndReturnTheAnswer) {
    using B = QMessageBox;
    const BoxCase cases[] = {
        {"OK only", vbOKOnly, B::NoIcon, {B::Ok}, B::Ok, B::Ok, vbOK},
        {"OK only, Escape",
         vbOKOnly | vbExclamation,
         B::Warning,
         {B::Ok},
         B::Ok,
         std::nullopt,
         vbOK},
        {"OK Cancel",
         vbOKCancel | vbCritical,
         B::Critical,
         {B::Ok, B::Cancel},
         B::Ok,
         B::Cancel,
         vbCancel},
        {"Yes No Cancel, second default",
         vbYesNoCancel | vbQuestion | vbDefaultButton2,
         B::Question,
         {B::Yes, B::No, B::Cancel},
         B::No,
         B::Yes,
         vbYes},
        {"Yes No Cancel, Escape",
         vbYesNoCancel | vbInformation,
         B::Information,
         {B::Yes, B::No, B::Cancel},
         B::Yes,
         std::nullopt,
         vbCancel},
        {"Yes No", vbYesNo | vbDefaultButton2, B::NoIcon, {B::Yes, B::No}, B::No, B::No, vbNo},
        {"Abort Retry Ignore, third default",
         vbAbortRetryIgnore | vbDefaultButton3,
         B::NoIcon,
         {B::Abort, B::Retry, B::Ignore},
         B::Ignore,
         B::Retry,
         vbRetry},
        {"Retry Cancel",
         vbRetryCancel,
         B::NoIcon,
         {B::Retry, B::Cancel},
         B::Retry,
         B::Retry,
         vbRetry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // The user must be armed before MsgBox is called, since MsgBox blocks until the box is
        // answered.
        whenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Closing the wrong widget lets the blocking call return, so the test fails instead of
            // hanging.
            if (!box) {
                ADD_FAILURE() << "not a message box";
                w->close();
                return;
            }
            seen = true;
            EXPECT_EQ(box->windowTitle(), "The title");
            EXPECT_EQ(box->text(), "The text");
            EXPECT_EQ(box->icon(), c.icon);
            // The buttons are compared as sorted lists, so only the set of buttons is checked and
            // not the order the style lays them out in.
            std::vector<QMessageBox::StandardButton> buttons;
            for (QAbstractButton* b : box->buttons())
                buttons.push_back(box->standardButton(b));
            std::sort(buttons.begin(), buttons.end());
            auto expected = c.buttons;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(buttons, expected);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
            // Without a press the user hits Escape. The table expects vbOK for the OK-only box and
            // vbCancel for the Yes/No/Cancel box.
            if (c.press)
                box->button(*c.press)->click();
            else
                formstest::sendKey(box, Qt::Key_Escape);
        });
        EXPECT_EQ(MsgBox("The text", c.style, "The title"), c.answer);
        EXPECT_TRUE(seen);
    }
}

TEST(QtInteraction, MessageBoxWithoutATitleUsesTheApplicationTitle) {
    // The application title is shared state, so it is cleared again at the end of the test for the
    // tests that follow.
    setApplicationTitle("Vorn test");
    QString title;
    whenModalOpens([&](QWidget* w) {
        title = w->windowTitle();
        static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    MsgBox("Hello");
    EXPECT_EQ(title, "Vorn test");
    setApplicationTitle(QString());
}

TEST(QtInteraction, InputBoxReturnsTheTextOrNothing) {
    struct Case {
        const char* name;
        bool accept;
        std::optional<QString> answer;
    };
    // The cancelled case expects an empty optional even though the user first types into the box.
    const Case cases[] = {{"accepted", true, QString("typed")}, {"cancelled", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        whenModalOpens([&](QWidget* w) {
            auto* dlg = qobject_cast<QInputDialog*>(w);
            if (!dlg) {
                ADD_FAILURE() << "not an input dialog";
                w->close();
                return;
            }
            EXPECT_EQ(dlg->labelText(), "Name:");
            EXPECT_EQ(dlg->textValue(), "default");
            // Typing replaces the default, so an accepted box must return "typed" and not
            // "default".
            dlg->setTextValue("typed");
            if (c.accept)
                dlg->accept();
            else
                dlg->reject();
        });
        EXPECT_EQ(InputBox("Name:", "Ask", "default"), c.answer);
    }
}

// A window with a single button, so that Show has something to display.
class frmDialog : public Form {
public:
    CommandButton cmdClose{this, "cmdClose", "Close"};
    frmDialog() : Form("frmDialog") {}
};

TEST(QtInteraction, ModalWindowsBlockUntilHiddenOrUnloaded) {
    struct Case {
        const char* name;
        std::function<void(frmDialog&)> close;
        bool loadedAfter;
    };
    // Each row closes the window a different way; only hiding leaves it loaded afterwards.
    const Case cases[] = {
        {"hidden", [](frmDialog& f) { f.Hide(); }, true},
        {"unloaded", [](frmDialog& f) { Unload(f); }, false},
        {"close box", [](frmDialog& f) { f.window()->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmDialog form;
        bool wasModal = false;
        // The timer fires about ten milliseconds into the modal loop that Show(vbModal) starts. It
        // records whether the window is modal and visible while Show is still blocking, then
        // closes the window, which lets Show return.
        QTimer::singleShot(10, [&] {
            wasModal = form.window()->isModal() && form.Visible();
            c.close(form);
        });
        form.Show(vbModal);
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(form.Visible());
        EXPECT_EQ(form.Loaded(), c.loadedAfter);
        // The window must drop its modality once the modal Show returns.
        EXPECT_FALSE(form.window()->isModal()) << "a later modeless Show is not modal";
    }
}

TEST(QtInteraction, WaitCursorNests) {
    // The test needs a clean start; any cursor override left by an earlier test would make the
    // nesting checks meaningless.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { WaitCursor inner; }
        // When the inner WaitCursor ends, the outer one's cursor must stay in place; only the last
        // one to end removes the override.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

// The detail list of the file picker: every size, type and date reads in
// full, in the fonts of this machine.
TEST(QtInteraction, FilePickerColumnsShowTheirTextsInFull) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files hold no data. Their sizes give the size column texts of a realistic width in the
    // detail view.
    const std::pair<const char*, int> files[] = {{"ASampleDatabase.accdb", 544768},
                                                 {"Northwind2007.accdb", 3977216},
                                                 {"nwind.mdb", 2998272}};
    for (const auto& [name, size] : files) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize extends the empty file to the given byte count without writing any content.
        f.resize(size);
    }
    QFileDialog dlg;
    FileDialogRequest r;
    r.title = QStringLiteral("Select database");
    r.filter = QStringLiteral("Access database|*.mdb;*.accdb|All files|*.*");
    r.initDir = dir.path();
    // The check works through the widget-based dialog's own file system model and tree view;
    // without that model there is nothing to measure.
    auto* model = dlg.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QEventLoop loop;
    // directoryLoaded marks the end of the folder listing. Quitting on a zero timer lets the view
    // take in the new rows before the loop ends.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop,
                     [&loop] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
    // Only a guard against a hang: a busy machine may take seconds to list.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // The signal is connected first, so the listing that the initial folder starts cannot finish
    // unobserved.
    setUpFileDialog(dlg, r);
    dlg.setViewMode(QFileDialog::Detail);
    dlg.show();
    loop.exec();

    auto* view = dlg.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex folder = view->rootIndex();
    ASSERT_EQ(model->rowCount(folder), 3);
    // The room for text is taken as the focus frame margin plus one pixel, on each side of the
    // cell.
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int row = 0; row < model->rowCount(folder); ++row) {
        for (int col = 0; col < view->header()->count(); ++col) {
            if (view->isColumnHidden(col))
                continue;
            const QModelIndex cell = model->index(row, col, folder);
            const QString text = cell.data().toString();
            int need = view->fontMetrics().horizontalAdvance(text) + margin;
            // The name column also draws the file icon: the icon width plus 4 pixels, or 20 pixels
            // when the icon size is zero.
            if (col == 0)
                need += view->iconSize().width() > 0 ? view->iconSize().width() + 4 : 20;
            EXPECT_LE(need, view->columnWidth(col)) << text.toStdString();
        }
    }
    // The screenshot is optional and is saved only when the variable names a folder.
    if (const char* shots = std::getenv("VORN_WINDOW_SHOTS"))
        dlg.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/filepicker.png"));
}
