// The visible part of the record form page: alignment, spans, the one widget
// of a field, the button bars by the rights, the browser check script run in
// node against a small fake form, and in the engine: session values encoded
// in the produced HTML and requests that skip the browser checks refused.
#include "pages/FormLayout.h"
#include "generator/Globalsub.h"
#include "pages/FormPage.h"

#include "OwnForm.h"
#include "PageProjects.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using pages::Widget;
using project::Generation;
namespace Slot = project::FieldSlot;

namespace {

// The form page of a project, as text (the bytes read as Windows-1252's
// Latin-1 part, which holds every character the page writes).
QString formPage(Generation& g) {
    // The page just written is read back from the last entry of FilesToPublish, so no other file
    // may be published between creating the page and reading it.
    pages::CreateFormPage(g);
    QFile f(g.FilesToPublish.back().path);
    // A failed open is recorded as a test failure, but the function still goes on and returns
    // whatever readAll gives, so the checks that follow fail on missing text rather than stopping.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to the code point of the same value. A page byte 0xA6 therefore comes
    // back as U+00A6, the "¦" that the button-bar test expects in "¦&lt;".
    return QString::fromLatin1(f.readAll());
}

// The split is on CR LF only. Tests that compare whole lines, such as the button bars, depend on
// the page ending each line with CR LF; a lone LF would leave two lines joined.
QStringList pageLines(Generation& g) {
    return formPage(g).split(QStringLiteral("\r\n"));
}

// A project of one field, with its properties.
Generation oneField(const char* type, std::initializer_list<std::pair<int, rt::Value>> properties) {
    // The one field is F, of length "10" and the given type word, in table t with key id. Tests
    // that need a different column size overwrite FieldsArray(1, 2) afterwards.
    Generation g;
    pagetests::common(g, testenv::tempDir(), "one.asp");
    g.p.eDatabases = QStringLiteral("t");
    g.p.eListOfIndex = QStringLiteral("id");
    g.MainKeyType = QStringLiteral("NUMBER");
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=x\"");
    pagetests::setFields(g, {{"F", "10", type}});
    // Properties are added only when some are given. oneField(type, {}) leaves F with no entry at
    // all, which is the case the "without an entry" checks rely on.
    if (properties.size() > 0)
        pagetests::addProperties(g, "F", properties);
    return g;
}

TEST(FormLayout, AlignmentPairGivesTheContentCell) {
    struct Case {
        const char* h;
        const char* v;
        const char* cell;
    };
    // Horizontal "Default" writes no align attribute and an empty vertical writes no valign. So
    // ("Default", "") gives a bare "<tr><td>", and each attribute is followed by one space before
    // the ">".
    for (const Case& c : {
             Case{"Center", "Middle", "<tr><td align=\"Center\" valign=\"Middle\" >"},
             Case{"Default", "Top", "<tr><td valign=\"Top\" >"},
             Case{"Default", "Middle", "<tr><td valign=\"Middle\" >"},
             Case{"Default", "", "<tr><td>"},
             Case{"Left", "", "<tr><td align=\"Left\" >"},
         })
        EXPECT_EQ(pages::ContentCell(c.h, c.v), c.cell) << c.h << "/" << c.v;
}

