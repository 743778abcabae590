/*
 * Builds the main window of the workbench: an eight-step tab control with one page frame per step,
 * and a row of buttons and a connect string below it. The constructor runs setUpLook, layOut,
 * setToolTips, setDesignState and connectHandlers in that order, then registers the window as the
 * main one. setUpLook must come before layOut because it sets the icon sizes that wrapCaption
 * subtracts when it measures room for a caption. layOut takes the frames' size from the tab
 * control's row height, so the tabs are placed and set to one row before any frame is placed.
 * Handlers are connected last, after the starting state is set.
 */
#include "workbench/frmMain.h"

#include "workbench/Artwork.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace workbench {

namespace {

// The window is laid out on a grid of screen pixels; controls take twips.
constexpr int px(int pixels) {
    // Example: place(c, 4, 4, 10, 10) moves c by 4 * TwipsPerPixel twips from the parent's corner
    // and sizes it 10 * TwipsPerPixel square.
    return pixels * forms::TwipsPerPixel;
}

void place(forms::Control& c, int x, int y, int w, int h) {
    c.Move(px(x), px(y), px(w), px(h));
}

// Buttons, check boxes and option buttons do not wrap their captions; show
// a long caption on several lines. Only the drawn text changes: the
// control's Caption stays the caption.
void wrapCaption(QWidget* w, const QString& caption) {
    // Any control that is not a button, such as a label or frame, is left as it is.
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b)
        return;
    const QStyle* st = b->style();
    // Room starts at the button's current width, so captions can only be wrapped after the control
    // is placed; before Move this would measure the default width.
    int room = b->width();
    if (qobject_cast<QPushButton*>(b)) {
        // A push button loses its margin and frame width on both sides, and, when it shows an
        // icon, the icon width plus 4 more pixels.
        room -= 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        if (!b->icon().isNull())
            room -= b->iconSize().width() + 4;
    } else {
        // Check boxes and option buttons lose the indicator, the space after it and 4 pixels of
        // slack instead.
        room -= st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) + 4;
    }
    b->setText(forms::wrapText(caption, b->fontMetrics(), room));
}

