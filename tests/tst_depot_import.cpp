// The depot window's "Import sheet…" through its real widgets: the plan it
// shows before anything is written, Apply by mouse and by keyboard, Cancel
// while it writes, and the sheets it cannot apply.
#include "app/depot_import.h"
#include "file_tree.h"
#include "fleet_sheet.h"
#include "storage/folder_access.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plan's lines as the tree shows them, one per item, indented by depth.
QStringList shownPlan(const QTreeWidget &tree)
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

} // namespace

class DepotImportTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString depot_;
    QString sheet_;

    // A depot of bay-1 (SSID One) and bay-2 (SSID Two), as --fleet wrote it.
    void writeDepot()
    {
        QVERIFY(QDir(depot_).removeRecursively() || !QFileInfo::exists(depot_));
        QVERIFY(writeFile(depot_ + "/bay-1/NorvoEVSEConfig", openWifiFile("One")));
        QVERIFY(writeFile(depot_ + "/bay-2/NorvoEVSEConfig", openWifiFile("Two")));
    }

    // The dialog on the sheet, once its plan is shown.
    std::unique_ptr<DepotImportDialog> planned(const QByteArray &sheet)
    {
        [&] { QVERIFY(writeFile(sheet_, sheet)); }();
        auto dialog = std::make_unique<DepotImportDialog>(depot_, sheet_);
        dialog->show();
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QTRY_VERIFY(!progress(*dialog)->isVisible());
        }();
        return dialog;
    }

    static QTreeWidget *tree(const DepotImportDialog &dialog) { return dialog.findChild<QTreeWidget *>("importPlan"); }
    static QPushButton *apply(const DepotImportDialog &dialog) { return dialog.findChild<QPushButton *>("importApply"); }
    static QPushButton *cancel(const DepotImportDialog &dialog) { return dialog.findChild<QPushButton *>("importCancel"); }
    static QProgressBar *progress(const DepotImportDialog &dialog)
    {
        return dialog.findChild<QProgressBar *>("importProgress");
    }
    static QString summary(const DepotImportDialog &dialog)
    {
        return dialog.findChild<QLabel *>("importSummary")->text();
    }

private slots:
    void init()
    {
        depot_ = folder_.filePath("depot");
        sheet_ = folder_.filePath("chargers.csv");
        writeDepot();
    }

    void everyControlIsNamed();
    void appliesThePlanShown_data();
    void appliesThePlanShown();
    void cannotApply_data();
    void cannotApply();
    void anotherWritersChangeIsKept_data();
    void anotherWritersChangeIsKept();
    void cancelWhileWritingChangesNothing();
    void cancelBeforeApplyingChangesNothing();
    void cancelWhileCheckingCloses();
};

