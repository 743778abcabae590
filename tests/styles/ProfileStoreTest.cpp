#include "project/ValueRecord.h"
#include "styles/Savesettings.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "runtime/Error.h"
#include "styles/frmDesignMain.h"
#include "styles/frmProfiles.h"
#include "support/TestEnv.h"
#include "support/WholeProject.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

using namespace styles;
using forms::testing::ScriptedInteraction;
using workbench::frmMain;
namespace fs = std::filesystem;

namespace {

const QString Title = QStringLiteral("VORN Profile");

QByteArray fileBytes(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeBytes(const fs::path& p, const QByteArray& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

using Source = testenv::ProjectSource;
using Project = testenv::WholeProject;
using testenv::fieldTable;
using testenv::ProjectSnapshot;
using testenv::setItems;

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(platform::ProgramFolder() / "profiles");
        forms::Load(m);
        workbench::MainForm = &m;
        design = &forms::Default<frmDesignMain>();
        forms::Load(frm);
        forms::Load(colours);
    }
    void TearDown() override {
        script.verify();
        workbench::MainForm = nullptr;
        fs::remove_all(platform::ProgramFolder() / "profiles");
    }

    void setProject(const Project& p, const std::optional<fs::path>& accessFile) {
        testenv::SetWholeProject(m, *design, p, accessFile);
    }

    fs::path profileFolder(int n) const {
        return platform::ProgramFolder() / "profiles" / std::to_string(n);
    }

    void select(ProfileManager& manager, int index) {
        manager.eSavedFilesListView.item(index).setSelected(true);
    }

    testenv::KeepProjectState kept;
    ScriptedInteraction script;
    frmMain m;
    frmDesignMain* design = nullptr;
    frmProfiles frm;
    frmProfilesColor colours;
};

} // namespace

TEST_F(ProfileStoreTest, RoundTripRestoresEveryValue) {
    const auto fixtures = testenv::accessFixtures();
    const std::optional<fs::path> nwind =
        fixtures ? std::optional(*fixtures / "DateTestDatabase.mdb") : std::nullopt;
    using F = frmMain;
    const std::vector<Project> cases = {
        {Source::Odbc, &F::eDSNIsVar, &F::eDateFormatNonUS, true, "A"},
        {Source::Odbc, &F::eDSNisAString, &F::eDateFormatUS, false, "A"},
        {Source::MySql, &F::eDSNisMYSql, &F::eDATEmySQLserver, true, "A"},
        {Source::MySql, &F::eDSNIsASessionVar, &F::eDateFormatNonUS, false, "A"},
        {Source::SqlServer, &F::eDSNisAString, &F::eDateMSSQLserver, true, "A"},
        {Source::SqlServer, &F::eDSNIsDSNLess, &F::eDateFormatUS, false, "A"},
        {Source::Access, &F::eDSNIsDSNLess, &F::eDateFormatUS, false, "A"},
        {Source::Access, &F::eDSNIsVar, &F::eDateMSSQLserver, true, "A"},
    };
    const std::vector<Project> others = {
        {Source::MySql, &F::eDSNisMYSql, &F::eDATEmySQLserver, false, "B"},
        {Source::SqlServer, &F::eDSNisAString, &F::eDateMSSQLserver, true, "B"},
    };
    int n = 0;
    for (const Project& p : cases) {
        if (p.source == Source::Access && !nwind)
            continue;
        for (const Project& other : others) {
            SCOPED_TRACE(QStringLiteral("case %1 against %2").arg(n).arg(other.tag).toStdString());
            setProject(p, nwind);
            const QStringList before = ProjectSnapshot(m, *design);
            SaveProfile(frm, "P" + QString::number(n), "db", "NEW");
            setProject(other, nwind);
            ASSERT_NE(ProjectSnapshot(m, *design), before);
            select(frm, frm.eSavedFilesListView.ItemCount());
            LoadProfile(frm);
            script.verify();
            const QStringList after = ProjectSnapshot(m, *design);
            for (int i = 0; i < std::max(before.size(), after.size()); ++i)
                if (before.value(i) != after.value(i)) {
                    ADD_FAILURE() << "saved " << before.value(i).toStdString() << "\n restored "
                                  << after.value(i).toStdString();
                    break;
                }
            ++n;
        }
    }
}

