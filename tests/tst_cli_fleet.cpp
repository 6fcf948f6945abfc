// oskel-wizard --fleet, run as a process: one file per spreadsheet row, all
// or nothing, from CSV as spreadsheets export it.
#include "cliprocess.h"
#include "file_size_limit.h"
#include "file_tree.h"
#include "fleet_sheet.h"
#include "storage/folder_access.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What stands in the way of a charger's file.
enum class Obstacle {
    // Each value but the last has obstacles() put something in the way at out/C before the second
    // run; OutputIsAFile replaces the whole out folder by a plain file instead.
    FileForFolder,
    FolderLink,
    DanglingFolderLink,
    FileLink,
    FolderForFile,
    ReadOnlyFile,
    ReadOnlyFolder,
    OutputIsAFile,
};
// Lets the enum travel through QTest::addColumn and QFETCH. The macro specialises a Qt template,
// so it has to stand at global scope; that is why the enum sits outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Obstacle)

namespace {

using Files = QMap<QString, QByteArray>;


// Each private slot is a test, and Qt Test runs them in the order of declaration; a slot ending in
// _data fills the table for the slot of the same name. The tests share one temporary folder, in
// which init() clears only "out". Sheets stay behind, and a test that makes other folders there
// removes them itself.
class FleetTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // An absolute path for the test's own use. The program is started inside the folder and given
    // relative names, so that its messages read "depot.csv" and "out" wherever the temporary
    // folder lies.
    QString path(const QString &name) const { return folder_.filePath(name); }

    // Writes the sheet as depot.csv, over that of the run before, and runs the program on it to
    // its end. Arguments in "more" follow the fixed ones. The output folder is not created here,
    // so a test can check whether the run created it.
    WizardRun fleet(const QByteArray &csv, const QStringList &more = {}, const QString &output = QStringLiteral("out"))
    {
        // QVERIFY returns without a value when it fails, which would not compile in a function
        // that returns a WizardRun; the lambda gives it a void function to leave. A failure is
        // recorded, but the run below still takes place.
        [&] { QVERIFY(writeFile(path("depot.csv"), csv)); }();
        return runWizard(QStringList{"--fleet", "depot.csv", "--output", output} + more, folder_.path());
    }

    // Every file under out/, by its path below out/.
    Files written() const
    {
        Files files;
        // Hidden files are included so that a leftover beginning with a dot shows up in a
        // comparison too. Folders are not listed, so an empty one goes unnoticed here; tests that
        // care about folders compare treeOf() or look for the folder itself. If out/ does not
        // exist, the map is empty.
        QDirIterator it(path("out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(QDir(path("out")).relativeFilePath(file), readFile(file));
        }
        return files;
    }

private slots:
    // Qt Test calls this before every test function and again before every row of its table, so no
    // row sees the output of the one before.
    void init()
    {
        // Two steps, because obstacles() can leave "out" as a plain file: this one removes a file
        // and fails on a folder, the next removes a folder with all it holds. Whichever does not
        // apply fails without harm.
        QFile::remove(path("out"));
        QDir(path("out")).removeRecursively();
    }

    // Records and fields as spreadsheets write them.
    void csvAsExported_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<Files>("files");
        // The rows that expect this pair hold the same two chargers and differ only in how the CSV
        // is written, so a difference in the result comes from the reading alone.
        const Files ab{{"A/NorvoEVSEConfig", openWifiFile("net a")}, {"B/NorvoEVSEConfig", openWifiFile("net b")}};
        QTest::newRow("LF rows") << kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\nB,No,Wi-Fi,DHCP,None,net b\n" << ab;
        QTest::newRow("CR LF rows") << kHeader + "\r\nA,No,Wi-Fi,DHCP,None,net a\r\nB,No,Wi-Fi,DHCP,None,net b\r\n" << ab;
        QTest::newRow("no last line end") << kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\nB,No,Wi-Fi,DHCP,None,net b" << ab;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + kHeader + "\r\nA,No,Wi-Fi,DHCP,None,net a\r\nB,No,Wi-Fi,DHCP,None,net b\r\n" << ab;
        QTest::newRow("blank lines") << kHeader + "\n\nA,No,Wi-Fi,DHCP,None,net a\n\nB,No,Wi-Fi,DHCP,None,net b\n\n\n" << ab;
        // The separator changes in the header and in the rows alike. replace() works in place, so
        // it is given a copy of kHeader, which the other rows still need with its commas.
        QTest::newRow("semicolons") << QByteArray(kHeader).replace(',', ';') + "\nA;No;Wi-Fi;DHCP;None;net a\nB;No;Wi-Fi;DHCP;None;net b\n" << ab;
        QTest::newRow("quoted fields") << QByteArray("\"Name\",\"RFID\",Network setting,Wi-Fi IP mode,Wi-Fi security type,\"Wi-Fi SSID\"\r\n"
                                          "\"A\",No,Wi-Fi,DHCP,None,\"net a\"\r\n\"B\",\"No\",Wi-Fi,DHCP,None,\"net b\"\r\n")
                                       << ab;
        // The field arrives as "net, ""a""" in its CSV quotes: the comma inside does not split it,
        // and each doubled quote stands for one, which leaves net, "a" as the SSID.
        QTest::newRow("embedded comma and quotes") << kHeader + "\nA,No,Wi-Fi,DHCP,None,\"net, \"\"a\"\"\"\n"
                                                   << Files{{"A/NorvoEVSEConfig", openWifiFile("net, \"a\"")}};
        // With commas in the header, a semicolon is an ordinary character, and net;a stays one
        // field.
        QTest::newRow("semicolon inside commas") << kHeader + "\nA,No,Wi-Fi,DHCP,None,net;a\n"
                                                 << Files{{"A/NorvoEVSEConfig", openWifiFile("net;a")}};
        // The two UTF-8 bytes C3 A9 are one character, é, which Windows-1252 writes as the single
        // byte E9; the file has to hold that one byte.
        QTest::newRow("UTF-8 to Windows-1252") << kHeader + "\nA,No,Wi-Fi,DHCP,None,Caf\xC3\xA9\n"
                                               << Files{{"A/NorvoEVSEConfig", openWifiFile("Caf\xE9")}};
        // Blanks are dropped around column names and cells, also inside CSV quotes: " net a "
        // still gives net a.
        QTest::newRow("blanks around cells") << QByteArray("Name , RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n"
                                                " A , No ,Wi-Fi, DHCP,None,\" net a \"\n")
                                             << Files{{"A/NorvoEVSEConfig", openWifiFile("net a")}};
        // The CSV quoting is undone first and leaves " net a " with its own quotes as the cell's
        // text. Those inner quotes then mark the blanks as part of the value, unlike in the row
        // above.
        QTest::newRow("quotes in the cell keep blanks") << kHeader + "\nA,No,Wi-Fi,DHCP,None,\"\"\" net a \"\"\"\n"
                                                        << Files{{"A/NorvoEVSEConfig", openWifiFile(" net a ")}};
        // Read as written: "1e5" is a text, "007" a name.
        QTest::newRow("values a spreadsheet would change") << kHeader + "\n007,No,Wi-Fi,DHCP,None,1e5\n"
                                                           << Files{{"007/NorvoEVSEConfig", openWifiFile("1e5")}};
        // No spreadsheet writes E notation with more than one digit before
        // the point, or without the exponent's sign: a hex key is no number.
        QTest::newRow("a hex text like E notation") << kHeader + "\nA,No,Wi-Fi,DHCP,None,1234567e89\nB,No,Wi-Fi,DHCP,None,1.5e3\n"
                                                    << Files{{"A/NorvoEVSEConfig", openWifiFile("1234567e89")},
                                                             {"B/NorvoEVSEConfig", openWifiFile("1.5e3")}};
        // Column names and answers match without regard to case, and shorter spellings do as well:
        // "ssid" for "Wi-Fi SSID", "wifi" for "Wi-Fi".
        QTest::newRow("names as written") << QByteArray("name,rfid,NETWORK SETTING,wifi ip mode,Wi-Fi Security Type,ssid\n"
                                                        "A,no,wifi,dhcp,none,net a\n")
                                          << Files{{"A/NorvoEVSEConfig", openWifiFile("net a")}};
    }

