#pragma once
// Opening addresses and files in the desktop's default handler and starting
// programs, behind an interface that tests replace.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens an address or a file with the desktop's default handler. The text
    // goes to the handler as one argument, never through a shell.
    virtual bool openUrl(const QString& addressOrFile) = 0;
    // What runs when a started program ends with a failure.
    using Failure = std::function<void()>;
    // Starts a program detached, without a shell. False when it cannot be
    // started. With `failed`, the call returns once the program runs, and
    // `failed` runs from the event loop when it ends with a failure, however
    // late: for an opener such as xdg-open, whose exit code is the only word
    // of a browser that would not start. Without it, a program that ends at
    // once with a failure counts as not started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const Failure& failed) = 0;
    bool startProgram(const QString& program, const QStringList& arguments) {
        return startProgram(program, arguments, {});
    }
    // The full path of a program found on the search path, or empty.
    virtual QString findProgram(const QString& name) = 0;
};

// The installed launcher; the desktop one unless a test installed another.
Launcher& launcher();
// Installs a launcher (nullptr: the desktop one again) and returns the
// previous one.
std::unique_ptr<Launcher> setLauncher(std::unique_ptr<Launcher> replacement);

// The real one: QDesktopServices, QProcess and QStandardPaths.
class DesktopLauncher : public Launcher {
public:
    using Launcher::startProgram;
    bool openUrl(const QString& addressOrFile) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const Failure& failed) override;
    QString findProgram(const QString& name) override;
};

// For tests: records every call and answers as configured.
class RecordingLauncher : public Launcher {
public:
    enum class Kind { OpenUrl, StartProgram, FindProgram };
    struct Call {
        Kind kind;
        QString target; // the address, program or program name
        QStringList arguments;
        bool operator==(const Call&) const = default;
    };

    using Launcher::startProgram;
    bool openUrl(const QString& addressOrFile) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const Failure& failed) override;
    QString findProgram(const QString& name) override;

    std::vector<Call> calls;
    bool openResult = true;
    bool startResult = true;
    // The failure handler of the last startProgram, for a test to raise a
    // failure that comes late.
    Failure lastFailure;
    // Programs findProgram "finds": name -> full path.
    std::map<QString, QString> programs;
};

} // namespace platform
