/*
 * Writes the body of the generated record form page and the matching server-side field checks.
 * LayoutWriter goes from top to bottom: head and form start, title row, the done and
 * missing-record rows, an optional manual key row, and one row per field. A picture cell sits
 * beside the first field row when there is a picture field. Then come the button bar, the upload
 * box, the footer and the browser check script. checksOf and rulesOf decide each field's checks
 * once. checkScript and FormCheckFunction both read that same Rule list, so browser and server
 * give the same messages.
 */
#include "pages/FormLayout.h"

#include "generator/Encode.h"
#include "generator/Globalsub.h"
#include "generator/MenuPage.h"
#include "generator/PageHead.h"
#include "generator/Templates.h"
#include "project/FieldProperties.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace pages {

using generator::Fill;
using generator::HtmlEncode;
using generator::JsEncode;
using generator::PageFile;
using generator::VbsString;
using generator::VbsText;
using project::Generation;
namespace Slot = project::FieldSlot;

namespace {

// Opens the branch for the New and Copy commands. Each use is closed by an <%End if%> line, with
// an <%Else%> part where a shown record needs one.
const QString NewMode = QStringLiteral("<%If cmd = \"New\" OR cmd=\"Copy\" Then%>");

// A whole number of at least `low`, else nothing.
std::optional<int> wholeNumber(const QString& text, int low) {
    // The comparison with QString::number(n) rejects text that parses but is not written plainly.
    // For example "05" parses as 5 but gives nothing, and any value below low also gives nothing.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || text != QString::number(n))
        return std::nullopt;
    return n;
}

bool keyIsField(const Generation& g) {
    // Returns true when the key column is one of the chosen fields; an empty key name never
    // matches.
    for (int i = 1; i <= g.fieldCount(); ++i)
        if (!g.p.eListOfIndex.isEmpty() && g.fieldName(i) == g.p.eListOfIndex)
            return true;
    return false;
}

// What the checks of one field are, decided once for the browser and the
// server.
struct Checks {
    QString label;
    bool number = false;
    bool notEmptyNumber = false; // browser only: an empty number is never written
    bool required = false;
    std::optional<int> minLength, maxLength;
    bool email = false;
    bool canSelect = false; // the input has select()
};

// Only text-like and single-value widgets get checks. Among those, number applies to NUMBER and
// CURRENCY types and required to a slot value of "1". Length and email checks go only to text
// inputs. For example, a MEMO field with MaxLength "200" becomes a text area with maxLength 200
// and canSelect set.
Checks checksOf(const Generation& g, int i) {
    const QString F = g.fieldName(i);
    const QString T = g.fieldType(i);
    Checks c;
    // A field without an entry has its own name as label and the checks of
    // its type alone (its properties all read as empty).
    c.label = FieldLabel(g.p, F);
    const Widget w = ChooseWidget(g, i);
    const bool text = w == Widget::TextArea || w == Widget::TextBox || w == Widget::Currency;
    const bool single = w == Widget::KeyedDropDown || w == Widget::DropDown || w == Widget::YesNo;
    if (!text && !single)
        return c; // boxes, radio buttons and date parts have no one value
    c.canSelect = text;
    c.number = T == QLatin1String("NUMBER") || T == QLatin1String("CURRENCY");
    // A key left to the database is empty on a new record.
    c.notEmptyNumber = c.number && F != g.p.eListOfIndex;
    c.required = g.p.fieldText(F, Slot::CanNotBeEmpty) == QLatin1String("1");
    if (text) {
        c.minLength = wholeNumber(g.p.fieldText(F, Slot::MinLength), 0);
        c.maxLength = wholeNumber(g.p.fieldText(F, Slot::MaxLength), 0);
        bool ok = false;
        // MustBeEmail counts when it parses as a number equal to 1, so both "1" and "1.0" turn it
        // on.
        c.email = g.p.fieldText(F, Slot::MustBeEmail).toDouble(&ok) == 1 && ok;
    }
    return c;
}

// One check of a field: how the browser and the server test it, and its
// message (the same words in both, without the line end).
struct Rule {
    bool reset;       // the browser sets the field's class back first
    bool length;      // the browser reads the value into fieldlenght first
    QString js;       // the browser's condition line; {R} is the field
    bool semicolon;   // the browser's message line ends with ";"
    bool selectFirst; // the browser's mark selects before it focuses
    QString vbs;      // the server's condition on v; "" when it has none
    QString message;
};

// Rules come out in a fixed order: number, non-empty number, required, minimum, maximum, then the
// three email rules. That is also the order of the checks and messages on both sides. For example,
// a required text field with MinLength 3 gives two rules: the empty test with server condition v =
// "", then fieldlenght.length < 3 with Len(v) < 3.
std::vector<Rule> rulesOf(const Checks& c, const QString& typeWord) {
    std::vector<Rule> r;
    const QString field = QStringLiteral("-Field ´") + c.label + QStringLiteral("´: ");
    if (c.number) {
        // Both sides let an empty value through this rule. The server checks the type through
        // IsSqlValueOk using typeWord.
        r.push_back({true, false, "if(isNaN({R}.value))", false, false,
                     QStringLiteral("v <> \"\" And IsSqlValueOk(v, \"%1\") <> True").arg(typeWord),
                     field + "Must be a number"});
        // An empty number is never written, so the server has no need of it.
        if (c.notEmptyNumber)
            r.push_back({false, false, "if({R}.value=='')", false, false, QString(),
                         field + "If you want to set it to empty you must enter a 0"});
    }
    if (c.required)
        r.push_back({true, false, "if ({R}.value == '')", false, true, "v = \"\"",
                     field + "Can not be empty"});
    if (c.minLength)
        r.push_back({true, true, QStringLiteral("if ( fieldlenght.length < %1)").arg(*c.minLength),
                     true, false, QStringLiteral("Len(v) < %1").arg(*c.minLength),
                     field + QStringLiteral("Must be at least %1 characters").arg(*c.minLength)});
    if (c.maxLength)
        r.push_back({true, true, QStringLiteral("if ( fieldlenght.length > %1)").arg(*c.maxLength),
                     true, false, QStringLiteral("Len(v) > %1").arg(*c.maxLength),
                     field + QStringLiteral("Must maximum be %1 characters").arg(*c.maxLength)});
    if (c.email) {
        r.push_back({true, false, "if ({R}.value.indexOf(\"@\") == -1 && {R}.value != \"\")", false,
                     false, "InStr(v, \"@\") = 0 And v <> \"\"",
                     field + "Missing the @ sign in the email field"});
        // Only the first email rule resets the class, so a later email rule cannot clear the error
        // mark an earlier one set.
        r.push_back({false, false, "if ({R}.value.indexOf(\".\") == -1 && {R}.value != \"\")",
                     false, false, "InStr(v, \".\") = 0 And v <> \"\"",
                     field + "Missing the dot (.) sign in the email field"});
        // Reads the value into fieldlenght itself, because neither earlier email rule does.
        r.push_back({false, true, "if ( fieldlenght.length < 5 )", false, false, "Len(v) < 5",
                     QStringLiteral("-Field ") + c.label +
                         QStringLiteral(": A EMail field  must be at least 5 characters long ")});
    }
    return r;
}

// Writes one form page through out_ using the values its constructor derives from g. write() fills
// the whole page in order, and a new writer is made for each page.
class LayoutWriter {
public:
    LayoutWriter(PageFile& out, Generation& g) : out_(out), g_(g) {
        const QString& key = g.p.eListOfIndex;
        // NAME_ is the base name that each of the page's own URLs starts with. KEYV_ and KEYURL_
        // are the key column encoded for page-code strings and for URLs.
        NAME_ = project::OutputBase(g.AspFileName);
        KEYV_ = VbsText(key);
        KEYURL_ = generator::UrlEncode(key);
        SESSIONKEY_ = FieldSessionValue(key);
        // keyTarget_ is page code that outputs the key URL-encoded, then JS-encoded, then
        // HTML-encoded. That fits a URL inside a JavaScript string inside an onClick attribute.
        keyTarget_ =
            QStringLiteral("<%=HtmlText(JsText(UrlText(") + SESSIONKEY_ + QStringLiteral(")))%>");
        // picture_.span is the column span that every full-width row uses.
        picture_ = PictureLayoutOf(g);
    }

