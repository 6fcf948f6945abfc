// The configuration file's keys: one row each, in the order the file writes
// them, with its text and the part of the wizard its line belongs to.
#pragma once

#include <array>
#include <cstddef>

// A key's identity; its number indexes Config_Keys.
enum ConfigKey : int {
    KeyAuthenticationMode,
    KeyOfflineCharge,
    KeyRfid,
    KeyMaxChargingCurrent,
    KeyMaxChargingTime,
    KeyOcppLocalList,
    KeyOcppOfflinePolicy,
    KeyOcppChargeBoxId,
    KeyOcppChargePointModel,
    KeyOcppServerUrl,
    KeyOcppUserId,
    KeyOcppSecurity,
    KeyWifiDhcp,
    KeyIpAddress,
    KeyNetmask,
    KeyGateway,
    KeyWifiProtocol,
    KeyWifiEncryption,
    KeyWifiAuthentication,
    KeyWifiIdentity,
    KeyWifiPhase1,
    KeyWifiPhase2,
    KeySsid,
    KeyWifiPassPhrase,
    Key3GNetworkOperator,
    Key3GApn,
    KeyVpnServerIp,
    KeyVpnName,
    KeyVpnPwd,
    KeyVpnPsk,
    KeySnmpTrapReceiver,
    KeySnmpPort,
    KeyTrapPort,
    KeyWepKey,
    KeyOcppTimeout,
    KeyResetToFactory,
    KeyResetChargerTime,
    ConfigKeyCount
};

// The part of the wizard a line belongs to: a file holds the lines of one
// network and of one backend at most.
enum class KeyGroup { System, ThreeG, Wifi, Ocpp, Snmp };

struct FileLine {
    ConfigKey key;
    const char *text;
    KeyGroup group;
    bool endsFile = false;  // the file has no empty line after it when it is the last
};

// Every line the file can hold, in file order. "Reset To Factory:" stands
// alone; "PWD:" holds the WPA pass phrase or the WEP key.
inline constexpr std::array<FileLine, ConfigKeyCount> kFileLines{{
    {KeyResetToFactory, "Reset To Factory:", KeyGroup::System, true},
    {KeyResetChargerTime, "Reset Charger Time:", KeyGroup::System},
    {KeyRfid, "RFID:", KeyGroup::System},
    {KeyAuthenticationMode, "Authentication Mode:", KeyGroup::System},
    {KeyOfflineCharge, "Offline Charge:", KeyGroup::System},
    {KeyMaxChargingCurrent, "Max Charging current:", KeyGroup::System},
    {KeyMaxChargingTime, "Max Charging time:", KeyGroup::System},
    {Key3GNetworkOperator, "3G Network Operator:", KeyGroup::ThreeG},
    {Key3GApn, "3G APN:", KeyGroup::ThreeG},
    {KeyVpnServerIp, "VPN Server IP:", KeyGroup::ThreeG},
    {KeyVpnName, "VPN Name:", KeyGroup::ThreeG},
    {KeyVpnPwd, "VPN Pwd:", KeyGroup::ThreeG},
    {KeyVpnPsk, "VPN Psk:", KeyGroup::ThreeG},
    {KeyWifiDhcp, "WiFi DHCP:", KeyGroup::Wifi},
    {KeyIpAddress, "IP address:", KeyGroup::Wifi},
    {KeyNetmask, "Netmask:", KeyGroup::Wifi},
    {KeyGateway, "Gateway:", KeyGroup::Wifi},
    // "Prorocol" is the charger's own spelling: the chargers in the field
    // match this key letter for letter, so it is kept as it is.
    {KeyWifiProtocol, "WiFi Prorocol:", KeyGroup::Wifi},
    {KeySsid, "SSID:", KeyGroup::Wifi},
    {KeyWifiEncryption, "Wifi Encryption:", KeyGroup::Wifi},
    {KeyWifiAuthentication, "Wifi Authentication:", KeyGroup::Wifi},
    {KeyWifiPassPhrase, "PWD:", KeyGroup::Wifi},
    // "Idientity" is the charger's own spelling: the chargers in the field
    // match this key letter for letter, so it is kept as it is.
    {KeyWifiIdentity, "Wifi Idientity:", KeyGroup::Wifi},
    {KeyWifiPhase1, "Wifi Phase1:", KeyGroup::Wifi},
    {KeyWifiPhase2, "Wifi Phase2:", KeyGroup::Wifi},
    {KeyWepKey, "PWD:", KeyGroup::Wifi},
    {KeyOcppSecurity, "OCPP Security:", KeyGroup::Ocpp},
    {KeyOcppChargeBoxId, "OCPP Charge Box ID:", KeyGroup::Ocpp},
    {KeyOcppChargePointModel, "OCPP Charge Point Model:", KeyGroup::Ocpp},
    {KeyOcppServerUrl, "OCPP Server URL:", KeyGroup::Ocpp},
    {KeyOcppUserId, "OCPP User ID:", KeyGroup::Ocpp},
    {KeyOcppTimeout, "OCPP Timeout:", KeyGroup::Ocpp},
    {KeyOcppLocalList, "OCPP local list:", KeyGroup::Ocpp},
    {KeyOcppOfflinePolicy, "OCPP offline policy:", KeyGroup::Ocpp},
    {KeySnmpTrapReceiver, "SNMP Trap Receiver:", KeyGroup::Snmp},
    {KeySnmpPort, "SNMP Port:", KeyGroup::Snmp},
    {KeyTrapPort, "Trap Port:", KeyGroup::Snmp, true},
}};

namespace config_keys_detail {
// Each key's text at its key's number; a key left out or given twice stops the build.
constexpr std::array<const char *, ConfigKeyCount> textsByKey()
{
    std::array<const char *, ConfigKeyCount> texts{};
    for (const FileLine &line : kFileLines) {
        if (texts[std::size_t(line.key)] != nullptr)
            throw "a key stands twice in kFileLines";
        texts[std::size_t(line.key)] = line.text;
    }
    return texts;
}
} // namespace config_keys_detail

// Key texts by ConfigKey. "PWD:" stands twice: writers pick an entry by its
// key, never by searching the text.
inline constexpr std::array<const char *, ConfigKeyCount> Config_Keys = config_keys_detail::textsByKey();

namespace config_keys_detail {
constexpr std::array<int, ConfigKeyCount> ranksByKey()
{
    std::array<int, ConfigKeyCount> ranks{};
    for (std::size_t rank = 0; rank < kFileLines.size(); ++rank)
        ranks[std::size_t(kFileLines[rank].key)] = int(rank);
    return ranks;
}
inline constexpr std::array<int, ConfigKeyCount> kRanksByKey = ranksByKey();
} // namespace config_keys_detail

// Position of a key's line in the file, and the part it belongs to.
constexpr int fileRank(int key)
{
    return key >= 0 && key < ConfigKeyCount ? config_keys_detail::kRanksByKey[std::size_t(key)] : -1;
}
KeyGroup keyGroup(int key);

// Every file ends with an empty line, except one whose last line is one of these.
bool endsFileWithoutEmptyLine(int key);
