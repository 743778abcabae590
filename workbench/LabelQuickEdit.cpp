// The design window's label quick edit: a tree of the chosen fields with
// their labels, edited in place and written straight into the field
// property table. It lives here, beside the table it edits.
#include "project/FieldProperties.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

namespace styles {

namespace {

const QString FieldNodeSuffix = QStringLiteral("_VORNISGOOD_1");

// Only a label node (a child whose key is a field name) may be edited.
bool isLabelNode(const forms::TreeNode* node) {
    return node && node->Parent() && !node->Key().contains(FieldNodeSuffix);
}

} // namespace

void frmDesignMain::eRefresh_Click() {
    forms::TreeView& tree = eListViewLabelQuickEdit;
    tree.clearNodes();
    if (!workbench::MainForm)
        return;
    const forms::ListBox& chosen = workbench::MainForm->eListOfFIeldsSelected;
    for (int i = 0; i < chosen.ListCount(); ++i) {
        const QString name = chosen.List(i);
        const QString fieldKey = name + FieldNodeSuffix;
        // A name met twice keeps the nodes it got first.
        if (tree.node(name) || tree.node(fieldKey))
            continue;
        // The label of the field's last property entry, as the pages use it.
        const int column = project::FieldColumnOf(name);
        if (column == 0)
            continue;
        const QString label = project::FieldInfoCell(column, project::FieldSlot::Label).toString();
        tree.addRoot(fieldKey, name).setIcon(StyleKindIcon(QStringLiteral("1-4")));
        tree.addNode(fieldKey, forms::TreeView::tvwChild, name, label)
            .setIcon(StyleKindIcon(QStringLiteral("1-3")));
    }
    for (int n = 1; n <= tree.NodeCount(); ++n)
        tree.node(n).setExpanded(true);
}

void frmDesignMain::eListViewLabelQuickEdit_NodeClick(forms::TreeNode& Node) {
    eListViewLabelQuickEdit.setSelectedItem(&Node);
    eListViewLabelQuickEdit.StartLabelEdit();
}

void frmDesignMain::eListViewLabelQuickEdit_BeforeLabelEdit(int& Cancel) {
    if (!isLabelNode(eListViewLabelQuickEdit.SelectedItem()))
        Cancel = 1;
}

void frmDesignMain::eListViewLabelQuickEdit_AfterLabelEdit(int& Cancel, QString& NewString) {
    const forms::TreeNode* node = eListViewLabelQuickEdit.SelectedItem();
    if (NewString.isEmpty() || !isLabelNode(node)) {
        Cancel = 1;
        return;
    }
    for (int c = 1, last = project::FieldInfoColumns(); c <= last; ++c)
        if (project::FieldInfoCell(c, project::FieldSlot::FieldName).toString() == node->Key())
            project::SetFieldInfoCell(c, project::FieldSlot::Label, NewString);
}

} // namespace styles
