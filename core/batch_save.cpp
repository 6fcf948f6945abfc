/*
 * Puts one file of the same name into each of several child folders of a root, in two phases.
 * Every file is first staged as a temporary beside its target and flushed; only then are the
 * temporaries renamed over the targets, and the renames flushed in turn. A failure before the
 * first rename undoes the temporaries and the folders created, while a failed rename keeps what
 * was already replaced and clears up the rest. The steps share the open root folder and the list
 * of staged files, which later steps use to open each child folder again by name.
 */
#include "core/batch_save.h"

#include "core/folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using files::Descriptor;

// The process's umask still takes bits away from this.
constexpr mode_t kFolderMode = 0755;

// Creates the missing folders on the way to `path`, outermost first, and
// lists those it created.
QString createFolders(const QString &path, QStringList &created)
{
    // Climbs from `path` until something exists. With only /a present, /a/b/c gives /a/b, then
    // /a/b/c. Since lstat does not follow links, a dangling link counts as existing.
    QStringList missing;
    struct stat status {};
    for (QString folder = QFileInfo(path).absoluteFilePath();
         ::lstat(QFile::encodeName(folder).constData(), &status) != 0 && errno == ENOENT;
         folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    for (const QString &folder : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(folder).constData(), kFolderMode) != 0)
            return files::systemError();
        // Listed one at a time, so that after a failure midway the caller can still remove those
        // made before it.
        created << folder;
    }
    return {};
}

// One file of the batch on its way.
struct Staged {
    QByteArray folder;
    QByteArray temporary;  // its name once created
    // Only a folder this batch made may be removed again when undoing.
    bool createdFolder = false;
};

class Batch {
public:
    Batch(QString folder, const QString &fileName) : path_(std::move(folder)), fileName_(QFile::encodeName(fileName)) {}

    BatchOutcome save(const std::vector<BatchFile> &files, const std::function<void(std::size_t)> &written);

private:
    QString openRoot();
    QString stage(const BatchFile &file);
    QString flushToDisk();
    std::optional<std::size_t> replaceAll(QString &why);
    void removeStaged(std::size_t from);

    QString path_;
    QByteArray fileName_;
    QStringList createdRoots_;
    Descriptor root_;
    // Entry i belongs to file i of the batch, so an index found here can be reported as the
    // file's.
    std::vector<Staged> staged_;
    // One open folder on each file system written to, for flushing it.
    std::vector<std::pair<dev_t, Descriptor>> fileSystems_;
};

QString Batch::openRoot()
{
    if (QString why = createFolders(path_, createdRoots_); !why.isEmpty())
        return why;
    QString why;
    root_ = files::openNamedFolder(path_, why);
    if (!root_.valid())
        return why;
    dev_t device = 0;
    why = files::folderProblem(root_.get(), &device);
    if (why.isEmpty())
        fileSystems_.emplace_back(device, Descriptor(::dup(root_.get())));
    return why;
}

// Writes one file as a temporary beside its target.
QString Batch::stage(const BatchFile &file)
{
    // Appended before anything can fail: removeStaged() then finds whatever a failed stage left
    // behind.
    Staged &staged = staged_.emplace_back();
    staged.folder = QFile::encodeName(file.folder);
    QString why;
    bool missing = false;
    Descriptor folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
    if (!folder.valid() && missing) {
        if (::mkdirat(root_.get(), staged.folder.constData(), kFolderMode) != 0)
            return files::systemError();
        // Set before the folder is opened, so that it is removed even if opening it fails.
        staged.createdFolder = true;
        folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
    }
    if (!folder.valid())
        return why;
    dev_t device = 0;
    mode_t mode = 0;
    why = files::folderProblem(folder.get(), &device);
    if (why.isEmpty())
        why = files::targetProblem(folder.get(), fileName_, mode);
    if (!why.isEmpty())
        return why;
    if (!staged.createdFolder)
        files::removeLeftoverTemporaries(folder.get(), fileName_);
    // Compared by device number: folders on the root's own file system add no entry, and one flush
    // serves them all.
    if (std::none_of(fileSystems_.begin(), fileSystems_.end(), [&](const auto &fs) { return fs.first == device; }))
        fileSystems_.emplace_back(device, Descriptor(::dup(folder.get())));
    Descriptor written = files::writeTemporary(folder.get(), fileName_, mode, file.bytes, staged.temporary, why);
    if (!written.valid())
        return why;
    // Closed by hand because close() can report a write error; release() gives up the descriptor
    // first, so it is not closed twice.
    if (::close(written.release()) != 0)
        return files::systemError();
    return {};
}

