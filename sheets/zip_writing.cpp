#include "sheets/zip_writing.h"

#include <QDateTime>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace cli {
namespace {

// Gathers what the XML writer hands out in its many small pieces into
// blocks, for the zip entry's compressor.
class BlockDevice : public QIODevice {
public:
    explicit BlockDevice(QIODevice &inner) : inner_(inner) { open(WriteOnly); }
    bool isSequential() const override { return true; }
    bool finish() { return pass() && !failed_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        block_.append(data, size);
        if (block_.size() >= kBlock && !pass())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    bool pass()
    {
        failed_ = failed_ || inner_.write(block_) != block_.size();
        block_.clear();
        return !failed_;
    }

    QIODevice &inner_;
    QByteArray block_;
    bool failed_ = false;
};

// The sink as the device the container is written to: sequential, so that
// the container is written in one pass, from its start to its end.
class SinkDevice : public QIODevice {
public:
    explicit SinkDevice(const ByteSink &sink) : sink_(sink) { open(WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return sink_(QByteArrayView(data, size)) ? size : -1;
    }

private:
    const ByteSink &sink_;
};

// Writes the part's bytes into its opened entry.
bool writePart(QIODevice &entry, const Part &part)
{
    if (entry.write(part.head) != part.head.size())
        return false;
    if (part.rows) {
        BlockDevice block(entry);
        QXmlStreamWriter xml(&block);
        if (!part.rows(xml) || xml.hasError() || !block.finish())
            return false;
    }
    return entry.write(part.tail) == part.tail.size();
}

} // namespace

bool writeZip(const ByteSink &sink, const std::vector<Part> &parts)
{
    SinkDevice out(sink);
    QuaZip zip(&out);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    const QDateTime fixed(QDate(1980, 1, 1), QTime(0, 0));  // the same sheet gives the same bytes
    for (const Part &part : parts) {
        QuaZipNewInfo info(part.name);
        info.dateTime = fixed;
        QuaZipFile entry(&zip);
        const bool stored = part.name == u"mimetype";
        if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED))
            return false;
        if (!writePart(entry, part))
            return false;
        entry.close();
        if (entry.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

} // namespace cli
