/*
 * Converts between the settings record and its JSON text through one table of fields. A row pairs
 * a key with a reader and a writer for one member, and the member's type selects the read_value
 * and write_value overloads. parse_settings walks the table over a strictly parsed document and
 * fills a local record, which is handed over when all rows have passed. settings_to_json walks the
 * same table, so both directions share keys and order.
 */
#include "settings/settings_json.h"

#include "common/strict_json.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace quorv {
namespace {

using ordered_json = nlohmann::ordered_json;
using Kind = JsonValue::Kind;

// The read_value overloads return false with the reason in `why` and leave `out` unchanged on a
// mismatch. In the returns below, the comma operator sets the reason and then yields false.
bool read_value(const JsonValue& value, bool& out, std::string& why) {
    if (value.kind != Kind::Boolean) return why = "expected a boolean", false;
    out = value.boolean;
    return true;
}

bool read_value(const JsonValue& value, std::string& out, std::string& why) {
    if (value.kind != Kind::String) return why = "expected a string", false;
    out = value.text;
    return true;
}

// A path is stored as a JSON string, so the string overload does the type check and supplies the
// reason.
bool read_value(const JsonValue& value, std::filesystem::path& out, std::string& why) {
    std::string text;
    if (!read_value(value, text, why)) return false;
    out = text;
    return true;
}

template <class Int>
bool read_value(const JsonValue& value, Int& out, std::string& why) {
    using limits = std::numeric_limits<Int>;
    // Set before the checks because the refusals below share it. After a success the text is still
    // there, but parse_settings uses it only on failure.
    why = "expected an integer from " + std::to_string(limits::min()) + " to " + std::to_string(limits::max());
    if (value.kind == Kind::Unsigned) {
        // Compared in 64 bits before narrowing: for a 32-bit signed member 2147483647 passes and
        // 2147483648 is refused, where a cast first would change the value.
        if (value.unsigned_number > static_cast<std::uint64_t>(limits::max())) return false;
        out = static_cast<Int>(value.unsigned_number);
        return true;
    }
    if (value.kind == Kind::Signed) {
        // Only the lower bound is tested, so this branch depends on the parser using Signed for
        // negative numbers. For an unsigned member the minimum is 0, so -1 is refused.
        if (value.signed_number < static_cast<std::int64_t>(limits::min())) return false;
        out = static_cast<Int>(value.signed_number);
        return true;
    }
    return false;
}

// Fills a local map and moves it out at the end, so one member that is not a string leaves `out`
// as it was.
bool read_value(const JsonValue& value, std::map<std::string, std::string>& out, std::string& why) {
    if (value.kind != Kind::Object) return why = "expected an object of strings", false;
    std::map<std::string, std::string> map;
    for (const auto& [key, member] : value.members)
        if (!read_value(member, map[key], why)) return false;
    out = std::move(map);
    return true;
}

bool read_value(const JsonValue& value, std::vector<std::int64_t>& out, std::string& why) {
    if (value.kind != Kind::Array) return why = "expected an array of integers", false;
    std::vector<std::int64_t> list;
    // emplace_back appends a zero and returns a reference to it, which the integer overload then
    // fills.
    for (const auto& element : value.items)
        if (!read_value(element, list.emplace_back(), why)) return false;
    out = std::move(list);
    return true;
}

template <class T>
ordered_json write_value(const T& value) {
    return ordered_json(value);
}

// Preferred over the template for a path, so that it is written as one string.
ordered_json write_value(const std::filesystem::path& value) { return ordered_json(value.string()); }

// One row of the table. Plain function pointers hide the member's type, so members of different
// types fit in one vector.
struct Field {
    const char* key;
    bool required;
    bool (*read)(const JsonValue& value, Settings& settings, std::string& why);
    ordered_json (*write)(const Settings& settings);
};

// The member pointer is a template argument, so the lambdas capture nothing and can convert to the
// function pointers in Field.
template <auto Member>
Field field(const char* key, bool required = false) {
    return {key, required,
            [](const JsonValue& value, Settings& settings, std::string& why) { return read_value(value, settings.*Member, why); },
            [](const Settings& settings) { return write_value(settings.*Member); }};
}

constexpr bool required = true;

// The keys in the order of the file.
const std::vector<Field>& fields() {
    // A member without a row is neither read nor written. A key added as required would make the
    // reader refuse settings files stored before it existed.
    static const std::vector<Field> table = {
        field<&Settings::auto_update>("auto_update", required),
        field<&Settings::company_name>("company_name", required),
        field<&Settings::company_addr>("company_addr", required),
        field<&Settings::company_addr2>("company_addr2"),
        field<&Settings::company_tin>("company_tin", required),
        field<&Settings::identifier_type>("identifier_type"),
        field<&Settings::company_logo>("company_logo", required),
        field<&Settings::count_break>("count_break", required),
        field<&Settings::count_remote>("count_remote", required),
        field<&Settings::break_time>("break_time", required),
        field<&Settings::work_time>("work_time"),
        field<&Settings::language>("language"),
        field<&Settings::name_order>("name_order"),
        field<&Settings::date_format>("date_format"),
        field<&Settings::min_break_time>("min_break_time"),
        field<&Settings::max_break_warning>("max_break_warning"),
        field<&Settings::window_maximized>("window_maximized"),
        field<&Settings::window_width>("window_width"),
        field<&Settings::window_height>("window_height"),
        field<&Settings::last_dirs>("last_dirs"),
        field<&Settings::backup_before_import>("backup_before_import"),
        field<&Settings::auto_backup_mode>("auto_backup_mode"),
        field<&Settings::last_auto_backup_date>("last_auto_backup_date"),
        field<&Settings::report_device_type>("report_device_type"),
        field<&Settings::report_start_year>("report_start_year"),
        field<&Settings::report_start_month>("report_start_month"),
        field<&Settings::report_start_day>("report_start_day"),
        field<&Settings::report_end_year>("report_end_year"),
        field<&Settings::report_end_month>("report_end_month"),
        field<&Settings::report_end_day>("report_end_day"),
        field<&Settings::report_selected_worker_ids>("report_selected_worker_ids"),
    };
    return table;
}

}  // namespace