TEST_F(ProfileStoreTest, ExactBytesAndNoClearSecret) {
    m.eConvertODBCdatabaseRadio.setValue(true);
    m.eMySqlpasswordISP.setText("topsecret1");
    // An ODBC import's connect text; the line itself names another password.
    m.eDSNName.setText("PROVIDER=MSDASQL;DSN=x;UID=u;PWD=topsecret4;");
    m.eFinalDSN.setText("DSN=x;PWD=topsecret2");
    project::G.PASSWORD = "topsecret3";
    setItems(m.eListOfFields, {"a", "b\"c", "d"});
    m.eListOfFields.setSelected(1, true);
    setItems(m.eKeysort, {"None", "Name"}, "Name");
    setItems(m.eManuelUniqeKey, {}, "lost");
    m.eOutputfile.setText("abc");
    m.eIsFramePage.setValue(1);
    SaveProfile(frm, "Shop \"new\"", "shop.mdb", "NEW");
    const fs::path f = profileFolder(0);
    const QString date = frm.eSavedFilesListView.item(1).SubItem(2);
    EXPECT_EQ(fileBytes(f / "0.dat"),
              ("\"Shop \"\"new\"\"\",\"shop.mdb\",\"" + date + "\"\r\n").toLatin1());
    EXPECT_EQ(fileBytes(f / "eListOfFields.dat"),
              QByteArray("\"a\",#FALSE#\r\n\"b\"\"c\",#TRUE#\r\n\"d\",#FALSE#\r\n"));
    EXPECT_EQ(fileBytes(f / "eKeysort.dat"),
              QByteArray("\"None\",\"Name\"\r\n\"Name\",\"Name\"\r\n"));
    EXPECT_EQ(fileBytes(f / "eManuelUniqeKey.dat"), QByteArray());
    EXPECT_EQ(fileBytes(f / "eOutputfile.dat").toHex(), QByteArray("08000300616263"));
    EXPECT_EQ(fileBytes(f / "eIsFramePage.dat").toHex(), QByteArray("02000100"));
    EXPECT_EQ(fileBytes(f / "eConvertODBCdatabaseradio.dat").toHex(), QByteArray("0b00ffff"));
    EXPECT_EQ(fileBytes(f / "MenuArray.dat").left(2).toHex(), QByteArray("0c20"));
    EXPECT_TRUE(fs::exists(f / "eSortDescending.dat"));
    for (const auto& entry : fs::directory_iterator(f))
        EXPECT_FALSE(fileBytes(entry.path()).contains("topsecret"))
            << entry.path().filename().string();
}

