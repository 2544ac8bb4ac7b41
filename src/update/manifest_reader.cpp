#include "update/manifest_reader.h"

#include "common/strict_json.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace quorv::update {
namespace {

using Kind = JsonValue::Kind;

struct Fault {
    std::string message;
};

std::string describe(const JsonValue& node) {
    switch (node.kind) {
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::Unsigned: return "integer `" + std::to_string(node.unsigned_number) + "`";
        case Kind::Signed: return "integer `" + std::to_string(node.signed_number) + "`";
        case Kind::Float: return "floating point `" + node.text + "`";
        case Kind::String: return "string";
        case Kind::Array: return "sequence";
        case Kind::Object: return "map";
    }
    return "value";
}

[[noreturn]] void wrong_kind(const JsonValue& node, const std::string& expected) {
    throw Fault{"invalid type: " + describe(node) + ", expected " + expected};
}

void read_value(const JsonValue& node, std::string& out) {
    if (node.kind != Kind::String) wrong_kind(node, "a string");
    out = node.text;
}

template <class T>
void read_value(const JsonValue& node, T& out)
    requires std::is_unsigned_v<T>
{
    const std::string name = sizeof(T) == 1 ? "u8" : "u64";
    if (node.kind != Kind::Unsigned) wrong_kind(node, name);
    if (node.unsigned_number > std::numeric_limits<T>::max())
        throw Fault{"invalid value: " + describe(node) + ", expected " + name};
    out = static_cast<T>(node.unsigned_number);
}

// One declared key of a record: its name, whether it may be none, and how its value is read.
template <class Record>
struct Field {
    const char* name;
    bool optional;
    std::function<void(const JsonValue&, Record&)> read;  // never called with null for an optional key
};

// Reads a record from an object (keys in any order, undeclared ones skipped) or from an array of
// its values in declared order; `trailing_optional` values may be left off the end of an array.
template <class Record>
Record read_record(const JsonValue& node, const char* record, const std::vector<Field<Record>>& fields,
                   std::size_t trailing_optional) {
    Record out{};
    if (node.kind == Kind::Object) {
        std::vector<bool> seen(fields.size(), false);
        for (const auto& [key, value] : node.members) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (key != fields[i].name) continue;
                if (seen[i]) throw Fault{"duplicate field `" + key + "`"};
                seen[i] = true;
                if (value.kind == Kind::Null && fields[i].optional) break;
                fields[i].read(value, out);
                break;
            }
        }
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!seen[i] && !fields[i].optional) throw Fault{"missing field `" + std::string(fields[i].name) + "`"};
        return out;
    }
    if (node.kind == Kind::Array) {
        const std::size_t least = fields.size() - trailing_optional;
        const std::size_t count = node.items.size();
        if (count < least || count > fields.size())
            throw Fault{"invalid length " + std::to_string(count) + ", expected struct " + record + " with " +
                        std::to_string(fields.size()) + " elements"};
        for (std::size_t i = 0; i < count; ++i) {
            if (node.items[i].kind == Kind::Null && fields[i].optional) continue;
            fields[i].read(node.items[i], out);
        }
        return out;
    }
    wrong_kind(node, std::string("struct ") + record);
}

template <class Record, class Value>
std::function<void(const JsonValue&, Record&)> value_of(Value Record::*member) {
    return [member](const JsonValue& node, Record& out) { read_value(node, out.*member); };
}

template <class Record, class Sub>
std::function<void(const JsonValue&, Record&)> record_of(std::optional<Sub> Record::*member, Sub (*read)(const JsonValue&)) {
    return [member, read](const JsonValue& node, Record& out) { out.*member = read(node); };
}

AppUpdateInfo read_app(const JsonValue& node) {
    static const std::vector<Field<AppUpdateInfo>> fields{
        {"version", false, value_of(&AppUpdateInfo::version)},
        {"download_url", false, value_of(&AppUpdateInfo::download_url)},
        {"checksum_sha256", false, value_of(&AppUpdateInfo::checksum_sha256)},
        {"file_size_bytes", false, value_of(&AppUpdateInfo::file_size_bytes)},
        {"release_notes", false, value_of(&AppUpdateInfo::release_notes)}};
    return read_record(node, "AppUpdateInfo", fields, 0);
}

FirmwareInfo read_firmware_info(const JsonValue& node) {
    static const std::vector<Field<FirmwareInfo>> fields{
        {"version", false, value_of(&FirmwareInfo::version)},
        {"download_url", false, value_of(&FirmwareInfo::download_url)},
        {"checksum_sha256", false, value_of(&FirmwareInfo::checksum_sha256)},
        {"file_size_bytes", false, value_of(&FirmwareInfo::file_size_bytes)},
        {"release_notes", false, value_of(&FirmwareInfo::release_notes)}};
    return read_record(node, "FirmwareInfo", fields, 0);
}

FirmwareManifest read_firmware_manifest(const JsonValue& node) {
    static const std::vector<Field<FirmwareManifest>> fields{
        {"k512w", true, record_of(&FirmwareManifest::k512w, read_firmware_info)},
        {"k513w", true, record_of(&FirmwareManifest::k513w, read_firmware_info)},
        {"k512w_debug", true, record_of(&FirmwareManifest::k512w_debug, read_firmware_info)},
        {"k513w_debug", true, record_of(&FirmwareManifest::k513w_debug, read_firmware_info)}};
    return read_record(node, "FirmwareManifest", fields, 2);
}

AuxFileInfo read_aux_file(const JsonValue& node) {
    static const std::vector<Field<AuxFileInfo>> fields{
        {"rel_path", false, value_of(&AuxFileInfo::rel_path)},
        {"download_url", false, value_of(&AuxFileInfo::download_url)},
        {"checksum_sha256", false, value_of(&AuxFileInfo::checksum_sha256)},
        {"file_size_bytes", false, value_of(&AuxFileInfo::file_size_bytes)}};
    return read_record(node, "AuxFileInfo", fields, 0);
}

void read_files(const JsonValue& node, UpdateManifest& out) {
    if (node.kind != Kind::Array) wrong_kind(node, "a sequence");
    std::vector<AuxFileInfo> files;
    for (const JsonValue& item : node.items) files.push_back(read_aux_file(item));
    out.files = std::move(files);
}

UpdateManifest read_top(const JsonValue& node) {
    static const std::vector<Field<UpdateManifest>> fields{
        {"app", false, [](const JsonValue& n, UpdateManifest& out) { out.app = read_app(n); }},
        {"app_debug", true, record_of(&UpdateManifest::app_debug, read_app)},
        {"firmware", true, record_of(&UpdateManifest::firmware, read_firmware_manifest)},
        {"files", true, read_files}};
    return read_record(node, "UpdateManifest", fields, 3);
}

}  // namespace

std::optional<UpdateManifest> read_manifest(std::string_view body, std::string& fault) {
    const auto tree = parse_json_strict(body, RepeatedKeys::keep);
    if (!tree) {
        fault = tree.error().message;
        return std::nullopt;
    }
    try {
        return read_top(*tree);
    } catch (const Fault& f) {
        fault = f.message;
        return std::nullopt;
    }
}

}  // namespace quorv::update
