/*
 * Tests the options window, where a tree of groups and settings drives one edit box bound to the
 * chosen node. Edits go into a per-window working copy of fourteen values. Apply and OK write that
 * copy to the INI settings file, OK also unloads the window, and Cancel drops the copy. Helpers
 * read the settings file directly, so tests can tell stored from absent and compare raw text with
 * what GetOption and GetProtectedAppSetting return. Every option key is removed before and after
 * each test.
 */
#include "project/Options.h"
#include "workbench/frmOptions.h"

#include "forms/testing/ScriptedInteraction.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "support/TestEnv.h"
#include "workbench/StartBrowser.h"
#include "workbench/frmMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using forms::testing::ScriptedInteraction;
using workbench::frmOptions;

namespace {

// Removes each key listed by OptionKeys from the settings section, then syncs so the next reader
// sees the removal.
void forgetOptions() {
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    for (const QString& key : project::OptionKeys())
        s.remove(platform::SettingsSection + QLatin1Char('/') + key);
    s.sync();
}

// Returns the text exactly as written in the file, without the protected-setting decoding, or an
// empty string when the key is absent.
QString rawStored(const QString& key) {
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    return s.value(platform::SettingsSection + QLatin1Char('/') + key).toString();
}

// Separates an absent key from one stored empty; this matters for USERNAME and PASSWORD, whose
// defaults are empty.
bool isStored(const QString& key) {
    QSettings s(QString::fromStdString(platform::SettingsFile(platform::AppTitle).string()),
                QSettings::IniFormat);
    return s.contains(platform::SettingsSection + QLatin1Char('/') + key);
}

// The default for both path options: the home folder with a trailing slash.
QString home() {
    return QDir::homePath() + QLatin1Char('/');
}

// What a click on a node does: the node becomes the selected one, then the
// handler runs.
void choose(frmOptions& f, const QString& key) {
    // An ASSERT inside this void helper returns only from the helper; the calling test goes on
    // running.
    forms::TreeNode* node = f.TreeViewOptions.node(key);
    ASSERT_NE(node, nullptr) << key.toStdString();
    f.TreeViewOptions.setSelectedItem(node);
    f.TreeViewOptions.NodeClick.raise(*node);
}

// static_cast assumes that eEnterValue's widget is a QLineEdit; password echo mode counts as
// masked.
bool masked(const frmOptions& f) {
    return static_cast<QLineEdit*>(f.eEnterValue.widget())->echoMode() == QLineEdit::Password;
}

// Clearing the option keys in both SetUp and TearDown keeps a value saved by one test from showing
// as stored in the next.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { forgetOptions(); }
    void TearDown() override { forgetOptions(); }
    ScriptedInteraction script;
};

