/*
 * Replays the user's own tag changes and worker deletes over a list read earlier, giving a tag's
 * state or a worker's tags as they stand since. Changes are added at the back and replayed from
 * the front, so the order of the calls that note them decides the outcome.
 */
#include "db/own_tag_changes.h"

#include <algorithm>
#include <utility>

namespace quorv::db {

void OwnTagChanges::note(Change change) {
    changes_.push_back(std::move(change));
    // One change is added at a time, so dropping one is enough to hold the limit.
    if (changes_.size() > kKept) changes_.pop_front();
}

void OwnTagChanges::tag_changed(TagsRead after, std::string token, TagState state) {
    note(Change{after, TagChange{std::move(token), state}});
}

void OwnTagChanges::worker_deleted(TagsRead after, std::int64_t worker_id) {
    note(Change{after, WorkerDelete{worker_id}});
}

// A list of the read `read` shows every change made before it, and none made after it.
TagState OwnTagChanges::state_after(std::string_view token, TagState listed, TagsRead read) const {
    TagState state = listed;
    for (const Change& change : changes_) {
        // Equal numbers mean the change came after that read, so it still has to be applied.
        if (change.after < read) continue;
        // What is not a `TagChange` is taken to be a `WorkerDelete`; with a third kind in the
        // variant, std::get would throw here.
        if (const auto* tag = std::get_if<TagChange>(&change.what)) {
            if (tag->token == token) state = tag->state;
        } else if (state.stored && state.worker_id == std::get<WorkerDelete>(change.what).worker_id) {
            // Only the owner goes; the tag stays stored.
            state.worker_id.reset();
        }
    }
    return state;
}

std::vector<std::string> OwnTagChanges::tags_after(std::int64_t worker_id, std::vector<std::string> listed,
                                                   TagsRead read) const {
    for (const Change& change : changes_) {
        if (change.after < read) continue;
        if (const auto* tag = std::get_if<TagChange>(&change.what)) {
            std::erase(listed, tag->token);
            if (tag->state.stored && tag->state.worker_id == worker_id) listed.push_back(tag->token);
        } else if (std::get<WorkerDelete>(change.what).worker_id == worker_id) {
            // Tags noted for this worker after the delete are still added by later rounds.
            listed.clear();
        }
    }
    return listed;
}

}  // namespace quorv::db
