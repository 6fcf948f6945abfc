#include "storage/batch_save.h"

#include "storage/folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using files::Descriptor;

constexpr mode_t kFolderMode = 0755;

// Creates the missing folders on the way to `path`, outermost first, and
// lists those it created.
QString createFolders(const QString &path, QStringList &created)
{
    QStringList missing;
    struct stat status {};
    for (QString folder = QFileInfo(path).absoluteFilePath();
         ::lstat(QFile::encodeName(folder).constData(), &status) != 0 && errno == ENOENT;
         folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    if (missing.isEmpty())
        return {};
    // A read-only folder takes no new folder either, also for an administrator.
    const QString above = QFileInfo(missing.front()).absolutePath();
    QString why;
    const Descriptor aboveFolder = files::openNamedFolder(above, why);
    if (!aboveFolder.valid())
        return why;
    if (!files::folderProblem(aboveFolder.get()).isEmpty())
        return QStringLiteral("%1 is read-only").arg(QDir::toNativeSeparators(above));
    for (const QString &folder : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), kFolderMode) != 0) {
            // Another run writing to the same place may have made it since it
            // was found missing: a folder is there, and it is not this run's.
            const int error = errno;
            if (error == EEXIST && ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode))
                continue;
            errno = error;
            return files::systemError();
        }
        created << folder;
    }
    return {};
}

// One file of the batch on its way.
struct Staged {
    QByteArray folder;
    Descriptor opened;     // the folder, kept open while descriptors last
    QByteArray temporary;  // its name once created
    bool createdFolder = false;
};

// Raises the number of files this process may hold open towards `wanted`;
// returns how many more it may open.
std::size_t openFilesAllowed(std::size_t wanted)
{
    constexpr rlim_t kSpare = 64;  // for everything else the process opens
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted + kSpare) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted + kSpare
                                                         : std::min<rlim_t>(limit.rlim_max, wanted + kSpare);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur > kSpare * 2 ? std::size_t(limit.rlim_cur - kSpare * 2) : 0;
}

} // namespace

class Batch {
public:
    Batch(QString folder, const QString &fileName) : path_(std::move(folder)), fileName_(QFile::encodeName(fileName)) {}

    QString openRoot();
    QString stage(const QString &folder, const QByteArray &bytes);
    std::size_t size() const { return staged_.size(); }
    BatchOutcome commit();
    // Removes every temporary file, and every folder the batch created.
    void removeAll();

private:
    QString flushToDisk();
    std::optional<std::size_t> replaceAll(QString &why);
    void removeStaged(std::size_t from);
    Descriptor reopened(const Staged &staged, QString &why) const;

    QString path_;
    QByteArray fileName_;
    files::DepotLock lock_;  // held until the batch ends, where this user writes into a depot
    QStringList createdRoots_;
    Descriptor root_;
    std::vector<Staged> staged_;
    std::size_t keepOpen_ = 0;  // how many more folders may stay open
    std::size_t keptOpen_ = 0;
    std::size_t openFilesAsked_ = 0;
    bool createdLastFolder_ = false;
    mode_t umask_ = files::currentUmask();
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
    if (!why.isEmpty())
        return why;
    fileSystems_.emplace_back(device, Descriptor(::dup(root_.get())));
    // The output folder's lock guards every charger's folder in it, so that
    // no other writer mixes its files in or takes this run's for leftovers.
    lock_ = files::lockDepot(root_.get(), why);
    return why;
}

// Writes one file as a temporary beside its target.
QString Batch::stage(const QString &name, const QByteArray &bytes)
{
    Staged &staged = staged_.emplace_back();
    staged.folder = QFile::encodeName(name);
    QString why;
    bool missing = false;
    Descriptor folder;
    // Into a new depot every folder is new, over an earlier one none is: try
    // first what the previous file needed, which saves a system call per file.
    if (!createdLastFolder_)
        folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
    if (createdLastFolder_ || (!folder.valid() && missing)) {
        if (::mkdirat(root_.get(), staged.folder.constData(), kFolderMode) == 0)
            staged.createdFolder = true;
        else if (errno != EEXIST)
            return files::systemError();
        createdLastFolder_ = staged.createdFolder;
        folder = files::openChildFolder(root_.get(), staged.folder, why, missing);
    }
    if (!folder.valid())
        return why;
    files::Inherited inherited;
    if (!staged.createdFolder) {  // a new folder is empty, writable and beside the others
        dev_t device = 0;
        why = files::folderProblem(folder.get(), &device);
        if (why.isEmpty())
            why = files::targetProblem(folder.get(), fileName_, inherited);
        if (!why.isEmpty())
            return why;
        if (lock_.held())
            files::removeLeftoverTemporaries(folder.get(), fileName_);
        if (std::none_of(fileSystems_.begin(), fileSystems_.end(), [&](const auto &fs) { return fs.first == device; }))
            fileSystems_.emplace_back(device, Descriptor(::dup(folder.get())));
    }
    Descriptor written =
        files::writeTemporary(folder.get(), fileName_, inherited, umask_, bytes, staged.temporary, why);
    if (!written.valid())
        return why;
    if (::close(written.release()) != 0)
        return files::systemError();
    // More files come than were thought of: ask for room to keep their folders open too.
    if (keepOpen_ == 0 && staged_.size() > openFilesAsked_) {
        openFilesAsked_ = std::max<std::size_t>(1024, openFilesAsked_ * 2);
        const std::size_t allowed = openFilesAllowed(openFilesAsked_);
        keepOpen_ = allowed > keptOpen_ ? allowed - keptOpen_ : 0;
    }
    if (keepOpen_ > 0) {
        --keepOpen_;
        ++keptOpen_;
        staged.opened = std::move(folder);
    }
    return {};
}

