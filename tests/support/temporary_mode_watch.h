#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {

// Watches a folder from a second thread while files are written in it, for each file of a
// temporary name (".quorv-<pid>-<n>.tmp", and the journal SQLite keeps beside one): what happened
// to it, in order, and its permission bits as another program would have found them while it was
// still being written. A look at the bits counts once a write to the file is told after the look
// and after the events then queued were read: that write had not ended when the bits were seen.
class TemporaryModeWatch {
public:
    struct File {
        std::string name;
        std::string steps;          // a letter each: c made, w written, a attributes changed, m moved away, d removed
        std::vector<mode_t> seen;   // the permission bits, each look before any attribute change
        bool folder = false;        // a private folder of a temporary name
    };

    explicit TemporaryModeWatch(std::filesystem::path folder)
        : folder_(std::move(folder)), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), stop_(::eventfd(0, EFD_CLOEXEC)) {
        constexpr std::uint32_t kEvents = IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_DELETE;
        if (fd_ < 0 || stop_ < 0 || ::inotify_add_watch(fd_, folder_.c_str(), kEvents) < 0) return;
        watching_ = true;
        thread_ = std::thread([this] { run(); });
    }
    ~TemporaryModeWatch() {
        finish();
        if (fd_ >= 0) ::close(fd_);
        if (stop_ >= 0) ::close(stop_);
    }
    TemporaryModeWatch(const TemporaryModeWatch&) = delete;
    TemporaryModeWatch& operator=(const TemporaryModeWatch&) = delete;

    bool watching() const { return watching_; }

    // Stops watching (once what happened so far is read) and gives the files in the order they were made.
    std::vector<File> files() {
        finish();
        std::vector<File> out;
        for (const std::string& name : order_) out.push_back(files_.at(name));
        return out;
    }
    // Events were lost: the kernel's queue overflowed.
    bool overflowed() const { return overflowed_; }

private:
    struct Event {
        std::string name;
        char step;
        bool folder;
    };

    static bool temporary(std::string_view name) {
        return name.starts_with(".quorv-") && name.find(".tmp") != std::string_view::npos;
    }

    void finish() {
        if (!thread_.joinable()) return;
        const std::uint64_t one = 1;
        if (::write(stop_, &one, sizeof one) != sizeof one) return;
        thread_.join();
    }

    void run() {
        std::map<std::string, std::vector<mode_t>> drained;  // looks whose queued events were read since
        for (;;) {
            pollfd fds[] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
            const bool stopping = fds[1].revents & POLLIN;
            const std::vector<Event> events = read_events();
            for (const Event& event : events) {
                if (event.step != 'w') continue;
                const auto looked = drained.find(event.name);
                if (looked == drained.end()) continue;
                auto& seen = files_[event.name].seen;
                seen.insert(seen.end(), looked->second.begin(), looked->second.end());
                drained.erase(looked);
            }
            note(events);
            for (const auto& [name, mode] : fresh_) drained[name].push_back(mode);
            fresh_ = look();
            if (stopping) return;
        }
    }

    // The bits of every temporary file standing in the folder.
    std::map<std::string, mode_t> look() const {
        std::map<std::string, mode_t> looks;
        for (const std::string& name : order_) {
            struct stat info {};
            if (::lstat((folder_ / name).c_str(), &info) == 0) looks[name] = info.st_mode & 07777;
        }
        return looks;
    }

    void note(const std::vector<Event>& events) {
        for (const Event& event : events) {
            auto [at, made] = files_.try_emplace(event.name);
            if (made) {
                at->second.name = event.name;
                order_.push_back(event.name);
            }
            at->second.steps += event.step;
            at->second.folder = at->second.folder || event.folder;
        }
    }

    std::vector<Event> read_events() {
        std::vector<Event> events;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t size; (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) overflowed_ = true;
                if (event->len == 0 || !temporary(event->name)) continue;
                const std::uint32_t mask = event->mask;
                const char step = mask & (IN_CREATE | IN_MOVED_TO) ? 'c'
                                  : mask & IN_MODIFY               ? 'w'
                                  : mask & IN_ATTRIB               ? 'a'
                                  : mask & IN_MOVED_FROM           ? 'm'
                                                                   : 'd';
                events.push_back({event->name, step, (mask & IN_ISDIR) != 0});
            }
        }
        return events;
    }

    std::filesystem::path folder_;
    int fd_;
    int stop_;
    bool watching_ = false;
    bool overflowed_ = false;
    std::map<std::string, File> files_;
    std::vector<std::string> order_;
    std::map<std::string, mode_t> fresh_;  // the last looks, taken after the last read
    std::thread thread_;
};

}  // namespace quorv::test
