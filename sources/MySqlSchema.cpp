// Schema listings of a MySQL server through its ODBC driver, and the type map.
#include "sources/MySqlSchema.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Interaction.h"
#include "platform/Odbc.h"
#include "platform/Version.h"
#include "runtime/Error.h"
#include "sources/CheckFieldName.h"
#include "sources/ConnectLine.h"
#include "sources/frmMySql.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace sources {

namespace odbc = platform::odbc;

namespace {

// Line end of every message and error block built here; a single CR also separates the number from
// the message inside each block.
const QString CRLF = QStringLiteral("\r\n");

// One row of the type map: the upper-case base name, the type word it imports as, and the display
// size used when the type text carries no size in parentheses.
struct TypeEntry {
    const char* name;
    const char* word;
    const char* size;
};

// Searched in order for an exact match with the upper-cased base name, so names here must be upper
// case. "int(11) unsigned" has the base "INT" because only the text before '(' counts, but "int
// unsigned" has the base "INT UNSIGNED" and matches no entry.
constexpr TypeEntry typeTable[] = {
    {"TINYINT", "NUMBER", "3"},
    {"SMALLINT", "NUMBER", "6"},
    {"MEDIUMINT", "NUMBER", "8"},
    {"INT", "NUMBER", "11"},
    {"INTEGER", "NUMBER", "11"},
    {"BIGINT", "NUMBER", "20"},
    {"FLOAT", "NUMBER", "5"},
    {"DOUBLE", "NUMBER", "24"},
    {"DOUBLE PRECISION", "NUMBER", "24"},
    {"REAL", "NUMBER", "24"},
    {"DECIMAL", "NUMBER", "24"},
    {"NUMERIC", "NUMBER", "24"},
    {"DATE", "DATETIME", "5"},
    {"DATETIME", "DATETIME", "10"},
    {"TIMESTAMP", "DATETIME", "10"},
    {"TIME", "DATETIME", "10"},
    {"YEAR", "NUMBER", "4"},
    {"BIT", "NUMBER", "1"},
    {"BOOL", "TEXT", "1"},
    {"CHAR", "TEXT", "1"},
    {"TINYBLOB", "TEXT", "255"},
    {"TINYTEXT", "TEXT", "255"},
    {"BLOB", "MEMO", "255"},
    {"TEXT", "MEMO", "255"},
    {"MEDIUMBLOB", "MEMO", "255"},
    {"MEDIUMTEXT", "MEMO", "255"},
    {"LONGBLOB", "MEMO", "255"},
    {"LONGTEXT", "MEMO", "255"},
    {"ENUM", "MEMO", "255"},
    {"SET", "MEMO", "5"},
    {"VARCHAR", "TEXT", "30"},
};

// Appends below the rows already there. With one heading row, the new row gets index 1. Cells
// beyond the grid's column count are dropped, and missing cells stay empty.
void addGridRow(forms::Grid& grid, const QStringList& cells) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    for (int c = 0; c < cells.size() && c < grid.Cols(); ++c)
        grid.setTextMatrix(row, c, cells[c]);
}

// The heading is appended, not written to row 0. The code after it treats row 0 as the heading and
// reads data from row 1, so the grid must be empty first.
void startGrid(forms::Grid& grid, const QStringList& heading) {
    grid.setCols(3);
    addGridRow(grid, heading);
}

// True only when the trimmed text parses as an integer equal to 0. "0" and " 0 " give true; "",
// "1" and non-numbers give false. It is applied to the non-unique flag, so true means unique.
bool isZero(const QString& text) {
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok && v == 0;
}

// One open connection for one listing, closed when the listing ends.
class Listing {
public:
    // Members are built in declaration order and destroyed in reverse, so connection_ goes before
    // wait_ when a listing returns.
    explicit Listing(frmMySql& dialog) : dialog_(dialog) {}

    // Shows the connect text and signs in; the failure text when that fails.
    std::optional<QString> connect(const QString& dsn, const QString& database, const QString& uid,
                                   const QString& pwd) {
        // The text starts with "ODBC;". The dialog shows all of it with passwords hidden, but the
        // open call gets it without that prefix: "ODBC;DSN=a;..." opens as "DSN=a;...".
        const QString text = MySqlConnectText(dsn, database, uid, pwd);
        dialog_.eTxtConnectStr.setText(HidePasswords(text));
        try {
            connection_.open(text.mid(QStringLiteral("ODBC;").size()));
        } catch (const std::exception& e) {
            // Returned, not thrown, so the caller hands the text back and stops.
            return MySqlFailureText(e);
        }
        return std::nullopt;
    }

