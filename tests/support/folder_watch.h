#pragma once

#include <filesystem>
#include <string>
#include <vector>
#include <sys/inotify.h>
#include <unistd.h>

namespace quorv::test {

// The names that appear in a folder (files made in it or moved into it) while this lives, read
// from inotify: so a test sees the temporary files a write went through.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) watching_ = ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return watching_; }

    // The names that appeared since the last call, in order.
    std::vector<std::string> appeared() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t size; (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) names.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
    bool watching_ = false;
};

}  // namespace quorv::test
