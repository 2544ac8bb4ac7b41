#include "wifi/recorder_names.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace quorv::wifi {
namespace {

bool has_scheme(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

void strip_trailing_slashes(std::string& text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
}

bool is_ip_address(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string base_url(const std::string& address) {
    std::string url = address;
    strip_trailing_slashes(url);
    if (has_scheme(url)) return url;
    return "http://" + url;
}

std::string normalize_device_url(const std::string& name) {
    auto first = std::find_if_not(name.begin(), name.end(), is_space);
    auto last = std::find_if_not(name.rbegin(), name.rend(), is_space).base();
    std::string text = first < last ? std::string(first, last) : std::string();
    strip_trailing_slashes(text);
    if (has_scheme(text)) return text;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with(".local") || is_ip_address(text)) return text;
    return text + ".local";
}

}  // namespace quorv::wifi
