#include "db/workers_file/records.h"

#include "db/workers_file/csv.h"
#include "db/workers_file/text.h"

#include <array>
#include <charconv>
#include <optional>

namespace quorv {

namespace {

enum Column { kId, kFirstName, kLastName, kPosition, kDepartment, kRfidTags, kColumnCount };

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"id",       "firstName",  "lastName",
                                                                     "position", "department", "rfidTags"};

constexpr std::string_view kTagSeparator = "-";

// Where each column sits in a row (-1 when absent), or why the header is unusable.
struct HeaderLayout {
    std::array<int, kColumnCount> index{-1, -1, -1, -1, -1, -1};
    std::string error;
};

HeaderLayout read_header(const std::vector<std::string>& names) {
    HeaderLayout layout;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int column = -1;
        for (int c = 0; c < kColumnCount; ++c)
            if (names[i] == kColumnNames[c]) column = c;
        if (column < 0) {
            layout.error = "unknown column \"" + names[i] + "\"";
            return layout;
        }
        if (layout.index[column] >= 0) {
            layout.error = "duplicate column \"" + names[i] + "\"";
            return layout;
        }
        layout.index[column] = static_cast<int>(i);
    }
    for (int c = kId; c < kRfidTags; ++c) {
        if (layout.index[c] < 0) {
            layout.error = "missing column \"" + std::string(kColumnNames[c]) + "\"";
            return layout;
        }
    }
    return layout;
}

std::optional<std::int64_t> parse_id(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::vector<std::string> split_tags(const std::string& joined) {
    std::vector<std::string> tags;
    std::size_t start = 0;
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

}  // namespace

WorkerRows parse_worker_rows(std::string_view csv_text) {
    if (csv_text.starts_with("\xEF\xBB\xBF")) csv_text.remove_prefix(3);
    WorkerRows result;
    const std::vector<CsvRecord> rows = read_csv_records(csv_text);
    if (rows.empty()) return result;

    const CsvRecord& header = rows.front();
    HeaderLayout layout = read_header(header.fields);
    for (const auto& name : header.fields)
        if (!is_valid_utf8(name)) layout.error = "header is not valid UTF-8";

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRecord& row = rows[r];
        if (row.fields.size() != header.fields.size()) {
            result.errors.push_back(row_error(row, "found " + std::to_string(row.fields.size()) +
                                                       " fields, the header has " +
                                                       std::to_string(header.fields.size())));
            continue;
        }
        if (!layout.error.empty()) {
            result.errors.push_back(row_error(row, layout.error));
            continue;
        }
        bool valid_text = true;
        for (const auto& field : row.fields) valid_text = valid_text && is_valid_utf8(field);
        if (!valid_text) {
            result.errors.push_back(row_error(row, "invalid UTF-8"));
            continue;
        }
        auto field = [&](Column c) -> const std::string& { return row.fields[layout.index[c]]; };
        const auto id = parse_id(field(kId));
        if (!id) {
            result.errors.push_back(row_error(row, "id \"" + field(kId) + "\" is not an integer"));
            continue;
        }
        WorkerRecord record{*id, field(kFirstName), field(kLastName), field(kPosition), field(kDepartment), {}};
        if (layout.index[kRfidTags] >= 0) record.rfid_tags = split_tags(field(kRfidTags));
        result.records.push_back(std::move(record));
    }
    return result;
}

bool tag_fits_workers_file(std::string_view tag) { return tag.find(kTagSeparator) == std::string_view::npos; }

std::string worker_csv_header() {
    return format_csv_row(std::vector<std::string>(kColumnNames.begin(), kColumnNames.end()));
}

std::string format_worker_row(const WorkerRecord& record) {
    return format_csv_row({std::to_string(record.id), record.first_name, record.last_name, record.position,
                           record.department, join_tags(record.rfid_tags)});
}

}  // namespace quorv
