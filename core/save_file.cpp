/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target.
 * openForReplacement judges the folder and target and hands back the open folder, which
 * writeAndCommit then works in by descriptor, not by path. The startup directory is kept
 * separately, for resolving relative names.
 */
#include "core/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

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

// Qt runs this while the application object is being constructed, so later changes of the current
// directory do not count.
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
    // QDir::filePath() returns an absolute fileName unchanged.
    return directory.isEmpty() ? fileName : QDir(directory).filePath(fileName);
}

ReplacementFile::ReplacementFile(files::Descriptor folder, QByteArray name, mode_t mode)
    : folder_(std::move(folder)), name_(std::move(name)), mode_(mode)
{
}

bool inExistingFolder(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

namespace {

// The folder of `path`, opened, with `problem` set when the file in it may
// not be replaced.
files::Descriptor judgedFolder(const QString &path, QByteArray &name, mode_t &mode, QString &problem)
{
    const QFileInfo target(path);
    files::Descriptor folder = files::openNamedFolder(target.absolutePath(), problem);
    name = QFile::encodeName(target.fileName());
    // Each check runs only if the one before found nothing, so the first problem is the one
    // reported.
    if (problem.isEmpty())
        problem = files::folderProblem(folder.get());
    if (problem.isEmpty())
        problem = files::targetProblem(folder.get(), name, mode);
    return folder;
}

} // namespace

std::unique_ptr<ReplacementFile> openForReplacement(const QString &path, QString *why)
{
    QString problem;
    QByteArray name;
    mode_t mode = 0;
    files::Descriptor folder = judgedFolder(path, name, mode, problem);
    if (!problem.isEmpty()) {
        if (why)
            *why = problem;
        return nullptr;
    }
    // Done only once the target has passed; replacementProblem makes the same checks but removes
    // nothing.
    files::removeLeftoverTemporaries(folder.get(), name);
    return std::make_unique<ReplacementFile>(std::move(folder), name, mode);
}

QString replacementProblem(const QString &path)
{
    QString problem;
    QByteArray name;
    mode_t mode = 0;
    judgedFolder(path, name, mode, problem);
    return problem;
}

bool writeAndCommit(ReplacementFile &file, const QByteArray &bytes, QString *why)
{
    const int folder = file.folder_.get();
    QByteArray temporary;
    QString problem;
    const files::Descriptor written =
        files::writeTemporary(folder, file.name_, file.mode_, files::currentUmask(), bytes, temporary, problem);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (written.valid() && ::fdatasync(written.get()) != 0)
        problem = files::systemError();
    if (problem.isEmpty() && ::renameat(folder, temporary.constData(), folder, file.name_.constData()) != 0)
        problem = files::systemError();
    if (!problem.isEmpty()) {
        // The name is empty when there is no temporary file to remove.
        if (!temporary.isEmpty())
            ::unlinkat(folder, temporary.constData(), 0);
        if (why)
            *why = problem;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (::fsync(folder) != 0) {
        if (why)
            *why = files::systemError();
        return false;
    }
    return true;
}
