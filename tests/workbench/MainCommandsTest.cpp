/*
 * Tests the main window's commands through a scripted interaction layer that answers file dialogs,
 * message boxes and modal windows in the order they are queued, and counts wait-cursor calls. The
 * fixture loads one main form per test. Before and after that, it clears the stored destination
 * path from the settings file, so no earlier run changes the pickers' start folder. A derived
 * fixture saves the global style table, and its destructor puts it back, because loading a color
 * template replaces it. Other tests change the ODBC field globals and a menu flag, and save,
 * restore or reset them.
 */
#include "forms/testing/ScriptedInteraction.h"
#include "pages/frmCreateSQL.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "project/FieldProperties.h"
#include "project/MenuTable.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "styles/CSSSytelmodules.h"
#include "styles/Savesettings.h"
#include "styles/frmDesignMain.h"
#include "support/TestEnv.h"
#include "workbench/frmAbout.h"
#include "workbench/frmMain.h"

#include "project/OdbcFieldInfo.h"
#include "styles/frmProfiles.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmFieldvalidation.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using forms::FileDialogRequest;
using forms::testing::ScriptedInteraction;
using workbench::frmMain;

namespace {

// Message box flags for a failed template load: the exclamation icon combined with a lone OK
// button, compared as one value against the scripted box.
constexpr int Exclamation = forms::vbExclamation | forms::vbOKOnly;

// Removes the stored destination key from the application's INI file. The sync call writes the
// removal out before the form reads settings again.
void forgetDestination() {
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    s.remove(platform::SettingsSection + QStringLiteral("/DATABASEPATHDESTION"));
    s.sync();
}

// Members are built in declaration order, so the script exists before the form is constructed and
// loaded, and outlives it on teardown. The stored destination is cleared before forms::Load,
// because loading may read it.
class MainCommandsTest : public ::testing::Test {
protected:
    MainCommandsTest() {
        forgetDestination();
        forms::Load(m);
    }
    ~MainCommandsTest() override { forgetDestination(); }

