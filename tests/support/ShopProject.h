#pragma once
// A small ODBC project on the main window, shared by the Create and page
// tests: table Shop with the key ID (number) and the fields Name (text) and
// Note (memo); Name and Note chosen, Name searched, a quoted data source.

#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "support/ControlText.h"
#include "workbench/frmMain.h"

#include <QStringList>

namespace testenv {

inline void SetShopProject(workbench::frmMain& m) {
    m.eConvertODBCdatabaseRadio.click();
    const char* rows[3][3] = {{"ID", "6", "NUMBER"}, {"Name", "50", "TEXT"}, {"Note", "1", "MEMO"}};
    rt::Table fields(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s)
            fields(r + 1, s + 1) = QString::fromLatin1(rows[r][s]);
    project::OdbcFieldInfo = fields;
    project::OdbcFieldInfoCount = 3;
    rt::Table keys(1, 3);
    for (int s = 0; s < 3; ++s)
        keys(1, s + 1) = QString::fromLatin1(rows[0][s]);
    project::OdbcFieldInfoKey = keys;
    project::OdbcFieldInfoKeyCount = 1;
    project::SetDefaultFieldProperties(3, false);
    testenv::setItems(m.eDatabases, {"Shop"});
    m.eDatabases.setListIndex(0);
    testenv::setItems(m.eListOfFIeldsSelected, {"Name", "Note"});
    testenv::setItems(m.eSearchField, {"Name", "Note"});
    m.eSearchField.setSelected(0, true);
    testenv::setItems(m.eListOfIndex, {"ID"});
    m.eListOfIndex.setListIndex(0);
    m.eDSNisAString.setValue(true);
    m.eFinalDSN.setText(QStringLiteral("conntemp.open \"shop\""));
}

} // namespace testenv
