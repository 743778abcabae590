/*
 * Writes the list page or the search page as a template filled line by line. A ListPageWriter,
 * built once from the Generation, first writes the include and HTML head; it then walks the
 * template, replacing each line that is exactly a block placeholder with the VBScript or HTML
 * lines it generates and filling every other line with values shared by the whole page. The
 * generated commands run in the page at request time: "new" redirects to the form page, while
 * "delete" and "save" first check the row's posted key, then look up the record and write it
 * through the helper library. The search page also gets search rows, SQL conditions and
 * client-side number checks.
 */
#include "pages/ListPage.h"

#include "generator/Encode.h"
#include "generator/PageFile.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "pages/FormLayout.h"
#include "pages/FormPage.h"
#include "pages/RequestNames.h"
#include "project/FieldProperties.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace pages {

using generator::Fill;
using generator::HtmlEncode;
using generator::JsEncode;
using generator::VbsText;
using project::Generation;

namespace {

namespace Slot = project::FieldSlot;

// The template of the page; a line that is only "{NAME}" stands for a block
// of lines the writer builds (none, one or many).
const QString PageTemplate = QStringLiteral("listpage.asp");
// The library's error block, written as it is.
const QString ErrorBlockTemplate = QStringLiteral("eErrorHandling.asp");

// What differs between the two pages.
struct PageKind {
    // suffix follows the output base in the file name and in {PAGE}; description becomes the
    // publish row; prefix, bitmap, submit and tip fill {P}, {BMP}, {SUBMIT} and {TIP} on every
    // template line.
    QString suffix;
    QString description;
    QString prefix;
    QString bitmap;
    QString submit;
    QString tip;
};

// Chosen when the writer is built with isSearch false; kind_ keeps a reference to this object,
// which lives as long as the program.
const PageKind ListKind{
    QStringLiteral("list.asp"),
    QStringLiteral("This is the page where you can list all your records in a listview"),
    QStringLiteral("listpage"),
    QStringLiteral("listview.bmp"),
    QStringLiteral("List"),
    QStringLiteral("Click here to list your records")};

// Chosen for the search page, which also gets the search rows and number checks that the list page
// leaves empty.
const PageKind SearchKind{QStringLiteral("search.asp"),
                          QStringLiteral("This is the searchpage where you can search in your "
                                         "records"),
                          QStringLiteral("searchpage"),
                          QStringLiteral("search.bmp"),
                          QStringLiteral("Search"),
                          QStringLiteral("Click here to start the search")};

// The type words a request value of a field is checked against, in order: a
// field of a type the import did not name takes a number or a yes/no word.
QStringList CheckWords(const QString& type) {
    static const QStringList known = {QStringLiteral("TEXT"),     QStringLiteral("MEMO"),
                                      QStringLiteral("NUMBER"),   QStringLiteral("CURRENCY"),
                                      QStringLiteral("DATETIME"), QStringLiteral("BOOLEAN")};
    // A known word yields a single check. Any other word, for example "INTEGER", yields {"NUMBER",
    // "BOOLEAN"}, so CheckedAppend writes one If and one ElseIf branch for it.
    if (known.contains(type))
        return {type};
    return {QStringLiteral("NUMBER"), QStringLiteral("BOOLEAN")};
}

// A cell of the result table, opened and closed in a row.
const QString CellStart = QStringLiteral(
    "  Response.write \"<td align=\"+qu+\"left\"+qu+\" valign=\"+qu+\"top\"+qu+\">\"");
// CellStart and CellEnd are written around every key cell and every field cell, so each row has
// exactly one td per shown column.
const QString CellEnd = QStringLiteral("  Response.write \"</td>\"");
// Inside a VBScript string of a row: the attribute that ties a control to
// its row's form (a form cannot enclose a table row).
const QString RowForm = QStringLiteral(" form=\"+qu+\"db\"+CStr(countrecs)+qu+\"");

// Picks the LIKE form of a search condition; every other type is compared with "=".
bool IsTextType(const QString& type) {
    return type == QLatin1String("TEXT") || type == QLatin1String("MEMO");
}

// Number types are shown through FillEmptyNumber and get a client-side number check on the search
// page.
bool IsNumberType(const QString& type) {
    return type == QLatin1String("NUMBER") || type == QLatin1String("CURRENCY");
}

// Lines that append to SqlStr only a value the library accepts for the
// field's type: one branch per check word. `piece` gives the text appended
// for an accepted word (a VBScript expression). A value no word accepts, or
// one that holds a control character, names the field in the variable `bad`
// (the first such field stays).
QStringList CheckedAppend(const QString& indent, const QString& value, const QString& type,
                          const std::function<QString(const QString& word)>& piece,
                          const QString& bad, const QString& field) {
    QStringList lines;
    const QStringList words = CheckWords(type);
    // Each word adds a branch, so an accepted value appends exactly one piece, for the first word
    // that accepts it.
    for (int w = 0; w < words.size(); ++w) {
        lines << indent + (w == 0 ? QStringLiteral("If ") : QStringLiteral("ElseIf ")) +
                     QStringLiteral("IsSqlValueOk(") + value + QStringLiteral(", \"") + words[w] +
                     QStringLiteral("\") And IsControlFree(") + value + QStringLiteral(") Then");
        lines << indent + QStringLiteral(" SqlStr = SqlStr + ") + piece(words[w]);
    }
    // Because this is an ElseIf on bad being empty, a second rejected field leaves the first
    // field's name in place; for example, if fields A and then B fail, bad stays "A".
    lines << indent + QStringLiteral("ElseIf ") + bad + QStringLiteral(" = \"\" Then");
    lines << indent + QLatin1Char(' ') + bad + QStringLiteral(" = ") + generator::VbsString(field);
    lines << indent + QStringLiteral("End if");
    return lines;
}

class ListPageWriter {
public:
    // Reads only the project and the generation, keeping both by reference, so the writer must not
    // outlive g.
    ListPageWriter(const Generation& g, bool isSearch)
        : g_(g), p_(g.p), kind_(isSearch ? SearchKind : ListKind), isSearch_(isSearch) {
        K_ = p_.eListOfIndex;
        // Only the entries that isSearchField accepts become search fields; their order here fixes
        // k in Search1, Search2 and so on.
        for (int i = 0; i < p_.eSearchField.size(); ++i)
            if (p_.isSearchField(i))
                search_ << p_.eSearchField[i];
        basename_ = project::OutputFileName(project::OutputBase(p_.eOutputfile));
        // Kept as text because it fills {RECS} directly; ownInterval turns it back into a number.
        recs_ = QString::number(DefaultRecordsPerPage(g.DefaultShowRecs));
    }

