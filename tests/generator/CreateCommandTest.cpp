/*
 * Tests the main window's Create command end to end. Each test loads a fresh frmMain under a
 * scripted message-box queue, fills it as an ODBC or DSN-less project whose pages go into a fresh
 * temporary folder, and runs Create by setting the eCreate control. After it, script->verify()
 * checks the boxes shown against the script, and the test reads the global generation state, the
 * task and publish grids, the progress log and the files written. The groups cover a refused
 * project, the DSN-less database questions, password protection and its hashed login check, the
 * frame-blocking headers checked by running the pages, and the regeneration of the menu page.
 */
#include "generator/CreateCommand.h"
#include "project/MenuTable.h"
#include "support/PasswordForms.h"

#include "generator/LoginPage.h"
#include "generator/SqlPage.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Settings.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"
#include "styles/Savesettings.h"
#include "styles/frmProfiles.h"
#include "support/AppSession.h"
#include "support/AspTier.h"
#include "support/ControlText.h"
#include "support/SavedFieldTables.h"
#include "support/ShopProject.h"
#include "support/TestEnv.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using forms::testing::ScriptedInteraction;
using testenv::gridRows;
using workbench::frmMain;

namespace {

using testenv::passwordForms;

using testenv::readBytes;
using testenv::text;
using testenv::writeBytes;

const QString App = QStringLiteral("VORN 6.0");
const QString Upon = QStringLiteral("VORN, upon create");
// The task grid holds these rows after every Create, a refused one included, and the first row is
// its heading.
const QStringList StandingTasks = {
    "Task to do", "Publish the files to your webserver with a FTP client or Frontpage",
    "If you have direct access to the webserver you can do it as a filecopy"};
// The last progress line of a Create that finished.
const QString& Success = testenv::CreateSucceeded;

class CreateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script exists before the window loads, so any box shown during loading is caught.
        script = std::make_unique<ScriptedInteraction>();
        m = std::make_unique<frmMain>();
        forms::Load(*m);
        // Loading the window must show no box.
        script->verify();
        out = testenv::tempDir();
    }
    void TearDown() override {
        // The window goes before the script, so forms unloaded on destruction are collected while
        // the script still exists.
        m.reset();
        forms::collectUnloaded();
        script.reset();
    }

    // An ODBC project on a table of three fields, key ID, quoted data source.
    void odbcProject() {
        // The shop project gives a table of three fields with the key ID, and the two lines after
        // it give a quoted data source.
        testenv::SetShopProject(*m);
        m->eDSNName.setText(QStringLiteral("shop"));
        m->eFinalDSN.setText(QStringLiteral("conntemp.open \"shop\""));
        m->eDateFormatUS.setValue(true);
        m->eOutputfile.setText(text(out / "shop.asp"));
    }

    // The ODBC project made DSN-less on the file src, the output folder empty.
    void dsnLessProject(const fs::path& src, const QString& dsnName) {
        // Emptied first, so the database copy and the questions about it start from nothing.
        fs::remove_all(out);
        fs::create_directories(out);
        odbcProject();
        m->eFilename.setText(text(src));
        m->eDSNIsDSNLess.setValue(true);
        m->eDSNName.setText(dsnName);
    }

    // Setting the Create control runs the whole Create.
    void create() { m->eCreate.setValue(true); }

    std::unique_ptr<ScriptedInteraction> script;
    std::unique_ptr<frmMain> m;
    fs::path out;
    testenv::SavedFieldTables savedTables;
};

TEST_F(CreateCommandTest, OdbcProjectBuildsStateAndGrids) {
    odbcProject();
    create();
    script->verify();
    // The two chosen fields; the key ID is not among them, yet its type is still looked up.
    EXPECT_EQ(project::G.fieldCount(), 2);
    EXPECT_EQ(project::G.fieldName(1), "Name");
    EXPECT_EQ(project::G.fieldSize(1), "50");
    EXPECT_EQ(project::G.fieldType(2), "MEMO");
    EXPECT_EQ(project::G.MainKeyType, "NUMBER");
    EXPECT_EQ(project::G.AspFileName, "shop.asp");
    EXPECT_EQ(project::G.Progversion, "VORN Version 6.0.0");
    // The key became a search field, in the window too.
    EXPECT_TRUE(m->eSearchField.Selected(0));
    // The standing rows come first, then the data-source reminder and the task added when no SQL
    // page is written.
    EXPECT_EQ(gridRows(m->eTasktodo),
              StandingTasks + (QStringList{"Remember to create a DSN on your webserver called shop",
                                           generator::NoSqlPageTask}));
    EXPECT_EQ(m->eTabcontrol.Tab(), 7);
    EXPECT_TRUE(m->eViewResult.Enabled());
    ASSERT_FALSE(generator::ProgressLog.isEmpty());
    EXPECT_EQ(generator::ProgressLog.first(), "Creating files");
    EXPECT_EQ(generator::ProgressLog.last(), Success);
    // An ODBC project needs no conversion of a database.
    EXPECT_FALSE(generator::ProgressLog.contains("Converting the database"));
}

