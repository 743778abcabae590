#include "workbench/StartBrowser.h"

#include "forms/Interaction.h"
#include "platform/Launcher.h"
#include "workbench/Version.h"

#include <QFileInfo>
#include <QUrl>

namespace workbench {

QString ProductPageAddress(const QString& Command) {
    return ProductWebSite + QStringLiteral("/redirect.asp?cmd=") + Command +
           QStringLiteral("&major=") + QString::number(VersionMajor) + QStringLiteral("&minor=") +
           QString::number(VersionMinor) + QStringLiteral("&revision=") +
           QString::number(VersionRevision);
}

bool IsOpenableAddress(const QString& Url) {
    if (Url.isEmpty() || Url.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : Url)
        if (c.category() == QChar::Other_Control)
            return false;
    if (Url.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(Url);
    const QUrl url(Url);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("file"))
        return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
    return false;
}

void StartBrowser(const QString& Url, forms::Form* Frm) {
    // The window only owned the shell's dialogs; the opener needs none.
    (void)Frm;
    try {
        if (!IsOpenableAddress(Url)) {
            forms::MsgBox(QStringLiteral("The address \"%1\" was not opened: only web addresses "
                                         "(http:// or https://) and existing files can be "
                                         "opened in the browser.")
                              .arg(Url),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("Address refused, on start browser"));
            return;
        }
        platform::Launcher& launcher = platform::launcher();
        const QString browser = launcher.findProgram(BrowserProgram).trimmed();
        if (browser.isEmpty()) {
            forms::MsgBox(QStringLiteral("Could not find associated Browser"),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("Browser Not Found, on start browser"));
            return;
        }
        // The address is the opener's one argument; no shell sees it.
        if (!launcher.startProgram(browser, {Url}))
            forms::MsgBox(QStringLiteral("Web Page not Opened"),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("URL Failed, on start browser"));
    } catch (const std::exception&) {
        forms::MsgBox(QStringLiteral("Web Page not Opened"), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("URL Failed, on start browser"));
    }
}

} // namespace workbench
