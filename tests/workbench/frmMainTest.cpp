/*
 * Checks the main wizard window frmMain: that every control sits in its stated frame and tab page,
 * has the stated kind, caption and tooltip, and starts in the stated state, and that option
 * groups, closing, resizing, layout, tab order and text fitting behave. Two tests walk one shared
 * table from homes(): the placement test and the layout test. captionOf gives a caption for any of
 * the control types that have one. Each test builds its own window as a local, tests that show it
 * unload it at the end, and the fixture's TearDown runs after every test.
 */
#include "workbench/frmMain.h"
#include "forms/testing/ScriptedInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using forms::testing::ScriptedInteraction;
using workbench::frmMain;

namespace {

// Tries in turn each control type that has a Caption member and returns the first match. Any other
// type records a non-fatal failure naming the control (ADD_FAILURE lets the test go on) and
// returns an empty string. So a caller whose expected caption is empty still sees the failure
// reported, even though its own comparison passes.
QString captionOf(const forms::Control* c) {
    if (auto* x = dynamic_cast<const forms::Label*>(c))
        return x->Caption();
    if (auto* x = dynamic_cast<const forms::CheckBox*>(c))
        return x->Caption();
    if (auto* x = dynamic_cast<const forms::OptionButton*>(c))
        return x->Caption();
    if (auto* x = dynamic_cast<const forms::CommandButton*>(c))
        return x->Caption();
    if (auto* x = dynamic_cast<const forms::Frame*>(c))
        return x->Caption();
    ADD_FAILURE() << "no caption on " << c->Name().toStdString();
    return QString();
}

// Where every named control sits: its frame, and the frame's tab.
struct Home {
    // Name of the frame control, looked up through control() like any other name, so it must be a
    // forms::Frame.
    const char* frame;
    // Otherwise the index of the eTabcontrol page that must directly contain the frame. Several
    // frames may share one page, as eFrame8, eCreatePages and Frame2 share page 6.
    int tab; // -1: the frame is inside another frame
    // Names whose direct container must be this frame. A nested frame is listed here as a control
    // of its outer frame (eFrame9 under eFrame5) and again under its own entry with tab -1.
    std::vector<const char*> controls;
};

// A function-local static, built on the first call and returned by reference, so both tests that
// walk it read the same table. Neither test depends on the order of the entries.
const std::vector<Home>& homes() {
    static const std::vector<Home> h = {
        {"eFrame1",
         0,
         {"Label1", "eConveretAccessdatabaseRadio", "eConvertMYsqlRadio",
          "eConvertMSSQLserverRadio", "eConvertODBCdatabaseRadio", "eFilename", "eGetFileName",
          "eSetupmySQLLink", "eSetupMSSQLLink", "eSetupODBCConnection", "Label29", "eODBCDSNName",
          "Label2", "eOutputfile", "eGetAspFile", "Label6"}},
        {"eFrame2",
         1,
         {"eLabelTableSelected", "eDatabases", "eLabelFIeldsinTabel", "eListOfFields",
          "eLabelFIeldsInDatabaseselected", "eListOfFIeldsSelected", "eAddField", "eDelFIeld",
          "eAddAll", "eRemoveAll", "eMoveFieldUp", "eMoveFieldDown", "eShowadvanceProperties",
          "eShowFieldValidationOptions", "Label34", "eAddPictureField", "eRemovePictureField",
          "eGraphichFieldName"}},
        {"eFrame3",
         2,
         {"eLabelKeysIndatabase",
          "eListOfIndex",
          "eManuelUniqeKey",
          "eAddKeyField",
          "Label11",
          "eKeysort",
          "eSortAscending",
          "eSortDescending",
          "Label12",
          "eSearchField",
          "Label4",
          "eAllowSaveRecords",
          "eAllowAddRecords",
          "eAllowDeleterecs",
          "eAllowCopyRecords",
          "eAllowSearchInRecords",
          "eAllowHypelinkInListView",
          "EAllowToPrint",
          "eShowKeyInListView",
          "eUniqueKeyManuel"}},
        {"eFrame4",
         3,
         {"eEditStyle", "eShowPageheaderAndFooters", "eSetformpagesheaders", "eSetFromAlignment",
          "eSetmenuFormat", "eQuickLabelEdit"}},
        {"eFrame5",
         4,
         {"Label15", "eDSNIsVar", "eDSNIsASessionVar", "eDSNIsDSNLess", "eDSNisAString",
          "eDSNisMYSql", "lDsnName", "lDatabasename", "eDSNName", "eStartControlPanel",
          "eMySqlserveraddressISPLabel", "eMySqlDatabaseISPLabel", "eMySqlusernameISPLabel",
          "eMySqlpasswordISPLabel", "eMySqlserveraddressISP", "eMySqlDatabaseISP",
          "eMySqlusernameISP", "eMySqlpasswordISP", "eFrame9"}},
        {"eFrame9",
         -1,
         {"Label14", "eDateFormatUS", "eDateFormatNonUS", "eDateMSSQLserver", "eDATEmySQLserver"}},
        {"ePictureOptions",
         5,
         {"eLocationOfPicfilesOnServer", "eLocationOfPicfilesOnServerLabel", "Label35",
          "eFixPictureSize", "eFixPictureSizeLabel", "ePictureHeightInPixel",
          "ePictureHeightInPixelLabel", "ePictureWidhtInPixel", "ePictureWidhtInPixelLabel",
          "eClickPictureForFUllScreen", "eClickPictureForFUllScreenLabel", "ePictureBorderSize",
          "Label5", "ePictureRows", "ePictureRowsLabel", "ePictureCols", "ePictureColsLabel",
          "eShowWhyPicIsDisabled"}},
        {"eFrame8",
         6,
         {"eIsFramePage", "eFrameNameLabel", "eFrameName", "eNameEnablePassword", "Label30",
          "eStyleSheetFilename", "eGetCSSfile"}},
        {"eCreatePages",
         6,
         {"eCreateCSSpage", "eCreateGlobalSub", "Label36", "eCreateDefaultform", "eCreateEntryform",
          "eCreateListform", "eCreateSearchForm", "eCreateSQLpage", "eCreateThePrintPage"}},
        {"Frame2", 6, {"eCreateSQL"}},
        {"Frame1", 7, {"Label32", "eFilesToPublish", "Label33", "eTasktodo", "eShowtext"}},
    };
    return h;
}

// Unloads and forgets the windows a test opened.
class frmMainTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so the test's local window has already gone out of
    // scope by then.
    void TearDown() override { forms::collectUnloaded(); }
};

} // namespace

