// Dependent controls: what each choice enables, disables, shows, hides or moves.
//
// Changes made here raise no control events, so a routine that needs a
// follow-up calls it itself.
#include "app/Unit1.h"

#include "core/conditions.h"
#include "core/choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

namespace {
// Tops of the System page's Max charging group: at 180 it covers the offline
// charge row (it lies above the row), at 220 it lies below and the row shows.
constexpr int kRowCoveredTop = 180;
constexpr int kRowShownTop = 220;
// Tops of the Wi-Fi settings group: in place of the hidden address group, or under it.
constexpr int kSettingsInPlaceOfAddressTop = 42;
constexpr int kSettingsUnderAddressTop = 142;
// Where either security panel sits inside the Wi-Fi settings group when shown.
constexpr int kPanelLeft = 10;
constexpr int kPanelTop = 82;

void moveTop(QWidget *control, int top)
{
    control->move(control->x(), top);
}

// A Max check box governs its combo box; clearing the box clears the choice.
void applyMaxCheckBox(const QCheckBox *checkBox, QComboBox *combo)
{
    if (checkBox->isChecked()) {
        combo->setEnabled(true);
    } else {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
    }
}
} // namespace

void TForm1::UpdateOfflineChargeRow()
{
    const WizardChoices c = Choices();
    if (c.authModeChecked && backendChosen(c)) {
        moveTop(System_Max_Charging_GroupBox, kRowShownTop);
        Offline_Charge_ComboBox->setEnabled(true);
    } else {
        // The row is covered; its combo box keeps its choice and enabled state.
        moveTop(System_Max_Charging_GroupBox, kRowCoveredTop);
    }
}

void TForm1::RefillAuthModes()
{
    if (Auth_Mode_CheckBox->isChecked()) {
        Auth_Mode_ComboBox->clear();
        Auth_Mode_ComboBox->clearEditText();
        Auth_Mode_ComboBox->addItems(optionTexts(authModeItemsFor(RFID_ComboBox->currentIndex())));
        Auth_Mode_ComboBox->setCurrentIndex(-1);  // Qt selects the first item of a filled empty list
        Auth_Mode_ComboBox->setEnabled(true);
    } else {
        Auth_Mode_ComboBox->setEnabled(false);
        Auth_Mode_ComboBox->setCurrentIndex(-1);
    }
    UpdateOfflineChargeRow();
}

void TForm1::UpdateCommInterface()
{
    Comm_IF_ComboBox->setEnabled(Network_IF_CheckBox->isChecked());
}

void TForm1::UpdateOfflinePolicy()
{
    OCPP_Offline_Policy_ComboBox->setEnabled(offlinePolicyApplies(Choices()));
}

void TForm1::UpdateWifiIpEdits()
{
    const bool staticIp = staticWifiAddress(Choices());
    for (QLineEdit *edit : WifiAddressEdits())
        edit->setEnabled(staticIp);
}

void TForm1::UpdateWifiIpGroup()
{
    if (staticWifiAddress(Choices())) {
        Wifi_IP_Setting_GroupBox->show();
        moveTop(WiFI_Setting_GroupBox, kSettingsUnderAddressTop);
    } else {
        Wifi_IP_Setting_GroupBox->hide();
        moveTop(WiFI_Setting_GroupBox, kSettingsInPlaceOfAddressTop);
    }
}

void TForm1::UpdateWifiSecurityPanels()
{
    const WizardChoices c = Choices();
    if (wpaSecurity(c)) {
        Wifi_Security_Panel->move(kPanelLeft, kPanelTop);
        Wifi_Security_Panel->show();
        Wifi_WEP_Key_Panel->hide();
        UpdateWifiOptionGroup();
    } else if (wepSecurity(c)) {
        Wifi_Security_Panel->hide();
        Wifi_WEP_Key_Panel->move(kPanelLeft, kPanelTop);
        Wifi_WEP_Key_Panel->show();
        Wifi_Option_GroupBox->hide();
    } else {  // None, or no choice
        Wifi_Security_Panel->hide();
        Wifi_WEP_Key_Panel->hide();
        Wifi_Option_GroupBox->hide();
    }
}