    void csvAsExported()
    {
        QFETCH(QByteArray, csv);
        QFETCH(Files, files);
        const WizardRun run = fleet(csv);
        // Compared before the exit code, since the first failed comparison ends the test: a sheet
        // refused by mistake then shows the program's message and not just a number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The message has a singular of its own, so tables with one file and with two need
        // different texts.
        QCOMPARE(run.outLines(), QStringList{files.size() == 1 ? QStringLiteral("Wrote 1 configuration file under out")
                                                               : QStringLiteral("Wrote %1 configuration files under out").arg(files.size())});
        // The whole map is compared, so a file too many fails the test just as a missing or a
        // wrong one does.
        QCOMPARE(written(), files);
    }

    // CSV that cannot be read, rows that do not fit their header: refused
    // with the line or row, nothing written.
    void unreadableCsv_data()
    {
        QTest::addColumn<QByteArray>("csv");
        // The error lines in full, without the closing "nothing written" line, which
        // unreadableCsv() takes off first.
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("quote never closed")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\nB,No,Wi-Fi,DHCP,None,\"net b\nC,No\n"
            << QStringList{"depot.csv:3: the quoted field that begins on line 3 is never closed"};
        QTest::newRow("quote inside a plain field")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,net \"a\"\n"
            << QStringList{"depot.csv:2: a double quote inside a field that does not begin with one; put the whole "
                           "field in quotes and double the quote inside"};
        QTest::newRow("text after the closing quote")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,\"net\" a\n"
            << QStringList{"depot.csv:2: text after the closing quote of a field; a quote inside a quoted field "
                           "is written twice (\"\")"};
        QTest::newRow("not UTF-8") << kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\nB,No,Wi-Fi,DHCP,None,Caf\xE9\n"
                                   << QStringList{"depot.csv:3: not UTF-8 text; export the sheet as \"CSV UTF-8\""};
        QTest::newRow("header only") << kHeader + "\n"
                                     << QStringList{"depot.csv: no chargers: there is a header row but no row below it"};
        // A line end alone is not a header: a sheet of nothing but blank lines counts as empty,
        // not as one without chargers.
        QTest::newRow("empty") << QByteArray("\n")
                               << QStringList{"depot.csv: empty; the first row names the columns"};
        // Row B ends after the security type, so its SSID field is missing, not merely empty; a
        // missing field is an error of its own.
        QTest::newRow("row too short")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\nB,No,Wi-Fi,DHCP,None\n"
            << QStringList{"depot.csv: row 3 (B), the row has 5 fields, the header 6"};
        // What a spreadsheet leaves of a long number it took a text for.
        const QString eNotation = QStringLiteral(
            "a number in E notation, as a spreadsheet shows a long number it took the text for: its digits are "
            "lost; format the column as Text and type it again, and keep the sheet as .xlsx or .ods "
            "(oskel-wizard --to-fleet DEPOT --output depot.xlsx)");
        // The name column is checked as well as the answers. Its message leaves out the value,
        // because the label "row 3 (1.23456789012346E+020)" shows it already.
        QTest::newRow("long numbers in E notation")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,1.23456789012346E+019\n1.23456789012346E+020,No,Wi-Fi,DHCP,None,b\n"
            << QStringList{"depot.csv: row 2 (A), column \"Wi-Fi SSID\" = \"1.23456789012346E+019\": " + eNotation,
                           "depot.csv: row 3 (1.23456789012346E+020), column \"Name\": " + eNotation};
        // Gnumeric writes a small e and every digit it keeps; a number of
        // more than 100 digits has a three-digit exponent, and nothing bounds it.
        QTest::newRow("E notation in small letters, digits without end")
            << kHeader + ",WEP key\nA,No,Wi-Fi,DHCP,WEP,net a,1.23456789012345678903e+25\n"
                         "B,No,Wi-Fi,DHCP,None,1e+100,\nC,No,Wi-Fi,DHCP,None,-7.5E-1234,\n"
            << QStringList{"depot.csv: row 2 (A), column \"WEP key\" = \"1.23456789012345678903e+25\": " + eNotation,
                           "depot.csv: row 3 (B), column \"Wi-Fi SSID\" = \"1e+100\": " + eNotation,
                           "depot.csv: row 4 (C), column \"Wi-Fi SSID\" = \"-7.5E-1234\": " + eNotation};
        // Where the decimal sign is a comma, spreadsheets separate fields by semicolons, so
        // 1,23457E+19 arrives as one field and has to be recognised with the comma as its decimal
        // sign.
        QTest::newRow("a long number with a decimal comma")
            << QByteArray(kHeader).replace(',', ';') + "\nA;No;Wi-Fi;DHCP;None;1,23457E+19\n"
            << QStringList{"depot.csv: row 2 (A), column \"Wi-Fi SSID\" = \"1,23457E+19\": " + eNotation};
        // A quoted line break stays in its field and does not shift the rows after it.
        QTest::newRow("line break in a field")
            << kHeader + "\nA,No,Wi-Fi,DHCP,None,\"net\na\"\nB,No,Wi-Fi,DHCP,None,\nC,No,Wi-Fi,DHCP,None,net c\n"
            << QStringList{"depot.csv: row 2 (A), column \"Wi-Fi SSID\" = \"net\\na\": holds a control character (U+000A)",
                           "depot.csv: row 3 (B), column \"Wi-Fi SSID\" (empty): Please fill the SSID field!!"};
        // A value in double quotes keeps what a paste leaves, which ends at a NUL.
        QTest::newRow("NUL in a quoted answer")
            << kHeader + QByteArray("\nA,No,Wi-Fi,DHCP,None,\"\"\"ab\0cd\"\"\"\n", 34)
            << QStringList{"depot.csv: row 2 (A), column \"Wi-Fi SSID\" = \"ab\\x00cd\": holds a control character (U+0000)"};
    }

