// Field guards: octet and port values checked while they are typed.
//
// The guards warn and help, they never block: an out-of-range value stays in
// its edit (the step checks refuse it later), and a three-digit octet moves
// the focus on to the next octet of the same address. Text that is no number
// leaves StrToInt with EConvertError, which the event boundary reports.
#include "app/Unit1.h"

#include "platform/convert.h"
#include "platform/messages.h"

#include <QLineEdit>

namespace {
constexpr int kOctetMax = 255;
constexpr int kPortMax = 65535;
// From here on an octet has all three digits, so the next octet is due.
constexpr int kThreeDigits = 100;
} // namespace

// successor: the next octet of the same address, null for a fourth octet.
void TForm1::OctetGuard(QLineEdit *octet, QLineEdit *successor)
{
    OctetValue = StrToInt(octet->text());
    if (OctetValue > kOctetMax) {
        platform::messageBox("Please input range from 0~255!!", "Warning");
        return;
    }
    if (OctetValue >= kThreeDigits && successor) {
        successor->setFocus();
        // Typing on replaces the next octet; Qt selects on focus only for Tab
        // and only in the active window, so select here.
        successor->selectAll();
    }
}

void TForm1::PortGuard(QLineEdit *port)
{
    OctetValue = StrToInt(port->text());
    if (OctetValue > kPortMax)
        platform::messageBox("Please input range from 0~65535!!", "Warning");
}

void TForm1::VPN_IP0_EditChange() { OctetGuard(VPN_IP0_Edit, VPN_IP1_Edit); }
void TForm1::VPN_IP1_EditChange() { OctetGuard(VPN_IP1_Edit, VPN_IP2_Edit); }
void TForm1::VPN_IP2_EditChange() { OctetGuard(VPN_IP2_Edit, VPN_IP3_Edit); }
void TForm1::VPN_IP3_EditChange() { OctetGuard(VPN_IP3_Edit, nullptr); }
void TForm1::SNMP_IP0_EditChange() { OctetGuard(SNMP_IP0_Edit, SNMP_IP1_Edit); }
void TForm1::SNMP_IP1_EditChange() { OctetGuard(SNMP_IP1_Edit, SNMP_IP2_Edit); }
void TForm1::SNMP_IP2_EditChange() { OctetGuard(SNMP_IP2_Edit, SNMP_IP3_Edit); }
void TForm1::SNMP_IP3_EditChange() { OctetGuard(SNMP_IP3_Edit, nullptr); }
void TForm1::Wifi_IP0_EditChange() { OctetGuard(Wifi_IP0_Edit, Wifi_IP1_Edit); }
void TForm1::Wifi_IP1_EditChange() { OctetGuard(Wifi_IP1_Edit, Wifi_IP2_Edit); }
void TForm1::Wifi_IP2_EditChange() { OctetGuard(Wifi_IP2_Edit, Wifi_IP3_Edit); }
void TForm1::Wifi_IP3_EditChange() { OctetGuard(Wifi_IP3_Edit, nullptr); }
void TForm1::Wifi_Mask_IP0_EditChange() { OctetGuard(Wifi_Mask_IP0_Edit, Wifi_Mask_IP1_Edit); }
void TForm1::Wifi_Mask_IP1_EditChange() { OctetGuard(Wifi_Mask_IP1_Edit, Wifi_Mask_IP2_Edit); }
void TForm1::Wifi_Mask_IP2_EditChange() { OctetGuard(Wifi_Mask_IP2_Edit, Wifi_Mask_IP3_Edit); }
void TForm1::Wifi_Mask_IP3_EditChange() { OctetGuard(Wifi_Mask_IP3_Edit, nullptr); }
void TForm1::Wifi_Gate_IP0_EditChange() { OctetGuard(Wifi_Gate_IP0_Edit, Wifi_Gate_IP1_Edit); }
void TForm1::Wifi_Gate_IP1_EditChange() { OctetGuard(Wifi_Gate_IP1_Edit, Wifi_Gate_IP2_Edit); }
void TForm1::Wifi_Gate_IP2_EditChange() { OctetGuard(Wifi_Gate_IP2_Edit, Wifi_Gate_IP3_Edit); }
void TForm1::Wifi_Gate_IP3_EditChange() { OctetGuard(Wifi_Gate_IP3_Edit, nullptr); }

void TForm1::SMNP_Port_EditChange() { PortGuard(SMNP_Port_Edit); }
void TForm1::Trap_Server_Port_EditChange() { PortGuard(Trap_Server_Port_Edit); }
