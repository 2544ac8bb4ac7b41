/*
 * Turns the decoded text of the older workers file into cleaned records and log lines for the rows
 * it refuses. The text is split by the same reader as the CSV file, and the first record serves
 * only to fix how many fields each later one must have.
 */
#include "db/workers_file/legacy.h"

#include "db/workers_file/csv.h"
#include "db/workers_file/text.h"

#include <QChar>

namespace quorv {

namespace {

constexpr std::size_t kNeededFields = 3;

// next_code_point moves `pos` on, so the loop has no step of its own. Whole code points are
// tested, which keeps letters of several bytes: "O'Neil" becomes "ONeil", while "Łoś" stays as it
// is.
std::string keep_only(std::string_view text, std::u32string_view extra) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = next_code_point(text, pos);
        if (QChar::isLetterOrNumber(cp) || extra.find(cp) != std::u32string_view::npos) append_utf8(out, cp);
    }
    return out;
}

}  // namespace

std::string clean_first_name(std::string_view name) { return keep_only(name, U"- "); }

std::string clean_last_name(std::string_view name) { return keep_only(name, U"-. "); }

LegacyWorkers parse_legacy_workers(std::string_view text) {
    LegacyWorkers result;
    const std::vector<CsvRecord> rows = read_csv_records(text);
    if (rows.empty()) return result;
    const std::size_t header_fields = rows.front().fields.size();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRecord& row = rows[r];
        const std::size_t fields = row.fields.size();
        if (fields != header_fields) {
            result.error_lines.push_back("Błąd parsowania rekordu txt: line " + std::to_string(row.line) + ": found " +
                                         std::to_string(fields) + " fields, the header has " +
                                         std::to_string(header_fields));
        } else if (fields < kNeededFields) {
            result.error_lines.push_back("Błędny format rekordu: " + std::to_string(fields) + " kolumn (oczekiwano 3)");
        } else {
            // The tag is passed on as read; workers_file_tag checks it when the record is stored.
            result.records.push_back({clean_first_name(row.fields[0]), clean_last_name(row.fields[1]), row.fields[2]});
        }
    }
    return result;
}

}  // namespace quorv