// Picture settings and field count -> title span, picture cell, button span.
TEST(FormLayout, PictureSettingsGiveTheSpans) {
    struct Case {
        const char* picture;
        const char* cols;
        const char* rows;
        int fields;
        const char* title;  // the title cell
        const char* cell;   // the picture cell's spans, "" when none
        const char* button; // the button bar's cell
    };
    for (const Case& c : {
             // With no picture the title and the buttons span the 2 columns of label and field. A
             // picture with Auto adds 1 column and spans all 5 field rows. The cols/rows pair
             // "2"/"3" gives colspan 2, rowspan 3 and a title span of 4 = 2 + 2. Unusable settings
             // ("0"/"-2", "two"/"1.5") fall back to the Auto spans.
             Case{"", "Auto", "Auto", 5, "colspan=\"2\"", "", "colspan=\"2\""},
             Case{"F1", "Auto", "Auto", 5, "colspan=\"3\"", "colspan=\"1\" rowspan=\"5\"",
                  "colspan=\"3\""},
             Case{"F1", "2", "3", 5, "colspan=\"4\"", "colspan=\"2\" rowspan=\"3\"",
                  "colspan=\"4\""},
             Case{"F1", "0", "-2", 2, "colspan=\"3\"", "colspan=\"1\" rowspan=\"2\"",
                  "colspan=\"3\""},
             Case{"F1", "two", "1.5", 3, "colspan=\"3\"", "colspan=\"1\" rowspan=\"3\"",
                  "colspan=\"3\""},
         }) {
        // The trace names the case, because the loop's plain EXPECTs carry no message of their
        // own.
        SCOPED_TRACE(std::string(c.picture) + " " + c.cols + " " + c.rows);
        Generation g;
        pagetests::common(g, testenv::tempDir(), "p.asp");
        g.p.eDatabases = QStringLiteral("t");
        g.p.eListOfIndex = QStringLiteral("id");
        g.p.eGraphichFieldName = QString::fromLatin1(c.picture);
        g.p.ePictureCols = QString::fromLatin1(c.cols);
        g.p.ePictureRows = QString::fromLatin1(c.rows);
        // Each field F1..Fn goes both into the selected list and into FieldsArray, whose rows are
        // addressed from 1. Column 1 holds the name and column 3 holds the type word.
        for (int i = 1; i <= c.fields; ++i)
            g.p.eListOfFIeldsSelected << QStringLiteral("F%1").arg(i);
        g.FieldsArray = rt::Table(c.fields, 4);
        for (int i = 1; i <= c.fields; ++i) {
            g.FieldsArray(i, 1) = QStringLiteral("F%1").arg(i);
            g.FieldsArray(i, 3) = QStringLiteral("TEXT");
        }
        const QString page = formPage(g);
        EXPECT_TRUE(page.contains(QStringLiteral("<td %1 class=\"formpagetableheader\" >")
                                      .arg(QString::fromLatin1(c.title))));
        EXPECT_TRUE(page.contains(
            QStringLiteral("<tr><td align=\"center\" %1>").arg(QString::fromLatin1(c.button))));
        // The picture cell is the only place with "valign=\"top\" colspan=", so the count is 1
        // with a picture and 0 without.
        EXPECT_EQ(page.count("valign=\"top\" colspan="), *c.cell ? 1 : 0);
        if (*c.cell) {
            EXPECT_TRUE(
                page.contains(QString::fromLatin1(c.cell) + " class=\"formpagetablelabel\"><br>"));
        }
        // Exactly one task is queued when a picture cell is written, and none otherwise.
        EXPECT_EQ(g.Tasktodo.size(), *c.cell ? 1 : 0);
    }
}

