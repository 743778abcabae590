/*
 * Builds the design window and its two helper controls. Layout is written in pixels and converted
 * to twips before each Move. Icons and the two menu-layout pictures are drawn at run time with
 * QPainter. ColorBox and Line each keep their toolkit colour as a long and mirror it into the Qt
 * palette through ToQColor. The constructor builds the preview border lines from the pixel
 * constants, then lays out the tabs, then sizes the client area, and only after that connects the
 * handlers. Closing the window from its close box only hides it, so the window is never unloaded
 * that way.
 */
#include "styles/frmDesignMain.h"

#include "platform/Version.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

namespace styles {

namespace {

// Layout is written in pixels and handed to the controls in twips.
constexpr int px(int pixels) {
    // Every pixel figure in this file passes through here. For example, px(10) is ten times
    // TwipsPerPixel, and that twips value is what Move receives.
    return pixels * forms::TwipsPerPixel;
}

void place(forms::Control& c, int left, int top, int width, int height) {
    // Takes the rectangle in pixels and converts all four values, because Move works in twips.
    c.Move(px(left), px(top), px(width), px(height));
}

// Small pictures of the two menu page layouts.
QPixmap menuLayoutPicture(bool accessStyle) {
    // The picture is 8 pixels smaller in each direction than the 204 by 134 image box it is shown
    // in.
    const int w = 196, h = 126;
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (accessStyle) {
        // A grey switchboard: a title and a column of small square buttons,
        // each followed by its caption.
        p.fillRect(QRect(14, 8, w - 28, h - 16), QColor(0xD4, 0xD0, 0xC8));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(QRect(14, 8, w - 28, h - 16));
        // Draws a dark title strip 16 pixels tall across the top of the grey panel.
        p.fillRect(QRect(14, 8, w - 28, 16), QColor(0x0A, 0x24, 0x6A));
        // Five rows 17 pixels apart, starting at y 32. The caption bar widths cycle with i % 3
        // through 60, 74 and 88 pixels, so the captions look uneven.
        for (int i = 0; i < 5; ++i) {
            const int y = 32 + i * 17;
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.setBrush(QColor(0xEC, 0xE9, 0xD8));
            p.drawRect(QRect(34, y, 11, 11));
            p.fillRect(QRect(54, y + 4, 60 + (i % 3) * 14, 3), QColor(0x30, 0x30, 0x30));
        }
    } else {
        // The program's own page: a header bar and a column of wide buttons.
        p.fillRect(QRect(0, 0, w, 18), QColor(0x33, 0x66, 0x99));
        // Five rounded buttons 19 pixels apart from y 26, each 15 tall and inset 48 pixels on both
        // sides. The last one ends at 26 + 4*19 + 15 = 117, inside the 126-pixel height.
        for (int i = 0; i < 5; ++i) {
            const QRectF r(48, 26 + i * 19, w - 96, 15);
            QPainterPath path;
            path.addRoundedRect(r, 4, 4);
            p.fillPath(path, QColor(0xC8, 0xD8, 0xEE));
            p.setPen(QColor(0x33, 0x66, 0x99));
            p.drawPath(path);
            // A 44 by 3 bar centred in each button stands in for its caption.
            p.fillRect(QRectF(r.center().x() - 22, r.center().y() - 1, 44, 3),
                       QColor(0x33, 0x66, 0x99));
        }
    }
    return pm;
}

QIcon colourPickerIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor c[4] = {Qt::red, Qt::yellow, Qt::green, Qt::blue};
    // A 2 by 2 grid of 7-pixel squares from (1,1). For example, i = 3 gives column 1 and row 1, so
    // the blue square lands at (8,8). The black outline then frames all four.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7), c[i]);
    p.setPen(Qt::black);
    p.drawRect(QRect(1, 1, 14, 14));
    return QIcon(pm);
}

QIcon browseIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x80, 0x60, 0x00));
    p.setBrush(QColor(0xF0, 0xD0, 0x60));
    // A folder shape: a 14 by 10 body with a 6 by 2 tab above its left end.
    p.drawRect(QRect(1, 4, 14, 10));
    p.drawRect(QRect(1, 2, 6, 2));
    return QIcon(pm);
}

} // namespace

