#pragma once
// Everything that asks the user something or signals to them goes through
// one service, so that tests can script the user's answers.

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QFileDialog;

namespace forms {

class Form;

// Message box buttons, icons and default button; combine with |.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Message box answers.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

inline int buttonsOf(int style) {
    return style & 0x0F;
}
inline int iconOf(int style) {
    return style & 0xF0;
}
inline int defaultButtonOf(int style) {
    return style & 0xF00;
}

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    // Filter as the Windows file dialogs take it: "Description|*.mdb;*.accdb|All files|*.*".
    QString filter;
    int filterIndex = 1;
    QString fileName;
    QString initDir;
    // Ask before replacing an existing file (save dialogs).
    bool overwritePrompt = false;
    // The chosen file must exist (open dialogs).
    bool fileMustExist = false;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // Returns one of MsgBoxResult.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
    // Colours are Windows' BGR longs (red in the low byte), as the project stores them.
    virtual std::optional<long> colorDialog(long initial, const QString& title) = 0;
    virtual std::optional<QFont> fontDialog(const QFont& initial, const QString& title) = 0;
    virtual void beep() = 0;
    // Shows the window modally and returns once it is hidden or unloaded.
    virtual void runModal(Form& form) = 0;
    virtual void setWaitCursor(bool on) = 0;
};

// The installed service; the real Qt one unless a test installed another.
Interaction& interaction();
// Installs a service and returns the previous one (null means the Qt one).
std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> service);
// Installs a service that the caller keeps owning; nullptr restores the Qt one.
void setInteractionRef(Interaction* service);

// The Qt file dialog of a request, before it is shown: its size follows the
// font in use and its detail columns widen to their texts once a folder is read.
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The title message boxes use when they are given none.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Visual Basic's calls of the same names.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
void Beep();

// Shows the wait cursor while it lives; nests.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace forms
