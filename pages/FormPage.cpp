#include "pages/FormPage.h"

#include "generator/Encode.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "pages/FormLayout.h"
#include "project/FieldProperties.h"

namespace pages {

using generator::VbsString;
using generator::VbsText;
using project::Generation;
namespace Slot = project::FieldSlot;

QString CheckedTypeWord(const QString& typeWord) {
    static const QStringList known = {
        QStringLiteral("TEXT"),     QStringLiteral("MEMO"),     QStringLiteral("NUMBER"),
        QStringLiteral("CURRENCY"), QStringLiteral("DATETIME"), QStringLiteral("BOOLEAN"),
    };
    return known.contains(typeWord) ? typeWord : QStringLiteral("TEXT");
}

namespace {

// One chosen field as the script writes it.
struct Field {
    QString name;    // as stored
    QString F;       // inside a VBScript literal
    QString FSQL;    // quoted for the dialect, inside a VBScript literal
    QString T;       // the checked type word
    QString V;       // the expression that reads the value sent
    QString DEFAULT; // the new record's value
    QString YES1, YES2;
    bool boxes = false; // shown as a group of check boxes
    QString CTL;        // how its control sends a text back: "line", "area" or ""
    QString LIMIT;      // the most characters its joined values take, "0" for any
};

// The value of a new record's field: its default text as a literal, the
// current date and time when the field asks for it, else "".
QString defaultOf(const Generation& g, const QString& name) {
    if (g.p.fieldColumn(name) == 0)
        return QStringLiteral("\"\"");
    if (g.p.fieldText(name, Slot::FillWithCurrentDate) == QLatin1String("1"))
        return QStringLiteral("Formatdatetime(now(),0)");
    const QString text = g.p.fieldText(name, Slot::DefaultValue);
    return text.trimmed().isEmpty() ? QStringLiteral("\"\"") : VbsString(text);
}

std::vector<Field> fieldsOf(const Generation& g) {
    std::vector<Field> out;
    for (int i = 1; i <= g.fieldCount(); ++i) {
        Field f;
        f.name = g.fieldName(i);
        if (f.name.isEmpty())
            continue; // a chosen field the table no longer has
        f.F = VbsText(f.name);
        f.FSQL = VbsText(g.quoteName(f.name));
        f.T = CheckedTypeWord(g.fieldType(i));
        f.V = f.T == QLatin1String("DATETIME")
                  ? QStringLiteral("GetDateTimeResponse(\"") + f.F + QStringLiteral("\")")
                  : QStringLiteral("RequestValue(\"") + f.F + QStringLiteral("\")");
        f.DEFAULT = defaultOf(g, f.name);
        f.YES1 = VbsString(g.p.fieldText(f.name, Slot::YesNoFirstValue));
        f.YES2 = VbsString(g.p.fieldText(f.name, Slot::YesNoSecondValue));
        const Widget w = ChooseWidget(g, i);
        f.boxes = w == Widget::CheckBoxes;
        if (w == Widget::TextBox || w == Widget::Currency)
            f.CTL = QStringLiteral("line");
        else if (w == Widget::TextArea)
            f.CTL = QStringLiteral("area");
        if (f.boxes) {
            f.V = QStringLiteral("BoxesValue(\"") + f.F + QStringLiteral("\")");
            f.LIMIT = QString::number(InputLimit(g.fieldType(i), g.fieldSize(i)).value_or(0));
        }
        out.push_back(f);
    }
    return out;
}

// The statement that reads, on the insert's own connection, the key the
// database gave the record just inserted; "" where none can be read. Only a
// numeric key is one the database counts out. SQLite reads the key of the
// row the insert made, so a key that is not the row id still names it.
QString insertedKeyQuery(const Generation& g) {
    if (CheckedTypeWord(g.MainKeyType) != QLatin1String("NUMBER"))
        return QString();
    switch (project::SourceDatabase(g.p)) {
    case project::SqlDatabase::Access:
    case project::SqlDatabase::SqlServer:
        return QStringLiteral("SELECT @@IDENTITY");
    case project::SqlDatabase::MySql:
        return QStringLiteral("SELECT LAST_INSERT_ID()");
    case project::SqlDatabase::PostgreSql:
        return QStringLiteral("SELECT lastval()");
    case project::SqlDatabase::Sqlite:
        return QStringLiteral("SELECT ") + g.quoteName(g.p.eListOfIndex) +
               QStringLiteral(" FROM ") + g.quoteTable(g.p.eDatabases) +
               QStringLiteral(" WHERE rowid = last_insert_rowid()");
    default:
        return QString();
    }
}

// The connection argument of the connect line: from its first blank on.
QString connectionArgument(const QString& connectLine) {
    const qsizetype blank = connectLine.indexOf(QLatin1Char(' '));
    return blank < 0 ? QStringLiteral(" \"\"") : connectLine.mid(blank);
}

class ScriptWriter {
public:
    ScriptWriter(const Generation& g, ScriptUse use) : g_(g), use_(use) {
        const QString& key = g.p.eListOfIndex;
        KEY_ = VbsText(key);
        KEYSQL_ = VbsText(g.quoteName(key));
        KEYURL_ = generator::UrlEncode(key);
        KT_ = CheckedTypeWord(g.MainKeyType);
        TABLE_ = VbsText(g.quoteTable(g.p.eDatabases));
        INSERTEDKEY_ = insertedKeyQuery(g);
        SORT_ = VbsText(g.SqlSort);
        NAME_ = VbsText(project::OutputBase(g.AspFileName));
        fields_ = fieldsOf(g);
    }

