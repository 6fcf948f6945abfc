// Writing a CSV field, and reading CSV a piece at a time: wherever the pieces of the input end (in a
// line break, a doubled quote, a byte-order mark, a UTF-8 character), the
// records, their lines and the refusals are those of the text read whole.
#include "sheets/csv.h"
#include "sheets/csv_writing.h"

#include <QTest>

namespace {

// Holds what one run of the reader handed over and how it ended. The defaulted comparison covers
// all four members, so two runs are equal only if the record lines and the refusal agree as well
// as the records.
struct Reading {
    QList<int> lines;
    QList<QStringList> records;
    QString error;
    int errorLine = 0;
    bool operator==(const Reading &) const = default;
};

// `text` handed over `piece` bytes at a time (0: whole).
Reading readInPieces(const QByteArray &text, qsizetype piece)
{
    Reading reading;
    qsizetype given = 0;
    const cli::SheetReading outcome = cli::readCsv(
        [&](QByteArray &bytes) {
            // Ten bytes in pieces of 3 go out as 3, 3, 3, 1 and then 0. The callback returns true
            // even then, so a call that appends nothing is the only sign that the text has ended.
            const qsizetype size = piece == 0 ? text.size() - given : std::min(piece, text.size() - given);
            bytes += text.mid(given, size);
            given += size;
            return true;
        },
        [&](cli::CsvRecord &&record) {
            // Line and fields are appended in the same call, so index i of both lists means the
            // same record. Records that arrive before a refusal stay in the result and are
            // compared too.
            reading.lines << record.line;
            reading.records << record.fields.toList();
            return true;
        });
    reading.error = outcome.error;
    reading.errorLine = outcome.errorLine;
    return reading;
}

QByteArray quotedCell(qsizetype bytes)
{
    // `bytes` counts the content alone; the result is two bytes longer.
    return '"' + QByteArray(bytes, 'x') + '"';
}

} // namespace

