/*
 * A GoogleTest fixture that redirects the process's environment and working folder in SetUp and
 * puts them back in TearDown. The path helpers all derive from one temp folder, so a test and the
 * code it runs in the same process meet at the same files.
 */
#pragma once

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quorv::test {

// A user of its own for in-process tests: HOME, the XDG config folder and the working folder
// point into a temp folder until the test ends.
class UserFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Both trees are made first, since the working folder can only be changed to one that
        // exists.
        std::filesystem::create_directories(app_folder());
        std::filesystem::create_directories(dir_ / "work" / "lang");
        saved_cwd_ = std::filesystem::current_path();
        swap_env("HOME", (dir_ / "home").string(), saved_home_);
        swap_env("XDG_CONFIG_HOME", (dir_ / "home" / ".config").string(), saved_config_);
        std::filesystem::current_path(dir_ / "work");
    }

    void TearDown() override {
        std::filesystem::current_path(saved_cwd_);
        restore_env("HOME", saved_home_);
        restore_env("XDG_CONFIG_HOME", saved_config_);
    }

    std::filesystem::path home() const { return dir_ / "home"; }
    std::filesystem::path app_folder() const { return home() / "Documents" / "Brannomark"; }
    std::filesystem::path settings_file() const { return app_folder() / "settings.json"; }
    std::filesystem::path lang_folder() const { return dir_ / "work" / "lang"; }

    // Creates missing parent folders and replaces earlier content; binary mode keeps the bytes of
    // `text` as given.
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    static void swap_env(const char* name, const std::string& value, std::optional<std::string>& saved) {
        // Copied before setenv, which may invalidate the pointer getenv gave. An unset variable
        // leaves `saved` empty, which restore_env turns back into unset, while one set to "" stays
        // set.
        if (const char* old = std::getenv(name)) saved = old;
        ::setenv(name, value.c_str(), 1);
    }
    static void restore_env(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }

    TempDir dir_;
    std::filesystem::path saved_cwd_;
    std::optional<std::string> saved_home_;
    std::optional<std::string> saved_config_;
};

}  // namespace quorv::test
