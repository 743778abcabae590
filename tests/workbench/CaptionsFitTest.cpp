// Every window of the tool, loaded as the user first sees it: no caption,
// tab text, column heading or label may be wider (or, wrapped, taller) than
// the control that shows it, in the fonts of this machine.
//
// VORN_WINDOW_SHOTS=<folder> also saves a picture of each window there.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "pages/frmCreateSQL.h"
#include "sources/frmMSSql.h"
#include "sources/frmMySql.h"
#include "sources/frmODBCLogon.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "support/ScreenChild.h"
#include "workbench/Main.h"
#include "workbench/frmAbout.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include "workbench/frmMain.h"
#include "workbench/frmOptions.h"
#include "workbench/frmShowProgress.h"
#include "workbench/frmSplash.h"
#include "workbench/frmTip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The room a text takes, with & marking a mnemonic as the controls draw it.
QSize textSize(const QWidget* w, const QString& text) {
    // "&OK" is measured as "OK", the & only marking the underlined letter; "&&" counts as a single
    // &.
    return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Names the widget by its object name, or by its class name when it has none, e.g. cmdOK "&OK":
// needs 30x16, has 24x16.
QString describe(const QWidget* w, const QString& text, QSize need, QSize room) {
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName(),
             text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// Splits on runs of whitespace and skips empty pieces, so an empty or blank text gives 0.
// Otherwise the result is the width of the widest piece that cannot be broken.
int longestWord(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, textSize(w, word).width());
    return widest;
}

// Both sides must fit, and equal sizes count as fitting.
bool fits(QSize need, QSize room) {
    return need.width() <= room.width() && need.height() <= room.height();
}

void checkButton(const QAbstractButton* b, QStringList& faults) {
    // Buttons without text, such as icon-only ones, have nothing to clip.
    if (b->text().isEmpty())
        return;
    // The option is filled as the button's own painting fills it, so the style returns the content
    // area the text really gets.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QSize need = textSize(b, b->text());
    QRect room;
    if (qobject_cast<const QPushButton*>(b)) {
        room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // A push button's icon shares the content area with the text, so the icon's width plus 4
        // pixels is added to the need.
        if (!b->icon().isNull())
            need.rwidth() += b->iconSize().width() + 4;
    } else if (qobject_cast<const QCheckBox*>(b)) {
        room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    } else if (qobject_cast<const QRadioButton*>(b)) {
        room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    } else {
        // Any other button type, tool buttons among them, is not checked.
        return;
    }
    if (!fits(need, room.size()))
        faults << describe(b, b->text(), need, room.size());
}

void checkLabel(const QLabel* l, QStringList& faults) {
    // Empty labels and labels showing a pixmap are skipped.
    if (l->text().isEmpty() || l->pixmap().isNull() == false)
        return;
    // contentsRect leaves out the frame and margins, giving the space the text is drawn in.
    const QRect room = l->contentsRect();
    if (!l->wordWrap()) {
        const QSize need = textSize(l, l->text());
        if (!fits(need, room.size()))
            faults << describe(l, l->text(), need, room.size());
        return;
    }
    // A wrapped label breaks at blanks: each word must fit a line, and the
    // lines the height.
    const QRect wrapped = l->fontMetrics().boundingRect(
        QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | int(l->alignment()), l->text());
    // The height of 100000 lets boundingRect wrap without cutting the text off. The width is the
    // longest word, because a word wider than the label cannot be broken: a 120-px word in a
    // 100-px label fails even when the height fits.
    const QSize need(longestWord(l, l->text()), wrapped.height());
    if (!fits(need, room.size()))
        faults << describe(l, l->text(), need, room.size());
}

void checkGroupBox(const QGroupBox* g, QStringList& faults) {
    if (g->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    // Asking for both label and frame makes the style place the title as it does for a drawn group
    // box.
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    // The label rect gives where the title starts and how tall it is. A title starting at x 8 on a
    // 200-px box has 192 px of room.
    const QRect label =
        g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize need = textSize(g, g->title());
    // The title may not run past the frame's right edge.
    const QSize room(g->width() - label.left(), label.height());
    if (!fits(need, room))
        faults << describe(g, g->title(), need, room);
}

void checkTabs(const QTabBar* bar, QStringList& faults) {
    for (int i = 0; i < bar->count(); ++i) {
        // Hidden tabs, such as those advancedDialog's prepare hides, are not drawn and are
        // skipped.
        if (!bar->isTabVisible(i))
            continue;
        // The size the bar asks its style for, as QTabBar does; a style that
        // wraps tab texts must still give a whole word its line.
        const QString text = bar->tabText(i);
        const QStyle* st = bar->style();
        const int hSpace = st->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        const int vSpace = st->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, bar);
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.text = text;
        opt.shape = bar->shape();
        // The text plus the style's tab padding is the content size that sizeFromContents grows
        // into a whole tab.
        const QSize content = textSize(bar, text) + QSize(hSpace, vSpace);
        QSize need = st->sizeFromContents(QStyle::CT_TabBarTab, &opt, content, bar);
        // The width is raised to at least the longest word plus the horizontal padding.
        need.setWidth(std::max(need.width(), longestWord(bar, text) + hSpace));
        const QRect r = bar->tabRect(i);
        // A tab running past the bar's right edge only counts its visible part: a tab at x 300 and
        // 120 wide, on a 380-px bar, has 80 px.
        const QSize room(std::min(r.width(), bar->width() - r.left()), r.height());
        if (!fits(need, room))
            faults << describe(bar, bar->tabText(i), need, room);
    }
}

void checkHeader(const QHeaderView* h, QStringList& faults) {
    // A hidden header, or one without a model, shows no text.
    if (h->isHidden() || !h->model())
        return;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        // Section texts come from the model. Hidden sections and empty texts are skipped.
        const QString text = h->model()->headerData(i, h->orientation()).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(h);
        opt.text = text;
        opt.section = i;
        opt.orientation = h->orientation();
        // The option carries only the text, so the size covers the text and the style's section
        // padding.
        const QSize need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
        const QSize room(h->sectionSize(i), h->height());
        // Only the direction the sections are laid along is compared: width for a horizontal
        // header, height for a vertical one.
        if (h->orientation() == Qt::Horizontal ? need.width() > room.width()
                                               : need.height() > room.height())
            faults << describe(h, text, need, room);
    }
}

