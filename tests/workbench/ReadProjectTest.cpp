/*
 * Tests that ReadProject and ShowProject map the same project both ways, with the files left out.
 * SetUp loads the main window, makes it the one named by workbench::MainForm and takes the design
 * window's default instance. The test fills both windows with SetWholeProject, takes a
 * ProjectSnapshot, reads a Project, and copies the project tables, counts and generation state. It
 * then refills the windows differently and calls ShowProject with a callback that assigns those
 * copies back, and compares the two snapshots entry by entry. Members are destroyed in reverse
 * order, so `kept` goes last, after the window and the script.
 */
#include "workbench/ReadProject.h"

#include "forms/testing/ScriptedInteraction.h"
#include "project/Generation.h"
#include "project/MenuTable.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "styles/frmDesignMain.h"
#include "support/WholeProject.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using forms::testing::ScriptedInteraction;
using styles::frmDesignMain;
using workbench::frmMain;
using namespace testenv;

namespace {

// The main window open with the design window's default instance; the
// tables and the generation state put back afterwards.
class ReadProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Load(m);
        // ReadProject and ShowProject are handed no window, so the fixture makes `m` the one
        // MainForm names before any test runs.
        workbench::MainForm = &m;
        design = &forms::Default<frmDesignMain>();
    }
    void TearDown() override {
        // verify runs here, so a scripted box that never came fails the test that expected it.
        script.verify();
        workbench::MainForm = nullptr;
    }

    KeepProjectState kept;
    ScriptedInteraction script;
    frmMain m;
    frmDesignMain* design = nullptr;
};

} // namespace

// The one mapping both ways, without the files: what ReadProject reads,
// ShowProject puts back over another project, lists whole.
TEST_F(ReadProjectTest, ShowProjectPutsBackWhatReadProjectRead) {
    using F = frmMain;
    SetWholeProject(m, *design,
                    {ProjectSource::MySql, &F::eDSNisMYSql, &F::eDATEmySQLserver, true, "A"},
                    std::nullopt);
    // Taken before anything is read: the final comparison is against exactly what SetWholeProject
    // put in.
    const QStringList before = ProjectSnapshot(m, *design);
    // Copied before ReadProject, so the callback given to ShowProject can assign these very tables
    // back.
    const std::vector<rt::Table> tables = {project::FieldInfo, project::OdbcFieldInfo,
                                           project::OdbcFieldInfoKey, project::CSSStyle,
                                           project::MenuArray};
    const std::vector<int16_t> counts = {project::FieldInfoCount, project::OdbcFieldInfoCount,
                                         project::OdbcFieldInfoKeyCount};
    const project::Generation state = project::G;
    const std::optional<project::Project> p = workbench::ReadProject();
    ASSERT_TRUE(p);
    // Each name carries the suffix "A" passed to SetWholeProject; the quote and the ", " inside
    // show the names come back whole.
    EXPECT_EQ(p->lists.eListOfFields.items, (QStringList{"aA", "b\"A", "c, dA"}));
    EXPECT_EQ(p->lists.eSearchField.selected, (std::vector<bool>{false, true}));
    EXPECT_EQ(p->lists.eDatabases.selected, (std::vector<bool>{false, true, false}));
    // The key sort list holds "None" first, then the fields.
    EXPECT_EQ(p->lists.eKeysort.items, (QStringList{"None", "aA"}));
    EXPECT_EQ(p->lists.eKeysort.text, "aA");
    EXPECT_EQ(p->eShowKeyInListView.value, 2);

    // A second fill with another source, date control, flag and suffix "B", so that every value
    // ShowProject must restore differs; the next line proves it.
    SetWholeProject(m, *design,
                    {ProjectSource::SqlServer, &F::eDSNisAString, &F::eDateMSSQLserver, false, "B"},
                    std::nullopt);
    ASSERT_NE(ProjectSnapshot(m, *design), before);
    // `failed` names whatever could not be put back, and is printed if it is not empty.
    const QStringList failed = workbench::ShowProject(*p, [&] {
        project::FieldInfo = tables[0];
        project::OdbcFieldInfo = tables[1];
        project::OdbcFieldInfoKey = tables[2];
        project::CSSStyle = tables[3];
        project::AdoptMenuTable(tables[4]);
        project::FieldInfoCount = counts[0];
        project::OdbcFieldInfoCount = counts[1];
        project::OdbcFieldInfoKeyCount = counts[2];
        project::G = state;
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(", ").toStdString();
    const QStringList after = ProjectSnapshot(m, *design);
    // The loop runs to the longer list. QStringList::value gives an empty string past the end, so
    // a snapshot one entry short fails at that entry rather than reading out of range.
    for (int i = 0; i < std::max(before.size(), after.size()); ++i)
        ASSERT_EQ(before.value(i).toStdString(), after.value(i).toStdString());

    // A kept control stays as the project before it left it.
    m.eFrameName.setText("typed");
    // The third argument names controls that ShowProject leaves as they are.
    workbench::ShowProject(*p, {}, {"eFrameName"});
    EXPECT_EQ(m.eFrameName.Text(), "typed");
}
