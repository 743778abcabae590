/*
 * Builds the MySQL import dialog: sign in through a data source, list the databases and tables,
 * read a table's fields and keys, and hand them over to the main window. Choosing a database or a
 * table, by click or by editing the combo box, goes through DatabaseChosen or TableChosen. These
 * empty the grids, their hidden counters and KeyColumnTypes, so rows of an earlier choice are
 * dropped. Each schema function returns a failure text, shown in a message box when it is not
 * empty. Besides the shared sign-in values, the dialog remembers the database name. Every key row
 * goes over as a key.
 */
#include "sources/frmMySql.h"

#include "sources/HandOver.h"

#include "forms/Interaction.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "sources/MySqlSchema.h"
#include "sources/ServerSignIn.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

namespace sources {

namespace {

// The settings key for the typed database name, stored beside the shared sign-in values.
const QString DatabaseNameKey = QStringLiteral("eDatabaseName");

int countIn(const forms::TextBox& box) {
    // The box's numeric value is cast straight to int.
    return static_cast<int>(rt::Val(box.Text()));
}

// A grid cell, empty outside the grid.
QString cell(const forms::Grid& grid, int row, int col) {
    // Rows and columns outside the grid read as empty, so a counter larger than the grid yields
    // empty names instead of reading past its end.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols())
        return QString();
    return grid.TextMatrix(row, col);
}

void emptyGrid(forms::Grid& grid) {
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(0);
}

} // namespace

frmMySql::frmMySql() : Form(QStringLiteral("frmMySql")) {
    setCaption(QStringLiteral("Import mySQL table"));
    ecboDSNList.setToolTipText(
        QStringLiteral("This is thelist of the SYSTEM DSN that are created on your machine. "
                       "Create the same system DSN on your machine, as the one on the server"));
    eUID.setToolTipText(
        QStringLiteral("Enter the userid that you need to connect to the SQL server"));
    ePWD.setToolTipText(
        QStringLiteral("Enter the password that you need to connect to the SQL server"));
    eDatabaseName.setToolTipText(
        QStringLiteral("Please enter a database name from the mySQL server here, mySQL needs one "
                       "database name to be named, to list the other tables"));
    eDoListDatabases.setToolTipText(
        QStringLiteral("Press here to list the tables on the mySQL server"));
    eListOfDatabase.setToolTipText(
        QStringLiteral("Click here to select the database you want to import"));
    eListTables.setToolTipText(QStringLiteral("Click here to list the tables in database"));
    eListOfTables.setToolTipText(QStringLiteral("Clicker to select the table you want"));
    eGetFields.setToolTipText(
        QStringLiteral("Press here to import the field specifications from the ODBC database"));
    eOk.setToolTipText(QStringLiteral("Press here when your ODBC field import is finished"));
    cmdCancel.setToolTipText(QStringLiteral("Press here to cancel the ODBC import"));

    // eNumOfKeys counts the key rows that are handed over, while eNumOfKeysUInique must be at
    // least 1 before eOk_Click hands anything over.
    for (forms::TextBox* counter : {&eNumOfFIelds, &eNumOfKeys, &eNumOfKeysUInique}) {
        counter->setText(QStringLiteral("0"));
        counter->setVisible(false);
    }
    // The field grid holds the name in column 0 and the MySQL type text in column 1; the key grid
    // holds the name in column 0.
    eFieldsFlexGrid.setCols(3);
    eKeysFlexGrid.setCols(3);
    emptyGrid(eFieldsFlexGrid);
    emptyGrid(eKeysFlexGrid);
    layOut();

    eDoListDatabases.Click.connect(this, &frmMySql::eDoListDatabases_Click);
    eListOfDatabase.Click.connect(this, &frmMySql::eListOfDatabase_Click);
    eListOfDatabase.Change.connect(this, &frmMySql::eListOfDatabase_Change);
    eListTables.Click.connect(this, &frmMySql::eListTables_Click);
    eListOfTables.Click.connect(this, &frmMySql::eListOfTables_Click);
    eListOfTables.Change.connect(this, &frmMySql::eListOfTables_Change);
    eGetFields.Click.connect(this, &frmMySql::eGetFields_Click);
    eOk.Click.connect(this, &frmMySql::eOk_Click);
    cmdCancel.Click.connect(this, &frmMySql::cmdCancel_Click);
    cmdCancel.setCancel(true);
}

void frmMySql::layOut() {
    setClientSize(9720, 7860);
    Frame1.Move(120, 120, 8040, 7620);
    // Labels and boxes run down the left, while buttons and the chosen names sit in a right column
    // at rightLeft.
    const int labelLeft = 120, labelWidth = 1140, boxLeft = 1320, boxWidth = 3060;
    const int rightLeft = 4560, rightWidth = 3360, height = 315, buttonHeight = 375;
    const auto line = [&](forms::Label& label, forms::Control& box, int top) {
        label.Move(labelLeft, top + 45, labelWidth, height);
        box.Move(boxLeft, top, boxWidth, height);
    };
    line(Label1, ecboDSNList, 300);
    line(Label2, eUID, 720);
    line(Label3, ePWD, 1140);
    line(Label4, eDatabaseName, 1560);
    eDoListDatabases.Move(rightLeft, 1530, rightWidth, buttonHeight);
    line(Label5, eListOfDatabase, 2100);
    eSelectedDatabaseName.Move(rightLeft, 2100, rightWidth, height);
    eListTables.Move(rightLeft, 2520, rightWidth, buttonHeight);
    line(Label6, eListOfTables, 3060);
    eSelectedTable.Move(rightLeft, 3060, rightWidth, height);
    eGetFields.Move(rightLeft, 3480, rightWidth, buttonHeight);
    Label7.Move(labelLeft, 4020, labelWidth, height);
    eFieldsFlexGrid.Move(boxLeft, 4020, 6600, 1800);
    Label8.Move(labelLeft, 5940, labelWidth, height * 2);
    eKeysFlexGrid.Move(boxLeft, 5940, 6600, 1080);
    Label9.Move(labelLeft, 7170, labelWidth, height);
    eTxtConnectStr.Move(boxLeft, 7140, 6600, height);
    eOk.Move(8340, 240, 1260, buttonHeight);
    cmdCancel.Move(8340, 720, 1260, buttonHeight);
}

void frmMySql::Form_Load() {
    GetDSNs(*this);
    RestoreServerSignIn(ecboDSNList, eUID, ePWD);
    // The database name comes from its own setting, after the shared sign-in values are restored.
    eDatabaseName.setText(platform::GetAppSetting(DatabaseNameKey));
}

void frmMySql::Form_Unload(int&) {
    // Both saves share one try, so a failure on the sign-in skips saving the database name. Cancel
    // is left untouched, so the dialog still closes.
    try {
        StoreServerSignIn(ecboDSNList, eUID, ePWD);
        platform::SaveAppSetting(DatabaseNameKey, eDatabaseName.Text());
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbCritical, platform::AppTitle);
    }
}

