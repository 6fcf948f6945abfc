// Reading a CSV sheet, on arbitrary bytes (the first says how many bytes
// each piece of the text has): the records stay within a sheet's limits,
// and the text read a piece at a time gives the same records, error and
// line as read in one.
#include "sheet_fuzzing.h"

#include <cstdint>

namespace {

struct Reading {
    std::vector<QStringList> records;
    cli::SheetReading outcome;
};

Reading readInPieces(const QByteArray &text, qsizetype piece)
{
    Reading reading;
    qsizetype at = 0;
    reading.outcome = cli::readCsv(
        [&](QByteArray &bytes) {
            bytes += text.mid(at, piece);
            at += piece;
            return true;
        },
        sheet_fuzzing::keeping(reading.records));
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size) - 1);
    const Reading whole = readInPieces(text, text.size() + 1);
    const Reading pieces = readInPieces(text, 1 + bytes[0] % 16);
    sheet_fuzzing::expect(whole.records == pieces.records, "the pieces give other records than the whole");
    sheet_fuzzing::expect(whole.outcome.error == pieces.outcome.error, "the pieces give another error");
    sheet_fuzzing::expect(whole.outcome.errorLine == pieces.outcome.errorLine, "the pieces give another line");
    return 0;
}
