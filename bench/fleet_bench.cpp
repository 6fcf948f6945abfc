// How long --fleet takes for a depot of 10,000 chargers, against the floor of
// writing 10,000 files of the same size in a plain loop.
//
//   cmake --build build --target fleet_bench && build/fleet_bench [rows]
//
// The fleet is timed as a user meets it: the whole oskel-wizard process,
// reading and checking the CSV, composing every file and saving each one
// atomically for its owner only. The floors write the same bytes with
// fopen/fwrite/fclose: into the same folder layout (a folder per charger),
// into one flat folder, and into the folder layout with each file flushed to
// the disk (fdatasync) before the next, as every atomic save does.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 3;

QByteArray fleetCsv(int rows)
{
    QByteArray csv = "Name,RFID,Authentication mode,Offline charge,Max charging current(A),Network setting,"
                     "Wi-Fi IP mode,Wi-Fi IP address,Wi-Fi gateway,Wi-Fi security type,Wi-Fi SSID,"
                     "Wi-Fi privacy,Wi-Fi authentication,Wi-Fi security key,Trap server address\r\n";
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        csv += "bay-" + n.rightJustified(5, '0') + ",Yes,SNMP backend,Allowed,32,Wi-Fi,Static IP,10." +
               QByteArray::number(i / 250) + "." + QByteArray::number(i % 250) + ".10,10.0.0.1,WPA2,Depot," +
               "AES,WPA-PSK,\"key, " + n + "\",10.0.0.5\r\n";
    }
    return csv;
}

double fleetSeconds(const QString &folder, const QString &output)
{
    QDir(output).removeRecursively();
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

enum class Floor { FolderPerFile, OneFolder, FlushedToDisk };

double plainLoopSeconds(const QString &output, int rows, const QByteArray &bytes, Floor floor)
{
    QDir(output).removeRecursively();
    QDir().mkpath(output);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = "bay-" + QByteArray::number(i).rightJustified(5, '0');
        QByteArray path = output.toLocal8Bit() + '/' + name;
        if (floor != Floor::OneFolder) {
            QDir().mkdir(QString::fromLocal8Bit(path));
            path += "/NorvoEVSEConfig";
        }
        std::FILE *file = std::fopen(path.constData(), "wb");
        if (!file || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file) != std::size_t(bytes.size()))
            qFatal("cannot write %s", path.constData());
        if (floor == Floor::FlushedToDisk && (std::fflush(file) != 0 || ::fdatasync(fileno(file)) != 0))
            qFatal("cannot flush %s", path.constData());
        std::fclose(file);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

double best(std::vector<double> times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char *argv[])
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir folder;
    QFile csv(folder.filePath(QStringLiteral("fleet.csv")));
    if (!csv.open(QIODevice::WriteOnly) || csv.write(fleetCsv(rows)) < 0)
        qFatal("cannot write the fleet");
    csv.close();

    std::vector<double> fleet, layout, flat, flushed;
    QByteArray sample;
    for (int round = 0; round < kRounds; ++round) {
        fleet.push_back(fleetSeconds(folder.path(), folder.filePath(QStringLiteral("fleet"))));
        if (sample.isEmpty()) {
            QFile first(folder.filePath(QStringLiteral("fleet/bay-00000/NorvoEVSEConfig")));
            if (!first.open(QIODevice::ReadOnly))
                qFatal("no file from the fleet");
            sample = first.readAll();
        }
        layout.push_back(plainLoopSeconds(folder.filePath(QStringLiteral("layout")), rows, sample, Floor::FolderPerFile));
        flat.push_back(plainLoopSeconds(folder.filePath(QStringLiteral("flat")), rows, sample, Floor::OneFolder));
        flushed.push_back(plainLoopSeconds(folder.filePath(QStringLiteral("flushed")), rows, sample, Floor::FlushedToDisk));
    }
    std::printf("%d chargers, files of %lld bytes, best of %d rounds\n", rows,
                static_cast<long long>(sample.size()), kRounds);
    std::printf("  oskel-wizard --fleet                 %8.3f s\n", best(fleet));
    std::printf("  plain loop, a folder per file        %8.3f s   ratio %.2f\n", best(layout),
                best(fleet) / best(layout));
    std::printf("  plain loop, one folder               %8.3f s   ratio %.2f\n", best(flat),
                best(fleet) / best(flat));
    std::printf("  plain loop, each file on the disk    %8.3f s   ratio %.2f\n", best(flushed),
                best(fleet) / best(flushed));
    return 0;
}
