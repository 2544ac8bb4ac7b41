#pragma once

#include "common/channel.h"
#include "platform/drive_enumerator.h"
#include "platform/hid_backend.h"
#include "usb/hid_command.h"
#include "usb/hid_link.h"
#include "usb/hid_results.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

class QThread;

namespace quorv::usb {

struct HidWorkerConfig {
    std::filesystem::path trace_file;  // the program's log file; the event downloads append their frame trace
    LinkTimings timings{};
    std::shared_ptr<HidBackend> backend{};      // none: hidapi
    std::shared_ptr<DriveEnumerator> drives{};  // none: the mounted volumes
};

struct HidWorkerHandle {
    Sender<HidCommand> sender;
    QThread* thread = nullptr;  // left running; nothing waits for it
};

// Starts the HID recorder thread on `commands`. It serves the commands and scans and polls
// for the life of the process (a closed channel does not end it).
QThread* start_hid_thread(Receiver<HidCommand> commands, std::shared_ptr<HidResults> results, HidWorkerConfig config);

// Creates the channel and starts the thread on it.
HidWorkerHandle spawn_hid_worker(std::shared_ptr<HidResults> results, HidWorkerConfig config);

// The thread's turns: every waiting command first, then the scan and the poll when due.
class HidWorker {
public:
    using Clock = std::chrono::steady_clock;

    HidWorker(HidLink link, std::FILE* trace);

    // Runs every command waiting in the channel, without blocking.
    void run_commands(Receiver<HidCommand>& commands);
    // The scan every 3 s and the poll every second; both at the first call.
    void idle_pass(Clock::time_point now = Clock::now());

    const HidThreadState& state() const { return state_; }

private:
    void run(const HidCommand& command);

    HidLink link_;
    std::FILE* trace_;
    HidThreadState state_;
    Clock::time_point last_scan_;
    Clock::time_point last_poll_;
};

}  // namespace quorv::usb
