#pragma once

#include "db/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorv::test {

// A file an older version left while it rebuilt its `cards` table, or one that only borrows the
// letters of the rebuild's temporary name.
struct OlderCardsFile {
    const char* what;
    std::string sql;
    // What the first opening logs ("[LEVEL] message"; "{copy}" stands for the copy written first).
    std::vector<std::string> first_opening;
    // The definitions of the user's own objects, by name, once the file is opened.
    std::vector<std::string> own_objects;
};

namespace older_cards {

// An older version's file with rows, a table of the user's own that refers to the tags with a
// trigger on it, a view of the tags, and the older version's index of the tokens.
inline const std::string kBefore = R"(
    CREATE TABLE workers (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
        position TEXT, department TEXT, password TEXT, UNIQUE(first_name, last_name, position, department));
    CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, worker_id INTEGER);
    CREATE INDEX idx_cards_token ON cards (token);
    CREATE TABLE devices (id INTEGER PRIMARY KEY AUTOINCREMENT, mac TEXT NOT NULL UNIQUE, alias TEXT,
        server_auth TEXT, model_number INTEGER, connection INTEGER);
    CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, card_id INTEGER, worker_id INTEGER, device_id INTEGER,
        occurred_at TEXT NOT NULL, event_type TEXT NOT NULL, event_marker TEXT, event_source TEXT,
        based_on_event_id INTEGER,
        FOREIGN KEY (card_id) REFERENCES cards (id) ON DELETE CASCADE,
        FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE CASCADE,
        FOREIGN KEY (device_id) REFERENCES devices (id) ON DELETE CASCADE);
    CREATE TABLE card_notes (card_id INTEGER REFERENCES cards (id), note TEXT);
    CREATE TRIGGER card_notes_need_card BEFORE INSERT ON card_notes
        WHEN NOT EXISTS (SELECT 1 FROM cards WHERE id = new.card_id) BEGIN SELECT RAISE(ABORT, 'brak karty'); END;
    CREATE VIEW card_tokens AS SELECT token FROM cards;
    INSERT INTO workers (id, first_name, last_name, position, department) VALUES
        (1, 'Anna', 'Kowalska', 'Księgowa', 'Biuro'), (2, 'Piotr', 'Zieliński', NULL, NULL);
    INSERT INTO cards (id, token, worker_id) VALUES (1, '0012345678', 1), (2, '0087654321', 2), (3, '0055555555', NULL);
    INSERT INTO devices (id, mac, alias, model_number, connection) VALUES (1, 'AA:BB:CC:DD:EE:07', 'Brama', 513, 2);
    INSERT INTO events (id, card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
        (1, 1, 1, '2024-03-04T07:00:00Z', 'RFID', 'Start', 'USB'),
        (2, 1, 1, '2024-03-04T15:00:00Z', 'RFID', 'Stop', 'USB'),
        (3, 2, NULL, '2024-03-04T08:00:00Z', 'RFID', 'Start', 'APP');
    INSERT INTO card_notes (card_id, note) VALUES (2, 'zapasowa');
)";

// The older version's rebuild of `cards`: the rename rewrites every reference to the table, the new
// table is filled; its DROP TABLE of the old one never ran.
inline const std::string kRebuildWithoutDrop = R"(
    ALTER TABLE cards RENAME TO _cards_old;
    CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER,
        FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL);
    INSERT INTO cards (id, token, worker_id) SELECT id, token, worker_id FROM _cards_old;
)";

// The same rebuild stopped once the new table was made: the tags are all in the old one.
inline const std::string kRebuildWithoutCopy = R"(
    ALTER TABLE cards RENAME TO _cards_old;
    CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL UNIQUE, worker_id INTEGER,
        FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL);
)";

// An even older version's rebuild, whose new table had no unique tag numbers, stopped before its
// last tag was copied.
inline const std::string kOlderRebuildWithoutDrop = R"(
    ALTER TABLE cards RENAME TO _cards_old;
    CREATE TABLE cards (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, worker_id INTEGER);
    INSERT INTO cards (id, token, worker_id) SELECT id, token, worker_id FROM _cards_old WHERE id < 3;
)";

