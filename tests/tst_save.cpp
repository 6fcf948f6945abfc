// Save on the Finish page, as a user presses it: the file it writes, the
// messages, and every way a save can fail without harming the earlier file.
//
// The wizard saves in the folder it was started in, so this program starts
// itself in a scratch folder (see main) and empties it before each test.
#include "file_size_limit.h"
#include "testsupport.h"
#include "wizard_actions.h"

#include "core/config_file.h"
#include "storage/save_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

namespace {

const QString fileName = QString::fromLatin1(kConfigFileName);
const platform::ShownMessage saved{platform::MessageKind::Plain, QStringLiteral("Information"),
                                   QStringLiteral("Save configuration file success!!")};
const platform::ShownMessage failed{platform::MessageKind::Plain, QStringLiteral("Warning"),
                                    QStringLiteral("Create configuration file failed!!")};
const platform::ShownMessage notSaved{platform::MessageKind::Plain, QStringLiteral("Warning"),
                                      QStringLiteral("Please Save Configuration file!!")};
const QByteArray resetFile("Reset To Factory:1\r\n");
const QByteArray earlierFile("RFID:0\r\nSSID:EarlierNet\r\n\r\n");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Permission bits and file type as the system keeps them, links not followed.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool writeFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && setMode(path, mode);
}

// Everything in a folder, hidden entries too: a failed save leaves nothing behind.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The shortest real route to Finish: "Reset to default setting", then Next.
void reachFinishByReset(Wizard &wizard)
{
    click(wizard->Default_CheckBox);
    click(wizard->Next_btn);
    QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet"));
    QCOMPARE(wizard->Next_btn->text(), QStringLiteral("Done"));
}

// Done refuses to close the window while the last save has not succeeded.
void expectDoneRefused(Wizard &wizard)
{
    wizard.log.clear();
    click(wizard->Next_btn);
    QCOMPARE(wizard.log.messages, QList{notSaved});
    QVERIFY(wizard->isVisible());
}

