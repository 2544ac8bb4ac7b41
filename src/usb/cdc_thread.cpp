/*
 * Runs the CDC recorder work on a thread of its own. The loop in start_cdc_thread drains the
 * command channel, lets idle_pass do whatever is due and then sleeps. Commands, scans, reboot
 * ticks and polls take turns on that thread and share the worker's CdcThreadState, so they never
 * overlap.
 */
#include "usb/cdc_thread.h"

#include "usb/cdc_commands.h"
#include "usb/cdc_firmware.h"
#include "usb/cdc_port_access.h"
#include "usb/cdc_scan.h"
#include "usb/registers.h"

#include <QThread>

#include <thread>

namespace quorv::usb {

// The three times start 60 s in the past, which makes each turn due at once for intervals up to
// that length.
CdcWorker::CdcWorker(CdcLink link)
    : link_(std::move(link)),
      last_scan_(Clock::now() - std::chrono::seconds(60)),
      last_reboot_tick_(last_scan_),
      last_poll_(last_scan_) {}

void CdcWorker::run_commands(Receiver<CdcCommand>& commands) {
    while (auto command = commands.try_recv()) run_cdc_command(link_, state_, std::move(*command));
}

void CdcWorker::idle_pass(Clock::time_point now) {
    const auto& schedule = link_.schedule;
    const auto scan_interval = state_.reboot_waits.empty() ? schedule.scan_interval : schedule.reboot_scan_interval;
    if (now - last_scan_ >= scan_interval) {
        // The time noted is that of the start of the pass, so intervals run from start to start:
        // with a 3 s interval, a scan that takes 1 s is due again 2 s after it ends.
        last_scan_ = now;
        cdc_scan(link_, state_);
    }
    if (now - last_reboot_tick_ >= schedule.reboot_tick_interval) {
        last_reboot_tick_ = now;
        reboot_tick(link_, state_, now);
    }
    if (now - last_poll_ >= schedule.poll_interval) {
        last_poll_ = now;
        poll_last_cards();
    }
}

void CdcWorker::poll_last_cards() {
    std::vector<std::string> ports;
    // The names are copied because with_cdc_port removes the entry from open_ports and puts it
    // back, which would break a loop running over the map itself.
    for (const auto& [port, open] : state_.open_ports) ports.push_back(port);
    for (const auto& port : ports) {
        const auto identity = state_.port_identities.find(port);
        if (identity == state_.port_identities.end()) continue;
        const std::string mac = identity->second;
        const auto registers = with_cdc_port(state_, mac, link_.timings, read_registers);
        // A failed reading is dropped without a message; the next poll asks again.
        if (registers && registers->ok()) link_.results.last_registers(mac, registers->value());
    }
}

QThread* start_cdc_thread(Receiver<CdcCommand> commands, Sender<CdcCommand> self, std::shared_ptr<CdcResults> results,
                          CdcWorkerConfig config) {
    if (!config.find_ports) config.find_ports = [] { return find_cdc_ports(); };
    auto body = std::make_shared<Receiver<CdcCommand>>(std::move(commands));
    QThread* thread = QThread::create([body, self = std::move(self), results = std::move(results),
                                       config = std::move(config)]() mutable {
        // Moved into locals so that they go when the loop ends, not with the QThread object. They
        // are declared before the worker that uses them and are therefore destroyed after it.
        const auto owned_results = std::move(results);
        const auto owned_config = std::move(config);
        CdcWorker worker(CdcLink{*owned_results, owned_config.check_firmware, owned_config.find_ports, std::move(self),
                                 owned_config.timings, owned_config.schedule});
        const auto sleep = owned_config.schedule.idle_sleep;
        // The request is looked at once per round, so a scan or command already running is
        // finished first.
        while (!QThread::currentThread()->isInterruptionRequested()) {
            worker.run_commands(*body);
            worker.idle_pass();
            std::this_thread::sleep_for(sleep);
        }
    });
    thread->start();
    return thread;
}

CdcWorkerHandle spawn_cdc_worker(std::shared_ptr<CdcResults> results, CdcWorkerConfig config) {
    auto [sender, receiver] = make_channel<CdcCommand>();
    QThread* thread = start_cdc_thread(std::move(receiver), sender, std::move(results), std::move(config));
    // A shared_ptr calls its deleter even when it holds a null pointer, so no object is needed to
    // carry the stop request.
    std::shared_ptr<void> stop(nullptr, [thread](void*) { thread->requestInterruption(); });
    return {std::move(sender), thread, std::move(stop)};
}

}  // namespace quorv::usb
