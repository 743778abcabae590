// The library's widgets, date boxes, paging bar, picture upload and the two
// page blocks in the VBScript engine: the HTML they write, what the browser
// sends back, the SQL the picture functions run (replayed on SQLite) and the
// files they store; their browser scripts parsed by node.

#include "generator/Globalsub.h"
#include "generator/LoginPage.h"
#include "generator/Templates.h"
#include "runtime/TextFile.h"

#include "GeneratorFiles.h"
#include "GermanEngine.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using project::Generation;

namespace {

using generatortest::text;

// The library of a project, of the database `kind` makes it for (an Access
// file when it makes none).
fs::path writeLibrary(const fs::path& dir, const std::function<void(Generation&)>& kind = {}) {
    // Every run of the engine includes this generated library, so its settings decide which blocks
    // exist. The connect line is a DSN string, and the US date format is on, which adds the
    // SqlDate block (see WidgetsSections). The output file is placed in dir. `kind` runs after
    // these defaults, so a server's setup can override any of them. The returned path assumes
    // CreateGlobalSub writes globalsub.asp into the folder of eOutputfile.
    Generation g;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=Shop\"");
    g.p.eDateFormatUS = true;
    g.DEFAULTDOC = QStringLiteral("default.asp");
    g.p.eOutputfile = text(dir / "shop.asp");
    if (kind)
        kind(g);
    generator::CreateGlobalSub(g);
    return dir / "globalsub.asp";
}

// One library for the whole file: every run reads it, none changes it.
const fs::path& library() {
    // A function-local static: the library is generated once, on the first call, into a temporary
    // folder. All later runs reuse that file, which is why nothing may change it.
    // ErrorBlockAlertsTheTextAsItIs only adds a page beside it, so that its include resolves.
    static const fs::path file = writeLibrary(testenv::tempDir());
    return file;
}

// Packs the arguments into one RunInput. `driver` is VBScript that runs with the page's functions
// in scope. The page defaults to the shared library, and the picture tests pass a library made for
// a particular database instead. The query, canned tables and server variables are moved in, so
// each call's containers are used once.
asptier::RunResult runLibrary(const QString& driver, asptier::Items query = {},
                              std::vector<asptier::CannedTable> tables = {},
                              asptier::Items serverVariables = {},
                              const fs::path& page = library()) {
    asptier::RunInput runInput;
    runInput.page = page;
    runInput.driver = driver;
    runInput.query = std::move(query);
    runInput.tables = std::move(tables);
    runInput.serverVariables = std::move(serverVariables);
    return asptier::run(runInput);
}

// Runs calls in one engine run; each call's result by position.
QStringList results(const QStringList& calls, asptier::Items query = {}) {
    // Each call becomes one driver line, `VornResult "rN", call`, so all calls share a single
    // engine run instead of one run per check. For example, {"A(1)", "B"} gives `VornResult "r0",
    // A(1)` and `VornResult "r1", B`.
    QString driver;
    for (int i = 0; i < calls.size(); ++i)
        driver += QStringLiteral("VornResult \"r%1\", %2\n").arg(i).arg(calls[i]);
    const asptier::RunResult r = runLibrary(driver, std::move(query));
    // EXPECT rather than ASSERT: a failed run still returns a list as long as `calls`, so callers
    // can index got[i] for every case without going out of range.
    EXPECT_TRUE(r.ok());
    // The results are read back by the keys r0, r1 and so on. A key the run never reported becomes
    // "<missing>", so the list stays aligned with `calls` and the failing case shows up by name in
    // its own EXPECT.
    QStringList out;
    for (int i = 0; i < calls.size(); ++i) {
        const auto found = r.results.find(QStringLiteral("r%1").arg(i));
        out << (found == r.results.end() ? QStringLiteral("<missing>") : found->second);
    }
    return out;
}

// One option line as the widgets write it: "selected" comes before "value", the value is repeated
// as the label, and the line ends in CRLF. For example, option("green", true) gives `<option
// selected value="green">green</option>` followed by CRLF.
QString option(const QString& value, bool selected = false) {
    return QStringLiteral("<option%1 value=\"%2\">%2</option>\r\n")
        .arg(selected ? " selected" : "", value);
}

// One check box or radio button with its label, always named "f" and followed by two blanks. For
// example, box("radio", "b", true) gives `<label><input type="radio" name="f" value="b"
// checked>b</label>` plus the two blanks.
QString box(const char* type, const QString& value, bool checked) {
    return QStringLiteral("<label><input type=\"%1\" name=\"f\" value=\"%2\"%3>%2</label>  ")
        .arg(type, value, checked ? " checked" : "");
}

// The hidden input after a group of check boxes named "f".
const QString BoxesMarker = QStringLiteral("<input type=\"hidden\" name=\"f_BOXES\" value=\"1\">");

// The blank after the name's closing quote is written even when `style` is empty, which gives
// `name="f" >`. The expectations rely on that exact spacing.
QString select(const QString& name, const QString& style, const QString& options) {
    return "<select size=\"1\" name=\"" + name + "\" " + style + ">\r\n" + options +
           "</select>\r\n";
}

// The widgets after the value helpers, the pictures after the date block,
// each once, with or without a date block.
TEST(WidgetsSections, InTheLibraryInOrder) {
    // The prefixes of the library lines that must each occur exactly once and in this order. The
    // final "%>" requires the script block to close after the last upload Sub.
    const QStringList order = {
        "Function FixDbFieldSaveNumber(",
        "Function ShowTextOnPic(",
        "Function CreateDropDownBox(",
        "Function CreateCheckBox(",
        "Function CreateRadioButton(",
        "Function CreateYesNo(",
        "Function GetDateTimeResponse(",
        "Function CreateDateTimeBox(",
        "Function IntervalBox(",
        "Function SqlDate(",
        "Function FileUpload(",
        "Function bin2str(",
        "Function Showfilelink(",
        "Function Showpic(",
        "Sub VORNUpload(",
        "Sub VORNUploadForm(",
        "%>",
    };
    // Built twice, with eDateFormatUS on and off. Without the date block, SqlDate is skipped, but
    // every other function must keep its place in the order.
    for (const bool dateBlock : {true, false}) {
        SCOPED_TRACE(dateBlock ? "with a date block" : "without");
        Generation g;
        g.p.eDateFormatUS = dateBlock;
        const QStringList lines = generator::GlobalSubLines(g);
        int previous = -1;
        for (const QString& start : order) {
            if (!dateBlock && start.contains("SqlDate"))
                continue;
            // Scans every line. `at` keeps the last line that starts with the prefix and `count`
            // counts them, so `at` is only meaningful when count is 1. A prefix that never occurs
            // leaves `at` at -1, which then also fails the order check.
            int at = -1, count = 0;
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].startsWith(start)) {
                    at = i;
                    ++count;
                }
            }
            EXPECT_EQ(count, 1) << start.toStdString();
            // Strictly after the previous prefix. `previous` becomes this index even when a check
            // fails, so one misplaced function does not hide a later one.
            EXPECT_GT(at, previous) << start.toStdString();
            previous = at;
        }
    }
}

// The cases test whole-item matching and encoding. A current value of "7" must not select "75". A
// current value that is not in the list is prepended and selected. Items keep their inner blanks
// but lose the outer ones. Both ',' and ';' separate items, and ";;" makes an empty item. VBScript
// doubles a quote inside a string literal, so `"""><script>"` is the text `"><script>`, and it
// must come out entity-encoded in names, items and labels.
TEST(WidgetsEngine, ListWidgetsCompareWholeItemsAndEncode) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        QString call;
        QString expected;
    };
    // The three-option body for the first case, with "green" selected in the middle and the other
    // two keeping their list order.
    const QString rgb = option("red") + option("green", true) + option("blue");
    const std::vector<Case> cases = {
        {"list with commas and a blank",
         "CreateDropDownBox(\"green\", \"red, green,blue\", \"f\", \"1\", \"class='x'\", "
         "\"green\")",
         select("f", "class='x'", rgb)},
        {"current value not in the list comes first, selected",
         "CreateDropDownBox(\"black\", \"red;green;blue\", \"f\", \"1\", \"\", \"black\")",
         select("f", "", option("black", true) + option("red") + option("green") + option("blue"))},
        {"a value inside an item is not an item",
         "CreateDropDownBox(\"7\", \"5;10;75\", \"f\", \"1\", \"\", \"7\")",
         select("f", "", option("7", true) + option("5") + option("10") + option("75"))},
        {"numeric session value", "CreateDropDownBox(10, \"5;10;75\", \"f\", \"1\", \"\", 10)",
         select("f", "", option("5") + option("10", true) + option("75"))},
        {"empty current value adds nothing",
         "CreateDropDownBox(\"\", \"5;10\", \"f\", \"1\", \"\", Null)",
         select("f", "", option("5") + option("10"))},
        {"items keep inner blanks",
         "CreateDropDownBox(\"New York\", \" New York ;Boston\", \"f\", \"1\", \"\", \"New "
         "York\")",
         select("f", "", option("New York", true) + option("Boston"))},
        {"two separators give an empty item",
         "CreateDropDownBox(\"\", \"a;;b\", \"f\", \"1\", \"\", \"\")",
         select("f", "", option("a") + option("", true) + option("b"))},
        {"hostile item, name and current value",
         "CreateDropDownBox(\"x\", \"\"\"><script>\", \"f\"\"x\", \"1\", \"\", \"<b>\")",
         "<select size=\"1\" name=\"f&quot;x\" >\r\n" + option("&lt;b&gt;", true) +
             option("&quot;&gt;&lt;script&gt;") + "</select>\r\n"},
        {"check boxes: both items of a,b", "CreateCheckBox(\"a;b\", \"f\", \"\", \"a,b\")",
         box("checkbox", "a", true) + box("checkbox", "b", true) + BoxesMarker},
        {"check boxes: ab is neither a nor b", "CreateCheckBox(\"a;b\", \"f\", \"\", \"ab\")",
         box("checkbox", "a", false) + box("checkbox", "b", false) + BoxesMarker},
        {"check boxes: red is not darkred",
         "CreateCheckBox(\"red,darkred\", \"f\", \"\", \"darkred\")",
         box("checkbox", "red", false) + box("checkbox", "darkred", true) + BoxesMarker},
        {"check boxes: as the browser sends them",
         "CreateCheckBox(\"New York;Boston;Rome\", \"f\", \"\", \"New York, Rome\")",
         box("checkbox", "New York", true) + box("checkbox", "Boston", false) +
             box("checkbox", "Rome", true) + BoxesMarker},
        {"check boxes: empty current value", "CreateCheckBox(\"a;;b\", \"f\", \"\", \"\")",
         box("checkbox", "a", false) + box("checkbox", "", false) + box("checkbox", "b", false) +
             BoxesMarker},
        {"check boxes: numeric current value", "CreateCheckBox(\"1;2\", \"f\", \"\", 2)",
         box("checkbox", "1", false) + box("checkbox", "2", true) + BoxesMarker},
        {"check boxes: hostile item", "CreateCheckBox(\"\"\"><script>\", \"f\", \"\", \"\")",
         box("checkbox", "&quot;&gt;&lt;script&gt;", false) + BoxesMarker},
        {"radio buttons", "CreateRadioButton(\"a;b\", \"f\", \"\", \"b\")",
         box("radio", "a", false) + box("radio", "b", true)},
        {"tool tip", "ShowTextOnPic(\"Say \"\"hi\"\" <now>\")",
         "title=\"Say &quot;hi&quot; &lt;now&gt;\" onMouseOver=\"self.status=this.title;\" "
         "onMouseOut=\"self.status=''\" "},
    };
    // All calls go into one run, so got[i] lines up with cases[i].
    QStringList calls;
    for (const Case& c : cases)
        calls << c.call;
    const QStringList got = results(calls);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got[int(i)], cases[i].expected) << cases[i].name;
}

// CreateYesNo takes the two shown labels, the two option values, the field name, the current
// value, a default and a style. The cases show how the current value is matched. True, "1" and -1
// select the value "-1" or "True". False, "0" and "No" select the value "0" or "False". A Null
// current value falls back to the default "0". An empty current value with an empty default, and
// "maybe", select neither option.
TEST(WidgetsEngine, YesNoSelectsTheOptionThatMeansTheSame) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* pair; // first value, second value
        const char* current;
        const char* defaultValue;
        int selected; // 0 none, 1 first, 2 second
    };
    // `selected` counts from 1 for the first value, and 0 means no option is selected.
    const std::vector<Case> cases = {
        {"\"-1\", \"0\"", "True", "\"\"", 1},     {"\"-1\", \"0\"", "False", "\"\"", 2},
        {"\"-1\", \"0\"", "\"1\"", "\"\"", 1},    {"\"True\", \"False\"", "\"0\"", "\"\"", 2},
        {"\"True\", \"False\"", "-1", "\"\"", 1}, {"\"-1\", \"0\"", "\"No\"", "\"\"", 2},
        {"\"-1\", \"0\"", "Null", "\"0\"", 2},    {"\"-1\", \"0\"", "\"\"", "\"\"", 0},
        {"\"Y\", \"N\"", "\"maybe\"", "\"\"", 0},
    };
    QStringList calls;
    for (const Case& c : cases) {
        calls << QStringLiteral("CreateYesNo(\"Yes\", \"No\", %1, \"f\", %2, %3, \"class='y'\")")
                     .arg(c.pair, c.current, c.defaultValue);
    }
    const QStringList got = results(calls);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Recovers the raw option values from the pair text: split on ", " and drop the
        // surrounding quotes. For example, `"Y", "N"` becomes {Y, N}. This only works because no
        // test value contains ", " or an inner quote.
        QStringList values = QString(c.pair).split(", ");
        for (QString& v : values)
            v = v.mid(1, v.size() - 2);
        // Both options always carry the labels Yes and No, whatever their values.
        const QString expected = select("f", "class='y'",
                                        QStringLiteral("<option%1 value=\"%2\">Yes</option>\r\n"
                                                       "<option%3 value=\"%4\">No</option>\r\n")
                                            .arg(c.selected == 1 ? " selected" : "", values[0],
                                                 c.selected == 2 ? " selected" : "", values[1]));
        EXPECT_EQ(got[int(i)], expected) << calls[int(i)].toStdString();
    }
}

