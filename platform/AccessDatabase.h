#pragma once
// The schema of a Microsoft Access file (.mdb, .accdb), read in place with
// mdbtools' libmdb and reported the way the DAO data access layer reports it:
// table definitions, their fields with DAO type codes and sizes, and their
// indexes with the primary key.
//
// libmdb trusts the file it reads: a damaged one can keep it looping and
// allocating for ever, or crash it. So libmdb runs only in a reader process
// of its own, bounded in time and memory; a read that overruns the bound or
// ends the reader reports the file as damaged, like any other damage.

#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// DAO field type codes. Jet stores the same numbers in its column
// definitions, except its numeric type (16), which DAO reports as dbDecimal,
// and its large-number type (19), which DAO reports as dbBigInt.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;
inline constexpr int dbLong = 4;
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbBinary = 9;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;
inline constexpr int dbGUID = 15;
inline constexpr int dbBigInt = 16;
inline constexpr int dbDecimal = 20;

struct AccessField {
    QString name;
    // DAO type code; a Jet type without a DAO constant here (the complex
    // types of ACE files, 18) keeps its Jet code.
    int type = 0;
    // DAO's Field.Size: characters for text, bytes for the other fixed and
    // binary types, 0 for memo and OLE object fields.
    int size = 0;

    bool operator==(const AccessField&) const = default;
};

struct AccessIndex {
    QString name;
    bool primary = false;
    bool unique = false;
    // In key order, each with its sort-order sign: "+OrderID", "-Created".
    QStringList fields;

    // The fields as DAO's Index.Fields reads as text: "+OrderID;+ProductID".
    QString fieldList() const;

    bool operator==(const AccessIndex&) const = default;
};

// How DAO describes a column that Jet stores with this type code and size.
// Jet 3 files store text sizes in characters, Jet 4 and ACE files in bytes
// of UTF-16.
AccessField daoField(const QString& name, int jetType, int storedSize, bool jet3);

// Starts the reader process now. Started while the program is still small
// (before its windows exist), it costs a millisecond; started by the first
// read of a program with its windows loaded, tens of milliseconds.
void PrepareAccessReader();

// An Access file opened read-only for the life of the object.
class AccessDatabase {
public:
    // Error numbers, as DAO raised them.
    static constexpr long FileNotFound = 3024;       // "Could not find file '<path>'."
    static constexpr long CannotOpen = 3051;         // no permission to read, or not a file
    static constexpr long Damaged = 3049;            // the file or a table cannot be read
    static constexpr long UnrecognizedFormat = 3343; // not an Access database
    static constexpr long ItemNotFound = 3265;       // no table of that name

    // The bound of one read (the catalog, or one table's fields and
    // indexes); a healthy file needs milliseconds.
    static constexpr std::chrono::milliseconds ReadTimeLimit{5000};

    // Throws rt::Error with one of the numbers above and DAO's description.
    explicit AccessDatabase(const std::filesystem::path& file);
    ~AccessDatabase();
    AccessDatabase(AccessDatabase&&) noexcept;
    AccessDatabase& operator=(AccessDatabase&&) noexcept;
    AccessDatabase(const AccessDatabase&) = delete;
    AccessDatabase& operator=(const AccessDatabase&) = delete;

    // Names of the file's local tables in the order of DAO's TableDefs
    // collection (by name, in Jet's case-insensitive sort order). System
    // tables (those Jet flags as such: MSys* and hidden engine tables) only
    // when asked for; linked tables are not listed.
    QStringList tableNames(bool includeSystem = false) const;

    // The table's fields in column order. The table name is matched without
    // regard to case; an unknown name throws rt::Error(3265).
    std::vector<AccessField> fields(const QString& table) const;

    // The table's indexes in the order of its definition (by name). The
    // entries Jet keeps for relationships are not indexes of their own and
    // are left out. An unknown table throws rt::Error(3265).
    std::vector<AccessIndex> indexes(const QString& table) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Starts the reader (PrepareAccessReader) and opens the file on a worker
// thread now (the remembered source at start-up), so that the next
// OpenAccessDatabase finds its table list read.
void PrefetchAccessDatabase(const std::filesystem::path& file);

// The file opened: by the last prefetch when it was of this file, succeeded,
// and the file has not changed since (size and modification time); else
// opened now, throwing as the constructor does. Either way the prefetch is
// used up.
AccessDatabase OpenAccessDatabase(const std::filesystem::path& file);

namespace testing {
// Returns when the last read ahead has ended, so that a test can change the
// file after it.
void AwaitAccessPrefetch();

// The requests handed to the reader process since the program started, and
// how many of them it left unanswered at ReadTimeLimit: what a damaged file
// costs in waiting is the bound times the overruns.
struct AccessReads {
    int asked = 0;
    int overran = 0;
};
AccessReads AccessReadsSoFar();
} // namespace testing

} // namespace platform
