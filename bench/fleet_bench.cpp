// How long a durable --fleet run of 10,000 chargers takes, against the floor:
// a plain loop that writes the same bytes into the same folder layout and
// then calls sync() once. Both are measured side by side, round by round:
// into an empty output folder, and over the depot that the round before
// wrote (the fleet replacing every file, the loop truncating and rewriting
// each in place).
//
//   cmake --build build --target fleet_bench && build/fleet_bench [rows]
//
// The fleet is timed as a user meets it: the whole oskel-wizard process,
// reading and checking the CSV, composing every file and saving them all or
// nothing. Two more plain loops time the two ways of making a batch durable
// at once: one syncfs(), or fdatasync() on each file after all are written.
#include "bench/benchmark_sheet.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 3;

// The files a fleet run wrote: their paths below the output folder and bytes.
struct Depot {
    std::vector<QByteArray> folders;
    std::vector<QByteArray> files;
};

Depot depotIn(const QString &output)
{
    Depot depot;
    QDirIterator it(output, {QStringLiteral("NorvoEVSEConfig")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        depot.folders.push_back(QFile::encodeName(QDir(output).relativeFilePath(QFileInfo(file).path())));
        depot.files.push_back(file.readAll());
    }
    return depot;
}

enum class Start { Empty, OverEarlierDepot };

void prepare(const QString &output, Start start)
{
    if (start == Start::Empty)
        QDir(output).removeRecursively();
    ::sync();  // each timing starts with nothing left to flush of its own
}

double fleetSeconds(const QString &folder, const QString &output, Start start)
{
    prepare(output, start);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(OSKEL_WIZARD_BINARY),
                  {QStringLiteral("--fleet"), QStringLiteral("fleet.csv"), QStringLiteral("--output"), output});
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (process.exitCode() != 0)
        qFatal("oskel-wizard --fleet failed: %s", process.readAllStandardOutput().constData());
    return seconds;
}

enum class Durable { Sync, SyncFs, DataSyncEachAfterAll };

double plainLoopSeconds(const QString &output, const Depot &depot, Start start, Durable durable)
{
    prepare(output, start);
    const QByteArray root = QFile::encodeName(output);
    QElapsedTimer timer;
    timer.start();
    ::mkdir(root.constData(), 0755);
    std::vector<int> open;
    for (std::size_t i = 0; i < depot.files.size(); ++i) {
        const QByteArray folder = root + '/' + depot.folders[i];
        ::mkdir(folder.constData(), 0755);
        const QByteArray path = folder + "/NorvoEVSEConfig";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray &bytes = depot.files[i];
        if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
            qFatal("cannot write %s", path.constData());
        if (durable == Durable::DataSyncEachAfterAll)
            open.push_back(fd);
        else
            ::close(fd);
    }
    bool synced = true;
    switch (durable) {
    case Durable::Sync:
        ::sync();
        break;
    case Durable::SyncFs: {
        const int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        synced = ::syncfs(fd) == 0;
        ::close(fd);
        break;
    }
    case Durable::DataSyncEachAfterAll:
        for (const int fd : open)
            synced = ::fdatasync(fd) == 0 && ::close(fd) == 0 && synced;
        break;
    }
    if (!synced)
        qFatal("cannot flush %s", root.constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

double best(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char *argv[])
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    rlimit files{};  // fdatasync after all are written keeps every file open
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < rlim_t(rows) + 64) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, rlim_t(rows) + 64);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QTemporaryDir folder;
    writeFleetCsv(folder.path(), rows);
    const QString fleetOut = folder.filePath(QStringLiteral("fleet"));
    const QString loopOut = folder.filePath(QStringLiteral("loop"));

    fleetSeconds(folder.path(), fleetOut, Start::Empty);
    const Depot depot = depotIn(fleetOut);
    if (depot.files.size() != std::size_t(rows))
        qFatal("the fleet wrote %zu files, not %d", depot.files.size(), rows);

    struct Row {
        const char *what;
        std::vector<double> times;
    };
    Row fleetEmpty{"oskel-wizard --fleet, empty output folder", {}};
    Row floorEmpty{"plain loop + one sync(), empty output folder", {}};
    Row fleetOver{"oskel-wizard --fleet, over the earlier depot", {}};
    Row floorOver{"plain loop + one sync(), over the earlier depot", {}};
    Row syncFs{"plain loop + one syncfs(), empty output folder", {}};
    Row dataSync{"plain loop + fdatasync() on each after all, empty", {}};
    for (int round = 0; round < kRounds; ++round) {
        fleetEmpty.times.push_back(fleetSeconds(folder.path(), fleetOut, Start::Empty));
        floorEmpty.times.push_back(plainLoopSeconds(loopOut, depot, Start::Empty, Durable::Sync));
        fleetOver.times.push_back(fleetSeconds(folder.path(), fleetOut, Start::OverEarlierDepot));
        floorOver.times.push_back(plainLoopSeconds(loopOut, depot, Start::OverEarlierDepot, Durable::Sync));
        if (round == 0) {  // which way to flush a batch: once is enough to tell
            syncFs.times.push_back(plainLoopSeconds(loopOut, depot, Start::Empty, Durable::SyncFs));
            dataSync.times.push_back(plainLoopSeconds(loopOut, depot, Start::Empty, Durable::DataSyncEachAfterAll));
        }
    }
    std::printf("%d chargers, files of about %lld bytes, best of %d rounds\n", rows,
                static_cast<long long>(depot.files.front().size()), kRounds);
    for (const Row *row : {&fleetEmpty, &floorEmpty, &fleetOver, &floorOver, &syncFs, &dataSync})
        std::printf("  %-52s %8.3f s\n", row->what, best(row->times));
    std::printf("  ratio to the floor, empty output folder        %8.2f (target <= 2)\n",
                best(fleetEmpty.times) / best(floorEmpty.times));
    std::printf("  ratio to the floor, over the earlier depot     %8.2f (target <= 2)\n",
                best(fleetOver.times) / best(floorOver.times));
    return 0;
}