QColor ToQColor(long Color) {
    // The low byte is red, then green, then blue, and any bits above 24 are dropped. For example,
    // 0x0000FF gives pure red, while 0xFF0000 gives pure blue.
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

// ---------------------------------------------------------------- ColorBox

ColorBox::ColorBox(forms::Container* parent, const QString& name) : forms::TextBox(parent, name) {}

void ColorBox::setBackColor(long Color) {
    // The long is kept so that BackColor() returns exactly what was set; PickClassColor reads it
    // back from there.
    back_ = Color;
    forms::Control::setBackColor(ToQColor(Color));
}

void ColorBox::setForeColor(long Color) {
    fore_ = Color;
    forms::Control::setForeColor(ToQColor(Color));
}

// ---------------------------------------------------------------- Line

Line::Line(forms::Container* parent, const QString& name, int x1, int y1, int x2, int y2)
    : forms::Control(parent, name, new QWidget), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    // Auto-fill paints the widget with its palette's Window colour, so the plain widget shows as a
    // solid bar in the border colour, which starts black.
    widget()->setAutoFillBackground(true);
    setBorderColor(0);
    place();
}

void Line::setBorderWidth(int pixels) {
    // Widths below 1 become 1. The widget is then re-placed, because the thickness changes its
    // rectangle.
    width_ = std::max(pixels, 1);
    place();
}

void Line::setBorderColor(long Color) {
    color_ = Color;
    QPalette p = widget()->palette();
    p.setColor(QPalette::Window, ToQColor(Color));
    widget()->setPalette(p);
}

void Line::place() {
    // The thickness is converted to twips and centred on the line, so the bar overhangs both ends
    // by half a thickness. For example, a horizontal line from x 0 to 100 with a 30-twip thickness
    // starts at -15 and is 130 wide. Any line with y1 different from y2 is drawn as vertical,
    // using x1 only.
    const int thick = px(width_);
    if (y1_ == y2_)
        Move(std::min(x1_, x2_) - thick / 2, y1_ - thick / 2, std::abs(x2_ - x1_) + thick, thick);
    else
        Move(x1_ - thick / 2, std::min(y1_, y2_) - thick / 2, thick, std::abs(y2_ - y1_) + thick);
}

// ---------------------------------------------------------------- frmDesignMain

// The style preview sits at these pixel positions inside the editor frame;
// the four border lines run around the sample text.
namespace {
constexpr int kEditorLeft = 322;
// kPrevLeft is 322 + 346 = 668. With the 6-pixel gap, the lines stand at x 662 and 804 and at y
// 170 and 238, around the 130 by 56 sample text.
constexpr int kPrevLeft = kEditorLeft + 346, kPrevTop = 176, kPrevWidth = 130, kPrevHeight = 56;
constexpr int kGap = 6;
constexpr int kLineLeft = kPrevLeft - kGap, kLineRight = kPrevLeft + kPrevWidth + kGap;
constexpr int kLineTop = kPrevTop - kGap, kLineBottom = kPrevTop + kPrevHeight + kGap;
} // namespace