// A staged file's folder: the one kept open, else opened anew, never through a link.
Descriptor Batch::reopened(const Staged &staged, QString &why) const
{
    if (staged.opened.valid())
        return Descriptor(::dup(staged.opened.get()));
    bool missing = false;
    return files::openChildFolder(root_.get(), staged.folder, why, missing);
}

// One flush of each file system: the temporary files before the renames, and
// the folders with their renames after them.
QString Batch::flushToDisk()
{
    for (const auto &[device, folder] : fileSystems_) {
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
        Staged &staged = staged_[i];
        const Descriptor folder = staged.opened.valid() ? std::move(staged.opened) : reopened(staged, why);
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
    for (std::size_t i = staged_.size(); i-- > from;) {
        const Staged &staged = staged_[i];
        QString why;
        if (const Descriptor folder = reopened(staged, why); folder.valid() && !staged.temporary.isEmpty())
            ::unlinkat(folder.get(), staged.temporary.constData(), 0);
        if (staged.createdFolder)
            ::unlinkat(root_.get(), staged.folder.constData(), AT_REMOVEDIR);
    }
}

void Batch::removeAll()
{
    if (root_.valid())
        removeStaged(0);
    staged_.clear();
    lock_.release();  // its file leaves the output folder empty again, if the batch created it
    for (qsizetype i = createdRoots_.size(); i-- > 0;)
        ::rmdir(QFile::encodeName(createdRoots_[i]).constData());
    createdRoots_.clear();
}

BatchOutcome Batch::commit()
{
    if (const QString why = flushToDisk(); !why.isEmpty()) {
        removeAll();
        return {BatchOutcome::Result::NothingChanged, std::nullopt, why};
    }
    QString why;
    if (const std::optional<std::size_t> failed = replaceAll(why)) {
        removeStaged(*failed);
        flushToDisk();  // what was replaced stays replaced
        return {BatchOutcome::Result::PartlyReplaced, failed, why};
    }
    if (why = flushToDisk(); !why.isEmpty())
        return {BatchOutcome::Result::NotOnDisk, std::nullopt, why};
    return {};
}

BatchSave::BatchSave(const QString &folder, const QString &fileName)
    : batch_(std::make_unique<Batch>(folder, fileName))
{
}

BatchSave::~BatchSave()
{
    abandon();
}

std::optional<BatchOutcome> BatchSave::add(const QString &folder, const QByteArray &bytes)
{
    if (failed_ || !batch_)
        return failed_;
    QString why;
    std::optional<std::size_t> failedFile;
    if (!opened_) {
        opened_ = true;
        why = batch_->openRoot();
    }
    if (why.isEmpty()) {
        failedFile = batch_->size();
        why = batch_->stage(folder, bytes);
    }
    if (why.isEmpty())
        return std::nullopt;
    abandon();
    failed_ = BatchOutcome{BatchOutcome::Result::NothingChanged, failedFile, why};
    return failed_;
}

BatchOutcome BatchSave::commit()
{
    if (failed_ || !batch_)
        return failed_.value_or(BatchOutcome{BatchOutcome::Result::NothingChanged, std::nullopt, {}});
    if (!opened_) {
        opened_ = true;
        if (const QString why = batch_->openRoot(); !why.isEmpty()) {
            abandon();
            return *(failed_ = BatchOutcome{BatchOutcome::Result::NothingChanged, std::nullopt, why});
        }
    }
    const BatchOutcome outcome = batch_->commit();
    batch_.reset();  // lets go of the folders and the lock
    return outcome;
}

void BatchSave::abandon()
{
    if (!batch_)
        return;
    batch_->removeAll();
    batch_.reset();
}
