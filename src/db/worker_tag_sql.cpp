/*
 * Runs the SQL that adds, edits, deletes and looks up workers and tags, and answers with a refusal
 * when a row no longer matches what the user was shown. Worker edits and deletes put the listed id
 * and texts into the WHERE clause, so a changed row matches nothing and a second query tells
 * changed from gone. Tag writes compare the stored owner with the expected one in the same spirit.
 * Both deletes run their checks and the delete in one immediate transaction and commit last, so a
 * refusal or an error leaves without committing.
 */
#include "db/worker_tag_sql.h"

#include "db/manual_event_sql.h"
#include "db/run_statement.h"

#include <algorithm>
#include <utility>

namespace quorv::db {
namespace {

// IFNULL makes a NULL position or department equal to an empty text. The placeholders are
// numbered, so every statement built on this must bind the four texts first and in this order.
constexpr std::string_view kWorkerByTexts =
    "first_name = ?1 AND last_name = ?2 AND IFNULL(position, '') = ?3 AND IFNULL(department, '') = ?4";

// One listed worker: the texts as above and ?5 its row id.
constexpr std::string_view kListedWorker = "id = ?5 AND ";

std::string with_worker_condition(std::string_view head, std::string_view tail = {}) {
    return std::string(head).append(kWorkerByTexts).append(tail);
}

std::string with_listed_worker(std::string_view head, std::string_view tail = {}) {
    return std::string(head).append(kListedWorker).append(kWorkerByTexts).append(tail);
}

// Binds the texts to ?1 to ?4 and the id to ?5, so the first extra value is ?6. The SQL must come
// from with_listed_worker or number its placeholders the same way.
template <typename... More>
Result<std::int64_t> execute_for(Database& conn, const std::string& sql, const ListedWorker& worker,
                                 const More&... more) {
    const WorkerTexts& w = worker.texts;
    return execute(conn, sql, w.first_name, w.last_name, w.position, w.department, worker.id, more...);
}

// The listed worker's hand-entered events that replace a recorder event: id and the replaced id.
Result<std::vector<std::pair<std::int64_t, std::int64_t>>> corrections_of(Database& conn, const ListedWorker& worker) {
    static const std::string sql = with_listed_worker(
        "SELECT id, based_on_event_id FROM events WHERE based_on_event_id IS NOT NULL AND worker_id IN "
        "(SELECT id FROM workers WHERE ",
        ")");
    auto stmt = conn.prepare(sql);
    if (!stmt) return stmt.error();
    const WorkerTexts& w = worker.texts;
    if (auto bound = stmt->bind_all(w.first_name, w.last_name, w.position, w.department, worker.id); !bound)
        return bound.error();
    // The pairs are collected before any is acted on, so delete_worker removes events only after
    // this SELECT is finished.
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    for (;;) {
        auto row = stmt->step();
        if (!row) return row.error();
        if (!*row) return found;
        found.emplace_back(stmt->int64(0), stmt->int64(1));
    }
}

}  // namespace

// NOT EXISTS finds equals that a unique index would let through, because SQLite treats NULLs in an
// index as distinct: a stored NULL position still blocks a new worker with an empty one. OR IGNORE
// turns a uniqueness conflict into zero inserted rows instead of an error.
const std::string& insert_new_worker_sql() {
    static const std::string sql = with_worker_condition(
        "INSERT OR IGNORE INTO workers (first_name, last_name, position, department) SELECT ?1, ?2, ?3, ?4 "
        "WHERE NOT EXISTS (SELECT 1 FROM workers WHERE ",
        ")");
    return sql;
}

const std::string& find_worker_id_sql() {
    static const std::string sql = with_worker_condition("SELECT id FROM workers WHERE ", " LIMIT 1");
    return sql;
}

// Takes the same five bindings as the other listed-worker statements. It counts 0 for a worker
// whose id or texts no longer match, not just for one without events.
const std::string& count_worker_events_sql() {
    static const std::string sql =
        with_listed_worker("SELECT COUNT(*) FROM events WHERE worker_id IN (SELECT id FROM workers WHERE ", ")");
    return sql;
}

// Empty both for no id and for an id no row has, so callers can turn a stale id into no owner. A
// row with a NULL first or last name still gives its id, only without a name.
Result<std::optional<StoredWorker>> stored_worker(Database& conn, std::optional<std::int64_t> worker_id) {
    if (!worker_id) return std::optional<StoredWorker>{};
    auto stmt = conn.prepare("SELECT first_name, last_name FROM workers WHERE id = ?1");
    if (!stmt) return stmt.error();
    if (auto bound = stmt->bind_all(*worker_id); !bound) return bound.error();
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) return std::optional<StoredWorker>{};
    auto first = stmt->optional_text(0);
    auto last = stmt->optional_text(1);
    std::optional<std::string> name;
    if (first && last) name = *first + " " + *last;
    return std::optional<StoredWorker>{StoredWorker{*worker_id, std::move(name)}};
}