// The four Line members are built here because they need coordinates in twips. They are declared
// after Frame1, so their parent already exists when they are constructed.
frmDesignMain::frmDesignMain()
    : forms::Form(QStringLiteral("frmDesignMain")),
      eborderTop(&Frame1, QStringLiteral("eborderTop"), px(kLineLeft), px(kLineTop), px(kLineRight),
                 px(kLineTop)),
      eBorderBottom(&Frame1, QStringLiteral("eBorderBottom"), px(kLineLeft), px(kLineBottom),
                    px(kLineRight), px(kLineBottom)),
      eborderleft(&Frame1, QStringLiteral("eborderleft"), px(kLineLeft), px(kLineTop),
                  px(kLineLeft), px(kLineBottom)),
      eBorderright(&Frame1, QStringLiteral("eBorderright"), px(kLineRight), px(kLineTop),
                   px(kLineRight), px(kLineBottom)) {
    // The six captions must match the six pages that the tab control was made with.
    place(eCSSStyleTab, 6, 6, 888, 420);
    eCSSStyleTab.setTabCaption(0, QStringLiteral("CSS Style on HTML pages"));
    eCSSStyleTab.setTabCaption(1, QStringLiteral("Page Headers and Footers"));
    eCSSStyleTab.setTabCaption(2, QStringLiteral("Forms headers"));
    eCSSStyleTab.setTabCaption(3, QStringLiteral("Form alignment"));
    eCSSStyleTab.setTabCaption(4, QStringLiteral("HTML menu options"));
    eCSSStyleTab.setTabCaption(5, QStringLiteral("Label quick edit"));
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5, &Frame7})
        place(*f, 8, 34, 872, 378);

    layoutStyleTab();
    layoutOtherTabs();

    place(eClose, 784, 434, 110, 30);
    eClose.setToolTipText(QStringLiteral("Click here to close and return to the main form"));

    // The menu bar takes its height only once the window is laid out; lay it
    // out first so that the client area gets the full size.
    window()->layout()->activate();
    // Sets the client area to 900 by 470 pixels; this has to follow the layout activation above.
    setClientSize(px(900), px(470));

    eClose.Click.connect(this, &frmDesignMain::eClose_Click);
    // Marks Return as the window's cancel button.
    eClose.setCancel(true);
    eCloseWIndow.Click.connect(this, &frmDesignMain::eCloseWIndow_Click);
    eVORNmenulayout.Click.connect(this, &frmDesignMain::eVORNmenulayout_Click);
    eMSAccessMenuLayout.Click.connect(this, &frmDesignMain::eMSAccessMenuLayout_Click);
    // The style tab wires its own handlers; see connectStyleTab.
    connectStyleTab();
    Loadcolortemplate.Click.connect(this, &frmDesignMain::Loadcolortemplate_Click);
    Savecurrentprofileastemplate.Click.connect(this,
                                               &frmDesignMain::Savecurrentprofileastemplate_Click);
    eRefresh.Click.connect(this, &frmDesignMain::eRefresh_Click);
    eListViewLabelQuickEdit.NodeClick.connect(this,
                                              &frmDesignMain::eListViewLabelQuickEdit_NodeClick);
    eListViewLabelQuickEdit.BeforeLabelEdit.connect(
        this, &frmDesignMain::eListViewLabelQuickEdit_BeforeLabelEdit);
    eListViewLabelQuickEdit.AfterLabelEdit.connect(
        this, &frmDesignMain::eListViewLabelQuickEdit_AfterLabelEdit);
}

