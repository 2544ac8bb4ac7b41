/*
 * Repairs stored data around a reload. Variant model numbers are rewritten by plain updates, where
 * a failure is logged and the next pair still runs. Events that the consistency rule rejects leave
 * the list in memory first and the table second, and there a failure goes back to the caller.
 */
#include "db/reload_repairs.h"

#include "common/log.h"
#include "db/consistency.h"

#include <algorithm>
#include <span>

namespace quorv::db {
namespace {

// Well below SQLite's limit on the parameters of one statement.
constexpr std::size_t kIdsPerDelete = 500;

// Placeholders count from 1, as SQLite numbers them: a count of 3 ends in "(?1,?2,?3)".
std::string delete_ids_sql(std::size_t count) {
    std::string sql = "DELETE FROM events WHERE id IN (";
    for (std::size_t i = 1; i <= count; ++i) {
        if (i > 1) sql += ',';
        sql += '?';
        sql += std::to_string(i);
    }
    return sql + ")";
}

Status delete_ids(Database& db, std::span<const std::int64_t> ids) {
    // One commit for all chunks; inside a caller's transaction BEGIN is refused and the rows go with that one.
    auto transaction = Transaction::begin(db);
    // 1200 ids go as chunks of 500, 500 and 200. The statement text depends on the chunk's size,
    // so it is prepared anew for each.
    for (std::size_t start = 0; start < ids.size(); start += kIdsPerDelete) {
        const auto chunk = ids.subspan(start, std::min(kIdsPerDelete, ids.size() - start));
        auto remove = db.prepare(delete_ids_sql(chunk.size()));
        if (!remove) return remove.error();
        for (std::size_t i = 0; i < chunk.size(); ++i)
            if (auto status = remove->bind_int64(static_cast<int>(i + 1), chunk[i]); !status) return status;
        if (auto status = remove->run(); !status) return status;
    }
    return transaction ? transaction->commit() : Status();
}

}  // namespace

void migrate_wifi_variant_model_numbers(Database& db) {
    static constexpr std::pair<int, int> kVariants[] = {{514, 512}, {515, 513}};
    for (const auto& [variant, base] : kVariants) {
        const std::string pair = std::to_string(variant) + " -> " + std::to_string(base);
        auto update = db.prepare("UPDATE devices SET model_number = ?2 WHERE model_number = ?1");
        Status status = update ? update->bind_all(variant, base) : Status(update.error());
        if (status) status = update->run();
        if (!status) {
            log::error("Błąd migracji model_number " + pair + ": " + status.error().message);
            continue;
        }
        if (const auto changed = db.changes(); changed > 0)
            log::info("DB: migrate_wifi_variant_model_numbers: " + std::to_string(changed) + " urządzeń " + pair);
    }
}

Status cleanup_inconsistent_events(Database& db, std::vector<Event>& events) {
    const std::size_t checked = events.size();
    std::vector<std::int64_t> ids;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!keep_consistent_event(ids, events[i])) continue;
        // Kept events close up towards the front: with the middle one of three rejected, index 2
        // moves to 1 and `kept` ends at 2. The test avoids moving an event onto itself.
        if (kept != i) events[kept] = std::move(events[i]);
        ++kept;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(kept), events.end());
    if (ids.empty()) return {};
    // The list is already shortened here, so after an error it lacks events that the file still
    // holds.
    if (auto status = delete_ids(db, ids); !status) return status;
    log::info("DB: cleanup_inconsistent_events checked " + std::to_string(checked) + " events, removed " +
              std::to_string(ids.size()));
    return {};
}

}  // namespace quorv::db
