// How the depot window lists a depot of 10,000 chargers written by --fleet:
// the time to its first rows and to the last, against the wall time of
// --check on the same depot in the same run; the longest the window's event
// loop went without a turn meanwhile (a timer asks for one every 5 ms); and
// the peak memory of the whole process, window and all. Offscreen.
//
//   cmake --build build --target depot_window_bench && QT_QPA_PLATFORM=offscreen build/depot_window_bench [rows]
#include "bench/benchmark_sheet.h"

#include "app/depot_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kRounds = 3;

// Wall seconds of one run of the program.
double runSeconds(const QStringList &arguments, bool mustSucceed)
{
    QElapsedTimer clock;
    clock.start();
    runWizard(arguments, mustSucceed);
    return double(clock.nsecsElapsed()) / 1e9;
}

struct Listing {
    double firstRows = 0;
    double listed = 0;
    double longestPause = 0;
    int rows = 0;
};

Listing listInWindow(const QString &depot)
{
    Listing listing;
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    QTimer turns;
    turns.setInterval(5);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        listing.longestPause = std::max(listing.longestPause, double(sinceTurn.nsecsElapsed()) / 1e9);
        sinceTurn.restart();
    });
    clock.start();
    sinceTurn.start();
    turns.start();
    DepotWindow window(depot);
    QObject::connect(&window.model(), &QAbstractItemModel::rowsInserted, [&] {
        if (listing.firstRows == 0)
            listing.firstRows = double(clock.nsecsElapsed()) / 1e9;
    });
    window.show();
    QEventLoop waiting;
    QObject::connect(&window, &DepotWindow::listed, &waiting, &QEventLoop::quit);
    waiting.exec();
    listing.listed = double(clock.nsecsElapsed()) / 1e9;
    listing.rows = window.model().rowCount();
    return listing;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir folder;
    const QString depot = fleetDepot(folder.path(), rows);
    double check = 1e9;
    Listing best;
    best.firstRows = best.listed = best.longestPause = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        check = std::min(check, runSeconds({"--check", depot}, false));
        const Listing listing = listInWindow(depot);
        if (listing.rows != rows)
            qFatal("the window listed %d of %d chargers", listing.rows, rows);
        best.firstRows = std::min(best.firstRows, listing.firstRows);
        best.listed = std::min(best.listed, listing.listed);
        best.longestPause = std::min(best.longestPause, listing.longestPause);
    }
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%d chargers; wall seconds, best of %d\n", rows, kRounds);
    std::printf("--check              %.3f s\n", check);
    std::printf("window, first rows   %.3f s\n", best.firstRows);
    std::printf("window, all listed   %.3f s  %.2fx --check\n", best.listed, best.listed / check);
    std::printf("longest event-loop pause while listing  %.1f ms\n", best.longestPause * 1000);
    std::printf("peak memory of the process (window and all)  %.1f MiB\n", double(usage.ru_maxrss) / 1024);
    return 0;
}
