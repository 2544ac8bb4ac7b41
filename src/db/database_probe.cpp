#include "db/database_probe.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>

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

constexpr std::string_view kTables[] = {"workers", "cards", "devices", "events"};
constexpr const char* kTablesSql = "SELECT name, sql FROM sqlite_master WHERE type = 'table'";

bool is_program_table(std::string_view name) { return std::find(std::begin(kTables), std::end(kTables), name) != std::end(kTables); }

// Steps through every row, reading each column in full (overflow pages too); the program's table
// names met in the first column go into `tables`.
std::optional<std::string> read_all(sqlite3* db, const std::string& sql, std::set<std::string>* tables) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    Query query(raw);
    const int columns = sqlite3_column_count(raw);
    for (;;) {
        const int code = sqlite3_step(raw);
        if (code == SQLITE_DONE) return std::nullopt;
        if (code != SQLITE_ROW) return sqlite3_errmsg(db);
        for (int i = 0; i < columns; ++i) (void)sqlite3_column_bytes(raw, i);
        if (tables) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            if (text && is_program_table(text)) tables->insert(text);
        }
    }
}

bool left_to_normal_opening(int code) {
    code &= 0xff;
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

FileReading read_database_file(const std::filesystem::path& file) {
    FileReading reading;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) return reading;
    reading.opened = true;
    reading.failure = read_all(raw, kTablesSql, &reading.tables);
    for (auto table = reading.tables.begin(); !reading.failure && table != reading.tables.end(); ++table)
        reading.failure = read_all(raw, "SELECT * FROM \"" + *table + "\"", nullptr);
    if (reading.failure) reading.left_to_normal_opening = left_to_normal_opening(sqlite3_extended_errcode(raw));
    return reading;
}

std::optional<std::string> probe_database(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    const FileReading reading = read_database_file(file);
    if (!reading.opened || reading.left_to_normal_opening) return std::nullopt;  // the normal opening tells why
    return reading.failure;
}

Result<bool> holds_program_tables(Database& db) {
    auto select = db.prepare(kTablesSql);
    if (!select) return select.error();
    for (;;) {
        auto row = select->step();
        if (!row) return row.error();
        if (!*row) return false;
        if (is_program_table(select->text(0))) return true;
    }
}

}  // namespace quorv::db
