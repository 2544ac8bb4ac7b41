#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quorv::update {

// A running SHA-256 digest.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const void* data, std::size_t size);
    // The digest as 64 lower-case hexadecimal digits; call once.
    std::string hex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::string sha256_hex(std::string_view bytes);

// Compares a computed digest with the manifest's, whose letter case does not matter.
bool digest_matches(std::string_view computed, std::string_view expected);

std::string to_lower_ascii(std::string_view text);

}  // namespace quorv::update
