// Reading an input up to a limit: a file the user named, standard input, or
// a file below an open folder. Every reader of a named input reads here.
//
// A named file is opened without blocking and the opened descriptor itself
// is looked at (platform/input_file.h), so that a FIFO or a device is
// refused without waiting and a swap after a check by name changes nothing.
// A plain file larger than the limit is refused unread; any other input is
// read up to one byte past the limit and refused then, so that a device
// such as /dev/zero or an endless pipe costs no more memory than the limit.
// What the outcome is called is the caller's: each names the input and the
// limit in its own words.
#pragma once

#include "storage/folder_access.h"

#include <QByteArray>
#include <QString>

namespace files {

enum class ReadStatus {
    Read,          // all of it, within the limit
    TooLarge,      // past the limit; nothing past it was read
    Missing,       // no such file (`why` is the system's words)
    NotPlainFile,  // a folder, a FIFO, a device, ... (`why`: "not a regular file")
    Link,          // a link where none is followed (`why` says so)
    Failed,        // the system's `why`
};

// One input, read whole or a piece at a time, never past `mostBytes` (and
// one byte to see that it is past).
class BoundedInput {
public:
    explicit BoundedInput(qint64 mostBytes) : mostBytes_(mostBytes) {}
    BoundedInput(const BoundedInput &) = delete;
    BoundedInput &operator=(const BoundedInput &) = delete;

    // Opens `path` (links followed: the user named it), only a plain file;
    // TooLarge for one whose size passes the limit.
    ReadStatus open(const QString &path);
    // Takes standard input, which stays open; TooLarge as open() says it.
    ReadStatus openStandardInput();
    // Opens `name` right inside the open folder `folder`, never through a link.
    ReadStatus openIn(int folder, const char *name);
    // Takes the open plain file `file`, to be read from its start, blocking.
    ReadStatus openFrom(Descriptor file);

    // The open descriptor, for a reader of its own (-1 before it is opened).
    int descriptor() const { return fd_; }
    // A plain file's size when it was opened, else -1.
    qint64 size() const { return size_; }
    // Why the last step failed: the system's words, or what stands there.
    const QString &why() const { return why_; }
    // Its errno, where the system said it (0 else).
    int error() const { return error_; }

    // Appends the next piece to `bytes`, `got` bytes of it (none at its end).
    ReadStatus readPiece(QByteArray &bytes, qsizetype &got);
    // Reads to its end into `bytes`, which holds no more room than it needs;
    // empty unless Read.
    ReadStatus readAll(QByteArray &bytes);

private:
    ReadStatus take(int fd, bool owned);
    ReadStatus fail(ReadStatus status);

    qint64 mostBytes_;
    Descriptor owned_;
    int fd_ = -1;
    qint64 size_ = -1;
    qint64 read_ = 0;
    QString why_;
    int error_ = 0;
};

// The whole of the file the user named, as BoundedInput reads it; `why`
// says why not.
ReadStatus readNamedFile(const QString &path, qint64 mostBytes, QByteArray &bytes, QString &why);

} // namespace files
