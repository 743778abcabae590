// Showing and loading the field property dialogs from the main window.
#include "workbench/FieldDialogs.h"

#include "forms/Interaction.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Strings.h"
#include "workbench/Main.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include "workbench/frmMain.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace workbench {

namespace {

const QString DoNotCheck = QStringLiteral("Do not check");

// The length lists offer no more lengths than the length check can compare
// (16-bit whole numbers); a server's "no limit" size would otherwise mean
// billions of entries.
constexpr int MaxLengthChoices = 32767;

QString textOf(const rt::Value& v) {
    return v.isTable() ? QString() : v.toString();
}

// A slot read as a whole number; anything else counts as 0.
double numberOf(const rt::Value& v) {
    if (v.isTable())
        return 0;
    if (v.isNumeric())
        return std::nearbyint(v.toDouble());
    double d = 0;
    if (!rt::ParseNumber(v.toString(), &d) || !std::isfinite(d))
        return 0;
    return std::nearbyint(d);
}

int tickOf(const rt::Value& v) {
    return numberOf(v) != 0 ? 1 : 0;
}

int lengthLimit(double n) {
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(MaxLengthChoices)));
}

void fillLengths(forms::ComboBox& list, int last) {
    list.Clear();
    list.AddItem(DoNotCheck);
    forms::AddNumbers(list, 1, last);
}

// The tab of each type word; the text and number tab is never hidden.
int tabOf(const QString& type) {
    if (type == QLatin1String("TEXT") || type == QLatin1String("NUMBER"))
        return 0;
    if (type == QLatin1String("BOOLEAN"))
        return 1;
    if (type == QLatin1String("DATETIME"))
        return 2;
    if (type == QLatin1String("CURRENCY"))
        return 3;
    if (type == QLatin1String("MEMO"))
        return 4;
    return -1;
}

void loadAdvanced(frmAdvanceFieldProperties& f, const QString& name, int c, const QString& type) {
    using namespace project::FieldSlot;
    const auto text = [c](int slot) { return textOf(project::FieldInfoCell(c, slot)); };
    const auto tick = [c](int slot) { return tickOf(project::FieldInfoCell(c, slot)); };

    f.eFieldType.setText(type);
    for (int t = 1; t <= 4; ++t) {
        f.eFieldTypeTabs.setTabVisible(t, false);
        f.eFieldTypeTabs.setTabEnabled(t, false);
    }
    const int tab = tabOf(type);
    if (tab >= 0) {
        f.eFieldTypeTabs.setTabVisible(tab, true);
        f.eFieldTypeTabs.setTabEnabled(tab, true);
        f.eFieldTypeTabs.setTab(tab);
    }

    f.setEditedField(name);
    f.setCaption(text(FieldName));
    f.eDafaultvalues.setText(text(DefaultValue));
    f.eLabelOnField.setText(text(Label));

    // The boxes go in silently and the first one ticked decides the kind;
    // applied box by box, each would undo the one before.
    f.setKindTicks(tick(ScrollingTextBox), tick(DropdownWithKey), tick(AsDropdown));
    uint8_t kind = 0;
    if (f.eCreateAsScrollingTextBox.Value() == 1)
        kind = 1;
    else if (f.eDropdownTypeWithKey.Value() == 1)
        kind = 2;
    else if (f.eCresteAsDropbox.Value() == 1)
        kind = 3;
    SetFieldInputKind(kind, f);

    f.eDropdowntype.setValue(tick(DropdownStyle));
    f.eListType.setValue(tick(ListStyle));
    f.eDropdownvalues.setText(text(DropdownValues));
    int size = -1;
    for (int i = 0; i < f.eNumOfColums.ListCount(); ++i)
        if (f.eNumOfColums.List(i) == text(ListSize))
            size = i;
    f.eNumOfColums.setListIndex(size);
    f.eTooltipOnField.setText(text(Tooltip));
    f.eCheckboxType.setValue(tick(CheckboxStyle));
    f.eRadioboxeType.setValue(tick(RadioStyle));
    f.eFieldLenght.setText(text(FieldLength));
    f.eKeyComboTableList.setText(text(KeyTable));
    f.eKeyComboyKeyField.setText(text(KeyField));
    f.eKeyComboValueToShow.setText(text(KeyFieldToShow));

    f.eArrayIndex.setText(QString::number(c));

    // The pair box first: its change handling starts the stored values over
    // at "True" and "False", which would lose a field's own values ("-1"
    // and "0" of SQL Server fields).
    f.eYesNoTextType.setText(text(YesNoFirstChoice) + QLatin1Char(',') + text(YesNoSecondChoice));
    f.eYesNoFirstValue.setText(text(YesNoFirstValue));
    f.eYesNoFirstChoice.setText(text(YesNoFirstChoice));
    f.eYesNoSecondValue.setText(text(YesNoSecondValue));
    f.eYesNoSecondChoice.setText(text(YesNoSecondChoice));

    f.eMemoFieldwidth.setText(text(MemoWidth));
    f.eMemoFieldHeight.setText(text(MemoHeight));
    f.eCurrencySymbol.setText(text(CurrencySymbol));
    f.eDateTimeFIeldFormat.setText(text(DateTimeFormat));

    for (int i = 0; i < f.eValuesCOmesFrom.ListCount(); ++i)
        if (f.eValuesCOmesFrom.List(i) == text(ValuesComeFrom))
            f.eValuesCOmesFrom.setListIndex(i);

    f.eValueTableList.setText(text(ValueTable));
    f.eValueFieldToDropdown.setText(text(ValueField));
    f.eFillWithCurrentDateIfEmpty.setValue(tick(FillWithCurrentDate));
}

