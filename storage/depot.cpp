#include "storage/depot.h"

#include "core/config_file.h"
#include "platform/input_file.h"
#include "storage/bounded_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// The names in `folder`, but "." and "..".
bool folderEntries(int folder, std::vector<QByteArray> &entries, std::vector<unsigned char> &types, QString &why)
{
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!listing) {
        why = systemError();
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    ::rewinddir(listing);
    for (;;) {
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
    const int failure = errno;
    ::closedir(listing);
    if (failure != 0) {
        errno = failure;
        why = systemError();
        return false;
    }
    return true;
}

Unread unreadOf(int error)
{
    return error == EACCES || error == EPERM ? Unread::Permission : Unread::Other;
}

// What stands at one name in the depot, before its file is read.
struct Entry {
    enum class Kind { Other, Charger, LinkedFolder, Unreadable };
    Kind kind = Kind::Other;  // Other: no charger's folder (a file, or a folder without a configuration file)
    QString why;
    Unread unread = Unread::Other;
    Descriptor folder;  // the charger's folder, open, for Charger, or else
    Descriptor file;    // its plain configuration file, open (and non-blocking)
    qint64 fileSize = 0;
};

Entry entryAt(const Depot &depot, std::size_t index)
{
    Entry entry;
    const QByteArray &name = depot.names[index];
    const int folder = depot.folder.get();
    if (depot.types[index] == DT_DIR) {
        // A charger's plain file, reached through no link, needs no look on the way.
        const platform::InputFile input =
            platform::openPlainFileBelow(folder, (name + '/' + kConfigFileName).constData());
        if (input.status == platform::InputFile::Status::Opened) {
            entry.kind = Entry::Kind::Charger;
            entry.file = Descriptor(input.fd);
            entry.fileSize = input.size;
            return entry;
        }
    } else if (depot.types[index] != DT_UNKNOWN && depot.types[index] != DT_LNK) {
        return entry;  // neither a folder nor a link
    }
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        entry.unread = unreadOf(errno);
        entry.why = systemError();
        entry.kind = Entry::Kind::Unreadable;
        return entry;
    }
    if (S_ISLNK(status.st_mode)) {
        struct stat target {};
        const QByteArray configFile = name + '/' + kConfigFileName;
        if (::fstatat(folder, configFile.constData(), &target, 0) == 0)
            entry.kind = Entry::Kind::LinkedFolder;
        return entry;
    }
    if (!S_ISDIR(status.st_mode))
        return entry;
    bool missing = false;
    entry.folder = openChildFolder(folder, name, entry.why, missing);
    if (!entry.folder.valid()) {
        entry.unread = unreadOf(errno);
        if (!missing)
            entry.kind = Entry::Kind::Unreadable;
        return entry;
    }
    if (::fstatat(entry.folder.get(), kConfigFileName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {  // else not a charger's folder
            entry.unread = unreadOf(errno);
            entry.why = systemError();
            entry.kind = Entry::Kind::Unreadable;
        }
        entry.folder.reset();
        return entry;
    }
    entry.kind = Entry::Kind::Charger;
    return entry;
}

// Reads a plain file of known size whole, mostly in one read (of one byte
// more than its size, to see that it did not grow). False when it is not
// that simple (it grew, it is too large, its file system asks to wait or
// fails), for the general reading to say why.
bool readKnownSize(int fd, qint64 size, qint64 mostBytes, QByteArray &bytes)
{
    if (size > mostBytes)
        return false;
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

Unread unreadOf(ReadStatus status, int error)
{
    switch (status) {
    case ReadStatus::Link:
        return Unread::Link;
    case ReadStatus::NotPlainFile:
        return Unread::NotPlainFile;
    default:
        return unreadOf(error);
    }
}

// Reads the configuration file of the charger at `entry` into `visit`,
// never through a link and without waiting on a FIFO or a device.
void readChargerFile(Entry &entry, qint64 mostBytes, ChargerVisit &visit)
{
    if (entry.file.valid() && readKnownSize(entry.file.get(), entry.fileSize, mostBytes, visit.bytes))
        return;
    BoundedInput input(mostBytes);
    // Else read again from the start, as any input is read, blocking.
    ReadStatus status = entry.file.valid() ? input.openFrom(std::move(entry.file))
                                           : input.openIn(entry.folder.get(), kConfigFileName);
    if (status == ReadStatus::Read)
        status = input.readAll(visit.bytes);
    if (status == ReadStatus::Read)
        return;
    visit.bytes.clear();
    if (status == ReadStatus::TooLarge) {
        visit.kind = ChargerVisit::Kind::TooLarge;
        return;
    }
    visit.kind = ChargerVisit::Kind::UnreadableFile;
    visit.why = input.why();
    visit.unread = unreadOf(status, input.error());
}

} // namespace

std::optional<Depot> openDepot(const QString &path, DepotOpening &opening, QString &why)
{
    Depot depot{path, openNamedFolder(path, why), {}, {}};
    if (!depot.folder.valid() && QFileInfo::exists(path) && !QFileInfo(path).isDir()) {
        opening = DepotOpening::NotAFolder;
        return std::nullopt;
    }
    if (!depot.folder.valid() || !folderEntries(depot.folder.get(), depot.names, depot.types, why)) {
        opening = DepotOpening::Failed;
        return std::nullopt;
    }
    // Decoded once, not at every comparison.
    struct Keyed {
        QString decoded;
        QByteArray name;
        unsigned char type;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(depot.names.size());
    for (std::size_t i = 0; i < depot.names.size(); ++i)
        keyed.push_back({QFile::decodeName(depot.names[i]), std::move(depot.names[i]), depot.types[i]});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.decoded < b.decoded; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        depot.names[i] = std::move(keyed[i].name);
        depot.types[i] = keyed[i].type;
    }
    opening = DepotOpening::Opened;
    return depot;
}

std::optional<Depot> openDepotOf(const QString &path, const QByteArray &name, QString &why)
{
    Depot depot{path, openNamedFolder(path, why), {name}, {DT_UNKNOWN}};
    if (!depot.folder.valid())
        return std::nullopt;
    return depot;
}

QString depotFolderPath(const Depot &depot, const QByteArray &name)
{
    QString path = depot.path;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QFile::decodeName(name);
}

QString depotFilePath(const Depot &depot, const QByteArray &name)
{
    return depotFolderPath(depot, name) + u'/' + QLatin1String(kConfigFileName);
}

bool DepotWalk::next(ChargerVisit &visit)
{
    while (index_ < depot_.names.size()) {
        const std::size_t index = index_++;
        Entry entry = entryAt(depot_, index);
        if (entry.kind == Entry::Kind::Other)
            continue;
        const QByteArray &name = depot_.names[index];
        visit.name = name;
        visit.folderName = QFile::decodeName(name);
        visit.folderPath = depotFolderPath(depot_, name);
        visit.filePath = visit.folderPath + u'/' + QLatin1String(kConfigFileName);
        visit.why.clear();
        visit.unread = entry.unread;
        visit.entry = index;
        switch (entry.kind) {
        case Entry::Kind::Other:  // passed over above
        case Entry::Kind::LinkedFolder:
            visit.kind = ChargerVisit::Kind::LinkedFolder;
            visit.why = QStringLiteral("its folder is a link, which is not followed");
            visit.bytes.clear();
            break;
        case Entry::Kind::Unreadable:
            visit.kind = ChargerVisit::Kind::UnreadableFolder;
            visit.why = entry.why;
            visit.bytes.clear();
            break;
        case Entry::Kind::Charger:
            visit.kind = ChargerVisit::Kind::Charger;
            readChargerFile(entry, mostBytes_, visit);
            break;
        }
        return true;
    }
    return false;
}

bool walkDepot(const Depot &depot, qint64 mostBytes, const std::function<bool(const ChargerVisit &)> &visit)
{
    DepotWalk walk(depot, mostBytes);
    ChargerVisit charger;
    while (walk.next(charger)) {
        if (!visit(charger))
            return false;
    }
    return true;
}

} // namespace files