// The selected option of each select of a date box, by name ("" for the
// empty option, "<none>" when none is selected).
std::map<QString, QString> selectedParts(const QString& html) {
    std::map<QString, QString> out;
    // Non-greedy and DotMatchesEverything, so one match covers exactly one select, even though its
    // options span CRLF lines.
    static const QRegularExpression selectRe(
        QStringLiteral("<select [^>]*name=\"([^\"]+)\"[^>]*>(.*?)</select>"),
        QRegularExpression::DotMatchesEverythingOption);
    // Matches only options written with "selected" before "value", which is the order `option()`
    // uses. Only the first selected option in a select counts.
    static const QRegularExpression selectedRe(
        QStringLiteral("<option selected value=\"([^\"]*)\""));
    for (auto it = selectRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const auto s = selectedRe.match(m.captured(2));
        out[m.captured(1)] = s.hasMatch() ? s.captured(1) : QStringLiteral("<none>");
    }
    return out;
}

// Each case shows a value in a date box, checks which part each select shows, then sends those
// parts back as a browser would and checks what GetDateTimeResponse makes of them.
TEST(WidgetsEngine, DateBoxShowsTheValueAndReadsBackEqual) {
    VORN_REQUIRE_VBSCRIPT();
    // Read when the test runs, because the box's year list is placed relative to the current year.
    const int thisYear = QDate::currentDate().year();
    struct Case {
        const char* name;
        QString value; // VBScript expression
        QString format;
        std::map<QString, QString> parts; // d_DAY ... -> selected value
        QString readBack;                 // GetDateTimeResponse of what the box sends
    };
    // Null, an empty text and a text that is no date all give the three date selects with the
    // empty option chosen. The format of these cases has no time part, so no time selects appear.
    const std::map<QString, QString> empty = {{"d_DAY", ""}, {"d_MONTH", ""}, {"d_YEAR", ""}};
    // The format letters decide which selects exist. In "dd-zz-yy", "zz" names no part, so there
    // is no month select, and the read-back takes month 01. The time-only format gives no date
    // selects, so the read-back carries the fixed date shown in that case.
    const std::vector<Case> cases = {
        {"date and time",
         "DateSerial(2001, 3, 5) + TimeSerial(14, 7, 9)",
         "dd-mm-yy hh:mi:ss",
         {{"d_DAY", "5"},
          {"d_MONTH", "3"},
          {"d_YEAR", "2001"},
          {"d_HOUR", "14"},
          {"d_MIN", "07"},
          {"d_SEC", "09"}},
         "2001-03-05 14:07:09"},
        {"a recent year",
         "DateSerial(2026, 12, 31)",
         "mm/dd/yy",
         {{"d_DAY", "31"}, {"d_MONTH", "12"}, {"d_YEAR", "2026"}},
         "2026-12-31 00:00:00"},
        {"an old year",
         "\"1975-06-01\"",
         "dd/mm/yy",
         {{"d_DAY", "1"}, {"d_MONTH", "6"}, {"d_YEAR", "1975"}},
         "1975-06-01 00:00:00"},
        {"a year far off",
         "DateSerial(1850, 2, 3)",
         "dd-mm-yy",
         {{"d_DAY", "3"}, {"d_MONTH", "2"}, {"d_YEAR", "1850"}},
         "1850-02-03 00:00:00"},
        {"an empty date", "Null", "dd-mm-yy", empty, ""},
        {"an empty text", "\"\"", "dd-mm-yy", empty, ""},
        {"text that is no date", "\"31.31.31 x\"", "dd-mm-yy", empty, ""},
        {"time only",
         "TimeSerial(9, 5, 0)",
         "hh:mi:ss",
         {{"d_HOUR", "09"}, {"d_MIN", "05"}, {"d_SEC", "00"}},
         "1980-01-01 09:05:00"},
        {"letters that name no part",
         "DateSerial(2001, 3, 5)",
         "dd-zz-yy",
         {{"d_DAY", "5"}, {"d_YEAR", "2001"}},
         "2001-01-05 00:00:00"},
    };
    // All boxes are built in one run, in the same order as the cases.
    QStringList calls;
    for (const Case& c : cases)
        calls << QStringLiteral("CreateDateTimeBox(%1, \"d\", \"%2\", \"class='c'\")")
                     .arg(c.value, c.format);
    const QStringList boxes = results(calls);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString& html = boxes[int(i)];
        // Compares whole maps, so an extra or absent select fails the case as well as a wrong
        // selection.
        EXPECT_EQ(selectedParts(html), c.parts);
        // The box ends with the format text in parentheses, inside a font element that carries the
        // given style.
        EXPECT_TRUE(html.endsWith("<font class='c'>(" + c.format + ")</font>"));
        // The year list covers the years around today.
        if (c.parts.count("d_YEAR")) {
            // For a current year Y, both Y-100 and Y+20 must be options. This is only checked
            // where the box has a year select.
            EXPECT_TRUE(html.contains(QStringLiteral("value=\"%1\"").arg(thisYear - 100)));
            EXPECT_TRUE(html.contains(QStringLiteral("value=\"%1\"").arg(thisYear + 20)));
        }
        // The date selects are followed by the separator blanks and then eight more blanks before
        // the first time select. This only applies to formats that have both a year and an hour.
        if (c.parts.count("d_HOUR") && c.parts.count("d_YEAR")) {
            EXPECT_TRUE(html.contains("</select>  " + QString(8, ' ') + "<select"))
                << "the separator, then eight blanks before the hour";
        }
        // Posts back exactly the parts the box selected, so the read-back sees what an unchanged
        // form would send.
        asptier::Items query;
        for (const auto& [name, value] : c.parts)
            query.emplace_back(name, value);
        // One run gives both the raw response and its SqlDate form.
        const QStringList back =
            results({"GetDateTimeResponse(\"d\")", "SqlDate(GetDateTimeResponse(\"d\"))"}, query);
        EXPECT_EQ(back[0], c.readBack);
        // What is read back is the date that was shown.
        if (c.parts.count("d_DAY") && c.parts.count("d_MONTH") && c.parts.count("d_YEAR") &&
            !c.readBack.isEmpty()) {
            // A separate run puts the original expression through SqlDate. Equal text here means
            // the round trip keeps the same date and time, not only a similar-looking string. It
            // is skipped where the format leaves out a date part or the read-back is empty,
            // because there the shown value and the returned value differ by design.
            EXPECT_EQ(back[1], results({"SqlDate(" + c.value + ")"})[0]);
        }
    }
}

// Wine's engine takes its locale from the process environment.

// Another locale is run in a private prefix: a prefix whose locale changes
// rewrites its registry under every other test's runs.
TEST(WidgetsEngine, DateBoxReadsBackEqualInEveryLocale) {
    // The same date and time pass through the box and back, once in the default engine and once in
    // the German engine. The expected SqlDate text is the same both times, so the locale must not
    // change how the parts are read.
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        bool german;
        const char* shortDate; // how the locale writes 5 March 2026
    };
    // `shortDate` is how each locale writes the same date. The first run uses it to prove that the
    // intended locale is active.
    for (const Case& c : {Case{false, "3/5/2026"}, Case{true, "5.3.2026"}}) {
        SCOPED_TRACE(c.shortDate);
        // An optional, so the German engine object exists only during the German pass. It is
        // created before the calls of its iteration and destroyed when the iteration ends.
        std::optional<generatortest::GermanEngine> german;
        if (c.german) {
            german.emplace();
            VORN_REQUIRE_GERMAN_ENGINE(*german);
        }
        const QString date = "DateSerial(2026, 3, 5) + TimeSerial(14, 7, 9)";
        const QStringList shown =
            results({"CreateDateTimeBox(" + date + ", \"d\", \"dd-mm-yy hh:mi:ss\", \"\")",
                     "CStr(DateSerial(2026, 3, 5))"});
        // Without this check, a locale that silently failed to apply would let the read-back pass
        // for the wrong reason.
        EXPECT_EQ(shown[1], c.shortDate) << "the locale is in force";
        asptier::Items query;
        for (const auto& [name, value] : selectedParts(shown[0]))
            query.emplace_back(name, value);
        // Read back from the parts the first run selected.
        EXPECT_EQ(results({"SqlDate(GetDateTimeResponse(\"d\"))"}, query)[0],
                  "#3/5/2026 14:07:09#");
    }
}

// The cases cover the ways GetDateTimeResponse("d") reads a field. With nothing sent, it returns
// "". With datecmd=textbox, the text box's text comes back exactly as typed, blanks included. Any
// d_ part outranks that switch. If all date parts are empty, the result is "". A part that is
// empty or not a number becomes "?" in its place. Empty or blank time parts count as 00. Parts of
// another field, such as e_DAY, are ignored.
TEST(WidgetsEngine, DateResponseOfEachFieldFromItsOwnInputs) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        asptier::Items query;
        QString expected;
    };
    // In the date-and-time cases, one "?" in the date still yields a full date-and-time text, so
    // the time part is kept. The final check shows that such a text is not taken as a date.
    const std::vector<Case> cases = {
        {"nothing sent", {}, ""},
        {"text box, typed text as it is",
         {{"datecmd", "textbox"}, {"d", " 31.12.2001 x "}},
         " 31.12.2001 x "},
        {"date parts win over the page's switch",
         {{"datecmd", "textbox"}, {"d_DAY", "2"}, {"d_MONTH", "1"}, {"d_YEAR", "2020"}},
         "2020-01-02 00:00:00"},
        {"all parts empty", {{"d_DAY", ""}, {"d_MONTH", ""}, {"d_YEAR", ""}}, ""},
        {"one part left empty is no date",
         {{"d_DAY", ""}, {"d_MONTH", "1"}, {"d_YEAR", "2020"}},
         "2020-01-? 00:00:00"},
        {"hostile part",
         {{"d_DAY", "1' OR '1'='1"}, {"d_MONTH", "1"}, {"d_YEAR", "2020"}},
         "2020-01-? 00:00:00"},
        // A new record's time boxes start empty.
        {"date picked, time left empty",
         {{"d_DAY", "24"},
          {"d_MONTH", "12"},
          {"d_YEAR", "2024"},
          {"d_HOUR", ""},
          {"d_MIN", ""},
          {"d_SEC", ""}},
         "2024-12-24 00:00:00"},
        {"hour picked, minutes and seconds left empty",
         {{"d_DAY", "24"},
          {"d_MONTH", "12"},
          {"d_YEAR", "2024"},
          {"d_HOUR", "9"},
          {"d_MIN", ""},
          {"d_SEC", " "}},
         "2024-12-24 09:00:00"},
        {"year left empty beside a time",
         {{"d_DAY", "24"}, {"d_MONTH", "12"}, {"d_YEAR", ""}, {"d_HOUR", "10"}},
         "?-12-24 10:00:00"},
        {"time alone picked in a date and time box",
         {{"d_DAY", ""}, {"d_MONTH", ""}, {"d_YEAR", ""}, {"d_HOUR", "10"}, {"d_MIN", ""}},
         "?-?-? 10:00:00"},
        {"another field's parts are not this field's",
         {{"e_DAY", "2"}, {"e_MONTH", "1"}, {"e_YEAR", "2020"}, {"d", "2021-05-06"}},
         "2021-05-06"},
    };
    // One run per case, because each case sends its own query.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(results({"GetDateTimeResponse(\"d\")"}, c.query)[0], c.expected);
    }
    // A response that is no date never becomes a date for the statements.
    EXPECT_EQ(results({"CStr(ISThisADate(\"2020-01-? 00:00:00\"))"})[0], "False");
}

// What parseBar reads from a paging bar. `pages` stays -1 when the "of N" text is absent.
// `options` counts every "<option", so one value covers both the page list and any other list in
// the bar.
struct Bar {
    QString output;
    int pages = -1;
    QString selected;
    QString previous; // link targets, "" when there is no link
    QString next;
    int options = 0;
};

// Decodes the five entities the library writes. "&amp;" goes last, so "&amp;lt;" becomes "&lt;"
// rather than "<". Links are compared as raw URLs after this.
QString htmlDecoded(QString s) {
    return s.replace("&quot;", "\"")
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&#39;", "'")
        .replace("&amp;", "&");
}

// Each part is taken from the first match of its pattern. The previous and next links are told
// apart by their title text, not by their position.
Bar parseBar(const QString& html) {
    Bar b;
    b.output = html;
    // The page count is the number right after the closing select, as in "</select> of 3".
    static const QRegularExpression of(QStringLiteral("</select> of (\\d+)"));
    if (const auto m = of.match(html); m.hasMatch())
        b.pages = m.captured(1).toInt();
    static const QRegularExpression selected(
        QStringLiteral("<option selected value=\"[^\"]*\">(\\d+)<"));
    if (const auto m = selected.match(html); m.hasMatch())
        b.selected = m.captured(1);
    static const QRegularExpression prev(
        QStringLiteral("<a href=\"([^\"]*)\" title=\"Click For Previous Records\""));
    if (const auto m = prev.match(html); m.hasMatch())
        b.previous = htmlDecoded(m.captured(1));
    static const QRegularExpression next(
        QStringLiteral("<a href=\"([^\"]*)\" title=\"Click For More Records\""));
    if (const auto m = next.match(html); m.hasMatch())
        b.next = htmlDecoded(m.captured(1));
    // A plain substring count, so "<optional" or similar text in the output would also be counted.
    b.options = int(html.count("<option"));
    return b;
}

// The assignment discards IntervalBox's return value. The bar is read from what the run wrote to
// the page output.
Bar intervalBox(const QString& args) {
    const asptier::RunResult r = runLibrary("x = IntervalBox(" + args + ")\n");
    EXPECT_TRUE(r.ok());
    return parseBar(r.output);
}

