/*
 * Declares the design window together with two small controls it uses: ColorBox, a text box that
 * remembers its colours as toolkit longs, and Line, a bar placed between two twip points. Every
 * control of the window is a public member with an in-class initializer naming its parent. Because
 * members are built in declaration order, each parent (the tab control, then the frames) is
 * declared before its children. The event handlers are spread over several source files named
 * beside their declarations, and the constructor connects them to the controls' signals.
 */
#pragma once
// The design window: the style editor, the page texts and titles, the page
// alignment and the menu layout of the generated pages. The page writers and
// the settings code read its controls by name while it stays loaded, hidden
// or shown, for the whole run.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Interaction.h"

#include <QColor>

#include <cstdint>

namespace styles {

// A toolkit colour (red in the low byte) as a QColor.
QColor ToQColor(long Color);

// A text box that shows a colour: its text is the colour text, and the
// style editor paints its text and background in that colour.
class ColorBox : public forms::TextBox {
public:
    // Both colours start as the defaults below until a setter is called.
    ColorBox(forms::Container* parent, const QString& name);
    // Returns the stored long, not a value read back from the widget.
    long BackColor() const { return back_; }
    long ForeColor() const { return fore_; }
    void setBackColor(long Color);
    void setForeColor(long Color);

private:
    // White background and black text by default; the widget itself is painted only when a setter
    // runs.
    long back_ = 0xFFFFFF;
    long fore_ = 0;
};

// A horizontal or vertical line between two points given in twips; its
// width is in pixels and grows around the line.
class Line : public forms::Control {
public:
    // The coordinates are twips; the line starts black and 1 pixel wide.
    Line(forms::Container* parent, const QString& name, int x1, int y1, int x2, int y2);
    int BorderWidth() const { return width_; }
    void setBorderWidth(int pixels);
    long BorderColor() const { return color_; }
    void setBorderColor(long Color);

private:
    void place();
    // The endpoints are kept so that place() can rebuild the rectangle whenever the width changes.
    int x1_, y1_, x2_, y2_;
    // The width in pixels; setBorderWidth never lets it fall below 1.
    int width_ = 1;
    long color_ = 0;
};

// Hiding rather than unloading keeps every member alive for the code that reads the controls by
// name.
class frmDesignMain : public forms::Form {
public:
    frmDesignMain();

    // 1 selects the Access-style menu layout, 2 the program's own; any other
    // value does nothing.
    void SetMenuLayoutstate(uint8_t State);
    // The own-menu box and the menu editor (DesignMenuCommands.cpp).
    void eOwnMenuCreated_Click();
    // Declared in the public part so that code in other files can wire or call them.
    void eEditMenu_Click();

    // Six pages, numbered 0 to 5; each frame below names its page by number.
    forms::TabControl eCSSStyleTab{this, QStringLiteral("eCSSStyleTab"), 6};

    // Tab 0: the style editor.
    forms::Frame Frame1{eCSSStyleTab.page(0), QStringLiteral("Frame1"),
                        QStringLiteral("Select style of your VORN application")};
    // Clicking a node loads that class into the editor controls that follow.
    forms::TreeView eCSSTreeView{&Frame1, QStringLiteral("eCSSTreeView")};
    forms::Label Label1{&Frame1, QStringLiteral("Label1"), QStringLiteral("Classname")};
    // Apply stores the editor's values into every style row whose key equals this text.
    forms::TextBox eClassname{&Frame1, QStringLiteral("eClassname")};
    forms::TextBox eClassnamePreview{&Frame1, QStringLiteral("eClassnamePreview")};
    forms::Label Label2{&Frame1, QStringLiteral("Label2"), QStringLiteral("Font name")};
    forms::ComboBox eClassFontname{&Frame1, QStringLiteral("eClassFontname")};
    forms::Label Label3{&Frame1, QStringLiteral("Label3"), QStringLiteral("Style")};
    forms::ComboBox eClassFontstyle{&Frame1, QStringLiteral("eClassFontstyle")};
    forms::Label Label4{&Frame1, QStringLiteral("Label4"), QStringLiteral("Size")};
    forms::ComboBox eClassFontsize{&Frame1, QStringLiteral("eClassFontsize")};
    forms::Label Label5{&Frame1, QStringLiteral("Label5"), QStringLiteral("Font color")};
    // The seven ColorBoxes each have a picker button declared right after them; PickClassColor
    // fills the box from its colour dialog.
    ColorBox eClassFontColor{&Frame1, QStringLiteral("eClassFontColor")};
    forms::CommandButton eClassSelectColor{&Frame1, QStringLiteral("eClassSelectColor")};
    forms::Label Label6{&Frame1, QStringLiteral("Label6"), QStringLiteral("BG color")};
    ColorBox eClassBackgroundColor{&Frame1, QStringLiteral("eClassBackgroundColor")};
    forms::CommandButton eClassSelectBGColor{&Frame1, QStringLiteral("eClassSelectBGColor")};
    forms::Label Label7{&Frame1, QStringLiteral("Label7"), QStringLiteral("Border")};
    forms::ComboBox eClassBorder{&Frame1, QStringLiteral("eClassBorder")};
    forms::Label Label8{&Frame1, QStringLiteral("Label8"), QStringLiteral("Style")};
    forms::ComboBox eClassBorderType{&Frame1, QStringLiteral("eClassBorderType")};
    forms::Label Label9{&Frame1, QStringLiteral("Label9"), QStringLiteral("Size")};
    // Choosing a width here copies it to the four per-side width lists.
    forms::ComboBox eClassborderFixedSize{&Frame1, QStringLiteral("eClassborderFixedSize")};
    ColorBox eClassBorderColor{&Frame1, QStringLiteral("eClassBorderColor")};
    forms::CommandButton eClassBorderColorSelect{&Frame1,
                                                 QStringLiteral("eClassBorderColorSelect")};