// The task names the data source the server must offer, never the password
// of an import's connect text; the MySQL line needs none.
TEST_F(CreateCommandTest, DataSourceTaskNamesTheSourceOnly) {
    const QString Called = QStringLiteral("Remember to create a DSN on your webserver called ");
    struct Case {
        const char* what;
        // Member pointer to the option button that picks the connection kind for the case.
        forms::OptionButton frmMain::*connection;
        QString dsnName;
        // The name the reminder must give, or no reminder at all.
        std::optional<QString> source; // the name the task gives, or no task
    };
    using F = frmMain;
    // The data source is taken from the DSN= key of an imported connect text, matched in any case
    // and with spaces around the equals sign, and a braced password with a semicolon does not
    // break the parse. An import without DSN= gives no reminder, and a MySQL connection gives
    // none.
    const std::vector<Case> cases = {
        {"plain name", &F::eDSNisAString, "shop", "shop"},
        {"script variable", &F::eDSNIsVar, "ConnText", "ConnText"},
        {"session variable", &F::eDSNIsASessionVar, "ConnText", "ConnText"},
        {"ODBC import", &F::eDSNisAString, "PROVIDER=MSDASQL;DSN=Sales;UID=web;PWD=s3cret;",
         "Sales"},
        {"ODBC import with a catalog", &F::eDSNisAString,
         "PROVIDER=MSDASQL;Initial catalog=shop;DSN=Sales EU;UID=web;PWD={s3;cret};", "Sales EU"},
        {"SQL Server import", &F::eDSNisAString, "DSN=Sales;Database=shop;UID=web;PWD=s3cret;",
         "Sales"},
        {"lower-case key", &F::eDSNisAString, "uid=web;pwd=s3cret;dsn = Sales", "Sales"},
        {"import without a data source", &F::eDSNisAString, "PROVIDER=MSDASQL;UID=web;PWD=s3cret;",
         std::nullopt},
        {"MySQL after an ODBC import", &F::eDSNisMYSql,
         "PROVIDER=MSDASQL;DSN=Sales;UID=web;PWD=s3cret;", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        fs::create_directories(out);
        odbcProject();
        m->eDSNName.setText(c.dsnName);
        (m.get()->*c.connection).setValue(true);
        create();
        script->verify();
        ASSERT_EQ(generator::ProgressLog.last(), Success);
        QStringList expected = StandingTasks;
        if (c.source)
            expected << Called + *c.source;
        expected << generator::NoSqlPageTask;
        EXPECT_EQ(gridRows(m->eTasktodo), expected);
        // Every case's password contains s3, so no task row may contain it.
        EXPECT_FALSE(gridRows(m->eTasktodo).join("|").contains("s3")) << "a password shown";
    }
}

TEST_F(CreateCommandTest, RefusedProjectWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(frmMain&)> change;
        // A null message lets the box show any text.
        QString message; // null: any text
        int tab;
    };
    // Each refusal moves to the tab where the problem is fixed: 1 for fields and table, 4 for the
    // connect line, 0 for the output file, 6 for protection, frame and page-size settings, 2 for
    // the key.
    const std::vector<Case> cases = {
        {"check fails", [](frmMain& f) { testenv::setItems(f.eListOfFIeldsSelected, {}); },
         "You have to select fields to the ASP form before you create/save a ASP file/profile", 1},
        {"no table", [](frmMain& f) { f.eDatabases.setListIndex(-1); }, QString(), 1},
        {"empty connect line", [](frmMain& f) { f.eFinalDSN.setText(QString()); }, QString(), 4},
        {"relative output folder",
         [](frmMain& f) { f.eOutputfile.setText(QStringLiteral("web/shop.asp")); }, QString(), 0},
        {"missing output folder",
         [](frmMain& f) { f.eOutputfile.setText(QStringLiteral("/no/such/folder/shop.asp")); },
         QString(), 0},
        {"page name with a quote",
         [this](frmMain& f) { f.eOutputfile.setText(text(out / "sh'op.asp")); }, QString(), 0},
        {"password protection without a user name",
         [](frmMain& f) {
             f.eNameEnablePassword.setValue(1);
             // A user name of spaces counts as none.
             platform::SaveAppSetting(QStringLiteral("USERNAME"), QStringLiteral("  "));
             platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), QStringLiteral("pw"));
         },
         QString(), 6},
        {"password protection without a password",
         [](frmMain& f) {
             f.eNameEnablePassword.setValue(1);
             platform::SaveAppSetting(QStringLiteral("USERNAME"), QStringLiteral("admin"));
             platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), QString());
         },
         QString(), 6},
        {"a password longer than the login page takes",
         [](frmMain& f) {
             f.eNameEnablePassword.setValue(1);
             platform::SaveAppSetting(QStringLiteral("USERNAME"), QStringLiteral("admin"));
             // 101 characters, one more than the login page takes.
             platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), QString(101, 'p'));
         },
         QString(), 6},
        {"a user name longer than the login page takes",
         [](frmMain& f) {
             f.eNameEnablePassword.setValue(1);
             platform::SaveAppSetting(QStringLiteral("USERNAME"), QString(101, 'u'));
             platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), QStringLiteral("pw"));
         },
         QString(), 6},
        {"frame name that is not a name",
         [](frmMain& f) {
             f.eIsFramePage.setValue(1);
             f.eFrameName.setText(QStringLiteral("main;alert(1)"));
         },
         QString(), 6},
        {"page size out of range",
         [](frmMain&) {
             platform::SaveAppSetting(QStringLiteral("DEFAULTSHOWRECS"), QStringLiteral("0"));
         },
         QString(), 6},
        {"vanished field",
         [](frmMain& f) {
             testenv::setItems(f.eListOfFIeldsSelected, {"Name", "Gone"});
         },
         QString(), 1},
        {"key of unknown type",
         [](frmMain& f) {
             testenv::setItems(f.eListOfIndex, {"Code"});
             f.eListOfIndex.setListIndex(0);
         },
         QString(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odbcProject();
        // Starts from tab 3, which no refusal uses, so the move to the case's tab is visible.
        m->eTabcontrol.setTab(3);
        c.change(*m);
        script->expectMsgBox(Upon, c.message, forms::vbCritical);
        create();
        script->verify();
        EXPECT_EQ(m->eTabcontrol.Tab(), c.tab);
        // Only the heading row, so no file was listed to publish.
        EXPECT_EQ(gridRows(m->eFilesToPublish), QStringList{"Filename|Description"});
        EXPECT_EQ(gridRows(m->eTasktodo), StandingTasks);
        // The refusal comes before anything is written to the output folder.
        EXPECT_TRUE(fs::is_empty(out));
        // Undo what the case stored.
        platform::SaveAppSetting(QStringLiteral("DEFAULTSHOWRECS"), QStringLiteral("5"));
        m->eNameEnablePassword.setValue(0);
        m->eIsFramePage.setValue(0);
    }
}