// Pages are the total divided by the interval, rounded up: 12/5 gives 3, 15/10 gives 2, 10/10
// gives 1, and a total of 0 gives 0 pages and no selected option. An interval of 0, -5, 99999,
// "abc" or "" is replaced by 20, so 45/20 gives 3. A current page that is empty, Null or "x"
// becomes 1. Page 9 of 3 is clamped to 3, with a link back to 2 and none forward.
TEST(WidgetsEngine, IntervalBoxPagesBoundsAndLinks) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* args; // Curpage, Interval, Totalrecs
        int pages;
        const char* selected;
        const char* previous; // curpage of the link, "" none
        const char* next;
        const char* interval; // in the links
    };
    // The last case has 5000 pages. It checks that the page number and both neighbours work at
    // that size while the list stays short (see the option limit below).
    const std::vector<Case> cases = {
        {"1, 5, 12", 3, "1", "", "2", "5"},
        {"2, 5, 12", 3, "2", "1", "3", "5"},
        {"\"\", 10, 15", 2, "1", "", "2", "10"},
        {"Null, 10, 10", 1, "1", "", "", "10"},
        {"1, 10, 0", 0, "", "", "", ""},
        {"1, 0, 45", 3, "1", "", "2", "20"},
        {"1, \"abc\", 45", 3, "1", "", "2", "20"},
        {"1, -5, 45", 3, "1", "", "2", "20"},
        {"1, 99999, 45", 3, "1", "", "2", "20"},
        {"1, \"\", 45", 3, "1", "", "2", "20"},
        {"9, 5, 12", 3, "3", "2", "", "5"},
        {"\"x\", 5, 12", 3, "1", "", "2", "5"},
        {"2500, 20, 100000", 5000, "2500", "2499", "2501", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The remaining arguments are the link's page, the extra query "a=1", a colour and "2".
        // They are the same for every case.
        const Bar b = intervalBox(QString(c.args) + ", \"list.asp\", \"a=1\", \"#000000\", \"2\"");
        EXPECT_EQ(b.pages, c.pages);
        EXPECT_EQ(b.selected, c.selected);
        // The expected link: the interval first, then the passed query, then the page number, as
        // in list.asp?interval=5&a=1&curpage=2. An empty page gives an empty string, which matches
        // a bar with no such link.
        const auto target = [&](const char* page) {
            return *page
                       ? QStringLiteral("list.asp?interval=%1&a=1&curpage=%2").arg(c.interval, page)
                       : QString();
        };
        EXPECT_EQ(b.previous, target(c.previous));
        EXPECT_EQ(b.next, target(c.next));
        // At most 103 options even for 5000 pages, so the page list shows a window around the
        // current page rather than every page.
        EXPECT_LE(b.options, 103);
        // The "<<" link appears exactly when there is a previous page.
        EXPECT_EQ(b.output.contains("&lt;&lt;</u></b></a>"), *c.previous != 0);
        // The total is shown exactly as the third argument was written. section(", ", 2) takes
        // "12" from "1, 5, 12".
        EXPECT_TRUE(b.output.contains(QStringLiteral("( %1 record(s) in total found )")
                                          .arg(QString(c.args).section(", ", 2))));
    }
}

// First, a query with markup in it must be entity-encoded wherever it is written into the HTML,
// while the decoded link still carries it unchanged. Then ten "next" clicks are simulated: each
// click feeds the whole query of the previous next-link back in. If the bar appended its curpage
// and interval instead of replacing them, the query would grow with every click.
TEST(WidgetsEngine, IntervalBoxCarriesTheQueryEncodedAndKeepsItsLength) {
    VORN_REQUIRE_VBSCRIPT();
    // The `""` pairs are VBScript's doubled quotes, so the query value is
    // `q="><script>alert(1)</script>`.
    const Bar hostile = intervalBox(
        "1, 5, 12, \"list.asp\", \"q=\"\"><script>alert(1)</script>\", \"#000000\", \"2\"");
    EXPECT_FALSE(hostile.output.contains("<script>"));
    EXPECT_TRUE(hostile.output.contains("q=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_EQ(hostile.next, "list.asp?interval=5&q=\"><script>alert(1)</script>&curpage=2");

    // Ten clicks on "next", each carrying the page's whole query as the list
    // page does: the address stays the same but for the page number.
    QString query = "Name=a%26b&curpage=1&interval=5";
    // The query of the first click with its page number removed. Every later click must give the
    // same text.
    QString first;
    // Click n is run as page n with interval 5 and 1000 records, so a next link exists on every
    // click.
    for (int click = 1; click <= 10; ++click) {
        const Bar b =
            intervalBox(QStringLiteral("%1, 5, 1000, \"list.asp\", \"%2\", \"#000000\", \"2\"")
                            .arg(click)
                            .arg(query));
        ASSERT_FALSE(b.next.isEmpty());
        // Everything after the first '?' becomes the query of the next click.
        query = b.next.section('?', 1);
        // Strips only a trailing "&curpage=N", so an earlier curpage left in the query would
        // remain and fail the comparison.
        const QString withoutPage = QString(query).remove(QRegularExpression("&curpage=\\d+$"));
        if (first.isEmpty())
            first = withoutPage;
        EXPECT_EQ(withoutPage, first) << "click " << click;
        EXPECT_TRUE(query.endsWith(QStringLiteral("&curpage=%1").arg(click + 1)));
    }
    // The bar moves interval to the front and drops the old curpage, and "%26" stays
    // percent-encoded, so "a&b" remains one value of Name.
    EXPECT_EQ(first, "interval=5&Name=a%26b");
}

// ------------------------------------------------------------------ upload

// A request whose body is a multipart post, for FileUpload; and the byte
// functions wine's engine lacks, over a string of one character per byte
// (what bin2str gives on the server).
const char* const UploadRequestClass = R"(
Function LenB(b)
  LenB = Len(b)
End Function
Function MidB(b, s, n)
  MidB = Mid(b, s, n)
End Function
Function AscB(c)
  AscB = Asc(c)
End Function
Class UploadRequest
  Public PostBody
  Public PostSize
  Public PostMethod
  Public PostQuery
  Public Property Get QueryString(k)
    QueryString = PostQuery.QueryString(k)
  End Property
  Public Property Get Form(k)
    Form = Empty
  End Property
  Public Property Get ServerVariables(k)
    ServerVariables = PostQuery.ServerVariables(k)
    If UCase(k) = "REQUEST_METHOD" Then ServerVariables = PostMethod
    If UCase(k) = "CONTENT_TYPE" Then ServerVariables = "multipart/form-data; boundary=---b7"
  End Property
  Public Property Get TotalBytes()
    TotalBytes = PostSize
  End Property
  Public Function BinaryRead(n)
    BinaryRead = PostBody
    n = Len(PostBody)
  End Function
End Class
Set Posted = New UploadRequest
Set Posted.PostQuery = Request
Posted.PostMethod = "POST"
)";

// The body as a VBScript expression: printable runs as literals, other bytes
// as Chr().
QString vbsBytes(const QByteArray& bytes) {
    // Printable ASCII from 32 to 126 collects into quoted runs, with quotes doubled. Any other
    // byte ends the current run and becomes Chr(n). For example, the bytes a, ", b, CR give
    // `"a""b"` and `Chr(13)`.
    QStringList parts;
    QString run;
    // The bytes are read one at a time as unsigned values, so bytes from 128 to 255 give Chr(128)
    // to Chr(255) rather than negative numbers.
    for (const char ch : bytes) {
        const uchar c = uchar(ch);
        if (c >= 32 && c < 127) {
            run += c == '"' ? QStringLiteral("\"\"") : QString(QChar(c));
            continue;
        }
        // Flushes the run before the Chr part, so the byte order is kept.
        if (!run.isEmpty())
            parts << "\"" + run + "\"";
        run.clear();
        parts << QStringLiteral("Chr(%1)").arg(c);
    }
    // The last run, for a body that ends in printable text.
    if (!run.isEmpty())
        parts << "\"" + run + "\"";
    QString out;
    // Lines of a few dozen parts, so the engine's line length is no issue.
    for (int i = 0; i < parts.size(); ++i)
        out += (i % 40 == 0 ? QStringLiteral("\nBodyText = BodyText & ") : QStringLiteral(" & ")) +
               parts[i];
    // Every part is appended to BodyText. An empty input gives only `BodyText = ""`, and a new
    // statement line starts at parts 0, 40, 80 and so on.
    return "BodyText = \"\"" + out + "\n";
}

// Starts with a GIF header, then a line that begins with "--" but is not this post's boundary,
// then every byte value from 0 to 255. A stored file equal to this proves that the body was split
// at the real boundary only and that every byte value survived the Chr round trip.
const QByteArray Picture = [] {
    QByteArray b("GIF89a\r\n--not the boundary\r\n");
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}();

// A session's token, as the server's GUID component gives them; the runs'
// sessions hold it.
const QByteArray Token = "5F0C2A9E-1B3D-4C5E-8F70-A1B2C3D4E5F6";

// The upload form's post: its button, its token and the file part.
QByteArray multipart(const QByteArray& fileHeader, const QByteArray& content,
                     const QByteArray& token = Token) {
    // Three parts in order, separated by "--" plus the header's boundary "---b7", ending with
    // "-----b7--". The file part's Content-Type has a blank before its line end, yet the tests
    // expect "image/gif", so the type is trimmed when read. The token defaults to the one the
    // drivers put in the session, and the token test passes an empty or guessed one instead.
    return "-----b7\r\n"
           "Content-Disposition: form-data; name=\"Action\"\r\n\r\n"
           "Upload\r\n"
           "-----b7\r\n"
           "Content-Disposition: form-data; name=\"RequestToken\"\r\n\r\n" +
           token +
           "\r\n"
           "-----b7\r\n" +
           fileHeader +
           "\r\n"
           "Content-Type: image/gif \r\n\r\n" +
           content + "\r\n-----b7--\r\n";
}

// The filename is inserted as given, so a Windows path or an empty name can be posted. The field
// name "fileupload" is the one the upload form uses.
QByteArray filePart(const QByteArray& filename) {
    return "Content-Disposition: form-data; name=\"fileupload\"; filename=\"" + filename + "\"";
}

// The names of the files in a folder, in the order the folder lists them.
std::vector<std::string> filesIn(const fs::path& dir) {
    // directory_iterator gives no defined order. That is why the tests compare whole lists only
    // where at most one file is expected, and otherwise compare counts.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    return files;
}

// The folder as the Windows engine sees it: drive Z: plus the host path with backslashes and a
// trailing backslash, so that a file name can be appended directly. For example, /tmp/x becomes
// Z:\tmp\x\.
QString windowsFolder(const fs::path& dir) {
    return "Z:" + text(dir).replace('/', '\\') + "\\";
}

// A driver that runs `call` with the posted body standing in for the request.
QString postDriver(const QByteArray& body, const QString& call, int declaredExtra = 0,
                   const QString& method = "POST") {
    // The order matters. The UploadRequest class text first defines the byte functions over
    // one-character-per-byte strings and creates Posted, with PostQuery bound to the real Request
    // while that is still the engine's. Then comes the body, then the session token the picture
    // commands compare against.
    QString driver =
        QString::fromLatin1(UploadRequestClass) + vbsBytes(body) +
        QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n").arg(QString::fromLatin1(Token));
    driver += QStringLiteral("Posted.PostBody = BodyText\nPosted.PostSize = Len(BodyText) + %1\n"
                             "Posted.PostMethod = \"%2\"\nSet Request = Posted\n")
                  .arg(declaredExtra)
                  .arg(method);
    return driver + call;
}

// Runs `call` with the posted body standing in for the request.
asptier::RunResult post(const QByteArray& body, const QString& call, int declaredExtra = 0,
                        const QString& method = "POST", asptier::Items query = {},
                        std::vector<asptier::CannedTable> tables = {},
                        const fs::path& page = library()) {
    return runLibrary(postDriver(body, call, declaredExtra, method), std::move(query),
                      std::move(tables), {}, page);
}

// The return codes the cases establish: "" when the request is not a POST, 1 when the declared
// size is larger than the body read, 2 when there is no file part, 3 when the filename is empty, 4
// when the extension is not allowed, and 0 when the file is stored. The extension is everything
// after the first point, so "a.b.jpg" has "b.jpg" and is refused.
TEST(WidgetsEngine, FileUploadCodesAndStoredNames) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        QByteArray body;
        QString newName;
        int declaredExtra;
        QString method;
        QString code;
        QString stored; // the name for the database
        QString onDisk; // "" when nothing is written
    };
    // On success, the stored name is the new name plus the uploaded extension in its original
    // case, while the file on disk gets the lower-cased name. Folder parts and the drive are cut
    // from the new name, and characters that would not be plain in a file name become '_'. For
    // example, "x.asp;" becomes "x_asp_.gif", so the name cannot become a server page.
    const std::vector<Case> cases = {
        {"stored, extension keeps its case", multipart(filePart("C:\\pics\\photo.JPG"), Picture),
         "12_3_5_2001_14_9", 0, "POST", "0", "12_3_5_2001_14_9.JPG", "12_3_5_2001_14_9.jpg"},
        {"not a post", multipart(filePart("photo.jpg"), Picture), "p", 0, "GET", "", "", ""},
        {"body not read whole", multipart(filePart("photo.jpg"), Picture), "p", 10, "POST", "1", "",
         ""},
        {"no file part",
         "-----b7\r\nContent-Disposition: form-data; name=\"other\"\r\n\r\nx\r\n-----b7--\r\n", "p",
         0, "POST", "2", "", ""},
        {"nothing chosen", multipart(filePart(""), ""), "p", 0, "POST", "3", "", ""},
        {"not a picture", multipart(filePart("notes.txt"), "text"), "p", 0, "POST", "4", "", ""},
        {"extension after the first point", multipart(filePart("a.b.jpg"), Picture), "p", 0, "POST",
         "4", "", ""},
        {"new name with folders and a drive", multipart(filePart("x.gif"), Picture), "..\\..\\x:y",
         0, "POST", "0", "x_y.gif", "x_y.gif"},
        {"a key that would make a page", multipart(filePart("x.gif"), Picture), "x.asp;", 0, "POST",
         "0", "x_asp_.gif", "x_asp_.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = testenv::tempDir();
        // ct, fn and sz start as "x", "x" and 5 so the test sees that FileUpload overwrites all
        // three. On every failure the stored name must come back as "".
        const asptier::RunResult r =
            post(c.body,
                 QStringLiteral("ct = \"x\"\nfn = \"x\"\nsz = 5\n"
                                "VornResult \"code\", FileUpload(%1, \"%2\", ct, fn, sz)\n"
                                "VornResult \"name\", fn\nVornResult \"type\", ct\n"
                                "VornResult \"size\", sz\n")
                     .arg(QString("\"" + c.newName + "\""), windowsFolder(dir)),
                 c.declaredExtra, c.method);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("code"), c.code);
        EXPECT_EQ(r.results.at("name"), c.stored);
        const std::vector<std::string> files = filesIn(dir);
        // A refused upload must leave its fresh folder empty.
        if (c.onDisk.isEmpty()) {
            EXPECT_TRUE(files.empty());
            continue;
        }
        // Exactly one file, byte for byte the posted content, with the size and trimmed type
        // reported back through sz and ct.
        EXPECT_EQ(files, std::vector<std::string>{c.onDisk.toStdString()});
        EXPECT_EQ(generatortest::readBytes(dir / c.onDisk.toStdString()), Picture);
        EXPECT_EQ(r.results.at("size"), QString::number(Picture.size()));
        EXPECT_EQ(r.results.at("type"), "image/gif");
    }
}

