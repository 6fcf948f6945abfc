// The step checks as plain decisions over a snapshot of the choices: address
// groups (filled, range, conversion of text that is no number), blanks, the
// conditions under which a test applies at all.
//
// The order of every check's messages is walked through the window in
// tst_checks_ui.cpp; these tables cover what the window cannot easily reach.
#include "core/checks.h"
#include "platform/convert.h"

#include <QTest>
#include <functional>
#include <limits>

namespace {

using Change = std::function<void(WizardChoices &)>;

// Folds the outcome of stepAlert into one string, so a row that expects a message and a row that
// expects a pass share the same comparison. An EConvertError is not caught here;
// octetsThatAreNoNumber therefore calls stepAlert itself.
QString alertOf(WizardPage check, const WizardChoices &choices)
{
    const Alert alert = stepAlert(check, choices);
    return alert ? QString::fromLatin1(alert.text) : QStringLiteral("(pass)");
}

// Snapshots that pass their page's check, one per check.
WizardChoices passingSystem()
{
    // Index 0 for rfid is "Yes", and under it authMode 1 is a backend. That is why offlineCharge
    // must hold a choice here: with -1 this snapshot would stop at the offline charge message.
    WizardChoices c;
    c.rfid = 0;
    c.networkSetting = true;
    c.commInterface = 0;
    c.authModeChecked = true;
    c.authMode = 1;  // SNMP backend
    c.offlineCharge = 1;
    c.maxCurrentChecked = true;
    c.maxCurrent = 2;
    c.maxTimeChecked = true;
    c.maxTime = 0;
    return c;
}

WizardChoices passingWifi()
{
    // wifiNetmask is not set, so the default of WizardChoices has to be a filled netmask in range.
    // If that default became empty, the Wi-Fi rows that rely on this snapshot would stop at the
    // netmask message.
    WizardChoices c;
    // Mode 1 is the static address, the mode in which the three octet groups are read. With 0
    // (DHCP) the address tables would pass whatever octets they put in.
    c.wifiIpMode = 1;
    c.wifiAddress = {"192", "168", "1", "20"};
    c.wifiGateway = {"192", "168", "1", "1"};
    c.wifiProtocol = 0;
    c.wifiSsid = "Depot";
    c.wifiEncryption = 0;
    c.wifiAuth = 1;  // WPA-EAP
    c.wifiKey = "secret";
    c.wifiIdentity = "station";
    c.wifiPhase1 = "peap";
    c.wifiPhase2 = "mschapv2";
    return c;
}

WizardChoices passing3G()
{
    // Each text the 3G page asks for has to be given here, since a blank counts as filled but an
    // empty one does not.
    WizardChoices c;
    c.operator3G = "Carrier";
    c.apn3G = "internet";
    c.vpnServer = {"10", "0", "0", "1"};
    c.vpnName = "vpn";
    c.vpnPassword = "pw";
    c.vpnPsk = "psk";
    return c;
}

WizardChoices passingOcpp()
{
    // Charge box ID and charge point model stay at their defaults, which must be filled for this
    // to pass. With RFID "Yes" and the local list at 1 the offline policy is asked for too, so it
    // needs a choice.
    WizardChoices c;
    c.rfid = 0;
    c.authMode = 3;  // OCPP backend
    c.ocppSecurity = 1;
    c.ocppServerUrl = "wss://cs.example/ocpp";
    c.ocppUserId = "station";
    c.ocppLocalList = 1;
    c.ocppOfflinePolicy = 0;
    return c;
}

WizardChoices passingSnmp()
{
    // Only the trap receiver is set. Both ports keep their defaults, which must not be empty.
    WizardChoices c;
    c.trapReceiver = {"10", "0", "0", "2"};
    return c;
}

// Gives the tables a starting point from which one change decides the outcome. Finish has no
// snapshot of its own and gets a default WizardChoices.
WizardChoices passing(WizardPage check)
{
    switch (check) {
    case WizardPage::System:
        return passingSystem();
    case WizardPage::Wifi:
        return passingWifi();
    case WizardPage::ThreeG:
        return passing3G();
    case WizardPage::Ocpp:
        return passingOcpp();
    case WizardPage::Snmp:
        return passingSnmp();
    case WizardPage::Finish:
        break;
    }
    return {};
}

// The five address groups, each with the check that reads it and its two messages.
enum class Address { WifiIp, WifiNetmask, WifiGateway, VpnServer, TrapReceiver };

// The pointer to member lets one test body write the octets of whichever group a row names. The
// two texts are string literals and outlive every row.
struct AddressGroup {
    WizardPage check;
    Octets WizardChoices::*octets;
    const char *fillAlert;
    const char *rangeAlert;
};

// The expected texts are compared character by character with what the check returns, so a change
// of wording or spelling has to be made in both places.
AddressGroup groupOf(Address address)
{
    switch (address) {
    case Address::WifiIp:
        return {WizardPage::Wifi, &WizardChoices::wifiAddress, "Please fill the IP address!!",
                "Please fill the IP address in range 0~255!!"};
    case Address::WifiNetmask:
        return {WizardPage::Wifi, &WizardChoices::wifiNetmask, "Please fill NetMask!!",
                "Please fill the NetMask in range 0~255!!"};
    case Address::WifiGateway:
        return {WizardPage::Wifi, &WizardChoices::wifiGateway, "Please fill Gateway address!!",
                "Please fill the Gateway address in range 0~255!!"};
    case Address::VpnServer:
        return {WizardPage::ThreeG, &WizardChoices::vpnServer,
                "Please fill the 3G VPN Server IP field!!",
                "Please fill the 3G VPN Server IP in range 0~255!!"};
    case Address::TrapReceiver:
        break;
    }
    return {WizardPage::Snmp, &WizardChoices::trapReceiver,
            "Please fill the Trap server IP adress!!",
            "Please fill the Trap server IP in range 0~255!!"};
}

// The address tables loop over this list. A new Address that is missing here compiles but gets no
// rows.
const Address kAddresses[] = {Address::WifiIp, Address::WifiNetmask, Address::WifiGateway,
                              Address::VpnServer, Address::TrapReceiver};

// Returns a plain C string because QTest::addRow formats it through %s.
const char *nameOf(Address address)
{
    switch (address) {
    case Address::WifiIp:
        return "Wi-Fi address";
    case Address::WifiNetmask:
        return "Wi-Fi netmask";
    case Address::WifiGateway:
        return "Wi-Fi gateway";
    case Address::VpnServer:
        return "VPN server";
    case Address::TrapReceiver:
        break;
    }
    return "trap receiver";
}

} // namespace

