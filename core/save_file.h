// Writing the configuration file safely: all or nothing.
//
// The new contents go to a temporary file beside the old one, which replaces
// it in a single rename once every byte is on disk. A save that fails at any
// point leaves the earlier file exactly as it was and no stray file behind.
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <memory>

// The working directory the program was started in, taken when the
// application object is created. Saving resolves its file name against it,
// whatever the current directory is later.
QString startupDirectory();

// The full name of `fileName` in the start-up directory.
QString startupPath(const QString &fileName);

// Whether a file or folder may be written. The system lets an administrator
// write whatever the permission bits say, and a rename would replace a
// read-only file without writing to it at all: a file or folder without any
// write permission bit counts as read-only for everybody, as the read-only
// attribute does on Windows.
bool writable(const QFileInfo &entry);

// Opens `path` to be replaced as a whole. Null, with nothing created, when
// the file may not or cannot be replaced:
// - `path` is a folder, a symbolic link or anything else but a plain file;
// - the existing file is read-only: no write permission bit at all (also for
//   an administrator, whom the system would let replace it) or not writable
//   by this user;
// - its folder is not writable in the same sense, or the temporary file
//   cannot be created there.
// A new file is readable and writable by its owner only: it holds pass
// phrases. An existing file keeps its permissions.
std::unique_ptr<QSaveFile> openForReplacement(const QString &path);

// Writes `bytes`, flushes them to disk and renames the temporary file over
// the old one. False when any step fails; the old file is then untouched and
// the temporary file removed.
bool writeAndCommit(QSaveFile &file, const QByteArray &bytes);
