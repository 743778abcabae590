/*
 * Exercises the project's menu model, the menu editor window, the own-menu switch on the design
 * form and the generated menu page. The model tests drive CreateDefaultMenu, EnsureMenu,
 * MenuEdited and AdoptMenuTable, which all work on the shared globals MenuArray, MenuCount and
 * MenuInitialised, so tests build or reset that state first instead of relying on an earlier test.
 * The editor tests press the window's commands by setting control values, then compare the list
 * box, the model's button names and the selection. The page tests copy the default menu into a
 * Generation with pageProject and check the written page against golden files, attribute rules and
 * a run of its button handler in node.
 */
#include "generator/MenuPage.h"
#include "generator/PageHead.h"
#include "generator/frmMenuEditor.h"
#include "project/MenuTable.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Settings.h"
#include "styles/frmDesignMain.h"
#include "support/ControlText.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using forms::testing::ScriptedInteraction;
using generator::frmMenuEditor;
using project::MenuArray;
using testenv::itemsOf;

namespace {

using testenv::readBytes;

// Reads the ButtonName cell of buttons 1 through MenuButtons() from the shared table, so comparing
// the result with a list checks both the order and the number of buttons.
QStringList names() {
    QStringList out;
    for (int b = 1; b <= project::MenuButtons(); ++b)
        out << project::MenuCell(project::MenuAttr::ButtonName, b).toString();
    return out;
}

// The names of a default menu built with the SQL flag set, in table order; model, editor and page
// cases compare against this list.
const QStringList Defaults = {"FormView", "ListView", "SearchView", "ManualSQL", "Close"};

// Every test starts with a default menu for orders.asp, including the SQL button, and a loaded
// editor. TearDown releases the editor before it calls forms::collectUnloaded.
class MenuEditorTest : public ::testing::Test {
public:
    void SetUp() override {
        // The saved home address becomes the Close button's URL, as the first model test shows.
        platform::SaveAppSetting(QStringLiteral("HOMEURL"), QStringLiteral("http://home.example/"));
        project::CreateDefaultMenu(QStringLiteral("orders.asp"), true);
        editor = std::make_unique<frmMenuEditor>();
        forms::Load(*editor);
    }
    void TearDown() override {
        editor.reset();
        forms::collectUnloaded();
    }
    // List positions count from 0, while MenuCell button numbers count from 1, so select(2) is
    // button 3.
    void select(int p) { editor->eListOfButtons.setListIndex(p); }
    std::unique_ptr<frmMenuEditor> editor;
};

TEST(MenuModel, DefaultMenuFollowsTheOutputName) {
    platform::SaveAppSetting(QStringLiteral("HOMEURL"), QStringLiteral("http://home.example/"));
    project::CreateDefaultMenu(QStringLiteral("orders.asp"), true);
    EXPECT_EQ(names(), Defaults);
    EXPECT_EQ(project::MenuCount, 5);
    EXPECT_TRUE(project::MenuInitialised);
    QStringList urls;
    for (int b = 1; b <= 5; ++b)
        urls << project::MenuCell(project::MenuAttr::ButtonUrl, b).toString();
    // Each page URL is the output name's base ("orders" from orders.asp) followed by form, list,
    // search or sql and .asp, and Close takes the saved home address.
    EXPECT_EQ(urls, (QStringList{"ordersform.asp", "orderslist.asp", "orderssearch.asp",
                                 "orderssql.asp", "http://home.example/"}));
    // Without an SQL page there is no button for it.
    project::EnsureMenu(QStringLiteral("orders.asp"), false);
    EXPECT_EQ(names(), (QStringList{"FormView", "ListView", "SearchView", "Close"}));
    // An untouched default follows a new output name.
    project::EnsureMenu(QStringLiteral("customers.asp"), false);
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonUrl, 1).toString(), "customersform.asp");
    // A name too short for a base gives an empty base, not an error.
    project::CreateDefaultMenu(QStringLiteral("a"), false);
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonUrl, 1).toString(), "form.asp");
}

