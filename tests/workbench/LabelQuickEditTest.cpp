// The design window's label quick edit: the tree of chosen fields and their
// labels, and in-place edits that land in the field property table.
#include "FieldDialogTest.h"

#include "styles/frmDesignMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

using namespace fielddialogs;
using project::FieldInfoCell;
using project::FieldSlot::FieldName;
using project::FieldSlot::Label;

namespace {

class LabelQuickEditTest : public FieldDialogTest {
protected:
    // Tab 5 of the design window is selected. processEvents lets the show and the tab switch
    // settle before a test drives the tree.
    void SetUp() override {
        FieldDialogTest::SetUp();
        design().Show();
        design().eCSSStyleTab.setTab(5);
        QApplication::processEvents();
    }
    void TearDown() override {
        design().Hide();
        FieldDialogTest::TearDown();
    }

    static styles::frmDesignMain& design() { return forms::Default<styles::frmDesignMain>(); }
    static forms::TreeView& tree() { return design().eListViewLabelQuickEdit; }
    // The tree's widget is treated as a QTreeWidget to reach its current index and in-place
    // editor.
    static QTreeWidget* widget() { return static_cast<QTreeWidget*>(tree().widget()); }

    // The open in-place editor, or null.
    static QLineEdit* editor() {
        // Gives null when no QLineEdit editor is open on the current item.
        return qobject_cast<QLineEdit*>(widget()->indexWidget(widget()->currentIndex()));
    }

    // The user clicks a node, types into the editor that opens and presses Enter.
    static void editLabel(const QString& key, const QString& typed) {
        // An ASSERT failing in this void helper returns only from the helper; the calling test
        // still runs its later checks.
        forms::TreeNode* node = tree().node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        tree().setSelectedItem(node);
        // A user-raised click is what opens the editor on a label node.
        tree().NodeClick.raiseFromUser(*node);
        QLineEdit* box = editor();
        ASSERT_NE(box, nullptr) << "no edit started";
        box->setText(typed);
        // Enter commits the edit; processEvents lets the commit reach the property table before
        // the caller reads it.
        sendReturn(box);
        QApplication::processEvents();
    }
    static void sendReturn(QWidget* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &press);
    }

    // Columns count from 1 in import order, so the first imported field is column 1.
    static QString labelOf(int column) { return FieldInfoCell(column, Label).toString(); }
};

} // namespace

// Each chosen field gives a root node keyed by its name plus a suffix, with a child keyed by the
// bare name showing its label. With no label set, the child shows the field name. Nodes count from
// 1: the i-th pair sits at 2i+1 and 2i+2, so "CustomerID" (i=1) is at nodes 3 and 4 with label
// "Customer" from column 1.
TEST_F(LabelQuickEditTest, RefreshShowsEveryChosenFieldWithItsLabelExpanded) {
    importFields({{"CustomerID", "10", "INTEGER"},
                  {"CompanyName", "40", "VARCHAR"},
                  {"Notes", "0", "LONGVARCHAR"},
                  {"Fax", "24", "VARCHAR"}});
    project::SetFieldInfoCell(1, Label, QStringLiteral("Customer"));
    choose({"Notes", "CustomerID", "CompanyName"});
    design().eRefresh.setValue(true);

    ASSERT_EQ(tree().NodeCount(), 6);
    struct Pair {
        const char* field;
        const char* label;
    };
    // In the order of the chosen list.
    const Pair pairs[] = {
        {"Notes", "Notes"}, {"CustomerID", "Customer"}, {"CompanyName", "CompanyName"}};
    for (int i = 0; i < 3; ++i) {
        const forms::TreeNode& field = tree().node(2 * i + 1);
        const forms::TreeNode& label = tree().node(2 * i + 2);
        EXPECT_EQ(field.Key(), QString::fromLatin1(pairs[i].field) + "_VORNISGOOD_1");
        EXPECT_EQ(field.Text(), QString::fromLatin1(pairs[i].field));
        EXPECT_EQ(field.Parent(), nullptr);
        EXPECT_EQ(label.Key(), QString::fromLatin1(pairs[i].field));
        EXPECT_EQ(label.Text(), QString::fromLatin1(pairs[i].label));
        EXPECT_EQ(label.Parent(), &field);
        EXPECT_TRUE(field.Expanded());
    }

    // A second refresh starts afresh.
    choose({"Fax"});
    design().eRefresh.setValue(true);
    EXPECT_EQ(tree().NodeCount(), 2);
}

