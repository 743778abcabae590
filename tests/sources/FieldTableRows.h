/*
 * Joins cells 1 to 3 of each row with '|', so a test compares an imported table as a string list;
 * an empty cell gives "id||".
 */
#pragma once
// Rows 1..count of an imported field table as "name|size|type".

#include "project/OdbcFieldInfo.h"

#include <QStringList>

inline QStringList odbcRows(const rt::Table& table, int count) {
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << project::CellOrEmpty(table, i, 1).toString() + QLatin1Char('|') +
                    project::CellOrEmpty(table, i, 2).toString() + QLatin1Char('|') +
                    project::CellOrEmpty(table, i, 3).toString();
    return rows;
}