    QStringList write() {
        opening();
        if (use_ == ScriptUse::FormPage && !g_.p.eGraphichFieldName.isEmpty() &&
            g_.p.eAllowSaveRecords)
            pictureBranch();
        connection();
        tokenGuard();
        rights();
        put(0, "Select Case cmd");
        blank();
        saveNew();
        save();
        navigation();
        del();
        newAndCopy();
        fromList();
        put(0, "End Select");
        blank();
        copyBack();
        return lines_;
    }

private:
    const Generation& g_;
    ScriptUse use_;
    QString KEY_, KEYSQL_, KEYURL_, KT_, TABLE_, SORT_, NAME_;
    QString INSERTEDKEY_; // as SQL text, "" when the database gives none
    std::vector<Field> fields_;
    QStringList lines_;

    void put(int indent, const QString& text, const Field* f = nullptr) {
        static const Field none;
        const Field& x = f ? *f : none;
        lines_ << QString(indent, QLatin1Char(' ')) +
                      generator::Fill(text, {{QStringLiteral("KEY"), KEY_},
                                             {QStringLiteral("KEYSQL"), KEYSQL_},
                                             {QStringLiteral("KEYURL"), KEYURL_},
                                             {QStringLiteral("KT"), KT_},
                                             {QStringLiteral("TABLE"), TABLE_},
                                             {QStringLiteral("SORT"), SORT_},
                                             {QStringLiteral("NAME"), NAME_},
                                             {QStringLiteral("F"), x.F},
                                             {QStringLiteral("FSQL"), x.FSQL},
                                             {QStringLiteral("T"), x.T},
                                             {QStringLiteral("V"), x.V},
                                             {QStringLiteral("DEFAULT"), x.DEFAULT},
                                             {QStringLiteral("YES1"), x.YES1},
                                             {QStringLiteral("YES2"), x.YES2},
                                             {QStringLiteral("LIMIT"), x.LIMIT},
                                             {QStringLiteral("CTL"), x.CTL}});
    }
    void raw(const QString& line) { lines_ << line; }
    void blank() { lines_ << QString(); }
    // An empty line that the code window leaves out.
    void pageBlank() {
        if (use_ == ScriptUse::FormPage)
            blank();
    }

    bool isKey(const Field& f) const { return f.name == g_.p.eListOfIndex; }
    // The picture field holds a name the upload made; only the upload
    // writes it (a typed name would let the picture delete reach any file).
    bool isPicture(const Field& f) const { return f.name == g_.p.eGraphichFieldName; }
    // The new record's key is typed by the visitor and written by the insert.
    bool manualKey() const {
        return g_.p.eUniqueKeyManuel && (g_.MainKeyType == QLatin1String("TEXT") ||
                                         g_.MainKeyType == QLatin1String("NUMBER"));
    }

    void opening() {
        put(0, "<%");
        blank();
        put(0, "On Error Resume Next");
        put(0, "cmd = RequestValue(\"cmd\")");
        // The key the request names, as stored: the browser sent it encoded
        // and the request hands it back decoded.
        put(0, "ReqKey = RequestValue(\"{KEY}\")");
        put(0, "BadField = \"\"");
        put(0, "Failed = False");
        // What the database found for the key: nothing yet.
        put(0, "Set Look = New KeyLookUp");
        // A note the command before left for this page, shown once.
        put(0, "DoneText = Session(AppKey(\"Done\"))");
        put(0, "If DoneText <> \"\" Then Session(AppKey(\"Done\")) = \"\"");
        blank();
    }

