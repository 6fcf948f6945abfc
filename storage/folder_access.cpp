#include "storage/folder_access.h"
#include "platform/window_start.h"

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
constexpr std::chrono::seconds kLockPatience{5};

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

RUNS_AT_WINDOW_START void Descriptor::reset()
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

QString lockFolder(int folder)
{
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return systemError();
        if (std::chrono::steady_clock::now() >= giveUp)
            return QStringLiteral("another fleet run is writing there, and has not ended in the %1 seconds "
                                  "this one waited")
                .arg(kLockPatience.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

Descriptor lockFolderAbove(int folder, QString &why)
{
    Descriptor above(::openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (above.valid())
        why = lockFolder(above.get());
    return why.isEmpty() ? std::move(above) : Descriptor();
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
