#include "core/checks.h"

#include "core/conditions.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <algorithm>

// A pasted sign would let "-1" pass the range test and reach the file.
int octetValue(const QString &text)
{
    if (!allDigits(text))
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

// One test of a page's check: the field is answered (a choice made, a text
// typed, every octet typed) and, for an address, each octet is 0 to 255.
struct Required {
    FieldId field;
    const char *unanswered;
    const char *outOfRange = nullptr;  // addresses only
};

// The alert of the first test that fails, in the order the page asks.
Alert firstUnanswered(const WizardChoices &c, std::initializer_list<Required> tests)
{
    for (const Required &test : tests) {
        const FieldRules &field = kFields[test.field];
        if (field.address) {
            if (const Alert alert = addressAlert(c, test.field, test.unanswered, test.outOfRange))
                return alert;
        } else if (field.text ? (c.*field.text).isEmpty() : c.*field.index == -1) {
            return {test.unanswered, test.field};
        }
    }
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
    if (const Alert alert = firstUnanswered(c, {{FieldWifiIpMode, "Please choose the WiFi IP Mode!!"}}))
        return alert;
    // With DHCP the address edits are not read.
    if (staticWifiAddress(c)) {
        if (const Alert alert = firstUnanswered(
                c, {{FieldWifiIpAddress, "Please fill the IP address!!", "Please fill the IP address in range 0~255!!"},
                    {FieldWifiSubmask, "Please fill NetMask!!", "Please fill the NetMask in range 0~255!!"},
                    {FieldWifiGateway, "Please fill Gateway address!!",
                     "Please fill the Gateway address in range 0~255!!"}}))
            return alert;
    }
    if (const Alert alert = firstUnanswered(c, {{FieldWifiSecurityType, "Please choose the security type!!"},
                                                {FieldWifiSsid, "Please fill the SSID field!!"}}))
        return alert;
    if (wpaSecurity(c)) {
        if (const Alert alert =
                firstUnanswered(c, {{FieldWifiPrivacy, "Please choose the WiFi Privacy type!!"},
                                    {FieldWifiAuthentication, "Please choose the WiFi Authentication type!!"},
                                    {FieldWifiSecurityKey, "Please fill the WiFi security key field!!"}}))
            return alert;
        if (eapAuthentication(c))
            return firstUnanswered(c, {{FieldWifiIdentity, "Please fill the WiFi Idientity field!!"},
                                       {FieldWifiPhase1, "Please fill the WiFi Phase1 field!!"},
                                       {FieldWifiPhase2, "Please fill the WiFi Phase2 field!!"}});
    }
    if (wepSecurity(c))
        return firstUnanswered(c, {{FieldWepKey, "Please fill the WiFi WEP key field!!"}});
    return {};
}

Alert threeGStepAlert(const WizardChoices &c)
{
    return firstUnanswered(c, {{Field3GOperator, "Please fill the 3G Network Operator field!!"},
                               {Field3GApn, "Please fill the 3G APN field!!"},
                               {FieldVpnServerIp, "Please fill the 3G VPN Server IP field!!",
                                "Please fill the 3G VPN Server IP in range 0~255!!"},
                               {FieldVpnName, "Please fill the 3G VPN Name field!!"},
                               {FieldVpnPassword, "Please fill the 3G VPN PWD field!!"},
                               {FieldVpnPsk, "Please fill the 3G VPN PSK field!!"}});
}

Alert ocppStepAlert(const WizardChoices &c)
{
    if (const Alert alert =
            firstUnanswered(c, {{FieldOcppHttpSecurity, "Please choose the OCPP Security type!!"},
                                {FieldOcppChargeBoxId, "Please fill the OCPP Charge Box ID field!!"},
                                {FieldOcppChargePointModel, "Please fill the OCPP Charge Point Model field!!"},
                                {FieldOcppServerUrl, "Please fill the OCPP Server URL field!!"},
                                {FieldOcppUserId, "Please fill the OCPP User ID field!!"}}))
        return alert;
    if (!localListApplies(c))
        return {};
    if (const Alert alert = firstUnanswered(c, {{FieldOcppLocalList, "Please choose the OCPP Local List type!!"}}))
        return alert;
    if (offlinePolicyApplies(c))
        return firstUnanswered(c, {{FieldOcppOfflinePolicy, "Please choose the OCPP Offlice policy type!!"}});
    return {};
}

Alert snmpStepAlert(const WizardChoices &c)
{
    // Ports are tested for presence only; their range is guarded while typing.
    return firstUnanswered(c, {{FieldSnmpPort, "Please fill the SNMP Port number!!"},
                               {FieldTrapServerAddress, "Please fill the Trap server IP adress!!",
                                "Please fill the Trap server IP in range 0~255!!"},
                               {FieldTrapServerPort, "Please fill the SNMP Trap Port number!!"}});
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