TEST_F(ProfileStoreTest, HandMadeProfileOfTheEarlierFormatLoads) {
    // Upper-case names, clear secrets, Windows paths, no sort-direction file.
    const fs::path f = profileFolder(3);
    const auto text = [](const char* s) {
        return project::EncodeValueRecord(rt::Value(QString(s)));
    };
    writeBytes(f / "3.dat", "\"Old\",\"shop.mdb\",\"1/2/2003\"\r\n");
    writeBytes(f / "EOUTPUTFILE.DAT", text("C:\\Inetpub\\wwwroot\\shop.asp"));
    writeBytes(f / "EMYSQLPASSWORDISP.DAT", text("clearpw"));
    writeBytes(f / "PASSWORD.DAT", text("sitepw"));
    writeBytes(f / "SQLSORT.DAT", text("ORDER BY [Name] DESC"));
    writeBytes(f / "EDSNNAME.DAT", text("PROVIDER=MSDASQL;DSN=old;UID=u;PWD=clearpw;"));
    writeBytes(f / "EFINALDSN.DAT", text("DSN=old;PWD=clearpw"));
    writeBytes(f / "ELISTOFFIELDS.DAT", "\"ID\",#FALSE#\r\n\"Name\",#TRUE#\r\n");
    forms::Unload(frm);
    forms::Load(frm);
    select(frm, 1);
    LoadProfile(frm);
    EXPECT_EQ(m.eOutputfile.Text(), "C:\\Inetpub\\wwwroot\\shop.asp");
    EXPECT_EQ(m.eMySqlpasswordISP.Text(), "clearpw");
    EXPECT_EQ(m.eDSNName.Text(), "PROVIDER=MSDASQL;DSN=old;UID=u;PWD=clearpw;");
    EXPECT_EQ(m.eFinalDSN.Text(), "DSN=old;PWD=clearpw");
    EXPECT_EQ(project::G.PASSWORD, "sitepw");
    EXPECT_TRUE(m.eSortDescending.Value());
    ASSERT_EQ(m.eListOfFields.ListCount(), 2);
    EXPECT_TRUE(m.eListOfFields.Selected(1));
    // Overwriting replaces the differently-cased files rather than twinning them.
    SaveProfile(frm, "Old", "shop.mdb", "KEY3");
    EXPECT_FALSE(fs::exists(f / "EOUTPUTFILE.DAT"));
    EXPECT_TRUE(fs::exists(f / "eOutputfile.dat"));
    EXPECT_EQ(frm.eSavedFilesListView.item(1).SubItem(2), "1/2/2003");
    // The clear secrets it read are written protected.
    for (const char* name : {"eDSNName.dat", "eFinalDSN.dat", "eMySqlpasswordISP.dat"})
        EXPECT_FALSE(fileBytes(f / name).contains("clearpw")) << name;
}

TEST_F(ProfileStoreTest, DamagedValuesAreSkippedAndNamedOnce) {
    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        const char* named;
    };
    rt::Table narrowStyle(3, 3);
    const std::vector<Case> cases = {
        {"truncated field table", "FieldInfo.dat",
         project::EncodeValueRecord(rt::Value(fieldTable(3, 5, "x"))).left(40), "FieldInfo"},
        {"style table of the wrong shape", "CSSStyle.dat",
         project::EncodeValueRecord(rt::Value(narrowStyle)), "CSSStyle"},
        {"text where a check box was", "eAllowAddRecords.dat",
         project::EncodeValueRecord(rt::Value(QString("1"))), "eAllowAddRecords"},
        {"unknown tag", "eOutputfile.dat", QByteArray::fromHex("4400"), "eOutputfile"},
        {"protected value that cannot be opened", "PASSWORD.dat",
         project::EncodeValueRecord(rt::Value(QString("vorn-protected:v1:AAAA"))), "PASSWORD"},
    };
    project::G.FieldsArray = fieldTable(1, 3, "f");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(platform::ProgramFolder() / "profiles");
        frm.eSavedFilesListView.clearItems();
        SaveProfile(frm, "P", "db", "NEW");
        writeBytes(profileFolder(0) / c.file, c.bytes);
        const rt::Table styleBefore = project::CSSStyle;
        const rt::Table infoBefore = project::FieldInfo;
        script.expectMsgBox(Title, QString(), forms::vbExclamation);
        LoadProfile(frm);
        script.verify();
        ASSERT_FALSE(script.seen().empty());
        // The damaged value alone, once: no sound value beside it.
        EXPECT_EQ(script.seen().back().text.section(QStringLiteral("\r\n"), 1).toStdString(),
                  c.named);
        EXPECT_EQ(project::EncodeValueRecord(rt::Value(project::CSSStyle)),
                  project::EncodeValueRecord(rt::Value(styleBefore)));
        EXPECT_EQ(project::EncodeValueRecord(rt::Value(project::FieldInfo)),
                  project::EncodeValueRecord(rt::Value(infoBefore)));
    }
}

