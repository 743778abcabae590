// Browser commands of the main window: preview, result, server test, help links.
#include "forms/Interaction.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"
#include "platform/Version.h"
#include "project/Options.h"
#include "workbench/StartBrowser.h"
#include "workbench/frmMain.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>

namespace workbench {

namespace {

const QString ServerUrlKey = QStringLiteral("SERVERURL");
const QString DebugPage = QStringLiteral("debug.asp");

// The test page in the folder an address names: "/debug.asp" appended, or
// only "debug.asp" when the address already ends in "/".
QString withDebugPage(const QString& address) {
    return address +
           (address.endsWith(QLatin1Char('/')) ? DebugPage : QLatin1Char('/') + DebugPage);
}

// Desktop tools that manage ODBC data sources, in order of preference.
const QStringList OdbcAdministrators = {
    QStringLiteral("ODBCManageDataSourcesQ5"),
    QStringLiteral("ODBCManageDataSourcesQ4"),
    QStringLiteral("odbcinst-gui"),
};

// The user's ODBC data source file: $ODBCINI, else ~/.odbc.ini.
QString userOdbcFile() {
    if (const char* env = std::getenv("ODBCINI"); env && *env)
        return QString::fromLocal8Bit(env);
    return QString::fromStdString((platform::UserHomeFolder() / ".odbc.ini").string());
}

bool openOdbcAdministrator() {
    platform::Launcher& launcher = platform::launcher();
    for (const QString& name : OdbcAdministrators) {
        const QString tool = launcher.findProgram(name);
        if (!tool.isEmpty())
            return launcher.startProgram(tool, {});
    }
    // Without a tool the user edits the data source file itself; an empty one
    // is created so that the editor has something to open.
    const QString file = userOdbcFile();
    if (!QFileInfo::exists(file)) {
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }
    return launcher.openUrl(file);
}

} // namespace

void frmMain::eViewResult_Click() {
    const QString serverUrl = project::GetOption(ServerUrlKey);
    if (serverUrl != project::OptionDefault(ServerUrlKey)) {
        StartBrowser(WithWebScheme(serverUrl), this);
        return;
    }
    forms::MsgBox(QStringLiteral("You have to set the Http location of where you save you ASP "
                                 "files. This can be done under options\r\nExp. ") +
                      ExampleServer + QStringLiteral("Database/"),
                  forms::vbExclamation | forms::vbOKOnly, QStringLiteral("VORN, on eViewResult"));
}

void frmMain::eDebugServer_Click() {
    const QString proposed = withDebugPage(project::GetOption(ServerUrlKey));
    const auto answer = forms::InputBox(
        QStringLiteral("Enter where your VORN files is located on your webserver +'debug.asp' "
                       "to run the debug script\r\nExp. ") +
            ExampleServer + QStringLiteral("vornfiles/debug.asp"),
        platform::AppTitle, proposed);
    if (!answer)
        return;
    QString address = WithWebScheme(answer->toLower());
    if (address.isEmpty())
        return;
    if (!address.contains(DebugPage))
        address = withDebugPage(address);
    StartBrowser(address, this);
}

void frmMain::eStartControlPanel_Click() {
    if (!openOdbcAdministrator())
        forms::MsgBox(QStringLiteral("Controlpanel not Opened"),
                      forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Path missing, on eStartControl panel"));
}

void frmMain::mnuHelpContents_Click() {
    StartBrowser(ProductPageAddress(QStringLiteral("help")), this);
}

void frmMain::mnuHelpOnAsp_Click() {
    StartBrowser(AspReferenceSite, this);
}

void frmMain::mnuprogramupdate_Click() {
    StartBrowser(ProductPageAddress(QStringLiteral("checkupdate")), this);
}

void frmMain::mnusupport_Click() {
    StartBrowser(ProductPageAddress(QStringLiteral("support")), this);
}

} // namespace workbench