TEST_F(CreateCommandTest, OverwriteDeclinedStopsWithFocusInTheOutputFile) {
    odbcProject();
    writeBytes(out / "shop.asp", "old");
    // Answering No to the overwrite question stops the Create.
    script->expectMsgBox(App, text(out / "shop.asp") + " exist !!, do you want to overwrite it",
                         forms::vbYesNo | forms::vbQuestion, forms::vbNo);
    // Cleared so that an empty log shows the run stopped before logging any step.
    generator::ProgressLog.clear();
    create();
    script->verify();
    EXPECT_TRUE(generator::ProgressLog.isEmpty());
    EXPECT_EQ(readBytes(out / "shop.asp"), QByteArray("old"));
}

// The questions of a DSN-less project, as a table of answers.
TEST_F(CreateCommandTest, DsnLessQuestions) {
    const fs::path src = testenv::tempDir() / "shop.mdb";
    writeBytes(src, "database bytes");
    // The copy's place: the source file's name inside the output folder.
    const QString D = text(out / "shop.mdb");
    // %1 takes the DSN name of the case, empty or blank included.
    const QString renameText =
        "You have chosen a DSN less conection\r\nThe database name chosen in the DSNless setting "
        "is not the same as you converting from\r\n\r\nDate you are converting : " +
        text(src) + "\r\nDSNLess database name : %1\r\n\r\nShould I change the name for you";
    const QString offer = "You have chosen a DSN less conection, should I also copy the database "
                          "to the destination directory\r\n\r\nFrom : " +
                          text(src) + "\r\nTo : " + D;
    const QString overwrite = "Database " + D + " already exist do you want to overwrite it !!";
    const QString missing = "Database " + D +
                            " does NOT exist where you have created your VORN files !!\r\n When "
                            "you are using DSN less connection the database must be in the same "
                            "directory\r\n\r\nShould I copy the database for you ?";
    struct Prompt {
        QString text;
        int style;
        int answer;
        // Most boxes carry the application title; a stop carries the Create title.
        QString title = App;
    };
    struct Case {
        const char* name;
        QString dsnName;
        bool destinationPresent;
        std::vector<Prompt> prompts;
        // Bytes expected at the destination afterwards; empty when no file must be there.
        QByteArray destination; // empty: missing
        bool created;
        QString handLine = {}; // a connect line the user wrote in place of the built one
    };
    const int yesNoCancel = forms::vbYesNoCancel | forms::vbExclamation;
    const int question = forms::vbYesNo | forms::vbQuestion;
    const int exclaim = forms::vbYesNo | forms::vbExclamation;
    // The name comparison is case-sensitive, so SHOP.MDB is asked about. Cancel stops with nothing
    // created. A declined copy keeps an older destination, and then nothing more is asked. With no
    // name, answering No stops the Create with a reason, unless a connect line was written by
    // hand, and then the Create goes on.
    const std::vector<Case> cases = {
        {"same name, copy yes",
         "shop.mdb",
         false,
         {{offer, question, forms::vbYes}},
         "database bytes",
         true},
        {"name differs in case: asked, cancel",
         "SHOP.MDB",
         false,
         {{renameText.arg("SHOP.MDB"), yesNoCancel, forms::vbCancel}},
         "",
         false},
        {"rename yes, copy no, destination missing, then yes",
         "other.mdb",
         false,
         {{renameText.arg("other.mdb"), yesNoCancel, forms::vbYes},
          {offer, question, forms::vbNo},
          {missing, exclaim, forms::vbYes}},
         "database bytes",
         true},
        {"copy no, destination present: no more questions",
         "shop.mdb",
         true,
         {{offer, question, forms::vbNo}},
         "older",
         true},
        {"copy yes, overwrite no",
         "shop.mdb",
         true,
         {{offer, question, forms::vbYes}, {overwrite, exclaim, forms::vbNo}},
         "older",
         true},
        {"copy yes, overwrite yes",
         "shop.mdb",
         true,
         {{offer, question, forms::vbYes}, {overwrite, exclaim, forms::vbYes}},
         "database bytes",
         true},
        {"copy no, missing no",
         "shop.mdb",
         false,
         {{offer, question, forms::vbNo}, {missing, exclaim, forms::vbNo}},
         "",
         true},
        // The file just picked: the question is where the name comes from.
        {"no name yet, rename yes",
         "",
         false,
         {{renameText.arg(""), yesNoCancel, forms::vbYes}, {offer, question, forms::vbYes}},
         "database bytes",
         true},
        {"no name yet, rename no: stopped, the reason said",
         "",
         false,
         {{renameText.arg(""), yesNoCancel, forms::vbNo},
          {"No ASP files were created: the DSN less connection has no database name.\r\n"
           "Press Create again and answer Yes to use shop.mdb, or enter the database name in "
           "Step 5 : Server options.",
           forms::vbCritical, forms::vbOK, Upon}},
         "",
         false},
        {"blank name, rename no: stopped",
         "  ",
         false,
         {{renameText.arg("  "), yesNoCancel, forms::vbNo},
          {QString(), forms::vbCritical, forms::vbOK, Upon}},
         "",
         false},
        {"no name, the line written by hand: rename no goes on",
         "",
         false,
         {{renameText.arg(""), yesNoCancel, forms::vbNo},
          {offer, question, forms::vbNo},
          {missing, exclaim, forms::vbNo}},
         "",
         true,
         "conntemp.open \"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & "
         "Server.MapPath (\"db/shop.mdb\")"},
        {"no name yet, cancel",
         "",
         false,
         {{renameText.arg(""), yesNoCancel, forms::vbCancel}},
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, empty output folder for each case.
        dsnLessProject(src, c.dsnName);
        m->eDateFormatUS.setValue(true);
        if (!c.handLine.isEmpty())
            m->eFinalDSN.setText(c.handLine);
        if (c.destinationPresent)
            writeBytes(out / "shop.mdb", "older");
        for (const Prompt& p : c.prompts)
            script->expectMsgBox(p.title, p.text, p.style, p.answer);
        create();
        script->verify();
        EXPECT_EQ(readBytes(out / "shop.mdb"), c.destination);
        if (c.created) {
            EXPECT_EQ(generator::ProgressLog.last(), Success);
            // The copy beside the pages is the file to publish; without one,
            // the source.
            const QString published = c.destination.isEmpty() ? text(src) : D;
            EXPECT_TRUE(
                gridRows(m->eFilesToPublish)
                    .contains(published +
                              "|When you are using a DSNleds conection you also to copy the "
                              "datbase to the webserver"));
            EXPECT_TRUE(gridRows(m->eTasktodo).contains("Copy your database to your webserver"));
            // The copy lies in the web folder: the server must not hand it out.
            EXPECT_EQ(gridRows(m->eTasktodo)
                          .filter(QRegularExpression("refuses to send \\.mdb, \\.ldb and "
                                                     "\\.accdb files.*out of the web folder"))
                          .size(),
                      1);
        }
        // No temporary file is left beside the copy; a cancelled Create
        // writes no page.
        for (const auto& e : fs::directory_iterator(out)) {
            // No file starting with a dot, so no temporary file is left beside the copy.
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path().string();
            // A Create that stopped leaves no page.
            EXPECT_TRUE(c.created || e.path().extension() != ".asp") << e.path().string();
        }
    }
}

// The pages of a Create connect with the name and date option the window
// shows after the rename question, and a second Create writes the same pages.
TEST_F(CreateCommandTest, DsnLessRenameReachesEveryPage) {
    const fs::path src = testenv::tempDir() / "shop.mdb";
    writeBytes(src, "database bytes");
    struct Case {
        const char* name;
        int answer;
        QString pageName;    // the database name every page maps
        QString dateComment; // the first line of the library's date block
    };
    // The expectations show that Yes ends with the name shop.mdb and the US date block, though the
    // non-US option was set before the Create, while No keeps data/other.mdb and the non-US block.
    const std::vector<Case> cases = {
        {"Yes", forms::vbYes, "shop.mdb", "' #m/d/yyyy hh:mm:ss#"},
        {"No", forms::vbNo, "data/other.mdb", "' #d Mon yyyy# or #d Mon yyyy hh:mm:ss#"},
    };
    // Reads each .asp page of the output folder by name; the local map shadows the member, so the
    // folder is reached through this.
    const auto pages = [this] {
        std::map<std::string, QByteArray> out;
        for (const auto& e : fs::directory_iterator(this->out))
            if (e.path().extension() == ".asp")
                out[e.path().filename().string()] = readBytes(e.path());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dsnLessProject(src, QStringLiteral("data/other.mdb"));
        m->eDateFormatNonUS.setValue(true);
        // The rename question, answered as the case says, then the copy offer, answered Yes.
        script->expectMsgBox(App, QString(), forms::vbYesNoCancel | forms::vbExclamation, c.answer);
        script->expectMsgBox(App, QString(), forms::vbYesNo | forms::vbQuestion, forms::vbYes);
        create();
        script->verify();
        ASSERT_EQ(generator::ProgressLog.last(), Success);
        EXPECT_EQ(m->eDSNName.Text(), c.pageName);

        const std::map<std::string, QByteArray> first = pages();
        int connecting = 0;
        for (const auto& [file, bytes] : first) {
            // Decoded from Windows-1252 and lowered, so the checks below ignore case.
            const QString page = rt::fromWindows1252(bytes).toLower();
            if (!page.contains(QLatin1String("conntemp.open")) &&
                !page.contains(QLatin1String("connfillfromdb.open")))
                continue;
            ++connecting;
            EXPECT_TRUE(page.contains("server.mappath (\"" + c.pageName.toLower() + "\")")) << file;
            // Every MapPath of a connecting page names the case's database, so no page keeps the
            // other name.
            EXPECT_EQ(page.count(QLatin1String("server.mappath (\"")),
                      page.count("server.mappath (\"" + c.pageName.toLower() + "\")"))
                << file;
        }
        EXPECT_GE(connecting, 5);
        EXPECT_TRUE(rt::fromWindows1252(first.at("globalsub.asp")).contains(c.dateComment));

        // Again, as the window now stands: the same pages.
        if (c.answer == forms::vbNo)
            script->expectMsgBox(App, QString(), forms::vbYesNoCancel | forms::vbExclamation,
                                 forms::vbNo);
        // The copy offer is declined this time, so the existing copy is left and the pages are
        // written again.
        script->expectMsgBox(App, QString(), forms::vbYesNo | forms::vbQuestion, forms::vbNo);
        create();
        script->verify();
        const std::map<std::string, QByteArray> second = pages();
        ASSERT_EQ(second.size(), first.size());
        // Byte-equal pages show that the second Create reads the settings the first left in the
        // window.
        for (const auto& [file, bytes] : first)
            EXPECT_TRUE(second.at(file) == bytes) << file << " differs in the second Create";
    }
}

// The source already is the copy beside the pages under the same name, so Create asks nothing and
// leaves its bytes.
TEST_F(CreateCommandTest, DsnLessSameFileAsksNothing) {
    odbcProject();
    const fs::path db = out / "shop.mdb";
    writeBytes(db, "in place");
    m->eFilename.setText(text(db));
    m->eDSNIsDSNLess.setValue(true);
    m->eDSNName.setText(QStringLiteral("shop.mdb"));
    m->eDateFormatUS.setValue(true);
    create();
    script->verify();
    EXPECT_EQ(readBytes(db), QByteArray("in place"));
}

// The source file is gone but an earlier Create left its copy beside the
// pages: the copy stays, and no database row is published for the source.
TEST_F(CreateCommandTest, DsnLessStaleSourceWithCopyPresent) {
    const fs::path src = testenv::tempDir() / "gone" / "shop.mdb";
    dsnLessProject(src, QStringLiteral("shop.mdb"));
    m->eDateFormatUS.setValue(true);
    writeBytes(out / "shop.mdb", "older");
    // The copy offer, declined; the destination exists, so no missing-database question follows.
    script->expectMsgBox(App, QString(), forms::vbYesNo | forms::vbQuestion, forms::vbNo);
    create();
    script->verify();
    ASSERT_FALSE(generator::ProgressLog.isEmpty());
    EXPECT_EQ(generator::ProgressLog.last(), Success);
    EXPECT_EQ(readBytes(out / "shop.mdb"), QByteArray("older"));
    EXPECT_TRUE(gridRows(m->eFilesToPublish)
                    .filter("When you are using a DSNleds conection you also to copy the "
                            "datbase to the webserver")
                    .isEmpty());
    EXPECT_TRUE(gridRows(m->eTasktodo).contains("Copy your database to your webserver"));
}

TEST_F(CreateCommandTest, AccessFieldsInListOrder) {
    VORN_REQUIRE_ACCESS_FIXTURES(fixtures);
    project::Project p;
    p.eFilename = text(fixtures / "nwind.mdb");
    p.eDatabases = QStringLiteral("Products");
    p.eListOfFIeldsSelected = {"UnitPrice", "ProductName", "Discontinued"};
    p.eListOfIndex = QStringLiteral("ProductID");
    // Builds one row per chosen field in list order, with the columns name, size and type.
    const generator::FieldBuild b = generator::BuildFieldsArray(p);
    ASSERT_EQ(b.FieldsArray.ubound1(), 3);
    const std::vector<std::array<QString, 3>> expected = {{"UnitPrice", "8", "CURRENCY"},
                                                          {"ProductName", "40", "TEXT"},
                                                          {"Discontinued", "5", "BOOLEAN"}};
    for (int i = 1; i <= 3; ++i)
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(b.FieldsArray.at(i, slot).toString(), expected[i - 1][slot - 1])
                << i << "," << slot;
    // The key type is found although the key is not a chosen field.
    ASSERT_TRUE(b.MainKeyType);
    EXPECT_EQ(*b.MainKeyType, "NUMBER"); // the key is not a chosen field
    // The whole table's field count, not the number chosen.
    EXPECT_EQ(b.tableFieldCount, 10);

    p.eListOfFIeldsSelected = {"ProductName", "Vanished"};
    const generator::FieldBuild gone = generator::BuildFieldsArray(p);
    // A field the table lacks keeps an empty row in its place and is listed in missing.
    EXPECT_TRUE(gone.FieldsArray.at(2, 1).isEmpty());
    EXPECT_TRUE(gone.FieldsArray.at(2, 3).isEmpty());
    EXPECT_EQ(gone.missing, QStringList{"Vanished"});

    p.eDatabases = QStringLiteral("NoSuchTable");
    // A table that does not exist throws instead of returning an empty build.
    EXPECT_THROW(generator::BuildFieldsArray(p), rt::Error);
}

TEST_F(CreateCommandTest, FailingWriteIsListedAndNotReportedAsSuccess) {
    odbcProject();
    // A user style sheet whose destination cannot be replaced (a folder stands
    // there; this fails for root too).
    const fs::path sheet = testenv::tempDir() / "mine.css";
    writeBytes(sheet, "body {}");
    // A folder in the sheet's place makes copying the user's sheet fail.
    fs::create_directories(out / "globalcss.css" / "inside");
    m->eStyleSheetFilename.setText(text(sheet));
    script->expectMsgBox(Upon, QString(), forms::vbCritical);
    create();
    script->verify();
    // Exactly one box, and it names the file that could not be written.
    ASSERT_EQ(script->seen().size(), 1u);
    EXPECT_TRUE(script->seen()[0].text.contains("globalcss.css"))
        << script->seen()[0].text.toStdString();
    EXPECT_NE(generator::ProgressLog.last(), Success);
    // The failed write leaves the folder in place.
    EXPECT_TRUE(fs::is_directory(out / "globalcss.css" / "inside"));
    for (const QString& row : gridRows(m->eFilesToPublish))
        EXPECT_FALSE(row.contains("globalcss.css"));
}

// Every page the Create writes tells the browser to show it in no other
// site's frame, before anything it writes: a server without buffering sends
// the headers with the first output. Before all else it tells the server the
// code page it declares, whatever the server's own.
// With a login key, each page runs for a visitor who logged in.
void expectEveryPageKeptOutOfOtherSitesFrames(const fs::path& out, size_t pages,
                                              const QString& loginKey = QString()) {
    // The two headers must be sent, in this order, with these values.
    const asptier::Items frames = {{"X-Frame-Options", "SAMEORIGIN"},
                                   {"Content-Security-Policy", "frame-ancestors 'self'"}};
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".asp")
            written.push_back(entry.path());
    EXPECT_EQ(written.size(), pages);
    for (const fs::path& page : written) {
        SCOPED_TRACE(page.filename().string());
        const asptier::Script converted = asptier::convertPage(page);
        const QString& script = converted.text;
        // The library is included: a directive there would not stand first.
        const bool library = page.filename() == "globalsub.asp";
        // The library is included by the other pages and declares no code page; each other page
        // declares 1252.
        EXPECT_EQ(converted.codePage, library ? 0 : 1252);
        EXPECT_TRUE(library ||
                    script.startsWith(" On Error Resume Next : Response.CodePage = 1252 :"))
            << script.left(80).toStdString();
        // The frame header must come before the first Response.Write, which a page without one
        // passes.
        const qsizetype header = script.indexOf("Response.AddHeader \"X-Frame-Options\"");
        ASSERT_GE(header, 0);
        const qsizetype output = script.indexOf("Response.Write", 0, Qt::CaseInsensitive);
        EXPECT_TRUE(output < 0 || output > header);
        asptier::RunInput runInput;
        runInput.page = page;
        if (!loginKey.isEmpty()) {
            // A logged-in run uses a copy in a subfolder, and every file is copied there so that
            // the page's includes resolve.
            runInput.page = out / "logged-in" / page.filename();
            fs::create_directories(runInput.page.parent_path());
            for (const auto& f : fs::directory_iterator(out))
                if (f.is_regular_file())
                    fs::copy_file(f.path(), runInput.page.parent_path() / f.path().filename(),
                                  fs::copy_options::overwrite_existing);
            // Code run before the page sets the login session flag to True.
            writeBytes(runInput.page,
                       asptier::withCodeAhead(readBytes(page), "<% Session(\"" + loginKey.toUtf8() +
                                                                   "\") = True %>"));
        }
        const asptier::RunResult r = asptier::run(runInput);
        ASSERT_TRUE(r.ok());
        asptier::Items sent;
        // Other headers are dropped, keeping the frame headers in the order the run sent them.
        for (const auto& h : r.headers)
            if (h.first == frames[0].first || h.first == frames[1].first)
                sent.push_back(h);
        EXPECT_EQ(sent, frames);
    }
}

