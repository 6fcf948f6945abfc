// A depot's chargers as the depot window lists them: one row per charger,
// read through the depot layer (storage/depot.h) and judged as --check judges
// it. Qt Core only, so that the rows are read off the window's thread.
#pragma once

#include "core/WizardChoices.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// The columns of values a row shows, after the name and before the state.
// Pass phrases are none of them.
enum DepotValue : int {
    ValueNetwork,         // the Wi-Fi SSID, or the 3G operator and APN
    ValueAddressing,      // DHCP or the static address
    ValueAuthentication,
    ValueBackend,         // the OCPP server URL and charge box ID, or the SNMP trap receiver
    ValueRfid,
    ValueCurrent,         // the most charging current
    ValueTime,            // the most charging time
    DepotValueCount
};

struct DepotRow {
    enum class State {
        Sound,       // the wizard could have written it (warnings may be counted)
        Findings,    // `findings` of them, the first in `detail`
        Unreadable,  // why in `detail`
        Gone,        // no charger stands at its name any more
    };
    QByteArray folder;  // its folder's name as the file system holds it
    QString name;       // that name decoded
    State state = State::Unreadable;
    qsizetype findings = 0;
    qsizetype warnings = 0;
    QString detail;
    std::array<QString, DepotValueCount> values;
    // The bytes read, told by their hash: a later reading that differs means
    // the file was changed meanwhile.
    size_t bytesHash = 0;
    bool changedWhileListed = false;
};

// What the state column shows for the row.
QString stateText(const DepotRow &row);

// Why the depot at `path` cannot be listed as one, or empty when it can:
// missing, a file, or a folder that cannot be read.
QString depotProblem(const QString &path);

// Reads the depot's chargers in the order of their names, handing them to
// `take` a batch at a time (a small first batch, so that a window shows its
// first rows at once), on the calling thread. Stops between chargers once
// `stop` is set. Returns why the depot could not be read, or empty.
QString readDepotRows(const QString &path, const std::atomic<bool> &stop,
                      const std::function<void(std::vector<DepotRow> &&batch)> &take);

// The row of the one charger in `folder` of the depot at `path`, read again.
DepotRow readDepotRow(const QString &path, const QByteArray &folder);

// The choices of the charger in `folder`, as its file holds them, or none
// with `why` set when it cannot be read.
std::optional<WizardChoices> chargerChoices(const QString &path, const QByteArray &folder, QString &why);

// Creates the folder of a new charger `name` in the depot at `path`, under
// the depot's lock, waiting for another writer as every writer does. Empty
// when made, else why not.
QString createChargerFolder(const QString &path, const QString &name);

// The path of a charger's configuration file in the depot at `path`.
QString chargerFilePath(const QString &path, const QByteArray &folder);
