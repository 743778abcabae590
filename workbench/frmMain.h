/*
 * Declares the workbench's main window as a forms::Form subclass whose controls are all public
 * data members, each built by a default member initializer from a parent pointer, a name string
 * and usually a caption. An eight-page tab control holds the frames of the steps: page 6 carries
 * three frames, and the connection line, command buttons and status bar sit on the form itself.
 * Public member functions rebuild the connection text in eFinalDSN from the step-5 controls, or
 * fill the table list from an Access file. A set of public handlers, one per control event,
 * follows. Because members are constructed in declaration order, each parent control must stay
 * above every child that takes its address.
 */
#pragma once
// The main window: its controls are the project. Other windows and the
// generators read and set them by name; setting one raises its handler.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Interaction.h"

#include <memory>

// Only forward-declared, so this header can name the type through a pointer or reference without
// its definition; any use needing the complete type must include it where that use is.
class QStyle;

namespace workbench {

// Every control is a member with its own initializer, so constructing one frmMain builds the whole
// control tree. Members are initialized top to bottom and destroyed in reverse, so each child is
// torn down before its parent. Members that pass this as parent rely on the forms::Form base being
// fully built before any member initializer runs.
class frmMain : public forms::Form {
public:
    // All member initializers have run before this body starts, so every control already exists
    // here with its parent, name and caption.
    frmMain();
    // Marked override, which the language allows only if the base destructor is virtual, so
    // deleting through a forms::Form pointer reaches this destructor.
    ~frmMain() override;

    // Source kind: the flag that is 1 names the kind chosen.
    void CLickDatabaseType(int Access, int ODBC, int MySQL, int MSSQL);
    // Rebuilds eFinalDSN from the connection option and eDSNName.
    void MakeConnectionString();
    // Rebuilds eFinalDSN in the MySQL form from the four MySQL boxes.
    void MakeConnectionmySQLstring();
    // Adds the Access file's table names to eDatabases as they are: no
    // emptying first, no name check. Throws rt::Error when the file cannot
    // be read.
    void FillTableList();