enum class Obstacle {
    ReadOnlyFile,
    FolderOfThatName,
    ReadOnlyFolder,
    ReadOnlyFolderWithWritableFile,
    LinkToAnotherFile,
    DanglingLink,
    WriteFailsPartWay,
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class SaveTest : public QObject {
    Q_OBJECT
public:
    SaveTest() : here_(QDir::currentPath()) {}  // made in the folder the program starts in

private:
    QString here_;  // the folder the program was started in
    QString path(const QString &name = fileName) const { return QDir(here_).filePath(name); }

private slots:
    void init()
    {
        QCOMPARE(QDir(startupDirectory()).canonicalPath(), QDir(here_).canonicalPath());
        QVERIFY(entriesOf(here_).isEmpty());
    }

    void cleanup()
    {
        setMode(here_, 0700);
        for (const QString &entry : entriesOf(here_)) {
            const QString name = path(entry);
            if (S_ISDIR(modeOf(name)))
                QDir(name).removeRecursively();
            else
                QFile::remove(name);
        }
    }

    void firstSaveCreatesAPrivateFileAndDoneCloses()
    {
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        QCOMPARE(wizard.log.messages, QList{saved});
        QCOMPARE(wizard->ConfigSaved, 1);
        QCOMPARE(entriesOf(here_), QStringList{fileName});
        QCOMPARE(contentsOf(path()), resetFile);
        // It holds pass phrases: readable and writable by its owner only.
        QCOMPARE(modeOf(path()) & 07777, mode_t(0600));
        QVERIFY(wizard->ConfigFile == nullptr);

        wizard.log.clear();
        click(wizard->Next_btn);
        QVERIFY(wizard.log.messages.isEmpty());
        QVERIFY(!wizard->isVisible());
    }

    void savingTwiceWritesTheSameBytes()
    {
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        const QByteArray first = contentsOf(path());
        click(wizard->Save_btn);
        QCOMPARE(wizard.log.messages, (QList{saved, saved}));
        QCOMPARE(contentsOf(path()), first);
        QCOMPARE(first, resetFile);
        QCOMPARE(entriesOf(here_), QStringList{fileName});
        QCOMPARE(wizard->ConfigSaved, 1);
    }

    void backAfterSavingAsksForANewSave()
    {
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        QCOMPARE(wizard->ConfigSaved, 1);
        click(wizard->Back_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("System_sheet"));
        click(wizard->Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet"));
        expectDoneRefused(wizard);
        // The file stays as last saved.
        QCOMPARE(contentsOf(path()), resetFile);
    }

    void savesWhereTheProgramStarted()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        Wizard wizard;
        reachFinishByReset(wizard);
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        click(wizard->Save_btn);
        QVERIFY(QDir::setCurrent(here_));
        QCOMPARE(wizard.log.messages, QList{saved});
        QCOMPARE(contentsOf(path()), resetFile);
        QVERIFY(entriesOf(elsewhere.path()).isEmpty());
    }

    void aWholeRouteThroughTheWindow()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        chooseOnSystemPage(wizard, {"Yes", "Wi-Fi", "SNMP backend"});
        // The user changes the offline-charge answer from "Denied" to "Allowed".
        pick(form.Offline_Charge_ComboBox, QStringLiteral("Allowed"));
        click(form.Max_Charger_Current_CheckBox);
        pick(form.Max_Current_ComboBox, QStringLiteral("32"));
        click(form.Max_Charge_Time_CheckBox);
        pick(form.Max_Time_ComboBox, QStringLiteral("8"));
        click(form.Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Network_Wifi_TabSheet"));

        pick(form.Wifi_Network_Mode_ComboBox, QStringLiteral("Static IP"));
        // A three-digit octet moves the focus on by itself; each octet is still
        // typed into its own edit, as by a user who clicks there. The netmask
        // keeps the 255.255.255.0 the window offers.
        enterOctets(wizard, QStringLiteral("Wifi_IP"), {"192", "168", "10", "20"});
        enterOctets(wizard, QStringLiteral("Wifi_Gate_IP"), {"192", "168", "10", "1"});
        pick(form.Wifi_Protocol_ComboBox, QStringLiteral("WPA2"));
        pick(form.Wifi_Encryption_ComboBox, QStringLiteral("AES"));
        pick(form.Wifi_Auth_ComboBox, QStringLiteral("WPA-PSK"));
        // A key outside ASCII, with the characters a printf format would take;
        // pasted, since the test keyboard types ASCII only.
        pasteText(form.Wifi_PWD_Edit, QStringLiteral(u"K\u00e9y:100%s"));
        QCOMPARE(form.Wifi_PWD_Edit->text(), QStringLiteral(u"K\u00e9y:100%s"));
        typeText(form.Wifi_SSID_Edit, QStringLiteral("DepotNet"));
        click(form.Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Auth_SNMP_sheet"));

        enterOctets(wizard, QStringLiteral("SNMP_IP"), {"192", "168", "10", "5"});
        click(form.Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet"));
        QCOMPARE(shownMessages(wizard.log), QStringList{});

        click(form.Save_btn);
        QCOMPARE(wizard.log.messages, QList{saved});
        QCOMPARE(contentsOf(path()), QByteArray("RFID:0\r\n"
                                                "Authentication Mode:1\r\n"
                                                "Offline Charge:1\r\n"
                                                "Max Charging current:32\r\n"
                                                "Max Charging time:3\r\n"
                                                "WiFi DHCP:1\r\n"
                                                "IP address:192.168.10.20\r\n"
                                                "Netmask:255.255.255.0\r\n"
                                                "Gateway:192.168.10.1\r\n"
                                                "WiFi Prorocol:0\r\n"
                                                "SSID:DepotNet\r\n"
                                                "Wifi Encryption:0\r\n"
                                                "Wifi Authentication:0\r\n"
                                                "PWD:K\xe9y:100%s\r\n"
                                                "SNMP Trap Receiver:192.168.10.5\r\n"
                                                "SNMP Port:161\r\n"
                                                "Trap Port:162\r\n"));
        click(form.Next_btn);
        QVERIFY(!form.isVisible());
    }

    // A save cut short (the program killed, the machine off) leaves its
    // temporary file beside the earlier one; the next save removes it.
    void leftoverOfASaveCutShortIsRemoved()
    {
        QVERIFY(writeFile(path(), earlierFile, 0600));
        QVERIFY(writeFile(path(fileName + QStringLiteral(".partial-2kq81")), "RFID:0\r\nSS", 0600));
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        QCOMPARE(wizard.log.messages, QList{saved});
        QCOMPARE(entriesOf(here_), QStringList{fileName});
        QCOMPARE(contentsOf(path()), resetFile);
    }

    void existingFileKeepsItsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0644") << 0644;
        QTest::newRow("0660") << 0660;
        QTest::newRow("0602") << 0602;
    }

    void existingFileKeepsItsPermissions()
    {
        QFETCH(int, mode);
        QVERIFY(writeFile(path(), earlierFile, mode_t(mode)));
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        QCOMPARE(wizard.log.messages, QList{saved});
        QCOMPARE(contentsOf(path()), resetFile);
        QCOMPARE(modeOf(path()) & 07777, mode_t(mode));
    }

    // Each obstacle must give the failure message, leave ConfigSaved alone and
    // leave the folder exactly as it was: no new, truncated or stray file.
    // Permissions are enforced by the wizard itself, so these hold when it
    // runs as root too (as the tests here usually do).
    void failedSaveLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::newRow("read-only file") << Obstacle::ReadOnlyFile;
        QTest::newRow("folder of that name") << Obstacle::FolderOfThatName;
        QTest::newRow("folder without write permission") << Obstacle::ReadOnlyFolder;
        QTest::newRow("folder without write permission, writable file")
            << Obstacle::ReadOnlyFolderWithWritableFile;
        QTest::newRow("link to a file elsewhere") << Obstacle::LinkToAnotherFile;
        QTest::newRow("link to nothing") << Obstacle::DanglingLink;
        QTest::newRow("write fails part-way") << Obstacle::WriteFailsPartWay;
    }

    void failedSaveLeavesEverythingAsItWas()
    {
        QFETCH(Obstacle, obstacle);
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString linkTarget = QDir(elsewhere.path()).filePath(QStringLiteral("target"));
        std::optional<FileSizeLimit> limit;

        Wizard wizard;
        reachFinishByReset(wizard);
        switch (obstacle) {
        case Obstacle::ReadOnlyFile:
            QVERIFY(writeFile(path(), earlierFile, 0444));
            break;
        case Obstacle::FolderOfThatName:
            QVERIFY(QDir(here_).mkdir(fileName));
            QVERIFY(writeFile(QDir(path()).filePath(QStringLiteral("inside")), earlierFile, 0600));
            break;
        case Obstacle::ReadOnlyFolder:
            QVERIFY(setMode(here_, 0555));
            break;
        case Obstacle::ReadOnlyFolderWithWritableFile:
            QVERIFY(writeFile(path(), earlierFile, 0600));
            QVERIFY(setMode(here_, 0555));
            break;
        case Obstacle::LinkToAnotherFile:
            QVERIFY(writeFile(linkTarget, earlierFile, 0644));
            QVERIFY(QFile::link(linkTarget, path()));
            break;
        case Obstacle::DanglingLink:
            QVERIFY(QFile::link(linkTarget, path()));
            break;
        case Obstacle::WriteFailsPartWay:
            QVERIFY(writeFile(path(), earlierFile, 0640));
            limit.emplace(resetFile.size() / 2);
            QVERIFY(limit->active());
            break;
        }
        const QStringList entriesBefore = entriesOf(here_);
        const mode_t modeBefore = modeOf(path());
        const QByteArray bytesBefore = contentsOf(path());
        const QByteArray targetBefore = contentsOf(linkTarget);

        wizard.log.clear();
        click(wizard->Save_btn);
        limit.reset();

        QCOMPARE(wizard.log.messages, QList{failed});
        QCOMPARE(wizard->ConfigSaved, 0);
        QVERIFY(wizard->ConfigFile == nullptr);
        QCOMPARE(entriesOf(here_), entriesBefore);
        QCOMPARE(modeOf(path()), modeBefore);
        QCOMPARE(contentsOf(path()), bytesBefore);
        QCOMPARE(contentsOf(linkTarget), targetBefore);
        QCOMPARE(entriesOf(elsewhere.path()),
                 obstacle == Obstacle::LinkToAnotherFile ? QStringList{QStringLiteral("target")}
                                                         : QStringList{});
        expectDoneRefused(wizard);
    }

    void failedSaveAfterASuccessfulOneKeepsItRecorded()
    {
        Wizard wizard;
        reachFinishByReset(wizard);
        click(wizard->Save_btn);
        QVERIFY(setMode(path(), 0400));
        click(wizard->Save_btn);
        QCOMPARE(wizard.log.messages, (QList{saved, failed}));
        QCOMPARE(wizard->ConfigSaved, 1);
        QCOMPARE(contentsOf(path()), resetFile);
        QCOMPARE(modeOf(path()) & 07777, mode_t(0400));
    }
};

WIZARD_TEST_MAIN_IN_SCRATCH_FOLDER(SaveTest)

#include "tst_save.moc"
