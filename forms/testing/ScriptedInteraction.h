#pragma once
// The user's hands in tests: every prompt must have been scripted, in order,
// with its title, text, buttons and icon; the script gives the answers.

#include "forms/Interaction.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace forms::testing {

class ScriptedInteraction : public Interaction {
public:
    enum class Kind { MsgBox, InputBox, FileDialog, ColorDialog, FontDialog, Modal };

    struct Prompt {
        Kind kind;
        QString title;
        QString text;
        int style = 0;
    };

    // Installs itself as the interaction service until destroyed.
    ScriptedInteraction();
    // Fails the test for every scripted prompt that did not come.
    ~ScriptedInteraction() override;

    // A null title or text (QString()) matches anything. `style` holds the
    // buttons, the icon and the default button, as the caller passes them.
    ScriptedInteraction& expectMsgBox(const QString& title, const QString& text, int style,
                                      int answer = vbOK);
    ScriptedInteraction& expectInputBox(const QString& title, const QString& prompt,
                                        std::optional<QString> answer);
    ScriptedInteraction&
    expectFileDialog(std::optional<QString> answer,
                     std::function<void(const FileDialogRequest&)> check = nullptr);
    // `initial`, when given, is the colour the dialog must open at.
    ScriptedInteraction& expectColorDialog(std::optional<long> answer,
                                           std::optional<long> initial = std::nullopt);
    ScriptedInteraction& expectFontDialog(std::optional<QFont> answer);
    // A window shown modally; `act` plays the user inside it and must close
    // it (hide or unload), or the test fails.
    ScriptedInteraction& expectModal(const QString& formName, std::function<void(Form&)> act);

    // Everything that was prompted, expected or not.
    const std::vector<Prompt>& seen() const { return seen_; }
    int beeps() const { return beeps_; }
    int waitCursorDepth() const { return waitDepth_; }
    int waitCursorShown() const { return waitShown_; }
    bool done() const { return script_.empty(); }
    // Fails the test for what is left in the script, and forgets it.
    void verify();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<long> colorDialog(long initial, const QString& title) override;
    std::optional<QFont> fontDialog(const QFont& initial, const QString& title) override;
    void beep() override { ++beeps_; }
    void runModal(Form& form) override;
    void setWaitCursor(bool on) override;

private:
    struct Step {
        Prompt prompt;
        int answer = 0;
        std::optional<QString> text;
        std::optional<long> color;
        std::optional<long> initialColor;
        std::optional<QFont> font;
        std::function<void(const FileDialogRequest&)> fileCheck;
        std::function<void(Form&)> act;
    };
    // The next step if it is of this kind and matches; fails the test otherwise.
    std::optional<Step> take(const Prompt& p);

    std::deque<Step> script_;
    std::vector<Prompt> seen_;
    Interaction* previous_ = nullptr;
    int beeps_ = 0;
    int waitDepth_ = 0;
    int waitShown_ = 0;
};

QString describe(const ScriptedInteraction::Prompt& p);

} // namespace forms::testing
