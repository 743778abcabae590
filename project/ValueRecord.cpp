/*
 * Encodes values and tables as little-endian tagged records and decodes them back, with file
 * helpers on top. Writer appends to a caller's QByteArray. Reader walks a byte buffer, calling
 * need before every take, and throws BadFileFormat on short or malformed input. A record is a
 * 16-bit tag followed by its payload. A table body is a dimension count (0 or 2), then a 32-bit
 * count and a zero lower bound for each dimension, then every cell as a record that cannot itself
 * be a table. Texts pass through Windows-1252, and TextsNotKept reports the texts that would
 * change on that trip.
 */
#include "project/ValueRecord.h"

#include "platform/Files.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"

#include <QString>

#include <cstring>
#include <limits>

namespace project {

namespace {

[[noreturn]] void badFormat(const QString& reason) {
    throw rt::Error(rt::Error::BadFileFormat, QStringLiteral("Bad file format: ") + reason);
}

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}

    void u16(uint16_t v) {
        // The low byte is written first. Every writer in this class uses that little-endian order.
        const char b[2] = {char(v & 0xFF), char(v >> 8)};
        out_.append(b, 2);
    }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        const char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                           char(u >> 24)};
        out_.append(b, 4);
    }
    void f64(double d) {
        uint64_t u;
        // memcpy copies the double's bit pattern into an integer without breaking aliasing rules.
        // The bytes then go out low first.
        std::memcpy(&u, &d, sizeof u);
        char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = char((u >> (8 * i)) & 0xFF);
        out_.append(b, 8);
    }

    void value(const rt::Value& v, bool inTable) {
        switch (v.kind()) {
        case rt::Kind::Empty:
            u16(TagEmpty);
            break;
        case rt::Kind::Integer:
            u16(TagInteger);
            // Keeps the low 16 bits as a two's-complement pattern. The reader casts them back to
            // int16_t, so -2 survives the round trip.
            u16(static_cast<uint16_t>(static_cast<int16_t>(v.toLong())));
            break;
        case rt::Kind::Long:
            u16(TagLong);
            i32(static_cast<int32_t>(v.toLong()));
            break;
        case rt::Kind::Double:
            u16(TagDouble);
            f64(v.toDouble());
            break;
        case rt::Kind::String: {
            const QByteArray bytes = rt::toWindows1252(v.toString());
            // The limit follows from the 16-bit length field written below. It applies to the
            // Windows-1252 byte count, not to the QString length.
            if (bytes.size() > std::numeric_limits<uint16_t>::max())
                throw rt::Error(rt::Error::Overflow,
                                QStringLiteral("Overflow: a text of %1 bytes does not fit a value "
                                               "record (at most 65535)")
                                    .arg(bytes.size()));
            u16(TagString);
            u16(static_cast<uint16_t>(bytes.size()));
            out_.append(bytes);
            break;
        }
        case rt::Kind::Boolean:
            u16(TagBoolean);
            // True is written as all bits set, and the reader takes any nonzero value as true.
            u16(v.toBool() ? 0xFFFF : 0);
            break;
        case rt::Kind::Table:
            // The reader refuses nested tables, so they are never written.
            if (inTable)
                throw rt::Error(rt::Error::InvalidProcedureCall,
                                QStringLiteral("Invalid procedure call: a table cell cannot hold "
                                               "a table"));
            u16(TagTable);
            body(v.table());
            break;
        }
    }

    void body(const rt::Table& t) {
        if (!t.dimensioned()) {
            u16(0);
            return;
        }
        // For example, a 3 x 2 table is written as 2 bytes for the dimension count and 16 bytes of
        // counts and bounds, then 6 cell records in the order cells() yields them.
        u16(2);
        i32(t.count1());
        i32(0);
        i32(t.count2());
        i32(0);
        for (const rt::Value& cell : t.cells())
            value(cell, true);
    }

private:
    QByteArray& out_;
};

class Reader {
public:
    // Keeps a pointer into the caller's buffer, so that buffer must outlive the Reader.
    explicit Reader(const QByteArray& in) : p_(in.constData()), left_(in.size()) {}

    qsizetype left() const { return left_; }

