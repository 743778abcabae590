#pragma once
// The standard controls.

#include "forms/Control.h"

#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <filesystem>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QPushButton;
class QListWidget;
class QComboBox;
class QTabWidget;
class QFontMetrics;
class QStyle;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class QAbstractItemView;
class QListView;
class QModelIndex;
class QStackedWidget;
class QTableWidget;
class QToolBar;
class QAction;
class QMenu;

namespace forms {

class Label : public Control {
public:
    Label(Container* parent, const QString& name, const QString& caption = QString());
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 left, 1 right, 2 centre.
    void setAlignment(int alignment);
    Event<> Click;

private:
    QLabel* label_;
    QString caption_;
};

class TextBox : public Control {
public:
    enum Kind { SingleLine, MultiLine, Password };
    TextBox(Container* parent, const QString& name, Kind kind = SingleLine);

    Kind kind() const { return kind_; }
    // A multi-line box holds CR LF line ends, as a Windows text box does.
    QString Text() const;
    // Raises Change when the text differs.
    void setText(const QString& text);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    int SelStart() const;
    int SelLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    QString SelText() const;

    Event<> Change;

private:
    void userChanged();
    Kind kind_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    bool locked_ = false;
    int maxLength_ = 0;
    QString last_;
};

class CheckBox : public Control {
public:
    CheckBox(Container* parent, const QString& name, const QString& caption = QString());
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 clear, 1 ticked, 2 greyed.
    int Value() const { return value_; }
    // Raises Click when the value changes.
    void setValue(int value);
    // `value` when a check box can take it; else throws rt::Error 380.
    static int ValidValue(int value);
    Event<> Click;

private:
    QCheckBox* box_;
    QString caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Container* parent, const QString& name, const QString& caption = QString());
    ~OptionButton() override;
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Value() const { return value_; }
    // True while False: clears the others of the group silently, then raises
    // Click. True while True raises nothing. False is set silently.
    void setValue(bool value);
    // What a user's click does: raises Click even when already set.
    void click();
    Event<> Click;

private:
    void set(bool value);
    QRadioButton* button_;
    QString caption_;
    bool value_ = false;
};

class Frame : public Control, public Container {
public:
    Frame(Container* parent, const QString& name, const QString& caption = QString());
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 none, 1 single line.
    void setBorderStyle(int style);
    Form& form() override { return Control::form(); }
    QWidget* containerWidget() override;
    QPoint origin() const override;

private:
    QGroupBox* box_;
    QString caption_;
};

class CommandButton : public Control {
public:
    CommandButton(Container* parent, const QString& name, const QString& caption = QString());
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Setting True raises Click.
    void setValue(bool value);
    void setPicture(const QIcon& icon);
    // Enter presses the default button, Escape the cancel button.
    void setDefault(bool on);
    void setCancel(bool on);
    Event<> Click;

private:
    QPushButton* button_;
    QString caption_;
};

class ListBox : public Control {
public:
    // MultiSimple: each click toggles an item. MultiExtended: Shift and Ctrl.
    enum Kind { Single, MultiSimple, MultiExtended };
    ListBox(Container* parent, const QString& name, Kind kind = Single);
    Kind kind() const { return kind_; }

    // Raise nothing.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();

    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString& text);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    // Index of the last item added.
    int NewIndex() const { return newIndex_; }

    // The current item, -1 for none. Setting it raises Click when it changes.
    int ListIndex() const;
    void setListIndex(int index);
    // Text of the current item.
    QString Text() const;
    bool Selected(int index) const;
    // Raises Click when the selection changes.
    void setSelected(int index, bool selected);
    int SelCount() const;
    // First item shown.
    int TopIndex() const;

    Event<> Click;
    Event<> DblClick;

private:
    void checkIndex(int index) const;
    void userSelection();
    Kind kind_;
    QListWidget* list_;
    std::vector<long> itemData_;
    int newIndex_ = -1;
};

class ComboBox : public Control {
public:
    enum Kind { DropdownCombo, DropdownList };
    ComboBox(Container* parent, const QString& name, Kind kind = DropdownCombo);
    Kind kind() const { return kind_; }

    // Raise nothing (Clear empties the text of an editable box silently).
    void AddItem(const QString& text, int index = -1);
    // Adds the texts at the end in one step, as AddItem would one by one.
    void AddItems(const QStringList& texts);
    void RemoveItem(int index);
    void Clear();

    int ListCount() const;
    QString List(int index) const;
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int NewIndex() const { return newIndex_; }

    // Setting raises Click when it changes; the text follows the item.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    QString Text() const;
    // Raises Change when the text differs; the list index follows silently.
    void setText(const QString& text);

