#pragma once

// The floor of a read: a statement stepped with the C API, every column read, no records built.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>

namespace quorv::bench {

inline void bare_select(sqlite3* conn, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                bytes += static_cast<std::size_t>(sqlite3_column_int64(stmt, c) & 1);
            } else {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
}

}  // namespace quorv::bench
