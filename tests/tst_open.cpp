// Opening the window on a charger's file (oskel-wizard FILE): the window
// then stands exactly as a user leaves it who made the file's choices by
// hand, page by page; Save writes the same bytes back to the file. Files the
// wizard could not have written, or cannot read, leave the window as it
// starts, with one message.
#include "app/open_configuration.h"
#include "core/config_file.h"
#include "storage/folder_access.h"
#include "storage/save_file.h"
#include "file_tree.h"
#include "fleet_sheet.h"
#include "other_users_lock.h"
#include "sample_chargers.h"
#include "stopped_run.h"
#include "wizard_actions.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a user sees of every named control on a page: where it is, whether it
// shows and takes input, and what it holds.
QStringList statesOf(const QWidget *page)
{
    QStringList states;
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue;
        const QRect g = w->geometry();
        QString state = QStringLiteral("%1 %2 %3 at %4,%5 %6x%7")
                            .arg(w->objectName(), w->isEnabled() ? "enabled" : "disabled",
                                 w->isVisibleTo(page) ? "shown" : "hidden")
                            .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        if (const auto *box = qobject_cast<const QCheckBox *>(w))
            state += box->isChecked() ? " checked" : " clear";
        else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            state += QStringLiteral(" [%1] #%2 \"%3\"").arg(items.join(u'|')).arg(combo->currentIndex()).arg(combo->currentText());
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            state += QStringLiteral(" \"%1\"").arg(edit->text());
        states << state;
    }
    return states;
}

void pickIndex(QComboBox *combo, int index)
{
    if (index >= 0 && combo->currentIndex() != index)
        pick(combo, index);
}

void tickBox(QCheckBox *box, bool checked)
{
    if (box->isChecked() != checked)
        click(box);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    if (!edit->isVisible() || !edit->isEnabled() || edit->text() == text)
        return;
    // Keys are typed for printable ASCII text; other text is pasted.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u' ' && c < u'\x7f'; })) {
        enterText(edit, text);
    } else {
        clearText(edit);
        pasteText(edit, text);
    }
}

void typeInto(const std::array<QLineEdit *, 4> &octets, const Octets &texts)
{
    for (std::size_t i = 0; i < 4; ++i)
        typeInto(octets[i], texts[i]);
}