    void write() {
        headAndFrame();
        titleRow();
        doneRow();
        // The server chooses with RecordMissing between the missing-record row and the field rows.
        put("<%If RecordMissing = True Then%>");
        missingRow();
        put("<%Else%>");
        // The manual key row is needed only when the key column is not among the fields; a field
        // that is the key gets its own input in fieldRow.
        if (g_.p.eUniqueKeyManuel && !keyIsField(g_))
            manualKeyRow();
        // pending_ makes the first field row written carry the picture cell, which spans the rows
        // below it.
        pending_ = !g_.p.eGraphichFieldName.isEmpty();
        for (int i = 1; i <= g_.fieldCount(); ++i)
            if (!g_.fieldName(i).isEmpty()) // a chosen field the table no longer has
                fieldRow(i);
        put("<%End If%>");
        buttons();
        // The upload box needs both a picture field and permission to save.
        if (!g_.p.eGraphichFieldName.isEmpty() && g_.p.eAllowSaveRecords)
            uploadBox();
        put("</td></tr>");
        put(QStringLiteral("<tr><td valign=\"top\" align=\"middle\">") + g_.FooterStr +
            QStringLiteral("</td></tr>"));
        put("</table>");
        checkScript();
        out_.WriteLines(generator::TemplateLines(QStringLiteral("eErrorHandling.asp")));
        put("</body>");
        put("</html>");
    }

private:
    PageFile& out_;
    Generation& g_;
    QString NAME_, KEYV_, KEYURL_, keyTarget_;
    QString SESSIONKEY_; // the session value that holds the shown record's key
    PictureLayout picture_;
    bool pending_ = false;

    void put(const QString& line) { out_.WriteLine(line); }
    void put(const char* line) { out_.WriteLine(QString::fromUtf8(line)); }
    void put(const char* pattern, std::initializer_list<std::pair<QString, QString>> values) {
        out_.WriteLine(Fill(QString::fromUtf8(pattern), values));
    }