class ProtectedCreateTest : public CreateCommandTest {
protected:
    void SetUp() override {
        CreateCommandTest::SetUp();
        // A passing ODBC project with password protection on, a user name, and a password with a
        // non-ASCII letter.
        odbcProject();
        m->eNameEnablePassword.setValue(1);
        platform::SaveAppSetting(QStringLiteral("USERNAME"), QStringLiteral("Admin"));
        platform::SaveProtectedAppSetting(QStringLiteral("PASSWORD"), Password);
    }
    void TearDown() override {
        // Protection is switched off again before the base teardown.
        m->eNameEnablePassword.setValue(0);
        CreateCommandTest::TearDown();
    }
    const QString Password = QStringLiteral("Zebra\u00e9Pass7");
};

TEST_F(ProtectedCreateTest, NoFileHoldsThePasswordInAnyForm) {
    create();
    script->verify();
    // The login page, the SQL page and the debug page are written when protection is on.
    ASSERT_TRUE(QFileInfo::exists(text(out / "default.asp")));
    ASSERT_TRUE(QFileInfo::exists(text(out / "shopsql.asp")));
    ASSERT_TRUE(QFileInfo::exists(text(out / "debug.asp")));
    // The forms of the password that no written file may contain anywhere below the output folder.
    const std::vector<QByteArray> forms = passwordForms(Password);
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const QByteArray bytes = readBytes(entry.path());
        for (const QByteArray& form : forms)
            EXPECT_FALSE(bytes.contains(form)) << entry.path() << " holds " << form.toStdString();
    }
    // The page holds what admits the password instead.
    const QString page = rt::fromWindows1252(readBytes(out / "default.asp"));
    // Captures a 32-hex salt and the 64-hex digest the login page compares against.
    const QRegularExpression test(QStringLiteral(
        "Sha256Hex\\(\"([0-9a-f]{32})\" & [^\r\n]*\\)[\\s\\S]*Digest = \"([0-9a-f]{64})\" Then"));
    const QRegularExpressionMatch match = test.match(page);
    ASSERT_TRUE(match.hasMatch());
    // The digest is SHA-256 of the salt followed by the upper-cased password, so the login ignores
    // the password's case.
    EXPECT_EQ(generator::Sha256Hex(match.captured(1) + Password.toUpper()), match.captured(2));
}

