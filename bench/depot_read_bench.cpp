// How long --to-fleet and --check take to read a depot of 10,000 chargers
// written by --fleet, against the read floor in the same run: a plain loop
// that lists the depot, opens and reads each charger's file and writes one
// CSV line per charger. CPU time (user + system) is compared, as the
// machine may be shared; the peak memory of each run is printed too.
//
//   cmake --build build --target depot_read_bench && build/depot_read_bench [rows]
#include "bench/benchmark_sheet.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 3;

double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

double cpuOf(int who)
{
    rusage usage {};
    ::getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The floor: list, open, read, one line out.
double floorSeconds(const QString &depot, const QString &out)
{
    const double start = cpuOf(RUSAGE_SELF);
    FILE *csv = std::fopen(QFile::encodeName(out).constData(), "w");
    DIR *listing = ::opendir(QFile::encodeName(depot).constData());
    char buffer[4096];
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray file = QFile::encodeName(depot) + '/' + entry->d_name + "/NorvoEVSEConfig";
        const int fd = ::open(file.constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ssize_t got = 0;
        std::size_t total = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            total += std::size_t(got);
        ::close(fd);
        std::fprintf(csv, "%s,%zu\n", entry->d_name, total);
    }
    ::closedir(listing);
    std::fclose(csv);
    return cpuOf(RUSAGE_SELF) - start;
}

// CPU seconds and peak KiB of one run of the program.
std::pair<double, long> runSeconds(const QStringList &arguments)
{
    const double before = cpuOf(RUSAGE_CHILDREN);
    runWizard(arguments);
    rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);  // the largest child so far
    return {cpuOf(RUSAGE_CHILDREN) - before, usage.ru_maxrss};
}

} // namespace

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir folder;
    const QString depot = fleetDepot(folder.path(), rows);
    std::printf("%d chargers; CPU seconds (user + system), best of %d\n", rows, kRounds);
    double floor = 1e9;
    double toFleet = 1e9;
    double check = 1e9;
    long toFleetKiB = 0;
    long checkKiB = 0;
    for (int round = 0; round < kRounds; ++round) {
        floor = std::min(floor, floorSeconds(depot, folder.filePath("floor.csv")));
        // Peak memory of children only grows: --check runs before --to-fleet.
        const auto [c, cKiB] = runSeconds({"--check", depot});
        check = std::min(check, c);
        checkKiB = cKiB;
        const auto [t, tKiB] = runSeconds({"--to-fleet", depot, "--output", folder.filePath("back.csv")});
        toFleet = std::min(toFleet, t);
        toFleetKiB = tKiB;
    }
    std::printf("read floor   %.3f s\n", floor);
    std::printf("--check      %.3f s  %.1fx the floor  largest peak of the runs so far, --fleet's included: %ld KiB\n", check, check / floor, checkKiB);
    std::printf("--to-fleet   %.3f s  %.1fx the floor  largest peak of the runs so far, --fleet's included: %ld KiB\n", toFleet, toFleet / floor, toFleetKiB);
    return 0;
}
