#include "common/log.h"
#include "db/command_handlers.h"
#include "db/replaced_lists.h"
#include "db/run_statement.h"
#include "db/snapshot_push.h"
#include "db/worker_tag_sql.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

// The events that deleting a worker or a recorder takes with it (the schema's cascades), counted
// for the confirmation that asks first. Nothing is changed.
namespace quorv::db {
namespace {

// A failed count is logged and answers -1: the confirmation then names no number.
Status post_count(const Result<std::optional<std::int64_t>>& count, const std::string& failure,
                  const std::function<bool(std::int32_t)>& post) {
    if (!count) {
        log::error(failure + count.error().message);
        return posted(post(-1));
    }
    const std::int64_t n = std::clamp<std::int64_t>(count->value_or(0), 0, std::numeric_limits<std::int32_t>::max());
    return posted(post(static_cast<std::int32_t>(n)));
}

// A count asked from a list read before an import would count rows of other data: it answers as one
// that failed, and the delete that follows it is refused.
Status not_counted_after_import(const std::string& what, const std::function<bool(std::int32_t)>& post) {
    log::error("Odrzucono liczenie zdarzeń " + what + ": " + refusal_message(Refusal::DataReplaced));
    return posted(post(-1));
}

}  // namespace

Status handle(const cmd::CountWorkerEvents& command, DbWorkerState& state) {
    const auto post = [&](std::int32_t n) { return state.ui->worker_events_counted(command.worker.id, n); };
    if (made_before_import(state, command.worker.read))
        return not_counted_after_import(
            "pracownika " + command.worker.texts.first_name + " " + command.worker.texts.last_name, post);
    // Once the user's own delete took him, no row has his id: none of his events are left.
    const ListedWorker expected = expected_worker(state.own_changes, command.worker).value_or(command.worker);
    const WorkerTexts& w = expected.texts;
    const auto count = query_int64(state.conn, count_worker_events_sql(), w.first_name, w.last_name, w.position,
                                   w.department, command.worker.id);
    return post_count(count, "Błąd liczenia zdarzeń pracownika: ", post);
}

Status handle(const cmd::CountDeviceEvents& command, DbWorkerState& state) {
    const auto post = [&](std::int32_t n) { return state.ui->device_events_counted(command.mac, n); };
    if (made_before_import(state, command.read)) return not_counted_after_import("urządzenia " + command.mac, post);
    const auto count = query_int64(
        state.conn, "SELECT COUNT(*) FROM events WHERE device_id IN (SELECT id FROM devices WHERE mac = ?1)",
        command.mac);
    return post_count(count, "Błąd liczenia zdarzeń urządzenia: ", post);
}

}  // namespace quorv::db
