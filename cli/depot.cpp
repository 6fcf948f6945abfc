/*
 * Lists a depot folder and reads the configuration files in the chargers' folders below it.
 * openDepot() opens the folder and fills two sorted lists, names and types, that share one index.
 * depotEntry() decides by that index what an entry is, and readChargerFile() then reads an entry
 * of kind Charger. Such an entry carries either an open file with its size, found the quick way,
 * or an open folder, and readChargerFile() chooses its path by whether the file is there. Failures
 * to read come back as a text with an Unread reason.
 */
#include "cli/depot.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "platform/input_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// The names in `folder`, but "." and "..".
bool folderEntries(int folder, std::vector<QByteArray> &entries, std::vector<unsigned char> &types, QString &why)
{
    // fdopendir() takes over the descriptor and closedir() closes it, so a copy is given and the
    // caller's own stays open. The copy shares its read position with the original, hence the
    // rewind, without which a second listing could come out empty.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!listing) {
        why = files::systemError();
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    ::rewinddir(listing);
    for (;;) {
        // readdir() returns null both at the end and on failure. Only errno tells the two apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent *entry = ::readdir(listing);
        if (!entry)
            break;
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
            entries.emplace_back(name);
            types.push_back(entry->d_type);
        }
    }
    // Kept because closedir() may change errno.
    const int failure = errno;
    ::closedir(listing);
    if (failure != 0) {
        errno = failure;
        why = files::systemError();
        return false;
    }
    return true;
}

Unread unreadOf(int error)
{
    return error == EACCES || error == EPERM ? Unread::Permission : Unread::Other;
}

// Reads a plain file of known size whole, mostly in one read (of one byte
// more than its size, to see that it did not grow). False when it is not
// that simple (it grew, it is too large, its file system asks to wait or
// fails), for the general reading to say why.
bool readKnownSize(int fd, qint64 size, QByteArray &bytes)
{
    if (size > mostBytesOf(InputKind::ConfigurationFile))
        return false;
    // For a size of 100 the buffer has 101 bytes: reading that stops at 100 is complete, and
    // filling all 101 shows that the file grew. A file that shrank ends with a read of 0 bytes and
    // is taken at its shorter length.
    bytes.resize(qsizetype(size) + 1);
    qsizetype used = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + used, std::size_t(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // Short of the byte past its size: at its end.
        if (got == 0 || used + got == qsizetype(size)) {
            bytes.truncate(used + got);
            return true;
        }
        used += got;
        if (used == bytes.size())
            return false;
    }
}

} // namespace

std::optional<Depot> openDepot(const QString &path, const char *mode, int &exitCode)
{
    QString why;
    Depot depot{path, files::openNamedFolder(path, why), {}, {}};
    // Holds for every early return below; ExitOk is set only once the lists are complete.
    exitCode = ExitFileError;
    if (!depot.folder.valid() && QFileInfo::exists(path) && !QFileInfo(path).isDir()) {
        printError(QStringLiteral("oskel-wizard: %1 is not a folder; --%2 reads a folder that "
                                  "holds one folder per charger").arg(shownPath(path), QLatin1String(mode)));
        return std::nullopt;
    }
    if (!depot.folder.valid() || !folderEntries(depot.folder.get(), depot.names, depot.types, why)) {
        printError(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(shownPath(path), why));
        printNothingWritten();
        return std::nullopt;
    }
    // Decoded once, not at every comparison.
    struct Keyed {
        QString decoded;
        QByteArray name;
        unsigned char type;
    };
    // Names and types are sorted together, since depotEntry() looks both up by one index. The
    // names are moved out here and back below.
    std::vector<Keyed> keyed;
    keyed.reserve(depot.names.size());
    for (std::size_t i = 0; i < depot.names.size(); ++i)
        keyed.push_back({QFile::decodeName(depot.names[i]), std::move(depot.names[i]), depot.types[i]});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.decoded < b.decoded; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        depot.names[i] = std::move(keyed[i].name);
        depot.types[i] = keyed[i].type;
    }
    exitCode = ExitOk;
    return depot;
}

