#include "update/staging.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace quorv::update {

std::filesystem::path staging_folder(std::string& error) {
    static std::mutex mutex;
    static std::filesystem::path folder;
    std::lock_guard lock(mutex);
    if (!folder.empty() && std::filesystem::is_directory(folder)) return folder;
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    std::string pattern = (temp / "quorv-update-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = std::strerror(errno);
        return {};
    }
    folder = pattern;
    return folder;
}

std::string staged_aux_name(std::string_view rel_path) {
    std::string name = "app_update_aux_";
    for (const char c : rel_path) name.push_back(c == '/' || c == '\\' ? '_' : c);
    return name;
}

}  // namespace quorv::update