void loadValidation(frmFieldvalidation& f, const QString& name, int c, const QString& type) {
    using namespace project::FieldSlot;
    const auto text = [c](int slot) { return textOf(project::FieldInfoCell(c, slot)); };
    const auto number = [c](int slot) { return numberOf(project::FieldInfoCell(c, slot)); };

    f.eFieldType.setText(type);
    f.eArrayIndex.setText(QString::number(c));
    f.setEditedField(name);
    f.setCaption(text(FieldName));
    f.eCanNotBeEmpty.setValue(tickOf(project::FieldInfoCell(c, CanNotBeEmpty)));

    const int length = lengthLimit(number(FieldLength));
    fillLengths(f.eFieldMustHaveAtLeast, length - 1);
    f.eFieldMustHaveAtLeast.setText(text(MinLength));
    const bool memo = type == QLatin1String("MEMO");
    fillLengths(f.eFieldMustHaveMaximum,
                memo ? lengthLimit(number(MemoWidth) * number(MemoHeight)) : length);
    f.eFieldMustHaveMaximum.setText(text(MaxLength));

    f.eMustbeAEmail.setValue(tickOf(project::FieldInfoCell(c, MustBeEmail)));
    f.eMustbeAEmail.setEnabled(type == QLatin1String("TEXT") && number(AsDropdown) == 0);

    const bool lengths = type != QLatin1String("BOOLEAN") && type != QLatin1String("DATETIME");
    for (forms::Control* ctl : std::initializer_list<forms::Control*>{
             &f.eCanNotBeEmpty, &f.eFieldMustHaveAtLeast, &f.eFieldMustHaveMaximum,
             &f.eFieldMustHaveAtLeastLabel, &f.eFieldMustHaveMaximumLabel})
        ctl->setEnabled(lengths);
}

// The position nearest `pos` at which the window layer can put a window of
// `length` wholly within `room` pixels from `from` (positions in twips land
// on the pixels of the design grid only); one before `from` when none can.
int within(int pos, int length, int from, int room) {
    const int last = from + room - length;
    int p = forms::toScreen(forms::fromScreen(std::clamp(pos, from, std::max(from, last))));
    for (int t = forms::fromScreen(p); p < from;)
        p = forms::toScreen(t += forms::TwipsPerPixel);
    for (int t = forms::fromScreen(p); p > last;)
        p = forms::toScreen(t -= forms::TwipsPerPixel);
    return p;
}

