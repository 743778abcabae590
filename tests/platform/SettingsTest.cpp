/*
 * Tests the INI-backed settings store. It covers where each application's file lives, whether any
 * text survives a trip through the file, and how absent values fall back to defaults. It also
 * covers protected values, which are stored behind a "vorn-protected:v1:" prefix and opened with a
 * 32-byte key file beside the INI files, and a SettingsBatch that holds writes until commit. The
 * fixture gives every test its own temporary XDG_CONFIG_HOME. Failed writes are expected as
 * rt::Error with PathFileAccess.
 */
#include "platform/Settings.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

using testenv::ScopedEnv;

// An unopenable or missing file yields an empty array, so "does not contain" checks also hold when
// no file exists.
QByteArray fileBytes(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the exact bytes with no text translation, for hand-made INI files and damaged key files.
void writeBytes(const fs::path& p, const QByteArray& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.constData(), std::streamsize(bytes.size()));
}

// Every test gets a config folder of its own, hence its own key.
class SettingsTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so config exists before env points XDG_CONFIG_HOME
    // at it.
    fs::path config = testenv::tempDir(QStringLiteral("vorn-config"));
    ScopedEnv env{"XDG_CONFIG_HOME", config.string()};
    // The space in the name must appear unchanged in the file name "Test App.ini".
    const QString app = QStringLiteral("Test App");
    const QString section = QStringLiteral("Settings");
};

// The tests search the file for this text's UTF-8 bytes and for its "s3cr3t" part, to show that
// neither is ever written in clear.
const QString Secret = QStringLiteral("s3cr3t-Pässwörd;PWD={x}");

} // namespace

// AppTitle selects "VORN 6.0.ini", and the App helpers write into its "Settings" section, as the
// raw bytes show.
TEST_F(SettingsTest, StoresInOneIniFilePerApplicationUnderTheConfigFolder) {
    EXPECT_EQ(SettingsFolder(), config / "vorn");
    EXPECT_EQ(SettingsFile(AppTitle), config / "vorn" / "VORN 6.0.ini");
    SaveAppSetting(QStringLiteral("eFilename"), QStringLiteral("nwind.mdb"));
    const QByteArray ini = fileBytes(config / "vorn" / "VORN 6.0.ini");
    EXPECT_TRUE(ini.contains("[Settings]")) << ini.constData();
    EXPECT_TRUE(ini.contains("eFilename=nwind.mdb")) << ini.constData();
    EXPECT_EQ(GetAppSetting(QStringLiteral("eFilename")), QStringLiteral("nwind.mdb"));
}

// Moving XDG_CONFIG_HOME in the middle of a test redirects reads and writes at once. The value
// saved under the first folder is not seen, and the next save creates the file under the new
// folder.
TEST_F(SettingsTest, FollowsTheEnvironmentAtEveryCall) {
    SaveSetting(app, section, QStringLiteral("k"), QStringLiteral("first"));
    const fs::path other = testenv::tempDir(QStringLiteral("vorn-config"));
    ScopedEnv moved("XDG_CONFIG_HOME", other.string());
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("k"), QStringLiteral("none")),
              QStringLiteral("none"));
    SaveSetting(app, section, QStringLiteral("k"), QStringLiteral("second"));
    EXPECT_TRUE(fs::exists(other / "vorn" / "Test App.ini"));
}

// An empty or relative XDG_CONFIG_HOME is ignored in favour of HOME/.config/vorn.
TEST_F(SettingsTest, ConfigFolderDefaultsToDotConfigInHome) {
    const fs::path home = testenv::tempDir(QStringLiteral("vorn-home"));
    ScopedEnv h("HOME", home.string());
    for (const char* value : {"", "relative/config"}) {
        ScopedEnv x("XDG_CONFIG_HOME", value);
        EXPECT_EQ(SettingsFolder(), home / ".config" / "vorn") << value;
    }
}