// A VORNUpload call for table People, with key column ID and picture column Photo, whose new name
// is the key plus "_1". `keyIsNumber` is pasted in as a VBScript literal. The statements in the
// tests show that it decides whether the key is quoted in SQL, as in `[ID] = 7` versus `[ID] =
// 'O''Brien'`.
QString uploadCall(const fs::path& dir, const QString& key, const char* keyIsNumber) {
    return QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", \"%1\", "
                          "\"%2_1\", \"DSN=Shop\", \"People\", \"ID\", \"%2\", \"Photo\", msg, "
                          "%3\nVornResult \"msg\", msg\n")
        .arg(windowsFolder(dir), key, keyIsNumber);
}

// Four requests show that the upload looks up the record before it stores anything. A found record
// gets its picture name written. No record gives error 8, and no file is kept. A numeric key that
// is not a number issues no SQL at all. An upload refused with code 4 has still looked up the
// record.
TEST(WidgetsEngine, UploadRecordsThePictureUnderItsKey) {
    VORN_REQUIRE_VBSCRIPT();
    const QByteArray body = multipart(filePart("me.jpg"), Picture);
    {
        SCOPED_TRACE("a text key with an apostrophe finds its row");
        const fs::path dir = testenv::tempDir();
        // The canned table answers the look-up with one row holding the key, so the record counts
        // as found.
        const asptier::RunResult r = post(body, uploadCall(dir, "O'Brien", "False"), 0, "POST", {},
                                          {{"SELECT", {"ID"}, {{"O'Brien"}}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("msg"),
                  QStringLiteral("The file was uploaded and renamed to O_Brien_1.jpg.<BR>The file "
                                 "has the size of %1 bytes:<BR>")
                      .arg(Picture.size()));
        ASSERT_EQ(r.sql.size(), 2);
        // The apostrophe in the new name became '_' in the stored name, while the key in the WHERE
        // clause keeps it, doubled as SQL requires.
        EXPECT_EQ(r.sql[1],
                  "UPDATE [People] SET [Photo] = 'O_Brien_1.jpg' WHERE [ID] = 'O''Brien'");
        // On disk the name is lower-cased.
        EXPECT_TRUE(fs::exists(dir / "o_brien_1.jpg"));
        // Replaying the recorded statements on a real SQLite table shows that the UPDATE changes
        // only the one matching row and leaves the other record's picture alone.
        asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
        db.exec("CREATE TABLE People (ID VARCHAR(20) PRIMARY KEY, Photo VARCHAR(50))");
        db.exec("INSERT INTO People VALUES ('O''Brien', NULL), ('Other', 'keep.jpg')");
        db.replay(r.sql);
        EXPECT_EQ(db.rows("SELECT ID, Photo FROM People ORDER BY ID"),
                  (std::vector<QStringList>{{"O'Brien", "O_Brien_1.jpg"}, {"Other", "keep.jpg"}}));
    }
    {
        SCOPED_TRACE("no row: not found, and no file is stored");
        const fs::path dir = testenv::tempDir();
        const asptier::RunResult r =
            post(body, uploadCall(dir, "7", "True"), 0, "POST", {}, {{"SELECT", {"ID"}, {}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("msg"),
                  "Record not found: no record has the ID 7. It may have been deleted.<BR>"
                  "Error by uploading!<BR>Error no: 8<BR>Filename: <BR>Filetype: <BR>"
                  "Filesize: 0<BR>");
        // Only the look-up ran, and it found nothing, so there is no write.
        EXPECT_EQ(r.sql, QStringList{"SELECT [ID] AS StoredKey FROM [People] WHERE [ID] = 7"});
        EXPECT_TRUE(fs::is_empty(dir));
    }
    {
        SCOPED_TRACE("a numeric key that is no number is no key: nothing is looked up");
        const fs::path dir = testenv::tempDir();
        const asptier::RunResult r =
            post(body, uploadCall(dir, "5 OR 1=1", "True"), 0, "POST", {}, {});
        ASSERT_TRUE(r.ok());
        // The key "5 OR 1=1" is rejected as a key before any statement is built.
        EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
        EXPECT_TRUE(r.results.at("msg").startsWith("The value of the field ID is not a valid key"))
            << r.results.at("msg").toStdString();
    }
    {
        SCOPED_TRACE("an upload error is reported with its code");
        const fs::path dir = testenv::tempDir();
        const asptier::RunResult r =
            post(multipart(filePart("notes.txt"), "x"), uploadCall(dir, "7", "True"), 0, "POST", {},
                 {{"SELECT", {"ID"}, {{"7"}}}});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("msg"), "Error by uploading!<BR>Error no: 4<BR>Filename: <BR>"
                                       "Filetype: <BR>Filesize: 0<BR>");
        EXPECT_EQ(r.sql, QStringList{"SELECT [ID] AS StoredKey FROM [People] WHERE [ID] = 7"});
    }
}

// The upload box's delete: a post of the box's token to the page with
// piccmd=picdelete.
asptier::RunResult pictureDelete(const fs::path& dir, const QString& method, const QString& token,
                                 std::vector<asptier::CannedTable> tables = {},
                                 const QString& queryToken = QString()) {
    // A delete request without a multipart body: the session holds the token, the query has
    // piccmd=picdelete, and the method comes from the server variables. isNull rather than isEmpty
    // is checked, so a null QString sends no token at all, while an empty one would still be sent
    // as an empty value.
    asptier::RunInput runInput;
    runInput.page = library();
    runInput.driver =
        QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n").arg(QString::fromLatin1(Token)) +
        uploadCall(dir, "7", "True");
    runInput.query = {{"piccmd", "picdelete"}};
    // A token in the query string tests that only the posted form counts.
    if (!queryToken.isNull())
        runInput.query.push_back({"RequestToken", queryToken});
    if (!token.isNull())
        runInput.form = {{"RequestToken", token}};
    runInput.serverVariables = {{"REQUEST_METHOD", method}};
    runInput.tables = std::move(tables);
    return asptier::run(runInput);
}

// Forged requests: a link or another site's form reaches the picture
// commands without the session's token; nothing is stored, written or
// deleted, and the box says why.
TEST(WidgetsEngine, PictureCommandsNeedTheFormsToken) {
    // Five forged deletes, each with a file whose name fits record 7: GET with or without a query
    // token, POST without a token, POST with a wrong token, and POST with the token only in the
    // query. None may run SQL or remove the file. The uploads that follow carry an empty or
    // guessed token in their form part.
    VORN_REQUIRE_VBSCRIPT();
    const QByteArray refused = "taken only from a form of this application";
    struct DeleteCase {
        const char* name;
        QString method, token;
        QString queryToken = QString();
    };
    // The wrong token differs from the session's only in its last group.
    const std::vector<DeleteCase> deletes = {
        {"a link", "GET", QString()},
        {"a link with the token", "GET", QString(), QString::fromLatin1(Token)},
        {"a post without the token", "POST", QString()},
        {"a post with a wrong token", "POST", "5F0C2A9E-1B3D-4C5E-8F70-000000000000"},
        {"a post with the token in the query only", "POST", QString(), QString::fromLatin1(Token)},
    };
    // A fresh folder per case, each with the same file the canned look-up would name.
    for (const DeleteCase& c : deletes) {
        SCOPED_TRACE(c.name);
        const fs::path root = testenv::tempDir();
        generatortest::writeBytes(root / "7_12_14_2026_15_3.jpg", "x");
        const asptier::RunResult r =
            pictureDelete(root, c.method, c.token,
                          {{"SELECT", {"Photo"}, {{"7_12_14_2026_15_3.jpg"}}}}, c.queryToken);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.sql.isEmpty());
        EXPECT_TRUE(fs::exists(root / "7_12_14_2026_15_3.jpg"));
        EXPECT_TRUE(r.results.at("msg").contains(refused)) << r.results.at("msg").toStdString();
    }
    // An empty QByteArray and "guess" are both posted as the RequestToken value.
    for (const QByteArray& token : {QByteArray(), QByteArray("guess")}) {
        SCOPED_TRACE(token.toStdString());
        const fs::path dir = testenv::tempDir();
        const asptier::RunResult r =
            post(multipart(filePart("me.jpg"), Picture, token), uploadCall(dir, "7", "True"), 0,
                 "POST", {}, {{"SELECT", {"ID"}, {{"7"}}}});
        ASSERT_TRUE(r.ok());
        // The record is looked up; nothing is written.
        EXPECT_EQ(r.sql, QStringList{"SELECT [ID] AS StoredKey FROM [People] WHERE [ID] = 7"});
        EXPECT_TRUE(fs::is_empty(dir));
        // Refused with code 9, after the record look-up: the token is checked after the record is
        // found.
        EXPECT_TRUE(r.results.at("msg").startsWith("Error by uploading!<BR>Error no: 9<BR>"));
    }
}

// The picture field is free text to whoever may save; the delete removes
// only a file whose name the upload made for this record's key.
TEST(WidgetsEngine, PictureDeleteRemovesOnlyThisRecordsUpload) {
    // Every case looks up record 7 and writes a single blank into its picture column. A file is
    // removed only if the stored name is an upload name of key 7. "7_1.jpg" lacks the time parts,
    // and "8_..." and "17_..." belong to other keys. ".asp", a path out of the folder and a
    // trailing ";.asp" are refused too. A ".JPG" name deletes the lower-case file, because uploads
    // store the name as sent but write it lower-cased.
    VORN_REQUIRE_VBSCRIPT();
    // All of these files exist in every case, so a wrong match would remove one of the others.
    const std::vector<std::string> files = {"7_12_14_2026_15_3.jpg",
                                            "8_12_14_2026_15_3.jpg",
                                            "17_12_14_2026_15_3.gif",
                                            "web.config",
                                            "7_1.jpg",
                                            "7_12_14_2026_15_3.asp"};
    struct Case {
        const char* stored;
        const char* deleted; // the one file that goes, or none
    };
    const std::vector<Case> cases = {
        {"7_12_14_2026_15_3.jpg", "7_12_14_2026_15_3.jpg"},
        {"7_12_14_2026_15_3.JPG", "7_12_14_2026_15_3.jpg"}, // stored as sent, lower-case on disk
        {"8_12_14_2026_15_3.jpg", nullptr},
        {"17_12_14_2026_15_3.gif", nullptr},
        {"web.config", nullptr},
        {"7_1.jpg", nullptr},
        {"7_12_14_2026_15_3.asp", nullptr},
        {"..\\outside.jpg", nullptr},
        {"7_12_14_2026_15_3.jpg;.asp", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const fs::path root = testenv::tempDir();
        fs::create_directories(root / "pics");
        for (const std::string& f : files)
            generatortest::writeBytes(root / "pics" / f, "x");
        // Sits one folder up, where "..\outside.jpg" would reach from pics.
        generatortest::writeBytes(root / "outside.jpg", "x");
        const asptier::RunResult r =
            pictureDelete(root / "pics", "POST", Token,
                          {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{"7", c.stored}}}});
        ASSERT_TRUE(r.ok());
        // The column is cleared whatever the stored name was, so a name the delete refuses still
        // leaves the record without a picture.
        EXPECT_EQ(r.sql, (QStringList{"SELECT [ID] AS StoredKey, [Photo] AS StoredValue FROM "
                                      "[People] WHERE [ID] = 7",
                                      "UPDATE [People] SET [Photo] = ' ' WHERE [ID] = 7"}));
        // Only the one expected file is gone, and every other file is still there.
        for (const std::string& f : files)
            EXPECT_EQ(fs::exists(root / "pics" / f), !(c.deleted && f == c.deleted)) << f;
        EXPECT_TRUE(fs::exists(root / "outside.jpg"));
    }
}

// Picture names: one name for one key. A key keeps its lower-case letters
// and digits, a capital becomes "-" and its small letter (the file name is
// lower-cased on disk), any other character "-", its code and "-"; then
// month, day, year, hour, minute and second.
TEST(WidgetsEngine, PictureNamesTellEveryKeyApart) {
    // Worked through for "AB.CD": "A" becomes "-a", "B" becomes "-b", "." (code 46) becomes
    // "-46-", and "C" and "D" become "-c-d", giving "-a-b-46--c-d". The time follows with unpadded
    // parts, so a minute of 5 stays "5". An empty key leaves only the time.
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* key;
        const char* name;
    };
    // Keys that differ only in case or punctuation ("AB.CD", "AB CD", "AB_CD", "AB-CD", "ab.cd")
    // all get different names.
    const std::vector<Case> cases = {
        {"AB.CD", "-a-b-46--c-d_12_24_2024_10_5_9"},
        {"AB CD", "-a-b-32--c-d_12_24_2024_10_5_9"},
        {"AB_CD", "-a-b-95--c-d_12_24_2024_10_5_9"},
        {"AB-CD", "-a-b-45--c-d_12_24_2024_10_5_9"},
        {"ab.cd", "ab-46-cd_12_24_2024_10_5_9"},
        {"abcd", "abcd_12_24_2024_10_5_9"},
        {"7", "7_12_24_2024_10_5_9"},
        {"O'Brien", "-o-39--brien_12_24_2024_10_5_9"},
        {"x.asp;", "x-46-asp-59-_12_24_2024_10_5_9"},
        {"", "_12_24_2024_10_5_9"},
    };
    // A fixed time, so the expected names do not depend on when the test runs.
    const QString at = QStringLiteral("DateSerial(2024, 12, 24) + TimeSerial(10, 5, 9)");
    // The list holds all the name calls first, then every pairing of a name with each key, in two
    // stored forms.
    QStringList calls;
    for (const Case& c : cases)
        calls << QStringLiteral("PictureUploadName(\"%1\", %2)").arg(c.key, at);
    // Each name, as stored with its extension and with a number after a
    // name that was taken, is an upload name of its own key and of no other.
    for (const Case& c : cases)
        for (const Case& other : cases)
            for (const QString& stored : {QStringLiteral("%1.jpg"), QStringLiteral("%1_2.GIF")})
                calls << QStringLiteral("IsUploadName(\"%1\", \"%2\")")
                             .arg(stored.arg(c.name), other.key);
    // One run for 10 names plus 200 IsUploadName checks.
    const QStringList got = results(calls);
    ASSERT_EQ(got.size(), calls.size());
    // `i` walks the results in the same nested order the calls were built in.
    qsizetype i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(got[i++], c.name) << c.key;
    for (const Case& c : cases)
        for (const Case& other : cases)
            for (int n = 0; n < 2; ++n, ++i)
                EXPECT_EQ(got[i], &c == &other ? "True" : "False") << calls[i].toStdString();
}