    // The rows of a statement, or the failure text.
    std::optional<QString> run(const QString& sql, odbc::ResultSet& result) {
        try {
            // result is assigned only on success; after a failure the caller's result stays as it
            // was.
            result = odbc::Execute(connection_, sql);
        } catch (const std::exception& e) {
            return MySqlFailureText(e);
        }
        return std::nullopt;
    }

private:
    frmMySql& dialog_;
    forms::WaitCursor wait_;
    odbc::Connection connection_;
};

// Runs the part of a listing after its query; an error on the way becomes
// the failure text without a leading description.
template <class Body> QString finish(Body body) {
    // Whatever the body has already written to the dialog stays when it throws. Only the error
    // blocks are returned; the result is empty when the body completes.
    try {
        body();
    } catch (const std::exception& e) {
        return MySqlErrorBlocks(e);
    }
    return QString();
}

// One critical box per refused name, under the application title.
void refuse(const QString& text) {
    forms::MsgBox(text, forms::vbCritical, platform::AppTitle);
}

// Adds the names of the result's first column that pass the name check to
// the list, shows the refusal for the others, and selects the first entry.
void addCheckedNames(forms::ComboBox& list, const odbc::ResultSet& rows,
                     const std::function<QString(const QString&, const QString&)>& refusal) {
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const QString name = rows.text(i, 0);
        const QString findings = CheckFieldName(name);
        if (!findings.isEmpty()) {
            refuse(refusal(name, findings));
            continue;
        }
        list.AddItem(name);
    }
    // The first entry is selected only when something was added; an empty list stays without a
    // selection.
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

} // namespace

// ---------------------------------------------------------------- texts

QString MySqlConnectText(const QString& DSN, const QString& Database, const QString& UID,
                         const QString& PWD) {
    // No trailing semicolon. The "ODBC;" prefix must stay, because Listing::connect strips exactly
    // its length before opening.
    return QStringLiteral("ODBC;DSN=") + odbc::QuoteConnectionValue(DSN) +
           QStringLiteral(";database=") + odbc::QuoteConnectionValue(Database) +
           QStringLiteral(";uid=") + odbc::QuoteConnectionValue(UID) + QStringLiteral(";pwd=") +
           odbc::QuoteConnectionValue(PWD);
}

QString QuoteMySqlName(const QString& name) {
    return odbc::QuoteIdentifier(name, QStringLiteral("`"));
}

QString MySqlErrorBlocks(const std::exception& error) {
    QString text;
    // A native error 7 with message "x" gives "Error number: 7", CR, "x", CR LF.
    const auto block = [&text](long number, const QString& description) {
        text += QStringLiteral("Error number: ") + QString::number(number) + QLatin1Char('\r') +
                description + CRLF;
    };
    // An ODBC error gives one block per diagnostic record, so one without records gives empty
    // text. An rt::Error gives one block with its own number; any other error gives one block
    // numbered 0.
    if (const auto* o = dynamic_cast<const odbc::OdbcError*>(&error)) {
        for (const auto& r : o->records())
            block(r.nativeError, r.message);
    } else if (const auto* r = dynamic_cast<const rt::Error*>(&error)) {
        block(r->number(), r->description());
    } else {
        block(0, rt::errorText(error));
    }
    return text;
}

QString MySqlFailureText(const std::exception& error) {
    QString description;
    const auto* o = dynamic_cast<const odbc::OdbcError*>(&error);
    // The description is the first record's message. An ODBC error without records falls through
    // to the other cases. With two records the text is the first message, CR LF, then two blocks.
    if (o && !o->records().empty())
        description = o->records().front().message;
    else if (const auto* r = dynamic_cast<const rt::Error*>(&error))
        description = r->description();
    else
        description = rt::errorText(error);
    return description + CRLF + MySqlErrorBlocks(error);
}

// ---------------------------------------------------------------- type map

