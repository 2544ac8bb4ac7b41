/*
 * Runs one import of a workers file, from opening it to telling the user how it went. The
 * extension picks one of two paths: CSV text goes whole to import_workers_csv, while the older
 * text is decoded, parsed and stored here record by record. Both fill the same
 * WorkersImportCounts, passed by reference so that the numbers survive a failure part way. A path
 * that finishes ends in show_outcome, one that returns an error in not_imported.
 */
#include "db/workers_file/command.h"

#include "common/log.h"
#include "db/snapshot_push.h"
#include "db/worker_tag_sql.h"
#include "db/workers_file/import.h"
#include "db/workers_file/legacy.h"
#include "db/workers_file/text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quorv::db {

namespace fs = std::filesystem;

namespace {

enum class FileKind { None, Csv, OlderText };

// The match is exact and case-sensitive: "staff.csv" gives Csv, but "staff.CSV" gives None. A name
// that ends in a bare dot leaves an empty text once the dot is erased, which is None as well.
FileKind kind_of(const fs::path& path) {
    std::string extension = path.extension().string();
    if (extension.empty()) return FileKind::None;
    extension.erase(0, 1);  // the dot
    if (!is_valid_utf8(extension)) {
        log::error("Nieprawidłowe rozszerzenie pliku (błąd UTF-8)");
        return FileKind::None;
    }
    if (extension == "csv") return FileKind::Csv;
    if (extension == "txt") return FileKind::OlderText;
    return FileKind::None;
}

std::optional<std::string> read_all(std::ifstream& in) {
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// One record of the older file: the worker added if new, its tag added if new, and the views
// refreshed, as the older program did record by record.
Status import_older_record(DbWorkerState& state, const LegacyWorker& record, WorkersImportCounts& counts) {
    ++counts.workers_read;
    // A skipped record counts as success, so the import goes on with the next one.
    if (!has_worker_names(record.first_name, record.last_name)) return {};
    // The older file has no position or department, so both are stored as empty texts. When an
    // equal worker exists, its id comes back and the tag below is added for it.
    auto worker = insert_worker(state.conn, WorkerTexts{record.first_name, record.last_name, "", ""});
    if (!worker) return worker.error();
    if (worker->inserted > 0) ++counts.workers_added;

    if (!record.tag.empty()) {  // an empty tag field adds no tag
        ++counts.tags_read;
        const std::optional<std::string> tag = workers_file_tag(record.tag);
        // A failed insert only leaves the tag out of tags_added; the error is not returned and the
        // import continues.
        if (tag && insert_card(state.conn, *tag, worker->worker.id))
            ++counts.tags_added;
    }

    // A failed reload is only logged, while a failed push is returned and stops the import.
    if (auto reloaded = reload_lists_if_changed(state); !reloaded)
        log::error("Błąd odczytu bazy danych po imporcie: " + reloaded.error().message);
    return push_snapshot(state);
}

Status import_older_file(DbWorkerState& state, std::ifstream& in, WorkersImportCounts& counts) {
    const std::optional<std::string> bytes = read_all(in);
    // A read failure becomes a format error here instead of a returned Error: parsing goes on
    // without any bytes, so no record is stored and the caller still reaches show_outcome.
    if (!bytes) {
        log::error(std::string("Błąd odczytu pliku txt: ") + std::strerror(errno));
        counts.format_error = true;
    }
    const DecodedText text = decode_windows1250_text(bytes.value_or(""));
    if (text.had_errors) log::error("Plik txt zawiera znaki nieprawidłowe dla kodowania Windows-1250");

    const LegacyWorkers parsed = parse_legacy_workers(text.utf8);
    for (const auto& line : parsed.error_lines) log::error(line);
    if (!parsed.error_lines.empty()) counts.format_error = true;
    // Good records are stored even when other lines were bad.
    for (const auto& record : parsed.records)
        if (auto done = import_older_record(state, record, counts); !done) return done;
    return {};
}

// Succeeds even when the popup cannot be shown, because the import itself is over by then.
Status show_outcome(DbWorkerState& state, const WorkersImportCounts& counts) {
    const WorkersImportOutcome outcome = workers_import_outcome(counts);
    switch (outcome.kind) {
        case WorkersImportOutcome::Kind::FormatError:
            if (!state.ui->workers_import_format_error())
                log::error("Błąd aktualizacji UI po błędzie formatu pliku: " + posted(false).error().message);
            break;
        case WorkersImportOutcome::Kind::Summary:
            if (!state.ui->workers_import_summary(outcome.summary))
                log::error("Błąd aktualizacji UI po imporcie pracowników: " + posted(false).error().message);
            break;
        case WorkersImportOutcome::Kind::Nothing:
            break;
    }
    return {};
}

// A database step of the import failed: the user is told that the file was not imported, or what
// of it was added before the failure, and the loop logs the error.
Status not_imported(DbWorkerState& state, const fs::path& path, const WorkersImportCounts& done, const Error& error) {
    if (auto told = posted(state.ui->workers_import_not_stored(path.string(), done, store_failure(error))); !told)
        return told;
    return error;
}

}  // namespace

Status import_workers_file(DbWorkerState& state, const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"Nie można otworzyć pliku " + path.string() + ": " + std::strerror(errno)};

    WorkersImportCounts counts;
    switch (kind_of(path)) {
        case FileKind::Csv: {
            const std::optional<std::string> text = read_all(in);
            // Returned directly and not through not_imported, as no database step has run yet.
            if (!text) return Error{"Błąd odczytu pliku " + path.string() + ": " + std::strerror(errno)};
            if (auto imported = import_workers_csv(state.conn, *text, counts); !imported)
                return not_imported(state, path, counts, imported.error());
            break;
        }
        case FileKind::OlderText:
            if (auto imported = import_older_file(state, in, counts); !imported)
                return not_imported(state, path, counts, imported.error());
            break;
        case FileKind::None:
            break;
    }
    return show_outcome(state, counts);
}

}  // namespace quorv::db
