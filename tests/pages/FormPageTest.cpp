// The record form page's server script and the printable page: golden bytes
// for two small projects, and the code window's text against the page's.
#include "pages/FormPage.h"
#include "pages/CreateSQL.h"
#include "pages/FormPrintPage.h"
#include "support/ControlText.h"

#include "PageProjects.h"
#include "forms/testing/ScriptedInteraction.h"
#include "project/OdbcFieldInfo.h"
#include "support/AspTier.h"
#include "support/SavedFieldTables.h"
#include "support/ShopProject.h"
#include "support/TestEnv.h"
#include "workbench/frmMain.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using pages::ScriptUse;
using project::Generation;

namespace {

using testenv::readBytes;

// The include line and the server script: the form page up to its "%>".
QByteArray scriptPart(const QByteArray& page) {
    // The script ends at the first line holding only "%>", with CR LF on both sides.
    const qsizetype end = page.indexOf("\r\n%>\r\n");
    // The closing "\r\n%>\r\n" is six bytes, so left(end + 6) keeps it; for example, end = 100
    // keeps 106 bytes. A page without that line is returned whole.
    return end < 0 ? page : page.left(end + 6);
}

// The name picks the golden files and labels each trace; make builds a generation whose output
// goes into the given directory.
struct Project {
    const char* name;
    std::function<Generation(const fs::path&)> make;
};
// Both the golden test and the code window test run once for each of these two projects.
const std::vector<Project> Projects = {
    {"access", pagetests::accessProject},
    {"mysql", pagetests::mysqlProject},
};

TEST(FormPage, GoldenScriptAndPrintPage) {
    for (const Project& project : Projects) {
        SCOPED_TRACE(project.name);
        // Each project writes into a fresh temporary directory, so files from one project never
        // meet the other's checks.
        const fs::path out = testenv::tempDir();
        Generation g = project.make(out);
        // The form page is created before the print page, which is why FilesToPublish holds it at
        // index 0 and the print page at index 1.
        pages::CreateFormPage(g);
        pages::CreateFormPrintPage(g);
        // out / "" gives the directory with a trailing separator. The last four characters of
        // AspFileName are dropped, so for example "items.asp" becomes "items" and the form page is
        // "itemsform.asp".
        const QString base = QString::fromStdString((out / "").string()) +
                             g.AspFileName.left(g.AspFileName.size() - 4);
        // ASSERT rather than EXPECT, so the two indexed lookups below never run on a shorter list.
        ASSERT_EQ(g.FilesToPublish.size(), 2u);
        EXPECT_EQ(g.FilesToPublish[0].path, base + "form.asp");
        EXPECT_EQ(g.FilesToPublish[0].description,
                  "This is form page where you can edit/delete and update your records");
        EXPECT_EQ(g.FilesToPublish[1].path, base + "formprint.asp");
        EXPECT_EQ(g.FilesToPublish[1].description,
                  "This is the page where you can print your database records");
        const std::string name = project.name;
        // The script part is compared on its own before the whole page, so a change inside the
        // server script shows up in its own golden file.
        testenv::expectGolden(QString::fromStdString("pages/" + name + "_form_script.asp"),
                              scriptPart(readBytes((base + "form.asp").toStdString())));
        testenv::expectGolden(QString::fromStdString("pages/" + name + "_formprint.asp"),
                              readBytes((base + "formprint.asp").toStdString()));
        testenv::expectGolden(QString::fromStdString("pages/" + name + "_form.asp"),
                              readBytes((base + "form.asp").toStdString()));
    }
}

// Every row of the printable page carries its own field's label; a field
// without properties is labelled with its own name, HTML-encoded.
TEST(FormPage, PrintPageLabelsEveryFieldItsOwn) {
    const fs::path out = testenv::tempDir();
    Generation g = pagetests::accessProject(out);
    // The selected list is emptied before the four fields are set, so the page holds rows for just
    // these fields.
    g.p.eListOfFIeldsSelected.clear();
    pagetests::setFields(g, {{"CustID", "10", "TEXT"},
                             {"Active", "5", "BOOLEAN"},
                             {"Credit", "8", "CURRENCY"},
                             {"a<b>", "8", "TEXT"}});
    pages::CreateFormPrintPage(g);
    // Only the print page was created here, so it is the first file to publish.
    const QString page = QString::fromLatin1(readBytes(g.FilesToPublish[0].path.toStdString()));
    // Each row is a label cell, CR LF and three spaces, then the value cell. The label of "a<b>"
    // is HTML-encoded, while its session key keeps the raw name.
    for (const char* row :
         {"<td>Customer</td>\r\n   <td><%=FixDbField(Session(FieldKey(\"CustID\")))%>",
          "<td>Active</td>\r\n   <td><%=FixDbField(Session(FieldKey(\"Active\")))%>",
          "<td>Credit</td>\r\n   <td><%=FixDbField(Session(FieldKey(\"Credit\")))%>",
          "<td>a&lt;b&gt;</td>\r\n   <td><%=FixDbField(Session(FieldKey(\"a<b>\")))%>"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(row))) << row;
}

// The code window's text is the page's script less the picture branch and
// the empty lines after the connect line and after the cases "SaveNew", "",
// "First" and "Del".
QStringList withoutCodeWindowGaps(QStringList lines, const QString& connectLine) {
    // The picture branch starts at this exact line, trailing space included.
    const qsizetype picture =
        lines.indexOf(QStringLiteral("If cmd<>\"New\" And cmd<>\"Copy\" Then "));
    if (picture >= 0) {
        // The search starts at the branch, so the first "End If " after it closes the branch;
        // erase removes the whole branch, both ends included.
        const qsizetype end = lines.indexOf(QStringLiteral("End If "), picture);
        lines.erase(lines.begin() + picture, lines.begin() + end + 1);
    }
    // An ASSERT inside this lambda returns only from the lambda, so a missing line is reported and
    // the remaining cases are still checked.
    auto dropBlankBefore = [&](const QString& line) {
        const qsizetype at = lines.indexOf(line);
        ASSERT_GT(at, 0) << line.toStdString();
        ASSERT_TRUE(lines[at - 1].isEmpty()) << line.toStdString();
        lines.removeAt(at - 1);
    };
    // The empty line directly after the connect line is the first of the five that the code window
    // leaves out.
    const qsizetype connect = lines.indexOf(connectLine);
    EXPECT_TRUE(connect >= 0 && lines[connect + 1].isEmpty());
    lines.removeAt(connect + 1);
    // A blank line ends each of the cases "SaveNew", "", "First" and "Del", so it sits directly
    // before "Save", "First", "Last" and "New" respectively.
    for (const char* next : {"Case \"Save\"", "Case \"First\"", "Case \"Last\"", "Case \"New\""})
        dropBlankBefore(QString::fromLatin1(next));
    return lines;
}

TEST(CodeWindow, ScriptLessPictureBranchAndFiveEmptyLines) {
    for (const Project& project : Projects) {
        SCOPED_TRACE(project.name);
        const Generation g = project.make(testenv::tempDir());
        const QStringList page = pages::FormScriptLines(g, ScriptUse::FormPage);
        const QStringList code = pages::FormScriptLines(g, ScriptUse::CodeWindow);
        // page is passed by value, so withoutCodeWindowGaps edits a copy.
        EXPECT_EQ(withoutCodeWindowGaps(page, g.p.eFinalDSN), code);
        EXPECT_EQ(code.first(), "<%");
        EXPECT_EQ(code.last(), "%>");
        // The upload branch belongs only to the page, never to the code window.
        EXPECT_FALSE(code.join('\n').contains("VORNUpload"));
        // The connect line is followed directly by CountRecs.
        const qsizetype connect = code.indexOf(g.p.eFinalDSN);
        EXPECT_EQ(code[connect + 1], "  Function CountRecs(TableName, FieldName, NoOfRecs)");
    }
}

TEST(FormPage, PictureBranchOnlyWithPictureFieldAndSaveRight) {
    struct Case {
        const char* picture;
        bool save;
        bool branch;
    };
    // The branch appears only when a picture field is named and the save right is on; an empty
    // name stands for no picture field.
    for (const Case& c :
         {Case{"Photo", true, true}, Case{"Photo", false, false}, Case{"", true, false}}) {
        SCOPED_TRACE(std::string(c.picture) + (c.save ? " save" : " no save"));
        Generation g = pagetests::accessProject(testenv::tempDir());
        g.p.eGraphichFieldName = QString::fromLatin1(c.picture);
        g.p.eAllowSaveRecords = c.save;
        const QString script = pages::FormScriptLines(g, ScriptUse::FormPage).join('\n');
        EXPECT_EQ(script.contains("VORNUpload"), c.branch);
        if (c.branch) { // between the script opening and the connection
            // Within the script, the upload handling comes before the database connection is
            // opened.
            EXPECT_LT(script.indexOf("VORNUpload"), script.indexOf("Set conntemp"));
        }
    }
}

// Each right that is off turns its commands into a refusal before any
// statement can run.
TEST(FormPage, RightsOffWriteRefusals) {
    struct Case {
        // A member pointer lets one loop switch off any of the four rights.
        project::CheckValue project::Project::*right;
        QStringList refused; // the condition lines written
    };
    const std::vector<Case> cases = {
        {&project::Project::eAllowSaveRecords, {"If cmd = \"Save\" Then"}},
        {&project::Project::eAllowAddRecords,
         {"If cmd = \"New\" Then",
          "If cmd = \"SaveNew\" And Session(AppKey(\"NewFrom\")) <> \"Copy\" Then"}},
        {&project::Project::eAllowCopyRecords,
         {"If cmd = \"Copy\" And Session(AppKey(\"Retry\")) <> \"yes\" Then"}},
        {&project::Project::eAllowDeleterecs, {"If cmd = \"Del\" Then"}},
    };
    // Every condition checked below must be absent from this all-rights script, so its presence is
    // caused by the right that was switched off.
    const Generation all = pagetests::accessProject(testenv::tempDir());
    const QStringList allLines = pages::FormScriptLines(all, ScriptUse::FormPage);
    for (const Case& c : cases) {
        Generation g = all;
        // Each case starts from a copy of the all-rights generation, so exactly one right is off
        // at a time.
        g.p.*c.right = false;
        const QStringList lines = pages::FormScriptLines(g, ScriptUse::FormPage);
        for (const QString& condition : c.refused) {
            SCOPED_TRACE(condition.toStdString());
            const qsizetype at = lines.indexOf(condition);
            ASSERT_GE(at, 0);
            // The refusal comes before "Select Case cmd" and rewrites cmd to "Fromlist", so the
            // refused command never reaches its case.
            EXPECT_LT(at, lines.indexOf("Select Case cmd"));
            EXPECT_EQ(lines[at + 1], " cmd = \"Fromlist\"");
            EXPECT_FALSE(allLines.contains(condition));
        }
    }
    // With both add and copy off, the "SaveNew" refusal loses its NewFrom test, because no copy
    // can lead to it either.
    Generation none = all;
    none.p.eAllowAddRecords = false;
    none.p.eAllowCopyRecords = false;
    const QStringList lines = pages::FormScriptLines(none, ScriptUse::FormPage);
    EXPECT_TRUE(lines.contains("If cmd = \"SaveNew\" Then"));
    // Without the add right an empty table is not sent to the new-record form.
    EXPECT_FALSE(lines.join('\n').contains("cmd=New"));
}

TEST(FormPage, NamesQuotedAndProjectTextsInLiterals) {
    Generation g = pagetests::accessProject(testenv::tempDir());
    // A "]" inside a bracketed name is doubled: "Cust]omers" is written as "[Cust]]omers]".
    g.p.eDatabases = QStringLiteral("Cust]omers");
    const QString script = pages::FormScriptLines(g, ScriptUse::FormPage).join('\n');
    EXPECT_TRUE(script.contains("\"Insert Into [Cust]]omers]\""));
    EXPECT_TRUE(script.contains("\"DELETE FROM [Cust]]omers] WHERE [CustID]=\""));
    // A default holding quotes and a line break stays one literal.
    EXPECT_TRUE(script.contains("Session(FieldKey(\"Company Name\")) = \"Say \"\"hi\"\" there\""));
    // A field without properties starts empty, also after one with a default.
    EXPECT_TRUE(script.contains("Session(FieldKey(\"Credit\")) = \"\""));
    // This default is written as a VBScript expression, not as a quoted literal.
    EXPECT_TRUE(script.contains("Session(FieldKey(\"Since\")) = Formatdatetime(now(),0)"));
}

// ---------------------------------------------------------------- code window

class CodeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted interaction is created before the form, so any message box raised while the
        // form loads is matched against the script.
        script = std::make_unique<forms::testing::ScriptedInteraction>();
        m = std::make_unique<workbench::frmMain>();
        forms::Load(*m);
    }
    // The members are released in the reverse order of SetUp: the form first, then its unloaded
    // forms are collected, and only then the scripted interaction.
    void TearDown() override {
        m.reset();
        forms::collectUnloaded();
        script.reset();
    }

    // An ODBC table Shop (ID number key, Name, Note) sorted by Name.
    void odbcProject() {
        testenv::SetShopProject(*m);
        m->eOutputfile.setText(QStringLiteral("/srv/web/shop.asp"));
        m->eKeysort.setText(QStringLiteral("Name"));
        m->eSortAscending.setValue(true);
    }

    std::unique_ptr<forms::testing::ScriptedInteraction> script;
    std::unique_ptr<workbench::frmMain> m;
    testenv::SavedFieldTables savedTables;
};

