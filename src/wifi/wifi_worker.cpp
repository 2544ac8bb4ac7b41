/*
 * Runs the WiFi recorder commands one at a time on a thread of its own. Commands arrive on a
 * channel, move into a local queue and are dispatched by type to a handler, which calls the
 * matching HTTP function and passes it the results object to report to. A network change also
 * schedules later status queries, which join the same queue when they fall due. The flags in
 * WifiShared steer the work from outside: the upload flag holds discovery off, and the popup flag
 * decides whether status and scan requests are sent.
 */
#include "wifi/wifi_worker.h"

#include "common/log.h"
#include "wifi/discovery.h"
#include "wifi/event_download.h"
#include "wifi/firmware_upload.h"
#include "wifi/http_client.h"
#include "wifi/recorder_commands.h"

#include <QThread>

#include <chrono>
#include <deque>
#include <optional>

namespace quorv::wifi {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kPopupClosed = " pomini\u0119te \u2014 popup ju\u017c zamkni\u0119ty";

class WifiWorker {
public:
    WifiWorker(Receiver<WifiCommand> commands, WifiResults& results, const WifiShared& shared,
               const WifiWorkerConfig& config, const HttpClient& client)
        : commands_(std::move(commands)), results_(results), shared_(shared), config_(config), client_(client) {}

    // Blocks until next() finds the channel closed. Commands already taken into the queue are
    // still handled first, but status retries not yet due at that moment are dropped.
    void run() {
        while (auto command = next()) std::visit([this](auto& c) { handle(c); }, *command);
        log::error("WiFi worker channel error: " + std::string(kReceiveErrorText));
    }

private:
    struct Retry {
        Clock::time_point due;
        std::string address;
    };

    // The next command: queued ones first, then the channel; due status retries join the queue.
    std::optional<WifiCommand> next() {
        while (true) {
            while (auto command = commands_.try_recv()) enqueue(std::move(*command));
            // Cleared only after the channel has been drained: searches that arrived while a
            // discovery was running are dropped by that drain, and one that comes later starts a
            // new run.
            merge_searches_ = false;
            take_due_retries();
            if (!pending_.empty()) {
                WifiCommand command = std::move(pending_.front());
                pending_.pop_front();
                return command;
            }
            std::optional<WifiCommand> command;
            // With no retry outstanding the wait has no time limit. Otherwise it ends when the
            // earliest retry is due, and an empty result can then mean a timeout as well as a
            // closed channel, which is why is_closed() is asked before giving up.
            if (retries_.empty()) command = commands_.recv();
            else command = commands_.recv_for(earliest_retry_wait());
            if (command) enqueue(std::move(*command));
            else if (commands_.is_closed()) return std::nullopt;
        }
    }

    // A discovery request that comes while one is queued or running joins it.
    void enqueue(WifiCommand command) {
        // A search dropped because of a run in progress loses its names. One that meets a queued
        // search replaces that search's names but leaves it at its place in the queue, so two
        // searches never wait at once.
        if (auto* search = std::get_if<command::SearchDevices>(&command)) {
            if (merge_searches_) return;
            for (auto& queued : pending_) {
                if (auto* earlier = std::get_if<command::SearchDevices>(&queued)) {
                    earlier->names = std::move(search->names);
                    return;
                }
            }
        }
        pending_.push_back(std::move(command));
    }

    // Turns each due retry into an ordinary WifiStatus command at the back of the queue, behind
    // the commands already drained from the channel. The predicate both queues and removes, so a
    // retry is sent once.
    void take_due_retries() {
        const auto now = Clock::now();
        std::erase_if(retries_, [&](const Retry& retry) {
            if (retry.due > now) return false;
            pending_.push_back(command::WifiStatus{retry.address});
            return true;
        });
    }

    // Needs at least one retry, since it starts from front(). Rounding up matters: with 0.4 ms
    // left the wait is 1 ms, where rounding down would give 0 and make next() spin until the due
    // time. An overdue retry gives 0 rather than a negative wait.
    std::chrono::milliseconds earliest_retry_wait() const {
        auto due = retries_.front().due;
        for (const Retry& retry : retries_) due = std::min(due, retry.due);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        return std::max(wait, std::chrono::milliseconds(0));
    }

    std::string mac_of(const std::string& address) const {
        return wifi_mac_of(*shared_.discovered_recorders, address);
    }

    bool popup_open() const { return shared_.wifi_popup_open->load(std::memory_order_acquire); }

    void handle(command::SearchDevices& c) {
        // Set before the upload check, so searches that arrive while this command is handled are
        // merged even when it is skipped.
        merge_searches_ = true;
        if (shared_.ota_pending->load(std::memory_order_acquire)) {
            log::debug("WiFi: SearchDevices skipped (OTA pending)");
            return;
        }
        log::debug("WiFi: SearchDevices");
        search_devices(client_, *shared_.discovered_recorders, c.names, results_, checked_, *shared_.ota_pending);
    }