TEST_F(LabelQuickEditTest, OnlyLabelNodesCanBeEdited) {
    importFields({{"CustomerID", "10", "INTEGER"}});
    choose({"CustomerID"});
    design().eRefresh.setValue(true);

    // A field node is found by its suffixed key, a label node by the bare name.
    forms::TreeNode* field = tree().node(QStringLiteral("CustomerID_VORNISGOOD_1"));
    ASSERT_NE(field, nullptr);
    tree().setSelectedItem(field);
    tree().NodeClick.raiseFromUser(*field);
    EXPECT_EQ(editor(), nullptr);
    // Nor by F2.
    widget()->setFocus();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(widget(), &f2);
    EXPECT_EQ(editor(), nullptr);

    editLabel(QStringLiteral("CustomerID"), QStringLiteral("Customer number"));
    EXPECT_EQ(labelOf(1), QStringLiteral("Customer number"));
    EXPECT_EQ(tree().node(QStringLiteral("CustomerID"))->Text(), QStringLiteral("Customer number"));
    // The edit renames only the label node; the field root keeps its name.
    EXPECT_EQ(field->Text(), QStringLiteral("CustomerID"));
}

TEST_F(LabelQuickEditTest, ANewLabelLandsInItsFieldAndAnEmptyOneIsRefused) {
    importFields({{"ID", "10", "INTEGER"}, {"Name", "40", "VARCHAR"}, {"City", "40", "VARCHAR"}});
    choose({"ID", "Name", "City"});
    design().eRefresh.setValue(true);

    // Only column 2 changes; the neighbouring fields keep their labels.
    editLabel(QStringLiteral("Name"), QStringLiteral("Full name"));
    EXPECT_EQ(labelOf(1), QStringLiteral("ID"));
    EXPECT_EQ(labelOf(2), QStringLiteral("Full name"));
    EXPECT_EQ(labelOf(3), QStringLiteral("City"));

    // An empty label is refused: the table and the node both keep "Full name".
    editLabel(QStringLiteral("Name"), QString());
    EXPECT_EQ(labelOf(2), QStringLiteral("Full name"));
    EXPECT_EQ(tree().node(QStringLiteral("Name"))->Text(), QStringLiteral("Full name"));
}

// "Name" appears once though chosen twice. It comes first in the chosen order and so is node 1,
// and its label shows "Last", the later entry's value in column 3. "Ghost", never imported, gets
// no node and raises no message box, which the script would reject.
TEST_F(LabelQuickEditTest, NamesMetTwiceGiveOnePairAndNoError) {
    // "Name" is chosen twice and has two property entries; "Ghost" has none.
    importFields({{"ID", "10", "INTEGER"}, {"Name", "40", "VARCHAR"}, {"Name", "40", "VARCHAR"}});
    project::SetFieldInfoCell(2, Label, QStringLiteral("First"));
    project::SetFieldInfoCell(3, Label, QStringLiteral("Last"));
    choose({"Name", "ID", "Name", "Ghost"});
    design().eRefresh.setValue(true); // the script allows no message box

    ASSERT_EQ(tree().NodeCount(), 4);
    EXPECT_EQ(tree().node(1).Key(), QStringLiteral("Name_VORNISGOOD_1"));
    EXPECT_EQ(tree().node(QStringLiteral("Name"))->Text(), QStringLiteral("Last"));
    EXPECT_EQ(tree().node(QStringLiteral("Ghost")), nullptr);

    // An edit reaches every entry of the name, as the pages read either.
    editLabel(QStringLiteral("Name"), QStringLiteral("Customer"));
    EXPECT_EQ(labelOf(2), QStringLiteral("Customer"));
    EXPECT_EQ(labelOf(3), QStringLiteral("Customer"));
    EXPECT_EQ(FieldInfoCell(3, FieldName).toString(), QStringLiteral("Name"));
}
