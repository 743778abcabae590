#include "styles/frmProfiles.h"

#include "forms/Form.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace styles;
namespace fs = std::filesystem;

namespace {

class ProfileListTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(platform::ProgramFolder() / "profiles"); }
    void TearDown() override { fs::remove_all(platform::ProgramFolder() / "profiles"); }

    static void saveProfile(const fs::path& root, const std::string& name,
                            const std::string& description) {
        fs::create_directories(root / name);
        std::ofstream(root / name / (name + ".dat"), std::ios::binary)
            << '"' << description << "\",\"shop.mdb\",\"12/14/2026\"\r\n";
    }

    static QStringList listed(ProfileManager& manager) {
        forms::Load(manager);
        QStringList keys;
        for (int i = 1; i <= manager.eSavedFilesListView.ItemCount(); ++i)
            keys << manager.eSavedFilesListView.item(i).Key();
        forms::Unload(manager);
        return keys;
    }
};

} // namespace

TEST_F(ProfileListTest, ColorsetIsSkippedOnlyAmongProjectProfiles) {
    const fs::path projects = platform::ProgramFolder() / "profiles";
    const fs::path colours = projects / "colorset";
    saveProfile(projects, "1", "Shop");
    saveProfile(colours, "2", "Blue");
    // A colour profile may carry any folder name, "colorset" too.
    saveProfile(colours, "colorset", "Grey");
    std::ofstream(colours / "loose.dat") << "not a folder";

    frmProfiles projectManager;
    EXPECT_EQ(listed(projectManager), QStringList({"KEY1"}));
    frmProfilesColor colourManager;
    EXPECT_EQ(listed(colourManager), QStringList({"KEY2", "KEYcolorset"}));
}
