#pragma once

#include <filesystem>
#include <optional>

// The folders the system names for the current user and process.
namespace quorv::platform {

// The user's Documents folder; nullopt when the system names none.
std::optional<std::filesystem::path> documents_folder();

// The user's Desktop folder; nullopt when the system names none.
std::optional<std::filesystem::path> desktop_folder();

// Full path of the running executable; empty when it cannot be determined.
std::filesystem::path executable_path();

// The system's folder for temporary files.
std::filesystem::path temp_folder();

}  // namespace quorv::platform
