/*
 * Maps a DAO type code to the type word and display-size text that the field tables store, with
 * one switch case per code. Text fields take their defined size, and each other mapped type has a
 * fixed size. Long binary is mapped only when asked for. Any other code leaves both parts unset,
 * and callers test for that before writing.
 */
#include "sources/DaoTypeMap.h"

#include "platform/AccessDatabase.h"

namespace sources {

DaoTypeMapping DaoTypeMap(int daoType, int definedSize, bool withLongBinary) {
    switch (daoType) {
    case platform::dbBoolean:
        return {QStringLiteral("BOOLEAN"), QStringLiteral("5")};
    case platform::dbByte:
        return {QStringLiteral("NUMBER"), QStringLiteral("3")};
    case platform::dbInteger:
        return {QStringLiteral("NUMBER"), QStringLiteral("5")};
    case platform::dbLong:
        return {QStringLiteral("NUMBER"), QStringLiteral("6")};
    case platform::dbCurrency:
        return {QStringLiteral("CURRENCY"), QStringLiteral("8")};
    case platform::dbSingle:
        return {QStringLiteral("NUMBER"), QStringLiteral("8")};
    case platform::dbDouble:
        return {QStringLiteral("NUMBER"), QStringLiteral("12")};
    case platform::dbDate:
        return {QStringLiteral("DATETIME"), QStringLiteral("16")};
    case platform::dbBinary:
        return {QString(""), QStringLiteral("0")};
    case platform::dbText:
        // A text field defined with size 50 gives "TEXT" and "50".
        return {QStringLiteral("TEXT"), QString::number(definedSize)};
    case platform::dbMemo:
        return {QStringLiteral("MEMO"), QStringLiteral("1")};
    case platform::dbLongBinary:
        if (withLongBinary)
            return {QString(""), QStringLiteral("0")};
        // Unmapped here, so the import's checks of word and size both find nothing to write.
        return {};
    default:
        return {};
    }
}

} // namespace sources
