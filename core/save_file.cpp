#include "core/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString &capturedStartupDirectory()
{
    static QString directory;
    return directory;
}

void captureStartupDirectory()
{
    capturedStartupDirectory() = QDir::currentPath();
}

} // namespace

bool writable(const QFileInfo &entry)
{
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return entry.isWritable() && (entry.permissions() & anyWrite);
}

Q_COREAPP_STARTUP_FUNCTION(captureStartupDirectory)

QString startupDirectory()
{
    QString &directory = capturedStartupDirectory();
    if (directory.isEmpty())  // no application object yet
        directory = QDir::currentPath();
    return directory;
}

QString startupPath(const QString &fileName)
{
    const QString directory = startupDirectory();
    return directory.isEmpty() ? fileName : QDir(directory).filePath(fileName);
}

std::unique_ptr<QSaveFile> openForReplacement(const QString &path)
{
    const QFileInfo target(path);
    // A link could lead the pass phrases anywhere, even over a system file;
    // the configuration file is always a plain file of its own.
    if (target.isSymLink())
        return nullptr;
    const bool existed = target.exists();
    if (existed && (!target.isFile() || !writable(target)))
        return nullptr;
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir() || !writable(folder))
        return nullptr;

    auto file = std::make_unique<QSaveFile>(path);
    file->setDirectWriteFallback(false);  // never truncate the old file in place
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    if (!existed && !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file->cancelWriting();
        file->commit();  // removes the temporary file
        return nullptr;
    }
    return file;
}

bool writeAndCommit(QSaveFile &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();  // removes the temporary file
        return false;
    }
    return file.commit();
}
