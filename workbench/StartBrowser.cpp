#include "workbench/StartBrowser.h"

#include "forms/Interaction.h"
#include "platform/Launcher.h"
#include "platform/Version.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace workbench {

QString ProductPageAddress(const QString& Command) {
    return platform::ProductWebSite + QStringLiteral("/redirect.asp?cmd=") + Command +
           QStringLiteral("&major=") + QString::number(platform::VersionMajor) +
           QStringLiteral("&minor=") + QString::number(platform::VersionMinor) +
           QStringLiteral("&revision=") + QString::number(platform::VersionRevision);
}

QString WithWebScheme(const QString& Address) {
    if (Address.isEmpty() || Address.startsWith(QLatin1Char('/')) ||
        Address.contains(QLatin1String("://")))
        return Address;
    return QStringLiteral("http://") + Address;
}

namespace {

// A host name of letters, digits and inner hyphens per label, or an IPv6
// address; a name beginning with "-" never reaches the opener.
bool isHostName(const QString& host) {
    static const QRegularExpression name(
        QStringLiteral("^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-"
                       "Za-z0-9])?)*\\.?$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

void reportNotOpened() {
    forms::MsgBox(QStringLiteral("Web Page not Opened"), forms::vbExclamation | forms::vbOKOnly,
                  QStringLiteral("URL Failed, on start browser"));
}

} // namespace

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
        return !url.host().isEmpty() && isHostName(url.host());
    if (scheme == QLatin1String("file"))
        return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
    return false;
}

bool StartBrowser(const QString& Url, forms::Form* Frm, const std::function<void()>& AfterFailure) {
    // The window only owned the shell's dialogs; the opener needs none.
    (void)Frm;
    const auto after = [AfterFailure] {
        if (AfterFailure)
            AfterFailure();
    };
    // Kept by the launcher for a failure that comes late: holds copies only.
    const auto failed = [after] {
        reportNotOpened();
        after();
    };
    try {
        if (!IsOpenableAddress(Url)) {
            forms::MsgBox(QStringLiteral("The address \"%1\" was not opened: only web addresses "
                                         "(http:// or https://) and existing files can be "
                                         "opened in the browser.")
                              .arg(Url),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("Address refused, on start browser"));
            after();
            return false;
        }
        platform::Launcher& launcher = platform::launcher();
        const QString browser = launcher.findProgram(BrowserProgram).trimmed();
        if (browser.isEmpty()) {
            forms::MsgBox(QStringLiteral("Could not find associated Browser"),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("Browser Not Found, on start browser"));
            after();
            return false;
        }
        // The address is the opener's one argument; no shell sees it. The
        // opener may fail long after it started: that is told when it comes.
        if (launcher.startProgram(browser, {Url}, failed))
            return true;
    } catch (const std::exception&) {
    }
    failed();
    return false;
}

} // namespace workbench
