#pragma once

#include "common/result.h"
#include "db/db_ui_sink.h"
#include "db/db_worker_state.h"
#include "records/card_row.h"
#include "records/records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How the database worker re-reads its lists and hands results to the user interface.
namespace quorv::db {

struct SnapshotLists {
    std::vector<Worker> workers;
    std::vector<CardRow> cards;
    std::vector<Event> events;
};

// Migrates WiFi-variant model numbers, reads workers, tags and events and drops the inconsistent
// events; the first error ends the reload and nothing of it is returned.
Result<SnapshotLists> reload_snapshot(Database& conn);

// The connection's current data version; an error when the file could not be read.
Result<DataVersion> read_data_version(Database& conn);

// Makes `list` the state's events; the list it replaces is kept as the spare.
void replace_events(DbWorkerState& state, std::shared_ptr<std::vector<Event>> list);

// A writable copy of the state's events, written over the spare when nothing else holds it.
std::shared_ptr<std::vector<Event>> copy_of_events(DbWorkerState& state);

// Re-reads the three lists into the state and notes the data version they were read from; events
// equal to the last ones keep their list object. On an error keeps the old lists and returns it. A
// command that replaces the connection or the file calls it (or clears `lists_version`) so the
// lists are not taken for unchanged.
Status reload_lists(DbWorkerState& state);

// As reload_lists, but skips the reading when nothing changed since the lists were read.
Status reload_lists_if_changed(DbWorkerState& state);

// reload_lists, logging an error as "Błąd odczytu bazy danych: ".
void refresh_lists(DbWorkerState& state);

// Whether a change failed because another program holds the file: it changed nothing, and every
// read now would wait out the whole wait as well, so the lists are not read again after it.
bool refused_by_held_file(const Status& change);

// Re-reads the display names in the state's name order; when they cannot be read, keeps the old
// ones and returns the error.
Status read_names(DbWorkerState& state);
// read_names, its error logged where it was met.
void refresh_names(DbWorkerState& state);

// A list length as the 32-bit count the user interface shows (capped at the largest such count).
std::int32_t count32(std::size_t size);

// The error a command returns when the UI can no longer take a post.
Status posted(bool accepted);

// Tells the user that `change` (about `subject`) was not stored because of `error`; an error only
// when the UI can no longer take the post.
Status told_not_stored(DbWorkerState& state, Change change, std::string subject, const Error& error);
// told_not_stored, then `error` itself for the worker loop to log.
Status failed_and_told(DbWorkerState& state, Change change, std::string subject, const Error& error);
// Logs that one of the program's own rules refused `change` ("Odrzucono <what> <subject>: <why>",
// `what` in the log's words; an empty subject is left out) and tells the user; an error only when the
// UI can no longer take the post.
Status refused_and_told(DbWorkerState& state, Change change, std::string_view what, std::string subject,
                        Refusal refusal);

// Reads the workers, tags and names in the state's name order and which tags events carry.
Result<DbWorkersAndTags> read_workers_and_tags(DbWorkerState& state);

// Posts copies of the state's names, workers and tags with its (shared, unchanging) event list.
Status push_snapshot(DbWorkerState& state);

// Posts the recorder rows.
Status push_devices(DbUiSink& ui, std::vector<DeviceRow> rows);

// Reads the recorder rows and posts them; a read error is returned, a failed post only when
// `post_failure_is_error` is set.
Status reload_and_push_devices(DbWorkerState& state, bool post_failure_is_error);

}  // namespace quorv::db
