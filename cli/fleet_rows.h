// A fleet's sheet read and judged row by row: one reader and one judge for
// --fleet, its --dry-run plan and the depot window's import, so that what
// a plan shows is what a run writes.
#pragma once

#include "cli/modes.h"
#include "storage/batch_save.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cli {

// One row of the sheet, judged.
struct FleetRow {
    int row = 0;           // as the spreadsheet shows it: the header is row 1 of CSV
    QString name;          // the charger's name, blanks around it dropped
    QStringList problems;  // why the row is refused, each naming its column; empty: accepted
    QByteArray file;       // accepted: the configuration file it writes
};

// A refused row's problem, as --fleet says it:
// "depot.csv: row 5 (bay-3), column 6 "Wi-Fi SSID" (empty): ...".
QString rowProblemText(const QString &source, int row, const QString &name, const QString &problem);

// The last line of a fleet with refused rows: "3 of 40 rows refused; nothing written".
QString refusedRowsText(qsizetype refused, qsizetype rows);

// Takes each row as it is judged, with the rows expected in all (told from
// the bytes read so far); returns false to stop the reading.
using FleetRowSink = std::function<bool(FleetRow &&row, qsizetype expectedRows)>;

struct FleetReading {
    QString source;              // the sheet as messages name it
    qsizetype rows = 0;          // the rows handed on
    std::optional<int> refused;  // the exit code of a sheet refused as a whole: said on standard error
    bool stopped = false;        // the sink stopped the reading
};

// Reads the sheet `request` names (its input, --name-column, --sheet) and
// hands every row on as it is judged, with every check of the window, a
// charger's name used twice included. A sheet that cannot be read, whose
// header is refused or that holds no rows is refused as a whole.
FleetReading readFleetRows(const ModeRequest &request, const FleetRowSink &sink);

// A charger whose file a fleet hands to its batch, in the batch's order.
struct WrittenCharger {
    int row = 0;
    QString name;
};

// What --fleet says of its batch's outcome, the files under `output` being
// those of `chargers`: where every file was written one line, for standard
// output; else the lines for standard error.
QStringList batchOutcomeText(const BatchOutcome &outcome, const std::vector<WrittenCharger> &chargers,
                             const QString &output);

} // namespace cli