    void unreadableCsv()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, errors);
        const WizardRun run = fleet(csv);
        QCOMPARE(run.exitCode, 1);
        QStringList lines = run.errLines();
        // takeLast() removes the closing line as part of the check, so that the rest can be
        // compared with the table; the test for an empty list has to come first, since takeLast()
        // needs an entry. Only the end of the line is compared, because what precedes it varies:
        // it counts the refused rows or, if the text could not be read, does not.
        QVERIFY(!lines.isEmpty() && lines.takeLast().endsWith(QStringLiteral("nothing written")));
        QCOMPARE(lines, errors);
        // The output folder itself must not have been created, which an empty written() would not
        // show.
        QVERIFY(!QFile::exists(path("out")));
    }

    // However many rows are refused, the first 100 problems are listed and
    // the rest counted, as in every mode.
    void refusalsPastTheListAreCounted()
    {
        // Every one of the 150 rows has an empty SSID and so gives exactly one problem.
        QByteArray csv = kHeader + "\n";
        for (int i = 1; i <= 150; ++i)
            csv += "C" + QByteArray::number(i) + ",No,Wi-Fi,DHCP,None,\n";
        const WizardRun run = fleet(csv);
        QCOMPARE(run.exitCode, 1);
        QStringList lines = run.errLines();
        // 100 listed problems, one line that counts the other 50, and the closing line.
        QCOMPARE(lines.size(), 102);
        // Index 99 is the hundredth problem. It belongs to C100, which is row 101 because the
        // header counts as row 1.
        QCOMPARE(lines.at(99), "depot.csv: row 101 (C100), column \"Wi-Fi SSID\" (empty): Please fill the SSID field!!");
        QCOMPARE(lines.mid(100), (QStringList{"depot.csv: ... and 50 more, not listed",
                                              "oskel-wizard: 150 of 150 rows refused; nothing written"}));
        QVERIFY(!QFile::exists(path("out")));
    }

    // One refused row keeps every row from being written, and every refused
    // row is listed with its row, column and message.
    void allOrNothing()
    {
        // Row A is valid and would replace this file. Its old content at the end shows that a good
        // row is held back too when others are refused.
        QVERIFY(QDir(path("out")).mkpath("A"));
        QVERIFY(writeFile(path("out/A/NorvoEVSEConfig"), "earlier file"));
        // B is wrong twice, by its address and by a gateway the sheet has no column for; D has a
        // bad RFID answer and E no SSID. A and C are valid.
        const WizardRun run = fleet(kHeader + ",Wi-Fi IP address\n"
                                              "A,No,Wi-Fi,DHCP,None,net a,\n"
                                              "B,No,Wi-Fi,Static IP,None,net b,10.0.0.300\n"
                                              "C,No,Wi-Fi,DHCP,None,net c,\n"
                                              "D,Maybe,Wi-Fi,DHCP,,net d,\n"
                                              "E,No,Wi-Fi,DHCP,None,,\n");
        QCOMPARE(run.exitCode, 1);
        // Four problems but three refused rows: B has two lines and counts once.
        QCOMPARE(run.errLines(),
                 (QStringList{
                     "depot.csv: row 3 (B), column \"Wi-Fi IP address\" = \"10.0.0.300\": Please fill the IP address in range 0~255!!",
                     "depot.csv: row 3 (B), no column \"Wi-Fi gateway\": Please fill Gateway address!!",
                     "depot.csv: row 5 (D), column \"RFID\" = \"Maybe\": not one of \"Yes\" or \"No\"",
                     "depot.csv: row 6 (E), column \"Wi-Fi SSID\" (empty): Please fill the SSID field!!",
                     "oskel-wizard: 3 of 5 rows refused; nothing written"}));
        QCOMPARE(written(), (Files{{"A/NorvoEVSEConfig", "earlier file"}}));
    }

    // A large fleet's files are written as its rows are accepted, not held
    // until the last row: a refusal after many of them (a row, the text, the
    // size of a sheet read from a pipe) still writes nothing and leaves the
    // output folder as it was, and a sheet accepted whole is written whole.
    void largeFleet_data()
    {
        // The sheet's first 600 chargers, b0 to b599, take rows 2 to 601 below the header, so the
        // first row given here is row 602.
        QTest::addColumn<QByteArray>("after");  // what follows 600 rows, each a file of 32 KiB
        QTest::addColumn<bool>("piped");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("every row accepted") << QByteArray() << false << 0 << QStringList{};
        QTest::newRow("a refused row last")
            << QByteArray("last,Maybe,Wi-Fi,DHCP,WEP,n,k\n") << false << 1
            << QStringList{"depot.csv: row 602 (last), column \"RFID\" = \"Maybe\": not one of \"Yes\" or \"No\"",
                           "oskel-wizard: 1 of 601 rows refused; nothing written"};
        // b7 is the eighth charger, and with the header as row 1 it stands in row 9. A name has to
        // be remembered over the whole sheet to be caught this late.
        QTest::newRow("a refused row twice over the same name")
            << QByteArray("b7,No,Wi-Fi,DHCP,WEP,n,k\n") << false << 1
            << QStringList{"depot.csv: row 602 (b7), column \"Name\": the name \"b7\" is already used by row 9",
                           "oskel-wizard: 1 of 601 rows refused; nothing written"};
        // This is an error of the text, not of a row, so the closing line gives no count of
        // refused rows.
        QTest::newRow("a quote never closed last")
            << QByteArray("last,No,Wi-Fi,DHCP,WEP,n,\"k\n") << false << 1
            << QStringList{"depot.csv:602: the quoted field that begins on line 602 is never closed",
                           "oskel-wizard: nothing written"};
        QByteArray more;  // to past 64 MiB
        for (int row = 600; row < 2100; ++row)
            more += "b" + QByteArray::number(row) + ",No,Wi-Fi,DHCP,WEP,n," + QByteArray(32767, 'k') + "\n";
        // 600 rows and 1500 more, each with a key of 32767 bytes, hold 68,810,700 bytes in their
        // keys alone, over the 67,108,864 of 64 MiB. The sheet comes through a pipe, so the
        // message speaks of standard input, and this refusal has no closing line.
        QTest::newRow("a piped sheet past its limit")
            << more << true << 1
            << QStringList{"standard input: larger than 64 MiB, far more than any fleet sheet; refused unread"};
    }

    void largeFleet()
    {
        QFETCH(QByteArray, after);
        QFETCH(bool, piped);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errors);
        // b1 is the second charger, so its turn comes long before the row that spoils the sheet.
        // Had its file been replaced as soon as the row was accepted, the earlier content would be
        // gone by then.
        QVERIFY(QDir(path("out")).mkpath("b1"));
        QVERIFY(writeFile(path("out/b1/NorvoEVSEConfig"), "earlier file"));
        // Taken with the earlier file in place: the state that a refused run has to leave behind.
        const Tree before = treeOf(path("out"));
        QByteArray csv = "Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID,WEP key\n";
        // The long key makes each file about 32 KiB, so that 600 of them come to nearly 20 MB.
        const QByteArray key(32767, 'k');
        for (int row = 0; row < 600; ++row)
            csv += "b" + QByteArray::number(row) + ",No,Wi-Fi,DHCP,WEP,n," + key + "\n";
        csv += after;
        QVERIFY(writeFile(path("depot.csv"), csv));
        // "-" makes the program read the sheet from standard input. depot.csv is written in both
        // cases but not used in this one.
        const WizardRun run = piped ? runWizard({"--fleet", "-", "--output", "out"}, folder_.path(), csv)
                                    : runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path());
        QCOMPARE(run.errLines(), errors);
        QCOMPARE(run.exitCode, exitCode);
        // A refused sheet has to leave the folder as it was: b1 with its earlier file, no other
        // charger and no temporary file.
        if (exitCode != 0) {
            QCOMPARE(treeOf(path("out")), before);
            return;
        }
        const Files files = written();
        QCOMPARE(files.size(), 600);
        // The comparison is byte for byte, so the spelling of the keys, the CR LF line ends and
        // the empty line at the end all count.
        const QByteArray file = "RFID:1\r\nWiFi DHCP:0\r\nWiFi Prorocol:2\r\nSSID:n\r\nPWD:" + key + "\r\n\r\n";
        // b1 had a file before the run and b599 is the last row: one shows that an earlier file is
        // replaced, the other that writing went on to the end.
        QCOMPARE(files.value("b1/NorvoEVSEConfig"), file);
        QCOMPARE(files.value("b599/NorvoEVSEConfig"), file);
    }

    // The name column chooses a folder under the output folder: a plain
    // name only, each once.
    void chargerNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("error");
        // %1 is the label after the row number, a blank and the name in parentheses, and stays
        // empty for an empty name; %2 is the message. The row is always 3, because chargerNames()
        // puts a valid charger in row 2. Giving arg() both texts at once keeps a percent sign in
        // the first from being taken for a place marker.
        const QString column = QStringLiteral("depot.csv: row 3%1, column \"Name\": %2");
        QTest::newRow("empty") << QByteArray("") << column.arg("", "no name: the name column is empty");
        QTest::newRow("dot dot") << QByteArray("..")
                                 << column.arg(" (..)", "\"..\" cannot name a folder; it would lead out of the output folder");
        QTest::newRow("dot") << QByteArray(".")
                             << column.arg(" (.)", "\".\" cannot name a folder; it would lead out of the output folder");
        // The slashes alone are enough for a refusal; where the path would lead does not matter,
        // as the absolute path below shows too.
        QTest::newRow("path") << QByteArray("../../etc")
                              << column.arg(" (../../etc)", "\"../../etc\" holds a / or \\; a name becomes one folder name and cannot hold either");
        QTest::newRow("backslash") << QByteArray("..\\x")
                                   << column.arg(" (..\\x)", "\"..\\x\" holds a / or \\; a name becomes one folder name and cannot hold either");
        QTest::newRow("absolute") << QByteArray("/tmp/x")
                                  << column.arg(" (/tmp/x)", "\"/tmp/x\" holds a / or \\; a name becomes one folder name and cannot hold either");
        // The quotes belong to the CSV and not to the name. In the message the tab appears as \t,
        // so that a name cannot upset the terminal it is shown on.
        QTest::newRow("control character") << QByteArray("\"a\tb\"")
                                           << column.arg(" (a\\tb)", "\"a\\tb\" holds a control character (U+0009)");
        // C2 85 is U+0085 in UTF-8. The literal is split because a hex escape takes in every hex
        // digit that follows, and "b" is one; the split before "2" in the rows below has the same
        // reason.
        QTest::newRow("C1 control character") << QByteArray("a\xC2\x85" "b")
                                              << column.arg(" (a\\x85b)", "\"a\\x85b\" holds a control character (U+0085)");
        // %1 is the name as shown, with the invisible character written as an escape, and %2 its
        // code point. Unescaped, the character would do to the message what it does to the name.
        const QString formatting = QStringLiteral("\"%1\" holds an invisible formatting character (%2), which can hide or reverse part of the name on screen");
        QTest::newRow("right-to-left override") << QByteArray("bay-\xE2\x80\xAE" "2")
                                                << column.arg(" (bay-\\u202e2)", formatting.arg("bay-\\u202e2", "U+202E"));
        QTest::newRow("zero-width space") << QByteArray("bay\xE2\x80\x8B-2")
                                          << column.arg(" (bay\\u200b-2)", formatting.arg("bay\\u200b-2", "U+200B"));
        const QString separator = QStringLiteral("\"%1\" holds a line or paragraph separator (%2)");
        QTest::newRow("line separator") << QByteArray("bay\xE2\x80\xA8" "2")
                                        << column.arg(" (bay\\u20282)", separator.arg("bay\\u20282", "U+2028"));
        QTest::newRow("paragraph separator") << QByteArray("bay\xE2\x80\xA9" "2")
                                             << column.arg(" (bay\\u20292)", separator.arg("bay\\u20292", "U+2029"));
        const QString device = QStringLiteral("\"%1\" is a device name on Windows (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, COM or LPT with \u00b9, \u00b2 or \u00b3, CONIN$, CONOUT$, also with an extension); Windows cannot open such a folder");
        // Case does not matter, and an extension does not help, not even two as in lpt9.tar.gz.
        // "PRN." ends in a dot as well, but the device is what gets reported.
        for (const char *name : {"CON", "nul", "Aux.txt", "COM1", "lpt9.tar.gz", "PRN."})
            QTest::addRow("Windows device %s", name) << QByteArray(name) << column.arg(QStringLiteral(" (%1)").arg(name), device.arg(name));
        // Superscript digits count like plain ones: C2 B9 is ¹ and C2 B3 is ³ in UTF-8. The names
        // are decoded for the expected message, while the sheet gets their bytes.
        for (const char *name : {"COM0", "com\xC2\xB9", "LPT\xC2\xB3.txt", "CONIN$", "conout$.log"}) {
            const QString shown = QString::fromUtf8(name);
            QTest::addRow("Windows device %s", name) << QByteArray(name) << column.arg(QStringLiteral(" (%1)").arg(shown), device.arg(shown));
        }
        const QString notOnWindows = QStringLiteral("\"%1\" holds %2, which Windows does not allow in a folder name (none of < > : \" | ? *)");
        QTest::newRow("a colon") << QByteArray("bay:2") << column.arg(" (bay:2)", notOnWindows.arg("bay:2", ":"));
        QTest::newRow("a question mark") << QByteArray("bay?2") << column.arg(" (bay?2)", notOnWindows.arg("bay?2", "?"));
        // U+3164 counts as a letter in Unicode although it shows nothing, so a test for blanks
        // alone would let it through.
        QTest::newRow("a Hangul filler alone") << QByteArray("\xE3\x85\xA4")
                                               << column.arg(" (\u3164)", "\"\u3164\" shows nothing: it is only blanks or invisible characters");
        // CD 8F is U+034F. On screen the name could not be told from a plain "x".
        QTest::newRow("an invisible mark at the end") << QByteArray("x\xCD\x8F")
                                                      << column.arg(" (x\u034f)", "\"x\u034f\" ends in an invisible character (U+034F), so it looks like the name without it");
        QTest::newRow("trailing dot") << QByteArray("bay-2.")
                                      << column.arg(" (bay-2.)", "\"bay-2.\" ends in a dot or a blank, which Windows leaves out of folder names");
        // A long name is cut to its first 60 characters in messages, followed by its full length.
        // At one byte for each n, 256 is the first length over the limit of 255 bytes.
        const QString cut = QString(60, u'n') + QStringLiteral("... (256 characters)");
        QTest::newRow("too long") << QByteArray(256, 'n')
                                  << column.arg(" (" + cut + ")", "\"" + cut + "\" is longer than the 255 bytes of a folder name");
        QTest::newRow("same name") << QByteArray("bay-\xC3\xA9")
                                   << column.arg(" (bay-\u00e9)", "the name \"bay-\u00e9\" is already used by row 2");
        // C3 89 is É, the capital of the é in row 2, so names have to be compared without case
        // beyond ASCII too.
        QTest::newRow("same name but case")
            << QByteArray("BAY-\xC3\x89")
            << column.arg(" (BAY-\u00c9)", "the name \"BAY-\u00c9\" is already used by row 2 (names differing only in case share a folder on Windows)");
        // Here the accent is a separate character, CC 81 or U+0301, after a plain e. The bytes
        // differ from those in row 2, but both names read bay-é.
        QTest::newRow("same name, accent apart")
            << QByteArray("bay-e\xCC\x81")
            << column.arg(" (bay-e\u0301)", "the name \"bay-e\u0301\" is already used by row 2 (names differing only in how an accent is encoded look the same)");
    }

    void chargerNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, error);
        // The name goes into the sheet as it is, so a row of the table that needs CSV quotes
        // brings its own. The valid bay-é before it is what the "already used" rows collide with.
        const WizardRun run = fleet(kHeader + "\nbay-\xC3\xA9,No,Wi-Fi,DHCP,None,net a\n" + name + ",No,Wi-Fi,DHCP,None,net b\n");
        QCOMPARE(run.exitCode, 1);
        // Exactly one problem for each name, also where more than one rule could apply.
        QCOMPARE(run.errLines(), (QStringList{error, "oskel-wizard: 1 of 2 rows refused; nothing written"}));
        QVERIFY(!QFile::exists(path("out")));
        // Nothing may appear beside the sheet either, such as a folder made from a name that leads
        // out of "out". This needs a shared folder that holds only depot.csv, so a test that
        // leaves other files there, as twoRunsAtOnce() leaves its two sheets, has to come after
        // this one.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"depot.csv"});
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("unknown column")
            << QByteArray("Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSDI") << QStringList{}
            << QStringList{"depot.csv:1: no answer is named \"SSDI\"; did you mean \"Wi-Fi SSID\"?"};
        // One wrong column gives two errors: "Charger" is no known answer, and without a "Name"
        // column nothing names the chargers.
        QTest::newRow("no name column")
            << QByteArray("Charger,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID") << QStringList{}
            << QStringList{"depot.csv:1: no answer is named \"Charger\"; did you mean \"AC charger with RFID reader\"?",
                           "depot.csv:1: no column \"Name\" names the chargers; choose the column with --name-column"};
        // Only the option is at fault. The "Name" column in the header is offered as the
        // correction and not reported as an unknown answer.
        QTest::newRow("a misspelt name column given")
            << QByteArray("Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID") << QStringList{"--name-column", "Nmae"}
            << QStringList{"depot.csv:1: the name column \"Nmae\" (--name-column) is not in the header; did you mean \"Name\"?"};
        QTest::newRow("a misspelt name column in the header")
            << QByteArray("Nmae,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID") << QStringList{}
            << QStringList{"depot.csv:1: no answer is named \"Nmae\"; did you mean \"Name\"?",
                           "depot.csv:1: no column \"Name\" names the chargers; choose the column with --name-column"};
        // "Bay" is no answer, but as the likely meaning of "bya" it is not reported a second time.
        // "Notes" resembles no answer, so its message points to the option and suggests no name.
        QTest::newRow("a name column given, misspelt, and an unknown column")
            << QByteArray("Bay,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID,Notes") << QStringList{"--name-column", "bya"}
            << QStringList{"depot.csv:1: the name column \"bya\" (--name-column) is not in the header; did you mean \"Bay\"?",
                           "depot.csv:1: no answer is named \"Notes\" (give the name column with --name-column)"};
        // Both the short and the full name are valid, but together they would give one answer two
        // values.
        QTest::newRow("two columns, one answer")
            << QByteArray("Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID,Wi-Fi SSID") << QStringList{}
            << QStringList{"depot.csv:1: \"SSID\" and \"Wi-Fi SSID\" name the same answer"};
        // The position is the only way to name such a column; it is counted from 1.
        QTest::newRow("column without a name")
            << QByteArray("Name,RFID,,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSID") << QStringList{}
            << QStringList{"depot.csv:1: column 3 has no name"};
    }

    void header()
    {
        QFETCH(QByteArray, header);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, errors);
        // The row has seven fields, also under headers of six. No error about that is expected,
        // since a bad header ends the run before any row is looked at.
        const WizardRun run = fleet(header + "\nA,No,Wi-Fi,DHCP,None,net a,x\n", arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errLines(), errors + QStringList{"oskel-wizard: nothing written"});
        QVERIFY(!QFile::exists(path("out")));
    }

    // Any column can name the chargers, an answer's too.
    void nameColumnOfAnAnswer()
    {
        // The sheet has no "Name" column. The SSID column takes that part and still gives the
        // SSID, and the option finds it whatever its case.
        const WizardRun run = fleet("RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\n"
                                    "No,Wi-Fi,DHCP,None,net-a\nNo,Wi-Fi,DHCP,None,net-b\n",
                                    {"--name-column", "wi-fi ssid"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(written(), (Files{{"net-a/NorvoEVSEConfig", openWifiFile("net-a")},
                                   {"net-b/NorvoEVSEConfig", openWifiFile("net-b")}}));
    }

    // Whatever stands in a charger's way, the run changes nothing at all: the
    // chargers before it keep their earlier files, no folder or temporary
    // file is left behind, and no link is followed, also for an
    // administrator. Chargers A to C were written before; D is new.
    void obstacles_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        // The message without the program's name and the row number, which obstacles() puts in
        // front.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where a charger's folder should be")
            << Obstacle::FileForFolder << "cannot write out/C/NorvoEVSEConfig: a file stands where its folder should be";
        QTest::newRow("a charger's folder is a link")
            << Obstacle::FolderLink << "cannot write out/C/NorvoEVSEConfig: its folder is a symbolic link; links are not followed";
        // A check for existence follows links and reports this one as absent, so the link itself
        // has to be looked at.
        QTest::newRow("a charger's folder is a link to nothing")
            << Obstacle::DanglingFolderLink << "cannot write out/C/NorvoEVSEConfig: its folder is a symbolic link; links are not followed";
        QTest::newRow("a charger's file is a link")
            << Obstacle::FileLink << "cannot write out/C/NorvoEVSEConfig: it is a symbolic link; links are not followed";
        QTest::newRow("a folder where a charger's file should be")
            << Obstacle::FolderForFile << "cannot write out/C/NorvoEVSEConfig: it is a folder or another special file, not a plain file";
        QTest::newRow("a read-only charger file")
            << Obstacle::ReadOnlyFile << "cannot write out/C/NorvoEVSEConfig: it is read-only";
        QTest::newRow("a read-only charger folder")
            << Obstacle::ReadOnlyFolder << "cannot write out/C/NorvoEVSEConfig: its folder is read-only";
        QTest::newRow("the output is a file")
            << Obstacle::OutputIsAFile << "cannot write under out: it is not a folder";
    }

    void obstacles()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, reason);
        // Gives A and B earlier files, which the second run would replace, and creates "out", in
        // which the obstacle is then placed. C has nothing yet; the switch below makes whatever
        // stands there.
        QVERIFY(fleet(kHeader + "\nA,No,Wi-Fi,DHCP,None,old a\nB,No,Wi-Fi,DHCP,None,old b\n").exitCode == 0);
        // The links lead here, outside the depot. A run that followed one would change or add a
        // file in this folder, which the second tree comparison would show.
        QTemporaryDir elsewhere;
        const QString linked = QDir(elsewhere.path()).filePath("linked");
        QVERIFY(QDir().mkpath(linked));
        QVERIFY(writeFile(linked + "/NorvoEVSEConfig", "not the depot's"));
        switch (obstacle) {
        case Obstacle::FileForFolder:
            QVERIFY(writeFile(path("out/C"), "a file"));
            break;
        case Obstacle::FolderLink:
            // The first argument is what the link points to, the second the link to create.
            QVERIFY(QFile::link(linked, path("out/C")));
            break;
        // Nothing is ever created at this target, so the link leads nowhere.
        case Obstacle::DanglingFolderLink:
            QVERIFY(QFile::link(linked + "-gone", path("out/C")));
            break;
        // Here the folder is a real one and only the file in it is a link, so a check of the
        // folder alone would pass.
        case Obstacle::FileLink:
            QVERIFY(QDir().mkpath(path("out/C")));
            QVERIFY(QFile::link(linked + "/NorvoEVSEConfig", path("out/C/NorvoEVSEConfig")));
            break;
        case Obstacle::FolderForFile:
            QVERIFY(QDir().mkpath(path("out/C/NorvoEVSEConfig")));
            break;
        case Obstacle::ReadOnlyFile:
            QVERIFY(QDir().mkpath(path("out/C")));
            QVERIFY(writeFile(path("out/C/NorvoEVSEConfig"), "old c"));
            // Comes last, since the file could not be written after it.
            QVERIFY(QFile::setPermissions(path("out/C/NorvoEVSEConfig"), QFileDevice::ReadOwner));
            break;
        case Obstacle::ReadOnlyFolder:
            QVERIFY(QDir().mkpath(path("out/C")));
            // The owner can still enter and list the folder, so what stops the run is the missing
            // write permission alone.
            QVERIFY(QFile::setPermissions(path("out/C"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            break;
        case Obstacle::OutputIsAFile:
            // The chargers of the first run go too: a plain file can take the name only once the
            // folder is gone.
            QVERIFY(QDir(path("out")).removeRecursively());
            QVERIFY(writeFile(path("out"), "a file"));
            break;
        }
        // Both trees are taken after the obstacle is in place, so they show only what the second
        // run does.
        const Tree depotBefore = treeOf(path("out"));
        const Tree elsewhereBefore = treeOf(elsewhere.path());

        // The obstacle is met at the third charger: A and B, ahead of it, already have files that
        // could be lost, and D, after it, would be new.
        const WizardRun run = fleet(kHeader + "\nA,No,Wi-Fi,DHCP,None,new a\nB,No,Wi-Fi,DHCP,None,new b\n"
                                              "C,No,Wi-Fi,DHCP,None,new c\nD,No,Wi-Fi,DHCP,None,new d\n");
        // 3 stands for output that could not be written; a sheet that is refused ends with 1.
        QCOMPARE(run.exitCode, 3);
        // C is in row 4, below the header, A and B. When "out" itself is a file no row is to
        // blame, so the message names none.
        const QString rowOfC = obstacle == Obstacle::OutputIsAFile ? QString() : QStringLiteral("row 4: ");
        QCOMPARE(run.errLines(), (QStringList{"oskel-wizard: " + rowOfC + reason,
                                              "oskel-wizard: nothing was changed under out"}));
        QCOMPARE(treeOf(path("out")), depotBefore);
        QCOMPARE(treeOf(elsewhere.path()), elsewhereBefore);
        // Gives a read-only folder its write permission back before it is cleared away. The result
        // is not checked, as there is nothing to change when "out" is a file or the link leads
        // nowhere. It comes after the comparisons because on a link it acts on the folder behind
        // it.
        QFile::setPermissions(path("out/C"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A run that fails removes the folders it created, the output folder
    // and those above it too: here the disk fills up at the second file.
    void aFailedRunRemovesTheFoldersItCreated()
    {
        // B's SSID has 32 bytes against the 5 of "net a", which makes its file the larger of the
        // two.
        QVERIFY(writeFile(path("depot.csv"), kHeader + "\n" + openWifiRow("A", "net a")
                                                 + openWifiRow("B", QByteArray(32, 'b'))));
        // Declared outside the block, so that the result outlives the limit, which is meant for
        // this one run.
        WizardRun run;
        {
            // The limit is exactly the size of A's file: A can be written whole, and B, 27 bytes
            // longer, cannot. The program is started from here and inherits the limit.
            const FileSizeLimit limit(openWifiFile("net a").size());
            QVERIFY(limit.active());
            // Neither "new" nor "new/depot" exists, so the run has to create both and to remove
            // both again.
            run = runWizard({"--fleet", "depot.csv", "--output", "new/depot"}, folder_.path());
        }
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.errLines(), (QStringList{"oskel-wizard: row 3: cannot write new/depot/B/NorvoEVSEConfig: File too large",
                                              "oskel-wizard: nothing was changed under new/depot"}));
        // Looking for the topmost folder is enough: it could not be gone with anything left below
        // it.
        QVERIFY(!QFile::exists(path("new")));
    }

    // A run that was killed leaves temporary files beside their targets;
    // the next run removes those it finds.
    void leftoversOfAKilledRunAreRemoved()
    {
        QVERIFY(QDir().mkpath(path("out/A")));
        // Only a name with something after ".partial-" counts as a leftover. The bare mark in the
        // next file and the unrelated notes.txt have to survive.
        QVERIFY(writeFile(path("out/A/NorvoEVSEConfig.partial-3k9x1"), "half"));
        QVERIFY(writeFile(path("out/A/NorvoEVSEConfig.partial-"), "not ours: nothing follows the mark"));
        QVERIFY(writeFile(path("out/A/notes.txt"), "the user's"));
        const WizardRun run = fleet(kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(written(), (Files{{"A/NorvoEVSEConfig", openWifiFile("net a")},
                                   {"A/NorvoEVSEConfig.partial-", "not ours: nothing follows the mark"},
                                   {"A/notes.txt", "the user's"}}));
    }

    // Files are written for their owner only, like the window's, and the
    // folders can be changed by their owner only, whatever the umask.
    void filesForTheOwnerOnly()
    {
        // With a umask of 0, inherited by the program, the system takes away no permission, so
        // what the files and folders end up with is what the program asked for. The old value is
        // put back right after the run, before a failed check can leave the test.
        const mode_t umaskBefore = ::umask(0);
        const WizardRun run = fleet(kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n", {}, "depot/out");
        ::umask(umaskBefore);
        QCOMPARE(run.exitCode, 0);
        // permissions() also reports what the current user may do, in flags of their own. The mask
        // drops those and keeps the nine bits for owner, group and others.
        constexpr QFileDevice::Permissions everybody =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(path("depot/out/A/NorvoEVSEConfig")).permissions() & everybody,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Comes to rwxr-xr-x for all three folders, each created by the run, also the one above
        // the output folder.
        for (const char *folder : {"depot", "depot/out", "depot/out/A"})
            QCOMPARE(QFileInfo(path(folder)).permissions() & everybody,
                     everybody & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
        // init() clears only "out", so this folder has to go here.
        QDir(path("depot")).removeRecursively();
    }

    // A folder without write permission is never written into, also by an
    // administrator, whom the system would let.
    void readOnlyFolders_data()
    {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("the output folder") << "out" << "out"
                                           << "oskel-wizard: cannot write under out: its folder is read-only";
        // "out" does not exist yet, and the folder it would be created in is the one that cannot
        // be changed. The message gives that folder's full path, hence path().
        QTest::newRow("the folder it goes in") << "above" << "above/out"
                                               << QStringLiteral("oskel-wizard: cannot write under above/out: %1 is read-only")
                                                      .arg(path("above"));
        QTest::newRow("a charger's folder") << "out/A" << "out"
                                            << "oskel-wizard: row 2: cannot write out/A/NorvoEVSEConfig: its folder is read-only";
    }

    void readOnlyFolders()
    {
        QFETCH(QString, readOnly);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // Creates the folders above as well, so for "out/A" the output folder exists and stays
        // writable, and only the charger's folder is closed.
        QVERIFY(QDir(folder_.path()).mkpath(readOnly));
        QVERIFY(QFile::setPermissions(path(readOnly), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const WizardRun run = fleet(kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n", {}, output);
        // Put back before the first comparison, so that a failed one does not leave a folder that
        // cannot be cleared.
        QVERIFY(QFile::setPermissions(path(readOnly), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QCOMPARE(run.exitCode, 3);
        // Only the first line is compared. value() gives an empty string if there is none, where
        // at() would stop the whole test program.
        QCOMPARE(run.errLines().value(0), error);
        QCOMPARE(QDir(path(readOnly)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        // Needed for the row that works under "above", which init() does not clear; for the other
        // rows there is nothing to remove.
        QDir(path("above")).removeRecursively();
    }

    // While one run writes into a depot, another waits for it a while, then
    // gives up and says so, without writing anything.
    void oneRunAtATime()
    {
        // The folder has to exist before the run, because the lock is taken on an open descriptor
        // of it.
        QVERIFY(QDir(folder_.path()).mkpath("out"));
        const files::Descriptor out(::open(QFile::encodeName(path("out")).constData(), O_RDONLY | O_DIRECTORY));
        QVERIFY(out.valid());
        QString why;
        files::DepotLock other = files::lockDepot(out.get(), why);  // as the run writing there holds it
        QVERIFY2(other.held(), qPrintable(why));
        QVERIFY(writeFile(path("depot.csv"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        // The variable shortens the wait to half a second, and the expected message repeats that
        // figure. fleet() has no way to pass an environment, so the sheet is written and the
        // program started by hand.
        const WizardRun run = runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path(), {},
                                        {QLatin1String(files::kLockWaitVariable) + QStringLiteral("=0.5")});
        // Released only after the run has ended, so the lock was held for as long as it waited.
        other.release();
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.errLines(), (QStringList{"oskel-wizard: cannot write under out: another fleet run is writing "
                                              "there, and has not ended in the 0.5 seconds this one waited",
                                              "oskel-wizard: nothing was changed under out"}));
        QCOMPARE(written(), Files{});
    }

    // Two runs started together into one depot: the second waits for the
    // first, and the depot ends up all of one sheet, never a mix.
    void twoRunsAtOnce()
    {
        // Both sheets name the same 300 chargers and differ only in the SSID, so each file tells
        // which sheet it came from.
        QByteArray sheets[2] = {kHeader + "\n", kHeader + "\n"};
        for (int i = 0; i < 300; ++i) {
            for (int s = 0; s < 2; ++s)
                sheets[s] += "bay-" + QByteArray::number(i) + ",No,Wi-Fi,DHCP,None,sheet " + QByteArray::number(s) + "\n";
        }
        // Started directly, since runWizard() returns only when its run has ended and the two have
        // to overlap.
        QProcess runs[2];
        for (int s = 0; s < 2; ++s) {
            QVERIFY(writeFile(path(QStringLiteral("sheet%1.csv").arg(s)), sheets[s]));
            runs[s].setWorkingDirectory(folder_.path());
            runs[s].start(QStringLiteral(OSKEL_WIZARD_BINARY),
                          {"--fleet", QStringLiteral("sheet%1.csv").arg(s), "--output", "out"});
        }
        for (QProcess &run : runs) {
            QVERIFY(run.waitForFinished(-1));
            // On a slow machine the second run may reach the end of its wait. Giving up with that
            // message is allowed, as it leaves the depot to the other run; any other failure is
            // not.
            QVERIFY2(run.exitCode() == 0 || run.readAllStandardError().contains("another fleet run is writing there"),
                     "a run failed otherwise");
        }
        const Files files = written();
        // Also makes sure that there is a first file to take below.
        QCOMPARE(files.size(), 300);
        const QByteArray first = files.first();
        QVERIFY(first == openWifiFile("sheet 0") || first == openWifiFile("sheet 1"));
        for (const QByteArray &file : files)
            QCOMPARE(file, first);
    }

    // On a terminal a large fleet shows its progress.
    void progressOnATerminal()
    {
        // The bar is expected on a terminal, and the pipes of QProcess are none, so the program is
        // run inside script(1), which gives it one.
        if (QStandardPaths::findExecutable("script").isEmpty())
            QSKIP("no script(1) to give the program a terminal");
        QByteArray csv = kHeader + "\n";
        for (int i = 0; i < 150; ++i)
            csv += "bay-" + QByteArray::number(i) + ",No,Wi-Fi,DHCP,None,net\n";
        QVERIFY(writeFile(path("depot.csv"), csv));
        // script hands the command to a shell, so the program's path is quoted in case it holds
        // blanks.
        const QString command = QStringLiteral("'%1' --fleet depot.csv --output out").arg(QStringLiteral(OSKEL_WIZARD_BINARY));
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        // q leaves out script's own messages, e makes it end with the program's exit code, which
        // is checked below, and c takes the command. The record script keeps of the session goes
        // to /dev/null.
        process.start(QStringLiteral("script"), {"-qec", command, "/dev/null"});
        QVERIFY(process.waitForFinished(-1));
        const QString terminal = QString::fromUtf8(process.readAll());
        QCOMPARE(process.exitCode(), 0);
        // Only the full bar is looked for; how often it is drawn on the way there depends on the
        // speed of the run.
        QVERIFY2(terminal.contains(QStringLiteral("Writing  [##############################] 150/150")), qPrintable(terminal));
        QCOMPARE(written().size(), 150);
    }

    // A refused row's message takes the bar's line (cleared first, not
    // written over the bar), and the bar goes on below it.
    void refusalOverTheBar()
    {
        if (QStandardPaths::findExecutable("script").isEmpty())
            QSKIP("no script(1) to give the program a terminal");
        QByteArray csv = kHeader + "\n";
        // The row at i = 100 gets the name of a Windows device, which is always refused. With the
        // header as row 1 and i counted from 0, it is row 102.
        for (int i = 0; i < 150; ++i)
            csv += (i == 100 ? QByteArray("CON") : "bay-" + QByteArray::number(i)) + ",No,Wi-Fi,DHCP,None,net\n";
        QVERIFY(writeFile(path("depot.csv"), csv));
        const QString command = QStringLiteral("'%1' --fleet depot.csv --output out").arg(QStringLiteral(OSKEL_WIZARD_BINARY));
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        process.start(QStringLiteral("script"), {"-qec", command, "/dev/null"});
        QVERIFY(process.waitForFinished(kLongestRunMs));
        const QString terminal = QString::fromUtf8(process.readAll());
        QCOMPARE(process.exitCode(), 1);
        // \r goes back to the start of the line and \x1b[K clears it to its end. Finding both
        // directly before the message shows that nothing of the bar remains beside it.
        const qsizetype message = terminal.indexOf(QStringLiteral("\r\x1b[Kdepot.csv: row 102 (CON), column \"Name\""));
        // Greater than 0 rules out -1, not found, and also a message at the very start, before any
        // bar was drawn.
        QVERIFY2(message > 0, qPrintable(terminal));
        // The search begins at the message, so only a bar drawn after it counts. It still reaches
        // 150/150, as the rows after a refused one are checked too.
        QVERIFY2(terminal.indexOf(QStringLiteral("\rChecking [##############################] 150/150"), message) > message,
                 qPrintable(terminal));
        QVERIFY(written().isEmpty());
    }
};

} // namespace

// Provides a main() with a QCoreApplication, so the tests need no display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(FleetTest)
#include "tst_cli_fleet.moc"
