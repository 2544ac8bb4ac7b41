#pragma once

#include <optional>
#include <string>

namespace quorv::platform {

// The user's locale for messages, from LC_ALL, LC_MESSAGES or LANG (the first one set), in the
// form language-territory in lower case ("pl_PL.UTF-8" gives "pl-pl"). nullopt when none is
// set or the locale is C or POSIX.
std::optional<std::string> user_locale_name();

}  // namespace quorv::platform
