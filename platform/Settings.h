#pragma once
// The per-user settings store: one INI file per application title under the
// user's config folder, every value text. Protected values (passwords,
// connect lines) are encrypted with a per-user key.

#include "platform/Version.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace platform {

inline const QString SettingsSection = QStringLiteral("Settings");

// $XDG_CONFIG_HOME/vorn (default ~/.config/vorn), looked up at every call.
std::filesystem::path SettingsFolder();
// The INI file that holds the values of one application title.
std::filesystem::path SettingsFile(const QString& appName);
// The per-user key file of the protected values.
std::filesystem::path ProtectionKeyFile();

// The stored text, or defaultValue when the value is absent.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Creates the file and section when needed; throws rt::Error when the file
// cannot be written.
void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);

// Clear text of a protected value. A value stored in clear by an earlier run is
// returned as is; a protected value that cannot be opened reads as defaultValue.
QString GetProtectedSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& defaultValue = QString());
// Stores the value encrypted; throws rt::Error when it cannot be protected or
// written (it is never stored in clear instead).
void SaveProtectedSetting(const QString& appName, const QString& section, const QString& key,
                          const QString& value);

// The same protection for values kept elsewhere (profile files): the stored
// form of a value, and the clear text of a stored form. An unmarked stored
// text is an older clear value and comes back as is; a marked one that
// cannot be opened gives nothing.
QString ProtectText(const QString& value);
std::optional<QString> UnprotectText(const QString& stored);

// Why the existing key file cannot be used (wrong size, not a file, not
// readable), or nothing when it can be used or does not exist yet (the first
// protected save then makes one).
std::optional<QString> ProtectionKeyProblem();
// Moves an unusable key file aside (beside it, named secret.key.unusable-...)
// and makes a new key. Values protected with the old key can no longer be
// opened. Throws rt::Error when the new key cannot be made.
void ReplaceProtectionKey();

// The same for application AppTitle, section SettingsSection.
QString GetAppSetting(const QString& key, const QString& defaultValue = QString());
void SaveAppSetting(const QString& key, const QString& value);
QString GetProtectedAppSetting(const QString& key, const QString& defaultValue = QString());
void SaveProtectedAppSetting(const QString& key, const QString& value);

// Gathers the writes made while it lives and puts them on disk once, at
// commit() or when it goes; a shut-down saves some eighty values this way.
class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
    // Writes what was gathered; throws rt::Error when the file cannot be written.
    void commit();
};

} // namespace platform