    QString path() const { return project::PageFileName(p_.eOutputfile, kind_.suffix); }
    const QString& description() const { return kind_.description; }

    // The include and head are written before any template line, so the template starts after the
    // head.
    void write(generator::PageFile& out) const {
        generator::WriteIncludeGlobalSub(out);
        generator::WriteHtmlHeader(out, g_);
        // All blocks are built before the first line is written, so each block is built once even
        // if its placeholder never appears in the template.
        const QHash<QString, QStringList> blocks = {
            {QStringLiteral("{NEWCOMMAND}"), newCommand()},
            {QStringLiteral("{KEYCHECK}"), keyCheck()},
            {QStringLiteral("{DELETECOMMAND}"), deleteCommand()},
            {QStringLiteral("{SAVECOMMAND}"), saveCommand()},
            {QStringLiteral("{OWNINTERVAL}"), ownInterval()},
            {QStringLiteral("{SEARCHVALUES}"), searchValues()},
            {QStringLiteral("{SEARCHOPERATORS}"), searchOperators()},
            {QStringLiteral("{SEARCHROWS}"), searchRows()},
            {QStringLiteral("{CONDITIONS}"), conditions()},
            {QStringLiteral("{KEYHEADER}"), keyHeader()},
            {QStringLiteral("{HEADERCELLS}"), headerCells()},
            {QStringLiteral("{KEYCELL}"), keyCell()},
            {QStringLiteral("{ROWCELLS}"), rowCells()},
            {QStringLiteral("{SAVEBUTTON}"), saveButton()},
            {QStringLiteral("{DELETEBUTTON}"), deleteButton()},
            {QStringLiteral("{NEWBUTTON}"), newButton()},
            {QStringLiteral("{NUMBERCHECKS}"), numberChecks()},
            {QStringLiteral("{ERRORBLOCK}"), generator::TemplateLines(ErrorBlockTemplate)},
        };
        const QString table = p_.eDatabases;
        const QString title = isSearch_ ? p_.eSearchFormHeader : p_.eListFormHeader;
        // The same for every line of the page.
        const std::initializer_list<std::pair<QString, QString>> values = {
            {QStringLiteral("SEARCHDIMS"), searchDims()},
            {QStringLiteral("RECS"), recs_},
            {QStringLiteral("P"), kind_.prefix},
            {QStringLiteral("HEADER"), g_.HeaderStr},
            {QStringLiteral("FOOTER"), g_.FooterStr},
            {QStringLiteral("BORDER"), g_.TABLEBORDER},
            {QStringLiteral("PADDING"), g_.CELLPADDING},
            {QStringLiteral("SPACING"), g_.CELLSPACING},
            {QStringLiteral("BMP"), kind_.bitmap},
            {QStringLiteral("TITLE"), title},
            {QStringLiteral("NAV"), g_.FrameStr},
            {QStringLiteral("MENU"), g_.DEFAULTDOC},
            {QStringLiteral("SUBMIT"), kind_.submit},
            {QStringLiteral("TIP"), kind_.tip},
            {QStringLiteral("CONN"), p_.eFinalDSN},
            {QStringLiteral("KSQL"), sqlName(K_)},
            {QStringLiteral("TSQL"), tableName()},
            {QStringLiteral("SORT"), VbsText(g_.SqlSort)},
            {QStringLiteral("KHTML"), htmlName(K_)},
            {QStringLiteral("KVBS"), VbsText(K_)},
            {QStringLiteral("KURL"), generator::UrlEncode(K_)},
            {QStringLiteral("FORM"), VbsText(form())},
            {QStringLiteral("PAGE"), VbsText(basename_ + kind_.suffix)},
            {QStringLiteral("PROG"), JsEncode(g_.Progversion)},
            {QStringLiteral("TJS"), JsEncode(table)}};
        // A line is replaced only when the whole line equals a key such as "{SAVECOMMAND}". A
        // placeholder sharing a line with other text is not found here and goes to Fill instead.
        for (const QString& line : generator::TemplateLines(PageTemplate)) {
            const auto block = blocks.constFind(line);
            if (block != blocks.constEnd()) {
                out.WriteLines(*block);
                continue;
            }
            // Every other line is filled from the same values; a name that is not among them is
            // left to Fill.
            out.WriteLine(Fill(line, values));
        }
    }

private:
    // ------------------------------------------------------------ names

