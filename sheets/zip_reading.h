// A workbook's zip container as it is read: its entries unpacked as XML,
// within bounds whatever the container claims.
#pragma once

#include "sheets/sheet_table.h"
#include "sheets/xml_bounds.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>
#include <functional>

namespace cli {

// Hands out no more than `budget` bytes of the device it reads, however
// many the zip entry behind it holds: a small file that unpacks to
// gigabytes is refused, not read.
class BoundedDevice : public QIODevice {
public:
    BoundedDevice(QIODevice &inner, qint64 &budget) : inner_(inner), budget_(budget) { open(ReadOnly); }
    bool exceeded() const { return exceeded_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        const qint64 got = inner_.read(data, std::min(most, budget_ + 1));
        if (got > budget_) {
            exceeded_ = true;
            return -1;
        }
        if (got > 0)
            budget_ -= got;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &inner_;
    qint64 &budget_;
    bool exceeded_ = false;
};

// A zip container whose entries are read as XML. The parts held while they
// are read (the shared strings) share one budget of unpacked bytes, that of
// a fleet sheet; the sheet's own part, streamed a row at a time, has its own.
// The other sheets of a workbook, looked through for a cell, share one
// budget of a sheet's size, however many sheets name however large parts.
enum class Unpacked { Held, Streamed, Scanned };

class Container {
public:
    Container(QIODevice &file, Failure &failure) : zip_(&file), failure_(failure)
    {
        opened_ = zip_.open(QuaZip::mdUnzip);
    }

    bool opened() const { return opened_; }
    bool has(const QString &name) { return zip_.setCurrentFile(name); }

    // Runs `parse` over the entry `name`; false, with the failure set, when
    // it is missing, broken or too large.
    bool readXml(const QString &name, Unpacked part, const std::function<void(QXmlStreamReader &)> &parse)
    {
        if (!zip_.setCurrentFile(name)) {
            failure_.set(QStringLiteral("the workbook has no %1").arg(name));
            return false;
        }
        qint64 streamed = kMostSheetXmlBytes;
        current_ = part == Unpacked::Held ? &held_ : part == Unpacked::Scanned ? &scanned_ : &streamed;
        limit_ = part == Unpacked::Held ? kMostSheetBytes : kMostSheetXmlBytes;
        QuaZipFileInfo64 info{};
        const bool known = zip_.getCurrentFileInfo(&info);
        if (known && info.uncompressedSize > quint64(*current_)) {
            tooLarge();
            return false;
        }
        // Encrypted, or only flagged so: either way not to be read as it stands.
        if (known && info.isEncrypted()) {
            failure_.set(QStringLiteral("%1 is encrypted: the workbook was saved with a password; save it again "
                                        "without one").arg(name));
            return false;
        }
        QuaZipFile entry(&zip_);
        if (!entry.open(QIODevice::ReadOnly)) {
            failure_.set(QStringLiteral("cannot unpack %1 (encrypted or damaged)").arg(name));
            return false;
        }
        BoundedDevice device(entry, *current_);
        XmlBoundsDevice bounded(device);
        QXmlStreamReader xml(&bounded);
        parse(xml);
        if (device.exceeded())
            tooLarge();
        else if (const QString refusal = bounded.refusal(); !refusal.isEmpty())
            failure_.set(QStringLiteral("%1, %2").arg(name, refusal));
        else if (entry.getZipError() != 0 || (xml.hasError() && xml.error() != QXmlStreamReader::CustomError))
            failure_.set(QStringLiteral("%1 is damaged: %2").arg(name, xml.hasError() ? xml.errorString()
                                                                                   : QStringLiteral("zip error")));
        current_ = &held_;
        return !failure_;
    }

    void tooLarge()
    {
        failure_.set(QStringLiteral("unpacks to more than %1 MiB, far more than any fleet sheet; refused unread")
                         .arg(limit_ / (1024 * 1024)));
    }

private:
    QuaZip zip_;
    Failure &failure_;
    bool opened_ = false;
    qint64 held_ = kMostSheetBytes;
    qint64 scanned_ = kMostSheetXmlBytes;
    qint64 *current_ = &held_;
    qint64 limit_ = kMostSheetBytes;
};

} // namespace cli