// The tree has exactly these 20 nodes in this order, with each group as a root and every node
// expanded. Before any choice the edit box is hidden and disabled, and Apply is off while OK and
// Cancel are on.
TEST_F(OptionsTest, TreeCaptionAndDesignState) {
    frmOptions f;
    forms::Load(f);
    EXPECT_EQ(f.Caption(), QStringLiteral("VORN Ordwell converter 6.0"));

    struct Node {
        const char* key;
        const char* text;
        const char* parent; // empty: a root
    };
    const std::vector<Node> expected = {
        {"PROG", "Program options", ""},
        {"DATABASEPATHSOURCE", "Source database path", "PROG"},
        {"DATABASEPATHDESTION", "ASP file destination path", "PROG"},
        {"FORM", "HTML form options", ""},
        {"TEXTAREAHEIGHT", "Text area Height", "FORM"},
        {"TEXTAREAWIDTH", "Text area width", "FORM"},
        {"TABLE", "Table options", ""},
        {"TABLEBORDER", "Table border", "TABLE"},
        {"CELLPADDING", "Cell padding", "TABLE"},
        {"CELLSPACING", "Cell spacing", "TABLE"},
        {"SERVER", "ASP Server options", ""},
        {"DEFAULTDOC", "Server default pagename", "SERVER"},
        {"HOMEURL", "Homepage start page", "SERVER"},
        {"SERVERURL", "Location of asp file on the www server", "SERVER"},
        {"currencyvar", "Label on the currency ", "SERVER"},
        {"PASS", "Password options", ""},
        {"USERNAME", "User name", "PASS"},
        {"PASSWORD", "Password", "PASS"},
        {"LIST", "Search and listpage options", ""},
        {"DEFAULTSHOWRECS", "Default shown records per page", "LIST"},
    };
    ASSERT_EQ(f.TreeViewOptions.NodeCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // node(int) counts from 1, hence i + 1.
        const forms::TreeNode& n = f.TreeViewOptions.node(static_cast<int>(i) + 1);
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(n.Key(), QString::fromLatin1(expected[i].key));
        EXPECT_EQ(n.Text(), QString::fromLatin1(expected[i].text));
        EXPECT_EQ(n.Parent() ? n.Parent()->Key() : QString(),
                  QString::fromLatin1(expected[i].parent));
        EXPECT_TRUE(n.Expanded());
    }
    EXPECT_EQ(f.TreeViewOptions.ToolTipText(),
              QStringLiteral("Select the parameter you want to change"));
    EXPECT_FALSE(f.eEnterValue.Visible());
    EXPECT_FALSE(f.eEnterValue.Enabled());
    EXPECT_TRUE(f.cmdOK.Enabled());
    EXPECT_TRUE(f.cmdCancel.Enabled());
    EXPECT_FALSE(f.cmdApply.Enabled());
    EXPECT_EQ(f.cmdOK.Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(f.cmdCancel.Caption(), QStringLiteral("&Cancel"));
    EXPECT_EQ(f.cmdApply.Caption(), QStringLiteral("&Apply"));
}

// With an empty store, the working copy matches OptionDefault for all fourteen keys and none is
// stored. OK writes every key, including unchanged defaults and the empty user name and password,
// then unloads the window.
TEST_F(OptionsTest, EmptyStoreShowsDefaultsAndOkStoresAllFourteen) {
    frmOptions f;
    forms::Load(f);
    const std::vector<std::pair<const char*, QString>> defaults = {
        {"DATABASEPATHSOURCE", home()},
        {"DATABASEPATHDESTION", home()},
        {"TEXTAREAHEIGHT", "3"},
        {"TEXTAREAWIDTH", "30"},
        {"TABLEBORDER", "0"},
        {"CELLPADDING", "0"},
        {"CELLSPACING", "0"},
        {"DEFAULTDOC", "default.asp"},
        {"HOMEURL", platform::ProductWebSite},
        {"SERVERURL", platform::ProductWebSite},
        {"currencyvar", "EUR"},
        {"USERNAME", ""},
        {"PASSWORD", ""},
        {"DEFAULTSHOWRECS", "5"},
    };
    // Keeps the list in step with the fourteen keys the test name promises.
    ASSERT_EQ(defaults.size(), 14u);
    for (const auto& [key, value] : defaults) {
        SCOPED_TRACE(key);
        EXPECT_EQ(f.workingCopy(QString::fromLatin1(key)), value);
        EXPECT_EQ(project::OptionDefault(QString::fromLatin1(key)), value);
        EXPECT_FALSE(isStored(QString::fromLatin1(key)));
    }
    // Every setting node shows its default in the edit box.
    for (const auto& [key, value] : defaults) {
        // Each choice rebinds the box, so its text is that key's working-copy value.
        choose(f, QString::fromLatin1(key));
        EXPECT_EQ(f.eEnterValue.Text(), value) << key;
    }

    f.cmdOK.setValue(true);
    // OK unloads the window even though nothing was edited.
    EXPECT_FALSE(f.Loaded());
    for (const auto& [key, value] : defaults) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(isStored(QString::fromLatin1(key)));
        EXPECT_EQ(project::GetOption(QString::fromLatin1(key)), value);
    }
}

