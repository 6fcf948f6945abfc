// Sheets of chargers for --fleet: each on an open Wi-Fi network, so that
// its SSID is the one text in its file.
#pragma once

#include <QByteArray>

inline const QByteArray kHeader = "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID";

inline QByteArray openWifiFile(const QByteArray &ssid)
{
    return "RFID:1\r\nWiFi DHCP:0\r\nWiFi Prorocol:3\r\nSSID:" + ssid + "\r\n\r\n";
}

// A row of the sheet above.
inline QByteArray openWifiRow(const QByteArray &name, const QByteArray &ssid)
{
    return name + ",No,Wi-Fi,DHCP,None," + ssid + "\n";
}
