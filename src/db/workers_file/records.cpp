/*
 * Converts between the text of the CSV workers file and WorkerRecord values, in both directions.
 * When reading, the header decides which value goes to which member, so columns may stand in
 * another order than the one written. Each data row is checked on its own and yields either a
 * record or an error text with its line, so one bad row does not stop the rest. When writing, the
 * columns follow the fixed order of kColumnNames.
 */
#include "db/workers_file/records.h"

#include "common/result.h"
#include "db/workers_file/csv.h"
#include "db/workers_file/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace quorv {

namespace {

// The values index kColumnNames and `came`, so their order must match the names below. kRfidTags
// has to stay the last column, because read_worker requires each one before it.
enum Column { kId, kFirstName, kLastName, kPosition, kDepartment, kRfidTags, kColumnCount };

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"id",       "firstName",  "lastName",
                                                                     "position", "department", "rfidTags"};

constexpr std::string_view kTagSeparator = "-";

std::optional<Column> column_named(std::string_view name) {
    for (int c = 0; c < kColumnCount; ++c)
        if (name == kColumnNames[c]) return static_cast<Column>(c);
    return std::nullopt;
}

std::string expected_names() {
    std::string names;
    for (const std::string_view name : kColumnNames) names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

// An integer in decimal, or in hexadecimal after "0x"; either with an optional sign.
std::optional<std::int64_t> parse_id(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    // from_chars takes no "0x" itself, so the prefix is cut off first: "-0x1F" gives -31. An
    // upper-case "0X" is refused, as decimal parsing stops at the X.
    if (text.starts_with("0x")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text must be used up: "12a" is refused, and so is a sign or "0x" with no digits
    // after it.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // A negative id may be one larger in magnitude, so that -9223372036854775808 fits. The
    // subtraction below is done unsigned, because negating that value as a signed number would
    // overflow.
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > largest) return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

std::vector<std::string> split_tags(const std::string& joined) {
    std::vector<std::string> tags;
    std::size_t start = 0;
    // Empty parts give no tag: "A1--B2" yields A1 and B2, and an empty text yields none. Without a
    // further separator `end` is the text's size, which moves `start` past it and ends the loop.
    while (start <= joined.size()) {
        std::size_t end = joined.find(kTagSeparator, start);
        if (end == std::string::npos) end = joined.size();
        if (end > start) tags.push_back(joined.substr(start, end - start));
        start = end + kTagSeparator.size();
    }
    return tags;
}

std::string join_tags(const std::vector<std::string>& tags) {
    std::string joined;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i > 0) joined += kTagSeparator;
        joined += tags[i];
    }
    return joined;
}

std::string row_error(const CsvRecord& row, const std::string& what) {
    return "line " + std::to_string(row.line) + ": " + what;
}

// Reads the values field by field in the order of the header: an unknown name or an id that is no
// integer fails the row at once, a name that comes again takes the later value, and at the end
// every column but the tags must have come.
Result<WorkerRecord> read_worker(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    WorkerRecord record;
    std::string tags;
    std::array<bool, kColumnCount> came{};
    // Both lists must have the same length, as values[i] is read without a check;
    // parse_worker_rows compares the sizes first.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<Column> column = column_named(names[i]);
        if (!column) return Error{"unknown column \"" + names[i] + "\", expected one of " + expected_names()};
        const std::string& value = values[i];
        switch (*column) {
            case kId: {
                const auto id = parse_id(value);
                if (!id) return Error{"id \"" + value + "\" is not an integer"};
                record.id = *id;
                break;
            }
            case kFirstName: record.first_name = value; break;
            case kLastName: record.last_name = value; break;
            case kPosition: record.position = value; break;
            case kDepartment: record.department = value; break;
            default: tags = value; break;  // rfidTags
        }
        came[*column] = true;
    }
    record.rfid_tags = split_tags(tags);
    // A file without the tags column is accepted, and its workers then have no tags.
    for (int c = kId; c < kRfidTags; ++c)
        if (!came[c]) return Error{"missing column \"" + std::string(kColumnNames[c]) + "\""};
    return record;
}

}  // namespace

WorkerRows parse_worker_rows(std::string_view csv_text) {
    // Drops the UTF-8 byte order mark, which would otherwise become part of the first column name
    // and make it unknown.
    if (csv_text.starts_with("\xEF\xBB\xBF")) csv_text.remove_prefix(3);
    WorkerRows result;
    const std::vector<CsvRecord> rows = read_csv_records(csv_text);
    if (rows.empty()) return result;

    const CsvRecord& header = rows.front();
    // Checked once but reported for each data row of the right length, so a file with only a
    // header gives no error.
    const bool header_is_text =
        std::all_of(header.fields.begin(), header.fields.end(), [](const std::string& name) { return is_valid_utf8(name); });

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRecord& row = rows[r];
        // This comes first because read_worker depends on it. A row of 5 fields under a header of
        // 6 is refused, even if only the tags are left out.
        if (row.fields.size() != header.fields.size()) {
            result.errors.push_back(row_error(row, "found " + std::to_string(row.fields.size()) +
                                                       " fields, the header has " +
                                                       std::to_string(header.fields.size())));
            continue;
        }
        if (!header_is_text) {
            result.errors.push_back(row_error(row, "header is not valid UTF-8"));
            continue;
        }
        bool valid_text = true;
        for (const auto& field : row.fields) valid_text = valid_text && is_valid_utf8(field);
        if (!valid_text) {
            result.errors.push_back(row_error(row, "invalid UTF-8"));
            continue;
        }
        auto record = read_worker(header.fields, row.fields);
        if (!record) {
            result.errors.push_back(row_error(row, record.error().message));
            continue;
        }
        result.records.push_back(std::move(*record));
    }
    return result;
}

bool tag_fits_workers_file(std::string_view tag) { return tag.find(kTagSeparator) == std::string_view::npos; }

std::string worker_csv_header() {
    return format_csv_row(std::vector<std::string>(kColumnNames.begin(), kColumnNames.end()));
}

// The values must stand in the order of kColumnNames, since the header row is written from it.
// Tags A1 and B2 become the single field "A1-B2"; a tag with "-" in it has to be left out
// beforehand, as exported_record does.
std::string format_worker_row(const WorkerRecord& record) {
    return format_csv_row({std::to_string(record.id), record.first_name, record.last_name, record.position,
                           record.department, join_tags(record.rfid_tags)});
}

}  // namespace quorv
