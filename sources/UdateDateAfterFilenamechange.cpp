/*
 * Tests whether an Access file exists and lists its tables in the main window. AccessFileExists
 * searches the name's folder, using the name's last part as a file pattern.
 * UdateDateAfterFilenamechange uses that test to decide whether to empty the window's table and
 * field lists and open the file again. Each table name goes through CheckFieldName before it is
 * added. A wait cursor is held for the run, dropped around each message box, and dropped before
 * the final not-found check.
 */
#include "sources/UdateDateAfterFilenamechange.h"

#include "forms/Interaction.h"
#include "platform/AccessDatabase.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "runtime/Error.h"
#include "sources/CheckFieldName.h"
#include "workbench/FieldLists.h"
#include "workbench/frmMain.h"

#include <QDir>

#include <optional>

namespace sources {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Whether the name is one the listing may open: a plain file name, not the
// file picker's pattern.
bool openableName(const QString& name) {
    // A name that is still a pattern, such as the picker's "*.mdb", cannot be opened: if any
    // matching file exists, the lists are still emptied, but no tables are listed.
    return !name.isEmpty() && name != QLatin1String("*.mdb") && !name.contains(QLatin1Char('*'));
}

} // namespace

std::filesystem::path AccessFilePath(const QString& name) {
    QString path = name;
    // Only the separators change, so a stored "C:\data\a.mdb" becomes "C:/data/a.mdb", which the
    // standard path reads on every platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return std::filesystem::path(path.toStdString());
}

bool AccessFileExists(const QString& name) {
    QString pattern = platform::FilePart(name);
    // An empty file part gives false without searching the disk.
    if (pattern.isEmpty())
        return false;
    // Only "*" and "?" are wildcards of the file search; a bracket is part of
    // the name ("Copy [2].mdb"), not the start of a character set.
    pattern.replace(QLatin1Char('['), QStringLiteral("[[]"));
    QString folder = platform::FolderPart(name);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With no folder part, the current directory is searched.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        return false;
    // Hidden and system files count as matches, and CaseSensitive makes the pattern match letter
    // case exactly.
    return !dir.entryList({pattern},
                          QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)
                .isEmpty();
}

void UdateDateAfterFilenamechange(workbench::frmMain& frm) {
    // The cursor is held in an optional so it can be reset before each message box and emplaced
    // again after it.
    std::optional<forms::WaitCursor> wait(std::in_place);
    const QString name = frm.eFilename.Text();

    // A disabled eFilename or a missing file leaves every list as it was.
    if (AccessFileExists(name) && frm.eFilename.Enabled()) {
        // Nothing of the earlier file's tables may stay: also not its
        // picture field, which names a column of one of them.
        frm.eDatabases.Clear();
        frm.eListOfFields.Clear();
        frm.eSearchField.Clear();
        frm.eManuelUniqeKey.Clear();
        frm.eListOfIndex.Clear();
        frm.eListOfFIeldsSelected.Clear();
        frm.eKeysort.Clear();
        frm.eGraphichFieldName.Clear();
        workbench::DisablePictureOptions(frm, true);

        if (openableName(name)) {
            try {
                const platform::AccessDatabase db =
                    platform::OpenAccessDatabase(AccessFilePath(name));
                for (const QString& table : db.tableNames()) {
                    // Names starting with "MSys" are the Access system tables, and they are
                    // skipped.
                    if (table.startsWith(QLatin1String("MSys")))
                        continue;
                    const QString problem = CheckFieldName(table);
                    if (problem.isEmpty()) {
                        frm.eDatabases.AddItem(table);
                        continue;
                    }
                    // The wait cursor is dropped while the box waits for the user, then restored
                    // for the remaining tables.
                    wait.reset();
                    forms::MsgBox(problem + CRLF +
                                      QStringLiteral(" VORN does NOT SQL convention and special "
                                                     "characters in table names !!") +
                                      CRLF + QStringLiteral("Please correct the problem.") + CRLF +
                                      QStringLiteral("Table '") + table + QStringLiteral("'") +
                                      QStringLiteral("will not be added to the list of tables "
                                                     "that can be convereted"),
                                  forms::vbCritical | forms::vbOKOnly, platform::AppTitle);
                    wait.emplace();
                }
            } catch (const std::exception& e) {
                // A failure in opening or reading the file ends the call here. The emptied lists
                // stay empty, tables added before the failure stay listed, and the not-found check
                // below is skipped.
                wait.reset();
                forms::MsgBox(rt::errorText(e), forms::vbOKOnly,
                              QStringLiteral("Error on opening database, on eFilename"));
                return;
            }
        }
    }
    wait.reset();

    // The file is looked up again here, so a missing file is reported even when eFilename is
    // disabled.
    if (!AccessFileExists(name))
        forms::MsgBox(QStringLiteral("Database file :") + CRLF + name + CRLF +
                          QStringLiteral("Not found !!!!"),
                      forms::vbExclamation | forms::vbOKOnly, platform::AppTitle);
}

} // namespace sources