    // Each side row is a check box, a width label, a width list, a colour box and a picker, placed
    // together by layoutStyleTab.
    forms::CheckBox eClassTopborder{&Frame1, QStringLiteral("eClassTopborder"),
                                    QStringLiteral("Top border")};
    forms::Label Label10{&Frame1, QStringLiteral("Label10"), QStringLiteral("Widht")};
    forms::ComboBox eClassTopborderSize{&Frame1, QStringLiteral("eClassTopborderSize")};
    ColorBox eClassTopborderColor{&Frame1, QStringLiteral("eClassTopborderColor")};
    forms::CommandButton eClassTopborderColorSelect{&Frame1,
                                                    QStringLiteral("eClassTopborderColorSelect")};
    forms::CheckBox eClassButtomborder{&Frame1, QStringLiteral("eClassButtomborder"),
                                       QStringLiteral("Bottom border")};
    forms::Label Label11{&Frame1, QStringLiteral("Label11"), QStringLiteral("Widht")};
    forms::ComboBox eClassButtomborderSize{&Frame1, QStringLiteral("eClassButtomborderSize")};
    ColorBox eClassButtombordercolor{&Frame1, QStringLiteral("eClassButtombordercolor")};
    forms::CommandButton eClassButtombordercolorselect{
        &Frame1, QStringLiteral("eClassButtombordercolorselect")};
    forms::CheckBox eClassLeftborder{&Frame1, QStringLiteral("eClassLeftborder"),
                                     QStringLiteral("Left border")};
    forms::Label Label12{&Frame1, QStringLiteral("Label12"), QStringLiteral("Widht")};
    forms::ComboBox eClassLeftborderSize{&Frame1, QStringLiteral("eClassLeftborderSize")};
    ColorBox eClassLeftborderColor{&Frame1, QStringLiteral("eClassLeftborderColor")};
    forms::CommandButton eClassLeftborderColorSelect{&Frame1,
                                                     QStringLiteral("eClassLeftborderColorSelect")};
    forms::CheckBox eClassRightborder{&Frame1, QStringLiteral("eClassRightborder"),
                                      QStringLiteral("Right border")};
    forms::Label Label13{&Frame1, QStringLiteral("Label13"), QStringLiteral("Widht")};
    forms::ComboBox eClassRightborderSize{&Frame1, QStringLiteral("eClassRightborderSize")};
    ColorBox eClassRightborderColor{&Frame1, QStringLiteral("eClassRightborderColor")};
    forms::CommandButton eClassRightborderColorSelect{
        &Frame1, QStringLiteral("eClassRightborderColorSelect")};

    // The preview: a box, the sample text inside it and the four border lines
    // around the text.
    forms::Label eFontPreview{&Frame1, QStringLiteral("eFontPreview")};
    forms::Label eTextPreview{&Frame1, QStringLiteral("eTextPreview"), QStringLiteral("Preview")};
    // These have no in-class initializer; the constructor gives them their coordinates from the
    // preview constants.
    Line eborderTop;
    Line eBorderBottom;
    Line eborderleft;
    Line eBorderright;

