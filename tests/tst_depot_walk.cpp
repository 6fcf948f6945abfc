// The walk over a depot's chargers (storage/depot.h) as a window takes it:
// what each visit says of what stands at a name when the walk comes to it,
// which may no longer be what the depot's listing found, and a walk stopped
// part-way. The modes' messages built on it are the process tests'.
#include "core/config_file.h"
#include "storage/depot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

using Kind = files::ChargerVisit::Kind;

// Writes `bytes` to `path`, creating its folder.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // A failed check in this helper returns from the helper alone, so a caller that must not go on
    // has to ask QTest::currentTestFailed().
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    // WriteOnly empties an existing file, so writing to a charger's file a second time replaces
    // its contents.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString configIn(const QString &folder)
{
    return folder + u'/' + QLatin1String(kConfigFileName);
}

// Keeps a copy of each visit, since the reference is only lent for the call. The callback's true
// asks the walk to go on, so this runs to the depot's end.
std::vector<files::ChargerVisit> visitsOf(const files::Depot &depot, qint64 mostBytes)
{
    std::vector<files::ChargerVisit> visits;
    files::walkDepot(depot, mostBytes, [&](const files::ChargerVisit &visit) {
        visits.push_back(visit);
        return true;
    });
    return visits;
}

} // namespace

// Lets QTest store the type in a data column and QFETCH take it out again. It has to stand at
// global scope, outside the unnamed namespace, and before the first use as a column.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(files::Unread)

class DepotWalkTest : public QObject {
    Q_OBJECT

private:
    // What stands at "B" once the depot is listed, set up by its row's name.
    void changeAfterListing(const QString &change, const QString &folder)
    {
        const QString file = configIn(folder);
        // The row to compare the others with: B stays as it was listed.
        if (change == u"a charger's folder")
            return;
        if (change == u"a link to a charger's folder") {
            // The folder has to go first, as a link cannot be made over an existing name. The
            // link's target is relative, "B.real" beside "B". That folder holds a configuration
            // file too, yet it came after the listing, so the expected visits remain A, B and C.
            QVERIFY(QDir(folder).removeRecursively());
            writeFile(configIn(folder + QStringLiteral(".real")), "elsewhere\r\n");
            QVERIFY(QFile::link(QFileInfo(folder).fileName() + QStringLiteral(".real"), folder));
        } else if (change == u"its file a link") {
            QVERIFY(QFile::remove(file));
            // The target is an ordinary readable file, so a refusal can only come from the link
            // itself.
            writeFile(folder + QStringLiteral("/elsewhere"), "elsewhere\r\n");
            QVERIFY(QFile::link(QStringLiteral("elsewhere"), file));
        } else if (change == u"its file a FIFO") {
            QVERIFY(QFile::remove(file));
            // encodeName gives the path as the bytes the system call takes; the temporary lives
            // until the call has returned.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (change == u"its file a folder") {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
        } else if (change == u"its file past the limit") {
            // 65 bytes, one more than the walk may read.
            writeFile(file, QByteArray(kMostBytes + 1, 'x'));
        } else if (change == u"its file exactly at the limit") {
            writeFile(file, QByteArray(kMostBytes, 'x'));
        } else if (change == u"its folder removed") {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (change == u"its folder a file") {
            // Once the folder is gone, a plain file takes the same name, so the listed entry is
            // still there but is no longer a folder.
            QVERIFY(QDir(folder).removeRecursively());
            writeFile(folder, "no folder\r\n");
        } else if (change == u"its file removed") {
            QVERIFY(QFile::remove(file));
        } else {
            // Catches a row whose text matches no branch, which would otherwise test an unchanged
            // B.
            QFAIL("no such change");
        }
    }

    // The limit is inclusive: a file of 64 bytes is read whole and one of 65 is too large. The
    // short texts written for A, B and C stay well below it.
    static constexpr qint64 kMostBytes = 64;

private slots:
    // Between A and C, whose files are read, stands "B", changed after the
    // depot was listed and before it is walked.
    void visitOfWhatStandsThere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("visited");
        QTest::addColumn<Kind>("kind");
        // Compared only where the visit is unreadable, as is the reason; the other rows carry
        // Other and an empty text as fillers.
        QTest::addColumn<files::Unread>("unread");
        QTest::addColumn<QString>("why");

        QTest::newRow("charger") << "a charger's folder" << true << Kind::Charger << files::Unread::Other << "";
        // A linked folder has a kind of its own and does not count as unreadable, nor does a file
        // that is too large.
        QTest::newRow("linked folder") << "a link to a charger's folder" << true << Kind::LinkedFolder
                                       << files::Unread::Other << "";
        QTest::newRow("linked file") << "its file a link" << true << Kind::UnreadableFile << files::Unread::Link
                                     << "it is a link, which is not followed";
        // Read without waiting for a writer that never comes.
        QTest::newRow("FIFO") << "its file a FIFO" << true << Kind::UnreadableFile << files::Unread::NotPlainFile
                              << "not a regular file";
        QTest::newRow("folder for a file") << "its file a folder" << true << Kind::UnreadableFile
                                           << files::Unread::NotPlainFile << "not a regular file";
        QTest::newRow("too large") << "its file past the limit" << true << Kind::TooLarge << files::Unread::Other
                                   << "";
        QTest::newRow("at the limit") << "its file exactly at the limit" << true << Kind::Charger
                                      << files::Unread::Other << "";
        // A folder that has vanished is still visited, with the system's reason, while one that
        // merely lost its file is passed over as no charger.
        QTest::newRow("folder gone") << "its folder removed" << true << Kind::UnreadableFolder
                                     << files::Unread::Other << "No such file or directory";
        // With no visit expected, the kind and what follows it are never compared.
        QTest::newRow("file gone") << "its file removed" << false << Kind::Charger << files::Unread::Other << "";
        QTest::newRow("no folder") << "its folder a file" << false << Kind::Charger << files::Unread::Other << "";
    }

