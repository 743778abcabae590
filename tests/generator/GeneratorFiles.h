#pragma once
// File helpers the generator tests share: whole files as bytes and paths as
// the QString the writers take.

#include "support/TestEnv.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace generatortest {

using testenv::readBytes;
using testenv::text;
using testenv::writeBytes;

} // namespace generatortest