class CsvTest : public QObject {
    Q_OBJECT

private slots:
    void piecesReadAsWhole_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QStringList>>("records");  // as read whole; empty where it is refused
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("errorLine");
        // The mark must not become part of "Name", and the empty line before "c" yields no record.
        QTest::newRow("CR LF, quotes doubled, line breaks in a field, a byte-order mark")
            << QByteArray("\xEF\xBB\xBFName,SSID\r\n\"a \"\"b\"\"\",\"x\r\ny\"\r\n\r\nc,\xC3\xA9\r\n")
            << QList<QStringList>{{"Name", "SSID"}, {"a \"b\"", "x\r\ny"}, {"c", "\u00e9"}} << QString() << 0;
        QTest::newRow("semicolons, CR alone, a separator last")
            << QByteArray("Name;SSID\r\"a;b\";c\rd;")
            << QList<QStringList>{{"Name", "SSID"}, {"a;b", "c"}, {"d", ""}} << QString() << 0;
        QTest::newRow("not UTF-8 in a field over lines")
            << QByteArray("Name,SSID\na,\"x\r\ny\nCaf\xE9\"\n")
            << QList<QStringList>{} << QStringLiteral("not UTF-8 text; export the sheet as \"CSV UTF-8\"") << 4;
        // C3 opens a two-byte character, so only the end of the input shows that it is cut short.
        // At the end of a mere piece the reader has to wait for the next byte, as with the C3 A9
        // of the first row.
        QTest::newRow("a UTF-8 character cut short at the end")
            << QByteArray("Name,SSID\na,\xC3") << QList<QStringList>{}
            << QStringLiteral("not UTF-8 text; export the sheet as \"CSV UTF-8\"") << 2;
        QTest::newRow("a quote never closed")
            << QByteArray("Name,SSID\na,\"x\n") << QList<QStringList>{}
            << QStringLiteral("the quoted field that begins on line 2 is never closed") << 2;
        QTest::newRow("a cell past its limit, quoted, after a short row")
            << QByteArray("Name,SSID\na,b\nc," + quotedCell(cli::kMostCsvCellBytes + 1) + "\n")
            << QList<QStringList>{} << QStringLiteral("a cell longer than 128 KiB, far more than any answer; refused") << 3;
        // The empty field after a separator that ends the text counts as any other.
        QTest::newRow("a row of the most fields, a separator last")
            << QByteArray(cli::kMostCsvFields - 1, ',')
            << QList<QStringList>{QStringList(cli::kMostCsvFields, QString())} << QString() << 0;
        // One separator more than in the row above: 64 separators make 65 fields, the last one
        // empty.
        QTest::newRow("a row of more fields, a separator last")
            << QByteArray(cli::kMostCsvFields, ',') << QList<QStringList>{}
            << QStringLiteral("more than 64 fields in one row; a sheet has a column per answer and one for the name") << 1;
        // Together with the quoted cell one byte longer, this fixes the limit as inclusive.
        QTest::newRow("a cell at its limit, plain")
            << QByteArray("Name,SSID\na," + QByteArray(cli::kMostCsvCellBytes, 'y') + "\n")
            << QList<QStringList>{{"Name", "SSID"}, {"a", QString(cli::kMostCsvCellBytes, u'y')}} << QString() << 0;
    }

    void piecesReadAsWhole()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QString, error);
        QFETCH(int, errorLine);
        const Reading whole = readInPieces(text, 0);
        QCOMPARE(whole.error, error);
        QCOMPARE(whole.errorLine, errorLine);
        // Refused rows leave the records column empty although the reader may have delivered
        // records first, so the column is not checked for them. The loop below still compares
        // those records between the runs.
        if (error.isEmpty())
            QCOMPARE(whole.records, records);
        // Size 1 cuts at every byte, and the other small sizes shift the cuts. 4096 splits only
        // the two texts with a cell around the limit; the rest fit in one piece.
        for (const qsizetype piece : {1, 2, 3, 5, 7, 4096}) {
            const Reading pieces = readInPieces(text, piece);
            QVERIFY2(pieces == whole, qPrintable(QStringLiteral("pieces of %1 bytes").arg(piece)));
        }
    }

    // A field as written comes back as it was, whatever it holds; one that
    // needs no quotes gets none; and the writer's warning about values a
    // spreadsheet changes says the same of UTF-8 as of text.
    void fieldsComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("changed");
        QTest::newRow("plain") << "depot network" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("comma") << "key, 7" << true << false;
        // Quoted although the line is written with commas, since the reader also takes semicolons
        // as separators.
        QTest::newRow("semicolon") << "a;b" << true << false;
        QTest::newRow("quotes doubled") << "say \"hi\"" << true << false;
        QTest::newRow("line breaks") << "a\r\nb" << true << false;
        QTest::newRow("leading blank") << " a" << true << false;
        // In UTF-8 this space is two bytes, C2 A0, so a check of the last byte for an ASCII blank
        // would miss it.
        QTest::newRow("trailing no-break space") << QString::fromUtf8("a\u00a0") << true << false;
        QTest::newRow("leading ideographic space") << QString::fromUtf8("\u3000a") << true << false;
        // The outer bytes are not ASCII here either, yet no quotes may be added: only blanks at
        // the ends call for them.
        QTest::newRow("accents at the ends") << QString::fromUtf8("\u00e9t\u00e9") << false << false;
        QTest::newRow("a character beyond the BMP") << QString::fromUtf8("\U0001f50c") << false << false;
        // Quoting and the warning are independent: this value needs no quotes but is still
        // reported as changed.
        QTest::newRow("formula") << "=1+1" << false << true;
        QTest::newRow("leading zero") << "007" << false << true;
        QTest::newRow("decimal ending in 0") << "1.50" << false << true;
        QTest::newRow("E notation") << "1e5" << false << true;
        QTest::newRow("twelve digits") << "123456789012" << false << true;
        QTest::newRow("address") << "10.0.0.1" << false << false;
    }

    void fieldsComeBackAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, quoted);
        QFETCH(bool, changed);
        // Neighbours on both sides put the field between separators, so an empty field or a blank
        // at its edge has to survive inside a row.
        QByteArray line = "a,";
        cli::appendCsvField(line, text.toUtf8());
        QCOMPARE(line.startsWith("a,\""), quoted);
        line += ",z\n";
        const Reading reading = readInPieces(line, 0);
        QCOMPARE(reading.error, QString());
        // The inner parentheses keep the macro from splitting its arguments at the commas of the
        // list.
        QCOMPARE(reading.records, QList<QStringList>{(QStringList{"a", text, "z"})});
        // Cuts off "a," in front and ",z" with the line break behind, 2 + 3 bytes. For a;b the
        // line has 10 bytes, and the 5 left are the quoted field.
        QCOMPARE(cli::csvField(text), QString::fromUtf8(line.sliced(2, line.size() - 5)));
        QCOMPARE(cli::spreadsheetWouldChange(text), changed);
        // The temporary UTF-8 bytes live until the end of the full expression, so the view stays
        // valid during the call.
        QCOMPARE(cli::spreadsheetWouldChange(QByteArrayView(text.toUtf8())), changed);
    }

    // The reading stops where the sink says so: an endless text is not read on.
    void sinkStopsTheReading()
    {
        qsizetype given = 0;
        int records = 0;
        const cli::SheetReading outcome = cli::readCsv(
            [&](QByteArray &bytes) {
                bytes += "a,b\n";
                given += 4;
                // Turns false only near a million bytes, far beyond what the checks below allow.
                return given < 1'000'000;
            },
            [&](cli::CsvRecord &&) { return ++records < 3; });
        QVERIFY(outcome.stopped);
        QVERIFY(outcome.error.isEmpty());
        QCOMPARE(records, 3);
        // Three records take 12 bytes; the bound leaves room for some reading ahead, up to 24
        // pieces of 4 bytes.
        QVERIFY(given < 100);
    }
};

QTEST_GUILESS_MAIN(CsvTest)
#include "tst_csv.moc"