void frmDesignMain::layoutStyleTab() {
    Frame1.setToolTipText(QStringLiteral("Here you can select the layout of your HTML pages"));
    place(eCSSTreeView, 10, 24, 300, 344);

    // The editor columns are offsets from x 322, to the right of the 300-pixel-wide tree that
    // starts at x 10.
    const int x = kEditorLeft;
    place(Label1, x, 29, 80, 18);
    place(eClassname, x + 85, 26, 220, 22);
    eClassname.setToolTipText(
        QStringLiteral("This is the CSS class name fot his element, you can use the for defined, "
                       "or if you have your own CSS file enter you class name here"));
    place(eClassnamePreview, x + 312, 26, 190, 22);

    place(Label2, x, 59, 80, 18);
    place(eClassFontname, x + 85, 56, 170, 22);
    eClassFontname.setToolTipText(QStringLiteral("Select the font name here"));
    eClassFontname.setText(QStringLiteral("Default font"));
    place(Label3, x + 262, 59, 36, 18);
    place(eClassFontstyle, x + 300, 56, 110, 22);
    eClassFontstyle.setToolTipText(QStringLiteral("Select the font style here"));
    eClassFontstyle.setText(QStringLiteral("Regular"));
    place(Label4, x + 418, 59, 30, 18);
    place(eClassFontsize, x + 448, 56, 54, 22);
    eClassFontsize.setToolTipText(QStringLiteral("Select the font size here"));

    place(Label5, x, 89, 80, 18);
    place(eClassFontColor, x + 85, 86, 80, 22);
    eClassFontColor.setToolTipText(QStringLiteral("Select the font color here"));
    place(eClassSelectColor, x + 168, 85, 26, 24);
    place(Label6, x + 262, 89, 60, 18);
    place(eClassBackgroundColor, x + 320, 86, 80, 22);
    eClassBackgroundColor.setToolTipText(QStringLiteral("Select the background color here"));
    place(eClassSelectBGColor, x + 403, 85, 26, 24);

    place(Label7, x, 119, 80, 18);
    place(eClassBorder, x + 85, 116, 90, 22);
    eClassBorder.setToolTipText(
        QStringLiteral("Select if there should be a border arround the element"));
    eClassBorder.setText(QStringLiteral("None"));
    place(eClassBorderColor, x + 180, 116, 50, 22);
    eClassBorderColor.setToolTipText(QStringLiteral("Select the color of the border line"));
    place(eClassBorderColorSelect, x + 233, 115, 26, 24);
    place(Label8, x + 266, 119, 34, 18);
    place(eClassBorderType, x + 300, 116, 110, 22);
    eClassBorderType.setToolTipText(QStringLiteral(
        "Select the border type here, not that the style will not be showen in the preview box"));
    eClassBorderType.setText(QStringLiteral("None"));
    place(Label9, x + 418, 119, 30, 18);
    place(eClassborderFixedSize, x + 448, 116, 54, 22);

    // Binds each border side's five controls together so that one loop can place all four rows.
    struct Side {
        forms::CheckBox& on;
        forms::Label& label;
        forms::ComboBox& size;
        ColorBox& colour;
        forms::CommandButton& picker;
    };
    const Side sides[] = {
        {eClassTopborder, Label10, eClassTopborderSize, eClassTopborderColor,
         eClassTopborderColorSelect},
        {eClassButtomborder, Label11, eClassButtomborderSize, eClassButtombordercolor,
         eClassButtombordercolorselect},
        {eClassLeftborder, Label12, eClassLeftborderSize, eClassLeftborderColor,
         eClassLeftborderColorSelect},
        {eClassRightborder, Label13, eClassRightborderSize, eClassRightborderColor,
         eClassRightborderColorSelect},
    };
    // Rows are 28 pixels apart from y 152, in the array's order: top at 152, bottom at 180, left
    // at 208 and right at 236.
    int y = 152;
    for (const Side& s : sides) {
        place(s.on, x, y, 110, 22);
        place(s.label, x + 115, y + 3, 40, 18);
        place(s.size, x + 155, y, 54, 22);
        place(s.colour, x + 215, y, 60, 22);
        s.colour.setToolTipText(QStringLiteral("Select the color of the border line"));
        place(s.picker, x + 278, y - 1, 26, 24);
        s.picker.setToolTipText(QStringLiteral("Select the color of the border line"));
        y += 28;
    }

    // The width lists belong to the layout; the other lists are filled when
    // the style tree is built.
    for (forms::ComboBox* box :
         {&eClassborderFixedSize, &eClassTopborderSize, &eClassRightborderSize,
          &eClassLeftborderSize, &eClassButtomborderSize}) {
        // Each width list gets its items from AddNumbers with 1 and 8, and starts showing "1".
        forms::AddNumbers(*box, 1, 8);
        box->setText(QStringLiteral("1"));
    }

    for (forms::CommandButton* b :
         {&eClassSelectColor, &eClassSelectBGColor, &eClassBorderColorSelect,
          &eClassTopborderColorSelect, &eClassRightborderColorSelect, &eClassLeftborderColorSelect,
          &eClassButtombordercolorselect})
        b->setPicture(colourPickerIcon());

    // Each box's text and paint start out in agreement: black for the font and the border, white
    // for the background.
    eClassFontColor.setText(QStringLiteral("#000000"));
    eClassFontColor.setForeColor(0);
    eClassFontColor.setBackColor(0);
    eClassBorderColor.setText(QStringLiteral("#000000"));
    eClassBorderColor.setForeColor(0);
    eClassBorderColor.setBackColor(0);
    eClassBackgroundColor.setText(QStringLiteral("#FFFFFF"));
    eClassBackgroundColor.setForeColor(0xFFFFFF);
    eClassBackgroundColor.setBackColor(0xFFFFFF);

    // The preview box spans x 642 to 824 and y 148 to 260. That encloses the sample text at 668 to
    // 798 and the border lines at 662 to 804 by 170 to 238.
    place(eFontPreview, x + 320, 148, 182, 112);
    eFontPreview.setBackColor(Qt::white);
    place(eTextPreview, kPrevLeft, kPrevTop, kPrevWidth, kPrevHeight);
    // The cast relies on a Label's widget being a QLabel.
    static_cast<QLabel*>(eTextPreview.widget())->setAlignment(Qt::AlignCenter);
    // The four border lines start hidden.
    for (Line* l : {&eborderTop, &eBorderBottom, &eborderleft, &eBorderright})
        l->setVisible(false);

    place(Label14, x, 275, 120, 18);
    place(eClassBackgroundPicName, x + 125, 272, 340, 22);
    eClassBackgroundPicName.setToolTipText(
        QStringLiteral("To select a background picture for Html pages, enter the file name of "
                       "the picture here."));
    place(eGetBackgroundpic, x + 470, 271, 26, 24);
    eGetBackgroundpic.setPicture(browseIcon());
    eGetBackgroundpic.setToolTipText(
        QStringLiteral("Press here to browse for background picture name"));

    place(eApplyStyle, x, 318, 90, 28);
    place(eApplyStyleAllClass, x + 98, 318, 270, 28);
    place(eResetCSSStyle, x + 376, 318, 126, 28);
}

