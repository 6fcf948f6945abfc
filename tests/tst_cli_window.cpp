// The window and the command line agree: a file saved through the window's
// pages is byte for byte what --answers writes for the same answers, and
// --check finds nothing in it.
#include "cliprocess.h"
#include "core/config_file.h"
#include "storage/save_file.h"
#include "wizard_actions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Next through every page, each filled so that it passes, to Finish; then Save.
QByteArray saveThroughTheWindow(Wizard &wizard)
{
    // At most four pages are passed, so a page that refuses to go on ends the loop instead of
    // holding it forever. A wizard already at the last page skips the loop.
    for (int page = 0; page < 4 && wizard.currentPage() != u"End_TabSheet"; ++page) {
        fillPage(wizard);
        click(wizard->Next_btn);
    }
    // On failure QCOMPARE returns without a value, which does not compile in a function returning
    // QByteArray; the lambda gives it a void function to leave. The failure is recorded, but the
    // code below still runs.
    [&] { QCOMPARE(wizard.currentPage(), QStringLiteral("End_TabSheet")); }();
    click(wizard->Save_btn);
    return readFile(startupPath(QString::fromLatin1(kConfigFileName)));
}

} // namespace

// Each test fills the window's pages, saves, and hands the saved bytes to expectSameFile()
// together with the same choices written as answers. The command line then has to produce those
// bytes and to accept them. Its runs take place in scratch_, which lasts as long as the test
// object and is shared by the rows.
class WindowAgreementTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

    void expectSameFile(const QByteArray &windowFile, const QStringList &answers)
    {
        // Checked first, because two empty results would agree and prove nothing.
        QVERIFY(!windowFile.isEmpty());
        // Both dashes keep files out of it: the answers arrive on standard input and the
        // configuration leaves on standard output, ready to compare.
        const WizardRun written = runWizard({"--answers", "-", "--output", "-"}, scratch_.path(), answersOf(answers));
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.out, windowFile);
        // --check gets the window's own bytes. The name given to the file, "window", is what the
        // report below begins with.
        QVERIFY(writeFile(scratch_.filePath("window"), windowFile));
        const WizardRun checked = runWizard({"--check", "window"}, scratch_.path());
        QCOMPARE(checked.outLines(), QStringList{"window: no findings; the wizard could have written this file"});
        // Compared after the report, so that a failure shows the findings first and not just a
        // number.
        QCOMPARE(checked.exitCode, 0);
    }

