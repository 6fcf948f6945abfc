// oskel-wizard --answers, run as a process: the file an answers file gives,
// every check of the window reached from answers, and the answers refused.
#include "cliprocess.h"
#include "app/field_widgets.h"
#include "core/config_file.h"
#include "core/fields.h"
#include "wizard_actions.h"
#include "worked_example.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <pty.h>
#include <unistd.h>

namespace {

// Runs the wizard program on answers files and compares its exit code, its error lines and the
// bytes it writes. Most tests pair a data table with a short body: the answers go to a.answers in
// a shared temporary folder, the program runs there, and the results are read back. The answer
// lists here are bases that rows vary by leaving lines out or appending them, so the line numbers
// in expected messages depend on their lengths. The output file is removed before each test row,
// while other files in the folder stay. Exit code 0 means written, 1 refused answers, 3 a file
// that cannot be read or written.
const QStringList kWorkedExample = {
    QStringLiteral("# the depot's usual charger"),
    QStringLiteral("RFID = Yes"),
    QStringLiteral("Authentication mode = SNMP backend"),
    QStringLiteral("Offline charge = Allowed"),
    QStringLiteral("Max charging current(A) = 32"),
    QStringLiteral("Max charging times(hrs) = 8"),
    QStringLiteral("Network setting = Wi-Fi"),
    QStringLiteral("Wi-Fi IP mode = Static IP"),
    QStringLiteral("Wi-Fi IP address = 192.168.10.20"),
    QStringLiteral("Wi-Fi gateway = 192.168.10.1"),
    QStringLiteral("Wi-Fi security type = WPA2"),
    QStringLiteral("Wi-Fi SSID = DepotNet"),
    QStringLiteral("Wi-Fi privacy = AES"),
    QStringLiteral("Wi-Fi authentication = WPA-PSK"),
    QStringLiteral("Wi-Fi security key = Depot-Key-2024"),
    QStringLiteral("Trap server address = 192.168.10.5"),
};


// Answers that pass every page they reach.
const QStringList kWifi = {"RFID = No", "Network setting = Wi-Fi"};
const QStringList k3G = {"RFID = No", "Network setting = 3G", "3G network operator = Op",
                         "3G APN = apn", "VPN server IP = 10.0.0.1", "VPN name = vpn",
                         "VPN password = pw", "VPN PSK = psk"};
const QStringList kOcpp = {"RFID = Yes", "Authentication mode = OCPP backend", "Offline charge = Denied",
                           "OCPP http security = Https and json", "OCPP server URL = wss://cs.example",
                           "OCPP user ID = depot", "OCPP local list = Enable",
                           "OCPP offline policy = Accept all"};
const QStringList kSnmp = {"RFID = No", "Authentication mode = SNMP backend", "Offline charge = Allowed",
                           "Trap server address = 10.0.0.5"};

// The answers with some left out (by name) and some added.
QStringList changed(QStringList answers, const QStringList &without, const QStringList &added = {})
{
    // A line goes when it starts with the name followed by " =", compared exactly, so "VPN name"
    // does not touch "VPN password". A name that matches no line removes nothing and raises no
    // error; a misspelt name shows up only as an unexpected result in its row.
    for (const QString &name : without) {
        answers.removeIf([&](const QString &line) { return line.startsWith(name + QStringLiteral(" =")); });
    }
    return answers + added;
}

class AnswersTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString path(const QString &name) const { return folder_.filePath(name); }

    // Writes the answers to a.answers and runs the program in the temporary folder, so messages
    // and the default output use relative names. Options in more follow the answers option.
    WizardRun answer(const QStringList &answers, const QStringList &more = {})
    {
        // QVERIFY returns without a value when it fails, which a function returning WizardRun does
        // not allow; the lambda gives it a void function to leave. A failed write is recorded, but
        // the program is still run.
        [&] { QVERIFY(writeFile(path("a.answers"), answersOf(answers))); }();
        return runWizard(QStringList{"--answers", "a.answers"} + more, folder_.path());
    }

private slots:
    // Qt Test calls this before each test function and each data row. Without it a file left by an
    // earlier row could pass for the output of a run that wrote nothing, or break the checks that
    // no file exists.
    void init()
    {
        QFile::remove(path("NorvoEVSEConfig"));
    }

