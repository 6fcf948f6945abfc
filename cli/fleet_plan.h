// What --fleet would do to a depot, worked out before anything is written:
// which chargers it adds, which it changes (each changed answer, old and
// new, pass phrases and keys hidden), which it leaves as they are, and
// which rows it refuses, with the fleet's messages. --fleet --dry-run prints
// it; the depot window shows it and applies it. Made by the fleet's own
// reader and judge (fleet_rows.h) and its own file writer, and applied
// with its batch save and the depot's lock.
#pragma once

#include "cli/modes.h"
#include "core/fields.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cli {

// One answer the fleet changes, as an answers file writes it; a secret
// field's value is never held, only whether it is empty.
struct AnswerChange {
    FieldId field = FieldCount;
    QString was;
    QString becomes;
};

// "Wi-Fi SSID: "Old" -> "New"", with `arrow` between; a pass phrase or key
// shows as (hidden).
QString answerChangeText(const AnswerChange &change, const QString &arrow);

struct PlannedCharger {
    enum class Kind { Added, Changed, Unchanged, Refused };
    Kind kind = Kind::Added;
    int row = 0;      // as the spreadsheet shows it
    QString name;
    std::vector<AnswerChange> changes;  // Changed: its answers that change
    QString note;          // Changed: why its changes are not told as answers, if they are not
    QStringList problems;  // Refused: as --fleet says them, the first kMostListed of the sheet's only
    QByteArray digest;     // accepted: of the file the fleet writes, to see that it still would
    QByteArray current;    // accepted: what stood at its file when planned (empty: none), to see it still does
};

struct FleetPlan {
    QString source;  // the sheet as messages name it
    QString depot;   // the folder --output names
    std::vector<PlannedCharger> chargers;  // in the sheet's order
    qsizetype unlisted = 0;  // refused rows' problems past the first kMostListed
    std::optional<int> refused;  // the exit code of a sheet refused as a whole, said on standard error
    bool cancelled = false;

    qsizetype count(PlannedCharger::Kind kind) const;
    // Whether applying it changes anything: rows refused change nothing.
    bool changesDepot() const;
};

// Told as the work goes on: `done` of `total` (while the sheet is read, the
// rows it is expected to hold). Returning false cancels the work.
using FleetProgress = std::function<bool(qsizetype done, qsizetype total)>;

// What `--fleet request.input --output request.output` would do.
FleetPlan planFleet(const ModeRequest &request, const FleetProgress &progress = {});

struct FleetApplied {
    enum class Result { Written, NothingChanged, Cancelled, SheetChanged, DepotChanged, Failed };
    Result result = Result::NothingChanged;
    QStringList messages;  // as --fleet says them
};

// Writes the files of the plan's added and changed chargers, all or
// nothing, as --fleet writes them: the sheet is read and judged again, and
// nothing is written if any row now differs from the plan, nor if a file
// it replaces is no longer the one the plan compared with. Cancelled before
// the files are put in place, nothing is changed.
FleetApplied applyFleetPlan(const ModeRequest &request, const FleetPlan &plan, const FleetProgress &progress = {});

// --fleet --dry-run: prints the plan, writes nothing.
int runFleetPlan(const ModeRequest &request);

} // namespace cli
