/*
 * Ties each page's fields to the alerts shown when they are left unanswered, and answers questions
 * about those groups. Every row of kSectionTable joins a page, up to two conditions and a view of
 * one of the field arrays, which have static storage and so outlive the views. sectionsOf picks a
 * page's rows, sectionApplies tests a row's conditions against the choices, and writtenOnlyWith
 * and sectionOfKey lead from a line of the file back to the reason it is there. Nothing here
 * changes at run time, so the order of calls does not matter, but the order of the rows does.
 */
#include "core/sections.h"

#include "core/conditions.h"

#include <algorithm>

namespace {

// System page. The offline charge row counts only with a backend.
constexpr AskedField kSystemFields[] = {
    {FieldResetConnectorCount},
    {FieldRfid, "Please choose the RFID function!!"},
    {FieldNetworkSetting, "Please choose Communication Interface!!"},
    {FieldAuthenticationMode, "Please choose the Authentication Mode!!"},
};
// An array of its own because conditions cover a whole section: this row depends on backendRouted,
// while the System rows before and after it do not.
constexpr AskedField kOfflineCharge[] = {
    {FieldOfflineCharge, "Please choose the Offline Charge Mode!!"},
};
constexpr AskedField kSystemLimits[] = {
    {FieldMaxCurrent, "Please choose the Max Charging Current!!"},
    {FieldMaxTime, "Please choose the Max Charging Time!!"},
};

// Wi-Fi page.
constexpr AskedField kWifiMode[] = {
    {FieldWifiIpMode, "Please choose the WiFi IP Mode!!"},
};
// Asked for only under staticWifiAddress, so these rows stay apart from the IP mode above them and
// the network rows below, which have no condition.
constexpr AskedField kWifiAddresses[] = {
    {FieldWifiIpAddress, "Please fill the IP address!!", "Please fill the IP address in range 0~255!!"},
    {FieldWifiSubmask, "Please fill NetMask!!", "Please fill the NetMask in range 0~255!!"},
    {FieldWifiGateway, "Please fill Gateway address!!", "Please fill the Gateway address in range 0~255!!"},
};
constexpr AskedField kWifiNetwork[] = {
    {FieldWifiSecurityType, "Please choose the security type!!"},
    {FieldWifiSsid, "Please fill the SSID field!!"},
};
constexpr AskedField kWifiWpa[] = {
    {FieldWifiPrivacy, "Please choose the WiFi Privacy type!!"},
    {FieldWifiAuthentication, "Please choose the WiFi Authentication type!!"},
    {FieldWifiSecurityKey, "Please fill the WiFi security key field!!"},
};
// Comes on top of kWifiWpa, not in its place: when wpaSecurity and eapAuthentication both hold,
// both sections apply, and the security key is asked for before the identity.
constexpr AskedField kWifiEap[] = {
    // "Idientity" on purpose: the alert's established wording, which
    // installers know and quote; kept letter for letter.
    {FieldWifiIdentity, "Please fill the WiFi Idientity field!!"},
    {FieldWifiPhase1, "Please fill the WiFi Phase1 field!!"},
    {FieldWifiPhase2, "Please fill the WiFi Phase2 field!!"},
};
constexpr AskedField kWifiWep[] = {
    {FieldWepKey, "Please fill the WiFi WEP key field!!"},
};

// 3G page.
constexpr AskedField k3G[] = {
    {Field3GOperator, "Please fill the 3G Network Operator field!!"},
    {Field3GApn, "Please fill the 3G APN field!!"},
    {FieldVpnServerIp, "Please fill the 3G VPN Server IP field!!", "Please fill the 3G VPN Server IP in range 0~255!!"},
    {FieldVpnName, "Please fill the 3G VPN Name field!!"},
    {FieldVpnPassword, "Please fill the 3G VPN PWD field!!"},
    {FieldVpnPsk, "Please fill the 3G VPN PSK field!!"},
};

// OCPP page. Its time out is written as typed, never asked for.
constexpr AskedField kOcpp[] = {
    {FieldOcppHttpSecurity, "Please choose the OCPP Security type!!"},
    {FieldOcppChargeBoxId, "Please fill the OCPP Charge Box ID field!!"},
    {FieldOcppChargePointModel, "Please fill the OCPP Charge Point Model field!!"},
    {FieldOcppServerUrl, "Please fill the OCPP Server URL field!!"},
    {FieldOcppUserId, "Please fill the OCPP User ID field!!"},
    {FieldOcppTimeout},
};
constexpr AskedField kOcppLocalList[] = {
    {FieldOcppLocalList, "Please choose the OCPP Local List type!!"},
};
constexpr AskedField kOcppOfflinePolicy[] = {
    // "Offlice" on purpose: the alert's established wording, kept letter for letter.
    {FieldOcppOfflinePolicy, "Please choose the OCPP Offlice policy type!!"},
};

// SNMP page. Ports are asked for only; their range is guarded while typing.
constexpr AskedField kSnmp[] = {
    {FieldSnmpPort, "Please fill the SNMP Port number!!"},
    // "adress" on purpose: the alert's established wording, kept letter for letter.
    {FieldTrapServerAddress, "Please fill the Trap server IP adress!!", "Please fill the Trap server IP in range 0~255!!"},
    {FieldTrapServerPort, "Please fill the SNMP Trap Port number!!"},
};

// Rows of one page must stay next to each other, because sectionsOf returns a single unbroken run;
// a System row added after the SNMP one would never be found by it. Where a row has two
// conditions, the narrower goes second, since writtenOnlyWith reports the last one set.
const Section kSectionTable[] = {
    {WizardPage::System, {}, kSystemFields},
    {WizardPage::System, {backendRouted}, kOfflineCharge},
    {WizardPage::System, {}, kSystemLimits},
    {WizardPage::Wifi, {}, kWifiMode},
    {WizardPage::Wifi, {staticWifiAddress}, kWifiAddresses},
    {WizardPage::Wifi, {}, kWifiNetwork},
    {WizardPage::Wifi, {wpaSecurity}, kWifiWpa},
    {WizardPage::Wifi, {wpaSecurity, eapAuthentication}, kWifiEap},
    {WizardPage::Wifi, {wepSecurity}, kWifiWep},
    {WizardPage::ThreeG, {}, k3G},
    {WizardPage::Ocpp, {}, kOcpp},
    {WizardPage::Ocpp, {localListApplies}, kOcppLocalList},
    {WizardPage::Ocpp, {localListApplies, offlinePolicyApplies}, kOcppOfflinePolicy},
    {WizardPage::Snmp, {}, kSnmp},
};

} // namespace

