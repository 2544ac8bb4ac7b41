#pragma once

#include "common/result.h"
#include "db/db_command.h"
#include "db/own_changes.h"
#include "db/sqlite.h"
#include "db/store_failure.h"
#include "records/card_row.h"
#include "records/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The statements behind the worker and tag commands.
namespace quorv::db {

// A stored worker as a command names him: his id and his name as tags carry it ("first last"; none
// when either part is missing).
struct StoredWorker {
    std::int64_t id = 0;
    std::optional<std::string> name;
};
// The worker of that id; none when no id is given or no worker has it.
Result<std::optional<StoredWorker>> stored_worker(Database& conn, std::optional<std::int64_t> worker_id);
inline std::optional<std::int64_t> id_of(const std::optional<StoredWorker>& worker) {
    return worker ? std::optional(worker->id) : std::nullopt;
}

// The statements that name a worker by its four texts: ?1 first name, ?2 last name, ?3 position,
// ?4 department. A NULL position or department (older rows) matches the empty text, as the snapshot
// shows it. The insert adds the worker only when no such worker exists. The count names one listed
// worker (?5 its row id as well) and counts the events that name it (its hand-entered ones, which
// deleting the worker takes with it).
const std::string& insert_new_worker_sql();
const std::string& find_worker_id_sql();
const std::string& count_worker_events_sql();

struct InsertedWorker {
    std::int64_t inserted = 0;  // 0 when an equal worker exists
    Worker worker;              // the new row (or the equal one's id), without tags
};
Result<InsertedWorker> insert_worker(Database& conn, const WorkerTexts& worker);

// Renames the listed worker; returns the rule that refused it (Refusal::None once stored) or the
// database's error. An empty current or new last name is refused before anything is written; a
// row of that id with other texts is refused as changed, no row of that id as not found. A stored
// NULL position or department stays NULL when its new text is empty. The cached row in `workers`,
// when there is one, takes the new texts.
Result<Refusal> update_worker(Database& conn, std::vector<Worker>& workers, const ListedWorker& current,
                              const WorkerTexts& updated);

// Deletes the listed worker, in one transaction. The database clears the worker's tags and deletes
// the worker's hand-entered events with it; a recorder event that one of them replaced comes back.
// A row of that id with other texts is refused (Refusal::WorkerChangedNotDeleted) and nothing is
// deleted; so is one whose tags are not `listed_tags` when they are given
// (Refusal::WorkerTagsChangedNotDeleted): the delete would free tags the user did not see. A worker
// no row has any more is gone already (Refusal::None).
Result<Refusal> delete_worker(Database& conn, const ListedWorker& worker,
                              const std::optional<std::vector<std::string>>& listed_tags = std::nullopt);

// Adds a tag, assigned to the worker of that id (unassigned when none is given or stored).
Result<CardRow> insert_card(Database& conn, std::string_view token, std::optional<std::int64_t> worker_id);

// The tag with this number as stored: its worker's id as the row holds it; not stored when none has it.
Result<TagState> stored_tag(Database& conn, std::string_view token);

// What an assign did: the rule that refused it, or once it changed the tag, the state it left it in.
struct TagAssigned {
    Refusal refusal = Refusal::None;
    std::optional<TagState> state;
};

// Assigns the tag to the worker of that id; none given or none stored unassigns it. With
// `expected`, only a tag in that state changes, in the same statement (a free one: also one stored
// with no stored worker); one stored with another worker is refused (Refusal::TagChanged), and so
// is an assign of a gone tag, while an unassign of a gone tag has nothing left to do. A tag
// expected gone (the user's own delete took it) has nothing left to do either, unless it is stored.
Result<TagAssigned> assign_card(Database& conn, std::string_view token, std::optional<std::int64_t> worker_id,
                                const std::optional<TagState>& expected = std::nullopt);

// What became of a tag's delete; a gone tag counts as deleted.
enum class CardDelete { deleted, kept_for_events, changed };

// Deletes the tag unless it has events, or, with `expected`, is stored otherwise than that (both
// checked in the same transaction, so no event or other worker's tag is lost with it).
Result<CardDelete> delete_card(Database& conn, std::string_view token,
                               const std::optional<TagState>& expected = std::nullopt);

}  // namespace quorv::db
