#include "workbench/ReadProject.h"

#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "styles/frmDesignMain.h"
#include "workbench/FieldLists.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

namespace workbench {

using project::Project;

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

project::CheckValue set(const forms::CheckBox& box) {
    return project::CheckValue::of(box.Value());
}

} // namespace

Project::ListState ReadList(const forms::ListBox& box) {
    Project::ListState s;
    s.items = entries(box);
    for (int i = 0; i < box.ListCount(); ++i)
        s.selected.push_back(box.Selected(i));
    return s;
}

void ShowList(forms::ListBox& box, const Project::ListState& s) {
    box.Clear();
    for (const QString& item : s.items)
        box.AddItem(item);
    for (int i = 0; i < int(s.selected.size()) && i < box.ListCount(); ++i)
        if (s.selected[std::size_t(i)])
            box.setSelected(i, true);
}

Project::ComboState ReadCombo(const forms::ComboBox& box) {
    Project::ComboState s;
    for (int i = 0; i < box.ListCount(); ++i)
        s.items << box.List(i);
    s.text = box.Text();
    return s;
}

void ShowCombo(forms::ComboBox& box, const Project::ComboState& s) {
    box.Clear();
    for (const QString& item : s.items)
        box.AddItem(item);
    box.setText(s.text);
}

Project ReadProject(const frmMain& frm, const styles::frmDesignMain& design) {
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
    p.eSortDescending = frm.eSortDescending.Value();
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
    p.SourceQuote = project::SourceIdentifierQuote();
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

    p.FieldInfo = project::FieldInfo;
    p.FieldInfoCount = project::FieldInfoCount;
    p.CSSStyle = project::CSSStyle;

    p.lists.eDatabases = ReadList(frm.eDatabases);
    p.lists.eListOfFields = ReadList(frm.eListOfFields);
    p.lists.eListOfFIeldsSelected = ReadList(frm.eListOfFIeldsSelected);
    p.lists.eListOfIndex = ReadList(frm.eListOfIndex);
    p.lists.eSearchField = ReadList(frm.eSearchField);
    p.lists.eManuelUniqeKey = ReadCombo(frm.eManuelUniqeKey);
    p.lists.eKeysort = ReadCombo(frm.eKeysort);
    return p;
}

Project ReadProject(const frmMain& frm) {
    return ReadProject(frm, forms::Default<styles::frmDesignMain>());
}

bool ProjectOpen() {
    return MainForm != nullptr;
}

std::optional<Project> ReadProject() {
    if (!MainForm)
        return std::nullopt;
    return ReadProject(*MainForm);
}

namespace {

// Puts values into controls one at a time: a control named in `keep` is
// passed over, one whose setting fails (its handler included) is noted and
// the next one is set.
class ControlSetter {
public:
    explicit ControlSetter(const QSet<QString>& keep) : keep_(keep) {}

    template <class F> void operator()(const char* name, F set) {
        if (keep_.contains(QLatin1String(name)))
            return;
        try {
            set();
        } catch (const std::exception&) {
            failed << QString::fromLatin1(name);
        }
    }

    void text(const char* name, forms::TextBox& box, const QString& v) {
        (*this)(name, [&] { box.setText(v); });
    }
    void text(const char* name, forms::ComboBox& box, const QString& v) {
        (*this)(name, [&] { box.setText(v); });
    }
    void check(const char* name, forms::CheckBox& box, int v) {
        (*this)(name, [&] { box.setValue(v); });
    }
    void check(const char* name, forms::CheckBox& box, project::CheckValue v) {
        check(name, box, v.value);
    }
    // Clearing one option of a group from code would leave the group empty
    // when the set one comes later; only the set one is put in place.
    void option(const char* name, forms::OptionButton& button, bool v) {
        if (v)
            (*this)(name, [&] { button.setValue(true); });
    }
    void list(const char* name, forms::ListBox& box, const Project::ListState& s) {
        (*this)(name, [&] { ShowList(box, s); });
    }
    void combo(const char* name, forms::ComboBox& box, const Project::ComboState& s) {
        (*this)(name, [&] { ShowCombo(box, s); });
    }

    QStringList failed;

private:
    const QSet<QString>& keep_;
};

} // namespace

