#include "platform/AccessDatabase.h"

#include "runtime/Error.h"

#include <QCollator>
#include <QLocale>

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int JetNumeric = 0x10;
constexpr int JetBigInt = 0x13;
constexpr unsigned char RelationshipIndex = 2;
constexpr unsigned char PrimaryIndex = 1;

[[noreturn]] void fail(long number, const QString& path) {
    QString text;
    switch (number) {
    case AccessDatabase::FileNotFound:
        text = QStringLiteral("Could not find file '%1'.");
        break;
    case AccessDatabase::CannotOpen:
        text = QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'.  It is "
                              "already opened exclusively by another user, or you need permission "
                              "to view its data.");
        break;
    case AccessDatabase::Damaged:
        text = QStringLiteral("Cannot open database '%1'.  It may not be a database that your "
                              "application recognizes, or the file may be corrupt.");
        break;
    case AccessDatabase::ItemNotFound:
        throw rt::Error(number, QStringLiteral("Item not found in this collection."));
    default:
        text = QStringLiteral("Unrecognized database format '%1'.");
        break;
    }
    throw rt::Error(number, text.arg(path));
}

// What the file header says, checked before libmdb sees the file: libmdb reads
// short files past their end into uninitialised buffers.
void checkHeader(const fs::path& file, const QString& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail(AccessDatabase::CannotOpen, path);
    std::array<char, 0x20> head{};
    in.read(head.data(), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()))
        fail(AccessDatabase::UnrecognizedFormat, path);
    static constexpr char jet[] = "Standard Jet DB";
    static constexpr char ace[] = "Standard ACE DB";
    const char* magic = head.data() + 4;
    if (head[0] != 0 ||
        (std::memcmp(magic, jet, sizeof jet) != 0 && std::memcmp(magic, ace, sizeof ace) != 0))
        fail(AccessDatabase::UnrecognizedFormat, path);

    // Jet 3 pages are 2 KiB, later ones 4 KiB; the catalog lives on page 2.
    const std::uintmax_t page = head[0x14] == 0 ? 2048 : 4096;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size % page != 0 || size < 3 * page)
        fail(AccessDatabase::Damaged, path);
}

// Text from the file as UTF-8, whatever MDBICONV or MDB_JET3_CHARSET say in
// the environment: Jet 3 files hold their own code page, later ones UTF-16.
void useUtf8(MdbHandle* mdb) {
    const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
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

// Jet's general sort order, near enough for object names: case-insensitive,
// hyphens and apostrophes ignored.
void sortAsJet(QStringList& names) {
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto key = [](QString s) {
        s.remove(QLatin1Char('-'));
        s.remove(QLatin1Char('\''));
        return s;
    };
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(key(a), key(b));
        return c != 0 ? c < 0 : a < b;
    });
}

struct TableDefFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefFree>;

template <typename T> T* at(GPtrArray* array, unsigned i) {
    return static_cast<T*>(g_ptr_array_index(array, i));
}

} // namespace

QString AccessIndex::fieldList() const {
    return fields.join(QLatin1Char(';'));
}

AccessField daoField(const QString& name, int jetType, int storedSize, bool jet3) {
    AccessField f{name, jetType, storedSize};
    switch (jetType) {
    case dbBoolean:
        f.size = 1; // kept in the row's null mask, so Jet stores no size
        break;
    case dbText:
        if (!jet3)
            f.size = storedSize / 2;
        break;
    case dbLongBinary:
    case dbMemo:
        f.size = 0;
        break;
    case JetNumeric:
        f.type = dbDecimal;
        f.size = 16; // DAO reports the 16 value bytes
        break;
    case JetBigInt:
        f.type = dbBigInt;
        break;
    default:
        break;
    }
    return f;
}

struct AccessDatabase::Impl {
    MdbHandle* mdb = nullptr;
    QString path;
    std::vector<MdbCatalogEntry*> tables; // local tables, catalog order