    QString sqlName(const QString& name) const { return VbsText(g_.quoteName(name)); }
    // The table name is quoted for the dialect and then made safe for a VBScript string, because
    // it is written inside one.
    QString tableName() const { return VbsText(g_.quoteTable(p_.eDatabases)); }
    // A name in an HTML attribute or text written by a VBScript string.
    static QString htmlName(const QString& name) { return VbsText(HtmlEncode(name)); }
    // The record form page of the same output base; the new command and {FORM} both point here.
    QString form() const { return basename_ + QStringLiteral("form.asp"); }
    QString keyType() const { return VbsText(g_.MainKeyType); }
    // When this is false, keyCheck writes nothing, and so KeyValue and KeyOk are never set on the
    // page.
    bool hasKeyCommands() const { return p_.eAllowDeleterecs || p_.eAllowSaveRecords; }

    // The last page field of that name (from 1), 0 when none.
    int fieldIndex(const QString& name) const {
        // The scan does not stop at the first match, so if fields 1 and 3 are both named "A",
        // fieldIndex("A") gives 3.
        int found = 0;
        for (int i = 1; i <= g_.fieldCount(); ++i)
            if (g_.fieldName(i) == name)
                found = i;
        return found;
    }
    QString typeOf(const QString& name) const {
        const int i = fieldIndex(name);
        // An unknown name gives an empty type, which no type test matches.
        return i ? g_.fieldType(i) : QString();
    }
    // MEMO search boxes are 30 wide. Otherwise the width comes from the field's size when
    // fieldColumn is 0, and from its FieldLength slot when it is not.
    QString searchWidth(const QString& name) const {
        if (typeOf(name) == QLatin1String("MEMO"))
            return QStringLiteral("30");
        if (p_.fieldColumn(name) == 0) {
            const int i = fieldIndex(name);
            // A search name that is no page field gives an empty size.
            return i ? HtmlEncode(InputWidth(g_.fieldSize(i))) : QString();
        }
        return HtmlEncode(InputWidth(p_.fieldText(name, Slot::FieldLength)));
    }

    // ------------------------------------------------------------ section B

    QString searchDims() const {
        // With two search fields this gives ", Search1, Search1_Operator, Search1_Operator_ORvar,
        // Search1_Operator_ANDvar, Search2, ..."; with none it gives an empty text.
        QString dims;
        for (int k = 1; k <= search_.size(); ++k)
            dims +=
                Fill(QStringLiteral(", Search{k}, Search{k}_Operator, Search{k}_Operator_ORvar, "
                                    "Search{k}_Operator_ANDvar"),
                     {{QStringLiteral("k"), QString::number(k)}});
        return dims;
    }

    QStringList newCommand() const {
        // Without the add right there is no redirect, so a request with ListCmd "new" falls
        // through the page.
        if (!p_.eAllowAddRecords)
            return {};
        return {QStringLiteral(" If ListCmd=\"new\" then"),
                QStringLiteral("   response.redirect \"") + VbsText(form()) +
                    QStringLiteral("?cmd=New\""),
                QStringLiteral(" End if")};
    }

    // Delete and save find their row by one rule: the record the database
    // finds for the key, never for an empty, absent or refused value; a
    // command with such a key is refused with the reason.
    QStringList keyCheck() const {
        // Only commands that are allowed are checked: with only delete allowed the test reads "If
        // (ListCmd="delete") And KeyOk <> True Then".
        if (!hasKeyCommands())
            return {};
        QStringList commands;
        if (p_.eAllowDeleterecs)
            commands << QStringLiteral("ListCmd=\"delete\"");
        if (p_.eAllowSaveRecords)
            commands << QStringLiteral("ListCmd=\"save\"");
        // The key comes from the row's "db_" + key control. Its validity against the key type is
        // stored in KeyOk, which both the delete and the save commands test again before touching
        // the database.
        return {Fill(QStringLiteral(" KeyValue = RequestValue(\"db_{KVBS}\")"),
                     {{QStringLiteral("KVBS"), VbsText(K_)}}),
                QStringLiteral(" KeyOk = IsKeyValid(KeyValue, \"") + keyType() +
                    QStringLiteral("\")"),
                QStringLiteral(" If (") + commands.join(QStringLiteral(" Or ")) +
                    QStringLiteral(") And KeyOk <> True Then"),
                QStringLiteral("  Session(AppKey(\"Err\")) = vbObjectError + 513"),
                QStringLiteral("  Session(AppKey(\"Description\")) = InvalidKeyText(\"") +
                    VbsText(K_) + QStringLiteral("\")"),
                QStringLiteral(" End if")};
    }

