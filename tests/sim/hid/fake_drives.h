/*
 * Serves a drive list that the test replaces as a whole. Both methods take the same lock and
 * drives() returns a copy, so a later set() does not disturb a caller still reading an earlier
 * list.
 */
#pragma once

#include "platform/drive_enumerator.h"

#include <mutex>
#include <vector>

namespace quorv::sim {

// A drive list set by the test.
class FakeDrives final : public DriveEnumerator {
public:
    void set(std::vector<DriveInfo> drives) {
        std::lock_guard lock(mutex_);
        drives_ = std::move(drives);
    }
    std::vector<DriveInfo> drives() override {
        std::lock_guard lock(mutex_);
        return drives_;
    }

private:
    std::mutex mutex_;
    std::vector<DriveInfo> drives_;
};

}  // namespace quorv::sim
