#pragma once
// The program options. Every part of the program reads an option from the
// settings store itself, through GetOption, so that all readers share one
// built-in default.

#include <QString>

#include <vector>

namespace project {

struct OptionSetting {
    QString key; // also the value name in the settings store
    QString caption;
};

struct OptionGroup {
    QString key;
    QString caption;
    std::vector<OptionSetting> settings;
};

// The groups and settings in tree order.
const std::vector<OptionGroup>& OptionTree();
// The fourteen setting keys in tree order.
const std::vector<QString>& OptionKeys();

// The built-in default of an option; empty for USERNAME, PASSWORD and
// unknown keys. The two path options default to the user's home folder
// with a trailing separator.
QString OptionDefault(const QString& key);
// The stored value of an option, or its built-in default; PASSWORD is read
// from its protected form.
QString GetOption(const QString& key);

// The keys the options window treats apart.
inline const QString PathSource = QStringLiteral("DATABASEPATHSOURCE");
inline const QString PathDestination = QStringLiteral("DATABASEPATHDESTION");
inline const QString PasswordKey = QStringLiteral("PASSWORD");
inline const QString DefaultDocKey = QStringLiteral("DEFAULTDOC");

// Whether an option is one of the two path options.
bool IsPathOption(const QString& key);

} // namespace project
