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

// Whether the plain file, opened without blocking, is made blocking again
// (openPlainFileBelow leaves it: see input_file.h).
enum class Blocking { Restored, LeftOff };

// The file behind `fd` (just opened, or -1 with errno set) when it is a plain file.
InputFile inputOf(int fd, Blocking blocking = Blocking::Restored)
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
    if (blocking == Blocking::Restored) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            input.error = errno;
            input.why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return input;
        }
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
    open_how how {};
    how.flags = kOpenFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const int fd = int(::syscall(SYS_openat2, folder, path, &how, sizeof how));
    if (fd < 0) {
        InputFile input;
        input.error = errno;
        return input;
    }
    InputFile input = inputOf(fd, Blocking::LeftOff);
    if (input.status != InputFile::Status::Opened)
        input.status = InputFile::Status::Failed;  // for the caller to look step by step
    return input;
}

} // namespace platform