Result<InsertedWorker> insert_worker(Database& conn, const WorkerTexts& worker) {
    auto inserted =
        execute(conn, insert_new_worker_sql(), worker.first_name, worker.last_name, worker.position, worker.department);
    if (!inserted) return inserted.error();
    std::int64_t id = conn.last_insert_rowid();
    // When nothing was inserted, last_insert_rowid still holds the id of some earlier insert, so
    // the id of the equal worker is looked up instead. It becomes 0 if no equal row is found. The
    // count is returned too, so the caller can tell a new worker from one already there.
    if (*inserted == 0) {
        auto equal = query_int64(conn, find_worker_id_sql(), worker.first_name, worker.last_name, worker.position,
                                 worker.department);
        if (!equal) return equal.error();
        id = equal->value_or(0);
    }
    return InsertedWorker{*inserted, Worker{id, worker.first_name, worker.last_name, worker.position,
                                            worker.department, {}}};
}

namespace {

// Whether the listed worker's stored tags are the listed ones; true when no row is the listed
// worker any more (the delete tells whether he changed or went).
Result<bool> tags_as_listed(Database& conn, const ListedWorker& worker, std::vector<std::string> listed) {
    static const std::string exists_sql = with_listed_worker("SELECT 1 FROM workers WHERE ");
    auto stmt = conn.prepare(exists_sql);
    if (!stmt) return stmt.error();
    const WorkerTexts& w = worker.texts;
    if (auto bound = stmt->bind_all(w.first_name, w.last_name, w.position, w.department, worker.id); !bound)
        return bound.error();
    auto found = stmt->step();
    if (!found) return found.error();
    if (!*found) return true;
    // A tag without a number is his, but the list cannot show it: it is not compared.
    auto tags = conn.prepare("SELECT token FROM cards WHERE worker_id = ?1 AND token <> ''");
    if (!tags) return tags.error();
    if (auto bound = tags->bind_all(worker.id); !bound) return bound.error();
    std::vector<std::string> stored;
    for (;;) {
        auto row = tags->step();
        if (!row) return row.error();
        if (!*row) break;
        stored.push_back(tags->text(0));
    }
    std::erase(listed, std::string());
    // Both lists are compared as sets: a listed B, A, A becomes A, B and equals stored tags A and
    // B read in either order.
    for (auto* list : {&stored, &listed}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return stored == listed;
}

}  // namespace

Result<Refusal> update_worker(Database& conn, std::vector<Worker>& workers, const ListedWorker& current,
                              const WorkerTexts& updated) {
    if (current.texts.last_name.empty() || updated.last_name.empty()) return Refusal::EmptyLastName;
    // The CASE keeps a NULL as it is when the new text is empty, since both count as the same
    // value; any other difference is written. So NULL with an empty text stays NULL, while NULL
    // with "Clerk" becomes "Clerk".
    static const std::string sql = with_listed_worker(
        "UPDATE workers SET first_name = ?6, last_name = ?7, "
        "position = CASE WHEN IFNULL(position, '') = ?8 THEN position ELSE ?8 END, "
        "department = CASE WHEN IFNULL(department, '') = ?9 THEN department ELSE ?9 END WHERE ");
    auto changed = execute_for(conn, sql, current, updated.first_name, updated.last_name, updated.position,
                               updated.department);
    if (!changed) return changed.error();
    // SQLite counts matched rows even when their values stay the same, so zero means the id and
    // texts matched no row, not that the edit was without effect.
    if (*changed == 0) {
        auto stored = query_int64(conn, "SELECT 1 FROM workers WHERE id = ?1", current.id);
        if (!stored) return stored.error();
        return stored->has_value() ? Refusal::WorkerChanged : Refusal::WorkerNotFound;
    }
    // The cached list is touched only once the database took the change, so a refusal or an error
    // leaves the two in step. A worker missing from the cache is no error.
    auto cached = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.id == current.id; });
    if (cached != workers.end()) {
        cached->firstName = updated.first_name;
        cached->lastName = updated.last_name;
        cached->position = updated.position;
        cached->department = updated.department;
    }
    return Refusal::None;
}

