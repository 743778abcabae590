#pragma once
// The project and colour profile managers: the saved profiles in a list,
// a toolbar to act on them.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <filesystem>

namespace styles {

// What both managers share; each lists the profile folders of its own root.
class ProfileManager : public forms::Form {
public:
    forms::ListView eSavedFilesListView{this, QStringLiteral("eSavedFilesListView")};
    forms::Toolbar eToolbar{this, QStringLiteral("eToolbar")};

    void eToolbar_ButtonClick(const QString& key);

    // The folder whose numbered sub-folders are the profiles.
    virtual std::filesystem::path Root() const = 0;

protected:
    ProfileManager(const QString& name, const QString& caption, const QString& kindText);
    void Form_Load() override;
};

class frmProfiles : public ProfileManager {
public:
    frmProfiles();
    std::filesystem::path Root() const override;
};

class frmProfilesColor : public ProfileManager {
public:
    frmProfilesColor();
    std::filesystem::path Root() const override;
};

// The three quoted fields of a profile's header line: description,
// database label and date. Missing fields are empty.
QStringList ReadProfileHeader(const std::filesystem::path& file);

} // namespace styles
