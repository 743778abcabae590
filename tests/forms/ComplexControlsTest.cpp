// Tree view, grid, tab control and progress bar.
#include "FormsTestSupport.h"

#include "forms/Controls.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace forms;
using formstest::errorNumber;

namespace {

// ---------------------------------------------------------------- TreeView

// Keys of the children of a node (or of the roots), in the order shown,
// walked with Child() and Next().
QStringList childKeys(TreeView& tree, TreeNode* parent) {
    // With a parent the walk starts at its first child. Without one, the first root has to be
    // found by matching the widget's first top-level row, because nodes are reached here by index
    // rather than through a list of roots.
    TreeNode* n = nullptr;
    if (parent) {
        n = parent->Child();
    } else {
        // The first root is the one the widget shows first.
        auto* w = static_cast<QTreeWidget*>(tree.widget());
        // Indexes run from 1 to NodeCount, since node(0) is an error. The topLevelItemCount()
        // condition ends the loop at once on an empty widget, so topLevelItem(0) is never read
        // when there is no row. Roots are matched by text and the loop does not stop at a match,
        // so the roots a test walks need distinct texts.
        for (int k = 1; k <= tree.NodeCount() && w->topLevelItemCount(); ++k)
            if (!tree.node(k).Parent() && tree.node(k).Text() == w->topLevelItem(0)->text(0))
                n = &tree.node(k);
    }
    QStringList keys;
    // Siblings are chained by Next(), which is null after the last one. A null start gives an
    // empty list.
    for (; n; n = n->Next())
        keys << n->Key();
    return keys;
}

// Four nodes are added: root is index 1, c1 is index 2, and the two unkeyed children of c1 are
// indexes 3 and 4, numbered in the order they were added.
TEST(TreeView, NodesAreFoundByKeyAndIndex) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    TreeNode& root = tree.addRoot("root", "Root");
    TreeNode& child = tree.addNode("root", TreeView::tvwChild, "c1", "Child");
    TreeNode& unkeyed = tree.addNode("c1", TreeView::tvwChild, "", "No key");
    tree.addNode("c1", TreeView::tvwChild, "", "No key either");

    EXPECT_EQ(tree.NodeCount(), 4);
    EXPECT_EQ(tree.node("root"), &root);
    EXPECT_EQ(tree.node("c1"), &child);
    EXPECT_EQ(tree.node("nothing"), nullptr);
    // Nodes added with an empty key cannot be found by it, even though two such nodes exist.
    EXPECT_EQ(tree.node(""), nullptr);
    EXPECT_EQ(&tree.node(3), &unkeyed);
    EXPECT_EQ(unkeyed.Index(), 3);
    // Indexes are 1-based and bounded by NodeCount, so both 0 and 5 fail with 35600. errorNumber
    // reports the number of the error the call raised.
    EXPECT_EQ(errorNumber([&] { tree.node(0); }), 35600);
    EXPECT_EQ(errorNumber([&] { tree.node(5); }), 35600);

    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(unkeyed.Parent(), &child);
    EXPECT_EQ(root.Children(), 1);
    EXPECT_EQ(child.Children(), 2);
    EXPECT_EQ(root.Child(), &child);
    EXPECT_EQ(unkeyed.Children(), 0);
    EXPECT_EQ(unkeyed.Child(), nullptr);
    // c1 is the only child of root, so it has no next sibling.
    EXPECT_EQ(child.Next(), nullptr);
    EXPECT_EQ(unkeyed.Text(), "No key");
}