// What the user cannot read in full on a window.
QStringList clippedTexts(QWidget* window) {
    QStringList faults;
    // findChildren searches all descendants, not only direct children.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Bars that lay out their own parts, and the inner parts of lists and boxes.
        if (qobject_cast<QStatusBar*>(w->parentWidget()) || qobject_cast<QToolBar*>(w) ||
            qobject_cast<QToolBar*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // Buttons owned by a tab bar, such as its scroll buttons, are placed by the bar and are
        // left out. Each widget goes only to the first check whose type it has.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QTabBar*>(w->parent()))
            checkButton(b, faults);
        else if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(l, faults);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkGroupBox(g, faults);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            checkTabs(t, faults);
        else if (auto* h = qobject_cast<QHeaderView*>(w))
            checkHeader(h, faults);
    }
    return faults;
}

// make builds a fresh form on each call; prepare stays empty for windows that are checked as they
// load.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<forms::Form>()> make;
    // Puts the loaded window in the state the user sees it in.
    std::function<void(forms::Form&)> prepare = nullptr;
};

// Lets gtest print a case by its name.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// The lambda captures nothing and makes a new F on every call, converted to a pointer to the Form
// base.
template <class F> WindowCase window(const char* name) {
    return {name, [] { return std::unique_ptr<forms::Form>(std::make_unique<F>()); }};
}

// The advanced dialog shows tab 0 and the tab of the field's kind.
WindowCase advancedDialog(const char* name, int kindTab) {
    WindowCase c = window<workbench::frmAdvanceFieldProperties>(name);
    // Tab 0 is left alone, and of the rest only kindTab stays visible. For example, kindTab 2
    // leaves tabs 0 and 2, while kindTab 0 leaves only tab 0.
    c.prepare = [kindTab](forms::Form& f) {
        auto& tabs = static_cast<workbench::frmAdvanceFieldProperties&>(f).eFieldTypeTabs;
        for (int t = 1; t < tabs.Tabs(); ++t)
            tabs.setTabVisible(t, t == kindTab);
    };
    return c;
}

