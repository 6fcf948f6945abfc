// Entering a snapshot of choices through the controls, as a user would make
// them: ticks and picks raise the controls' own events, so every dependent
// control ends as those clicks leave it (lists refilled, rows uncovered,
// panels shown, edits enabled, the System page locked for a reset).
#include "app/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

namespace {

// A toggle by the user: the check box raises its click.
void tick(QCheckBox *box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

// A pick from the drop-down list: the index changes, then the list reports
// the user's activation, which runs its click and change events.
void pick(QComboBox *combo, int index)
{
    if (index < 0 || index >= combo->count() || index == combo->currentIndex())
        return;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Typed text replacing the edit's: select all, then insert, which raises the
// edit's change as typing does (and runs its guard).
void enter(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    edit->selectAll();
    edit->insert(text);
}

void enter(const std::array<QLineEdit *, 4> &octets, const Octets &texts)
{
    for (std::size_t i = 0; i < octets.size(); ++i)
        enter(octets[i], texts[i]);
}

} // namespace

void TForm1::EnterChoices(const WizardChoices &c)
{
    // The octet guards move the focus on as digits arrive; it stays where it was.
    QWidget *const focus = focusWidget();
    // System page, in its tab order. A box comes before its list, the RFID
    // choice before the modes it lists; the reset box comes last, since it
    // locks the page.
    pick(RFID_ComboBox, c.rfid);
    tick(Network_IF_CheckBox, c.networkSetting);
    pick(Comm_IF_ComboBox, c.commInterface);
    tick(Auth_Mode_CheckBox, c.authModeChecked);
    pick(Auth_Mode_ComboBox, c.authMode);
    pick(Offline_Charge_ComboBox, c.offlineCharge);
    tick(Max_Charger_Current_CheckBox, c.maxCurrentChecked);
    pick(Max_Current_ComboBox, c.maxCurrent);
    tick(Max_Charge_Time_CheckBox, c.maxTimeChecked);
    pick(Max_Time_ComboBox, c.maxTime);
    tick(Reset_Charge_Time_CheckBox, c.resetChargeTime);

    // Wi-Fi page.
    pick(Wifi_Network_Mode_ComboBox, c.wifiIpMode);
    enter({Wifi_IP0_Edit, Wifi_IP1_Edit, Wifi_IP2_Edit, Wifi_IP3_Edit}, c.wifiAddress);
    enter({Wifi_Mask_IP0_Edit, Wifi_Mask_IP1_Edit, Wifi_Mask_IP2_Edit, Wifi_Mask_IP3_Edit},
          c.wifiNetmask);
    enter({Wifi_Gate_IP0_Edit, Wifi_Gate_IP1_Edit, Wifi_Gate_IP2_Edit, Wifi_Gate_IP3_Edit},
          c.wifiGateway);
    pick(Wifi_Protocol_ComboBox, c.wifiProtocol);
    enter(Wifi_SSID_Edit, c.wifiSsid);
    pick(Wifi_Encryption_ComboBox, c.wifiEncryption);
    pick(Wifi_Auth_ComboBox, c.wifiAuth);
    enter(Wifi_PWD_Edit, c.wifiKey);
    enter(Wifi_Idientity_Edit, c.wifiIdentity);
    enter(Wifi_Phase1_Edit, c.wifiPhase1);
    enter(Wifi_Phase2_Edit, c.wifiPhase2);
    enter(Wifi_WEP_Key_Edit, c.wifiWepKey);

    // 3G page.
    enter(Network_3G_Operator_Edit, c.operator3G);
    enter(Network_3G_APN_Edit, c.apn3G);
    enter({VPN_IP0_Edit, VPN_IP1_Edit, VPN_IP2_Edit, VPN_IP3_Edit}, c.vpnServer);
    enter(VPN_Name_Edit, c.vpnName);
    enter(VPN_PWD_Edit, c.vpnPassword);
    enter(VPN_PSK_Edit, c.vpnPsk);

    // OCPP page.
    pick(OCPP_http_security_ComboBox, c.ocppSecurity);
    enter(OCPP_Charge_Box_ID_Edit, c.ocppChargeBoxId);
    enter(OCPP_Charge_Point_Mode_Edit, c.ocppChargePointModel);
    enter(OCPP_Server_URL_Edit, c.ocppServerUrl);
    enter(OCPP_User_ID_Edit, c.ocppUserId);
    enter(OCPP_TimeOut_Edit, c.ocppTimeout);
    pick(OCPP_Local_List_ComboBox, c.ocppLocalList);
    pick(OCPP_Offline_Policy_ComboBox, c.ocppOfflinePolicy);

    // SNMP page.
    enter(SMNP_Port_Edit, c.snmpPort);
    enter({SNMP_IP0_Edit, SNMP_IP1_Edit, SNMP_IP2_Edit, SNMP_IP3_Edit}, c.trapReceiver);
    enter(Trap_Server_Port_Edit, c.trapPort);

    tick(Default_CheckBox, c.resetToDefault);

    if (focus)
        focus->setFocus();
    else if (QWidget *moved = focusWidget())
        moved->clearFocus();
}
