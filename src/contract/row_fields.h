#pragma once

#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace quorv {

// One field of a row record, named as its role in QML.
template <class Row, class T>
struct RowField {
    const char* name;
    T Row::*member;
};

template <class Row, class T>
constexpr RowField<Row, T> field(const char* name, T Row::*member) {
    return {name, member};
}

// Each row record specialises this with a tuple of its fields in declaration order.
template <class Row>
inline constexpr auto row_fields = nullptr;

inline QVariant to_variant(const std::string& text) { return QString::fromStdString(text); }
inline QVariant to_variant(int number) { return number; }
inline QVariant to_variant(std::int64_t number) { return QVariant::fromValue<qint64>(number); }
inline QVariant to_variant(bool flag) { return flag; }

template <class Row, class F>
void for_each_field(F&& visit) {
    std::apply([&](const auto&... fields) {
        std::size_t index = 0;
        (visit(index++, fields), ...);
    }, row_fields<Row>);
}

}  // namespace quorv
