#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorv::usb {

namespace cdc_command {

// `mac` is the recorder's key as the devices view shows it: a MAC text, or "K512W", "K513W-2", ...
struct ReadEvents {
    std::string mac;
};
struct SetDateTime {
    std::string mac;
    std::chrono::sys_seconds time;  // the sender's UTC time plus one hour; the clock payload adds its own hour
};
struct WifiStatus {
    std::string mac;
};
struct SetWifiNetwork {
    std::string mac;
    std::string ssid;
    std::string password;
};
struct ScanWifiNetworks {
    std::string mac;
};
struct SaveAlias {
    std::string mac;
    std::string alias;
    std::int32_t save = 0;  // the alias popup's save, handed back with the result
};
struct WifiReset {
    std::string mac;
};
struct EraseFlash {
    std::string mac;
};
struct FirmwareUpdate {
    std::string mac;
    std::vector<std::uint8_t> image;
    std::optional<std::uint32_t> version;  // absent for an image the user chose from a file
};

}  // namespace cdc_command

// The commands of the CDC recorder thread.
using CdcCommand = std::variant<cdc_command::ReadEvents, cdc_command::SetDateTime, cdc_command::WifiStatus,
                                cdc_command::SetWifiNetwork, cdc_command::ScanWifiNetworks, cdc_command::SaveAlias,
                                cdc_command::WifiReset, cdc_command::EraseFlash, cdc_command::FirmwareUpdate>;

}  // namespace quorv::usb
