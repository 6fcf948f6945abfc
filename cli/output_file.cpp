#include "cli/output_file.h"

#include "core/save_file.h"

namespace cli {

// The window's own save: all or nothing, a new file readable and writable by
// its owner only, never over a folder, through a link or over a read-only file.
QString saveConfiguration(const QString &path, const QByteArray &bytes)
{
    QString why;
    const std::unique_ptr<ReplacementFile> file = openForReplacement(path, &why);
    if (!file)
        return why;
    if (!writeAndCommit(*file, bytes, &why))
        return QStringLiteral("the write failed (%1); an earlier file of that name is unchanged").arg(why);
    return {};
}

} // namespace cli
