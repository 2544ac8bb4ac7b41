#pragma once

#include "common/channel.h"
#include "db/db_command.h"
#include "usb/cdc_results.h"
#include "usb/cdc_ui_port.h"
#include "usb/hid_posted_results.h"

#include <memory>

namespace quorv::usb {

// The CDC thread's results posted to the user-interface thread, where each one updates the UI
// globals through the port. Results shared with the HID link take the HID link's closures.
class UiCdcResults final : public CdcResults {
public:
    // `db` receives the aliases read from arriving recorders.
    UiCdcResults(PostToPort<CdcUiPort> post, Sender<db::DbCommand> db);

    void placeholder_rows(std::vector<std::string> ports) override;
    void presence(std::vector<std::string> present, std::vector<std::string> lost) override;
    void new_recorder(std::string mac, int model_number, int connection) override;
    void version(std::string mac, int firmware_number, std::string firmware_text) override;
    void restart_detected(std::string mac, std::string firmware_text, int firmware_number) override;
    void alias_read(std::string mac, std::string alias) override;

    void time_sync(std::string mac, bool success) override;
    void wifi_status(std::string mac, std::optional<UsbWifiStatus> status) override;
    void wifi_status_after_save(std::string mac, std::optional<UsbWifiStatus> status) override;
    void networks(std::string mac, std::vector<std::string> ssids) override;
    void wifi_data_invalid() override;
    void alias_result(std::string mac, std::string alias, bool success) override;
    void wifi_reset_result(bool success) override;
    void erase_result(bool success) override;
    void fetched_count(std::size_t count) override;
    bool events(std::string mac, std::vector<FetchedEvent> rows) override;
    void fetch_failed() override;

    void ota_started(std::string mac) override;
    void ota_percent(std::string mac, int percent) override;
    void ota_written(std::string mac) override;
    void ota_failed(std::string mac, std::string error) override;
    void reboot_percent(std::string mac, int percent) override;
    void reboot_done(std::string mac, std::optional<std::uint32_t> version) override;

    void last_registers(std::string mac, RecorderRegisters registers) override;

private:
    void post_wifi_status(std::string mac, std::optional<UsbWifiStatus> status, bool clears_loading);

    PostToPort<CdcUiPort> post_;
    Sender<db::DbCommand> db_;
    UiHidResults shared_;
};

}  // namespace quorv::usb