// (type word, flags) -> the one widget, the clashing combinations included.
TEST(FormLayout, TypeAndFlagsChooseOneWidget) {
    struct Case {
        const char* type;
        std::vector<int> flags;
        Widget widget;
        const char* written; // what its cell holds
    };
    // Clashing flags resolve to one widget. A keyed drop-down wins over a scrolling box. Drop-down
    // together with checkbox falls back to a text box. A MEMO type gives a text area even when
    // currency is set. BOOLEAN gives Yes/No even when currency is set. DATETIME ignores a keyed
    // drop-down.
    const std::vector<Case> cases = {
        {"TEXT", {}, Widget::TextBox, "type=\"text\" name=\"F\""},
        {"MEMO", {Slot::IsCurrency}, Widget::TextArea, "<textarea"},
        {"TEXT", {Slot::ScrollingTextBox}, Widget::TextArea, "<textarea"},
        {"TEXT", {Slot::DropdownWithKey}, Widget::KeyedDropDown, "CreateSelectWithKey("},
        {"TEXT",
         {Slot::DropdownWithKey, Slot::ScrollingTextBox},
         Widget::KeyedDropDown,
         "CreateSelectWithKey("},
        {"TEXT", {Slot::DropdownStyle}, Widget::DropDown, "CreateDropDownBox("},
        {"TEXT",
         {Slot::DropdownStyle, Slot::CheckboxStyle},
         Widget::TextBox,
         "type=\"text\" name=\"F\""},
        {"TEXT", {Slot::ListStyle, Slot::IsBoolean}, Widget::DropDown, "CreateDropDownBox("},
        {"TEXT", {Slot::CheckboxStyle}, Widget::CheckBoxes, "CreateCheckBox("},
        {"TEXT", {Slot::RadioStyle, Slot::IsBoolean}, Widget::RadioButtons, "CreateRadioButton("},
        {"BOOLEAN", {Slot::IsBoolean, Slot::IsCurrency}, Widget::YesNo, "CreateYesNo("},
        {"NUMBER", {Slot::IsCurrency, Slot::IsDateTime}, Widget::Currency, "</font></td>"},
        {"DATETIME",
         {Slot::IsDateTime, Slot::DropdownWithKey},
         Widget::DateTime,
         "CreateDateTimeBox("},
    };
    // These are the markers of the widget kinds. Counting all of them in the page and expecting
    // exactly 1 proves that no case writes two widgets for its field, not only that the expected
    // one is present.
    const QStringList widgetCalls = {"type=\"text\" name=\"F\"",
                                     "<textarea",
                                     "CreateSelectWithKey(",
                                     "CreateDropDownBox(",
                                     "CreateCheckBox(",
                                     "CreateRadioButton(",
                                     "CreateYesNo(",
                                     "CreateDateTimeBox("};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.written);
        Generation g = oneField(c.type, {{Slot::Label, "F"}});
        // Each flag is switched on with "1" in row 1 of FieldInfo, the row of the only field F.
        for (int flag : c.flags)
            g.p.FieldInfo(1, flag) = QStringLiteral("1");
        EXPECT_EQ(pages::ChooseWidget(g, 1), c.widget);
        const QString page = formPage(g);
        EXPECT_TRUE(page.contains(QString::fromLatin1(c.written)));
        int widgets = 0;
        for (const QString& call : widgetCalls)
            widgets += int(page.count(call));
        EXPECT_EQ(widgets, 1);
    }
    // A list alone takes the list size, a drop-down "1".
    Generation list = oneField("TEXT", {{Slot::ListStyle, "1"}, {Slot::ListSize, "4"}});
    EXPECT_TRUE(formPage(list).contains("tmpvaluestr,\"F\",\"4\","));
    Generation drop = oneField(
        "TEXT", {{Slot::DropdownStyle, "1"}, {Slot::ListStyle, "1"}, {Slot::ListSize, "4"}});
    EXPECT_TRUE(formPage(drop).contains("tmpvaluestr,\"F\",\"1\","));
}

// A field without an entry gets its name, no tip and a plain box, never the
// properties of the field before it.
TEST(FormLayout, FieldWithoutEntryGetsTheDefaults) {
    // A has a label, a tip, the currency flag and the not-empty rule; B has no entry. The checks
    // show that none of A's settings carry over to B.
    Generation g;
    pagetests::common(g, testenv::tempDir(), "d.asp");
    g.p.eDatabases = QStringLiteral("t");
    g.p.eListOfIndex = QStringLiteral("id");
    pagetests::setFields(g, {{"A", "5", "TEXT"}, {"B", "5", "TEXT"}});
    pagetests::addProperties(g, "A",
                             {{Slot::Label, "Alpha"},
                              {Slot::Tooltip, "say \"x\""},
                              {Slot::IsCurrency, "1"},
                              {Slot::CanNotBeEmpty, "1"}});
    const QString page = formPage(g);
    // B is the second field, so its id is field2, and with no label its own name is shown.
    EXPECT_TRUE(page.contains("&nbsp;<label for=\"field2\">B</label></td>"));
    // The tip appears once, for A only, with each inner quote doubled as a VBScript string literal
    // requires: say "x" becomes "say ""x""".
    EXPECT_EQ(page.count("ShowTextOnPic(\"say \"\"x\"\"\")"), 1);
    // B's plain box has an empty size and takes its maxlength 5 from the field length given to
    // setFields.
    EXPECT_TRUE(page.contains("<input class=\"formpagetablefield\" type=\"text\" name=\"B\" "
                              "id=\"field2\" size=\"\" maxlength=\"5\"  "
                              "Value=\"<%=HtmlText(trim(Session(FieldKey(\"B\"))))%>\"></td>"));
    // No browser check is written for B, so A's not-empty rule is not inherited.
    EXPECT_FALSE(page.contains("elements['B']"));
}

