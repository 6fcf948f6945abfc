// Dependent controls: what each choice enables, disables, shows, hides or moves.
#include "../app/Unit1.h"

// Gives the form's update methods and its change and click handlers empty bodies. Calling one of
// them, in whatever order, changes no control and no state, and none of them calls another. A
// handler therefore does not lead on to an update method here.
void TForm1::UpdateOfflineChargeRow() {}
void TForm1::RefillAuthModes() {}
void TForm1::UpdateCommInterface() {}
void TForm1::UpdateOfflinePolicy() {}
void TForm1::UpdateWifiIpEdits() {}
void TForm1::UpdateWifiIpGroup() {}
void TForm1::UpdateWifiSecurityPanels() {}
void TForm1::UpdateWifiOptionGroup() {}
void TForm1::ApplyDefaultCheckBox() {}
void TForm1::RFID_ComboBoxChange() {}
void TForm1::Auth_Mode_CheckBoxClick() {}
void TForm1::Auth_Mode_ComboBoxChange() {}
void TForm1::Network_IF_CheckBoxClick() {}
void TForm1::Max_Charger_Current_CheckBoxClick() {}
void TForm1::Max_Charge_Time_CheckBoxClick() {}
void TForm1::Default_CheckBoxClick() {}
void TForm1::OCPP_Local_List_ComboBoxChange() {}
void TForm1::Wifi_Network_Mode_ComboBoxChange() {}
void TForm1::Wifi_Network_Mode_ComboBoxClick() {}
void TForm1::Wifi_Protocol_ComboBoxChange() {}
void TForm1::Wifi_Auth_ComboBoxChange() {}
