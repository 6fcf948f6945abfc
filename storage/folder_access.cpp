#include "storage/folder_access.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace files {

namespace {

constexpr char kTemporaryMark[] = ".partial-";

// How long a writer waits for another writing into the same depot.
constexpr std::chrono::milliseconds kLockPatience{5000};

bool hasWriteBit(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Why `name` in `parent` is no folder to enter, from what stands there.
QString notAFolder(int parent, const QByteArray &name, bool &missing)
{
    const int openError = errno;
    struct stat status {};
    missing = false;
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        missing = errno == ENOENT;
        return systemError();
    }
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("its folder is a symbolic link; links are not followed");
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("a file stands where its folder should be");
    errno = openError;
    return systemError();
}

} // namespace

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *next = bytes.data();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= std::size_t(written);
    }
    return true;
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

Descriptor openNamedFolder(const QString &path, QString &why)
{
    Descriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        why = errno == ENOTDIR ? QStringLiteral("it is not a folder") : systemError();
    return folder;
}

Descriptor openChildFolder(int parent, const QByteArray &name, QString &why, bool &missing)
{
    Descriptor folder(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    missing = !folder.valid() && errno == ENOENT;  // a link to nothing fails with ELOOP
    if (missing)
        why = systemError();
    else if (!folder.valid())
        why = notAFolder(parent, name, missing);
    return folder;
}

namespace {

// The lock file's permissions: read and write for each of the owner, the
// group and the others whom the depot's `folderMode` lets write.
mode_t lockMode(mode_t folderMode)
{
    return ((folderMode & S_IWUSR) ? S_IRUSR | S_IWUSR : 0) | ((folderMode & S_IWGRP) ? S_IRGRP | S_IWGRP : 0)
        | ((folderMode & S_IWOTH) ? S_IROTH | S_IWOTH : 0);
}

// Whether `file` is still the depot's lock file: a holder removes it before
// it lets go, and the lock then taken on it guards nothing.
bool isDepotLockFile(int depot, int file)
{
    struct stat named {};
    struct stat held {};
    return ::fstatat(depot, kDepotLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(file, &held) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

QString lockFileProblem(const QString &what)
{
    return QStringLiteral("its depot's lock %1 %2").arg(QLatin1String(kDepotLockName), what);
}

// The depot's lock file opened for writing, created as lockDepot says
// where it is missing and `writer` may create it. Invalid with `why` empty
// when there is none this user may open. For a writer, `retry` is set with
// `why` when the file went between being found and being opened, or another
// writer has just created it and not yet given it its permissions.
Descriptor openDepotLockFile(int depot, bool writer, QString &why, bool &retry)
{
    retry = false;
    constexpr int kOpen = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (writer) {
        Descriptor created(::openat(depot, kDepotLockName, kOpen | O_CREAT | O_EXCL, 0));
        struct stat folder {};
        if (created.valid() && ::fstat(depot, &folder) == 0) {
            // Where this user may not give the depot's owner, the depot's
            // group still reaches those who may write in it.
            if (::fchown(created.get(), folder.st_uid, folder.st_gid) != 0
                && ::fchown(created.get(), uid_t(-1), folder.st_gid) != 0) {
            }
            if (::fchmod(created.get(), lockMode(folder.st_mode)) == 0)
                return created;
        }
        if (created.valid() || errno != EEXIST) {
            why = systemError();
            return {};
        }
    }
    Descriptor opened(::openat(depot, kDepotLockName, kOpen));
    if (!opened.valid()) {
        const bool barred = errno == ENOENT || errno == EACCES || errno == EPERM;
        retry = writer && barred;
        if (retry || !barred)
            why = lockFileProblem(QStringLiteral("cannot be opened: %1").arg(systemError()));
        return {};
    }
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        why = lockFileProblem(QStringLiteral("is not a plain file"));
        return {};
    }
    return opened;
}

} // namespace

DepotLock &DepotLock::operator=(DepotLock &&other) noexcept
{
    if (this != &other) {
        release();
        depot_ = std::move(other.depot_);
        file_ = std::move(other.file_);
    }
    return *this;
}

void DepotLock::release()
{
    if (file_.valid() && isDepotLockFile(depot_.get(), file_.get()))
        ::unlinkat(depot_.get(), kDepotLockName, 0);
    file_.reset();
    depot_.reset();
}

std::chrono::milliseconds lockPatience()
{
    bool number = false;
    const double seconds = qEnvironmentVariable(kLockWaitVariable).toDouble(&number);
    return number && seconds > 0 && seconds <= 3600 ? std::chrono::milliseconds(qint64(seconds * 1000 + 0.5))
                                                     : kLockPatience;
}

DepotLock lockDepot(int depot, QString &why)
{
    Descriptor folder(::fcntl(depot, F_DUPFD_CLOEXEC, 0));
    if (!folder.valid()) {
        why = systemError();
        return {};
    }
    // A folder without any write permission bit takes no new file, also
    // from an administrator (see folderProblem).
    const bool writer = folderProblem(folder.get()).isEmpty();
    const std::chrono::milliseconds patience = lockPatience();
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        bool retry = false;
        Descriptor file = openDepotLockFile(folder.get(), writer, why, retry);
        if (retry && std::chrono::steady_clock::now() < giveUp) {
            why.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (!file.valid())
            return {};
        while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                why = systemError();
                return {};
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                why = QStringLiteral("another fleet run is writing there, and has not ended in the %1 seconds "
                                     "this one waited")
                          .arg(QString::number(double(patience.count()) / 1000));
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (isDepotLockFile(folder.get(), file.get()))
            return DepotLock(std::move(folder), std::move(file));
    }
}

DepotLock lockDepotAbove(int folder, QString &why)
{
    // O_PATH: the folder above need not be readable, only passed through.
    const Descriptor above(::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return above.valid() ? lockDepot(above.get(), why) : DepotLock();
}

bool sameFile(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

QString folderProblem(int folder, dev_t *device)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return systemError();
    if (device)
        *device = status.st_dev;
    if (!hasWriteBit(status.st_mode) || ::faccessat(folder, ".", W_OK, AT_EACCESS) != 0)
        return QStringLiteral("its folder is read-only");
    return {};
}

QString targetProblem(int folder, const QByteArray &name, Inherited &inherited)
{
    struct stat status {};
    if (name.isEmpty())
        return QStringLiteral("no file name is given");
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return systemError();
        inherited = Inherited();
        return {};
    }
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("it is a symbolic link; links are not followed");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is a folder or another special file, not a plain file");
    if (!hasWriteBit(status.st_mode)
        || ::faccessat(folder, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral("it is read-only");
    inherited = {status.st_mode & 0777, status.st_uid, status.st_gid};
    return {};
}

bool isTemporaryOf(const QByteArray &entry, const QByteArray &target)
{
    return entry.size() > target.size() + qsizetype(std::strlen(kTemporaryMark)) && entry.startsWith(target)
        && QByteArrayView(entry).sliced(target.size()).startsWith(kTemporaryMark);
}

void removeLeftoverTemporaries(int folder, const QByteArray &target)
{
    // Read with the folder's own descriptor, which is used relative to only.
    if (::lseek(folder, 0, SEEK_SET) != 0)
        return;
    alignas(dirent64) char buffer[4096];
    ssize_t size = 0;
    while ((size = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < size;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + offset);
            const QByteArray name(entry->d_name);
            if (entry->d_type != DT_DIR && isTemporaryOf(name, target))
                ::unlinkat(folder, entry->d_name, 0);
            offset += entry->d_reclen;
        }
    }
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

Descriptor createTemporary(int folder, const QByteArray &target, const Inherited &inherited, mode_t umask,
                           QByteArray &temporary, QString &why)
{
    const mode_t mode = inherited.mode;
    temporary.clear();
    Descriptor file;
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        const QByteArray name = target + kTemporaryMark
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        file = Descriptor(::openat(folder, name.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.valid())
            temporary = name;
        else if (errno != EEXIST)
            break;
    }
    // Where the process may not give the old owner, it still keeps the old
    // group if it may; else the file stays its own, which is no failure.
    if (file.valid() && inherited.owner != uid_t(-1) && ::fchown(file.get(), inherited.owner, inherited.group) != 0
        && ::fchown(file.get(), uid_t(-1), inherited.group) != 0) {
    }
    // The umask may have taken bits away; an existing file's mode is kept whole.
    if (!file.valid() || ((mode & umask) != 0 && ::fchmod(file.get(), mode) != 0)) {
        why = systemError();
        return {};
    }
    return file;
}

Descriptor writeTemporary(int folder, const QByteArray &target, const Inherited &inherited, mode_t umask,
                          const QByteArray &bytes, QByteArray &temporary, QString &why)
{
    Descriptor file = createTemporary(folder, target, inherited, umask, temporary, why);
    if (file.valid() && !writeAll(file.get(), bytes)) {
        why = systemError();
        return {};
    }
    return file;
}

} // namespace files
