/*
 * Tests the value record format. EncodeValueRecord and DecodeValueRecord turn an rt::Value into a
 * tagged byte record and back, EncodeArrayBody and DecodeArrayBody handle a table without its
 * leading two-byte tag, and the file functions wrap both pairs. Expected bytes are spelled out in
 * full so the layout cannot drift. Damaged input must fail with BadFileFormat and nothing else.
 * Values the format cannot hold are refused when encoding, and texts are stored in a single-byte
 * code page, so KeptAsTyped and TextsNotKept report texts that would change on the way.
 */
#include "project/ValueRecord.h"

#include "runtime/Error.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace project;
namespace fs = std::filesystem;

namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Reading a file that cannot be opened fails the current test instead of passing on an empty
// array.
QByteArray fileBytes(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeBytes(const fs::path& p, const QByteArray& bytes) {
    // trunc makes the file hold exactly these bytes, including the case of none.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

// A small table with one cell of every kind a cell may hold.
rt::Table mixedTable() {
    // Indices run 0..2 both ways, which gives nine cells. (0,0) and (2,2) stay unset, so the
    // no-value kind is covered too.
    rt::Table t(2, 2);
    t(1, 0) = rt::Value(int16_t(-2));
    t(2, 0) = rt::Value(int32_t(100000));
    t(0, 1) = rt::Value(2.5);
    t(1, 1) = rt::Value(QStringLiteral("Kunde \u00E9\u20AC"));
    t(2, 1) = rt::Value(true);
    t(0, 2) = rt::Value(false);
    t(1, 2) = rt::Value(QString(""));
    return t;
}

// Returns the number of the rt::Error that f throws, or 0 when f returns normally. Any other
// exception passes through.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return int(e.number());
    }
    return 0;
}

} // namespace

