/*
 * Builds each concrete control of the forms layer on a Qt widget: labels, text, check and option
 * boxes, frames, buttons, list and combo boxes, pictures, tab controls, progress and status bars,
 * tree and list views, grids, toolbars and menus. Each constructor creates its widget inside the
 * container's widget, hands it to Control and connects the widget's signals to lambdas parented to
 * ctx(), so the connections end with the control. Setters change the widget inside a CodeChange
 * guard, which the signal handlers test through fromCode(), and then raise the event once with
 * raise(); user actions reach the same events through raiseFromUser(). List-like controls keep
 * vectors parallel to the widget's rows, and the tree and list views own their node objects and
 * find them from Qt items through a pointer stored under a private data role. Bad indexes, keys
 * and values throw rt::Error.
 */
#include "forms/Controls.h"

#include "forms/Form.h"
#include "runtime/Error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace forms {

namespace {

// Shared by the index checks of list boxes, combo boxes, tab controls, status bars and list items;
// being noreturn, a caller can use it in a bare if with no else or return after it.
[[noreturn]] void badIndex() {
    throw rt::Error(381, QStringLiteral("Invalid property array index"));
}

// Raises an event when the user clicks a widget that has no click signal.
class ClickFilter : public QObject {
public:
    // Parented to the control's context object, so the filter is destroyed together with the
    // control whose event it holds by reference.
    ClickFilter(QObject* parent, Event<>& ev) : QObject(parent), ev_(ev) {}

protected:
    // Only a left-button release counts, so a right click or a press that is dragged off raises
    // nothing; returning false lets the widget still handle the event as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            ev_.raiseFromUser();
        return false;
    }

private:
    Event<>& ev_;
};