// Stale values are planted in the globals to show that the code window reads the current form and
// leaves G unchanged.
TEST_F(CodeWindowTest, CurrentProjectsScriptAndSortLastCreateUntouched) {
    odbcProject();
    project::G.SqlSort = QStringLiteral(" ORDER BY [Old]");
    project::G.MainKeyType = QStringLiteral("TEXT");
    const QString code = pages::CreateSQLManuelly(*m);
    // verify fails if the creation raised any interaction that was not expected.
    script->verify();
    EXPECT_TRUE(code.startsWith("<%\r\n"));
    EXPECT_TRUE(code.endsWith("\r\n%>\r\n"));
    EXPECT_TRUE(code.contains("SqlStr = \"SELECT * FROM [Shop] ORDER BY [Name]\"\r\n"));
    EXPECT_FALSE(code.contains("[Old]"));
    // The key type comes from the project's own field, "NUMBER", not from the planted "TEXT".
    EXPECT_TRUE(code.contains("SqlKeyLiteral(ReqKey, \"NUMBER\")")); // the key's own type
    EXPECT_TRUE(code.contains("Session(FieldKey(\"Note\")) = rs(\"Note\")\r\n"));
    EXPECT_EQ(project::G.SqlSort, " ORDER BY [Old]");
    EXPECT_EQ(project::G.MainKeyType, "TEXT");
}

