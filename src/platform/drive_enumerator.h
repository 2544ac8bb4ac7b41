#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorv {

// One mounted volume: its root folder and its label (empty when it has none or it cannot be read).
struct DriveInfo {
    std::filesystem::path root;
    std::string label;
};

// The mounted volumes with their labels.
class DriveEnumerator {
public:
    virtual ~DriveEnumerator() = default;

    // In the system's order.
    virtual std::vector<DriveInfo> drives() = 0;
};

// DriveEnumerator on QStorageInfo::mountedVolumes().
class StorageDriveEnumerator final : public DriveEnumerator {
public:
    std::vector<DriveInfo> drives() override;
};

}  // namespace quorv
