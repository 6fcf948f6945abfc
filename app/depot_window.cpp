/*
 * Lists the chargers of a depot folder in a sortable, filtered table and opens, checks, exports
 * and imports them. Reading and exporting run on their own threads, which send their results back
 * as queued calls, so the model and the widgets are touched on the window's thread only. A reading
 * passes from startReading() through takeBatch() to finishReading(), and generation_ tells its
 * calls from those of a reading that was stopped. Wizard windows opened from the list report back
 * when they are destroyed, and refreshRow() then reads that one charger again. updateButtons() has
 * to follow whatever changes the current row, the reader or the writer.
 */
#include "app/depot_window.h"

#include "app/Unit1.h"
#include "app/depot_import.h"
#include "app/desktop_identity.h"
#include "app/open_configuration.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "core/config_file.h"
#include "platform/messages.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QThread>
#include <QUrl>

namespace {

// The one local folder or file a drop carries, or empty.
QString droppedPath(const QMimeData *mime)
{
    // Several items at once, or an address that is not a local file, count as no drop at all.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile())
        return {};
    return mime->urls().front().toLocalFile();
}

// Whether the charger's folder holds nothing, not even a file being made.
bool emptyFolder(const QString &folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// The table shows filter_, which in turn shows model_, so a row number in the table is not one in
// the model; currentRow() translates. Reading starts last, when the widgets and connections it
// reports to are in place.
DepotWindow::DepotWindow(const QString &depotPath, QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    filter_.setSourceModel(&model_);
    chargerTable->setModel(&filter_);
    chargerTable->sortByColumn(DepotModel::ColumnName, Qt::AscendingOrder);
    chargerTable->horizontalHeader()->setAccessibleName(QStringLiteral("Columns"));
    chargerTable->horizontalHeader()->setSectionsMovable(false);
    chargerTable->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    connect(filterEdit, &QLineEdit::textChanged, &filter_, &QSortFilterProxyModel::setFilterFixedString);
    connect(chargerTable, &QAbstractItemView::activated, this, [this] { openCurrentCharger(); });
    connect(openButton, &QPushButton::clicked, this, [this] { openCurrentCharger(); });
    connect(newChargerButton, &QPushButton::clicked, this, [this] { newChargerFromCurrent(); });
    connect(checkButton, &QPushButton::clicked, this, &DepotWindow::checkDepot);
    connect(exportButton, &QPushButton::clicked, this, &DepotWindow::exportSheet);
    connect(importButton, &QPushButton::clicked, this, [this] {
        // The list is read again only if the import says it changed the depot.
        if (importSheetIntoDepot(this, depotPath_))
            checkDepot();
    });
    // Must come after setModel(), which gives the table a new selection model; a connection to the
    // former one would no longer report anything.
    connect(chargerTable->selectionModel(), &QItemSelectionModel::currentChanged, this, &DepotWindow::updateButtons);
    // Gives the table a current row as soon as rows arrive, so that the buttons and the keyboard
    // have something to act on. A row that is already current is kept while later batches come in.
    connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!chargerTable->currentIndex().isValid() && filter_.rowCount() > 0)
            chargerTable->setCurrentIndex(filter_.index(0, 0));
    });
    showDepot(depotPath);
}

// Both threads hold a pointer to this window, so neither may outlive it. The reader is told to
// stop; the writer has no such flag and is waited for until its sheet is done.
DepotWindow::~DepotWindow()
{
    stopReading();
    if (writer_)
        writer_->wait();
}

void DepotWindow::showDepot(const QString &depotPath)
{
    depotPath_ = depotPath;
    const QFileInfo info(depotPath);
    setWindowFilePath(info.absoluteFilePath());
    setWindowTitle(QStringLiteral("%1 - Depot - Oskel Configuration Wizard").arg(info.fileName().isEmpty() ? depotPath : info.fileName()));
    checkDepot();
}

void DepotWindow::checkDepot()
{
    startReading(false);
}