// CRLF is first folded to LF so existing pairs are not doubled: "a\r\nb\nc" becomes "a\nb\nc" and
// then "a\r\nb\r\nc", never "a\r\r\nb". A lone CR is left as it is.
QString toCrLf(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// Undoes toCrLf for the Qt editor, which works with LF line ends; lone LF and lone CR pass through
// unchanged.
QString toLf(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

} // namespace

// ---------------------------------------------------------------- Label

Label::Label(Container* parent, const QString& name, const QString& caption)
    : Control(parent, name, new QLabel(parent->containerWidget())) {
    // Plain-text format keeps a caption containing markup characters from being read as rich text;
    // QLabel has no click signal, so Click comes from the event filter.
    label_ = static_cast<QLabel*>(widget());
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->installEventFilter(new ClickFilter(ctx(), Click));
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    label_->setText(caption);
}

// 1 aligns right, 2 centres, and every other value, 0 included, aligns left; the text always
// starts at the top, as word wrap can make the caption several lines tall.
void Label::setAlignment(int alignment) {
    Qt::Alignment h = alignment == 1   ? Qt::AlignRight
                      : alignment == 2 ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Container* parent, const QString& name, Kind kind)
    : Control(parent, name,
              kind == MultiLine
                  ? static_cast<QWidget*>(new QPlainTextEdit(parent->containerWidget()))
                  : static_cast<QWidget*>(new QLineEdit(parent->containerWidget()))),
      kind_(kind) {
    // A multi-line box keeps Tab for moving focus instead of inserting a tab character; its
    // textChanged fires for code changes as well, hence the fromCode() test.
    if (kind_ == MultiLine) {
        multi_ = static_cast<QPlainTextEdit*>(widget());
        multi_->setTabChangesFocus(true);
        QObject::connect(multi_, &QPlainTextEdit::textChanged, ctx(), [this] {
            if (!fromCode())
                userChanged();
        });
    } else {
        // A single-line box reports textEdited, which Qt emits for typing but not for setText; the
        // fromCode() test is kept all the same.
        line_ = static_cast<QLineEdit*>(widget());
        if (kind_ == Password)
            line_->setEchoMode(QLineEdit::Password);
        QObject::connect(line_, &QLineEdit::textEdited, ctx(), [this] {
            if (!fromCode())
                userChanged();
        });
    }
}

// The multi-line text is read from last_, which userChanged fills with CRLF line ends, not from
// the editor, whose plain text uses LF.
QString TextBox::Text() const {
    return multi_ ? last_ : line_->text();
}

// textChanged can fire without the plain text differing, so a multi-line box compares the CRLF
// form with last_ and raises Change only on a real difference; typing Enter after "a" makes last_
// "a\r\n".
void TextBox::userChanged() {
    if (multi_) {
        const QString now = toCrLf(multi_->toPlainText());
        if (now == last_)
            return;
        last_ = now;
    }
    Change.raiseFromUser();
}

// Equal text does nothing and raises nothing. The widget is changed under the guard so its own
// signals stay silent, and the single Change below is raised only if the stored text really moved.
void TextBox::setText(const QString& text) {
    const QString before = Text();
    if (before == text)
        return;
    {
        CodeChange guard(*this);
        if (multi_) {
            last_ = text;
            multi_->setPlainText(toLf(text));
        } else {
            line_->setText(text);
        }
    }
    // The box may keep less than it was given (MaxLength).
    if (Text() != before)
        Change.raise();
}

// Read-only still lets the user select and copy; locked_ only records the value for reading back.
void TextBox::setLocked(bool locked) {
    locked_ = locked;
    if (multi_)
        multi_->setReadOnly(locked);
    else
        line_->setReadOnly(locked);
}

// Only the single-line box enforces the limit; 0 or less maps to 32767, Qt's own default maximum,
// and the multi-line box just records the value.
void TextBox::setMaxLength(int length) {
    maxLength_ = length;
    if (line_)
        line_->setMaxLength(length > 0 ? length : 32767);
}

// With no selection the caret position is the start; the multi-line cursor's selectionStart
// already equals its position in that case.
int TextBox::SelStart() const {
    if (multi_)
        return multi_->textCursor().selectionStart();
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

// Zero when nothing is selected, in either kind of box.
int TextBox::SelLength() const {
    if (multi_) {
        const auto c = multi_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return static_cast<int>(line_->selectedText().size());
}

// Moving the cursor also moves its anchor, so any selection is dropped and SelLength becomes 0.
void TextBox::setSelStart(int start) {
    if (multi_) {
        auto c = multi_->textCursor();
        c.setPosition(start);
        multi_->setTextCursor(c);
    } else {
        line_->setCursorPosition(start);
    }
}

// The selection grows from the current start: with SelStart 3, a length of 4 selects characters 3
// to 6; the multi-line cursor is first placed at the start, then moved with KeepAnchor.
void TextBox::setSelLength(int length) {
    const int start = SelStart();
    if (multi_) {
        auto c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    } else {
        line_->setSelection(start, length);
    }
}

QString TextBox::SelText() const {
    if (multi_)
        return multi_->textCursor().selectedText();
    return line_->selectedText();
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Container* parent, const QString& name, const QString& caption)
    : Control(parent, name, new QCheckBox(parent->containerWidget())) {
    // The check box's Value is kept in value_, not read back from the widget, since the widget's
    // state is changed internally below.
    box_ = static_cast<QCheckBox*>(widget());
    setCaption(caption);
    // A user click on a grey box (value 2) makes Qt move on to another state; any state but
    // unchecked is taken as 1 and tristate is switched off, so a click only ever yields 0 or 1.
    // The guard keeps the re-set from re-entering this handler.
    QObject::connect(box_, &QCheckBox::clicked, ctx(), [this] {
        if (fromCode())
            return;
        const int now = box_->checkState() == Qt::Unchecked ? 0 : 1;
        {
            CodeChange guard(*this);
            box_->setTristate(false);
            box_->setCheckState(now ? Qt::Checked : Qt::Unchecked);
        }
        value_ = now;
        Click.raiseFromUser();
    });
}

void CheckBox::setCaption(const QString& caption) {
    caption_ = caption;
    box_->setText(caption);
}

// Accepts 0, 1 and 2 and throws for anything else; returning the value lets setValue validate and
// compare in one step.
int CheckBox::ValidValue(int value) {
    if (value < 0 || value > 2)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    return value;
}

// Validation runs before the equality test, so an out-of-range value throws even when nothing
// would change. Tristate is switched on only for 2, the only state that needs it; Click is raised
// as a user's click would raise it.
void CheckBox::setValue(int value) {
    if (ValidValue(value) == value_)
        return;
    value_ = value;
    {
        CodeChange guard(*this);
        box_->setTristate(value == 2);
        box_->setCheckState(value == 0   ? Qt::Unchecked
                            : value == 1 ? Qt::Checked
                                         : Qt::PartiallyChecked);
    }
    Click.raise();
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Container* parent, const QString& name, const QString& caption)
    : Control(parent, name, new QRadioButton(parent->containerWidget())) {
    // Qt's own exclusivity is off: the group is the container's options_ list, handled in set(),
    // so buttons in different frames or pages form separate groups. Each button registers itself
    // on creation.
    button_ = static_cast<QRadioButton*>(widget());
    button_->setAutoExclusive(false);
    container()->options_.push_back(this);
    setCaption(caption);
    // With exclusivity off, a click on an already set button unchecks it in Qt; click() then sets
    // it back, so a user click always leaves the button set and raises Click.
    QObject::connect(button_, &QRadioButton::clicked, ctx(), [this] {
        if (!fromCode())
            userAction([this] { click(); });
    });
}

// Leaves the container's group without a pointer to the destroyed button.
OptionButton::~OptionButton() {
    std::erase(container()->options_, this);
}

void OptionButton::setCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

// Updates this button and, when it is set, clears every other set button of the same container
// under that button's own guard; the others raise no event. Clearing a button touches no other.
void OptionButton::set(bool value) {
    value_ = value;
    {
        CodeChange guard(*this);
        button_->setChecked(value);
    }
    if (!value)
        return;
    for (OptionButton* other : container()->options_) {
        if (other != this && other->value_) {
            other->value_ = false;
            CodeChange guard(*other);
            other->button_->setChecked(false);
        }
    }
}

// Nothing happens for an unchanged value; Click is raised only when the button becomes set, never
// when it is cleared.
void OptionButton::setValue(bool value) {
    if (value == value_)
        return;
    set(value);
    if (value)
        Click.raise();
}

// Raises Click even if the button was already set, as a repeated user click does.
void OptionButton::click() {
    set(true);
    Click.raise();
}

// ---------------------------------------------------------------- Frame

Frame::Frame(Container* parent, const QString& name, const QString& caption)
    : Control(parent, name, new QGroupBox(parent->containerWidget())) {
    // The group box itself is the container widget, so child controls become its children and move
    // with it.
    box_ = static_cast<QGroupBox*>(widget());
    setCaption(caption);
}

void Frame::setCaption(const QString& caption) {
    caption_ = caption;
    box_->setTitle(caption);
}

// Style 0 gives a flat box with its border removed by a style sheet; any other value restores the
// style's own frame by clearing the sheet.
void Frame::setBorderStyle(int style) {
    box_->setFlat(style == 0);
    box_->setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: none; }") : QString());
}

// Children are created in the group box's own coordinates.
QWidget* Frame::containerWidget() {
    return box_;
}
// The twips origin is the box's top-left corner, title area included, so children are placed from
// the frame's outer corner.
QPoint Frame::origin() const {
    return {};
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Container* parent, const QString& name, const QString& caption)
    : Control(parent, name, new QPushButton(parent->containerWidget())) {
    // autoDefault is off so that gaining focus does not make the button the dialog's default
    // button.
    button_ = static_cast<QPushButton*>(widget());
    button_->setAutoDefault(false);
    setCaption(caption);
    QObject::connect(button_, &QPushButton::clicked, ctx(), [this] { Click.raiseFromUser(); });
}

void CommandButton::setCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

// Only True raises Click, the way assigning True to a command button's Value clicks it; False does
// nothing and no value is kept.
void CommandButton::setValue(bool value) {
    if (value)
        Click.raise();
}

// Icons are always shown at 24 by 24 pixels, whatever size the icon was given.
void CommandButton::setPicture(const QIcon& icon) {
    button_->setIcon(icon);
    button_->setIconSize(QSize(24, 24));
}

// The flag lives only as a dynamic Qt property on the push button.
void CommandButton::setDefault(bool on) {
    button_->setProperty("vornDefault", on);
}
void CommandButton::setCancel(bool on) {
    button_->setProperty("vornCancel", on);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Container* parent, const QString& name, Kind kind)
    : Control(parent, name, new QListWidget(parent->containerWidget())), kind_(kind) {
    // Single allows one selected row, MultiSimple toggles a row per click, and any other kind
    // extends the selection with Shift and Ctrl. itemSelectionChanged also fires for code changes,
    // hence the fromCode() test.
    list_ = static_cast<QListWidget*>(widget());
    list_->setSelectionMode(kind == Single        ? QAbstractItemView::SingleSelection
                            : kind == MultiSimple ? QAbstractItemView::MultiSelection
                                                  : QAbstractItemView::ExtendedSelection);
    QObject::connect(list_, &QListWidget::itemSelectionChanged, ctx(), [this] {
        if (!fromCode())
            Click.raiseFromUser();
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, ctx(),
                     [this] { DblClick.raiseFromUser(); });
}

// Valid indexes run from 0 to ListCount() - 1; anything else throws.
void ListBox::checkIndex(int index) const {
    if (index < 0 || index >= ListCount())
        badIndex();
}

// A negative or too-large index appends: with 3 items, index 7 inserts at 3. itemData_ stays
// parallel to the rows with 0 for the new one, and the guard keeps any selection change from the
// insert silent.
void ListBox::AddItem(const QString& text, int index) {
    if (index < 0 || index > ListCount())
        index = ListCount();
    CodeChange guard(*this);
    list_->insertItem(index, text);
    itemData_.insert(itemData_.begin() + index, 0);
    newIndex_ = index;
}

void ListBox::RemoveItem(int index) {
    checkIndex(index);
    // Taken before the removal, because Qt then moves the current row to a neighbour and the
    // removed index would no longer be reported.
    const bool wasCurrent = index == ListIndex();
    CodeChange guard(*this);
    delete list_->takeItem(index);
    itemData_.erase(itemData_.begin() + index);
    // Qt moves the current item (and in a single-selection list the
    // selection) to a neighbour; the removed item leaves none instead.
    if (wasCurrent) {
        // In a single-selection list the neighbour Qt selected is unselected as well; a
        // multi-selection list keeps its other selections and only loses its current row.
        if (kind_ == Single)
            list_->selectionModel()->clear();
        else
            list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

// Empties the list and its item data silently; no Click is raised.
void ListBox::Clear() {
    CodeChange guard(*this);
    list_->clear();
    itemData_.clear();
    newIndex_ = -1;
}

int ListBox::ListCount() const {
    return list_->count();
}

QString ListBox::List(int index) const {
    // Reading past the end gives empty text, as Visual Basic's list box does.
    if (index < 0 || index >= ListCount())
        return QString();
    return list_->item(index)->text();
}

// Unlike reading, writing past the end throws.
void ListBox::setList(int index, const QString& text) {
    checkIndex(index);
    list_->item(index)->setText(text);
}

// Item data defaults to 0 for every added item.
long ListBox::ItemData(int index) const {
    checkIndex(index);
    return itemData_[static_cast<std::size_t>(index)];
}

void ListBox::setItemData(int index, long data) {
    checkIndex(index);
    itemData_[static_cast<std::size_t>(index)] = data;
}

// The current row, which in a multi-selection list need not be selected; -1 when there is none.
int ListBox::ListIndex() const {
    return list_->currentRow();
}

// -1 is valid and means no current row. A single list returns early only when the index is current
// and already selected, so a current but unselected row is selected again and raises Click.
// Multi-selection lists move the current row without touching the selection.
void ListBox::setListIndex(int index) {
    if (index < -1 || index >= ListCount())
        badIndex();
    if (index == ListIndex() && (kind_ != Single || index < 0 || Selected(index)))
        return;
    {
        CodeChange guard(*this);
        if (kind_ == Single) {
            list_->clearSelection();
            list_->setCurrentRow(index);
            if (index >= 0)
                list_->item(index)->setSelected(true);
        } else {
            list_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
    }
    Click.raise();
}

// With no current row List(-1) gives empty text.
QString ListBox::Text() const {
    return List(ListIndex());
}

bool ListBox::Selected(int index) const {
    checkIndex(index);
    return list_->item(index)->isSelected();
}

// Selecting in a single list makes that row the only selected one and the current row; unselecting
// just clears it. An unchanged state raises nothing.
void ListBox::setSelected(int index, bool selected) {
    checkIndex(index);
    if (Selected(index) == selected)
        return;
    {
        CodeChange guard(*this);
        if (kind_ == Single && selected) {
            list_->clearSelection();
            list_->setCurrentRow(index);
        }
        list_->item(index)->setSelected(selected);
    }
    Click.raise();
}

int ListBox::SelCount() const {
    return static_cast<int>(list_->selectedItems().size());
}

// The row at the viewport's top-left pixel is the first row shown; an empty list reports 0.
int ListBox::TopIndex() const {
    auto* item = list_->itemAt(0, 0);
    return item ? list_->row(item) : 0;
}

// ---------------------------------------------------------------- ComboBox

namespace {

// QComboBox::setEditable builds the drop-down popup at once to give its list
// a scroll bar, and the line edit a completer; with dozens of editable boxes
// in windows that may never be shown, that is most of their start-up. The
// line edit is set directly, the scroll bar when the list first drops down,
// and the boxes complete nothing: a line edit that already has a completer
// gets none built for it.
class ComboWidget : public QComboBox {
public:
    // Only editable boxes get the custom line edit; the palette is copied so it looks like Qt's
    // own.
    ComboWidget(bool editable, QWidget* parent) : QComboBox(parent) {
        if (editable) {
            // A single completer serves every box, since each edit drops it right after
            // setLineEdit has seen it.
            static QCompleter* const stand_in = new QCompleter;
            auto* edit = new QLineEdit(this);
            edit->setPalette(palette());
            edit->setCompleter(stand_in);
            setLineEdit(edit);
            // Removing it leaves the box with no completion at all.
            edit->setCompleter(nullptr);
        }
    }

    // The scroll bar policy is applied on each drop-down of an editable box, before Qt builds the
    // popup.
    void showPopup() override {
        if (isEditable())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QComboBox::showPopup();
    }
};

} // namespace

ComboBox::ComboBox(Container* parent, const QString& name, Kind kind)
    : Control(parent, name, new ComboWidget(kind == DropdownCombo, parent->containerWidget())),
      kind_(kind) {
    // NoInsert keeps Enter from adding the typed text as a new item; watchInput makes focus and
    // keys in the inner line edit reach GotFocus, LostFocus and KeyPress.
    combo_ = static_cast<QComboBox*>(widget());
    combo_->setMaxVisibleItems(12);
    if (kind == DropdownCombo) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        watchInput(combo_->lineEdit());
        // Typing keeps text_ as typed and points listIndex_ at the first item equal to it ignoring
        // case, else -1: with items "Red" and "Blue", typing "blue" gives text_ "blue" and
        // listIndex_ 1.
        QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, ctx(),
                         [this](const QString& t) {
                             if (fromCode())
                                 return;
                             text_ = t;
                             listIndex_ = -1;
                             for (int i = 0; i < ListCount(); ++i)
                                 if (List(i).compare(t, Qt::CaseInsensitive) == 0) {
                                     listIndex_ = i;
                                     break;
                                 }
                             Change.raiseFromUser();
                         });
    }
    // A pick from the list sets both index and text and puts the item's text into the editor, then
    // raises Click rather than Change.
    QObject::connect(combo_, &QComboBox::activated, ctx(), [this](int index) {
        if (fromCode())
            return;
        listIndex_ = index;
        text_ = List(index);
        {
            CodeChange guard(*this);
            combo_->setCurrentIndex(index);
            if (kind_ == DropdownCombo)
                combo_->setEditText(text_);
        }
        Click.raiseFromUser();
    });
    {
        CodeChange guard(*this);
        combo_->setCurrentIndex(-1);
    }
}

void ComboBox::checkIndex(int index) const {
    if (index < 0 || index >= ListCount())
        badIndex();
}

// An insert at or before the chosen item moves the choice up: with listIndex_ 2, an insert at 1
// makes it 3, and an insert at 3 leaves it. keepChoice then undoes any current item Qt picked on
// its own.
void ComboBox::AddItem(const QString& text, int index) {
    if (index < 0 || index > ListCount())
        index = ListCount();
    CodeChange guard(*this);
    combo_->insertItem(index, text);
    itemData_.insert(itemData_.begin() + index, 0);
    if (listIndex_ >= index)
        ++listIndex_;
    keepChoice();
    newIndex_ = index;
}

// Brings the widget back in line with listIndex_ and text_, which stay the source of truth for
// Text and ListIndex.
void ComboBox::keepChoice() {
    // The first item of an empty box becomes current by itself; long lists
    // are filled at start-up, so nothing is set that is already so.
    if (combo_->currentIndex() != listIndex_)
        combo_->setCurrentIndex(listIndex_);
    if (kind_ == DropdownCombo && combo_->currentText() != text_)
        combo_->setEditText(text_);
}

// Appends in one call; an empty list changes nothing. Appending never moves the chosen index, and
// newIndex_ is the last row.
void ComboBox::AddItems(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    CodeChange guard(*this);
    combo_->addItems(texts);
    itemData_.resize(itemData_.size() + static_cast<std::size_t>(texts.size()), 0);
    keepChoice();
    newIndex_ = ListCount() - 1;
}

// Both ends are included: from 1 to 3 adds "1", "2" and "3"; from greater than to adds nothing.
void AddNumbers(ComboBox& box, int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts.append(QString::number(i));
    box.AddItems(texts);
}

// Removing the chosen item leaves no choice; removing one before it shifts it down, so listIndex_
// 4 becomes 3 after removing 2. A drop-down list's text follows its item, empty when none, while a
// combo keeps its typed text.
void ComboBox::RemoveItem(int index) {
    checkIndex(index);
    CodeChange guard(*this);
    combo_->removeItem(index);
    itemData_.erase(itemData_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    if (kind_ == DropdownList)
        text_ = List(listIndex_);
    combo_->setCurrentIndex(listIndex_);
    if (kind_ == DropdownCombo)
        combo_->setEditText(text_);
}

// Drops items, item data, choice and text together and raises nothing.
void ComboBox::Clear() {
    CodeChange guard(*this);
    combo_->clear();
    itemData_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    if (kind_ == DropdownCombo)
        combo_->setEditText(QString());
}

int ComboBox::ListCount() const {
    return combo_->count();
}

// Out-of-range reads, -1 included, give empty text; Text and setListIndex rely on that.
QString ComboBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        return QString();
    return combo_->itemText(index);
}

long ComboBox::ItemData(int index) const {
    checkIndex(index);
    return itemData_[static_cast<std::size_t>(index)];
}

void ComboBox::setItemData(int index, long data) {
    checkIndex(index);
    itemData_[static_cast<std::size_t>(index)] = data;
}

// Accepts -1 to ListCount() - 1 and raises nothing for the current index. The text becomes the
// item's own, or empty for -1, and Click is raised.
void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= ListCount())
        badIndex();
    if (index == listIndex_)
        return;
    listIndex_ = index;
    text_ = List(index);
    {
        CodeChange guard(*this);
        combo_->setCurrentIndex(index);
        if (kind_ == DropdownCombo)
            combo_->setEditText(text_);
    }
    Click.raise();
}

// A drop-down list shows only item text; the other kinds return the stored text, which may match
// no item.
QString ComboBox::Text() const {
    return kind_ == DropdownList ? List(listIndex_) : text_;
}

// The first item equal to the text ignoring case is looked up. A drop-down list with no match
// throws unless the text is empty, and otherwise becomes setListIndex, raising Click.
void ComboBox::setText(const QString& text) {
    int match = -1;
    for (int i = 0; i < ListCount(); ++i)
        if (List(i).compare(text, Qt::CaseInsensitive) == 0) {
            match = i;
            break;
        }
    if (kind_ == DropdownList) {
        if (match < 0 && !text.isEmpty())
            throw rt::Error(383, QStringLiteral("'Text' property is read-only"));
        setListIndex(match);
        return;
    }
    // For the editable kinds the test is exact, so "blue" over "Blue" is a change; the text is
    // kept as given, not in the item's case, and Change is raised.
    if (text == text_)
        return;
    text_ = text;
    listIndex_ = match;
    {
        CodeChange guard(*this);
        combo_->setCurrentIndex(match);
        combo_->setEditText(text);
    }
    Change.raise();
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Container* parent, const QString& name)
    : Control(parent, name, new QLabel(parent->containerWidget())) {
    // Like Label, the picture box gets Click from the event filter.
    label_ = static_cast<QLabel*>(widget());
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->installEventFilter(new ClickFilter(ctx(), Click));
}

// Scaling is reapplied so a new picture follows the current Stretch setting.
void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    label_->setPixmap(picture);
    label_->setScaledContents(stretch_);
}

void PictureBox::setStretch(bool stretch) {
    stretch_ = stretch;
    label_->setScaledContents(stretch);
}

// Always writes BMP whatever the path's extension; an empty picture or a failed write throws the
// path error with the path in its message.
void PictureBox::SavePicture(const std::filesystem::path& path) const {
    if (picture_.isNull() || !picture_.toImage().save(QString::fromStdString(path.string()), "BMP"))
        throw rt::Error(rt::Error::PathFileAccess, QStringLiteral("Could not write the picture ") +
                                                       QString::fromStdString(path.string()));
}

// ---------------------------------------------------------------- TabControl

namespace {

// Where the pages sit inside the tab control, known before the control has
// been laid out: Qt lays out a hidden tab widget only when it is shown, but
// windows place their controls while still hidden.
class TabWidget : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    // The page's top-left corner is asked of the style from the widget's current options, which
    // needs no layout; that is how origin() works on a hidden window.
    QPoint pageOffset() const {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
    }
};

// Tabs of equal width with wrapped captions.
class RowTabStyle : public QProxyStyle {
public:
    RowTabStyle(const QTabWidget* tabs, int perRow) : tabs_(tabs), perRow_(perRow) {}

    // Only tab-bar tabs are resized. Each tab is as wide as tabWidth() and grows one line spacing
    // per extra wrapped line: a 404-pixel tab control with 4 per row gives 100-pixel tabs, 88
    // pixels of text room, and a caption wrapped to two lines adds one line.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (type != CT_TabBarTab || !tab)
            return s;
        const int width = tabWidth();
        const QString text = wrapText(tab->text, tab->fontMetrics, textRoom(width, widget));
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        return {width, s.height() + (lines - 1) * tab->fontMetrics.lineSpacing()};
    }

    // The label is wrapped to the tab's real width and drawn from a copy, so the option Qt passed
    // in is left untouched.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (element == CE_TabBarTabLabel && tab) {
            QStyleOptionTab copy(*tab);
            copy.text = wrapText(tab->text, tab->fontMetrics, textRoom(tab->rect.width(), widget));
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Narrow side margins leave room for a second line of a caption.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // 12 pixels in all for both side margins of a tab.
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    // Based on the tab control's current width, so tab sizes follow when it is resized; perRow_ is
    // at least 1.
    int tabWidth() const { return (tabs_->width() - 4) / perRow_; }
    int textRoom(int tabWidth, const QWidget* widget) const {
        return tabWidth - pixelMetric(PM_TabBarTabHSpace, nullptr, widget);
    }
    const QTabWidget* tabs_;
    int perRow_;
};

} // namespace