    Event<> Change;
    Event<> Click;

private:
    void checkIndex(int index) const;
    // Puts the box's current item and text back after items were added.
    void keepChoice();
    Kind kind_;
    QComboBox* combo_;
    std::vector<long> itemData_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    QString text_;
};

// The whole numbers from `from` to `to` as the box's next items.
void AddNumbers(ComboBox& box, int from, int to);

class PictureBox : public Control, public Container {
public:
    PictureBox(Container* parent, const QString& name);
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    void setStretch(bool stretch);
    // Writes the picture as a Windows bitmap; throws rt::Error on failure.
    void SavePicture(const std::filesystem::path& path) const;
    Form& form() override { return Control::form(); }
    QWidget* containerWidget() override { return widget(); }
    Event<> Click;

private:
    QLabel* label_;
    QPixmap picture_;
    bool stretch_ = false;
};

class Image : public PictureBox {
public:
    using PictureBox::PictureBox;
};

// Breaks a text into lines no wider than width, at blanks; a word wider than
// the width keeps a line of its own. A text that fits stays as it is.
QString wrapText(const QString& text, const QFontMetrics& fm, int width);

// A tabbed dialog: each tab is a page that controls sit on. Child positions
// are measured from the control's own top-left, as on the Windows tabbed
// dialog control.
class TabControl : public Control {
public:
    TabControl(Container* parent, const QString& name, int tabs);
    ~TabControl() override;
    int Tabs() const;
    // Each tab takes 1/perRow of the control's width and draws its caption
    // on as many lines as it needs; the row grows to the tallest caption.
    void setTabsPerRow(int perRow);
    // The height of the row of tabs.
    int TabHeight() const;
    Container* page(int index);
    // The current tab. Setting another raises Click with the previous tab.
    int Tab() const { return current_; }
    void setTab(int index);
    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool TabVisible(int index) const;
    void setTabVisible(int index, bool visible);
    bool TabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);
    Event<int> Click;

private:
    class Page;
    void checkIndex(int index) const;
    void userChanged(int qtIndex);
    QTabWidget* tabs_;
    std::unique_ptr<QStyle> rowStyle_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<bool> visible_;
    int current_ = 0;
};

class ProgressBar : public Control {
public:
    ProgressBar(Container* parent, const QString& name);
    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    // Outside Min..Max throws rt::Error 380 ("Invalid property value").
    void setValue(double v);

private:
    void update();
    QProgressBar* bar_;
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

class StatusBar : public Control {
public:
    enum PanelStyle { sbrText = 0, sbrTime = 5, sbrDate = 6 };
    StatusBar(Form* form, const QString& name);
    ~StatusBar() override;
    // Returns the panel's 1-based index.
    int addPanel(const QString& text, PanelStyle style = sbrText, int widthTwips = -1);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    struct Panel;
    void tick();
    std::vector<std::unique_ptr<Panel>> panels_;
};

class TreeView;

class TreeNode {
public:
    const QString& Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& text);
    bool Expanded() const;
    void setExpanded(bool expanded);
    bool Selected() const;
    TreeNode* Parent() const { return parent_; }
    int Children() const;
    TreeNode* Child() const;
    TreeNode* Next() const;
    // 1-based position among all nodes, in the order they were added.
    int Index() const;
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    void setBold(bool bold);
    void setIcon(const QIcon& icon);

private:
    friend class TreeView;
    TreeView* tree_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
    TreeNode* parent_ = nullptr;
    QString key_;
    QString text_;
    QString tag_;
};

class TreeView : public Control {
public:
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };
    TreeView(Container* parent, const QString& name);
    ~TreeView() override;

    // With an empty relative key the node is a root. Keys are unique and
    // may be empty; a duplicate key throws rt::Error 35602.
    TreeNode& addNode(const QString& relativeKey, int relationship, const QString& key,
                      const QString& text);
    TreeNode& addRoot(const QString& key, const QString& text) {
        return addNode(QString(), tvwLast, key, text);
    }
    // The node of a key, null when there is none.
    TreeNode* node(const QString& key) const;
    // 1-based, in the order the nodes were added.
    TreeNode& node(int index) const;
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    void removeNode(const QString& key);
    void clearNodes();

    TreeNode* SelectedItem() const;
    // Selects silently.
    void setSelectedItem(TreeNode* node);

    // Lets the user edit labels (double click, F2).
    void setLabelEdit(bool on);
    // Edits the selected node's text, unless a BeforeLabelEdit handler refuses.
    void StartLabelEdit();

    Event<TreeNode&> NodeClick;
    // Raised before any edit of a node's text begins, the user's or
    // StartLabelEdit's; a handler that sets Cancel (0 or 1) prevents it. In
    // both label edit events SelectedItem() is the node being edited.
    Event<int&> BeforeLabelEdit;
    // Cancel (0 or 1) and the new text; a handler that sets Cancel keeps the old text.
    Event<int&, QString&> AfterLabelEdit;

