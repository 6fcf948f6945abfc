/*
 * Shows what importing a sheet would do to a depot and, on Apply, does it, with both jobs run on a
 * worker thread. The constructor starts the planning, planMade() lists the result, apply() starts
 * the writing and applied() reports how it ended. startWork() carries both jobs: it calls the
 * follow-up method on the window's thread once the worker has finished, so planned_, messages_ and
 * outcome_ pass from one thread to the other without a lock. While a worker runs, the two threads
 * share just the atomics cancelled_ and shownPercent_. A non-null worker_ means that a job is
 * under way, and both reject() and apply() go by it.
 */
#include "app/depot_import.h"

#include "cli/console.h"
#include "cli/modes.h"
#include "core/spelling.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

using cli::PlannedCharger;
using Kind = PlannedCharger::Kind;

namespace {

// The groups of the plan, in the order it lists them.
struct Group {
    Kind kind;
    const char *title;
    bool expanded;  // those left as they are may be many, and need no look
};
// planMade() builds the tree from this table, so a kind without an entry here would not be listed
// at all.
constexpr Group kGroups[] = {
    {Kind::Added, "Added", true},
    {Kind::Changed, "Changed", true},
    {Kind::Unchanged, "Unchanged", false},
    {Kind::Refused, "Refused", true},
};

// The tool tip repeats the text because a long line can be wider than the column.
QTreeWidgetItem *addItem(QTreeWidgetItem *parent, const QString &text)
{
    auto *item = new QTreeWidgetItem(parent, {text});
    item->setToolTip(0, text);
    return item;
}

QString chargerText(const PlannedCharger &charger)
{
    return QStringLiteral("row %1 (%2)").arg(charger.row).arg(shownValue(charger.name));
}

// A charger's line with what the plan says of it below.
void addCharger(QTreeWidgetItem *group, const PlannedCharger &charger)
{
    QTreeWidgetItem *item = addItem(group, chargerText(charger));
    for (const cli::AnswerChange &change : charger.changes)
        addItem(item, cli::answerChangeText(change, QStringLiteral("→")));
    if (!charger.note.isEmpty())
        addItem(item, charger.note);
    for (const QString &problem : charger.problems)
        addItem(item, problem);
    // Added and unchanged chargers start folded, so the lines that need reading stand out.
    item->setExpanded(charger.kind == Kind::Changed || charger.kind == Kind::Refused);
}

} // namespace