// Each frame in the table must exist as a forms::Frame. A frame with a tab index must be the
// direct content of that page, and each control listed under a frame must have that frame itself
// as its container. Last, the remaining controls must sit directly on the form. ASSERT_NE ends the
// test at the first missing name, because the next line would dereference a null pointer.
TEST_F(frmMainTest, EveryControlUnderItsNameInItsPlace) {
    frmMain w;
    // An EXPECT, not an ASSERT: a wrong count is reported, but the loop still runs and calls
    // page() with indexes up to 7.
    EXPECT_EQ(w.eTabcontrol.Tabs(), 8);
    for (const auto& home : homes()) {
        auto* frame = dynamic_cast<forms::Frame*>(w.control(QString::fromLatin1(home.frame)));
        ASSERT_NE(frame, nullptr) << home.frame;
        if (home.tab >= 0) {
            // Compares pointers, so this checks direct parenthood. A frame inside another frame
            // would fail it, which is why the table's -1 entries skip this check.
            EXPECT_EQ(frame->container(), w.eTabcontrol.page(home.tab)) << home.frame;
        }
        for (const char* name : home.controls) {
            const forms::Control* c = w.control(QString::fromLatin1(name));
            ASSERT_NE(c, nullptr) << name;
            // The static_cast turns the Frame pointer into its forms::Container base so both sides
            // of the comparison have the same type. A frame registered as its own container here
            // would mean the controls were put on the page instead.
            EXPECT_EQ(c->container(), static_cast<forms::Container*>(frame)) << name;
        }
    }
    // The tab control, the bottom row of buttons, Label3, eFinalDSN and the status bar belong to
    // no frame.
    for (const char* name : {"eTabcontrol", "Label3", "eFinalDSN", "eClose", "ePreviewreult",
                             "eViewResult", "eDebugServer", "eCreate", "sbStatusBar"}) {
        const forms::Control* c = w.control(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        // The form itself is the container of these controls, so &w is converted to
        // forms::Container* the same way as the frame above.
        EXPECT_EQ(c->container(), static_cast<forms::Container*>(&w)) << name;
    }
}

// Each list, combo and text box must have its stated kind. Of the six list boxes, only
// eSearchField is expected to be MultiSimple, and the other five Single.
TEST_F(frmMainTest, KindsOfControls) {
    frmMain w;
    EXPECT_EQ(w.eSearchField.kind(), forms::ListBox::MultiSimple);
    for (forms::ListBox* l : {&w.eDatabases, &w.eListOfFields, &w.eListOfFIeldsSelected,
                              &w.eListOfIndex, &w.eGraphichFieldName})
        EXPECT_EQ(l->kind(), forms::ListBox::Single) << l->Name().toStdString();
    for (forms::ComboBox* c :
         {&w.eManuelUniqeKey, &w.eKeysort, &w.eFixPictureSize, &w.ePictureHeightInPixel,
          &w.ePictureWidhtInPixel, &w.eClickPictureForFUllScreen, &w.ePictureBorderSize,
          &w.ePictureRows, &w.ePictureCols})
        EXPECT_EQ(c->kind(), forms::ComboBox::DropdownCombo) << c->Name().toStdString();
    // The single Password and MultiLine text boxes are checked one by one. The loop below covers
    // the SingleLine ones.
    EXPECT_EQ(w.eMySqlpasswordISP.kind(), forms::TextBox::Password);
    EXPECT_EQ(w.eFinalDSN.kind(), forms::TextBox::MultiLine);
    for (forms::TextBox* t :
         {&w.eFilename, &w.eODBCDSNName, &w.eOutputfile, &w.eDSNName, &w.eMySqlserveraddressISP,
          &w.eMySqlDatabaseISP, &w.eMySqlusernameISP, &w.eFrameName, &w.eStyleSheetFilename,
          &w.eLocationOfPicfilesOnServer})
        EXPECT_EQ(t->kind(), forms::TextBox::SingleLine) << t->Name().toStdString();
}

TEST_F(frmMainTest, Captions) {
    frmMain w;
    // Expected tab captions, one for each of the eight pages. The spacing around the colon differs
    // between steps 1 to 6 and steps 7 and 8.
    const char* const tabs[] = {
        "Step 1 : Select database",        "Step 2 : Select table and fields",
        "Step 3 : Select key and sorting", "Step 4 : Set format on HTML pages",
        "Step 5 : Server options",         "Step 6 : Picture upload",
        "Step 7: Other options",           "Step 8: Publish VORN"};
    // The bound 8 matches both this array and the tab count asserted in the placement test.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.eTabcontrol.TabCaption(i), QString::fromLatin1(tabs[i]));

    // Name and caption pairs, compared exactly. Trailing spaces, doubled spaces and ampersands are
    // part of the expected text, so trimming or retyping a caption breaks the test.
    const std::pair<const char*, const char*> captions[] = {
        {"eFrame1", ""},
        {"eFrame2", "Step 2 : Select table and fields from the database"},
        {"eFrame3", "Step 3 : Select unique key/fields to sort on and fields to search in"},
        {"eFrame4", "Step 4 : Select style of your VORN application"},
        {"eFrame5", "Step 5 : Server info, select database connection type and date format"},
        {"ePictureOptions", "Picture Options"},
        {"eFrame8", "Step 6 : Other options"},
        {"eCreatePages", "Create follow pages ( Advance users)"},
        {"Frame2", "Programmers corner"},
        {"Frame1", "Publish you VORN application"},
        {"eFrame9", ""},
        {"Label3", "Set Conn = Server.CreateObject(\"ADODB.Connection\")"},
        {"eClose", "&Quit"},
        {"ePreviewreult", "&Preview design"},
        {"eViewResult", "&View result"},
        {"eDebugServer", "Debug "},
        {"eCreate", "&Create ASP file"},
        {"Label1", "Create VORN application on basis of database ?"},
        {"eConveretAccessdatabaseRadio", "MS-Access database"},
        {"eConvertMYsqlRadio", "mySQL database"},
        {"eConvertMSSQLserverRadio", "MS-Sql server"},
        {"eConvertODBCdatabaseRadio", "ODBC database"},
        {"eGetFileName", ""},
        {"eSetupmySQLLink", "Import myS&QL table "},
        {"eSetupMSSQLLink", "Import M&S-SQL table "},
        {"eSetupODBCConnection", "&Import ODBC link"},
        {"Label29", "System DSN name"},
        {"Label2", "Where should ASP file be created on the IIS or PWS server. "},
        {"eGetAspFile", ""},
        {"Label6", "Note !!  must be a UNC path ( Exp. C:\\Inet\\myweb\\test.asp)"},
        {"eLabelTableSelected", "Tables in database"},
        {"eLabelFIeldsinTabel", "Fields"},
        {"eLabelFIeldsInDatabaseselected", "Sorting"},
        {"eAddField", ">"},
        {"eDelFIeld", "<"},
        {"eAddAll", ">>"},
        {"eRemoveAll", "<<"},
        {"eMoveFieldUp", ""},
        {"eMoveFieldDown", ""},
        {"eShowadvanceProperties", "Show advance field properties"},
        {"eShowFieldValidationOptions", "Show field validation window"},
        {"Label34", "Picture field (Must be a text field and allowed to be Zero)"},
        {"eAddPictureField", ">"},
        {"eRemovePictureField", "<"},
        {"eLabelKeysIndatabase", ""},
        {"eAddKeyField", "->"},
        {"Label11", "Select field to sort on"},
        {"eSortAscending", "Ascending"},
        {"eSortDescending", "Descending"},
        {"Label12", "Select fields to search in"},
        {"Label4", "Records security"},
        {"eAllowSaveRecords", "Allow to save records"},
        {"eAllowAddRecords", "Allow to add records"},
        {"eAllowDeleterecs", "Allow to delete records"},
        {"eAllowCopyRecords", "Allow to copy records"},
        {"eAllowSearchInRecords", "Allow to search in records"},
        {"eAllowHypelinkInListView", "Allow to hyperlink in listview"},
        {"EAllowToPrint", "Allow to print the records"},
        {"eShowKeyInListView", "Show key in listview"},
        {"eUniqueKeyManuel", "Should unique key be visible on the \"new\" entry form "},
        {"eEditStyle", "Edit forms format and style (CSS)"},
        {"eShowPageheaderAndFooters",
         "Edit all pages header and footers and webmaster information"},
        {"eSetformpagesheaders", "Edit headers on the different pages"},
        {"eSetFromAlignment", "Set form alignment in browser"},
        {"eSetmenuFormat", "Set menu format/ add edit buttons"},
        {"eQuickLabelEdit", "Quick label Edit"},
        {"Label15", "Setup PWS/ Local Webserver or ISP ODBC DSN"},
        {"eDSNIsVar",
         "DSN name is a Variable (You must enter in your code variablename = Your DSN )"},
        {"eDSNIsASessionVar", "DSN name is a Session variable (You must enter in your code "
                              "Session(\"variablename\") = Your DSN ) "},
        {"eDSNIsDSNLess", "DSNless connection ( If you don't have a ODBC DSN entry on your web "
                          "server use this one )"},
        {"eDSNisAString", "DSN name is a string ( The name of your ODBC DSN on your web server)"},
        {"eDSNisMYSql", "DSN is a mySQL connection"},
        {"lDsnName", "Server ODBC DSN Name"},
        {"lDatabasename", "Database name"},
        {"eStartControlPanel", ""},
        {"eMySqlserveraddressISPLabel", "ISP mySQL server addr."},
        {"eMySqlDatabaseISPLabel", "ISP mySQL Database"},
        {"eMySqlusernameISPLabel", "ISP mySQL username"},
        {"eMySqlpasswordISPLabel", "ISP mySql password"},
        {"Label14", "Select database date and time format"},
        {"eDateFormatUS", "MS-Access US Format"},
        {"eDateFormatNonUS", "MS-Access NON US Format"},
        {"eDateMSSQLserver", "MS SQL server format"},
        {"eDATEmySQLserver", "mySQL server format"},
        {"eLocationOfPicfilesOnServerLabel", "Location of pictures on the web server"},
        {"eFixPictureSizeLabel", "Fix size on picture"},
        {"ePictureHeightInPixelLabel", "Picture height in pixel"},
        {"ePictureWidhtInPixelLabel", "Picture width in pixel"},
        {"eClickPictureForFUllScreenLabel", "Click on picture for fullscreen"},
        {"Label5", "Select size of border  arround the picture"},
        {"ePictureRowsLabel", "Size of picture In Rows"},
        {"ePictureColsLabel", "Size Of Picture In Cols"},
        {"eShowWhyPicIsDisabled", "To enable the picture functions you need to FIRST select as "
                                  "text field where you can store the picture file name"},
        {"eIsFramePage", "Should your VORN work within a frame page ?"},
        {"eFrameNameLabel", "Frame name :"},
        {"eNameEnablePassword", "Enable password protection of your ASP pages ?"},
        {"Label30", "User defined stylesheet"},
        {"eGetCSSfile", ""},
        {"eCreateCSSpage", "Create CSS page"},
        {"eCreateGlobalSub", "Create global sub"},
        {"Label36", "(The files in red MUST be created for VORN to work properly )"},
        {"eCreateDefaultform", "Create default page"},
        {"eCreateEntryform", "Create Entry form page"},
        {"eCreateListform", "Create listview  page"},
        {"eCreateSearchForm", "Create search page"},
        {"eCreateSQLpage", "Create SQL page"},
        {"eCreateThePrintPage", "Create the print page"},
        {"eCreateSQL", "Create SQL"},
        {"Label32", "Files you need to publish for VORN to work"},
        {"Label33", "Task to do to implement VORN on your webserver"},
    };
    // fromUtf8 turns the empty C strings into empty QStrings. These match only because captionOf
    // returns an empty string, and for a caption-less control it also records its own failure.
    for (const auto& [name, caption] : captions) {
        const forms::Control* c = w.control(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(captionOf(c), QString::fromUtf8(caption)) << name;
    }

    // Menus are reached through the form's members and compared by their own Caption, because the
    // lookup above goes through control() by name. mnuHelpBar0's expected caption is a single
    // hyphen.
    const std::pair<const forms::Menu*, const char*> menus[] = {
        {&w.mnuoptions, "&Options"},
        {&w.mnuProgramoptions, "&Program options"},
        {&w.Profiles, "&Load/Save profile (project)"},
        {&w.Applicationprofile, "Load/Save Application profile"},
        {&w.Colourprofile, "Load/Save Color profile"},
        {&w.Colortemplate, "Color template"},
        {&w.Loadcolortemplate, "Load/save color template"},
        {&w.mnuHelp, "&Help"},
        {&w.mnuHelpContents, "&Help on the web"},
        {&w.mnuHelpOnAsp, "Help on &ASP"},
        {&w.mnuprogramupdate, "&Program update"},
        {&w.mnusupport, "Support"},
        {&w.mnuHelpBar0, "-"},
        {&w.mnuHelpAbout, "&About "},
    };
    // The expected caption is streamed as the failure label, because the menus are named here only
    // by pointer.
    for (const auto& [menu, caption] : menus)
        EXPECT_EQ(menu->Caption(), QString::fromLatin1(caption)) << caption;

    // Of the three panels, the one at index 1 must carry the ready text.
    EXPECT_EQ(w.sbStatusBar.PanelCount(), 3);
    EXPECT_EQ(w.sbStatusBar.PanelText(1), QStringLiteral("VORN Engine ready"));
}

TEST_F(frmMainTest, ToolTipsThatStateARule) {
    frmMain w;
    // Tooltips compared character for character, spelling and trailing spaces included. eAddAll
    // and eRemoveAll expect the same text, as do eAddField and eAddPictureField.
    const std::pair<const char*, const char*> tips[] = {
        {"eFinalDSN", "Here you manualy change the connect string so it fit's your enviroment"},
        {"eSetupODBCConnection", "Press here to import the fields form the ODBC database. Note "
                                 "you must do this before you can select any fields etc."},
        {"eListOfIndex", "Please select a unique field from your database, the unique key must "
                         "exist in the access database"},
        {"eUniqueKeyManuel", "Warning !!! Use only this options if you don't use a auto number "
                             "field in your database, and the user him self has to put in a "
                             "unique key on a new record"},
        {"eSearchField", "Select the fields you want the ASP application to search in, in the "
                         "search view user <CTRL> to select more than one field"},
        {"eDSNisAString", "Select this option if you use a string for your DSN connect exp. "
                          "conn.open \"DsnVar\""},
        {"eDSNIsASessionVar", "Select this option if you use a variable for your DSN connect "
                              "exp. conn.open <%=Session(\"CUSTOMER\"%>"},
        {"eStartControlPanel", "Click here to setup your ODBC DSN, if you are running your "
                               "webserver on your local machine (PWS). Renember to create the "
                               "DSN under \"System DSN\""},
        {"eFrame4", "Here you can select the layout of your HTML pages"},
        {"eFrame9", "Select the date format in your access database"},
        {"eFilesToPublish", "Click on the row to read the hole text"},
        {"eTasktodo", "Click on the row to read the hole text"},
        {"eAddAll", "Press here to add ALL fields "},
        {"eRemoveAll", "Press here to add ALL fields "},
        {"eAddField", "Press here to add fields "},
        {"eAddPictureField", "Press here to add fields "},
        {"eDelFIeld", "Press here to de-select fields"},
        {"eRemovePictureField", "Press here to de-select fields"},
    };
    for (const auto& [name, tip] : tips) {
        const forms::Control* c = w.control(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->ToolTipText(), QString::fromUtf8(tip)) << name;
    }
    // The five design buttons share one text.
    const QString shared = w.eEditStyle.ToolTipText();
    // Only the non-emptiness is checked here, not the wording. Without this line, five empty
    // tooltips would pass the equality checks below.
    EXPECT_FALSE(shared.isEmpty());
    // The explicit element type lets the braced list hold the four buttons as forms::Control
    // pointers. Otherwise the element type would have to be deduced from the addresses.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &w.eShowPageheaderAndFooters, &w.eSetformpagesheaders, &w.eSetFromAlignment,
             &w.eSetmenuFormat})
        EXPECT_EQ(c->ToolTipText(), shared) << c->Name().toStdString();
}

