#include "workbench/frmSplash.h"

#include "platform/Version.h"
#include "workbench/Artwork.h"
#include "workbench/Main.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>

namespace workbench {

frmSplash::frmSplash() : forms::Form(QStringLiteral("frmSplash")) {
    window()->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setClientSize(6900, 4200);
    // The pictures are drawn at the size they are shown, so that nothing
    // scales them when the window is first painted.
    Image1.Move(0, 0, 6900, 1500);
    Image1.setStretch(true);
    Image1.setPicture(splashBanner(Image1.widget()->width(), Image1.widget()->height()));
    Image2.Move(240, 1740, 720, 720);
    Image2.setStretch(true);
    Image2.setPicture(productEmblem(Image2.widget()->width()));
    const QFont tahoma(QStringLiteral("Tahoma"));
    for (forms::Label* l : {&lblProductName, &lblPlatform, &lblVersion, &lblCopyright})
        l->widget()->setFont(tahoma);
    lblProductName.Move(1200, 1700, 5400, 480);
    QFont big = lblProductName.widget()->font();
    big.setPointSize(14);
    big.setBold(true);
    lblProductName.widget()->setFont(big);
    lblPlatform.Move(1200, 2280, 5400, 300);
    lblVersion.Move(1200, 2640, 5400, 300);
    lblCopyright.Move(1200, 3600, 5400, 300);
}

void frmSplash::Form_Load() {
    lblVersion.setCaption(QStringLiteral("Version %1.%2.%3")
                              .arg(platform::VersionMajor)
                              .arg(platform::VersionMinor)
                              .arg(platform::VersionRevision));
    lblCopyright.setCaption(platform::CopyrightLine);
    // Centred on the screen, as a splash is; no window is there yet to open
    // over.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        Move(forms::fromScreen(room.x() + (room.width() - forms::toScreen(Width())) / 2),
             forms::fromScreen(room.y() + (room.height() - forms::toScreen(Height())) / 2));
    }
    if (testing::splashLoadHook)
        testing::splashLoadHook();
}

} // namespace workbench
