#pragma once
// Writer for the files of the generated application: CR LF line ends and
// Windows-1252 bytes; a character the code page lacks is written as '?'.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace rt {

// Converts text to Windows-1252; characters outside it become '?'.
QByteArray toWindows1252(const QString& text);
// Converts Windows-1252 bytes to text (undefined bytes map to U+FFFD).
QString fromWindows1252(const QByteArray& bytes);

class TextFileWriter {
public:
    TextFileWriter() = default;
    // Opens for writing, replacing the file; throws rt::Error on failure.
    explicit TextFileWriter(const std::filesystem::path& path) { open(path); }
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;
    // Closes without reporting; call close() to learn of a failed flush.
    ~TextFileWriter();

    void open(const std::filesystem::path& path);
    bool isOpen() const { return f_ != nullptr; }
    // The text then CR LF.
    void writeLine(const QString& text = QString());
    // The text alone; line ends inside it are written as they stand.
    void write(const QString& text);
    void writeBytes(const QByteArray& bytes);
    // Flushes and closes; throws rt::Error when the data did not reach the disk.
    void close();

    const std::filesystem::path& path() const { return path_; }

private:
    void fail(const char* what);
    std::FILE* f_ = nullptr;
    std::filesystem::path path_;
};

} // namespace rt
