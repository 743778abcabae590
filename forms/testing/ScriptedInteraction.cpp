/*
 * A test double for the interaction service. A test queues expected prompts together with their
 * answers, and each call from the code under test takes the front step, compares kind, title and
 * text (and the style for message boxes), and returns the scripted answer. Constructing it
 * installs it by reference; destroying it reports the steps that were never used and puts the Qt
 * service back. Mismatches are recorded as gtest failures and not thrown, so the test keeps
 * running. Every prompt is appended to seen_, and wait-cursor calls are only counted.
 */
#include "forms/testing/ScriptedInteraction.h"

#include "forms/Form.h"

#include <QMainWindow>
#include <gtest/gtest.h>

namespace forms::testing {

namespace {

const char* kindName(ScriptedInteraction::Kind k) {
    switch (k) {
    case ScriptedInteraction::Kind::MsgBox:
        return "message box";
    case ScriptedInteraction::Kind::InputBox:
        return "input box";
    case ScriptedInteraction::Kind::FileDialog:
        return "file dialog";
    case ScriptedInteraction::Kind::ColorDialog:
        return "colour dialog";
    case ScriptedInteraction::Kind::FontDialog:
        return "font dialog";
    case ScriptedInteraction::Kind::Modal:
        return "modal window";
    }
    return "?";
}

// A null expected string matches anything, while an empty non-null one must match exactly.
bool matches(const QString& expected, const QString& actual) {
    return expected.isNull() || expected == actual;
}

} // namespace

QString describe(const ScriptedInteraction::Prompt& p) {
    // The three strings are filled in one arg call so that text containing "%" markers is not
    // substituted again, and the style follows in a second call.
    return QStringLiteral("%1 [title \"%2\", text \"%3\", style %4]")
        .arg(QString::fromLatin1(kindName(p.kind)), p.title, p.text)
        .arg(p.style);
}

ScriptedInteraction::ScriptedInteraction() {
    previous_ = &interaction();
    setInteractionRef(this);
}

ScriptedInteraction::~ScriptedInteraction() {
    verify();
    // Back to the real service; tests install one script at a time.
    setInteractionRef(nullptr);
}

// Clearing the script after reporting keeps the destructor's call from reporting the same steps a
// second time after an explicit verify.
void ScriptedInteraction::verify() {
    for (const auto& s : script_)
        ADD_FAILURE() << "scripted prompt never came: " << describe(s.prompt).toStdString();
    script_.clear();
}

ScriptedInteraction& ScriptedInteraction::expectMsgBox(const QString& title, const QString& text,
                                                       int style, int answer) {
    Step s;
    s.prompt = {Kind::MsgBox, title, text, style};
    s.answer = answer;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectInputBox(const QString& title,
                                                         const QString& prompt,
                                                         std::optional<QString> answer) {
    Step s;
    s.prompt = {Kind::InputBox, title, prompt, 0};
    s.text = std::move(answer);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction&
ScriptedInteraction::expectFileDialog(std::optional<QString> answer,
                                      std::function<void(const FileDialogRequest&)> check) {
    Step s;
    // Null title and text match any request. fileDialog passes the filter as the text, so a file
    // step never checks it.
    s.prompt = {Kind::FileDialog, QString(), QString(), 0};
    s.text = std::move(answer);
    s.fileCheck = std::move(check);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectColorDialog(std::optional<long> answer,
                                                            std::optional<long> initial) {
    Step s;
    s.prompt = {Kind::ColorDialog, QString(), QString(), 0};
    s.color = answer;
    s.initialColor = initial;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectFontDialog(std::optional<QFont> answer) {
    Step s;
    s.prompt = {Kind::FontDialog, QString(), QString(), 0};
    s.font = std::move(answer);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectModal(const QString& formName,
                                                      std::function<void(Form&)> act) {
    Step s;
    s.prompt = {Kind::Modal, formName, QString(), 0};
    s.act = std::move(act);
    script_.push_back(std::move(s));
    return *this;
}

// Only a wrong kind discards the step's answer. A wrong title, text or style is reported, but the
// scripted answer is still returned so that the code under test can go on.
std::optional<ScriptedInteraction::Step> ScriptedInteraction::take(const Prompt& p) {
    seen_.push_back(p);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << describe(p).toStdString();
        return std::nullopt;
    }
    Step s = std::move(script_.front());
    script_.pop_front();
    const bool styleOk = p.kind != Kind::MsgBox || s.prompt.style == p.style;
    if (s.prompt.kind != p.kind || !matches(s.prompt.title, p.title) ||
        !matches(s.prompt.text, p.text) || !styleOk) {
        ADD_FAILURE() << "expected " << describe(s.prompt).toStdString() << "\n     but got "
                      << describe(p).toStdString();
        if (s.prompt.kind != p.kind)
            return std::nullopt;
    }
    return s;
}

int ScriptedInteraction::msgBox(const QString& prompt, int style, const QString& title) {
    auto s = take({Kind::MsgBox, title, prompt, style});
    if (!s)
        return buttonsOf(style) == vbOKOnly ? vbOK : vbCancel;
    return s->answer;
}

std::optional<QString> ScriptedInteraction::inputBox(const QString& prompt, const QString& title,
                                                     const QString&) {
    auto s = take({Kind::InputBox, title, prompt, 0});
    return s ? s->text : std::nullopt;
}

std::optional<QString> ScriptedInteraction::fileDialog(const FileDialogRequest& request) {
    auto s = take({Kind::FileDialog, request.title, request.filter, 0});
    if (!s)
        return std::nullopt;
    if (s->fileCheck)
        s->fileCheck(request);
    return s->text;
}

std::optional<long> ScriptedInteraction::colorDialog(long initial, const QString& title) {
    auto s = take({Kind::ColorDialog, title, QString(), 0});
    // The starting colour is checked only when the step named one.
    if (s && s->initialColor) {
        EXPECT_EQ(initial, *s->initialColor) << "the colour dialog opened at another colour";
    }
    return s ? s->color : std::nullopt;
}

std::optional<QFont> ScriptedInteraction::fontDialog(const QFont&, const QString& title) {
    auto s = take({Kind::FontDialog, title, QString(), 0});
    return s ? s->font : std::nullopt;
}

void ScriptedInteraction::runModal(Form& form) {
    auto s = take({Kind::Modal, form.Name(), QString(), 0});
    if (s && s->act) {
        // The window is shown first so that the scripted action finds it visible. The action is
        // expected to hide or unload it.
        form.window()->show();
        s->act(form);
    }
    // A window left open is reported and then hidden, so it does not stay visible into later
    // steps.
    if (form.Loaded() && form.Visible()) {
        ADD_FAILURE() << "modal window " << form.Name().toStdString()
                      << " was left open by the script";
        form.Hide();
    }
}

void ScriptedInteraction::setWaitCursor(bool on) {
    if (on) {
        ++waitDepth_;
        // waitShown_ counts every time the cursor is turned on, while waitDepth_ follows the
        // current nesting.
        ++waitShown_;
    } else {
        --waitDepth_;
    }
}

} // namespace forms::testing
