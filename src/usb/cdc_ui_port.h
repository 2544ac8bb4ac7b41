#pragma once

#include "usb/hid_ui_port.h"

#include <functional>
#include <string>
#include <vector>

namespace quorv::usb {

// What the CDC results touch on the user-interface thread besides what the HID results touch.
// Implemented over the real globals by the start-up wiring; every call happens on the UI thread.
class CdcUiPort : public HidUiPort {
public:
    // UiDevices
    virtual void set_wifi_devices(std::vector<UsbPlaceholderRow> rows) = 0;  // rows with `connecting` set
    virtual std::string wifi_form_key() = 0;  // the recorder of the WiFi configuration form
    virtual void set_wifi_status_source(int source) = 0;
    virtual void set_wifi_net_connected(bool connected) = 0;
    virtual void set_wifi_ssid(const std::string& ssid) = 0;
    virtual void set_wifi_loading(bool loading) = 0;
    virtual void set_wifi_networks(const std::vector<std::string>& ssids) = 0;
    virtual void alias_confirmed(const std::string& mac, const std::string& alias) = 0;
    virtual void set_alias_text(const std::string& text) = 0;
    virtual void increment_alias_popup_tick() = 0;
    virtual std::string unknown_version_text() = 0;  // the text of lbl_firmware_unknown_version

    // The main window.
    virtual void show_wifi_result(const std::string& status_code) = 0;
    virtual void show_firmware_done(const std::string& mac) = 0;
    virtual void show_firmware_failed(const std::string& mac) = 0;
};

// Runs a closure against the port on the user-interface thread; false when it cannot be queued.
using PostToCdcPort = std::function<bool(std::function<void(CdcUiPort&)>)>;

}  // namespace quorv::usb