    // The key reaches SQL only through SqlKeyLiteral with the key's type word, never pasted in as
    // posted.
    QString keyLiteral() const {
        return QStringLiteral("SqlKeyLiteral(KeyValue, \"") + keyType() + QStringLiteral("\")");
    }
    // Closes the VBScript string after "=" and concatenates the literal; for key ID this gives `
    // WHERE <quoted ID>=" + SqlKeyLiteral(KeyValue, "<type>")`.
    QString keyCondition() const {
        return QStringLiteral(" WHERE ") + sqlName(K_) + QStringLiteral("=\" + ") + keyLiteral();
    }
    // Runs the statement in SqlStr on the one record the database finds for
    // the row's key: a key that names no record (deleted meanwhile), several
    // records, or a look-up or write the server refuses changes nothing, and
    // the page says why. `verb` is what the statement does to a record; a
    // delete changes the record whatever it holds.
    QStringList changeRecord(const char* verb, bool deletes) const {
        // Names are computed once; table and key are quoted for the dialect and name is the plain
        // key, all made safe for a VBScript string.
        const QString table = tableName(), key = sqlName(K_), name = VbsText(K_);
        // Only the outcome "found" lets the write run. "several", like "not found" or "refused",
        // is passed to KeepKeyLookUp with the key, so the page can report why.
        return {QStringLiteral("  Set Look = LookUpKey(conntemp, \"") + table +
                    QStringLiteral("\", \"") + key + QStringLiteral("\", KeyValue, \"") +
                    keyType() + QStringLiteral("\")"),
                QStringLiteral("  If Look.Outcome <> \"found\" Then"),
                QStringLiteral("   KeepKeyLookUp Look, \"") + name + QStringLiteral("\", KeyValue"),
                QStringLiteral("  Else"),
                QStringLiteral("   Set Written = WriteKeyRecord(conntemp, SqlStr, \"") + table +
                    QStringLiteral("\", \"") + key + QStringLiteral("\", ") + keyLiteral() +
                    (deletes ? QStringLiteral(", True)") : QStringLiteral(", False)")),
                QStringLiteral("   If Written.Outcome <> \"done\" Then KeepKeyWrite Written, \"") +
                    name + QStringLiteral("\", KeyValue, \"") + QLatin1String(verb) +
                    QLatin1Char('"'),
                QStringLiteral("  End if")};
    }

    // The delete runs only when KeyOk is True, and SqlStr is emptied afterwards whether or not it
    // ran.
    QStringList deleteCommand() const {
        if (!p_.eAllowDeleterecs)
            return {};
        return QStringList{
                   QStringLiteral(" If ListCmd=\"delete\" then"),
                   QStringLiteral("  If KeyOk = True Then"),
                   QStringLiteral("  Set conntemp = server.CreateObject(\"adodb.Connection\")"),
                   QStringLiteral("  ") + p_.eFinalDSN,
                   QStringLiteral("  SqlStr = \"DELETE FROM ") + tableName() + keyCondition()} +
               changeRecord("deleted", true) +
               QStringList{QStringLiteral("  conntemp.Close"), QStringLiteral("  End if"),
                           QStringLiteral("  SqlStr=\"\""), QStringLiteral(" End if")};
    }