    // The same bytes as the window's writer for the same choices, written to
    // ./NorvoEVSEConfig for its owner only.
    void workedExampleGivesTheWindowsFile()
    {
        const WizardRun run = answer(kWorkedExample);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QByteArray file = readFile(path("NorvoEVSEConfig"));
        // Compared twice on purpose: with the shared writer, and below with literal bytes, so a
        // change in the writer itself is noticed as well. The literal shows that lists are written
        // as codes, "8" hours as 3 and "Static IP" as 1, and that the unanswered netmask and both
        // ports come out with their start values.
        QCOMPARE(file, composeConfigFile(workedExampleChoices()));
        QCOMPARE(file, QByteArray("RFID:0\r\nAuthentication Mode:1\r\nOffline Charge:1\r\n"
                                  "Max Charging current:32\r\nMax Charging time:3\r\nWiFi DHCP:1\r\n"
                                  "IP address:192.168.10.20\r\nNetmask:255.255.255.0\r\n"
                                  "Gateway:192.168.10.1\r\nWiFi Prorocol:0\r\nSSID:DepotNet\r\n"
                                  "Wifi Encryption:0\r\nWifi Authentication:0\r\nPWD:Depot-Key-2024\r\n"
                                  "SNMP Trap Receiver:192.168.10.5\r\nSNMP Port:161\r\nTrap Port:162\r\n"));
        // QFileInfo also reports what the current user may do, as separate ReadUser, WriteUser and
        // ExeUser flags. The mask leaves those out, so only the owner, group and other bits are
        // compared.
        constexpr QFileDevice::Permissions everybody =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(path("NorvoEVSEConfig")).permissions() & everybody,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void standardInputToStandardOutput()
    {
        // The first "-" reads the answers from standard input and the second sends the file to
        // standard output, so the folder must stay without an output file.
        const WizardRun run = runWizard({"--answers", "-", "--output", "-"}, folder_.path(),
                                        answersOf(kWorkedExample));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, composeConfigFile(workedExampleChoices()));
        QVERIFY(!QFile::exists(path("NorvoEVSEConfig")));
    }

