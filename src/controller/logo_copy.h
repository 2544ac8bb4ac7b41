#pragma once

#include "common/result.h"

#include <filesystem>
#include <string>

namespace quorv::controller {

// Copies the chosen image into the folder as "company_image." + its extension (the letter case
// kept), through a temporary file renamed into place, replacing an earlier copy of that name. The
// copy itself chosen again counts as copied. Returns the bare file name, or why there is no copy:
// a file without an extension or with one that is not UTF-8 is refused.
Result<std::string> copy_company_logo(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace quorv::controller
