#pragma once
// Shared set-up of the field dialog tests: a loaded main window with its two
// dialogs created afresh, and helpers to import and choose fields.

#include "forms/testing/ScriptedInteraction.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "workbench/Main.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace fielddialogs {

using forms::testing::ScriptedInteraction;
using workbench::frmAdvanceFieldProperties;
using workbench::frmFieldvalidation;
using workbench::frmMain;

inline const QString Title = QStringLiteral("VORN 6.0");
constexpr int Warning = forms::vbExclamation | forms::vbOKOnly;

struct FieldRow {
    QString name;
    QString size;
    QString type;
};

inline QStringList itemsOf(const forms::ComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i)
        out << c.List(i);
    return out;
}

inline int indexOf(const forms::ComboBox& c, const QString& text) {
    for (int i = 0; i < c.ListCount(); ++i)
        if (c.List(i) == text)
            return i;
    return -1;
}

// What the user does when picking an entry of a list.
inline void pick(forms::ComboBox& c, const QString& text) {
    const int i = indexOf(c, text);
    ASSERT_GE(i, 0) << text.toStdString() << " is not in " << c.Name().toStdString();
    c.setListIndex(i);
}

// The widget of a window that has (or gets, once the window is active) the focus.
inline QWidget* focusOf(const forms::Form& f) {
    return f.window()->focusWidget();
}

template <class F> void unloadDefault() {
    if (forms::IsLoaded<F>())
        forms::Unload(forms::Default<F>());
}

class FieldDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedInfo = project::FieldInfo;
        savedCount = project::FieldInfoCount;
        savedFields = project::OdbcFieldInfo;
        savedFieldCount = project::OdbcFieldInfoCount;
        script = std::make_unique<ScriptedInteraction>();
        // Dialogs of an earlier test would carry its state.
        unloadDefault<frmAdvanceFieldProperties>();
        unloadDefault<frmFieldvalidation>();
        forms::collectUnloaded();
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        script->verify();
        workbench::MainForm = m.get();
    }
    void TearDown() override {
        script->verify();
        workbench::MainForm = nullptr;
        unloadDefault<frmAdvanceFieldProperties>();
        unloadDefault<frmFieldvalidation>();
        // Destroyed without unloading: nothing goes into the settings store.
        m.reset();
        forms::collectUnloaded();
        project::FieldInfo = savedInfo;
        project::FieldInfoCount = savedCount;
        project::OdbcFieldInfo = savedFields;
        project::OdbcFieldInfoCount = savedFieldCount;
        script.reset();
    }

    // Hands rows over as an import does: the field table, then FieldInfo
    // rebuilt with the defaults of each type.
    static void importFields(const std::vector<FieldRow>& rows, bool sqlServerBooleans = false) {
        const int n = static_cast<int>(rows.size());
        project::OdbcFieldInfo.redim(n + 1, 3);
        for (int r = 1; r <= n; ++r) {
            const FieldRow& row = rows[static_cast<std::size_t>(r - 1)];
            project::OdbcFieldInfo.at(r, 1) = row.name;
            project::OdbcFieldInfo.at(r, 2) = row.size;
            project::OdbcFieldInfo.at(r, 3) = row.type;
        }
        project::OdbcFieldInfoCount = static_cast<int16_t>(n + 1);
        project::SetDefaultFieldProperties(static_cast<int16_t>(n), sqlServerBooleans);
        project::FieldInfoCount = static_cast<int16_t>(n);
    }

    // The chosen-field list, without a current field.
    void choose(const QStringList& names) {
        m->eListOfFIeldsSelected.Clear();
        for (const QString& n : names)
            m->eListOfFIeldsSelected.AddItem(n);
    }

    // Ticks the main window's boxes with field `index` current.
    void showField(int index, bool showAdvanced = true, bool showValidation = false) {
        m->eListOfFIeldsSelected.setListIndex(index);
        if (showAdvanced)
            m->eShowadvanceProperties.setValue(1);
        if (showValidation)
            m->eShowFieldValidationOptions.setValue(1);
    }

    static frmAdvanceFieldProperties& advanced() {
        return forms::Default<frmAdvanceFieldProperties>();
    }
    static frmFieldvalidation& validation() { return forms::Default<frmFieldvalidation>(); }

    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<frmMain> m;
    rt::Table savedInfo;
    int16_t savedCount = 0;
    rt::Table savedFields;
    int16_t savedFieldCount = 0;
};

} // namespace fielddialogs