    void headAndFrame() {
        generator::WriteHtmlHeader(out_, g_);
        put("<body class=\"formpage\">");
        put("<table  width=\"100%\" border=\"0\" height=\"100%\">");
        put(QStringLiteral("<tr><td valign=\"top\" align=\"middle\">") + g_.HeaderStr +
            QStringLiteral("</td></tr>"));
        put(ContentCell(g_.p.eEntryFormHorizontalAlignment, g_.p.eEntryFormVerticalAlignment));
        // The form posts back to the page's own form.asp, and onSubmit calls the Checkform
        // function that checkScript writes at the end.
        put("<form method=\"POST\" action=\"{NAME}form.asp\" name=\"{TABLE}\" onSubmit=\"return "
            "Checkform(this);\">",
            {{"NAME", HtmlEncode(NAME_)}, {"TABLE", HtmlEncode(g_.p.eDatabases)}});
        put("<table border=\"{B}\" cellpadding=\"{P}\" cellspacing=\"{S}\" "
            "class=\"formpagetable\">",
            {{"B", HtmlEncode(g_.TABLEBORDER)},
             {"P", HtmlEncode(g_.CELLPADDING)},
             {"S", HtmlEncode(g_.CELLSPACING)}});
    }

    void titleRow() {
        put("<tr>");
        put(QStringLiteral("<td colspan=\"%1\" class=\"formpagetableheader\" >")
                .arg(picture_.span));
        put("<table width=\"100%\" border=\"0\">");
        put("<tr>");
        put("<td align=\"left\"><img border=\"0\" src=\"lefttop.bmp\" alt=\"\"></td>");
        put("<td class=\"formpagetableheader\" style=\"border-style: solid; border-width: 0\">");
        put(g_.p.eEntryFormHeader.isEmpty()
                ? QStringLiteral("Online Entry form for ") + HtmlEncode(g_.p.eDatabases)
                : g_.p.eEntryFormHeader);
        put("</td>");
        // The X button sends FrameStr to the menu page. DEFAULTDOC is JS-encoded because it sits
        // inside a quoted string in onClick.
        put("<td align=\"right\"><input type=\"button\" value=\"X\"  style=\"font-family: Tahoma; "
            "font-weight: bold; font-size: 8pt\" onClick=\"{FRAME}='{DOC}'\" "
            "<%=ShowTextOnPic(\"Click to go back to the main menu\")%> ></td>",
            {{"FRAME", g_.FrameStr}, {"DOC", JsEncode(g_.DEFAULTDOC)}});
        put("</tr>");
        put("</table>");
        put("</td>");
        put("</tr>");
    }

    // In place of the fields when the key asked for names no record (or is
    // no key, or its look-up was refused).
    void missingRow() {
        // The first arg fills the span and the second puts KEYV_ inside the page-code string
        // literal.
        put(QStringLiteral("  <tr><td colspan=\"%1\" class=\"formpagetablelabel\">"
                           "<%=HtmlText(KeyLookUpText(Look, \"%2\", ReqKey))%></td></tr>")
                .arg(picture_.span)
                .arg(KEYV_));
    }

    // What the command before this page did that the visitor did not ask for
    // in so many words (a record deleted under another spelling of its key).
    void doneRow() {
        put(QStringLiteral("<%If DoneText <> \"\" Then%><tr><td colspan=\"%1\" "
                           "class=\"formpagetablelabel\"><%=HtmlText(DoneText)%></td></tr>"
                           "<%End If%>")
                .arg(picture_.span));
    }

    void manualKeyRow() {
        // The key can be typed only in New or Copy mode. The input is named after the key column
        // and labelled through the fixed id uniquekey.
        put(NewMode);
        put("   <tr>");
        put("    <td class=\"formpagetablelabel\"><label for=\"uniquekey\">Unique key in "
            "database</label></td>");
        put("    <td><input class=\"formpagetablefield\" type=\"text\" name=\"{KEY}\" "
            "id=\"uniquekey\" size=\"20\"  "
            "<%=ShowTextOnPic(\"Here you have to enter a unique value to identify the "
            "record\")%>></td>",
            {{"KEY", HtmlEncode(g_.p.eListOfIndex)}});
        put("  </tr>");
        put("<%End if%>");
    }

    // Writes the label cell, then the input, then the picture cell if it is still pending. For the
    // key field, the editable input is written only for New and Copy; otherwise a read-only copy
    // of the session value is written, and it has no name.
    void fieldRow(int i) {
        const QString F = g_.fieldName(i);
        const QString tooltip = g_.p.fieldText(F, Slot::Tooltip);
        const QString TIP = tooltip.isEmpty() ? QString()
                                              : QStringLiteral(" <%=ShowTextOnPic(") +
                                                    VbsString(tooltip) + QStringLiteral(")%>");
        const QString label = FieldLabelHtml(g_.p, F);
        // One control takes the label; date parts, boxes and radio buttons
        // name themselves.
        const Widget w = ChooseWidget(g_, i);
        const bool one =
            w != Widget::DateTime && w != Widget::CheckBoxes && w != Widget::RadioButtons;
        put("  <tr>");
        // {ID} ties the label to controlId(i). Fill leaves keys a pattern does not use, so both
        // patterns can take the same list.
        put(one ? "   <td align=\"left\" valign=\"top\"  class=\"formpagetablelabel\">&nbsp;<label "
                  "for=\"{ID}\">{LABEL}</label></td>"
                : "   <td align=\"left\" valign=\"top\"  "
                  "class=\"formpagetablelabel\">&nbsp;{LABEL}</td>",
            {{"LABEL", label}, {"ID", controlId(i)}});
        const bool key = F == g_.p.eListOfIndex;
        if (key)
            put(NewMode);
        widget(i, TIP);
        if (key) {
            // While a record is shown the hidden key input carries the key.
            put("<%Else%>");
            put("   <td><input class=\"formpagetablefield\" type=\"text\" id=\"{ID}\" "
                "size=\"{LEN}\"  "
                "Value=\"<%=HtmlText(Session(FieldKey(\"{FV}\")))%>\" readonly{TIP}></td>",
                {{"ID", controlId(i)},
                 {"LEN", HtmlEncode(InputWidth(g_.p.fieldText(F, Slot::FieldLength)))},
                 {"FV", VbsText(F)},
                 {"TIP", TIP}});
            put("<%End if%>");
        }
        if (pending_)
            pictureCell();
        put("  </tr>");
    }

