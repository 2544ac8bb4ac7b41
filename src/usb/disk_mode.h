#pragma once

#include "common/result.h"
#include "platform/drive_enumerator.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace quorv::usb {

// A HID recorder that has come up as a USB drive carries a volume label beginning with this.
inline constexpr std::string_view kDiskModeLabelPrefix = "QUORV Disk";

// The roots of the mounted drives whose label begins with kDiskModeLabelPrefix, in listing order.
std::vector<std::filesystem::path> find_disk_mode_drive(DriveEnumerator& drives);

// Writes "enterhid" at the start of Readme.txt in the recorder drive's root (created when
// missing, never truncated) and flushes it to the device, which restarts the recorder as a
// HID device. A Readme.txt that is a symbolic link or no regular file is refused.
Status switch_disk_to_hid(const std::filesystem::path& drive_root);

}  // namespace quorv::usb
