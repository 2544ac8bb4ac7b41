#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorv::test {

// The desktop reader's script: a named pipe the program reads as QUORV_KEYBOARD_INPUT while it lives.
class ReaderPipe {
public:
    explicit ReaderPipe(const std::filesystem::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // held open, so the program's open does not wait
        EXPECT_GE(fd_, 0);
        ::setenv("QUORV_KEYBOARD_INPUT", path.c_str(), 1);
    }
    ~ReaderPipe() {
        ::unsetenv("QUORV_KEYBOARD_INPUT");
        if (fd_ >= 0) ::close(fd_);
    }
    ReaderPipe(const ReaderPipe&) = delete;
    ReaderPipe& operator=(const ReaderPipe&) = delete;

    void write(const std::string& lines) {
        EXPECT_EQ(::write(fd_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }

private:
    int fd_ = -1;
};

}  // namespace quorv::test