private:
    friend class TreeNode;
    // While a label edit begins or ends, its node is the selected one, even
    // when a click elsewhere has already moved the selection on.
    struct LabelEditScope {
        LabelEditScope(TreeView& t, TreeNode* n) : tree(t), previous(t.labelEdit_) {
            t.labelEdit_ = n;
        }
        ~LabelEditScope() { tree.labelEdit_ = previous; }
        TreeView& tree;
        TreeNode* previous;
    };
    bool mayEdit(TreeNode* node, bool fromUser);
    void itemEdited(QTreeWidgetItem* item);
    void forget(TreeNode* node);
    QTreeWidget* tree_;
    std::vector<std::unique_ptr<TreeNode>> nodes_;
    std::map<QString, TreeNode*> byKey_;
    TreeNode* labelEdit_ = nullptr;
};

class ListView;

class ListItem {
public:
    const QString& Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    QString SubItem(int index) const;
    void setSubItem(int index, const QString& text);
    bool Selected() const;
    void setSelected(bool selected);
    int Index() const;
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // Each view takes the icon's picture of its own size.
    void setIcon(const QIcon& icon);

private:
    friend class ListView;
    ListView* view_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
    QString key_;
    QString tag_;
};

// Entries with sub-items in four views: large icons (icon mode, 32 pixels),
// small icons (rows of entries), list (columns of entries) and details (a
// table with column headers). One model and one selection serve all four.
class ListView : public Control {
public:
    enum ViewMode { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
    ListView(Container* parent, const QString& name);
    ~ListView() override;

    int View() const { return view_; }
    void setView(int view);
    // The widget that shows the current view.
    QAbstractItemView* viewWidget() const;
    void addColumn(const QString& caption, int widthTwips = -1);
    int ColumnCount() const;

    ListItem& addItem(const QString& key, const QString& text);
    ListItem* item(const QString& key) const;
    // 1-based.
    ListItem& item(int index) const;
    int ItemCount() const { return static_cast<int>(items_.size()); }
    void removeItem(int index);
    void clearItems();
    // The selected entry; the current entry alone is not the selection.
    ListItem* SelectedItem() const;

    Event<ListItem&> ItemClick;
    Event<> DblClick;

private:
    friend class ListItem;
    ListItem* itemAt(const QModelIndex& index) const;
    QStackedWidget* stack_;
    QTreeWidget* tree_;
    QListView* icons_;
    int view_ = lvwIcon;
    std::vector<std::unique_ptr<ListItem>> items_;
};

// A grid of text cells (rows and columns counted from 0).
class Grid : public Control {
public:
    Grid(Container* parent, const QString& name);
    int Rows() const;
    int Cols() const;
    void setRows(int rows);
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The column takes the width the grid shows; its texts wrap and every
    // row grows to hold its text, so nothing is cut off at the grid's edge.
    void FitColumnToView(int col);
    // Adds a row; the text holds the cells separated by tabs.
    void AddItem(const QString& text, int index = -1);
    void Clear();
    Event<> Click;

private:
    void checkCell(int row, int col) const;
    QTableWidget* table_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int row_ = 0;
    int col_ = 0;
};

class Toolbar : public Control {
public:
    Toolbar(Container* parent, const QString& name);
    void addButton(const QString& key, const QString& caption, const QString& toolTip,
                   const QIcon& icon = QIcon());
    void setButtonEnabled(const QString& key, bool enabled);
    // The button that Escape presses, as a window's cancel button.
    void setCancelButton(const QString& key);
    // A user's click, or click(key) from code.
    void click(const QString& key);
    // An item of a button's drop-down menu; choosing it raises ButtonMenuClick
    // with the item's key (the button's own click stays ButtonClick).
    void addButtonMenu(const QString& buttonKey, const QString& itemKey, const QString& caption);
    QStringList ButtonMenuKeys(const QString& buttonKey) const;
    void clickButtonMenu(const QString& itemKey);
    Event<const QString&> ButtonClick;
    Event<const QString&> ButtonMenuClick;

private:
    QAction* action(const QString& key) const;
    QToolBar* bar_;
    std::map<QString, QAction*> actions_;
};

// A menu of the window's menu bar, or an item of one. The caption "-" makes
// a separator.
class Menu {
public:
    Menu(Form* form, const QString& name, const QString& caption);
    Menu(Menu* parent, const QString& name, const QString& caption);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const QString& Name() const { return name_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    bool Checked() const;
    void setChecked(bool on);
    // What choosing the item does.
    void click();
    Event<> Click;

private:
    QMenu* submenu();
    QString name_;
    QString caption_;
    Form* form_ = nullptr;
    Menu* parent_ = nullptr;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
    std::unique_ptr<QObject> ctx_;
};

} // namespace forms