    ScriptedInteraction script;
    frmMain m;
};

// Checks the start name given to the save dialog. It is the output file's folder with the file
// part replaced by *.asp, and it keeps the path's own separator, so "D:\\web\\app\\list.asp" gives
// "D:\\web\\app\\*.asp". An empty box falls back to the stored destination, adding "/" when it
// lacks one, and otherwise to the home folder. A filled box wins over a stored destination.
TEST_F(MainCommandsTest, OutputFilePickerStartName) {
    struct Case {
        QString outputFile;
        const char* storedDestination; // null: none stored
        QString startName;
    };
    const std::vector<Case> cases = {
        {"/web/app/list.asp", nullptr, "/web/app/*.asp"},
        {"D:\\web\\app\\list.asp", nullptr, "D:\\web\\app\\*.asp"},
        {"list.asp", nullptr, "*.asp"},
        {"", nullptr, QDir::homePath() + "/*.asp"},
        {"", "/srv/www/", "/srv/www/*.asp"},
        {"", "/srv/www", "/srv/www/*.asp"},
        {"/web/app/list.asp", "/srv/www/", "/web/app/*.asp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputFile.toStdString());
        // Each case sets or clears the stored destination itself, because the settings file keeps
        // the previous case's value.
        if (c.storedDestination)
            platform::SaveAppSetting(QStringLiteral("DATABASEPATHDESTION"),
                                     QString::fromLatin1(c.storedDestination));
        else
            forgetDestination();
        m.eOutputfile.setText(c.outputFile);
        // A nullopt answer scripts a cancel. The callback checks the request the form built before
        // the cancel is returned.
        script.expectFileDialog(std::nullopt, [&](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Save);
            EXPECT_EQ(r.fileName, c.startName);
            EXPECT_EQ(r.filter, QStringLiteral("*.asp"));
            EXPECT_EQ(r.title, QStringLiteral("Select ASP file where source should be created"));
        });
        // Setting the button's value to true runs its click handler, the same as a user press.
        m.eGetAspFile.setValue(true);
        script.verify();
        // Cancelled: nothing changes.
        EXPECT_EQ(m.eOutputfile.Text(), c.outputFile);
    }
}

// Only a concrete file name replaces the output file. A cancel, an empty answer, or a wildcard
// anywhere, even in a folder part as in "/web/ot*er/new.asp", leaves the old name. A name without
// an extension gets ".asp". The dot in "other.d" is part of a folder, so it does not count as an
// extension, and an explicit ".htm" is kept.
TEST_F(MainCommandsTest, OutputFilePickerAcceptsOnlyARealName) {
    const QString before = QStringLiteral("/web/app/list.asp");
    struct Case {
        std::optional<QString> answer;
        QString result;
    };
    const std::vector<Case> cases = {
        {std::nullopt, before},
        {"", before},
        {"*.asp", before},
        {"/web/other/*.asp", before},
        {"/web/ot*er/new.asp", before},
        {"/web/other/new.asp", "/web/other/new.asp"},
        // The default extension completes a name typed without one.
        {"/web/other/new", "/web/other/new.asp"},
        {"/web/other.d/new.htm", "/web/other.d/new.htm"},
    };
    for (const Case& c : cases) {
        // value_or gives the cancel case a readable label in failure traces.
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        m.eOutputfile.setText(before);
        script.expectFileDialog(c.answer);
        // Calls the handler directly instead of pressing the button; both routes open the same
        // dialog.
        m.eGetAspFile_Click();
        script.verify();
        EXPECT_EQ(m.eOutputfile.Text(), c.result);
    }
}

// The CSS picker opens a dialog with the bare wildcard as its name and a "description|pattern"
// filter. It applies the same rejections as the output picker: a cancel, an empty answer or a
// wildcard keeps the old name.
TEST_F(MainCommandsTest, StyleSheetPicker) {
    const QString before = QStringLiteral("/web/old.css");
    struct Case {
        std::optional<QString> answer;
        QString result;
    };
    const std::vector<Case> cases = {
        {std::nullopt, before},
        {"", before},
        {"*.css", before},
        {"/web/site.css", "/web/site.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        m.eStyleSheetFilename.setText(before);
        script.expectFileDialog(c.answer, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Open);
            EXPECT_EQ(r.fileName, QStringLiteral("*.css"));
            EXPECT_EQ(r.filter, QStringLiteral("CSS files (*.css)|*.css"));
            EXPECT_FALSE(r.title.isEmpty());
        });
        m.eGetCSSfile.setValue(true);
        script.verify();
        EXPECT_EQ(m.eStyleSheetFilename.Text(), c.result);
    }
}

// The template picker gives the dialog the program folder as its start folder. The CSS picker's
// request then carries that same folder, so the start folder carries over from one picker to the
// next.
TEST_F(MainCommandsTest, TheFileDialogKeepsTheStartFolderItWasLastGiven) {
    script.expectFileDialog(std::nullopt);
    m.Loadcolortemplate.click();
    script.expectFileDialog(std::nullopt, [](const FileDialogRequest& r) {
        EXPECT_EQ(r.initDir, QString::fromStdString(platform::ProgramFolder().string()));
    });
    m.eGetCSSfile_Click();
}

// MenuInitialised is a global flag. Only emptying the output box clears it: switching to another
// name keeps it set, and typing a name after emptying does not set it again.
TEST_F(MainCommandsTest, EmptiedOutputFileResetsTheMenuFlag) {
    m.eOutputfile.setText(QStringLiteral("/web/app/list.asp"));
    project::MenuInitialised = true;
    m.eOutputfile.setText(QStringLiteral("/web/app/other.asp"));
    EXPECT_TRUE(project::MenuInitialised);
    m.eOutputfile.setText(QString());
    EXPECT_FALSE(project::MenuInitialised);
    // A new name does not set it again.
    m.eOutputfile.setText(QStringLiteral("/web/app/list.asp"));
    EXPECT_FALSE(project::MenuInitialised);
}

