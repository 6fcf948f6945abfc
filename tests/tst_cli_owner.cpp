// oskel-wizard writing into a depot that another user owns. Run by an
// administrator it keeps each replaced file's owner, group and permissions,
// so that the user can still read and rewrite his depot; a new file is the
// administrator's own. Run by a user, it keeps what a user may give: the
// group, where he is in it. Needs an administrator to set the scene.
#include "cliprocess.h"
#include "fleet_sheet.h"

#include "other_users_lock.h"
#include "storage/folder_access.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOwner = 12345;
constexpr gid_t kGroup = 23456;
constexpr uid_t kGroupMember = 12346;  // not the owner, in the file's group

// "uid:gid mode" of a file, as the system keeps it.
QString ownerAndMode(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1:%2 %3").arg(status.st_uid).arg(status.st_gid).arg(status.st_mode & 07777, 4, 8, QChar(u'0'));
}

bool setOwner(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), owner, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

class OwnerTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString path(const QString &name) const { return folder_.filePath(name); }

    // The program run in the test's folder as `user` (setpriv's options; empty:
    // as this process), which must succeed without a word.
    void runAs(const QStringList &user, const QStringList &arguments)
    {
        QProcess run;
        run.setWorkingDirectory(folder_.path());
        if (user.isEmpty())
            run.start(QStringLiteral(OSKEL_WIZARD_BINARY), arguments);
        else
            run.start(QStringLiteral("setpriv"), user + QStringList{QStringLiteral(OSKEL_WIZARD_BINARY)} + arguments);
        QVERIFY(run.waitForFinished(-1));
        QCOMPARE(run.readAllStandardError(), QByteArray());
        QCOMPARE(run.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("only an administrator can give files to another user");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("no setpriv(1) to run the program as another user");
        // Other users reach the scratch folder and read the sheet and answers.
        QVERIFY(setOwner(folder_.path(), 0, 0, 0755));
    }

    // The depot: out/A holds a file of the owner's, which his group may
    // change too; out/B is an empty folder of his.
    void init()
    {
        QDir(path("out")).removeRecursively();
        QVERIFY(QDir(folder_.path()).mkpath("out/A") && QDir(folder_.path()).mkpath("out/B"));
        for (const char *folder : {"out", "out/A", "out/B"})
            QVERIFY(setOwner(path(folder), kOwner, kGroup, 0775));
        QVERIFY(writeFile(path("out/A/NorvoEVSEConfig"), openWifiFile("old a")));
        QVERIFY(setOwner(path("out/A/NorvoEVSEConfig"), kOwner, kGroup, 0660));
        QVERIFY(writeFile(path("depot.csv"), kHeader + '\n' + openWifiRow("A", "new") + openWifiRow("B", "new")));
        QVERIFY(writeFile(path("new.answers"),
                          answersOf({"RFID = No", "Network setting = Wi-Fi", "Wi-Fi IP mode = DHCP",
                                     "Wi-Fi security type = None", "Wi-Fi SSID = new"})));
    }

    void ownerKept_data()
    {
        QTest::addColumn<QStringList>("user");  // setpriv's options; none: the administrator
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kept");
        const QStringList administrator;
        const QStringList fleet{"--fleet", "depot.csv", "--output", "out"};
        const auto answers = [](const char *output) { return QStringList{"--answers", "new.answers", "--output", output}; };
        const QString owners = QStringLiteral("%1:%2 0660").arg(kOwner).arg(kGroup);
        const QString administrators = QStringLiteral("0:0 0600");
        const auto asUser = [](uid_t user, const QString &groups) {
            return QStringList{"--reuid", QString::number(user), "--regid", QString::number(user)}
                + (groups.isEmpty() ? QStringList{"--clear-groups"} : QStringList{"--groups", groups});
        };
        const QStringList owner = asUser(kOwner, QString::number(kGroup));
        const QStringList ownerOutsideTheGroup = asUser(kOwner, {});
        const QStringList groupMember = asUser(kGroupMember, QString::number(kGroup));

        QTest::newRow("administrator, --fleet, replaced") << administrator << fleet << "out/A/NorvoEVSEConfig" << owners;
        QTest::newRow("administrator, --fleet, new") << administrator << fleet << "out/B/NorvoEVSEConfig" << administrators;
        QTest::newRow("administrator, --answers, replaced") << administrator << answers("out/A") << "out/A/NorvoEVSEConfig" << owners;
        QTest::newRow("administrator, --answers, new") << administrator << answers("out/B") << "out/B/NorvoEVSEConfig" << administrators;
        QTest::newRow("the owner, in the group") << owner << answers("out/A") << "out/A/NorvoEVSEConfig" << owners;
        QTest::newRow("the owner, outside the group, --answers")
            << ownerOutsideTheGroup << answers("out/A") << "out/A/NorvoEVSEConfig"
            << QStringLiteral("%1:%1 0660").arg(kOwner);
        QTest::newRow("the owner, outside the group, --fleet")
            << ownerOutsideTheGroup << fleet << "out/A/NorvoEVSEConfig" << QStringLiteral("%1:%1 0660").arg(kOwner);
        QTest::newRow("another user of the group") << groupMember << answers("out/A") << "out/A/NorvoEVSEConfig"
                                                   << QStringLiteral("%1:%2 0660").arg(kGroupMember).arg(kGroup);
    }

    void ownerKept()
    {
        QFETCH(QStringList, user);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, kept);
        runAs(user, arguments);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(readFile(path(file)), openWifiFile("new"));
        QCOMPARE(ownerAndMode(path(file)), kept);
        // The folders stay as they were.
        for (const char *folder : {"out", "out/A", "out/B"})
            QCOMPARE(ownerAndMode(path(folder)), QStringLiteral("%1:%2 0775").arg(kOwner).arg(kGroup));
    }

    // Another user who may only read a folder cannot hold up the saves into
    // it: he locks (flock) the folder above a user's own file, or a depot
    // he may not write, and the user's save, the administrator's, and a
    // fleet run go on at once, leaving no lock file behind.
    void anotherUserCannotHoldUpSaves_data()
    {
        QTest::addColumn<QStringList>("user");  // setpriv's options; none: the administrator
        QTest::addColumn<QString>("locked");    // the folder the other user locks
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        const QStringList owner{"--reuid", QString::number(kOwner), "--regid", QString::number(kOwner), "--clear-groups"};
        const QStringList single{"--answers", "new.answers", "--output", "home/alice/NorvoEVSEConfig"};
        QTest::newRow("a user's own file, the folder above locked") << owner << "home" << single
                                                                 << "home/alice/NorvoEVSEConfig";
        QTest::newRow("the administrator, the folder above locked") << QStringList() << "home" << single
                                                                   << "home/alice/NorvoEVSEConfig";
        QTest::newRow("a fleet run, its depot locked")
            << QStringList{"--reuid", QString::number(kOwner), "--regid", QString::number(kOwner), "--groups",
                           QString::number(kGroup)}
            << "out" << QStringList{"--fleet", "depot.csv", "--output", "out"} << "out/B/NorvoEVSEConfig";
    }

    void anotherUserCannotHoldUpSaves()
    {
        QFETCH(QStringList, user);
        QFETCH(QString, locked);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        // home: the administrator's, like /home; alice: the owner's.
        QDir(path("home")).removeRecursively();
        QVERIFY(QDir(folder_.path()).mkpath("home/alice"));
        QVERIFY(setOwner(path("home"), 0, 0, 0755));
        QVERIFY(setOwner(path("home/alice"), kOwner, kOwner, 0755));
        QVERIFY(writeFile(path("home/alice/NorvoEVSEConfig"), openWifiFile("old")));
        QVERIFY(setOwner(path("home/alice/NorvoEVSEConfig"), kOwner, kOwner, 0600));

        const OtherUsersLock other(path(locked));
        QVERIFY2(other.held(), "the other user did not lock the folder");

        runAs(user, arguments);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(readFile(path(file)), openWifiFile("new"));
        for (const char *folder : {"home", "home/alice", "out"})
            QVERIFY(!QFile::exists(path(folder) + u'/' + QLatin1String(files::kDepotLockName)));
    }
};

} // namespace

QTEST_GUILESS_MAIN(OwnerTest)
#include "tst_cli_owner.moc"
