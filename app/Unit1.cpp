#include "app/Unit1.h"

#include "core/choices.h"
#include "core/navigation.h"
#include "platform/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

namespace {
Octets textsOf(const std::array<QLineEdit *, 4> &octets)
{
    return {octets[0]->text(), octets[1]->text(), octets[2]->text(), octets[3]->text()};
}
} // namespace

TForm1::TForm1(QWidget *owner) : QWidget(owner)
{
    setupUi(this);
    platform::prepareControls(this);
    // A dialog frame of the designed size: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(width(), height());
    WireEvents();

    for (QWidget *sheet : {Auth_OCPP_sheet, Auth_SNMP_sheet, Network_3G_sheet,
                           Network_Wifi_TabSheet, End_TabSheet})
        PageControl->setTabVisible(PageControl->indexOf(sheet), false);
    Back_btn->hide();
    Comm_IF_ComboBox->setEnabled(false);
    Auth_Mode_ComboBox->setEnabled(false);
    System_Max_Charging_GroupBox->move(System_Max_Charging_GroupBox->x(), 180);
    CurrentStep = StepSystem;
    FillChoiceLists();
    PageControl->setCurrentIndex(0);
}

TForm1::~TForm1() = default;

void TForm1::FillChoiceLists()
{
    const std::pair<QComboBox *, OptionList> lists[] = {
        {Comm_IF_ComboBox, Comm_IF_Items},
        {RFID_ComboBox, Yes_No_Items},
        {Auth_Mode_ComboBox, Auth_Mode_Items},
        {Offline_Charge_ComboBox, Offline_Charge_Items},
        {Max_Current_ComboBox, Max_Current_Items},
        {Max_Time_ComboBox, Max_Time_Items},
        {OCPP_Local_List_ComboBox, Disable_Enable_Items},
        {OCPP_Offline_Policy_ComboBox, Offline_Policy_Items},
        {OCPP_http_security_ComboBox, OCPP_Security_Items},
        {Wifi_Network_Mode_ComboBox, IP_Mode_Items},
        {Wifi_Protocol_ComboBox, Wifi_Protocol_Items},
        {Wifi_Encryption_ComboBox, Wifi_Encryption_Items},
        {Wifi_Auth_ComboBox, Wifi_Auth_Items},
    };
    for (const auto &[combo, items] : lists) {
        combo->clear();
        combo->addItems(optionTexts(items));
        combo->setCurrentIndex(-1);  // Qt selects the first item of a filled empty list
    }
    for (QLineEdit *edit : WifiAddressEdits())
        edit->setEnabled(false);
}

std::array<QLineEdit *, 12> TForm1::WifiAddressEdits() const
{
    return {Wifi_IP0_Edit,      Wifi_IP1_Edit,      Wifi_IP2_Edit,      Wifi_IP3_Edit,
            Wifi_Mask_IP0_Edit, Wifi_Mask_IP1_Edit, Wifi_Mask_IP2_Edit, Wifi_Mask_IP3_Edit,
            Wifi_Gate_IP0_Edit, Wifi_Gate_IP1_Edit, Wifi_Gate_IP2_Edit, Wifi_Gate_IP3_Edit};
}

WizardChoices TForm1::Choices() const
{
    WizardChoices c;
    c.resetToDefault = Default_CheckBox->isChecked();
    c.resetChargeTime = Reset_Charge_Time_CheckBox->isChecked();
    c.rfid = RFID_ComboBox->currentIndex();
    c.networkSetting = Network_IF_CheckBox->isChecked();
    c.commInterface = Comm_IF_ComboBox->currentIndex();
    c.authModeChecked = Auth_Mode_CheckBox->isChecked();
    c.authMode = Auth_Mode_ComboBox->currentIndex();
    c.offlineCharge = Offline_Charge_ComboBox->currentIndex();
    c.maxCurrentChecked = Max_Charger_Current_CheckBox->isChecked();
    c.maxCurrent = Max_Current_ComboBox->currentIndex();
    c.maxTimeChecked = Max_Charge_Time_CheckBox->isChecked();
    c.maxTime = Max_Time_ComboBox->currentIndex();

    c.ocppSecurity = OCPP_http_security_ComboBox->currentIndex();
    c.ocppChargeBoxId = OCPP_Charge_Box_ID_Edit->text();
    c.ocppChargePointModel = OCPP_Charge_Point_Mode_Edit->text();
    c.ocppServerUrl = OCPP_Server_URL_Edit->text();
    c.ocppUserId = OCPP_User_ID_Edit->text();
    c.ocppTimeout = OCPP_TimeOut_Edit->text();
    c.ocppLocalList = OCPP_Local_List_ComboBox->currentIndex();
    c.ocppOfflinePolicy = OCPP_Offline_Policy_ComboBox->currentIndex();

    c.operator3G = Network_3G_Operator_Edit->text();
    c.apn3G = Network_3G_APN_Edit->text();
    c.vpnServer = textsOf({VPN_IP0_Edit, VPN_IP1_Edit, VPN_IP2_Edit, VPN_IP3_Edit});
    c.vpnName = VPN_Name_Edit->text();
    c.vpnPassword = VPN_PWD_Edit->text();
    c.vpnPsk = VPN_PSK_Edit->text();

    c.snmpPort = SMNP_Port_Edit->text();
    c.trapReceiver = textsOf({SNMP_IP0_Edit, SNMP_IP1_Edit, SNMP_IP2_Edit, SNMP_IP3_Edit});
    c.trapPort = Trap_Server_Port_Edit->text();

    c.wifiIpMode = Wifi_Network_Mode_ComboBox->currentIndex();
    c.wifiAddress = textsOf({Wifi_IP0_Edit, Wifi_IP1_Edit, Wifi_IP2_Edit, Wifi_IP3_Edit});
    c.wifiNetmask =
        textsOf({Wifi_Mask_IP0_Edit, Wifi_Mask_IP1_Edit, Wifi_Mask_IP2_Edit, Wifi_Mask_IP3_Edit});
    c.wifiGateway =
        textsOf({Wifi_Gate_IP0_Edit, Wifi_Gate_IP1_Edit, Wifi_Gate_IP2_Edit, Wifi_Gate_IP3_Edit});
    c.wifiProtocol = Wifi_Protocol_ComboBox->currentIndex();
    c.wifiSsid = Wifi_SSID_Edit->text();
    c.wifiEncryption = Wifi_Encryption_ComboBox->currentIndex();
    c.wifiAuth = Wifi_Auth_ComboBox->currentIndex();
    c.wifiKey = Wifi_PWD_Edit->text();
    c.wifiIdentity = Wifi_Idientity_Edit->text();
    c.wifiPhase1 = Wifi_Phase1_Edit->text();
    c.wifiPhase2 = Wifi_Phase2_Edit->text();
    c.wifiWepKey = Wifi_WEP_Key_Edit->text();
    return c;
}

