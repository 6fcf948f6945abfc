// --to-fleet over a depot of more chargers than --fleet reads back from a
// sheet: refused, naming the limit, writing nothing; one charger fewer gives
// the sheet. The depot's 100,001 chargers cost little to make and to take
// away: each folder is made with mkdirat and its file is a hard link of one
// of a few files, on a tmpfs of the test's own where it may mount one (taken
// away in one unmount), else on the disk, where one rm -rf in the background
// removes it.
#include "cliprocess.h"
#include "fleet_sheet.h"
#include "sheets/csv.h"
#include "core/config_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Chargers per file linked: below ext4's 65,000 links to one file.
constexpr int kLinksPerFile = 50'000;

QByteArray chargerName(int i)
{
    return "bay-" + QByteArray::number(i).rightJustified(6, '0');
}

} // namespace

class DepotLimitTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    bool ownFileSystem_ = false;

    QString path(const QString &name) const { return folder_.filePath(name); }

    // `count` chargers under depot/, each bay-NNNNNN/NorvoEVSEConfig a link
    // of sources/N, an open Wi-Fi charger whose SSID is "shared N".
    bool makeDepot(int count)
    {
        if (!QDir(folder_.path()).mkpath(QStringLiteral("depot")) || !QDir(folder_.path()).mkpath("sources"))
            return false;
        const int depot = ::open(QFile::encodeName(path("depot")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int sources = ::open(QFile::encodeName(path("sources")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool made = depot >= 0 && sources >= 0;
        for (int i = 0; made && i < count; ++i) {
            const QByteArray source = QByteArray::number(i / kLinksPerFile);
            if (i % kLinksPerFile == 0)
                made = writeFile(path(QStringLiteral("sources/") + QString::fromLatin1(source)), openWifiFile("shared " + source));
            const QByteArray name = chargerName(i);
            made = made && ::mkdirat(depot, name.constData(), 0755) == 0
                && ::linkat(sources, source.constData(), depot, (name + '/' + kConfigFileName).constData(), 0) == 0;
        }
        for (const int fd : {depot, sources}) {
            if (fd >= 0)
                ::close(fd);
        }
        return made;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // As root, a tmpfs of its own: gone in one unmount, and no link limit.
        ownFileSystem_ = ::geteuid() == 0
            && ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, "mode=0700") == 0;
        QVERIFY(makeDepot(cli::kMostCsvRecords));
    }

    void cleanupTestCase()
    {
        if (ownFileSystem_) {
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
            return;
        }
        // Removing 100,001 folders takes a while that nobody need wait for.
        const QString away = folder_.path() + QStringLiteral(".removed");
        if (QDir().rename(folder_.path(), away)) {
            QProcess::startDetached(QStringLiteral("rm"), {QStringLiteral("-rf"), away});
            QVERIFY(QDir().mkdir(folder_.path()));  // the temporary folder removes itself
        }
    }

    // One charger more than a sheet holds: nothing written, the limit named.
    void oneChargerTooMany()
    {
        const WizardRun run = runWizard({"--to-fleet", "depot", "--output", "depot.csv"}, folder_.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errLines(), QStringList{"oskel-wizard: depot: more than 100000 chargers: a sheet holds at "
                                             "most 100000 rows below its header; nothing written"});
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFile::exists(path("depot.csv")));
    }

    // As many as a sheet holds: the sheet, every charger a row of it.
    void asManyAsASheetHolds()
    {
        const QByteArray last = chargerName(cli::kMostCsvRecords - 1);
        QVERIFY(QFile::remove(path(QString::fromLatin1("depot/" + last + '/' + kConfigFileName))));
        QVERIFY(QDir(path("depot")).rmdir(QString::fromLatin1(last)));
        const WizardRun run = runWizard({"--to-fleet", "depot", "--output", "depot.csv"}, folder_.path());
        QCOMPARE(run.errLines(), QStringList());
        QCOMPARE(run.exitCode, 0);
        const QByteArray sheet = readFile(path("depot.csv"));
        QCOMPARE(sheet.count('\n'), cli::kMostCsvRecords);
        QVERIFY(sheet.contains("\n" + chargerName(0) + ','));
        QVERIFY(sheet.contains("\n" + chargerName(cli::kMostCsvRecords - 2) + ','));
    }
};

QTEST_GUILESS_MAIN(DepotLimitTest)
#include "tst_cli_depot_limit.moc"