// Each case builds a fresh tree so the cases cannot affect each other. relative names the node the
// relationship is measured from, and every case expects the new node to end up a child of p.
TEST(TreeView, RelationshipsPlaceTheNewNode) {
    struct Case {
        const char* name;
        QString relative;
        int relationship;
        QStringList order; // children of "p" after adding "new"
    };
    // "p" has the children a, b, c before each case.
    const Case cases[] = {
        {"child of the parent goes last", "p", TreeView::tvwChild, {"a", "b", "c", "new"}},
        {"next after a", "a", TreeView::tvwNext, {"a", "new", "b", "c"}},
        {"next after the last", "c", TreeView::tvwNext, {"a", "b", "c", "new"}},
        {"previous of b", "b", TreeView::tvwPrevious, {"a", "new", "b", "c"}},
        {"previous of the first", "a", TreeView::tvwPrevious, {"new", "a", "b", "c"}},
        {"first sibling of b", "b", TreeView::tvwFirst, {"new", "a", "b", "c"}},
        {"last sibling of a", "a", TreeView::tvwLast, {"a", "b", "c", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        TreeView tree(&form, "tvw");
        tree.addRoot("p", "P");
        for (const char* k : {"a", "b", "c"})
            tree.addNode("p", TreeView::tvwChild, k, QString(k).toUpper());
        TreeNode& added = tree.addNode(c.relative, c.relationship, "new", "New");
        EXPECT_EQ(added.Parent(), tree.node("p"));
        EXPECT_EQ(childKeys(tree, tree.node("p")), c.order);
        // Index follows the order of adding, not the position. p is 1 and a, b, c are 2 to 4, so
        // the fifth node added is 5 wherever it lands among the siblings.
        EXPECT_EQ(added.Index(), 5) << "indexes follow the order of adding";
    }
}

// Trace of the root order: r1, r3 to start. r2 as previous of r3 gives r1, r2, r3. tvwFirst puts
// r0 before every root. tvwLast relative to r0 sends r4 after r3.
TEST(TreeView, RootsAcceptRelationshipsToo) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    tree.addRoot("r1", "R1");
    tree.addRoot("r3", "R3");
    tree.addNode("r3", TreeView::tvwPrevious, "r2", "R2");
    // An empty relative with tvwFirst is accepted and places a root, not a child.
    tree.addNode("", TreeView::tvwFirst, "r0", "R0");
    tree.addNode("r0", TreeView::tvwLast, "r4", "R4");
    EXPECT_EQ(childKeys(tree, nullptr), (QStringList{"r0", "r1", "r2", "r3", "r4"}));
    EXPECT_EQ(tree.node("r1")->Next(), tree.node("r2"));
    EXPECT_EQ(tree.node("r4")->Next(), nullptr);
    for (const char* k : {"r0", "r2", "r4"})
        EXPECT_EQ(tree.node(k)->Parent(), nullptr);
}

// The cases share one tree, so after each failure the checks also confirm that no earlier failed
// call left behind a node, a widget row or a changed text.
TEST(TreeView, ADuplicateKeyIsRefusedAndAddsNothing) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    tree.addRoot("k", "First");
    tree.addNode("k", TreeView::tvwChild, "child", "Child");
    struct Case {
        const char* name;
        std::function<void()> add;
        long error;
    };
    // A repeated key fails with 35602, whether for a root or a child. A relative key that names no
    // node fails with 35601.
    const Case cases[] = {
        {"duplicate root", [&] { tree.addRoot("k", "Again"); }, 35602},
        {"duplicate child", [&] { tree.addNode("k", TreeView::tvwChild, "child", "Again"); },
         35602},
        {"missing relative", [&] { tree.addNode("none", TreeView::tvwChild, "x", "X"); }, 35601},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumber(c.add), c.error);
        EXPECT_EQ(tree.NodeCount(), 2);
        EXPECT_EQ(static_cast<QTreeWidget*>(tree.widget())->topLevelItemCount(), 1);
        EXPECT_EQ(tree.node("k")->Text(), "First");
        EXPECT_EQ(tree.node("k")->Children(), 1);
    }
}

// In this tree, r has children a and b, a has a1, and a1 has an unkeyed node. Removing a takes a,
// a1 and the unkeyed node, leaving r and b.
TEST(TreeView, RemovingANodeRemovesItsSubtreeAndFreesTheKeys) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    tree.addRoot("r", "R");
    tree.addNode("r", TreeView::tvwChild, "a", "A");
    tree.addNode("a", TreeView::tvwChild, "a1", "A1");
    tree.addNode("a1", TreeView::tvwChild, "", "deep");
    tree.addNode("r", TreeView::tvwChild, "b", "B");
    tree.removeNode("a");
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_EQ(tree.node("a"), nullptr);
    EXPECT_EQ(tree.node("a1"), nullptr);
    EXPECT_EQ(tree.node("r")->Child(), tree.node("b"));
    // Indexes are renumbered after a removal: b was added fifth but is now 2.
    EXPECT_EQ(tree.node("b")->Index(), 2);
    // The key of a removed descendant can be used again at once.
    EXPECT_NO_THROW(tree.addNode("r", TreeView::tvwChild, "a1", "again"));
    // Removing a key that is already gone fails like a missing relative, with 35601.
    EXPECT_EQ(errorNumber([&] { tree.removeNode("a"); }), 35601);
    // clearNodes empties the count and frees every key, so the root key r can be added again.
    tree.clearNodes();
    EXPECT_EQ(tree.NodeCount(), 0);
    EXPECT_EQ(tree.node("r"), nullptr);
    EXPECT_NO_THROW(tree.addRoot("r", "R"));
}

