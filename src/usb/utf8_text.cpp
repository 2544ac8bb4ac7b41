#include "usb/utf8_text.h"

#include <string_view>

namespace quorv::usb {

std::string utf8_lossy(std::span<const std::uint8_t> bytes) {
    return to_valid_utf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string trim_trailing_nuls(std::string text) {
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace quorv::usb