TEST_F(ProtectedCreateTest, EveryPageKeptOutOfOtherSitesFrames) {
    VORN_REQUIRE_VBSCRIPT();
    create();
    script->verify();
    // and the login page and the SQL page, to a visitor who logged in
    // The pages run at the site's root.
    expectEveryPageKeptOutOfOtherSitesFrames(
        out, 9, appsession::login(QStringLiteral("/"), generator::AccessSessionName(project::G)));
    // and to a visitor who did not, whom the guard sends to the login page
    expectEveryPageKeptOutOfOtherSitesFrames(out, 9);
}

// With protection on, the library and the login page are written even with their boxes off, while
// the menu page is not.
TEST_F(ProtectedCreateTest, LibraryAndLoginPageWhateverTheirBoxes) {
    m->eCreateGlobalSub.setValue(0);
    m->eCreateDefaultform.setValue(0);
    create();
    script->verify();
    EXPECT_TRUE(generator::ProgressLog.contains("Creating the globalsub file"));
    EXPECT_TRUE(generator::ProgressLog.contains("Creating the password page"));
    EXPECT_FALSE(generator::ProgressLog.contains("Creating the default page"));
    EXPECT_TRUE(QFileInfo::exists(text(out / "default.asp")));
    EXPECT_FALSE(QFileInfo::exists(text(out / "pdefault.asp")));
    // Turns the boxes back on for the tests that follow.
    m->eCreateGlobalSub.setValue(1);
    m->eCreateDefaultform.setValue(1);
}

