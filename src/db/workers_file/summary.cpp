#include "db/workers_file/summary.h"

namespace quorv {

namespace {

constexpr const char* kFormatWarning = "Ostrzeżenie: część rekordów miała nieprawidłowy format i została pominięta.";

}  // namespace

WorkersImportOutcome workers_import_outcome(const WorkersImportCounts& c) {
    if (c.format_error && c.workers_read == 0 && c.tags_read == 0) return {WorkersImportOutcome::Kind::FormatError, {}};
    if (c.workers_read == 0 && c.tags_read == 0) return {};
    return {WorkersImportOutcome::Kind::Summary,
            {c.format_error ? kFormatWarning : "", c.workers_added, c.tags_added, c.workers_read,
             c.workers_read - c.workers_added, c.tags_read, c.tags_read - c.tags_added}};
}

}  // namespace quorv