void TForm1::WireEvents()
{
    using platform::bindChange;
    using platform::bindClick;
    auto method = [this](void (TForm1::*event)()) { return [this, event] { (this->*event)(); }; };

    bindClick(Back_btn, method(&TForm1::Back_btnClick));
    bindClick(Next_btn, method(&TForm1::Next_btnClick));
    bindClick(Save_btn, method(&TForm1::Save_btnClick));

    bindChange(RFID_ComboBox, method(&TForm1::RFID_ComboBoxChange));
    bindClick(Auth_Mode_CheckBox, method(&TForm1::Auth_Mode_CheckBoxClick));
    bindChange(Auth_Mode_ComboBox, method(&TForm1::Auth_Mode_ComboBoxChange));
    bindClick(Network_IF_CheckBox, method(&TForm1::Network_IF_CheckBoxClick));
    bindClick(Max_Charger_Current_CheckBox, method(&TForm1::Max_Charger_Current_CheckBoxClick));
    bindClick(Max_Charge_Time_CheckBox, method(&TForm1::Max_Charge_Time_CheckBoxClick));
    bindClick(Default_CheckBox, method(&TForm1::Default_CheckBoxClick));
    bindChange(OCPP_Local_List_ComboBox, method(&TForm1::OCPP_Local_List_ComboBoxChange));
    bindChange(Wifi_Network_Mode_ComboBox, method(&TForm1::Wifi_Network_Mode_ComboBoxChange));
    bindClick(Wifi_Network_Mode_ComboBox, method(&TForm1::Wifi_Network_Mode_ComboBoxClick));
    bindChange(Wifi_Protocol_ComboBox, method(&TForm1::Wifi_Protocol_ComboBoxChange));
    bindChange(Wifi_Auth_ComboBox, method(&TForm1::Wifi_Auth_ComboBoxChange));

    const std::pair<QLineEdit *, void (TForm1::*)()> guarded[] = {
        {VPN_IP0_Edit, &TForm1::VPN_IP0_EditChange},
        {VPN_IP1_Edit, &TForm1::VPN_IP1_EditChange},
        {VPN_IP2_Edit, &TForm1::VPN_IP2_EditChange},
        {VPN_IP3_Edit, &TForm1::VPN_IP3_EditChange},
        {SNMP_IP0_Edit, &TForm1::SNMP_IP0_EditChange},
        {SNMP_IP1_Edit, &TForm1::SNMP_IP1_EditChange},
        {SNMP_IP2_Edit, &TForm1::SNMP_IP2_EditChange},
        {SNMP_IP3_Edit, &TForm1::SNMP_IP3_EditChange},
        {Wifi_IP0_Edit, &TForm1::Wifi_IP0_EditChange},
        {Wifi_IP1_Edit, &TForm1::Wifi_IP1_EditChange},
        {Wifi_IP2_Edit, &TForm1::Wifi_IP2_EditChange},
        {Wifi_IP3_Edit, &TForm1::Wifi_IP3_EditChange},
        {Wifi_Mask_IP0_Edit, &TForm1::Wifi_Mask_IP0_EditChange},
        {Wifi_Mask_IP1_Edit, &TForm1::Wifi_Mask_IP1_EditChange},
        {Wifi_Mask_IP2_Edit, &TForm1::Wifi_Mask_IP2_EditChange},
        {Wifi_Mask_IP3_Edit, &TForm1::Wifi_Mask_IP3_EditChange},
        {Wifi_Gate_IP0_Edit, &TForm1::Wifi_Gate_IP0_EditChange},
        {Wifi_Gate_IP1_Edit, &TForm1::Wifi_Gate_IP1_EditChange},
        {Wifi_Gate_IP2_Edit, &TForm1::Wifi_Gate_IP2_EditChange},
        {Wifi_Gate_IP3_Edit, &TForm1::Wifi_Gate_IP3_EditChange},
        {SMNP_Port_Edit, &TForm1::SMNP_Port_EditChange},
        {Trap_Server_Port_Edit, &TForm1::Trap_Server_Port_EditChange},
    };
    for (const auto &[edit, event] : guarded)
        bindChange(edit, method(event));
}
