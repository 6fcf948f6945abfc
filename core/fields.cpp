#include "core/fields.h"

const std::array<FieldRules, FieldCount> kFields{{
    // System page.
    {.name = "Reset to default setting", .kind = FieldKind::Tick, .page = WizardPage::System,
     .checkBox = "Default_CheckBox", .key = KeyResetToFactory, .decides = true,
     .tick = &WizardChoices::resetToDefault},
    {.name = "Reset connector count", .kind = FieldKind::Tick, .page = WizardPage::System,
     .checkBox = "Reset_Charge_Time_CheckBox", .key = KeyResetChargerTime,
     .tick = &WizardChoices::resetChargeTime},
    {.name = "AC charger with RFID reader", .aliases = {"RFID", "RFID reader"},
     .kind = FieldKind::Choice, .page = WizardPage::System, .control = "RFID_ComboBox",
     .items = Yes_No_Items, .key = KeyRfid, .decides = true, .index = &WizardChoices::rfid},
    {.name = "Network setting", .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .checkBox = "Network_IF_CheckBox", .control = "Comm_IF_ComboBox", .items = Comm_IF_Items,
     .decides = true, .tick = &WizardChoices::networkSetting,
     .index = &WizardChoices::commInterface},
    {.name = "Authentication mode", .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .checkBox = "Auth_Mode_CheckBox", .control = "Auth_Mode_ComboBox", .items = Auth_Mode_Items,
     .key = KeyAuthenticationMode, .decides = true, .tick = &WizardChoices::authModeChecked,
     .index = &WizardChoices::authMode},
    {.name = "Offline charge", .kind = FieldKind::Choice, .page = WizardPage::System,
     .control = "Offline_Charge_ComboBox", .items = Offline_Charge_Items, .key = KeyOfflineCharge,
     .index = &WizardChoices::offlineCharge},
    {.name = "Max charging current(A)", .aliases = {"Max charging current", nullptr},
     .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .checkBox = "Max_Charger_Current_CheckBox", .control = "Max_Current_ComboBox",
     .items = Max_Current_Items, .key = KeyMaxChargingCurrent,
     .tick = &WizardChoices::maxCurrentChecked, .index = &WizardChoices::maxCurrent},
    {.name = "Max charging times(hrs)", .aliases = {"Max charging time", "Max charging times"},
     .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .checkBox = "Max_Charge_Time_CheckBox", .control = "Max_Time_ComboBox",
     .items = Max_Time_Items, .key = KeyMaxChargingTime, .tick = &WizardChoices::maxTimeChecked,
     .index = &WizardChoices::maxTime},

    // Wi-Fi page.
    {.name = "Wi-Fi IP mode", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .control = "Wifi_Network_Mode_ComboBox", .items = IP_Mode_Items, .key = KeyWifiDhcp,
     .decides = true, .index = &WizardChoices::wifiIpMode},
    {.name = "Wi-Fi IP address", .kind = FieldKind::Address, .page = WizardPage::Wifi,
     .control = "Wifi_IP", .maxLength = 3, .key = KeyIpAddress,
     .address = &WizardChoices::wifiAddress},
    {.name = "Wi-Fi submask", .aliases = {"Wi-Fi netmask", nullptr}, .kind = FieldKind::Address,
     .page = WizardPage::Wifi, .control = "Wifi_Mask_IP", .maxLength = 3, .key = KeyNetmask,
     .address = &WizardChoices::wifiNetmask},
    {.name = "Wi-Fi gateway", .kind = FieldKind::Address, .page = WizardPage::Wifi,
     .control = "Wifi_Gate_IP", .maxLength = 3, .key = KeyGateway,
     .address = &WizardChoices::wifiGateway},
    {.name = "Wi-Fi security type", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .control = "Wifi_Protocol_ComboBox", .items = Wifi_Protocol_Items, .key = KeyWifiProtocol,
     .decides = true, .index = &WizardChoices::wifiProtocol},
    {.name = "Wi-Fi SSID", .aliases = {"SSID", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .control = "Wifi_SSID_Edit", .maxLength = 32, .key = KeySsid,
     .text = &WizardChoices::wifiSsid},
    {.name = "Wi-Fi privacy", .aliases = {"Wi-Fi encryption", nullptr}, .kind = FieldKind::Choice,
     .page = WizardPage::Wifi, .control = "Wifi_Encryption_ComboBox",
     .items = Wifi_Encryption_Items, .key = KeyWifiEncryption,
     .index = &WizardChoices::wifiEncryption},
    {.name = "Wi-Fi authentication", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .control = "Wifi_Auth_ComboBox", .items = Wifi_Auth_Items, .key = KeyWifiAuthentication,
     .decides = true, .index = &WizardChoices::wifiAuth},
    {.name = "Wi-Fi security key", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .control = "Wifi_PWD_Edit", .maxLength = 32, .key = KeyWifiPassPhrase,
     .text = &WizardChoices::wifiKey},
    {.name = "Wi-Fi idientity", .aliases = {"Wi-Fi identity", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .control = "Wifi_Idientity_Edit", .maxLength = 32,
     .key = KeyWifiIdentity, .text = &WizardChoices::wifiIdentity},
    {.name = "Wi-Fi phase1", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .control = "Wifi_Phase1_Edit", .maxLength = 32, .key = KeyWifiPhase1,
     .text = &WizardChoices::wifiPhase1},
    {.name = "Wi-Fi phase2", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .control = "Wifi_Phase2_Edit", .maxLength = 32, .key = KeyWifiPhase2,
     .text = &WizardChoices::wifiPhase2},
    {.name = "WEP key", .aliases = {"Wi-Fi WEP key", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .control = "Wifi_WEP_Key_Edit", .key = KeyWepKey,
     .text = &WizardChoices::wifiWepKey},

    // 3G page.
    {.name = "3G network operator", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .control = "Network_3G_Operator_Edit", .maxLength = 32, .key = Key3GNetworkOperator,
     .text = &WizardChoices::operator3G},
    {.name = "3G APN", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .control = "Network_3G_APN_Edit", .maxLength = 32, .key = Key3GApn,
     .text = &WizardChoices::apn3G},
    {.name = "VPN server IP", .kind = FieldKind::Address, .page = WizardPage::ThreeG,
     .control = "VPN_IP", .maxLength = 3, .key = KeyVpnServerIp,
     .address = &WizardChoices::vpnServer},
    {.name = "VPN name", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .control = "VPN_Name_Edit", .maxLength = 8, .key = KeyVpnName,
     .text = &WizardChoices::vpnName},
    {.name = "VPN password", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .control = "VPN_PWD_Edit", .maxLength = 8, .key = KeyVpnPwd,
     .text = &WizardChoices::vpnPassword},
    {.name = "VPN PSK", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .control = "VPN_PSK_Edit", .maxLength = 16, .key = KeyVpnPsk, .text = &WizardChoices::vpnPsk},

    // OCPP page.
    {.name = "OCPP http security", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .control = "OCPP_http_security_ComboBox", .items = OCPP_Security_Items, .key = KeyOcppSecurity,
     .index = &WizardChoices::ocppSecurity},
    {.name = "OCPP charge box ID", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .control = "OCPP_Charge_Box_ID_Edit", .maxLength = 32, .key = KeyOcppChargeBoxId,
     .text = &WizardChoices::ocppChargeBoxId},
    {.name = "OCPP charge point model", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .control = "OCPP_Charge_Point_Mode_Edit", .maxLength = 32, .key = KeyOcppChargePointModel,
     .text = &WizardChoices::ocppChargePointModel},
    {.name = "OCPP server URL", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .control = "OCPP_Server_URL_Edit", .maxLength = 255, .key = KeyOcppServerUrl,
     .text = &WizardChoices::ocppServerUrl},
    {.name = "OCPP user ID", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .control = "OCPP_User_ID_Edit", .maxLength = 32, .key = KeyOcppUserId,
     .text = &WizardChoices::ocppUserId},
    {.name = "OCPP time out(sec.)", .aliases = {"OCPP time out", "OCPP timeout"},
     .kind = FieldKind::Digits, .page = WizardPage::Ocpp, .control = "OCPP_TimeOut_Edit",
     .key = KeyOcppTimeout, .text = &WizardChoices::ocppTimeout},
    {.name = "OCPP local list", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .control = "OCPP_Local_List_ComboBox", .items = Disable_Enable_Items, .key = KeyOcppLocalList,
     .decides = true, .index = &WizardChoices::ocppLocalList},
    {.name = "OCPP offline policy", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .control = "OCPP_Offline_Policy_ComboBox", .items = Offline_Policy_Items,
     .key = KeyOcppOfflinePolicy, .index = &WizardChoices::ocppOfflinePolicy},

    // SNMP page.
    {.name = "SNMP port", .kind = FieldKind::Digits, .page = WizardPage::Snmp,
     .control = "SMNP_Port_Edit", .maxLength = 5, .maxValue = 65535, .key = KeySnmpPort,
     .text = &WizardChoices::snmpPort},
    {.name = "Trap server address", .kind = FieldKind::Address, .page = WizardPage::Snmp,
     .control = "SNMP_IP", .maxLength = 3, .key = KeySnmpTrapReceiver,
     .address = &WizardChoices::trapReceiver},
    {.name = "Trap server port", .kind = FieldKind::Digits, .page = WizardPage::Snmp,
     .control = "Trap_Server_Port_Edit", .maxValue = 65535, .key = KeyTrapPort,
     .text = &WizardChoices::trapPort},
}};

bool digitsOnly(const FieldRules &field)
{
    return field.kind == FieldKind::Digits || field.kind == FieldKind::Address;
}

QString octetControl(const FieldRules &field, int octet)
{
    return QStringLiteral("%1%2_Edit").arg(QLatin1String(field.control)).arg(octet);
}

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
