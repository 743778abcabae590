#include "platform/AccessDatabaseFile.h"

#include "platform/AccessDatabase.h"

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace platform::accessfile {

namespace {

constexpr unsigned char RelationshipIndex = 2;
constexpr unsigned char PrimaryIndex = 1;
// Jet allows 32 indexes per table; a count far beyond that is damage.
constexpr unsigned MaxIndexEntries = 1024;

[[noreturn]] void fail(long number) {
    throw number;
}

struct HandleClose {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using Handle = std::unique_ptr<MdbHandle, HandleClose>;

struct TableDefFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefFree>;

template <typename T> T* at(GPtrArray* array, unsigned i) {
    return static_cast<T*>(g_ptr_array_index(array, i));
}

bool isJet3(MdbHandle* mdb) {
    return mdb->f->jet_version == MDB_VER_JET3;
}

// Text from the file as UTF-8, whatever MDBICONV or MDB_JET3_CHARSET say in
// the environment: Jet 3 files hold their own code page, later ones UTF-16.
void useUtf8(MdbHandle* mdb) {
    const bool jet3 = isJet3(mdb);
    std::string source = "UTF-16LE";
    if (jet3)
        source = "CP" + std::to_string(mdb->f->code_page ? mdb->f->code_page : 1252);
    const auto bad = reinterpret_cast<iconv_t>(-1);
    iconv_t in = iconv_open("UTF-8", source.c_str());
    if (in == bad && jet3) {
        source = "CP1252";
        in = iconv_open("UTF-8", source.c_str());
    }
    iconv_t out = iconv_open(source.c_str(), "UTF-8");
    if (in == bad || out == bad) {
        // Keep libmdb's own choice.
        if (in != bad)
            iconv_close(in);
        if (out != bad)
            iconv_close(out);
        return;
    }
    mdb_iconv_close(mdb);
    mdb->iconv_in = in;
    mdb->iconv_out = out;
}

// The file with its catalog read.
Handle open(const std::filesystem::path& file) {
    Handle mdb(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!mdb)
        fail(AccessDatabase::UnrecognizedFormat);
    useUtf8(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        fail(AccessDatabase::Damaged);
    return mdb;
}

std::vector<MdbCatalogEntry*> localTables(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> tables;
    for (unsigned i = 0; i < mdb->catalog->len; ++i) {
        auto* e = at<MdbCatalogEntry>(mdb->catalog, i);
        if (e->object_type == MDB_TABLE)
            tables.push_back(e);
    }
    return tables;
}

std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t n = 0;
    for (int i = 0; i < bytes; ++i)
        n |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return n;
}

// A read position in a table definition, which runs over a chain of pages:
// a page's next one is named at its offset 4, its data starts at offset 8.
// Reads past a broken chain yield zeros and leave ok() false.
class DefinitionCursor {
public:
    DefinitionCursor(MdbHandle* mdb, int pos) : mdb_(mdb), pos_(pos < 0 ? 0 : size_t(pos)) {}

    void read(void* buffer, size_t size) {
        auto* out = static_cast<unsigned char*>(buffer);
        const auto pageSize = static_cast<size_t>(mdb_->fmt->pg_size);
        while (size > 0) {
            if (!ok_ || (pos_ >= pageSize && !nextPage())) {
                ok_ = false;
                std::memset(out, 0, size);
                return;
            }
            const size_t piece = std::min(size, pageSize - pos_);
            std::memcpy(out, mdb_->pg_buf + pos_, piece);
            out += piece;
            pos_ += piece;
            size -= piece;
        }
    }
    void skip(size_t size) {
        std::array<unsigned char, 8> ignored{};
        read(ignored.data(), size);
    }
    unsigned u8() {
        unsigned char b = 0;
        read(&b, 1);
        return b;
    }
    unsigned u16() {
        std::array<unsigned char, 2> b{};
        read(b.data(), 2);
        return littleEndian(b.data(), 2);
    }
    bool ok() const { return ok_; }

private:
    bool nextPage() {
        const std::uint32_t next = littleEndian(mdb_->pg_buf + 4, 4);
        if (next == 0 || mdb_read_pg(mdb_, next) != mdb_->fmt->pg_size)
            return false;
        pos_ = 8;
        return true;
    }

    MdbHandle* mdb_;
    size_t pos_;
    bool ok_ = true;
};

struct Key {
    std::string column;
    bool descending = false;
};

struct Index {
    std::string name;
    bool primary = false;
    bool unique = false;
    std::vector<Key> keys;
};

// The index section of a table definition, which follows the column names:
// first the real indexes (the stored trees: their key columns and flags),
// then the logical indexes (what DAO lists: number, the real index used,
// type), then the logical indexes' names.
//
// This replaces libmdb's mdb_read_indices (mdbtools 1.0.0 and 1.0.1), which
// gives real index i to the logical index whose entry holds i at offset 4. In
// Jet 3 entries that is the real-index number; Jet 4 and ACE entries start
// with four more bytes, so there it is the logical index's own number and the
// real-index number sits at offset 8. The two agree until the engine adds
// hidden indexes (complex columns of Access 2007 files); then keys came out
// on the wrong columns. Several logical indexes may share one real index (a
// key and a relationship on the same column).
//
// `page` is the definition page that holds `index_start`: the one libmdb
// left current after reading the columns. Nothing when the entries do not
// fit together (a real-index number out of range, a column number that names
// no column): no indexes are better than a wrong key.
std::optional<std::vector<Index>> readIndexes(MdbTableDef* t, unsigned long page) {
    MdbHandle* mdb = t->entry->mdb;
    const bool jet3 = isJet3(mdb);
    if (t->num_real_idxs > MaxIndexEntries || t->num_idxs > MaxIndexEntries)
        return std::nullopt;
    if (mdb_read_pg(mdb, page) != mdb->fmt->pg_size)
        return std::nullopt;

    DefinitionCursor in(mdb, t->index_start);
    struct Real {
        std::vector<std::pair<unsigned, bool>> keys; // column number, descending
        unsigned char flags = 0;
    };
    std::vector<Real> real(t->num_real_idxs);
    for (Real& r : real) {
        if (!jet3)
            in.skip(4);
        for (int k = 0; k < MDB_MAX_IDX_COLS; ++k) {
            const unsigned column = in.u16();
            const unsigned ascending = in.u8();
            if (column != 0xFFFF)
                r.keys.emplace_back(column, ascending == 0);
        }
        in.skip(4); // usage map
        in.skip(4); // first index page
        if (!jet3)
            in.skip(4);
        r.flags = static_cast<unsigned char>(in.u8());
        if (!jet3)
            in.skip(5);
    }

    struct Logical {
        std::string name;
        std::uint32_t real = 0;
        unsigned char type = 0;
    };
    const size_t entrySize = jet3 ? 20 : 28;
    const size_t realAt = jet3 ? 4 : 8;
    const size_t typeAt = jet3 ? 19 : 23;
    std::vector<Logical> logical(t->num_idxs);
    for (Logical& l : logical) {
        std::array<unsigned char, 28> entry{};
        in.read(entry.data(), entrySize);
        l.real = littleEndian(entry.data() + realAt, 4);
        l.type = entry[typeAt];
    }
    for (Logical& l : logical) {
        const size_t size = jet3 ? in.u8() : in.u16();
        std::string raw(size, '\0');
        in.read(raw.data(), size);
        std::array<char, MDB_MAX_OBJ_NAME + 1> name{};
        mdb_unicode2ascii(mdb, raw.data(), size, name.data(), MDB_MAX_OBJ_NAME);
        l.name.assign(name.data(), strnlen(name.data(), MDB_MAX_OBJ_NAME));
    }

    const auto columnName = [&](unsigned number) -> const char* {
        for (unsigned i = 0; i < t->num_cols; ++i) {
            const auto* c = at<MdbColumn>(t->columns, i);
            if (c->col_num == static_cast<int>(number))
                return c->name;
        }
        return nullptr;
    };
    if (!in.ok())
        return std::nullopt;

    std::vector<Index> result;
    for (const Logical& l : logical) {
        if (l.type == RelationshipIndex)
            continue;
        if (l.real >= real.size())
            return std::nullopt;
        const Real& r = real[l.real];
        Index x{l.name, l.type == PrimaryIndex, (r.flags & MDB_IDX_UNIQUE) != 0, {}};
        for (const auto& [number, descending] : r.keys) {
            const char* column = columnName(number);
            if (!column)
                return std::nullopt;
            x.keys.push_back({column, descending});
        }
        result.push_back(std::move(x));
    }
    return result;
}

} // namespace

void WireWriter::number(std::uint32_t n) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

void WireWriter::text(std::string_view s) {
    number(static_cast<std::uint32_t>(s.size()));
    bytes_.append(s);
}

bool WireReader::number(std::uint32_t& n) {
    if (rest_.size() < 4)
        return false;
    n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(4);
    return true;
}

bool WireReader::text(std::string& s) {
    std::uint32_t size = 0;
    if (!number(size) || rest_.size() < size)
        return false;
    s.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
}

struct File::Impl {
    Handle mdb;
    std::vector<MdbCatalogEntry*> tables;
};

File::File(const std::filesystem::path& file) : d_(std::make_unique<Impl>()) {
    d_->mdb = open(file);
    d_->tables = localTables(d_->mdb.get());
}

File::~File() = default;

std::string File::catalog() const {
    const std::vector<MdbCatalogEntry*>& tables = d_->tables;
    WireWriter out;
    out.number(static_cast<std::uint32_t>(tables.size()));
    for (MdbCatalogEntry* e : tables) {
        out.text(e->object_name);
        out.number(mdb_is_system_table(e) ? 1 : 0);
    }
    return out.bytes();
}

std::string File::table(std::uint32_t position, const std::string& name) const {
    MdbHandle* mdb = d_->mdb.get();
    const std::vector<MdbCatalogEntry*>& tables = d_->tables;
    if (position >= tables.size() || name != tables[position]->object_name)
        fail(AccessDatabase::Damaged);
    TableDef t(mdb_read_table(tables[position]));
    if (!t || !mdb_read_columns(t.get()))
        fail(AccessDatabase::Damaged);
    const unsigned long indexPage = mdb->cur_pg;

    WireWriter out;
    out.number(isJet3(mdb));
    out.number(t->num_cols);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const auto* c = at<MdbColumn>(t->columns, i);
        out.text(c->name);
        out.number(c->col_type);
        out.number(static_cast<std::uint32_t>(c->col_size));
    }
    const std::optional<std::vector<Index>> indexes = readIndexes(t.get(), indexPage);
    out.number(indexes ? 1 : 0);
    if (indexes) {
        out.number(static_cast<std::uint32_t>(indexes->size()));
        for (const Index& x : *indexes) {
            out.text(x.name);
            out.number(x.primary);
            out.number(x.unique);
            out.number(static_cast<std::uint32_t>(x.keys.size()));
            for (const Key& k : x.keys) {
                out.text(k.column);
                out.number(k.descending);
            }
        }
    }
    return out.bytes();
}

} // namespace platform::accessfile