// Once MenuEdited marks the menu as changed, EnsureMenu with another output name keeps the labels;
// a table taken in with AdoptMenuTable is kept as well, whatever its button count.
TEST(MenuModel, EditedOrRestoredMenuIsKept) {
    project::CreateDefaultMenu(QStringLiteral("orders.asp"), false);
    project::MenuArray(project::MenuAttr::ButtonLabel, 1) = QStringLiteral("Mine");
    project::MenuEdited();
    project::EnsureMenu(QStringLiteral("customers.asp"), false);
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonLabel, 1).toString(), "Mine");

    // 3 and 7 lie below and above the default five buttons, so a kept count cannot come from the
    // default menu.
    for (int buttons : {3, 7}) {
        SCOPED_TRACE(buttons);
        rt::Table t(project::MenuAttr::Last, buttons);
        for (int b = 1; b <= buttons; ++b)
            t(project::MenuAttr::ButtonName, b) = QStringLiteral("B%1").arg(b);
        // Cleared so that AdoptMenuTable alone has to mark the menu as built before EnsureMenu
        // runs.
        project::MenuInitialised = false;
        project::AdoptMenuTable(t);
        EXPECT_EQ(project::MenuCount, buttons);
        project::EnsureMenu(QStringLiteral("customers.asp"), false);
        EXPECT_EQ(project::MenuButtons(), buttons);
    }
}

TEST(MenuModel, ATableWithoutButtonsIsNotAdopted) {
    // Saved before any menu was built (no table), emptied in the editor (no
    // buttons), or damaged (too few attributes): the menu stays as it was,
    // and a menu not yet built is built as the default one.
    for (const rt::Table& empty :
         {rt::Table(), rt::Table(project::MenuAttr::Last, 0), rt::Table(2, 9)}) {
        // Reset by hand for each table so every pass starts with no menu at all.
        project::MenuArray = rt::Table();
        project::MenuCount = 0;
        project::MenuInitialised = false;
        project::AdoptMenuTable(empty);
        EXPECT_FALSE(project::MenuInitialised);
        project::EnsureMenu(QStringLiteral("orders.asp"), true);
        EXPECT_EQ(names(), Defaults);
        EXPECT_EQ(project::MenuCount, 5);

        // Second half: with an edited menu in place, adopting the same empty table leaves both the
        // edit and the count of five as they were.
        project::MenuArray(project::MenuAttr::ButtonLabel, 1) = QStringLiteral("Mine");
        project::MenuEdited();
        project::AdoptMenuTable(empty);
        EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonLabel, 1).toString(), "Mine");
        EXPECT_EQ(project::MenuCount, 5);
    }
}

