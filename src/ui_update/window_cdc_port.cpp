/*
 * Fills the Wi-Fi rows of the devices global with placeholder rows and passes a Wi-Fi status code
 * to the window's callback as Qt text.
 */
#include "ui_update/window_cdc_port.h"

#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"

namespace quorv {

void WindowCdcPort::set_wifi_devices(std::vector<usb::UsbPlaceholderRow> rows) {
    window_.global<UiDevices>().set_wifi_devices(window_link::placeholder_rows(std::move(rows)));
}

void WindowCdcPort::show_wifi_result(const std::string& status_code) { window_.invoke_show_wifi_result(to_qstring(status_code)); }

}  // namespace quorv
