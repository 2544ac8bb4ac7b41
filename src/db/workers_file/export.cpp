/*
 * Writes the worker list to a CSV file that takes the target's place only once it is complete. The
 * refusals come first, then the rows go to a pending file beside the target, and publish puts it
 * in place. In the result, `failure` is what the user is told, and `ended` is set as well when the
 * command must stop.
 */
#include "db/workers_file/export.h"

#include "common/log.h"
#include "db/workers_file/records.h"
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quorv {

namespace {

// The worker's row; a tag that would not come back whole is left out and logged.
WorkerRecord exported_record(const Worker& worker) {
    WorkerRecord record{worker.id, worker.firstName, worker.lastName, worker.position, worker.department, {}};
    for (const auto& tag : worker.temp_tags) {
        // Tags are joined with "-" in the file, so "12-34" would be read back as the two tags 12
        // and 34.
        if (tag_fits_workers_file(tag)) {
            record.rfid_tags.push_back(tag);
        } else {
            log::error("Błąd serializacji pracownika do CSV: numer karty \"" + tag + "\" pracownika " +
                       worker.firstName + " " + worker.lastName +
                       " zawiera znak \"-\", którym rozdzielane są karty — karta pominięta");
        }
    }
    return record;
}

// The target could not be created: told to the user and ending the command.
WorkersExport not_created(const Error& error) { return {file_failure_of(error), error}; }

}  // namespace

WorkersExport export_workers(const std::vector<Worker>& workers, const std::filesystem::path& target,
                             const ProtectedFiles& protect) {
    if (auto refused = refused_target(protect, target)) return {refused, {}};
    // Unlike the refusal above, this one also sets `ended`.
    if (auto refused = platform::refused_replacement(target)) return {refused, Error{refused->system_text}};
    auto pending = PendingFile::create_beside(target);
    if (!pending) return not_created(pending.error());
    std::ofstream out(pending->path(), std::ios::binary | std::ios::trunc);
    if (!out) return not_created(Error{std::strerror(errno), errno});

    log::info("Exporting " + std::to_string(workers.size()) + " workers to " + target.string());
    for (std::size_t i = 0; i < workers.size(); ++i) {
        log::info("Exporting worker: " + to_text(workers[i]));
        if (i == 0) out << worker_csv_header();
        out << format_worker_row(exported_record(workers[i]));
    }
    // Closing writes out what is still buffered, so the check must come after it. An earlier
    // failed write is still seen here, because the stream keeps its error state. A failure returns
    // before publish, so the target is not replaced.
    out.close();
    if (!out) {
        const platform::FileFailure failure = platform::file_failure(errno);
        log::error("Błąd zapisu pliku CSV pracowników: " + failure.system_text);
        return {failure, {}};
    }
    auto status = pending->publish(true);
    if (status) return {};
    log::error("Błąd zapisu pliku CSV pracowników: " + status.error().message);
    return {file_failure_of(status.error()), {}};
}

}  // namespace quorv
