/*
 * Keeps per-user text settings in one INI file per application title and encrypts chosen values
 * with libsodium secretbox under a per-user key file. Reads and writes go through readRaw and
 * writeRaw. These open a fresh QSettings per call unless a SettingsBatch is alive; then the shared
 * Batch keeps one QSettings per file, and writes reach disk only at commit. A protected value is
 * stored as a marker followed by base64 of nonce and ciphertext. userKey reads or creates the key
 * once per path and caches it under keyMutex, and ReplaceProtectionKey and ProtectionKeyProblem
 * consult the same cache.
 */
#include "platform/Settings.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "runtime/Error.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Prefix that tells a protected value from one stored in clear; GetProtectedSetting and
// UnprotectText test for it, and unprotect skips it before decoding.
const QByteArray ProtectedMarker = QByteArrayLiteral("vorn-protected:v1:");
constexpr std::size_t KeyBytes = crypto_secretbox_KEYBYTES;
using Key = std::array<unsigned char, KeyBytes>;

QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// An empty section addresses QSettings' general group: ("", "X") gives "X", while ("Settings",
// "X") gives "Settings/X".
QString keyOf(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

// Text of a stored value. Values this store writes are always plain strings;
// a hand-edited line with unquoted commas comes back from QSettings as a list.
// One QSettings per call: Qt keeps the parsed file in a cache of its own and
// reads it again only when it changed on disk.
// The open files of a running SettingsBatch, by path.
struct Batch {
    // One QSettings per settings file path, created on first use and kept until the outermost
    // SettingsBatch ends.
    std::map<QString, std::unique_ptr<QSettings>> files;
    QSettings* open(const QString& path) {
        auto& s = files[path];
        if (!s)
            s = std::make_unique<QSettings>(path, QSettings::IniFormat);
        return s.get();
    }
};
// Null outside a batch. It is shared by all nested SettingsBatch objects, and only the outermost
// one creates and deletes it.
Batch* batch = nullptr;
int batchDepth = 0;

// Inside a batch the shared QSettings is used, so a value written earlier in the batch reads back
// before it is synced; outside a batch, a local QSettings is built and dropped.
std::optional<QString> readRaw(const QString& appName, const QString& section, const QString& key) {
    const QString path = qpath(SettingsFile(appName));
    std::optional<QSettings> own;
    const QSettings* s = nullptr;
    if (batch) {
        s = batch->open(path);
    } else {
        own.emplace(path, QSettings::IniFormat);
        s = &*own;
    }
    const QVariant v = s->value(keyOf(section, key));
    if (!v.isValid())
        return std::nullopt;
    // A hand-edited line such as k=a,b is parsed as the list ("a", "b") and rejoined here to
    // "a,b".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void writeRaw(const QString& appName, const QString& section, const QString& key,
              const QString& value) {
    const fs::path file = SettingsFile(appName);
    // In a batch the value only goes into the cached QSettings, and a write failure shows up at
    // commit().
    if (batch) {
        batch->open(qpath(file))->setValue(keyOf(section, key), value);
        return;
    }
    QSettings s(qpath(file), QSettings::IniFormat);
    s.setValue(keyOf(section, key), value);
    // sync() forces the write now, so status() reflects this write and a failure throws here.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot write the settings file %1")
                            .arg(qpath(file)));
}

bool sodiumReady() {
    // Initialised once per run; if sodium_init fails, userKey returns nothing from then on.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads an existing key file; nothing when it is absent, not a regular file or
// not exactly one key long.
std::optional<Key> readKeyFile(const fs::path& path, bool& exists) {
    exists = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Set as soon as the file opens, even when its size is wrong, so userKey never creates a key
    // over an existing unusable file.
    exists = true;
    std::optional<Key> result;
    struct stat st {};
    // Only a regular file of exactly KeyBytes bytes is read; anything else yields nothing, with
    // exists still true.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(KeyBytes)) {
        Key key{};
        std::size_t got = 0;
        // Short reads are continued and EINTR is retried; end of file or another error stops early
        // and leaves got short.
        while (got < KeyBytes) {
            const ssize_t n = ::read(fd, key.data() + got, KeyBytes - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        unsigned char extra = 0;
        // The extra one-byte read must hit end of file, so a file that grew after fstat is
        // rejected.
        if (got == KeyBytes && ::read(fd, &extra, 1) == 0)
            result = key;
        // The stack copy is wiped; result holds its own copy.
        sodium_memzero(key.data(), key.size());
    }
    ::close(fd);
    return result;
}

// Creates a new key file. The key is written completely to a private temporary
// file first and then linked into place, so neither a crash nor a second
// process starting at the same moment can leave a short key file behind.
void createKeyFile(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary file sits in the key's own folder, so link() below stays on one file system.
    std::string tmpl = (path.parent_path() / ".secret.key.XXXXXX").string();
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot create the key file %1 (%2)")
                            .arg(qpath(path), SystemReason(errno)));
    Key key{};
    randombytes_buf(key.data(), key.size());
    // Mode 0600 is set before any key byte is written, and fsync makes the key durable before it
    // is linked into place.
    const bool written =
        ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    // errno is captured before close() can change it.
    const QString reason = SystemReason(errno);
    ::close(fd);
    if (!written) {
        ::unlink(tmpl.c_str());
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot write the key file %1 (%2)")
                            .arg(qpath(path), reason));
    }
    // link() never replaces: if another process won the race, its key stays.
    const int linked = ::link(tmpl.c_str(), path.c_str());
    // Saved before unlink() overwrites errno. EEXIST is not a failure, because userKey then reads
    // the key the other process linked.
    const int linkErr = errno;
    ::unlink(tmpl.c_str());
    if (linked != 0 && linkErr != EEXIST)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot create the key file %1 (%2)")
                            .arg(qpath(path), SystemReason(linkErr)));
}

