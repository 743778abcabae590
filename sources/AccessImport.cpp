// Access source: choosing the file and importing a table.
#include "forms/Interaction.h"
#include "platform/AccessDatabase.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "sources/CheckFieldName.h"
#include "sources/DaoTypeMap.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "workbench/FieldLists.h"
#include "workbench/frmMain.h"

#include <optional>
#include <vector>

namespace workbench {

namespace {

const QString MdbPattern = QStringLiteral("*.mdb");

// The primary key as DAO's index field list gives it ("+A;+B"): its first
// field only, without the sort-order sign. Empty when there is no primary
// index.
QString primaryKeyName(const std::vector<platform::AccessIndex>& indexes) {
    QString key;
    // Checks every index but keeps only what the primary ones give, so if more than one index were
    // marked primary, the last one wins.
    for (const platform::AccessIndex& index : indexes) {
        if (!index.primary)
            continue;
        const QString list = index.fieldList();
        const qsizetype semicolon = list.indexOf(QLatin1Char(';'));
        // The list is cut at its first semicolon and trimmed, then its first character, the sort
        // sign, is dropped. For example, "+A;+B" becomes "+A" and then "A". An empty field list
        // gives an empty key.
        key = rt::Trim(semicolon < 0 ? list : list.left(semicolon)).mid(1);
    }
    return key;
}

// Empties every list the import fills, with "None" as the only sort choice.
void resetImportLists(frmMain& frm) {
    frm.eListOfFields.Clear();
    frm.eListOfIndex.Clear();
    frm.eListOfFIeldsSelected.Clear();
    frm.eKeysort.Clear();
    frm.eManuelUniqeKey.Clear();
    frm.eSearchField.Clear();
    frm.eGraphichFieldName.Clear();
    // The picture options follow the now empty picture-field list.
    DisablePictureOptions(frm, true);
    // The sort list was just emptied, so "None" is added back and shown as the current choice.
    frm.eKeysort.AddItem(QStringLiteral("None"));
    frm.eKeysort.setText(QStringLiteral("None"));
    frm.eSortAscending.setValue(true);
}

// Shows the heading, the CheckFieldName lines and a request to correct the name, separated by CR,
// in a critical box with only an OK button.
void refuseName(const QString& what, const QString& problem) {
    forms::MsgBox(what + QChar(u'\r') + problem + QChar(u'\r') +
                      QStringLiteral("Please correct the name and try again"),
                  forms::vbCritical | forms::vbOKOnly, platform::AppTitle);
}

} // namespace

// The dialog starts in the folder of the current file name. With no name it starts in the folder
// stored under DATABASEPATHSOURCE, or the home folder when nothing is stored. Any exception while
// building that path falls back to the bare pattern.
void frmMain::eGetFileName_Click() {
    QString initial;
    try {
        if (!eFilename.Text().isEmpty()) {
            initial = platform::FolderPart(eFilename.Text()) + MdbPattern;
        } else {
            const QString home = platform::WithTrailingSeparator(
                QString::fromStdString(platform::UserHomeFolder().string()));
            initial = platform::WithTrailingSeparator(
                          platform::GetAppSetting(QStringLiteral("DATABASEPATHSOURCE"), home)) +
                      MdbPattern;
        }
    } catch (const std::exception&) {
        initial = MdbPattern;
    }

    // The request is rebuilt from its defaults, so no setting from an earlier dialog carries over.
    dlgCommonDialog = forms::FileDialogRequest{};
    dlgCommonDialog.kind = forms::FileDialogRequest::Open;
    dlgCommonDialog.title = QStringLiteral("Select Access source database");
    dlgCommonDialog.filter = MdbPattern + QLatin1Char('|') + MdbPattern;
    dlgCommonDialog.fileName = initial;
    try {
        // A cancelled dialog keeps its initial name, which is never taken.
        if (const auto chosen = forms::interaction().fileDialog(dlgCommonDialog)) {
            // A chosen name whose file part has no dot gets ".mdb" added. For example,
            // "C:\data\shop" becomes "C:\data\shop.mdb", while "shop.v2" stays as it is.
            dlgCommonDialog.fileName = *chosen;
            // The default extension, for a name typed without one.
            if (!chosen->isEmpty() && !platform::FilePart(*chosen).contains(QLatin1Char('.')))
                dlgCommonDialog.fileName += QStringLiteral(".mdb");
        }
    } catch (const std::exception&) {
    }

    const QString name = dlgCommonDialog.fileName;
    // Only a real name is taken: one that is not empty, not the bare pattern and holds no
    // wildcard. A cancelled dialog still holds its initial "folder*.mdb", so it changes nothing.
    if (!name.isEmpty() && name != MdbPattern && !name.contains(QLatin1Char('*'))) {
        eFilename.setText(name);
        sources::UdateDateAfterFilenamechange(*this);
    }
}

void frmMain::eFilename_KeyPress(int& KeyAscii) {
    // Code 13 is the Enter key, so pressing Enter in the name box applies the typed name, as
    // choosing it in the dialog does.
    if (KeyAscii == 13)
        sources::UdateDateAfterFilenamechange(*this);
}

void frmMain::eDatabases_Click() {
    // Acts only while the Access source is chosen. A failure to open the database or read the
    // table is reported before any list is touched, so the old lists stay.
    if (!eConveretAccessdatabaseRadio.Value())
        return;
    const QString table =
        eDatabases.ListIndex() < 0 ? QString() : eDatabases.List(eDatabases.ListIndex());

    std::vector<platform::AccessField> fields;
    std::vector<platform::AccessIndex> indexes;
    try {
        const platform::AccessDatabase db(sources::AccessFilePath(eFilename.Text()));
        fields = db.fields(table);
        indexes = db.indexes(table);
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbOKOnly,
                      QStringLiteral("Error when opening database, on eDatebase click"));
        return;
    }