// Builds the style table from the design window's tree and keeps a copy. Tests compare CSSStyle
// against that copy, and the destructor restores it because the loads under test replace the
// global.
class ColorTemplateTest : public MainCommandsTest {
protected:
    ColorTemplateTest() {
        styles::InitCSSStyles(design());
        original = project::CSSStyle;
    }
    ~ColorTemplateTest() override { project::CSSStyle = original; }

    // Returns the shared default design window, the same instance the main form updates after a
    // load.
    static styles::frmDesignMain& design() { return forms::Default<styles::frmDesignMain>(); }

    // Writes raw bytes for files that SaveVarToFile would not produce. QFile closes when it leaves
    // scope, so the bytes are on disk before the path is used. A failed open is only an EXPECT, so
    // the case still runs.
    std::filesystem::path writeFile(const char* name, const QByteArray& bytes) {
        const auto path = testenv::tempDir() / name;
        QFile f(QString::fromStdString(path.string()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Queues one template dialog and checks every field of its request, including the program
    // folder as start folder. A nullopt answer means cancel.
    void expectTemplateDialog(const std::optional<QString>& answer) {
        script.expectFileDialog(answer, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Open);
            EXPECT_EQ(r.fileName, QStringLiteral("*.vnt"));
            EXPECT_EQ(r.filter, QStringLiteral("Vorn color templates (*.vnt)|*.vnt"));
            EXPECT_EQ(r.title, QStringLiteral("Select VORN color template to open"));
            EXPECT_EQ(r.initDir, QString::fromStdString(platform::ProgramFolder().string()));
        });
    }

    rt::Table original;
};

// A valid saved table replaces CSSStyle whole, including rows beyond the tree's classes. The
// editor then shows row 1's class and font. At least one wait cursor was shown, and the depth
// returns to 0, so each show was matched by a restore.
TEST_F(ColorTemplateTest, AValidTemplateReplacesTheStyleTable) {
    rt::Table table = project::CSSStyle;
    table.at(1, project::FontName) = QStringLiteral("Template Font");
    // A template may be larger than the tree; it is taken whole.
    table.redimPreserve(table.ubound1() + 2, table.ubound2());
    const auto file = testenv::tempDir() / "blue.vnt";
    project::SaveVarToFile(file, rt::Value(table));

    // A stale class name proves that the load refreshes the editor rather than leaving old text.
    design().eClassname.setText(QStringLiteral("something else"));
    expectTemplateDialog(QString::fromStdString(file.string()));
    m.Loadcolortemplate.click();
    EXPECT_TRUE(project::CSSStyle == table);
    // The editor shows the first class of the new table.
    EXPECT_EQ(design().eClassname.Text(), design().eCSSTreeView.node(1).Key());
    EXPECT_EQ(design().eClassFontname.Text(), QStringLiteral("Template Font"));
    EXPECT_GE(script.waitCursorShown(), 1);
    EXPECT_EQ(script.waitCursorDepth(), 0);
}

// A cancel, an empty name, or a bare wildcard in either letter case loads nothing and shows no
// message; an unexpected message box would fail verify.
TEST_F(ColorTemplateTest, CancelledOrNoNameChangesNothing) {
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("*.vnt")),
          std::optional<QString>(QStringLiteral("*.VNT"))}) {
        expectTemplateDialog(answer);
        m.Loadcolortemplate_Click();
        script.verify();
        EXPECT_TRUE(project::CSSStyle == original);
    }
}