    // The id of field i's control, which its label names.
    static QString controlId(int i) { return QStringLiteral("field%1").arg(i); }

    // v holds every value any pattern may need, so each case passes a single pattern to put1. Each
    // value is encoded for where it lands: HtmlEncode inside attributes, VbsString for page-code
    // arguments, VbsText inside a code string literal.
    void widget(int i, const QString& TIP) {
        const QString F = g_.fieldName(i);
        auto text = [&](int slot) { return g_.p.fieldText(F, slot); };
        const std::initializer_list<std::pair<QString, QString>> v = {
            {"FH", HtmlEncode(F)},
            {"FV", VbsText(F)},
            {"ID", controlId(i)},
            {"TIP", TIP},
            {"MH", HtmlEncode(text(Slot::MemoHeight))},
            {"MW", HtmlEncode(text(Slot::MemoWidth))},
            {"LEN", HtmlEncode(InputWidth(text(Slot::FieldLength)))},
            {"MAXLEN", maxLength(i)},
            {"CUR", HtmlEncode(text(Slot::CurrencySymbol))},
            {"KT", VbsString(text(Slot::KeyTable))},
            {"KS", VbsString(text(Slot::KeyFieldToShow))},
            {"KF", VbsString(text(Slot::KeyField))},
            {"DEF", VbsString(text(Slot::DefaultValue))},
            {"SIZE", VbsString(g_.p.fieldFlag(F, Slot::DropdownStyle) ? QStringLiteral("1")
                                                                      : text(Slot::ListSize))},
            {"Y1C", VbsString(text(Slot::YesNoFirstChoice))},
            {"Y2C", VbsString(text(Slot::YesNoSecondChoice))},
            {"Y1V", VbsString(text(Slot::YesNoFirstValue))},
            {"Y2V", VbsString(text(Slot::YesNoSecondValue))},
            {"DTF", VbsString(text(Slot::DateTimeFormat))},
        };
        auto put1 = [&](const char* pattern) {
            out_.WriteLine(Fill(QString::fromUtf8(pattern), v));
        };
        // Sets tmpvaluestr first, then writes the given call, which reads it. The values come from
        // a table and field when ValuesComeFrom is "Data from Table", and otherwise from the fixed
        // DropdownValues text.
        auto listCell = [&](const char* call) {
            put("<td class=\"formpagetablelabel\">");
            put("<%");
            if (text(Slot::ValuesComeFrom) == QLatin1String("Data from Table"))
                put(QStringLiteral("tmpvaluestr=FillFromDb(") + VbsString(text(Slot::ValueTable)) +
                    QLatin1Char(',') + VbsString(text(Slot::ValueField)) + QLatin1Char(')'));
            else
                put(QStringLiteral("tmpvaluestr=") + VbsString(text(Slot::DropdownValues)));
            put1(call);
            put("%>");
            put("</td>");
        };
        // Called with the same arguments as in fieldRow, so the choice matches the label cell
        // written there.
        switch (ChooseWidget(g_, i)) {
        case Widget::TextArea:
            put1("   <td><textarea class=\"formpagetablefield\" rows=\"{MH}\" name=\"{FH}\" "
                 "id=\"{ID}\" "
                 "cols=\"{MW}\" {TIP}><%=HtmlText(Session(FieldKey(\"{FV}\")))%></textarea></td>");
            break;
        case Widget::TextBox:
            put1("   <td><input class=\"formpagetablefield\" type=\"text\" name=\"{FH}\" "
                 "id=\"{ID}\" size=\"{LEN}\"{MAXLEN}  "
                 "Value=\"<%=HtmlText(trim(Session(FieldKey(\"{FV}\"))))%>\"{TIP}></td>");
            break;
        case Widget::KeyedDropDown:
            put1("   <td><%=CreateSelectWithKey({KT}, {KS}, {KF}, \"{FV}\", "
                 "Session(FieldKey(\"{FV}\")), "
                 "{DEF}, \"1\", \"class='formpagetablefield' id='{ID}'\")%></td>");
            break;
        case Widget::DropDown:
            listCell(" Response.write CreateDropDownBox(Session(FieldKey(\"{FV}\")),"
                     "tmpvaluestr,\"{FV}\",{SIZE},\" class='formpagetablefield' id='{ID}'\","
                     "Session(FieldKey(\"{FV}\")))");
            break;
        case Widget::CheckBoxes:
            listCell(" Response.write CreateCheckBox(tmpvaluestr ,\"{FV}\",\"\","
                     "Session(FieldKey(\"{FV}\")))");
            break;
        case Widget::RadioButtons:
            listCell(" Response.write CreateRadioButton(tmpvaluestr ,\"{FV}\",\"\","
                     "Session(FieldKey(\"{FV}\")))");
            break;
        case Widget::YesNo:
            put("<td class=\"formpagetablelabel\">");
            put("<%");
            put1(" Response.write CreateYesNo({Y1C},{Y2C},{Y1V},{Y2V},\"{FV}\","
                 "Session(FieldKey(\"{FV}\")),"
                 "{DEF}, \"class='formpagetablefield' id='{ID}'\")");
            put("%>");
            put("</td>");
            break;
        case Widget::Currency:
            put1("   <td class=\"formpagetablelabel\"><input class=\"formpagetablefield\" "
                 "type=\"text\" name=\"{FH}\" id=\"{ID}\" size=\"{LEN}\"{MAXLEN}  "
                 "Value=\"<%=HtmlText(Session(FieldKey(\"{FV}\")))%>\"{TIP}><font "
                 "class=\"formpagetablefield\"> {CUR}</font></td>");
            break;
        case Widget::DateTime:
            put("   <td class=\"formpagetablelabel\">");
            put("      <%");
            // No {ID} here: the date parts name themselves, which is why their label cell has no
            // for attribute.
            put1("        Response.write CreateDateTimeBox(Session(FieldKey(\"{FV}\")),"
                 "\"{FV}\",{DTF}, "
                 "\"class='formpagetablefield'\")");
            put("      %>");
            put("   </td>");
            break;
        }
    }

