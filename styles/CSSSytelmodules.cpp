/*
 * Drives the design window's style editor over the shared table project::CSSStyle, where each row
 * is one style class: its key sits in the ClassKey slot and its editor values in the slots
 * FontName to BoxBorderColor. ShowStyleClasses fills the class tree and the pick lists.
 * LoadCSSClass copies the rows matching a key into the editor controls through the slot-to-control
 * map that editorSlots builds, and StoreEditorInRow copies the controls back into a row through
 * the same map. RefreshStylePreview turns the editor's current texts into enabled states, the
 * preview font and colours, and the four preview border lines. Tree icons are drawn once per
 * picture and then cached.
 */
#include "styles/CSSSytelmodules.h"

#include "forms/Interaction.h"
#include "project/StyleTable.h"
#include "styles/frmDesignMain.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>

using project::ClassKey;

namespace styles {

namespace {

// The font list takes the names of index 0 to 200 at most.
constexpr int kMaxFontIndex = 200;

// The preview shows sizes and widths within these bounds; other texts stay
// stored as typed but are not previewed.
constexpr int kMaxPreviewPoints = 400;
// Border widths above this are drawn at this width by widthOf, so a typed 20 previews as 16. Point
// sizes above kMaxPreviewPoints are not capped like this: they fall back to 8.
constexpr int kMaxPreviewLine = 16;

// Surrounding spaces are ignored, so " 12 " gives 12. An empty text, "12pt", or a number too large
// for int gives nothing, and callers treat that as no usable value.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A check box value from a table cell: 0, 1 and 2 as they are, any other
// number ticked, anything else clear.
int checkValue(const rt::Value& v) {
    bool ok = false;
    const long n = v.toLong(&ok);
    if (!ok)
        return 0;
    return n >= 0 && n <= 2 ? int(n) : 1;
}

// The box shows the text and is painted in its colour, both as text and as background.
// RefreshStylePreview later reads the background back, so the colour parsed here drives the
// preview, not the text.
void showColour(ColorBox& box, const QString& text) {
    box.setText(text);
    const long c = project::HtmlToColor(text);
    box.setForeColor(c);
    box.setBackColor(c);
}

// The editor control of each slot, 2 to 23 in slot order: a text (combo box
// or text box), a colour box or a side check box.
struct SlotControl {
    // Column of CSSStyle that this control edits. Exactly one of the pointers after it is set.
    // showRow and StoreEditorInRow test them in the order combo, text, colour, and fall through to
    // the check box without testing it.
    int slot;
    forms::ComboBox* combo = nullptr;
    forms::TextBox* text = nullptr;
    ColorBox* colour = nullptr;
    forms::CheckBox* check = nullptr;
};

// The array size comes from the slot range, and the list below has one entry for each of its 22
// slots. An entry left out would be value-initialised to slot 0 with every pointer null, and the
// loops would then use its null check box. The pointers are members of the frm passed in, so they
// last only as long as that window.
std::array<SlotControl, project::BoxBorderColor - project::FontName + 1>
editorSlots(frmDesignMain& f) {
    return {{
        {project::FontName, &f.eClassFontname},
        {project::FontStyle, &f.eClassFontstyle},
        {project::FontSize, &f.eClassFontsize},
        {project::FontColor, nullptr, nullptr, &f.eClassFontColor},
        {project::BackgroundColor, nullptr, nullptr, &f.eClassBackgroundColor},
        {project::BorderMode, &f.eClassBorder},
        {project::BorderLineStyle, &f.eClassBorderType},
        {project::BoxBorderWidth, &f.eClassborderFixedSize},
        {project::TopBorderOn, nullptr, nullptr, nullptr, &f.eClassTopborder},
        {project::TopBorderWidth, &f.eClassTopborderSize},
        {project::TopBorderColor, nullptr, nullptr, &f.eClassTopborderColor},
        {project::RightBorderOn, nullptr, nullptr, nullptr, &f.eClassRightborder},
        {project::RightBorderWidth, &f.eClassRightborderSize},
        {project::RightBorderColor, nullptr, nullptr, &f.eClassRightborderColor},
        {project::LeftBorderOn, nullptr, nullptr, nullptr, &f.eClassLeftborder},
        {project::LeftBorderWidth, &f.eClassLeftborderSize},
        {project::LeftBorderColor, nullptr, nullptr, &f.eClassLeftborderColor},
        {project::BottomBorderOn, nullptr, nullptr, nullptr, &f.eClassButtomborder},
        {project::BottomBorderWidth, &f.eClassButtomborderSize},
        {project::BottomBorderColor, nullptr, nullptr, &f.eClassButtombordercolor},
        {project::BackgroundPicture, nullptr, &f.eClassBackgroundPicName},
        {project::BoxBorderColor, nullptr, nullptr, &f.eClassBorderColor},
    }};
}

// Copies row r into the editor. Combo and text boxes get the value's text, colour boxes get the
// text and its colour, and check boxes get the value mapped by checkValue. LoadCSSClass calls this
// for every row whose key matches, so when rows share a key the last one shown wins.
void showRow(frmDesignMain& frm, int r) {
    for (const SlotControl& c : editorSlots(frm)) {
        const rt::Value& v = project::CSSStyle.at(r, c.slot);
        if (c.combo)
            c.combo->setText(v.toString());
        else if (c.text)
            c.text->setText(v.toString());
        else if (c.colour)
            showColour(*c.colour, v.toString());
        else
            c.check->setValue(checkValue(v));
    }
}

// Draws a 16 by 16 picture on a transparent background for a picture number from StyleKindIcon's
// map. Numbers 0 to 7 have their own drawing; 8, and any other number, falls to the default
// drawing.
QPixmap kindPicture(int which) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor ink(0x30, 0x30, 0x30);
    const QColor blue(0x33, 0x66, 0x99);
    p.setPen(ink);
    switch (which) {
    case 0: // page
        p.setBrush(Qt::white);
        p.drawPolygon(
            QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case 1: // table header, result header
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(2, 3, 12, 4, blue);
        break;
    case 2: // table
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.drawLine(1, 6, 14, 6);
        p.drawLine(1, 9, 14, 9);
        p.drawLine(6, 2, 6, 13);
        p.drawLine(10, 2, 10, 13);
        break;
    case 3: { // field label
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(blue);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 4: // input field
        p.setBrush(Qt::white);
        p.drawRect(1, 4, 13, 8);
        p.drawLine(4, 6, 4, 10);
        break;
    case 5: // button
        p.setBrush(QColor(0xD4, 0xD0, 0xC8));
        p.drawRoundedRect(1, 4, 13, 8, 2, 2);
        p.setPen(Qt::white);
        p.drawLine(3, 5, 12, 5);
        break;
    case 6: // result line
        for (int y = 3; y <= 12; y += 3)
            p.drawLine(2, y, 13, y);
        break;
    case 7: // alternate line
        p.fillRect(1, 2, 14, 3, QColor(0xB8, 0xCC, 0xE8));
        p.fillRect(1, 8, 14, 3, QColor(0xB8, 0xCC, 0xE8));
        for (int y = 3; y <= 12; y += 3)
            p.drawLine(2, y, 13, y);
        break;
    default: // line under the mouse
        p.fillRect(1, 5, 14, 5, QColor(0xFF, 0xE0, 0x80));
        p.drawLine(2, 7, 13, 7);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(9, 8), QPoint(9, 15), QPoint(11, 13), QPoint(14, 13)}));
        break;
    }
    return pm;
}

} // namespace