QStringList ShowProject(const Project& p, const std::function<void()>& between,
                        const QSet<QString>& keep) {
    if (!MainForm)
        return {};
    frmMain& m = *MainForm;
    styles::frmDesignMain& d = forms::Default<styles::frmDesignMain>();
    ControlSetter set(keep);

    set.text("eFilename", m.eFilename, p.eFilename);
    set.text("eODBCDSNName", m.eODBCDSNName, p.eODBCDSNName);
    set.text("eDSNName", m.eDSNName, p.eDSNName);
    set.option("eConveretAccessdatabaseRadio", m.eConveretAccessdatabaseRadio,
               p.eConveretAccessdatabaseRadio);
    set.option("eConvertODBCdatabaseRadio", m.eConvertODBCdatabaseRadio,
               p.eConvertODBCdatabaseRadio);
    set.option("eConvertMYsqlRadio", m.eConvertMYsqlRadio, p.eConvertMYsqlRadio);
    set.option("eConvertMSSQLserverRadio", m.eConvertMSSQLserverRadio, p.eConvertMSSQLserverRadio);
    set.option("eDSNIsVar", m.eDSNIsVar, p.eDSNIsVar);
    set.option("eDSNIsASessionVar", m.eDSNIsASessionVar, p.eDSNIsASessionVar);
    set.option("eDSNIsDSNLess", m.eDSNIsDSNLess, p.eDSNIsDSNLess);
    set.option("eDSNisAString", m.eDSNisAString, p.eDSNisAString);
    set.option("eDSNisMYSql", m.eDSNisMYSql, p.eDSNisMYSql);
    set.text("eMySqlDatabaseISP", m.eMySqlDatabaseISP, p.eMySqlDatabaseISP);
    set.text("eMySqlpasswordISP", m.eMySqlpasswordISP, p.eMySqlpasswordISP);
    set.text("eMySqlserveraddressISP", m.eMySqlserveraddressISP, p.eMySqlserveraddressISP);
    set.text("eMySqlusernameISP", m.eMySqlusernameISP, p.eMySqlusernameISP);
    set.text("eFinalDSN", m.eFinalDSN, p.eFinalDSN);

    set.text("eOutputfile", m.eOutputfile, p.eOutputfile);
    set.check("eIsFramePage", m.eIsFramePage, p.eIsFramePage);
    set.check("eShowKeyInListView", m.eShowKeyInListView, p.eShowKeyInListView);
    set.check("eNameEnablePassword", m.eNameEnablePassword, p.eNameEnablePassword);
    set.text("eHeaderText", d.eHeaderText, p.eHeaderText);
    set.text("efootertext", d.efootertext, p.efootertext);
    set.text("eWebmasterEmail", d.eWebmasterEmail, p.eWebmasterEmail);
    set.text("eWebmastertext", d.eWebmastertext, p.eWebmastertext);
    set.check("eHeadrAsMarquee", d.eHeadrAsMarquee, p.eHeadrAsMarquee);
    set.check("eFooterAsMarguee", d.eFooterAsMarguee, p.eFooterAsMarguee);
    set.check("eOwnMenuCreated", d.eOwnMenuCreated, p.eOwnMenuCreated);
    set.text("eFrameName", m.eFrameName, p.eFrameName);
    set.text("eStyleSheetFilename", m.eStyleSheetFilename, p.eStyleSheetFilename);
    set.check("eAllowAddRecords", m.eAllowAddRecords, p.eAllowAddRecords);
    set.check("eAllowCopyRecords", m.eAllowCopyRecords, p.eAllowCopyRecords);
    set.check("eAllowDeleterecs", m.eAllowDeleterecs, p.eAllowDeleterecs);
    set.check("eAllowSaveRecords", m.eAllowSaveRecords, p.eAllowSaveRecords);
    set.check("eAllowSearchInRecords", m.eAllowSearchInRecords, p.eAllowSearchInRecords);
    set.check("eAllowHypelinkInListView", m.eAllowHypelinkInListView, p.eAllowHypelinkInListView);
    set.check("EAllowToPrint", m.EAllowToPrint, p.EAllowToPrint);
    set.check("eUniqueKeyManuel", m.eUniqueKeyManuel, p.eUniqueKeyManuel);
    set.check("eCreateCSSpage", m.eCreateCSSpage, p.eCreateCSSpage);
    set.check("eCreateGlobalSub", m.eCreateGlobalSub, p.eCreateGlobalSub);
    set.check("eCreateDefaultform", m.eCreateDefaultform, p.eCreateDefaultform);
    set.check("eCreateEntryform", m.eCreateEntryform, p.eCreateEntryform);
    set.check("eCreateListform", m.eCreateListform, p.eCreateListform);
    set.check("eCreateSearchForm", m.eCreateSearchForm, p.eCreateSearchForm);
    set.check("eCreateSQLpage", m.eCreateSQLpage, p.eCreateSQLpage);
    set.check("eCreateThePrintPage", m.eCreateThePrintPage, p.eCreateThePrintPage);

    set.list("eDatabases", m.eDatabases, p.lists.eDatabases);
    set.list("eListOfFields", m.eListOfFields, p.lists.eListOfFields);
    set.list("eListOfFIeldsSelected", m.eListOfFIeldsSelected, p.lists.eListOfFIeldsSelected);
    set.list("eListOfIndex", m.eListOfIndex, p.lists.eListOfIndex);
    set.list("eSearchField", m.eSearchField, p.lists.eSearchField);
    set.combo("eManuelUniqeKey", m.eManuelUniqeKey, p.lists.eManuelUniqeKey);
    set.combo("eKeysort", m.eKeysort, p.lists.eKeysort);
    // The lists' handlers reset the sort direction: it comes after them.
    set("eSortDescending",
        [&] { (p.eSortDescending ? m.eSortDescending : m.eSortAscending).setValue(true); });
    if (between)
        between();

    set.text("eEntryFormHeader", d.eEntryFormHeader, p.eEntryFormHeader);
    set.text("eSearchFormHeader", d.eSearchFormHeader, p.eSearchFormHeader);
    set.text("eListFormHeader", d.eListFormHeader, p.eListFormHeader);
    set.text("ePrintformheader", d.ePrintformheader, p.ePrintformheader);
    set.text("eLoginFromheader", d.eLoginFromheader, p.eLoginFromheader);
    set.text("eMenuFormHeader", d.eMenuFormHeader, p.eMenuFormHeader);
    set.option("eVORNmenulayout", d.eVORNmenulayout, p.eVORNmenulayout);
    set.option("eMSAccessMenuLayout", d.eMSAccessMenuLayout, p.eMSAccessMenuLayout);
    set.text("eEntryFormVerticalAlignment", d.eEntryFormVerticalAlignment,
             p.eEntryFormVerticalAlignment);
    set.text("eEntryFormHorizontalAlignment", d.eEntryFormHorizontalAlignment,
             p.eEntryFormHorizontalAlignment);
    set("eGraphichFieldName", [&] {
        m.eGraphichFieldName.Clear();
        if (!p.eGraphichFieldName.isEmpty())
            m.eGraphichFieldName.AddItem(p.eGraphichFieldName);
    });
    set.text("ePictureRows", m.ePictureRows, p.ePictureRows);
    set.text("ePictureCols", m.ePictureCols, p.ePictureCols);
    set.text("eLocationOfPicfilesOnServer", m.eLocationOfPicfilesOnServer,
             p.eLocationOfPicfilesOnServer);
    set.text("eFixPictureSize", m.eFixPictureSize, p.eFixPictureSize);
    set.text("ePictureHeightInPixel", m.ePictureHeightInPixel, p.ePictureHeightInPixel);
    set.text("ePictureWidhtInPixel", m.ePictureWidhtInPixel, p.ePictureWidhtInPixel);
    set.text("eClickPictureForFUllScreen", m.eClickPictureForFUllScreen,
             p.eClickPictureForFUllScreen);
    set.text("ePictureBorderSize", m.ePictureBorderSize, p.ePictureBorderSize);
    set.option("eDateFormatUS", m.eDateFormatUS, p.eDateFormatUS);
    set.option("eDateFormatNonUS", m.eDateFormatNonUS, p.eDateFormatNonUS);
    set.option("eDateMSSQLserver", m.eDateMSSQLserver, p.eDateMSSQLserver);
    set.option("eDATEmySQLserver", m.eDATEmySQLserver, p.eDATEmySQLserver);
    DisablePictureOptions(m, m.eGraphichFieldName.ListCount() == 0);
    return set.failed;
}

} // namespace workbench