QFont windowFont() {
    // Tahoma at 8.25 points, handed to the Form constructor so every control starts with this
    // font.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

// The call order matters: layOut needs the icon sizes from setUpLook, and connecting the handlers
// last keeps setDesignState's changes from running any handler through a connection.
frmMain::frmMain() : forms::Form(QStringLiteral("frmMain"), windowFont()) {
    setUpLook();
    layOut();
    setToolTips();
    setDesignState();
    connectHandlers();
    // The other windows open on this window's screen and stay above it.
    forms::setMainWindow(this);
}

frmMain::~frmMain() = default;

void frmMain::setUpLook() {
    setIcon(QIcon(productEmblem(32)));

    // Eight captions, one per step; the loop below counts to 8 and must match this array and the
    // tab count.
    static const char* const steps[] = {
        "Step 1 : Select database",        "Step 2 : Select table and fields",
        "Step 3 : Select key and sorting", "Step 4 : Set format on HTML pages",
        "Step 5 : Server options",         "Step 6 : Picture upload",
        "Step 7: Other options",           "Step 8: Publish VORN"};
    for (int i = 0; i < 8; ++i)
        eTabcontrol.setTabCaption(i, QString::fromLatin1(steps[i]));

    // The section heads inside the step pages are shown in bold.
    for (forms::Label* l : {&eLabelKeysIndatabase, &Label11, &Label12, &Label4,
                            &eLocationOfPicfilesOnServerLabel, &Label32, &Label33})
        l->setFontBold(true);
    // The files that must be created for the pages to work.
    eCreateCSSpage.setForeColor(Qt::red);
    eCreateGlobalSub.setForeColor(Qt::red);
    Label36.setForeColor(Qt::red);
    eFrame9.setBorderStyle(0);

    // The window opens on step 1: the pictures of the other steps are looked
    // up when their step is first shown.
    const auto later = standardIconWhenDrawn;
    // Only the buttons on step 1, the step that shows first, get their pictures looked up at once.
    eGetFileName.setPicture(standardIcon(QStyle::SP_DirOpenIcon));
    eGetAspFile.setPicture(standardIcon(QStyle::SP_DirOpenIcon));
    eGetCSSfile.setPicture(later(QStyle::SP_DirOpenIcon));
    eMoveFieldUp.setPicture(later(QStyle::SP_ArrowUp));
    eMoveFieldDown.setPicture(later(QStyle::SP_ArrowDown));
    eStartControlPanel.setPicture(later(QStyle::SP_DriveNetIcon));

    eEditStyle.setPicture(later(QStyle::SP_FileDialogDetailedView));
    eShowPageheaderAndFooters.setPicture(later(QStyle::SP_FileDialogInfoView));
    eSetformpagesheaders.setPicture(later(QStyle::SP_FileIcon));
    eSetFromAlignment.setPicture(later(QStyle::SP_ToolBarHorizontalExtensionButton));
    eSetmenuFormat.setPicture(later(QStyle::SP_FileDialogListView));
    eQuickLabelEdit.setPicture(later(QStyle::SP_FileDialogContentsView));
    // The six step 4 buttons show 32 by 32 icons; wrapCaption later subtracts this width from
    // their caption room.
    for (forms::CommandButton* b : {&eEditStyle, &eShowPageheaderAndFooters, &eSetformpagesheaders,
                                    &eSetFromAlignment, &eSetmenuFormat, &eQuickLabelEdit})
        static_cast<QPushButton*>(b->widget())->setIconSize(QSize(32, 32));

    eClose.setPicture(standardIcon(QStyle::SP_DialogCloseButton));
    ePreviewreult.setPicture(standardIcon(QStyle::SP_FileDialogContentsView));
    eViewResult.setPicture(standardIcon(QStyle::SP_ComputerIcon));
    eDebugServer.setPicture(standardIcon(QStyle::SP_MessageBoxWarning));
    eCreate.setPicture(standardIcon(QStyle::SP_DialogApplyButton));
    // The buttons below the tabs use 16 by 16 icons.
    for (forms::CommandButton* b : {&eClose, &ePreviewreult, &eViewResult, &eDebugServer, &eCreate})
        static_cast<QPushButton*>(b->widget())->setIconSize(QSize(16, 16));

    // Three panels: a text panel with the ready message, then a date panel and a time panel with
    // widths of 1200 and 900.
    sbStatusBar.addPanel(QStringLiteral("VORN Engine ready"), forms::StatusBar::sbrText);
    sbStatusBar.addPanel(QString(), forms::StatusBar::sbrDate, 1200);
    sbStatusBar.addPanel(QString(), forms::StatusBar::sbrTime, 900);
}

void frmMain::layOut() {
    // The menu bar and status bar take their room before the client area is sized.
    if (QLayout* l = window()->layout())
        l->activate();
    // Sized in twips; the tab control below fills most of this area.
    setClientSize(12330, 6405);

    // The tab row first: the pages' coordinates start at the tab control's
    // corner, so the frames go below the row's height.
    eTabcontrol.Move(0, 60, 12240, 5175);
    // All tabs go on one row, so TabHeight is the height of a single row and the frames' top stays
    // fixed.
    eTabcontrol.setTabsPerRow(eTabcontrol.Tabs());
    // Example: a tab row 20 pixels high gives top = 24; a tab control 816 pixels wide and 345 high
    // gives frames of 806 by 315, leaving 4 pixels on the left and 6 on the right.
    const int top = forms::toPixels(eTabcontrol.TabHeight()) + 4;
    const int frameW = forms::toPixels(eTabcontrol.Width()) - 10;
    const int frameH = forms::toPixels(eTabcontrol.Height()) - top - 6;
    // These seven page frames all get the same rectangle; the three frames of step 7 are placed on
    // their own further down.
    for (forms::Frame* f :
         {&eFrame1, &eFrame2, &eFrame3, &eFrame4, &eFrame5, &ePictureOptions, &Frame1})
        place(*f, 4, top, frameW, frameH);

    // Step 1: the four source kinds, each with its own controls beside it.
    place(Label1, 16, 22, 500, 18);
    place(eConveretAccessdatabaseRadio, 24, 46, 170, 24);
    place(eFilename, 200, 46, 540, 24);
    place(eGetFileName, 746, 44, 32, 28);
    place(eConvertMYsqlRadio, 24, 80, 170, 24);
    place(eSetupmySQLLink, 200, 78, 180, 28);
    place(eConvertMSSQLserverRadio, 24, 114, 170, 24);
    place(eSetupMSSQLLink, 200, 112, 180, 28);
    place(eConvertODBCdatabaseRadio, 24, 148, 170, 24);
    place(eSetupODBCConnection, 200, 146, 180, 28);
    place(Label29, 396, 152, 110, 18);
    place(eODBCDSNName, 506, 148, 234, 24);
    place(Label2, 16, 192, 700, 18);
    place(eOutputfile, 24, 212, 716, 24);
    place(eGetAspFile, 746, 210, 32, 28);
    place(Label6, 24, 240, 716, 18);

    // Step 2: tables, fields and chosen fields side by side.
    place(eLabelTableSelected, 12, 22, 200, 16);
    place(eDatabases, 12, 40, 200, 178);
    place(eLabelFIeldsinTabel, 224, 22, 200, 16);
    place(eListOfFields, 224, 40, 200, 178);
    place(eAddField, 434, 56, 44, 26);
    place(eDelFIeld, 434, 88, 44, 26);
    place(eAddAll, 434, 132, 44, 26);
    place(eRemoveAll, 434, 164, 44, 26);
    place(eLabelFIeldsInDatabaseselected, 488, 22, 230, 16);
    // The chosen fields list stops at 180 so Label34 fits below it at 186.
    place(eListOfFIeldsSelected, 488, 40, 230, 140);
    place(eMoveFieldUp, 726, 64, 36, 36);
    place(eMoveFieldDown, 726, 108, 36, 36);
    place(Label34, 488, 186, 300, 30);
    place(eAddPictureField, 434, 218, 44, 24);
    place(eGraphichFieldName, 488, 218, 230, 24);
    place(eRemovePictureField, 726, 218, 36, 24);
    // As wide as their captions: a field dialog may stand beside them.
    place(eShowadvanceProperties, 12, 226, 200, 20);
    // The two show boxes open the field dialogs described in their tooltips.
    place(eShowFieldValidationOptions, 12, 248, 200, 20);

    // Step 3: key, sort and search, rights.
    place(eLabelKeysIndatabase, 12, 22, 240, 30);
    place(eListOfIndex, 12, 54, 240, 150);
    place(eManuelUniqeKey, 12, 214, 192, 24);
    place(eAddKeyField, 210, 213, 42, 26);
    place(Label11, 272, 22, 250, 16);
    place(eKeysort, 272, 40, 250, 24);
    place(eSortAscending, 272, 68, 120, 20);
    place(eSortDescending, 400, 68, 120, 20);
    place(Label12, 272, 96, 250, 16);
    place(eSearchField, 272, 114, 250, 124);
    place(Label4, 542, 22, 250, 16);
    {
        // Seven boxes 22 pixels apart start at 42, 64, 86, 108, 130, 152 and 174; the last ends at
        // 194, above eShowKeyInListView at 202.
        int y = 42;
        for (forms::CheckBox* c :
             {&eAllowSaveRecords, &eAllowAddRecords, &eAllowDeleterecs, &eAllowCopyRecords,
              &eAllowSearchInRecords, &eAllowHypelinkInListView, &EAllowToPrint}) {
            place(*c, 542, y, 250, 20);
            y += 22;
        }
    }
    place(eShowKeyInListView, 542, 202, 250, 20);
    place(eUniqueKeyManuel, 542, 224, 250, 36);

    // Step 4: one row of large buttons.
    {
        // Six buttons, five 8-pixel gaps and a 12-pixel margin on each side. Example: frameW 800
        // gives w = (800 - 24 - 40) / 6 = 122 with integer division.
        const int w = (frameW - 24 - 5 * 8) / 6;
        int x = 12;
        for (forms::CommandButton* b :
             {&eEditStyle, &eShowPageheaderAndFooters, &eSetformpagesheaders, &eSetFromAlignment,
              &eSetmenuFormat, &eQuickLabelEdit}) {
            place(*b, x, 56, w, 140);
            x += w + 8;
        }
    }

    // Step 5: the connection options on the left, the MySQL sign-in on the
    // right, the date options across the bottom.
    place(Label15, 12, 22, 560, 16);
    {
        // Five connection options 22 pixels apart, at y 42 to 130.
        int y = 42;
        for (forms::OptionButton* o :
             {&eDSNIsVar, &eDSNIsASessionVar, &eDSNIsDSNLess, &eDSNisAString, &eDSNisMYSql}) {
            place(*o, 12, y, 586, 20);
            y += 22;
        }
    }
    // lDsnName and lDatabasename share one spot above eDSNName; setDesignState hides both.
    place(lDsnName, 12, 156, 300, 16);
    place(lDatabasename, 12, 156, 300, 16);
    place(eDSNName, 12, 174, 420, 24);
    place(eStartControlPanel, 440, 170, 32, 32);
    {
        int y = 22;
        // Each label and box pair takes 46 pixels: 16 for the label, 24 for the box and a 6-pixel
        // gap, at y 22, 68, 114 and 160.
        const std::pair<forms::Label*, forms::TextBox*> boxes[] = {
            {&eMySqlserveraddressISPLabel, &eMySqlserveraddressISP},
            {&eMySqlDatabaseISPLabel, &eMySqlDatabaseISP},
            {&eMySqlusernameISPLabel, &eMySqlusernameISP},
            {&eMySqlpasswordISPLabel, &eMySqlpasswordISP}};
        for (auto [label, box] : boxes) {
            place(*label, 610, y, 186, 16);
            place(*box, 610, y + 16, 186, 24);
            y += 46;
        }
    }
    // eFrame9 has no border and holds Label14 and the four date options at its own coordinates,
    // starting at 0.
    place(eFrame9, 12, 212, 784, 52);
    place(Label14, 0, 4, 400, 16);
    {
        int x = 0;
        for (forms::OptionButton* o :
             {&eDateFormatUS, &eDateFormatNonUS, &eDateMSSQLserver, &eDATEmySQLserver}) {
            place(*o, x, 24, 190, 20);
            x += 196;
        }
    }

    // Step 6: folder, fixed size and pixel sizes; full screen and border;
    // rows, columns and why the options are off.
    place(eLocationOfPicfilesOnServerLabel, 12, 22, 250, 16);
    place(eLocationOfPicfilesOnServer, 12, 40, 250, 24);
    place(Label35, 12, 66, 250, 30);
    place(eFixPictureSizeLabel, 12, 104, 250, 16);
    place(eFixPictureSize, 12, 120, 120, 24);
    place(ePictureHeightInPixelLabel, 12, 152, 250, 16);
    place(ePictureHeightInPixel, 12, 168, 120, 24);
    place(ePictureWidhtInPixelLabel, 12, 200, 250, 16);
    place(ePictureWidhtInPixel, 12, 216, 120, 24);
    place(eClickPictureForFUllScreenLabel, 290, 22, 230, 16);
    place(eClickPictureForFUllScreen, 290, 40, 120, 24);
    place(Label5, 290, 74, 230, 16);
    place(ePictureBorderSize, 290, 92, 120, 24);
    place(ePictureRowsLabel, 548, 22, 240, 16);
    place(ePictureRows, 548, 40, 120, 24);
    place(ePictureColsLabel, 548, 74, 240, 16);
    place(ePictureCols, 548, 92, 120, 24);
    place(eShowWhyPicIsDisabled, 548, 130, 240, 80);

    // Step 7: options and programmers corner on the left, page switches on
    // the right.
    {
        // The right frame starts 8 pixels after the left ones and is frameW - 478 wide, so it ends
        // at frameW + 4, the same right edge as the other page frames.
        const int leftW = 470;
        const int rightX = 4 + leftW + 8;
        place(eFrame8, 4, top, leftW, 176);
        place(Frame2, 4, top + 184, leftW, frameH - 184);
        place(eCreatePages, rightX, top, frameW - leftW - 8, frameH);
    }
    place(eIsFramePage, 12, 24, 440, 20);
    place(eFrameNameLabel, 32, 52, 80, 16);
    place(eFrameName, 112, 48, 220, 24);
    place(eNameEnablePassword, 12, 80, 440, 20);
    place(Label30, 12, 112, 300, 16);
    place(eStyleSheetFilename, 12, 130, 410, 24);
    place(eGetCSSfile, 428, 128, 32, 28);
    // eCreateSQL is the only control placed in the programmers corner here.
    place(eCreateSQL, 12, 28, 150, 30);
    {
        int y = 24;
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &eCreateCSSpage, &eCreateGlobalSub, &Label36, &eCreateDefaultform,
                 &eCreateEntryform, &eCreateListform, &eCreateSearchForm, &eCreateSQLpage,
                 &eCreateThePrintPage}) {
            // Label36 gets 30 pixels, enough for two lines, and every other control 20; each row
            // starts 4 pixels below the last. Example: 24, 48, 72, then 106 after the label.
            const int h = c == &Label36 ? 30 : 20;
            place(*c, 12, y, 300, h);
            y += h + 4;
        }
    }

    // Step 8: the two publish grids and the full text of a cell.
    place(Label32, 12, 22, 440, 16);
    place(eFilesToPublish, 12, 40, 440, 170);
    place(Label33, 464, 22, 332, 16);
    place(eTasktodo, 464, 40, 332, 170);
    place(eShowtext, 12, 218, 784, 44);

    // Below the tabs.
    Label3.Move(60, 5280, 4700, 240);
    eFinalDSN.Move(60, 5520, 4455, 555);
    eClose.Move(4800, 5520, 1215, 555);
    ePreviewreult.Move(6120, 5520, 1215, 555);
    eViewResult.Move(7440, 5520, 1215, 555);
    eDebugServer.Move(8760, 5520, 1215, 555);
    eCreate.Move(10980, 5520, 1215, 555);

    // Captions too long for one line of their control.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &eEditStyle, &eShowPageheaderAndFooters, &eSetformpagesheaders, &eSetFromAlignment,
             &eSetmenuFormat, &eQuickLabelEdit, &eUniqueKeyManuel, &eClose, &ePreviewreult,
             &eViewResult, &eDebugServer, &eCreate})
        wrapCaption(c->widget(), static_cast<QAbstractButton*>(c->widget())->text());
}

