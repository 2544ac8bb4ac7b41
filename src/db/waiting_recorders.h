#pragma once

#include "common/result.h"
#include "db/db_command.h"
#include "db/sqlite.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The recorder reports a file another program held refused: kept, each recorder's later reports
// merged into its own, and written once the file is free, with no wait for the file meanwhile.
namespace quorv::db {

struct DbWorkerState;

// One recorder's refused reports as one.
struct WaitingRecorder {
    std::string mac;
    std::uint32_t model_number = 0;      // the newest non-zero one; a network peer's only over none
    std::uint32_t model_connection = 0;  // the connection of the report the model came with
    std::uint32_t connection = 0;        // the highest reported
    std::optional<std::string> alias{};  // the alias the USB link read from it, written after its row

    bool operator==(const WaitingRecorder&) const = default;
};

class WaitingRecorders {
public:
    using Clock = std::chrono::steady_clock;
    // How long the worker waits for a command before it tries the waiting recorders again.
    static constexpr std::chrono::milliseconds kRetryEvery{1000};

    bool empty() const { return recorders_.empty(); }
    bool waits(std::string_view mac) const;
    // In the order they were first refused.
    const std::vector<WaitingRecorder>& recorders() const { return recorders_; }

    // Keeps a refused report, or merges it into the waiting one of its recorder.
    void keep(const cmd::InsertMac& report);
    // Keeps the alias the USB link read from a waiting recorder; false when it does not wait.
    bool keep_alias(std::string_view mac, const std::string& alias);
    // The waiting recorder writes no alias (the user saved one since).
    void forget_alias(std::string_view mac);
    // The recorder waits no longer (the user deleted it since).
    void forget(std::string_view mac);
    // The first recorder waits no longer.
    void drop_first();
    // They were tried: the next try comes kRetryEvery later.
    void tried(Clock::time_point now = Clock::now());
    // Zero once the next try is due.
    std::chrono::milliseconds until_next_try(Clock::time_point now = Clock::now()) const;

private:
    std::vector<WaitingRecorder> recorders_;
    Clock::time_point next_try_{};
};

// Writes a waiting recorder: its row as its reports one after another would have written it, then
// its alias. True when the row changed.
Result<bool> store_waiting_recorder(Database& conn, const WaitingRecorder& recorder);

// Writes the waiting recorders in turn, none waiting for a held file, up to the first the file
// refuses. Each written one waits no longer (a new row is logged as a found recorder), nor one
// whose write failed otherwise (logged); once any was written the recorder rows are posted. Their
// read's error is returned.
Status store_waiting_recorders(DbWorkerState& state);

}  // namespace quorv::db