void MySQLTypeToFieldType(const QString& TypeText, QString& FieldType, QString& DisplaySize) {
    QString base = TypeText;
    QString size;
    // The base is everything before the first '(' and the size is what lies up to the next ')'.
    // "varchar(30)" gives "varchar" and "30", becoming TEXT and "30". "decimal(10,2)" keeps "10,2"
    // as its size verbatim. "text" has no size and takes MEMO with the table's "255".
    const qsizetype open = TypeText.indexOf(u'(');
    if (open >= 0) {
        base = TypeText.left(open);
        const qsizetype close = TypeText.indexOf(u')', open + 1);
        // The server always closes what it opens; an unclosed one runs to the end.
        size = close >= 0 ? TypeText.mid(open + 1, close - open - 1) : TypeText.mid(open + 1);
    }
    // Upper-casing makes the lookup ignore the case the server writes.
    base = base.toUpper();
    for (const auto& entry : typeTable) {
        if (base == QLatin1String(entry.name)) {
            FieldType = QLatin1String(entry.word);
            DisplaySize = size.isEmpty() ? QString(QLatin1String(entry.size)) : size;
            return;
        }
    }
}

// ---------------------------------------------------------------- data sources

void GetDSNs(forms::ComboBox& ecboDSNList) {
    // "(None)" goes in first, so index 0 exists for the selection below even when the driver
    // manager throws. Names added before a throw stay in the list.
    ecboDSNList.AddItem(QStringLiteral("(None)"));
    try {
        for (const auto& source : odbc::DataSources())
            if (!source.name.trimmed().isEmpty())
                ecboDSNList.AddItem(source.name);
    } catch (const std::exception&) {
        // Without a driver manager the list offers "(None)" alone.
    }
    ecboDSNList.setListIndex(0);
}

void GetDSNs(forms::Form& dialog) {
    // The control is found by name; a missing one or one that is not a combo box raises error 424.
    auto* list = dynamic_cast<forms::ComboBox*>(dialog.control(QStringLiteral("ecboDSNList")));
    if (!list)
        throw rt::Error(424, QStringLiteral("Object required"));
    GetDSNs(*list);
}

// ---------------------------------------------------------------- listings

QString ListMySQLDatabases(frmMySql& dialog, const QString& DSN, const QString& UID,
                           const QString& PWD, const QString& DatabaseName) {
    // The connection names DatabaseName even though SHOW DATABASES lists them all.
    Listing listing(dialog);
    if (auto failure = listing.connect(DSN, DatabaseName, UID, PWD))
        return *failure;
    // The list is emptied only after signing in works, so a failed sign-in leaves the earlier
    // entries.
    dialog.eListOfDatabase.Clear();

    odbc::ResultSet rows;
    if (auto failure = listing.run(QStringLiteral("SHOW DATABASES"), rows))
        return *failure;
    return finish([&] {
        addCheckedNames(dialog.eListOfDatabase, rows, [](const QString&, const QString& findings) {
            return QStringLiteral("Illigal database name ") + CRLF + findings + CRLF +
                   QStringLiteral("Database will not be added");
        });
    });
}

QString ListMySQLTables(frmMySql& dialog, const QString& DSN, const QString& UID,
                        const QString& PWD) {
    // Read once, the same text names the database for the connection and, quoted, for SHOW TABLES.
    const QString database = dialog.eSelectedDatabaseName.Text();
    Listing listing(dialog);
    if (auto failure = listing.connect(DSN, database, UID, PWD))
        return *failure;
    dialog.eListOfTables.Clear();

    odbc::ResultSet rows;
    if (auto failure =
            listing.run(QStringLiteral("SHOW TABLES FROM ") + QuoteMySqlName(database), rows))
        return *failure;
    return finish([&] {
        addCheckedNames(
            dialog.eListOfTables, rows, [](const QString& name, const QString& findings) {
                return QStringLiteral(
                           "VORN does not support reserved words and character in table names") +
                       CRLF + findings + CRLF + QStringLiteral("Table '") + name +
                       QStringLiteral("' will NOT be added to the table list");
            });
    });
}