// Each entry becomes one test named by its string, so names must stay unique and made only of
// letters, digits and underscores.
const WindowCase windows[] = {
    window<workbench::frmMain>("frmMain"),
    advancedDialog("frmAdvanceFieldProperties_TextNumber", 0),
    advancedDialog("frmAdvanceFieldProperties_Boolean", 1),
    advancedDialog("frmAdvanceFieldProperties_DateTime", 2),
    advancedDialog("frmAdvanceFieldProperties_Currency", 3),
    advancedDialog("frmAdvanceFieldProperties_Memo", 4),
    window<workbench::frmFieldvalidation>("frmFieldvalidation"),
    window<workbench::frmOptions>("frmOptions"),
    window<workbench::frmAbout>("frmAbout"),
    window<workbench::frmSplash>("frmSplash"),
    window<workbench::frmTip>("frmTip"),
    window<workbench::frmShowProgress>("frmShowProgress"),
    window<sources::frmMySql>("frmMySql"),
    window<sources::frmMSSql>("frmMSSql"),
    window<sources::frmODBCLogon>("frmODBCLogon"),
    window<styles::frmDesignMain>("frmDesignMain"),
    window<styles::frmProfiles>("frmProfiles"),
    window<styles::frmProfilesColor>("frmProfilesColor"),
    window<pages::frmCreateSQL>("frmCreateSQL"),
};

class CaptionsFit : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        // The dialogs read the main window while they load.
        main_ = std::make_unique<workbench::frmMain>();
        // Loaded and published through workbench::MainForm before every case, frmMain's own case
        // included.
        forms::Load(*main_);
        workbench::MainForm = main_.get();
    }
    void TearDown() override {
        // The pointer is cleared before the main form is destroyed, so nothing can reach the
        // destroyed form through it. collectUnloaded then runs once the forms are gone.
        workbench::MainForm = nullptr;
        main_.reset();
        forms::collectUnloaded();
    }
    std::unique_ptr<workbench::frmMain> main_;
};

} // namespace

TEST_P(CaptionsFit, EveryTextFitsItsControl) {
    forms::testing::ScriptedInteraction script;
    // A fresh form for each test. It is prepared after Load, because prepare changes the loaded
    // controls.
    auto form = GetParam().make();
    forms::Load(*form);
    if (GetParam().prepare)
        GetParam().prepare(*form);
    QMainWindow* w = form->window();
    // Showing the window and processing events lets layouts and geometry settle, so the sizes
    // measured are those on screen.
    w->show();
    QApplication::processEvents();
    // When VORN_WINDOW_SHOTS is set, the folder is created if needed and the picture is saved as
    // <name>.png.
    if (const char* dir = std::getenv("VORN_WINDOW_SHOTS")) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') +
                       QString::fromLatin1(GetParam().name) + QStringLiteral(".png"));
    }
    // All clipped texts are gathered before failing, one per line of the message, so a single run
    // lists every one.
    const QStringList faults = clippedTexts(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    w->hide();
}

