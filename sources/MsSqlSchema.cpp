// Schema commands of the SQL Server import dialog, through the ODBC layer.
#include "sources/MsSqlSchema.h"

#include "forms/Controls.h"
#include "forms/Interaction.h"
#include "platform/Odbc.h"
#include "platform/Version.h"
#include "sources/CheckFieldName.h"
#include "sources/ConnectLine.h"
#include "sources/OdbcSchema.h"
#include "sources/frmMSSql.h"
#include "sources/frmODBCLogon.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace sources {

namespace odbc = platform::odbc;

namespace {

// The line end that closes failure texts and separates refusal text.
const QString CRLF = QStringLiteral("\r\n");

// Refusals of a name use the critical icon, while failures of a command use the exclamation icon
// in report.
void refuse(const QString& text) {
    forms::MsgBox(text, forms::vbCritical, platform::AppTitle);
}

void report(const QString& failure) {
    forms::MsgBox(failure, forms::vbExclamation, platform::AppTitle);
}

// The database box as a catalog restriction: an empty box restricts nothing.
odbc::Cell catalogOf(const QString& database) {
    if (database.isEmpty())
        return std::nullopt;
    return database;
}

// Shows the string with its password hidden and opens it; the failure text
// when that fails.
std::optional<QString> open(frmMSSql& dialog, odbc::Connection& connection,
                            const QString& connectString) {
    // The box shows the masked string before the attempt, so after a failed sign-in it still shows
    // which text was tried, without its password.
    dialog.eTxtConnectStr.setText(HidePasswords(connectString));
    try {
        connection.openAdo(connectString);
    } catch (const std::exception& e) {
        return MsSqlFailureText(e);
    }
    return std::nullopt;
}

// Adds a row of these cells. Set one by one, not as one tab-separated text:
// a name may hold a tab, which must not move the cells after it.
void addRow(forms::Grid& grid, const QStringList& cells) {
    // AddItem appends an empty row, and row holds the new row's index from before the append.
    // Cells beyond the grid's column count are dropped.
    const int row = grid.Rows();
    grid.AddItem(QString());
    for (int c = 0; c < cells.size() && c < grid.Cols(); ++c)
        grid.setTextMatrix(row, c, cells[c]);
}

} // namespace

// ---------------------------------------------------------------- texts and types

MsSqlFieldType MsSqlFieldTypeOf(int adoType, qint64 definedSize) {
    // A numeric size above MsSqlMaxFieldSize is cut down to that maximum, and a size that is not a
    // number passes unchanged. A type without a word gets an empty size as well.
    const OdbcFieldType t = OdbcFieldTypeOf(adoType, definedSize);
    QString size = t.displaySize.trimmed();
    bool ok = false;
    const qint64 value = size.toLongLong(&ok);
    if (ok && value > MsSqlMaxFieldSize)
        size = QString::number(MsSqlMaxFieldSize);
    return {t.typeWord, t.typeWord.isEmpty() ? QString() : size, t.adoName};
}

QString MsSqlConnectString(const QString& DSN, const std::optional<QString>& Database,
                           const QString& UID, const QString& PWD) {
    // The provider item goes first, as written. The catalog is named only when a database is
    // given, so listing the databases signs in without one.
    odbc::ConnectionStringBuilder b;
    b.addRaw(QStringLiteral("PROVIDER=MSDASQL;"));
    b.add(QStringLiteral("DSN"), DSN);
    if (Database)
        b.add(QStringLiteral("Initial catalog"), *Database);
    b.add(QStringLiteral("UID"), UID);
    b.add(QStringLiteral("PWD"), PWD);
    return b.toString();
}

// The page's text uses "Database" and has no provider item, which is the form that
// IsServerImportText recognises.
QString MsSqlPageConnectText(const QString& DSN, const QString& Database, const QString& UID,
                             const QString& PWD) {
    return odbc::ConnectionStringBuilder()
        .add(QStringLiteral("DSN"), DSN)
        .add(QStringLiteral("Database"), Database)
        .add(QStringLiteral("UID"), UID)
        .add(QStringLiteral("PWD"), PWD)
        .toString();
}

QString MsSqlFailureText(const std::exception& error) {
    return OdbcErrorDescription(error) + CRLF;
}

// ---------------------------------------------------------------- commands

void frmMSSql::eDoListDatabases_Click() {
    if (ecboDSNList.Text().isEmpty()) {
        report(QStringLiteral("You have to select a DSN before you can list the databases"));
        return;
    }
    // The wait cursor is held in an optional so it can be dropped before a failure box is shown.
    // Otherwise it lasts until the command ends.
    std::optional<forms::WaitCursor> wait(std::in_place);
    // Everything below the DSN is emptied first, so a failure leaves no entries from an earlier
    // listing.
    eSelectedDatabaseName.setText(QString());
    eListOfDatabase.Clear();
    eSelectedTable.setText(QString());
    eListOfTables.Clear();
    EmptyGrids();

    QStringList names;
    std::optional<QString> failure;
    {
        // The connection lives only in this block, so it is closed before any box appears or the
        // list is filled.
        odbc::Connection connection;
        failure =
            open(*this, connection,
                 MsSqlConnectString(ecboDSNList.Text(), std::nullopt, eUID.Text(), ePWD.Text()));
        if (!failure) {
            // The names come whole or not at all: a failed read lists none.
            try {
                names = odbc::Catalogs(connection);
            } catch (const std::exception& e) {
                failure = MsSqlFailureText(e);
            }
        }
    }
    if (failure) {
        wait.reset();
        report(*failure);
        return;
    }
    for (const QString& name : names)
        eListOfDatabase.AddItem(name);
    if (eListOfDatabase.ListCount() > 0)
        eListOfDatabase.setListIndex(0);
}

