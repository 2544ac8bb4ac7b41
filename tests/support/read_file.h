#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorv::test {

// The whole file as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quorv::test
