#pragma once

#include "common/result.h"

#include <filesystem>
#include <string>

namespace quorv {

// The result of reading a whole UTF-8 text file.
struct TextFile {
    enum class Status {
        ok,
        cannot_open,  // missing, no access, a folder
        read_failed,  // opened, but reading failed or the content is not UTF-8
    };
    Status status = Status::ok;
    std::string text;   // what was read; empty when the content is not UTF-8
    std::string error;  // the reason, when status is not ok
};

TextFile read_text_file(const std::filesystem::path& path);

// The whole file as it is, any bytes.
Result<std::string> read_file_bytes(const std::filesystem::path& path);

}  // namespace quorv
