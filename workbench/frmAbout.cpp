/*
 * Builds the about window and starts the tools it links to. The constructor places the emblem,
 * banner, labels and buttons in twips, styles the link label and connects the clicks. Form_Load
 * then fills the window caption and the version label from the platform version numbers. A click
 * on the link label opens the product site through StartBrowser. The system information button
 * looks up the first installed tool from a preference list, starts it, and shows a message box
 * when no tool starts.
 */
#include "workbench/frmAbout.h"

#include "forms/Interaction.h"
#include "platform/Launcher.h"
#include "platform/Version.h"
#include "workbench/Artwork.h"
#include "workbench/StartBrowser.h"

#include <QFont>
#include <QWidget>

namespace workbench {

frmAbout::frmAbout() : forms::Form(QStringLiteral("frmAbout")) {
    setClientSize(6480, 3900);
    Image1.Move(240, 240, 720, 720);
    Image1.setStretch(true);
    Image1.setPicture(productEmblem(48));
    Image2.Move(1200, 240, 5040, 600);
    Image2.setStretch(true);
    Image2.setPicture(splashBanner(336, 40));

    // All five labels get the Tahoma family first; the title and the link then get changed copies
    // of that font (bold 12 point, underlined), so they keep the same family.
    const QFont tahoma(QStringLiteral("Tahoma"));
    for (forms::Label* l : {&lblTitle, &lblVersion, &lblDescription, &Label1, &Label2})
        l->widget()->setFont(tahoma);
    QFont titleFont = tahoma;
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    lblTitle.widget()->setFont(titleFont);
    lblTitle.Move(1200, 960, 5040, 360);
    lblVersion.Move(1200, 1320, 5040, 300);
    lblDescription.Move(1200, 1680, 5040, 780);
    lblDescription.setCaption(
        QStringLiteral("Builds a database web application of Active Server Pages from one "
                       "table of your database, without programming."));
    Label1.Move(1200, 2520, 3480, 300);
    Label1.setCaption(platform::ProductWebSite);
    Label1.setForeColor(Qt::blue);
    QFont link = tahoma;
    link.setUnderline(true);
    Label1.widget()->setFont(link);
    Label1.widget()->setCursor(Qt::PointingHandCursor);
    Label1.setToolTipText(platform::ProductWebSite);
    Label2.Move(240, 3000, 3600, 600);
    Label2.setCaption(platform::CopyrightLine);

    // OK is both the default and the cancel button, so Enter and Escape both reach cmdOK_Click and
    // unload the window.
    cmdOK.Move(4800, 2880, 1440, 420);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdSysInfo.Move(4800, 3360, 1440, 420);

    cmdOK.Click.connect(this, &frmAbout::cmdOK_Click);
    cmdSysInfo.Click.connect(this, &frmAbout::cmdSysInfo_Click);
    // A double click arrives as clicks too, each of which opens the site.
    Label1.Click.connect(this, &frmAbout::Label1_Click);
}

void frmAbout::Form_Load() {
    // Joins the three version numbers with dots, e.g. major 6, minor 0 and revision 2 give
    // "6.0.2". The same text goes into both the window caption and the version label.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(platform::VersionMajor)
                                .arg(platform::VersionMinor)
                                .arg(platform::VersionRevision);
    setCaption(QStringLiteral("Ordwell form ") + version);
    lblVersion.setCaption(QStringLiteral("Version ") + version);
    lblTitle.setCaption(QStringLiteral("Ordwell form"));
}

void frmAbout::cmdOK_Click() {
    forms::Unload(*this);
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::Label1_Click() {
    StartBrowser(platform::ProductWebSite, this);
}

void frmAbout::Label1_DblClick() {
    StartBrowser(platform::ProductWebSite, this);
}

// The list is built once, on the first call. FindSysInfoTool stops at the first name it finds, so
// the order is the order of preference.
const QStringList& SysInfoToolNames() {
    static const QStringList names = {
        QStringLiteral("hardinfo2"),
        QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),
    };
    return names;
}

// Asks the launcher for each name in turn and returns the first non-empty path. An empty result
// means none of the names was found.
QString FindSysInfoTool() {
    for (const QString& name : SysInfoToolNames()) {
        const QString path = platform::launcher().findProgram(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

std::function<QString()>& SysInfoLookup() {
    // Starts as FindSysInfoTool and is returned by reference, so a caller can replace it for later
    // StartSysInfo calls.
    static std::function<QString()> lookup = FindSysInfoTool;
    return lookup;
}

void StartSysInfo() {
    try {
        // Several cases end at the same message box below: an empty lookup, an empty path,
        // startProgram returning false, or a std::exception from either step. The function returns
        // quietly only when a tool has started.
        const QString tool = SysInfoLookup() ? SysInfoLookup()() : QString();
        if (!tool.isEmpty() && platform::launcher().startProgram(tool, {}))
            return;
    } catch (const std::exception&) {
        // Reported below like a missing tool.
    }
    forms::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), forms::vbOKOnly,
                  QStringLiteral("VORN on start sysinfo"));
}

} // namespace workbench
