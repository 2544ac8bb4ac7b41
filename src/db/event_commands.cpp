#include "common/log.h"
#include "db/command_handlers.h"
#include "db/date_texts.h"
#include "db/event_repairs.h"
#include "db/event_list_patch.h"
#include "db/fetched_events.h"
#include "db/manual_event_sql.h"
#include "db/replaced_lists.h"
#include "db/snapshot_push.h"

#include <algorithm>
#include <string>

// The hand-made event changes and the storing of a recorder's download.
namespace quorv::db {
namespace {

// The lists read again after `change`, then posted.
Status refresh_and_push(DbWorkerState& state, const Status& change = {}) {
    if (!refused_by_held_file(change)) refresh_lists(state);
    return push_snapshot(state);
}

// An event as the user is told of it: its worker's name, when it has one, and its time.
std::string event_subject(const std::string& worker_name, const std::string& occurred_at) {
    const std::string time = event_time_text(occurred_at);
    return worker_name.empty() ? time : worker_name + ", " + time;
}

// The listed event of that id; null when the last reload did not list it.
const Event* listed_event(const DbWorkerState& state, std::int64_t event_id) {
    const auto found = std::find_if(state.events->begin(), state.events->end(),
                                    [&](const Event& event) { return event.id == event_id; });
    return found == state.events->end() ? nullptr : &*found;
}

std::string listed_event_subject(const DbWorkerState& state, const Event* event) {
    if (!event) return {};
    return event_subject(reorder_full_name(event->temp_workerName, state.name_order), event->dateTime);
}

// Makes `change` in one EventChange and commits it with the events `touched` names in what it
// made; once committed, the lists are brought up to date.
template <typename Change, typename Touched>
auto change_events(DbWorkerState& state, Change change, Touched touched) -> decltype(change()) {
    auto transaction = EventChange::begin(state.conn);
    if (!transaction) return transaction.error();
    auto made = change();
    if (!made) return made.error();
    if (auto committed = transaction->commit(state.conn, touched(*made)); !committed) return committed.error();
    transaction->update_lists(state);
    return made;
}

std::vector<std::int64_t> only(std::int64_t id) { return {id}; }

// Why no event may be written now, where one may not: the unique event indexes are missing (an
// import could not build them) and cannot be built now, so it could be stored twice; or the file is
// held by another program, told at once.
std::optional<StoreFailure> without_unique_indexes(DbWorkerState& state) {
    const Status indexed = ensure_unique_event_indexes(state.conn);
    if (indexed) return std::nullopt;
    if (refused_by_held_file(indexed)) return store_failure(indexed.error());
    log::error("Odrzucono zapis zdarzenia: " + refusal_message(Refusal::EventIndexesMissing));
    return store_failure(Refusal::EventIndexesMissing);
}

// `change` of an event told not stored where no event may be written now; the status to end with.
std::optional<Status> refused_without_unique_indexes(DbWorkerState& state, Change change, std::string subject) {
    auto refused = without_unique_indexes(state);
    if (!refused) return std::nullopt;
    return posted(state.ui->change_not_stored(change, std::move(subject), std::move(*refused)));
}

}  // namespace

Status handle(const cmd::AddEvent& command, DbWorkerState& state) {
    log::info("DB: Adding event: \"" + command.token + "\" \"" + command.worker_name + "\" " + command.event_type +
              " at " + command.occurred_at);
    if (auto refused = refused_after_import(state, command.read, Change::AddEvent, "dodanie zdarzenia",
                                            event_subject(command.worker_name, command.occurred_at)))
        return *refused;
    if (auto refused = refused_without_unique_indexes(state, Change::AddEvent,
                                                      event_subject(command.worker_name, command.occurred_at)))
        return *refused;
    const ManualEvent event{command.worker_id, command.token, command.occurred_at, command.event_type,
                            command.event_marker};
    const auto added = change_events(state, [&] { return insert_manual_event(state.conn, event); }, only);
    if (!added) {
        log::error("Błąd dodawania zdarzenia: " + added.error().message);
        if (auto told = told_not_stored(state, Change::AddEvent,
                                        event_subject(command.worker_name, command.occurred_at), added.error());
            !told)
            return told;
        return refresh_and_push(state, added.error());
    }
    return push_snapshot(state);
}

Status handle(const cmd::EditEvent& command, DbWorkerState& state) {
    // The event of its id now is another one: the refusal names it by its id alone.
    if (auto refused = refused_after_import(state, command.read, Change::EditEvent,
                                            "zmianę zdarzenia " + std::to_string(command.event_id), {}))
        return *refused;
    if (auto refused = refused_without_unique_indexes(
            state, Change::EditEvent, listed_event_subject(state, listed_event(state, command.event_id))))
        return *refused;
    const ManualEvent event{command.worker_id, command.token, command.occurred_at, command.event_type,
                            command.event_marker};
    const auto replaced = change_events(
        state, [&] { return replace_event(state.conn, event, command.event_id); },
        [&](std::int64_t added) { return std::vector<std::int64_t>{added, command.event_id}; });
    if (!replaced)
        return failed_and_told(state, Change::EditEvent,
                               listed_event_subject(state, listed_event(state, command.event_id)), replaced.error());
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(state.ui->event_shown(*replaced, command.choices));
}

Status handle(const cmd::DeleteEvent& command, DbWorkerState& state) {
    log::info("Deleting event with ID: " + std::to_string(command.event_id));
    if (auto refused = refused_after_import(state, command.read, Change::DeleteEvent,
                                            "usunięcie zdarzenia " + std::to_string(command.event_id), {}))
        return *refused;
    const auto deleted = change_events(state, [&] { return delete_event(state.conn, command.event_id); },
                                       [](const EventDeletion& deletion) { return deletion.changed; });
    if (!deleted) {
        log::error("Błąd usuwania zdarzenia: " + deleted.error().message);
        // A deleted recorder event is restored by the same command.
        const Event* listed = listed_event(state, command.event_id);
        const Change change = listed && listed->eventSource == "DELETED" ? Change::RestoreEvent : Change::DeleteEvent;
        if (auto told = told_not_stored(state, change, listed_event_subject(state, listed), deleted.error()); !told)
            return told;
        return refresh_and_push(state, deleted.error());
    }
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    // The event marked deleted or restored, or the one a removed correction brought back, is shown
    // where the sort put it.
    if (!deleted->shown) return {};
    if (*deleted->shown != command.event_id)
        return posted(state.ui->event_brought_back(*deleted->shown, command.event_id, command.choices));
    return posted(state.ui->event_shown(*deleted->shown, command.choices));
}

Status handle(const cmd::RegisterEvents& command, DbWorkerState& state) {
    log::info("DB: Registering " + std::to_string(command.events.size()) + " events device name " +
              command.device_name + " model " + std::to_string(command.model_number));
    const std::int32_t received = count32(command.events.size());
    if (auto refused = without_unique_indexes(state))
        return posted(state.ui->events_not_stored(command.device_name, 0, received, std::move(*refused)));
    const StoredDownload stored =
        insert_device_events(state.conn, command.events, command.device_name, command.recorder);
    if (stored.recorder_made)
        if (auto shown = reload_and_push_devices(state, false); !shown)
            log::error("Błąd odczytu urządzeń: " + shown.error().message);
    if (auto pushed = refresh_and_push(state, stored.status); !pushed) return pushed;
    if (!stored.status)
        return posted(state.ui->events_not_stored(command.device_name, stored.stored, received,
                                                  store_failure(stored.status.error())));
    return posted(state.ui->events_registered(received));
}

}  // namespace quorv::db
