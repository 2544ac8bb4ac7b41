/*
 * Runs the download of events from recorders, one recorder after another. A start callback
 * collects the targets, and start_run queues them and sends the first read; register_rows then
 * passes the downloaded rows to the database, and step adds up the counts and sends the next read
 * until the queue is empty. All of them work on one SharedUiState, where a set `current` means
 * that a run is going on and blocks another start. The rows of a recorder have to be registered
 * before step, because step replaces `current`.
 */
#include "controller/fetch_handlers.h"

#include "common/log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/fetch_state.h"
#include "controller/handler_context.h"
#include "common/send_or_log.h"
#include "ui_update/recorder_rows.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>

namespace quorv::controller {
namespace {

// One instance is shared by the four handlers. `state` refers into the object that `shared` owns,
// so `shared` has to stay here to keep the reference valid.
struct FetchRun {
    std::shared_ptr<SharedUiState> shared;
    SharedUiState& state;
    FetchRoutine routine;
    db::DbSender db;
    std::shared_ptr<const wifi::DiscoveredRecorders> discovered;
};

FetchTarget target_of(const UiDevices& devices, FetchLink link, const std::string& mac, int model_number) {
    // The label is looked up when the target is made, so a run keeps the name the recorder had at
    // its start.
    return {std::move(link), mac, device_label(devices, mac), model_number};
}

// The USB-attached rows in model order, then the recorders only discovery knows.
std::vector<FetchTarget> all_targets(const UiDevices& devices, const wifi::DiscoveredRecorders& discovered) {
    std::vector<FetchTarget> targets;
    for (const UiDeviceRow& row : devices.get_connected_devices().rows()) {
        if (!row.usb_attached) continue;
        // Connection 1 is HID; an attached row with any other value is read over CDC.
        const auto kind = row.connection == 1 ? FetchLink::Kind::Hid : FetchLink::Kind::Cdc;
        targets.push_back(target_of(devices, {kind, row.mac}, row.mac, row.model_number));
    }
    for (const auto& [mac, address] : discovered.snapshot()) {
        // A recorder that is both attached and found on the network is read once, over USB,
        // because its MAC is already among the targets.
        const bool listed = std::any_of(targets.begin(), targets.end(), [&](const FetchTarget& t) { return t.mac == mac; });
        if (!listed)
            targets.push_back(target_of(devices, {FetchLink::Kind::Wifi, address}, mac, device_model_by_mac(devices, mac)));
    }
    return targets;
}

std::optional<FetchLink> link_of(const UiDevices& devices, const wifi::DiscoveredRecorders& discovered,
                                 const std::string& mac) {
    // USB is tried first, so the network address is used only for a recorder that is not attached.
    if (const auto usb = device_usb_connection(devices, mac))
        return FetchLink{*usb == 1 ? FetchLink::Kind::Hid : FetchLink::Kind::Cdc, mac};
    if (auto address = wifi_address_of(discovered, mac)) return FetchLink{FetchLink::Kind::Wifi, std::move(*address)};
    return std::nullopt;
}

// The rows come from the recorder being read: its MAC, or the address the WiFi thread names it by.
bool is_current(const SharedUiState& state, const std::string& mac) {
    if (!state.current) return false;
    const FetchTarget& current = *state.current;
    return current.mac == mac || (current.link.kind == FetchLink::Kind::Wifi && current.link.address == mac);
}

bool refuse_while_running(const SharedUiState& state) {
    // step clears `current` when the queue runs out, and from then on a new start is accepted.
    if (!state.current) return false;
    log::info("Pobieranie zdarzeń już trwa: " + state.current->mac);
    return true;
}

// Needs at least one target, since front() of an empty queue is undefined: fetch_all returns early
// on an empty list and fetch_one passes exactly one.
void start_run(AppWindow& window, FetchRun& run, std::vector<FetchTarget> targets) {
    run.state.queue.assign(std::make_move_iterator(targets.begin()), std::make_move_iterator(targets.end()));
    run.state.events_total = 0;
    run.state.devices_refused = 0;
    // Taken before the first target leaves the queue, so it counts that one too: three targets
    // give 3 here and leave two queued.
    run.state.devices_total = static_cast<std::int32_t>(run.state.queue.size());
    run.state.current = std::move(run.state.queue.front());
    run.state.queue.pop_front();
    // A copy rather than a reference into the state, so the argument stays intact even if
    // `current` is replaced during the call.
    const FetchTarget first = *run.state.current;
    run.routine.fetch_device_events(&window, run.state, first);
}

void fetch_all(AppWindow& window, FetchRun& run) {
    if (refuse_while_running(run.state)) return;
    std::vector<FetchTarget> targets = all_targets(window.global<UiDevices>(), *run.discovered);
    window.set_fetched_events_count(0);
    // With nothing to read the state is left alone, so `current` stays empty and the next start is
    // not refused.
    if (targets.empty()) {
        end_fetch_run_later(window);
        return;
    }
    start_run(window, run, std::move(targets));
}

void fetch_one(AppWindow& window, FetchRun& run, const std::string& mac) {
    // Checked before the window is touched, so a second request does not reset the count of the
    // download in progress.
    if (refuse_while_running(run.state)) return;
    window.invoke_show_fetch_events();
    const auto& devices = window.global<UiDevices>();
    const int model_number = device_model_by_mac(devices, mac);
    const std::optional<FetchLink> link = link_of(devices, *run.discovered, mac);
    window.set_fetched_events_count(0);
    if (!link) {
        // start_run is not reached on this path, so the recorder is named here before the failure
        // is shown.
        window.set_fetch_several_devices(false);
        window.set_fetch_device_text(to_qstring(device_label(devices, mac)));
        end_fetch_run_later(window);
        return;
    }
    start_run(window, run, {target_of(devices, *link, mac, model_number)});
}

// The recorder as its link knows it: as its card shows it, else as the run found it (the model its
// card had at the start, 0 without one) over the link's kind of connection.
LinkedRecorder linked_recorder(const UiDevices& devices, const FetchTarget& target) {
    if (const UiDeviceRow* row = find_row(devices, target.mac))
        return {static_cast<std::uint32_t>(row->model_number), static_cast<std::uint32_t>(row->connection), row->alias};
    // A negative model number would turn into a huge unsigned value, so it is raised to 0 first.
    const auto model = static_cast<std::uint32_t>(std::max(0, target.model_number));
    switch (target.link.kind) {
        case FetchLink::Kind::Hid: return {model, 1};
        case FetchLink::Kind::Cdc: return {model, 2};
        case FetchLink::Kind::Wifi: return {model, 3};
    }
    return {};
}

void register_rows(AppWindow& window, FetchRun& run, const std::string& mac) {
    // Without this check the rows of another recorder would be stored under the MAC and model of
    // the current one.
    if (!is_current(run.state, mac)) {
        log::info("Zdarzenia spoza bieżącego pobierania pominięte: " + mac);
        return;
    }
    const FetchTarget& current = *run.state.current;
    db::cmd::RegisterEvents command;
    command.model_number = current.model_number;
    // The target's MAC is used and not the argument, which for a WiFi recorder may be its network
    // address.
    command.device_name = current.mac;
    command.events = window.global<UiReadState>().get_downloaded_events().rows();
    command.recorder = linked_recorder(window.global<UiDevices>(), current);
    if (!send_or_log("RegisterEvents", run.db, db::DbCommand{std::move(command)})) end_fetch_run_later(window);
}

// Closes the recorder just read and starts the next one, returning true, or ends the run and
// returns false. For two recorders with 5 and 0 events, the second refused, the end shows 5 events
// and 2 - 1 = 1 device.
bool step(AppWindow& window, FetchRun& run) {
    SharedUiState& state = run.state;
    state.events_total += window.get_fetched_events_count();
    if (window.get_fetch_download_refused()) ++state.devices_refused;
    if (state.queue.empty()) {
        state.current.reset();
        // The results are copied out before the totals are zeroed, because the window is filled
        // from them afterwards.
        const std::int32_t events = state.events_total;
        const std::int32_t devices = state.devices_total - state.devices_refused;
        state.events_total = 0;
        state.devices_total = 0;
        state.devices_refused = 0;
        window.set_fetched_events_count(events);
        window.set_fetched_devices_count(devices);
        return false;
    }
    state.current = std::move(state.queue.front());
    state.queue.pop_front();
    // Zeroed only after its value was added to the total above; left as it was, the same events
    // would be counted again at the next step.
    window.set_fetched_events_count(0);
    const FetchTarget next = *state.current;
    run.routine.fetch_device_events(&window, state, next);
    return true;
}

}  // namespace

void register_fetch_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    // The context has to hold a fetch_state, as it is dereferenced here. The lambdas below share
    // `run` and keep it alive after this function returns.
    auto run = std::make_shared<FetchRun>(FetchRun{context.fetch_state, *context.fetch_state,
                                                   FetchRoutine(context.hid, context.cdc, context.wifi), context.db,
                                                   context.wifi_state.discovered_recorders});
    const QPointer<AppWindow> weak = context.window;
    window.on_fetch_devices_start([weak, run] {
        if (weak) fetch_all(*weak, *run);
    });
    window.global<UiDevices>().on_fetch_device_events([weak, run](const QString& mac) {
        if (weak) fetch_one(*weak, *run, mac.toStdString());
    });
    window.on_register_events([weak, run](const QString& mac) {
        if (weak) register_rows(*weak, *run, mac.toStdString());
    });
    // With the window gone the answer is false, the same as at the end of a run.
    window.on_fetch_step([weak, run] { return weak ? step(*weak, *run) : false; });
}

}  // namespace quorv::controller
