// Files reached through an opened folder, never through a link.
//
// A folder is opened once and every file in it is created, checked, renamed
// and removed relative to that open folder, with links below it refused
// rather than followed. A link swapped in between a check and a write
// therefore cannot lead a write anywhere else. What the safe save and the
// batch writer share.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <sys/stat.h>
#include <sys/types.h>

namespace files {

// An open file descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept : fd_(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// Why the last system call failed, in the system's words.
QString systemError();

// The folder at `path`, which the user named: links on the way to it are his
// to choose and are followed. Sets `why` on failure.
Descriptor openNamedFolder(const QString &path, QString &why);

// The folder `name` right inside `parent`, never through a link. On failure
// `why` says what stands there instead, and `missing` whether nothing does.
// The descriptor also reads the folder's entries.
Descriptor openChildFolder(int parent, const QByteArray &name, QString &why, bool &missing);

// Writers into a depot take turns by the depot's lock. A depot is the folder
// whose folders hold the chargers' files: a fleet run's output folder, and
// for a single save the folder above the one its file is in, so that a run
// and a save into one of its chargers' folders take the same lock. Its
// writers are those who may create files in it, and the lock is theirs
// alone: the file kDepotLockName in the depot, locked (flock) on a
// descriptor opened for writing. A writer creates it where it is missing,
// with the depot's owner and group and read and write permission for just
// those whom the depot lets write (0600 in a depot of mode 0755, 0660 in
// one of 0775), so that nobody else can open it, let alone lock it. The
// file lives only while a writer holds it: the holder removes it before it
// lets go, and the next writer takes and removes one that a killed writer
// left. Where this user may not create files (the folder above
// /home/alice/NorvoEVSEConfig, for alice) and finds no lock he may open,
// he writes into no depot of his, and takes no lock. Only the lock's holder
// may take temporary files in the depot's folders for the leftovers of a
// writer that ended, since a live one would hold the lock.
inline constexpr char kDepotLockName[] = ".oskel-wizard.lock";

// A depot's lock while it is held; see lockDepot.
class DepotLock {
public:
    DepotLock() = default;
    DepotLock(Descriptor depot, Descriptor file) : depot_(std::move(depot)), file_(std::move(file)) {}
    ~DepotLock() { release(); }
    DepotLock(DepotLock &&other) noexcept = default;
    DepotLock &operator=(DepotLock &&other) noexcept;
    DepotLock(const DepotLock &) = delete;
    DepotLock &operator=(const DepotLock &) = delete;

    bool held() const { return file_.valid(); }
    // Removes the lock file and lets go of the lock.
    void release();

private:
    Descriptor depot_;
    Descriptor file_;
};

// How long a writer waits for another writing into the same depot: 5
// seconds, or as many seconds (a fraction too, at most an hour) as the
// environment variable kLockWaitVariable says, so that a test need not wait
// that long to see a writer give up.
inline constexpr char kLockWaitVariable[] = "WIZARD_LOCK_WAIT_SECONDS";
std::chrono::milliseconds lockPatience();

// Takes the lock of the depot `depot`, waiting up to lockPatience() for another
// writer. Held once taken; not held with `why` empty where this user writes
// no depot; else not held, with `why` set. The lock ends with the
// descriptor, however the process ends.
DepotLock lockDepot(int depot, QString &why);

// The lock of the depot above `folder`, taken as lockDepot does.
DepotLock lockDepotAbove(int folder, QString &why);

// Whether two descriptors stand for the same file or folder (device and inode).
bool sameFile(int a, int b);

// The system lets an administrator write whatever the permission bits say,
// and a rename would replace a read-only file without writing to it at all.
// A file or folder without any write permission bit counts as read-only for
// everybody, as the read-only attribute does on Windows. Empty when `folder`
// may take new files, else why not. Sets `device` to the file system it is on.
QString folderProblem(int folder, dev_t *device = nullptr);

// What a file's replacement takes over from it.
struct Inherited {
    mode_t mode = S_IRUSR | S_IWUSR;  // a new file's: it holds pass phrases
    uid_t owner = uid_t(-1);          // -1: a new file is the running user's
    gid_t group = gid_t(-1);
};

// Empty when `name` in `folder` is missing or a plain file this user may
// replace; `inherited` is then what its replacement gets: the old file's
// permissions, owner and group, or a new file's. Otherwise why it may not be
// replaced.
QString targetProblem(int folder, const QByteArray &name, Inherited &inherited);

// Temporary files are named after their target and one recognisable
// pattern, so that those a killed run left behind can be found.
bool isTemporaryOf(const QByteArray &entry, const QByteArray &target);

// Removes the temporary files of `target` that an earlier run left in
// `folder`; only while holding the lock that guards them (see lockDepot).
void removeLeftoverTemporaries(int folder, const QByteArray &target);

// The process's umask, which takes permission bits away from new files.
mode_t currentUmask();

// Creates a new temporary file for `target` in `folder` with what it
// inherits: its mode whatever the `umask` (the current one), its owner and
// group where this process may give them (an administrator may, a user only
// a group he is in). Sets `temporary` to its name, also on a failure after it
// was created (the caller removes it). The descriptor is returned open,
// invalid on failure with `why` set.
Descriptor createTemporary(int folder, const QByteArray &target, const Inherited &inherited, mode_t umask,
                           QByteArray &temporary, QString &why);

// Writes all of `bytes` to `fd`; false, with errno set, when it cannot.
bool writeAll(int fd, QByteArrayView bytes);

// createTemporary, then `bytes` written to it.
Descriptor writeTemporary(int folder, const QByteArray &target, const Inherited &inherited, mode_t umask,
                          const QByteArray &bytes, QByteArray &temporary, QString &why);

} // namespace files