TEST_F(ProfileStoreTest, CountsAreClampedAndMissingFilesRestoreEmpty) {
    project::FieldInfo = fieldTable(2, project::FieldSlot::Last, "i");
    m.eUniqueKeyManuel.setValue(1);
    project::OdbcFieldInfo = fieldTable(4, 3, "o");
    SaveProfile(frm, "P", "db", "NEW");
    writeBytes(profileFolder(0) / "FieldInfoCount.dat",
               project::EncodeValueRecord(rt::Value(int16_t(500))));
    writeBytes(profileFolder(0) / "OdbcFieldInfoCount.dat",
               project::EncodeValueRecord(rt::Value(int16_t(300))));
    fs::remove(profileFolder(0) / "eUniqueKeyManuel.dat");
    fs::remove(profileFolder(0) / "FieldInfo.dat");
    LoadProfile(frm);
    EXPECT_EQ(project::FieldInfoCount, 2);
    EXPECT_EQ(project::OdbcFieldInfoCount, 4);
    EXPECT_EQ(m.eUniqueKeyManuel.Value(), 0);
    EXPECT_EQ(project::FieldInfo.ubound1(), 2);
}

TEST_F(ProfileStoreTest, NumberingFollowsTheHighestNumberedFolder) {
    struct Case {
        std::vector<const char*> folders;
        std::optional<int> next;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{"0", "1", "5", "colorset", "old"}, 6},
        {{"007"}, 8},
        {{"99999", "2"}, 3},
        {{"32766"}, 32767},
        {{"32767"}, std::nullopt},
    };
    const fs::path root = testenv::tempDir();
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* d : c.folders)
            fs::create_directory(root / d);
        EXPECT_EQ(NextProfileNumber(root), c.next) << c.folders.size();
    }
    // A plain file named like a number is not a profile.
    fs::remove_all(root);
    fs::create_directories(root);
    writeBytes(root / "9", "x");
    EXPECT_EQ(NextProfileNumber(root), 0);
}

TEST_F(ProfileStoreTest, FullNumberRangeIsRefusedWithAMessage) {
    fs::create_directories(platform::ProgramFolder() / "profiles" / "32767");
    script.expectMsgBox(Title, QString(), forms::vbExclamation);
    SaveProfile(frm, "P", "db", "NEW");
    EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), 0);
}

TEST_F(ProfileStoreTest, DeleteRemovesOnlyAPlainProfileFolder) {
    const fs::path root = platform::ProgramFolder() / "profiles";
    const fs::path outside = testenv::tempDir();
    writeBytes(outside / "keep.dat", "keep");
    struct Case {
        const char* what;
        QString key;
        std::function<void()> make;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"plain profile", "KEY4", [&] { writeBytes(root / "4" / "4.dat", "\"x\"\r\n"); }, true},
        {"empty name", "KEY", [] {}, false},
        {"parent", "KEY..", [] {}, false},
        {"current", "KEY.", [] {}, false},
        {"colour folder", "KEYcolorset",
         [&] { writeBytes(root / "colorset" / "0" / "0.dat", "x"); }, false},
        {"path", "KEY../x", [] {}, false},
        {"linked folder", "KEY7", [&] { fs::create_directory_symlink(outside, root / "7"); },
         false},
        {"link inside", "KEY8",
         [&] {
             writeBytes(root / "8" / "8.dat", "x");
             fs::create_symlink(outside / "keep.dat", root / "8" / "link.dat");
         },
         false},
        {"folder inside", "KEY9",
         [&] {
             writeBytes(root / "9" / "9.dat", "x");
             writeBytes(root / "9" / "eFilename.dat", "x");
             fs::create_directories(root / "9" / "sub");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(root);
        c.make();
        frm.eSavedFilesListView.clearItems();
        frm.eSavedFilesListView.addItem(c.key, "x").setSelected(true);
        if (!c.deleted)
            script.expectMsgBox(Title, QString(), forms::vbExclamation);
        DeleteProfile(frm);
        script.verify();
        EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), c.deleted ? 0 : 1);
        EXPECT_EQ(fileBytes(outside / "keep.dat"), QByteArray("keep"));
    }
    EXPECT_FALSE(fs::exists(root / "4"));
    EXPECT_TRUE(fs::exists(root / "colorset" / "0" / "0.dat"));
    EXPECT_TRUE(fs::is_symlink(root / "8" / "link.dat"));
    // Nothing is removed from a folder that cannot be removed whole.
    EXPECT_TRUE(fs::exists(root / "8" / "8.dat"));
    EXPECT_TRUE(fs::exists(root / "9" / "9.dat"));
    EXPECT_TRUE(fs::exists(root / "9" / "eFilename.dat"));
}

