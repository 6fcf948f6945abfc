// A fleet run of the built program caught in the middle: its temporary
// files written, its lock on the depot held, nothing renamed yet. For what
// other writers do meanwhile.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>

// The temporary files standing in a charger's folder.
inline QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("NorvoEVSEConfig.partial-*")}, QDir::Files | QDir::Hidden);
}

// Starts `--fleet depot.csv --output out` in `workingFolder` and stops it
// (SIGSTOP) once the temporary file of its first charger, in `firstFolder`,
// stands beside its target. The caller lets it go on with SIGCONT.
inline bool startAndStopMidRun(QProcess &run, const QString &workingFolder, const QString &firstFolder)
{
    run.setWorkingDirectory(workingFolder);
    run.start(QStringLiteral(OSKEL_WIZARD_BINARY), {"--fleet", "depot.csv", "--output", "out"});
    if (!run.waitForStarted(-1))
        return false;
    const QDeadlineTimer patience(std::chrono::minutes(1));
    while (temporariesIn(firstFolder).isEmpty() && !patience.hasExpired()) {
    }
    return ::kill(pid_t(run.processId()), SIGSTOP) == 0 && temporariesIn(firstFolder).size() == 1;
}
