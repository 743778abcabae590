#pragma once
// Shared test set-up: a private config and program folder per test program,
// and where the Access fixtures are.

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Texts readable in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace testenv {

// The last line of a Create that wrote every page.
inline const QString CreateSucceeded =
    QStringLiteral("VORN application ASP files succesfull created. :-)");

// A fresh temporary folder, removed when the test program ends.
std::filesystem::path tempDir(const QString& prefix = QStringLiteral("vorn-test"));
// Leaves a folder from tempDir() in place when the test that is running
// fails, for its failure message that names a file in it.
void keepDirIfTestFails(const std::filesystem::path& dir);
// The listener that keeps those folders (test_main installs it).
::testing::TestEventListener* keptDirsListener();

// A path as the QString the code under test takes.
QString text(const std::filesystem::path& p);

// The bytes of a file; empty when it cannot be read.
QByteArray readBytes(const std::filesystem::path& p);

// Writes the bytes to the file; a test that needs the file checks it.
void writeBytes(const std::filesystem::path& p, const QByteArray& bytes);

// Overwrites the file with zeros, keeping its size and modification time: a
// change that only reading the file again can see.
void zeroKeepingStamp(const std::filesystem::path& p);

// Runs `f` in a copy of this process and returns its exit status: 0 when it
// returned, 1 when it threw, -1 when the copy did not exit. A test ends a
// change there as a crash would, with _exit where the crash is to happen.
int ExitStatusInChild(const std::function<void()>& f);

// Sets an environment variable (unsets it for nullptr) for the life of the
// object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The project's source folder (for test data kept beside the tests).
std::filesystem::path sourceDir();

// The folder of the Access fixture files, or nothing when it is absent
// ($VORN_FIXTURES, else ../shared/fixtures beside the project root).
std::optional<std::filesystem::path> accessFixtures();

// Skips the current test with a clear line when the fixtures are absent.
#define VORN_REQUIRE_ACCESS_FIXTURES(var)                                                          \
    auto var##_opt = ::testenv::accessFixtures();                                                  \
    if (!var##_opt)                                                                                \
        GTEST_SKIP() << "Access fixtures not found (set VORN_FIXTURES or provide "                 \
                        "../shared/fixtures/access)";                                              \
    const std::filesystem::path var = *var##_opt

} // namespace testenv

namespace testenv {

// Compares bytes with the golden file tests/golden/<name>; with
// VORN_UPDATE_GOLDEN=1 in the environment it writes the file instead (then
// review the diff).
void expectGolden(const QString& name, const QByteArray& actual);

} // namespace testenv
