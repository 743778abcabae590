/*
 * Builds the generated application's helper library, a single ASP script put together from an
 * ordered list of sections. Each section turns the generation state into lines, and GlobalSubLines
 * joins them in list order between "<%" and "%>". Most sections are template blocks copied whole;
 * the rest are written here: the access guard, constants for the database's SQL quoting and
 * literal forms, the two lookup functions, the chosen date block and the digest function.
 * CreateGlobalSub first draws and publishes each button picture, then writes and publishes the
 * library. ConnectionArgument and DateBlockName are also used by other writers.
 */
#include "generator/Globalsub.h"

#include "generator/Encode.h"
#include "generator/LoginPage.h"
#include "generator/PageFile.h"
#include "generator/Templates.h"
#include "generator/frmASPGrahpics.h"

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace generator {

namespace {

using Section = std::function<QStringList(const project::Generation&)>;

// Template blocks copied whole, each followed by one more line end.
Section blocks(const QStringList& names) {
    // The names are captured by value, so the section still holds them after the call that built
    // it has returned; each name gets ".vbs" added to find its template.
    return [names](const project::Generation&) {
        QStringList lines;
        for (const QString& name : names)
            lines << TemplateLines(name + QStringLiteral(".vbs")) << QString();
        return lines;
    };
}

QStringList line(const QString& text) {
    return {text};
}

// Pages that include the library admit only a visitor the login page let in.
QStringList accessGuard(const project::Generation& g) {
    // An unprotected project gets no lines here.
    if (!g.p.eNameEnablePassword)
        return {};
    // Both %1 get the same session key. The IsNull test is needed because in VBScript a Null
    // compared with True gives Null, which an If treats as false, so without it a Null session
    // value would pass the guard.
    return {QStringLiteral("If Session(%1) <> True Or IsNull(Session(%1)) Then")
                .arg(AccessSessionKey(g)),
            QStringLiteral(" Response.redirect ") + VbsString(LoginPageName(g)),
            QStringLiteral(" Response.End"), QStringLiteral("End if")};
}

// The statement, less the table name's literal, that asks whether a table
// keeps transactions, where the database has tables that do not (MySQL's
// MyISAM: its rollback leaves a change as it is); "" where every table does.
QString transactionsCheck(project::SqlDatabase db) {
    // Only MySQL gets the check; every other database yields "", which VbsString turns into an
    // empty literal for SqlTransactionsCheck.
    if (db != project::SqlDatabase::MySql)
        return QString();
    // The text stops at "t.TABLE_NAME = ", so the pages append the quoted table name themselves;
    // the query joins the table to its engine and reads the engine's TRANSACTIONS column.
    return QStringLiteral("SELECT e.TRANSACTIONS FROM information_schema.TABLES t JOIN "
                          "information_schema.ENGINES e ON e.ENGINE = t.ENGINE WHERE "
                          "t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = ");
}

// How the pages write names and values for the project's database.
QStringList sqlRules(const project::Generation& g) {
    // Name quoting and schema use come from the generation; the text prefix, hex literal forms,
    // Unicode escapes and LIKE escape come from the source database.
    const project::SqlQuotes quotes = g.sqlQuotes();
    const project::SqlDatabase db = project::SourceDatabase(g.p);
    const auto boolean = [](bool b) {
        return b ? QStringLiteral("True") : QStringLiteral("False");
    };
    // A yes/no value: PostgreSQL compares no boolean column with a number,
    // but reads a quoted 1 or 0 as the column's own type, boolean or number.
    const auto yesNo = [&](bool yes) {
        // Access gets the bare words True and False. For PostgreSQL, yesNo(true) gives '1', so
        // SqlTrueText becomes the literal "'1'"; other databases get "1".
        if (g.p.isAccess())
            return boolean(yes);
        const QString bit = yes ? QStringLiteral("1") : QStringLiteral("0");
        return db == project::SqlDatabase::PostgreSql ? QLatin1Char('\'') + bit + QLatin1Char('\'')
                                                      : bit;
    };
    // Each line is a VBScript Const, with text passed through VbsString so that quotes are
    // doubled. SqlDateChosen is True exactly when DateBlockName finds an option, which is also
    // when dateBlock adds its block. The trailing empty string leaves a blank line after the
    // constants.
    return {
        QStringLiteral("Const SqlNameOpen = ") + VbsString(quotes.open),
        QStringLiteral("Const SqlNameClose = ") + VbsString(quotes.close),
        QStringLiteral("Const SqlSchemaTables = ") + boolean(quotes.schemaTables),
        QStringLiteral("Const SqlTrueText = ") + VbsString(yesNo(true)),
        QStringLiteral("Const SqlFalseText = ") + VbsString(yesNo(false)),
        QStringLiteral("Const SqlDateChosen = ") + boolean(!DateBlockName(g.p).isEmpty()),
        QStringLiteral("Const SqlTextPrefix = ") + VbsString(project::SqlTextPrefix(db)),
        QStringLiteral("Const SqlHexOpen = ") + VbsString(project::SqlHexOpen(db, false)),
        QStringLiteral("Const SqlWideHexOpen = ") + VbsString(project::SqlHexOpen(db, true)),
        QStringLiteral("Const SqlHexClose = ") + VbsString(project::SqlHexClose(db)),
        QStringLiteral("Const SqlUnicodeEscapes = ") + boolean(project::SqlUnicodeEscapes(db)),
        QStringLiteral("Const SqlLikeEscape = ") + VbsString(project::SqlLikeEscape(db)),
        QStringLiteral("Const SqlTransactionsCheck = ") + VbsString(transactionsCheck(db)),
        QString(),
    };
}

// The opening lines both lookup functions share.
QStringList openLookup(const project::Generation& g, const QString& header, const QString& select) {
    // Both functions open their own ADO connection with the project's connection argument.
    // `select` is script text, not a literal, so the statement is built at run time through
    // SqlName and SqlTableName. The Dim names are shared so that CloseLookup can close them.
    return {header,
            QStringLiteral(" Dim connFillFromDb, rsFillFromDb, Sqlstr, TmpStr"),
            QStringLiteral(" Set connFillFromDb = server.CreateObject(\"adodb.Connection\")"),
            QStringLiteral(" connFillFromDb.Open ") + ConnectionArgument(g.p.eFinalDSN),
            QStringLiteral(" Sqlstr = ") + select,
            QStringLiteral(" Set rsFillFromDb = connFillFromDb.Execute(Sqlstr)"),
            QStringLiteral(" TmpStr = \"\"")};
}

// Closes the recordset before the connection and ends the function; the empty string separates it
// from what follows.
const QStringList CloseLookup = {QStringLiteral(" rsFillFromDb.Close"),
                                 QStringLiteral(" connFillFromDb.Close"),
                                 QStringLiteral("End Function"), QString()};

QStringList fillFromDb(const project::Generation& g) {
    // Non-null values are trimmed and joined with ";". For example, rows "a", Null and "b " give
    // "a;b" before UniqueItems. The last ";" is cut only when something was added, so an empty
    // table gives "".
    return openLookup(g, QStringLiteral("Function FillFromDb(Tablename, Fieldname)"),
                      QStringLiteral("\"SELECT \" & SqlName(Fieldname) & \" FROM \" & "
                                     "SqlTableName(Tablename)")) +
           QStringList{
               QStringLiteral(" Do While Not rsFillFromDb.EOF"),
               QStringLiteral("  If Not IsNull(rsFillFromDb.Fields(0).Value) Then"),
               QStringLiteral(
                   "   TmpStr = TmpStr & Trim(CStr(rsFillFromDb.Fields(0).Value)) & \";\""),
               QStringLiteral("  End If"),
               QStringLiteral("  rsFillFromDb.MoveNext"),
               QStringLiteral(" Loop"),
               QStringLiteral(" If TmpStr <> \"\" Then TmpStr = Left(TmpStr, Len(TmpStr) - 1)"),
               // A value of many rows is offered once.
               QStringLiteral(" FillFromDb = UniqueItems(TmpStr)"),
           } +
           CloseLookup;
}

QStringList createSelectWithKey(const project::Generation& g) {
    // The shared tail of both option lines; the key and the label both go through HtmlText.
    const QString option =
        QStringLiteral(" value=\" & qu & HtmlText(KeyStr) & qu & \">\" & HtmlText(LabelStr) & "
                       "\"</option>\" & Crlf");
    // The SELECT lists the label field first and the key second, so Fields(0) is the label and
    // Fields(1) is the key. A row with a Null key is skipped, and a Null label gives an empty one.
    // defaultvalue is used only when curvalue trims to "".
    return openLookup(g,
                      QStringLiteral("Function CreateSelectWithKey(Tablename, Fieldname, Keyname, "
                                     "vornfieldname, curvalue, defaultvalue, sizeofbox, style)"),
                      QStringLiteral("\"SELECT \" & SqlName(Fieldname) & \",\" & SqlName(Keyname) "
                                     "& \" From \" & SqlTableName(Tablename)")) +
           QStringList{
               QStringLiteral(" Dim CurStr, KeyStr, LabelStr, Seen"),
               QStringLiteral(" Set Seen = Server.CreateObject(\"Scripting.Dictionary\")"),
               QStringLiteral(" TmpStr = \"<select \" & style & \" size=\" & qu & "
                              "HtmlText(sizeofbox) & qu & \" name=\" & qu & "
                              "HtmlText(vornfieldname) & qu & \">\" & Crlf"),
               // The current value is compared as text: a number selects its key.
               QStringLiteral(" CurStr = Trim(\"\" & curvalue)"),
               QStringLiteral(" If CurStr = \"\" Then CurStr = Trim(\"\" & defaultvalue)"),
               QStringLiteral(" Do While Not rsFillFromDb.EOF"),
               QStringLiteral("  If Not IsNull(rsFillFromDb.Fields(1).Value) Then"),
               QStringLiteral("   KeyStr = Trim(CStr(rsFillFromDb.Fields(1).Value))"),
               QStringLiteral("   LabelStr = \"\""),
               QStringLiteral("   If Not IsNull(rsFillFromDb.Fields(0).Value) Then LabelStr = "
                              "Trim(CStr(rsFillFromDb.Fields(0).Value))"),
               // Each key once, with the label of its first row.
               QStringLiteral("   If Not Seen.Exists(KeyStr) Then"),
               QStringLiteral("    Seen.Add KeyStr, True"),
               QStringLiteral("    If KeyStr = CurStr Then"),
               QStringLiteral("     TmpStr = TmpStr & \"<option selected") + option,
               QStringLiteral("    Else"),
               QStringLiteral("     TmpStr = TmpStr & \"<option") + option,
               QStringLiteral("    End If"),
               QStringLiteral("   End If"),
               QStringLiteral("  End If"),
               QStringLiteral("  rsFillFromDb.MoveNext"),
               QStringLiteral(" Loop"),
               QStringLiteral(" CreateSelectWithKey = TmpStr & \"</select>\" & Crlf"),
           } +
           CloseLookup;
}

QStringList dateBlock(const project::Generation& g) {
    // With no date option chosen, the name is empty and the section adds no lines.
    const QString name = DateBlockName(g.p);
    return name.isEmpty() ? QStringList() : blocks({name})(g);
}

// The library in file order.
const std::vector<Section>& Sections() {
    // Built once on first call. The lambdas hold no project state and read only the Generation
    // passed to them, so one list serves every Create.
    static const std::vector<Section> sections = {
        [](const project::Generation&) { return line(QStringLiteral("<%")); },
        // The headers before the guard, so that its redirect carries them too.
        blocks({QStringLiteral("eNoChache")}),
        blocks({QStringLiteral("eFrameHeaders")}),
        accessGuard,
        sqlRules,
        fillFromDb,
        createSelectWithKey,
        blocks({QStringLiteral("eFillEmpty"),         QStringLiteral("eFillEmptyNumber"),
                QStringLiteral("eLeadZero"),          QStringLiteral("eCheckNumIsANumber"),
                QStringLiteral("eISThisADate"),       QStringLiteral("eFixDbField"),
                QStringLiteral("eFixDbFieldSave"),    QStringLiteral("eFixDbFieldSaveNumber"),
                QStringLiteral("eShowTextOnPic"),     QStringLiteral("eCreateDropdownbox"),
                QStringLiteral("eCreateCHeckBox"),    QStringLiteral("eCreateRadioButton"),
                QStringLiteral("eCreateYesNo"),       QStringLiteral("eGetDateTimeResponse"),
                QStringLiteral("eCreateDateTimeBox"), QStringLiteral("eIntervalBox"),
                QStringLiteral("eSqlValues"),         QStringLiteral("eTextEncoding"),
                QStringLiteral("eRequestToken"),      QStringLiteral("eRequestValue"),
                QStringLiteral("eRecordKeys")}),
        blocks({QStringLiteral("eCodePage")}),
        dateBlock,
        // The picture names of long keys carry a digest.
        [](const project::Generation&) {
            // A trailing newline in the digest text would leave an empty last element. Removing it
            // means the section ends with exactly one blank line, for example "a\nb\n" gives ["a",
            // "b", ""].
            QStringList lines = DigestFunctionText().split(QLatin1Char('\n'));
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            return lines << QString();
        },
        blocks({QStringLiteral("ePictureFunctios"), QStringLiteral("eShowFileLink"),
                QStringLiteral("eShowpic"), QStringLiteral("eVORNUpload")}),
        [](const project::Generation&) { return line(QStringLiteral("%>")); },
    };
    return sections;
}

} // namespace

QString ConnectionArgument(const QString& finalDsn) {
    // Removes a leading "conntemp.open" in any case, after optional blanks, and keeps the rest, so
    // "conntemp.Open strConn" becomes " strConn", which callers append to their own ".Open ". Text
    // without the prefix comes back unchanged.
    static const QRegularExpression prefix(QStringLiteral("^\\s*conntemp\\.open"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString rest = finalDsn;
    rest.remove(prefix);
    return rest;
}

QString DateBlockName(const project::Project& p) {
    // The first option that is set wins, in table order: US, non-US, SQL Server, MySQL. With none
    // set, the function returns "".
    static const std::vector<std::pair<bool project::Project::*, QString>> options = {
        {&project::Project::eDateFormatUS, QStringLiteral("eUsSqlDate")},
        {&project::Project::eDateFormatNonUS, QStringLiteral("eNonUSSqlDate")},
        {&project::Project::eDateMSSQLserver, QStringLiteral("eSQLserverDate")},
        {&project::Project::eDATEmySQLserver, QStringLiteral("emySQLdate")},
    };
    for (const auto& [option, name] : options)
        if (p.*option)
            return name;
    return QString();
}

QStringList GlobalSubLines(const project::Generation& g) {
    QStringList lines;
    for (const Section& section : Sections())
        lines << section(g);
    return lines;
}

void CreateGlobalSub(project::Generation& g) {
    const QString folder = project::OutputFolder(g.p.eOutputfile);
    // The pictures are written before the library. Each one is drawn, encoded as a 24-bit bitmap,
    // written to the output folder and given its own publish row.
    for (const ButtonPicture& picture : ButtonPictures()) {
        WritePageFile(folder + picture.file, Bmp24(DrawButtonPicture(picture)));
        g.Publish(folder + picture.file, picture.description);
    }
    PageFile out(folder + GlobalSubFile);
    out.WriteLines(GlobalSubLines(g));
    out.Close();
    // The row uses out.path(), so it names the same file that was just written.
    g.Publish(out.path(), GlobalSubDescription);
}

} // namespace generator
