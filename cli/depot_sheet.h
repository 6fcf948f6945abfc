// The sheet --to-fleet writes of a depot: each charger's answers kept until
// the columns are known, then written as CSV or as a workbook, a piece at a
// time.
#pragma once

#include "cli/record_spool.h"
#include "core/fields.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace cli {

// What a row needs of a charger: only the answers that differ from the
// untouched window.
struct Charger {
    QString name;  // its folder's name
    std::vector<std::pair<FieldId, QString>> values;  // in page order
};

// What the rows need of every charger, kept until the columns are known:
// the names in UTF-8 one after another in one block, for the messages and
// the first column, and each charger's answers as one record of a spool,
// which leaves them in a temporary file once they are many, so that a depot
// of 100,000 chargers with many long answers costs little more than its
// names.
class Chargers {
public:
    // False, with `why` set, when the spool could not take the answers.
    bool add(const Charger &charger, QString &why)
    {
        names_ += charger.name.toUtf8();
        nameEnds_.push_back(names_.size());
        // Encoded in place, into a record that keeps its room from charger to charger.
        qsizetype room = 0;
        for (const auto &[field, value] : charger.values)
            room += qsizetype(sizeof(Entry)) + utf8_.requiredSpace(value.size());
        record_.resize(room);
        char *out = record_.data();
        for (const auto &[field, value] : charger.values) {
            char *const text = out + sizeof(Entry);
            utf8_.resetState();
            out = utf8_.appendToBuffer(text, value);
            const Entry entry{quint32(field), quint32(out - text)};
            std::memcpy(text - sizeof(Entry), &entry, sizeof entry);
            needed_[field] = true;
        }
        record_.truncate(out - record_.constData());
        return answers_.add(record_, why);
    }
    std::size_t size() const { return nameEnds_.size(); }
    bool empty() const { return nameEnds_.empty(); }
    // Whether any charger has an answer for `field`.
    bool needs(FieldId field) const { return needed_[field]; }
    QString name(std::size_t i) const { return QString::fromUtf8(nameUtf8(i)); }
    QByteArrayView nameUtf8(std::size_t i) const
    {
        const qsizetype begin = i == 0 ? 0 : nameEnds_[i - 1];
        return QByteArrayView(names_).sliced(begin, nameEnds_[i] - begin);
    }
    // Every charger's answers in page order, in the order they were added,
    // as `take(i, answers)`, where `answers(field, utf8)` is called for
    // each; false, with `why` set, when the spool could not give them back.
    template <typename Take>
    bool each(Take take, QString &why)
    {
        std::size_t i = 0;
        return answers_.each([&](QByteArrayView record) {
            take(i++, [record](auto answer) {
                for (qsizetype at = 0; at < record.size();) {
                    Entry entry;
                    std::memcpy(&entry, record.data() + at, sizeof entry);
                    at += qsizetype(sizeof entry);
                    answer(FieldId(entry.field), record.sliced(at, qsizetype(entry.length)));
                    at += qsizetype(entry.length);
                }
            });
        }, why);
    }

private:
    struct Entry {
        quint32 field;
        quint32 length;  // of the value's UTF-8 that follows
    };

    QByteArray names_;
    std::vector<qsizetype> nameEnds_;
    RecordSpool answers_;
    QByteArray record_;  // the one being added
    QStringEncoder utf8_{QStringEncoder::Utf8};
    std::array<bool, FieldCount> needed_{};
};

// Writes the chargers' sheet to `outputPath` in the format its name gives,
// with the columns any row needs, in page order. A sheet --fleet could not
// read back is not written. The exit code, the reason said on standard error.
int writeDepotSheet(Chargers &chargers, const QString &depotPath, const QString &outputPath);

} // namespace cli
