// The depot window through its real widgets: the rows a depot's chargers
// give (the damaged, the unreadable and the linked among them), sorting,
// the filter, opening a charger in the wizard and saving it, a new charger
// from another's choices, Check, and the exported sheet.
#include "testsupport.h"
#include "sample_chargers.h"

#include "app/depot_window.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "core/config_file.h"
#include "core/reading_back.h"
#include "storage/folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QUrl>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {

const QString kPassPhrase = QStringLiteral("Depot-Key-2024");  // the worked example's

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types into the dialog's line edit and presses Enter.
void answerWith(QWidget *dialog, const QString &text);

// Answers the modal dialogs that ask for a text, one answer each, in turn.
void answerInTurn(QStringList answers)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answers]() mutable {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answerWith(modal, answers.takeFirst());
            if (answers.isEmpty()) {
                timer->stop();
                timer->deleteLater();
            }
        }
    });
    timer->start();
}

// Types into the dialog's line edit and presses Enter.
void answerWith(QWidget *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The texts of the rows the table shows, each row's cells joined by " | ".
QStringList shownRows(const QTableView *table)
{
    QStringList rows;
    const QAbstractItemModel *model = table->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QStringList shownNames(const QTableView *table)
{
    QStringList names;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        names << table->model()->index(r, DepotModel::ColumnName).data().toString();
    return names;
}

void clickHeader(QTableView *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// Export sheet… as a user goes through it: the button, then, once the file
// dialog is the active window with the focus in its file name, the name
// typed there and Return. (QFileDialog::selectFile leaves a name field that
// has the focus alone, so a name set before the dialog was active was
// lost once it was, and Save stayed disabled.) Whatever box is still open
// after 20 s is cancelled, so that a step that fails, or a box nobody
// answers, fails the test instead of leaving it waiting.
void exportThroughTheDialog(QAbstractButton *exportButton, const QString &typed)
{
    bool typedIn = false;
    bool leftOpen = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&leftOpen] {
        for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
            leftOpen = true;
            QApplication::activeModalWidget()->close();
        }
    });
    // Tied to the watchdog: without a dialog, nothing is typed after this returns.
    QTimer::singleShot(0, &watchdog, [&] {
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY(dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QWidget *field = QApplication::focusWidget();
        QVERIFY(field);
        QCOMPARE(field->objectName(), QStringLiteral("fileNameEdit"));
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        typedIn = !dialog->isVisible();
    });
    watchdog.start(20000);
    click(exportButton);
    QVERIFY2(!leftOpen, "a box was left open");
    QVERIFY2(typedIn, "Return in the file name did not accept it");
}

// The wizard window on screen, if any.
TForm1 *shownWizard()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *wizard = dynamic_cast<TForm1 *>(top); wizard && wizard->isVisible())
            return wizard;
    return nullptr;
}

bool waitListed(DepotWindow &window)
{
    if (!window.reading())
        return true;
    QSignalSpy listed(&window, &DepotWindow::listed);
    return listed.wait(20000);
}

// Export sheet… from a window on `depot`, through its dialog: whether the
// window reports the sheet written, and the one message it gives.
void exportFromWindow(const QString &depot, const QString &typed, MessageLog &log, bool &written, QString &said)
{
    DepotWindow window(depot);
    window.show();
    QVERIFY(waitListed(window));
    QSignalSpy done(&window, &DepotWindow::sheetWritten);
    exportThroughTheDialog(window.exportButton, typed);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(done.wait(20000));
    written = done.first().first().toBool();
    const QStringList texts = log.takeTexts();
    QCOMPARE(texts.size(), 1);
    said = texts[0];
}

// Goes through the wizard's pages to Finish and saves.
void saveThroughThePages(TForm1 *form)
{
    for (int step = 0; step < 4 && form->PageControl->currentWidget()->objectName() != u"End_TabSheet"; ++step)
        click(form->Next_btn);
    click(form->Save_btn);
}

} // namespace

class DepotWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    QString depot_;

    QString chargerFile(const QString &name) const { return depot_ + u'/' + name + QStringLiteral("/NorvoEVSEConfig"); }

    void addCharger(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(depot_ + u'/' + name));
        writeFile(chargerFile(name), bytes);
    }

