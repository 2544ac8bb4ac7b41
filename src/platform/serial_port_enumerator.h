#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// Device paths of the serial ports whose USB device has this vendor and product, followed
// by the paths listed in QUORV_SERIAL_PORTS (colon-separated; a test seam for simulated
// recorders). `excluded`, when not empty, is left out. Never fails.
std::vector<std::string> find_serial_ports(std::uint16_t vendor_id, std::uint16_t product_id,
                                           std::string_view excluded);

}  // namespace quorv
