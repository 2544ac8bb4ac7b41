#pragma once

#include "sim/usb/recorder_core.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace quorv::sim {

// Serves a RecorderCore behind a pseudo-terminal, on its own thread: every 64 bytes
// written to the slave side are one frame; the replies come back on the same line.
class PtyRecorder {
public:
    explicit PtyRecorder(std::shared_ptr<RecorderCore> core);
    ~PtyRecorder();
    PtyRecorder(const PtyRecorder&) = delete;
    PtyRecorder& operator=(const PtyRecorder&) = delete;

    // The device path the program opens, e.g. /dev/pts/7.
    const std::string& slave_path() const { return slave_path_; }
    RecorderCore& core() { return *core_; }

    // The recorder goes away: the thread stops and both sides of the line are closed.
    void unplug();

private:
    void serve();
    void send(const std::vector<std::uint8_t>& bytes);

    std::shared_ptr<RecorderCore> core_;
    int master_fd_ = -1;
    int slave_fd_ = -1;
    std::string slave_path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace quorv::sim