    QString maxLength(int i) const {
        // Only TEXT columns get a maxlength. For example, size "50" gives maxlength="50", and a
        // MEMO field gets nothing.
        const std::optional<int> n = InputLimit(g_.fieldType(i), g_.fieldSize(i));
        return n ? QStringLiteral(" maxlength=\"%1\"").arg(*n) : QString();
    }

    void pictureCell() {
        // The task row is added each time the cell is written, which is once per page because
        // pending_ is cleared below.
        g_.Task(QStringLiteral("Be sure that there is RWC rights in the image directory otherwice "
                               "you can't upload your pictures"));
        put(QStringLiteral("   <td align=\"left\" valign=\"top\" colspan=\"%1\" rowspan=\"%2\" "
                           "class=\"formpagetablelabel\"><br>")
                .arg(picture_.cols, picture_.rows));
        put("<%If cmd<>\"New\" And cmd<>\"Copy\" Then ");
        put(" Response.write \"&nbsp;\"");
        const project::Project& p = g_.p;
        // Showpic gets, in this order: the picture folder, the connection, table, key column, the
        // shown record's key, the picture field, then border, width, height and the full-screen
        // setting.
        put(QStringLiteral(" Response.write Showpic(") + VbsString(p.eLocationOfPicfilesOnServer) +
            QStringLiteral(", ") + generator::ConnectionArgument(p.eFinalDSN) +
            QStringLiteral(", ") + VbsString(p.eDatabases) + QStringLiteral(", ") +
            VbsString(p.eListOfIndex) + QStringLiteral(",  ") + SESSIONKEY_ + QLatin1Char(',') +
            VbsString(p.eGraphichFieldName) + QLatin1Char(',') + VbsString(p.ePictureBorderSize) +
            QLatin1Char(',') + VbsString(p.ePictureWidhtInPixel) + QLatin1Char(',') +
            VbsString(p.ePictureHeightInPixel) + QLatin1Char(',') +
            VbsString(p.eClickPictureForFUllScreen) + QLatin1Char(')'));
        put("Else");
        put(" Response.write \"You need to save<br>your record before<br>you can upload "
            "a<br>picture\"");
        put("End if%>&nbsp;</td>");
        pending_ = false;
    }

    // A line of the button bar that acts on the record shown: left out
    // when no record is shown.
    template <typename Write> void recordOnly(Write write) {
        put("<%If RecordMissing <> True Then%>");
        write();
        put("<%End If%>");
    }

    // A button that loads a page; `target` is written as it is.
    void navigation(const char* caption, const QString& target, const char* tip,
                    const char* gap = " ") {
        put(QStringLiteral(" <input type=\"button\" value=\"") + QString::fromUtf8(caption) +
            QStringLiteral("\" onClick=\"") + g_.FrameStr + QStringLiteral("='") + target +
            QStringLiteral("'\"") + QString::fromUtf8(gap) + QStringLiteral("<%=ShowTextOnPic(\"") +
            QString::fromUtf8(tip) + QStringLiteral("\")%> Class=\"formpagebutton\">"));
    }
    // Produces the base, "form.asp?cmd=", the command, "&", the URL-encoded key column, "=", then
    // keyTarget_. For example, base people with key column ID and command Next gives
    // peopleform.asp?cmd=Next&ID= followed by the page code for the key.
    QString command(const char* cmd) const {
        return JsEncode(NAME_) + QStringLiteral("form.asp?cmd=") + QString::fromLatin1(cmd) +
               QLatin1Char('&') + KEYURL_ + QLatin1Char('=') + keyTarget_;
    }

