// Field guards: octet and port values checked while they are typed.
#include "../app/Unit1.h"

// Gives the two guards and the edit handlers of the address and port fields empty bodies. The
// guards do not touch the pointers they are given, and no handler passes its field to a guard, so
// typed text stays as it is and no focus moves from here.
void TForm1::OctetGuard(QLineEdit *, QLineEdit *) {}
void TForm1::PortGuard(QLineEdit *) {}

void TForm1::VPN_IP0_EditChange() {}
void TForm1::VPN_IP1_EditChange() {}
void TForm1::VPN_IP2_EditChange() {}
void TForm1::VPN_IP3_EditChange() {}
void TForm1::SNMP_IP0_EditChange() {}
void TForm1::SNMP_IP1_EditChange() {}
void TForm1::SNMP_IP2_EditChange() {}
void TForm1::SNMP_IP3_EditChange() {}
void TForm1::Wifi_IP0_EditChange() {}
void TForm1::Wifi_IP1_EditChange() {}
void TForm1::Wifi_IP2_EditChange() {}
void TForm1::Wifi_IP3_EditChange() {}
void TForm1::Wifi_Mask_IP0_EditChange() {}
void TForm1::Wifi_Mask_IP1_EditChange() {}
void TForm1::Wifi_Mask_IP2_EditChange() {}
void TForm1::Wifi_Mask_IP3_EditChange() {}
void TForm1::Wifi_Gate_IP0_EditChange() {}
void TForm1::Wifi_Gate_IP1_EditChange() {}
void TForm1::Wifi_Gate_IP2_EditChange() {}
void TForm1::Wifi_Gate_IP3_EditChange() {}
void TForm1::SMNP_Port_EditChange() {}
void TForm1::Trap_Server_Port_EditChange() {}
