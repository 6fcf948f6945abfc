// oskel-wizard --fleet --dry-run, run as a process: the plan it prints is
// what a real --fleet run then does to a copy of the same depot, and the
// dry run itself changes nothing.
#include "cliprocess.h"
#include "file_tree.h"
#include "fleet_sheet.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Names = QSet<QString>;

// The chargers of a plan's lines ("added: row 3 (bay-2)..."), by group.
QMap<QString, Names> plannedNames(const WizardRun &run)
{
    static const QRegularExpression line(QStringLiteral("^(added|changed|unchanged|refused): row \\d+ \\(([^)]*)\\)"));
    QMap<QString, Names> names;
    for (const QString &text : run.outLines()) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            names[match.captured(1)].insert(match.captured(2));
    }
    return names;
}

// The chargers whose file a run added or changed under a depot, and those
// it left as they were.
QMap<QString, Names> changedOnDisk(const Tree &before, const Tree &after)
{
    QMap<QString, Names> names;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String("/NorvoEVSEConfig")))
            continue;
        const QString name = it.key().section(u'/', 0, 0);
        names[!before.contains(it.key()) ? QStringLiteral("added")
              : before[it.key()] != it.value() ? QStringLiteral("changed")
                                                : QStringLiteral("unchanged")]
            .insert(name);
    }
    return names;
}

// The lines that name a sheet's row: the refused rows' problems.
QStringList rowProblems(const WizardRun &run)
{
    return run.errLines().filter(QRegularExpression(QStringLiteral("^after\\.csv: ")));
}

} // namespace

class FleetPlanTest : public QObject {
    Q_OBJECT

private slots:
    void planIsWhatTheFleetDoes_data();
    void planIsWhatTheFleetDoes();
    void sheetOfTheDepotChangesNothing_data();
    void sheetOfTheDepotChangesNothing();
};

void FleetPlanTest::planIsWhatTheFleetDoes_data()
{
    QTest::addColumn<QByteArray>("before");  // the sheet the depot was written from; empty: no depot yet
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("unchanged");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("told");      // on the plan's lines
    QTest::addColumn<QStringList>("untold");    // nowhere in its output

    const QByteArray two = kHeader + '\n' + openWifiRow("bay-1", "One") + openWifiRow("bay-2", "Two");
    QTest::newRow("new depot") << QByteArray() << two << 0 << QStringList{"bay-1", "bay-2"} << QStringList{}
                               << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("new chargers") << two << two + openWifiRow("bay-3", "Three") + openWifiRow("bay-4", "Four") << 0
                                  << QStringList{"bay-3", "bay-4"} << QStringList{} << QStringList{"bay-1", "bay-2"}
                                  << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("changed answer")
        << two << kHeader + '\n' + openWifiRow("bay-1", "One") + openWifiRow("bay-2", "Other") << 0 << QStringList{}
        << QStringList{"bay-2"} << QStringList{"bay-1"} << QStringList{}
        << QStringList{"changed: row 3 (bay-2): Wi-Fi SSID: Two -> Other"} << QStringList{};
    QTest::newRow("secret changed")
        << kSecretHeader + '\n' + secretRow("bay-1", "FirstSecret1") + secretRow("bay-2", "KeptSecret2")
        << kSecretHeader + '\n' + secretRow("bay-1", "SecondSecret1") + secretRow("bay-2", "KeptSecret2") << 0
        << QStringList{} << QStringList{"bay-1"} << QStringList{"bay-2"} << QStringList{}
        << QStringList{"changed: row 2 (bay-1): Wi-Fi security key: (hidden) -> (hidden)"}
        << QStringList{"FirstSecret1", "SecondSecret1", "KeptSecret2"};
    QTest::newRow("refused row")
        << two << two + openWifiRow("bay-3", "Three") + "bay-4,Maybe,Wi-Fi,DHCP,None,Four\n" << 1
        << QStringList{"bay-3"} << QStringList{} << QStringList{"bay-1", "bay-2"} << QStringList{"bay-4"}
        << QStringList{} << QStringList{};
    QByteArray many = two;
    QStringList manyRefused;
    for (int i = 0; i < 120; ++i) {  // past the 100 problems listed
        many += "bad-" + QByteArray::number(i) + ",Maybe,Wi-Fi,DHCP,None,x\n";
        manyRefused << QStringLiteral("bad-%1").arg(i);
    }
    QTest::newRow("many refused rows") << two << many << 1 << QStringList{} << QStringList{}
                                       << QStringList{"bay-1", "bay-2"} << manyRefused << QStringList{}
                                       << QStringList{};
    QTest::newRow("nothing changed") << two << two << 0 << QStringList{} << QStringList{}
                                     << QStringList{"bay-1", "bay-2"} << QStringList{} << QStringList{}
                                     << QStringList{};
}

