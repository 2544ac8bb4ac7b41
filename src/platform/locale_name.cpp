#include "platform/locale_name.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace quorv::platform {
namespace {

std::string_view first_set(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::optional<std::string> user_locale_name() {
    std::string_view locale = first_set({"LC_ALL", "LC_MESSAGES", "LANG"});
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    std::string name(locale);
    std::replace(name.begin(), name.end(), '_', '-');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace quorv::platform
