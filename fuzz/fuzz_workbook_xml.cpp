// Reading a workbook's XML, on arbitrary bytes: the first byte's lowest bit
// chooses .xlsx or .ods, the rest is the sheet's XML (for .xlsx its shared
// strings too), packed into a container as a spreadsheet program does, so
// that the fuzzer works on the XML and not on the zip's checksums: nothing
// crashes, and the records stay within a sheet's limits.
#include "sheets/workbook.h"
#include "sheet_fuzzing.h"

#include <QBuffer>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdint>

namespace {

using Entries = std::vector<std::pair<const char *, QByteArray>>;

QByteArray zipOf(const Entries &entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    sheet_fuzzing::expect(zip.open(QuaZip::mdCreate), "the container cannot be made");
    for (const auto &[name, data] : entries) {
        QuaZipFile entry(&zip);
        sheet_fuzzing::expect(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QLatin1String(name)), nullptr, 0, 0)
                                  && entry.write(data) == data.size(),
                              "the container cannot be made");
        entry.close();
    }
    zip.close();
    return bytes;
}

const QByteArray kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray xml(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size) - 1);
    const bool xlsx = (bytes[0] & 1) != 0;
    QByteArray zip = xlsx
        ? zipOf({{"xl/workbook.xml", "<workbook xmlns:r=\"" + kRelationships + "\"><sheets><sheet r:id=\"rId1\"/>"
                                     "</sheets></workbook>"},
                 {"xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/><Relationship "
                  "Id=\"rId2\" Type=\"" + kRelationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                  "</Relationships>"},
                 {"xl/sharedStrings.xml", xml},
                 {"xl/worksheets/sheet1.xml", xml}})
        : zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml}});
    QBuffer file(&zip);
    file.open(QIODevice::ReadOnly);
    std::vector<QStringList> records;
    cli::SheetChoice choice;
    oskel_workbook_codec()->read(file, xlsx ? cli::SheetFormat::Xlsx : cli::SheetFormat::Ods, choice,
                                 sheet_fuzzing::keeping(records));
    return 0;
}