void frmMySql::EmptyFieldGrid() {
    emptyGrid(eFieldsFlexGrid);
    eNumOfFIelds.setText(QStringLiteral("0"));
}

void frmMySql::EmptyKeyGrid() {
    emptyGrid(eKeysFlexGrid);
    eNumOfKeys.setText(QStringLiteral("0"));
    eNumOfKeysUInique.setText(QStringLiteral("0"));
    // KeyColumnTypes, which maps key column names to their types, is cleared with the grid, so
    // eOk_Click cannot pick up types of an earlier table.
    KeyColumnTypes.clear();
}

void frmMySql::eDoListDatabases_Click() {
    // The earlier database, table and connect text and the field grid are reset before listing.
    eSelectedDatabaseName.setText(QString());
    eListOfDatabase.Clear();
    eSelectedTable.setText(QString());
    eListOfTables.Clear();
    eTxtConnectStr.setText(QString());
    EmptyFieldGrid();
    const QString failure = ListMySQLDatabases(*this, ecboDSNList.Text(), eUID.Text(), ePWD.Text(),
                                               eDatabaseName.Text());
    // A non-empty return is the failure text.
    if (!failure.isEmpty())
        forms::MsgBox(failure, forms::vbCritical, platform::AppTitle);
}

void frmMySql::DatabaseChosen() {
    const int index = eListOfDatabase.ListIndex();
    // With no entry chosen (ListIndex -1), the name is left empty rather than taken from the typed
    // text.
    eSelectedDatabaseName.setText(index >= 0 ? eListOfDatabase.List(index) : QString());
    eSelectedTable.setText(QString());
    eListOfTables.Clear();
    EmptyFieldGrid();
    EmptyKeyGrid();
}

void frmMySql::eListOfDatabase_Click() {
    DatabaseChosen();
}

// Editing the combo's text counts as a new choice, so typing clears the same state as a click.
void frmMySql::eListOfDatabase_Change() {
    DatabaseChosen();
}

void frmMySql::eListTables_Click() {
    // Tables can be listed only once a database name has been chosen.
    if (eSelectedDatabaseName.Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You have to select a database before listing the tables"),
                      forms::vbCritical, platform::AppTitle);
        return;
    }
    const QString failure = ListMySQLTables(*this, ecboDSNList.Text(), eUID.Text(), ePWD.Text());
    if (!failure.isEmpty())
        forms::MsgBox(failure, forms::vbCritical, platform::AppTitle);
}

