/*
 * Holds recorder reports the database file refused in memory, one entry per mac, and writes them
 * out later, oldest first. Reports and aliases are merged into the entry through keep and
 * keep_alias; store_waiting_recorders then works from the front of the list until the file is busy
 * again. The retry time is set when the first entry arrives and after each pass, and
 * until_next_try turns it into the wait that is left.
 */
#include "db/waiting_recorders.h"

#include "common/log.h"
#include "db/db_worker_state.h"
#include "db/recorder_sql.h"
#include "db/snapshot_push.h"

#include <algorithm>

namespace quorv::db {
namespace {

template <typename Recorders>
auto find_recorder(Recorders& recorders, std::string_view mac) {
    return std::find_if(recorders.begin(), recorders.end(), [mac](const WaitingRecorder& waiting) { return waiting.mac == mac; });
}

}  // namespace

bool WaitingRecorders::waits(std::string_view mac) const { return find_recorder(recorders_, mac) != recorders_.end(); }

void WaitingRecorders::keep(const cmd::InsertMac& report) {
    const auto found = find_recorder(recorders_, report.mac);
    if (found == recorders_.end()) {
        // Only the first entry starts the delay. Later reports leave it alone, so a steady stream
        // of them cannot keep putting the next try off.
        if (recorders_.empty()) tried();
        recorders_.push_back({report.mac, report.model_number, report.connection, report.connection});
        return;
    }
    // A network peer never changes a model a USB link reported.
    if (report.model_number != 0 && (report.connection != kNetworkConnection || found->model_number == 0)) {
        found->model_number = report.model_number;
        found->model_connection = report.connection;
    }
    found->connection = std::max(found->connection, report.connection);
}

bool WaitingRecorders::keep_alias(std::string_view mac, const std::string& alias) {
    const auto found = find_recorder(recorders_, mac);
    if (found == recorders_.end()) return false;
    found->alias = alias;
    return true;
}

void WaitingRecorders::forget_alias(std::string_view mac) {
    if (const auto found = find_recorder(recorders_, mac); found != recorders_.end()) found->alias.reset();
}

void WaitingRecorders::forget(std::string_view mac) {
    if (const auto found = find_recorder(recorders_, mac); found != recorders_.end()) recorders_.erase(found);
}

void WaitingRecorders::drop_first() { recorders_.erase(recorders_.begin()); }

void WaitingRecorders::tried(Clock::time_point now) { next_try_ = now + kRetryEvery; }

std::chrono::milliseconds WaitingRecorders::until_next_try(Clock::time_point now) const {
    // Rounded up, so 0.4 ms left gives 1 ms and not a zero that would mean due too early. A time
    // already past gives zero, not a negative wait.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(next_try_ - now), std::chrono::milliseconds{0});
}

Result<bool> store_waiting_recorder(Database& conn, const WaitingRecorder& recorder) {
    auto changed = upsert_device(conn, recorder.mac, recorder.model_number, recorder.model_connection);
    if (!changed) return changed;
    // A model reported at connection 1 and a later report without model at connection 2 need two
    // writes: the model with 1, then model 0 with 2, so the model is not credited to the higher
    // connection.
    if (recorder.connection > recorder.model_connection) {
        auto raised = upsert_device(conn, recorder.mac, 0, recorder.connection);
        if (!raised) return raised;
        *changed = *changed || *raised;
    }
    if (recorder.alias)
        if (auto aliased = set_device_alias(conn, recorder.mac, *recorder.alias); !aliased) return aliased.error();
    return changed;
}

Status store_waiting_recorders(DbWorkerState& state) {
    WaitingRecorders& waiting = state.waiting_recorders;
    bool written = false;
    {
        NoWaitForHeldFile no_wait(state.conn);
        while (!waiting.empty()) {
            const WaitingRecorder& recorder = waiting.recorders().front();
            auto stored = store_waiting_recorder(state.conn, recorder);
            // The refused entry stays at the front, with those behind it, for the next pass.
            if (!stored && is_busy(stored.error())) break;
            if (!stored)
                log::error("Błąd dodawania urządzenia do bazy: " + stored.error().message);
            else if (*stored)
                log::info("Wykryto urządzenie: " + recorder.mac);
            written = written || stored.ok();
            // The reference recorder points into the vector, so it must not be used after this.
            waiting.drop_first();
        }
    }
    waiting.tried();
    if (!written) return {};
    return reload_and_push_devices(state, false);
}

}  // namespace quorv::db