// The user finishes editing a label: the editor writes the text into the model.
void userEditsLabel(TreeView& tree, TreeNode& node, const QString& text) {
    // Only top-level rows are searched, and the row is found by its current text, so this helper
    // serves roots with distinct texts.
    auto* w = static_cast<QTreeWidget*>(tree.widget());
    QModelIndex index;
    for (int i = 0; i < w->topLevelItemCount() && !index.isValid(); ++i)
        if (w->topLevelItem(i)->text(0) == node.Text())
            index = w->model()->index(i, 0);
    // An ASSERT in a void helper returns from the helper only. The failure is still recorded and
    // the calling test goes on.
    ASSERT_TRUE(index.isValid());
    // Writing EditRole data through the model is how an item editor commits its text. The cases
    // expect the control to react as to a finished user edit and raise AfterLabelEdit.
    w->model()->setData(index, text, Qt::EditRole);
}

// A nonzero cancel keeps the old text in both the node and the widget row. Typing the same text
// raises no event at all.
TEST(TreeView, AfterLabelEditCanCancelTheUsersEdit) {
    struct Case {
        const char* name;
        int cancel;
        QString typed;
        int raised;
        QString text;
    };
    const Case cases[] = {
        {"accepted", 0, "Renamed", 1, "Renamed"},
        {"cancelled", 1, "Renamed", 1, "Old"},
        {"unchanged text raises nothing", 0, "Old", 0, "Old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        TreeView tree(&form, "tvw");
        tree.setLabelEdit(true);
        TreeNode& node = tree.addRoot("k", "Old");
        int raised = 0;
        QString seen;
        // The handler receives the typed text and a cancel flag by reference. Setting cancel to 1
        // undoes the edit.
        tree.AfterLabelEdit.connect([&](int& cancel, QString& newText) {
            ++raised;
            seen = newText;
            EXPECT_EQ(node.Text(), "Old") << "the node keeps its text until the handler ends";
            cancel = c.cancel;
        });
        userEditsLabel(tree, node, c.typed);
        EXPECT_EQ(raised, c.raised);
        if (c.raised) {
            EXPECT_EQ(seen, c.typed);
        }
        EXPECT_EQ(node.Text(), c.text);
        EXPECT_EQ(static_cast<QTreeWidget*>(tree.widget())->topLevelItem(0)->text(0), c.text);
    }
}

// Each way of starting is run once with the handler allowing the edit and once refusing it, six
// runs in all. Every run expects BeforeLabelEdit exactly once.
TEST(TreeView, BeforeLabelEditDecidesWhetherAnEditBegins) {
    // F2 and a double click are the user's ways in; StartLabelEdit is code's.
    struct Case {
        const char* name;
        std::function<void(TreeView&, QTreeWidget*)> start;
    };
    const Case starts[] = {
        {"F2", [](TreeView&, QTreeWidget* w) { formstest::sendKey(w, Qt::Key_F2); }},
        {"double click",
         [](TreeView&, QTreeWidget* w) {
             // Press, release, then double click follows the order of a real double click, so the
             // view sees the same sequence of events.
             const QPoint at = w->visualItemRect(w->topLevelItem(0)).center();
             formstest::sendMouse(w->viewport(), QEvent::MouseButtonPress, at, Qt::NoModifier);
             formstest::sendMouse(w->viewport(), QEvent::MouseButtonRelease, at, Qt::NoModifier);
             formstest::sendMouse(w->viewport(), QEvent::MouseButtonDblClick, at, Qt::NoModifier);
         }},
        {"StartLabelEdit", [](TreeView& tree, QTreeWidget*) { tree.StartLabelEdit(); }},
    };
    for (const Case& c : starts) {
        for (int cancel : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? " refused" : " allowed"));
            formstest::Window form;
            TreeView tree(&form, "tvw");
            // A large size gives the row room on screen, so the centre of its rectangle can
            // receive the double click.
            tree.Move(0, 0, 3000, 3000);
            tree.setLabelEdit(true);
            TreeNode& node = tree.addRoot("k", "Old");
            // The node is selected first because the handler checks that the selected node is the
            // one being edited.
            tree.setSelectedItem(&node);
            formstest::showAndSettle(form);
            auto* w = static_cast<QTreeWidget*>(tree.widget());
            w->setFocus();
            int raised = 0;
            tree.BeforeLabelEdit.connect([&](int& Cancel) {
                ++raised;
                EXPECT_EQ(tree.SelectedItem(), &node);
                Cancel = cancel;
            });
            c.start(tree, w);
            EXPECT_EQ(raised, 1);
            // An open editor shows as an index widget on row 0, so a non-null widget there means
            // the edit began.
            const bool editing = w->indexWidget(w->model()->index(0, 0)) != nullptr;
            EXPECT_EQ(editing, cancel == 0);
        }
    }
}