// The key's part of a picture name as the library makes it: lower-case
// letters and digits stay, a capital becomes "-" and its small letter, any
// other character (each UTF-16 unit) "-", its code and "-".
QString pictureKeyName(const QString& key) {
    // The library's naming rule rebuilt in C++, used to compute expected names. It works per
    // UTF-16 unit, so "é" (code 233) becomes "-233-", and a character outside the Basic
    // Multilingual Plane gives two codes.
    QString out;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits count here. A non-ASCII letter is encoded like
        // punctuation.
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out += c;
        else if (u >= 'A' && u <= 'Z')
            out += QString(u'-') + c.toLower();
        else
            out += u'-' + QString::number(u) + u'-';
    }
    return out;
}

// Keys too long for a file name: a part of more than 200 characters
// becomes its start, "---" and the SHA-256 of the whole part, so the name
// stays within 255 characters and one for one key; shorter parts stay as
// they were. Short keys are made a character at a time, longer ones a kind
// of character at a time, and keys of very many kinds a character at a time
// again: each way gives the same names. An upload for such a key stores the
// file and records it.
TEST(WidgetsEngine, LongKeysMakeNamesWithinTheFileSystemsLimit) {
    // Sizes worked through: a digested part is 133 characters, plus "---", plus 64 hex digits,
    // which is 200. The time adds 18, and "_99.jpg" adds 7, for 225 within 255. Keys near the
    // limit: 100 capitals and 50 slashes give exactly 200 and stay whole. 200 lower-case letters
    // stay whole. 201 letters, and 51 slashes (204 characters), are digested. 150 hyphens expand
    // to 600.
    VORN_REQUIRE_VBSCRIPT();
    // The time part of every expected name. It is 18 characters long.
    const QString time = "_12_24_2024_10_5_9";
    // Every character from 0x21 to 0x17F, so one key holds 351 different characters.
    QString manyKinds;
    for (char16_t u = 0x21; u < 0x180; ++u)
        manyKinds += QChar(u);
    const QStringList keys = {QString(100, 'A'),
                              "Ab-9.\u00e9 \u0100'",
                              QString(200, 'a'),
                              QString(201, 'a'),
                              QString(240, 'a'),
                              QString(239, 'a') + "b",
                              QString(240, 'A'),
                              QString(50, '/'),
                              QString(51, '/'),
                              QString(150, '-'),
                              QStringLiteral("Ab-9.\u00e9 \u0100'").repeated(30),
                              manyKinds};
    // The expected names follow the rule documented above the test, computed with the C++ helpers.
    QStringList expected;
    asptier::Items query;
    for (const QString& key : keys) {
        const QString whole = pictureKeyName(key);
        expected << (whole.size() <= 200 ? whole
                                         : whole.left(133) + "---" + generator::Sha256Hex(whole)) +
                        time;
        // The keys travel as query values, so long and non-ASCII keys need no escaping inside
        // VBScript string literals. The size before emplace_back gives the names k0, k1 and so on.
        query.emplace_back(QStringLiteral("k%1").arg(query.size()), key);
    }
    const QString at = QStringLiteral("DateSerial(2024, 12, 24) + TimeSerial(10, 5, 9)");
    QStringList calls;
    for (int n = 0; n < keys.size(); ++n)
        calls
            << QStringLiteral("PictureUploadName(Request.QueryString(\"k%1\"), %2)").arg(n).arg(at);
    // Each name is an upload name of its own key and not of the next one's.
    const auto next = [&](int n) { return (n + 1) % int(keys.size()); };
    for (int n = 0; n < keys.size(); ++n)
        for (const int k : {n, next(n)})
            calls << QStringLiteral("IsUploadName(\"%1_99.jpg\", Request.QueryString(\"k%2\"))")
                         .arg(expected[n])
                         .arg(k);
    // The calls read the keys from the request, so this run needs the query built above.
    const QStringList got = results(calls, query);
    ASSERT_EQ(got.size(), calls.size());
    qsizetype i = 0;
    for (const QString& name : expected) {
        EXPECT_EQ(got[i++], name);
        // The stored name with its collision number and extension must still fit in 255
        // characters.
        EXPECT_LE(name.size() + 7, 255); // "_99.jpg"
    }
    for (int n = 0; n < keys.size(); ++n, i += 2) {
        EXPECT_EQ(got[i], "True") << calls[i].toStdString();
        EXPECT_EQ(got[i + 1], "False") << calls[i + 1].toStdString();
    }

    // A real upload for the 240-letter key, to show that the long name is stored, written to disk
    // and recorded.
    const fs::path dir = testenv::tempDir();
    const QString key = QString(240, 'a');
    const asptier::RunResult r = post(
        multipart(filePart("me.jpg"), Picture),
        QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", \"%1\", "
                       "PictureUploadName(\"%2\", %3), \"DSN=Shop\", \"People\", \"ID\", \"%2\", "
                       "\"Photo\", msg, False\nVornResult \"msg\", msg\n")
            .arg(windowsFolder(dir), key, at),
        0, "POST", {}, {{"SELECT", {"ID"}, {{key}}}});
    ASSERT_TRUE(r.ok());
    // expected[4] is the name of the 240-letter key, the same key as this upload's.
    const QString stored = expected[4] + ".jpg";
    EXPECT_TRUE(r.results.at("msg").startsWith("The file was uploaded and renamed to " + stored))
        << r.results.at("msg").toStdString();
    ASSERT_EQ(r.sql.size(), 2);
    // The whole key, not its digest, still identifies the record in the WHERE clause.
    EXPECT_EQ(r.sql[1],
              "UPDATE [People] SET [Photo] = '" + stored + "' WHERE [ID] = '" + key + "'");
    EXPECT_EQ(generatortest::readBytes(dir / stored.toStdString()), Picture);
}

// The library with its digest counted (generatortest::withCountedDigest).
const fs::path& countedLibrary() {
    // Built once: the library is read as Windows-1252, passed through withCountedDigest, and
    // written back under the same file name in its own temporary folder. Runs against it then
    // report "digests" and "digested" among their results.
    static const fs::path file = [] {
        const QString text = generatortest::withCountedDigest(
            rt::fromWindows1252(generatortest::readBytes(library())));
        const fs::path counted = testenv::tempDir() / "globalsub.asp";
        generatortest::writeBytes(counted, rt::toWindows1252(text));
        return counted;
    }();
    return file;
}

// A request about a key whose picture name needs a digest makes that digest
// once, over the key's part alone, whichever picture command it is: a
// request's work grows with its key once, not with each use of the key.
TEST(WidgetsEngine, ALongKeyIsDigestedOncePerRequest) {
    // Each run must report exactly one digest. The first upload digests the key's 301-character
    // part. The zero-padded number digests its 251 written characters once, in its
    // PictureUploadName argument; the upload then names the file after the stored key "9", which
    // is too short to need a digest. The delete digests the key's part once, even though it both
    // checks and clears the picture.
    VORN_REQUIRE_VBSCRIPT();
    const QString at = QStringLiteral("DateSerial(2024, 12, 24) + TimeSerial(10, 5, 9)");
    // 150 capitals and one small letter give a 301-character part, above the 200 limit.
    const QString key = QString(150, 'A') + "b";
    // Names record 9, written with 250 leading zeros.
    const QString zeros = QString(250, '0') + "9";
    const QString keyPart = pictureKeyName(key);
    const QString stored =
        keyPart.left(133) + "---" + generator::Sha256Hex(keyPart) + "_12_24_2024_10_5_9.jpg";
    // Each upload gets its own temporary folder. `asked` is the key as the request writes it.
    const auto upload = [&](const QString& asked, const char* keyIsNumber) {
        return QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", "
                              "\"%1\", PictureUploadName(\"%2\", %3), \"DSN=Shop\", \"People\", "
                              "\"ID\", \"%2\", \"Photo\", msg, %4\nVornResult \"msg\", msg\n")
            .arg(windowsFolder(testenv::tempDir()), asked, at, QString::fromLatin1(keyIsNumber));
    };
    struct Case {
        const char* name;
        QString call;
        std::vector<asptier::CannedTable> tables;
        asptier::Items query;
        qsizetype digested; // characters
    };
    // The delete case's canned row holds the key and the name its upload made, so the delete takes
    // the full path, including the name check.
    const std::vector<Case> cases = {
        {"an upload", upload(key, "False"), {{"SELECT", {"ID"}, {{key}}}}, {}, keyPart.size()},
        {"an upload for a number written with many zeros",
         upload(zeros, "True"),
         {{"SELECT", {"ID"}, {{"9"}}}},
         {},
         zeros.size()},
        {"a picture delete",
         QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n")
                 .arg(QString::fromLatin1(Token)) +
             uploadCall(testenv::tempDir(), key, "False"),
         {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{key, stored}}}},
         {{"piccmd", "picdelete"}},
         keyPart.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::RunResult r;
        // Cases without a query are uploads, posted with a body. The delete is built by hand, with
        // the form token and POST, against the counted library.
        if (c.query.empty()) {
            r = post(multipart(filePart("me.jpg"), Picture), c.call, 0, "POST", {}, c.tables,
                     countedLibrary());
        } else {
            asptier::RunInput runInput;
            runInput.page = countedLibrary();
            runInput.driver = c.call;
            runInput.query = c.query;
            runInput.form = {{"RequestToken", QString::fromLatin1(Token)}};
            runInput.serverVariables = {{"REQUEST_METHOD", "POST"}};
            runInput.tables = c.tables;
            r = asptier::run(runInput);
        }
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.sql.size(), 2) << r.sql.join(" | ").toStdString();
        // operator[] on the results, so a result the run never reported reads as "" and fails here
        // rather than throwing.
        EXPECT_EQ(r.results["digests"], "1");
        EXPECT_EQ(r.results["digested"], QString::number(c.digested));
    }
}

// Two records whose text keys differ only in punctuation, uploaded in the
// same second and deleted in turn: each keeps its own file, and neither's
// delete touches the other's.
TEST(WidgetsEngine, KeysThatDifferInPunctuationKeepTheirOwnPictures) {
    // "AB.CD" and "AB CD" differ only in the code of one character (46 against 32). Uploaded in
    // the same second, they must still get two different files. Different file contents let the
    // test tell which file belongs to which record.
    VORN_REQUIRE_VBSCRIPT();
    const fs::path dir = testenv::tempDir();
    struct Record {
        QString key;
        QByteArray picture;
        QString stored;
    };
    // The picture bytes differ by a suffix, and `stored` is filled in from each upload's UPDATE.
    std::vector<Record> records = {{"AB.CD", Picture + "first", ""},
                                   {"AB CD", Picture + "second", ""}};
    // %2 appears twice. arg() replaces both with the key, so the name and the looked-up key always
    // agree.
    const QString call =
        QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", \"%1\", "
                       "PictureUploadName(\"%2\", DateSerial(2024, 12, 24) + TimeSerial(10, 5, "
                       "9)), \"DSN=Shop\", \"People\", \"ID\", \"%2\", \"Photo\", msg, False\n"
                       "VornResult \"msg\", msg\n");
    for (Record& record : records) {
        SCOPED_TRACE(record.key.toStdString());
        const asptier::RunResult r = post(multipart(filePart("me.jpg"), record.picture),
                                          call.arg(windowsFolder(dir), record.key), 0, "POST", {},
                                          {{"SELECT", {"ID"}, {{record.key}}}});
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.sql.size(), 2);
        // Takes the stored name from the second statement, the UPDATE.
        static const QRegularExpression update("SET \\[Photo\\] = '([^']*)'");
        const QRegularExpressionMatch m = update.match(r.sql[1]);
        ASSERT_TRUE(m.hasMatch()) << r.sql[1].toStdString();
        record.stored = m.captured(1);
    }
    EXPECT_EQ(records[0].stored, "-a-b-46--c-d_12_24_2024_10_5_9.jpg");
    EXPECT_EQ(records[1].stored, "-a-b-32--c-d_12_24_2024_10_5_9.jpg");
    for (const Record& record : records)
        EXPECT_EQ(generatortest::readBytes(dir / record.stored.toStdString()), record.picture);

    // Deletes through the same call text, with piccmd=picdelete and the token, and with the
    // look-up answering `stored` as the record's picture. Two statements run even when no file
    // qualifies.
    const auto deletePicture = [&](const QString& key, const QString& stored) {
        asptier::RunInput runInput;
        runInput.page = library();
        runInput.driver = QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n")
                              .arg(QString::fromLatin1(Token)) +
                          call.arg(windowsFolder(dir), key);
        runInput.query = {{"piccmd", "picdelete"}};
        runInput.form = {{"RequestToken", QString::fromLatin1(Token)}};
        runInput.serverVariables = {{"REQUEST_METHOD", "POST"}};
        runInput.tables = {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{key, stored}}}};
        const asptier::RunResult r = asptier::run(runInput);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.sql.size(), 2);
    };
    // A record whose picture column names the other's file (the column is
    // free text to whoever may save) deletes nothing.
    deletePicture(records[1].key, records[0].stored);
    // The second record's key does not match the first record's name, so nothing is removed.
    EXPECT_TRUE(fs::exists(dir / records[0].stored.toStdString()));
    EXPECT_TRUE(fs::exists(dir / records[1].stored.toStdString()));

    // The first record deletes its own file, and the second record's file keeps its bytes.
    deletePicture(records[0].key, records[0].stored);
    EXPECT_FALSE(fs::exists(dir / records[0].stored.toStdString()));
    EXPECT_EQ(generatortest::readBytes(dir / records[1].stored.toStdString()), records[1].picture);

    // After both deletes, the folder is empty.
    deletePicture(records[1].key, records[1].stored);
    EXPECT_TRUE(fs::is_empty(dir));
}

