#include "platform/Files.h"

#include "runtime/Error.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

[[noreturn]] void accessError(const fs::path& path, const QString& reason) {
    throw rt::Error(rt::Error::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(qpath(path), reason));
}

[[noreturn]] void tooLarge(const fs::path& path, qint64 maxBytes) {
    throw rt::Error(rt::Error::BadFileFormat,
                    QStringLiteral("Bad file format: %1 is larger than %2 bytes")
                        .arg(qpath(path))
                        .arg(maxBytes));
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    // Leaves errno as the failure before it left it.
    ~Descriptor() {
        const int error = errno;
        if (fd_ >= 0)
            ::close(fd_);
        errno = error;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether the file system commits its journal in order, so that one commit
// after the data is written makes every earlier change durable with it.
bool commitsInOrder(int folderFd) {
    struct statfs s {};
    if (::fstatfs(folderFd, &s) != 0)
        return false;
    return s.f_type == EXT4_SUPER_MAGIC || s.f_type == XFS_SUPER_MAGIC;
}

void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0)
        accessError(folder, SystemReason(errno));
}

// Whether a path lies where a test has the file system act plainly.
bool plainUnder(const fs::path& p) {
    const auto& plain = testing::plainFileSystem;
    if (!plain)
        return false;
    const auto rest = p.lexically_relative(plain->under);
    return !rest.empty() && *rest.begin() != "..";
}

// Moves staging to folder: exchanged with an existing folder, else renamed
// where nothing may stand yet. False when the file system or kernel has no
// such renames.
bool swapInto(const fs::path& staging, const fs::path& folder) {
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(folder, ec));
    const unsigned flags = exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (plainUnder(folder))
        errno = EINVAL;
    else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), flags) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return false;
    accessError(folder, SystemReason(errno));
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        accessError(to, SystemReason(errno));
}

fs::path setAside(const fs::path& folder) {
    return folder.parent_path() / ("." + folder.filename().string() + ".old");
}

// What a change in steps left beside `folder`: a set-aside old folder goes
// back where the folder is missing, and is removed where the folder is there.
void finishReplacement(const fs::path& folder) {
    const fs::path aside = setAside(folder);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(aside, ec)))
        return;
    if (fs::exists(fs::symlink_status(folder, ec))) {
        fs::remove_all(aside, ec);
        return;
    }
    if (::rename(aside.c_str(), folder.c_str()) == 0) {
        const Descriptor parent(
            ::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (parent.get() >= 0)
            ::fsync(parent.get());
    }
}

void step(std::size_t n) {
    if (testing::beforeFolderStep)
        testing::beforeFolderStep(n);
}

// The change in the steps that ReplaceFolderWhole describes, for file
// systems without renameat2's exchange; `n` is the number of the first step.
void replaceInSteps(const fs::path& staging, const fs::path& folder, std::size_t n) {
    std::error_code ec;
    const fs::path aside = setAside(folder);
    const bool exists = fs::exists(fs::symlink_status(folder, ec));
    if (exists) {
        renameOrThrow(folder, aside);
        step(n + 1);
    }
    // A folder that another change put there meanwhile is not empty: the
    // rename refuses it.
    renameOrThrow(staging, folder);
    step(n + 2);
    syncFolder(folder.parent_path());
    if (exists) {
        if (::rename(aside.c_str(), staging.c_str()) != 0)
            fs::remove_all(aside, ec);
        step(n + 3);
    }
}

void writeStaged(const fs::path& folder, const fs::path& staging,
                 const std::vector<NamedBytes>& files) {
    std::error_code ec;
    const Descriptor stagingFd(::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (stagingFd.get() < 0)
        accessError(staging, SystemReason(errno));
    const bool inOrder = commitsInOrder(stagingFd.get());

    // The data of every file goes to the disk together, without a sync per file.
    std::set<QString> written;
    std::vector<Descriptor> descriptors;
    descriptors.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        step(i);
        const NamedBytes& f = files[i];
        const fs::path target = staging / f.name;
        Descriptor fd(::openat(stagingFd.get(), f.name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0 ||
            !WriteAll(fd.get(), f.bytes.constData(), static_cast<std::size_t>(f.bytes.size())))
            accessError(target, SystemReason(errno));
        written.insert(QString::fromStdString(f.name).toLower());
        descriptors.push_back(std::move(fd));
    }
    for (const Descriptor& fd : descriptors)
        ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const int fd = descriptors[i].get();
        const bool done =
            inOrder ? ::sync_file_range(fd, 0, 0,
                                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                            SYNC_FILE_RANGE_WAIT_AFTER) == 0
                    : ::fdatasync(fd) == 0;
        if (!done)
            accessError(staging / files[i].name, SystemReason(errno));
    }

    // The old folder's other files stay, as links: their data is on the disk already.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path old = entry.path();
        if (written.count(QString::fromStdString(old.filename().string()).toLower()) ||
            !fs::is_regular_file(fs::symlink_status(old, ec)))
            continue;
        if (::link(old.c_str(), (staging / old.filename()).c_str()) != 0)
            accessError(old, SystemReason(errno));
    }
    if (!inOrder)
        syncFolder(staging);
}

// A folder being written holds an exclusive lock on itself while the change
// runs: the lock ends with the process, so a folder whose lock can be taken
// was left by a run that ended in the middle of a change. On failure errno
// tells why.
Descriptor lockFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0 && testing::plainFileSystem && testing::plainFileSystem->noFolderLocks &&
        plainUnder(folder)) {
        errno = ENOLCK;
        return Descriptor();
    }
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
        return fd;
    return Descriptor();
}

