/*
 * Keeps a bounded, ordered log of the user's own edits and replays it over a list that may be
 * older than they are. Each query starts from the listed value, skips the changes that list
 * already shows and applies the rest from oldest to newest. The log itself is never altered by a
 * query, so lists of different reads can be brought up to date from it.
 */
#include "db/own_changes.h"

#include <algorithm>
#include <utility>

namespace quorv::db {

// The oldest change sits in front: noting the 1001st drops the first.
void OwnChanges::note(Change change) {
    changes_.push_back(std::move(change));
    if (changes_.size() > kKept) changes_.pop_front();
}

void OwnChanges::tag_changed(ListsRead after, std::string token, TagState state) {
    note(Change{after, TagChange{std::move(token), state}});
}

void OwnChanges::worker_deleted(ListsRead after, std::int64_t worker_id) {
    note(Change{after, WorkerDelete{worker_id}});
}

void OwnChanges::worker_edited(ListsRead after, std::int64_t worker_id, WorkerTexts texts) {
    note(Change{after, WorkerEdit{worker_id, std::move(texts)}});
}

// A list of the read `read` shows every change made before it, and none made after it.
TagState OwnChanges::state_after(std::string_view token, TagState listed, ListsRead read) const {
    TagState state = listed;
    for (const Change& change : changes_) {
        // A change noted after read 7 is missing from the list of read 7 and applied to it; the
        // list of read 8 has it, so it is skipped.
        if (change.after < read) continue;
        if (const auto* tag = std::get_if<TagChange>(&change.what)) {
            // The last match wins. A tag given to worker 4, who is then deleted, ends up stored
            // but free, because the delete is checked against the state replayed so far.
            if (tag->token == token) state = tag->state;
        } else if (const auto* deleted = std::get_if<WorkerDelete>(&change.what);
                   deleted && state.stored && state.worker_id == deleted->worker_id) {
            state.worker_id.reset();
        }
    }
    return state;
}

std::vector<std::string> OwnChanges::tags_after(std::int64_t worker_id, std::vector<std::string> listed,
                                                ListsRead read) const {
    for (const Change& change : changes_) {
        if (change.after < read) continue;
        if (const auto* tag = std::get_if<TagChange>(&change.what)) {
            // Erasing first keeps a tag from being listed twice and also drops one that went to
            // another worker or is gone. A tag that is added back moves to the end.
            std::erase(listed, tag->token);
            if (tag->state.stored && tag->state.worker_id == worker_id) listed.push_back(tag->token);
        } else if (const auto* deleted = std::get_if<WorkerDelete>(&change.what);
                   deleted && deleted->worker_id == worker_id) {
            listed.clear();
        }
    }
    return listed;
}

std::optional<WorkerTexts> OwnChanges::texts_after(std::int64_t worker_id, WorkerTexts listed, ListsRead read) const {
    std::optional<WorkerTexts> texts = std::move(listed);
    for (const Change& change : changes_) {
        if (change.after < read) continue;
        if (const auto* edit = std::get_if<WorkerEdit>(&change.what); edit && edit->worker_id == worker_id) {
            // An edit replaces the texts as a whole, so the newest one counts.
            texts = edit->texts;
        } else if (const auto* deleted = std::get_if<WorkerDelete>(&change.what);
                   deleted && deleted->worker_id == worker_id) {
            texts.reset();
        }
    }
    return texts;
}

}  // namespace quorv::db
