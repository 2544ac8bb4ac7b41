/*
 * Starts a recorder's firmware update in one of two ways and shows its progress. Both handlers
 * find out how the recorder is reached, fill and open the progress popup, reset the stages in the
 * recorder's row and then send one command to a worker thread. For a network recorder they raise
 * the shared ota_pending flag before sending. If the send fails, end_unsent_update clears that
 * flag and reports the failure in the popup's place.
 */
#include "controller/firmware_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "common/text_file.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/later_turn.h"
#include "settings/file_pickers.h"
#include "ui_update/firmware_info_update.h"
#include "ui_update/recorder_rows.h"
#include "ui_update/window_link.h"

#include <QPointer>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace quorv::controller {
namespace {

// Fills the progress popup's values in the order it reads them; the tick, raised last, opens it.
void open_progress_popup(AppWindow& window, const std::string& mac, bool from_server, const QString& target_version) {
    const auto& devices = window.global<UiDevices>();
    auto& firmware = window.global<UiFirmware>();
    const UiDeviceRow* row = find_row(devices, mac);
    firmware.set_firmware_failed_at_server(false);
    firmware.set_firmware_device_key(to_qstring(mac));
    firmware.set_firmware_device(to_qstring(device_label(devices, mac)));
    firmware.set_has_download_stage(from_server);
    // A recorder without a card has no known version, so the text is left empty.
    firmware.set_previous_version(row ? to_qstring(row->firmware_text) : QString());
    firmware.set_firmware_version(target_version);
    firmware.set_firmware_percent(0);
    firmware.set_write_percent(0);
    firmware.set_restart_percent(0);
    // The tick is counted up instead of being set to a fixed value, so it changes at every start
    // and a second update is noticed as well.
    firmware.set_firmware_open_tick(firmware.get_firmware_open_tick() + 1);
}

// A new upload: the write and restart stages start over; the download stage is left alone.
void reset_upload_stages(DeviceFirmwareFields& row) {
    row.firmware_writing = false;
    row.upload_percent = 0;
    row.firmware_rebooting = false;
    row.reboot_percent = 0;
    row.update_done = false;
    row.status_message.clear();
}

// An update whose start could not be handed to its thread ends the way a failed upload does, on a
// later turn of the UI thread: the row's message and the failed popup in place of the progress
// popup. Discovery, held off for a network recorder, goes on.
void end_unsent_update(AppWindow& window, const wifi::WifiShared& shared, const std::string& mac) {
    // The flag is cleared at once; only the message and the failed popup wait for the later turn.
    // The lambda copies the MAC because it runs after this function has returned.
    shared.ota_pending->store(false, std::memory_order_release);
    on_later_turn(window, [mac](AppWindow& w) {
        window_link::firmware_failed(w, mac, "Blad podczas aktualizacji: " + std::string(kSendErrorText));
    });
}

void register_update_firmware(const HandlerContext& context) {
    auto& firmware = context.window->global<UiFirmware>();
    firmware.on_update_firmware([weak = context.window, update = context.update,
                                 shared = context.wifi_state](const QString& key) {
        if (!weak) return;
        const std::string mac = key.toStdString();
        const auto& devices = weak->global<UiDevices>();
        const int model = device_model_by_mac(devices, mac);
        std::optional<std::string> address;
        // Connection 2 is CDC, which needs no address. An attached HID recorder is looked up on
        // the network like an unattached one, and if discovery does not know it, the command is
        // sent without an address.
        if (device_usb_connection(devices, mac) != 2) {
            address = wifi_address_of(*shared.discovered_recorders, mac);
            // Raised before the command is sent, so that discovery is already held off when the
            // update thread takes the command up.
            if (address) shared.ota_pending->store(true, std::memory_order_release);
        }
        const UiDeviceRow* row = find_row(devices, mac);
        open_progress_popup(*weak, mac, true, row ? to_qstring(row->available_firmware) : QString());
        update_firmware_info(weak->globals(), mac, DeviceRowChange(reset_firmware_stages));
        if (!send_or_log("UpdateFirmware", update, update::command::UpdateFirmware{mac, std::move(address), model}))
            end_unsent_update(*weak, shared, mac);
    });
}

void register_import_firmware(const HandlerContext& context) {
    auto& devices = context.window->global<UiDevices>();
    devices.on_import_firmware([weak = context.window, cdc = context.cdc, wifi = context.wifi,
                                shared = context.wifi_state](const QString& key) {
        if (!weak) return;
        const std::string mac = key.toStdString();
        // Only a CDC recorder gets the image over USB. Any other needs a network address, and
        // without one the handler returns before the file picker is opened.
        const bool over_usb = device_usb_connection(weak->global<UiDevices>(), mac) == 2;
        std::optional<std::string> address;
        if (!over_usb) {
            address = wifi_address_of(*shared.discovered_recorders, mac);
            if (!address) return;
        }
        const auto file = pick_open_file(dialog_filters("import_firmware"), "import_firmware");
        // Ends quietly when no file was chosen. The window is tested again because it may have
        // gone while the picker was open.
        if (!file || !weak) return;
        auto image = read_file_bytes(*file);
        // The file is read before the popup opens and the row is reset, so an unreadable file
        // changes neither and is only logged.
        if (!image) {
            log::error("Błąd odczytu pliku firmware: " + image.error().message);
            return;
        }
        // The image comes from a file, so there is no download stage and a fixed text stands in
        // for the target version.
        open_progress_popup(*weak, mac, false, weak->global<UiTexts>().get_lbl_firmware_unknown_version());
        update_firmware_info(weak->globals(), mac, reset_upload_stages);
        bool sent = false;
        if (over_usb) {
            // The CDC command takes its bytes as std::uint8_t, so they are copied into a new
            // vector; the WiFi command takes over the image itself.
            std::vector<std::uint8_t> bytes(image->begin(), image->end());
            sent = send_or_log("FirmwareUpdate", cdc, usb::cdc_command::FirmwareUpdate{mac, std::move(bytes), std::nullopt});
        } else {
            // Only the network path holds off discovery. `*address` is valid here, because the
            // handler has already returned when a recorder not on CDC had none.
            shared.ota_pending->store(true, std::memory_order_release);
            sent = send_or_log("StartFirmwareUpdate", wifi,
                               wifi::command::StartFirmwareUpdate{std::move(*image), *address, mac, 0, 0});
        }
        if (!sent) end_unsent_update(*weak, shared, mac);
    });
}

}  // namespace

void register_firmware_handlers(const HandlerContext& context) {
    // The two functions called below dereference the window without a test of their own and rely
    // on this one.
    if (!context.window) return;
    register_update_firmware(context);
    register_import_firmware(context);
}

}  // namespace quorv::controller