TEST(WriterStepsTest, ProtectionForcesLibraryAndLoginOnly) {
    project::Project p;
    // Every page box is off, so only the steps that ignore the boxes run.
    p.eCreateCSSpage = p.eCreateGlobalSub = p.eCreateEntryform = p.eCreateListform =
        p.eCreateDefaultform = p.eCreateSearchForm = p.eCreateSQLpage = p.eCreateThePrintPage =
            false;
    // Progress texts of the steps StepRuns would run for p, in WriterSteps order.
    auto running = [&] {
        QStringList texts;
        for (const generator::WriterStep& step : generator::WriterSteps())
            if (generator::StepRuns(step, p))
                texts << step.progressText;
        return texts;
    };
    EXPECT_EQ(running(), QStringList{"Creating the debug page"});
    // Protection adds the library and password steps before the debug page.
    p.eNameEnablePassword = true;
    EXPECT_EQ(running(), (QStringList{"Creating the globalsub file", "Creating the password page",
                                      "Creating the debug page"}));
}

TEST_F(CreateCommandTest, EveryPageKeptOutOfOtherSitesFrames) {
    VORN_REQUIRE_VBSCRIPT();
    odbcProject();
    create();
    script->verify();
    // menu, form, list, search, print, server test page, the library
    expectEveryPageKeptOutOfOtherSitesFrames(out, 7);
}

