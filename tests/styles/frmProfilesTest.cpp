/*
 * Tests the profile managers. frmProfiles lists project profiles in subfolders of the profiles
 * folder, and frmProfilesColor lists the subfolders of its colorset folder. ManagerTest fills a
 * workbench::frmMain so that it passes the pre-generation check and makes it workbench::MainForm.
 * It scripts the input boxes and message boxes each action should show. The tests press toolbar
 * buttons by key (savenew, save, open, killsaved, viewtype) and check the list view, its views and
 * the files on disk. The profiles folder is removed around each test, so saved profiles are
 * numbered from 0.
 */
#include "styles/frmProfiles.h"

#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/ProgramFolder.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QFile>
#include <QIcon>
#include <QListView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace styles;
namespace fs = std::filesystem;

namespace {

class ProfileListTest : public ::testing::Test {
protected:
    // Removing the folder before and after each test keeps one test's profiles out of another's
    // list.
    void SetUp() override { fs::remove_all(platform::ProgramFolder() / "profiles"); }
    void TearDown() override { fs::remove_all(platform::ProgramFolder() / "profiles"); }

    // Writes a profile in the form the managers list: a folder named name holding name.dat. The
    // file has one line of quoted, comma-separated description, database and date, ending in CR
    // LF.
    static void saveProfile(const fs::path& root, const std::string& name,
                            const std::string& description) {
        fs::create_directories(root / name);
        std::ofstream(root / name / (name + ".dat"), std::ios::binary)
            << '"' << description << "\",\"shop.mdb\",\"12/14/2026\"\r\n";
    }

    // Loading fills the list; the list's items are numbered from 1 to ItemCount(). The manager is
    // unloaded again after the keys are read.
    static QStringList listed(ProfileManager& manager) {
        forms::Load(manager);
        QStringList keys;
        for (int i = 1; i <= manager.eSavedFilesListView.ItemCount(); ++i)
            keys << manager.eSavedFilesListView.item(i).Key();
        forms::Unload(manager);
        return keys;
    }
};

} // namespace

// The project manager lists folder 1 and skips colorset, its colour root. The colour manager lists
// both of its folders, colorset included, and passes over loose.dat, which is a file.
TEST_F(ProfileListTest, ColorsetIsSkippedOnlyAmongProjectProfiles) {
    const fs::path projects = platform::ProgramFolder() / "profiles";
    const fs::path colours = projects / "colorset";
    saveProfile(projects, "1", "Shop");
    saveProfile(colours, "2", "Blue");
    // A colour profile may carry any folder name, "colorset" too.
    saveProfile(colours, "colorset", "Grey");
    std::ofstream(colours / "loose.dat") << "not a folder";

    frmProfiles projectManager;
    // Keys are KEY followed by the profile's folder name.
    EXPECT_EQ(listed(projectManager), QStringList({"KEY1"}));
    frmProfilesColor colourManager;
    EXPECT_EQ(listed(colourManager), QStringList({"KEY2", "KEYcolorset"}));
}

namespace {

const QString Product = QStringLiteral("VORN Ordwell converter");

// A manager over a project that passes the pre-generation check.
class ManagerTest : public ::testing::Test {
protected:
    // One selected field, one search field, one index, a string DSN named shop and an output file
    // let the save check pass. MainForm is set to m before the manager is loaded, and Open is seen
    // writing into m.
    void SetUp() override {
        fs::remove_all(platform::ProgramFolder() / "profiles");
        forms::Load(m);
        m.eListOfFIeldsSelected.AddItem("ID");
        m.eSearchField.AddItem("ID");
        m.eSearchField.setSelected(0, true);
        m.eListOfIndex.AddItem("ID");
        m.eListOfIndex.setListIndex(0);
        m.eDSNisAString.setValue(true);
        m.eDSNName.setText(QStringLiteral("shop"));
        m.eOutputfile.setText(QStringLiteral("/srv/web/shop.asp"));
        workbench::MainForm = &m;
        forms::Load(frm);
    }
    // The script is verified before MainForm is cleared; MainForm is reset because m dies with the
    // fixture.
    void TearDown() override {
        script.verify();
        workbench::MainForm = nullptr;
        fs::remove_all(platform::ProgramFolder() / "profiles");
    }
    // In an emptied profiles folder, the first profile saved is numbered 0.
    fs::path folder0() const { return platform::ProgramFolder() / "profiles" / "0"; }