TEST(TreeView, TheEditedNodeIsSelectedWhileItsEditEnds) {
    // Clicking another node ends the edit after the click made that node
    // current; the handlers still see the edited one.
    formstest::Window form;
    TreeView tree(&form, "tvw");
    tree.Move(0, 0, 3000, 3000);
    TreeNode& a = tree.addRoot("a", "A");
    TreeNode& b = tree.addRoot("b", "B");
    tree.setSelectedItem(&a);
    formstest::showAndSettle(form);
    auto* w = static_cast<QTreeWidget*>(tree.widget());
    const TreeNode* selected = nullptr;
    tree.AfterLabelEdit.connect([&](int&, QString&) { selected = tree.SelectedItem(); });
    tree.StartLabelEdit();
    // The editor is found as the index widget of row 0 and must be a line edit for setText to
    // reach it.
    auto* editor = qobject_cast<QLineEdit*>(w->indexWidget(w->model()->index(0, 0)));
    ASSERT_NE(editor, nullptr);
    editor->setText("Renamed");
    // Clicking row 1 makes b current and also ends the edit, so the commit comes after the
    // selection has moved.
    formstest::clickAt(w->viewport(), w->visualItemRect(w->topLevelItem(1)).center());
    // AfterLabelEdit saw a as selected, even though the click had already made b current.
    EXPECT_EQ(selected, &a);
    EXPECT_EQ(a.Text(), "Renamed");
    EXPECT_EQ(tree.SelectedItem(), &b);
}

// setText, setBold and setExpanded called from code must raise no AfterLabelEdit.
TEST(TreeView, TextFromCodeRaisesNoLabelEdit) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    TreeNode& node = tree.addRoot("k", "Old");
    int raised = 0;
    tree.AfterLabelEdit.connect([&](int&, QString&) { ++raised; });
    node.setText("New");
    node.setBold(true);
    node.setExpanded(true);
    EXPECT_EQ(node.Text(), "New");
    EXPECT_EQ(raised, 0);
}

// Selecting from code raises no NodeClick, including clearing the selection with nullptr.
TEST(TreeView, SelectingFromCodeIsSilent) {
    formstest::Window form;
    TreeView tree(&form, "tvw");
    tree.addRoot("a", "A");
    TreeNode& b = tree.addRoot("b", "B");
    int clicks = 0;
    tree.NodeClick.connect([&](TreeNode&) { ++clicks; });
    tree.setSelectedItem(&b);
    EXPECT_EQ(tree.SelectedItem(), &b);
    tree.setSelectedItem(nullptr);
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------- Grid

QStringList rowTexts(const Grid& g, int row) {
    // Reads cells 0 to Cols()-1 of the row through TextMatrix.
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c)
        cells << g.TextMatrix(row, c);
    return cells;
}

// A 3 by 4 grid. TextMatrix takes the row first, then the column, both counted from 0.
TEST(Grid, RowsColsAndCellText) {
    formstest::Window form;
    Grid grid(&form, "grd");
    grid.setRows(3);
    grid.setCols(4);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
    grid.setTextMatrix(0, 0, "corner");
    grid.setTextMatrix(2, 3, "last");
    EXPECT_EQ(grid.TextMatrix(0, 0), "corner");
    EXPECT_EQ(grid.TextMatrix(2, 3), "last");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");

    // Text and setText act on the current cell chosen by Row and Col, here (2, 3).
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.Text(), "last");
    grid.setText("changed");
    EXPECT_EQ(grid.TextMatrix(2, 3), "changed");

    // Growing keeps what is there; shrinking drops the cut cells.
    grid.setRows(5);
    EXPECT_EQ(grid.TextMatrix(2, 3), "changed");
    EXPECT_EQ(grid.TextMatrix(4, 3), "");
    // Cutting to two columns drops columns 2 and 3. The current column was 3 and is clamped to 1,
    // the last column left.
    grid.setCols(2);
    EXPECT_EQ(grid.Col(), 1) << "the current cell stays inside";
    grid.setCols(4);
    // Growing back gives empty cells: the text set at (2, 3) did not survive the cut.
    EXPECT_EQ(grid.TextMatrix(2, 3), "");
    EXPECT_EQ(grid.TextMatrix(0, 0), "corner");

    // Clear empties the text of every cell but keeps the row count of 5.
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.Rows(), 5);

    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
}

