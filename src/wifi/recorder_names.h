#pragma once

#include "records/recorder_naming.h"

#include <string>

namespace quorv::wifi {

// The base URL of a recorder address: trailing '/' removed, "http://" added unless a
// scheme is there.
std::string base_url(const std::string& address);

// The network address of a discovery candidate: trimmed, trailing '/' removed, ".local"
// appended unless it has a scheme, a ".local" ending or is an IP address.
std::string normalize_device_url(const std::string& name);

}  // namespace quorv::wifi