// A stored "2" shows in place of the default "0". Choosing a setting puts its node text on the
// label and enables the box and Apply, except for DEFAULTDOC, which leaves Apply off. Choosing a
// group hides and disables the box and turns Apply off.
TEST_F(OptionsTest, ChoosingNodes) {
    platform::SaveAppSetting(QStringLiteral("TABLEBORDER"), QStringLiteral("2"));
    frmOptions f;
    forms::Load(f);

    choose(f, QStringLiteral("TABLEBORDER"));
    EXPECT_EQ(f.eEnterValueLabel.Caption(), QStringLiteral("Table border"));
    EXPECT_EQ(f.eEnterValue.Text(), QStringLiteral("2"));
    EXPECT_TRUE(f.eEnterValue.Visible());
    EXPECT_TRUE(f.eEnterValue.Enabled());
    EXPECT_TRUE(f.eEnterValueLabel.Visible());
    EXPECT_TRUE(f.cmdApply.Enabled());
    EXPECT_FALSE(masked(f));

    // The start page name leaves Apply off.
    choose(f, QStringLiteral("DEFAULTDOC"));
    EXPECT_EQ(f.eEnterValue.Text(), QStringLiteral("default.asp"));
    EXPECT_TRUE(f.eEnterValue.Visible());
    EXPECT_FALSE(f.cmdApply.Enabled());

    // The password is masked only while it is the chosen setting.
    choose(f, QStringLiteral("PASSWORD"));
    EXPECT_TRUE(masked(f));
    EXPECT_TRUE(f.cmdApply.Enabled());
    choose(f, QStringLiteral("USERNAME"));
    EXPECT_FALSE(masked(f));

    // A group hides the edit box, and nothing changes.
    choose(f, QStringLiteral("TABLE"));
    EXPECT_EQ(f.eEnterValueLabel.Caption(), QStringLiteral("Table options"));
    EXPECT_TRUE(f.eEnterValue.Text().isEmpty());
    EXPECT_FALSE(f.eEnterValue.Visible());
    EXPECT_FALSE(f.eEnterValue.Enabled());
    EXPECT_FALSE(f.cmdApply.Enabled());
    // Choosing nodes never writes to the working copy, so each key still equals GetOption, which
    // is either the default or the stored "2".
    for (const QString& key : project::OptionKeys())
        EXPECT_EQ(f.workingCopy(key), project::GetOption(key)) << key.toStdString();
}

// Text typed into the box goes only to the node chosen at that moment. Values are kept as typed
// and reach the store only through OK or Apply.
TEST_F(OptionsTest, EditsGoToTheChosenSettingOnly) {
    frmOptions f;
    forms::Load(f);
    choose(f, QStringLiteral("CELLPADDING"));
    f.eEnterValue.setText(QStringLiteral("4"));
    choose(f, QStringLiteral("CELLSPACING"));
    f.eEnterValue.setText(QStringLiteral("x y"));
    EXPECT_EQ(f.workingCopy(QStringLiteral("CELLPADDING")), QStringLiteral("4"));
    // Values are not checked.
    EXPECT_EQ(f.workingCopy(QStringLiteral("CELLSPACING")), QStringLiteral("x y"));
    // Nothing is stored before OK or Apply.
    EXPECT_FALSE(isStored(QStringLiteral("CELLPADDING")));
    // Coming back shows the edited working copy.
    choose(f, QStringLiteral("CELLPADDING"));
    EXPECT_EQ(f.eEnterValue.Text(), QStringLiteral("4"));
}

