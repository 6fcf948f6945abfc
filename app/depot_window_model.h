// The depot window's table: one row per charger (app/depot_window_rows.h),
// and the view's sorting and filtering over it.
#pragma once

#include "app/depot_window_rows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <vector>

class DepotModel : public QAbstractTableModel {
public:
    enum Column : int { ColumnName, ColumnFirstValue, ColumnState = ColumnFirstValue + DepotValueCount, ColumnCount };
    // What a column sorts by: its text, or for the state how far from sound.
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    void append(std::vector<DepotRow> &&rows);
    // Puts the row in place of the one of the same folder, or adds it.
    // Returns its place.
    int put(DepotRow row);
    const DepotRow &row(int index) const { return rows_[std::size_t(index)]; }
    // The place of the folder's row, or -1.
    int find(const QByteArray &folder) const { return placeOf_.value(folder, -1); }
    // "N chargers: a sound, b with findings, c could not be read".
    QString summary() const;

private:
    std::vector<DepotRow> rows_;
    QHash<QByteArray, int> placeOf_;
};

// Sorts by any column and keeps the rows any of whose texts hold the filter.
class DepotFilter : public QSortFilterProxyModel {
public:
    explicit DepotFilter(QObject *parent = nullptr);

protected:
    // Rows alike in the column keep the order of their names.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
