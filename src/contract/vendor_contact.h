#pragma once

#include <string_view>

namespace quorv {

// The vendor's built-in contact rows: shown until company-info.json is read, and used
// for every field that file lacks. One place for the contact global and the loader.
struct VendorContact {
    std::string_view name;
    std::string_view address;
    std::string_view phone;
    std::string_view email;
    std::string_view www;
    std::string_view url;
};

inline constexpr VendorContact builtin_vendor_contact{
    .name = "Brannomark",
    .address = "",
    .phone = "",
    .email = "",
    .www = "",
    .url = "",
};

}  // namespace quorv
