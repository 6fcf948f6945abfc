// Chargers' files read back, run as a user runs the program: --to-answers
// gives the answers that --answers turns into the same bytes again, and
// --to-fleet the sheet that --fleet turns into the same depot again.
#include "cliprocess.h"
#include "hostile_workbook.h"
#include "core/config_file.h"
#include "sample_chargers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFile = QString::fromLatin1(kConfigFileName);

// The answers' lines without comments and blank lines.
QStringList answerLines(const QByteArray &answers)
{
    QStringList lines;
    // A comment is a line with # in its first column; a # further in stays part of the answer. The
    // order is kept, so a comparison also checks the order of the answers.
    for (const QString &line : QString::fromUtf8(answers).split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines << line;
    }
    return lines;
}

// What --to-fleet says of a CSV sheet with a value a spreadsheet changes.
QString warning(const QString &value, int row, const QString &column)
{
    // The message names the folder depot and the file depot.xlsx as fixed text, so it fits runs
    // that turn depot into a CSV file. The value goes in first and must not itself hold a marker
    // such as %2, which the next arg() would fill.
    return QStringLiteral("oskel-wizard: warning: a spreadsheet that opens this CSV takes \"%1\" (row %2, column "
                          "\"%3\") and values like it for a number or a formula and changes them; to edit the "
                          "sheet in a spreadsheet, write it as .xlsx: oskel-wizard --to-fleet depot --output "
                          "depot.xlsx")
        .arg(value)
        .arg(row)
        .arg(column);
}

// The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. A file that
// cannot be looked up gives 0, which no caller expects, so a missing file fails the comparison.
mode_t permissionsOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

// The tests work with short relative names: path() tells the test where a file is, while the
// program gets the bare name and runs inside folder_. The expected messages hold no temporary path
// for that reason.
class ConvertTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString path(const QString &name) const { return folder_.filePath(name); }

    // Writes one charger's file per entry, straight from composeConfigFile() and without running
    // the program. The folders are numbered from 1, so the entry at index 0 becomes "bay 1"; the
    // text in each pair is not used here. A failed QVERIFY leaves only this helper, though Qt Test
    // still counts the test as failed.
    void writeDepot(const QString &depot, const std::vector<std::pair<const char *, WizardChoices>> &chargers)
    {
        for (std::size_t i = 0; i < chargers.size(); ++i) {
            const QString bay = QStringLiteral("%1/bay %2").arg(depot).arg(i + 1);
            QVERIFY(QDir().mkpath(bay));
            QVERIFY(writeFile(bay + u'/' + kFile, composeConfigFile(chargers[i].second)));
        }
    }

