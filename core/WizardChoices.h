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
    bool resetToDefault = false;        // Default_CheckBox
    bool resetChargeTime = false;       // Reset_Charge_Time_CheckBox
    int rfid = -1;                      // RFID_ComboBox: 0 Yes, 1 No
    bool networkSetting = false;        // Network_IF_CheckBox
    int commInterface = -1;             // Comm_IF_ComboBox: 0 Wi-Fi, 1 3G
    bool authModeChecked = false;       // Auth_Mode_CheckBox
    int authMode = -1;                  // Auth_Mode_ComboBox (list depends on rfid)
    int offlineCharge = -1;             // Offline_Charge_ComboBox
    bool maxCurrentChecked = false;     // Max_Charger_Current_CheckBox
    int maxCurrent = -1;                // Max_Current_ComboBox
    bool maxTimeChecked = false;        // Max_Charge_Time_CheckBox
    int maxTime = -1;                   // Max_Time_ComboBox

    // OCPP page.
    int ocppSecurity = -1;              // OCPP_http_security_ComboBox
    QString ocppChargeBoxId = QStringLiteral("Norvo Charging Station");
    QString ocppChargePointModel = QStringLiteral("Norvo Charging Station");
    QString ocppServerUrl;
    QString ocppUserId;
    QString ocppTimeout = QStringLiteral("60");
    int ocppLocalList = -1;             // OCPP_Local_List_ComboBox: 0 Disable, 1 Enable
    int ocppOfflinePolicy = -1;         // OCPP_Offline_Policy_ComboBox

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
    int wifiIpMode = -1;                // Wifi_Network_Mode_ComboBox: 0 DHCP, 1 Static IP
    Octets wifiAddress;
    Octets wifiNetmask = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"),
                          QStringLiteral("0")};
    Octets wifiGateway;
    int wifiProtocol = -1;              // Wifi_Protocol_ComboBox: 0 WPA2, 1 WPA, 2 WEP, 3 None
    QString wifiSsid;
    int wifiEncryption = -1;            // Wifi_Encryption_ComboBox
    int wifiAuth = -1;                  // Wifi_Auth_ComboBox: 0 WPA-PSK, 1 WPA-EAP, 2 802.1(use EAP)
    QString wifiKey;                    // Wifi_PWD_Edit, the WPA/WPA2 pass phrase
    QString wifiIdentity;
    QString wifiPhase1;
    QString wifiPhase2;
    QString wifiWepKey;

    bool operator==(const WizardChoices &) const = default;
};