// Whether a lock failed because the file system has no locks on folders: an
// exclusive lock over NFS needs a file open for writing.
bool noFolderLocks(int error) {
    return error == ENOLCK || error == EBADF || error == EINVAL || error == EOPNOTSUPP;
}

// Whether the folder now at `path` is the one `fd` holds: another run's
// clean-up may have removed it before the lock was taken.
bool stillThere(const Descriptor& fd, const fs::path& path) {
    struct stat held = {};
    struct stat now = {};
    return ::fstat(fd.get(), &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

struct StagingFolder {
    fs::path path;
    Descriptor lock;
};

// A fresh folder in `area`, locked. What an earlier run left there is
// removed at the first change of this run; the folders of runs still
// writing theirs stay.
StagingFolder freshStagingFolder(const fs::path& area) {
    static std::set<fs::path> cleaned;
    static int counter = 0;
    std::error_code ec;
    if (cleaned.insert(area).second) {
        for (const auto& entry : fs::directory_iterator(area, ec)) {
            // Held until the folder is gone, so no run takes it up meanwhile.
            const bool folder = fs::is_directory(fs::symlink_status(entry.path(), ec));
            const Descriptor abandoned = folder ? lockFolder(entry.path()) : Descriptor();
            if (!folder || abandoned.get() >= 0 || noFolderLocks(errno))
                fs::remove_all(entry.path(), ec);
        }
        if (!fs::is_directory(fs::symlink_status(area, ec)))
            fs::remove_all(area, ec);
    }
    fs::create_directories(area, ec);
    for (;;) {
        const fs::path staging =
            area / (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        if (!fs::create_directory(staging, ec)) {
            if (ec)
                accessError(staging, QString::fromStdString(ec.message()));
            continue;
        }
        // Another run's clean-up may take the new folder before it is locked.
        Descriptor lock = lockFolder(staging);
        if (lock.get() >= 0 && stillThere(lock, staging))
            return {staging, std::move(lock)};
        if (lock.get() < 0 && noFolderLocks(errno))
            return {staging, Descriptor()};
        if (lock.get() < 0 && errno != ENOENT && errno != EWOULDBLOCK)
            accessError(staging, SystemReason(errno));
    }
}

// Old content is removed on a thread of its own: freeing its blocks can take
// long on a busy disk, and nothing waits for it. The next removal, and the
// end of the program, wait for the one before, so at most one runs.
class Removals {
public:
    ~Removals() { wait(); }
    void start(const fs::path& p) {
        std::lock_guard lock(mutex_);
        wait();
        thread_ = std::thread([p] {
            std::error_code ec;
            fs::remove_all(p, ec);
        });
    }

private:
    void wait() {
        if (thread_.joinable())
            thread_.join();
    }
    std::mutex mutex_;
    std::thread thread_;
};

Removals& removals() {
    static Removals r;
    return r;
}

} // namespace

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing leaves errno as it was.
            if (n == 0)
                errno = EIO;
            return false;
        }
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void WriteFileAtomically(const fs::path& path, const QByteArray& bytes) {
    QSaveFile file(qpath(path));
    if (!file.open(QIODevice::WriteOnly))
        accessError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        accessError(path, reason);
    }
    if (!file.commit())
        accessError(path, file.errorString());
}

QByteArray ReadWholeFile(const fs::path& path, qint64 maxBytes) {
    maxBytes = qMax<qint64>(maxBytes, 0);
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw rt::Error(rt::Error::FileNotFound, QStringLiteral("File not found"));
    QFile file(qpath(path));
    if (!file.open(QIODevice::ReadOnly))
        accessError(path, file.errorString());
    if (file.size() > maxBytes)
        tooLarge(path, maxBytes);
    // Read in chunks up to one byte past the limit: the file may have grown
    // since size().
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(qMin<qint64>(maxBytes - bytes.size(), 0xffff) + 1);
        if (file.error() != QFileDevice::NoError)
            accessError(path, file.errorString());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > maxBytes)
            tooLarge(path, maxBytes);
    }
    return bytes;
}

namespace testing {
std::function<void(std::size_t)> beforeFolderStep;
std::optional<PlainFileSystem> plainFileSystem;
} // namespace testing

void ReplaceFolderWhole(const fs::path& folder, const fs::path& stagingArea,
                        const std::vector<NamedBytes>& files) {
    std::error_code ec;
    finishReplacement(folder);
    const StagingFolder fresh = freshStagingFolder(stagingArea);
    const fs::path& staging = fresh.path;
    try {
        writeStaged(folder, staging, files);
        step(files.size());
        if (swapInto(staging, folder))
            // The one sync: the rename's commit carries every change made
            // before it. Until it is durable, a crash brings back the old
            // folder, whole.
            syncFolder(folder.parent_path());
        else
            replaceInSteps(staging, folder, files.size());
    } catch (...) {
        finishReplacement(folder);
        fs::remove_all(staging, ec);
        throw;
    }
    removals().start(staging);
}

void FinishFolderReplacements(const fs::path& parent) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsSetAsideFolderName(name))
            folders.push_back(parent / name.substr(1, name.size() - 5));
    }
    for (const fs::path& folder : folders)
        finishReplacement(folder);
}

bool IsSetAsideFolderName(const std::string& name) {
    return name.size() > 5 && name.front() == '.' && name.ends_with(".old");
}

bool IsPictureFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    QFile file(qpath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    static const char* const signatures[] = {"GIF87a", "GIF89a", "\xFF\xD8\xFF",
                                             "\x89PNG\r\n\x1A\n", "BM"};
    for (const char* s : signatures)
        if (head.startsWith(s))
            return true;
    return false;
}

} // namespace platform