    void visitOfWhatStandsThere()
    {
        QFETCH(QString, change);
        QFETCH(bool, visited);
        QFETCH(Kind, kind);
        QFETCH(files::Unread, unread);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString depotPath = dir.path() + QStringLiteral("/depot");
        for (const char *name : {"A", "B", "C"})
            writeFile(configIn(depotPath + u'/' + QLatin1String(name)), QByteArray("charger ") + name + "\r\n");
        // Starts at a value other than the expected one, so the check below proves that openDepot
        // set it.
        files::DepotOpening opening = files::DepotOpening::Failed;
        QString failure;
        const std::optional<files::Depot> depot = files::openDepot(depotPath, opening, failure);
        QVERIFY2(depot, qPrintable(failure));
        QCOMPARE(opening, files::DepotOpening::Opened);
        // Must come after openDepot, which lists the names, and before the walk, which looks at
        // what stands there now.
        changeAfterListing(change, depotPath + QStringLiteral("/B"));
        // A change that failed has only left its own function; walking on would report misleading
        // differences.
        if (QTest::currentTestFailed())
            return;

        const std::vector<files::ChargerVisit> visits = visitsOf(*depot, kMostBytes);
        QStringList names;
        for (const files::ChargerVisit &visit : visits)
            names << visit.folderName;
        // Also guards the indexing below: at least two visits exist from here on, and three where
        // B is visited.
        QCOMPARE(names, visited ? QStringList({"A", "B", "C"}) : QStringList({"A", "C"}));
        QCOMPARE(visits.front().kind, Kind::Charger);
        QCOMPARE(visits.front().bytes, QByteArray("charger A\r\n"));
        QCOMPARE(visits.back().bytes, QByteArray("charger C\r\n"));
        // An entry is a place in the listing, not among the visits: C is entry 2 of the three even
        // when B is passed over and only two visits come.
        QCOMPARE(visits.back().entry, depot->entries() - 1);
        if (!visited)
            return;
        const files::ChargerVisit &b = visits[1];
        QCOMPARE(b.kind, kind);
        QCOMPARE(b.name, QByteArray("B"));
        QCOMPARE(b.folderPath, depotPath + QStringLiteral("/B"));
        QCOMPARE(b.filePath, configIn(depotPath + QStringLiteral("/B")));
        QCOMPARE(b.unreadable(), kind == Kind::UnreadableFolder || kind == Kind::UnreadableFile);
        if (b.unreadable()) {
            QCOMPARE(b.why, why);
            QCOMPARE(b.unread, unread);
        }
        // Only two rows expect a Charger here: the unchanged one, with its own text, and the one
        // at the limit, with all 64 bytes.
        if (kind == Kind::Charger)
            QCOMPARE(b.bytes, change == u"a charger's folder" ? QByteArray("charger B\r\n") : QByteArray(kMostBytes, 'x'));
        else
            QVERIFY(b.bytes.isEmpty());  // nothing of a file refused, nor of the last charger's
    }