    forms::Label Label14{&Frame1, QStringLiteral("Label14"), QStringLiteral("Background picture")};
    // Holds the picked file name; an empty dialog result or a bare pattern does not change it.
    forms::TextBox eClassBackgroundPicName{&Frame1, QStringLiteral("eClassBackgroundPicName")};
    forms::CommandButton eGetBackgroundpic{&Frame1, QStringLiteral("eGetBackgroundpic")};
    forms::CommandButton eApplyStyle{&Frame1, QStringLiteral("eApplyStyle"),
                                     QStringLiteral("Apply")};
    // Applies the editor to every row whose class has the same kind as the selected tree node.
    forms::CommandButton eApplyStyleAllClass{
        &Frame1, QStringLiteral("eApplyStyleAllClass"),
        QStringLiteral("Apply to same type  in whole application")};
    // Asks for confirmation before resetting and then reloads the editor.
    forms::CommandButton eResetCSSStyle{&Frame1, QStringLiteral("eResetCSSStyle"),
                                        QStringLiteral("Reset style")};

    // Tab 1: page header and footer. "&&" shows one "&" rather than marking
    // an access key.
    forms::Frame Frame2{eCSSStyleTab.page(1), QStringLiteral("Frame2"),
                        QStringLiteral("Page Header && Footer")};
    forms::Label Label15{&Frame2, QStringLiteral("Label15"),
                         QStringLiteral("Header and footer text")};
    forms::Label Label16{&Frame2, QStringLiteral("Label16"), QStringLiteral("Header")};
    forms::TextBox eHeaderText{&Frame2, QStringLiteral("eHeaderText")};
    forms::Label Label17{&Frame2, QStringLiteral("Label17"), QStringLiteral("Footer")};
    forms::TextBox efootertext{&Frame2, QStringLiteral("efootertext")};
    forms::CheckBox eHeadrAsMarquee{&Frame2, QStringLiteral("eHeadrAsMarquee")};
    forms::Label Label18{&Frame2, QStringLiteral("Label18"),
                         QStringLiteral("Run header as a marguee")};
    forms::CheckBox eFooterAsMarguee{&Frame2, QStringLiteral("eFooterAsMarguee")};
    forms::Label Label19{&Frame2, QStringLiteral("Label19"),
                         QStringLiteral("Run footer as a marguee")};
    forms::Label Label20{&Frame2, QStringLiteral("Label20"),
                         QStringLiteral("Webmaster contact information")};
    forms::Label Label21{&Frame2, QStringLiteral("Label21"), QStringLiteral("Email")};
    forms::TextBox eWebmasterEmail{&Frame2, QStringLiteral("eWebmasterEmail")};
    forms::Label Label22{&Frame2, QStringLiteral("Label22"), QStringLiteral("Text")};
    forms::TextBox eWebmastertext{&Frame2, QStringLiteral("eWebmastertext")};

    // Tab 2: page titles.
    forms::Frame Frame3{eCSSStyleTab.page(2), QStringLiteral("Frame3"),
                        QStringLiteral("Form headers")};
    forms::Label Label23{&Frame3, QStringLiteral("Label23"), QStringLiteral("Entry form header")};
    forms::TextBox eEntryFormHeader{&Frame3, QStringLiteral("eEntryFormHeader")};
    forms::Label Label24{&Frame3, QStringLiteral("Label24"), QStringLiteral("Search form header")};
    forms::TextBox eSearchFormHeader{&Frame3, QStringLiteral("eSearchFormHeader")};
    forms::Label Label25{&Frame3, QStringLiteral("Label25"), QStringLiteral("List form header")};
    forms::TextBox eListFormHeader{&Frame3, QStringLiteral("eListFormHeader")};
    forms::Label Label26{&Frame3, QStringLiteral("Label26"), QStringLiteral("Print form header")};
    forms::TextBox ePrintformheader{&Frame3, QStringLiteral("ePrintformheader")};
    forms::Label Label27{&Frame3, QStringLiteral("Label27"), QStringLiteral("Login from header")};
    forms::TextBox eLoginFromheader{&Frame3, QStringLiteral("eLoginFromheader")};
    forms::Label Label28{&Frame3, QStringLiteral("Label28"), QStringLiteral("Menu form header")};
    forms::TextBox eMenuFormHeader{&Frame3, QStringLiteral("eMenuFormHeader")};

    // Tab 3: alignment of the page content.
    forms::Frame Frame4{eCSSStyleTab.page(3), QStringLiteral("Frame4"),
                        QStringLiteral("Entry form")};
    forms::Label Label29{&Frame4, QStringLiteral("Label29"),
                         QStringLiteral("Horizontal Alignment")};
    forms::ComboBox eEntryFormHorizontalAlignment{&Frame4,
                                                  QStringLiteral("eEntryFormHorizontalAlignment")};
    forms::Label Label30{&Frame4, QStringLiteral("Label30"), QStringLiteral("Vertical Alignment")};
    forms::ComboBox eEntryFormVerticalAlignment{&Frame4,
                                                QStringLiteral("eEntryFormVerticalAlignment")};