// Keys already read, by key file path: the key file is read once per run, not
// once per value.
std::mutex keyMutex;
// Function-local static built on first use; every access to it happens while keyMutex is held.
std::map<fs::path, Key>& keyCache() {
    static std::map<fs::path, Key> cache;
    return cache;
}

// The user's key; created when absent and `create` is set. A key file of the
// wrong size is never used and never replaced.
std::optional<Key> userKey(bool create) {
    if (!sodiumReady())
        return std::nullopt;
    const fs::path path = ProtectionKeyFile();
    // The lock spans lookup, read and creation, so two threads of this process cannot both create
    // a key.
    std::lock_guard lock(keyMutex);
    if (auto it = keyCache().find(path); it != keyCache().end())
        return it->second;
    bool exists = false;
    auto key = readKeyFile(path, exists);
    // A key is created only when no file exists at all; an existing bad file yields nothing until
    // ReplaceProtectionKey moves it.
    if (!key && !exists && create) {
        createKeyFile(path);
        key = readKeyFile(path, exists);
    }
    if (key)
        keyCache().emplace(path, *key);
    return key;
}

// The box is the nonce followed by the ciphertext with its MAC. With the 24-byte nonce and 16-byte
// MAC, a 3-byte value gives a 43-byte box, which is 60 base64 characters after the marker.
QString protect(const QString& value) {
    const auto key = userKey(true);
    if (!key)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: the key file %1 is not usable")
                            .arg(qpath(ProtectionKeyFile())));
    QByteArray plain = value.toUtf8();
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) +
                       plain.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh random nonce is drawn each time, so saving the same value twice gives different
    // stored texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          std::size_t(plain.size()), nonce, key->data());
    // Wipes the UTF-8 copy of the clear text; the caller's QString is left as it is.
    sodium_memzero(plain.data(), std::size_t(plain.size()));
    return QString::fromLatin1(ProtectedMarker + box.toBase64());
}

// The clear text of a marked value, or nothing when it cannot be opened.
std::optional<QString> unprotect(const QString& stored) {
    // Invalid base64 yields nothing rather than partly decoded bytes.
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(ProtectedMarker.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& box = *decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A box this short cannot hold a nonce and a MAC; the check also keeps the size subtraction
    // below from going negative.
    if (box.size() < overhead)
        return std::nullopt;
    // Reading never creates a key, so with no key file every marked value reads as unopenable.
    const auto key = userKey(false);
    if (!key)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray plain(box.size() - overhead, Qt::Uninitialized);
    // Fails when the key is not the one that sealed the value or the data was altered, because the
    // MAC then does not match.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            std::size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce, key->data()) != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), std::size_t(plain.size()));
    return text;
}

fs::path configHome() {
    // Relative XDG paths are invalid and ignored.
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && *env == '/')
        return fs::path(env);
    return UserHomeFolder() / ".config";
}

} // namespace

fs::path SettingsFolder() {
    return configHome() / "vorn";
}

fs::path SettingsFile(const QString& appName) {
    return SettingsFolder() / (appName + QStringLiteral(".ini")).toStdString();
}

fs::path ProtectionKeyFile() {
    return SettingsFolder() / "secret.key";
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return readRaw(appName, section, key).value_or(defaultValue);
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
    writeRaw(appName, section, key, value);
}

