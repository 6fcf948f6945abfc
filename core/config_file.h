// The configuration file "NorvoEVSEConfig", byte for byte as the chargers
// parse it: composed in memory from a snapshot of the choices, and read back
// into one.
#pragma once

#include "core/WizardChoices.h"
#include "core/choices.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

inline constexpr char kConfigFileName[] = "NorvoEVSEConfig";

// Far more than any configuration file the wizard writes: a larger file is
// refused before it is read.
inline constexpr qint64 kConfigFileMostBytes = 1024 * 1024;

// The part of the wizard a line belongs to: a file holds the lines of one
// network and of one backend at most.
enum class KeyGroup { System, ThreeG, Wifi, Ocpp, Snmp };

struct FileLine {
    ConfigKey key;
    KeyGroup group;
};

// Every line the file can hold, in file order. "Reset To Factory:" stands
// alone; "PWD:" holds the WPA pass phrase or the WEP key.
inline constexpr std::array<FileLine, Config_Keys.size()> kFileLines{{
    {KeyResetToFactory, KeyGroup::System},
    {KeyResetChargerTime, KeyGroup::System},
    {KeyRfid, KeyGroup::System},
    {KeyAuthenticationMode, KeyGroup::System},
    {KeyOfflineCharge, KeyGroup::System},
    {KeyMaxChargingCurrent, KeyGroup::System},
    {KeyMaxChargingTime, KeyGroup::System},
    {Key3GNetworkOperator, KeyGroup::ThreeG},
    {Key3GApn, KeyGroup::ThreeG},
    {KeyVpnServerIp, KeyGroup::ThreeG},
    {KeyVpnName, KeyGroup::ThreeG},
    {KeyVpnPwd, KeyGroup::ThreeG},
    {KeyVpnPsk, KeyGroup::ThreeG},
    {KeyWifiDhcp, KeyGroup::Wifi},
    {KeyIpAddress, KeyGroup::Wifi},
    {KeyNetmask, KeyGroup::Wifi},
    {KeyGateway, KeyGroup::Wifi},
    {KeyWifiProtocol, KeyGroup::Wifi},
    {KeySsid, KeyGroup::Wifi},
    {KeyWifiEncryption, KeyGroup::Wifi},
    {KeyWifiAuthentication, KeyGroup::Wifi},
    {KeyWifiPassPhrase, KeyGroup::Wifi},
    {KeyWifiIdentity, KeyGroup::Wifi},
    {KeyWifiPhase1, KeyGroup::Wifi},
    {KeyWifiPhase2, KeyGroup::Wifi},
    {KeyWepKey, KeyGroup::Wifi},
    {KeyOcppSecurity, KeyGroup::Ocpp},
    {KeyOcppChargeBoxId, KeyGroup::Ocpp},
    {KeyOcppChargePointModel, KeyGroup::Ocpp},
    {KeyOcppServerUrl, KeyGroup::Ocpp},
    {KeyOcppUserId, KeyGroup::Ocpp},
    {KeyOcppTimeout, KeyGroup::Ocpp},
    {KeyOcppLocalList, KeyGroup::Ocpp},
    {KeyOcppOfflinePolicy, KeyGroup::Ocpp},
    {KeySnmpTrapReceiver, KeyGroup::Snmp},
    {KeySnmpPort, KeyGroup::Snmp},
    {KeyTrapPort, KeyGroup::Snmp},
}};

// Position of a key's line in the file, and the part it belongs to.
int fileRank(int key);
KeyGroup keyGroup(int key);

// Every file ends with an empty line, except one whose last line is one of these.
bool endsFileWithoutEmptyLine(int key);

// The whole file: CR LF line ends, typed texts in Windows-1252.
QByteArray composeConfigFile(const WizardChoices &choices);

// One thing in a file that the wizard could not have written, on its line.
struct ConfigFinding {
    int line = 0;
    QString text;
    // A value the wizard lets through after warning about it while it was
    // typed (a port above 65535, pasted text in a number field): reported,
    // but the wizard could have written it.
    bool warning = false;
};

struct ConfigReading {
    // What the file's lines stand for. A missing line is an empty field, a
    // list with no choice or a clear box; a line whose value the wizard could
    // not have written leaves its field empty (its box ticked).
    WizardChoices choices;
    // The first kMostListed, in line order; only warnings for a file the
    // wizard could have written.
    std::vector<ConfigFinding> findings;
    // The others, counted.
    qsizetype unlistedFaults = 0;
    qsizetype unlistedWarnings = 0;
};

// Reads a file as the charger would, whatever its bytes.
ConfigReading readConfigFile(const QByteArray &file);
