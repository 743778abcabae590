// The design window's "Color Templates" menu: save the style table to a
// template file and load it back.
#include "forms/Form.h"
#include "forms/testing/ScriptedInteraction.h"
#include "platform/ProgramFolder.h"
#include "project/StyleTable.h"
#include "project/ValueRecord.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace styles;
using forms::FileDialogRequest;
using forms::testing::ScriptedInteraction;
namespace fs = std::filesystem;

namespace {

constexpr int Exclamation = forms::vbExclamation | forms::vbOKOnly;

class ColorTemplateMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Load(frm);
        InitCSSStyles(frm);
        fresh = project::CSSStyle;
        dir = testenv::tempDir();
    }
    void TearDown() override { script.verify(); }

    QString path(const char* name) const { return QString::fromStdString((dir / name).string()); }

    static QString programFolder() {
        return QString::fromStdString(platform::ProgramFolder().string());
    }

    void expectSaveDialog(const std::optional<QString>& answer) {
        script.expectFileDialog(answer, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Save);
            EXPECT_EQ(r.filter, QStringLiteral("Template files (*.vnt)|*.vnt|"));
            EXPECT_EQ(r.title, QStringLiteral("Select ASP color template should be saved"));
            EXPECT_EQ(r.fileName, programFolder() + QStringLiteral("/*.vnt"));
            EXPECT_EQ(r.initDir, programFolder());
        });
    }
    void expectLoadDialog(const std::optional<QString>& answer) {
        script.expectFileDialog(answer, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.kind, FileDialogRequest::Open);
            EXPECT_EQ(r.fileName, QStringLiteral("*.vnt"));
            EXPECT_EQ(r.filter, QStringLiteral("Vorn color templates (*.vnt)|*.vnt"));
            EXPECT_EQ(r.title, QStringLiteral("Select VORN color template to open"));
            EXPECT_EQ(r.initDir, programFolder());
        });
    }

    // The names in the test folder.
    QStringList files() const {
        QStringList out;
        for (const auto& e : fs::directory_iterator(dir))
            out << QString::fromStdString(e.path().filename().string());
        out.sort();
        return out;
    }

    ScriptedInteraction script;
    frmDesignMain frm;
    rt::Table fresh;
    fs::path dir;
};

} // namespace

TEST_F(ColorTemplateMenuTest, MenuTexts) {
    QStringList bar;
    for (const QAction* a : frm.window()->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"Return", "Color Templates"}));
    EXPECT_EQ(frm.ColorTemplates.Caption(), QStringLiteral("Color Templates"));
    EXPECT_EQ(frm.Loadcolortemplate.Caption(), QStringLiteral("Load color template"));
    EXPECT_EQ(frm.Savecurrentprofileastemplate.Caption(),
              QStringLiteral("Save current profile as template"));
}

TEST_F(ColorTemplateMenuTest, SavedTemplateLoadsBackAsTheSameTable) {
    rt::Table styled = fresh;
    styled.at(6, project::FontName) = QStringLiteral("Trebuchet MS");
    styled.at(6, project::FontSize) = QStringLiteral("11");
    styled.at(6, project::TopBorderOn) = rt::Value::integer(0);
    styled.at(1, project::BackgroundColor) = QStringLiteral("#FFFF80");
    const fs::path pics = testenv::tempDir();
    testenv::writeBytes(pics / "caf\u00e9.gif", QByteArray("GIF89a"));
    styled.at(1, project::BackgroundPicture) = testenv::text(pics / "caf\u00e9.gif");
    project::CSSStyle = styled;

    // Typed without extension: saved as blue.vnt.
    expectSaveDialog(path("blue"));
    frm.Savecurrentprofileastemplate.click();
    script.verify();
    EXPECT_EQ(files(), QStringList({"blue.vnt"}));

    project::CSSStyle = fresh;
    frm.eClassname.setText(QStringLiteral("sqlpage_1"));
    expectLoadDialog(path("blue.vnt"));
    frm.Loadcolortemplate.click();
    script.verify();
    EXPECT_TRUE(project::CSSStyle == styled);
    EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("menupage_1"));
    EXPECT_EQ(frm.eClassBackgroundColor.Text(), QStringLiteral("#FFFF80"));
    EXPECT_EQ(script.waitCursorDepth(), 0);
}

TEST_F(ColorTemplateMenuTest, SaveWithoutAFileNameWritesNothing) {
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(path("*.vnt"))}) {
        SCOPED_TRACE(answer ? answer->toStdString() : "cancel");
        expectSaveDialog(answer);
        frm.Savecurrentprofileastemplate.click();
        script.verify();
        EXPECT_TRUE(files().isEmpty());
    }
}

