/*
 * Declares the adapter that lets code written against CdcUiPort read and change the user interface
 * without knowing the window's type. Its setters and notifications pass data towards the window,
 * while its queries return results by value, so a caller holds no reference into the window's
 * data. The one piece of state is a reference to the window, so instances built over the same
 * window all act on the same data.
 */
#pragma once

#include "usb/cdc_ui_port.h"

namespace quorv {

// A forward declaration is enough for the reference held below and spares users of this header the
// window's own header.
class AppWindow;

// The USB links' view of the user interface, over the real globals and the main window.
// UI thread only; lives for one posted closure.
class WindowUsbPort final : public CdcUiPort {
public:
    // Stores the reference and does nothing else, so creating a port for one closure is cheap.
    explicit WindowUsbPort(AppWindow& window) : window_(window) {}

    void set_usb_devices(std::vector<UsbPlaceholderRow> rows) override;
    void set_wifi_devices(std::vector<UsbPlaceholderRow> rows) override;
    std::vector<UsbRecorderRow> connected_devices() override;
    // `row` counts from 0 in the list of connected devices; without a `connection_order` the
    // stored order stays.
    void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> connection_order) override;
    void insert_mac(const std::string& mac, int model_number, int connection) override;
    void update_firmware_info(const std::string& mac, wifi::DeviceInfoUpdate update) override;

    bool set_downloaded_events(std::vector<FetchedEvent> rows) override;
    void events_downloaded(const std::string& mac) override;
    void set_fetched_events_count(std::size_t count) override;
    void show_fetch_failed() override;
    void show_time_sync(const std::string& status_code, const std::string& device_label) override;
    void show_device_clear(const std::string& status_code) override;
    void show_new_tag(const std::string& tag, const std::string& device_label) override;

    std::string device_label(const std::string& mac) override;
    int next_sequence_number() override;
    void refresh_device_list() override;
    bool select_known_tag(const std::string& tag) override;

    std::string wifi_form_key() override;
    void set_wifi_status_source(int source) override;
    void set_wifi_net_connected(bool connected) override;
    void set_wifi_ssid(const std::string& ssid) override;
    void set_wifi_loading(bool loading) override;
    void set_wifi_networks(const std::vector<std::string>& ssids) override;
    void alias_confirmed(const std::string& mac, const std::string& alias) override;
    void set_alias_text(const std::string& text) override;
    void increment_alias_popup_tick() override;
    std::string unknown_version_text() override;

    void show_wifi_result(const std::string& status_code) override;
    void show_firmware_done(const std::string& mac) override;
    void show_firmware_failed(const std::string& mac) override;

private:
    // Not owned: the window must outlive the port.
    AppWindow& window_;
};

}  // namespace quorv
