/*
 * Defines the option tree shown by the options window, the flat key list taken from it and the
 * built-in defaults, and reads each option from the application settings with that default as
 * fallback. OptionTree and OptionKeys are function-local statics built on their first call.
 * OptionKeys walks the tree, so its order follows the tree's. The two path options are given the
 * user's home folder, worked out again on every call. PASSWORD goes through the protected settings
 * reader.
 */
#include "project/Options.h"

#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"

#include <map>

namespace project {

namespace {

QString homeFolder() {
    // Converts the platform's home path to a QString and makes it end with a separator, as the
    // header promises for the two path options.
    return platform::WithTrailingSeparator(
        QString::fromStdString(platform::UserHomeFolder().string()));
}

} // namespace

bool IsPathOption(const QString& key) {
    return key == PathSource || key == PathDestination;
}

const std::vector<OptionGroup>& OptionTree() {
    static const std::vector<OptionGroup> tree = {
        {QStringLiteral("PROG"),
         QStringLiteral("Program options"),
         {{PathSource, QStringLiteral("Source database path")},
          {PathDestination, QStringLiteral("ASP file destination path")}}},
        {QStringLiteral("FORM"),
         QStringLiteral("HTML form options"),
         {{QStringLiteral("TEXTAREAHEIGHT"), QStringLiteral("Text area Height")},
          {QStringLiteral("TEXTAREAWIDTH"), QStringLiteral("Text area width")}}},
        {QStringLiteral("TABLE"),
         QStringLiteral("Table options"),
         {{QStringLiteral("TABLEBORDER"), QStringLiteral("Table border")},
          {QStringLiteral("CELLPADDING"), QStringLiteral("Cell padding")},
          {QStringLiteral("CELLSPACING"), QStringLiteral("Cell spacing")}}},
        {QStringLiteral("SERVER"),
         QStringLiteral("ASP Server options"),
         {{DefaultDocKey, QStringLiteral("Server default pagename")},
          {QStringLiteral("HOMEURL"), QStringLiteral("Homepage start page")},
          {QStringLiteral("SERVERURL"), QStringLiteral("Location of asp file on the www server")},
          {QStringLiteral("currencyvar"), QStringLiteral("Label on the currency ")}}},
        {QStringLiteral("PASS"),
         QStringLiteral("Password options"),
         {{QStringLiteral("USERNAME"), QStringLiteral("User name")},
          {PasswordKey, QStringLiteral("Password")}}},
        {QStringLiteral("LIST"),
         QStringLiteral("Search and listpage options"),
         {{QStringLiteral("DEFAULTSHOWRECS"), QStringLiteral("Default shown records per page")}}},
    };
    return tree;
}

const std::vector<QString>& OptionKeys() {
    // The lambda runs once, when the static is first initialised. The tree as written gives 2 + 2
    // + 3 + 4 + 2 + 1 = 14 keys.
    static const std::vector<QString> keys = [] {
        std::vector<QString> k;
        for (const auto& g : OptionTree())
            for (const auto& s : g.settings)
                k.push_back(s.key);
        return k;
    }();
    return keys;
}

QString OptionDefault(const QString& key) {
    static const std::map<QString, QString> defaults = {
        {QStringLiteral("TEXTAREAHEIGHT"), QStringLiteral("3")},
        {QStringLiteral("TEXTAREAWIDTH"), QStringLiteral("30")},
        {QStringLiteral("TABLEBORDER"), QStringLiteral("0")},
        {QStringLiteral("CELLPADDING"), QStringLiteral("0")},
        {QStringLiteral("CELLSPACING"), QStringLiteral("0")},
        {DefaultDocKey, QStringLiteral("default.asp")},
        {QStringLiteral("HOMEURL"), platform::ProductWebSite},
        {QStringLiteral("SERVERURL"), platform::ProductWebSite},
        {QStringLiteral("currencyvar"), QStringLiteral("EUR")},
        {QStringLiteral("DEFAULTSHOWRECS"), QStringLiteral("5")},
    };
    // The path options are checked before the map because they have no entry in it. USERNAME,
    // PASSWORD and unknown keys also miss the map and fall through to an empty QString.
    if (IsPathOption(key))
        return homeFolder();
    const auto it = defaults.find(key);
    return it == defaults.end() ? QString() : it->second;
}

QString GetOption(const QString& key) {
    // PASSWORD's default is empty, so with nothing stored the protected read gets an empty
    // fallback. For another key with nothing stored, GetOption("TABLEBORDER") gives "0".
    if (key == PasswordKey)
        return platform::GetProtectedAppSetting(key, OptionDefault(key));
    return platform::GetAppSetting(key, OptionDefault(key));
}

} // namespace project
