#pragma once
// The side of the Access reader that runs libmdb. libmdb trusts the file: a
// damaged one can send it into an endless loop, a flood of warnings on
// stderr or a crash. So AccessDatabase runs these readers in a child process
// with a bound of time and memory, and they hand their results back as bytes
// (the Wire below) rather than as objects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::accessfile {

// Values written one after another; the reader checks every length against
// what is left, so a short or garbled reply reads as a failure.
class WireWriter {
public:
    void number(std::uint32_t n);
    void text(std::string_view s);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class WireReader {
public:
    explicit WireReader(std::string_view bytes) : rest_(bytes) {}
    bool number(std::uint32_t& n);
    bool text(std::string& s);
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// An Access file opened with its catalog read, for the life of the object.
// The constructor and the readers throw the DAO error number (a long) when
// the file cannot be read; damaged index data is no error (see table()).
class File {
public:
    explicit File(const std::filesystem::path& file);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The catalog's local tables in catalog order:
    //   count, then per table: name (UTF-8), system (0/1).
    std::string catalog() const;

    // The table at `position` of the catalog list, which must carry `name`:
    //   jet3, field count, per field: name, Jet type, stored size;
    //   then 1 and the indexes, or 0 when the index data is inconsistent:
    //   count, per index: name, primary, unique, key count, per key: column
    //   name, descending (0/1).
    std::string table(std::uint32_t position, const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform::accessfile
