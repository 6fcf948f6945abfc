// Chargers that between them take every route and every kind of value the
// file carries back: both networks, both backends and none, each Wi-Fi
// security type, an RFID reader and none, the reset, texts with blanks at
// their ends, emptied start texts, other ports and characters beyond ASCII.
#pragma once

#include "worked_example.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <QMetaType>
#include <QString>
#include <QTest>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(WizardChoices)

// A charger on an open Wi-Fi network named `ssid`, with no RFID reader.
inline WizardChoices openWifiChoices(const QString &ssid)
{
    WizardChoices choices;
    choices.rfid = 1;
    choices.networkSetting = true;
    choices.commInterface = 0;
    choices.wifiIpMode = 0;
    choices.wifiProtocol = 3;
    choices.wifiSsid = ssid;
    return choices;
}

inline std::vector<std::pair<const char *, WizardChoices>> sampleChargers()
{
    std::vector<std::pair<const char *, WizardChoices>> chargers;
    chargers.emplace_back("worked example", workedExampleChoices());

    WizardChoices ocpp3G;
    ocpp3G.resetChargeTime = true;
    ocpp3G.rfid = 0;
    ocpp3G.authModeChecked = true;
    ocpp3G.authMode = 3;  // OCPP backend
    ocpp3G.offlineCharge = 0;
    ocpp3G.networkSetting = true;
    ocpp3G.commInterface = 1;
    ocpp3G.operator3G = QStringLiteral("Carrier");
    ocpp3G.apn3G = QStringLiteral("internet");
    ocpp3G.vpnServer = {"10", "0", "0", "1"};
    ocpp3G.vpnName = QStringLiteral("vpn");
    ocpp3G.vpnPassword = QStringLiteral("pw");
    ocpp3G.vpnPsk = QStringLiteral("psk");
    ocpp3G.ocppSecurity = 3;
    ocpp3G.ocppServerUrl = QStringLiteral("wss://cs.example/ocpp");
    ocpp3G.ocppUserId = QStringLiteral("station");
    ocpp3G.ocppLocalList = 1;
    ocpp3G.ocppOfflinePolicy = 1;
    chargers.emplace_back("3G, OCPP with the local list", ocpp3G);

    WizardChoices wep;
    wep.rfid = 1;
    wep.authModeChecked = true;
    wep.authMode = 2;  // OCPP backend in the list without "RFID card"
    wep.offlineCharge = 1;
    wep.maxTimeChecked = true;
    wep.maxTime = 0;
    wep.networkSetting = true;
    wep.commInterface = 0;
    wep.wifiIpMode = 0;
    wep.wifiProtocol = 2;
    wep.wifiSsid = QStringLiteral(" Depot net ");
    wep.wifiWepKey = QStringLiteral("k:e%y \"1\"");
    wep.ocppSecurity = 0;
    wep.ocppChargeBoxId = QStringLiteral("Bay #7");
    wep.ocppServerUrl = QStringLiteral("http://cs.example");
    wep.ocppUserId = QStringLiteral("u");
    wep.ocppTimeout.clear();
    chargers.emplace_back("no reader, Wi-Fi WEP over DHCP, OCPP without a time-out", wep);

    WizardChoices eap;
    eap.rfid = 0;
    eap.authModeChecked = true;
    eap.authMode = 0;  // RFID card
    eap.maxCurrentChecked = true;
    eap.maxCurrent = 0;
    eap.networkSetting = true;
    eap.commInterface = 0;
    eap.wifiIpMode = 1;
    eap.wifiAddress = {"10", "1", "2", "3"};
    eap.wifiNetmask = {"255", "255", "0", "0"};
    eap.wifiGateway = {"10", "1", "0", "1"};
    eap.wifiProtocol = 1;
    eap.wifiSsid = QStringLiteral("Café");
    eap.wifiEncryption = 2;
    eap.wifiAuth = 2;
    eap.wifiKey = QStringLiteral("\"quoted\"");
    eap.wifiIdentity = QStringLiteral("me");
    eap.wifiPhase1 = QStringLiteral("peaplabel=0");
    eap.wifiPhase2 = QStringLiteral("auth=MSCHAPV2");
    chargers.emplace_back("RFID card, Wi-Fi WPA-EAP with a static address", eap);

    WizardChoices snmp3G;
    snmp3G.rfid = 1;
    snmp3G.authModeChecked = true;
    snmp3G.authMode = 0;  // SNMP backend in the list without "RFID card"
    snmp3G.offlineCharge = 0;
    snmp3G.networkSetting = true;
    snmp3G.commInterface = 1;
    snmp3G.operator3G = QStringLiteral("Op");
    snmp3G.apn3G = QStringLiteral("apn");
    snmp3G.vpnServer = {"010", "0", "0", "9"};
    snmp3G.vpnName = QStringLiteral("n");
    snmp3G.vpnPassword = QStringLiteral("p");
    snmp3G.vpnPsk = QStringLiteral("s");
    snmp3G.snmpPort = QStringLiteral("1161");
    snmp3G.trapReceiver = {"10", "0", "0", "2"};
    snmp3G.trapPort = QStringLiteral("0162");
    chargers.emplace_back("no reader, 3G, SNMP on other ports", snmp3G);

    // Pasted into the edits: control characters other than line breaks are
    // kept by an edit and written as they stand.
    WizardChoices pasted;
    pasted.rfid = 0;
    pasted.authModeChecked = true;
    pasted.authMode = 3;  // OCPP backend
    pasted.offlineCharge = 0;
    pasted.networkSetting = true;
    pasted.commInterface = 0;
    pasted.wifiIpMode = 0;
    pasted.wifiProtocol = 0;
    pasted.wifiSsid = QStringLiteral("Depot\tNet");
    pasted.wifiEncryption = 0;
    pasted.wifiAuth = 0;
    pasted.wifiKey = QStringLiteral("\x1b[31mkey\x7f\x07");
    pasted.ocppSecurity = 0;
    pasted.ocppChargeBoxId = QStringLiteral("\x1b]0;bay\x07");
    pasted.ocppServerUrl = QStringLiteral("\tws://cs.example ");
    pasted.ocppUserId = QStringLiteral("\"\x01\x1f\"");
    pasted.ocppLocalList = 0;
    chargers.emplace_back("control characters pasted into the edits", pasted);

    // Every character Windows-1252 has, and texts as long as their edits hold.
    QString windows1252;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QChar c = fromAnsi(QByteArray(1, char(byte))).front();
        if (!isControlCharacter(c.unicode()))  // DEL and the five bytes the code page leaves unassigned
            windows1252 += c;
    }
    WizardChoices longest;
    longest.rfid = 1;
    longest.authModeChecked = true;
    longest.authMode = 2;  // OCPP backend in the list without "RFID card"
    longest.offlineCharge = 1;
    longest.networkSetting = true;
    longest.commInterface = 1;
    longest.operator3G = windows1252.right(32);
    longest.apn3G = windows1252.mid(100, 32);
    longest.vpnServer = {"255", "255", "255", "255"};
    longest.vpnName = windows1252.mid(130, 8);
    longest.vpnPassword = QString(8, QChar(u'\x7f'));
    longest.vpnPsk = windows1252.left(16);
    longest.ocppSecurity = 1;
    longest.ocppChargeBoxId = windows1252.mid(160, 32);
    longest.ocppChargePointModel = QString(32, QChar(u'\x1b'));
    longest.ocppServerUrl = windows1252 + QString(255 - windows1252.size(), u'~');
    longest.ocppUserId = QString(32, QChar(u'\xff'));
    chargers.emplace_back("every Windows-1252 character, the longest texts", longest);

    WizardChoices reset;
    reset.resetToDefault = true;
    chargers.emplace_back("reset to default", reset);

    WizardChoices readerOnly;
    readerOnly.rfid = 1;
    chargers.emplace_back("the reader's answer alone", readerOnly);
    return chargers;
}

// One row a sample charger, its choices in the column "choices".
inline void addSampleChargerRows()
{
    QTest::addColumn<WizardChoices>("choices");
    for (const auto &[name, choices] : sampleChargers())
        QTest::newRow(name) << choices;
}