// All coordinates here are relative to each tab's own frame.
void frmDesignMain::layoutOtherTabs() {
    // Tab 1.
    place(Label15, 16, 28, 300, 18);
    Label15.setFontBold(true);
    place(Label16, 16, 58, 80, 18);
    place(eHeaderText, 100, 55, 750, 22);
    eHeaderText.setToolTipText(QStringLiteral(
        "If your enter a text here, it will displayed at the top on every page as a header"));
    place(Label17, 16, 88, 80, 18);
    place(efootertext, 100, 85, 750, 22);
    efootertext.setToolTipText(QStringLiteral(
        "If your enter a text here, it will displayed at the buttom on every page as a footer"));
    place(eHeadrAsMarquee, 100, 118, 20, 20);
    eHeadrAsMarquee.setToolTipText(QStringLiteral("Clik here to enable the header as a marguee"));
    place(Label18, 124, 119, 300, 18);
    place(eFooterAsMarguee, 100, 144, 20, 20);
    eFooterAsMarguee.setToolTipText(QStringLiteral("Clik here to enable the footer as a marguee"));
    place(Label19, 124, 145, 300, 18);
    place(Label20, 16, 190, 300, 18);
    Label20.setFontBold(true);
    place(Label21, 16, 220, 80, 18);
    place(eWebmasterEmail, 100, 217, 400, 22);
    eWebmasterEmail.setToolTipText(
        QStringLiteral("Enter the webmaster Email address here so people know who to contact"));
    place(Label22, 16, 250, 80, 18);
    place(eWebmastertext, 100, 247, 750, 22);
    eWebmastertext.setToolTipText(
        QStringLiteral("Enter text text that should be followed by the webmaster Email address"));

    // Tab 2.
    struct Title {
        forms::Label& label;
        forms::TextBox& box;
    };
    const Title titles[] = {{Label23, eEntryFormHeader}, {Label24, eSearchFormHeader},
                            {Label25, eListFormHeader},  {Label26, ePrintformheader},
                            {Label27, eLoginFromheader}, {Label28, eMenuFormHeader}};
    // Six title rows 34 pixels apart from y 30, so the last row sits at y 200.
    int y = 30;
    for (const Title& t : titles) {
        place(t.label, 16, y + 3, 140, 18);
        place(t.box, 160, y, 690, 22);
        y += 34;
    }

    // Tab 3.
    place(Label29, 16, 33, 150, 18);
    place(eEntryFormHorizontalAlignment, 170, 30, 160, 22);
    for (const char* item : {"Default", "Left", "Right", "Center"})
        eEntryFormHorizontalAlignment.AddItem(QString::fromLatin1(item));
    eEntryFormHorizontalAlignment.setText(QStringLiteral("Default"));
    place(Label30, 16, 67, 150, 18);
    place(eEntryFormVerticalAlignment, 170, 64, 160, 22);
    for (const char* item : {"Top", "Middle", "Bottom"})
        eEntryFormVerticalAlignment.AddItem(QString::fromLatin1(item));
    eEntryFormVerticalAlignment.setText(QStringLiteral("Default"));

    // Tab 4.
    place(Frame6, 16, 26, 480, 200);
    place(eVORNmenulayout, 16, 24, 200, 22);
    place(eVORNPicture, 16, 50, 204, 134);
    eVORNPicture.setPicture(menuLayoutPicture(false));
    place(eMSAccessMenuLayout, 250, 24, 210, 22);
    place(eMSAccessPicture, 250, 50, 204, 134);
    eMSAccessPicture.setPicture(menuLayoutPicture(true));
    // Both pictures start flat; SetMenuLayoutstate raises the one that is chosen.
    setRaised(eVORNPicture, false);
    setRaised(eMSAccessPicture, false);
    place(eOwnMenuCreated, 16, 240, 250, 22);
    eOwnMenuCreated.setToolTipText(
        QStringLiteral("Check this box if you want to edit the VORN created menu"));
    place(eEditMenu, 16, 272, 140, 28);
    eEditMenu.setToolTipText(QStringLiteral("Press here to edit the VORN created menu"));
    // The Edit menu button starts disabled.
    eEditMenu.setEnabled(false);
    eOwnMenuCreated.Click.connect(this, &frmDesignMain::eOwnMenuCreated_Click);
    eEditMenu.Click.connect(this, &frmDesignMain::eEditMenu_Click);

    // Tab 5.
    place(eRefresh, 16, 28, 260, 28);
    place(eListViewLabelQuickEdit, 16, 64, 840, 300);
    eListViewLabelQuickEdit.setLabelEdit(true);
}