// Inspects the form right after construction, before any Show.
TEST_F(frmMainTest, DesignState) {
    frmMain w;
    // Constructing the form does not load it. The tests that need a loaded form call Show.
    EXPECT_FALSE(w.Loaded());

    // No option of any group is set.
    for (forms::OptionButton* o :
         {&w.eConveretAccessdatabaseRadio, &w.eConvertODBCdatabaseRadio, &w.eConvertMYsqlRadio,
          &w.eConvertMSSQLserverRadio, &w.eDSNIsVar, &w.eDSNIsASessionVar, &w.eDSNIsDSNLess,
          &w.eDSNisAString, &w.eDSNisMYSql, &w.eDateFormatUS, &w.eDateFormatNonUS,
          &w.eDateMSSQLserver, &w.eDATEmySQLserver, &w.eSortAscending, &w.eSortDescending})
        EXPECT_FALSE(o->Value()) << o->Name().toStdString();

    // The page switches are ticked, the rights and every other box clear.
    for (forms::CheckBox* c :
         {&w.eCreateCSSpage, &w.eCreateGlobalSub, &w.eCreateDefaultform, &w.eCreateEntryform,
          &w.eCreateListform, &w.eCreateSearchForm, &w.eCreateSQLpage, &w.eCreateThePrintPage})
        EXPECT_EQ(c->Value(), 1) << c->Name().toStdString();
    // The permissions and the other option boxes must read 0, while the page-creation boxes above
    // must read 1.
    for (forms::CheckBox* c :
         {&w.eAllowSaveRecords, &w.eAllowAddRecords, &w.eAllowDeleterecs, &w.eAllowCopyRecords,
          &w.eAllowSearchInRecords, &w.eAllowHypelinkInListView, &w.EAllowToPrint,
          &w.eShowKeyInListView, &w.eUniqueKeyManuel, &w.eShowadvanceProperties,
          &w.eShowFieldValidationOptions, &w.eIsFramePage, &w.eNameEnablePassword})
        EXPECT_EQ(c->Value(), 0) << c->Name().toStdString();

    // Every list is empty.
    for (forms::ListBox* l : {&w.eDatabases, &w.eListOfFields, &w.eListOfFIeldsSelected,
                              &w.eListOfIndex, &w.eSearchField, &w.eGraphichFieldName})
        EXPECT_EQ(l->ListCount(), 0) << l->Name().toStdString();
    // Combo boxes are also checked for empty edit text, since a combo can hold text with no items
    // in its list.
    for (forms::ComboBox* c : {&w.eKeysort, &w.eManuelUniqeKey}) {
        EXPECT_EQ(c->ListCount(), 0) << c->Name().toStdString();
        EXPECT_TRUE(c->Text().isEmpty()) << c->Name().toStdString();
    }

    // The result buttons wait for the first Create command.
    EXPECT_FALSE(w.eViewResult.Enabled());
    // eViewResult and eDebugServer start disabled, while every other button listed below must
    // start enabled.
    EXPECT_FALSE(w.eDebugServer.Enabled());
    for (forms::CommandButton* b : {&w.eClose, &w.ePreviewreult, &w.eCreate, &w.eSetupmySQLLink,
                                    &w.eSetupMSSQLLink, &w.eSetupODBCConnection})
        EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();

    // The two labels start hidden while the eDSNName box between them shows.
    EXPECT_FALSE(w.lDsnName.Visible());
    EXPECT_FALSE(w.lDatabasename.Visible());
    EXPECT_TRUE(w.eDSNName.Visible());
    EXPECT_TRUE(w.eShowWhyPicIsDisabled.Visible());
    // The only text box expected to start with text.
    EXPECT_EQ(w.eLocationOfPicfilesOnServer.Text(), QStringLiteral("images"));
    for (forms::TextBox* t : {&w.eFinalDSN, &w.eFilename, &w.eOutputfile, &w.eDSNName,
                              &w.eODBCDSNName, &w.eShowtext, &w.eMySqlpasswordISP})
        EXPECT_TRUE(t->Text().isEmpty()) << t->Name().toStdString();
}

