/*
 * Turns a depot's chargers into table rows, and does the file work behind copying a charger into a
 * new folder. A full listing walks the depot and hands over batches, while a single charger is
 * read through readOneRow(); both end in rowOf(), so a row read again is judged just as it was in
 * the listing. No widget is touched: results go back as return values or through `take`, which
 * runs on the reading thread. Where a function returns a problem as text, empty text means there
 * was none.
 */
#include "app/depot_window_rows.h"

#include "cli/console.h"
#include "cli/text_input.h"
#include "core/conditions.h"
#include "core/config_file.h"
#include "core/reading_back.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

namespace {

// The first rows come at once; later ones in batches that the window takes
// in well under a frame's worth of its time.
constexpr std::size_t kFirstBatch = 64;
// A batch goes out at this size or after the time below, whichever comes first. The time is looked
// at only after a charger has been read, so one slow file can stretch it.
constexpr std::size_t kMostBatch = 500;
constexpr qint64 kBatchMilliseconds = 30;

// An index outside the list, such as -1, gives an empty text instead of reading past its end.
QString item(OptionList items, int index)
{
    return index >= 0 && std::size_t(index) < items.size() ? QString::fromLatin1(items[std::size_t(index)]) : QString();
}

QString address(const Octets &octets)
{
    // Without this an address left blank would show as a row of dots. One filled in partly is
    // still joined, its gaps visible.
    if (std::all_of(octets.cbegin(), octets.cend(), [](const QString &octet) { return octet.isEmpty(); }))
        return {};
    return QStringList(octets.cbegin(), octets.cend()).join(u'.');
}

// The values a row shows of a charger's choices, as its file holds them.
std::array<QString, DepotValueCount> valuesOf(const WizardChoices &c)
{
    // All values start empty, and a choice that is switched off or does not apply leaves its cell
    // so. A charger on 3G, for one, has no addressing.
    std::array<QString, DepotValueCount> values;
    if (c.networkSetting && wifiInterface(c)) {
        values[ValueNetwork] = QStringLiteral("Wi-Fi %1").arg(c.wifiSsid);
        values[ValueAddressing] = staticWifiAddress(c)
            ? QStringLiteral("static %1").arg(address(c.wifiAddress))
            : item(IP_Mode_Items, c.wifiIpMode);
    } else if (c.networkSetting && threeGInterface(c)) {
        values[ValueNetwork] = QStringLiteral("3G %1, APN %2").arg(c.operator3G, c.apn3G);
    }
    // The item's index is not the stored mode itself but is worked out from it together with the
    // RFID choice.
    if (c.authModeChecked)
        values[ValueAuthentication] = item(Auth_Mode_Items, AuthModeCode(c.rfid, c.authMode));
    // OCPP is asked first, so SNMP shows only where the OCPP page does not apply.
    if (ocppPageApplies(c))
        values[ValueBackend] = QStringLiteral("OCPP %1, charge box %2").arg(c.ocppServerUrl, c.ocppChargeBoxId);
    else if (snmpPageApplies(c))
        values[ValueBackend] = QStringLiteral("SNMP traps to %1:%2").arg(address(c.trapReceiver), c.trapPort);
    values[ValueRfid] = item(Yes_No_Items, c.rfid);
    if (c.maxCurrentChecked)
        values[ValueCurrent] = QStringLiteral("%1 A").arg(item(Max_Current_Items, c.maxCurrent));
    if (c.maxTimeChecked) {
        const QString hours = item(Max_Time_Items, c.maxTime);
        // "No limit" is an item of the same list and must not be given the unit of hours.
        values[ValueTime] = c.maxTime == itemIndex(Max_Time_Items, "No limit") ? hours : QStringLiteral("%1 h").arg(hours);
    }
    return values;
}

// The row of the charger the walk came to, and the bytes of its file.
void rowOf(const files::ChargerVisit &visit, DepotRow &row, QByteArray &bytes)
{
    // Set before the cases part, so that a row which cannot be read still has its name and its key
    // in the table.
    row.folder = visit.name;
    row.name = visit.folderName;
    switch (visit.kind) {
    case files::ChargerVisit::Kind::LinkedFolder:
    case files::ChargerVisit::Kind::UnreadableFolder:
    case files::ChargerVisit::Kind::UnreadableFile:
        row.state = DepotRow::State::Unreadable;
        row.detail = visit.why;
        return;
    case files::ChargerVisit::Kind::TooLarge:
        // A file over the size limit counts as one finding, not as unreadable. Its bytes are not
        // taken, so bytesHash stays 0, which chargerChoices() looks for.
        row.state = DepotRow::State::Findings;
        row.findings = 1;
        row.detail = cli::tooLargeInput(cli::InputKind::ConfigurationFile);
        return;
    case files::ChargerVisit::Kind::Charger:
        break;
    }
    bytes = visit.bytes;
    row.bytesHash = qHash(bytes);
    const ConfigReading reading = readConfigFile(bytes);
    // The reading may list only some of its findings and count the rest. With 100 faults listed
    // and 20 unlisted, the row shows 120.
    qsizetype faults = reading.unlistedFaults;
    qsizetype warnings = reading.unlistedWarnings;
    const ConfigFinding *firstFault = nullptr;
    const ConfigFinding *firstWarning = nullptr;
    for (const ConfigFinding &finding : reading.findings) {
        if (finding.warning) {
            ++warnings;
            firstWarning = firstWarning ? firstWarning : &finding;
        } else {
            ++faults;
            firstFault = firstFault ? firstFault : &finding;
        }
    }
    row.findings = faults;
    row.warnings = warnings;
    // Warnings alone leave a charger sound: no faults and two warnings show as "sound, 2
    // warnings".
    row.state = faults == 0 ? DepotRow::State::Sound : DepotRow::State::Findings;
    // A fault is preferred even when a warning stands before it in the file's findings. Both
    // pointers lead into `reading`, so they are good only while it lives.
    if (const ConfigFinding *first = firstFault ? firstFault : firstWarning)
        row.detail = locatedFinding(QString::fromLatin1(kConfigFileName), *first);
    row.values = valuesOf(reading.choices);
}

} // namespace

