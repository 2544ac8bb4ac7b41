#pragma once

#include "contract/row_fields.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <concepts>
#include <utility>
#include <vector>

namespace quorv {

// Whether equal rows count as no change; records without equality in the contract opt out.
template <class Row>
inline constexpr bool compares_rows = std::equality_comparable<Row>;

// The QML face of every row list: a list model with a row count and by-index reads.
class RowModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY count_changed)
public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

    // The row's fields by name; a row outside the list reads as the record's default.
    Q_INVOKABLE virtual QVariantMap get(int index) const = 0;

signals:
    void count_changed();
};

// The rows of one list property, kept for the global's life. Roles are the row's fields.
template <class Row>
class RowModel final : public RowModelBase {
public:
    explicit RowModel(QObject* parent = nullptr) : RowModelBase(parent) {}

    const std::vector<Row>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Row& at(std::size_t index) const { return rows_.at(index); }

    // Replaces every row in one model reset; an equal list changes nothing.
    void assign(std::vector<Row> rows) {
        if constexpr (compares_rows<Row>) {
            if (rows == rows_) return;
        }
        const bool resized = rows.size() != rows_.size();
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (resized) emit count_changed();
    }

    // Rewrites one row; notifies only when the row differs. False when out of range.
    bool set_row(std::size_t index, const Row& row) {
        if (index >= rows_.size()) return false;
        if constexpr (compares_rows<Row>) {
            if (rows_[index] == row) return true;
        }
        rows_[index] = row;
        const QModelIndex changed = this->index(static_cast<int>(index));
        emit dataChanged(changed, changed);
        return true;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
        return field_value(rows_[static_cast<std::size_t>(index.row())], role - Qt::UserRole);
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for_each_field<Row>([&](std::size_t i, const auto& f) {
            names.insert(Qt::UserRole + static_cast<int>(i), QByteArray(f.name));
        });
        return names;
    }

    QVariantMap get(int index) const override {
        const bool inside = index >= 0 && index < rowCount();
        const Row row = inside ? rows_[static_cast<std::size_t>(index)] : Row{};
        QVariantMap map;
        for_each_field<Row>([&](std::size_t, const auto& f) {
            map.insert(QString::fromLatin1(f.name), to_variant(row.*(f.member)));
        });
        return map;
    }

private:
    static QVariant field_value(const Row& row, int field_index) {
        QVariant value;
        for_each_field<Row>([&](std::size_t i, const auto& f) {
            if (static_cast<int>(i) == field_index) value = to_variant(row.*(f.member));
        });
        return value;
    }

    std::vector<Row> rows_;
};

}  // namespace quorv
