#include "app/stand_in_workers.h"

#include "common/log.h"

#include <QThread>

namespace quorv::stand_in {
namespace {

void note(const std::string& text) { log::info("[WiFi result] " + text); }

template <class Command>
WorkerHandle<Command> spawn_logging(const std::string& link) {
    auto [sender, receiver] = make_channel<Command>();
    return {std::move(sender), start_logging_thread(link, std::move(receiver))};
}

}  // namespace

QThread* start_logging_thread(const std::string& link, Receiver<LinkCommand> commands) {
    auto shared = std::make_shared<Receiver<LinkCommand>>(std::move(commands));
    QThread* thread = QThread::create([link, shared] {
        log::info("[" + link + "] thread started (link not built yet)");
        while (auto command = shared->recv()) log::info("[" + link + "] received " + command->name + " " + command->target);
    });
    thread->start();
    return thread;
}

WorkerHandle<HidCommand> spawn_hid_worker() { return spawn_logging<HidCommand>("HID"); }

WorkerHandle<CdcCommand> spawn_cdc_worker() { return spawn_logging<CdcCommand>("CDC"); }

UpdateWorker spawn_update_worker(bool auto_update, Sender<UpdateCommand> sender, Receiver<UpdateCommand> receiver) {
    UpdateWorker worker;
    worker.thread = start_logging_thread("Update", std::move(receiver));
    if (auto_update) sender.send({"CheckUpdate", ""});
    worker.sender = std::move(sender);
    return worker;
}

QThread* spawn_keyboard_reader() {
    QThread* thread = QThread::create([] { log::info("[Keyboard reader] listener started (reader not built yet)"); });
    thread->start();
    return thread;
}

void LoggingWifiResults::device_found(const wifi::FoundRecorder& recorder, std::shared_ptr<wifi::FirmwareCheckMacs>) {
    note("device_found " + recorder.mac + " model " + std::to_string(recorder.model));
}
void LoggingWifiResults::discovery_done(std::vector<std::string> macs) {
    note("discovery_done, " + std::to_string(macs.size()) + " recorders");
}
void LoggingWifiResults::events_count(std::size_t count) { note("events_count " + std::to_string(count)); }
void LoggingWifiResults::events(std::string mac, std::vector<FetchedEvent> rows) {
    note("events " + mac + " " + std::to_string(rows.size()));
}
void LoggingWifiResults::fetch_failed() { note("fetch_failed"); }
void LoggingWifiResults::wifi_status(std::string ssid, bool connected) {
    note("wifi_status " + ssid + (connected ? " connected" : " not connected"));
}
void LoggingWifiResults::wifi_status_failed() { note("wifi_status_failed"); }
void LoggingWifiResults::networks(std::vector<std::string> ssids) {
    note("networks " + std::to_string(ssids.size()));
}
void LoggingWifiResults::time_sync(std::string mac, bool success) {
    note("time_sync " + mac + (success ? " ok" : " failed"));
}
void LoggingWifiResults::alias_result(std::string mac, std::string alias, bool success) {
    note("alias_result " + mac + " " + alias + (success ? " ok" : " failed"));
}
void LoggingWifiResults::ota_started(std::string mac) { note("ota_started " + mac); }
void LoggingWifiResults::ota_write_progress(std::string mac, int percent) {
    note("ota_write_progress " + mac + " " + std::to_string(percent));
}
void LoggingWifiResults::ota_written(std::string mac) { note("ota_written " + mac); }
void LoggingWifiResults::ota_reboot_progress(std::string mac, int percent) {
    note("ota_reboot_progress " + mac + " " + std::to_string(percent));
}
void LoggingWifiResults::ota_done(std::string mac, std::optional<std::uint32_t>) { note("ota_done " + mac); }
void LoggingWifiResults::ota_failed(std::string mac, std::string error) { note("ota_failed " + mac + " " + error); }

}  // namespace quorv::stand_in