// Text that fits is returned as it is. Otherwise words are laid greedily, a word that would
// overflow starting a new line: "Open Orders Today" where only "Open Orders" fits gives "Open
// Orders\nToday". A single word wider than the room keeps its own line unbroken, and runs of
// spaces fold to one.
QString wrapText(const QString& text, const QFontMetrics& fm, int width) {
    const auto widthOf = [&fm](const QString& s) {
        // Measured with mnemonics shown, so an "&" that marks a shortcut adds no width.
        return fm.size(Qt::TextShowMnemonic, s).width();
    };
    if (widthOf(text) <= width)
        return text;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || widthOf(candidate) <= width) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// One tab page as a container: children go into the page widget and share the tab control's form.
class TabControl::Page : public Container {
public:
    Page(TabControl& owner, QWidget* w) : owner_(owner), w_(w) {}
    Form& form() override { return owner_.form(); }
    QWidget* containerWidget() override { return w_; }
    // Children are placed from the tab control's own corner, as on the
    // Windows tabbed dialog control: the page lies below the tab row.
    QPoint origin() const override {
        // The page offset is negated, so design coordinates start at the tab control's corner:
        // with the page at (2, 30), a child at design pixel (10, 40) sits at (8, 10) on the page,
        // before scaling.
        return -static_cast<const TabWidget*>(owner_.tabs_)->pageOffset();
    }

private:
    TabControl& owner_;
    QWidget* w_;
};

