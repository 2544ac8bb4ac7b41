#include "keyboard_rfid/reader_identity.h"

#include <charconv>

namespace quorv::keyboard_rfid {

bool is_reader_name(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.find("VID_FFFF") != std::string::npos && upper.find("PID_0035") != std::string::npos;
}

std::string handle_text(KeyboardHandle handle) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, handle, 16).ptr;
    return "HANDLE(0x" + std::string(digits, end) + ")";
}

std::string reader_key(KeyboardHandle handle) { return std::to_string(handle); }

std::optional<KeyboardHandle> parse_reader_key(const std::string& key) {
    KeyboardHandle value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

}  // namespace quorv::keyboard_rfid