// A long text column keeps its input inside the window: the visible width
// is capped, the column's size becomes the input's limit when it is one.
TEST(FormLayout, LongTextColumnsCappedWidthAndLimit) {
    struct Case {
        const char* type;
        const char* columnSize;
        const char* displayLength;
        const char* attributes;
    };
    // The visible size is the display length capped at 60, and maxlength is the column size. For
    // example, column "300" with display "25" gives size 25 and maxlength 300, and "61" gives size
    // 60 and maxlength 61. Size 2147483647 writes no maxlength, "wide" passes through unchanged,
    // and a NUMBER gets no maxlength at all.
    const std::vector<Case> cases = {
        {"TEXT", "65536", "65536", "size=\"60\" maxlength=\"65536\"  Value"}, // SQLite TEXT
        {"TEXT", "65535", "65535", "size=\"60\" maxlength=\"65535\"  Value"}, // MySQL TEXT
        {"TEXT", "2147483647", "2147483647", "size=\"60\"  Value"},           // varchar(max)
        {"TEXT", "40", "40", "size=\"40\" maxlength=\"40\"  Value"},
        {"TEXT", "61", "61", "size=\"60\" maxlength=\"61\"  Value"},
        {"TEXT", "300", "25", "size=\"25\" maxlength=\"300\"  Value"},
        {"TEXT", "20", "wide", "size=\"wide\" maxlength=\"20\"  Value"},
        {"NUMBER", "15", "15", "size=\"15\"  Value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.columnSize + " / " + c.displayLength);
        Generation g = oneField(c.type, {{Slot::Label, "L"}, {Slot::FieldLength, c.displayLength}});
        // This replaces the column size "10" set by oneField, while the display length comes from
        // the FieldLength property.
        g.FieldsArray(1, 2) = QString::fromLatin1(c.columnSize);
        const QString page = formPage(g);
        EXPECT_TRUE(page.contains("name=\"F\" id=\"field1\" " + QString::fromLatin1(c.attributes)))
            << page.section("name=\"F\"", 1, 1).left(60).toStdString();
    }
}

// A decimal column's size as the MySQL import keeps it ("8,2" for
// DECIMAL(8,2)) gives a whole-number width: its digits, a sign and a point.
TEST(FormLayout, DecimalSizeGivesAWholeNumberWidth) {
    struct Case {
        const char* size;
        const char* width;
    };
    // The width is the digits plus 1 for a sign plus 1 for a point when there are decimals. "8,2"
    // gives 8 + 1 + 1 = 10, and "8,0" gives 8 + 1 = 9 with no point. "65,30" would give 67 but is
    // capped at 60. " 5 , 1 " is read with its spaces trimmed, giving 7.
    const std::vector<Case> cases = {
        {"8,2", "10"}, {"10,2", "12"}, {"8,0", "9"}, {"65,30", "60"}, {" 5 , 1 ", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The import's size is both the column's size and the display length.
        Generation g = oneField("NUMBER", {{Slot::Label, "L"}, {Slot::FieldLength, c.size}});
        g.FieldsArray(1, 2) = QString::fromLatin1(c.size);
        const QString page = formPage(g);
        EXPECT_TRUE(page.contains(QStringLiteral("name=\"F\" id=\"field1\" size=\"%1\"  Value")
                                      .arg(QString::fromLatin1(c.width))))
            << page.section("name=\"F\"", 1, 1).left(60).toStdString();
        // InputWidth alone must agree with the width written into the page.
        EXPECT_EQ(pages::InputWidth(QString::fromLatin1(c.size)), QString::fromLatin1(c.width));
    }
}

// The inputs named after the key: one per mode.
TEST(FormLayout, KeyFieldHasOneInputPerMode) {
    for (bool manual : {true, false}) {
        SCOPED_TRACE(manual ? "typed key" : "key of the database");
        Generation g = pagetests::accessProject(testenv::tempDir());
        g.p.eUniqueKeyManuel = manual;
        const QString page = formPage(g);
        EXPECT_FALSE(page.contains("Unique key in database"));
        // This is the position of the key's visible input. Both the readonly search and the branch
        // checks are measured from it.
        const qsizetype row = page.indexOf("name=\"CustID\" id=\"field1\" size");
        ASSERT_GE(row, 0);
        const qsizetype shown = page.indexOf("readonly", row);
        // The visible key row must stand after the new-or-copy If and before the first Else that
        // follows it.
        EXPECT_LT(page.lastIndexOf("<%If cmd = \"New\" OR cmd=\"Copy\" Then%>", row),
                  page.indexOf("<%Else%>", row));
        EXPECT_GT(shown, row);
        // One input named CustID is the new-mode row and the other is the hidden key; no third is
        // written.
        EXPECT_EQ(page.count("name=\"CustID\""), 2); // new-mode row, hidden key
    }
    Generation g = pagetests::accessProject(testenv::tempDir());
    // When the fields no longer include the key CustID, the page writes the "Unique key in
    // database" text instead.
    pagetests::setFields(g, {{"Company Name", "50", "TEXT"}});
    g.p.eListOfFIeldsSelected = QStringList{"Company Name"};
    EXPECT_TRUE(formPage(g).contains("Unique key in database"));
}

// Rights -> the shown-record bar; the new-record bar never changes.
TEST(FormLayout, RightsGiveTheButtonSequence) {
    using R = project::CheckValue project::Project::*;
    // The order of the rights matches the order of `owned`, so index `off` turns off one right and
    // removes the one button it owns.
    const std::vector<R> rights = {
        &project::Project::eAllowDeleterecs,      &project::Project::eAllowSaveRecords,
        &project::Project::eAllowAddRecords,      &project::Project::eAllowCopyRecords,
        &project::Project::eAllowSearchInRecords, &project::Project::EAllowToPrint};
    // This is the shown-record bar with every right on, in page order. It mixes button labels with
    // the tokens that `token` gives for the counter box and the hidden inputs.
    const QStringList all = {"¦&lt;", "&lt;&lt;", "Delete",   "counter", "Save",         "New",
                             "Copy",  "Search",   "&gt;&gt;", "&gt;¦",   "Back to menu", "ListView",
                             "Print", "key",      "cmd",      "token"};
    const QStringList owned = {"Delete", "Save", "New", "Copy", "Search", "Print"};
    auto bars = [](Generation& g) {
        const QStringList lines = pageLines(g);
        // The shown-record bar lies between this If and the first "<% Else %>" line, and the
        // new-record bar lies between that Else and the End If. Each marker is found as the first
        // whole line equal to it.
        const qsizetype b2 = lines.indexOf("<% If cmd<>\"New\" And cmd<>\"Copy\" Then %>");
        const qsizetype b3 = lines.indexOf("<% Else %>");
        const qsizetype b4 = lines.indexOf("<%End If %>");
        QStringList shown, fresh;
        // The order of the tests matters. The named hidden inputs (cmd, RequestToken) must be
        // matched before the generic lowercase "hidden". The capital "Hidden" marks the shown
        // bar's cmd input, because contains() is case-sensitive here.
        auto token = [](const QString& line) {
            if (line.contains("type=\"text\""))
                return QStringLiteral("counter");
            if (line.contains("type=\"hidden\" name=\"cmd\""))
                return QStringLiteral("new cmd");
            if (line.contains("type=\"hidden\" name=\"RequestToken\""))
                return QStringLiteral("token");
            if (line.contains("type=\"hidden\""))
                return QStringLiteral("key");
            if (line.contains("type=\"Hidden\""))
                return QStringLiteral("cmd");
            // Any other line is a button, and its token is the text of its value attribute.
            const qsizetype v = line.indexOf("value=\"") + 7;
            return line.mid(v, line.indexOf('"', v) - v);
        };
        // The buttons that act on the record shown stand in a block that
        // leaves them out when no record is shown.
        for (qsizetype i = b2 + 1; i < b3; ++i)
            if (lines[i] != "<%If RecordMissing <> True Then%>" && lines[i] != "<%End If%>")
                shown << token(lines[i]);
        for (qsizetype i = b3 + 1; i < b4; ++i)
            fresh << token(lines[i]);
        return std::pair{shown, fresh};
    };
    const QStringList newBar = {"Save", "Cancel", "new cmd", "token"};
    // There is one more run than there are rights. The last run, with off equal to the count,
    // turns nothing off and expects all of `all`.
    for (std::size_t off = 0; off <= rights.size(); ++off) {
        Generation g = pagetests::mysqlProject(testenv::tempDir());
        g.p.eAllowCopyRecords = g.p.eAllowDeleterecs = true;
        QStringList expected = all;
        if (off < rights.size()) {
            // A pointer to member clears the one right chosen by this run.
            g.p.*rights[off] = false;
            expected.removeOne(owned[off]);
        }
        SCOPED_TRACE(off);
        const auto [shown, fresh] = bars(g);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(fresh, newBar);
    }
    // With all six rights off, only the navigation, counter, menu, list-view and hidden tokens
    // remain: 10 of the 16.
    Generation none = pagetests::mysqlProject(testenv::tempDir());
    for (R r : rights)
        none.p.*r = false;
    const auto [shown, fresh] = bars(none);
    EXPECT_EQ(shown, (QStringList{"¦&lt;", "&lt;&lt;", "counter", "&gt;&gt;", "&gt;¦",
                                  "Back to menu", "ListView", "key", "cmd", "token"}));
    EXPECT_EQ(fresh, newBar);
}

// The upload box needs both a picture field and the save right; losing either one leaves it out.
TEST(FormLayout, UploadBoxOnlyWithPictureAndSaveRight) {
    struct Case {
        const char* picture;
        bool save;
        bool box;
    };
    for (const Case& c :
         {Case{"Photo", true, true}, Case{"Photo", false, false}, Case{"", true, false}}) {
        Generation g = pagetests::accessProject(testenv::tempDir());
        g.p.eGraphichFieldName = QString::fromLatin1(c.picture);
        g.p.eAllowSaveRecords = c.save;
        const QString page = formPage(g);
        // The upload call names the form page and passes the key URL-encoded in its query.
        EXPECT_EQ(page.contains(" VORNUploadForm \"shopform.asp\",\"cmd=Fromlist&CustID=\"+"
                                "UrlText(Session(FieldKey(\"CustID\"))),path, "),
                  c.box)
            << c.picture << c.save;
    }
}

// ---------------------------------------------------------------- Checkform in node

TEST(FormLayoutNode, CheckformAgainstAFakeForm) {
    VORN_REQUIRE_NODE();
    // A text input has select(), a select element has not; a date box has
    // only its part inputs.
    const QString text = "thisform.elements['F'] = {value: %1, className: '', focus: "
                         "function(){}, select: function(){}};";
    const QString select = "thisform.elements['F'] = {value: %1, className: '', focus: "
                           "function(){}};";
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::pair<int, const char*>> props;
        QString field;      // the fake field
        const char* expect; // part of node's answer
    };
    // Every refusal from the check script starts with this header before its field messages.
    const QString head = "VORN Version 6.0.0, Database : t\n\nYou have to correct the following "
                         "error(s)\nbefore you can save your record !!.\n\n";
    // A passing check answers "=> undefined" and a refusal answers "=> false". For example,
    // MinLength 3 refuses 'ab' and accepts 'abc', and MaxLength "2x" is not a whole number, so no
    // length check is made.
    const std::vector<Case> cases = {
        {"short",
         "TEXT",
         {{Slot::MinLength, "3"}},
         text.arg("'ab'"),
         "-Field \u00b4L\u00b4: Must be at least 3 characters\n => false"},
        {"long enough", "TEXT", {{Slot::MinLength, "3"}}, text.arg("'abc'"), "=> undefined"},
        {"too long",
         "TEXT",
         {{Slot::MaxLength, "2"}},
         text.arg("'abc'"),
         "Must maximum be 2 characters"},
        {"length not a whole number",
         "TEXT",
         {{Slot::MaxLength, "2x"}},
         text.arg("'abc'"),
         "=> undefined"},
        {"not a number", "NUMBER", {}, text.arg("'x'"), "\u00b4L\u00b4: Must be a number\n"},
        {"empty number",
         "NUMBER",
         {},
         text.arg("''"),
         "If you want to set it to empty you must enter a 0"},
        {"empty e-mail",
         "TEXT",
         {{Slot::MustBeEmail, "1"}},
         text.arg("''"),
         "-Field L: A EMail field  must be at least 5 characters long \n => false"},
        {"no at sign",
         "TEXT",
         {{Slot::MustBeEmail, "1"}},
         text.arg("'a.b.c'"),
         "Missing the @ sign in the email field\n => false"},
        {"e-mail", "TEXT", {{Slot::MustBeEmail, "1"}}, text.arg("'a@b.c'"), "=> undefined"},
        {"empty drop-down",
         "TEXT",
         {{Slot::DropdownStyle, "1"}, {Slot::CanNotBeEmpty, "1"}},
         select.arg("''"),
         "Can not be empty\n => false"},
        {"date box",
         "DATETIME",
         {{Slot::IsDateTime, "1"}, {Slot::CanNotBeEmpty, "1"}},
         "thisform.elements['F_YEAR'] = {value: ''};",
         "=> undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation g = oneField(c.type, {{Slot::Label, "L"}});
        for (const auto& [slot, value] : c.props)
            g.p.FieldInfo(1, slot) = QString::fromLatin1(value);
        const QString answer = pagetests::runCheckform(formPage(g), c.field);
        EXPECT_TRUE(answer.contains(QString::fromUtf8(c.expect))) << answer.toStdString();
        // Only refusals are checked for the header; passing answers have none.
        if (answer.contains("=> false")) {
            EXPECT_TRUE(answer.startsWith(head)) << answer.toStdString();
        }
    }
    // A field without an entry: its type alone decides its checks, its own
    // name labels them.
    const std::vector<Case> bare = {
        {"number", "NUMBER", {}, text.arg("'x'"), "-Field \u00b4F\u00b4: Must be a number\n"},
        {"currency", "CURRENCY", {}, text.arg("'1,5'"), "\u00b4F\u00b4: Must be a number"},
        {"empty number", "NUMBER", {}, text.arg("''"), "\u00b4F\u00b4: If you want to set it"},
        {"number", "NUMBER", {}, text.arg("'12.5'"), "=> undefined"},
        {"text", "TEXT", {}, text.arg("''"), "=> undefined"},
    };
    for (const Case& c : bare) {
        SCOPED_TRACE(std::string("without an entry: ") + c.name);
        Generation g = oneField(c.type, {});
        const QString answer = pagetests::runCheckform(formPage(g), c.field);
        EXPECT_TRUE(answer.contains(QString::fromUtf8(c.expect))) << answer.toStdString();
    }
    // Labels are script text, whatever they hold.
    Generation g =
        oneField("TEXT", {{Slot::Label, "O'Br\\ien</script>"}, {Slot::CanNotBeEmpty, "1"}});
    const QString page = formPage(g);
    EXPECT_TRUE(asptier::checkBrowserScriptsText(page, "one.asp"));
    EXPECT_TRUE(pagetests::runCheckform(page, text.arg("''"))
                    .contains("-Field \u00b4O'Br\\ien</script>\u00b4: Can not be empty"));
}

// ---------------------------------------------------------------- engine

struct Site {
    // This is the directory the pages are written to, together with the generation that wrote
    // them.
    fs::path dir;
    Generation g;
    fs::path form() const {
        // The last 4 characters, ".asp", are dropped and "form.asp" is appended, so "x.asp" gives
        // "xform.asp".
        return dir / (g.AspFileName.left(g.AspFileName.size() - 4) + "form.asp").toStdString();
    }
};

Site writeSite(Generation g, const fs::path& dir) {
    Site s{dir, std::move(g)};
    // The global sub is created before the form page, and both come from the same generation.
    generator::CreateGlobalSub(s.g);
    pages::CreateFormPage(s.g);
    return s;
}

// Hostile record values of a shown, a new and a copied record come out
// encoded, and the produced HTML's scripts parse.
TEST(FormLayoutEngine, SessionValuesEncodedInTheHtml) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    const fs::path dir = testenv::tempDir();
    Generation g = pagetests::accessProject(dir);
    // The picture field is cleared, so the page writes neither a picture cell nor an upload box.
    g.p.eGraphichFieldName.clear();
    pagetests::addProperties(g, "Credit", {{Slot::Label, "Credit"}, {Slot::IsCurrency, "1"}});
    const Site site = writeSite(std::move(g), dir);
    const QStringList columns = {"CustID", "Company Name", "Notes", "Since",
                                 "Active", "Credit",       "Photo"};
    const QString script = "<script>alert(1)</script>";
    const QString img = "\"><img src=x onerror=alert(1)>";
    // The key and the text columns carry markup payloads. "'&amp;" checks that an existing entity
    // is encoded again rather than passed through.
    const std::vector<QStringList> rows = {
        {img, script, img + "'&amp;", "", "True", "'" + script, "&amp;"}};
    struct Mode {
        const char* name;
        asptier::Items query;
        asptier::Items session;
    };
    // A shown record takes its values from the select. A copied or new record takes them from the
    // session, and a new one gets only the company name there.
    for (const Mode& m : {
             Mode{"shown", {{"cmd", "Fromlist"}, {"CustID", img}}, {}},
             Mode{
                 "copied",
                 {{"cmd", "Copy"}, {"CustID", img}},
                 {{"CustID", img}, {"Company Name", script}, {"Notes", img}, {"Credit", "'&amp;"}}},
             Mode{"new", {{"cmd", "New"}}, {{"Company Name", script}}},
         }) {
        SCOPED_TRACE(m.name);
        asptier::RunInput runInput;
        runInput.page = site.form();
        runInput.query = m.query;
        runInput.session = m.session;
        // The select answers with the one hostile row, and the total count answers 1.
        runInput.tables = {{"SELECT *", columns, rows}, {"TotalCount", {"TotalCount"}, {{"1"}}}};
        const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
        ASSERT_TRUE(r.ok());
        const QString& html = r.output;
        // Neither raw payload may reach the output in any mode.
        EXPECT_FALSE(html.contains("<script>alert"));
        EXPECT_FALSE(html.contains("<img src=x"));
        // Every call of the page ran: nothing was left for the error block.
        EXPECT_FALSE(html.contains("Sql Script Errors")) << html.toStdString();
        EXPECT_TRUE(asptier::checkBrowserScriptsText(html, QString::fromLatin1(m.name)));
        // Shown and copied pages must hold the HTML-encoded forms. The quote becomes &#39; and the
        // existing &amp; becomes &amp;amp;.
        if (QString::fromLatin1(m.name) != "new") {
            EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
            EXPECT_TRUE(html.contains("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"));
            EXPECT_TRUE(html.contains("&#39;&amp;amp;"));
        }
        if (QString::fromLatin1(m.name) == "shown") {
            // The key in the button targets: URL-encoded.
            EXPECT_TRUE(html.contains("cmd=Next&CustID=%22%3E%3Cimg+src%3Dx+onerror%3Dalert"
                                      "%281%29%3E'"));
            EXPECT_TRUE(html.contains("<input type=\"hidden\" name=\"CustID\" value=\"&quot;&gt;"));
        }
    }
}

// A request that never ran the browser checks is refused by the server with
// the same message and writes nothing.
TEST(FormLayoutEngine, ServerRefusesWhatTheBrowserChecksRefuse) {
    VORN_REQUIRE_VBSCRIPT();
    const fs::path dir = testenv::tempDir();
    Generation g = pagetests::mysqlProject(dir);
    // The title is required, at most 12 characters and an e-mail. The server must apply these same
    // rules to requests that skipped the check script.
    pagetests::addProperties(g, "title",
                             {{Slot::Label, "Title"},
                              {Slot::CanNotBeEmpty, "1"},
                              {Slot::MaxLength, "12"},
                              {Slot::MustBeEmail, "1"}});
    const Site site = writeSite(std::move(g), dir);
    struct Case {
        const char* name;
        asptier::Items query;
        const char* message; // "" when the request is written
    };
    const std::vector<Case> cases = {
        {"too short", {{"title", "a@b."}}, "-Field Title: A EMail field  must be at least 5"},
        {"no at sign", {{"title", "ab.cde"}}, "-Field \u00b4Title\u00b4: Missing the @ sign"},
        {"too long", {{"title", "abc@defgh.ijk"}}, "Must maximum be 12 characters"},
        {"empty required", {{"title", ""}}, "-Field \u00b4Title\u00b4: Can not be empty"},
        {"not a number", {{"title", "a@b.cd"}, {"qty", "x"}}, "qty"},
        {"good", {{"title", "a@b.cd"}, {"qty", "3"}}, ""},
    };
    // Both a new record and an edit of record 3 must be refused alike.
    for (const char* command : {"SaveNew", "Save"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " " + c.name);
            asptier::RunInput runInput;
            runInput.page = site.form();
            runInput.query = {{"cmd", command}, {"id", "3"}};
            // The case's fields are appended after cmd and id in the query.
            runInput.query.insert(runInput.query.end(), c.query.begin(), c.query.end());
            // The session holds record 3's current values, which the refused requests must leave
            // unwritten.
            runInput.session = {{"NewFrom", "New"}, {"id", "3"}, {"title", "old"}, {"qty", "1"}};
            // The database holds record 3.
            runInput.tables = {{"AS StoredKey", {"StoredKey"}, {{"3"}}}};
            const asptier::RunResult r = pagetests::runAsOwnForm(runInput);
            ASSERT_TRUE(r.ok());
            bool wrote = false;
            // A write is any statement starting with "Insert" or "UPDATE", spelled exactly as the
            // page writes them.
            for (const QString& sql : r.sql)
                wrote = wrote || sql.startsWith("Insert") || sql.startsWith("UPDATE");
            // A write happens exactly when the case expects no message.
            EXPECT_EQ(wrote, !*c.message);
            const QString description = appsession::value(r, site.form(), "Description");
            // For the good case the expected message is empty, which every description contains,
            // so that case checks only that the record was written.
            EXPECT_TRUE(description.contains(QString::fromUtf8(c.message)))
                << description.toStdString();
        }
    }
}

} // namespace