TEST_F(ProfileStoreTest, AFolderWithoutItsHeaderIsNotOpened) {
    m.eConvertODBCdatabaseRadio.setValue(true);
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"emptied",
         [&] {
             for (const auto& e : fs::directory_iterator(profileFolder(0)))
                 fs::remove(e.path());
         }},
        {"removed", [&] { fs::remove_all(profileFolder(0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(profileFolder(0));
        frm.eSavedFilesListView.clearItems();
        m.eOutputfile.setText("/srv/shop/shop.asp");
        SaveProfile(frm, "Shop", "db", "NEW");
        c.damage();
        m.eOutputfile.setText("/srv/other/other.asp");
        select(frm, 1);
        script.expectMsgBox(Title,
                            QStringLiteral("The profile \"Shop\" was not opened: the folder %1 "
                                           "holds no file 0.dat.")
                                .arg(QString::fromStdString(profileFolder(0).string())),
                            forms::vbExclamation);
        LoadProfile(frm);
        script.verify();
        EXPECT_EQ(m.eOutputfile.Text(), "/srv/other/other.asp");
        EXPECT_TRUE(m.eConvertODBCdatabaseRadio.Value());
    }
}

TEST_F(ProfileStoreTest, SaveFailureLeavesNoHalfProfile) {
    // A text too long for a record fails before anything is written.
    project::G.HeaderStr = QString(70000, QLatin1Char('x'));
    script.expectMsgBox(Title, QString(), forms::vbExclamation);
    SaveProfile(frm, "P", "db", "NEW");
    script.verify();
    EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), 0);
    EXPECT_FALSE(fs::exists(profileFolder(0)));
    project::G.HeaderStr = "ok";
    // A profile root that is a file: the folder cannot be made.
    writeBytes(platform::ProgramFolder() / "profiles", "not a folder");
    script.expectMsgBox(Title, QString(), forms::vbExclamation);
    SaveProfile(frm, "P", "db", "NEW");
    script.verify();
    EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), 0);
    fs::remove(platform::ProgramFolder() / "profiles");
}

TEST_F(ProfileStoreTest, SaveStoppedAtAnyFileLeavesThePreviousProfileWhole) {
    const auto contents = [](const fs::path& folder) {
        std::map<std::string, QByteArray> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = fileBytes(entry.path());
        return files;
    };
    setProject({Source::Odbc, &frmMain::eDSNisAString, &frmMain::eDateFormatUS, false, "A"},
               std::nullopt);
    const QStringList before = ProjectSnapshot(m, *design);
    SaveProfile(frm, "Previous", "a.mdb", "NEW");
    const auto previous = contents(profileFolder(0));
    setProject({Source::MySql, &frmMain::eDSNisMYSql, &frmMain::eDATEmySQLserver, true, "B"},
               std::nullopt);
    const QStringList other = ProjectSnapshot(m, *design);
    ASSERT_NE(other, before);

    // Every file of the save, and the step after the last one (the swap).
    for (std::size_t stop = 0; stop <= previous.size(); ++stop) {
        SCOPED_TRACE(stop);
        platform::testing::beforeFolderStep = [stop](std::size_t step) {
            if (step == stop)
                throw rt::Error(rt::Error::PathFileAccess, QStringLiteral("disk full"));
        };
        script.expectMsgBox(Title, QString(), forms::vbExclamation);
        select(frm, 1);
        SaveProfile(frm, "Previous", "a.mdb", "KEY0");
        // A new profile stopped the same way leaves no folder (a few steps will do).
        if (stop == 0 || stop == previous.size() / 2 || stop == previous.size()) {
            script.expectMsgBox(Title, QString(), forms::vbExclamation);
            SaveProfile(frm, "New", "b.mdb", "NEW");
        }
        platform::testing::beforeFolderStep = nullptr;
        script.verify();
        ASSERT_EQ(frm.eSavedFilesListView.ItemCount(), 1);
        EXPECT_FALSE(fs::exists(profileFolder(1)));
        ASSERT_EQ(contents(profileFolder(0)), previous);
    }
    select(frm, 1);
    LoadProfile(frm);
    EXPECT_EQ(ProjectSnapshot(m, *design), before);
    // Not stopped, the save replaces the profile whole.
    setProject({Source::MySql, &frmMain::eDSNisMYSql, &frmMain::eDATEmySQLserver, true, "B"},
               std::nullopt);
    SaveProfile(frm, "Previous", "a.mdb", "KEY0");
    setProject({Source::Odbc, &frmMain::eDSNisAString, &frmMain::eDateFormatUS, false, "A"},
               std::nullopt);
    LoadProfile(frm);
    EXPECT_EQ(ProjectSnapshot(m, *design), other);
}