    ~Impl() {
        if (mdb)
            mdb_close(mdb);
    }

    MdbCatalogEntry* find(const QString& name) const {
        for (MdbCatalogEntry* e : tables)
            if (QString::fromUtf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return e;
        fail(ItemNotFound, path);
    }

    TableDef read(const QString& name) const {
        TableDef t(mdb_read_table(find(name)));
        if (!t || !mdb_read_columns(t.get()))
            fail(Damaged, path);
        return t;
    }
};

AccessDatabase::AccessDatabase(const fs::path& file) : d_(std::make_unique<Impl>()) {
    d_->path = QString::fromStdString(file.string());
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st))
        fail(FileNotFound, d_->path);
    if (!fs::is_regular_file(st))
        fail(CannotOpen, d_->path);
    checkHeader(file, d_->path);

    d_->mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
    if (!d_->mdb)
        fail(UnrecognizedFormat, d_->path);
    useUtf8(d_->mdb);
    if (!mdb_read_catalog(d_->mdb, MDB_TABLE))
        fail(Damaged, d_->path);
    for (unsigned i = 0; i < d_->mdb->catalog->len; ++i) {
        auto* e = at<MdbCatalogEntry>(d_->mdb->catalog, i);
        if (e->object_type == MDB_TABLE)
            d_->tables.push_back(e);
    }
}

AccessDatabase::~AccessDatabase() = default;
AccessDatabase::AccessDatabase(AccessDatabase&&) noexcept = default;
AccessDatabase& AccessDatabase::operator=(AccessDatabase&&) noexcept = default;

QStringList AccessDatabase::tableNames(bool includeSystem) const {
    QStringList names;
    for (MdbCatalogEntry* e : d_->tables)
        if (includeSystem || !mdb_is_system_table(e))
            names << QString::fromUtf8(e->object_name);
    sortAsJet(names);
    return names;
}

std::vector<AccessField> AccessDatabase::fields(const QString& table) const {
    const TableDef t = d_->read(table);
    const bool jet3 = d_->mdb->f->jet_version == MDB_VER_JET3;
    std::vector<AccessField> result;
    result.reserve(t->num_cols);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const auto* c = at<MdbColumn>(t->columns, i);
        result.push_back(daoField(QString::fromUtf8(c->name), c->col_type, c->col_size, jet3));
    }
    return result;
}

std::vector<AccessIndex> AccessDatabase::indexes(const QString& table) const {
    const TableDef t = d_->read(table);
    // Its return value says nothing (NULL also on success); the list does.
    mdb_read_indices(t.get());
    if (!t->indices || t->indices->len < t->num_idxs)
        fail(Damaged, d_->path);
    const auto columnName = [&](int number) -> const char* {
        for (unsigned i = 0; i < t->num_cols; ++i) {
            const auto* c = at<MdbColumn>(t->columns, i);
            if (c->col_num == number)
                return c->name;
        }
        return nullptr;
    };
    std::vector<AccessIndex> result;
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        const auto* idx = at<MdbIndex>(t->indices, i);
        if (idx->index_type == RelationshipIndex)
            continue;
        AccessIndex x;
        x.name = QString::fromUtf8(idx->name);
        x.primary = idx->index_type == PrimaryIndex;
        x.unique = (idx->flags & MDB_IDX_UNIQUE) != 0;
        const unsigned keys = std::min<unsigned>(idx->num_keys, MDB_MAX_IDX_COLS);
        for (unsigned k = 0; k < keys; ++k) {
            // Key columns are numbered from 1.
            const char* name = columnName(idx->key_col_num[k] - 1);
            if (!name)
                fail(Damaged, d_->path);
            const QLatin1Char sign(idx->key_col_order[k] == MDB_DESC ? '-' : '+');
            x.fields << sign + QString::fromUtf8(name);
        }
        result.push_back(std::move(x));
    }
    return result;
}

} // namespace platform
