#pragma once
// The type word and display size of an Access field, by its DAO type: one
// table for the Access import and the Create command.

#include <QString>

#include <optional>

namespace sources {

struct DaoTypeMapping {
    // The type word ("" for binary); unset for a type without a word.
    std::optional<QString> word;
    // The display size as text; unset where the word is.
    std::optional<QString> size;
};

// Types 1 to 10 and 12; definedSize is the size a text field was defined with.
// withLongBinary also maps type 11 (long binary) to "" and "0", as the Create
// command's field table does; the import leaves it unmapped.
DaoTypeMapping DaoTypeMap(int daoType, int definedSize, bool withLongBinary = false);

} // namespace sources