// Where renames cannot exchange folders (NFS, many FUSE file systems) a save
// goes in steps. One ended by a crash while the old profile was set aside
// leaves that profile to be listed, opened, numbered, deleted and saved as
// before.
TEST_F(ProfileStoreTest, SavesWhereRenamesCannotExchangeFolders) {
    struct Plain {
        Plain() {
            platform::testing::plainFileSystem =
                platform::testing::PlainFileSystem{platform::ProgramFolder(), true};
        }
        ~Plain() { platform::testing::plainFileSystem.reset(); }
    } plain;
    const Project a{Source::Odbc, &frmMain::eDSNisAString, &frmMain::eDateFormatUS, false, "A"};
    const Project b{Source::MySql, &frmMain::eDSNisMYSql, &frmMain::eDATEmySQLserver, true, "B"};
    const fs::path root = platform::ProgramFolder() / "profiles";
    const fs::path folder = profileFolder(0);
    const auto relist = [&] {
        forms::Unload(frm);
        forms::Load(frm);
    };
    setProject(a, std::nullopt);
    const QStringList before = ProjectSnapshot(m, *design);
    setProject(b, std::nullopt);
    const QStringList other = ProjectSnapshot(m, *design);

    // Saves, new and overwriting, of both kinds.
    SaveColorProfile(colours, "Blue", "a.mdb", "NEW");
    SaveColorProfile(colours, "Blue", "b.mdb", "KEY0");
    EXPECT_TRUE(fileBytes(root / "colorset" / "0" / "0.dat").startsWith("\"Blue\",\"b.mdb\""));
    SaveProfile(frm, "Previous", "a.mdb", "NEW");
    setProject(a, std::nullopt);
    SaveProfile(frm, "Previous", "a.mdb", "KEY0");
    setProject(b, std::nullopt);
    LoadProfile(frm);
    EXPECT_EQ(ProjectSnapshot(m, *design), before);

    const struct {
        const char* what;
        std::function<void()> act, check;
    } cases[] = {
        {"listed", relist,
         [&] {
             ASSERT_EQ(frm.eSavedFilesListView.ItemCount(), 1);
             EXPECT_EQ(frm.eSavedFilesListView.item(1).Text(), "Previous");
         }},
        {"opened", [&] { LoadProfile(frm); },
         [&] { EXPECT_EQ(ProjectSnapshot(m, *design), before); }},
        {"numbered", [&] { SaveProfile(frm, "New", "b.mdb", "NEW"); },
         [&] {
             EXPECT_TRUE(fs::exists(profileFolder(1)));
             select(frm, 1);
             LoadProfile(frm);
             EXPECT_EQ(ProjectSnapshot(m, *design), before);
         }},
        {"deleted", [&] { DeleteProfile(frm); },
         [&] {
             relist();
             EXPECT_EQ(frm.eSavedFilesListView.ItemCount(), 0);
             EXPECT_FALSE(fs::exists(folder));
         }},
        {"saved again",
         [&] {
             setProject(b, std::nullopt);
             SaveProfile(frm, "Previous", "a.mdb", "KEY0");
         },
         [&] {
             setProject(a, std::nullopt);
             LoadProfile(frm);
             EXPECT_EQ(ProjectSnapshot(m, *design), other);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        relist();
        setProject(a, std::nullopt);
        SaveProfile(frm, "Previous", "a.mdb", "NEW");
        setProject(b, std::nullopt);
        const int stopped = testenv::ExitStatusInChild([&] {
            platform::testing::beforeFolderStep = [&](std::size_t) {
                if (!fs::exists(folder))
                    ::_exit(3);
            };
            SaveProfile(frm, "Previous", "a.mdb", "KEY0");
        });
        ASSERT_EQ(stopped, 3);
        ASSERT_FALSE(fs::exists(folder));
        c.act();
        c.check();
        script.verify();
        EXPECT_FALSE(fs::exists(root / ".0.old"));
    }
}

TEST_F(ProfileStoreTest, ColourProfilesSaveOpenAndDelete) {
    project::CSSStyle(1, 1) = rt::Value(QString("first"));
    SaveColorProfile(colours, "Blue", "shop.mdb", "NEW");
    const fs::path folder = platform::ProgramFolder() / "profiles" / "colorset" / "0";
    EXPECT_TRUE(fs::exists(folder / "0.dat"));
    EXPECT_TRUE(fs::exists(folder / "CSSStyle.dat"));
    project::CSSStyle(1, 1) = rt::Value(QString("changed"));
    LoadColorProfile(colours);
    EXPECT_EQ(project::CSSStyle(1, 1).toString(), "first");
    // Overwrite keeps description and date, takes the new label.
    SaveColorProfile(colours, "Blue", "other.mdb", "KEY0");
    EXPECT_TRUE(fileBytes(folder / "0.dat").startsWith("\"Blue\",\"other.mdb\""));
    DeleteColorProfile(colours);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(colours.eSavedFilesListView.ItemCount(), 0);
}

// Background pictures are copied onto the web server at Create: a profile
// that names anything but a picture file has that path cleared, and says so.
TEST_F(ProfileStoreTest, ProfilesClearBackgroundPicturesThatAreNoPictures) {
    const fs::path pics = testenv::tempDir();
    testenv::writeBytes(pics / "back.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4));
    testenv::writeBytes(pics / "secret.key", QByteArray("0123456789abcdef"));
    const QString picture = testenv::text(pics / "back.jpg");
    const QString secret = testenv::text(pics / "secret.key");
    const struct {
        const char* what;
        std::function<void()> save, load;
    } cases[] = {
        {"project profile", [&] { SaveProfile(frm, "P", "db", "NEW"); },
         [&] {
             select(frm, frm.eSavedFilesListView.ItemCount());
             LoadProfile(frm);
         }},
        {"colour profile", [&] { SaveColorProfile(colours, "C", "db", "NEW"); },
         [&] { LoadColorProfile(colours); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project::CSSStyle(1, project::BackgroundPicture) = picture;
        project::CSSStyle(2, project::BackgroundPicture) = secret;
        c.save();
        project::CSSStyle(1, project::BackgroundPicture) = QString();
        script.expectMsgBox(QStringLiteral("VORN Profile"), QString(),
                            forms::vbExclamation | forms::vbOKOnly);
        c.load();
        script.verify();
        EXPECT_EQ(project::CSSStyle(1, project::BackgroundPicture).toString(), picture);
        EXPECT_EQ(project::CSSStyle(2, project::BackgroundPicture).toString(), QString());
        ASSERT_FALSE(script.seen().empty());
        EXPECT_TRUE(script.seen().back().text.contains(secret));
        EXPECT_FALSE(script.seen().back().text.contains(picture));
    }
}
