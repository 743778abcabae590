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

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>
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

// A window's outer place in twips.
QRect placeOf(const forms::Form& f) {
    return {f.Left(), f.Top(), f.Width(), f.Height()};
}

// The screen's free area in twips, on the scale Left and Width read: the
// design scale counts, or a dialog meant beside its neighbour lands past the
// edge and is pulled back over it.
QRect screenOf(const forms::Form& f) {
    const QScreen* screen = f.window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect px = screen ? screen->availableGeometry() : QRect();
    return {forms::fromScreen(px.x()), forms::fromScreen(px.y()), forms::fromScreen(px.width()),
            forms::fromScreen(px.height())};
}

// A control of the main window on the screen, in twips.
QRect screenPlaceOf(const forms::Control& control) {
    const QWidget* w = control.widget();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return {forms::fromScreen(at.x()), forms::fromScreen(at.y()), forms::fromScreen(w->width()),
            forms::fromScreen(w->height())};
}

// Beside the main window, the validation dialog beside or below the advanced
// one when that shows; clear of the list of chosen fields and its arrows
// above all, as a click there picks the field both dialogs follow; then of
// the other dialog, which the user asked to see too; then of the Create
// button and of the two boxes that open the dialogs, so that each stays
// there to click.
template <class Dialog> void placeDialog(frmMain& m, Dialog& dialog) {
    constexpr bool validation = std::is_same_v<Dialog, frmFieldvalidation>;
    using Other = std::conditional_t<validation, frmAdvanceFieldProperties, frmFieldvalidation>;
    const QRect main = placeOf(m);
    std::vector<QPoint> wanted{{main.x() + main.width() + FieldDialogGap, main.y()}};
    std::vector<QRect> keepClear{screenPlaceOf(m.eCreate), screenPlaceOf(m.eShowadvanceProperties),
                                 screenPlaceOf(m.eShowFieldValidationOptions)};
    QRect other;
    if (forms::IsLoaded<Other>() && forms::Default<Other>().Visible()) {
        other = placeOf(forms::Default<Other>());
        if (validation)
            wanted = {{other.x() + other.width() + FieldDialogGap, other.y()},
                      {other.x(), other.y() + other.height() + FieldDialogGap}};
    }
    const std::vector<QRect> chooser{screenPlaceOf(m.eListOfFIeldsSelected),
                                     screenPlaceOf(m.eMoveFieldUp),
                                     screenPlaceOf(m.eMoveFieldDown)};
    const QPoint at = FieldDialogPlace(wanted, QSize(dialog.Width(), dialog.Height()), screenOf(m),
                                       main, chooser, other, keepClear);
    dialog.setLeft(at.x());
    dialog.setTop(at.y());
}

// The show handlers of the two boxes; Dialog is the box's dialog.
template <class Dialog> void showOrHide(frmMain& m, forms::CheckBox& box, const QString& refusal) {
    forms::ListBox& chosen = m.eListOfFIeldsSelected;
    if (chosen.ListCount() > 0) {
        if (box.Value() == 1) {
            placeDialog(m, forms::Default<Dialog>());
            if (chosen.ListIndex() < 0)
                chosen.setListIndex(0);
            forms::Default<Dialog>().Show(forms::vbModeless);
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

QPoint FieldDialogPlace(const std::vector<QPoint>& wanted, const QSize& size, const QRect& screen,
                        const QRect& main, const std::vector<QRect>& chooser, const QRect& other,
                        const std::vector<QRect>& keepClear) {
    const int w = size.width();
    const int h = size.height();
    // Edges a good place lines up with: the wanted spots, the screen's edges,
    // and beside each window, with the gap or touching it.
    std::vector<int> xs{screen.x(), screen.x() + screen.width() - w};
    std::vector<int> ys{screen.y(), screen.y() + screen.height() - h};
    for (const QPoint& p : wanted) {
        xs.push_back(p.x());
        ys.push_back(p.y());
    }
    std::vector<QRect> beside = keepClear;
    beside.push_back(main);
    if (!other.isEmpty())
        beside.push_back(other);
    std::vector<QRect> edges = beside;
    edges.insert(edges.end(), chooser.begin(), chooser.end());
    for (const QRect& r : edges)
        for (const int gap : {FieldDialogGap, 0}) {
            xs.insert(xs.end(), {r.x() - gap - w, r.x() + r.width() + gap, r.x()});
            ys.insert(ys.end(), {r.y() - gap - h, r.y() + r.height() + gap, r.y()});
        }
    const auto inside = [](int pos, int length, int from, int room) {
        return std::max(from, std::min(pos, from + room - length));
    };
    const auto touched = [](const QRect& area, const std::vector<QRect>& places) {
        return std::count_if(places.begin(), places.end(),
                             [&area](const QRect& r) { return area.intersects(r); });
    };
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    const auto coveredOf = [&area](const QRect& place, const std::vector<QRect>& places) {
        qint64 covered = 0;
        for (const QRect& r : places)
            covered += area(place.intersected(r));
        return covered;
    };
    // Least of the field chooser covered: where none of it can stay clear,
    // most of the list stays there to click. Then least of the other dialog
    // covered; then clear of the other places to keep clear, or of as many
    // as the screen allows; then covering least of the main window, keeping
    // the gap from the windows, a wanted spot (the earlier the better), and
    // nearest to the first one.
    using Rank = std::tuple<qint64, qint64, qsizetype, qint64, bool, size_t, qint64>;
    std::optional<Rank> best;
    QPoint bestAt = wanted.front();
    for (const int x0 : xs)
        for (const int y0 : ys) {
            const QRect place(QPoint(inside(x0, w, screen.x(), screen.width()),
                                     inside(y0, h, screen.y(), screen.height())),
                              size);
            if (!screen.contains(place))
                continue;
            const QRect covered = place.intersected(main);
            const QRect spaced =
                place.adjusted(-FieldDialogGap, -FieldDialogGap, FieldDialogGap, FieldDialogGap);
            const size_t spot =
                std::find(wanted.begin(), wanted.end(), place.topLeft()) - wanted.begin();
            const qint64 dx = place.x() - wanted.front().x();
            const qint64 dy = place.y() - wanted.front().y();
            const Rank rank{coveredOf(place, chooser),
                            area(place.intersected(other)),
                            touched(place, keepClear),
                            area(covered),
                            touched(spaced, beside) > 0,
                            spot,
                            dx * dx + dy * dy};
            if (!best || rank < *best) {
                best = rank;
                bestAt = place.topLeft();
            }
        }
    return bestAt;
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
            dialog.Show(forms::vbModeless);
        LoadFieldPropertiesForms(*this);
    } else {
        forms::Default<frmAdvanceFieldProperties>().Hide();
    }
    // An unticked validation box leaves its dialog as it is.
    if (eShowFieldValidationOptions.Value() == 1) {
        auto& dialog = forms::Default<frmFieldvalidation>();
        if (!dialog.Visible())
            dialog.Show(forms::vbModeless);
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
