// A workbook's sheet as it is read: its rows handed on as a CSV file's
// records, within the same limits, and what it hides or merges.
#pragma once

#include "core/spelling.h"
#include "sheets/spreadsheet.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

namespace cli {

// Far more rows than a spreadsheet program has (1,048,576), and columns
// (16,384).
constexpr qint64 kMostRowNumber = 1 << 24;
constexpr qint64 kMostColumnNumber = 1 << 20;
// A sheet has no more rows than that, and so no more row elements: a
// row repeated counts once, and an empty one too.
constexpr qint64 kMostRowElements = 1 << 20;

inline QString tooManyRows()
{
    return QStringLiteral("more than %1 rows, more than a spreadsheet's sheet has; refused").arg(kMostRowElements);
}

// Why reading stopped, said once; the first reason wins. The sink may stop
// it too, which is no fault of the workbook.
struct Failure {
    QString text;
    bool stopped = false;
    explicit operator bool() const { return stopped || !text.isEmpty(); }
    void set(const QString &why)
    {
        if (!*this)
            text = why;
    }
};

// The cells in use: from the first row and column that hold a cell to the
// last; rows from 1, columns from 0.
struct UsedRange {
    qint64 top = std::numeric_limits<qint64>::max();
    qint64 bottom = 0;
    qint64 left = std::numeric_limits<qint64>::max();
    qint64 right = -1;
    bool holds(qint64 top_, qint64 left_, qint64 bottom_, qint64 right_) const
    {
        return top_ <= bottom && bottom_ >= top && left_ <= right && right_ >= left;
    }
};

// What a sheet hides or merges. A hidden row would be written unseen; a
// merged cell shows one value across cells that hold none, so a value
// stands under a column it does not belong to. Neither is refused unless
// it touches the cells in use, since programs hide the columns past them.
class SheetMarks {
public:
    explicit SheetMarks(Failure &failure) : failure_(failure) {}

    void hideRows(qint64 first, qint64 last) { add(rows_, {first, 0, last, 0}); }
    void hideColumns(qint64 first, qint64 last) { add(columns_, {0, first, 0, last}); }
    void merge(qint64 top, qint64 left, qint64 bottom, qint64 right) { add(merged_, {top, left, bottom, right}); }

    // Why the sheet is refused, naming what it hides and merges; empty when
    // nothing of it touches `used`.
    QString problem(const QString &sheet, const UsedRange &used) const
    {
        QStringList found;
        QStringList rows;
        for (const Area &a : rows_) {
            if (used.holds(a.top, used.left, a.bottom, used.left))
                rows << (a.top == a.bottom ? QString::number(a.top) : QStringLiteral("%1 to %2").arg(a.top).arg(a.bottom));
        }
        QStringList columns;
        for (const Area &a : columns_) {
            if (used.holds(used.top, a.left, used.top, a.right))
                columns << (a.left == a.right ? columnLetters(a.left)
                                              : QStringLiteral("%1 to %2").arg(columnLetters(a.left), columnLetters(a.right)));
        }
        QStringList cells;
        for (const Area &a : merged_) {
            if (used.holds(a.top, a.left, a.bottom, a.right))
                cells << QStringLiteral("%1%2:%3%4").arg(columnLetters(a.left)).arg(a.top).arg(columnLetters(a.right)).arg(a.bottom);
        }
        auto listed = [](const QString &what, const QStringList &items) {
            constexpr qsizetype kShown = 5;
            QString text = what + u' ' + items.mid(0, kShown).join(QStringLiteral(", "));
            if (items.size() > kShown)
                text += QStringLiteral(" and %1 more").arg(items.size() - kShown);
            return text;
        };
        if (!rows.isEmpty())
            found << listed(rows.size() == 1 && !rows.front().contains(u' ') ? QStringLiteral("row") : QStringLiteral("rows"), rows)
                         + QStringLiteral(" hidden");
        if (!columns.isEmpty())
            found << listed(columns.size() == 1 && !columns.front().contains(u' ') ? QStringLiteral("column")
                                                                                   : QStringLiteral("columns"), columns)
                         + QStringLiteral(" hidden");
        if (!cells.isEmpty())
            found << listed(QStringLiteral("cells"), cells) + QStringLiteral(" merged");
        if (found.isEmpty())
            return {};
        return QStringLiteral("sheet \"%1\" has %2: a hidden row or column would be written unseen, and a merged "
                              "cell shows its value across cells that hold none; show every row and column, unmerge "
                              "the cells and save the sheet again")
            .arg(shownValue(sheet), found.join(QStringLiteral("; ")));
    }

private:
    struct Area {
        qint64 top, left, bottom, right;
    };
    // Far more than a fleet's sheet hides or merges; each is kept until the
    // cells in use are known, at the sheet's end.
    static constexpr std::size_t kMostMarks = 10'000;

