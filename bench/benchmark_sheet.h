// The sheet both fleet benchmarks run: one Wi-Fi/SNMP charger per row.
#pragma once

#include <QByteArray>

inline QByteArray fleetCsv(int rows)
{
    QByteArray csv = "Name,RFID,Authentication mode,Offline charge,Max charging current(A),Network setting,"
                     "Wi-Fi IP mode,Wi-Fi IP address,Wi-Fi gateway,Wi-Fi security type,Wi-Fi SSID,"
                     "Wi-Fi privacy,Wi-Fi authentication,Wi-Fi security key,Trap server address\r\n";
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        csv += "bay-" + n.rightJustified(5, '0') + ",Yes,SNMP backend,Allowed,32,Wi-Fi,Static IP,10." +
               QByteArray::number(i / 250) + "." + QByteArray::number(i % 250) + ".10,10.0.0.1,WPA2,Depot," +
               "AES,WPA-PSK,\"key, " + n + "\",10.0.0.5\r\n";
    }
    return csv;
}
