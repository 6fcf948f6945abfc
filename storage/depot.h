// A depot as --fleet writes it: a folder holding one folder per charger,
// each with its configuration file. Every reader of a depot (--check,
// --to-fleet, the depot window) walks it here, the same way: the folder's
// names in order, through no link, every file opened relative to its open
// folder, never waiting on a FIFO or a device, never reading past a limit.
//
// How to use it:
//
//     QString why;
//     files::DepotOpening opening;
//     std::optional<files::Depot> depot = files::openDepot(path, opening, why);
//     if (!depot) ...;                       // NotAFolder, or Failed with `why`
//     files::walkDepot(*depot, kConfigFileMostBytes, [&](const files::ChargerVisit &visit) {
//         switch (visit.kind) { ... }        // visit.bytes for a Charger
//         return !cancelled;                 // false stops the walk
//     });
//
// or, a visit at a time (say a few hundred per turn of an event loop):
//
//     files::DepotWalk walk(*depot, kConfigFileMostBytes);
//     files::ChargerVisit visit;
//     while (walk.next(visit)) ...;
//
// The walk only reads: what the bytes mean is the reader's to judge
// (core/reading_back.h). It keeps no state but its own and prints nothing,
// so it may run on any thread, one walk per thread; the Depot must outlive
// it. A folder without a configuration file (or a plain file in the depot)
// is no charger and is not visited. Memory stays that of one charger's file,
// the visit's bytes keeping their room from one charger to the next.
#pragma once

#include "storage/folder_access.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace files {

// An opened depot and the names in it, listed once when it is opened.
struct Depot {
    QString path;                    // as the user named it
    Descriptor folder;
    std::vector<QByteArray> names;   // the entries, but "." and "..", in the order of their decoded names
    std::vector<unsigned char> types;  // each name's type as the listing tells it

    std::size_t entries() const { return names.size(); }
};

enum class DepotOpening { Opened, NotAFolder, Failed };

// The depot at `path`, listed; or empty, with `opening` saying why and, for
// Failed, `why` in the system's words.
std::optional<Depot> openDepot(const QString &path, DepotOpening &opening, QString &why);

// The depot at `path` with only `name` in it, not listed: for one charger
// read again. Empty, with `why` set, when its folder cannot be opened.
std::optional<Depot> openDepotOf(const QString &path, const QByteArray &name, QString &why);

// The path shown for `name` in the depot, and for its configuration file.
QString depotFolderPath(const Depot &depot, const QByteArray &name);
QString depotFilePath(const Depot &depot, const QByteArray &name);

// Why a charger's folder or file could not be read, as a depot's summary counts it.
enum class Unread { Permission, NotPlainFile, Link, Other };

// One charger of the depot, as the walk finds it.
struct ChargerVisit {
    enum class Kind {
        Charger,           // its configuration file, read whole: `bytes`
        LinkedFolder,      // a link to a folder holding a configuration file: not followed, nothing read
        UnreadableFolder,  // its folder cannot be looked at: `why`, `unread`
        UnreadableFile,    // its folder holds a configuration file that cannot be read: `why`, `unread`
        TooLarge,          // its configuration file passes the limit: refused, nothing past it read
    };
    Kind kind = Kind::Charger;
    QByteArray name;     // the folder's name as the file system holds it
    QString folderName;  // that name decoded, as shown
    QString folderPath;  // depotFolderPath
    QString filePath;    // depotFilePath
    QByteArray bytes;    // for Charger; empty else
    QString why;         // for UnreadableFolder and UnreadableFile, in the system's words; for LinkedFolder, that it is not followed
    Unread unread = Unread::Other;  // for UnreadableFolder and UnreadableFile
    std::size_t entry = 0;  // where the walk is among the depot's entries (Depot::entries), for progress

    bool unreadable() const { return kind == Kind::UnreadableFolder || kind == Kind::UnreadableFile; }
};

// The depot's chargers one at a time, each file read up to `mostBytes`.
class DepotWalk {
public:
    DepotWalk(const Depot &depot, qint64 mostBytes) : depot_(depot), mostBytes_(mostBytes) {}
    // The next charger into `visit`; false past the last.
    bool next(ChargerVisit &visit);
    // How many of the depot's entries were looked at so far.
    std::size_t entriesDone() const { return index_; }

private:
    const Depot &depot_;
    qint64 mostBytes_;
    std::size_t index_ = 0;
};

// Gives every charger of the depot to `visit`, in order, until it returns
// false. Whether the walk went to the end.
bool walkDepot(const Depot &depot, qint64 mostBytes, const std::function<bool(const ChargerVisit &)> &visit);

} // namespace files