DepotEntry depotEntry(const Depot &depot, std::size_t index)
{
    DepotEntry entry;
    const QByteArray &name = depot.names[index];
    const int folder = depot.folder.get();
    // The type from the listing saves a look at the entry itself. When the quick open fails,
    // control falls through to the slower steps, which find out why.
    if (depot.types[index] == DT_DIR) {
        // A charger's plain file, reached through no link, needs no look on the way.
        const platform::InputFile input =
            platform::openPlainFileBelow(folder, (name + '/' + kConfigFileName).constData());
        if (input.status == platform::InputFile::Status::Opened) {
            entry.kind = DepotEntry::Kind::Charger;
            entry.file = files::Descriptor(input.fd);
            entry.fileSize = input.size;
            return entry;
        }
    } else if (depot.types[index] != DT_UNKNOWN && depot.types[index] != DT_LNK) {
        return entry;  // neither a folder nor a link
    }
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        entry.unread = unreadOf(errno);
        entry.why = files::systemError();
        entry.kind = DepotEntry::Kind::Unreadable;
        return entry;
    }
    if (S_ISLNK(status.st_mode)) {
        struct stat target {};
        const QByteArray configFile = name + '/' + kConfigFileName;
        // Links are followed this time: a link becomes a LinkedFolder only when a configuration
        // file can be reached through it. Other links keep the kind the entry began with.
        if (::fstatat(folder, configFile.constData(), &target, 0) == 0)
            entry.kind = DepotEntry::Kind::LinkedFolder;
        return entry;
    }
    if (!S_ISDIR(status.st_mode))
        return entry;
    bool missing = false;
    entry.folder = files::openChildFolder(folder, name, entry.why, missing);
    if (!entry.folder.valid()) {
        entry.unread = unreadOf(errno);
        // A folder reported as missing is not marked Unreadable.
        if (!missing)
            entry.kind = DepotEntry::Kind::Unreadable;
        return entry;
    }
    // Only presence is checked. A link or a special file of this name still makes the entry a
    // charger, and readChargerFile() then reports what stands in the way.
    if (::fstatat(entry.folder.get(), kConfigFileName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {  // else not a charger's folder
            entry.unread = unreadOf(errno);
            entry.why = files::systemError();
            entry.kind = DepotEntry::Kind::Unreadable;
        }
        // Released here, so that among the folders opened above only a charger's stays open with
        // its entry.
        entry.folder.reset();
        return entry;
    }
    entry.kind = DepotEntry::Kind::Charger;
    return entry;
}

QString depotFolderPath(const Depot &depot, const QByteArray &name)
{
    QString path = depot.path;
    // The paths depot and depot/ both give depot/A for an entry named A.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QFile::decodeName(name);
}

QString depotFilePath(const Depot &depot, const QByteArray &name)
{
    return depotFolderPath(depot, name) + u'/' + QLatin1String(kConfigFileName);
}

ReadResult readChargerFile(const DepotEntry &charger, QByteArray &bytes, QString &error, Unread &unread)
{
    if (charger.file.valid()) {
        const int fd = charger.file.get();
        if (readKnownSize(fd, charger.fileSize, bytes))
            return ReadResult::Read;
        // Read again from the start, as any input is read, blocking.
        const int flags = ::fcntl(fd, F_GETFL);
        // The quick attempt may have moved the position, so it goes back to 0. With O_NONBLOCK
        // cleared, a read waits instead of failing with EAGAIN. The descriptor stays with the
        // entry and is not closed here.
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
            unread = unreadOf(errno);
            error = files::systemError();
            return ReadResult::Failed;
        }
        const ReadResult result = readOpenedInput(fd, InputKind::ConfigurationFile, bytes, error);
        if (result == ReadResult::Failed)
            unread = unreadOf(errno);
        return result;
    }
    const platform::InputFile input = platform::openInputFileIn(charger.folder.get(), kConfigFileName);
    switch (input.status) {
    case platform::InputFile::Status::Opened:
        break;
    case platform::InputFile::Status::Link:
        unread = Unread::Link;
        error = input.why;
        return ReadResult::Failed;
    case platform::InputFile::Status::NotPlainFile:
        unread = Unread::NotPlainFile;
        error = input.why;
        return ReadResult::Failed;
    // The file may have gone since depotEntry() found it.
    case platform::InputFile::Status::Missing:
    case platform::InputFile::Status::Failed:
        unread = unreadOf(input.error);
        error = input.why;
        return ReadResult::Failed;
    }
    const ReadResult result = readOpenedInput(input.fd, InputKind::ConfigurationFile, bytes, error);
    // Saved before close(), which may change errno; unreadOf() needs the value left by the
    // reading.
    const int failure = errno;
    ::close(input.fd);
    if (result == ReadResult::Failed)
        unread = unreadOf(failure);
    return result;
}

} // namespace cli
