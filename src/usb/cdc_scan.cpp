/*
 * Keeps the thread's picture of the attached CDC recorders in step with the serial ports the
 * system lists. cdc_scan drops vanished ports, has identify_port question the ones that are not
 * open, compares the result with known_identities and hands the differences to CdcResults. What
 * lasts between scans is in CdcThreadState: port_identities names the recorder behind a port,
 * open_ports owns the open port, and miss_counts bridges short absences of recorders without a
 * MAC. Arrival work comes last because it borrows the ports that identification has stored.
 */
#include "usb/cdc_scan.h"

#include "common/log.h"
#include "common/utf8.h"
#include "records/recorder_naming.h"
#include "usb/alias_erase.h"
#include "usb/cdc_port_access.h"
#include "usb/identity.h"
#include "usb/link_io.h"
#include "usb/recorder_clock.h"
#include "usb/unique_device_name.h"

#include <algorithm>
#include <thread>

namespace quorv::usb {
namespace {

constexpr int kSerialConnection = 2;
constexpr std::uint32_t kMissAllowance = 3;

// One recorder present in this scan.
struct FoundRecorder {
    std::string port;
    std::string identity;
    // Stays 0 for a recorder carried over from an earlier scan, as its model is not asked for
    // again.
    int model_number = 0;
    int connection = kSerialConnection;
    int firmware_number = 0;
    std::string firmware_text;
};

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool holds_identity(const CdcThreadState& state, const std::string& identity) {
    return port_of_identity(state, identity).has_value();
}

// A firmware byte of 4 or more (counted as 5 or more) has the alias register.
bool supports_alias(int firmware_number) { return firmware_number >= 4; }

// Step 2: forgets the ports that are no longer listed.
void drop_gone_ports(CdcThreadState& state, const std::vector<std::string>& ports) {
    // The identities are copied first, because once the entries are erased there is no name left
    // to log.
    std::vector<std::string> noted;
    for (const auto& [port, identity] : state.port_identities) noted.push_back(identity);
    std::erase_if(state.port_identities, [&](const auto& entry) { return !contains(ports, entry.first); });
    std::erase_if(state.open_ports, [&](const auto& entry) { return !contains(ports, entry.first); });
    // An identity that another listed port still carries is not logged as lost.
    for (const auto& identity : noted)
        if (!holds_identity(state, identity)) log::info("Lost connection with: " + identity);
}

std::vector<std::string> unidentified_ports(const CdcThreadState& state, const std::vector<std::string>& ports) {
    std::vector<std::string> out;
    for (const auto& port : ports)
        if (!state.port_identities.contains(port)) out.push_back(port);
    return out;
}

// Step 4 for one port: the recorder behind it, or nothing when it cannot be opened or answers in part.
std::optional<FoundRecorder> identify_port(const CdcLink& link, CdcThreadState& state, const std::string& port_name) {
    auto port = open_port(port_name, link.timings);
    if (!port) {
        log::info("[cdc_scan] open_port failed: " + port_name);
        return std::nullopt;
    }
    RecorderHandle handle = cdc_handle(std::move(port), link.timings);
    std::this_thread::sleep_for(link.schedule.identify_wait);

    const auto info = get_model_and_firmware(handle);
    // 0 stands for a model that was not read, whether the whole reply or just the model is
    // missing.
    const int model = info && info->model ? *info->model : 0;
    const auto mac = read_mac(handle);
    // The -1 for a missing reply never gets into a FoundRecorder: without a reply the model is 0
    // too, and the check below returns.
    const int firmware_number = info ? info->firmware_byte : -1;
    const std::string text = info ? firmware_text(info->firmware_byte) : std::string();
    // Only the presence of the alias counts here; its text is read again in arrival_work. A
    // recorder with firmware byte 3 is not asked and passes without one.
    const bool alias_missing = model > 0 && supports_alias(firmware_number) && !read_alias_usb(handle).has_value();

    // A missing MAC alone does not turn a recorder away, but a missing model or alias does.
    // Nothing has been stored in the state yet, so the port stays out of open_ports and the next
    // scan tries it again.
    if (model == 0 || alias_missing) {
        if (mac)
            log::info("[cdc_scan] MAC ok ale model/firmware/alias niekompletne, port=" + port_name +
                      " — czekam na pełną odpowiedź");
        else
            log::info("[cdc_scan] model/firmware/alias niekompletne (bez MAC-a), port=" + port_name +
                      " — czekam na pełną odpowiedź");
        return std::nullopt;  // the handle closes the port
    }

    std::string identity;
    if (mac) {
        identity = *mac;
        log::info("[cdc_scan] found port=" + port_name + " mac=" + identity + " model=" + std::to_string(model) +
                  " fw=" + text);
        // The erase doubles as the test: it returns 1 only while a restart wait is noted for this
        // MAC, so one wait leads to one restart_detected.
        if (state.reboot_waits.erase(identity) > 0) {
            log::info("[cdc_scan] " + identity +
                      " ponownie wykryte po OTA — zamykam pasek postępu zamiast czekać na syntetyczny timer");
            link.results.restart_detected(identity, text, firmware_number);
        }
    } else {
        identity = unique_device_name(model_display_name(model, kSerialConnection), state.port_identities);
        log::info("[cdc_scan] found port=" + port_name + " (bez MAC-a) pseudo=" + identity +
                  " model=" + std::to_string(model) + " fw=" + text);
    }
    state.port_identities[port_name] = identity;
    // Moving the port out of the local handle keeps it open after the return. The name now has an
    // entry in both maps, which with_cdc_port needs to reach the recorder by its identity.
    state.open_ports[port_name] = std::move(std::get<Cdc>(handle.link).port);
    return FoundRecorder{port_name, identity, model, kSerialConnection, firmware_number, text};
}

// Step 14: the clock and the alias of a recorder that has just arrived.
void arrival_work(const CdcLink& link, CdcThreadState& state, const FoundRecorder& recorder) {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    // The payload is built from the system's UTC time in whole seconds plus one hour, so at
    // 12:00:00 UTC it is made from 13:00:00.
    const auto payload = datetime_payload(now + std::chrono::hours(1));
    const auto written = with_cdc_port(state, recorder.identity, link.timings,
                                       [&](RecorderHandle& handle) { return write_datetime(handle, payload); });
    // The outer optional is empty when the recorder has no open port, which passes without a
    // message. A failed write is logged and the alias is still read.
    if (written && !written->ok())
        log::error("Błąd zapisu daty/czasu do urządzenia " + recorder.identity + ": " + written->error().message);

    if (!supports_alias(recorder.firmware_number)) return;
    const auto alias = with_cdc_port(state, recorder.identity, link.timings, read_alias_usb);
    // The outer optional tells whether a port was there, the inner one whether the alias was read;
    // both must hold before the text is passed on.
    if (alias && *alias) link.results.alias_read(recorder.identity, **alias);
}

}  // namespace

bool is_pseudo_mac(const std::string& identity) {
    // The length is taken in code points, not bytes, so a letter outside ASCII counts once.
    return code_point_count(identity) <= 8;
}

void cdc_scan(const CdcLink& link, CdcThreadState& state) {
    const std::vector<std::string> ports = link.find_ports();
    drop_gone_ports(state, ports);

    // Taken before identification, which can be slow, so the new ports are shown while they are
    // being questioned. The same list is filtered again afterwards to leave only those that gave
    // no identity.
    const std::vector<std::string> placeholders = unidentified_ports(state, ports);
    link.results.placeholder_rows(placeholders);

    std::vector<FoundRecorder> found;
    for (const auto& port : ports) {
        // The test looks at open_ports and not at port_identities, so a port whose identity is
        // noted but whose handle has gone is opened and identified anew.
        if (state.open_ports.contains(port)) continue;
        if (auto recorder = identify_port(link, state, port)) found.push_back(std::move(*recorder));
    }

    std::vector<std::string> still_waiting;
    for (const auto& port : placeholders)
        if (!state.port_identities.contains(port)) still_waiting.push_back(port);
    link.results.placeholder_rows(std::move(still_waiting));

    // Ports that stayed open were skipped above. They are added here with model and firmware 0,
    // since otherwise their recorders would be missing from `present` and reported as lost.
    for (const auto& [port, identity] : state.port_identities) {
        const bool listed = std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.port == port; });
        if (!listed) found.push_back(FoundRecorder{port, identity, 0, kSerialConnection, 0, {}});
    }

    std::vector<std::string> present;
    for (const auto& recorder : found) present.push_back(recorder.identity);
    // These lists point into `found`, so it must not grow or be reordered from here to the end of
    // the scan.
    std::vector<const FoundRecorder*> arrived;
    std::vector<const FoundRecorder*> came_back;
    for (const auto& recorder : found) {
        // A pseudo MAC missed for one or two scans is still known, so on its return it is no new
        // recorder and only its version is sent again. A real MAC leaves known_identities at its
        // first miss and comes back as an arrival.
        const bool known = state.known_identities.contains(recorder.identity);
        if (!known)
            arrived.push_back(&recorder);
        else if (is_pseudo_mac(recorder.identity) && state.miss_counts.contains(recorder.identity))
            came_back.push_back(&recorder);
    }
    std::vector<std::string> lost;
    for (const auto& identity : state.known_identities)
        if (!contains(present, identity)) lost.push_back(identity);

    for (const auto* recorder : arrived)
        link.results.new_recorder(recorder->identity, recorder->model_number, recorder->connection);

    auto versions = arrived;
    versions.insert(versions.end(), came_back.begin(), came_back.end());
    // Arrivals have already been announced through new_recorder when their version follows here.
    for (const auto* recorder : versions) {
        link.results.version(recorder->identity, recorder->firmware_number, recorder->firmware_text);
        if (link.check_firmware && recorder->model_number > 0 && recorder->firmware_number >= 0)
            link.check_firmware(recorder->identity, recorder->model_number,
                                static_cast<std::uint8_t>(recorder->firmware_number & 0xFF));
    }

    link.results.presence(present, lost);

    // A pseudo MAC stays known through two missed scans; the third forgets it. Its database row and
    // events stay: removing a recorder's history is the user's own action.
    std::set<std::string> next_known(present.begin(), present.end());
    // A pseudo MAC kept in next_known is compared again in the next scan, so it is reported as
    // lost in each of its three missed scans, with miss counts 1, 2 and 3.
    for (const auto& identity : lost) {
        if (!is_pseudo_mac(identity)) continue;
        const std::uint32_t misses = ++state.miss_counts[identity];
        if (misses < kMissAllowance)
            next_known.insert(identity);
        else
            state.miss_counts.erase(identity);
    }
    // Being seen again resets the count, so only misses in a row add up. This has to come after
    // came_back is filled, which relies on the old counts.
    for (const auto& identity : present)
        if (is_pseudo_mac(identity)) state.miss_counts.erase(identity);
    // Replaced only now because the arrivals, returns and losses above are differences from the
    // previous scan.
    state.known_identities = std::move(next_known);

    // Runs after the results are reported and the state is settled, so a slow or failing clock
    // write neither delays the presence report nor changes what is known.
    for (const auto* recorder : arrived) arrival_work(link, state, *recorder);
}

}  // namespace quorv::usb
