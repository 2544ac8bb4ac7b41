#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorv::db {

// Prepares and runs one statement with its parameters (?1, ?2, ... in order); returns the number of
// rows it changed.
template <typename... Args>
Result<std::int64_t> execute(Database& conn, std::string_view sql, const Args&... values) {
    auto stmt = conn.prepare(sql);
    if (!stmt) return stmt.error();
    if (auto bound = stmt->bind_all(values...); !bound) return bound.error();
    if (auto done = stmt->run(); !done) return done.error();
    return conn.changes();
}

// Runs a query with its parameters and returns column 0 of the first row as an integer, or none
// when there is no row (or the value is NULL).
template <typename... Args>
Result<std::optional<std::int64_t>> query_int64(Database& conn, std::string_view sql, const Args&... values) {
    auto stmt = conn.prepare(sql);
    if (!stmt) return stmt.error();
    if (auto bound = stmt->bind_all(values...); !bound) return bound.error();
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) return std::optional<std::int64_t>{};
    return stmt->optional_int64(0);
}

}  // namespace quorv::db