bool parse_settings(std::string_view text, Settings& out, std::string& error) {
    // Checked on the raw bytes before parsing, so that the mark gets its own message.
    if (text.starts_with("\xEF\xBB\xBF")) return error = "byte-order mark at line 1, column 1", false;
    const auto document = parse_json_strict(text, RepeatedKeys::fault);
    if (!document) return error = document.error().message, false;
    if (document->kind != Kind::Object) return error = "expected an object at the top level", false;
    // Starts from the member initialisers, not default_settings: a missing "language" stays empty
    // and a missing "date_format" is 0, with no language detection here.
    Settings settings;
    for (const Field& field : fields()) {
        // The loop goes over the table and not over the document's members, which is why unknown
        // keys pass unnoticed.
        const JsonValue* member = document->find(field.key);
        if (!member) {
            if (field.required) return error = std::string("missing field `") + field.key + "`", false;
            continue;
        }
        std::string why;
        // For example: invalid `break_time`: expected an integer from -2147483648 to 2147483647.
        if (!field.read(*member, settings, why)) return error = std::string("invalid `") + field.key + "`: " + why, false;
    }
    // Reached only when no field failed, so a caller's record is never partly overwritten.
    out = std::move(settings);
    return true;
}

std::optional<std::string> settings_to_json(const Settings& settings, std::string& error) {
    ordered_json document = ordered_json::object();
    // ordered_json keeps insertion order, so the keys follow the table; the plain json type would
    // sort them by name.
    for (const Field& field : fields()) document[field.key] = field.write(settings);
    try {
        // -1 gives one line without indentation, and false leaves non-ASCII characters as UTF-8.
        // The strict handler throws on invalid UTF-8 instead of replacing it, and the catch below
        // turns that into an error result.
        return document.dump(-1, ' ', false, ordered_json::error_handler_t::strict);
    } catch (const ordered_json::exception& ex) {
        error = ex.what();
        return std::nullopt;
    }
}

}  // namespace quorv