    // Tab 4: menu page options.
    forms::Frame Frame5{eCSSStyleTab.page(4), QStringLiteral("Frame5"),
                        QStringLiteral("Menu options")};
    // Frame6 sits inside Frame5 and holds the two layout option buttons and their pictures.
    forms::Frame Frame6{&Frame5, QStringLiteral("Frame6"), QStringLiteral("Menu layout")};
    // SetMenuLayoutstate sets both option buttons itself rather than relying on grouping.
    forms::OptionButton eVORNmenulayout{&Frame6, QStringLiteral("eVORNmenulayout"),
                                        QStringLiteral("VORN menu layout")};
    forms::Image eVORNPicture{&Frame6, QStringLiteral("eVORNPicture")};
    forms::OptionButton eMSAccessMenuLayout{&Frame6, QStringLiteral("eMSAccessMenuLayout"),
                                            QStringLiteral("MS-Access menu layout")};
    forms::Image eMSAccessPicture{&Frame6, QStringLiteral("eMSAccessPicture")};
    forms::CheckBox eOwnMenuCreated{&Frame5, QStringLiteral("eOwnMenuCreated"),
                                    QStringLiteral("Use userdefined menu")};
    forms::CommandButton eEditMenu{&Frame5, QStringLiteral("eEditMenu"),
                                   QStringLiteral("Edit menu")};

    // Tab 5: label quick edit.
    forms::Frame Frame7{eCSSStyleTab.page(5), QStringLiteral("Frame7"),
                        QStringLiteral("Label quick edit")};
    forms::CommandButton eRefresh{&Frame7, QStringLiteral("eRefresh"),
                                  QStringLiteral("Load/Refresh Table label names")};
    forms::TreeView eListViewLabelQuickEdit{&Frame7, QStringLiteral("eListViewLabelQuickEdit")};

    // The single "&" marks R as the access key, unlike the doubled "&&" in Frame2's caption.
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("&Return")};
    // This menu also only hides the window.
    forms::Menu eCloseWIndow{this, QStringLiteral("eCloseWIndow"), QStringLiteral("Return")};
    // The parent menu of the two colour-template commands.
    forms::Menu ColorTemplates{this, QStringLiteral("ColorTemplates"),
                               QStringLiteral("Color Templates")};
    forms::Menu Loadcolortemplate{&ColorTemplates, QStringLiteral("Loadcolortemplate"),
                                  QStringLiteral("Load color template")};
    forms::Menu Savecurrentprofileastemplate{&ColorTemplates,
                                             QStringLiteral("Savecurrentprofileastemplate"),
                                             QStringLiteral("Save current profile as template")};

    // The window's one common dialog: a property that a command sets stays
    // set for the next command that does not set it.
    struct CommonDialog {
        // The background-picture browse resets fileName, filter and title each time, but the
        // picked name stays here afterwards.
        forms::FileDialogRequest file;
        // A toolkit colour long. After red is picked for the font, a picker whose box is empty
        // opens at red.
        long Color = 0;
    } dlgCommonDialog;

    void eClose_Click();
    void eCloseWIndow_Click();
    void eVORNmenulayout_Click();
    void eMSAccessMenuLayout_Click();

    // The style tab (StyleEditor.cpp).
    void eCSSTreeView_NodeClick(forms::TreeNode& Node);
    void eClassborderFixedSize_Click();
    void eApplyStyle_Click();
    void eApplyStyleAllClass_Click();
    void eResetCSSStyle_Click();
    void eGetBackgroundpic_Click();
    // The seven colour pickers: one procedure, given the box its button sets.
    void PickClassColor(ColorBox& box);

    // Colour templates (ColorTemplates.cpp).
    void Loadcolortemplate_Click();
    void Savecurrentprofileastemplate_Click();

    // Label quick edit: its handlers live with the field table they edit
    // (workbench/LabelQuickEdit.cpp).
    void eRefresh_Click();
    void eListViewLabelQuickEdit_NodeClick(forms::TreeNode& Node);
    // The int& parameters follow the toolkit's event convention, as in Form_QueryUnload, where
    // setting Cancel to 1 stops the unload.
    void eListViewLabelQuickEdit_BeforeLabelEdit(int& Cancel);
    void eListViewLabelQuickEdit_AfterLabelEdit(int& Cancel, QString& NewString);

protected:
    void Form_Load() override;
    // Turns a close-box unload into a hide; every other mode is let through.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void connectStyleTab();
    void layoutStyleTab();
    void layoutOtherTabs();
    // Static because it touches only the picture it is given.
    static void setRaised(forms::Image& picture, bool raised);
};

} // namespace styles
