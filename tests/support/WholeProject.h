/*
 * Puts one complete project on the main and design windows and into the project globals, and turns
 * a project into lines that can be compared. SetWholeProject writes texts, checks, options, lists,
 * combos, generation state G and the tables, each value built from WholeProject::tag so two
 * projects differ in each of them. ProjectSnapshot reads those places back as name=value lines,
 * with state and tables hex-encoded through EncodeValueRecord, so a stored and reloaded project
 * can be checked against the one set. KeepProjectState takes the five tables and G on construction
 * and writes them back on destruction.
 */
#pragma once
// A whole project on the main and design windows, every value differing
// with its tag, and a snapshot of everything a project holds: for the tests
// that read a project, store it, and put it back.

#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "styles/frmDesignMain.h"
#include "support/ControlText.h"
#include "workbench/frmMain.h"

#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace testenv {

// A table of rows x width texts "<prefix><row>.<col>".
inline rt::Table fieldTable(int rows, int width, const QString& prefix) {
    // Rows and columns count from 1; fieldTable(2, 3, "F") fills F1.1 up to F2.3.
    rt::Table t(rows, width);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= width; ++j)
            t(i, j) = rt::Value(QStringLiteral("%1%2.%3").arg(prefix).arg(i).arg(j));
    return t;
}

// Everything a project holds, windows, state and tables, as text for
// comparing two states.
inline QStringList ProjectSnapshot(workbench::frmMain& m, styles::frmDesignMain& d) {
    // Every group is added in a fixed order, so two snapshots compare line by line as
    // QStringLists.
    QStringList s;
    for (forms::TextBox* b : {&m.eOutputfile,
                              &m.eFilename,
                              &m.eDSNName,
                              &m.eFinalDSN,
                              &m.eMySqlDatabaseISP,
                              &m.eMySqlpasswordISP,
                              &m.eMySqlserveraddressISP,
                              &m.eMySqlusernameISP,
                              &m.eODBCDSNName,
                              &m.eFrameName,
                              &m.eStyleSheetFilename,
                              &m.eLocationOfPicfilesOnServer,
                              &d.eHeaderText,
                              &d.efootertext,
                              &d.eWebmasterEmail,
                              &d.eWebmastertext,
                              &d.eEntryFormHeader,
                              &d.eSearchFormHeader,
                              &d.eListFormHeader,
                              &d.ePrintformheader,
                              &d.eLoginFromheader,
                              &d.eMenuFormHeader})
        s << b->Name() + "=" + b->Text();
    // Check boxes give their numeric Value, so a 2 (eShowKeyInListView for tag A) stays apart from
    // 1.
    for (forms::CheckBox* b :
         {&m.eIsFramePage,        &m.eShowKeyInListView,    &m.eNameEnablePassword,
          &m.eAllowAddRecords,    &m.eAllowCopyRecords,     &m.eAllowDeleterecs,
          &m.eAllowSaveRecords,   &m.eAllowSearchInRecords, &m.eAllowHypelinkInListView,
          &m.EAllowToPrint,       &m.eUniqueKeyManuel,      &m.eCreateCSSpage,
          &m.eCreateGlobalSub,    &m.eCreateDefaultform,    &m.eCreateEntryform,
          &m.eCreateListform,     &m.eCreateSearchForm,     &m.eCreateSQLpage,
          &m.eCreateThePrintPage, &d.eHeadrAsMarquee,       &d.eFooterAsMarguee,
          &d.eOwnMenuCreated})
        s << b->Name() + "=" + QString::number(b->Value());
    for (forms::OptionButton* b :
         {&m.eDateFormatUS, &m.eDateFormatNonUS, &m.eDateMSSQLserver, &m.eDATEmySQLserver,
          &m.eDSNIsVar, &m.eDSNIsASessionVar, &m.eDSNIsDSNLess, &m.eDSNisAString, &m.eDSNisMYSql,
          &m.eConveretAccessdatabaseRadio, &m.eConvertODBCdatabaseRadio, &m.eConvertMYsqlRadio,
          &m.eConvertMSSQLserverRadio, &m.eSortAscending, &m.eSortDescending, &d.eVORNmenulayout,
          &d.eMSAccessMenuLayout})
        s << b->Name() + "=" + (b->Value() ? "1" : "0");
    // One line per list item with its selection flag, so item order and which items are selected
    // are both compared.
    for (forms::ListBox* b : {&m.eDatabases, &m.eListOfFields, &m.eListOfFIeldsSelected,
                              &m.eListOfIndex, &m.eSearchField, &m.eGraphichFieldName})
        for (int i = 0; i < b->ListCount(); ++i)
            s << b->Name() + "[" + b->List(i) + "]=" + (b->Selected(i) ? "1" : "0");
    for (forms::ComboBox* b :
         {&m.eManuelUniqeKey, &m.eKeysort, &m.ePictureRows, &m.ePictureCols, &m.eFixPictureSize,
          &m.ePictureHeightInPixel, &m.ePictureWidhtInPixel, &m.eClickPictureForFUllScreen,
          &m.ePictureBorderSize, &d.eEntryFormHorizontalAlignment,
          &d.eEntryFormVerticalAlignment}) {
        // Each combo gives every list item and then its current text, so a change in either shows.
        for (int i = 0; i < b->ListCount(); ++i)
            s << b->Name() + "[" + b->List(i) + "]";
        s << b->Name() + "=" + b->Text();
    }
    // DefaultShowRecs is left out; every other state value is encoded as a value record and
    // written in hex so binary data fits in a text line.
    for (const QString& name : project::Generation::StateNames())
        if (name != QLatin1String("DefaultShowRecs"))
            s << name + "=" + project::EncodeValueRecord(project::G.Get(name)).toHex();
    const auto table = [&](const char* name, const rt::Table& t) {
        s << QString::fromLatin1(name) + "=" + project::EncodeValueRecord(rt::Value(t)).toHex();
    };
    table("FieldInfo", project::FieldInfo);
    table("OdbcFieldInfo", project::OdbcFieldInfo);
    table("OdbcFieldInfoKey", project::OdbcFieldInfoKey);
    table("CSSStyle", project::CSSStyle);
    table("MenuArray", project::MenuArray);
    // The counts are globals beside the tables, so they get a line of their own.
    s << QStringLiteral("counts=%1,%2,%3,%4")
             .arg(project::FieldInfoCount)
             .arg(project::OdbcFieldInfoCount)
             .arg(project::OdbcFieldInfoKeyCount)
             .arg(project::MenuCount);
    return s;
}

