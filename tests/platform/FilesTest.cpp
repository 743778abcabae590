#include "platform/Files.h"
#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

long errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Files, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
    const fs::path dir = testenv::tempDir();
    const fs::path file = dir / "defaultemplate.dat";
    WriteFileAtomically(file, QByteArray("a much longer first content\r\n\0x", 31));
    EXPECT_EQ(readText(file), std::string("a much longer first content\r\n\0x", 31));
    WriteFileAtomically(file, "short");
    EXPECT_EQ(readText(file), "short");
    WriteFileAtomically(file, QByteArray());
    EXPECT_EQ(readText(file), "");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"defaultemplate.dat"});
}

TEST(Files, AtomicWriteFailureNamesThePath) {
    const fs::path file = testenv::tempDir() / "missing-folder" / "x.dat";
    try {
        WriteFileAtomically(file, "x");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::Error::PathFileAccess);
        EXPECT_TRUE(e.description().contains(QString::fromStdString(file.string()))) << e.what();
    }
}

TEST(Files, ReadWholeFile) {
    const fs::path dir = testenv::tempDir();
    WriteFileAtomically(dir / "ten", "0123456789");
    WriteFileAtomically(dir / "empty", "");
    EXPECT_EQ(ReadWholeFile(dir / "ten", 10), QByteArray("0123456789"));
    EXPECT_EQ(ReadWholeFile(dir / "ten", 1 << 20), QByteArray("0123456789"));
    EXPECT_EQ(ReadWholeFile(dir / "empty", 0), QByteArray());

    struct Case {
        fs::path path;
        qint64 max;
        long number;
    } cases[] = {
        {dir / "absent", 100, rt::Error::FileNotFound},
        {dir / "ten", 9, rt::Error::BadFileFormat},
        {dir / "ten", 0, rt::Error::BadFileFormat},
        {dir, 100, rt::Error::PathFileAccess},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { ReadWholeFile(c.path, c.max); }), c.number)
            << c.path << " " << c.max;
    try {
        ReadWholeFile(dir / "absent", 1);
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("File not found"));
    }
}

TEST(Files, PictureFilesAreKnownByContentNotByName) {
    const fs::path dir = testenv::tempDir();
    const struct {
        const char* name;
        QByteArray bytes;
        bool picture;
    } cases[] = {
        {"a.txt", QByteArray("GIF89a\x01\x00", 8), true},
        {"b", QByteArray("GIF87a"), true},
        {"c.key", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), true},
        {"d", QByteArray("\x89PNG\r\n\x1A\n\x00", 9), true},
        {"e.dat", QByteArray("BM\x36\x00", 4), true},
        {"id_rsa.png", QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----"), false},
        {"web.config.gif", QByteArray("<configuration/>"), false},
        {"short.jpg", QByteArray("\xFF\xD8", 2), false},
        {"empty.bmp", QByteArray(), false},
    };
    for (const auto& c : cases) {
        WriteFileAtomically(dir / c.name, c.bytes);
        EXPECT_EQ(IsPictureFile(dir / c.name), c.picture) << c.name;
    }
    EXPECT_FALSE(IsPictureFile(dir / "absent.gif"));
    EXPECT_FALSE(IsPictureFile(dir));
    fs::create_symlink(dir / "c.key", dir / "link");
    EXPECT_TRUE(IsPictureFile(dir / "link"));
}

