#include "styles/frmProfiles.h"

#include "platform/ProgramFolder.h"
#include "runtime/TextFile.h"

#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace styles {

namespace fs = std::filesystem;

namespace {

QString tip(const char* what, const QString& kindText) {
    return QStringLiteral("Press here to %1").arg(QString::fromLatin1(what).arg(kindText));
}

} // namespace

QStringList ReadProfileHeader(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    QStringList fields;
    if (f.open(QIODevice::ReadOnly)) {
        // One short line; a damaged or foreign file gives empty fields.
        const QString line = rt::fromWindows1252(f.readLine(4096));
        static const QRegularExpression quoted(QStringLiteral("\"([^\"\\r\\n]*)\""));
        for (auto it = quoted.globalMatch(line); it.hasNext() && fields.size() < 3;)
            fields << it.next().captured(1);
    }
    while (fields.size() < 3)
        fields << QString();
    return fields;
}

ProfileManager::ProfileManager(const QString& name, const QString& caption, const QString& kindText)
    : forms::Form(name) {
    setCaption(caption);
    setClientSize(8400, 5400);
    eToolbar.Move(0, 0, 8400, 720);
    eSavedFilesListView.Move(0, 720, 8400, 4680);
    eSavedFilesListView.addColumn(QStringLiteral("Description"), 3600);
    eSavedFilesListView.addColumn(QStringLiteral("Database"), 2700);
    eSavedFilesListView.addColumn(QStringLiteral("Date"), 1800);
    eSavedFilesListView.setView(forms::ListView::lvwReport);

    QStyle* style = window()->style();
    eToolbar.addButton(QStringLiteral("exit"), QStringLiteral("Return"),
                       QStringLiteral("Press here to return to the VORN main application"),
                       style->standardIcon(QStyle::SP_ArrowBack));
    eToolbar.addButton(QStringLiteral("open"), QStringLiteral("Open"),
                       tip("load the selected %1", kindText),
                       style->standardIcon(QStyle::SP_DialogOpenButton));
    eToolbar.addButton(QStringLiteral("save"), QStringLiteral("Overwrite"),
                       tip("overwrite the selected %1 with your settings", kindText),
                       style->standardIcon(QStyle::SP_DialogSaveButton));
    eToolbar.addButton(QStringLiteral("savenew"), QStringLiteral("Save new"),
                       tip("save a new %1", kindText),
                       style->standardIcon(QStyle::SP_FileDialogNewFolder));
    eToolbar.addButton(QStringLiteral("killsaved"), QStringLiteral("Delete"),
                       tip("delete saved %1", kindText), style->standardIcon(QStyle::SP_TrashIcon));
    eToolbar.addButton(QStringLiteral("viewtype"), QStringLiteral("View"),
                       QStringLiteral("Press here to change the view"),
                       style->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Restoring and saving profiles come with the profile store; until
    // then the list can only be looked at.
    for (const char* key : {"open", "save", "savenew", "killsaved"})
        eToolbar.setButtonEnabled(QString::fromLatin1(key), false);
    eToolbar.ButtonClick.connect(this, &ProfileManager::eToolbar_ButtonClick);
}

void ProfileManager::Form_Load() {
    const fs::path root = Root();
    // The colour profiles live in "colorset" under the project profiles; in
    // their own root that name is an ordinary profile.
    const bool skipColorset = dynamic_cast<const frmProfiles*>(this) != nullptr;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const QString d = QString::fromStdString(entry.path().filename().string());
        if ((skipColorset && d == QLatin1String("colorset")) || !entry.is_directory(ec))
            continue;
        folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        const QString d = QString::fromStdString(folder.filename().string());
        const QStringList header =
            ReadProfileHeader(folder / (folder.filename().string() + ".dat"));
        forms::ListItem& item = eSavedFilesListView.addItem(QStringLiteral("KEY") + d, header[0]);
        item.setSubItem(1, header[1]);
        item.setSubItem(2, header[2]);
    }
}

void ProfileManager::eToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("exit")) {
        forms::Unload(*this);
    } else if (key == QLatin1String("viewtype")) {
        eSavedFilesListView.setView((eSavedFilesListView.View() + 1) % 4);
    }
}

frmProfiles::frmProfiles()
    : ProfileManager(QStringLiteral("frmProfiles"), QStringLiteral("VORN Save/Load  profiles"),
                     QStringLiteral("profile")) {}

fs::path frmProfiles::Root() const {
    return platform::ProgramFolder() / "profiles";
}

frmProfilesColor::frmProfilesColor()
    : ProfileManager(QStringLiteral("frmProfilesColor"),
                     QStringLiteral("VORN Save/Load color profiles"),
                     QStringLiteral("color profile")) {}

fs::path frmProfilesColor::Root() const {
    return platform::ProgramFolder() / "profiles" / "colorset";
}

} // namespace styles
