// The XML of a workbook as its readers take it: the OpenDocument names, a
// cell's reference and text, the tabs of its sheets.
#pragma once

#include "sheets/sheet_table.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cli {

inline constexpr char kOdsMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";
inline const QString kOdsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline const QString kOdsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline const QString kOdsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// "B12" as a column (1) and a row (12); nullopt for another form.
std::optional<std::pair<qint64, qint64>> cellReference(QStringView reference);

// A cell's text as it is gathered from its runs, paragraphs and blanks,
// given up once it passes a cell's limit, before more of it is held. Its
// elements may be no more than its characters, so that a cell of endless
// empty runs stops as soon as one of endless text.
class CellText {
public:
    void add(QStringView part)
    {
        if (grow(size_, part.size()))
            text_ += part;
    }
    void addBlanks(qint64 count)
    {
        if (grow(size_, count))
            text_ += QString(qsizetype(count), u' ');
    }
    void addElement() { grow(elements_, 1); }
    bool full() const { return size_ > kMostCsvCellBytes || elements_ > kMostCsvCellBytes; }
    const QString &text() const { return text_; }

private:
    bool grow(qint64 &count, qint64 more)
    {
        count = std::min(count + std::min(more, kMostCsvCellBytes + 1), kMostCsvCellBytes + 1);
        return !full();
    }
    QString text_;
    qint64 size_ = 0;
    qint64 elements_ = 0;
};

// Reads to the end of the current element, or until `text` is full; the
// text of its `wanted` descendants, except those inside `skipped` ones.
void textOf(QXmlStreamReader &xml, QStringView wanted, QStringView skipped, CellText &text);

// Strings kept in one block, as UTF-8: a table of many small ones costs
// little more than their bytes.
class StringPool {
public:
    void add(const QString &text)
    {
        starts_.push_back(bytes_.size());
        bytes_ += text.toUtf8();
    }
    qsizetype size() const { return qsizetype(starts_.size()); }
    QString at(qsizetype i) const
    {
        const qsizetype end = i + 1 < size() ? starts_[std::size_t(i + 1)] : bytes_.size();
        return QString::fromUtf8(QByteArrayView(bytes_).sliced(starts_[std::size_t(i)], end - starts_[std::size_t(i)]));
    }

private:
    QByteArray bytes_;
    std::vector<qsizetype> starts_;
};

// The value of the attribute `name` of the current element, in any namespace.
QString attribute(const QXmlStreamReader &xml, QStringView name);

// A sheet of the workbook, as its tab names it.
struct SheetEntry {
    QString name;
    QString part;  // .xlsx: the sheet's part in the container
};

// The sheet to read: the one named, or the only one that holds cells
// (`holdsCells` tells, for the sheet at an index), or else the first.
// Sets the failure when none can be chosen.
std::optional<qsizetype> chooseSheet(const std::vector<SheetEntry> &sheets, const QString &wanted,
                                     const std::function<bool(qsizetype)> &holdsCells, Failure &failure);

// Whether an attribute says yes ("1" or "true").
bool isTrue(QStringView value);

} // namespace cli
