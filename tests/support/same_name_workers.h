#pragma once

// Two workers of one display name, as a workers file or an older database leaves them: Jan Kowalski
// 1 (a storeman) and Jan Kowalski 2 (a driver), each with his own tag and his own day of events on a
// K513 recorder; the first also has one event entered by hand. Three tags have no worker yet.
namespace quorv::test {

inline constexpr const char* kSameNameWorkers =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES"
    " (1, 'Jan', 'Kowalski', 'Magazynier', 'Magazyn'), (2, 'Jan', 'Kowalski', 'Kierowca', 'Transport');"
    "INSERT INTO cards (id, token, worker_id) VALUES"
    " (1, '00000000A1', 1), (2, '00000000B1', 2), (3, '00000000F1', NULL), (4, '00000000F2', NULL),"
    " (5, '00000000F3', NULL);"
    "INSERT INTO devices (id, mac, alias, model_number, connection) VALUES (1, 'AA:00:00:00:00:01', 'Hala', 513, 2);"
    "INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source)"
    " VALUES (1, 1, NULL, 1, '2026-03-02T07:00:00Z', 'RFID', 'Start', 'USB'),"
    " (2, 1, NULL, 1, '2026-03-02T15:00:00Z', 'RFID', 'Stop', 'USB'),"
    " (3, 1, 1, NULL, '2026-03-02T11:00:00Z', 'RFID', 'Break', 'APP'),"
    " (4, 2, NULL, 1, '2026-03-03T08:00:00Z', 'RFID', 'Start', 'USB'),"
    " (5, 2, NULL, 1, '2026-03-03T16:00:00Z', 'RFID', 'Stop', 'USB');";

}  // namespace quorv::test
