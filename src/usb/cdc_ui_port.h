#pragma once

#include "usb/hid_ui_port.h"

#include <string>
#include <vector>

namespace quorv::usb {

// What the CDC results touch on the user-interface thread besides what the HID results and the
// recorder settings touch. Implemented over the real globals in src/ui_update.
class CdcUiPort : public HidUiPort, public RecorderSettingsUiPort {
public:
    // UiDevices
    virtual void set_wifi_devices(std::vector<UsbPlaceholderRow> rows) = 0;  // rows with `connecting` set
    // The main window.
    virtual void show_wifi_result(const std::string& status_code) = 0;
};

}  // namespace quorv::usb