    void pictureBranch() {
        put(0, "If cmd<>\"New\" And cmd<>\"Copy\" Then ");
        raw(QStringLiteral(" Path= Mid(server.mappath(Request.ServerVariables(\"PATH_INFO\")),1,"
                           "instrrev(server.mappath(Request.ServerVariables(\"PATH_INFO\")),\"\\\""
                           "))+\"") +
            VbsText(g_.p.eLocationOfPicfilesOnServer) + QLatin1Char('"'));
        put(1, "Path = Replace(Path,\"/\",\"\\\")");
        const bool numericKey = KT_ == QLatin1String("NUMBER") || KT_ == QLatin1String("CURRENCY");
        // Values that may hold braces are added after the placeholders are filled.
        // The upload names the picture itself, once it found the record.
        put(1, "VORNUpload \"{NAME}form.asp\",\"cmd=Fromlist&{KEYURL}=\"+UrlText(ReqKey),path, "
               "\"\",");
        lines_.last() += connectionArgument(g_.p.eFinalDSN) + QLatin1Char(',') +
                         VbsString(g_.p.eDatabases) + QLatin1Char(',') +
                         VbsString(g_.p.eListOfIndex) + QStringLiteral(", ReqKey, ") +
                         VbsString(g_.p.eGraphichFieldName) + QStringLiteral(",viewstr,") +
                         (numericKey ? QStringLiteral("True") : QStringLiteral("False"));
        put(0, "End If ");
    }
    void connection() {
        put(0, "Set conntemp = server.CreateObject(\"adodb.Connection\")");
        raw(g_.p.eFinalDSN);
        pageBlank();
        put(2, "Function CountRecs(TableName, FieldName, NoOfRecs)");
        put(3, "SqlStrCount = \"Select Count(\" + FieldName + \") As NoOfRecs From \" + TableName");
        put(3, "Set rscount = conntemp.Execute(SqlStrCount)");
        put(3, "NoOfRecs = CLng(rscount(\"NoOfRecs\"))");
        put(3, "CountRecs = A");
        put(3, "rscount.Close");
        put(2, "End Function");
        blank();
        for (const QString& line :
             generator::TemplateLines(QStringLiteral("formpage_functions.vbs")))
            raw(line);
        if (!INSERTEDKEY_.isEmpty())
            for (const QString& line :
                 generator::TemplateLines(QStringLiteral("formpage_insertedkey.vbs")))
                raw(line);
        for (const QString& line : FormCheckFunction(g_))
            raw(line);
        blank();
    }

    // Commands that change data are taken only from the page's own form: a
    // post with the session's token. Anything else (a link or a form on
    // another site) shows the record and changes nothing.
    void tokenGuard() {
        put(0, "If cmd = \"Save\" Or cmd = \"SaveNew\" Or cmd = \"Del\" Then");
        put(1, "If CommandTokenOk() <> True Then");
        put(2, "cmd = \"Fromlist\"");
        put(2, "Refuse TokenRefusalText()");
        put(1, "End If");
        put(0, "End If");
        blank();
    }

    // Commands the project's record rights do not allow become a plain
    // showing of the record the request names, with the reason reported.
    void rights() {
        const project::Project& p = g_.p;
        bool any = false;
        auto refuse = [&](const char* condition, const char* text) {
            put(0, condition);
            put(1, "cmd = \"Fromlist\"");
            lines_ << QStringLiteral(" Refuse ") + VbsString(QString::fromLatin1(text));
            put(0, "End If");
            any = true;
        };
        if (!p.eAllowSaveRecords)
            refuse("If cmd = \"Save\" Then", "You are not allowed to save records");
        if (!p.eAllowAddRecords) {
            refuse("If cmd = \"New\" Then", "You are not allowed to add records");
            if (p.eAllowCopyRecords)
                refuse("If cmd = \"SaveNew\" And Session(AppKey(\"NewFrom\")) <> \"Copy\" Then",
                       "You are not allowed to add records");
            else
                refuse("If cmd = \"SaveNew\" Then", "You are not allowed to add records");
        }
        if (!p.eAllowCopyRecords)
            refuse("If cmd = \"Copy\" And Session(AppKey(\"Retry\")) <> \"yes\" Then",
                   "You are not allowed to copy records");
        if (!p.eAllowDeleterecs)
            refuse("If cmd = \"Del\" Then", "You are not allowed to delete records");
        if (any)
            blank();
    }

