#pragma once
// The window that edits the program options.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "project/Options.h"

#include <QIcon>
#include <QString>

#include <array>
#include <map>

namespace workbench {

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
