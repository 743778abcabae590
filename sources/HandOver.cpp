/*
 * Prepares the main window for a table handed over by a server import. It empties the import lists
 * and leaves "None" with ascending order as the sort, then turns the picture options off along
 * with the emptied picture list. The table list is made to hold just the new table, selected, and
 * the three captions name it.
 */
#include "sources/HandOver.h"

#include "workbench/FieldLists.h"
#include "workbench/frmMain.h"

namespace sources {

void BeginServerHandOver(workbench::frmMain& m, const QString& table) {
    m.eListOfFields.Clear();
    m.eListOfIndex.Clear();
    m.eListOfFIeldsSelected.Clear();
    m.eKeysort.Clear();
    m.eManuelUniqeKey.Clear();
    m.eSearchField.Clear();
    // A picture field of the previous table names a column the new one may
    // not have.
    m.eGraphichFieldName.Clear();
    workbench::DisablePictureOptions(m, true);
    m.eKeysort.AddItem(QStringLiteral("None"));
    m.eKeysort.setText(QStringLiteral("None"));
    m.eSortAscending.setValue(true);
    m.eDatabases.Clear();
    // The list was just cleared, so index 0 is the handed-over table.
    m.eDatabases.AddItem(table);
    m.eDatabases.setListIndex(0);

    m.eLabelFIeldsinTabel.setCaption(QStringLiteral("Fields in table ") + table);
    m.eLabelFIeldsInDatabaseselected.setCaption(QStringLiteral("Selected fields in table ") +
                                                table);
    m.eLabelKeysIndatabase.setCaption(QStringLiteral("Unique key fields in table ") + table);
}

} // namespace sources
