// What a folder holds, as the system keeps it, links not followed: for
// comparing a folder before and after a run that must change nothing.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include <sys/stat.h>

// Every entry below a folder, by its path below it: its kind and permission
// bits, and a file's bytes or where a link points.
using Tree = QMap<QString, QByteArray>;

inline Tree treeOf(const QString &folder)
{
    Tree tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        QByteArray entry = QByteArray::number(status.st_mode, 8);
        if (S_ISLNK(status.st_mode)) {
            entry += " -> " + QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            entry += ' ' + (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
        tree.insert(QDir(folder).relativeFilePath(path), entry);
    }
    return tree;
}
