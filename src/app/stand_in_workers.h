#pragma once

#include "common/channel.h"
#include "wifi/wifi_results.h"

#include <atomic>
#include <memory>
#include <string>

class QThread;

// Threads whose links are not built yet: each owns the receiving end of its channel and logs
// every command it receives, so the senders, the channels and the start order are already real.
namespace quorv::stand_in {

// A command for a thread that does not exist yet: its name and what it is about.
struct LinkCommand {
    std::string name;
    std::string target;
};
using HidCommand = LinkCommand;
using CdcCommand = LinkCommand;
using UpdateCommand = LinkCommand;

template <class Command>
struct WorkerHandle {
    Sender<Command> sender;
    QThread* thread = nullptr;  // started; never joined
};

// Starts a thread that logs "[<link>] received <name> <target>" for every command until the channel closes.
QThread* start_logging_thread(const std::string& link, Receiver<LinkCommand> commands);

WorkerHandle<HidCommand> spawn_hid_worker();
WorkerHandle<CdcCommand> spawn_cdc_worker();

struct UpdateWorker {
    Sender<UpdateCommand> sender;
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    QThread* thread = nullptr;
};
// Starts the update thread on the given channel; with `auto_update` the update check is sent at once.
UpdateWorker spawn_update_worker(bool auto_update, Sender<UpdateCommand> sender, Receiver<UpdateCommand> receiver);

// The keyboard reader listener: nothing to listen to yet; logs that it started.
QThread* spawn_keyboard_reader();

// The WiFi thread's results, logged until the user interface takes them.
class LoggingWifiResults final : public wifi::WifiResults {
public:
    void device_found(const wifi::FoundRecorder& recorder, std::shared_ptr<wifi::FirmwareCheckMacs>) override;
    void discovery_done(std::vector<std::string> macs) override;
    void events_count(std::size_t count) override;
    void events(std::string mac, std::vector<FetchedEvent> rows) override;
    void fetch_failed() override;
    void wifi_status(std::string ssid, bool connected) override;
    void wifi_status_failed() override;
    void networks(std::vector<std::string> ssids) override;
    void time_sync(std::string mac, bool success) override;
    void alias_result(std::string mac, std::string alias, bool success) override;
    void ota_started(std::string mac) override;
    void ota_write_progress(std::string mac, int percent) override;
    void ota_written(std::string mac) override;
    void ota_reboot_progress(std::string mac, int percent) override;
    void ota_done(std::string mac, std::optional<std::uint32_t> version) override;
    void ota_failed(std::string mac, std::string error) override;
};

}  // namespace quorv::stand_in