void frmMain::setToolTips() {
    // Converts each tooltip text from UTF-8 before setting it.
    const auto tip = [](forms::Control& c, const char* text) {
        c.setToolTipText(QString::fromUtf8(text));
    };
    tip(eFrame4, "Here you can select the layout of your HTML pages");
    tip(eFrame9, "Select the date format in your access database");

    tip(eFinalDSN, "Here you manualy change the connect string so it fit's your enviroment");
    tip(eSetupODBCConnection, "Press here to import the fields form the ODBC database. Note you "
                              "must do this before you can select any fields etc.");
    tip(eViewResult, "By pressing here, you can AFTER you have created your asp file, open it "
                     "directly in your browser.");
    tip(eDebugServer,
        "Click here if you have problems running the vorn scripts on your web server, this debug "
        "script will test your web server to see if everything is setup correct to run vorn "
        "applications");
    tip(eListOfIndex, "Please select a unique field from your database, the unique key must "
                      "exist in the access database");
    tip(eManuelUniqeKey,
        "You can here manually add another unique key if you wish. But be aware that it has to "
        "be a unique key field otherwise will the application not work.");
    tip(eUniqueKeyManuel,
        "Warning !!! Use only this options if you don't use a auto number field in your "
        "database, and the user him self has to put in a unique key on a new record");
    tip(eShowKeyInListView, "By checking this box, the unique key will also be shown in the "
                            "listview");
    tip(eSearchField, "Select the fields you want the ASP application to search in, in the "
                      "search view user <CTRL> to select more than one field");
    tip(eIsFramePage, "If your Html page has to work within a frame, click this box, if it is a "
                      "normal page leave this box unchecked");
    tip(eFrameName, "Enter the frame name where the VORN application should work, renember that "
                    "frame names are case sensitive");
    tip(eNameEnablePassword,
        "If you want to protect your VORN application with a password, check this box. To set "
        "your password and username go to settings");
    tip(eStyleSheetFilename, "Here you can enter you own style sheet name, if you don't want to "
                             "use the one create by VORN");
    tip(Label30, "Here you can enter you own style sheet name, if you don't want to use the one "
                 "create by VORN");
    tip(eDSNIsVar, "Select this option if you use a variable for your DSN connect exp. "
                   "conn.open DsnVar");
    tip(eDSNisAString, "Select this option if you use a string for your DSN connect exp. "
                       "conn.open \"DsnVar\"");
    tip(eDSNIsASessionVar, "Select this option if you use a variable for your DSN connect exp. "
                           "conn.open <%=Session(\"CUSTOMER\"%>");
    tip(eStartControlPanel,
        "Click here to setup your ODBC DSN, if you are running your webserver on your local "
        "machine (PWS). Renember to create the DSN under \"System DSN\"");
    tip(eMySqlusernameISP,
        "Enter the user name for your database here. if you have no password or suer created on "
        "your database you still need to put in a username ");
    tip(eDateMSSQLserver, "Click here if you want VORN to use the Microsoft SQL server date/time "
                          "format");
    tip(eDATEmySQLserver, "Click here if you want VORN to use the mySQL server date/time format");
    tip(eMySqlserveraddressISP, "Enter the address of your mySQL server here, an IP address or a "
                                "DNS name; you get it from your ISP");

    tip(ePreviewreult, "Press here to see a preview of your page design in your browser");
    tip(eClose, "Press here to quit VORN");
    tip(eCreate, "Press here to create your VORN application");
    tip(eGetCSSfile, "Press here to select your own style sheet");
    tip(eSetupMSSQLLink, "Press here to import the fields from a MS-SQL server table");
    tip(eConvertMSSQLserverRadio, "Select this option if your database is on a MS-SQL server");
    tip(eSetupmySQLLink, "Press here to import the fields from a mySQL table");
    tip(eConvertMYsqlRadio, "Select this option if your database is a mySQL database");
    tip(eConvertODBCdatabaseRadio, "Select this option if you reach your database through an "
                                   "ODBC DSN");
    tip(eConveretAccessdatabaseRadio, "Select this option if your database is a MS-Access "
                                      "database");
    tip(eODBCDSNName, "The system DSN name of the ODBC database you imported from");
    tip(eGetFileName, "Press here to select your MS-Access database");
    tip(eFilename, "Enter the MS-Access database here and press Enter to read its tables");
    tip(eOutputfile, "The ASP file VORN creates; all other files are created in the same "
                     "folder");
    tip(eGetAspFile, "Press here to select where your ASP file should be created");
    tip(eAddField, "Press here to add fields ");
    tip(eAddPictureField, "Press here to add fields ");
    tip(eDelFIeld, "Press here to de-select fields");
    tip(eRemovePictureField, "Press here to de-select fields");
    tip(eAddAll, "Press here to add ALL fields ");
    tip(eRemoveAll, "Press here to add ALL fields ");
    tip(eShowFieldValidationOptions, "Check this box to show the field validation window");
    tip(eShowadvanceProperties, "Check this box to show the advance field properties window");
    tip(eDatabases, "Click on the table you want to create your VORN application from");
    tip(eMoveFieldUp, "Press here to move the selected field up");
    tip(eMoveFieldDown, "Press here to move the selected field down");
    tip(eListOfFIeldsSelected, "The fields your pages show, in this order; click on a field to "
                               "set its properties");
    tip(eListOfFields, "The fields of the table you can add to your pages");
    tip(eAddKeyField, "Press here to add the key you entered as unique key");
    tip(eKeysort, "Select the field your records are sorted on");
    tip(eSortAscending, "Select this option to sort the records ascending");
    tip(eSortDescending, "Select this option to sort the records descending");
    // The first five step 4 buttons share one tooltip.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &eEditStyle, &eShowPageheaderAndFooters, &eSetformpagesheaders, &eSetFromAlignment,
             &eSetmenuFormat})
        tip(*c, "Press here to open the design window of your VORN pages");
    tip(eMySqlDatabaseISP, "Enter the name of your mySQL database here");
    tip(eMySqlpasswordISP, "Enter the password of your mySQL database user here");
    tip(eDSNisMYSql, "Select this option if your web server connects to a mySQL server");
    tip(eDSNIsDSNLess, "Select this option if your web server has no ODBC DSN for your "
                       "MS-Access database");
    tip(eDSNName, "Enter the name of your ODBC DSN, your variable or your database here");
    tip(eDateFormatUS, "Select this option if you use an English (US) edition of MS-Access");
    tip(eDateFormatNonUS, "Select this option if you use a non-English edition of MS-Access");
    tip(eFilesToPublish, "Click on the row to read the hole text");
    tip(eTasktodo, "Click on the row to read the hole text");
}