    resetImportLists(*this);

    // The key goes into the index list and the sort list only. The field loop skips it, so it
    // never reaches the field table or the field lists.
    const QString key = primaryKeyName(indexes);
    if (!key.isEmpty()) {
        const QString problem = sources::CheckFieldName(key);
        if (!problem.isEmpty()) {
            refuseName(QStringLiteral("Illegal filename detected :"), problem);
            resetImportLists(*this);
            return;
        }
        eListOfIndex.AddItem(key);
        eKeysort.AddItem(key);
    }

    // The new field table is built aside and only replaces the old one when
    // the whole table is accepted, so a refused table leaves the field table,
    // the property table and their counts as they were.
    rt::Table fieldTable(static_cast<int>(fields.size()) + 1, project::OdbcSlot::Type);
    // Row 0 is left unused and the fields fill rows from 1, so after the loop row is one past the
    // last filled row. For example, with ID as the key, Name as text and Photo as long binary,
    // Name fills row 1 and the count becomes 2.
    int row = 1;
    for (const platform::AccessField& field : fields) {
        if (field.name == key)
            continue;
        // The name check runs before the type skip, so a bad name on a long binary or GUID field
        // still refuses the whole table.
        const QString problem = sources::CheckFieldName(field.name);
        if (!problem.isEmpty()) {
            refuseName(QStringLiteral("Illegal fieldname detected : "), problem);
            resetImportLists(*this);
            return;
        }
        if (field.type == platform::dbLongBinary || field.type == platform::dbGUID)
            continue;
        // A part is written only when the mapping sets it. A plain binary field gets the empty
        // word and "0".
        const sources::DaoTypeMapping map = sources::DaoTypeMap(field.type, field.size);
        fieldTable.at(row, project::OdbcSlot::Name) = field.name;
        if (map.word)
            fieldTable.at(row, project::OdbcSlot::Type) = *map.word;
        if (map.size)
            fieldTable.at(row, project::OdbcSlot::Size) = *map.size;
        ++row;
        eListOfFields.AddItem(field.name);
        eKeysort.AddItem(field.name);
        eManuelUniqeKey.AddItem(field.name);
    }

    project::OdbcFieldInfo = std::move(fieldTable);
    project::OdbcFieldInfoCount = static_cast<int16_t>(row);
    if (eListOfIndex.ListCount() > 0)
        eListOfIndex.setListIndex(0);
    // The counts must be stored before this call, because the default properties are laid out for
    // OdbcFieldInfoCount rows.
    project::SetDefaultFieldProperties(project::OdbcFieldInfoCount, false);
    project::FieldInfoCount = project::OdbcFieldInfoCount;
    eLabelFIeldsinTabel.setCaption(QStringLiteral("Fields in table ") + table);
    eLabelFIeldsInDatabaseselected.setCaption(QStringLiteral("Selected fields in table ") + table);
    eLabelKeysIndatabase.setCaption(QStringLiteral("Unique key fields in table ") + table);
}

void frmMain::FillTableList() {
    // An error while opening the file is not caught here and goes to the caller. Tables are
    // appended to the list without clearing it first, and names that begin with "MSys" are left
    // out.
    const platform::AccessDatabase db(sources::AccessFilePath(eFilename.Text()));
    for (const QString& table : db.tableNames())
        if (!table.startsWith(QLatin1String("MSys")))
            eDatabases.AddItem(table);
}

} // namespace workbench