// A kind outside the map gives a null QIcon, so its tree node shows no icon. Some kinds share one
// picture (1-1 with 1-7, 1-4 with 1-6). Each picture is painted the first time any kind asks for
// it and is kept in the static map for every later call.
QIcon StyleKindIcon(const QString& kind) {
    static const std::map<QString, int> pictureOf = {
        {QStringLiteral("1"), 0},   {QStringLiteral("1-1"), 1},  {QStringLiteral("1-7"), 1},
        {QStringLiteral("1-2"), 2}, {QStringLiteral("1-3"), 3},  {QStringLiteral("1-4"), 4},
        {QStringLiteral("1-6"), 4}, {QStringLiteral("1-5"), 5},  {QStringLiteral("1-8"), 6},
        {QStringLiteral("1-9"), 7}, {QStringLiteral("1-10"), 8},
    };
    static std::map<int, QIcon> icons;
    const auto it = pictureOf.find(kind);
    if (it == pictureOf.end())
        return QIcon();
    // operator[] inserts a null icon for a picture not drawn yet; the isNull test below then
    // paints it once.
    QIcon& icon = icons[it->second];
    if (icon.isNull())
        icon = QIcon(kindPicture(it->second));
    return icon;
}

namespace {

// The font system tells families of the same name from different makers
// apart by a " [maker]" suffix; users know the family by its name alone.
// (Read by hand: a pattern would be compiled at start-up for this alone.)
QString withoutMaker(const QString& font) {
    if (!font.endsWith(QLatin1Char(']')))
        return font;
    // The search starts just past the last ']' before the final character, so it finds the '['
    // that opens the final bracket group. Example: "Arial [Monotype]" has no earlier ']', so the
    // search starts at 0 and finds '[' at 6. The space before it is then dropped, leaving "Arial".
    const qsizetype open =
        font.indexOf(QLatin1Char('['), font.lastIndexOf(QLatin1Char(']'), -2) + 1);
    // A name ending in ']' with no '[' in its last group stays as it is.
    if (open < 0)
        return font;
    qsizetype end = open;
    // Every space before the bracket is trimmed. A name that is only a bracket group, such as
    // "[x]", becomes empty, and FontPickList skips it.
    while (end > 0 && font.at(end - 1).isSpace())
        --end;
    return font.left(end);
}

} // namespace

