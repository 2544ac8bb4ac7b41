#include "db/worker_tag_sql.h"

#include "db/run_statement.h"
#include "records/display_name.h"

#include <algorithm>

namespace quorv::db {
namespace {

constexpr std::string_view kWorkerByTexts =
    "first_name = ?1 AND last_name = ?2 AND IFNULL(position, '') = ?3 AND IFNULL(department, '') = ?4";

std::string with_worker_condition(std::string_view head, std::string_view tail = {}) {
    return std::string(head).append(kWorkerByTexts).append(tail);
}

// The id of the worker a command names by display name; none when no name is given or none matches.
Result<std::optional<std::int64_t>> resolve_worker(Database& conn, const std::optional<std::string>& worker_name,
                                                   std::uint32_t name_order) {
    if (!worker_name) return std::optional<std::int64_t>{};
    return list_workers_ids(conn, *worker_name, name_order);
}

}  // namespace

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

const std::string& count_worker_events_sql() {
    static const std::string sql =
        with_worker_condition("SELECT COUNT(*) FROM events WHERE worker_id IN (SELECT id FROM workers WHERE ", ")");
    return sql;
}

Result<std::optional<std::int64_t>> list_workers_ids(Database& conn, std::string_view display_name,
                                                     std::uint32_t name_order) {
    auto stmt = conn.prepare("SELECT id, first_name, last_name FROM workers");
    if (!stmt) return stmt.error();
    for (;;) {
        auto row = stmt->step();
        if (!row) return row.error();
        if (!*row) return std::optional<std::int64_t>{};
        if (quorv::display_name(stmt->text(1), stmt->text(2), name_order) == display_name)
            return std::optional<std::int64_t>{stmt->int64(0)};
    }
}

Result<InsertedWorker> insert_worker(Database& conn, const WorkerTexts& worker) {
    auto inserted =
        execute(conn, insert_new_worker_sql(), worker.first_name, worker.last_name, worker.position, worker.department);
    if (!inserted) return inserted.error();
    return InsertedWorker{*inserted, Worker{conn.last_insert_rowid(), worker.first_name, worker.last_name,
                                            worker.position, worker.department, {}}};
}

Status update_worker(Database& conn, std::vector<Worker>& workers, const WorkerTexts& current,
                     const WorkerTexts& updated) {
    if (current.last_name.empty() || updated.last_name.empty()) return Error{"Last name cannot be empty"};
    static const std::string sql = with_worker_condition(
        "UPDATE workers SET first_name = ?5, last_name = ?6, "
        "position = CASE WHEN IFNULL(position, '') = ?7 THEN position ELSE ?7 END, "
        "department = CASE WHEN IFNULL(department, '') = ?8 THEN department ELSE ?8 END WHERE ");
    auto changed = execute(conn, sql, current.first_name, current.last_name, current.position, current.department,
                           updated.first_name, updated.last_name, updated.position, updated.department);
    if (!changed) return changed.error();
    if (*changed == 0) return Error{"Worker not found"};
    auto cached = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) {
        return w.firstName == current.first_name && w.lastName == current.last_name &&
               w.position == current.position && w.department == current.department;
    });
    if (cached != workers.end()) {
        cached->firstName = updated.first_name;
        cached->lastName = updated.last_name;
        cached->position = updated.position;
        cached->department = updated.department;
    }
    return {};
}

Status delete_worker(Database& conn, const WorkerTexts& worker) {
    static const std::string sql = with_worker_condition("DELETE FROM workers WHERE ");
    auto done = execute(conn, sql, worker.first_name, worker.last_name, worker.position, worker.department);
    if (!done) return done.error();
    return {};
}

Result<CardRow> insert_card(Database& conn, std::string_view token, const std::optional<std::string>& worker_name,
                            std::uint32_t name_order) {
    auto worker_id = resolve_worker(conn, worker_name, name_order);
    if (!worker_id) return worker_id.error();
    auto done = execute(conn, "INSERT INTO cards (token, worker_id) VALUES (?1, ?2)", token, *worker_id);
    if (!done) return done.error();
    return CardRow{conn.last_insert_rowid(), std::string(token), *worker_id, worker_name};
}

Result<bool> card_exists(Database& conn, std::string_view token) {
    auto found = query_int64(conn, "SELECT 1 FROM cards WHERE token = ?1", token);
    if (!found) return found.error();
    return found->has_value();
}

Status assign_card(Database& conn, std::string_view token, const std::optional<std::string>& worker_name,
                   std::uint32_t name_order) {
    auto worker_id = resolve_worker(conn, worker_name, name_order);
    if (!worker_id) return worker_id.error();
    auto done = execute(conn, "UPDATE cards SET worker_id = ?1 WHERE token = ?2", *worker_id, token);
    if (!done) return done.error();
    return {};
}

Result<bool> delete_card(Database& conn, std::string_view token) {
    auto transaction = Transaction::begin(conn);
    if (!transaction) return transaction.error();
    auto has_events = query_int64(
        conn, "SELECT 1 FROM events WHERE card_id IN (SELECT id FROM cards WHERE token = ?1) LIMIT 1", token);
    if (!has_events) return has_events.error();
    if (*has_events) return false;
    auto done = execute(conn, "DELETE FROM cards WHERE token = ?1", token);
    if (!done) return done.error();
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return true;
}

}  // namespace quorv::db
