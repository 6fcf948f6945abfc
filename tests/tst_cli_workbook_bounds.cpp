// --fleet on hostile workbooks, run as a process: a few kilobytes that
// unpack to a text, a nesting, an entity or a count without end. Each is
// refused with one line and exit code 1, writes nothing, and stays within a
// generous bound of memory and time, read from the kernel's account of the
// process (wait4); one that runs away is stopped well before it takes the
// machine. The workbooks are the cases of tests/hostile_workbooks.py, packed
// by Python's zipfile module, their XML written a piece at a time.
#include "hostile_workbook.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using namespace hostile_workbook;

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

// A zip file of `entries` packed by QuaZip, the one named `secret`
// encrypted with a password, or (`flagOnly`) plain but flagged as encrypted.
QByteArray zipWithSecret(const Entries &entries, const QString &secret, bool flagOnly)
{
    // The array is the whole result, and an empty one is the only sign of failure: each early
    // return gives `{}`, which encryptedParts() checks before it writes the file. A name in
    // `secret` that matches no entry is not an error here; it leaves each entry plain and
    // unflagged.
    QByteArray bytes;
    {
        // QBuffer writes into `bytes` without owning it. The inner block ends the buffer and the
        // archive before the flags below are patched, so that nothing still writes through them to
        // an array that is being edited.
        QBuffer buffer(&bytes);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        for (const auto &[name, data] : entries) {
            QuaZipFile entry(&zip);
            // A null password makes QuaZip store the entry plain. With `flagOnly` that holds for
            // the named entry too, so its data stays readable and only the flag set further down
            // claims otherwise.
            const char *password = name == secret && !flagOnly ? "pass phrase" : nullptr;
            // The data is written only once the entry is open. write() returns the bytes taken or
            // -1, so comparing with the size catches a short write as well as a failed one.
            if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), password) || entry.write(data) != data.size())
                return {};
            // A zip is written one entry after another, so each entry has to be closed before the
            // next one is opened.
            entry.close();
        }
        // Closing writes the central directory. Without it the archive could not be read, and the
        // loop below would find no central header to flag.
        zip.close();
    }
    if (flagOnly) {  // bit 0 of the general purpose flags, in the local and the central header
        const QByteArray name = secret.toUtf8();
        // Each tuple holds a header's signature and the offsets of its flags and its name, counted
        // from the signature. The central header has one more two-byte field ahead of the flags,
        // hence 8 instead of 6. Both headers are patched so that they agree whichever one a reader
        // consults.
        for (const auto &[signature, flagsAt, nameAt] : {std::tuple{"PK\x03\x04", 6, 30}, std::tuple{"PK\x01\x02", 8, 46}}) {
            // The search goes on from `at + 1` and so visits each occurrence of the signature,
            // including one that happens to lie in packed data; the name check decides which of
            // them count.
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
                // mid() cuts short at the end of the array, so a chance match too close to the end
                // compares unequal. The OR sets the lowest bit and keeps the others: a flag byte
                // of 8 becomes 9, and 9 stays 9.
                if (bytes.mid(at + nameAt, name.size()) == name)
                    bytes[at + flagsAt] = char(bytes[at + flagsAt] | 1);
            }
        }
    }
    return bytes;
}

} // namespace

// Lets a test table hold Entries in a QVariant, as addColumn and QFETCH need. The alias is
// required because the comma in the pair type would split the macro's argument, and the macro
// specializes a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Entries)

class WorkbookBoundsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // For the test's own access to files. The wizard is given the bare name together with the
    // folder, and the expected messages begin with that bare name.
    QString path(const QString &name) const { return folder_.filePath(name); }

    // Packs the workbook case the test's row names into `sheet`.
    bool pack(const QString &sheet) const
    {
        // The row's tag is itself the argument that selects the case, so renaming a row means
        // renaming the case in the script as well. execute() waits for the script and returns a
        // negative number if it cannot start or crashes, so comparing with 0 covers those failures
        // too.
        return QProcess::execute(QLatin1String(kPython), {QStringLiteral(HOSTILE_WORKBOOKS),
                                                          QString::fromUtf8(QTest::currentDataTag()), path(sheet)})
            == 0;
    }