TEST_F(CreateCommandTest, UnprotectedCreateRemovesAnOldSqlPage) {
    odbcProject();
    // A SQL page left by an earlier Create.
    writeBytes(out / "shopsql.asp", "<% ' runs anything %>");
    create();
    script->verify();
    // An unprotected Create removes it and neither lists nor publishes any SQL page, though the
    // SQL step is still logged.
    EXPECT_FALSE(fs::exists(out / "shopsql.asp"));
    EXPECT_TRUE(gridRows(m->eTasktodo).contains(generator::NoSqlPageTask));
    for (const QString& row : gridRows(m->eFilesToPublish))
        EXPECT_FALSE(row.contains("sql.asp"));
    EXPECT_TRUE(generator::ProgressLog.contains("Creating the SQL view page"));
}

} // namespace

namespace {

TEST_F(CreateCommandTest, MenuPageFollowsTheOutputNameUntilEdited) {
    odbcProject();
    m->eCreateDefaultform.setValue(1);
    // An uninitialised menu is built again from the output page's name, so its button opens
    // shopform.asp.
    project::MenuInitialised = false;
    create();
    script->verify();
    EXPECT_TRUE(readBytes(out / "default.asp").contains("'shopform.asp'"));
    EXPECT_TRUE(gridRows(m->eFilesToPublish)
                    .contains(text(out / "default.asp") + "|This is the main menu page"));

    m->eOutputfile.setText(text(out / "customers.asp"));
    create();
    script->verify();
    const QByteArray second = readBytes(out / "default.asp");
    // Renaming the output rebuilds an unedited menu, and the old target is gone.
    EXPECT_TRUE(second.contains("'customersform.asp'"));
    EXPECT_FALSE(second.contains("shopform.asp"));

    // An edited menu stays through the next Create.
    project::MenuArray(project::MenuAttr::ButtonLabel, 1) = QStringLiteral("My records");
    // An edited menu is kept: both its label and its earlier target survive the rename back to
    // shop.
    project::MenuEdited();
    m->eOutputfile.setText(text(out / "shop.asp"));
    create();
    script->verify();
    EXPECT_TRUE(readBytes(out / "default.asp").contains("value=\"My records\""));
    EXPECT_TRUE(readBytes(out / "default.asp").contains("'customersform.asp'"));
}

TEST_F(CreateCommandTest, AProfileSavedBeforeAnyMenuStillGetsTheDefaultMenu) {
    odbcProject();
    m->eCreateDefaultform.setValue(1);
    // A fresh start: no menu built, no table.
    project::MenuArray = rt::Table();
    project::MenuCount = 0;
    project::MenuInitialised = false;
    // The profile save and load reach the window through MainForm, which is cleared after the
    // block.
    workbench::MainForm = m.get();
    {
        styles::frmProfiles profiles;
        forms::Load(profiles);
        styles::SaveProfile(profiles, QStringLiteral("Shop"), QStringLiteral("shop"),
                            QStringLiteral("NEW"));
        // Loading reads the selected profile, which must be the one saved:
        // a value changed since comes back.
        ASSERT_NE(profiles.Entries().SelectedItem(), nullptr);
        EXPECT_EQ(profiles.Entries().SelectedItem()->Text(), QStringLiteral("Shop"));
        m->eDSNName.setText(QStringLiteral("changed"));
        styles::LoadProfile(profiles);
        EXPECT_EQ(m->eDSNName.Text(), QStringLiteral("shop"));
        // Removes the saved profiles so that later tests find none.
        fs::remove_all(profiles.Root());
    }
    workbench::MainForm = nullptr;
    create();
    script->verify();
    const QByteArray page = readBytes(out / "default.asp");
    for (const char* label : {"Add/Edit delete records", "List view", "Search records", "Close"})
        EXPECT_TRUE(page.contains("value=\"" + QByteArray(label) + "\"")) << label;
    // Four buttons: add/edit, list, search and close; without a SQL page there is no button for
    // it.
    EXPECT_EQ(project::MenuCount, 4) << "no SQL page, no button for it";
}

TEST_F(CreateCommandTest, TaskTextsAreNotCutOff) {
    odbcProject();
    m->eDSNIsDSNLess.setValue(true);
    m->eDSNName.setText(QStringLiteral("shop.mdb"));
    m->eFilename.setText(text(out / "shop.mdb"));
    writeBytes(out / "shop.mdb", "db");
    m->eDateFormatUS.setValue(true);
    // Shown so that the grid has a real viewport and row heights to measure.
    m->window()->show();
    create();
    script->verify();
    // Lets pending layout events run before the sizes are read.
    QApplication::processEvents();
    auto* grid = qobject_cast<QTableWidget*>(m->eTasktodo.widget());
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->rowCount(), 5);
    EXPECT_LE(grid->columnWidth(0), grid->viewport()->width());
    const QFontMetrics fm(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString task = grid->item(r, 0)->text();
        // The height the task needs when wrapped to the column's width less a margin; each row
        // must be at least that tall.
        const QRect need =
            fm.boundingRect(QRect(0, 0, grid->columnWidth(0) - 8, 10000), Qt::TextWordWrap, task);
        EXPECT_GE(grid->rowHeight(r), need.height()) << task.toStdString();
    }
    m->window()->hide();
}

} // namespace
