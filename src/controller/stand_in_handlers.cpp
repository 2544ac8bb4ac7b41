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

// A label-shortening stand-in: shows the text as it is.
QString unshortened(const QString& text) { return text; }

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
    auto& reports = window.global<UiReports>();
    auto& devices = window.global<UiDevices>();

    reports.on_range_all(stand_in("handle_reports_range_all"));
    reports.on_range_current_month(stand_in("handle_reports_range_current_month"));
    reports.on_range_previous_month(stand_in("handle_reports_range_previous_month"));
    reports.on_shorten_label(unshortened);
    reports.on_confirm_worker_selection(stand_in("handle_confirm_worker_selection"));
    reports.on_apply_worker_selection(stand_in("handle_apply_worker_selection"));
    reports.on_save_filters(stand_in("handle_save_filters"));
    reports.on_restore_report_selection(stand_in("handle_restore_report_selection"));
    reports.on_check_device_types(stand_in("handle_check_device_types"));
    reports.on_sort_report_rows(stand_in("handle_sort_report_rows"));
    reports.on_reports_table_resized(stand_in("handle_reports_table_resized"));
    reports.on_export_report(stand_in("handle_export_report"));
    reports.on_generate_report_table(stand_in("handle_generate_report_table"));
    window.on_fetch_devices_start(stand_in("handle_fetch_all_events"));
    window.on_fetch_step(stand_in<bool>("handle_device_events_fetched"));
    window.on_register_events(stand_in("handle_register_events"));
    reports.on_export_report_multi(stand_in("handle_export_report_multi"));
    devices.on_save_alias(stand_in("handle_save_alias"));
    devices.on_alias_confirmed(stand_in("handle_alias_confirmed"));
    devices.on_fetch_device_events(stand_in("handle_fetch_device_events"));
}

}  // namespace quorv::controller
