// Opening a file the user named for reading, only when it is a plain file.
//
// A FIFO or a device would block the opening or the reading for ever (or
// never end), and a check by name before opening can be raced by a swap: the
// file is opened without blocking and the opened descriptor itself is looked
// at. Every reader of a named input opens it here.
#pragma once

#include <QString>

namespace platform {

struct InputFile {
    enum class Status { Opened, Missing, NotPlainFile, Link, Failed };
    Status status = Status::Failed;
    int fd = -1;        // open and blocking again when Opened; the caller closes it
    long long size = 0;  // the plain file's size when it was opened
    QString why;        // the system's words, or "not a regular file"
    int error = 0;      // errno, for Missing and Failed
};

// Opens `path` read-only. Links are followed: the user named the path.
InputFile openInputFile(const QString &path);

// Opens `name` right inside the open folder `folder`, never through a link:
// a link there is refused (Link), as it would lead the reading elsewhere.
InputFile openInputFileIn(int folder, const char *name);

// Opens `path` below the open folder `folder` in one step, with no link on
// any part of the way: Opened for a plain file, left non-blocking (which
// reading a plain file does not heed, but for a few network file systems that
// say so with EAGAIN). Anything else (a link on the way, a missing file, a
// system that cannot open so) is Failed, for the caller to look step by step.
InputFile openPlainFileBelow(int folder, const char *path);

} // namespace platform
