/*
 * Creates a real SQLite file with the schema in a temporary folder, and turns database contents
 * into text or bytes so that two states can be compared. LiveDatabase does its whole setup while
 * its members are initialised; sample rows come only on request. The dump helpers work on an open
 * connection or on a file they open themselves.
 */
#pragma once

#include "db/schema.h"
#include "db/sqlite.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorv::test {

// A Documents folder in a temp folder with Brannomark/quorv.db holding the schema and a few rows.
struct LiveDatabase {
    // Members are initialised in this order, each from the one above it, so the order must stay.
    // Destruction runs backwards and closes db before dir goes.
    TempDir dir;
    std::filesystem::path documents = dir / "Documents";
    std::filesystem::path file = db::database_path(documents);
    db::Database db = open_with_schema(file);

    static db::Database open_with_schema(const std::filesystem::path& file) {
        // SQLite creates a missing file but not a missing folder.
        std::filesystem::create_directories(file.parent_path());
        auto opened = db::Database::open(file);
        EXPECT_TRUE(opened.ok());
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        for (const auto& sql : db::create_schema()) EXPECT_TRUE(opened->exec(sql).ok());
        EXPECT_TRUE(opened->exec(db::create_event_indexes_batch()).ok());
        return std::move(opened).value();
    }

    void add_sample_rows() {
        // The cards and events name ids 1 and 2 directly, so the tables must be empty beforehand.
        ASSERT_TRUE(db.exec("INSERT INTO workers (first_name, last_name, position, department, password) VALUES "
                            "('Grzegorz', 'Brzęczyszczykiewicz', 'Magazynier', 'Logistyka', 'sekret-hasla'),"
                            "('Agnieszka', 'Wróblewska', 'Księgowa', 'Biuro', NULL);"
                            "INSERT INTO cards (token, worker_id) VALUES ('0001234567', 1), ('0007654321', 2);"
                            "INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES "
                            "('AA:BB:CC:DD:EE:01', 'Brama', 'tajny-token-serwera', 513, 3);"
                            "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, "
                            "event_source) VALUES "
                            "(1, 1, '2026-03-02T07:00:00Z', 'RFID', 'Start', 'USB'),"
                            "(1, 1, '2026-03-02T15:00:00Z', 'RFID', 'Stop', 'USB'),"
                            "(2, NULL, '2026-03-02T08:00:00Z', 'RFID', 'Start', 'APP')")
                        .ok());
    }
};

// Every row of the four tables as text, for comparing two databases.
inline std::string dump_rows(db::Database& db) {
    std::string out;
    for (const char* sql : {"SELECT id, first_name, last_name, position, department, password FROM workers ORDER BY id",
                            "SELECT id, token, worker_id FROM cards ORDER BY id",
                            "SELECT id, mac, alias, server_auth, model_number, connection FROM devices ORDER BY id",
                            "SELECT id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, "
                            "event_source, based_on_event_id FROM events ORDER BY id"}) {
        auto query = db.prepare(sql);
        EXPECT_TRUE(query.ok()) << sql;
        // A table that cannot be read also leaves out its "--" line.
        if (!query) continue;
        while (query->step().value()) {
            // NULL is spelled out, so it differs from empty text; a card row reads
            // 1|0001234567|1|.
            for (int c = 0; c < query->column_count(); ++c)
                out += (query->is_null(c) ? std::string("NULL") : query->text(c)) + "|";
            out += "\n";
        }
        out += "--\n";
    }
    return out;
}

inline std::string dump_rows(const std::filesystem::path& file) {
    auto opened = db::Database::open(file);
    EXPECT_TRUE(opened.ok());
    return opened ? dump_rows(*opened) : std::string{};
}

// A file that cannot be opened gives an empty string.
inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace quorv::test