// Pages get placeholder captions "Tab 0", "Tab 1" and so on, and all start visible. The
// currentChanged connection is made only after the pages exist, so Qt's move to the first page
// while they are added raises nothing.
TabControl::TabControl(Container* parent, const QString& name, int tabs)
    : Control(parent, name, new TabWidget(parent->containerWidget())) {
    tabs_ = static_cast<QTabWidget*>(widget());
    for (int i = 0; i < tabs; ++i) {
        auto* w = new QWidget;
        tabs_->addTab(w, QStringLiteral("Tab %1").arg(i));
        pages_.push_back(std::make_unique<Page>(*this, w));
        visible_.push_back(true);
    }
    QObject::connect(tabs_, &QTabWidget::currentChanged, ctx(), [this](int i) {
        if (!fromCode())
            userAction([this, i] { userChanged(i); });
    });
}

TabControl::~TabControl() {
    // The bar may not outlive the style it draws with.
    tabs_->tabBar()->setStyle(nullptr);
}

// Eliding, scroll buttons and stretching are turned off so every tab keeps the width and height
// the row style gives it. The bar is switched to the new style before rowStyle_ replaces the old
// one, so the bar never holds a style already destroyed.
void TabControl::setTabsPerRow(int perRow) {
    QTabBar* bar = tabs_->tabBar();
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(false);
    bar->setExpanding(false);
    auto style =
        std::make_unique<RowTabStyle>(static_cast<QTabWidget*>(tabs_), std::max(perRow, 1));
    bar->setStyle(style.get());
    rowStyle_ = std::move(style);
}

// The bar's preferred height, converted from screen pixels back to twips.
int TabControl::TabHeight() const {
    return fromScreen(tabs_->tabBar()->sizeHint().height());
}

int TabControl::Tabs() const {
    return static_cast<int>(pages_.size());
}

void TabControl::checkIndex(int index) const {
    if (index < 0 || index >= Tabs())
        badIndex();
}

// Gives the container of a tab, 0-based, for placing controls on that page.
Container* TabControl::page(int index) {
    checkIndex(index);
    return pages_[static_cast<std::size_t>(index)].get();
}

// A negative index (no tab) or the current one raises nothing; Click receives the tab that was
// current before.
void TabControl::userChanged(int qtIndex) {
    if (qtIndex < 0 || qtIndex == current_)
        return;
    const int previous = current_;
    current_ = qtIndex;
    Click.raise(previous);
}

// Switches the tab from code and raises Click with the previous tab, as the user's switch would.
void TabControl::setTab(int index) {
    checkIndex(index);
    if (index == current_)
        return;
    const int previous = current_;
    current_ = index;
    {
        CodeChange guard(*this);
        tabs_->setCurrentIndex(index);
    }
    Click.raise(previous);
}

QString TabControl::TabCaption(int index) const {
    checkIndex(index);
    return tabs_->tabText(index);
}

