/*
 * Creates the program's database under a given folder and fills it with a small linked set of rows
 * for tests that need known data. It opens the file through the program's own database code, then
 * inserts everything in one call. A failure is a fatal gtest one, which ends only this function,
 * so callers must check for it themselves.
 */
#pragma once

#include "db/open_database.h"
#include "db/schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorv::test {

// Three workers, three tags (one without a worker), two recorders and three events of `day`
// (YYYY-MM-DD) from the model-512 recorder: one per tag.
inline void write_fixture_database(const std::filesystem::path& documents, const std::string& day) {
    std::filesystem::create_directories(documents / "Brannomark");
    auto conn = db::open_database(db::database_path(documents));
    ASSERT_TRUE(conn.ok());
    // Later rows refer to earlier ones by ids 1 to 3, so the tables must start empty and the order
    // must stay.
    const std::string sql =
        "INSERT INTO workers (first_name, last_name, position, department) VALUES "
        "('Anna', 'Nowak', 'Kierownik', 'Produkcja'), ('Jan', 'Kowalski', 'Magazynier', 'Magazyn'), "
        "('Ewa', 'Lis', 'Księgowa', 'Biuro');"
        "INSERT INTO cards (token, worker_id) VALUES ('00AABBCC01', 1), ('00AABBCC02', 2), ('00AABBCC09', NULL);"
        "INSERT INTO devices (mac, alias, model_number, connection) VALUES "
        "('AA:BB:CC:DD:EE:01', 'Hala', 512, 2), ('AA:BB:CC:DD:EE:02', NULL, 513, 3);"
        "INSERT INTO events (card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES "
        "(1, 1, 1, '" + day + "T07:00:00Z', 'RFID', 'NA', 'USB'), "
        "(2, 2, 1, '" + day + "T07:05:00Z', 'RFID', 'NA', 'USB'), "
        "(3, NULL, 1, '" + day + "T08:00:00Z', 'RFID', 'NA', 'USB');";
    auto done = conn->exec(sql);
    ASSERT_TRUE(done.ok()) << done.error().message;
}

}  // namespace quorv::test
