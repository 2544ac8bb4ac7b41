#pragma once

#include "db/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorv::db::test {

// Writes a database file from SQL text, as an older program version could have left it.
inline void write_fixture(const std::filesystem::path& file, const std::string& sql) {
    auto db = Database::open(file);
    ASSERT_TRUE(db.ok()) << db.error().message;
    auto status = db->exec(sql);
    ASSERT_TRUE(status.ok()) << status.error().message;
}

// The first column of every row, as text ("" for NULL).
inline std::vector<std::string> column(Database& db, const std::string& sql) {
    std::vector<std::string> values;
    auto select = db.prepare(sql);
    EXPECT_TRUE(select.ok()) << (select ? "" : select.error().message);
    if (!select) return values;
    for (auto row = select->step(); row && *row; row = select->step()) values.push_back(select->text(0));
    return values;
}

inline std::int64_t number(Database& db, const std::string& sql) {
    auto values = column(db, sql);
    return values.empty() ? -1 : std::stoll(values.front());
}

}  // namespace quorv::db::test
