#pragma once

#include "usb/expected.h"

#include <filesystem>

namespace quorv {

// Writes "enterhid" at the start of Readme.txt in the recorder drive's root (created when
// missing, never truncated), which restarts the recorder as a HID device.
Expected<Done> switch_disk_to_hid(const std::filesystem::path& drive_root);

}  // namespace quorv
