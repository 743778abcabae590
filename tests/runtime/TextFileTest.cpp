/*
 * Tests of the Windows-1252 conversions toWindows1252 and fromWindows1252, and of TextFileWriter,
 * which writes converted text with CR LF line ends. Conversion results are compared as hex dumps
 * so a mismatch shows the bytes. Writer tests work in a fresh folder from testenv::tempDir and
 * read each file back as raw bytes after close or destruction. The /dev/full cases check that
 * write failures surface as rt::Error 57 and leave the writer closed.
 */
#include "runtime/TextFile.h"
#include "runtime/Error.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so CR LF pairs come back exactly as written.
QByteArray readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(Windows1252, CharactersBecomeTheirBytesOrAQuestionMark) {
    struct Case {
        const char* name;
        QString text;
        QByteArray want;
    };
    // Each character the code page lacks becomes a single '?'. That includes a whole surrogate
    // pair such as an emoji, and any lone surrogate. The characters around it convert as usual. A
    // C1 control whose byte the code page leaves undefined keeps that byte, but U+0080, whose byte
    // another character uses, becomes '?'.
    const Case cases[] = {
        {"ascii", "plain <p>\t\"x\"", "plain <p>\t\"x\""},
        {"empty", "", ""},
        {"nul kept", QString(QChar(0)) + "a", QByteArray("\0a", 2)},
        {"latin-1 letters", u("é´ÿ\u00a0"), "\xe9\xb4\xff\xa0"},
        {"euro and quotes", u("€‘’“”–—™"), "\x80\x91\x92\x93\x94\x96\x97\x99"},
        {"outside the code page", u("a中b"), "a?b"},
        {"emoji is one character", u("a😀b"), "a?b"},
        {"C1 control of an undefined byte keeps that byte", u("\u0081"), "\x81"},
        {"C1 control with a defined byte", u("\u0080"), "?"},
        {"lone high surrogate", QString(QChar(0xD800)) + "x", "?x"},
        {"lone low surrogate", QString(QChar(0xDC00)) + "x", "?x"},
        {"high surrogate at the end", "x" + QString(QChar(0xD83D)), "x?"},
        {"bad characters leave the rest", u("中é中€"), "?\xe9?\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::toWindows1252(c.text).toHex(' '), c.want.toHex(' '));
    }
}

TEST(Windows1252, BytesBecomeCharacters) {
    EXPECT_EQ(rt::fromWindows1252("a\x80\xe9\x93\x94"), u("a€é“”"));
    EXPECT_EQ(rt::fromWindows1252(QByteArray("\0z", 2)), QString(QChar(0)) + "z");
    // Bytes the code page leaves undefined read as the control characters
    // of the same number, as Windows reads them.
    for (const char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'})
        EXPECT_EQ(rt::fromWindows1252(QByteArray(1, b)),
                  QString(QChar(static_cast<unsigned char>(b))))
            << int(b);
}

// Every one of the 256 bytes reads as one character, never as U+FFFD, and converts back to itself,
// so reading and rewriting text keeps every byte.
TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = rt::fromWindows1252(all);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    EXPECT_EQ(rt::toWindows1252(text), all);
}

TEST(Windows1252, LongMixedTextConvertsWhole) {
    QString text;
    QByteArray want;
    // With 20000 repeats, a conversion of only part of the input would fail. Reading the bytes
    // back gives '?' where each unmappable character was, because that is what the bytes now hold.
    for (int i = 0; i < 20000; ++i) {
        text += u("<td>é€中</td>");
        want += "<td>\xe9\x80?</td>";
    }
    EXPECT_EQ(rt::toWindows1252(text), want);
    EXPECT_EQ(rt::fromWindows1252(want), QString(text).replace(u("中"), "?"));
}

class TextFileWriterTest : public ::testing::Test {
protected:
    fs::path dir = testenv::tempDir(QStringLiteral("vorn-textfile"));
};

TEST_F(TextFileWriterTest, WritesWindows1252WithCrLfLineEnds) {
    const fs::path p = dir / "page.asp";
    rt::TextFileWriter w(p);
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.path(), p);
    // writeLine appends CR LF; write appends nothing and passes an embedded LF through. writeBytes
    // goes out unconverted. Both 中 and the emoji become '?' in the expected bytes.
    w.writeLine(u("aé´€中😀b"));
    w.writeLine();
    w.write("two\nthree");
    w.writeLine(" end");
    w.writeBytes(QByteArray("\x01raw", 4));
    w.close();
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(readAll(p).toHex(' '),
              QByteArray("a\xe9\xb4\x80??b\r\n\r\ntwo\nthree end\r\n\x01raw").toHex(' '));
}