void TabControl::setTabCaption(int index, const QString& caption) {
    checkIndex(index);
    tabs_->setTabText(index, caption);
}

bool TabControl::TabVisible(int index) const {
    checkIndex(index);
    return visible_[static_cast<std::size_t>(index)];
}

// visible_ keeps the flag as set, separate from what Qt shows; hiding is done under the guard so
// Qt's own switch is read back below instead of being raised as a user action.
void TabControl::setTabVisible(int index, bool visible) {
    checkIndex(index);
    visible_[static_cast<std::size_t>(index)] = visible;
    {
        CodeChange guard(*this);
        tabs_->setTabVisible(index, visible);
    }
    // Hiding the current tab makes Qt show another one: that is a change of
    // the current tab like any other.
    userChanged(tabs_->currentIndex());
}

bool TabControl::TabEnabled(int index) const {
    checkIndex(index);
    return tabs_->isTabEnabled(index);
}

// Disabled tabs stay shown and keep their captions.
void TabControl::setTabEnabled(int index, bool enabled) {
    checkIndex(index);
    tabs_->setTabEnabled(index, enabled);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Container* parent, const QString& name)
    : Control(parent, name, new QProgressBar(parent->containerWidget())) {
    // Text on the bar is hidden; update() pushes the starting range and value.
    bar_ = static_cast<QProgressBar*>(widget());
    bar_->setTextVisible(false);
    update();
}

// QProgressBar takes whole numbers, so the doubles are truncated: a range of 0 to 2.5 becomes 0 to
// 2.
void ProgressBar::update() {
    bar_->setRange(static_cast<int>(min_), static_cast<int>(max_));
    bar_->setValue(static_cast<int>(value_));
}

// A minimum above the maximum throws; a value below the new minimum is raised to it: with max 100
// and value 10, setMin(20) makes the value 20.
void ProgressBar::setMin(double v) {
    if (v > max_)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    min_ = v;
    if (value_ < min_)
        value_ = min_;
    update();
}

// A maximum below the minimum throws; a value above it is lowered to it.
void ProgressBar::setMax(double v) {
    if (v < min_)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    max_ = v;
    if (value_ > max_)
        value_ = max_;
    update();
}

// Unlike Min and Max, an out-of-range value throws rather than being clamped.
void ProgressBar::setValue(double v) {
    if (v < min_ || v > max_)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    value_ = v;
    update();
}

// ---------------------------------------------------------------- StatusBar

struct StatusBar::Panel {
    // The label is owned by the status bar widget once added; style decides whether tick()
    // rewrites it.
    QLabel* label;
    PanelStyle style;
};

// The widget becomes the form's main-window status bar. The timer is a child of the context
// object, so it stops with the control, and refreshes date and time panels every 1000 ms.
StatusBar::StatusBar(Form* form, const QString& name) : Control(form, name, new QStatusBar) {
    form->window()->setStatusBar(static_cast<QStatusBar*>(widget()));
    auto* timer = new QTimer(ctx());
    QObject::connect(timer, &QTimer::timeout, ctx(), [this] { tick(); });
    timer->start(1000);
}

StatusBar::~StatusBar() = default;

// A positive width sets the panel's minimum width. Text panels get stretch 1 and share spare room;
// the others take only what they need. tick() fills a new date or time panel at once, and the
// return is the new panel's 1-based number.
int StatusBar::addPanel(const QString& text, PanelStyle style, int widthTwips) {
    auto* label = new QLabel(text);
    label->setFrameShape(QFrame::StyledPanel);
    if (widthTwips > 0)
        label->setMinimumWidth(toScreen(widthTwips));
    static_cast<QStatusBar*>(widget())->addPermanentWidget(label, style == sbrText ? 1 : 0);
    panels_.push_back(std::make_unique<Panel>(Panel{label, style}));
    tick();
    return PanelCount();
}

// Panel numbers are 1-based: 1 to PanelCount().
QString StatusBar::PanelText(int index) const {
    if (index < 1 || index > PanelCount())
        badIndex();
    return panels_[static_cast<std::size_t>(index - 1)]->label->text();
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (index < 1 || index > PanelCount())
        badIndex();
    panels_[static_cast<std::size_t>(index - 1)]->label->setText(text);
}

// Only date and time panels are rewritten, each in the locale's short format, so text set on them
// is replaced within a second; other panels are left alone.
void StatusBar::tick() {
    for (auto& p : panels_) {
        if (p->style == sbrDate)
            p->label->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        else if (p->style == sbrTime)
            p->label->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    }
}

// ---------------------------------------------------------------- TreeView

namespace {
// Column 0 of each tree or list item carries a pointer to its owning TreeNode or ListItem under
// this role.
constexpr int NodeRole = Qt::UserRole + 1;
// The caller chooses the type; a null item, or one with nothing stored, gives null.
template <class T> T* itemObject(QTreeWidgetItem* item) {
    return item ? static_cast<T*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

// Every in-place edit, whatever starts it, passes through edit(); an edit
// about to begin is put to the owner first, which may refuse it.
class LabelEditTree : public QTreeWidget {
public:
    using QTreeWidget::edit;
    using QTreeWidget::QTreeWidget;
    // Asked before an edit opens, with the item and whether the user started it; returning false
    // keeps the editor closed.
    std::function<bool(QTreeWidgetItem* item, bool fromUser)> mayEdit;
    // Set while StartLabelEdit opens an edit that was already asked about.
    bool approved = false;

protected:
    // The same conditions under which the base class opens an editor are checked first, so the
    // owner is asked only about an edit that would really start, not about one already open.
    // editItem passes AllEditTriggers, which is how an edit from code is told apart.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const bool starts = index.isValid() && trigger != NoEditTriggers &&
                            (trigger == AllEditTriggers || (editTriggers() & trigger)) &&
                            (model()->flags(index) & Qt::ItemIsEditable) && !indexWidget(index);
        if (starts && !approved && mayEdit &&
            !mayEdit(itemFromIndex(index), trigger != AllEditTriggers))
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }
};
} // namespace

// text_ is set first and the tree's signals are blocked, so itemEdited never takes the change for
// a user's edit.
void TreeNode::setText(const QString& text) {
    text_ = text;
    QSignalBlocker block(tree_->tree_);
    item_->setText(0, text);
}

bool TreeNode::Expanded() const {
    return item_->isExpanded();
}
void TreeNode::setExpanded(bool expanded) {
    item_->setExpanded(expanded);
}
bool TreeNode::Selected() const {
    return item_->isSelected();
}
int TreeNode::Children() const {
    return item_->childCount();
}
TreeNode* TreeNode::Child() const {
    // The first child, or null when there is none.
    return item_->childCount() ? itemObject<TreeNode>(item_->child(0)) : nullptr;
}

// Looks in the parent, or among the top-level items for a root node; past the last sibling the
// item is null, so null is returned.
TreeNode* TreeNode::Next() const {
    QTreeWidgetItem* p = item_->parent();
    const int i = p ? p->indexOfChild(item_) : item_->treeWidget()->indexOfTopLevelItem(item_);
    QTreeWidgetItem* n = p ? p->child(i + 1) : item_->treeWidget()->topLevelItem(i + 1);
    return itemObject<TreeNode>(n);
}