QString ListMySQLFieldsAndKeys(frmMySql& dialog, const QString& DSN, const QString& UID,
                               const QString& PWD) {
    // Quoted once and used by both SHOW statements on the same connection.
    const QString table = QuoteMySqlName(dialog.eSelectedTable.Text());
    Listing listing(dialog);
    if (auto failure = listing.connect(DSN, dialog.eSelectedDatabaseName.Text(), UID, PWD))
        return *failure;

    odbc::ResultSet columns;
    if (auto failure = listing.run(QStringLiteral("SHOW FULL COLUMNS FROM ") + table, columns))
        return *failure;

    auto& fields = dialog.eFieldsFlexGrid;
    int fieldCount = 0;
    // An error on the way is passed over; the failure text collects it.
    QString ignored = finish([&] {
        dialog.EmptyFieldGrid();
        startGrid(fields,
                  {QStringLiteral("FieldName "), QStringLiteral("Type"), QStringLiteral("Spec")});
        for (std::size_t i = 0; i < columns.rows.size(); ++i) {
            const QString name = columns.text(i, 0);
            const QString findings = CheckFieldName(name);
            if (!findings.isEmpty()) {
                refuse(QStringLiteral(
                           "VORN does not reserved word and special characters in field names") +
                       CRLF + findings + CRLF + QStringLiteral("Field '") + name +
                       QStringLiteral("' will NOT be added to the field list"));
                continue;
            }
            // Result cells 1 and 2 go into Type and Spec unchanged; the type text is not passed
            // through MySQLTypeToFieldType here.
            addGridRow(fields, {name, columns.text(i, 1), columns.text(i, 2)});
            ++fieldCount;
        }
        // The heading becomes a fixed row only when at least one data row follows it.
        if (fields.Rows() > 1)
            fields.setFixedRows(1);
        fields.setFixedCols(0);
        fields.setColWidth(0, 3500);
        fields.setColWidth(1, 1950);
        fields.setColWidth(2, 450);
        // This count is lowered again below for each field that turns out to be a key column.
        dialog.eNumOfFIelds.setText(QString::number(fieldCount));
    });

    odbc::ResultSet indexes;
    // Runs even when the field part failed, because that failure only went into the collected
    // text.
    if (auto failure = listing.run(QStringLiteral("SHOW INDEX FROM ") + table, indexes)) {
        // Keys of an earlier listing must not be handed over with these fields.
        dialog.EmptyKeyGrid();
        return *failure;
    }

    ignored += finish([&] {
        auto& keys = dialog.eKeysFlexGrid;
        dialog.EmptyKeyGrid();
        startGrid(keys,
                  {QStringLiteral("KeyName "), QStringLiteral("Type"), QStringLiteral("Spec")});
        int keyCount = 0;
        int uniqueCount = 0;
        for (std::size_t i = 0; i < indexes.rows.size(); ++i) {
            // Columns of the index listing: 1 non-unique flag, 2 index name,
            // 4 the indexed column.
            const QString column = indexes.text(i, 4);
            if (column.contains(u' ')) {
                refuse(QStringLiteral("VORN does not support spaces( ) in key names") + CRLF +
                       QStringLiteral("Key '") + column +
                       QStringLiteral("' will NOT be added to the field list"));
                continue;
            }
            // Rows of non-unique indexes are skipped without a message. Each column of a unique
            // index gets its own row with the index name in Spec: a unique index on (a, b) gives a
            // row for a and a row for b. Both counts rise together.
            if (isZero(indexes.text(i, 1))) {
                ++uniqueCount;
                addGridRow(keys, {column, QStringLiteral("UNIQUE"), indexes.text(i, 2)});
                ++keyCount;
            }
        }
        if (uniqueCount > 0) {
            keys.setFixedRows(1);
            keys.setFixedCols(0);
        }
        keys.setColWidth(0, 2500);
        keys.setColWidth(1, 850);
        keys.setColWidth(2, 1950);
        dialog.eNumOfKeys.setText(QString::number(keyCount));
        dialog.eNumOfKeysUInique.setText(QString::number(uniqueCount));

        // Key columns leave the field grid; their types stay for the hand-over.
        QStringList keyNames;
        // Names are taken from the grid rows after the heading, so only columns that passed the
        // space check and the unique test count.
        for (int r = 1; r < keys.Rows(); ++r)
            keyNames << keys.TextMatrix(r, 0);
        std::vector<QStringList> kept;
        // Fields a, b and c with key column a rebuild the grid as b and c, lower the count from 3
        // to 2, and store a's type in KeyColumnTypes.
        for (int r = 1; r < fields.Rows(); ++r) {
            const QString name = fields.TextMatrix(r, 0);
            if (keyNames.contains(name)) {
                dialog.KeyColumnTypes.insert(name, fields.TextMatrix(r, 1));
                --fieldCount;
                continue;
            }
            kept.push_back({name, fields.TextMatrix(r, 1), fields.TextMatrix(r, 2)});
        }
        // Keeps only the heading before the remaining field rows are appended again.
        fields.setRows(1);
        for (const auto& row : kept)
            addGridRow(fields, row);
        // With no data row left, the heading stops being a fixed row.
        if (fields.Rows() == 1)
            fields.setFixedRows(0);
        dialog.eNumOfFIelds.setText(QString::number(fieldCount));
    });
    // The texts of both parts joined; empty only when both completed.
    return ignored;
}

} // namespace sources
