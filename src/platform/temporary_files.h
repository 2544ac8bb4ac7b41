#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The program's temporary files: written beside their target and renamed onto it, so a cut-off
// write never leaves part of a file under the target's name.
namespace quorv::platform {

// A name beside `target` that no other call of this process gives:
// the target's name + ".quorv-" + process id + "-" + a counter + ".tmp".
std::filesystem::path temporary_path_beside(const std::filesystem::path& target);

// Whether `file_name` has the form temporary_path_beside gives.
bool is_temporary_name(std::string_view file_name);

struct TemporarySweep {
    std::vector<std::filesystem::path> removed;
    std::vector<std::pair<std::filesystem::path, std::string>> failed;  // with the system's error text
};

// Removes the files of `folder` (not of its subfolders) that have a temporary name and were last
// written before `before`. A folder that does not exist gives nothing.
TemporarySweep remove_temporary_files(const std::filesystem::path& folder, std::filesystem::file_time_type before);

}  // namespace quorv::platform