void frmMain::setDesignState() {
    // View and debug start off; the picture folder starts as "images" and all eight page-creation
    // boxes start ticked.
    eViewResult.setEnabled(false);
    eDebugServer.setEnabled(false);
    lDsnName.setVisible(false);
    lDatabasename.setVisible(false);
    eLocationOfPicfilesOnServer.setText(QStringLiteral("images"));
    for (forms::CheckBox* c :
         {&eCreateCSSpage, &eCreateGlobalSub, &eCreateDefaultform, &eCreateEntryform,
          &eCreateListform, &eCreateSearchForm, &eCreateSQLpage, &eCreateThePrintPage})
        c->setValue(1);
}

// Each line ties one control event to the handler of the same name; Change fires on each edit of a
// text box, LostFocus when the picture folder box is left.
void frmMain::connectHandlers() {
    eConveretAccessdatabaseRadio.Click.connect(this, &frmMain::eConveretAccessdatabaseRadio_Click);
    eConvertODBCdatabaseRadio.Click.connect(this, &frmMain::eConvertODBCdatabaseRadio_Click);
    eConvertMYsqlRadio.Click.connect(this, &frmMain::eConvertMYsqlRadio_Click);
    eConvertMSSQLserverRadio.Click.connect(this, &frmMain::eConvertMSSQLserverRadio_Click);
    eDSNIsVar.Click.connect(this, &frmMain::eDSNIsVar_Click);
    eDSNIsASessionVar.Click.connect(this, &frmMain::eDSNIsASessionVar_Click);
    eDSNIsDSNLess.Click.connect(this, &frmMain::eDSNIsDSNLess_Click);
    eDSNisAString.Click.connect(this, &frmMain::eDSNisAString_Click);
    eDSNisMYSql.Click.connect(this, &frmMain::eDSNisMYSql_Click);
    eDSNName.Change.connect(this, &frmMain::eDSNName_Change);
    eMySqlserveraddressISP.Change.connect(this, &frmMain::eMySqlserveraddressISP_Change);
    eMySqlDatabaseISP.Change.connect(this, &frmMain::eMySqlDatabaseISP_Change);
    eMySqlusernameISP.Change.connect(this, &frmMain::eMySqlusernameISP_Change);
    eMySqlpasswordISP.Change.connect(this, &frmMain::eMySqlpasswordISP_Change);
    eFinalDSN.Change.connect(this, &frmMain::eFinalDSN_Change);

    eGetFileName.Click.connect(this, &frmMain::eGetFileName_Click);
    eFilename.KeyPress.connect(this, &frmMain::eFilename_KeyPress);
    eDatabases.Click.connect(this, &frmMain::eDatabases_Click);

    eSetupODBCConnection.Click.connect(this, &frmMain::eSetupODBCConnection_Click);
    eSetupmySQLLink.Click.connect(this, &frmMain::eSetupmySQLLink_Click);
    eSetupMSSQLLink.Click.connect(this, &frmMain::eSetupMSSQLLink_Click);

    eAddField.Click.connect(this, &frmMain::eAddField_Click);
    eDelFIeld.Click.connect(this, &frmMain::eDelFIeld_Click);
    eAddAll.Click.connect(this, &frmMain::eAddAll_Click);
    eRemoveAll.Click.connect(this, &frmMain::eRemoveAll_Click);
    eMoveFieldUp.Click.connect(this, &frmMain::eMoveFieldUp_Click);
    eMoveFieldDown.Click.connect(this, &frmMain::eMoveFieldDown_Click);
    eAddKeyField.Click.connect(this, &frmMain::eAddKeyField_Click);
    eAddPictureField.Click.connect(this, &frmMain::eAddPictureField_Click);
    eRemovePictureField.Click.connect(this, &frmMain::eRemovePictureField_Click);
    eFixPictureSize.Click.connect(this, &frmMain::eFixPictureSize_Click);
    eLocationOfPicfilesOnServer.LostFocus.connect(this,
                                                  &frmMain::eLocationOfPicfilesOnServer_LostFocus);
    eIsFramePage.Click.connect(this, &frmMain::eIsFramePage_Click);

    eListOfFIeldsSelected.Click.connect(this, &frmMain::eListOfFIeldsSelected_Click);
    eShowadvanceProperties.Click.connect(this, &frmMain::eShowadvanceProperties_Click);
    eShowFieldValidationOptions.Click.connect(this, &frmMain::eShowFieldValidationOptions_Click);

    eGetAspFile.Click.connect(this, &frmMain::eGetAspFile_Click);
    eOutputfile.Change.connect(this, &frmMain::eOutputfile_Change);
    eGetCSSfile.Click.connect(this, &frmMain::eGetCSSfile_Click);
    eCreateSQL.Click.connect(this, &frmMain::eCreateSQL_Click);
    eEditStyle.Click.connect(this, &frmMain::eEditStyle_Click);
    eShowPageheaderAndFooters.Click.connect(this, &frmMain::eShowPageheaderAndFooters_Click);
    eSetformpagesheaders.Click.connect(this, &frmMain::eSetformpagesheaders_Click);
    eSetFromAlignment.Click.connect(this, &frmMain::eSetFromAlignment_Click);
    eSetmenuFormat.Click.connect(this, &frmMain::eSetmenuFormat_Click);
    eQuickLabelEdit.Click.connect(this, &frmMain::eQuickLabelEdit_Click);
    eFilesToPublish.Click.connect(this, &frmMain::eFilesToPublish_Click);
    eTasktodo.Click.connect(this, &frmMain::eTasktodo_Click);
    mnuProgramoptions.Click.connect(this, &frmMain::mnuProgramoptions_Click);
    Applicationprofile.Click.connect(this, &frmMain::Applicationprofile_Click);
    Colourprofile.Click.connect(this, &frmMain::Colourprofile_Click);
    Loadcolortemplate.Click.connect(this, &frmMain::Loadcolortemplate_Click);
    mnuHelpAbout.Click.connect(this, &frmMain::mnuHelpAbout_Click);

    ePreviewreult.Click.connect(this, &frmMain::ePreviewreult_Click);
    eViewResult.Click.connect(this, &frmMain::eViewResult_Click);
    eDebugServer.Click.connect(this, &frmMain::eDebugServer_Click);
    eStartControlPanel.Click.connect(this, &frmMain::eStartControlPanel_Click);
    mnuHelpContents.Click.connect(this, &frmMain::mnuHelpContents_Click);
    mnuHelpOnAsp.Click.connect(this, &frmMain::mnuHelpOnAsp_Click);
    mnuprogramupdate.Click.connect(this, &frmMain::mnuprogramupdate_Click);
    mnusupport.Click.connect(this, &frmMain::mnusupport_Click);

    eCreate.Click.connect(this, &frmMain::eCreate_Click);
    eClose.Click.connect(this, &frmMain::eClose_Click);
}

// Quit: the unload handler saves the project state and closes the other
// windows, so the program ends; the close box takes the same way.
void frmMain::eClose_Click() {
    // Unloads this window; the rest of the quit is done by the unload handler.
    forms::Unload(*this);
}

} // namespace workbench