// A view of the table, not a copy. The extern declaration in the header gives this const external
// linkage; without it the name would be private to this source file.
const std::span<const Section> kSections(kSectionTable);

// Finds the run of rows with two searches: the first row of the page, then the first row after it
// that belongs to another. For WizardPage::Wifi these are rows 3 and 9 counted from zero, which
// gives six sections.
std::span<const Section> sectionsOf(WizardPage page)
{
    const auto first = std::find_if(kSections.begin(), kSections.end(),
                                    [page](const Section &s) { return s.page == page; });
    // The search starts at `first`; from the beginning it would stop at row 0 for every page but
    // System. When the page has no row, `first` is already the end, so `last` is too and the span
    // is empty.
    const auto last = std::find_if(first, kSections.end(), [page](const Section &s) { return s.page != page; });
    return {first, last};
}

bool sectionApplies(const Section &section, const WizardChoices &choices)
{
    for (const Condition condition : section.when) {
        // An unset slot is null and must be skipped before the call. It counts as fulfilled, so a
        // section without conditions applies whatever the choices are.
        if (condition && !condition(choices))
            return false;
    }
    return true;
}

// The loop runs on without a break so that the last condition set wins. For kOcppOfflinePolicy
// that is offlinePolicyApplies, although localListApplies must hold as well.
const char *writtenOnlyWith(const Section &section)
{
    const char *words = nullptr;
    for (const Condition condition : section.when) {
        if (condition)
            words = inTheFilesWords(condition);
    }
    return words;
}

// Searches the table in order and returns the first section with a field of that key, without
// testing its conditions: a section is found even when it does not apply to the current choices.
// The result points into the static table, so it stays valid and is not the caller's to delete.
const Section *sectionOfKey(int key)
{
    for (const Section &section : kSections) {
        for (const AskedField &asked : section.fields) {
            if (kFields[asked.field].key == key)
                return &section;
        }
    }
    return nullptr;
}
