// The command line itself: help, version, and wrong usage, all without a
// display.
#include "cliprocess.h"

#include <QTemporaryDir>
#include <QTest>

class UsageTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expectedInOutput");
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"--answers <file>", "--fleet <csv>", "--check <file>",
                                               "--to-answers <file>", "--to-fleet <folder>", "--output <path>", "--name-column <column>", "Exit codes:",
                                               "  2  wrong usage of the command line"};
        QTest::newRow("-h") << QStringList{"-h"} << QStringList{"Exit codes:"};
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{"oskel-wizard 1.0.0"};
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expectedInOutput);
        const WizardRun run = runWizard(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        for (const QString &text : expectedInOutput)
            QVERIFY2(QString::fromUtf8(run.out).contains(text), qPrintable(text));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--answer", "a"} << "oskel-wizard: Unknown option 'answer'.";
        QTest::newRow("no mode") << QStringList{"--output", "x"}
                                 << "oskel-wizard: choose what to do: --answers, --fleet, --check, --to-answers or --to-fleet";
        QTest::newRow("two modes") << QStringList{"--answers", "a", "--check", "b"}
                                   << "oskel-wizard: --answers, --fleet, --check, --to-answers and --to-fleet cannot be combined";
        QTest::newRow("reading back and writing") << QStringList{"--to-answers", "a", "--fleet", "b"}
                                                  << "oskel-wizard: --answers, --fleet, --check, --to-answers and --to-fleet cannot be combined";
        QTest::newRow("a file and an option") << QStringList{"NorvoEVSEConfig", "--to-fleet", "depot"}
                                              << "oskel-wizard: unexpected argument \"NorvoEVSEConfig\"";
        QTest::newRow("mode twice") << QStringList{"--check", "a", "--check", "b"}
                                    << "oskel-wizard: --check is given twice";
        QTest::newRow("missing value") << QStringList{"--check"} << "oskel-wizard: Missing value after '--check'.";
        QTest::newRow("empty file name") << QStringList{"--answers", ""} << "oskel-wizard: --answers needs a file name";
        QTest::newRow("fleet without output") << QStringList{"--fleet", "depot.csv"}
                                              << "oskel-wizard: --fleet needs --output <folder>, where each charger's folder goes";
        QTest::newRow("fleet to standard output") << QStringList{"--fleet", "depot.csv", "--output", "-"}
                                                  << "oskel-wizard: --fleet writes a folder of files; --output - does not apply";
        QTest::newRow("check with output") << QStringList{"--check", "f", "--output", "x"}
                                           << "oskel-wizard: --check writes nothing; --output does not apply";
        QTest::newRow("name column without fleet") << QStringList{"--answers", "a", "--name-column", "Name"}
                                                   << "oskel-wizard: --name-column applies to --fleet only";
        QTest::newRow("name column for a sheet read back") << QStringList{"--to-fleet", "d", "--name-column", "ID"}
                                                           << "oskel-wizard: --name-column applies to --fleet only";
        QTest::newRow("stray argument") << QStringList{"--check", "f", "extra"}
                                        << "oskel-wizard: unexpected argument \"extra\"";
    }

    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const WizardRun run = runWizard(arguments, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errLines(), (QStringList{message, "Try 'oskel-wizard --help' for more information."}));
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_GUILESS_MAIN(UsageTest)
#include "tst_cli_usage.moc"
