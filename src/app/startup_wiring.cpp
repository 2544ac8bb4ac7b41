/*
 * Wires the program together around an already created window. Workers start first, each posting
 * its results to the window through a poster, then their senders are gathered into the handler
 * context, settings and contact data reach the UI, and the handlers are registered last. Channels
 * link the workers: the WiFi and CDC threads send to the update thread, which passes firmware back
 * through them. The window is shown by a separate call that uses what wiring stored.
 */
#include "app/startup_wiring.h"

#include "app/keyboard_reader_startup.h"
#include "app/version.h"
#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/handler_registration.h"
#include "platform/known_folders.h"
#include "platform/termination_request.h"
#include "settings/app_folder.h"
#include "settings/auto_backup.h"
#include "settings/settings_store.h"
#include "settings/settings_ui.h"
#include "settings/start_dates.h"
#include "ui_update/window_cdc_results.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_hid_results.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_update_results.h"
#include "ui_update/window_wifi_results.h"
#include "vendor_contact/apply_company_info.h"

#include <QPointer>
#include <QQuickWindow>

#include <cmath>

namespace quorv::app {
namespace {

// Physical pixels from settings.json; the window keeps its own size unless both are set.
void size_window(AppWindow& window, const Settings& settings) {
    QQuickWindow* root = window.window();
    if (!root || settings.window_maximized || settings.window_width == 0 || settings.window_height == 0) return;
    // Undoes the scaling of window_geometry: a stored width of 1200 at ratio 1.5 resizes the
    // window to 800.
    const qreal ratio = root->devicePixelRatio();
    root->resize(static_cast<int>(std::lround(settings.window_width / ratio)),
                 static_cast<int>(std::lround(settings.window_height / ratio)));
}

// Reads the order from UiSettings, so the settings must have been applied to the UI before this is
// called.
void send_name_order(const db::DbSender& db, const UiSettings& settings) {
    const auto order = static_cast<std::uint32_t>(settings.get_name_order());
    send_or_log("SetNameOrder przy starcie", db, db::cmd::SetNameOrder{order});
}

// The CDC recorder thread, posting to the window; its firmware checks go to the update thread.
usb::CdcWorkerHandle spawn_cdc_thread_for(AppWindow& window, const db::DbSender& db, Sender<update::UpdateCommand> update) {
    usb::CdcWorkerConfig config;
    // The closure owns its sender and outlives this function inside the config. Its result tells
    // the CDC thread whether the check was queued, not how it ended.
    config.check_firmware = [update = std::move(update)](const std::string& mac, int model, std::uint8_t firmware) {
        return update.send(update::command::CheckFirmware{mac, model, firmware}).ok();
    };
    return usb::spawn_cdc_worker(window_cdc_results(ui_poster(window), db), std::move(config));
}

// Downloaded firmware goes to the link the recorder is reached through.
update::FirmwareLinks firmware_links(const Sender<usb::CdcCommand>& cdc, const Sender<wifi::WifiCommand>& wifi) {
    // Each closure keeps its own copy of a sender, so that channel stays open as long as the
    // update worker holds these links. The image is moved into the command, not copied.
    return {[cdc](const std::string& mac, std::vector<std::uint8_t> image, std::uint32_t version) {
                return send_or_log("FirmwareUpdate", cdc, usb::cdc_command::FirmwareUpdate{mac, std::move(image), version});
            },
            [wifi](std::string image, const std::string& address, const std::string& mac, std::uint32_t version) {
                return send_or_log("StartFirmwareUpdate", wifi,
                                   wifi::command::StartFirmwareUpdate{std::move(image), address, mac, 1, version});
            },
            [wifi] { return send_or_log("ResumeDiscovery", wifi, wifi::command::ResumeDiscovery{}); }};
}

}  // namespace

std::unique_ptr<StartupWiring> wire_startup(AppWindow& window) {
    auto wiring = std::make_unique<StartupWiring>();
    auto& devices = window.global<UiDevices>();
    devices.set_startup_flag_a(true);
    devices.set_startup_flag_b(true);

    // Without a Documents folder the worker is given an empty path instead of start-up being
    // stopped here.
    wiring->db = db::spawn_db_worker(std::make_shared<UiDbSink>(ui_poster(window)),
                                     platform::documents_folder().value_or(std::filesystem::path()));

    wiring->first_settings = load_settings();
    // Comes after load_settings, since it is that read which finds a file to refuse. The path is
    // kept for show_main_window.
    wiring->rejected_settings = keep_refused_settings();
    size_window(window, wiring->first_settings);

    // The channel is made ahead of its worker to break a circle: the WiFi and CDC workers need the
    // update sender, while the update worker needs their senders for its firmware links.
    auto [update_sender, update_receiver] = make_channel<update::UpdateCommand>();
    wiring->wifi = wifi::spawn_wifi_worker(window_wifi_results(ui_poster(window), update_sender));
    wiring->hid = usb::spawn_hid_worker(
        window_hid_results(ui_poster(window)),
        usb::HidWorkerConfig{.trace_file = app_folder().value_or(std::filesystem::path()) / "quorv.log"});
    wiring->cdc = spawn_cdc_thread_for(window, wiring->db.sender, update_sender);
    // Last use of the local sender, so it is moved; the workers above were given theirs earlier.
    wiring->update = update::spawn_update_worker(
        window_update_results(ui_poster(window)), wiring->first_settings.auto_update, std::move(update_sender),
        std::move(update_receiver), {.links = firmware_links(wiring->cdc.sender, wiring->wifi.sender)});
    window.global<UiUpdate>().set_app_version(to_qstring(app_version));
    wiring->keyboard_reader = spawn_keyboard_reader(window);

    window.global<UiUpdate>().set_channel_choice_enabled(true);

    // A reference into the wiring, so the context must be complete before register_handlers
    // receives it at the end.
    controller::HandlerContext& handlers = wiring->handlers;
    handlers.db = wiring->db.sender;
    handlers.hid = wiring->hid.sender;
    handlers.cdc = wiring->cdc.sender;
    handlers.wifi = wiring->wifi.sender;
    handlers.update = wiring->update.sender;
    handlers.update_cancel = wiring->update.cancel_flag;
    handlers.wifi_state = wiring->wifi.shared;
    handlers.window = &window;
    handlers.log_file = app_folder().value_or(std::filesystem::path()) / "quorv.log";
    handlers.documents = platform::documents_folder();

    // Fills UiSettings, which send_name_order reads two lines below; the other way round, the
    // database would get the order held before the settings were applied.
    apply_settings_to_ui(window.globals());
    apply_company_info(window.global<CompanyContact>());
    send_name_order(wiring->db.sender, window.global<UiSettings>());
    run_auto_backup(wiring->db.sender, today_local());
    apply_start_dates(window.globals(), load_settings(), today_utc());
    controller::register_handlers(handlers);
    return wiring;
}

void close_on_termination_request(AppWindow& window) {
    // QPointer becomes null when the window is destroyed, so a request arriving after that does
    // nothing.
    platform::on_termination_request([root = QPointer<QQuickWindow>(window.window())] {
        if (root) root->close();
    });
}

void show_main_window(AppWindow& window, const StartupWiring& wiring) {
    QQuickWindow* root = window.window();
    if (!root) return;
    if (wiring.first_settings.window_maximized)
        root->showMaximized();
    else
        root->show();
    // Frames keep coming, so the single-shot flag below limits the popup to one showing. The
    // queued flag runs it on the window's thread, as Qt may emit frameSwapped from the render
    // thread.
    if (!wiring.rejected_settings) return;
    // A popup is centred once, in the window's size at its opening; the platform gives a shown window
    // its size later, so the popup waits for the window's first frame.
    QObject::connect(
        root, &QQuickWindow::frameSwapped, &window,
        [&window, path = to_qstring(wiring.rejected_settings->string())] { window.invoke_show_settings_rejected(path); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

}  // namespace quorv::app