    forms::testing::ScriptedInteraction script;
    workbench::frmMain m;
    frmProfiles frm;
};

// Joins every file's name and contents in the folder into one value to compare before and after a
// save.
QByteArray allBytes(const fs::path& folder) {
    QByteArray all;
    for (const auto& e : fs::directory_iterator(folder)) {
        QFile f(QString::fromStdString(e.path().string()));
        f.open(QIODevice::ReadOnly);
        all += QByteArray::fromStdString(e.path().filename().string()) + f.readAll();
    }
    return all;
}

} // namespace

TEST_F(ManagerTest, SaveNewNeedsADescription) {
    // Each pass scripts the input box with one of two answers, one without a value and one with an
    // empty string; both must be refused and leave no profiles folder.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional(QString())}) {
        script.expectInputBox(Product, "Enter the description of you VORN profile", answer);
        script.expectMsgBox(Product, "You have to enter a description", forms::vbExclamation);
        frm.eToolbar.click("savenew");
        script.verify();
        EXPECT_FALSE(fs::exists(platform::ProgramFolder() / "profiles"));
    }
    // A description of Shop is accepted and creates folder 0 and item KEY0.
    script.expectInputBox(Product, "Enter the description of you VORN profile", QString("Shop"));
    frm.eToolbar.click("savenew");
    ASSERT_EQ(frm.eSavedFilesListView.ItemCount(), 1);
    EXPECT_EQ(frm.eSavedFilesListView.item(1).Key(), "KEY0");
    EXPECT_EQ(frm.eSavedFilesListView.item(1).SubItem(1), "");
    EXPECT_TRUE(fs::exists(folder0() / "0.dat"));
}

TEST_F(ManagerTest, OverwriteAnsweredNoLeavesTheBytes) {
    script.expectInputBox(Product, QString(), QString("Shop"));
    frm.eToolbar.click("savenew");
    const QByteArray before = allBytes(folder0());
    // The output file is changed after saving, so an overwrite answered Yes shows as changed
    // bytes, while No must keep them as they were.
    m.eOutputfile.setText(QStringLiteral("/srv/web/other.asp"));
    script.expectMsgBox("VORN Profile", "Are you sure you want to overwrite the current profile",
                        forms::vbYesNo | forms::vbQuestion, forms::vbNo);
    frm.eToolbar.click("save");
    script.verify();
    EXPECT_EQ(allBytes(folder0()), before);
    script.expectMsgBox("VORN Profile", QString(), forms::vbYesNo | forms::vbQuestion,
                        forms::vbYes);
    frm.eToolbar.click("save");
    EXPECT_NE(allBytes(folder0()), before);
}

TEST_F(ManagerTest, FailingCheckStopsTheSave) {
    // Without an output file the check refuses before the description is asked, so no profiles
    // folder is made.
    m.eOutputfile.setText(QString());
    script.expectMsgBox("VORN, upon create",
                        "You have to select a output file before you create/save a ASP "
                        "file/profile",
                        forms::vbCritical);
    frm.eToolbar.click("savenew");
    script.verify();
    EXPECT_FALSE(fs::exists(platform::ProgramFolder() / "profiles"));
}

// A DSN-less project whose source file was just picked has no database name
// yet; the Create offers the file's name, so the profile is saved as it
// stands. The other forms without a name are refused.
TEST_F(ManagerTest, AnEmptyNameStopsTheSaveUnlessTheCreateOffersOne) {
    // Choosing the Access kind empties the lists: choose them again.
    m.eConveretAccessdatabaseRadio.setValue(true);
    m.eListOfFIeldsSelected.AddItem("ID");
    m.eSearchField.AddItem("ID");
    m.eSearchField.setSelected(0, true);
    m.eListOfIndex.AddItem("ID");
    m.eListOfIndex.setListIndex(0);
    const QString noDsn =
        QStringLiteral("You have to enter the DSN name before you create/save a ASP file/profile");
    struct Case {
        const char* name;
        // Pointer to the main form's option member set for this row; (m.*c.connection) picks it.
        forms::OptionButton workbench::frmMain::*connection;
        QString file;
        QString refusal; // empty: saved
    };
    using M = workbench::frmMain;
    const Case cases[] = {
        {"DSN-less, the file picked", &M::eDSNIsDSNLess, "/data/shop.mdb", ""},
        {"DSN-less, no file", &M::eDSNIsDSNLess, "",
         "You have to enter the database name before you create/save a ASP file/profile"},
        {"string", &M::eDSNisAString, "/data/shop.mdb", noDsn},
        {"session variable", &M::eDSNIsASessionVar, "/data/shop.mdb", noDsn},
        {"script variable", &M::eDSNIsVar, "/data/shop.mdb", noDsn},
    };
    // The rows share one manager; before holds the item count, so a refusal must keep it and a
    // save must add exactly one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.eFilename.setText(c.file);
        (m.*c.connection).setValue(true);
        // The DSN name is emptied in every row, so only the DSN-less row with a picked file may be
        // saved.
        m.eDSNName.setText(QString());
        const int before = frm.eSavedFilesListView.ItemCount();
        if (c.refusal.isEmpty())
            script.expectInputBox(Product, QString(), QString("Fresh"));
        else
            script.expectMsgBox("VORN, upon create", c.refusal, forms::vbCritical);
        frm.eToolbar.click("savenew");
        script.verify();
        EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), before + (c.refusal.isEmpty() ? 1 : 0));
    }
    // Only the first row was saved, so it holds folder 0.
    EXPECT_TRUE(fs::exists(folder0() / "0.dat"));
}

