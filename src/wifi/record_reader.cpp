#include "wifi/record_reader.h"

#include <cstdio>

namespace quorv::wifi::record_reader {

std::string describe(const JsonValue& value) {
    using Kind = JsonValue::Kind;
    switch (value.kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return std::string("boolean `") + (value.boolean ? "true" : "false") + "`";
    case Kind::Unsigned: return "integer `" + std::to_string(value.unsigned_number) + "`";
    case Kind::Signed: return "integer `" + std::to_string(value.signed_number) + "`";
    case Kind::Float: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", value.float_number);
        return std::string("floating point `") + buffer + "`";
    }
    case Kind::String: return "string \"" + value.text + "\"";
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
    }
    return "value";
}

void fail_type(const JsonValue& value, std::string_view expected) {
    throw Failure{"invalid type: " + describe(value) + ", expected " + std::string(expected), value.end_offset};
}

void read_value(const JsonValue& value, std::string& out) {
    if (value.kind != JsonValue::Kind::String) fail_type(value, "a string");
    out = value.text;
}

void read_value(const JsonValue& value, bool& out) {
    if (value.kind != JsonValue::Kind::Boolean) fail_type(value, "a boolean");
    out = value.boolean;
}

ObjectFields::ObjectFields(const JsonValue& value, std::string_view record) : object_(value) {
    if (value.kind != JsonValue::Kind::Object) fail_type(value, "struct " + std::string(record));
}

const JsonValue* ObjectFields::find(std::string_view key) const {
    const JsonValue* found = nullptr;
    for (const auto& [name, value] : object_.members) {
        if (name != key) continue;
        if (found) throw Failure{"duplicate field `" + std::string(key) + "`", value.end_offset};
        found = &value;
    }
    return found;
}

}  // namespace quorv::wifi::record_reader