void frmDesignMain::setRaised(forms::Image& picture, bool raised) {
    // Raised means a 2-pixel raised panel, and flat means a 1-pixel plain box. The cast relies on
    // an Image's widget being a QLabel.
    auto* frame = static_cast<QLabel*>(picture.widget());
    if (raised) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth(2);
    } else {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

void frmDesignMain::Form_Load() {
    // For example, version numbers 2, 1 and 7 give "VORN 2.1.7 design window ", trailing space
    // included.
    setCaption(QStringLiteral("VORN %1.%2.%3 design window ")
                   .arg(platform::VersionMajor)
                   .arg(platform::VersionMinor)
                   .arg(platform::VersionRevision));
}

void frmDesignMain::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The page writers and the settings code read this window until the main
    // window unloads it, so its close box only hides it.
    if (UnloadMode == forms::vbFormControlMenu) {
        // Setting Cancel to 1 stops this unload. Any other unload mode falls through and unloads
        // the window normally.
        Cancel = 1;
        Hide();
    }
}

void frmDesignMain::SetMenuLayoutstate(uint8_t State) {
    // Cases 1 and 2 each set both option buttons and both pictures explicitly, so the result does
    // not depend on the previous state.
    switch (State) {
    case 1:
        eMSAccessMenuLayout.setValue(true);
        eVORNmenulayout.setValue(false);
        setRaised(eMSAccessPicture, true);
        setRaised(eVORNPicture, false);
        break;
    case 2:
        eMSAccessMenuLayout.setValue(false);
        eVORNmenulayout.setValue(true);
        setRaised(eMSAccessPicture, false);
        setRaised(eVORNPicture, true);
        break;
    default:
        break;
    }
}

void frmDesignMain::eClose_Click() {
    Hide();
}

void frmDesignMain::eCloseWIndow_Click() {
    Hide();
}

void frmDesignMain::eVORNmenulayout_Click() {
    // Acts only when the button ends up selected.
    if (eVORNmenulayout.Value())
        SetMenuLayoutstate(2);
}

void frmDesignMain::eMSAccessMenuLayout_Click() {
    // Acts only when the button ends up selected.
    if (eMSAccessMenuLayout.Value())
        SetMenuLayoutstate(1);
}

} // namespace styles
