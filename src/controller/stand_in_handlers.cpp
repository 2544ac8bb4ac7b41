#include "controller/stand_in_handlers.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"

#include <string>

namespace quorv::controller {
namespace {

// A handler whose subsystem is not built yet: logs that it was raised, changes nothing.
template <class R = void>
auto stand_in(const char* handler) {
    return [handler](const auto&...) -> R {
        log::info(std::string(handler) + " (not built yet)");
        return R{};
    };
}

}  // namespace

void register_recorder_stand_in_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    auto& devices = window.global<UiDevices>();
    devices.on_sync_time(stand_in("handle_sync_time"));
    devices.on_wifi_needs_firmware(stand_in("handle_wifi_needs_firmware"));
    devices.on_wifi_panel_action(stand_in("handle_wifi_panel_action"));
    devices.on_open_wifi_config(stand_in("handle_open_wifi_config"));
    devices.on_save_wifi_data(stand_in("handle_save_wifi_data"));
    devices.on_scan_wifi_networks(stand_in("handle_scan_wifi_networks"));
    window.global<UiFirmware>().on_update_firmware(stand_in("handle_update_firmware"));
    devices.on_wifi_reset(stand_in("handle_wifi_reset"));
    devices.on_erase_flash(stand_in("handle_erase_flash"));
    devices.on_import_firmware(stand_in("import_firmware"));
}

void register_view_stand_in_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    auto& devices = window.global<UiDevices>();

    window.on_fetch_devices_start(stand_in("handle_fetch_all_events"));
    window.on_fetch_step(stand_in<bool>("handle_device_events_fetched"));
    window.on_register_events(stand_in("handle_register_events"));
    devices.on_save_alias(stand_in("handle_save_alias"));
    devices.on_alias_confirmed(stand_in("handle_alias_confirmed"));
    devices.on_fetch_device_events(stand_in("handle_fetch_device_events"));
}

}  // namespace quorv::controller
