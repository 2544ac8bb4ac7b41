#pragma once

#include <filesystem>

namespace quorv::sim {

// A CA and a server certificate for 127.0.0.1 (IP SAN) signed by it, written as PEM files.
struct TestCertificates {
    std::filesystem::path ca;
    std::filesystem::path server_certificate;
    std::filesystem::path server_key;
};

// Makes a fresh CA and server certificate in `folder`; `name` tells two CAs apart.
TestCertificates make_test_certificates(const std::filesystem::path& folder, const char* name = "QUORV Test CA");

}  // namespace quorv::sim