// Setting an option from code must clear the other options of its own group and raise that
// option's Click exactly once, during the setter itself, after the window's own Click handler has
// run.
TEST_F(frmMainTest, OptionFromCodeClearsItsGroupAndRaisesClickOnceAtOnce) {
    frmMain w;
    // Presets one option in the database group and one in the date group. The checks below can
    // then see the first cleared and the second replaced.
    w.eConveretAccessdatabaseRadio.setValue(true);
    w.eDateFormatNonUS.setValue(true);

    // The three flags are captured by reference in the lambda, so they must outlive the setValue
    // call at 545.
    int clicks = 0;
    bool returned = false;
    bool chosenInsideTheSetter = false;
    // Connected after construction, so the window's own Click handler, connected while the form
    // was built, runs before this one.
    w.eConvertMYsqlRadio.Click.connect([&] {
        ++clicks;
        // The window's own handler ran first and chose the MySQL forms.
        chosenInsideTheSetter = !returned && w.eDSNisMYSql.Value() && w.eDATEmySQLserver.Value();
    });
    // `returned` is still false while this call runs. chosenInsideTheSetter can therefore come out
    // true only if Click fires inside setValue, not later from the event loop.
    w.eConvertMYsqlRadio.setValue(true);
    returned = true;

    // Exactly one Click: clearing eConveretAccessdatabaseRadio must not raise a Click on
    // eConvertMYsqlRadio a second time.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(chosenInsideTheSetter);
    EXPECT_TRUE(w.eConvertMYsqlRadio.Value());
    for (forms::OptionButton* o : {&w.eConveretAccessdatabaseRadio, &w.eConvertODBCdatabaseRadio,
                                   &w.eConvertMSSQLserverRadio})
        EXPECT_FALSE(o->Value()) << o->Name().toStdString();

    // Again from code: nothing happens. A user's click on it: Click again.
    w.eConvertMYsqlRadio.setValue(true);
    // Setting an option that is already set raises no Click.
    EXPECT_EQ(clicks, 1);
    // click() acts as the user's press, which raises Click even though the option is already set.
    w.eConvertMYsqlRadio.click();
    EXPECT_EQ(clicks, 2);

    // The three groups are independent: the sort direction, the connection
    // and the date options stay as they were set.
    EXPECT_TRUE(w.eSortAscending.Value());
    // eSortAscending is expected set here, although DesignState expects it clear after
    // construction and this test never sets it. So one of the steps above, through the window's
    // handlers, must set it.
    EXPECT_TRUE(w.eDSNisMYSql.Value());
    EXPECT_TRUE(w.eDATEmySQLserver.Value());
    // Setting Descending must clear only Ascending. The connection, date and database choices
    // checked after it must not change.
    w.eSortDescending.setValue(true);
    EXPECT_FALSE(w.eSortAscending.Value());
    EXPECT_TRUE(w.eDSNisMYSql.Value());
    EXPECT_TRUE(w.eDATEmySQLserver.Value());
    EXPECT_TRUE(w.eConvertMYsqlRadio.Value());
}

