// The fleet's sheet as a spreadsheet file (.xlsx, .ods), run as a process:
// --to-fleet writes it and --fleet reads it with the same checks, messages
// and limits as CSV; workbooks saved by other programs are packed here by
// Python's zipfile module.
#include "cliprocess.h"
#include "core/config_file.h"
#include "fleet_sheet.h"
#include "sample_chargers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

const QString kFile = QString::fromLatin1(kConfigFileName);
constexpr char kPython[] = "/usr/bin/python3";

// Whether XML 1.0, and so a workbook, can carry every character of `file`:
// of the C0 controls only TAB, LF and CR.
bool xmlCanHold(const QByteArray &file)
{
    return std::none_of(file.cbegin(), file.cend(), [](char c) {
        return uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// A zip file of `entries`, packed by Python's zipfile module.
bool packZip(const QString &path, const Entries &entries)
{
    QTemporaryDir parts;
    QStringList arguments{"-c",
                          "import sys, zipfile\n"
                          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                          "    for name, part in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                          "        z.write(part, name)\n",
                          path};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString part = parts.filePath(QString::number(i));
        if (!writeFile(part, entries[i].second))
            return false;
        arguments << entries[i].first << part;
    }
    return QProcess::execute(QLatin1String(kPython), arguments) == 0;
}

QByteArray escaped(const QByteArray &text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// ---- .xlsx as other programs save it ----

constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

QByteArray inlineCell(const QByteArray &text)
{
    return "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(text) + "</t></is></c>";
}

// A row of inline strings, from column A on.
QByteArray xlsxRow(int row, const QByteArray &csvRow, const QByteArray &extraCells = {})
{
    QByteArray cells;
    for (const QByteArray &text : csvRow.split(','))
        cells += text.isEmpty() ? QByteArray("<c/>") : inlineCell(text);
    return "<row r=\"" + QByteArray::number(row) + "\">" + cells + extraCells + "</row>";
}

Entries xlsxOf(const QByteArray &rows, const QByteArray &sharedStrings = {})
{
    return {{"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"xl/workbook.xml",
             QByteArray("<workbook xmlns=\"") + kMain
                 + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                   "<sheets><sheet name=\"Depot\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"worksheets/depot.xml\"/></Relationships>"},
            {"xl/sharedStrings.xml", QByteArray("<sst xmlns=\"") + kMain + "\">" + sharedStrings + "</sst>"},
            {"xl/worksheets/depot.xml",
             QByteArray("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + rows + "</sheetData></worksheet>"}};
}

// ---- .ods as other programs save it ----

QByteArray odsCell(const QByteArray &text, const QByteArray &attributes = {})
{
    return "<table:table-cell office:value-type=\"string\"" + attributes + "><text:p>" + escaped(text)
        + "</text:p></table:table-cell>";
}

QByteArray odsRow(const QByteArray &csvRow, const QByteArray &extraCells = {}, const QByteArray &attributes = {})
{
    QByteArray cells;
    for (const QByteArray &text : csvRow.split(','))
        cells += text.isEmpty() ? QByteArray("<table:table-cell/>") : odsCell(text);
    return "<table:table-row" + attributes + ">" + cells + extraCells + "</table:table-row>";
}

Entries odsOf(const QByteArray &rows)
{
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
             "<table:table table:name=\"Depot\">" + rows + "</table:table>"
             "<table:table table:name=\"Notes\">" + odsRow("not,a,charger") + "</table:table>"
             "</office:spreadsheet></office:body></office:document-content>"}};
}

mode_t permissionsOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

class SheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString path(const QString &name) const { return folder_.filePath(name); }

    WizardRun fleet(const QString &sheet, const Entries &entries)
    {
        [&] { QVERIFY(packZip(path(sheet), entries)); }();
        return runWizard({"--fleet", sheet, "--output", "out"}, folder_.path());
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(QLatin1String(kPython)))
            QSKIP("python3 is not installed (./test installs it)");
    }

    void init()
    {
        QDir(folder_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder_.path()));
    }

    // Every sample charger through a workbook and back, byte for byte; the
    // workbook holds pass phrases, so it is its owner's only.
    void workbookGivesTheDepotBack_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("xlsx") << "depot.xlsx";
        QTest::newRow("ods") << "depot.ODS";
    }

    void workbookGivesTheDepotBack()
    {
        QFETCH(QString, sheet);
        const auto chargers = sampleChargers();
        for (std::size_t i = 0; i < chargers.size(); ++i) {
            const QByteArray file = composeConfigFile(chargers[i].second);
            if (!xmlCanHold(file))
                continue;  // a pasted control character: only a CSV sheet carries it
            const QString bay = path(QStringLiteral("depot/bay %1").arg(i + 1));
            QVERIFY(QDir().mkpath(bay));
            QVERIFY(writeFile(bay + u'/' + kFile, file));
        }
        const WizardRun written = runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path());
        QCOMPARE(written.err, QByteArray());  // no warning: a workbook keeps "0162"
        QCOMPARE(written.outLines(), QStringList{"Wrote " + sheet});
        QCOMPARE(permissionsOf(path(sheet)), mode_t(0600));
        const WizardRun read = runWizard({"--fleet", sheet, "--output", "again"}, folder_.path());
        QCOMPARE(read.err, QByteArray());
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(filesOf(path("again")), filesOf(path("depot")));
    }

    // A charger's file with a WEP key as long as the window allows, of "&",
    // which XML writes as "&amp;".
    static QByteArray longFileOf(int charger)
    {
        const QByteArray number = QByteArray::number(charger);
        return "RFID:1\r\nWiFi DHCP:0\r\nWiFi Prorocol:2\r\nSSID:n\r\nPWD:" + number
               + QByteArray(32767 - number.size(), '&') + "\r\n\r\n";
    }

    void writeLongDepot(int chargers)
    {
        for (int i = 0; i < chargers; ++i) {
            const QString bay = path(QStringLiteral("depot/b%1").arg(i));
            QVERIFY(QDir().mkpath(bay));
            QVERIFY(writeFile(bay + u'/' + kFile, longFileOf(i)));
        }
    }

    // A depot of 14 MiB of answers comes back whole from the sheet
    // --to-fleet wrote, a workbook unpacking to more than a fleet sheet's
    // 64 MiB: the sheet is read a row at a time, and the answers wait for
    // their columns in a temporary file that leaves nothing behind; a CSV
    // sheet goes to its file, or standard output, a piece at a time.
    void largeDepotGivesItselfBack_data()
    {
        largeDepotWithoutTemporaryFolder_data();
        QTest::newRow("csv on standard output") << "-";
    }

    void largeDepotGivesItselfBack()
    {
        QFETCH(QString, sheet);
        constexpr int kChargers = 450;
        writeLongDepot(kChargers);
        QVERIFY(QDir().mkpath(path("spool")));
        const WizardRun written =
            runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path(), {}, {"TMPDIR=" + path("spool")});
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(QDir(path("spool")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
        if (sheet == u"-") {
            sheet = QStringLiteral("piped.csv");
            QVERIFY(writeFile(path(sheet), written.out));
        } else if (!sheet.endsWith(u".csv")) {
            QProcess unpacked;
            unpacked.start(QLatin1String(kPython),
                           {"-c", "import sys, zipfile\n"
                                  "print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))",
                            path(sheet)});
            QVERIFY(unpacked.waitForFinished());
            QVERIFY(unpacked.readAllStandardOutput().trimmed().toLongLong() > 64 * 1024 * 1024);
        }
        const WizardRun read = runWizard({"--fleet", sheet, "--output", "again"}, folder_.path());
        QCOMPARE(read.err, QByteArray());
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(QDir(path("again")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), kChargers);
        for (int i = 0; i < kChargers; ++i) {
            if (readFile(path(QStringLiteral("again/b%1/").arg(i) + kFile)) != longFileOf(i))
                QFAIL(qPrintable(QStringLiteral("charger b%1 came back changed").arg(i)));
        }
    }

    // Where the answers cannot wait in a temporary file, no sheet is
    // written, and an earlier one stays as it was.
    void largeDepotWithoutTemporaryFolder_data()
    {
        workbookGivesTheDepotBack_data();
        QTest::newRow("csv") << "depot.csv";
    }

    void largeDepotWithoutTemporaryFolder()
    {
        QFETCH(QString, sheet);
        writeLongDepot(40);
        QVERIFY(writeFile(path(sheet), "earlier"));
        const WizardRun written =
            runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path(), {}, {"TMPDIR=" + path("missing")});
        QCOMPARE(written.exitCode, 3);
        QCOMPARE(written.errLines(), QStringList{"oskel-wizard: cannot make a temporary file in " + path("missing")
                                                 + ": No such file or directory; nothing written"});
        QCOMPARE(readFile(path(sheet)), QByteArray("earlier"));
    }

    // Cells as spreadsheet programs save them: the value the cell holds.
    void workbooksAsSaved_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QByteArray>("ssid");
        const QByteArray header = xlsxRow(1, kHeader);
        QTest::newRow("xlsx shared strings in runs, phonetic runs left out")
            << "depot.xlsx"
            << xlsxOf(header + "<row r=\"2\">" + inlineCell("A") + inlineCell("No") + inlineCell("Wi-Fi")
                          + inlineCell("DHCP") + inlineCell("None") + "<c r=\"F2\" t=\"s\"><v>1</v></c></row>",
                      "<si><t>unused</t></si><si><r><t>net</t></r><r><t xml:space=\"preserve\">  a </t></r>"
                      "<rPh><t>x</t></rPh></si>")
            << QByteArray("net  a");
        QTest::newRow("xlsx number, rows and columns apart")
            << "depot.xlsx"
            << xlsxOf(header + "<row r=\"4\"/><row r=\"7\">" + inlineCell("A") + inlineCell("No") + inlineCell("Wi-Fi")
                      + inlineCell("DHCP") + inlineCell("None") + "<c r=\"F7\" t=\"n\"><v>42</v></c></row>")
            << QByteArray("42");
        QTest::newRow("xlsx formula with a text result")
            << "depot.xlsx"
            << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c r=\"F2\" t=\"str\"><f>\"net\"&amp;\" a\"</f>"
                                                                 "<v>net a</v></c>"))
            << QByteArray("net a");
        QTest::newRow("ods blanks, notes and formatted text")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None",
                                              "<table:table-cell office:value-type=\"string\"><office:annotation>"
                                              "<text:p>a note</text:p></office:annotation><text:p><text:s/>net<text:s "
                                              "text:c=\"2\"/><text:span>a</text:span></text:p></table:table-cell>"))
            << QByteArray("net  a");
        QTest::newRow("ods number, repeated cells and rows")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("", "", " table:number-rows-repeated=\"1048000\"")
                     + odsRow("A,No,Wi-Fi,DHCP,None",
                              "<table:table-cell office:value-type=\"float\" office:value=\"42\"><text:p>42.00"
                              "</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"16000\"/>"))
            << QByteArray("42");
    }

    void workbooksAsSaved()
    {
        QFETCH(QString, sheet);
        QFETCH(Entries, entries);
        QFETCH(QByteArray, ssid);
        const WizardRun run = fleet(sheet, entries);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(filesOf(path("out")), (QMap<QString, QByteArray>{{"A/" + kFile, openWifiFile(ssid)}}));
    }

    // Refused with the row and the column as the spreadsheet shows them;
    // nothing is written.
    void workbooksRefused_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("errors");
        const QByteArray header = xlsxRow(1, kHeader);
        QTest::newRow("a check, rows apart")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a") + xlsxRow(5, "B,No,Wi-Fi,DHCP,None,"))
            << QStringList{"depot.xlsx: row 5 (B), column F \"Wi-Fi SSID\" (empty): Please fill the SSID field!!",
                           "oskel-wizard: 1 of 2 rows refused; nothing written"};
        QTest::newRow("the header")
            << "depot.xlsx" << xlsxOf(xlsxRow(1, "Name,RFID,,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSDI")
                                      + xlsxRow(2, "A,No,,Wi-Fi,DHCP,None,net a"))
            << QStringList{"depot.xlsx: row 1: column C has no name",
                           "depot.xlsx: row 1: no answer is named \"SSDI\"; did you mean \"Wi-Fi SSID\"?",
                           "oskel-wizard: nothing written"};
        QTest::newRow("a long number")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c><v>1.2345678901234567E+19</v></c>"))
            << QStringList{"depot.xlsx: row 2 (A), column F \"Wi-Fi SSID\" = \"1.2345678901234567E+19\": a number in E "
                           "notation, as a spreadsheet shows a long number it took the text for: its digits are lost; "
                           "format the column as Text and type it again",
                           "oskel-wizard: 1 of 1 rows refused; nothing written"};
        QTest::newRow("an error value")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c t=\"e\"><v>#N/A</v></c>"))
            << QStringList{"depot.xlsx: row 2, column F: the cell holds the error #N/A", "oskel-wizard: nothing written"};
        QTest::newRow("a string the workbook lacks")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c t=\"s\"><v>3</v></c>"), "<si><t>x</t></si>")
            << QStringList{"depot.xlsx: row 2, column F: the cell names a string the workbook does not hold",
                           "oskel-wizard: nothing written"};
        QTest::newRow("a value past the header")
            << "depot.ods" << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a,,note"))
            << QStringList{"depot.ods: row 2 (A), the row has 8 fields, the header 6",
                           "oskel-wizard: 1 of 1 rows refused; nothing written"};
        QTest::newRow("too many chargers")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a", {}, " table:number-rows-repeated=\"100001\""))
            << QStringList{"depot.ods: row 100002: more than 100000 chargers: a sheet holds at most 100000 rows below "
                           "its header",
                           "oskel-wizard: nothing written"};
        QTest::newRow("too many columns")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a",
                                              odsCell("x", " table:number-columns-repeated=\"59\"")))
            << QStringList{"depot.ods: row 2, column BM: more than 64 fields in one row; a sheet has a column per "
                           "answer and one for the name",
                           "oskel-wizard: nothing written"};
        QTest::newRow("blanks past the size of a sheet")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None", "<table:table-cell><text:p><text:s "
                                                                      "text:c=\"2000000000\"/></text:p></table:table-cell>"))
            << QStringList{"depot.ods: unpacks to more than 400 MiB, far more than any fleet sheet; refused unread",
                           "oskel-wizard: nothing written"};
        QTest::newRow("no workbook")
            << "depot.ods" << Entries{{"notes.txt", "hello"}}
            << QStringList{"depot.ods: not an .ods workbook; save the sheet as .ods or give it the extension of its "
                           "format (.xlsx, .ods or .csv)",
                           "oskel-wizard: nothing written"};
    }

    void workbooksRefused()
    {
        QFETCH(QString, sheet);
        QFETCH(Entries, entries);
        QFETCH(QStringList, errors);
        const WizardRun run = fleet(sheet, entries);
        QCOMPARE(run.errLines(), errors);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));
    }

    // A CSV file named .xlsx, and a small file that unpacks to more than a
    // sheet may be.
    void notWorkbooks()
    {
        QVERIFY(writeFile(path("depot.xlsx"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        const WizardRun csv = runWizard({"--fleet", "depot.xlsx", "--output", "out"}, folder_.path());
        QCOMPARE(csv.errLines(), (QStringList{"depot.xlsx: not an .xlsx workbook; save the sheet as .xlsx or give it "
                                              "the extension of its format (.xlsx, .ods or .csv)",
                                              "oskel-wizard: nothing written"}));
        QCOMPARE(csv.exitCode, 1);

        const int packed = QProcess::execute(
            QLatin1String(kPython),
            {"-c",
             "import sys, zipfile\n"
             "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:\n"
             "    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet')\n"
             "    with z.open('content.xml', 'w', force_zip64=True) as part:\n"
             "        part.write(b'<office:document-content>')\n"
             "        for _ in range(513):\n"
             "            part.write(b' ' * (1 << 20))\n",
             path("bomb.ods")});
        QCOMPARE(packed, 0);
        QVERIFY(QFileInfo(path("bomb.ods")).size() < 4 * 1024 * 1024);
        const WizardRun bomb = runWizard({"--fleet", "bomb.ods", "--output", "out"}, folder_.path());
        QCOMPARE(bomb.errLines(), (QStringList{"bomb.ods: unpacks to more than 400 MiB, far more than any fleet sheet; "
                                               "refused unread",
                                               "oskel-wizard: nothing written"}));
        QCOMPARE(bomb.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));
    }

    // A value XML cannot carry (a control character pasted into a field): no
    // workbook, and no half of one.
    void unwritableValue()
    {
        WizardChoices pasted = workedExampleChoices();
        pasted.wifiSsid = QStringLiteral("bay\x01" "7");
        const QString bay = path(QStringLiteral("depot/bay-7"));
        QVERIFY(QDir().mkpath(bay));
        QVERIFY(writeFile(bay + u'/' + kFile, composeConfigFile(pasted)));
        const WizardRun run = runWizard({"--to-fleet", "depot", "--output", "depot.xlsx"}, folder_.path());
        QCOMPARE(run.errLines(), QStringList{"oskel-wizard: cannot write depot.xlsx: \"bay\\x017\" holds a character "
                                             "that a spreadsheet file cannot hold; a CSV sheet keeps it; nothing written"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The program copied with its modes but without its workbook module:
    // workbooks are refused with the reason, read or written, and nothing is
    // written; a CSV sheet still works.
    void withoutTheWorkbookModule()
    {
        const QString program = path(QStringLiteral("bin/oskel-wizard"));
        const QString parts = path(QStringLiteral("bin/" OSKEL_WIZARD_PARTS_FROM_PROGRAM));
        QVERIFY(QDir().mkpath(path("bin")) && QDir().mkpath(parts));
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_BINARY), program));
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_PARTS "/oskel-wizard-modes.so"), parts + "/oskel-wizard-modes.so"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        const QString missing = QStringLiteral(".xlsx and .ods workbooks need the program's workbook module, which "
                                               "cannot be loaded (");
        const QString csvKeeps = QStringLiteral("); a CSV sheet works without it");

        QVERIFY(packZip(path("depot.xlsx"), xlsxOf(xlsxRow(1, kHeader) + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a"))));
        const WizardRun read = runWizard({"--fleet", "depot.xlsx", "--output", "out"}, folder_.path(), {}, {}, program);
        QCOMPARE(read.errLines().size(), 2);
        QVERIFY2(read.errLines()[0].startsWith("depot.xlsx: " + missing), read.err.constData());
        QVERIFY2(read.errLines()[0].endsWith(csvKeeps), read.err.constData());
        QCOMPARE(read.errLines()[1], "oskel-wizard: nothing written");
        QCOMPARE(read.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));

        QVERIFY(writeFile(path("depot.csv"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        const WizardRun csv = runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path(), {}, {}, program);
        QCOMPARE(csv.exitCode, 0);
        QVERIFY(QFile::exists(path("out/A/") + kFile));

        const WizardRun written = runWizard({"--to-fleet", "out", "--output", "again.ods"}, folder_.path(), {}, {}, program);
        QCOMPARE(written.errLines().size(), 1);
        QVERIFY2(written.errLines()[0].startsWith("oskel-wizard: cannot write again.ods: " + missing),
                 written.err.constData());
        QVERIFY2(written.errLines()[0].endsWith(csvKeeps + "; nothing written"), written.err.constData());
        QCOMPARE(written.exitCode, 1);
        QVERIFY(!QFile::exists(path("again.ods")));
    }
};

QTEST_GUILESS_MAIN(SheetTest)

#include "tst_cli_sheet.moc"