// An upload never replaces a file: a name that is taken gets the next free
// number.
TEST(WidgetsEngine, AnUploadNeverReplacesAFile) {
    // The first free name wins, starting from the plain name and then _2, _3 and so on. When only
    // n_1_2.gif is taken, the plain n_1.gif is still free and is used.
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        std::vector<std::string> taken;
        const char* stored;
    };
    // Each taken file holds its own name as content, so an overwrite would be visible.
    const std::vector<Case> cases = {
        {{}, "n_1.gif"},
        {{"n_1.gif"}, "n_1_2.gif"},
        {{"n_1.gif", "n_1_2.gif"}, "n_1_3.gif"},
        {{"n_1_2.gif"}, "n_1.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const fs::path dir = testenv::tempDir();
        for (const std::string& f : c.taken)
            generatortest::writeBytes(dir / f, QByteArray::fromStdString(f));
        const asptier::RunResult r =
            post(multipart(filePart("x.gif"), Picture),
                 QStringLiteral("ct = \"\"\nfn = \"\"\nsz = 0\n"
                                "VornResult \"code\", FileUpload(\"n_1\", \"%1\", ct, fn, sz)\n"
                                "VornResult \"name\", fn\n")
                     .arg(windowsFolder(dir)));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("code"), "0");
        EXPECT_EQ(r.results.at("name"), c.stored);
        // The new file holds the uploaded picture.
        EXPECT_EQ(generatortest::readBytes(dir / c.stored), Picture);
        // Every taken file is unchanged.
        for (const std::string& f : c.taken)
            EXPECT_EQ(generatortest::readBytes(dir / f), QByteArray::fromStdString(f));
    }
}

// The picture delete of the record whose key the request writes as `key`,
// with the stub's answers.
asptier::RunResult deletePictureOf(const fs::path& dir, const QString& key, const char* keyIsNumber,
                                   std::vector<asptier::CannedTable> tables,
                                   std::vector<std::pair<QString, int>> rowsChanged = {}) {
    // Like pictureDelete, but always a POST carrying the form token. `keyIsNumber` and the key are
    // passed into the call. rowsChanged sets how many rows each matching statement reports.
    asptier::RunInput runInput;
    runInput.page = library();
    runInput.driver =
        QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n").arg(QString::fromLatin1(Token)) +
        uploadCall(dir, key, keyIsNumber);
    runInput.query = {{"piccmd", "picdelete"}};
    runInput.form = {{"RequestToken", QString::fromLatin1(Token)}};
    runInput.serverVariables = {{"REQUEST_METHOD", "POST"}};
    runInput.tables = std::move(tables);
    runInput.rowsChanged = std::move(rowsChanged);
    return asptier::run(runInput);
}

// A picture is named after the key as the record stores it, whatever the
// request wrote ("09" for the record 9), so that a delete through either
// writing removes it; a text key names its record exactly, blanks and all.
TEST(WidgetsEngine, PicturesAreNamedAfterTheStoredKey) {
    // Three uploads. A number key written "09" is looked up and updated as 09, but the file is
    // named after the stored key 9, so a later delete for "9" removes it. With no new name, the
    // upload makes one itself from the stored key. A text key with a leading blank is matched
    // exactly; the blank becomes "-32-" in the name.
    VORN_REQUIRE_VBSCRIPT();
    const QString at = QStringLiteral("DateSerial(2024, 12, 24) + TimeSerial(10, 5, 9)");
    // `stored` is the key the canned look-up returns as the record's own.
    const auto upload = [&](const fs::path& dir, const QString& key, const char* keyIsNumber,
                            const QString& stored) {
        return post(
            multipart(filePart("me.jpg"), Picture),
            QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", "
                           "\"%1\", PictureUploadName(\"%2\", %3), \"DSN=Shop\", \"People\", "
                           "\"ID\", \"%2\", \"Photo\", msg, %4\nVornResult \"msg\", msg\n")
                .arg(windowsFolder(dir), key, at, QString::fromLatin1(keyIsNumber)),
            0, "POST", {}, {{"SELECT", {"ID"}, {{stored}}}});
    };
    {
        SCOPED_TRACE("a number key written with a leading zero");
        const fs::path dir = testenv::tempDir();
        // The look-up answers 9, the stored form of the number.
        const asptier::RunResult r = upload(dir, "09", "True", "9");
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.sql.size(), 2);
        // The WHERE clause keeps the request's "09", while the name uses the stored 9.
        EXPECT_EQ(r.sql[1],
                  "UPDATE [People] SET [Photo] = '9_12_24_2024_10_5_9.jpg' WHERE [ID] = 09");
        ASSERT_TRUE(fs::exists(dir / "9_12_24_2024_10_5_9.jpg"));
        // A delete through the other writing removes the same file.
        const asptier::RunResult d = deletePictureOf(
            dir, "9", "True",
            {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{"9", "9_12_24_2024_10_5_9.jpg"}}}});
        ASSERT_TRUE(d.ok());
        EXPECT_TRUE(fs::is_empty(dir));
    }
    {
        // As the form page leaves it: the name is made at the upload, from
        // the key as stored.
        SCOPED_TRACE("no name given");
        const fs::path dir = testenv::tempDir();
        // An empty new name is passed, so the name is made at upload time from the current clock.
        const asptier::RunResult r = post(
            multipart(filePart("me.jpg"), Picture),
            QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", "
                           "\"%1\", \"\", \"DSN=Shop\", \"People\", \"ID\", \"09\", \"Photo\", "
                           "msg, True\nVornResult \"msg\", msg\n")
                .arg(windowsFolder(dir)),
            0, "POST", {}, {{"SELECT", {"ID"}, {{"9"}}}});
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.sql.size(), 2);
        // The name is the stored key 9, then two 1–2 digit parts, a 4-digit part and three 1–2
        // digit parts, matching the unpadded time parts whatever the clock says.
        static const QRegularExpression named(
            "^UPDATE \\[People\\] SET \\[Photo\\] = "
            "'(9(_[0-9]{1,2}){2}_[0-9]{4}(_[0-9]{1,2}){3}\\.jpg)' "
            "WHERE \\[ID\\] = 09$");
        const QRegularExpressionMatch m = named.match(r.sql[1]);
        ASSERT_TRUE(m.hasMatch()) << r.sql[1].toStdString();
        EXPECT_TRUE(fs::exists(dir / m.captured(1).toStdString()));
    }
    {
        SCOPED_TRACE("a text key with a blank before it");
        const fs::path dir = testenv::tempDir();
        // The leading blank is part of the key as stored.
        const asptier::RunResult r = upload(dir, " x", "False", " x");
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.sql, (QStringList{"SELECT [ID] AS StoredKey FROM [People] WHERE [ID] = ' x'",
                                      "UPDATE [People] SET [Photo] = '-32-x_12_24_2024_10_5_9.jpg' "
                                      "WHERE [ID] = ' x'"}));
        asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
        db.exec("CREATE TABLE People (ID VARCHAR(20) PRIMARY KEY, Photo VARCHAR(50))");
        // Three rows that differ only in where their blank is. The replay must change only ' x'.
        db.exec("INSERT INTO People VALUES ('x', NULL), (' x', NULL), ('x ', NULL)");
        db.replay(r.sql);
        EXPECT_EQ(db.rows("SELECT ID, Photo FROM People ORDER BY ID"),
                  (std::vector<QStringList>{
                      {" x", "-32-x_12_24_2024_10_5_9.jpg"}, {"x", QString()}, {"x ", QString()}}));
    }
}

// Names made before long key parts had a digest hold the whole part (201 to
// 231 characters, with the time and extension within 255): "Delete
// picture" still knows them as the record's own.
TEST(WidgetsEngine, PictureDeleteKnowsNamesOfLongKeysMadeBefore) {
    // Names made earlier kept parts of 201 to 231 characters whole. 231 + 18 + 4 for ".jpg" is
    // 253, within 255. IsUploadName must still accept them for their own key and reject them for a
    // key of another letter.
    VORN_REQUIRE_VBSCRIPT();
    const QString time = "_12_24_2024_10_5_9";
    QStringList calls;
    // Both ends of the range, each against its own key and against a key of 'b's.
    for (const int length : {201, 231})
        for (const QString& other : {QString(length, 'a'), QString(length, 'b')})
            calls << QStringLiteral("IsUploadName(\"%1%2.jpg\", \"%3\")")
                         .arg(QString(length, 'a'), time, other);
    // The order is own key then other key, for 201 and then 231.
    EXPECT_EQ(results(calls), (QStringList{"True", "False", "True", "False"}));

    const fs::path dir = testenv::tempDir();
    // (A shorter one than the longest: the whole path stays within what the
    // file functions take.)
    const QString key = QString(205, 'a');
    // 205 + 18 + 4 gives a 227-character name.
    const QString stored = key + time + ".jpg";
    generatortest::writeBytes(dir / stored.toStdString(), "x");
    // The canned look-up names that file as the record's picture, so the delete must remove it.
    const asptier::RunResult r = deletePictureOf(
        dir, key, "False", {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{key, stored}}}});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(fs::is_empty(dir));
}

// A picture command for a record that is not there (deleted meanwhile, or a
// key that names none), or that the database kept as it was, says so; only
// a picture whose record no longer names it is deleted.
TEST(WidgetsEngine, PictureCommandsForMissingRecordsSaySo) {
    // The two canned queries decide the case. The "AS StoredValue" look-up says whether the record
    // is found. When the UPDATE reports 0 rows, "RecordsThere" says whether the record still
    // exists. If it is gone, "not found" is reported, but its file is deleted because no record
    // names it any more. If it is still there, the database kept the record unchanged, so the file
    // stays.
    VORN_REQUIRE_VBSCRIPT();
    const QString notFound =
        "Record not found: no record has the ID 7. It may have been deleted.<BR>";
    struct Case {
        const char* name;
        std::vector<asptier::CannedTable> tables;
        std::vector<std::pair<QString, int>> rowsChanged;
        QString msg;
        bool fileStays;
    };
    // The first case has no canned RecordsThere and no row count, so the update goes through and
    // the message stays empty.
    const std::vector<Case> cases = {
        {"the record is there",
         {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{"7", "7_12_24_2024_10_5_9.jpg"}}}},
         {},
         "",
         false},
        {"no record", {}, {}, notFound, true},
        {"the record went before the statement",
         {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{"7", "7_12_24_2024_10_5_9.jpg"}}},
          {"RecordsThere", {"RecordsThere"}, {{"0"}}}},
         {{"UPDATE", 0}},
         notFound,
         false},
        // (A rule or trigger of the database's own: the record still names
        // its picture.)
        {"the database kept the record as it was",
         {{"AS StoredValue", {"StoredKey", "StoredValue"}, {{"7", "7_12_24_2024_10_5_9.jpg"}}},
          {"RecordsThere", {"RecordsThere"}, {{"1"}}}},
         {{"UPDATE", 0}},
         "Nothing was changed: the database kept the record with the ID 7 as it was.<BR>",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = testenv::tempDir();
        generatortest::writeBytes(dir / "7_12_24_2024_10_5_9.jpg", "x");
        // Every case starts with the file record 7's picture column names.
        const asptier::RunResult r = deletePictureOf(dir, "7", "True", c.tables, c.rowsChanged);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.results.at("msg"), c.msg);
        EXPECT_EQ(fs::exists(dir / "7_12_24_2024_10_5_9.jpg"), c.fileStays);
    }
}

// The servers a picture command runs against, each with a table People
// whose key ID is not unique and compares without case, and the library of
// a project of that database.
struct PictureServer {
    // `open` returns an empty optional when that server cannot be reached. `kind` adjusts the
    // Generation so the library is made for that database.
    const char* name;
    // A callback, so the connection is only attempted when a test uses that server.
    std::function<std::optional<asptier::ReplayDatabase>()> open;
    // Each key column type compares without case, so "ABC" and "abc" count as the same key.
    const char* key; // the key column's type
    std::function<void(Generation&)> kind;
};

// Switches the project from Access to an ODBC source. The DSN is a string, the double quote is the
// identifier quote the pages write, and the database's name is set.
void odbcSourceOf(Generation& g, const char* dbms) {
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertODBCdatabaseRadio = true;
    g.p.eDSNisAString = true;
    // That is why the PostgreSQL pass creates its table and columns with quoted names.
    g.p.SourceQuote = QStringLiteral("\"");
    g.p.SourceDbms = QString::fromLatin1(dbms);
}