    QStringList saveCommand() const {
        if (!p_.eAllowSaveRecords)
            return {};
        // SqlStr gathers "name=literal, " pieces, and BadField gathers the first field whose value
        // is refused.
        QStringList lines = {QStringLiteral(" If ListCmd=\"save\" then"),
                             QStringLiteral("  SqlStr = \"\""),
                             QStringLiteral("  BadField = \"\"")};
        // Walks every page field except the key and the picture field.
        for (int i = 1; i <= g_.fieldCount(); ++i) {
            const QString F = g_.fieldName(i);
            // The key identifies the row; its cell is not sent. The picture
            // field is written by the form page's upload alone.
            if (F == K_ || F == p_.eGraphichFieldName)
                continue;
            lines << QStringLiteral("   FieldValue = RequestValue(\"db_") + VbsText(F) +
                         QStringLiteral("\")");
            // A field appends only when its value is not Empty and differs, as text, from the
            // hidden copy of what the row showed, so unchanged fields are not rewritten.
            lines << QStringLiteral("   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> "
                                    "CStr(RequestValue(\"") +
                         RowShownPrefix + VbsText(F) + QStringLiteral("\"))) Then");
            // Each accepted value appends `<quoted name>=" + SqlLiteral(FieldValue, "<word>") + ",
            // "`, using the first check word that accepted it.
            lines << CheckedAppend(
                QStringLiteral("    "), QStringLiteral("FieldValue"), g_.fieldType(i),
                [&](const QString& word) {
                    return QLatin1Char('"') + sqlName(F) +
                           QStringLiteral("=\" + SqlLiteral(FieldValue, \"") + word +
                           QStringLiteral("\") + \", \"");
                },
                QStringLiteral("BadField"), F);
            lines << QStringLiteral("   End if");
        }
        // A value its field cannot take refuses the whole row.
        lines << QStringLiteral("  If BadField <> \"\" Then")
              << QStringLiteral("   Session(AppKey(\"Err\")) = vbObjectError + 513")
              << QStringLiteral(
                     "   Session(AppKey(\"Description\")) = \"The value of the field \" & "
                     "BadField & \" can not be saved\"")
              << QStringLiteral("  ElseIf (SqlStr <> \"\") And (KeyOk = True) Then")
              << QStringLiteral("  SqlStr = \"UPDATE ") + tableName() +
                     QStringLiteral(" SET \" + Mid(SqlStr, 1, Len(SqlStr) - 2) + \"") +
                     keyCondition()
              << QStringLiteral("  Set conntemp = server.CreateObject(\"adodb.Connection\")")
              << QStringLiteral("  ") + p_.eFinalDSN << changeRecord("changed", false)
              << QStringLiteral("  conntemp.close") << QStringLiteral("  End if")
              << QStringLiteral("  SqlStr=\"\"") << QStringLiteral(" End if");
        // The UPDATE line cuts the final two characters, ", ", from SqlStr; for example "a=1, b=2,
        // " becomes "a=1, b=2". It runs only when no field was refused, something changed and
        // KeyOk is True.
        return lines;
    }

    // The option's own page size is kept even when it is above 100.
    QStringList ownInterval() const {
        // Sizes up to 100 add nothing. A size of 250 writes one line that sets Interval to 250
        // when WholeNumber of the request's Interval, given 250, 250 and 0, returns 250.
        if (recs_.toInt() <= 100)
            return {};
        return {Fill(QStringLiteral("If WholeNumber(request.querystring(\"Interval\"), {RECS}, "
                                    "{RECS}, 0) = {RECS} Then Interval = {RECS}"),
                     {{QStringLiteral("RECS"), recs_}})};
    }

    // The lines of a text for each search field: {k} its position, {S} its
    // name inside a VBScript string.
    QStringList perSearchField(const QString& text) const {
        // The text is filled once per search field and split on newlines, so each VBScript line
        // becomes its own entry.
        QStringList lines;
        for (int k = 1; k <= search_.size(); ++k)
            lines << Fill(text, {{QStringLiteral("k"), QString::number(k)},
                                 {QStringLiteral("S"), VbsText(search_[k - 1])}})
                         .split(QLatin1Char('\n'));
        return lines;
    }

    // An empty or missing search value becomes "*", which conditions treats as no condition for
    // that field.
    QStringList searchValues() const {
        return perSearchField(
            QStringLiteral("Search{k}=trim(PostedText(Request.querystring(\"{S}\")))\n"
                           "If Search{k} = \"\" then\n"
                           " Search{k} = \"*\"\n"
                           "End if"));
    }

    // Any operator other than exactly "AND", including none, becomes "OR", and the matching radio
    // is marked checked.
    QStringList searchOperators() const {
        return perSearchField(
            QStringLiteral("Search{k}_Operator=trim(Request.querystring(\"{S}_Operator\"))\n"
                           "If Search{k}_Operator <> \"AND\" Then Search{k}_Operator = \"OR\"\n"
                           "If Search{k}_Operator = \"OR\" then\n"
                           " Search{k}_Operator_ORvar=\" checked\"\n"
                           " Search{k}_Operator_ANDvar=\"\"\n"
                           "Else\n"
                           " Search{k}_Operator_ORvar=\"\"\n"
                           " Search{k}_Operator_ANDvar=\" checked\"\n"
                           "End if"));
    }

    // ------------------------------------------------------------ section C