    // A window stops the walk when it is closed; a visit at a time, it may
    // go on later where it stopped.
    void stoppedAndResumed()
    {
        QTemporaryDir dir;
        // Each file holds its own digit, so the bytes read, joined together, show the order and
        // any charger missed or read twice.
        for (int i = 0; i < 10; ++i)
            writeFile(configIn(dir.path() + QStringLiteral("/charger-%1").arg(i)), QByteArray::number(i));
        files::DepotOpening opening = files::DepotOpening::Failed;
        QString why;
        const std::optional<files::Depot> depot = files::openDepot(dir.path(), opening, why);
        QVERIFY(depot);
        int seen = 0;
        // The callback gives true at 1 and 2 and false at 3, so the walk ends after the third
        // visit and returns false to say it was stopped.
        QVERIFY(!files::walkDepot(*depot, kMostBytes, [&](const files::ChargerVisit &) { return ++seen < 3; }));
        QCOMPARE(seen, 3);
        // The stopped walk leaves the depot usable: another walk over it reaches the end and
        // returns true.
        QVERIFY(files::walkDepot(*depot, kMostBytes, [](const files::ChargerVisit &) { return true; }));

        files::DepotWalk walk(*depot, kMostBytes);
        files::ChargerVisit visit;
        QByteArray read;
        // The turn is tested before next() is called. The other way round, a sixth visit would be
        // taken and its bytes dropped, leaving the digit 5 out of the result.
        for (int turn = 0; turn < 5 && walk.next(visit); ++turn)
            read += visit.bytes;
        QCOMPARE(walk.entriesDone(), std::size_t(5));
        // Goes on with the same walk object, which keeps its place, so this starts at charger-5.
        while (walk.next(visit))
            read += visit.bytes;
        QCOMPARE(read, QByteArray("0123456789"));
        // Asking again after the end gives false once more.
        QVERIFY(!walk.next(visit));
    }

    // What a depot's path cannot be opened as.
    void unopenedDepot()
    {
        QTemporaryDir dir;
        writeFile(dir.path() + QStringLiteral("/file"), "no depot\r\n");
        // Starts as Opened, the one answer that would be wrong here. The second call finds
        // NotAFolder left by the first, so each result has to be set by its own call.
        files::DepotOpening opening = files::DepotOpening::Opened;
        QString why;
        QVERIFY(!files::openDepot(dir.path() + QStringLiteral("/file"), opening, why));
        QCOMPARE(opening, files::DepotOpening::NotAFolder);
        QVERIFY(!files::openDepot(dir.path() + QStringLiteral("/missing"), opening, why));
        QCOMPARE(opening, files::DepotOpening::Failed);
        QCOMPARE(why, QStringLiteral("No such file or directory"));
    }
};

// The walk needs no widgets, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(DepotWalkTest)
#include "tst_depot_walk.moc"