// Each case rebuilds the default menu and a new editor, runs its action, then checks that the list
// box and the model hold the same names and which row is selected, with -1 for none.
TEST_F(MenuEditorTest, Commands) {
    struct Case {
        const char* name;
        std::function<void(MenuEditorTest&)> act;
        QStringList list;
        int selected;
    };
    const std::vector<Case> cases = {
        {"opens on the defaults", [](auto&) {}, Defaults, -1},
        {"remove the third",
         [](auto& t) {
             // Removing a row selects the one above it, so removing row 2 leaves row 1 selected.
             t.select(2);
             t.editor->eRemove.setValue(true);
         },
         {"FormView", "ListView", "ManualSQL", "Close"},
         1},
        {"remove the first",
         [](auto& t) {
             // Row 0 has no row above it, so after removing it nothing is selected.
             t.select(0);
             t.editor->eRemove.setValue(true);
         },
         {"ListView", "SearchView", "ManualSQL", "Close"},
         -1},
        {"up on the first",
         [](auto& t) {
             // Up on the top row changes nothing and keeps that row selected.
             t.select(0);
             t.editor->eMoveFieldUp.setValue(true);
         },
         Defaults, 0},
        {"up on the second",
         [](auto& t) {
             t.select(1);
             t.editor->eMoveFieldUp.setValue(true);
         },
         {"ListView", "FormView", "SearchView", "ManualSQL", "Close"},
         0},
        {"down on the last",
         [](auto& t) {
             // Down on the bottom row likewise leaves the order and the selection alone.
             t.select(4);
             t.editor->eMoveFieldDown.setValue(true);
         },
         Defaults, 4},
        {"down with none selected", [](auto& t) { t.editor->eMoveFieldDown.setValue(true); },
         Defaults, -1},
        {"down on the first",
         [](auto& t) {
             // The first button moves to index 1 and the selection moves with it.
             t.select(0);
             t.editor->eMoveFieldDown.setValue(true);
         },
         {"ListView", "FormView", "SearchView", "ManualSQL", "Close"},
         1},
        {"add twice, remove New6, add again",
         [](auto& t) {
             // An added button is named New plus the new count: two adds give New6 and New7,
             // removing New6 leaves six buttons, and the next add makes seven and is named New7
             // again. Adding leaves the selection on row 4, where the removal put it.
             t.editor->eAddNew.setValue(true);
             t.editor->eAddNew.setValue(true);
             t.select(5);
             t.editor->eRemove.setValue(true);
             t.editor->eAddNew.setValue(true);
         },
         Defaults + QStringList{"New7", "New7"}, 4},
        {"apply renames and keeps the selection",
         [](auto& t) {
             // Apply writes the name field into the selected button and keeps that row selected.
             t.select(1);
             t.editor->eButtonName.setText(QStringLiteral("Everything"));
             t.editor->eApply.setValue(true);
         },
         {"FormView", "Everything", "SearchView", "ManualSQL", "Close"},
         1},
        {"apply with none selected writes nothing",
         [](auto& t) {
             // With no row selected Apply has no button to write to, so the typed name is dropped.
             t.editor->eButtonName.setText(QStringLiteral("Ghost"));
             t.editor->eApply.setValue(true);
         },
         Defaults, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's editor is replaced for each case, so no case sees an earlier case's edits.
        project::CreateDefaultMenu(QStringLiteral("orders.asp"), true);
        editor = std::make_unique<frmMenuEditor>();
        forms::Load(*editor);
        c.act(*this);
        EXPECT_EQ(itemsOf(editor->eListOfButtons), c.list);
        EXPECT_EQ(names(), c.list);
        EXPECT_EQ(editor->eListOfButtons.ListIndex(), c.selected);
        if (c.selected >= 0) { // the fields show the selected button
            EXPECT_EQ(editor->eButtonName.Text(), c.list[c.selected]);
        }
    }
}

// Removing every row changes only the editor's list; MenuCount keeps the five from SetUp until
// Unload through the control menu writes back zero.
TEST_F(MenuEditorTest, RemovingEveryButtonAndClosingLeavesNone) {
    while (editor->eListOfButtons.ListCount() > 0) {
        select(0);
        editor->eRemove.setValue(true);
    }
    EXPECT_EQ(project::MenuCount, 5); // set when the window closes
    forms::Unload(*editor, forms::vbFormControlMenu);
    EXPECT_EQ(project::MenuCount, 0);
}

TEST_F(MenuEditorTest, AddedAddressFollowsTheKind) {
    editor->eAddNew.setValue(true);
    // Button 6 is the first added after the five defaults; a plain button starts with a web
    // address prefix.
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonUrl, 6).toString(), "Http://");
    // With the e-mail option on, the next added button gets mailto: and its email flag, and eClose
    // stores the count of seven.
    editor->eEmail.setValue(true);
    editor->eAddNew.setValue(true);
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonUrl, 7).toString(), "mailto:");
    EXPECT_TRUE(project::MenuCell(project::MenuAttr::ButtonIsEmail, 7).toBool());
    editor->eClose.setValue(true);
    EXPECT_EQ(project::MenuCount, 7);
}