void frmMSSql::eListTables_Click() {
    if (ecboDSNList.Text().isEmpty()) {
        report(QStringLiteral("You have to select a DSN before you can list the catalogs"));
        return;
    }
    std::optional<forms::WaitCursor> wait(std::in_place);
    eSelectedTable.setText(QString());
    eListOfTables.Clear();
    EmptyGrids();

    // An empty name signs in without a catalog and lists the tables unrestricted.
    const QString database = eSelectedDatabaseName.Text();
    std::vector<odbc::TableRow> rows;
    std::optional<QString> failure;
    {
        odbc::Connection connection;
        failure = open(*this, connection,
                       MsSqlConnectString(ecboDSNList.Text(), database, eUID.Text(), ePWD.Text()));
        if (!failure) {
            try {
                // ODBC spells the table type in capitals; not every driver
                // compares it without case.
                rows = odbc::Tables(connection, catalogOf(database), std::nullopt, std::nullopt,
                                    QStringLiteral("TABLE"));
            } catch (const std::exception& e) {
                failure = MsSqlFailureText(e);
            }
        }
    }
    if (failure) {
        wait.reset();
        report(*failure);
        return;
    }
    for (const auto& row : rows) {
        // System tables are skipped. A table whose name fails the check gets its own box and is
        // left out, while the other tables are still listed.
        if (IsSystemTableType(row.type))
            continue;
        const QString findings = CheckFieldName(row.name);
        if (!findings.isEmpty()) {
            refuse(QStringLiteral(
                       "VORN does not support reserved word and SQL statements as field names") +
                   CRLF + findings);
            continue;
        }
        eListOfTables.AddItem(row.name);
    }
    if (eListOfTables.ListCount() > 0)
        eListOfTables.setListIndex(0);
}

void frmMSSql::eGetFields_Click() {
    std::optional<forms::WaitCursor> wait(std::in_place);
    EmptyGrids();

    const QString database = eSelectedDatabaseName.Text();
    const QString table = eSelectedTable.Text();
    std::vector<odbc::FieldInfo> fields;
    std::vector<odbc::IndexRow> indexes;
    std::optional<QString> failure;
    {
        odbc::Connection connection;
        failure = open(*this, connection,
                       MsSqlConnectString(ecboDSNList.Text(), database, eUID.Text(), ePWD.Text()));
        try {
            if (!failure) {
                // Both reads share one try, so if the index read fails, the fields already read
                // are dropped along with it.
                fields = odbc::DescribeTable(connection, table);
                indexes =
                    odbc::Indexes(connection, catalogOf(database), QStringLiteral("dbo"), table);
            }
        } catch (const std::exception& e) {
            failure = MsSqlFailureText(e);
        }
    }
    if (failure) {
        // Fields without their index columns are no reading to confirm:
        // the grids stay empty, and the dialog's confirmation refuses them.
        wait.reset();
        report(*failure);
        return;
    }

    auto& grid = eFieldsFlexGrid;
    // Five columns with a fixed heading row; the rows below it follow the heading's order.
    grid.setCols(5);
    grid.setFixedRows(1);
    addRow(grid,
           {QStringLiteral("Field name"), QStringLiteral("VORN Fieldsize"),
            QStringLiteral("VORN Fieldtype"), QStringLiteral("Size"), QStringLiteral("Fieldtype")});
    int counter = 0;
    for (const auto& field : fields) {
        const QString findings = CheckFieldName(field.name);
        if (!findings.isEmpty()) {
            refuse(QStringLiteral("VORN does not spport reserved word or characters as ") + CRLF +
                   findings + CRLF + QStringLiteral("Field not added"));
            continue;
        }
        const MsSqlFieldType type = MsSqlFieldTypeOf(field.adoType, field.definedSize);
        // Fields whose type has no word are left out without a message and are not counted.
        if (type.typeWord.isEmpty())
            continue;
        ++counter;
        addRow(grid, {field.name, type.size, type.typeWord, QString::number(field.definedSize),
                      type.typeName});
    }
    // A heading with no row under it cannot stay fixed.
    if (counter == 0)
        grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 1150);
    grid.setColWidth(2, 1200);
    grid.setColWidth(3, 500);
    eNumOfFIelds.setText(QString::number(counter));

    auto& keys = eKeysFlexGrid;
    keys.setCols(3);
    keys.setFixedRows(1);
    // Column 0 numbers the key rows from 1 under a heading of "0". Its width of 1 below keeps
    // those numbers out of sight.
    addRow(keys, {QStringLiteral("0"), QStringLiteral("Key name"), QStringLiteral("Definition")});
    int keyCounter = 0;
    for (const auto& row : indexes) {
        // Rows that lack an index name or a column name are not keys to list, so they are skipped.
        if (!row.indexName || !row.columnName)
            continue;
        ++keyCounter;
        addRow(keys, {QString::number(keyCounter), *row.indexName, *row.columnName});
    }
    if (keyCounter == 0)
        keys.setFixedRows(0);
    keys.setFixedCols(0);
    keys.setColWidth(0, 1);
    keys.setColWidth(1, 2550);
    keys.setColWidth(2, 2550);
    // The selection starts on the heading row, and the selected-key box shows 0, the number in
    // that row's first cell.
    keys.setRow(0);
    eKeySelected.setText(QStringLiteral("0"));
    eNumOfKeysUInique.setText(QString::number(keyCounter));
}

} // namespace sources
