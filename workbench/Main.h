#pragma once
// Start-up and the progress window's driver.

#include <QString>

#include <functional>

namespace workbench {

class frmMain;

// The one main window, created by Main and kept for the program's life.
extern frmMain* MainForm;

// Names the application and gives its message boxes their title; once the
// QApplication exists. It sets no display name, which Qt's X11 layer would
// append to every window's title.
void SetUpApplication();

// Shows the splash window, creates and loads the main window, then shows it.
void Main();

// Drives the progress window: a Start call first, plain calls, a Finished
// call last (see frmShowProgress).
void ShowProgress(const QString& Text, bool Finished, bool Start);

namespace testing {
// Runs inside the splash window's load handler; lets tests make it fail.
extern std::function<void()> splashLoadHook;
// Creates the main window; tests replace it to make creation fail.
extern std::function<frmMain*()> createMainWindow;
} // namespace testing

} // namespace workbench
