#pragma once
// The project and colour profile managers: the saved profiles in a list,
// a toolbar to act on them. The store's operations act on the entry selected
// here; the windows only ask the user and pass themselves on.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "styles/Savesettings.h"

#include <filesystem>

namespace styles {

// What both managers share; each lists the profile folders of its own root.
class ProfileManager : public forms::Form, public ProfileList {
public:
    forms::ListView eSavedFilesListView{this, QStringLiteral("eSavedFilesListView")};
    forms::Toolbar eToolbar{this, QStringLiteral("eToolbar")};

    void eToolbar_ButtonClick(const QString& key);
    void eToolbar_ButtonMenuClick(const QString& key);

    forms::ListView& Entries() override { return eSavedFilesListView; }
    // Picture 1 of the large-icon image list and of the small-icon one, each
    // view showing the one of its size.
    QIcon EntryIcon() const override;

protected:
    struct Texts {
        QString name, caption, kindText, descriptionPrompt, noDescription;
    };
    explicit ProfileManager(const Texts& texts);
    void Form_Load() override;

    // The store's operations of this kind of profile.
    virtual bool MaySave() = 0;
    virtual void Save(const QString& description, const QString& database, const QString& key) = 0;
    virtual void Restore() = 0;
    virtual void Remove() = 0;

private:
    Texts texts_;
};

class frmProfiles : public ProfileManager {
public:
    frmProfiles();
    std::filesystem::path Root() const override;
    // The colour profiles' folder is never a project profile.
    bool IsProfileFolder(const QString& name) const override {
        return name != QLatin1String("colorset");
    }
    void eSavedFilesListView_DblClick();

protected:
    bool MaySave() override;
    void Save(const QString& description, const QString& database, const QString& key) override;
    void Restore() override;
    void Remove() override;
};

class frmProfilesColor : public ProfileManager {
public:
    frmProfilesColor();
    std::filesystem::path Root() const override;

protected:
    bool MaySave() override { return true; }
    void Save(const QString& description, const QString& database, const QString& key) override;
    void Restore() override;
    void Remove() override;
};

// The three quoted fields of a profile's header line: description,
// database label and date. Missing fields are empty.
QStringList ReadProfileHeader(const std::filesystem::path& file);

// The database label of the project on the main window: the Access file's
// name after its last "\" or "/" for the Access source, else the ODBC name.
QString ProfileDatabaseLabel();

} // namespace styles
