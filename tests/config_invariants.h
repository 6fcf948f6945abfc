// What every configuration file the wizard writes looks like, whatever the
// choices: shared by the random-input test and the fuzz targets.
//
// - every line ends in CR LF; no CR or LF stands anywhere else;
// - a reset file is the one line "Reset To Factory:1";
// - otherwise every line starts with a key of Config_Keys, the keys come in
//   file order and each at most once ("PWD:" serves two places); the file
//   ends with an empty line, except when its last line is "Trap Port:".
#pragma once

#include "core/choices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstring>

namespace config_invariants {

// The keys in the order the file writes them.
inline constexpr std::array<ConfigKey, 36> kFileOrder{
    KeyResetChargerTime, KeyRfid, KeyAuthenticationMode, KeyOfflineCharge,
    KeyMaxChargingCurrent, KeyMaxChargingTime,
    Key3GNetworkOperator, Key3GApn, KeyVpnServerIp, KeyVpnName, KeyVpnPwd, KeyVpnPsk,
    KeyWifiDhcp, KeyIpAddress, KeyNetmask, KeyGateway, KeyWifiProtocol, KeySsid,
    KeyWifiEncryption, KeyWifiAuthentication, KeyWifiPassPhrase, KeyWifiIdentity, KeyWifiPhase1,
    KeyWifiPhase2, KeyWepKey,
    KeyOcppSecurity, KeyOcppChargeBoxId, KeyOcppChargePointModel, KeyOcppServerUrl, KeyOcppUserId,
    KeyOcppTimeout, KeyOcppLocalList, KeyOcppOfflinePolicy,
    KeySnmpTrapReceiver, KeySnmpPort, KeyTrapPort};

// The first place in file order after `after` whose key begins `line`, or -1.
// Keys that begin another key's text do not exist, so one text matches one key.
inline int placeOf(const QByteArray &line, int after)
{
    for (int place = after + 1; place < int(kFileOrder.size()); ++place) {
        if (line.startsWith(Config_Keys[kFileOrder[place]]))
            return place;
    }
    return -1;
}

inline bool startsWithAnyKey(const QByteArray &line)
{
    for (const char *key : Config_Keys) {
        if (line.startsWith(key))
            return true;
    }
    return false;
}

// An empty string when `file` keeps every rule above, else the first broken rule.
inline QString fault(const QByteArray &file)
{
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' && (i + 1 == file.size() || file[i + 1] != '\n'))
            return QStringLiteral("bare CR at byte %1").arg(i);
        if (file[i] == '\n' && (i == 0 || file[i - 1] != '\r'))
            return QStringLiteral("bare LF at byte %1").arg(i);
    }
    if (!file.endsWith("\r\n"))
        return QStringLiteral("the file does not end with CR LF");

    QList<QByteArray> lines = file.chopped(2).split('\r');
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i].remove(0, 1);  // the LF of each CR LF

    if (lines == QList<QByteArray>{"Reset To Factory:1"})
        return {};
    const bool endsOnTrapPort = lines.last().startsWith(Config_Keys[KeyTrapPort]);
    if (!endsOnTrapPort) {
        if (!lines.last().isEmpty())
            return QStringLiteral("no empty line at the end, and the last line is not \"Trap Port:\"");
        lines.removeLast();
    }
    int place = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty())
            return QStringLiteral("empty line %1").arg(i + 1);
        const int next = placeOf(line, place);
        if (next < 0) {
            return startsWithAnyKey(line)
                ? QStringLiteral("line %1 repeats a key or breaks the file order: %2")
                      .arg(i + 1).arg(QString::fromLatin1(line))
                : QStringLiteral("line %1 starts with no key: %2")
                      .arg(i + 1).arg(QString::fromLatin1(line));
        }
        place = next;
    }
    return {};
}

} // namespace config_invariants
