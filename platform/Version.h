#pragma once
// The program's identity: name, version, copyright, title and web site.

#include <QString>

namespace platform {

inline const QString ProductName = QStringLiteral("VORN Ordwell converter");
constexpr int VersionMajor = 6;
constexpr int VersionMinor = 0;
constexpr int VersionRevision = 0;
inline const QString CopyrightLine = QStringLiteral("Copyright \u00A9 2026 Ordwell");
// The application title: settings store key and default message-box title.
inline const QString AppTitle = QStringLiteral("VORN 6.0");
// The product's web site. It is also the built-in default of the options
// HOMEURL and SERVERURL; a SERVERURL equal to it counts as not set yet.
inline const QString ProductWebSite = QStringLiteral("http://www.ordwell.example");

} // namespace platform
