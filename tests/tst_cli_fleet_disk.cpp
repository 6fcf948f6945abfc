// oskel-wizard --fleet, run as a process over a depot written before, on a
// real file system that gives out part-way: the disk fills up, a rename is
// refused, the process is killed. Every charger keeps its earlier file or gets
// its new one, never a mix, and nothing is left behind.
#include "cliprocess.h"
#include "file_size_limit.h"
#include "file_tree.h"
#include "fleet_sheet.h"
#include "stopped_run.h"
#include "storage/folder_access.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int kDepotSize = 2000;
constexpr int kNewChargers = 100;
constexpr const char *kRoomy = "size=64m";
// The one charger whose new file is longer than the others.
constexpr int kLongFileCharger = 1500;

QByteArray chargerName(int charger)
{
    return "bay-" + QByteArray::number(charger).rightJustified(4, '0');
}

QByteArray ssidOf(int charger, const QByteArray &generation)
{
    const QByteArray ssid = generation + '-' + QByteArray::number(charger);
    return charger == kLongFileCharger ? ssid.leftJustified(32, 'x') : ssid;
}

// Chargers 0 to count - 1, their SSIDs of one generation.
QByteArray depotCsv(int count, const QByteArray &generation)
{
    QByteArray csv = kHeader + '\n';
    for (int charger = 0; charger < count; ++charger)
        csv += openWifiRow(chargerName(charger), ssidOf(charger, generation));
    return csv;
}

QString fileOf(int charger)
{
    return QStringLiteral("%1/NorvoEVSEConfig").arg(QString::fromLatin1(chargerName(charger)));
}

// What the depot holds once every charger of a generation is written.
Tree depotOf(int count, const QByteArray &generation)
{
    Tree tree;
    for (int charger = 0; charger < count; ++charger) {
        tree.insert(QString::fromLatin1(chargerName(charger)), "40755");
        tree.insert(fileOf(charger), "100600 " + openWifiFile(ssidOf(charger, generation)));
    }
    return tree;
}

// Sets or clears the append-only attribute of a folder: files may still be
// created in it, but none of its entries may be removed or replaced.
bool setAppendOnly(const QString &folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

class FleetDiskTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // The depot is on a small file system of its own where the test may mount
    // one: quick to write, and made to fill up at will.
    bool ownFileSystem_ = false;

    QString path(const QString &name) const { return folder_.filePath(name); }

    WizardRun fleet(const QByteArray &csv)
    {
        [&] { QVERIFY(writeFile(path("depot.csv"), csv)); }();
        return runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path());
    }

