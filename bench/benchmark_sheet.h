// The sheet the fleet benchmarks run: one Wi-Fi/SNMP charger per row; and
// the depot the depot benchmarks read, written from it by --fleet (the
// benchmarks name the program to run in OSKEL_WIZARD_BINARY).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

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

// The sheet of `rows` chargers written to fleet.csv in `folder`; its path.
inline QString writeFleetCsv(const QString &folder, int rows)
{
    const QByteArray csv = fleetCsv(rows);
    QFile sheet(folder + QStringLiteral("/fleet.csv"));
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write(csv) != csv.size())
        qFatal("cannot write the sheet");
    return sheet.fileName();
}

// Runs the program on `arguments`, its output dropped and its messages
// passed on; a failed run ends the benchmark unless `mustSucceed` is false.
inline void runWizard(const QStringList &arguments, bool mustSucceed = true)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(OSKEL_WIZARD_BINARY), arguments);
    if (!process.waitForFinished(-1) || (mustSucceed && process.exitCode() != 0))
        qFatal("oskel-wizard %s failed", qPrintable(arguments.join(u' ')));
}

// The depot of `rows` chargers that --fleet writes from the sheet, in
// `folder`; its path. The --fleet run is a child of this process, and
// counts in its children's peak memory.
inline QString fleetDepot(const QString &folder, int rows)
{
    const QString depot = folder + QStringLiteral("/depot");
    runWizard({QStringLiteral("--fleet"), writeFleetCsv(folder, rows), QStringLiteral("--output"), depot});
    return depot;
}
