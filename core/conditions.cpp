/*
 * Answers yes-or-no questions about a snapshot of the choices, each a plain function without
 * state, so that it can be passed around as a pointer. The broader conditions are built from
 * narrower ones: a page applies when its tick box is set and its backend or interface is chosen.
 * Item positions are looked up by text at the comparisons, while the wordings at the end are
 * matched to conditions by function address.
 */
#include "core/conditions.h"

#include "core/choices.h"

namespace {
constexpr int kRfidYes = itemIndex(Yes_No_Items, "Yes");
constexpr int kRfidNo = itemIndex(Yes_No_Items, "No");
}

bool settingsChosen(const WizardChoices &c)
{
    return !c.resetToDefault;
}

bool backendChosen(const WizardChoices &c)
{
    // With no RFID choice and mode item 0 this is true, as the item is read as "SNMP backend";
    // snmpBackendRouted() is false for the same choices, its code being -1.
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

bool ocppPageApplies(const WizardChoices &c)
{
    return c.authModeChecked && ocppBackendRouted(c);
}

bool snmpPageApplies(const WizardChoices &c)
{
    return c.authModeChecked && snmpBackendRouted(c);
}

bool wifiInterface(const WizardChoices &c)
{
    return c.commInterface == itemIndex(Comm_IF_Items, "Wi-Fi");
}

bool threeGInterface(const WizardChoices &c)
{
    return c.commInterface == itemIndex(Comm_IF_Items, "3G");
}

bool wifiPageApplies(const WizardChoices &c)
{
    // An interface still chosen after the box is unticked does not count.
    return c.networkSetting && wifiInterface(c);
}

bool threeGPageApplies(const WizardChoices &c)
{
    return c.networkSetting && threeGInterface(c);
}

bool localListApplies(const WizardChoices &c)
{
    return c.rfid == kRfidYes && ocppBackendRouted(c);
}

bool offlinePolicyApplies(const WizardChoices &c)
{
    // Looks at the list's own choice alone, not at whether the local list applies.
    return c.ocppLocalList == itemIndex(Disable_Enable_Items, "Enable");
}

bool staticWifiAddress(const WizardChoices &c)
{
    return c.wifiIpMode == itemIndex(IP_Mode_Items, "Static IP");
}

bool wpaSecurity(const WizardChoices &c)
{
    return c.wifiProtocol == itemIndex(Wifi_Protocol_Items, "WPA2")
        || c.wifiProtocol == itemIndex(Wifi_Protocol_Items, "WPA");
}

bool eapAuthentication(const WizardChoices &c)
{
    return c.wifiAuth == itemIndex(Wifi_Auth_Items, "WPA-EAP")
        || c.wifiAuth == itemIndex(Wifi_Auth_Items, "802.1(use EAP)");
}

bool wepSecurity(const WizardChoices &c)
{
    return c.wifiProtocol == itemIndex(Wifi_Protocol_Items, "WEP");
}

namespace {
// The numbers in the words are item positions written by hand: reordering an option list changes
// the comparisons above but not these texts.
struct Wording {
    Condition condition;
    const char *words;
};
// "Prorocol" is the charger's own spelling of the key (core/config_keys.h).
constexpr Wording kWordings[] = {
    {snmpBackendRouted, "\"Authentication Mode:1\" (SNMP backend)"},
    {ocppBackendRouted, "\"Authentication Mode:3\" (OCPP backend)"},
    {backendRouted, "\"Authentication Mode:1\" or \"Authentication Mode:3\" (a backend)"},
    {localListApplies, "\"RFID:0\""},
    {offlinePolicyApplies, "\"OCPP local list:1\""},
    {staticWifiAddress, "\"WiFi DHCP:1\" (a static address)"},
    {wpaSecurity, "\"WiFi Prorocol:0\" or \"WiFi Prorocol:1\" (WPA2 or WPA)"},
    {eapAuthentication, "\"Wifi Authentication:1\" or \"Wifi Authentication:2\""},
    {wepSecurity, "\"WiFi Prorocol:2\" (WEP)"},
};
} // namespace

const char *inTheFilesWords(Condition condition)
{
    for (const Wording &wording : kWordings) {
        // Finds only the very function listed; settingsChosen, for one, has no row and gives null,
        // which the caller must expect.
        if (wording.condition == condition)
            return wording.words;
    }
    return nullptr;
}