// Keeps the order of systemFonts and the first of any repeated name, so one family from several
// makers appears once. The size test runs after each addition and stops the scan as soon as the
// list holds 201 names, index 0 to kMaxFontIndex.
QStringList FontPickList(const QStringList& systemFonts) {
    QStringList names;
    for (const QString& font : systemFonts) {
        const QString name = withoutMaker(font);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        if (names.size() > kMaxFontIndex)
            break;
    }
    return names;
}

// Example: a tree of 30 nodes over a table whose upper bound is 25 gives 25. LoadCSSClass then
// visits rows 1 to 25, so row 0 is not visited there.
int StyleRows(const frmDesignMain& frm) {
    // A table that lacks rows or slots is visited as far as it goes.
    if (!project::CSSStyle.dimensioned() || project::CSSStyle.count2() < project::StyleSlotCount)
        return 0;
    return std::min(frm.eCSSTreeView.NodeCount(), project::CSSStyle.ubound1());
}

// Uses the same slot map as showRow, so a row stored and then shown again gives the same texts. A
// check box goes in as an integer value; every other control goes in as its text. The caller
// passes a row of the table, such as one up to StyleRows.
void StoreEditorInRow(frmDesignMain& frm, int row) {
    for (const SlotControl& c : editorSlots(frm)) {
        rt::Value v;
        if (c.combo)
            v = c.combo->Text();
        else if (c.text)
            v = c.text->Text();
        else if (c.colour)
            v = c.colour->Text();
        else
            v = rt::Value::integer(c.check->Value());
        project::CSSStyle.at(row, c.slot) = v;
    }
}

// The order matters. The tree must exist before LoadCSSClass selects its first node, and the table
// is reset before that class's row is shown, so the editor starts on the first class with its
// default values.
void InitCSSStyles(frmDesignMain& frm) {
    ShowStyleClasses(frm);
    ResetCSSStyles(frm);
    LoadCSSClass(frm, QString(), -1);
}

