// oskel-wizard --check, run as a process: broken configuration files with
// their exact findings, and every file the command line writes passing.
#include "cliprocess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Lines with CR LF each; an empty last line gives the closing empty line.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A static-address Wi-Fi file with an SNMP backend, in 15 lines. The rows below change it by
// index, counted from 0, so index 4 is reported as cfg:5; a line added here shifts those indexes
// and the line numbers in the findings. It needs no closing empty line because "Trap Port:" comes
// last.
const QStringList kSnmpWifi = {"RFID:0",
                               "Authentication Mode:1",
                               "Offline Charge:1",
                               "WiFi DHCP:1",
                               "IP address:192.168.10.20",
                               "Netmask:255.255.255.0",
                               "Gateway:192.168.10.1",
                               "WiFi Prorocol:0",
                               "SSID:DepotNet",
                               "Wifi Encryption:0",
                               "Wifi Authentication:0",
                               "PWD:key",
                               "SNMP Trap Receiver:192.168.10.5",
                               "SNMP Port:161",
                               "Trap Port:162"};

// Its last entry, index 7, is the empty string that makes the closing empty line, so a row that
// adds settings takes it off first and ends its own list with a new one.
const QStringList k3G = {"RFID:1",
                         "3G Network Operator:op",
                         "3G APN:apn",
                         "VPN Server IP:10.0.0.1",
                         "VPN Name:vpn",
                         "VPN Pwd:pw",
                         "VPN Psk:psk",
                         ""};