// The table holds text that INI syntax could misread: commas, quotes, ';' and '#', leading '@'
// forms, brackets, backslashes, control characters, surrounding spaces, non-ASCII, and a
// 3000-character value ending in a comma. Each must come back identical.
TEST_F(SettingsTest, AnyTextRoundTripsThroughTheFile) {
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("a,b"),
        QStringLiteral("a, b, c"),
        QStringLiteral(","),
        QStringLiteral("\"quoted\""),
        QStringLiteral("\"a,b\""),
        QStringLiteral("it's"),
        QStringLiteral("semi;colon"),
        QStringLiteral("DSN=x;UID=y;PWD=z"),
        QStringLiteral("key=value"),
        QStringLiteral("@leading"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("@ByteArray(abc)"),
        QStringLiteral("@Variant(\\0\\0\\0\\x7f)"),
        QStringLiteral("C:\\"),
        QStringLiteral("C:\\Inet\\myweb\\test.asp"),
        QStringLiteral("\\\\server\\share"),
        QStringLiteral("trailing\\"),
        QStringLiteral("line1\nline2"),
        QStringLiteral("cr\r\nlf\r\n"),
        QStringLiteral("tab\there"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral(" "),
        QStringLiteral("\x01"
                       "ab"),
        QStringLiteral("# not a comment"),
        QStringLiteral("; not a comment"),
        QStringLiteral("[not a section]"),
        QStringLiteral("%41%20"),
        QStringLiteral("True"),
        QStringLiteral("0"),
        QStringLiteral("12420"),
        QStringLiteral("Grüße, Ünïcødé € ß"),
        QStringLiteral("日本語のテキスト"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80"),
        QString(3000, QLatin1Char('x')) + QLatin1Char(','),
    };
    for (int i = 0; i < int(std::size(texts)); ++i)
        SaveSetting(app, section, QStringLiteral("v%1").arg(i), texts[i]);

    // Read back through this process's cache and from a copy of the file that
    // has never been parsed, so the file format itself is what is tested.
    fs::copy_file(SettingsFile(app), SettingsFile(QStringLiteral("Copy")));
    for (int i = 0; i < int(std::size(texts)); ++i) {
        const QString key = QStringLiteral("v%1").arg(i);
        const QString dflt = QStringLiteral("<default>");
        // Both reads must agree: the one through the saving process and the one from the untouched
        // copy.
        EXPECT_EQ(GetSetting(app, section, key, dflt), texts[i]) << i;
        EXPECT_EQ(GetSetting(QStringLiteral("Copy"), section, key, dflt), texts[i])
            << i << ": " << texts[i].toStdString();
    }
}

// Hand-written files follow plain INI conventions. An unquoted comma list stays one string,
// surrounding quotes are removed, doubled backslashes read as one, and spaces around key and value
// are trimmed.
TEST_F(SettingsTest, HandWrittenValuesReadAsTheirText) {
    writeBytes(SettingsFile(app), "[Settings]\n"
                                  "list=a,b,c\n"
                                  "quoted=\"x, y\"\n"
                                  "plain=C:\\\\data\\\\\n"
                                  "spaced = value \n");
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("list")), QStringLiteral("a,b,c"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("quoted")), QStringLiteral("x, y"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("plain")), QStringLiteral("C:\\data\\"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("spaced")), QStringLiteral("value"));
}

TEST_F(SettingsTest, AbsentValueReadsAsTheDefault) {
    // No file at all.
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("eFrameName"), QStringLiteral("main")),
              QStringLiteral("main"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("eFrameName")), QString());
    EXPECT_FALSE(fs::exists(SettingsFile(app))) << "reading must not create the file";

    SaveSetting(app, QStringLiteral("Other"), QStringLiteral("eFrameName"), QStringLiteral("x"));
    // An empty value is stored here, to contrast with a key that is absent.
    SaveSetting(app, section, QStringLiteral("empty"), QString());
    // Present in another section or application only: still absent here.
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("eFrameName"), QStringLiteral("main")),
              QStringLiteral("main"));
    // Application "Else" has no file at all, so its default is returned.
    EXPECT_EQ(GetSetting(QStringLiteral("Else"), QStringLiteral("Other"),
                         QStringLiteral("eFrameName"), QStringLiteral("d")),
              QStringLiteral("d"));
    // An empty stored value is a value, not an absent one.
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("empty"), QStringLiteral("d")), QString());
}