// The dry run on one copy of a depot, then the real run on another: the
// plan names exactly the chargers the run adds, changes and leaves, the
// dry run changes nothing, and it refuses rows in the run's own words.
void FleetPlanTest::planIsWhatTheFleetDoes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, exitCode);
    QFETCH(QStringList, added);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, unchanged);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, told);
    QFETCH(QStringList, untold);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString work = folder.path();
    if (!before.isEmpty()) {
        QVERIFY(writeFile(folder.filePath("before.csv"), before));
        for (const char *copy : {"planned", "real"})
            QCOMPARE(runWizard({"--fleet", "before.csv", "--output", copy}, work).exitCode, 0);
    }
    const Tree depot = treeOf(folder.filePath("real"));
    QCOMPARE(treeOf(folder.filePath("planned")), depot);
    QVERIFY(writeFile(folder.filePath("after.csv"), after));

    const WizardRun plan = runWizard({"--fleet", "after.csv", "--output", "planned", "--dry-run"}, work);
    QCOMPARE(plan.exitCode, exitCode);
    QCOMPARE(treeOf(folder.filePath("planned")), depot);  // written nothing, not even a folder
    QCOMPARE(QFileInfo::exists(folder.filePath("planned")), !before.isEmpty());

    const WizardRun run = runWizard({"--fleet", "after.csv", "--output", "real"}, work);
    QCOMPARE(run.exitCode, exitCode);
    const QMap<QString, Names> planned = plannedNames(plan);
    const QMap<QString, Names> done = changedOnDisk(depot, treeOf(folder.filePath("real")));
    const auto names = [](const QStringList &list) { return Names(list.cbegin(), list.cend()); };
    QCOMPARE(planned.value("added"), names(added));
    QCOMPARE(planned.value("changed"), names(changed));
    QCOMPARE(planned.value("unchanged"), names(unchanged));
    QCOMPARE(planned.value("refused"), names(refused));
    if (refused.isEmpty()) {
        QCOMPARE(done.value("added"), planned.value("added"));
        QCOMPARE(done.value("changed"), planned.value("changed"));
        QVERIFY(planned.value("unchanged").subtract(done.value("unchanged")).isEmpty());
    } else {
        QCOMPARE(treeOf(folder.filePath("real")), depot);  // the fleet refused the sheet as a whole
        QCOMPARE(rowProblems(plan), rowProblems(run));
        QCOMPARE(plan.errLines().last(), run.errLines().last());
    }
    for (const QString &line : told)
        QVERIFY2(plan.outLines().contains(line), qPrintable(QString::fromUtf8(plan.out)));
    for (const QString &secret : untold)
        QVERIFY(!plan.out.contains(secret.toUtf8()) && !plan.err.contains(secret.toUtf8()));
    QVERIFY(plan.outLines().last().endsWith(QLatin1String("--dry-run writes nothing")));
}

void FleetPlanTest::sheetOfTheDepotChangesNothing_data()
{
    QTest::addColumn<QString>("sheet");
    for (const char *sheet : {"depot.csv", "depot.xlsx", "depot.ods"})
        QTest::newRow(sheet) << QString::fromLatin1(sheet);
}

// The sheet --to-fleet writes of a depot, in each format, plans no change
// to that depot: every charger is left as it is.
void FleetPlanTest::sheetOfTheDepotChangesNothing()
{
    QFETCH(QString, sheet);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString work = folder.path();
    QVERIFY(writeFile(folder.filePath("before.csv"),
                      kSecretHeader + '\n' + secretRow("bay-1", "FirstSecret1") + secretRow("bay-2", "Secret2")));
    QCOMPARE(runWizard({"--fleet", "before.csv", "--output", "depot"}, work).exitCode, 0);
    const Tree depot = treeOf(folder.filePath("depot"));
    QCOMPARE(runWizard({"--to-fleet", "depot", "--output", sheet}, work).exitCode, 0);
    const WizardRun plan = runWizard({"--fleet", sheet, "--output", "depot", "--dry-run"}, work);
    QCOMPARE(plan.exitCode, 0);
    QCOMPARE(plan.outLines(), (QStringList{"unchanged: row 2 (bay-1)", "unchanged: row 3 (bay-2)",
                                           "0 added, 0 changed, 2 unchanged, 0 refused under depot; --dry-run writes nothing"}));
    QCOMPARE(treeOf(folder.filePath("depot")), depot);
}

QTEST_GUILESS_MAIN(FleetPlanTest)
#include "tst_cli_fleet_plan.moc"
