#include "db/database_probe.h"

#include <sqlite3.h>

#include <memory>
#include <set>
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

// Steps through every row, reading each column in full (overflow pages too).
std::optional<std::string> read_all(sqlite3* db, const std::string& sql, std::set<std::string>* first_column) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    Query query(raw);
    const int columns = sqlite3_column_count(raw);
    for (;;) {
        const int code = sqlite3_step(raw);
        if (code == SQLITE_DONE) return std::nullopt;
        if (code != SQLITE_ROW) return sqlite3_errmsg(db);
        for (int i = 0; i < columns; ++i) (void)sqlite3_column_bytes(raw, i);
        if (first_column) {
            const auto* text = sqlite3_column_text(raw, 0);
            if (text) first_column->insert(reinterpret_cast<const char*>(text));
        }
    }
}

// What a read-only connection cannot get past but the normal opening can: a journal left by a
// cut-off write that must be rolled back, a WAL file, a lock held by another connection.
bool left_to_normal_opening(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

std::optional<std::string> probe_database(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;

    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) return std::nullopt;  // the normal opening tells why

    std::set<std::string> tables;
    auto failed = read_all(raw, "SELECT name, sql FROM sqlite_master WHERE type = 'table'", &tables);
    for (auto table = std::begin(kTables); !failed && table != std::end(kTables); ++table) {
        if (tables.contains(std::string(*table)))
            failed = read_all(raw, "SELECT * FROM \"" + std::string(*table) + "\"", nullptr);
    }
    if (failed && !left_to_normal_opening(raw)) return failed;
    return std::nullopt;
}

}  // namespace quorv::db
