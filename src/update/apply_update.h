#pragma once

#include "update/app_download.h"
#include "update/update_results.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorv::update {

// How the updater program is started and the process ended; tests record both.
struct UpdaterLauncher {
    // Starts `program` detached with `args` (no shell); the error's text when it cannot.
    std::function<std::optional<std::string>(const std::filesystem::path& program, const std::vector<std::string>& args)>
        start;
    std::function<void()> exit_process;               // flushes the log and ends the process with code 0
    std::function<std::optional<std::filesystem::path>()> executable;  // the running executable
};

UpdaterLauncher system_launcher();

inline constexpr const char* updater_program_name = "quorv-updater";

// The updater's arguments: this process id, the executable, the staged application and its
// digest, then rel_path, staged path and digest of each auxiliary file.
std::vector<std::string> updater_arguments(long pid, const std::filesystem::path& executable, const StagedFile& app,
                                           const std::vector<StagedAuxFile>& aux);

// Starts the updater beside the executable and ends the process; on failure logs and returns.
void apply_update(UpdateResults& results, const StagedFile& app, const std::vector<StagedAuxFile>& aux,
                  const UpdaterLauncher& launcher);

}  // namespace quorv::update