    QStringList searchRows() const {
        // The list page has no search inputs, so its rows block is empty.
        if (!isSearch_)
            return {};
        QStringList lines;
        const int M = static_cast<int>(search_.size());
        for (int k = 1; k <= M; ++k) {
            const QString& S = search_[k - 1];
            QString row =
                QStringLiteral("<tr>\n"
                               " <td class=\"{P}tablelabel\">\n"
                               "&nbsp;{LABEL}\n"
                               "&nbsp;</td>\n"
                               " <td>\n"
                               "&nbsp;<input class=\"{P}tablefield\" type=\"text\" name=\"{S}\" "
                               "value=\"<%=HtmlText(Search{k})%>\" size=\"{LEN}\" "
                               "aria-label=\"{NAME}\">\n"
                               " </td>\n");
            // Only fields before the last get Or/And radios; the last field's operator therefore
            // always falls back to "OR" in searchOperators.
            if (k < M)
                row += QStringLiteral(" <td class=\"{P}tablelabel\">\n"
                                      "<label>Or<input type=\"radio\" name=\"{S}_Operator\" "
                                      "value=\"OR\" "
                                      "class=\"{P}tablelabel\"<%=Search{k}_Operator_ORvar%>>"
                                      "</label>\n"
                                      "<label>And <input type=\"radio\" name=\"{S}_Operator\" "
                                      "value=\"AND\" "
                                      "class=\"{P}tablelabel\"<%=Search{k}_Operator_ANDvar%>>"
                                      "</label>\n"
                                      " </td>\n");
            row += QStringLiteral("</tr>");
            // The input name is the HTML-encoded field name, which is the same name searchValues
            // reads from the query string.
            lines << Fill(row, {{QStringLiteral("P"), kind_.prefix},
                                {QStringLiteral("LABEL"), FieldLabelHtml(p_, S)},
                                {QStringLiteral("NAME"), HtmlEncode(FieldLabel(p_, S))},
                                {QStringLiteral("S"), HtmlEncode(S)},
                                {QStringLiteral("k"), QString::number(k)},
                                {QStringLiteral("LEN"), searchWidth(S)}})
                         .split(QLatin1Char('\n'));
        }
        return lines;
    }

    // ------------------------------------------------------------ section D

    // The VBScript that begins a LIKE condition on a column, ending inside
    // an open string. On PostgreSQL the page asks the server whether the
    // column's type has a LIKE of its own (an enum or json has none).
    QString likeColumn(const QString& S) const {
        // For any other database, the text opens a VBScript string with the quoted column and
        // leaves it open.
        if (project::SourceDatabase(p_) != project::SqlDatabase::PostgreSql)
            return QLatin1Char('"') + sqlName(S);
        // On PostgreSQL the column text comes from SqlLikeColumn at request time, and the string
        // is reopened with +" so that the caller can append " LIKE ...".
        return QStringLiteral("SqlLikeColumn(conntemp, \"") + tableName() +
               QStringLiteral("\", \"") + sqlName(S) + QStringLiteral("\")+\"");
    }

    // Each condition ends with its own field's operator and a space, so the conditions follow each
    // other in search-field order.
    QStringList conditions() const {
        QStringList lines;
        for (int k = 1; k <= search_.size(); ++k) {
            const QString& S = search_[k - 1];
            const QString value = QStringLiteral("Search%1").arg(k);
            const QString op = QStringLiteral("+\" \"+ Search%1_Operator + \" \"").arg(k);
            // Every page field with the search name adds a condition, so a search name that is no
            // page field adds none, and a name that occurs twice adds two.
            for (int i = 1; i <= g_.fieldCount(); ++i) {
                if (g_.fieldName(i) != S)
                    continue;
                const QString type = g_.fieldType(i);
                // A value of "" or "*" adds no condition and no check for that field.
                lines << QStringLiteral(" If (%1<>\"\") And (%1 <> \"*\") then").arg(value);
                lines << CheckedAppend(
                    QStringLiteral("  "), value, type,
                    [&](const QString& word) {
                        // Text types still pass the type-word checks. A value of "abc" becomes the
                        // pattern "%abc%", passed through SqlLikePattern.
                        if (IsTextType(type))
                            return likeColumn(S) +
                                   QStringLiteral(" LIKE \"+SqlLikePattern(\"%\"+") + value +
                                   QStringLiteral("+\"%\")") + op;
                        // Other types compare for equality, using the literal built for whichever
                        // word accepted the value.
                        return QLatin1Char('"') + sqlName(S) + QStringLiteral("=\"+SqlLiteral(") +
                               value + QStringLiteral(", \"") + word + QStringLiteral("\")") + op;
                    },
                    QStringLiteral("BadTerm"), S);
                lines << QStringLiteral(" End if");
            }
        }
        return lines;
    }

    // ------------------------------------------------------------ sections E, G

    // The key column of the result header and of a row, when it is shown.
    QStringList keyColumn(const QString& content) const {
        // Without eShowKeyInListView both the key header and the key cell are empty, so the
        // columns stay aligned.
        if (!p_.eShowKeyInListView)
            return {};
        return {CellStart, QStringLiteral("  Response.write ") + content, CellEnd};
    }
    QStringList keyHeader() const {
        return keyColumn(QLatin1Char('"') + htmlName(K_) + QLatin1Char('"'));
    }

    // Every page field gets a header cell, the key included; its label is HTML-encoded and then
    // made safe for a VBScript string.
    QStringList headerCells() const {
        QStringList lines;
        for (int i = 1; i <= g_.fieldCount(); ++i)
            lines << QStringLiteral(" Response.write \"<td align=\"+qu+\"left\"+qu+\" "
                                    "valign=\"+qu+\"top\"+qu+\" "
                                    "class=\"+qu+\"listsave\"+qu+\">\"")
                  << QStringLiteral(" Response.write \"") +
                         VbsText(FieldLabelHtml(p_, g_.fieldName(i))) + QLatin1Char('"')
                  << QStringLiteral(" Response.write \"&nbsp;</td>\"");
        return lines;
    }