void ShowStyleClasses(frmDesignMain& frm) {
    // Builds everything afresh, so that running it again gives the same window.
    forms::TreeView& tree = frm.eCSSTreeView;
    // Clearing the tree and the five pick lists first is what lets a second call rebuild the
    // window instead of adding every node and item twice.
    tree.clearNodes();
    for (forms::ComboBox* list : {&frm.eClassFontname, &frm.eClassFontsize, &frm.eClassFontstyle,
                                  &frm.eClassBorder, &frm.eClassBorderType})
        list->Clear();
    QString page;
    // A node of kind "1" becomes a top-level node; every other node becomes a child of the last
    // kind "1" node met. The class tree must therefore list each top-level class before the
    // classes under it.
    for (const project::StyleClassNode& n : project::StyleClassTree()) {
        const QString key = QString::fromLatin1(n.key);
        const QString caption = QString::fromLatin1(n.caption);
        forms::TreeNode& node =
            project::StyleClassKind(key) == QLatin1String("1")
                ? tree.addNode(QString(), forms::TreeView::tvwLast, key, caption)
                : tree.addNode(page, forms::TreeView::tvwChild, key, caption);
        if (project::StyleClassKind(key) == QLatin1String("1"))
            page = key;
        node.setIcon(StyleKindIcon(project::StyleClassKind(key)));
    }
    // The node keyed "menupage_1" is the initial selection. InitCSSStyles then moves the selection
    // to node 1 through LoadCSSClass with Index -1.
    tree.setSelectedItem(tree.node(QStringLiteral("menupage_1")));

    // The font list is taken from the fonts installed when this runs, cleaned by FontPickList.
    frm.eClassFontname.AddItems(FontPickList(QFontDatabase::families()));
    forms::AddNumbers(frm.eClassFontsize, 6, 18);
    for (const char* s : {"Regular", "Italic", "Bold", "Bold Italic"})
        frm.eClassFontstyle.AddItem(QString::fromLatin1(s));
    for (const char* s : {"None", "Box", "Custom"})
        frm.eClassBorder.AddItem(QString::fromLatin1(s));
    for (const char* s :
         {"solid", "dotted", "dashed", "double", "groove", "ridge", "inset", "outset"})
        frm.eClassBorderType.AddItem(QString::fromLatin1(s));
}

// The window's class tree holds the classes of the class tree, so its rows
// are the table's.
void ResetCSSStyles(frmDesignMain&) {
    project::ResetStyleTable();
}

// With Index -1, the first tree node is selected and its key becomes the class name; an empty tree
// keeps whatever name the box already holds. Any other Index takes ClassKey as given and leaves
// the tree selection alone.
void LoadCSSClass(frmDesignMain& frm, const QString& ClassKey, int16_t Index) {
    forms::TreeView& tree = frm.eCSSTreeView;
    if (Index == -1) {
        if (tree.NodeCount() > 0) {
            forms::TreeNode& first = tree.node(1);
            tree.setSelectedItem(&first);
            frm.eClassname.setText(first.Key());
        }
    } else {
        frm.eClassname.setText(ClassKey);
    }
    // The key is read back from the name box, so both branches go on with the same value.
    const QString key = frm.eClassname.Text();
    frm.eClassnamePreview.setText(project::StyleClassName(key));

    // A key that matches no row leaves the editor showing its previous values. The preview is
    // refreshed either way.
    for (int r = 1, last = StyleRows(frm); r <= last; ++r)
        if (project::CSSStyle.at(r, project::ClassKey).toString() == key)
            showRow(frm, r);
    RefreshStylePreview(frm);
}

