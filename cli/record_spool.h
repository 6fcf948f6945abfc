// Records a first pass makes and a second reads back in order, held in
// memory up to a limit and beyond it in an unlinked temporary file, so that
// what a run holds does not grow with its input.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdio>
#include <functional>

namespace cli {

class RecordSpool {
public:
    // Holds up to `heldBytes` of records in memory at a time.
    explicit RecordSpool(qsizetype heldBytes = qsizetype(1) << 20);
    ~RecordSpool();
    RecordSpool(const RecordSpool &) = delete;
    RecordSpool &operator=(const RecordSpool &) = delete;

    // False, with `why` set, when the temporary file could not take it.
    bool add(QByteArrayView record, QString &why);
    qsizetype size() const { return records_; }
    // Gives every record to `take` in the order they were added; false, with
    // `why` set, when the temporary file could not be read back.
    bool each(const std::function<void(QByteArrayView record)> &take, QString &why);

private:
    bool spill(QString &why);

    qsizetype heldBytes_;
    qsizetype records_ = 0;
    QByteArray held_;  // each record as its length (a quint32), then its bytes
    std::FILE *file_ = nullptr;
};

} // namespace cli
