/*
 * Opens an input by path, by name in a folder, from standard input or from a descriptor already
 * open, and reads it under a byte limit. Every successful opening ends in take(), which records
 * the descriptor and compares a plain file's size with the limit. readPiece() then counts the
 * bytes that really arrive, and readAll() repeats it to the end, so an input must be opened with
 * status Read before it is read.
 */
#include "storage/bounded_read.h"

#include "platform/input_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr qsizetype kPiece = 64 * 1024;

ReadStatus statusOf(platform::InputFile::Status status)
{
    switch (status) {
    case platform::InputFile::Status::Opened:
        return ReadStatus::Read;
    case platform::InputFile::Status::Missing:
        return ReadStatus::Missing;
    case platform::InputFile::Status::NotPlainFile:
        return ReadStatus::NotPlainFile;
    case platform::InputFile::Status::Link:
        return ReadStatus::Link;
    case platform::InputFile::Status::Failed:
        break;
    }
    return ReadStatus::Failed;
}

} // namespace

ReadStatus BoundedInput::fail(ReadStatus status)
{
    // Copied first, before a later call can overwrite errno.
    error_ = errno;
    why_ = systemError();
    return status;
}

// Looks at the size of a plain file, so that one past the limit is refused unread.
ReadStatus BoundedInput::take(int fd, bool owned)
{
    fd_ = fd;
    if (owned)
        owned_ = Descriptor(fd);
    read_ = 0;
    struct stat status {};
    // A pipe, a device or a failed fstat gives -1, which passes here and leaves the limit to
    // readPiece()'s count.
    size_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? qint64(status.st_size) : -1;
    return size_ > mostBytes_ ? ReadStatus::TooLarge : ReadStatus::Read;
}

ReadStatus BoundedInput::open(const QString &path)
{
    const platform::InputFile input = platform::openInputFile(path);
    if (input.status != platform::InputFile::Status::Opened) {
        why_ = input.why;
        error_ = input.error;
        return statusOf(input.status);
    }
    return take(input.fd, true);
}

ReadStatus BoundedInput::openStandardInput()
{
    return take(STDIN_FILENO, false);
}

ReadStatus BoundedInput::openIn(int folder, const char *name)
{
    const platform::InputFile input = platform::openInputFileIn(folder, name);
    if (input.status != platform::InputFile::Status::Opened) {
        why_ = input.why;
        error_ = input.error;
        return statusOf(input.status);
    }
    return take(input.fd, true);
}

ReadStatus BoundedInput::openFrom(Descriptor file)
{
    const int fd = file.get();
    owned_ = std::move(file);
    const int flags = ::fcntl(fd, F_GETFL);
    // Without O_NONBLOCK a read waits for data; the seek fails on a pipe, which is therefore
    // refused.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return fail(ReadStatus::Failed);
    // Not owned here, because owned_ already holds this descriptor.
    return take(fd, false);
}

ReadStatus BoundedInput::readPiece(QByteArray &bytes, qsizetype &got)
{
    const qsizetype used = bytes.size();
    // With a limit of 100000, the first piece asks for 65536 bytes and, if filled, the next for
    // 34465: one past the limit, enough to tell too large from exactly full.
    bytes.resize(used + qsizetype(std::min<qint64>(kPiece, mostBytes_ + 1 - read_)));
    ssize_t n = 0;
    do
        n = ::read(fd_, bytes.data() + used, std::size_t(bytes.size() - used));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        bytes.resize(used);
        return fail(ReadStatus::Failed);
    }
    bytes.resize(used + n);
    got = n;
    read_ += n;
    return read_ > mostBytes_ ? ReadStatus::TooLarge : ReadStatus::Read;
}

ReadStatus BoundedInput::readAll(QByteArray &bytes)
{
    bytes.clear();
    // Only a head start: the loop reads until a piece comes back empty, even if the file has grown
    // or shrunk since.
    if (size_ > 0)
        bytes.reserve(qsizetype(size_));
    for (;;) {
        qsizetype got = 0;
        if (const ReadStatus status = readPiece(bytes, got); status != ReadStatus::Read) {
            bytes.clear();
            return status;
        }
        if (got == 0) {
            bytes.squeeze();  // a depot's files are held together: none keeps a piece's room
            return ReadStatus::Read;
        }
    }
}

ReadStatus readNamedFile(const QString &path, qint64 mostBytes, QByteArray &bytes, QString &why)
{
    BoundedInput input(mostBytes);
    ReadStatus status = input.open(path);
    if (status == ReadStatus::Read)
        status = input.readAll(bytes);
    else
        bytes.clear();
    // Stays empty for TooLarge, which sets no reason.
    why = input.why();
    return status;
}

} // namespace files