void DepotImportTest::everyControlIsNamed()
{
    const auto dialog = planned(kHeader + '\n' + openWifiRow("bay-1", "One"));
    const QList<QWidget *> controls{tree(*dialog), apply(*dialog), cancel(*dialog), progress(*dialog),
                                    dialog->findChild<QLabel *>("importSummary")};
    for (QWidget *control : controls) {
        QVERIFY(control);
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

void DepotImportTest::appliesThePlanShown_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

// The plan lists each charger in its group, a changed one with its answer
// old → new, and nothing is written until Apply writes it all.
void DepotImportTest::appliesThePlanShown()
{
    QFETCH(bool, byKeyboard);
    const Tree before = treeOf(depot_);
    const auto dialog =
        planned(kHeader + '\n' + openWifiRow("bay-1", "One") + openWifiRow("bay-2", "Other") + openWifiRow("bay-3", "Three"));
    QCOMPARE(shownPlan(*tree(*dialog)), (QStringList{
                                            "Added: 1",
                                            "  row 4 (bay-3)",
                                            "Changed: 1",
                                            "  row 3 (bay-2)",
                                            "    Wi-Fi SSID: Two → Other",
                                            "Unchanged: 1",
                                            "  row 2 (bay-1)",
                                            "Refused: 0",
                                        }));
    QVERIFY(summary(*dialog).startsWith("1 added, 1 changed, 1 unchanged, 0 refused."));
    QCOMPARE(treeOf(depot_), before);  // shown, not written
    QVERIFY(apply(*dialog)->isEnabled());
    if (byKeyboard) {
        QTest::keyClick(dialog.get(), Qt::Key_Return);  // Apply is the default button
    } else {
        QTest::mouseClick(apply(*dialog), Qt::LeftButton);
    }
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(dialog->depotChanged());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(readFile(depot_ + "/bay-1/NorvoEVSEConfig"), openWifiFile("One"));
    QCOMPARE(readFile(depot_ + "/bay-2/NorvoEVSEConfig"), openWifiFile("Other"));
    QCOMPARE(readFile(depot_ + "/bay-3/NorvoEVSEConfig"), openWifiFile("Three"));
    QVERIFY(!QFileInfo::exists(depot_ + "/" + files::kDepotLockName));
}

void DepotImportTest::cannotApply_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("shown");  // among the plan's lines
    QTest::addColumn<QStringList>("hidden");  // in none of them

    QTest::newRow("refused row") << kHeader + '\n' + openWifiRow("bay-3", "Three") + "bay-4,Maybe,Wi-Fi,DHCP,None,x\n"
                                 << QStringList{"Refused: 1", "  row 3 (bay-4)",
                                                "    column \"RFID\" = \"Maybe\": not one of \"Yes\" or \"No\""}
                                 << QStringList{};
    QTest::newRow("refused header") << QByteArray("Name,Colour\nbay-3,red\n")
                                    << QStringList{"Sheet refused"} << QStringList{"Added: 0"};
    QTest::newRow("nothing changes") << kHeader + '\n' + openWifiRow("bay-1", "One") + openWifiRow("bay-2", "Two")
                                     << QStringList{"Unchanged: 2"} << QStringList{};
    QTest::newRow("secret refused") << kSecretHeader + '\n' + secretRow("bay-5", "PassPhrase5") + secretRow("bay-6", "")
                                    << QStringList{"Added: 1", "Refused: 1"} << QStringList{"PassPhrase5"};
}

// A plan that changes nothing, or that the fleet would refuse, is shown and
// cannot be applied; the depot stays as it was.
void DepotImportTest::cannotApply()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    const Tree before = treeOf(depot_);
    const auto dialog = planned(sheet);
    const QStringList lines = shownPlan(*tree(*dialog));
    for (const QString &line : shown)
        QVERIFY2(lines.contains(line) || lines.filter(line).size() > 0, qPrintable(lines.join(u'\n')));
    for (const QString &text : hidden)
        QVERIFY2(lines.filter(text).isEmpty(), qPrintable(lines.join(u'\n')));
    QVERIFY(!apply(*dialog)->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QTest::mouseClick(apply(*dialog), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->depotChanged());
    QCOMPARE(treeOf(depot_), before);
}

// Cancel while the files are written: the depot is left as it was. Another
// writer holds the depot's lock meanwhile, so that Cancel comes before the
// batch can put anything in place.
void DepotImportTest::anotherWritersChangeIsKept_data()
{
    QTest::addColumn<QString>("charger");
    QTest::newRow("a changed charger's file changed") << "bay-2";
    QTest::newRow("an added charger's file made") << "bay-3";
}

// Between the plan shown and Apply, another writer (a window's Save on the
// same depot) writes a file the plan replaces: Apply writes nothing, and
// that writer's file stays as it wrote it.
void DepotImportTest::anotherWritersChangeIsKept()
{
    QFETCH(QString, charger);
    const auto dialog = planned(kHeader + '\n' + openWifiRow("bay-1", "One") + openWifiRow("bay-2", "Other")
                                + openWifiRow("bay-3", "Three"));
    QVERIFY(apply(*dialog)->isEnabled());
    const QString file = depot_ + "/" + charger + "/NorvoEVSEConfig";
    QVERIFY(writeFile(file, openWifiFile("Theirs")));
    const Tree before = treeOf(depot_);
    QTest::mouseClick(apply(*dialog), Qt::LeftButton);
    QTRY_VERIFY(!progress(*dialog)->isVisible());
    QVERIFY(dialog->isVisible());
    QVERIFY2(summary(*dialog).startsWith("A charger's file changed since the sheet was checked: nothing was written."),
             qPrintable(summary(*dialog)));
    QVERIFY2(shownPlan(*tree(*dialog)).join('\n').contains(charger + "/NorvoEVSEConfig changed since it was shown"),
             qPrintable(shownPlan(*tree(*dialog)).join('\n')));
    QVERIFY(!dialog->depotChanged());
    QCOMPARE(treeOf(depot_), before);
    QCOMPARE(readFile(file), openWifiFile("Theirs"));
}

void DepotImportTest::cancelWhileWritingChangesNothing()
{
    const Tree before = treeOf(depot_);
    const auto dialog = planned(kHeader + '\n' + openWifiRow("bay-1", "Changed") + openWifiRow("bay-2", "Changed")
                                + openWifiRow("bay-3", "New"));
    QString why;
    files::Descriptor depot = files::openNamedFolder(depot_, why);
    QVERIFY2(depot.valid(), qPrintable(why));
    files::DepotLock lock = files::lockDepot(depot.get(), why);
    QVERIFY2(lock.held(), qPrintable(why));
    QTest::mouseClick(apply(*dialog), Qt::LeftButton);
    QVERIFY(progress(*dialog)->isVisible());
    QVERIFY(!apply(*dialog)->isEnabled());
    QTest::qWait(200);  // the batch waits for the lock
    QTest::mouseClick(cancel(*dialog), Qt::LeftButton);
    lock.release();
    QTRY_VERIFY(!progress(*dialog)->isVisible());
    QVERIFY(dialog->isVisible());
    QCOMPARE(summary(*dialog), QStringLiteral("Cancelled: nothing was written; the depot is as it was."));
    QVERIFY(!dialog->depotChanged());
    QCOMPARE(treeOf(depot_), before);
    QVERIFY(apply(*dialog)->isEnabled());  // and may be applied after all
}

void DepotImportTest::cancelBeforeApplyingChangesNothing()
{
    const Tree before = treeOf(depot_);
    const auto dialog = planned(kHeader + '\n' + openWifiRow("bay-3", "New"));
    QTest::mouseClick(cancel(*dialog), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(treeOf(depot_), before);
}

// Cancel while a long sheet is checked: the work stops and the dialog closes.
void DepotImportTest::cancelWhileCheckingCloses()
{
    QByteArray sheet = kHeader + '\n';
    for (int i = 0; i < 20000; ++i)
        sheet += openWifiRow("bay-" + QByteArray::number(i), "S");
    QVERIFY(writeFile(sheet_, sheet));
    const Tree before = treeOf(depot_);
    DepotImportDialog dialog(depot_, sheet_);
    dialog.show();
    QVERIFY(progress(dialog)->isVisible());
    QVERIFY(!apply(dialog)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(tree(dialog)->topLevelItemCount(), 0);  // no plan was shown
    QCOMPARE(treeOf(depot_), before);
}

QTEST_MAIN(DepotImportTest)
#include "tst_depot_import.moc"
