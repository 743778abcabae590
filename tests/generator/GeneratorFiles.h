#pragma once
// File helpers the generator tests share: whole files as bytes, paths as
// the QString the writers take, and the golden files.

#include "support/TestEnv.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace generatortest {

using testenv::readBytes;
using testenv::text;
using testenv::writeBytes;

inline std::filesystem::path goldenPath(const char* name) {
    return std::filesystem::path(VORN_SOURCE_DIR) / "tests/golden/generator" / name;
}

inline QByteArray golden(const char* name) {
    return readBytes(goldenPath(name));
}

} // namespace generatortest
