// --fleet: one configuration file per row of a spreadsheet, all or nothing.
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/fleet_plan.h"
#include "cli/fleet_rows.h"
#include "cli/modes.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "storage/batch_save.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <vector>

namespace cli {

namespace {

// Composed files held before the first is written: a small fleet is written
// only once every row is checked; a large one is written as its rows are
// checked, so that its files are never all held.
constexpr qsizetype kMostHeldBytes = 16 * 1024 * 1024;

// Every row is checked as it is read, and each charger's file is written
// as a temporary file once its row is accepted; the files are put in place
// only when every row is accepted, and removed after the first refused row.
class Fleet {
public:
    Fleet(const ModeRequest &request, const QString &source)
        : request_(request), source_(source), batch_(request.output, QString::fromLatin1(kConfigFileName)),
          checking_(QStringLiteral("Checking"), 0)
    {
    }

    // One row judged: its file written or held, or its problems said.
    void takeRow(const FleetRow &row, qsizetype expectedRows)
    {
        ++rows_;
        checking_.advance(rows_ - 1, std::max(expectedRows, rows_));
        chargers_.push_back({row.row, row.name});
        if (row.problems.isEmpty()) {
            keep(row.file);
            return;
        }
        if (refusedRows_++ == 0) {  // nothing will be written
            batch_.abandon();
            held_.clear();
        }
        // Past the first kMostListed problems the others are only counted.
        for (const QString &problem : row.problems) {
            if (listed_ < kMostListed) {
                printError(rowProblemText(source_, row.row, row.name, problem));
                ++listed_;
            } else {
                ++unlisted_;
            }
        }
    }

    qsizetype rows() const { return rows_; }

    // After the last row: writes every file, or says why none is written.
    int finish()
    {
        checking_.advance(rows_, rows_);
        checking_.finish();
        if (refusedRows_ > 0) {
            if (unlisted_ > 0)
                printError(QStringLiteral("%1: %2").arg(source_, notListed(unlisted_)));
            printError(refusedRowsText(refusedRows_, rows_));
            return ExitRefused;
        }
        return writeFiles();
    }

private:
    // Holds the file of the last charger accepted, or writes it.
    void keep(const QByteArray &file)
    {
        if (refusedRows_ > 0)
            return;
        heldBytes_ += file.size();
        held_.push_back(file);
        if (heldBytes_ > kMostHeldBytes)
            writeHeld(nullptr);
    }

    // Writes the files held as temporary files.
    void writeHeld(Progress *writing)
    {
        const std::size_t first = chargers_.size() - held_.size();
        for (std::size_t i = 0; i < held_.size(); ++i) {
            if (batch_.add(chargers_[first + i].name, held_[i]))
                break;  // the batch says why at its end
            if (writing)
                writing->advance(qsizetype(first + i + 1));
        }
        held_.clear();
        heldBytes_ = 0;
    }

    int writeFiles();

    const ModeRequest &request_;
    QString source_;
    BatchSave batch_;
    std::vector<WrittenCharger> chargers_;  // every row judged; its file written already, or held
    std::vector<QByteArray> held_;  // the files of the last chargers, not yet written
    qsizetype heldBytes_ = 0;
    qsizetype rows_ = 0;
    int refusedRows_ = 0;
    qsizetype listed_ = 0;    // the problems printed
    qsizetype unlisted_ = 0;  // and those past kMostListed, only counted
    Progress checking_;
};

// Writes every charger's file, all or nothing.
int Fleet::writeFiles()
{
    Progress writing(QStringLiteral("Writing "), qsizetype(chargers_.size()));
    writeHeld(&writing);
    const BatchOutcome outcome = batch_.commit();
    writing.finish();
    const QStringList lines = batchOutcomeText(outcome, chargers_, request_.output);
    if (outcome.result == BatchOutcome::Result::Written) {
        printOut(lines.front());
        return ExitOk;
    }
    for (const QString &line : lines)
        printError(line);
    return ExitFileError;
}

} // namespace

int runFleet(const ModeRequest &request)
{
    if (request.dryRun)
        return runFleetPlan(request);
    std::optional<Fleet> fleet;
    const FleetReading reading = readFleetRows(request, [&](FleetRow &&row, qsizetype expectedRows) {
        if (!fleet)
            fleet.emplace(request, inputName(request.input));
        fleet->takeRow(row, expectedRows);
        return true;
    });
    if (reading.refused)
        return *reading.refused;
    return fleet->finish();
}

} // namespace cli