private slots:
    // Qt Test calls init() before each row as well as before each test without rows. The folder is
    // deleted and made again under the same path, which folder_ goes on using; output such as
    // "again" from one row could otherwise stand in for the output of the next.
    void init()
    {
        QDir(folder_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder_.path()));
    }

    void answersGiveTheFileBack_data()
    {
        addSampleChargerRows();
    }

    // The expected bytes come from composeConfigFile() in the test itself. The program turns them
    // into answers, reads those answers from standard input and must print the same bytes, so a
    // setting lost on the way in either direction shows up in the last comparison.
    void answersGiveTheFileBack()
    {
        QFETCH(WizardChoices, choices);
        const QByteArray file = composeConfigFile(choices);
        QVERIFY(writeFile(path(kFile), file));
        const WizardRun answers = runWizard({"--to-answers", kFile}, folder_.path());
        QCOMPARE(answers.err, QByteArray());
        QCOMPARE(answers.exitCode, 0);
        const WizardRun written = runWizard({"--answers", "-", "--output", "-"}, folder_.path(), answers.out);
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.out, file);
    }

    // Answers told to a terminal show a pasted control character written
    // out; the terminal never obeys one (a pipe gets them as they stand,
    // above).
    void controlCharactersOnATerminal()
    {
        QVERIFY(writeFile(path(kFile), composeConfigFile(openWifiChoices(QStringLiteral("\x1b]0;owned\x07\tnet")))));
        QProcess terminal;  // script(1) runs the program on a pseudo-terminal
        terminal.setWorkingDirectory(folder_.path());
        // script takes the command as one string for a shell, so the program's path stands in
        // single quotes in case it holds a space. The recording goes to /dev/null, and what the
        // terminal would show arrives on script's own standard output.
        terminal.start(QStringLiteral("script"),
                       {"-qec", QStringLiteral("'%1' --to-answers %2").arg(OSKEL_WIZARD_BINARY, kFile), "/dev/null"});
        QVERIFY(terminal.waitForFinished(60000));
        const QByteArray shown = terminal.readAllStandardOutput();
        QVERIFY2(shown.contains("Wi-Fi SSID = \"\\x1b]0;owned\\x07\\tnet\""), shown.constData());
        // Seeing the written-out form is not enough, as the raw bytes could be printed as well;
        // this second check rules them out in all of the output.
        QVERIFY2(!shown.contains('\x1b') && !shown.contains('\x07') && !shown.contains('\t'), shown.constData());
    }

    // Only what differs from the untouched window, in page order, by the
    // answers' names (docs/answers.md), each with what its values may be.
    void answersOfTheWorkedExample()
    {
        QVERIFY(writeFile(path(kFile), composeConfigFile(workedExampleChoices())));
        const WizardRun run = runWizard({"--to-answers", kFile, "--output", "bay.answers"}, folder_.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(), QStringList{"Wrote bay.answers"});
        const QByteArray answers = readFile(path("bay.answers"));
        QCOMPARE(answerLines(answers),
                 (QStringList{"AC charger with RFID reader = Yes", "Network setting = Wi-Fi",
                              "Authentication mode = SNMP backend", "Offline charge = Allowed",
                              "Max charging current(A) = 32", "Max charging times(hrs) = 8",
                              "Wi-Fi IP mode = Static IP", "Wi-Fi IP address = 192.168.10.20",
                              "Wi-Fi gateway = 192.168.10.1", "Wi-Fi security type = WPA2", "Wi-Fi SSID = DepotNet",
                              "Wi-Fi privacy = AES", "Wi-Fi authentication = WPA-PSK",
                              "Wi-Fi security key = Depot-Key-2024", "Trap server address = 192.168.10.5"}));
        // answerLines() dropped the comments, so they are looked for in the raw text. The two
        // entries with a line feed also require the comment to stand directly above its setting.
        const QString text = QString::fromUtf8(answers);
        for (const char *comment : {"# ---- System page ----", "# ---- Wi-Fi page ----", "# ---- SNMP page ----",
                                    "# DHCP or Static IP.\nWi-Fi IP mode", "# Text, at most 32 characters.\nWi-Fi SSID"})
            QVERIFY2(text.contains(QLatin1String(comment)), comment);
        // It holds the pass phrase: readable by its owner only.
        QCOMPARE(permissionsOf(path("bay.answers")), mode_t(0600));
    }

    // Exit code 1 means that the file was read but its content is refused; 3 means that something
    // could not be read or written. answersRefused() makes the files these rows name.
    void answersRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("a file the wizard could not write")
            << QStringList{"--to-answers", "lf"} << 1
            << QStringList{"lf:1: lines 1-2 end with LF only; the wizard ends every line with CR LF",
                           "lf: the wizard could not have written this file; oskel-wizard --check lf says why"};
        // --answers refuses it: nobody is there to read the warning.
        QTest::newRow("a port the window only warns about")
            << QStringList{"--to-answers", "warned"} << 1
            << QStringList{"warned:5: warning: \"SNMP Port:\" value \"70000\" is above 65535",
                           "oskel-wizard: warned cannot be told as answers (SNMP port = 70000: Please input "
                           "range from 0~65535!!); nothing written",
                           "oskel-wizard: open it in the window instead: oskel-wizard warned"};
        QTest::newRow("missing") << QStringList{"--to-answers", "missing"} << 3
                                 << QStringList{"oskel-wizard: cannot read missing: No such file or directory"};
        QTest::newRow("a folder") << QStringList{"--to-answers", "depot"} << 3
                                  << QStringList{"oskel-wizard: cannot read depot: not a regular file"};
        QTest::newRow("output to a folder")
            << QStringList{"--to-answers", "good", "--output", "depot"} << 3
            << QStringList{"oskel-wizard: cannot write depot: it is a folder or another special file, not a plain file"};
    }

    void answersRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errors);
        QVERIFY(writeFile(path("lf"), "RFID:1\n\n"));
        QVERIFY(writeFile(path("good"), "RFID:1\r\n\r\n"));
        QVERIFY(writeFile(path("warned"), "RFID:1\r\nAuthentication Mode:1\r\nOffline Charge:0\r\n"
                                          "SNMP Trap Receiver:10.0.0.2\r\nSNMP Port:70000\r\nTrap Port:162\r\n"));
        QVERIFY(QDir(folder_.path()).mkdir("depot"));
        const WizardRun run = runWizard(arguments, folder_.path());
        QCOMPARE(run.errLines(), errors);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(path("depot")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // A depot of every sample charger, with a folder that is no charger's and
    // a file beside the folders: the sheet gives back every charger's file.
    void sheetGivesTheDepotBack()
    {
        writeDepot(path("depot"), sampleChargers());
        QVERIFY(QDir().mkpath(path("depot/notes")));
        QVERIFY(writeFile(path("depot/README"), "not a charger\n"));
        const WizardRun sheet = runWizard({"--to-fleet", "depot", "--output", "depot.csv"}, folder_.path());
        // Row 1 is the header, so row 6 is the fifth charger in the sheet. Its port 0162 would
        // become 162 in a spreadsheet. This is the one line expected on standard error, although
        // the sheet is written and the run succeeds.
        QCOMPARE(sheet.errLines(), QStringList{warning("0162", 6, "Trap server port")});
        QCOMPARE(sheet.exitCode, 0);
        const WizardRun again = runWizard({"--fleet", "depot.csv", "--output", "again"}, folder_.path());
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(again.exitCode, 0);
        // filesOf() gives each file's bytes under its path below the folder. README belongs to no
        // charger and so must not come back; notes holds no file and adds no entry.
        QMap<QString, QByteArray> expected = filesOf(path("depot"));
        expected.remove("README");
        QCOMPARE(filesOf(path("again")), expected);
    }

    // Values that a spreadsheet opening the CSV would take for a number or a
    // formula: the first is named, once; the sheet itself is right.
    void csvWarnsOfValuesASpreadsheetChanges_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<bool>("warned");
        // These would lose something or be calculated: 0042 its zeros, 1.50 its last zero, 1e5 its
        // spelling, and =1+1 is a formula. 123456789012 has twelve digits, one more than the
        // unwarned 12345678901 below, and 12.3456789012 also has twelve where 12.345678901 has
        // eleven.
        for (const char *ssid : {"0042", "=1+1", "+4915112345678", "-net", "@net", "1.50", "1e5", "123456789012",
                                 "00.5", ".50", "1.5e3", "1e05", "12.3456789012"})
            QTest::newRow(ssid) << ssid << true;
        for (const char *ssid : {"net a", "0", "42", "1.5", "12345678901", "10.0.0.1", "net-0042", "e5", ".5",
                                 "1.e5", "12.345678901", "5e", "1e5x"})
            QTest::newRow(ssid) << ssid << false;
    }

    void csvWarnsOfValuesASpreadsheetChanges()
    {
        QFETCH(QString, ssid);
        QFETCH(bool, warned);
        WizardChoices charger = workedExampleChoices();
        charger.wifiSsid = ssid;
        // Both chargers carry the value, yet one warning is expected, for row 2, the first of them
        // below the header.
        writeDepot(path("depot"), {{"", charger}, {"", charger}});
        const WizardRun sheet = runWizard({"--to-fleet", "depot", "--output", "depot.csv"}, folder_.path());
        QCOMPARE(sheet.exitCode, 0);
        QCOMPARE(sheet.errLines(), warned ? QStringList{warning(ssid, 2, "Wi-Fi SSID")} : QStringList());
        const WizardRun again = runWizard({"--fleet", "depot.csv", "--output", "again"}, folder_.path());
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(filesOf(path("again")), filesOf(path("depot")));
    }

    // A sheet --fleet could not read back is not written, in any format:
    // 2,200 chargers with the longest WEP key hold more text than it reads.
    void noSheetLargerThanFleetReads()
    {
        // 2,200 keys of 32,767 bytes are 72,087,400 bytes, or 68.7 MiB, which the message rounds
        // to 69. One sheet of that size could not be read by --fleet, so the depot is built in two
        // runs of 1,100 chargers, about 34.4 MiB each.
        const QByteArray key(32'767, 'A');
        for (const char *part : {"a", "b"}) {
            // The prefix a or b keeps the names of the second run apart from those of the first,
            // so it adds 1,100 folders to "big" and replaces none.
            QByteArray csv = "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,WEP key\n";
            for (int i = 0; i < 1'100; ++i)
                csv += part + QByteArray::number(i) + ",No,Wi-Fi,DHCP,WEP,net," + key + "\n";
            QVERIFY(writeFile(path("big.csv"), csv));
            QCOMPARE(runWizard({"--fleet", "big.csv", "--output", "big"}, folder_.path()).exitCode, 0);
        }
        for (const char *sheet : {"big-depot.csv", "big-depot.xlsx", "big-depot.ods"}) {
            const WizardRun run = runWizard({"--to-fleet", "big", "--output", sheet}, folder_.path());
            QCOMPARE(run.errLines(), QStringList{QStringLiteral("oskel-wizard: cannot write %1: the sheet would hold 69 "
                                                                "MiB of text, more than the 64 MiB --fleet reads; "
                                                                "nothing written").arg(sheet)});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(!QFile::exists(path(sheet)));
        }
    }

    // A workbook is packed into its file as its rows come, never held whole:
    // 1,900 chargers with the longest WEP key, in letters and digits at
    // random that packing hardly shrinks, make a workbook of 45 MiB, which
    // --to-fleet writes within far less memory than that, and --fleet reads
    // back as the same depot.
    void workbookWrittenAsPacked()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's own memory hides what the program holds");
#endif
        // The fixed seed makes the keys repeatable. 1,900 keys of 32,767 characters are 59.4 MiB,
        // below the 64 MiB that --fleet reads. A character out of 62 carries just under 6 of its 8
        // bits, so packing can bring the text down to about 44 MiB and no further.
        const char *makeSheet = R"(
import random, string, sys
random.seed(7)
with open(sys.argv[1], 'w') as csv:
    csv.write('Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,WEP key\n')
    for i in range(1900):
        key = ''.join(random.choices(string.ascii_letters + string.digits, k=32767))
        csv.write('bay-%d,No,Wi-Fi,DHCP,WEP,net,%s\n' % (i, key))
)";
        QCOMPARE(QProcess::execute(QLatin1String(hostile_workbook::kPython), {"-c", makeSheet, path("big.csv")}), 0);
        QCOMPARE(runWizard({"--fleet", "big.csv", "--output", "big"}, folder_.path()).exitCode, 0);
        for (const char *sheet : {"big.xlsx", "big.ods"}) {
            // Its peak as the kernel counts it, for a child of a small process:
            // a child forked from this one would count the pages they share.
            QProcess measured;
            // Python starts the program and waits for it, then prints the largest resident size
            // among its children, which Linux gives in KiB. The program's own output is thrown
            // away so that this number stands alone on standard output, and the program's exit
            // code is passed on.
            measured.setWorkingDirectory(folder_.path());
            measured.start(QLatin1String(hostile_workbook::kPython),
                           {"-c", "import resource, subprocess, sys\n"
                                  "code = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL).returncode\n"
                                  "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
                                  "sys.exit(code)",
                            QLatin1String(OSKEL_WIZARD_BINARY), "--to-fleet", "big", "--output", sheet});
            QVERIFY(measured.waitForFinished(120'000));
            QCOMPARE(measured.exitCode(), 0);
            // Guards the test itself: the memory limit proves something only while the file is
            // larger than the limit.
            QVERIFY(QFileInfo(path(sheet)).size() > 40 * 1024 * 1024);
            // Text that is no number becomes 0, which the check for more than 0 turns into a
            // failure. The limit is 32 MiB, below the 40 MiB that the file must exceed, so a
            // program that held the packed workbook whole would not pass.
            const qint64 peakKiB = measured.readAllStandardOutput().trimmed().toLongLong();
            QVERIFY2(peakKiB > 0 && peakKiB < 32 * 1024, qPrintable(QStringLiteral("%1 MiB").arg(peakKiB / 1024)));
            QCOMPARE(runWizard({"--fleet", sheet, "--output", "back"}, folder_.path()).exitCode, 0);
            QVERIFY(filesOf(path("back")) == filesOf(path("big")));
            // Both formats are read back into the same folder. Files left from the .xlsx round
            // could hide a charger missing from the .ods round.
            QVERIFY(QDir(path("back")).removeRecursively());
        }
    }

    // A text that --fleet would take for a spreadsheet's damage, in either
    // case: no sheet.
    void noSheetOfWhatLooksLikeDamage_data()
    {
        QTest::addColumn<QString>("ssid");
        // Both rows have a decimal part and a signed exponent and are refused; 1.5e3 and 1e05,
        // without a sign, are only warned about in csvWarnsOfValuesASpreadsheetChanges_data().
        QTest::newRow("capital E") << "1.5E+10";
        QTest::newRow("small e, a negative exponent") << "1.5e-3";
    }

    void noSheetOfWhatLooksLikeDamage()
    {
        QFETCH(QString, ssid);
        WizardChoices charger = workedExampleChoices();
        charger.wifiSsid = ssid;
        writeDepot(path("depot"), {{"", charger}});
        for (const char *sheet : {"depot.csv", "depot.xlsx"}) {
            const WizardRun run = runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path());
            QCOMPARE(run.errLines(), QStringList{"oskel-wizard: depot/bay 1/NorvoEVSEConfig cannot be told as a row "
                                                 "(Wi-Fi SSID = " + ssid + " looks like a number a spreadsheet cut "
                                                 "short, which --fleet refuses); nothing written"});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(!QFile::exists(path(sheet)));
        }
    }

    // The columns are those that any row needs, in page order; an empty cell
    // keeps what the untouched window holds.
    void sheetColumns()
    {
        WizardChoices reader;
        reader.rfid = 1;
        writeDepot(path("depot"), {{"", workedExampleChoices()}, {"", reader}});
        const WizardRun sheet = runWizard({"--to-fleet", "depot"}, folder_.path());
        QCOMPARE(sheet.exitCode, 0);
        const QStringList rows = sheet.outLines();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QStringLiteral(
                              "Name,AC charger with RFID reader,Network setting,Authentication mode,Offline charge,"
                              "Max charging current(A),Max charging times(hrs),Wi-Fi IP mode,Wi-Fi IP address,"
                              "Wi-Fi gateway,Wi-Fi security type,Wi-Fi SSID,Wi-Fi privacy,Wi-Fi authentication,"
                              "Wi-Fi security key,Trap server address"));
        // bay 1 makes all sixteen columns necessary. bay 2 needs only the first two, which leaves
        // fourteen empty cells after No, so the row still has as many cells as the header.
        QCOMPARE(rows[2], QStringLiteral("bay 2,No,,,,,,,,,,,,,,"));
    }

    // The example sheet through --fleet, back to a sheet, and through --fleet again.
    void exampleDepotRoundTrip()
    {
        const WizardRun first = runWizard({"--fleet", WIZARD_EXAMPLES_DIR "/depot.csv", "--output", "depot"},
                                          folder_.path());
        QCOMPARE(first.exitCode, 0);
        const WizardRun sheet = runWizard({"--to-fleet", "depot", "--output", "-"}, folder_.path());
        QCOMPARE(sheet.exitCode, 0);
        const WizardRun again = runWizard({"--fleet", "-", "--output", "again"}, folder_.path(), sheet.out);
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(filesOf(path("again")), filesOf(path("depot")));
    }

    void sheetRefused_data()
    {
        QTest::addColumn<QString>("depot");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("one file the wizard could not write")
            << "depot" << 1
            << QStringList{"depot/bay 2/NorvoEVSEConfig:2: unknown key \"WiFi SSID:\"; did you mean \"SSID:\"?",
                           "depot/bay 2/NorvoEVSEConfig: the wizard could not have written this file; "
                           "oskel-wizard --check depot/bay 2/NorvoEVSEConfig says why",
                           "oskel-wizard: nothing written"};
        QTest::newRow("no chargers") << "empty" << 1
                                     << QStringList{"oskel-wizard: no folder under empty holds a NorvoEVSEConfig; "
                                                    "nothing written"};
        QTest::newRow("not a folder") << "depot.csv" << 3
                                      << QStringList{"oskel-wizard: depot.csv is not a folder; --to-fleet reads a "
                                                     "folder that holds one folder per charger"};
    }

    void sheetRefused()
    {
        QFETCH(QString, depot);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errors);
        writeDepot(path("depot"), {{"", workedExampleChoices()}, {"", workedExampleChoices()}});
        QVERIFY(writeFile(path("depot/bay 2/") + kFile, "RFID:0\r\nWiFi SSID:Depot\r\n\r\n"));
        QVERIFY(QDir().mkpath(path("empty/notes")));
        QVERIFY(writeFile(path("depot.csv"), "earlier sheet\n"));
        const WizardRun run = runWizard({"--to-fleet", depot, "--output", "out.csv"}, folder_.path());
        QCOMPARE(run.errLines(), errors);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!QFile::exists(path("out.csv")));
        QCOMPARE(readFile(path("depot.csv")), QByteArray("earlier sheet\n"));
    }

    // A depot that --fleet could not give back is refused, each folder named,
    // rather than written as a sheet that cannot come back.
    void sheetCannotComeBack_data()
    {
        QTest::addColumn<QString>("folder");  // a charger's folder beside "bay 1"
        QTest::addColumn<QString>("error");
        const QString back = QStringLiteral("oskel-wizard: depot/%1 cannot come back from a sheet: ");
        QTest::newRow("a device name") << "CON" << back.arg("CON") + "\"CON\" is a device name on Windows (CON, PRN, "
                                                    "AUX, NUL, COM0 to COM9, LPT0 to LPT9, COM or LPT with \u00b9, "
                                                    "\u00b2 or \u00b3, CONIN$, CONOUT$, also with an extension); "
                                                    "Windows cannot open such a folder";
        // The folder's name holds a real line feed, and the message writes it as \n. Printed raw,
        // it would split the error into two lines for errLines().
        QTest::newRow("a line feed") << "bay\n2" << back.arg("bay\\n2") + "\"bay\\n2\" holds a control character (U+000A)";
        QTest::newRow("a colon") << "bay:2" << back.arg("bay:2") + "\"bay:2\" holds :, which Windows does not allow in "
                                                                  "a folder name (none of < > : \" | ? *)";
        // The two names can exist side by side only on a file system that tells case apart, which
        // this row needs. "BAY 1" counts as the first owner of the name and "bay 1" is the one
        // refused.
        QTest::newRow("the same name in other case")
            << "BAY 1" << back.arg("bay 1") + "its name is taken by \"BAY 1\" (names differing only in case share a "
                                              "folder on Windows)";
        QTest::newRow("a link leading out of the depot")
            << "link" << back.arg("link") + "it is a link to a folder, which --fleet does not write through; copy the "
                                            "charger's folder into the depot instead";
    }

    void sheetCannotComeBack()
    {
        QFETCH(QString, folder);
        QFETCH(QString, error);
        writeDepot(path("depot"), {{"", workedExampleChoices()}});
        // "link" is a marker as well as a name: a whole charger folder is made in "elsewhere",
        // outside the depot, and reached through a link. The file behind it is sound, so only the
        // link can be the reason for the refusal.
        if (folder == u"link") {
            writeDepot(path("elsewhere"), {{"", workedExampleChoices()}});
            QVERIFY(QFile::link(path("elsewhere/bay 1"), path("depot/link")));
        } else {
            QVERIFY(QDir().mkpath(path("depot/") + folder));
            QVERIFY(writeFile(path("depot/") + folder + u'/' + kFile, composeConfigFile(workedExampleChoices())));
        }
        const WizardRun run = runWizard({"--to-fleet", "depot", "--output", "out.csv"}, folder_.path());
        QCOMPARE(run.errLines(), (QStringList{error, "oskel-wizard: nothing written"}));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path("out.csv")));
    }

    // A folder the user may not read is named and fails the run (exit code
    // 3): a sheet without its charger would look complete to --fleet.
    void unreadableFolders_data()
    {
        // unreadableFolders() applies the mode to the path once the depot is complete. Mode 0444
        // lets the folder's names be listed but nothing in it be opened, since entering needs the
        // execute bit; the outcome has to be the same as for mode 0.
        QTest::addColumn<QString>("locked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("error");
        QTest::newRow("a charger's folder") << "depot/bay 2" << 0 << "oskel-wizard: cannot read depot/bay 2: Permission denied";
        QTest::newRow("a folder listed but not entered")
            << "depot/bay 2" << 0444 << "oskel-wizard: cannot read depot/bay 2: Permission denied";
        QTest::newRow("the depot") << "depot" << 0 << "oskel-wizard: cannot read depot: Permission denied";
    }

    // --check on a depot: each damaged charger named, the sound ones quiet
    // unless asked, a count last, and the exit code of the worst.
    void checkDepot_data()
    {
        // The damage is a keyword that checkDepot() acts on; an empty one changes nothing. The
        // three counts add up to the two chargers in each row, and a file that could not be read
        // gives exit code 3 against 1 for findings.
        QTest::addColumn<QString>("damage");  // what happens to bay 2's file
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");  // the line that names bay 2, on either stream
        QTest::addColumn<QString>("counts");
        const QString file = QStringLiteral("depot/bay 2/NorvoEVSEConfig");
        QTest::newRow("clean") << "" << 0 << "" << "2 sound, 0 with findings, 0 could not be read";
        QTest::newRow("line ends") << "lf" << 1 << file + ": " << "1 sound, 1 with findings, 0 could not be read";
        QTest::newRow("unknown key") << "key" << 1 << file + ":1" << "1 sound, 1 with findings, 0 could not be read";
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
        // open would hang until the time limit.
        QTest::newRow("FIFO") << "fifo" << 3 << "oskel-wizard: cannot read " + file + ": not a regular file"
                              << "1 sound, 0 with findings, 1 could not be read (not a plain file: 1)";
        QTest::newRow("link") << "link" << 3 << "oskel-wizard: cannot read " + file + ": it is a link, which is not followed"
                              << "1 sound, 0 with findings, 1 could not be read (a link: 1)";
        QTest::newRow("unreadable") << "locked" << 3 << "oskel-wizard: cannot read " + file + ": Permission denied"
                                    << "1 sound, 0 with findings, 1 could not be read (permission: 1)";
    }

    void checkDepot()
    {
        QFETCH(QString, damage);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        QFETCH(QString, counts);
        // QTemporaryDir makes a folder that only its owner can enter. The "unreadable" row may run
        // the program as another user, who has to get through it to the depot.
        QVERIFY(::chmod(QFile::encodeName(folder_.path()).constData(), 0755) == 0);
        writeDepot(path("depot"), {{"", workedExampleChoices()}, {"", workedExampleChoices()}});
        QVERIFY(QDir().mkpath(path("depot/notes")));  // no charger: not counted
        const QString file = path("depot/bay 2/NorvoEVSEConfig");
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        original.close();
        QStringList prefix;
        if (damage == u"lf" || damage == u"key") {
            bytes = damage == u"lf" ? bytes.replace("\r\n", "\n") : "Bogus: 1\r\n" + bytes;
            QVERIFY(writeFile(file, bytes));
        } else if (damage == u"fifo") {
            QVERIFY(QFile::remove(file));
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (damage == u"link") {
            QVERIFY(QFile::rename(file, path("elsewhere")));
            QVERIFY(QFile::link(path("elsewhere"), file));
        } else if (damage == u"locked") {
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0) == 0);
            if (::geteuid() == 0) {  // the administrator reads every file
                prefix = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
                // A trial run of true shows whether the change of user works here; if setpriv is
                // absent or not permitted, execute() gives a value other than 0 and the row is
                // skipped.
                if (QProcess::execute(prefix.first(), prefix.mid(1) + QStringList{"true"}) != 0)
                    QSKIP("cannot run as an unprivileged user here");
            }
        }
        // The same depot is checked twice, as --verbose may only add the lines of sound chargers:
        // exit code, count line and errors stay the same.
        for (const bool verbose : {false, true}) {
            // prefix is empty unless the user is changed, so the first word is either the program
            // or setpriv, and QProcess starts whichever it is.
            QStringList command = prefix + QStringList{QStringLiteral(OSKEL_WIZARD_BINARY), "--check", "depot"};
            if (verbose)
                command << "--verbose";
            QProcess process;
            process.setWorkingDirectory(folder_.path());
            process.start(command.first(), command.mid(1));
            QVERIFY(process.waitForFinished(kLongestRunMs));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), exitCode);
            const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            const QStringList err = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY(!out.isEmpty());
            QCOMPARE(out.last(), "depot: 2 chargers checked: " + counts);
            // The sound charger is named only when asked, with its one line.
            QCOMPARE(out.filter("depot/bay 1/").size(), verbose ? 1 : 0);
            if (verbose)
                QCOMPARE(out.filter("depot/bay 1/").front(),
                         "depot/bay 1/NorvoEVSEConfig: no findings; the wizard could have written this file");
            const QStringList all = err + out.mid(0, out.size() - 1);
            // Three outcomes: a sound file is named only with --verbose, an unreadable one exactly
            // once and on standard error, and one with findings on standard output.
            if (named.isEmpty()) {
                QCOMPARE(err, QStringList());
                QCOMPARE(all.filter("bay 2").size(), verbose ? 1 : 0);
            } else if (exitCode == 3) {
                QCOMPARE(err, QStringList{named});
                QCOMPARE(all.filter("bay 2").size(), 1);
            } else {
                QCOMPARE(err, QStringList());
                QVERIFY2(!out.filter(named).isEmpty(), qPrintable(out.join(u'\n')));
                QVERIFY(out.filter(QRegularExpression("^depot/bay 2/NorvoEVSEConfig: \\d+ findings?$")).size() == 1);
            }
        }
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0 || damage == u"link");
    }

    void unreadableFolders()
    {
        QFETCH(QString, locked);
        QFETCH(int, mode);
        QFETCH(QString, error);
        // The administrator reads every folder: the run is made as nobody.
        QStringList command{QStringLiteral(OSKEL_WIZARD_BINARY), "--to-fleet", "depot", "--output", "-"};
        if (::geteuid() == 0) {
            const QStringList nobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            if (QProcess::execute(nobody.first(), nobody.mid(1) + QStringList{"true"}) != 0)
                QSKIP("cannot run as an unprivileged user here");
            command = nobody + command;
        }
        QVERIFY(::chmod(QFile::encodeName(folder_.path()).constData(), 0755) == 0);
        writeDepot(path("depot"), {{"", workedExampleChoices()}, {"", workedExampleChoices()}, {"", workedExampleChoices()}});
        // Last of the preparations: with the folder locked, writeDepot() could no longer create
        // files in it unless run as root.
        QVERIFY(::chmod(QFile::encodeName(path(locked)).constData(), mode_t(mode)) == 0);
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        process.start(command.first(), command.mid(1));
        // The result is kept and the mode restored before it is checked, because a failed QVERIFY
        // leaves the function at once and would leave a folder behind that init() may be unable to
        // empty.
        const bool finished = process.waitForFinished(kLongestRunMs);
        QVERIFY(::chmod(QFile::encodeName(path(locked)).constData(), 0755) == 0);
        QVERIFY(finished);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(err.split(u'\n', Qt::SkipEmptyParts), (QStringList{error, "oskel-wizard: nothing written"}));
        QCOMPARE(process.exitCode(), 3);
        // With bay 2 locked the other two chargers are readable, yet not one row of theirs may be
        // printed: a reader further down a pipe would take it for the whole depot.
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(ConvertTest)
#include "tst_cli_convert.moc"
