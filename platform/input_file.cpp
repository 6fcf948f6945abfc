#include "platform/input_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

InputFile openInputFile(const QString &path)
{
    InputFile input;
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        input.status = errno == ENOENT ? InputFile::Status::Missing : InputFile::Status::Failed;
        input.why = QString::fromLocal8Bit(std::strerror(errno));
        return input;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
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
        input.why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return input;
    }
    input.status = InputFile::Status::Opened;
    input.fd = fd;
    input.size = status.st_size;
    return input;
}

} // namespace platform