// What the opening logs when it finishes such a rebuild, `added` tags of the old table's three
// brought into `cards`.
inline std::vector<std::string> finishes_rebuild(int added) {
    return {"[INFO] Wykryto tabelę _cards_old z niedokończonej przebudowy tabeli cards (wierszy: 3) — dokończenie "
            "przebudowy",
            "[INFO] Kopia zapasowa przed dokończeniem przebudowy tabeli cards: {copy}",
            "[INFO] Dokończono przebudowę tabeli cards: znaczników dodanych z _cards_old: " + std::to_string(added) +
                " (w tym pod nowym id: 0), już obecnych w cards: " + std::to_string(3 - added) +
                ", przepiętych zdarzeń: 0; tabela _cards_old usunięta"};
}

inline const std::string kRebuildsCards = "[INFO] Migracja schematu tabeli cards do postaci kanonicznej";
inline const std::string kRebuildsEvents = "[INFO] Migracja schematu tabeli events do postaci kanonicznej";
inline const std::string kRepairsThree =
    "[INFO] Wykryto 3 obiektów schematu z wiszącym odwołaniem do _cards_old — naprawa";

inline const std::vector<std::string> kRepairedObjects{
    "CREATE TABLE card_notes (card_id INTEGER REFERENCES \"cards\" (id), note TEXT)",
    "CREATE TRIGGER card_notes_need_card BEFORE INSERT ON card_notes\n"
    "        WHEN NOT EXISTS (SELECT 1 FROM \"cards\" WHERE id = new.card_id) BEGIN SELECT RAISE(ABORT, 'brak "
    "karty'); END",
    "CREATE VIEW card_tokens AS SELECT token FROM \"cards\"",
};

inline const std::string kBorrowedNames = R"(
    CREATE TABLE x_cards_old (card_id INTEGER REFERENCES cards (id), note TEXT);
    CREATE VIEW _cards_older AS SELECT note FROM x_cards_old;
    INSERT INTO x_cards_old (card_id, note) VALUES (1, 'stara');
)";

}  // namespace older_cards

// The log lines with the path of the one copy in `folder` in place of "{copy}".
inline std::vector<std::string> with_copy(std::vector<std::string> lines, const std::string& copy) {
    for (auto& line : lines)
        if (const auto at = line.find("{copy}"); at != std::string::npos) line.replace(at, 6, copy);
    return lines;
}

// The lines with the copy found in `folder` in place of {copy}.
inline std::vector<std::string> with_copy_path(std::vector<std::string> lines, const std::filesystem::path& folder) {
    std::string copy = "<no copy>";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("quorv_pre_dedup_")) copy = entry.path().string();
    return with_copy(std::move(lines), copy);
}

// The first one is the file as the user found it: every tag in the old table, the events naming it.
inline const std::vector<OlderCardsFile>& older_cards_files() {
    using namespace older_cards;
    const auto then = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    static const std::vector<OlderCardsFile> files{
        {"the tags left in the old table, the new one empty", kBefore + kRebuildWithoutCopy,
         then(finishes_rebuild(3), {kRebuildsEvents, kRepairsThree}), kRepairedObjects},
        {"the old table kept beside the new one", kBefore + kRebuildWithoutDrop,
         then(finishes_rebuild(0), {kRebuildsEvents, kRepairsThree}), kRepairedObjects},
        {"the old table beside an older new one, a tag short", kBefore + kOlderRebuildWithoutDrop,
         then(finishes_rebuild(1), {kRebuildsCards, kRebuildsEvents, kRepairsThree}), kRepairedObjects},
        {"only the references to the old table left", kBefore + kRebuildWithoutDrop + "DROP TABLE _cards_old;",
         {kRebuildsEvents, kRepairsThree}, kRepairedObjects},
        {"names that only contain the old table's name",
         kBefore + kBorrowedNames,
         {kRebuildsCards},
         {"CREATE VIEW _cards_older AS SELECT note FROM x_cards_old",
          "CREATE TABLE card_notes (card_id INTEGER REFERENCES cards (id), note TEXT)",
          "CREATE TRIGGER card_notes_need_card BEFORE INSERT ON card_notes\n"
          "        WHEN NOT EXISTS (SELECT 1 FROM cards WHERE id = new.card_id) BEGIN SELECT RAISE(ABORT, 'brak "
          "karty'); END",
          "CREATE VIEW card_tokens AS SELECT token FROM cards",
          "CREATE TABLE x_cards_old (card_id INTEGER REFERENCES cards (id), note TEXT)"}},
    };
    return files;
}