    void add(std::vector<Area> &areas, const Area &area)
    {
        // A run of hidden rows or columns is one mark.
        if (!areas.empty() && &areas != &merged_) {
            Area &last = areas.back();
            if (&areas == &rows_ && last.bottom + 1 == area.top) {
                last.bottom = area.bottom;
                return;
            }
            if (&areas == &columns_ && last.right + 1 == area.left) {
                last.right = area.right;
                return;
            }
        }
        if (rows_.size() + columns_.size() + merged_.size() >= kMostMarks) {
            failure_.set(QStringLiteral("the sheet hides or merges cells in more than %1 places; show every row "
                                        "and column and unmerge the cells").arg(kMostMarks));
            return;
        }
        areas.push_back(area);
    }

    Failure &failure_;
    std::vector<Area> rows_;
    std::vector<Area> columns_;
    std::vector<Area> merged_;
};

// The rows handed on as they are read, with the limits of a CSV file.
class TableBuilder {
public:
    TableBuilder(Failure &failure, const RecordSink &sink) : failure_(failure), sink_(sink) {}

    void startRow(qint64 row)
    {
        row_ = std::min(row, qint64(std::numeric_limits<int>::max() / 2));
        fields_.clear();
        typed_.clear();
        if (++rowElements_ > kMostRowElements)
            failure_.set(QStringLiteral("row %1: %2").arg(row_).arg(tooManyRows()));
    }

    // A cell of the current row, left to right; a cell that is no text cell
    // is kept as such even when empty (a formula without its result).
    void setCell(qint64 column, const QString &text, CellType type = CellType::Text)
    {
        if ((text.isEmpty() && type == CellType::Text) || failure_)
            return;
        if (column >= kMostCsvFields) {
            failure_.set(QStringLiteral("row %1, column %2: %3").arg(row_).arg(columnLetters(column), tooManyFields()));
            return;
        }
        if (utf8Size(text) > kMostCsvCellBytes) {
            tooLong(column);
            return;
        }
        while (fields_.size() <= column)
            fields_ << QString();
        fields_[column] = text;
        if (type != CellType::Text)
            typed_.push_back({int(column), type});
        used_.left = std::min(used_.left, column);
        used_.right = std::max(used_.right, column);
    }

    // Ends the current row; `copies` rows like it follow one another.
    // Trailing empty cells are no fields: every row is as wide as the header.
    void endRow(qint64 copies = 1)
    {
        if (fields_.isEmpty() || failure_)
            return;
        used_.top = std::min(used_.top, row_);
        used_.bottom = std::max(used_.bottom, row_ + copies - 1);
        if (records_ == 0)
            width_ = fields_.size();
        CsvFields fields;
        fields.reserve(std::max(width_, fields_.size()));
        for (const QString &field : std::as_const(fields_))
            fields << field;
        for (qsizetype c = fields_.size(); c < width_; ++c)
            fields << QStringView();
        fields.squeeze();
        // Copies past the limit are refused before any of them is taken.
        if (copies > kMostCsvRecords - records_) {
            failure_.set(QStringLiteral("row %1: %2").arg(row_ + kMostCsvRecords - records_).arg(tooManyRecords()));
            return;
        }
        // A few bytes of markup stand for many characters (a run of blanks,
        // a repeated row): the text handed on is bounded as a CSV sheet's is.
        qint64 rowText = 0;
        for (const QString &field : std::as_const(fields_))
            rowText += field.size();
        if (rowText > (kMostSheetBytes - text_) / copies) {
            failure_.set(QStringLiteral("row %1: the cells hold more than %2 MiB of text, far more than any fleet "
                                        "sheet; refused").arg(row_).arg(kMostSheetBytes / (1024 * 1024)));
            return;
        }
        text_ += rowText * copies;
        for (qint64 i = 0; i < copies && !failure_; ++i) {
            ++records_;
            if (!sink_({int(row_ + i), fields, typed_}))
                failure_.stopped = true;
        }
    }

    // After the sheet's last row: refuses it for what it hides or merges.
    void finishSheet(const SheetMarks &marks, const QString &sheet)
    {
        if (!failure_)
            failure_.set(marks.problem(sheet, used_));
    }

    SheetReading finish() const { return {failure_.text, 0, failure_.stopped}; }

    // Refuses the current row's cell in `column` for its length.
    void tooLong(qint64 column)
    {
        failure_.set(QStringLiteral("row %1, column %2: %3").arg(row_).arg(columnLetters(column), cellTooLong()));
    }

private:
    // The bytes of `text` in UTF-8, as a CSV sheet's cell is measured.
    static qint64 utf8Size(QStringView text)
    {
        qint64 bytes = 0;
        for (const QChar c : text)
            bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
        return bytes;
    }

    Failure &failure_;
    const RecordSink &sink_;
    qint64 rowElements_ = 0;
    qint64 text_ = 0;  // characters of the records handed on
    int records_ = 0;
    qsizetype width_ = 0;
    qint64 row_ = 0;
    QStringList fields_;
    std::vector<TypedCell> typed_;
    UsedRange used_;
};

} // namespace cli
