#pragma once

#include <filesystem>

namespace quorv::app {

// Removes the temporary files that an interrupted write of an earlier run left in the program's
// folder and in its Backups folder, and the private folders an interrupted import left there with
// what they held (only those written before `started`), one log line per file or folder.
void remove_leftover_temporary_files(const std::filesystem::path& app_folder, std::filesystem::file_time_type started);

}  // namespace quorv::app
