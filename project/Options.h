#pragma once
// The program options and the window that edits them. Every part of the
// program reads an option from the settings store itself, through
// GetOption, so that all readers share one built-in default.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QIcon>
#include <QString>

#include <array>
#include <map>
#include <vector>

namespace workbench {

struct OptionSetting {
    QString key; // also the value name in the settings store
    QString caption;
};

struct OptionGroup {
    QString key;
    QString caption;
    std::vector<OptionSetting> settings;
};

// The groups and settings in tree order.
const std::vector<OptionGroup>& OptionTree();
// The fourteen setting keys in tree order.
const std::vector<QString>& OptionKeys();

// The built-in default of an option; empty for USERNAME, PASSWORD and
// unknown keys. The two path options default to the user's home folder
// with a trailing separator.
QString OptionDefault(const QString& key);
// The stored value of an option, or its built-in default; PASSWORD is read
// from its protected form.
QString GetOption(const QString& key);

class frmOptions : public forms::Form {
public:
    frmOptions();

    // Writes every working copy to the settings store; the two path options
    // get a trailing separator first. Throws rt::Error when the store cannot
    // be written.
    void SaveVar();

    // The working copy of a setting.
    QString workingCopy(const QString& key) const;

    // Pictures of the tree, 1 to 7 (0 unused).
    std::array<QIcon, 8> eImageList;

    forms::TreeView TreeViewOptions{this, QStringLiteral("TreeViewOptions")};
    forms::Frame eEnterValueLabel{this, QStringLiteral("eEnterValueLabel")};
    forms::TextBox eEnterValue{&eEnterValueLabel, QStringLiteral("eEnterValue")};
    forms::CommandButton cmdOK{this, QStringLiteral("cmdOK"), QStringLiteral("&OK")};
    forms::CommandButton cmdCancel{this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")};
    forms::CommandButton cmdApply{this, QStringLiteral("cmdApply"), QStringLiteral("&Apply")};

    void TreeViewOptions_NodeClick(forms::TreeNode& Node);
    void eEnterValue_Change();
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;

private:
    // Saves and reports a failure; false when nothing or not all was saved.
    bool saveReported();
    void setMasked(bool masked);

    std::map<QString, QString> working_;
};

} // namespace workbench
