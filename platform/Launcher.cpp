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
    if (!current)
        current = std::make_unique<DesktopLauncher>();
    return *current;
}

std::unique_ptr<Launcher> setLauncher(std::unique_ptr<Launcher> replacement) {
    auto previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

bool DesktopLauncher::openUrl(const QString& addressOrFile) {
    if (addressOrFile.isEmpty())
        return false;
    const QFileInfo local(addressOrFile);
    const QUrl url = local.exists() ? QUrl::fromLocalFile(local.absoluteFilePath())
                                    : QUrl::fromUserInput(addressOrFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments) {
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

QString DesktopLauncher::findProgram(const QString& name) {
    return name.isEmpty() ? QString() : QStandardPaths::findExecutable(name);
}

bool RecordingLauncher::openUrl(const QString& addressOrFile) {
    calls.push_back({Kind::OpenUrl, addressOrFile, {}});
    return openResult;
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments) {
    calls.push_back({Kind::StartProgram, program, arguments});
    return startResult;
}

QString RecordingLauncher::findProgram(const QString& name) {
    calls.push_back({Kind::FindProgram, name, {}});
    const auto it = programs.find(name);
    return it == programs.end() ? QString() : it->second;
}

} // namespace platform