private slots:
    // Every choice of the example typed and picked as a user does.
    void workedExample()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        pick(form.RFID_ComboBox, QStringLiteral("Yes"));
        click(form.Auth_Mode_CheckBox);
        pick(form.Auth_Mode_ComboBox, QStringLiteral("SNMP backend"));
        pick(form.Offline_Charge_ComboBox, QStringLiteral("Allowed"));
        click(form.Max_Charger_Current_CheckBox);
        pick(form.Max_Current_ComboBox, QStringLiteral("32"));
        click(form.Max_Charge_Time_CheckBox);
        pick(form.Max_Time_ComboBox, QStringLiteral("8"));
        click(form.Network_IF_CheckBox);
        pick(form.Comm_IF_ComboBox, QStringLiteral("Wi-Fi"));
        click(form.Next_btn);
        pick(form.Wifi_Network_Mode_ComboBox, QStringLiteral("Static IP"));
        // The four numbers are entered one by one; in the answers below they are the single value
        // 192.168.10.20.
        enterOctets(wizard, QStringLiteral("Wifi_IP"), {"192", "168", "10", "20"});
        enterOctets(wizard, QStringLiteral("Wifi_Gate_IP"), {"192", "168", "10", "1"});
        pick(form.Wifi_Protocol_ComboBox, QStringLiteral("WPA2"));
        enterText(form.Wifi_SSID_Edit, QStringLiteral("DepotNet"));
        pick(form.Wifi_Encryption_ComboBox, QStringLiteral("AES"));
        pick(form.Wifi_Auth_ComboBox, QStringLiteral("WPA-PSK"));
        enterText(form.Wifi_PWD_Edit, QStringLiteral("Depot-Key-2024"));
        click(form.Next_btn);
        enterOctets(wizard, QStringLiteral("SNMP_IP"), {"192", "168", "10", "5"});
        click(form.Next_btn);
        // The pages above were filled by hand; this goes through whatever pages remain before the
        // last one, then saves.
        const QByteArray file = saveThroughTheWindow(wizard);
        // The log must hold this one message for the whole walk, so a warning raised on an earlier
        // page fails the test too.
        QCOMPARE(shownMessages(wizard.log), QStringList{"Information: Save configuration file success!!"});
        expectSameFile(file, {"RFID = Yes", "Authentication mode = SNMP backend", "Offline charge = Allowed",
                              "Max charging current(A) = 32", "Max charging times(hrs) = 8", "Network setting = Wi-Fi",
                              "Wi-Fi IP mode = Static IP", "Wi-Fi IP address = 192.168.10.20",
                              "Wi-Fi gateway = 192.168.10.1", "Wi-Fi security type = WPA2", "Wi-Fi SSID = DepotNet",
                              "Wi-Fi privacy = AES", "Wi-Fi authentication = WPA-PSK",
                              "Wi-Fi security key = Depot-Key-2024", "Trap server address = 192.168.10.5"});
    }

    // Each route of the window, its pages filled as the navigation tests fill them.
    void routes_data()
    {
        // The first four columns are choices on the system page, where an empty text stands for a
        // choice not made. The last gives the same route as answers.
        QTest::addColumn<QString>("rfid");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QStringList>("answers");
        // Shared by several rows. The values have to be those fillPage() enters in the window, so
        // a change there must be repeated here.
        const QStringList wifi = {"Network setting = Wi-Fi", "Wi-Fi IP mode = DHCP", "Wi-Fi security type = None",
                                  "Wi-Fi SSID = Depot"};
        const QStringList threeG = {"Network setting = 3G", "3G network operator = Carrier", "3G APN = internet",
                                    "VPN server IP = 10.0.0.1", "VPN name = vpn", "VPN password = pw", "VPN PSK = psk"};
        const QStringList ocpp = {"Authentication mode = OCPP backend", "Offline charge = Denied",
                                  "OCPP http security = Https and json", "OCPP server URL = wss://cs.example/ocpp",
                                  "OCPP user ID = station"};
        // With a reader the OCPP route has one more answer, the local list; the next row, without
        // a reader, leaves it out.
        QTest::newRow("3G and OCPP with a reader") << "Yes" << "3G" << "OCPP backend" << false
                                                   << QStringList{"RFID = Yes", "OCPP local list = Disable"} + threeG + ocpp;
        QTest::newRow("OCPP without a reader") << "No" << "" << "OCPP backend" << false << QStringList{"RFID = No"} + ocpp;
        QTest::newRow("Wi-Fi and SNMP") << "No" << "Wi-Fi" << "SNMP backend" << false
                                        << QStringList{"RFID = No", "Authentication mode = SNMP backend",
                                                       "Offline charge = Denied", "Trap server address = 10.0.0.2"} + wifi;
        QTest::newRow("no backend") << "Yes" << "Wi-Fi" << "RFID card" << false
                                    << QStringList{"RFID = Yes", "Authentication mode = RFID card"} + wifi;
        // A reader and 3G are chosen as well, yet the reset is the only answer: it makes the other
        // choices drop out of the file.
        QTest::newRow("reset to default") << "Yes" << "3G" << "" << true
                                          << QStringList{"Reset to default setting = Yes"};
        QTest::newRow("the reader only") << "No" << "" << "" << false << QStringList{"RFID = No"};
    }

    void routes()
    {
        QFETCH(QString, rfid);
        QFETCH(QString, network);
        QFETCH(QString, mode);
        QFETCH(bool, reset);
        QFETCH(QStringList, answers);
        Wizard wizard;
        chooseOnSystemPage(wizard, {rfid, network, mode, reset});
        // The system page is filled from the row and left here, so that fillPage() starts with the
        // page after it.
        click(wizard->Next_btn);
        expectSameFile(saveThroughTheWindow(wizard), answers);
    }
};

WIZARD_TEST_MAIN_IN_SCRATCH_FOLDER(WindowAgreementTest)

#include "tst_cli_window.moc"
