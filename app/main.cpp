// The program has no command line; everything starts in Main.
#include "workbench/Main.h"
#include "forms/Form.h"
#include "forms/Interaction.h"
#include "platform/ProgramFolder.h"
#include "platform/Version.h"
#include "runtime/Error.h"
#include "workbench/frmMain.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char** argv) {
    // The load step reads a remembered Access file; its reader process is
    // started while this one is small, so that starting it costs little, and
    // the file is read while the windows are built.
    workbench::PrefetchRememberedAccessFile();
    // Reading the font configuration is a good part of start-up; it runs
    // while the application connects to the display.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    workbench::SetUpApplication();
    try {
        platform::PrepareProgramFolder();
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbCritical, platform::AppTitle);
    }
    fontConfiguration.join();
    workbench::Main();
    if (!workbench::MainForm)
        return 1;
    int rc = 0;
    if (!forms::LoadedForms().empty()) {
        forms::setQuitWhenLastUnloaded(true);
        rc = QApplication::exec();
    }
    forms::collectUnloaded();
    delete workbench::MainForm;
    return rc;
}
