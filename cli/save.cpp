#include "cli/save.h"

#include "core/save_file.h"

namespace cli {

// The window's own save: all or nothing, a new file readable and writable by
// its owner only, never over a folder, a link or a read-only file.
QString saveConfiguration(const QString &path, const QByteArray &bytes)
{
    const std::unique_ptr<QSaveFile> file = openForReplacement(path);
    if (!file)
        return QStringLiteral("it is a folder, a link or a read-only file, or its folder is not writable");
    if (!writeAndCommit(*file, bytes))
        return QStringLiteral("the write failed (%1); an earlier file of that name is unchanged")
            .arg(file->errorString());
    return {};
}

} // namespace cli