// Reads only the editor controls, never CSSStyle, so it can run after any single edit to bring the
// preview and enabled states up to date.
void RefreshStylePreview(frmDesignMain& frm) {
    const QString mode = frm.eClassBorder.Text();
    const bool box = mode == QLatin1String("Box");
    const bool custom = mode == QLatin1String("Custom");

    // "Box" enables the whole-box controls and "Custom" enables the per-side controls. "None", or
    // any other text, disables both sets.
    frm.eClassBorderType.setEnabled(box);
    frm.eClassborderFixedSize.setEnabled(box);
    frm.eClassBorderColor.setEnabled(box);
    frm.eClassBorderColorSelect.setEnabled(box);

    struct Side {
        forms::CheckBox& on;
        forms::ComboBox& size;
        ColorBox& colour;
        forms::CommandButton& picker;
        Line& line;
    };
    const Side sides[] = {
        {frm.eClassTopborder, frm.eClassTopborderSize, frm.eClassTopborderColor,
         frm.eClassTopborderColorSelect, frm.eborderTop},
        {frm.eClassButtomborder, frm.eClassButtomborderSize, frm.eClassButtombordercolor,
         frm.eClassButtombordercolorselect, frm.eBorderBottom},
        {frm.eClassLeftborder, frm.eClassLeftborderSize, frm.eClassLeftborderColor,
         frm.eClassLeftborderColorSelect, frm.eborderleft},
        {frm.eClassRightborder, frm.eClassRightborderSize, frm.eClassRightborderColor,
         frm.eClassRightborderColorSelect, frm.eBorderright},
    };
    for (const Side& s : sides) {
        s.on.setEnabled(custom);
        s.size.setEnabled(custom);
        s.colour.setEnabled(custom);
        s.picker.setEnabled(custom);
    }

    // Starts from the preview's current font, so anything other than family, weight, slant and
    // size carries over from the last refresh.
    QFont font = frm.eTextPreview.widget()->font();
    const QString name = frm.eClassFontname.Text();
    // "Default font" maps to a fixed family name. An empty name leaves the family from the last
    // refresh.
    if (name == QLatin1String("Default font"))
        font.setFamily(QStringLiteral("MS Sans Serif"));
    else if (!name.isEmpty())
        font.setFamily(name);
    const QString style = frm.eClassFontstyle.Text();
    font.setBold(style == QLatin1String("Bold") || style == QLatin1String("Bold Italic"));
    font.setItalic(style == QLatin1String("Italic") || style == QLatin1String("Bold Italic"));
    const auto size = wholeNumber(frm.eClassFontsize.Text());
    // Example: "12" previews at 12 points, while "500", "0" or "large" previews at 8.
    font.setPointSize(size && *size >= 1 && *size <= kMaxPreviewPoints ? *size : 8);
    frm.eTextPreview.widget()->setFont(font);

    // Both colours come from the colour boxes' backgrounds, which showColour set from the stored
    // texts.
    frm.eFontPreview.setBackColor(ToQColor(frm.eClassBackgroundColor.BackColor()));
    frm.eTextPreview.setForeColor(ToQColor(frm.eClassFontColor.BackColor()));

    // Example: "3" gives 3 and "20" gives 16. A non-number, 0 or a negative gives nothing, and the
    // line then keeps whatever width it already had.
    auto widthOf = [](const forms::ComboBox& b) -> std::optional<int> {
        const auto n = wholeNumber(b.Text());
        if (!n || *n <= 0)
            return std::nullopt;
        return std::min(*n, kMaxPreviewLine);
    };
    // Every line is hidden first, so "None" shows no border and switching modes leaves no line
    // visible from the previous mode.
    for (const Side& s : sides)
        s.line.setVisible(false);
    if (box) {
        const auto w = widthOf(frm.eClassborderFixedSize);
        for (const Side& s : sides) {
            s.line.setVisible(true);
            if (w)
                s.line.setBorderWidth(*w);
            s.line.setBorderColor(frm.eClassBorderColor.BackColor());
        }
    } else if (custom) {
        for (const Side& s : sides) {
            // Only a check value of exactly 1 shows a side; 0 and 2 both hide it.
            s.line.setVisible(s.on.Value() == 1);
            if (const auto w = widthOf(s.size))
                s.line.setBorderWidth(*w);
            s.line.setBorderColor(s.colour.BackColor());
        }
    }
}

// The table is moved into project::AdoptStyleTable. The list it returns names the background
// pictures it cleared, and the message appears only when that list is not empty.
void AdoptLoadedStyleTable(rt::Table table, const QString& title) {
    const QStringList cleared = project::AdoptStyleTable(std::move(table));
    if (!cleared.isEmpty())
        forms::MsgBox(QStringLiteral("These background pictures name no picture file (gif, jpg, "
                                     "png or bmp) and were cleared:\r\n") +
                          cleared.join(QStringLiteral("\r\n")),
                      forms::vbExclamation | forms::vbOKOnly, title);
}

void ReportTextsNotKept(const QStringList& values, const QString& file, const QString& title) {
    if (values.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("The file %1 keeps only the characters of Windows-1252; these "
                                 "values cannot be kept as typed and are saved with \"?\" in "
                                 "place of the others:\r\n")
                          .arg(file) +
                      values.join(QStringLiteral("\r\n")),
                  forms::vbExclamation | forms::vbOKOnly, title);
}

} // namespace styles
