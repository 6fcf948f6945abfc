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
        Auth_Mode_ComboBox->addItems(optionTexts(offeredItems(kFields[FieldAuthenticationMode], Choices())));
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

// Every control of the System page but the box itself follows the box.
void TForm1::ApplyDefaultCheckBox()
{
    const bool locked = Default_CheckBox->isChecked();
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldControls &controls = FieldControlsOf[id];
        if (kFields[id].page != WizardPage::System || id == FieldResetToDefault)
            continue;
        // Locked: the values stay as they are, only the controls are disabled.
        if (controls.checkBox)
            controls.checkBox->setEnabled(!locked);
        if (!controls.list)
            continue;
        // A list beside its box opens again only with the box ticked and a
        // choice made: a ticked box whose list has no choice leaves it
        // disabled until the box is cleared and ticked again. The offline
        // charge list opens again only when a backend is chosen.
        const bool follows = controls.checkBox || id == FieldOfflineCharge;
        controls.list->setEnabled(!locked
                                  && (!follows
                                      || (controls.checkBox && controls.checkBox->isChecked()
                                          && controls.list->currentIndex() != -1)));
    }
    if (!locked)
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