const std::vector<PictureServer>& pictureServers() {
    // MariaDB uses utf8mb4_general_ci, PostgreSQL uses citext (the test installs it into public),
    // and SQLite uses NOCASE. front() is MariaDB and back() is SQLite, and later tests pick them
    // by position.
    static const std::vector<PictureServer> servers = {
        {"MariaDB", [] { return asptier::ReplayDatabase::mariadb(); },
         "VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci",
         [](Generation& g) {
             g.p.eConveretAccessdatabaseRadio = false;
             g.p.eConvertMYsqlRadio = true;
             g.p.eDSNisMYSql = true;
         }},
        {"PostgreSQL", [] { return asptier::ReplayDatabase::postgresql(); }, "public.citext",
         [](Generation& g) { odbcSourceOf(g, "PostgreSQL"); }},
        {"SQLite", [] { return std::optional(asptier::ReplayDatabase::sqlite()); },
         "VARCHAR(20) COLLATE NOCASE", [](Generation& g) { odbcSourceOf(g, "SQLite"); }},
    };
    return servers;
}

// The picture commands by a key that names no one record: several records
// under it (stored alike, or two keys the collation calls equal), a
// look-up the server refuses, a key with a control character, and a record
// that got the key after the look-up (the write reaches two: undone). An
// upload stores no file and a delete removes none; nothing is written, and
// the box says why (a refusal's message goes to the page's error block).
// Every query is the server's own answer, on each server.
TEST(WidgetsEngine, PictureCommandsByAKeyThatNamesNoOneRecordChangeNothing) {
    // The table holds "ABC" and "abc" (equal under the collation), "DUP" twice, "ONE" once and
    // "TWO" twice. For every case, both an upload and a delete must leave rows and files as they
    // were, and write the expected message. A refused look-up also puts the server's text into the
    // session's Description.
    VORN_REQUIRE_VBSCRIPT();
    const QString at = QStringLiteral("DateSerial(2024, 12, 24) + TimeSerial(10, 5, 9)");
    const QString lost = QStringLiteral("[ODBC] Lost connection to server during query");
    struct Case {
        const char* name;
        QString key;
        QString word;                // what the box says
        bool refused = false;        // the look-up is refused
        bool addedMeanwhile = false; // the look-up found the key before a second record got it
    };
    // %1 is filled with the key of the case.
    const QString several = "Nothing was changed: 2 records share the ID %1. The key must be "
                            "unique to name one record.<BR>";
    // "TWO" is the case where the look-up is canned to one row while the real table has two, so
    // the write reaches two records and must be rolled back.
    const std::vector<Case> cases = {
        {"a key stored twice", "DUP", several.arg("DUP")},
        {"two keys the collation calls equal", "ABC", several.arg("ABC")},
        {"a look-up the server refuses", "ONE",
         "The record with the ID ONE could not be looked up.<BR>", true},
        {"a key with a control character", QString("ON") + QChar(1) + "E",
         "The value of the field ID is not a valid key<BR>"},
        {"a record that got the key meanwhile", "TWO",
         "Nothing was changed: 2 records had the ID TWO (another record got that key "
         "meanwhile), so the change was undone. The key must be unique to name one record.<BR>",
         false, true},
    };
    // Insertion order. Each row's picture is named key_index.jpg, so duplicate keys still have
    // distinct files.
    const QStringList keys = {"ABC", "abc", "DUP", "DUP", "ONE", "TWO", "TWO"};
    for (const PictureServer& server : pictureServers()) {
        SCOPED_TRACE(server.name);
        std::optional<asptier::ReplayDatabase> db = server.open();
        // GTEST_SKIP returns from the test body, so this also ends the loop over servers.
        if (!db)
            GTEST_SKIP() << server.name << " is not running (scripts/test starts it)";
        const fs::path site = testenv::tempDir();
        const fs::path lib = writeLibrary(site, server.kind);
        // Names as the pages quote them.
        const bool postgresql = QLatin1String(server.name) == QLatin1String("PostgreSQL");
        const auto q = [&](const char* name) {
            return postgresql ? "\"" + QString::fromLatin1(name) + "\"" : QString::fromLatin1(name);
        };
        // citext is installed into public. The search path puts the test's current schema first
        // and public second, so People is created in the test's schema while the citext type still
        // resolves.
        if (postgresql) {
            db->exec("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
            const QString schema = db->rows("SELECT current_schema()").at(0).at(0);
            db->exec("SET search_path TO " + schema + ", public");
        }
        // The key column gets the server's case-insensitive type, and Photo holds up to 60
        // characters.
        db->exec("CREATE TABLE " + q("People") + " (" + q("ID") + " " +
                 QString::fromLatin1(server.key) + ", " + q("Photo") + " VARCHAR(60))");
        // Ordered by both columns, so before and after can be compared whatever order the server
        // stores rows in.
        const auto stored = [&] {
            return db->rows("SELECT " + q("ID") + ", " + q("Photo") + " FROM " + q("People") +
                            " ORDER BY 1, 2");
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const bool deleting : {false, true}) {
                SCOPED_TRACE(deleting ? "delete" : "upload");
                // Each record holds a picture its upload made.
                const fs::path dir = testenv::tempDir();
                // Each pass rebuilds the rows and a fresh folder, so one case's outcome cannot
                // carry over to the next.
                db->exec("DELETE FROM " + q("People"));
                for (int i = 0; i < keys.size(); ++i) {
                    const QString picture = QStringLiteral("%1_%2.jpg").arg(keys[i]).arg(i);
                    db->exec("INSERT INTO " + q("People") + " VALUES ('" + keys[i] + "', '" +
                             picture + "')");
                    generatortest::writeBytes(dir / picture.toStdString(), "x");
                }
                // The table as it stood before the request.
                const auto before = stored();
                // (A name of a fixed time: a run sends what the one before sent.)
                const QString call =
                    QStringLiteral("msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", "
                                   "\"%1\", PictureUploadName(Request.QueryString(\"key\"), %2), "
                                   "\"DSN=Shop\", \"People\", \"ID\", "
                                   "Request.QueryString(\"key\"), \"Photo\", msg, False\n"
                                   "VornResult \"msg\", msg\n")
                        .arg(windowsFolder(dir), at);
                // The key reaches the page through the query, so a control character needs no
                // VBScript literal.
                asptier::RunInput in;
                in.page = lib;
                in.query = {{"key", c.key}};
                if (deleting) {
                    in.driver = QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n")
                                    .arg(QString::fromLatin1(Token)) +
                                call;
                    in.query.push_back({"piccmd", "picdelete"});
                    in.form = {{"RequestToken", QString::fromLatin1(Token)}};
                    in.serverVariables = {{"REQUEST_METHOD", "POST"}};
                } else {
                    // An upload replaces Request with the posted body. The delete above uses the
                    // real request with the form token.
                    in.driver = postDriver(multipart(filePart("me.jpg"), Picture), call);
                }
                // Queries in `live` are answered by the server itself. RecordsThere is always
                // live. A refused look-up makes the "AS StoredKey" query fail with the
                // lost-connection text.
                std::vector<asptier::LiveQuery> live = {{"RecordsThere", {"RecordsThere"}}};
                if (c.refused)
                    in.refused = {{"AS StoredKey", lost}};
                // The upload's file is stored before its write: the page is
                // told the rows its write reaches, and that the table keeps
                // transactions (as the server says of these), from its first
                // run, so that no run leaves a file of its own behind.
                if (c.addedMeanwhile) {
                    // Only in this case are the look-up and the transaction check canned: the
                    // look-up shows one TWO, as before the second record got the key, and the
                    // table claims transactions. The UPDATE then reports 2 rows.
                    in.tables = {
                        {"AS StoredKey", {"StoredKey", "StoredValue"}, {{c.key, c.key + "_5.jpg"}}},
                        {"TRANSACTIONS", {"TRANSACTIONS"}, {{"YES"}}}};
                    // Two changed rows tell the page the key was not unique at write time.
                    in.rowsChanged = {{"UPDATE", 2}};
                } else {
                    // Otherwise the look-up and the transaction query come from the server, so
                    // duplicates and collation are the server's own answer.
                    live.push_back({"AS StoredKey", {"StoredKey", "StoredValue"}});
                    live.push_back({"TRANSACTIONS", {"TRANSACTIONS"}});
                }
                // Queries outside `live` and the canned tables run against the real database, so
                // writes would show up in stored().
                const asptier::RunResult r = asptier::runReplayed(in, *db, live);
                ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
                // The rows are unchanged in every case, including the rolled-back one.
                EXPECT_EQ(stored(), before);
                // No file is stored or deleted.
                const std::vector<std::string> files = filesIn(dir);
                // As many files as records: none added and none removed.
                EXPECT_EQ(files.size(), size_t(keys.size()));
                const QString msg = r.results.count("msg") ? r.results.at("msg") : QString();
                EXPECT_TRUE(msg.startsWith(c.word)) << msg.toStdString();
                // The Description the library keeps in the session for the page's error block. It
                // is set only when the server refused the look-up.
                const auto description = r.session.find(appsession::kept(lib, "Description"));
                if (c.refused) {
                    ASSERT_NE(description, r.session.end());
                    EXPECT_EQ(description->second, lost);
                } else {
                    EXPECT_EQ(description, r.session.end()) << description->second.toStdString();
                }
                // Only the two-record write opens a transaction, and its last step must be
                // RollbackTrans. Every other case runs nothing but SELECTs.
                if (c.addedMeanwhile) {
                    ASSERT_FALSE(r.transactions.empty());
                    EXPECT_EQ(r.transactions.back().second, "RollbackTrans");
                } else {
                    EXPECT_TRUE(r.transactions.empty());
                    for (const QString& sql : r.sql)
                        EXPECT_TRUE(sql.startsWith("SELECT")) << sql.toStdString();
                }
                // A key with a control character is rejected before any statement is built.
                if (c.key.contains(QChar(1))) {
                    EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
                }
            }
        }
    }
}

// An upload whose write reached two records (one got the key after the
// look-up) on a table that keeps no transactions (MyISAM): both records now
// name the picture, so its file stays, and the box says what happened.
TEST(WidgetsEngine, AnUploadTwoRecordsTookKeepsItsFile) {
    // MyISAM keeps no transactions, so the write that reaches both TWO rows cannot be undone. Both
    // rows then name the new picture, so its file must stay, and the message says two records
    // changed.
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_MARIADB_REPLAY(db);
    // The real table already holds two TWO rows, while the canned look-up below shows one.
    db.exec("CREATE TABLE People (ID VARCHAR(20), Photo VARCHAR(60)) ENGINE=MyISAM");
    db.exec("INSERT INTO People VALUES ('TWO', 'a.jpg'), ('TWO', 'b.jpg')");
    const fs::path site = testenv::tempDir();
    // The library for MariaDB, the first picture server.
    const fs::path lib = writeLibrary(site, pictureServers().front().kind);
    const fs::path dir = testenv::tempDir();
    // (Each run of the page starts without the file the run before kept.)
    const QString call =
        QStringLiteral(
            "On Error Resume Next\nCreateObject(\"Scripting.FileSystemObject\").DeleteFile "
            "\"%1*.jpg\"\nOn Error GoTo 0\n"
            "msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", \"%1\", "
            "\"TWO_new.jpg\", \"DSN=Shop\", \"People\", \"ID\", \"TWO\", \"Photo\", msg, "
            "False\nVornResult \"msg\", msg\n")
            .arg(windowsFolder(dir));
    asptier::RunInput in;
    in.page = lib;
    in.driver = postDriver(multipart(filePart("me.jpg"), Picture), call);
    // The look-up as the table stood before the second record got the key.
    in.tables = {{"AS StoredKey", {"StoredKey"}, {{"TWO"}}}};
    // The RecordsThere and TRANSACTIONS queries are answered by MariaDB, which reports that MyISAM
    // keeps no transactions.
    const asptier::RunResult r = asptier::runReplayed(
        in, db, {{"RecordsThere", {"RecordsThere"}}, {"TRANSACTIONS", {"TRANSACTIONS"}}});
    ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
    // DISTINCT gives one name, because the update set both rows to the same picture.
    const auto named = db.rows("SELECT DISTINCT Photo FROM People");
    ASSERT_EQ(named.size(), 1u);
    const std::vector<std::string> files = filesIn(dir);
    // The one file in the folder is that name, lower-cased as uploads write it.
    EXPECT_EQ(files, std::vector<std::string>{named[0][0].toLower().toStdString()});
    EXPECT_TRUE(r.results.at("msg").startsWith(
        "2 records with the ID TWO were changed, not one, and the database could not undo it."))
        << r.results.at("msg").toStdString();
}