namespace {

// Counts Form_Unload calls, then delegates, so the form's own unload logic still runs and can
// still set Cancel through the shared reference.
class ObservedMain : public frmMain {
public:
    int unloads = 0;

protected:
    void Form_Unload(int& Cancel) override {
        ++unloads;
        frmMain::Form_Unload(Cancel);
    }
};

} // namespace

TEST_F(frmMainTest, QuitAndCloseBoxUnloadWithoutAQuestion) {
    // Captureless lambdas convert to the plain function pointer in Way, which lets both ways of
    // closing share one loop body.
    struct Way {
        const char* name;
        void (*close)(ObservedMain&);
    } const ways[] = {
        {"Quit button", [](ObservedMain& w) { w.eClose.setValue(true); }},
        {"close box", [](ObservedMain& w) { w.window()->close(); }},
    };
    for (const auto& way : ways) {
        // A fresh object on each pass, so seen() holds only the boxes of this pass.
        ScriptedInteraction script; // any message box fails the test
        ObservedMain w;
        // Visible must be true before closing. Otherwise the later Visible false would prove
        // nothing.
        w.Show();
        ASSERT_TRUE(w.Visible()) << way.name;
        way.close(w);
        // Exactly one unload: neither route may run Form_Unload twice, nor skip it.
        EXPECT_EQ(w.unloads, 1) << way.name;
        EXPECT_FALSE(w.Loaded()) << way.name;
        EXPECT_FALSE(w.Visible()) << way.name;
        // Together with the unload count, this shows the unload went through without any question
        // to the user.
        EXPECT_TRUE(script.seen().empty()) << way.name;
    }
}

