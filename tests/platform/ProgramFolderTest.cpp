/*
 * Tests how the program's data folder is chosen from environment variables and how preparing it
 * creates subfolders and copies seed files into it. Each test points VORN_HOME, XDG_DATA_HOME or
 * HOME at temporary folders through ScopedEnv. Preparing must copy each seed file only where no
 * file of that name exists yet. It must report a folder it cannot create as an rt::Error carrying
 * PathFileAccess and the blocking path.
 */
#include "platform/ProgramFolder.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace platform;

namespace {

using testenv::ScopedEnv;

// Opening in binary mode keeps "\r\n" intact, so the comparisons check the copied bytes exactly.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parent folders are created first, and truncation makes a rewrite replace the old content
// entirely.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

// The table's precedence is as follows. A non-empty VORN_HOME is used as is. An absolute
// XDG_DATA_HOME gets "vorn" appended. An unset, empty or relative XDG_DATA_HOME falls back to
// HOME/.local/share/vorn. An empty VORN_HOME counts as unset.
TEST(ProgramFolder, FollowsTheEnvironment) {
    const fs::path home = testenv::tempDir(QStringLiteral("vorn-home"));
    ScopedEnv h("HOME", home.c_str());
    struct Case {
        const char* vornHome;
        const char* dataHome;
        fs::path expected;
    } cases[] = {
        {"/opt/vorn-data", "/data", "/opt/vorn-data"},
        {"", "/data", "/data/vorn"},
        {nullptr, "/data", "/data/vorn"},
        {nullptr, nullptr, home / ".local/share/vorn"},
        {nullptr, "", home / ".local/share/vorn"},
        {nullptr, "relative", home / ".local/share/vorn"},
    };
    for (const auto& c : cases) {
        // A null entry in the table stands for an unset variable, as the failure message shows.
        ScopedEnv v("VORN_HOME", c.vornHome);
        ScopedEnv d("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(ProgramFolder(), c.expected) << (c.vornHome ? c.vornHome : "(unset)") << " "
                                               << (c.dataHome ? c.dataHome : "(unset)");
    }
    EXPECT_EQ(UserHomeFolder(), home);
}

TEST(ProgramFolder, PrepareCreatesTheFoldersAndSeedsWithoutOverwriting) {
    // The target sits two levels below a fresh temporary folder, so preparing must create the
    // missing parents too.
    const fs::path program = testenv::tempDir() / "nested" / "program";
    ScopedEnv v("VORN_HOME", program.c_str());

    const fs::path seed = testenv::tempDir(QStringLiteral("vorn-seed"));
    writeText(seed / "TIPOFDAY.TXT", "shipped tips\r\n");
    writeText(seed / "defaultemplate.dat", "shipped template");
    writeText(seed / "profiles" / "colorset" / "Blue.vnt", "blue");
    // Shipped files are read-only (as resources are); the copies must not be.
    fs::permissions(seed / "TIPOFDAY.TXT", fs::perms::owner_read | fs::perms::group_read);

    // This file exists before preparing, so its seed copy must not replace it.
    writeText(program / "defaultemplate.dat", "user's own template");

    PrepareProgramFolder(QString::fromStdString(seed.string()));

    for (const char* sub : {"profiles", "profiles/colorset", "preview"})
        EXPECT_TRUE(fs::is_directory(program / sub)) << sub;
    EXPECT_EQ(readText(program / "TIPOFDAY.TXT"), "shipped tips\r\n");
    EXPECT_EQ(readText(program / "profiles/colorset/Blue.vnt"), "blue");
    EXPECT_EQ(readText(program / "defaultemplate.dat"), "user's own template");
    // The copy must be writable by its owner even though the seed file was read-only.
    EXPECT_NE(fs::status(program / "TIPOFDAY.TXT").permissions() & fs::perms::owner_write,
              fs::perms::none);

    // A second start leaves the user's changes alone.
    writeText(program / "TIPOFDAY.TXT", "edited");
    PrepareProgramFolder(QString::fromStdString(seed.string()));
    EXPECT_EQ(readText(program / "TIPOFDAY.TXT"), "edited");
}

TEST(ProgramFolder, PrepareWithoutShippedFilesCreatesTheFolders) {
    const fs::path program = testenv::tempDir() / "program";
    ScopedEnv v("VORN_HOME", program.c_str());
    PrepareProgramFolder();
    EXPECT_TRUE(fs::is_directory(program / "profiles" / "colorset"));
    EXPECT_TRUE(fs::is_directory(program / "preview"));
}

TEST(ProgramFolder, FolderThatCannotBeCreatedThrows) {
    const fs::path blocker = testenv::tempDir() / "a-file";
    writeText(blocker, "x");
    // There are two ways to be blocked: a folder below a regular file, and the regular file itself
    // used as the folder.
    for (const fs::path& program : {blocker / "program", blocker}) {
        ScopedEnv v("VORN_HOME", program.c_str());
        try {
            PrepareProgramFolder();
            ADD_FAILURE() << "no error for " << program;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::Error::PathFileAccess);
            EXPECT_TRUE(e.description().contains(QString::fromStdString(blocker.string())))
                << e.what();
        }
    }
}
