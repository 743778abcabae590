/*
 * Builds the SQL Server import dialog, handles its choices and hands the result over to the main
 * window. The two grids and the hidden counters eNumOfFIelds and eNumOfKeysUInique are read here
 * only as the schema commands left them. Choosing another database or table empties both grids. A
 * press on the key grid records its current row in eKeySelected. eOk_Click checks the counters
 * against the grids. handOver then copies the field rows, minus the chosen key, into the project's
 * ODBC field tables and the main window's lists. The sign-in values are restored on load and
 * stored on unload.
 */
#include "sources/frmMSSql.h"

#include "forms/Interaction.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "sources/HandOver.h"
#include "sources/MsSqlSchema.h"
#include "sources/MySqlSchema.h"
#include "sources/ServerSignIn.h"
#include "workbench/Artwork.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTransform>

#include <algorithm>

namespace sources {

namespace {

const QString NoFieldsRead = QStringLiteral(
    "You have to load the fields from the ODBC source, before you can return to the Main form");
const QString NoKeyInTable = QStringLiteral("There must be a unique key in the database for VORN "
                                            "to work. Create a unique key in your database and "
                                            "try again");
const QString NoKeyChosen = QStringLiteral("There must be a unique key in the database for VORN "
                                           "to work. Select a key before importing the table "
                                           "definition");

// The whole number in a counter box.
int countIn(const forms::TextBox& box) {
    // The value is clamped to plus or minus 1e9 before the cast, so the conversion to int stays in
    // range whatever the box holds.
    return static_cast<int>(std::clamp(rt::Val(box.Text()), -1e9, 1e9));
}

// Whether the grid holds the heading and `count` rows of `cols` cells under it.
bool holdsRows(const forms::Grid& grid, int count, int cols) {
    // Rows() must exceed count because row 0 is the heading: 3 fields need at least 4 rows.
    return grid.Rows() > count && grid.Cols() >= cols;
}

void removeGridRow(forms::Grid& grid, int row) {
    // Each later row is shifted up one, then the last row is dropped. Removing row 2 of 5 rows
    // copies row 3 to 2 and row 4 to 3, leaving 4 rows.
    for (int r = row; r + 1 < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, grid.TextMatrix(r + 1, c));
    grid.setRows(grid.Rows() - 1);
}

void emptyGrid(forms::Grid& grid) {
    // The fixed counts are cleared before the rows, so no heading row is left either.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(0);
}

void message(const QString& text) {
    forms::MsgBox(text, forms::vbExclamation, platform::AppTitle);
}

} // namespace

// A mouse button pressed on a row of the key grid makes that row current, as
// a click on a grid does, and raises the grid's MouseDown; the heading stays
// out of reach while it is fixed.
class frmMSSql::KeyGridPress : public QObject {
public:
    explicit KeyGridPress(frmMSSql& dialog) : dialog_(dialog) {
        // The filter sits on the viewport, because the table's mouse presses arrive there.
        table()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only presses on this viewport are handled. Returning false passes every event on, so the
        // table still does its own selection.
        if (event->type() == QEvent::MouseButtonPress && watched == table()->viewport()) {
            auto& grid = dialog_.eKeysFlexGrid;
            const auto* press = static_cast<QMouseEvent*>(event);
            const QModelIndex cell = table()->indexAt(press->position().toPoint());
            if (press->button() == Qt::LeftButton && cell.isValid() &&
                cell.row() >= grid.FixedRows() && cell.row() < grid.Rows()) {
                grid.setRow(cell.row());
                grid.setCol(cell.column());
            }
            dialog_.eKeysFlexGrid_MouseDown();
        }
        return false;
    }

private:
    QTableWidget* table() const {
        // The cast relies on the grid's widget being a QTableWidget.
        return static_cast<QTableWidget*>(dialog_.eKeysFlexGrid.widget());
    }
    frmMSSql& dialog_;
};

frmMSSql::frmMSSql() : Form(QStringLiteral("frmMSSql")) {
    ecboDSNList.setToolTipText(
        QStringLiteral("This is thelist of the SYSTEM DSN that are created on your machine. "
                       "Create the same system DSN on your machine, as the one on the server"));
    eUID.setToolTipText(
        QStringLiteral("Enter the userid that you need to connect to the SQL server"));
    ePWD.setToolTipText(
        QStringLiteral("Enter the password that you need to connect to the SQL server"));
    eDoListDatabases.setToolTipText(
        QStringLiteral("Press here to list the tables in the current catalog"));
    eGetFields.setToolTipText(
        QStringLiteral("Press here to import the field specifications from the ODBC database"));
    eOk.setToolTipText(QStringLiteral("Press here when your ODBC field import is finished"));
    cmdCancel.setToolTipText(QStringLiteral("Press here to cancel the ODBC import"));
    cmdCancel.setCancel(true);

    // The three counters are state, not input: each starts at "0" and is hidden from the user.
    for (forms::TextBox* counter : {&eNumOfFIelds, &eNumOfKeysUInique, &eKeySelected}) {
        counter->setText(QStringLiteral("0"));
        counter->setVisible(false);
    }
    // Five columns for fields and three for keys; eOk_Click checks the first three of each, and
    // handOver reads up to column 2.
    eFieldsFlexGrid.setCols(5);
    eKeysFlexGrid.setCols(3);
    EmptyGrids();
    layOut();

    eDoListDatabases.Click.connect(this, &frmMSSql::eDoListDatabases_Click);
    eListOfDatabase.Click.connect(this, &frmMSSql::eListOfDatabase_Click);
    eListTables.Click.connect(this, &frmMSSql::eListTables_Click);
    eListOfTables.Click.connect(this, &frmMSSql::eListOfTables_Click);
    eGetFields.Click.connect(this, &frmMSSql::eGetFields_Click);
    eOk.Click.connect(this, &frmMSSql::eOk_Click);
    cmdCancel.Click.connect(this, &frmMSSql::cmdCancel_Click);
    // The filter is owned by keyGridPress_ and lives as long as the dialog.
    keyGridPress_ = std::make_unique<KeyGridPress>(*this);
}

frmMSSql::~frmMSSql() = default;

void frmMSSql::layOut() {
    setClientSize(10200, 8280);
    Frame1.Move(120, 120, 8400, 8040);
    const int left = 120, labelWidth = 1140, boxLeft = 1320, height = 315, buttonHeight = 375;
    // Each line puts its label 45 units below the box's top at the shared left edge, and its box
    // 3000 wide at boxLeft.
    const auto line = [&](forms::Label& label, forms::Control& box, int top) {
        label.Move(left, top + 45, labelWidth, height);
        box.Move(boxLeft, top, 3000, height);
    };
    line(Label1, ecboDSNList, 300);
    line(Label2, eUID, 720);
    line(Label3, ePWD, 1140);

    eDoListDatabases.Move(left, 1560, 3000, buttonHeight);
    eListOfDatabase.Move(3240, 1590, 2400, height);
    Label4.Move(5760, 1635, 900, height);
    eSelectedDatabaseName.Move(6660, 1590, 1620, height);
    eListTables.Move(left, 2040, 3000, buttonHeight);
    eListOfTables.Move(3240, 2070, 2400, height);
    Label5.Move(5760, 2115, 900, height);
    eSelectedTable.Move(6660, 2070, 1620, height);

    Label6.Move(left, 2580, labelWidth, height);
    eGetFields.Move(boxLeft, 2520, 3000, buttonHeight);
    eFieldsFlexGrid.Move(left, 3000, 8160, 2400);
    Label7.Move(left, 5520, 3000, height);
    eKeysFlexGrid.Move(left, 5820, 8160, 1560);
    Label8.Move(left, 7545, labelWidth, height);
    eTxtConnectStr.Move(boxLeft, 7500, 6960, height);
    for (forms::TextBox* counter : {&eNumOfFIelds, &eNumOfKeysUInique, &eKeySelected})
        counter->Move(left, 7500, 600, height);

    eOk.Move(8640, 240, 1440, buttonHeight);
    cmdCancel.Move(8640, 720, 1440, buttonHeight);
    // Image1 is 1440 wide and 6900 tall, so the banner is drawn 6900 by 1440 and then turned a
    // quarter turn to fit.
    Image1.Move(8640, 1260, 1440, 6900);
    // The banner on its side, reading upwards.
    Image1.setPicture(workbench::splashBanner(forms::toScreen(6900), forms::toScreen(1440))
                          .transformed(QTransform().rotate(-90)));
}

// ---------------------------------------------------------------- opening and closing

void frmMSSql::Form_Load() {
    // The caption carries the version as major.minor.revision.
    setCaption(QStringLiteral("VORN MS-sql import ") + QString::number(platform::VersionMajor) +
               QLatin1Char('.') + QString::number(platform::VersionMinor) + QLatin1Char('.') +
               QString::number(platform::VersionRevision));
    // GetDSNs runs first, and the restored texts are set after it, so the restored texts are what
    // the boxes show.
    GetDSNs(*this);
    RestoreServerSignIn(ecboDSNList, eUID, ePWD);
}

void frmMSSql::Form_Unload(int& Cancel) {
    (void)Cancel;
    try {
        StoreServerSignIn(ecboDSNList, eUID, ePWD);
    } catch (const std::exception& e) {
        // The dialog closes all the same; the user learns the values are lost.
        message(rt::errorText(e));
    }
}

void frmMSSql::cmdCancel_Click() {
    forms::Unload(*this);
}

// ---------------------------------------------------------------- choices

void frmMSSql::EmptyGrids() {
    emptyGrid(eFieldsFlexGrid);
    emptyGrid(eKeysFlexGrid);
}

void frmMSSql::eListOfDatabase_Click() {
    // With no list entry chosen (ListIndex -1), the typed text of the combo box is taken as the
    // database name.
    const int index = eListOfDatabase.ListIndex();
    eSelectedDatabaseName.setText(index >= 0 ? eListOfDatabase.List(index)
                                             : eListOfDatabase.Text());
    // A new database makes the table choice and both grids stale, so all three are cleared.
    eSelectedTable.setText(QString());
    eListOfTables.Clear();
    EmptyGrids();
}

void frmMSSql::eListOfTables_Click() {
    const int index = eListOfTables.ListIndex();
    // As with the database, the typed text is used when no entry is chosen, and the grids are
    // emptied.
    eSelectedTable.setText(index >= 0 ? eListOfTables.List(index) : eListOfTables.Text());
    EmptyGrids();
}

void frmMSSql::eKeysFlexGrid_MouseDown() {
    // Row() is the grid's current row, so a press outside the rows records the row that was
    // current before. Row 0, the heading, is later rejected by eOk_Click.
    eKeySelected.setText(QString::number(eKeysFlexGrid.Row()));
}

// ---------------------------------------------------------------- confirmation

void frmMSSql::eOk_Click() {
    // The counters are trusted only as far as the grids still hold their
    // rows: a later choice or a failed reading empties the grids.
    const int fields = countIn(eNumOfFIelds);
    // For example, with fields at 3 the grid needs 4 rows and at least 3 columns, covering the
    // cells handOver reads.
    if (fields < 1 || !holdsRows(eFieldsFlexGrid, fields, 3)) {
        message(NoFieldsRead);
        return;
    }
    const int keys = countIn(eNumOfKeysUInique);
    // The key counter is checked the same way against the key grid.
    if (keys < 1 || !holdsRows(eKeysFlexGrid, keys, 3)) {
        message(NoKeyInTable);
        return;
    }
    const int keyRow = eKeysFlexGrid.Row();
    // Both the recorded press and the grid's current row must point below the heading. handOver
    // reads the key from the current row, not from eKeySelected.
    if (countIn(eKeySelected) < 1 || keyRow < 1 || keyRow >= eKeysFlexGrid.Rows()) {
        message(NoKeyChosen);
        eKeysFlexGrid.SetFocus();
        return;
    }
    if (!workbench::MainForm)
        return; // nothing to hand over to
    {
        // The wait cursor ends with the hand-over, before the dialog unloads.
        forms::WaitCursor wait;
        handOver();
    }
    forms::Unload(*this);
}

void frmMSSql::handOver() {
    workbench::frmMain& m = *workbench::MainForm;

    // Column 2 of the chosen key row is compared against column 0, the name, of each field row.
    const QString key = eKeysFlexGrid.TextMatrix(eKeysFlexGrid.Row(), 2);
    QString keySize;
    QString keyType;
    int n = countIn(eNumOfFIelds);
    // Only the first field row with the key's name is used. Its size and type are kept for the
    // key, and the row leaves both the grid and the count, so the key is not among the plain
    // fields. With no match, keySize and keyType stay empty and every field is handed over.
    for (int r = 1; r <= n; ++r) {
        if (eFieldsFlexGrid.TextMatrix(r, 0) != key)
            continue;
        keySize = eFieldsFlexGrid.TextMatrix(r, 1);
        keyType = eFieldsFlexGrid.TextMatrix(r, 2);
        removeGridRow(eFieldsFlexGrid, r);
        --n;
        eNumOfFIelds.setText(QString::number(n));
        break;
    }
    // The count is capped at 32767 because it is stored below as int16_t.
    n = std::min(n, 32767);
    project::OdbcFieldInfo.redim(n, 4);

    const QString table = eSelectedTable.Text();
    // The table goes over with the owner prefix, so "Orders" becomes "dbo.Orders".
    BeginServerHandOver(m, QStringLiteral("dbo.") + table);
    m.eListOfFields.Clear();
    m.eListOfFIeldsSelected.Clear();
    // The captions name the table as typed, without its owner.
    m.eLabelFIeldsinTabel.setCaption(QStringLiteral("Fields in table ") + table);
    m.eLabelFIeldsInDatabaseselected.setCaption(QStringLiteral("Selected fields in table ") +
                                                table);
    m.eLabelKeysIndatabase.setCaption(QStringLiteral("Unique key fields in table ") + table);

    // Field i goes to project row i, 1-based like the grid rows under the heading; the type comes
    // from column 2 and the size from column 1.
    for (int i = 1; i <= n; ++i) {
        const QString name = eFieldsFlexGrid.TextMatrix(i, 0);
        project::SetOdbcFieldCell(i, project::OdbcSlot::Name, name);
        project::SetOdbcFieldCell(i, project::OdbcSlot::Type, eFieldsFlexGrid.TextMatrix(i, 2));
        project::SetOdbcFieldCell(i, project::OdbcSlot::Size, eFieldsFlexGrid.TextMatrix(i, 1));
        m.eListOfFields.AddItem(name);
        m.eKeysort.AddItem(name);
        m.eManuelUniqeKey.AddItem(name);
    }

    // There is exactly one key slot, holding the chosen column.
    project::OdbcFieldInfoKey.redim(1, 4);
    project::SetOdbcFieldKeyCell(1, project::OdbcSlot::Name, key);
    project::SetOdbcFieldKeyCell(1, project::OdbcSlot::Type, keyType);
    project::SetOdbcFieldKeyCell(1, project::OdbcSlot::Size, keySize);
    m.eListOfIndex.AddItem(key);
    // Index 0 selects that single key in the main window.
    m.eListOfIndex.setListIndex(0);

    // Both counts use n after the key row was removed and after the cap.
    project::OdbcFieldInfoCount = static_cast<int16_t>(n);
    project::FieldInfoCount = static_cast<int16_t>(n);
    project::OdbcFieldInfoKeyCount = 1;
    project::SetDefaultFieldProperties(project::OdbcFieldInfoCount, true);

    m.eDSNisAString.setValue(true);
    // The generated pages connect with this text, so the password stands as typed.
    m.eDSNName.setText(MsSqlPageConnectText(ecboDSNList.Text(), eSelectedDatabaseName.Text(),
                                            eUID.Text(), ePWD.Text()));
    // Last: rebuilding the connect line chooses the US date form first.
    m.eDateMSSQLserver.setValue(true);
}

} // namespace sources
