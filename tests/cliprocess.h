// Running the built oskel-wizard as a user runs it from a shell: a process
// with arguments, standard input, a working folder, and no display at all.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

struct WizardRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QStringList errLines() const { return QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts); }
    QStringList outLines() const { return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts); }
};

inline constexpr int kLongestRunMs = 5 * 60 * 1000;

// Runs the program (the built one, or `program`) to its end; fails the test
// when it crashes. `settings` ("NAME=value") are added to the environment.
inline WizardRun runWizard(const QStringList &arguments, const QString &workingFolder = QString(),
                           const QByteArray &input = QByteArray(), const QStringList &settings = {},
                           const QString &program = QStringLiteral(OSKEL_WIZARD_BINARY))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(display));
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        QTest::qFail("oskel-wizard did not start", __FILE__, __LINE__);
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    // Generous even under the sanitizers: a run that hangs fails the test
    // instead of holding up the whole suite.
    if (!process.waitForFinished(kLongestRunMs)) {
        process.kill();
        process.waitForFinished(-1);
        QTest::qFail("oskel-wizard did not finish: it hangs", __FILE__, __LINE__);
        return {};
    }
    WizardRun run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit) {
        QTest::qFail(qPrintable(QStringLiteral("oskel-wizard crashed: ") + QString::fromUtf8(run.err)),
                     __FILE__, __LINE__);
        return run;
    }
    run.exitCode = process.exitCode();
    return run;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under a folder, by its path below it, with its bytes.
inline QMap<QString, QByteArray> filesOf(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        tree.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return tree;
}

// Lines joined as an answers file.
inline QByteArray answersOf(const QStringList &lines)
{
    return (lines.join(u'\n') + u'\n').toUtf8();
}
