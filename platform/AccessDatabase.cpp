#include "platform/AccessDatabase.h"

#include "platform/AccessDatabaseFile.h"
#include "runtime/Error.h"

#include <QCollator>
#include <QLocale>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int JetNumeric = 0x10;
constexpr int JetBigInt = 0x13;
using accessfile::WireReader;
using accessfile::WireWriter;

[[noreturn]] void fail(long number, const QString& path) {
    QString text;
    switch (number) {
    case AccessDatabase::FileNotFound:
        text = QStringLiteral("Could not find file '%1'.");
        break;
    case AccessDatabase::CannotOpen:
        text = QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'.  It is "
                              "already opened exclusively by another user, or you need permission "
                              "to view its data.");
        break;
    case AccessDatabase::Damaged:
        text = QStringLiteral("Cannot open database '%1'.  It may not be a database that your "
                              "application recognizes, or the file may be corrupt.");
        break;
    case AccessDatabase::ItemNotFound:
        throw rt::Error(number, QStringLiteral("Item not found in this collection."));
    default:
        text = QStringLiteral("Unrecognized database format '%1'.");
        break;
    }
    throw rt::Error(number, text.arg(path));
}

// What the file header says, checked before libmdb sees the file: libmdb reads
// short files past their end into uninitialised buffers.
void checkHeader(const fs::path& file, const QString& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail(AccessDatabase::CannotOpen, path);
    std::array<char, 0x20> head{};
    in.read(head.data(), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()))
        fail(AccessDatabase::UnrecognizedFormat, path);
    static constexpr char jet[] = "Standard Jet DB";
    static constexpr char ace[] = "Standard ACE DB";
    const char* magic = head.data() + 4;
    if (head[0] != 0 ||
        (std::memcmp(magic, jet, sizeof jet) != 0 && std::memcmp(magic, ace, sizeof ace) != 0))
        fail(AccessDatabase::UnrecognizedFormat, path);

    // Jet 3 pages are 2 KiB, later ones 4 KiB; the catalog lives on page 2.
    const std::uintmax_t page = head[0x14] == 0 ? 2048 : 4096;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size % page != 0 || size < 3 * page)
        fail(AccessDatabase::Damaged, path);
}

