// The wizard's fixed vocabulary: the option lists of the combo boxes, the key
// labels of the configuration file, and the authentication-mode code with the
// two backend routing predicates. Free of widgets, so every layer can use it.
#pragma once

#include <QStringList>
#include <array>
#include <span>

using OptionList = std::span<const char *const>;

inline constexpr std::array<const char *, 2> Comm_IF_Items{"Wi-Fi", "3G"};
inline constexpr std::array<const char *, 2> Yes_No_Items{"Yes", "No"};
inline constexpr std::array<const char *, 4> Auth_Mode_Items{"RFID card", "SNMP backend",
                                                             "No authentication", "OCPP backend"};
inline constexpr std::array<const char *, 2> Offline_Charge_Items{"Denied", "Allowed"};
inline constexpr std::array<const char *, 9> Max_Current_Items{"12", "16", "20", "24", "28",
                                                               "30", "32", "36", "40"};
inline constexpr std::array<const char *, 4> Max_Time_Items{"No limit", "2", "4", "8"};
inline constexpr std::array<const char *, 2> Disable_Enable_Items{"Disable", "Enable"};
inline constexpr std::array<const char *, 2> Offline_Policy_Items{"Accept local list only",
                                                                  "Accept all"};
inline constexpr std::array<const char *, 4> OCPP_Security_Items{
    "Http and soap", "Https and soap", "Http and json", "Https and json"};
inline constexpr std::array<const char *, 2> IP_Mode_Items{"DHCP", "Static IP"};
inline constexpr std::array<const char *, 4> Wifi_Protocol_Items{"WPA2", "WPA", "WEP", "None"};
inline constexpr std::array<const char *, 3> Wifi_Encryption_Items{"AES", "TKIP", "AES/TKIP"};
inline constexpr std::array<const char *, 3> Wifi_Auth_Items{"WPA-PSK", "WPA-EAP",
                                                             "802.1(use EAP)"};

// Key labels of the configuration file. "PWD:" stands twice: writers pick an
// entry by its index, never by searching the text.
inline constexpr std::array<const char *, 37> Config_Keys{
    "Authentication Mode:", "Offline Charge:", "RFID:", "Max Charging current:",
    "Max Charging time:", "OCPP local list:", "OCPP offline policy:", "OCPP Charge Box ID:",
    "OCPP Charge Point Model:", "OCPP Server URL:", "OCPP User ID:", "OCPP Security:",
    "WiFi DHCP:", "IP address:", "Netmask:", "Gateway:", "WiFi Prorocol:", "Wifi Encryption:",
    "Wifi Authentication:", "Wifi Idientity:", "Wifi Phase1:", "Wifi Phase2:", "SSID:", "PWD:",
    "3G Network Operator:", "3G APN:", "VPN Server IP:", "VPN Name:", "VPN Pwd:", "VPN Psk:",
    "SNMP Trap Receiver:", "SNMP Port:", "Trap Port:", "PWD:", "OCPP Timeout:",
    "Reset To Factory:", "Reset Charger Time:"};

// Indexes into Config_Keys.
enum ConfigKey : int {
    KeyAuthenticationMode = 0,
    KeyOfflineCharge = 1,
    KeyRfid = 2,
    KeyMaxChargingCurrent = 3,
    KeyMaxChargingTime = 4,
    KeyOcppLocalList = 5,
    KeyOcppOfflinePolicy = 6,
    KeyOcppChargeBoxId = 7,
    KeyOcppChargePointModel = 8,
    KeyOcppServerUrl = 9,
    KeyOcppUserId = 10,
    KeyOcppSecurity = 11,
    KeyWifiDhcp = 12,
    KeyIpAddress = 13,
    KeyNetmask = 14,
    KeyGateway = 15,
    KeyWifiProtocol = 16,
    KeyWifiEncryption = 17,
    KeyWifiAuthentication = 18,
    KeyWifiIdentity = 19,
    KeyWifiPhase1 = 20,
    KeyWifiPhase2 = 21,
    KeySsid = 22,
    KeyWifiPassPhrase = 23,
    Key3GNetworkOperator = 24,
    Key3GApn = 25,
    KeyVpnServerIp = 26,
    KeyVpnName = 27,
    KeyVpnPwd = 28,
    KeyVpnPsk = 29,
    KeySnmpTrapReceiver = 30,
    KeySnmpPort = 31,
    KeyTrapPort = 32,
    KeyWepKey = 33,
    KeyOcppTimeout = 34,
    KeyResetToFactory = 35,
    KeyResetChargerTime = 36,
};

// The list's texts as the controls show them.
QStringList optionTexts(OptionList items);

// The texts Auth_Mode_ComboBox lists for an RFID choice: all four modes for
// "Yes" (0), the three backends-and-none for "No" (1) or no choice (-1).
OptionList authModeItemsFor(int rfid);

// Position of the chosen mode in Auth_Mode_Items. Defined only when rfid is 0
// or 1 and authMode is an item of authModeItemsFor(rfid); returns -1 otherwise.
int AuthModeCode(int rfid, int authMode);

// Routing predicates: the chosen mode is "SNMP backend", resp. "OCPP backend".
bool UsesSnmpBackend(int rfid, int authMode);
bool UsesOcppBackend(int rfid, int authMode);
