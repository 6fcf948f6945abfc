// The depot window: a depot's chargers in one table (oskel-wizard DEPOT),
// read off the window's thread through the depot layer and judged as
// --check judges them. Each charger opens in the designed wizard window on
// its file; a new charger starts from a copy of another's choices; the
// depot is read again on Check and written out as the --to-fleet sheet.
#pragma once

#include "app/depot_window_model.h"
#include "ui_depot_window.h"

#include <QElapsedTimer>
#include <QWidget>
#include <atomic>
#include <memory>

class QThread;
class TForm1;

// The caption of the depot window's warnings.
inline constexpr char kDepotWarningTitle[] = "Warning";

class DepotWindow : public QWidget, public Ui::DepotWindow {
    Q_OBJECT
public:
    explicit DepotWindow(const QString &depotPath, QWidget *parent = nullptr);
    ~DepotWindow() override;

    QString depotPath() const { return depotPath_; }
    DepotModel &model() { return model_; }
    DepotFilter &filter() { return filter_; }
    // Whether the depot is being read.
    bool reading() const { return reader_ != nullptr; }

    // Reads the depot again, every row anew (Check).
    void checkDepot();
    // Lists another depot in this window.
    void showDepot(const QString &depotPath);
    // Opens the current row's charger in a wizard window; null when it
    // cannot be opened, with a message saying why.
    TForm1 *openCurrentCharger();
    // Asks for a name and opens a wizard window on a new charger of that
    // name with the current row's choices; null when none is made.
    TForm1 *newChargerFromCurrent();
    // Asks where, then writes the sheet --to-fleet writes.
    void exportSheet();
    // Writes the --to-fleet sheet of the depot to `output`, off the window's
    // thread, then says how it went.
    void writeSheet(const QString &output);

signals:
    // The depot has been read (or could not be): every row is listed.
    void listed();
    // A sheet written by Export has been written, or could not be.
    void sheetWritten(bool written);
    // A wizard window opened from this one has closed, and its row shows
    // the charger as it is now.
    void chargerClosed();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void startReading(bool markChanges);
    void stopReading();
    void takeBatch(int generation, std::vector<DepotRow> &rows);
    void finishReading(int generation, const QString &problem);
    const DepotRow *currentRow() const;
    TForm1 *openWizard(const QByteArray &folder, const QString &file);
    // Why `name` cannot name a new charger of the depot, or empty.
    QString newChargerNameProblem(const QString &name) const;
    // The new charger's name, asked until it is one or the asking is cancelled (empty).
    QString askNewChargerName(const QString &copyOf);
    // Makes the charger's folder under the depot's lock, the window drawing
    // while it waits; why it could not, or empty.
    QString createChargerFolderWaiting(const QString &name);
    // Reads the folder's row again; `markChange`: a change since it was
    // listed is shown as one.
    void refreshRow(const QByteArray &folder, bool markChange = false);
    void updateButtons();

    QString depotPath_;
    DepotModel model_;
    DepotFilter filter_;
    std::unique_ptr<QThread> reader_;
    std::unique_ptr<QThread> writer_;
    std::shared_ptr<std::atomic<bool>> stop_;
    int generation_ = 0;
    bool markChanges_ = false;  // this reading marks rows whose file changed since listed
    QElapsedTimer sinceListed_;  // since the last reading ended
};
