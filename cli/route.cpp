/*
 * Walks the wizard's pages over a copy of the choices and gathers the refusals met on the way.
 * Each walk stops at its first refusal; the answer concerned is then filled with a placeholder and
 * the walk starts again from the first page, which brings the next refusal to light. The alert
 * table links the two halves: it turns a check's message back into the field to fill.
 */
#include "cli/route.h"

#include "core/navigation.h"
#include "platform/convert.h"
#include "core/checks.h"

#include <algorithm>

namespace cli {

namespace {

// Messages are matched whole, letter by letter, so a row must repeat the check's text exactly, its
// odd spellings included. A message without a row has no known field, and the route ends there.
// One field may have several rows, such as an address that is missing and one out of range.
struct AlertRow {
    const char *message;
    FieldId field;
};

// Every message of the step checks, with the answer that settles it.
constexpr AlertRow kAlerts[] = {
    {"Please choose the RFID function!!", FieldRfid},
    {"Please choose Communication Interface!!", FieldNetworkSetting},
    {"Please choose the Authentication Mode!!", FieldAuthenticationMode},
    {"Please choose the Offline Charge Mode!!", FieldOfflineCharge},
    {"Please choose the Max Charging Current!!", FieldMaxCurrent},
    {"Please choose the Max Charging Time!!", FieldMaxTime},

    {"Please choose the WiFi IP Mode!!", FieldWifiIpMode},
    {"Please fill the IP address!!", FieldWifiIpAddress},
    {"Please fill the IP address in range 0~255!!", FieldWifiIpAddress},
    {"Please fill NetMask!!", FieldWifiSubmask},
    {"Please fill the NetMask in range 0~255!!", FieldWifiSubmask},
    {"Please fill Gateway address!!", FieldWifiGateway},
    {"Please fill the Gateway address in range 0~255!!", FieldWifiGateway},
    {"Please choose the security type!!", FieldWifiSecurityType},
    {"Please fill the SSID field!!", FieldWifiSsid},
    {"Please choose the WiFi Privacy type!!", FieldWifiPrivacy},
    {"Please choose the WiFi Authentication type!!", FieldWifiAuthentication},
    {"Please fill the WiFi security key field!!", FieldWifiSecurityKey},
    {"Please fill the WiFi Idientity field!!", FieldWifiIdentity},
    {"Please fill the WiFi Phase1 field!!", FieldWifiPhase1},
    {"Please fill the WiFi Phase2 field!!", FieldWifiPhase2},
    {"Please fill the WiFi WEP key field!!", FieldWepKey},

    {"Please fill the 3G Network Operator field!!", Field3GOperator},
    {"Please fill the 3G APN field!!", Field3GApn},
    {"Please fill the 3G VPN Server IP field!!", FieldVpnServerIp},
    {"Please fill the 3G VPN Server IP in range 0~255!!", FieldVpnServerIp},
    {"Please fill the 3G VPN Name field!!", FieldVpnName},
    {"Please fill the 3G VPN PWD field!!", FieldVpnPassword},
    {"Please fill the 3G VPN PSK field!!", FieldVpnPsk},

    {"Please choose the OCPP Security type!!", FieldOcppHttpSecurity},
    {"Please fill the OCPP Charge Box ID field!!", FieldOcppChargeBoxId},
    {"Please fill the OCPP Charge Point Model field!!", FieldOcppChargePointModel},
    {"Please fill the OCPP Server URL field!!", FieldOcppServerUrl},
    {"Please fill the OCPP User ID field!!", FieldOcppUserId},
    {"Please choose the OCPP Local List type!!", FieldOcppLocalList},
    {"Please choose the OCPP Offlice policy type!!", FieldOcppOfflinePolicy},

    {"Please fill the SNMP Port number!!", FieldSnmpPort},
    {"Please fill the Trap server IP adress!!", FieldTrapServerAddress},
    {"Please fill the Trap server IP in range 0~255!!", FieldTrapServerAddress},
    {"Please fill the SNMP Trap Port number!!", FieldTrapServerPort},
};

// The first check on the way that refuses, as Next would meet it.
std::optional<Refusal> firstRefusal(const WizardChoices &choices)
{
    // Follows stepAfter from page to page, since the choices decide which pages come. The count of
    // visits bounds the walk even if the steps should never lead to StepFinish.
    int step = StepSystem;
    for (int visited = 0; step != StepFinish && visited < StepFinish; ++visited) {
        try {
            if (const char *alert = stepAlert(checkBeforeLeaving(step, choices), choices)) {
                const QString message = QString::fromLatin1(alert);
                return Refusal{message, subjectOfAlert(message).field};
            }
        } catch (const EConvertError &error) {
            // A conversion error names no answer, so there is nothing to fill in and routeRefusals
            // stops after it.
            return Refusal{error.message(), std::nullopt};
        }
        step = stepAfter(step, choices);
    }
    return std::nullopt;
}

} // namespace

AlertSubject subjectOfAlert(const QString &message)
{
    // The field also serves as the index into kFields, whose rows must therefore stand in the
    // order of FieldId.
    for (const AlertRow &row : kAlerts) {
        if (message == QLatin1String(row.message))
            return {row.field, kFields[row.field].key};
    }
    return {};
}

std::vector<Refusal> routeRefusals(WizardChoices choices)
{
    std::vector<Refusal> refusals;
    // Say the first walk refuses an empty SSID: it is recorded and filled in. The second walk
    // passes that check and refuses an empty security key; the third refuses nothing, and the loop
    // ends with two refusals.
    while (const std::optional<Refusal> refusal = firstRefusal(choices)) {
        // The same message again means the placeholder did not settle the check; without this test
        // the loop would never end. Messages are compared, not fields, because one field can be
        // refused for different reasons.
        const bool again = std::any_of(refusals.cbegin(), refusals.cend(), [&](const Refusal &r) {
            return r.message == refusal->message;
        });
        if (again)
            break;
        refusals.push_back(*refusal);
        // Tested after the refusal is recorded, so the one that ends the route is still reported.
        if (!refusal->field || kFields[*refusal->field].decides)
            break;
        fillPlaceholder(*refusal->field, choices);
    }
    return refusals;
}

} // namespace cli