Result<Refusal> delete_worker(Database& conn, const ListedWorker& worker,
                              const std::optional<std::vector<std::string>>& listed_tags) {
    // The write lock is taken before the first check, so no other program can change the tags or
    // the worker between the checks and the delete.
    auto transaction = Transaction::begin_immediate(conn);
    if (!transaction) return transaction.error();
    if (listed_tags) {
        auto as_listed = tags_as_listed(conn, worker, *listed_tags);
        if (!as_listed) return as_listed.error();
        if (!*as_listed) return Refusal::WorkerTagsChangedNotDeleted;
    }
    // This must come before the worker is deleted: the query finds the events through his row. It
    // uses the same condition as the delete, so if he changed since he was listed, no correction
    // is found and none is removed.
    auto corrections = corrections_of(conn, worker);
    if (!corrections) return corrections.error();
    for (const auto& [event_id, replaced_id] : *corrections)
        if (auto removed = remove_hand_entered_event(conn, event_id, replaced_id); !removed) return removed.error();
    static const std::string sql = with_listed_worker("DELETE FROM workers WHERE ");
    auto deleted = execute_for(conn, sql, worker);
    if (!deleted) return deleted.error();
    // If no row has the id any more, the worker is already gone, and that counts as a successful
    // delete.
    if (*deleted == 0) {
        // Another program changed him since he was listed: what the user did not see stays.
        auto stored = query_int64(conn, "SELECT 1 FROM workers WHERE id = ?1", worker.id);
        if (!stored) return stored.error();
        if (stored->has_value()) return Refusal::WorkerChangedNotDeleted;
    }
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return Refusal::None;
}

Result<CardRow> insert_card(Database& conn, std::string_view token, std::optional<std::int64_t> worker_id) {
    auto worker = stored_worker(conn, worker_id);
    if (!worker) return worker.error();
    // A worker id without a row becomes NULL here, so the tag is stored without an owner instead
    // of pointing at a missing worker.
    const std::optional<std::int64_t> owner = id_of(*worker);
    // There is no OR IGNORE: a token the table rejects comes back as an error, and the add-tag
    // handler then asks stored_tag whether the tag was there already.
    auto done = execute(conn, "INSERT INTO cards (token, worker_id) VALUES (?1, ?2)", token, owner);
    if (!done) return done.error();
    return CardRow{conn.last_insert_rowid(), std::string(token), owner, *worker ? (*worker)->name : std::nullopt};
}

