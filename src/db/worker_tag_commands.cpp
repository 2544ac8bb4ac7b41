#include "common/log.h"
#include "db/command_handlers.h"
#include "db/replaced_lists.h"
#include "db/snapshot_push.h"
#include "db/worker_tag_sql.h"
#include "records/display_name.h"

#include <algorithm>

// The commands that change workers and tags, and the add-event form's tag query.
namespace quorv::db {
namespace {

// Some("name") or None, as the tag commands log the optional worker.
std::string optional_name_text(const std::optional<std::string>& name) {
    return name ? "Some(\"" + *name + "\")" : "None";
}

// The worker as the user sees him named.
std::string name_of(const WorkerTexts& worker, const DbWorkerState& state) {
    return display_name(worker.first_name, worker.last_name, state.name_order);
}

// The tag's delete refused because another program changed it since it was listed.
Status tag_delete_refused(DbWorkerState& state, const std::string& token) {
    return refused_and_told(state, Change::DeleteTag, "usunięcie znacznika", token, Refusal::TagChanged);
}

// A tag command of a list read before an import: refused.
std::optional<Status> tag_refused_after_import(DbWorkerState& state, const std::optional<ListedOwner>& listed,
                                               Change change, std::string_view what, const std::string& token) {
    if (!listed) return std::nullopt;
    return refused_after_import(state, listed->read, change, what, token);
}

// An added tag stored already: nothing changes, and it is selected. A worker it was added with who
// does not have it is told that nothing was stored for him.
Status tag_exists(DbWorkerState& state, const cmd::AddTag& command, const TagState& stored) {
    log::warn("Znacznik " + command.token + " już istnieje");
    if (auto selected = posted(state.ui->tag_selected(command.token, command.choices)); !selected) return selected;
    if (!command.worker_id || stored.worker_id == command.worker_id) return {};
    return posted(state.ui->change_not_stored(Change::AddTag, command.token, store_failure(Refusal::TagExists)));
}

// Deletes the tag (unless it has events or another state than expected), then refreshes, pushes and
// reports the outcome.
Status delete_tag_and_report(DbWorkerState& state, const std::string& token, RowChoices choices,
                             const std::optional<TagState>& expected) {
    bool kept_for_events = false;
    Status done;
    if (auto deleted = delete_card(state.conn, token, expected); !deleted) {
        log::error("Błąd usuwania znacznika z bazy: " + deleted.error().message);
        if (auto told = told_not_stored(state, Change::DeleteTag, token, deleted.error()); !told) return told;
        done = deleted.error();
    } else if (*deleted == CardDelete::changed) {
        return tag_delete_refused(state, token);
    } else if (*deleted == CardDelete::kept_for_events) {
        log::info("DB: Tag has events, not deleted: " + token);
        kept_for_events = true;
    } else {
        state.own_changes.tag_changed(state.lists_read, token, TagState{false, std::nullopt});
    }
    if (!refused_by_held_file(done)) {
        refresh_names(state);
        refresh_lists(state);
    }
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(kept_for_events ? state.ui->tag_has_events(token) : state.ui->tag_selection_cleared(choices));
}

// The edit itself: stored with its snapshot and the row's selection, or refused or failed and told.
Status edit_worker(const cmd::EditWorker& command, DbWorkerState& state) {
    if (auto refused = refused_after_import(state, command.current.read, Change::EditWorker, "zmianę danych pracownika",
                                            name_of(command.current.texts, state)))
        return *refused;
    // Once the user's own delete took him, nothing is left to change.
    if (const auto current = expected_worker(state.own_changes, command.current)) {
        auto updated = update_worker(state.conn, state.workers, *current, command.updated);
        const std::string name = name_of(command.current.texts, state);
        if (!updated) return failed_and_told(state, Change::EditWorker, name, updated.error());
        if (*updated != Refusal::None)
            return refused_and_told(state, Change::EditWorker, "zmianę danych pracownika", name, *updated);
        // The snapshot below shows the new texts under the read they came after: applied again to
        // its list, they change nothing.
        state.own_changes.worker_edited(state.lists_read, command.current.id, command.updated);
        refresh_names(state);
    }
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(state.ui->worker_edited({command.current.id, command.updated, state.lists_read}, command.choices));
}

}  // namespace

Status handle(const cmd::AddWorker& command, DbWorkerState& state) {
    const auto& w = command.worker;
    log::info("DB: Adding worker: " + w.first_name + " " + w.last_name + " with Position: " + w.position +
              " and Department: " + w.department);
    auto inserted = insert_worker(state.conn, w);
    const std::string name = name_of(w, state);
    if (!inserted) {
        log::error("Błąd dodawania pracownika do bazy: " + inserted.error().message);
    } else if (inserted->inserted > 0) {
        state.workers.push_back(inserted->worker);
        state.names.push_back(name);
    }
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    if (!inserted) return told_not_stored(state, Change::AddWorker, name, inserted.error());
    return posted(state.ui->worker_added(inserted->worker.id, name, command.number));
}

Status handle(const cmd::EditWorker& command, DbWorkerState& state) {
    const Status edited = edit_worker(command, state);
    // Until this answer the window shows the edit as on its way.
    if (auto answered = posted(state.ui->worker_edit_answered(command.number)); !answered) return answered;
    return edited;
}

Status handle(const cmd::DeleteWorker& command, DbWorkerState& state) {
    const std::string name = name_of(command.worker.texts, state);
    if (auto refused = refused_after_import(state, command.worker.read, Change::DeleteWorker, "usunięcie pracownika", name))
        return *refused;
    std::optional<std::vector<std::string>> tags;
    if (command.tags) tags = state.own_changes.tags_after(command.worker.id, *command.tags, command.worker.read);
    // Once the user's own delete took him, no row has his id: he is gone already.
    auto deleted =
        delete_worker(state.conn, expected_worker(state.own_changes, command.worker).value_or(command.worker), tags);
    if (!deleted) return failed_and_told(state, Change::DeleteWorker, name, deleted.error());
    if (*deleted != Refusal::None)
        return refused_and_told(state, Change::DeleteWorker, "usunięcie pracownika", name, *deleted);
    state.own_changes.worker_deleted(state.lists_read, command.worker.id);
    refresh_lists(state);
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(state.ui->worker_selection_cleared(command.choices));
}

Status handle(const cmd::AddTag& command, DbWorkerState& state) {
    log::info("DB: Adding tag: " + command.token + " for " + optional_name_text(command.worker_name));
    if (auto refused = refused_after_import(state, command.read, Change::AddTag, "dodanie znacznika", command.token))
        return *refused;
    auto card = insert_card(state.conn, command.token, command.worker_id);
    if (!card) {
        Error failure = card.error();
        // A file held by another program refuses the insert whether or not the tag is there.
        if (!is_busy(failure)) {
            auto stored = stored_tag(state.conn, command.token);
            if (stored && stored->stored) return tag_exists(state, command, *stored);
            if (!stored) failure = stored.error();
        }
        return failed_and_told(state, Change::AddTag, command.token, failure);
    }
    // The tags list shows it under the read the workers' tags are of, which do not: it counts as made
    // after that read (applied again to the tags list, it changes nothing).
    state.own_changes.tag_changed(state.lists_read, card->token, TagState{true, card->worker_id});
    state.cards.push_back(std::move(*card));
    refresh_names(state);
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(state.ui->tag_selected(command.token, command.choices));
}

Status handle(const cmd::AssignTag& command, DbWorkerState& state) {
    log::info("DB: Assigning tag: " + command.token + " to " + optional_name_text(command.worker_name));
    const Change change = command.assign ? Change::AssignTag : Change::UnassignTag;
    const char* what = command.assign ? "przypisanie znacznika" : "usunięcie przypisania znacznika";
    if (auto refused = tag_refused_after_import(state, command.listed, change, what, command.token)) return *refused;
    auto assigned = assign_card(state.conn, command.token, command.worker_id,
                                expected_tag(state.own_changes, command.token, command.listed));
    if (assigned && assigned->refusal != Refusal::None)
        return refused_and_told(state, change, what, command.token, assigned->refusal);
    if (assigned && assigned->state) state.own_changes.tag_changed(state.lists_read, command.token, *assigned->state);
    Status done;
    if (!assigned) {
        log::error("Błąd przypisywania znacznika: " + assigned.error().message);
        if (auto told = told_not_stored(state, change, command.token, assigned.error()); !told) return told;
        done = assigned.error();
    }
    if (!refused_by_held_file(done)) {
        refresh_names(state);
        refresh_lists(state);
    }
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    return posted(state.ui->tag_selected(command.token, command.choices));
}

Status handle(const cmd::DeleteTag& command, DbWorkerState& state) {
    log::info("DB: Deleting tag: " + command.token);
    if (auto refused =
            tag_refused_after_import(state, command.listed, Change::DeleteTag, "usunięcie znacznika", command.token))
        return *refused;
    return delete_tag_and_report(state, command.token, command.choices, expected_tag(state.own_changes, command.token, command.listed));
}

Status handle(const cmd::CheckAndDeleteTag& command, DbWorkerState& state) {
    if (auto refused =
            tag_refused_after_import(state, command.listed, Change::DeleteTag, "usunięcie znacznika", command.token))
        return *refused;
    const auto has_events = std::any_of(state.events->begin(), state.events->end(),
                                        [&](const Event& event) { return event.temp_tag == command.token; });
    if (has_events) return posted(state.ui->tag_has_events(command.token));
    const auto card = std::find_if(state.cards.begin(), state.cards.end(),
                                   [&](const CardRow& row) { return row.token == command.token; });
    const std::optional<TagState> as_expected = expected_tag(state.own_changes, command.token, command.listed);
    // The question would ask about another worker's tag, or the free one would go unasked.
    if (card != state.cards.end() && as_expected && (!as_expected->stored || card->worker_id != as_expected->worker_id))
        return tag_delete_refused(state, command.token);
    if (card != state.cards.end() && card->worker_id) return posted(state.ui->tag_delete_blocked(command.token));
    log::info("DB: Deleting tag (no events, no assignment): " + command.token);
    return delete_tag_and_report(state, command.token, command.choices, as_expected);
}

Status handle(const cmd::GetTagsForWorker& command, DbWorkerState& state) {
    const auto entry = state.tags_by_worker.find(command.worker_id);
    std::vector<std::string> tokens;
    if (entry != state.tags_by_worker.end()) tokens = entry->second;
    return posted(state.ui->add_event_tags(command.worker_id, std::move(tokens)));
}

}  // namespace quorv::db