    // The server chooses one of two button sets by cmd. A shown record gets navigation and edit
    // buttons with hidden cmd Save. New and Copy get Save and Cancel with hidden cmd SaveNew. Each
    // set carries the session's RequestToken in a hidden input.
    void buttons() {
        const project::Project& p = g_.p;
        // As wide as the title row: two columns, and the picture's when there is one.
        const QString span2 = QString::number(picture_.span);
        put(QStringLiteral("<tr><td align=\"center\" colspan=\"%1\">").arg(span2));
        put("<% If cmd<>\"New\" And cmd<>\"Copy\" Then %>");
        navigation("¦&lt;", command("First"), "Click to go to the first record");
        navigation("&lt;&lt;", command("Prev"), "Move one record backwards");
        if (p.eAllowDeleterecs)
            // A delete changes data: it posts the form, with its token.
            recordOnly([&] {
                put(" <input type=\"button\" value=\"Delete\" onClick=\"this.form.elements['cmd']"
                    ".value='Del';this.form.submit();\" <%=ShowTextOnPic(\"Click to delete the "
                    "current record\")%> Class=\"formpagebutton\">");
            });
        // Shows the record position and count from the session. The input has no name, so it is
        // not posted.
        put(" <input type=\"text\" size=\"8\" aria-label=\"Record number\" "
            "Value=\"<%=HtmlText(Session(AppKey(\"CurRec\")))%> of "
            "<%=HtmlText(Session(AppKey(\"NumOfRecs\")))%>\" Class=\"formpagebutton\">");
        if (p.eAllowSaveRecords)
            recordOnly([&] {
                put(" <input type=\"submit\" value=\"Save\" <%=ShowTextOnPic(\"Click here to save "
                    "your changes\")%> Class=\"formpagebutton\">");
            });
        if (p.eAllowAddRecords)
            navigation("New", command("New"), "Click to create a new record");
        if (p.eAllowCopyRecords)
            recordOnly([&] {
                navigation("Copy", command("Copy"), "Click to go copy the current record");
            });
        if (p.eAllowSearchInRecords)
            navigation("Search", JsEncode(NAME_) + QStringLiteral("search.asp"),
                       "Click search in the database");
        // Next has two blanks before its page code, passed as gap; all other navigation buttons
        // use one.
        navigation("&gt;&gt;", command("Next"), "Click to go to next record", "  ");
        navigation("&gt;¦", command("Last"), "Click to go to the last record");
        put(QStringLiteral(" <br><input type=\"button\" value=\"Back to menu\" onClick=\"") +
            g_.FrameStr + QStringLiteral("='") + JsEncode(g_.DEFAULTDOC) +
            QStringLiteral("'\" <%=ShowTextOnPic(\"Click to go back to the main menu\")%> "
                           "Class=\"formpagebutton\">"));
        navigation("ListView", JsEncode(NAME_) + QStringLiteral("list.asp"),
                   "Click here to view the records in a listview");
        if (p.EAllowToPrint)
            recordOnly([&] {
                navigation("Print",
                           JsEncode(NAME_) + QStringLiteral("formprint.asp?cmd=Fromlist&") +
                               KEYURL_ + QLatin1Char('=') + keyTarget_,
                           "Click here to print the current record");
            });
        // This hidden input carries the shown record's key on a Save or Delete post. Its name is
        // HTML-encoded and its session key is VbsText-encoded.
        put(" <input type=\"hidden\" name=\"{KEY}\" "
            "value=\"<%=HtmlText(session(FieldKey(\"{KV}\")))%>\">",
            {{"KEY", HtmlEncode(p.eListOfIndex)}, {"KV", KEYV_}});
        put(" <input type=\"Hidden\" name=\"cmd\" value=\"Save\">");
        put(" <input type=\"hidden\" name=\"RequestToken\" "
            "value=\"<%=HtmlText(SessionToken())%>\">");
        put("<% Else %>");
        put(" <input type=\"submit\" value=\"Save\" <%=ShowTextOnPic(\"Click to save the new "
            "record\")%> Class=\"formpagebutton\">");
        put(QStringLiteral(" <input type=\"button\" value=\"Cancel\" onClick=\"") + g_.FrameStr +
            QStringLiteral("='") + JsEncode(NAME_) +
            QStringLiteral("form.asp'\" <%=ShowTextOnPic(\"Click cancel creating a new "
                           "record\")%> Class=\"formpagebutton\">"));
        put(" <input type=\"hidden\" name=\"cmd\" value=\"SaveNew\">");
        put(" <input type=\"hidden\" name=\"RequestToken\" "
            "value=\"<%=HtmlText(SessionToken())%>\">");
        put("<%End If %>");
        put("</td></tr>");
        put(QStringLiteral("<tr><td align=\"center\" colspan=\"%1\" Height=\"2\"></td></tr>")
                .arg(span2));
        put(" </table>");
        put("</form>");
    }

