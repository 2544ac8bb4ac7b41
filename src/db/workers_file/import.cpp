/*
 * Stores the parsed rows of a CSV workers file in the database and holds the name and tag rules
 * that the older format shares. Each row passes the name check, then its worker is added or found,
 * and the id from that step is what its tags are attached to. Rows that cannot be used are logged
 * and passed over, while an SQL error stops the loop at once. The counts are raised along the way,
 * so they also describe an import that stopped early.
 */
#include "db/workers_file/import.h"

#include "common/log.h"
#include "db/run_statement.h"
#include "db/worker_tag_sql.h"
#include "db/workers_file/records.h"
#include "records/tag_number.h"

#include <optional>

namespace quorv {

namespace {

// Adds the worker if new; returns its id, or nothing when it cannot be found afterwards.
Result<std::optional<std::int64_t>> add_or_find_worker(db::Database& db, const WorkerRecord& worker,
                                                           WorkersImportCounts& counts) {
    auto insert = db.prepare(db::insert_new_worker_sql());
    if (!insert) {
        Error failure = insert.error();
        failure.message = "Failed to prepare statement for inserting worker: " + failure.message;
        return failure;
    }
    if (auto s = insert->bind_all(worker.first_name, worker.last_name, worker.position, worker.department); !s)
        return s.error();
    if (auto s = insert->run(); !s) return s.error();
    // No changed row means the insert found an equal worker, so its id is looked up below instead.
    // The new row's id has to be read here, before a tag insert replaces it as the last one.
    if (db.changes() > 0) {
        ++counts.workers_added;
        log::info("Added worker: " + worker.first_name + " " + worker.last_name);
        return std::optional<std::int64_t>(db.last_insert_rowid());
    }
    return db::query_int64(db, db::find_worker_id_sql(), worker.first_name, worker.last_name, worker.position,
                           worker.department);
}

// A tag that exists moves to the worker; a new one is added for it.
Status give_tag(db::Database& db, const std::string& text, std::int64_t worker_id, WorkersImportCounts& counts) {
    // Counted before the number is checked, so tags_read includes the texts that are skipped.
    ++counts.tags_read;
    const std::optional<std::string> number = workers_file_tag(text);
    if (!number) return {};
    const std::string& tag = *number;
    auto existing = db::query_int64(db, "SELECT id from cards where token = ?1 limit 1", tag);
    if (!existing) return existing.error();
    // Moving a tag raises only tags_read, not tags_added. When two rows list the same tag, it ends
    // up with the worker of the later row.
    if (*existing) {
        auto moved = db::execute(db, "update cards set worker_id = ?1 where id = ?2", worker_id, **existing);
        return moved ? Status{} : Status{moved.error()};
    }
    ++counts.tags_added;
    log::info("Adding tag: " + tag + " for worker ID: " + std::to_string(worker_id));
    auto added = db::execute(db, "insert into cards (token, worker_id) values (?1,?2)", tag, worker_id);
    return added ? Status{} : Status{added.error()};
}

// An empty text is blank too, since nothing is found in it.
bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

}  // namespace

bool has_worker_names(std::string_view first_name, std::string_view last_name) {
    if (!is_blank(first_name) && !is_blank(last_name)) return true;
    log::warn("Pomijam pracownika bez imienia lub nazwiska: \"" + std::string(first_name) + "\" \"" +
              std::string(last_name) + "\"");
    return false;
}

std::optional<std::string> workers_file_tag(std::string_view text) {
    std::optional<std::string> number = valid_tag_number(text);
    if (!number) log::warn("Pomijam nieprawidłowy numer znacznika: \"" + std::string(text) + "\"");
    return number;
}

Status import_workers_csv(db::Database& db, std::string_view csv_text, WorkersImportCounts& counts) {
    const WorkerRows rows = parse_worker_rows(csv_text);
    for (const auto& error : rows.errors) log::error("Błąd parsowania rekordu CSV: " + error);
    // Bad rows set the flag but do not keep the good ones from being imported.
    counts.format_error = !rows.errors.empty();
    log::info("Parsed " + std::to_string(rows.records.size()) + " workers from CSV file");

    for (const auto& worker : rows.records) {
        ++counts.workers_read;
        if (!has_worker_names(worker.first_name, worker.last_name)) continue;
        auto id = add_or_find_worker(db, worker, counts);
        if (!id) return id.error();
        // Without an id there is no worker to hold the tags, so the whole row is passed over.
        if (!*id) {
            log::error("Pracownik nie znaleziony po próbie wstawienia: " + worker.first_name + " " + worker.last_name);
            continue;
        }
        for (const auto& tag : worker.rfid_tags)
            if (auto s = give_tag(db, tag, **id, counts); !s) return s.error();
    }
    return {};
}

}  // namespace quorv
