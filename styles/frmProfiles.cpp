/*
 * Lists saved profile folders under a root and lets the user open, overwrite, create or delete
 * them from a toolbar. ProfileManager builds the toolbar and list in its constructor and fills the
 * list in Form_Load, reading each folder's header. Its button handler calls the virtual MaySave,
 * Save, Restore and Remove, which frmProfiles binds to the project store and frmProfilesColor to
 * the colour store, each with its own root folder. The list's selected item is the shared state:
 * Save gets its text and key, while Restore and Remove hand the window itself to the store.
 */
#include "styles/frmProfiles.h"

#include "forms/Interaction.h"
#include "generator/CHeckFIeldOutIsCorrect.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "platform/Version.h"
#include "styles/Savesettings.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QMainWindow>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace styles {

namespace fs = std::filesystem;

namespace {

// kindText goes into what first, then the result into the sentence: tip("save a new %1",
// "profile") gives "Press here to save a new profile".
QString tip(const char* what, const QString& kindText) {
    return QStringLiteral("Press here to %1").arg(QString::fromLatin1(what).arg(kindText));
}

// The View button's menu: item key and caption, in view order.
constexpr std::pair<const char*, const char*> ViewItems[] = {{"LargeIcons", "Large Icons"},
                                                             {"SmallIcons", "Small Icons"},
                                                             {"List", "List"},
                                                             {"Details", "Details"}};

} // namespace

// Only the first line is split. Any exception while reading leaves the list empty, so the result
// is three empty strings. Padding and mid(0, 3) always give exactly three fields, so callers may
// index 0 to 2 without checks; a line with two fields gets an empty date.
QStringList ReadProfileHeader(const fs::path& file) {
    QStringList lines;
    try {
        lines = ReadProfileLines(file);
    } catch (const std::exception&) {
        // A damaged or foreign header lists the folder without description.
    }
    QStringList fields = lines.isEmpty() ? QStringList() : SplitProfileLine(lines.first());
    while (fields.size() < 3)
        fields << QString();
    return fields.mid(0, 3);
}

// Returns an empty label when no main window exists.
QString ProfileDatabaseLabel() {
    const workbench::frmMain* m = workbench::MainForm;
    if (!m)
        return QString();
    if (m->eConveretAccessdatabaseRadio.Value())
        return platform::FilePart(m->eFilename.Text());
    return m->eODBCDSNName.Text();
}

// The toolbar takes the top 720 units and the list the remaining 4680, filling the 5400-high
// client area. The three column widths add up to 8100 of the 8400 width.
ProfileManager::ProfileManager(const Texts& texts) : forms::Form(texts.name), texts_(texts) {
    setCaption(texts.caption);
    setClientSize(8400, 5400);
    eToolbar.Move(0, 0, 8400, 720);
    eSavedFilesListView.Move(0, 720, 8400, 4680);
    eSavedFilesListView.addColumn(QStringLiteral("Description"), 3600);
    eSavedFilesListView.addColumn(QStringLiteral("Database"), 2700);
    eSavedFilesListView.addColumn(QStringLiteral("Date"), 1800);
    eSavedFilesListView.setView(forms::ListView::lvwReport);

    const QString& kind = texts.kindText;
    QStyle* style = window()->style();
    eToolbar.addButton(QStringLiteral("exit"), QStringLiteral("Return"),
                       QStringLiteral("Press here to return to the VORN main application"),
                       style->standardIcon(QStyle::SP_ArrowBack));
    eToolbar.addButton(QStringLiteral("open"), QStringLiteral("Open"),
                       tip("load the selected %1", kind),
                       style->standardIcon(QStyle::SP_DialogOpenButton));
    eToolbar.addButton(QStringLiteral("save"), QStringLiteral("Overwrite"),
                       tip("overwrite the selected %1 with your settings", kind),
                       style->standardIcon(QStyle::SP_DialogSaveButton));
    eToolbar.addButton(QStringLiteral("savenew"), QStringLiteral("Save new"),
                       tip("save a new %1", kind),
                       style->standardIcon(QStyle::SP_FileDialogNewFolder));
    eToolbar.addButton(QStringLiteral("killsaved"), QStringLiteral("Delete"),
                       tip("delete saved %1", kind), style->standardIcon(QStyle::SP_TrashIcon));
    eToolbar.addButton(QStringLiteral("viewtype"), QStringLiteral("View"),
                       QStringLiteral("Press here to change the view"),
                       style->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Each item's position in ViewItems is the view number that eToolbar_ButtonMenuClick sets for
    // its key.
    for (const auto& [key, caption] : ViewItems)
        eToolbar.addButtonMenu(QStringLiteral("viewtype"), QString::fromLatin1(key),
                               QString::fromLatin1(caption));
    // Escape returns, as the window's Return button does.
    eToolbar.setCancelButton(QStringLiteral("exit"));
    eToolbar.ButtonClick.connect(this, &ProfileManager::eToolbar_ButtonClick);
    eToolbar.ButtonMenuClick.connect(this, &ProfileManager::eToolbar_ButtonMenuClick);
}

// Both sizes go into one icon, so the large-icon views draw the 32-pixel picture and the small
// ones the 16-pixel picture.
QIcon ProfileManager::EntryIcon() const {
    const QIcon picture = window()->style()->standardIcon(QStyle::SP_DirIcon);
    QIcon both;
    for (int px : {32, 16}) // eSavefileimagelist, eSavefileimagelistsmall
        both.addPixmap(picture.pixmap(px, px));
    return both;
}

// Clearing first keeps a second load from listing each folder twice.
void ProfileManager::Form_Load() {
    // A window loaded again lists the folders afresh.
    eSavedFilesListView.clearItems();
    const fs::path root = Root();
    // A save stopped by a crash may have left a profile set aside.
    platform::FinishFolderReplacements(root);
    // With the error_code overloads, a root that cannot be opened gives an empty list instead of
    // an exception.
    std::error_code ec;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const QString d = QString::fromStdString(entry.path().filename().string());
        // Skips names the subclass rejects, plain files and folders set aside by an unfinished
        // replacement.
        if (!IsProfileFolder(d) || !entry.is_directory(ec) ||
            platform::IsSetAsideFolderName(entry.path().filename().string()))
            continue;
        folders.push_back(entry.path());
    }
    // Sorting by path gives a stable list order whatever order the directory yields.
    std::sort(folders.begin(), folders.end());
    const QIcon icon = EntryIcon();
    for (const fs::path& folder : folders) {
        const QString d = QString::fromStdString(folder.filename().string());
        const QStringList header =
            ReadProfileHeader(ProfileFile(folder, d + QStringLiteral(".dat")));
        // The key is "KEY" plus the folder name, so folder "p3" gets "KEYp3". header[0] to
        // header[2] always exist because of the padding.
        forms::ListItem& item = eSavedFilesListView.addItem(QStringLiteral("KEY") + d, header[0]);
        item.setSubItem(1, header[1]);
        item.setSubItem(2, header[2]);
        item.setIcon(icon);
    }
}

