#include "keyboard_rfid/reader_reports.h"

#include <algorithm>

namespace quorv::keyboard_rfid {
namespace {

constexpr char digits[] = "0123456789abcdef";

}  // namespace

FeatureReport pad_report(std::span<const std::uint8_t> message) {
    FeatureReport report{};
    std::copy_n(message.begin(), std::min(message.size(), report.size()), report.begin());
    return report;
}

std::string hex_byte(std::uint8_t byte) { return {'0', 'x', digits[byte >> 4], digits[byte & 0x0F]}; }

std::string hex_dump(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::uint8_t byte : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

bool reader_status_ok(const FeatureReport& reply) { return reply[13] == 0x07 && reply[17] == 0x00; }

}  // namespace quorv::keyboard_rfid
