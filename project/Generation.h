#pragma once
// The generation state: what the Create command reads from the windows once
// (Project) and what it works out from it before the writers run (the
// generation variables, FieldsArray, MainKeyType). Every page writer is a
// function of a Generation; none of them touches a window, so each page can
// be written and tested without one, and the data goes one way:
// windows -> state -> writer -> file.
//
// Project members carry the names of the controls they are read from, so a
// writer reads like the page it writes: g.p.eAllowAddRecords,
// g.p.eListOfFIeldsSelected. The generation variables keep their module names
// and are also reachable by name (Get/Set), for the profile store.

#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace project {

// A check box's value: 0 clear, 1 set, 2 grayed. Read as a flag it is set
// only when set: a grayed box counts as clear.
struct CheckValue {
    int value = 0;
    constexpr CheckValue() = default;
    constexpr CheckValue(bool set) : value(set ? 1 : 0) {}
    static constexpr CheckValue of(int v) {
        CheckValue c;
        c.value = v;
        return c;
    }
    constexpr operator bool() const { return value == 1; }
};

// The values of the main and design windows' project controls.
struct Project {
    // Step 1: source and output.
    bool eConveretAccessdatabaseRadio = true;
    bool eConvertODBCdatabaseRadio = false;
    bool eConvertMYsqlRadio = false;
    bool eConvertMSSQLserverRadio = false;
    QString eFilename;    // the Access file
    QString eODBCDSNName; // the ODBC data source of the import
    QString eOutputfile;  // full path of the page file to create
    // Step 2: table and fields.
    QString eDatabases;                // the selected table, "" when none
    QStringList eListOfFIeldsSelected; // chosen fields in page order
    QString eGraphichFieldName;        // the picture field, "" when none
    // Step 3: key, sort, search and rights.
    QString eListOfIndex;                   // the selected key, "" when none
    QString eManuelUniqeKey;                // key typed by hand
    QStringList eSearchField;               // mirror of the chosen fields
    std::vector<bool> eSearchFieldSelected; // parallel to eSearchField
    QString eKeysort = QStringLiteral("None");
    bool eSortAscending = true;
    bool eSortDescending = false;
    CheckValue eAllowSaveRecords = true;
    CheckValue eAllowAddRecords = true;
    CheckValue eAllowDeleterecs = true;
    CheckValue eAllowCopyRecords = true;
    CheckValue eAllowSearchInRecords = true;
    CheckValue eAllowHypelinkInListView = true;
    CheckValue EAllowToPrint = true;
    CheckValue eShowKeyInListView = false;
    CheckValue eUniqueKeyManuel = false;
    // Step 5: connection and dates.
    bool eDSNIsVar = false;
    bool eDSNIsASessionVar = false;
    bool eDSNIsDSNLess = false;
    bool eDSNisAString = false;
    bool eDSNisMYSql = false;
    QString eDSNName;
    QString eFinalDSN; // the connect line the pages run, unchanged
    QString eMySqlserveraddressISP;
    QString eMySqlDatabaseISP;
    QString eMySqlusernameISP;
    QString eMySqlpasswordISP;
    // The identifier quote the ODBC driver named when the table was imported
    // (" " for none); null when it was not recorded.
    QString SourceQuote;
    // The database the ODBC driver named on import (SQL_DBMS_NAME); null
    // when it was not recorded.
    QString SourceDbms;
    bool eDateFormatUS = false;
    bool eDateFormatNonUS = false;
    bool eDateMSSQLserver = false;
    bool eDATEmySQLserver = false;
    // Step 6: pictures.
    QString eLocationOfPicfilesOnServer = QStringLiteral("images/");
    QString eFixPictureSize = QStringLiteral("No");
    QString ePictureHeightInPixel = QStringLiteral("0");
    QString ePictureWidhtInPixel = QStringLiteral("0");
    QString eClickPictureForFUllScreen = QStringLiteral("Yes");
    QString ePictureBorderSize = QStringLiteral("0");
    QString ePictureRows = QStringLiteral("Auto");
    QString ePictureCols = QStringLiteral("Auto");
    // Step 7: other options and the files to write.
    CheckValue eIsFramePage = false;
    QString eFrameName = QStringLiteral("main");
    CheckValue eNameEnablePassword = false;
    QString eStyleSheetFilename;
    CheckValue eCreateCSSpage = true;
    CheckValue eCreateGlobalSub = true;
    CheckValue eCreateDefaultform = true;
    CheckValue eCreateEntryform = true;
    CheckValue eCreateListform = true;
    CheckValue eCreateSearchForm = true;
    CheckValue eCreateSQLpage = true;
    CheckValue eCreateThePrintPage = true;
    // Design window: page texts, alignment, menu.
    QString eHeaderText;
    QString efootertext;
    int eHeadrAsMarquee = 0;
    int eFooterAsMarguee = 0;
    QString eWebmasterEmail;
    QString eWebmastertext;
    QString eEntryFormHeader;
    QString eListFormHeader;
    QString eSearchFormHeader;
    QString ePrintformheader;
    QString eLoginFromheader;
    QString eMenuFormHeader;
    QString eEntryFormHorizontalAlignment;
    QString eEntryFormVerticalAlignment;
    bool eVORNmenulayout = true;
    bool eMSAccessMenuLayout = false;
    CheckValue eOwnMenuCreated = false;
    // Tables the writers read: the per-field properties and the styles.
    rt::Table FieldInfo;
    int FieldInfoCount = 0;
    rt::Table CSSStyle;

