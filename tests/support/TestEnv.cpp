/*
 * Provides test helpers: temporary folders that last until the program ends, file reading and
 * writing, running code in a forked child, finding the fixtures, and golden-file comparison.
 * tempDir() hands each QTemporaryDir to a static list, so its folder goes away when that list is
 * destroyed at exit. keepDirIfTestFails() queues a path, and at the end of each test the KeptDirs
 * listener turns off removal for the queued folders of a failed test, then empties the queue.
 * accessFixtures() and expectGolden() find their files from VORN_SOURCE_DIR and environment
 * variables.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testenv {

namespace {
// A function-local static, so the list exists at first use from any test and is destroyed only at
// program exit, which removes the folders it still owns.
std::vector<std::unique_ptr<QTemporaryDir>>& dirs() {
    static std::vector<std::unique_ptr<QTemporaryDir>> d;
    return d;
}
} // namespace

QString text(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

QByteArray readBytes(const std::filesystem::path& p) {
    QFile f(text(p));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const std::filesystem::path& p, const QByteArray& bytes) {
    QFile f(text(p));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void zeroKeepingStamp(const std::filesystem::path& p) {
    // The time is read before writing because the write sets a new one; putting it back leaves
    // size and time as they were, so a 10-byte file becomes ten zero bytes with its old stamp.
    const auto modified = std::filesystem::last_write_time(p);
    writeBytes(p, QByteArray(static_cast<qsizetype>(std::filesystem::file_size(p)), '\0'));
    std::filesystem::last_write_time(p, modified);
}

int ExitStatusInChild(const std::function<void()>& f) {
    // The child leaves through _exit, which skips static destructors, so it never removes the
    // temporary folders the parent still uses.
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            f();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    // A failed fork, a failed wait, or a child ended by a signal all give -1.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::filesystem::path tempDir(const QString& prefix) {
    // QTemporaryDir replaces the XXXXXX tail with random characters to make the name unique.
    auto d = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/" + prefix + "-XXXXXX");
    std::filesystem::path p = d->path().toStdString();
    dirs().push_back(std::move(d));
    return p;
}

namespace {
std::vector<std::filesystem::path>& pendingKeeps() {
    static std::vector<std::filesystem::path> p;
    return p;
}

class KeptDirs : public ::testing::EmptyTestEventListener {
    // A queued path keeps a folder only when it equals that folder's path; the queue is emptied
    // after every test, passed or failed, so a request never carries into the next test.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result()->Failed())
            for (const auto& keep : pendingKeeps())
                for (const auto& d : dirs())
                    if (std::filesystem::path(d->path().toStdString()) == keep)
                        d->setAutoRemove(false);
        pendingKeeps().clear();
    }
};
} // namespace

void keepDirIfTestFails(const std::filesystem::path& dir) {
    pendingKeeps().push_back(dir);
}

::testing::TestEventListener* keptDirsListener() {
    return new KeptDirs;
}

std::filesystem::path sourceDir() {
    return VORN_SOURCE_DIR;
}

std::optional<std::filesystem::path> accessFixtures() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // An empty VORN_FIXTURES counts as unset; <env>/access is tried before <env>, and the
    // source-relative folder last, the first holding nwind.mdb winning.
    if (const char* env = std::getenv("VORN_FIXTURES"); env && *env) {
        candidates.emplace_back(fs::path(env) / "access");
        candidates.emplace_back(env);
    }
    candidates.emplace_back(fs::path(VORN_SOURCE_DIR) / ".." / "shared" / "fixtures" / "access");
    for (const auto& c : candidates) {
        // The error_code form turns an unreadable candidate into a miss instead of an exception.
        std::error_code ec;
        if (fs::exists(c / "nwind.mdb", ec))
            return fs::weakly_canonical(c, ec);
    }
    return std::nullopt;
}

} // namespace testenv

namespace testenv {

void expectGolden(const QString& name, const QByteArray& actual) {
    const std::filesystem::path file =
        std::filesystem::path(VORN_SOURCE_DIR) / "tests" / "golden" / name.toStdString();
    // Update mode writes the bytes and returns without comparing, so such a run does not fail on a
    // difference.
    if (qEnvironmentVariableIntValue("VORN_UPDATE_GOLDEN") == 1) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(actual.constData(), actual.size());
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // A fatal assertion here returns only from this function and records the failure.
    ASSERT_TRUE(in) << "golden file missing: " << file.string()
                    << " (run with VORN_UPDATE_GOLDEN=1 to write it)";
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // Both sides are read and written in binary mode, so the comparison is byte for byte with no
    // line-end conversion.
    EXPECT_TRUE(expected == actual.toStdString())
        << "differs from " << file.string() << " (run with VORN_UPDATE_GOLDEN=1 to rewrite it)";
}

} // namespace testenv
