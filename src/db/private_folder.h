#pragma once

#include "common/result.h"

#include <filesystem>

namespace quorv::db {

// A folder of a temporary name that only the user may open (platform::create_private_folder),
// removed with everything in it when dropped; one an interrupted run left is swept at the next start.
class PrivateFolder {
public:
    // A new folder in `parent`; otherwise the system's error.
    static Result<PrivateFolder> create(const std::filesystem::path& parent);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit PrivateFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace quorv::db
