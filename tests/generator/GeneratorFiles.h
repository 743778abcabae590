#pragma once
// File helpers the generator tests share: whole files as bytes, paths as
// the QString the writers take, and the golden files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>

namespace generatortest {

inline QString text(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray readBytes(const std::filesystem::path& p) {
    QFile f(text(p));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void writeBytes(const std::filesystem::path& p, const QByteArray& bytes) {
    QFile f(text(p));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

inline std::filesystem::path goldenPath(const char* name) {
    return std::filesystem::path(VORN_SOURCE_DIR) / "tests/golden/generator" / name;
}

inline QByteArray golden(const char* name) {
    return readBytes(goldenPath(name));
}

} // namespace generatortest