// With an empty output file, switching eOwnMenuCreated on shows the critical message, switches
// itself back to 0 and leaves eEditMenu disabled; with a file set it enables eEditMenu and builds
// the default menu from the file's name.
TEST(OwnMenuCommand, WithoutOutputFileShowsItsMessage) {
    ScriptedInteraction script;
    workbench::frmMain m;
    forms::Load(m);
    workbench::frmMain* before = workbench::MainForm;
    // Points MainForm at the local form so that the design form reads its eOutputfile; the
    // previous pointer is put back at the end of the test.
    workbench::MainForm = &m;
    auto& design = forms::Default<styles::frmDesignMain>();
    project::MenuInitialised = false;
    m.eOutputfile.setText(QString());
    // Registers the message box the next step must raise; script.verify() checks it.
    script.expectMsgBox(QStringLiteral("VORN Ordwell converter"),
                        QStringLiteral("You must first select as filename before you can edit "
                                       "the menu"),
                        forms::vbCritical);
    design.eOwnMenuCreated.setValue(1);
    script.verify();
    EXPECT_EQ(design.eOwnMenuCreated.Value(), 0);
    EXPECT_FALSE(design.eEditMenu.Enabled());

    m.eOutputfile.setText(QStringLiteral("/srv/web/orders.asp"));
    design.eOwnMenuCreated.setValue(1);
    EXPECT_TRUE(design.eEditMenu.Enabled());
    // Only the file name counts: /srv/web/orders.asp gives the same ordersform.asp as orders.asp.
    EXPECT_EQ(project::MenuCell(project::MenuAttr::ButtonUrl, 1).toString(), "ordersform.asp");
    design.eOwnMenuCreated.setValue(0);
    EXPECT_FALSE(design.eEditMenu.Enabled());
    workbench::MainForm = before;
}

// ---------------------------------------------------------------- the page

project::Generation pageProject(const fs::path& out) {
    // Builds a Generation whose output file lies in the given folder, runs
    // InitGlobalvarsbeforecreate on it, then copies the project's default menu into g, because
    // CreateDefaultPage reads g.MenuArray and g.MenuCount rather than the globals.
    project::Generation g;
    g.p.eOutputfile = QString::fromStdString((out / "orders.asp").string());
    g.Progversion = QStringLiteral("VORN Version 6.0.0");
    g.p.eDatabases = QStringLiteral("Orders");
    g.p.eMenuFormHeader = QStringLiteral("Orders menu");
    g.p.eEntryFormHorizontalAlignment = QStringLiteral("Center");
    g.p.eEntryFormVerticalAlignment = QStringLiteral("Middle");
    g.DEFAULTDOC = QStringLiteral("default.asp");
    generator::InitGlobalvarsbeforecreate(g);
    platform::SaveAppSetting(QStringLiteral("HOMEURL"), QStringLiteral("http://home.example/"));
    project::CreateDefaultMenu(QStringLiteral("orders.asp"), true);
    g.MenuArray = project::MenuArray;
    g.MenuCount = project::MenuCount;
    return g;
}

// The two layout flags are set opposite to each other; each layout writes DEFAULTDOC, default.asp,
// which must match its own golden file and is the one file listed for publishing.
TEST(MenuPage, GoldenPerLayout) {
    for (bool vorn : {true, false}) {
        SCOPED_TRACE(vorn);
        const fs::path out = testenv::tempDir();
        project::Generation g = pageProject(out);
        g.p.eVORNmenulayout = vorn;
        g.p.eMSAccessMenuLayout = !vorn;
        generator::CreateDefaultPage(g);
        testenv::expectGolden(vorn ? "generator/menu_vorn.asp" : "generator/menu_access.asp",
                              readBytes(out / "default.asp"));
        ASSERT_EQ(g.FilesToPublish.size(), 1u);
        EXPECT_EQ(g.FilesToPublish[0].description, "This is the main menu page");
    }
}

