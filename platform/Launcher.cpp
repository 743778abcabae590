/*
 * Keeps the process's installed Launcher in one lazily filled slot. launcher() hands out the
 * installed one and builds a DesktopLauncher when the slot is empty; setLauncher() swaps another
 * in and gives the old one back to the caller. DesktopLauncher turns text into a URL for the
 * desktop handler, and runs programs through QProcess with every standard stream tied to the null
 * device. RecordingLauncher appends each call to calls and answers from its configured fields.
 */
#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

std::unique_ptr<Launcher>& installed() {
    static std::unique_ptr<Launcher> current;
    return current;
}

} // namespace

Launcher& launcher() {
    auto& current = installed();
    // An empty slot, at first or after setLauncher(nullptr), gets a fresh DesktopLauncher here.
    if (!current)
        current = std::make_unique<DesktopLauncher>();
    return *current;
}

std::unique_ptr<Launcher> setLauncher(std::unique_ptr<Launcher> replacement) {
    // The caller now owns the previous launcher, so a reference taken from launcher() earlier
    // stays valid only while the caller keeps what is returned.
    auto previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

bool DesktopLauncher::openUrl(const QString& addressOrFile) {
    if (addressOrFile.isEmpty())
        return false;
    const QFileInfo local(addressOrFile);
    // A path naming an existing file becomes a file URL with its absolute path; any other text is
    // read as user input, which can add a scheme to a bare host name.
    const QUrl url = local.exists() ? QUrl::fromLocalFile(local.absoluteFilePath())
                                    : QUrl::fromUserInput(addressOrFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   const Failure& failed) {
    if (program.isEmpty())
        return false;
    // A program that keeps running is left to run; its process object goes
    // when it ends.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Blocks for up to 3 seconds. The process has no parent, so one that did not start is deleted
    // here.
    if (!process->waitForStarted(3000)) {
        delete process;
        return false;
    }
    if (failed) {
        // An opener may take its time on a busy machine; its failure is
        // reported when it comes, and the windows go on meanwhile.
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             // Deleted later, not at once, because this runs inside the process's
                             // own signal.
                             process->deleteLater();
                             if (status == QProcess::NormalExit && code == 0)
                                 return;
                             try {
                                 failed();
                             } catch (...) {
                                 // Nothing may leave a signal of the event loop.
                             }
                         });
        return true;
    }
    // Without a handler, only a failure within a moment is seen.
    if (process->waitForFinished(1500)) {
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return ok;
    }
    // Nothing else frees a program still running here; this connection deletes it when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

QString DesktopLauncher::findProgram(const QString& name) {
    return name.isEmpty() ? QString() : QStandardPaths::findExecutable(name);
}

bool RecordingLauncher::openUrl(const QString& addressOrFile) {
    calls.push_back({Kind::OpenUrl, addressOrFile, {}});
    return openResult;
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const Failure& failed) {
    // Overwritten by every call, including with an empty handler.
    lastFailure = failed;
    calls.push_back({Kind::StartProgram, program, arguments});
    return startResult;
}

QString RecordingLauncher::findProgram(const QString& name) {
    calls.push_back({Kind::FindProgram, name, {}});
    const auto it = programs.find(name);
    return it == programs.end() ? QString() : it->second;
}

} // namespace platform
