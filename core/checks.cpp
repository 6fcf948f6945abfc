#include "core/checks.h"

#include "platform/convert.h"

#include <algorithm>

int OctetsInRange(int first, int second, int third, int fourth)
{
    return (first > 255 || second > 255 || third > 255 || fourth > 255) ? -1 : 1;
}

bool backendChosen(int rfid, int authMode)
{
    if (rfid == 0)
        return authMode == 1 || authMode == 3;
    return authMode == 0 || authMode == 2;
}

namespace {

// Nothing is trimmed: a text of blanks counts as filled.
bool filled(const Octets &octets)
{
    return std::none_of(octets.cbegin(), octets.cend(), [](const QString &t) { return t.isEmpty(); });
}

// An octet is digits only. A pasted sign would let "-1" pass the range test
// (it has no lower bound) and reach the file, so it fails the conversion too.
int octetValue(const QString &text)
{
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw EConvertError(text);
    return StrToInt(text);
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
const char *addressAlert(const Octets &octets, const char *fillMessage, const char *rangeMessage)
{
    if (!filled(octets))
        return fillMessage;
    if (!inRange(octets))
        return rangeMessage;
    return nullptr;
}

} // namespace

const char *systemStepAlert(const WizardChoices &c)
{
    if (c.rfid == -1)
        return "Please choose the RFID function!!";
    if (c.networkSetting && c.commInterface == -1)
        return "Please choose Communication Interface!!";
    if (c.authModeChecked && c.authMode == -1)
        return "Please choose the Authentication Mode!!";
    // Reads the two indices only; clearing "Authentication mode" clears the mode.
    if (backendChosen(c.rfid, c.authMode) && c.offlineCharge == -1)
        return "Please choose the Offline Charge Mode!!";
    if (c.maxCurrentChecked && c.maxCurrent == -1)
        return "Please choose the Max Charging Current!!";
    if (c.maxTimeChecked && c.maxTime == -1)
        return "Please choose the Max Charging Time!!";
    return nullptr;
}

const char *wifiStepAlert(const WizardChoices &c)
{
    if (c.wifiIpMode == -1)
        return "Please choose the WiFi IP Mode!!";
    if (c.wifiIpMode == 1) {  // "Static IP"; with DHCP the address edits are not read
        if (const char *alert = addressAlert(c.wifiAddress, "Please fill the IP address!!",
                                             "Please fill the IP address in range 0~255!!"))
            return alert;
        if (const char *alert = addressAlert(c.wifiNetmask, "Please fill NetMask!!",
                                             "Please fill the NetMask in range 0~255!!"))
            return alert;
        if (const char *alert = addressAlert(c.wifiGateway, "Please fill Gateway address!!",
                                             "Please fill the Gateway address in range 0~255!!"))
            return alert;
    }
    if (c.wifiProtocol == -1)
        return "Please choose the security type!!";
    if (c.wifiSsid.isEmpty())
        return "Please fill the SSID field!!";
    const bool wpa = c.wifiProtocol == 0 || c.wifiProtocol == 1;
    if (wpa) {
        if (c.wifiEncryption == -1)
            return "Please choose the WiFi Privacy type!!";
        if (c.wifiAuth == -1)
            return "Please choose the WiFi Authentication type!!";
        if (c.wifiKey.isEmpty())
            return "Please fill the WiFi security key field!!";
        if (c.wifiAuth == 1 || c.wifiAuth == 2) {  // the EAP methods
            if (c.wifiIdentity.isEmpty())
                return "Please fill the WiFi Idientity field!!";
            if (c.wifiPhase1.isEmpty())
                return "Please fill the WiFi Phase1 field!!";
            if (c.wifiPhase2.isEmpty())
                return "Please fill the WiFi Phase2 field!!";
        }
    }
    if (c.wifiProtocol == 2 && c.wifiWepKey.isEmpty())
        return "Please fill the WiFi WEP key field!!";
    return nullptr;
}

const char *threeGStepAlert(const WizardChoices &c)
{
    if (c.operator3G.isEmpty())
        return "Please fill the 3G Network Operator field!!";
    if (c.apn3G.isEmpty())
        return "Please fill the 3G APN field!!";
    if (const char *alert = addressAlert(c.vpnServer, "Please fill the 3G VPN Server IP field!!",
                                         "Please fill the 3G VPN Server IP in range 0~255!!"))
        return alert;
    if (c.vpnName.isEmpty())
        return "Please fill the 3G VPN Name field!!";
    if (c.vpnPassword.isEmpty())
        return "Please fill the 3G VPN PWD field!!";
    if (c.vpnPsk.isEmpty())
        return "Please fill the 3G VPN PSK field!!";
    return nullptr;
}

const char *ocppStepAlert(const WizardChoices &c)
{
    if (c.ocppSecurity == -1)
        return "Please choose the OCPP Security type!!";
    if (c.ocppChargeBoxId.isEmpty())
        return "Please fill the OCPP Charge Box ID field!!";
    if (c.ocppChargePointModel.isEmpty())
        return "Please fill the OCPP Charge Point Model field!!";
    if (c.ocppServerUrl.isEmpty())
        return "Please fill the OCPP Server URL field!!";
    if (c.ocppUserId.isEmpty())
        return "Please fill the OCPP User ID field!!";
    // The local list exists only for RFID "Yes" with "OCPP backend", as on the page.
    if (c.rfid == 0 && c.authMode == 3) {
        if (c.ocppLocalList == -1)
            return "Please choose the OCPP Local List type!!";
        if (c.ocppLocalList == 1 && c.ocppOfflinePolicy == -1)
            return "Please choose the OCPP Offlice policy type!!";
    }
    return nullptr;
}

const char *snmpStepAlert(const WizardChoices &c)
{
    // Ports are tested for presence only; their range is guarded while typing.
    if (c.snmpPort.isEmpty())
        return "Please fill the SNMP Port number!!";
    if (const char *alert = addressAlert(c.trapReceiver, "Please fill the Trap server IP adress!!",
                                         "Please fill the Trap server IP in range 0~255!!"))
        return alert;
    if (c.trapPort.isEmpty())
        return "Please fill the SNMP Trap Port number!!";
    return nullptr;
}

const char *stepAlert(StepCheck check, const WizardChoices &choices)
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
    return nullptr;
}
