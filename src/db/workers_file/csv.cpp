/*
 * Reads and writes the comma-separated text of the workers files. read_csv_records walks the bytes
 * once, gathering characters into a field and fields into a record, and counts lines on the way so
 * that errors can name where a record starts. format_csv_row goes the other way and quotes only
 * the fields that need it.
 */
#include "db/workers_file/csv.h"

namespace quorv {

namespace {

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

bool needs_quotes(const std::string& field) { return field.find_first_of(",\"\n\r") != std::string::npos; }

}  // namespace

std::vector<CsvRecord> read_csv_records(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    bool in_quotes = false;
    bool record_started = false;
    std::size_t line = 1;

    auto end_record = [&] {
        if (record_started) {
            record.fields.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record = CsvRecord{};
        field.clear();
        record_started = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!record_started) {
            if (is_line_break(c)) {  // blank line
                // A blank "\r\n" counts as one line: the '\r' is passed over and the '\n' adds it.
                if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n') ++line;
                continue;
            }
            record_started = true;
            record.line = line;
        }
        if (in_quotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                field.push_back(c);
            }
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only while the field is empty; in a"b it stays a plain
            // character.
            in_quotes = true;
        } else if (c == ',') {
            record.fields.push_back(std::move(field));
            field.clear();
        } else if (is_line_break(c)) {
            // Takes "\r\n" as one break; otherwise the '\n' would be counted again as a blank
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            end_record();
        } else {
            field.push_back(c);
        }
    }
    // Stores a last record without a line break after it. After a final break no record has
    // started, so nothing is added.
    end_record();
    return records;
}

std::string format_csv_row(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row.push_back(',');
        const std::string& field = fields[i];
        if (!needs_quotes(field)) {
            row += field;
            continue;
        }
        row.push_back('"');
        for (char c : field) {
            if (c == '"') row.push_back('"');
            row.push_back(c);
        }
        row.push_back('"');
    }
    row.push_back('\n');
    return row;
}

}  // namespace quorv
