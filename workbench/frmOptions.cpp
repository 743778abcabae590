/*
 * Builds the options window: a tree of setting groups with each setting as a child node, a text
 * box for editing the selected setting, and OK, Cancel and Apply buttons. Form_Load fills the tree
 * from project::OptionTree and copies each key of project::OptionKeys into working_, a key-to-text
 * map that is the only state the handlers share. Clicking a node shows its working copy, and
 * typing writes straight back into the map. OK and Apply write the map to the settings store
 * through saveReported and SaveVar, while Cancel closes without saving.
 */
#include "workbench/frmOptions.h"

#include "forms/Interaction.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "runtime/Error.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace workbench {

namespace {

// Root node pictures in tree order; every setting shows picture 3.
constexpr int GroupPicture[] = {1, 2, 4, 5, 6, 7};
constexpr int SettingPicture = 3;

} // namespace

frmOptions::frmOptions() : forms::Form(QStringLiteral("frmOptions")) {
    setClientSize(8160, 4380);
    QStyle* style = QApplication::style();
    // Slots 1 to 7 are filled to match GroupPicture and SettingPicture; slot 0 stays empty.
    eImageList[1] = style->standardIcon(QStyle::SP_ComputerIcon);
    eImageList[2] = style->standardIcon(QStyle::SP_FileDialogDetailedView);
    eImageList[3] = style->standardIcon(QStyle::SP_ArrowRight);
    eImageList[4] = style->standardIcon(QStyle::SP_FileDialogListView);
    eImageList[5] = style->standardIcon(QStyle::SP_DriveNetIcon);
    eImageList[6] = style->standardIcon(QStyle::SP_MessageBoxWarning);
    eImageList[7] = style->standardIcon(QStyle::SP_FileDialogContentsView);

    TreeViewOptions.Move(120, 120, 4560, 4140);
    TreeViewOptions.setToolTipText(QStringLiteral("Select the parameter you want to change"));
    eEnterValueLabel.Move(4800, 120, 3240, 900);
    // The text box is a child of the frame, so it is placed inside the frame rather than on the
    // form.
    eEnterValue.Move(120, 360, 3000, 360);
    // The editor stays hidden and disabled until a node with a working copy is clicked.
    eEnterValue.setEnabled(false);
    eEnterValue.setVisible(false);

    cmdOK.Move(4800, 3840, 1020, 420);
    cmdOK.setToolTipText(QStringLiteral("Press here to save change and close the options window"));
    cmdCancel.Move(5910, 3840, 1020, 420);
    cmdCancel.setCancel(true);
    cmdCancel.setToolTipText(QStringLiteral("Press here to cancel the changes"));
    cmdApply.Move(7020, 3840, 1020, 420);
    cmdApply.setToolTipText(QStringLiteral("Press here to apply changes"));
    // Apply stays off until a setting other than the start page name is selected.
    cmdApply.setEnabled(false);

    TreeViewOptions.NodeClick.connect(this, &frmOptions::TreeViewOptions_NodeClick);
    eEnterValue.Change.connect(this, &frmOptions::eEnterValue_Change);
    cmdOK.Click.connect(this, &frmOptions::cmdOK_Click);
    cmdApply.Click.connect(this, &frmOptions::cmdApply_Click);
    cmdCancel.Click.connect(this, &frmOptions::cmdCancel_Click);
}

void frmOptions::Form_Load() {
    // With major 2 and minor 5 the caption reads as the product name followed by " 2.5".
    setCaption(platform::ProductName + QLatin1Char(' ') + QString::number(platform::VersionMajor) +
               QLatin1Char('.') + QString::number(platform::VersionMinor));

    const auto& tree = project::OptionTree();
    for (std::size_t g = 0; g < tree.size(); ++g) {
        auto& root = TreeViewOptions.addRoot(tree[g].key, tree[g].caption);
        // GroupPicture has six entries, so the tree may hold at most six groups. For example,
        // group 0 gets picture 1 and group 2 gets picture 4, skipping 3, which is kept for
        // settings.
        root.setIcon(eImageList[GroupPicture[g]]);
        for (const auto& s : tree[g].settings) {
            // Each setting is attached by its group's key, so the group root must already exist
            // and group keys must differ.
            auto& child =
                TreeViewOptions.addNode(tree[g].key, forms::TreeView::tvwChild, s.key, s.caption);
            child.setIcon(eImageList[SettingPicture]);
        }
    }
    // Nodes are numbered from 1, and every node is expanded, including the setting leaves.
    for (int i = 1; i <= TreeViewOptions.NodeCount(); ++i)
        TreeViewOptions.node(i).setExpanded(true);

    // Edits change only this map until a save, so Cancel leaves the store untouched.
    for (const QString& key : project::OptionKeys())
        working_[key] = project::GetOption(key);
}

