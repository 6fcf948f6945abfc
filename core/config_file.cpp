#include "core/config_file.h"

#include "core/choices.h"
#include "platform/convert.h"

#include <algorithm>

namespace {

// Collects the lines in file order. Lines are joined with LF and every LF
// becomes CR LF at the end, so the charger sees CR LF whatever the platform.
class ConfigText {
public:
    void line(ConfigKey key, const QByteArray &value)
    {
        lastLine(key, value);
        text_ += '\n';
    }

    // The last line of a file when present; it ends on the file's closing LF.
    void lastLine(ConfigKey key, const QByteArray &value)
    {
        text_ += Config_Keys[key];
        // A value is one line: a line break in it would add settings of its own.
        const auto end = std::find_if(value.cbegin(), value.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
        text_.append(value.constData(), end - value.cbegin());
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

    QByteArray finish()
    {
        text_ += '\n';
        return text_.replace("\n", "\r\n");
    }

private:
    QByteArray text_;
};

void writeSystemLines(ConfigText &file, const WizardChoices &c)
{
    if (c.resetChargeTime)
        file.line(KeyResetChargerTime, "1");
    file.index(KeyRfid, c.rfid);
    if (c.authModeChecked && c.rfid >= 0)
        file.index(KeyAuthenticationMode, AuthModeCode(c.rfid, c.authMode));
    if (UsesSnmpBackend(c.rfid, c.authMode) || UsesOcppBackend(c.rfid, c.authMode))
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
    if (c.wifiIpMode == 1) {
        file.address(KeyIpAddress, c.wifiAddress);
        file.address(KeyNetmask, c.wifiNetmask);
        file.address(KeyGateway, c.wifiGateway);
    }
    file.index(KeyWifiProtocol, c.wifiProtocol);
    file.typed(KeySsid, c.wifiSsid);
    if (c.wifiProtocol == 0 || c.wifiProtocol == 1) {  // WPA2 or WPA
        file.index(KeyWifiEncryption, c.wifiEncryption);
        file.index(KeyWifiAuthentication, c.wifiAuth);
        file.typed(KeyWifiPassPhrase, c.wifiKey);
        if (c.wifiAuth == 1 || c.wifiAuth == 2) {  // an EAP method
            file.typed(KeyWifiIdentity, c.wifiIdentity);
            file.typed(KeyWifiPhase1, c.wifiPhase1);
            file.typed(KeyWifiPhase2, c.wifiPhase2);
        }
    } else if (c.wifiProtocol == 2) {  // WEP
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
    // The local list exists only for a charger with an RFID reader.
    if (c.rfid == 0 && c.authMode == 3) {
        file.index(KeyOcppLocalList, c.ocppLocalList);
        if (c.ocppLocalList == 1)
            file.index(KeyOcppOfflinePolicy, c.ocppOfflinePolicy);
    }
}

void writeSnmpLines(ConfigText &file, const WizardChoices &c)
{
    file.address(KeySnmpTrapReceiver, c.trapReceiver);
    file.typed(KeySnmpPort, c.snmpPort);
    if (!c.trapPort.isEmpty())
        file.lastLine(KeyTrapPort, toAnsi(c.trapPort));
}

} // namespace

QByteArray composeConfigFile(const WizardChoices &c)
{
    ConfigText file;
    if (c.resetToDefault) {
        file.lastLine(KeyResetToFactory, "1");
        return file.finish();
    }
    writeSystemLines(file, c);
    if (c.networkSetting && c.commInterface == 1)
        write3GLines(file, c);
    else if (c.networkSetting && c.commInterface == 0)
        writeWifiLines(file, c);
    if (c.authModeChecked && UsesOcppBackend(c.rfid, c.authMode))
        writeOcppLines(file, c);
    else if (c.authModeChecked && UsesSnmpBackend(c.rfid, c.authMode))
        writeSnmpLines(file, c);
    return file.finish();
}
