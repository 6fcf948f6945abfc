// The program run on hostile workbooks (packed by tests/hostile_workbooks.py)
// with its peak memory and processor time as the kernel counts them (wait4).
#pragma once

#include "cliprocess.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hostile_workbook {

inline constexpr char kPython[] = "/usr/bin/python3";

// Generous bounds: a hostile workbook is refused within 100 MiB and 12 s of
// processor time. The slowest case, 20 million empty rows, takes 1.5 to 3.5 s
// on a shared machine; what the bound tells is a bounded run from a runaway
// one, which unpacked rows for minutes, not how quick the reader is (the
// hostile-input benchmark measures that). Under the sanitizers the memory says less: AddressSanitizer
// keeps up to 256 MiB of freed blocks in its quarantine, besides its shadow,
// so a run that frees a small row a million times peaks near 460 MiB there
// and at 12 MiB without it. What the bound tells there is a bounded run from
// a runaway one, which took gigabytes.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kMostPeakKiB = 768 * 1024;
inline constexpr double kMostCpuSeconds = 40;
#else
inline constexpr qint64 kMostPeakKiB = 100 * 1024;
inline constexpr double kMostCpuSeconds = 12;
#endif
// A run past these is stopped: it has failed already.
inline constexpr qint64 kStopAboveKiB = 4 * kMostPeakKiB;
inline constexpr qint64 kStopAfterMs = qint64(10 * 1000 * kMostCpuSeconds);

struct MeasuredRun {
    int exitCode = -1;  // -1: stopped or crashed
    QByteArray err;
    qint64 peakKiB = 0;
    double cpuSeconds = 0;
    QString stopped;  // why it was stopped
};

inline qint64 residentKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The program run on `arguments` in `folder`, its standard error kept in a
// file; its peak memory and processor time as the kernel counted them.
inline MeasuredRun runMeasured(const QStringList &arguments, const QString &folder)
{
    const QByteArray program = QByteArrayLiteral(OSKEL_WIZARD_BINARY);
    const QByteArray errPath = QFile::encodeName(folder + QStringLiteral("/stderr.txt"));
    const QByteArray where = QFile::encodeName(folder);
    QList<QByteArray> words{program};
    for (const QString &argument : arguments)
        words << argument.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (err < 0 || null < 0 || ::chdir(where.constData()) != 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0
            || ::dup2(err, 2) < 0) {
            ::_exit(127);
        }
        ::execv(program.constData(), argv.data());
        ::_exit(127);
    }
    MeasuredRun run;
    if (pid < 0)
        return run;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (const qint64 rss = residentKiB(pid); rss > kStopAboveKiB)
            run.stopped = QStringLiteral("stopped at %1 MiB").arg(rss / 1024);
        else if (clock.elapsed() > kStopAfterMs)
            run.stopped = QStringLiteral("stopped after %1 s").arg(clock.elapsed() / 1000);
        if (!run.stopped.isEmpty()) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        QThread::msleep(10);
    }
    run.peakKiB = usage.ru_maxrss;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (run.stopped.isEmpty() && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.err = readFile(folder + QStringLiteral("/stderr.txt"));
    return run;
}

} // namespace hostile_workbook