    void handle(command::ReadEvents& c) {
        const std::string mac = mac_of(c.address);
        log::info("WIFI: RX ReadEvents " + mac);
        wifi_read_events(client_, c.address, mac, results_);
    }

    void handle(command::SetDateTime& c) {
        const std::string mac = mac_of(c.address);
        log::info("WiFi: SetDateTime for " + mac);
        wifi_set_datetime(client_, c.time, c.address, mac, results_);
    }

    void handle(command::StartFirmwareUpdate& c) {
        log::info("WiFi: StartFirmwareUpdate for " + c.device + " (" + std::to_string(c.image.size()) + " bytes)");
        wifi_ota_update(client_, c, results_);
        // Cleared only after the upload call has returned, whatever outcome it reported, so that
        // the next SearchDevices runs again. The release store pairs with the acquire load there.
        shared_.ota_pending->store(false, std::memory_order_release);
    }

    void handle(command::ResumeDiscovery&) {
        log::debug("WiFi: ResumeDiscovery (OTA aborted before start)");
        shared_.ota_pending->store(false, std::memory_order_release);
    }

    void handle(command::SetWifiNetwork& c) {
        log::info("WiFi: SetWifiNetwork for " + c.address);
        wifi_set_wifi_network(client_, c.ssid, c.password, c.address, mac_of(c.address), results_);
        // Every delay counts from this one moment after the send: delays of 2 s and 5 s would give
        // queries 2 s and 5 s later, not 2 s and 7 s. The retries are added whatever the outcome
        // of the send, and a second network change adds its own beside those still waiting.
        const auto now = Clock::now();
        for (const auto delay : config_.timings.status_retries) retries_.push_back({now + delay, c.address});
    }

    void handle(command::SetAlias& c) {
        log::info("WiFi: SetAlias for " + c.address);
        wifi_set_alias(client_, c, results_);
    }

    void handle(command::WifiStatus& c) {
        const std::string mac = mac_of(c.address);
        // Checked when the command is handled, not when it is queued, so a retry that falls due
        // after the popup was closed sends nothing.
        if (!popup_open()) {
            log::debug("WiFi: WifiStatus for " + mac + kPopupClosed);
            return;
        }
        log::info("WiFi: WifiStatus for " + mac);
        wifi_query_status(client_, c.address, mac, results_);
    }

    void handle(command::ScanWifiNetworks& c) {
        const std::string mac = mac_of(c.address);
        if (!popup_open()) {
            log::debug("WiFi: ScanWifiNetworks for " + mac + kPopupClosed);
            return;
        }
        log::info("WiFi: ScanWifiNetworks for " + mac);
        wifi_scan_networks(client_, c.address, mac, results_);
    }

    Receiver<WifiCommand> commands_;
    // The results, shared state, configuration and client are only referenced, so the caller has
    // to keep them alive until run() returns.
    WifiResults& results_;
    const WifiShared& shared_;
    const WifiWorkerConfig& config_;
    const HttpClient& client_;
    std::shared_ptr<FirmwareCheckMacs> checked_ = std::make_shared<FirmwareCheckMacs>();
    std::deque<WifiCommand> pending_;
    std::vector<Retry> retries_;
    bool merge_searches_ = false;  // set while the commands that came during a discovery run are taken in
};

}  // namespace

void wifi_worker_loop(Receiver<WifiCommand> commands, WifiResults& results, const WifiShared& shared,
                      const WifiWorkerConfig& config) {
    const auto client = HttpClient::create(config.timings, config.connect_to);
    if (!client) {
        log::error("B\u0142\u0105d WiFi: nie mo\u017cna utworzy\u0107 klienta HTTP");
        return;
    }
    WifiWorker(std::move(commands), results, shared, config, *client).run();
}

WifiWorkerHandles spawn_wifi_worker(std::shared_ptr<WifiResults> results, WifiWorkerConfig config) {
    init_http_library();
    auto [sender, receiver] = make_channel<WifiCommand>();
    WifiWorkerHandles handles{std::move(sender), WifiShared{}, nullptr};
    auto body = std::make_shared<Receiver<WifiCommand>>(std::move(receiver));
    // The lambda owns the receiver, the configuration and a share of the results, which keeps the
    // references used by the loop valid for as long as the thread runs. Its copy of WifiShared
    // holds the same pointers as the returned handles, so both sides see the same flags.
    handles.thread = QThread::create([body, results, shared = handles.shared, config = std::move(config)]() mutable {
        wifi_worker_loop(std::move(*body), *results, shared, config);
    });
    handles.thread->start();
    return handles;
}

}  // namespace quorv::wifi
