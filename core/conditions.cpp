#include "core/conditions.h"

#include "core/choices.h"

namespace {
constexpr int kRfidNo = 1;
}

bool backendChosen(const WizardChoices &c)
{
    const int rfid = c.rfid == -1 ? kRfidNo : c.rfid;
    return UsesSnmpBackend(rfid, c.authMode) || UsesOcppBackend(rfid, c.authMode);
}

bool snmpBackendRouted(const WizardChoices &c)
{
    return UsesSnmpBackend(c.rfid, c.authMode);
}

bool ocppBackendRouted(const WizardChoices &c)
{
    return UsesOcppBackend(c.rfid, c.authMode);
}

bool backendRouted(const WizardChoices &c)
{
    return snmpBackendRouted(c) || ocppBackendRouted(c);
}

bool backendApplies(const WizardChoices &c)
{
    return c.authModeChecked && backendRouted(c);
}

bool localListApplies(const WizardChoices &c)
{
    return c.rfid == 0 && ocppBackendRouted(c);
}

bool offlinePolicyApplies(const WizardChoices &c)
{
    return c.ocppLocalList == 1;  // "Enable"
}

bool staticWifiAddress(const WizardChoices &c)
{
    return c.wifiIpMode == 1;
}

bool wpaSecurity(const WizardChoices &c)
{
    return c.wifiProtocol == 0 || c.wifiProtocol == 1;  // WPA2, WPA
}

bool eapAuthentication(const WizardChoices &c)
{
    return c.wifiAuth == 1 || c.wifiAuth == 2;  // WPA-EAP, IEEE8021X
}

bool wepSecurity(const WizardChoices &c)
{
    return c.wifiProtocol == 2;
}
