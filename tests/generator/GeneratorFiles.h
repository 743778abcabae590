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

// A page's text with its digest counted: its Sha256Hex under another name,
// and one that counts its calls in the run's results "digests" and the
// characters they digest in "digested".
inline QString withCountedDigest(QString text) {
    const qsizetype from = text.indexOf(QStringLiteral("Function Sha256Hex("));
    const qsizetype to = text.indexOf(QStringLiteral("End Function"), from);
    EXPECT_GE(from, 0);
    EXPECT_EQ(text.count(QStringLiteral("Function Sha256Hex(")), 1);
    text.replace(from, to - from,
                 text.mid(from, to - from)
                     .replace(QStringLiteral("Sha256Hex"), QStringLiteral("VornSha256Hex")));
    return text + QStringLiteral("<%\r\n"
                                 "Dim VornDigests, VornDigested\r\n"
                                 "Function Sha256Hex(Text)\r\n"
                                 " VornDigests = VornDigests + 1\r\n"
                                 " VornDigested = VornDigested + Len(Text)\r\n"
                                 " VornResult \"digests\", VornDigests\r\n"
                                 " VornResult \"digested\", VornDigested\r\n"
                                 " Sha256Hex = VornSha256Hex(Text)\r\n"
                                 "End Function\r\n"
                                 "%>\r\n");
}

} // namespace generatortest
