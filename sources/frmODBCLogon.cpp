/*
 * Imports one table's fields through ODBC into the project and the main window. The dialog
 * restores the saved data source and sign-in, then builds a connection string step by step:
 * catalogs, then tables, then a field read whose items come from OdbcFieldItem. One field item is
 * moved into the key list. OK hands both lists over, split back with SplitOdbcFieldItem.
 * connectString_ and the read snapshot (readComplete_, readConnectString_, readTable_, readCount_)
 * are shared by every handler: each choice empties what depends on it, and OK accepts only a read
 * that still matches the current string and table.
 */
#include "sources/frmODBCLogon.h"

#include "sources/HandOver.h"

#include "forms/Interaction.h"
#include "platform/Odbc.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Strings.h"
#include "sources/ConnectLine.h"
#include "sources/OdbcSchema.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <algorithm>

namespace sources {

namespace odbc = platform::odbc;

namespace {

// Always entry 0 of cboDSNList; signInPart adds a DSN only for an index above 0, so choosing this
// entry signs in without one.
const QString NoDataSource = QStringLiteral("(None)");

// The sample entries that Windows and Office install for their own drivers,
// which name no database of their own.
const QString HiddenDataSources[] = {
    QStringLiteral("Visual FoxPro Database"),
    QStringLiteral("dBase Files"),
    QStringLiteral("FoxPro Files"),
    QStringLiteral("MS Access Database"),
    QStringLiteral("dBASE Files"),
    QStringLiteral("Excel Files"),
    QStringLiteral("Visual FoxPro Tables"),
};

// Setting names under which Form_Unload saves the source, user and password and Form_Load reads
// them back; the password goes through the protected setting calls on both sides.
const QString KeyDataSource = QStringLiteral("cboDSNList");
const QString KeyUser = QStringLiteral("txtUID");
const QString KeyPassword = QStringLiteral("txtPWD");

} // namespace

// ---------------------------------------------------------------- field items

OdbcFieldType OdbcFieldTypeOf(int adoType, qint64 definedSize) {
    // The defined size as text, used as the display size of the text types: an adVarChar of
    // defined size 50 shows size "50".
    const QString defined = QString::number(definedSize);
    // Returns an empty OdbcFieldType for any type not listed, and its empty type word is what
    // makes the caller drop the field.
    const auto lookup = [&](int type) -> OdbcFieldType {
        using namespace odbc::ado;
        const QString number = QStringLiteral("NUMBER");
        const QString dateTime = QStringLiteral("DATETIME");
        const QString text = QStringLiteral("TEXT");
        switch (type) {
        case adSmallInt:
            return {number, QStringLiteral("5"), QStringLiteral("adSmallInt")};
        case adInteger:
            return {number, QStringLiteral("5"), QStringLiteral("adInteger")};
        case adSingle:
            return {number, QStringLiteral("12"), QStringLiteral("adSingle")};
        case adDouble:
            return {number, QStringLiteral("12"), QStringLiteral("adDouble")};
        case adCurrency:
            return {QStringLiteral("CURRENCY"), QStringLiteral("8"), QStringLiteral("adCurrency")};
        case adDate:
            return {dateTime, QStringLiteral("16"), QStringLiteral("adDate")};
        case adBSTR:
            return {text, defined, QStringLiteral("adBSTR")};
        case adBoolean:
            return {QStringLiteral("BOOLEAN"), QStringLiteral("5"), QStringLiteral("adBoolean")};
        case adDecimal:
            return {number, QStringLiteral("10"), QStringLiteral("adDecimal")};
        case adTinyInt:
            return {number, QStringLiteral("5"), QStringLiteral("adTinyInt")};
        case adUnsignedTinyInt:
            return {number, QStringLiteral("10"), QStringLiteral("adUnsignedTinyInt")};
        case adUnsignedSmallInt:
            return {number, QStringLiteral("8"), QStringLiteral("adUnsignedSmallInt")};
        case adUnsignedInt:
            return {number, QStringLiteral("8"), QStringLiteral("adUnsignedInt")};
        case adBigInt:
            return {number, QStringLiteral("5"), QStringLiteral("adBigInt")};
        case adUnsignedBigInt:
            return {number, QStringLiteral("12"), QStringLiteral("adUnsignedBigInt")};
        case adChar:
            return {text, defined, QStringLiteral("adChar")};
        case adWChar:
            return {text, defined, QStringLiteral("adWChar")};
        case adNumeric:
            return {number, QStringLiteral("8"), QStringLiteral("adNumeric")};
        case adDBDate:
            return {dateTime, QStringLiteral("16"), QStringLiteral("adDBDate")};
        case adDBTime:
            return {dateTime, QStringLiteral("16"), QStringLiteral("adDBTime")};
        case adDBTimeStamp:
            return {dateTime, QStringLiteral("16"), QStringLiteral("adDBTimeStamp")};
        case adVarNumeric:
            return {number, QStringLiteral("12"), QStringLiteral("adVarNumeric")};
        case adVarChar:
            return {text, defined, QStringLiteral("adVarChar")};
        case adLongVarChar:
            return {text, defined, QStringLiteral("adLongVarChar")};
        default:
            return {};
        }
    };
    // A miss on the type as given is retried with the type odbc::NarrowTextType returns for it; if
    // that also misses, the empty result goes back.
    OdbcFieldType t = lookup(adoType);
    if (t.typeWord.isEmpty())
        t = lookup(odbc::NarrowTextType(adoType));
    return t;
}

// Example: "Price", adDouble, defined size 8 gives "Price;12;NUMBER;8;adDouble".
QString OdbcFieldItem(const QString& name, int adoType, qint64 definedSize) {
    const OdbcFieldType t = OdbcFieldTypeOf(adoType, definedSize);
    if (t.typeWord.isEmpty())
        return {};
    return QStringList{name, t.displaySize, t.typeWord, QString::number(definedSize), t.adoName}
        .join(QLatin1Char(';'));
}

// Example: "a;b;12;NUMBER;8;adDouble" has 6 parts, so n - 4 = 2, the name is "a;b", the size "12"
// and the type word "NUMBER".
OdbcFieldItemParts SplitOdbcFieldItem(const QString& item) {
    const QStringList parts = item.split(QLatin1Char(';'));
    // With fewer than 5 parts, value() gives an empty string for each part that is absent, so a
    // short item yields blanks, not an out-of-range read.
    if (parts.size() >= 5) {
        const qsizetype n = parts.size();
        return {rt::Trim(parts.mid(0, n - 4).join(QLatin1Char(';'))), rt::Trim(parts[n - 4]),
                rt::Trim(parts[n - 3])};
    }
    // Not a field item of a read: the parts as they stand.
    return {rt::Trim(parts.value(0)), rt::Trim(parts.value(1)), rt::Trim(parts.value(2))};
}

// ---------------------------------------------------------------- window

frmODBCLogon::frmODBCLogon() : forms::Form(QStringLiteral("frmODBCLogon")) {
    setCaption(QStringLiteral("ODBC Logon"));
    layOut();
    setToolTips();
    // The box only displays; the string actually used is connectString_, set through
    // keepConnectString.
    eTxtConnectStr.setLocked(true);
    cmdCancel.setCancel(true);

    // The handlers keep no order of their own; the order in which the user clicks decides which
    // lists are filled or emptied.
    cboDSNList.Click.connect(this, &frmODBCLogon::cboDSNList_Click);
    eListCatalogs.Click.connect(this, &frmODBCLogon::eListCatalogs_Click);
    TxtListCatalogs.Click.connect(this, &frmODBCLogon::TxtListCatalogs_Click);
    eListTables.Click.connect(this, &frmODBCLogon::eListTables_Click);
    TxtListTables.Click.connect(this, &frmODBCLogon::TxtListTables_Click);
    eGetFields.Click.connect(this, &frmODBCLogon::eGetFields_Click);
    eListOfFIeldsinTable.Click.connect(this, &frmODBCLogon::eListOfFIeldsinTable_Click);
    eAddField.Click.connect(this, &frmODBCLogon::eAddField_Click);
    eDelFIeld.Click.connect(this, &frmODBCLogon::eDelFIeld_Click);
    eOk.Click.connect(this, &frmODBCLogon::eOk_Click);
    cmdCancel.Click.connect(this, &frmODBCLogon::cmdCancel_Click);
}

void frmODBCLogon::layOut() {
    setClientSize(9480, 7200);
    Frame1.Move(120, 60, 9240, 6480);

    lblDSN.Move(120, 360, 1200, 255);
    cboDSNList.Move(1440, 300, 3600, 315);
    lblUID.Move(120, 780, 1200, 255);
    txtUID.Move(1440, 720, 2400, 315);
    lblPWD.Move(4080, 780, 1000, 255);
    txtPWD.Move(5160, 720, 2400, 315);

    eListCatalogs.Move(120, 1200, 3240, 375);
    TxtListCatalogs.Move(3480, 1230, 2280, 315);
    lblCatalog.Move(5880, 1290, 800, 255);
    TxtCatalog.Move(6720, 1230, 2400, 315);

    eListTables.Move(120, 1680, 3240, 375);
    TxtListTables.Move(3480, 1710, 2280, 315);
    lblTable.Move(5880, 1770, 800, 255);
    txtDatabase.Move(6720, 1710, 2400, 315);

    lblConnectStr.Move(120, 2220, 1200, 255);
    eTxtConnectStr.Move(1440, 2160, 7680, 315);
    eGetFields.Move(120, 2640, 1800, 375);

    lblFieldsInDatabase.Move(120, 3120, 4200, 255);
    eListOfFIeldsinTable.Move(120, 3390, 4200, 2400);
    eAddField.Move(4440, 3900, 720, 375);
    eDelFIeld.Move(4440, 4440, 720, 375);
    lblSelectedKey.Move(5280, 3120, 3840, 255);
    eListOfKeys.Move(5280, 3390, 3840, 2400);
    eOk.Move(7920, 5940, 1200, 375);

    cmdCancel.Move(8160, 6660, 1200, 375);
}

void frmODBCLogon::setToolTips() {
    cboDSNList.setToolTipText(
        QStringLiteral("This is thelist of the SYSTEM DSN that are created on your machine. "
                       "Create the same system DSN on your machine, as the one on the server"));
    txtUID.setToolTipText(
        QStringLiteral("Enter the userid that you need to connect to the SQL server"));
    txtPWD.setToolTipText(
        QStringLiteral("Enter the password that you need to connect to the SQL server"));
    eListCatalogs.setToolTipText(QStringLiteral("On some SQL server types you need first to "
                                                "specifie the catalog where your table are "
                                                "located"));
    eListTables.setToolTipText(QStringLiteral("Press here to list the tables in the current "
                                              "catalog"));
    eGetFields.setToolTipText(
        QStringLiteral("Press here to import the field specifications from the ODBC database"));
    eListOfFIeldsinTable.setToolTipText(
        QStringLiteral("THis are the imported fields from the SQL server"));
    eAddField.setToolTipText(QStringLiteral("Press here to add the unique key field"));
    eDelFIeld.setToolTipText(QStringLiteral("Press here to de-select field"));
    eListOfKeys.setToolTipText(QStringLiteral("YOu must manuelly select a unique key in SQL "
                                              "server, otherwice the VORN application will not "
                                              "work"));
    eOk.setToolTipText(QStringLiteral("Press here when your ODBC field import is finished"));
    cmdCancel.setToolTipText(QStringLiteral("Press here to cancel the ODBC import"));
}

// ---------------------------------------------------------------- opening and closing

void frmODBCLogon::Form_Load() {
    // The list must be filled before the stored name is matched. The loop keeps the last match,
    // and no match leaves the "(None)" chosen by GetDSNsAndDrivers.
    GetDSNsAndDrivers();
    const QString stored = platform::GetAppSetting(KeyDataSource);
    for (int i = 0; i < cboDSNList.ListCount(); ++i)
        if (cboDSNList.List(i) == stored)
            cboDSNList.setListIndex(i);
    txtUID.setText(platform::GetAppSetting(KeyUser));
    txtPWD.setText(platform::GetProtectedAppSetting(KeyPassword));
}

void frmODBCLogon::GetDSNsAndDrivers() {
    // Added before the enumeration, so index 0 exists even when the driver manager throws.
    cboDSNList.AddItem(NoDataSource);
    try {
        for (const auto& source : odbc::DataSources()) {
            const QString& name = source.name;
            // Names that are blank after trimming are skipped, so no empty entry appears.
            if (rt::Trim(name).isEmpty())
                continue;
            const bool hidden =
                std::any_of(std::begin(HiddenDataSources), std::end(HiddenDataSources),
                            [&](const QString& h) { return name.contains(h); });
            if (!hidden)
                cboDSNList.AddItem(name);
        }
    } catch (const std::exception&) {
        // A driver manager that fails leaves "(None)" alone.
    }
    // "(None)" is always chosen first; Form_Load may move the choice afterwards.
    cboDSNList.setListIndex(0);
}

void frmODBCLogon::Form_Unload(int& Cancel) {
    (void)Cancel;
    try {
        // The shown text is saved, "(None)" included, and on reload it matches entry 0.
        platform::SaveAppSetting(KeyDataSource, cboDSNList.Text());
        platform::SaveAppSetting(KeyUser, txtUID.Text());
        platform::SaveProtectedAppSetting(KeyPassword, txtPWD.Text());
    } catch (const std::exception& e) {
        // The dialog closes all the same; the user learns the values are lost.
        forms::MsgBox(rt::errorText(e), forms::vbExclamation, platform::AppTitle);
    }
}

void frmODBCLogon::cmdCancel_Click() {
    forms::Unload(*this);
}

// ---------------------------------------------------------------- connection strings

QString frmODBCLogon::signInPart() const {
    // Example: source "Sales" chosen, user "u", password "p" gives DSN, UID and PWD in that order.
    // With "(None)" chosen, only UID and PWD.
    odbc::ConnectionStringBuilder b;
    if (cboDSNList.ListIndex() > 0)
        b.add(QStringLiteral("DSN"), cboDSNList.Text());
    b.add(QStringLiteral("UID"), txtUID.Text());
    b.add(QStringLiteral("PWD"), txtPWD.Text());
    return b.toString();
}

void frmODBCLogon::keepConnectString(const QString& text) {
    // The full string is kept for connecting and the hand-over; only the display is masked by
    // HidePasswords.
    connectString_ = text;
    eTxtConnectStr.setText(HidePasswords(text));
}

void frmODBCLogon::emptyConnectString() {
    connectString_.clear();
    eTxtConnectStr.setText(QString());
}

void frmODBCLogon::emptyFieldLists() {
    eListOfFIeldsinTable.Clear();
    eListOfKeys.Clear();
    // Cleared here so that FieldReadComplete stays false until a new read finishes.
    readComplete_ = false;
}

bool frmODBCLogon::FieldReadComplete() const {
    // All three must hold. After reading table A, typing B into txtDatabase makes this false, and
    // OK refuses until B is read.
    return readComplete_ && readConnectString_ == connectString_ &&
           readTable_ == txtDatabase.Text();
}

// ---------------------------------------------------------------- dependent controls

void frmODBCLogon::cboDSNList_Click() {
    // A new source makes every catalog, table, string and field from the old one meaningless, so
    // all of them are emptied.
    TxtCatalog.setText(QString());
    TxtListCatalogs.Clear();
    txtDatabase.setText(QString());
    TxtListTables.Clear();
    emptyConnectString();
    emptyFieldLists();
}

void frmODBCLogon::TxtListCatalogs_Click() {
    // The catalog list stays, because it still belongs to this source; tables, string and fields
    // depend on the catalog and go.
    txtDatabase.setText(QString());
    TxtListTables.Clear();
    emptyConnectString();
    emptyFieldLists();
    TxtCatalog.setText(TxtListCatalogs.Text());
}

void frmODBCLogon::TxtListTables_Click() {
    // The connection string is kept: it already names this catalog, and the table is not part of
    // it.
    emptyFieldLists();
    TxtCatalog.setText(TxtListCatalogs.Text());
    txtDatabase.setText(TxtListTables.Text());
}

void frmODBCLogon::eListOfFIeldsinTable_Click() {
    // The tooltip shows the whole chosen item, for names the list box cuts short.
    eListOfFIeldsinTable.setToolTipText(eListOfFIeldsinTable.Text());
}

// ---------------------------------------------------------------- listing

void frmODBCLogon::eListCatalogs_Click() {
    txtDatabase.setText(QString());
    // The catalog listing connects with the sign-in part alone, because no catalog has been chosen
    // yet.
    keepConnectString(signInPart());
    ListODBCCatalogs(connectString_, TxtListCatalogs);
    if (TxtListCatalogs.ListCount() > 0)
        TxtListCatalogs.setListIndex(0);
}

void frmODBCLogon::eListTables_Click() {
    txtDatabase.setText(QString());
    // Order: provider, then the catalog only when one is set, then the sign-in part. This string
    // is what eGetFields_Click later opens.
    odbc::ConnectionStringBuilder b;
    b.addRaw(QStringLiteral("PROVIDER=MSDASQL;"));
    if (!TxtCatalog.Text().isEmpty())
        b.add(QStringLiteral("Initial catalog"), TxtCatalog.Text());
    b.addRaw(signInPart());
    keepConnectString(b.toString());
    ListODBCTables(connectString_, TxtListTables);
    if (TxtListTables.ListCount() > 0)
        TxtListTables.setListIndex(0);
}

void frmODBCLogon::eGetFields_Click() {
    // Emptied first, so a read that fails leaves no stale fields and readComplete_ false.
    emptyFieldLists();
    const QString table = txtDatabase.Text();
    int counter = 0;
    try {
        std::vector<odbc::FieldInfo> fields;
        {
            // The inner scope ends the wait cursor and the connection before the list is filled or
            // any message is shown.
            forms::WaitCursor wait;
            odbc::Connection con;
            con.openAdo(connectString_);
            fields = odbc::DescribeTable(con, table);
            // The quote and the database name come from the same connection as the fields, so the
            // hand-over matches the read.
            readQuote_ = con.identifierQuote();
            readDbms_ = con.dbmsName();
        }
        for (const auto& f : fields) {
            const QString item = OdbcFieldItem(f.name, f.adoType, f.definedSize);
            // Fields whose type has no type word are neither listed nor counted.
            if (item.isEmpty())
                continue;
            ++counter;
            eListOfFIeldsinTable.AddItem(item);
        }
    } catch (const std::exception& e) {
        forms::MsgBox(QString::number(OdbcErrorNumber(e)) + QLatin1Char(' ') +
                          OdbcErrorDescription(e) + QStringLiteral(" List fields in ODBC"),
                      forms::vbOKOnly, platform::AppTitle);
        ListODBCPrimaryKeys(connectString_, eListOfKeys);
        // readComplete_ stays false, so OK refuses whatever the lists now hold.
        return;
    }
    // The snapshot is written only after every field has been listed, which is what
    // FieldReadComplete compares.
    readCount_ = counter;
    readConnectString_ = connectString_;
    readTable_ = table;
    readComplete_ = true;
}

// ---------------------------------------------------------------- key choice

void frmODBCLogon::eAddField_Click() {
    // Only one key is allowed; the user must move the current key back first.
    if (eListOfKeys.ListCount() > 0) {
        forms::MsgBox(QStringLiteral("You can only select on unique key. To select another pls. "
                                     "remove the selected first"),
                      forms::vbExclamation, platform::AppTitle);
        return;
    }
    const int chosen = eListOfFIeldsinTable.ListIndex();
    if (chosen >= 0) {
        // The item is moved, not copied, so each field sits in exactly one of the two lists.
        eListOfKeys.AddItem(eListOfFIeldsinTable.List(chosen));
        eListOfFIeldsinTable.RemoveItem(chosen);
    }
    eListOfFIeldsinTable.SetFocus();
    // Reselecting the first item lets the next click act without the user choosing again.
    if (eListOfFIeldsinTable.ListCount() > 0)
        eListOfFIeldsinTable.setListIndex(0);
}

void frmODBCLogon::eDelFIeld_Click() {
    const int chosen = eListOfKeys.ListIndex();
    if (chosen >= 0) {
        // The key goes back to the end of the field list, not to its former place.
        eListOfFIeldsinTable.AddItem(eListOfKeys.List(chosen));
        eListOfKeys.RemoveItem(chosen);
    }
    eListOfKeys.SetFocus();
    if (eListOfKeys.ListCount() > 0)
        eListOfKeys.setListIndex(0);
}

// ---------------------------------------------------------------- OK

void frmODBCLogon::eOk_Click() {
    // Lists left by a read that failed part-way (or by a read of another
    // table or connection) are not what the hand-over expects.
    if (eListOfFIeldsinTable.ListCount() == 0 || !FieldReadComplete()) {
        forms::MsgBox(QStringLiteral("You have to load the fields from the ODBC source, before you "
                                     "can return to the Main form"),
                      forms::vbExclamation, platform::AppTitle);
        return;
    }
    if (eListOfKeys.ListCount() == 0) {
        forms::MsgBox(QStringLiteral("You have to select a unique key , before you can return to "
                                     "the Main form"),
                      forms::vbExclamation, platform::AppTitle);
        return;
    }
    // With no main window the dialog stays open and nothing is written to the project.
    if (!workbench::MainForm)
        return; // nothing to hand over to
    forms::WaitCursor wait;
    handOver();
    forms::Unload(*this);
}

void frmODBCLogon::handOver() {
    workbench::frmMain& m = *workbench::MainForm;
    const QString table = txtDatabase.Text();
    const int keys = eListOfKeys.ListCount();

    // The count of the read goes into the project only now, so that a
    // cancelled dialog leaves the project's field table and count alike.
    project::OdbcFieldInfoCount = static_cast<int16_t>(std::clamp(readCount_, 0, 32767));
    // The field table gets one row per read field and 4 columns.
    project::OdbcFieldInfo.redim(project::OdbcFieldInfoCount, 4);
    project::SetSourceIdentifierQuote(readQuote_);
    project::SetSourceDbmsName(readDbms_);

    BeginServerHandOver(m, table);

    // Fields still listed are the read count minus the keys. Example: 10 read with 1 key gives
    // min(9, 9) = 9 rows. The min also bounds the loop by the list.
    const int rows = std::min(project::OdbcFieldInfoCount - keys, eListOfFIeldsinTable.ListCount());
    // Project rows start at 1 and list items at 0, hence i - 1.
    for (int i = 1; i <= rows; ++i) {
        const OdbcFieldItemParts p = SplitOdbcFieldItem(eListOfFIeldsinTable.List(i - 1));
        project::SetOdbcFieldCell(i, project::OdbcSlot::Name, p.name);
        project::SetOdbcFieldCell(i, project::OdbcSlot::Size, p.size);
        project::SetOdbcFieldCell(i, project::OdbcSlot::Type, p.typeWord);
        m.eListOfFields.AddItem(p.name);
        m.eKeysort.AddItem(p.name);
        m.eManuelUniqeKey.AddItem(p.name);
    }

    // The key table is sized by the key count before it is filled; the count itself is stored
    // after.
    project::OdbcFieldInfoKey.redim(keys, 4);
    for (int j = 1; j <= keys; ++j) {
        const OdbcFieldItemParts p = SplitOdbcFieldItem(eListOfKeys.List(j - 1));
        project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Name, p.name);
        project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Size, p.size);
        project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Type, p.typeWord);
        m.eListOfIndex.AddItem(p.name);
    }
    project::OdbcFieldInfoKeyCount = static_cast<int16_t>(keys);
    if (m.eListOfIndex.ListCount() > 0)
        m.eListOfIndex.setListIndex(0);

    // FieldInfoCount is set one above the main list's count: 9 fields give 10.
    project::SetDefaultFieldProperties(project::OdbcFieldInfoCount, false);
    project::FieldInfoCount = static_cast<int16_t>(m.eListOfFields.ListCount() + 1);

    // The generated pages connect with this string, password as typed.
    m.eODBCDSNName.setText(cboDSNList.Text());
    m.eDSNName.setText(connectString_);
    m.eDSNisAString.setValue(true);
    // The date option follows the DBMS name taken during the field read, not the data source name.
    OdbcDateOption(m, readDbms_).setValue(true);
}

forms::OptionButton& OdbcDateOption(workbench::frmMain& m, const QString& dbmsName) {
    // SQLite would keep 'Mon d yyyy' as text beside ISO dates and MariaDB
    // refuses it: ISO dates ("mySQL server format") for every database but
    // SQL Server (which reads them by its language) and Access (its own #
    // form).
    switch (project::DatabaseNamed(dbmsName)) {
    case project::SqlDatabase::SqlServer:
        return m.eDateMSSQLserver;
    case project::SqlDatabase::Access:
        return m.eDateFormatUS;
    default:
        return m.eDATEmySQLserver;
    }
}

} // namespace sources
