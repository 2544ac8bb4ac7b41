#pragma once

#include <cstdint>
#include <string>

namespace quorv::wifi {

// The base URL of a recorder address: trailing '/' removed, "http://" added unless a
// scheme is there.
std::string base_url(const std::string& address);

// The MAC text of an /id reply: pairs of characters upper-cased and joined by ':'.
std::string format_mac(const std::string& id);

// 513 for hardware variants 3, 4 and 6, else 512.
int model_from_hw_version(std::uint8_t hw_version);

// The network address of a discovery candidate: trimmed, trailing '/' removed, ".local"
// appended unless it has a scheme, a ".local" ending or is an IP address.
std::string normalize_device_url(const std::string& name);

// "1.0." followed by the firmware build number.
std::string firmware_version_text(unsigned build);

}  // namespace quorv::wifi