// QTest::addColumn and QFETCH carry these types through the meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(WizardPage)
Q_DECLARE_METATYPE(Address)
Q_DECLARE_METATYPE(Octets)

class ChecksTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot with the suffix _data before the slot of the same name, once, to fill
    // its table. QFETCH looks columns up by name and type, so both must agree between the two
    // slots.
    void octetsInRange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        QTest::addColumn<int>("fourth");
        // The verdict is 1 for in range and -1 for out of range. It is not a truth value: both
        // results would count as true in a condition.
        QTest::addColumn<int>("verdict");
        QTest::newRow("all 255") << 255 << 255 << 255 << 255 << 1;
        QTest::newRow("all 0") << 0 << 0 << 0 << 0 << 1;
        // These four rows put the bad value in a different position each time with the others at
        // 0, so a comparison left out for one argument fails exactly one of them.
        QTest::newRow("first 256") << 256 << 0 << 0 << 0 << -1;
        QTest::newRow("second 256") << 0 << 256 << 0 << 0 << -1;
        QTest::newRow("third 999") << 0 << 0 << 999 << 0 << -1;
        QTest::newRow("fourth 256") << 0 << 0 << 0 << 256 << -1;
        QTest::newRow("largest int") << 1 << 1 << 1 << std::numeric_limits<int>::max() << -1;
        // Only the upper bound is tested.
        QTest::newRow("negative") << -1 << std::numeric_limits<int>::min() << 0 << 0 << 1;
    }

    void octetsInRange()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, third);
        QFETCH(int, fourth);
        QFETCH(int, verdict);
        QCOMPARE(OctetsInRange(first, second, third, fourth), verdict);
    }

    // Every address group: the filled test first, then the range test.
    void addressGroups_data()
    {
        QTest::addColumn<Address>("address");
        QTest::addColumn<Octets>("octets");
        QTest::addColumn<QString>("kind");  // "pass", "fill" or "range"
        // Seven rows for each of the five groups make 35. The formatted row name carries the
        // group, which keeps the names distinct.
        for (Address a : kAddresses) {
            // Starts a row and fills its address column already. The returned reference lets the
            // caller stream the remaining two columns, octets and kind, in that order.
            auto row = [a](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", nameOf(a), what) << a;
            };
            // 255 is the highest value allowed, and "000" converts to 0, so leading zeros are
            // accepted.
            row("255 and 000 pass") << Octets{"255", "000", "255", "000"} << "pass";
            row("256 first") << Octets{"256", "1", "1", "1"} << "range";
            row("999 fourth") << Octets{"1", "1", "1", "999"} << "range";
            row("third empty") << Octets{"1", "1", "", "1"} << "fill";
            row("all empty") << Octets{} << "fill";
            // An empty octet is never converted, whatever the others hold.
            row("empty beside no number") << Octets{"x", "1", "1", ""} << "fill";
            // The empty octet stands to the right of the 999, yet the fill message wins: all four
            // are tested for text before one of them is tested for range.
            row("empty beside 999") << Octets{"999", "", "1", "1"} << "fill";
        }
    }

    void addressGroups()
    {
        QFETCH(Address, address);
        QFETCH(Octets, octets);
        QFETCH(QString, kind);
        const AddressGroup group = groupOf(address);
        // Starting from a passing snapshot matters because a check returns its first message. With
        // a default WizardChoices the VPN rows, for instance, would stop at the network operator
        // and not reach the octets.
        WizardChoices c = passing(group.check);
        // The dot binds tighter than the pointer-to-member operator, so this reads as
        // c.*(group.octets).
        c.*group.octets = octets;
        // A kind other than "pass" or "fill" falls through to the range message, so a misspelt
        // kind in the table shows up as a failed comparison, not as a skipped row. For the VPN
        // server, "999 fourth" has kind "range" and expects "Please fill the 3G VPN Server IP in
        // range 0~255!!".
        const QString expected = kind == "pass" ? QStringLiteral("(pass)")
                               : kind == "fill" ? QString::fromLatin1(group.fillAlert)
                                                : QString::fromLatin1(group.rangeAlert);
        QCOMPARE(alertOf(group.check, c), expected);
    }

    // Text that is no number stops the check with the conversion error; the
    // fourth octet is converted first, so the rightmost bad one is named.
    void octetsThatAreNoNumber_data()
    {
        QTest::addColumn<Address>("address");
        QTest::addColumn<Octets>("octets");
        QTest::addColumn<QString>("error");
        for (Address a : kAddresses) {
            // Traced from the right: the fourth "1" converts, the third "b" fails and is named,
            // and the first "a" is not reached.
            QTest::addRow("%s: first and third", nameOf(a))
                << a << Octets{"a", "1", "b", "1"} << "''b'' is not a valid integer value";
            QTest::addRow("%s: all four", nameOf(a))
                << a << Octets{"p", "q", "r", "s"} << "''s'' is not a valid integer value";
        }
        // Conversion comes before the range test: an out-of-range octet to the
        // left does not hide the bad text.
        QTest::newRow("300 then no number")
            << Address::WifiIp << Octets{"300", "1", "1", "x"} << "''x'' is not a valid integer value";
        // A blank is text, so it gets past the filled test and fails only at the conversion. In
        // the free text fields the same blank passes.
        QTest::newRow("blank octet")
            << Address::VpnServer << Octets{"1", "1", "1", " "} << "'' '' is not a valid integer value";
        // A sign is no part of an octet: "-1" would pass the range test.
        QTest::newRow("negative octet")
            << Address::WifiGateway << Octets{"-1", "1", "1", "1"}
            << "''-1'' is not a valid integer value";
        // A general number parser would take this as 25, which is in range, so the row holds the
        // conversion to digits alone.
        QTest::newRow("octet with a plus sign")
            << Address::WifiNetmask << Octets{"255", "+25", "255", "0"}
            << "''+25'' is not a valid integer value";
        // Leading blanks are not trimmed before the conversion, and the message quotes the text
        // with its blank.
        QTest::newRow("blank before digits")
            << Address::TrapReceiver << Octets{" 1", "1", "1", "1"}
            << "'' 1'' is not a valid integer value";
    }

    void octetsThatAreNoNumber()
    {
        QFETCH(Address, address);
        QFETCH(Octets, octets);
        QFETCH(QString, error);
        const AddressGroup group = groupOf(address);
        WizardChoices c = passing(group.check);
        c.*group.octets = octets;
        try {
            stepAlert(group.check, c);
            // Reached only when stepAlert returns normally, whether with an alert or a pass. An
            // exception of another type is not caught and fails the test as well.
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    // When a test applies at all, from a snapshot that passes.
    void conditions_data()
    {
        // Each row names a check, a change to the passing snapshot of that check, and the alert
        // expected afterwards.
        QTest::addColumn<WizardPage>("check");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("alert");

        const QString pass = QStringLiteral("(pass)");
        // The change throws the passing snapshot away, so this row looks at a default
        // WizardChoices. RFID is the one question that no box switches off.
        QTest::newRow("system: all boxes clear, nothing chosen")
            << WizardPage::System << Change([](WizardChoices &c) { c = {}; })
            << "Please choose the RFID function!!";
        QTest::newRow("system: all boxes clear, RFID chosen")
            << WizardPage::System << Change([](WizardChoices &c) { c = {}; c.rfid = 1; }) << pass;
        // -1 stands for no item chosen. It would raise an alert with the box checked, so the pass
        // shows that the box decides whether the interface is looked at.
        QTest::newRow("system: network clear, no interface")
            << WizardPage::System
            << Change([](WizardChoices &c) { c.networkSetting = false; c.commInterface = -1; })
            << pass;
        QTest::newRow("system: Max boxes clear, no choices")
            << WizardPage::System << Change([](WizardChoices &c) {
                   c.maxCurrentChecked = c.maxTimeChecked = false;
                   c.maxCurrent = c.maxTime = -1;
               })
            << pass;

        // The offline charge mode is asked for exactly when a backend is chosen.
        struct Mode { const char *name; int rfid; int authMode; bool backend; };
        // What authMode means depends on rfid, because the two answers offer different lists.
        // Index 1 is the SNMP backend under "Yes" but "No authentication" under "No"; index 2 is
        // "No authentication" under "Yes" and the OCPP backend under "No". A test on authMode
        // alone would fail some of these rows.
        const Mode modes[] = {
            {"Yes, RFID card", 0, 0, false},       {"Yes, SNMP backend", 0, 1, true},
            {"Yes, No authentication", 0, 2, false}, {"Yes, OCPP backend", 0, 3, true},
            {"No, SNMP backend", 1, 0, true},       {"No, No authentication", 1, 1, false},
            {"No, OCPP backend", 1, 2, true},
        };
        for (const Mode &m : modes) {
            // The lambda copies m, since the change runs in conditions() after this loop and its
            // array are gone.
            QTest::addRow("system: no offline charge, %s", m.name)
                << WizardPage::System << Change([m](WizardChoices &c) {
                       c.rfid = m.rfid;
                       c.authMode = m.authMode;
                       c.offlineCharge = -1;
                   })
                << (m.backend ? QStringLiteral("Please choose the Offline Charge Mode!!") : pass);
        }
        // The offline test reads the two indices, not the "Authentication mode" box.
        QTest::newRow("system: backend indices with the box clear")
            << WizardPage::System << Change([](WizardChoices &c) {
                   // The snapshot still has rfid 0 and authMode 1, the SNMP backend, so the
                   // offline charge question is asked although the box is clear.
                   c.authModeChecked = false;
                   c.offlineCharge = -1;
               })
            << "Please choose the Offline Charge Mode!!";

        // Blanks count as filled.
        QTest::newRow("wifi: blank texts")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiSsid = c.wifiKey = c.wifiIdentity = c.wifiPhase1 = c.wifiPhase2 = " ";
               })
            << pass;
        QTest::newRow("wifi: DHCP ignores out-of-range addresses")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   // The octets below would trip each of the three address tests if they were
                   // read: out of range, empty, and no number.
                   c.wifiIpMode = 0;
                   c.wifiAddress = {"999", "256", "300", "1000"};
                   c.wifiNetmask = {"", "", "", ""};
                   c.wifiGateway = {"x", "y", "", "z"};
               })
            << pass;
        QTest::newRow("wifi: WPA-PSK asks no EAP fields")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiAuth = 0;
                   c.wifiIdentity = c.wifiPhase1 = c.wifiPhase2 = QString();
               })
            << pass;
        // The index that asks for the EAP fields depends on the protocol: it is 1 for protocol 0
        // in the passing snapshot and 2 for protocol 1 here.
        QTest::newRow("wifi: WPA with 802.1 asks the identity")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiProtocol = 1;
                   c.wifiAuth = 2;
                   c.wifiIdentity = QString();
               })
            << "Please fill the WiFi Idientity field!!";
        // The WEP key is not touched by the snapshot or the change, so its default has to be empty
        // for this alert. Encryption and authentication at -1 are passed over on the way.
        QTest::newRow("wifi: WEP asks only the SSID and the WEP key")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiProtocol = 2;
                   c.wifiEncryption = c.wifiAuth = -1;
                   c.wifiKey = c.wifiIdentity = QString();
               })
            << "Please fill the WiFi WEP key field!!";
        QTest::newRow("wifi: None asks only the SSID")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiProtocol = 3;
                   c.wifiEncryption = c.wifiAuth = -1;
                   c.wifiKey = c.wifiIdentity = c.wifiWepKey = QString();
               })
            << pass;
        QTest::newRow("wifi: None without SSID")
            << WizardPage::Wifi << Change([](WizardChoices &c) {
                   c.wifiProtocol = 3;
                   c.wifiSsid = QString();
               })
            << "Please fill the SSID field!!";

        QTest::newRow("3G: blank texts")
            << WizardPage::ThreeG << Change([](WizardChoices &c) {
                   c.operator3G = c.apn3G = c.vpnName = c.vpnPassword = c.vpnPsk = "  ";
               })
            << pass;

        // Under "No" the OCPP backend is index 2, not 3. Neither list choice is made, and the
        // check still passes.
        QTest::newRow("ocpp: RFID No never asks the local list")
            << WizardPage::Ocpp << Change([](WizardChoices &c) {
                   c.rfid = 1;
                   c.authMode = 2;
                   c.ocppLocalList = c.ocppOfflinePolicy = -1;
               })
            << pass;
        QTest::newRow("ocpp: local list Disable asks no offline policy")
            << WizardPage::Ocpp << Change([](WizardChoices &c) {
                   c.ocppLocalList = 0;
                   c.ocppOfflinePolicy = -1;
               })
            << pass;
        QTest::newRow("ocpp: time-out is not looked at")
            << WizardPage::Ocpp << Change([](WizardChoices &c) { c.ocppTimeout = QString(); })
            << pass;
        QTest::newRow("ocpp: blank texts")
            << WizardPage::Ocpp << Change([](WizardChoices &c) {
                   c.ocppChargeBoxId = c.ocppChargePointModel = c.ocppServerUrl = c.ocppUserId = " ";
               })
            << pass;

        // The ports are tested for being filled and nothing more, so neither a range nor a
        // conversion may be added to the check without changing this row and the next.
        QTest::newRow("snmp: ports beyond 65535 pass")
            << WizardPage::Snmp << Change([](WizardChoices &c) { c.snmpPort = c.trapPort = "70000"; })
            << pass;
        QTest::newRow("snmp: ports that are no number pass")
            << WizardPage::Snmp << Change([](WizardChoices &c) { c.snmpPort = c.trapPort = " "; })
            << pass;

        QTest::newRow("no check: nothing asked")
            << WizardPage::Finish << Change([](WizardChoices &c) { c = {}; }) << pass;
    }

    void conditions()
    {
        QFETCH(WizardPage, check);
        QFETCH(Change, change);
        QFETCH(QString, alert);
        // Proves the starting point first. Without it, an alert could stem from the snapshot and
        // not from the change of the row.
        QCOMPARE(alertOf(check, passing(check)), QStringLiteral("(pass)"));
        WizardChoices c = passing(check);
        change(c);
        QCOMPARE(alertOf(check, c), alert);
    }
};

// The checks need no widgets, so the test runs without a GUI application object and needs no
// display.
QTEST_GUILESS_MAIN(ChecksTest)
#include "tst_checks.moc"
