#include "usb/nvs_value.h"

#include "usb/utf8_text.h"

namespace quorv::usb {

std::string nvs_value_text(std::span<const std::uint8_t> bytes) { return trim_trailing_nuls(utf8_lossy(bytes)); }

}  // namespace quorv::usb