void ProfileManager::eToolbar_ButtonClick(const QString& key) {
    forms::ListItem* selected = eSavedFilesListView.SelectedItem();
    if (key == QLatin1String("exit")) {
        forms::Unload(*this);
    } else if (key == QLatin1String("viewtype")) {
        // Cycles the four views 0, 1, 2, 3, then back to 0.
        eSavedFilesListView.setView((eSavedFilesListView.View() + 1) % 4);
    } else if (key == QLatin1String("open")) {
        if (selected)
            Restore();
    } else if (key == QLatin1String("save")) {
        // Overwriting needs both a selection and a passing MaySave. A refusal returns before the
        // database label is read or any question is asked.
        if (!selected || !MaySave())
            return;
        const QString database = ProfileDatabaseLabel();
        // Only a Yes answer saves, under the selected item's own text and key.
        if (forms::MsgBox(QStringLiteral("Are you sure you want to overwrite the current profile"),
                          forms::vbYesNo | forms::vbQuestion,
                          QStringLiteral("VORN Profile")) == forms::vbYes)
            Save(selected->Text(), database, selected->Key());
    } else if (key == QLatin1String("savenew")) {
        if (!MaySave())
            return;
        const QString database = ProfileDatabaseLabel();
        // A cancelled input box gives no value, so it is treated like an empty description and
        // only shows the noDescription message.
        const QString description =
            forms::InputBox(texts_.descriptionPrompt, platform::ProductName).value_or(QString());
        if (description.isEmpty())
            forms::MsgBox(texts_.noDescription, forms::vbExclamation, platform::ProductName);
        else
            Save(description, database, QStringLiteral("NEW"));
    } else if (key == QLatin1String("killsaved")) {
        Remove();
    }
}

// The key is matched against ViewItems by position, so "List" sets view 2. An unknown key changes
// nothing.
void ProfileManager::eToolbar_ButtonMenuClick(const QString& key) {
    for (int view = 0; view < 4; ++view)
        if (key == QLatin1String(ViewItems[view].first))
            eSavedFilesListView.setView(view);
}

// The texts are given in the order name, caption, kind, prompt and missing-description message.
// Only this window loads on double-click.
frmProfiles::frmProfiles()
    : ProfileManager({QStringLiteral("frmProfiles"), QStringLiteral("VORN Save/Load  profiles"),
                      QStringLiteral("profile"),
                      QStringLiteral("Enter the description of you VORN profile"),
                      QStringLiteral("You have to enter a description")}) {
    eSavedFilesListView.DblClick.connect(this, &frmProfiles::eSavedFilesListView_DblClick);
}

fs::path frmProfiles::Root() const {
    return platform::ProgramFolder() / "profiles";
}

// A double-click with nothing selected does nothing. Otherwise it loads the profile and then
// closes the window.
void frmProfiles::eSavedFilesListView_DblClick() {
    if (!eSavedFilesListView.SelectedItem())
        return;
    LoadProfile(*this);
    forms::Unload(*this);
}

// Saving is allowed only when a main window exists and the field check leaves its message empty.
bool frmProfiles::MaySave() {
    if (!workbench::MainForm)
        return false;
    QString Msg;
    generator::CHeckFIeldOutIsCorrect(*workbench::MainForm, Msg);
    return Msg.isEmpty();
}

void frmProfiles::Save(const QString& description, const QString& database, const QString& key) {
    SaveProfile(*this, description, database, key);
}

void frmProfiles::Restore() {
    LoadProfile(*this);
}

void frmProfiles::Remove() {
    DeleteProfile(*this);
}

// The colour manager connects no double-click, so loading is done only through the Open button.
// Its root is the colorset folder that the project manager leaves out.
frmProfilesColor::frmProfilesColor()
    : ProfileManager({QStringLiteral("frmProfilesColor"),
                      QStringLiteral("VORN Save/Load color profiles"),
                      QStringLiteral("color profile"),
                      QStringLiteral("Enter the description of you VORN Color profile"),
                      QStringLiteral("You have to enter a color description")}) {}

fs::path frmProfilesColor::Root() const {
    return platform::ProgramFolder() / "profiles" / "colorset";
}

void frmProfilesColor::Save(const QString& description, const QString& database,
                            const QString& key) {
    SaveColorProfile(*this, description, database, key);
}

void frmProfilesColor::Restore() {
    LoadColorProfile(*this);
}

void frmProfilesColor::Remove() {
    DeleteColorProfile(*this);
}

} // namespace styles