    // Answers typed at a terminal: the program says it reads them until
    // Ctrl+D, which ends them; from a pipe it says nothing (above).
    void answersTypedAtATerminal()
    {
        int terminal = -1;
        int typing = -1;
        // Opens a pseudo-terminal pair: what the test writes to terminal arrives at typing as if
        // typed on a keyboard. A plain pipe would not do, because the notice is expected only when
        // standard input is a terminal.
        QVERIFY(::openpty(&terminal, &typing, nullptr, nullptr, nullptr) == 0);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program is offered no X display, so reading answers must work without one.
        environment.remove("DISPLAY");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.path());
        // The modifier runs in the child after QProcess has connected its own pipes and before the
        // program starts, so it replaces the input pipe with the terminal. Output and errors still
        // go through the pipes the test reads.
        process.setChildProcessModifier([typing] { ::dup2(typing, STDIN_FILENO); });
        process.start(OSKEL_WIZARD_BINARY, {"--answers", "-", "--output", "-"});
        QVERIFY(process.waitForStarted());
        ::close(typing);
        QByteArray err;
        // Each read empties the buffer, and the notice may come in pieces, so the pieces are added
        // up in err. QTRY_VERIFY evaluates the expression again and again until the line end is
        // there or its time runs out.
        QTRY_VERIFY((err += process.readAllStandardError()).contains('\n'));
        QCOMPARE(err, QByteArray("oskel-wizard: reading the answers file from standard input until Ctrl+D\n"));
        // The byte 0x04 is Ctrl+D. The terminal takes it as the end of input only at the start of
        // a line, so the line feed before it is needed; after unfinished text it would merely hand
        // over that text.
        const QByteArray typed = "Reset to default setting = Yes\n\x04";
        QCOMPARE(::write(terminal, typed.constData(), std::size_t(typed.size())), ssize_t(typed.size()));
        QVERIFY(process.waitForFinished());
        ::close(terminal);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), QByteArray("Reset To Factory:1\r\n"));
        // The notice was read before, so this proves that nothing more was reported after it.
        QCOMPARE(process.readAllStandardError(), QByteArray());
    }

    // An output that names an existing folder gets the file inside it under the usual name, with
    // the same bytes as in the default place.
    void outputIntoAFolder()
    {
        QVERIFY(QDir(folder_.path()).mkpath("bay-7"));
        const WizardRun run = answer(kWorkedExample, {"--output", "bay-7"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(path("bay-7/NorvoEVSEConfig")), composeConfigFile(workedExampleChoices()));
    }

    // Every message of the window's checks, reached from answers, with the
    // answer it concerns and where it stands.
    void everyCheckMessage_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        // The first arg() fills in the line number, and the two-argument arg() then fills the
        // message and the answer in one pass, so a percent sign in the answer would not be taken
        // for a placeholder. Unanswered fields have no line to point to, so their pattern carries
        // the field's name instead.
        const QString at = QStringLiteral("a.answers:%1: %2 (%3)");
        const QString unanswered = QStringLiteral("a.answers: %1 (\"%2\" is not answered)");

        QTest::newRow("RFID") << QStringList{"Max charging current(A) = 32"}
                              << unanswered.arg("Please choose the RFID function!!", "AC charger with RFID reader");
        // "Yes" is accepted as an answer here but picks no entry of the list, so the refusal comes
        // from the page's check for a missing choice. The authentication-mode, current and time
        // rows reach their checks the same way.
        QTest::newRow("interface") << QStringList{"RFID = No", "Network setting = Yes"}
                                   << at.arg(2).arg("Please choose Communication Interface!!", "Network setting = Yes");
        QTest::newRow("auth mode") << QStringList{"RFID = No", "Authentication mode = yes"}
                                   << at.arg(2).arg("Please choose the Authentication Mode!!", "Authentication mode = yes");
        QTest::newRow("offline") << changed(kOcpp, {"Offline charge"})
                                 << unanswered.arg("Please choose the Offline Charge Mode!!", "Offline charge");
        QTest::newRow("max current") << QStringList{"RFID = No", "Max charging current = Yes"}
                                     << at.arg(2).arg("Please choose the Max Charging Current!!", "Max charging current = Yes");
        QTest::newRow("max time") << QStringList{"RFID = No", "Max charging times(hrs) = Yes"}
                                  << at.arg(2).arg("Please choose the Max Charging Time!!", "Max charging times(hrs) = Yes");

        const QStringList staticWifi = kWifi + QStringList{"Wi-Fi IP mode = Static IP", "Wi-Fi IP address = 10.1.1.2",
                                                           "Wi-Fi gateway = 10.1.1.1", "Wi-Fi SSID = net"};
        QTest::newRow("ip mode") << kWifi << unanswered.arg("Please choose the WiFi IP Mode!!", "Wi-Fi IP mode");
        QTest::newRow("ip") << changed(staticWifi, {"Wi-Fi IP address"})
                            << unanswered.arg("Please fill the IP address!!", "Wi-Fi IP address");
        // An empty octet counts as an address not filled in and gets the same message as no
        // address at all. Too few octets are another case, refused when the answer is read.
        QTest::newRow("ip octet empty") << changed(staticWifi, {"Wi-Fi IP address"}, {"Wi-Fi IP address = 10.1..2"})
                                        << at.arg(6).arg("Please fill the IP address!!", "Wi-Fi IP address = 10.1..2");
        // 256 fits the three digits of an octet field, so it passes the reading of the answer and
        // is refused by the page's range check.
        QTest::newRow("ip range") << changed(staticWifi, {"Wi-Fi IP address"}, {"Wi-Fi IP address = 10.1.1.256"})
                                  << at.arg(6).arg("Please fill the IP address in range 0~255!!", "Wi-Fi IP address = 10.1.1.256");
        // The netmask starts with a value, so leaving it out would pass. Only the quoted empty
        // text clears the field and brings up the message.
        QTest::newRow("mask") << staticWifi + QStringList{"Wi-Fi submask = \"\""}
                              << at.arg(7).arg("Please fill NetMask!!", "Wi-Fi submask = \"\"");
        QTest::newRow("mask range") << staticWifi + QStringList{"Wi-Fi netmask = 255.999.255.0"}
                                    << at.arg(7).arg("Please fill the NetMask in range 0~255!!", "Wi-Fi netmask = 255.999.255.0");
        QTest::newRow("gateway") << changed(staticWifi, {"Wi-Fi gateway"})
                                 << unanswered.arg("Please fill Gateway address!!", "Wi-Fi gateway");
        QTest::newRow("gateway range") << changed(staticWifi, {"Wi-Fi gateway"}, {"Wi-Fi gateway = 300.1.1.1"})
                                       << at.arg(6).arg("Please fill the Gateway address in range 0~255!!", "Wi-Fi gateway = 300.1.1.1");
        QTest::newRow("security type") << staticWifi << unanswered.arg("Please choose the security type!!", "Wi-Fi security type");
        // Security type "None" asks for no key, so the SSID is the only thing left to complain
        // about.
        QTest::newRow("ssid") << changed(staticWifi, {"Wi-Fi SSID"}, {"Wi-Fi security type = None"})
                              << unanswered.arg("Please fill the SSID field!!", "Wi-Fi SSID");
        // Thirteen answers in all: the six above and these seven. "WPA-EAP" is chosen because it
        // brings the identity, phase1 and phase2 checks into play, which the worked example with
        // "WPA-PSK" passes without answering them.
        const QStringList wpa = staticWifi + QStringList{"Wi-Fi security type = WPA2", "Wi-Fi privacy = TKIP",
                                                         "Wi-Fi authentication = WPA-EAP", "Wi-Fi security key = k",
                                                         "Wi-Fi identity = me", "Wi-Fi phase1 = p1", "Wi-Fi phase2 = p2"};
        QTest::newRow("privacy") << changed(wpa, {"Wi-Fi privacy"})
                                 << unanswered.arg("Please choose the WiFi Privacy type!!", "Wi-Fi privacy");
        QTest::newRow("wifi auth") << changed(wpa, {"Wi-Fi authentication"})
                                   << unanswered.arg("Please choose the WiFi Authentication type!!", "Wi-Fi authentication");
        QTest::newRow("key") << changed(wpa, {"Wi-Fi security key"})
                             << unanswered.arg("Please fill the WiFi security key field!!", "Wi-Fi security key");
        // The answer is given as "Wi-Fi identity" but reported as "Wi-Fi idientity": both
        // spellings name the same field, and the report uses the program's own name for it.
        QTest::newRow("identity") << changed(wpa, {"Wi-Fi identity"})
                                  << unanswered.arg("Please fill the WiFi Idientity field!!", "Wi-Fi idientity");
        QTest::newRow("phase1") << changed(wpa, {"Wi-Fi phase1"})
                                << unanswered.arg("Please fill the WiFi Phase1 field!!", "Wi-Fi phase1");
        QTest::newRow("phase2") << changed(wpa, {"Wi-Fi phase2"}, {"Wi-Fi phase2 = \"\""})
                                << at.arg(13).arg("Please fill the WiFi Phase2 field!!", "Wi-Fi phase2 = \"\"");
        QTest::newRow("wep key") << staticWifi + QStringList{"Wi-Fi security type = WEP"}
                                 << unanswered.arg("Please fill the WiFi WEP key field!!", "WEP key");

        QTest::newRow("operator") << changed(k3G, {"3G network operator"})
                                  << unanswered.arg("Please fill the 3G Network Operator field!!", "3G network operator");
        QTest::newRow("apn") << changed(k3G, {"3G APN"}) << unanswered.arg("Please fill the 3G APN field!!", "3G APN");
        QTest::newRow("vpn ip") << changed(k3G, {"VPN server IP"})
                                << unanswered.arg("Please fill the 3G VPN Server IP field!!", "VPN server IP");
        QTest::newRow("vpn ip range") << changed(k3G, {"VPN server IP"}, {"VPN server IP = 10.0.0.256"})
                                      << at.arg(8).arg("Please fill the 3G VPN Server IP in range 0~255!!", "VPN server IP = 10.0.0.256");
        QTest::newRow("vpn name") << changed(k3G, {"VPN name"}) << unanswered.arg("Please fill the 3G VPN Name field!!", "VPN name");
        QTest::newRow("vpn pwd") << changed(k3G, {"VPN password"}) << unanswered.arg("Please fill the 3G VPN PWD field!!", "VPN password");
        QTest::newRow("vpn psk") << changed(k3G, {"VPN PSK"}) << unanswered.arg("Please fill the 3G VPN PSK field!!", "VPN PSK");

        QTest::newRow("ocpp security") << changed(kOcpp, {"OCPP http security"})
                                       << unanswered.arg("Please choose the OCPP Security type!!", "OCPP http security");
        // This field holds a start text, so only a quoted empty value leaves it blank; the same
        // goes for the model in the next row.
        QTest::newRow("box id") << kOcpp + QStringList{"OCPP charge box ID = \"\""}
                                << at.arg(9).arg("Please fill the OCPP Charge Box ID field!!", "OCPP charge box ID = \"\"");
        QTest::newRow("model") << kOcpp + QStringList{"OCPP charge point model = \"\""}
                               << at.arg(9).arg("Please fill the OCPP Charge Point Model field!!", "OCPP charge point model = \"\"");
        QTest::newRow("url") << changed(kOcpp, {"OCPP server URL"})
                             << unanswered.arg("Please fill the OCPP Server URL field!!", "OCPP server URL");
        QTest::newRow("user id") << changed(kOcpp, {"OCPP user ID"})
                                 << unanswered.arg("Please fill the OCPP User ID field!!", "OCPP user ID");
        // The offline policy goes out together with the local list. Without a local list choice
        // the run stops there, so only the local list is named in the first line.
        QTest::newRow("local list") << changed(kOcpp, {"OCPP local list", "OCPP offline policy"})
                                    << unanswered.arg("Please choose the OCPP Local List type!!", "OCPP local list");
        QTest::newRow("offline policy") << changed(kOcpp, {"OCPP offline policy"})
                                        << unanswered.arg("Please choose the OCPP Offlice policy type!!", "OCPP offline policy");

        // Both ports start filled in, so the two port rows clear them with quotes. The clearing
        // answer is the fifth line after the four of kSnmp.
        QTest::newRow("snmp port") << kSnmp + QStringList{"SNMP port = \"\""}
                                   << at.arg(5).arg("Please fill the SNMP Port number!!", "SNMP port = \"\"");
        QTest::newRow("trap ip") << changed(kSnmp, {"Trap server address"})
                                 << unanswered.arg("Please fill the Trap server IP adress!!", "Trap server address");
        QTest::newRow("trap ip range") << changed(kSnmp, {"Trap server address"}, {"Trap server address = 10.0.999.5"})
                                       << at.arg(4).arg("Please fill the Trap server IP in range 0~255!!", "Trap server address = 10.0.999.5");
        QTest::newRow("trap port") << kSnmp + QStringList{"Trap server port = \"\""}
                                   << at.arg(5).arg("Please fill the SNMP Trap Port number!!", "Trap server port = \"\"");
    }

    void everyCheckMessage()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        // A file from an earlier run stands in the output's place, and the last comparison expects
        // its bytes unchanged: refused answers must neither replace nor empty it.
        QVERIFY(writeFile(path("NorvoEVSEConfig"), "earlier file"));
        const WizardRun run = answer(answers);
        QCOMPARE(run.exitCode, 1);
        // Only the first and last lines are compared, since a run may report further fields in
        // between. value(0) gives an empty text when there are no lines, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(run.errLines().value(0), expected);
        QCOMPARE(run.errLines().constLast(), QStringLiteral("oskel-wizard: nothing written"));
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(readFile(path("NorvoEVSEConfig")), QByteArray("earlier file"));
    }

    // One run lists every missing text and address on the way, in the
    // window's order, and stops at a missing choice that decides what follows.
    void refusalsInRouteOrder_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("expected");
        // The SNMP answers stand before the Wi-Fi ones, yet the trap address is reported last, so
        // the order is the window's and not the file's. The missing privacy does not end the list,
        // because the key and the trap address are needed whichever privacy is chosen.
        QTest::newRow("texts and addresses") << QStringList{"RFID = No", "Authentication mode = SNMP backend",
                                                            "Offline charge = Allowed", "Network setting = Wi-Fi",
                                                            "Wi-Fi IP mode = Static IP", "Wi-Fi security type = WPA2",
                                                            "Wi-Fi SSID = x", "Wi-Fi authentication = WPA-PSK"}
                                             << QStringList{
                                                    "a.answers: Please fill the IP address!! (\"Wi-Fi IP address\" is not answered)",
                                                    "a.answers: Please fill Gateway address!! (\"Wi-Fi gateway\" is not answered)",
                                                    "a.answers: Please choose the WiFi Privacy type!! (\"Wi-Fi privacy\" is not answered)",
                                                    "a.answers: Please fill the WiFi security key field!! (\"Wi-Fi security key\" is not answered)",
                                                    "a.answers: Please fill the Trap server IP adress!! (\"Trap server address\" is not answered)",
                                                    "oskel-wizard: nothing written"};
        // The SSID and the trap address are unanswered as well but do not appear: which Wi-Fi
        // fields are needed depends on the security type, so the report ends there.
        QTest::newRow("stops at a deciding choice") << QStringList{"RFID = No", "Authentication mode = SNMP backend",
                                                                   "Offline charge = Allowed", "Network setting = Wi-Fi",
                                                                   "Wi-Fi IP mode = DHCP"}
                                                    << QStringList{
                                                           "a.answers: Please choose the security type!! (\"Wi-Fi security type\" is not answered)",
                                                           "oskel-wizard: nothing written"};
    }

    void refusalsInRouteOrder()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        const WizardRun run = answer(answers);
        QCOMPARE(run.exitCode, 1);
        // The whole list is compared, so an extra, repeated or reordered message fails the row.
        QCOMPARE(run.errLines(), expected);
        QVERIFY(!QFile::exists(path("NorvoEVSEConfig")));
    }

    // Answers the window could not take: refused with what is wrong, the
    // closest valid spellings, and nothing written.
    void refusedAnswers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown name") << QStringList{"RFID = No", "Wifi SSDI = x"}
                                      << "a.answers:2: no answer is named \"Wifi SSDI\"; did you mean \"Wi-Fi SSID\"?";
        // Lists are read loosely in case and punctuation, but the beginning of an entry is not
        // enough: "Static" brings a suggestion and is not taken as "Static IP".
        QTest::newRow("value not in the list") << QStringList{"RFID = No", "Wi-Fi IP mode = Static"}
                                               << "a.answers:2: Wi-Fi IP mode = Static: not one of \"DHCP\" or \"Static IP\"; did you mean \"Static IP\"?";
        QTest::newRow("tick word for a list") << QStringList{"RFID = yes please"}
                                              << "a.answers:1: RFID = yes please: not one of \"Yes\" or \"No\"; did you mean \"Yes\"?";
        // The valid entries depend on the RFID answer, so the message names that answer and lists
        // the shorter set. "Yes" and "No" are listed too, because they are also valid answers for
        // this name.
        QTest::newRow("RFID card without a reader")
            << QStringList{"RFID = No", "Authentication mode = RFID card"}
            << "a.answers:2: Authentication mode = RFID card: not in the list the window shows with "
               "\"AC charger with RFID reader = No\": \"SNMP backend\", \"No authentication\", \"OCPP backend\", \"Yes\" or \"No\"";
        // No entry is close to "ticked", so the message ends without a suggestion.
        QTest::newRow("check box") << QStringList{"RFID = No", "Reset connector count = ticked"}
                                   << "a.answers:2: Reset connector count = ticked: not one of \"Yes\" or \"No\"";
        // 65536 is one above the limit and has five digits, so its length is fine and only its
        // value is refused.
        QTest::newRow("port above 65535") << QStringList{"RFID = No", "SNMP port = 65536"}
                                          << "a.answers:2: SNMP port = 65536: Please input range from 0~65535!!";
        // Eleven digits, yet the range message is expected and not the one about length: a value
        // that is too large is reported as such first.
        QTest::newRow("trap port above 65535") << QStringList{"RFID = No", "Trap server port = 99999999999"}
                                               << "a.answers:2: Trap server port = 99999999999: Please input range from 0~65535!!";
        // The value 16100 is within range, so only the sixth digit, the leading zero, is left to
        // refuse.
        QTest::newRow("port of six digits") << QStringList{"RFID = No", "SNMP port = 016100"}
                                            << "a.answers:2: SNMP port = 016100: more than the 5 digits the field holds";
        QTest::newRow("port not a number") << QStringList{"RFID = No", "Trap server port = 16x"}
                                           << "a.answers:2: Trap server port = 16x: not a number (the field admits the digits 0 to 9 only)";
        // A usual number conversion would take "+60" as 60. The field admits digits alone, so the
        // sign is refused.
        QTest::newRow("timeout with a sign") << QStringList{"RFID = No", "OCPP timeout = +60"}
                                             << "a.answers:2: OCPP timeout = +60: not a number (the field admits the digits 0 to 9 only)";
        QTest::newRow("three octets") << QStringList{"RFID = No", "Wi-Fi IP address = 192.168.10"}
                                      << "a.answers:2: Wi-Fi IP address = 192.168.10: not an address: four numbers with dots between them, like 192.168.10.20";
        QTest::newRow("negative octet") << QStringList{"RFID = No", "VPN server IP = 10.-1.0.1"}
                                        << "a.answers:2: VPN server IP = 10.-1.0.1: octet \"-1\" is not a number (the address fields admit the digits 0 to 9 only)";
        // "0010" means 10 and would be in range, but it has four digits. "010" has three and is
        // accepted, as a row of valuesAsWritten shows.
        QTest::newRow("four-digit octet") << QStringList{"RFID = No", "Trap server address = 10.0.0010.1"}
                                          << "a.answers:2: Trap server address = 10.0.0010.1: octet \"0010\" has more than the 3 digits an address field holds";
        QTest::newRow("too long") << QStringList{"RFID = No", "VPN name = 123456789"}
                                  << "a.answers:2: VPN name = 123456789: 9 characters; the field holds at most 8";
        // Only the character outside the set is named: "é" is part of Windows-1252 and causes no
        // complaint.
        QTest::newRow("not Windows-1252") << QStringList{"RFID = No", "Wi-Fi SSID = Café東"}
                                          << "a.answers:2: Wi-Fi SSID = Café東: \"東\" cannot be written in the configuration file's character set (Windows-1252)";
        // The tab is shown as \t in the message, so the report stays on one line and readable. The
        // same character inside quotes is accepted, as valuesAsWritten shows.
        QTest::newRow("control character") << QStringList{"RFID = No", "Wi-Fi SSID = a\tb"}
                                           << "a.answers:2: Wi-Fi SSID = a\\tb: holds a control character (U+0009)";
        // Quotes let through a tab, an escape and a delete character, but not this one: the
        // refusal stands although the value is quoted.
        QTest::newRow("C1 control character, quoted") << QStringList{"RFID = No", "Wi-Fi SSID = \"a\u0085b\""}
                                                      << "a.answers:2: Wi-Fi SSID = a\\x85b: holds a control character (U+0085)";
        // The charger's reading of a value ends at a NUL: no edit keeps one.
        QTest::newRow("NUL, quoted") << QStringList{"RFID = No", QStringLiteral("Wi-Fi SSID = \"ab\0cd\"")}
                                     << "a.answers:2: Wi-Fi SSID = ab\\x00cd: holds a control character (U+0000)";
        QTest::newRow("not an answer") << QStringList{"RFID = No", "just words"}
                                       << "a.answers:2: \"just words\" is not an answer; write Name = value";
        QTest::newRow("answered twice") << QStringList{"RFID = No", "", "rfid reader = Yes"}
                                        << "a.answers:3: \"rfid reader\" is answered twice; the first answer is on line 1";
    }

    void refusedAnswers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        const WizardRun run = answer(answers);
        QCOMPARE(run.exitCode, 1);
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        // Exactly two lines are expected, so one wrong answer must not set off messages about
        // other fields.
        QCOMPARE(run.errLines(), (QStringList{expected, "oskel-wizard: nothing written"}));
        QVERIFY(!QFile::exists(path("NorvoEVSEConfig")));
    }

    // How values are read: loosely for names and lists, exactly for texts.
    void valuesAsWritten_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QByteArray>("line");
        // With the local list disabled no offline policy is asked for, so these seven answers pass
        // and each row changes or adds only the text it is about.
        const QStringList ocpp = changed(kOcpp, {"OCPP local list", "OCPP offline policy"},
                                         {"OCPP local list = Disable"});
        // Nothing after the equals sign leaves the start text in place, whereas a quoted empty
        // text clears the field, as the box id row of everyCheckMessage relies on.
        QTest::newRow("empty keeps the start text") << ocpp + QStringList{"OCPP charge box ID ="}
                                                    << QByteArray("OCPP Charge Box ID:Norvo Charging Station\r\n");
        QTest::newRow("quotes keep blanks") << changed(ocpp, {"OCPP user ID"}, {"OCPP user ID = \"  two  \""})
                                            << QByteArray("OCPP User ID:  two  \r\n");
        // Only quotes around the whole value are taken off; those within it are written as they
        // stand.
        QTest::newRow("quotes inside") << ocpp + QStringList{"OCPP charge point model = say \"hi\""}
                                       << QByteArray("OCPP Charge Point Model:say \"hi\"\r\n");
        // A line that starts with "#" is a comment, as at the top of the worked example, but
        // within a value the sign is ordinary text and cuts nothing off.
        QTest::newRow("hash is text") << changed(ocpp, {"OCPP server URL"}, {"OCPP server URL = wss://cs/#depot"})
                                      << QByteArray("OCPP Server URL:wss://cs/#depot\r\n");
        // Each character becomes one byte in the file: "é" is E9 and "€" is 80. UTF-8 would give
        // two and three bytes.
        QTest::newRow("Windows-1252") << ocpp + QStringList{"OCPP charge point model = Café €"}
                                      << QByteArray("OCPP Charge Point Model:Caf\xE9 \x80\r\n");
        // Names and entries match whatever their case and whether blanks, hyphens or underscores
        // separate the words; "ssid" alone also finds its field. The expected bytes prove that the
        // mode and the address reached the file.
        QTest::newRow("loose names and lists") << QStringList{"rfid=no", "NETWORK SETTING = wifi", "wifi_ip_mode = static ip",
                                                              "wi-fi ip address = 1.2.3.4", "Wi-Fi Gateway = 1.2.3.1",
                                                              "wi fi security type = none", "ssid = n"}
                                               << QByteArray("WiFi DHCP:1\r\nIP address:1.2.3.4\r\n");
        QTest::newRow("quotes keep pasted control characters")
            << changed(ocpp, {"OCPP user ID"}, {"OCPP user ID = \"\tid\x1b[0m\x7f\""})
            << QByteArray("OCPP User ID:\tid\x1b[0m\x7f\r\n");
        // Leading zeros are kept, since the address is written as text and not rebuilt from its
        // numbers.
        QTest::newRow("octets as typed") << changed(k3G, {"VPN server IP"}, {"VPN server IP = 010.0.0.001"})
                                         << QByteArray("VPN Server IP:010.0.0.001\r\n");
    }

    void valuesAsWritten()
    {
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, line);
        const WizardRun run = answer(answers);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QByteArray file = readFile(path("NorvoEVSEConfig"));
        // Only the expected bytes are looked for, anywhere in the file. On a failure the whole
        // file is printed, to show what was written instead.
        QVERIFY2(file.contains(line), file.constData());
    }

    // The answers files' text limits are the window's own, also where the
    // form sets none and the line edit holds its most, 32,767.
    void textLimitsAreTheWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QChar>("fill");
        QTest::addColumn<QString>("tooLong");
        // The braces mark places that are filled in the test body, because the limit is known only
        // once the window's field has been found.
        const QString characters = QStringLiteral(": {given} characters; the field holds at most {most}");
        const QString digits = QStringLiteral(": more than the {most} digits the field holds");
        // The loop variable must stay a reference: its distance from the start of kFields is the
        // index into kFieldWidgets, which has to keep the same order. The address of a copy would
        // give a meaningless index.
        for (const FieldRules &field : kFields) {
            const QString edit = QString::fromLatin1(kFieldWidgets[std::size_t(&field - kFields.data())].control);
            if (field.kind == FieldKind::Text)
                QTest::newRow(field.name) << QString::fromLatin1(field.name) << edit << QChar(u'x') << characters;
            else if (field.kind == FieldKind::Digits)
                QTest::newRow(field.name) << QString::fromLatin1(field.name) << edit << QChar(u'0') << digits;
        }
    }

    void textLimitsAreTheWindows()
    {
        QFETCH(QString, name);
        QFETCH(QString, edit);
        QFETCH(QChar, fill);
        QFETCH(QString, tooLong);
        Wizard wizard;
        // The limit is read from the real window, so a limit changed only there, or only in the
        // answers reader, makes this test fail.
        const auto *field = reachControl<QLineEdit>(wizard, edit);
        const int most = field->maxLength();
        // With RFID "No" and no network or backend chosen, the field lies off the route. The run
        // succeeds with just a note, and no other check can hide the result for the length.
        const WizardRun fits = answer({"RFID = No", name + " = " + QString(most, fill)});
        QCOMPARE(fits.exitCode, 0);
        // One character more than the field holds must be refused, even though the field has no
        // effect on the file. For a limit of 8 the pair is 8 and 9 characters.
        const WizardRun refused = answer({"RFID = No", name + " = " + QString(most + 1, fill)});
        QCOMPARE(refused.exitCode, 1);
        // The digits message has no place for the given length, so the first replacement changes
        // nothing there.
        tooLong.replace(QStringLiteral("{given}"), QString::number(most + 1)).replace(QStringLiteral("{most}"), QString::number(most));
        QVERIFY2(refused.errLines().value(0).endsWith(tooLong), refused.err.constData());
    }

    // Answers the window keeps but does not write are taken, with a note.
    void answersWithoutEffect_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("notes");
        // Without a backend the offline choice is not written. The file holds the RFID line and an
        // empty line, and the note points to the line of the answer that was left out.
        QTest::newRow("offline charge without a backend")
            << QStringList{"RFID = No", "Offline charge = Allowed"} << QByteArray("RFID:1\r\n\r\n")
            << QStringList{"a.answers:2: note: \"Offline charge = Allowed\" has no effect with these answers: the file holds nothing of it"};
        QTest::newRow("Wi-Fi answers without the network")
            << QStringList{"RFID = No", "Wi-Fi SSID = net"} << QByteArray("RFID:1\r\n\r\n")
            << QStringList{"a.answers:2: note: \"Wi-Fi SSID = net\" has no effect with these answers: the file holds nothing of it"};
        // One note, placed at the reset answer, stands for all the others; they are not listed one
        // by one.
        QTest::newRow("reset to default") << QStringList{"Reset to default setting = Yes", "RFID = No", "Wi-Fi SSID = net"}
                                          << QByteArray("Reset To Factory:1\r\n")
                                          << QStringList{"a.answers:1: note: with \"Reset to default setting = Yes\" the file holds \"Reset To Factory:1\" alone; the other answers have no effect"};
        // The counterpart of the rows above: when every answer reaches the file, no note may
        // appear.
        QTest::newRow("every answer counts") << kWorkedExample << composeConfigFile(workedExampleChoices()) << QStringList{};
    }

    void answersWithoutEffect()
    {
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, notes);
        const WizardRun run = answer(answers);
        // Notes go to the error output but are not errors, so the exit code stays 0 and the file
        // is written.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errLines(), notes);
        QCOMPARE(readFile(path("NorvoEVSEConfig")), file);
    }

    // An output that may not be replaced is refused with why, and whatever
    // stands there, or where a link points, keeps its bytes.
    void unwritableOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("read-only file") << "locked" << "oskel-wizard: cannot write locked: it is read-only";
        QTest::newRow("link to a file") << "link" << "oskel-wizard: cannot write link: it is a symbolic link; links are not followed";
        // The output names a folder here, so the link is found only after the file's name has been
        // added; the message therefore gives the joined path.
        QTest::newRow("link in the output folder")
            << "bay" << "oskel-wizard: cannot write bay/NorvoEVSEConfig: it is a symbolic link; links are not followed";
        QTest::newRow("folder that does not exist")
            << "nowhere/bay-7" << "oskel-wizard: cannot write nowhere/bay-7: No such file or directory";
        // Also for an administrator, whom the system would let write there.
        QTest::newRow("folder without write permission")
            << "sealed" << "oskel-wizard: cannot write sealed/NorvoEVSEConfig: its folder is read-only";
    }

    void unwritableOutput()
    {
        QFETCH(QString, output);
        QFETCH(QString, error);
        // The rows share one folder and init() removes only the file in its top level. Leftovers
        // must go first: a read-only file could not be written again, and QFile::link fails when
        // the link's name is taken. Removing a link leaves its target alone.
        for (const char *earlier : {"locked", "elsewhere", "link", "bay/NorvoEVSEConfig"})
            QFile::remove(path(earlier));
        QVERIFY(writeFile(path("locked"), "earlier file"));
        QVERIFY(QFile::setPermissions(path("locked"), QFileDevice::ReadOwner));
        QVERIFY(writeFile(path("elsewhere"), "not the charger's"));
        // The first argument is the target and the second the new link. Both links point to the
        // same file, whose bytes show afterwards whether a link was followed.
        QVERIFY(QFile::link(path("elsewhere"), path("link")));
        QVERIFY(QDir(folder_.path()).mkpath("bay"));
        QVERIFY(QFile::link(path("elsewhere"), path("bay/NorvoEVSEConfig")));
        QVERIFY(QDir(folder_.path()).mkpath("sealed"));
        // Reading and entering stay allowed, so the folder can still be listed below; only
        // creating files in it is forbidden.
        QVERIFY(QFile::setPermissions(path("sealed"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const WizardRun run = answer(kWorkedExample, {"--output", output});
        // The write permission is given back before anything is compared, because a failing
        // QCOMPARE leaves the function at once and the folder would stay sealed.
        QVERIFY(QFile::setPermissions(path("sealed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QCOMPARE(run.exitCode, 3);
        // A single line is expected: the "nothing written" line that follows refused answers does
        // not come after a failed write.
        QCOMPARE(run.errLines(), QStringList{error});
        QCOMPARE(readFile(path("locked")), QByteArray("earlier file"));
        QCOMPARE(readFile(path("elsewhere")), QByteArray("not the charger's"));
        QVERIFY(QFileInfo(path("link")).isSymLink());
        // A folder on the way to the output must not be created just because it was named.
        QVERIFY(!QFile::exists(path("nowhere")));
        const QStringList everything{"*"};
        // Looks for unfinished files by the ".partial-" in their names, hidden ones included. The
        // refusal must leave none behind.
        QCOMPARE(QDir(folder_.path()).entryList(everything, QDir::Files | QDir::Hidden).filter(".partial-"), QStringList{});
        // The folder may hold the link and nothing else. Hidden entries are listed too, so a
        // leftover with a leading dot would be found; the sealed folder below must be empty by the
        // same measure.
        QCOMPARE(QDir(path("bay")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"NorvoEVSEConfig"});
        QCOMPARE(QDir(path("sealed")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }

    void unreadableAnswers()
    {
        const WizardRun run = runWizard({"--answers", "missing.answers"}, folder_.path());
        QCOMPARE(run.exitCode, 3);
        // The rest of the line gives the reason and is not compared; the message is printed if the
        // start differs.
        QVERIFY2(run.errLines().value(0).startsWith("oskel-wizard: cannot read missing.answers: "), run.err.constData());
    }

    void answersNotUtf8()
    {
        QVERIFY(writeFile(path("latin1.answers"), "RFID = No\nWi-Fi SSID = Caf\xE9\n"));
        const WizardRun run = runWizard({"--answers", "latin1.answers"}, folder_.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errLines().value(0),
                 QStringLiteral("latin1.answers:2: not UTF-8 text; save the answers file as UTF-8"));
    }
};

} // namespace

// Creates the application object that the Wizard in textLimitsAreTheWindows needs; widgets cannot
// be built without one, so the appless main would not do here.
QTEST_MAIN(AnswersTest)
#include "tst_cli_answers.moc"