private slots:
    void initTestCase()
    {
        ::umask(022);  // the folders' permissions below are the run's under this umask
    }

    void init()
    {
        QVERIFY(QDir().mkpath(path("out")));
        ownFileSystem_ = ::mount("tmpfs", QFile::encodeName(path("out")).constData(), "tmpfs", 0, kRoomy) == 0;
    }

    void cleanup()
    {
        if (ownFileSystem_)
            ::umount2(QFile::encodeName(path("out")).constData(), MNT_DETACH);
        QDir(path("out")).removeRecursively();
    }

    // The disk fills up part-way through a run of 2,000 chargers: the depot's
    // own file system, else the largest file size, which the one longer file
    // exceeds.
    void fullDiskPartWay()
    {
        const QByteArray out = QFile::encodeName(path("out"));
        QCOMPARE(fleet(depotCsv(kDepotSize, "old")).exitCode, 0);
        const Tree before = treeOf(path("out"));
        QCOMPARE(before, depotOf(kDepotSize, "old"));

        const QByteArray newCsv = depotCsv(kDepotSize + kNewChargers, "new");
        QVERIFY(writeFile(path("depot.csv"), newCsv));
        WizardRun run;
        if (ownFileSystem_) {
            // Room for half of the new files beside the old ones.
            struct statvfs disk {};
            QCOMPARE(::statvfs(out.constData(), &disk), 0);
            const quint64 used = quint64(disk.f_blocks - disk.f_bfree) * disk.f_frsize;
            const QByteArray size = "size=" + QByteArray::number(used + quint64(kDepotSize / 2) * 4096);
            QCOMPARE(::mount("tmpfs", out.constData(), "tmpfs", MS_REMOUNT, size.constData()), 0);
            run = fleet(newCsv);
            QCOMPARE(::mount("tmpfs", out.constData(), "tmpfs", MS_REMOUNT, kRoomy), 0);
        } else {
            const FileSizeLimit limit(qsizetype(openWifiFile(ssidOf(0, "new")).size()) + 8);
            QVERIFY(limit.active());
            run = fleet(newCsv);
        }

        QCOMPARE(run.exitCode, 3);
        static const QRegularExpression failure(
            QStringLiteral(R"(^oskel-wizard: row (\d+): cannot write out/bay-\d+/NorvoEVSEConfig: )"
                           R"((No space left on device|File too large)$)"));
        const QRegularExpressionMatch match = failure.match(run.errLines().value(0));
        QVERIFY2(match.hasMatch(), run.err.constData());
        QVERIFY(match.captured(1).toInt() > 2 + kDepotSize / 4);  // part-way, not at the start
        QCOMPARE(run.errLines().mid(1), QStringList{"oskel-wizard: nothing was changed under out"});
        QCOMPARE(treeOf(path("out")), before);

        // With room again, the same sheet writes every file.
        QCOMPARE(fleet(newCsv).exitCode, 0);
        QCOMPARE(treeOf(path("out")), depotOf(kDepotSize + kNewChargers, "new"));
    }

    // A rename refused part-way (the folder of charger C may only grow) is
    // reported with the chargers replaced and those that were not, which keep
    // their earlier files; the next run, with C's folder freed, cleans up.
    void renameRefusedPartWay()
    {
        const QByteArray old = kHeader + '\n' + openWifiRow("A", "old a") + openWifiRow("B", "old b")
            + openWifiRow("C", "old c") + openWifiRow("D", "old d");
        QCOMPARE(fleet(old).exitCode, 0);
        if (!setAppendOnly(path("out/C"), true))
            QSKIP("this file system has no append-only folders");
        auto freeC = qScopeGuard([&] { setAppendOnly(path("out/C"), false); });

        const QByteArray renewed = kHeader + '\n' + openWifiRow("A", "new a") + openWifiRow("B", "new b")
            + openWifiRow("C", "new c") + openWifiRow("D", "new d") + openWifiRow("E", "new e");
        const WizardRun run = fleet(renewed);
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.errLines(),
                 (QStringList{"oskel-wizard: row 4: cannot replace out/C/NorvoEVSEConfig: Operation not permitted",
                              "oskel-wizard: replaced: rows 2 (A) to 3 (B)",
                              "oskel-wizard: not replaced, as they were: rows 4 (C) to 6 (E)"}));
        Tree after = treeOf(path("out"));
        const QStringList leftInC = after.keys().filter(QRegularExpression("^C/NorvoEVSEConfig\\.partial-\\w+$"));
        QCOMPARE(leftInC.size(), 1);  // an append-only folder keeps it
        after.remove(leftInC.front());
        QCOMPARE(after, (Tree{{"A", "40755"},
                              {"A/NorvoEVSEConfig", "100600 " + openWifiFile("new a")},
                              {"B", "40755"},
                              {"B/NorvoEVSEConfig", "100600 " + openWifiFile("new b")},
                              {"C", "40755"},
                              {"C/NorvoEVSEConfig", "100600 " + openWifiFile("old c")},
                              {"D", "40755"},
                              {"D/NorvoEVSEConfig", "100600 " + openWifiFile("old d")}}));

        QVERIFY(setAppendOnly(path("out/C"), false));
        QCOMPARE(fleet(renewed).exitCode, 0);
        QCOMPARE(treeOf(path("out")).keys(),
                 (QStringList{"A", "A/NorvoEVSEConfig", "B", "B/NorvoEVSEConfig", "C", "C/NorvoEVSEConfig", "D",
                              "D/NorvoEVSEConfig", "E", "E/NorvoEVSEConfig"}));
    }

    // A single save into a charger's folder while a run stands between
    // writing its temporary files and renaming them: the save waits for the
    // run's lock on the depot, and gives up after a while with the reason,
    // never taking the run's temporary file for a leftover. The run stays
    // all or nothing.
    void aSingleSaveWaitsForARun_data()
    {
        QTest::addColumn<bool>("runGoesOn");
        QTest::newRow("the run goes on while the save waits") << true;
        QTest::newRow("the run is held up past the save's patience") << false;
    }

    void aSingleSaveWaitsForARun()
    {
        QFETCH(bool, runGoesOn);
        QCOMPARE(fleet(depotCsv(kDepotSize, "old")).exitCode, 0);
        QVERIFY(writeFile(path("depot.csv"), depotCsv(kDepotSize, "new")));
        QVERIFY(writeFile(path("single.answers"),
                          answersOf({"RFID = No", "Network setting = Wi-Fi", "Wi-Fi IP mode = DHCP",
                                     "Wi-Fi security type = None", "Wi-Fi SSID = single"})));
        QProcess run;
        QVERIFY(startAndStopMidRun(run, folder_.path(), path("out/bay-0000")));
        auto resume = qScopeGuard([&] { ::kill(pid_t(run.processId()), SIGCONT); });

        QProcess single;
        single.setWorkingDirectory(folder_.path());
        if (!runGoesOn) {  // no need to wait the whole 5 seconds to see it give up
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(files::kLockWaitVariable), QStringLiteral("0.5"));
            single.setProcessEnvironment(environment);
        }
        single.start(QStringLiteral(OSKEL_WIZARD_BINARY), {"--answers", "single.answers", "--output", "out/bay-0000"});
        QVERIFY(single.waitForStarted(-1));
        if (runGoesOn) {
            single.waitForFinished(1000);  // long enough to reach the lock, as a rule
            QCOMPARE(::kill(pid_t(run.processId()), SIGCONT), 0);
        }
        QVERIFY(single.state() == QProcess::NotRunning || single.waitForFinished(-1));
        resume.dismiss();
        QCOMPARE(::kill(pid_t(run.processId()), SIGCONT), 0);
        QVERIFY(run.waitForFinished(-1));

        QCOMPARE(run.readAllStandardError(), QByteArray());
        QCOMPARE(run.exitCode(), 0);
        Tree expected = depotOf(kDepotSize, "new");
        if (runGoesOn) {
            QCOMPARE(single.readAllStandardError(), QByteArray());
            QCOMPARE(single.exitCode(), 0);
            expected[fileOf(0)] = "100600 " + openWifiFile("single");
        } else {
            QCOMPARE(single.readAllStandardError(),
                     QByteArray("oskel-wizard: cannot write out/bay-0000/NorvoEVSEConfig: another fleet run is "
                                "writing there, and has not ended in the 0.5 seconds this one waited\n"));
            QCOMPARE(single.exitCode(), 3);
        }
        QCOMPARE(treeOf(path("out")), expected);
    }

    // kill -9 at random moments of a run: each charger holds its old file or
    // its new one (a new charger: none yet, or its new one); whatever is left
    // besides is a temporary file, or the depot's lock file, which the next
    // complete run removes.
    void killedAtRandomMoments()
    {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(fleet(depotCsv(kDepotSize, "old")).exitCode, 0);
        const qint64 runMs = timer.elapsed();
        const Tree old = depotOf(kDepotSize, "old");
        const Tree renewed = depotOf(kDepotSize + kNewChargers, "new");
        QVERIFY(writeFile(path("depot.csv"), depotCsv(kDepotSize + kNewChargers, "new")));

        const quint32 seed = qEnvironmentVariableIsSet("WIZARD_KILL_SEED")
            ? quint32(qEnvironmentVariableIntValue("WIZARD_KILL_SEED"))
            : QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        static const QRegularExpression temporary(QStringLiteral("^bay-\\d+/NorvoEVSEConfig\\.partial-\\w+$"));
        for (int kill = 0; kill < 6; ++kill) {
            const int delayMs = int(random.bounded(qint64(runMs * 5 / 4) + 1));
            const QString where = QStringLiteral("seed %1 (WIZARD_KILL_SEED), kill %2 after %3 ms")
                                      .arg(seed).arg(kill).arg(delayMs);
            QProcess process;
            process.setWorkingDirectory(folder_.path());
            process.start(QStringLiteral(OSKEL_WIZARD_BINARY), {"--fleet", "depot.csv", "--output", "out"});
            QVERIFY(process.waitForStarted(-1));
            if (!process.waitForFinished(delayMs)) {
                process.kill();
                QVERIFY(process.waitForFinished(-1));
            }
            const Tree depot = treeOf(path("out"));
            for (const QString &entry : old.keys())
                QVERIFY2(depot.contains(entry), qPrintable(where + QStringLiteral(": ") + entry + " is gone"));
            for (const auto &[entry, held] : depot.asKeyValueRange()) {
                const bool known = held == old.value(entry) || held == renewed.value(entry)
                    || (temporary.match(entry).hasMatch() && held.startsWith("100600 "))
                    || entry == QLatin1String(files::kDepotLockName);
                QVERIFY2(known, qPrintable(where + QStringLiteral(": ") + entry + QStringLiteral(" holds ")
                                           + QString::fromLatin1(held)));
            }
        }

        QCOMPARE(runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path()).exitCode, 0);
        QCOMPARE(treeOf(path("out")), renewed);
    }
};

} // namespace

QTEST_GUILESS_MAIN(FleetDiskTest)
#include "tst_cli_fleet_disk.moc"
