#include "wifi/wifi_command.h"

namespace quorv::wifi {

const char* command_name(const WifiCommand& command) {
    static constexpr const char* names[] = {"SearchDevices", "ReadEvents",     "SetDateTime",
                                            "StartFirmwareUpdate", "ResumeDiscovery", "SetWifiNetwork",
                                            "SetAlias",      "WifiStatus",     "ScanWifiNetworks"};
    static_assert(std::size(names) == std::variant_size_v<WifiCommand>);
    return names[command.index()];
}

}  // namespace quorv::wifi