TEST_F(CodeWindowTest, FailingCheckShowsItsMessageAndGivesNoText) {
    odbcProject();
    // An empty field selection fails the check before any text is built.
    testenv::setItems(m->eListOfFIeldsSelected, {});
    script->expectMsgBox(
        "VORN, upon create",
        "You have to select fields to the ASP form before you create/save a ASP file/profile",
        forms::vbCritical);
    // A failed check returns an empty string after showing its critical message box.
    EXPECT_EQ(pages::CreateSQLManuelly(*m), QString());
    script->verify();
}

// ---------------------------------------------------------------- engine gate

// The page's script without its delimiters, as the engine compiles it.
QString scriptBody(QStringList lines) {
    // The first and last lines are the "<%" and "%>" delimiters, which the engine must not see.
    lines.removeFirst(); // <%
    lines.removeLast();  // %>
    // The lines are joined with CR LF and end with a CR LF, as in the written page.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST(FormPageGate, ScriptsCompileInTheEngine) {
    // The test is skipped unless the VBScript engine is available.
    VORN_REQUIRE_VBSCRIPT();
    for (const Project& project : Projects) {
        // Each project is compiled once with every right on and once with all four rights off,
        // since the refusals change the script.
        for (bool allRights : {true, false}) {
            SCOPED_TRACE(std::string(project.name) + (allRights ? " all rights" : " no rights"));
            Generation g = project.make(testenv::tempDir());
            if (!allRights)
                for (project::CheckValue project::Project::*right :
                     {&project::Project::eAllowSaveRecords, &project::Project::eAllowAddRecords,
                      &project::Project::eAllowCopyRecords, &project::Project::eAllowDeleterecs})
                    g.p.*right = false;
            // Both the page's script and the code window's text must compile.
            for (ScriptUse use : {ScriptUse::FormPage, ScriptUse::CodeWindow})
                EXPECT_TRUE(
                    asptier::compilesScript(scriptBody(pages::FormScriptLines(g, use)),
                                            QString::fromLatin1(project.name) + "_form.asp"));
        }
    }
}

// The printable page as the server runs it, less the include line.
TEST(FormPageGate, PrintPageCompilesAndItsScriptsParse) {
    VORN_REQUIRE_VBSCRIPT();
    VORN_REQUIRE_NODE();
    for (const Project& project : Projects) {
        SCOPED_TRACE(project.name);
        const fs::path out = testenv::tempDir();
        Generation g = project.make(out);
        pages::CreateFormPrintPage(g);
        const fs::path page = g.FilesToPublish[0].path.toStdString();
        QString asp = QString::fromLatin1(readBytes(page));
        // Everything up to and including the first line feed is removed, which drops the include
        // line.
        asp.remove(0, asp.indexOf(QLatin1Char('\n')) + 1);
        // The page is converted into the script the server would run, with the temporary directory
        // given as its base.
        const asptier::Script script = asptier::convertText(asp, "formprint.asp", out);
        EXPECT_TRUE(asptier::compilesScript(script.text, "formprint.asp"));
        // Besides the server script, the page's browser-side scripts must also parse; this is why
        // Node is required.
        EXPECT_TRUE(asptier::checkBrowserScriptsText(asp, "formprint.asp"));
    }
}

} // namespace