// Every row of a query, its columns joined by "|" (NULL as "NULL"); the error as the one row when
// the query fails.
inline std::vector<std::string> query_rows(db::Database& db, const std::string& sql) {
    auto query = db.prepare(sql);
    if (!query) return {"error: " + query.error().message};
    std::vector<std::string> rows;
    for (auto row = query->step(); row; row = query->step()) {
        if (!*row) return rows;
        std::string line;
        for (int c = 0; c < query->column_count(); ++c)
            line += (c ? "|" : "") + (query->is_null(c) ? std::string("NULL") : query->text(c));
        rows.push_back(line);
    }
    return {"error: " + db.last_error()};
}

// The older version's table `_cards_old` as it stands: its objects' definitions, then its rows;
// empty when the file has no such table.
inline std::vector<std::string> old_cards_table(db::Database& db) {
    auto rows = query_rows(db, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = '_cards_old' ORDER BY name");
    if (rows.empty()) return rows;
    for (auto& row : query_rows(db, "SELECT id, token, worker_id FROM _cards_old ORDER BY id")) rows.push_back(row);
    return rows;
}

// An older file once the program opened it: sound to SQLite, the rows kept, the events and the
// user's objects naming `cards`, and the old table gone, the one copy in `folder` holding it as it
// was (`old_table`, read before the opening); no copy when there was no old table.
inline void expect_opened_older_file(db::Database& db, const OlderCardsFile& file,
                                     const std::vector<std::string>& old_table, const std::filesystem::path& folder) {
    using Rows = std::vector<std::string>;
    ASSERT_EQ(query_rows(db, "PRAGMA integrity_check"), Rows{"ok"});
    for (const char* table : {"workers", "cards", "devices", "events", "card_notes"})
        EXPECT_EQ(query_rows(db, std::string("PRAGMA foreign_key_check(") + table + ")"), Rows{}) << table;
    EXPECT_EQ(query_rows(db, "SELECT \"from\", \"table\" FROM pragma_foreign_key_list('events') ORDER BY \"from\""),
              (Rows{"card_id|cards", "device_id|devices", "worker_id|workers"}));
    EXPECT_EQ(query_rows(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND tbl_name NOT IN "
                             "('workers', 'cards', 'devices', 'events', 'sqlite_sequence') ORDER BY name"),
              file.own_objects);
    EXPECT_EQ(query_rows(db, "SELECT id, first_name, last_name FROM workers ORDER BY id"),
              (Rows{"1|Anna|Kowalska", "2|Piotr|Zieliński"}));
    EXPECT_EQ(query_rows(db, "SELECT id, token, worker_id FROM cards ORDER BY id"),
              (Rows{"1|0012345678|1", "2|0087654321|2", "3|0055555555|NULL"}));
    EXPECT_EQ(query_rows(db, "SELECT e.id, e.card_id, c.token, e.device_id, e.occurred_at, e.event_marker FROM events e "
                             "LEFT JOIN cards c ON c.id = e.card_id ORDER BY e.id"),
              (Rows{"1|1|0012345678|1|2024-03-04T07:00:00Z|Start", "2|1|0012345678|1|2024-03-04T15:00:00Z|Stop",
                    "3|2|0087654321|NULL|2024-03-04T08:00:00Z|Start"}));
    EXPECT_EQ(query_rows(db, "SELECT token FROM card_tokens ORDER BY token"),
              (Rows{"0012345678", "0055555555", "0087654321"}));
    EXPECT_EQ(old_cards_table(db), Rows{});
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("quorv_pre_dedup_")) copies.push_back(entry.path());
    if (old_table.empty()) {
        EXPECT_EQ(copies.size(), 0u);
        return;
    }
    ASSERT_EQ(copies.size(), 1u);
    auto copy = db::Database::open_read_only(copies.front());
    ASSERT_TRUE(copy.ok()) << copy.error().message;
    EXPECT_EQ(old_cards_table(*copy), old_table);
}

}  // namespace quorv::test
