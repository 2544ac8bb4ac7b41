/*
 * Builds one SQL script that fills the tables in a single transaction, with recursive counters
 * generating the rows. Cards and events refer to their parents by computed ids, so the tables must
 * start empty and number their rows from 1.
 */
#pragma once

#include <string>

// The benchmarks' database: 50 workers, 100 tags, two recorders of each model and `events` USB
// events five minutes apart from 1 January 2015, a quarter of them of each recorder.
namespace quorv::bench {

inline constexpr int kWorkers = 50;
// Twice kWorkers, so the modulo in the script gives each worker two cards.
inline constexpr int kTags = 100;

// Event i = 1 gets card 2, device 2, the time 2015-01-01T00:05:00Z and the marker Stop; i = 2
// falls on device 3, a 512, and gets NA. The counter emits 1 before testing its limit, so even 0
// events would insert one row.
inline std::string bench_data_sql(int events) {
    return "BEGIN;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kWorkers) + ")"
           " INSERT INTO workers (first_name, last_name, position, department)"
           " SELECT 'Imię' || i, 'Nazwisko' || i, 'Stanowisko', 'Dział ' || (i % 5) FROM n;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kTags) + ")"
           " INSERT INTO cards (token, worker_id) SELECT printf('%010d', 1000000 + i), 1 + (i % " +
           std::to_string(kWorkers) + ") FROM n;"
           "INSERT INTO devices (mac, alias, model_number, connection) VALUES"
           " ('AA:00:00:00:00:01', 'Hala', 513, 2), ('AA:00:00:00:00:02', '', 513, 3),"
           " ('AA:00:00:00:00:03', 'Biuro', 512, 1), ('AA:00:00:00:00:04', NULL, 512, 2);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(events) + ")"
           " INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source)"
           " SELECT 1 + (i % " + std::to_string(kTags) + "), 1 + (i % 4),"
           " strftime('%Y-%m-%dT%H:%M:%SZ', '2015-01-01', '+' || (i * 300) || ' seconds'), 'RFID',"
           " CASE WHEN i % 4 < 2 THEN (CASE i % 3 WHEN 0 THEN 'Start' WHEN 1 THEN 'Stop' ELSE 'Break' END) ELSE 'NA' END,"
           " 'USB' FROM n;"
           "COMMIT;";
}

}  // namespace quorv::bench
