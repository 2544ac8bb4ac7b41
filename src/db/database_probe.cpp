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

struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Query = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kTablesSql = "SELECT name, sql FROM sqlite_master WHERE type = 'table'";
// Every file the program writes holds these three tables.
constexpr std::string_view kAlwaysWritten[] = {"workers", "cards", "events"};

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

// Whether a table of the program's name has the columns a row cannot be kept without. Others the
// opening adds (an older version's table lacks them) or leaves behind (a newer version's).
bool has_program_columns(const TableSchema& table, const std::set<std::string>& columns) {
    const auto present = [&](std::string_view column) { return columns.contains(std::string(column)); };
    return std::all_of(table.required.begin(), table.required.end(), present);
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
    const auto holds = [&](std::string_view name) {
        return std::any_of(found.begin(), found.end(), [&](const auto& table) { return table.second->name == name; });
    };
    const bool all_written = std::ranges::all_of(kAlwaysWritten, holds);
    tables = found.empty() ? ProgramTables::none : all_written ? ProgramTables::ours : ProgramTables::foreign;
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

bool left_to_normal_opening(const Error& error) {
    const int primary = error.library_code & 0xff;
    return is_busy(error) || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

// The first line of what the check found, without the line before it that names the schema.
std::string first_finding(std::string_view found) {
    if (const auto end = found.find('\n'); found.starts_with("*** ") && end != std::string_view::npos)
        found.remove_prefix(end + 1);
    return std::string(found.substr(0, found.find('\n')));
}

}  // namespace

std::optional<Error> probe_database(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    auto db = Database::open_read_only(file);
    if (!db) return std::nullopt;  // the normal opening tells why
    db->wait_for_held_file(false);
    auto tables = read_program_tables(*db);
    if (tables || left_to_normal_opening(tables.error())) return std::nullopt;
    return tables.error();
}

Result<ProgramTables> read_program_tables(Database& db) {
    ProgramTables tables = ProgramTables::none;
    if (auto failure = read_tables(db.handle(), tables))
        return Error{.message = *failure, .library_code = sqlite3_extended_errcode(db.handle())};
    return tables;
}

std::optional<std::string> check_every_page(Database& db) {
    std::optional<std::string> found;
    // The first finding is enough to refuse the file: the check stops there.
    auto failure = read_all(db.handle(), "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
        if (!found) found = text_of(row, 0);
    });
    if (failure) return failure;
    if (found == "ok") return std::nullopt;
    return first_finding(found.value_or(""));
}

}  // namespace quorv::db