    void uploadBox() {
        const project::Project& p = g_.p;
        // Written only for a shown record. Path is the folder of the current page's mapped path,
        // up to its last backslash, plus the picture folder, with forward slashes then turned into
        // backslashes.
        put("<% If cmd<>\"New\" And cmd<>\"Copy\" And RecordMissing <> True Then ");
        put(QStringLiteral(" Path= Mid(server.mappath(Request.ServerVariables(\"PATH_INFO\")),1,"
                           "instrrev(server.mappath(Request.ServerVariables(\"PATH_INFO\")),"
                           "\"\\\"))+") +
            VbsString(p.eLocationOfPicfilesOnServer));
        put(" Path = Replace(Path,\"/\",\"\\\")");
        // The upload form gets a return URL to this page with the encoded key, the path, and the
        // record's connection, table, key column and picture field.
        put(QStringLiteral(" VORNUploadForm ") + VbsString(NAME_ + QStringLiteral("form.asp")) +
            QStringLiteral(",\"cmd=Fromlist&") + KEYURL_ + QStringLiteral("=\"+UrlText(") +
            SESSIONKEY_ + QStringLiteral("),path, ") + SESSIONKEY_ + QLatin1Char(',') +
            generator::ConnectionArgument(p.eFinalDSN) + QLatin1Char(',') +
            VbsString(p.eDatabases) + QLatin1Char(',') + VbsString(p.eListOfIndex) +
            QStringLiteral(", ") + SESSIONKEY_ + QStringLiteral(", ") +
            VbsString(p.eGraphichFieldName) + QStringLiteral(",viewstr,true"));
        put("End If %>");
    }

    // Checkform gathers every message into strError and sets intError. When any check failed it
    // shows one alert and returns false. Otherwise it ends without returning a value, so the
    // submit goes on.
    void checkScript() {
        put("<script language=\"JavaScript\">");
        put("<!--");
        put("function Checkform(thisform) {");
        put("// Init val");
        put("strError = '{PV}, Database : {TABLE}\\n\\nYou have to correct the following "
            "error(s)\\nbefore you can save your record !!.\\n\\n';",
            {{"PV", JsEncode(g_.Progversion)}, {"TABLE", JsEncode(g_.p.eDatabases)}});
        put("intError = 0;");
        for (int i = 1; i <= g_.fieldCount(); ++i)
            if (!g_.fieldName(i).isEmpty())
                fieldChecks(i);
        for (const char* line : {"if (intError == 1) {", "alert (strError)", "return false;", "}",
                                 "}", "// -->", "</script>"})
            put(line);
    }

    void fieldChecks(int i) {
        const Checks c = checksOf(g_, i);
        // R refers to the field's element by its JS-encoded name, the same name its input is
        // posted under.
        const QString R = QStringLiteral("thisform.elements['") + JsEncode(g_.fieldName(i)) +
                          QStringLiteral("']");
        // Each rule writes: an optional class reset and length read, then its condition, then a
        // block that adds the message, sets intError and marks the field. select() is written only
        // for text inputs, before or after focus() as the rule asks.
        for (const Rule& rule : rulesOf(c, g_.fieldType(i))) {
            put("");
            if (rule.reset)
                put(R + QStringLiteral(".className='formpagetablefield';"));
            if (rule.length)
                put(QStringLiteral("fieldlenght = ") + R + QStringLiteral(".value;"));
            put(Fill(rule.js, {{QStringLiteral("R"), R}}));
            put("{");
            put(QStringLiteral("strError = strError + '") + JsEncode(rule.message) +
                QStringLiteral("\\n'") + (rule.semicolon ? QStringLiteral(";") : QString()));
            put("intError = 1;");
            // Only a text input or area has select().
            const QString select = R + QStringLiteral(".select();");
            if (c.canSelect && rule.selectFirst)
                put(select);
            put(R + QStringLiteral(".focus();"));
            if (c.canSelect && !rule.selectFirst)
                put(select);
            put(R + QStringLiteral(".className='formpagetablefielderror';"));
            put("}");
        }
    }
};

} // namespace

Widget ChooseWidget(const Generation& g, int i) {
    // The choice depends only on the project and the field's name and type, so every caller gets
    // the same widget for the same field.
    return ChooseWidget(g.p, g.fieldName(i), g.fieldType(i));
}

// MEMO always gets a text area. With no style flag set, DropdownWithKey wins, then
// ScrollingTextBox picks a text area over a text box. Otherwise the first true entry of order
// wins. List style beats radio style, but list plus checkbox style rules out all three list-like
// entries. For example, list and checkbox style together with IsBoolean give YesNo.
Widget ChooseWidget(const project::Project& p, const QString& F, const QString& typeWord) {
    if (typeWord == QLatin1String("MEMO"))
        return Widget::TextArea;
    auto set = [&](int slot) { return p.fieldFlag(F, slot); };
    const bool list = set(Slot::DropdownStyle) || set(Slot::ListStyle);
    const bool special = list || set(Slot::CheckboxStyle) || set(Slot::RadioStyle) ||
                         set(Slot::IsBoolean) || set(Slot::IsCurrency) || set(Slot::IsDateTime);
    if (!special) {
        if (set(Slot::DropdownWithKey))
            return Widget::KeyedDropDown;
        return set(Slot::ScrollingTextBox) ? Widget::TextArea : Widget::TextBox;
    }
    const std::pair<bool, Widget> order[] = {
        {list && !set(Slot::CheckboxStyle), Widget::DropDown},
        {set(Slot::CheckboxStyle) && !list, Widget::CheckBoxes},
        {set(Slot::RadioStyle) && !list, Widget::RadioButtons},
        {set(Slot::IsBoolean), Widget::YesNo},
        {set(Slot::IsCurrency), Widget::Currency},
        {set(Slot::IsDateTime), Widget::DateTime},
    };
    for (const auto& [applies, w] : order)
        if (applies)
            return w;
    // Reached only when list and checkbox style are both set and no later flag applies.
    return Widget::TextBox;
}

