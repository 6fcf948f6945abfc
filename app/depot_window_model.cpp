/*
 * Keeps the depot's rows for the view and supplies each cell's text, tooltip and sort key. Rows
 * enter in batches through append(), or singly through put(), which replaces the row of the same
 * folder or falls back to append(). Both rely on placeOf_, which maps a folder's name to its index
 * in rows_; rows leave only together, in clear(), so a stored index stays right until then.
 * DepotFilter sits between this table and the view, comparing rows by SortRole and then by name.
 */
#include "app/depot_window_model.h"

#include <limits>

namespace {

// Indexed by column, so the titles between Name and State must follow the order of DepotValue. A
// value added there without a title here still compiles and leaves the last title null.
constexpr const char *kHeaders[DepotModel::ColumnCount] = {
    "Name", "Network", "Addressing", "Authentication", "Backend", "RFID", "Current", "Time", "State"};

static_assert(DepotModel::ColumnCount == 2 + DepotValueCount);

QString textOf(const DepotRow &row, int column)
{
    if (column == DepotModel::ColumnName)
        return row.name;
    if (column == DepotModel::ColumnState)
        return stateText(row);
    // Column 3, for example, is values[2], the authentication.
    return row.values[std::size_t(column - DepotModel::ColumnFirstValue)];
}

// Sound first, then by the number of findings, then what cannot be read.
qint64 stateRank(const DepotRow &row)
{
    // Three findings rank 3. Unreadable takes the largest number but one, so that it stays above
    // any count of findings and still below Gone.
    switch (row.state) {
    case DepotRow::State::Sound:
        return 0;
    case DepotRow::State::Findings:
        return row.findings;
    case DepotRow::State::Unreadable:
        return std::numeric_limits<qint64>::max() - 1;
    case DepotRow::State::Gone:
        break;
    }
    return std::numeric_limits<qint64>::max();
}

} // namespace

int DepotModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DepotModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DepotModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DepotRow &shown = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return textOf(shown, index.column());
    case Qt::ToolTipRole:
        if (index.column() == ColumnState && !shown.detail.isEmpty())
            return shown.detail;
        return {};
    case SortRole:
        // Ranked as a number, because as text "10 findings" would come before "2 findings".
        if (index.column() == ColumnState)
            return stateRank(shown);
        return textOf(shown, index.column());
    default:
        return {};
    }
}

QVariant DepotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromLatin1(kHeaders[section]);
    return {};
}

void DepotModel::clear()
{
    beginResetModel();
    rows_.clear();
    placeOf_.clear();
    endResetModel();
}

void DepotModel::append(std::vector<DepotRow> &&rows)
{
    // With no rows the last index below would fall before the first, which beginInsertRows() does
    // not allow.
    if (rows.empty())
        return;
    const int first = rowCount();
    // The last index is inclusive: 500 rows added to 64 are announced as 64 to 563.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    for (DepotRow &row : rows) {
        // The folder is noted before the row is moved from, and the size before the push is the
        // row's index.
        placeOf_.insert(row.folder, int(rows_.size()));
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

int DepotModel::put(DepotRow row)
{
    const int place = find(row.folder);
    if (place < 0) {
        std::vector<DepotRow> one;
        one.push_back(std::move(row));
        append(std::move(one));
        return rowCount() - 1;
    }
    // The folder is the same, so placeOf_ needs no change.
    rows_[std::size_t(place)] = std::move(row);
    emit dataChanged(index(place, 0), index(place, ColumnCount - 1));
    return place;
}

QString DepotModel::summary() const
{
    qsizetype sound = 0;
    qsizetype findings = 0;
    qsizetype unreadable = 0;
    for (const DepotRow &row : rows_) {
        switch (row.state) {
        case DepotRow::State::Sound:
            ++sound;
            break;
        case DepotRow::State::Findings:
            ++findings;
            break;
        case DepotRow::State::Unreadable:
        // Gone counts as unreadable here, so the three counts add up to the number of chargers.
        case DepotRow::State::Gone:
            ++unreadable;
            break;
        }
    }
    return QStringLiteral("%1 charger%2: %3 sound, %4 with findings, %5 could not be read")
        .arg(rows_.size())
        .arg(rows_.size() == 1 ? "" : "s")
        .arg(sound)
        .arg(findings)
        .arg(unreadable);
}

DepotFilter::DepotFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(DepotModel::SortRole);
    // Column -1 makes the filter look in every column, the state's text included.
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool DepotFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(DepotModel::SortRole);
    const QVariant b = right.data(DepotModel::SortRole);
    const QPartialOrdering order = QVariant::compare(a, b);
    // Only a tie goes on to the names, such as two chargers with two findings each.
    if (order != QPartialOrdering::Equivalent)
        return order == QPartialOrdering::Less;
    return left.sibling(left.row(), DepotModel::ColumnName).data().toString()
        < right.sibling(right.row(), DepotModel::ColumnName).data().toString();
}