    // The key cell, when shown, holds FillEmpty of the record's key value.
    QStringList keyCell() const {
        return keyColumn(QStringLiteral("FillEmpty(rs(\"") + VbsText(K_) + QStringLiteral("\"))"));
    }

    // What a row shows of a field, HTML-encoded (a VBScript expression).
    QString shownValue(int i) const {
        // MEMO values get " " appended before FillEmpty, number values go through FillEmptyNumber
        // and then HtmlText, and all others go through FillEmpty alone.
        const QString type = g_.fieldType(i);
        const QString rsF =
            QStringLiteral("rs(\"") + VbsText(g_.fieldName(i)) + QStringLiteral("\")");
        if (type == QLatin1String("MEMO"))
            return QStringLiteral("FillEmpty(") + rsF + QStringLiteral("+\" \")");
        return IsNumberType(type)
                   ? QStringLiteral("HtmlText(FillEmptyNumber(") + rsF + QStringLiteral("))")
                   : QStringLiteral("FillEmpty(") + rsF + QLatin1Char(')');
    }

    // The text box of a field in a row; without a name it is shown read-only
    // and not sent.
    QString rowInput(int i, bool named) const {
        const QString type = g_.fieldType(i);
        const QString value = shownValue(i);
        QString size, limit;
        // MEMO boxes are 50 wide with no maxlength. Other boxes take their width from the field
        // size, and get a maxlength only when named and when InputLimit gives one.
        if (type == QLatin1String("MEMO")) {
            size = QStringLiteral("50");
        } else {
            size = VbsText(HtmlEncode(InputWidth(g_.fieldSize(i))));
            if (const std::optional<int> n = InputLimit(type, g_.fieldSize(i)); n && named)
                limit = QStringLiteral("\"+qu+\" maxlength=\"+qu+\"%1").arg(*n);
        }
        // A box without a name is written "readonly" and is not sent, so the save loop sees no
        // value for it; the form attribute ties every box to its row's form.
        return QStringLiteral("Response.write \"<input class=\"+qu+varclass+qu+\"  "
                              "type=\"+qu+\"text\"+qu+\"") +
               (named ? QStringLiteral(" name=\"+qu+\"db_") + htmlName(g_.fieldName(i)) +
                            QStringLiteral("\"+qu+\"")
                      : QString()) +
               QStringLiteral(" value=\"+qu+") + value + QStringLiteral("+qu+\" size=\"+qu+\"") +
               size + limit + QStringLiteral("\"+qu+\" aria-label=\"+qu+\"") +
               VbsText(HtmlEncode(FieldLabel(p_, g_.fieldName(i)))) + QStringLiteral("\"+qu+\"") +
               RowForm + (named ? QStringLiteral(">\"") : QStringLiteral(" readonly>\""));
    }

    // The value a sent box showed, so that a save writes only what the
    // visitor changed.
    QStringList shownInput(int i) const {
        // Hidden copies are written only when saving is allowed; they are what saveCommand
        // compares the sent value with.
        if (!p_.eAllowSaveRecords)
            return {};
        return {
            QStringLiteral("Response.write \"<input type=\"+qu+\"hidden\"+qu+\" name=\"+qu+\"") +
            RowShownPrefix + htmlName(g_.fieldName(i)) + QStringLiteral("\"+qu+\" value=\"+qu+") +
            shownValue(i) + QStringLiteral("+qu+\"") + RowForm + QStringLiteral(">\"")};
    }

    // Each field gets exactly one cell; the choice below decides only whether its box is sent.
    QStringList rowCells() const {
        QStringList lines;
        for (int i = 1; i <= g_.fieldCount(); ++i) {
            const QString F = g_.fieldName(i);
            lines << CellStart;
            // The key is shown read-only and never sent, which matches the save loop skipping it.
            if (F == K_) {
                lines << rowInput(i, false);
            } else if (const QString t = CheckedTypeWord(g_.fieldType(i));
                       t == QLatin1String("MEMO") || t == QLatin1String("TEXT")) {
                // A one-line box drops the line breaks of a text, so a save
                // would flatten them.
                const QString rsF = QStringLiteral("rs(\"") + VbsText(F) + QStringLiteral("\")");
                // A text value that contains CR or LF is shown read-only, with no hidden copy, so
                // a save cannot flatten its line breaks; any other text gets a named box and its
                // shown copy.
                lines << QStringLiteral("  If (InStr(%1 & \"\", vbCr) > 0) Or (InStr(%1 & \"\", "
                                        "vbLf) > 0) Then")
                             .arg(rsF)
                      << rowInput(i, false) << QStringLiteral("  Else") << rowInput(i, true)
                      << shownInput(i) << QStringLiteral("  End if");
            } else {
                // Non-text fields always get a named box and, when saving is allowed, their shown
                // copy.
                lines << rowInput(i, true) << shownInput(i);
            }
            lines << CellEnd;
        }
        return lines;
    }

