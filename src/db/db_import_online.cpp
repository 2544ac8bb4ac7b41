/*
 * Copies one SQLite database over another through the backup API. Both public functions run the
 * same loop in copy_pages and differ only in step size, pause and reporting. An empty result means
 * success; a failure tells whether the backup had been set up.
 */
#include "db/db_import_online.h"

#include "common/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

namespace quorv {

namespace {

constexpr int kPagesPerStep = 10;
constexpr auto kPauseBetweenSteps = std::chrono::milliseconds(10);

Error last_error_of(db::Database& db) {
    return Error{.message = db.last_error(), .library_code = sqlite3_extended_errcode(db.handle())};
}

// The pages copied so far, in percent of the source's pages.
int percent_done(sqlite3_backup* backup) {
    const long long pages = sqlite3_backup_pagecount(backup);
    // A source without pages counts as done, which also avoids a division by zero.
    if (pages <= 0) return 100;
    // Rounds down: with 240 of 250 pages remaining, 10 * 100 / 250 gives 4.
    return static_cast<int>((pages - sqlite3_backup_remaining(backup)) * 100 / pages);
}

// `pages_per_step` pages at a time (-1: all), `pause` after each step but the last; `running`,
// unless empty, is logged once the copy is set up.
std::optional<OnlineCopyFailure> copy_pages(db::Database& source, db::Database& destination, int pages_per_step,
                                            std::chrono::milliseconds pause, const CopyProgress& progress,
                                            std::string_view running) {
    sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    // SQLite leaves a setup error on the destination connection, so it is read from there.
    if (backup == nullptr) return OnlineCopyFailure{false, last_error_of(destination)};
    if (!running.empty()) log::info(running);

    int code = SQLITE_OK;
    // Starting below 0 lets a first figure of 0 percent be told. The figure can drop when the
    // source grows or the backup restarts, so the highest one is kept.
    int told = -1;
    const auto tell = [&] {
        const int percent = percent_done(backup);
        if (progress && percent > told) progress(percent);
        told = std::max(told, percent);
    };
    // Busy and locked codes end the loop too, without a retry.
    while ((code = sqlite3_backup_step(backup, pages_per_step)) == SQLITE_OK) {
        log::debug("Progress: " + std::to_string(sqlite3_backup_remaining(backup)) + " " +
                   std::to_string(sqlite3_backup_pagecount(backup)) + " ");
        tell();
        std::this_thread::sleep_for(pause);
    }
    if (code == SQLITE_DONE) tell();
    // Needed after a failed step as well: it frees the handle and rolls back an unfinished copy.
    // The handle is invalid afterwards, so the last tell() comes before.
    const int finish = sqlite3_backup_finish(backup);
    // The step's code is checked first, because finish can return SQLITE_OK after a busy or locked
    // step.
    if (code != SQLITE_DONE)
        return OnlineCopyFailure{true, Error{.message = sqlite3_errstr(code), .library_code = code}};
    if (finish != SQLITE_OK) return OnlineCopyFailure{true, last_error_of(destination)};
    return std::nullopt;
}

}  // namespace

std::optional<OnlineCopyFailure> copy_database_online(db::Database& source, db::Database& destination,
                                                      const CopyProgress& progress) {
    return copy_pages(source, destination, kPagesPerStep, kPauseBetweenSteps, progress, "Running database backup...");
}

std::optional<OnlineCopyFailure> copy_database_at_once(db::Database& source, db::Database& destination) {
    return copy_pages(source, destination, -1, std::chrono::milliseconds(0), {}, {});
}

}  // namespace quorv
