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

// A sheet of chargers on a WPA2 network, each with its own security key.
inline const QByteArray kSecretHeader =
    "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi privacy,Wi-Fi authentication,Wi-Fi SSID,"
    "Wi-Fi security key";

// A row of the sheet above.
inline QByteArray secretRow(const QByteArray &name, const QByteArray &key)
{
    return name + ",No,Wi-Fi,DHCP,WPA2,AES,WPA-PSK,Depot," + key + "\n";
}