// Rewriting "a" in Settings must leave "b" and the Options copy of "a" untouched.
TEST_F(SettingsTest, SavingReplacesOnlyThatValue) {
    SaveSetting(app, section, QStringLiteral("a"), QStringLiteral("1"));
    SaveSetting(app, section, QStringLiteral("b"), QStringLiteral("2"));
    SaveSetting(app, QStringLiteral("Options"), QStringLiteral("a"), QStringLiteral("3"));
    SaveSetting(app, section, QStringLiteral("a"), QStringLiteral("4"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("a")), QStringLiteral("4"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Options"), QStringLiteral("a")), QStringLiteral("3"));
}

TEST_F(SettingsTest, FailureToWriteThrows) {
    const fs::path blocker = testenv::tempDir() / "a-file";
    writeBytes(blocker, "not a folder");
    // The config folder is a regular file, so the settings folder cannot be created beneath it.
    ScopedEnv broken("XDG_CONFIG_HOME", blocker.string());
    try {
        SaveSetting(app, section, QStringLiteral("k"), QStringLiteral("v"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::Error::PathFileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Test App.ini"))) << e.what();
    }
    // A protected save fails the same way.
    EXPECT_THROW(SaveProtectedSetting(app, section, QStringLiteral("k"), Secret), rt::Error);
}

// GetSetting returns the stored form with its prefix, while GetProtectedSetting opens it back to
// the secret.
TEST_F(SettingsTest, ProtectedValueIsNeverStoredInClear) {
    SaveProtectedSetting(app, section, QStringLiteral("ePWD"), Secret);
    SaveSetting(app, section, QStringLiteral("eUser"), QStringLiteral("alice"));

    const QByteArray ini = fileBytes(SettingsFile(app));
    EXPECT_FALSE(ini.contains(Secret.toUtf8()));
    EXPECT_FALSE(ini.contains("s3cr3t"));
    EXPECT_TRUE(ini.contains("vorn-protected:v1:")) << ini.constData();
    EXPECT_TRUE(GetSetting(app, section, QStringLiteral("ePWD"))
                    .startsWith(QStringLiteral("vorn-protected:v1:")));
    EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("ePWD")), Secret);

    // A fresh nonce each time: the same secret never gives the same stored text.
    const QString first = GetSetting(app, section, QStringLiteral("ePWD"));
    SaveProtectedSetting(app, section, QStringLiteral("ePWD"), Secret);
    EXPECT_NE(GetSetting(app, section, QStringLiteral("ePWD")), first);
    EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("ePWD")), Secret);
}

// Empty text, newlines, semicolons, non-ASCII and a 500-character value all round-trip through the
// App helpers. A missing key gives the default.
TEST_F(SettingsTest, ProtectedValuesRoundTrip) {
    const QString texts[] = {QString(),
                             QStringLiteral("x"),
                             Secret,
                             QStringLiteral("DRIVER={MySQL};PWD=a;b\nc"),
                             QStringLiteral("日本語 €"),
                             QString(500, QLatin1Char('p'))};
    for (const QString& text : texts) {
        SaveProtectedAppSetting(QStringLiteral("eMySqlpasswordISP"), text);
        EXPECT_EQ(GetProtectedAppSetting(QStringLiteral("eMySqlpasswordISP"), QStringLiteral("d")),
                  text);
    }
    EXPECT_EQ(GetProtectedAppSetting(QStringLiteral("absent"), QStringLiteral("d")),
              QStringLiteral("d"));
}

// A value saved in clear still reads back through GetProtectedSetting. Saving it again as
// protected removes the clear text from the file.
TEST_F(SettingsTest, LegacyClearValueIsReadAndProtectedAtTheNextSave) {
    SaveSetting(app, section, QStringLiteral("eMySqlpasswordISP"), QStringLiteral("oldclear"));
    EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("eMySqlpasswordISP")),
              QStringLiteral("oldclear"));

    SaveProtectedSetting(app, section, QStringLiteral("eMySqlpasswordISP"),
                         GetProtectedSetting(app, section, QStringLiteral("eMySqlpasswordISP")));
    EXPECT_FALSE(fileBytes(SettingsFile(app)).contains("oldclear"));
    EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("eMySqlpasswordISP")),
              QStringLiteral("oldclear"));
}

