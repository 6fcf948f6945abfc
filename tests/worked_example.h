// The charger of the file's worked example: RFID reader, SNMP backend,
// offline charging allowed, 32 A, 8 hours, Wi-Fi with a static address, WPA2
// with AES and WPA-PSK.
#pragma once

#include "core/WizardChoices.h"

inline WizardChoices workedExampleChoices()
{
    WizardChoices c;
    c.rfid = 0;
    c.authModeChecked = true;
    c.authMode = 1;
    c.offlineCharge = 1;
    c.maxCurrentChecked = true;
    c.maxCurrent = 6;
    c.maxTimeChecked = true;
    c.maxTime = 3;
    c.networkSetting = true;
    c.commInterface = 0;
    c.wifiIpMode = 1;
    c.wifiAddress = {"192", "168", "10", "20"};
    c.wifiGateway = {"192", "168", "10", "1"};
    c.wifiProtocol = 0;
    c.wifiSsid = QStringLiteral("DepotNet");
    c.wifiEncryption = 0;
    c.wifiAuth = 0;
    c.wifiKey = QStringLiteral("Depot-Key-2024");
    c.trapReceiver = {"192", "168", "10", "5"};
    return c;
}