    // The lists and combo boxes whole, as the windows hold them: every item,
    // and which are selected or the typed text. The members above that come
    // from them (eDatabases, eListOfIndex, ...) are what the writers read.
    struct ListState {
        QStringList items;
        std::vector<bool> selected;
    };
    struct ComboState {
        QStringList items;
        QString text;
    };
    struct Lists {
        ListState eDatabases, eListOfFields, eListOfFIeldsSelected, eListOfIndex, eSearchField;
        ComboState eManuelUniqeKey, eKeysort;
    } lists;

    // Whether the source is an Access file.
    bool isAccess() const { return eConveretAccessdatabaseRadio; }
    // The search-field flag of the chosen field at list position i (from 0).
    bool isSearchField(int i) const;

    // The FieldInfo column of a field: the last whose name slot equals it
    // exactly; 0 when there is none (the field then has no properties).
    int fieldColumn(const QString& field) const;
    // A property cell (slots as project::FieldSlot) of a field; Empty when
    // the field has no entry or the cell lies outside the table.
    rt::Value fieldProperty(const QString& field, int slot) const;
    QString fieldText(const QString& field, int slot) const;
    // A flag slot: set when it holds a non-zero number.
    bool fieldFlag(const QString& field, int slot) const;
};

// Whether the Create writes the SQL page: it runs any statement, so only a
// password-protected project gets it (the menu's "Manual SQL" button too).
bool SqlPageWritten(const Project& p);

// How SQL names are quoted in the generated pages: the characters put
// before and after a name (both empty for a database that has none), and
// whether a table name holds its schema ("dbo.Orders", as the SQL Server
// import names its table).
struct SqlQuotes {
    QString open;
    QString close;
    bool schemaTables = false;
};

// A MySQL source quotes with back-quotes, Access and SQL Server sources with
// brackets, an ODBC source with the quote its driver named on import (an
// import that recorded none: back-quotes with the MySQL date option, else
// brackets).
SqlQuotes SqlQuotesOf(const Project& p);
// The database the pages talk to, as far as the SQL they write depends on it.
enum class SqlDatabase { Other, Access, SqlServer, MySql, PostgreSql, Sqlite };

// The database a driver's name (SQL_DBMS_NAME) tells; Other for the rest.
SqlDatabase DatabaseNamed(const QString& dbmsName);
// The project's database: a MySQL source or MySQL connect line, else the
// source kind; an ODBC source is the database its driver named on import
// (an import that recorded none, or a name not known here: MySQL when names
// take back-quotes, else Other).
SqlDatabase SourceDatabase(const Project& p);
// How a text literal is written for the database. A text of printable
// ASCII without a backslash goes between apostrophes, each apostrophe
// doubled, after the letter SqlTextPrefix gives (N: Unicode for SQL
// Server). Where the database can read it so, any other text is written in
// ASCII alone: then no code page, best-fit conversion or connection
// character set on its way turns a character into a quote or a backslash,
// and a backslash reads alike in every server mode.
// - MySQL reads a text from the hexadecimal digits of its UTF-8 bytes,
//   between SqlHexOpen and SqlHexClose; one literal mixes no collations (the
//   column's collation rules a comparison).
// - PostgreSQL (SqlUnicodeEscapes) reads an escape string: E'...' with each
//   apostrophe doubled, a backslash as \\ and every character outside
//   printable ASCII as \uXXXX, or \UXXXXXXXX beyond U+FFFF. An E'' literal
//   reads its escapes whatever standard_conforming_strings says; with no \'
//   in it backslash_quote plays no part; and it stays untyped, so json, enum
//   and character(n) columns take it as they take a plain literal. A
//   database whose encoding lacks a character (LATIN1 some, SQL_ASCII all
//   beyond ASCII) refuses the literal with its own message: no other text
//   is ever stored in its place.
// Elsewhere every text goes between apostrophes.
QString SqlTextPrefix(SqlDatabase db);
// `wide`: the text holds a character beyond U+FFFF. MySQL takes those in
// utf8mb4 alone (5.5.3 and later); its utf8 is read by every MySQL from 4.1.
QString SqlHexOpen(SqlDatabase db, bool wide);
QString SqlHexClose(SqlDatabase db);
bool SqlUnicodeEscapes(SqlDatabase db);
// The literal of an exact text (nothing trimmed), by the rules above; the
// helper library's SqlTextLiteral writes the same. A lone surrogate, which
// neither UTF-8 nor the escapes hold, goes as U+FFFD.
QString SqlTextLiteral(SqlDatabase db, const QString& text);
// The escape character that LIKE patterns name in place of the backslash
// where LIKE would read a backslash as its escape (MySQL, PostgreSQL), so
// that a backslash matches itself; empty where it does already.
QString SqlLikeEscape(SqlDatabase db);