    // Runs the statement in SqlStr; an error left by an earlier statement is
    // cleared first, so only this statement's own failure counts.
    void execute(int indent) {
        put(indent, "Err.Clear");
        put(indent, "conntemp.Execute (SqlStr)");
        keepError(indent);
    }

    // The error of the statement just run goes to the session, where the
    // page's error block reports it once.
    void keepError(int indent) {
        put(indent, "If Err <> 0 Then");
        put(indent + 1, "Session(AppKey(\"Err\")) = Err.Number");
        put(indent + 1, "Session(AppKey(\"Description\")) = Err.Description");
        put(indent + 1, "Session(AppKey(\"HelpContext\")) = Err.HelpContext");
        put(indent + 1, "Session(AppKey(\"HelpFile;\")) = Err.HelpFile");
        put(indent + 1, "Session(AppKey(\"Source\")) = Err.Source");
        put(indent + 1, "Failed = True");
        put(indent + 1, "Err.Clear");
        put(indent, "End If");
    }

    // Reads the value sent for the field into v; v starts empty, so a read
    // that fails never leaves the previous field's value behind.
    void readValue(const Field& f) {
        put(1, "v = \"\"");
        put(1, "v = {V}", &f);
    }

    // The check of one field's value; its lines follow until "End If".
    void checkValue(int indent, const Field& f) {
        if (f.T == QLatin1String("BOOLEAN"))
            put(indent, "If YesNoOk(\"{F}\", v, {YES1}, {YES2}) Then", &f);
        else
            put(indent, "If ValueOk(\"{F}\", v, \"{T}\") Then", &f);
    }

    // A bad value, then the checks of the form's check script; the lines of
    // the write follow. A key that is no key, when `key` says so, first.
    void refuseBadField(int indent, bool key = false) {
        put(indent, "CheckText = FormCheckText()");
        if (key) {
            put(indent, "If Look.Outcome = \"invalid\" Then");
            refuseLookUp(indent + 1);
            put(indent, "ElseIf BadField <> \"\" Then");
        } else {
            put(indent, "If BadField <> \"\" Then");
        }
        put(indent + 1, "Refuse \"The value of the field \" + BadField + \" can not be saved\"");
        put(indent, "ElseIf CheckText <> \"\" Then");
        put(indent + 1, "Refuse CheckText");
    }