// Every unreadable or mis-shaped file gives the same exclamation message with an empty prompt, and
// the table is left as it was. The wait cursor depth is back to 0 even on these failure paths.
// small has only 3 rows, and narrow has StyleClassCount + 1 rows but only 5 columns.
TEST_F(ColorTemplateTest, DamagedOrWrongShapeLeavesTheTableAndSaysSo) {
    rt::Table small(3, 3);
    rt::Table narrow(project::StyleClassCount + 1, 5);
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const std::vector<Case> cases = {
        {"damaged", writeFile("damaged.vnt", QByteArray("\x0C\x20\x02\x00\xff\xff", 6))},
        {"garbage tag", writeFile("garbage.vnt", QByteArray("not a template at all"))},
        {"empty", writeFile("empty.vnt", QByteArray())},
        {"missing", testenv::tempDir() / "missing.vnt"},
        {"a text",
         [] {
             // A correctly saved value that is a string rather than a table, so only its type is
             // wrong.
             const auto f = testenv::tempDir() / "text.vnt";
             project::SaveVarToFile(f, rt::Value(QStringLiteral("hello")));
             return f;
         }()},
        {"too small",
         [&] {
             const auto f = testenv::tempDir() / "small.vnt";
             project::SaveVarToFile(f, rt::Value(small));
             return f;
         }()},
        {"too few slots",
         [&] {
             const auto f = testenv::tempDir() / "narrow.vnt";
             project::SaveVarToFile(f, rt::Value(narrow));
             return f;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectTemplateDialog(QString::fromStdString(c.file.string()));
        script.expectMsgBox(QStringLiteral("Color template not loaded, on Loadcolortemplate"),
                            QString(), Exclamation);
        m.Loadcolortemplate_Click();
        script.verify();
        EXPECT_TRUE(project::CSSStyle == original);
        EXPECT_EQ(script.waitCursorDepth(), 0);
    }
}

// Each design button shows the shared design window with its tab set to pages 0 to 5. eEditStyle
// is repeated at the end, to show that a later press moves the tab back from page 5 to 0. The
// window is hidden before each press, so Visible proves that this press showed it.
TEST_F(MainCommandsTest, DesignButtonsShowTheDesignWindowOnTheirPage) {
    struct Case {
        forms::CommandButton frmMain::*button;
        int page;
    };
    const std::vector<Case> cases = {
        {&frmMain::eEditStyle, 0},           {&frmMain::eShowPageheaderAndFooters, 1},
        {&frmMain::eSetformpagesheaders, 2}, {&frmMain::eSetFromAlignment, 3},
        {&frmMain::eSetmenuFormat, 4},       {&frmMain::eQuickLabelEdit, 5},
        {&frmMain::eEditStyle, 0},
    };
    for (const Case& c : cases) {
        // The button name labels the failure trace, since pages alone would not say which press
        // failed.
        SCOPED_TRACE((m.*c.button).Name().toStdString());
        forms::Default<styles::frmDesignMain>().Hide();
        (m.*c.button).setValue(true);
        auto& design = forms::Default<styles::frmDesignMain>();
        EXPECT_TRUE(design.Visible());
        EXPECT_EQ(design.eCSSStyleTab.Tab(), c.page);
    }
    forms::Default<styles::frmDesignMain>().Hide();
}

// With no fields selected, the button shows a critical message but still opens the create window
// with empty code. With an ODBC table set up, a second press reuses the same window and fills it
// with new code wrapped in "<%" and "%>" lines. Quotes in a field name are doubled inside string
// literals, so Say "hi" appears as "Say ""hi""".
TEST_F(MainCommandsTest, CreateSqlShowsOneWindowWithTheNewestCode) {
    m.eListOfFIeldsSelected.Clear();
    // Nothing chosen: the check tells why, and the window shows no code.
    script.expectMsgBox(
        QStringLiteral("VORN, upon create"),
        QStringLiteral(
            "You have to select fields to the ASP form before you create/save a ASP file/profile"),
        forms::vbCritical);
    m.eCreateSQL.setValue(true);
    script.verify();
    auto& window = forms::Default<pages::frmCreateSQL>();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Caption(), QStringLiteral("Create insert update SQL for database"));
    EXPECT_TRUE(window.eSQLText.Text().isEmpty());

    // An ODBC table whose fields are Name and Say "hi", key ID.
    const rt::Table savedFields = project::OdbcFieldInfo, savedKeys = project::OdbcFieldInfoKey;
    const int savedCount = project::OdbcFieldInfoCount,
              savedKeyCount = project::OdbcFieldInfoKeyCount;
    // Tables are 1-based. Row r+1 holds one field's name, size and type in columns 1 to 3.
    rt::Table fields(3, 3);
    const QString rows[3][3] = {
        {"ID", "6", "NUMBER"}, {"Name", "50", "TEXT"}, {"Say \"hi\"", "50", "TEXT"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            fields(r + 1, c + 1) = rows[r][c];
    project::OdbcFieldInfo = fields;
    project::OdbcFieldInfoCount = 3;
    // The key table holds only the ID row, the single key field.
    rt::Table keys(1, 3);
    for (int c = 0; c < 3; ++c)
        keys(1, c + 1) = rows[0][c];
    project::OdbcFieldInfoKey = keys;
    project::OdbcFieldInfoKeyCount = 1;
    m.eConvertODBCdatabaseRadio.click();
    m.eDatabases.Clear();
    m.eDatabases.AddItem(QStringLiteral("Shop"));
    m.eDatabases.setListIndex(0);
    m.eListOfIndex.Clear();
    m.eListOfIndex.AddItem(QStringLiteral("ID"));
    m.eListOfIndex.setListIndex(0);
    m.eSearchField.Clear();
    // Only Name and Say "hi" are chosen and searchable; ID serves as the key and is left out of
    // the selection.
    for (const QString& f : {rows[1][0], rows[2][0]}) {
        m.eListOfFIeldsSelected.AddItem(f);
        m.eSearchField.AddItem(f);
    }
    m.eSearchField.setSelected(0, true);
    m.eDSNisAString.setValue(true);
    m.eDSNName.setText(QStringLiteral("Shop"));
    m.eOutputfile.setText(QStringLiteral("/srv/web/shop.asp"));
    m.eCreateSQL.setValue(true);
    // Comparing addresses shows that the default instance was reused, not that a second window was
    // created.
    EXPECT_EQ(&forms::Default<pages::frmCreateSQL>(), &window);
    EXPECT_TRUE(window.Visible());
    const QString code = window.eSQLText.Text();
    EXPECT_TRUE(code.startsWith(QStringLiteral("<%\r\n")));
    EXPECT_TRUE(code.endsWith(QStringLiteral("%>\r\n")));
    EXPECT_TRUE(code.contains(QStringLiteral("Session(FieldKey(\"Name\")) = rs(\"Name\")")));
    EXPECT_TRUE(code.contains(
        QStringLiteral("Session(FieldKey(\"Say \"\"hi\"\"\")) = rs(\"Say \"\"hi\"\"\")")));
    project::OdbcFieldInfo = savedFields;
    project::OdbcFieldInfoCount = savedCount;
    project::OdbcFieldInfoKey = savedKeys;
    project::OdbcFieldInfoKeyCount = savedKeyCount;

    // Closing unloads the window, so a later Default call would build a fresh one.
    window.eClose.setValue(true);
    EXPECT_FALSE(forms::IsLoaded<pages::frmCreateSQL>());
    m.eListOfFIeldsSelected.Clear();
}

// On both grids, a click copies the full text of the current cell into eShowtext. This holds both
// for a long body cell at row 2, column 1 and for the corner cell at row 0, column 0.
TEST_F(MainCommandsTest, GridClickShowsTheWholeCell) {
    for (forms::Grid* grid : {&m.eFilesToPublish, &m.eTasktodo}) {
        SCOPED_TRACE(grid->Name().toStdString());
        grid->setRows(3);
        grid->setCols(2);
        const QString text =
            QStringLiteral("A long text that does not fit into its column: ") + grid->Name();
        grid->setTextMatrix(2, 1, text);
        grid->setRow(2);
        grid->setCol(1);
        grid->Click.raise();
        EXPECT_EQ(m.eShowtext.Text(), text);
        grid->setRow(0);
        grid->setCol(0);
        grid->Click.raise();
        EXPECT_EQ(m.eShowtext.Text(), grid->TextMatrix(0, 0));
    }
}

// The callback runs while the About window is modal. Pressing OK ends the modal loop, so click
// returns.
TEST_F(MainCommandsTest, AboutIsModal) {
    script.expectModal(QStringLiteral("frmAbout"), [](forms::Form& w) {
        auto& about = dynamic_cast<workbench::frmAbout&>(w);
        EXPECT_EQ(about.Caption(), QStringLiteral("Ordwell form 6.0.0"));
        about.cmdOK.setValue(true);
    });
    m.mnuHelpAbout.click();
}

// Each profile menu opens its manager modally, listing the profiles saved under its own root, here
// folder "3" with "3.dat" inside. The expected item key is "KEY" followed by the folder number,
// the text is the first column and the sub-items are the rest. Opening a manager also unchecks
// both field-dialog boxes and hides their windows.
TEST_F(MainCommandsTest, ProfileMenusOpenTheirManagerModally) {
    const struct {
        forms::Menu* menu;
        const char* window;
        const char* caption;
        std::filesystem::path root;
    } cases[] = {
        {&m.Applicationprofile, "frmProfiles", "VORN Save/Load  profiles",
         platform::ProgramFolder() / "profiles"},
        {&m.Colourprofile, "frmProfilesColor", "VORN Save/Load color profiles",
         platform::ProgramFolder() / "profiles" / "colorset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // One saved profile, as the profile store writes it.
        std::filesystem::create_directories(c.root / "3");
        // The quoted first column contains a comma, so the test shows that quoting keeps "Shop,
        // Europe" as one column.
        std::ofstream(c.root / "3" / "3.dat", std::ios::binary)
            << "\"Shop, Europe\",\"shop.mdb\",\"12/14/2026\"\r\n";
        // A chosen field with both field dialogs showing it.
        project::OdbcFieldInfo.redim(2, 3);
        project::SetOdbcFieldCell(1, project::OdbcSlot::Name, QStringLiteral("Name"));
        project::SetOdbcFieldCell(1, project::OdbcSlot::Size, QStringLiteral("50"));
        project::SetOdbcFieldCell(1, project::OdbcSlot::Type, QStringLiteral("TEXT"));
        project::OdbcFieldInfoCount = 2;
        project::SetDefaultFieldProperties(1, false);
        m.eListOfFIeldsSelected.Clear();
        m.eListOfFIeldsSelected.AddItem(QStringLiteral("Name"));
        m.eShowadvanceProperties.setValue(1);
        m.eShowFieldValidationOptions.setValue(1);
        // ASSERT stops the test here, since if the dialogs never opened, the hidden checks after
        // the click would pass for nothing.
        ASSERT_TRUE(forms::Default<workbench::frmAdvanceFieldProperties>().Visible());
        ASSERT_TRUE(forms::Default<workbench::frmFieldvalidation>().Visible());
        script.expectModal(QString::fromLatin1(c.window), [&](forms::Form& w) {
            auto& manager = dynamic_cast<styles::ProfileManager&>(w);
            EXPECT_EQ(manager.Caption(), QString::fromLatin1(c.caption));
            // ASSERT leaves only the callback, so item(1) is never read from an empty list.
            ASSERT_EQ(manager.eSavedFilesListView.ItemCount(), 1);
            const forms::ListItem& item = manager.eSavedFilesListView.item(1);
            EXPECT_EQ(item.Key(), QStringLiteral("KEY3"));
            EXPECT_EQ(item.Text(), QStringLiteral("Shop, Europe"));
            EXPECT_EQ(item.SubItem(1), QStringLiteral("shop.mdb"));
            EXPECT_EQ(item.SubItem(2), QStringLiteral("12/14/2026"));
            manager.eToolbar.click(QStringLiteral("exit"));
        });
        c.menu->click();
        // The boxes report 0 and the windows are hidden after the manager closes; the main form
        // reset them when the menu opened the manager.
        EXPECT_EQ(m.eShowadvanceProperties.Value(), 0);
        EXPECT_EQ(m.eShowFieldValidationOptions.Value(), 0);
        EXPECT_FALSE(forms::Default<workbench::frmAdvanceFieldProperties>().Visible());
        EXPECT_FALSE(forms::Default<workbench::frmFieldvalidation>().Visible());
    }
}

} // namespace