// Has two modes. With markChanges false the list is emptied and filled anew, with progress in the
// status line. With true the list stays in view and takeBatch() compares each row read with the
// one listed. A reading still under way is stopped first, so there is one reader at a time.
void DepotWindow::startReading(bool markChanges)
{
    stopReading();
    markChanges_ = markChanges;
    if (!markChanges)
        model_.clear();
    const int generation = ++generation_;
    // A new flag for each reading, shared with its thread, so replacing stop_ cannot clear the
    // request made to an earlier one.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    if (!markChanges)
        statusLabel->setText(QStringLiteral("Reading %1…").arg(QDir::toNativeSeparators(depotPath_)));
    // The thread gets its own copy, since depotPath_ belongs to the window's thread.
    const QString path = depotPath_;
    const std::shared_ptr<std::atomic<bool>> stop = stop_;
    reader_.reset(QThread::create([this, path, stop, generation] {
        const QString problem = readDepotRows(path, *stop, [&](std::vector<DepotRow> &&batch) {
            // Moved into shared storage so that the rows live until the queued call runs, without
            // being copied.
            auto rows = std::make_shared<std::vector<DepotRow>>(std::move(batch));
            QMetaObject::invokeMethod(this, [this, generation, rows] { takeBatch(generation, *rows); },
                                      Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, generation, problem] { finishReading(generation, problem); },
                                  Qt::QueuedConnection);
    }));
    reader_->start();
    updateButtons();
}

// Holds up the window until the reader returns. Calls it had already queued are still delivered
// afterwards, which is why they carry a number: if reading 5 is stopped, the count becomes 6 and
// the next reading is 7, so a late batch marked 5 matches neither.
void DepotWindow::stopReading()
{
    if (!reader_)
        return;
    stop_->store(true);
    reader_->wait();
    reader_.reset();
    ++generation_;  // what the stopped reading still sent is dropped
}

// Runs on the window's thread, once for each batch. `rows` is used up: its elements are moved into
// the model.
void DepotWindow::takeBatch(int generation, std::vector<DepotRow> &rows)
{
    if (generation != generation_)
        return;
    if (!markChanges_) {
        // Has to be asked before the append, after which the model is no longer empty.
        const bool first = model_.rowCount() == 0;
        model_.append(std::move(rows));
        // Sized to the first rows once: sized to all of them, a large depot
        // would hold up the window.
        if (first)
            chargerTable->resizeColumnsToContents();
        statusLabel->setText(QStringLiteral("Reading %1… %2 chargers so far")
                                 .arg(QDir::toNativeSeparators(depotPath_))
                                 .arg(model_.rowCount()));
        return;
    }
    // A file read anew that differs from the one listed was changed by
    // another program meanwhile; a wizard window's own saves are taken
    // when it closes.
    for (DepotRow &row : rows) {
        // Same content hash and same state means nothing to do, and the listed row keeps any mark
        // it has. A folder not yet listed gives a negative place, so it is added without being
        // marked as changed.
        const int place = model_.find(row.folder);
        if (place >= 0 && model_.row(place).bytesHash == row.bytesHash && model_.row(place).state == row.state)
            continue;
        row.changedWhileListed = place >= 0;
        model_.put(std::move(row));
    }
}

// Queued by the reader as its last act, so the thread may still be winding down. It is waited for
// before the reset, because destroying a QThread that is still running ends the program.
void DepotWindow::finishReading(int generation, const QString &problem)
{
    if (generation != generation_)
        return;
    if (reader_) {
        reader_->wait();
        reader_.reset();
    }
    // Restarts the time that changeEvent() measures, so the pause counts from the end of a reading
    // and not from its start.
    sinceListed_.start();
    // When rows are merely looked at again, a problem goes to the status line alone; a message box
    // would get in the way of someone just returning to the window.
    if (!problem.isEmpty() && markChanges_) {
        statusLabel->setText(problem);
    } else if (!problem.isEmpty()) {
        statusLabel->setText(problem);
        platform::messageBox(QStringLiteral("%1 cannot be listed: %2").arg(QDir::toNativeSeparators(depotPath_), problem),
                             QLatin1String(kDepotWarningTitle));
    } else if (model_.rowCount() == 0) {
        statusLabel->setText(QStringLiteral("No folder in %1 holds a %2: there are no chargers to list.")
                                 .arg(QDir::toNativeSeparators(depotPath_), QLatin1String(kConfigFileName)));
    } else {
        statusLabel->setText(model_.summary());
    }
    updateButtons();
    emit listed();
}

// The pointer leads into the model, so it must not be used after the model changes. Null when no
// row is current.
const DepotRow *DepotWindow::currentRow() const
{
    const QModelIndex current = chargerTable->currentIndex();
    if (!current.isValid())
        return nullptr;
    return &model_.row(filter_.mapToSource(current).row());
}

// Export needs at least one listed charger, whereas import needs only a usable depot folder, so an
// empty depot can be filled from a sheet.
void DepotWindow::updateButtons()
{
    const DepotRow *row = currentRow();
    const bool readable = row && row->state != DepotRow::State::Unreadable && row->state != DepotRow::State::Gone;
    openButton->setEnabled(readable);
    newChargerButton->setEnabled(readable && !reading());
    exportButton->setEnabled(!writer_ && !reading() && model_.rowCount() > 0);
    importButton->setEnabled(!writer_ && !reading() && depotProblem(depotPath_).isEmpty());
}

TForm1 *DepotWindow::openCurrentCharger()
{
    const DepotRow *row = currentRow();
    if (!row)
        return nullptr;
    // A copy, because refreshRow() replaces the row that `row` points to.
    const QByteArray folder = row->folder;
    // What the window opens is what is there now; a file changed since it
    // was listed says so in its row.
    refreshRow(folder, true);
    // The folder is certain to be found: it was listed before, and refreshRow() drops a missing
    // charger only if it was not listed.
    const DepotRow &now = model_.row(model_.find(folder));
    if (now.state == DepotRow::State::Unreadable || now.state == DepotRow::State::Gone) {
        platform::messageBox(QStringLiteral("%1 cannot be opened: %2").arg(now.name, stateText(now)), QLatin1String(kDepotWarningTitle));
        return nullptr;
    }
    // The window exists before its file is loaded. If loading fails it is closed again, and since
    // it deletes itself on closing, the handler set in openWizard() runs for it too.
    TForm1 *form = openWizard(folder, chargerFilePath(depotPath_, folder));
    if (form && !openConfiguration(*form, chargerFilePath(depotPath_, folder))) {
        form->close();
        return nullptr;
    }
    return form;
}

// The form has no parent and frees itself when closed, so callers must not keep the pointer beyond
// that. This window is the context of the destroyed connection, so nothing is called back once the
// depot window is gone.
TForm1 *DepotWindow::openWizard(const QByteArray &folder, const QString &file)
{
    auto *form = new TForm1(nullptr, TForm1::Pages::BuildWhenNeeded);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        presentToDesktop(*application, *form);
    // Worked out now and captured by value, as the form can no longer be asked when the handler
    // runs. For /d/A1/f it is /d/A1.
    const QString chargerFolder = QFileInfo(file).path();
    connect(form, &QObject::destroyed, this, [this, folder, chargerFolder] {
        // A new charger's folder that was never saved into goes again.
        if (model_.find(folder) < 0 && emptyFolder(chargerFolder))
            QDir().rmdir(chargerFolder);
        refreshRow(folder);
        emit chargerClosed();
    });
    form->show();
    return form;
}

// With markChange, a mark once set stays: if the listed hash is h1 and the file now gives h2, the
// row is marked, and a later look that finds h2 again keeps the mark. Without it, as after a
// wizard window closes, the row is taken as read, so the user's own save is not compared with the
// old content.
void DepotWindow::refreshRow(const QByteArray &folder, bool markChange)
{
    DepotRow row = readDepotRow(depotPath_, folder);
    if (const int place = model_.find(folder); markChange && place >= 0) {
        const DepotRow &listed = model_.row(place);
        row.changedWhileListed = listed.changedWhileListed || listed.bytesHash != row.bytesHash || listed.state != row.state;
    }
    if (row.state == DepotRow::State::Gone && model_.find(folder) < 0)
        return;  // a new charger that was never saved
    model_.put(std::move(row));
    // During a reading the status line belongs to its progress text.
    if (!reading())
        statusLabel->setText(model_.summary());
    updateButtons();
}

void DepotWindow::exportSheet()
{
    QFileDialog ask(this, QStringLiteral("Export sheet"), QDir(depotPath_).absoluteFilePath(QStringLiteral("..")));
    ask.setObjectName(QStringLiteral("exportDialog"));
    ask.setAcceptMode(QFileDialog::AcceptSave);
    ask.setOption(QFileDialog::DontUseNativeDialog);
    ask.setNameFilters({QStringLiteral("Workbooks (*.xlsx)"), QStringLiteral("OpenDocument spreadsheets (*.ods)"),
                        QStringLiteral("CSV (*.csv)")});
    // Completes a name typed without an ending: fleet becomes fleet.xlsx.
    ask.setDefaultSuffix(QStringLiteral("xlsx"));
    if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty())
        return;
    writeSheet(ask.selectedFiles().front());
}

