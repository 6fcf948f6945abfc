/*
 * Ties each field of the field table to the object names of the widgets that show it. The table is
 * indexed directly by field id, so a lookup needs no search, and a compile-time check keeps the
 * rows in that order. The octet edits of an address have no rows of their own: their names are
 * built on request from the prefix in the address's row.
 */
#include "app/field_widgets.h"

// The header's extern declaration, seen first, gives this constexpr array external linkage;
// without it other files could not link to it. A null name means the row has no widget of that
// kind.
constexpr std::array<FieldWidgetNames, FieldCount> kFieldWidgets{{
    {FieldResetToDefault, "Default_CheckBox", nullptr},
    {FieldResetConnectorCount, "Reset_Charge_Time_CheckBox", nullptr},
    {FieldRfid, nullptr, "RFID_ComboBox"},
    {FieldNetworkSetting, "Network_IF_CheckBox", "Comm_IF_ComboBox"},
    {FieldAuthenticationMode, "Auth_Mode_CheckBox", "Auth_Mode_ComboBox"},
    {FieldOfflineCharge, nullptr, "Offline_Charge_ComboBox"},
    {FieldMaxCurrent, "Max_Charger_Current_CheckBox", "Max_Current_ComboBox"},
    {FieldMaxTime, "Max_Charge_Time_CheckBox", "Max_Time_ComboBox"},
    {FieldWifiIpMode, nullptr, "Wifi_Network_Mode_ComboBox"},
    {FieldWifiIpAddress, nullptr, "Wifi_IP"},
    {FieldWifiSubmask, nullptr, "Wifi_Mask_IP"},
    {FieldWifiGateway, nullptr, "Wifi_Gate_IP"},
    {FieldWifiSecurityType, nullptr, "Wifi_Protocol_ComboBox"},
    {FieldWifiSsid, nullptr, "Wifi_SSID_Edit"},
    {FieldWifiPrivacy, nullptr, "Wifi_Encryption_ComboBox"},
    {FieldWifiAuthentication, nullptr, "Wifi_Auth_ComboBox"},
    {FieldWifiSecurityKey, nullptr, "Wifi_PWD_Edit"},
    // The control's name keeps the file key's spelling, "Idientity".
    {FieldWifiIdentity, nullptr, "Wifi_Idientity_Edit"},
    {FieldWifiPhase1, nullptr, "Wifi_Phase1_Edit"},
    {FieldWifiPhase2, nullptr, "Wifi_Phase2_Edit"},
    {FieldWepKey, nullptr, "Wifi_WEP_Key_Edit"},
    {Field3GOperator, nullptr, "Network_3G_Operator_Edit"},
    {Field3GApn, nullptr, "Network_3G_APN_Edit"},
    {FieldVpnServerIp, nullptr, "VPN_IP"},
    {FieldVpnName, nullptr, "VPN_Name_Edit"},
    {FieldVpnPassword, nullptr, "VPN_PWD_Edit"},
    {FieldVpnPsk, nullptr, "VPN_PSK_Edit"},
    {FieldOcppHttpSecurity, nullptr, "OCPP_http_security_ComboBox"},
    {FieldOcppChargeBoxId, nullptr, "OCPP_Charge_Box_ID_Edit"},
    {FieldOcppChargePointModel, nullptr, "OCPP_Charge_Point_Mode_Edit"},
    {FieldOcppServerUrl, nullptr, "OCPP_Server_URL_Edit"},
    {FieldOcppUserId, nullptr, "OCPP_User_ID_Edit"},
    {FieldOcppTimeout, nullptr, "OCPP_TimeOut_Edit"},
    {FieldOcppLocalList, nullptr, "OCPP_Local_List_ComboBox"},
    {FieldOcppOfflinePolicy, nullptr, "OCPP_Offline_Policy_ComboBox"},
    // The control's name keeps the designed form's spelling, "SMNP".
    {FieldSnmpPort, nullptr, "SMNP_Port_Edit"},
    {FieldTrapServerAddress, nullptr, "SNMP_IP"},
    {FieldTrapServerPort, nullptr, "Trap_Server_Port_Edit"},
}};

namespace {
// Row i names the widgets of field i.
constexpr bool inFieldOrder()
{
    for (std::size_t i = 0; i < kFieldWidgets.size(); ++i) {
        // A row left out also fails here: the array's unfilled last element is zeroed, so its
        // field is 0 instead of its index.
        if (kFieldWidgets[i].field != FieldId(i))
            return false;
    }
    return true;
}
static_assert(inFieldOrder());
} // namespace

// Meant for address rows only, and neither argument is checked. FieldWifiGateway with octet 3
// gives "Wifi_Gate_IP3_Edit"; FieldWifiSsid would give "Wifi_SSID_Edit0_Edit".
QString octetEditName(FieldId field, int octet)
{
    return QStringLiteral("%1%2_Edit").arg(QLatin1String(kFieldWidgets[field].control)).arg(octet);
}