TEST_F(ManagerTest, OpenKeepsTheWindowDoubleClickClosesIt) {
    script.expectInputBox(Product, QString(), QString("Shop"));
    frm.eToolbar.click("savenew");
    m.eOutputfile.setText(QStringLiteral("/srv/web/other.asp"));
    // Open writes the saved output file back into the main form and leaves the manager loaded; the
    // double click below also unloads it.
    frm.eToolbar.click("open");
    EXPECT_EQ(m.eOutputfile.Text(), "/srv/web/shop.asp");
    EXPECT_TRUE(frm.Loaded());
    m.eOutputfile.setText(QStringLiteral("/srv/web/other.asp"));
    frm.eSavedFilesListView.DblClick.raise();
    EXPECT_EQ(m.eOutputfile.Text(), "/srv/web/shop.asp");
    EXPECT_FALSE(frm.Loaded());
    // Delete asks nothing.
    forms::Load(frm);
    frm.eSavedFilesListView.item(1).setSelected(true);
    // No message box is scripted, so the delete must remove the item and its folder without
    // asking.
    frm.eToolbar.click("killsaved");
    EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), 0);
    EXPECT_FALSE(fs::exists(folder0()));
}

TEST_F(ManagerTest, ViewButtonAndMenu) {
    EXPECT_EQ(frm.eToolbar.ButtonMenuKeys("viewtype"),
              QStringList({"LargeIcons", "SmallIcons", "List", "Details"}));
    const int start = frm.eSavedFilesListView.View();
    // Four presses of viewtype pass through the four views and come back to the start.
    for (int i = 0; i < 4; ++i)
        frm.eToolbar.click("viewtype");
    EXPECT_EQ(frm.eSavedFilesListView.View(), start);
    const std::pair<const char*, int> items[] = {
        {"SmallIcons", 1}, {"List", 2}, {"Details", 3}, {"LargeIcons", 0}, {"Other", 0}};
    for (const auto& [key, view] : items) {
        frm.eToolbar.clickButtonMenu(key);
        EXPECT_EQ(frm.eSavedFilesListView.View(), view) << key;
    }
    // From view 3, the last, one press of viewtype wraps to 0.
    frm.eSavedFilesListView.setView(3);
    frm.eToolbar.click("viewtype");
    EXPECT_EQ(frm.eSavedFilesListView.View(), 0);
}

TEST_F(ManagerTest, EachViewHasItsOwnLook) {
    script.expectInputBox(Product, QString(), QString("Shop"));
    frm.eToolbar.click("savenew");
    struct Look {
        const char* key;
        bool table; // the details table with its headers, else the list view
        QListView::ViewMode mode;
        QListView::Flow flow;
        int iconPixels;
    };
    const Look looks[] = {
        {"LargeIcons", false, QListView::IconMode, QListView::LeftToRight, 32},
        {"SmallIcons", false, QListView::ListMode, QListView::LeftToRight, 16},
        {"List", false, QListView::ListMode, QListView::TopToBottom, 16},
        {"Details", true, QListView::ListMode, QListView::TopToBottom, 16},
    };
    forms::ListView& list = frm.eSavedFilesListView;
    for (const Look& l : looks) {
        SCOPED_TRACE(l.key);
        frm.eToolbar.clickButtonMenu(l.key);
        QAbstractItemView* shown = list.viewWidget();
        auto* tree = qobject_cast<QTreeWidget*>(shown);
        auto* icons = qobject_cast<QListView*>(shown);
        // Details must show a QTreeWidget and the other views a QListView; the casts are used only
        // after this holds.
        ASSERT_TRUE(l.table ? tree != nullptr : icons != nullptr);
        if (tree) {
            EXPECT_FALSE(tree->isHeaderHidden());
            continue;
        }
        EXPECT_EQ(icons->viewMode(), l.mode);
        EXPECT_EQ(icons->flow(), l.flow);
        EXPECT_EQ(icons->iconSize(), QSize(l.iconPixels, l.iconPixels));
        // The entry's picture comes in the view's own size.
        const QModelIndex first = icons->model()->index(0, 0);
        EXPECT_EQ(icons->model()->data(first).toString(), "Shop");
        const QIcon icon = icons->model()->data(first, Qt::DecorationRole).value<QIcon>();
        // The icon must offer a pixmap at exactly the view's icon size.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(l.iconPixels, l.iconPixels)));
    }
}