    void saveNew() {
        put(0, "Case \"SaveNew\"");
        // The key of the new record: as typed, else as the database gave it.
        put(1, "NewKey = \"\"");
        put(1, "FieldStr=\" (\"");
        put(1, "ValueStr = \" VALUES (\"");
        if (manualKey()) {
            // An empty key names no record: the insert is refused below.
            put(1, "If \"\" & ReqKey <> \"\" Then");
            put(2, "If ValueOk(\"{KEY}\", ReqKey, \"{KT}\") Then");
            put(3, "FieldStr=FieldStr+ \"{KEYSQL}, \"");
            put(3, "ValueStr=ValueStr+SqlKeyLiteral(ReqKey, \"{KT}\")+\", \"");
            put(3, "NewKey = ReqKey");
            put(2, "End if");
            put(1, "End if");
        }
        for (const Field& f : fields_) {
            if ((manualKey() && isKey(f)) || isPicture(f))
                continue; // written once, as the key; or by the upload
            readValue(f);
            put(1, "If v<>\"\" Then");
            // Ticked boxes join their values: they must fit the field.
            const int in = f.boxes ? 3 : 2;
            if (f.boxes)
                put(2, "If FitsField(\"{F}\", v, {LIMIT}) Then", &f);
            checkValue(in, f);
            put(in + 1, "FieldStr=FieldStr+ \"{FSQL}, \"", &f);
            // The key goes in as typed, so that the record is found by it.
            put(in + 1,
                isKey(f) ? "ValueStr=ValueStr+SqlKeyLiteral(v, \"{T}\")+\", \""
                         : "ValueStr=ValueStr+SqlLiteral(v, \"{T}\")+\", \"",
                &f);
            if (isKey(f))
                put(in + 1, "NewKey = v");
            put(in, "End if");
            if (f.boxes)
                put(2, "End if");
            put(1, "End if");
        }
        put(1, "NoValue = (FieldStr = \" (\")");
        put(1, "FieldStr = Mid(FieldStr, 1, Len(FieldStr) - 2) + \")\"");
        put(1, "ValueStr = Mid(ValueStr, 1, Len(ValueStr) - 2) + \")\"");
        put(1, "SqlStr = \"Insert Into {TABLE}\" + FieldStr + ValueStr");
        refuseBadField(1);
        // An insert that names no column is no statement at all.
        put(1, "ElseIf NoValue Then");
        put(2, "Refuse \"The new record is empty: enter a value in at least one field\"");
        if (manualKey()) {
            put(1, "ElseIf \"\" & ReqKey = \"\" Then");
            put(2, "Refuse NewKeyMissingText(\"{KEY}\")");
        }
        put(1, "Else");
        execute(2);
        if (!INSERTEDKEY_.isEmpty())
            lines_ << QStringLiteral("  If Failed = False And NewKey = \"\" Then NewKey = "
                                     "InsertedKey(conntemp, ") +
                          VbsString(INSERTEDKEY_) + QLatin1Char(')');
        put(1, "End If");
        put(1, "conntemp.Close");
        put(1, "Set conntemp = Nothing");
        // A refused or failed insert shows the copy form with what was typed.
        put(1, "If Failed Then");
        if (manualKey())
            put(2, "Session(FieldKey(\"{KEY}\")) = ReqKey");
        for (const Field& f : fields_)
            if (!(manualKey() && isKey(f)))
                put(2, "Session(FieldKey(\"{F}\")) = {V}", &f);
        put(2, "Session(AppKey(\"Retry\")) = \"yes\"");
        put(2, "response.redirect \"{NAME}form.asp?cmd=Copy&{KEYURL}=\" + UrlText(ReqKey)");
        put(1, "End If");
        // The record just inserted; the last in the sort order only when its
        // key is not known.
        put(1, "If NewKey <> \"\" Then response.redirect \"{NAME}form.asp?cmd=Fromlist&{KEYURL}=\" "
               "+ UrlText(NewKey)");
        put(1, "response.redirect \"{NAME}form.asp?cmd=Last\"");
        pageBlank();
    }

    // What the database finds for the key the request names (Look): its
    // record with the key as stored, several, none, an invalid key or a
    // refusal.
    void lookUp(int indent) {
        put(indent, "Set Look = LookUpKey(conntemp, \"{TABLE}\", \"{KEYSQL}\", ReqKey, \"{KT}\")");
        put(indent, "StoredKey = Look.StoredKey");
    }

    // A command whose look-up found no one record to change runs no write;
    // the page's error block tells why.
    void refuseLookUp(int indent) {
        put(indent, "KeepKeyLookUp Look, \"{KEY}\", ReqKey");
        put(indent, "Failed = True");
    }

    // Counts the records and walks to the one whose stored key the database
    // found (lookUp); a miss leaves the record set at its end. A key that is
    // not empty asks for that record and no other. A key that is invalid, or
    // whose look-up the server refused, is looked for no further.
    void locate() {
        put(1, "KeyAsked = (CStr(ReqKey & \"\") <> \"\")");
        put(1, "If Look.Outcome <> \"invalid\" And Look.Outcome <> \"refused\" Then");
        put(2, "KeyWanted = KeyMatchText(StoredKey, \"{KT}\")");
        put(2, "Session(AppKey(\"CurRec\")) = 1");
        put(2, "Err.Clear");
        put(2, "SqlStr1 = \"SELECT Count({KEYSQL}) As TotalCount From {TABLE}\"");
        put(2, "Set Rs1 = conntemp.Execute(SqlStr1)");
        put(2, "If Err.Number = 0 Then Session(AppKey(\"NumOfRecs\")) = CLng(Rs1(\"TotalCount\"))");
        put(2, "If Err.Number = 0 Then Rs1.Close");
        put(2, "Set Rs1 = Nothing");
        put(2, "SqlStr = \"SELECT * FROM {TABLE}{SORT}\"");
        put(2, "If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)");
        put(2, "If Err.Number = 0 Then");
        put(3, "Do While KeyDiffers(rs, \"{KEY}\", KeyWanted, \"{KT}\")");
        put(4, "Session(AppKey(\"CurRec\")) = Session(AppKey(\"CurRec\")) + 1");
        put(4, "rs.MoveNext");
        put(4, "If Err.Number <> 0 Then Exit Do");
        put(3, "Loop");
        put(2, "End If");
        // A count or walk the server refused shows no record, with its
        // message, unless a command before it told something of its own: a
        // refusal stays the error block's word, and a write or picture
        // command that went through is not told as failed. A record found
        // that the walk no longer reaches went meanwhile.
        put(2, "If Err.Number <> 0 Then");
        put(3, "KeepLookUpRefusal Look");
        put(3, "If Failed <> True And Session(AppKey(\"Err\")) = 0 Then");
        put(4, "If cmd = \"Save\" Or viewstr <> \"\" Then");
        put(5, "DoneText = NotLookedUpAgainText(\"{KEY}\", ReqKey, cmd = \"Save\", Look.Message)");
        put(4, "Else");
        put(5, "KeepKeyLookUp Look, \"{KEY}\", ReqKey");
        put(4, "End If");
        put(3, "End If");
        put(2, "ElseIf AtEnd(rs) Then");
        put(3, "Look.Outcome = \"none\"");
        put(2, "End If");
        put(1, "End If");
    }