// A window's frame on the screen, in pixels, as the window layer reads it.
QRect frameOf(const forms::Form& f) {
    return {forms::toScreen(f.Left()), forms::toScreen(f.Top()), forms::toScreen(f.Width()),
            forms::toScreen(f.Height())};
}

// What of `r` (in `w`'s own pixels) shows on the screen: a window made
// smaller than its design cuts its controls off, and what is cut off
// needs no room.
QRect shownOnScreen(const QWidget* w, const QRect& r) {
    QRect shown = r.translated(w->mapToGlobal(QPoint(0, 0)));
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return shown;
}

QRect shownOnScreen(const forms::Control& c) {
    return shownOnScreen(c.widget(), c.widget()->rect());
}

// The titles of the window's menus.
QRect menusOf(const QMainWindow* window) {
    QRect titles;
    if (const auto* bar = qobject_cast<const QMenuBar*>(window->menuWidget()))
        for (QAction* a : bar->actions())
            if (a->isVisible())
                titles |= shownOnScreen(bar, bar->actionGeometry(a));
    return titles;
}

// The row of step tabs.
QRect tabsOf(const forms::TabControl& tabs) {
    QRect row;
    if (const auto* bar = tabs.widget()->findChild<const QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                row |= shownOnScreen(bar, bar->tabRect(i));
    return row;
}

// The free area of the screen that holds the main window `m`.
QRect roomOf(const frmMain& m) {
    const QScreen* screen = m.window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What a field dialog is placed among: the screen that holds the main
// window `m`, and what of it the user needs while editing a field.
FieldDialogSurroundings surroundingsOf(const frmMain& m) {
    return {roomOf(m),
            frameOf(m),
            {shownOnScreen(m.eListOfFIeldsSelected), shownOnScreen(m.eMoveFieldUp),
             shownOnScreen(m.eMoveFieldDown), shownOnScreen(m.eShowadvanceProperties),
             shownOnScreen(m.eShowFieldValidationOptions), menusOf(m.window()),
             tabsOf(m.eTabcontrol), shownOnScreen(m.eCreate)},
            {shownOnScreen(m.eViewResult), shownOnScreen(m.eDebugServer), shownOnScreen(m.eClose)},
            QRect(),
            forms::toScreen(FieldDialogGap)};
}

// The surroundings once the main window moved `shift` pixels left.
FieldDialogSurroundings movedLeft(FieldDialogSurroundings around, int shift) {
    const QPoint by(-shift, 0);
    around.main.translate(by);
    for (std::vector<QRect>* places : {&around.needed, &around.spare})
        for (QRect& r : *places)
            r.translate(by);
    return around;
}

// Beside a window (right of it, then below it), with the gap.
std::vector<QPoint> besideAndBelow(const QRect& r, int gap) {
    return {{r.x() + r.width() + gap, r.y()}, {r.x(), r.y() + r.height() + gap}};
}

template <class Dialog> Dialog* shown() {
    return forms::IsLoaded<Dialog>() && forms::Default<Dialog>().Visible()
               ? &forms::Default<Dialog>()
               : nullptr;
}

bool anyDialogShown() {
    return shown<frmAdvanceFieldProperties>() || shown<frmFieldvalidation>();
}

void moveTo(forms::Form& f, const QPoint& at) {
    f.Move(forms::fromScreen(at.x()), forms::fromScreen(at.y()));
}

qint64 areaOf(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 coveredOf(const QRect& place, const std::vector<QRect>& places) {
    qint64 covered = 0;
    for (const QRect& r : places)
        covered += areaOf(place.intersected(r));
    return covered;
}

// How much of the needed controls a place hides: how many of them it stands
// on, each one more the user has to reach around, then the pixels.
using Hidden = std::pair<qint64, qint64>;

Hidden hiddenOf(const QRect& place, const std::vector<QRect>& needed) {
    return {std::count_if(needed.begin(), needed.end(),
                          [&place](const QRect& r) { return place.intersects(r); }),
            coveredOf(place, needed)};
}

// How long the main window has to stand still after a move or resize before
// the dialogs make way: a window dragged across the screen moves all along.
constexpr int MainWindowSettleMs = 300;

// The main window's place while the field dialogs have borrowed it, and
// the watch over the main window's moves that keeps the dialogs off what the
// user needs of it. One per main window, made when a dialog is first shown.
class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(frmMain& m) : QObject(m.window()), m_(m) {
        settle_.setSingleShot(true);
        settle_.setInterval(MainWindowSettleMs);
        connect(&settle_, &QTimer::timeout, this, [this] { settled(); });
        m.window()->installEventFilter(this);
    }

    static DialogKeeper* of(const frmMain& m) {
        for (QObject* child : m.window()->children())
            if (auto* keeper = dynamic_cast<DialogKeeper*>(child))
                return keeper;
        return nullptr;
    }
    static DialogKeeper& made(frmMain& m) {
        DialogKeeper* k = of(m);
        return k ? *k : *new DialogKeeper(m);
    }

    // Moves the main window `shift` pixels left, by its inside, to the very
    // pixel: the design grid would not bring it back to where it was. The
    // shift was worked out on the grid, which may read the window's place a
    // pixel off: one that takes it to the screen's edge there takes it to the
    // very edge, and none past it.
    void lend(int shift) {
        QWidget* w = m_.window();
        const QWindow* handle = w->windowHandle();
        const int edge = roomOf(m_).x();
        const int room = w->geometry().x() - (handle ? handle->frameMargins().left() : 0) - edge;
        const int by = frameOf(m_).x() - shift <= edge ? room : std::min(shift, room);
        if (!loanStands())
            loan_ = Loan{w->geometry(), w->geometry(), m_.Left(), m_.Top()};
        loan_->lent.translate(-by, 0);
        w->setGeometry(loan_->lent);
    }

    // Told when a dialog hides; the one shown is watched from then on.
    void watch(forms::Form& dialog) {
        std::erase_if(watched_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        if (std::find(watched_.begin(), watched_.end(), dialog.window()) != watched_.end())
            return;
        watched_.emplace_back(dialog.window());
        dialog.Closed.connect([keeper = QPointer<DialogKeeper>(this)] {
            if (keeper)
                keeper->giveBack();
        });
    }

    // The main window goes back once no dialog shows, unless the user
    // moved or resized it since; maximised or minimised, it goes back when
    // it is restored.
    void giveBack() {
        if (!loan_ || anyDialogShown() || m_.WindowState() != forms::vbNormal)
            return;
        if (loanStands())
            m_.window()->setGeometry(loan_->from);
        loan_.reset();
    }

    QPoint placeToKeep() const {
        return loanStands() ? QPoint(loan_->left, loan_->top) : QPoint(m_.Left(), m_.Top());
    }

    bool settling() const { return settle_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_.window() && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                                       e->type() == QEvent::WindowStateChange))
            settle_.start();
        return false;
    }

private:
    struct Loan {
        QRect from;    // the inside where the user had it
        QRect lent;    // the inside while lent
        int left, top; // the user's place, as Left and Top read it
    };

    // The main window stands where it was lent (a state other than the
    // normal one keeps that place for when it comes back).
    bool loanStands() const {
        return loan_ &&
               (m_.WindowState() != forms::vbNormal || m_.window()->geometry() == loan_->lent);
    }

    // The main window stands still after a move or resize: moved or resized
    // by the user, it is the user's place now; the dialogs that stand on
    // what the user needs of it make way, the main window staying.
    void settled() {
        if (m_.WindowState() == forms::vbMinimized || !m_.Visible())
            return;
        if (!loanStands())
            loan_.reset();
        giveBack();
        if (anyDialogShown())
            makeWay(m_);
    }

    static void makeWay(frmMain& m);

    frmMain& m_;
    QTimer settle_;
    std::optional<Loan> loan_;
    // The dialog windows whose hiding is heard.
    std::vector<QPointer<QWidget>> watched_;
};

// Where `dialog` goes: beside the main window where the screen has room;
// clear of what the user needs while editing a field (the list of chosen
// fields, whose click picks the field both dialogs follow, the menus, the
// step tabs, Create) and of `other` (the other dialog where it stays, or
// empty), beside or below which the dialog is wanted next. Where the screen
// has no room for that beside the main window and `mainMayMove`, the main
// window is to move left, and a dialog stands over what of it the user does
// not need then.
FieldDialogPlacement placementOf(const frmMain& m, const forms::Form& dialog, const QRect& other,
                                 bool mainMayMove) {
    FieldDialogSurroundings around = surroundingsOf(m);
    std::vector<QPoint> wanted{
        {forms::toScreen(m.Left() + m.Width() + FieldDialogGap), forms::toScreen(m.Top())}};
    if (!other.isEmpty()) {
        around.other = other;
        const auto beside = besideAndBelow(other, around.gap);
        wanted.insert(wanted.end(), beside.begin(), beside.end());
    }
    return FieldDialogPlace(wanted, frameOf(dialog).size(), around,
                            mainMayMove && m.Visible() && m.WindowState() == forms::vbNormal);
}

// A box ticked: its dialog beside the main window, the main window moving
// aside for it where it must. The advanced dialog, the taller, takes that
// place whichever shows first, and the validation dialog goes beside or
// below it: one shown first makes way when the advanced dialog comes over
// it, to where it would have gone shown second.
template <class Dialog> void placeTicked(frmMain& m, Dialog& dialog) {
    constexpr bool validation = std::is_same_v<Dialog, frmFieldvalidation>;
    const forms::Form* advanced = shown<frmAdvanceFieldProperties>();
    const FieldDialogPlacement place =
        placementOf(m, dialog, validation && advanced ? frameOf(*advanced) : QRect(), true);
    if (place.mainShift > 0)
        DialogKeeper::made(m).lend(place.mainShift);
    moveTo(dialog, place.at);

    frmFieldvalidation* other = shown<frmFieldvalidation>();
    const QRect taken(place.at, place.size);
    if (!validation && other && frameOf(*other).intersects(taken))
        moveTo(*other, placementOf(m, *other, taken, false).at);
}

void DialogKeeper::makeWay(frmMain& m) {
    const std::vector<QRect> needed = surroundingsOf(m).needed;
    const auto covered = [&needed](const forms::Form* f) {
        return f ? hiddenOf(frameOf(*f), needed) : Hidden();
    };
    frmAdvanceFieldProperties* advanced = shown<frmAdvanceFieldProperties>();
    frmFieldvalidation* validation = shown<frmFieldvalidation>();
    const Hidden advancedCovers = covered(advanced);
    const Hidden validationCovers = covered(validation);
    // Each only to where it covers less of what is needed; one that covers
    // nothing of it stays where it is, where the user may have put it.
    const auto replace = [&](forms::Form& dialog, Hidden covers, const forms::Form* other) {
        const FieldDialogPlacement place =
            placementOf(m, dialog, other ? frameOf(*other) : QRect(), false);
        if (hiddenOf(QRect(place.at, place.size), needed) < covers)
            moveTo(dialog, place.at);
    };
    if (advancedCovers > Hidden())
        replace(*advanced, advancedCovers, validationCovers > Hidden() ? nullptr : validation);
    if (validationCovers > Hidden())
        replace(*validation, validationCovers, advanced);
}

// Shows a field dialog without waiting; the main window lent to it comes
// back once no dialog shows.
void showWatched(frmMain& m, forms::Form& dialog) {
    dialog.Show(forms::vbModeless);
    DialogKeeper::made(m).watch(dialog);
}

// The show handlers of the two boxes; Dialog is the box's dialog.
template <class Dialog> void showOrHide(frmMain& m, forms::CheckBox& box, const QString& refusal) {
    forms::ListBox& chosen = m.eListOfFIeldsSelected;
    if (chosen.ListCount() > 0) {
        if (box.Value() == 1) {
            placeTicked(m, forms::Default<Dialog>());
            if (chosen.ListIndex() < 0)
                chosen.setListIndex(0);
            showWatched(m, forms::Default<Dialog>());
            LoadFieldPropertiesForms(m);
        } else {
            forms::Default<Dialog>().Hide();
        }
    } else if (box.Value() == 1) {
        box.setValue(0);
        forms::MsgBox(refusal, forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
    }
}

} // namespace

void LoadFieldPropertiesForms(frmMain& MainFrm) {
    const forms::ListBox& chosen = MainFrm.eListOfFIeldsSelected;
    const QString name = chosen.List(chosen.ListIndex());
    const int column = project::FieldColumnOf(name);
    int row = 0;
    for (int r = 1; r <= project::OdbcFieldInfoRows(); ++r)
        if (textOf(project::OdbcFieldCell(r, project::OdbcSlot::Name)) == name)
            row = r;
    const QString type =
        row ? textOf(project::OdbcFieldCell(row, project::OdbcSlot::Type)) : QString();

    loadAdvanced(forms::Default<frmAdvanceFieldProperties>(), name, column, type);
    loadValidation(forms::Default<frmFieldvalidation>(), name, column, type);
}

namespace {

// Least of the needed controls hidden (how many, then how many pixels),
// then of the other dialog, of the spare controls and of the main window
// covered; then a wanted spot (the earlier the better), then the fewest
// controls and windows closer than the gap, then the nearest to the first
// spot.
using Rank = std::tuple<qint64, qint64, qint64, qint64, qint64, size_t, qsizetype, qint64>;

// How much a place covers, by the first five of its rank.
auto coverOf(const Rank& r) {
    return std::make_tuple(std::get<0>(r), std::get<1>(r), std::get<2>(r), std::get<3>(r),
                           std::get<4>(r));
}

struct Choice {
    QPoint at;
    std::optional<Rank> rank;
};

Choice bestPlace(const std::vector<QPoint>& wanted, const QSize& size,
                 const FieldDialogSurroundings& around) {
    const QRect& screen = around.screen;
    const int w = size.width();
    const int h = size.height();
    std::vector<QPoint> spots;
    for (const QPoint& p : wanted)
        spots.emplace_back(forms::toScreen(forms::fromScreen(p.x())),
                           forms::toScreen(forms::fromScreen(p.y())));
    // Edges a good place lines up with: the wanted spots, the screen's
    // edges, and beside everything around, with the gap or touching it.
    std::vector<int> xs{screen.x(), screen.x() + screen.width() - w};
    std::vector<int> ys{screen.y(), screen.y() + screen.height() - h};
    for (const QPoint& p : spots) {
        xs.push_back(p.x());
        ys.push_back(p.y());
    }
    std::vector<QRect> edges = around.needed;
    edges.insert(edges.end(), around.spare.begin(), around.spare.end());
    edges.push_back(around.main);
    if (!around.other.isEmpty())
        edges.push_back(around.other);
    for (const QRect& r : edges)
        for (const int gap : {around.gap, 0}) {
            xs.insert(xs.end(), {r.x() - gap - w, r.x() + r.width() + gap, r.x()});
            ys.insert(ys.end(), {r.y() - gap - h, r.y() + r.height() + gap, r.y()});
        }
    Choice best{spots.front(), std::nullopt};
    for (const int x0 : xs)
        for (const int y0 : ys) {
            const QRect place(QPoint(within(x0, w, screen.x(), screen.width()),
                                     within(y0, h, screen.y(), screen.height())),
                              size);
            if (!screen.contains(place))
                continue;
            const QRect spaced = place.adjusted(-around.gap, -around.gap, around.gap, around.gap);
            const qint64 dx = place.x() - spots.front().x();
            const qint64 dy = place.y() - spots.front().y();
            const Hidden hidden = hiddenOf(place, around.needed);
            const Rank rank{
                hidden.first,
                hidden.second,
                areaOf(place.intersected(around.other)),
                coveredOf(place, around.spare),
                areaOf(place.intersected(around.main)),
                size_t(std::find(spots.begin(), spots.end(), place.topLeft()) - spots.begin()),
                std::count_if(edges.begin(), edges.end(),
                              [&spaced](const QRect& r) { return spaced.intersects(r); }),
                dx * dx + dy * dy};
            if (!best.rank || rank < *best.rank)
                best = {place.topLeft(), rank};
        }
    return best;
}

} // namespace

FieldDialogPlacement FieldDialogPlace(const std::vector<QPoint>& wanted, const QSize& asked,
                                      const FieldDialogSurroundings& around, bool mainMayMove) {
    const QRect& screen = around.screen;
    // As the window layer cuts it down when it shows.
    const QSize size = asked.boundedTo(screen.size());
    const Choice still = bestPlace(wanted, size, around);
    const int shortfall = wanted.front().x() + size.width() - (screen.x() + screen.width());
    if (!mainMayMove || shortfall <= 0 || !still.rank)
        return {still.at, size, 0};
    // The main window moved left as far as the dialog needs, at most to the
    // screen's edge.
    const int shift = std::min(shortfall, around.main.x() - screen.x());
    if (shift <= 0)
        return {still.at, size, 0};
    std::vector<QPoint> spots = wanted;
    spots.front() -= QPoint(shift, 0);
    const Choice there = bestPlace(spots, size, movedLeft(around, shift));
    if (there.rank && coverOf(*there.rank) < coverOf(*still.rank))
        return {there.at, size, shift};
    return {still.at, size, 0};
}

void ShowCurrentFieldInstead(forms::Form& dialog, const QString& field) {
    if (project::FieldColumnOf(field) == 0)
        forms::MsgBox(QStringLiteral("The field \"%1\" is no longer in the list of fields, so "
                                     "nothing was applied. The window shows the current field.")
                          .arg(field),
                      forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
    frmMain* m = MainForm;
    if (!m || m->eListOfFIeldsSelected.ListCount() == 0) {
        // No field to show: the box goes off with the window.
        if (m)
            (dynamic_cast<frmFieldvalidation*>(&dialog) ? m->eShowFieldValidationOptions
                                                        : m->eShowadvanceProperties)
                .setValue(0);
        dialog.Hide();
        return;
    }
    if (m->eListOfFIeldsSelected.ListIndex() < 0)
        m->eListOfFIeldsSelected.setListIndex(0);
    LoadFieldPropertiesForms(*m);
}

QPoint MainWindowPlaceToKeep(const frmMain& m) {
    const DialogKeeper* keeper = DialogKeeper::of(m);
    return keeper ? keeper->placeToKeep() : QPoint(m.Left(), m.Top());
}

bool MainWindowSettling(const frmMain& m) {
    const DialogKeeper* keeper = DialogKeeper::of(m);
    return keeper && keeper->settling();
}

int ColumnToApply(const QString& arrayIndex, const QString& field) {
    double n = 0;
    try {
        n = rt::Val(arrayIndex);
    } catch (const std::exception&) {
        return -1;
    }
    if (n < 0 || n > project::FieldInfoColumns())
        return -1;
    const int column = static_cast<int>(n);
    return project::FieldColumnOf(field) == column ? column : -1;
}

void frmMain::eListOfFIeldsSelected_Click() {
    if (eShowadvanceProperties.Value() == 1) {
        auto& dialog = forms::Default<frmAdvanceFieldProperties>();
        if (!dialog.Visible())
            showWatched(*this, dialog);
        LoadFieldPropertiesForms(*this);
    } else {
        forms::Default<frmAdvanceFieldProperties>().Hide();
    }
    // An unticked validation box leaves its dialog as it is.
    if (eShowFieldValidationOptions.Value() == 1) {
        auto& dialog = forms::Default<frmFieldvalidation>();
        if (!dialog.Visible())
            showWatched(*this, dialog);
        LoadFieldPropertiesForms(*this);
    }
}

void frmMain::eShowadvanceProperties_Click() {
    showOrHide<frmAdvanceFieldProperties>(
        *this, eShowadvanceProperties,
        QStringLiteral("You have to select some fields before you can show the advance "
                       "properties on the fields"));
}

void frmMain::eShowFieldValidationOptions_Click() {
    showOrHide<frmFieldvalidation>(
        *this, eShowFieldValidationOptions,
        QStringLiteral("You have to select some fields before you can show field validation "
                       "window"));
}

} // namespace workbench
