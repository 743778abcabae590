#include "runtime/TextFile.h"

#include "runtime/Error.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace rt {

namespace {

// One conversion handle, opened at the first character that needs it so that
// plain ASCII text never touches iconv.
class Converter {
public:
    Converter(const char* to, const char* from) : to_(to), from_(from) {}
    ~Converter() {
        if (cd_ != invalid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one unit of input; false when the target lacks it.
    bool convert(const char* in, size_t inLen, char* out, size_t outCap, size_t* outLen) {
        if (cd_ == invalid()) {
            cd_ = iconv_open(to_, from_);
            if (cd_ == invalid())
                throw std::runtime_error(std::string("No conversion from ") + from_ + " to " + to_ +
                                         ": " + std::strerror(errno));
        }
        char* inp = const_cast<char*>(in);
        char* outp = out;
        size_t inLeft = inLen, outLeft = outCap;
        const size_t r = iconv(cd_, &inp, &inLeft, &outp, &outLeft);
        // Only an exact, fully converted unit counts (a non-zero result means
        // an approximation was made); a failure resets the handle's state.
        if (r != 0 || inLeft != 0) {
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        *outLen = outCap - outLeft;
        return true;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    const char* to_;
    const char* from_;
    iconv_t cd_ = invalid();
};

// The five bytes Windows-1252 leaves undefined; Windows reads them as the
// control characters of the same number, so text read and written again
// keeps them.
bool undefinedIn1252(unsigned c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

[[noreturn]] void ioError(const std::filesystem::path& path, const char* what, int err) {
    throw Error(Error::DeviceIO,
                QStringLiteral("Device I/O error: %1 (%2: %3)")
                    .arg(QFile::decodeName(path.c_str()), QString::fromLatin1(what),
                         QString::fromLocal8Bit(std::strerror(err))));
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    // Every character gives one byte (a surrogate pair one '?'), so the result
    // is never longer than the text.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = src + text.size();
    Converter conv("WINDOWS-1252", "UTF-16LE");
    while (src != end) {
        const char16_t c = *src++;
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // The code page holds nothing outside the basic plane; a pair is
            // one character and so one '?'.
            if (QChar::isHighSurrogate(c) && src != end && QChar::isLowSurrogate(*src))
                ++src;
            *dst++ = '?';
            continue;
        }
        if (undefinedIn1252(c)) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        char buf[8];
        size_t n = 0;
        *dst++ = conv.convert(in, 2, buf, sizeof buf, &n) && n == 1 ? buf[0] : '?';
    }
    out.truncate(dst - out.data());
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    std::array<char16_t, 128> high{}; // 0: not converted yet
    Converter conv("UTF-16LE", "WINDOWS-1252");
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            *dst++ = b;
            continue;
        }
        char16_t& u = high[b - 0x80];
        if (u == 0) {
            char buf[8];
            size_t n = 0;
            if (conv.convert(&ch, 1, buf, sizeof buf, &n) && n == 2)
                u = static_cast<char16_t>(static_cast<unsigned char>(buf[0]) |
                                          static_cast<unsigned char>(buf[1]) << 8);
            else
                u = undefinedIn1252(b) ? static_cast<char16_t>(b) : char16_t(0xFFFD);
        }
        *dst++ = u;
    }
    return out;
}

TextFileWriter::~TextFileWriter() {
    if (f_)
        std::fclose(f_);
}

void TextFileWriter::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    f_ = std::fopen(path.c_str(), "wb");
    if (!f_) {
        const int err = errno;
        throw Error(Error::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                               .arg(QFile::decodeName(path.c_str()),
                                                    QString::fromLocal8Bit(std::strerror(err))));
    }
}

void TextFileWriter::writeLine(const QString& text) {
    QByteArray bytes = toWindows1252(text);
    bytes.append("\r\n", 2);
    writeBytes(bytes);
}

void TextFileWriter::write(const QString& text) {
    writeBytes(toWindows1252(text));
}

void TextFileWriter::writeBytes(const QByteArray& bytes) {
    if (!f_)
        throw Error(Error::BadFileNameOrNumber, QStringLiteral("Bad file name or number"));
    const auto n = static_cast<size_t>(bytes.size());
    if (n != 0 && std::fwrite(bytes.constData(), 1, n, f_) != n)
        fail("write");
}

void TextFileWriter::close() {
    if (!f_)
        return;
    if (std::fflush(f_) != 0)
        fail("flush");
    std::FILE* f = f_;
    f_ = nullptr;
    if (std::fclose(f) != 0)
        ioError(path_, "close", errno);
}

void TextFileWriter::fail(const char* what) {
    const int err = errno;
    std::fclose(f_);
    f_ = nullptr;
    ioError(path_, what, err);
}

} // namespace rt