    void save() {
        put(0, "Case \"Save\"");
        lookUp(1);
        // The values shown belong to the record saved only when the session
        // still shows that record.
        put(1, "Shown = False");
        put(1, "If Look.Outcome = \"found\" Then Shown = (CStr(Session(FieldKey(\"{KEY}\"))) = "
               "CStr(StoredKey))");
        put(1, "Assigned = 0");
        put(1, "SqlStr = \"UPDATE {TABLE} SET \"");
        for (const Field& f : fields_) {
            if (isKey(f) || isPicture(f))
                continue; // the key is not changed by a save, the picture by the upload
            readValue(f);
            if (f.boxes) {
                saveBoxes(f);
                continue;
            }
            // What the browser sends back for a shown text is not always the
            // text (a reference reads back as the character, a one-line
            // input drops line breaks): sent back as shown, it is the text.
            if (f.T == QLatin1String("TEXT") || f.T == QLatin1String("MEMO"))
                put(1,
                    "If Shown = True And SentAsShown(\"{F}\", Session(FieldKey(\"{F}\")), "
                    "\"{CTL}\") Then v = Session(FieldKey(\"{F}\"))",
                    &f);
            put(1, "If Changed(v, Session(FieldKey(\"{F}\")), \"{T}\", Shown) Then", &f);
            assignChecked(2, f);
            put(1, "End if");
        }
        put(1, "SqlStr = Mid(SqlStr, 1, Len(SqlStr) - 2)");
        // A key that is no key is called so before anything else. A record
        // the database does not find as one record (deleted meanwhile, a key
        // typed, a key several records share) is not saved, and the page
        // says so.
        refuseBadField(1, true);
        put(1, "ElseIf Look.Outcome <> \"found\" Then");
        refuseLookUp(2);
        put(1, "ElseIf Assigned > 0 Then");
        put(2, "SqlStr = SqlStr + \" WHERE {KEYSQL}=\" + SqlKeyLiteral(ReqKey, \"{KT}\")");
        writeRecord(2, "changed", false);
        put(1, "End if");
        locate();
        blank();
    }

    // Runs the statement in SqlStr on the one record of the request's key;
    // one that did not change that record alone (gone meanwhile, several
    // reached, refused) is refused with the reason where `refused` holds.
    // `verb` is what it does to a record; a delete changes the record
    // whatever it holds.
    void writeRecord(int indent, const char* verb, bool deletes,
                     const char* refused = "Written.Outcome <> \"done\"") {
        put(indent, QStringLiteral("Set Written = WriteKeyRecord(conntemp, SqlStr, \"{TABLE}\", "
                                   "\"{KEYSQL}\", SqlKeyLiteral(ReqKey, \"{KT}\"), ") +
                        (deletes ? QStringLiteral("True)") : QStringLiteral("False)")));
        put(indent, QStringLiteral("If ") + QLatin1String(refused) + QStringLiteral(" Then"));
        put(indent + 1, QStringLiteral("KeepKeyWrite Written, \"{KEY}\", ReqKey, \"") +
                            QLatin1String(verb) + QLatin1Char('"'));
        put(indent + 1, "Failed = True");
        put(indent, "End if");
    }

    // A group of check boxes that the visitor cleared empties the field; one
    // with ticked boxes writes their joined values when they fit.
    void saveBoxes(const Field& f) {
        put(1, "If BoxesChanged(v, Session(FieldKey(\"{F}\")), \"{T}\", Shown) Then", &f);
        put(2, "If v = \"\" Then");
        put(3, "Sqlstr=SqlStr+\"{FSQL}=\"+EmptyLiteral(\"{T}\") + \", \"", &f);
        put(3, "Assigned = Assigned + 1");
        put(2, "ElseIf FitsField(\"{F}\", v, {LIMIT}) Then", &f);
        assignChecked(3, f);
        put(2, "End if");
        put(1, "End if");
    }