QString stateText(const DepotRow &row)
{
    QString text;
    switch (row.state) {
    case DepotRow::State::Sound:
        text = row.warnings == 0 ? QStringLiteral("sound")
                                 : QStringLiteral("sound, %1 warning%2").arg(row.warnings).arg(row.warnings == 1 ? "" : "s");
        break;
    case DepotRow::State::Findings:
        text = QStringLiteral("%1 finding%2").arg(row.findings).arg(row.findings == 1 ? "" : "s");
        break;
    case DepotRow::State::Unreadable:
        text = QStringLiteral("cannot be read: %1").arg(row.detail);
        break;
    case DepotRow::State::Gone:
        text = QStringLiteral("gone: %1").arg(row.detail);
        break;
    }
    // Goes before whatever state the row has, as in "changed since listed; 1 finding".
    if (row.changedWhileListed)
        text = QStringLiteral("changed since listed; %1").arg(text);
    return text;
}

QString depotProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("there is no folder %1").arg(path);
    if (!info.isDir())
        return QStringLiteral("%1 is a file, not a depot: a depot is a folder that holds one folder per charger, "
                              "each with its %2").arg(path, QLatin1String(kConfigFileName));
    return {};
}

QString readDepotRows(const QString &path, const std::atomic<bool> &stop,
                      const std::function<void(std::vector<DepotRow> &&batch)> &take)
{
    if (const QString problem = depotProblem(path); !problem.isEmpty())
        return problem;
    // Has to exist before the depot is opened, since it collects the error lines that become the
    // returned problem.
    const cli::CapturedErrors said;
    int exitCode = 0;
    const std::optional<files::Depot> depot = cli::openDepotOrReport(path, "check", exitCode);
    if (!depot)
        return said.lines().join(u'\n');
    std::vector<DepotRow> batch;
    QByteArray bytes;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    // A quickly read depot of 1000 chargers arrives as 64, 500 and 436 rows.
    std::size_t batchSize = kFirstBatch;
    files::walkDepot(*depot, cli::mostBytesOf(cli::InputKind::ConfigurationFile), [&](const files::ChargerVisit &visit) {
        // The flag carries no other data between the threads, so relaxed order is enough.
        // Returning false ends the walk.
        if (stop.load(std::memory_order_relaxed))
            return false;
        DepotRow row;
        rowOf(visit, row, bytes);
        batch.push_back(std::move(row));
        if (batch.size() >= batchSize || sinceBatch.elapsed() >= kBatchMilliseconds) {
            take(std::move(batch));
            // Makes the batch surely empty again, whatever `take` left in the moved-from vector.
            batch = {};
            batchSize = kMostBatch;
            sinceBatch.restart();
        }
        return true;
    });
    // Hands over the last, partly filled batch. A stopped reading comes through here too and also
    // returns empty, so the caller cannot tell from the result that it was cut short.
    if (!batch.empty())
        take(std::move(batch));
    return {};
}