// Each case must read as the default. The cases are a value sealed under another folder's key, one
// with a changed character, one cut short by 8 characters, the bare prefix, a body that is not
// base64, and a 20-byte base64 body.
TEST_F(SettingsTest, UnopenableProtectedValueReadsAsTheDefault) {
    // A value protected with another user's key.
    QString foreign;
    {
        // This value is saved under a separate config folder and so under that folder's own key
        // file.
        ScopedEnv elsewhere("XDG_CONFIG_HOME",
                            testenv::tempDir(QStringLiteral("vorn-config")).string());
        SaveProtectedSetting(app, section, QStringLiteral("k"), Secret);
        foreign = GetSetting(app, section, QStringLiteral("k"));
    }
    SaveProtectedSetting(app, section, QStringLiteral("own"), Secret);
    QString tampered = GetSetting(app, section, QStringLiteral("own"));
    const qsizetype mid = tampered.size() - 10;
    // Swapping between 'A' and 'B' always changes the character, whatever it was before.
    tampered[mid] = tampered[mid] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QString truncated = GetSetting(app, section, QStringLiteral("own"));
    truncated.chop(8);

    const QString cases[] = {
        foreign,
        tampered,
        truncated,
        QStringLiteral("vorn-protected:v1:"),
        QStringLiteral("vorn-protected:v1:not base64 !!"),
        QStringLiteral("vorn-protected:v1:") + QString::fromLatin1(QByteArray(20, 'k').toBase64()),
    };
    for (const QString& stored : cases) {
        SaveSetting(app, section, QStringLiteral("k"), stored);
        EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("k"), QStringLiteral("dflt")),
                  QStringLiteral("dflt"))
            << stored.toStdString();
    }
}

TEST_F(SettingsTest, KeyFileIsPrivateAndMadeOnce) {
    const fs::path keyFile = config / "vorn" / "secret.key";
    EXPECT_EQ(ProtectionKeyFile(), keyFile);
    EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(fs::exists(keyFile)) << "reading must not create a key";

    SaveProtectedSetting(app, section, QStringLiteral("k"), Secret);
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // Only the owner may read or write the key, and the key is exactly 32 bytes.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    const QByteArray key = fileBytes(keyFile);

    SaveProtectedSetting(app, section, QStringLiteral("k2"), Secret);
    // A second protected save reuses the existing key rather than making a new one.
    EXPECT_EQ(fileBytes(keyFile), key);
    // No temporary files left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(config / "vorn"))
        ++entries;
    EXPECT_EQ(entries, 2); // the key and the INI file
}

// A 31-byte, 33-byte or empty key file makes reads return the default and saves throw, and the
// file stays byte for byte as it was.
TEST_F(SettingsTest, KeyFileOfTheWrongSizeIsNeitherUsedNorReplaced) {
    // A value protected under a good key, then the key file is damaged in a
    // folder this process has never read a key from.
    SaveProtectedSetting(app, section, QStringLiteral("k"), Secret);
    const QString stored = GetSetting(app, section, QStringLiteral("k"));
    const QByteArray goodKey = fileBytes(ProtectionKeyFile());

    for (const QByteArray& bad : {goodKey.left(31), goodKey + "x", QByteArray()}) {
        const fs::path other = testenv::tempDir(QStringLiteral("vorn-config"));
        ScopedEnv moved("XDG_CONFIG_HOME", other.string());
        writeBytes(ProtectionKeyFile(), bad);
        // The stored value is copied in as plain text, so the damaged key is the only thing that
        // differs.
        SaveSetting(app, section, QStringLiteral("k"), stored);

        EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("k"), QStringLiteral("d")),
                  QStringLiteral("d"));
        EXPECT_THROW(SaveProtectedSetting(app, section, QStringLiteral("p"), Secret), rt::Error);
        // The failed save must neither leave the key "p" behind nor write the secret in clear.
        EXPECT_EQ(GetSetting(app, section, QStringLiteral("p"), QStringLiteral("absent")),
                  QStringLiteral("absent"));
        EXPECT_FALSE(fileBytes(SettingsFile(app)).contains("s3cr3t"));
        EXPECT_EQ(fileBytes(ProtectionKeyFile()), bad);
    }
}