// The page on display filled by hand with the choices it asks for: clicks,
// picks from the lists and typed keys, in the page's own order.
void fillByHand(Wizard &wizard, const WizardChoices &c)
{
    TForm1 &f = *wizard.form;
    const QWidget *page = f.PageControl->currentWidget();
    if (page == f.System_sheet) {
        pickIndex(f.RFID_ComboBox, c.rfid);
        tickBox(f.Network_IF_CheckBox, c.networkSetting);
        pickIndex(f.Comm_IF_ComboBox, c.commInterface);
        tickBox(f.Auth_Mode_CheckBox, c.authModeChecked);
        pickIndex(f.Auth_Mode_ComboBox, c.authMode);
        if (seenOnSystemPage(f, f.Offline_Charge_ComboBox))
            pickIndex(f.Offline_Charge_ComboBox, c.offlineCharge);
        tickBox(f.Max_Charger_Current_CheckBox, c.maxCurrentChecked);
        pickIndex(f.Max_Current_ComboBox, c.maxCurrent);
        tickBox(f.Max_Charge_Time_CheckBox, c.maxTimeChecked);
        pickIndex(f.Max_Time_ComboBox, c.maxTime);
        tickBox(f.Reset_Charge_Time_CheckBox, c.resetChargeTime);
        tickBox(f.Default_CheckBox, c.resetToDefault);
    } else if (page == f.Network_Wifi_TabSheet) {
        pickIndex(f.Wifi_Network_Mode_ComboBox, c.wifiIpMode);
        typeInto({f.Wifi_IP0_Edit, f.Wifi_IP1_Edit, f.Wifi_IP2_Edit, f.Wifi_IP3_Edit}, c.wifiAddress);
        typeInto({f.Wifi_Mask_IP0_Edit, f.Wifi_Mask_IP1_Edit, f.Wifi_Mask_IP2_Edit, f.Wifi_Mask_IP3_Edit},
                 c.wifiNetmask);
        typeInto({f.Wifi_Gate_IP0_Edit, f.Wifi_Gate_IP1_Edit, f.Wifi_Gate_IP2_Edit, f.Wifi_Gate_IP3_Edit},
                 c.wifiGateway);
        pickIndex(f.Wifi_Protocol_ComboBox, c.wifiProtocol);
        typeInto(f.Wifi_SSID_Edit, c.wifiSsid);
        if (f.Wifi_Security_Panel->isVisible()) {
            pickIndex(f.Wifi_Encryption_ComboBox, c.wifiEncryption);
            pickIndex(f.Wifi_Auth_ComboBox, c.wifiAuth);
        }
        typeInto(f.Wifi_PWD_Edit, c.wifiKey);
        typeInto(f.Wifi_Idientity_Edit, c.wifiIdentity);
        typeInto(f.Wifi_Phase1_Edit, c.wifiPhase1);
        typeInto(f.Wifi_Phase2_Edit, c.wifiPhase2);
        typeInto(f.Wifi_WEP_Key_Edit, c.wifiWepKey);
    } else if (page == f.Network_3G_sheet) {
        typeInto(f.Network_3G_Operator_Edit, c.operator3G);
        typeInto(f.Network_3G_APN_Edit, c.apn3G);
        typeInto({f.VPN_IP0_Edit, f.VPN_IP1_Edit, f.VPN_IP2_Edit, f.VPN_IP3_Edit}, c.vpnServer);
        typeInto(f.VPN_Name_Edit, c.vpnName);
        typeInto(f.VPN_PWD_Edit, c.vpnPassword);
        typeInto(f.VPN_PSK_Edit, c.vpnPsk);
    } else if (page == f.Auth_OCPP_sheet) {
        pickIndex(f.OCPP_http_security_ComboBox, c.ocppSecurity);
        typeInto(f.OCPP_Charge_Box_ID_Edit, c.ocppChargeBoxId);
        typeInto(f.OCPP_Charge_Point_Mode_Edit, c.ocppChargePointModel);
        typeInto(f.OCPP_Server_URL_Edit, c.ocppServerUrl);
        typeInto(f.OCPP_User_ID_Edit, c.ocppUserId);
        typeInto(f.OCPP_TimeOut_Edit, c.ocppTimeout);
        if (f.OCPP_Sub_GroupBox->isVisible()) {
            pickIndex(f.OCPP_Local_List_ComboBox, c.ocppLocalList);
            if (f.OCPP_Offline_Policy_ComboBox->isEnabled())
                pickIndex(f.OCPP_Offline_Policy_ComboBox, c.ocppOfflinePolicy);
        }
    } else if (page == f.Auth_SNMP_sheet) {
        typeInto(f.SMNP_Port_Edit, c.snmpPort);
        typeInto({f.SNMP_IP0_Edit, f.SNMP_IP1_Edit, f.SNMP_IP2_Edit, f.SNMP_IP3_Edit}, c.trapReceiver);
        typeInto(f.Trap_Server_Port_Edit, c.trapPort);
    }
}

const QString kTitle = QStringLiteral("Warning");

// The question Save asks before replacing what another program wrote in `file`.
QString changedQuestion(const QString &file, bool created = false)
{
    return kTitle + " question: The file has been "
        + (created ? "created by another program since the window started"
                   : "changed by another program since it was opened or last saved")
        + ":\n" + file + "\n\nSave anyway, replacing what the other program wrote, or cancel?";
}

// Sets a file's modification time.
bool setModified(const QString &file, const timespec &when)
{
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0;
}

timespec modifiedOf(const QString &file)
{
    struct stat status {};
    ::stat(QFile::encodeName(file).constData(), &status);
    return status.st_mtim;
}

} // namespace

class OpenTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

    QString path(const QString &name = QString::fromLatin1(kConfigFileName)) const
    {
        return scratch_.filePath(name);
    }

    // A window as it starts, to compare with after a refusal.
    static void expectUntouched(Wizard &opened)
    {
        Wizard fresh;
        QCOMPARE(opened->Choices(), WizardChoices());
        QCOMPARE(opened.visibleTabs(), QStringList{"System_sheet"});
        QCOMPARE(statesOf(opened->System_sheet), statesOf(fresh->System_sheet));
        QCOMPARE(opened->ConfigPath, QString());
        QCOMPARE(opened->windowTitle(), fresh->windowTitle());
        QCOMPARE(opened->windowFilePath(), QString());
    }

    // Goes through the pages, filled so that they pass unless `filled`
    // already, and saves.
    static void saveThroughThePages(Wizard &wizard, bool filled = false)
    {
        for (int step = 0; step < 4 && wizard.currentPage() != u"End_TabSheet"; ++step) {
            if (!filled)
                fillPage(wizard);
            click(wizard->Next_btn);
        }
        click(wizard->Save_btn);
    }

private slots:
    void init()
    {
        QDir(scratch_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(scratch_.path()));
    }

    // Page by page, the opened window stands as the one filled by hand; Next
    // takes both the same way, and Save writes the opened file's bytes back.
    void standsAsFilledByHand_data()
    {
        addSampleChargerRows();
    }

    void standsAsFilledByHand()
    {
        QFETCH(WizardChoices, choices);
        const QByteArray file = composeConfigFile(choices);
        QVERIFY(writeFile(path(), file));
        Wizard opened;
        QVERIFY(openConfiguration(*opened.form, path()));
        QCOMPARE(shownMessages(opened.log), QStringList());
        QCOMPARE(opened.currentPage(), QStringLiteral("System_sheet"));

        Wizard byHand;
        byHand->ConfigPath = path("by hand");
        for (int step = 0; step < 4 && byHand.currentPage() != u"End_TabSheet"; ++step) {
            fillByHand(byHand, choices);
            QCOMPARE(opened.currentPage(), byHand.currentPage());
            QCOMPARE(statesOf(opened->PageControl->currentWidget()),
                     statesOf(byHand->PageControl->currentWidget()));
            click(byHand->Next_btn);
            click(opened->Next_btn);
        }
        QCOMPARE(opened.currentPage(), QStringLiteral("End_TabSheet"));
        QCOMPARE(opened.visibleTabs(), byHand.visibleTabs());
        byHand.log.clear();  // the window made last observes the messages of both
        click(byHand->Save_btn);
        click(opened->Save_btn);
        QCOMPARE(shownMessages(byHand.log), QStringList(2, "Information: Save configuration file success!!"));
        QCOMPARE(contentsOf(path("by hand")), file);
        QCOMPARE(contentsOf(path()), file);
        QCOMPARE(QDir(scratch_.path()).entryList(QDir::Files, QDir::Name), (QStringList{"NorvoEVSEConfig", "by hand"}));
    }

    // A change made after opening reaches the file; nothing is written in
    // the folder the program started in.
    void saveWritesBackToTheFile()
    {
        QVERIFY(writeFile(path("bay-7"), composeConfigFile(workedExampleChoices())));
        QVERIFY(QFile::link(path("bay-7"), path("link")));
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path("link")));
        pick(wizard->Max_Current_ComboBox, QStringLiteral("16"));
        for (int step = 0; step < 3; ++step)
            click(wizard->Next_btn);
        click(wizard->Save_btn);
        WizardChoices changed = workedExampleChoices();
        changed.maxCurrent = 1;
        QCOMPARE(contentsOf(path("bay-7")), composeConfigFile(changed));
        QVERIFY(QFileInfo(path("link")).isSymLink());
        QVERIFY(!QFile::exists(startupPath(QString::fromLatin1(kConfigFileName))));
        click(wizard->Next_btn);  // Done
        QVERIFY(!wizard->isVisible());
    }

    // Save writes into the folder the file was opened in, or nowhere: when
    // that folder has been moved away and another folder, or a link to one,
    // put in its place, Save fails and writes nothing there, not even over a
    // file that anybody may read.
    void saveRefusesAFolderSwappedAfterOpening_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to another folder") << true;
        QTest::newRow("another folder") << false;
    }

    void saveRefusesAFolderSwappedAfterOpening()
    {
        QFETCH(bool, link);
        QVERIFY(QDir(scratch_.path()).mkpath("bay-07") && QDir(scratch_.path()).mkpath("other"));
        QVERIFY(writeFile(path("bay-07/NorvoEVSEConfig"), composeConfigFile(workedExampleChoices())));
        QVERIFY(writeFile(path("other/NorvoEVSEConfig"), "RFID:1\r\nSSID:other\r\n\r\n"));
        QCOMPARE(::chmod(QFile::encodeName(path("other/NorvoEVSEConfig")).constData(), 0666), 0);
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path("bay-07/NorvoEVSEConfig")));
        for (int step = 0; step < 3; ++step)
            click(wizard->Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet"));

        QVERIFY(QDir(scratch_.path()).rename("bay-07", "bay-07.moved"));
        if (link)
            QVERIFY(QFile::link(path("other"), path("bay-07")));
        else
            QVERIFY(QDir(scratch_.path()).rename("other", "bay-07"));
        const QString inPlace = path(link ? "other" : "bay-07");
        const Tree before = treeOf(scratch_.path());
        click(wizard->Save_btn);
        QCOMPARE(shownMessages(wizard.log), QStringList{"Warning: Create configuration file failed!!"});
        QCOMPARE(wizard->ConfigSaved, 0);
        QCOMPARE(treeOf(scratch_.path()), before);
        QCOMPARE(QFileInfo(inPlace + "/NorvoEVSEConfig").permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }

    // Two windows on one file, each changing something else: the second
    // Save never replaces the first one's file without asking. Cancel leaves
    // it as it is; Save anyway replaces it; and the first window asks in its
    // turn. A window started on a name where no file was asks the same of a
    // file created there meanwhile.
    void twoWindowsOnOneFile_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::newRow("a file both windows opened") << true;
        QTest::newRow("a new file both windows started on") << false;
    }

    void twoWindowsOnOneFile()
    {
        QFETCH(bool, existed);
        QVERIFY(QDir(scratch_.path()).mkdir("bay-7"));
        const QString file = path("bay-7/NorvoEVSEConfig");
        if (existed)
            QVERIFY(writeFile(file, composeConfigFile(workedExampleChoices())));
        Wizard first;
        QVERIFY(openConfiguration(*first.form, file));
        Wizard second;
        QVERIFY(openConfiguration(*second.form, file));
        MessageLog &log = second.log;  // the window made last observes the messages of both

        if (existed) {
            pick(first->Max_Current_ComboBox, QStringLiteral("16"));
            saveThroughThePages(first, true);
        } else {
            click(first->Default_CheckBox);
            saveThroughThePages(first, true);
        }
        const QByteArray firstSaved = composeConfigFile(first->Choices());
        QCOMPARE(contentsOf(file), firstSaved);
        QCOMPARE(shownMessages(log), QStringList{"Information: Save configuration file success!!"});
        log.clear();

        if (existed) {
            pick(second->Max_Time_ComboBox, QStringLiteral("2"));
            saveThroughThePages(second, true);
        } else {
            chooseOnSystemPage(second, {QStringLiteral("No"), QStringLiteral("Wi-Fi"), QString()});
            saveThroughThePages(second);
        }
        QCOMPARE(shownMessages(log), QStringList{changedQuestion(file, !existed)});
        QCOMPARE(contentsOf(file), firstSaved);
        QCOMPARE(second->ConfigSaved, 0);
        log.clear();

        log.answers = {true};
        click(second->Save_btn);
        QCOMPARE(shownMessages(log),
                 (QStringList{changedQuestion(file, !existed), "Information: Save configuration file success!!"}));
        const QByteArray secondSaved = composeConfigFile(second->Choices());
        QVERIFY(secondSaved != firstSaved);
        QCOMPARE(contentsOf(file), secondSaved);
        log.clear();

        // What a window saved itself it replaces without asking.
        click(second->Save_btn);
        QCOMPARE(shownMessages(log), QStringList{"Information: Save configuration file success!!"});
        log.clear();
        click(first->Save_btn);
        QCOMPARE(shownMessages(log), QStringList{changedQuestion(file)});
        QCOMPARE(contentsOf(file), secondSaved);
    }

    // What the file holds decides, not its time: the same bytes written
    // again go unasked, other bytes of the same size under the same time are
    // asked about. A file removed meanwhile is saved again without a word.
    void saveAsksWhenTheContentsChanged_data()
    {
        QTest::addColumn<QByteArray>("other");  // what another program leaves; empty: it removes the file
        QTest::addColumn<bool>("sameTime");
        QTest::addColumn<bool>("asked");
        const QByteArray opened = composeConfigFile(workedExampleChoices());
        QByteArray sameSize = opened;
        sameSize.replace("DepotNet", "DepotNeT");
        QTest::newRow("the same bytes written again later") << opened << false << false;
        QTest::newRow("other bytes of the same size at the same time") << sameSize << true << true;
        QTest::newRow("removed") << QByteArray() << false << false;
    }

    void saveAsksWhenTheContentsChanged()
    {
        QFETCH(QByteArray, other);
        QFETCH(bool, sameTime);
        QFETCH(bool, asked);
        QVERIFY(writeFile(path(), composeConfigFile(workedExampleChoices())));
        const timespec opened = modifiedOf(path());
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path()));
        pick(wizard->Max_Current_ComboBox, QStringLiteral("16"));
        if (other.isEmpty()) {
            QVERIFY(QFile::remove(path()));
        } else {
            QVERIFY(writeFile(path(), other));
            QVERIFY(setModified(path(), sameTime ? opened : timespec{opened.tv_sec + 60, opened.tv_nsec}));
        }
        saveThroughThePages(wizard, true);
        const QString success = QStringLiteral("Information: Save configuration file success!!");
        QCOMPARE(shownMessages(wizard.log), asked ? QStringList{changedQuestion(path())} : QStringList{success});
        QCOMPARE(contentsOf(path()), asked ? other : composeConfigFile(wizard->Choices()));
    }

    // Save into a charger's folder while a fleet run writes into the depot:
    // Save waits for the run; should the run not end in time, Save fails as
    // any failed save does. The run's temporary files are never taken for
    // leftovers, and it ends all or nothing.
    void saveWaitsForAFleetRun_data()
    {
        QTest::addColumn<bool>("runGoesOn");
        QTest::newRow("the run goes on while Save waits") << true;
        QTest::newRow("the run is held up past Save's patience") << false;
    }

    void saveWaitsForAFleetRun()
    {
        QFETCH(bool, runGoesOn);
        constexpr int kChargers = 100;
        const auto sheet = [&](const QByteArray &generation) {
            QByteArray csv = kHeader + '\n';
            for (int charger = 0; charger < kChargers; ++charger)
                csv += openWifiRow("bay-" + QByteArray::number(charger).rightJustified(3, '0'), generation);
            return writeFile(path("depot.csv"), csv);
        };
        QVERIFY(sheet("old"));
        QProcess first;
        first.setWorkingDirectory(scratch_.path());
        first.start(QStringLiteral(OSKEL_WIZARD_BINARY), {"--fleet", "depot.csv", "--output", "out"});
        QVERIFY(first.waitForFinished(-1) && first.exitCode() == 0);

        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path("out/bay-000/NorvoEVSEConfig")));
        for (int step = 0; step < 4 && wizard.currentPage() != u"End_TabSheet"; ++step)
            click(wizard->Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet"));

        QVERIFY(sheet("new"));
        QProcess run;
        QVERIFY(startAndStopMidRun(run, scratch_.path(), path("out/bay-000")));
        auto resume = qScopeGuard([&] { ::kill(pid_t(run.processId()), SIGCONT); });
        QProcess resumeLater;  // the window waits in Save, so another process lets the run go on
        if (runGoesOn) {
            resumeLater.start(QStringLiteral("sh"), {"-c", QStringLiteral("sleep 1; kill -CONT %1").arg(run.processId())});
            QVERIFY(resumeLater.waitForStarted(-1));
        }
        if (!runGoesOn)  // no need to wait the whole 5 seconds to see Save give up
            qputenv(files::kLockWaitVariable, "0.5");
        const auto patienceBack = qScopeGuard([] { qunsetenv(files::kLockWaitVariable); });
        wizard.log.answers = {true};  // the run changed the file: Save anyway
        click(wizard->Save_btn);
        QVERIFY(resumeLater.state() == QProcess::NotRunning || resumeLater.waitForFinished(-1));
        resume.dismiss();
        QCOMPARE(::kill(pid_t(run.processId()), SIGCONT), 0);
        QVERIFY(run.waitForFinished(-1));

        QCOMPARE(run.readAllStandardError(), QByteArray());
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(shownMessages(wizard.log),
                 runGoesOn ? (QStringList{changedQuestion(path("out/bay-000/NorvoEVSEConfig")),
                                          "Information: Save configuration file success!!"})
                           : QStringList{"Warning: Create configuration file failed!!"});
        const Tree depot = treeOf(path("out"));
        QCOMPARE(depot.size(), 2 * kChargers);
        for (const auto &[entry, held] : depot.asKeyValueRange()) {
            if (!entry.endsWith(u"/NorvoEVSEConfig"))
                continue;
            // Save after the run writes the opened file's choices.
            const bool saved = runGoesOn && entry == u"bay-000/NorvoEVSEConfig";
            QCOMPARE(held, "100600 " + openWifiFile(saved ? "old" : "new"));
        }
    }

    // A user who may only read the folder above the file's folder locks it
    // (flock): Save goes on at once all the same, since the lock it takes is
    // one that only those who may write in that folder can open.
    void saveIsNotHeldUpByAReader()
    {
        if (::geteuid() != 0)
            QSKIP("only an administrator can run a command as another user");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("no setpriv(1) to run a command as another user");
        QVERIFY(QDir(scratch_.path()).mkdir("bay-7"));
        QVERIFY(writeFile(path("bay-7/NorvoEVSEConfig"), composeConfigFile(workedExampleChoices())));
        QCOMPARE(::chmod(QFile::encodeName(scratch_.path()).constData(), 0755), 0);  // the other user reads it
        const OtherUsersLock other(scratch_.path());
        QVERIFY2(other.held(), "the other user did not lock the folder");
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path("bay-7/NorvoEVSEConfig")));
        pick(wizard->Max_Current_ComboBox, QStringLiteral("16"));
        saveThroughThePages(wizard, true);
        QCOMPARE(shownMessages(wizard.log), QStringList{"Information: Save configuration file success!!"});
        QCOMPARE(contentsOf(path("bay-7/NorvoEVSEConfig")), composeConfigFile(wizard->Choices()));
        QVERIFY(!QFile::exists(path(QLatin1String(files::kDepotLockName))));
    }

    // A name that is not there yet is a new charger's file: no message, the
    // window as it starts but for its title, and Save creates that very file,
    // for its owner's eyes only; nothing in the folder the program started in.
    void newFileIsCreatedBySave()
    {
        QVERIFY(QDir(scratch_.path()).mkdir("bay-9"));
        const QString file = path("bay-9/NorvoEVSEConfig");
        QStringList untouched;
        {
            Wizard fresh;
            untouched = statesOf(fresh->System_sheet);
        }
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, file));
        QCOMPARE(shownMessages(wizard.log), QStringList());
        QCOMPARE(wizard->Choices(), WizardChoices());
        QCOMPARE(statesOf(wizard->System_sheet), untouched);
        QCOMPARE(wizard->windowTitle(), QStringLiteral("NorvoEVSEConfig - Oskel Configuration Wizard"));
        QCOMPARE(wizard->windowFilePath(), file);
        QVERIFY(!QFile::exists(file));

        chooseOnSystemPage(wizard, {QStringLiteral("No"), QStringLiteral("Wi-Fi"), QString()});
        saveThroughThePages(wizard);
        QCOMPARE(shownMessages(wizard.log), QStringList{"Information: Save configuration file success!!"});
        QCOMPARE(contentsOf(file), composeConfigFile(wizard->Choices()));
        QCOMPARE(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(!QFile::exists(startupPath(QString::fromLatin1(kConfigFileName))));
    }

    // The title names an opened file; the file path is the whole path as given.
    void titleNamesTheOpenedFile()
    {
        QVERIFY(QDir(scratch_.path()).mkdir("bay-7"));
        QVERIFY(writeFile(path("bay-7/charger.cfg"), composeConfigFile(workedExampleChoices())));
        const QString relative = QDir(startupDirectory()).relativeFilePath(path("bay-7/charger.cfg"));
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, relative));
        QCOMPARE(wizard->windowTitle(), QStringLiteral("charger.cfg - Oskel Configuration Wizard"));
        QCOMPARE(wizard->windowFilePath(), path("bay-7/charger.cfg"));
    }

    // A file Save could not write is said when it opens, with why; the window
    // shows its choices all the same, and Save then fails as it said,
    // leaving the file as it was.
    void unwritableFileIsSaidAtOnce_data()
    {
        QTest::addColumn<QString>("readOnly");  // what is made read-only: "file" or "folder"
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("why");
        QTest::newRow("read-only file") << "file" << true << "it is read-only";
        QTest::newRow("read-only folder") << "folder" << true << "its folder is read-only";
        QTest::newRow("new file in a read-only folder") << "folder" << false << "its folder is read-only";
    }

    void unwritableFileIsSaidAtOnce()
    {
        QFETCH(QString, readOnly);
        QFETCH(bool, exists);
        QFETCH(QString, why);
        QVERIFY(QDir(scratch_.path()).mkdir("bay-7"));
        const QString file = path("bay-7/NorvoEVSEConfig");
        const QByteArray bytes = composeConfigFile(workedExampleChoices());
        if (exists)
            QVERIFY(writeFile(file, bytes));
        const QString locked = readOnly == u"file" ? file : path("bay-7");
        const auto permissions = QFile::permissions(locked);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(locked, permissions); });
        QVERIFY(QFile::setPermissions(locked, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                              | QFile::WriteOther)));
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, file));
        QCOMPARE(shownMessages(wizard.log),
                 QStringList{kTitle + ": " + file + " is open to look at only: saving it will fail, since " + why + "."});
        QCOMPARE(wizard->Choices(), exists ? workedExampleChoices() : WizardChoices());
        QCOMPARE(wizard->windowTitle(), QStringLiteral("NorvoEVSEConfig - Oskel Configuration Wizard"));

        wizard.log.clear();
        if (!exists)
            chooseOnSystemPage(wizard, {QStringLiteral("No"), QString(), QString()});
        saveThroughThePages(wizard, exists);
        QCOMPARE(shownMessages(wizard.log), QStringList{"Warning: Create configuration file failed!!"});
        QCOMPARE(contentsOf(file), exists ? bytes : QByteArray("<unreadable>"));
    }

    // The window takes the values the wizard only warns about, and says so
    // once: the field guards stay quiet while the file is entered.
    void warningsAreShownOnce()
    {
        WizardChoices snmp = workedExampleChoices();
        snmp.snmpPort = QStringLiteral("70000");
        snmp.trapPort = QStringLiteral("16x2");
        QVERIFY(writeFile(path(), composeConfigFile(snmp)));
        Wizard wizard;
        QVERIFY(openConfiguration(*wizard.form, path()));
        const QStringList shown = shownMessages(wizard.log);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().startsWith(kTitle + ": " + path() + " holds values the wizard warns about:"),
                 qPrintable(shown.front()));
        QVERIFY2(shown.front().contains(path() + ":16: warning: \"SNMP Port:\" value \"70000\" is above 65535"),
                 qPrintable(shown.front()));
        QVERIFY2(shown.front().contains(path() + ":17: warning: "), qPrintable(shown.front()));
        QCOMPARE(wizard->Choices(), snmp);
    }

    // Files the wizard could not have written: the box names each finding
    // with its line, and the window starts as it always does.
    void refusedFilesDoNotOpen_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("line ends") << QByteArray("RFID:0\nSSID:x\n\n")
                                   << QStringList{":1: lines 1-3 end with LF only"};
        QTest::newRow("unknown key") << QByteArray("RFID:0\r\nWiFi SSID:Depot\r\n\r\n")
                                     << QStringList{":2: unknown key \"WiFi SSID:\""};
        QTest::newRow("two networks") << QByteArray("RFID:1\r\n3G APN:a\r\nWiFi DHCP:0\r\n\r\n")
                                      << QStringList{":3: a Wi-Fi line in a file with 3G lines (line 2)"};
        QTest::newRow("octet above 255") << QByteArray("RFID:1\r\nWiFi DHCP:1\r\nIP address:1.2.3.400\r\n\r\n")
                                         << QStringList{":3: \"IP address:\" value \"1.2.3.400\": octet 400 is above 255"};
        QTest::newRow("empty") << QByteArray() << QStringList{":1: the file is empty"};
    }

    void refusedFilesDoNotOpen()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, findings);
        QVERIFY(writeFile(path(), file));
        Wizard wizard;
        QVERIFY(!openConfiguration(*wizard.form, path()));
        const QStringList shown = shownMessages(wizard.log);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().startsWith(
                     kTitle + ": " + path() + " was not opened: the wizard could not have written it."),
                 qPrintable(shown.front()));
        for (const QString &finding : findings)
            QVERIFY2(shown.front().contains(u'\n' + path() + finding), qPrintable(shown.front()));
        expectUntouched(wizard);
        QCOMPARE(contentsOf(path()), file);
    }

    // One clear message for what cannot be read, and an empty window.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("in a missing folder") << "missing/NorvoEVSEConfig" << "there is no such file";
        QTest::newRow("a folder") << "folder" << "it is not a regular file";
        QTest::newRow("a device") << "/dev/null" << "it is not a regular file";
        QTest::newRow("a device without end") << "/dev/zero" << "it is not a regular file";
        QTest::newRow("a FIFO without a writer") << "fifo" << "it is not a regular file";
        QTest::newRow("no permission") << "locked" << "Permission denied";
        QTest::newRow("far too large") << "huge" << "it is larger than 1024 KiB, far more than any configuration file";
    }

    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(scratch_.path()).mkdir("folder"));
        QVERIFY(writeFile(path("locked"), "RFID:1\r\n\r\n"));
        QVERIFY(QFile::setPermissions(path("locked"), {}));
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        QFile huge(path("huge"));  // sparse: only its size counts
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 34));
        huge.close();
        if (name == u"locked" && ::geteuid() == 0)
            QSKIP("the administrator reads every file");
        const QString target = name.startsWith(u'/') ? name : path(name);
        Wizard wizard;
        QVERIFY(!openConfiguration(*wizard.form, target));
        QCOMPARE(shownMessages(wizard.log),
                 QStringList{kTitle + ": Cannot open the configuration file " + target + ": " + reason + "."});
        expectUntouched(wizard);
    }
};

WIZARD_TEST_MAIN_IN_SCRATCH_FOLDER(OpenTest)

#include "tst_open.moc"