namespace {

// The row of the one charger in `folder`, and the bytes of its file.
DepotRow readOneRow(const QString &path, const QByteArray &folder, QByteArray &bytes)
{
    DepotRow row;
    QString why;
    const std::optional<files::Depot> depot = files::openDepotOf(path, folder, why);
    if (!depot) {
        // The state is left at its initial value, Unreadable.
        row.folder = folder;
        row.name = QFile::decodeName(folder);
        row.detail = why;
        return row;
    }
    const QFileInfo standing(QDir(path).filePath(QFile::decodeName(folder)));
    files::DepotWalk walk(*depot, cli::mostBytesOf(cli::InputKind::ConfigurationFile));
    files::ChargerVisit visit;
    // A link counts as standing even when its target is missing, so the walk can still judge it.
    // If nothing stands there or the walk finds no charger, the row is Gone and `bytes` is left as
    // it was.
    if ((standing.exists() || standing.isSymLink()) && walk.next(visit)) {
        rowOf(visit, row, bytes);
    } else {
        row.folder = folder;
        row.name = QFile::decodeName(folder);
        row.state = DepotRow::State::Gone;
        row.detail = QStringLiteral("no %1 in its folder any more").arg(QLatin1String(kConfigFileName));
    }
    return row;
}

} // namespace

DepotRow readDepotRow(const QString &path, const QByteArray &folder)
{
    QByteArray bytes;
    return readOneRow(path, folder, bytes);
}

std::optional<WizardChoices> chargerChoices(const QString &path, const QByteArray &folder, QString &why)
{
    QByteArray bytes;
    const DepotRow row = readOneRow(path, folder, bytes);
    // A hash of 0 means no bytes were taken, which covers the file that is too large though its
    // state is Findings. A charger with ordinary findings can still be copied.
    if (row.state == DepotRow::State::Unreadable || row.state == DepotRow::State::Gone || row.bytesHash == 0) {
        why = row.detail;
        return std::nullopt;
    }
    // Parses the bytes already in memory, so the choices come from the very file contents the row
    // was judged by.
    return readConfigFile(bytes).choices;
}

QString createChargerFolder(const QString &path, const QString &name)
{
    QString why;
    const files::Descriptor depot = files::openNamedFolder(path, why);
    if (!depot.valid())
        return why;
    // Declared after the folder's descriptor, so it is destroyed first, on every return below. The
    // creation is given up only when the lock is not held and there is a reason; with an empty
    // `why` it goes on.
    const files::DepotLock lock = files::lockDepot(depot.get(), why);
    if (!lock.held() && !why.isEmpty())
        return why;
    // Looked up under the lock, since the name may have been taken after the user entered it.
    // exists() follows links and says no for one whose target is missing, hence the second test.
    if (QFileInfo::exists(QDir(path).filePath(name)) || QFileInfo(QDir(path).filePath(name)).isSymLink())
        return QStringLiteral("%1 is in the depot already").arg(name);
    if (!QDir(path).mkdir(name))
        return QStringLiteral("the folder cannot be created");
    return {};
}

QString chargerFilePath(const QString &path, const QByteArray &folder)
{
    // Only the path is filled in and nothing is opened, so this also serves a new charger whose
    // folder holds no file yet.
    const files::Depot depot{path, {}, {}, {}};
    return files::depotFilePath(depot, folder);
}
