// "New charger from this one…": a charger's folder made in the depot and
// the wizard opened on a copy of the selected charger's choices.
#include "app/depot_window.h"

#include "app/Unit1.h"
#include "app/open_configuration.h"
#include "cli/charger_name.h"
#include "core/reading_back.h"
#include "platform/messages.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>
#include <QThread>

// The checks run in order and the first problem found is the one returned. The answer holds only
// for this moment: another writer may take the name before the folder is made, so
// createChargerFolder() looks again under the lock.
QString DepotWindow::newChargerNameProblem(const QString &name) const
{
    QString problem = cli::chargerNameProblem(name);
    for (int i = 0; i < model_.rowCount() && problem.isEmpty(); ++i) {
        // Keys are compared, not the names themselves, so names that differ in spelling but share
        // a key count as the same.
        if (cli::chargerNameKey(model_.row(i).name) == cli::chargerNameKey(name))
            problem = QStringLiteral("the depot has a charger \"%1\" (%2)")
                          .arg(model_.row(i).name, cli::sameNameReason(model_.row(i).name, name));
    }
    // Catches what the table does not list, such as a plain file of that name.
    if (problem.isEmpty() && QFileInfo::exists(QDir(depotPath_).filePath(name)))
        problem = QStringLiteral("%1 is in the depot already").arg(name);
    return problem;
}

QString DepotWindow::askNewChargerName(const QString &copyOf)
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("newChargerDialog"));
    ask.setWindowTitle(QStringLiteral("New charger"));
    ask.setLabelText(QStringLiteral("Name of the new charger, a copy of %1:").arg(copyOf));
    ask.setAccessibleName(QStringLiteral("New charger"));
    // The same dialog is shown each round, so a refused name is still there to be corrected.
    for (;;) {
        if (ask.exec() != QDialog::Accepted)
            return {};
        const QString name = ask.textValue();
        const QString problem = newChargerNameProblem(name);
        if (problem.isEmpty())
            return name;
        platform::messageBox(QStringLiteral("\"%1\" cannot name a charger: %2").arg(name, problem),
                             QLatin1String(kDepotWarningTitle));
    }
}

QString DepotWindow::createChargerFolderWaiting(const QString &name)
{
    // Another writer may hold the depot: the window keeps answering while
    // this one waits its turn.
    const QString shown = statusLabel->text();
    statusLabel->setText(QStringLiteral("Waiting for the depot's lock to create %1…").arg(name));
    QString refused;
    QEventLoop waiting;
    // The thread uses `refused`, `name` and the depot's path by reference, so this method must not
    // return before the thread has ended.
    std::unique_ptr<QThread> creating(QThread::create([&] { refused = createChargerFolder(depotPath_, name); }));
    // The loop belongs to the window's thread, so the quit is queued to it. A thread that finishes
    // before exec() starts still ends the wait.
    connect(creating.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    creating->start();
    // Painting goes on, but clicks and keys are held back, so the user cannot start a second
    // creation meanwhile.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // finished() comes shortly before the thread has really ended, and destroying a QThread that
    // still runs aborts the program.
    creating->wait();
    statusLabel->setText(shown);
    return refused;
}

TForm1 *DepotWindow::newChargerFromCurrent()
{
    const DepotRow *row = currentRow();
    if (!row)
        return nullptr;
    QString error;
    // Read before the name is asked for, so a charger that cannot be copied is refused at once.
    // Changes made to its file after this do not reach the copy.
    const std::optional<WizardChoices> choices = chargerChoices(depotPath_, row->folder, error);
    if (!choices) {
        platform::messageBox(QStringLiteral("%1 cannot be copied: %2").arg(row->name, error), QLatin1String(kDepotWarningTitle));
        return nullptr;
    }
    // The last use of `row`: the dialog lets events run, and rows added to the model meanwhile may
    // move the others in memory.
    const QString name = askNewChargerName(row->name);
    if (name.isEmpty())
        return nullptr;
    if (const QString refused = createChargerFolderWaiting(name); !refused.isEmpty()) {
        platform::messageBox(QStringLiteral("Cannot create the folder %1 in %2: %3.")
                                 .arg(name, QDir::toNativeSeparators(depotPath_), refused),
                             QLatin1String(kDepotWarningTitle));
        return nullptr;
    }
    const QByteArray folder = QFile::encodeName(name);
    const QString file = chargerFilePath(depotPath_, folder);
    TForm1 *form = openWizard(folder, file);
    if (!openConfiguration(*form, file)) {
        form->close();
        return nullptr;
    }
    {
        // While the choices are entered, the message observer is one that does nothing; the
        // previous one is put back straight after. The choices go in after the file is opened, so
        // they replace what opening put in the form.
        const platform::MessageObserver previous = platform::setMessageObserver([](const platform::ShownMessage &) {});
        form->EnterChoices(choicesFromStart(*choices));
        platform::setMessageObserver(previous);
    }
    return form;
}
