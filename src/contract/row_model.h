#pragma once

#include "contract/row_fields.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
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

// Rows made when they are read, for a long list whose rows cost more to hold than to make: a model
// given a source keeps only the source and makes a row when it is read.
template <class Row>
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::size_t size() const = 0;
    virtual Row row(std::size_t index) const = 0;
    // The position of the first row showing the record of `wanted`, -1 when none does.
    virtual int position_of_record(const Row& wanted) const = 0;
    // True when the rows are known to be those of `other` without making them.
    virtual bool same_rows_as(const RowSource& other) const = 0;
};

// The rows of one list property, kept for the global's life. Roles are the row's fields. The rows
// are held, or made by a RowSource when read (rows() then makes them all, once).
template <class Row>
class RowModel final : public RowModelBase {
public:
    using Source = std::shared_ptr<const RowSource<Row>>;

    explicit RowModel(QObject* parent = nullptr) : RowModelBase(parent) {}

    const std::vector<Row>& rows() const {
        if (source_ && !made_) {
            rows_.clear();
            rows_.reserve(source_->size());
            for (std::size_t i = 0; i < source_->size(); ++i) rows_.push_back(source_->row(i));
            made_ = true;
        }
        return rows_;
    }
    std::size_t size() const { return source_ && !made_ ? source_->size() : rows_.size(); }
    bool empty() const { return size() == 0; }
    // A row made by a source stays readable here until another row is read.
    const Row& at(std::size_t index) const {
        if (index >= size()) throw std::out_of_range("row index");
        return row_at(index);
    }
    // The source the rows are made by, null when the model holds them.
    const RowSource<Row>* source() const { return source_.get(); }

    // Replaces every row in one model reset; an equal list changes nothing. Returns the rows no
    // longer held (the old ones, or the given ones when they were equal), for the caller to drop.
    std::vector<Row> assign(std::vector<Row> rows) {
        if constexpr (compares_rows<Row>) {
            if (holds(rows)) return rows;
        }
        const bool resized = rows.size() != size();
        beginResetModel();
        rows_.swap(rows);
        source_.reset();
        made_ = false;
        last_made_.reset();
        endResetModel();
        if (resized) emit count_changed();
        return rows;
    }

    // Replaces every row by the rows `source` makes, in one model reset; rows equal to the shown
    // ones change nothing. Returns the rows no longer held, for the caller to drop.
    std::vector<Row> assign(Source source) {
        if (source_ && source_->same_rows_as(*source)) return {};
        if constexpr (compares_rows<Row>) {
            if (size() == source->size() && !source_) {
                bool equal = true;
                for (std::size_t i = 0; equal && i < rows_.size(); ++i) equal = rows_[i] == source->row(i);
                if (equal) return {};
            }
        }
        const bool resized = source->size() != size();
        beginResetModel();
        std::vector<Row> dropped;
        dropped.swap(rows_);
        source_ = std::move(source);
        made_ = false;
        last_made_.reset();
        endResetModel();
        if (resized) emit count_changed();
        return dropped;
    }

    // Rewrites one row; notifies only when the row differs. False when out of range.
    bool set_row(std::size_t index, const Row& row) {
        if (index >= size()) return false;
        if constexpr (compares_rows<Row>) {
            if (row_at(index) == row) return true;
        }
        rows();
        source_.reset();
        made_ = false;
        last_made_.reset();
        rows_[index] = row;
        const QModelIndex changed = this->index(static_cast<int>(index));
        emit dataChanged(changed, changed);
        return true;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
        return field_value(row_at(static_cast<std::size_t>(index.row())), role - Qt::UserRole);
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
        const Row row = inside ? row_at(static_cast<std::size_t>(index)) : Row{};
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

    // A view reads a row's fields one by one: the row made last is kept for the next field.
    const Row& row_at(std::size_t index) const {
        if (!source_ || made_) return rows_[index];
        if (!last_made_ || last_made_->first != index) last_made_.emplace(index, source_->row(index));
        return last_made_->second;
    }

    bool holds(const std::vector<Row>& rows) const {
        if (!source_ || made_) return rows == rows_;
        if (rows.size() != source_->size()) return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!(rows[i] == source_->row(i))) return false;
        return true;
    }

    Source source_;
    mutable std::vector<Row> rows_;  // made from the source when `made_`
    mutable bool made_ = false;
    mutable std::optional<std::pair<std::size_t, Row>> last_made_;
};

}  // namespace quorv
