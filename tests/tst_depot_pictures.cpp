// Pictures of the depot window for a person to look at, beside the pages'
// (tst_pictures): set WIZARD_PICTURES_DIR to a folder and the window is
// written there as a PNG in each state: listed, filtered, a damaged row's
// finding, a row that cannot be read, an empty depot, a path that is no depot.
#include "testsupport.h"
#include "sample_chargers.h"

#include "app/depot_window.h"
#include "core/config_file.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QAccessible>
#include <QTest>

// Each depot is built on disk first, then a real window is opened on it, waited for until its
// listing ends, driven through its widgets and grabbed. The two tests share one scratch folder and
// stay apart by using different names in it. The pictures are compared with nothing and are
// skipped without the environment variable; the accessible names are checked on every run.
class DepotPicturesTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch_;

    // The name is set into the file's, so "1-listed" becomes depot-1-listed.png, and the leading
    // digit keeps the pictures in the order they were taken. A failed QVERIFY here leaves only
    // this helper: the test is marked failed and goes on to the next picture.
    static void save(QWidget &window, const QString &folder, const QString &name)
    {
        QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("depot-%1.png").arg(name))));
    }

    // The spy sees only signals sent after it is made, so a listing that is already over must not
    // be waited for: the wait would run its full 20 seconds and fail.
    static void waitListed(DepotWindow &window)
    {
        if (window.reading()) {
            QSignalSpy listed(&window, &DepotWindow::listed);
            QVERIFY(listed.wait(20000));
        }
    }

private slots:
    void everyState()
    {
        const QString folder = qEnvironmentVariable("WIZARD_PICTURES_DIR");
        if (folder.isEmpty())
            QSKIP("WIZARD_PICTURES_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        // Stands before the windows, so it is destroyed after them; the window on the missing
        // folder gives a message that nothing here checks.
        MessageLog log;
        const QString depot = scratch_.filePath(QStringLiteral("depot"));
        int n = 0;
        for (const auto &[what, choices] : sampleChargers()) {
            // The number is raised before it is used and padded to two digits, so the first sample
            // is bay-01 and rows sorted by name follow the samples' order.
            const QString charger = QStringLiteral("%1/bay-%2").arg(depot).arg(++n, 2, 10, QLatin1Char('0'));
            QVERIFY(QDir().mkpath(charger));
            QFile file(charger + QStringLiteral("/NorvoEVSEConfig"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // n already counts this charger, so the third, bay-03, gets the line that damages it.
            // The file is closed at the end of each turn, before any window reads it.
            file.write(composeConfigFile(choices) + (n == 3 ? QByteArray("Garbage line\r\n") : QByteArray()));
        }
        // A folder where the configuration file should be gives a row that cannot be read, and the
        // number 99 puts it last.
        QVERIFY(QDir().mkpath(depot + QStringLiteral("/bay-99/NorvoEVSEConfig")));
        QVERIFY(QFile::link(depot + QStringLiteral("/bay-01"), depot + QStringLiteral("/bay-98")));

        DepotWindow window(depot);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        waitListed(window);
        save(window, folder, QStringLiteral("1-listed"));
        // Row 2 counts from zero and is bay-03, the damaged one.
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(2, 0));
        save(window, folder, QStringLiteral("2-damaged-selected"));
        window.chargerTable->setCurrentIndex(window.chargerTable->model()->index(window.chargerTable->model()->rowCount() - 1, 0));
        save(window, folder, QStringLiteral("3-unreadable-selected"));
        QTest::keyClicks(window.filterEdit, QStringLiteral("OCPP"));
        save(window, folder, QStringLiteral("4-filtered"));

        const QString empty = scratch_.filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        DepotWindow none(empty);
        none.show();
        QVERIFY(QTest::qWaitForWindowExposed(&none));
        waitListed(none);
        save(none, folder, QStringLiteral("5-empty"));
        // This folder is never created, so the window has a path with nothing behind it.
        DepotWindow missing(scratch_.filePath(QStringLiteral("missing")));
        missing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&missing));
        waitListed(missing);
        save(missing, folder, QStringLiteral("6-no-depot"));
    }

    // What a screen reader is told: the table, its headers and every button by name.
    void accessibleNames()
    {
        // An empty depot is enough, since the names and headers asked for do not depend on its
        // rows.
        const QString depot = scratch_.filePath(QStringLiteral("names"));
        QVERIFY(QDir().mkpath(depot));
        DepotWindow window(depot);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        waitListed(window);
        // An object without an accessible interface gives an empty name, which then fails the
        // comparison instead of crashing the test.
        const auto nameOf = [](QObject *object) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
            return face ? face->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nameOf(window.chargerTable), QStringLiteral("Chargers"));
        QCOMPARE(nameOf(window.filterEdit), QStringLiteral("Filter"));
        QStringList buttons;
        // The casts give the braced list one element type, without which the loop could not deduce
        // it.
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(window.openButton),
                                        static_cast<QAbstractButton *>(window.newChargerButton),
                                        static_cast<QAbstractButton *>(window.checkButton),
                                        static_cast<QAbstractButton *>(window.exportButton),
                                        static_cast<QAbstractButton *>(window.importButton)})
            buttons << nameOf(button);
        QCOMPARE(buttons, QStringList({"Open", "New charger from this one", "Check", "Export sheet", "Import sheet"}));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window.chargerTable);
        // Checked before the loop below, which uses the table interface without asking again.
        QVERIFY(table && table->tableInterface());
        QStringList headers;
        for (int c = 0; c < table->tableInterface()->columnCount(); ++c)
            headers << window.chargerTable->model()->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        QCOMPARE(headers, QStringList({"Name", "Network", "Addressing", "Authentication", "Backend", "RFID", "Current",
                                       "Time", "State"}));
    }
};

QTEST_MAIN(DepotPicturesTest)
#include "tst_depot_pictures.moc"