// On a 2 by 2 grid, every index outside 0..1 fails with 381, whether reading, writing, moving the
// current cell or reading a width.
TEST(Grid, CellsOutsideTheGridAreErrors) {
    formstest::Window form;
    Grid grid(&form, "grd");
    grid.setRows(2);
    grid.setCols(2);
    const std::function<void()> bad[] = {
        [&] { grid.TextMatrix(2, 0); },  [&] { grid.TextMatrix(0, 2); },
        [&] { grid.TextMatrix(-1, 0); }, [&] { grid.setTextMatrix(0, 5, "x"); },
        [&] { grid.setRow(2); },         [&] { grid.setCol(-1); },
        [&] { grid.ColWidth(2); },
    };
    for (const auto& f : bad)
        EXPECT_EQ(errorNumber(f), 381);
    // A negative row count is a different error, 380.
    EXPECT_EQ(errorNumber([&] { grid.setRows(-1); }), 380);
}

// Each case starts with a 3-column grid whose rows 0 and 1 hold r0 and r1. One AddItem must give
// three rows, so the grid starts with two.
TEST(Grid, AddItemSplitsTheTextAtTabs) {
    struct Case {
        const char* name;
        QString text;
        int index;
        int row; // where the new row lands
        QStringList cells;
    };
    // An index of -1 appends the row. Tabs split the text into cells from column 0. Cells past the
    // last column are dropped, and missing ones stay empty.
    const Case cases[] = {
        {"one cell per tab", "a\tb\tc", -1, 2, {"a", "b", "c"}},
        {"fewer cells than columns", "a", -1, 2, {"a", "", ""}},
        {"more cells than columns", "a\tb\tc\td", -1, 2, {"a", "b", "c"}},
        {"empty cells", "\t\tz", -1, 2, {"", "", "z"}},
        {"inserted at the top", "a\tb\tc", 0, 0, {"a", "b", "c"}},
        {"inserted in the middle", "a\tb\tc", 1, 1, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window form;
        Grid grid(&form, "grd");
        grid.setCols(3);
        grid.setTextMatrix(0, 0, "r0");
        grid.setTextMatrix(1, 0, "r1");
        grid.AddItem(c.text, c.index);
        EXPECT_EQ(grid.Rows(), 3);
        EXPECT_EQ(rowTexts(grid, c.row), c.cells);
        // The old rows keep their order around the new one.
        QStringList firsts;
        // Column 0 of the two rows other than the new one must read r0 then r1, whatever the
        // insert position.
        for (int r = 0; r < 3; ++r)
            if (r != c.row)
                firsts << grid.TextMatrix(r, 0);
        EXPECT_EQ(firsts, (QStringList{"r0", "r1"}));
    }
}

// ---------------------------------------------------------------- TabControl

TEST(TabControl, SettingTheTabRaisesClickWithThePreviousTab) {
    // Trace of Click's argument: moving from 0 to 2 passes 0, and setting 2 again raises nothing.
    // The tab bar moving to 1 passes 2, and setting 0 passes 1, giving 0, 2, 1.
    formstest::Window form;
    TabControl tabs(&form, "tab", 3);
    std::vector<int> previous;
    tabs.Click.connect([&](int p) {
        previous.push_back(p);
        // Click runs after Tab has changed, so the current tab differs from the previous tab it is
        // given.
        EXPECT_NE(tabs.Tab(), p) << "Tab is already the new one";
    });
    auto* w = static_cast<QTabWidget*>(tabs.widget());
    EXPECT_EQ(tabs.Tab(), 0);
    tabs.setTab(2);
    tabs.setTab(2);
    EXPECT_EQ(w->currentIndex(), 2);
    w->tabBar()->setCurrentIndex(1); // the user's click on a tab
    EXPECT_EQ(tabs.Tab(), 1);
    tabs.setTab(0);
    EXPECT_EQ(previous, (std::vector<int>{0, 2, 1}));
    // With three tabs only 0 to 2 are valid, so 3 and -1 both fail with 381.
    EXPECT_EQ(errorNumber([&] { tabs.setTab(3); }), 381);
    EXPECT_EQ(errorNumber([&] { tabs.setTab(-1); }), 381);
}

// Captions keep the ampersand as set, both in TabCaption and in the widget's tab text.
TEST(TabControl, CaptionsAndHiddenTabs) {
    formstest::Window form;
    TabControl tabs(&form, "tab", 3);
    auto* w = static_cast<QTabWidget*>(tabs.widget());
    tabs.setTabCaption(1, "&Fields");
    EXPECT_EQ(tabs.TabCaption(1), "&Fields");
    EXPECT_EQ(w->tabText(1), "&Fields");

    int clicks = 0;
    tabs.Click.connect([&](int) { ++clicks; });
    tabs.setTabVisible(2, false);
    EXPECT_FALSE(tabs.TabVisible(2));
    EXPECT_TRUE(tabs.TabVisible(1));
    EXPECT_FALSE(w->isTabVisible(2));
    // Hiding a tab that is not current leaves Tab at 0 and raises no Click.
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(clicks, 0);
    tabs.setTabVisible(2, true);
    EXPECT_TRUE(w->isTabVisible(2));

    tabs.setTabEnabled(1, false);
    EXPECT_FALSE(tabs.TabEnabled(1));
    // Reading the visibility of tab 3 of three fails with 381, like the other index checks.
    EXPECT_EQ(errorNumber([&] { tabs.TabVisible(3); }), 381);
}

// Tab 1 is current when it is hidden. The test asks only that the new current tab be a shown one
// that agrees with the widget, not which one it is, and that Click gets 1 as the previous tab.
TEST(TabControl, HidingTheCurrentTabMovesTheCurrentTabToAShownOne) {
    formstest::Window form;
    TabControl tabs(&form, "tab", 3);
    auto* w = static_cast<QTabWidget*>(tabs.widget());
    tabs.setTab(1);
    std::vector<int> previous;
    tabs.Click.connect([&](int p) { previous.push_back(p); });
    tabs.setTabVisible(1, false);
    EXPECT_TRUE(tabs.TabVisible(tabs.Tab()));
    EXPECT_EQ(tabs.Tab(), w->currentIndex());
    EXPECT_EQ(previous, std::vector<int>{1});
    tabs.setTabVisible(1, true);
    EXPECT_EQ(previous, std::vector<int>{1}) << "showing a tab does not change the current one";
}

// ---------------------------------------------------------------- ProgressBar

TEST(ProgressBar, ValuesOutsideTheRangeAreRefused) {
    // A new bar runs from 0 to 100.
    formstest::Window form;
    ProgressBar bar(&form, "prg");
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    struct Case {
        double value;
        long error;
    };
    // An error of -1 means the call succeeds. Both ends of the range are allowed, and fractional
    // values are kept.
    const Case cases[] = {{0, -1}, {100, -1}, {42.5, -1}, {-1, 380}, {100.5, 380}, {1e9, 380}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Resetting to 50 before each case lets a refused value be checked as leaving 50 in place.
        bar.setValue(50);
        EXPECT_EQ(errorNumber([&] { bar.setValue(c.value); }), c.error);
        EXPECT_EQ(bar.Value(), c.error == -1 ? c.value : 50);
    }

    // The last case was refused, so the value here is 50, and a Max of 10 lowers it to 10.
    bar.setMax(10);
    EXPECT_EQ(bar.Value(), 10) << "a lower Max pulls the value down";
    bar.setMin(5);
    bar.setValue(5);
    // With Min 5 and Max 10, a value of 4 is refused. So are a Min above Max and a Max below Min,
    // and the bounds stay 5 and 10.
    EXPECT_EQ(errorNumber([&] { bar.setValue(4); }), 380);
    EXPECT_EQ(errorNumber([&] { bar.setMin(11); }), 380);
    EXPECT_EQ(errorNumber([&] { bar.setMax(4); }), 380);
    EXPECT_EQ(bar.Min(), 5);
    EXPECT_EQ(bar.Max(), 10);
}

} // namespace