// Positions are 1-based in nodes_, which is the order nodes were added, not their order in the
// tree; 0 for a node not found there.
int TreeNode::Index() const {
    const auto& nodes = tree_->nodes_;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

void TreeNode::setIcon(const QIcon& icon) {
    item_->setIcon(0, icon);
}

void TreeNode::setBold(bool bold) {
    QFont f = item_->font(0);
    f.setBold(bold);
    item_->setFont(0, f);
}

// The tree's edit hook calls mayEdit with the node of the item. Headers are hidden, there is one
// column, and editing is off until setLabelEdit turns it on.
TreeView::TreeView(Container* parent, const QString& name)
    : Control(parent, name, new LabelEditTree(parent->containerWidget())) {
    tree_ = static_cast<QTreeWidget*>(widget());
    static_cast<LabelEditTree*>(tree_)->mayEdit = [this](QTreeWidgetItem* item, bool fromUser) {
        return mayEdit(itemObject<TreeNode>(item), fromUser);
    };
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(tree_, &QTreeWidget::itemClicked, ctx(), [this](QTreeWidgetItem* item) {
        if (auto* n = itemObject<TreeNode>(item))
            NodeClick.raiseFromUser(*n);
    });
    // The current item also changes on mouse presses, which itemClicked already reports, so only
    // moves with no button down raise NodeClick; code changes are skipped.
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, ctx(), [this](QTreeWidgetItem* item) {
        // Keyboard moves; mouse presses are reported by the click itself.
        if (fromCode() || QApplication::mouseButtons() != Qt::NoButton)
            return;
        if (auto* n = itemObject<TreeNode>(item))
            NodeClick.raiseFromUser(*n);
    });
    // itemChanged fires for any change of an item, icon and font included; itemEdited picks out
    // real text edits.
    QObject::connect(tree_, &QTreeWidget::itemChanged, ctx(),
                     [this](QTreeWidgetItem* item) { itemEdited(item); });
}

TreeView::~TreeView() = default;

// A non-empty key must be new, and a non-empty relative key must name an existing node; both
// checks throw before anything is created, so a failed call leaves the tree as it was. Empty keys
// may repeat and are never indexed.
TreeNode& TreeView::addNode(const QString& relativeKey, int relationship, const QString& key,
                            const QString& text) {
    if (!key.isEmpty() && byKey_.count(key))
        throw rt::Error(35602, QStringLiteral("Key is not unique in collection"));
    TreeNode* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = node(relativeKey);
        if (!relative)
            throw rt::Error(35601, QStringLiteral("Element not found"));
    }
    auto node = std::make_unique<TreeNode>();
    node->tree_ = this;
    node->key_ = key;
    node->text_ = text;
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, NodeRole, QVariant::fromValue<void*>(node.get()));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    node->item_ = item;

    // The guard and the signal blocker keep the insertion from raising NodeClick or reaching
    // itemEdited.
    CodeChange guard(*this);
    QSignalBlocker block(tree_);
    // Without a relative, tvwFirst puts the node first among the roots and anything else appends
    // it.
    if (!relative) {
        if (relationship == tvwFirst)
            tree_->insertTopLevelItem(0, item);
        else
            tree_->addTopLevelItem(item);
    } else if (relationship == tvwChild) {
        // tvwChild makes the node the last child of its relative.
        relative->item_->addChild(item);
        node->parent_ = relative;
    } else {
        // Otherwise the node becomes a sibling of the relative: with the relative at 2 of 5,
        // tvwFirst inserts at 0, tvwNext at 3, tvwPrevious at 2 and any other value at 5, the end.
        QTreeWidgetItem* r = relative->item_;
        QTreeWidgetItem* p = r->parent();
        node->parent_ = relative->parent_;
        const int at = p ? p->indexOfChild(r) : tree_->indexOfTopLevelItem(r);
        const int count = p ? p->childCount() : tree_->topLevelItemCount();
        int pos = count;
        if (relationship == tvwFirst)
            pos = 0;
        else if (relationship == tvwNext)
            pos = at + 1;
        else if (relationship == tvwPrevious)
            pos = at;
        if (p)
            p->insertChild(pos, item);
        else
            tree_->insertTopLevelItem(pos, item);
    }
    // Taken before the move; moving the unique_ptr into nodes_ keeps the node at the same address.
    TreeNode& result = *node;
    if (!key.isEmpty())
        byKey_[key] = node.get();
    nodes_.push_back(std::move(node));
    return result;
}

// Only non-empty keys are stored, so an empty or unknown key gives null.
TreeNode* TreeView::node(const QString& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

// 1-based in the order nodes were added; out-of-range indexes throw.
TreeNode& TreeView::node(int index) const {
    if (index < 1 || index > NodeCount())
        throw rt::Error(35600, QStringLiteral("Index out of bounds"));
    return *nodes_[static_cast<std::size_t>(index - 1)];
}

// Walks the Qt children, so it must run before the item is deleted. Each node in the subtree loses
// its key entry and is marked by a null item_ for removal from nodes_.
void TreeView::forget(TreeNode* n) {
    for (int i = 0; i < n->item_->childCount(); ++i)
        forget(itemObject<TreeNode>(n->item_->child(i)));
    if (!n->key_.isEmpty())
        byKey_.erase(n->key_);
    n->item_ = nullptr;
}

// The order matters: the subtree is marked while its items still exist, deleting the item then
// deletes all its descendant items, and the erase destroys every marked node. Indexes of nodes
// added later move down.
void TreeView::removeNode(const QString& key) {
    TreeNode* n = node(key);
    if (!n)
        throw rt::Error(35601, QStringLiteral("Element not found"));
    QTreeWidgetItem* item = n->item_;
    CodeChange guard(*this);
    QSignalBlocker block(tree_);
    forget(n);
    delete item;
    std::erase_if(nodes_, [](const auto& p) { return p->item_ == nullptr; });
}

// Clears items, keys and nodes together without raising events.
void TreeView::clearNodes() {
    CodeChange guard(*this);
    QSignalBlocker block(tree_);
    tree_->clear();
    byKey_.clear();
    nodes_.clear();
}

// labelEdit_ takes precedence over the tree's current item when it is set.
TreeNode* TreeView::SelectedItem() const {
    if (labelEdit_)
        return labelEdit_;
    return itemObject<TreeNode>(tree_->currentItem());
}

// Null clears the current item; the guard keeps the change from raising NodeClick.
void TreeView::setSelectedItem(TreeNode* n) {
    CodeChange guard(*this);
    tree_->setCurrentItem(n ? n->item_ : nullptr);
}

// When on, an edit starts on double-click or on the platform's edit key; when off nothing starts
// it but StartLabelEdit.
void TreeView::setLabelEdit(bool on) {
    tree_->setEditTriggers(
        on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed)
           : QAbstractItemView::NoEditTriggers);
}

// The owner is asked first as a code action; approved is held only across editItem, so the edit
// hook does not ask a second time. Nothing happens without a current item or when BeforeLabelEdit
// cancels.
void TreeView::StartLabelEdit() {
    auto* item = tree_->currentItem();
    if (!item || !mayEdit(itemObject<TreeNode>(item), false))
        return;
    auto* tree = static_cast<LabelEditTree*>(tree_);
    tree->approved = true;
    tree_->editItem(item, 0);
    tree->approved = false;
}

// A handler refuses by setting cancel to any value other than 0; a user-started edit raises the
// event as a user action.
bool TreeView::mayEdit(TreeNode* node, bool fromUser) {
    int cancel = 0;
    LabelEditScope scope(*this, node);
    if (fromUser)
        BeforeLabelEdit.raiseFromUser(cancel);
    else
        BeforeLabelEdit.raise(cancel);
    return cancel == 0;
}

// Items without a node, changes from code and changes that left the text alone are ignored. The
// handler may cancel or alter newText: if the user types "Foo" and the handler sets "Bar", node
// and item show "Bar"; a cancel puts the old text back. The blocker keeps that final setText from
// coming back here.
void TreeView::itemEdited(QTreeWidgetItem* item) {
    TreeNode* n = itemObject<TreeNode>(item);
    if (!n || fromCode() || item->text(0) == n->text_)
        return;
    int cancel = 0;
    QString newText = item->text(0);
    {
        LabelEditScope scope(*this, n);
        AfterLabelEdit.raiseFromUser(cancel, newText);
    }
    if (!cancel)
        n->text_ = newText;
    QSignalBlocker block(tree_);
    item->setText(0, n->text_);
}

// ---------------------------------------------------------------- ListView

QString ListItem::Text() const {
    return item_->text(0);
}
void ListItem::setText(const QString& text) {
    item_->setText(0, text);
}

// Sub-items start at 1; an index the item has no column for reads as empty text.
QString ListItem::SubItem(int index) const {
    return index >= 1 && index < item_->columnCount() ? item_->text(index) : QString();
}

