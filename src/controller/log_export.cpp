#include "controller/log_export.h"

#include "common/log.h"
#include "db/backup_files.h"

#include <fstream>
#include <system_error>

namespace quorv::controller {

namespace fs = std::filesystem;

std::optional<std::string> export_log_file(const fs::path& log_file, const fs::path& target,
                                           const std::vector<fs::path>& protected_files) {
    if (same_file(log_file, target)) return "plik docelowy to bieżący plik logów";
    for (const auto& file : protected_files)
        if (same_file(file, target)) return "plik docelowy to baza danych lub jej kopia bezpieczeństwa";

    log::flush();
    auto pending = PendingFile::create_beside(target);
    if (!pending) return pending.error().message;
    std::error_code error;
    fs::copy_file(log_file, pending->path(), fs::copy_options::overwrite_existing, error);
    if (error) return error.message();
    if (auto status = pending->publish(true); !status) return status.error().message;
    return std::nullopt;
}

}  // namespace quorv::controller
