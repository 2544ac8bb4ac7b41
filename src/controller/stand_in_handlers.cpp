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

void register_update_and_recorder_stand_in_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    auto& update = window.global<UiUpdate>();
    auto& devices = window.global<UiDevices>();
    update.on_check_updates(stand_in("handle_check_updates"));
    update.on_download_update(stand_in("handle_download_update"));
    update.on_download_finished(stand_in("handle_download_finished"));
    update.on_cancel_download(stand_in("handle_cancel_download"));
    window.global<UiFirmware>().on_update_firmware(stand_in("handle_update_firmware"));
    devices.on_import_firmware(stand_in("import_firmware"));
}

void register_view_stand_in_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    auto& events = window.global<UiEvents>();
    auto& reports = window.global<UiReports>();
    auto& tags = window.global<UiTags>();
    auto& settings = window.global<UiSettings>();

    events.on_add_event(stand_in("handle_add_event"));
    events.on_edit_event(stand_in("handle_edit_event"));
    events.on_open_edit_event(stand_in("handle_open_edit_event"));
    events.on_open_add_event(stand_in("handle_open_add_event"));
    events.on_delete_event(stand_in("handle_delete_event"));
    events.on_range_all(stand_in("handle_events_range_all"));
    events.on_range_current_month(stand_in("handle_events_range_current_month"));
    events.on_range_previous_month(stand_in("handle_events_range_previous_month"));
    reports.on_range_all(stand_in("handle_reports_range_all"));
    reports.on_range_current_month(stand_in("handle_reports_range_current_month"));
    reports.on_range_previous_month(stand_in("handle_reports_range_previous_month"));
    reports.on_shorten_label(unshortened);
    events.on_shorten_label(unshortened);
    reports.on_confirm_worker_selection(stand_in("handle_confirm_worker_selection"));
    reports.on_apply_worker_selection(stand_in("handle_apply_worker_selection"));
    reports.on_save_filters(stand_in("handle_save_filters"));
    reports.on_restore_report_selection(stand_in("handle_restore_report_selection"));
    reports.on_check_device_types(stand_in("handle_check_device_types"));
    window.on_page_changed(stand_in("handle_page_changed"));
    tags.on_sort_tags(stand_in("handle_sort_tags"));
    tags.on_filter_tags(stand_in("handle_filter_tags"));
    reports.on_sort_report_rows(stand_in("handle_sort_report_rows"));
    reports.on_reports_table_resized(stand_in("handle_reports_table_resized"));
    events.on_sort_events(stand_in("handle_sort_events"));
    events.on_events_table_resized(stand_in("handle_events_table_resized"));
    settings.on_save_settings(stand_in("handle_save_settings"));
    settings.on_change_language(stand_in("handle_change_language"));
    tags.on_new_tag_action(stand_in("handle_add_tag"));
    tags.on_assign_tag(stand_in("handle_assign_tag"));
    tags.on_unassign_tag(stand_in("handle_unassign_tag"));
    tags.on_delete_tag(stand_in("handle_delete_tag"));
    tags.on_check_and_delete_tag(stand_in("handle_check_and_delete_tag"));
    events.on_add_event_worker_changed(stand_in("handle_add_event_worker_changed"));
    events.on_reload_events(stand_in("handle_reload_events"));
    reports.on_export_report(stand_in("handle_export_report"));
    reports.on_generate_report_table(stand_in("handle_generate_report_table"));
    window.global<UiReadState>().on_new_tag_done(stand_in("handle_new_tag_done"));
    reports.on_export_report_multi(stand_in("handle_export_report_multi"));
}

}  // namespace quorv::controller