TEST(Files, FolderReplacedWholeKeepsOtherFilesAndTakesNothingBackHalfWay) {
    const fs::path dir = testenv::tempDir();
    const fs::path folder = dir / "7";
    const fs::path area = dir / "staging";
    const auto makeOld = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"a.dat", "B.DAT", "keep.dat"})
            std::ofstream(folder / name, std::ios::binary) << "old " << name;
    };
    const std::vector<NamedBytes> files = {{"a.dat", "new a"}, {"b.dat", "new b"}};
    const std::vector<std::string> whole = {"B.DAT", "a.dat", "keep.dat"};

    // A change stopped before any file, between files, or before the swap
    // leaves the old folder as it was and nothing in the staging area.
    for (std::size_t stop = 0; stop <= files.size(); ++stop) {
        SCOPED_TRACE(stop);
        makeOld();
        platform::testing::beforeFolderStep = [stop](std::size_t step) {
            if (step == stop)
                throw rt::Error(rt::Error::PathFileAccess, QStringLiteral("disk full"));
        };
        EXPECT_EQ(errorNumber([&] { ReplaceFolderWhole(folder, area, files); }), 75);
        platform::testing::beforeFolderStep = nullptr;
        EXPECT_EQ(entries(folder), whole);
        EXPECT_EQ(readText(folder / "a.dat"), "old a.dat");
        EXPECT_EQ(readText(folder / "B.DAT"), "old B.DAT");
        EXPECT_TRUE(entries(area).empty());
    }

    // Done: the new files, a differently-cased old one replaced, others kept.
    makeOld();
    ReplaceFolderWhole(folder, area, files);
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"a.dat", "b.dat", "keep.dat"}));
    EXPECT_EQ(readText(folder / "a.dat"), "new a");
    EXPECT_EQ(readText(folder / "b.dat"), "new b");
    EXPECT_EQ(readText(folder / "keep.dat"), "old keep.dat");

    // A folder that is not there yet is made.
    const fs::path fresh = dir / "8";
    ReplaceFolderWhole(fresh, area, files);
    EXPECT_EQ(entries(fresh), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// Whether another run could take the folder's lock now.
bool lockable(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return taken;
}

TEST(Files, StagingCleanUpSparesFoldersOfRunsStillWriting) {
    const fs::path dir = testenv::tempDir();
    const fs::path area = dir / "staging";
    const fs::path abandoned = area / "123-1";
    const fs::path running = area / "456-1";
    for (const fs::path& f : {abandoned, running}) {
        fs::create_directories(f);
        std::ofstream(f / "a.dat", std::ios::binary) << "half";
    }
    std::ofstream(area / "stray", std::ios::binary) << "x";
    // Another run writing its folder holds the lock on it.
    const int held = ::open(running.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // This run's own folder is locked while it is written.
    const std::string pid = std::to_string(::getpid()) + "-";
    std::vector<std::string> seen;
    platform::testing::beforeFolderStep = [&](std::size_t) {
        for (const auto& e : fs::directory_iterator(area))
            if (e.path() != running)
                seen.push_back(e.path().filename().string().substr(0, pid.size()) +
                               (lockable(e.path()) ? " unlocked" : " locked"));
    };
    ReplaceFolderWhole(dir / "7", area, {{"a.dat", "new a"}});
    platform::testing::beforeFolderStep = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{pid + " locked", pid + " locked"}));
    EXPECT_EQ(entries(area), std::vector<std::string>{"456-1"});
    EXPECT_EQ(readText(running / "a.dat"), "half");
    EXPECT_EQ(readText(dir / "7" / "a.dat"), "new a");
    ::close(held);
}

namespace {

using Contents = std::map<std::string, std::string>;

// Every file of a folder with its text; empty when the folder is missing.
Contents contents(const fs::path& folder) {
    Contents c;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        c[e.path().filename().string()] = readText(e.path());
    return c;
}

// Runs a change in a copy of this process that ends, as a crash would,
// before step `stop`; 3 when it stopped there.
int crashAt(std::size_t stop, const std::function<void()>& change) {
    return testenv::ExitStatusInChild([&] {
        platform::testing::beforeFolderStep = [stop](std::size_t step) {
            if (step == stop)
                ::_exit(3);
        };
        change();
    });
}

} // namespace

