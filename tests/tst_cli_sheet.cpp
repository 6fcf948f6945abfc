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

// A QString, so that it can be appended to the QString paths of the test's folder.
const QString kFile = QString::fromLatin1(kConfigFileName);
// An absolute path, so that the check in initTestCase() and the processes started later mean the
// same interpreter, whatever PATH says.
constexpr char kPython[] = "/usr/bin/python3";

// Whether XML 1.0, and so a workbook, can carry every character of `file`:
// of the C0 controls only TAB, LF and CR.
bool xmlCanHold(const QByteArray &file)
{
    // The cast is needed because char may be signed: the bytes from 0x80 on, which make up UTF-8
    // text, would otherwise be negative and count as control characters.
    return std::none_of(file.cbegin(), file.cend(), [](char c) {
        return uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// A zip file of `entries`, packed by Python's zipfile module.
bool packZip(const QString &path, const Entries &entries)
{
    // Holds the entries' contents until this function returns, by which time Python has read them;
    // the folder then removes itself.
    QTemporaryDir parts;
    // With -c, sys.argv[1] is the zip file's path, and the arguments after it alternate between an
    // entry's name (2, 4, ...) and the file with its contents (3, 5, ...).
    QStringList arguments{"-c",
                          "import sys, zipfile\n"
                          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                          "    for name, part in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                          "        z.write(part, name)\n",
                          path};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The files are numbered instead of named after their entries, since a name such as
        // "xl/workbook.xml" contains a folder that does not exist here.
        const QString part = parts.filePath(QString::number(i));
        if (!writeFile(part, entries[i].second))
            return false;
        arguments << entries[i].first << part;
    }
    // execute() waits for the end and returns a negative number if Python cannot start or crashes,
    // so those cases count as failures too.
    return QProcess::execute(QLatin1String(kPython), arguments) == 0;
}

// Replaces &, <, > and the double quote by entities that XML knows as well as HTML, so a text can
// stand in an element or an attribute.
QByteArray escaped(const QByteArray &text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// ---- .xlsx as other programs save it ----

constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// xml:space="preserve" marks blanks at the ends of the text as part of it. The cell carries no
// reference such as "B2", so its column follows from its place in the row.
QByteArray inlineCell(const QByteArray &text)
{
    return "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(text) + "</t></is></c>";
}

// A row of inline strings, from column A on.
QByteArray xlsxRow(int row, const QByteArray &csvRow, const QByteArray &extraCells = {})
{
    // The row is split at every comma and knows no quoting, so a text with a comma cannot be given
    // this way; such cells go into `extraCells`, which follow the last column of `csvRow`.
    QByteArray cells;
    // An empty field still writes a cell, to keep the columns after it in place: in "A,No,,Wi-Fi"
    // the text "Wi-Fi" lands in column D.
    for (const QByteArray &text : csvRow.split(','))
        cells += text.isEmpty() ? QByteArray("<c/>") : inlineCell(text);
    return "<row r=\"" + QByteArray::number(row) + "\">" + cells + extraCells + "</row>";
}

// A sheet of a workbook: its name, and its worksheet's XML inside
// <worksheet>.
using XlsxSheet = std::pair<QByteArray, QByteArray>;

// A workbook of `sheets`, their parts named apart from their tabs' names;
// `styles` is the cell formats' part, if any.
Entries xlsxBook(const QList<XlsxSheet> &sheets, const QByteArray &sharedStrings = {}, const QByteArray &styles = {})
{
    // Ends in a slash so that a part's kind can be appended; the workbook's own namespace is the
    // same text without it, hence the chopped(1) below.
    const QByteArray relationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray names;
    // The shared strings take rId2, the styles rId3 and the sheets rId7 onwards, so the ids do not
    // collide for any number of sheets.
    QByteArray links = "<Relationship Id=\"rId2\" Type=\"" + relationship
        + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    // Without styles the link and the part are both left out, so the cells of such a workbook have
    // no formats to refer to.
    if (!styles.isEmpty())
        links += "<Relationship Id=\"rId3\" Type=\"" + relationship + "styles\" Target=\"styles.xml\"/>";
    Entries parts;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray id = "rId" + QByteArray::number(7 + i);
        // The first sheet's part is depot.xml whatever its tab is called: with "Notes" in front,
        // the notes are in depot.xml and the chargers in sheet1.xml. A reader has to go from the
        // tab's name by its r:id to the part.
        const QByteArray part = i == 0 ? QByteArray("depot.xml") : "sheet" + QByteArray::number(i) + ".xml";
        names += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"" + id
            + "\"/>";
        // The target is relative to the folder of workbook.xml, so "worksheets/depot.xml" means
        // the entry "xl/worksheets/depot.xml" added next.
        links += "<Relationship Id=\"" + id + "\" Type=\"" + relationship + "worksheet\" Target=\"worksheets/" + part
            + "\"/>";
        parts.append({"xl/worksheets/" + part,
                      QByteArray("<worksheet xmlns=\"") + kMain + "\">" + sheets[i].second + "</worksheet>"});
    }
    // From here on parts are put in front, so the zip file ends up with the content types first,
    // then the workbook, its links, the styles if any, the shared strings and the sheets.
    parts.prepend({"xl/sharedStrings.xml", QByteArray("<sst xmlns=\"") + kMain + "\">" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.prepend({"xl/styles.xml", QByteArray("<styleSheet xmlns=\"") + kMain + "\">" + styles + "</styleSheet>"});
    parts.prepend({"xl/_rels/workbook.xml.rels",
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + links
                       + "</Relationships>"});
    parts.prepend({"xl/workbook.xml", QByteArray("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + relationship.chopped(1)
                                          + "\"><sheets>" + names + "</sheets></workbook>"});
    // The list of content types is empty; a reader of these workbooks has to find the parts by
    // their links alone.
    parts.prepend({"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
    return parts;
}

// A workbook of one sheet, "Depot", of `rows`; `around` is the sheet's XML
// beside its rows: what comes before <sheetData> (columns) and after it
// (merged cells).
Entries xlsxOf(const QByteArray &rows, const QByteArray &sharedStrings = {}, const QByteArray &styles = {},
               const std::pair<QByteArray, QByteArray> &around = {})
{
    // Columns have to stand before <sheetData> and merged cells after it, the order the format
    // prescribes for a worksheet; that is why `around` is a pair.
    return xlsxBook({{"Depot", around.first + "<sheetData>" + rows + "</sheetData>" + around.second}}, sharedStrings,
                    styles);
}

// Cell formats 0 to 4: General, a date (built in), a time, a percentage
// (built in) and text, as LibreOffice and openpyxl write them.
const QByteArray kStyles = "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"[$-409]HH:MM;@\"/></numFmts>"
                           "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
                           "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
                           "<xf numFmtId=\"164\"/><xf numFmtId=\"9\"/><xf numFmtId=\"49\"/></cellXfs>";

// ---- .ods as other programs save it ----

QByteArray odsCell(const QByteArray &text, const QByteArray &attributes = {})
{
    // `attributes` is put directly behind the preceding attribute, so it has to begin with a
    // blank, as in " table:number-columns-spanned=\"2\"".
    return "<table:table-cell office:value-type=\"string\"" + attributes + "><text:p>" + escaped(text)
        + "</text:p></table:table-cell>";
}

// Splits at commas like xlsxRow(). `attributes` belongs to the row and needs its leading blank
// too; a row number is not written, since an .ods row is placed by counting the rows before it,
// repeats included.
QByteArray odsRow(const QByteArray &csvRow, const QByteArray &extraCells = {}, const QByteArray &attributes = {})
{
    QByteArray cells;
    // An empty `csvRow` still gives one empty piece, so odsRow("") is a row with a single blank
    // cell.
    for (const QByteArray &text : csvRow.split(','))
        cells += text.isEmpty() ? QByteArray("<table:table-cell/>") : odsCell(text);
    return "<table:table-row" + attributes + ">" + cells + extraCells + "</table:table-row>";
}

// A workbook of one sheet, "Depot", of `rows`, and of the sheets `others`
// after it, each a table:table element.
Entries odsOf(const QByteArray &rows, const QByteArray &others = {})
{
    // The mimetype entry comes first, and content.xml carries all sheets in one part. `others`
    // goes in unescaped, so it has to be complete elements that use the prefixes declared here or
    // declare their own.
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
             "<table:table table:name=\"Depot\">" + rows + "</table:table>" + others +
             "</office:spreadsheet></office:body></office:document-content>"}};
}

// A sheet "Notes" of a workbook, with a cell or without.
const QByteArray kOdsNotes = "<table:table table:name=\"Notes\">" + odsRow("not,a,charger") + "</table:table>";
// It has a column, a row and a cell element but no value in them, and so tells a sheet that merely
// has structure from one that holds cells.
const QByteArray kOdsEmptyNotes = "<table:table table:name=\"Notes\"><table:table-column/><table:table-row>"
                                  "<table:table-cell/></table:table-row></table:table>";

// Gives 0 for a file that cannot be looked up, which no expected mode equals, so a missing file
// fails the comparison.
mode_t permissionsOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

// Lets QTest keep the entries as a table column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace; the alias also hides the comma inside the type, which the
// macro would take for a second argument.
Q_DECLARE_METATYPE(Entries)

class SheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString path(const QString &name) const { return folder_.filePath(name); }

    // Packs `entries` as the file `sheet` and runs --fleet on it, with "out" as the output that
    // the callers look at.
    WizardRun fleet(const QString &sheet, const Entries &entries)
    {
        // QVERIFY returns without a value, which a function that returns a WizardRun cannot do, so
        // it runs in a lambda of its own. A failed packing is recorded there, and the program
        // still runs afterwards.
        [&] { QVERIFY(packZip(path(sheet), entries)); }();
        return runWizard({"--fleet", sheet, "--output", "out"}, folder_.path());
    }

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase() skips the whole class, so packZip() and the scripts below can
        // rely on the interpreter.
        if (!QFile::exists(QLatin1String(kPython)))
            QSKIP("python3 is not installed (./test installs it)");
    }

    void init()
    {
        // Removes the folder itself and makes it anew, hidden files included, so that the tests
        // which list the folder for leftovers start from nothing.
        QDir(folder_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder_.path()));
    }

    // Every sample charger through a workbook and back, byte for byte; the
    // workbook holds pass phrases, so it is its owner's only.
    void workbookGivesTheDepotBack_data()
    {
        // largeDepotWithoutTemporaryFolder_data() calls this function too, so a format added here
        // is tested with the large depots as well.
        QTest::addColumn<QString>("sheet");
        QTest::newRow("xlsx") << "depot.xlsx";
        // The extension is in capitals: the format has to be recognised in either case.
        QTest::newRow("ods") << "depot.ODS";
    }

    void workbookGivesTheDepotBack()
    {
        QFETCH(QString, sheet);
        const auto chargers = sampleChargers();
        for (std::size_t i = 0; i < chargers.size(); ++i) {
            const QByteArray file = composeConfigFile(chargers[i].second);
            // Such a file would make --to-fleet refuse the whole depot, as unwritableValue()
            // shows, and the round trip of all the others could not be tested.
            if (!xmlCanHold(file))
                continue;  // a pasted control character: only a CSV sheet carries it
            // Counts from 1 and leaves a gap for a skipped charger, which does no harm, as the
            // depots are compared by the names they contain. The blank in "bay 1" has to survive
            // the trip as well.
            const QString bay = path(QStringLiteral("depot/bay %1").arg(i + 1));
            QVERIFY(QDir().mkpath(bay));
            QVERIFY(writeFile(bay + u'/' + kFile, file));
        }
        const WizardRun written = runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path());
        QCOMPARE(written.err, QByteArray());  // no warning: a workbook keeps "0162"
        QCOMPARE(written.outLines(), QStringList{"Wrote " + sheet});
        // Compared with the permission bits exactly: no access for the group or for others.
        QCOMPARE(permissionsOf(path(sheet)), mode_t(0600));
        // Reads the workbook into a second depot, so the original stays for the comparison.
        const WizardRun read = runWizard({"--fleet", sheet, "--output", "again"}, folder_.path());
        QCOMPARE(read.err, QByteArray());
        QCOMPARE(read.exitCode, 0);
        // Compares the two maps of names and contents, so a charger that is missing, added,
        // renamed or changed fails here.
        QCOMPARE(filesOf(path("again")), filesOf(path("depot")));
    }

    // A charger's file with a WEP key as long as the window allows, of "&",
    // which XML writes as "&amp;".
    static QByteArray longFileOf(int charger)
    {
        // The charger's number begins the key, so no two files are alike and answers given to the
        // wrong charger would show. The filling shrinks by the number's length, which keeps the
        // key at 32,767 characters, the most that --check accepts.
        const QByteArray number = QByteArray::number(charger);
        return "RFID:1\r\nWiFi DHCP:0\r\nWiFi Prorocol:2\r\nSSID:n\r\nPWD:" + number
               + QByteArray(32767 - number.size(), '&') + "\r\n\r\n";
    }

    // Names the folders b0, b1 and so on; the callers work out the same names, or rely on their
    // count, when they compare.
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
        // Takes over the rows for .xlsx, .ods and .csv and adds standard output, which makes four.
        largeDepotWithoutTemporaryFolder_data();
        QTest::newRow("csv on standard output") << "-";
    }

    void largeDepotGivesItselfBack()
    {
        QFETCH(QString, sheet);
        // 450 keys of 32,767 characters are about 14.7 million bytes. As each "&" takes five bytes
        // in XML, the workbook unpacks to some 73 million, above the 67,108,864 of 64 MiB.
        constexpr int kChargers = 450;
        writeLongDepot(kChargers);
        // The program gets a temporary folder of the test's own, so that whatever it leaves there
        // can be seen.
        QVERIFY(QDir().mkpath(path("spool")));
        const WizardRun written =
            runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path(), {}, {"TMPDIR=" + path("spool")});
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.exitCode, 0);
        // QDir::Hidden is included because temporary files often have names that begin with a dot.
        QCOMPARE(QDir(path("spool")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
        // The sheet came by standard output here. It is saved under a .csv name, and `sheet` is
        // changed to that name so that the steps below read it like the others.
        if (sheet == u"-") {
            sheet = QStringLiteral("piped.csv");
            QVERIFY(writeFile(path(sheet), written.out));
        } else if (!sheet.endsWith(u".csv")) {
            // Adds up the unpacked sizes from the zip file's own list of entries.
            QProcess unpacked;
            unpacked.start(QLatin1String(kPython),
                           {"-c", "import sys, zipfile\n"
                                  "print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))",
                            path(sheet)});
            QVERIFY(unpacked.waitForFinished());
            // Checks the premise of the test: if the workbook were not above 64 MiB unpacked,
            // reading it back would prove nothing about sheets of that size.
            QVERIFY(unpacked.readAllStandardOutput().trimmed().toLongLong() > 64 * 1024 * 1024);
        }
        const WizardRun read = runWizard({"--fleet", sheet, "--output", "again"}, folder_.path());
        QCOMPARE(read.err, QByteArray());
        QCOMPARE(read.exitCode, 0);
        // Together with the loop this proves the depot whole: the loop finds missing or changed
        // chargers, the count finds additional ones.
        QCOMPARE(QDir(path("again")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), kChargers);
        for (int i = 0; i < kChargers; ++i) {
            // Reports the charger's name instead of comparing with QCOMPARE, whose output would
            // say little about keys of 32,767 characters.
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
        // 40 chargers hold about 1.3 million bytes of answers, and the expected error comes from
        // the temporary file they are to wait in.
        writeLongDepot(40);
        // An earlier sheet stands under the target's name; it shows below that the target was not
        // opened for writing, emptied or removed before the failure.
        QVERIFY(writeFile(path(sheet), "earlier"));
        // TMPDIR names a folder that this test does not make, which is where "No such file or
        // directory" comes from.
        const WizardRun written =
            runWizard({"--to-fleet", "depot", "--output", sheet}, folder_.path(), {}, {"TMPDIR=" + path("missing")});
        // 3 is the exit code for a failure of the file system; a value that the format cannot hold
        // gives 1 in unwritableValue().
        QCOMPARE(written.exitCode, 3);
        QCOMPARE(written.errLines(), QStringList{"oskel-wizard: cannot make a temporary file in " + path("missing")
                                                 + ": No such file or directory; nothing written"});
        QCOMPARE(readFile(path(sheet)), QByteArray("earlier"));
    }

    // Cells as spreadsheet programs save them: the value the cell holds. A
    // number cell gives an answer that is a number; hidden columns and rows
    // and merged cells past the cells in use, and a sheet without cells
    // beside the chargers', change nothing.
    void workbooksAsSaved_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Entries>("entries");
        // The file expected for every charger of the workbook. It does not contain the charger's
        // name, so rows with two chargers can share it.
        QTest::addColumn<QByteArray>("file");
        const QByteArray header = xlsxRow(1, kHeader);
        const QByteArray withCurrent = kHeader + ",Max charging current(A)";
        // The expected file with one setting more, inserted right behind the RFID line, where the
        // program writes it.
        const QByteArray current = openWifiFile("net a").replace("RFID:1\r\n", "RFID:1\r\nMax Charging current:16\r\n");
        // F2 names string 1, counted from 0, so the second entry is meant. Its runs "net" and "  a
        // " are joined and the phonetic "x" is left out; the two blanks inside stay, while the one
        // at the end is gone from the expected value.
        QTest::newRow("xlsx shared strings in runs, phonetic runs left out")
            << "depot.xlsx"
            << xlsxOf(header + "<row r=\"2\">" + inlineCell("A") + inlineCell("No") + inlineCell("Wi-Fi")
                          + inlineCell("DHCP") + inlineCell("None") + "<c r=\"F2\" t=\"s\"><v>1</v></c></row>",
                      "<si><t>unused</t></si><si><r><t>net</t></r><r><t xml:space=\"preserve\">  a </t></r>"
                      "<rPh><t>x</t></rPh></si>")
            << openWifiFile("net  a");
        // Row 4 is empty and rows 2, 3, 5 and 6 are not in the file at all, so the rows between
        // the header and the charger count as blank. The 42 is a text cell and is accepted as an
        // SSID; as a number cell workbooksRefused() expects it to be refused.
        QTest::newRow("xlsx rows and columns apart")
            << "depot.xlsx"
            << xlsxOf(header + "<row r=\"4\"/><row r=\"7\">" + inlineCell("A") + inlineCell("No") + inlineCell("Wi-Fi")
                      + inlineCell("DHCP") + inlineCell("None")
                      + "<c r=\"F7\" t=\"inlineStr\"><is><t>42</t></is></c></row>")
            << openWifiFile("42");
        // A cell without a type is a number. 16 and 1.6E1 are the same value, and both have to
        // give "16", the second one although its format (s="4") is Text. The column takes one of a
        // list of numbers, so no typed digits can have been lost.
        QTest::newRow("xlsx whole numbers in a list of numbers, in General and in a Text format")
            << "depot.xlsx"
            << xlsxOf(xlsxRow(1, withCurrent) + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a", "<c><v>16</v></c>")
                          + xlsxRow(3, "B,No,Wi-Fi,DHCP,None,net a", "<c s=\"4\"><v>1.6E1</v></c>"),
                      {}, kStyles)
            << current;
        // The chargers use columns A to F and rows 1 and 2. The hidden columns begin at 7, the
        // hidden rows at 3 and the merged cells at H, so none of them conceals an answer and the
        // sheet is read.
        QTest::newRow("xlsx hidden and merged past the cells in use")
            << "depot.xlsx"
            << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a") + "<row r=\"3\" hidden=\"1\"/>"
                          + "<row r=\"9\" hidden=\"1\"/>",
                      {}, {},
                      {"<cols><col min=\"1\" max=\"6\" width=\"9\"/><col min=\"7\" max=\"16384\" hidden=\"1\"/></cols>",
                       "<mergeCells count=\"1\"><mergeCell ref=\"H1:I2\"/></mergeCells>"})
            << openWifiFile("net a");
        // The cell in "Notes" has a format but no value, so the sheet counts as empty and --sheet
        // is not needed, although it is the first in the workbook.
        QTest::newRow("xlsx an empty sheet in front")
            << "depot.xlsx"
            << xlsxBook({{"Notes", "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"/></row></sheetData>"},
                         {"Depot", "<sheetData>" + header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a") + "</sheetData>"}})
            << openWifiFile("net a");
        // <text:s/> is one blank and text:c="2" two. The blank in front is dropped from the value,
        // the two in the middle stay, the span's text is joined on, and the text of the annotation
        // does not get in.
        QTest::newRow("ods blanks, notes and formatted text")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None",
                                              "<table:table-cell office:value-type=\"string\"><office:annotation>"
                                              "<text:p>a note</text:p></office:annotation><text:p><text:s/>net<text:s "
                                              "text:c=\"2\"/><text:span>a</text:span></text:p></table:table-cell>"))
            << openWifiFile("net  a");
        // The repeats describe 1,048,000 blank rows before the charger and 16,000 blank cells
        // after its last answer, in a few bytes. Neither may count against the limits of 100,000
        // chargers and 64 columns. The cell shows 16.00 but holds 16, and 16 is what the file
        // gets.
        QTest::newRow("ods a number as shown, repeated cells and rows, hidden past the cells in use, an empty sheet")
            << "depot.ods"
            << odsOf("<table:table-column table:number-columns-repeated=\"7\"/><table:table-column "
                     "table:visibility=\"collapse\" table:number-columns-repeated=\"16377\"/>"
                     + odsRow(withCurrent) + odsRow("", "", " table:number-rows-repeated=\"1048000\"")
                     + odsRow("A,No,Wi-Fi,DHCP,None,net a",
                              "<table:table-cell office:value-type=\"float\" office:value=\"16\"><text:p>16.00"
                              "</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"16000\"/>")
                     + odsRow("", "", " table:visibility=\"collapse\" table:number-rows-repeated=\"20\""),
                     kOdsEmptyNotes)
            << current;
    }

    void workbooksAsSaved()
    {
        QFETCH(QString, sheet);
        QFETCH(Entries, entries);
        QFETCH(QByteArray, file);
        const WizardRun run = fleet(sheet, entries);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QMap<QString, QByteArray> files = filesOf(path("out"));
        // Without this check a run that wrote nothing would pass, as the loop below would have
        // nothing to compare.
        QVERIFY(!files.isEmpty());
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QCOMPARE(it.value(), file);
    }

    // Refused with the row and the column as the spreadsheet shows them;
    // nothing is written.
    void workbooksRefused_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Entries>("entries");
        // The complete error output, in order: workbooksRefused() compares the lists as a whole.
        QTest::addColumn<QStringList>("errors");
        const QByteArray header = xlsxRow(1, kHeader);
        const QByteArray withCurrent = kHeader + ",Max charging current(A)";
        // The advice that ends several of the messages below. The texts for a formula and for an
        // error cell do without it, since retyping as Text is not the whole remedy there.
        const QString retype = QStringLiteral("; format the column as Text and type it again");
        // The messages from here to the date's and the time's hold what follows the quoted value;
        // a row puts the cell's place and value in front.
        const QString number = "a number cell: the spreadsheet may have changed what was typed, e.g. 0042 → 42" + retype;
        const QString date = "a date cell: the spreadsheet holds a date as a count of days, e.g. 2024-01-05 as 45296" + retype;
        const QString time = "a time cell: the spreadsheet holds a time as a part of a day, e.g. 12:30 as 0.520833" + retype;
        const QString formula = QStringLiteral("a formula cell: a charger's file takes what is typed, not what a formula "
                                               "makes of it; type the value itself, in a column formatted as Text");
        // For sheets with a single charger; the rows with more chargers spell out their own
        // counts.
        const QString oneRow = QStringLiteral("oskel-wizard: 1 of 1 rows refused; nothing written");
        // The second charger is in row 5 of the spreadsheet, and 5 is the number reported, not 3
        // for the third row that has cells. The first charger is in order, yet nothing is written
        // for it either.
        QTest::newRow("a check, rows apart")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a") + xlsxRow(5, "B,No,Wi-Fi,DHCP,None,"))
            << QStringList{"depot.xlsx: row 5 (B), column F \"Wi-Fi SSID\" (empty): Please fill the SSID field!!",
                           "oskel-wizard: 1 of 2 rows refused; nothing written"};
        // Both faults of the header are reported in one run, and the chargers' rows are not
        // judged: the end is "nothing written" without a count of rows.
        QTest::newRow("the header")
            << "depot.xlsx" << xlsxOf(xlsxRow(1, "Name,RFID,,Network setting,Wi-Fi IP mode,Wi-Fi security type,SSDI")
                                      + xlsxRow(2, "A,No,,Wi-Fi,DHCP,None,net a"))
            << QStringList{"depot.xlsx: row 1: column C has no name",
                           "depot.xlsx: row 1: no answer is named \"SSDI\"; did you mean \"Wi-Fi SSID\"?",
                           "oskel-wizard: nothing written"};
        // A number of 20 digits that the spreadsheet has stored with an exponent. The message
        // quotes it as stored, because the digits that were typed can no longer be told.
        QTest::newRow("xlsx a long number in a text")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c><v>1.2345678901234567E+19</v></c>"))
            << QStringList{"depot.xlsx: row 2 (A), sheet \"Depot\" cell F2 \"Wi-Fi SSID\" = \"1.2345678901234567E+19\": "
                               + number,
                           oneRow};
        // `<row r="2">` is 11 characters long; cutting it off leaves the remaining cells and the
        // closing tag, to go behind the number cell A2. The refused value 1 still serves as the
        // row's name in "row 2 (1)".
        QTest::newRow("xlsx a number as the name")
            << "depot.xlsx" << xlsxOf(header + "<row r=\"2\"><c r=\"A2\" t=\"n\"><v>1</v></c>"
                                      + xlsxRow(2, "No,Wi-Fi,DHCP,None,net a").sliced(11))
            << QStringList{"depot.xlsx: row 2 (1), sheet \"Depot\" cell A2 \"Name\" = \"1\": " + number, oneRow};
        // A cell's s attribute counts from 0 in cellXfs: 1 is the built-in date format and 2 the
        // workbook's own [$-409]HH:MM;@. The message quotes the stored number: 45296 days for
        // 2024-01-05, and 12.5 / 24 = 0.520833... for 12:30.
        QTest::newRow("xlsx a date and a time by their formats, built in and the workbook's")
            << "depot.xlsx"
            << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c s=\"1\"><v>45296</v></c>")
                          + xlsxRow(3, "B,No,Wi-Fi,DHCP,None", "<c s=\"2\"><v>0.52083333333333337</v></c>"),
                      {}, kStyles)
            << QStringList{"depot.xlsx: row 2 (A), sheet \"Depot\" cell F2 \"Wi-Fi SSID\" = \"45296\": " + date,
                           "depot.xlsx: row 3 (B), sheet \"Depot\" cell F3 \"Wi-Fi SSID\" = \"0.52083333333333337\": " + time,
                           "oskel-wizard: 2 of 2 rows refused; nothing written"};
        // The column accepts whole numbers from number cells, so here it is the format that
        // refuses the first two: the same 16 is a date under format 1 and a percentage under 3.
        // The last is a plain number, but not a whole one.
        QTest::newRow("xlsx a date, a percentage and a fraction in a list of numbers")
            << "depot.xlsx"
            << xlsxOf(xlsxRow(1, withCurrent) + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a", "<c s=\"1\"><v>16</v></c>")
                          + xlsxRow(3, "B,No,Wi-Fi,DHCP,None,net a", "<c s=\"3\"><v>16</v></c>")
                          + xlsxRow(4, "C,No,Wi-Fi,DHCP,None,net a", "<c><v>16.5</v></c>"),
                      {}, kStyles)
            << QStringList{"depot.xlsx: row 2 (A), sheet \"Depot\" cell G2 \"Max charging current(A)\" = \"16\": " + date,
                           "depot.xlsx: row 3 (B), sheet \"Depot\" cell G3 \"Max charging current(A)\" = \"16\": a "
                           "percentage cell: the spreadsheet holds 50 % as 0.5" + retype,
                           "depot.xlsx: row 4 (C), sheet \"Depot\" cell G4 \"Max charging current(A)\" = \"16.5\": a "
                           "number cell that holds no whole number of at most 15 digits; type the number again",
                           "oskel-wizard: 3 of 3 rows refused; nothing written"};
        // A boolean is stored as 1 and quoted as TRUE, the way the spreadsheet shows it. Of the
        // two formulas the first carries its last result, which is quoted but not used; the second
        // has none, so its message has no value at all.
        QTest::newRow("xlsx a boolean, an error, formulas with and without their results")
            << "depot.xlsx"
            << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c t=\"b\"><v>1</v></c>")
                          + xlsxRow(3, "B,No,Wi-Fi,DHCP,None", "<c t=\"e\"><v>#N/A</v></c>")
                          + xlsxRow(4, "C,No,Wi-Fi,DHCP,None", "<c t=\"str\"><f>\"net\"&amp;\" a\"</f><v>net a</v></c>")
                          + xlsxRow(5, "D,No,Wi-Fi,DHCP,None", "<c><f>1+1</f></c>"))
            << QStringList{"depot.xlsx: row 2 (A), sheet \"Depot\" cell F2 \"Wi-Fi SSID\" = \"TRUE\": a boolean cell: "
                           "the spreadsheet took what was typed for TRUE or FALSE" + retype,
                           "depot.xlsx: row 3 (B), sheet \"Depot\" cell F3 \"Wi-Fi SSID\" = \"#N/A\": an error cell: the "
                           "spreadsheet shows an error where the answer should be; type the answer itself",
                           "depot.xlsx: row 4 (C), sheet \"Depot\" cell F4 \"Wi-Fi SSID\" = \"net a\": " + formula,
                           "depot.xlsx: row 5 (D), sheet \"Depot\" cell F5 \"Wi-Fi SSID\": " + formula,
                           "oskel-wizard: 4 of 4 rows refused; nothing written"};
        // In .ods the cell itself states its type, and the values are quoted from the matching
        // attributes, even where the cell has no text to show. For the last row,
        // `<table:table-row>` is 17 characters long and is cut off, so that the number 7 can stand
        // before the other cells as the name.
        QTest::newRow("ods a number, a date, a time, a boolean, a formula and a number as the name")
            << "depot.ods"
            << odsOf(odsRow(kHeader)
                     + odsRow("A,No,Wi-Fi,DHCP,None", "<table:table-cell office:value-type=\"float\" "
                                                      "office:value=\"42\"><text:p>42</text:p></table:table-cell>")
                     + odsRow("B,No,Wi-Fi,DHCP,None", "<table:table-cell office:value-type=\"date\" "
                                                      "office:date-value=\"2024-01-05\"/>")
                     + odsRow("C,No,Wi-Fi,DHCP,None", "<table:table-cell office:value-type=\"time\" "
                                                      "office:time-value=\"PT12H30M00S\"/>")
                     + odsRow("D,No,Wi-Fi,DHCP,None", "<table:table-cell office:value-type=\"boolean\" "
                                                      "office:boolean-value=\"false\"/>")
                     + odsRow("E,No,Wi-Fi,DHCP,None", "<table:table-cell table:formula=\"of:=1+1\" "
                                                      "office:value-type=\"float\" office:value=\"2\"/>")
                     + "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"7\"/>"
                     + odsRow("No,Wi-Fi,DHCP,None,net a").sliced(17))
            << QStringList{"depot.ods: row 2 (A), sheet \"Depot\" cell F2 \"Wi-Fi SSID\" = \"42\": " + number,
                           "depot.ods: row 3 (B), sheet \"Depot\" cell F3 \"Wi-Fi SSID\" = \"2024-01-05\": " + date,
                           "depot.ods: row 4 (C), sheet \"Depot\" cell F4 \"Wi-Fi SSID\" = \"PT12H30M00S\": " + time,
                           "depot.ods: row 5 (D), sheet \"Depot\" cell F5 \"Wi-Fi SSID\" = \"FALSE\": a boolean cell: "
                           "the spreadsheet took what was typed for TRUE or FALSE" + retype,
                           "depot.ods: row 6 (E), sheet \"Depot\" cell F6 \"Wi-Fi SSID\" = \"2\": " + formula,
                           "depot.ods: row 7 (7), sheet \"Depot\" cell A7 \"Name\" = \"7\": " + number,
                           "oskel-wizard: 6 of 6 rows refused; nothing written"};
        // Closes the message that lists what is hidden or merged, which is the same for both
        // formats.
        const QString shown = QStringLiteral(": a hidden row or column would be written unseen, and a merged cell "
                                             "shows its value across cells that hold none; show every row and column, "
                                             "unmerge the cells and save the sheet again");
        // Rows 3 and 4 are empty but lie above the charger in row 5, so they belong to the range
        // in use and join row 2 as "2 to 4". F5:G5 is listed because F is in use. Columns 7 to 9
        // and K9:L9 lie outside and are not mentioned.
        QTest::newRow("xlsx hidden rows and columns and merged cells in use")
            << "depot.xlsx"
            << xlsxOf(header + "<row r=\"2\" hidden=\"1\">" + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a").sliced(11)
                          + "<row r=\"3\" hidden=\"true\"/><row r=\"4\" hidden=\"1\"/>"
                          + xlsxRow(5, "B,No,Wi-Fi,DHCP,None,net b"),
                      {}, {},
                      {"<cols><col min=\"2\" max=\"2\" hidden=\"1\"/><col min=\"4\" max=\"5\" hidden=\"1\"/>"
                       "<col min=\"7\" max=\"9\" hidden=\"1\"/></cols>",
                       "<mergeCells count=\"2\"><mergeCell ref=\"F5:G5\"/><mergeCell ref=\"K9:L9\"/></mergeCells>"})
            << QStringList{"depot.xlsx: sheet \"Depot\" has rows 2 to 4 hidden; columns B, D to E hidden; cells F5:G5 "
                           "merged" + shown,
                           "oskel-wizard: nothing written"};
        // Two columns come before the collapsed one, which makes it C. "filter" hides a row just
        // as "collapse" does. The cell in E3 spans two columns, and the covered cell beneath it
        // still holds "net b", an answer the spreadsheet does not show.
        QTest::newRow("ods a hidden row, a hidden column and merged cells in use")
            << "depot.ods"
            << odsOf("<table:table-column table:number-columns-repeated=\"2\"/><table:table-column "
                     "table:visibility=\"collapse\"/><table:table-column table:number-columns-repeated=\"3\"/>"
                     + odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a", {}, " table:visibility=\"filter\"")
                     + odsRow("B,No,Wi-Fi,DHCP", odsCell("None", " table:number-columns-spanned=\"2\"")
                                                     + "<table:covered-table-cell office:value-type=\"string\">"
                                                       "<text:p>net b</text:p></table:covered-table-cell>"))
            << QStringList{"depot.ods: sheet \"Depot\" has row 2 hidden; column C hidden; cells E3:F3 merged" + shown,
                           "oskel-wizard: nothing written"};
        // The workbook has three sheets, but "Empty" is neither counted nor offered as a choice.
        QTest::newRow("xlsx several sheets with cells")
            << "depot.xlsx"
            << xlsxBook({{"Notes", "<sheetData>" + xlsxRow(1, "not a charger") + "</sheetData>"},
                         {"Depot", "<sheetData>" + header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a") + "</sheetData>"},
                         {"Empty", "<sheetData/>"}})
            << QStringList{"depot.xlsx: the workbook has 2 sheets that hold cells: \"Notes\", \"Depot\"; choose the "
                           "chargers' sheet with --sheet NAME",
                           "oskel-wizard: nothing written"};
        // Of the two sheets called "Notes" the empty one does not count, so two sheets remain.
        QTest::newRow("ods several sheets with cells")
            << "depot.ods" << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a"), kOdsEmptyNotes + kOdsNotes)
            << QStringList{"depot.ods: the workbook has 2 sheets that hold cells: \"Depot\", \"Notes\"; choose the "
                           "chargers' sheet with --sheet NAME",
                           "oskel-wizard: nothing written"};
        // The prefix t stands for the same namespace as table, so this is a sheet like any other.
        // A reader that looked for the letters "table:" would miss it and take "Depot" as the only
        // one.
        QTest::newRow("ods several sheets, one under another prefix")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a"),
                     "<t:table xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" t:name=\"Notes\"><t:table-row>"
                     "<t:table-cell office:value-type=\"string\"><text:p>note</text:p></t:table-cell></t:table-row>"
                     "</t:table>")
            << QStringList{"depot.ods: the workbook has 2 sheets that hold cells: \"Depot\", \"Notes\"; choose the "
                           "chargers' sheet with --sheet NAME",
                           "oskel-wizard: nothing written"};
        // The table holds one string, number 0, so number 3 does not exist. The run ends there,
        // without a count of refused rows.
        QTest::newRow("a string the workbook lacks")
            << "depot.xlsx" << xlsxOf(header + xlsxRow(2, "A,No,Wi-Fi,DHCP,None", "<c t=\"s\"><v>3</v></c>"), "<si><t>x</t></si>")
            << QStringList{"depot.xlsx: row 2, column F: the cell names a string the workbook does not hold",
                           "oskel-wizard: nothing written"};
        // The row has six answers, an empty field and "note", which makes 8. It is refused
        // although the seventh field is blank, because a value stands in a column without a name.
        QTest::newRow("a value past the header")
            << "depot.ods" << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a,,note"))
            << QStringList{"depot.ods: row 2 (A), the row has 8 fields, the header 6",
                           "oskel-wizard: 1 of 1 rows refused; nothing written"};
        // One row element repeated 100,001 times. With the header in row 1, the first charger too
        // many is in row 100,002, the same place that sheetShape() in the CSV tests expects.
        QTest::newRow("too many chargers")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a", {}, " table:number-rows-repeated=\"100001\""))
            << QStringList{"depot.ods: row 100002: more than 100000 chargers: a sheet holds at most 100000 rows below "
                           "its header",
                           "oskel-wizard: nothing written"};
        // Six cells and 59 repeats make 65, and column 65 is BM (2 * 26 + 13). The limit applies
        // to the repeated cells just as if they were written out.
        QTest::newRow("too many columns")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a",
                                              odsCell("x", " table:number-columns-repeated=\"59\"")))
            << QStringList{"depot.ods: row 2, column BM: more than 64 fields in one row; a sheet has a column per "
                           "answer and one for the name",
                           "oskel-wizard: nothing written"};
        // A few bytes ask for two thousand million blanks. The cell has to be refused by its
        // count, before so many blanks are put into memory.
        QTest::newRow("blanks past the size of a cell")
            << "depot.ods"
            << odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None", "<table:table-cell><text:p><text:s "
                                                                      "text:c=\"2000000000\"/></text:p></table:table-cell>"))
            << QStringList{"depot.ods: row 2, column F: a cell longer than 128 KiB, far more than any answer; refused",
                           "oskel-wizard: nothing written"};
        // The file is a proper zip file, so it is the missing workbook inside that is refused;
        // notWorkbooks() covers a file that is no zip file.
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
        // Even where some rows are in order, as in the first row of the table, not so much as the
        // output folder may exist.
        QVERIFY(!QFile::exists(path("out")));
    }

    // --sheet picks the chargers' sheet of several, by its name or in
    // another case; a name the workbook lacks is refused with the names it
    // has, and --sheet is refused where no workbook is read.
    void sheetNamed()
    {
        // In both workbooks "Chargers" is the second sheet and the first one holds a cell too, so
        // neither the order nor an empty sheet can lead to the right one by chance.
        const QByteArray chargers = xlsxRow(1, kHeader) + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a");
        QVERIFY(packZip(path("depot.xlsx"), xlsxBook({{"Notes", "<sheetData>" + xlsxRow(1, "not a charger") + "</sheetData>"},
                                                      {"Chargers", "<sheetData>" + chargers + "</sheetData>"}})));
        QVERIFY(packZip(path("depot.ods"), odsOf(odsRow("not a charger"), "<table:table table:name=\"Chargers\">"
                                                      + odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a")
                                                      + "</table:table>")));
        for (const QString sheet : {"depot.xlsx", "depot.ods"}) {
            // Two workbooks times two spellings. The output is removed before each run, so a run
            // cannot pass on the files of the one before.
            for (const QString name : {"Chargers", "chargers"}) {
                QDir(path("out")).removeRecursively();
                const WizardRun run = runWizard({"--fleet", sheet, "--sheet", name, "--output", "out"}, folder_.path());
                QCOMPARE(run.err, QByteArray());
                QCOMPARE(run.exitCode, 0);
                // The whole map is compared: one charger, A, and nothing made from the cell in
                // "Notes".
                QCOMPARE(filesOf(path("out")), (QMap<QString, QByteArray>{{"A/" + kFile, openWifiFile("net a")}}));
            }
        }
        // Clears the last successful run's output, without which the check below that nothing was
        // written would fail.
        QDir(path("out")).removeRecursively();
        // "Depot" is the name of the workbook's file but not of a sheet in it; the message lists
        // the sheets in the order of their tabs.
        const WizardRun missing = runWizard({"--fleet", "depot.xlsx", "--sheet", "Depot", "--output", "out"}, folder_.path());
        QCOMPARE(missing.errLines(), (QStringList{"depot.xlsx: the workbook has no sheet \"Depot\" (--sheet); its sheets: "
                                                  "\"Notes\", \"Chargers\"",
                                                  "oskel-wizard: nothing written"}));
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));

        // A workbook of one sheet: --sheet may name it, and no other.
        QVERIFY(packZip(path("one.ods"), odsOf(odsRow(kHeader) + odsRow("A,No,Wi-Fi,DHCP,None,net a"))));
        // The sheet is called "Depot", so this also shows that the case does not matter where
        // there is no choice to make.
        const WizardRun one = runWizard({"--fleet", "one.ods", "--sheet", "DEPOT", "--output", "out"}, folder_.path());
        QCOMPARE(one.err, QByteArray());
        QCOMPARE(filesOf(path("out")), (QMap<QString, QByteArray>{{"A/" + kFile, openWifiFile("net a")}}));
        // The next run has to leave "out" missing.
        QDir(path("out")).removeRecursively();
        const WizardRun other = runWizard({"--fleet", "one.ods", "--sheet", "Chargers", "--output", "out"}, folder_.path());
        QCOMPARE(other.errLines(), (QStringList{"one.ods: the workbook has no sheet \"Chargers\" (--sheet); its sheets: "
                                                "\"Depot\"",
                                                "oskel-wizard: nothing written"}));
        QVERIFY(!QFile::exists(path("out")));

        QVERIFY(writeFile(path("depot.csv"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        // The sheet itself would be accepted; the option alone is the reason for the refusal.
        const WizardRun csv = runWizard({"--fleet", "depot.csv", "--sheet", "Chargers", "--output", "out"}, folder_.path());
        // value(0) gives an empty string if there is no line, so the comparison fails in an
        // orderly way. Further lines are left open.
        QCOMPARE(csv.errLines().value(0), "oskel-wizard: --sheet picks a sheet of an .xlsx or .ods workbook; a CSV file "
                                          "has one");
        // 2 is the exit code for arguments that do not go together, as against 1 for input that
        // was read and refused.
        QCOMPARE(csv.exitCode, 2);
        // "out" does not exist at this point, but the message is about --sheet: the arguments are
        // judged before the depot is looked for.
        const WizardRun check = runWizard({"--to-fleet", "out", "--sheet", "Chargers"}, folder_.path());
        QCOMPARE(check.errLines().value(0), "oskel-wizard: --sheet applies to --fleet only");
        QCOMPARE(check.exitCode, 2);
        QVERIFY(!QFile::exists(path("out")));
    }

    // A CSV file named .xlsx, and a small file that unpacks to more than a
    // sheet may be.
    void notWorkbooks()
    {
        // The extension decides how a file is read, and a mismatch is reported; the program does
        // not fall back to reading the contents as CSV.
        QVERIFY(writeFile(path("depot.xlsx"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        const WizardRun csv = runWizard({"--fleet", "depot.xlsx", "--output", "out"}, folder_.path());
        QCOMPARE(csv.errLines(), (QStringList{"depot.xlsx: not an .xlsx workbook; save the sheet as .xlsx or give it "
                                              "the extension of its format (.xlsx, .ods or .csv)",
                                              "oskel-wizard: nothing written"}));
        QCOMPARE(csv.exitCode, 1);

        // 513 pieces of 1 MiB of blanks make over 537 million bytes, well past the 400 MiB limit.
        // They are written one by one, so Python does not hold them all, and force_zip64 is set
        // because the final size is not known when the entry is opened.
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
        // Checks the premise: below 4 MiB the packed file is far from the 64 MiB limit on a
        // sheet's own size, so only the unpacked size can be the reason for the refusal.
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
        // The literal is split so that the 7 is not read as part of the \x01 escape; the message
        // shows the same text as \x017.
        pasted.wifiSsid = QStringLiteral("bay\x01" "7");
        const QString bay = path(QStringLiteral("depot/bay-7"));
        QVERIFY(QDir().mkpath(bay));
        QVERIFY(writeFile(bay + u'/' + kFile, composeConfigFile(pasted)));
        const WizardRun run = runWizard({"--to-fleet", "depot", "--output", "depot.xlsx"}, folder_.path());
        QCOMPARE(run.errLines(), QStringList{"oskel-wizard: cannot write depot.xlsx: \"bay\\x017\" holds a character "
                                             "that a spreadsheet file cannot hold; a CSV sheet keeps it; nothing written"});
        // 1, because the value is at fault; a failure of the file system would give 3.
        QCOMPARE(run.exitCode, 1);
        // The charger's file lies in a folder of its own and is not listed, so the list has to be
        // empty: no workbook, and, thanks to QDir::Hidden, no unfinished one under a hidden name
        // either.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The program copied with its modes but without its workbook module:
    // workbooks are refused with the reason, read or written, and nothing is
    // written; a CSV sheet still works.
    void withoutTheWorkbookModule()
    {
        const QString program = path(QStringLiteral("bin/oskel-wizard"));
        // The macro is a string literal that the compiler joins to "bin/"; it gives the folder of
        // the program's modules as seen from the program, so the copy finds its modules beside
        // itself and not in the build.
        const QString parts = path(QStringLiteral("bin/" OSKEL_WIZARD_PARTS_FROM_PROGRAM));
        QVERIFY(QDir().mkpath(path("bin")) && QDir().mkpath(parts));
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_BINARY), program));
        // Only the module with the modes is copied. The workbook module stays behind, which is the
        // condition under test.
        QVERIFY(QFile::copy(QStringLiteral(OSKEL_WIZARD_PARTS "/oskel-wizard-modes.so"), parts + "/oskel-wizard-modes.so"));
        // Makes sure that the copy can be started, whatever permissions came with it.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        // The reason in the brackets comes from the system and differs between machines, so the
        // message is checked by its beginning and its end.
        const QString missing = QStringLiteral(".xlsx and .ods workbooks need the program's workbook module, which "
                                               "cannot be loaded (");
        const QString csvKeeps = QStringLiteral("); a CSV sheet works without it");

        QVERIFY(packZip(path("depot.xlsx"), xlsxOf(xlsxRow(1, kHeader) + xlsxRow(2, "A,No,Wi-Fi,DHCP,None,net a"))));
        // The last argument makes runWizard() start the copy instead of the built program.
        const WizardRun read = runWizard({"--fleet", "depot.xlsx", "--output", "out"}, folder_.path(), {}, {}, program);
        // Has to come first, as the lines below index the list without a check of their own.
        QCOMPARE(read.errLines().size(), 2);
        QVERIFY2(read.errLines()[0].startsWith("depot.xlsx: " + missing), read.err.constData());
        QVERIFY2(read.errLines()[0].endsWith(csvKeeps), read.err.constData());
        QCOMPARE(read.errLines()[1], "oskel-wizard: nothing written");
        QCOMPARE(read.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));

        QVERIFY(writeFile(path("depot.csv"), kHeader + "\nA,No,Wi-Fi,DHCP,None,net a\n"));
        // Shows that the copied program works as such, and writes the depot "out" that --to-fleet
        // reads next.
        const WizardRun csv = runWizard({"--fleet", "depot.csv", "--output", "out"}, folder_.path(), {}, {}, program);
        QCOMPARE(csv.exitCode, 0);
        QVERIFY(QFile::exists(path("out/A/") + kFile));

        // Writing needs the module too. The depot is in order, so only the missing module can be
        // the reason for the refusal.
        const WizardRun written = runWizard({"--to-fleet", "out", "--output", "again.ods"}, folder_.path(), {}, {}, program);
        QCOMPARE(written.errLines().size(), 1);
        QVERIFY2(written.errLines()[0].startsWith("oskel-wizard: cannot write again.ods: " + missing),
                 written.err.constData());
        // When writing, the message ends with "nothing written" on the same line; when reading,
        // that is a line of its own.
        QVERIFY2(written.errLines()[0].endsWith(csvKeeps + "; nothing written"), written.err.constData());
        QCOMPARE(written.exitCode, 1);
        QVERIFY(!QFile::exists(path("again.ods")));
    }
};

// The tests only start processes and compare files, so a QCoreApplication is enough and no display
// is needed.
QTEST_GUILESS_MAIN(SheetTest)

#include "tst_cli_sheet.moc"
