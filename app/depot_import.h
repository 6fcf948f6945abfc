// The depot window's "Import sheet…": a fleet's sheet (.xlsx, .ods, .csv)
// brought into a depot as `oskel-wizard --fleet SHEET --output DEPOT` would
// bring it, shown before anything is written.
//
// The dialog works out the plan (cli/fleet_plan.h) off the window's thread,
// with a progress bar and Cancel, and lists it: the chargers the sheet adds,
// those it changes with each changed answer (old → new; pass phrases and
// keys hidden), those it leaves as they are, and the rows it refuses with
// the fleet's messages. "Apply" writes the added and changed chargers' files
// all or nothing with the fleet's batch save under the depot's lock, again
// with a progress bar and Cancel; cancelled, the depot is left as it was.
// As the fleet writes nothing while a row is refused, a plan with refused
// rows (or a sheet refused as a whole) cannot be applied.
#pragma once

#include "cli/fleet_plan.h"

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;

// Asks for a sheet with the file dialog and shows the plan of importing it
// into the depot at `depotPath`, modal over `parent`. Returns whether the
// depot was changed, so that its window can show it again.
bool importSheetIntoDepot(QWidget *parent, const QString &depotPath);

// The same for the sheet at `sheetPath`, without asking.
bool importSheetIntoDepot(QWidget *parent, const QString &depotPath, const QString &sheetPath);

class DepotImportDialog : public QDialog {
    Q_OBJECT

public:
    // Starts working out the plan at once.
    DepotImportDialog(const QString &depotPath, const QString &sheetPath, QWidget *parent = nullptr);
    ~DepotImportDialog() override;

    // Whether Apply wrote the depot.
    bool depotChanged() const { return changed_; }

    void reject() override;

private:
    void startWork(std::function<void()> work, void (DepotImportDialog::*done)());
    cli::FleetProgress progressReport();
    void planMade();
    void apply();
    void applied();
    void showMessages(const QString &title, const QStringList &lines);

    cli::ModeRequest request_;
    QLabel *summary_;
    QTreeWidget *plan_;
    QProgressBar *progress_;
    QPushButton *apply_;
    QPushButton *cancel_;
    QThread *worker_ = nullptr;
    std::atomic<bool> cancelled_ = false;
    std::atomic<int> shownPercent_ = -1;
    std::optional<cli::FleetPlan> planned_;
    std::optional<cli::FleetApplied> outcome_;
    QStringList messages_;  // what the reading of the sheet said, as --fleet says it
    bool changed_ = false;
};