    // ---- Menus
    forms::Menu mnuoptions{this, QStringLiteral("mnuoptions"), QStringLiteral("&Options")};
    // Takes &mnuoptions while being initialized, so it must stay declared below mnuoptions; above
    // it, the pointer would refer to a menu not yet constructed.
    forms::Menu mnuProgramoptions{&mnuoptions, QStringLiteral("mnuProgramoptions"),
                                  QStringLiteral("&Program options")};
    // A second top-level menu parented to the form; the two profile entries below take its
    // address.
    forms::Menu Profiles{this, QStringLiteral("Profiles"),
                         QStringLiteral("&Load/Save profile (project)")};
    // Each name string repeats its member's identifier exactly, odd spellings included; by the
    // note at the top of the class, other windows find controls by that name, so a rename must
    // change both.
    forms::Menu Applicationprofile{&Profiles, QStringLiteral("Applicationprofile"),
                                   QStringLiteral("Load/Save Application profile")};
    // Second entry under Profiles; it has its own click handler, declared with the menu handlers
    // further down.
    forms::Menu Colourprofile{&Profiles, QStringLiteral("Colourprofile"),
                              QStringLiteral("Load/Save Color profile")};
    // Top-level menu whose only child is Loadcolortemplate.
    forms::Menu Colortemplate{this, QStringLiteral("Colortemplate"),
                              QStringLiteral("Color template")};
    forms::Menu Loadcolortemplate{&Colortemplate, QStringLiteral("Loadcolortemplate"),
                                  QStringLiteral("Load/save color template")};
    // Parent of the five help entries that follow; they take &mnuHelp, so they must stay below it.
    forms::Menu mnuHelp{this, QStringLiteral("mnuHelp"), QStringLiteral("&Help")};
    forms::Menu mnuHelpContents{&mnuHelp, QStringLiteral("mnuHelpContents"),
                                QStringLiteral("&Help on the web")};
    forms::Menu mnuHelpOnAsp{&mnuHelp, QStringLiteral("mnuHelpOnAsp"),
                             QStringLiteral("Help on &ASP")};
    forms::Menu mnuprogramupdate{&mnuHelp, QStringLiteral("mnuprogramupdate"),
                                 QStringLiteral("&Program update")};
    forms::Menu mnusupport{&mnuHelp, QStringLiteral("mnusupport"), QStringLiteral("Support")};
    // The only menu entry with no handler declared below; its caption is a single hyphen.
    forms::Menu mnuHelpBar0{&mnuHelp, QStringLiteral("mnuHelpBar0"), QStringLiteral("-")};
    forms::Menu mnuHelpAbout{&mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About ")};

    // ---- The eight steps
    forms::TabControl eTabcontrol{this, QStringLiteral("eTabcontrol"), 8};

    // Step 1: source kind, source file and output file.
    forms::Frame eFrame1{eTabcontrol.page(0), QStringLiteral("eFrame1")};
    // First control on the step-1 frame; that frame is built on page 0 of eTabcontrol, which is
    // declared above it for the same ordering reason as the menus.
    forms::Label Label1{&eFrame1, QStringLiteral("Label1"),
                        QStringLiteral("Create VORN application on basis of database ?")};
    // The identifier and the name string share the spelling "Converet", so name lookups must use
    // it as written.
    forms::OptionButton eConveretAccessdatabaseRadio{&eFrame1,
                                                     QStringLiteral("eConveretAccessdatabaseRadio"),
                                                     QStringLiteral("MS-Access database")};
    // Path of the Access source file; its key handler receives the key code by reference.
    forms::TextBox eFilename{&eFrame1, QStringLiteral("eFilename")};
    // Built with parent and name only, no caption argument, as are eGetAspFile, eGetCSSfile,
    // eMoveFieldUp, eMoveFieldDown and eStartControlPanel.
    forms::CommandButton eGetFileName{&eFrame1, QStringLiteral("eGetFileName")};
    // Each source-kind option button is followed by the command button that goes with it; this one
    // pairs with eSetupmySQLLink.
    forms::OptionButton eConvertMYsqlRadio{&eFrame1, QStringLiteral("eConvertMYsqlRadio"),
                                           QStringLiteral("mySQL database")};
    // Opens the MySQL import through eSetupmySQLLink_Click.
    forms::CommandButton eSetupmySQLLink{&eFrame1, QStringLiteral("eSetupmySQLLink"),
                                         QStringLiteral("Import myS&QL table ")};
    // Third source kind; pairs with eSetupMSSQLLink.
    forms::OptionButton eConvertMSSQLserverRadio{
        &eFrame1, QStringLiteral("eConvertMSSQLserverRadio"), QStringLiteral("MS-Sql server")};
    forms::CommandButton eSetupMSSQLLink{&eFrame1, QStringLiteral("eSetupMSSQLLink"),
                                         QStringLiteral("Import M&S-SQL table ")};
    // Fourth source kind; pairs with eSetupODBCConnection.
    forms::OptionButton eConvertODBCdatabaseRadio{
        &eFrame1, QStringLiteral("eConvertODBCdatabaseRadio"), QStringLiteral("ODBC database")};
    forms::CommandButton eSetupODBCConnection{&eFrame1, QStringLiteral("eSetupODBCConnection"),
                                              QStringLiteral("&Import ODBC link")};
    forms::Label Label29{&eFrame1, QStringLiteral("Label29"), QStringLiteral("System DSN name")};
    // Holds the system DSN name typed for an ODBC source; unlike eDSNName on step 5, it has no
    // change handler.
    forms::TextBox eODBCDSNName{&eFrame1, QStringLiteral("eODBCDSNName")};
    forms::Label Label2{&eFrame1, QStringLiteral("Label2"),
                        QStringLiteral("Where should ASP file be created on the IIS or PWS "
                                       "server. ")};
    // Target path of the generated page; eOutputfile_Change runs on each change to its text.
    forms::TextBox eOutputfile{&eFrame1, QStringLiteral("eOutputfile")};
    forms::CommandButton eGetAspFile{&eFrame1, QStringLiteral("eGetAspFile")};
    forms::Label Label6{&eFrame1, QStringLiteral("Label6"),
                        QStringLiteral("Note !!  must be a UNC path ( Exp. "
                                       "C:\\Inet\\myweb\\test.asp)")};

    // Step 2: table, fields and picture field.
    forms::Frame eFrame2{eTabcontrol.page(1), QStringLiteral("eFrame2"),
                         QStringLiteral("Step 2 : Select table and fields from the database")};
    forms::Label eLabelTableSelected{&eFrame2, QStringLiteral("eLabelTableSelected"),
                                     QStringLiteral("Tables in database")};
    // FillTableList appends table names here without clearing first. Calling it twice for a file
    // with three tables therefore leaves six rows, each name listed twice.
    forms::ListBox eDatabases{&eFrame2, QStringLiteral("eDatabases")};
    forms::Label eLabelFIeldsinTabel{&eFrame2, QStringLiteral("eLabelFIeldsinTabel"),
                                     QStringLiteral("Fields")};
    // Source list for the four move buttons below it.
    forms::ListBox eListOfFields{&eFrame2, QStringLiteral("eListOfFields")};
    forms::CommandButton eAddField{&eFrame2, QStringLiteral("eAddField"), QStringLiteral(">")};
    forms::CommandButton eDelFIeld{&eFrame2, QStringLiteral("eDelFIeld"), QStringLiteral("<")};
    forms::CommandButton eAddAll{&eFrame2, QStringLiteral("eAddAll"), QStringLiteral(">>")};
    forms::CommandButton eRemoveAll{&eFrame2, QStringLiteral("eRemoveAll"), QStringLiteral("<<")};
    forms::Label eLabelFIeldsInDatabaseselected{
        &eFrame2, QStringLiteral("eLabelFIeldsInDatabaseselected"), QStringLiteral("Sorting")};
    // The chosen fields, captioned "Sorting"; its click handler and the up and down buttons work
    // on this list.
    forms::ListBox eListOfFIeldsSelected{&eFrame2, QStringLiteral("eListOfFIeldsSelected")};
    forms::CommandButton eMoveFieldUp{&eFrame2, QStringLiteral("eMoveFieldUp")};
    forms::CommandButton eMoveFieldDown{&eFrame2, QStringLiteral("eMoveFieldDown")};
    forms::Label Label34{&eFrame2, QStringLiteral("Label34"),
                         QStringLiteral("Picture field (Must be a text field and allowed to be "
                                        "Zero)")};
    // Sends a field to eGraphichFieldName; eRemovePictureField takes it back.
    forms::CommandButton eAddPictureField{&eFrame2, QStringLiteral("eAddPictureField"),
                                          QStringLiteral(">")};
    // The picture field is held in a list box, not a text box; the step-6 controls depend on it,
    // per the label eShowWhyPicIsDisabled.
    forms::ListBox eGraphichFieldName{&eFrame2, QStringLiteral("eGraphichFieldName")};
    forms::CommandButton eRemovePictureField{&eFrame2, QStringLiteral("eRemovePictureField"),
                                             QStringLiteral("<")};
    // Its click handler is eShowadvanceProperties_Click, declared among the field property
    // dialogs.
    forms::CheckBox eShowadvanceProperties{&eFrame2, QStringLiteral("eShowadvanceProperties"),
                                           QStringLiteral("Show advance field properties")};
    forms::CheckBox eShowFieldValidationOptions{&eFrame2,
                                                QStringLiteral("eShowFieldValidationOptions"),
                                                QStringLiteral("Show field validation window")};

    // Step 3: key, sort and search fields, record rights.
    forms::Frame eFrame3{eTabcontrol.page(2), QStringLiteral("eFrame3"),
                         QStringLiteral("Step 3 : Select unique key/fields to sort on and fields "
                                        "to search in")};
    // A label created with no caption argument.
    forms::Label eLabelKeysIndatabase{&eFrame3, QStringLiteral("eLabelKeysIndatabase")};
    // List of the source's keys; eAddKeyField moves a choice from it toward eManuelUniqeKey.
    forms::ListBox eListOfIndex{&eFrame3, QStringLiteral("eListOfIndex")};
    // Combo box for the unique key; the spelling "Manuel" and "Uniqe" must be kept as written in
    // lookups by name.
    forms::ComboBox eManuelUniqeKey{&eFrame3, QStringLiteral("eManuelUniqeKey")};
    forms::CommandButton eAddKeyField{&eFrame3, QStringLiteral("eAddKeyField"),
                                      QStringLiteral("->")};
    forms::Label Label11{&eFrame3, QStringLiteral("Label11"),
                         QStringLiteral("Select field to sort on")};
    // Sort field, with the two option buttons below choosing its direction.
    forms::ComboBox eKeysort{&eFrame3, QStringLiteral("eKeysort")};
    forms::OptionButton eSortAscending{&eFrame3, QStringLiteral("eSortAscending"),
                                       QStringLiteral("Ascending")};
    forms::OptionButton eSortDescending{&eFrame3, QStringLiteral("eSortDescending"),
                                        QStringLiteral("Descending")};
    forms::Label Label12{&eFrame3, QStringLiteral("Label12"),
                         QStringLiteral("Select fields to search in")};
    // The only list box built with a mode argument, MultiSimple; every other list box here takes
    // the default.
    forms::ListBox eSearchField{&eFrame3, QStringLiteral("eSearchField"),
                                forms::ListBox::MultiSimple};
    forms::Label Label4{&eFrame3, QStringLiteral("Label4"), QStringLiteral("Records security")};
    // First of the record rights check boxes; none of them has a handler declared in this class.
    forms::CheckBox eAllowSaveRecords{&eFrame3, QStringLiteral("eAllowSaveRecords"),
                                      QStringLiteral("Allow to save records")};
    forms::CheckBox eAllowAddRecords{&eFrame3, QStringLiteral("eAllowAddRecords"),
                                     QStringLiteral("Allow to add records")};
    forms::CheckBox eAllowDeleterecs{&eFrame3, QStringLiteral("eAllowDeleterecs"),
                                     QStringLiteral("Allow to delete records")};
    forms::CheckBox eAllowCopyRecords{&eFrame3, QStringLiteral("eAllowCopyRecords"),
                                      QStringLiteral("Allow to copy records")};
    forms::CheckBox eAllowSearchInRecords{&eFrame3, QStringLiteral("eAllowSearchInRecords"),
                                          QStringLiteral("Allow to search in records")};
    forms::CheckBox eAllowHypelinkInListView{&eFrame3, QStringLiteral("eAllowHypelinkInListView"),
                                             QStringLiteral("Allow to hyperlink in listview")};
    // Its identifier starts with a capital E, unlike its neighbours, and its name string matches
    // that case.
    forms::CheckBox EAllowToPrint{&eFrame3, QStringLiteral("EAllowToPrint"),
                                  QStringLiteral("Allow to print the records")};
    forms::CheckBox eShowKeyInListView{&eFrame3, QStringLiteral("eShowKeyInListView"),
                                       QStringLiteral("Show key in listview")};
    // Captioned as a question about the "new" entry form; the name spells Manuel as in
    // eManuelUniqeKey.
    forms::CheckBox eUniqueKeyManuel{
        &eFrame3, QStringLiteral("eUniqueKeyManuel"),
        QStringLiteral("Should unique key be visible on the \"new\" entry form ")};

    // Step 4: the design window's tabs.
    forms::Frame eFrame4{eTabcontrol.page(3), QStringLiteral("eFrame4"),
                         QStringLiteral("Step 4 : Select style of your VORN application")};
    // Each step-4 button has a matching _Click handler among the window commands below.
    forms::CommandButton eEditStyle{&eFrame4, QStringLiteral("eEditStyle"),
                                    QStringLiteral("Edit forms format and style (CSS)")};
    forms::CommandButton eShowPageheaderAndFooters{
        &eFrame4, QStringLiteral("eShowPageheaderAndFooters"),
        QStringLiteral("Edit all pages header and footers and webmaster information")};
    forms::CommandButton eSetformpagesheaders{&eFrame4, QStringLiteral("eSetformpagesheaders"),
                                              QStringLiteral("Edit headers on the different "
                                                             "pages")};
    forms::CommandButton eSetFromAlignment{&eFrame4, QStringLiteral("eSetFromAlignment"),
                                           QStringLiteral("Set form alignment in browser")};
    forms::CommandButton eSetmenuFormat{&eFrame4, QStringLiteral("eSetmenuFormat"),
                                        QStringLiteral("Set menu format/ add edit buttons")};
    forms::CommandButton eQuickLabelEdit{&eFrame4, QStringLiteral("eQuickLabelEdit"),
                                         QStringLiteral("Quick label Edit")};

    // Step 5: connection line, date format and MySQL sign-in.
    forms::Frame eFrame5{eTabcontrol.page(4), QStringLiteral("eFrame5"),
                         QStringLiteral("Step 5 : Server info, select database connection type "
                                        "and date format")};
    // Heads the five connection-kind option buttons that follow.
    forms::Label Label15{&eFrame5, QStringLiteral("Label15"),
                         QStringLiteral("Setup PWS/ Local Webserver or ISP ODBC DSN")};
    // First of the five connection kinds; each has a click handler, and MakeConnectionString picks
    // its text by which kind is chosen.
    forms::OptionButton eDSNIsVar{&eFrame5, QStringLiteral("eDSNIsVar"),
                                  QStringLiteral("DSN name is a Variable (You must enter in your "
                                                 "code variablename = Your DSN )")};
    forms::OptionButton eDSNIsASessionVar{
        &eFrame5, QStringLiteral("eDSNIsASessionVar"),
        QStringLiteral("DSN name is a Session variable (You must enter in your code "
                       "Session(\"variablename\") = Your DSN ) ")};
    forms::OptionButton eDSNIsDSNLess{
        &eFrame5, QStringLiteral("eDSNIsDSNLess"),
        QStringLiteral("DSNless connection ( If you don't have a ODBC DSN entry on your web "
                       "server use this one )")};
    forms::OptionButton eDSNisAString{&eFrame5, QStringLiteral("eDSNisAString"),
                                      QStringLiteral("DSN name is a string ( The name of your "
                                                     "ODBC DSN on your web server)")};
    // The MySQL connection kind; the MySQL form of eFinalDSN comes from MakeConnectionmySQLstring
    // and the four ISP boxes below.
    forms::OptionButton eDSNisMYSql{&eFrame5, QStringLiteral("eDSNisMYSql"),
                                    QStringLiteral("DSN is a mySQL connection")};
    forms::Label lDsnName{&eFrame5, QStringLiteral("lDsnName"),
                          QStringLiteral("Server ODBC DSN Name")};
    forms::Label lDatabasename{&eFrame5, QStringLiteral("lDatabasename"),
                               QStringLiteral("Database name")};
    // Read by MakeConnectionString; eDSNName_Change runs whenever its text changes.
    forms::TextBox eDSNName{&eFrame5, QStringLiteral("eDSNName")};
    // No caption argument; its click handler is listed with the browser and web links.
    forms::CommandButton eStartControlPanel{&eFrame5, QStringLiteral("eStartControlPanel")};
    forms::Label eMySqlserveraddressISPLabel{&eFrame5,
                                             QStringLiteral("eMySqlserveraddressISPLabel"),
                                             QStringLiteral("ISP mySQL server addr.")};
    // Each of the four MySQL boxes has its own _Change handler, and all four feed
    // MakeConnectionmySQLstring.
    forms::TextBox eMySqlserveraddressISP{&eFrame5, QStringLiteral("eMySqlserveraddressISP")};
    forms::Label eMySqlDatabaseISPLabel{&eFrame5, QStringLiteral("eMySqlDatabaseISPLabel"),
                                        QStringLiteral("ISP mySQL Database")};
    forms::TextBox eMySqlDatabaseISP{&eFrame5, QStringLiteral("eMySqlDatabaseISP")};
    forms::Label eMySqlusernameISPLabel{&eFrame5, QStringLiteral("eMySqlusernameISPLabel"),
                                        QStringLiteral("ISP mySQL username")};
    forms::TextBox eMySqlusernameISP{&eFrame5, QStringLiteral("eMySqlusernameISP")};
    forms::Label eMySqlpasswordISPLabel{&eFrame5, QStringLiteral("eMySqlpasswordISPLabel"),
                                        QStringLiteral("ISP mySql password")};
    // The only text box built in Password mode.
    forms::TextBox eMySqlpasswordISP{&eFrame5, QStringLiteral("eMySqlpasswordISP"),
                                     forms::TextBox::Password};
    // Nested inside eFrame5 and declared before the four date options, which take &eFrame9, not
    // &eFrame5, as their parent.
    forms::Frame eFrame9{&eFrame5, QStringLiteral("eFrame9")};
    forms::Label Label14{&eFrame9, QStringLiteral("Label14"),
                         QStringLiteral("Select database date and time format")};
    // First of four date format options; none of them has a handler declared in this class.
    forms::OptionButton eDateFormatUS{&eFrame9, QStringLiteral("eDateFormatUS"),
                                      QStringLiteral("MS-Access US Format")};
    forms::OptionButton eDateFormatNonUS{&eFrame9, QStringLiteral("eDateFormatNonUS"),
                                         QStringLiteral("MS-Access NON US Format")};
    forms::OptionButton eDateMSSQLserver{&eFrame9, QStringLiteral("eDateMSSQLserver"),
                                         QStringLiteral("MS SQL server format")};
    forms::OptionButton eDATEmySQLserver{&eFrame9, QStringLiteral("eDATEmySQLserver"),
                                         QStringLiteral("mySQL server format")};

    // Step 6: picture upload.
    forms::Frame ePictureOptions{eTabcontrol.page(5), QStringLiteral("ePictureOptions"),
                                 QStringLiteral("Picture Options")};
    forms::Label eLocationOfPicfilesOnServerLabel{
        &ePictureOptions, QStringLiteral("eLocationOfPicfilesOnServerLabel"),
        QStringLiteral("Location of pictures on the web server")};
    // Has the only LostFocus handler here; the other text boxes with handlers use _Change or
    // KeyPress.
    forms::TextBox eLocationOfPicfilesOnServer{&ePictureOptions,
                                               QStringLiteral("eLocationOfPicfilesOnServer")};
    forms::Label Label35{&ePictureOptions, QStringLiteral("Label35"),
                         QStringLiteral("Full address: http://<web server>/<folder of your VORN "
                                        "files>/ followed by this folder")};
    forms::Label eFixPictureSizeLabel{&ePictureOptions, QStringLiteral("eFixPictureSizeLabel"),
                                      QStringLiteral("Fix size on picture")};
    // A combo box whose handler is a _Click, not a _Change.
    forms::ComboBox eFixPictureSize{&ePictureOptions, QStringLiteral("eFixPictureSize")};
    forms::Label ePictureHeightInPixelLabel{&ePictureOptions,
                                            QStringLiteral("ePictureHeightInPixelLabel"),
                                            QStringLiteral("Picture height in pixel")};
    forms::ComboBox ePictureHeightInPixel{&ePictureOptions,
                                          QStringLiteral("ePictureHeightInPixel")};
    forms::Label ePictureWidhtInPixelLabel{&ePictureOptions,
                                           QStringLiteral("ePictureWidhtInPixelLabel"),
                                           QStringLiteral("Picture width in pixel")};
    forms::ComboBox ePictureWidhtInPixel{&ePictureOptions, QStringLiteral("ePictureWidhtInPixel")};
    forms::Label eClickPictureForFUllScreenLabel{&ePictureOptions,
                                                 QStringLiteral("eClickPictureForFUllScreenLabel"),
                                                 QStringLiteral("Click on picture for fullscreen")};
    forms::ComboBox eClickPictureForFUllScreen{&ePictureOptions,
                                               QStringLiteral("eClickPictureForFUllScreen")};
    forms::Label Label5{&ePictureOptions, QStringLiteral("Label5"),
                        QStringLiteral("Select size of border  arround the picture")};
    forms::ComboBox ePictureBorderSize{&ePictureOptions, QStringLiteral("ePictureBorderSize")};
    forms::Label ePictureRowsLabel{&ePictureOptions, QStringLiteral("ePictureRowsLabel"),
                                   QStringLiteral("Size of picture In Rows")};
    forms::ComboBox ePictureRows{&ePictureOptions, QStringLiteral("ePictureRows")};
    forms::Label ePictureColsLabel{&ePictureOptions, QStringLiteral("ePictureColsLabel"),
                                   QStringLiteral("Size Of Picture In Cols")};
    forms::ComboBox ePictureCols{&ePictureOptions, QStringLiteral("ePictureCols")};
    // Label text stating that the picture functions need a text field chosen first.
    forms::Label eShowWhyPicIsDisabled{
        &ePictureOptions, QStringLiteral("eShowWhyPicIsDisabled"),
        QStringLiteral("To enable the picture functions you need to FIRST select as text field "
                       "where you can store the picture file name")};

    // Step 7: other options, page switches, programmers corner.
    forms::Frame eFrame8{eTabcontrol.page(6), QStringLiteral("eFrame8"),
                         QStringLiteral("Step 6 : Other options")};
    // Its click handler is eIsFramePage_Click; eFrameName just below takes the frame's name.
    forms::CheckBox eIsFramePage{&eFrame8, QStringLiteral("eIsFramePage"),
                                 QStringLiteral("Should your VORN work within a frame page ?")};
    forms::Label eFrameNameLabel{&eFrame8, QStringLiteral("eFrameNameLabel"),
                                 QStringLiteral("Frame name :")};
    forms::TextBox eFrameName{&eFrame8, QStringLiteral("eFrameName")};
    // A check box with no handler declared in this class.
    forms::CheckBox eNameEnablePassword{&eFrame8, QStringLiteral("eNameEnablePassword"),
                                        QStringLiteral("Enable password protection of your ASP "
                                                       "pages ?")};
    forms::Label Label30{&eFrame8, QStringLiteral("Label30"),
                         QStringLiteral("User defined stylesheet")};
    // User stylesheet path, chosen through eGetCSSfile.
    forms::TextBox eStyleSheetFilename{&eFrame8, QStringLiteral("eStyleSheetFilename")};
    forms::CommandButton eGetCSSfile{&eFrame8, QStringLiteral("eGetCSSfile")};
    // Shares page 6 with eFrame8 and eCreatePages: three frames on one tab page.
    forms::Frame Frame2{eTabcontrol.page(6), QStringLiteral("Frame2"),
                        QStringLiteral("Programmers corner")};
    // Runs eCreateSQL_Click.
    forms::CommandButton eCreateSQL{&Frame2, QStringLiteral("eCreateSQL"),
                                    QStringLiteral("Create SQL")};
    // Parent of the page switches below, one check box per page to generate.
    forms::Frame eCreatePages{eTabcontrol.page(6), QStringLiteral("eCreatePages"),
                              QStringLiteral("Create follow pages ( Advance users)")};
    // None of these page switch check boxes has a handler declared here.
    forms::CheckBox eCreateCSSpage{&eCreatePages, QStringLiteral("eCreateCSSpage"),
                                   QStringLiteral("Create CSS page")};
    forms::CheckBox eCreateGlobalSub{&eCreatePages, QStringLiteral("eCreateGlobalSub"),
                                     QStringLiteral("Create global sub")};
    forms::Label Label36{&eCreatePages, QStringLiteral("Label36"),
                         QStringLiteral("(The files in red MUST be created for VORN to work "
                                        "properly )")};
    forms::CheckBox eCreateDefaultform{&eCreatePages, QStringLiteral("eCreateDefaultform"),
                                       QStringLiteral("Create default page")};
    forms::CheckBox eCreateEntryform{&eCreatePages, QStringLiteral("eCreateEntryform"),
                                     QStringLiteral("Create Entry form page")};
    forms::CheckBox eCreateListform{&eCreatePages, QStringLiteral("eCreateListform"),
                                    QStringLiteral("Create listview  page")};
    forms::CheckBox eCreateSearchForm{&eCreatePages, QStringLiteral("eCreateSearchForm"),
                                      QStringLiteral("Create search page")};
    forms::CheckBox eCreateSQLpage{&eCreatePages, QStringLiteral("eCreateSQLpage"),
                                   QStringLiteral("Create SQL page")};
    forms::CheckBox eCreateThePrintPage{&eCreatePages, QStringLiteral("eCreateThePrintPage"),
                                        QStringLiteral("Create the print page")};

    // Step 8: what to publish.
    forms::Frame Frame1{eTabcontrol.page(7), QStringLiteral("Frame1"),
                        QStringLiteral("Publish you VORN application")};
    forms::Label Label32{&Frame1, QStringLiteral("Label32"),
                         QStringLiteral("Files you need to publish for VORN to work")};
    // Both grids on the publish step have click handlers, eFilesToPublish_Click and
    // eTasktodo_Click.
    forms::Grid eFilesToPublish{&Frame1, QStringLiteral("eFilesToPublish")};
    forms::Label Label33{&Frame1, QStringLiteral("Label33"),
                         QStringLiteral("Task to do to implement VORN on your webserver")};
    forms::Grid eTasktodo{&Frame1, QStringLiteral("eTasktodo")};
    // Multi-line text box on the publish step.
    forms::TextBox eShowtext{&Frame1, QStringLiteral("eShowtext"), forms::TextBox::MultiLine};

    // ---- Below the tabs: the connection line and the commands.
    forms::Label Label3{this, QStringLiteral("Label3"),
                        QStringLiteral("Set Conn = Server.CreateObject(\"ADODB.Connection\")")};
    // Parented to the form, not to a tab page. It is rebuilt by MakeConnectionString and
    // MakeConnectionmySQLstring and has its own _Change handler. By the note at the top, a rebuild
    // that sets its text raises that handler as well.
    forms::TextBox eFinalDSN{this, QStringLiteral("eFinalDSN"), forms::TextBox::MultiLine};
    // Commands are parented to the form, below the tabs, not to any step frame.
    forms::CommandButton eClose{this, QStringLiteral("eClose"), QStringLiteral("&Quit")};
    forms::CommandButton ePreviewreult{this, QStringLiteral("ePreviewreult"),
                                       QStringLiteral("&Preview design")};
    forms::CommandButton eViewResult{this, QStringLiteral("eViewResult"),
                                     QStringLiteral("&View result")};
    forms::CommandButton eDebugServer{this, QStringLiteral("eDebugServer"),
                                      QStringLiteral("Debug ")};
    // Its handler is eCreate_Click, declared on its own further down.
    forms::CommandButton eCreate{this, QStringLiteral("eCreate"),
                                 QStringLiteral("&Create ASP file")};
    // Status bar on the form.
    forms::StatusBar sbStatusBar{this, QStringLiteral("sbStatusBar")};

    // The file dialog of the file commands; they set title, filter and file
    // name each time.
    forms::FileDialogRequest dlgCommonDialog;

    // ---- Handlers
    // Source kind and connect line.
    void eConveretAccessdatabaseRadio_Click();
    // Handlers follow the pattern control_Event and match the members above by identifier.
    void eConvertODBCdatabaseRadio_Click();
    void eConvertMYsqlRadio_Click();
    void eConvertMSSQLserverRadio_Click();
    void eDSNIsVar_Click();
    void eDSNIsASessionVar_Click();
    void eDSNIsDSNLess_Click();
    void eDSNisAString_Click();
    void eDSNisMYSql_Click();
    void eDSNName_Change();
    void eMySqlserveraddressISP_Change();
    void eMySqlDatabaseISP_Change();
    void eMySqlusernameISP_Change();
    void eMySqlpasswordISP_Change();
    // Raised whenever eFinalDSN changes, including changes made by the two Make methods, per the
    // note at the top.
    void eFinalDSN_Change();

    // Access source.
    void eGetFileName_Click();
    // KeyAscii is a non-const reference, so the handler can overwrite the key code and the caller
    // sees the new value.
    void eFilename_KeyPress(int& KeyAscii);
    // Raised by clicking a row of eDatabases, the list that FillTableList fills.
    void eDatabases_Click();

    // Server import dialogs.
    void eSetupODBCConnection_Click();
    // Each import button opens its own dialog through these three handlers.
    void eSetupmySQLLink_Click();
    void eSetupMSSQLLink_Click();

    // Field lists, key and picture field.
    void eAddField_Click();
    // Handlers for moving fields between eListOfFields and eListOfFIeldsSelected, and for ordering
    // the chosen list.
    void eDelFIeld_Click();
    void eAddAll_Click();
    void eRemoveAll_Click();
    void eMoveFieldUp_Click();
    void eMoveFieldDown_Click();
    // Works with eListOfIndex and eManuelUniqeKey on step 3.
    void eAddKeyField_Click();
    void eAddPictureField_Click();
    void eRemovePictureField_Click();
    // Click handler of a combo box, eFixPictureSize.
    void eFixPictureSize_Click();
    void eLocationOfPicfilesOnServer_LostFocus();
    void eIsFramePage_Click();

    // Field property dialogs.
    void eListOfFIeldsSelected_Click();
    // Handlers for the two step-2 check boxes and for clicks on the chosen field list.
    void eShowadvanceProperties_Click();
    void eShowFieldValidationOptions_Click();

    // Window commands.
    void eGetAspFile_Click();
    // Runs on each change to eOutputfile's text.
    void eOutputfile_Change();
    void eGetCSSfile_Click();
    void eCreateSQL_Click();
    void eEditStyle_Click();
    void eShowPageheaderAndFooters_Click();
    void eSetformpagesheaders_Click();
    void eSetFromAlignment_Click();
    void eSetmenuFormat_Click();
    void eQuickLabelEdit_Click();
    // Click handlers for the two grids on the publish step.
    void eFilesToPublish_Click();
    void eTasktodo_Click();
    // Only menu leaves get handlers here: none of the four top-level menus has one, and
    // mnuHelpBar0 has none either.
    void mnuProgramoptions_Click();
    void Applicationprofile_Click();
    void Colourprofile_Click();
    void Loadcolortemplate_Click();
    void mnuHelpAbout_Click();

    // Browser and web links.
    void ePreviewreult_Click();
    // Handlers for the browser and web-link commands and menu entries.
    void eViewResult_Click();
    void eDebugServer_Click();
    void eStartControlPanel_Click();
    void mnuHelpContents_Click();
    void mnuHelpOnAsp_Click();
    void mnuprogramupdate_Click();
    void mnusupport_Click();

    // The Create command.
    void eCreate_Click();

    // Quit.
    void eClose_Click();

protected:
    // Protected, so code outside the class hierarchy cannot call it; as an override, a call
    // through the forms::Form base reaches it.
    void Form_Load() override;
    // Cancel is passed by non-const reference, so the handler can write a value back that the
    // calling code then reads.
    void Form_Unload(int& Cancel) override;

private:
    // The private setup helpers are callable only from frmMain's own members.
    void connectHandlers();
    void setUpLook();
    void layOut();
    void setToolTips();
    void setDesignState();

    // Draws the step captions wrapped, so that all eight tabs fit in one row.
};

// Whether the load handler will read a remembered Access file; read from
// the settings store, so it can be asked before any window exists.
bool RemembersAccessFile();
// When it will: starts the Access reader and opens that file ahead, on a
// worker thread, so that the load handler finds its tables listed.
void PrefetchRememberedAccessFile();

} // namespace workbench