Result<TagState> stored_tag(Database& conn, std::string_view token) {
    auto stmt = conn.prepare("SELECT worker_id FROM cards WHERE token = ?1");
    if (!stmt) return stmt.error();
    if (auto bound = stmt->bind_all(token); !bound) return bound.error();
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) return TagState{false, std::nullopt};
    // The worker id is returned as stored, even if no worker has it any more.
    return TagState{true, stmt->optional_int64(0)};
}

namespace {

// The tag ?1 stored with the listed worker ?2: that worker's id, or for none, no worker (also the id
// of one no row has any more, which the list shows as none).
constexpr std::string_view kTagAsListed =
    "token = ?1 AND (worker_id IS ?2 OR (?2 IS NULL AND worker_id NOT IN (SELECT id FROM workers)))";

}  // namespace

Result<TagAssigned> assign_card(Database& conn, std::string_view token, std::optional<std::int64_t> worker_id,
                                const std::optional<TagState>& expected) {
    auto worker = stored_worker(conn, worker_id);
    if (!worker) return worker.error();
    const std::optional<std::int64_t> owner = id_of(*worker);
    // Reports the owner really written, which is none when the requested worker has no row.
    const TagAssigned changed{Refusal::None, TagState{true, owner}};
    // Without an expected state the token alone decides, and a missing tag gives an empty result
    // rather than a refusal.
    if (!expected) {
        auto done = execute(conn, "UPDATE cards SET worker_id = ?1 WHERE token = ?2", owner, token);
        if (!done) return done.error();
        return *done > 0 ? changed : TagAssigned{};
    }
    // The check and the write are one statement, so the owner cannot change in between. If the tag
    // was expected with worker 5 but now belongs to 8, no row matches and stored_tag below leads
    // to TagChanged. A tag expected to be gone skips the update altogether.
    if (expected->stored) {
        static const std::string sql = "UPDATE cards SET worker_id = ?3 WHERE " + std::string(kTagAsListed);
        auto done = execute(conn, sql, token, expected->worker_id, owner);
        if (!done) return done.error();
        if (*done > 0) return changed;
    }
    auto stored = stored_tag(conn, token);
    if (!stored) return stored.error();
    if (stored->stored) return TagAssigned{Refusal::TagChanged, std::nullopt};
    // A gone tag has no worker left to take, but cannot be given one unless the user's own delete took it.
    return worker_id && expected->stored ? TagAssigned{Refusal::TagChanged, std::nullopt} : TagAssigned{};
}

Result<CardDelete> delete_card(Database& conn, std::string_view token, const std::optional<TagState>& expected) {
    auto transaction = Transaction::begin_immediate(conn);
    if (!transaction) return transaction.error();
    if (expected) {
        // Looks for a row that differs from the expected one. The condition yields true or false
        // even for a NULL owner, so NOT does not lose such rows. A missing tag gives no row and so
        // does not count as changed.
        static const std::string sql =
            "SELECT 1 FROM cards WHERE token = ?1 AND NOT (" + std::string(kTagAsListed) + ")";
        auto changed = expected->stored ? query_int64(conn, sql, token, expected->worker_id)
                                        : query_int64(conn, "SELECT 1 FROM cards WHERE token = ?1", token);
        if (!changed) return changed.error();
        if (*changed) return CardDelete::changed;
    }
    // Asked in the same transaction as the delete, so no event can be added for the tag in
    // between. A tag with another owner than expected has already been answered as changed,
    // whether or not it has events.
    auto has_events = query_int64(
        conn, "SELECT 1 FROM events WHERE card_id IN (SELECT id FROM cards WHERE token = ?1) LIMIT 1", token);
    if (!has_events) return has_events.error();
    if (*has_events) return CardDelete::kept_for_events;
    // The row count is not looked at: a tag already gone is reported as deleted too.
    auto done = execute(conn, "DELETE FROM cards WHERE token = ?1", token);
    if (!done) return done.error();
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return CardDelete::deleted;
}

}  // namespace quorv::db