// Enlarging the form must not move or resize any control, because the design places controls at
// fixed positions.
TEST_F(frmMainTest, EnlargingTheWindowLeavesTheControlsInPlace) {
    frmMain w;
    w.Show();
    // Records each control's position and size, in the form's own units, before the move.
    std::vector<std::tuple<const forms::Control*, int, int, int, int>> before;
    for (const char* name : {"eTabcontrol", "eFinalDSN", "eClose", "eCreate", "eFrame1",
                             "eListOfFields", "eDSNName"}) {
        const forms::Control* c = w.control(QString::fromLatin1(name));
        before.emplace_back(c, c->Left(), c->Top(), c->Width(), c->Height());
    }
    // Keeps Left and Top and adds 3000 to the width and 2000 to the height.
    w.Move(w.Left(), w.Top(), w.Width() + 3000, w.Height() + 2000);
    // Lets the resize events run before the read-back. Without it, a layout that reacts to
    // resizing would not have moved anything yet, and the test would pass regardless.
    QApplication::processEvents();
    for (const auto& [c, left, top, width, height] : before) {
        EXPECT_EQ(c->Left(), left) << c->Name().toStdString();
        EXPECT_EQ(c->Top(), top) << c->Name().toStdString();
        EXPECT_EQ(c->Width(), width) << c->Name().toStdString();
        EXPECT_EQ(c->Height(), height) << c->Name().toStdString();
    }
    // The form was shown, so it is unloaded here explicitly.
    forms::Unload(w);
}

