/*
 * Writes a copy of the log to a chosen file. The target is checked first, and only then is the
 * copy made beside it and published, so a refusal or a failed copy returns before the target is
 * replaced.
 */
#include "controller/log_export.h"

#include "common/log.h"
#include "db/backup_files.h"
#include "platform/atomic_file.h"

namespace quorv::controller {

namespace fs = std::filesystem;

std::optional<platform::FileFailure> export_log_file(const fs::path& log_file, const fs::path& target,
                                                     const std::vector<fs::path>& protected_files) {
    using platform::FileFailureKind;
    if (same_file(log_file, target))
        return platform::FileFailure{FileFailureKind::CannotReplace, "plik docelowy to bieżący plik logów"};
    for (const auto& file : protected_files)
        if (same_file(file, target)) return platform::FileFailure{FileFailureKind::ProtectedTarget, {}};
    if (auto refused = platform::refused_replacement(target)) return refused;

    // Brings lines still held in the logger's buffer into the file before it is copied.
    log::flush();
    // A temporary file beside the target can be renamed into place without crossing file systems.
    auto pending = PendingFile::create_beside(target);
    if (!pending) return file_failure_of(pending.error());
    if (auto copied = pending->copy_from(log_file); !copied) return file_failure_of(copied.error());
    if (auto status = pending->publish(true); !status) return file_failure_of(status.error());
    return std::nullopt;
}

}  // namespace quorv::controller