QString GetProtectedSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& defaultValue) {
    const auto stored = readRaw(appName, section, key);
    if (!stored)
        return defaultValue;
    // Unmarked text is a value saved in clear earlier and is passed through. A marked value that
    // fails to open falls back to defaultValue, never to the stored text.
    if (!stored->startsWith(QLatin1String(ProtectedMarker)))
        return *stored;
    return unprotect(*stored).value_or(defaultValue);
}

QString ProtectText(const QString& value) {
    return protect(value);
}

std::optional<QString> UnprotectText(const QString& stored) {
    if (!stored.startsWith(QLatin1String(ProtectedMarker)))
        return stored;
    return unprotect(stored);
}

void SaveProtectedSetting(const QString& appName, const QString& section, const QString& key,
                          const QString& value) {
    // protect() runs first, so a key or encryption failure throws before anything is written.
    writeRaw(appName, section, key, protect(value));
}

std::optional<QString> ProtectionKeyProblem() {
    const fs::path path = ProtectionKeyFile();
    {
        std::lock_guard lock(keyMutex);
        // A cached key was read successfully in this run, so no problem is reported for it.
        if (keyCache().count(path))
            return std::nullopt;
    }
    struct stat st {};
    // A missing file is not a problem, because the next protected save creates it.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a file");
    if (st.st_size != off_t(KeyBytes))
        return QStringLiteral("it is %1 bytes long instead of %2")
            .arg(qint64(st.st_size))
            .arg(KeyBytes);
    bool exists = false;
    if (!readKeyFile(path, exists))
        return QStringLiteral("it cannot be read (%1)").arg(SystemReason(errno));
    return std::nullopt;
}

void ReplaceProtectionKey() {
    const fs::path path = ProtectionKeyFile();
    {
        std::lock_guard lock(keyMutex);
        // Cleared first so that the userKey call below reads the new file instead of returning the
        // old cached key.
        keyCache().erase(path);
    }
    struct stat st {};
    // lstat is used so that a symlink or directory at the path is itself moved aside, not
    // followed.
    if (::lstat(path.c_str(), &st) == 0) {
        // Kept beside, not deleted: it may be a copy the user still wants.
        std::string aside = path.string() + ".unusable-XXXXXX";
        // mkostemp reserves a unique name, and rename() then replaces that placeholder file.
        const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        std::error_code ec;
        // rename() cannot put a directory over a file, so for a directory the placeholder is
        // removed first.
        if (fd >= 0 && S_ISDIR(st.st_mode))
            fs::remove(aside, ec);
        if (fd < 0 || ::rename(path.c_str(), aside.c_str()) != 0)
            throw rt::Error(
                rt::Error::PathFileAccess,
                QStringLiteral("Path/File access error: cannot move the key file %1 aside (%2)")
                    .arg(qpath(path), SystemReason(errno)));
    }
    // With no file left at the path, userKey(true) creates and caches a fresh key.
    if (!userKey(true))
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: the key file %1 is not usable")
                            .arg(qpath(path)));
}

QString GetAppSetting(const QString& key, const QString& defaultValue) {
    return GetSetting(AppTitle, SettingsSection, key, defaultValue);
}

void SaveAppSetting(const QString& key, const QString& value) {
    SaveSetting(AppTitle, SettingsSection, key, value);
}

QString GetProtectedAppSetting(const QString& key, const QString& defaultValue) {
    return GetProtectedSetting(AppTitle, SettingsSection, key, defaultValue);
}

void SaveProtectedAppSetting(const QString& key, const QString& value) {
    SaveProtectedSetting(AppTitle, SettingsSection, key, value);
}

SettingsBatch::SettingsBatch() {
    // Only the outermost batch creates the shared Batch; inner ones just raise the depth.
    if (batchDepth++ == 0)
        batch = new Batch;
}

SettingsBatch::~SettingsBatch() {
    try {
        // Only the outermost batch commits; inner batches leave their writes to it.
        if (batchDepth == 1)
            commit();
    } catch (const std::exception&) {
        // Reported by an explicit commit(); a destructor must not throw.
    }
    if (--batchDepth == 0) {
        delete batch;
        batch = nullptr;
    }
}

void SettingsBatch::commit() {
    // Does nothing for a nested batch, so an inner commit() does not write early.
    if (!batch || batchDepth != 1)
        return;
    QString failed;
    // Every file is synced even after one fails, and only the last failing path is named in the
    // error.
    for (auto& [path, s] : batch->files) {
        s->sync();
        if (s->status() != QSettings::NoError)
            failed = path;
    }
    if (!failed.isEmpty())
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("Path/File access error: cannot write the settings file %1")
                            .arg(failed));
}

} // namespace platform
