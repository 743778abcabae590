#include "workbench/ReadProject.h"

#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "styles/frmDesignMain.h"
#include "workbench/frmMain.h"

namespace generator {

namespace {

QString selectedEntry(const forms::ListBox& list) {
    const int i = list.ListIndex();
    return i >= 0 && i < list.ListCount() ? list.List(i) : QString();
}

QStringList entries(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

bool set(const forms::CheckBox& box) {
    return box.Value() == 1;
}

} // namespace

Project ReadProject(const workbench::frmMain& frm, const styles::frmDesignMain& design) {
    Project p;
    p.eConveretAccessdatabaseRadio = frm.eConveretAccessdatabaseRadio.Value();
    p.eConvertODBCdatabaseRadio = frm.eConvertODBCdatabaseRadio.Value();
    p.eConvertMYsqlRadio = frm.eConvertMYsqlRadio.Value();
    p.eConvertMSSQLserverRadio = frm.eConvertMSSQLserverRadio.Value();
    p.eFilename = frm.eFilename.Text();
    p.eODBCDSNName = frm.eODBCDSNName.Text();
    p.eOutputfile = frm.eOutputfile.Text();

    p.eDatabases = selectedEntry(frm.eDatabases);
    p.eListOfFIeldsSelected = entries(frm.eListOfFIeldsSelected);
    p.eGraphichFieldName =
        frm.eGraphichFieldName.ListCount() > 0 ? frm.eGraphichFieldName.List(0) : QString();

    p.eListOfIndex = selectedEntry(frm.eListOfIndex);
    p.eManuelUniqeKey = frm.eManuelUniqeKey.Text();
    p.eSearchField = entries(frm.eSearchField);
    p.eSearchFieldSelected.clear();
    for (int i = 0; i < frm.eSearchField.ListCount(); ++i)
        p.eSearchFieldSelected.push_back(frm.eSearchField.Selected(i));
    p.eKeysort = frm.eKeysort.Text();
    p.eSortAscending = frm.eSortAscending.Value();
    p.eAllowSaveRecords = set(frm.eAllowSaveRecords);
    p.eAllowAddRecords = set(frm.eAllowAddRecords);
    p.eAllowDeleterecs = set(frm.eAllowDeleterecs);
    p.eAllowCopyRecords = set(frm.eAllowCopyRecords);
    p.eAllowSearchInRecords = set(frm.eAllowSearchInRecords);
    p.eAllowHypelinkInListView = set(frm.eAllowHypelinkInListView);
    p.EAllowToPrint = set(frm.EAllowToPrint);
    p.eShowKeyInListView = set(frm.eShowKeyInListView);
    p.eUniqueKeyManuel = set(frm.eUniqueKeyManuel);

    p.eDSNIsVar = frm.eDSNIsVar.Value();
    p.eDSNIsASessionVar = frm.eDSNIsASessionVar.Value();
    p.eDSNIsDSNLess = frm.eDSNIsDSNLess.Value();
    p.eDSNisAString = frm.eDSNisAString.Value();
    p.eDSNisMYSql = frm.eDSNisMYSql.Value();
    p.eDSNName = frm.eDSNName.Text();
    p.eFinalDSN = frm.eFinalDSN.Text();
    p.eMySqlserveraddressISP = frm.eMySqlserveraddressISP.Text();
    p.eMySqlDatabaseISP = frm.eMySqlDatabaseISP.Text();
    p.eMySqlusernameISP = frm.eMySqlusernameISP.Text();
    p.eMySqlpasswordISP = frm.eMySqlpasswordISP.Text();
    p.SourceQuote = sources::SourceIdentifierQuote();
    p.eDateFormatUS = frm.eDateFormatUS.Value();
    p.eDateFormatNonUS = frm.eDateFormatNonUS.Value();
    p.eDateMSSQLserver = frm.eDateMSSQLserver.Value();
    p.eDATEmySQLserver = frm.eDATEmySQLserver.Value();

    p.eLocationOfPicfilesOnServer = frm.eLocationOfPicfilesOnServer.Text();
    p.eFixPictureSize = frm.eFixPictureSize.Text();
    p.ePictureHeightInPixel = frm.ePictureHeightInPixel.Text();
    p.ePictureWidhtInPixel = frm.ePictureWidhtInPixel.Text();
    p.eClickPictureForFUllScreen = frm.eClickPictureForFUllScreen.Text();
    p.ePictureBorderSize = frm.ePictureBorderSize.Text();
    p.ePictureRows = frm.ePictureRows.Text();
    p.ePictureCols = frm.ePictureCols.Text();

    p.eIsFramePage = set(frm.eIsFramePage);
    p.eFrameName = frm.eFrameName.Text();
    p.eNameEnablePassword = set(frm.eNameEnablePassword);
    p.eStyleSheetFilename = frm.eStyleSheetFilename.Text();
    p.eCreateCSSpage = set(frm.eCreateCSSpage);
    p.eCreateGlobalSub = set(frm.eCreateGlobalSub);
    p.eCreateDefaultform = set(frm.eCreateDefaultform);
    p.eCreateEntryform = set(frm.eCreateEntryform);
    p.eCreateListform = set(frm.eCreateListform);
    p.eCreateSearchForm = set(frm.eCreateSearchForm);
    p.eCreateSQLpage = set(frm.eCreateSQLpage);
    p.eCreateThePrintPage = set(frm.eCreateThePrintPage);

    p.eHeaderText = design.eHeaderText.Text();
    p.efootertext = design.efootertext.Text();
    p.eHeadrAsMarquee = design.eHeadrAsMarquee.Value();
    p.eFooterAsMarguee = design.eFooterAsMarguee.Value();
    p.eWebmasterEmail = design.eWebmasterEmail.Text();
    p.eWebmastertext = design.eWebmastertext.Text();
    p.eEntryFormHeader = design.eEntryFormHeader.Text();
    p.eListFormHeader = design.eListFormHeader.Text();
    p.eSearchFormHeader = design.eSearchFormHeader.Text();
    p.ePrintformheader = design.ePrintformheader.Text();
    p.eLoginFromheader = design.eLoginFromheader.Text();
    p.eMenuFormHeader = design.eMenuFormHeader.Text();
    p.eEntryFormHorizontalAlignment = design.eEntryFormHorizontalAlignment.Text();
    p.eEntryFormVerticalAlignment = design.eEntryFormVerticalAlignment.Text();
    p.eVORNmenulayout = design.eVORNmenulayout.Value();
    p.eMSAccessMenuLayout = design.eMSAccessMenuLayout.Value();
    p.eOwnMenuCreated = set(design.eOwnMenuCreated);

    p.FieldInfo = workbench::FieldInfo;
    p.FieldInfoCount = workbench::FieldInfoCount;
    p.CSSStyle = styles::CSSStyle;
    return p;
}

} // namespace generator
