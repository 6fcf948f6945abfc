#include "core/config_file.h"

#include "core/choices.h"
#include "core/conditions.h"
#include "platform/convert.h"

#include <algorithm>
#include <optional>

namespace {

// Collects the lines, each under its key, and writes them in file order.
class ConfigText {
public:
    void line(ConfigKey key, const QByteArray &value)
    {
        // A value is one line: a line break in it would add settings of its own.
        const auto end = std::find_if(value.cbegin(), value.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
        values_[key] = QByteArray(value.constData(), end - value.cbegin());
    }

    // A choice's item index. No choice (-1) writes nothing.
    void index(ConfigKey key, int chosen)
    {
        if (chosen >= 0)
            line(key, QByteArray::number(chosen));
    }

    // Typed text, written only when the edit is not empty.
    void typed(ConfigKey key, const QString &text)
    {
        if (!text.isEmpty())
            line(key, toAnsi(text));
    }

    // Four octets joined by dots, written only when every octet was typed.
    void address(ConfigKey key, const Octets &octets)
    {
        for (const QString &octet : octets) {
            if (octet.isEmpty())
                return;
        }
        line(key, toAnsi(octets[0] + u'.' + octets[1] + u'.' + octets[2] + u'.' + octets[3]));
    }

    // CR LF after every line, and one more unless the last line ends the file.
    QByteArray finish() const
    {
        QByteArray text;
        int last = -1;
        for (const FileLine &fileLine : kFileLines) {
            const std::optional<QByteArray> &value = values_[fileLine.key];
            if (!value)
                continue;
            text += Config_Keys[fileLine.key];
            text += *value;
            text += "\r\n";
            last = fileLine.key;
        }
        if (last < 0 || !endsFileWithoutEmptyLine(last))
            text += "\r\n";
        return text;
    }

private:
    std::array<std::optional<QByteArray>, Config_Keys.size()> values_;
};

void writeSystemLines(ConfigText &file, const WizardChoices &c)
{
    if (c.resetChargeTime)
        file.line(KeyResetChargerTime, "1");
    file.index(KeyRfid, c.rfid);
    if (c.authModeChecked && c.rfid >= 0)
        file.index(KeyAuthenticationMode, AuthModeCode(c.rfid, c.authMode));
    if (backendRouted(c))
        file.index(KeyOfflineCharge, c.offlineCharge);
    if (c.maxCurrentChecked && c.maxCurrent >= 0
        && c.maxCurrent < static_cast<int>(Max_Current_Items.size()))
        file.line(KeyMaxChargingCurrent, Max_Current_Items[c.maxCurrent]);
    if (c.maxTimeChecked)
        file.index(KeyMaxChargingTime, c.maxTime);
}

void write3GLines(ConfigText &file, const WizardChoices &c)
{
    file.typed(Key3GNetworkOperator, c.operator3G);
    file.typed(Key3GApn, c.apn3G);
    file.address(KeyVpnServerIp, c.vpnServer);
    file.typed(KeyVpnName, c.vpnName);
    file.typed(KeyVpnPwd, c.vpnPassword);
    file.typed(KeyVpnPsk, c.vpnPsk);
}

void writeWifiLines(ConfigText &file, const WizardChoices &c)
{
    file.index(KeyWifiDhcp, c.wifiIpMode);
    if (staticWifiAddress(c)) {
        file.address(KeyIpAddress, c.wifiAddress);
        file.address(KeyNetmask, c.wifiNetmask);
        file.address(KeyGateway, c.wifiGateway);
    }
    file.index(KeyWifiProtocol, c.wifiProtocol);
    file.typed(KeySsid, c.wifiSsid);
    if (wpaSecurity(c)) {
        file.index(KeyWifiEncryption, c.wifiEncryption);
        file.index(KeyWifiAuthentication, c.wifiAuth);
        file.typed(KeyWifiPassPhrase, c.wifiKey);
        if (eapAuthentication(c)) {
            file.typed(KeyWifiIdentity, c.wifiIdentity);
            file.typed(KeyWifiPhase1, c.wifiPhase1);
            file.typed(KeyWifiPhase2, c.wifiPhase2);
        }
    } else if (wepSecurity(c)) {
        file.typed(KeyWepKey, c.wifiWepKey);
    }
}

void writeOcppLines(ConfigText &file, const WizardChoices &c)
{
    file.index(KeyOcppSecurity, c.ocppSecurity);
    file.typed(KeyOcppChargeBoxId, c.ocppChargeBoxId);
    file.typed(KeyOcppChargePointModel, c.ocppChargePointModel);
    file.typed(KeyOcppServerUrl, c.ocppServerUrl);
    file.typed(KeyOcppUserId, c.ocppUserId);
    file.typed(KeyOcppTimeout, c.ocppTimeout);
    if (localListApplies(c)) {
        file.index(KeyOcppLocalList, c.ocppLocalList);
        if (offlinePolicyApplies(c))
            file.index(KeyOcppOfflinePolicy, c.ocppOfflinePolicy);
    }
}

void writeSnmpLines(ConfigText &file, const WizardChoices &c)
{
    file.address(KeySnmpTrapReceiver, c.trapReceiver);
    file.typed(KeySnmpPort, c.snmpPort);
    file.typed(KeyTrapPort, c.trapPort);
}

} // namespace

int fileRank(int key)
{
    for (std::size_t rank = 0; rank < kFileLines.size(); ++rank) {
        if (kFileLines[rank].key == key)
            return int(rank);
    }
    return -1;
}

KeyGroup keyGroup(int key)
{
    return kFileLines[std::size_t(fileRank(key))].group;
}

bool endsFileWithoutEmptyLine(int key)
{
    return key == KeyTrapPort || key == KeyResetToFactory;
}

QByteArray composeConfigFile(const WizardChoices &c)
{
    ConfigText file;
    if (c.resetToDefault) {
        file.line(KeyResetToFactory, "1");
        return file.finish();
    }
    writeSystemLines(file, c);
    if (c.networkSetting && c.commInterface == 1)
        write3GLines(file, c);
    else if (c.networkSetting && c.commInterface == 0)
        writeWifiLines(file, c);
    if (c.authModeChecked && ocppBackendRouted(c))
        writeOcppLines(file, c);
    else if (c.authModeChecked && snmpBackendRouted(c))
        writeSnmpLines(file, c);
    return file.finish();
}
