/*
 * Replaces a file as a whole through one opened folder, and remembers the directory the program
 * started in. openForReplacement has judgedFolder open the folder, take the depot's lock and check
 * the target, then hands folder, name and lock to a ReplacementFile. contentsNow and
 * writeAndCommit work from that object relative to its folder descriptor, so the path is not
 * resolved again. In judgedFolder and writeAndCommit a non-empty `problem` carries the first
 * failure past the remaining steps.
 */
#include "storage/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A local static is built on first use, so this works however early it is called during static
// initialisation.
QString &capturedStartupDirectory()
{
    static QString directory;
    return directory;
}

void captureStartupDirectory()
{
    capturedStartupDirectory() = QDir::currentPath();
}

} // namespace

// Runs when the application object is constructed, and overwrites whatever startupDirectory took
// before then.
Q_COREAPP_STARTUP_FUNCTION(captureStartupDirectory)

QString startupDirectory()
{
    QString &directory = capturedStartupDirectory();
    if (directory.isEmpty())  // no application object yet
        directory = QDir::currentPath();
    return directory;
}

QString startupPath(const QString &fileName)
{
    const QString directory = startupDirectory();
    // An absolute `fileName` comes back unchanged from filePath; a relative one is used as it
    // stands when the start-up directory could not be told.
    return directory.isEmpty() ? fileName : QDir(directory).filePath(fileName);
}

ReplacementFile::ReplacementFile(files::Descriptor folder, QByteArray name, const files::Inherited &inherited,
                                 files::DepotLock lock)
    : folder_(std::move(folder)), name_(std::move(name)), inherited_(inherited), lock_(std::move(lock))
{
}

files::Descriptor holdFolderOf(const QString &path)
{
    // O_PATH: held, not read, so a folder this user may not list is held too.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return files::Descriptor(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool inExistingFolder(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

namespace {

// The folder of `path`, opened, with `problem` set when the file in it may
// not be replaced: the folder is not the one held since the file was opened
// (when one is), or the depot's lock cannot be had (when `lock` asks for it),
// or the folder or the file refuses.
files::Descriptor judgedFolder(const QString &path, int heldFolder, files::DepotLock *lock, QByteArray &name,
                               files::Inherited &inherited, QString &problem)
{
    const QFileInfo target(path);
    files::Descriptor folder = files::openNamedFolder(target.absolutePath(), problem);
    name = QFile::encodeName(target.fileName());
    if (problem.isEmpty() && heldFolder >= 0 && !files::sameFile(folder.get(), heldFolder))
        problem = QStringLiteral("its folder is no longer the one the file was opened in");
    // The lock comes before the checks, so that another writer taking the same lock cannot change
    // what they find.
    if (problem.isEmpty() && lock)
        *lock = files::lockDepotAbove(folder.get(), problem);
    if (problem.isEmpty())
        problem = files::folderProblem(folder.get());
    if (problem.isEmpty())
        problem = files::targetProblem(folder.get(), name, inherited);
    return folder;
}

} // namespace

std::unique_ptr<ReplacementFile> openForReplacement(const QString &path, QString *why, int heldFolder)
{
    QString problem;
    QByteArray name;
    files::Inherited inherited;
    files::DepotLock lock;
    files::Descriptor folder = judgedFolder(path, heldFolder, &lock, name, inherited, problem);
    if (!problem.isEmpty()) {
        if (why)
            *why = problem;
        return nullptr;
    }
    // With the lock held, a temporary found here cannot belong to a save still running under that
    // lock; without it, it might, so it is left alone.
    if (lock.held())
        files::removeLeftoverTemporaries(folder.get(), name);
    return std::make_unique<ReplacementFile>(std::move(folder), name, inherited, std::move(lock));
}

FileContents contentsNow(const ReplacementFile &file, qsizetype most)
{
    // O_NONBLOCK: a FIFO put in the file's place is not waited on.
    const files::Descriptor opened(
        ::openat(file.folder_.get(), file.name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // O_NOFOLLOW makes the open fail on a symbolic link with ELOOP, so a link counts as
    // Unreadable, not as None.
    if (!opened.valid())
        return {errno == ENOENT ? FileContents::Kind::None : FileContents::Kind::Unreadable, {}};
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {FileContents::Kind::Unreadable, {}};
    FileContents contents{FileContents::Kind::Bytes, {}};
    char buffer[16384];
    while (contents.bytes.size() <= most) {
        // Reads up to one byte past `most`, so a result longer than `most` tells the caller there
        // is more. With `most` 20000, full reads take 16384 and then 3617 bytes, and 20001 ends
        // the loop.
        const qsizetype wanted = std::min<qsizetype>(sizeof buffer, most + 1 - contents.bytes.size());
        const ssize_t got = ::read(opened.get(), buffer, std::size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {FileContents::Kind::Unreadable, {}};
        if (got == 0)
            break;
        contents.bytes.append(buffer, got);
    }
    return contents;
}

QString replacementProblem(const QString &path)
{
    QString problem;
    QByteArray name;
    files::Inherited inherited;
    // There is no held folder to compare with, and no lock is asked for, so the question does not
    // wait for another writer.
    judgedFolder(path, -1, nullptr, name, inherited, problem);
    return problem;
}

bool writeAndCommit(ReplacementFile &file, const QByteArray &bytes, QString *why)
{
    return writeAndCommit(file, [&](const PieceWriter &write) { return write(bytes); }, why);
}

bool writeAndCommit(ReplacementFile &file, const std::function<bool(const PieceWriter &)> &produce, QString *why)
{
    const int folder = file.folder_.get();
    QByteArray temporary;
    QString problem;
    const files::Descriptor written =
        files::createTemporary(folder, file.name_, file.inherited_, files::currentUmask(), temporary, problem);
    if (written.valid()) {
        bool failed = false;
        const bool produced = produce([&](QByteArrayView piece) {
            // Once a piece fails, later ones are not written, and `problem` stays set: a `produce`
            // that ignores the false and returns true still commits nothing.
            failed = failed || !files::writeAll(written.get(), piece);
            if (failed && problem.isEmpty())
                problem = files::systemError();
            return !failed;
        });
        if (!produced && problem.isEmpty())
            problem = QStringLiteral("its contents could not all be made");
    }
    // The bytes must be on disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (problem.isEmpty() && ::fdatasync(written.get()) != 0)
        problem = files::systemError();
    if (problem.isEmpty() && ::renameat(folder, temporary.constData(), folder, file.name_.constData()) != 0)
        problem = files::systemError();
    if (!problem.isEmpty()) {
        if (!temporary.isEmpty())
            ::unlinkat(folder, temporary.constData(), 0);
        if (why)
            *why = problem;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (::fsync(folder) != 0) {
        if (why)
            *why = files::systemError();
        return false;
    }
    return true;
}
