// Chargers that between them take every route and every kind of value the
// file carries back: both networks, both backends and none, each Wi-Fi
// security type, an RFID reader and none, the reset, texts with blanks at
// their ends, emptied start texts, other ports and characters beyond ASCII.
#pragma once

#include "worked_example.h"

#include <QMetaType>
#include <QString>
#include <QTest>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(WizardChoices)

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
