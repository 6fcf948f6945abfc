// Writing the configuration file safely: all or nothing, never through a link.
//
// The new contents go to a temporary file beside the old one, which replaces
// it in a single rename once every byte is on disk. A save that fails at any
// point leaves the earlier file exactly as it was and no stray file behind.
// The folder is opened once and the file is checked, created and renamed
// relative to it, so a link put in its place cannot redirect the write.
#pragma once

#include "storage/folder_access.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The working directory the program was started in, taken when the
// application object is created. Saving resolves its file name against it,
// whatever the current directory is later.
QString startupDirectory();

// The full name of `fileName` in the start-up directory.
QString startupPath(const QString &fileName);

// Whether the folder that `path` names a file in exists (the file need not).
bool inExistingFolder(const QString &path);

// Writes one piece of a file's new contents; false when the write failed.
using PieceWriter = std::function<bool(QByteArrayView piece)>;

// What stands at a file's name, as far as telling whether another program
// changed it goes: nothing, a plain file's bytes, or what cannot be read as
// a plain file.
struct FileContents {
    enum class Kind { None, Bytes, Unreadable };
    Kind kind = Kind::None;
    QByteArray bytes;
    bool operator==(const FileContents &) const = default;
};

// A file about to be replaced as a whole; see openForReplacement.
class ReplacementFile {
public:
    ReplacementFile(files::Descriptor folder, QByteArray name, const files::Inherited &inherited,
                    files::DepotLock lock);

private:
    friend FileContents contentsNow(const ReplacementFile &file, qsizetype most);
    friend bool writeAndCommit(ReplacementFile &file, const std::function<bool(const PieceWriter &)> &produce,
                               QString *why);

    files::Descriptor folder_;
    QByteArray name_;
    files::Inherited inherited_;
    files::DepotLock lock_;  // held until the file is written, where this user writes into a depot
};

// The folder holding the file `path`, held open from when the file is read
// until it is saved back (see openForReplacement). Invalid when it cannot be
// opened.
files::Descriptor holdFolderOf(const QString &path);

// Opens `path` to be replaced as a whole. Null, with nothing created and
// `why` set, when the file may not or cannot be replaced:
// - `path` is a folder, a symbolic link or anything else but a plain file;
// - the existing file is read-only: no write permission bit at all (also for
//   an administrator, whom the system would let replace it) or not writable
//   by this user;
// - its folder is not writable in the same sense.
// - `heldFolder` (see holdFolderOf) is given and `path` no longer leads to
//   that folder: it was moved, or another (or a link to one) put in its place;
// - another writer into the same depot has not ended within 5 seconds (see
//   files::lockDepot), which this one waits for.
// A new file is readable and writable by its owner only: it holds pass
// phrases. An existing file keeps its permissions, and its owner and group
// where this process may give them. Temporary files that an interrupted save
// left beside it are removed.
std::unique_ptr<ReplacementFile> openForReplacement(const QString &path, QString *why = nullptr,
                                                    int heldFolder = -1);

// What the file to be replaced holds now, read through its opened folder,
// never through a link, and no more than `most` + 1 bytes of it.
FileContents contentsNow(const ReplacementFile &file, qsizetype most);

// Why openForReplacement(`path`) would refuse now; empty when it would not.
// Touches nothing.
QString replacementProblem(const QString &path);

// Writes `bytes` to a temporary file, flushes it to disk, renames it over the
// old file and flushes the folder. False, with `why` set, when any step
// fails; the old file is then untouched and the temporary file removed.
bool writeAndCommit(ReplacementFile &file, const QByteArray &bytes, QString *why = nullptr);

// The same for contents made piece by piece, so that they are never held
// whole: `produce` hands each piece in turn to the writer it is given and
// returns false when it stops short, which commits nothing.
bool writeAndCommit(ReplacementFile &file, const std::function<bool(const PieceWriter &)> &produce,
                    QString *why = nullptr);
