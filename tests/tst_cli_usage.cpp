// The command line itself: help, version, and wrong usage, all without a
// display; and which arguments open the window instead.
#include "cliprocess.h"

#include <QDir>
#include <QLibraryInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Runs the wizard program with many command lines and compares its exit code, standard output and
// standard error with what a user should get. Qt Test runs a slot whose name ends in _data first,
// then the slot of the same name once per row, which fetches the row's columns by name. The class
// has no fields, so no row depends on an earlier one. Tests that look at files work in a fresh
// temporary folder per row, and list it afterwards to catch anything the program left behind.
class UsageTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion_data()
    {
        // Three columns of texts: the arguments, what standard output must contain, and what it
        // must not.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expectedInOutput");
        QTest::addColumn<QStringList>("notInOutput");
        // One list used both ways: --help and -h must lack these texts, --help-all must show them.
        // The placeholders and the blank after -reverse tie the match to an entry in the option
        // list, so a passing mention of -style in a sentence does not count.
        const QStringList windowOptions{"-platform <name>", "-style <style>", "-reverse ", "-qmljsdebugger=<"};
        // The exit code lines are given with their leading blanks, so a change in the indentation
        // of that table fails here as well as a change in its wording.
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"--answers <file>", "--fleet <sheet>", "--check <file>",
                                               "--to-answers <file>", "--to-fleet <folder>", "--output <path>", "--name-column <column>", "Exit codes:",
                                               "  2    wrong usage of the command line",
                                               "  127  the installation is incomplete: a part of the program cannot be loaded", "--help-all "}
                                << windowOptions;
        QTest::newRow("-h") << QStringList{"-h"} << QStringList{"Exit codes:"} << windowOptions;
        // Qt's options are the window's: --help-all adds them to the modes' help.
        QTest::newRow("--help-all") << QStringList{"--help-all"}
                                    << QStringList{"--answers <file>", "Exit codes:", "Options of the window"} + windowOptions
                                    << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{"oskel-wizard 1.0.0"} << QStringList{};
    }

    // Asking for help or the version is a success: exit code 0, the text on standard output and
    // nothing on standard error.
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expectedInOutput);
        QFETCH(QStringList, notInOutput);
        const WizardRun run = runWizard(arguments);
        QCOMPARE(run.exitCode, 0);
        // Comparing with an empty array also fails the row on a stray library warning, which a
        // check of the exit code alone would let through.
        QCOMPARE(run.err, QByteArray());
        // The texts are looked for anywhere in the output, so their order is not checked. The text
        // itself is the failure message, since the row name alone would not tell which one was not
        // found.
        for (const QString &text : expectedInOutput)
            QVERIFY2(QString::fromUtf8(run.out).contains(text), qPrintable(text));
        for (const QString &text : notInOutput)
            QVERIFY2(!QString::fromUtf8(run.out).contains(text), qPrintable(text));
    }

    // The examples' explanations stand in one column, and each mode has one.
    void helpExamplesAligned()
    {
        const WizardRun run = runWizard({"--help"});
        QCOMPARE(run.exitCode, 0);
        // Collects the distinct positions where explanations start; aligned examples leave a
        // single entry in the set, however many lines there are.
        QSet<qsizetype> columns;
        // A list to be worked off: an example line strikes out the modes it uses, and what is left
        // at the end has no example.
        QStringList modes{"--answers", "--fleet", "--check", "--to-answers", "--to-fleet"};
        for (const QString &line : run.outLines()) {
            // Example lines are known by two blanks and the program's name; the rest of the help
            // is passed over.
            if (!line.startsWith(u"  oskel-wizard "))
                continue;
            // The first double blank after the command ends it. The search starts at 2 because the
            // indentation is itself a double blank. In "  oskel-wizard --check f   text" the gap
            // is at 24 and the explanation at column 27.
            const qsizetype gap = line.indexOf(QLatin1String("  "), 2);
            // Without a double blank indexOf gives -1, so an example that has no explanation fails
            // here with its line shown.
            QVERIFY2(gap > 0, qPrintable(line));
            qsizetype column = gap;
            while (line.at(column) == u' ')
                ++column;
            columns.insert(column);
            // The blank after the mode makes the whole word match. An example of --to-fleet does
            // not strike out --fleet, because there a single dash stands before "fleet".
            modes.removeIf([&](const QString &mode) { return line.contains(mode + u' '); });
        }
        // One column means aligned. Zero would mean that no example line was recognised, so this
        // also guards against a loop that checked nothing.
        QCOMPARE(columns.size(), 1);
        QCOMPARE(modes, QStringList());
    }

    void wrongUsage_data()
    {
        // A row holds the arguments and the first line expected on standard error; the second line
        // is the same for all rows and is added in wrongUsage().
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // A shortened --answers is refused, not taken as an abbreviation.
        QTest::newRow("unknown option") << QStringList{"--answer", "a"} << "oskel-wizard: Unknown option 'answer'.";
        // --output only says where the result goes, so on its own it leaves open what to do.
        QTest::newRow("no mode") << QStringList{"--output", "x"}
                                 << "oskel-wizard: choose what to do: --answers, --fleet, --check, --to-answers or --to-fleet";
        // Neither a nor b exists in the empty folder, yet the message is about the combination:
        // the modes are checked before a file is opened.
        QTest::newRow("two modes") << QStringList{"--answers", "a", "--check", "b"}
                                   << "oskel-wizard: --answers, --fleet, --check, --to-answers and --to-fleet cannot be combined";
        QTest::newRow("reading back and writing") << QStringList{"--to-answers", "a", "--fleet", "b"}
                                                  << "oskel-wizard: --answers, --fleet, --check, --to-answers and --to-fleet cannot be combined";
        // A lone file name would open the window; beside a mode the same word is a stray argument.
        QTest::newRow("a file and an option") << QStringList{"NorvoEVSEConfig", "--to-fleet", "depot"}
                                              << "oskel-wizard: unexpected argument \"NorvoEVSEConfig\"";
        QTest::newRow("mode twice") << QStringList{"--check", "a", "--check", "b"}
                                    << "oskel-wizard: --check is given twice";
        QTest::newRow("missing value") << QStringList{"--check"} << "oskel-wizard: Missing value after '--check'.";
        // An empty string still counts as a value given, so this is a different error from the row
        // above, where nothing follows the option.
        QTest::newRow("empty file name") << QStringList{"--answers", ""} << "oskel-wizard: --answers needs a file name";
        // The sheet does not exist here either; the absent --output is reported first, as wrong
        // usage.
        QTest::newRow("fleet without output") << QStringList{"--fleet", "depot.csv"}
                                              << "oskel-wizard: --fleet needs --output <folder>, where each charger's folder goes";
        // A lone dash stands for standard output, which can carry one file but not a folder of
        // them.
        QTest::newRow("fleet to standard output") << QStringList{"--fleet", "depot.csv", "--output", "-"}
                                                  << "oskel-wizard: --fleet writes a folder of files; --output - does not apply";
        QTest::newRow("check with output") << QStringList{"--check", "f", "--output", "x"}
                                           << "oskel-wizard: --check writes nothing; --output does not apply";
        QTest::newRow("name column without fleet") << QStringList{"--answers", "a", "--name-column", "Name"}
                                                   << "oskel-wizard: --name-column applies to --fleet only";
        // --to-fleet also deals with a sheet, but the column of names can be chosen only when a
        // fleet is written from one.
        QTest::newRow("name column for a sheet read back") << QStringList{"--to-fleet", "d", "--name-column", "ID"}
                                                           << "oskel-wizard: --name-column applies to --fleet only";
        QTest::newRow("stray argument") << QStringList{"--check", "f", "extra"}
                                        << "oskel-wizard: unexpected argument \"extra\"";
        // One word alone is a configuration file the window opens; two are no command.
        QTest::newRow("two words") << QStringList{"depot.answers", "depot.csv"}
                                   << "oskel-wizard: unexpected argument \"depot.answers\"";
        // These three rows vary the place and the form of the window option: a plain switch before
        // the mode, an option with a separate value after it, and one joined to its value.
        QTest::newRow("a window option with a mode")
            << QStringList{"-reverse", "--check", "f"}
            << "oskel-wizard: -reverse is an option of the window; it does not apply to --answers, --fleet, --check, --to-answers or --to-fleet";
        // The message names the option alone; its value, Fusion, is neither quoted nor reported as
        // a stray argument.
        QTest::newRow("a window option with a sheet read back")
            << QStringList{"--to-fleet", "depot", "-style", "Fusion"}
            << "oskel-wizard: -style is an option of the window; it does not apply to --answers, --fleet, --check, --to-answers or --to-fleet";
        // A joined option is quoted as it was typed, value included.
        QTest::newRow("a joined window option")
            << QStringList{"--to-answers", "f", "-stylesheet=look.qss"}
            << "oskel-wizard: -stylesheet=look.qss is an option of the window; it does not apply to --answers, --fleet, --check, --to-answers or --to-fleet";
    }

    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // The empty temporary folder is where the program runs, so the relative names in the rows
        // point into it.
        const WizardRun run = runWizard(arguments, folder.path());
        QCOMPARE(run.exitCode, 2);
        // The whole of standard error is compared, so a third line would fail. The extra
        // parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(run.errLines(), (QStringList{message, "Try 'oskel-wizard --help' for more information."}));
        QCOMPARE(run.out, QByteArray());
        // Wrong usage must be found before output begins: a file or folder made for --output would
        // show up here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Qt's standard options alone open the window, as in any Qt program:
    // started on the offscreen platform, it paints its first frame (the
    // preloaded probe then ends it on its usual path).
    void qtOptionsOpenTheWindow_data()
    {
        // The rows cover one and two dashes, a value joined or separate, a switch without a value,
        // and a value with a blank in it.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-style Fusion") << QStringList{"-style", "Fusion"};
        QTest::newRow("-style=Fusion") << QStringList{"-style=Fusion"};
        QTest::newRow("--style Fusion") << QStringList{"--style", "Fusion"};
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "look.qss"};
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Bay 7"};
    }

    void qtOptionsOpenTheWindow()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        // Written for every row, though only the -stylesheet row names it, so that the test body
        // needs no special case.
        QFile look(folder.filePath("look.qss"));
        QVERIFY(look.open(QIODevice::WriteOnly) && look.write("QPushButton { color: navy; }") > 0);
        // QFile buffers what it writes; closing it puts the text on disk before the program
        // starts.
        look.close();
        // The probe is built with the sanitizers when the program is; it is preloaded first.
        const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        // The address sanitizer refuses to start when its runtime is not first among the loaded
        // libraries, which a preloaded probe would cause, so that check is turned off. The setting
        // is appended to the caller's own options, which stay in force. The two assignments go
        // into the program's environment.
        const WizardRun run = runWizard(QStringList{"-platform", "offscreen"} + arguments, folder.path(), {},
                                        {"LD_PRELOAD=" FIRST_FRAME_PROBE,
                                         "ASAN_OPTIONS=" + sanitizer + ":verify_asan_link_order=0"});
        QCOMPARE(run.exitCode, 0);
        // The probe's line proves that a frame was painted; exit code 0 alone would not. It is
        // searched for, not compared as a whole, because Qt may write notices of its own around
        // it.
        QVERIFY2(run.err.contains("first-frame: "), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // A file to open: its name leads the title of the window, which opens
    // on a new file as on an existing one. A file in a folder that does not
    // exist, or a fleet's sheet, is a wrong command line: one line, exit
    // code 2, no window.
    void fileToOpen_data()
    {
        // The expected line is compared as a beginning, so a row need not spell out what follows
        // it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errLines");
        // The quotes belong to the output, and the title carries the bare file name without its
        // folder.
        QTest::newRow("a new file") << "bay-9/NorvoEVSEConfig" << 0
                                    << QStringList{"first-frame: \"NorvoEVSEConfig - Oskel Configuration Wizard\" "};
        QTest::newRow("an existing file") << "bay-7/NorvoEVSEConfig" << 0
                                          << QStringList{"first-frame: \"NorvoEVSEConfig - Oskel Configuration Wizard\" "};
        // fileToOpen() makes bay-7 and bay-9 but no bay-8, so it is the folder that is at fault
        // here.
        QTest::newRow("in a missing folder") << "bay-8/NorvoEVSEConfig" << 2
                                             << QStringList{"oskel-wizard: cannot open bay-8/NorvoEVSEConfig: there is no folder bay-8"};
        // A fleet's sheet without --fleet, whether it exists or not.
        QTest::newRow("a sheet") << "depot.csv" << 2
                                 << QStringList{"oskel-wizard: depot.csv is a sheet, not a configuration file; did you "
                                                "mean --fleet depot.csv --output DEPOT?"};
        // The capital letters show that the ending is matched without regard to case. The file
        // holds plain text, so it is its name that marks it as a sheet.
        QTest::newRow("an existing workbook")
            << "bay-7/Depot.XLSX" << 2
            << QStringList{"oskel-wizard: bay-7/Depot.XLSX is a sheet, not a configuration file; did you mean "
                           "--fleet bay-7/Depot.XLSX --output DEPOT?"};
        // Two things are wrong here, the kind of file and the folder. The hint about --fleet wins,
        // being of more use to the user.
        QTest::newRow("a workbook in a missing folder")
            << "sheets/depot.ods" << 2
            << QStringList{"oskel-wizard: sheets/depot.ods is a sheet, not a configuration file; did you mean "
                           "--fleet sheets/depot.ods --output DEPOT?"};
        // The parent of x exists but is a file, which counts as no folder at all.
        QTest::newRow("in a file, not a folder") << "bay-7/NorvoEVSEConfig/x" << 2
                                                 << QStringList{"oskel-wizard: cannot open bay-7/NorvoEVSEConfig/x: there is no folder bay-7/NorvoEVSEConfig"};
    }

    void fileToOpen()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errLines);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath("bay-7") && QDir(folder.path()).mkpath("bay-9"));
        QVERIFY(writeFile(folder.filePath("bay-7/Depot.XLSX"), "Name\nA\n"));
        // The existing configuration is made by the program itself: --answers - reads the answer
        // from standard input, and the result goes to bay-7 as NorvoEVSEConfig.
        QCOMPARE(runWizard({"--answers", "-", "--output", "bay-7"}, folder.path(),
                           "Reset to default setting = Yes\n").exitCode, 0);
        // Kept to show at the end that opening the file, or refusing to, has not changed a byte of
        // it.
        const QByteArray existing = readFile(folder.filePath("bay-7/NorvoEVSEConfig"));
        const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        const WizardRun run = runWizard({"-platform", "offscreen", file}, folder.path(), {},
                                        {"LD_PRELOAD=" FIRST_FRAME_PROBE,
                                         "ASAN_OPTIONS=" + sanitizer + ":verify_asan_link_order=0"});
        QCOMPARE(run.exitCode, exitCode);
        QStringList lines = run.errLines();
        lines.removeIf([](const QString &line) { return line.startsWith(u"QStandardPaths: "); });  // Qt's own notice
        // After Qt's notice is dropped a single line must remain: the probe's when the window
        // opened, or the program's error.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith(errLines.front()), qPrintable(lines.front()));
        QCOMPARE(readFile(folder.filePath("bay-7/NorvoEVSEConfig")), existing);
        // Opening a new file must not create it; bay-9 stays empty in the row that names a file
        // there.
        QCOMPARE(QDir(folder.filePath("bay-9")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        // Catches a bay-8 or sheets folder created while the name was being looked at.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{"bay-7", "bay-9"}));
    }

    // The program copied without its parts: whether asked for the window or
    // for a mode, one line naming the part it could not load, exit code 127
    // (as a shell's for a command it cannot find), no crash.
    void withoutItsParts_data()
    {
        // The part named in the error shows which way the program went: towards the window, or
        // towards a mode. --version counts as a mode here.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("part");
        QTest::newRow("the window") << QStringList{"-platform", "offscreen"} << "oskel-wizard-window.so";
        QTest::newRow("a file to open") << QStringList{"NorvoEVSEConfig"} << "oskel-wizard-window.so";
        QTest::newRow("--version") << QStringList{"--version"} << "oskel-wizard-modes.so";
        QTest::newRow("--check") << QStringList{"--check", "NorvoEVSEConfig"} << "oskel-wizard-modes.so";
    }

    void withoutItsParts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, part);
        QTemporaryDir folder;
        const QString program = folder.filePath("oskel-wizard");
        // The program looks for its parts by a path relative to itself, so a copy alone in a new
        // folder finds none, even where the build has them.
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_BINARY), program));
        const WizardRun run = runWizard(arguments, folder.path(), {}, {}, program);
        QCOMPARE(run.exitCode, 127);
        QCOMPARE(run.out, QByteArray());
        const QStringList lines = run.errLines();
        QCOMPARE(lines.size(), 1);
        // The beginning and the end of the line are the program's own words. What stands between
        // the parentheses is checked for the part's name only.
        QVERIFY2(lines.front().startsWith("oskel-wizard: cannot load a part of the program ("), qPrintable(lines.front()));
        QVERIFY2(lines.front().contains(part), qPrintable(lines.front()));
        QVERIFY2(lines.front().endsWith("); the installation is incomplete"), qPrintable(lines.front()));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"oskel-wizard"});
    }

    // Code that someone else could have changed is not loaded, nor is a part
    // cut short: a part, or the workbook module, writable by others than its
    // owner, in a folder that is, or owned by another user than root or the
    // user running the program. One line names the file and why; exit code
    // 127 for a part, no crash (a part cut short would end in SIGBUS).
    void partsOthersCouldChange_data()
    {
        // The first word of the obstacle, "folder" or "part", tells what partsOthersCouldChange()
        // spoils, and the rest tells how. A new wording needs a branch there.
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("file");  // the refused file, in the parts folder
        QTest::addColumn<QString>("why");   // after the file's name, its <folder> and <size> filled in
        QTest::addColumn<bool>("byRoot");   // the scene needs an administrator
        const QString modes = QStringLiteral("oskel-wizard-modes.so");
        QTest::newRow("a part its group may write") << "part 0775" << modes
                                                    << "it is writable by others than its owner (mode 0775)" << false;
        // The test sets mode 01777, as /tmp usually has. The sticky bit keeps users from removing
        // each other's files, but does not make the folder acceptable.
        QTest::newRow("a part in a folder anyone may write")
            << "folder 0777" << modes << "its folder <folder> is writable by others than its owner (mode 1777)" << false;
        // Ownership can be set by number, so user 12345 need not exist on the machine.
        QTest::newRow("a part in another user's folder")
            << "folder owner" << modes << "its folder <folder> is owned by user 12345, neither root nor the user running the program"
            << true;
        QTest::newRow("a part of another user")
            << "part owner" << modes << "it is owned by user 12345, neither root nor the user running the program" << true;
        QTest::newRow("a part cut short") << "part cut" << modes << "it is damaged: its <size> bytes are fewer than its own headers say"
                                          << false;
        // The one row that reaches a module by way of a workbook; the others load the modes part
        // through --version.
        QTest::newRow("the workbook module, writable by anyone")
            << "part 0777" << "oskel-wizard-workbook.so" << "it is writable by others than its owner (mode 0777)" << false;
    }

    void partsOthersCouldChange()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, file);
        QFETCH(QString, why);
        QFETCH(bool, byRoot);
        // Only the rows that change an owner are skipped; an ordinary user may change the mode and
        // size of files of his own.
        if (byRoot && ::geteuid() != 0)
            QSKIP("only an administrator can give files to another user");
        QTemporaryDir folder;
        const QString program = folder.filePath("bin/oskel-wizard");
        const QString parts = folder.filePath(QStringLiteral("bin/" OSKEL_WIZARD_PARTS_FROM_PROGRAM));
        // The mode is set to 0705 outright, not left to the umask. With a umask of 002 the folder
        // would be writable by its group, and the rows about a part would fail over the folder
        // instead.
        QVERIFY(QDir().mkpath(parts) && QFile::setPermissions(parts, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                         | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_BINARY), program));
        for (const char *part : {"oskel-wizard-modes.so", "oskel-wizard-window.so", "oskel-wizard-workbook.so"})
            QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_PARTS "/") + part, parts + u'/' + part));
        // chmod and chown take the name as bytes in the file system's encoding, so the target is
        // converted once for the branches below.
        const QByteArray target = QFile::encodeName(obstacle.startsWith(u"folder") ? parts : parts + u'/' + file);
        qint64 cutTo = 0;
        if (obstacle == u"part 0775")
            QCOMPARE(::chmod(target.constData(), 0775), 0);
        else if (obstacle == u"part 0777")
            QCOMPARE(::chmod(target.constData(), 0777), 0);
        else if (obstacle == u"folder 0777")
            QCOMPARE(::chmod(target.constData(), 01777), 0);
        else if (obstacle.endsWith(u"owner"))
            QCOMPARE(::chown(target.constData(), 12345, 12345), 0);
        else if (obstacle == u"part cut") {
            QFile part(QString::fromLocal8Bit(target));
            // Half the file keeps the headers at its front, which still describe the full length:
            // of 70001 bytes, 35000 remain. The file is a copy, so the built part stays whole.
            cutTo = part.size() / 2;
            QVERIFY(part.resize(cutTo));
        }
        // The folder's path and the cut size are known only now, so the placeholders are filled in
        // here. Rows without a placeholder pass unchanged, and for them cutTo stays 0.
        why.replace(QStringLiteral("<folder>"), QDir(parts).canonicalPath()).replace(QStringLiteral("<size>"), QString::number(cutTo));
        const QString line = QDir(parts).canonicalPath() + u'/' + file + QStringLiteral(": ") + why;
        const bool workbook = file.contains(u"workbook");
        if (workbook)
            QVERIFY(writeFile(folder.filePath("depot.xlsx"), "not read: the module comes first"));
        const WizardRun run = runWizard(workbook ? QStringList{"--fleet", "depot.xlsx", "--output", "out"}
                                                 : QStringList{"--version"},
                                        folder.path(), {}, {}, program);
        QCOMPARE(run.out, QByteArray());
        // The program names the part by the path it loads it from.
        QString shown = QString::fromUtf8(run.err);
        // The same folder can be spelled with ".." steps, tidied, or with links resolved. The
        // first two spellings are turned into the third, which the expected line uses.
        shown.replace(QDir::cleanPath(folder.filePath("bin/" OSKEL_WIZARD_PARTS_FROM_PROGRAM)), QDir(parts).canonicalPath())
            .replace(folder.filePath(QStringLiteral("bin/" OSKEL_WIZARD_PARTS_FROM_PROGRAM)), QDir(parts).canonicalPath());
        if (workbook) {
            // Without the workbook module the program still runs: it reports that this sheet
            // cannot be read and ends with 1, an ordinary failure, not 127.
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(shown, "depot.xlsx: .xlsx and .ods workbooks need the program's workbook module, which cannot be "
                            "loaded (" + line + "); a CSV sheet works without it\noskel-wizard: nothing written\n");
        } else {
            QCOMPARE(run.exitCode, 127);
            QCOMPARE(shown, "oskel-wizard: refusing to load a part of the program: " + line + "\n");
        }
    }

    // A display that cannot be opened: one line, exit code 1, no abort.
    void noDisplayToOpen_data()
    {
        // The settings are added to the environment of the program. The first row adds none and
        // relies on the program finding no display set.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("line");
        QTest::newRow("no display set") << QStringList()
            << "oskel-wizard: no display to open the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)";
        // Display number 65000 is far above those in use, so the connection fails.
        QTest::newRow("a display that is not there") << QStringList{"DISPLAY=:65000"}
            << "oskel-wizard: cannot open the display \":65000\": could not connect to display :65000";
        // Without Qt's Wayland plugin the display is not to blame.
        const QString noWayland = "oskel-wizard: the window cannot open on Wayland: Qt's Wayland platform plugin is "
                                  "not installed (install it with: apt install qt6-wayland)";
        QTest::newRow("Wayland asked for") << QStringList{"QT_QPA_PLATFORM=wayland"} << noWayland;
        QTest::newRow("a Wayland desktop") << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"} << noWayland;
        // An empty XDG_SESSION_TYPE gives no hint of the session; WAYLAND_DISPLAY alone must be
        // enough to recognise it.
        QTest::newRow("a Wayland desktop, its session not told") << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE="}
                                                                 << noWayland;
        // Both ways to a display fail here, and the line must speak of Wayland, not of the X
        // display.
        QTest::newRow("a Wayland desktop beside a display that is not there")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland", "DISPLAY=:65000"} << noWayland;
    }

    // Stands among the slots but returns a bool, and Qt Test runs only slots that return void, so
    // it is not taken for a test.
    static bool waylandPluginInstalled()
    {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        // The pattern covers the plugin's variants, such as libqwayland-egl.so and
        // libqwayland-generic.so; one of them is enough.
        return !platforms.entryList({"libqwayland*"}).isEmpty();
    }

    void noDisplayToOpen()
    {
        QFETCH(QStringList, settings);
        // The rows that name Wayland do so in a variable's name or in its value
        // (QT_QPA_PLATFORM=wayland): either way, the plugin being there changes the line.
        if (settings.join(u' ').contains(u"wayland", Qt::CaseInsensitive) && waylandPluginInstalled())
            QSKIP("Qt's Wayland platform plugin is installed here");
        QFETCH(QString, line);
        QTemporaryDir folder;
        // No arguments at all, and so no -platform: the settings alone decide which platform Qt
        // tries.
        const WizardRun run = runWizard({}, folder.path(), {}, settings);
        QCOMPARE(run.exitCode, 1);
        // Exactly one line: Qt's own longer complaint about platform plugins, printed beside it,
        // would fail the row.
        QCOMPARE(run.errLines(), QStringList{line});
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

// A main without a GUI application: the test itself needs no display, since windows open only in
// the program it starts.
QTEST_GUILESS_MAIN(UsageTest)
#include "tst_cli_usage.moc"
