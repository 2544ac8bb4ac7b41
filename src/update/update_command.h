#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quorv::update {

namespace command {
struct CheckForUpdate {};
struct DownloadUpdate {
    bool use_dev_build = false;
};
struct ApplyUpdate {};
struct CancelDownload {};
struct CheckFirmware {
    std::string mac;
    std::int32_t model = 0;
    std::uint8_t firmware = 0;
};
struct UpdateFirmware {
    std::string mac;
    std::optional<std::string> address;  // set for a recorder reached over WiFi
    std::int32_t model = 0;
};
}  // namespace command

// The commands of the update thread.
using UpdateCommand = std::variant<command::CheckForUpdate, command::DownloadUpdate, command::ApplyUpdate,
                                   command::CancelDownload, command::CheckFirmware, command::UpdateFirmware>;

}  // namespace quorv::update