private slots:
    // A depot of every kind of entry: two sound chargers on either network
    // and backend, a damaged one, one whose file is a folder, one whose
    // folder is a link, and what is no charger (a folder without a file, a
    // file).
    void init()
    {
        depot_ = scratch_.filePath(QStringLiteral("depot"));
        QDir(depot_).removeRecursively();
        QVERIFY(QDir().mkpath(depot_));
        const auto samples = sampleChargers();
        addCharger(QStringLiteral("bay-01"), composeConfigFile(workedExampleChoices()));
        addCharger(QStringLiteral("bay-02"), composeConfigFile(samples[1].second));
        addCharger(QStringLiteral("bay-03"), composeConfigFile(workedExampleChoices()) + "Garbage line\r\n");
        QVERIFY(QDir().mkpath(chargerFile(QStringLiteral("bay-04"))));
        QVERIFY(QFile::link(depot_ + QStringLiteral("/bay-01"), depot_ + QStringLiteral("/bay-05")));
        QVERIFY(QDir().mkpath(depot_ + QStringLiteral("/notes")));
        writeFile(depot_ + QStringLiteral("/readme.txt"), "not a charger\n");
    }

    void rows()
    {
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        const QStringList rows = shownRows(window.chargerTable);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], QStringLiteral("bay-01 | Wi-Fi DepotNet | static 192.168.10.20 | SNMP backend | "
                                         "SNMP traps to 192.168.10.5:162 | Yes | 32 A | 8 h | sound"));
        QCOMPARE(rows[1], QStringLiteral("bay-02 | 3G Carrier, APN internet |  | OCPP backend | "
                                         "OCPP wss://cs.example/ocpp, charge box Norvo Charging Station | Yes |  |  | sound"));
        QVERIFY2(rows[2].startsWith(u"bay-03 | Wi-Fi DepotNet") && rows[2].endsWith(u"| 2 findings"), qPrintable(rows[2]));
        QVERIFY2(rows[3].startsWith(u"bay-04 |") && rows[3].contains(u"cannot be read: "), qPrintable(rows[3]));
        QVERIFY2(rows[4].endsWith(u"cannot be read: its folder is a link, which is not followed"), qPrintable(rows[4]));
        // The first finding is the row's tooltip.
        const QModelIndex damaged = window.chargerTable->model()->index(2, DepotModel::ColumnState);
        QVERIFY2(damaged.data(Qt::ToolTipRole).toString().startsWith(u"NorvoEVSEConfig:"),
                 qPrintable(damaged.data(Qt::ToolTipRole).toString()));
        QVERIFY(!rows.join(u'\n').contains(kPassPhrase));
        QCOMPARE(window.statusLabel->text(), QStringLiteral("5 chargers: 2 sound, 1 with findings, 2 could not be read"));
    }

    // The header sorts by its column, the state from sound to unreadable;
    // a second click turns the order round.
    void sorting()
    {
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        clickHeader(window.chargerTable, DepotModel::ColumnName);
        QCOMPARE(shownNames(window.chargerTable),
                 QStringList({"bay-05", "bay-04", "bay-03", "bay-02", "bay-01"}));
        clickHeader(window.chargerTable, DepotModel::ColumnState);
        QCOMPARE(shownNames(window.chargerTable).mid(0, 3), QStringList({"bay-01", "bay-02", "bay-03"}));
        clickHeader(window.chargerTable, DepotModel::ColumnState);
        QCOMPARE(shownNames(window.chargerTable).last(), QStringLiteral("bay-01"));
        clickHeader(window.chargerTable, int(DepotModel::ColumnFirstValue) + int(ValueNetwork));
        QCOMPARE(shownNames(window.chargerTable).first().left(4), QStringLiteral("bay-"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a name") << "bay-03" << QStringList{"bay-03"};
        QTest::newRow("a value, in another case") << "carrier" << QStringList{"bay-02"};
        QTest::newRow("a state") << "link" << QStringList{"bay-05"};
        QTest::newRow("an address") << "192.168.10.20" << QStringList{"bay-01", "bay-03"};
        QTest::newRow("a pass phrase is never shown, nor found") << kPassPhrase << QStringList{};
    }

    void filter()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitListed(window));
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);  // the filter's label
        QVERIFY(window.filterEdit->hasFocus());
        QTest::keyClicks(window.filterEdit, typed);
        QCOMPARE(shownNames(window.chargerTable), shown);
        QTest::keyClick(window.filterEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.filterEdit, Qt::Key_Backspace);
        QCOMPARE(window.chargerTable->model()->rowCount(), 5);
    }

    // Keyboard alone: to the table, down to a charger, Enter opens it in
    // the wizard on its file; its Save writes the file, and the row shows
    // the charger as saved once the wizard closes.
    void openAndSave()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitListed(window));
        window.filterEdit->setFocus();
        QTest::keyClick(window.filterEdit, Qt::Key_Tab);
        QVERIFY(window.chargerTable->hasFocus());
        QTest::keyClick(window.chargerTable, Qt::Key_Down);  // bay-02
        QTest::keyClick(window.chargerTable, Qt::Key_Return);
        TForm1 *form = nullptr;
        QTRY_VERIFY(form = shownWizard());
        QCOMPARE(form->windowFilePath(), QFileInfo(chargerFile("bay-02")).absoluteFilePath());
        QCOMPARE(form->Choices().operator3G, QStringLiteral("Carrier"));
        // The charger moves to a new operator.
        form->BuildAllPages();
        form->FieldControlsOf[Field3GOperator].edit->setText(QStringLiteral("Other Carrier"));
        saveThroughThePages(form);
        QCOMPARE(log.takeTexts(), QStringList{"Save configuration file success!!"});
        QVERIFY(contentsOf(chargerFile("bay-02")).contains("Other Carrier"));
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY2(shownRows(window.chargerTable)[1].contains(u"3G Other Carrier"), qPrintable(shownRows(window.chargerTable)[1]));
    }

    // Rows that cannot be opened say why and open nothing.
    void unreadableRowsDoNotOpen()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(4, 0));
        QVERIFY(!window.openButton->isEnabled());
        QTest::keyClick(window.chargerTable, Qt::Key_Return);
        QCOMPARE(log.takeTexts(), QStringList{"bay-05 cannot be opened: cannot be read: its folder is a "
                                              "link, which is not followed"});
    }

    // A new charger from another: a name the charger-name rules refuse is
    // asked again with their message; the wizard opens on a copy of the
    // choices, and nothing is written before Save.
    void newCharger()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitListed(window));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(0, 0));  // bay-01
        answerInTurn({QStringLiteral("bay/6"), QStringLiteral("BAY-01"), QStringLiteral("bay-06")});
        click(window.newChargerButton);
        const QStringList refusals = log.takeTexts();
        QCOMPARE(refusals.size(), 2);
        QVERIFY2(refusals[0].startsWith(u"\"bay/6\" cannot name a charger: "), qPrintable(refusals[0]));
        QVERIFY2(refusals[1].startsWith(u"\"BAY-01\" cannot name a charger: the depot has a charger \"bay-01\""),
                 qPrintable(refusals[1]));
        TForm1 *form = shownWizard();
        QVERIFY(form);
        QCOMPARE(form->windowFilePath(), QFileInfo(chargerFile("bay-06")).absoluteFilePath());
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
    }

    void newChargerSaved()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitListed(window));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(0, 0));  // bay-01
        answerInTurn({QStringLiteral("bay-06")});
        TForm1 *form = window.newChargerFromCurrent();
        QVERIFY(form);
        QVERIFY(QFileInfo(depot_ + QStringLiteral("/bay-06")).isDir());
        QVERIFY(!QFileInfo::exists(chargerFile("bay-06")));
        QCOMPARE(form->Choices(), choicesFromStart(workedExampleChoices()));
        saveThroughThePages(form);
        QCOMPARE(contentsOf(chargerFile("bay-06")), composeConfigFile(workedExampleChoices()));
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
        const int place = window.model().find("bay-06");
        QVERIFY(place >= 0);
        QCOMPARE(stateText(window.model().row(place)), QStringLiteral("sound"));
    }

    // A new charger closed without Save leaves no folder behind.
    void newChargerNotSaved()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(1, 0));
        answerInTurn({QStringLiteral("bay-07")});
        TForm1 *form = window.newChargerFromCurrent();
        QVERIFY(form);
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!QFileInfo::exists(depot_ + QStringLiteral("/bay-07")));
        QCOMPARE(window.model().find("bay-07"), -1);
    }

    // Check reads the depot again: a file changed on disk shows its new state.
    void check()
    {
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        writeFile(chargerFile("bay-01"), composeConfigFile(workedExampleChoices()) + "Another garbage line\r\n");
        click(window.checkButton);
        QVERIFY(waitListed(window));
        QVERIFY2(shownRows(window.chargerTable)[0].endsWith(u"2 findings"), qPrintable(shownRows(window.chargerTable)[0]));
    }

    // What cannot be listed says why; what holds no charger says so.
    void unlistable_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::newRow("missing") << "missing" << "cannot be listed: there is no folder" << "there is no folder";
        QTest::newRow("a file") << "file"
                                << "cannot be listed: %1 is a file, not a depot: a depot is a folder that holds one "
                                   "folder per charger, each with its NorvoEVSEConfig"
                                << "is a file, not a depot";
        QTest::newRow("an empty folder") << "empty" << "" << "No folder in %1 holds a NorvoEVSEConfig: there are no chargers to list.";
        QTest::newRow("a folder without chargers")
            << "no chargers" << "" << "No folder in %1 holds a NorvoEVSEConfig: there are no chargers to list.";
    }

    void unlistable()
    {
        QFETCH(QString, made);
        QFETCH(QString, message);
        QFETCH(QString, status);
        MessageLog log;
        const QString path = scratch_.filePath(QStringLiteral("other"));
        QDir(path).removeRecursively();
        QFile::remove(path);
        if (made == u"file")
            writeFile(path, composeConfigFile(workedExampleChoices()));
        if (made == u"empty" || made == u"no chargers")
            QVERIFY(QDir().mkpath(path));
        if (made == u"no chargers") {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/bay-01")));
            writeFile(path + QStringLiteral("/NorvoEVSEConfig"), composeConfigFile(workedExampleChoices()));
        }
        DepotWindow window(path);
        window.show();
        QVERIFY(waitListed(window));
        QCOMPARE(window.chargerTable->model()->rowCount(), 0);
        const QStringList said = log.takeTexts();
        if (message.isEmpty()) {
            QCOMPARE(said, QStringList());
        } else {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].contains(QString(message).replace(QStringLiteral("%1"), path)), qPrintable(said[0]));
        }
        QVERIFY2(window.statusLabel->text().contains(QString(status).replace(QStringLiteral("%1"), path)), qPrintable(window.statusLabel->text()));
        QVERIFY(!window.exportButton->isEnabled());
        QVERIFY(!window.openButton->isEnabled());
    }

    // A file changed by another program after it was listed: opening it
    // reads it anew, and its row says it changed.
    void changedWhileListed()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        WizardChoices moved = workedExampleChoices();
        moved.wifiSsid = QStringLiteral("NewNet");
        writeFile(chargerFile("bay-01"), composeConfigFile(moved));
        window.chargerTable->setFocus();
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(0, 0));
        QTest::keyClick(window.chargerTable, Qt::Key_Return);
        const QStringList row = shownRows(window.chargerTable);
        QVERIFY2(row[0].startsWith(u"bay-01 | Wi-Fi NewNet") && row[0].endsWith(u"| changed since listed; sound"),
                 qPrintable(row[0]));
        TForm1 *form = shownWizard();
        QVERIFY(form);
        QCOMPARE(form->Choices().wifiSsid, QStringLiteral("NewNet"));
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(shownRows(window.chargerTable)[0].endsWith(u"| sound"));
    }

    // A charger's folder swapped for a link while its wizard is open: Save
    // writes nowhere, through no link, and its row says what stands there.
    void folderSwappedForLink()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(0, 0));
        TForm1 *form = window.openCurrentCharger();
        QVERIFY(form);
        const QByteArray linkedTo = contentsOf(chargerFile("bay-02"));
        QVERIFY(QDir(depot_).rename(QStringLiteral("bay-01"), QStringLiteral("bay-01-old")));
        QVERIFY(QFile::link(depot_ + QStringLiteral("/bay-02"), depot_ + QStringLiteral("/bay-01")));
        saveThroughThePages(form);
        QCOMPARE(log.takeTexts(), QStringList{"Create configuration file failed!!"});
        QCOMPARE(contentsOf(chargerFile("bay-02")), linkedTo);
        QCOMPARE(contentsOf(chargerFile("bay-01-old")), composeConfigFile(workedExampleChoices()));
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY2(shownRows(window.chargerTable)[0].endsWith(u"cannot be read: its folder is a link, which is not followed"),
                 qPrintable(shownRows(window.chargerTable)[0]));
    }

    // A depot another writer holds: the new charger's folder waits for the
    // lock while the window goes on drawing, then says who holds it and
    // creates nothing.
    void lockHeldByAnotherWriter()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        QString why;
        const files::Descriptor depot = files::openNamedFolder(depot_, why);
        const files::DepotLock held = files::lockDepot(depot.get(), why);
        QVERIFY2(held.held(), qPrintable(why));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(0, 0));
        answerInTurn({QStringLiteral("bay-08")});
        int ticks = 0;
        QTimer ticking;
        connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(100);
        QVERIFY(!window.newChargerFromCurrent());
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        const QStringList said = log.takeTexts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith(u"Cannot create the folder bay-08 in ") && said[0].contains(u"another fleet run is writing there"),
                 qPrintable(said[0]));
        QVERIFY(!QFileInfo::exists(depot_ + QStringLiteral("/bay-08")));
    }

    // A folder dropped on the window is listed in its place; a file
    // dropped says it is none and keeps the depot listed.
    void dropped()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        const auto drop = [&](const QString &path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropping(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &dropping);
        };
        drop(depot_ + QStringLiteral("/readme.txt"));
        const QStringList said = log.takeTexts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(u"is a file, not a depot"), qPrintable(said[0]));
        QCOMPARE(window.chargerTable->model()->rowCount(), 5);
        const QString other = scratch_.filePath(QStringLiteral("dropped"));
        QDir(other).removeRecursively();
        QVERIFY(QDir().mkpath(other + QStringLiteral("/bay-77")));
        writeFile(other + QStringLiteral("/bay-77/NorvoEVSEConfig"), composeConfigFile(workedExampleChoices()));
        drop(other);
        QVERIFY(waitListed(window));
        QCOMPARE(shownNames(window.chargerTable), QStringList{"bay-77"});
        QCOMPARE(window.depotPath(), other);
    }

    // A double click opens the row's charger, as Enter does.
    void doubleClickOpens()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(waitListed(window));
        const QRect cell = window.chargerTable->visualRect(window.chargerTable->model()->index(1, 0));
        // The first click of the two, then the second that the toolkit tells as double.
        QTest::mouseClick(window.chargerTable->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(window.chargerTable->viewport(), Qt::LeftButton, {}, cell.center());
        TForm1 *form = nullptr;
        QTRY_VERIFY(form = shownWizard());
        QCOMPARE(form->windowFilePath(), QFileInfo(chargerFile("bay-02")).absoluteFilePath());
        QSignalSpy closed(&window, &DepotWindow::chargerClosed);
        form->close();
        QTRY_COMPARE(closed.size(), 1);
    }

    // The wheel over the table, over its rows or its column headers,
    // scrolls a depot too long for the window, down and back up, and
    // leaves the chosen row and the order as they were.
    void wheelScrolls_data()
    {
        QTest::addColumn<bool>("overHeaders");
        QTest::newRow("over the rows") << false;
        QTest::newRow("over the column headers") << true;
    }

    void wheelScrolls()
    {
        QFETCH(bool, overHeaders);
        for (int i = 100; i < 300; ++i)
            addCharger(QStringLiteral("bay-%1").arg(i), composeConfigFile(workedExampleChoices()));
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(waitListed(window));
        QTableView *table = window.chargerTable;
        clickHeader(table, DepotModel::ColumnName);  // from Z to A
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        const QStringList order = shownNames(table);
        const QRect third = table->visualRect(table->model()->index(2, DepotModel::ColumnName));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());
        const QString chosen = order[2];
        const auto chosenNames = [table] {
            QStringList names;
            for (const QModelIndex &row : table->selectionModel()->selectedRows(DepotModel::ColumnName))
                names << row.data().toString();
            return names;
        };
        QCOMPARE(chosenNames(), QStringList{chosen});
        QScrollBar *scroll = table->verticalScrollBar();
        QCOMPARE(scroll->value(), 0);
        QVERIFY2(scroll->maximum() > 0, "the depot fits the window: nothing to scroll");
        QWidget *under = overHeaders ? static_cast<QWidget *>(table->horizontalHeader()) : table->viewport();
        const QPoint at = under->mapTo(&window, QPoint(under->width() / 2, under->height() / 2));
        turnWheel(&window, at, -3);  // towards the user: down the list
        QVERIFY2(scroll->value() > 0, "the wheel did not scroll the table");
        QVERIFY(table->rowAt(0) > 0);
        QCOMPARE(chosenNames(), QStringList{chosen});
        QCOMPARE(table->currentIndex().data().toString(), chosen);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), int(DepotModel::ColumnName));
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(shownNames(table), order);
        turnWheel(&window, at, 3);
        QCOMPARE(scroll->value(), 0);
        QCOMPARE(chosenNames(), QStringList{chosen});
        QCOMPARE(shownNames(table), order);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab leave the table for the control after it
    // and the one before it in the window's tab order, as Tab and Shift+Tab
    // do; the chosen row stays chosen.
    void ctrlTabLeavesTheTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "openButton";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "filterEdit";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << "openButton";
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab)
                                        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "filterEdit";
    }

    void ctrlTabLeavesTheTable()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, focused);
        DepotWindow window(depot_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitListed(window));
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);  // the filter's label
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.chargerTable);
        QTest::keyClick(window.chargerTable, Qt::Key_Down);
        const QModelIndex chosen = window.chargerTable->currentIndex();
        QCOMPARE(chosen.row(), 1);
        QTest::keyClick(window.chargerTable, Qt::Key(key), modifiers);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(window.chargerTable->currentIndex(), chosen);
    }

    // Export asks where with the file dialog; cancelled, it writes nothing.
    void exportCancelled()
    {
        MessageLog log;
        DepotWindow window(depot_);
        window.show();
        QVERIFY(waitListed(window));
        bool asked = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            asked = true;
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        click(window.exportButton);
        QVERIFY(asked);
        QVERIFY(!window.reading());
        QCOMPARE(log.takeTexts(), QStringList());
    }

    // Export writes, to the file named in its dialog, what --to-fleet
    // writes, byte for byte; a name without a suffix is a workbook. Where
    // --to-fleet refuses, it says what --to-fleet says and writes nothing.
    void exportSheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("CSV") << "whole-depot.csv" << "whole-depot.csv";
        QTest::newRow("without a suffix: a workbook") << "whole-depot" << "whole-depot.xlsx";
        QTest::newRow("OpenDocument") << "whole-depot.ods" << "whole-depot.ods";
    }

    void exportSheet()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        MessageLog log;
        // In the folder the dialog starts in, beside the depot; named unlike
        // anything there, so that no completion pops up.
        const QString sheet = scratch_.filePath(written);
        const auto removeSheet = qScopeGuard([sheet] { QFile::remove(sheet); });
        QFile::remove(sheet);
        bool wrote = true;
        QString said;
        exportFromWindow(depot_, typed, log, wrote, said);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(wrote, false);
        QVERIFY2(said.contains(u"was not written") && said.contains(u"bay-05"), qPrintable(said));
        QVERIFY(!QFileInfo::exists(sheet));
        // Without the damaged, the unreadable and the linked charger.
        QDir(depot_ + QStringLiteral("/bay-03")).removeRecursively();
        QDir(depot_ + QStringLiteral("/bay-04")).removeRecursively();
        QFile::remove(depot_ + QStringLiteral("/bay-05"));
        exportFromWindow(depot_, typed, log, wrote, said);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(wrote, true);
        QVERIFY2(said.startsWith(QStringLiteral("Wrote ") + QDir::toNativeSeparators(sheet)), qPrintable(said));
        QTemporaryDir other;
        const QString expected = other.filePath(written);
        cli::ModeRequest request;
        request.input = depot_;
        request.output = expected;
        QCOMPARE(cli::runToFleet(request), 0);
        const QByteArray bytes = contentsOf(sheet);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, contentsOf(expected));
    }
};

QTEST_MAIN(DepotWindowTest)
#include "tst_depot_window.moc"
