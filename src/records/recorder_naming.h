#pragma once

#include <cstdint>
#include <string>

// How recorders are named and numbered, the same for every link.
namespace quorv {

// "K512"/"K513" for connection 1, with "W" for 2 and "WiFi" for 3; other connections give
// "K512W", "K513W" or "Rejestrator".
std::string model_display_name(int model_number, int connection);

// The MAC text of an /id reply: pairs of characters upper-cased and joined by ':'.
std::string format_mac(const std::string& id);

// 513 for hardware variants 3, 4 and 6, else 512.
int model_from_hw_version(std::uint8_t hw_version);

// "1.0." followed by the firmware build number.
std::string firmware_version_text(unsigned build);

// A network name of 1 to 32 characters and an empty password or one of 8 to 63 characters.
bool is_valid_wifi_network(const std::string& ssid, const std::string& password);

// The next connection-order number: 1, 2, 3, ... for the life of the process.
int next_sequence_number();

}  // namespace quorv
