#pragma once

#include "common/result.h"
#include "common/strict_json.h"

#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Strict reading of reply records from a JsonValue tree.
namespace quorv::wifi::record_reader {

// Thrown while reading; turned into an Error with the position at the top.
struct Failure {
    std::string message;
    std::size_t offset;
};

// How a value shows in an error text ("integer `300`", "null", "map").
std::string describe(const JsonValue& value);

[[noreturn]] void fail_type(const JsonValue& value, std::string_view expected);

void read_value(const JsonValue& value, std::string& out);
void read_value(const JsonValue& value, bool& out);

template <std::integral T>
constexpr std::string_view integer_name() {
    if constexpr (std::is_same_v<T, std::uint8_t>) return "u8";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "u32";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "i32";
    else return "i64";
}

template <std::integral T>
void read_value(const JsonValue& value, T& out) {
    using Kind = JsonValue::Kind;
    const auto name = integer_name<T>();
    if (value.kind == Kind::Unsigned) {
        if (value.unsigned_number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw Failure{"invalid value: " + describe(value) + ", expected " + std::string(name), value.end_offset};
        out = static_cast<T>(value.unsigned_number);
        return;
    }
    if (value.kind == Kind::Signed) {
        if (value.signed_number < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
            throw Failure{"invalid value: " + describe(value) + ", expected " + std::string(name), value.end_offset};
        out = static_cast<T>(value.signed_number);
        return;
    }
    fail_type(value, name);
}

// The members of one object that stands for the record `record`.
class ObjectFields {
public:
    ObjectFields(const JsonValue& value, std::string_view record);

    template <typename T>
    void required(std::string_view key, T& out) {
        const JsonValue* value = find(key);
        if (!value) throw Failure{"missing field `" + std::string(key) + "`", object_.end_offset};
        read_value(*value, out);
    }

    // Leaves `out` at its default when the key is absent.
    template <typename T>
    void optional(std::string_view key, T& out) {
        if (const JsonValue* value = find(key)) read_value(*value, out);
    }

    // A list whose items are read by `read_item(const JsonValue&, Item&)`.
    template <typename Item, typename ReadItem>
    void optional_list(std::string_view key, std::vector<Item>& out, ReadItem read_item) {
        const JsonValue* value = find(key);
        if (!value) return;
        if (value->kind != JsonValue::Kind::Array) fail_type(*value, "a sequence");
        out.clear();
        for (const JsonValue& item : value->items) read_item(item, out.emplace_back());
    }

private:
    // The key's value; a key given twice fails.
    const JsonValue* find(std::string_view key) const;

    const JsonValue& object_;
};

// Parses `body` and fills a T with `fill(const JsonValue&, T&)`; any failure becomes an
// Error naming what failed and where.
template <typename T, typename Fill>
Result<T> read_body(std::string_view body, Fill fill) {
    auto tree = parse_json_strict(body, RepeatedKeys::keep);
    if (!tree) return Error{without_library_tag(tree.error().message)};
    try {
        T record;
        fill(tree.value(), record);
        return record;
    } catch (const Failure& failure) {
        return Error{failure.message + " at " + describe_position(body, failure.offset)};
    }
}

}  // namespace quorv::wifi::record_reader