void frmMySql::TableChosen() {
    const int index = eListOfTables.ListIndex();
    // As with the database, no chosen entry leaves the table name empty.
    eSelectedTable.setText(index >= 0 ? eListOfTables.List(index) : QString());
    EmptyFieldGrid();
    EmptyKeyGrid();
}

void frmMySql::eListOfTables_Click() {
    TableChosen();
}

void frmMySql::eListOfTables_Change() {
    TableChosen();
}

void frmMySql::eGetFields_Click() {
    // Fields can be read only for a chosen table.
    if (eSelectedTable.Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You have to select a table to list the definition from"),
                      forms::vbCritical, platform::AppTitle);
        return;
    }
    const QString failure =
        ListMySQLFieldsAndKeys(*this, ecboDSNList.Text(), eUID.Text(), ePWD.Text());
    if (!failure.isEmpty())
        forms::MsgBox(failure, forms::vbCritical, platform::AppTitle);
}

void frmMySql::eOk_Click() {
    // The checks use only the hidden counters. The grids are read through cell, which gives empty
    // text past their end.
    if (countIn(eNumOfFIelds) < 1) {
        forms::MsgBox(QStringLiteral("You have to load the fields from the ODBC source, before "
                                     "you can return to the Main form"),
                      forms::vbExclamation, platform::AppTitle);
        return;
    }
    if (countIn(eNumOfKeysUInique) < 1) {
        forms::MsgBox(QStringLiteral("There must be a unique key in the database for VORN to "
                                     "work. Create a unique key in your database and try again"),
                      forms::vbExclamation, platform::AppTitle);
        return;
    }
    if (!workbench::MainForm)
        return;
    workbench::frmMain& m = *workbench::MainForm;

    {
        forms::WaitCursor wait;
        // n fields and k key rows, read from rows 1 to n and 1 to k, since row 0 is the heading.
        const int n = countIn(eNumOfFIelds);
        const int k = countIn(eNumOfKeys);
        const QString table = eSelectedTable.Text();

        project::OdbcFieldInfo.redim(n, 4);

        // Unlike the SQL Server hand-over, the table name gets no owner prefix.
        BeginServerHandOver(m, table);

        for (int i = 1; i <= n; ++i) {
            const QString name = cell(eFieldsFlexGrid, i, 0);
            QString type;
            QString size;
            // MySQLTypeToFieldType splits the MySQL type text into the project's type and size.
            MySQLTypeToFieldType(cell(eFieldsFlexGrid, i, 1), type, size);
            project::SetOdbcFieldCell(i, project::OdbcSlot::Name, name);
            project::SetOdbcFieldCell(i, project::OdbcSlot::Size, size);
            project::SetOdbcFieldCell(i, project::OdbcSlot::Type, type);
            m.eListOfFields.AddItem(name);
            m.eKeysort.AddItem(name);
            m.eManuelUniqeKey.AddItem(name);
        }

        project::OdbcFieldInfoKey.redim(k, 4);
        for (int j = 1; j <= k; ++j) {
            const QString name = cell(eKeysFlexGrid, j, 0);
            QString type;
            QString size;
            // Key types are looked up by name in KeyColumnTypes; a name missing from it gives an
            // empty type text to convert.
            MySQLTypeToFieldType(KeyColumnTypes.value(name), type, size);
            project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Name, name);
            project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Size, size);
            project::SetOdbcFieldKeyCell(j, project::OdbcSlot::Type, type);
            m.eListOfIndex.AddItem(name);
        }
        // The first key is selected only when at least one was added.
        if (m.eListOfIndex.ListCount() > 0)
            m.eListOfIndex.setListIndex(0);

        project::OdbcFieldInfoCount = static_cast<int16_t>(n);
        // The key count is k, all the key rows, where the SQL Server hand-over always sets 1.
        project::OdbcFieldInfoKeyCount = static_cast<int16_t>(k);
        project::FieldInfoCount = static_cast<int16_t>(n);
        project::SetDefaultFieldProperties(project::OdbcFieldInfoCount, false);

        // The sign-in goes to the main window's MySQL fields as typed, password included.
        m.eDSNisMYSql.setValue(true);
        m.eMySqlserveraddressISP.setText(ecboDSNList.Text());
        m.eMySqlDatabaseISP.setText(eSelectedDatabaseName.Text());
        m.eMySqlusernameISP.setText(eUID.Text());
        m.eMySqlpasswordISP.setText(ePWD.Text());
        m.eDATEmySQLserver.setValue(true);
    }
    // The wait cursor has already ended with the block above when the dialog unloads.
    forms::Unload(*this);
}

void frmMySql::cmdCancel_Click() {
    forms::Unload(*this);
}

} // namespace sources