QString FieldLabel(const project::Project& p, const QString& field) {
    // A field with no properties column (fieldColumn 0) is labelled with its own name.
    return p.fieldColumn(field) == 0 ? field : p.fieldText(field, Slot::Label);
}

QString FieldLabelHtml(const project::Project& p, const QString& field) {
    // The bare name is HTML-encoded; a Label from the properties is written as stored.
    return p.fieldColumn(field) == 0 ? HtmlEncode(field) : p.fieldText(field, Slot::Label);
}

PictureLayout PictureLayoutOf(const Generation& g) {
    // Without a picture field the layout is one column, one row and a span of 2 (label and input).
    // For example, cols "2" and rows "Auto" with 8 fields give cols 2, rows 8 and span 4.
    PictureLayout l{QStringLiteral("1"), QStringLiteral("1"), 2};
    if (g.p.eGraphichFieldName.isEmpty())
        return l;
    // Anything but a whole number of at least 1 counts as "Auto".
    const std::optional<int> cols = wholeNumber(g.p.ePictureCols, 1);
    const std::optional<int> rows = wholeNumber(g.p.ePictureRows, 1);
    l.cols = QString::number(cols.value_or(1));
    l.rows = QString::number(rows.value_or(g.fieldCount()));
    l.span = cols.value_or(1) + 2;
    return l;
}

QString InputWidth(const QString& length) {
    // A decimal column's size is its precision and scale ("8,2", as the MySQL
    // import keeps it): the digits, a sign and a point.
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*([0-9]{1,9})\\s*,\\s*([0-9]{1,9})\\s*$"));
    if (const QRegularExpressionMatch m = decimal.match(length); m.hasMatch()) {
        // For example, "8,2" gives 8 + 1 + 1 = 10 and "8,0" gives 9. The result is capped at
        // MaxInputWidth.
        const long long digits = m.captured(1).toLongLong() + 1 + (m.captured(2).toInt() > 0);
        return QString::number(std::min<long long>(digits, MaxInputWidth));
    }
    // A plain whole number above MaxInputWidth is capped to it. Anything else, such as "20" or "",
    // is returned unchanged and untrimmed.
    const std::optional<int> n = wholeNumber(length.trimmed(), MaxInputWidth + 1);
    return n ? QString::number(MaxInputWidth) : length;
}

std::optional<int> InputLimit(const QString& typeWord, const QString& columnSize) {
    // Only TEXT types get a limit, and only for a whole column size of at least 1 and below
    // 1073741823; any other size gives no maxlength.
    if (typeWord != QLatin1String("TEXT"))
        return std::nullopt;
    const std::optional<int> n = wholeNumber(columnSize.trimmed(), 1);
    if (!n || *n >= 1073741823)
        return std::nullopt;
    return n;
}

QString ContentCell(const QString& horizontal, const QString& vertical) {
    // Leaves the cell open; the caller writes the page's content table inside it and closes it
    // later.
    return QStringLiteral("<tr><td") + generator::ContentCellAttributes(horizontal, vertical) +
           QLatin1Char('>');
}

QString FieldSessionValue(const QString& field) {
    // Builds page code that reads a field's session value, with the name VbsText-encoded inside
    // the string literal.
    return QStringLiteral("Session(FieldKey(\"") + VbsText(field) + QStringLiteral("\"))");
}

// Builds a server-side function that repeats the browser checks. Rules with an empty vbs, such as
// the non-empty number rule, are skipped. Each failing check appends its message and vbLf to m, so
// an empty result means every check passed.
QStringList FormCheckFunction(const Generation& g) {
    QStringList lines = {
        QStringLiteral("' The checks of the form's check script, for requests that skip it."),
        QStringLiteral("Function FormCheckText()"),
        QStringLiteral(" Dim v, m"),
        QStringLiteral(" m = \"\""),
    };
    for (int i = 1; i <= g.fieldCount(); ++i) {
        const QString F = g.fieldName(i);
        if (F.isEmpty())
            continue;
        const std::vector<Rule> rules = rulesOf(checksOf(g, i), g.fieldType(i));
        bool read = false;
        for (const Rule& rule : rules) {
            if (rule.vbs.isEmpty())
                continue;
            // The value is read once per field, and only if that field has at least one rule with
            // a server condition. "" & turns a missing value into an empty string before the
            // comparisons.
            if (!read)
                lines << QStringLiteral(" v = \"\" & RequestValue(") + VbsString(F) +
                             QLatin1Char(')');
            read = true;
            lines << QStringLiteral(" If ") + rule.vbs + QStringLiteral(" Then m = m & ") +
                         VbsString(rule.message) + QStringLiteral(" & vbLf");
        }
    }
    lines << QStringLiteral(" FormCheckText = m") << QStringLiteral("End Function");
    return lines;
}

void WriteFormLayout(PageFile& out, Generation& g) {
    // A new writer is made for each page, so no state such as pending_ carries over between pages.
    LayoutWriter(out, g).write();
}

} // namespace pages
