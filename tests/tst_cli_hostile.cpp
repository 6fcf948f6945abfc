// oskel-wizard's three modes, run as a process, on input that is far too
// large, endless, or made to garble the terminal: a clear refusal or a
// message that shows the input safely, never an abort.
#include "cliprocess.h"

#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// The type matters as well as the value: `kMiB + 1` and `64 * kMiB + 1` are streamed into the
// qint64 column "size", and a test table takes values of its column's own type only.
constexpr qint64 kMiB = 1024 * 1024;

// An answers file of `size` bytes that is accepted: comment lines around one answer.
QByteArray answersOfSize(qint64 size)
{
    QByteArray bytes = "RFID = No\n";
    const QByteArray comment = "# " + QByteArray(60, 'c') + "\n";
    // Stops where a whole comment line no longer fits, which leaves 0 to 62 bytes to fill.
    while (bytes.size() + comment.size() <= size)
        bytes += comment;
    // Line ends fill the rest to the exact byte, since one byte more or less decides between
    // acceptance and refusal in the rows that use this.
    return bytes + QByteArray(size - bytes.size(), '\n');
}

// Six columns; the rows below give their cells in this order, so "bay,No,Wi-Fi,DHCP,None," stops
// just before the SSID, the cell that most of them vary.
const QByteArray kFleetHeader = "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n";

// A test puts its input at "in" (or below "depot"), runs the program with the folder as its
// working directory and checks exit code, output and what stands at "out". The functions ending in
// _data fill the table whose rows the function of the same name then goes through.
class HostileInputTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // For the test's own file access. The program is given relative names such as "in", which is
    // why its messages show "in" and not the folder's path.
    QString path(const QString &name) const { return folder_.filePath(name); }

    // The program reading standard input from a command that never ends.
    WizardRun fromEndlessPipe(const QStringList &arguments)
    {
        // Two processes joined by a pipe: `yes` repeats the line "RFID = No" for as long as
        // somebody reads it, and the wizard reads that as its standard input.
        QProcess yes;
        QProcess wizard;
        // Has to come before either process starts, because the pipe is set up at the start.
        yes.setStandardOutputProcess(&wizard);
        wizard.setWorkingDirectory(folder_.path());
        yes.start(QStringLiteral("yes"), {QStringLiteral("RFID = No")});
        wizard.start(QStringLiteral(OSKEL_WIZARD_BINARY), arguments);
        // The wait is bounded: a wizard that read on to the end of its input would not return, as
        // that end never comes.
        const bool finished = wizard.waitForFinished(kLongestRunMs);
        if (!finished)
            wizard.kill();
        // Ends `yes` if the closed pipe has not done so already, and the wait collects it, so that
        // no process object is destroyed while its process still runs.
        yes.kill();
        yes.waitForFinished(-1);
        WizardRun run;
        run.err = wizard.readAllStandardError();
        run.out = wizard.readAllStandardOutput();
        // A timeout or a crash becomes -1, which no test expects, since a killed process has no
        // meaningful exit code. The && binds before the ?:, so both conditions guard the real
        // code.
        run.exitCode = finished && wizard.exitStatus() == QProcess::NormalExit ? wizard.exitCode() : -1;
        return run;
    }

