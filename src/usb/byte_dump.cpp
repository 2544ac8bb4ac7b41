#include "usb/byte_dump.h"

#include <cstdio>

namespace quorv::usb {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void append_hex(std::string& out, std::uint8_t value) {
    out.push_back(kHex[value >> 4]);
    out.push_back(kHex[value & 0x0F]);
}

}  // namespace

std::string hex_list(std::span<const std::uint8_t> bytes) {
    std::string out = "[";
    out.reserve(bytes.size() * 4 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ", ";
        append_hex(out, bytes[i]);
    }
    out += ']';
    return out;
}

std::string decimal_list(std::span<const std::uint8_t> bytes) {
    std::string out = "[";
    out.reserve(bytes.size() * 5 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(bytes[i]);
    }
    out += ']';
    return out;
}

std::string hex_byte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string hex_digits(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) append_hex(out, b);
    return out;
}

}  // namespace quorv::usb