// The project's tables and generation state as they were when it was made,
// put back when it ends.
class KeepProjectState {
public:
    // The five tables are held in the order FieldInfo, OdbcFieldInfo, OdbcFieldInfoKey, CSSStyle,
    // MenuArray, and the destructor reads them back by those indices.
    KeepProjectState()
        : tables_{project::FieldInfo, project::OdbcFieldInfo, project::OdbcFieldInfoKey,
                  project::CSSStyle, project::MenuArray},
          state_(project::G) {}
    // Copying is deleted so only one object puts the state back, once.
    KeepProjectState(const KeepProjectState&) = delete;
    KeepProjectState& operator=(const KeepProjectState&) = delete;
    ~KeepProjectState() {
        project::FieldInfo = tables_[0];
        project::OdbcFieldInfo = tables_[1];
        project::OdbcFieldInfoKey = tables_[2];
        project::CSSStyle = tables_[3];
        project::MenuArray = tables_[4];
        project::G = state_;
    }

private:
    std::vector<rt::Table> tables_;
    project::Generation state_;
};

enum class ProjectSource { Access, Odbc, MySql, SqlServer };

struct WholeProject {
    ProjectSource source;
    // Each names, as a pointer to member, one option button of frmMain that SetWholeProject
    // switches on.
    forms::OptionButton workbench::frmMain::*form;
    forms::OptionButton workbench::frmMain::*date;
    // True gives a DESC sort and switches on the descending option button.
    bool descending;
    QString tag; // makes the two projects of a round trip differ everywhere
};