void TForm1::UpdateWifiOptionGroup()
{
    // A child of the security panel: seen only while that panel is shown.
    Wifi_Option_GroupBox->setVisible(eapAuthentication(Choices()));
}

void TForm1::ApplyDefaultCheckBox()
{
    if (Default_CheckBox->isChecked()) {
        // Locked: the values stay as they are, only the controls are disabled.
        QWidget *const locked[] = {Reset_Charge_Time_CheckBox, RFID_ComboBox, Network_IF_CheckBox,
                                   Auth_Mode_CheckBox, Max_Charger_Current_CheckBox,
                                   Max_Charge_Time_CheckBox, Comm_IF_ComboBox, Auth_Mode_ComboBox,
                                   Max_Current_ComboBox, Max_Time_ComboBox, Offline_Charge_ComboBox};
        for (QWidget *control : locked)
            control->setEnabled(false);
        return;
    }

    QWidget *const opened[] = {Reset_Charge_Time_CheckBox, RFID_ComboBox, Network_IF_CheckBox,
                               Auth_Mode_CheckBox, Max_Charger_Current_CheckBox,
                               Max_Charge_Time_CheckBox};
    for (QWidget *control : opened)
        control->setEnabled(true);
    for (QComboBox *combo : {Comm_IF_ComboBox, Auth_Mode_ComboBox, Max_Current_ComboBox,
                             Max_Time_ComboBox, Offline_Charge_ComboBox})
        combo->setEnabled(false);
    // A combo box opens again only with its box checked and a choice made: a
    // checked box whose combo box has no choice leaves it disabled until the
    // box is cleared and checked again.
    const std::pair<const QCheckBox *, QComboBox *> pairs[] = {
        {Network_IF_CheckBox, Comm_IF_ComboBox},
        {Auth_Mode_CheckBox, Auth_Mode_ComboBox},
        {Max_Charger_Current_CheckBox, Max_Current_ComboBox},
        {Max_Charge_Time_CheckBox, Max_Time_ComboBox},
    };
    for (const auto &[box, combo] : pairs) {
        if (box->isChecked() && combo->currentIndex() != -1)
            combo->setEnabled(true);
    }
    // Opens the offline charge combo box again only when a backend is chosen.
    UpdateOfflineChargeRow();
}

void TForm1::RFID_ComboBoxChange() { RefillAuthModes(); }
void TForm1::Auth_Mode_CheckBoxClick() { RefillAuthModes(); }
void TForm1::Auth_Mode_ComboBoxChange() { UpdateOfflineChargeRow(); }
void TForm1::Network_IF_CheckBoxClick() { UpdateCommInterface(); }

void TForm1::Max_Charger_Current_CheckBoxClick()
{
    applyMaxCheckBox(Max_Charger_Current_CheckBox, Max_Current_ComboBox);
}

void TForm1::Max_Charge_Time_CheckBoxClick()
{
    applyMaxCheckBox(Max_Charge_Time_CheckBox, Max_Time_ComboBox);
}

void TForm1::Default_CheckBoxClick() { ApplyDefaultCheckBox(); }
void TForm1::OCPP_Local_List_ComboBoxChange() { UpdateOfflinePolicy(); }
void TForm1::Wifi_Network_Mode_ComboBoxChange() { UpdateWifiIpGroup(); }
void TForm1::Wifi_Network_Mode_ComboBoxClick() { UpdateWifiIpEdits(); }
void TForm1::Wifi_Protocol_ComboBoxChange() { UpdateWifiSecurityPanels(); }
void TForm1::Wifi_Auth_ComboBoxChange() { UpdateWifiOptionGroup(); }