TEST(ValueRecordTest, ExactBytesOfEachKind) {
    struct Case {
        const char* what;
        rt::Value value;
        const char* bytes;
    };
    // The character the code page lacks still gets written, as a one-byte substitute, so the text
    // changes instead of the encoding failing.
    const Case cases[] = {
        {"no value", rt::Value(), "0000"},
        {"ticked check box", rt::Value(int16_t(1)), "02000100"},
        {"negative integer", rt::Value(int16_t(-2)), "0200feff"},
        {"long", rt::Value(int32_t(0x12345678)), "030078563412"},
        {"double", rt::Value(1.5), "0500000000000000f83f"},
        {"text", rt::Value(QStringLiteral("abc")), "08000300616263"},
        {"empty text", rt::Value(QString("")), "08000000"},
        {"Windows-1252 text", rt::Value(QStringLiteral("\u00E9\u20AC")), "08000200e980"},
        {"character the code page lacks", rt::Value(QStringLiteral("a\u4E2D")), "08000200613f"},
        {"yes", rt::Value(true), "0b00ffff"},
        {"no", rt::Value(false), "0b000000"},
        {"never dimensioned table", rt::Value(rt::Table()), "0c200000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeValueRecord(c.value).toHex(), hex(c.bytes).toHex()) << c.what;
}

TEST(ValueRecordTest, SmallTableHasHeaderThenCellsFirstIndexFastest) {
    // Table(1, 2) has indices 0..1 and 0..2, which gives 2 x 3 cells.
    rt::Table t(1, 2); // 2 x 3 cells
    t(0, 0) = rt::Value(QStringLiteral("a"));
    t(1, 0) = rt::Value(int16_t(1));
    t(0, 2) = rt::Value(true);
    const QByteArray expected = hex("0c20"
                                    "0200"
                                    "0200000000000000"
                                    "0300000000000000"
                                    "0800010061" // (0,0)
                                    "02000100"   // (1,0)
                                    "0000"       // (0,1)
                                    "0000"       // (1,1)
                                    "0b00ffff"   // (0,2)
                                    "0000");     // (1,2)
    EXPECT_EQ(EncodeValueRecord(t).toHex(), expected.toHex());
    // The array body is the record without its two-byte tag, and DecodeArrayBody reads it back
    // into an equal table.
    EXPECT_EQ(EncodeArrayBody(t).toHex(), expected.mid(2).toHex());
    EXPECT_EQ(DecodeArrayBody(expected.mid(2)), t);
}

TEST(ValueRecordTest, EveryKindRoundTrips) {
    // Covers the integer extremes, a text with characters outside ASCII, and both an undimensioned
    // table and a 1 x 1 one.
    const rt::Value values[] = {
        rt::Value(),
        rt::Value(int16_t(-32768)),
        rt::Value(int16_t(32767)),
        rt::Value(int32_t(-2147483647 - 1)),
        rt::Value(-0.000123),
        rt::Value(QStringLiteral("Stra\u00DFe \u201Cquoted\u201D")),
        rt::Value(QString("")),
        rt::Value(true),
        rt::Value(false),
        rt::Value(mixedTable()),
        rt::Value(rt::Table()),
        rt::Value(rt::Table(0, 0)),
    };
    for (const rt::Value& v : values) {
        const rt::Value back = DecodeValueRecord(EncodeValueRecord(v));
        EXPECT_EQ(back, v) << EncodeValueRecord(v).toHex().constData();
    }
    // Equality alone might not separate an undimensioned table from a dimensioned one, so the
    // undimensioned state is checked directly.
    const rt::Value undimensioned = DecodeValueRecord(EncodeValueRecord(rt::Table()));
    ASSERT_TRUE(undimensioned.isTable());
    EXPECT_FALSE(undimensioned.table().dimensioned());
}

TEST(ValueRecordTest, ReaderIgnoresWhatFollowsTheRecord) {
    // Decoding reads one record and ignores the bytes after it.
    EXPECT_EQ(DecodeValueRecord(hex("02000100ffffffff0800")), rt::Value(int16_t(1)));
    // Empty input decodes to no value rather than to an error.
    EXPECT_TRUE(DecodeValueRecord(QByteArray()).isEmpty());
}

TEST(ValueRecordTest, DamagedOrHostileInputIsRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QByteArray good = EncodeValueRecord(mixedTable());
    // Each case must give BadFileFormat and not crash or allocate for absurd sizes. The last case
    // appends enough two-byte empty cells to pass MaxTableCells, so its refusal cannot come from
    // running out of bytes.
    const Case cases[] = {
        {"tag cut short", hex("08")},
        {"integer cut short", hex("020001")},
        {"double cut short", hex("0500000000")},
        {"text longer than the file", hex("0800ffff6162")},
        {"unknown tag (currency)", hex("06000000000000000000")},
        {"unknown tag (array of strings)", hex("08200000")},
        {"table in a table cell", hex("0c200200"
                                      "0100000000000000"
                                      "0100000000000000"
                                      "0c200000")},
        {"one-dimensional table", hex("0c200100"
                                      "0100000000000000"
                                      "0000")},
        {"three-dimensional table", hex("0c200300"
                                        "0100000000000000"
                                        "0100000000000000"
                                        "0100000000000000"
                                        "0000")},
        {"lower bound 1", hex("0c200200"
                              "0100000001000000"
                              "0100000000000000"
                              "0000")},
        {"negative count", hex("0c200200"
                               "ffffffff00000000"
                               "ffffffff00000000")},
        {"huge counts", hex("0c200200"
                            "ffffff7f00000000"
                            "ffffff7f00000000")},
        {"no rows but a huge row length", hex("0c200200"
                                              "0000000000000000"
                                              "ffffff7f00000000")},
        {"count beyond the file", hex("0c200200"
                                      "6400000000000000"
                                      "6400000000000000"
                                      "0000")},
        {"cells beyond the limit", hex("0c200200"
                                       "0100100000000000"
                                       "0100000000000000") +
                                       QByteArray(2 * (MaxTableCells + 1), '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumber([&] { DecodeValueRecord(c.bytes); }), rt::Error::BadFileFormat)
            << c.what;

    // Every cut of a good record fails cleanly.
    for (qsizetype n = 1; n < good.size(); ++n)
        EXPECT_EQ(errorNumber([&] { DecodeValueRecord(good.left(n)); }), rt::Error::BadFileFormat)
            << n;
    // Unlike an empty record, an empty array body is an error.
    EXPECT_EQ(errorNumber([] { DecodeArrayBody(QByteArray()); }), rt::Error::BadFileFormat);
}

TEST(ValueRecordTest, TextsARecordCannotKeepAsTyped) {
    struct Case {
        QString text;
        bool kept;
    };
    // Empty text, ASCII and characters the code page holds are kept. A literal question mark also
    // counts as kept.
    const Case cases[] = {
        {"", true},
        {"/home/anna/bg.png", true},
        {QStringLiteral("Caf\u00E9 \u20AC \u0153"), true},
        {QStringLiteral("/home/\u0414\u043C\u0438\u0442\u0440\u0438\u0439/bg.png"), false},
        {QStringLiteral("Noto \u65E5\u672C"), false},
        {"?", true},
    };
    // One column per case in row 1. The integer placed at (0,0) checks that only text cells are
    // judged.
    rt::Table t(1, static_cast<int>(std::size(cases)) - 1);
    int col = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(KeptAsTyped(c.text), c.kept) << c.text.toStdString();
        t(1, col++) = rt::Value(c.text);
    }
    t(0, 0) = rt::Value(int16_t(1));
    std::vector<std::pair<int, QString>> notKept;
    // Each text that will not be kept comes back with its row, column and text, in column order.
    for (const TextNotKept& n : TextsNotKept(t)) {
        EXPECT_EQ(n.row, 1);
        notKept.emplace_back(n.col, n.text);
    }
    EXPECT_EQ(notKept,
              (std::vector<std::pair<int, QString>>{{3, cases[3].text}, {4, cases[4].text}}));
    EXPECT_TRUE(TextsNotKept(rt::Table()).empty());
}

TEST(ValueRecordTest, UnwritableValuesAreRefused) {
    // A table inside a table cell cannot be written and fails with InvalidProcedureCall.
    rt::Table nested(0, 0);
    nested(0, 0) = rt::Value(rt::Table(0, 0));
    EXPECT_EQ(errorNumber([&] { EncodeValueRecord(nested); }), rt::Error::InvalidProcedureCall);

    const QString longest(65535, QLatin1Char('x'));
    // 65535 characters is the longest text, encoded in 4 + 65535 bytes. One more character gives
    // Overflow.
    EXPECT_EQ(EncodeValueRecord(longest).size(), 4 + 65535);
    EXPECT_EQ(errorNumber([&] { EncodeValueRecord(longest + QLatin1Char('x')); }),
              rt::Error::Overflow);
}

TEST(ValueFileTest, SaveAndLoadThroughFiles) {
    const fs::path dir = testenv::tempDir();
    const fs::path file = dir / "colours.vnt";
    SaveVarToFile(file, mixedTable());
    // The file holds exactly the encoded record, with nothing added.
    EXPECT_EQ(fileBytes(file), EncodeValueRecord(mixedTable()));
    EXPECT_EQ(LoadVarFromFile(file), rt::Value(mixedTable()));

    SaveArrayBodyToFile(dir / "body.dat", mixedTable());
    EXPECT_EQ(fileBytes(dir / "body.dat"), EncodeArrayBody(mixedTable()));
    EXPECT_EQ(LoadArrayBodyFromFile(dir / "body.dat"), mixedTable());
}

// The long text is written first, so stale bytes would remain at the end if the file were not cut
// to the new record.
TEST(ValueFileTest, ShorterRecordReplacesTheWholeFile) {
    const fs::path file = testenv::tempDir() / "value.dat";
    SaveVarToFile(file, QStringLiteral("a rather long text that fills the file"));
    SaveVarToFile(file, rt::Value(int16_t(1)));
    EXPECT_EQ(fileBytes(file), hex("02000100"));
    EXPECT_EQ(LoadVarFromFile(file), rt::Value(int16_t(1)));
}

TEST(ValueFileTest, MissingOrEmptyFileIsNoValue) {
    const fs::path dir = testenv::tempDir();
    // A missing file reads as no value and is not created by the attempt.
    EXPECT_TRUE(LoadVarFromFile(dir / "missing.dat").isEmpty());
    EXPECT_FALSE(fs::exists(dir / "missing.dat"));
    writeBytes(dir / "empty.dat", QByteArray());
    EXPECT_TRUE(LoadVarFromFile(dir / "empty.dat").isEmpty());

    // Array bodies are stricter: a missing file gives FileNotFound and an empty one gives
    // BadFileFormat.
    EXPECT_EQ(errorNumber([&] { LoadArrayBodyFromFile(dir / "missing.dat"); }),
              rt::Error::FileNotFound);
    EXPECT_EQ(errorNumber([&] { LoadArrayBodyFromFile(dir / "empty.dat"); }),
              rt::Error::BadFileFormat);
}

TEST(ValueFileTest, DamagedFileIsRefusedWithItsName) {
    const fs::path file = testenv::tempDir() / "broken.vnt";
    writeBytes(file, hex("0c200200ffffff7f00000000ffffff7f00000000"));
    try {
        LoadVarFromFile(file);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::Error::BadFileFormat);
        // The error description names the file, so a user can tell which file is damaged.
        EXPECT_TRUE(e.description().contains(QStringLiteral("broken.vnt"))) << e.what();
    }
}

TEST(ValueFileTest, FailedWriteLeavesTheOldFile) {
    const fs::path file = testenv::tempDir() / "keep.dat";
    SaveVarToFile(file, QStringLiteral("old"));
    // Encoding fails with an over-long text, and the file keeps its old contents.
    EXPECT_THROW(SaveVarToFile(file, QString(70000, QLatin1Char('x'))), rt::Error);
    EXPECT_EQ(LoadVarFromFile(file), rt::Value(QStringLiteral("old")));
    // A path in a folder that does not exist throws instead of failing silently.
    EXPECT_THROW(SaveVarToFile(file.parent_path() / "no-such-folder" / "x.dat", rt::Value()),
                 rt::Error);
}
