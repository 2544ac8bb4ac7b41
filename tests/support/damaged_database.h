#pragma once

#include "db/open_database.h"
#include "db/sqlite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace quorv::test {

// A real quorv.db with a worker, a tag and enough events to fill many pages, then cut to
// `keep_fraction` of its size with a run of random bytes written into what is left: a file a
// failing disk or an interrupted copy could leave.
inline void write_damaged_database(const std::filesystem::path& file, double keep_fraction = 0.6) {
    {
        auto db = db::open_database(file);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->exec("INSERT INTO workers (first_name, last_name, position, department) "
                             "VALUES ('Anna', 'Lis', 'Kadry', 'Biuro');"
                             "INSERT INTO cards (token, worker_id) VALUES ('00AB12CD34', 1);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                             "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
                             "SELECT 1, printf('2026-01-%02dT08:%02d:%02dZ', i % 28 + 1, i / 60 % 60, i % 60), "
                             "'RFID', 'Start', 'USB' FROM n")
                        .ok());
    }
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(static_cast<double>(size) * keep_fraction));
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(size / 3));
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) out.put(static_cast<char>(random()));
}

// Writes over the last bytes of an index's root page in a database file, where a leaf page keeps
// its entries: every table still reads in full, while SQLite's check of every page finds the damage.
// Returns the page's number.
inline std::int64_t damage_index(const std::filesystem::path& file, const std::string& index) {
    std::int64_t page = 0, page_size = 0;
    {
        auto db = db::Database::open_read_only(file);
        EXPECT_TRUE(db.ok());
        if (!db) return 0;
        const auto number = [&](const std::string& sql) -> std::int64_t {
            auto query = db->prepare(sql);
            if (!query) return 0;
            auto row = query->step();
            return row && *row ? query->int64(0) : 0;
        };
        page = number("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = '" + index + "'");
        page_size = number("PRAGMA page_size");
    }
    EXPECT_GT(page, 0) << index;
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(page * page_size - 64));
    for (int i = 0; i < 64; ++i) out.put('\xff');
    return page;
}

}  // namespace quorv::test
