#include "core/fields.h"

namespace {
constexpr std::array<const char *, 2> none{nullptr, nullptr};
} // namespace

const std::array<FieldRules, FieldCount> kFields{{
    // System page.
    {.name = "Reset to default setting", .aliases = none, .kind = FieldKind::Tick,
     .key = KeyResetToFactory, .decides = true, .tick = &WizardChoices::resetToDefault},
    {.name = "Reset connector count", .aliases = none, .kind = FieldKind::Tick,
     .key = KeyResetChargerTime, .tick = &WizardChoices::resetChargeTime},
    {.name = "AC charger with RFID reader", .aliases = {"RFID", "RFID reader"},
     .kind = FieldKind::Choice, .items = Yes_No_Items, .key = KeyRfid, .decides = true,
     .index = &WizardChoices::rfid},
    {.name = "Network setting", .aliases = none, .kind = FieldKind::TickedChoice,
     .items = Comm_IF_Items, .decides = true, .tick = &WizardChoices::networkSetting,
     .index = &WizardChoices::commInterface},
    {.name = "Authentication mode", .aliases = none, .kind = FieldKind::TickedChoice,
     .items = Auth_Mode_Items, .key = KeyAuthenticationMode, .decides = true,
     .tick = &WizardChoices::authModeChecked, .index = &WizardChoices::authMode},
    {.name = "Offline charge", .aliases = none, .kind = FieldKind::Choice,
     .items = Offline_Charge_Items, .key = KeyOfflineCharge,
     .index = &WizardChoices::offlineCharge},
    {.name = "Max charging current(A)", .aliases = {"Max charging current", nullptr},
     .kind = FieldKind::TickedChoice, .items = Max_Current_Items, .key = KeyMaxChargingCurrent,
     .tick = &WizardChoices::maxCurrentChecked, .index = &WizardChoices::maxCurrent},
    {.name = "Max charging times(hrs)", .aliases = {"Max charging time", "Max charging times"},
     .kind = FieldKind::TickedChoice, .items = Max_Time_Items, .key = KeyMaxChargingTime,
     .tick = &WizardChoices::maxTimeChecked, .index = &WizardChoices::maxTime},

    // Wi-Fi page.
    {.name = "Wi-Fi IP mode", .aliases = none, .kind = FieldKind::Choice, .items = IP_Mode_Items,
     .key = KeyWifiDhcp, .decides = true, .index = &WizardChoices::wifiIpMode},
    {.name = "Wi-Fi IP address", .aliases = none, .kind = FieldKind::Address, .key = KeyIpAddress,
     .address = &WizardChoices::wifiAddress},
    {.name = "Wi-Fi submask", .aliases = {"Wi-Fi netmask", nullptr}, .kind = FieldKind::Address,
     .key = KeyNetmask, .address = &WizardChoices::wifiNetmask},
    {.name = "Wi-Fi gateway", .aliases = none, .kind = FieldKind::Address, .key = KeyGateway,
     .address = &WizardChoices::wifiGateway},
    {.name = "Wi-Fi security type", .aliases = none, .kind = FieldKind::Choice,
     .items = Wifi_Protocol_Items, .key = KeyWifiProtocol, .decides = true,
     .index = &WizardChoices::wifiProtocol},
    {.name = "Wi-Fi SSID", .aliases = {"SSID", nullptr}, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeySsid, .text = &WizardChoices::wifiSsid},
    {.name = "Wi-Fi privacy", .aliases = {"Wi-Fi encryption", nullptr}, .kind = FieldKind::Choice,
     .items = Wifi_Encryption_Items, .key = KeyWifiEncryption,
     .index = &WizardChoices::wifiEncryption},
    {.name = "Wi-Fi authentication", .aliases = none, .kind = FieldKind::Choice,
     .items = Wifi_Auth_Items, .key = KeyWifiAuthentication, .decides = true,
     .index = &WizardChoices::wifiAuth},
    {.name = "Wi-Fi security key", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyWifiPassPhrase, .text = &WizardChoices::wifiKey},
    {.name = "Wi-Fi idientity", .aliases = {"Wi-Fi identity", nullptr}, .kind = FieldKind::Text,
     .maxLength = 32, .key = KeyWifiIdentity, .text = &WizardChoices::wifiIdentity},
    {.name = "Wi-Fi phase1", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyWifiPhase1, .text = &WizardChoices::wifiPhase1},
    {.name = "Wi-Fi phase2", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyWifiPhase2, .text = &WizardChoices::wifiPhase2},
    {.name = "WEP key", .aliases = {"Wi-Fi WEP key", nullptr}, .kind = FieldKind::Text,
     .maxLength = kLineEditMost, .key = KeyWepKey, .text = &WizardChoices::wifiWepKey},

    // 3G page.
    {.name = "3G network operator", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = Key3GNetworkOperator, .text = &WizardChoices::operator3G},
    {.name = "3G APN", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = Key3GApn, .text = &WizardChoices::apn3G},
    {.name = "VPN server IP", .aliases = none, .kind = FieldKind::Address, .key = KeyVpnServerIp,
     .address = &WizardChoices::vpnServer},
    {.name = "VPN name", .aliases = none, .kind = FieldKind::Text, .maxLength = 8,
     .key = KeyVpnName, .text = &WizardChoices::vpnName},
    {.name = "VPN password", .aliases = none, .kind = FieldKind::Text, .maxLength = 8,
     .key = KeyVpnPwd, .text = &WizardChoices::vpnPassword},
    {.name = "VPN PSK", .aliases = none, .kind = FieldKind::Text, .maxLength = 16,
     .key = KeyVpnPsk, .text = &WizardChoices::vpnPsk},

    // OCPP page.
    {.name = "OCPP http security", .aliases = none, .kind = FieldKind::Choice,
     .items = OCPP_Security_Items, .key = KeyOcppSecurity, .index = &WizardChoices::ocppSecurity},
    {.name = "OCPP charge box ID", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyOcppChargeBoxId, .text = &WizardChoices::ocppChargeBoxId},
    {.name = "OCPP charge point model", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyOcppChargePointModel, .text = &WizardChoices::ocppChargePointModel},
    {.name = "OCPP server URL", .aliases = none, .kind = FieldKind::Text, .maxLength = 255,
     .key = KeyOcppServerUrl, .text = &WizardChoices::ocppServerUrl},
    {.name = "OCPP user ID", .aliases = none, .kind = FieldKind::Text, .maxLength = 32,
     .key = KeyOcppUserId, .text = &WizardChoices::ocppUserId},
    {.name = "OCPP time out(sec.)", .aliases = {"OCPP time out", "OCPP timeout"},
     .kind = FieldKind::Digits, .maxLength = kLineEditMost, .key = KeyOcppTimeout, .text = &WizardChoices::ocppTimeout},
    {.name = "OCPP local list", .aliases = none, .kind = FieldKind::Choice,
     .items = Disable_Enable_Items, .key = KeyOcppLocalList, .decides = true,
     .index = &WizardChoices::ocppLocalList},
    {.name = "OCPP offline policy", .aliases = none, .kind = FieldKind::Choice,
     .items = Offline_Policy_Items, .key = KeyOcppOfflinePolicy,
     .index = &WizardChoices::ocppOfflinePolicy},

    // SNMP page.
    {.name = "SNMP port", .aliases = none, .kind = FieldKind::Digits, .maxLength = 5,
     .maxValue = 65535, .key = KeySnmpPort, .text = &WizardChoices::snmpPort},
    {.name = "Trap server address", .aliases = none, .kind = FieldKind::Address,
     .key = KeySnmpTrapReceiver, .address = &WizardChoices::trapReceiver},
    {.name = "Trap server port", .aliases = none, .kind = FieldKind::Digits, .maxLength = kLineEditMost,
     .maxValue = 65535,
     .key = KeyTrapPort, .text = &WizardChoices::trapPort},
}};

std::optional<FieldId> fieldOfKey(int key)
{
    for (int i = 0; i < FieldCount; ++i) {
        if (kFields[i].key == key)
            return FieldId(i);
    }
    return std::nullopt;
}

void fillPlaceholder(FieldId field, WizardChoices &choices)
{
    const FieldRules &rules = kFields[field];
    switch (rules.kind) {
    case FieldKind::Tick:
        break;
    case FieldKind::TickedChoice:
    case FieldKind::Choice:
        choices.*rules.index = 0;
        break;
    case FieldKind::Text:
        choices.*rules.text = QStringLiteral("x");
        break;
    case FieldKind::Digits:
        choices.*rules.text = QStringLiteral("1");
        break;
    case FieldKind::Address:
        choices.*rules.address = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0")};
        break;
    }
}