TEST_F(ManagerTest, ColumnsStandUnderTheirHeaders) {
    script.expectInputBox(Product, QString(), QString("Orders app"));
    frm.eToolbar.click("savenew");
    frm.eToolbar.clickButtonMenu("Details");
    auto* tree = qobject_cast<QTreeWidget*>(frm.eSavedFilesListView.viewWidget());
    ASSERT_NE(tree, nullptr);
    // Three columns are needed before the loop reads columns 0 to 2.
    ASSERT_EQ(tree->columnCount(), 3);
    QStringList headers, row;
    for (int c = 0; c < 3; ++c) {
        headers << tree->headerItem()->text(c);
        row << tree->topLevelItem(0)->text(c);
    }
    EXPECT_EQ(headers, QStringList({"Description", "Database", "Date"}));
    EXPECT_EQ(row.value(0), "Orders app");
    // The date column must match the item's second sub-item, so sub-item 2 is shown in column 2.
    EXPECT_EQ(row.value(2), frm.eSavedFilesListView.item(1).SubItem(2));
    EXPECT_FALSE(row.value(2).isEmpty());
}

TEST_F(ManagerTest, CommandsActOnTheSelectedEntryOnly) {
    // Three saves make folders 0, 1 and 2, listed as One, Two and Three.
    for (const char* d : {"One", "Two", "Three"}) {
        script.expectInputBox(Product, QString(), QString(d));
        frm.eToolbar.click("savenew");
    }
    const fs::path root = platform::ProgramFolder() / "profiles";
    forms::ListView& list = frm.eSavedFilesListView;
    // Deleting the first entry leaves the next one current, not selected: a
    // second Delete, and Open and Overwrite, do nothing.
    list.item(1).setSelected(true);
    frm.eToolbar.click("killsaved");
    ASSERT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.SelectedItem(), nullptr);
    m.eOutputfile.setText(QStringLiteral("/srv/web/other.asp"));
    // With no selected item, none of these commands acts or prompts; the verify below checks that
    // no prompt was shown.
    for (const char* key : {"killsaved", "open", "save"})
        frm.eToolbar.click(key);
    frm.eSavedFilesListView.DblClick.raise();
    script.verify();
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_TRUE(fs::exists(root / "1") && fs::exists(root / "2"));
    EXPECT_EQ(m.eOutputfile.Text(), "/srv/web/other.asp");
    EXPECT_TRUE(frm.Loaded());
    // A user's click selects; Delete then removes that one.
    list.viewWidget()->setCurrentIndex(list.viewWidget()->model()->index(1, 0));
    ASSERT_NE(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.SelectedItem()->Text(), "Three");
    frm.eToolbar.click("killsaved");
    // Three was saved third, so its folder is 2, and folder 1 must survive.
    EXPECT_FALSE(fs::exists(root / "2"));
    EXPECT_TRUE(fs::exists(root / "1"));
}

TEST_F(ManagerTest, DatabaseLabel) {
    // For the Access kind the label is the file name of the database path, shop.mdb even from a
    // backslash path; for ODBC it is the DSN name.
    m.eConveretAccessdatabaseRadio.setValue(true);
    m.eFilename.setText("C:\\data\\shop.mdb");
    m.eODBCDSNName.setText("dsn");
    EXPECT_EQ(ProfileDatabaseLabel(), "shop.mdb");
    m.eConvertODBCdatabaseRadio.setValue(true);
    EXPECT_EQ(ProfileDatabaseLabel(), "dsn");
}
