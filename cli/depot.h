// A depot as --fleet writes it: a folder holding one folder per charger,
// each with its configuration file. --to-fleet and --check walk it the same
// way: the folder's names in order, through no link, every file opened
// relative to its open folder.
#pragma once

#include "cli/text_input.h"
#include "storage/folder_access.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace cli {

struct Depot {
    QString path;                    // as the user named it
    files::Descriptor folder;
    std::vector<QByteArray> names;   // the entries, but "." and "..", in the order of their decoded names
    std::vector<unsigned char> types;  // each name's type as the listing tells it (DT_DIR, DT_UNKNOWN, ...)
};

// The depot at `path`, or, said on standard error with nothing written,
// the exit code for why it cannot be read. `mode` names the option in the
// message for a path that is not a folder.
std::optional<Depot> openDepot(const QString &path, const char *mode, int &exitCode);

// Why a charger's file could not be read, as the summary of a depot counts it.
enum class Unread { Permission, NotPlainFile, Link, Other };

// What stands at one name in the depot.
struct DepotEntry {
    enum class Kind {
        Other,        // no charger's folder: a file, or a folder without a configuration file
        Charger,      // a folder holding a configuration file (of whatever kind)
        LinkedFolder, // a link to a folder that holds one
        Unreadable,   // the folder or its file cannot be looked at: `why`
    };
    Kind kind = Kind::Other;
    QString why;
    Unread unread = Unread::Other;  // for Unreadable
    files::Descriptor folder;  // the charger's folder, open, for Charger, or else
    files::Descriptor file;    // its plain configuration file, open
    qint64 fileSize = 0;       // that file's size when it was opened
};

// What stands at the depot's `index`th name.
DepotEntry depotEntry(const Depot &depot, std::size_t index);

// The path shown for `name` in the depot, and for its configuration file.
QString depotFolderPath(const Depot &depot, const QByteArray &name);
QString depotFilePath(const Depot &depot, const QByteArray &name);

// Reads the configuration file in the charger's open folder, never through a
// link and without waiting on a FIFO or a device. On failure says why in
// `error` and which kind of failure in `unread`.
ReadResult readChargerFile(const DepotEntry &charger, QByteArray &bytes, QString &error, Unread &unread);

} // namespace cli
