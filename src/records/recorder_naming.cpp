/*
 * Turns recorder model numbers, MAC texts, hardware variants and firmware builds into their common
 * forms, checks WiFi settings, and hands out sequence numbers from one process-wide atomic
 * counter.
 */
#include "records/recorder_naming.h"

#include "common/utf8.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace quorv {
namespace {

std::atomic<int> connection_order_counter{1};

}  // namespace

std::string model_display_name(int model_number, int connection) {
    // For connections 1 to 3 any model but 513 counts as 512, while the default branch wants an
    // exact match: model 0 gives "K512W" for connection 2 but "Rejestrator" for connection 0.
    const std::string base = model_number == 513 ? "K513" : "K512";
    switch (connection) {
    case 1: return base;
    case 2: return base + "W";
    case 3: return base + "WiFi";
    default:
        if (model_number == 512) return "K512W";
        if (model_number == 513) return "K513W";
        return "Rejestrator";
    }
}

std::string format_mac(const std::string& id) {
    std::string mac;
    for (std::size_t i = 0; i < id.size(); i += 2) {
        if (i > 0) mac += ':';
        // The bound lets an odd length end in a single character: "a1b2c" gives "A1:B2:C".
        for (std::size_t j = i; j < std::min(i + 2, id.size()); ++j)
            mac += static_cast<char>(std::toupper(static_cast<unsigned char>(id[j])));
    }
    return mac;
}

int model_from_hw_version(std::uint8_t hw_version) {
    return hw_version == 3 || hw_version == 4 || hw_version == 6 ? 513 : 512;
}

std::string firmware_version_text(unsigned build) { return "1.0." + std::to_string(build); }

bool is_valid_wifi_network(const std::string& ssid, const std::string& password) {
    const std::size_t name_length = code_point_count(ssid);
    const std::size_t password_length = code_point_count(password);
    return name_length >= 1 && name_length <= 32 && (password_length == 0 || (password_length >= 8 && password_length <= 63));
}

// Relaxed order is enough for distinct numbers; it orders no other data between threads.
int next_sequence_number() { return connection_order_counter.fetch_add(1, std::memory_order_relaxed); }

}  // namespace quorv
