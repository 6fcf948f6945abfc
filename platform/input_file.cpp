#include "platform/input_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NONBLOCK: opening a FIFO without a writer would wait for one.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The file behind `fd` (just opened, or -1 with errno set) when it is a plain file.
InputFile inputOf(int fd)
{
    InputFile input;
    if (fd < 0) {
        input.error = errno;
        input.status = input.error == ENOENT ? InputFile::Status::Missing : InputFile::Status::Failed;
        input.why = QString::fromLocal8Bit(std::strerror(input.error));
        return input;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        input.error = errno;
        input.why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return input;
    }
    if (!S_ISREG(status.st_mode)) {
        input.status = InputFile::Status::NotPlainFile;
        input.why = QStringLiteral("not a regular file");
        ::close(fd);
        return input;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        input.error = errno;
        input.why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return input;
    }
    input.status = InputFile::Status::Opened;
    input.fd = fd;
    input.size = status.st_size;
    return input;
}

} // namespace

InputFile openInputFile(const QString &path)
{
    return inputOf(::open(QFile::encodeName(path).constData(), kOpenFlags));
}

InputFile openInputFileIn(int folder, const char *name)
{
    const int fd = ::openat(folder, name, kOpenFlags | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        InputFile input;
        input.status = InputFile::Status::Link;
        input.why = QStringLiteral("it is a link, which is not followed");
        return input;
    }
    return inputOf(fd);
}

InputFile openPlainFileBelow(int folder, const char *path)
{
    InputFile input;
    open_how how {};
    how.flags = kOpenFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const int fd = int(::syscall(SYS_openat2, folder, path, &how, sizeof how));
    if (fd < 0) {
        input.error = errno;
        return input;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return input;
    }
    input.status = InputFile::Status::Opened;
    input.fd = fd;
    input.size = status.st_size;
    return input;
}

} // namespace platform
