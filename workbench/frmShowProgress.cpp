/*
 * Sets up a small status window with an emblem, a message, a progress bar running from 0 to 35 and
 * an OK button that closes it. The window keeps taking input while its driving operation runs, and
 * on load its caption shows the product name with the major and minor version.
 */
#include "workbench/frmShowProgress.h"

#include "platform/Version.h"
#include "workbench/Artwork.h"

namespace workbench {

frmShowProgress::frmShowProgress() : forms::Form(QStringLiteral("frmShowProgress")) {
    // Its OK button stays usable while the operation that drives it runs.
    setAcceptsInputWhileBusy(true);
    setClientSize(5400, 1800);
    Picture1.Move(180, 180, 720, 720);
    Picture1.setStretch(true);
    Picture1.setPicture(productEmblem(48));
    eShowStatus.Move(1080, 180, 4140, 720);
    eProgressBar.Move(180, 1020, 5040, 300);
    eProgressBar.setMax(35);
    eOk.Move(4020, 1380, 1200, 360);
    eOk.setDefault(true);
    eOk.Click.connect(this, &frmShowProgress::eOk_Click);
}

void frmShowProgress::Form_Load() {
    // With major 3 and minor 1 the caption is the product name followed by " 3.1".
    setCaption(platform::ProductName +
               QStringLiteral(" %1.%2").arg(platform::VersionMajor).arg(platform::VersionMinor));
}

void frmShowProgress::eOk_Click() {
    forms::Unload(*this);
}

} // namespace workbench
