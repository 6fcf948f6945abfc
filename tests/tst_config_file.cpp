// The configuration file's bytes as a plain function of the choices: the
// worked examples and the cases where a line must or must not appear; and
// reading a file back into the choices it stands for.
#include "core/config_file.h"
#include "worked_example.h"

#include <QTest>
#include <functional>
#include <initializer_list>

// Lets the choices travel through the test table as a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(WizardChoices)

namespace {

// Each line followed by CR LF; an empty last line gives the closing blank line.
QByteArray fileOf(std::initializer_list<const char *> lines)
{
    // `{"RFID:0", ""}` becomes "RFID:0", CR LF, CR LF, ten bytes in all. Whether a list ends in
    // `""` therefore decides whether the closing blank line is expected.
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// The parts stay text, so leading zeros survive and an empty string can stand for an octet that
// was not filled in.
Octets octets(const char *first, const char *second, const char *third, const char *fourth)
{
    return {QString::fromLatin1(first), QString::fromLatin1(second), QString::fromLatin1(third),
            QString::fromLatin1(fourth)};
}

// Takes the choices by value and changes that copy, so a row can start from a shared example
// without affecting other rows. Passing `{}` starts from the defaults.
WizardChoices with(WizardChoices choices, const std::function<void(WizardChoices &)> &change)
{
    change(choices);
    return choices;
}

// The worked example's file.
const QByteArray snmpOverWifiFile = fileOf({
    "RFID:0",
    "Authentication Mode:1",
    "Offline Charge:1",
    "Max Charging current:32",
    "Max Charging time:3",
    "WiFi DHCP:1",
    "IP address:192.168.10.20",
    "Netmask:255.255.255.0",
    "Gateway:192.168.10.1",
    "WiFi Prorocol:0",
    "SSID:DepotNet",
    "Wifi Encryption:0",
    "Wifi Authentication:0",
    "PWD:Depot-Key-2024",
    "SNMP Trap Receiver:192.168.10.5",
    "SNMP Port:161",
    "Trap Port:162",
});

// The same charger with the OCPP backend, its local list enabled.
WizardChoices ocppOverWifi()
{
    // The Wi-Fi and charging choices come from the worked example unchanged. The charge box ID,
    // the model and the timeout are not set here; their lines in the expected file come from the
    // start texts.
    return with(workedExampleChoices(), [](WizardChoices &c) {
        c.authMode = 3;
        c.ocppSecurity = 3;
        c.ocppServerUrl = QStringLiteral("wss://central.example.com/ocpp");
        c.ocppUserId = QStringLiteral("depot7");
        c.ocppLocalList = 1;
        c.ocppOfflinePolicy = 1;
    });
}

// Apart from the mode, the first fourteen lines equal those of the SNMP file. The ends differ:
// this one closes with a blank line, while the SNMP file stops after its trap port.
const QByteArray ocppOverWifiFile = fileOf({
    "RFID:0",
    "Authentication Mode:3",
    "Offline Charge:1",
    "Max Charging current:32",
    "Max Charging time:3",
    "WiFi DHCP:1",
    "IP address:192.168.10.20",
    "Netmask:255.255.255.0",
    "Gateway:192.168.10.1",
    "WiFi Prorocol:0",
    "SSID:DepotNet",
    "Wifi Encryption:0",
    "Wifi Authentication:0",
    "PWD:Depot-Key-2024",
    "OCPP Security:3",
    "OCPP Charge Box ID:Norvo Charging Station",
    "OCPP Charge Point Model:Norvo Charging Station",
    "OCPP Server URL:wss://central.example.com/ocpp",
    "OCPP User ID:depot7",
    "OCPP Timeout:60",
    "OCPP local list:1",
    "OCPP offline policy:1",
    "",
});

// No reader, 3G with every VPN field.
WizardChoices over3G()
{
    // No backend is chosen, so on its own this gives only the RFID and 3G lines; rows add a
    // backend or empty single fields. The VPN address has all four octets, which its line depends
    // on.
    WizardChoices c;
    c.rfid = 1;
    c.networkSetting = true;
    c.commInterface = 1;
    c.operator3G = QStringLiteral("Telco");
    c.apn3G = QStringLiteral("internet.m2m");
    c.vpnServer = octets("10", "0", "0", "1");
    c.vpnName = QStringLiteral("depot");
    c.vpnPassword = QStringLiteral("pw");
    c.vpnPsk = QStringLiteral("psk");
    return c;
}

// Wi-Fi with no backend; only the Wi-Fi fields vary between cases.
WizardChoices wifiOnly(const std::function<void(WizardChoices &)> &change)
{
    // The texts for WPA, EAP and WEP are all filled in, so a line missing from an expected file
    // shows that the protocol or authentication choice left it out, not that the field was empty.
    // The address mode, protocol, encryption and authentication stay unset until `change` sets
    // them, and it runs last so that it can also clear a text.
    WizardChoices c;
    c.rfid = 0;
    c.networkSetting = true;
    c.commInterface = 0;
    c.wifiSsid = QStringLiteral("Depot");
    c.wifiKey = QStringLiteral("wpa-key");
    c.wifiIdentity = QStringLiteral("who");
    c.wifiPhase1 = QStringLiteral("peap");
    c.wifiPhase2 = QStringLiteral("mschap");
    c.wifiWepKey = QStringLiteral("wep-key");
    change(c);
    return c;
}

} // namespace

// The rows of bytes_data() serve two tests: bytes() composes each file from its choices, and
// readBack() takes the expected file alone, reads it and composes it again. A new row is thus
// checked in both directions. The last two tests look at the choices and findings that reading
// produces.
class ConfigFileTest : public QObject {
    Q_OBJECT
private slots:
    void bytes_data()
    {
        QTest::addColumn<WizardChoices>("choices");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("SNMP backend over Wi-Fi") << workedExampleChoices() << snmpOverWifiFile;
        QTest::newRow("OCPP backend over Wi-Fi") << ocppOverWifi() << ocppOverWifiFile;

        QTest::newRow("reset to default overrides every other choice")
            << with(ocppOverWifi(), [](WizardChoices &c) {
                   // The charge time reset is set as well, to show that even the other reset is
                   // suppressed. The expected 20 bytes are 18 characters and CR LF, with no blank
                   // line after them.
                   c.resetToDefault = true;
                   c.resetChargeTime = true;
               })
            << QByteArray("Reset To Factory:1\r\n", 20);
        QTest::newRow("RFID No alone") << with({}, [](WizardChoices &c) { c.rfid = 1; })
                                       << QByteArray("RFID:1\r\n\r\n", 10);
        // Even with no choice made the file is not empty: the closing blank line remains.
        QTest::newRow("nothing chosen") << WizardChoices{} << QByteArray("\r\n");

        QTest::newRow("reset connector count, current and time limits at the list ends")
            << with({}, [](WizardChoices &c) {
                   // maxCurrent is a position in a list and not a number of its own: 0 is written
                   // as 12, and 8 in a later row as 40. A time of 0 is a real choice and must be
                   // written, not taken for unset.
                   c.resetChargeTime = true;
                   c.maxCurrentChecked = true;
                   c.maxCurrent = 0;
                   c.maxTimeChecked = true;
                   c.maxTime = 0;
               })
            << fileOf({"Reset Charger Time:1", "Max Charging current:12", "Max Charging time:0", ""});
        QTest::newRow("limit boxes clear: their choices are not written")
            << with({}, [](WizardChoices &c) {
                   // Both fields hold a valid choice, but their boxes are not checked, and the box
                   // decides whether the line appears.
                   c.maxCurrent = 8;
                   c.maxTime = 2;
               })
            << QByteArray("\r\n");
        QTest::newRow("highest current")
            << with({}, [](WizardChoices &c) {
                   c.maxCurrentChecked = true;
                   c.maxCurrent = 8;
               })
            << fileOf({"Max Charging current:40", ""});

        QTest::newRow("SNMP without a trap port ends on an empty line")
            << with(workedExampleChoices(), [](WizardChoices &c) {
                   // The SNMP group normally ends with the trap port's own CR LF and no blank
                   // line. With the port empty, its line gives way to the closing blank line.
                   c.networkSetting = false;
                   c.trapPort.clear();
               })
            << fileOf({"RFID:0", "Authentication Mode:1", "Offline Charge:1",
                       "Max Charging current:32", "Max Charging time:3",
                       "SNMP Trap Receiver:192.168.10.5", "SNMP Port:161", ""});
        QTest::newRow("SNMP with only the trap port")
            << with({}, [](WizardChoices &c) {
                   c.rfid = 1;
                   c.authModeChecked = true;
                   c.authMode = 0;  // "SNMP backend" heads the list without a reader
                   c.offlineCharge = 0;
                   // An empty port drops its line, and a receiver lacking one octet is dropped as
                   // a whole rather than written with a gap. The trap port is not set here, so 162
                   // is its start text.
                   c.snmpPort.clear();
                   c.trapReceiver = octets("10", "1", "", "3");
               })
            << QByteArray("RFID:1\r\nAuthentication Mode:1\r\nOffline Charge:0\r\nTrap Port:162\r\n");

        QTest::newRow("3G with VPN, then the SNMP backend")
            << with(over3G(), [](WizardChoices &c) {
                   // Shows the order of the groups: the network lines stand between the charging
                   // lines and the backend lines. As the trap port is written, no blank line
                   // follows.
                   c.authModeChecked = true;
                   c.authMode = 0;
                   c.offlineCharge = 0;
                   c.trapReceiver = octets("172", "16", "0", "9");
               })
            << fileOf({"RFID:1", "Authentication Mode:1", "Offline Charge:0",
                       "3G Network Operator:Telco", "3G APN:internet.m2m", "VPN Server IP:10.0.0.1",
                       "VPN Name:depot", "VPN Pwd:pw", "VPN Psk:psk",
                       "SNMP Trap Receiver:172.16.0.9", "SNMP Port:161", "Trap Port:162"});
        QTest::newRow("3G with VPN, then OCPP without a reader: no local list lines")
            << with(over3G(), [](WizardChoices &c) {
                   c.authModeChecked = true;
                   // Without a reader the list is one entry shorter at its head, so position 2 is
                   // written as mode 3 and position 0 as mode 1. With a reader, as in
                   // ocppOverWifi(), position 3 gives the same mode 3.
                   c.authMode = 2;  // "OCPP backend" without a reader
                   c.offlineCharge = 1;
                   c.ocppSecurity = 0;
                   // Set on purpose although no reader is chosen: neither the local list line nor
                   // the policy line may appear. The server URL and user ID are missing for
                   // another reason, as their fields are empty.
                   c.ocppLocalList = 1;
                   c.ocppOfflinePolicy = 0;
               })
            << fileOf({"RFID:1", "Authentication Mode:3", "Offline Charge:1",
                       "3G Network Operator:Telco", "3G APN:internet.m2m", "VPN Server IP:10.0.0.1",
                       "VPN Name:depot", "VPN Pwd:pw", "VPN Psk:psk", "OCPP Security:0",
                       "OCPP Charge Box ID:Norvo Charging Station",
                       "OCPP Charge Point Model:Norvo Charging Station", "OCPP Timeout:60", ""});
        QTest::newRow("3G with empty fields and a VPN address missing an octet")
            << with(over3G(), [](WizardChoices &c) {
                   c.operator3G.clear();
                   // One missing octet removes the whole address line, while the VPN name and key
                   // next to it are still written.
                   c.vpnServer[3].clear();
                   c.vpnPassword.clear();
               })
            << fileOf({"RFID:1", "3G APN:internet.m2m", "VPN Name:depot", "VPN Psk:psk", ""});

        // The operator, APN and VPN fields keep their values; only the setting that heads them is
        // off, and that is enough to leave them all out.
        QTest::newRow("network setting clear: no network lines")
            << with(over3G(), [](WizardChoices &c) { c.networkSetting = false; })
            << fileOf({"RFID:1", ""});
        QTest::newRow("authentication mode clear: no mode or backend lines")
            << with(ocppOverWifi(), [](WizardChoices &c) {
                   // The offline charge choice and the OCPP fields are still set, yet their lines
                   // depend on this box and disappear along with the mode.
                   c.authModeChecked = false;
                   c.authMode = -1;  // clearing the box clears the mode
                   c.networkSetting = false;
                   c.maxCurrentChecked = false;
                   c.maxTimeChecked = false;
               })
            << fileOf({"RFID:0", ""});
        QTest::newRow("choices left unset write no number")
            << with({}, [](WizardChoices &c) {
                   // The boxes are checked but nothing is selected behind them. An unset choice is
                   // held as -1, and neither that number nor a key without a value may reach the
                   // file.
                   c.rfid = 0;
                   c.authModeChecked = true;
                   c.maxCurrentChecked = true;
                   c.maxTimeChecked = true;
                   c.networkSetting = true;
                   c.commInterface = 0;
               })
            << fileOf({"RFID:0", ""});
        QTest::newRow("backend without offline charge and policy choices")
            << with(ocppOverWifi(), [](WizardChoices &c) {
                   c.networkSetting = false;
                   c.maxCurrentChecked = false;
                   c.maxTimeChecked = false;
                   // Each -1 removes just its own line. The local list stays enabled, so its line
                   // is written even though no policy follows it.
                   c.offlineCharge = -1;
                   c.ocppSecurity = -1;
                   c.ocppOfflinePolicy = -1;
               })
            << fileOf({"RFID:0", "Authentication Mode:3",
                       "OCPP Charge Box ID:Norvo Charging Station",
                       "OCPP Charge Point Model:Norvo Charging Station",
                       "OCPP Server URL:wss://central.example.com/ocpp", "OCPP User ID:depot7",
                       "OCPP Timeout:60", "OCPP local list:1", ""});
        QTest::newRow("OCPP local list disabled: no offline policy")
            << with(ocppOverWifi(), [](WizardChoices &c) {
                   c.networkSetting = false;
                   c.maxCurrentChecked = false;
                   c.maxTimeChecked = false;
                   c.ocppChargeBoxId.clear();
                   c.ocppTimeout.clear();
                   // The policy is still 1 from ocppOverWifi(), but it depends on the local list:
                   // 0 is written for the list itself, and the policy line is left out.
                   c.ocppLocalList = 0;
               })
            << fileOf({"RFID:0", "Authentication Mode:3", "Offline Charge:1", "OCPP Security:3",
                       "OCPP Charge Point Model:Norvo Charging Station",
                       "OCPP Server URL:wss://central.example.com/ocpp", "OCPP User ID:depot7",
                       "OCPP local list:0", ""});

        QTest::newRow("DHCP: no address lines although the edits hold text")
            << wifiOnly([](WizardChoices &c) {
                   // Mode 0 is DHCP and is written as such; the complete address and gateway below
                   // it must be ignored.
                   c.wifiIpMode = 0;
                   c.wifiAddress = octets("192", "168", "1", "2");
                   c.wifiGateway = octets("192", "168", "1", "1");
                   c.wifiProtocol = 3;
               })
            << fileOf({"RFID:0", "WiFi DHCP:0", "WiFi Prorocol:3", "SSID:Depot", ""});
        QTest::newRow("static address with leading zeros, gateway incomplete")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiIpMode = 1;
                   // Octets are written as typed, so 010 does not become 10. The gateway lacks its
                   // second octet and loses its line, while the address and netmask keep theirs.
                   // No protocol is set, so no key line follows the SSID either.
                   c.wifiAddress = octets("010", "001", "000", "7");
                   c.wifiNetmask = octets("255", "255", "0", "0");
                   c.wifiGateway = octets("10", "", "0", "1");
               })
            << fileOf({"RFID:0", "WiFi DHCP:1", "IP address:010.001.000.7", "Netmask:255.255.0.0",
                       "SSID:Depot", ""});
        QTest::newRow("WEP: only the WEP key, under PWD")
            << wifiOnly([](WizardChoices &c) {
                   // With protocol 2 the encryption and authentication choices are ignored
                   // although they are set. The key comes from wifiWepKey under the same PWD key
                   // that the WPA protocols use for wifiKey.
                   c.wifiProtocol = 2;
                   c.wifiEncryption = 1;
                   c.wifiAuth = 1;
               })
            << fileOf({"RFID:0", "WiFi Prorocol:2", "SSID:Depot", "PWD:wep-key", ""});
        QTest::newRow("WPA2 with WPA-PSK: no identity or phase lines")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 0;
                   c.wifiEncryption = 2;
                   // Authentication 0 uses only the shared key, so the identity and phase texts
                   // that wifiOnly() filled in stay out.
                   c.wifiAuth = 0;
               })
            << fileOf({"RFID:0", "WiFi Prorocol:0", "SSID:Depot", "Wifi Encryption:2",
                       "Wifi Authentication:0", "PWD:wpa-key", ""});
        QTest::newRow("WPA with WPA-EAP: identity and phases, no WEP key")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 1;
                   c.wifiEncryption = 1;
                   // Authentication 1 brings in the identity and both phases after the password,
                   // for either WPA protocol; the next row expects the same for authentication 2.
                   c.wifiAuth = 1;
               })
            << fileOf({"RFID:0", "WiFi Prorocol:1", "SSID:Depot", "Wifi Encryption:1",
                       "Wifi Authentication:1", "PWD:wpa-key", "Wifi Idientity:who",
                       "Wifi Phase1:peap", "Wifi Phase2:mschap", ""});
        QTest::newRow("WPA2 with 802.1 and empty fields")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 0;
                   // The encryption is left unset and has no line. The emptied SSID, key and first
                   // phase each drop only their own line, so the identity and second phase still
                   // appear.
                   c.wifiAuth = 2;
                   c.wifiSsid.clear();
                   c.wifiKey.clear();
                   c.wifiPhase1.clear();
               })
            << fileOf({"RFID:0", "WiFi Prorocol:0", "Wifi Authentication:2", "Wifi Idientity:who",
                       "Wifi Phase2:mschap", ""});
        QTest::newRow("security None: the group ends with the SSID")
            << wifiOnly([](WizardChoices &c) {
                   // Protocol 3 ends the group after the SSID, whatever the encryption,
                   // authentication and keys hold.
                   c.wifiProtocol = 3;
                   c.wifiEncryption = 0;
                   c.wifiAuth = 1;
               })
            << fileOf({"RFID:0", "WiFi Prorocol:3", "SSID:Depot", ""});

        QTest::newRow("percent signs and colons stay as typed")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 0;
                   // These would be altered if a value were ever used as a format string. The
                   // colons matter to readBack(): the name of a line has to end at the first
                   // colon, or the rest of the value would be taken for part of the name.
                   c.wifiSsid = QStringLiteral("100%:%s%n");
                   c.wifiKey = QStringLiteral("a:b%%c%d");
               })
            << fileOf({"RFID:0", "WiFi Prorocol:0", "SSID:100%:%s%n", "PWD:a:b%%c%d", ""});
        QTest::newRow("typed text in Windows-1252, '?' for what it cannot hold")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 3;
                   // The first three special characters exist in Windows-1252 as E9, 80 and 8E.
                   // The last two do not and become one '?' each, although the final one takes two
                   // UTF-16 units in a QString. Reading the '?' back and composing again gives the
                   // same bytes.
                   c.wifiSsid = QStringLiteral(u"Caf\u00e9 \u20ac\u017d \u4e2d\U0001F600");
               })
            << QByteArray("RFID:0\r\nWiFi Prorocol:3\r\nSSID:Caf\xe9 \x80\x8e ??\r\n\r\n");
        // The window's edits never hold a line break; a snapshot from elsewhere
        // must not add lines to the charger's file either.
        QTest::newRow("a line break ends the value")
            << wifiOnly([](WizardChoices &c) {
                   c.wifiProtocol = 3;
                   // The value is cut at the break, and what follows is dropped rather than joined
                   // on. Otherwise the rest would stand as a line of its own and reset the
                   // charger.
                   c.wifiSsid = QStringLiteral("Depot\r\nReset To Factory:1");
               })
            << fileOf({"RFID:0", "WiFi Prorocol:3", "SSID:Depot", ""});
    }

    void bytes()
    {
        QFETCH(WizardChoices, choices);
        QFETCH(QByteArray, expected);
        // The comparison covers the whole file, so the order of lines, the CR LF pairs and the
        // closing blank line count as much as the values.
        QCOMPARE(composeConfigFile(choices), expected);
    }

    // Every file above, read back, stands for choices that compose it again.
    void readBack_data() { bytes_data(); }
    void readBack()
    {
        // Files are compared, not choices, because different choices can give the same file: a
        // maxCurrent of 8 with its box clear and no choice at all both give a lone CR LF.
        QFETCH(QByteArray, expected);
        QCOMPARE(composeConfigFile(readConfigFile(expected).choices), expected);
    }

    void readWorkedExample()
    {
        // A file the wizard composed itself must be read without a single finding.
        const ConfigReading reading = readConfigFile(composeConfigFile(workedExampleChoices()));
        QVERIFY(reading.findings.empty());
        WizardChoices expected = workedExampleChoices();
        // The OCPP lines are not in the file: they read as empty fields, not
        // as the window's start texts.
        expected.ocppChargeBoxId.clear();
        expected.ocppChargePointModel.clear();
        expected.ocppTimeout.clear();
        QCOMPARE(reading.choices, expected);
    }

    // A value the wizard could not have written is reported on its line and
    // leaves its field empty; the rest of the file is still read.
    void readValuesTheWizardCannotWrite()
    {
        // 99 is not among the currents offered and the SSID exceeds its 32 characters; the lines
        // around them are valid, to show that reading goes on after a finding.
        const ConfigReading reading = readConfigFile(fileOf(
            {"RFID:0", "Max Charging current:99", "WiFi DHCP:0", "WiFi Prorocol:3",
             "SSID:a-name-far-longer-than-the-32-characters-the-field-holds", ""}));
        QCOMPARE(reading.choices.rfid, 0);
        // The line's presence checks the box even though its value is rejected, so the limit reads
        // as wanted but not chosen, which is -1.
        QVERIFY(reading.choices.maxCurrentChecked);
        QCOMPARE(reading.choices.maxCurrent, -1);
        // No line of the file states the interface; 0 has to be inferred from the presence of
        // Wi-Fi lines.
        QCOMPARE(reading.choices.commInterface, 0);
        QCOMPARE(reading.choices.wifiProtocol, 3);
        QCOMPARE(reading.choices.wifiSsid, QString());
        QList<int> lines;
        for (const ConfigFinding &finding : reading.findings)
            lines << finding.line;
        QCOMPARE(lines, QList<int>({2, 5}));
    }
};

// Composing and reading work on plain values and bytes, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(ConfigFileTest)
#include "tst_config_file.moc"