// Any index of 1 or more is accepted; the item grows to hold it, and it is shown once the view has
// that many columns.
void ListItem::setSubItem(int index, const QString& text) {
    if (index < 1)
        badIndex();
    item_->setText(index, text);
}

bool ListItem::Selected() const {
    return item_->isSelected();
}
// Selecting also makes the item current, which in the single-selection view moves the selection to
// it; unselecting only clears it. Signals are blocked, so neither view raises an event.
void ListItem::setSelected(bool selected) {
    QSignalBlocker block(view_->tree_);
    if (selected)
        view_->tree_->setCurrentItem(item_);
    item_->setSelected(selected);
}

// 1-based in the order items were added; 0 when not found.
int ListItem::Index() const {
    for (std::size_t i = 0; i < view_->items_.size(); ++i)
        if (view_->items_[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

void ListItem::setIcon(const QIcon& icon) {
    item_->setIcon(0, icon);
}

namespace {
// Icon sizes in pixels: large for the icon view, small for the report, small-icon and list views.
constexpr int LargeIconPixels = 32;
constexpr int SmallIconPixels = 16;
} // namespace

// Two views show one model: the tree for the report view and a QListView for the other three.
// Sharing the tree's selection model keeps one selection whichever view is shown, and both views
// raise the same ItemClick and DblClick. The control starts in icon view.
ListView::ListView(Container* parent, const QString& name)
    : Control(parent, name, new QStackedWidget(parent->containerWidget())) {
    stack_ = static_cast<QStackedWidget*>(widget());
    tree_ = new QTreeWidget(stack_);
    tree_->setRootIsDecorated(false);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setIconSize(QSize(SmallIconPixels, SmallIconPixels));
    icons_ = new QListView(stack_);
    icons_->setModel(tree_->model());
    QItemSelectionModel* own = icons_->selectionModel();
    icons_->setSelectionModel(tree_->selectionModel());
    // setSelectionModel leaves the model it replaces to the caller.
    delete own;
    icons_->setSelectionMode(QAbstractItemView::SingleSelection);
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons_->setResizeMode(QListView::Adjust);
    stack_->addWidget(tree_);
    stack_->addWidget(icons_);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(icons_)}) {
        QObject::connect(v, &QAbstractItemView::clicked, ctx(), [this](const QModelIndex& i) {
            if (ListItem* item = itemAt(i))
                ItemClick.raiseFromUser(*item);
        });
        QObject::connect(v, &QAbstractItemView::doubleClicked, ctx(),
                         [this] { DblClick.raiseFromUser(); });
    }
    setView(lvwIcon);
}

ListView::~ListView() = default;

// The list is flat, so a row number in either view is a top-level item of the tree.
ListItem* ListView::itemAt(const QModelIndex& index) const {
    return index.isValid() ? itemObject<ListItem>(tree_->topLevelItem(index.row())) : nullptr;
}

// The report view shows the tree; the others show the QListView. The icon view uses 32-pixel icons
// on a grid of px*3 by px*2+8, that is 96 by 72, with wrapped captions; the small-icon and list
// views use 16-pixel icons and no fixed grid.
void ListView::setView(int view) {
    view_ = view;
    if (view == lvwReport) {
        stack_->setCurrentWidget(tree_);
    } else {
        const int px = view == lvwIcon ? LargeIconPixels : SmallIconPixels;
        icons_->setViewMode(view == lvwIcon ? QListView::IconMode : QListView::ListMode);
        // Small icons run in rows, the list in columns, as the two views do.
        icons_->setFlow(view == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setIconSize(QSize(px, px));
        icons_->setGridSize(view == lvwIcon ? QSize(px * 3, px * 2 + 8) : QSize());
        icons_->setWordWrap(view == lvwIcon);
        icons_->setMovement(QListView::Static);
        stack_->setCurrentWidget(icons_);
    }
}

QAbstractItemView* ListView::viewWidget() const {
    return static_cast<QAbstractItemView*>(stack_->currentWidget());
}

// A dynamic property on the tree records whether a column was ever added; without it the first
// call could not tell Qt's starting column from one added here. Three calls give columns 0, 1 and
// 2; a negative width keeps Qt's default.
void ListView::addColumn(const QString& caption, int widthTwips) {
    // A fresh tree already has one column, headed "1" by Qt; the first
    // column added takes it over.
    const bool first = !tree_->property("vornColumns").toBool();
    const int n = first ? 0 : ColumnCount();
    if (!first)
        tree_->setColumnCount(n + 1);
    tree_->headerItem()->setText(n, caption);
    tree_->setProperty("vornColumns", true);
    if (widthTwips >= 0)
        tree_->setColumnWidth(n, toScreen(widthTwips));
}

int ListView::ColumnCount() const {
    return tree_->columnCount();
}

// A non-empty key must be new, found by a linear search; items are always appended and shown in
// both views at once.
ListItem& ListView::addItem(const QString& key, const QString& text) {
    if (!key.isEmpty() && item(key))
        throw rt::Error(35602, QStringLiteral("Key is not unique in collection"));
    auto li = std::make_unique<ListItem>();
    li->view_ = this;
    li->key_ = key;
    li->item_ = new QTreeWidgetItem(QStringList{text});
    li->item_->setData(0, NodeRole, QVariant::fromValue<void*>(li.get()));
    tree_->addTopLevelItem(li->item_);
    items_.push_back(std::move(li));
    return *items_.back();
}

// Linear search; an empty key finds the first item added without one.
ListItem* ListView::item(const QString& key) const {
    for (const auto& i : items_)
        if (i->key_ == key)
            return i.get();
    return nullptr;
}

// 1-based in the order items were added; out-of-range indexes throw.
ListItem& ListView::item(int index) const {
    if (index < 1 || index > ItemCount())
        throw rt::Error(35600, QStringLiteral("Index out of bounds"));
    return *items_[static_cast<std::size_t>(index - 1)];
}

void ListView::removeItem(int index) {
    ListItem& i = item(index);
    // Taken before the delete, since afterwards the selection is what Qt chose; only its address
    // is compared below.
    ListItem* selected = SelectedItem();
    // Qt selects the row that moves into the removed one's place; the user
    // did not pick it, so the selection stays what it was, or none.
    delete i.item_;
    // Destroys the ListItem; items after it move down one index.
    items_.erase(items_.begin() + (index - 1));
    // Signals are blocked so restoring the selection raises no event; if the removed item was the
    // selected one, nothing stays selected.
    QSignalBlocker block(tree_);
    tree_->clearSelection();
    if (selected && selected != &i)
        selected->item_->setSelected(true);
}

// Qt items go first, then the ListItem objects they pointed to.
void ListView::clearItems() {
    tree_->clear();
    items_.clear();
}

// The first selected item, or null; the views allow only one selection.
ListItem* ListView::SelectedItem() const {
    const auto selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : itemObject<ListItem>(selected.first());
}

// ---------------------------------------------------------------- Grid

Grid::Grid(Container* parent, const QString& name)
    : Control(parent, name, new QTableWidget(parent->containerWidget())) {
    // Headers are hidden and cells read-only, and a new grid has 2 rows and 2 columns. A cell
    // click moves Row and Col to that cell before Click is raised.
    table_ = static_cast<QTableWidget*>(widget());
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setRowCount(2);
    table_->setColumnCount(2);
    QObject::connect(table_, &QTableWidget::cellClicked, ctx(), [this](int r, int c) {
        row_ = r;
        col_ = c;
        Click.raiseFromUser();
    });
}

int Grid::Rows() const {
    return table_->rowCount();
}
int Grid::Cols() const {
    return table_->columnCount();
}

// A negative count throws; a current row past the new end moves to the last row, or 0 with no
// rows: row_ 5 with setRows(3) becomes 2.
void Grid::setRows(int rows) {
    if (rows < 0)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    table_->setRowCount(rows);
    if (row_ >= rows)
        row_ = rows > 0 ? rows - 1 : 0;
}

// Same rule for columns.
void Grid::setCols(int cols) {
    if (cols < 0)
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    table_->setColumnCount(cols);
    if (col_ >= cols)
        col_ = cols > 0 ? cols - 1 : 0;
}

// Only cells created later by setTextMatrix read this, to make themselves bold; cells that already
// exist are not restyled.
void Grid::setFixedRows(int rows) {
    fixedRows_ = rows;
}
void Grid::setFixedCols(int cols) {
    fixedCols_ = cols;
}

// Both row and column must be inside the grid, fixed cells included; otherwise it throws.
void Grid::checkCell(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        throw rt::Error(381, QStringLiteral("Subscript out of range"));
}

// A cell never written has no item and reads as empty text.
QString Grid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    auto* item = table_->item(row, col);
    return item ? item->text() : QString();
}

// Items are made on first write; a cell then in the fixed rows or columns is made bold once, at
// creation.
void Grid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    auto* item = table_->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (row < fixedRows_ || col < fixedCols_) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
        table_->setItem(row, col, item);
    }
    item->setText(text);
}