// One flush of each file system: the temporary files before the renames, and
// the folders with their renames after them.
QString Batch::flushToDisk()
{
    for (const auto &[device, folder] : fileSystems_) {
        // syncfs() writes out the whole file system the descriptor lies on, so the number of calls
        // does not grow with the number of files.
        if (::syncfs(folder.get()) != 0)
            return files::systemError();
    }
    return {};
}

// Renames every temporary file over its target; the index of the first that
// fails, if any.
std::optional<std::size_t> Batch::replaceAll(QString &why)
{
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged &staged = staged_[i];
        bool missing = false;
        // Opened anew for each file, so that a large batch does not hold a descriptor per folder.
        const Descriptor folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
        if (!folder.valid())
            return i;
        if (::renameat(folder.get(), staged.temporary.constData(), folder.get(), fileName_.constData()) != 0) {
            why = files::systemError();
            return i;
        }
    }
    return std::nullopt;
}

// Removes the temporary files and the folders created for files `from` on.
void Batch::removeStaged(std::size_t from)
{
    // Runs backwards without wrapping below zero: with 5 staged and `from` 2 it visits 4, 3 and 2.
    for (std::size_t i = staged_.size(); i-- > from;) {
        const Staged &staged = staged_[i];
        if (!staged.temporary.isEmpty()) {
            QString why;
            bool missing = false;
            const Descriptor folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
            if (folder.valid())
                ::unlinkat(folder.get(), staged.temporary.constData(), 0);
        }
        // Comes after the unlink, as only an empty folder can be removed; one that holds anything
        // else stays.
        if (staged.createdFolder)
            ::unlinkat(root_.get(), staged.folder.constData(), AT_REMOVEDIR);
    }
}

BatchOutcome Batch::save(const std::vector<BatchFile> &files, const std::function<void(std::size_t)> &written)
{
    BatchOutcome outcome;
    // Valid only until the first rename. The root folders go last and innermost first, since each
    // must be empty by then.
    auto nothingChanged = [&](std::optional<std::size_t> failed, const QString &why) {
        if (root_.valid())
            removeStaged(0);
        for (qsizetype i = createdRoots_.size(); i-- > 0;)
            ::rmdir(QFile::encodeName(createdRoots_[i]).constData());
        return BatchOutcome{BatchOutcome::Result::NothingChanged, failed, why};
    };

    if (const QString why = openRoot(); !why.isEmpty())
        return nothingChanged(std::nullopt, why);
    staged_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const QString why = stage(files[i]); !why.isEmpty())
            return nothingChanged(i, why);
        // Counts files staged, not yet replaced: the last call still comes before any rename.
        written(i + 1);
    }
    // The contents must be on disk before the renames, or a crash could leave a target's name on
    // incomplete data.
    if (const QString why = flushToDisk(); !why.isEmpty())
        return nothingChanged(std::nullopt, why);

    QString why;
    if (const std::optional<std::size_t> failed = replaceAll(why)) {
        // If file 2 of 5 fails, files 0 and 1 are already replaced and 2 to 4 lose their
        // temporaries.
        removeStaged(*failed);
        flushToDisk();  // what was replaced stays replaced
        return {BatchOutcome::Result::PartlyReplaced, failed, why};
    }
    if (why = flushToDisk(); !why.isEmpty())
        return {BatchOutcome::Result::NotOnDisk, std::nullopt, why};
    return outcome;
}

} // namespace

BatchOutcome saveBatch(const QString &folder, const QString &fileName, const std::vector<BatchFile> &files,
                       const std::function<void(std::size_t)> &written)
{
    return Batch(folder, fileName).save(files, written);
}
