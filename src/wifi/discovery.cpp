#include "wifi/discovery.h"

#include "common/log.h"
#include "wifi/endpoints.h"
#include "wifi/recorder_names.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace quorv::wifi {
namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::string candidate_mac(const std::string& address) {
    std::string host = address;
    for (const char* scheme : {"http://", "https://"})
        if (host.starts_with(scheme)) host.erase(0, std::string_view(scheme).size());
    if (upper(host).ends_with(".LOCAL")) host.resize(host.size() - 6);
    std::erase(host, ':');
    return format_mac(host);
}

Result<std::string> probe_device(const DiscoveryRun& run, const std::string& address, const std::string& url,
                                 const std::string& expected_mac) {
    const auto info = get_system_info(run.client, url);
    if (!info) return Error{info.error().message};
    const auto id = get_device_id(run.client, url);
    if (!id) return Error{id.error().message};
    const std::string mac = format_mac(id->id);
    if (mac != expected_mac) return Error{"/id answered " + mac + ", expected " + expected_mac};

    const int model = model_from_hw_version(info->hw_version);
    if (!run.previous.contains(mac))
        log::info("WiFi: found " + model_display_name(model, 3) + " " + mac + " at " + address + " (hw=" +
                  std::to_string(info->hw_version) + " sw=" + std::to_string(info->sw_version) + ")");
    run.results.device_found(FoundRecorder{mac, firmware_version_text(info->sw_version), model, info->sw_version},
                             run.checked);
    return mac;
}

std::optional<std::pair<std::string, std::string>> probe_candidate(const DiscoveryRun& run, const std::string& name) {
    if (run.ota_pending.load(std::memory_order_acquire)) return std::nullopt;
    const std::string address = normalize_device_url(name);
    auto mac = probe_device(run, address, base_url(address), candidate_mac(address));
    if (mac) return std::make_pair(std::move(*mac), address);
    log::debug("WiFi SearchDevices: " + address + " not reachable \u2014 " + mac.error().message);
    return std::nullopt;
}

void search_devices(const HttpClient& client, DiscoveredRecorders& discovered, const std::vector<std::string>& names,
                    WifiResults& results, std::shared_ptr<FirmwareCheckMacs> checked,
                    const std::atomic<bool>& ota_pending) {
    if (ota_pending.load(std::memory_order_acquire)) {
        log::debug("WiFi: SearchDevices aborted (OTA pending)");
        return;
    }
    DiscoveryRun run{client, results, checked, ota_pending, {}};
    for (const auto& entry : discovered.snapshot()) run.previous.insert(entry.first);

    std::vector<std::optional<std::pair<std::string, std::string>>> found(names.size());
    std::vector<std::thread> probes;
    probes.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        probes.emplace_back([&run, &found, &names, i] {
            try {
                found[i] = probe_candidate(run, names[i]);
            } catch (...) {
                found[i].reset();
            }
        });
    }
    for (std::thread& probe : probes) probe.join();

    DiscoveredRecorders::Map map;
    for (auto& result : found)
        if (result) map[result->first] = result->second;
    checked->retain(map);

    std::vector<std::string> macs;
    std::set<std::string> now;
    for (const auto& entry : map) {
        macs.push_back(entry.first);
        now.insert(entry.first);
    }
    for (const std::string& mac : run.previous)
        if (!now.contains(mac)) log::info("WiFi: lost " + mac);
    const bool changed = now != run.previous;
    const std::size_t count = map.size();
    discovered.replace(std::move(map));
    results.discovery_done(std::move(macs));
    if (changed && count > 0) log::info("WiFi SearchDevices: " + std::to_string(count) + " device(s) active");
}

}  // namespace quorv::wifi
