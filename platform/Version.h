#pragma once
// The program's version information.

#include <QString>

namespace workbench {

inline const QString ProductName = QStringLiteral("VORN Ordwell converter");
constexpr int VersionMajor = 6;
constexpr int VersionMinor = 0;
constexpr int VersionRevision = 0;
inline const QString CopyrightLine = QStringLiteral("Copyright \u00A9 2026 Ordwell");
// The application title: settings store key and default message-box title.
inline const QString AppTitle = QStringLiteral("VORN 6.0");

} // namespace workbench