// One export at a time; a call made while another runs is ignored. The outcome is given by
// sheetWritten, not by this call's return.
void DepotWindow::writeSheet(const QString &output)
{
    if (writer_)
        return;
    statusLabel->setText(QStringLiteral("Writing %1…").arg(QDir::toNativeSeparators(output)));
    const QString depot = depotPath_;
    writer_.reset(QThread::create([this, depot, output] {
        QStringList said;
        int exitCode = 0;
        {
            // The inner block ends the capture before the result is sent to the window.
            const cli::CapturedErrors errors;
            cli::ModeRequest request;
            request.input = depot;
            request.output = output;
            exitCode = cli::runToFleet(request);
            said = errors.lines();
        }
        // Runs on the window's thread, possibly before the writer has quite ended, hence the wait.
        // The writer is cleared before updateButtons(), which would otherwise leave Export and
        // Import off, and before the message box, which runs an event loop of its own.
        QMetaObject::invokeMethod(this, [this, output, exitCode, said] {
            writer_->wait();
            writer_.reset();
            statusLabel->setText(model_.summary());
            updateButtons();
            // An export that succeeded may still have said something, so its lines are added to
            // the success message.
            if (exitCode == 0)
                platform::messageBox(QStringLiteral("Wrote %1: the sheet that gives the depot back.%2")
                                         .arg(QDir::toNativeSeparators(output),
                                              said.isEmpty() ? QString() : QStringLiteral("\n\n") + said.join(u'\n')),
                                     QStringLiteral("Information"));
            else
                platform::messageBox(QStringLiteral("%1 was not written:\n\n%2").arg(QDir::toNativeSeparators(output), said.join(u'\n')),
                                     QLatin1String(kDepotWarningTitle));
            emit sheetWritten(exitCode == 0);
        }, Qt::QueuedConnection);
    }));
    writer_->start();
    // With writer_ now set, this turns Export and Import off for the time of the writing.
    updateButtons();
}