    uint16_t u16() {
        need(2);
        const auto* b = reinterpret_cast<const unsigned char*>(take(2));
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    int32_t i32() {
        need(4);
        const auto* b = reinterpret_cast<const unsigned char*>(take(4));
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                    uint32_t(b[3]) << 24);
    }
    double f64() {
        need(8);
        const auto* b = reinterpret_cast<const unsigned char*>(take(8));
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i)
            u |= uint64_t(b[i]) << (8 * i);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }

    rt::Value value(bool inTable) {
        const uint16_t tag = u16();
        switch (tag) {
        case TagEmpty:
            return rt::Value();
        case TagInteger:
            return rt::Value(static_cast<int16_t>(u16()));
        case TagLong:
            return rt::Value(i32());
        case TagDouble:
            return rt::Value(f64());
        case TagString: {
            const uint16_t n = u16();
            need(n);
            // fromRawData wraps the bytes without copying them, and they are converted to a
            // QString before the buffer can go away.
            return rt::Value(rt::fromWindows1252(QByteArray::fromRawData(take(n), n)));
        }
        case TagBoolean:
            return rt::Value(u16() != 0);
        case TagTable:
            if (inTable)
                badFormat(QStringLiteral("a table cell holds a table"));
            return rt::Value(body());
        default:
            // badFormat is [[noreturn]], so this branch needs no return.
            badFormat(QStringLiteral("unknown value tag 0x%1").arg(tag, 4, 16, QLatin1Char('0')));
        }
    }

    rt::Table body() {
        const uint16_t dims = u16();
        if (dims == 0)
            return rt::Table();
        if (dims != 2)
            badFormat(QStringLiteral("a table of %1 dimensions").arg(dims));
        // 64-bit counts keep the product of two 32-bit counts from overflowing.
        qint64 counts[2];
        for (qint64& count : counts) {
            count = i32();
            const int32_t lower = i32();
            if (count < 0)
                badFormat(QStringLiteral("a negative element count"));
            if (lower != 0)
                badFormat(QStringLiteral("a lower bound of %1").arg(lower));
        }
        const qint64 cells = counts[0] * counts[1];
        // Every cell takes at least its two tag bytes. An empty dimension
        // makes no cells, but the other one still sets the table's bounds.
        if (counts[0] > MaxTableCells || counts[1] > MaxTableCells || cells > MaxTableCells ||
            cells * 2 > left_)
            badFormat(QStringLiteral("a table of %1 x %2 cells in %3 bytes")
                          .arg(counts[0])
                          .arg(counts[1])
                          .arg(left_));
        // The table constructor takes upper bounds, so a count of 0 gives -1.
        rt::Table t(static_cast<int>(counts[0]) - 1, static_cast<int>(counts[1]) - 1);
        for (rt::Value& cell : t.cells())
            cell = value(true);
        return t;
    }

private:
    void need(qsizetype n) const {
        // take itself does no checking, so every take must come after a need for the same size.
        if (n > left_)
            badFormat(QStringLiteral("the record ends early"));
    }
    const char* take(qsizetype n) {
        const char* at = p_;
        p_ += n;
        left_ -= n;
        return at;
    }

    const char* p_;
    qsizetype left_;
};

QString shown(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Adds the file's name to a format error.
template <class F> auto decodeFile(const std::filesystem::path& file, F decode) {
    try {
        return decode();
    } catch (const rt::Error& e) {
        // Keeps the original error number, so callers can still tell a format error from an
        // overflow.
        throw rt::Error(e.number(),
                        e.description() + QStringLiteral(" (") + shown(file) + QLatin1Char(')'));
    }
}

} // namespace

QByteArray EncodeValueRecord(const rt::Value& value) {
    QByteArray out;
    Writer(out).value(value, false);
    return out;
}

QByteArray EncodeArrayBody(const rt::Table& table) {
    QByteArray out;
    Writer(out).body(table);
    return out;
}

rt::Value DecodeValueRecord(const QByteArray& bytes) {
    // A zero-length input decodes to Empty instead of raising an error for a missing tag.
    if (bytes.isEmpty())
        return rt::Value();
    return Reader(bytes).value(false);
}

rt::Table DecodeArrayBody(const QByteArray& bytes) {
    return Reader(bytes).body();
}

bool KeptAsTyped(const QString& text) {
    // True only when encoding to Windows-1252 and decoding back gives the same text.
    return rt::fromWindows1252(rt::toWindows1252(text)) == text;
}

std::vector<TextNotKept> TextsNotKept(const rt::Table& table) {
    std::vector<TextNotKept> out;
    if (!table.dimensioned())
        return out;
    // Every cell is scanned, row 0 and slot 0 included, and each changed text is reported with its
    // indices.
    for (int i = 0; i < table.count1(); ++i)
        for (int j = 0; j < table.count2(); ++j) {
            const rt::Value& v = table.at(i, j);
            if (v.kind() == rt::Kind::String && !KeptAsTyped(v.toString()))
                out.push_back({i, j, v.toString()});
        }
    return out;
}

void SaveVarToFile(const std::filesystem::path& FileName, const rt::Value& Value) {
    platform::WriteFileAtomically(FileName, EncodeValueRecord(Value));
}

rt::Value LoadVarFromFile(const std::filesystem::path& FileName) {
    std::error_code ec;
    // A missing file loads as Empty. LoadArrayBodyFromFile makes no such check.
    if (!std::filesystem::exists(FileName, ec))
        return rt::Value();
    const QByteArray bytes = platform::ReadWholeFile(FileName, MaxValueFileBytes);
    return decodeFile(FileName, [&] { return DecodeValueRecord(bytes); });
}

void SaveArrayBodyToFile(const std::filesystem::path& FileName, const rt::Table& Table) {
    platform::WriteFileAtomically(FileName, EncodeArrayBody(Table));
}

rt::Table LoadArrayBodyFromFile(const std::filesystem::path& FileName) {
    const QByteArray bytes = platform::ReadWholeFile(FileName, MaxValueFileBytes);
    return decodeFile(FileName, [&] { return DecodeArrayBody(bytes); });
}

} // namespace project
