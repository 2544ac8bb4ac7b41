#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorv::wifi {

// A point in time with the UTC offset whose calendar fields it is to be shown in.
struct OffsetDateTime {
    std::chrono::sys_seconds utc;
    std::chrono::seconds offset{0};
};

namespace command {

struct SearchDevices {
    std::vector<std::string> names;
};
struct ReadEvents {
    std::string address;
};
struct SetDateTime {
    std::string address;
    OffsetDateTime time;
};
struct StartFirmwareUpdate {
    std::string image;  // the bytes to upload
    std::string address;
    std::string device;  // the recorder's MAC as the device rows hold it
    std::uint32_t from_server = 0;  // 1 for an image from the update manifest
    std::uint32_t version = 0;      // the manifest's build number, 0 for a file
};
struct ResumeDiscovery {};
struct SetWifiNetwork {
    std::string ssid;
    std::string password;
    std::string address;
};
struct SetAlias {
    std::string alias;
    std::string address;
    std::string mac;
    std::int32_t save = 0;  // the alias popup's save, handed back with the result
};
struct WifiStatus {
    std::string address;
};
struct ScanWifiNetworks {
    std::string address;
};

}  // namespace command

// The commands of the WiFi recorder thread.
using WifiCommand = std::variant<command::SearchDevices, command::ReadEvents, command::SetDateTime,
                                 command::StartFirmwareUpdate, command::ResumeDiscovery, command::SetWifiNetwork,
                                 command::SetAlias, command::WifiStatus, command::ScanWifiNetworks>;

// The command's name as senders log it ("SearchDevices", ...).
const char* command_name(const WifiCommand& command);

}  // namespace quorv::wifi