// Looks only at the form of the drop; whether the path can be listed as a depot is asked when it
// is dropped.
void DepotWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DepotWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedPath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Checked before anything is replaced, so a refused drop leaves the present list as it is.
    if (const QString problem = depotProblem(path); !problem.isEmpty()) {
        platform::messageBox(QStringLiteral("%1 cannot be listed: %2").arg(QDir::toNativeSeparators(path), problem), QLatin1String(kDepotWarningTitle));
        return;
    }
    showDepot(path);
}

void DepotWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Coming back to the window, the rows are looked at again: a file that
    // another program changed meanwhile says so in its row.
    constexpr qint64 kLookAgainAfterMilliseconds = 5000;
    // ActivationChange comes both on gaining and on losing activation; isActiveWindow() picks the
    // gain. At 4999 ms since the last reading nothing happens, at 5000 ms the rows are looked at
    // again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !reading() && model_.rowCount() > 0
        && sinceListed_.isValid() && sinceListed_.elapsed() >= kLookAgainAfterMilliseconds)
        startReading(true);
}

void DepotWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab move the focus as Tab and Shift+Tab do:
    // the way out of a control that may keep Tab for itself, the table
    // first. The controls leave them unused, so they come here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Qt usually reports Shift+Tab as Key_Backtab, so both keys have to be recognised.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // True moves forward. Backtab, or Tab with Shift held, gives false and moves back.
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}