// Picture commands the database does not take: a trigger that skips every
// update of the table (the record keeps its picture's name, so the file
// stays, and the box says nothing was changed; an upload's new file goes),
// and a connection that does not open (the server's message, no file
// stored or deleted). SQLite, each query the server's own answer.
TEST(WidgetsEngine, PictureCommandsTheDatabaseDoesNotTakeSaySo) {
    // A SQLite trigger that returns RAISE(IGNORE) before any update skips every update without an
    // error, so the page sees no rows changed. An upload must remove the file it just stored, and
    // the record keeps ONE_1.jpg. A refused Open puts the server's text into the session and runs
    // no SQL at all.
    VORN_REQUIRE_VBSCRIPT();
    const QString cannot = QStringLiteral("[ODBC] The server on localhost did not answer");
    const QString kept = QStringLiteral(
        "Nothing was changed: the database kept the record with the ID ONE as it was.<BR>");
    const QString unanswered =
        QStringLiteral("The record with the ID ONE could not be looked up.<BR>");
    struct Case {
        const char* name;
        bool deleting;
        bool openRefused;
        QString word;
    };
    // An upload and a delete for each of the two ways the database does not take the command.
    const std::vector<Case> cases = {
        {"an upload the database skips", false, false, kept},
        {"a delete the database skips", true, false, kept},
        {"an upload without a connection", false, true, unanswered},
        {"a delete without a connection", true, true, unanswered},
    };
    // back() is SQLite.
    const PictureServer& server = pictureServers().back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asptier::ReplayDatabase db = asptier::ReplayDatabase::sqlite();
        db.exec("CREATE TABLE People (ID VARCHAR(20), Photo VARCHAR(60))");
        db.exec("INSERT INTO People VALUES ('ONE', 'ONE_1.jpg')");
        // The trigger is created for every case, but the cases that refuse Open never reach it.
        db.exec("CREATE TRIGGER keep BEFORE UPDATE ON People BEGIN SELECT RAISE(IGNORE); END");
        const fs::path lib = writeLibrary(testenv::tempDir(), server.kind);
        const fs::path dir = testenv::tempDir();
        // The picture the record names before every case. It must still be the only file
        // afterwards.
        generatortest::writeBytes(dir / "ONE_1.jpg", "x");
        const QString call =
            // (Each run starts without the upload a run before left.)
            QStringLiteral("On Error Resume Next\nCreateObject(\"Scripting.FileSystemObject\")."
                           "DeleteFile \"%1*new*\"\nOn Error GoTo 0\n"
                           "msg = \"\"\nVORNUpload \"peopleform.asp\", \"cmd=Fromlist\", \"%1\", "
                           "\"ONE_new.jpg\", \"DSN=Shop\", \"People\", \"ID\", \"ONE\", "
                           "\"Photo\", msg, False\nVornResult \"msg\", msg\n")
                .arg(windowsFolder(dir));
        asptier::RunInput in;
        in.page = lib;
        if (c.deleting) {
            in.driver = QStringLiteral("Session(AppKey(\"sqltoken\")) = \"%1\"\n")
                            .arg(QString::fromLatin1(Token)) +
                        call;
            in.query = {{"piccmd", "picdelete"}};
            in.form = {{"RequestToken", QString::fromLatin1(Token)}};
            in.serverVariables = {{"REQUEST_METHOD", "POST"}};
        } else {
            in.driver = postDriver(multipart(filePart("me.jpg"), Picture), call);
        }
        if (c.openRefused)
            in.refused = {{"Open", cannot}};
        // The look-up and RecordsThere come from SQLite. Other statements also run on it and meet
        // the trigger.
        const asptier::RunResult r = asptier::runReplayed(
            in, db,
            {{"AS StoredKey", {"StoredKey", "StoredValue"}}, {"RecordsThere", {"RecordsThere"}}});
        ASSERT_TRUE(r.ok()) << r.diagnostic.toStdString();
        // The row is unchanged in all four cases.
        EXPECT_EQ(db.rows("SELECT ID, Photo FROM People"),
                  (std::vector<QStringList>{{"ONE", "ONE_1.jpg"}}));
        const std::vector<std::string> files = filesIn(dir);
        // An upload's new file is removed, and a delete keeps the named file.
        EXPECT_EQ(files, std::vector<std::string>{"ONE_1.jpg"});
        const QString msg = r.results.count("msg") ? r.results.at("msg") : QString();
        EXPECT_TRUE(msg.startsWith(c.word)) << msg.toStdString();
        const auto description = r.session.find(appsession::kept(lib, "Description"));
        if (c.openRefused) {
            ASSERT_NE(description, r.session.end());
            EXPECT_EQ(description->second, cannot);
            // With no connection, no statement ran.
            EXPECT_TRUE(r.sql.isEmpty()) << r.sql.join("\n").toStdString();
        }
    }
}

// In URLs every character outside letters and digits is percent-encoded: "_" as %5F, "." as %2E, a
// quote as %22, and "<" and ">" as %3C and %3E. The link text is entity-encoded instead. "Yes" as
// the last Showpic argument wraps the picture in a link to a new window, and a width of "80" adds
// a width attribute. A stored blank gives "No picture". Text keys are quoted with their apostrophe
// doubled.
TEST(WidgetsEngine, PictureDisplayQuotesNamesAndEncodes) {
    VORN_REQUIRE_VBSCRIPT();
    struct Case {
        const char* name;
        QString call;
        QStringList stored; // rows of the picture column
        QString expected;
        QString sql;
    };
    // Each stored list is the picture column's rows for that case's look-up.
    const std::vector<Case> cases = {
        {"picture with size and full screen",
         "Showpic(\"pics/\", \"DSN=Shop\", \"Staff List\", \"ID\", 7, \"Photo\", \"1\", \"80\", "
         "\"0\", \"Yes\")",
         {"7_1.jpg"},
         "<a href=\"pics/7%5F1%2Ejpg\" target=\"_blank\"><img src=\"pics/7%5F1%2Ejpg\" "
         "alt=\"Photo\" border=\"1\" width=\"80\"></a>",
         "SELECT [Photo] FROM [Staff List] WHERE [ID] = 7"},
        {"text key, no full screen",
         "Showpic(\"pics/\", \"DSN=Shop\", \"T\", \"ID\", \"x'y\", \"Photo\", \"0\", \"\", \"\", "
         "\"no\")",
         {"a\"b.jpg"},
         "<img src=\"pics/a%22b%2Ejpg\" alt=\"Photo\" border=\"0\">",
         "SELECT [Photo] FROM [T] WHERE [ID] = 'x''y'"},
        {"blank name",
         "Showpic(\"p/\", \"d\", \"T\", \"ID\", 7, \"Photo\", 0, 0, 0, \"\")",
         {" "},
         "No picture",
         "SELECT [Photo] FROM [T] WHERE [ID] = 7"},
        {"file link",
         "Showfilelink(\"p/\", \"d\", \"T\", \"ID\", 7, \"Photo\")",
         {"<b>.gif"},
         "<a href=\"p/%3Cb%3E%2Egif\">&lt;b&gt;.gif</a>",
         "SELECT [Photo] FROM [T] WHERE [ID] = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One canned row per stored name.
        std::vector<QStringList> rows;
        for (const QString& s : c.stored)
            rows.push_back({s});
        const asptier::RunResult r =
            runLibrary("VornResult \"html\", " + c.call + "\n", {}, {{"SELECT", {"Photo"}, rows}});
        ASSERT_TRUE(r.ok());
        // The SQL check also shows that each call runs exactly one look-up.
        EXPECT_EQ(r.results.at("html"), c.expected);
        EXPECT_EQ(r.sql, QStringList{c.sql});
    }
    // With no canned table, the look-up finds no row: Showpic then says "No picture", and
    // Showfilelink writes nothing.
    const asptier::RunResult none =
        runLibrary("VornResult \"html\", Showpic(\"p/\", \"d\", \"T\", \"ID\", 7, \"Photo\", 0, "
                   "0, 0, \"\")\nVornResult \"link\", Showfilelink(\"p/\", \"d\", \"T\", \"ID\", "
                   "7, \"Photo\")\n");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.results.at("html"), "No picture");
    EXPECT_EQ(none.results.at("link"), "");
}

// The form posts back to the record's page. The upload form's action drops "piccmd=picdelete" from
// the passed query, while the delete form keeps it. Both actions are entity-encoded, so the quote
// inside ID becomes &quot;. Each form carries the session's token in a hidden field, and the last
// argument's message appears in the final row.
TEST(WidgetsEngine, UploadFormPostsBackToTheRecord) {
    VORN_REQUIRE_VBSCRIPT();
    // The session token is set first, so both hidden fields carry it.
    const asptier::RunResult r = runLibrary(
        "Session(AppKey(\"sqltoken\")) = \"" + QString::fromLatin1(Token) +
        "\"\n"
        "VORNUploadForm \"form.asp\", \"dummy=1&cmd=Fromlist&ID=a\"\"b&piccmd=picdelete\", "
        "\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"Stored.<BR>\", True\n");
    ASSERT_TRUE(r.ok());
    // The library's own line end comes first.
    EXPECT_EQ(
        r.output.mid(r.output.indexOf("<table")),
        "<table class=\"formpagetable\">\r\n"
        "<tr><td class=\"formpagetablelabel\">Picture Upload</td></tr>\r\n"
        "<tr><td><form enctype=\"multipart/form-data\" method=\"POST\" "
        "action=\"form.asp?dummy=1&amp;cmd=Fromlist&amp;ID=a&quot;b\">\r\n"
        "<input type=\"hidden\" name=\"RequestToken\" value=\"" +
            QString::fromLatin1(Token) +
            "\">\r\n"
            "<input type=\"file\" name=\"fileupload\" aria-label=\"Picture Upload\" "
            "class=\"formpagetablefield\">\r\n"
            "<input type=\"submit\" name=\"Action\" value=\"Upload\" class=\"formpagebutton\">\r\n"
            "</form>\r\n"
            "<form method=\"POST\" "
            "action=\"form.asp?dummy=1&amp;cmd=Fromlist&amp;ID=a&quot;b&amp;piccmd=picdelete\">\r\n"
            "<input type=\"hidden\" name=\"RequestToken\" value=\"" +
            QString::fromLatin1(Token) +
            "\">\r\n"
            "<input type=\"submit\" value=\"Delete picture\" class=\"formpagebutton\">\r\n"
            "</form></td></tr>\r\n"
            "<tr><td class=\"formpagetablelabel\">Stored.<BR></td></tr>\r\n"
            "</table>\r\n");
}

// ------------------------------------------------------------------ browser side

TEST(WidgetsEngine, EveryScriptTheWidgetsWritePassesNode) {
    // Writes the widgets with text that could break out of a script: an apostrophe, doubled
    // quotes, a backslash and "</script>". Every script block they write must pass node. At least
    // 10 blocks are expected, and the print script template is checked as text.
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    const asptier::RunResult r = runLibrary(
        "Response.Write \"<p \" & ShowTextOnPic(\"it's \"\"x\"\" \\ </script>\") & \">\"\n"
        "Response.Write CreateDateTimeBox(Now, \"d\", \"dd-mm-yy hh:mi:ss\", \"\")\n"
        "x = IntervalBox(2, 5, 12, \"list.asp\", \"q=it's\", \"#000000\", \"2\")\n"
        "VORNUploadForm \"form.asp\", \"cmd=Fromlist&ID=it's%27\", \"\", \"\", \"\", \"\", "
        "\"\", \"\", \"\", \"msg\", True\n");
    ASSERT_TRUE(r.ok());
    // The script blocks are collected from the whole page output.
    const auto scripts = asptier::browserScripts(r.output);
    // A lower bound, so adding script blocks keeps the test passing.
    EXPECT_GE(scripts.size(), 10u);
    EXPECT_TRUE(asptier::checkBrowserScripts(scripts, "widgets"));
    // The template is checked directly, not through a page.
    EXPECT_TRUE(asptier::checkBrowserScriptsText(generator::Template("ePrint.js"), "ePrint.js"));
}

// What a script block alerts, as node runs it.
QString alertedBy(const QString& block) {
    // Defines alert to collect its messages, runs the block, and prints the messages as a JSON
    // array. The file is written as UTF-8 into a fresh temporary folder.
    const fs::path file = testenv::tempDir() / "alert.js";
    // `shown` and the alert function are defined before the block, so any alert the block makes is
    // caught.
    generatortest::writeBytes(file, ("var shown = [];\nfunction alert(s) { shown.push(s); }\n" +
                                     block + "\nprocess.stdout.write(JSON.stringify(shown));\n")
                                        .toUtf8());
    QProcess node;
    // VORN_TEST_NODE can name another node executable. Otherwise "node" from the path is used.
    const QString program = qEnvironmentVariable("VORN_TEST_NODE", "node");
    node.start(program, {text(file)});
    // If node fails or runs past 30 seconds, the output is empty or partial, and the caller's
    // EXPECT_EQ fails.
    node.waitForFinished(30000);
    return QString::fromUtf8(node.readAllStandardOutput());
}

// An alert shows text: the session's failed insert is alerted without the
// markup a page would draw, its description exactly as it is.
TEST(WidgetsEngine, ErrorBlockAlertsTheTextAsItIs) {
    // The page raises error 5 with a description holding an apostrophe, a backslash, CR LF,
    // "</script>" and doubled quotes. The session also holds an earlier failed insert with error
    // 3. Both must be alerted exactly as written, after which the session's Err is reset. A second
    // page with nothing to report must write no script.
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    // The page goes beside the library, so its include of globalsub.asp resolves.
    const fs::path dir = library().parent_path();
    const fs::path page = dir / "errors.asp";
    // Latin-1, since every character of this page is ASCII.
    generatortest::writeBytes(
        page,
        ("<!--#include file=\"globalsub.asp\"-->\r\n<%\r\nOn Error Resume Next\r\n"
         "Err.Raise 5, \"db\", \"It's a \\ \" & vbCr & vbLf & \"</script> \"\"x\"\"\"\r\n%>\r\n" +
         generator::Template("eErrorHandling.asp"))
            .toLatin1());
    // The page must compile before it runs.
    EXPECT_TRUE(asptier::compiles(page));
    asptier::RunInput runInput;
    runInput.page = page;
    // An earlier failure kept in the session, whose description contains markup.
    runInput.session = {{"Err", "3"}, {"Description", "Can't <insert>"}};
    appsession::inApplication(runInput);
    // The same RunInput is reused below with an empty session.
    const asptier::RunResult r = asptier::run(runInput);
    ASSERT_TRUE(r.ok());
    // The stored failure is reported once, then cleared.
    EXPECT_EQ(appsession::value(r, page, "Err"), "0");
    const auto scripts = asptier::browserScripts(r.output);
    // One block for the raised error, then one for the session's.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_TRUE(asptier::checkBrowserScripts(scripts, "error block"));
    // In the alerted text the backslash stays single, and CR LF, "</script>" and the quotes come
    // through unchanged. The doubled backslashes and escaped quotes are only JSON's encoding of
    // that text.
    EXPECT_EQ(alertedBy(scripts[0].code),
              "[\"Sql Script Errors Occured!\\nError Number= #5\\nError Desc.= It's a \\\\ "
              "\\r\\n</script> \\\"x\\\"\\n\\nData not saved !!!\\n\"]");
    // The session's description is alerted with its angle brackets, as plain text.
    EXPECT_EQ(alertedBy(scripts[1].code),
              "[\"Sql Script Errors Occured!\\nError Number= #3\\nError Desc.= Can't "
              "<insert>\\n\\nData not saved !!!\\n\"]");

    // Nothing to report: nothing written.
    generatortest::writeBytes(page, ("<!--#include file=\"globalsub.asp\"-->\r\n" +
                                     generator::Template("eErrorHandling.asp"))
                                        .toLatin1());
    // No error is raised and nothing is stored in the session.
    runInput.session = {};
    const asptier::RunResult quiet = asptier::run(runInput);
    ASSERT_TRUE(quiet.ok());
    // No script element at all, not even an empty one.
    EXPECT_FALSE(quiet.output.contains("<script"));
}

} // namespace
