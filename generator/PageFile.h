#pragma once
// The one writer of the generated application's files. A page is gathered in
// memory and put in place whole at Close: written to a temporary file in the
// output folder and renamed over the earlier file. A failure names the file
// and the reason, leaves the earlier file as it was and no temporary file.

#include <QByteArray>
#include <QString>

namespace generator {

class PageFile {
public:
    // Nothing touches the disk before Close.
    explicit PageFile(QString path);
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // The text, then CR LF; line breaks inside the text stay as they are.
    void WriteLine(const QString& text = QString());
    void WriteLines(const QStringList& lines);
    // The text without a line end.
    void Write(const QString& text);
    // Bytes as they are (bitmaps); not mixed with text.
    void WriteBytes(const QByteArray& bytes);

    // Converts the text to Windows-1252 and puts the file in place. Throws
    // rt::Error naming the file and the reason.
    void Close();

    const QString& path() const { return path_; }

private:
    QString path_;
    QString text_;
    QByteArray bytes_;
    bool binary_ = false;
};

// Writes a whole file through a PageFile.
void WritePageFile(const QString& path, const QByteArray& bytes);

} // namespace generator
