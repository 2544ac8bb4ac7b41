#include "usb/hid_thread.h"

#include "common/log.h"
#include "common/overloaded.h"
#include "platform/hid_hidapi.h"
#include "usb/hid_operations.h"
#include "usb/hid_scan.h"

#include <QThread>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace quorv::usb {
namespace {

constexpr auto kScanInterval = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::seconds(1);
constexpr auto kIdleSleep = std::chrono::milliseconds(50);
constexpr std::size_t kTraceBuffer = 8192;

struct TraceFile {
    ~TraceFile() {
        if (file) std::fclose(file);
    }
    std::FILE* file = nullptr;
};

void hid_worker_loop(Receiver<HidCommand> commands, HidResults& results, const HidWorkerConfig& config) {
    TraceFile trace{std::fopen(config.trace_file.c_str(), "a")};
    if (!trace.file) {
        const std::string reason = std::strerror(errno);
        log::error("Błąd tworzenia pliku log.txt: " + reason);
        log::error("Failed to create log file: " + reason);
        return;
    }
    std::setvbuf(trace.file, nullptr, _IOFBF, kTraceBuffer);
    HidWorker worker(HidLink{*config.backend, *config.drives, results, config.timings}, trace.file);
    while (!QThread::currentThread()->isInterruptionRequested()) {
        worker.run_commands(commands);
        worker.idle_pass();
        std::this_thread::sleep_for(kIdleSleep);
    }
}

}  // namespace

HidWorker::HidWorker(HidLink link, std::FILE* trace)
    : link_(link), trace_(trace), last_scan_(Clock::now() - std::chrono::seconds(60)), last_poll_(last_scan_) {}

void HidWorker::run_commands(Receiver<HidCommand>& commands) {
    while (auto command = commands.try_recv()) run(*command);
}

void HidWorker::run(const HidCommand& command) {
    std::visit(Overloaded{
                   [&](const hid_command::ReadEvents& c) { hid_read_events(link_, state_, c.mac, trace_); },
                   [&](const hid_command::SetDateTime& c) { hid_set_datetime(link_, state_, c.mac, c.time); },
                   [&](const hid_command::EraseFlash& c) { hid_erase_flash(link_, state_, c.mac); },
               },
               command);
}

void HidWorker::idle_pass(Clock::time_point now) {
    if (now - last_scan_ >= kScanInterval) {
        last_scan_ = now;
        hid_scan(link_, state_);
    }
    if (now - last_poll_ >= kPollInterval) {
        last_poll_ = now;
        poll_last_rfid_hid(link_, state_);
    }
}

QThread* start_hid_thread(Receiver<HidCommand> commands, std::shared_ptr<HidResults> results, HidWorkerConfig config) {
    if (!config.backend) config.backend = std::make_shared<HidapiBackend>();
    if (!config.drives) config.drives = std::make_shared<StorageDriveEnumerator>();
    auto body = std::make_shared<Receiver<HidCommand>>(std::move(commands));
    QThread* thread = QThread::create([body, results = std::move(results), config = std::move(config)]() mutable {
        hid_worker_loop(std::move(*body), *results, config);
    });
    thread->start();
    return thread;
}

HidWorkerHandle spawn_hid_worker(std::shared_ptr<HidResults> results, HidWorkerConfig config) {
    auto [sender, receiver] = make_channel<HidCommand>();
    QThread* thread = start_hid_thread(std::move(receiver), std::move(results), std::move(config));
    return {std::move(sender), thread};
}

}  // namespace quorv::usb