// A name quoted whole ("Price.Net" is one column); the closing quote inside
// it is doubled.
QString QuoteSqlName(const SqlQuotes& q, const QString& name);
// A table name quoted: schema and table apart, at the first dot, when the
// source names its tables so; else whole.
QString QuoteSqlTableName(const SqlQuotes& q, const QString& name);

// One row of the publish grid: the full path, then the description.
struct PublishRow {
    QString path;
    QString description;
};

// A file that a writer could not write, and why.
struct WriteFailure {
    QString file;
    QString reason;
};

// The state of one Create: the project, the generation variables and what the
// writers report back.
struct Generation {
    Project p;

    // Generation variables, under their module names.
    QString QU = QStringLiteral("\"");
    QString TEXTAREAHEIGHT = QStringLiteral("3");
    QString TEXTAREAWIDTH = QStringLiteral("30");
    QString TABLEBORDER = QStringLiteral("0");
    QString CELLPADDING = QStringLiteral("0");
    QString CELLSPACING = QStringLiteral("0");
    QString USERNAME;
    QString PASSWORD;
    QString Progversion;
    QString DEFAULTDOC = QStringLiteral("default.asp");
    QString DefaultShowRecs = QStringLiteral("5");
    QString AspFileName;
    QString SqlSort;
    QString HeaderStr;
    QString FooterStr;
    QString FrameStr = QStringLiteral("parent.location");
    QString MainKeyType;
    QString backgroundsoundstr;
    // Kept for the profile files only; nothing reads them.
    QString TmpStr, tableStyleStr, backgroundstr, RooloverStr, ErrText;
    rt::Value a, b, X;
    int16_t xx = 0;
    bool AddToArray = false;
    bool Firstrun = false;
    // The start page's buttons, (attribute, button), and how many it shows.
    rt::Table MenuArray;
    int MenuCount = 0;
    // (0 To L, 0 To 4): name, size text, type word of the chosen fields.
    rt::Table FieldsArray;
    rt::Table SortArray;

    // Results of the writers, in the order they were added.
    std::vector<PublishRow> FilesToPublish;
    QStringList Tasktodo;
    std::vector<WriteFailure> Failures;

    // Adds a publish row for a file that is in place; a file that is not there
    // (a writer that failed) gets none.
    void Publish(const QString& path, const QString& description);
    // Adds a row to the task list.
    void Task(const QString& text) { Tasktodo << text; }

    SqlQuotes sqlQuotes() const { return SqlQuotesOf(p); }
    QString quoteName(const QString& name) const { return QuoteSqlName(sqlQuotes(), name); }
    QString quoteTable(const QString& name) const { return QuoteSqlTableName(sqlQuotes(), name); }

    // Number of chosen fields in FieldsArray, and the cells of item i (1 based).
    int fieldCount() const;
    QString fieldName(int i) const;
    QString fieldSize(int i) const;
    QString fieldType(int i) const;

    // The generation variables by name, as the profile files name them.
    // Get of an unknown name gives Empty; Set of one is ignored (false).
    rt::Value Get(const QString& name) const;
    bool Set(const QString& name, const rt::Value& value);
    static const QStringList& StateNames();
};

// The state of the last Create, which the design preview, the record-command
// code and the project profiles read after it.
extern Generation G;

// The output file's names. Paths split at the last "/" or "\".
// The folder, up to and including its last separator ("" without one).
QString OutputFolder(const QString& outputFile);
// The base of the page names: the text less its last four characters
// ("" when it is shorter).
// A cell of a table as text; empty outside the table or for a nested table.
QString CellText(const rt::Table& t, int i, int j);

QString OutputBase(const QString& outputFile);
// The file name after the last separator (the whole text without one).
QString OutputFileName(const QString& outputFile);
// Base + "list.asp", "search.asp", "form.asp", "formprint.asp", "sql.asp".
QString PageFileName(const QString& outputFile, const QString& suffix);

} // namespace project