// Puts the whole project p on the windows: source, connect line, lists,
// texts, state and tables. An Access project opens accessFile.
inline void SetWholeProject(workbench::frmMain& m, styles::frmDesignMain& d, const WholeProject& p,
                            const std::optional<std::filesystem::path>& accessFile) {
    // Values mix in quotes, commas and spaces so storing and reading must keep them intact; tag
    // "A" also flips the checks, layout and table sizes against any other tag.
    const QString& t = p.tag;
    switch (p.source) {
    // Only Access reads accessFile, which is dereferenced, so an Access project needs one; the
    // other sources get a path made from the tag.
    case ProjectSource::Access:
        m.eFilename.setText(QString::fromStdString(accessFile->string()));
        m.eConveretAccessdatabaseRadio.setValue(true);
        break;
    case ProjectSource::Odbc:
        m.eFilename.setText("/data/" + t + ".mdb");
        m.eConvertODBCdatabaseRadio.setValue(true);
        break;
    case ProjectSource::MySql:
        m.eFilename.setText("/data/" + t + ".mdb");
        m.eConvertMYsqlRadio.setValue(true);
        break;
    case ProjectSource::SqlServer:
        m.eFilename.setText("/data/" + t + ".mdb");
        m.eConvertMSSQLserverRadio.setValue(true);
        break;
    }
    m.eODBCDSNName.setText("dsn" + t);
    m.eDSNName.setText("conn" + t);
    (m.*p.form).setValue(true);
    m.eMySqlDatabaseISP.setText("db" + t);
    m.eMySqlpasswordISP.setText("pw\"" + t);
    m.eMySqlserveraddressISP.setText("host" + t);
    m.eMySqlusernameISP.setText("user" + t);
    m.eFinalDSN.setText("DSN=" + t + ";PWD=secret" + t);
    m.eOutputfile.setText("/srv/" + t + "/shop.asp");
    m.eFrameName.setText("frame" + t);
    m.eStyleSheetFilename.setText(t + ".css");
    m.eLocationOfPicfilesOnServer.setText("/pics/" + t);
    m.eAllowAddRecords.setValue(t == "A" ? 1 : 0);
    m.eAllowDeleterecs.setValue(t == "A" ? 0 : 1);
    m.eCreateSQLpage.setValue(t == "A" ? 1 : 0);
    m.eUniqueKeyManuel.setValue(t == "A" ? 1 : 0);
    m.eShowKeyInListView.setValue(t == "A" ? 2 : 0);
    // An Access project keeps the table list already on the window and selects the second entry
    // when there are two or more, else the first; other sources get three tables named from the
    // tag with the second selected.
    if (p.source == ProjectSource::Access) {
        m.eDatabases.setSelected(m.eDatabases.ListCount() > 1 ? 1 : 0, true);
    } else {
        setItems(m.eDatabases, {"T1" + t, "T2" + t, "T3" + t});
        m.eDatabases.setSelected(1, true);
    }
    setItems(m.eListOfFields, {"a" + t, "b\"" + t, "c, d" + t});
    setItems(m.eListOfFIeldsSelected, {"a" + t, "b\"" + t});
    setItems(m.eListOfIndex, {"a" + t});
    m.eListOfIndex.setSelected(0, true);
    setItems(m.eSearchField, {"a" + t, "b\"" + t});
    m.eSearchField.setSelected(1, true);
    setItems(m.eManuelUniqeKey, {"a" + t, "b" + t}, "b" + t);
    setItems(m.eKeysort, {"None", "a" + t}, "a" + t);
    // Only tag A gets a graphic field, so the other project checks an empty list.
    setItems(m.eGraphichFieldName, t == "A" ? QStringList{"pic" + t} : QStringList{});
    m.ePictureRows.setText("3" + t);
    d.eHeaderText.setText("Header \"" + t + "\"");
    d.eMenuFormHeader.setText("Menu " + t);
    d.eHeadrAsMarquee.setValue(t == "A" ? 1 : 0);
    (t == "A" ? d.eMSAccessMenuLayout : d.eVORNmenulayout).setValue(true);
    d.eEntryFormHorizontalAlignment.setText("left" + t);
    d.eEntryFormVerticalAlignment.setText("top" + t);
    project::G.SqlSort = "ORDER BY a" + t + (p.descending ? " DESC" : "");
    project::G.PASSWORD = "site\"pw" + t;
    project::G.MainKeyType = "TEXT" + t;
    // Tag A holds a double and other tags a 32-bit int, so a round trip must keep the value's type
    // as well as its number.
    project::G.a = t == "A" ? rt::Value(2.5) : rt::Value(int32_t(7));
    project::G.xx = t == "A" ? 3 : -4;
    project::G.Firstrun = t == "A";
    project::G.FieldsArray = fieldTable(2, 4, "F" + t);
    // FieldSlot::Last columns, so every slot of the three rows holds its own text.
    project::FieldInfo = fieldTable(3, project::FieldSlot::Last, "I" + t);
    project::FieldInfoCount = 3;
    project::OdbcFieldInfo = fieldTable(3, 3, "O" + t);
    // The identifier quote and database name an ODBC import recorded go with
    // the table.
    project::SetSourceIdentifierQuote(t == "A" ? "\"" : "`");
    project::SetSourceDbmsName(t == "A" ? "PostgreSQL" : "MariaDB");
    project::OdbcFieldInfoCount = 3;
    // Only tag A has a key table; the other gets an empty table and count 0, so a round trip
    // covers both.
    project::OdbcFieldInfoKey = t == "A" ? fieldTable(1, 3, "K") : rt::Table();
    project::OdbcFieldInfoKeyCount = t == "A" ? 1 : 0;
    // Tag A gets four menu columns and other tags two, each MenuAttr::Last rows high.
    project::AdoptMenuTable(fieldTable(project::MenuAttr::Last, t == "A" ? 4 : 2, "M" + t));
    // Only the first CSSStyle cell is set; the rest keeps what it held.
    project::CSSStyle(1, 1) = rt::Value("style" + t);
    (p.descending ? m.eSortDescending : m.eSortAscending).setValue(true);
    (m.*p.date).setValue(true);
}

} // namespace testenv
