#include "core/checks.h"

#include "core/conditions.h"
#include "platform/convert.h"

#include <algorithm>

// A pasted sign would let "-1" pass the range test and reach the file.
int octetValue(const QString &text)
{
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw EConvertError(text);
    return StrToInt(text);
}

int OctetsInRange(int first, int second, int third, int fourth)
{
    return (first > 255 || second > 255 || third > 255 || fourth > 255) ? -1 : 1;
}

namespace {

// Nothing is trimmed: a text of blanks counts as filled.
bool filled(const Octets &octets)
{
    return std::none_of(octets.cbegin(), octets.cend(), [](const QString &t) { return t.isEmpty(); });
}

// Converts the fourth octet first, so that of several octets that are no
// number the rightmost one is reported.
bool inRange(const Octets &octets)
{
    const int fourth = octetValue(octets[3]);
    const int third = octetValue(octets[2]);
    const int second = octetValue(octets[1]);
    const int first = octetValue(octets[0]);
    return OctetsInRange(first, second, third, fourth) != -1;
}

// The filled test, then the range test: an empty octet is never converted.
Alert addressAlert(const WizardChoices &c, FieldId field, const char *fillMessage,
                   const char *rangeMessage)
{
    const Octets &octets = c.*kFields[field].address;
    if (!filled(octets))
        return {fillMessage, field};
    if (!inRange(octets))
        return {rangeMessage, field};
    return {};
}

} // namespace

Alert systemStepAlert(const WizardChoices &c)
{
    if (c.rfid == -1)
        return {"Please choose the RFID function!!", FieldRfid};
    if (c.networkSetting && c.commInterface == -1)
        return {"Please choose Communication Interface!!", FieldNetworkSetting};
    if (c.authModeChecked && c.authMode == -1)
        return {"Please choose the Authentication Mode!!", FieldAuthenticationMode};
    // Reads the two indices only; clearing "Authentication mode" clears the mode.
    if (backendChosen(c) && c.offlineCharge == -1)
        return {"Please choose the Offline Charge Mode!!", FieldOfflineCharge};
    if (c.maxCurrentChecked && c.maxCurrent == -1)
        return {"Please choose the Max Charging Current!!", FieldMaxCurrent};
    if (c.maxTimeChecked && c.maxTime == -1)
        return {"Please choose the Max Charging Time!!", FieldMaxTime};
    return {};
}

Alert wifiStepAlert(const WizardChoices &c)
{
    if (c.wifiIpMode == -1)
        return {"Please choose the WiFi IP Mode!!", FieldWifiIpMode};
    if (staticWifiAddress(c)) {  // with DHCP the address edits are not read
        if (const Alert alert = addressAlert(c, FieldWifiIpAddress, "Please fill the IP address!!",
                                             "Please fill the IP address in range 0~255!!"))
            return alert;
        if (const Alert alert = addressAlert(c, FieldWifiSubmask, "Please fill NetMask!!",
                                             "Please fill the NetMask in range 0~255!!"))
            return alert;
        if (const Alert alert = addressAlert(c, FieldWifiGateway, "Please fill Gateway address!!",
                                             "Please fill the Gateway address in range 0~255!!"))
            return alert;
    }
    if (c.wifiProtocol == -1)
        return {"Please choose the security type!!", FieldWifiSecurityType};
    if (c.wifiSsid.isEmpty())
        return {"Please fill the SSID field!!", FieldWifiSsid};
    if (wpaSecurity(c)) {
        if (c.wifiEncryption == -1)
            return {"Please choose the WiFi Privacy type!!", FieldWifiPrivacy};
        if (c.wifiAuth == -1)
            return {"Please choose the WiFi Authentication type!!", FieldWifiAuthentication};
        if (c.wifiKey.isEmpty())
            return {"Please fill the WiFi security key field!!", FieldWifiSecurityKey};
        if (eapAuthentication(c)) {
            if (c.wifiIdentity.isEmpty())
                return {"Please fill the WiFi Idientity field!!", FieldWifiIdentity};
            if (c.wifiPhase1.isEmpty())
                return {"Please fill the WiFi Phase1 field!!", FieldWifiPhase1};
            if (c.wifiPhase2.isEmpty())
                return {"Please fill the WiFi Phase2 field!!", FieldWifiPhase2};
        }
    }
    if (wepSecurity(c) && c.wifiWepKey.isEmpty())
        return {"Please fill the WiFi WEP key field!!", FieldWepKey};
    return {};
}

Alert threeGStepAlert(const WizardChoices &c)
{
    if (c.operator3G.isEmpty())
        return {"Please fill the 3G Network Operator field!!", Field3GOperator};
    if (c.apn3G.isEmpty())
        return {"Please fill the 3G APN field!!", Field3GApn};
    if (const Alert alert = addressAlert(c, FieldVpnServerIp, "Please fill the 3G VPN Server IP field!!",
                                         "Please fill the 3G VPN Server IP in range 0~255!!"))
        return alert;
    if (c.vpnName.isEmpty())
        return {"Please fill the 3G VPN Name field!!", FieldVpnName};
    if (c.vpnPassword.isEmpty())
        return {"Please fill the 3G VPN PWD field!!", FieldVpnPassword};
    if (c.vpnPsk.isEmpty())
        return {"Please fill the 3G VPN PSK field!!", FieldVpnPsk};
    return {};
}

Alert ocppStepAlert(const WizardChoices &c)
{
    if (c.ocppSecurity == -1)
        return {"Please choose the OCPP Security type!!", FieldOcppHttpSecurity};
    if (c.ocppChargeBoxId.isEmpty())
        return {"Please fill the OCPP Charge Box ID field!!", FieldOcppChargeBoxId};
    if (c.ocppChargePointModel.isEmpty())
        return {"Please fill the OCPP Charge Point Model field!!", FieldOcppChargePointModel};
    if (c.ocppServerUrl.isEmpty())
        return {"Please fill the OCPP Server URL field!!", FieldOcppServerUrl};
    if (c.ocppUserId.isEmpty())
        return {"Please fill the OCPP User ID field!!", FieldOcppUserId};
    if (localListApplies(c)) {
        if (c.ocppLocalList == -1)
            return {"Please choose the OCPP Local List type!!", FieldOcppLocalList};
        if (offlinePolicyApplies(c) && c.ocppOfflinePolicy == -1)
            return {"Please choose the OCPP Offlice policy type!!", FieldOcppOfflinePolicy};
    }
    return {};
}

Alert snmpStepAlert(const WizardChoices &c)
{
    // Ports are tested for presence only; their range is guarded while typing.
    if (c.snmpPort.isEmpty())
        return {"Please fill the SNMP Port number!!", FieldSnmpPort};
    if (const Alert alert = addressAlert(c, FieldTrapServerAddress, "Please fill the Trap server IP adress!!",
                                         "Please fill the Trap server IP in range 0~255!!"))
        return alert;
    if (c.trapPort.isEmpty())
        return {"Please fill the SNMP Trap Port number!!", FieldTrapServerPort};
    return {};
}

Alert stepAlert(StepCheck check, const WizardChoices &choices)
{
    switch (check) {
    case StepCheck::System:
        return systemStepAlert(choices);
    case StepCheck::Wifi:
        return wifiStepAlert(choices);
    case StepCheck::ThreeG:
        return threeGStepAlert(choices);
    case StepCheck::Ocpp:
        return ocppStepAlert(choices);
    case StepCheck::Snmp:
        return snmpStepAlert(choices);
    case StepCheck::None:
        break;
    }
    return {};
}