TEST_F(TextFileWriterTest, OpeningReplacesAnOlderLongerFile) {
    const fs::path p = dir / "old.txt";
    // The old 500-byte file is longer than the new text, so any leftover x after "new\r\n" would
    // show the file was not truncated.
    std::ofstream(p) << std::string(500, 'x');
    rt::TextFileWriter w(p);
    w.writeLine("new");
    w.close();
    EXPECT_EQ(readAll(p), "new\r\n");
}

TEST_F(TextFileWriterTest, DestructorClosesTheFile) {
    const fs::path p = dir / "unclosed.txt";
    {
        // The writer goes out of scope without close; the destructor must still flush, or "kept"
        // would not reach the file.
        rt::TextFileWriter w(p);
        w.writeLine("kept");
    }
    EXPECT_EQ(readAll(p), "kept\r\n");
}

TEST_F(TextFileWriterTest, CloseTwiceAndReopen) {
    rt::TextFileWriter w;
    EXPECT_FALSE(w.isOpen());
    // close on a writer that never opened does nothing, and so does a second close after a real
    // one.
    EXPECT_NO_THROW(w.close());
    w.open(dir / "a.txt");
    w.writeLine("a");
    w.open(dir / "b.txt"); // closes a.txt first
    w.writeLine("b");
    w.close();
    EXPECT_NO_THROW(w.close());
    EXPECT_EQ(readAll(dir / "a.txt"), "a\r\n");
    EXPECT_EQ(readAll(dir / "b.txt"), "b\r\n");
}

TEST_F(TextFileWriterTest, ImpossiblePathIsPathFileAccessError) {
    // Both a file in a missing folder and a folder itself fail with error 75. The text starts with
    // the fixed prefix and names the path, and the writer stays closed. Opening through the
    // constructor throws the same way, with the system's text for ENOENT in the description.
    const fs::path paths[] = {dir / "missing" / "page.asp", dir};
    for (const auto& p : paths) {
        SCOPED_TRACE(p.string());
        rt::TextFileWriter w;
        try {
            w.open(p);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 75);
            EXPECT_TRUE(e.description().startsWith("Path/File access error: "))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromStdString(p.string())));
        }
        EXPECT_FALSE(w.isOpen());
    }
    try {
        rt::TextFileWriter w(dir / "missing" / "x.txt");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
    }
}

TEST_F(TextFileWriterTest, WritingWhenClosedIsRefused) {
    rt::TextFileWriter w;
    try {
        // Writing while nothing is open is refused with error 52.
        w.writeLine("x");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 52);
    }
}

// /dev/full accepts the open and fails every write that reaches it.
class FullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/dev/full"))
            GTEST_SKIP() << "/dev/full not available";
    }
};

TEST_F(FullDeviceTest, FailedFlushIsReportedByClose) {
    rt::TextFileWriter w("/dev/full");
    // writeLine does not throw here; the failure shows only when close flushes, with error 57
    // naming the device. The writer is closed afterwards anyway.
    w.writeLine("short");
    try {
        w.close();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 57);
        EXPECT_TRUE(e.description().startsWith("Device I/O error"))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("/dev/full"));
    }
    EXPECT_FALSE(w.isOpen());
}

TEST_F(FullDeviceTest, FailedWriteThrowsAndClosesTheFile) {
    rt::TextFileWriter w("/dev/full");
    // 1 << 20 is 1048576 characters, enough that write itself reaches the device and fails. After
    // the error the writer is closed, and a later close does not throw.
    const QString big(1 << 20, QLatin1Char('x'));
    try {
        w.write(big);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 57);
    }
    EXPECT_FALSE(w.isOpen());
    EXPECT_NO_THROW(w.close());
}

} // namespace