// The list comes in by value, so the shared constants stay as they are for the next row. The index
// must be that of an existing line.
QStringList replaced(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

// The lines after the index move up by one, so two removals start with the higher index:
// removed(removed(kSnmpWifi, 6), 5) takes out the gateway and then the netmask.
QStringList removed(QStringList lines, int index)
{
    lines.removeAt(index);
    return lines;
}

// A charger's answers, each to be written and read back.
const QList<QPair<const char *, QStringList>> kAnswerSets = {
    {"SNMP over Wi-Fi, static", {"RFID = Yes", "Authentication mode = SNMP backend", "Offline charge = Allowed",
                                 "Max charging current(A) = 40", "Max charging times(hrs) = No limit",
                                 "Network setting = Wi-Fi", "Wi-Fi IP mode = Static IP",
                                 "Wi-Fi IP address = 010.000.1.2", "Wi-Fi gateway = 10.0.1.1",
                                 "Wi-Fi security type = WPA", "Wi-Fi SSID = depot", "Wi-Fi privacy = AES/TKIP",
                                 "Wi-Fi authentication = 802.1(use EAP)", "Wi-Fi security key = k",
                                 "Wi-Fi identity = me@depot", "Wi-Fi phase1 = peaplabel=0",
                                 "Wi-Fi phase2 = auth=MSCHAPV2", "Trap server address = 10.0.1.5",
                                 "SNMP port = 00161", "Trap server port = 65535"}},
    {"OCPP over 3G, local list", {"RFID = Yes", "Authentication mode = OCPP backend", "Offline charge = Denied",
                                  "Network setting = 3G", "3G network operator = Operator", "3G APN = internet",
                                  "VPN server IP = 10.8.0.1", "VPN name = depot", "VPN password = secret",
                                  "VPN PSK = psk: 100%", "OCPP http security = Http and soap",
                                  "OCPP server URL = ws://cs:8080/ocpp", "OCPP user ID = user",
                                  "OCPP local list = Enable", "OCPP offline policy = Accept local list only",
                                  "Reset connector count = Yes"}},
    {"OCPP without a reader", {"RFID = No", "Authentication mode = OCPP backend", "Offline charge = Allowed",
                               "OCPP http security = Https and soap", "OCPP server URL = wss://cs",
                               "OCPP user ID = u", "OCPP time out(sec.) = \"\""}},
    {"WEP", {"RFID = No", "Authentication mode = No authentication", "Network setting = Wi-Fi",
             "Wi-Fi IP mode = DHCP", "Wi-Fi security type = WEP", "Wi-Fi SSID = old net",
             "WEP key = 0123456789abcdef0123456789abcdef0123"}},
    {"open Wi-Fi", {"RFID = No", "Network setting = Wi-Fi", "Wi-Fi IP mode = DHCP", "Wi-Fi security type = None",
                    "Wi-Fi SSID = \" guest \""}},
    {"RFID card", {"RFID = Yes", "Authentication mode = RFID card", "Max charging times(hrs) = 2"}},
    {"reset to default", {"Reset to default setting = Yes", "RFID = Yes"}},
    {"only the reader", {"RFID = No"}},
};

// Each function that needs a file writes it as "cfg" in the one temporary folder, over whatever
// the row before left there. The program runs inside that folder and gets the bare name, which is
// why the findings begin with "cfg:" and hold no temporary path.
class CheckTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    // A row holds the file's bytes and every finding in the order it is printed, without the
    // summary line, which brokenFiles() works out from their number. A finding that the program
    // adds or drops therefore fails the row, even when the expected one is still there.
    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("findings");
        // arg() fills the lowest place marker left: the first call puts the line number in %1, the
        // second the range of lines in %2.
        const QString lfOnly = "cfg:%1: %2 with LF only; the wizard ends every line with CR LF";

        QTest::newRow("LF line ends") << QByteArray("RFID:1\n\n")
                                      << QStringList{lfOnly.arg(1).arg("lines 1-2 end")};
        QTest::newRow("some LF line ends")
            << QByteArray("RFID:1\r\nMax Charging time:0\n\n")
            << QStringList{lfOnly.arg(2).arg("lines 2-3 end")};
        // One cut gives two findings on the same line: the setting has no line end, and the
        // closing empty line is missing as well.
        QTest::newRow("no line end") << QByteArray("RFID:1")
                                     << QStringList{"cfg:1: no line end: the file stops inside this line; the wizard ends every line with CR LF",
                                                    "cfg:1: the file ends right after this line; the wizard adds one more line end "
                                                    "(an empty line) unless the last line is \"Trap Port:\""};
        QTest::newRow("no closing empty line") << crlf({"RFID:1"})
                                               << QStringList{"cfg:1: the file ends right after this line; the wizard adds one more "
                                                              "line end (an empty line) unless the last line is \"Trap Port:\""};
        QTest::newRow("empty line after Trap Port") << crlf(kSnmpWifi + QStringList{""})
                                                    << QStringList{"cfg:16: empty line at the end; the wizard ends the file with "
                                                                   "the line end of \"Trap Port:\""};
        QTest::newRow("two closing empty lines") << crlf({"RFID:1", "", ""})
                                                 << QStringList{"cfg:3: more than one empty line at the end; the wizard writes one"};
        QTest::newRow("empty line between") << crlf({"RFID:1", "", "Max Charging time:0", ""})
                                            << QStringList{"cfg:2: empty line; the wizard writes none between settings"};
        // The second CR belongs to the line end and the first stays in the value. That gives two
        // findings: one for the stray byte and one for the value "1\r", which is shown escaped.
        QTest::newRow("stray CR") << QByteArray("RFID:1\r\r\n\r\n")
                                  << QStringList{"cfg:1: line 1: a CR that is not part of a CR LF line end",
                                                 "cfg:1: \"RFID:\" value \"1\\r\" is not one of 0 (Yes) or 1 (No)"};
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + crlf({"RFID:1", ""})
                                         << QStringList{"cfg:1: the file begins with a UTF-8 byte-order mark; the wizard writes none"};
        QTest::newRow("empty file") << QByteArray()
                                    << QStringList{"cfg:1: the file is empty; the wizard always writes at least one line"};

        // The format's own key is spelled "WiFi Prorocol:", as in kSnmpWifi, so the usual spelling
        // is the unknown one here. Correcting the word in these rows would break them.
        QTest::newRow("unknown key") << crlf({"RFID:1", "Wifi Protocol:3", ""})
                                     << QStringList{"cfg:2: unknown key \"Wifi Protocol:\"; did you mean \"WiFi Prorocol:\"?"};
        QTest::newRow("not a setting") << crlf({"RFID:1", "RFID 1", ""})
                                       << QStringList{"cfg:2: not a setting: the wizard writes a key such as \"RFID:\" followed by its value"};
        QTest::newRow("out of order") << crlf({"Max Charging time:0", "RFID:1", ""})
                                      << QStringList{"cfg:2: \"RFID:\" comes after \"Max Charging time:\" (line 1); the wizard writes it before"};
        QTest::newRow("repeated") << crlf({"RFID:1", "Max Charging time:0", "Max Charging time:1", ""})
                                  << QStringList{"cfg:3: \"Max Charging time:\" again; the first is on line 2, and the wizard writes each key once"};

        QTest::newRow("index outside the list") << crlf({"RFID:2", ""})
                                                << QStringList{"cfg:1: \"RFID:\" value \"2\" is not one of 0 (Yes) or 1 (No)"};
        // Read as a number, 03 would be index 3, the choice 8. The row holds the check to the
        // exact text, in which an index has no leading zero.
        QTest::newRow("index with a leading zero") << crlf({"RFID:1", "Max Charging time:03", ""})
                                                   << QStringList{"cfg:2: \"Max Charging time:\" value \"03\" is not one of 0 (No limit), "
                                                                  "1 (2), 2 (4) or 3 (8)"};
        QTest::newRow("current not in the list") << crlf({"RFID:1", "Max Charging current:33", ""})
                                                 << QStringList{"cfg:2: \"Max Charging current:\" value \"33\" is not one of \"12\", "
                                                                "\"16\", \"20\", \"24\", \"28\", \"30\", \"32\", \"36\" or \"40\""};
        QTest::newRow("a space after the colon") << crlf({"RFID: 1", ""})
                                                 << QStringList{"cfg:1: \"RFID:\" value \" 1\" is not one of 0 (Yes) or 1 (No)"};
        QTest::newRow("octet above 255") << crlf(replaced(kSnmpWifi, 4, "IP address:192.168.10.256"))
                                         << QStringList{"cfg:5: \"IP address:\" value \"192.168.10.256\": octet 256 is above 255"};
        QTest::newRow("octet with a sign") << crlf(replaced(k3G, 3, "VPN Server IP:10.0.-1.1"))
                                           << QStringList{"cfg:4: \"VPN Server IP:\" value \"10.0.-1.1\": octet \"-1\" is not a number of 1 to 3 digits"};
        QTest::newRow("three octets") << crlf(replaced(k3G, 3, "VPN Server IP:10.0.1"))
                                      << QStringList{"cfg:4: \"VPN Server IP:\" value \"10.0.1\" is not an address of four numbers with dots between them"};
        QTest::newRow("text too long") << crlf(replaced(k3G, 4, "VPN Name:123456789"))
                                       << QStringList{"cfg:5: \"VPN Name:\" value is 9 characters long; the wizard's field holds at most 8"};
        QTest::newRow("empty value") << crlf(replaced(kSnmpWifi, 8, "SSID:"))
                                     << QStringList{"cfg:9: \"SSID:\" has no value; the wizard writes no line for an empty field or a list with no choice"};
        QTest::newRow("reset with more") << crlf({"Reset To Factory:1", "RFID:1", ""})
                                         << QStringList{"cfg:2: \"RFID:\" with \"Reset To Factory:1\" (line 1); the wizard writes that line alone"};
        // The list has no empty last string, and still the value is the only finding: no closing
        // empty line is asked for here.
        QTest::newRow("reset value") << crlf({"Reset To Factory:0"})
                                     << QStringList{"cfg:1: \"Reset To Factory:\" value \"0\": the wizard writes only 1"};

        QTest::newRow("Wi-Fi and 3G") << crlf(removed(k3G, 7) + QStringList{"WiFi DHCP:0", "WiFi Prorocol:3", "SSID:n", ""})
                                      << QStringList{"cfg:8: a Wi-Fi line in a file with 3G lines (line 2); the wizard writes the lines of one network, Wi-Fi or 3G",
                                                     "cfg:9: a Wi-Fi line in a file with 3G lines (line 2); the wizard writes the lines of one network, Wi-Fi or 3G",
                                                     "cfg:10: a Wi-Fi line in a file with 3G lines (line 2); the wizard writes the lines of one network, Wi-Fi or 3G"};
        QTest::newRow("OCPP and SNMP") << crlf({"RFID:1", "Authentication Mode:1", "Offline Charge:0", "OCPP Security:0",
                                                "SNMP Trap Receiver:10.0.0.5", "SNMP Port:161", "Trap Port:162"})
                                       << QStringList{"cfg:4: \"OCPP Security:\": an OCPP line in a file with SNMP lines; the wizard "
                                                      "writes it only with \"Authentication Mode:3\" (OCPP backend)"};
        QTest::newRow("static address without netmask") << crlf(removed(kSnmpWifi, 5))
                                                        << QStringList{"cfg:6: no \"Netmask:\" line here; the wizard asks for it: Please fill NetMask!!"};
        QTest::newRow("static address without netmask and gateway")
            << crlf(removed(removed(kSnmpWifi, 6), 5))
            << QStringList{"cfg:6: no \"Netmask:\" line here; the wizard asks for it: Please fill NetMask!!",
                           "cfg:6: no \"Gateway:\" line here; the wizard asks for it: Please fill Gateway address!!"};
        QTest::newRow("address with DHCP") << crlf({"RFID:1", "WiFi DHCP:0", "IP address:10.0.0.2", "WiFi Prorocol:3", "SSID:n", ""})
                                           << QStringList{"cfg:3: \"IP address:\": the wizard writes it only with \"WiFi DHCP:1\" (a static address)"};
        QTest::newRow("WPA2 without its key") << crlf(removed(kSnmpWifi, 11))
                                              << QStringList{"cfg:12: no \"PWD:\" line here; the wizard asks for it: Please fill the WiFi security key field!!"};
        QTest::newRow("encryption with WEP") << crlf({"RFID:1", "WiFi DHCP:0", "WiFi Prorocol:2", "SSID:n", "Wifi Encryption:0", "PWD:wep", ""})
                                             << QStringList{"cfg:5: \"Wifi Encryption:\": the wizard writes it only with \"WiFi Prorocol:0\" or "
                                                            "\"WiFi Prorocol:1\" (WPA2 or WPA)"};
        QTest::newRow("key with no security") << crlf({"RFID:1", "WiFi DHCP:0", "WiFi Prorocol:3", "SSID:n", "PWD:k", ""})
                                              << QStringList{"cfg:5: \"PWD:\": the wizard writes it only with a security type that has a key "
                                                             "(\"WiFi Prorocol:\" 0, 1 or 2)"};
        QTest::newRow("RFID card without a reader") << crlf({"RFID:1", "Authentication Mode:0", ""})
                                                    << QStringList{"cfg:2: \"Authentication Mode:0\" (RFID card) with \"RFID:1\"; the wizard "
                                                                   "offers RFID card only with \"RFID:0\""};
        QTest::newRow("mode without a reader line") << crlf({"Authentication Mode:2", ""})
                                                    << QStringList{"cfg:1: no \"RFID:\" line here; the wizard asks for it: Please choose the RFID function!!"};
        QTest::newRow("offline charge without a backend") << crlf({"RFID:1", "Authentication Mode:2", "Offline Charge:0", ""})
                                                          << QStringList{"cfg:3: \"Offline Charge:\": the wizard writes it only with "
                                                                         "\"Authentication Mode:1\" or \"Authentication Mode:3\" (a backend)"};
        QTest::newRow("backend without its lines")
            << crlf({"RFID:1", "Authentication Mode:1", "Offline Charge:1", ""})
            << QStringList{"cfg:4: no \"SNMP Port:\" line here; the wizard asks for it: Please fill the SNMP Port number!!",
                           "cfg:4: no \"SNMP Trap Receiver:\" line here; the wizard asks for it: Please fill the Trap server IP adress!!",
                           "cfg:4: no \"Trap Port:\" line here; the wizard asks for it: Please fill the SNMP Trap Port number!!"};
        // Bytes Windows-1252 leaves unassigned: no edit writes them.
        QTest::newRow("unassigned byte in a text")
            << crlf(replaced(kSnmpWifi, 8, "SSID:Depot\u008dNet"))
            << QStringList{"cfg:9: \"SSID:\" value holds a control character (byte 0x8d)"};
        // The charger's reading of a line ends at a NUL, and a paste ends there:
        // no edit holds one, not even a number field that takes pasted text.
        QTest::newRow("NUL in a text")
            << crlf(replaced(kSnmpWifi, 8, QStringLiteral("SSID:ab\0cd")))
            << QStringList{"cfg:9: \"SSID:\" value holds a control character (byte 0x00)"};
        // The literal is in two pieces so that the digit 1 is not taken into the octal escape:
        // "\01" would be one character, not a NUL and a 1. QStringLiteral takes its length from
        // the array and so keeps the NUL. The row expects a finding and no "not a number" warning,
        // unlike "16l" below.
        QTest::newRow("NUL in a port")
            << crlf(replaced(kSnmpWifi, 13, QStringLiteral("SNMP Port:16\0" "1")))
            << QStringList{"cfg:14: \"SNMP Port:\" value holds a control character (byte 0x00)"};
        QTest::newRow("local list without a reader")
            << crlf({"RFID:1", "Authentication Mode:3", "Offline Charge:0", "OCPP Security:0", "OCPP Charge Box ID:b",
                     "OCPP Charge Point Model:m", "OCPP Server URL:u", "OCPP User ID:i", "OCPP local list:0", ""})
            << QStringList{"cfg:9: \"OCPP local list:\": the wizard writes it only with \"RFID:0\""};
    }

    // The findings are the program's normal result, so they come on standard output with exit code
    // 1, and standard error stays empty.
    void brokenFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, findings);
        QVERIFY(writeFile(folder_.filePath("cfg"), file));
        const WizardRun run = runWizard({"--check", "cfg"}, folder_.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 1);
        const QString summary = QStringLiteral("cfg: %1 finding%2").arg(findings.size()).arg(findings.size() == 1 ? "" : "s");
        QCOMPARE(run.outLines(), findings + QStringList{summary});
    }

    // The window warns about a port above 65535 while it is typed, and takes
    // pasted text in its number fields, but saves both: --check reports them
    // as warnings and still passes the file.
    void valuesTheWizardWarnsAbout_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("port above 65535") << crlf(replaced(kSnmpWifi, 13, "SNMP Port:65536"))
                                          << QStringList{"cfg:14: warning: \"SNMP Port:\" value \"65536\" is above 65535"};
        // Leading zeros do not hide the size: 0070000 counts as 70000, and the warning quotes it
        // as typed.
        QTest::newRow("trap port above 65535") << crlf(replaced(kSnmpWifi, 14, "Trap Port:0070000"))
                                               << QStringList{"cfg:15: warning: \"Trap Port:\" value \"0070000\" is above 65535"};
        QTest::newRow("port not a number") << crlf(replaced(kSnmpWifi, 13, "SNMP Port:16l"))
                                           << QStringList{"cfg:14: warning: \"SNMP Port:\" value \"16l\" is not a number"};
    }
    void valuesTheWizardWarnsAbout()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, warnings);
        QVERIFY(writeFile(folder_.filePath("cfg"), file));
        const WizardRun run = runWizard({"--check", "cfg"}, folder_.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The summary says "1 warning" as fixed text, so each row must cause exactly one; a row
        // with two needs the count worked out as in brokenFiles().
        QCOMPARE(run.outLines(),
                 warnings + QStringList{"cfg: no findings; the wizard could have written this file (1 "
                                        "warning: the wizard warns about such values but saves them)"});
    }

    // An edit keeps control characters pasted into it, and the wizard writes
    // them as they stand: no finding, and none of them reaches the terminal.
    void pastedControlCharacters()
    {
        // The SSID holds an escape sequence, BEL, tab, DEL and 0x01. These pass, unlike the bytes
        // 0x00 and 0x8d in brokenFiles_data(). Comparing the whole output shows that the value is
        // not printed.
        QVERIFY(writeFile(folder_.filePath("cfg"), crlf(replaced(kSnmpWifi, 8, "SSID:\x1b]0;Depot\x07\tNet\x7f\x01"))));
        const WizardRun run = runWizard({"--check", "cfg"}, folder_.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.outLines(), QStringList{"cfg: no findings; the wizard could have written this file"});
        QCOMPARE(run.exitCode, 0);
    }

    // A warning and a finding in one file: the finding decides the exit code, and the summary
    // counts the two apart.
    void warningsAndFaultsTogether()
    {
        QByteArray file = crlf(replaced(kSnmpWifi, 13, "SNMP Port:70000"));
        file.replace("SSID:DepotNet", "SSID:");
        QVERIFY(writeFile(folder_.filePath("cfg"), file));
        const WizardRun run = runWizard({"--check", "cfg"}, folder_.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.outLines().last().startsWith("cfg: 1 finding (1 warning"), run.out.constData());
    }

    // What the command line writes, --check passes.
    void answersPassTheCheck_data()
    {
        QTest::addColumn<QStringList>("answers");
        for (const auto &[name, answers] : kAnswerSets)
            QTest::newRow(name) << answers;
    }

    // Two runs in a row and no file between them: the first reads the answers from standard input
    // and writes the configuration to standard output, and those bytes are the second run's
    // standard input.
    void answersPassTheCheck()
    {
        QFETCH(QStringList, answers);
        const WizardRun written = runWizard({"--answers", "-", "--output", "-"}, folder_.path(), answersOf(answers));
        QCOMPARE(written.exitCode, 0);
        const WizardRun checked = runWizard({"--check", "-"}, folder_.path(), written.out);
        QCOMPARE(checked.outLines(), QStringList{"standard input: no findings; the wizard could have written this file"});
        QCOMPARE(checked.exitCode, 0);
    }

    void unreadableFile()
    {
        // The folder has no file of this name. A file that cannot be read gives exit code 3 and a
        // message on standard error, which sets it apart from code 1 for findings.
        const WizardRun run = runWizard({"--check", "missing"}, folder_.path());
        QCOMPARE(run.exitCode, 3);
        // The system's reason after the colon is left open. value(0) gives an empty string when
        // nothing was printed, so the check fails with a message instead of reading past the end
        // of the list.
        QVERIFY2(run.errLines().value(0).startsWith("oskel-wizard: cannot read missing: "), run.err.constData());
    }
};

} // namespace

// The guiless macro sets up a QCoreApplication, so the tests need no display. The moc file is
// included because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(CheckTest)
#include "tst_cli_check.moc"