// A Default horizontal alignment or an empty vertical one adds nothing; any other value becomes
// its align or valign attribute, and a non-empty result has a space before and after.
TEST(MenuPage, ContentCellAttributes) {
    struct Case {
        const char* h;
        const char* v;
        const char* attributes;
    };
    for (const Case& c :
         std::vector<Case>{{"Center", "Middle", " align=\"Center\" valign=\"Middle\" "},
                           {"Default", "Top", " valign=\"Top\" "},
                           {"Default", "", ""},
                           {"Left", "", " align=\"Left\" "}})
        EXPECT_EQ(generator::ContentCellAttributes(c.h, c.v), c.attributes) << c.h << c.v;
}

TEST(MenuPage, ButtonsAndNames) {
    const fs::path out = testenv::tempDir();
    project::Generation g = pageProject(out);
    // No buttons: only the title and spacer rows.
    g.MenuCount = 0;
    generator::CreateDefaultPage(g);
    EXPECT_FALSE(readBytes(out / "default.asp").contains("menupagebutton"));
    // A count past the table's last button prints the buttons there are.
    g.MenuCount = 40;
    generator::CreateDefaultPage(g);
    // The default menu has five buttons, so a count of 40 stops at the table's end.
    EXPECT_EQ(readBytes(out / "default.asp").count("Class=\"menupagebutton\""), 5);
    // The login page's project names the menu page with the prefix.
    g.DEFAULTDOC = QStringLiteral("pdefault.asp");
    generator::CreateDefaultPage(g);
    EXPECT_TRUE(fs::exists(out / "pdefault.asp"));
}

// Puts quotes, angle brackets and a script-closing address into button 1, then checks that label
// and tooltip come back whole after HTML decoding and that node, running the decoded onClick, ends
// with parent.location equal to the address. Skipped when node is not installed.
TEST(MenuPage, HostileLabelAndAddressStayInTheirAttributes) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    const fs::path out = testenv::tempDir();
    project::Generation g = pageProject(out);
    g.MenuArray(project::MenuAttr::ButtonLabel, 1) = QStringLiteral("Say \"hi\" <b>");
    g.MenuArray(project::MenuAttr::ButtonUrl, 1) =
        QStringLiteral("x.asp?a='1'\";alert(1)//\\</script>");
    g.MenuArray(project::MenuAttr::ButtonTooltip, 1) = QStringLiteral("it's \"quoted\"");
    g.MenuCount = 1;
    generator::CreateDefaultPage(g);
    const QString page = QString::fromLatin1(readBytes(out / "default.asp"));
    const QRegularExpression button(QStringLiteral("<input type=\"button\" value=\"([^\"]*)\" "
                                                   "onClick=\"([^\"]*)\" title=\"([^\"]*)\""));
    const auto m = button.match(page);
    ASSERT_TRUE(m.hasMatch()) << page.toStdString();
    // Undoes the HTML entities a browser resolves in an attribute; &amp; goes last so that text
    // such as &amp;lt; is not decoded twice.
    auto decode = [](QString s) {
        return s.replace("&quot;", "\"")
            .replace("&#39;", "'")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&amp;", "&");
    };
    EXPECT_EQ(decode(m.captured(1)), "Say \"hi\" <b>");
    EXPECT_EQ(decode(m.captured(3)), "it's \"quoted\"");
    // The handler, as the browser reads it from the attribute, is valid script
    // that assigns exactly the address.
    const QString script = QStringLiteral("var parent={location:''};") + decode(m.captured(2)) +
                           QStringLiteral(";if(parent.location!==") +
                           QStringLiteral("\"x.asp?a='1'\\\";alert(1)//\\\\</script>\"") +
                           QStringLiteral(")process.exit(3);");
    // The script stubs parent, runs the handler and exits 3 if the location differs from the
    // address written as a JavaScript literal; node also exits non-zero on a syntax error, so exit
    // code 0 means the handler parsed and assigned exactly the address. The run gets up to 20
    // seconds.
    QProcess p;
    p.start(node, {QStringLiteral("-e"), script});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << script.toStdString();
}

} // namespace