private slots:
    // Runs before each row of each test, so that no "in" or "out" of an earlier row can satisfy or
    // spoil a later one.
    void init()
    {
        // QDir::System is needed for the FIFOs that notPlainFile() leaves behind; without it they
        // would not be listed, and the next mkfifo at the same name would fail.
        for (const QString &entry : QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
            QFileInfo info(path(entry));
            // isDir() looks through a link, but the links made here lead to devices, so they take
            // the other branch, where remove() deletes the link and not what it points to.
            if (info.isDir())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
    }

    // Each input has its limit: a file at the limit is read, one byte more is
    // refused unread, with exit code 1.
    void sizeLimits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("bytes");  // empty: a file of `size` bytes that reads as nothing
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Expected messages are compared as whole lines, so any change of their wording in the
        // program has to be repeated here.
        const QString answersTooLarge = QStringLiteral("in: larger than 1 MiB, far more than any answers file; refused unread");
        const QString configTooLarge = QStringLiteral("in: larger than 1 MiB, far more than any configuration file; refused unread");
        const QString sheetTooLarge = QStringLiteral("in: larger than 64 MiB, far more than any fleet sheet; refused unread");
        const QStringList answers{"--answers", "in", "--output", "out"};
        const QStringList check{"--check", "in"};
        const QStringList fleet{"--fleet", "in", "--output", "out"};
        // At exactly 1,048,576 bytes the answers are read and a file is written (exit code 0); the
        // next row adds a single byte and gets the refusal.
        QTest::newRow("answers at the limit") << answers << kMiB << answersOfSize(kMiB) << 0 << QStringLiteral("Wrote out");
        QTest::newRow("answers past the limit") << answers << kMiB + 1 << answersOfSize(kMiB + 1) << 1 << answersTooLarge;
        // "RFID:1\r\n" takes 8 bytes, so the x's fill the file to exactly 1 MiB. The exit code is
        // 1 in this row and in the next; only the message tells a file that was read and found
        // faulty from one refused unread.
        QTest::newRow("configuration at the limit")
            << check << kMiB << QByteArray("RFID:1\r\n" + QByteArray(kMiB - 8, 'x')) << 1
            << QStringLiteral("in: 3 findings");
        QTest::newRow("configuration past the limit") << check << kMiB + 1 << QByteArray() << 1 << configTooLarge;
        // 67,108,865 bytes, made as a sparse file because `bytes` is empty; it costs neither the
        // memory nor the disk space of its size.
        QTest::newRow("sheet past the limit") << fleet << 64 * kMiB + 1 << QByteArray() << 1 << sheetTooLarge;
        // A cell is refused where it passes its limit, before it is taken whole.
        const qint64 cell = 128 * 1024;
        // %1 is the line the refusal names: 1 for the header, 2 for the first charger.
        const QString cellTooLong = QStringLiteral("in:%1: a cell longer than 128 KiB, far more than any answer; refused");
        const QByteArray longest(cell, 'x');
        // Takes the size from the bytes themselves, so these rows cannot disagree with the check
        // in sizeLimits() that all was written. They all expect exit code 1.
        auto sheetRow = [&](const char *name, const QByteArray &bytes, const QString &message) {
            QTest::newRow(name) << fleet << qint64(bytes.size()) << bytes << 1 << message;
        };
        // A cell of exactly 131,072 characters passes the sheet's cell limit and is refused later,
        // by the SSID field's own limit of 32. The message is therefore a different one, with the
        // first 60 characters quoted.
        sheetRow("plain cell at the limit", kFleetHeader + "bay,No,Wi-Fi,DHCP,None," + longest + "\n",
                 QStringLiteral("in: row 2 (bay), column \"Wi-Fi SSID\" = \"%1... (131072 characters)\": "
                                "131072 characters; the field holds at most 32").arg(QString(60, u'x')));
        sheetRow("plain cell past the limit", kFleetHeader + "bay,No,Wi-Fi,DHCP,None,x" + longest + "\n",
                 cellTooLong.arg(2));
        sheetRow("quoted cell past the limit, over lines",
                 kFleetHeader + "bay,No,Wi-Fi,DHCP,None,\"\n\n" + longest + "x\"\n", cellTooLong.arg(2));
        sheetRow("column name past the limit", "Name,\"x" + longest + "\"\n", cellTooLong.arg(1));
    }

    void sizeLimits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, size);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFile file(path("in"));
        // The comparison belongs to the write alone: resize() returns a bool, write() a count of
        // bytes that has to equal `size`, or the row would test a shorter file than its name says.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(bytes.isEmpty() ? file.resize(size) : file.write(bytes) == size);  // resize: a sparse file
        // Closing flushes the buffered bytes; the program must find the file complete.
        file.close();
        const WizardRun run = runWizard(arguments, folder_.path());
        QCOMPARE(run.exitCode, exitCode);
        // Both streams are searched, because the table mixes results such as "Wrote out" with
        // refusals. On failure the whole output is shown.
        QVERIFY2((run.outLines() + run.errLines()).contains(message), (run.out + run.err).constData());
    }

    // A device or a pipe without end is refused once past the limit; a
    // sheet, which is read row by row, already at its header.
    void endlessInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QStringList>("errors");
        // The output is "-" as well, so the check for empty output in endlessInput() also proves
        // that no part of a configuration was printed before the refusal.
        QTest::newRow("answers from an endless pipe")
            << QStringList{"--answers", "-", "--output", "-"} << true
            << QStringList{"standard input: larger than 1 MiB, far more than any answers file; refused unread"};
        // The sheet's header is the first line `yes` prints, "RFID = No", taken as one column
        // name. It names no answer and there is no "Name" column, so both faults are reported and
        // the run ends without reading on.
        QTest::newRow("fleet from an endless pipe")
            << QStringList{"--fleet", "-", "--output", "out"} << true
            << QStringList{"standard input:1: no answer is named \"RFID = No\"; did you mean \"AC charger with RFID reader\"?",
                           "standard input:1: no column \"Name\" names the chargers; choose the column with --name-column",
                           "oskel-wizard: nothing written"};
        QTest::newRow("check of an endless pipe")
            << QStringList{"--check", "-"} << true
            << QStringList{"standard input: larger than 1 MiB, far more than any configuration file; refused unread"};
    }

    void endlessInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, pipe);
        QFETCH(QStringList, errors);
        const WizardRun run = pipe ? fromEndlessPipe(arguments) : runWizard(arguments, folder_.path());
        // Also catches a run that had to be killed, for which fromEndlessPipe() returns -1.
        QCOMPARE(run.exitCode, 1);
        // The complete list is compared, so an additional message fails the row as well.
        QCOMPARE(run.errLines(), errors);
        QCOMPARE(run.out, QByteArray());
    }

    // Only a plain file is read: a FIFO would block the opening (or the
    // reading) for ever and a device never ends, so both are refused at once,
    // also where one stands in for a charger's file.
    void notPlainFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");  // what stands at "in": a FIFO, or a device's path to link to
        QTest::addColumn<QString>("shownAs");
        QTest::addColumn<QString>("why");
        // The second word of each mode tells where the special file goes: "in" for the input
        // itself, "depot" for a charger's file inside a depot.
        const QStringList modes[] = {{"--check", "in"},
                                     {"--check", "depot"},
                                     {"--answers", "in", "--output", "out"},
                                     {"--fleet", "in", "--output", "out"},
                                     {"--to-answers", "in"},
                                     {"--to-fleet", "depot", "--output", "out"}};
        // Three kinds of input times six modes give 18 rows, named like "--check in fifo".
        for (const QString input : {"fifo", "/dev/zero", "/dev/null"}) {
            for (const QStringList &mode : modes) {
                // In the depot modes the special file takes the place of the file of charger
                // "bay", while depot and folder are ordinary.
                const bool depot = mode.at(1) == u"depot";
                const QString shownAs = depot ? "depot/bay/NorvoEVSEConfig" : "in";
                // In a depot a charger's file is read through no link.
                const QString why = depot && input != u"fifo" ? "it is a link, which is not followed" : "not a regular file";
                // The FIFO is made in place, so it is "not a regular file" in a depot too; the
                // devices are reached by a link, which gives the other reason there.
                QTest::newRow(qPrintable(mode.join(u' ') + u' ' + input)) << mode << input << shownAs << why;
            }
        }
    }

    void notPlainFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, shownAs);
        QFETCH(QString, why);
        // Made for all rows, also for those that use "in", so that the code below needs no case of
        // its own for depots.
        QVERIFY(QDir(folder_.path()).mkpath("depot/bay"));
        const QString at = path(shownAs);
        // Nobody opens the FIFO for writing, so a program that simply opened it for reading would
        // wait for ever. The devices are linked to rather than made, since making one takes an
        // administrator.
        if (input == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(input, at));
        const WizardRun run = runWizard(arguments, folder_.path());
        // Exit code 3 stands for a file that cannot be read or written, as in fileSizeLimit();
        // input that was read and refused gives 1.
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.errLines().contains(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(shownAs, why)),
                 run.err.constData());
        QVERIFY(!QFile::exists(path("out")));
    }

    // Under a file-size limit (ulimit -f) the write fails like any other:
    // said, with exit code 3, and no part of a file left under its name.
    void fileSizeLimit_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("target");
        // 2000 characters make the written file larger than the one block `ulimit -f 1` allows,
        // whether the shell counts blocks of 512 or of 1024 bytes.
        const QByteArray wep = "WEP key = " + QByteArray(2000, 'k') + "\n";
        QTest::newRow("answers") << QStringList{"--answers", "in", "--output", "out"}
                                 << "RFID = No\nNetwork setting = Wi-Fi\nWi-Fi IP mode = DHCP\nWi-Fi security type = WEP\n"
                                    "Wi-Fi SSID = n\n" + wep
                                 << "oskel-wizard: cannot write out: the write failed" << "out";
        // Here the target lies in a folder per charger, and the message names the sheet's row and
        // the system's reason.
        QTest::newRow("fleet") << QStringList{"--fleet", "in", "--output", "out"}
                               << "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,WEP key\n"
                                  "bay,No,Wi-Fi,DHCP,WEP,n," + QByteArray(2000, 'k') + "\n"
                               << "oskel-wizard: row 2: cannot write out/bay/NorvoEVSEConfig: File too large"
                               << "out/bay/NorvoEVSEConfig";
    }

    void fileSizeLimit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, error);
        QFETCH(QString, target);
        QVERIFY(writeFile(path("in"), input));
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        // In `sh -c` the first word after the script becomes $0, here the program, and the rest
        // become "$@". exec puts the program in the shell's place, so it inherits the limit and
        // its exit status reaches the test unchanged.
        process.start(QStringLiteral("sh"), QStringList{"-c", "ulimit -f 1 && exec \"$0\" \"$@\"",
                                                        QStringLiteral(OSKEL_WIZARD_BINARY)} + arguments);
        QVERIFY(process.waitForFinished(-1));
        // Writing past the limit raises SIGXFSZ, which by default ends the process; a normal exit
        // shows that the program got the failed write instead.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitCode(), 3);
        // Only the beginning is compared, which leaves open what follows the reason.
        QVERIFY2(err.startsWith(error.toUtf8()), err.constData());
        QVERIFY(!QFile::exists(path(target)));
    }

    // No value may be longer than the window's field holds: 32,767
    // characters where the form sets no lower limit, the most of a line edit.
    void windowLimits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("line");
        // Ends at "PWD:", the fifth line, so a row appends the key and the closing line ends; this
        // is the 5 in "in:5".
        const QByteArray wepFile = "RFID:1\r\nWiFi DHCP:0\r\nWiFi Prorocol:2\r\nSSID:n\r\nPWD:";
        const QStringList check{"--check", "in"};
        const QStringList fleet{"--fleet", "in", "--output", "out"};
        const QByteArray sheet = "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,WEP key\nbay,No,Wi-Fi,DHCP,WEP,n,";
        QTest::newRow("check, WEP key at the limit") << check << wepFile + QByteArray(32767, 'k') + "\r\n\r\n" << 0
                                                     << QStringLiteral("in: no findings; the wizard could have written this file");
        QTest::newRow("check, WEP key past it") << check << wepFile + QByteArray(32768, 'k') + "\r\n\r\n" << 1
                                                << QStringLiteral("in:5: \"PWD:\" value is 32768 characters long; the wizard's field holds at most 32767");
        // The port is 32,768 zeros on the sixth line: it is its length that is judged here, not
        // its value.
        QTest::newRow("check, trap port past it")
            << check << "RFID:1\r\nAuthentication Mode:1\r\nOffline Charge:0\r\nSNMP Trap Receiver:10.0.0.5\r\nSNMP Port:161\r\nTrap Port:" + QByteArray(32768, '0') + "\r\n" << 1
            << QStringLiteral("in:6: \"Trap Port:\" value is 32768 characters long; the wizard's field holds at most 32767");
        QTest::newRow("fleet, WEP key at the limit") << fleet << sheet + QByteArray(32767, 'k') + "\n" << 0
                                                     << QStringLiteral("Wrote 1 configuration file under out");
        // The value is quoted by its first 60 characters and its full length, 32,768, one more
        // than the field holds.
        QTest::newRow("fleet, WEP key past it")
            << fleet << sheet + QByteArray(32768, 'k') + "\n" << 1
            << QStringLiteral("in: row 2 (bay), column \"WEP key\" = \"%1... (32768 characters)\": 32768 characters; the field holds at most 32767")
                   .arg(QString(60, u'k'));
    }

    void windowLimits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, line);
        QVERIFY(writeFile(path("in"), input));
        const WizardRun run = runWizard(arguments, folder_.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2((run.outLines() + run.errLines()).contains(line), (run.out + run.err).constData());
    }

    // A sheet has at most 64 columns and 100,000 chargers.
    void sheetShape_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        QByteArray rows = kFleetHeader;
        for (int i = 1; i <= 100'001; ++i)
            rows += "b" + QByteArray::number(i) + ",No,Wi-Fi,DHCP,None,n\n";
        QTest::newRow("100,001 chargers")
            << rows << QStringLiteral("in:100002: more than 100000 chargers: a sheet holds at most 100000 rows below its header");
        // "a" and 64 commas make 65 fields. The header has only six columns, yet the message is
        // the one for the absolute limit.
        QTest::newRow("65 columns") << kFleetHeader + "a" + QByteArray(64, ',') + "\n"
                                    << QStringLiteral("in:2: more than 64 fields in one row; a sheet has a column per answer and one for the name");
    }

    void sheetShape()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        QVERIFY(writeFile(path("in"), csv));
        const WizardRun run = runWizard({"--fleet", "in", "--output", "out"}, folder_.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errLines(), (QStringList{message, "oskel-wizard: nothing written"}));
        QVERIFY(!QFile::exists(path("out")));
    }

    // Input quoted in a message is shown with its control and format
    // characters written out, and a long text cut short with its length: no
    // NUL cuts the message, no escape sequence reaches the terminal.
    void messagesShowInputSafely_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("line");
        const QStringList answers{"--answers", "in", "--output", "out"};
        // The length is given because the text holds a NUL, at which a plain C string would end:
        // 10 bytes for the first line and 15 + 1 + 2 + 1 for the second make 29.
        QTest::newRow("NUL in an answer")
            << answers << QByteArray("RFID = No\nWi-Fi SSID = ab\0cd\n", 29)
            << QStringLiteral("in:2: Wi-Fi SSID = ab\\x00cd: holds a control character (U+0000)");
        QTest::newRow("terminal title sequence in an answer's name")
            << answers << QByteArray("RFID = No\n\x1b]0;owned\x07 = 1\n")
            << QStringLiteral("in:2: no answer is named \"\\x1b]0;owned\\x07\"");
        QTest::newRow("right-to-left override in a line")
            << answers << QByteArray("RFID = No\nevil\xE2\x80\xAEtxt\n")
            << QStringLiteral("in:2: \"evil\\u202etxt\" is not an answer; write Name = value");
        QTest::newRow("long value")
            << answers << QByteArray("RFID = No\nWi-Fi SSID = " + QByteArray(100'000, 's') + "\n")
            << QStringLiteral("in:2: Wi-Fi SSID = %1... (100000 characters): 100000 characters; the field holds at most 32")
                   .arg(QString(60, u's'));
        // The name has 10 + 100,000 characters. The 60 quoted are "Wi-Fi SSID" and 50 D's, and as
        // whole lines are compared, a "did you mean" after them would fail the row.
        QTest::newRow("long name gets no hint")
            << answers << QByteArray("RFID = No\nWi-Fi SSID" + QByteArray(100'000, 'D') + " = n\n")
            << QStringLiteral("in:2: no answer is named \"Wi-Fi SSID%1... (100010 characters)\"").arg(QString(50, u'D'));
        QTest::newRow("colour sequence in a key")
            << QStringList{"--check", "in"} << QByteArray("RFID:1\r\n\x1b[31mRED:1\r\n\r\n")
            << QStringLiteral("in:2: unknown key \"\\x1b[31mRED:\"");
        // The literal is split so that the digit 1 is not read as part of the \x81 escape. The
        // message's \x811 is likewise the escape \x81 followed by the value's own 1.
        QTest::newRow("C1 control in a value")
            << QStringList{"--check", "in"} << QByteArray("RFID:\x81" "1\r\n\r\n")
            << QStringLiteral("in:1: \"RFID:\" value \"\\x811\" is not one of 0 (Yes) or 1 (No)");
        QTest::newRow("escape sequence in a sheet's cell")
            << QStringList{"--fleet", "in", "--output", "out"} << kFleetHeader + "bay,No,Wi-Fi,DHCP,Maybe\x1b[2J,n\n"
            << QStringLiteral("in: row 2 (bay), column \"Wi-Fi security type\" = \"Maybe\\x1b[2J\": not one of \"WPA2\", \"WPA\", \"WEP\" or \"None\"");
        // The break inside the quoted name is shown as \n, so the message stays on one line.
        QTest::newRow("line break in a column's name")
            << QStringList{"--fleet", "in", "--output", "out"} << QByteArray("Name,\"Comment\n2\"\nbay,No\n")
            << QStringLiteral("in:1: no answer is named \"Comment\\n2\" (give the name column with --name-column)");
    }

    void messagesShowInputSafely()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, line);
        QVERIFY(writeFile(path("in"), input));
        const WizardRun run = runWizard(arguments, folder_.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2((run.outLines() + run.errLines()).contains(line), (run.out + run.err).constData());
        // Looks for the raw bytes in all of the output, not just in the expected line: the escapes
        // shown above are plain text and do not match.
        for (const char hidden : {'\0', '\x1b', '\x07'})
            QVERIFY(!(run.out + run.err).contains(hidden));
        QVERIFY(!(run.out + run.err).contains("\xE2\x80\xAE"));
    }

    // A file of many faults lists the first ones and counts the others.
    void manyProblems_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("more");
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk += "x\n";
        QTest::newRow("answers") << QStringList{"--answers", "in"} << junk
                                 << QStringLiteral("in:100: \"x\" is not an answer; write Name = value")
                                 << QStringLiteral("in: ... and 4900 more, not listed");
        QTest::newRow("configuration") << QStringList{"--check", "in"} << "RFID:1\r\n" + junk
                                       << QStringLiteral("in:100: not a setting: the wizard writes a key such as \"RFID:\" followed by its value")
                                       << QStringLiteral("in: ... and 4902 more, not listed");
    }

    void manyProblems()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, last);
        QFETCH(QString, more);
        QVERIFY(writeFile(path("in"), input));
        const WizardRun run = runWizard(arguments, folder_.path());
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = run.outLines() + run.errLines();
        QVERIFY2(lines.contains(last), (run.out + run.err).constData());
        QVERIFY2(lines.contains(more), (run.out + run.err).constData());
        // Leaves room for the 100 listed faults, the line that counts the others and a few more; a
        // program that listed everything would print thousands.
        QVERIFY(lines.size() < 110);
    }
};

} // namespace

// The test class is defined in this source file, so its generated meta-object code has to be
// included below it.
QTEST_MAIN(HostileInputTest)
#include "tst_cli_hostile.moc"