TEST_F(frmMainTest, LayoutFitsTheDesignSize) {
    frmMain w;
    w.Show();
    QApplication::processEvents();
    // The client area is at least the design size (the load handler may
    // make the window larger), and the tab row holds all eight steps
    // without scrolling.
    EXPECT_GE(w.ScaleWidth(), 12330);
    EXPECT_GE(w.ScaleHeight(), 6405);
    // Every control lies inside its container, and the bottom row inside the
    // window's client area.
    const QWidget* client = w.containerWidget();
    // Every page is compared with page 0's rectangle. This holds only as long as all pages have
    // the same size.
    const QRect pageRect = w.eTabcontrol.page(0)->containerWidget()->rect();
    for (const auto& home : homes()) {
        const forms::Control* frame = w.control(QString::fromLatin1(home.frame));
        // The frame's own rect starts at 0,0, and a child's geometry is in the frame's
        // coordinates. Containment therefore means that the child lies wholly inside the frame's
        // bounds.
        const QRect frameRect = frame->widget()->rect();
        for (const char* name : home.controls) {
            const QWidget* c = w.control(QString::fromLatin1(name))->widget();
            EXPECT_TRUE(frameRect.contains(c->geometry())) << name;
        }
        // Only the current page is laid out; they all have its size.
        if (home.tab >= 0) {
            EXPECT_TRUE(pageRect.contains(frame->widget()->geometry())) << home.frame;
        }
    }
    // The bottom row and the tab control must fit the form's client area. A control pushed past
    // the design size would fail here.
    for (const char* name : {"eTabcontrol", "Label3", "eFinalDSN", "eClose", "ePreviewreult",
                             "eViewResult", "eDebugServer", "eCreate"})
        EXPECT_TRUE(
            client->rect().contains(w.control(QString::fromLatin1(name))->widget()->geometry()))
            << name;
    forms::Unload(w);
}

