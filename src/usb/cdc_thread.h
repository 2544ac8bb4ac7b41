#pragma once

#include "common/channel.h"
#include "usb/cdc_command.h"
#include "usb/cdc_link.h"
#include "usb/cdc_results.h"

#include <chrono>
#include <memory>

class QThread;

namespace quorv::usb {

struct CdcWorkerConfig {
    CheckFirmware check_firmware;  // empty: no update thread
    FindPorts find_ports;          // empty: find_cdc_ports
    LinkTimings timings{};
    CdcSchedule schedule{};
};

struct CdcWorkerHandle {
    Sender<CdcCommand> sender;
    QThread* thread = nullptr;  // nothing waits for it
    std::shared_ptr<void> stop_on_release;  // the thread stops once the last copy of the handle is gone
};

// Starts the CDC recorder thread on `commands`; `self` is a sender of the same channel (the WiFi
// status readings after a save come back through it). The thread serves the commands, scans and
// polls until it is asked to stop (QThread::requestInterruption); a closed channel does not end it.
// What it holds (the results and their senders) goes when it ends.
QThread* start_cdc_thread(Receiver<CdcCommand> commands, Sender<CdcCommand> self, std::shared_ptr<CdcResults> results,
                          CdcWorkerConfig config);

// Creates the channel and starts the thread on it.
CdcWorkerHandle spawn_cdc_worker(std::shared_ptr<CdcResults> results, CdcWorkerConfig config);

// The thread's turns: every waiting command first, then the scan, the reboot tick and the poll when due.
class CdcWorker {
public:
    using Clock = std::chrono::steady_clock;

    explicit CdcWorker(CdcLink link);

    // Runs every command waiting in the channel, without blocking.
    void run_commands(Receiver<CdcCommand>& commands);
    // The scan every 3 s (500 ms while a recorder restarts), the reboot tick every 500 ms and the
    // last-card poll every second; all three at the first call.
    void idle_pass(Clock::time_point now = Clock::now());

    const CdcThreadState& state() const { return state_; }

private:
    void poll_last_cards();

    CdcLink link_;
    CdcThreadState state_;
    Clock::time_point last_scan_;
    Clock::time_point last_reboot_tick_;
    Clock::time_point last_poll_;
};

}  // namespace quorv::usb