    QStringList saveButton() const {
        if (!p_.eAllowSaveRecords)
            return {};
        // A submit button bound to the row's form through RowForm, so it sends that row's controls
        // only.
        return {QStringLiteral("  Response.write \"<input class=\"+qu+\"listsave\"+qu+\" "
                               "type=\"+qu+\"submit\"+qu+\" value=\"+qu+\"Save\"+qu+\"") +
                RowForm +
                QStringLiteral(" \" "
                               "+ShowTextOnPic(\"Click to save your changes\")+\">\"")};
    }

    // Sets the row form's dbcmd to the command and submits it; this.form resolves through the
    // button's form attribute to the row's form.
    static QString rowButton(const QString& cssClass, const QString& caption, const QString& tip,
                             const QString& command) {
        return Fill(QStringLiteral("Response.write \"<input class=\"+qu+\"{C}\"+qu+\" "
                                   "type=\"+qu+\"button\"+qu+\" value=\"+qu+\"{V}\"+qu+\"{F} \" "
                                   "+ShowTextOnPic(\"{T}\")+\" onClick "
                                   "=\"+qu+\"this.form.dbcmd.value ='{D}';this.form.submit();\"+qu+"
                                   "\">\""),
                    {{QStringLiteral("C"), cssClass},
                     {QStringLiteral("V"), caption},
                     {QStringLiteral("T"), tip},
                     {QStringLiteral("D"), command},
                     {QStringLiteral("F"), RowForm}});
    }

    QStringList deleteButton() const {
        if (!p_.eAllowDeleterecs)
            return {};
        // Sends "delete", which the page's delete command checks against KeyOk before it runs.
        return {rowButton(QStringLiteral("listbutdelete"), QStringLiteral("Delete"),
                          QStringLiteral("Click to delete this record"), QStringLiteral("delete"))};
    }

    QStringList newButton() const {
        if (!p_.eAllowAddRecords)
            return {};
        // Sends "new", which the page answers by redirecting to the form page with cmd=New.
        return {rowButton(QStringLiteral("listbutnew"), QStringLiteral("New"),
                          QStringLiteral("Click to create a new record record"),
                          QStringLiteral("new"))};
    }

    // ------------------------------------------------------------ section I

    // Only the search page has inputs for the search fields.
    QStringList numberChecks() const {
        // Writes one JavaScript check for each search field of a number type. "*" passes, and so
        // does a value isNaN accepts as a number.
        if (!isSearch_)
            return {};
        QStringList lines;
        // Search fields whose page type is not a number type, or which are no page field at all,
        // get no check.
        for (const QString& S : search_) {
            if (!IsNumberType(typeOf(S)))
                continue;
            // The leading newline gives each check an empty line before it once the text is split
            // into lines.
            lines << Fill(QStringLiteral(
                              "\n"
                              "thisform.elements['{S}'].className='';\n"
                              "if ((isNaN(thisform.elements['{S}'].value)) && "
                              "(thisform.elements['{S}'].value != '*'))\n"
                              "{\n"
                              "strError = strError + '-Search field must be a number\\n'\n"
                              "intError = 1;\n"
                              "thisform.elements['{S}'].focus();\n"
                              "thisform.elements['{S}'].select();\n"
                              "thisform.elements['{S}'].className='NotCorrectFillout';\n"
                              "}"),
                          {{QStringLiteral("S"), JsEncode(S)}})
                         .split(QLatin1Char('\n'));
        }
        return lines;
    }

    // g_ and p_ are references into the caller's Generation, so the writer is used only inside
    // CreateListOrSearchPage.
    const Generation& g_;
    const project::Project& p_;
    const PageKind& kind_;
    bool isSearch_;
    // The key column's plain name, quoted, encoded or made safe for a string where each use needs
    // it.
    QString K_;
    // The names of the chosen search fields; position k - 1 here is Search{k} on the page.
    QStringList search_;
    QString basename_;
    // The rows per page as digits, from DefaultRecordsPerPage, so always between 1 and 1000.
    QString recs_;
};

} // namespace

// Accepts only 1 to 4 digits after trimming, with a value from 1 to 1000. For example, " 20 "
// gives 20, while "0", "1500", "5000", "abc" and "" all give 5.
int DefaultRecordsPerPage(const QString& option) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = option.trimmed();
    if (!digits.match(t).hasMatch())
        return 5;
    const int n = t.toInt();
    return n >= 1 && n <= 1000 ? n : 5;
}

// Builds the file and writes it in full before Publish, so a publish row is added only after Close
// returns.
void CreateListOrSearchPage(Generation& g, bool IsSearch) {
    const ListPageWriter writer(g, IsSearch);
    generator::PageFile out(writer.path());
    writer.write(out);
    out.Close();
    g.Publish(writer.path(), writer.description());
}

// The list page: no search rows or number checks.
void CreateListPage(Generation& g) {
    CreateListOrSearchPage(g, false);
}

// The search page: the same writer, with the search rows, conditions, dims and number checks
// filled.
void CreateSearchPage(Generation& g) {
    CreateListOrSearchPage(g, true);
}

} // namespace pages
