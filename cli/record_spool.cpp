/*
 * Collects records in one buffer and moves the buffer to a temporary file when it reaches its
 * limit. Reading back takes the records from memory if no file was ever made, else writes out the
 * rest and reads the file from its start. Records are to be added first and read back afterwards.
 */
#include "cli/record_spool.h"

#include "storage/folder_access.h"
#include "storage/scratch_file.h"

#include <cstring>

namespace cli {

namespace {

// Where temporary files go: TMPDIR, as the user set it, else /tmp.
QString temporaryFolder()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

// Why the temporary file could not be made, written or read back (`doing`).
QString failure(const char *doing, const QString &reason = files::systemError())
{
    return QStringLiteral("cannot %1 a temporary file in %2: %3").arg(QLatin1StringView(doing), temporaryFolder(), reason);
}

} // namespace

RecordSpool::RecordSpool(qsizetype heldBytes) : heldBytes_(heldBytes) {}

RecordSpool::~RecordSpool()
{
    // The file has no name any more, so closing it is what gives its disk space back.
    if (file_)
        std::fclose(file_);
}

bool RecordSpool::add(QByteArrayView record, QString &why)
{
    // The length goes in as raw bytes in this machine's order, as the same process reads it back;
    // a record must fit 32 bits.
    const quint32 length = quint32(record.size());
    held_.append(reinterpret_cast<const char *>(&length), sizeof length);
    held_.append(record);
    ++records_;
    // The lengths count towards the limit: with a limit of 100, two records of 46 bytes take 50
    // each, and the second triggers the spill.
    return held_.size() < heldBytes_ || spill(why);
}

bool RecordSpool::spill(QString &why)
{
    if (!file_ && !(file_ = files::unlinkedTemporaryFile(temporaryFolder()))) {
        why = failure("make");
        return false;
    }
    if (std::fwrite(held_.constData(), 1, std::size_t(held_.size()), file_) != std::size_t(held_.size())) {
        why = failure("write");
        return false;
    }
    held_.resize(0);  // keeps its room for the next records
    return true;
}

bool RecordSpool::each(const std::function<void(QByteArrayView record)> &take, QString &why)
{
    if (!file_) {
        for (qsizetype at = 0; at < held_.size();) {
            quint32 length = 0;
            // Copied out rather than cast, since a length may lie at any offset after a record of
            // odd size.
            std::memcpy(&length, held_.constData() + at, sizeof length);
            at += qsizetype(sizeof length);
            take(QByteArrayView(held_).sliced(at, qsizetype(length)));
            at += qsizetype(length);
        }
        return true;
    }
    // The tail still in memory follows what was spilled, which keeps the order of adding.
    if (!held_.isEmpty() && !spill(why))
        return false;
    held_ = QByteArray();
    if (std::fflush(file_) != 0) {
        why = failure("write");
        return false;
    }
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
        why = failure("read back");
        return false;
    }
    QByteArray record;
    // Counts records instead of reading to the end, so a file that ends early is an error and not
    // a shorter list.
    for (qsizetype i = 0; i < records_; ++i) {
        quint32 length = 0;
        bool read = std::fread(&length, sizeof length, 1, file_) == 1;
        if (read) {
            record.resize(qsizetype(length));
            read = std::fread(record.data(), 1, length, file_) == length;
        }
        if (!read) {
            why = failure("read back", std::ferror(file_) ? files::systemError() : QStringLiteral("it is cut short"));
            return false;
        }
        // The buffer is reused for the next record: `take` must copy what it wants to keep.
        take(record);
    }
    return true;
}

} // namespace cli