TEST_F(ColorTemplateMenuTest, FailedSaveSaysSoAndLeavesNoPartialFile) {
    // A folder stands where the file should go; a name in a missing folder.
    fs::create_directory(dir / "taken.vnt");
    for (const char* name : {"taken.vnt", "missing/blue.vnt"}) {
        SCOPED_TRACE(name);
        expectSaveDialog(path(name));
        script.expectMsgBox(
            QStringLiteral("Color template not saved, on Savecurrentprofileastemplate"), QString(),
            Exclamation);
        frm.Savecurrentprofileastemplate.click();
        script.verify();
        EXPECT_EQ(files(), QStringList({"taken.vnt"}));
        EXPECT_TRUE(fs::is_directory(dir / "taken.vnt"));
    }
}

TEST_F(ColorTemplateMenuTest, ARefusedOrCancelledLoadLeavesTheTableAndTheEditor) {
    const auto damaged = dir / "damaged.vnt";
    {
        QFile f(QString::fromStdString(damaged.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x0C\x20\x02\x00\xff\xff", 6));
    }
    project::SaveVarToFile(dir / "narrow.vnt",
                           rt::Value(rt::Table(project::StyleClassCount + 1, 5)));

    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool refused;
    };
    const Case cases[] = {
        {"cancel", std::nullopt, false},
        {"damaged file", path("damaged.vnt"), true},
        {"table of the wrong shape", path("narrow.vnt"), true},
    };
    rt::Table styled = fresh;
    styled.at(2, project::FontName) = QStringLiteral("Georgia");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project::CSSStyle = styled;
        frm.eClassname.setText(QStringLiteral("formpage_1"));
        frm.eClassFontsize.setText(QStringLiteral("13"));
        expectLoadDialog(c.answer);
        if (c.refused)
            script.expectMsgBox(QStringLiteral("Color template not loaded, on Loadcolortemplate"),
                                QString(), Exclamation);
        frm.Loadcolortemplate.click();
        script.verify();
        EXPECT_TRUE(project::CSSStyle == styled);
        EXPECT_EQ(frm.eClassname.Text(), QStringLiteral("formpage_1"));
        EXPECT_EQ(frm.eClassFontsize.Text(), QStringLiteral("13"));
        EXPECT_EQ(script.waitCursorDepth(), 0);
    }
}

// A shared template can name any local file as a background picture; the
// Create command would copy it to the web server. Only picture files stay.
TEST_F(ColorTemplateMenuTest, LoadClearsBackgroundPicturesThatAreNoPictures) {
    const fs::path pics = testenv::tempDir();
    testenv::writeBytes(pics / "back.png", QByteArray("\x89PNG\r\n\x1A\n", 8));
    testenv::writeBytes(pics / "id_rsa", QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----"));
    testenv::writeBytes(pics / "secret.gif", QByteArray("not a picture"));
    const struct {
        int row;
        QString picture;
        bool kept;
    } cases[] = {
        {1, testenv::text(pics / "back.png"), true},
        {2, testenv::text(pics / "id_rsa"), false},
        {3, testenv::text(pics / "secret.gif"), false},
        {4, testenv::text(pics / "absent.jpg"), false},
        {5, testenv::text(pics), false},
        {6, QString(), true},
    };
    rt::Table shared = fresh;
    for (const auto& c : cases)
        shared.at(c.row, project::BackgroundPicture) = c.picture;
    project::SaveVarToFile(dir / "shared.vnt", rt::Value(shared));

    expectLoadDialog(path("shared.vnt"));
    script.expectMsgBox(QStringLiteral("Color template loaded, on Loadcolortemplate"), QString(),
                        Exclamation);
    frm.Loadcolortemplate.click();
    script.verify();
    ASSERT_FALSE(script.seen().empty());
    const QString told = script.seen().back().text;
    // One line per cleared picture: row 5's folder is a prefix of every
    // other path, so only the whole line tells.
    const QStringList lines = told.split(QStringLiteral("\r\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(project::CSSStyle.at(c.row, project::BackgroundPicture).toString(),
                  c.kept ? c.picture : QString());
        if (!c.picture.isEmpty()) {
            const QString line =
                shared.at(c.row, project::ClassKey).toString() + QStringLiteral(": ") + c.picture;
            EXPECT_EQ(lines.contains(line), !c.kept) << told.toStdString();
        }
    }
    EXPECT_EQ(project::CSSStyle.at(7, project::FontName).toString(),
              fresh.at(7, project::FontName).toString());
}

namespace {

TEST_F(ColorTemplateMenuTest, SaveNamesTheValuesItCannotKeepAsTyped) {
    project::CSSStyle(1, project::BackgroundPicture) =
        QStringLiteral("/home/\u0414\u043c\u0438\u0442\u0440\u0438\u0439/bg.png");
    expectSaveDialog(path("cyrillic.vnt"));
    script.expectMsgBox(QStringLiteral("Color template saved, on Savecurrentprofileastemplate"),
                        QString(), Exclamation);
    frm.Savecurrentprofileastemplate.click();
    script.verify();
    ASSERT_FALSE(script.seen().empty());
    EXPECT_TRUE(script.seen().back().text.contains(
        QStringLiteral("\u0414\u043c\u0438\u0442\u0440\u0438\u0439")));
    EXPECT_TRUE(fs::exists(dir / "cyrillic.vnt"));
}

} // namespace