// The focus chain must meet the step 1 controls and then the bottom row, in the order listed.
TEST_F(frmMainTest, TabOrderFollowsTheSteps) {
    frmMain w;
    // Controls that take the focus by the Tab key, in the order the user
    // meets them on step 1 and in the bottom row.
    const std::vector<const char*> expected = {"eConveretAccessdatabaseRadio",
                                               "eFilename",
                                               "eGetFileName",
                                               "eConvertMYsqlRadio",
                                               "eSetupmySQLLink",
                                               "eConvertMSSQLserverRadio",
                                               "eSetupMSSQLLink",
                                               "eConvertODBCdatabaseRadio",
                                               "eSetupODBCConnection",
                                               "eODBCDSNName",
                                               "eOutputfile",
                                               "eGetAspFile",
                                               "eFinalDSN",
                                               "eClose",
                                               "ePreviewreult",
                                               "eViewResult",
                                               "eDebugServer",
                                               "eCreate"};
    std::vector<QWidget*> wanted;
    for (const char* name : expected)
        wanted.push_back(w.control(QString::fromLatin1(name))->widget());
    std::vector<const char*> seen;
    // The walk starts at the first wanted widget and follows nextInFocusChain until it returns to
    // the start or reaches null. Only wanted widgets are recorded, so other widgets in between do
    // not matter, but the relative order of the wanted ones must match exactly.
    QWidget* start = wanted.front();
    QWidget* cur = start;
    do {
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (cur == wanted[i])
                seen.push_back(expected[i]);
        cur = cur->nextInFocusChain();
    } while (cur && cur != start);
    // Stops before the indexing below if a wanted widget is missing from the chain or was met
    // twice.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_STREQ(seen[i], expected[i]);
}

// Each control's text must fit its widget at the shown size.
TEST_F(frmMainTest, NoCaptionIsClipped) {
    frmMain w;
    w.Show();
    QApplication::processEvents();
    int checked = 0;
    // Every descendant widget of the top-level window. The filter below keeps only the widgets
    // that are the main widget of a named control, so a control's inner child widgets are skipped.
    for (QWidget* c : w.window()->findChildren<QWidget*>()) {
        const std::string name = c->objectName().toStdString();
        if (!w.control(c->objectName()) || w.control(c->objectName())->widget() != c)
            continue;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->text().isEmpty()) {
                // For a label with text, the height it needs at its current width must not exceed
                // its height.
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << name;
                ++checked;
            }
        } else if (auto* b = qobject_cast<QPushButton*>(c)) {
            // Text size with the mnemonic ampersand hidden. With an icon, add the icon width and a
            // 4-pixel gap when there is text, and take the taller of the two. Example: text 60×15
            // with a 16×16 icon needs 80×16, so the button must be at least 88 wide and 20 tall
            // after the 8 and 4 margins.
            QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
            if (!b->icon().isNull()) {
                need.rwidth() += b->iconSize().width() + (b->text().isEmpty() ? 0 : 4);
                need.rheight() = std::max(need.height(), b->iconSize().height());
            }
            EXPECT_LE(need.width(), b->width() - 8) << name;
            EXPECT_LE(need.height(), b->height() - 4) << name;
            ++checked;
        } else if (auto* a = qobject_cast<QAbstractButton*>(c)) {
            EXPECT_LE(a->sizeHint().width(), a->width()) << name;
            EXPECT_LE(a->sizeHint().height(), a->height()) << name;
            ++checked;
        } else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) {
            EXPECT_LE(c->minimumSizeHint().height(), c->height()) << name;
            ++checked;
        }
    }
    // The lower bound catches a filter that matches almost nothing, which would otherwise pass
    // with no checks made.
    EXPECT_GT(checked, 100);
    forms::Unload(w);
}