// The work is started last: startWork() uses the progress bar and the Cancel button, and the
// worker reads request_, so all of them must be set up by then.
DepotImportDialog::DepotImportDialog(const QString &depotPath, const QString &sheetPath, QWidget *parent)
    : QDialog(parent), summary_(new QLabel(this)), plan_(new QTreeWidget(this)), progress_(new QProgressBar(this))
{
    request_.input = sheetPath;
    request_.output = depotPath;
    setWindowTitle(QStringLiteral("Import sheet – %1").arg(QFileInfo(sheetPath).fileName()));
    setObjectName(QStringLiteral("DepotImportDialog"));
    resize(640, 480);

    summary_->setObjectName(QStringLiteral("importSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setAccessibleName(QStringLiteral("What the import does"));
    plan_->setObjectName(QStringLiteral("importPlan"));
    plan_->setColumnCount(1);
    plan_->header()->hide();
    plan_->setAccessibleName(QStringLiteral("Chargers added, changed, unchanged and refused"));
    plan_->setAccessibleDescription(QStringLiteral("Each changed charger lists its answers that change, old → new"));
    progress_->setObjectName(QStringLiteral("importProgress"));
    progress_->setRange(0, 100);
    progress_->setAccessibleName(QStringLiteral("Progress"));

    auto *buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
    apply_->setObjectName(QStringLiteral("importApply"));
    apply_->setAccessibleName(QStringLiteral("Apply"));
    apply_->setAccessibleDescription(QStringLiteral("Write the added and changed chargers' files, all or nothing"));
    // Stays off until planMade() finds something to write.
    apply_->setEnabled(false);
    apply_->setDefault(true);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setObjectName(QStringLiteral("importCancel"));
    cancel_->setAccessibleName(QStringLiteral("Cancel"));
    cancel_->setAccessibleDescription(QStringLiteral("Stop without changing the depot"));
    connect(apply_, &QPushButton::clicked, this, &DepotImportDialog::apply);
    connect(cancel_, &QPushButton::clicked, this, &DepotImportDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(plan_, 1);
    layout->addWidget(progress_);
    layout->addWidget(buttons);

    summary_->setText(QStringLiteral("Reading %1 and comparing it with the depot %2…")
                          .arg(shownPath(sheetPath), shownPath(depotPath)));
    progress_->setFormat(QStringLiteral("Checking the sheet: %p%"));
    startWork(
        [this] {
            // Collects the messages said during planning; they are copied to messages_ before the
            // capture ends with this function.
            const cli::CapturedErrors said;
            planned_ = cli::planFleet(request_, progressReport());
            messages_ = said.lines();
        },
        &DepotImportDialog::planMade);
}

// The worker uses this object's members, so it must have ended before they go. The wait blocks the
// event loop, so the finished handler, which would also dispose of the thread, cannot run in
// between, and the thread is deleted here.
DepotImportDialog::~DepotImportDialog()
{
    if (worker_) {
        cancelled_ = true;
        worker_->wait();
        delete worker_;
    }
}

// Requires that no worker is running, since worker_ is overwritten. The finished signal is handled
// on the window's thread because the dialog is its context object. worker_ is cleared before
// `done` is called, so that a reject() made there closes the dialog instead of asking for a
// cancel.
void DepotImportDialog::startWork(std::function<void()> work, void (DepotImportDialog::*done)())
{
    cancelled_ = false;
    // No percentage equals -1, so even a first report of 0 counts as a change.
    shownPercent_ = -1;
    progress_->setValue(0);
    progress_->show();
    cancel_->setEnabled(true);
    worker_ = QThread::create(std::move(work));
    connect(worker_, &QThread::finished, this, [this, done] {
        worker_->deleteLater();
        worker_ = nullptr;
        progress_->hide();
        cancel_->setEnabled(true);
        (this->*done)();
    });
    worker_->start();
}

// Called on the worker's thread: the bar is moved on the window's.
cli::FleetProgress DepotImportDialog::progressReport()
{
    return [this](qsizetype done, qsizetype total) {
        // Whole percent, rounded down and held to 100: 3 of 8 rows give 300 / 8 = 37. A total of
        // zero gives 0 instead of a division by zero.
        const int percent = total > 0 ? int(std::min<qsizetype>(done * 100 / total, 100)) : 0;
        // Posts to the window only when the percentage differs from the last one. With 1000 rows,
        // rows 100 to 109 all give 10, so they cost one queued call and not ten.
        if (shownPercent_.exchange(percent) != percent)
            QMetaObject::invokeMethod(progress_, [bar = progress_, percent] { bar->setValue(percent); },
                                      Qt::QueuedConnection);
        return !cancelled_.load();
    };
}

// Escape and the window's close button come here too. During a job the dialog must stay open, as
// the worker still uses it; the request is only noted, and the follow-up method decides what
// happens next: planMade() closes the dialog, while applied() keeps it open after a cancelled
// write.
void DepotImportDialog::reject()
{
    if (!worker_) {
        QDialog::reject();
        return;
    }
    cancelled_ = true;  // the work ends at its next row, and says so
    cancel_->setEnabled(false);
}

// Runs after the planning thread has ended, so planned_ is filled and no longer written to.
void DepotImportDialog::planMade()
{
    const cli::FleetPlan &plan = *planned_;
    if (plan.cancelled || cancelled_) {  // cancelled, if only after its last row
        QDialog::reject();
        return;
    }
    plan_->clear();
    if (plan.refused) {
        showMessages(QStringLiteral("Sheet refused"), messages_);
        summary_->setText(QStringLiteral("%1 cannot be imported; nothing was written.").arg(plan.source));
        return;
    }
    // One pass over the chargers for each group, which keeps the plan's own order within a group.
    for (const Group &group : kGroups) {
        auto *item = new QTreeWidgetItem(plan_, {QStringLiteral("%1: %2").arg(QLatin1String(group.title)).arg(plan.count(group.kind))});
        for (const PlannedCharger &charger : plan.chargers) {
            if (charger.kind == group.kind)
                addCharger(item, charger);
        }
        if (group.kind == Kind::Refused && plan.unlisted > 0)
            addItem(item, cli::notListed(plan.unlisted));
        // An empty group stays folded, whatever the table says.
        item->setExpanded(group.expanded && item->childCount() > 0);
    }
    plan_->setCurrentItem(plan_->topLevelItem(0));
    const qsizetype refused = plan.count(Kind::Refused);
    QString summary = QStringLiteral("%1 added, %2 changed, %3 unchanged, %4 refused.")
                          .arg(plan.count(Kind::Added))
                          .arg(plan.count(Kind::Changed))
                          .arg(plan.count(Kind::Unchanged))
                          .arg(refused);
    if (refused > 0)
        summary += QStringLiteral(" A sheet with refused rows writes nothing: correct them and import it again.");
    else if (!plan.changesDepot())
        summary += QStringLiteral(" The depot already holds every charger as the sheet gives it.");
    else
        summary += QStringLiteral(" Apply writes the added and changed chargers, all or nothing.");
    summary_->setText(summary);
    apply_->setEnabled(plan.changesDepot());
    // Focus goes to the list when Apply is off, since a disabled button cannot take it.
    if (apply_->isEnabled())
        apply_->setFocus();
    else
        plan_->setFocus();
}

// Does nothing while a job runs, before there is a plan, or when the plan has nothing to write.
void DepotImportDialog::apply()
{
    if (worker_ || !planned_ || !planned_->changesDepot())
        return;
    // Prevents a second start during the write. applied() turns it on again only for the results
    // after which the same plan may be tried once more.
    apply_->setEnabled(false);
    summary_->setText(QStringLiteral("Writing under %1…").arg(shownPath(request_.output)));
    progress_->setFormat(QStringLiteral("Writing: %p%"));
    // The worker reads planned_ and fills outcome_; the window's thread leaves both alone until
    // applied().
    startWork([this] { outcome_ = cli::applyFleetPlan(request_, *planned_, progressReport()); },
              &DepotImportDialog::applied);
}

void DepotImportDialog::applied()
{
    using Result = cli::FleetApplied::Result;
    switch (outcome_->result) {
    case Result::Written:
        changed_ = true;
        accept();
        return;
    case Result::Cancelled:
        summary_->setText(QStringLiteral("Cancelled: nothing was written; the depot is as it was."));
        apply_->setEnabled(true);
        return;
    case Result::NothingChanged:
        showMessages(QStringLiteral("Not written"), outcome_->messages);
        summary_->setText(QStringLiteral("Nothing was written; the depot is as it was."));
        apply_->setEnabled(true);  // a depot another writer held may be free now
        return;
    // Apply stays off here and in the next case: the plan no longer matches the files it was made
    // from, so it has to be made anew.
    case Result::SheetChanged:
        showMessages(QStringLiteral("Not written"), outcome_->messages);
        summary_->setText(QStringLiteral("The sheet changed since it was read: nothing was written. Import it again."));
        return;
    case Result::DepotChanged:
        showMessages(QStringLiteral("Not written"), outcome_->messages);
        summary_->setText(QStringLiteral("A charger's file changed since the sheet was checked: nothing was "
                                         "written. Import it again."));
        return;
    case Result::Failed:
        changed_ = true;  // some files may be replaced: the depot window reads it again
        showMessages(QStringLiteral("Not written"), outcome_->messages);
        // value(0) gives an empty text when there are no messages, where indexing would be out of
        // range.
        summary_->setText(outcome_->messages.value(0));
        return;
    }
}

// Lines said as --fleet says them, first in the list.
void DepotImportDialog::showMessages(const QString &title, const QStringList &lines)
{
    // The tree is not cleared, so after two failed attempts the newer messages stand above the
    // older ones, with the plan below.
    auto *item = new QTreeWidgetItem({title});
    plan_->insertTopLevelItem(0, item);
    for (const QString &line : lines)
        addItem(item, line);
    item->setExpanded(true);
    plan_->setCurrentItem(item);
}

// Blocks in the dialog's own event loop until it closes; the result is read before the dialog is
// destroyed.
bool importSheetIntoDepot(QWidget *parent, const QString &depotPath, const QString &sheetPath)
{
    DepotImportDialog dialog(depotPath, sheetPath, parent);
    dialog.exec();
    return dialog.depotChanged();
}

bool importSheetIntoDepot(QWidget *parent, const QString &depotPath)
{
    // Starts in the folder that holds the depot: for /a/depot that is /a.
    const QString sheet = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Import sheet"), QFileInfo(depotPath).absolutePath(),
        QStringLiteral("Fleet sheets (*.xlsx *.ods *.csv);;All files (*)"));
    // A cancelled file dialog gives an empty path, which counts as an unchanged depot.
    return !sheet.isEmpty() && importSheetIntoDepot(parent, depotPath, sheet);
}