// ProtectionKeyProblem gives no value when there is no key file or a good one; otherwise it gives
// a sentence naming the fault. ReplaceProtectionKey sets the bad file aside and writes a fresh
// 32-byte key.
TEST_F(SettingsTest, AnUnusableKeyFileIsNamedAndCanBeReplaced) {
    EXPECT_FALSE(ProtectionKeyProblem()) << "no key yet is no problem";
    SaveProtectedSetting(app, section, QStringLiteral("k"), Secret);
    EXPECT_FALSE(ProtectionKeyProblem());

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"short", [](const fs::path& p) { writeBytes(p, QByteArray(31, 'k')); },
         "it is 31 bytes long instead of 32"},
        {"long", [](const fs::path& p) { writeBytes(p, QByteArray(33, 'k')); },
         "it is 33 bytes long instead of 32"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "it is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path other = testenv::tempDir(QStringLiteral("vorn-config"));
        ScopedEnv moved("XDG_CONFIG_HOME", other.string());
        c.damage(ProtectionKeyFile());
        EXPECT_EQ(ProtectionKeyProblem().value_or(QString()), QString::fromLatin1(c.problem));

        ReplaceProtectionKey();
        EXPECT_FALSE(ProtectionKeyProblem());
        EXPECT_EQ(fs::file_size(ProtectionKeyFile()), 32u);
        SaveProtectedSetting(app, section, QStringLiteral("p"), Secret);
        EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("p")), Secret);
        int aside = 0;
        for (const auto& e : fs::directory_iterator(ProtectionKeyFile().parent_path()))
            aside += e.path().filename().string().rfind("secret.key.unusable-", 0) == 0;
        EXPECT_EQ(aside, 1) << "the old file is kept beside";
    }
}

// Inside a batch, saves are visible to reads at once but reach the file only at commit. Commit
// keeps "kept", which was saved earlier, and "b", saved after commit, still reads back.
TEST_F(SettingsTest, BatchWritesOnceAndReadsItsOwnWrites) {
    SaveSetting(app, section, QStringLiteral("kept"), QStringLiteral("before"));
    const fs::path file = SettingsFile(app);
    {
        SettingsBatch batch;
        SaveSetting(app, section, QStringLiteral("a"), QStringLiteral("1"));
        SaveProtectedSetting(app, section, QStringLiteral("pw"), Secret);
        EXPECT_EQ(GetSetting(app, section, QStringLiteral("a")), QStringLiteral("1"));
        EXPECT_EQ(GetProtectedSetting(app, section, QStringLiteral("pw")), Secret);
        EXPECT_FALSE(fileBytes(file).contains("a=1")) << "written before the batch ended";
        batch.commit();
        EXPECT_TRUE(fileBytes(file).contains("a=1"));
        SaveSetting(app, section, QStringLiteral("b"), QStringLiteral("2"));
    }
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(app, section, QStringLiteral("kept")), QStringLiteral("before"));
    // A protected value saved inside a batch is also never written in clear.
    EXPECT_FALSE(fileBytes(file).contains(Secret.toUtf8()));
}

TEST_F(SettingsTest, BatchReportsAFailedWriteAtCommit) {
    const fs::path blocker = testenv::tempDir() / "a-file";
    writeBytes(blocker, "not a folder");
    ScopedEnv broken("XDG_CONFIG_HOME", blocker.string());
    SettingsBatch batch;
    // With the folder blocked, this save must not throw; the error is expected only at commit.
    SaveSetting(app, section, QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(batch.commit(), rt::Error);
}