// The new row is checked together with the current column.
void Grid::setRow(int row) {
    checkCell(row, col_);
    row_ = row;
}

void Grid::setCol(int col) {
    checkCell(row_, col);
    col_ = col;
}

// Reported in twips, converted from the column's screen width.
int Grid::ColWidth(int col) const {
    if (col < 0 || col >= Cols())
        throw rt::Error(381, QStringLiteral("Subscript out of range"));
    return fromScreen(table_->columnWidth(col));
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= Cols())
        throw rt::Error(381, QStringLiteral("Subscript out of range"));
    table_->setColumnWidth(col, toScreen(twips));
}

// The column only ever shrinks, to what is left after the frame, a scroll bar's width and the
// other columns, with at least 1 pixel: a 500-pixel grid with frame 2, bar 16 and others 300
// leaves 182, so a 250-pixel column becomes 182 and a 150-pixel one stays. Wrapping and row
// heights that follow the content then let its text grow downwards.
void Grid::FitColumnToView(int col) {
    if (col < 0 || col >= Cols())
        throw rt::Error(381, QStringLiteral("Subscript out of range"));
    // Room for a vertical scroll bar is kept, so that rows that grow taller
    // do not push the column under it.
    const int frame = 2 * table_->frameWidth();
    const int bar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    int others = 0;
    for (int c = 0; c < Cols(); ++c)
        if (c != col)
            others += table_->columnWidth(c);
    const int room = std::max(table_->width() - frame - bar - others, 1);
    table_->setColumnWidth(col, std::min(table_->columnWidth(col), room));
    table_->setWordWrap(true);
    table_->setTextElideMode(Qt::ElideNone);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// A negative or too-large index appends a row. Tab-separated fields fill cells from column 0, and
// fields beyond the column count are dropped: "a\tb\tc" in a 2-column grid sets a and b.
void Grid::AddItem(const QString& text, int index) {
    if (index < 0 || index > Rows())
        index = Rows();
    table_->insertRow(index);
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (int c = 0; c < cells.size() && c < Cols(); ++c)
        setTextMatrix(index, c, cells[c]);
}

// Only the text is cleared; rows, columns, widths and bold fixed cells stay.
void Grid::Clear() {
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (auto* item = table_->item(r, c))
                item->setText(QString());
}

// ---------------------------------------------------------------- Toolbar

Toolbar::Toolbar(Container* parent, const QString& name)
    : Control(parent, name, new QToolBar(parent->containerWidget())) {
    // Captions sit under the icons.
    bar_ = static_cast<QToolBar*>(widget());
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

// The button is found later by its key, and its click raises ButtonClick with that key.
void Toolbar::addButton(const QString& key, const QString& caption, const QString& toolTip,
                        const QIcon& icon) {
    QAction* a = bar_->addAction(icon, caption);
    a->setToolTip(toolTip);
    actions_[key] = a;
    QObject::connect(a, &QAction::triggered, ctx(),
                     [this, key] { ButtonClick.raiseFromUser(key); });
}

// Every key-based member goes through here, so an unknown key always throws.
QAction* Toolbar::action(const QString& key) const {
    auto it = actions_.find(key);
    if (it == actions_.end())
        throw rt::Error(35601, QStringLiteral("Element not found"));
    return it->second;
}

// The property is set on the tool button widget, when the bar has made one for the action.
void Toolbar::setCancelButton(const QString& key) {
    if (QWidget* button = bar_->widgetForAction(action(key)))
        button->setProperty("vornCancel", true);
}

void Toolbar::setButtonEnabled(const QString& key, bool enabled) {
    action(key)->setEnabled(enabled);
}

// Raises ButtonClick from code without triggering the action, so a disabled button can still be
// clicked this way.
void Toolbar::click(const QString& key) {
    ButtonClick.raise(key);
}

// The drop-down menu is made with the first item; MenuButtonPopup keeps the button itself
// clickable and opens the menu from its arrow. The item key is stored in the action's data for
// ButtonMenuKeys.
void Toolbar::addButtonMenu(const QString& buttonKey, const QString& itemKey,
                            const QString& caption) {
    QAction* button = action(buttonKey);
    QMenu* menu = button->menu();
    if (!menu) {
        menu = new QMenu(bar_);
        button->setMenu(menu);
        if (auto* tool = qobject_cast<QToolButton*>(bar_->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
    QAction* item = menu->addAction(caption);
    item->setData(itemKey);
    QObject::connect(item, &QAction::triggered, ctx(),
                     [this, itemKey] { ButtonMenuClick.raiseFromUser(itemKey); });
}

// Keys in menu order; empty when the button has no menu.
QStringList Toolbar::ButtonMenuKeys(const QString& buttonKey) const {
    QStringList keys;
    if (QMenu* menu = action(buttonKey)->menu())
        for (QAction* item : menu->actions())
            keys << item->data().toString();
    return keys;
}

// Raises the event from code; no menu action is triggered.
void Toolbar::clickButtonMenu(const QString& itemKey) {
    ButtonMenuClick.raise(itemKey);
}

// ---------------------------------------------------------------- Menu

Menu::Menu(Form* form, const QString& name, const QString& caption)
    : name_(name), caption_(caption), form_(form), ctx_(std::make_unique<QObject>()) {
    // A plain menu-bar item until it gets items of its own, so that a menu
    // without items is a command the user can click.
    action_ = form->window()->menuBar()->addAction(caption);
    // Connections are parented to ctx_ and end when the menu object is destroyed.
    QObject::connect(action_, &QAction::triggered, ctx_.get(), [this] { Click.raiseFromUser(); });
}

// The parent gets its drop-down on its first child, which turns its menu-bar item into a menu. A
// caption of "-" adds a separator.
Menu::Menu(Menu* parent, const QString& name, const QString& caption)
    : name_(name), caption_(caption), form_(parent->form_), parent_(parent),
      ctx_(std::make_unique<QObject>()) {
    QMenu* host = parent->submenu();
    action_ = caption == QLatin1String("-") ? host->addSeparator() : host->addAction(caption);
    QObject::connect(action_, &QAction::triggered, ctx_.get(), [this] { Click.raiseFromUser(); });
}

Menu::~Menu() = default;

// Made once, on first use; the QMenu is a child of the form's window, so Qt deletes it with the
// window.
QMenu* Menu::submenu() {
    if (!menu_) {
        menu_ = new QMenu(caption_, form_->window());
        action_->setMenu(menu_);
    }
    return menu_;
}

void Menu::setCaption(const QString& caption) {
    caption_ = caption;
    action_->setText(caption);
}

bool Menu::Enabled() const {
    return action_->isEnabled();
}
void Menu::setEnabled(bool on) {
    action_->setEnabled(on);
}
bool Menu::Visible() const {
    return action_->isVisible();
}
void Menu::setVisible(bool on) {
    action_->setVisible(on);
}
bool Menu::Checked() const {
    return action_->isChecked();
}
// The item becomes checkable on first use and stays so after being unchecked.
void Menu::setChecked(bool on) {
    action_->setCheckable(true);
    action_->setChecked(on);
}

// Raises Click from code without triggering the action.
void Menu::click() {
    Click.raise();
}

} // namespace forms
