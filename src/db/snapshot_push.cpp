/*
 * Re-reads the database worker's lists into its state and posts results and failures to the user
 * interface. A reload takes the data version first, reads the lists, then stores both, so a later
 * check can skip the reading while the version is unchanged. Event lists are shared with posted
 * snapshots and therefore replaced as whole objects: copy_of_events gives a list to write,
 * replace_events makes it current.
 */
#include "db/snapshot_push.h"

#include "common/log.h"
#include "db/held_devices.h"
#include "db/reload_repairs.h"
#include "db/run_statement.h"
#include "db/snapshot_queries.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace quorv::db {

Result<SnapshotLists> reload_snapshot(Database& conn) {
    // Runs before the events are read, because they carry the model numbers of their recorders.
    migrate_wifi_variant_model_numbers(conn);
    auto workers = load_workers(conn);
    if (!workers) return workers.error();
    auto cards = load_cards(conn);
    if (!cards) return cards.error();
    auto events = load_events(conn);
    if (!events) return events.error();
    if (auto cleaned = cleanup_inconsistent_events(conn, *events); !cleaned) return cleaned.error();
    return SnapshotLists{std::move(*workers), std::move(*cards), std::move(*events)};
}

// The parts cover different changes: data_version moves when another connection commits, the total
// change count when this connection changes rows, schema_version when the schema changes. The
// handle is included because the first two have meaning only within one connection.
Result<DataVersion> read_data_version(Database& conn) {
    auto data_version = query_int64(conn, "PRAGMA data_version");
    if (!data_version) return data_version.error();
    auto schema_version = query_int64(conn, "PRAGMA schema_version");
    if (!schema_version) return schema_version.error();
    return DataVersion{conn.handle(), sqlite3_total_changes64(conn.handle()), data_version->value_or(-1),
                       schema_version->value_or(-1)};
}

void replace_events(DbWorkerState& state, std::shared_ptr<std::vector<Event>> list) {
    state.events = list;
    // With A as current and B passed in, B becomes current, A the spare, and the former spare
    // loses this reference. `events` already points to B, so the spare can become A's only holder
    // once posted snapshots let go.
    state.event_lists.spare = std::exchange(state.event_lists.current, std::move(list));
}

std::shared_ptr<std::vector<Event>> copy_of_events(DbWorkerState& state) {
    auto& spare = state.event_lists.spare;
    // A count of one means the spare is the only holder, so no posted snapshot can still be
    // reading the list.
    if (spare && spare.use_count() == 1) {
        // The other holders only read it; their last release comes before the writing here.
        std::atomic_thread_fence(std::memory_order_acquire);
        auto list = std::exchange(spare, nullptr);
        *list = *state.events;
        return list;
    }
    return std::make_shared<std::vector<Event>>(*state.events);
}

Status reload_lists(DbWorkerState& state) {
    // Taken before reading, so a change committed meanwhile makes the next check read again.
    auto version = read_data_version(state.conn);
    // A file another program holds would refuse every read after it too, each after the wait.
    if (!version && is_busy(version.error())) return version.error();
    auto lists = reload_snapshot(state.conn);
    if (!lists) return lists.error();
    state.workers = std::move(lists->workers);
    state.cards = std::move(lists->cards);
    ++state.lists_read;
    // An equal list stays the same object, which tells the user interface that it has not changed.
    if (lists->events != *state.events) replace_events(state, std::make_shared<std::vector<Event>>(std::move(lists->events)));
    // Without a version the next check reads again.
    state.lists_version = version ? std::optional(*version) : std::nullopt;
    // The recorder rows follow the same contents; rows that cannot be read are not held.
    static_cast<void>(read_devices(state, false));
    return {};
}

Status reload_lists_if_changed(DbWorkerState& state) {
    if (state.lists_version) {
        auto version = read_data_version(state.conn);
        if (!version && is_busy(version.error())) return version.error();
        if (version && *version == *state.lists_version) return {};
    }
    // Reached when no version is noted, when it differs, or when it could not be read for a reason
    // other than a held file. A reload that itself deleted events raises the change count after
    // its version was taken, so the next check reads once more.
    return reload_lists(state);
}

void refresh_lists(DbWorkerState& state) {
    if (auto reloaded = reload_lists(state); !reloaded)
        log::error("Błąd odczytu bazy danych: " + reloaded.error().message);
}

bool refused_by_held_file(const Status& change) { return !change && is_busy(change.error()); }

Status read_names(DbWorkerState& state) {
    // list_names also succeeds with a partial list when reading breaks off after the first row,
    // and that list replaces the old names.
    auto names = list_names(state.conn, state.name_order);
    if (!names) return names.error();
    state.names = std::move(*names);
    return {};
}

void refresh_names(DbWorkerState& state) { static_cast<void>(read_names(state)); }

std::int32_t count32(std::size_t size) {
    // The cap comes before the cast: 3,000,000,000 gives 2,147,483,647 and not a negative number.
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

Status posted(bool accepted) {
    if (accepted) return {};
    return Error{"the user interface's event loop has ended"};
}

Status told_not_stored(DbWorkerState& state, Change change, std::string subject, const Error& error) {
    return posted(state.ui->change_not_stored(change, std::move(subject), store_failure(error)));
}

Status failed_and_told(DbWorkerState& state, Change change, std::string subject, const Error& error) {
    // When the post fails too, its error is returned in place of `error`.
    if (auto told = told_not_stored(state, change, std::move(subject), error); !told) return told;
    return error;
}

Status refused_and_told(DbWorkerState& state, Change change, std::string_view what, std::string subject,
                        Refusal refusal) {
    log::error("Odrzucono " + std::string(what) + (subject.empty() ? "" : " " + subject) + ": " +
               refusal_message(refusal));
    // The refusal is already logged, so a delivered post counts as success. `subject` is moved
    // only now, after the log line has used it.
    return posted(state.ui->change_not_stored(change, std::move(subject), store_failure(refusal)));
}

Result<DbWorkersAndTags> read_workers_and_tags(DbWorkerState& state) {
    auto workers = load_workers(state.conn);
    if (!workers) return workers.error();
    auto cards = load_cards(state.conn);
    if (!cards) return cards.error();
    auto tags_with_events = load_tags_with_events(state.conn);
    if (!tags_with_events) return tags_with_events.error();
    auto names = list_names(state.conn, state.name_order);
    // Names that could not be read become an empty list without failing the rest; list_names has
    // already logged the error.
    return DbWorkersAndTags{names ? std::move(*names) : std::vector<std::string>{}, std::move(*workers),
                            std::move(*cards), std::move(*tags_with_events), state.name_order,
                            ++state.lists_read};
}

// The posted event list is the state's own object, so later changes must go through copy_of_events
// and not write to it.
Status push_snapshot(DbWorkerState& state) {
    return posted(
        state.ui->snapshot(DbSnapshot{state.names, state.workers, state.cards, state.events, state.name_order,
                                      state.lists_read}));
}

Status push_devices(DbUiSink& ui, std::vector<DeviceRow> rows) { return posted(ui.devices(std::move(rows))); }

Status reload_and_push_devices(DbWorkerState& state, bool post_failure_is_error) {
    auto rows = read_devices(state);
    if (!rows) return rows.error();
    Status pushed = push_devices(*state.ui, std::move(*rows));
    if (post_failure_is_error) return pushed;
    return {};
}

}  // namespace quorv::db