// Jet's general sort order, near enough for object names: case-insensitive,
// hyphens and apostrophes ignored.
void sortAsJet(QStringList& names) {
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto key = [](QString s) {
        s.remove(QLatin1Char('-'));
        s.remove(QLatin1Char('\''));
        return s;
    };
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(key(a), key(b));
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace

QString AccessIndex::fieldList() const {
    return fields.join(QLatin1Char(';'));
}

AccessField daoField(const QString& name, int jetType, int storedSize, bool jet3) {
    AccessField f{name, jetType, storedSize};
    switch (jetType) {
    case dbBoolean:
        f.size = 1; // kept in the row's null mask, so Jet stores no size
        break;
    case dbText:
        if (!jet3)
            f.size = storedSize / 2;
        break;
    case dbLongBinary:
    case dbMemo:
        f.size = 0;
        break;
    case JetNumeric:
        f.type = dbDecimal;
        f.size = 16; // DAO reports the 16 value bytes
        break;
    case JetBigInt:
        f.type = dbBigInt;
        break;
    default:
        break;
    }
    return f;
}

namespace {

constexpr auto ReadTimeLimit = AccessDatabase::ReadTimeLimit;
constexpr std::uintmax_t ReadMemoryLimit = 512u << 20; // above what the process maps already
// libmdb leaks a little per file; a fresh reader now and then keeps that far
// below the memory bound.
constexpr int ReaderRequests = 200;
// Far beyond the schema of any real file; a larger length is garbage.
constexpr std::uint32_t MaxMessage = 64u << 20;

enum class Request : std::uint32_t { Catalog, Table };

bool sendAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A message: its length, then its bytes.
std::string framed(const std::string& payload) {
    WireWriter frame;
    frame.text(payload);
    return frame.bytes();
}

// Reads exactly `size` bytes; nothing at the end of the stream, on an error
// or when `deadline` passes (if there is one).
bool receiveAll(int fd, char* out, size_t size,
                std::optional<std::chrono::steady_clock::time_point> deadline) {
    while (size > 0) {
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
        }
        const ssize_t n = recv(fd, out, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string>
receiveFrame(int fd, std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt) {
    std::array<char, 4> head{};
    if (!receiveAll(fd, head.data(), head.size(), deadline))
        return std::nullopt;
    std::uint32_t size = 0;
    WireReader(std::string_view(head.data(), head.size())).number(size);
    if (size > MaxMessage)
        return std::nullopt;
    std::string payload(size, '\0');
    if (!receiveAll(fd, payload.data(), size, deadline))
        return std::nullopt;
    return payload;
}

// How much address space the process maps now.
std::uintmax_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uintmax_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
}

// Leaves the reader only the descriptors it uses: a copy of one the program
// later closes (a server connection, a pipe) would keep it open.
void closeOtherDescriptors(int keep) {
    if (keep > STDERR_FILENO + 1)
        close_range(STDERR_FILENO + 1, static_cast<unsigned>(keep) - 1, 0);
    close_range(static_cast<unsigned>(keep) + 1, ~0u, 0);
}

// What one request asks for, read in the reader process. The file stays
// open for the next request of the same AccessDatabase object (its session),
// as libmdb reads the catalog of a large file in tens of milliseconds.
std::string answer(const std::string& request) {
    static std::uint32_t openSession = 0;
    static std::unique_ptr<accessfile::File> open;
    WireReader in(request);
    std::uint32_t kind = 0, session = 0, position = 0;
    std::string path, name;
    if (!in.number(kind) || !in.number(session) || !in.text(path))
        _exit(1);
    WireWriter reply;
    try {
        if (!open || session != openSession) {
            open.reset();
            open = std::make_unique<accessfile::File>(path);
            openSession = session;
        }
        std::string result;
        if (kind == static_cast<std::uint32_t>(Request::Catalog)) {
            result = open->catalog();
        } else {
            if (!in.number(position) || !in.text(name))
                _exit(1);
            result = open->table(position, name);
        }
        reply.number(0);
        reply.text(result);
    } catch (long number) {
        open.reset();
        reply.number(static_cast<std::uint32_t>(number));
    }
    return reply.bytes();
}

// The reader process: answers requests until the program closes its end.
// It touches nothing of the program's state but libmdb's.
[[noreturn]] void readerMain(int fd) {
    closeOtherDescriptors(fd);
    // libmdb's warnings about a file are nothing the user can act on.
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        if (devNull > STDERR_FILENO)
            close(devNull);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlim_t memory = mappedBytes() + ReadMemoryLimit;
    const rlimit addressSpace{memory, memory};
    setrlimit(RLIMIT_AS, &addressSpace);
    for (;;) {
        const std::optional<std::string> request = receiveFrame(fd);
        if (!request || !sendAll(fd, framed(answer(*request))))
            _exit(0);
    }
}

// The program's end of the reader process, started on first use. A request
// that overruns the time bound, or whose reader dies or answers garbage,
// has no answer; the reader is then ended and the next request starts a new
// one.
class Reader {
public:
    // The reader ends by itself once its end of the connection closes.
    ~Reader() {
        if (fd_ >= 0)
            close(fd_);
    }

    void prepare() {
        const std::lock_guard lock(mutex_);
        if (pid_ < 0)
            start();
    }

    testing::AccessReads reads() {
        const std::lock_guard lock(mutex_);
        return reads_;
    }

    std::optional<std::string> ask(const std::string& request) {
        const std::lock_guard lock(mutex_);
        for (;;) {
            if (served_ >= ReaderRequests)
                stop();
            if (pid_ < 0 && !start())
                return std::nullopt;
            const bool fresh = served_ == 0;
            bool timedOut = false;
            if (std::optional<std::string> reply = exchange(request, timedOut)) {
                ++served_;
                return reply;
            }
            stop();
            // A reader that served others may have died of something else
            // (its memory bound, a signal); a fresh one decides.
            if (timedOut || fresh)
                return std::nullopt;
        }
    }

private:
    bool start() {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return false;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            readerMain(fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return false;
        }
        pid_ = pid;
        fd_ = fds[0];
        served_ = 0;
        return true;
    }

    void stop() {
        if (pid_ < 0)
            return;
        close(fd_);
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        fd_ = -1;
    }

    std::optional<std::string> exchange(const std::string& request, bool& timedOut) {
        const auto deadline = std::chrono::steady_clock::now() + ReadTimeLimit;
        ++reads_.asked;
        if (!sendAll(fd_, framed(request)))
            return std::nullopt;
        std::optional<std::string> reply = receiveFrame(fd_, deadline);
        timedOut = !reply && std::chrono::steady_clock::now() >= deadline;
        if (timedOut)
            ++reads_.overran;
        return reply;
    }

    std::mutex mutex_;
    pid_t pid_ = -1;
    int fd_ = -1;
    int served_ = 0;
    testing::AccessReads reads_;
};

Reader& reader() {
    static Reader r;
    return r;
}

// The reader's answer to a request: the result, or the error number it
// raised; an unanswered request stands for a damaged file.
std::string ask(const QString& path, const WireWriter& request) {
    const std::optional<std::string> bytes = reader().ask(request.bytes());
    if (!bytes)
        fail(AccessDatabase::Damaged, path);
    WireReader reply(*bytes);
    std::uint32_t number = 0;
    std::string result;
    if (!reply.number(number))
        fail(AccessDatabase::Damaged, path);
    if (number == AccessDatabase::UnrecognizedFormat)
        fail(number, path);
    if (number != 0)
        fail(AccessDatabase::Damaged, path);
    if (!reply.text(result) || !reply.atEnd())
        fail(AccessDatabase::Damaged, path);
    return result;
}

} // namespace

void PrepareAccessReader() {
    reader().prepare();
}

namespace {

std::uint32_t nextSession() {
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

struct AccessDatabase::Impl {
    struct Table {
        QString name;
        bool system = false;
    };
    struct Schema {
        std::vector<AccessField> fields;
        std::vector<AccessIndex> indexes;
    };

    fs::path file;
    QString path;
    // Names this object's requests to the reader process.
    std::uint32_t session = nextSession();
    std::vector<Table> tables; // local tables, catalog order
    mutable std::map<std::uint32_t, Schema> schemas;

    [[noreturn]] void damaged() const { fail(Damaged, path); }

    std::uint32_t find(const QString& name) const {
        for (size_t i = 0; i < tables.size(); ++i)
            if (tables[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<std::uint32_t>(i);
        fail(ItemNotFound, path);
    }

    void readCatalog() {
        WireWriter request;
        request.number(static_cast<std::uint32_t>(Request::Catalog));
        request.number(session);
        request.text(file.string());
        const std::string bytes = ask(path, request);
        WireReader in(bytes);
        std::uint32_t count = 0;
        if (!in.number(count))
            damaged();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string name;
            std::uint32_t system = 0;
            if (!in.text(name) || !in.number(system))
                damaged();
            tables.push_back({fromUtf8(name), system != 0});
        }
        if (!in.atEnd())
            damaged();
    }

    // Fields and indexes are read together: one child for the pair the
    // import asks for.
    const Schema& schema(const QString& table) const {
        const std::uint32_t position = find(table);
        if (const auto known = schemas.find(position); known != schemas.end())
            return known->second;
        WireWriter request;
        request.number(static_cast<std::uint32_t>(Request::Table));
        request.number(session);
        request.text(file.string());
        request.number(position);
        request.text(tables[position].name.toStdString());
        const std::string bytes = ask(path, request);
        WireReader in(bytes);
        Schema s;
        std::uint32_t isJet3 = 0, count = 0, indexesRead = 0;
        if (!in.number(isJet3) || !in.number(count))
            damaged();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string field;
            std::uint32_t type = 0, size = 0;
            if (!in.text(field) || !in.number(type) || !in.number(size))
                damaged();
            s.fields.push_back(daoField(fromUtf8(field), static_cast<int>(type),
                                        static_cast<int>(size), isJet3 != 0));
        }
        if (!in.number(indexesRead))
            damaged();
        if (indexesRead && !in.number(count))
            damaged();
        for (std::uint32_t i = 0; indexesRead && i < count; ++i) {
            std::string index;
            std::uint32_t primary = 0, unique = 0, keys = 0;
            if (!in.text(index) || !in.number(primary) || !in.number(unique) || !in.number(keys))
                damaged();
            AccessIndex x{fromUtf8(index), primary != 0, unique != 0, {}};
            for (std::uint32_t k = 0; k < keys; ++k) {
                std::string column;
                std::uint32_t descending = 0;
                if (!in.text(column) || !in.number(descending))
                    damaged();
                x.fields << QLatin1Char(descending ? '-' : '+') + fromUtf8(column);
            }
            s.indexes.push_back(std::move(x));
        }
        if (!in.atEnd())
            damaged();
        return schemas.emplace(position, std::move(s)).first->second;
    }
};

AccessDatabase::AccessDatabase(const fs::path& file) : d_(std::make_unique<Impl>()) {
    d_->file = file;
    d_->path = QString::fromStdString(file.string());
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st))
        fail(FileNotFound, d_->path);
    if (!fs::is_regular_file(st))
        fail(CannotOpen, d_->path);
    checkHeader(file, d_->path);
    d_->readCatalog();
}

AccessDatabase::~AccessDatabase() = default;
AccessDatabase::AccessDatabase(AccessDatabase&&) noexcept = default;
AccessDatabase& AccessDatabase::operator=(AccessDatabase&&) noexcept = default;

QStringList AccessDatabase::tableNames(bool includeSystem) const {
    QStringList names;
    for (const Impl::Table& t : d_->tables)
        if (includeSystem || !t.system)
            names << t.name;
    sortAsJet(names);
    return names;
}

std::vector<AccessField> AccessDatabase::fields(const QString& table) const {
    return d_->schema(table).fields;
}

std::vector<AccessIndex> AccessDatabase::indexes(const QString& table) const {
    return d_->schema(table).indexes;
}

namespace {

// What identifies the file's contents for a reuse of an earlier opening.
struct FileStamp {
    std::uintmax_t size = 0;
    fs::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp s{fs::file_size(file, ec), {}};
    if (ec)
        return std::nullopt;
    s.modified = fs::last_write_time(file, ec);
    if (ec)
        return std::nullopt;
    return s;
}

struct Prefetch {
    fs::path file;
    std::optional<FileStamp> stamp; // taken before the file was read
    std::future<std::optional<AccessDatabase>> opened;
};

std::mutex prefetchMutex;
std::optional<Prefetch> prefetched;

} // namespace

void PrefetchAccessDatabase(const fs::path& file) {
    // The reader is started from this thread, before the worker exists.
    PrepareAccessReader();
    Prefetch p{file, stampOf(file), {}};
    p.opened = std::async(std::launch::async, [file]() -> std::optional<AccessDatabase> {
        // A file that cannot be opened is opened again when asked for, so
        // that its error is reported then, as it always was.
        try {
            return AccessDatabase(file);
        } catch (...) {
            return std::nullopt;
        }
    });
    const std::lock_guard lock(prefetchMutex);
    prefetched = std::move(p);
}

AccessDatabase OpenAccessDatabase(const fs::path& file) {
    std::optional<Prefetch> p;
    {
        const std::lock_guard lock(prefetchMutex);
        p.swap(prefetched);
    }
    if (p && p->file == file && p->stamp) {
        std::optional<AccessDatabase> db = p->opened.get();
        if (db && stampOf(file) == p->stamp)
            return std::move(*db);
    }
    return AccessDatabase(file);
}

testing::AccessReads testing::AccessReadsSoFar() {
    return reader().reads();
}

void testing::AwaitAccessPrefetch() {
    const std::lock_guard lock(prefetchMutex);
    if (prefetched && prefetched->opened.valid())
        prefetched->opened.wait();
}

} // namespace platform
