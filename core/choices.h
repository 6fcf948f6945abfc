// The wizard's fixed vocabulary: the option lists of the combo boxes, the
// configuration file's keys (config_keys.h), and the authentication-mode code with the
// two backend routing predicates. Free of widgets, so every layer can use it.
#pragma once

#include "core/config_keys.h"

#include <QStringList>
#include <array>
#include <span>
#include <string_view>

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

// The list's texts as the controls show them.
QStringList optionTexts(OptionList items);

// The modes the Authentication mode list offers for an RFID choice: all four modes for
// "Yes" (0), the three backends-and-none for "No" (1) or no choice (-1).
OptionList authModeItemsFor(int rfid);

// Position of the chosen mode in Auth_Mode_Items. Defined only when rfid is 0
// or 1 and authMode is an item of authModeItemsFor(rfid); returns -1 otherwise.
int AuthModeCode(int rfid, int authMode);

// Routing predicates: the chosen mode is "SNMP backend", resp. "OCPP backend".
bool UsesSnmpBackend(int rfid, int authMode);
bool UsesOcppBackend(int rfid, int authMode);

// The position of an item in its list, named by its text; a text that is no
// item stops the build where it is used in a constant.
constexpr int itemIndex(OptionList items, std::string_view text)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::string_view(items[i]) == text)
            return int(i);
    }
    throw "no such item";
}
