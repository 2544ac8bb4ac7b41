#pragma once

#include "usb/identity.h"

#include <string>

namespace quorv::usb {

// `name` when no entry of `identities` holds it, else name + "-n" for the smallest free n from 2.
std::string unique_device_name(const std::string& name, const HidDeviceTable& identities);

}  // namespace quorv::usb