// Where renames cannot exchange folders (and, over NFS, folders cannot be
// locked) the folder is replaced in steps. Stopped at any of them by a
// failure or a crash, it is old or new, whole; what a crash left is put right
// by the next change or by the profile lists.
TEST(Files, FolderReplacedInStepsWhereRenamesCannotExchange) {
    const std::vector<NamedBytes> files = {{"a.dat", "new a"}, {"b.dat", "new b"}};
    const std::size_t n = files.size();
    const Contents old = {{"B.DAT", "old B.DAT"}, {"a.dat", "old a.dat"}, {"keep.dat", "old keep"}};
    const Contents fresh = {{"a.dat", "new a"}, {"b.dat", "new b"}, {"keep.dat", "old keep"}};
    const auto write = [](const fs::path& folder, const Contents& c) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, text] : c)
            std::ofstream(folder / name, std::ios::binary) << text;
    };
    for (const bool noLocks : {false, true}) {
        SCOPED_TRACE(noLocks ? "without folder locks" : "with folder locks");
        const fs::path dir = testenv::tempDir();
        const fs::path folder = dir / "7";
        const fs::path aside = dir / ".7.old";
        platform::testing::plainFileSystem = platform::testing::PlainFileSystem{dir, noLocks};

        // A failure in a step: old before the new folder is in place, new after.
        for (std::size_t stop = 0; stop <= n + 3; ++stop) {
            SCOPED_TRACE(stop);
            write(folder, old);
            const fs::path area = dir / ("failed" + std::to_string(stop));
            platform::testing::beforeFolderStep = [stop](std::size_t step) {
                if (step == stop)
                    throw rt::Error(rt::Error::PathFileAccess, QStringLiteral("disk full"));
            };
            EXPECT_EQ(errorNumber([&] { ReplaceFolderWhole(folder, area, files); }), 75);
            platform::testing::beforeFolderStep = nullptr;
            EXPECT_EQ(contents(folder), stop <= n + 1 ? old : fresh);
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_TRUE(entries(area).empty());
        }

        // A crash before a step leaves a state the next change or the lists
        // put right.
        struct Crash {
            std::size_t stop;
            bool folderThere; // else only the set-aside old
            bool asideThere;
        };
        const Crash crashes[] = {
            {0, true, false},    {n, true, false},     {n + 1, false, true},
            {n + 2, true, true}, {n + 3, true, false},
        };
        for (const Crash& c : crashes) {
            for (const bool byNextChange : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << c.stop << (byNextChange ? " next change" : ""));
                write(folder, old);
                const fs::path area =
                    dir / ("crashed" + std::to_string(c.stop) + (byNextChange ? "-next" : "-list"));
                ASSERT_EQ(crashAt(c.stop, [&] { ReplaceFolderWhole(folder, area, files); }), 3);
                const Contents whole = c.stop <= n + 1 ? old : fresh;
                EXPECT_EQ(contents(folder), c.folderThere ? whole : Contents());
                EXPECT_EQ(contents(aside), c.asideThere ? old : Contents());
                if (byNextChange) {
                    ReplaceFolderWhole(folder, area, {{"a.dat", "newer a"}});
                    Contents next = whole;
                    next["a.dat"] = "newer a";
                    EXPECT_EQ(contents(folder), next);
                    // The crashed change's staging folder is gone.
                    for (const std::string& e : entries(area))
                        EXPECT_EQ(e.substr(0, e.find('-')), std::to_string(::getpid()));
                } else {
                    FinishFolderReplacements(dir);
                    EXPECT_EQ(contents(folder), whole);
                }
                EXPECT_FALSE(fs::exists(aside));
            }
        }

        // Done: a folder replaced and one made.
        write(folder, old);
        ReplaceFolderWhole(folder, dir / "done", files);
        EXPECT_EQ(contents(folder), fresh);
        EXPECT_FALSE(fs::exists(aside));
        ReplaceFolderWhole(dir / "8", dir / "done", files);
        EXPECT_EQ(entries(dir / "8"), (std::vector<std::string>{"a.dat", "b.dat"}));
        platform::testing::plainFileSystem.reset();
    }
}

TEST(Files, SetAsideNamesAreKnown) {
    const struct {
        const char* name;
        bool setAside;
    } cases[] = {{".7.old", true}, {".colorset.old", true}, {"7", false},    {".old", false},
                 {"7.old", false}, {".7.old2", false},      {"..old", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsSetAsideFolderName(c.name), c.setAside) << c.name;
}