// Uses find rather than operator[], so asking for an unknown key returns an empty string without
// adding it.
QString frmOptions::workingCopy(const QString& key) const {
    const auto it = working_.find(key);
    return it == working_.end() ? QString() : it->second;
}

void frmOptions::setMasked(bool masked) {
    // Masking takes effect only when the text box's widget is a QLineEdit; otherwise the call does
    // nothing.
    if (auto* line = qobject_cast<QLineEdit*>(eEnterValue.widget()))
        line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

// The editor is hidden and Apply is switched off first, so a group node, whose key has no working
// copy, leaves them that way.
void frmOptions::TreeViewOptions_NodeClick(forms::TreeNode& Node) {
    eEnterValueLabel.setCaption(Node.Text());
    eEnterValue.setEnabled(false);
    eEnterValue.setVisible(false);
    cmdApply.setEnabled(false);

    if (working_.count(Node.Key())) {
        // Only the password setting is shown masked, and any other setting resets the mask to
        // normal.
        setMasked(Node.Key() == project::PasswordKey);
        eEnterValue.setText(working_[Node.Key()]);
        eEnterValue.setEnabled(true);
        eEnterValue.setVisible(true);
        eEnterValueLabel.setVisible(true);
        // Apply stays off for the start page name; OK still saves it.
        cmdApply.setEnabled(Node.Key() != project::DefaultDocKey);
    } else {
        eEnterValue.setText(QString());
        setMasked(false);
    }
}

void frmOptions::eEnterValue_Change() {
    const forms::TreeNode* node = TreeViewOptions.SelectedItem();
    if (!node)
        return;
    // Keys without a working copy, such as group keys, are ignored, so typing never adds entries
    // to the map.
    const auto it = working_.find(node->Key());
    if (it != working_.end())
        it->second = eEnterValue.Text();
}

void frmOptions::SaveVar() {
    // These fourteen keys, in this order, are the only ones written. Because operator[] adds an
    // empty entry for a missing key, such a key is saved as empty, or as its default if it is a
    // path.
    static const std::vector<QString> saveOrder = {
        project::PathSource,
        project::PathDestination,
        QStringLiteral("TEXTAREAHEIGHT"),
        QStringLiteral("TEXTAREAWIDTH"),
        QStringLiteral("TABLEBORDER"),
        QStringLiteral("CELLPADDING"),
        QStringLiteral("CELLSPACING"),
        project::DefaultDocKey,
        QStringLiteral("HOMEURL"),
        QStringLiteral("SERVERURL"),
        QStringLiteral("USERNAME"),
        project::PasswordKey,
        QStringLiteral("currencyvar"),
        QStringLiteral("DEFAULTSHOWRECS"),
    };
    for (const QString& key : saveOrder) {
        QString& value = working_[key];
        // The result is written back through the reference, so working_ holds the same value as
        // the store. For example, an empty path becomes project::OptionDefault(key).
        if (project::IsPathOption(key)) {
            // An emptied path means "no preference": the built-in folder.
            value = value.isEmpty() ? project::OptionDefault(key)
                                    : platform::WithTrailingSeparator(value);
        }
        // The password goes to the protected store and every other key to the plain one.
        if (key == project::PasswordKey)
            platform::SaveProtectedAppSetting(key, value);
        else
            platform::SaveAppSetting(key, value);
    }
}

bool frmOptions::saveReported() {
    try {
        // Keys are written in order, so a throw part way through leaves the earlier keys saved and
        // the later ones not.
        SaveVar();
        return true;
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Options not saved, on frmOptions"));
        return false;
    }
}

void frmOptions::cmdOK_Click() {
    // On failure the window stays open, so the edits in working_ are kept.
    if (saveReported())
        forms::Unload(*this);
}

void frmOptions::cmdApply_Click() {
    // Apply keeps the window open whether or not the save succeeds.
    saveReported();
}

void frmOptions::cmdCancel_Click() {
    forms::Unload(*this);
}

} // namespace workbench
