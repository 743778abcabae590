#include "generator/CHeckFIeldOutIsCorrect.h"

#include "forms/Form.h"
#include "forms/Interaction.h"
#include "pages/RequestNames.h"
#include "platform/Paths.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "sources/ConnectLine.h"
#include "workbench/frmMain.h"

namespace generator {

namespace {

struct Failure {
    QString text;
    int tab;
};

const QString SaveHint = QStringLiteral(
    "You have to specifie a filename after the last backslash (Exp. C:\\temp\\myfile.asp)\r\n"
    "before you create/save the ASP file");

// A field whose name the generated pages could not keep apart from a name
// of their own: the page would lose or mix up its value without a word.
Failure requestNameClash(const workbench::frmMain& frm) {
    project::Project p;
    for (int i = 0; i < frm.eListOfFIeldsSelected.ListCount(); ++i)
        p.eListOfFIeldsSelected << frm.eListOfFIeldsSelected.List(i);
    p.eListOfIndex = frm.eListOfIndex.List(frm.eListOfIndex.ListIndex());
    for (int i = 0; i < frm.eSearchField.ListCount(); ++i) {
        p.eSearchField << frm.eSearchField.List(i);
        p.eSearchFieldSelected.push_back(frm.eSearchField.Selected(i));
    }
    p.FieldInfo = project::FieldInfo;
    p.FieldInfoCount = project::FieldInfoCount;
    // The type word the import found for the field (the last row of its name).
    const auto typeWord = [](const QString& field) {
        QString word;
        for (int r = 1; r <= project::OdbcFieldInfoRows(); ++r) {
            const rt::Value& name = project::OdbcFieldCell(r, project::OdbcSlot::Name);
            const rt::Value& type = project::OdbcFieldCell(r, project::OdbcSlot::Type);
            if (!name.isTable() && !type.isTable() && name.toString() == field)
                word = type.toString();
        }
        return word;
    };
    const std::optional<pages::NameClash> clash = pages::RequestNameClash(p, typeWord);
    if (!clash)
        return {QString(), 0};
    return {clash->text, clash->searchField || clash->key ? 2 : 1};
}

// The first check that fails, or an empty text.
Failure firstFailure(const workbench::frmMain& frm) {
    if (frm.eListOfFIeldsSelected.ListCount() == 0)
        return {QStringLiteral("You have to select fields to the ASP form before you create/save "
                               "a ASP file/profile"),
                1};
    if (!frm.eDSNIsASessionVar.Value() && !frm.eDSNisAString.Value() &&
        !frm.eDSNIsDSNLess.Value() && !frm.eDSNIsVar.Value() && !frm.eDSNisMYSql.Value() &&
        !frm.eDATEmySQLserver.Value())
        return {QStringLiteral(
                    "You have to select a DSN type before you create/save a ASP file/profile"),
                4};
    // A line built from an empty name opens no database. A DSN-less project
    // with a source file gets its name from the Create, which offers the
    // file's own name; picking the file leaves the name empty.
    const bool createOffersName =
        frm.eDSNIsDSNLess.Value() && !platform::FilePart(frm.eFilename.Text()).isEmpty();
    if (sources::ConnectLineLacksName(frm) && !createOffersName)
        return {frm.eDSNIsDSNLess.Value()
                    ? QStringLiteral("You have to enter the database name before you create/save "
                                     "a ASP file/profile")
                    : QStringLiteral("You have to enter the DSN name before you create/save a "
                                     "ASP file/profile"),
                4};
    if (frm.eListOfIndex.ListIndex() == -1)
        return {QStringLiteral(
                    "You have to select a unique key before you create/save a ASP file/profile"),
                2};
    bool anySearch = false;
    for (int i = 0; i < frm.eSearchField.ListCount() && !anySearch; ++i)
        anySearch = frm.eSearchField.Selected(i);
    if (!anySearch)
        return {QStringLiteral("You have to select minimum one field to search in before you "
                               "create/save a ASP file/profile"),
                2};
    const QString output = frm.eOutputfile.Text();
    if (output.isEmpty())
        return {QStringLiteral(
                    "You have to select a output file before you create/save a ASP file/profile"),
                0};
    if (output.contains(QLatin1Char('*')))
        return {QStringLiteral("You have to select a output file name, and not just *.asp,  file "
                               "before you create/save a ASP file/profile"),
                0};
    const QString name = platform::FilePart(output);
    if (name.isEmpty())
        return {QStringLiteral("Output file name can not be empty !!!\r\n") + SaveHint, 0};
    if (name.size() < 5 || !name.contains(QLatin1Char('.')) ||
        !name.contains(QLatin1String(".asp")))
        return {QLatin1Char('"') + name + QLatin1Char('"') +
                    QStringLiteral(" is not a valid ASP output filename !!!\r\n") + SaveHint,
                0};
    return requestNameClash(frm);
}

void fillPictureDefaults(workbench::frmMain& frm) {
    const std::pair<forms::ComboBox*, const char*> defaults[] = {
        {&frm.eFixPictureSize, "No"},     {&frm.ePictureHeightInPixel, "0"},
        {&frm.ePictureWidhtInPixel, "0"}, {&frm.eClickPictureForFUllScreen, "Yes"},
        {&frm.ePictureBorderSize, "0"},   {&frm.ePictureRows, "Auto"},
        {&frm.ePictureCols, "Auto"},
    };
    for (const auto& [box, text] : defaults)
        if (box->Text().isEmpty())
            box->setText(QString::fromLatin1(text));
}

// Whether the project profile manager is showing (the check runs from its
// Save too). Found by its window name, so that the check knows no styles/ window.
bool profileManagerShowing() {
    for (const forms::Form* f : forms::LoadedForms())
        if (f->Name() == QLatin1String("frmProfiles") && f->Visible())
            return true;
    return false;
}

} // namespace

void CHeckFIeldOutIsCorrect(workbench::frmMain& frm, QString& Msg) {
    fillPictureDefaults(frm);
    const Failure f = firstFailure(frm);
    if (f.text.isEmpty())
        return;
    Msg = f.text;
    if (!profileManagerShowing())
        frm.eTabcontrol.setTab(f.tab);
    forms::MsgBox(Msg, forms::vbCritical, QStringLiteral("VORN, upon create"));
}

} // namespace generator