    // The update's assignment of the value v, when the field takes it.
    void assignChecked(int indent, const Field& f) {
        checkValue(indent, f);
        put(indent + 1, "Sqlstr=SqlStr+\"{FSQL}=\"+SqlLiteral(v, \"{T}\") + \", \"", &f);
        put(indent + 1, "Assigned = Assigned + 1");
        put(indent, "End if");
    }

    void selectAll() {
        put(1, "SqlStr = \"SELECT * FROM {TABLE}{SORT}\"");
        put(1, "Set rs = conntemp.Execute(SqlStr)");
    }
    void count(int indent) { put(indent, "CountRecs \"{TABLE}\", \"{KEYSQL}\", A"); }
    void walkTo(const char* condition) {
        put(1, "a = 1");
        put(1, condition);
        put(2, "a = a + 1");
        put(2, "rs.MoveNext");
        put(1, "Wend");
    }

    void navigation() {
        put(0, "Case \"\"");
        selectAll();
        if (g_.p.eAllowAddRecords) {
            put(1, "If rs.EOF = True Then");
            put(2, "Response.redirect \"{NAME}form.asp?cmd=New\"");
            put(1, "End If");
        }
        count(0);
        put(1, "Session(AppKey(\"NumOfRecs\")) = a");
        put(1, "Session(AppKey(\"CurRec\")) = 1");
        pageBlank();

        put(0, "Case \"First\"");
        count(0);
        put(1, "Session(AppKey(\"NumOfRecs\")) = a");
        put(1, "Session(AppKey(\"CurRec\")) = 1");
        selectAll();
        pageBlank();

        put(0, "Case \"Last\"");
        count(1);
        put(1, "Session(AppKey(\"CurRec\")) = a");
        put(1, "Session(AppKey(\"NumOfRecs\")) = a");
        selectAll();
        walkTo("While (a < Session(AppKey(\"NumOfRecs\"))) And Not AtEnd(rs)");
        blank();

        struct Step {
            const char* name;
            const char* move;
            const char* test;
            const char* wrap;
        };
        const Step steps[] = {
            {"Case \"Prev\"", "Session(AppKey(\"CurRec\")) = Session(AppKey(\"CurRec\")) - 1",
             "If Session(AppKey(\"CurRec\")) <= 0 Then",
             "Session(AppKey(\"CurRec\")) = Session(AppKey(\"NumOfRecs\"))"},
            {"Case \"Next\"", "Session(AppKey(\"CurRec\")) = Session(AppKey(\"CurRec\")) + 1",
             "If Session(AppKey(\"CurRec\")) > Session(AppKey(\"NumOfRecs\")) Then",
             "Session(AppKey(\"CurRec\")) = 1"},
        };
        for (const Step& s : steps) {
            put(0, s.name);
            count(1);
            put(1, "Session(AppKey(\"NumOfRecs\")) = a");
            put(1, s.move);
            put(1, s.test);
            put(2, s.wrap);
            put(1, "End If");
            selectAll();
            walkTo("While Not AtEnd(rs) And a < Session(AppKey(\"CurRec\"))");
            blank();
        }
    }

    void del() {
        put(0, "Case \"Del\"");
        lookUp(1);
        put(1, "RecordHere = False");
        put(1, "If Look.Outcome = \"found\" Then");
        put(2,
            "SqlStr = \"DELETE FROM {TABLE} WHERE {KEYSQL}=\" + SqlKeyLiteral(ReqKey, \"{KT}\")");
        writeRecord(2, "deleted", true,
                    "Written.Outcome <> \"done\" And Written.Outcome <> \"none\"");
        put(2, "RecordHere = (Written.Outcome <> \"none\")");
        // A key that names no record is shown as such below.
        put(1, "ElseIf Look.Outcome <> \"none\" Then");
        refuseLookUp(2);
        put(1, "End if");
        put(1, "conntemp.Close");
        put(1, "Set conntemp = Nothing");
        put(1, "If RecordHere = False And Failed = False Then response.redirect "
               "\"{NAME}form.asp?cmd=Fromlist&{KEYURL}=\" + UrlText(ReqKey)");
        // The record the database deleted for another spelling of its key is
        // named on the next page.
        put(1, "If RecordHere = True And Failed = False Then");
        put(2, "If KeyFoundOtherwise(StoredKey, ReqKey, \"{KT}\") Then "
               "Session(AppKey(\"Done\")) = RecordDeletedText(\"{KEY}\", StoredKey)");
        put(1, "End if");
        put(1, "response.redirect \"{NAME}form.asp\"");
        pageBlank();
    }

