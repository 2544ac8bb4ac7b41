#include "db/database_probe.h"

#include "db/schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace quorv::db {
namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Query = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kTablesSql = "SELECT name, sql FROM sqlite_master WHERE type = 'table'";

// Steps through every row, reading each column in full (overflow pages too); each row goes to
// `row` when there is one.
std::optional<std::string> read_all(sqlite3* db, const std::string& sql,
                                    const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    Query query(raw);
    const int columns = sqlite3_column_count(raw);
    for (;;) {
        const int code = sqlite3_step(raw);
        if (code == SQLITE_DONE) return std::nullopt;
        if (code != SQLITE_ROW) return sqlite3_errmsg(db);
        for (int i = 0; i < columns; ++i) (void)sqlite3_column_bytes(raw, i);
        if (row) row(raw);
    }
}

// The text of a row's column, "" for NULL.
std::string text_of(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

// Whether a table of the program's name has the columns this program gives it: each of them one of
// the canonical table's (an older version's table lacks some, and the opening adds them), and none
// missing that a row cannot be kept without.
bool has_program_columns(const TableSchema& table, const std::set<std::string>& columns) {
    const auto canonical = [&](const std::string& column) {
        return std::find(table.columns.begin(), table.columns.end(), column) != table.columns.end();
    };
    const auto present = [&](std::string_view column) { return columns.contains(std::string(column)); };
    return std::all_of(columns.begin(), columns.end(), canonical) &&
           std::all_of(table.required.begin(), table.required.end(), present);
}

// Reads the schema, then the columns and every row of each of the program's tables it names; what
// they are goes into `tables`. SQLite's text where the reading stopped.
std::optional<std::string> read_tables(sqlite3* db, ProgramTables& tables) {
    std::vector<std::pair<std::string, const TableSchema*>> found;  // the stored name, the canonical table
    auto failure = read_all(db, kTablesSql, [&](sqlite3_stmt* row) {
        const std::string name = text_of(row, 0);
        if (const TableSchema* table = find_canonical_table(name_as_compared(name))) found.emplace_back(name, table);
    });
    if (failure) return failure;
    tables = found.empty() ? ProgramTables::none : ProgramTables::ours;
    // The names are the program's own in some case: no quote to double.
    for (const auto& [name, table] : found) {
        std::set<std::string> columns;
        failure = read_all(db, "PRAGMA table_info(\"" + name + "\")",
                           [&](sqlite3_stmt* row) { columns.insert(name_as_compared(text_of(row, 1))); });
        if (failure) return failure;
        if (!has_program_columns(*table, columns)) tables = ProgramTables::foreign;
    }
    for (const auto& [name, table] : found)
        if ((failure = read_all(db, "SELECT * FROM \"" + name + "\""))) return failure;
    return std::nullopt;
}

bool held(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool left_to_normal_opening(int code) {
    return held(code) || (code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN;
}

}  // namespace

FileReading read_database_file(const std::filesystem::path& file) {
    FileReading reading;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) {
        reading.failure = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return reading;
    }
    reading.opened = true;
    reading.failure = read_tables(raw, reading.tables);
    if (reading.failure) {
        reading.left_to_normal_opening = left_to_normal_opening(sqlite3_extended_errcode(raw));
        reading.held = held(sqlite3_extended_errcode(raw));
    }
    return reading;
}

std::optional<std::string> probe_database(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    const FileReading reading = read_database_file(file);
    if (!reading.opened || reading.left_to_normal_opening) return std::nullopt;  // the normal opening tells why
    return reading.failure;
}

Result<ProgramTables> read_program_tables(Database& db) {
    ProgramTables tables = ProgramTables::none;
    if (auto failure = read_tables(db.handle(), tables))
        return Error{.message = *failure, .library_code = sqlite3_extended_errcode(db.handle())};
    return tables;
}

}  // namespace quorv::db