// Test names come from the case names instead of indices.
INSTANTIATE_TEST_SUITE_P(AllWindows, CaptionsFit, ::testing::ValuesIn(windows),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The font the window manager draws an active window's title in, from its
// configuration; its own default (sans, 8 points, bold) when none says.
QFont windowManagerTitleFont() {
    // These values are kept wherever the configuration gives none.
    QFont font(QStringLiteral("sans"));
    font.setPointSize(8);
    font.setBold(true);
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    // The user's file is tried before the system one. The first file holding an ActiveWindow font
    // block decides, and the loop stops there.
    for (const QString& path : {QString::fromLocal8Bit(home) + QStringLiteral("/openbox/rc.xml"),
                                QStringLiteral("/etc/xdg/openbox/rc.xml")}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString rc = QString::fromUtf8(f.readAll());
        // The lazy .*? with DotMatchesEverythingOption takes the block across lines, up to the
        // first closing font tag.
        const QRegularExpressionMatch block =
            QRegularExpression(QStringLiteral("<font place=\"ActiveWindow\">(.*?)</font>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(rc);
        if (!block.hasMatch())
            continue;
        // Gives a tag's text with surrounding blanks trimmed, or an empty string when the tag is
        // absent.
        const auto value = [&block](const char* tag) {
            return QRegularExpression(
                       QStringLiteral("<%1>\\s*([^<]*?)\\s*</%1>").arg(QString::fromLatin1(tag)))
                .match(block.captured(1))
                .captured(1);
        };
        if (!value("name").isEmpty())
            font.setFamily(value("name"));
        // A size that is missing, zero or not a number leaves the default of 8.
        if (value("size").toInt() > 0)
            font.setPointSize(value("size").toInt());
        // Bold unless the weight reads normal, so a block with no weight tag also gives bold.
        font.setBold(value("weight") != QLatin1String("normal"));
        break;
    }
    return font;
}

} // namespace

// Runs in the child under the window manager only: each message box is as
// wide as its whole title needs in the title bar: the title in the window
// manager's font, beside the window's icon and its three buttons, each as
// wide as the bar is high, and a margin at either end.
TEST(MessageBoxTitles, EachBoxIsAsWideAsItsTitle) {
    // Outside the child that UnderAWindowManager starts, this test skips.
    if (!testenv::childUnderWindowManager())
        GTEST_SKIP() << "run by MessageBoxTitles.UnderAWindowManager on an X display of its own";
    workbench::SetUpApplication();
    const QFontMetrics title(windowManagerTitleFont());
    const struct {
        QString title;
        QString text;
        int style;
    } boxes[] = {
        {QStringLiteral("URL Failed, on start browser"), QStringLiteral("Web Page not Opened"),
         forms::vbExclamation},
        {QStringLiteral("Browser Not Found, on start browser"),
         QStringLiteral("Could not find associated Browser"), forms::vbExclamation},
        {QStringLiteral("Path missing, on eStartControl panel"),
         QStringLiteral("Controlpanel not Opened"), forms::vbExclamation},
        {QStringLiteral("VORN on start sysinfo"),
         QStringLiteral("System Information Is Unavailable At This Time"), forms::vbOKOnly},
        {QStringLiteral("On load splash"), QStringLiteral("Out of memory 7"), forms::vbOKOnly},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.title.toStdString());
        std::optional<QRect> frame;
        // bar receives the top frame margin, which is the title bar's height.
        int bar = 0;
        // readModalBox runs the MsgBox call and passes the open box to the second callback. That
        // callback records the box's frame on screen and the title bar height.
        testenv::readModalBox([&b] { forms::MsgBox(b.text, b.style, b.title); },
                              [&](QWidget* box) {
                                  frame = testenv::frameOnScreen(box);
                                  bar = box->windowHandle()->frameMargins().top();
                              });
        // No frame means the box was never seen.
        ASSERT_TRUE(frame.has_value());
        EXPECT_GT(bar, 0);
        // The icon and the three buttons take four bar widths, and the margins at both ends count
        // as one more. A 180-px title with a 20-px bar needs 280 px.
        const int need = title.horizontalAdvance(b.title) + 5 * bar;
        EXPECT_GE(frame->width(), need) << "a box " << frame->width() << " px wide";
    }
}

TEST(MessageBoxTitles, UnderAWindowManager) {
    // Inside the child, which has a screen of its own, this test steps aside for the other one.
    if (!testenv::childScreen().isEmpty())
        GTEST_SKIP() << "the child runs the other test";
    if (const auto missing = testenv::windowManagerMissing())
        GTEST_SKIP() << missing->toStdString();
    // Runs EachBoxIsAsWideAsItsTitle under a window manager on a 1280x720 screen and expects that
    // run to succeed.
    EXPECT_TRUE(testenv::runUnderWindowManager(
        QSize(1280, 720), QStringLiteral("MessageBoxTitles.EachBoxIsAsWideAsItsTitle")));
}