    // The new-record form remembers how it was reached, so that an insert
    // started by Copy needs only the copy right.
    void newAndCopy() {
        put(0, "Case \"New\"");
        put(1, "Session(AppKey(\"NewFrom\")) = \"New\"");
        blank();
        put(0, "Case \"Copy\"");
        put(1, "If Session(AppKey(\"Retry\")) <> \"yes\" Then Session(AppKey(\"NewFrom\")) = "
               "\"Copy\"");
        put(1, "Session(AppKey(\"Retry\")) = \"\"");
        blank();
    }

    void fromList() {
        put(0, "Case \"Fromlist\"");
        lookUp(1);
        // A look-up the server refused: its message in the error block, the
        // page's own word where the record would stand.
        put(1, "If Look.Outcome = \"refused\" Then KeepKeyLookUp Look, \"{KEY}\", ReqKey");
        locate();
    }

    // The session's key and each field's value, set to their expressions.
    void setSession(int keyIndent, int fieldIndent, const char* key, const char* field) {
        put(keyIndent, QStringLiteral("Session(FieldKey(\"{KEY}\")) = ") + QLatin1String(key));
        for (const Field& f : fields_)
            put(fieldIndent, QStringLiteral("Session(FieldKey(\"{F}\")) = ") + QLatin1String(field),
                &f);
    }

    void copyBack() {
        put(0, "If cmd <> \"New\" And cmd<>\"Copy\" Then");
        // A key asked for that names no record (deleted meanwhile, or typed)
        // shows no record: the page says so and carries no key, so nothing
        // can be saved or deleted from it.
        // (No record set, or none to show, when the key was looked for no
        // further or its walk was refused.)
        put(1, "Shown = False");
        put(1, "If IsObject(rs) And Look.Outcome <> \"refused\" Then Shown = Not AtEnd(rs)");
        put(1, "RecordMissing = (Shown = False And KeyAsked = True)");
        // No record asked for or found otherwise (a refused command without
        // a key, an unknown command): the first record is shown, so key,
        // position and values agree.
        put(1, "If Shown = False And RecordMissing = False Then");
        put(2, "Set rs = conntemp.Execute(\"SELECT * FROM {TABLE}{SORT}\")");
        count(2);
        put(2, "Session(AppKey(\"NumOfRecs\")) = a");
        put(2, "Session(AppKey(\"CurRec\")) = 1");
        put(2, "Shown = Not AtEnd(rs)");
        if (g_.p.eAllowAddRecords)
            put(2, "If Shown = False Then Response.redirect \"{NAME}form.asp?cmd=New\"");
        put(1, "End If");
        put(1, "If Shown = False Then");
        put(2, "Session(AppKey(\"CurRec\")) = 0");
        setSession(2, 2, "\"\"", "\"\"");
        put(1, "Else");
        setSession(2, 2, "rs(\"{KEY}\")", "rs(\"{F}\")");
        put(1, "End If");
        put(1, "If IsObject(rs) Then rs.Close");
        put(1, "Set rs = Nothing");
        put(0, "End if");
        blank();
        put(0, "If cmd=\"New\" Then");
        setSession(2, 2, "\"\"", "{DEFAULT}");
        put(0, "End If");
        put(0, "conntemp.Close");
        put(0, "Set conntemp = Nothing");
        put(0, "%>");
    }
};

} // namespace

QStringList FormScriptLines(const Generation& g, ScriptUse use) {
    return ScriptWriter(g, use).write();
}

void CreateFormPage(Generation& g) {
    const QString path = project::PageFileName(g.p.eOutputfile, QStringLiteral("form.asp"));
    generator::PageFile out(path);
    generator::WriteIncludeGlobalSub(out);
    out.WriteLines(FormScriptLines(g, ScriptUse::FormPage));
    // The visible page (head, field rows, buttons, checks) follows the script.
    WriteFormLayout(out, g);
    out.Close();
    g.Publish(path, QStringLiteral(
                        "This is form page where you can edit/delete and update your records"));
}

} // namespace pages