// On Apply, a path ending in neither "/" nor "\\" gets a "/" added, so "/data" becomes "/data/"
// and "D:\\data" becomes "D:\\data/". A trailing backslash is kept as it is. An empty path falls
// back to home().
TEST_F(OptionsTest, PathOptionsEndInASeparator) {
    struct Case {
        const char* typed;
        QString stored;
    };
    const std::vector<Case> cases = {
        {"/data", "/data/"},
        {"/data/", "/data/"},
        // A value kept by an older version ends in the other separator.
        {"D:\\data\\", "D:\\data\\"},
        {"D:\\data", "D:\\data/"},
        // An emptied path falls back to the built-in folder.
        {"", home()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh window per case keeps the previous case's working copy out of this one.
        frmOptions f;
        forms::Load(f);
        for (const char* key : {"DATABASEPATHSOURCE", "DATABASEPATHDESTION"}) {
            choose(f, QString::fromLatin1(key));
            f.eEnterValue.setText(QString::fromLatin1(c.typed));
        }
        // Apply writes the store but leaves the window loaded.
        f.cmdApply.setValue(true);
        EXPECT_TRUE(f.Loaded());
        for (const char* key : {"DATABASEPATHSOURCE", "DATABASEPATHDESTION"}) {
            EXPECT_EQ(rawStored(QString::fromLatin1(key)), c.stored) << key;
            // The working copy keeps the separator; Apply again stores the same.
            EXPECT_EQ(f.workingCopy(QString::fromLatin1(key)), c.stored) << key;
        }
        // The second Apply shows that the separator is not added twice.
        f.cmdApply.setValue(true);
        EXPECT_EQ(rawStored(QStringLiteral("DATABASEPATHSOURCE")), c.stored);
        forms::Unload(f);
    }
}

// After Apply the box is still bound to DEFAULTSHOWRECS, so typing "25" edits the same setting,
// and OK stores it and unloads.
TEST_F(OptionsTest, ApplyKeepsTheWindowAndLaterEditsGoOn) {
    frmOptions f;
    forms::Load(f);
    choose(f, QStringLiteral("DEFAULTSHOWRECS"));
    f.eEnterValue.setText(QStringLiteral("20"));
    f.cmdApply.setValue(true);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(rawStored(QStringLiteral("DEFAULTSHOWRECS")), QStringLiteral("20"));
    f.eEnterValue.setText(QStringLiteral("25"));
    f.cmdOK.setValue(true);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(rawStored(QStringLiteral("DEFAULTSHOWRECS")), QStringLiteral("25"));
}

// Cancel unloads without writing: the stored HOMEURL is unchanged and no other key appears. A new
// window builds its working copy from the store, not from the cancelled edits.
TEST_F(OptionsTest, CancelDropsTheEdits) {
    platform::SaveAppSetting(QStringLiteral("HOMEURL"), QStringLiteral("http://home.example/"));
    {
        frmOptions f;
        forms::Load(f);
        choose(f, QStringLiteral("HOMEURL"));
        f.eEnterValue.setText(QStringLiteral("http://other.example/"));
        f.cmdCancel.setValue(true);
        EXPECT_FALSE(f.Loaded());
    }
    EXPECT_EQ(rawStored(QStringLiteral("HOMEURL")), QStringLiteral("http://home.example/"));
    EXPECT_FALSE(isStored(QStringLiteral("TABLEBORDER")));
    frmOptions again;
    forms::Load(again);
    choose(again, QStringLiteral("HOMEURL"));
    EXPECT_EQ(again.eEnterValue.Text(), QStringLiteral("http://home.example/"));
}

// Apply stays disabled for DEFAULTDOC, but OK still saves its working-copy value.
TEST_F(OptionsTest, DefaultDocIsSavedByOk) {
    frmOptions f;
    forms::Load(f);
    choose(f, QStringLiteral("DEFAULTDOC"));
    f.eEnterValue.setText(QStringLiteral("start.asp"));
    EXPECT_FALSE(f.cmdApply.Enabled());
    f.cmdOK.setValue(true);
    EXPECT_EQ(project::GetOption(QStringLiteral("DEFAULTDOC")), QStringLiteral("start.asp"));
}

// The password is written in protected form. The raw text is not empty and does not contain the
// typed value, while GetProtectedAppSetting, GetOption and a new window's working copy all give
// the plain text back.
TEST_F(OptionsTest, PasswordIsStoredProtected) {
    {
        frmOptions f;
        forms::Load(f);
        choose(f, QStringLiteral("USERNAME"));
        f.eEnterValue.setText(QStringLiteral("admin"));
        choose(f, QStringLiteral("PASSWORD"));
        f.eEnterValue.setText(QStringLiteral("s3cret pass"));
        f.cmdOK.setValue(true);
    }
    // The inner scope has destroyed the first window, so these reads see only what OK wrote.
    const QString raw = rawStored(QStringLiteral("PASSWORD"));
    EXPECT_FALSE(raw.isEmpty());
    EXPECT_FALSE(raw.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(platform::GetProtectedAppSetting(QStringLiteral("PASSWORD")),
              QStringLiteral("s3cret pass"));
    EXPECT_EQ(project::GetOption(QStringLiteral("PASSWORD")), QStringLiteral("s3cret pass"));
    // The user name is an ordinary value.
    EXPECT_EQ(rawStored(QStringLiteral("USERNAME")), QStringLiteral("admin"));

    frmOptions again;
    forms::Load(again);
    EXPECT_EQ(again.workingCopy(QStringLiteral("PASSWORD")), QStringLiteral("s3cret pass"));
}

// A password stored as plain text still loads as plain text into the working copy. OK rewrites it
// in protected form, so the raw text changes while the protected read still gives "legacy".
TEST_F(OptionsTest, PasswordStoredInClearByAnOlderRunIsReadAndProtectedAtTheNextSave) {
    platform::SaveAppSetting(QStringLiteral("PASSWORD"), QStringLiteral("legacy"));
    frmOptions f;
    forms::Load(f);
    EXPECT_EQ(f.workingCopy(QStringLiteral("PASSWORD")), QStringLiteral("legacy"));
    f.cmdOK.setValue(true);
    EXPECT_NE(rawStored(QStringLiteral("PASSWORD")), QStringLiteral("legacy"));
    EXPECT_EQ(platform::GetProtectedAppSetting(QStringLiteral("PASSWORD")),
              QStringLiteral("legacy"));
}

// Pointing XDG_CONFIG_HOME below a plain file makes the settings folder impossible to create. OK
// then shows an exclamation message and the window stays loaded. The variable is restored right
// after the click, before the check, so a failed EXPECT does not leave it changed.
TEST_F(OptionsTest, AStoreThatCannotBeWrittenIsReportedAndTheWindowStays) {
    frmOptions f;
    forms::Load(f);
    // A config folder below a plain file cannot be created, even by root.
    const auto blocker = testenv::tempDir() / "blocker";
    {
        QFile file(QString::fromStdString(blocker.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((blocker / "config").string()));
    script.expectMsgBox(QStringLiteral("Options not saved, on frmOptions"), QString(),
                        forms::vbExclamation);
    f.cmdOK.setValue(true);
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_TRUE(f.Loaded());
}

// The options menu opens the window modally, and OK inside the callback stores the new currency
// label. The second opening builds its working copy from the store, showing "USD", and Cancel
// closes it.
TEST_F(OptionsTest, OpenedModallyFromTheMainWindow) {
    workbench::frmMain m;
    forms::Load(m);
    script.expectModal(QStringLiteral("frmOptions"), [](forms::Form& w) {
        auto& f = dynamic_cast<frmOptions&>(w);
        choose(f, QStringLiteral("currencyvar"));
        f.eEnterValue.setText(QStringLiteral("USD"));
        f.cmdOK.setValue(true);
    });
    m.mnuProgramoptions.click();
    script.verify();
    EXPECT_EQ(project::GetOption(QStringLiteral("currencyvar")), QStringLiteral("USD"));

    // The next opening starts from the store again.
    script.expectModal(QStringLiteral("frmOptions"), [](forms::Form& w) {
        auto& f = dynamic_cast<frmOptions&>(w);
        EXPECT_EQ(f.workingCopy(QStringLiteral("currencyvar")), QStringLiteral("USD"));
        f.cmdCancel.setValue(true);
    });
    m.mnuProgramoptions.click();
}

} // namespace