private slots:
    // Runs once before the tests. A skip here skips every test of the class, encryptedParts()
    // included.
    void initTestCase()
    {
        if (!QFile::exists(QLatin1String(kPython)))
            QSKIP("python3 is not installed (./test installs it)");
    }

    // Runs before each row, not just each test function, so a workbook or an "out" left by one row
    // cannot decide the result of the next.
    void init()
    {
        // This deletes the folder itself along with its contents, which is why the next step has
        // to create it again under the same path.
        QDir(folder_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder_.path()));
    }

    // Each workbook is the case of tests/hostile_workbooks.py that the row
    // names; the first line said.
    void hostileWorkbooks_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("error");
        const QString inSheet = QStringLiteral("depot.xlsx: xl/worksheets/sheet1.xml, line 1: %1");
        const QString inContent = QStringLiteral("depot.ods: content.xml, line 1: %1");
        // The two texts tell apart where the bound was met. A single text that is too long is
        // reported by XML part and line; a cell whose pieces add up to too much is reported by row
        // and column.
        const QString textTooLong = QStringLiteral("a text longer than 128 KiB, far more than any cell; refused");
        const QString cellTooLong = QStringLiteral("a cell longer than 128 KiB, far more than any answer; refused");
        const QString doctype = QStringLiteral("a document type declaration (<!DOCTYPE>), which no workbook has; refused");
        QTest::newRow("xlsx: entities of entities") << "depot.xlsx" << inSheet.arg(doctype);
        QTest::newRow("ods: entities of entities") << "depot.ods" << inContent.arg(doctype);
        QTest::newRow("ods: an entity never declared")
            << "depot.ods"
            << inContent.arg("a reference to an entity other than XML's own five (&lt; &gt; &amp; &quot; &apos;), which "
                             "no workbook has; refused");
        // `+` binds tighter than `<<`, so the place and the reason reach the table as one value
        // for the "error" column.
        QTest::newRow("ods: 390 million blanks") << "depot.ods" << "depot.ods: row 1, column A: " + cellTooLong;
        QTest::newRow("ods: a run of blanks") << "depot.ods" << "depot.ods: row 1, column A: " + cellTooLong;
        QTest::newRow("xlsx: a 100 MiB value") << "depot.xlsx" << inSheet.arg(textTooLong);
        QTest::newRow("xlsx: a 100 MiB inline text") << "depot.xlsx" << inSheet.arg(textTooLong);
        // The sections count together as one text, hence the same message as for an undivided
        // value; the runs in the next row are added up per cell instead.
        QTest::newRow("xlsx: a value in 100 MiB of CDATA sections") << "depot.xlsx" << inSheet.arg(textTooLong);
        QTest::newRow("xlsx: an inline text of 100 MiB in runs")
            << "depot.xlsx" << "depot.xlsx: row 1, column A: " + cellTooLong;
        QTest::newRow("ods: a 100 MiB string value")
            << "depot.ods" << inContent.arg("an attribute longer than 128 KiB, far more than any cell; refused");
        // A shared string belongs to no single cell, so the message gives its number among the
        // strings instead of a row and column.
        QTest::newRow("xlsx: a 60 MiB shared string") << "depot.xlsx" << "depot.xlsx: string 1: " + cellTooLong;
        QTest::newRow("xlsx: a 100 MiB comment")
            << "depot.xlsx" << inSheet.arg("a comment longer than 128 KiB, far more than any workbook's; refused");
        QTest::newRow("xlsx: a 100 MiB processing instruction")
            << "depot.xlsx"
            << inSheet.arg("a processing instruction longer than 128 KiB, far more than any workbook's; refused");
        QTest::newRow("xlsx: a 100 MiB attribute")
            << "depot.xlsx" << inSheet.arg("an attribute longer than 128 KiB, far more than any cell; refused");
        QTest::newRow("xlsx: 40 million nested elements")
            << "depot.xlsx" << inSheet.arg("elements nested more than 256 deep, far more than any workbook's; refused");
        QTest::newRow("xlsx: 3 million attributes on a row")
            << "depot.xlsx"
            << inSheet.arg("more than 1024 attributes on one element, far more than any workbook's; refused");
        QTest::newRow("ods: 40 million empty paragraphs in a cell")
            << "depot.ods" << "depot.ods: row 1, column A: " + cellTooLong;
        // 1048577 is 1048576 + 1: the first row past the bound is the one named.
        QTest::newRow("ods: 20 million empty rows")
            << "depot.ods"
            << "depot.ods: row 1048577: more than 1048576 rows, more than a spreadsheet's sheet has; refused";
        QTest::newRow("xlsx: 60 million empty rows")
            << "depot.xlsx"
            << "depot.xlsx: row 1048577: more than 1048576 rows, more than a spreadsheet's sheet has; refused";
        // With no cell above 128 KiB, 64 cells hold 8 MiB at most. The 64 MiB bound can therefore
        // be passed only if repeated content is counted each time it occurs.
        QTest::newRow("ods: a row of 64 long cells, repeated")
            << "depot.ods"
            << "depot.ods: row 1: the cells hold more than 64 MiB of text, far more than any fleet sheet; refused";
        QTest::newRow("ods: UTF-16") << "depot.ods" << inContent.arg("not UTF-8, which spreadsheet programs write; refused");
        QTest::newRow("ods: another encoding declared")
            << "depot.ods" << inContent.arg("in an encoding other than UTF-8, which spreadsheet programs write; refused");
    }

    void hostileWorkbooks()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, error);
        QVERIFY(pack(sheet));
        // Shows that the strain comes from unpacking and not from the file's own size: a 100 MiB
        // text in less than 8 MiB is packed better than 12 to 1.
        QVERIFY(QFileInfo(path(sheet)).size() < 8 * 1024 * 1024);
        const MeasuredRun run = runMeasured({"--fleet", sheet, "--output", "out"}, folder_.path());
        // Checked first, because a run that was stopped has no meaningful output or exit code; the
        // failure then shows the reason for the stop instead of a mismatch further down.
        QVERIFY2(run.stopped.isEmpty(), qPrintable(run.stopped));
        // Dropping empty parts removes the piece after the last newline. The list must match in
        // full, so any extra warning on standard error fails the row.
        QCOMPARE(QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{error, "oskel-wizard: nothing written"}));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));
        // The comparison is made in KiB; only the number printed on failure is rounded down to
        // whole MiB.
        QVERIFY2(run.peakKiB <= kMostPeakKiB, qPrintable(QStringLiteral("%1 MiB").arg(run.peakKiB / 1024)));
        QVERIFY2(run.cpuSeconds <= kMostCpuSeconds, qPrintable(QStringLiteral("%1 s").arg(run.cpuSeconds)));
    }

    // Up to the bounds a workbook is read as before: a cell of 128 KiB, its
    // references counted as the characters they stand for, is handed on
    // (and refused by the answer's own limit); a byte more is refused.
    void cellAtTheLimit_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("error");
        // 128 KiB is 131072 characters. The message quotes the first 60 of them, which each row
        // supplies as 60 copies of its fill character. Reaching this message shows that the cell
        // passed the reader's bound and met the field's own limit of 32.
        const QString fieldLimit = QStringLiteral(
            "%1: row 2 (bay), column F \"Wi-Fi SSID\" = \"%2... (131072 characters)\": 131072 characters; the field "
            "holds at most 32");
        QTest::newRow("xlsx value at the limit") << "depot.xlsx" << fieldLimit.arg("depot.xlsx", QString(60, u'x'));
        QTest::newRow("xlsx value past the limit")
            << "depot.xlsx"
            << "depot.xlsx: xl/worksheets/sheet1.xml, line 1: a text longer than 128 KiB, far more than any cell; refused";
        // Each reference counts as one character. Written as `&amp;`, 131072 of them would take
        // 655360 bytes of markup, so a bound on the raw bytes would refuse this cell too early.
        QTest::newRow("ods references at the limit") << "depot.ods" << fieldLimit.arg("depot.ods", QString(60, u'&'));
    }

    void cellAtTheLimit()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, error);
        QVERIFY(pack(sheet));
        const WizardRun run = runWizard({"--fleet", sheet, "--output", "out"}, folder_.path());
        // Only the first line is compared here. value(0) gives an empty string when there are no
        // lines, so a silent run fails the comparison instead of reading past the list.
        QCOMPARE(run.errLines().value(0), error);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));
    }

    // An encrypted part is refused as such, and so is one only flagged as
    // encrypted, which is not read as plain.
    void encryptedParts_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("flagOnly");
        const QByteArray content = "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                                   "<office:spreadsheet><table:table><table:table-row><table:table-cell><text:p>Name"
                                   "</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>"
                                   "</office:body></office:document-content>";
        const Entries ods{{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}};
        QTest::newRow("ods, encrypted") << "depot.ods" << ods << "content.xml" << false;
        QTest::newRow("ods, only flagged as encrypted") << "depot.ods" << ods << "content.xml" << true;
        // Kept as QByteArray so that `+` can join it with the string literals around it; two bare
        // literals could not be added.
        const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        // The sheet is reached in steps: the workbook names rId1, the relationships map rId1 to
        // worksheets/sheet1.xml, and that is relative to xl/. The entry's name and the row's
        // `secret` both have to spell the resulting path.
        const Entries xlsx{
            {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships
                                    + "\"><sheets><sheet name=\"Depot\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
             "Id=\"rId1\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main + "\"><sheetData><row r=\"1\"><c t=\"inlineStr\">"
                                             "<is><t>Name</t></is></c></row></sheetData></worksheet>"}};
        QTest::newRow("xlsx, its sheet encrypted") << "depot.xlsx" << xlsx << "xl/worksheets/sheet1.xml" << false;
        QTest::newRow("xlsx, its sheet only flagged") << "depot.xlsx" << xlsx << "xl/worksheets/sheet1.xml" << true;
    }

    void encryptedParts()
    {
        QFETCH(QString, sheet);
        QFETCH(Entries, entries);
        QFETCH(QString, secret);
        QFETCH(bool, flagOnly);
        const QByteArray zip = zipWithSecret(entries, secret, flagOnly);
        QVERIFY(!zip.isEmpty());
        QVERIFY(writeFile(path(sheet), zip));
        const WizardRun run = runWizard({"--fleet", sheet, "--output", "out"}, folder_.path());
        // Plain and encrypted entries must give the same message. In the flagged rows the data
        // itself is readable, so the flag alone has to bring about the refusal.
        QCOMPARE(run.errLines(), (QStringList{sheet + ": " + secret + " is encrypted: the workbook was saved with a "
                                              "password; save it again without one",
                                              "oskel-wizard: nothing written"}));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path("out")));
    }
};

// Starts a QCoreApplication and no GUI, so the test needs no display. The .moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(WorkbookBoundsTest)

#include "tst_cli_workbook_bounds.moc"
