#include "cli/save.h"

#include "core/save_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace cli {

QString makeFolders(const QString &path)
{
    const QString target = QDir(path).absolutePath();
    QStringList missing;
    for (QString folder = target; !QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink();
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString &folder : missing) {
        const QFileInfo above(QFileInfo(folder).path());
        if (above.isDir() && !writable(above))
            return QStringLiteral("%1 is read-only").arg(QDir::toNativeSeparators(above.filePath()));
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0 && errno != EEXIST)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!QFileInfo(target).isDir())
        return QStringLiteral("it is not a folder");
    return {};
}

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
