// A plain snapshot of every choice the wizard's controls hold.
//
// The step checks, the route from page to page and the configuration file are
// plain functions of this snapshot, so that the window, the command line and
// the tests decide the same way. TForm1::Choices() takes it from the widgets.
#pragma once

#include <QString>
#include <array>

using Octets = std::array<QString, 4>;  // an address as typed, first to fourth octet

struct WizardChoices {
    // System page. A combo box choice is its item index, -1 for no choice.
    bool resetToDefault = false;        // "Reset to default setting"
    bool resetChargeTime = false;       // "Reset connector count"
    int rfid = -1;                      // Yes_No_Items
    bool networkSetting = false;        // "Network setting" ticked
    int commInterface = -1;             // Comm_IF_Items
    bool authModeChecked = false;       // "Authentication mode" ticked
    int authMode = -1;                  // of authModeItemsFor(rfid)
    int offlineCharge = -1;             // Offline_Charge_Items
    bool maxCurrentChecked = false;     // "Max charging current(A)" ticked
    int maxCurrent = -1;                // Max_Current_Items
    bool maxTimeChecked = false;        // "Max charging times(hrs)" ticked
    int maxTime = -1;                   // Max_Time_Items

    // OCPP page.
    int ocppSecurity = -1;              // OCPP_Security_Items
    QString ocppChargeBoxId = QStringLiteral("Norvo Charging Station");
    QString ocppChargePointModel = QStringLiteral("Norvo Charging Station");
    QString ocppServerUrl;
    QString ocppUserId;
    QString ocppTimeout = QStringLiteral("60");
    int ocppLocalList = -1;             // Disable_Enable_Items
    int ocppOfflinePolicy = -1;         // Offline_Policy_Items

    // 3G page.
    QString operator3G;
    QString apn3G;
    Octets vpnServer;
    QString vpnName;
    QString vpnPassword;
    QString vpnPsk;

    // SNMP page.
    QString snmpPort = QStringLiteral("161");
    Octets trapReceiver;
    QString trapPort = QStringLiteral("162");

    // Wi-Fi page.
    int wifiIpMode = -1;                // IP_Mode_Items
    Octets wifiAddress;
    Octets wifiNetmask = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"),
                          QStringLiteral("0")};
    Octets wifiGateway;
    int wifiProtocol = -1;              // Wifi_Protocol_Items
    QString wifiSsid;
    int wifiEncryption = -1;            // Wifi_Encryption_Items
    int wifiAuth = -1;                  // Wifi_Auth_Items
    QString wifiKey;                    // the WPA/WPA2 pass phrase
    QString wifiIdentity;
    QString wifiPhase1;
    QString wifiPhase2;
    QString wifiWepKey;

    bool operator==(const WizardChoices &) const = default;
};
